// The body values (tool view "Bio" and the dialog "Puls + Gewicht") and the extended unit fields
// (frame and window "Einheit bearbeiten") on the program as the user starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

#include "shell/main.h"
#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/pulsgewicht.h"

namespace {

class UnitFieldsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The global format settings outlive the test, so the current ones are kept here and put
        // back in TearDown once the base fixture has finished the program.
        saved_ = FormatSettings();
        // German formats make the decimal comma valid, as in "71,5" and "12,5" typed below.
        FormatSettings() = GermanFormatSettings();
        // Load levels by heart rate; one route.
        db.exec("UPDATE config SET cfg_belautocalc = 1, cfg_nachHF = 1");
        db.exec("INSERT INTO strecke (Name, Ort, Laenge, HDiff, Beschreibung) "
                "VALUES ('Seerunde', 'Am See', 7300, 42, 'flach, schattig')");
        // The config update and the route row are written before StartProgram, so the program
        // reads them when it opens the file; "Seerunde" is the route that
        // TakingARouteCopiesItOnlyWhenItsNameMatches copies from.
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        // Qt sends focus-in and focus-out events only inside the active window, and typeAndLeave
        // depends on them.
        QApplication::setActiveWindow(MainForm);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = saved_;
    }

    TDataSet& daten() { return orvServer->daten; }
    // Field names are plain ASCII, read as Latin-1.
    TField* field(const char* name) { return daten().FieldByName(QString::fromLatin1(name)); }

    // A new run of 10 km on 1 March 2024 with load level "Keine", saved or left inserted.
    void newUnit(bool save)
    {
        eingabe->DataSetInsert1->Execute();
        // An ASSERT here returns only from this helper; the calling test goes on.
        ASSERT_EQ(daten().State(), dsInsert);
        field("Datum")->SetAsDateTime(EncodeDate(2024, 3, 1));
        field("Sportart")->SetAsInteger(1);
        field("Form")->SetAsInteger(1);
        field("Belastungsart")->SetAsInteger(0);
        field("Meter")->SetAsInteger(10000);
        field("Zeit")->SetAsDateTime(EncodeTime(0, 50, 0, 0));
        // Level 0 is set so that a level later derived from the pulse shows up as a change.
        field("Belastungsstufe")->SetAsInteger(0);
        if (save)
            daten().Post();
    }

    // Types into an edit box and leaves it for another control, as the user does.
    static void typeAndLeave(QLineEdit* edit, const QString& text, QWidget* next)
    {
        edit->setFocus();
        // Selecting everything first makes the typed characters replace the field's current text
        // instead of being added to it.
        edit->selectAll();
        for (QChar c : text) {
            // Qt's key code of an ASCII character is its upper-case code.
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        // Moving the focus away makes the edit hand its text to the field and runs the handlers
        // that react to leaving it, such as the level taken from the pulse.
        next->setFocus();
    }
    // Sends one key press without a release straight to the widget, whether or not it has the
    // focus.
    static void press(QWidget* w, int key, const QString& text = QString())
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    }

    AthleteDatabase db;

private:
    TFormatSettings saved_;
};

// --- pulse and weight ------------------------------------------------------------------------

