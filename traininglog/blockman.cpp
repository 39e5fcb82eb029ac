/*
 * Runs the training-block manager window. The upper grid shows the blocks of
 * orvServer->trainblockman, and the lower grid shows the current block's units from
 * trainblockman_detail; both are read-only. Edit fields bound by name hold the block's own data. A
 * filter combo, drawn indented by IndentDelegate, and a name search edit narrow or move through
 * the blocks. Buttons navigate both tables, insert, post, cancel and delete blocks, delete empty
 * blocks, and add selected units to the current block. FormShow reopens the units, rebuilds the
 * filter entries and calls the server's data-change handler, which refreshes the totals shown
 * through setTotals.
 */
#include "traininglog/blockman.h"

#include "ui_blockman.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "core/pendingedits.h"
#include "core/views.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/dbactns.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "traininglog/blockmanlogic.h"
#include "traininglog/datenselect.h"
#include "controls/flatbuttonkeys.h"
#include "traininglog/managerglyphs.h"

// The global instance pointer.
Tblockman* blockman = nullptr;

namespace {

// Pixels per indent step: an entry with indent 2 starts 24 px to the right.
constexpr int kIndentStep = 12;  // pixels per indent step of the filter list

// Draws the filter list's entries indented by their steps, the picture before the caption.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Fills the whole row first, highlighted or plain, so the indent gap has the row's colour. The
    // base class then paints the picture and caption in the rectangle shifted by the entry's
    // IndentRole steps.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        o.rect.setLeft(o.rect.left() + index.data(Tblockman::IndentRole).toInt() * kIndentStep);
        painter->fillRect(option.rect,
                          (option.state & QStyle::State_Selected) ? option.palette.highlight() : option.palette.base());
        QStyledItemDelegate::paint(painter, o, index);
    }
    // Widens the hint by the indent so indented captions are not cut off, and keeps each row at
    // least 18 px high.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += index.data(Tblockman::IndentRole).toInt() * kIndentStep;
        return s.expandedTo(QSize(0, 18));
    }
};

}  // namespace

