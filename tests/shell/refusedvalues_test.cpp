// Every window's data-aware fields as a keyboard and mouse user meets them: a value the field
// refuses (a date that does not exist, a time past the day, a number past its field's range)
// stays typed in its control with the focus, whether the user leaves it with Tab or by a click
// on another control (the window system moves the focus before the press arrives); the error is
// shown once each time, nothing is written into the record, Escape drops it. A text longer than
// its field is not taken beyond what the field holds, so what is shown is what is stored. Dates
// typed as six or eight digits are read alike in every window's date fields. Grid cells of a date,
// time or number column keep a refused value the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>
#include <memory>

#include "analysis/webtools.h"
#include "controls/dbdatetimepicker.h"
#include "core/orvdbserver.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "shell/main.h"
#include "shell/umgebung.h"
#include "tests/support/errorbox.h"
#include "tests/support/messages.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testenv.h"
#include "tests/traininglog/entrywindowfixture.h"
#include "traininglog/bestzeit.h"
#include "traininglog/blockman.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/eqmanager.h"
#include "traininglog/musteredit.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/strmanager.h"
#include "traininglog/trainform.h"
#include "traininglog/zweditdlg.h"

namespace {

// A window of the walk, made as the program makes it, and what it shows its fields in.
struct WindowCase {
    QString className;
    std::function<std::shared_ptr<TForm>()> make;
    std::function<void(TForm&)> prepare = {};  // the state the user types in (a view, a record in edit)
};

template <class F, class... Args>
std::function<std::shared_ptr<TForm>()> created(Args... args)
{
    return [=] { return std::shared_ptr<TForm>(std::make_shared<F>(args...)); };
}

template <class F>
std::function<std::shared_ptr<TForm>()> startUp(F*& global)
{
    return [&global] { return std::shared_ptr<TForm>(global, [](TForm*) {}); };
}

bool showsTimeOnly(const TField* f)
{
    const QString format = f->DisplayFormat().toLower();
    return !format.contains(QLatin1Char('d')) && !format.contains(QLatin1Char('y')) &&
           format.contains(QLatin1Char('h'));
}

// What the user types that the field refuses; empty for a field of another kind.
QString refusedText(const TField* f, const QWidget* control)
{
    if (const auto* picker = qobject_cast<const TDateTimePicker*>(control))
        return picker->Kind() == dtkTime ? QStringLiteral("255959") : QStringLiteral("31022026");
    switch (f->DataType()) {
    case ftSmallint:
        return QStringLiteral("99999");
    case ftInteger:
        return QStringLiteral("99999999999");
    case ftFloat:
        return QStringLiteral("1e999");
    case ftDate:
        return QStringLiteral("31022026");
    case ftTime:
        return QStringLiteral("255959");
    case ftDateTime:
        return showsTimeOnly(f) ? QStringLiteral("255959") : QStringLiteral("31022026");
    default:
        return {};
    }
}

// The text the control shows (a picker's or a combo box's inner edit).
QString shownText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* edit = control->findChild<QLineEdit*>())
        return edit->text();
    return {};
}

// Lets the event loop handle what is queued, as the running program does between two inputs.
void processQueuedEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool holdsFocus(QWidget* control)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == control || control->isAncestorOf(f));
}

// A click as the window system delivers it: the focus moves first (to a widget that takes the
// focus by a click), then the press and the release reach the widget.
void clickAsTheWindowSystemDoes(QWidget* w)
{
    if (w->focusPolicy() & Qt::ClickFocus)
        w->setFocus(Qt::MouseFocusReason);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Brings forward the pages (of a tab widget or a stack) that hold a widget, as a user opens them
// (pages the window shows on request among them).
void showPageOf(QWidget* w, QWidget& window)
{
    for (QWidget* page = w; page && page != &window; page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            tabs->setTabVisible(tabs->indexOf(page), true);  // a page the window shows on request
            tabs->setCurrentWidget(page);
        } else {
            stack->setCurrentWidget(page);
        }
    }
}

// The data-aware controls of a window a user types into, on whichever of its pages they stand.
QList<QWidget*> typedFields(QWidget* window)
{
    QList<QWidget*> fields;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<TFieldControl*>(w);
        if (!control)
            continue;
        showPageOf(w, *window);
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (!qobject_cast<TDBEdit*>(w) && !qobject_cast<TDBDateTimePicker*>(w) &&
            !(qobject_cast<TDBComboBox*>(w) && static_cast<TDBComboBox*>(w)->isEditable()))
            continue;
        TField* f = control->Field();
        if (!f || f->ReadOnly() || f->Calculated() || f->Lookup() || control->ReadOnly() ||
            !control->DataLink().DataSet()->CanModify())
            continue;
        fields << w;
    }
    return fields;
}

class RefusedValuesTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        // Something to edit in every window: besides a unit with splits, a block, a best time and
        // a route with a point, a plan, equipment and a tool.
        insertUnitOfEveryKind();
        db.exec("INSERT INTO plan (pla_ID, pla_Name, pla_Created, pla_Realisiert, pla_Periode) VALUES "
                "(1, 'Marathon', 45300, 0, 'Woche')");
        db.exec("INSERT INTO equipment (equ_Id, Bezeichnung, Art, Kilometer, equ_kaufdatum, equ_kategorie, "
                "equ_aktuell) VALUES (1, 'Schuh', 'Laufschuh', 800, 45000, 'Schuhe', 1)");
        db.exec("INSERT INTO tools (too_id, too_Name, too_kategorie, too_beschreibung) VALUES "
                "(1, 'Rechner', 'Eigene', 'Tempo')");
        ASSERT_NO_FATAL_FAILURE(start());
        errors_ = std::make_unique<ErrorBoxRecorder>();  // after the start-up's presenter
    }
    virtual void start() { startProgram(); }
    void TearDown() override
    {
        errors_.reset();
        EntryWindowFixture::TearDown();
    }

    QList<WindowCase> windows()
    {
        QWidget* m = MainForm;
        return {
            {"TUmgebungsoptionen", created<TUmgebungsoptionen>(m)},
            {"Teingabe", [] { return std::shared_ptr<TForm>(eingabe, [](TForm*) {}); }},
            {"TeingabeWin", created<TeingabeWin>(m)},
            {"TPulsGewicht", startUp(PulsGewicht)},
            {"TzwEditDlg", startUp(zwEditDlg), [](TForm&) { orvServer->zeit.Edit(); }},
            {"Tmusteredit",
             [] {
                 return std::shared_ptr<TForm>(
                     std::make_shared<Tmusteredit>(MainForm->cds, MainForm->cds2, MainForm->SaveDialog1, MainForm));
             },
             [](TForm& f) {  // a new template being typed, its times given
                 auto& editor = static_cast<Tmusteredit&>(f);
                 editor.DataSetInsert1Execute(editor.DataSetInsert1);
                 MainForm->cds.Edit();
                 MainForm->cds.FieldByName(QStringLiteral("Zeit"))->SetAsDateTime(EncodeTime(0, 40, 0, 0));
                 MainForm->cds.FieldByName(QStringLiteral("Startzeit"))->SetAsDateTime(EncodeTime(18, 0, 0, 0));
             }},
            {"TeqManager", created<TeqManager>(m)},
            {"TstrManager", created<TstrManager>(m)},
            {"Tbestzeit", created<Tbestzeit>(m)},
            {"Tbestzeit (Formular)", created<Tbestzeit>(m),
             [](TForm& f) { static_cast<Tbestzeit&>(f).Action2->Execute(); }},
            {"TTrainForm", created<TTrainForm>(m)},
            {"Tblockman", created<Tblockman>(m)},
            {"TFormeln", created<TFormeln>(m)},
        };
    }

    // Types the refused value into every field of the window and leaves it every way; returns
    // what went wrong, by window and control.
    // An editable data grid of the window on a shown page, with rows to change: one to walk.
    static bool showEditableGrid(TDBGrid* grid, TForm& window)
    {
        TDataSet* ds = grid->DataLink()->DataSet();
        if (!(grid->Options() & dgEditing) || grid->ReadOnly() || !ds || !ds->Active() || ds->IsEmpty() ||
            !ds->CanModify())
            return false;
        showPageOf(grid, window);
        return grid->isVisibleTo(&window);
    }

    // The field a user types into in this column; null where the column or its field takes no typing.
    static TField* typedColumnField(TColumn* column)
    {
        TField* f = column->Field();
        if (!column->Visible() || column->ReadOnly() || !f || f->ReadOnly() || f->Calculated() || f->Lookup())
            return nullptr;
        return f;
    }

    // Types into the grid's cell of column `i` as the user does: the cell editor that took the text,
    // or null (and a problem noted) where typing opened none.
    static TInplaceEdit* typeIntoCell(TDBGrid* grid, int i, const QString& typed, const QString& where,
                                      QStringList& problems)
    {
        grid->setFocus(Qt::TabFocusReason);
        grid->SetSelectedIndex(i);
        TypeKeys(typed);
        TInplaceEdit* editor = grid->InplaceEditor();
        if (editor && editor->hasFocus())
            return editor;
        problems << where + ": typing opens no cell editor";
        return nullptr;
    }

    // Escape in the cell editor and the record's edit cancelled: the grid as it was before the typing.
    static void undoCell(TDBGrid* grid, TInplaceEdit* editor)
    {
        editor->setFocus();
        PressKey(Qt::Key_Escape);
        TDataSet* ds = grid->DataLink()->DataSet();
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Cancel();
    }

    QStringList walkFields(TForm& window, const QString& name)
    {
        QStringList problems;
        const QList<QWidget*> fields = typedFields(&window);
        for (QWidget* control : fields) {
            auto* fc = dynamic_cast<TFieldControl*>(control);
            TField* f = fc->Field();
            TDataSet* dataSet = fc->DataLink().DataSet();
            const bool wasEditing = dataSet->State() == dsEdit || dataSet->State() == dsInsert;
            const QString where = name + "." + control->objectName() + " (" + f->FieldName() + ")";
            showPageOf(control, window);
            QWidget* other = nullptr;  // another field shown beside it
            for (QWidget* w : fields)
                if (w != control && (w->focusPolicy() & Qt::ClickFocus) && w->isVisibleTo(&window) && !other)
                    other = w;
            const QString typed = refusedText(f, control);
            if (!typed.isEmpty()) {
                const QString before = f->AsString();
                control->setFocus(Qt::TabFocusReason);  // selects what the field holds
                TypeKeys(typed);
                const QString kept = shownText(control);
                const auto leaves = {std::pair<QString, std::function<void()>>{"Tab", [] { PressKey(Qt::Key_Tab); }},
                                     {"a click", [other] {
                                          if (other)
                                              clickAsTheWindowSystemDoes(other);
                                      }}};
                for (const auto& [how, leave] : leaves) {
                    if (how == QLatin1String("a click") && !other)
                        continue;
                    const int errors = int(errorsShown().size());
                    leave();
                    processQueuedEvents();
                    if (errorsShown().size() != errors + 1)
                        problems << where + ", " + typed + ", left by " + how + ": " +
                                        QString::number(errorsShown().size() - errors) + " errors shown";
                    if (!holdsFocus(control))
                        problems << where + ", " + typed + ", left by " + how + ": the focus went to " + FocusName();
                    if (shownText(control) != kept)
                        problems << where + ", " + typed + ", left by " + how + ": shows \"" + shownText(control) +
                                        "\" instead of \"" + kept + "\"";
                    if (f->AsString() != before)
                        problems << where + ", " + typed + ", left by " + how + ": the field holds " + f->AsString();
                    if (!holdsFocus(control))
                        control->setFocus(Qt::TabFocusReason);
                }
                PressKey(Qt::Key_Escape);
                if (shownText(control) == kept)
                    problems << where + ": Escape leaves \"" + kept + "\"";
            }
            if (f->DataType() == ftString && f->Size() > 0) {
                control->setFocus(Qt::TabFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(control))
                    edit->selectAll();
                TypeKeys(QString(f->Size() + 5, QLatin1Char('x')));
                const QString shown = shownText(control);
                if (shown.size() > f->Size())
                    problems << where + ": takes " + QString::number(shown.size()) + " characters, the field holds " +
                                    QString::number(f->Size());
                if (other)
                    clickAsTheWindowSystemDoes(other);
                else
                    PressKey(Qt::Key_Tab);
                if (f->AsString() != shown)
                    problems << where + ": shows \"" + shown + "\" but the field holds \"" + f->AsString() + "\"";
            }
            if (!wasEditing && (dataSet->State() == dsEdit || dataSet->State() == dsInsert))
                dataSet->Cancel();
        }
        int grids = 0;
        problems << walkGrids(window, name, fields.value(0), grids);
        if (fields.isEmpty() && grids == 0)
            problems << name + ": no field to type into";
        return problems;
    }

    // The cells of the window's editable data grids, on whichever page of the window they stand: a
    // date, time or number column keeps a refused value in the cell editor when the user leaves it
    // with Tab or clicks elsewhere.
    QStringList walkGrids(TForm& window, const QString& name, QWidget* firstField, int& walked)
    {
        QStringList problems;
        for (TDBGrid* grid : window.findChildren<TDBGrid*>()) {
            if (!showEditableGrid(grid, window))
                continue;
            // Something else to click: the window's first field, else its tree or list, else another
            // part of the grid itself (a row beside the cell).
            QWidget* other = firstField && firstField->isVisibleTo(&window) ? firstField : nullptr;
            if (!other)
                for (QWidget* w : window.findChildren<QWidget*>())
                    if (w != grid && !grid->isAncestorOf(w) && (w->focusPolicy() & Qt::ClickFocus) &&
                        w->isVisibleTo(&window) && !other && qobject_cast<QAbstractScrollArea*>(w))
                        other = w;
            if (!other)
                other = grid;
            ++walked;
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                TField* f = typedColumnField(grid->Columns()[i]);
                const QString typed = f ? refusedText(f, nullptr) : QString();
                if (typed.isEmpty())
                    continue;
                const QString where = name + "." + grid->objectName() + "[" + f->FieldName() + "]";
                const QString before = f->AsString();
                TInplaceEdit* editor = typeIntoCell(grid, i, typed, where, problems);
                if (!editor)
                    continue;
                const QString kept = editor->text();
                // The click first: a window may disable its other controls once the record is in edit.
                const auto leaves = {std::pair<QString, std::function<void()>>{
                                         "a click", [other] { clickAsTheWindowSystemDoes(other); }},
                                     {"Tab", [] { PressKey(Qt::Key_Tab); }}};
                for (const auto& [how, leave] : leaves) {
                    const int errors = int(errorsShown().size());
                    leave();
                    processQueuedEvents();
                    if (errorsShown().size() != errors + 1)
                        problems << where + ", " + typed + ", left by " + how + ": " +
                                        QString::number(errorsShown().size() - errors) + " errors shown";
                    if (!editor->hasFocus() || editor->text() != kept)
                        problems << where + ", " + typed + ", left by " + how + ": the editor does not keep \"" + kept +
                                        "\" with the focus";
                    if (f->AsString() != before)
                        problems << where + ", " + typed + ", left by " + how + ": the field holds " + f->AsString();
                    if (!editor->hasFocus())
                        break;
                }
                undoCell(grid, editor);
            }
        }
        return problems;
    }

    // Types a number with a decimal separator into every whole-number field and cell of the window
    // and leaves it with Tab: the field's message names it by the label of `labels`, the text and
    // the focus stay, nothing is written. Returns what went wrong, by window and control.
    QStringList walkWholeNumbers(TForm& window, const QString& name, bool english, const QMap<QString, QString>& labels)
    {
        QStringList problems;
        const QString typed = english ? QStringLiteral("4.5") : QStringLiteral("12,5");
        auto refusal = [&](const QString& label) {
            return english ? QStringLiteral("'%1' is not a whole number: the field '%2' holds whole numbers only.")
                                 .arg(typed, label)
                           : QStringLiteral("'%1' ist keine ganze Zahl: Das Feld '%2' nimmt nur ganze Zahlen auf.")
                                 .arg(typed, label);
        };
        // Leaves the control with Tab and checks what the user meets.
        auto leaveAndCheck = [&](const QString& where, TField* f, const QString& label, QWidget* control,
                                 const std::function<QString()>& shown) {
            const QString before = f->AsString();
            if (shown() != typed)
                problems << where + ": typing " + typed + " shows \"" + shown() + "\"";
            const int errors = int(errorsShown().size());
            PressKey(Qt::Key_Tab);
            processQueuedEvents();
            if (errorsShown().size() != errors + 1)
                problems << where + ": " + QString::number(errorsShown().size() - errors) + " errors shown";
            else if (label.isEmpty())
                problems << where + ": not in the table; refused as \"" + errorsShown().last() + "\"";
            else if (errorsShown().last() != refusal(label))
                problems << where + ": refused as \"" + errorsShown().last() + "\"";
            if (!holdsFocus(control))
                problems << where + ": the focus went to " + FocusName();
            if (shown() != typed)
                problems << where + ": shows \"" + shown() + "\" instead of \"" + typed + "\"";
            if (f->AsString() != before)
                problems << where + ": the field holds " + f->AsString();
        };
        auto wholeNumbers = [](const TField* f) {
            return f && (f->DataType() == ftSmallint || f->DataType() == ftInteger || f->DataType() == ftLargeint) &&
                   !f->DecimalInput();
        };
        for (QWidget* control : typedFields(&window)) {
            auto* fc = dynamic_cast<TFieldControl*>(control);
            TField* f = fc->Field();
            if (!wholeNumbers(f) || !qobject_cast<TDBEdit*>(control))
                continue;
            TDataSet* dataSet = fc->DataLink().DataSet();
            const bool wasEditing = dataSet->State() == dsEdit || dataSet->State() == dsInsert;
            const QString where = name + "." + control->objectName();
            showPageOf(control, window);
            control->setFocus(Qt::TabFocusReason);
            TypeKeys(typed);
            leaveAndCheck(where, f, labels.value(where), control, [control] { return shownText(control); });
            walked_ << where;
            PressKey(Qt::Key_Escape);
            if (!wasEditing && (dataSet->State() == dsEdit || dataSet->State() == dsInsert))
                dataSet->Cancel();
        }
        for (TDBGrid* grid : window.findChildren<TDBGrid*>()) {
            if (!showEditableGrid(grid, window))
                continue;
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                TField* f = typedColumnField(grid->Columns()[i]);
                if (!wholeNumbers(f))
                    continue;
                const QString where = name + "." + grid->objectName() + "[" + f->FieldName() + "]";
                TInplaceEdit* editor = typeIntoCell(grid, i, typed, where, problems);
                if (!editor)
                    continue;
                leaveAndCheck(where, f, labels.value(where), editor, [editor] { return editor->text(); });
                walked_ << where;
                undoCell(grid, editor);
            }
        }
        return problems;
    }

    // Every whole-number field and cell of every window, walked in the language the program runs in.
    void walkEveryWindowsWholeNumbers(bool english, const QMap<QString, QString>& labels)
    {
        walkEveryWindow(labels,
                        [&](TForm& f, const QString& name) { return walkWholeNumbers(f, name, english, labels); });
    }

    // Every window of the walk, made as the program makes it, walked by `walk`; checks that every
    // place of `labels` was met and that nothing was written.
    void walkEveryWindow(const QMap<QString, QString>& labels,
                         const std::function<QStringList(TForm&, const QString&)>& walkWindow)
    {
        const QString dataBefore = storedData();
        QStringList problems;
        for (const WindowCase& c : windows()) {
            SCOPED_TRACE(c.className.toStdString());
            std::shared_ptr<TForm> form = c.make();
            const QString className = c.className.section(QLatin1Char(' '), 0, 0);
            auto walk = [&](TForm& f) {
                f.activateWindow();
                QApplication::setActiveWindow(&f);
                if (c.prepare)
                    c.prepare(f);
                problems << walkWindow(f, c.className);
                if (&f != eingabe)
                    f.Close();
            };
            if (form.get() == eingabe) {
                walk(*form);
                continue;
            }
            ScriptedAnswers::onShowModal(className, walk);
            form->ShowModal();
            ScriptedAnswers::clear();
        }
        for (auto it = labels.begin(); it != labels.end(); ++it)
            if (!walked_.contains(it.key()))
                problems << it.key() + ": not met in its window";
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        if (TDataSet* ds = &orvServer->daten; ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Cancel();
        EXPECT_EQ(storedData(), dataBefore) << "something was written";
    }

    // The fields a user must fill in the window (a control or grid column shows a required field, or
    // the lookup whose key it is), each saved empty: the refusal names the field by the label or
    // column title of `labels`. Returns what went wrong, by window and control.
    QStringList walkRequired(TForm& window, const QString& name, bool english, const QMap<QString, QString>& labels)
    {
        QStringList problems;
        auto requiredField = [](TField* shown) -> TField* {
            if (!shown)
                return nullptr;
            TField* f = shown->Lookup() ? shown->DataSet()->FindField(shown->KeyFields()) : shown;
            if (!f || f->FieldKind() != fkData || !f->Required() || f->ReadOnly() || !f->DataSet()->CanModify())
                return nullptr;
            return f;
        };
        auto saveEmpty = [&](const QString& where, TField* f) {
            TDataSet* ds = f->DataSet();
            const bool wasEditing = ds->State() == dsEdit || ds->State() == dsInsert;
            if (!wasEditing)
                ds->Edit();
            // A rule of the table may refuse the empty value at once (a key still in use): then no
            // save is reached.
            if (messageOf([f] { f->Clear(); }) != QLatin1String("(nothing raised)")) {
                ds->Cancel();
                if (wasEditing)
                    ds->Edit();
                return;
            }
            const QString refused = messageOf([ds] { ds->Post(); });
            const QString label = labels.value(where);
            const QString expected = (english ? QStringLiteral("Field '%1' must have a value")
                                              : QStringLiteral("Feld '%1' muß einen Wert haben"))
                                         .arg(label);
            if (label.isEmpty())
                problems << where + ": not in the table; refused as \"" + refused + "\"";
            else if (refused != expected)
                problems << where + ": refused as \"" + refused + "\"";
            walked_ << where;
            if (ds->State() == dsEdit || ds->State() == dsInsert) {
                ds->Cancel();
                if (wasEditing)
                    ds->Edit();
            }
        };
        for (QWidget* w : window.findChildren<QWidget*>()) {
            auto* control = dynamic_cast<TFieldControl*>(w);
            if (!control || control->ReadOnly() || qobject_cast<QLabel*>(w))  // a text only shows its field
                continue;
            showPageOf(w, window);
            TField* f = requiredField(control->Field());
            if (!f || !w->isVisibleTo(&window) || !w->isEnabled())
                continue;
            saveEmpty(name + "." + w->objectName(), f);
        }
        for (TDBGrid* grid : window.findChildren<TDBGrid*>()) {
            if (!showEditableGrid(grid, window))
                continue;
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                TColumn* column = grid->Columns()[i];
                TField* f = column->Visible() && !column->ReadOnly() ? requiredField(column->Field()) : nullptr;
                if (f)
                    saveEmpty(name + "." + grid->objectName() + "[" + column->Field()->FieldName() + "]", f);
            }
        }
        return problems;
    }

    // Every row of the tables whose whole numbers the windows show, as the database holds it.
    QString storedData()
    {
        QStringList rows;
        for (const char* table : {"daten", "zeit", "config", "equipment", "strecke", "streckez", "bestzeit",
                                  "trainingsblock", "sportart", "form", "belstufe", "belart", "bel5000m"}) {
            const QString columns =
                db.value(QStringLiteral("SELECT group_concat('quote(\"' || name || '\")', ' || '','' || ') FROM "
                                        "pragma_table_info('%1')")
                             .arg(QLatin1String(table)))
                    .toString();
            rows << db.value(QStringLiteral("SELECT group_concat(%1, '|') FROM (SELECT * FROM \"%2\" ORDER BY rowid)")
                                 .arg(columns, QLatin1String(table)))
                        .toString();
        }
        return rows.join(QLatin1Char('\n'));
    }

    std::unique_ptr<ErrorBoxRecorder> errors_;
    QStringList walked_;
    QStringList& errorsShown() { return errors_->shown; }
};

