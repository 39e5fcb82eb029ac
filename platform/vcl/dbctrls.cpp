/*
 * Data-aware controls that show one field each and share TFieldControl's field link. The link
 * reports data, editing and active changes, which make the control re-read its field (dataChange),
 * and asks for the typed value when the record is written (updateData). A user's change goes
 * through userChange: it puts the dataset into edit mode with silent_ set, so the re-read fired
 * then cannot overwrite what is being typed, and marks the link modified; commit and
 * WriteOnLeaving write the value back. TLookupList adds a second link to a list dataset, copied
 * into key/display rows for the lookup combo and list boxes. The navigator drives a dataset with
 * ten buttons enabled from its state.
 */
#include "platform/vcl/dbctrls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

#include "platform/db/displayrowscope.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/jpeg.h"

namespace {

// Characters with a meaning in a Qt input mask; a literal of that character needs a backslash.
const QString kQtMaskChars = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");

// The literal characters of a Qt input mask (what the user does not type).
QString literalsOf(const QString& qtMask)
{
    // Only the part before the last ';' is scanned, since after it a Qt mask names its blank
    // character. Example: "99.99;_" gives ".", and an escaped "\A" gives "A".
    QString result;
    const int end = qtMask.lastIndexOf(QLatin1Char(';'));
    const QString m = end < 0 ? qtMask : qtMask.left(end);
    for (int i = 0; i < m.size(); ++i) {
        if (m[i] == QLatin1Char('\\') && i + 1 < m.size())
            result += m[++i];
        else if (!kQtMaskChars.contains(m[i]))
            result += m[i];
    }
    return result;
}

bool sameKey(const QVariant& a, const QVariant& b)
{
    // Null and invalid count as no key: two of them match, while one against a value does not.
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an && bn;
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    // Numbers compare as numbers only when neither side is a string: int 1 matches double 1.0, but
    // the string "01" against int 1 falls to the text comparison and differs. Text compares
    // ignoring case, so "abc" matches "ABC".
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

bool modifiesText(QKeyEvent* e)
{
    // A printable character, Backspace, Delete, paste or cut changes the text, so the dataset must
    // enter edit mode before the key is handled.
    const QString t = e->text();
    return (!t.isEmpty() && t[0].isPrint()) || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
           e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
}

QStringList alternatives(const QString& values)
{
    // "J;Ja" gives "J" and "Ja"; an empty string gives one empty entry.
    return values.split(QLatin1Char(';'));
}

}  // namespace

QImage BlobToImage(const QByteArray& bytes)
{
    // An empty blob shows no picture. A JPEG that fails to decode also gives a null image instead
    // of an error; other formats are recognised by QImage from their bytes.
    if (bytes.isEmpty())
        return QImage();
    if (IsJpeg(bytes)) {
        try {
            return JpegToImage(bytes);
        } catch (const EJPEG&) {
            return QImage();
        }
    }
    return QImage::fromData(bytes);
}

int NearnessToTheUser(const QWidget* control)
{
    // 0 for hidden, 1 for visible in an inactive window, 2 in the active window; OnShownName uses
    // this rating to choose among several controls that show the same field.
    if (!control->isVisible())
        return 0;
    return control->window()->isActiveWindow() ? 2 : 1;
}

QString LabelOf(const QWidget* control)
{
    if (!control)
        return {};
    // Takes the first label of the window whose buddy is this control and drops its mnemonic
    // marks: "&Name:" gives "Name", and "&&" keeps one "&". A trailing colon is dropped.
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() != control)
            continue;
        QString name;
        const QString text = label->text();
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            name += text[i];
        }
        name = name.trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        return name.trimmed();
    }
    // A control standing without a label of its own (beside another's) may say its name.
    return control->accessibleName();
}

// ---------------------------------------------------------------------------------------------

