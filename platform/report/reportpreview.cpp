/*
 * Shows a prepared report page by page as an image from RenderReportPage at the current zoom.
 * Every change of page or zoom goes through showPage, which renders the page and updates the page
 * label and the buttons. The zoom list holds the two fit modes followed by the fixed percentages,
 * and SetZoom and SetZoomMode keep the list in step. Signal handlers run inside Guarded. An event
 * filter on the scroll box's viewport renders the page again in a fit mode when a resize changes
 * the fitted zoom.
 */
#include "platform/report/reportpreview.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <exception>

#include "platform/report/reportpainter.h"
#include "platform/vcl/application.h"
#include "ui_reportpreview.h"

namespace {

// The zoom list's fixed steps, after "Ganze Seite" and "Seitenbreite".
constexpr int kPercents[] = {50, 75, 100, 150, 200};
// Items 0 and 1 are the fit modes, so 50 % is item 2 and 100 % is item 4.
constexpr int kFirstPercentItem = 2;

// Runs a handler as the event loop would: an error reaches the standard error box.
template <class F>
void Guarded(F&& f)
{
    // No exception leaves the slot; HandleException reports each one.
    try {
        f();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

}  // namespace

TReportPreview::TReportPreview(QWidget* Owner, TPreparedReport report, TPrinterSettings* printer)
    : TForm(Owner), ui(std::make_unique<Ui::TReportPreview>()), report_(std::move(report)), printer_(printer)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowState(windowState() | Qt::WindowMaximized);  // a page needs all the room there is
    if (!report_.title.isEmpty())
        SetCaption(report_.title);
    ui->ScrollBox->setBackgroundRole(QPalette::Dark);
    ui->PageImage->setBackgroundRole(QPalette::Dark);
    // Item 0 matches the initial zmWholePage mode.
    ui->cboZoom->setCurrentIndex(0);
    connect(ui->btnFirst, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { btnFirstClick(ui->btnFirst); }); });
    connect(ui->btnPrior, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { btnPriorClick(ui->btnPrior); }); });
    connect(ui->btnNext, &QAbstractButton::clicked, this, [this] { Guarded([this] { btnNextClick(ui->btnNext); }); });
    connect(ui->btnLast, &QAbstractButton::clicked, this, [this] { Guarded([this] { btnLastClick(ui->btnLast); }); });
    connect(ui->btnPrint, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { btnPrintClick(ui->btnPrint); }); });
    connect(ui->cboZoom, &QComboBox::activated, this, [this] { Guarded([this] { cboZoomChange(ui->cboZoom); }); });
    // The fit modes follow the visible part of the scroll box, which gets its size after the
    // window's own resize.
    ui->ScrollBox->viewport()->installEventFilter(this);
    showPage();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::SetPageIndex(int index)
{
    // Clamps the index into 0 to count-1; with no pages the upper bound is 0. Example: with 5
    // pages, 7 becomes 4 and -1 becomes 0.
    page_ = std::clamp(index, 0, std::max(0, PageCount() - 1));
    showPage();
    ui->ScrollBox->verticalScrollBar()->setValue(0);  // a new page is read from its top
}

void TReportPreview::SetZoomMode(TZoomMode mode)
{
    zoomMode_ = mode;
    // A fit mode selects its own item. zmPercent leaves the list as it is, since SetZoom sets that
    // item.
    if (mode == zmWholePage)
        ui->cboZoom->setCurrentIndex(0);
    else if (mode == zmPageWidth)
        ui->cboZoom->setCurrentIndex(1);
    showPage();
}

void TReportPreview::SetZoom(int percent)
{
    // The value is kept between 10 and 400. The list shows the matching step, or no item (index
    // -1) for a value such as 120.
    percent_ = std::clamp(percent, 10, 400);
    zoomMode_ = zmPercent;
    ui->cboZoom->setCurrentIndex(-1);
    for (int i = 0; i < int(std::size(kPercents)); ++i)
        if (kPercents[i] == percent_)
            ui->cboZoom->setCurrentIndex(kFirstPercentItem + i);
    showPage();
}

