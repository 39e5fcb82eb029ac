// Colours, the geometry of the small cell drawings and their drawing on a grid canvas, picture
// recolouring and the layered-window transparency of extutil.h.
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "grid/display/extutil.h"
#include "grid/display/gridbitmaps.h"
#include "grid/display/extxpvs.h"
#include "platform/vcl/gridcanvas.h"

// Computes the geometry of small cell drawings (progress bar, range bar, pie slice, error zig-zag)
// as plain rectangles and point lists, and the Draw functions then paint that geometry on a
// TGridCanvas. The Draw functions that change the canvas brush, pen or font colour save those
// values first and write them back before returning. Pictures are made transparent by replacing
// every pixel that matches the top-left pixel with a given colour. Resource bitmaps are looked up
// once per name and kept in a static cache. Layered-window transparency is mapped onto the
// widget's window opacity.
TColor DarkerColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    // Each channel is halved with integer division after ColorToRGB, e.g. (255, 100, 1) becomes
    // (127, 50, 0).
    return RGBColor(RedOf(rgb) / 2, GreenOf(rgb) / 2, BlueOf(rgb) / 2);
}

// Interpolates linearly from 'from' to 'to' as pos runs from from0 to to0: with from0 0, to0 10
// and pos 5, MixRGB gets the factor 0.5. A target of clNone or a zero-length range returns 'from'
// unchanged. A pos outside the range gives a factor outside 0..1, which is passed to MixRGB as it
// is.
TColor BlendColor(TColor from, TColor to, int pos, int from0, int to0)
{
    if (to == clNone || to0 == from0)
        return from;
    return MixRGB(ColorToRGB(from), ColorToRGB(to), double(pos - from0) / double(to0 - from0));
}

// Shrinks r by the insets on each side and splits it into a filled bar and the rest. Example: min
// 0, max 200, value 50 and an inner width of 101 give a share of 25.0, Percent 25, a bar width of
// lround(25.25) = 25 and a rest of 76. Values outside min..max are clamped to 0 or 100 %. An empty
// format gives "25%"; otherwise Format receives the raw value and the percent as its two
// arguments.
TProgressLayout ProgressLayout(const QRect& r, int min, int max, int value, int insetX, int insetY,
                               const QString& format)
{
    TProgressLayout l;
    l.Inner = r.adjusted(insetX, insetY, -insetX, -insetY);
    // An empty range shows an empty bar and 0 % rather than dividing by zero.
    const double share = max == min ? 0.0 : double(value - min) * 100.0 / double(max - min);
    l.Percent = static_cast<int>(std::clamp<long>(std::lround(share), 0, 100));
    // Insets wider than r make the inner width negative; it is treated as zero so that neither
    // part gets a negative width.
    const int width = std::max(0, l.Inner.width());
    const int barWidth = static_cast<int>(std::lround(width * l.Percent / 100.0));
    l.Bar = QRect(l.Inner.left(), l.Inner.top(), barWidth, l.Inner.height());
    // Because Percent never exceeds 100, barWidth is at most width, so the bar and the rest
    // together always span the inner width.
    l.Rest = QRect(l.Inner.left() + barWidth, l.Inner.top(), width - barWidth, l.Inner.height());
    l.Text = format.isEmpty() ? QString::number(l.Percent) + QLatin1Char('%')
                              : Format(format, {QVariant(value), QVariant(l.Percent)});
    return l;
}

// The bar grows right or left from the centre of r, shrunk by 2 pixels per side, and its length is
// |value| / range of half the inner width. Example: inner width 100, range 10 and value -4 give
// lround(0.4 * 50) = 20, so the bar runs from centre - 20 to centre. Values beyond ±range fill the
// whole half. A range of zero or less gives a zero-length bar.
TRangeLayout RangeIndicatorLayout(const QRect& r, double value, double range)
{
    TRangeLayout l;
    l.Inner = r.adjusted(2, 2, -2, -2);
    // Zero counts as positive, so it gets the positive colour even though its bar is empty.
    l.Positive = value >= 0;
    l.Text = FloatToStr(value);
    const int centre = l.Inner.left() + l.Inner.width() / 2;
    int length = 0;
    if (range > 0) {
        const double limited = std::clamp(value, -range, range);
        length = static_cast<int>(std::lround(std::fabs(limited) / range * (l.Inner.width() / 2)));
    }
    l.Bar = l.Positive ? QRect(centre, l.Inner.top(), length, l.Inner.height())
                       : QRect(centre - length, l.Inner.top(), length, l.Inner.height());
    return l;
}

