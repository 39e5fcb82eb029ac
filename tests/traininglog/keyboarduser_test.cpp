// The training log as a user meets it who works with the keyboard alone: a new unit starts in
// its first field, a click into an empty time starts typing at its first position, a start time
// typed into a picker reached with Tab is stored, the split dialog starts in the distance and
// skips the split-time aid, the best-time list is filled cell by cell, and a block is renamed in
// the navigator's tree with F2. Then a whole day's entry with nothing but keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>

#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/dbgrids.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testpictures.h"
#include "tests/traininglog/entrywindowfixture.h"
#include "traininglog/bestzeit.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/zweditdlg.h"

namespace {

class KeyboardUserTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        // One run in a block, the current unit when the program starts.
        db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
                "VALUES (1, 'Frühjahr', 1, 1, 45360)");
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                "Belastungsstufe, Hoehendifferenz, Puls, trainingsblock) VALUES "
                "(7, 45365, 'Stadtpark', 0.75, 0.03, 10000, 1, 1, 1, 1, 0, 140, 1)");
    }

    void start()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        FormatSettings().LongTimeFormat = QStringLiteral("hh:mm:ss");
    }

    static void tab() { PressKey(Qt::Key_Tab); }
    static void type(const QString& text) { TypeKeys(text); }

    // A left click at a point of a widget, as the mouse gives it (the focus first).
    static void clickAt(QWidget* w, QPoint pos)
    {
        w->setFocus(Qt::MouseFocusReason);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    void typeStartTimeAndSave(bool leaveFirst);

    TDataSet& daten() const { return orvServer->daten; }
    int newestUnit() const { return db.value("SELECT max(dat_Id) FROM daten").toInt(); }

    // The window as the user sees it at this step, for a person to look at.
    static void shot(QWidget* w, const QString& name)
    {
        SaveTestPicture(w->grab(), QStringLiteral("keyboard-user/") + name);
    }
};

}  // namespace

TEST_F(KeyboardUserTest, ANewUnitStartsInTheSportAndWhatIsTypedLandsThere)
{
    start();
    // The focus was somewhere else in the window (the navigator's list) when "+" was pressed.
    navigatorFrm->setFocus();
    eingabe->DataSetInsert1->Execute();
    EXPECT_EQ(FocusName(), "DBLookupComboBox1");
    type("R");  // "Radfahren"
    EXPECT_EQ(daten().FieldByName("Sportart")->AsInteger(), 2);
    tab();
    EXPECT_EQ(FocusName(), "DBLookupComboBox2");
}

TEST_F(KeyboardUserTest, TheFocusShowsOnALookupBoxWhateverItsColour)
{
    // The unit's sport is drawn in its colour (red) in the entry box.
    db.exec("UPDATE config SET cfg_spoFarbeEingabe = 1");
    db.exec("UPDATE sportart SET spo_farbe = 255 WHERE spo_id = 1");
    start();
    QComboBox* sport = eingabe->DBLookupComboBox1;
    ASSERT_EQ(sport->palette().color(QPalette::Button), QColor(255, 0, 0));
    QStyleOptionComboBox option;
    option.initFrom(sport);
    const QRect field =
        sport->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, sport);
    // The box's colour, then others a sport may have: dark, light, white.
    for (const TColor colour : {TColor(255), TColor(0x800000), TColor(0x00FFFF), TColor(0xFFFFFF), TColor(0)}) {
        if (colour != TColor(255))
            eingabe->setControlColors("DBLookupComboBox1", colour, std::nullopt);
        const QColor back = sport->palette().color(QPalette::Button);
        SCOPED_TRACE(back.name().toStdString());
        // Reached with Shift+Tab from the box after it, then left with Tab.
        eingabe->DBLookupComboBox2->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(FocusName(), "DBLookupComboBox1");
        const QImage focused = sport->grab().toImage();
        tab();
        ASSERT_EQ(FocusName(), "DBLookupComboBox2");
        const QImage left = sport->grab().toImage();
        // Pixels of the text field that the focus changes into something that stands out from
        // the box's colour: a (dotted) frame round the field, not a shade of it.
        int standOut = 0;
        for (int y = field.top(); y <= field.bottom(); ++y)
            for (int x = field.left(); x <= field.right(); ++x) {
                const QColor f = focused.pixelColor(x, y);
                if (f == left.pixelColor(x, y))
                    continue;
                const int contrast = std::max({std::abs(f.red() - back.red()), std::abs(f.green() - back.green()),
                                               std::abs(f.blue() - back.blue())});
                standOut += contrast >= 160 ? 1 : 0;
            }
        EXPECT_GE(standOut, (field.width() + field.height()) / 2) << "focus frame pixels: " << standOut;
    }
}

