/*
 * Implements a latching, optionally flat button with an image and a caption, together with the
 * pure rules it relies on. A glyph strip holds up to four images side by side. TButtonGlyph
 * slices, recolours and masks one image per button state and stores it in a TGlyphList, shared by
 * size through a process-wide TGlyphCache that exists while any TButtonGlyph needs it. TXPButton
 * keeps down_, state_, dragging_ and mouseInControl_ consistent across mouse, keyboard and enable
 * changes. Buttons with the same non-zero group index under one parent pop each other up through
 * UpdateExclusive and ButtonPressed. Painting places content with CalcButtonLayout and fetches the
 * state image on demand.
 */
#include "controls/xpbutton.h"

#include "controls/framedrawing.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

// ---------------------------------------------------------------------------------------------
// Rules

int GlyphCountOfStrip(int width, int height)
{
    // The strip must be a whole number of square cells. Example: 64×16 gives 4 glyphs, 80×16 gives
    // 5 and falls back to 1, and 20×16 gives 0, which SetSourceBitmap reads as keeping the current
    // count.
    if (height <= 0 || width <= 0 || width % height != 0)
        return 0;
    const int n = width / height;
    return n > 4 ? 1 : n;
}

TDownWrite DecideDownWrite(int groupIndex, bool allowAllUp, bool currentDown, bool value)
{
    // A button outside any group can never latch down.
    if (groupIndex == 0)
        value = false;
    if (value == currentDown)
        return {false, currentDown};
    // Without AllowAllUp the down button of a group cannot be raised directly; only ButtonPressed,
    // called when a sibling goes down, clears it.
    if (currentDown && !allowAllUp)
        return {false, currentDown};
    return {true, value};
}

TButtonState DraggingState(bool down, bool inside)
{
    // A latched button stays latched while dragged, while an unlatched one looks pressed only
    // while the pointer is inside.
    if (down)
        return bsExclusive;
    return inside ? bsDown : bsUp;
}

TButtonLayoutResult CalcButtonLayout(const QRect& client, const QPoint& offset, const QSize& glyphSize,
                                     const QSize& textSize, TButtonLayout layout, int margin, int spacing,
                                     bool rightToLeft)
{
    // Left and right swap for right-to-left widgets, so the glyph keeps its side relative to the
    // reading direction; top and bottom are unaffected.
    if (rightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const int cw = client.width();
    const int ch = client.height();
    QPoint glyphPos;
    QPoint textPos;
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    if (horizontal) {
        // The cross axis is centred, with the +1 sending a leftover pixel to the far side: a glyph
        // 16 high in 21 gives (21-16+1)/2 = 3.
        glyphPos.setY((ch - glyphSize.height() + 1) / 2);
        textPos.setY((ch - textSize.height() + 1) / 2);
    } else {
        glyphPos.setX((cw - glyphSize.width() + 1) / 2);
        textPos.setX((cw - textSize.width() + 1) / 2);
    }
    // With only a glyph or only text there is nothing to separate, so even automatic spacing
    // becomes zero.
    if (textSize.width() == 0 || glyphSize.width() == 0)
        spacing = 0;

    const int extent = horizontal ? cw : ch;
    const int glyphExtent = horizontal ? glyphSize.width() : glyphSize.height();
    const int textExtent = horizontal ? textSize.width() : textSize.height();
    // A margin or spacing of -1 means automatic. When both are automatic, the free space is split
    // in thirds: width 75, glyph 16 and text 29 give margin = spacing = 10, with the glyph at 10
    // and the text at 36. With an automatic margin and spacing 4, the pair is centred: (75-49+1)/2
    // = 13.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (extent - (glyphExtent + textExtent)) / 3;
            spacing = margin;
        } else {
            margin = (extent - (glyphExtent + spacing + textExtent) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = ((extent - (margin + glyphExtent)) - textExtent) / 2;
    }

    switch (layout) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyphSize.width() + spacing);
        break;
    case blGlyphRight:
        glyphPos.setX(cw - margin - glyphSize.width());
        textPos.setX(glyphPos.x() - spacing - textSize.width());
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyphSize.height() + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(ch - margin - glyphSize.height());
        textPos.setY(glyphPos.y() - spacing - textSize.height());
        break;
    }
    TButtonLayoutResult result;
    // Positions are computed relative to the client rect, then shifted by its origin and by the
    // pressed offset.
    result.GlyphPos = glyphPos + client.topLeft() + offset;
    result.TextBounds = QRect(textPos + client.topLeft() + offset, textSize);
    return result;
}

