// Every way of beginning a new unit ("+" of the entry window, the day's and the month's "Neue
// Einheit", a new unit of the plan manager) first asks about the unit in edit, with the unit's own
// question, also when the user already answered Nein to it on leaving the unit page: Ja stores
// what was typed, Nein drops it and the new unit is begun, Abbrechen begins nothing and keeps the
// unit in edit with the typed text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "shell/main.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/keyboardwalk.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/kalendermonat.h"
#include "traininglog/kalendertag.h"
#include "traininglog/trainform.h"

namespace {

// Clicks a page's tab of the entry window, as the user does (the page switch asks first).
void clickTab(QWidget* page)
{
    QTabBar* bar = eingabe->PageControl2->tabBar();
    const QPoint at = bar->tabRect(eingabe->PageControl2->indexOf(page)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
}

class NewUnitUnderEditTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, trainingsblock) VALUES (7, 45365, 'Alt', 0.02, 5000, 1, 1, 1, 1, 0, 0)");
        db.exec("INSERT INTO plan (pla_ID, pla_Name) VALUES (1, 'Frühjahr')");
        StartProgram({db.path()});
        ASSERT_NE(eingabe, nullptr);
    }

    // The shown unit's "Ort" typed over with "Neu", the cursor left there.
    void typeIntoOrt()
    {
        ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 7));
        FocusWindowAt(eingabe, eingabe->DBEdit1);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeKeys("Neu");
        ASSERT_EQ(orvServer->daten.State(), dsEdit);
        ASSERT_EQ(QApplication::focusWidget(), eingabe->DBEdit1);
    }

    QString storedOrt() const { return db.value("SELECT Ort FROM DATEN WHERE dat_Id = 7").toString(); }

    AthleteDatabase db;
};

}  // namespace

TEST_F(NewUnitUnderEditTest, EveryNewUnitAsksAboutTheUnitInEditFirstAlsoAfterAnEarlierNein)
{
    const struct {
        const char* path;
        bool diaryFirst;  // the unit page left first with Nein (the unit waits in edit)
        std::function<void(TModalResult)> run;
    } paths[] = {
        {"\"+\" with the cursor in the field", false, [](TModalResult) { eingabe->DataSetInsert1->Execute(); }},
        {"\"+\" from the diary", true, [](TModalResult) { eingabe->DataSetInsert1->Execute(); }},
        {"the day's \"Neue Einheit\"", true,
         [](TModalResult) {
             frmKalTag->PopupComponent = frmKalTag->DBGrid7;
             frmKalTag->NeueEinheit1->trigger();
         }},
        {"the month's \"Neue Einheit\"", true, [](TModalResult) { frmKalMonat->N1->trigger(); }},
        {"the plan manager's new unit", true,
         [](TModalResult answer) {
             ASSERT_TRUE(orvServer->Plan.Locate("pla_ID", 1));
             ScriptedAnswers::onShowModal<TTrainForm>([answer](TTrainForm& m) {
                 ScriptedAnswers::onShowModal<Tplan_delete>([](Tplan_delete& d) {
                     d.RadioButton2->setChecked(true);
                     d.Button1->click();
                 });
                 // The new unit's window opens only when the question let it begin.
                 if (answer != mrCancel)
                     ScriptedAnswers::onShowModal<TeingabeWin>([](TeingabeWin& w) {
                         EXPECT_EQ(orvServer->daten.State(), dsInsert);
                         w.XPButton1->Click();
                     });
                 m.XPButton13->Click();
                 m.Close();
             });
             MainForm->Action16->Execute();
         }},
    };
    for (const auto& p : paths)
        for (const TModalResult answer : {mrYes, mrNo, mrCancel}) {
            SCOPED_TRACE(std::string(p.path) + " / " + std::to_string(answer));
            db.exec("DELETE FROM DATEN WHERE dat_Id <> 7; UPDATE DATEN SET Ort = 'Alt'");
            orvServer->daten.Close();
            orvServer->daten.Open();
            if (eingabe->PageControl2->currentWidget() != eingabe->TabSheet4)
                clickTab(eingabe->TabSheet4);
            ASSERT_EQ(eingabe->PageControl2->currentWidget(), eingabe->TabSheet4);
            typeIntoOrt();
            ScriptedAnswers::clear();
            if (p.diaryFirst) {
                ScriptedAnswers::pushMessageAnswer(mrNo);
                clickTab(eingabe->TabSheet1);
                ASSERT_EQ(eingabe->PageControl2->currentWidget(), eingabe->TabSheet1);
                ASSERT_EQ(orvServer->daten.State(), dsEdit);
                ASSERT_EQ(storedOrt(), "Alt");
            }
            const int units = db.value("SELECT count(*) FROM DATEN").toInt();
            const qsizetype asked = ScriptedAnswers::messages().size();
            ScriptedAnswers::pushMessageAnswer(answer);
            p.run(answer);
            EXPECT_EQ(ScriptedAnswers::messages().size(), asked + 1) << messageTexts().join('\n').toStdString();
            if (ScriptedAnswers::messages().size() > asked) {
                EXPECT_EQ(ScriptedAnswers::messages().at(asked).Text, LoadStr(msg::AskSaveUnit));
                EXPECT_EQ(ScriptedAnswers::messages().at(asked).Buttons, mbYesNoCancel);
            }
            EXPECT_EQ(storedOrt(), answer == mrYes ? "Neu" : "Alt");
            EXPECT_EQ(db.value("SELECT count(*) FROM DATEN").toInt(), units);
            EXPECT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty())
                << ScriptedAnswers::unusedAnswers().join('\n').toStdString();
            ScriptedAnswers::clear();
            if (answer == mrCancel) {
                // Nothing begun: the unit waits in edit with what was typed.
                EXPECT_EQ(orvServer->daten.State(), dsEdit);
                EXPECT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 7);
                EXPECT_EQ(orvServer->daten.FieldByName("Ort")->AsString(), "Neu");
            } else if (std::string(p.path) != "the plan manager's new unit") {
                EXPECT_EQ(orvServer->daten.State(), dsInsert);
                EXPECT_NE(orvServer->daten.FieldByName("Ort")->AsString(), "Neu");
            }
            if (orvServer->daten.Editing())
                orvServer->daten.Cancel();
        }
}

// A text the field refuses, still in the focused control, stops the new unit as it stops a save:
// the error is shown, nothing is asked or begun, and the text stays typed with the focus.
TEST_F(NewUnitUnderEditTest, ARefusedTextInTheFocusedFieldStopsTheNewUnit)
{
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 7));
    FocusWindowAt(eingabe, eingabe->DBEdit6);  // "Zeit": a day or more is refused
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("255959");
    const QString typed = eingabe->DBEdit6->text();
    ScriptedAnswers::clear();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    eingabe->DataSetInsert1->Execute();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1) << messageTexts().join('\n').toStdString();
    EXPECT_EQ(ScriptedAnswers::messages().at(0).Type, mtError);
    EXPECT_EQ(orvServer->daten.State(), dsEdit);
    EXPECT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 7);
    EXPECT_EQ(QApplication::focusWidget(), eingabe->DBEdit6);
    EXPECT_EQ(eingabe->DBEdit6->text(), typed);
    EXPECT_EQ(db.value("SELECT count(*) FROM DATEN").toInt(), 1);
    orvServer->daten.Cancel();
}