// Places points 2 pixels apart from x0 up to x1, alternating between y and y + 2. Example: x0 10
// and x1 15 give (10,y), (12,y+2), (14,y). An x1 below x0 gives no points.
std::vector<QPoint> ErrorZigZag(int x0, int x1, int y)
{
    std::vector<QPoint> points;
    for (int x = x0, i = 0; x <= x1; x += 2, ++i)
        points.emplace_back(x, i % 2 == 0 ? y : y + 2);
    return points;
}

QImage ReplaceTopLeftColor(const QImage& picture, TColor color)
{
    if (picture.isNull())
        return picture;
    // After converting to ARGB32, every scan line is an array of QRgb that the loop reads
    // directly. The key comparison is exact, alpha included.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, 0);
    const QRgb replacement = ToQColor(color).rgba();
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key)
                line[x] = replacement;
    }
    return out;
}

// Returns false only for a null window. Without LWA_ALPHA nothing changes. With it, alpha is
// clamped to 0..255 and scaled to an opacity, e.g. 128 becomes about 0.502.
bool SetLayeredWindowAlpha(QWidget* window, TColor /*colorKey*/, int alpha, unsigned flags)
{
    if (!window)
        return false;
    // A colour key has no toolkit counterpart: only the alpha is applied.
    if (flags & LWA_ALPHA)
        window->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
    return true;
}

// The window is moved or resized only when the matching pointer is non-null; the alpha is then
// applied as SetLayeredWindowAlpha applies it.
bool UpdateLayeredWindowEx(QWidget* window, const QPoint* position, const QSize* size, int alpha, unsigned flags)
{
    if (!window)
        return false;
    if (position)
        window->move(*position);
    if (size)
        window->resize(*size);
    return SetLayeredWindowAlpha(window, clNone, alpha, flags);
}

// ---------------------------------------------------------------------------------------------
// Drawing on a grid canvas.

void DrawGradient(TGridCanvas& canvas, TColor from, TColor to, int steps, bool horizontal, const QRect& r)
{
    // With a target of clNone nothing is painted and the area keeps its background.
    if (to != clNone)
        canvas.FillGradient(r, from, to, steps, horizontal);
}

void DrawProgress(TGridCanvas& canvas, const QRect& r, const TProgressColors& colors, int min, int max, int value,
                  int insetX, int insetY, const QString& format)
{
    const TProgressLayout l = ProgressLayout(r, min, max, value, insetX, insetY, format);
    if (l.Inner.isEmpty())
        return;
    const TGridBrush saved = canvas.Brush;
    const TColor savedFont = canvas.FontColor;
    canvas.Brush.Style = bsSolid;
    // Empty parts are skipped, so at 0 % only the back colour is filled and at 100 % only the bar
    // colour.
    for (const auto& [part, color] : {std::pair{l.Bar, colors.Bar}, std::pair{l.Rest, colors.Back}}) {
        if (part.isEmpty())
            continue;
        canvas.Brush.Color = color;
        canvas.FillRect(part);
    }
    // The text is drawn twice, each time clipped to one part, so that it changes colour where
    // the bar ends.
    canvas.Brush.Style = bsClear;
    const TTextFlags centred = tfCenter | tfVCenter | tfSingleLine;
    for (const auto& [part, color] : {std::pair{l.Bar, colors.BarText}, std::pair{l.Rest, colors.BackText}}) {
        if (part.isEmpty())
            continue;
        canvas.PushClip(part);
        canvas.FontColor = color;
        canvas.TextRect(l.Inner, l.Text, centred);
        canvas.PopClip();
    }
    canvas.Brush.Style = bsSolid;
    if (colors.Frame != clNone) {
        canvas.Brush.Color = colors.Frame;
        canvas.FrameRect(l.Inner);
    }
    // The optional frame colour outlines the inner rectangle. A second frame, one pixel outside
    // it, is always drawn in the caller's original brush colour.
    canvas.Brush.Color = saved.Color;
    canvas.FrameRect(l.Inner.adjusted(-1, -1, 1, 1));
    // Restores the whole brush, including the style that was switched between solid and clear
    // above.
    canvas.Brush = saved;
    canvas.FontColor = savedFont;
}

