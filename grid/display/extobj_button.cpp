// TExtGridButton: the grid's flat button with glyphs per state, background gradients per state,
// hot tracking, latching in groups of its parent, toggling by itself and a drop-down strip; and
// its link to an action.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include "grid/display/extobj.h"
#include "grid/display/extutil.h"
#include "grid/display/extxpvs.h"
#include "platform/vcl/gridcanvas.h"
#include "platform/vcl/actnlist.h"

namespace {

// Width in pixels of the drop-down strip at the right edge. PaintButton takes it off the area used
// to lay out the glyph and caption. mousePressEvent treats a press with x greater than width() -
// 12 as a press on the strip; on a 23-wide button that is x from 12 to 22.
constexpr int kDropDownWidth = 12;

}  // namespace

// --- the action link -------------------------------------------------------------------------------

TExtGridButtonActionLink::TExtGridButtonActionLink(TExtGridButton* button, TAction* action)
    : button_(button), action_(action)
{
    // The link object is the connection's context, so the button follows later changes of the
    // action only as long as this link exists.
    if (action)
        connect(action, &TAction::Changed, this, [this] { Update(); });
    // Copies the action's present state at once, without waiting for its first Changed signal.
    Update();
}

TAction* TExtGridButtonActionLink::Action() const
{
    return action_.data();
}

void TExtGridButtonActionLink::Update()
{
    if (!action_)
        return;
    // SetCaption also grabs the caption's mnemonic again, and SetDown keeps the group's latching
    // rules. The tooltip keeps only the part of the hint before the first '|', so "Save|Saves the
    // file" shows "Save".
    button_->SetCaption(action_->Caption());
    button_->SetDown(action_->Checked());
    button_->setEnabled(action_->Enabled());
    button_->setToolTip(action_->Hint().section(QLatin1Char('|'), 0, 0));
}

// --- the button ------------------------------------------------------------------------------------

TExtGridButton::TExtGridButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    resize(23, 22);
}

TExtGridButton::~TExtGridButton() = default;

TAction* TExtGridButton::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TExtGridButton::SetAction(TAction* value)
{
    // Destroying the old link also ends its connection, so the old action no longer drives the
    // button. A null value leaves the button with no action.
    actionLink_.reset();
    if (value)
        actionLink_ = std::make_unique<TExtGridButtonActionLink>(this, value);
}

void TExtGridButton::SetAllowAllUp(bool value)
{
    if (allowAllUp_ == value)
        return;
    allowAllUp_ = value;
    // Siblings in the same group copy allowAllUp_ in ButtonPressed, so the new setting spreads to
    // them.
    updateExclusive();
}

void TExtGridButton::SetGroupIndex(int value)
{
    if (groupIndex_ == value)
        return;
    groupIndex_ = value;
    updateExclusive();
}

void TExtGridButton::SetAutoThemeAdapt(bool value)
{
    autoThemeAdapt_ = value;
    // Turning this off keeps whatever colours the last adaptation set.
    if (value)
        ThemeAdapt();
}

void TExtGridButton::ThemeAdapt()
{
    const int scheme = CurrentXPColorScheme();
    // Scheme 0 uses solid fills, because every second colour is clNone. Any other scheme indexes
    // four-entry tables, so it must lie between 1 and 3; entry 0 of each table is never read here.
    if (scheme == 0) {
        Color = clBtnFace;
        ColorTo = clNone;
        ColorHot = 0x00EED2C1;
        ColorHotTo = clNone;
        ColorDown = 0x00E2B598;
        ColorDownTo = clNone;
        ColorChecked = 0x00E8E6E1;
        ColorCheckedTo = clNone;
        BorderDownColor = 0x00C56A31;
        BorderHotColor = 0x00C56A31;
    } else {
        static const TColor from[] = {0, 0x00FDEADA, 0x00CFF0EA, 0x00ECE2E1};
        static const TColor to[] = {0, 0x00E4AE88, 0x008CC0B1, 0x00B39698};
        Color = from[scheme];
        ColorTo = to[scheme];
        ColorHot = 0x00CCF4FF;
        ColorHotTo = 0x0091D0FF;
        ColorDown = 0x004E91FE;
        ColorDownTo = 0x008ED3FF;
        ColorChecked = 0x008ED3FF;
        ColorCheckedTo = 0x0055ADFF;
        BorderDownColor = clBlack;
        BorderHotColor = clBlack;
    }
    // Every scheme clears the border and rounding and sets flat_, so the colours above are the
    // ones PaintButton uses.
    BorderColor = clNone;
    Rounded = false;
    flat_ = true;
    update();
}

