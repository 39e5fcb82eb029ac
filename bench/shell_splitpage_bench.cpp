// The split page of the entry window in the started program, on the ten-year database with a
// two-hour ride (7,200 heart-rate samples, one a second) and a long day (36,000 samples: ten
// hours at one a second) added as its newest units: the tab "HF" chosen as the user clicks it,
// the split grid filled with the samples under the busy window and the window painted (goal:
// 100 ms for either), beside its floor: the tab's statement read forwards once by SQLite, every
// column of every row taken. Offscreen unless QT_QPA_PLATFORM names a platform:
// with QT_QPA_PLATFORM=xcb and a DISPLAY the windows are real, and each time ends when the
// window server has taken the painted page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

#include "bench/programfolders.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "core/zwgrid.h"
#include "platform/db/sqlreader.h"
#include "platform/vcl/application.h"
#include "platform/vcl/testhooks.h"
#include "shell/main.h"
#include "shell/startup.h"
#include "traininglog/einheiteneingabe.h"

namespace {

constexpr int kRide = tenyeardb::kUnits + 1;
constexpr int kRideSamples = 2 * tenyeardb::kHourSamples;
constexpr int kLongDay = tenyeardb::kUnits + 2;
constexpr int kLongDaySamples = 10 * tenyeardb::kHourSamples;
static_assert(kLongDaySamples == 36000, "the benchmarks' names give the samples");

// A copy of the ten-year database with the ride and the long day added as its newest units.
QString databaseWithRide()
{
    static QTemporaryDir dir;
    static const QString path = tenyeardb::CopyWith(dir, "ausfahrt.orv", [](sqlite3* db) {
        tenyeardb::exec(
            db, "INSERT INTO DATEN (dat_Id, Datum, Ort, Form, Startzeit, Zeit, Meter, Hoehendifferenz, "
                "Belastungsart, Sportart, Belastungsstufe, trainingsblock) VALUES (10001, 45300, 'Ausfahrt', 1, "
                "0.3, 0.0833333, 60000, 0, 1, 1, 1, 1000)");
        tenyeardb::InsertSamples(db, kRide, kRideSamples);
        tenyeardb::exec(
            db, "INSERT INTO DATEN (dat_Id, Datum, Ort, Form, Startzeit, Zeit, Meter, Hoehendifferenz, "
                "Belastungsart, Sportart, Belastungsstufe, trainingsblock) VALUES (10002, 45301, 'Langer Tag', 1, "
                "0.25, 0.4166666, 108000, 0, 1, 1, 1, 1000)");
        tenyeardb::InsertSamples(db, kLongDay, kLongDaySamples);
    });
    return path;
}

// The program on the database, the entry window on the split page of `unit`.
void programOn(int unit)
{
    if (!MainForm || !MainForm->databaseOpen()) {
        StartProgram({databaseWithRide()});
        if (!MainForm || !MainForm->databaseOpen())
            std::abort();
        QApplication::setActiveWindow(MainForm);
    }
    if (orvServer->daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger() != unit) {
        eingabe->TabControl1->setCurrentIndex(0);
        orvServer->daten.Locate(QStringLiteral("dat_Id"), unit);
    }
    eingabe->selectPage(eingabe->TabSheet5);
    QApplication::processEvents();
    // A real window server shows the window a little later.
    for (int i = 0; i < 100 && !(eingabe->windowHandle() && eingabe->windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The tab "HF" of `unit` chosen as the user clicks it, from the tab "Zwischenzeiten" (the unit
// has no splits), until the window is painted.
void heartRateTab(benchmark::State& state, int unit, int samples)
{
    programOn(unit);
    QTabBar* tabs = eingabe->TabControl1;
    for (auto _ : state) {
        state.PauseTiming();
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        QGuiApplication::sync();
    }
    state.counters["rows"] = eingabe->StringGrid1->RowCount() - 1;
    if (eingabe->StringGrid1->RowCount() - 1 != samples)
        state.SkipWithError("the tab does not show the unit's samples");
}

void BM_HeartRateTabOfTwoHours(benchmark::State& state)
{
    heartRateTab(state, kRide, kRideSamples);
}
BENCHMARK(BM_HeartRateTabOfTwoHours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeartRateTabOf36000Samples(benchmark::State& state)
{
    heartRateTab(state, kLongDay, kLongDaySamples);
}
BENCHMARK(BM_HeartRateTabOf36000Samples)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor of the tab of `unit`: its statement read forwards once.
void heartRateTabFloor(benchmark::State& state, int unit, int samples)
{
    programOn(unit);
    const QString sql = zwgrid::readSql(unit, true, false);
    int rows = 0;
    for (auto _ : state) {
        TSqlReader reader(orvServer->orvDB, sql);
        const int columns = reader.ColumnCount();
        rows = 0;
        while (reader.Next()) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(reader.AsString(c));
        }
    }
    if (rows != samples)
        state.SkipWithError("not every sample was read");
}

void BM_HeartRateTabOfTwoHoursFloor(benchmark::State& state)
{
    heartRateTabFloor(state, kRide, kRideSamples);
}
BENCHMARK(BM_HeartRateTabOfTwoHoursFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeartRateTabOf36000SamplesFloor(benchmark::State& state)
{
    heartRateTabFloor(state, kLongDay, kLongDaySamples);
}
BENCHMARK(BM_HeartRateTabOf36000SamplesFloor)
    ->Unit(benchmark::kMillisecond)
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
    ActivateScriptedDialogs([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (MainForm)
        FinishProgram();
    benchmark::Shutdown();
    return 0;
}