TFieldControl::TFieldControl()
{
    // silent_ suppresses the re-reads that the control's own entering of edit mode fires.
    link_.OnDataChange = [this] {
        if (!silent_)
            dataChange();
    };
    link_.OnEditingChange = [this] {
        if (!silent_)
            dataChange();
    };
    link_.OnActiveChange = [this] { activeChange(); };
    link_.OnUpdateData = [this] {
        if (silent_)
            return;
        // The field and this control's label are held together for as long as updateData writes
        // the value.
        TFieldShownAs named(Field(), LabelOf(dynamic_cast<const QWidget*>(this)));
        updateData();
    };
    // Gives an empty name when this control does not show the asked field; otherwise it reports
    // the label and, through `nearness`, how near the control is to the user.
    link_.OnShownName = [this](const TField* field, int& nearness) {
        const auto* control = dynamic_cast<const QWidget*>(this);
        if (!control || !ShowsValueOf(Field(), field))
            return QString();
        nearness = NearnessToTheUser(control);
        return LabelOf(control);
    };
}

TFieldControl::~TFieldControl()
{
    // The lambdas capture this; clearing them keeps the link from calling back into a control that
    // is being destroyed.
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.OnRecordChanged = nullptr;
    link_.OnShownName = nullptr;
}

void TFieldControl::SetDataSource(TDataSource* ds)
{
    // The control re-reads at once from the new source or field.
    link_.SetDataSource(ds);
    activeChange();
}

void TFieldControl::SetDataField(const QString& name)
{
    link_.SetFieldName(name);
    activeChange();
}

bool TFieldControl::userChange()
{
    // silent_ stays set during Edit so that its data change does not overwrite the widget, and it
    // is reset before an exception passes on. Only a successful Edit marks the link modified; on
    // false, callers re-read the field to drop the change.
    silent_ = true;
    bool ok = false;
    try {
        ok = link_.Edit();
    } catch (...) {
        silent_ = false;
        throw;
    }
    silent_ = false;
    if (ok)
        link_.Modified();
    return ok;
}

bool TFieldControl::commit()
{
    // Errors go to the standard error handling and give false; WriteOnLeaving lets them reach its
    // caller instead.
    try {
        link_.UpdateRecord();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

void TFieldControl::WriteOnLeaving()
{
    link_.UpdateRecord();
}

void TFieldControl::reset()
{
    // The link forgets the change and the control re-reads the field through OnDataChange.
    link_.Reset();
}

// ---------------------------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    // textEdited fires only for the user's edits, not for setText, so the re-read in dataChange
    // does not loop back here. A refused edit puts the field's text back.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!userChange())
            dataChange();
    });
}

bool TDBEdit::showsEditText() const
{
    // The edit text and mask are shown only while focused and modifiable; otherwise the display
    // text is shown.
    return hasFocus() && link_.CanModify();
}

void TDBEdit::showText(const QString& t)
{
    // setText resets the cursor and selection, so it runs only when the text differs.
    if (text() != t)
        setText(t);
}

void TDBEdit::dataChange()
{
    TField* f = Field();
    if (!f) {
        setInputMask(QString());
        showText(QString());
        return;
    }
    // Each of these setters resets the text, cursor and selection: only on a real change.
    const int maxLength = f->DataType() == ftString && f->Size() > 0 ? f->Size() : 32767;
    if (this->maxLength() != maxLength)
        setMaxLength(maxLength);
    // The field's horizontal alignment, always centred vertically.
    const Qt::Alignment alignment = Qt::Alignment(f->Alignment()) | Qt::AlignVCenter;
    if (this->alignment() != alignment)
        setAlignment(alignment);
    if (showsEditText()) {
        // Also sets saveLiterals_; the literals are kept for maskEmpty and for stripping them in
        // updateData.
        const QString mask = EditMaskToInputMask(f->EditMask(), &saveLiterals_);
        maskLiterals_ = literalsOf(mask);
        if (inputMask() != mask)
            setInputMask(mask);
        showText(f->Text());
    } else {
        if (!inputMask().isEmpty())
            setInputMask(QString());
        showText(f->DisplayText());
    }
}

bool TDBEdit::maskEmpty() const
{
    // A text of only literals and spaces counts as nothing typed.
    for (QChar c : text())
        if (!maskLiterals_.contains(c) && !c.isSpace())
            return false;
    return true;
}

