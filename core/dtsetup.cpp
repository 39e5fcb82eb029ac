/*
 * Lets the user choose where a report goes (printer, preview or a file in one of the registered
 * renderers' formats) and with how many copies, collation and duplex, then writes that choice into
 * the report system on OK. The constructor connects the widgets to the handler methods and runs
 * FormCreate once. Each show runs FormShow, which rebuilds the format list and the save dialog's
 * filter from the registered renderers and then calls updateForm. updateForm checks a destination
 * and calls its click handler, which enables or disables the file, format, copies and setup
 * controls. The save dialog's filter index is always kept at the format combo's index plus one.
 */
#include "core/dtsetup.h"

#include "ui_dtsetup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/report/reportrenderer.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/events.h"

// Cleared by the destructor only while it still points at the dialog being destroyed.
TdtSetupForm* dtSetupForm = nullptr;

// Checked on a simplex printer gives Vertical; checked on any other mode keeps that mode;
// unchecked gives Simplex whatever the current mode.
TDuplexMode DuplexAfterSetup(TDuplexMode current, bool checked)
{
    if (!checked)
        return TDuplexMode::Simplex;
    return current == TDuplexMode::Simplex ? TDuplexMode::Vertical : current;
}

// Leading and trailing blanks are ignored. " 3 " gives 3, while "" or "x" fail toInt and keep
// `current`. A negative number also keeps `current`.
int CopiesAfterSetup(int current, const QString& typed)
{
    bool ok = false;
    const int copies = typed.trimmed().toInt(&ok);
    if (!ok || copies < 0)
        return current;
    // No copies at all would print nothing and tell nobody: one copy is what was meant.
    return std::max(1, copies);
}

