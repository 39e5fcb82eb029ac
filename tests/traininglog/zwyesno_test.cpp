// Split rows and their Yes/No column "zei_hrm" (a heart-rate sample or not): rows written without
// the value, by the march table's "In Zwischenzeiten einfügen" or by an older build, show on the
// split page, also after the database is opened again.
#include <gtest/gtest.h>

#include "analysis/marschneu.h"
#include "core/zwgrid.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/messages.h"
#include "tests/traininglog/splitpagefixture.h"
#include "traininglog/tooleqframe.h"

namespace {

class YesNoSplitsTest : public SplitPageTest {
protected:
    // "Extras" - "Marschtabelle": 10000 m in laps of 1000 m in 0:40:00, typed, calculated and
    // inserted into the current unit's splits.
    void insertMarchTable()
    {
        ScriptedAnswers::onShowModal<Tmarschtab>([](Tmarschtab& w) {
            FocusWindowAt(&w, w.Edit1);
            TypeKeys("10000");
            ASSERT_TRUE(TabTo("Edit2"));
            TypeKeys("1000");
            ASSERT_TRUE(TabTo("MaskEdit4"));
            PressKey(Qt::Key_Home);
            TypeKeys("004000");
            w.Button1->click();
            EXPECT_EQ(w.StringGrid1->Cells(0, 10), "10000");
            ScriptedAnswers::pushMessageAnswer(mrYes);
            w.SpeedButton5->click();
            w.SpeedButton1->click();
        });
        MainForm->Action4->Execute();
    }
    // The distances in metres the grid shows on the active tab.
    static QStringList shownMetres()
    {
        QStringList metres;
        for (int r = 1; r < grid().RowCount(); ++r)
            metres << grid().Cells(zwgrid::colMeter, r);
        return metres;
    }
    static QStringList marchMetres()
    {
        QStringList metres;
        for (int m = 1000; m <= 10000; m += 1000)
            metres << QString::number(m);
        return metres;
    }
    // The split page of the database opened again.
    void reopen()
    {
        MainForm->FileClose1->Execute();
        ScriptedAnswers::pushFileName(db.path());
        MainForm->FileOpen1->Execute();
        ASSERT_TRUE(eingabe->isVisible());
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet5));
        eingabe->TabControl1->setCurrentIndex(0);
    }
};

TEST_F(YesNoSplitsTest, TheMarchTableInsertedAsSplitsShowsOnTheSplitTab)
{
    start();
    insertMarchTable();
    EXPECT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty());
    EXPECT_EQ(rows("zei_Id = 1 AND zei_hrm = 0"), 10);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "opened again" : "inserted");
        EXPECT_FALSE(eingabe->hrmTabActive());
        EXPECT_EQ(shownMetres(), marchMetres());
        EXPECT_EQ(grid().Cells(zwgrid::colZwischenzeit, 10), "00:40:00");
        EXPECT_FALSE(eingabe->StaticText1->isVisible());
        // They are splits, not heart-rate samples: the "HF" tab keeps its one empty row.
        eingabe->TabControl1->setCurrentIndex(1);
        EXPECT_EQ(shownMetres(), QStringList({""}));
        if (pass == 0) {
            ASSERT_NO_FATAL_FAILURE(reopen());
        }
    }
}

