// Opening an athlete database with ten years of training: 10,000 units with 3,000,000 split
// and heart-rate rows. Goals: the newest unit is current within 150 ms, and the process stays
// under 150 MB; with 100,000 units (30,000,000 rows) within 1 s and under 400 MB; after another
// program wrote the file, within 150 ms on both. A plan with an entry for every unit slows
// neither: the ten-year file with such a plan opens within 150 ms, and with 100,000 entries its
// open grows no faster than the plain open.
//
// The database is generated once per run from the template beside the program
// (<build>/app/DB/leer.orv.system, or the file named by ORV_TEMPLATE).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>

#include "bench/tenyeardb.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "platform/db/jetsql.h"

namespace {

QString generatedDatabase()
{
    return tenyeardb::Generate(tenyeardb::TemplatePath());
}

// Memory of the process in MB: resident, peak resident, resident anonymous.
double memoryMB(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Opens `path` again and again until the newest unit is current, each close untimed. The first
// open after the generator wrote the file (its pass over the Yes/No values) is not timed.
void openRepeatedly(benchmark::State& state, const QString& path)
{
    TorvServer server;
    server.DataModuleCreate();
    // The table rules and shared routines reach the data module through its global.
    orvServer = &server;
    server.openDatabase(path);
    server.closeDatabase();
    for (auto _ : state) {
        if (!server.openDatabase(path))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(server.daten.FieldByName("dat_Id")->AsInteger());
        state.PauseTiming();
        server.closeDatabase();
        state.ResumeTiming();
    }
    server.openDatabase(path);
    state.counters["units"] = server.daten.RecordCount();
    state.counters["zeit_rows"] = server.zeitAll.RecordCount();
    state.counters["rss_MB"] = memoryMB("VmRSS:");
    state.counters["peak_MB"] = memoryMB("VmHWM:");
    // Without the pages of the database file that SQLite reads through its memory map.
    state.counters["anon_MB"] = memoryMB("RssAnon:");
    server.closeDatabase();
    orvServer = nullptr;
}

void BM_OpenDatabase(benchmark::State& state)
{
    openRepeatedly(state, generatedDatabase());
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

// The ten-year file with a plan of 10,000 entries, one for each unit.
void BM_OpenDatabasePlanEntries10000(benchmark::State& state)
{
    openRepeatedly(state, tenyeardb::GenerateUnitsWithPlan(tenyeardb::TemplatePath(), tenyeardb::kUnits));
}
BENCHMARK(BM_OpenDatabasePlanEntries10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// How opening grows with the database: 1,000, 10,000 and 100,000 units (300 samples each), each
// opened in a process of its own so that its peak memory is its own. Time: the open until the
// newest unit is current; peak_MB: the process's peak resident memory (the pages of the file
// that SQLite maps included), anon_MB: its own memory after the open.
void openInChildren(benchmark::State& state, const QString& path)
{
    std::vector<double> peaks, anons;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-once"), path});
        child.waitForFinished(-1);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || out.size() != 3) {
            state.SkipWithError("the database did not open");
            break;
        }
        state.SetIterationTime(out[0].toDouble() / 1000.0);
        peaks.push_back(out[1].toDouble());
        anons.push_back(out[2].toDouble());
    }
    if (!peaks.empty()) {
        std::sort(peaks.begin(), peaks.end());
        std::sort(anons.begin(), anons.end());
        state.counters["peak_MB"] = peaks[peaks.size() / 2];
        state.counters["anon_MB"] = anons[anons.size() / 2];
    }
    state.counters["units"] = double(state.range(0));
}

void BM_OpenDatabaseGrowth(benchmark::State& state)
{
    openInChildren(state, tenyeardb::GenerateUnits(tenyeardb::TemplatePath(), int(state.range(0))));
}
BENCHMARK(BM_OpenDatabaseGrowth)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same with a plan of an entry for every unit: 10,000 and 100,000 entries.
void BM_OpenDatabaseGrowthPlanEntries(benchmark::State& state)
{
    openInChildren(state, tenyeardb::GenerateUnitsWithPlan(tenyeardb::TemplatePath(), int(state.range(0))));
}
BENCHMARK(BM_OpenDatabaseGrowthPlanEntries)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The child of BM_OpenDatabaseGrowth: opens the database once and prints the milliseconds, the
// peak resident and the anonymous resident memory in MB.
int openOnce(const QString& path)
{
    TorvServer server;
    server.DataModuleCreate();
    orvServer = &server;
    QElapsedTimer timer;
    timer.start();
    const bool ok = server.openDatabase(path);
    const double ms = timer.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(server.daten.FieldByName("dat_Id")->AsInteger());
    std::printf("%.3f %.1f %.1f\n", ms, memoryMB("VmHWM:"), memoryMB("RssAnon:"));
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
}

// Another program's write: a unit's place changed and set back, as sqlite3 by hand or a sync
// tool writes, and a split's kind written as the old engine wrote Yes (-1).
void writeAsAnotherProgram(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    tenyeardb::exec(db, "UPDATE DATEN SET Ort = Ort || '!' WHERE dat_Id = 1");
    tenyeardb::exec(db, "UPDATE DATEN SET Ort = rtrim(Ort, '!') WHERE dat_Id = 1");
    tenyeardb::exec(db, "UPDATE zeit SET zei_hrm = -1 WHERE rowid = 1");
    sqlite3_close(db);
}

// Times the open of `path` until the newest unit is current, each after `beforeEach` (untimed);
// the close is untimed too.
void timeOpens(benchmark::State& state, const QString& path, const std::function<void(const QString&)>& beforeEach)
{
    TorvServer server;
    server.DataModuleCreate();
    orvServer = &server;
    for (auto _ : state) {
        state.PauseTiming();
        beforeEach(path);
        state.ResumeTiming();
        if (!server.openDatabase(path))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(server.daten.FieldByName("dat_Id")->AsInteger());
        state.PauseTiming();
        server.closeDatabase();
        state.ResumeTiming();
    }
    orvServer = nullptr;
}

// The open after another program wrote the file, on ten years (3,000,000 samples) and on
// 100,000 units with 300 samples each (30,000,000): the newest unit current, its Yes/No values
// found clean by a look into each table's index instead of a pass over the rows. Goal: under
// 150 ms on both. A file of a build before the Yes/No guards gets them at an untimed first open.
void BM_OpenAfterAnotherWriter(benchmark::State& state, int units)
{
    const QString path =
        units == tenyeardb::kUnits ? generatedDatabase() : tenyeardb::GenerateUnits(tenyeardb::TemplatePath(), units);
    {
        TorvServer server;
        server.DataModuleCreate();
        orvServer = &server;
        if (!server.openDatabase(path))
            state.SkipWithError("open failed");
        server.closeDatabase();
        orvServer = nullptr;
    }
    timeOpens(state, path, writeAsAnotherProgram);
    state.counters["units"] = units;
}
BENCHMARK_CAPTURE(BM_OpenAfterAnotherWriter, TenYears, tenyeardb::kUnits)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_OpenAfterAnotherWriter, 30M, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The one open of a ten-year file written by a build before the Yes/No guards: the pass over
// every row that makes them (behind the busy window in the program).
void BM_OpenFirstGuardingPass(benchmark::State& state)
{
    timeOpens(state, generatedDatabase(), [](const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        tenyeardb::exec(db, "DROP INDEX IF EXISTS orv_yesno_zeit_odd");
        sqlite3_close(db);
    });
}
BENCHMARK(BM_OpenFirstGuardingPass)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The four checks alone, on a sound database (they run at every open).
void BM_CheckDatabase(benchmark::State& state)
{
    const QString path = generatedDatabase();
    TConnection connection;
    connection.Open(path);
    InstallJetSql(connection);
    for (auto _ : state)
        CheckDatabase(connection, {});
}
BENCHMARK(BM_CheckDatabase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--open-once") == 0)
        return openOnce(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
