/*
 * Shows a balloon window that does not take the focus: a rounded body holding a bold title with an
 * optional icon and word-wrapped text, plus a pointer tail at its lower left. Popup stores the
 * content, sizes the window through sizeHint and places it so the tail's tip lands on the given
 * point, kept within the screen. It then shows the window and starts a single-shot timer whose
 * timeout calls Pop to hide it. SetColors fills the tooltip palette roles that paintEvent reads,
 * and SetTransparency sets the window opacity; of the delays SetDelays stores, only the auto-hide
 * one is read here.
 */
#include "grid/display/gridballoon.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kTail = 10;  // the pointer's height below the body
constexpr int kIcon = 16;
constexpr int kMaxWidth = 300;

// 1 is information and 2 is warning; any other value, 3 included, gives critical. 0 never gets
// here because callers test icon_ first.
QStyle::StandardPixmap iconPixmap(int icon)
{
    switch (icon) {
    case 1:
        return QStyle::SP_MessageBoxInformation;
    case 2:
        return QStyle::SP_MessageBoxWarning;
    default:
        return QStyle::SP_MessageBoxCritical;
    }
}

}  // namespace

TGridBalloon::TGridBalloon(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &TGridBalloon::Pop);
}

void TGridBalloon::SetColors(TColor TextColor, TColor BackgroundColor)
{
    QPalette p = palette();
    // clNone leaves that palette colour as it was.
    if (TextColor != clNone)
        p.setColor(QPalette::ToolTipText, ToQColor(TextColor));
    if (BackgroundColor != clNone)
        p.setColor(QPalette::ToolTipBase, ToQColor(BackgroundColor));
    setPalette(p);
}

void TGridBalloon::SetDelays(int Initial, int Reshow, int AutoHide)
{
    initial_ = Initial;
    reshow_ = Reshow;
    autoHide_ = AutoHide;
}

void TGridBalloon::SetTransparency(int Value)
{
    // The value is a transparency: 0 gives opacity 1.0, 255 gives 0.0, and 128 gives 127/255,
    // about 0.5; out-of-range values are clamped first.
    setWindowOpacity(double(255 - std::clamp(Value, 0, 255)) / 255.0);
}

QSize TGridBalloon::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const QFontMetrics textMetrics(font());
    const int titleWidth = (icon_ ? kIcon + 4 : 0) + titleMetrics.horizontalAdvance(title_);
    // Text wraps at 300 px inside a box tall enough that only the width limits it.
    const QRect text = textMetrics.boundingRect(QRect(0, 0, kMaxWidth, 10000), Qt::TextWordWrap, text_);
    const int titleHeight = std::max(icon_ ? kIcon : 0, titleMetrics.height());
    // The width is never below 20 px, so the tail fits. For example, a 100 px title with an icon
    // gives 120; with 250 px of text the width is 250 + 16 = 266. The height adds a 4 px gap, both
    // margins and the 10 px tail.
    return QSize(std::max({titleWidth, text.width(), 2 * kTail}) + 2 * kMargin,
                 titleHeight + 4 + text.height() + 2 * kMargin + kTail);
}

void TGridBalloon::Popup(const QPoint& At, const QString& Title, const QString& Text, int Icon)
{
    title_ = Title;
    text_ = Text;
    // An icon outside 0..3 becomes 0, meaning no icon.
    icon_ = Icon < 0 || Icon > 3 ? 0 : Icon;
    const QSize size = sizeHint();
    // The pointer sits at the body's lower left; the body stays on the screen.
    QRect place(QPoint(At.x() - kTail, At.y() - size.height()), size);
    if (const QScreen* screen = QGuiApplication::screenAt(At)) {
        const QRect avail = screen->availableGeometry();
        // The upper bound is raised to avail.left when the balloon is wider than the screen, which
        // keeps clamp's bounds in order. With a screen from 0 to 1919 and a width of 266, the left
        // edge stops at 1653.
        place.moveLeft(std::clamp(place.left(), avail.left(), std::max(avail.left(), avail.right() - size.width())));
        place.moveTop(std::max(place.top(), avail.top()));
    }
    setGeometry(place);
    update();
    show();
    raise();
    // A negative auto-hide uses 5000 ms; every Popup restarts the timer.
    hideTimer_.start(autoHide_ >= 0 ? autoHide_ : 5000);
}

void TGridBalloon::Pop()
{
    hideTimer_.stop();
    hide();
}

void TGridBalloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The body leaves kTail pixels below it for the tail; the 0.5 offsets put the 1 px pen on
    // pixel centres.
    const QRectF body(0.5, 0.5, width() - 1.0, height() - kTail - 1.0);
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    QPainterPath tail;
    // The triangle starts 1 px inside the body, so the union joins the two shapes without a seam;
    // its tip is at x = kTail on the bottom edge.
    tail.moveTo(kTail * 1.0, body.bottom() - 1);
    tail.lineTo(kTail * 1.0, height() - 0.5);
    tail.lineTo(kTail * 2.0, body.bottom() - 1);
    tail.closeSubpath();
    path = path.united(tail);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(path);

    int x = kMargin;
    int y = kMargin;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const int titleHeight = std::max(icon_ ? kIcon : 0, titleMetrics.height());
    if (icon_) {
        // The icon is centred vertically in the title row.
        painter.drawPixmap(x, y + (titleHeight - kIcon) / 2,
                           style()->standardIcon(iconPixmap(icon_)).pixmap(kIcon, kIcon));
        x += kIcon + 4;
    }
    painter.setFont(bold);
    painter.drawText(QRect(x, y, width() - x - kMargin, titleHeight), Qt::AlignVCenter | Qt::AlignLeft, title_);
    painter.setFont(font());
    y += titleHeight + 4;
    // The text starts below the title and the 4 px gap, and it may fill the body down to its
    // bottom margin.
    painter.drawText(QRect(kMargin, y, width() - 2 * kMargin, body.bottom() - y - kMargin + 1),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}
