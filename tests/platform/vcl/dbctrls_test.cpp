// Data-aware controls over a small units table: what the user sees, what typing and leaving a
// control writes, refused writes, lookup lists and the navigator.
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfilter.h"
#include "platform/db/table.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/jpeg.h"
#include "tests/platform/vcl/vclfixture.h"
#include "tests/support/messages.h"
#include "tests/support/testenv.h"

namespace {

const char* kSchema = R"(
CREATE TABLE daten (dat_Id INTEGER PRIMARY KEY, Datum DATETIME, Ort VARCHAR(30) COLLATE NOCASE,
  Meter INTEGER, Sportart INTEGER, Bemerkungen TEXT COLLATE NOCASE, Erledigt BIT,
  Status VARCHAR(10) COLLATE NOCASE, Bild BLOB, Gewicht DOUBLE, Zeit DATETIME);
CREATE TABLE sportart (Spo_Id INTEGER, Spo_Name VARCHAR(20) COLLATE NOCASE, Spo_orderID INTEGER);
INSERT INTO daten VALUES (1, 45000, 'Berlin', 10000, 1, 'locker', 1, 'ja', NULL, 70.5, 0.0364583333333333);
INSERT INTO daten VALUES (2, 45001, 'Hamburg', 5000, 2, NULL, 0, 'nein', NULL, 0, NULL);
INSERT INTO sportart VALUES (1, 'Laufen', 2), (2, 'Radfahren', 1), (3, 'Schwimmen', 3), (4, 'Alt', 4);
)";

class DbControlsTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        fileName = tmp.file(QStringLiteral("athlet.orv"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(fileName.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        conn.Open(fileName);
        daten.SetConnection(&conn);
        daten.SetTableName(QStringLiteral("daten"));
        // Ordering by dat_Id makes the Berlin unit (id 1) the first record and the Hamburg unit
        // (id 2) the second. First, Next, Last and RecNo in the tests below depend on this order.
        daten.SetIndexFieldNames(QStringLiteral("dat_Id"));
        daten.Open();
        dsDaten.SetDataSet(&daten);
        sportart.SetConnection(&conn);
        sportart.SetTableName(QStringLiteral("sportart"));
        // Ordering by Spo_orderID is the order the lookup lists are expected to show: Radfahren
        // (1), Laufen (2), Schwimmen (3), Alt (4). This differs from the Spo_Id order, so a list
        // in key order would fail the tests.
        sportart.SetIndexFieldNames(QStringLiteral("Spo_orderID"));
        sportart.Open();
        dsSportart.SetDataSet(&sportart);

        window.resize(300, 200);
        // The layout is parented to window, so place can reach it through window.layout(), and
        // window owns it. Every control added through it is reparented to window and is deleted
        // with the fixture.
        new QVBoxLayout(&window);
    }
    // Hides the window first, then closes both tables before the connection they read through,
    // then tears down the base fixture last.
    void TearDown() override
    {
        window.hide();
        daten.Close();
        sportart.Close();
        conn.Close();
        VclTest::TearDown();
    }

    // Puts a control into the test window, shown and active, so focus changes are real.
    template <class C>
    C* place(C* c)
    {
        window.layout()->addWidget(c);
        // Only the first placement shows the window and makes it active. Later controls join a
        // window that is already shown, so focus moves between them as a user's would.
        if (!window.isVisible()) {
            window.show();
            QApplication::setActiveWindow(&window);
        }
        c->show();
        return c;
    }
    // Returns a new TDBEdit, placed in the test window and bound to dsDaten on the given field.
    // The window owns it through its layout.
    TDBEdit* edit(const QString& field)
    {
        auto* e = place(new TDBEdit);
        e->SetDataSource(&dsDaten);
        e->SetDataField(field);
        return e;
    }
    // Each character is sent as a KeyPress whose key code is 0 and whose text is that character,
    // so the control handles it as typed text. No KeyRelease follows it.
    static void type(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
    // Sends a press with a key code and no text, for editing and moving keys such as Return, Tab,
    // Delete and Escape. No release is sent.
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // Reads what the database file holds through the connection, as opposed to the dataset's field
    // buffer. This is how the tests tell a post from a value only written into the field.
    QVariant stored(const QString& sql) { return conn.ExecuteScalar(sql); }
    // A click as the window system delivers it: the focus moves first, then the press and the
    // release reach the widget.
    static void clickAsTheWindowSystemDoes(QWidget* w)
    {
        // The focus change comes before the mouse events. So a control that keeps the focus, as a
        // box with a refused value does below, can stop the press and release from counting as a
        // click on w.
        if (w->focusPolicy() & Qt::ClickFocus)
            w->setFocus(Qt::MouseFocusReason);
        // The centre of w lies inside its rect, so a QPushButton takes the press followed by the
        // release as a click and emits clicked.
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    // Holds the per-test database file. The file name is built from it in SetUp.
    TempFolder tmp;
    QString fileName;
    // One connection is shared by both tables and by stored, so a post through a table is visible
    // to stored's query.
    TConnection conn;
    TTable daten;
    TTable sportart;
    TDataSource dsDaten;
    TDataSource dsSportart;
    QWidget window;
};

TEST_F(DbControlsTest, EditShowsDisplayTextAndEditTextWhileFocused)
{
    // The handler has two outputs. With display true, it gives whole kilometres from integer
    // division: 10000 gives "10 km" and 5000 gives "5 km". With display false (edit text), it
    // gives the raw number, which the control shows only while it has the focus.
    daten.FieldByName(QStringLiteral("Meter"))->OnGetText = [](TField* f, QString& text, bool display) {
        text = display ? QStringLiteral("%1 km").arg(f->AsInteger() / 1000) : f->AsString();
    };
    TDBEdit* meter = edit(QStringLiteral("Meter"));
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    // The focus goes to ort first, so meter starts unfocused and must show the display text.
    ort->setFocus();
    EXPECT_EQ(meter->text(), QStringLiteral("10 km"));
    meter->setFocus();
    EXPECT_EQ(meter->text(), QStringLiteral("10000"));
    ort->setFocus();
    EXPECT_EQ(meter->text(), QStringLiteral("10 km"));
    // Moving to the Hamburg unit refreshes both controls. The unfocused meter shows the display
    // text of 5000, while ort still has the focus and shows the edit text.
    daten.Next();
    EXPECT_EQ(meter->text(), QStringLiteral("5 km"));
    EXPECT_EQ(ort->text(), QStringLiteral("Hamburg"));  // focused: edit text of the new record
    // Once the dataset is closed, the bound control has no field and shows an empty text.
    daten.Close();
    EXPECT_EQ(meter->text(), QString());
}

TEST_F(DbControlsTest, TypingAndLeavingWritesThroughTheDatasetsRules)
{
    // BeforePost refuses an empty Ort. This shows that a post still runs the dataset's own rule on
    // a value written by a control.
    daten.BeforePost = [](TDataSet* ds) {
        if (ds->FieldByName(QStringLiteral("Ort"))->AsString().isEmpty())
            throw Exception(QStringLiteral("Ort fehlt"));
    };
    TDBEdit* meter = edit(QStringLiteral("Meter"));
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    meter->setFocus();
    // Selecting everything makes the typed "4200" replace "10000" instead of being inserted into
    // it.
    meter->selectAll();
    type(meter, QStringLiteral("4200"));
    EXPECT_EQ(daten.State(), dsEdit);  // the first key put the dataset into Edit
    EXPECT_EQ(meter->text(), QStringLiteral("4200"));
    EXPECT_EQ(daten.FieldByName(QStringLiteral("Meter"))->AsInteger(), 10000);  // not yet written
    // Moving the focus to another control is what writes the pending text into the field.
    ort->setFocus();
    EXPECT_EQ(daten.FieldByName(QStringLiteral("Meter"))->AsInteger(), 4200);

    // Enter writes as well; the post then runs the dataset's rule on what was written.
    ort->selectAll();
    // Delete on the selected text empties the box. Return then writes the empty text, and the
    // field becomes null rather than an empty string.
    key(ort, Qt::Key_Delete);
    key(ort, Qt::Key_Return);
    EXPECT_TRUE(daten.FieldByName(QStringLiteral("Ort"))->IsNull());
    // The refused post does not lose the edit: the later post still writes Meter 4200, which was
    // written before this point.
    EXPECT_THROW(daten.Post(), Exception);
    // ort still has the focus and its box is empty, so the text becomes exactly "Bonn".
    type(ort, QStringLiteral("Bonn"));
    daten.Post();  // the pending text is written by the post itself
    // Concatenating both columns checks them in one query: 4200 and Bonn give "4200Bonn".
    EXPECT_EQ(stored(QStringLiteral("SELECT Meter || Ort FROM daten WHERE dat_Id = 1")).toString(),
              QStringLiteral("4200Bonn"));
}

TEST_F(DbControlsTest, ARefusedValueStaysTypedWithTheFocusUntilCorrectedOrDroppedWithEscape)
{
    // OnValidate refuses zero and negative distances, so "-5" is refused when the control writes
    // it and again when a post writes it.
    daten.FieldByName(QStringLiteral("Meter"))->OnValidate = [](TField* f) {
        if (f->AsInteger() <= 0)
            throw Exception(QStringLiteral("Die Distanz muss größer als 0 sein."));
    };
    // Return that goes on to the window, where a dialog's default button would take it.
    int returnsPassedOn = 0;
    // Counts the Return presses that reach the window's key handler. While a value is refused,
    // Return must not get there.
    Events(&window).OnKeyDown = [&](QObject*, int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return)
            ++returnsPassedOn;
    };
    TDBEdit* meter = edit(QStringLiteral("Meter"));
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    // The button is placed after both edits, so a click on it is a way to leave meter.
    auto* button = place(new QPushButton(QStringLiteral("Speichern")));
    // These counters track the handlers that must stay silent while the value is refused: the
    // button's click, ort's entry and meter's exit.
    int clicks = 0, ortEntered = 0, meterLeft = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    Events(ort).OnEnter = [&](QObject*) { ++ortEntered; };
    Events(meter).OnExit = [&](QObject*) { ++meterLeft; };
    meter->setFocus();
    meter->selectAll();
    type(meter, QStringLiteral("-5"));

    // Return, Tab, a click on another field and a click on a button: each reports the error once
    // and ends there, the text kept and selected, nothing written and nothing else run.
    const std::function<void()> leaves[] = {
        [&] { key(meter, Qt::Key_Return); },
        [&] { key(meter, Qt::Key_Tab); },
        [&] { clickAsTheWindowSystemDoes(ort); },
        [&] { clickAsTheWindowSystemDoes(button); },
    };
    // Each attempt gets one scripted OK for its error box. The message count after attempt i is
    // therefore i + 1, which proves each attempt showed exactly one box.
    for (size_t i = 0; i < std::size(leaves); ++i) {
        SCOPED_TRACE(i);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        leaves[i]();
        EXPECT_EQ(ScriptedAnswers::messages().size(), i + 1);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Die Distanz muss größer als 0 sein."));
        EXPECT_TRUE(meter->hasFocus());
        EXPECT_EQ(meter->selectedText(), QStringLiteral("-5"));
        // The field still holds 10000, so no attempt wrote the refused text.
        EXPECT_EQ(daten.FieldByName(QStringLiteral("Meter"))->AsInteger(), 10000);
        // Runs whatever an attempt queued before the next one, so nothing left over from one
        // attempt is counted against the next.
        processQueuedEvents();
    }
    EXPECT_EQ(returnsPassedOn, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ortEntered, 0);
    EXPECT_EQ(meterLeft, 0);

    // The record's save refuses it again; Escape drops it and brings the field's value back.
    EXPECT_THROW(daten.Post(), Exception);
    EXPECT_EQ(meter->text(), QStringLiteral("-5"));
    // Escape puts the field's value back into the box and clears the data link's modified flag.
    // After that, nothing is pending to be written.
    key(meter, Qt::Key_Escape);
    EXPECT_EQ(meter->text(), QStringLiteral("10000"));
    EXPECT_FALSE(meter->DataLink().IsModified());

    // Corrected, it is written on leaving: the exit and entry run, the click goes through.
    meter->selectAll();
    // With the accepted value 4200, the click on the button gets through. The value is written,
    // OnExit runs once, the click counts and the button takes the focus.
    type(meter, QStringLiteral("4200"));
    clickAsTheWindowSystemDoes(button);
    EXPECT_EQ(daten.FieldByName(QStringLiteral("Meter"))->AsInteger(), 4200);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(meterLeft, 1);
    EXPECT_TRUE(button->hasFocus());
    meter->setFocus();
    // The stored value is 7 afterwards. This time the accepted value lets Return through to the
    // window, so returnsPassedOn becomes 1.
    type(meter, QStringLiteral("7"));
    key(meter, Qt::Key_Return);
    EXPECT_EQ(returnsPassedOn, 1);
    // Post moves the edited record into the database, where the query reads 7.
    daten.Post();
    EXPECT_EQ(stored(QStringLiteral("SELECT Meter FROM daten WHERE dat_Id = 1")).toInt(), 7);
}

TEST_F(DbControlsTest, OnExitReadsTheValueJustTypedAndDoesNotRunOnARefusedOne)
{
    daten.FieldByName(QStringLiteral("Meter"))->OnValidate = [](TField* f) {
        if (f->AsInteger() <= 0)
            throw Exception(QStringLiteral("Die Distanz muss größer als 0 sein."));
    };
    TDBEdit* meter = edit(QStringLiteral("Meter"));
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    QList<int> seen;
    // Each OnExit records the field value at the moment it runs. This shows whether the typed text
    // was already written before the exit handler ran.
    Events(meter).OnExit = [&](QObject*) { seen << daten.FieldByName(QStringLiteral("Meter"))->AsInteger(); };
    meter->setFocus();
    meter->selectAll();
    type(meter, QStringLiteral("4200"));
    // Leaving writes 4200 first, so the exit handler reads the new value and not 10000.
    ort->setFocus();
    EXPECT_EQ(seen, QList<int>({4200}));

    meter->setFocus();
    meter->selectAll();
    type(meter, QStringLiteral("-5"));
    // The refusal shows one error box, which this scripted OK answers.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    ort->setFocus();
    // The seen list is unchanged because OnExit did not run for the refused value. The one message
    // is the refusal.
    EXPECT_EQ(seen, QList<int>({4200}));
    EXPECT_EQ(ScriptedAnswers::messages().size(), 1);
}

TEST_F(DbControlsTest, WithoutAutoEditOrOnAReadOnlyFieldTypingIsRefused)
{
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    ort->setFocus();
    // With AutoEdit off, a key cannot put the dataset into Edit. The keystroke is then dropped:
    // the text stays and the state stays Browse.
    dsDaten.SetAutoEdit(false);
    type(ort, QStringLiteral("x"));
    EXPECT_EQ(ort->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(daten.State(), dsBrowse);
    dsDaten.SetAutoEdit(true);
    // AutoEdit is back on, so only the read-only flag refuses the second keystroke.
    daten.FieldByName(QStringLiteral("Ort"))->SetReadOnly(true);
    type(ort, QStringLiteral("x"));
    EXPECT_EQ(ort->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(daten.State(), dsBrowse);
}

TEST_F(DbControlsTest, EditMasksConvertToQtInputMasks)
{
    // Each case pairs an input mask in the "mask;save;blank" form with its expected Qt form
    // "mask;blank" and the expected save flag. "1" in the middle part gives true and "0" gives
    // false.
    struct Case {
        QString delphi;
        QString qt;
        bool saveLiterals;
    };
    // From these cases: '!' is dropped, '0' becomes '9' and '9' becomes '0', 'L' becomes 'A', 'c'
    // becomes 'x', escaped characters are kept and the blank character is carried over. An empty
    // mask stays empty and reports true.
    const Case cases[] = {
        {QStringLiteral("!90:00:00;1;_"), QStringLiteral("09:99:99;_"), true},
        {QStringLiteral("00000;0; "), QStringLiteral("99999; "), false},
        {QStringLiteral(">LL-0000;1;*"), QStringLiteral(">AA-9999;*"), true},
        {QStringLiteral("\\A\\9c;1;_"), QStringLiteral("\\A\\9x;_"), true},
        {QString(), QString(), true},
    };
    for (const Case& c : cases) {
        // The flag starts opposite to the expected value, so each case proves the function wrote
        // it. The empty mask, for example, starts false and must come back true.
        bool save = !c.saveLiterals;
        EXPECT_EQ(EditMaskToInputMask(c.delphi, &save), c.qt) << c.delphi.toStdString();
        EXPECT_EQ(save, c.saveLiterals) << c.delphi.toStdString();
    }
}

TEST_F(DbControlsTest, MaskedEditWritesEmptyWhenNothingWasTyped)
{
    // With literals saved ("1") and '_' as the blank, a filled mask writes its dash along with the
    // digits.
    daten.FieldByName(QStringLiteral("Status"))->SetEditMask(QStringLiteral("00-00;1;_"));
    TDBEdit* status = edit(QStringLiteral("Status"));
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    status->setFocus();
    EXPECT_EQ(status->inputMask(), QStringLiteral("99-99;_"));
    status->selectAll();
    // After Delete on all of the text, only the literal and blanks remain. Leaving then writes
    // null, not a text of blanks and a dash.
    key(status, Qt::Key_Delete);
    ort->setFocus();
    EXPECT_TRUE(daten.FieldByName(QStringLiteral("Status"))->IsNull());
    EXPECT_TRUE(status->inputMask().isEmpty());
    status->setFocus();
    // Typing "1234" into the empty mask fills both digit groups. Since literals are saved, "12-34"
    // is stored.
    type(status, QStringLiteral("1234"));
    ort->setFocus();
    EXPECT_EQ(daten.FieldByName(QStringLiteral("Status"))->AsString(), QStringLiteral("12-34"));
}

TEST_F(DbControlsTest, EitherDecimalSeparatorTypedIntoANumberBoxThatTakesDecimalsIsTheDecimalSeparator)
{
    // The global format settings are copied here and restored at the end, because each case
    // switches them.
    const TFormatSettings saved = FormatSettings();
    // Metres typed in kilometres, as a distance box does.
    TField* meter = daten.FieldByName(QStringLiteral("Meter"));
    // With decimal input on, the whole-number Meter box accepts a fraction. OnSetText then stores
    // kilometres times 1000: "10.5" or "10,5" gives 10.5 × 1000 = 10500.
    meter->SetDecimalInput(true);
    meter->OnSetText = [](TField* f, const QString& t) { f->SetAsFloat(StrToFloat(t) * 1000); };
    struct Case {
        bool german;
        const char* field;
        const char* typed;
        double stored;
    };
    // Each Meter case expects 10500 and each Gewicht case expects 70.25. The cases cover both
    // decimal characters under both German and US settings.
    const Case cases[] = {
        {true, "Meter", "10.5", 10500},    {true, "Meter", "10,5", 10500},    {false, "Meter", "10,5", 10500},
        {false, "Meter", "10.5", 10500},   {true, "Gewicht", "70.25", 70.25}, {false, "Gewicht", "70,25", 70.25},
        {true, "Gewicht", "70,25", 70.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed + (c.german ? " de" : " en"));
        // FormatSettings() returns the global settings by reference, so assigning to it switches
        // them for this case.
        FormatSettings() = c.german ? GermanFormatSettings() : USFormatSettings();
        TDBEdit* box = edit(QString::fromLatin1(c.field));
        TDBEdit* other = edit(QStringLiteral("Ort"));
        box->setFocus();
        box->selectAll();
        type(box, QString::fromLatin1(c.typed));
        other->setFocus();
        EXPECT_DOUBLE_EQ(daten.FieldByName(QString::fromLatin1(c.field))->AsFloat(), c.stored);
        // Cancel drops the written value, so every case starts from the stored row.
        daten.Cancel();
        // Deleting both boxes removes them from the window, so the next case binds fresh ones.
        delete box;
        delete other;
    }
    FormatSettings() = saved;
}

// A whole-number box shows what it cannot hold as it was typed (the decimal separator of either
// language, a letter) and refuses the value on leaving with the field's message, which names the
// box by the label the user sees beside it (by the field's label where none names it): the text
// and the focus stay, nothing is written, so that 800,5 never becomes 8005.
TEST_F(DbControlsTest, AWholeNumberBoxKeepsWhatItCannotHoldAndRefusesItNamingItsLabel)
{
    const TFormatSettings saved = FormatSettings();
    TDBEdit* kilometres = edit(QStringLiteral("Meter"));
    // As the buddy of the box, the label gives the box its visible name. The '&' mnemonic marker
    // is left out of the message, which says "Kilometer".
    auto* label = new QLabel(QStringLiteral("&Kilometer:"));
    label->setBuddy(kilometres);
    place(label);
    // The Sportart box has no label, so its message falls back to the field's own name.
    TDBEdit* sport = edit(QStringLiteral("Sportart"));
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    const struct {
        bool german;
        TDBEdit* box;
        const char* typed;
        const char* named;
    } cases[] = {
        {true, kilometres, "800,5", "Kilometer"},  {true, kilometres, "800.5", "Kilometer"},
        {false, kilometres, "800.5", "Kilometer"}, {true, kilometres, "8o0", "Kilometer"},
        {true, sport, "1,5", "Sportart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.german ? " de" : " en"));
        FormatSettings() = c.german ? GermanFormatSettings() : USFormatSettings();
        const QString typed = QString::fromLatin1(c.typed);
        TField* f = c.box->Field();
        // The value before typing, to check after each refusal that nothing was written.
        const int before = f->AsInteger();
        c.box->setFocus(Qt::TabFocusReason);
        c.box->selectAll();
        type(c.box, typed);
        EXPECT_EQ(c.box->text(), typed);
        // Each case is left twice, once by Tab and once by a click on ort. Both must show exactly
        // one message and keep the text and the focus.
        for (const std::function<void()>& leave : {std::function<void()>([&] { key(c.box, Qt::Key_Tab); }),
                                                   std::function<void()>([&] { clickAsTheWindowSystemDoes(ort); })}) {
            ScriptedAnswers::pushMessageAnswer(mrOk);
            const qsizetype shown = ScriptedAnswers::messages().size();
            leave();
            processQueuedEvents();
            ASSERT_EQ(ScriptedAnswers::messages().size(), shown + 1);
            EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                      QStringLiteral("'%1' ist keine ganze Zahl: Das Feld '%2' nimmt nur ganze Zahlen auf.")
                          .arg(typed, QString::fromLatin1(c.named)));
            EXPECT_TRUE(c.box->hasFocus());
            EXPECT_EQ(c.box->text(), typed);
            EXPECT_EQ(f->AsInteger(), before);
        }
        // Escape brings back the stored number as text, for example "10000" for the Meter box.
        key(c.box, Qt::Key_Escape);
        EXPECT_EQ(c.box->text(), QString::number(before));
        // Cancel ends the edit that the first typed key started.
        daten.Cancel();
    }
    // The database still holds 10000, so none of the refused texts reached it.
    EXPECT_EQ(stored(QStringLiteral("SELECT Meter FROM daten WHERE dat_Id = 1")).toInt(), 10000);
    FormatSettings() = saved;
}

// A required field left empty is refused at the save with a message that names it as the user sees
// it: by the label of a box in the window the user works in, else of one on screen (a grid column's
// title too), else of a hidden one, and by its own label only where no control shows it.
TEST_F(DbControlsTest, ARequiredFieldSavedEmptyIsNamedByTheControlNearestTheUser)
{
    TField* sport = daten.FieldByName(QStringLiteral("Sportart"));
    sport->SetRequired(true);
    // Starts an edit, clears the required field and returns the message of the refused post. The
    // Cancel afterwards leaves the record unchanged for the next call.
    auto refusal = [&] {
        daten.Edit();
        sport->Clear();
        const QString message = messageOf([&] { daten.Post(); });
        daten.Cancel();
        return message;
    };
    // No control shows Sportart yet, so the message uses the field's own name.
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sportart' muß einen Wert haben"));

    // A box on a page not shown.
    QWidget page;
    // The page is never shown, so this box exists but is hidden. Its label's '&' is dropped from
    // the name.
    auto* hidden = new TDBEdit(&page);
    hidden->SetDataSource(&dsDaten);
    hidden->SetDataField(QStringLiteral("Sportart"));
    (new QLabel(QStringLiteral("Sport &versteckt:"), &page))->setBuddy(hidden);
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sport versteckt' muß einen Wert haben"));

    // A grid in another window on screen.
    QWidget other;
    // The grid's window is shown but not active. Its column title wins over the hidden box's
    // label.
    new QVBoxLayout(&other);
    auto* grid = new TDBGrid;
    other.layout()->addWidget(grid);
    grid->SetDataSource(&dsDaten);
    TColumn* column = grid->Columns().Add();
    column->SetFieldName(QStringLiteral("Sportart"));
    column->Title().SetCaption(QStringLiteral("Sport der Liste"));
    other.show();
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sport der Liste' muß einen Wert haben"));

    // A box in the active window.
    TDBEdit* box = edit(QStringLiteral("Sportart"));
    place(new QLabel(QStringLiteral("Sportart der Einheit:")))->setBuddy(box);
    // Showing the other window may have changed the active window, so the test window is made
    // active again. Its box then wins.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sportart der Einheit' muß einen Wert haben"));

    // Deleting the controls in turn walks back down the preference: grid title, hidden box's
    // label, then the field's name.
    delete box;
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sport der Liste' muß einen Wert haben"));
    delete grid;
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sport versteckt' muß einen Wert haben"));
    delete hidden;
    EXPECT_EQ(refusal(), QStringLiteral("Feld 'Sportart' muß einen Wert haben"));
    // Every refusal was followed by Cancel, so the database keeps Sportart 1.
    EXPECT_EQ(stored(QStringLiteral("SELECT Sportart FROM daten WHERE dat_Id = 1")).toInt(), 1);
}

TEST_F(DbControlsTest, AnEmptyMaskIsTypedFromItsFirstPositionAndAStoredDurationShowsItsTime)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    TField* zeit = daten.FieldByName(QStringLiteral("Zeit"));
    // The display format and the mask together make the stored time show as hh:mm:ss. The mask
    // converts to "09:99:99;_".
    zeit->SetDisplayFormat(QStringLiteral("hh:mm:ss"));
    zeit->SetEditMask(QStringLiteral("!90:00:00;1;_"));
    TDBEdit* box = edit(QStringLiteral("Zeit"));
    TDBEdit* other = edit(QStringLiteral("Ort"));
    // A stored 00:52:30 shows as such when focused; changing only the seconds keeps the rest.
    box->setFocus();
    // The stored value of the first unit shows as 00:52:30 once focused.
    EXPECT_EQ(box->text(), QStringLiteral("00:52:30"));
    // Position 6 is the start of the seconds in "00:52:30". The two typed digits overwrite them,
    // giving 00:52:45.
    box->setCursorPosition(6);
    type(box, QStringLiteral("45"));
    other->setFocus();
    EXPECT_NEAR(zeit->AsDateTime(), EncodeTime(0, 52, 45, 0), 1e-9);
    // No message appeared, so the partly changed time was accepted as it stands.
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
    daten.Post();
    EXPECT_NEAR(stored(QStringLiteral("SELECT Zeit FROM daten WHERE dat_Id = 1")).toDouble(), EncodeTime(0, 52, 45, 0),
                1e-9);

    // An empty mask: the first digit lands in the first position, by keyboard or by mouse.
    daten.Next();
    // Focus by keyboard and by mouse must both put the cursor at position 0. Then "011500" fills
    // hours, minutes and seconds in order: 01:15:00.
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        other->setFocus();
        box->setFocus(reason);
        EXPECT_EQ(box->cursorPosition(), 0);
        type(box, QStringLiteral("011500"));
        other->setFocus();
        EXPECT_NEAR(zeit->AsDateTime(), EncodeTime(1, 15, 0, 0), 1e-9);
        // Cancel restores the empty Zeit, so the second focus reason starts from the same empty
        // mask.
        daten.Cancel();
    }
    FormatSettings() = saved;
}

TEST_F(DbControlsTest, LookupComboListsTheListRowsInOrderAndWritesTheKey)
{
    // The filter keeps rows with Spo_Id below 4, so Alt (Spo_Id 4) is left out of the list.
    sportart.OnFilterRecord = [](TDataSet* ds, bool& accept) {
        accept = ds->FieldByName(QStringLiteral("Spo_Id"))->AsInteger() < 4;
    };
    sportart.SetFiltered(true);
    // Moves the list dataset to its last row and remembers the position, to show that filling the
    // combo does not move it.
    sportart.Last();
    const int listPos = sportart.RecNo();
    auto* combo = place(new TDBLookupComboBox);
    combo->SetListSource(&dsSportart);
    combo->SetKeyField(QStringLiteral("Spo_Id"));
    combo->SetListField(QStringLiteral("Spo_Name"));
    combo->SetDataSource(&dsDaten);
    combo->SetDataField(QStringLiteral("Sportart"));

    ASSERT_EQ(combo->count(), 3);  // display order, the filtered-out row left out
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Radfahren"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Laufen"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Schwimmen"));
    // The first unit stores Sportart 1, whose name is Laufen.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Laufen"));
    EXPECT_EQ(sportart.RecNo(), listPos);  // reading the list did not move it
    daten.Next();
    // The Hamburg unit stores 2, which is Radfahren.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Radfahren"));

    // activated is emitted as the combo emits it for a pick. Index 2 in display order is
    // Schwimmen, so its key 3 is written, and the pick puts the dataset into Edit.
    emit combo->activated(2);  // the user picks "Schwimmen"
    EXPECT_EQ(daten.State(), dsEdit);
    EXPECT_EQ(daten.FieldByName(QStringLiteral("Sportart"))->AsInteger(), 3);
    daten.Post();
    EXPECT_EQ(stored(QStringLiteral("SELECT Sportart FROM daten WHERE dat_Id = 2")).toInt(), 3);

    // A key missing from the list shows nothing; a changed list is read again.
    daten.Edit();
    // Key 4 belongs to the filtered-out Alt row, so the combo shows no item.
    daten.FieldByName(QStringLiteral("Sportart"))->SetAsInteger(4);
    EXPECT_EQ(combo->currentIndex(), -1);
    // Turning the filter off makes the combo read the list again: four rows, and the key 4 now
    // shows Alt.
    sportart.SetFiltered(false);
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Alt"));
    daten.Cancel();

    // A renamed row is listed by its new name; the list moved to another row lists the same.
    sportart.First();
    // With Spo_orderID as the index, First is Radfahren. It is renamed and posted, and then the
    // list is moved to its last row.
    sportart.Edit();
    sportart.FieldByName(QStringLiteral("Spo_Name"))->SetAsString(QStringLiteral("Rad"));
    sportart.Post();
    sportart.Last();
    const QStringList expected{QStringLiteral("Rad"), QStringLiteral("Laufen"), QStringLiteral("Schwimmen"),
                               QStringLiteral("Alt")};
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, expected);
    // The Hamburg unit still stores 3 from the pick above, so Schwimmen stays current.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Schwimmen"));
}

TEST_F(DbControlsTest, LookupListBoxWritesTheChosenKey)
{
    auto* list = place(new TDBLookupListBox);
    list->SetDataSource(&dsDaten);
    list->SetDataField(QStringLiteral("Ort"));
    list->SetListSource(&dsSportart);
    // Key and list field are both Spo_Name, so picking a row writes that row's name into Ort.
    list->SetKeyField(QStringLiteral("Spo_Name"));
    list->SetListField(QStringLiteral("Spo_Name"));
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), -1);  // "Berlin" is no route in the list
    // Row 2 in Spo_orderID order is Schwimmen.
    list->setCurrentRow(2);
    EXPECT_EQ(daten.FieldByName(QStringLiteral("Ort"))->AsString(), QStringLiteral("Schwimmen"));
}

