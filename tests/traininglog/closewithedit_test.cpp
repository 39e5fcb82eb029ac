// A window that edits rows of the file, closed as a user closes it (Alt+F4, the close box) with a
// record in edit, asks there in its own words: Ja stores what is on the screen, the text still in
// the focused field included, Nein drops it, Abbrechen keeps the window open with the edit. Once
// it has closed, nothing of it is left in edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>

#include "analysis/webtools.h"
#include "core/orvdbserver.h"
#include "shell/main.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testenv.h"
#include "traininglog/bestzeit.h"
#include "traininglog/blockman.h"
#include "traininglog/eqmanager.h"
#include "traininglog/strmanager.h"
#include "traininglog/trainform.h"

namespace {

// One window of the walk: how it is opened, the record it edits and where, what is typed.
struct ManagerCase {
    const char* window;
    TAction* TMainForm::*action;
    TDataSet& (*dataSet)();
    const char* locate;  // "field=value": the record the user chose (empty: a new one, typed below)
    // Puts the focus where the user types and types; the window is shown and active.
    std::function<void(TForm&)> type;
    const char* stored;    // SQL: what the file holds of the record
    const char* before;    // ... before
    const char* typed;     // ... after Ja
    bool leavable = true;  // the field can be left with Tab, the record staying in edit
};

void typeOver(TForm& window, const char* control, const char* text)
{
    QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(control));
    ASSERT_NE(w, nullptr) << control;
    FocusWindowAt(&window, w);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(QString::fromUtf8(text));
}

// Alt+F4: the window system asks the window to close.
void altF4(QWidget* window)
{
    QCloseEvent close;
    QApplication::sendEvent(window, &close);
}

class CloseWithEditTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        db.exec("INSERT INTO STRECKE (StrIndex, Name, Laenge, str_kategorie) VALUES (1, 'Waldrunde', 8000, 'Wald')");
        db.exec("INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Kilometer, equ_kategorie) VALUES (1, 'Schuh', 100, "
                "'Schuhe')");
        db.exec("INSERT INTO plan (pla_ID, pla_Name) VALUES (1, 'Frühjahr')");
        db.exec("INSERT INTO bestzeit (bes_id, bes_sportart, bes_meter, bes_ort, bes_kategorie) VALUES "
                "(1, 1, 10000, 'Köln', 'Straße')");
        db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created, trb_form, trb_sportart) VALUES "
                "(900, 'Aufbau', 45000, 1, 1)");
        db.exec("INSERT INTO tools (too_id, too_Name, too_kategorie) VALUES (1, 'Rechner', 'Eigene')");
        StartProgram({db.path()});
    }

    static std::vector<ManagerCase> cases()
    {
        return {
            {"TstrManager", &TMainForm::Action7, []() -> TDataSet& { return orvServer->strecke; }, "StrIndex=1",
             [](TForm& w) { typeOver(w, "DBEdit1", "Hügelrunde"); }, "SELECT Name FROM STRECKE WHERE StrIndex = 1",
             "Waldrunde", "Hügelrunde"},
            // A new point typed cell by cell, the cursor left in its last cell.
            {"TstrManager", &TMainForm::Action7, []() -> TDataSet& { return orvServer->strPunkte; }, "",
             [](TForm& w) {
                 auto& m = static_cast<TstrManager&>(w);
                 FocusWindowAt(&m, m.DBGrid1);
                 m.DataSetInsert2->Execute();
                 m.DBGrid1->setFocus();
                 for (const char* cell : {"9000", "PunktNEU"}) {
                     TypeKeys(QString::fromLatin1(cell));
                     PressKey(Qt::Key_Tab);
                 }
                 TypeKeys("490");
             },
             "SELECT group_concat(Meter || '|' || Streckenpunkt || '|' || coalesce(Hoehe, '')) FROM streckez "
             "WHERE Meter = 9000",
             "", "9000|PunktNEU|490", false},
            {"TeqManager", &TMainForm::Action8, []() -> TDataSet& { return orvServer->equipment; }, "equ_Id=1",
             [](TForm& w) { typeOver(w, "DBEdit3", "800"); }, "SELECT Kilometer FROM EQUIPMENT WHERE equ_Id = 1", "100",
             "800"},
            {"TTrainForm", &TMainForm::Action16, []() -> TDataSet& { return orvServer->Plan; }, "pla_ID=1",
             [](TForm& w) { typeOver(w, "DBEdit1", "Sommer"); }, "SELECT pla_Name FROM plan WHERE pla_ID = 1",
             "Frühjahr", "Sommer"},
            {"Tbestzeit", &TMainForm::Action5, []() -> TDataSet& { return orvServer->bestzeiten; }, "bes_id=1",
             [](TForm& w) {
                 static_cast<Tbestzeit&>(w).Action2->Execute();  // "Formular"
                 typeOver(w, "DBEdit4", "Bonn");
             },
             "SELECT bes_ort FROM bestzeit WHERE bes_id = 1", "Köln", "Bonn"},
            {"Tblockman", &TMainForm::Action17, []() -> TDataSet& { return orvServer->trainblockman; }, "trb_Id=900",
             [](TForm& w) { typeOver(w, "DBEdit1", "Wettkampf"); },
             "SELECT trb_Name FROM TRAININGSBLOCK WHERE trb_Id = 900", "Aufbau", "Wettkampf"},
            {"TFormeln", &TMainForm::Action18, []() -> TDataSet& { return orvServer->tools; }, "too_id=1",
             [](TForm& w) { typeOver(w, "DBEdit1", "Tabelle"); }, "SELECT too_Name FROM tools WHERE too_id = 1",
             "Rechner", "Tabelle"},
        };
    }

    AthleteDatabase db;
};

}  // namespace

