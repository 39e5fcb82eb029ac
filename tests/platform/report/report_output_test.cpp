// Where prints go: the report system's setup hook and destinations, the printer settings on
// QPrinter, the preview window, the report project, the printer canvas of the weekly and monthly
// prints, window pictures, and the English texts of the layer.
#include "tests/platform/report/reportfixture.h"
#include "tests/support/pdfprint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QTranslator>
#include <QWidget>

#include "platform/report/printercanvas.h"
#include "platform/report/printformimage.h"
#include "platform/report/renderhtml.h"
#include "platform/report/renderpdf.h"
#include "platform/report/rendertext.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportproject.h"
#include "platform/report/reportsystem.h"
#include "tests/support/testenv.h"

namespace {

// Returns an empty array when the file is missing, so a missing output compares unequal to the
// expected text instead of throwing.
QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three pages of one detail row each (rows 250 mm high).
std::unique_ptr<TReport> threePages(TDataSet* ds)
{
    // Each detail row is 250 mm high, so every record fills its own page: addDays(3) gives three
    // pages and addDays(2) gives two.
    auto rep = std::make_unique<TReport>();
    rep->SetDataSet(ds);
    rep->SetUnits(ruMillimetres);
    rep->SetReportTitle(QStringLiteral("Liste"));
    rep->AddBand(btDetail, 250)->AddDBText(QStringLiteral("Meter"), 0, 0, 40);
    return rep;
}

// Runs f and returns the message of an Exception it throws, or "(no error)" so that a call that
// unexpectedly succeeds shows up in the comparison. Other exception types pass through.
template <class F>
QString errorOf(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

TEST_F(ReportTest, SetupHookRunsAroundTheReportAndCancelStopsIt)
{
    addDays(3);
    std::unique_ptr<TReport> rep = threePages(&units);
    int runs = 0;
    rep->BeforePrint = [&](TReport*, bool&) { ++runs; };
    TempFolder tmp;
    TRenderText text;
    TReportSystem sys;
    sys.SetDefaultDest(TReportDest::Printer);
    QStringList steps;
    bool cancel = true;
    // The hook is called once for each step it takes part in. kNames is indexed by mode, so its
    // order must follow the values of TOverrideMode.
    sys.OnOverrideSetup = [&](TReportSystem* s, TOverrideMode mode, QObject*& dialog) {
        static const char* kNames[] = {"create", "show", "wait", "free"};
        steps << QString::fromLatin1(kNames[mode]);
        // The dialog object is created at the create step and must be deleted and reset at the
        // free step. Nothing else frees it.
        if (mode == omCreate)
            dialog = new QObject;
        if (mode == omShow) {
            EXPECT_EQ(s->ReportDest(), TReportDest::Printer);  // the default, for the dialog to show
            s->SetReportDest(TReportDest::File);
            // The name goes into folder "a.b" and back up, so the output lands in tmp as "liste".
            // The dot in "a.b" is not taken as a file type, and the text renderer adds ".txt".
            s->SetOutputFileName(tmp.file(QStringLiteral("a.b/../liste")));
            s->SetRenderObject(&text);
            s->SetSetupCancelled(cancel);
        }
        if (mode == omFree) {
            delete dialog;
            dialog = nullptr;
        }
    };
    // A cancelled setup returns false after create, show and free: the wait step is skipped, the
    // report's BeforePrint never runs, and no file is written.
    EXPECT_FALSE(sys.Execute(*rep));
    EXPECT_EQ(steps, (QStringList{"create", "show", "free"}));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());

    steps.clear();
    cancel = false;
    // The folder "a.b" must exist for the path through "a.b/.." to resolve.
    QDir(tmp.path()).mkdir(QStringLiteral("a.b"));
    EXPECT_TRUE(sys.Execute(*rep));
    EXPECT_EQ(steps, (QStringList{"create", "show", "wait", "free"}));
    EXPECT_EQ(runs, 1);
    // The text renderer ends each line with "\n" and separates pages with a form feed; there is
    // one record per page.
    EXPECT_EQ(readFile(tmp.file(QStringLiteral("liste.txt"))), QByteArray("1000\n\f2000\n\f3000\n"));

    // Without the setup permission the hook is not asked and the default destination is used.
    steps.clear();
    // Clearing only the setup bit keeps the other permissions. With the hook skipped, the default
    // destination Printer is used, and PrintJobCapture sees the job.
    sys.SetSystemSetups(ssAllowAll & ~ssAllowSetup);
    EXPECT_TRUE(sys.Execute(*rep));
    EXPECT_TRUE(steps.isEmpty());
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(PrintJobCapture::jobs()[0].report.pageCount(), 3);
}

TEST_F(ReportTest, FileOutputFindsItsRendererOrSaysWhy)
{
    addDays(1);
    std::unique_ptr<TReport> rep = threePages(&units);
    TempFolder tmp;
    TRenderHTML html;
    TReportSystem sys;
    sys.SetDefaultDest(TReportDest::File);
    // With no setup allowed, the destination and file name set here are used as they stand.
    sys.SetSystemSetups(0);
    // A name of blanks counts as no name at all.
    sys.SetOutputFileName(QStringLiteral("  "));
    EXPECT_EQ(errorOf([&] { sys.Execute(*rep); }),
              QStringLiteral("Für die Ausgabe in eine Datei ist kein Dateiname angegeben."));
    // No renderer takes the ".doc" type, so the error names the file. Only the HTML renderer
    // exists in this scope, and the ".HTM" name below is matched to it regardless of case.
    const QString doc = tmp.file(QStringLiteral("liste.doc"));
    sys.SetOutputFileName(doc);
    EXPECT_EQ(errorOf([&] { sys.Execute(*rep); }),
              QStringLiteral("Für die Datei \"%1\" ist kein Ausgabeformat gewählt.").arg(doc));
    sys.SetOutputFileName(tmp.file(QStringLiteral("liste.HTM")));
    EXPECT_TRUE(sys.Execute(*rep));
    EXPECT_TRUE(readFile(tmp.file(QStringLiteral("liste.HTM"))).contains("<title>Liste</title>"));
}

TEST_F(ReportTest, PrinterSettingsReachQPrinter)
{
    const struct {
        TDuplexMode duplex;
        QPrinter::DuplexMode qt;
    } duplex[] = {{TDuplexMode::Simplex, QPrinter::DuplexNone},
                  {TDuplexMode::Vertical, QPrinter::DuplexLongSide},
                  {TDuplexMode::Horizontal, QPrinter::DuplexShortSide}};
    // Simplex maps to no duplex; vertical maps to long-side and horizontal to short-side binding.
    for (const auto& d : duplex)
        EXPECT_EQ(QtDuplexMode(d.duplex), d.qt);

    const struct {
        int copies;
        bool collate;
        int copyCount;
    } copies[] = {{3, true, 3}, {1, false, 1}, {0, true, 1}, {-2, false, 1}};
    for (const auto& c : copies) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        TPrinterSettings s;
        s.Copies = c.copies;
        s.Collate = c.collate;
        // Besides copies and collate, ApplyPrinterSettings sets the given orientation, A4 paper
        // and full-page mode on the QPrinter.
        ApplyPrinterSettings(s, QPageLayout::Landscape, printer);
        EXPECT_EQ(printer.copyCount(), c.copyCount) << c.copies;
        EXPECT_EQ(printer.collateCopies(), c.collate);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_TRUE(printer.fullPage());
    }

