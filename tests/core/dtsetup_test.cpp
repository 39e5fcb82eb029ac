// The output-options dialog: what it offers with and without a printer, how the chosen
// destination, file name, copies and duplex reach the report system, and that Cancel runs nothing.
// A report system with the dialog as its setup hook runs a one-page report, as the data module
// does; printers are stand-ins and print jobs are recorded, never sent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/dtsetup.h"
#include "platform/report/renderhtml.h"
#include "platform/report/renderpdf.h"
#include "platform/report/rendertext.h"
#include "platform/report/report.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/testhooks.h"
#include "tests/support/messages.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testenv.h"

namespace {

class DtSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedAnswers::clear();
        PrintJobCapture::start();
        PrinterListStandIn::set(
            {{QStringLiteral("Laser"), QStringLiteral("Büro")}, {QStringLiteral("Tinte"), QString()}});
        // The hook is called once per mode. omCreate builds the dialog into the caller's pointer.
        // omShow runs it modally, and its static_cast relies on omCreate having filled that same
        // pointer. omFree deletes the dialog and sets the pointer to null, so a later omFree
        // cannot free it a second time.
        system.OnOverrideSetup = [](TReportSystem* sys, TOverrideMode mode, QObject*& dialog) {
            if (mode == omCreate)
                dialog = new TdtSetupForm(sys);
            if (mode == omShow)
                sys->SetSetupCancelled(static_cast<TdtSetupForm*>(dialog)->ShowModal() == mrCancel);
            if (mode == omFree) {
                delete dialog;
                dialog = nullptr;
            }
        };
        report.SetUnits(ruMillimetres);
        report.SetReportTitle(QStringLiteral("Liste"));
        report.AddBand(btTitle, 20)->AddLabel(QStringLiteral("Trainingseinheiten"), 0, 0);
        // Each time the report is printed or rendered, runs goes up by one. The Cancel test and
        // the missing-folder test expect it to stay at zero.
        report.BeforePrint = [this](TReport*, bool&) { ++runs; };
    }
    void TearDown() override
    {
        PrinterListStandIn::clear();
        PrinterSetupStandIn::clear();
        PrintJobCapture::stop();
        // Every answer a test scripted must have been used. A leftover answer means that a message
        // box the test expected was never shown.
        EXPECT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty())
            << ScriptedAnswers::unusedAnswers().join(", ").toStdString();
        ScriptedAnswers::clear();
    }

    // Runs the report with the user's part played by `play`, which leaves the dialog with a click.
    bool run(std::function<void(TdtSetupForm&)> play)
    {
        // The play is registered before Execute, so it runs when the setup hook reaches ShowModal.
        // The test checks the bool that Execute returns: true after OK, false after Cancel.
        ScriptedAnswers::onShowModal<TdtSetupForm>(std::move(play));
        return system.Execute(report);
    }
    // findText returns -1 when the dialog has no such format. Tests check for an index of at least
    // 0 before choosing it.
    static int formatIndex(TdtSetupForm& f, const QString& name) { return f.cboxFormat->findText(name); }
    static void chooseFile(TdtSetupForm& f, const QString& name, const QString& format)
    {
        // Clicking FileRB first enables the name field, as the first test shows; only then are the
        // name and format filled in.
        f.FileRB->click();
        f.editFileName->setText(name);
        f.cboxFormat->setCurrentIndex(formatIndex(f, format));
    }

    TRenderPDF pdf;
    TRenderHTML html;
    TRenderText text;
    TReportSystem system;
    TReport report;
    int runs = 0;
};