TEST_F(KeyboardUserTest, InsertStartsANewUnitWhereTheFocusedControlHasNoUseForIt)
{
    start();
    // Tab reaches every button of the tool bar from the unit page, at the width of a screen of
    // 1280 pixels, where the whole bar shows.
    MainForm->resize(1280, 800);
    UpdateAllActions();
    eingabe->DBLookupComboBox1->setFocus(Qt::TabFocusReason);
    const QStringList walk = TabWalkNames(true, 120);
    QStringList missing;
    for (TAction* a : eingabe->ActionManager1->Actions())
        if (a->Enabled() && !walk.contains(a->Name()))
            missing << a->Name();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString() << " not in " << walk.join(" > ").toStdString();
    // In a field of the unit page: a new unit, typed from its sport.
    eingabe->DBEdit1->setFocus(Qt::TabFocusReason);  // "Ort"
    EXPECT_FALSE(PressKeyOrShortcut(Qt::Key_Insert));
    EXPECT_EQ(daten().State(), dsInsert);
    EXPECT_EQ(FocusName(), "DBLookupComboBox1");
    daten().Cancel();
    // Ctrl+N is still the new athlete's, not the new unit's.
    EXPECT_EQ(MainForm->FileNew1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_NE(eingabe->DataSetInsert1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // The split grid keeps Insert for a new split.
    eingabe->PageControl2->setCurrentWidget(eingabe->TabSheet5);
    eingabe->PageControl2Change(eingabe->PageControl2);
    bool splitDialog = false;
    ScriptedAnswers::onShowModal<TzwEditDlg>([&](TzwEditDlg& d) {
        splitDialog = true;
        d.btn_cancel->Click();
    });
    eingabe->StringGrid1->setFocus(Qt::TabFocusReason);
    PressKeyOrShortcut(Qt::Key_Insert);
    EXPECT_TRUE(splitDialog);
    EXPECT_EQ(daten().State(), dsBrowse);
}

// Ctrl+S saves the unit being edited from whichever field the user is typing in, what is typed
// there included; Insert then starts the next unit in its sport, scrolled into view.
TEST_F(KeyboardUserTest, CtrlSSavesTheUnitBeingTypedAndInsertBringsTheSportBackIntoView)
{
    // The page scaled for a wide screen is taller than the window: it scrolls.
    SetScreenWidthSource([] { return 1920; });
    start();
    MainForm->resize(1920, 1000);
    QApplication::processEvents();
    QScrollArea* page = eingabe->ScrollBox1;
    ASSERT_GT(page->verticalScrollBar()->maximum(), 0)
        << "the page does not scroll " << MainForm->height() << " " << eingabe->height() << " " << page->height() << " "
        << page->widget()->height() << " " << eingabe->TabSheet4->height();
    // Where typing starts in a field shows in the page (a field wider or taller than the page
    // shows its beginning).
    auto inView = [page](QWidget* w) {
        if (!w || !page->viewport()->isAncestorOf(w))
            return false;
        const QRect start(w->mapTo(page->viewport(), QPoint(0, 0)),
                          QSize(std::min(w->width(), 24), std::min(w->height(), 16)));
        return page->viewport()->rect().contains(start);
    };
    // Tab until the field has the focus (the tool panel beside the page has fields of the same
    // names).
    auto tabToField = [](QWidget* field) {
        for (int i = 0; i < 120 && QApplication::focusWidget() != field; ++i)
            tab();
        return QApplication::focusWidget() == field;
    };
    struct Case {
        const char* field;
        const char* typed;
        const char* stored;  // the column and its value as stored
        const char* expected;
    };
    const Case cases[] = {
        {"DBEdit1", "Stadtwald", "Ort", "Stadtwald"},
        {"DBDateTimePicker1", "14.03.2024", "Datum", "45365"},
        {"DBEdit6", "00:37:00", "CAST(round(Zeit * 1440) AS INTEGER)", "37"},
        {"DBMemo1", "Ruhig gelaufen", "Bemerkungen", "Ruhig gelaufen"},  // the last field, far down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        eingabe->DBEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(PressKeyOrShortcut(Qt::Key_Insert));
        ASSERT_EQ(daten().State(), dsInsert);
        ASSERT_EQ(FocusName(), "DBLookupComboBox1");
        EXPECT_TRUE(inView(eingabe->DBLookupComboBox1)) << "the sport is out of view";
        // The first entry of each list (the type-ahead would read quick letters as one word).
        PressKey(Qt::Key_Down);  // sport
        tab();
        PressKey(Qt::Key_Down);  // form
        ASSERT_TRUE(tabToField(eingabe->DBLookupComboBox3));
        PressKey(Qt::Key_Down);  // load level
        tab();
        PressKey(Qt::Key_Down);                                    // load type
        if (QLatin1String(c.field) != QLatin1String("DBEdit6")) {  // a unit has a duration
            ASSERT_TRUE(tabToField(eingabe->DBEdit6));
            type("00:42:00");
        }
        QWidget* field = eingabe->findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(tabToField(field));
        EXPECT_TRUE(inView(field));
        type(QString::fromUtf8(c.typed));
        UpdateAllActions();  // as the program does when idle
        EXPECT_TRUE(PressKeyOrShortcut(Qt::Key_S, Qt::ControlModifier));
        ASSERT_EQ(daten().State(), dsBrowse) << ScriptedAnswers::lastMessage().Text.toStdString();
        EXPECT_EQ(db.value(QStringLiteral("SELECT %1 FROM daten WHERE dat_Id = %2").arg(c.stored).arg(newestUnit()))
                      .toString(),
                  c.expected);
        EXPECT_EQ(QApplication::focusWidget(), field) << "the focus stays where the user was";
    }
    EXPECT_EQ(db.value("SELECT count(*) FROM daten").toInt(), 1 + int(std::size(cases)));
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join('\n').toStdString();
    // From the last field, far down the page, Insert starts the next unit in its sport, in view.
    ASSERT_EQ(FocusName(), "DBMemo1");
    EXPECT_FALSE(PressKeyOrShortcut(Qt::Key_Insert));
    ASSERT_EQ(daten().State(), dsInsert);
    EXPECT_EQ(FocusName(), "DBLookupComboBox1");
    EXPECT_TRUE(inView(eingabe->DBLookupComboBox1)) << "the sport is out of view";
    daten().Cancel();
    // With nothing in edit the key saves nothing and says nothing.
    UpdateAllActions();
    EXPECT_FALSE(PressKeyOrShortcut(Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(db.value("SELECT count(*) FROM daten").toInt(), 1 + int(std::size(cases)));
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

TEST_F(KeyboardUserTest, AClickIntoTheEmptyDurationTypesFromItsFirstPosition)
{
    start();
    eingabe->DataSetInsert1->Execute();
    QLineEdit* zeit = eingabe->DBEdit6;
    zeit->setFocus(Qt::TabFocusReason);
    // Emptied, as a new unit's duration the user clears.
    zeit->selectAll();
    PressKey(Qt::Key_Backspace);
    ASSERT_EQ(zeit->text().remove(':').trimmed(), "");
    // Away and back with a click in the middle of the field.
    eingabe->DBEdit1->setFocus(Qt::TabFocusReason);
    clickAt(zeit, QPoint(zeit->width() / 2, zeit->height() / 2));
    EXPECT_EQ(zeit->cursorPosition(), 0);
    type("00:52:30");
    EXPECT_EQ(zeit->text(), "00:52:30");
}

// A new unit's required fields and "18:30" in the start time reached with Tab, saved after
// leaving the picker or while it still has the focus: what the picker shows is stored.
void KeyboardUserTest::typeStartTimeAndSave(bool leaveFirst)
{
    start();
    eingabe->DataSetInsert1->Execute();
    ASSERT_TRUE(daten().FieldByName("Startzeit")->IsNull());
    eingabe->DBLookupComboBox1->setFocus(Qt::TabFocusReason);
    type("L");
    tab();
    type("T");
    ASSERT_TRUE(TabTo("DBEdit6"));
    type("00:40:00");
    // The load level and type must have a value.
    ASSERT_TRUE(TabTo("DBLookupComboBox3"));
    type("G");
    tab();
    ASSERT_EQ(FocusName(), "DBLookupComboBox4");
    type("I");
    tab();
    ASSERT_EQ(FocusName(), "DBDateTimePicker2");
    type("18:30");
    EXPECT_EQ(eingabe->DBDateTimePicker2->text(), "18:30:00");
    if (leaveFirst) {
        tab();
        EXPECT_EQ(FocusName(), "DBComboBox1");
    }
    eingabe->DataSetPost1->Execute();
    ASSERT_EQ(daten().State(), dsBrowse);
    EXPECT_EQ(eingabe->DBDateTimePicker2->text(), "18:30:00");
    EXPECT_NEAR(db.value(QStringLiteral("SELECT Startzeit FROM daten WHERE dat_Id = %1").arg(newestUnit())).toDouble(),
                EncodeTime(18, 30, 0, 0), 1e-9);
}

TEST_F(KeyboardUserTest, AStartTimeTypedIntoThePickerReachedWithTabIsStored)
{
    typeStartTimeAndSave(true);
}

TEST_F(KeyboardUserTest, AStartTimeTypedIntoThePickerIsStoredWhenSavedFromThePicker)
{
    typeStartTimeAndSave(false);
}

TEST_F(KeyboardUserTest, TheSplitDialogStartsInTheDistanceAndTabSkipsTheSplitTime)
{
    start();
    eingabe->PageControl2->setCurrentWidget(eingabe->TabSheet5);
    eingabe->PageControl2Change(eingabe->PageControl2);
    QStringList walk;
    QString first;
    ScriptedAnswers::onShowModal<TzwEditDlg>([&](TzwEditDlg& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        first = FocusName();
        walk = TabWalkNames();
        PressKey(Qt::Key_Escape);
    });
    eingabe->btn_insertClick(eingabe->btn_insert);
    EXPECT_EQ(first, "DBEdit2");
    EXPECT_EQ(walk,
              (QStringList{"DBEdit2", "DBEdit3", "DBEdit4", "DBEdit1", "DBEdit7", "DBEdit5", "DBEdit6", "DBComboBox1",
                           "DBEdit8", "DBEdit9", "DBEdit10", "DBCheckBox1", "btn_post", "btn_cancel"}));
    EXPECT_EQ(orvServer->zeit.State(), dsBrowse);
    EXPECT_EQ(db.value("SELECT count(*) FROM zeit").toInt(), 0);
}

TEST_F(KeyboardUserTest, TheBestTimeListIsFilledCellByCellAndPostedWhenTheRowIsLeft)
{
    start();
    QStringList problems;
    ScriptedAnswers::onShowModal<Tbestzeit>([&](Tbestzeit& f) {
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        TDBGrid* grid = f.DBGrid1;
        f.DataSetInsert1->Execute();
        grid->setFocus(Qt::TabFocusReason);
        // The sport cell, then the date: Tab moves to the next cell of the new row.
        tab();
        if (FocusName() != "DBGrid1" || grid->SelectedField() == nullptr ||
            grid->SelectedField()->FieldName() != "bes_datum")
            problems << "Tab does not reach the date cell: " + FocusName();
        type("14.03.24");  // the date cell takes eight characters
        tab();
        if (orvServer->bestzeiten.State() != dsInsert)
            problems << "Tab posted the half-filled row";
        if (!ScriptedAnswers::messages().isEmpty())
            problems << ScriptedAnswers::lastMessage().Text;
        // The distance in whole metres (a unit typed after it is refused, never dropped).
        type("10000");
        shot(&f, "best-time-mid-entry");
        tab();
        if (orvServer->bestzeiten.FieldByName("bes_meter")->AsInteger() != 10000)
            problems << "the distance holds " + orvServer->bestzeiten.FieldByName("bes_meter")->AsString();
        type("00:38:12");
        tab();
        type("Essen");
        tab();
        type("PB");
        tab();
        type("Straße");
        // Leaving the row with the arrow up posts it; the category is still missing from it
        // only if the cell's text was lost.
        PressKey(Qt::Key_Up);
        if (orvServer->bestzeiten.State() != dsBrowse)
            problems << "leaving the row did not post it";
        PressKey(Qt::Key_Escape);
    });
    MainForm->Action5->Execute();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(db.value("SELECT count(*) FROM bestzeit").toInt(), 1);
    EXPECT_EQ(db.value("SELECT bes_meter FROM bestzeit").toInt(), 10000);
    EXPECT_DOUBLE_EQ(db.value("SELECT bes_datum FROM bestzeit").toDouble(), EncodeDate(2024, 3, 14));
    EXPECT_NEAR(db.value("SELECT bes_zeit FROM bestzeit").toDouble(), EncodeTime(0, 38, 12, 0), 1e-9);
    EXPECT_EQ(db.value("SELECT bes_ort || '/' || bes_typ || '/' || bes_kategorie FROM bestzeit").toString(),
              "Essen/PB/Straße");
}

TEST_F(KeyboardUserTest, F2InTheBlockTreeRenamesTheBlockAndOpensNoLexicon)
{
    start();
    navigatorFrm->XPButton9->Click();  // the block view
    QTreeWidget* tree = navigatorFrm->TreeView1;
    const QList<QTreeWidgetItem*> found = tree->findItems("Frühjahr", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setFocus(Qt::TabFocusReason);
    tree->setCurrentItem(found[0]);
    EXPECT_FALSE(PressKeyOrShortcut(Qt::Key_F2)) << "F2 went to the lexicon's short-cut";
    EXPECT_TRUE(started.isEmpty()) << "the lexicon was started";
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && tree->isAncestorOf(editor)) << FocusName().toStdString();
    shot(MainForm, "block-tree-rename");
    PressKey(Qt::Key_A, Qt::ControlModifier);
    type("Frühjahr 2024");
    PressKey(Qt::Key_Return);
    QCoreApplication::processEvents();  // the tree takes the edited text when the loop runs
    EXPECT_EQ(db.value("SELECT trb_Name FROM trainingsblock WHERE trb_Id = 1").toString(), "Frühjahr 2024");

    // A unit's node and the archive node keep their names.
    QTreeWidgetItem* unit = tree->findItems("Laufen", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(unit);
    tree->setCurrentItem(unit);
    PressKeyOrShortcut(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(KeyboardUserTest, AWholeDaysEntryWithTheKeyboardAlone)
{
    start();
    QApplication::setActiveWindow(MainForm);
    UpdateAllActions();  // as the program does when idle: the tool bar's buttons are enabled
    eingabe->DBLookupComboBox1->setFocus(Qt::TabFocusReason);

    // "Neue Einheit" from the tool bar, then every field of the unit page by Tab.
    if (!TabTo("DataSetInsert1", false)) {
        eingabe->DBLookupComboBox1->setFocus(Qt::TabFocusReason);
        ADD_FAILURE() << TabWalkNames(false).join(" < ").toStdString();
        return;
    }
    PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    ASSERT_EQ(daten().State(), dsInsert);
    ASSERT_EQ(FocusName(), "DBLookupComboBox1");
    shot(MainForm, "new-unit-focus-in-sport");
    struct Field {
        const char* control;
        const char* typed;
    };
    const Field fields[] = {
        {"DBLookupComboBox1", "L"},  // Laufen
        {"DBLookupComboBox2", "W"},  // Wettkampf
        {"DBDateTimePicker1", "14.03.2024"},
        {"DBEdit1", "Stadtwald"},
        {"DBEdit2", "12,5"},  // kilometres
        {"DBEdit3", "80"},
        {"DBEdit4", "Zwei Runden"},
        {"DBEdit6", "01:02:30"},
        {"DBLookupComboBox3", "G"},  // GA1
        {"DBLookupComboBox4", "I"},  // Intervalle
        {"DBDateTimePicker2", "07:15"},
        {"DBComboBox1", "w"},  // wolkig
        {"DBComboBox2", "s"},  // schwach
        {"DBEdit9", "12"},
        {"DBComboBox3", "2"},  // 2 - gut
        {"DBEdit11", ""},      // GLI: computed by its button
        {"DBEdit12", "3"},
        {"DBEdit13", "5"},
        {"DBEdit10", "145"},
        {"DBEdit14", "71"},
        {"DBEdit15", "Test"},
        {"DBEdit16", "4"},
        {"DBMemo1", "Gut gelaufen"},
    };
    for (const Field& f : fields) {
        ASSERT_EQ(FocusName(), f.control);
        type(QString::fromUtf8(f.typed));
        tab();
    }
    UpdateAllActions();
    ASSERT_TRUE(TabTo("DataSetPost1"));
    PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    ASSERT_EQ(daten().State(), dsBrowse) << ScriptedAnswers::lastMessage().Text.toStdString();
    const int unit = newestUnit();
    ASSERT_NE(unit, 7);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT Sportart || '/' || Form || '/' || Belastungsstufe || '/' || Belastungsart "
                                "|| '/' || Ort || '/' || Meter || '/' || Hoehendifferenz || '/' || "
                                "Streckenbeschreibung || '/' || Wetter || '/' || Wind || '/' || Temperatur || '/' "
                                "|| Gefuehl || '/' || akplatz || '/' || platz || '/' || Puls || '/' || Gewicht "
                                "|| '/' || User1 || '/' || User2 || '/' || Bemerkungen FROM daten WHERE dat_Id = %1")
                     .arg(unit))
            .toString(),
        "1/2/2/3/Stadtwald/12500/80/Zwei Runden/wolkig/schwach/12/2 - gut/3/5/145/71.0/Test/4.0/Gut gelaufen");
    EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT Datum FROM daten WHERE dat_Id = %1").arg(unit)).toDouble(),
                     EncodeDate(2024, 3, 14));
    EXPECT_NEAR(db.value(QStringLiteral("SELECT Zeit FROM daten WHERE dat_Id = %1").arg(unit)).toDouble(),
                EncodeTime(1, 2, 30, 0), 1e-9);
    EXPECT_NEAR(db.value(QStringLiteral("SELECT Startzeit FROM daten WHERE dat_Id = %1").arg(unit)).toDouble(),
                EncodeTime(7, 15, 0, 0), 1e-9);

    // A split through the split edit dialog, on the split page.
    ASSERT_TRUE(TabTo("PageControl2"));
    PressKey(Qt::Key_Right);
    ASSERT_EQ(eingabe->PageControl2->currentWidget(), eingabe->TabSheet5);
    ASSERT_TRUE(TabTo("btn_insert"));
    QStringList splitProblems;
    ScriptedAnswers::onShowModal<TzwEditDlg>([&](TzwEditDlg& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        if (FocusName() != "DBEdit2")
            splitProblems << "the dialog starts in " + FocusName();
        type("5000");  // the dialog takes metres
        tab();
        type("00:25:00");
        tab();
        type("150");
        if (!TabTo("btn_post"))
            splitProblems << "Tab does not reach Speichern";
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    });
    PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(splitProblems.isEmpty()) << splitProblems.join('\n').toStdString();
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT Meter || '/' || Puls || '/' || zei_hrm FROM zeit WHERE zei_Id = %1").arg(unit))
            .toString(),
        "5000/150/0");
    EXPECT_NEAR(db.value(QStringLiteral("SELECT Zwischenzeit FROM zeit WHERE zei_Id = %1").arg(unit)).toDouble(),
                EncodeTime(0, 25, 0, 0), 1e-9);

    // A best time in its manager, opened from the menu.
    ScriptedAnswers::onShowModal<Tbestzeit>([&](Tbestzeit& f) {
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        UpdateAllActions();
        // The tool bar lies before the tree and the list (which goes round its cells with Tab and
        // is left with Ctrl+Tab): back to it with Shift+Tab.
        if (FocusName() == "DBGrid1")
            PressKey(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(TabTo("DataSetInsert1", false)) << FocusName().toStdString();
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        ASSERT_TRUE(TabTo("DBGrid1"));
        type("L");  // the sport
        for (const char* typed : {"14.03.24", "12500", "01:02:30", "Stadtwald", "PB", "Straße"}) {
            tab();
            type(QString::fromUtf8(typed));
        }
        UpdateAllActions();
        PressKey(Qt::Key_Tab, Qt::ControlModifier);  // out of the list
        ASSERT_TRUE(TabTo("DataSetPost1"));
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        PressKey(Qt::Key_Escape);
    });
    MainForm->Action5->Execute();
    EXPECT_EQ(db.value("SELECT bes_sportart || '/' || bes_meter || '/' || bes_ort || '/' || bes_typ || '/' || "
                       "bes_kategorie FROM bestzeit")
                  .toString(),
              "1/12500/Stadtwald/PB/Straße");
    EXPECT_NEAR(db.value("SELECT bes_zeit FROM bestzeit").toDouble(), EncodeTime(1, 2, 30, 0), 1e-9);

    // The new unit's block renamed in the navigator's tree.
    navigatorFrm->XPButton9->Press();
    const int block = db.value(QStringLiteral("SELECT trainingsblock FROM daten WHERE dat_Id = %1").arg(unit)).toInt();
    QTreeWidget* tree = navigatorFrm->TreeView1;
    QApplication::setActiveWindow(MainForm);  // back from the manager
    tree->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20 && tree->currentItem() && tree->currentItem()->data(0, Qt::UserRole + 1).toInt() != -block;
         ++i)
        PressKey(Qt::Key_Up);
    PressKeyOrShortcut(Qt::Key_F2);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    type("Stadtlauf");
    PressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(db.value(QStringLiteral("SELECT trb_Name FROM trainingsblock WHERE trb_Id = %1").arg(block)).toString(),
              "Stadtlauf");
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(KeyboardUserTest, TheManagersOfTheExtrasMenuHaveTheirOwnMnemonics)
{
    // Alt+B and Alt+L (German and English alike) choose "Bestzeiten" and "Blockmanager".
    for (const QString& language : {QString(), QStringLiteral("en")}) {
        SCOPED_TRACE(language.toStdString());
        QStringList params{db.path()};
        if (!language.isEmpty())
            params << language;
        StartProgram(params);
        const auto mnemonic = [](const QString& text) {
            const int at = text.indexOf(QLatin1Char('&'));
            return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
        };
        QMenu* extras = MainForm->findChild<QMenu*>(QStringLiteral("Extras1"));
        ASSERT_TRUE(extras);
        // A menu item with a caption of its own follows its action.
        const auto item = [extras](TAction* action) {
            for (QAction* a : extras->actions())
                if (a == action->qaction() || a->toolTip() == action->qaction()->toolTip())
                    return a->text();
            return QString();
        };
        EXPECT_EQ(mnemonic(item(MainForm->Action5)), QLatin1Char('b'));
        EXPECT_EQ(mnemonic(item(MainForm->Action17)), QLatin1Char('l'));
    }
}
