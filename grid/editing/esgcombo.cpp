// The combo editor with its flat look.
#include "grid/editing/esgcombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

#include "grid/display/extxpvs.h"
#include "grid/editing/editorframes.h"
#include "grid/editing/editorkeys.h"
#include "platform/vcl/events.h"

// The list's items as the owner draws and measures them in the owner-drawn styles.
class TESGComboDelegate : public QStyledItemDelegate {
public:
    // The combo is both the delegate's Qt parent and the place it reads draw style, item height
    // and handlers from on every paint and measure.
    explicit TESGComboDelegate(TESGCustomCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without owner drawing, or without an OnDrawItem handler, the row is drawn the standard
        // way.
        if (!combo_->ownerDrawn() || !combo_->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The view's state flags are turned into the owner-draw state; a selected, focused,
        // enabled row gives odSelected | odFocused.
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        if (!(option.state & QStyle::State_Enabled))
            state |= odDisabled;
        // The background is filled and the pen set to highlight or base colours before the handler
        // runs, so a handler that only draws text still shows the selection; save and restore undo
        // whatever the handler changes on the painter.
        painter->save();
        painter->fillRect(option.rect, option.palette.color(state & odSelected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(state & odSelected ? QPalette::HighlightedText : QPalette::Text));
        RunGuarded([&] { combo_->OnDrawItem(combo_, index.row(), *painter, option.rect, state); });
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Fixed owner draw replaces the height with ItemHeight when it is set. Variable owner draw
        // starts from ItemHeight, or the standard height, and lets OnMeasureItem change it per
        // row: with no ItemHeight, a standard 17 and a handler that sets 30, that row is 30. Other
        // styles keep the standard size.
        if (combo_->style_ == csOwnerDrawFixed && combo_->itemHeight_ > 0) {
            size.setHeight(combo_->itemHeight_);
        } else if (combo_->style_ == csOwnerDrawVariable) {
            int height = combo_->itemHeight_ > 0 ? combo_->itemHeight_ : size.height();
            if (combo_->OnMeasureItem)
                RunGuarded([&] { combo_->OnMeasureItem(combo_, index.row(), height); });
            size.setHeight(height);
        }
        return size;
    }

private:
    TESGCustomCombo* combo_;
};

TESGCustomCombo::TESGCustomCombo(QWidget* parent) : QComboBox(parent)
{
    // The button is as wide as the style's scroll bar plus 4; a style reporting 16 gives 20.
    buttonWidth_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 4;
    setMaxVisibleItems(8);
    setItemDelegate(new TESGComboDelegate(this));
    // A new QComboBox is not editable, so csDropDown switches it to editable and hooks up its line
    // edit.
    SetStyle(csDropDown);
    // activated fires only when the user picks an item, so OnClick and then OnChange report picks,
    // not calls to setCurrentIndex.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (OnClick)
            RunGuarded([this] { OnClick(this); });
        if (OnChange)
            RunGuarded([this] { OnChange(this); });
    });
    applyColor();
}

void TESGCustomCombo::SetButtonWidth(int value)
{
    // Widths outside 14..32 are ignored and the old width stays.
    if (value < 14 || value > 32)
        return;
    buttonWidth_ = value;
    placeEditField();
    update();
}

void TESGCustomCombo::SetStyle(TComboBoxStyle value)
{
    style_ = value;
    // csDropDown and csSimple have an edit field; the other styles are list-only, and in the flat
    // look paintEvent draws their chosen item.
    const bool editable = style_ == csDropDown || style_ == csSimple;
    if (editable != isEditable()) {
        setEditable(editable);
        // The hook is attached each time the combo becomes editable, to the line edit it has at
        // that moment.
        if (QLineEdit* le = lineEdit()) {
            // NoInsert keeps Return from adding the typed text as a new item; with no completer,
            // typing is not completed against the items.
            setInsertPolicy(QComboBox::NoInsert);
            setCompleter(nullptr);
            // textEdited fires only for typing, not for setEditText, so OnChange reports user
            // edits alone.
            connect(le, &QLineEdit::textEdited, this, [this](const QString&) {
                if (OnChange)
                    RunGuarded([this] { OnChange(this); });
            });
        }
    }
    // A new line edit needs the colour too, and flat placement must be redone for it.
    applyColor();
    placeEditField();
    update();
}

void TESGCustomCombo::SetFlat(bool value)
{
    if (value == flat_)
        return;
    flat_ = value;
    placeEditField();
    update();
}

void TESGCustomCombo::SetEtched(bool value)
{
    etched_ = value;
    update();
}

