// A unit deleted by any path, from any page, is gone from every list the program shows at once:
// the navigator's overview, search and block tree, the explorer page's list and preview, the
// diary's week and month views, the period list. On the explorer page the tool bar's "−"
// deletes the unit selected there, as its Delete key does.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "core/orvdbserver.h"
#include "shell/explorerframe.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "tests/shell/heldtexts.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/explorerlist.h"
#include "traininglog/planlogic.h"
#include "traininglog/terminframe.h"
#include "traininglog/trainform.h"

namespace {

// What only the unit to be deleted shows: its place, its sport's lines in the block tree and
// the month view ("sport - date", "sport - 7 km") and its explorer caption ("sport, date").
const char* const kDeletedUnitTexts[] = {"Löschort", "Löschsport - ", "Löschsport, "};

class UnitDeleteTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        db.exec("INSERT INTO sportart (Spo_Id, Spo_Name, Spo_Farbe, Spo_ZeitraumStandard, Spo_speed, "
                "Spo_distance, Spo_orderID) SELECT 9, 'Löschsport', Spo_Farbe, Spo_ZeitraumStandard, Spo_speed, "
                "Spo_distance, 9 FROM sportart WHERE Spo_Id = 1");
        db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
                "VALUES (1, 'Winterblock', 1, 1, 45352)");
        db.exec("INSERT INTO plan (pla_ID, pla_Name) VALUES (1, 'Plan')");
        // 10., 12. and 13.03.2024; the last is the one deleted.
        addUnits();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = savedSettings_;
    }

    void addUnits()
    {
        db.exec("DELETE FROM DATEN; DELETE FROM plan_daten;");
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                "Belastungsstufe, Hoehendifferenz, trainingsblock) VALUES "
                "(1, 45361, 'Anfang', 0.5, 0.02, 5000, 1, 1, 1, 1, 0, 1), "
                "(2, 45363, 'Mitte', 0.5, 0.02, 6000, 1, 1, 1, 1, 0, 1), "
                "(3, 45364, 'Löschort', 0.5, 0.02, 7777, 9, 1, 1, 1, 0, 1)");
        db.exec("INSERT INTO plan_daten (pld_PlanID, pld_DatenID) VALUES (1, 3)");
    }

    static QString nameOf(const QWidget* w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    // "window: text" for each window or frame that shows the unit to be deleted.
    static QStringList whereShown()
    {
        QStringList found;
        for (QWidget* view : WindowsAndFrames()) {
            const QString all = HeldTexts(view, true).join(QLatin1Char('\n'));
            for (const char* t : kDeletedUnitTexts)
                if (all.contains(QString::fromUtf8(t)))
                    found << nameOf(view) + ": " + QString::fromUtf8(t);
        }
        return found;
    }

    // Every list of units filled: the explorer page with "Alle", the diary's month and week of
    // the units, the navigator's block tree, period list and a search for the place; the unit
    // page at the end.
    void showEveryList()
    {
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));
        explorerFrm->TreeView1->setCurrentItem(explorerFrm->CategoryNode(ecAll));
        ASSERT_EQ(eingabe->ExplorerList()->Count(), 3);
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet1));
        terminFrame->setStartDate(EncodeDate(2024, 3, 11));
        for (TXPButton* view : {terminFrame->XPButton2, terminFrame->XPButton1}) {
            view->SetDown(true);
            view->Click();
        }
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet4));
        orvServer->zeitraum.Open();
        navigatorFrm->XPButton9->Click();
        navigatorFrm->XPButton7->Click();
        navigatorFrm->ComboBox1->setCurrentIndex(sfOrt);
        navigatorFrm->UiOfficeEdit20001->setText("Lösch");
        ASSERT_EQ(navigatorFrm->Label14->text(), "1");
    }

    void start()
    {
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        ASSERT_NO_FATAL_FAILURE(showEveryList());
        // Every kind of list shows it.
        const QStringList shown = whereShown();
        for (const char* where : {"TnavigatorFrm: Löschort", "TnavigatorFrm: Löschsport - ", "Teingabe: Löschsport, ",
                                  "TfrmKalTag: Löschort", "TfrmKalMonat: Löschsport - "})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(where))) << where << shown.join(", ").toStdString();
    }

    static void selectExplorerUnit(int datId)
    {
        const TExplorerListModel* list = eingabe->ExplorerList();
        for (int row = 0; row < list->Count(); ++row)
            if (list->Item(row).Texts[elIndex] == QString::number(datId))
                eingabe->ListView1->setCurrentIndex(list->index(row, 0));
        ASSERT_EQ(eingabe->selectedExplorerId(), QString::number(datId));
    }

    static void pressMinus()
    {
        ScriptedAnswers::pushMessageAnswer(mrYes);
        eingabe->DataSetDelete1->Execute();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Wollen Sie die aktuelle Einheit wirklich löschen?");
    }

    int units(const QString& where = "1=1") const
    {
        return db.value("SELECT count(*) FROM DATEN WHERE " + where).toInt();
    }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

}  // namespace