QByteArray head(const QString& file, int bytes)
{
    // Reads at most `bytes` from the start of the file. It returns an empty array when the file
    // cannot be opened, so a missing file fails the comparison instead of throwing.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

TEST_F(DtSetupTest, WithoutAPrinterPreviewIsCheckedAndFilesStayAvailable)
{
    // With an empty printer list, the dialog must disable the printer choice, its setup button,
    // copies and duplex.
    PrinterListStandIn::set({});
    TempFolder tmp;
    const QString name = tmp.file(QStringLiteral("liste"));
    EXPECT_TRUE(run([&](TdtSetupForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ausgabeoptionen"));
        EXPECT_EQ(f.PrinterLabel->text(), QStringLiteral("Kein Drucker installiert!"));
        EXPECT_FALSE(f.PrinterRB->isEnabled());
        EXPECT_TRUE(f.PreviewRB->isChecked());
        EXPECT_FALSE(f.SetupBB->isEnabled());
        EXPECT_FALSE(f.CopiesED->isEnabled());
        EXPECT_FALSE(f.DuplexCK->isEnabled());
        EXPECT_FALSE(f.editFileName->isEnabled());
        // The formats are our renderers; a blank name leaves OK disabled.
        EXPECT_GE(formatIndex(f, QStringLiteral("Adobe Acrobat (PDF)")), 0);
        EXPECT_GE(formatIndex(f, QStringLiteral("Web Page (HTML)")), 0);
        EXPECT_GE(formatIndex(f, QStringLiteral("Textdatei (TXT)")), 0);
        ASSERT_TRUE(f.FileRB->isEnabled());
        f.FileRB->click();
        EXPECT_TRUE(f.editFileName->isEnabled());
        EXPECT_FALSE(f.bbtnOK->isEnabled());
        // A name made only of spaces counts as blank, so OK stays disabled.
        f.editFileName->setText(QStringLiteral("   "));
        EXPECT_FALSE(f.bbtnOK->isEnabled());
        chooseFile(f, name, QStringLiteral("Textdatei (TXT)"));
        EXPECT_TRUE(f.bbtnOK->isEnabled());
        f.bbtnOK->click();
    }));
    EXPECT_EQ(system.ReportDest(), TReportDest::File);
    // The typed name had no extension, so the chosen TXT format's ".txt" is appended.
    EXPECT_EQ(system.OutputFileName(), name + ".txt");
    EXPECT_TRUE(head(name + ".txt", 200).contains("Trainingseinheiten"));
}

TEST_F(DtSetupTest, FileNamesGetTheFormatsExtensionOnlyWhenTheirOwnNameHasNone)
{
    TempFolder tmp;
    // The folder name "a.b" contains a dot. The case "a.b/liste" shows that only the file's own
    // name is checked for an extension, so it still gets ".pdf".
    QDir(tmp.path()).mkpath(QStringLiteral("a.b"));
    const QString cwd = QDir::currentPath();
    // The first and third names are relative and resolve against the current folder. The test
    // switches to the temp folder here and switches back after the loop.
    QDir::setCurrent(tmp.path());
    struct Case {
        QString typed;
        QString written;
    };
    // A bare name gets ".pdf". A name inside the dotted folder gets ".pdf" as well. The name "
    // bericht.txt " is trimmed and keeps ".txt", yet its content is still PDF, as the head check
    // shows.
    const Case cases[] = {
        {QStringLiteral("liste"), tmp.file(QStringLiteral("liste.pdf"))},
        {tmp.file(QStringLiteral("a.b/liste")), tmp.file(QStringLiteral("a.b/liste.pdf"))},
        {QStringLiteral(" bericht.txt "), tmp.file(QStringLiteral("bericht.txt"))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(run([&](TdtSetupForm& f) {
            chooseFile(f, c.typed, QStringLiteral("Adobe Acrobat (PDF)"));
            f.bbtnOK->click();
        })) << c.typed.toStdString();
        EXPECT_EQ(QFileInfo(system.OutputFileName()).absoluteFilePath(), c.written) << c.typed.toStdString();
        EXPECT_EQ(head(c.written, 4), QByteArray("%PDF")) << c.typed.toStdString();
        EXPECT_EQ(system.RenderObject(), &pdf);
    }
    QDir::setCurrent(cwd);
    // No file is written under the typed name without an extension.
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("a.b/liste"))));
}

TEST_F(DtSetupTest, AFolderThatDoesNotExistKeepsTheDialogOpen)
{
    TempFolder tmp;
    const QString name = tmp.file(QStringLiteral("fehlt/liste"));
    // This answers the error box the dialog shows for the missing folder; TearDown then checks
    // that it was used.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    EXPECT_FALSE(run([&](TdtSetupForm& f) {
        chooseFile(f, name, QStringLiteral("Adobe Acrobat (PDF)"));
        f.bbtnOK->click();
        // After OK the dialog is still open. Clicking Cancel then closes it, so Execute returns
        // false and the report never runs.
        EXPECT_TRUE(f.isVisible() || f.ModalResult() == mrNone);
        f.BitBtn1->click();
    }));
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains(QDir::toNativeSeparators(tmp.file("fehlt"))));
    EXPECT_EQ(runs, 0);
}

TEST_F(DtSetupTest, CopiesCollationAndDuplexReachThePrinter)
{
    struct Case {
        TDuplexMode before;
        bool checked;
        QString copies;
        TDuplexMode after;
        int copyCount;
        QPrinter::DuplexMode qt;
    };
    // The first case keeps horizontal duplex, prints 2 copies and gives the short side. In the
    // second, checking the box on a simplex setting turns it into Vertical and long side, and "0"
    // copies becomes 1. In the third, unchecking gives Simplex, and an empty field keeps the 3
    // copies from the settings.
    const Case cases[] = {
        {TDuplexMode::Horizontal, true, QStringLiteral("2"), TDuplexMode::Horizontal, 2, QPrinter::DuplexShortSide},
        {TDuplexMode::Simplex, true, QStringLiteral("0"), TDuplexMode::Vertical, 1, QPrinter::DuplexLongSide},
        {TDuplexMode::Horizontal, false, QString(), TDuplexMode::Simplex, 3, QPrinter::DuplexNone},
    };
    for (const Case& c : cases) {
        system.SetDefaultDest(TReportDest::Printer);
        // Each case starts from fresh settings: an empty printer name, 3 copies, collate off and
        // the case's duplex mode. With these, the dialog shows "Laser an Büro".
        system.SystemPrinter() = TPrinterSettings{QString(), 3, false, c.before};
        // Capture restarts here, so jobs() holds only this case's single job.
        PrintJobCapture::start();
        EXPECT_TRUE(run([&](TdtSetupForm& f) {
            EXPECT_EQ(f.PrinterLabel->text(), QStringLiteral("Laser an Büro"));
            EXPECT_TRUE(f.PrinterRB->isChecked());
            EXPECT_EQ(f.CopiesED->text(), QStringLiteral("3"));
            // The box starts checked for every duplex mode except Simplex.
            EXPECT_EQ(f.DuplexCK->isChecked(), c.before != TDuplexMode::Simplex);
            f.DuplexCK->setChecked(c.checked);
            f.CollateCK->setChecked(true);
            f.CopiesED->setText(c.copies);
            f.bbtnOK->click();
        }));
        EXPECT_EQ(system.SystemPrinter().Duplex, c.after);
        EXPECT_TRUE(system.SystemPrinter().Collate);
        ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
        EXPECT_EQ(PrintJobCapture::jobs()[0].copyCount, c.copyCount);
        EXPECT_EQ(PrintJobCapture::jobs()[0].duplex, c.qt);
        EXPECT_TRUE(PrintJobCapture::jobs()[0].collateCopies);
    }
}