TEST_F(YesNoSplitsTest, AnOlderDatabaseShowsItsSplitsWithoutAKindAndTakesNewOnes)
{
    // Written by a build before the mend: the splits were stored without their kind.
    db.declareYesNoAsBefore();
    addRow(1000, hms(0, 5, 0), 100, false, "Brücke");
    addRow(2000, hms(0, 10, 0), 110, false);
    addSamples(3);
    db.exec("UPDATE zeit SET zei_hrm = NULL WHERE Meter >= 1000");
    start();
    EXPECT_EQ(shownMetres(), QStringList({"1000", "2000"}));
    EXPECT_EQ(grid().Cells(zwgrid::colNotiz, 1), "Brücke");
    eingabe->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(shownMetres(), QStringList({"0", "1", "2"}));

    // The march table's rows join them as splits, also after the database is opened again.
    eingabe->TabControl1->setCurrentIndex(0);
    insertMarchTable();
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(shownMetres(), QStringList({"1000", "1000", "2000", "2000", "3000", "4000", "5000", "6000", "7000",
                                          "8000", "9000", "10000"}));
    EXPECT_EQ(rows("zei_hrm IS NULL"), 0);

    // Such a file is read whole once as it opens, behind the busy window; opened again it is
    // not, also after another program wrote it.
    MainForm->FileClose1->Execute();
    db.declareYesNoAsBefore();
    ShowCounter busy(BusyDlg);
    for (int open = 0; open < 3; ++open) {
        ScriptedAnswers::pushFileName(db.path());
        MainForm->FileOpen1->Execute();
        ASSERT_TRUE(eingabe->isVisible());
        EXPECT_EQ(busy.shown, 1) << open;
        MainForm->FileClose1->Execute();
        db.exec("UPDATE zeit SET zei_hrm = -1 WHERE Meter = 1000");
    }
    EXPECT_EQ(rows("zei_hrm = 1 AND Meter = 1000"), 2);
}

// Another program writes Yes/No values other than 0 and 1 while the file is open (the old
// engine's -1, a 2, an "x"): each view filled again shows every row on the side its field reads,
// on one split tab or the other, and the equipment in use without a refused filter.
TEST_F(YesNoSplitsTest, ValuesAnotherProgramWritesWhileTheFileIsOpenShowWhereTheFieldReadsThem)
{
    addRow(1000, hms(0, 5, 0), 100, false);
    addRow(2000, hms(0, 10, 0), 110, false);
    addSamples(6);  // at 0 to 5 m, every 5 seconds
    db.exec("INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Kilometer, equ_aktuell, equ_kategorie) VALUES "
            "(1, 'Laufschuh', 0, 1, 'Schuhe'), (2, 'Rad', 0, 1, 'Räder'), (3, 'Pulsuhr', 0, 0, 'Elektronik')");
    start();
    db.exec("UPDATE zeit SET zei_hrm = -1 WHERE Meter IN (0, 1000);"
            "UPDATE zeit SET zei_hrm = 2 WHERE Meter = 1;"
            "UPDATE zeit SET zei_hrm = 'x' WHERE Meter = 2;"
            "UPDATE EQUIPMENT SET equ_aktuell = 'x' WHERE equ_Id = 1;"
            "UPDATE EQUIPMENT SET equ_aktuell = 2 WHERE equ_Id = 2;"
            "UPDATE EQUIPMENT SET equ_aktuell = -1 WHERE equ_Id = 3;");
    EXPECT_EQ(rows("zei_hrm NOT IN (0, 1)"), 0);

    // Each tab's rows, as the grid shows them and as their field reads.
    for (const auto& [tab, metres] :
         {std::pair{1, QStringList({"0", "1", "3", "4", "5", "1000"})}, std::pair{0, QStringList({"2", "2000"})}}) {
        SCOPED_TRACE(tab);
        eingabe->TabControl1->setCurrentIndex(tab);
        EXPECT_EQ(shownMetres(), metres);
        int read = 0;
        for (zeit().First(); !zeit().Eof(); zeit().Next(), ++read)
            EXPECT_EQ(zeit().FieldByName("zei_hrm")->AsBoolean(), tab == 1);
        EXPECT_EQ(read, metres.size());
    }

    // The equipment pane, its items read again as after a change in the equipment manager.
    MainForm->Equipment1Click(nullptr);
    ASSERT_EQ(MainForm->getTool(), TToolView::Equipment);
    orvServer->equipment.Requery();
    toolEqFrm->Button2->click();
    QStringList items;
    for (int i = 0; i < toolEqFrm->CheckListBox1->count(); ++i)
        items << toolEqFrm->CheckListBox1->item(i)->text();
    EXPECT_EQ(items, QStringList({"Pulsuhr", "Rad"}));
}

}  // namespace