    // The pages are drawn from the sheet's corner: a box 20 mm in lands 20 mm in on the printout.
    TempFolder tmp;
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(tmp.file(QStringLiteral("druck.pdf")));
    ApplyPrinterSettings(TPrinterSettings(), QPageLayout::Portrait, file);
    TPreparedReport box;
    box.pages.resize(2);
    // Page 1 stays empty and page 2 holds a filled black 10 mm square at 20 mm from the corner.
    // This checks that later pages are placed the same way.
    box.pages[1].items.push_back(TPageItem::rectItem(QRectF(20, 20, 10, 10), true, clBlack, Qt::NoPen));
    PaintToPrinter(box, file);
    QProcess conv;
    // Only page 2 is converted, at 50 dots per inch, into "druck-2.png".
    conv.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-f"),
                QStringLiteral("2"), file.outputFileName(), tmp.file(QStringLiteral("druck"))});
    ASSERT_TRUE(conv.waitForFinished(30000));
    const QImage printed(tmp.file(QStringLiteral("druck-2.png")));
    ASSERT_FALSE(printed.isNull());
    // Millimetres become pixels as mm / 25.4 * 50: 21 mm is pixel 41, inside the square (20 to 30
    // mm); 18 mm is pixel 35 and 32 mm is pixel 63, both outside it.
    EXPECT_EQ(printed.pixelColor(qRound(21 / 25.4 * 50), qRound(21 / 25.4 * 50)), QColor(Qt::black));
    EXPECT_EQ(printed.pixelColor(qRound(18 / 25.4 * 50), qRound(18 / 25.4 * 50)), QColor(Qt::white));
    EXPECT_EQ(printed.pixelColor(qRound(32 / 25.4 * 50), qRound(32 / 25.4 * 50)), QColor(Qt::white));

    // A job through the report system carries the system printer's settings and title.
    addDays(2);
    std::unique_ptr<TReport> rep = threePages(&units);
    TReportSystem sys;
    sys.SetDefaultDest(TReportDest::Printer);
    sys.SetTitlePrinter(QStringLiteral("Orvalo Bericht"));
    sys.SystemPrinter().PrinterName = QStringLiteral("Laser");
    // Copies 0 on the system printer reaches the job as one copy, as ApplyPrinterSettings does
    // above.
    sys.SystemPrinter().Copies = 0;
    sys.SystemPrinter().Collate = true;
    sys.SystemPrinter().Duplex = TDuplexMode::Horizontal;
    EXPECT_TRUE(sys.Execute(*rep));
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    const TPrintJob& job = PrintJobCapture::jobs()[0];
    EXPECT_EQ(job.printerName, QStringLiteral("Laser"));
    EXPECT_EQ(job.copyCount, 1);
    EXPECT_TRUE(job.collateCopies);
    EXPECT_EQ(job.duplex, QPrinter::DuplexShortSide);
    EXPECT_EQ(job.report.title, QStringLiteral("Orvalo Bericht"));
    // Two records, two pages.
    EXPECT_EQ(job.report.pageCount(), 2);
}

