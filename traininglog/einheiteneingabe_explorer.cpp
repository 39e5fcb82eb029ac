// The entry window's page "Explorer": the units that the explorer frame's filter selects, as
// icons, a list or a detail view over one model.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSet>
#include <QStyle>

#include "core/explorerview.h"
#include "core/language.h"
#include "core/messageids.h"
#include "core/navigatorview.h"
#include "core/navigatorlists.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "platform/db/sqlreader.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/explorerlist.h"

namespace {

// How many rows the fill adds between two looks at the user's input and the progress bar.
constexpr int kRowsPerBreath = 200;

QPixmap defaultExplorerPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRectF(size * 0.15, size * 0.15, size * 0.7, size * 0.7));
    return pm;
}

// Keys and double clicks of both views reach the window's handlers.
class ExplorerViewFilter : public QObject {
public:
    explicit ExplorerViewFilter(Teingabe* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* e = static_cast<QKeyEvent*>(event);
            int key = e->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Handler(window_, &Teingabe::ListView1DblClick)(watched);
                return true;
            }
            if (key == Qt::Key_Delete) {
                Handler(window_, &Teingabe::ListView1KeyDown)(watched, key, e->modifiers());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Teingabe* window_;
};

}  // namespace

void Teingabe::setUpExplorerPage()
{
    explorerList_ = new TExplorerListModel(this);
    ListView1->setModel(explorerList_);
    ListView1Report->setModel(explorerList_);
    ListView1Report->setSelectionModel(ListView1->selectionModel());
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(ListView1), static_cast<QAbstractItemView*>(ListView1Report)}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->installEventFilter(new ExplorerViewFilter(this));
        connect(v, &QAbstractItemView::doubleClicked, this,
                [this, v] { Handler(this, &Teingabe::ListView1DblClick)(v); });
    }
    ListView1->setUniformItemSizes(true);
    ListView1->setWordWrap(true);
    ListView1Report->setRootIsDecorated(false);
    ListView1Report->setUniformRowHeights(true);
    ListView1Report->setIconSize(QSize(16, 16));
    QHeaderView* header = ListView1Report->header();
    header->setStretchLastSection(false);
    header->setResizeContentsPrecision(200);  // fitting a column looks at the first rows only
    header->resizeSection(elCaption, 180);
    header->resizeSection(elDatum, 70);
    header->resizeSection(elForm, 90);
    header->resizeSection(elZeit, 60);
    header->resizeSection(elDistanz, 70);
    header->resizeSection(elOrt, 220);
    ListView1Report->setColumnHidden(elIndex, true);
    ListView1Report->setColumnHidden(elZw, true);
    connect(header, &QHeaderView::sectionClicked, this, [this] { explorerList_->sort(elDatum, Qt::AscendingOrder); });
    // The preview follows the selection: a click moves the current item before it selects it, so
    // the current item's signal would still find the row selected before.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Handler(this, &Teingabe::ListView1Change)(ListView1); });

    for (TXPButton* b : {XPButton30, XPButton31, XPButton32}) {
        b->SetGroupIndex(2);
        b->SetFlat(true);
    }
    XPButton30->OnClick = Handler(this, &Teingabe::XPButton30Click);
    XPButton31->OnClick = Handler(this, &Teingabe::XPButton31Click);
    XPButton32->OnClick = Handler(this, &Teingabe::XPButton32Click);
    XPButton30->SetDown(true);
    XPButton30Click(XPButton30);
}

void Teingabe::XPButton30Click(QObject*)
{
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setGridSize(QSize(120, 64));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setWrapping(true);
    ListView1->setMovement(QListView::Static);
    ListView1Report->hide();
    ListView1->show();
}

void Teingabe::XPButton31Click(QObject*)
{
    ListView1->setViewMode(QListView::ListMode);
    ListView1->setIconSize(QSize(16, 16));
    fitExplorerListItems();
    ListView1->setFlow(QListView::TopToBottom);
    ListView1->setWrapping(true);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1Report->hide();
    ListView1->show();
}

// The list view's items share one size (a long list is laid out without asking each): in the
// list view it is that of the widest caption, so that no "sport, date" is cut because a shorter
// one came first.
void Teingabe::fitExplorerListItems()
{
    if (ListView1->viewMode() != QListView::ListMode)
        return;
    const QFontMetrics fm(ListView1->font());
    const int spacing = ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) * 2 + 8;
    ListView1->setGridSize(QSize(ListView1->iconSize().width() + spacing + explorerList_->CaptionWidth(fm),
                                 std::max(fm.height(), ListView1->iconSize().height()) + 4));
}

void Teingabe::XPButton32Click(QObject*)
{
    ListView1->hide();
    ListView1Report->show();
}