Tblockman::Tblockman(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::Tblockman>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ImageList1 = new TImageList(this, 16, 16);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBEdit3 = ui->DBEdit3;
    DBDateTimePicker1 = ui->DBDateTimePicker1;
    DBLookupComboBox1 = ui->DBLookupComboBox1;
    DBLookupComboBox2 = ui->DBLookupComboBox2;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    combo1 = ui->combo1;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    XPButton4 = ui->XPButton4;
    XPButton6 = ui->XPButton6;
    XPButton7 = ui->XPButton7;
    XPButton8 = ui->XPButton8;
    XPButton9 = ui->XPButton9;
    XPButton10 = ui->XPButton10;
    XPButton11 = ui->XPButton11;
    XPButton12 = ui->XPButton12;
    XPButton13 = ui->XPButton13;
    XPButton15 = ui->XPButton15;
    XPButton16 = ui->XPButton16;
    SpeedButton1 = ui->SpeedButton1;

    // The lambda returns null for every name when there is no orvServer, so the controls stay
    // unbound.
    BindDataControls(this, [](const QString& n) { return orvServer ? orvServer->FindDataSource(n) : nullptr; });
    if (orvServer)
        AskAtCloseAbout(*this, {&orvServer->trainblockman});

    struct Col {
        const char* field;
        const char* title;
        int width;
    };
    // The blocks grid selects whole rows and cannot be edited; blocks are edited in the bound
    // fields below it.
    if (orvServer)
        DBGrid1->SetDataSource(orvServer->FindDataSource(QStringLiteral("dstrainblockman")));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    TColumn* name = DBGrid1->Columns().Add();
    name->SetFieldName(QStringLiteral("trb_Name"));
    name->Title().SetCaption(tr("Name"));
    name->SetWidth(220);

    if (orvServer)
        DBGrid2->SetDataSource(orvServer->FindDataSource(QStringLiteral("dsTrainblockmandetail")));
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                        dgAlwaysShowSelection);
    // Columns for the current block's units; translated captions come from the QT_TR_NOOP marks
    // through tr().
    for (const Col c : {Col{"Datum", QT_TR_NOOP("Datum"), 76}, Col{"FormName", QT_TR_NOOP("Form"), 64},
                        Col{"SportName", QT_TR_NOOP("Sportart"), 64}, Col{"Meter", QT_TR_NOOP("Distanz"), 52},
                        Col{"Zeit", QT_TR_NOOP("Zeit"), 62}, Col{"Ort", QT_TR_NOOP("Ort"), 82},
                        Col{"Hoehendifferenz", QT_TR_NOOP("HDiff"), 36}, Col{"Puls", QT_TR_NOOP("Puls"), 36}}) {
        TColumn* col = DBGrid2->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(tr(c.title));
        col->SetWidth(c.width);
    }
    // A double click opens the clicked unit in the main data and closes the window, as
    // DBGrid2DblClick shows.
    DBGrid2->OnDblClick = Handler(this, &Tblockman::DBGrid2DblClick);

    combo1->setItemDelegate(new IndentDelegate(combo1));
    combo1->setIconSize(QSize(16, 16));
    // QComboBox::activated is emitted only when the user picks an entry, so FormShow's
    // setCurrentIndex(-1) filters nothing.
    connect(combo1, &QComboBox::activated, this, [this] { Handler(this, &Tblockman::combo1Change)(combo1); });
    // textChanged also fires when the program sets the text, so each change of Edit3 runs a new
    // search.
    connect(Edit3, &QLineEdit::textChanged, this, [this] { Handler(this, &Tblockman::Edit3Change)(Edit3); });

    // XPButton1 to 4 navigate the blocks, XPButton10 to 13 the units. XPButton12 is "last" and
    // XPButton13 "next", which the click bindings match.
    const std::pair<TXPButton*, TManagerGlyph> glyphs[] = {
        {XPButton1, mgFirst},   {XPButton2, mgPrior},  {XPButton3, mgNext},       {XPButton4, mgLast},
        {XPButton7, mgNew},     {XPButton8, mgDelete}, {XPButton9, mgDeleteAll},  {XPButton15, mgPost},
        {XPButton16, mgCancel}, {XPButton6, mgHelp},   {XPButton10, mgFirst},     {XPButton11, mgPrior},
        {XPButton13, mgNext},   {XPButton12, mgLast},  {SpeedButton1, mgAddUnits}};
    for (const auto& [button, glyph] : glyphs)
        button->SetGlyph(ManagerGlyph(glyph));
    XPButton1->OnClick = Handler(this, &Tblockman::XPButton1Click);
    XPButton2->OnClick = Handler(this, &Tblockman::XPButton2Click);
    XPButton3->OnClick = Handler(this, &Tblockman::XPButton3Click);
    XPButton4->OnClick = Handler(this, &Tblockman::XPButton4Click);
    XPButton6->OnClick = Handler(this, &Tblockman::XPButton6Click);
    XPButton7->OnClick = Handler(this, &Tblockman::XPButton7Click);
    XPButton8->OnClick = Handler(this, &Tblockman::XPButton8Click);
    XPButton9->OnClick = Handler(this, &Tblockman::XPButton9Click);
    XPButton10->OnClick = Handler(this, &Tblockman::XPButton10Click);
    XPButton11->OnClick = Handler(this, &Tblockman::XPButton11Click);
    XPButton12->OnClick = Handler(this, &Tblockman::XPButton12Click);
    XPButton13->OnClick = Handler(this, &Tblockman::XPButton13Click);
    XPButton15->OnClick = Handler(this, &Tblockman::XPButton15Click);
    XPButton16->OnClick = Handler(this, &Tblockman::XPButton16Click);
    SpeedButton1->OnClick = Handler(this, &Tblockman::SpeedButton1Click);
    OnShow = Handler(this, &Tblockman::FormShow);

    LetKeyboardPressButtons({XPButton1, XPButton2, XPButton3, XPButton4, XPButton7, XPButton8, XPButton9, XPButton15,
                             XPButton16, XPButton6, XPButton10, XPButton11, XPButton13, XPButton12, SpeedButton1});
    // Tab goes along the tool bar, the list, the block's fields and the units' buttons and list.
    QWidget* order[] = {XPButton1,  XPButton2,  XPButton3,         XPButton4,         XPButton7,
                        XPButton8,  XPButton9,  XPButton15,        XPButton16,        XPButton6,
                        combo1,     Edit3,      DBGrid1,           DBEdit1,           DBDateTimePicker1,
                        DBEdit3,    DBEdit2,    DBLookupComboBox2, DBLookupComboBox1, XPButton10,
                        XPButton11, XPButton13, XPButton12,        SpeedButton1,      DBGrid2};
    // Chains each widget to the next, so Tab follows the array from the first tool button to the
    // units grid.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Edit1 and Edit2 only show the totals that setTotals writes, so Tab skips them.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit2->setFocusPolicy(Qt::NoFocus);

    RegisterView<BlockManagerView>(this);
}