TEST(PrintDocumentName, KeepsTheTitleAndMakesWhatNoFileNameHoldsADash)
{
    const std::pair<QString, QString> cases[] = {
        {"Liste", "Liste"},
        {"Zeitraumstatistik vom 01.01.2026 bis 31.12.2026", "Zeitraumstatistik vom 01.01.2026 bis 31.12.2026"},
        {"Weekly statistics 12/05/2003", "Weekly statistics 12-05-2003"},
        {"a\\b:c*d?e\"f<g>h|i\tj", "a-b-c-d-e-f-g-h-i-j"},
        {"  ", "Druck"},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(PrintDocumentName(title), name) << title.toStdString();
        // The file proposed keeps the whole name: a date's last dot begins no file type.
        EXPECT_EQ(QFileInfo(ProposedPdfFileName(PrintDocumentName(title))).fileName(), name + ".pdf");
    }
}

TEST_F(ReportTest, WithoutAPrinterThePrintDialogSavesEveryPrintAsAPdfFile)
{
    // With the capture stopped, the prints below go through the print dialog of PdfPrintScope
    // instead of into PrintJobCapture's list.
    PrintJobCapture::stop();
    PdfPrintScope pdf;  // no printer; the dialog's user saves a PDF file
    EXPECT_EQ(PrinterCaption(), QStringLiteral("Kein Drucker installiert!"));
    addDays(2);
    std::unique_ptr<TReport> rep = threePages(&units);
    // A report printed, a canvas print and the preview's print button: each asks the dialog and
    // writes the pages into the file chosen there.
    rep->Print();
    TPrinterCanvas canvas;
    canvas.SetTitle(QStringLiteral("Wochenstatistik"));
    canvas.BeginDoc();
    canvas.TextOut(200, 80, QStringLiteral("Wochenstatistik vom 12.05.2003"));
    canvas.EndDoc();
    // Scripts the preview to press its print button once and then close, so Preview() below prints
    // a third document.
    ScriptedAnswers::onShowModal<TReportPreview>([](TReportPreview& f) {
        f.findChild<QAbstractButton*>("btnPrint")->click();
        f.findChild<QAbstractButton*>("btnClose")->click();
    });
    rep->Preview();
    EXPECT_EQ(pdf.documents(), QStringList({"Liste", "Wochenstatistik", "Liste"}));
    ASSERT_EQ(pdf.files().size(), 3);
    EXPECT_TRUE(PdfText(pdf.files()[0]).contains(QStringLiteral("2000")));
    EXPECT_TRUE(PdfText(pdf.files()[1]).contains(QStringLiteral("Wochenstatistik vom 12.05.2003")));
    // The preview's print writes the same pages as the direct print.
    EXPECT_EQ(PdfText(pdf.files()[2]), PdfText(pdf.files()[0]));
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << "no error box";

    // A title with an English date names a file the dialog can write: no "/" making folders of it.
    canvas.SetTitle(QStringLiteral("Period statistics from 01/01/2026 to 31/12/2026"));
    canvas.BeginDoc();
    canvas.TextOut(200, 80, QStringLiteral("Hyde Park"));
    canvas.EndDoc();
    // The "/" in the English dates would otherwise make folders of the name; each becomes "-".
    EXPECT_EQ(pdf.documents().last(), QStringLiteral("Period statistics from 01-01-2026 to 31-12-2026"));
    EXPECT_TRUE(PdfText(pdf.files().last()).contains(QStringLiteral("Hyde Park")));

    // Cancel in the dialog prints nothing and reports nothing.
    PrintDialogStandIn::set([](TPrintTarget&, const QString&) { return false; });
    rep->Print();
    canvas.BeginDoc();
    canvas.EndDoc();
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
    // A dialog that names neither file nor printer, on a machine without one: the print fails
    // aloud rather than vanishing.
    PrintDialogStandIn::set([](TPrintTarget&, const QString&) { return true; });
    // Accepting the dialog without a file or a printer throws, and errorOf turns that into the
    // message compared here.
    EXPECT_EQ(errorOf([&] { rep->Print(); }), QStringLiteral("Es ist kein Drucker installiert."));
}