int TReportPreview::Zoom() const
{
    if (zoomMode_ == zmPercent)
        return percent_;
    // The fit modes fill the visible part of the scroll box.
    const QSizeF paper = report_.paperSize();
    // The viewport less 16 px in each direction is the room the page must fit.
    const QSize view = ui->ScrollBox->viewport()->size() - QSize(16, 16);
    // The sheet in pixels at 100 %, at 96 px per inch: portrait A4 is about 794 x 1123.
    const double wPx = paper.width() / MmPerInch * 96;
    const double hPx = paper.height() / MmPerInch * 96;
    // Page width fits the width only; whole page takes the smaller of the width and height
    // factors. Example: a 1000 x 700 viewport leaves 984 x 684, giving 1.24 and 0.61, so page
    // width is 123 % and whole page 60 %.
    double f = view.width() / wPx;
    if (zoomMode_ == zmWholePage)
        f = std::min(f, view.height() / hPx);
    return std::clamp(int(f * 100), 10, 400);
}

void TReportPreview::btnFirstClick(QObject*)
{
    SetPageIndex(0);
}

void TReportPreview::btnPriorClick(QObject*)
{
    SetPageIndex(page_ - 1);
}

void TReportPreview::btnNextClick(QObject*)
{
    SetPageIndex(page_ + 1);
}

void TReportPreview::btnLastClick(QObject*)
{
    SetPageIndex(PageCount() - 1);
}

void TReportPreview::btnPrintClick(QObject*)
{
    // The print dialog chooses the printer, or a PDF file, also where no printer is installed.
    TPrintTarget target;
    target.Printer = printer_ ? *printer_ : TPrinterSettings();
    if (!ExecutePrintDialog(target, report_.title, this))
        return;
    // Only a printer choice is written back. A PDF file choice leaves the stored settings as they
    // were.
    if (printer_ && target.FileName.trimmed().isEmpty())
        *printer_ = target.Printer;  // the report system's printer is the one chosen last
    PrintToTarget(report_, target);
}

void TReportPreview::cboZoomChange(QObject*)
{
    const int i = ui->cboZoom->currentIndex();
    // Any other index, such as -1, changes nothing.
    if (i == 0)
        SetZoomMode(zmWholePage);
    else if (i == 1)
        SetZoomMode(zmPageWidth);
    else if (i >= kFirstPercentItem && i < kFirstPercentItem + int(std::size(kPercents)))
        SetZoom(kPercents[i - kFirstPercentItem]);
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* e)
{
    // Only a viewport resize in a fit mode counts. The page is rendered again only when the fitted
    // zoom actually differs from the one shown.
    if (watched == ui->ScrollBox->viewport() && e->type() == QEvent::Resize && zoomMode_ != zmPercent) {
        const int zoom = Zoom();
        if (zoom != shownZoom_)
            showPage();
    }
    // The event is passed on in every case.
    return TForm::eventFilter(watched, e);
}

void TReportPreview::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        btnNextClick(this);
        return;
    case Qt::Key_PageUp:
        btnPriorClick(this);
        return;
    case Qt::Key_Home:
        // Home and End change pages only with Control; without it they go on to TForm.
        if (e->modifiers() & Qt::ControlModifier) {
            btnFirstClick(this);
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            btnLastClick(this);
            return;
        }
        break;
    default:
        break;
    }
    TForm::keyPressEvent(e);
}

void TReportPreview::showPage()
{
    shownZoom_ = Zoom();
    // The dpi follows the zoom at 96 per 100 %, with 9 as the floor. Example: 150 % renders at 144
    // dpi and 10 % at 9.
    const int dpi = std::max(9, shownZoom_ * 96 / 100);
    image_ = RenderReportPage(report_, page_, dpi);
    ui->PageImage->setPixmap(QPixmap::fromImage(image_));
    updateControls();
}

void TReportPreview::updateControls()
{
    const int count = PageCount();
    // With no pages the label reads page 0 of 0.
    ui->lblPage->setText(tr("Seite %1 von %2").arg(count ? page_ + 1 : 0).arg(count));
    ui->btnFirst->setEnabled(page_ > 0);
    ui->btnPrior->setEnabled(page_ > 0);
    ui->btnNext->setEnabled(page_ + 1 < count);
    ui->btnLast->setEnabled(page_ + 1 < count);
    ui->btnPrint->setEnabled(count > 0);
}
