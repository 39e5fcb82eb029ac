// Speed of the split page on the ten-year database (10,000 units with 300 samples each) plus one
// long unit with 3,600 heart-rate samples (an hour at one sample a second):
// - filling the entry window's split grid on the tab "HF" for the long unit (goal: 500 ms),
//   with the split query read anew as a page switch or a change of unit does;
// - the split statistics of those 3,600 rows from the filled grid (goal: 30 ms);
// - opening the comparison unit selection on all 10,001 units (goal: 1 s);
// - the tab "HF" of a two-hour ride (7,200 samples) in the shown window (goal: 100 ms), beside
//   its floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabBar>

#include <sqlite3.h>

#include "bench/benchserver.h"
#include "bench/offscreenmain.h"
#include "bench/tenyeardb.h"
#include "platform/db/sqlreader.h"
#include "shell/busy.h"
#include "core/orvdbserver.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/vergleichselect.h"
#include "core/zwgrid.h"
#include "traininglog/zwstatistik.h"

namespace {

using tenyeardb::kLongUnit;

// A two-hour ride (7,200 samples, one a second) added after the long unit.
constexpr int kTwoHourUnit = kLongUnit + 1;

// The ten-year database with the long unit added as the newest one, and the two-hour ride.
QString databaseWithLongUnit()
{
    const QString path = tenyeardb::Generate(tenyeardb::TemplatePath());
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    tenyeardb::exec(db, "BEGIN");
    tenyeardb::AddLongUnit(db);
    tenyeardb::InsertHourOfSamples(db, kLongUnit);
    tenyeardb::exec(db, "INSERT OR IGNORE INTO DATEN (dat_Id, Datum, Ort, Form, Startzeit, Zeit, Meter, "
                        "Hoehendifferenz, Belastungsart, Sportart, Belastungsstufe, trainingsblock) VALUES (10002, 45290, "
                        "'Rad', 1, 0.3, 0.0833333, 60000, 0, 1, 1, 1, 1000)");
    tenyeardb::exec(db, "DELETE FROM zeit WHERE zei_Id = 10002");
    tenyeardb::InsertSamples(db, kTwoHourUnit, 2 * tenyeardb::kHourSamples);
    tenyeardb::exec(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

TorvServer& server()
{
    static TorvServer* s = [] {
        TorvServer* srv = tenyeardb::OpenServer(databaseWithLongUnit());
        srv->daten.Locate("dat_Id", kLongUnit);
        return srv;
    }();
    return *s;
}

// The entry window on its split page, tab "HF".
Teingabe& window()
{
    static Teingabe* w = [] {
        server();
        auto* e = new Teingabe(nullptr);
        e->resize(900, 600);
        e->PageControl2->setCurrentWidget(e->TabSheet5);
        e->TabControl1->setCurrentIndex(1);
        return e;
    }();
    return *w;
}

void BM_SplitGridFillHeartRateTab(benchmark::State& state)
{
    Teingabe& w = window();
    for (auto _ : state)
        w.updateZwSql();
    state.counters["rows"] = w.StringGrid1->RowCount() - 1;
}
BENCHMARK(BM_SplitGridFillHeartRateTab)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SplitStatisticsOfTheFilledGrid(benchmark::State& state)
{
    Teingabe& w = window();
    w.updateZwSql();
    TorvServer& srv = server();
    // The fill leaves the single-table form open; the statistics run on the rows it read.
    srv.zeit.Close();
    srv.zeit.SetSQLText(zwgrid::readSql(kLongUnit, true, false));
    srv.zeit.Open();
    const QList<QStringList> rows = zwgrid::dataRows(*w.StringGrid1);
    const QString condition = zwgrid::statisticsCondition(kLongUnit, true);
    for (auto _ : state)
        srv.calcZwStatistics(condition, rows);
    state.counters["rows"] = rows.size();
    state.counters["avgPuls"] = zwStatistik.avgPuls;
}
BENCHMARK(BM_SplitStatisticsOfTheFilledGrid)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ComparisonSelectionOpens(benchmark::State& state)
{
    server();
    for (auto _ : state) {
        TvergleichSelect select;
        select.FormShow(&select);
        benchmark::DoNotOptimize(select.ADOTable1dat_Id());
    }
}
BENCHMARK(BM_ComparisonSelectionOpens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The tab "HF" of the two-hour ride chosen in the shown entry window, as the user clicks it on
// the split page: the split grid filled with its 7,200 samples, the busy window the program shows
// over the fill and the window painted. Goal: 100 ms.
void BM_HeartRateTabOfTwoHours(benchmark::State& state)
{
    Teingabe& w = window();
    TorvServer& srv = server();
    if (!BusyDlg)
        BusyDlg = new TBusyDlg;
    w.show();
    w.selectPage(w.TabSheet5);
    srv.daten.Locate("dat_Id", kTwoHourUnit);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w.TabControl1->setCurrentIndex(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.TabControl1->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = w.StringGrid1->RowCount() - 1;
    if (w.StringGrid1->RowCount() - 1 != 2 * tenyeardb::kHourSamples)
        state.SkipWithError("the tab does not show the ride's samples");
    w.hide();
    srv.daten.Locate("dat_Id", kLongUnit);
}
BENCHMARK(BM_HeartRateTabOfTwoHours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Its floor: the tab's statement read forwards once by SQLite, every column of every row taken.
void BM_HeartRateTabOfTwoHoursFloor(benchmark::State& state)
{
    TorvServer& srv = server();
    const QString sql = zwgrid::readSql(kTwoHourUnit, true, false);
    int rows = 0;
    for (auto _ : state) {
        TSqlReader reader(srv.orvDB, sql);
        const int columns = reader.ColumnCount();
        rows = 0;
        while (reader.Next()) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(reader.AsString(c));
        }
    }
    if (rows != 2 * tenyeardb::kHourSamples)
        state.SkipWithError("not every sample was read");
}
BENCHMARK(BM_HeartRateTabOfTwoHoursFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

ORV_OFFSCREEN_BENCHMARK_MAIN()