TEST_F(ReportTest, ThePreviewsPrintButtonChoosesThePrinterInThePrintDialog)
{
    // Two printers are offered, so the dialog's choice of "Tinte" can be told apart from the first
    // one.
    PrinterListStandIn::set({{QStringLiteral("Laser"), QString()}, {QStringLiteral("Tinte"), QString()}});
    addDays(2);
    std::unique_ptr<TReport> rep = threePages(&units);
    TReportSystem sys;
    sys.SystemPrinter().Copies = 2;
    TPrinterSettings offered;
    // The dialog is started with the report system's printer settings, copied into offered; it
    // then changes the printer and the copy count.
    PrintDialogStandIn::set([&](TPrintTarget& t, const QString&) {
        offered = t.Printer;
        t.Printer.PrinterName = QStringLiteral("Tinte");
        t.Printer.Copies = 3;
        return true;
    });
    ScriptedAnswers::onShowModal<TReportPreview>([](TReportPreview& f) {
        f.findChild<QAbstractButton*>("btnPrint")->click();
        f.findChild<QAbstractButton*>("btnClose")->click();
    });
    EXPECT_TRUE(sys.Execute(*rep));
    EXPECT_EQ(offered.Copies, 2) << "the dialog starts on the report system's printer";
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(PrintJobCapture::jobs()[0].printerName, QStringLiteral("Tinte"));
    EXPECT_EQ(PrintJobCapture::jobs()[0].copyCount, 3);
    // The printer chosen in the dialog is written back into the report system's printer, while the
    // job used the dialog's copy count of 3.
    EXPECT_EQ(sys.SystemPrinter().PrinterName, QStringLiteral("Tinte")) << "the choice is kept for the next print";
    // The dialog and printer list are reset so that later tests see the normal behaviour again.
    PrintDialogStandIn::clear();
    PrinterListStandIn::clear();
}

