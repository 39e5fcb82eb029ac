// Speed of the heart-rate graph: an hour of heart-rate samples (3,600 rows, one a second) read
// from the split query, filled into the graph's fourteen-series chart and painted at the
// window's size. Goals: under 50 ms for the hour, and under twice that for ten hours (36,000
// rows), as the plot shows no more than its pixel columns can. Measured with the unit alone and
// with a comparison unit of the same length, over rows the split query holds already.
//
// The first fill after a unit is chosen, which the user meets, is measured from the split
// query's open for the unit on (BM_HrmGraphFirstFillAndPaint): goal under 60 ms for ten hours.
//
// ORV_HRMGRAPH_PICTURES=<folder> saves each case's last picture there as PNG, for comparing the
// graph's look before and after a change of the chart's painting.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "bench/benchserver.h"
#include "bench/offscreenmain.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "platform/chart/chartrenderer.h"
#include "traininglog/hrmgraph.h"
#include "core/zwgrid.h"

namespace {

// Units 1 and 2 with an hour of samples each, units 3 and 4 with ten hours, in a copy of the
// empty template.
QString databaseWithHours()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("stunden.orv");
    tenyeardb::Write(tenyeardb::TemplatePath(), path, 4);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    tenyeardb::exec(db, "BEGIN");
    tenyeardb::exec(db, "DELETE FROM zeit");
    for (int unit = 1; unit <= 4; ++unit)
        tenyeardb::InsertSamples(db, unit, unit <= 2 ? tenyeardb::kHourSamples : 10 * tenyeardb::kHourSamples, true);
    tenyeardb::exec(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

// The server with `unit` current and the split query as the split page leaves it for the
// unit's samples.
TorvServer& server(int unit)
{
    static TorvServer* srv = tenyeardb::OpenServer(databaseWithHours());
    srv->daten.Locate("dat_Id", unit);
    srv->zeit.Close();
    srv->zeit.SetSQLText(zwgrid::editSql(unit, true));
    srv->zeit.Open();
    return *srv;
}

// Each case for an hour and for ten hours of samples, in milliseconds, medians of five runs.
void hourAndTenHours(benchmark::internal::Benchmark* b)
{
    b->Arg(tenyeardb::kHourSamples)
        ->Arg(10 * tenyeardb::kHourSamples)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// The graph's chart painted into the picture, as the window paints it.
void paint(TzwHRMGraph& graph, QImage& image)
{
    QPainter painter(&image);
    ChartRenderer(*graph.ChartFX1).render(painter, QRectF(image.rect()));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void fillAndPaint(benchmark::State& state, bool comparison, int samples)
{
    const bool tenHours = samples > tenyeardb::kHourSamples;
    server(tenHours ? 3 : 1);
    TzwHRMGraph graph;
    graph.resize(1000, 640);
    graph.XPButton9->SetDown(true);   // over elapsed time, as for samples
    graph.XPButton13->SetDown(true);  // with the calculated speed
    if (comparison) {
        graph.seriesGroups = 2;
        graph.compareUnitId = tenHours ? 4 : 2;
    }
    QImage image(graph.ChartFX1->size().expandedTo(QSize(780, 580)), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        graph.FillGraf();
        paint(graph, image);
    }
    state.counters["points"] = graph.ChartFX1->PointCount();
    state.counters["series"] = graph.ChartFX1->SeriesCount();
    const QString pictures = qEnvironmentVariable("ORV_HRMGRAPH_PICTURES");
    if (!pictures.isEmpty())
        image.save(
            QStringLiteral("%1/hrmgraph_%2%3.png").arg(pictures).arg(samples).arg(comparison ? "_vergleich" : ""));
}

// The first fill: each round the split query is closed (untimed) and opened for the unit as the
// split page opens it, and the graph is filled from it and painted.
void BM_HrmGraphFirstFillAndPaint(benchmark::State& state)
{
    const int samples = int(state.range(0));
    const int unit = samples > tenyeardb::kHourSamples ? 3 : 1;
    TorvServer& srv = server(unit);
    TzwHRMGraph graph;
    graph.resize(1000, 640);
    graph.XPButton9->SetDown(true);
    graph.XPButton13->SetDown(true);
    QImage image(graph.ChartFX1->size().expandedTo(QSize(780, 580)), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        srv.zeit.Close();
        srv.zeit.SetSQLText(zwgrid::editSql(unit, true));
        state.ResumeTiming();
        TReadAtOpen everyRow;
        everyRow.everyRow = true;
        srv.zeit.Open(everyRow);
        graph.FillGraf();
        paint(graph, image);
    }
    state.counters["points"] = graph.ChartFX1->PointCount();
}
BENCHMARK(BM_HrmGraphFirstFillAndPaint)->Apply(hourAndTenHours);

// The painting alone, of a graph filled once: what the plot's pixel columns show costs the same
// for an hour and for ten hours of samples.
void BM_HrmGraphPaint(benchmark::State& state)
{
    const int samples = int(state.range(0));
    server(samples > tenyeardb::kHourSamples ? 3 : 1);
    TzwHRMGraph graph;
    graph.resize(1000, 640);
    graph.XPButton9->SetDown(true);
    graph.XPButton13->SetDown(true);
    graph.FillGraf();
    QImage image(graph.ChartFX1->size().expandedTo(QSize(780, 580)), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paint(graph, image);
    }
    state.counters["points"] = graph.ChartFX1->PointCount();
}
BENCHMARK(BM_HrmGraphPaint)->Apply(hourAndTenHours);

void BM_HrmGraphFillAndPaint(benchmark::State& state)
{
    fillAndPaint(state, false, int(state.range(0)));
}
BENCHMARK(BM_HrmGraphFillAndPaint)->Apply(hourAndTenHours);

void BM_HrmGraphFillAndPaintWithComparison(benchmark::State& state)
{
    fillAndPaint(state, true, int(state.range(0)));
}
BENCHMARK(BM_HrmGraphFillAndPaintWithComparison)->Apply(hourAndTenHours);

}  // namespace

ORV_OFFSCREEN_BENCHMARK_MAIN()