TEST_F(UnitFieldsTest, LeavingPulseInTheBioViewSetsTheLevelAndDiscardingDropsTheValues)
{
    // The unit is saved first, so the view edits a stored record and the discard can return to
    // stored values.
    newUnit(true);
    MainForm->Bio1Click(MainForm->Bio1);
    ASSERT_EQ(pulsgewFrm->parentWidget(), MainForm->Panel6);
    ASSERT_TRUE(pulsgewFrm->isVisible());

    // DBEdit5 takes the average pulse, DBEdit1 the maximum pulse and DBEdit6 the weight, as the
    // expectations below show.
    typeAndLeave(pulsgewFrm->DBEdit5, "152", pulsgewFrm->DBEdit1);
    EXPECT_EQ(daten().State(), dsEdit);
    EXPECT_EQ(field("Belastungsstufe")->AsInteger(), 3);  // "GA2" from 152
    typeAndLeave(pulsgewFrm->DBEdit1, "185", pulsgewFrm->DBEdit6);
    typeAndLeave(pulsgewFrm->DBEdit6, "71,5", pulsgewFrm->DBEdit4);
    EXPECT_EQ(field("Maxpuls")->AsInteger(), 185);
    EXPECT_DOUBLE_EQ(field("Gewicht")->AsFloat(), 71.5);

    // The entry window's discard: the typed values go, the frame shows the saved ones.
    eingabe->DBNavigator2->BtnClick(nbCancel);
    EXPECT_EQ(daten().State(), dsBrowse);
    // newUnit never set the pulses, so after the discard they read 0 again, and the level is back
    // at newUnit's 0.
    EXPECT_EQ(field("Puls")->AsInteger(), 0);
    EXPECT_EQ(field("Maxpuls")->AsInteger(), 0);
    EXPECT_EQ(field("Belastungsstufe")->AsInteger(), 0);
    EXPECT_EQ(pulsgewFrm->DBEdit1->text(), "0");
}

TEST_F(UnitFieldsTest, TheDialogNamesTheUnitSetsTheLevelAndLeavesTheValuesPending)
{
    // Left in insert mode, so the dialog works on a unit that is not yet in the file.
    newUnit(false);
    field("Ort")->SetAsString("Stadtpark");
    field("Startzeit")->SetAsDateTime(EncodeTime(7, 30, 0, 0));
    QStringList header;
    ScriptedAnswers::onShowModal<TPulsGewicht>([&](TPulsGewicht& f) {
        QApplication::setActiveWindow(&f);
        // The four header texts show the unit's date, sport, place and start time, in that order.
        for (TDBText* t : {f.DBText1, f.DBText2, f.DBText3, f.DBText4})
            header << t->text();
        typeAndLeave(f.pulsgewFrm1->DBEdit5, "151", f.pulsgewFrm1->DBEdit3);
        // DBEdit3 holds "Fett", read back as 12.5 below.
        typeAndLeave(f.pulsgewFrm1->DBEdit3, "12,5", f.pulsgewFrm1->DBEdit4);
        f.BitBtn1->click();
    });
    // The dialog opens modally here; the handler registered above runs inside that modal loop and
    // closes the dialog with BitBtn1.
    eingabe->XPButton5->Click();  // "Erweitert"
    EXPECT_EQ(header, QStringList({"01.03.2024", "Laufen", "Stadtpark", "07:30"}));
    EXPECT_EQ(PulsGewicht->ModalResult(), mrOk);
    // Neither posted nor cancelled: the entry window saves or discards the values.
    EXPECT_EQ(daten().State(), dsInsert);
    EXPECT_EQ(field("Puls")->AsInteger(), 151);
    EXPECT_EQ(field("Belastungsstufe")->AsInteger(), 2);  // "GA1" from 151
    EXPECT_DOUBLE_EQ(field("Fett")->AsFloat(), 12.5);
}

// --- extended unit fields ----------------------------------------------------------------------

class UnitWindowTest : public UnitFieldsTest {
protected:
    void SetUp() override
    {
        UnitFieldsTest::SetUp();
        // Created after the program has started, with the main form as parent, and made active so
        // that focus changes in its fields produce events.
        win = std::make_unique<TeingabeWin>(MainForm);
        win->show();
        QApplication::setActiveWindow(win.get());
    }
    void TearDown() override
    {
        // The window is destroyed first, while the program and its data module still exist; the
        // base TearDown then finishes the program.
        win.reset();
        UnitFieldsTest::TearDown();
    }
    TeingabeFrm& frm() { return *win->eingabeFrm1; }

    std::unique_ptr<TeingabeWin> win;
};

