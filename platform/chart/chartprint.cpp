/*
 * Puts a ChartModel onto paged devices (printers, PDF files) and into images, each path drawing
 * through ChartRenderer::render. Page output goes through paintOnPage, which scales a logical
 * chart size to fit the printable area. PrintChart first uses the device factory set by
 * SetChartPrintTarget, if any; otherwise it returns at once when scripted answers are active, and
 * only then shows a print dialog. Painting or saving failures throw EChartError, while a cancelled
 * dialog or a null factory device returns false.
 */
#include "platform/chart/chartprint.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "platform/chart/chartmodel.h"
#include "platform/chart/chartrenderer.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/testhooks.h"

namespace {

// Holds the device factory set by SetChartPrintTarget; while it is empty, PrintChart goes on to
// its scripted-answer check and the print dialog.
std::function<QPagedPaintDevice*()>& printTarget()
{
    static std::function<QPagedPaintDevice*()> target;
    return target;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("Chart", text);
}

// A wide chart goes onto a landscape page.
void orientFor(QPagedPaintDevice& device, const QSizeF& logicalSize)
{
    // A 1000x600 chart gets a landscape page; equal sides give portrait.
    device.setPageOrientation(logicalSize.width() > logicalSize.height() ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

// Paints the chart at the top of the printable area, scaled as a whole; false when the device
// cannot be painted on.
bool paintOnPage(const ChartModel& chart, QPagedPaintDevice& device, const QSizeF& logicalSize)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // An empty logical size falls back to 1000x600, the same as DefaultChartSize.
    const QSizeF size = logicalSize.isEmpty() ? QSizeF(1000.0, 600.0) : logicalSize;
    // The painter starts at the printable area's top left corner, in device pixels.
    const double scale = std::min(device.width() / size.width(), device.height() / size.height());
    // The smaller ratio keeps the aspect: a 4000x3000 area with 1000x600 gives min(4, 5) = 4, so
    // the chart fills the width and 600 device pixels stay free below.
    painter.scale(scale, scale);
    ChartRenderer(chart).render(painter, QRectF(QPointF(0, 0), size));
    // end() also reports a failure that happened while painting, so that gives false too.
    return painter.end();
}

}  // namespace

QSizeF DefaultChartSize()
{
    return QSizeF(1000.0, 600.0);
}

void RenderChartOnPage(const ChartModel& chart, QPagedPaintDevice& device, const QSizeF& logicalSize)
{
    if (!paintOnPage(chart, device, logicalSize))
        throw EChartError(tr("Das Diagramm kann nicht ausgegeben werden."));
}

void SaveChartPdf(const ChartModel& chart, const QString& fileName, const QSizeF& logicalSize)
{
    QPdfWriter writer(fileName);
    writer.setTitle(tr("Diagramm"));
    writer.setCreator(QCoreApplication::applicationName());
    orientFor(writer, logicalSize);
    // The writer opens its file only when painting begins.
    if (!paintOnPage(chart, writer, logicalSize))
        throw EChartError(tr("Die Datei %1 kann nicht geschrieben werden.").arg(fileName));
}

QImage RenderChartImage(const ChartModel& chart, const QSize& size)
{
    // Filled white so that areas the renderer leaves unpainted are not transparent.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartRenderer(chart).render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

void SaveChartImage(const ChartModel& chart, const QString& fileName, const QSize& size)
{
    // The conversion to RGB32 drops the alpha channel before saving.
    const QImage image = RenderChartImage(chart, size).convertToFormat(QImage::Format_RGB32);
    // The format follows the file's suffix in lower case, and a name without a suffix saves PNG; a
    // suffix Qt cannot write makes save fail and throws.
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (!image.save(fileName, format.isEmpty() ? "png" : format.constData()))
        throw EChartError(tr("Die Datei %1 kann nicht geschrieben werden.").arg(fileName));
}

bool PrintChart(const ChartModel& chart, const QSizeF& logicalSize, QWidget* dialogParent)
{
    if (printTarget()) {
        // The factory's device is painted as it comes, without orientFor; a null device returns
        // false and prints nothing.
        QPagedPaintDevice* device = printTarget()();
        if (!device)
            return false;
        RenderChartOnPage(chart, *device, logicalSize);
        return true;
    }
    // With scripted answers active, a dialog would wait for input, so the failure is reported and
    // nothing prints.
    if (ScriptedAnswers::active()) {
        ScriptedAnswers::reportFailure(QStringLiteral("Druckdialog des Diagramms ohne vorbereitete Antwort"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tr("Diagramm"));
    orientFor(printer, logicalSize);
    QWidget* owner = DialogOwner(dialogParent);
    QPrintDialog dialog(&printer, owner);
    const TOwnerPlacement placement(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    RenderChartOnPage(chart, printer, logicalSize);
    return true;
}

void SetChartPrintTarget(std::function<QPagedPaintDevice*()> target)
{
    // Passing an empty function brings back the dialog path.
    printTarget() = std::move(target);
}