// Detaches both grids from the server's data sources before the window's widgets go away.
Tblockman::~Tblockman()
{
    UnregisterView<BlockManagerView>(this);
    DBGrid1->SetDataSource(nullptr);
    DBGrid2->SetDataSource(nullptr);
}

// Left empty.
void Tblockman::UpdateListView() {}

// Writes the block's total distance and time, as already formatted texts, into the two read-only
// edits.
void Tblockman::setTotals(const QString& distance, const QString& time)
{
    Edit1->setText(distance);
    Edit2->setText(time);
}

// Reopens the units so they are read again for the current block. The image list and the combo are
// then rebuilt together, so each entry with a picture gets the index that Add returns, and an
// entry without one gets no icon.
void Tblockman::FormShow(QObject*)
{
    if (!orvServer)
        return;
    TDataSet& units = orvServer->trainblockman_detail;
    units.Close();
    units.Open();

    ImageList1->Clear();
    combo1->clear();
    for (const TBlockFilterEntry& e : BlockFilterEntries(orvServer->sportart, orvServer->form)) {
        const int image = e.Picture.isNull() ? -1 : ImageList1->Add(QPixmap::fromImage(e.Picture));
        combo1->addItem(image < 0 ? QIcon() : ImageList1->GetIcon(image), e.Caption, e.Key);
        // The delegate reads this value to indent the entry.
        combo1->setItemData(combo1->count() - 1, e.Indent, IndentRole);
    }
    // The list is not filtered until the user picks an entry.
    combo1->setCurrentIndex(-1);
    // Called with null arguments to refresh the totals for the current block.
    orvServer->dstrainblockmanDataChange(nullptr, nullptr);
}

// A negative index means nothing is picked and the filter is left as it is. Entry 0 sets its
// filter text but then switches filtering off, so all blocks show.
void Tblockman::combo1Change(QObject*)
{
    const int index = combo1->currentIndex();
    if (index < 0 || !orvServer)
        return;
    TTable& blocks = orvServer->trainblockman;
    blocks.SetFilter(BlockFilterText(combo1->itemData(index, KeyRole).toInt()));
    blocks.SetFiltered(true);
    if (index == 0)  // "Alle"
        blocks.SetFiltered(false);
}

// Moves to a block whose name starts with the typed text (partial key). If the table is closed,
// nothing happens.
void Tblockman::Edit3Change(QObject*)
{
    if (orvServer && orvServer->trainblockman.Active())
        orvServer->trainblockman.Locate(QStringLiteral("trb_Name"), Edit3->text(), loPartialKey);
}

// Locates the main data on the unit's "dat_Id" and then closes, leaving that unit as the current
// one.
void Tblockman::DBGrid2DblClick(QObject*)
{
    TDataSet& units = orvServer->trainblockman_detail;
    // A double click beside the rows of an empty list chooses no unit.
    if (!units.Active() || units.IsEmpty())
        return;
    orvServer->daten.Locate(QStringLiteral("dat_id"), units.FieldByName(QStringLiteral("dat_Id"))->AsString());
    Close();
}

void Tblockman::XPButton1Click(QObject*)
{
    orvServer->trainblockman.First();
}

void Tblockman::XPButton2Click(QObject*)
{
    orvServer->trainblockman.Prior();
}

void Tblockman::XPButton3Click(QObject*)
{
    orvServer->trainblockman.Next();
}