// The program started in English, on the same database.
class EnglishRefusedValuesTest : public RefusedValuesTest {
protected:
    void start() override
    {
        setProgramValue("QuickLoadAktiviert", true);
        setProgramValue("QuickLoadFile", db.path());
        StartProgram({QStringLiteral("orvalo5"), QStringLiteral("en")});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        QApplication::setActiveWindow(MainForm);
    }
};

// A field of a window, named as the user sees it: German, English.
struct NamedField {
    const char* where;
    const char* german;
    const char* english;
};
// Every whole-number field of every window.
const NamedField kWholeNumberFields[] = {
    {"Teingabe.DBEdit3", "H.Diff", "Height diff."},
    {"Teingabe.DBEdit9", "Temperatur", "Temperature"},
    {"Teingabe.DBEdit10", "Ø Puls", "Ø HR"},
    {"Teingabe.DBEdit13", "Platz", "Rank"},
    {"Teingabe.DBEdit12", "AKPl.", "AG rank"},
    {"TeingabeWin.DBEdit5", "H.Diff", "Height diff."},
    {"TeingabeWin.DBEdit10", "Ø Puls", "Ø HR"},
    {"TeingabeWin.DBEdit17", "Temperatur", "Temperature"},
    {"TeingabeWin.DBEdit16", "Platz", "Rank"},
    {"TPulsGewicht.DBEdit5", "Ø Puls", "Ø HR"},
    {"TPulsGewicht.DBEdit1", "Maximalpuls", "Max. HR"},
    {"TPulsGewicht.DBEdit2", "Ruhepuls", "Resting HR"},
    {"TPulsGewicht.DBEdit7", "Erholungspuls", "Recovery HR"},
    {"TPulsGewicht.DBEdit4", "kcal", "Calories"},
    {"TzwEditDlg.DBEdit4", "Puls", "Heart rate"},
    {"TzwEditDlg.DBEdit1", "Min. Puls", "Min. HR"},
    {"TzwEditDlg.DBEdit7", "Max. Puls", "Max. HR"},
    {"TzwEditDlg.DBEdit5", "Höhe", "Altitude"},
    {"TzwEditDlg.DBEdit8", "Trittfrequenz", "Cadence"},
    {"TzwEditDlg.DBEdit10", "Temperatur", "Temperature"},
    {"Tmusteredit.DBEdit2", "Meter", "Metres"},
    {"Tmusteredit.DBEdit5", "H.Diff", "Height diff."},
    {"Tmusteredit.DBEdit10", "Ø Puls", "Ø HR"},
    {"Tmusteredit.DBEdit17", "Temperatur", "Temperature"},
    {"Tmusteredit.DBEdit3", "Platz", "Rank"},
    {"Tmusteredit.DBEdit16", "AKPl.", "AG rank"},
    {"Tbestzeit (Formular).DBEdit2", "Distanz", "Distance"},
    {"Tbestzeit.DBGrid1[bes_meter]", "Distanz", "Distance"},
    {"TeqManager.DBEdit3", "Kilometer", "Kilometres"},
    {"TstrManager.DBEdit4", "Länge", "Length"},
    {"TstrManager.DBEdit5", "HDiff", "Climb"},
    {"TstrManager.DBGrid1[Meter]", "Meter", "Metres"},
    {"TstrManager.DBGrid1[Hoehe]", "Höhe", "Height"},
    {"TUmgebungsoptionen.DBEdit3", "Maximalpuls", "Maximum heart rate"},
    {"TUmgebungsoptionen.DBGrid1[Spo_Id]", "ID", "ID"},
    {"TUmgebungsoptionen.DBGrid1[Spo_Farbe]", "Farbe", "Colour"},
    {"TUmgebungsoptionen.DBGrid1[Spo_orderID]", "Sortierung", "Order"},
    {"TUmgebungsoptionen.DBGrid2[For_Id]", "ID", "ID"},
    {"TUmgebungsoptionen.DBGrid2[For_Farbe]", "Farbe", "Colour"},
    {"TUmgebungsoptionen.DBGrid2[For_orderId]", "Sortierung", "Order"},
    {"TUmgebungsoptionen.DBGrid3[bel_ID]", "ID", "ID"},
    {"TUmgebungsoptionen.DBGrid3[bel_HFStart]", "HF von", "HR from"},
    {"TUmgebungsoptionen.DBGrid3[bel_HFEnde]", "HF bis", "HR to"},
    {"TUmgebungsoptionen.DBGrid3[bel_Farbe]", "Farbe", "Colour"},
    {"TUmgebungsoptionen.DBGrid3[bel_orderID]", "Sortierung", "Order"},
    {"TUmgebungsoptionen.DBGrid4[bea_ID]", "ID", "ID"},
    {"TUmgebungsoptionen.DBGrid4[bea_Farbe]", "Farbe", "Colour"},
    {"TUmgebungsoptionen.DBGrid4[bea_orderID]", "Sortierung", "Order"},
    {"TUmgebungsoptionen.DBGrid5[be5_belStufe]", "Belastungsstufe", "Load level"},
    {"Tblockman.DBEdit3", "Platzierung", "Placing"},
    {"Tblockman.DBEdit2", "AK Platzierung", "Age class placing"},
};