TdtSetupForm::TdtSetupForm(TReportSystem* reportSystem, QWidget* Owner)
    : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TdtSetupForm>()), ReportSystem_(reportSystem)
{
    // The widget pointers below are only valid after setupUi has built the form, so it must run
    // first.
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PrinterGB = ui->PrinterGB;
    PrinterLabel = ui->PrinterLabel;
    SetupBB = ui->SetupBB;
    PageControl1 = ui->PageControl1;
    PrinterRB = ui->PrinterRB;
    PreviewRB = ui->PreviewRB;
    FileRB = ui->FileRB;
    editFileName = ui->editFileName;
    FileNameSB = ui->FileNameSB;
    cboxFormat = ui->cboxFormat;
    CopiesLabel = ui->CopiesLabel;
    CopiesED = ui->CopiesED;
    CollateCK = ui->CollateCK;
    DuplexCK = ui->DuplexCK;
    AllRB = ui->AllRB;
    SelectionRB = ui->SelectionRB;
    SelectionLabel = ui->SelectionLabel;
    SelectionED = ui->SelectionED;
    PagesRB = ui->PagesRB;
    FromLabel = ui->FromLabel;
    FromED = ui->FromED;
    ToLabel = ui->ToLabel;
    ToED = ui->ToED;
    bbtnOK = ui->bbtnOK;
    BitBtn1 = ui->BitBtn1;

    // The save dialog is configured once here; its filter and file name are set again before each
    // use.
    dlogSave.SetOptions(ofOverwritePrompt | ofPathMustExist | ofHideReadOnly);

    // Copies and pages take digits only; the selection also "-" and ",".
    auto digits = [this](QLineEdit* edit, const QString& pattern) {
        // The validator is parented to its edit, so it is deleted with it. "[0-9]*" also accepts
        // an empty text, which CopiesAfterSetup treats as no change.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    };
    digits(CopiesED, QStringLiteral("[0-9]*"));
    digits(FromED, QStringLiteral("[0-9]*"));
    digits(ToED, QStringLiteral("[0-9]*"));
    digits(SelectionED, QStringLiteral("[0-9,-]*"));

    // toggled fires for the button losing its check as well as the one gaining it. Only the newly
    // checked button runs its handler, so a switch from Printer to File runs FileRBClick alone.
    auto onChecked = [this](QRadioButton* rb, void (TdtSetupForm::*h)(QObject*)) {
        connect(rb, &QRadioButton::toggled, this, [rb, f = Handler(this, h)](bool on) {
            if (on)
                f(rb);
        });
    };
    onChecked(PrinterRB, &TdtSetupForm::PrinterRBClick);
    // Printer and Preview share one handler, which tells them apart by Sender.
    onChecked(PreviewRB, &TdtSetupForm::PrinterRBClick);
    onChecked(FileRB, &TdtSetupForm::FileRBClick);
    connect(editFileName, &QLineEdit::textChanged, this,
            [this, f = Handler(this, &TdtSetupForm::editFileNameChange)] { f(editFileName); });
    connect(FileNameSB, &QToolButton::clicked, this,
            [this, f = Handler(this, &TdtSetupForm::FileNameSBClick)] { f(FileNameSB); });
    // activated fires only on a user's choice, not on setCurrentIndex. Programmatic changes in
    // FormShow and FileNameSBClick therefore set the filter index themselves, or get it from the
    // dialog.
    connect(cboxFormat, &QComboBox::activated, this,
            [this, f = Handler(this, &TdtSetupForm::cboxFormatChange)] { f(cboxFormat); });
    connect(SetupBB, &QPushButton::clicked, this,
            [this, f = Handler(this, &TdtSetupForm::SetupBBClick)] { f(SetupBB); });
    connect(bbtnOK, &QPushButton::clicked, this, [this, f = Handler(this, &TdtSetupForm::bbtnOKClick)] { f(bbtnOK); });
    // FormShow runs on every show, so permissions, printers and renderers are read fresh each
    // time.
    OnShow = Handler(this, &TdtSetupForm::FormShow);
    // Runs last, once every widget pointer has been copied from ui.
    FormCreate(this);
}

TdtSetupForm::~TdtSetupForm()
{
    if (dtSetupForm == this)
        dtSetupForm = nullptr;
}

void TdtSetupForm::FormCreate(QObject*)
{
    // The page-range fields start hidden, and the selection and file-name controls start disabled.
    // FileRBClick later enables the file name and browse button.
    for (QWidget* w : {static_cast<QWidget*>(FromLabel), static_cast<QWidget*>(FromED), static_cast<QWidget*>(ToLabel),
                       static_cast<QWidget*>(ToED)})
        w->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(SelectionLabel), static_cast<QWidget*>(SelectionED),
                       static_cast<QWidget*>(editFileName), static_cast<QWidget*>(FileNameSB)})
        w->setEnabled(false);
}

TReportRenderer* TdtSetupForm::FormatRenderer(int index) const
{
    const std::vector<TReportRenderer*>& renderers = RegisteredRenderers();
    // Uses the same order FormShow fills the combo with. An empty combo's index of -1 gives null.
    return index >= 0 && index < int(renderers.size()) ? renderers[size_t(index)] : nullptr;
}

bool TdtSetupForm::allows(TSystemSetup setup) const
{
    // Without a report system nothing is forbidden.
    return !ReportSystem_ || ReportSystem_->Allows(setup);
}

void TdtSetupForm::updatePrinterLabel()
{
    // Without a report system, PrinterCaption receives an empty name.
    PrinterLabel->setText(PrinterCaption(ReportSystem_ ? ReportSystem_->SystemPrinter().PrinterName : QString()));
}

void TdtSetupForm::FormShow(QObject*)
{
    // The format list and the save filter follow the renderers that exist now.
    const int chosen = cboxFormat->currentIndex();
    cboxFormat->clear();
    for (TReportRenderer* r : RegisteredRenderers())
        cboxFormat->addItem(r->DisplayName());
    dlogSave.SetFilter(RendererFilter());
    // Must be set before updatePrinterLabel and updateForm, which both read it.
    printerUsable_ = !AvailablePrinters().isEmpty();
    updatePrinterLabel();

    // Page 1 holds the page-range setup, page 0 the destinations.
    PageControl1->setCurrentIndex(PreviewSetup ? 1 : 0);
    // A previous choice is restored only while it still exists. For example, index 2 with only two
    // renderers falls back to 0.
    cboxFormat->setCurrentIndex(chosen >= 0 && chosen < cboxFormat->count() ? chosen : 0);
    dlogSave.SetFilterIndex(cboxFormat->currentIndex() + 1);
    updateForm();
}