void TESGCustomCombo::SetFocusBorder(bool value)
{
    focusBorder_ = value;
    update();
}

void TESGCustomCombo::SetDropWidth(int value)
{
    dropWidth_ = value;
    // Only positive widths widen the list; zero or less is stored but leaves the current minimum
    // width in place.
    if (value > 0)
        view()->setMinimumWidth(value);
}

int TESGCustomCombo::ItemHeight() const
{
    if (itemHeight_ > 0)
        return itemHeight_;
    // Without a set height, the list's first row gives the height, or, for an empty list, the
    // font's line plus 2.
    return count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height() + 2;
}

void TESGCustomCombo::SetItemHeight(int value)
{
    // Zero or less is ignored, so once a height is set it cannot be returned to automatic.
    if (value > 0)
        itemHeight_ = value;
}

QStringList TESGCustomCombo::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TESGCustomCombo::SetItems(const QStringList& items)
{
    // clear() empties the edit field, so the text is taken first and put back in editable combos.
    const QString text = currentText();
    clear();
    addItems(items);
    if (sorted_)
        sortItems();
    if (isEditable())
        setEditText(text);
}

void TESGCustomCombo::SetSorted(bool value)
{
    sorted_ = value;
    if (sorted_)
        sortItems();
}

void TESGCustomCombo::sortItems()
{
    QStringList items = Items();
    // Case-insensitive and stable: "b", "A", "a" become "A", "a", "b", items equal apart from case
    // keeping their order.
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // An already sorted list is left alone, without clearing and refilling.
    if (items == Items())
        return;
    const QString text = currentText();
    // Signals are blocked so the rebuild emits no index or text changes; a list-only combo picks
    // its item again by text, and a text no longer present gives index -1, nothing chosen.
    blockSignals(true);
    clear();
    addItems(items);
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
    blockSignals(false);
}

void TESGCustomCombo::SetText(const QString& value)
{
    // In a list-only combo a text that matches no item gives index -1, so nothing is shown as
    // chosen.
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value));
}

unsigned TESGCustomCombo::GetVersionNr() const
{
    const unsigned major = 1, minor = 2, release = 0, build = 0;
    return ((major << 8 | minor) << 16) | (release << 8 | build);
}

QString TESGCustomCombo::Version() const
{
    const unsigned nr = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4").arg(nr >> 24).arg((nr >> 16) & 0xFF).arg((nr >> 8) & 0xFF).arg(nr & 0xFF);
}

void TESGCustomCombo::SetColor(TColor value)
{
    color_ = value;
    // An explicit colour stops following the parent.
    parentColor_ = false;
    applyColor();
}

void TESGCustomCombo::SetParentColor(bool value)
{
    parentColor_ = value;
    applyColor();
}

TColor TESGCustomCombo::EffectiveColor() const
{
    // The parent's background is read at each call, so a change there shows on the next
    // applyColor; without a parent the own colour is used.
    if (parentColor_ && parentWidget())
        return FromQColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
    return color_;
}

void TESGCustomCombo::applyColor()
{
    const QColor c = ToQColor(EffectiveColor());
    QPalette pal = palette();
    // Base and Window are set in all three groups so the colour holds while the window is inactive
    // or the combo disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, c);
        pal.setColor(g, QPalette::Window, c);
    }
    setPalette(pal);
    if (QLineEdit* le = lineEdit())
        le->setPalette(pal);
    update();
}

void TESGCustomCombo::SetIsWinXP(bool value)
{
    isWinXP_ = value;
    update();
}

QRect TESGCustomCombo::ButtonRect() const
{
    return QRect(width() - buttonWidth_, 0, buttonWidth_, height());
}

bool TESGCustomCombo::Active() const
{
    // True while hovered or focused; drawBorders uses it to choose the focus frame.
    return mouseIn_ || hasFocus();
}

void TESGCustomCombo::placeEditField()
{
    QLineEdit* le = lineEdit();
    if (!le)
        return;
    // Not flat: a resize with unchanged size is replayed to QComboBox so it puts the edit field
    // back where the style wants it, undoing an earlier flat placement.
    if (!flat_) {
        // The style's own place for the edit field.
        QResizeEvent same(size(), size());
        QComboBox::resizeEvent(&same);
        return;
    }
    // Inside the frames, left of the drop-down button.
    le->setGeometry(QRect(3, 3, std::max(0, width() - buttonWidth_ - 2 - 3 - 1), std::max(0, height() - 6)));
}