void Teingabe::fillExplorer(const QString& where, bool withEquipment)
{
    if (explorerFilling_) {
        // Asked for while a fill runs (the user chose another node meanwhile): runs after it.
        pendingWhere_ = where;
        pendingWithEquipment_ = withEquipment;
        explorerPending_ = true;
        return;
    }
    runFillExplorer(where, withEquipment);
    while (explorerPending_) {
        explorerPending_ = false;
        runFillExplorer(pendingWhere_, pendingWithEquipment_);
    }
}

// The names the explorer's lookups find, the sports' distance units and the display formats of
// its date and time fields, as they stand now.
TExplorerFormats Teingabe::explorerFormats() const
{
    TorvServer& s = *orvServer;
    TQuery& explorer = s.explorer;
    TExplorerFormats f;
    f.DateFormat = explorer.FieldByName(QStringLiteral("Datum"))->DisplayFormat();
    f.TimeFormat = explorer.FieldByName(QStringLiteral("Zeit"))->DisplayFormat();
    f.DistanceSize = explorer.FieldByName(QStringLiteral("distanz"))->Size();
    {
        TSqlReader q(s.orvDB, QStringLiteral("SELECT For_Id FROM form"));
        while (q.Next())
            if (!q.IsNull(0)) {
                const qint64 id = q.AsLargeInt(0);
                f.FormNames.insert(id,
                                   s.form.Lookup(QStringLiteral("For_Id"), id, QStringLiteral("For_Form")).toString());
            }
    }
    TSqlReader q(s.orvDB, QStringLiteral("SELECT Spo_Id FROM sportart"));
    while (q.Next()) {
        if (q.IsNull(0))
            continue;
        const qint64 id = q.AsLargeInt(0);
        f.SportNames.insert(id, s.sportart.Lookup(QStringLiteral("Spo_Id"), id, QStringLiteral("Spo_Name")).toString());
        try {
            f.SportUnits.insert(id, {GetUnitDistance(int(id), 1), GetUnitName(int(id))});
        } catch (const EConvertError&) {
            // A sport without a unit of measure shows no distance.
        }
    }
    return f;
}