// Every field a user must fill, named as the user sees it: German, English.
const NamedField kRequiredFields[] = {
    {"TUmgebungsoptionen.DBGrid1[Spo_Name]", "Name", "Name"},
    {"TUmgebungsoptionen.DBGrid1[Spo_Farbe]", "Farbe", "Colour"},
    {"TUmgebungsoptionen.DBGrid1[Spo_ZeitraumStandard]", "Zeit.Stat. aktiv", "Period stat. active"},
    {"TUmgebungsoptionen.DBGrid1[Spo_orderID]", "Sortierung", "Order"},
    {"TUmgebungsoptionen.DBGrid1[lDistance]", "Distanz", "Distance"},
    {"TUmgebungsoptionen.DBGrid1[lSpeed]", "Geschwindigkeit", "Speed"},
    {"TUmgebungsoptionen.DBGrid2[For_Form]", "Name", "Name"},
    {"TUmgebungsoptionen.DBGrid2[For_Farbe]", "Farbe", "Colour"},
    {"TUmgebungsoptionen.DBGrid2[For_Planung]", "Planung", "Planning"},
    {"TUmgebungsoptionen.DBGrid2[For_orderId]", "Sortierung", "Order"},
    {"Teingabe.DBLookupComboBox1", "Sportart", "Sport"},
    {"Teingabe.DBLookupComboBox2", "Form", "Form"},
    {"Teingabe.DBDateTimePicker1", "Datum", "Date"},
    {"Teingabe.DBEdit3", "H.Diff", "Height diff."},
    {"Teingabe.DBEdit6", "Zeit", "Time"},
    {"Teingabe.DBLookupComboBox3", "Belast.stufe", "Load level"},
    {"Teingabe.DBLookupComboBox4", "Belast.art", "Load type"},
    {"TeingabeWin.DBLookupComboBox1", "Sportart", "Sport"},
    {"TeingabeWin.DBLookupComboBox2", "Form", "Form"},
    {"TeingabeWin.DBDateTimePicker1", "Datum", "Date"},
    {"TeingabeWin.DBEdit5", "H.Diff", "Height diff."},
    {"TeingabeWin.DBEdit6", "Zeit", "Time"},
    {"TeingabeWin.DBLookupComboBox3", "Belast.stufe", "Load level"},
    {"TeingabeWin.DBLookupComboBox4", "Belast.art", "Load type"},
    {"TeqManager.DBEdit1", "Bezeichnung", "Name"},
    {"TeqManager.DBEdit3", "Kilometer", "Kilometres"},
    {"TeqManager.DBEdit4", "Kategorie", "Category"},
    {"TstrManager.DBEdit1", "Ort", "Name"},
    {"TstrManager.DBEdit6", "Kategorie", "Category"},
    {"Tbestzeit.DBGrid1[bes_kategorie]", "Kategorie", "Category"},
    {"Tbestzeit (Formular).DBEdit5", "Kategorie", "Category"},
    {"Tblockman.DBEdit1", "Name", "Name"},
    {"Tblockman.DBDateTimePicker1", "Erstellt", "Created"},
    {"Tblockman.DBLookupComboBox2", "Form", "Form"},
    {"Tblockman.DBLookupComboBox1", "Sportart", "Sport"},
    {"TFormeln.DBEdit1", "Name", "Name"},
    {"TFormeln.DBEdit3", "Kategorie", "Category"},
};

