// Deleting a unit of a long day in the started program: the ten-year database, with a plan of an
// entry for every unit and a pair of shoes worn in every unit, gets a unit of 36,000 heart-rate
// samples (ten hours at one a second) with its plan entry and its shoes as the newest one. The
// entry window shows it on its unit page; "Einheit löschen", answered yes, deletes it with what
// belongs to it and leaves the window, the navigator and the open datasets showing what the file
// holds. Goal: within 1.5 times its floor, the same cascade as SQL in one transaction.
//
// Each time the unit is written again first, untimed, and the program reads it as after an
// import.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

#include "bench/programfolders.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "platform/vcl/application.h"
#include "platform/vcl/testhooks.h"
#include "shell/main.h"
#include "shell/startup.h"
#include "traininglog/einheiteneingabe.h"

namespace {

constexpr int kLongDay = tenyeardb::kUnits + 1;
constexpr int kLongDaySamples = 10 * tenyeardb::kHourSamples;
static_assert(kLongDaySamples == 36000, "the benchmarks' names give the samples");

// A copy of the ten-year database with the plan and the shoes.
QString database()
{
    static QTemporaryDir dir;
    static const QString path = tenyeardb::CopyWith(dir, "loeschen.orv", [](sqlite3* db) {
        tenyeardb::AddPlanOfEveryUnit(db, tenyeardb::kUnits);
        tenyeardb::exec(db, "INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Art, Kilometer, equ_aktuell) "
                            "VALUES (1, 'Laufschuh', 'Schuh', 0, 1)");
        tenyeardb::exec(db, "INSERT INTO EQDATEN (EqIndex, EinheiIndex) SELECT 1, dat_Id FROM daten");
    });
    return path;
}

QString failure;

// Fails the benchmark with what a step showed that nobody answered, or an error box.
bool quiet(benchmark::State& state)
{
    for (const RecordedMessage& m : ScriptedAnswers::messages())
        if (m.Type == mtError)
            failure += QStringLiteral(" error box: ") + m.Text;
    ScriptedAnswers::clear();
    if (failure.isEmpty())
        return true;
    state.SkipWithError(failure.toStdString().c_str());
    failure.clear();
    return false;
}

int64_t countOf(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(orvServer->orvDB.Handle(), sql, -1, &stmt, nullptr);
    const int64_t n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
}

// The long day written as an import writes it (in the last block, with its samples, its plan
// entry and its shoes), then read by the program as after an import, and made the current unit.
void writeLongDay()
{
    sqlite3* db = orvServer->orvDB.Handle();
    tenyeardb::exec(db, "BEGIN");
    tenyeardb::exec(db, "INSERT INTO DATEN (dat_Id, Datum, Ort, Form, Startzeit, Zeit, Meter, Hoehendifferenz, "
                        "Belastungsart, Sportart, Belastungsstufe, trainingsblock) VALUES (10001, 45300, "
                        "'Langer Tag', 1, 0.25, 0.4166666, 108000, 0, 1, 1, 1, 1000)");
    tenyeardb::InsertSamples(db, kLongDay, kLongDaySamples);
    tenyeardb::exec(db, "INSERT INTO plan_daten (pld_PlanID, pld_DatenID, pld_status, pld_realisiert) "
                        "VALUES (1, 10001, '', 1)");
    tenyeardb::exec(db, "INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (1, 10001)");
    tenyeardb::exec(db, "COMMIT");
    TorvServer& s = *orvServer;
    for (TDataSet* ds :
         {static_cast<TDataSet*>(&s.daten), static_cast<TDataSet*>(&s.zeitAll), static_cast<TDataSet*>(&s.eqdaten),
          static_cast<TDataSet*>(&s.plan_daten), static_cast<TDataSet*>(&s.pDaten)})
        if (ds->Active())
            ds->Refresh();
    s.daten.Locate(QStringLiteral("dat_Id"), kLongDay);
}

// The program on the database, the entry window on its unit page.
void startProgram()
{
    if (MainForm && MainForm->databaseOpen())
        return;
    StartProgram({database()});
    if (!MainForm || !MainForm->databaseOpen())
        std::abort();
    QApplication::setActiveWindow(MainForm);
    if (eingabe->PageControl2->currentWidget() != eingabe->TabSheet4)
        eingabe->selectPage(eingabe->TabSheet4);
    QApplication::processEvents();
}

bool longDayGone()
{
    return countOf("SELECT count(*) FROM daten WHERE dat_Id = 10001") == 0 &&
           countOf("SELECT count(*) FROM zeit WHERE zei_Id = 10001") == 0 &&
           countOf("SELECT count(*) FROM plan_daten WHERE pld_DatenID = 10001") == 0 &&
           countOf("SELECT count(*) FROM EQDATEN WHERE EinheiIndex = 10001") == 0;
}

void BM_DeleteUnit36000(benchmark::State& state)
{
    startProgram();
    for (auto _ : state) {
        state.PauseTiming();
        writeLongDay();
        QApplication::processEvents();
        if (orvServer->daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger() != kLongDay) {
            state.SkipWithError("the long day is not the current unit");
            break;
        }
        // "Die aktuelle Einheit wirklich löschen?"
        ScriptedAnswers::pushMessageAnswer(mrYes);
        state.ResumeTiming();
        eingabe->DataSetDelete1->Execute();
        QApplication::processEvents();
        state.PauseTiming();
        if (!quiet(state))
            break;
        if (!longDayGone() || orvServer->daten.Locate(QStringLiteral("dat_Id"), kLongDay)) {
            state.SkipWithError("the unit was not deleted");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteUnit36000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: the unit's rows and the unit deleted by SQL in one transaction, with nothing read
// again.
void BM_DeleteUnit36000Sql(benchmark::State& state)
{
    startProgram();
    sqlite3* db = orvServer->orvDB.Handle();
    for (auto _ : state) {
        state.PauseTiming();
        writeLongDay();
        state.ResumeTiming();
        tenyeardb::exec(db, "BEGIN");
        tenyeardb::exec(db, "DELETE FROM zeit WHERE zei_Id = 10001");
        tenyeardb::exec(db, "DELETE FROM EQDATEN WHERE EinheiIndex = 10001");
        tenyeardb::exec(db, "DELETE FROM plan_daten WHERE pld_DatenID = 10001");
        tenyeardb::exec(db, "DELETE FROM daten WHERE dat_Id = 10001");
        tenyeardb::exec(db, "COMMIT");
        state.PauseTiming();
        if (!longDayGone()) {
            state.SkipWithError("the unit was not deleted");
            break;
        }
        state.ResumeTiming();
    }
    // The program reads the file as it is again.
    orvServer->daten.Refresh();
}
BENCHMARK(BM_DeleteUnit36000Sql)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folders;
    benchprogram::UseTemporaryFolders(folders);
    TApplication app(argc, argv);
    benchprogram::UseBuiltProgramFolder();
    ActivateScriptedDialogs([](const QString& m) { failure += QStringLiteral(" unanswered: ") + m; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (MainForm)
        FinishProgram();
    benchmark::Shutdown();
    return 0;
}
