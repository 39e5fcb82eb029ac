// Datasets on a grown database: every dataset the program reads while an athlete with years of
// training uses its windows holds, row for row and value for value, what a plain pass of its SQL
// gives, however the cursor reaches a row. The database passes every page, cache and first read
// of the dataset layer several times (the row cache and the lazy key threshold are lowered to
// pass them with a file a test can write quickly).
#include <gtest/gtest.h>

#include <functional>

#include "analysis/belstat.h"
#include "analysis/jahresstat.h"
#include "analysis/schwellentempo.h"
#include "analysis/training.h"
#include "analysis/webtools.h"
#include "analysis/toolquickstatframe.h"
#include "analysis/wochenstat.h"
#include "analysis/zeitgraf.h"
#include "analysis/zeitgrafdlg.h"
#include "analysis/zeitraumneu.h"
#include "controls/uiofficeedit2000.h"
#include "controls/xpbutton.h"
#include "shell/explorerframe.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "shell/startup.h"
#include "platform/db/dataset.h"
#include "platform/vcl/testhooks.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/growndb.h"
#include "tests/support/snapshotagreement.h"
#include "traininglog/bestzeit.h"
#include "traininglog/blockman.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/eqmanager.h"
#include "traininglog/hrmgraph.h"
#include "traininglog/kalendertag.h"
#include "traininglog/strmanager.h"
#include "traininglog/toolcalweekframe.h"
#include "traininglog/tooleqframe.h"
#include "traininglog/trainform.h"
#include "traininglog/vergleichselect.h"

namespace {

// Opens a window through `open`, which shows it modally; `work` works in it before it is
// closed.
template <class F>
void modal(const std::function<void()>& open, const std::function<void(F&)>& work = {})
{
    bool seen = false;
    ScriptedAnswers::onShowModal<F>([&](F& f) {
        seen = true;
        if (work)
            work(f);
        f.SetModalResult(mrCancel);
    });
    open();
    EXPECT_TRUE(seen) << F::staticMetaObject.className() << " did not open";
}

class GrownDataTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteGrownTraining(db);
        // 13,000 units pass a row cache of 4,000 rows three times over.
        TDataSet::SetRowCacheLimit(4000);
    }
    void TearDown() override
    {
        TDataSet::SetRowCacheLimit(savedCache_);
        ProgramTest::TearDown();
    }

    AthleteDatabase db;

private:
    int savedCache_ = TDataSet::RowCacheLimit();
};

// What an athlete does in a day with the program, window by window, and the datasets of the
// data module each step reads (its windows' own queries are checked as they are read too).
struct Step {
    const char* what;
    std::function<void()> run;
    QStringList reads;
};

QString ProgramDatabase;