TEST_F(DbControlsTest, LookupBoxesOnALookupFieldListOnlyTheRowsItsConditionAccepts)
{
    // The lookup field brings the list; its condition leaves "Schwimmen" and "Alt" out.
    InstallDataSetFilters();
    // A second dataset on the same daten table, with its fields declared by hand. The lookup field
    // Sport shows the Spo_Name of the sportart row whose Spo_Id matches Sportart.
    TTable training;
    training.SetConnection(&conn);
    training.SetTableName(QStringLiteral("daten"));
    training.SetIndexFieldNames(QStringLiteral("dat_Id"));
    training.AddField(QStringLiteral("dat_Id"), ftAutoInc);
    training.AddField(QStringLiteral("Sportart"), ftInteger);
    TField* sport =
        training.AddLookupField(QStringLiteral("Sport"), ftString, 20, &sportart, QStringLiteral("Sportart"),
                                QStringLiteral("Spo_Id"), QStringLiteral("Spo_Name"));
    // The constraint keeps Spo_orderID 1 and 2, Radfahren and Laufen, and leaves out Schwimmen and
    // Alt.
    sport->SetCustomConstraint(QStringLiteral("Spo_orderID < 3"));
    training.Open();
    TDataSource dsTraining;
    dsTraining.SetDataSet(&training);

    auto* combo = place(new TDBLookupComboBox);
    combo->SetDataSource(&dsTraining);
    combo->SetDataField(QStringLiteral("Sport"));
    auto* list = place(new TDBLookupListBox);
    list->SetDataSource(&dsTraining);
    list->SetDataField(QStringLiteral("Sport"));
    // Collects the display text, the second member, of each pair in the box's list rows.
    auto texts = [](auto* box) {
        QStringList t;
        for (const auto& row : box->ListRows())
            t << row.second;
        return t;
    };
    const QStringList accepted{QStringLiteral("Radfahren"), QStringLiteral("Laufen")};
    EXPECT_EQ(texts(combo), accepted);
    EXPECT_EQ(texts(list), accepted);
    ASSERT_EQ(combo->count(), 2);
    ASSERT_EQ(list->count(), 2);
    // The first unit stores Sportart 1, Laufen, which both boxes show.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Laufen"));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Laufen"));

    // Index 0 is Radfahren, whose key 2 is written. The list box is on the same dataset and
    // follows to row 0.
    emit combo->activated(0);  // the user picks "Radfahren"
    EXPECT_EQ(training.FieldByName(QStringLiteral("Sportart"))->AsInteger(), 2);
    EXPECT_EQ(list->currentRow(), 0);

    // A key of a refused row shows nothing, as the lookup field itself.
    training.FieldByName(QStringLiteral("Sportart"))->SetAsInteger(3);
    // Key 3 belongs to Schwimmen, which the constraint refuses. The lookup field becomes null and
    // neither box shows a row.
    EXPECT_TRUE(sport->IsNull());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(list->currentRow(), -1);
    training.Cancel();
}