// Builds the centre point followed by steps + 1 points on the ellipse inscribed in r, running
// clockwise from 12 o'clock. Sine gives x and minus cosine gives y, which works because screen y
// grows downward. Example: 25 % gives end = π/2 and steps = 18, i.e. 19 arc points 5 degrees apart
// ending at 3 o'clock. Even 1 % uses 2 steps. A result of 0 % or an empty rectangle yields no
// points.
QVector<QPoint> PieSlicePoints(const QRect& r, int percent)
{
    QVector<QPoint> points;
    const int p = std::clamp(percent, 0, 100);
    if (p == 0 || r.isEmpty())
        return points;
    const double cx = r.left() + r.width() / 2.0;
    const double cy = r.top() + r.height() / 2.0;
    const double rx = r.width() / 2.0;
    const double ry = r.height() / 2.0;
    const double end = 2.0 * M_PI * p / 100.0;
    const int steps = std::max(2, static_cast<int>(std::ceil(p * 72.0 / 100.0)));  // every 5 degrees at most
    points.append(QPoint(qRound(cx), qRound(cy)));
    for (int i = 0; i <= steps; ++i) {
        const double a = end * i / steps;
        points.append(QPoint(qRound(cx + rx * std::sin(a)), qRound(cy - ry * std::cos(a))));
    }
    return points;
}

// The outlined ellipse and the radius to 12 o'clock are drawn even at 0 %. Only a non-empty slice
// is filled, and its closing radius goes to the last arc point.
void DrawProgressPie(TGridCanvas& canvas, const QRect& r, TColor color, int percent)
{
    const TGridBrush savedBrush = canvas.Brush;
    const TGridPen savedPen = canvas.Pen;
    canvas.Pen = TGridPen{0x808080, 1, Qt::SolidLine};
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(r);
    const QPoint centre(r.left() + r.width() / 2, r.top() + r.height() / 2);
    canvas.Line(centre, QPoint(centre.x(), r.top()));
    const QVector<QPoint> slice = PieSlicePoints(r, percent);
    if (!slice.isEmpty()) {
        canvas.Brush = TGridBrush{color, bsSolid};
        canvas.Polygon(slice);
        canvas.Line(centre, slice.back());
    }
    canvas.Brush = savedBrush;
    canvas.Pen = savedPen;
}

void DrawRangeIndicator(TGridCanvas& canvas, const QRect& r, double value, TColor posColor, TColor negColor,
                        bool showValue, double range)
{
    // Only the bar is filled, so the rest of the cell keeps its background. The value text is
    // drawn over the whole inner rectangle with a clear brush so that the bar shows behind it.
    const TRangeLayout l = RangeIndicatorLayout(r, value, range);
    const TGridBrush saved = canvas.Brush;
    if (!l.Bar.isEmpty()) {
        canvas.Brush = TGridBrush{l.Positive ? posColor : negColor, bsSolid};
        canvas.FillRect(l.Bar);
    }
    if (showValue) {
        canvas.Brush.Style = bsClear;
        canvas.TextRect(l.Inner, l.Text, tfCenter | tfVCenter | tfSingleLine);
    }
    canvas.Brush = saved;
}

