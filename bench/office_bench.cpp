// Speed of the spreadsheet layer: an import source of 10,000 rows and 12 columns reads in well
// under a third of a second (".xlsx", and ".xls" where python3-xlwt can make the workbook), and
// an export of 10,000 rows of 20 text cells saves within three seconds. A workbook of 250 KB
// holding one string of 240 MB is refused when the string's length is read: within a second and
// the memory of the part that holds it (peak_MB: the peak resident memory of the read).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <zip.h>

#include "platform/office/sheettablesource.h"
#include "platform/office/workbookwriter.h"

namespace {

// Counts data rows only. Row 0 holds the header, so each sheet holds kRows + 1 rows, and readAll
// expects exactly kRows rows back.
constexpr int kRows = 10000;

// One temporary folder for the whole process, made on the first call. The static keeps it, and
// every workbook in it, until exit, so the cached paths below stay valid across benchmarks.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 12 columns of the shape an import meets: dates, times, numbers and texts.
QString importXlsx()
{
    // The lambda runs once, on the first call, and its result is cached. Later calls return the
    // same path, so the workbook is written once however many iterations and repetitions run. An
    // empty path means the save failed; it is cached too, so every run of the benchmark skips.
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("import.xlsx"));
        WorkbookWriter book;
        WorksheetWriter& s = book.AddSheet();
        const char* header[] = {"Datum", "Startzeit", "Zeit", "Meter",  "Sportart", "Form",
                                "Puls",  "Max. Puls", "Ort",  "Wetter", "Gewicht",  "Notiz"};
        for (int c = 0; c < 12; ++c)
            s.SetText(0, c, QString::fromLatin1(header[c]));
        for (int r = 1; r <= kRows; ++r) {
            s.SetDateTime(r, 0, 39569 + r);
            // A fraction of a day per whole hour: r = 25 gives 1/24, shown as 01:00 through the
            // "hh:mm" format.
            s.SetDateTime(r, 1, (r % 24) / 24.0, QStringLiteral("hh:mm"));
            // The same minute and second as column 2 of the .xls script: r = 61 gives minute 1,
            // second 2.
            s.SetDateTime(r, 2, EncodeTime(0, r % 60, r % 59, 0));
            s.SetNumber(r, 3, 5000 + r);
            s.SetText(r, 4, r % 2 ? QStringLiteral("Laufen") : QStringLiteral("Radfahren"));
            s.SetText(r, 5, QStringLiteral("Form %1").arg(r % 7));
            s.SetNumber(r, 6, 120 + r % 40);
            s.SetNumber(r, 7, 160 + r % 30);
            s.SetText(r, 8, QStringLiteral("Köln %1").arg(r % 100));
            s.SetText(r, 9, QStringLiteral("sonnig"));
            s.SetNumber(r, 10, 70.5 + (r % 10) / 10.0);
            s.SetText(r, 11, QStringLiteral("Einheit Nummer %1").arg(r));
        }
        // A failed save yields the empty path, which BM_ReadXlsx10000Rows12Columns turns into a
        // skip.
        if (!book.Save(p).Ok())
            return QString();
        return p;
    }();
    return path;
}

// The same shape written by xlwt; empty when python3-xlwt is not installed.
QString importXls()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("import.xls"));
        // Only %1 is a Qt place marker, so arg() puts kRows there and leaves the "%d" markers to
        // Python. The output path arrives as sys.argv[1]. The sheet name "Tabelle1" is the table
        // readAll asks for, with a trailing "$".
        const QString script = QStringLiteral(R"(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Tabelle1")
d, t = xlwt.easyxf(num_format_str="DD.MM.YYYY"), xlwt.easyxf(num_format_str="h:mm:ss")
for c, h in enumerate(["Datum", "Startzeit", "Zeit", "Meter", "Sportart", "Form",
                       "Puls", "Max. Puls", "Ort", "Wetter", "Gewicht", "Notiz"]):
    ws.write(0, c, h)
for r in range(1, %1 + 1):
    ws.write(r, 0, datetime.date(2008, 5, 1) + datetime.timedelta(days=r), d)
    ws.write(r, 1, datetime.time(r % 24, 0), t)
    ws.write(r, 2, datetime.time(0, r % 60, r % 59), t)
    ws.write(r, 3, 5000 + r)
    ws.write(r, 4, "Laufen" if r % 2 else "Radfahren")
    ws.write(r, 5, "Form %d" % (r % 7))
    ws.write(r, 6, 120 + r % 40)
    ws.write(r, 7, 160 + r % 30)
    ws.write(r, 8, "Köln %d" % (r % 100))
    ws.write(r, 9, "sonnig")
    ws.write(r, 10, 70.5 + (r % 10) / 10.0)
    ws.write(r, 11, "Einheit Nummer %d" % r)
wb.save(sys.argv[1])
)")
                                   .arg(kRows);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, p});
        // A run past two minutes, a non-zero exit (as when xlwt cannot be imported) or no file
        // written all cache the empty path. If the interpreter cannot be started, waitForFinished
        // returns false.
        if (!python.waitForFinished(120000) || python.exitCode() != 0 || !QFile::exists(p))
            return QString();
        return p;
    }();
    return path;
}