TEST_F(DbControlsTest, CheckBoxMemoTextAndComboFollowTheField)
{
    auto* done = place(new TDBCheckBox);
    done->SetDataSource(&dsDaten);
    done->SetDataField(QStringLiteral("Erledigt"));
    auto* status = place(new TDBCheckBox);
    // ValueChecked takes several accepted values separated by ';'. The stored "ja" counts as
    // checked, and unchecking writes "nein".
    status->SetValueChecked(QStringLiteral("ja;j"));
    status->SetValueUnchecked(QStringLiteral("nein"));
    status->SetDataSource(&dsDaten);
    status->SetDataField(QStringLiteral("Status"));
    auto* memo = place(new TDBMemo);
    memo->SetDataSource(&dsDaten);
    memo->SetDataField(QStringLiteral("Bemerkungen"));
    auto* label = place(new TDBText);
    label->SetDataSource(&dsDaten);
    label->SetDataField(QStringLiteral("Ort"));
    auto* combo = place(new TDBComboBox);
    combo->SetItems({QStringLiteral("klar"), QStringLiteral("Berlin"), QStringLiteral("wolkig")});
    // A drop-down list only offers its items. The field value Berlin matches item 1 and is shown.
    combo->SetStyle(TDBComboBox::csDropDownList);
    combo->SetDataSource(&dsDaten);
    combo->SetDataField(QStringLiteral("Ort"));

    EXPECT_TRUE(done->isChecked());
    EXPECT_TRUE(status->isChecked());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("locker"));
    EXPECT_EQ(label->text(), QStringLiteral("Berlin"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Berlin"));

    // Each click toggles its box and, with AutoEdit, puts the dataset into Edit. Erledigt becomes
    // 0 and Status becomes "nein".
    done->click();
    status->click();
    EXPECT_EQ(daten.State(), dsEdit);
    memo->setPlainText(QStringLiteral("hart"));  // as typing does
    // Index 2 is wolkig, written into Ort.
    emit combo->activated(2);
    daten.Post();  // writes the pending check boxes and memo
    // Concatenation checks all four columns in one query: 0, nein, hart and wolkig.
    EXPECT_EQ(stored(QStringLiteral("SELECT Erledigt || Status || Bemerkungen || Ort FROM daten WHERE dat_Id = 1"))
                  .toString(),
              QStringLiteral("0neinhartwolkig"));
    // The TDBText label follows the posted Ort.
    EXPECT_EQ(label->text(), QStringLiteral("wolkig"));
    daten.Next();
    EXPECT_FALSE(done->isChecked());
    EXPECT_FALSE(status->isChecked());
    EXPECT_EQ(memo->toPlainText(), QString());
    // The Hamburg unit has Erledigt 0, Status nein and a null Bemerkungen. Its Ort is not among
    // the items, so no item is current.
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(DbControlsTest, AnOwnerDrawnComboDrawsItsItemsByItsHandlerInTheBoxAndInTheList)
{
    auto* combo = place(new TDBComboBox);
    combo->SetStyle(TDBComboBox::csOwnerDrawFixed);
    combo->SetItemHeight(16);
    combo->SetItems({QStringLiteral("klar"), QStringLiteral("Berlin"), QStringLiteral("wolkig")});
    combo->SetDataSource(&dsDaten);
    combo->SetDataField(QStringLiteral("Ort"));
    EXPECT_EQ(combo->Style(), TDBComboBox::csOwnerDrawFixed);
    QList<int> drawn;
    QList<QRect> rects;
    // The handler records each index and rect it is called with and paints a 4×4 red square at the
    // rect's top-left corner. The pixel checks below look for that square.
    combo->OnDrawItem = [&](QObject* sender, int index, QPainter& canvas, const QRect& rect, QStyle::State) {
        EXPECT_EQ(sender, combo);
        drawn << index;
        rects << rect;
        canvas.fillRect(rect.left(), rect.top(), 4, 4, Qt::red);
    };
    auto redAt = [](const QImage& image, const QPoint& at) { return image.pixelColor(at) == QColor(Qt::red); };

    // The box shows the field's item through the handler, inside the box.
    const QImage box = combo->grab().toImage();
    ASSERT_EQ(drawn, QList<int>({1}));
    EXPECT_TRUE(combo->rect().contains(rects[0]));
    EXPECT_TRUE(redAt(box, rects[0].topLeft() + QPoint(1, 1)));

    // Each item of the list is as high as ItemHeight and drawn by the handler on its background.
    QAbstractItemDelegate* items = combo->view()->itemDelegate();
    const QModelIndex wolkig = combo->model()->index(2, 0);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 16);
    option.palette = combo->palette();
    // The size hint takes its height from ItemHeight, 16.
    EXPECT_EQ(items->sizeHint(option, wolkig).height(), 16);
    QImage list(80, 16, QImage::Format_ARGB32);
    list.fill(Qt::green);
    {
        // The image starts green. After paint, the red square shows the handler ran, and the Base
        // colour at (40, 10), outside the square, shows the delegate drew the background first.
        QPainter p(&list);
        items->paint(&p, option, wolkig);
    }
    EXPECT_EQ(drawn, QList<int>({1, 2}));
    EXPECT_TRUE(redAt(list, QPoint(1, 1)));
    EXPECT_EQ(list.pixelColor(40, 10), combo->palette().color(QPalette::Base));
}

TEST_F(DbControlsTest, TabLeavesAMemoAndTypesNoTabCharacter)
{
    auto* memo = place(new TDBMemo);
    memo->SetDataSource(&dsDaten);
    memo->SetDataField(QStringLiteral("Bemerkungen"));
    TDBEdit* next = edit(QStringLiteral("Ort"));
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    // Tab moves the focus on to the next edit. The memo's text stays "locker" and no edit is
    // started.
    key(memo, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("locker"));
    EXPECT_EQ(daten.State(), dsBrowse) << "the tab started no edit";
}

TEST_F(DbControlsTest, ImageShowsBmpAndJpegBlobs)
{
    // An 8×6 picture in one colour. It is stored as a BMP in the first unit and as a JPEG of
    // quality 90 in the second.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    daten.Edit();
    daten.FieldByName(QStringLiteral("Bild"))->SetAsBytes(bmp);
    daten.Post();
    daten.Next();
    daten.Edit();
    daten.FieldByName(QStringLiteral("Bild"))->SetAsBytes(ImageToJpeg(picture, 90));
    daten.Post();

    auto* image = place(new TDBImage);
    image->SetDataSource(&dsDaten);
    image->SetDataField(QStringLiteral("Bild"));
    // The control is bound while the second unit is current, so it shows the JPEG. Only the size
    // is compared, since JPEG does not keep pixels exactly.
    EXPECT_EQ(image->Picture().size(), QSize(8, 6));  // the JPEG of the second unit
    daten.First();
    // BMP keeps pixels exactly, so the colour at (3, 3) matches.
    EXPECT_EQ(image->Picture().pixelColor(3, 3), QColor(10, 120, 200));
    daten.Edit();
    // The first 10 bytes of the literal do not decode as an image, so the picture becomes null
    // without an error. An empty blob gives a null image too.
    daten.FieldByName(QStringLiteral("Bild"))->SetAsBytes(QByteArray("\xFF\xD8\xFF kaputt", 10));
    EXPECT_TRUE(image->Picture().isNull());
    EXPECT_TRUE(BlobToImage(QByteArray()).isNull());
}

TEST_F(DbControlsTest, NavigatorButtonsFollowTheStateAndConfirmDelete)
{
    auto* nav = place(new TDBNavigator);
    nav->SetDataSource(&dsDaten);
    // Only these buttons are shown, so Edit is hidden while Post is visible.
    nav->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel});
    EXPECT_FALSE(nav->Button(nbEdit)->isVisible());
    EXPECT_TRUE(nav->Button(nbPost)->isVisible());
    EXPECT_FALSE(nav->Button(nbPrior)->isEnabled());  // on the first unit
    EXPECT_TRUE(nav->Button(nbNext)->isEnabled());
    EXPECT_FALSE(nav->Button(nbPost)->isEnabled());
    // Last moves to the second unit, which disables Next and enables Prior.
    nav->Button(nbLast)->click();
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_FALSE(nav->Button(nbNext)->isEnabled());
    EXPECT_TRUE(nav->Button(nbPrior)->isEnabled());
    // Insert enables Post and Cancel. Cancel goes back to Browse without adding a row.
    nav->Button(nbInsert)->click();
    EXPECT_EQ(daten.State(), dsInsert);
    EXPECT_TRUE(nav->Button(nbPost)->isEnabled());
    EXPECT_TRUE(nav->Button(nbCancel)->isEnabled());
    nav->Button(nbCancel)->click();
    EXPECT_EQ(daten.State(), dsBrowse);

    // The answers are used in the order they were pushed. The first delete gets Cancel and keeps
    // both rows; the second gets OK and deletes one.
    ScriptedAnswers::pushMessageAnswer(mrCancel);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    nav->Button(nbDelete)->click();
    EXPECT_EQ(daten.RecordCount(), 2);
    nav->Button(nbDelete)->click();
    EXPECT_EQ(daten.RecordCount(), 1);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Datensatz löschen?"));
    EXPECT_TRUE(ScriptedAnswers::lastMessage().Buttons == mbOKCancel);

    // With the dataset closed, every navigator button shown here is disabled.
    daten.Close();
    EXPECT_FALSE(nav->Button(nbFirst)->isEnabled());
    EXPECT_FALSE(nav->Button(nbInsert)->isEnabled());
}

