/*
 * Lists printers, runs the printer setup and print dialogs, and sends prepared reports to a
 * printer or to a PDF file. PrintToTarget chooses between PrintPreparedReport, which picks a
 * printer and paints every page through PaintToPrinter, and a PDF written by TRenderPDF. Two
 * function-local statics hold test state. One is a printer list plus dialog answers that the
 * listing functions and both dialogs consult before the system. The other is a capture that makes
 * PrintPreparedReport record jobs instead of printing. Each is switched by the set/clear or
 * start/stop functions at the end.
 */
#include "platform/report/reportprinter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/report/reportpainter.h"
#include "platform/report/renderpdf.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/testhooks.h"

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ReportPrinter", text);
}

// While active is set, PrintPreparedReport appends each job to jobs and prints nothing. Both start
// and stop empty the list.
struct CaptureState {
    bool active = false;
    QList<TPrintJob> jobs;
};

CaptureState& capture()
{
    static CaptureState s;
    return s;
}

// When listActive is set, printers replaces the system's list, even if it is empty. An empty
// setupAnswer or printAnswer leaves its dialog to the normal path.
struct PrinterStandIns {
    bool listActive = false;
    QList<TPrinterStandIn> printers;
    std::function<bool(TPrinterSettings&)> setupAnswer;
    std::function<bool(TPrintTarget&, const QString&)> printAnswer;
};

PrinterStandIns& standIns()
{
    static PrinterStandIns s;
    return s;
}

QString withLocation(const QString& name, const QString& location)
{
    // Without a location, only the name is shown.
    if (location.isEmpty())
        return name;
    return Tr("%1 an %2").arg(name, location);
}

// Long-side and automatic duplex both map to Vertical. Any value not listed falls back to Simplex.
TDuplexMode DuplexOf(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexNone:
        return TDuplexMode::Simplex;
    case QPrinter::DuplexShortSide:
        return TDuplexMode::Horizontal;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        return TDuplexMode::Vertical;
    }
    return TDuplexMode::Simplex;
}

}  // namespace

QStringList AvailablePrinters()
{
    if (standIns().listActive) {
        QStringList names;
        for (const TPrinterStandIn& p : standIns().printers)
            names << p.Name;
        return names;
    }
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName()
{
    if (standIns().listActive)
        return standIns().printers.isEmpty() ? QString() : standIns().printers.first().Name;
    return QPrinterInfo::defaultPrinterName();
}

QString PrinterCaption(const QString& printerName)
{
    if (standIns().listActive) {
        const QList<TPrinterStandIn>& printers = standIns().printers;
        if (printers.isEmpty())
            return Tr("Kein Drucker installiert!");
        // An empty name matches the first listed printer. An unknown name is returned as it
        // stands.
        for (const TPrinterStandIn& p : printers)
            if (printerName.isEmpty() || p.Name == printerName)
                return withLocation(p.Name, p.Location);
        return printerName;
    }
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // An unknown printer is shown by the name given, unless no printer exists at all.
    if (info.isNull()) {
        if (AvailablePrinters().isEmpty())
            return Tr("Kein Drucker installiert!");
        return printerName;
    }
    // The system's description is preferred over the queue name when it has one.
    const QString name = info.description().isEmpty() ? info.printerName() : info.description();
    return withLocation(name, info.location());
}

bool ExecutePrinterSetup(TPrinterSettings& settings, QWidget* parent)
{
    if (standIns().setupAnswer)
        return standIns().setupAnswer(settings);
    // Under scripted answers no real dialog may open, so the missing answer is reported and the
    // setup counts as cancelled.
    if (ScriptedAnswers::active()) {
        ScriptedAnswers::reportFailure(QStringLiteral("unanswered printer properties dialog"));
        return false;
    }
    QPrinterInfo info = settings.PrinterName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                       : QPrinterInfo::printerInfo(settings.PrinterName);
    QPrinter printer(info, QPrinter::HighResolution);
    // The dialog starts from the stored settings, with at least one copy.
    printer.setCopyCount(std::max(1, settings.Copies));
    printer.setCollateCopies(settings.Collate);
    printer.setDuplex(QtDuplexMode(settings.Duplex));
    QWidget* owner = DialogOwner(parent);
    QPrintDialog dialog(&printer, owner);
    const TOwnerPlacement placement(&dialog, owner);
    // Only the printer and its options are chosen here; which pages go out is the report's matter.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only an accepted dialog writes back; cancelling leaves settings untouched.
    settings.PrinterName = printer.printerName();
    settings.Copies = std::max(1, printer.copyCount());
    settings.Collate = printer.collateCopies();
    settings.Duplex = DuplexOf(printer.duplex());
    return true;
}

// The reverse of DuplexOf for the three modes: Vertical is the long side, Horizontal the short
// side.
QPrinter::DuplexMode QtDuplexMode(TDuplexMode duplex)
{
    switch (duplex) {
    case TDuplexMode::Simplex:
        return QPrinter::DuplexNone;
    case TDuplexMode::Vertical:
        return QPrinter::DuplexLongSide;
    case TDuplexMode::Horizontal:
        return QPrinter::DuplexShortSide;
    }
    return QPrinter::DuplexNone;
}

void ApplyPrinterSettings(const TPrinterSettings& settings, QPageLayout::Orientation orientation, QPrinter& printer)
{
    // A copy count below 1 prints once.
    printer.setCopyCount(std::max(1, settings.Copies));
    printer.setCollateCopies(settings.Collate);
    printer.setDuplex(QtDuplexMode(settings.Duplex));
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // After the layout, which would set the margins again: the pages carry their own margins and
    // are drawn from the sheet's corner.
    printer.setFullPage(true);
}

void PaintToPrinter(const TPreparedReport& report, QPrinter& printer)
{
    // An empty report sends no job at all.
    if (report.pageCount() == 0)
        return;
    printer.setDocName(report.title);
    QPainter painter;
    // begin fails when the printer refuses the job, and the exception names the printer.
    if (!painter.begin(&printer))
        throw Exception(Tr("Der Drucker \"%1\" kann den Druckauftrag nicht annehmen.").arg(printer.printerName()));
    for (int i = 0; i < report.pageCount(); ++i) {
        // newPage comes between pages, never before the first. If it fails, the painter is ended
        // before the throw.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw Exception(Tr("Der Druckauftrag \"%1\" ist fehlgeschlagen.").arg(report.title));
        }
        PaintReportPage(painter, report.pages[size_t(i)]);
    }
    // Failures the printer reports only at the end, through end() or its state, still make the job
    // fail.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Exception(Tr("Der Druckauftrag \"%1\" ist fehlgeschlagen.").arg(report.title));
}

