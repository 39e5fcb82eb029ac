// Speed of the monthly statistics on the ten-year database (10,000 units from 2014 on, about
// 1,000 a year) and on the one of 100,000 units (the same years followed by ninety more), so that
// the months shown hold the same units in both and only the rest of the file grows:
// - the database work of a fill (the grouped query over the run's months and one filtered
//   look-up per month) for 12 months and for 120 months. Goals: under 20 ms at 100,000 units,
//   and within twice the figure at 10,000 units;
// - its floor: the same grouped query over the same months read straight through, without the
//   dataset, its month filters and the texts;
// - the window's whole fill of 12 months: query, table and totals.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>

#include <map>
#include <memory>

#include "analysis/jahresstat.h"
#include "analysis/monthstat.h"
#include "bench/benchserver.h"
#include "bench/offscreenmain.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/query.h"
#include "platform/db/sqlreader.h"

namespace {

TorvServer& server()
{
    static TorvServer* srv = tenyeardb::OpenServer(tenyeardb::Generate(tenyeardb::TemplatePath()));
    return *srv;
}

// A connection of its own to the database of `units` units (the ten-year one for 10,000).
TConnection& connection(int units)
{
    static std::map<int, std::unique_ptr<TConnection>> connections;
    std::unique_ptr<TConnection>& c = connections[units];
    if (!c) {
        c = std::make_unique<TConnection>();
        c->Open(units == tenyeardb::kUnits ? tenyeardb::Generate(tenyeardb::TemplatePath())
                                           : tenyeardb::GenerateUnits(tenyeardb::TemplatePath(), units));
        InstallJetSql(*c);
    }
    return *c;
}

TMonthSettings settings(int months)
{
    TMonthSettings s;
    s.StartMonth = 1;
    s.Year = months > 12 ? 2014 : 2019;
    s.Months = months;
    s.UnitCalc = 0.001;
    return s;
}

// Arguments: units, months.
void BM_Months(benchmark::State& state)
{
    TConnection& c = connection(int(state.range(0)));
    TQuery query;
    query.SetConnection(&c);
    const TMonthSettings s = settings(int(state.range(1)));
    int64_t metres = 0;
    for (auto _ : state) {
        const TMonthRun run = FillMonths(query, s);
        metres = run.Metres;
        benchmark::DoNotOptimize(metres);
    }
    state.counters["km"] = double(metres) / 1000;
}
BENCHMARK(BM_Months)
    ->Args({10000, 12})
    ->Args({10000, 120})
    ->Args({100000, 12})
    ->Args({100000, 120})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: the grouped query of the same months, its rows read once.
void BM_MonthsFloor(benchmark::State& state)
{
    TConnection& c = connection(int(state.range(0)));
    const TMonthSettings s = settings(int(state.range(1)));
    const double from = double(EncodeDate(s.Year, s.StartMonth, 1));
    const double to = double(EncodeDate(s.Year + s.Months / 12, s.StartMonth, 1));
    const QString sql = QStringLiteral(
        "SELECT Month([Datum]) AS Monat, Year([datum]) AS Jahr, Sum(daten.Zeit) AS SummevonZeit, "
        "Sum(daten.meter) AS SummevonMeter, Sum(daten.Hoehendifferenz) AS SummevonHoehendifferenz FROM daten "
        "left outer join form on (daten.form = form.for_id) Where ([form].[for_planung] = false) and "
        "(daten.Datum >= ?) and (daten.Datum < ?) GROUP BY Month([Datum]), Year([datum])");
    double metres = 0;
    for (auto _ : state) {
        TSqlReader r(c, sql, {from, to});
        metres = 0;
        while (r.Next())
            metres += r.AsFloat(3);
        benchmark::DoNotOptimize(metres);
    }
    state.counters["km"] = metres / 1000;
}
BENCHMARK(BM_MonthsFloor)
    ->Args({10000, 12})
    ->Args({10000, 120})
    ->Args({100000, 12})
    ->Args({100000, 120})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WindowFillOfOneYear(benchmark::State& state)
{
    server();
    static Tjahresstat* w = new Tjahresstat(nullptr);
    w->ComboBox1->setCurrentIndex(0);
    w->Edit1->setText(QStringLiteral("2019"));
    w->Edit2->setText(QStringLiteral("12"));
    for (auto _ : state)
        w->fillGrid();
    state.counters["rows"] = w->StringGrid1->RowCount() - 1;
}
BENCHMARK(BM_WindowFillOfOneYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

ORV_OFFSCREEN_BENCHMARK_MAIN()