QMap<QString, QString> requiredLabels(bool english)
{
    QMap<QString, QString> labels;
    for (const NamedField& f : kRequiredFields)
        labels.insert(QString::fromLatin1(f.where), QString::fromUtf8(english ? f.english : f.german));
    return labels;
}

QMap<QString, QString> wholeNumberLabels(bool english)
{
    QMap<QString, QString> labels;
    for (const NamedField& f : kWholeNumberFields)
        labels.insert(QString::fromLatin1(f.where), QString::fromUtf8(english ? f.english : f.german));
    return labels;
}

}  // namespace

// A number typed with a decimal separator into a whole-number field of any window (12,5 in H.Diff,
// in English 4.5) is refused with the field's message, which names the field by its label there;
// the text and the focus stay and nothing is stored, never 125 or 45.
TEST_F(RefusedValuesTest, EveryWholeNumberFieldRefusesADecimalNamingItsLabel)
{
    walkEveryWindowsWholeNumbers(false, wholeNumberLabels(false));
}

TEST_F(EnglishRefusedValuesTest, EveryWholeNumberFieldRefusesADecimalNamingItsEnglishLabel)
{
    ASSERT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    walkEveryWindowsWholeNumbers(true, wholeNumberLabels(true));
}

// A required field left empty in any window (the route's category, the unit's load type) is refused
// at the save with a message that names it as the window shows it, not by its column name.
TEST_F(RefusedValuesTest, EveryRequiredFieldSavedEmptyIsNamedByItsLabel)
{
    walkEveryWindow(requiredLabels(false), [this](TForm& f, const QString& name) {
        return walkRequired(f, name, false, requiredLabels(false));
    });
}

