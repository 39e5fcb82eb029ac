/*
 * Builds page items and measures text for the page model. The factories set only the fields of
 * their kind and leave the rest at the struct defaults. Measuring uses a private 1200 dpi image as
 * the font metrics device and turns its pixels into millimetres. PageFont turns off hinting and
 * kerning, and the painter uses the same function, so measuring and drawing work from one font
 * setup.
 */
#include "platform/report/reportpage.h"

#include <QFontMetricsF>
#include <QPageSize>

namespace {

// Text is measured at a fine resolution on an image of its own: the widget screen's resolution
// would make the layout depend on the display.
constexpr int kMeasureDpi = 1200;

const QImage& MeasureDevice()
{
    // A function-local static, built on first use and shared by every later measurement.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // Dots per metre from dpi: 1200 / 0.0254 is about 47244.
        img.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return img;
    }();
    return device;
}

// Example: 1200 px give 1200 * 25.4 / 1200 = 25.4 mm.
constexpr double PxToMm(double px)
{
    return px * MmPerInch / kMeasureDpi;
}

}  // namespace

TPageItem TPageItem::textItem(const QRectF& rect, const QString& text, const QFont& font, TColor color,
                              Qt::Alignment alignment)
{
    TPageItem it;
    it.kind = Text;
    it.rect = rect;
    it.text = text;
    it.font = font;
    it.fontColor = color;
    it.alignment = alignment;
    return it;
}

TPageItem TPageItem::lineItem(QPointF from, QPointF to, TColor color, Qt::PenStyle style, double widthMm)
{
    TPageItem it;
    it.kind = Line;
    // QRectF(from, to) keeps both points as given, so a line running left or up gets a negative
    // width or height, and its ends stay at the corners.
    it.rect = QRectF(from, to);
    it.penColor = color;
    it.penStyle = style;
    it.penWidth = widthMm;
    return it;
}

TPageItem TPageItem::rectItem(const QRectF& rect, bool filled, TColor brush, Qt::PenStyle pen, TColor penColor,
                              double penWidthMm)
{
    TPageItem it;
    it.kind = Rect;
    it.rect = rect;
    it.filled = filled;
    it.brushColor = brush;
    it.penStyle = pen;
    it.penColor = penColor;
    it.penWidth = penWidthMm;
    return it;
}

TPageItem TPageItem::imageItem(const QRectF& rect, const QImage& image)
{
    TPageItem it;
    it.kind = Image;
    it.rect = rect;
    it.image = image;
    return it;
}

QStringList TReportPage::texts() const
{
    QStringList l;
    for (const TPageItem& it : items)
        if (it.kind == TPageItem::Text)
            l << it.text;
    return l;
}

std::vector<TPlacedBand> TReportPage::bandsOf(TBandType type) const
{
    std::vector<TPlacedBand> l;
    for (const TPlacedBand& b : bands)
        if (b.type == type)
            l.push_back(b);
    return l;
}

QSizeF TPreparedReport::paperSize() const
{
    // Landscape swaps the A4 sides to 297 x 210.
    return orientation == QPageLayout::Landscape ? QSizeF(A4HeightMm, A4WidthMm) : QSizeF(A4WidthMm, A4HeightMm);
}

QPageLayout TPreparedReport::pageLayout() const
{
    // Margins are zero because the items are already placed from the sheet's corner.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QFont PageFont(const QFont& font)
{
    QFont f(font);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QSizeF MeasureText(const QFont& font, const QString& text)
{
    const QFontMetricsF fm(PageFont(font), &MeasureDevice());
    // The text's advance and the font's line height, both in pixels of the measuring image,
    // converted to mm.
    return QSizeF(PxToMm(fm.horizontalAdvance(text)), PxToMm(fm.height()));
}

double LineHeight(const QFont& font)
{
    const QFontMetricsF fm(PageFont(font), &MeasureDevice());
    return PxToMm(fm.height());
}