void TDBEdit::updateData()
{
    QString t = text();
    // With saveLiterals_ false, every literal character is removed: mask "99.99" with "12.34"
    // stores "1234".
    if (!inputMask().isEmpty()) {
        // A mask with nothing typed into it is an empty entry.
        if (maskEmpty())
            t.clear();
        else if (!saveLiterals_)
            for (QChar c : maskLiterals_)
                t.remove(c);
    }
    Field()->SetText(t);
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // Escape drops an unsaved change and restores the field's value. When nothing was changed,
        // the key passes on, for example to the dialog.
        if (link_.IsModified()) {
            reset();
            selectAll();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The error of a refused value is already shown by commit.
        if (!commit()) {
            // A refused value stays with the user: Return does not go on to the window's
            // default button (which would save or close without it).
            selectAll();
            e->accept();
            return;
        }
        // After a successful write, Return passes on to the base and the window.
        selectAll();
        break;
    default:
        if (modifiesText(e)) {
            if (TField* f = Field()) {
                // In a number box that takes decimals, the other of "." and "," is the decimal
                // separator too: nobody types thousands separators there, and dropping the one
                // typed would store 10.5 km as 105.
                const QChar decimal = FormatSettings().DecimalSeparator;
                const QString typed = e->text();
                // On a ',' decimal setting, '.' typed into a numeric field becomes ','. The
                // synthetic key re-enters this method once; it then carries the decimal separator
                // and takes the normal path.
                if (typed.size() == 1 && (typed[0] == QLatin1Char('.') || typed[0] == QLatin1Char(',')) &&
                    typed[0] != decimal && f->IsNumeric() && f->IsValidChar(decimal)) {
                    QKeyEvent asDecimal(e->type(), e->key(), e->modifiers(), QString(decimal), e->isAutoRepeat(),
                                        ushort(e->count()));
                    keyPressEvent(&asDecimal);
                    e->setAccepted(asDecimal.isAccepted());
                    return;
                }
                for (QChar c : e->text()) {
                    // A character the field refuses beeps and is dropped before edit mode starts.
                    if (c.isPrint() && !f->TakesTypedChar(c)) {
                        QApplication::beep();
                        return;
                    }
                }
            }
            // Entering Edit must not re-read the field: that would drop the selection the key
            // acts on. Only a new record (Insert on an empty dataset) shows its defaults first.
            const TDataSetState before = link_.DataSet() ? link_.DataSet()->State() : dsInactive;
            // Like userChange but without Modified; textEdited marks the change once the key has
            // changed the text.
            silent_ = true;
            bool ok = false;
            try {
                ok = link_.Edit();
            } catch (...) {
                silent_ = false;
                throw;
            }
            silent_ = false;
            if (!ok)
                return;
            // Only an Insert started by this key re-reads, so the new record's defaults are shown
            // before the key types into them.
            if (before != dsInsert && link_.DataSet()->State() == dsInsert)
                dataChange();
        }
        break;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBEdit::focusInEvent(QFocusEvent* e)
{
    // Switch to the edit text (and mask) first, then let the base place the cursor.
    if (!link_.IsModified())
        dataChange();
    QLineEdit::focusInEvent(e);
    // As the runtime's AutoSelect: entering by keyboard or program selects the whole text.
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
        selectAll();
    // An empty mask is typed from its first position, wherever the focus came from: behind its
    // last blank the typed characters would have nowhere to go.
    if (!inputMask().isEmpty() && maskEmpty())
        setCursorPosition(0);
}

void TDBEdit::mousePressEvent(QMouseEvent* e)
{
    // The base places the cursor first; an empty mask then moves it to the start, unless the click
    // selected text.
    QLineEdit::mousePressEvent(e);
    // A click into an empty mask types from its first position too, not from where it landed.
    if (!inputMask().isEmpty() && maskEmpty() && !hasSelectedText())
        setCursorPosition(0);
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    // Focus taken by a popup keeps the typed text, to be written when the focus leaves for good.
    QLineEdit::focusOutEvent(e);
    // Leaving it within the window has written the text (a refused one never gets here); one the
    // window took along to another window or a popup stays as typed until then.
    if (e->reason() != Qt::PopupFocusReason && !link_.IsModified())
        dataChange();
}

// ---------------------------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // A note field is one stop of the window's Tab order, as every other field: Tab moves on
    // instead of typing a tab character, so a user never gets stuck in it with the keyboard.
    setTabChangesFocus(true);
    // textChanged fires for setPlainText too, hence the silent_ check set by dataChange.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (silent_)
            return;
        if (!userChange())
            dataChange();
    });
}