void PrintPreparedReport(const TPreparedReport& report, const TPrinterSettings& settings)
{
    if (report.pageCount() == 0)
        return;
    if (capture().active) {
        // While capturing, a PDF-format printer receives the settings only so that the copy count
        // and collation it accepts can be read back. The report and settings are recorded; nothing
        // is printed or written.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);  // never a device, also when one is installed
        ApplyPrinterSettings(settings, report.orientation, printer);
        TPrintJob job;
        job.settings = settings;
        // An empty printer name is recorded as the default printer's name.
        job.printerName = settings.PrinterName.isEmpty() ? DefaultPrinterName() : settings.PrinterName;
        job.copyCount = printer.copyCount();
        job.collateCopies = printer.collateCopies();
        job.duplex = QtDuplexMode(settings.Duplex);  // a PDF printer keeps no duplex to read back
        job.report = report;
        PrintJobCapture::record(std::move(job));
        return;
    }
    const QStringList printers = AvailablePrinters();
    // With no printer installed, the print dialog is shown. Cancelling ends quietly; accepting
    // without a file name raises an error.
    if (printers.isEmpty()) {
        // Without a printer the print can still be kept: the print dialog offers a PDF file.
        TPrintTarget chosen{QString(), settings};
        if (!ExecutePrintDialog(chosen, report.title))
            return;
        if (chosen.FileName.trimmed().isEmpty())
            throw Exception(Tr("Es ist kein Drucker installiert."));
        PrintToTarget(report, chosen);
        return;
    }
    QPrinterInfo info;
    // No name means the default printer, or the first listed one when there is no default. A named
    // printer that is not installed raises an error rather than falling back.
    if (settings.PrinterName.isEmpty()) {
        info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            info = QPrinterInfo::printerInfo(printers.first());
    } else {
        info = QPrinterInfo::printerInfo(settings.PrinterName);
        if (info.isNull())
            throw Exception(Tr("Der Drucker \"%1\" ist nicht installiert.").arg(settings.PrinterName));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    ApplyPrinterSettings(settings, report.orientation, printer);
    PaintToPrinter(report, printer);
}

void PrintToTarget(const TPreparedReport& report, const TPrintTarget& target)
{
    // A file name, after trimming, sends the report to a PDF written through WriteFileSafely at
    // 300. An empty name prints with target.Printer.
    const QString file = target.FileName.trimmed();
    if (file.isEmpty()) {
        PrintPreparedReport(report, target.Printer);
        return;
    }
    WriteFileSafely(FileNameWithExtension(file, QStringLiteral(".pdf")),
                    [&](QIODevice& out) { TRenderPDF::WritePdf(report, out, 300, QStringLiteral("Orvalo 5")); });
}

QString PrintDocumentName(const QString& title)
{
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    return name.isEmpty() ? Tr("Druck") : name;
}

QString ProposedPdfFileName(const QString& documentName)
{
    // In the working folder while it lies in the home folder, else in the home folder, as the
    // toolkit's dialog proposes; the whole name, as a date's dots are no file type.
    const QString home = QDir::homePath();
    const QString current = QDir::currentPath();
    // The added '/' stops a sibling folder whose name merely starts with the home folder's name
    // from counting as inside it.
    const QString folder = current == home || current.startsWith(home + QLatin1Char('/')) ? current : home;
    return QDir(folder).filePath(documentName + QStringLiteral(".pdf"));
}

bool ExecutePrintDialog(TPrintTarget& target, const QString& title, QWidget* parent)
{
    // The dialog proposes the document's name as the PDF file's: one with a "/" in it (a date
    // in English) would name folders that are not there.
    const QString documentName = PrintDocumentName(title);
    // A set answer receives the cleaned document name and alone decides the result; no dialog is
    // shown.
    if (standIns().printAnswer)
        return standIns().printAnswer(target, documentName);
    if (ScriptedAnswers::active()) {
        ScriptedAnswers::reportFailure(QStringLiteral("unanswered print dialog"));
        return false;
    }
    const QString printerName = target.Printer.PrinterName;
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // No printer at all: the dialog starts on its PDF file.
    QPrinter printer(info, QPrinter::HighResolution);
    // With no printer found, the printer is switched to PDF output so the dialog opens on the file
    // choice.
    if (info.isNull())
        printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setDocName(documentName);
    // A file name given by the caller comes first; a proposed name is set only when no printer was
    // found.
    if (!target.FileName.trimmed().isEmpty())
        printer.setOutputFileName(target.FileName.trimmed());
    else if (info.isNull())
        // The toolkit's own proposal takes what follows the name's last dot for a file type and
        // drops it: "... bis zum 31.12.2023" would become "... bis zum 31.12.pdf".
        printer.setOutputFileName(ProposedPdfFileName(documentName));
    printer.setCopyCount(std::max(1, target.Printer.Copies));
    printer.setCollateCopies(target.Printer.Collate);
    printer.setDuplex(QtDuplexMode(target.Printer.Duplex));
    QWidget* owner = DialogOwner(parent);
    QPrintDialog dialog(&printer, owner);
    const TOwnerPlacement placement(&dialog, owner);
    dialog.setWindowTitle(Tr("Drucken"));
    // File output is offered, so a PDF can be chosen where printers exist as well.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Every page goes out: the pages were laid out before the dialog.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A PDF choice records only the file name, and target's printer settings stay as they were. An
    // empty file name counts as cancelled.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The file is written by the program's own PDF output, into a temporary file first.
        if (printer.outputFileName().trimmed().isEmpty())
            return false;
        target.FileName = printer.outputFileName();
        return true;
    }
    // A printer choice clears any file name, so PrintToTarget prints. The printer, copies (at
    // least 1), collation and duplex are taken over.
    target.FileName.clear();
    target.Printer.PrinterName = printer.printerName();
    target.Printer.Copies = std::max(1, printer.copyCount());
    target.Printer.Collate = printer.collateCopies();
    target.Printer.Duplex = DuplexOf(printer.duplex());
    return true;
}