void TESGCustomCombo::resizeEvent(QResizeEvent* event)
{
    // QComboBox places the field by the style on resize, so the flat placement must follow it or
    // be overwritten.
    QComboBox::resizeEvent(event);
    placeEditField();
}

void TESGCustomCombo::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    placeEditField();
}

void TESGCustomCombo::changeEvent(QEvent* event)
{
    // The saved colour is taken and restored only on enable changes of a flat combo.
    if (event->type() == QEvent::EnabledChange && flat_) {
        // A disabled flat combo shows its parent's colour; enabled again, its own.
        if (!isEnabled()) {
            savedColor_ = color_;
            savedParentColor_ = parentColor_;
            parentColor_ = true;
        } else {
            color_ = savedColor_;
            parentColor_ = savedParentColor_;
        }
        applyColor();
    }
    QComboBox::changeEvent(event);
    // Style and font changes make QComboBox lay out its field again, so the flat placement is
    // redone after the base handler.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        placeEditField();
}

void TESGCustomCombo::DrawDropButton(QPainter& p)
{
    if (isWinXP_) {
        if (HTHEME theme = OpenThemeData(window(), QStringLiteral("combobox"))) {
            // Pressed while the left or right mouse button is held anywhere in the application.
            const bool pressed = QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
            DrawThemeBackground(theme, p, themepart::CP_DROPDOWNBUTTON, pressed ? 3 : 1,
                                ButtonRect().adjusted(1, 1, -1, -1));
            CloseThemeData(theme);
            return;
        }
    }
    // The classic arrow is drawn when the themed drawing is off or no theme data opens.
    DrawScrollArrowButton(p, ClassicDropButtonRect(), TArrowKind::Down, false, true, isEnabled());
}

QRect TESGCustomCombo::ClassicDropButtonRect() const
{
    // One pixel in at top and bottom, then moved 2 left and 1 down: width 100, height 22, button
    // 20 gives x 78, y 2, 20 by 20.
    return QRect(width() - buttonWidth_, 1, buttonWidth_, height() - 2).translated(-2, 1);
}

void TESGCustomCombo::drawBorders(QPainter& p)
{
    // Only the flat look draws its own frame; otherwise the style has drawn it.
    if (!flat_)
        return;
    const bool hot = Active();
    const TColor parentBrush =
        parentWidget() ? FromQColor(parentWidget()->palette().color(parentWidget()->backgroundRole())) : clBtnFace;
    const QColor outer = ToQColor(hot && focusBorder_ ? clBtnFace : parentBrush);
    const QColor inner = ToQColor(EffectiveColor());
    QRect r = rect();
    // Hot with FocusBorder: a sunken edge, a ring in button face and the control colour inside.
    // Otherwise two rings in the parent's colour let the combo blend into its parent, then the
    // inner ring.
    if (hot && focusBorder_) {
        r = DrawEdge(p, r, BDR_SUNKENOUTER);
        EditorFrameRect(p, r, outer);
        r.adjust(1, 1, -1, -1);
        EditorFrameRect(p, r, inner);
    } else {
        EditorFrameRect(p, r, outer);
        r.adjust(1, 1, -1, -1);
        EditorFrameRect(p, r, outer);
        r.adjust(1, 1, -1, -1);
        EditorFrameRect(p, r, inner);
    }
    if (style_ != csSimple)
        DrawDropButtonBorder(p);
}

void TESGCustomCombo::DrawDropButtonBorder(QPainter& p)
{
    if (isWinXP_)
        return;
    // The button's edge: from the button's left less 2 to the right edge less 1, from 2 down to
    // the bottom.
    const int cw = width();
    // Width 100 with button 20 gives an edge rectangle at x 78, y 2, 21 wide and height less 2
    // tall.
    const QRect button(cw - buttonWidth_ - 2, 2, buttonWidth_ + 1, height() - 2);
    DrawEdge(p, button, etched_ ? EDGE_ETCHED : EDGE_RAISED);
}

