// The period statistics' "Alle" at 10,000 and 100,000 units: every unit listed and summed, as the
// button runs it (the statement opened in the window's dataset, the totals walked). Goal: at most
// 1.5 times its SQL floor measured in the same run (BM_PeriodAllFloor: the same statement read
// forwards once by SQLite, every column of every row taken and the totals summed), and at most 1.25
// times a bare step of the statement (BM_PeriodAllBareStep).
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QListWidget>

#include "analysis/zeitraumneu.h"
#include "bench/benchserver.h"
#include "bench/offscreenmain.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "platform/db/sqlreader.h"
#include "platform/rtl/sysutils.h"

namespace {

// The window on the database of that many units (no samples: the statistics never read them);
// one database at a time, as the program has.
TZeitNeu& windowWithUnits(int units)
{
    static TorvServer* srv = nullptr;
    static TZeitNeu* win = nullptr;
    static int open = 0;
    const QString path = tenyeardb::GenerateUnits(tenyeardb::TemplatePath(), units, 0);
    if (!srv)
        srv = tenyeardb::OpenServer(path);
    else if (open != units && !srv->openDatabase(path))
        std::abort();
    open = units;
    delete win;
    win = new TZeitNeu(nullptr);
    // Every sport and form, the planning form included: every unit.
    for (QListWidget* list : {win->CheckListBox1, win->CheckListBox2})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    win->CheckBox1->setChecked(false);
    return *win;
}

// The day after the newest unit (100,000 units from 2014 on, one every 0.365 days, reach into
// the next century).
TDateTime afterTheLastUnit()
{
    return orvServer->orvDB.ExecuteScalar(QStringLiteral("SELECT max(Datum) + 1 FROM daten")).toDouble();
}

void BM_PeriodAllUnits(benchmark::State& state)
{
    const int units = int(state.range(0));
    TZeitNeu& w = windowWithUnits(units);
    const TDateTime today = afterTheLastUnit();
    SetClock([today] { return today; });
    for (auto _ : state)
        w.SpeedButton6Click(nullptr);
    state.counters["units"] = TrainingUnitCount;
    if (TrainingUnitCount != units)
        state.SkipWithError("not every unit was listed");
    SetClock(nullptr);
}
BENCHMARK(BM_PeriodAllUnits)->Apply(tenyeardb::TenAndHundredThousandUnits);

void BM_PeriodAllFloor(benchmark::State& state)
{
    const int units = int(state.range(0));
    TZeitNeu& w = windowWithUnits(units);
    const TDateTime today = afterTheLastUnit();
    SetClock([today] { return today; });
    w.SpeedButton6Click(nullptr);
    SetClock(nullptr);
    const QString sql = orvServer->zeitraum.SQLText();
    int rows = 0;
    for (auto _ : state) {
        TSqlReader reader(orvServer->orvDB, sql);
        const int meter = reader.Column(QStringLiteral("Meter"));
        const int zeit = reader.Column(QStringLiteral("Zeit"));
        const int height = reader.Column(QStringLiteral("Hoehendifferenz"));
        const int columns = reader.ColumnCount();
        double metres = 0, days = 0, up = 0;
        rows = 0;
        while (reader.Next()) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(reader.AsString(c));
            metres += reader.AsFloat(meter);
            days += reader.AsFloat(zeit);
            up += reader.AsFloat(height);
        }
        benchmark::DoNotOptimize(metres + days + up);
    }
    state.counters["units"] = rows;
    if (rows != units)
        state.SkipWithError("not every unit was read");
}
BENCHMARK(BM_PeriodAllFloor)->Apply(tenyeardb::TenAndHundredThousandUnits);

// The same statement stepped through by SQLite alone, no column read (goal: the button at most
// 1.25 times this).
void BM_PeriodAllBareStep(benchmark::State& state)
{
    const int units = int(state.range(0));
    TZeitNeu& w = windowWithUnits(units);
    const TDateTime today = afterTheLastUnit();
    SetClock([today] { return today; });
    w.SpeedButton6Click(nullptr);
    SetClock(nullptr);
    const QString sql = orvServer->zeitraum.SQLText();
    int rows = 0;
    for (auto _ : state) {
        TSqlReader reader(orvServer->orvDB, sql);
        rows = 0;
        while (reader.Next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    if (rows != units)
        state.SkipWithError("not every unit was read");
}
BENCHMARK(BM_PeriodAllBareStep)->Apply(tenyeardb::TenAndHundredThousandUnits);

}  // namespace

ORV_OFFSCREEN_BENCHMARK_MAIN()