TEST_F(UnitDeleteTest, AUnitDeletedByAnyPathLeavesEveryList)
{
    const struct {
        const char* path;
        std::function<void()> remove;
    } paths[] = {
        {"− on the unit page",
         [] {
             ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 3));
             pressMinus();
         }},
        {"− on the explorer page, another unit current",
         [] {
             ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 1));
             ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));
             ASSERT_NO_FATAL_FAILURE(selectExplorerUnit(3));
             pressMinus();
             EXPECT_EQ(eingabe->PageControl2->currentWidget(), eingabe->TabSheet6);
         }},
        {"Delete in the explorer list",
         [] {
             ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));
             ASSERT_NO_FATAL_FAILURE(selectExplorerUnit(3));
             eingabe->ListView1->setFocus();
             ScriptedAnswers::pushMessageAnswer(mrYes);
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
             QApplication::sendEvent(eingabe->ListView1, &press);
         }},
        {"− on the diary page",
         [] {
             ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 3));
             ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet1));
             pressMinus();
         }},
        {"the plan manager's removal with the unit",
         [] {
             ScriptedAnswers::onShowModal<TTrainForm>([](TTrainForm& m) {
                 EXPECT_TRUE(orvServer->plan_daten.Locate("pld_DatenID", 3));
                 RemovePlanUnit(*orvServer, TPlanUnitRemoval::DeleteUnit);
                 m.Close();
             });
             MainForm->Action16->Execute();
         }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        addUnits();
        if (!orvServer) {
            ASSERT_NO_FATAL_FAILURE(start());
        } else {
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
            ASSERT_NO_FATAL_FAILURE(showEveryList());
        }
        ASSERT_FALSE(whereShown().isEmpty());
        p.remove();
        EXPECT_EQ(units("dat_Id = 3"), 0);
        EXPECT_EQ(units(), 2);
        EXPECT_EQ(whereShown(), QStringList());
        EXPECT_EQ(navigatorFrm->Label14->text(), "0");
        EXPECT_NE(orvServer->explorer.FieldByName("dat_Id")->AsInteger(), 3);
        EXPECT_EQ(eingabe->ExplorerList()->Count(), 2);
        ScriptedAnswers::clear();
    }
}

// On the explorer page "−" asks about the unit selected there, and without one says so.
TEST_F(UnitDeleteTest, MinusOnTheExplorerPageAsksForTheSelectedUnit)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 1));
    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));

    eingabe->ListView1->clearSelection();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    eingabe->DataSetDelete1->Execute();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Kein Eintrag ausgewählt.");
    EXPECT_EQ(units(), 3);

    ASSERT_NO_FATAL_FAILURE(selectExplorerUnit(3));
    ScriptedAnswers::pushMessageAnswer(mrNo);
    eingabe->DataSetDelete1->Execute();
    EXPECT_EQ(units(), 3);
    EXPECT_EQ(eingabe->ExplorerList()->Count(), 3);

    // A unit in edit is asked about before another unit is deleted: Abbrechen deletes nothing
    // and keeps the edit, Nein drops it.
    orvServer->daten.Edit();
    orvServer->daten.FieldByName("Ort")->SetAsString("Anfang geändert");
    for (TModalResult answer : {mrCancel, mrNo}) {
        ScriptedAnswers::pushMessageAnswer(mrYes);
        ScriptedAnswers::pushMessageAnswer(answer);
        eingabe->DataSetDelete1->Execute();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                  "Die Einheit wurde noch nicht gespeichert. Wollen Sie nun speichern?");
        EXPECT_EQ(units(), answer == mrCancel ? 3 : 2);
    }
    EXPECT_EQ(db.value("SELECT Ort FROM DATEN WHERE dat_Id = 1").toString(), "Anfang");
    EXPECT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 2);
}