TEST_F(UnitWindowTest, TodayEditsASavedUnitAndOnlyDatesOneBeingInserted)
{
    // These expectations hold only when the program's current date during the test is 15 March
    // 2024.
    const TDateTime today = EncodeDate(2024, 3, 15);
    newUnit(true);
    // On a saved unit in browse mode BitBtn3 opens an edit to set the date; the Cancel below drops
    // that edit so newUnit can insert again.
    frm().BitBtn3->Click();
    EXPECT_EQ(daten().State(), dsEdit);
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), today);
    daten().Cancel();

    newUnit(false);
    field("Ort")->SetAsString("neu");
    // On a unit being inserted it changes only the date: the state stays dsInsert and the typed
    // place is kept.
    frm().BitBtn3->Click();
    EXPECT_EQ(daten().State(), dsInsert);
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), today);
    EXPECT_EQ(field("Ort")->AsString(), "neu");
    EXPECT_EQ(frm().DBText1->text(), FormatDateTime("ddd", today) + ".");  // the weekday follows
}

TEST_F(UnitWindowTest, TheRouteListShowsInPlaceEntryAndAnyKeyHidesIt)
{
    newUnit(true);
    frm().DBEdit1->setFocus();
    // Entering the place field shows the route list.
    EXPECT_TRUE(frm().DBLookupListBox1->isVisible());
    // The first key typed into the place field hides the list.
    press(frm().DBEdit1, Qt::Key_W, "W");
    EXPECT_FALSE(frm().DBLookupListBox1->isVisible());
    typeAndLeave(frm().DBEdit1, "Waldweg", frm().DBEdit4);
    EXPECT_EQ(field("Ort")->AsString(), "Waldweg");
    EXPECT_FALSE(frm().DBLookupListBox1->isVisible());

    // Into the list and back: it stays; elsewhere: it goes.
    frm().DBEdit1->setFocus();
    // Focus moving between the place field and the list keeps the list; moving to DBEdit4 hides
    // it.
    frm().DBLookupListBox1->setFocus();
    EXPECT_TRUE(frm().DBLookupListBox1->isVisible());
    frm().DBEdit1->setFocus();
    EXPECT_TRUE(frm().DBLookupListBox1->isVisible());
    frm().DBEdit4->setFocus();
    EXPECT_FALSE(frm().DBLookupListBox1->isVisible());
}

TEST_F(UnitWindowTest, TakingARouteCopiesItOnlyWhenItsNameMatches)
{
    newUnit(true);
    // "Nirgendwo" names no route, so the double-click below takes nothing over: distance, remarks
    // and height difference keep the unit's values.
    daten().Edit();
    field("Ort")->SetAsString("Nirgendwo");
    field("Bemerkungen")->SetAsString("eigene Notiz");
    frm().DBLookupListBox1DblClick(frm().DBLookupListBox1);
    EXPECT_EQ(field("Meter")->AsInteger(), 10000);
    EXPECT_EQ(field("Bemerkungen")->AsString(), "eigene Notiz");
    EXPECT_EQ(field("Hoehendifferenz")->AsInteger(), 0);

    field("Ort")->SetAsString("Seerunde");
    // Character 13 is a carriage return, the Enter key; with a matching name it takes the route
    // over as the double-click would.
    QChar enter(13);
    frm().DBLookupListBox1KeyPress(frm().DBLookupListBox1, enter);
    // Traced from the route row inserted in SetUp: Laenge 7300 goes to Meter, HDiff 42 to
    // Hoehendifferenz, the route's Ort "Am See" to Streckenbeschreibung, and its Beschreibung to
    // Bemerkungen, replacing the unit's own note.
    EXPECT_EQ(field("Meter")->AsInteger(), 7300);
    EXPECT_EQ(field("Hoehendifferenz")->AsInteger(), 42);
    EXPECT_EQ(field("Streckenbeschreibung")->AsString(), "Am See");
    EXPECT_EQ(field("Bemerkungen")->AsString(), "flach, schattig");
    EXPECT_FALSE(frm().DBLookupListBox1->isVisible());
}

