/*
 * Paints one page's items in their stored order, so later items cover earlier ones, converting mm
 * to device pixels by the device's logical dpi in x and y. A text is stretched in x when the
 * device would draw it wider or narrower than its measured width. RenderReportPage does the same
 * onto a white A4 image at a chosen dpi.
 */
#include "platform/report/reportpainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

// The pen width is scaled by the x factor and is never thinner than one device pixel. Flat caps
// and miter joins keep line ends and corners at the stored geometry.
QPen PenOf(const TPageItem& it, double pxPerMm)
{
    if (it.penStyle == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(it.penColor));
    pen.setStyle(it.penStyle);
    pen.setWidthF(std::max(1.0, it.penWidth * pxPerMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

void PaintReportPage(QPainter& painter, const TReportPage& page)
{
    const QPaintDevice* device = painter.device();
    // Example at 96 dpi: about 3.78 px per mm, so a 210 mm sheet is about 794 px wide.
    const double sx = device->logicalDpiX() / MmPerInch;
    const double sy = device->logicalDpiY() / MmPerInch;
    auto px = [&](const QRectF& mm) {
        return QRectF(mm.left() * sx, mm.top() * sy, mm.width() * sx, mm.height() * sy);
    };
    // Saved here and restored after the loop, so the caller's painter state is left as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TPageItem& it : page.items) {
        switch (it.kind) {
        case TPageItem::Text: {
            if (it.text.isEmpty())
                break;
            const QFont font = PageFont(it.font);
            painter.setFont(font);
            painter.setPen(ToQColor(it.fontColor));
            // A text without a vertical alignment goes to the top of its box.
            int flags = int(it.alignment);
            if (!(flags & Qt::AlignVertical_Mask))
                flags |= Qt::AlignTop;
            flags |= it.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            if (!it.clip)
                flags |= Qt::TextDontClip;
            // A font's glyphs are placed on whole pixels of a coarse device (the preview's zoom),
            // which makes a text up to a few per cent wider or narrower than laid out: it would be
            // cut at its box or run into its neighbour. The text is drawn as wide as it was
            // measured, whatever the device.
            const QRectF box = px(it.rect);
            const double laidOut = MeasureText(it.font, it.text).width() * sx;
            const double drawn = QFontMetricsF(font, painter.device()).horizontalAdvance(it.text);
            // Example: a measured 50 mm is 189 px at 96 dpi. If the device would draw the text 185
            // px wide, stretch is about 1.02. Within 0.1 % the text is drawn unscaled, and a zero
            // width on either side means no stretch.
            const double stretch = laidOut > 0 && drawn > 0 ? laidOut / drawn : 1.0;
            if (std::abs(stretch - 1.0) < 1e-3) {
                painter.drawText(box, flags, it.text);
                break;
            }
            painter.save();
            // After scaling in x, the box's left edge and width are divided by stretch so the text
            // lands at the same device position and width.
            painter.scale(stretch, 1.0);
            painter.drawText(QRectF(box.left() / stretch, box.top(), box.width() / stretch, box.height()), flags,
                             it.text);
            painter.restore();
            break;
        }
        case TPageItem::Line:
            painter.setPen(PenOf(it, sx));
            painter.drawLine(QPointF(it.rect.left() * sx, it.rect.top() * sy),
                             QPointF(it.rect.right() * sx, it.rect.bottom() * sy));
            break;
        case TPageItem::Rect:
        case TPageItem::Ellipse:
            painter.setPen(PenOf(it, sx));
            painter.setBrush(it.filled ? QBrush(ToQColor(it.brushColor)) : QBrush(Qt::NoBrush));
            if (it.kind == TPageItem::Rect)
                painter.drawRect(px(it.rect));
            else
                painter.drawEllipse(px(it.rect));
            // Clearing the brush keeps a fill from carrying over to a later item.
            painter.setBrush(Qt::NoBrush);
            break;
        case TPageItem::Image:
            if (!it.image.isNull())
                painter.drawImage(px(it.rect), it.image);
            break;
        }
    }
    painter.restore();
}

QImage RenderReportPage(const TPreparedReport& report, int pageIndex, int dpi)
{
    const QSizeF mm = report.paperSize();
    // At least 1 px each way. Example: 96 dpi gives 794 x 1123 for portrait A4.
    QImage img(qMax(1, qRound(mm.width() * dpi / MmPerInch)), qMax(1, qRound(mm.height() * dpi / MmPerInch)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    // An index outside the pages gives a blank white sheet.
    if (pageIndex >= 0 && pageIndex < report.pageCount()) {
        QPainter p(&img);
        PaintReportPage(p, report.pages[size_t(pageIndex)]);
    }
    return img;
}