void TdtSetupForm::updateForm()
{
    const bool usable = printerUsable_;
    // Without a report system, Preview is the default destination.
    const TReportDest dest = ReportSystem_ ? ReportSystem_->DefaultDest() : TReportDest::Preview;

    PrinterRB->setEnabled(usable && allows(ssAllowDestPrinter));
    PreviewRB->setEnabled(allows(ssAllowDestPreview));
    // Our file outputs need no printer driver: without a printer the file stays a choice.
    FileRB->setEnabled(allows(ssAllowDestFile));
    // The default destination's button, or the first one that may be chosen when it may not.
    QRadioButton* checked = dest == TReportDest::Printer ? PrinterRB : dest == TReportDest::File ? FileRB : PreviewRB;
    // For example, default Printer with no printer leaves PrinterRB disabled, so the loop picks
    // PreviewRB and keeps it. If all three are disabled, the loop ends on FileRB, still disabled,
    // and nothing is checked.
    for (QRadioButton* rb : {PreviewRB, PrinterRB, FileRB})
        if (!checked->isEnabled())
            checked = rb;
    if (checked->isEnabled()) {
        {
            // Signals are blocked and the handler is called directly below. setChecked on an
            // already checked button emits nothing, so the handler would otherwise be skipped, and
            // it still runs exactly once.
            const QSignalBlocker a(PrinterRB), b(PreviewRB), c(FileRB);
            checked->setChecked(true);
        }
        // Checking a destination runs its click, as the runtime does.
        if (checked == FileRB)
            FileRBClick(FileRB);
        else
            PrinterRBClick(checked);
    }

    // A copy of the settings: only the widgets are filled here, and the system is written in
    // bbtnOKClick.
    const TPrinterSettings printer = ReportSystem_ ? ReportSystem_->SystemPrinter() : TPrinterSettings();
    CopiesED->setText(QString::number(printer.Copies));
    CollateCK->setChecked(printer.Collate);
    DuplexCK->setChecked(printer.Duplex != TDuplexMode::Simplex);
    // Copies, collation and duplex apply only to printing, not to preview or file output.
    const bool printing = usable && PrinterRB->isChecked();
    CollateCK->setEnabled(printing && allows(ssAllowCollate));
    CopiesED->setEnabled(printing && allows(ssAllowCopies));
    CopiesLabel->setEnabled(CopiesED->isEnabled());
    DuplexCK->setEnabled(printing && allows(ssAllowDuplex));
    SetupBB->setEnabled(usable && !FileRB->isChecked() && allows(ssAllowPrinterSetup));
    if (!PrinterRB->isChecked() && !PreviewRB->isChecked() && !FileRB->isChecked())
        bbtnOK->setEnabled(false);  // nothing may be chosen: only Cancel is left
}

void TdtSetupForm::PrinterRBClick(QObject* Sender)
{
    // Preview shares this handler but gets copies, collation and duplex disabled.
    const bool printer = Sender == PrinterRB;
    editFileName->setEnabled(false);
    FileNameSB->setEnabled(false);
    cboxFormat->setEnabled(false);
    // Printer and preview need no file name, so OK is always possible here.
    bbtnOK->setEnabled(true);
    SetupBB->setEnabled(printerUsable_ && allows(ssAllowPrinterSetup));
    CopiesED->setEnabled(printer && allows(ssAllowCopies));
    CopiesLabel->setEnabled(CopiesED->isEnabled());
    CollateCK->setEnabled(printer && allows(ssAllowCollate));
    DuplexCK->setEnabled(printer && allows(ssAllowDuplex));
}

void TdtSetupForm::FileRBClick(QObject*)
{
    editFileName->setEnabled(true);
    FileNameSB->setEnabled(true);
    cboxFormat->setEnabled(true);
    SetupBB->setEnabled(false);
    // Re-checks the current name, so an empty file name disables OK as soon as File is chosen.
    editFileNameChange(editFileName);
}