// Each iteration opens the file anew and reads every row of "Tabelle1$", so the time covers both
// opening and parsing. A short read, with a row count other than kRows or a first row without 12
// cells, marks the run failed instead of timing a partial read.
void readAll(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        auto source = OpenExcelSource(path);
        if (!source.Ok()) {
            state.SkipWithError(source.Error().Text().toStdString().c_str());
            return;
        }
        auto rows = source.Value()->Rows(QStringLiteral("Tabelle1$"));
        if (!rows.Ok() || rows.Value().size() != kRows || rows.Value()[0].size() != 12) {
            state.SkipWithError("the workbook did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(rows.Value());
    }
}

void BM_ReadXlsx10000Rows12Columns(benchmark::State& state)
{
    // The workbook is made before the loop, so writing it is never part of the measured time.
    const QString path = importXlsx();
    if (path.isEmpty()) {
        state.SkipWithError("the benchmark workbook could not be written");
        return;
    }
    readAll(state, path);
}
// Three reads per repetition and five repetitions; only the aggregates over the repetitions are
// reported.
BENCHMARK(BM_ReadXlsx10000Rows12Columns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadXls10000Rows12Columns(benchmark::State& state)
{
    const QString path = importXls();
    if (path.isEmpty()) {
        state.SkipWithError("python3-xlwt is not installed: no .xls workbook to read");
        return;
    }
    readAll(state, path);
}
BENCHMARK(BM_ReadXls10000Rows12Columns)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The statistics export's case: every cell a text, the whole workbook built and saved.
void BM_Write10000Rows20TextCells(benchmark::State& state)
{
    // Every iteration saves to this one path, overwriting the last save.
    const QString path = folder().filePath(QStringLiteral("export.xlsx"));
    // The whole workbook is built from nothing and saved inside each iteration, so both steps are
    // timed. Cells read like "3:4,5" for r = 3, c = 4.
    for (auto _ : state) {
        WorkbookWriter book;
        WorksheetWriter& s = book.AddSheet();
        for (int c = 0; c < 20; ++c)
            s.SetText(0, c, QStringLiteral("Spalte %1").arg(c + 1));
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 0; c < 20; ++c)
                s.SetText(r, c, QStringLiteral("%1:%2,5").arg(r).arg(c));
            // Only even rows get the fill: 5,000 of the 10,000 data rows.
            if (r % 2 == 0)
                s.SetRowFill(r, ExcelColorIndexRgb(37));
        }
        const OfficeResult<void> saved = book.Save(path);
        if (!saved.Ok()) {
            state.SkipWithError(saved.Error().Text().toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_Write10000Rows20TextCells)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The process's resident memory in MB: its peak since the last reset, and the reset.
double peakResidentMB()
{
    // The VmHWM line gives kB: "VmHWM:   123456 kB" yields 123456 / 1024, about 120.6 MB. The
    // function returns 0 when the file cannot be opened or has no such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void resetPeakResident()
{
    // Writing "5" to this Linux file resets the process's peak resident size to its current size.
    // If the file cannot be opened, nothing is reset.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A minimal package written by hand: the relationships, a workbook, one sheet whose cell A1 points
// at shared string 0, and a shared-strings part with one run of 240 << 20 = 251,658,240 'x'. The
// run compresses to a small file, and file_KB reports its size.
QString hugeStringXlsx()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("langtext.xlsx"));
        const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        // The vector owns the bytes that zip_source_buffer only points to (its last argument, 0,
        // tells libzip not to free them). They are read at zip_close, which runs while the vector
        // is still alive.
        const std::vector<std::pair<const char*, QByteArray>> parts = {
            {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"" +
                                rel +
                                "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                "</Relationships>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
                 rel +
                 "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rId2\" Type=\"" +
                 rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
            {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + rel +
                                    "\"><sheets><sheet name=\"T\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet " + ns +
                 "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>"},
            {"xl/sharedStrings.xml", "<sst " + ns + "><si><t>" + QByteArray(240 << 20, 'x') + "</t></si></sst>"},
        };
        int error = 0;
        // Creates the archive, or empties an existing file of that name.
        zip_t* z = zip_open(QFile::encodeName(p).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : parts)
            zip_file_add(z, name, zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                         ZIP_FL_OVERWRITE);
        // The parts are compressed and written here, not at zip_file_add.
        zip_close(z);
        return p;
    }();
    return path;
}

void BM_RefuseXlsxWithAHugeSharedString(benchmark::State& state)
{
    const QString path = hugeStringXlsx();
    double peak = 0;
    for (auto _ : state) {
        // The reset and the baseline are taken with the clock paused, so only OpenExcelSource is
        // timed.
        state.PauseTiming();
        resetPeakResident();
        const double before = peakResidentMB();
        state.ResumeTiming();
        OfficeResult<std::unique_ptr<TableSource>> source = OpenExcelSource(path);
        // Here success is the failure: the workbook must be refused.
        if (source.Ok())
            state.SkipWithError("the workbook was read");
        state.PauseTiming();
        // After the reset, the peak starts at the current size, so the difference is the most
        // memory the open added. A baseline of 50 MB and a peak of 80 MB record 30 MB; the largest
        // figure over the iterations is kept.
        peak = std::max(peak, peakResidentMB() - before);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_KB"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_RefuseXlsxWithAHugeSharedString)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
