// The split page of the entry window in the started program, on the ten-year database with a
// two-hour ride (7,200 heart-rate samples, one a second) as its newest unit: the tab "HF" chosen
// as the user clicks it, the split grid filled with the samples under the busy window and the
// window painted (goal: 100 ms), beside its floor: the tab's statement read forwards once by
// SQLite, every column of every row taken. Offscreen unless QT_QPA_PLATFORM names a platform:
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

// A copy of the ten-year database with the ride added as its newest unit.
QString databaseWithRide()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("ausfahrt.orv"));
    if (!QFile::copy(tenyeardb::Generate(tenyeardb::TemplatePath()), path))
        std::abort();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    tenyeardb::exec(db, "BEGIN");
    tenyeardb::exec(db,
                    "INSERT INTO DATEN (dat_Id, Datum, Ort, Form, Startzeit, Zeit, Meter, Hoehendifferenz, "
                    "Belastungsart, Sportart, Belastungsstufe, trainingsblock) VALUES (10001, 45300, 'Ausfahrt', 1, "
                    "0.3, 0.0833333, 60000, 0, 1, 1, 1, 1000)");
    tenyeardb::InsertSamples(db, kRide, kRideSamples);
    tenyeardb::exec(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

// The program on the database, the entry window on the ride's split page.
void programOnRide()
{
    if (MainForm && MainForm->databaseOpen())
        return;
    StartProgram({databaseWithRide()});
    if (!MainForm || !MainForm->databaseOpen())
        std::abort();
    QApplication::setActiveWindow(MainForm);
    orvServer->daten.Locate(QStringLiteral("dat_Id"), kRide);
    eingabe->selectPage(eingabe->TabSheet5);
    QApplication::processEvents();
    // A real window server shows the window a little later.
    for (int i = 0; i < 100 && !(eingabe->windowHandle() && eingabe->windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void BM_HeartRateTabOfTwoHours(benchmark::State& state)
{
    programOnRide();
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
    if (eingabe->StringGrid1->RowCount() - 1 != kRideSamples)
        state.SkipWithError("the tab does not show the ride's samples");
}
BENCHMARK(BM_HeartRateTabOfTwoHours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeartRateTabOfTwoHoursFloor(benchmark::State& state)
{
    programOnRide();
    const QString sql = zwgrid::readSql(kRide, true, false);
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
    if (rows != kRideSamples)
        state.SkipWithError("not every sample was read");
}
BENCHMARK(BM_HeartRateTabOfTwoHoursFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