bool IsAccelerator(QChar ch, const QString& caption)
{
    // The loop stops one short of the end, so a trailing '&' marks nothing.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {  // "&&" is a plain ampersand
            ++i;
            continue;
        }
        // Only the first single ampersand counts, and it is compared case-insensitively: in "Save
        // && E&xit" the "&&" is skipped and 'X' matches.
        return QString(caption[i + 1]).toCaseFolded() == QString(ch).toCaseFolded();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Image lists

TGlyphList::TGlyphList(int width, int height) : width_(width), height_(height) {}

int TGlyphList::Add(const QImage& image)
{
    // The first freed slot is reused before the vectors grow, so indices already handed out stay
    // valid until deleted.
    int slot = 0;
    while (slot < int(used_.size()) && used_[slot])
        ++slot;
    if (slot == int(used_.size())) {
        used_.push_back(false);
        images_.emplace_back();
    }
    images_[slot] = image;
    used_[slot] = true;
    ++count_;
    return slot;
}

void TGlyphList::Delete(int index)
{
    // Out-of-range or already freed indices are ignored, so a second delete does not disturb
    // count_.
    if (index < 0 || index >= int(used_.size()) || !used_[index])
        return;
    used_[index] = false;
    images_[index] = QImage();
    --count_;
}

namespace {
// Shared by all TButtonGlyph objects: it is created by the first one that needs it and deleted by
// a destructor that finds it empty.
TGlyphCache* glyphCache = nullptr;
}

TGlyphCache* TGlyphCache::Instance()
{
    return glyphCache;
}

TGlyphCache::~TGlyphCache()
{
    for (TGlyphList* l : lists_)
        delete l;
}

TGlyphList* TGlyphCache::GetList(int width, int height)
{
    // Lists are shared by size, so images of different buttons with the same cell size sit in one
    // list.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height)
            return *it;
    lists_.push_back(new TGlyphList(width, height));
    return lists_.back();
}