TEST_F(ReportTest, PreviewPagesThroughAndPrints)
{
    addDays(3);
    std::unique_ptr<TReport> rep = threePages(&units);
    TReportSystem sys;
    sys.SystemPrinter().Copies = 2;
    bool shown = false;
    ScriptedAnswers::onShowModal<TReportPreview>([&](TReportPreview& f) {
        shown = true;
        // The preview's caption is "Vorschau - " followed by the report title.
        EXPECT_EQ(f.Caption(), QStringLiteral("Vorschau - Liste"));
        EXPECT_EQ(f.PageCount(), 3);
        EXPECT_EQ(f.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Seite 1 von 3"));
        // On the first page the back button is disabled; on the last, the next button is.
        EXPECT_FALSE(f.findChild<QAbstractButton*>("btnPrior")->isEnabled());
        f.findChild<QAbstractButton*>("btnNext")->click();
        EXPECT_EQ(f.PageIndex(), 1);
        f.findChild<QAbstractButton*>("btnLast")->click();
        EXPECT_EQ(f.PageIndex(), 2);
        EXPECT_FALSE(f.findChild<QAbstractButton*>("btnNext")->isEnabled());
        EXPECT_EQ(f.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Seite 3 von 3"));
        // Page Up sent to the window moves one page back, from index 2 to 1.
        QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &pageUp);
        EXPECT_EQ(f.PageIndex(), 1);
        f.findChild<QAbstractButton*>("btnFirst")->click();
        EXPECT_EQ(f.PageIndex(), 0);
        // Zoom: 100 % is the sheet at 96 pixels per inch.
        f.findChild<QComboBox*>("cboZoom")->setCurrentIndex(4);
        emit f.findChild<QComboBox*>("cboZoom")->activated(4);
        EXPECT_EQ(f.Zoom(), 100);
        // A4 at 96 pixels per inch: 210 / 25.4 * 96 ≈ 793.7 rounds to 794, and 297 / 25.4 * 96 ≈
        // 1122.5 rounds to 1123.
        EXPECT_EQ(f.PageImage().size(), QSize(794, 1123));
        f.SetZoom(50);
        EXPECT_EQ(f.findChild<QComboBox*>("cboZoom")->currentText(), QStringLiteral("50 %"));
        // At 50 % the width is half of 794, that is 397.
        EXPECT_EQ(f.PageImage().width(), 397);
        f.SetZoomMode(TReportPreview::zmPageWidth);
        // Page-width mode fits the page to the scroll area's viewport less 16 pixels, within a 20
        // pixel tolerance.
        EXPECT_NEAR(f.PageImage().width(), f.findChild<QScrollArea*>("ScrollBox")->viewport()->width() - 16, 20);
        PrintDialogStandIn::set([](TPrintTarget&, const QString&) { return true; });
        f.findChild<QAbstractButton*>("btnPrint")->click();
        PrintDialogStandIn::clear();
        f.findChild<QAbstractButton*>("btnClose")->click();
    });
    EXPECT_TRUE(sys.Execute(*rep));
    EXPECT_TRUE(shown);
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    // The print from the preview keeps the report system's two copies, since the accepting dialog
    // changes nothing.
    EXPECT_EQ(PrintJobCapture::jobs()[0].copyCount, 2);
    EXPECT_EQ(PrintJobCapture::jobs()[0].report.pageCount(), 3);
}

TEST_F(ReportTest, ProjectRunsTheChosenReportThroughItsEngine)
{
    addDays(2);
    TempFolder tmp;
    TRenderText text;
    TReportSystem sys;
    sys.SetDefaultDest(TReportDest::File);
    sys.SetRenderObject(&text);
    sys.SetOutputFileName(tmp.file(QStringLiteral("ausgabe")));
    TReportProject project;
    QStringList built;
    // Each report is given as a factory that builds it only when it runs; built records the order
    // in which reports are built.
    project.AddReport(QStringLiteral("Liste"), [&] {
        built << QStringLiteral("Liste");
        return threePages(&units);
    });
    // A report that owns what it reads, as the program's reports do: the project frees it whole.
    struct OwningReport : TReport {
        explicit OwningReport(bool& freed) : freed_(freed) {}
        ~OwningReport() { freed_ = true; }
        bool& freed_;
    };
    bool einheitFreed = false;
    project.AddReport(QStringLiteral("Einheit"), [&] {
        built << QStringLiteral("Einheit");
        auto r = std::make_unique<OwningReport>(einheitFreed);
        r->AddBand(btTitle)->AddLabel(QStringLiteral("Einheit"), 0, 0);
        return r;
    });
    // Before any report is selected, Execute throws instead of running a report.
    EXPECT_EQ(errorOf([&] { project.Execute(); }), QStringLiteral("Es ist kein Bericht ausgewählt."));
    project.SetEngine(&sys);
    project.Open();
    // The name is matched without regard to case, while SelectedReport keeps the spelling given
    // when the report was added.
    EXPECT_TRUE(project.SelectReport(QStringLiteral("liste"), false));
    // An unknown name returns false and leaves the selection as it was.
    EXPECT_FALSE(project.SelectReport(QStringLiteral("Zusammenfassungen"), false));
    EXPECT_EQ(project.SelectedReport(), QStringLiteral("Liste"));
    EXPECT_TRUE(project.Execute());
    // Two records, two pages; the file name without a type gets ".txt".
    EXPECT_EQ(readFile(tmp.file(QStringLiteral("ausgabe.txt"))), QByteArray("1000\n\f2000\n"));
    EXPECT_TRUE(project.ExecuteReport(QStringLiteral("Einheit")));
    // ExecuteReport runs the named report without the selection and overwrites the same output
    // file.
    EXPECT_EQ(readFile(tmp.file(QStringLiteral("ausgabe.txt"))), QByteArray("Einheit\n"));
    EXPECT_TRUE(einheitFreed) << "the report's own destructor ran";
    // Each factory ran exactly once, and only when its report was executed. The failing call below
    // builds nothing.
    EXPECT_EQ(built, (QStringList{"Liste", "Einheit"}));
    EXPECT_EQ(errorOf([&] { project.ExecuteReport(QStringLiteral("Fehlt")); }),
              QStringLiteral("Der Bericht \"Fehlt\" ist nicht vorhanden."));

    // Without an engine the report goes to the preview.
    TReportProject plain;
    // Without an engine the report goes to the preview, so the scripted answer must close it for
    // ExecuteReport to return.
    plain.AddReport(QStringLiteral("Liste"), [&] { return threePages(&units); });
    ScriptedAnswers::onShowModal<TReportPreview>([](TReportPreview& f) {
        EXPECT_EQ(f.PageCount(), 2);
        f.findChild<QAbstractButton*>("btnClose")->click();
    });
    EXPECT_TRUE(plain.ExecuteReport(QStringLiteral("Liste")));
}

// The weekly statistics' print: 29 rows a page, title and headings only on the first page.
TEST_F(ReportTest, PrinterCanvasPlacesTextsInPrinterUnits)
{
    TPrinterCanvas printer;
    // Adding a page is refused while no document is open.
    EXPECT_EQ(errorOf([&] { printer.NewPage(); }), QStringLiteral("Es wird nicht gedruckt."));
    printer.SetTitle(QStringLiteral("Wochenstatistik"));
    printer.BeginDoc();
    // A second BeginDoc while printing is refused.
    EXPECT_EQ(errorOf([&] { printer.BeginDoc(); }), QStringLiteral("Es wird bereits gedruckt."));
    printer.Font().setFamily(QStringLiteral("Tahoma"));
    printer.Font().setPointSize(15);
    printer.Font().setBold(true);
    // Coordinates are printer units at 600 per inch, and every item is moved 150 units (a quarter
    // inch) in from the edge. So x = 200 lands at (200 + 150) * 25.4 / 600 ≈ 14.8 mm.
    printer.TextOut(200, 80, QStringLiteral("Wochenstatistik vom 06.01.2003, 52 Wochen"));
    printer.Font().setPointSize(11);
    printer.Font().setBold(false);
    printer.Font().setItalic(true);
    printer.TextOut(200, 170, QStringLiteral("Erstellt mit Orvalo 5"));
    printer.Font().setItalic(false);
    printer.Font().setUnderline(true);
    const int xs[] = {200, 600, 1000, 1300, 1500, 1900};
    for (int x : xs)
        printer.TextOut(x, 300, QStringLiteral("Kopf"));
    printer.Font().setUnderline(false);
    // Rows go at y = (line + 3) * 100. When line reaches 30 after 29 rows a new page starts, so
    // page 1 holds weeks 1 to 29 and page 2 weeks 30 to 52, that is 23 rows of six texts.
    int line = 1;
    for (int week = 1; week <= 52; ++week) {
        for (int x : xs)
            printer.TextOut(x, (line + 3) * 100, QString::number(week));
        if (++line == 30) {
            printer.NewPage();
            line = 1;
        }
    }
    // The dashed line and the rectangle are the last two items on page 2, checked below.
    printer.MoveTo(200, 3400);
    printer.SetPenStyle(Qt::DashLine);
    printer.LineTo(2200, 3400);
    printer.Rectangle(200, 3500, 2200, 3600);
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    // EndDoc closes the document and hands it on as one print job.
    EXPECT_FALSE(printer.Printing());

    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    const TPreparedReport& doc = PrintJobCapture::jobs()[0].report;
    EXPECT_EQ(doc.title, QStringLiteral("Wochenstatistik"));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts().size(), 2 + 6 + 29 * 6);
    EXPECT_EQ(doc.pages[1].texts().size(), 23 * 6);
    const TPageItem& title = doc.pages[0].items.front();
    EXPECT_DOUBLE_EQ(title.rect.left(), (200 + 150) * 25.4 / 600);  // a quarter inch in from the edge
    EXPECT_DOUBLE_EQ(title.rect.top(), (80 + 150) * 25.4 / 600);
    EXPECT_EQ(title.font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(title.font.pointSize(), 15);
    EXPECT_TRUE(title.font.bold());
    EXPECT_TRUE(doc.pages[0].items[1].font.italic());
    EXPECT_TRUE(doc.pages[0].items[2].font.underline());
    // Week 30 heads page 2 at line 1 (y = 400).
    EXPECT_EQ(doc.pages[1].items.front().text, QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(doc.pages[1].items.front().rect.top(), (400 + 150) * 25.4 / 600);
    const TPageItem& rule = doc.pages[1].items[doc.pages[1].items.size() - 2];
    EXPECT_EQ(rule.kind, TPageItem::Line);
    EXPECT_EQ(rule.penStyle, Qt::DashLine);
    EXPECT_EQ(doc.pages[1].items.back().kind, TPageItem::Rect);
    // 210 / 25.4 * 600 ≈ 4960.6 rounds to 4961.
    EXPECT_EQ(printer.PageWidth(), 4961 - 300);  // 210 mm at 600 dpi, less a quarter inch each side
    // TextWidth measures the text in millimetres and converts it to printer units, rounded.
    EXPECT_EQ(printer.TextWidth(QStringLiteral("Wochenstatistik")),
              qRound(MeasureText(printer.Font(), QStringLiteral("Wochenstatistik")).width() * 600 / 25.4));

    // An aborted print, or one that never ends, prints nothing.
    printer.BeginDoc();
    printer.TextOut(0, 0, QStringLiteral("halb"));
    printer.Abort();
    {
        TPrinterCanvas broken;
        broken.BeginDoc();
        broken.TextOut(0, 0, QStringLiteral("halb"));
    }
    EXPECT_EQ(PrintJobCapture::jobs().size(), 1);
}

TEST_F(ReportTest, FormImageIsScaledOntoOnePage)
{
    // A quarter inch in millimetres, 6.35, on each side.
    const double margin = 25.4 / 4;
    // 210 − 12.7 = 197.3 mm of A4 width between the margins.
    const double area = 210 - 2 * margin;
    QImage small(360, 480, QImage::Format_RGB32);
    small.fill(Qt::white);
    // Proportional keeps the picture's screen size at 96 pixels per inch: 360 px gives 360 * 25.4
    // / 96 = 95.25 mm.
    TPreparedReport page = FormImagePage(small, poProportional);
    ASSERT_EQ(page.pageCount(), 1);
    const TPageItem& at = page.pages[0].items.at(0);
    EXPECT_EQ(at.kind, TPageItem::Image);
    EXPECT_DOUBLE_EQ(at.rect.left(), margin);
    EXPECT_DOUBLE_EQ(at.rect.width(), 360 * 25.4 / 96);  // its size on the screen
    EXPECT_DOUBLE_EQ(at.rect.height(), 480 * 25.4 / 96);
    // Print-to-fit stretches the width to the 197.3 mm area and keeps the aspect ratio: 197.3 *
    // 480 / 360 ≈ 263.1 mm high.
    page = FormImagePage(small, poPrintToFit);
    EXPECT_DOUBLE_EQ(page.pages[0].items.at(0).rect.width(), area);
    EXPECT_DOUBLE_EQ(page.pages[0].items.at(0).rect.height(), area * 480 / 360);
    // At 96 pixels per inch, 3000 px would be about 794 mm, wider than the page, so even
    // proportional output shrinks it to the landscape width of 297 − 12.7 = 284.3 mm.
    QImage wide(3000, 1000, QImage::Format_RGB32);  // larger than the page: shrunk to fit
    wide.fill(Qt::white);
    page = FormImagePage(wide, poProportional, QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(page.pages[0].items.at(0).rect.width(), 297 - 2 * margin);

    QWidget form;
    form.setWindowTitle(QStringLiteral("Belastungsstatistik"));
    form.resize(360, 200);
    // The window is captured at its own size of 360 × 200 and printed under its window title.
    PrintFormImage(&form);
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(PrintJobCapture::jobs()[0].report.title, QStringLiteral("Belastungsstatistik"));
    EXPECT_EQ(PrintJobCapture::jobs()[0].report.pages[0].items.at(0).image.size(), QSize(360, 200));
    TempFolder tmp;
    // A file target named "tempo" without a type is written as "tempo.pdf".
    PrintFormImage(small, {tmp.file(QStringLiteral("tempo")), {}}, poPrintToFit);
    EXPECT_TRUE(readFile(tmp.file(QStringLiteral("tempo.pdf"))).startsWith("%PDF"));
}

TEST_F(ReportTest, TextsAreEnglishUnderTheEnglishModule)
{
    QTranslator english;
    // The translation is loaded from the program's language folder beside the test binary; without
    // it the English checks below would be meaningless.
    ASSERT_TRUE(english.load(QStringLiteral("report_en"),
                             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/lang"))));
    QCoreApplication::installTranslator(&english);
    TRenderText text;
    TRenderPDF pdf;
    EXPECT_EQ(text.DisplayName(), QStringLiteral("Text file (TXT)"));
    EXPECT_EQ(pdf.DisplayName(), QStringLiteral("Adobe Acrobat (PDF)"));
    TReportSystem sys;
    EXPECT_EQ(sys.TitleSetup(), QStringLiteral("Output Options"));
    EXPECT_EQ(TReportSysData(sdPageOfPages).Caption(), QStringLiteral("Page %1 of %2"));
    EXPECT_TRUE(errorOf([] {
                    TReportExpression e(QStringLiteral("SUM("));
                }).startsWith(QStringLiteral("Error in the expression \"SUM(\" at position 5: unexpected end")));
    sys.SetDefaultDest(TReportDest::File);
    // Execute also takes a function that yields the prepared report. With File as the destination
    // and no name given, it fails before calling it.
    EXPECT_EQ(errorOf([&] { sys.Execute([] { return TPreparedReport(); }); }),
              QStringLiteral("No file name is given for the output to a file."));
    TReportPreview preview(nullptr, TPreparedReport());
    EXPECT_EQ(preview.findChild<QAbstractButton*>("btnPrint")->text(), QStringLiteral("&Print"));
    EXPECT_EQ(preview.findChild<QComboBox*>("cboZoom")->itemText(0), QStringLiteral("Whole page"));
    // An empty prepared report shows page 0 of 0.
    EXPECT_EQ(preview.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Page 0 of 0"));
    QCoreApplication::removeTranslator(&english);
    // After the translator is removed the German texts come back, so later tests run in German.
    EXPECT_EQ(TReportSysData(sdPageNumber).Caption(), QStringLiteral("Seite %1"));
}

}  // namespace