TEST_F(EnglishRefusedValuesTest, EveryRequiredFieldSavedEmptyIsNamedByItsEnglishLabel)
{
    walkEveryWindow(requiredLabels(true), [this](TForm& f, const QString& name) {
        return walkRequired(f, name, true, requiredLabels(true));
    });
}

TEST_F(RefusedValuesTest, EveryWindowKeepsARefusedValueWithTheFocusUntilItIsCorrected)
{
    QStringList problems;
    for (const WindowCase& c : windows()) {
        SCOPED_TRACE(c.className.toStdString());
        std::shared_ptr<TForm> form = c.make();
        const QString className = c.className.section(QLatin1Char(' '), 0, 0);
        auto walk = [&](TForm& f) {
            f.activateWindow();
            QApplication::setActiveWindow(&f);
            if (c.prepare)
                c.prepare(f);
            problems << walkFields(f, c.className);
            if (&f != eingabe)
                f.Close();
        };
        if (form.get() == eingabe) {
            walk(*form);
            continue;
        }
        ScriptedAnswers::onShowModal(className, walk);
        form->ShowModal();
        ScriptedAnswers::clear();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// Each of the six or eight digits typed into a date field of a window is read as the date the
// short date format gives them, and shown as such.
TEST_F(RefusedValuesTest, EveryDateFieldReadsDatesTypedAsDigitsAlike)
{
    QStringList problems;
    for (const WindowCase& c : windows()) {
        std::shared_ptr<TForm> form = c.make();
        const QString className = c.className.section(QLatin1Char(' '), 0, 0);
        auto walk = [&](TForm& f) {
            f.activateWindow();
            QApplication::setActiveWindow(&f);
            if (c.prepare)
                c.prepare(f);
            for (QWidget* control : typedFields(&f)) {
                TField* field = dynamic_cast<TFieldControl*>(control)->Field();
                const auto* picker = qobject_cast<TDateTimePicker*>(control);
                const bool date = picker ? picker->Kind() == dtkDate
                                         : (field->DataType() == ftDate ||
                                            (field->DataType() == ftDateTime && !showsTimeOnly(field)));
                if (!date)
                    continue;
                // Dates no field refuses: a best time's date may lie no later than the next year.
                for (const auto& [typed, expected] :
                     {std::pair{"01122025", EncodeDate(2025, 12, 1)}, std::pair{"011225", EncodeDate(2025, 12, 1)},
                      std::pair{"1.12.25", EncodeDate(2025, 12, 1)}, std::pair{"05.03.2024", EncodeDate(2024, 3, 5)}}) {
                    control->setFocus(Qt::TabFocusReason);
                    if (auto* edit = qobject_cast<QLineEdit*>(control))
                        edit->selectAll();
                    TypeKeys(QString::fromLatin1(typed));
                    PressKey(Qt::Key_Tab);
                    if (std::trunc(field->AsDateTime()) != expected)
                        problems << c.className + "." + control->objectName() + ": \"" + typed + "\" gives " +
                                        field->AsString();
                }
                if (TDataSet* ds = field->DataSet(); ds->State() == dsEdit || ds->State() == dsInsert)
                    ds->Cancel();
            }
            if (&f != eingabe)
                f.Close();
        };
        if (form.get() == eingabe) {
            walk(*form);
            continue;
        }
        ScriptedAnswers::onShowModal(className, walk);
        form->ShowModal();
        ScriptedAnswers::clear();
    }
    EXPECT_TRUE(errorsShown().isEmpty()) << errorsShown().join('\n').toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// A window added later with fields a user types into joins the walk, or the walk fails.
TEST_F(RefusedValuesTest, TheWalkHoldsEveryWindowWithDataAwareFields)
{
    QStringList walked;
    for (const WindowCase& c : windows())
        walked << c.className.section(QLatin1Char(' '), 0, 0);
    // Frames are walked in the window that shows them.
    const QMap<QString, QString> shownIn = {{"TeingabeFrm", "TeingabeWin"}, {"TpulsgewFrm", "TPulsGewicht"}};
    QStringList missing;
    const QRegularExpression typedInto(QStringLiteral("class=\"(TDBEdit|TDBDateTimePicker|TDBComboBox)\""));
    QDirIterator it(SourceFile(QString()), {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/build")) || path.contains(QLatin1String("/tests/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        if (!typedInto.match(text).hasMatch())
            continue;
        const QString top = QRegularExpression(QStringLiteral("<class>(\\w+)</class>")).match(text).captured(1);
        if (!walked.contains(shownIn.value(top, top)))
            missing << top + " (" + path + ")";
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

// The distance field holds whole metres: where it is typed in metres (swimming), a fraction is
// refused with a message instead of being stored as another number; in kilometres three decimals
// are whole metres.
TEST_F(RefusedValuesTest, AFractionOfAMetreIsRefusedWhereTheDistanceIsTypedInMetres)
{
    TTable& daten = orvServer->daten;
    auto* distance = eingabe->findChild<TDBEdit*>(QStringLiteral("DBEdit2"));
    ASSERT_NE(distance, nullptr);
    TField* meter = daten.FieldByName(QStringLiteral("Meter"));
    const QString finer = QStringLiteral("'%1' ist feiner als ein ganzer Meter: Die Distanz wird in ganzen Metern "
                                         "gespeichert.");
    // A letter is kept as typed, not dropped (1o,5 as 1,5): the text is refused naming the box by
    // the unit beside it.
    const QString noNumber = QStringLiteral("'%1' ist keine Zahl: Das Feld 'Kilometer' nimmt nur Zahlen auf.");
    struct Case {
        int sport;
        const char* typed;
        int stored;  // -1: refused
        QString refusal = {};
    } cases[] = {{3, "2,5", -1, finer}, {3, "2500", 2500},         {3, "2500,0", 2500},      {1, "10,5", 10500},
                 {1, "10,001", 10001},  {1, "10,0005", -1, finer}, {1, "1o,5", -1, noNumber}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        daten.Edit();
        daten.FieldByName(QStringLiteral("Sportart"))->SetAsInteger(c.sport);
        const int before = meter->AsInteger();
        distance->setFocus(Qt::TabFocusReason);
        distance->selectAll();
        TypeKeys(QString::fromLatin1(c.typed));
        const int errors = int(errorsShown().size());
        PressKey(Qt::Key_Tab);
        if (c.stored < 0) {
            ASSERT_EQ(errorsShown().size(), errors + 1);
            EXPECT_EQ(errorsShown().last(), c.refusal.arg(QString::fromLatin1(c.typed)));
            EXPECT_TRUE(distance->hasFocus());
            EXPECT_EQ(distance->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(meter->AsInteger(), before);
            PressKey(Qt::Key_Escape);
        } else {
            EXPECT_EQ(errorsShown().size(), errors);
            EXPECT_EQ(meter->AsInteger(), c.stored);
        }
        daten.Cancel();
    }
}

// The description's hint ("Marathontempo") belongs to its field while it has the focus: a refused
// height difference never moves the focus there, and another window taking the focus takes the
// hint away, so that it never stays on screen across later windows.
TEST_F(RefusedValuesTest, TheDescriptionsHintLeavesWithTheFocusAndNeverFollowsARefusal)
{
    TTable& daten = orvServer->daten;
    daten.Edit();
    daten.FieldByName(QStringLiteral("Streckenbeschreibung"))->SetAsString(QStringLiteral("Marathontempo"));
    auto* heights = eingabe->findChild<TDBEdit*>(QStringLiteral("DBEdit3"));
    auto* description = eingabe->findChild<TDBEdit*>(QStringLiteral("DBEdit4"));
    ASSERT_TRUE(heights && description);
    auto hintShown = [] {
        auto* hint = eingabe->findChild<QLabel*>(QStringLiteral("DescriptionHint"));
        return hint && hint->isVisible();
    };
    heights->setFocus(Qt::TabFocusReason);
    TypeKeys(QStringLiteral("99999"));
    clickAsTheWindowSystemDoes(description);
    EXPECT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(heights->hasFocus());
    EXPECT_EQ(heights->text(), QStringLiteral("99999"));
    EXPECT_FALSE(hintShown());
    PressKey(Qt::Key_Escape);

    clickAsTheWindowSystemDoes(description);
    EXPECT_TRUE(hintShown());
    QWidget other;
    auto* field = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    field->setFocus();
    EXPECT_FALSE(hintShown());
    other.hide();
    QApplication::setActiveWindow(MainForm);
    daten.Cancel();
}

// A tool bar's button is pressed without taking the focus from the field, as on the old platform:
// the entry window's "Verwerfen" (and a manager's "Bearbeiten abbrechen") discards the record's
// changes with a refused value among them, without refusing it again; "Speichern" refuses it, and
// the text and the focus stay.
TEST_F(RefusedValuesTest, DiscardingFromTheToolBarDropsARefusedValueWithoutRefusingIt)
{
    TTable& daten = orvServer->daten;
    auto* heights = eingabe->findChild<TDBEdit*>(QStringLiteral("DBEdit3"));
    ASSERT_NE(heights, nullptr);
    auto button = [](TAction* a) { return eingabe->ActionToolBar1->widgetForAction(a->qaction()); };
    const QString ortBefore = daten.FieldByName(QStringLiteral("Ort"))->AsString();
    const QString heightBefore = heights->text();

    eingabe->DBEdit1->setFocus(Qt::TabFocusReason);
    TypeKeys(QStringLiteral("Anderswo"));
    PressKey(Qt::Key_Tab);
    heights->setFocus(Qt::TabFocusReason);
    TypeKeys(QStringLiteral("12,5"));
    UpdateAllActions();
    clickAsTheWindowSystemDoes(button(eingabe->DataSetPost1));
    processQueuedEvents();
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_EQ(errorsShown().last(),
              QStringLiteral("'12,5' ist keine ganze Zahl: Das Feld 'H.Diff' nimmt nur ganze Zahlen auf."));
    EXPECT_TRUE(heights->hasFocus());
    EXPECT_EQ(heights->text(), QStringLiteral("12,5"));
    EXPECT_EQ(daten.State(), dsEdit);

    clickAsTheWindowSystemDoes(button(eingabe->DataSetCancel1));
    processQueuedEvents();
    EXPECT_EQ(errorsShown().size(), 1) << errorsShown().join('\n').toStdString();
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(heights->text(), heightBefore);
    EXPECT_EQ(eingabe->DBEdit1->text(), ortBefore);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(errorsShown().size(), 1);
    EXPECT_EQ(db.value("SELECT Ort FROM daten WHERE dat_Id = 7").toString(), ortBefore);
}
