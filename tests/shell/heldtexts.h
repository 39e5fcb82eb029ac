#pragma once
// What the program's windows hold for the user, found by walking objects: every window and frame
// of the program, and every text below one (labels, edits, memos, grid cells, tree and list
// items, the month calendar's lines, the rows a data grid shows).
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/grids.h"
#include "traininglog/orvcalendar.h"

namespace heldtexts {

// A control that shows its dataset's rows: it empties itself when the dataset closes.
inline bool dataAware(const QWidget* w)
{
    return dynamic_cast<const TFieldControl*>(w) || dynamic_cast<const TDBGrid*>(w);
}

inline bool windowOrFrame(const QWidget* w)
{
    return qobject_cast<const QMainWindow*>(w) || dynamic_cast<const TForm*>(w) || dynamic_cast<const TFrame*>(w);
}

inline void textsOf(QWidget* w, QStringList& texts)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        texts << label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        texts << edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        texts << memo->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        texts << rich->toPlainText();
    else if (auto* calendar = dynamic_cast<TORVCalendar*>(w)) {
        for (int day = 1; day <= 31; ++day)
            for (int line = 1; line <= TORVCalendar::kLinesPerDay; ++line)
                texts << calendar->DayLines(line, day).Text;
        for (int week = 1; week <= TORVCalendar::kWeekRows; ++week)
            for (int text = 1; text <= TORVCalendar::kWeekTexts; ++text)
                texts << calendar->WeekLines(week, text);
    } else if (auto* dbGrid = dynamic_cast<TDBGrid*>(w)) {
        TDataSet* ds = dbGrid->DataSource() ? dbGrid->DataSource()->DataSet() : nullptr;
        if (ds && ds->Active() && ds->State() == dsBrowse) {
            std::vector<TField*> fields;
            for (int c = 0; c < dbGrid->Columns().Count(); ++c)
                if (TField* f = ds->FindField(dbGrid->Columns()[c]->FieldName()); f && f->FieldKind() == fkData)
                    fields.push_back(f);
            if (!fields.empty())
                ds->ForEachRow(fields, [&texts](const QVariantList& values) {
                    for (const QVariant& v : values)
                        texts << v.toString();
                });
        }
    } else if (auto* grid = dynamic_cast<TStringGrid*>(w)) {
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                texts << grid->Cells(c, r);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        QAbstractItemModel* m = view->model();
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < m->rowCount(parent); ++r)
                for (int c = 0; c < m->columnCount(parent); ++c) {
                    const QModelIndex i = m->index(r, c, parent);
                    texts << i.data().toString();
                    if (c == 0)
                        walk(i);
                }
        };
        walk({});
    }
}

}  // namespace heldtexts

// Every window and frame of the program: the top-level widgets and every window or frame below
// them, the main window's hosted frames among them.
inline QList<QWidget*> WindowsAndFrames()
{
    QList<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (heldtexts::windowOrFrame(top))
            found << top;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (heldtexts::windowOrFrame(w))
                found << w;
    }
    return found;
}

// Every text a widget and those below it hold for the user. `own` leaves out the texts of the
// windows and frames below it (each answers for its own) and, with `dataAware` false, those of
// data-aware controls.
inline QStringList HeldTexts(QWidget* root, bool own = false, bool dataAware = true)
{
    QStringList texts;
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        if (!dataAware && heldtexts::dataAware(w))
            return;
        heldtexts::textsOf(w, texts);
        for (QObject* child : w->children())
            if (auto* cw = qobject_cast<QWidget*>(child); cw && !(own && heldtexts::windowOrFrame(cw)))
                walk(cw);
    };
    walk(root);
    return texts;
}