void TDBMemo::dataChange()
{
    // Skipped when the text is equal, so the cursor and undo history survive.
    const QString t = Field() ? Field()->AsString() : QString();
    if (toPlainText() == t)
        return;
    silent_ = true;
    setPlainText(t);
    silent_ = false;
}

void TDBMemo::updateData()
{
    Field()->SetAsString(toPlainText());
}

void TDBMemo::keyPressEvent(QKeyEvent* e)
{
    // Escape restores the field only when changed; otherwise it passes on.
    if (e->key() == Qt::Key_Escape && link_.IsModified()) {
        reset();
        e->accept();
        return;
    }
    // A key that would change the text is swallowed when edit mode is refused.
    if (modifiesText(e) && !link_.Edit())
        return;
    QPlainTextEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------

TDBText::TDBText(QWidget* parent) : QLabel(parent) {}

void TDBText::dataChange()
{
    // Read-only: the display text, and empty without a field.
    setText(Field() ? Field()->DisplayText() : QString());
}

// ---------------------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent) {}

void TDBCheckBox::SetValueChecked(const QString& v)
{
    // Re-read so the box follows the new value at once.
    valueChecked_ = v;
    dataChange();
}

void TDBCheckBox::SetValueUnchecked(const QString& v)
{
    valueUnchecked_ = v;
    dataChange();
}

void TDBCheckBox::dataChange()
{
    TField* f = Field();
    bool checked = false;
    // Null is unchecked. Boolean fields are read directly; others are checked when their text
    // matches any alternative regardless of case: "J;Ja" with "ja" is checked.
    if (f && !f->IsNull()) {
        if (f->DataType() == ftBoolean) {
            checked = f->AsBoolean();
        } else {
            const QString t = f->Text();
            for (const QString& a : alternatives(valueChecked_))
                if (t.compare(a, Qt::CaseInsensitive) == 0)
                    checked = true;
        }
    }
    setChecked(checked);
}

void TDBCheckBox::updateData()
{
    TField* f = Field();
    // Non-boolean fields get the first alternative of the chosen value: "J;Ja" writes "J".
    if (f->DataType() == ftBoolean)
        f->SetAsBoolean(isChecked());
    else
        f->SetAsString(alternatives(isChecked() ? valueChecked_ : valueUnchecked_).value(0));
}

void TDBCheckBox::nextCheckState()
{
    // Runs before the toggle; when edit mode is refused, the box re-reads and does not toggle.
    if (!userChange()) {
        dataChange();
        return;
    }
    QCheckBox::nextCheckState();
}

// ---------------------------------------------------------------------------------------------

namespace {

// The items of an owner-drawn box's list, drawn by its OnDrawItem on the item's background.
class OwnerDrawnItems : public QStyledItemDelegate {
public:
    // Parented to the box, which owns it.
    explicit OwnerDrawnItems(TDBComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Standard painting unless the box is owner-drawn and has a handler.
        if (box_->Style() != TDBComboBox::csOwnerDrawFixed || !box_->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        // Background, pen and font are prepared so the handler draws only the content; save and
        // restore keep its painter changes from reaching the next item.
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        box_->OnDrawItem(box_, index.row(), *painter, option.rect, option.state);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Owner-drawn items all take the box's fixed ItemHeight.
        if (box_->Style() == TDBComboBox::csOwnerDrawFixed)
            size.setHeight(box_->ItemHeight());
        return size;
    }

private:
    TDBComboBox* box_;
};

}  // namespace

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent)
{
    SetStyle(csDropDown);
    // activated fires only for the user's choice. A refused edit re-reads; an accepted one writes
    // at once instead of waiting for the focus to leave.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!userChange()) {
            dataChange();
            return;
        }
        if (index >= 0 && index != currentIndex())
            setCurrentIndex(index);
        commit();
    });
}