void Tblockman::XPButton4Click(QObject*)
{
    orvServer->trainblockman.Last();
}

void Tblockman::XPButton6Click(QObject*)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Blockmanager"), callHelp);
}

void Tblockman::XPButton7Click(QObject*)
{
    // Starts a new block and puts the focus on the first field of Panel1 for typing it.
    orvServer->trainblockman.Insert();
    FocusNewRecord(&orvServer->trainblockman, ui->Panel1);
}

// Does nothing without an open table, or when the table is empty and no new block is being
// inserted.
void Tblockman::XPButton8Click(QObject*)
{
    TTable& blocks = orvServer->trainblockman;
    if (!blocks.Active() || (blocks.IsEmpty() && blocks.State() != dsInsert))
        return;  // no block to delete
    // The detail table holds the current block's units, so a block with any unit is not deleted,
    // and only an information message is shown.
    if (orvServer->trainblockman_detail.RecordCount() != 0) {
        MessageDlg(LoadStr(msg::BlockHasUnits), mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    if (MessageDlg(LoadStr(msg::ConfirmDeleteBlock), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) == mrYes)
        blocks.Delete();
}

// Asks first. Any edit of the current block is saved, then the delete query runs, and the list is
// reopened and moved to its last block.
void Tblockman::XPButton9Click(QObject*)
{
    if (MessageDlg(LoadStr(msg::ConfirmDeleteEmptyBlocks), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    TTable& blocks = orvServer->trainblockman;
    // Reopening the list would drop an edit of the current block: it is saved first.
    blocks.CheckBrowseMode();
    orvServer->del_OldTB.ExecSQL();
    blocks.Close();
    blocks.Open();
    blocks.Last();
}

void Tblockman::XPButton10Click(QObject*)
{
    orvServer->trainblockman_detail.First();
}

void Tblockman::XPButton11Click(QObject*)
{
    orvServer->trainblockman_detail.Prior();
}

void Tblockman::XPButton12Click(QObject*)
{
    orvServer->trainblockman_detail.Last();
}

void Tblockman::XPButton13Click(QObject*)
{
    orvServer->trainblockman_detail.Next();
}

// Post and Cancel are only called while the block is being edited; otherwise the buttons do
// nothing.
void Tblockman::XPButton15Click(QObject*)
{
    if (orvServer->trainblockman.Editing())
        orvServer->trainblockman.Post();
}

void Tblockman::XPButton16Click(QObject*)
{
    if (orvServer->trainblockman.Editing())
        orvServer->trainblockman.Cancel();
}

// Adds units picked in the selection dialog to the current block, then warns if CheckBlockDate
// reports a unit newer than the block.
void Tblockman::SpeedButton1Click(QObject*)
{
    TTable& blocks = orvServer->trainblockman;
    // An unsaved block is posted first, after a Yes; a No leaves the edit open and adds nothing.
    if (blocks.Editing()) {
        if (MessageDlg(LoadStr(msg::SaveBlockBeforeAdding), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
            return;
        blocks.Post();
    }
    // Without a current block the units would lose the block they have.
    if (!blocks.Active() || blocks.IsEmpty())
        return;
    // The block id is read before the dialog opens and is used for both adding the units and
    // checking the date.
    const int blockId = blocks.FieldByName(QStringLiteral("trb_Id"))->AsInteger();
    {
        ModalForm<TDatenSelect> selection(DatenSelect, this);
        if (selection->ShowModal() == mrOk) {
            // AddUnitsToBlock receives the ids the dialog collected. The detail table is then
            // reopened so the lower grid shows the block's new units.
            AddUnitsToBlock(orvServer->daten, selection->selectedIds, blockId);
            TDataSet& units = orvServer->trainblockman_detail;
            units.Close();
            units.Open();
            // The totals follow the units the block now has.
            orvServer->dstrainblockmanDataChange(nullptr, nullptr);
        }
    }
    // The date check runs even if the dialog was cancelled, so a unit already newer than the block
    // still triggers the warning.
    if (!CheckBlockDate(blockId))
        MessageDlg(LoadStr(msg::UnitNewerThanBlock), mtWarning, TMsgDlgButtons{mbOK});
}