void TGlyphCache::ReturnList(TGlyphList* list)
{
    // A list still holding images of other glyphs stays cached. Only an empty list is removed and
    // freed, and a list not found in the cache is left alone.
    if (!list || list->Count() != 0)
        return;
    for (auto it = lists_.begin(); it != lists_.end(); ++it) {
        if (*it == list) {
            lists_.erase(it);
            delete list;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Button glyph

namespace {

QRgb rgbOf(TColor c)
{
    // Alpha is forced to opaque, so the value compares equal with pixels that are normalised the
    // same way.
    return ToQColor(c).rgb() | 0xFF000000u;
}

// Replaces every pixel of one colour by another (colours compared without alpha).
void replaceColor(QImage& img, QRgb from, QRgb to)
{
    for (int y = 0; y < img.height(); ++y) {
        // Direct scan-line access expects a 32-bit format, which is why SetSourceBitmap converts
        // strips to ARGB32 first.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == (from | 0xFF000000u))
                line[x] = to;
    }
}

// Pixels of the mask colour become fully transparent, as the image list's mask does.
QImage masked(QImage img, QRgb maskColor)
{
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == (maskColor | 0xFF000000u))
                line[x] = 0;
    }
    // The parameter is taken by value and scanLine detaches it, so the caller's image is
    // unchanged.
    return img;
}

// The runtime's default mask colour of an image: its bottom-left pixel.
QRgb bottomLeft(const QImage& img)
{
    // A null image yields 0.
    return img.isNull() ? 0 : img.pixel(0, img.height() - 1) | 0xFF000000u;
}

}  // namespace

TButtonGlyph::TButtonGlyph()
{
    // Each glyph makes sure the shared cache exists, and CreateButtonGlyph repeats the check.
    if (!glyphCache)
        glyphCache = new TGlyphCache;
}

TButtonGlyph::~TButtonGlyph()
{
    // Slots are freed first, so the list can be returned and the cache deleted once it reports
    // itself empty.
    Invalidate();
    if (glyphCache && glyphCache->Empty()) {
        delete glyphCache;
        glyphCache = nullptr;
    }
}

void TButtonGlyph::Invalidate()
{
    // -1 marks a state whose image is not built. Deleting every slot before ReturnList lets the
    // list be freed when no other glyph uses it.
    for (int& index : indexes_) {
        if (index >= 0 && list_)
            list_->Delete(index);
        index = -1;
    }
    if (list_ && glyphCache)
        glyphCache->ReturnList(list_);
    list_ = nullptr;
}

void TButtonGlyph::SetSourceBitmap(const QImage& strip)
{
    Invalidate();
    // Strips of any depth (the forms hold 4-bit glyphs) are worked on as 32-bit images.
    SourceBitmap = strip.isNull() ? QImage() : strip.convertToFormat(QImage::Format_ARGB32);
    if (!SourceBitmap.isNull() && SourceBitmap.height() > 0) {
        // The bottom-left pixel of the strip sets the colour made transparent in each state image.
        transparentColor_ = FromQColor(QColor::fromRgb(bottomLeft(SourceBitmap)));
        // A strip whose width is not a multiple of its height keeps the previous glyph count.
        if (const int n = GlyphCountOfStrip(SourceBitmap.width(), SourceBitmap.height()))
            SetNumGlyphs(n);
    }
    if (OnChange)
        OnChange();
}

void TButtonGlyph::SetNumGlyphs(int n)
{
    // Counts above 4 are clamped and zero or negative counts are ignored. A new count invalidates
    // every image because the cell width changes.
    if (n > 4)
        n = 4;
    if (n <= 0 || n == numGlyphs_)
        return;
    Invalidate();
    numGlyphs_ = n;
    if (OnChange)
        OnChange();
}

int TButtonGlyph::CreateButtonGlyph(TButtonState state)
{
    // With fewer than three cells there is no separate pressed image, so the up image is used.
    if (state == bsDown && numGlyphs_ < 3)
        state = bsUp;
    // A built image is reused until Invalidate.
    if (indexes_[state] != -1)
        return indexes_[state];
    if (SourceBitmap.isNull() || SourceBitmap.width() == 0 || SourceBitmap.height() == 0)
        return -1;
    // The cell width is the strip width divided by the count: a 64-wide strip with 4 glyphs gives
    // 16.
    const int w = SourceBitmap.width() / numGlyphs_;
    const int h = SourceBitmap.height();
    if (w == 0)
        return -1;
    if (!list_) {
        if (!glyphCache)
            glyphCache = new TGlyphCache;
        // The list is chosen on the first build and kept, since all of this glyph's images share
        // one size.
        list_ = glyphCache->GetList(w, h);
    }
    // A state beyond the strip's cells falls back to the first cell.
    const int source = int(state) < numGlyphs_ ? int(state) : 0;
    QImage img = SourceBitmap.copy(source * w, 0, w, h);
    const QRgb transparent = rgbOf(transparentColor_);
    int index;
    if (state != bsDisabled) {
        index = list_->Add(masked(img, transparent));
    } else if (numGlyphs_ > 1) {
        // Multi-cell disabled image: white and grey map to the system highlight and shadow and the
        // transparent colour to the button face. Whatever colour then sits at the bottom-left
        // pixel is masked out.
        replaceColor(img, qRgb(255, 255, 255), rgbOf(clBtnHighlight));
        replaceColor(img, qRgb(128, 128, 128), rgbOf(clBtnShadow));
        replaceColor(img, transparent, rgbOf(clBtnFace));
        index = list_->Add(masked(img, bottomLeft(img)));
    } else {
        // Embossed look: the glyph's pixels (neither white nor transparent) painted in the
        // button highlight one pixel right and down, then in the button shadow in place.
        QImage emboss(w, h, QImage::Format_ARGB32);
        emboss.fill(rgbOf(clBtnFace));
        const QRgb white = qRgb(255, 255, 255);
        auto isGlyphPixel = [&](int x, int y) {
            const QRgb px = img.pixel(x, y) | 0xFF000000u;
            return px != white && px != transparent;
        };
        // The shadow pass runs second and overwrites the highlight where they overlap, so the
        // highlight shows only on the lower-right edge.
        for (int pass = 0; pass < 2; ++pass) {
            const int d = pass == 0 ? 1 : 0;
            const QRgb color = rgbOf(pass == 0 ? clBtnHighlight : clBtnShadow);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (isGlyphPixel(x, y) && x + d < w && y + d < h)
                        emboss.setPixel(x + d, y + d, color);
        }
        // The face-coloured background at the bottom-left is what gets masked, unless a glyph
        // pixel lands there.
        index = list_->Add(masked(emboss, bottomLeft(emboss)));
    }
    indexes_[state] = index;
    return index;
}

QImage TButtonGlyph::StateImage(TButtonState state)
{
    const int index = CreateButtonGlyph(state);
    // A failed build, with no strip or a zero-width cell, gives a null image.
    if (index < 0 || !list_)
        return QImage();
    return list_->Image(index);
}

// ---------------------------------------------------------------------------------------------
// Button

TXPButton::TXPButton(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves with no button held, which UpdateTracking needs to detect
    // hover on flat buttons.
    resize(23, 22);
    setMouseTracking(true);
    // Any change to the strip or the glyph count schedules a repaint.
    glyph_.OnChange = [this] { update(); };
}

TXPButton::~TXPButton()
{
    glyph_.OnChange = nullptr;
}

void TXPButton::SetAllowAllUp(bool value)
{
    if (allowAllUp_ == value)
        return;
    allowAllUp_ = value;
    // Changing the group rules is broadcast, so siblings adopt AllowAllUp and pop up if needed.
    UpdateExclusive();
}

void TXPButton::SetGroupIndex(int value)
{
    if (groupIndex_ == value)
        return;
    groupIndex_ = value;
    UpdateExclusive();
}

void TXPButton::SetDown(bool value)
{
    const TDownWrite w = DecideDownWrite(groupIndex_, allowAllUp_, down_, value);
    if (!w.Changes)
        return;
    down_ = w.NewDown;
    if (down_) {
        // Only a change from the up state needs a repaint scheduled here. A latched button is
        // drawn as bsExclusive, and the other group members are then popped up.
        if (state_ == bsUp)
            update();
        state_ = bsExclusive;
        UpdateExclusive();
    } else {
        state_ = bsUp;
        // Releasing repaints at once instead of waiting for the next update.
        repaint();
    }
}

void TXPButton::UpdateExclusive()
{
    if (groupIndex_ == 0 || !parentWidget())
        return;
    // Only direct children of the same parent can form a group, and each sibling filters by group
    // index itself.
    const auto siblings = parentWidget()->findChildren<TXPButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (TXPButton* b : siblings)
        b->ButtonPressed(groupIndex_, this);
}

void TXPButton::ButtonPressed(int group, TXPButton* sender)
{
    if (group != groupIndex_ || sender == this)
        return;
    // A sibling pops up only when the sender is down. Either way it takes the sender's AllowAllUp,
    // so the whole group agrees.
    if (sender->down_ && down_) {
        down_ = false;
        state_ = bsUp;
        update();
    }
    allowAllUp_ = sender->allowAllUp_;
}

void TXPButton::SetFlat(bool value)
{
    if (flat_ == value)
        return;
    flat_ = value;
    update();
}

void TXPButton::SetFrameColor(TColor value)
{
    if (frameColor_ == value)
        return;
    frameColor_ = value;
    update();
}

void TXPButton::SetGlyph(const QImage& strip)
{
    glyph_.SetSourceBitmap(strip);
    PrepareCurrentImage();
    update();
}

void TXPButton::SetHighlightColor(TColor value)
{
    if (highlightColor_ == value)
        return;
    highlightColor_ = value;
    update();
}

void TXPButton::SetLayout(TButtonLayout value)
{
    if (layout_ == value)
        return;
    layout_ = value;
    update();
}

void TXPButton::SetMargin(int value)
{
    // -1 selects the automatic margin of CalcButtonLayout, and smaller values are rejected.
    if (value == margin_ || value < -1)
        return;
    margin_ = value;
    update();
}

void TXPButton::SetNumGlyphs(int value)
{
    if (value <= 0)
        return;
    if (value > 4)
        value = 4;
    // Clamped the same way as TButtonGlyph::SetNumGlyphs, so an effectively unchanged count is
    // skipped here.
    if (value == glyph_.NumGlyphs())
        return;
    glyph_.SetNumGlyphs(value);
    update();
}

void TXPButton::SetSpacing(int value)
{
    if (value == spacing_)
        return;
    // -1 selects automatic spacing, and other values pass unchecked.
    spacing_ = value;
    update();
}

void TXPButton::SetTransparent(bool value)
{
    if (value == transparent_)
        return;
    transparent_ = value;
    // An opaque button paints every pixel of its face itself.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent_);
    update();
}

void TXPButton::SetCaption(const QString& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    UpdateAccelerator();
    updateGeometry();  // a window fits its texts again (textfit.h)
    update();
}

QSize TXPButton::sizeHint() const
{
    // Never narrower than the default width of 23 pixels.
    return QSize(std::max(23, TextFitWidth()), 22);
}

int TXPButton::TextFitWidth() const
{
    if (caption_.isEmpty())
        return 0;
    const QImage& strip = Glyph();
    // The cell width, treating the count as one if it is zero.
    const int glyph = strip.isNull() ? 0 : strip.width() / std::max(1, glyph_.NumGlyphs());
    const int text = fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, caption_).width();
    // The frame (two pixels on each side), the glyph with its spacing and a margin on both sides.
    const int margins = 2 * std::max(0, margin_) + 4;
    // Example: text 40 wide, a 64-pixel strip of 4 glyphs, spacing 4 and margin -1 give 40 + 16 +
    // 4 + 4 + 2 = 66.
    return text + (glyph > 0 ? glyph + std::max(0, spacing_) : 0) + margins + 2;
}