TEST_F(DbControlsTest, ControlsAreBoundByTheirFormProperties)
{
    QWidget form;
    auto* ort = new TDBEdit(&form);
    // The properties name data sources and fields as strings. BindDataControls resolves each name
    // through the given function and binds the control.
    ort->setProperty("DataSource", "dsDaten");
    ort->setProperty("DataField", "Ort");
    auto* sport = new TDBLookupComboBox(&form);
    sport->setProperty("DataSource", "dsDaten");
    sport->setProperty("DataField", "Sportart");
    sport->setProperty("ListSource", "dsSportart");
    sport->setProperty("KeyField", "Spo_Id");
    sport->setProperty("ListField", "Spo_Name");
    auto* nav = new TDBNavigator(&form);
    nav->setProperty("DataSource", "dsDaten");
    auto* unknown = new TDBEdit(&form);
    // A name the resolver does not know resolves to nullptr and leaves the control unbound. The
    // edit with no properties stays unbound as well.
    unknown->setProperty("DataSource", "dsGibtsNicht");
    unknown->setProperty("DataField", "Ort");
    auto* plain = new TDBEdit(&form);

    BindDataControls(&form, [this](const QString& name) -> TDataSource* {
        if (name == "dsDaten")
            return &dsDaten;
        return name == "dsSportart" ? &dsSportart : nullptr;
    });
    EXPECT_EQ(ort->text(), "Berlin");
    EXPECT_EQ(sport->currentText(), "Laufen");
    // Nothing filters sportart here, so all four rows are listed.
    EXPECT_EQ(sport->ListRows().size(), 4);
    EXPECT_EQ(nav->DataSource(), &dsDaten);
    EXPECT_EQ(unknown->DataSource(), nullptr);
    EXPECT_EQ(plain->DataSource(), nullptr);
}