void TDBComboBox::SetStyle(TComboBoxStyle s)
{
    ownerDraw_ = s == csOwnerDrawFixed;
    // The owner-draw delegate is installed once; a later SetStyle keeps it.
    if (ownerDraw_ && !dynamic_cast<OwnerDrawnItems*>(itemDelegate()))
        setItemDelegate(new OwnerDrawnItems(this));
    setEditable(s == csDropDown);
    // In the editable style, typing starts edit mode just as in an edit box.
    if (QLineEdit* le = lineEdit()) {
        connect(le, &QLineEdit::textEdited, this, [this] {
            if (!userChange())
                dataChange();
        });
    }
    // Changing editability can change the shown text, so the field is read again.
    dataChange();
}

void TDBComboBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    update();
}

void TDBComboBox::paintEvent(QPaintEvent* event)
{
    if (!ownerDraw_ || !OnDrawItem) {
        QComboBox::paintEvent(event);
        return;
    }
    // The box's frame and button as the style draws them; the chosen item by the handler.
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are cleared so the style draws an empty field. The handler then draws the
    // chosen item clipped to the edit field, without the selected state.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    OnDrawItem(this, currentIndex(), painter, field, opt.state & ~QStyle::State_Selected);
}

void TDBComboBox::SetItems(const QStringList& items)
{
    // Re-read so the chosen item matches the field among the new items.
    clear();
    addItems(items);
    dataChange();
}

void TDBComboBox::dataChange()
{
    const QString t = Field() ? Field()->Text() : QString();
    if (QLineEdit* le = lineEdit()) {
        // As an edit box: no more characters than the field holds are typed.
        TField* f = Field();
        // Same limit as TDBEdit.
        const int maxLength = f && f->DataType() == ftString && f->Size() > 0 ? f->Size() : 32767;
        if (le->maxLength() != maxLength)
            le->setMaxLength(maxLength);
    }
    if (isEditable()) {
        if (currentText() != t)
            setEditText(t);
    } else {
        // A text not among the items gives index -1, which shows nothing.
        setCurrentIndex(findText(t));
    }
}

void TDBComboBox::updateData()
{
    Field()->SetText(currentText());
}

// ---------------------------------------------------------------------------------------------

TLookupList::TLookupList()
{
    // Either change of the list link refills the rows.
    listLink_.OnActiveChanged = [this] { listChanged(); };
    listLink_.OnDataSetChanged = [this] { listChanged(); };
    // Bound to a lookup field, the box shows its key field: follow changes made to that one.
    link_.OnRecordChanged = [this](TField* f) {
        // A change to the lookup field's key field (for example, made elsewhere) shows the
        // matching row. The field itself is covered by the data change; silent_ skips the
        // control's own edits.
        if (f && f != Field() && !silent_ && f == keyTarget(Field(), ListSource() != nullptr))
            dataChange();
    };
}

TLookupList::~TLookupList()
{
    listLink_.OnActiveChanged = nullptr;
    listLink_.OnDataSetChanged = nullptr;
}

void TLookupList::SetListSource(TDataSource* ds)
{
    listLink_.SetDataSource(ds);
    listChanged();
}

void TLookupList::SetKeyField(const QString& f)
{
    keyField_ = f;
    listChanged();
}

void TLookupList::SetListField(const QString& f)
{
    listField_ = f;
    listChanged();
}

int TLookupList::IndexOfKey(const QVariant& key) const
{
    // A Null key shows no row, even when a row's key is Null.
    if (key.isNull() || !key.isValid())
        return -1;
    for (int i = 0; i < rows_.size(); ++i)
        if (sameKey(rows_[i].first, key))
            return i;
    return -1;
}

