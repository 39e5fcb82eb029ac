// The database work of a heart-rate import into the ten-year database: a new unit with its
// block and 3,600 samples (an hour at one second) with twelve laps, written in one transaction
// through prepared statements. Goal: under 50 ms.
//
// And the import of files of 1 and 10 million samples through the import window (the file read,
// the pages filled, the unit and its samples written into an empty athlete database), each run
// in a process of its own so that its peak memory is its own: a file that states no interval
// (nothing bounds the number of its samples) is imported whole; one whose length states an hour
// at one sample a second is refused as damaged before its samples are read. Goal: a sample
// costs the bytes of its values, so that the largest file the reader takes (256 MB) is imported
// within the memory of an ordinary laptop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "bench/benchserver.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "formats/hrmfile.h"
#include "exchange/hrmimport.h"
#include "exchange/hrmimportwriter.h"
#include "platform/vcl/testhooks.h"

namespace {

TorvServer& server()
{
    static TorvServer* s = [] {
        const TFormatSettings german = GermanFormatSettings();
        return tenyeardb::OpenServer(tenyeardb::Generate(tenyeardb::TemplatePath()), &german);
    }();
    return *s;
}

HrmImportInput hourOfSamples()
{
    HrmImportInput in;
    in.datum = QStringLiteral("15.07.2008");
    in.zeit = QStringLiteral("01:00:00");
    in.startzeit = QStringLiteral("09:12:01");
    in.maxpuls = QStringLiteral("185");
    in.ruhepuls = QStringLiteral("48");
    in.gewicht = QStringLiteral("72");
    in.kalorien = QStringLiteral("812");
    in.meter = QStringLiteral("10000");
    in.interval = 1;
    in.speedColumn = 2;
    in.cadenceColumn = 3;
    in.heightColumn = 4;
    in.splitColumn = 5;
    QList<QStringList> rows;
    for (int k = 0; k < 3600; ++k)
        rows.append({HrmImportWriter::TimeText(k * 1000LL), QString::number(120 + k % 50), QStringLiteral("100"),
                     QString::number(80 + k % 10), QString::number(100 + k % 40), QStringLiteral("0.027778")});
    in.samples = HrmSampleTable(rows);
    for (int lap = 1; lap <= 12; ++lap)
        in.laps.append({QString::number(lap), HrmImportWriter::TimeText(lap * 300000LL), QStringLiteral("150"),
                        QStringLiteral("130"), QStringLiteral("145"), QStringLiteral("165"), QStringLiteral("112"),
                        QStringLiteral("21"), QStringLiteral("1000")});
    in.lapColumns = 9;
    return in;
}

void BM_HrmImportHourOfSamples(benchmark::State& state)
{
    FormatSettings() = GermanFormatSettings();  // the date field holds a German date
    TorvServer& srv = server();
    const HrmImportInput in = hourOfSamples();
    for (auto _ : state) {
        HrmImportWriter writer;
        if (!writer.Write(in))
            state.SkipWithError(writer.Error().toUtf8().constData());
    }
    state.counters["units"] = srv.daten.RecordCount();
}
BENCHMARK(BM_HrmImportHourOfSamples)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// An exercise file of `samples` samples of pulse, speed, cadence and altitude (16 bytes a line;
// the altitude rises a metre every 131,072 samples, so that the unit's climb fits its field),
// in /tmp, written at the first call and kept for later runs. `hour`: its length states an hour
// at one sample a second; else it states no interval and no length.
QString millionsFile(int samples, bool hour)
{
    const QString path = QStringLiteral("/tmp/orv_bench_hrm_%1%2.hrm").arg(samples).arg(hour ? "_hour" : "");
    if (QFile::exists(path))
        return path;
    QFile f(path + QStringLiteral(".part"));
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write("[Params]\r\nVersion=106\r\nSMode=111000000\r\nDate=20080715\r\nStartTime=9:12:01.0\r\n");
    if (hour)
        f.write("Length=01:00:00.0\r\nInterval=1\r\n");
    f.write("MaxHR=185\r\nRestHR=48\r\nWeight=72\r\n\r\n[HRData]\r\n");
    QByteArray chunk;
    for (int k = 0; k < samples; ++k) {
        chunk += QByteArray::number(120 + k % 50) + '\t' + QByteArray::number(100 + k % 30) + '\t' +
                 QByteArray::number(80 + k % 10) + '\t' + QByteArray::number(100 + (k >> 16) % 2) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    f.close();
    QFile::rename(path + QStringLiteral(".part"), path);
    return path;
}

// Peak resident memory of this process in MB.
double peakMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void BM_HrmImportMillions(benchmark::State& state)
{
    const int samples = int(state.range(0));
    const bool hour = state.range(1) != 0;
    const QString file = millionsFile(samples, hour);
    std::vector<double> peaks;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--import-once"), file});
        child.waitForFinished(-1);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || out.size() != 3) {
            state.SkipWithError(child.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(out[0].toDouble() / 1000.0);
        peaks.push_back(out[1].toDouble());
        state.counters["rows"] = out[2].toDouble();
    }
    if (!peaks.empty()) {
        std::sort(peaks.begin(), peaks.end());
        state.counters["peak_MB"] = peaks[peaks.size() / 2];
    }
    state.counters["file_MB"] = double(QFileInfo(file).size()) / (1 << 20);
}
BENCHMARK(BM_HrmImportMillions)
    ->ArgNames({"samples", "hour"})
    ->Args({1000000, 0})
    ->Args({10000000, 0})
    ->Args({1000000, 1})
    ->Args({10000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The child of BM_HrmImportMillions: imports the file into an empty athlete database through the
// import window and prints the milliseconds, its peak memory in MB and the sample rows written.
// A file the reader refuses is read by the reader alone (the window would show the refusal).
int importOnce(const QString& file)
{
    // The process ends with _exit, past every destructor: the temporary folder (a database of up to
    // hundreds of MB) is removed by hand before each end.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("athlet.orv"));
    if (!QFile::copy(tenyeardb::TemplatePath(), path))
        return 1;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    FormatSettings() = GermanFormatSettings();
    const TFormatSettings german = GermanFormatSettings();
    TorvServer* srv = tenyeardb::OpenServer(path, &german);
    QElapsedTimer timer;
    timer.start();
    {
        HrmFile probe;
        if (file.contains(QStringLiteral("_hour"))) {
            const bool read = probe.Read(file);
            std::printf("%.3f %.1f %d\n", timer.nsecsElapsed() / 1e6, peakMB(), read ? 1 : 0);
            std::fflush(stdout);
            dir.remove();
            _exit(read ? 1 : 0);  // the file is to be refused
        }
    }
    // A message box would wait for a user: any is a failure of the run, named on its error output.
    ScriptedAnswers::activate([folder = dir.path()](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        QDir(folder).removeRecursively();
        _exit(1);
    });
    ThrmImport window(nullptr, true, true, true, file);
    if (!window.ReadFile())
        return 1;
    window.Button1Click(nullptr);
    window.Button2Click(nullptr);
    const double ms = timer.nsecsElapsed() / 1e6;
    const int rows = srv->orvDB.ExecuteScalar(QStringLiteral("SELECT count(*) FROM zeit WHERE zei_hrm = 1")).toInt();
    std::printf("%.3f %.1f %d\n", ms, peakMB(), rows);
    std::fflush(stdout);
    dir.remove();
    _exit(window.ModalResult() == mrOk ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--import-once") == 0)
        return importOnce(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
