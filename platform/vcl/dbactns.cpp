/*
 * Builds the standard dataset actions and their helpers. Each TDataSetAction takes its caption and
 * hint from kKinds by its kind and draws its 16 x 16 glyph by kind. When executed, it calls the
 * matching dataset method through RunGuarded; the idle OnUpdate enables it from EnabledFor.
 * CreateDataSetActions makes all eight in kind order and gives each the image index equal to its
 * kind, which matches the order in which AddDataSetActionImages adds the pictures.
 * FocusNewRecordOnInsert wraps an insert action's execute so that, once inserting, the focus moves
 * from the button to the new record's first field.
 */
#include "platform/vcl/dbactns.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>
#include <QToolBar>

#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/events.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/imglist.h"

namespace {

// Untranslated source texts, marked for the translator and translated only when an action is
// built.
struct KindInfo {
    const char* caption;
    const char* hint;
};

// Captions and hints of the runtime's standard actions, translated in the context
// "TDataSetAction".
constexpr KindInfo kKinds[] = {
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Erster"), QT_TRANSLATE_NOOP("TDataSetAction", "Erster Datensatz")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Vorheriger"), QT_TRANSLATE_NOOP("TDataSetAction", "Vorheriger Datensatz")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Nächster"), QT_TRANSLATE_NOOP("TDataSetAction", "Nächster Datensatz")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Letzter"), QT_TRANSLATE_NOOP("TDataSetAction", "Letzter Datensatz")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Einfügen"), QT_TRANSLATE_NOOP("TDataSetAction", "Datensatz einfügen")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Löschen"), QT_TRANSLATE_NOOP("TDataSetAction", "Datensatz löschen")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "Ü&bernehmen"), QT_TRANSLATE_NOOP("TDataSetAction", "Übernehmen")},
    {QT_TRANSLATE_NOOP("TDataSetAction", "&Abbrechen"), QT_TRANSLATE_NOOP("TDataSetAction", "Bearbeiten abbrechen")},
};

// Uses the same context as the QT_TRANSLATE_NOOP marks, so the marked texts are found; a text
// without a translation comes back as written.
QString translated(const char* text)
{
    return QCoreApplication::translate("TDataSetAction", text);
}

}  // namespace