void TExtGridButton::SetDown(bool value)
{
    // A check-style button takes the value directly, without group rules and without touching
    // state_. PaintButton shows down_ on such a button as the checked state.
    if (Style == tasCheck) {
        down_ = value;
        update();
        return;
    }
    if (value == down_)
        return;
    // A latched button comes up only when its group lets every button be up.
    if (down_ && !allowAllUp_)
        return;
    // state_ 3 means latched down and 0 means up. Only going down notifies the group, so raising a
    // button leaves its siblings alone.
    down_ = value;
    state_ = value ? 3 : 0;
    update();
    if (value)
        updateExclusive();
}

void TExtGridButton::updateExclusive()
{
    // Group 0 means no group; without a parent there are no siblings.
    if (groupIndex_ == 0 || !parentWidget())
        return;
    // The group is formed by direct children of the same parent. Each sibling checks the group
    // index itself in ButtonPressed.
    for (TExtGridButton* b : parentWidget()->findChildren<TExtGridButton*>(Qt::FindDirectChildrenOnly))
        if (b != this)
            b->ButtonPressed(groupIndex_, this);
}

void TExtGridButton::ButtonPressed(int Group, TExtGridButton* Sender)
{
    if (Group != groupIndex_ || Sender == this)
        return;
    // Raises this button only when both it and the sender are down. It also unchecks its action,
    // so the action's state matches the raised button.
    if (Sender->down_ && down_) {
        down_ = false;
        state_ = 0;
        if (TAction* a = Action())
            a->SetChecked(false);
        update();
    }
    // Runs for every sibling of the group, whether it was down or not, so all members end up with
    // the sender's AllowAllUp.
    allowAllUp_ = Sender->allowAllUp_;
}

void TExtGridButton::SetCaption(const QString& value)
{
    caption_ = value;
    updateShortcut();
    update();
}

void TExtGridButton::updateShortcut()
{
    // Releases the previous grab, so the button holds at most one shortcut.
    if (shortcutId_ != 0)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    // For "&Open" this gives Alt+O; a caption without '&' gives an empty sequence and no grab.
    // event() matches the grab by shortcutId_.
    const QKeySequence key = QKeySequence::mnemonic(caption_);
    if (!key.isEmpty())
        shortcutId_ = grabShortcut(key, Qt::WindowShortcut);
}

void TExtGridButton::SetFlat(bool value)
{
    flat_ = value;
    update();
}

void TExtGridButton::SetMargin(int value)
{
    // -1 asks CalcLayout to work out the margin; values below -1 are ignored.
    if (value < -1 || value == margin_)
        return;
    margin_ = value;
    update();
}

int TExtGridButton::GreyLevel(int R, int G, int B)
{
    // Averages the three channels with rounding, then halves and adds 96, so results run from 96
    // to 223. White gives 255 / 2 + 96 = 223 and black gives 96.
    const int a = int(std::lround((R + G + B) / 3.0));
    return a / 2 + 96;
}

void TExtGridButton::SetGlyph(const QPixmap& value)
{
    glyph_ = value;
    // A disabled glyph is made only while GlyphDisabled is empty, so one assigned by the caller is
    // kept.
    if (GlyphDisabled.isNull() && !value.isNull()) {
        QImage img = value.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = line[x];
                const int g = GreyLevel(qRed(c), qGreen(c), qBlue(c));
                // Keeps each pixel's alpha, so transparent areas stay transparent in the grey
                // copy.
                line[x] = qRgba(g, g, g, qAlpha(c));
            }
        }
        GlyphDisabled = QPixmap::fromImage(img);
    }
    buildShade();
    update();
}

void TExtGridButton::buildShade()
{
    shade_ = QPixmap();
    if (!Shaded || glyph_.isNull())
        return;
    // The glyph's silhouette in one colour, transparent where the glyph is.
    QImage img = glyph_.toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor shadow = ToQColor(clBtnShadow);
    // Every pixel with any alpha takes the clBtnShadow colour at its own alpha; fully transparent
    // pixels stay fully transparent.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qAlpha(line[x]) ? qRgba(shadow.red(), shadow.green(), shadow.blue(), qAlpha(line[x])) : 0;
    }
    shade_ = QPixmap::fromImage(img);
}

