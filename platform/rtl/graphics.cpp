/*
 * Resolves stored colour values to RGB and Qt colours, mixes two colours channel by channel, and
 * cuts a rectangle into gradient bands. System colours go through `systemColor`, which reads the
 * application palette on each call, so a palette change shows up in the next lookup.
 * `GradientBands` resolves both end colours once, then gives each band a colour from `MixRGB`.
 */
#include "platform/rtl/graphics.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// The palette entry that stands in for each system colour index.
QColor systemColor(int index)
{
    // Read fresh on every call. Index 25, and any index without a case, falls back to the window
    // colour.
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0:
        return pal.color(QPalette::Button);  // scroll bar
    case 1:
        return pal.color(QPalette::Dark);  // desktop
    case 2:
        return pal.color(QPalette::Highlight);  // active caption
    case 3:
        return pal.color(QPalette::Mid);  // inactive caption
    case 4:
        return pal.color(QPalette::Window);  // menu
    case 5:
        return pal.color(QPalette::Base);  // window (edit background)
    case 6:
        return pal.color(QPalette::Shadow);  // window frame
    case 7:
        return pal.color(QPalette::WindowText);  // menu text
    case 8:
        return pal.color(QPalette::Text);  // window text
    case 9:
        return pal.color(QPalette::HighlightedText);  // caption text
    case 10:
    case 11:
        return pal.color(QPalette::Button);  // borders
    case 12:
        return pal.color(QPalette::Dark);  // application workspace
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button);  // button face
    case 16:
        return pal.color(QPalette::Dark);  // button shadow
    case 17:
        return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18:
        return pal.color(QPalette::ButtonText);
    case 19:
        return pal.color(QPalette::WindowText);  // inactive caption text
    case 20:
        return pal.color(QPalette::Light);  // button highlight
    case 21:
        return pal.color(QPalette::Shadow);  // dark 3D shadow
    case 22:
        return pal.color(QPalette::Midlight);  // 3D light
    case 23:
        return pal.color(QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::ToolTipBase);
    case 26:
        return pal.color(QPalette::Link);  // hot tracking
    case 27:
    case 29:
        return pal.color(QPalette::Highlight);
    case 28:
        return pal.color(QPalette::Mid);
    default:
        return pal.color(QPalette::Window);
    }
}

}  // namespace

TColor ColorToRGB(TColor c)
{
    // The low byte picks the palette entry. The result is plain RGB, so it is never a system
    // colour again.
    if (IsSystemColor(c))
        return FromQColor(systemColor(int(c & 0xFF)));
    // Every other value keeps only its low 24 bits: clNone comes out as 0xFFFFFF and clDefault as
    // 0.
    return c & 0x00FFFFFFu;
}

QColor ToQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

TColor FromQColor(const QColor& c)
{
    return RGBColor(c.red(), c.green(), c.blue());
}

TColor MixRGB(TColor from, TColor to, double share)
{
    const auto channel = [share](int a, int b) {
        // For example, a channel going from 0 to 255 at share 0.5 gives 127.5, which rounds to
        // 128. The clamp keeps shares outside 0 to 1 within 0..255.
        return std::clamp(static_cast<int>(std::lround(a + (b - a) * share)), 0, 255);
    };
    return RGBColor(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                    channel(BlueOf(from), BlueOf(to)));
}

std::vector<TGradientBand> GradientBands(TColor from, TColor to, int steps, bool horizontal, const QRect& r)
{
    std::vector<TGradientBand> bands;
    // clNone is tested on the raw `to` value, before it is resolved.
    if (to == clNone || r.isEmpty())
        return bands;
    steps = std::max(steps, 1);
    const TColor a = ColorToRGB(from);
    const TColor b = ColorToRGB(to);
    const int length = horizontal ? r.width() : r.height();
    const int start = horizontal ? r.left() : r.top();
    const int end = start + length;  // one past the last pixel
    bands.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        const int lo = start + static_cast<int>(std::lround(double(length) * i / steps));
        // With length 10 and 3 steps, the bands span 0–4, 3–8 and 7–10: each overlaps the next by
        // one pixel, and the last is cut at `end`.
        const int hi = std::min(end, start + static_cast<int>(std::lround(double(length) * (i + 1) / steps)) + 1);
        // This happens when a step rounds to the rectangle's end, for example the third of 3 steps
        // over 1 pixel.
        if (hi <= lo)
            continue;
        const QRect band =
            horizontal ? QRect(lo, r.top(), hi - lo, r.height()) : QRect(r.left(), lo, r.width(), hi - lo);
        // Band i takes share i/steps, so the first band is exactly `from` and the last band stops
        // one step short of `to`.
        bands.push_back({band, MixRGB(a, b, double(i) / steps)});
    }
    return bands;
}