void DrawErrorUnderline(TGridCanvas& canvas, const QRect& r, const QString& text, int from, int length, int offset)
{
    // Nothing is drawn for an empty length or a start outside the text. A length running past the
    // end is cut short by QString::mid.
    if (length <= 0 || from < 0 || from >= text.size())
        return;
    // Laid out as a single-line edit lays out its text: from the left edge after the edit's
    // margin, the first line at the top.
    constexpr int kEditMargin = 2;
    const int x0 = r.left() + kEditMargin + offset + canvas.TextWidth(text.left(from));
    const int x1 = x0 + canvas.TextWidth(text.mid(from, length));
    // The zig-zag starts at the bottom of the first text line and dips 2 pixels below it.
    const int y = r.top() + canvas.TextHeight();
    const TGridPen saved = canvas.Pen;
    canvas.Pen = TGridPen{clRed, 2, Qt::SolidLine};
    const std::vector<QPoint> zig = ErrorZigZag(x0, x1, y);
    canvas.Polyline(QVector<QPoint>(zig.begin(), zig.end()));
    canvas.Pen = saved;
}

void DrawDropDownButton(TGridCanvas& canvas, QWidget* window, const QRect& r, bool themed)
{
    // The button is the rightmost 16 pixels of r at full height. The classic drawing below is used
    // whenever themed drawing reports false.
    const QRect button(r.left() + r.width() - 16, r.top(), 16, r.height());
    if (themed && DrawThemedPart(canvas, window, QStringLiteral("combobox"), themepart::CP_DROPDOWNBUTTON, 1, button))
        return;
    // The classic flat combo button: a face with a shadow frame and a small black arrow.
    const TGridBrush savedBrush = canvas.Brush;
    const TGridPen savedPen = canvas.Pen;
    canvas.Brush = TGridBrush{clBtnFace, bsSolid};
    canvas.FillRect(button);
    canvas.Brush.Color = clBtnShadow;
    canvas.FrameRect(button);
    const QPoint c = button.center();
    canvas.Brush.Color = clBtnText;
    canvas.Pen = TGridPen{clBtnText, 1, Qt::SolidLine};
    // A downward triangle 6 pixels wide and 3 high around the button centre, filled and outlined
    // in the button text colour.
    canvas.Polygon({QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 3, c.y() - 1), QPoint(c.x(), c.y() + 2)});
    canvas.Brush = savedBrush;
    canvas.Pen = savedPen;
}

void DrawTransparentBitmap(TGridCanvas& canvas, const QPixmap& bitmap, TColor color, const QRect& r)
{
    if (bitmap.isNull())
        return;
    // Whatever colour the bitmap has at its top-left pixel is replaced by color before drawing.
    canvas.DrawPixmap(r, QPixmap::fromImage(ReplaceTopLeftColor(bitmap.toImage(), color)));
}

QPixmap GridResourceBitmap(const QString& name)
{
    // The program's resources do not change while it runs: each name is looked up once (cells
    // ask for their check box and sort glyph bitmaps on every repaint).
    static QHash<QString, QPixmap> found;
    if (const auto it = found.constFind(name); it != found.constEnd())
        return *it;
    // A name that is not found under :/grid/ falls back to DrawnGridBitmap. The result is cached
    // even when it is null, so a failing name is not looked up again.
    const QPixmap resource(QStringLiteral(":/grid/") + name);
    const QPixmap bitmap = resource.isNull() ? DrawnGridBitmap(name) : resource;
    found.insert(name, bitmap);
    return bitmap;
}

void DrawResourceBitmap(TGridCanvas& canvas, const QString& name, TColor color, const QRect& r)
{
    // With clNone the bitmap is drawn unchanged; otherwise its top-left colour is replaced by
    // color.
    const QPixmap bitmap = GridResourceBitmap(name);
    if (bitmap.isNull())
        return;
    // A bitmap that brings its own transparency is drawn as it is.
    if (color == clNone || bitmap.hasAlphaChannel())
        canvas.DrawPixmap(r, bitmap);
    else
        DrawTransparentBitmap(canvas, bitmap, color, r);
}