void TXPButton::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    update();
}

void TXPButton::UpdateAccelerator()
{
    // The old shortcut is released first, so only the current caption's mnemonic is registered,
    // and a caption without '&' registers none.
    if (shortcutId_ != 0) {
        releaseShortcut(shortcutId_);
        shortcutId_ = 0;
    }
    const QKeySequence seq = QKeySequence::mnemonic(caption_);
    if (!seq.isEmpty())
        shortcutId_ = grabShortcut(seq);
}

void TXPButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TXPButton::Press()
{
    if (!isEnabled())
        return;
    // A keyboard press toggles a grouped button like a click inside it, then fires OnClick.
    if (groupIndex_ != 0)
        SetDown(!down_);
    Click();
}

void TXPButton::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Auto-repeat is ignored, so holding Space clicks once, and any modifier other than keypad
    // blocks the press.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return goes to the window's default button where it has one (the form's dialog keys).
    if (mods == Qt::NoModifier && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Space || (enter && !DefaultButton(window())))) {
        Press();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TXPButton::DialogChar(QChar ch)
{
    // The parent must be visible as well, so a button on a hidden container does not answer its
    // mnemonic.
    if (IsAccelerator(ch, caption_) && isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible()) {
        Click();
        return true;
    }
    return false;
}

bool TXPButton::Inside(const QPoint& pt) const
{
    // Widget coordinates, with the right and bottom edges excluded.
    return pt.x() >= 0 && pt.x() < width() && pt.y() >= 0 && pt.y() < height();
}

void TXPButton::PrepareCurrentImage()
{
    // Builds the image for the current enabled state ahead of painting.
    glyph_.CreateButtonGlyph(isEnabled() ? bsUp : bsDisabled);
}

void TXPButton::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pt.x(), pt.y());
    if (event->button() == Qt::LeftButton && isEnabled()) {
        // A latched button keeps bsExclusive while pressed, and only an up one shows bsDown. Only
        // a left-button press on an enabled button starts a drag.
        if (!down_) {
            state_ = bsDown;
            update();
        }
        dragging_ = true;
    }
}

void TXPButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), pt.x(), pt.y());
    if (dragging_) {
        const TButtonState s = DraggingState(down_, Inside(pt));
        if (s != state_) {
            state_ = s;
            update();
        }
    } else if (!mouseInControl_) {
        // Outside a drag, hover is checked only while the button is not yet marked hovered;
        // leaving is handled by leaveEvent.
        UpdateTracking();
    }
}

void TXPButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), pt.x(), pt.y());
    if (!dragging_)
        return;
    dragging_ = false;
    const bool doClick = Inside(pt);
    // Ungrouped buttons return to up. Clearing the hover flag lets UpdateTracking below set it
    // again from the pointer.
    if (groupIndex_ == 0) {
        state_ = bsUp;
        mouseInControl_ = false;
        if (doClick)
            update();
    } else if (doClick) {
        // A release inside toggles the latch, which DecideDownWrite may refuse for a down button
        // without AllowAllUp.
        SetDown(!down_);
        if (down_)
            repaint();
    } else {
        // Released outside a grouped button: nothing toggles, and a latched button is shown
        // exclusive again.
        if (down_)
            state_ = bsExclusive;
        repaint();
    }
    // Click comes after the state change, so OnClick sees the new Down value.
    if (doClick)
        Click();
    UpdateTracking();
}

void TXPButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as a second press for the latching logic; OnDblClick only while down.
    mousePressEvent(event);
    if (down_ && OnDblClick)
        OnDblClick(this);
}

void TXPButton::UpdateTracking()
{
    if (!flat_ || !isEnabled())
        return;
    // mouseInControl_ is set to the opposite of the pointer test. The following MouseEnter or
    // MouseLeave acts only from that state, so it flips the flag to the real value and repaints.
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    mouseInControl_ = under != this;
    if (mouseInControl_)
        MouseLeave();
    else
        MouseEnter();
}

void TXPButton::MouseEnter()
{
    // No hover is shown while another widget grabs the mouse.
    if (flat_ && !mouseInControl_ && isEnabled() && QWidget::mouseGrabber() == nullptr) {
        mouseInControl_ = true;
        repaint();
    }
}

void TXPButton::MouseLeave()
{
    // A drag keeps the hover flag, and the release handler settles it afterwards.
    if (flat_ && mouseInControl_ && isEnabled() && !dragging_) {
        mouseInControl_ = false;
        update();
    }
}

void TXPButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    MouseEnter();
}

void TXPButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TXPButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        // A disabled button cannot be hovered; enabling looks up the pointer again.
        if (!isEnabled())
            mouseInControl_ = false;
        PrepareCurrentImage();
        UpdateTracking();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // System colours changed: the disabled and masked images are made again.
        glyph_.Invalidate();
        glyph_.CreateButtonGlyph(state_);
        update();
        break;
    case QEvent::FontChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

bool TXPButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        // A shortcut such as Alt+X ends in 'X'. That character is checked against the caption
        // again, and a grab that no longer matches is passed on to QWidget.
        if (se->shortcutId() == shortcutId_) {
            const QString keys = se->key().toString();
            if (!keys.isEmpty() && DialogChar(keys.back()))
                return true;
        }
    }
    return QWidget::event(event);
}