TField* TLookupList::keyTarget(TField* dataField, bool ownList)
{
    // A lookup field without its own list source maps to its key field in the same dataset; every
    // other field is its own target.
    if (dataField && dataField->Lookup() && !ownList && dataField->DataSet())
        return dataField->DataSet()->FindField(dataField->KeyFields());
    return dataField;
}

void TLookupList::readList(TField* dataField)
{
    rows_.clear();
    TDataSet* ds = listLink_.DataSet();
    QString key = keyField_;
    QString list = listField_;
    // An own ListSource wins over the lookup field's list.
    if (!ListSource() && dataField && dataField->Lookup()) {
        // A lookup field brings its own list: the lookup dataset, its key and result fields.
        ds = dataField->LookupDataSet();
        key = dataField->LookupKeyFields();
        list = dataField->LookupResultField();
    }
    if (!ds || !ds->Active())
        return;
    TField* kf = ds->FindField(key);
    // Only the first list field name is shown: "Name;Code" shows Name. Without it, the keys are
    // shown as text.
    TField* lf = ds->FindField(SplitFieldNames(list).value(0));
    if (!kf)
        return;
    if (!lf)
        lf = kf;
    // A lookup field's condition narrows the rows it may take; it applies where the list is the
    // field's own lookup dataset.
    TField* condition = dataField && dataField->Lookup() && dataField->LookupDataSet() == ds ? dataField : nullptr;
    // The fields read each visible row in turn; the list dataset itself does not move.
    TDisplayRowScope back(ds);
    const int n = ds->RecordCount();
    for (int i = 0; i < n; ++i) {
        ds->SetDisplayRow(i);
        // Rows the lookup field's condition refuses are left out.
        if (!condition || condition->AcceptsLookupRow())
            rows_.append({kf->Value(), lf->DisplayText()});
    }
}

// ---------------------------------------------------------------------------------------------

QVariant TLookupList::KeyValue() const
{
    // -1 or a row past the list gives an invalid QVariant, which writes Null.
    const int i = shownRow();
    return i >= 0 && i < rows_.size() ? rows_[i].first : QVariant();
}

void TLookupList::listChanged()
{
    // The box is filled anew only when the rows differ from those it shows: a list dataset
    // opened again, or moved to another row, mostly brings the same rows.
    const QList<std::pair<QVariant, QString>> shown = rows_;
    // filling_ makes choose ignore the index changes that clearing and refilling cause.
    filling_ = true;
    readList(Field());
    const bool same =
        std::equal(rows_.begin(), rows_.end(), shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            // The type is compared too, so int 1 against string "1" counts as a different row and
            // the box is refilled. std::equal with four iterators also catches a different length.
            return a.second == b.second && a.first.metaType() == b.first.metaType() && a.first == b.first;
        });
    if (!same) {
        clearItems();
        for (const auto& r : rows_)
            addItemText(r.second);
    }
    filling_ = false;
    // Re-read on every pass, since the key's row may have moved even when the box was not
    // refilled.
    dataChange();
}

void TLookupList::dataChange()
{
    TField* target = keyTarget(Field(), ListSource() != nullptr);
    filling_ = true;
    // No target, or no matching key, shows no row.
    showRow(target ? IndexOfKey(target->Value()) : -1);
    filling_ = false;
}

void TLookupList::updateData()
{
    // With no row shown, KeyValue is invalid and the key field is set to that value.
    if (TField* target = keyTarget(Field(), ListSource() != nullptr))
        target->SetValue(KeyValue());
}

// ---------------------------------------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    // Not editable: only a choice from the list changes the value.
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int index) { choose(index); });
}

