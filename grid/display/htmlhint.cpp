/*
 * Shows a frameless tooltip window that draws an HTML caption with DrawHTMLText. CalcHintRect,
 * ActivateHint and paintEvent all size the text through measure, which runs DrawHTMLText in
 * measure-only mode. ActivateHint stores the caption, sizes the window, keeps it on screen and
 * shows it.
 */
#include "grid/display/htmlhint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "grid/display/esghtmle.h"
#include "platform/vcl/gridcanvas.h"

namespace {

THTMLDrawResult measure(const QFont& font, const QString& text, int width)
{
    // A 1×1 image gives the painter a device, so font metrics are available without a widget.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    QPainterCanvas canvas(painter);
    canvas.Font = font;
    THTMLDrawInput in;
    // The 65535 height leaves wrapping bound only by the width.
    in.Rect = QRect(0, 0, width, 65535);
    in.MeasureOnly = true;
    in.WordWrap = true;
    return DrawHTMLText(canvas, text, in);
}

}  // namespace

THTMLHintWindow::THTMLHintWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {}

void THTMLHintWindow::SetCaption(const QString& text)
{
    caption_ = text;
    update();
}

QRect THTMLHintWindow::CalcHintRect(int MaxWidth, const QString& Text) const
{
    const THTMLDrawResult r = measure(font(), Text, MaxWidth);
    // Adds 12 pixels of width and 6 of height around the measured text.
    return QRect(0, 0, r.XSize + 12, r.YSize + 6);
}

void THTMLHintWindow::ActivateHint(const QRect& Rect, const QString& Text)
{
    SetCaption(Text);
    // Text wraps at no less than 50 pixels, however narrow Rect is.
    const THTMLDrawResult r = measure(font(), Text, std::max(Rect.width(), 50));
    QRect place(Rect.topLeft(), QSize(r.XSize + 12, r.YSize + 6));
    // Right and bottom are pulled in first, then left and top, so a hint larger than the screen
    // keeps its top-left corner visible. Example: with the available right edge at 1919, a hint at
    // left 1800 and width 200 has right 1999 and moves to left 1720.
    if (const QScreen* screen = QGuiApplication::screenAt(Rect.topLeft())) {
        const QRect avail = screen->availableGeometry();
        place.moveRight(std::min(place.right(), avail.right()));
        place.moveBottom(std::min(place.bottom(), avail.bottom()));
        place.moveLeft(std::max(place.left(), avail.left()));
        place.moveTop(std::max(place.top(), avail.top()));
    }
    setGeometry(place);
    show();
}

void THTMLHintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterCanvas canvas(painter);
    canvas.Brush = TGridBrush{FromQColor(palette().color(QPalette::ToolTipBase)), bsSolid};
    canvas.FillRect(rect());
    const int r = width() - 1;
    const int b = height() - 1;
    canvas.Pen = TGridPen{cl3DLight, 1, Qt::SolidLine};
    // A light left and top edge with a dark right and bottom edge gives a raised border.
    canvas.Polyline({{0, b}, {0, 0}, {r, 0}});
    canvas.Pen = TGridPen{cl3DDkShadow, 1, Qt::SolidLine};
    canvas.Polyline({{r, 0}, {r, b}, {0, b}});
    canvas.Font = font();
    canvas.FontColor = FromQColor(palette().color(QPalette::ToolTipText));
    // The caption is measured again at the inner width, 4 pixels in from each side, so that its
    // height can be centred vertically.
    const THTMLDrawResult m = measure(font(), caption_, width() - 8);
    THTMLDrawInput in;
    in.Rect = QRect(4, (height() - m.YSize) / 2, width() - 8, m.YSize);
    in.WordWrap = true;
    canvas.Brush.Style = bsClear;
    DrawHTMLText(canvas, caption_, in);
}
