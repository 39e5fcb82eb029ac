/*
 * Draws classic 3D frame parts as one-pixel fillRect lines in system colours: edge rings, raised
 * or pushed button frames, the combo arrow, a dotted focus frame and a checker brush. DrawEdge and
 * DrawPushButtonFrame return the rectangle left inside what they drew, so callers can nest further
 * rings or fill the face.
 */
#include "controls/framedrawing.h"

#include <QImage>
#include <QPainter>

namespace {

// Top and left lines in tl, bottom and right lines in br, on the border of r.
void edgeRing(QPainter& p, const QRect& r, const QColor& tl, const QColor& br)
{
    // An empty or inverted rectangle draws nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
    // The bottom and right lines are drawn last, so the top-right and bottom-left corner pixels
    // take the br colour.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
}

}  // namespace

QRect DrawEdge(QPainter& p, const QRect& r, EdgeKind kind, bool fillMiddle, bool flat)
{
    const QColor light = ToQColor(clBtnHighlight);
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor dark = ToQColor(cl3DDkShadow);
    const QColor light3d = ToQColor(cl3DLight);
    QRect inner = r;
    // Raised and Sunken are two rings deep; RaisedInner and SunkenOuter are one ring deep.
    const bool twoPixels = kind == EdgeKind::Raised || kind == EdgeKind::Sunken;
    // The flat look draws a shadow ring and, for two-ring kinds, a face ring as well, so the inner
    // rectangle shrinks as much as in the 3D case.
    if (flat) {
        FrameRect(p, r, shadow);
        inner = r.adjusted(1, 1, -1, -1);
        if (twoPixels) {
            FrameRect(p, inner, ToQColor(clBtnFace));
            inner = inner.adjusted(1, 1, -1, -1);
        }
    } else {
        switch (kind) {
        case EdgeKind::RaisedInner:
            edgeRing(p, r, light, shadow);
            break;
        case EdgeKind::SunkenOuter:
            edgeRing(p, r, shadow, light);
            break;
        case EdgeKind::Raised:
            edgeRing(p, r, light3d, dark);
            edgeRing(p, r.adjusted(1, 1, -1, -1), light, shadow);
            break;
        case EdgeKind::Sunken:
            edgeRing(p, r, shadow, light);
            edgeRing(p, r.adjusted(1, 1, -1, -1), dark, light3d);
            break;
        }
        // For example, a 20x20 rectangle at 0,0 drawn Raised returns 2,2 with size 16x16.
        inner = twoPixels ? r.adjusted(2, 2, -2, -2) : r.adjusted(1, 1, -1, -1);
    }
    // A rectangle too small for its rings leaves an invalid inner rectangle, which is not filled.
    if (fillMiddle && inner.isValid())
        p.fillRect(inner, ToQColor(clBtnFace));
    return inner;
}

QRect DrawPushButtonFrame(QPainter& p, const QRect& r, bool pushed)
{
    QRect face;
    if (pushed) {
        // A pushed button: a dark outer frame and the shadow inside it.
        FrameRect(p, r, ToQColor(cl3DDkShadow));
        FrameRect(p, r.adjusted(1, 1, -1, -1), ToQColor(clBtnShadow));
        // A pushed frame is also two rings deep, so the face matches a raised button's face.
        face = r.adjusted(2, 2, -2, -2);
    } else {
        face = DrawEdge(p, r, EdgeKind::Raised);
    }
    if (face.isValid())
        p.fillRect(face, ToQColor(clBtnFace));
    return face;
}

void DrawFlatComboArrow(QPainter& p, const QRect& r, bool enabled)
{
    if (!r.isValid())
        return;
    p.fillRect(r, ToQColor(clBtnFace));
    // A small downward triangle of 7, 5, 3, 1 pixels in the middle of the button.
    const QColor c = enabled ? ToQColor(clBtnText) : ToQColor(clGrayText);
    // The triangle is 7 wide and 4 high; in a 15-pixel-wide button cx is left + 4.
    const int cx = r.left() + (r.width() - 7) / 2;
    const int cy = r.top() + (r.height() - 4) / 2;
    for (int row = 0; row < 4; ++row)
        p.fillRect(QRect(cx + row, cy + row, 7 - 2 * row, 1), c);
}

void FrameRect(QPainter& p, const QRect& r, const QColor& color)
{
    edgeRing(p, r, color, color);
}

void DrawFocusFrame(QPainter& p, const QRect& r, const QColor& color)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    // The dots run on the rectangle's border by the pixels' parity, so that sides and corners
    // join into one even pattern.
    auto dot = [&](int x, int y) {
        // With the rectangle at 0,0, dots fall on (0,0) and (2,0) but not on (1,0).
        if ((x - r.left() + y - r.top()) % 2 == 0)
            p.fillRect(QRect(x, y, 1, 1), color);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        dot(x, r.bottom());
    }
    // The corner rows were drawn by the first loop, so this loop skips them.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        dot(r.right(), y);
    }
}

QBrush CheckerPatternBrush(TColor c1, TColor c2)
{
    // An 8x8 tile with c1 where x + y is even and c2 elsewhere; the brush repeats it.
    QImage img(8, 8, QImage::Format_RGB32);
    const QRgb a = ToQColor(c1).rgb();
    const QRgb b = ToQColor(c2).rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, ((x + y) % 2 == 0) ? a : b);
    return QBrush(img);
}