// "Schließen" with the unit changed asks about it as every window closing over an edit does; the
// tool bar posts or cancels it while the window stays.
TEST_F(UnitWindowTest, CloseAsksAboutTheChangedUnitAndTheToolBarPostsOrCancels)
{
    newUnit(true);
    // Hidden so that ShowModal can show it again as a modal window, which runs the registered
    // handler.
    win->hide();
    auto typeWeight = [this](TeingabeWin& w, const char* text) {
        QApplication::setActiveWindow(&w);
        typeAndLeave(w.eingabeFrm1->DBEdit12, text, w.eingabeFrm1->DBEdit10);
    };
    ScriptedAnswers::onShowModal<TeingabeWin>([&](TeingabeWin& w) {
        typeWeight(w, "70");
        // The answer is queued before the click that asks the question, because the message box
        // takes its reply from this queue.
        ScriptedAnswers::pushMessageAnswer(mrYes);
        w.XPButton8->Click();  // "Schließen"
    });
    EXPECT_EQ(win->ShowModal(), mrOk);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::AskSaveUnit));
    EXPECT_EQ(daten().State(), dsBrowse);
    // The Yes answer posted the typed weight, 70.
    EXPECT_EQ(db.value("SELECT Gewicht FROM daten").toDouble(), 70.0);

    ScriptedAnswers::onShowModal<TeingabeWin>([&](TeingabeWin& w) {
        typeWeight(w, "71");
        // XPButton16 cancels the edit holding 71; XPButton15 then posts 69, so "Schließen" finds
        // the dataset in browse mode and asks nothing, and 69 is what gets stored.
        w.XPButton16->Click();  // "Bearbeiten abbrechen"
        EXPECT_EQ(daten().State(), dsBrowse);
        typeWeight(w, "69");
        w.XPButton15->Click();  // "Übernehmen"
        EXPECT_EQ(daten().State(), dsBrowse);
        w.XPButton8->Click();  // nothing left to ask about
    });
    EXPECT_EQ(win->ShowModal(), mrOk);
    EXPECT_EQ(db.value("SELECT Gewicht FROM daten").toDouble(), 69.0);
    EXPECT_FALSE(win->XPButton1->isVisibleTo(win.get()));
}

TEST_F(UnitWindowTest, TabReachesEveryFieldInGroupOrder)
{
    newUnit(false);
    frm().DBLookupComboBox1->setFocus();
    QStringList reached;
    // Stops after 40 presses, or as soon as the focus returns to a widget already reached, that
    // is, once the walk has gone all the way round; each name is recorded before its Tab.
    for (int i = 0; i < 40 && !reached.contains(QApplication::focusWidget()->objectName()); ++i) {
        reached << QApplication::focusWidget()->objectName();
        press(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QStringList fields = {
        "DBLookupComboBox1", "DBLookupComboBox2", "DBDateTimePicker1", "DBEdit1",           "DBEdit2",     "DBEdit4",
        "DBEdit5",           "DBEdit6",           "DBLookupComboBox3", "DBLookupComboBox4", "DBEdit10",    "DBEdit12",
        "DBEdit14",          "DBComboBox5",       "DBComboBox6",       "DBEdit17",          "DBComboBox4", "DBEdit13",
        "DBEdit16",          "DBMemo1",           "DBEdit7",           "DBEdit11"};
    int last = -1;
    // Only the relative order is checked, so other widgets may lie between listed fields; a field
    // never reached gives index -1 and fails EXPECT_GT, and std::max keeps "last" from falling
    // back, so the fields after it are still checked against the last one found.
    for (const QString& f : fields) {
        const int at = reached.indexOf(f);
        EXPECT_GT(at, last) << f.toStdString() << " in " << reached.join(' ').toStdString();
        last = std::max(last, at);
    }
    // Derived values, the route list and "H" are passed by.
    for (const char* skipped : {"DBEdit9", "DBEdit8", "DBLookupListBox1", "BitBtn3"})
        EXPECT_FALSE(reached.contains(skipped)) << skipped;
}

}  // namespace