QList<Step> dayOfUse()
{
    return {
        {"open the database",
         [] { StartProgram({ProgramDatabase}); },
         {"daten", "zeit", "sportart", "trainblock", "tagebuch"}},
        {"step between units at both ends",
         [] {
             TDataSet& daten = orvServer->daten;
             daten.Last();
             daten.MoveBy(-3);
             daten.First();
             daten.MoveBy(2);
             daten.SetRecNo(daten.RecordCount() / 2);
         },
         {}},
        {"the navigator's views",
         [] {
             for (TXPButton* b : {navigatorFrm->XPButton3, navigatorFrm->XPButton7, navigatorFrm->XPButton8,
                                  navigatorFrm->XPButton9, navigatorFrm->XPButton1})
                 b->Click();
         },
         {}},
        {"search the units", [] { navigatorFrm->UiOfficeEdit20001->setText(QStringLiteral("Stadt")); }, {"navSuchen"}},
        {"the explorer's list of every unit", [] { eingabe->fillExplorer(QStringLiteral("1=1"), true); }, {"explorer"}},
        {"a new unit, given up",
         [] {
             orvServer->daten.Insert();
             orvServer->daten.Cancel();
         },
         {"allDaten"}},
        {"period statistics: all, the chart, the load statistics",
         [] {
             modal<TZeitNeu>(
                 [] { MainForm->StatZeitraum1Execute(nullptr); },
                 [](TZeitNeu& f) {
                     f.SpeedButton6->click();  // "Alle"
                     ScriptedAnswers::onShowModal<TzeitGrafDlg>([](TzeitGrafDlg& d) { d.Button1->click(); });
                     ScriptedAnswers::onShowModal<TzeitGraf>([](TzeitGraf& g) { g.SetModalResult(mrCancel); });
                     f.SpeedButton8->click();  // "Grafik"
                     modal<TbelStat>([&f] { f.SpeedButton7->click(); });
                 });
         },
         {"zeitraum"}},
        {"weekly and monthly statistics",
         [] {
             modal<TWochenstat>([] { MainForm->StatWochen1Execute(nullptr); });
             modal<Tjahresstat>([] { MainForm->StatJahr1Execute(nullptr); });
         },
         {}},
        {"the managers",
         [] {
             modal<Tblockman>([] { MainForm->Action17Execute(nullptr); });
             modal<TTrainForm>([] { MainForm->Action16Execute(nullptr); });
             modal<TeqManager>([] { MainForm->Action8Execute(nullptr); });
             modal<TstrManager>([] { MainForm->Action7->Execute(); });
             modal<Tbestzeit>([] { MainForm->Action5->Execute(); });
         },
         {"plan_daten", "eqdaten", "strPunkte", "bestzeiten"}},
        {"the calculators",
         [] {
             modal<TTraining>([] { MainForm->TrainingszeitenExecute(nullptr); });
             modal<Tschwtempo>([] { MainForm->Action21Execute(nullptr); });
             modal<TFormeln>([] { MainForm->Action18Execute(nullptr); });
         },
         {}},
        {"the heart-rate graph of a unit with samples",
         [] {
             orvServer->daten.Locate(QStringLiteral("dat_Id"), 300);
             eingabe->PageControl2->setCurrentWidget(eingabe->TabSheet5);
             eingabe->updateZwSql();
             modal<TzwHRMGraph>([] { eingabe->XPButton23->Click(); });
         },
         {"zeit"}},
    };
}

TEST_F(GrownDataTest, EveryDatasetReadInADayOfUseAgreesWithAPlainPassOfItsSql)
{
    ProgramDatabase = db.path();
    {
        SnapshotAgreementCheck check;
        for (const Step& step : dayOfUse()) {
            SCOPED_TRACE(step.what);
            const int before = check.snapshots;
            step.run();
            ASSERT_TRUE(MainForm->databaseOpen()) << messageTexts().join('\n').toStdString();
            EXPECT_GT(check.snapshots, before) << step.what << " read nothing";
            for (const QString& name : step.reads)
                EXPECT_TRUE(check.checked.contains(name)) << name.toStdString() << " not read";
            if (HasFatalFailure())
                return;
        }
    }
    // The data module's datasets that grow with the years, walked themselves (a filtered one
    // through a clone of it, which holds every row of its snapshot), with the controls disabled
    // and the scroll handlers detached as imports detach them: what the windows do at each unit
    // is not what is checked here, and would cost a refresh per row.
    for (const char* name : {"daten", "allDaten", "zeit", "zeitAll", "zeitraum", "tagebuch", "plan_daten", "eqdaten",
                             "strPunkte", "bestzeiten", "navSuchen", "explorer", "quickstat"}) {
        TDataSet* ds = orvServer->FindDataSet(QString::fromLatin1(name));
        ASSERT_TRUE(ds) << name;
        ds->Open();  // allDaten is open only while a new unit takes its defaults
        const TDataSet::DataSetEvent before = ds->BeforeScroll;
        const TDataSet::DataSetEvent after = ds->AfterScroll;
        ds->BeforeScroll = nullptr;
        ds->AfterScroll = nullptr;
        ds->DisableControls();
        if (ds->Filtered())
            ExpectCloneAgreesWithPlainPass(*ds, QString::fromLatin1(name));
        else
            ExpectAgreesWithPlainPass(*ds, QString::fromLatin1(name));
        ds->EnableControls();
        ds->BeforeScroll = before;
        ds->AfterScroll = after;
    }
}

}  // namespace
