// Speed of the cabinet library: a 100 MB file written into an MSZIP cabinet and extracted again,
// beside the outside tool gcab doing the same with the same file. The source is generated once
// into the temporary folder: database-like pages of 4 KiB with records of numbers and short
// texts, which compress about as well as an athlete's database.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "platform/cabinet/cabcompressor.h"
#include "platform/cabinet/cabdecompressor.h"
#include "platform/cabinet/cabformat.h"
#include "platform/cabinet/cabtargetfile.h"

namespace {

// 100 MiB, that is 104,857,600 bytes, which 4,096 divides exactly into 25,600 pages.
constexpr int64_t kSize = 100 * 1024 * 1024;
const QString kFolder = QStringLiteral("/tmp/orv_cabinet_bench");
const QString kSource = kFolder + QStringLiteral("/daten.orv");
const QString kCabinet = kFolder + QStringLiteral("/backup.cab");
const QString kGcabCabinet = kFolder + QStringLiteral("/gcab.cab");

// Keeps an existing source when it already has exactly kSize bytes; otherwise the whole file is
// written again.
void MakeSource()
{
    if (QFileInfo(kSource).size() == kSize)
        return;
    QDir().mkpath(kFolder);
    QFile f(kSource);
    f.open(QIODevice::WriteOnly);
    // The fixed seed makes every generated source byte-for-byte the same, so the ratio and the
    // timings of separate runs compare.
    QRandomGenerator rng(42);
    static const char* const places[] = {"Stadtpark", "Waldlauf", "Bahn", "Rhein", "Berg", "Halle"};
    QByteArray page(4096, '\0');
    for (int64_t written = 0; written < kSize; written += page.size()) {
        page.fill('\0');
        // Records start at offset 8, and a new one starts only while pos is below 3,500. The
        // longest text is "Stadtpark 999", 13 bytes, so a record starting at 3,499 ends by 3,526,
        // within the page. Everything after the last record stays zero.
        int pos = 8;
        while (pos < 3500) {
            char* p = page.data() + pos;
            cabformat::PutU32(p, uint32_t(written / 64 + pos));
            cabformat::PutU32(p + 4, rng.bounded(40000u));     // date
            cabformat::PutU32(p + 8, rng.bounded(86400000u));  // duration
            cabformat::PutU16(p + 12, uint16_t(100 + rng.bounded(90)));
            const QByteArray text = QByteArray(places[rng.bounded(6)]) + " " + QByteArray::number(rng.bounded(1000));
            std::memcpy(p + 14, text.constData(), size_t(text.size()));
            // Each record takes a 14-byte head, its text and 0 to 7 bytes of gap. For example,
            // "Bahn 7" gives 14 + 6 + gap.
            pos += 14 + text.size() + int(rng.bounded(8));
        }
        f.write(page);
    }
}

// Gives the compressor a read-only descriptor for the source, or -1 when it cannot be opened.
// errno is read straight after open so that no later call overwrites it. The DOS date and time
// come from the file's modification time.
int OpenSource(const QString& source, uint16_t& date, uint16_t& time, uint16_t& attribs, int& error)
{
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    error = errno;
    cabformat::ToDosDateTime(QFileInfo(source).lastModified(), date, time);
    attribs = cabformat::kAttrArchive;
    return fd;
}

// With an argument of 0 the compressor keeps its default deflate level, and 6 sets that level.
// Each iteration builds a new compressor and rewrites backup.cab.
void WriteCabinet(benchmark::State& state)
{
    MakeSource();
    for (auto _ : state) {
        TCabErf erf;
        TCCAB cab;
        cab.CabinetName = QFileInfo(kCabinet).fileName();
        cab.CabinetPath = kFolder + QLatin1Char('/');
        TCabCompressorCallbacks cb;
        cb.GetOpenInfo = OpenSource;
        auto w = TCabCompressor::Create(erf, cab, cb);
        if (w && state.range(0) > 0)
            w->SetDeflateLevel(int(state.range(0)));
        // Any failure, whether creating the compressor, adding the file or flushing, marks the run
        // as skipped.
        if (!w || !w->AddFile(kSource, QStringLiteral("daten.orv"), false, tcompTYPE_MSZIP) || !w->FlushCabinet(false))
            state.SkipWithError("writing failed");
    }
    // The ratio is the cabinet's size over the source's size. For example, a cabinet of 31,457,280
    // bytes gives 0.3.
    state.counters["ratio"] = double(QFileInfo(kCabinet).size()) / double(kSize);
    state.SetBytesProcessed(state.iterations() * kSize);
}

void ExtractCabinet(benchmark::State& state)
{
    MakeSource();
    if (!QFileInfo::exists(kCabinet))
        WriteCabinet(state);
    const QString target = kFolder + QStringLiteral("/out/daten.orv");
    QDir().mkpath(kFolder + QStringLiteral("/out"));
    for (auto _ : state) {
        TCabErf erf;
        auto r = TCabDecompressor::Create(erf);
        std::unique_ptr<TCabTargetFile> file;
        const bool ok = r && r->Copy(QFileInfo(kCabinet).fileName(), kFolder + QLatin1Char('/'),
                                     [&](TFDINOTIFICATIONTYPE t, TFDINOTIFICATION& n) {
                                         if (t == TFDINOTIFICATIONTYPE::CopyFile) {
                                             file = std::make_unique<TCabTargetFile>();
                                             file->Open(target);
                                             n.Target = file.get();
                                         } else if (t == TFDINOTIFICATIONTYPE::CloseFileInfo) {
                                             return n.Target->Commit() ? 0 : -1;
                                         }
                                         return 0;
                                     });
        // Success needs both the copy to succeed and the extracted file to have exactly the
        // source's size.
        if (!ok || QFileInfo(target).size() != kSize)
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

// The outside tool on the same file, for comparison.
void RunGcab(benchmark::State& state, const QStringList& args)
{
    // Each iteration runs gcab in kFolder and waits at most 600,000 ms, ten minutes. A timeout or
    // a non-zero exit code marks the run as skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("gcab")).isEmpty()) {
        state.SkipWithError("gcab is not installed");
        return;
    }
    MakeSource();
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(kFolder);
        p.start(QStringLiteral("gcab"), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0)
            state.SkipWithError("gcab failed");
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

void GcabWrite(benchmark::State& state)
{
    // -c creates the cabinet, -z compresses it, and -n stores the file without its folder.
    RunGcab(state, {QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("-n"), kGcabCabinet, kSource});
}

void GcabExtract(benchmark::State& state)
{
    if (!QFileInfo::exists(kGcabCabinet))
        GcabWrite(state);
    QDir().mkpath(kFolder + QStringLiteral("/gcab_out"));
    // -x extracts, and -C puts the output into gcab_out.
    RunGcab(state, {QStringLiteral("-x"), QStringLiteral("-C"), kFolder + QStringLiteral("/gcab_out"), kGcabCabinet});
}

}  // namespace

// Each repetition makes one pass over the 100 MiB. Five repetitions are run, and only their
// aggregates are reported.
BENCHMARK(WriteCabinet)
    ->Arg(0)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ExtractCabinet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GcabWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GcabExtract)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