void TDBLookupComboBox::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    if (!hasFocus())
        return;
    // The style marks the focus in the highlight colour, which a box painted in a sport's or a
    // load level's colour hides. A frame in black or white, whichever stands out from the box's
    // own colour, shows on any colour.
    const QColor back = palette().color(QPalette::Button);
    // Weighted brightness on a 0 to 255 scale. Red (255,0,0) gives 76, below 128, so the frame is
    // white; yellow (255,255,0) gives 225, so black.
    const int brightness = (back.red() * 299 + back.green() * 587 + back.blue() * 114) / 1000;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QPainter painter(this);
    painter.setPen(QPen(brightness < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
    // Shrunk by one pixel so the one-pixel frame lies inside the field.
    painter.drawRect(field.adjusted(0, 0, -1, -1));
}

void TDBLookupComboBox::choose(int index)
{
    // Index changes caused by filling, and -1, are not user choices.
    if (filling_ || index < 0)
        return;
    if (!userChange()) {
        dataChange();
        return;
    }
    // A choice is written at once, as in TDBComboBox.
    setCurrentIndex(index);
    commit();
}

// ---------------------------------------------------------------------------------------------

TDBLookupListBox::TDBLookupListBox(QWidget* parent) : QListWidget(parent)
{
    // currentRowChanged fires for changes made by code too; filling_ in choose filters those made
    // by listChanged and dataChange.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) { choose(row); });
}

void TDBLookupListBox::choose(int row)
{
    if (filling_ || row < 0)
        return;
    if (!userChange()) {
        dataChange();
        return;
    }
    commit();
}

// ---------------------------------------------------------------------------------------------

TDBImage::TDBImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TDBImage::SetStretch(bool v)
{
    stretch_ = v;
    // Stretching fills the whole label without keeping proportions.
    setScaledContents(v);
}

void TDBImage::SetProportional(bool v)
{
    proportional_ = v;
    showPicture();
}

void TDBImage::dataChange()
{
    TField* f = Field();
    picture_ = f ? BlobToImage(f->AsBytes()) : QImage();
    showPicture();
}

void TDBImage::showPicture()
{
    if (picture_.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    // Proportional only shrinks a picture larger than the room and keeps its aspect ratio: 800 x
    // 600 into 200 x 200 shows 200 x 150; smaller pictures keep their size.
    if (proportional_ && !stretch_ && room.isValid() &&
        (picture_.width() > room.width() || picture_.height() > room.height()))
        setPixmap(QPixmap::fromImage(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        setPixmap(QPixmap::fromImage(picture_));
}

void TDBImage::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    // Rescaled from the kept original, so enlarging the control again loses no detail.
    if (proportional_)
        showPicture();
}

// ---------------------------------------------------------------------------------------------

namespace {

struct NavButtonInfo {
    const char* name;
    const char* glyph;
    const char* hint;
};

// Row i becomes button TNavigateBtn(i), and updateButtons indexes buttons_ by enum value, so the
// rows must follow the enum's order.
const NavButtonInfo kNavButtons[] = {
    {"nbFirst", "|\u25C0", QT_TRANSLATE_NOOP("TDBNavigator", "Erster Datensatz")},
    {"nbPrior", "\u25C0", QT_TRANSLATE_NOOP("TDBNavigator", "Vorheriger Datensatz")},
    {"nbNext", "\u25B6", QT_TRANSLATE_NOOP("TDBNavigator", "Nächster Datensatz")},
    {"nbLast", "\u25B6|", QT_TRANSLATE_NOOP("TDBNavigator", "Letzter Datensatz")},
    {"nbInsert", "+", QT_TRANSLATE_NOOP("TDBNavigator", "Datensatz einfügen")},
    {"nbDelete", "\u2212", QT_TRANSLATE_NOOP("TDBNavigator", "Datensatz löschen")},
    {"nbEdit", "\u25B2", QT_TRANSLATE_NOOP("TDBNavigator", "Datensatz bearbeiten")},
    {"nbPost", "\u2713", QT_TRANSLATE_NOOP("TDBNavigator", "Daten zurückschreiben")},
    {"nbCancel", "\u2717", QT_TRANSLATE_NOOP("TDBNavigator", "Bearbeitung abbrechen")},
    {"nbRefresh", "\u21BB", QT_TRANSLATE_NOOP("TDBNavigator", "Daten aktualisieren")},
};

}  // namespace

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Ten adjacent buttons without margins or spacing.
    for (int i = 0; i < 10; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kNavButtons[i].name));
        b->setText(QString::fromUtf8(kNavButtons[i].glyph));
        b->setToolTip(QCoreApplication::translate("TDBNavigator", kNavButtons[i].hint));
        b->setAutoRaise(true);
        layout->addWidget(b);
        buttons_[i] = b;
        const auto nb = TNavigateBtn(i);
        connect(b, &QToolButton::clicked, this, [this, nb] { BtnClick(nb); });
    }
    // Every link event recomputes all enabled states.
    link_.OnActiveChanged = [this] { updateButtons(); };
    link_.OnDataSetChanged = [this] { updateButtons(); };
    link_.OnDataSetScrolled = [this](int) { updateButtons(); };
    link_.OnEditingChanged = [this] { updateButtons(); };
    updateButtons();
}

