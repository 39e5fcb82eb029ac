// Split rows and their Yes/No column "zei_hrm" (a heart-rate sample or not): rows written without
// the value, by the march table's "In Zwischenzeiten einfügen" or by an older build, show on the
// split page, also after the database is opened again.
#include <gtest/gtest.h>

#include "analysis/marschneu.h"
#include "core/zwgrid.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/messages.h"
#include "tests/traininglog/splitpagefixture.h"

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
}

}  // namespace