void PrintDialogStandIn::set(std::function<bool(TPrintTarget&, const QString&)> answer)
{
    standIns().printAnswer = std::move(answer);
}

void PrintDialogStandIn::clear()
{
    standIns().printAnswer = {};
}

void PrinterListStandIn::set(const QList<TPrinterStandIn>& printers)
{
    // Even an empty list takes effect: AvailablePrinters then returns no printers, as on a machine
    // without one.
    standIns().listActive = true;
    standIns().printers = printers;
}

void PrinterListStandIn::clear()
{
    standIns().listActive = false;
    standIns().printers.clear();
}

bool PrinterListStandIn::active()
{
    return standIns().listActive;
}

void PrinterSetupStandIn::set(std::function<bool(TPrinterSettings&)> answer)
{
    standIns().setupAnswer = std::move(answer);
}

void PrinterSetupStandIn::clear()
{
    standIns().setupAnswer = {};
}

void PrintJobCapture::start()
{
    // Starting discards the jobs of any earlier capture.
    capture().active = true;
    capture().jobs.clear();
}

void PrintJobCapture::stop()
{
    // Stopping also discards the recorded jobs, so they must be read before stop.
    capture().active = false;
    capture().jobs.clear();
}

bool PrintJobCapture::active()
{
    return capture().active;
}

const QList<TPrintJob>& PrintJobCapture::jobs()
{
    return capture().jobs;
}

void PrintJobCapture::record(TPrintJob job)
{
    // Jobs are appended in the order PrintPreparedReport records them.
    capture().jobs.push_back(std::move(job));
}