TDBNavigator::~TDBNavigator()
{
    link_.OnActiveChanged = nullptr;
    link_.OnDataSetChanged = nullptr;
    link_.OnDataSetScrolled = nullptr;
    link_.OnEditingChanged = nullptr;
}

void TDBNavigator::SetDataSource(TDataSource* ds)
{
    link_.SetDataSource(ds);
    updateButtons();
}

void TDBNavigator::SetVisibleButtons(TNavButtonSet set)
{
    // Hiding does not change a button's enabled state.
    for (int i = 0; i < 10; ++i)
        buttons_[i]->setVisible(set.Contains(TNavigateBtn(i)));
}

void TDBNavigator::SetHints(const QStringList& hints)
{
    // An empty hint keeps the standard one; hints past the tenth are ignored.
    for (int i = 0; i < 10 && i < hints.size(); ++i)
        if (!hints[i].isEmpty())
            buttons_[i]->setToolTip(hints[i]);
}

void TDBNavigator::updateButtons()
{
    TDataSet* ds = link_.DataSet();
    const bool active = ds && link_.Active();
    const bool editing = active && ds->Editing();
    // Changes also need the link not to be read-only.
    const bool canModify = active && ds->CanModify() && !link_.ReadOnly();
    const bool up = active && !ds->Bof();
    const bool down = active && !ds->Eof();
    buttons_[nbFirst]->setEnabled(up);
    buttons_[nbPrior]->setEnabled(up);
    buttons_[nbNext]->setEnabled(down);
    buttons_[nbLast]->setEnabled(down);
    buttons_[nbInsert]->setEnabled(canModify);
    // An empty dataset is at both Bof and Eof, so delete is disabled; with no dataset, canModify
    // is false before ds is touched.
    buttons_[nbDelete]->setEnabled(canModify && !(ds->Bof() && ds->Eof()));
    // Edit only while not editing; post and cancel only while editing; refresh not while editing.
    buttons_[nbEdit]->setEnabled(canModify && !editing);
    buttons_[nbPost]->setEnabled(canModify && editing);
    buttons_[nbCancel]->setEnabled(canModify && editing);
    buttons_[nbRefresh]->setEnabled(active && !editing);
}

void TDBNavigator::BtnClick(TNavigateBtn b)
{
    // BeforeAction runs even when the dataset is closed. OnClick runs after the dataset call, and
    // not at all if that call raises.
    if (BeforeAction)
        BeforeAction(this, b);
    TDataSet* ds = link_.DataSet();
    if (ds && link_.Active()) {
        switch (b) {
        case nbFirst:
            ds->First();
            break;
        case nbPrior:
            ds->Prior();
            break;
        case nbNext:
            ds->Next();
            break;
        case nbLast:
            ds->Last();
            break;
        case nbInsert:
            ds->Insert();
            break;
        case nbEdit:
            ds->Edit();
            break;
        case nbPost:
            ds->Post();
            break;
        case nbCancel:
            ds->Cancel();
            break;
        case nbRefresh:
            ds->Refresh();
            break;
        case nbDelete:
            // With confirmation, any answer except Cancel deletes.
            if (!confirmDelete_ || MessageDlg(QCoreApplication::translate("TDBNavigator", "Datensatz löschen?"),
                                              mtConfirmation, mbOKCancel) != mrCancel)
                ds->Delete();
            break;
        }
    }
    if (OnClick)
        OnClick(this, b);
}