QPixmap TExtGridButton::CurrentGlyph() const
{
    // Each state's glyph falls back to the normal glyph when it is unset.
    auto orGlyph = [this](const QPixmap& p) { return p.isNull() ? glyph_ : p; };
    if (!isEnabled())
        return orGlyph(GlyphDisabled);
    // The order decides which glyph wins: disabled first, then pressed (state 2), latched (state
    // 3) or a check-style button that is down, then hot.
    if (state_ == 2 || state_ == 3 || (Style == tasCheck && down_))
        return orGlyph(GlyphDown);
    if (hot_)
        return orGlyph(GlyphHot);
    return glyph_;
}

void TExtGridButton::CalcLayout(const QRect& Client, const QPoint& Offset, QPoint& GlyphPos, QRect& TextBounds) const
{
    // Works on a copy, so right-to-left mirroring swaps left and right without changing the Layout
    // property. Top and bottom layouts are unaffected.
    TGridGlyphLayout layout = Layout;
    if (layoutDirection() == Qt::RightToLeft) {
        if (layout == gglGlyphLeft)
            layout = gglGlyphRight;
        else if (layout == gglGlyphRight)
            layout = gglGlyphLeft;
    }
    const QSize glyph = glyph_.isNull() ? QSize(0, 0) : glyph_.size();
    const QString caption = ShowCaption ? caption_ : QString();
    // '&' markers are removed before measuring because they are not drawn.
    const QString shown = QString(caption).remove(QLatin1Char('&'));
    const TGridTextMeasurer& m = GridTextMeasurer();
    const QSize text = shown.isEmpty() ? QSize(0, 0) : QSize(m.TextWidth(font(), shown), m.LineHeight(font()));
    const bool horizontal = layout == gglGlyphLeft || layout == gglGlyphRight;
    const int clientExtent = horizontal ? Client.width() : Client.height();
    const int glyphExtent = horizontal ? glyph.width() : glyph.height();
    const int textExtent = horizontal ? text.width() : text.height();
    // The spacing only separates glyph and text, so it is 0 when either is missing.
    int spacing = (glyph_.isNull() || shown.isEmpty()) ? 0 : Spacing;
    int margin = margin_;
    if (margin == -1) {
        // With client width 60, glyph 16 and text 20, margin and spacing both -1 give (60-16-20)/3
        // = 8: glyph at 8, text at 32, and 8 pixels left after it. Margin -1 with Spacing 4 gives
        // (60-40+1)/2 = 10.
        if (spacing == -1) {
            margin = (clientExtent - glyphExtent - textExtent) / 3;
            spacing = margin;
        } else {
            margin = (clientExtent - (glyphExtent + spacing + textExtent) + 1) / 2;
        }
    } else if (spacing == -1) {
        // With a fixed margin of 5 and the sizes above, spacing becomes (60-5-16-20)/2 = 9.
        spacing = (clientExtent - margin - glyphExtent - textExtent) / 2;
    }
    QPoint g;
    QPoint t;
    if (horizontal) {
        // Centres across the other axis; the +1 rounds an odd remainder toward the bottom or
        // right.
        g.setY((Client.height() - glyph.height() + 1) / 2);
        t.setY((Client.height() - text.height() + 1) / 2);
        if (layout == gglGlyphLeft) {
            g.setX(margin);
            t.setX(margin + glyph.width() + spacing);
        } else {
            // With the glyph on the right, the glyph is measured from the right edge and the text
            // sits to its left.
            g.setX(Client.width() - margin - glyph.width());
            t.setX(g.x() - spacing - text.width());
        }
    } else {
        g.setX((Client.width() - glyph.width() + 1) / 2);
        t.setX((Client.width() - text.width() + 1) / 2);
        if (layout == gglGlyphTop) {
            g.setY(margin);
            t.setY(margin + glyph.height() + spacing);
        } else {
            g.setY(Client.height() - margin - glyph.height());
            t.setY(g.y() - spacing - text.height());
        }
    }
    // Positions are relative to Client and then shifted by Offset.
    GlyphPos = Client.topLeft() + g + Offset;
    TextBounds = QRect(Client.topLeft() + t + Offset, text);
}

