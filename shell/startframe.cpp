/*
 * Builds the start page: two task lists whose items start main-window tasks when clicked. The
 * constructor loads the designed layout and styles both lists through setUpTaskList (icons by row,
 * underline under the mouse, fixed height). It gives both lists one shared mouse-down handler and
 * each its own itemClicked handler. ListViewMouseDown clears the selection when a press lands on
 * empty space. The click handlers map the selected row to a MainForm task, and executeMainAction
 * does nothing while MainForm or the chosen action is null.
 */
#include "shell/startframe.h"

#include "ui_startframe.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/controlcaptions.h"
#include "controls/xpbutton.h"
#include "shell/main.h"
#include "core/mainimages.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/events.h"

TstartFrm* startFrm = nullptr;

namespace {

// Hot tracking as in the task lists of the desktop: the item under the mouse is underlined.
class HotTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the item with State_MouseOver is underlined and drawn in the palette's link colour;
    // every other item keeps the base style. setUpTaskList turns on mouse tracking for each list.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_MouseOver) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
        }
    }
};

// Images are matched to items by position: the first image goes to row 0, the next to row 1, and
// so on. An image past the last item is skipped because item() returns null, and an item with no
// image keeps none.
void setUpTaskList(QListWidget* list, std::initializer_list<int> images)
{
    list->setViewMode(QListView::ListMode);
    list->setMouseTracking(true);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    // The delegate's parent is the list, so it is deleted together with the list.
    list->setItemDelegate(new HotTrackDelegate(list));
    list->setIconSize(QSize(16, 16));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    int i = 0;
    for (int image : images)
        if (QListWidgetItem* item = list->item(i++))
            item->setIcon(QIcon(MainImage(image)));
    // As tall as its items, so both lists stand one below the other.
    const int rows = list->count();
    // Every row is taken to be as tall as row 0. With 4 rows and a row hint of 18 the height is 4
    // * (18 + 2) + 4 = 84 pixels. An empty list gets 4.
    list->setFixedHeight(rows * (list->sizeHintForRow(0) + 2) + 4);
}

// Takes a pointer to a TAction* member, so each row names its action without reading MainForm
// before it exists.
void executeMainAction(TAction* TMainForm::*action)
{
    if (MainForm && MainForm->*action)
        (MainForm->*action)->Execute();
}

}  // namespace

TstartFrm::TstartFrm(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TstartFrm>())
{
    ui->setupUi(this);
    UiNavPanel1 = ui->UiNavPanel1;
    ListView1 = ui->ListView1;
    ListView2 = ui->ListView2;
    ApplyControlCaptions(this);
    UiNavPanel1->SetPanelType(ptTitle);
    // The image order must follow the rows that ListView1Click maps: 0 new, 1 open, 2 restore, 3
    // compact.
    setUpTaskList(ListView1, {imgNew, imgOpen, imgRestore, imgCompact});
    setUpTaskList(ListView2, {imgImport});
    // Both lists share one handler, which tells them apart by Sender.
    for (QListWidget* list : {ListView1, ListView2})
        Events(list).OnMouseDown = Handler(this, &TstartFrm::ListViewMouseDown);
    // itemClicked fires only for an item. The handler still reads the selection, which
    // ListViewMouseDown may have cleared.
    connect(ListView1, &QListWidget::itemClicked, this, [this] { ListView1Click(ListView1); });
    connect(ListView2, &QListWidget::itemClicked, this, [this] { ListView2Click(ListView2); });
}

void TstartFrm::ListViewMouseDown(QObject* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // A click on the empty area of a list clears its selection, so that it runs nothing.
    auto* list = qobject_cast<QListWidget*>(Sender);
    if (list && !list->itemAt(X, Y))
        list->clearSelection();
}

void TstartFrm::ListView1Click(QObject*)
{
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    // Row 1 calls the main window's open handler directly instead of going through an action.
    switch (ListView1->row(selected.first())) {
    case 0:
        executeMainAction(&TMainForm::FileNew1);
        break;
    case 1:
        if (MainForm)
            MainForm->FileOpen1Execute(this);
        break;
    case 2:
        executeMainAction(&TMainForm::Action24);
        break;
    case 3:
        executeMainAction(&TMainForm::FileDBReparieren1);
        break;
    default:
        break;
    }
}

void TstartFrm::ListView2Click(QObject*)
{
    const QList<QListWidgetItem*> selected = ListView2->selectedItems();
    // Row 0 (import) is the only task of the second list.
    if (!selected.isEmpty() && ListView2->row(selected.first()) == 0)
        executeMainAction(&TMainForm::Action20);
}

TstartFrm::~TstartFrm() = default;