QPixmap DataSetActionGlyph(TDataSetActionKind kind)
{
    // The transparent fill lets the tool bar's background show around the shapes.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 52, 72));
    // Each triangle is 6 wide and 10 high (y 3 to 13) with its point at y 8; a left triangle
    // points to x, a right one to x + 6. First: the bar covers x 3 to 5 and triangle(true, 6)
    // spans x 6 to 12.
    auto triangle = [&](bool left, qreal x) {
        if (left)
            p.drawPolygon(QPolygonF({QPointF(x + 6, 3), QPointF(x + 6, 13), QPointF(x, 8)}));
        else
            p.drawPolygon(QPolygonF({QPointF(x, 3), QPointF(x, 13), QPointF(x + 6, 8)}));
    };
    // Green marks insert and post, red delete and cancel.
    const QColor green(30, 130, 60), red(190, 40, 40);
    switch (kind) {
    case daFirst:
        p.drawRect(QRectF(3, 3, 2, 10));
        triangle(true, 6);
        break;
    case daPrior:
        triangle(true, 5);
        break;
    case daNext:
        triangle(false, 5);
        break;
    case daLast:
        // Mirrors First: the triangle spans x 4 to 10 and the bar x 11 to 13.
        triangle(false, 4);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case daInsert:
        p.setBrush(green);
        // Two 2.5-thick bars crossing near the middle of the 16 x 16 square make the plus.
        p.drawRect(QRectF(7, 2, 2.5, 12));
        p.drawRect(QRectF(2, 6.75, 12, 2.5));
        break;
    case daDelete:
        p.setBrush(red);
        p.drawRect(QRectF(2, 6.75, 12, 2.5));
        break;
    case daPost:
        // The check mark is stroked by the pen; the brush is cleared so the open polyline is not
        // filled as a triangle.
        p.setPen(QPen(green, 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case daCancel:
        p.setPen(QPen(red, 2.4));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    return pm;
}

TDataSetAction::TDataSetAction(TActionList* list, const QString& name, TDataSetActionKind kind)
    : TAction(list, name), kind_(kind)
{
    // kKinds is indexed by the kind, so its eight rows must stay in the enum's order, daFirst to
    // daCancel.
    SetCaption(translated(kKinds[kind].caption));
    SetHint(translated(kKinds[kind].hint));
    // The dataset is looked up at the moment of execution; without a source, or with a disabled
    // one, nothing is called.
    OnExecute = [this](QObject*) {
        RunGuarded([this] {
            if (TDataSet* ds = DataSet())
                ExecuteTarget(*ds);
        });
    };
    // Recomputed at every idle update, so the enabled state follows moves and state changes of the
    // dataset.
    OnUpdate = [this](QObject*) { SetEnabled(EnabledFor(DataSet())); };
    // Disabled until the first update finds an open dataset.
    SetEnabled(false);
}

void TDataSetAction::SetDataSource(TDataSource* source)
{
    dataSource_ = source;
    Update();
}

TDataSet* TDataSetAction::DataSet() const
{
    // A disabled source gives null, which EnabledFor turns into a disabled action.
    if (!dataSource_ || !dataSource_->Enabled())
        return nullptr;
    return dataSource_->DataSet();
}

bool TDataSetAction::EnabledFor(const TDataSet* ds) const
{
    // A closed dataset disables every kind.
    if (!ds || !ds->Active())
        return false;
    switch (kind_) {
    case daFirst:
    case daPrior:
        return !ds->Bof();
    case daNext:
    case daLast:
        return !ds->Eof();
    case daInsert:
        return ds->CanModify();
    case daDelete:
        // Delete also needs a row to delete.
        return ds->CanModify() && !ds->IsEmpty();
    case daPost:
    case daCancel:
        return ds->Editing();
    }
    // Reached only by a value outside the enum.
    return false;
}

void TDataSetAction::ExecuteTarget(TDataSet& ds) const
{
    switch (kind_) {
    case daFirst:
        ds.First();
        break;
    case daPrior:
        ds.Prior();
        break;
    case daNext:
        ds.Next();
        break;
    case daLast:
        ds.Last();
        break;
    case daInsert:
        ds.Insert();
        break;
    case daDelete:
        ds.Delete();
        break;
    case daPost:
        ds.Post();
        break;
    case daCancel:
        ds.Cancel();
        break;
    }
}

QStringList DataSetActionNames(int number)
{
    QStringList names;
    // The order must follow the enum because CreateDataSetActions indexes names by kind. With
    // number 2: "DataSetFirst2" to "DataSetCancel2".
    for (const char* base : {"DataSetFirst", "DataSetPrior", "DataSetNext", "DataSetLast", "DataSetInsert",
                             "DataSetDelete", "DataSetPost", "DataSetCancel"})
        names << QString::fromLatin1(base) + QString::number(number);
    return names;
}

int AddDataSetActionImages(TImageList* images)
{
    // If the list already held pictures, the glyphs start at `first`, and an image index equal to
    // the kind no longer points to them.
    const int first = images->Count();
    for (int k = daFirst; k <= daCancel; ++k)
        images->Add(DataSetActionGlyph(TDataSetActionKind(k)));
    return first;
}

TDataSetActions CreateDataSetActions(TActionList* list, const QStringList& names, TDataSource* source,
                                     const QStringList& hints)
{
    // Checked only in debug builds: exactly eight names, and either no hints or eight.
    Q_ASSERT(names.size() == daCancel + 1);
    Q_ASSERT(hints.isEmpty() || hints.size() == daCancel + 1);
    TDataSetActions a;
    a.First = new TDataSetFirst(list, names[daFirst]);
    a.Prior = new TDataSetPrior(list, names[daPrior]);
    a.Next = new TDataSetNext(list, names[daNext]);
    a.Last = new TDataSetLast(list, names[daLast]);
    a.Insert = new TDataSetInsert(list, names[daInsert]);
    a.Delete = new TDataSetDelete(list, names[daDelete]);
    a.Post = new TDataSetPost(list, names[daPost]);
    a.Cancel = new TDataSetCancel(list, names[daCancel]);
    for (TDataSetAction* action : a.All()) {
        // The image index equals the kind; this assumes the glyphs were added first to an empty
        // image list.
        action->SetImageIndex(action->Kind());
        action->SetDataSource(source);
        // Given hints replace the translated standard ones; an empty list keeps them.
        if (!hints.isEmpty())
            action->SetHint(hints[action->Kind()]);
    }
    return a;
}

void AddDataSetButtons(QToolBar* bar, const TDataSetActions& actions)
{
    for (TDataSetAction* a : actions.All()) {
        // Navigation and editing buttons are set apart by a separator placed before insert.
        if (a->Kind() == daInsert)
            bar->addSeparator();
        AddActionButton(bar, a);
    }
}

bool FocusNewRecord(const TDataSet* dataSet, QWidget* fields)
{
    // Only while inserting: editing an existing record leaves the focus where it is.
    if (!dataSet || dataSet->State() != dsInsert || !fields)
        return false;
    // For a data grid, the first column is selected before it takes the focus; the result is
    // whether the grid really holds the focus afterwards.
    if (auto* grid = qobject_cast<TDBGrid*>(fields)) {
        grid->SetSelectedIndex(0);
        grid->setFocus(Qt::TabFocusReason);
        return grid->hasFocus();
    }
    // Any other container leaves the choice of field to FocusFirstField.
    return FocusFirstField(fields);
}

void FocusNewRecordOnInsert(TDataSetInsert* insert, std::function<QWidget*()> fields)
{
    // The previous OnExecute is captured, so the standard insert runs first, and `fields` is asked
    // at each execution for the container shown then. If the guarded insert failed, the dataset is
    // not inserting and no focus moves.
    insert->OnExecute = [insert, fields = std::move(fields), execute = insert->OnExecute](QObject* sender) {
        if (execute)
            execute(sender);
        FocusNewRecord(insert->DataSet(), fields());
    };
}
