/*
 * Records a print as page items in millimetres rather than drawing on a device. BeginDoc opens a
 * fresh TPreparedReport with one empty page. TextOut, LineTo, Rectangle and StretchDraw append
 * items to its last page, NewPage appends another page, and EndDoc hands the whole document to
 * PrintToTarget. The printing_ flag enforces that order: drawing, NewPage and EndDoc throw unless
 * a document is open, and BeginDoc throws while one is. MoveTo, LineTo and TextOut share the pen
 * position pen_.
 */
#include "platform/report/printercanvas.h"

#include <QCoreApplication>

#include <algorithm>

#include "platform/rtl/sysutils.h"

namespace {

// The context "TPrinterCanvas" groups these messages under the class name in the translation
// files.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TPrinterCanvas", text);
}

// Converts a size, not a position: unlike ToMm it adds no origin offset.
constexpr double UnitsToMm(double units)
{
    return units * MmPerInch / TPrinterCanvas::PixelsPerInch;
}

// Adding 0.5 before truncation rounds non-negative millimetres to the nearest unit.
int MmToUnits(double mm)
{
    return int(mm * TPrinterCanvas::PixelsPerInch / MmPerInch + 0.5);
}

}  // namespace

TPrinterCanvas::TPrinterCanvas() : font_(QStringLiteral("Arial"), 10) {}

TPrinterCanvas::~TPrinterCanvas() = default;

int TPrinterCanvas::PageWidth() const
{
    // Landscape swaps the A4 sides; subtracting the offset twice leaves the same quarter inch on
    // the far edge, so with 600 units per inch the width loses 300 units.
    const double w = orientation_ == QPageLayout::Landscape ? A4HeightMm : A4WidthMm;
    return MmToUnits(w) - 2 * OriginOffset;
}

int TPrinterCanvas::PageHeight() const
{
    const double h = orientation_ == QPageLayout::Landscape ? A4WidthMm : A4HeightMm;
    return MmToUnits(h) - 2 * OriginOffset;
}

void TPrinterCanvas::BeginDoc()
{
    // Checked before doc_ is reset, so a second BeginDoc cannot throw away the pages of an open
    // print.
    if (printing_)
        throw Exception(Tr("Es wird bereits gedruckt."));
    doc_ = TPreparedReport();
    // Title and orientation are copied now, so setter calls after BeginDoc do not change the
    // current document.
    doc_.title = title_;
    doc_.orientation = orientation_;
    doc_.pages.emplace_back();
    printing_ = true;
    pen_ = QPoint();
}

void TPrinterCanvas::checkPrinting() const
{
    if (!printing_)
        throw Exception(Tr("Es wird nicht gedruckt."));
}

// Every drawing call gets its page here, so drawing outside BeginDoc..EndDoc throws; the list is
// never empty while printing, because BeginDoc adds the first page.
TReportPage& TPrinterCanvas::page()
{
    checkPrinting();
    return doc_.pages.back();
}

void TPrinterCanvas::NewPage()
{
    checkPrinting();
    doc_.pages.emplace_back();
    pen_ = QPoint();
}

void TPrinterCanvas::EndDoc()
{
    checkPrinting();
    // Cleared before sending, so if PrintToTarget throws, the canvas is already closed and
    // BeginDoc can start over; doc_ stays readable through Document().
    printing_ = false;
    PrintToTarget(doc_, target_);
}

void TPrinterCanvas::Abort()
{
    // Needs no open document and can be called at any time.
    printing_ = false;
    doc_ = TPreparedReport();
}

void TPrinterCanvas::TextOut(int x, int y, const QString& text)
{
    TReportPage& p = page();
    const QSizeF size = MeasureText(font_, text);
    // The box is exactly the measured text; clip is off so nothing is cut at its edge.
    TPageItem it = TPageItem::textItem(QRectF(ToMm(x), ToMm(y), size.width(), size.height()), text, font_, fontColor_);
    it.clip = false;
    p.items.push_back(std::move(it));
    // Advances the pen past the text, like a device canvas does.
    pen_ = QPoint(x + TextWidth(text), y);
}

int TPrinterCanvas::TextWidth(const QString& text) const
{
    return MmToUnits(MeasureText(font_, text).width());
}

// The text is ignored: every string gets the font's line height.
int TPrinterCanvas::TextHeight(const QString&) const
{
    return MmToUnits(LineHeight(font_));
}

// A negative width also becomes one unit.
double TPrinterCanvas::penMm() const
{
    // Width 0 is the thinnest line the device draws; on paper a hairline of 1/600 inch.
    return UnitsToMm(std::max(1, penWidth_));
}

void TPrinterCanvas::MoveTo(int x, int y)
{
    pen_ = QPoint(x, y);
}

void TPrinterCanvas::LineTo(int x, int y)
{
    // Draws from the current pen position, and the pen then moves to the end point, so successive
    // LineTo calls form a connected polyline.
    page().items.push_back(TPageItem::lineItem(QPointF(ToMm(pen_.x()), ToMm(pen_.y())), QPointF(ToMm(x), ToMm(y)),
                                               penColor_, penStyle_, penMm()));
    pen_ = QPoint(x, y);
}

void TPrinterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // Corners are normalised, so Rectangle(100, 50, 20, 10) covers the same area as Rectangle(20,
    // 10, 100, 50).
    const QRectF r(QPointF(ToMm(std::min(x1, x2)), ToMm(std::min(y1, y2))),
                   QPointF(ToMm(std::max(x1, x2)), ToMm(std::max(y1, y2))));
    // Uses the pen for the outline and the brush for the fill; unlike LineTo, it leaves the pen
    // position unchanged.
    page().items.push_back(TPageItem::rectItem(r, !brushClear_, brushColor_, penStyle_, penColor_, penMm()));
}

void TPrinterCanvas::StretchDraw(const QRect& rect, const QImage& image)
{
    // Only the top-left corner gets the origin offset through ToMm; the size goes through
    // UnitsToMm, so the offset is counted once.
    const QRectF r(QPointF(ToMm(rect.left()), ToMm(rect.top())),
                   QSizeF(UnitsToMm(rect.width()), UnitsToMm(rect.height())));
    page().items.push_back(TPageItem::imageItem(r, image));
}
