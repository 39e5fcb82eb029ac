/*
 * Draws a busy indicator as eight dots on a ring, brightest at the current frame and fading behind
 * it; while active, a timer advances the frame every 90 ms and repaints, and SetActive restarts
 * from frame 0.
 */
#include "platform/vcl/animate.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kFrames = 8;  // the clip's frames, played in a loop

}  // namespace

TAnimate::TAnimate(QWidget* parent) : QWidget(parent)
{
    timer_.setInterval(90);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void TAnimate::SetActive(bool active)
{
    if (active) {
        frame_ = 0;
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

void TAnimate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    // The 2-pixel inset keeps the 1.6-radius dots inside the widget.
    const double r = std::min(width(), height()) / 2.0 - 2;
    for (int i = 0; i < kFrames; ++i) {
        const double a = i * 2 * M_PI / kFrames;
        // Steps since dot i was current, wrapped into 0..7: at frame 2, dot 2 is 0 (alpha 1.0) and
        // dot 3 is 7 (alpha 0.125).
        const int age = (frame_ - i + kFrames) % kFrames;
        QColor col(52, 110, 190);
        col.setAlphaF(1.0 - age / double(kFrames));
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), 1.6, 1.6);
    }
}