void TXPButton::paintEvent(QPaintEvent*)
{
    // State is corrected here because changeEvent leaves state_ alone. A re-enabled button returns
    // to bsExclusive only if it is a latched group member.
    if (!isEnabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = (down_ && groupIndex_ != 0) ? bsExclusive : bsUp;
    }
    QPainter p(this);
    p.setFont(font());
    QRect r = rect();
    const bool pushed = state_ == bsDown || state_ == bsExclusive;
    if (flat_) {
        if (pushed || (mouseInControl_ && state_ != bsDisabled)) {
            // Flat buttons show an edge only when pushed or hovered. Otherwise an opaque one fills
            // with color_ and a transparent one leaves the background showing.
            DrawEdge(p, r, pushed ? EdgeKind::SunkenOuter : EdgeKind::RaisedInner, !transparent_);
            if (mouseInControl_) {
                // Hovered: the highlight fill inside a frame replaces the edge.
                p.fillRect(r, ToQColor(highlightColor_));
                FrameRect(p, r, ToQColor(frameColor_));
            }
        } else if (!transparent_) {
            p.fillRect(r, ToQColor(color_));
        }
        r.adjust(1, 1, -1, -1);
    } else {
        // DrawPushButtonFrame returns the rect left inside the frame.
        r = DrawPushButtonFrame(p, r, pushed);
    }
    QPoint offset(0, 0);
    if (pushed) {
        // The checker fill marks a latched button, except a hovered flat one, which shows the
        // highlight fill instead. Pushed content shifts one pixel right and down.
        if (state_ == bsExclusive && (!flat_ || !mouseInControl_))
            p.fillRect(r, CheckerPatternBrush(clBtnFace, clBtnHighlight));
        offset = QPoint(1, 1);
    }
    DrawGlyphAndCaption(p, r, offset);
    // The keyboard focus: a dotted frame just inside the border, over glyph and caption, so that
    // Tab shows where it went; a button without the focus looks as it always did.
    if (hasFocus() && isEnabled()) {
        const QRect focus = flat_ ? rect().adjusted(2, 2, -2, -2) : r.adjusted(1, 1, -1, -1);
        DrawFocusFrame(p, focus, ToQColor(clBtnText));
    }
}

void TXPButton::DrawGlyphAndCaption(QPainter& p, const QRect& client, const QPoint& offset)
{
    const QImage& strip = Glyph();
    // The cell size is the strip width divided by the glyph count, with the full strip height.
    const QSize glyphSize = strip.isNull() ? QSize(0, 0) : QSize(strip.width() / glyph_.NumGlyphs(), strip.height());
    QSize textSize(0, 0);
    const QFontMetrics fm(font());
    if (!caption_.isEmpty())
        textSize = fm.boundingRect(QRect(0, 0, client.width(), 0), Qt::TextShowMnemonic, caption_).size();
    const TButtonLayoutResult lay = CalcButtonLayout(client, offset, glyphSize, textSize, layout_, margin_, spacing_,
                                                     layoutDirection() == Qt::RightToLeft);
    // Glyph
    if (!strip.isNull() && glyphSize.width() > 0 && glyphSize.height() > 0) {
        const QImage img = glyph_.StateImage(state_);
        if (!img.isNull()) {
            // Opaque buttons clear the glyph area to the face colour, except when latched, so the
            // checker pattern stays under the glyph.
            if (!transparent_ && state_ != bsExclusive)
                p.fillRect(QRect(lay.GlyphPos, glyphSize), ToQColor(clBtnFace));
            p.drawImage(lay.GlyphPos, img);
        }
    }
    // Caption
    if (caption_.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Disabled captions are embossed: the highlight is drawn one pixel right and down, then the
    // shadow on top.
    if (state_ == bsDisabled) {
        p.setPen(ToQColor(clBtnHighlight));
        p.drawText(lay.TextBounds.translated(1, 1), flags, caption_);
        p.setPen(ToQColor(clBtnShadow));
        p.drawText(lay.TextBounds, flags, caption_);
    } else {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(lay.TextBounds, flags, caption_);
    }
}