void Teingabe::runFillExplorer(const QString& where, bool withEquipment)
{
    if (!orvServer || !orvServer->orvDB.Connected())
        return;
    TQuery& explorer = orvServer->explorer;
    ExplorerView* explorerFrame = View<ExplorerView>();
    QProgressBar* progress = explorerFrame ? explorerFrame->fillProgressBar() : nullptr;

    // The page's image list, made once per fill: image 0 the default, then one per sport.
    QList<QIcon> ImageList6;
    QHash<int, int> imageOfSport;
    QIcon fallback;
    fallback.addPixmap(defaultExplorerPicture(16));
    fallback.addPixmap(defaultExplorerPicture(32));
    ImageList6 << fallback;
    for (const TSportPicture& p : SportPictures(orvServer->orvDB)) {
        if (p.Picture.isNull()) {
            imageOfSport.insert(p.SportId, 0);
            continue;
        }
        imageOfSport.insert(p.SportId, int(ImageList6.size()));
        ImageList6 << QIcon(QPixmap::fromImage(p.Picture));
    }

    explorerFilling_ = true;
    explorerList_->Clear();
    explorer.Close();
    explorer.SQL().clear();
    // A unit whose sport is missing is listed too, with no sport, so that the user can open it
    // and choose one.
    const QString from = withEquipment
                             ? QStringLiteral("(daten left outer join eqdaten on (daten.dat_id = eqdaten.EinheiIndex)) "
                                              "left outer join sportart on (daten.sportart = sportart.spo_id)")
                             : QStringLiteral("daten left outer join sportart on (daten.sportart = sportart.spo_id)");
    const QString sql =
        QStringLiteral("Select * From ") + from + QStringLiteral(" Where ") + where + QStringLiteral(" ORDER BY datum");
    explorer.SetSQLText(sql);
    std::vector<TExplorerRow> rows;
    TExplorerFormats formats;
    try {
        explorer.Open();
        const int count = explorer.RecordCount();
        if (progress) {
            progress->setMaximum(qMax(count, 1));
            progress->setValue(0);
            progress->show();
        }
        formats = explorerFormats();
        // Which of the listed units have split or heart-rate rows, asked once for all of them
        // under the list's own condition (a long history costs the listed units, not all).
        QSet<qint64> withSplits;
        {
            TSqlReader q(orvServer->orvDB, QStringLiteral("Select daten.dat_Id From ") + from +
                                               QStringLiteral(" Where (") + where +
                                               QStringLiteral(") And Exists (Select zei_Id From zeit Where "
                                                              "zeit.zei_Id = daten.dat_Id)"));
            while (q.Next())
                withSplits.insert(q.AsLargeInt(0));
        }
        // The rows read once, forwards, by the explorer's own statement (the same rows in the
        // same order), keeping the values their texts are made of when they are shown.
        TSqlReader q(orvServer->orvDB, sql);
        const int id = q.Column(QStringLiteral("dat_Id"));
        const int datum = q.Column(QStringLiteral("Datum"));
        const int form = q.Column(QStringLiteral("Form"));
        const int zeit = q.Column(QStringLiteral("Zeit"));
        const int meter = q.Column(QStringLiteral("Meter"));
        const int sport = q.Column(QStringLiteral("Sportart"));
        const int ort = q.Column(QStringLiteral("Ort"));
        auto number = [&q](int column) { return q.IsNull(column) ? QVariant() : QVariant(q.AsFloat(column)); };
        auto whole = [&q](int column) {
            return q.IsNull(column) ? QVariant() : QVariant(qlonglong(q.AsLargeInt(column)));
        };
        rows.reserve(size_t(count));
        int row = 0;
        while (q.Next()) {
            TExplorerRow r;
            r.Id = q.AsLargeInt(id);
            r.Datum = number(datum);
            r.Form = whole(form);
            r.Zeit = number(zeit);
            r.Meter = number(meter);  // a real past 64 bits stays as stored
            r.Sport = whole(sport);
            r.Ort = q.AsString(ort);
            r.Zw = withSplits.contains(r.Id);
            r.Image = imageOfSport.value(q.IsNull(sport) ? 0 : q.AsInteger(sport), 0);
            rows.push_back(std::move(r));
            if (++row % kRowsPerBreath == 0) {
                if (progress)
                    progress->setValue(row);
                QApplication::processEvents();
            }
        }
    } catch (...) {
        if (progress) {
            progress->setValue(0);
            progress->hide();
        }
        explorerFilling_ = false;
        throw;
    }
    explorerList_->SetRows(std::move(rows), std::move(formats), ImageList6);
    fitExplorerListItems();
    // The columns without a width of their own fit their texts (the date at least 60 pixels).
    for (int column : {elDatum, elForm, elZeit, elDistanz})
        ListView1Report->resizeColumnToContents(column);
    if (ListView1Report->columnWidth(elDatum) < 60)
        ListView1Report->setColumnWidth(elDatum, 60);
    if (progress) {
        progress->setValue(0);
        progress->hide();
    }
    explorerFilling_ = false;
}

QString Teingabe::selectedExplorerId() const
{
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return QString();
    return explorerList_->Item(rows.first().row()).Texts[elIndex];
}

void Teingabe::ListView1Change(QObject*)
{
    const QString id = selectedExplorerId();
    if (id.isEmpty() || !orvServer || !orvServer->explorer.Active())
        return;
    orvServer->explorer.Locate(QStringLiteral("DAT_ID"), id);
}

void Teingabe::ListView1DblClick(QObject*)
{
    const QString id = selectedExplorerId();
    if (id.isEmpty() || !orvServer || !orvServer->daten.Locate(QStringLiteral("DAT_ID"), id)) {
        MessageDlg(LoadStr(msg::NoEntrySelected), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    PageControl2->setCurrentWidget(TabSheet4);
    PageControl2Change(PageControl2);
    if (NavigatorView* navigator = View<NavigatorView>())
        navigator->selectCurrentUnit();
}

void Teingabe::ListView1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Delete && !selectedExplorerId().isEmpty())
        deleteExplorerUnit();
}

void Teingabe::deleteExplorerUnit()
{
    const QString id = selectedExplorerId();
    if (id.isEmpty() || !orvServer) {
        MessageDlg(LoadStr(msg::NoEntrySelected), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    if (MessageDlg(LoadStr(msg::ConfirmDeleteUnit), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    TTable& daten = orvServer->daten;
    // Going to the unit leaves the one in edit, which is asked about first; the unit in edit
    // itself is deleted with what was typed into it.
    if (daten.FieldByName(QStringLiteral("dat_Id"))->AsString() != id) {
        if (!orvServer->leaveUnitEdit() || !daten.Locate(QStringLiteral("DAT_ID"), id))
            return;
    }
    // The data module tells every list of units, this page's among them (unitDeleted).
    daten.Delete();
}

void Teingabe::unitDeleted(const TDeletedUnit& unit)
{
    // The preview follows the item selected now (the explorer's rows were read again).
    if (explorerList_->RemoveUnit(unit.Id) > 0)
        ListView1Change(ListView1);
}
