/*
 * Helpers shared by the flat input controls: hover tracking that repaints only on a real change,
 * the three-ring border, and colour handling that writes the effective colour into the palette's
 * Base role. TFlatInputColors keeps Color and ParentColor together with a copy saved at disable
 * time, so each enable switch must reach EnabledChanged, which then calls Apply.
 */
#include "controls/flatinput.h"

#include "controls/framedrawing.h"

#include <QPainter>
#include <QWidget>

void TrackFlatInputMouse(QWidget* self, bool& mouseInControl, bool inside)
{
    // A disabled control ignores hover, and a repeated enter or leave causes no repaint.
    if (self->isEnabled() && mouseInControl != inside) {
        mouseInControl = inside;
        self->update();
    }
}

void DrawFlatInputFrame(QPainter& p, const QRect& r, bool hot)
{
    const QColor face = ToQColor(clBtnFace);
    const QColor window = ToQColor(clWindow);
    QRect rr = r;
    if (hot) {
        rr = DrawEdge(p, rr, EdgeKind::SunkenOuter);
        FrameRect(p, rr, face);
    } else {
        FrameRect(p, rr, face);
        rr.adjust(1, 1, -1, -1);
        FrameRect(p, rr, face);
    }
    // Both branches leave rr two rings in, so the window-colour ring is always the third from the
    // edge.
    rr.adjust(1, 1, -1, -1);
    FrameRect(p, rr, window);
}

void TFlatInputColors::SetColor(QWidget* self, TColor value)
{
    color_ = value;
    parentColor_ = false;
    Apply(self);
}

void TFlatInputColors::SetParentColor(QWidget* self, bool value)
{
    parentColor_ = value;
    Apply(self);
}

TColor TFlatInputColors::Effective(const QWidget* self) const
{
    // ParentColor without a parent widget falls back to the control's own colour.
    if (parentColor_ && self->parentWidget())
        return FromQColor(self->parentWidget()->palette().color(QPalette::Window));
    return ColorToRGB(color_);
}

void TFlatInputColors::EnabledChanged(QWidget* self, bool enabled)
{
    if (enabled) {
        color_ = SavedColor;
        parentColor_ = SavedParentColor;
    } else {
        SavedParentColor = parentColor_;
        SavedColor = color_;
        parentColor_ = true;
    }
    Apply(self);
}

void TFlatInputColors::Apply(QWidget* self) const
{
    QPalette pal = self->palette();
    const QColor c = ToQColor(Effective(self));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, c);
    // setPalette is called only when the palette really differs; the repaint happens either way.
    if (pal != self->palette())
        self->setPalette(pal);
    self->update();
}