void TExtGridButton::PaintButton(TGridCanvas& Canvas)
{
    QRect client = rect();
    // The strip is removed only for layout; the backgrounds below still fill the whole rect().
    if (DropDownButton)
        client.setRight(client.right() - kDropDownWidth);
    int state = state_;
    // A check-style button that is down but idle draws as checked.
    if (Style == tasCheck && down_ && state == 0)
        state = 3;
    if (flat_) {
        TColor from = Color;
        TColor to = ColorTo;
        TColor border = BorderColor;
        // Priority of looks: pressed, then checked, then hot, then normal.
        if (state == 2) {
            from = ColorDown;
            to = ColorDownTo;
            border = BorderDownColor;
        } else if (state == 3) {
            from = ColorChecked;
            to = ColorCheckedTo;
            border = BorderDownColor;
        } else if (hot_) {
            from = ColorHot;
            to = ColorHotTo;
            border = BorderHotColor;
        }
        // A second colour gives a gradient over the whole button, strip included; clNone gives a
        // solid fill.
        if (to != clNone) {
            DrawGradient(Canvas, from, to, 16, false, rect());
        } else {
            Canvas.Brush = TGridBrush{from, bsSolid};
            Canvas.FillRect(rect());
        }
        if (border != clNone) {
            Canvas.Pen = TGridPen{border, 1, Qt::SolidLine};
            if (Rounded) {
                const QRect r = rect().adjusted(0, 0, -1, -1);
                Canvas.Custom(rect(), QStringLiteral("rounded frame"), [r, border](QPainter& p) {
                    p.setPen(ToQColor(border));
                    p.setBrush(Qt::NoBrush);
                    p.drawRoundedRect(r, 4, 4);
                });
            } else {
                // FrameRect draws with the brush, so the brush takes the border colour.
                Canvas.Brush = TGridBrush{border, bsSolid};
                Canvas.FrameRect(rect());
            }
        }
    } else if (AutoXPStyle && ThemedDrawing()) {
        // The themed part's state is 3 when pressed or latched, 2 when hot and 1 otherwise.
        DrawThemedPart(Canvas, this, QStringLiteral("button"), 1, state >= 2 ? 3 : hot_ ? 2 : 1, rect());
    } else {
        const bool pushed = state >= 2;
        // Otherwise the widget style draws a command-button panel, sunken for states 2 and 3.
        Canvas.Custom(rect(), pushed ? QStringLiteral("button pushed") : QStringLiteral("button"),
                      [this, pushed](QPainter& p) {
                          QStyleOptionButton opt;
                          opt.initFrom(this);
                          opt.rect = rect();
                          opt.state |= pushed ? QStyle::State_Sunken : QStyle::State_Raised;
                          style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
                      });
    }
    if (DropDownButton) {
        // A separator line and a small downward triangle centred in the strip, grey when disabled.
        const int x = width() - kDropDownWidth;
        Canvas.Pen = TGridPen{clGray, 1, Qt::SolidLine};
        Canvas.Line({x, 2}, {x, height() - 2});
        const int cx = x + kDropDownWidth / 2;
        const int cy = height() / 2;
        Canvas.Brush = TGridBrush{isEnabled() ? clBlack : clGray, bsSolid};
        Canvas.Pen = TGridPen{isEnabled() ? clBlack : clGray, 1, Qt::SolidLine};
        Canvas.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
    }

    // Pressed buttons that are not flat shift their content one pixel down and right.
    const QPoint offset = (!flat_ && state >= 2) ? QPoint(1, 1) : QPoint(0, 0);
    QPoint glyphPos;
    QRect textBounds;
    CalcLayout(client, offset, glyphPos, textBounds);
    const QPixmap glyph = CurrentGlyph();
    if (!glyph.isNull()) {
        // The shade is drawn 2 pixels down and right, under the glyph, only while hot and not
        // pressed.
        if (Shaded && hot_ && state < 2 && !shade_.isNull())
            Canvas.DrawPixmap(QRect(glyphPos + QPoint(2, 2), shade_.size()), shade_);
        Canvas.DrawPixmap(QRect(glyphPos, glyph.size()), glyph);
    }
    if (ShowCaption && !caption_.isEmpty()) {
        Canvas.Font = font();
        Canvas.Brush.Style = bsClear;
        const QString shown = QString(caption_).remove(QLatin1Char('&'));
        // A disabled caption is drawn twice: first in the highlight colour offset by one pixel,
        // then in the shadow colour on top.
        if (!isEnabled()) {
            Canvas.FontColor = clBtnHighlight;
            Canvas.TextRect(textBounds.translated(1, 1), shown, tfLeft | tfTop | tfSingleLine | tfNoClip);
            Canvas.FontColor = clBtnShadow;
        } else {
            Canvas.FontColor = clBtnText;
        }
        Canvas.TextRect(textBounds, shown, tfLeft | tfTop | tfSingleLine | tfNoClip);
    }
}

void TExtGridButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPainterCanvas canvas(p);
    PaintButton(canvas);
}

void TExtGridButton::Click()
{
    // An OnClick handler takes precedence; the action runs only when there is none.
    if (OnClick)
        OnClick(this);
    else if (TAction* a = Action())
        a->Execute();
}

void TExtGridButton::setHot(bool value, bool fire)
{
    if (value) {
        QWidget* grabber = QWidget::mouseGrabber();
        // The hot look is used only on flat, enabled buttons outside a press, and only while no
        // other widget holds the mouse grab. The enter event still fires in every case.
        if (flat_ && isEnabled() && !dragging_ && (!grabber || grabber == this) && !hot_) {
            hot_ = true;
            update();
        }
        if (fire && OnMouseEnter)
            OnMouseEnter(this);
    } else {
        if (hot_) {
            hot_ = false;
            update();
        }
        if (fire && OnMouseLeave)
            OnMouseLeave(this);
    }
}

void TExtGridButton::mousePressEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::LeftButton && isEnabled()) {
        // A press on the strip resets the look, fires OnDropDown and opens the menu at the
        // button's bottom-left corner. It does not start a press, so its release only fires
        // OnMouseUp.
        if (DropDownButton && at.x() > width() - kDropDownWidth) {
            state_ = 0;
            hot_ = false;
            update();
            if (OnDropDown)
                OnDropDown(this);
            if (DropDownMenu)
                DropDownMenu->popup(mapToGlobal(QPoint(0, height())));
        } else {
            // A latched button keeps its latched look while pressed.
            if (state_ != 3)
                state_ = 2;
            // dragging_ marks a press in progress for the move and release handlers.
            dragging_ = true;
            update();
        }
    }
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), at.x(), at.y());
}

void TExtGridButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (dragging_) {
        // During a press a latched button stays 3, the pointer inside gives 2 and outside gives 0.
        // A check-style button that is down shows as pressed.
        int state = 0;
        if (down_)
            state = 3;
        else if (rect().contains(at))
            state = 2;
        if (Style == tasCheck && down_)
            state = 2;
        if (state != state_) {
            state_ = state;
            update();
        }
    } else if (!hot_ && rect().contains(at)) {
        setHot(true, false);
    }
    if (OnMouseMove)
        OnMouseMove(this, e->modifiers(), at.x(), at.y());
}

void TExtGridButton::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (dragging_) {
        dragging_ = false;
        // Whether the release counts as inside decides both the toggle and the Click below.
        const bool inside = at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() <= height();
        // In a group the toggle goes through SetDown, which keeps a latched button down unless
        // AllowAllUp; the look then follows down_.
        if (groupIndex_ != 0) {
            if (inside)
                SetDown(!down_);
            state_ = down_ ? 3 : 0;
        } else {
            // Without a group the button returns to normal, and a check-style button flips down_
            // directly.
            state_ = 0;
            hot_ = false;
            if (Style == tasCheck && inside)
                down_ = !down_;
        }
        update();
        if (inside)
            Click();
        // The hot look follows the pointer again.
        setHot(inside, true);
    }
    if (OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), at.x(), at.y());
}

void TExtGridButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click is handled as another press; OnDblClick fires only if the button is down.
    mousePressEvent(e);
    if (down_ && OnDblClick)
        OnDblClick(this);
}

void TExtGridButton::enterEvent(QEnterEvent*)
{
    setHot(true, true);
}

void TExtGridButton::leaveEvent(QEvent*)
{
    setHot(false, true);
}

void TExtGridButton::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
        update();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        // Style and palette changes re-run ThemeAdapt only when AutoThemeAdapt is on.
        if (autoThemeAdapt_)
            ThemeAdapt();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

bool TExtGridButton::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(e);
        // Only this button's grab is handled. It clicks only when the button is enabled and
        // visible under a visible parent, yet the event is consumed in either case.
        if (se->shortcutId() == shortcutId_) {
            if (isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible())
                Click();
            return true;
        }
    }
    return QWidget::event(e);
}