TEST_F(CloseWithEditTest, AManagerClosedWithItsRecordInEditAsksThereInItsOwnWords)
{
    for (const ManagerCase& c : cases())
        for (const bool leave : {false, true})
            for (const TModalResult answer : {mrYes, mrNo, mrCancel}) {
                if (leave && !c.leavable)
                    continue;
                TDataSet& ds = c.dataSet();
                SCOPED_TRACE(std::string(c.window) + " " + ds.Name().toStdString() + (leave ? " left" : " focused") +
                             " answer " + std::to_string(answer));
                ScriptedAnswers::onShowModal(QString::fromLatin1(c.window), [&](TForm& w) {
                    if (*c.locate) {
                        const QStringList key = QString::fromLatin1(c.locate).split('=');
                        ASSERT_TRUE(ds.Locate(key[0], key[1]));
                    }
                    c.type(w);
                    QWidget* typedInto = QApplication::focusWidget();
                    ASSERT_NE(typedInto, nullptr);
                    if (leave)
                        PressKey(Qt::Key_Tab);
                    ASSERT_TRUE(ds.Editing());
                    ScriptedAnswers::pushMessageAnswer(answer);
                    const int shown = int(ScriptedAnswers::messages().size());
                    altF4(&w);
                    ASSERT_EQ(int(ScriptedAnswers::messages().size()), shown + 1);
                    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, orvServer->PendingQuestion(ds));
                    EXPECT_NE(ScriptedAnswers::lastMessage().Text, orvServer->PendingQuestion(orvServer->config))
                        << "named, not the general question";
                    if (answer != mrCancel)
                        return;
                    // Abbrechen: the window stays with the edit, the cursor where it was.
                    EXPECT_TRUE(w.isVisible());
                    EXPECT_TRUE(ds.Editing());
                    if (!leave) {
                        EXPECT_EQ(FocusName(), ControlName(typedInto));
                    }
                    EXPECT_EQ(db.value(c.stored).toString(), QString::fromUtf8(c.before));
                    ScriptedAnswers::pushMessageAnswer(mrNo);
                    altF4(&w);
                    EXPECT_FALSE(w.isVisible());
                });
                (MainForm->*c.action)->Execute();
                EXPECT_FALSE(ds.Editing()) << "nothing of the window is left in edit";
                EXPECT_EQ(db.value(c.stored).toString(), QString::fromUtf8(answer == mrYes ? c.typed : c.before));
                db.exec("DELETE FROM streckez WHERE Meter = 9000");
                db.exec("UPDATE STRECKE SET Name = 'Waldrunde'; UPDATE EQUIPMENT SET Kilometer = 100; "
                        "UPDATE plan SET pla_Name = 'Frühjahr'; UPDATE bestzeit SET bes_ort = 'Köln'; "
                        "UPDATE TRAININGSBLOCK SET trb_Name = 'Aufbau' WHERE trb_Id = 900; "
                        "UPDATE tools SET too_Name = 'Rechner'");
                for (TDataSet* d : {&orvServer->strecke, &orvServer->equipment, &orvServer->Plan,
                                    &orvServer->bestzeiten, &orvServer->trainblockman, &orvServer->tools})
                    if (d->Active())
                        d->Refresh();
            }
}

// A window closed with a record in edit that nothing was typed into closes without a question
// and leaves it in edit no more; a value its field refuses keeps the window open, the value typed
// with the focus, as at a save.
TEST_F(CloseWithEditTest, NothingTypedClosesQuietlyAndARefusedValueKeepsTheWindowOpen)
{
    ScriptedAnswers::onShowModal<TeqManager>([](TeqManager& m) {
        ASSERT_TRUE(orvServer->equipment.Locate("equ_Id", 1));
        orvServer->equipment.Edit();
        altF4(&m);
        EXPECT_FALSE(m.isVisible());
    });
    const int before = int(ScriptedAnswers::messages().size());
    MainForm->Action8->Execute();
    EXPECT_EQ(int(ScriptedAnswers::messages().size()), before);
    EXPECT_FALSE(orvServer->equipment.Editing());

    ScriptedAnswers::onShowModal<TeqManager>([](TeqManager& m) {
        ASSERT_TRUE(orvServer->equipment.Locate("equ_Id", 1));
        typeOver(m, "DBEdit3", "viel");
        ScriptedAnswers::pushMessageAnswer(mrOk);  // the field's refusal
        altF4(&m);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        EXPECT_EQ(QApplication::focusWidget(), m.DBEdit3);
        EXPECT_EQ(m.DBEdit3->text(), "viel");
        // Escape takes the typed value back; the window then closes without a question.
        PressKey(Qt::Key_Escape);
        altF4(&m);
        EXPECT_FALSE(m.isVisible());
    });
    MainForm->Action8->Execute();
    EXPECT_FALSE(orvServer->equipment.Editing());
    EXPECT_EQ(db.value("SELECT Kilometer FROM EQUIPMENT WHERE equ_Id = 1").toInt(), 100);
}