TEST_F(DtSetupTest, CancelRunsNoReportAndWritesNothing)
{
    TempFolder tmp;
    // Duplex is set before the run. Unchecking it in a cancelled dialog must then leave it at
    // Horizontal.
    system.SystemPrinter().Duplex = TDuplexMode::Horizontal;
    EXPECT_FALSE(run([&](TdtSetupForm& f) {
        chooseFile(f, tmp.file(QStringLiteral("liste")), QStringLiteral("Adobe Acrobat (PDF)"));
        f.DuplexCK->setChecked(false);
        f.BitBtn1->click();
    }));
    EXPECT_TRUE(system.SetupCancelled());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
    EXPECT_EQ(system.SystemPrinter().Duplex, TDuplexMode::Horizontal);
    EXPECT_TRUE(PrintJobCapture::jobs().isEmpty());
}

TEST_F(DtSetupTest, PermissionsAndThePrintersPropertiesDecideWhatCanBeChosen)
{
    // The file destination and the copy count are taken out of the allowed setups.
    system.SetSystemSetups(ssAllowAll & ~ssAllowDestFile & ~ssAllowCopies);
    system.SetDefaultDest(TReportDest::File);  // not allowed: the preview is checked instead
    PrinterSetupStandIn::set([](TPrinterSettings& s) {
        s.PrinterName = QStringLiteral("Tinte");
        s.Duplex = TDuplexMode::Horizontal;
        return true;
    });
    EXPECT_TRUE(run([&](TdtSetupForm& f) {
        EXPECT_FALSE(f.FileRB->isEnabled());
        EXPECT_TRUE(f.PreviewRB->isChecked());
        EXPECT_FALSE(f.CopiesED->isEnabled());
        f.PrinterRB->click();
        EXPECT_FALSE(f.CopiesED->isEnabled());  // still not allowed
        EXPECT_TRUE(f.DuplexCK->isEnabled());
        ASSERT_TRUE(f.SetupBB->isEnabled());
        f.SetupBB->click();
        // "Tinte" has an empty location, so the label shows only its name.
        EXPECT_EQ(f.PrinterLabel->text(), QStringLiteral("Tinte"));
        EXPECT_TRUE(f.DuplexCK->isChecked());
        f.CopiesED->setText(QStringLiteral("7"));
        f.bbtnOK->click();
    }));
    EXPECT_EQ(system.SystemPrinter().PrinterName, QStringLiteral("Tinte"));
    EXPECT_EQ(system.SystemPrinter().Duplex, TDuplexMode::Horizontal);
    EXPECT_EQ(system.SystemPrinter().Copies, 1);  // copies were not allowed
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(PrintJobCapture::jobs()[0].printerName, QStringLiteral("Tinte"));
}

TEST_F(DtSetupTest, EnglishModuleTranslatesTheDialog)
{
    EnglishModule dialog(QStringLiteral("dtsetup_en"));
    EnglishModule layer(QStringLiteral("report_en"));
    ASSERT_TRUE(dialog.loaded() && layer.loaded());
    PrinterListStandIn::set({});
    TReportSystem english;  // its setup title is made under the module
    TdtSetupForm f(&english);
    // The dialog is shown directly rather than through Execute, so its caption is set here from
    // the English system's setup title.
    f.SetCaption(english.TitleSetup());
    ScriptedAnswers::onShowModal<TdtSetupForm>([](TdtSetupForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Output Options"));
        EXPECT_EQ(d.PrinterLabel->text(), QStringLiteral("No printers installed!"));
        EXPECT_EQ(d.PreviewRB->text(), QStringLiteral("Pre&view"));
        EXPECT_EQ(d.FileRB->text(), QStringLiteral("&File"));
        EXPECT_EQ(d.CopiesLabel->text(), QStringLiteral("&Copies"));
        EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("Cancel"));
        d.BitBtn1->click();
    });
    // ShowModal is called on the dialog itself, and the Cancel click gives mrCancel.
    EXPECT_EQ(f.ShowModal(), mrCancel);
}

}  // namespace