// The two questions before a record is left ask about what the screen shows: the text still in
// the focused control is part of the record. Ja posts it; Nein keeps it in edit or cancels it,
// by the helper's name; Abbrechen, a refused post and a value its field refuses stay.
TEST_F(DbControlsTest, TheQuestionsBeforeARecordIsLeftSeeTheFocusedControlsText)
{
    const QString question = QStringLiteral("Speichern?");
    TDBEdit* ort = edit(QStringLiteral("Ort"));
    TDBEdit* meter = edit(QStringLiteral("Meter"));
    // Typed over what the control shows, the cursor left there.
    auto typeInto = [](TDBEdit* e, const char* text) {
        // Types over the whole text and asserts the box still has the focus, so the pending text
        // is in the focused control when the helper asks.
        e->setFocus();
        e->selectAll();
        type(e, QString::fromUtf8(text));
        ASSERT_EQ(QApplication::focusWidget(), e);
    };
    const struct {
        const char* helper;
        std::function<bool(TDataSet&, const QString&)> ask;
        // afterNo is the state each helper leaves after a No answer: the Keep helper stays in
        // Edit, the Cancel helper returns to Browse.
        TDataSetState afterNo;
    } helpers[] = {
        {"PostOrKeepAfterAsking", [](TDataSet& d, const QString& q) { return PostOrKeepAfterAsking(d, q); }, dsEdit},
        {"PostOrCancelAfterAsking", [](TDataSet& d, const QString& q) { return PostOrCancelAfterAsking(d, q); },
         dsBrowse},
    };
    for (const auto& h : helpers) {
        SCOPED_TRACE(h.helper);
        typeInto(ort, "Bremen");
        EXPECT_EQ(daten.State(), dsEdit);
        // Only the typed text differs from the record, so Yes must post what the control shows.
        EXPECT_FALSE(daten.Modified()) << "the control has not written yet";
        ScriptedAnswers::pushMessageAnswer(mrYes);
        EXPECT_TRUE(h.ask(daten, question));
        EXPECT_EQ(daten.State(), dsBrowse);
        EXPECT_EQ(stored("SELECT Ort FROM daten WHERE dat_Id = 1").toString(), "Bremen");
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, question);
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Buttons == mbYesNoCancel);

        typeInto(ort, "Kiel");
        ScriptedAnswers::pushMessageAnswer(mrCancel);
        // Cancel returns false and leaves the edit and the typed text in place.
        EXPECT_FALSE(h.ask(daten, question));
        EXPECT_EQ(daten.State(), dsEdit);
        EXPECT_EQ(ort->text(), "Kiel");
        ScriptedAnswers::pushMessageAnswer(mrNo);
        EXPECT_TRUE(h.ask(daten, question));
        EXPECT_EQ(daten.State(), h.afterNo);
        // With the Cancel helper, No drops Kiel and the box shows the stored Bremen again.
        EXPECT_EQ(ort->text(), h.afterNo == dsEdit ? "Kiel" : "Bremen");
        // After the Keep helper the dataset is still editing, so it is cancelled to start the next
        // part from Browse.
        if (daten.Editing())
            daten.Cancel();

        // A refused save: the error is shown and the caller stays; an EAbort is silent.
        typeInto(ort, "Kiel");
        // BeforePost refuses every post. Yes is answered for the question and OK for the error box
        // that follows.
        daten.BeforePost = [](TDataSet*) { throw Exception(QStringLiteral("Ort ungültig")); };
        ScriptedAnswers::pushMessageAnswer(mrYes);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        EXPECT_FALSE(h.ask(daten, question));
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Ort ungültig"));
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        // Abort raises the silent exception. After Yes, only the question is shown and the dataset
        // stays in Edit.
        daten.BeforePost = [](TDataSet*) { Abort(); };
        ScriptedAnswers::pushMessageAnswer(mrYes);
        int boxes = int(ScriptedAnswers::messages().size());
        EXPECT_FALSE(h.ask(daten, question));
        EXPECT_EQ(int(ScriptedAnswers::messages().size()), boxes + 1) << "only the question";
        EXPECT_EQ(daten.State(), dsEdit);
        daten.BeforePost = nullptr;
        daten.Cancel();

        // A value its field refuses, typed and left with the focus: its error, no question, and
        // the control keeps it typed with the focus.
        typeInto(meter, "zehn");
        // "zehn" is not a whole number. Asking first writes the text, the field refuses it, and
        // the one OK answers the error box; the question is never asked.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        boxes = int(ScriptedAnswers::messages().size());
        EXPECT_FALSE(h.ask(daten, question));
        ASSERT_EQ(int(ScriptedAnswers::messages().size()), boxes + 1);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        EXPECT_EQ(meter->text(), "zehn");
        EXPECT_EQ(QApplication::focusWidget(), meter);
        EXPECT_EQ(daten.State(), dsEdit);
        daten.Cancel();
        // Only the first Yes of each helper posted, so the row keeps Bremen and 10000.
        EXPECT_EQ(stored("SELECT Ort || Meter FROM daten WHERE dat_Id = 1").toString(), "Bremen10000");
    }
}

}  // namespace