void TdtSetupForm::editFileNameChange(QObject*)
{
    // Ignored unless File is the destination, because only then does the name matter for OK.
    if (FileRB->isChecked())
        bbtnOK->setEnabled(!editFileName->text().trimmed().isEmpty());
}

void TdtSetupForm::FileNameSBClick(QObject*)
{
    // The dialog opens on the typed name. Its default extension is the chosen renderer's, without
    // the first character.
    dlogSave.SetFileName(editFileName->text().trimmed());
    if (TReportRenderer* r = FormatRenderer(cboxFormat->currentIndex()))
        dlogSave.SetDefaultExt(r->DefaultExtension().mid(1));
    // On cancel, the name and format stay as they were.
    if (!dlogSave.Execute(this))
        return;
    editFileName->setText(dlogSave.FileName());
    // The filter chosen in the dialog selects the matching format. An index outside the combo
    // leaves the format unchanged.
    const int index = dlogSave.FilterIndex() - 1;
    if (index >= 0 && index < cboxFormat->count())
        cboxFormat->setCurrentIndex(index);
}

void TdtSetupForm::cboxFormatChange(QObject*)
{
    // Keeps the save dialog's filter on the chosen format.
    dlogSave.SetFilterIndex(cboxFormat->currentIndex() + 1);
}

void TdtSetupForm::SetupBBClick(QObject*)
{
    if (!ReportSystem_)
        return;
    // Edited on a copy, so cancelling the printer dialog leaves the system's printer untouched.
    TPrinterSettings settings = ReportSystem_->SystemPrinter();
    if (ExecutePrinterSetup(settings, this)) {
        ReportSystem_->SystemPrinter() = settings;
        CopiesED->setText(QString::number(settings.Copies));
        CollateCK->setChecked(settings.Collate);
        DuplexCK->setChecked(settings.Duplex != TDuplexMode::Simplex);
    }
    // The caption is refreshed after both outcomes of the printer dialog.
    updatePrinterLabel();
}

void TdtSetupForm::bbtnOKClick(QObject*)
{
    if (!ReportSystem_)
        return;
    TReportSystem& sys = *ReportSystem_;
    // A setup from the preview keeps the destination and only updates the printer settings below.
    if (!PreviewSetup) {
        if (PrinterRB->isChecked() || PreviewRB->isChecked()) {
            sys.SetReportDest(PrinterRB->isChecked() ? TReportDest::Printer : TReportDest::Preview);
            // Leaving file output clears any output file name left from an earlier run.
            sys.SetOutputFileName(QString());
        } else if (FileRB->isChecked()) {
            TReportRenderer* renderer = FormatRenderer(cboxFormat->currentIndex());
            // Only the file's own name decides whether it has an extension; a dot in a folder's
            // name does not count.
            const QString name = FileNameWithExtension(editFileName->text().trimmed(), renderer);
            // A relative name resolves against the current folder. For example, "out/r.pdf" checks
            // "<current>/out".
            const QString folder = QFileInfo(name).absolutePath();
            // An empty name shows no message; the dialog just stays open on the name field.
            if (name.isEmpty() || !QDir(folder).exists()) {
                if (!name.isEmpty())
                    MessageDlg(tr("Der Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(folder)), mtError,
                               {mbOK});
                // OK then does not end the dialog, so the user can correct the name.
                SetModalResult(mrNone);
                editFileName->setFocus();
                return;
            }
            sys.SetReportDest(TReportDest::File);
            sys.SetOutputFileName(name);
            // Null when the format list is empty.
            sys.SetRenderObject(renderer);
        }
    }
    // A reference, so the assignments below change the system's printer directly.
    TPrinterSettings& printer = sys.SystemPrinter();
    // Each value is gated by the system's permission, not by whether its widget is enabled, so it
    // is written for every destination.
    if (sys.Allows(ssAllowCopies))
        printer.Copies = CopiesAfterSetup(printer.Copies, CopiesED->text());
    if (sys.Allows(ssAllowCollate))
        printer.Collate = CollateCK->isChecked();
    if (sys.Allows(ssAllowDuplex))
        printer.Duplex = DuplexAfterSetup(printer.Duplex, DuplexCK->isChecked());
}