void TESGCustomCombo::paintEvent(QPaintEvent* event)
{
    if (!flat_) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter p(this);
    // Background fill and drop button are skipped for csSimple, which has no button.
    if (style_ != csSimple) {
        p.fillRect(rect(), ToQColor(EffectiveColor()));
        DrawDropButton(p);
    }
    if (!lineEdit()) {
        // A list-only box shows the chosen item itself.
        const QRect textRect(3, 3, std::max(0, width() - buttonWidth_ - 6), std::max(0, height() - 6));
        // The chosen item is highlighted while the combo has focus and its list is closed.
        const bool selected = hasFocus() && !view()->isVisible();
        if (ownerDrawn() && OnDrawItem) {
            p.save();
            p.setClipRect(textRect);
            // odComboBoxEdit tells the handler it draws the edit area, not a list row; the index
            // is currentIndex and may be -1.
            TOwnerDrawState state =
                odComboBoxEdit | (selected ? odSelected | odFocused : 0u) | (isEnabled() ? 0u : unsigned(odDisabled));
            if (selected)
                p.fillRect(textRect, palette().color(QPalette::Highlight));
            RunGuarded([&] { OnDrawItem(this, currentIndex(), p, textRect, state); });
            p.restore();
        } else {
            if (selected)
                p.fillRect(textRect, palette().color(QPalette::Highlight));
            p.setPen(!isEnabled() ? ToQColor(clGrayText)
                     : selected   ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::Text));
            p.drawText(textRect.adjusted(2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, currentText());
        }
    }
    drawBorders(p);
}

void TESGCustomCombo::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    // Hover is tracked only while enabled; AutoFocus also takes the focus on mere hover.
    if (!mouseIn_ && isEnabled()) {
        mouseIn_ = true;
        update();
    }
    if (autoFocus_)
        setFocus(Qt::MouseFocusReason);
}

void TESGCustomCombo::leaveEvent(QEvent* event)
{
    QComboBox::leaveEvent(event);
    if (mouseIn_ && isEnabled()) {
        mouseIn_ = false;
        update();
    }
}

void TESGCustomCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    update();
    // OnEnter and OnExit fire only for events that FocusWithinWindow accepts.
    if (FocusWithinWindow(event) && OnEnter)
        RunGuarded([this] { OnEnter(this); });
}

void TESGCustomCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    update();
    if (FocusWithinWindow(event) && OnExit)
        RunGuarded([this] { OnExit(this); });
}

void TESGCustomCombo::mousePressEvent(QMouseEvent* event)
{
    // The flat button stands where the style would not look for it.
    if (flat_ && isEditable() && style_ != csSimple && event->button() == Qt::LeftButton &&
        event->position().x() >= width() - buttonWidth_ - 2) {
        // The press goes to the toolkit's handling as a press on its own arrow: that way the
        // release that follows is not taken for a click outside the list, which would close it
        // at once.
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // The press is moved to the centre of the style's own arrow rectangle.
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
        if (arrow.isValid()) {
            const QPointF at = arrow.center();
            QMouseEvent onArrow(event->type(), at, mapToGlobal(at), event->button(), event->buttons(),
                                event->modifiers());
            QComboBox::mousePressEvent(&onArrow);
            event->setAccepted(onArrow.isAccepted());
            // The base handler opened the list, so nothing more is done.
            if (view()->isVisible())
                return;
        }
        // When the style gives no arrow rectangle or the base handler did not open the list, it is
        // opened here.
        if (!view()->isVisible())
            showPopup();
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TESGCustomCombo::mouseDoubleClickEvent(QMouseEvent* event)
{
    QComboBox::mouseDoubleClickEvent(event);
    if (OnDblClick)
        RunGuarded([this] { OnDblClick(this); });
}

void TESGCustomCombo::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // OnKeyDown sees the key first and may swallow it.
    if (KeySwallowed(OnKeyDown, this, event, key))
        return;
    const QString typed = event->text();
    QChar ch = typed.size() == 1 ? typed.at(0) : QChar();
    // Only single-character text reaches OnKeyPress, and not with Ctrl or Meta held.
    if (!ch.isNull() && OnKeyPress && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        RunGuarded([&] { OnKeyPress(this, ch); });
        // A handler that sets the character to null eats the key.
        if (ch.isNull()) {
            event->accept();
            return;
        }
        // The character, possibly changed by the handler, is what the base handler receives.
        PassTypedChar(event, ch, [this](QKeyEvent* e) { QComboBox::keyPressEvent(e); });
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TESGCustomCombo::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (!KeySwallowed(OnKeyUp, this, event, key))
        QComboBox::keyReleaseEvent(event);
}

void TESGCustomCombo::showPopup()
{
    // OnDropDown runs before the list opens, so items it adds are already in the list when
    // QComboBox sizes it.
    if (OnDropDown)
        RunGuarded([this] { OnDropDown(this); });
    QComboBox::showPopup();
    // Only the button area is repainted, for its pressed or released look.
    update(ButtonRect());
}

void TESGCustomCombo::hidePopup()
{
    QComboBox::hidePopup();
    update(ButtonRect());
}
