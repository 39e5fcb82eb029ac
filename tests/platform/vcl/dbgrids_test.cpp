// The data-aware grid over a real table: scrolling moves the dataset, cells are edited through
// the dataset's rules, pick lists and lookup fields write what the user chose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/dbfilter.h"
#include "platform/db/table.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/testhooks.h"
#include "tests/support/testenv.h"
#include "tests/support/testpictures.h"

namespace {

// Fixture for every test here: a fresh SQLite file holds 50 rows in daten and 3 in sportart, daten
// is bound through src to a shown grid, and errors collects what the exception presenter would
// have shown. Members are destroyed in reverse order, so the grid goes first, then src, daten,
// sport, conn and last the temporary folder.
class DBGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is filled through raw sqlite before conn opens it, so the tables already exist
        // when the datasets open.
        file = tmp.file("grid.orv");
        QString sql = "CREATE TABLE daten (dat_Id INTEGER PRIMARY KEY, Ort VARCHAR(30) COLLATE NOCASE,"
                      " Meter INTEGER, Sportart INTEGER);"
                      "CREATE TABLE sportart (Spo_Id INTEGER, Spo_Name VARCHAR(20) COLLATE NOCASE);"
                      "INSERT INTO sportart VALUES (1, 'Laufen'), (2, 'Radfahren'), (3, 'Schwimmen');";
        // Row i gets Ort "Ort<i>", Meter i*100 and Sportart i%2+1. Row 1 is Meter 100 with
        // Sportart 2 (Radfahren), and row 2 is Meter 200 with Sportart 1 (Laufen). Later
        // expectations such as "200" and the drawn sport names come from this.
        for (int i = 1; i <= 50; ++i)
            sql += QString("INSERT INTO daten VALUES (%1, 'Ort%1', %2, %3);").arg(i).arg(i * 100).arg(i % 2 + 1);
        exec(sql);
        conn.Open(file);

        // The lookup table is opened before daten, whose Sport field takes its names from it.
        sport.SetConnection(&conn);
        sport.SetTableName("sportart");
        sport.Open();
        daten.SetConnection(&conn);
        daten.SetTableName("daten");
        // Ordering by dat_Id makes RecNo n the row with dat_Id n until rows are deleted or
        // inserted. The tests rely on this, for example RecNo 31 showing Ort31.
        daten.SetIndexFieldNames("dat_Id");
        // The grid's default columns follow this field order: dat_Id, Ort, Meter, Sportart and
        // then the lookup field Sport, five in all.
        daten.AddField("dat_Id", ftAutoInc);
        daten.AddField("Ort", ftString, 30);
        daten.AddField("Meter", ftInteger);
        daten.AddField("Sportart", ftInteger);
        // Sport is no table column. It matches daten's Sportart against sportart's Spo_Id and
        // shows Spo_Name, so key 3 reads "Schwimmen".
        daten.AddLookupField("Sport", ftString, 20, &sport, "Sportart", "Spo_Id", "Spo_Name");
        daten.Open();
        src.SetDataSet(&daten);

        grid.setFrameShape(QFrame::NoFrame);
        grid.resize(500, 200);
        grid.SetDataSource(&src);
        grid.show();
        // Lets showing and layout finish before the tests read RowCount or cell rectangles, which
        // depend on the 200 pixel height.
        QApplication::processEvents();
        // Exceptions raised while an event is handled land in errors instead of a modal box. The
        // previous presenter is kept so TearDown can put it back.
        previousPresenter = SetExceptionPresenter([this](const QString& m) { errors << m; });
    }
    void TearDown() override { SetExceptionPresenter(previousPresenter); }

    // Uses a connection of its own, independent of conn, to prepare or change the file directly. A
    // failing ASSERT here returns only from this helper.
    void exec(const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Reads the first column of the first result row through a separate connection. It shows what
    // is really in the file, not what the dataset holds in its buffer, and returns an empty string
    // when there is no row.
    QString stored(const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        QString v;
        if (sqlite3_step(st) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    }
    // Events go through the application as the event loop would deliver them, so an exception
    // reaches the error box.
    void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        // Only a press is sent, no release, which is all the grid and its editors react to in
        // these tests.
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::instance()->notify(target, &press);
    }
    void type(QWidget* target, const QString& text)
    {
        // Digits become Key_0 to Key_9 and every other character becomes Key_A, with the character
        // itself as text. For example "-5" arrives as (Key_A, "-") then (Key_5, "5"), so widgets
        // must go by the text, not the key code.
        for (QChar c : text)
            key(target, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, Qt::NoModifier, QString(c));
    }
    // Press and release at the same viewport point. The release carries no pressed buttons, as a
    // real click's release would.
    void click(QPoint p)
    {
        for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), QPointF(grid.viewport()->mapToGlobal(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::instance()->notify(grid.viewport(), &e);
        }
    }
    // The texts drawn in one column, top to bottom, read by OnDrawColumnCell.
    QStringList drawnColumn(const QString& fieldName)
    {
        // Painting calls OnDrawColumnCell once per drawn cell. Each cell of the wanted column adds
        // its field's DisplayText, in the row order it is drawn. The handler captures texts by
        // reference and is removed before returning, so later renders write nowhere.
        QStringList texts;
        grid.OnDrawColumnCell = [&](QObject*, const QRect&, int, TColumn* c, TGridDrawState) {
            if (c->FieldName() == fieldName)
                texts << c->Field()->DisplayText();
        };
        // The image itself is thrown away; rendering only serves to run the drawing code.
        QImage img(grid.viewport()->size(), QImage::Format_ARGB32);
        grid.viewport()->render(&img);
        grid.OnDrawColumnCell = nullptr;
        return texts;
    }
    // Maps a field name to the grid's column index, counting the fixed indicator column. With one
    // fixed column, Ort at Columns()[1] is grid column 2. Returns -1 if the name is not found. It
    // treats every column as shown, so the test that hides a column uses its own shownCol.
    int colOf(const QString& fieldName)
    {
        for (int c = 0; c < grid.ColCount(); ++c)
            if (grid.FixedCols() <= c && grid.Columns()[c - grid.FixedCols()]->FieldName() == fieldName)
                return c;
        return -1;
    }

    TempFolder tmp;
    QString file;
    TConnection conn;
    TTable sport;
    TTable daten;
    TDataSource src;
    TDBGrid grid;
    QStringList errors;
    ExceptionPresenter previousPresenter;
};

TEST_F(DBGridTest, ShowsTheWindowOfRowsAndScrollingMovesTheDataset)
{
    // Four declared fields plus the lookup field give five columns. csDefault means they were
    // built from the fields, not set by hand.
    EXPECT_EQ(grid.Columns().Count(), 5);
    EXPECT_EQ(grid.Columns().State(), csDefault);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    // Data rows in the window, without the title row. The count depends on the height, so only a
    // range is asserted: at least 3 for the checks below and fewer than 50 so that scrolling has
    // to move the window.
    const int rows = grid.RowCount() - 1;
    ASSERT_GE(rows, 3);
    ASSERT_LT(rows, 50);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(drawnColumn("Ort").mid(0, 3), (QStringList{"Ort1", "Ort2", "Ort3"}));
    // Row 1 has key 2 and row 2 has key 1, so the lookup shows Radfahren then Laufen.
    EXPECT_EQ(drawnColumn("Sport").mid(0, 2), (QStringList{"Radfahren", "Laufen"})) << "lookup fields show their text";

    key(&grid, Qt::Key_Down);
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.RecNo(), 3);
    EXPECT_EQ(grid.Row(), 3);
    key(&grid, Qt::Key_PageDown);
    // PageDown moves by one window from record 3.
    EXPECT_EQ(daten.RecNo(), 3 + grid.VisibleRowCount());
    // The drawn list starts at the first data row and grid row 0 is the title, hence Row() - 1.
    EXPECT_EQ(drawnColumn("Ort").value(grid.Row() - 1), QString("Ort%1").arg(daten.RecNo()))
        << "the grid's current row shows the current record";

    // The scroll bar stands for the dataset's rows.
    QScrollBar* bar = grid.verticalScrollBar();
    // One scroll position per record, 0 to 49, so the value is RecNo - 1 and setting 30 makes
    // record 31 current.
    EXPECT_EQ(bar->maximum(), 49);
    EXPECT_EQ(bar->value(), daten.RecNo() - 1);
    bar->setValue(30);
    EXPECT_EQ(daten.RecNo(), 31);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Ort31");

    key(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(daten.RecNo(), 50);
    EXPECT_EQ(grid.Row(), grid.RowCount() - 1);
    QStringList expected;
    // The window now ends at record 50. With 8 data rows, for example, it shows Ort43 to Ort50.
    for (int i = 51 - rows; i <= 50; ++i)
        expected << QString("Ort%1").arg(i);
    EXPECT_EQ(drawnColumn("Ort"), expected) << "only the window's rows are drawn";
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Ort50") << "painting puts the current record back";

    // A click on a row makes its record current.
    click(grid.CellRect(colOf("Meter"), 1).center());
    // The clicked row 1 is the top of the window, which holds record 51 - rows.
    EXPECT_EQ(daten.RecNo(), 51 - rows);
    EXPECT_EQ(grid.SelectedField()->FieldName(), "Meter");
    key(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(daten.RecNo(), 1);
    EXPECT_EQ(grid.Row(), 1);

    // Moving the dataset from outside moves the grid's current row.
    daten.MoveBy(2);
    // Moving from record 1 by 2 gives record 3, shown in grid row 3 since the window starts at
    // record 1.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(DBGridTest, EditingACellPostsThroughTheDatasetRules)
{
    grid.setFocus();
    grid.SetCol(colOf("Ort"));
    // A typed character opens the editor and becomes its first character.
    type(&grid, "X");
    ASSERT_TRUE(grid.EditorMode());
    type(grid.InplaceEditor(), "y");
    EXPECT_EQ(grid.InplaceEditor()->text(), "Xy");
    // Return copies the editor's text into the field and closes the editor. The record stays in
    // dsEdit, so the file still holds the old value until the grid moves on.
    key(grid.InplaceEditor(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(daten.State(), dsEdit);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Xy");
    EXPECT_EQ(stored("SELECT Ort FROM daten WHERE dat_Id = 1"), "Ort1");
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_EQ(stored("SELECT Ort FROM daten WHERE dat_Id = 1"), "Xy") << "moving on posted the row";

    // A value the field refuses keeps the editor open with what was typed.
    daten.FieldByName("Meter")->OnValidate = [](TField* f) {
        if (f->AsInteger() < 0)
            throw EDatabaseError("Meter dürfen nicht negativ sein");
    };
    grid.SetCol(colOf("Meter"));
    key(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    // Row 2's Meter is 2 * 100.
    EXPECT_EQ(grid.InplaceEditor()->text(), "200");
    grid.InplaceEditor()->selectAll();
    type(grid.InplaceEditor(), "-5");
    key(grid.InplaceEditor(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(errors, QStringList{"Meter dürfen nicht negativ sein"});
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.InplaceEditor()->text(), "-5");
    // Escape leaves the editor, a second one cancels the record.
    key(grid.InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid.EditorMode());
    key(&grid, Qt::Key_Escape);
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(daten.FieldByName("Meter")->AsInteger(), 200);

    // A whole-number cell keeps what it cannot hold as typed, a decimal separator or a letter,
    // also as the key that opens the editor: the value is refused whole with the field's message,
    // naming the column by its title, never stored as another number (2,5 as 25).
    grid.Columns()[colOf("Meter") - grid.FixedCols()]->Title().SetCaption(QStringLiteral("Distanz"));
    for (const char* typed : {"2,5", "2.5", "2a", ",5"}) {
        SCOPED_TRACE(typed);
        errors.clear();
        // ",5" opens the editor with the comma itself, checking that the opening key is judged
        // like any other character. The other cases open with F2 and select all, so typing
        // replaces the 200.
        if (typed[0] == ',') {
            type(&grid, QStringLiteral(","));
            ASSERT_TRUE(grid.EditorMode());
            type(grid.InplaceEditor(), QString::fromLatin1(typed + 1));
        } else {
            key(&grid, Qt::Key_F2);
            grid.InplaceEditor()->selectAll();
            type(grid.InplaceEditor(), QString::fromLatin1(typed));
        }
        ASSERT_TRUE(grid.EditorMode());
        EXPECT_EQ(grid.InplaceEditor()->text(), QString::fromLatin1(typed));
        key(grid.InplaceEditor(), Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(errors, QStringList{QStringLiteral("'%1' ist keine ganze Zahl: Das Feld 'Distanz' nimmt nur ganze "
                                                     "Zahlen auf.")
                                          .arg(QString::fromLatin1(typed))});
        EXPECT_TRUE(grid.EditorMode());
        EXPECT_EQ(grid.InplaceEditor()->text(), QString::fromLatin1(typed));
        EXPECT_EQ(daten.FieldByName("Meter")->AsInteger(), 200);
        // The editor and then the pending edit are left, so each case starts from the stored
        // record.
        key(grid.InplaceEditor(), Qt::Key_Escape);
        key(&grid, Qt::Key_Escape);
    }
    // No refused text reached the file as a number.
    EXPECT_EQ(stored("SELECT Meter FROM daten WHERE dat_Id = 2"), "200");

    // A read-only grid opens no editor.
    grid.SetReadOnly(true);
    key(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.EditorMode());
}

TEST_F(DBGridTest, PickListAndLookupFieldWriteTheChosenText)
{
    // Adding columns switches to csCustomized and drops the default set. Only Ort and Sport
    // remain, so with the indicator ColCount is 3.
    grid.Columns().Add()->SetFieldName("Ort");
    TColumn* sportCol = grid.Columns().Add();
    sportCol->SetFieldName("Sport");
    sportCol->Title().SetCaption("Sportart");
    grid.Columns()[0]->SetPickList({"Berlin", "Hamburg", "München"});
    EXPECT_EQ(grid.Columns().State(), csCustomized);
    EXPECT_EQ(grid.ColCount(), 3);
    grid.setFocus();

    key(&grid, Qt::Key_F2);
    auto* ed = qobject_cast<TInplaceEditList*>(grid.InplaceEditor());
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->EditStyle(), TInplaceEditList::esPickList);
    // Alt+Down opens the pick list. Return inside the list copies the chosen entry into the editor
    // and closes the list, but leaves the editor open. A second Return is needed to write the
    // field.
    key(ed, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ed->ListVisible());
    ed->PickListBox()->setCurrentRow(1);
    key(ed->PickListBox(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(ed->ListVisible());
    EXPECT_EQ(ed->text(), "Hamburg");
    EXPECT_TRUE(grid.EditorMode());
    key(ed, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Hamburg");
    // Moving to the next record posts record 1.
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(stored("SELECT Ort FROM daten WHERE dat_Id = 1"), "Hamburg");

    // The lookup column lists the lookup table and writes the chosen entry's key.
    key(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.SelectedField()->FieldName(), "Sport");
    key(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    EXPECT_EQ(ed->PickList(), (QStringList{"Laufen", "Radfahren", "Schwimmen"}));
    EXPECT_EQ(ed->text(), "Laufen");
    ed->DropDown();
    // Entry 2 is Schwimmen, so key 3 goes into Sportart and the lookup text follows it.
    ed->PickListBox()->setCurrentRow(2);
    key(ed->PickListBox(), Qt::Key_Return, Qt::NoModifier, "\r");
    key(ed, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(daten.FieldByName("Sportart")->AsInteger(), 3);
    EXPECT_EQ(daten.FieldByName("Sport")->AsString(), "Schwimmen");
    // Moving away posts record 2 to the file.
    key(&grid, Qt::Key_Up);
    EXPECT_EQ(stored("SELECT Sportart FROM daten WHERE dat_Id = 2"), "3");

    // What is typed completes to the first entry beginning with it; a character no entry goes on
    // with is refused.
    key(&grid, Qt::Key_Down);
    key(&grid, Qt::Key_F2);
    ed->selectAll();
    // "r" completes to Radfahren and selects "adfahren" as the remainder. "x" would make "Rx",
    // which no entry begins with, so it is refused and the text stays. "T" is refused in the same
    // way.
    type(ed, "rx");
    EXPECT_EQ(ed->text(), "Radfahren");
    EXPECT_EQ(ed->selectedText(), "adfahren");
    type(ed, "T");
    EXPECT_EQ(ed->text(), "Radfahren");
    key(ed, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(daten.FieldByName("Sportart")->AsInteger(), 2);

    // A text that is not in the lookup list (pasted) is refused and the key kept.
    key(&grid, Qt::Key_F2);
    // setText bypasses key handling. setModified marks the text as changed, so Return tries to
    // write it and the lookup refuses it.
    ed->setText(QStringLiteral("Tauchen"));
    ed->setModified(true);
    key(ed, Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Tauchen"));
    EXPECT_EQ(daten.FieldByName("Sportart")->AsInteger(), 2);
}

TEST_F(DBGridTest, LookupColumnOffersAndTakesOnlyTheRowsItsConditionAccepts)
{
    // The filters are installed and the constraint set while daten is closed, and only then is
    // daten reopened. The test relies on this order.
    InstallDataSetFilters();
    daten.Close();
    // Excludes Spo_Id 2 (Radfahren) from the list and from what the column accepts.
    daten.FieldByName("Sport")->SetCustomConstraint("Spo_Id <> 2");
    daten.Open();
    grid.setFocus();
    grid.SetCol(colOf("Sport"));
    key(&grid, Qt::Key_F2);
    auto* ed = qobject_cast<TInplaceEditList*>(grid.InplaceEditor());
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(grid.EditorMode());
    EXPECT_EQ(ed->PickList(), (QStringList{"Laufen", "Schwimmen"}));
    // Record 1's key is 2, so no accepted entry matches and the editor starts empty.
    EXPECT_EQ(ed->text(), "");  // the row's key 2 names a refused row
    EXPECT_EQ(sport.RecNo(), 1) << "reading the list did not move the lookup table";

    // A text of a refused row is no valid entry, although the lookup table holds it: typing it
    // gets nowhere, and set all the same it is refused.
    ed->selectAll();
    // None of the letters of "Radfahren" begins Laufen or Schwimmen on its own, so each is refused
    // and the text stays empty.
    type(ed, "Radfahren");
    EXPECT_EQ(ed->text(), "");
    ed->setText(QStringLiteral("Radfahren"));
    ed->setModified(true);
    key(ed, Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Radfahren"));
    EXPECT_EQ(daten.FieldByName("Sportart")->AsInteger(), 2);

    ed->selectAll();
    // "s" completes to Schwimmen and the rest continues it. The entry's own spelling is written,
    // and no further error appears.
    type(ed, "schwimmen");
    key(ed, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(daten.FieldByName("Sportart")->AsInteger(), 3);
    EXPECT_EQ(daten.FieldByName("Sport")->AsString(), "Schwimmen");
}

TEST_F(DBGridTest, OptionsTitlesAndClicks)
{
    std::vector<QString> titles, cells;
    grid.OnTitleClick = [&](TColumn* c) { titles.push_back(c->FieldName()); };
    grid.OnCellClick = [&](TColumn* c) { cells.push_back(c->FieldName()); };
    // Row 0 is the title row and fires OnTitleClick only. Row 2 is a data cell, which fires
    // OnCellClick and makes record 2 current.
    click(grid.CellRect(colOf("Ort"), 0).center());
    click(grid.CellRect(colOf("Meter"), 2).center());
    EXPECT_EQ(titles, std::vector<QString>{"Ort"});
    EXPECT_EQ(cells, std::vector<QString>{"Meter"});
    EXPECT_EQ(daten.RecNo(), 2);

    // Record 2 sat in grid row 2 below the title. Without the title row it moves to row 1 while
    // the window still starts at Ort1.
    grid.SetOptions(grid.Options() & ~TDBGridOptions(dgIndicator | dgTitles));
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Row(), 1) << "the current record keeps its place in the window";
    EXPECT_EQ(drawnColumn("Ort").first(), "Ort1");

    // With no fixed columns left, a selected row spans grid columns 0 to ColCount - 1.
    grid.SetOptions(grid.Options() | dgRowSelect | dgAlwaysShowSelection);
    const TGridRect sel = grid.Selection();
    EXPECT_EQ(sel.Left, 0);
    EXPECT_EQ(sel.Right, grid.ColCount() - 1);

    // Hidden columns leave the grid; a user's column drag reorders the columns.
    grid.Columns()[0]->SetVisible(false);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Columns().State(), csDefault);

    // Indicator and titles come back before rendering, so the image holds every part checked
    // below.
    grid.SetOptions(grid.Options() | dgIndicator | dgTitles);
    QImage img(grid.viewport()->size(), QImage::Format_ARGB32);
    grid.viewport()->render(&img);
    SaveTestPicture(img, QStringLiteral("grid-shots/dbgrid"));

    // What the picture shows: the current record's row highlighted over all its columns, the
    // indicator's arrow in that row only, numbers right-aligned, the titles on the fixed colour.
    const auto inkIn = [&](const QRect& r, const QColor& background) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += img.pixelColor(x, y) != background;
        return n;
    };
    // Unlike colOf, this skips hidden columns when counting grid columns.
    const auto shownCol = [&](const QString& field) {  // the grid column, past the hidden one
        int c = grid.FixedCols();
        for (int i = 0; i < grid.Columns().Count(); ++i) {
            if (!grid.Columns()[i]->Visible())
                continue;
            if (grid.Columns()[i]->FieldName() == field)
                return c;
            ++c;
        }
        return -1;
    };
    const int current = grid.Row();
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    for (const char* field : {"Ort", "Meter", "Sport"}) {
        // One pixel in from the cell's corner skips the grid line. The current row is highlighted
        // in every shown column, and the row below is in the grid's normal colour.
        EXPECT_EQ(img.pixelColor(grid.CellRect(shownCol(field), current).topLeft() + QPoint(1, 1)), highlight) << field;
        EXPECT_EQ(img.pixelColor(grid.CellRect(shownCol(field), current + 1).topLeft() + QPoint(1, 1)), grid.Color())
            << field;
    }
    const QRect arrowHere = grid.CellRect(0, current).adjusted(1, 1, -1, -1);
    const QRect noArrow = grid.CellRect(0, current + 1).adjusted(1, 1, -1, -1);
    EXPECT_GT(inkIn(arrowHere, grid.FixedColor()), 0);
    EXPECT_EQ(inkIn(noArrow, grid.FixedColor()), 0);
    QRect meter = grid.CellRect(shownCol("Meter"), current + 1).adjusted(1, 1, -1, -1);
    // Meter is right-aligned, so the left half of the next row's cell stays blank and only the
    // right half has ink.
    EXPECT_EQ(inkIn(meter.adjusted(0, 0, -meter.width() / 2, 0), grid.Color()), 0) << "nothing in the left half";
    EXPECT_GT(inkIn(meter.adjusted(meter.width() / 2, 0, 0, 0), grid.Color()), 0);
    EXPECT_EQ(img.pixelColor(grid.CellRect(shownCol("Ort"), 0).topLeft() + QPoint(1, 1)), grid.FixedColor());
    EXPECT_GT(inkIn(grid.CellRect(shownCol("Ort"), 0).adjusted(1, 1, -1, -1), grid.FixedColor()), 0) << "the title";
}

TEST_F(DBGridTest, DownAtTheLastRecordAppendsAndAnUntouchedNewRecordIsDropped)
{
    grid.setFocus();
    grid.SetCol(colOf("Ort"));
    // Down from the last record appends a new record, shown in the last grid row.
    key(&grid, Qt::Key_End, Qt::ControlModifier);
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.State(), dsInsert);
    EXPECT_EQ(grid.Row(), grid.RowCount() - 1) << "the new record is the grid's last row";
    // Down on a new record with nothing typed appends no second one.
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.State(), dsInsert) << "an empty new record at the end is not appended twice";
    key(&grid, Qt::Key_Up);
    EXPECT_EQ(daten.State(), dsBrowse) << "Up drops the empty new record";
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Ort50");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten"), "50");

    // A filled-in new record is posted by Down, which appends the next one.
    key(&grid, Qt::Key_Down);
    // Typing opens the editor. Down inside it posts the record (which becomes dat_Id 51) and
    // appends the next.
    type(&grid, "N");
    key(grid.InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(stored("SELECT Ort FROM daten WHERE dat_Id = 51"), "N");
    EXPECT_EQ(daten.State(), dsInsert);
    key(&grid, Qt::Key_Up);
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten"), "51");

    // An inserted record in between is dropped by Down, which then moves nowhere.
    key(&grid, Qt::Key_Home, Qt::ControlModifier);
    // Insert opens a new record before record 1. Down drops it untouched and stays on Ort1.
    key(&grid, Qt::Key_Insert);
    ASSERT_EQ(daten.State(), dsInsert);
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Ort1");

    // Without editing, or read-only, Down at the end stays on the last record.
    for (int variant = 0; variant < 2; ++variant) {
        grid.SetReadOnly(variant == 0);
        grid.SetOptions(variant == 0 ? grid.Options() : grid.Options() & ~TDBGridOptions(dgEditing));
        key(&grid, Qt::Key_End, Qt::ControlModifier);
        key(&grid, Qt::Key_Down);
        EXPECT_EQ(daten.State(), dsBrowse) << variant;
        EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "N") << variant;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(DBGridTest, LeavingTheGridDropsAnUntouchedNewRecordWithCancelOnExit)
{
    // A host window with a line edit gives focus somewhere to go when it leaves the grid.
    QWidget host;
    QLineEdit other(&host);
    grid.setParent(&host);
    // Unparent is destroyed before host, so the grid is detached first. Otherwise host would
    // delete its child grid, which the fixture then destroys again.
    struct Unparent {
        TDBGrid& g;
        ~Unparent() { g.setParent(nullptr); }
    } unparent{grid};
    host.show();
    host.activateWindow();
    QApplication::processEvents();
    grid.setFocus();
    ASSERT_TRUE(grid.hasFocus());
    grid.SetCol(colOf("Ort"));
    // Record 5 is current before the inserts.
    daten.MoveBy(4);

    key(&grid, Qt::Key_Insert);
    ASSERT_EQ(daten.State(), dsInsert);
    other.setFocus();
    EXPECT_EQ(daten.State(), dsBrowse) << "the untouched new record is dropped";
    EXPECT_EQ(daten.RecNo(), 5);

    // What the editor holds is kept: written into the field, the record stays open.
    grid.setFocus();
    key(&grid, Qt::Key_Insert);
    type(&grid, "N");
    type(grid.InplaceEditor(), "eu");
    ASSERT_TRUE(grid.InplaceEditor()->hasFocus());
    other.setFocus();
    EXPECT_EQ(daten.State(), dsInsert);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Neu");
    daten.Cancel();

    // Without the option the new record waits for the user.
    grid.SetOptions(grid.Options() & ~TDBGridOptions(dgCancelOnExit));
    grid.setFocus();
    key(&grid, Qt::Key_Insert);
    other.setFocus();
    EXPECT_EQ(daten.State(), dsInsert);
    daten.Cancel();
    // None of the inserted records reached the file.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten"), "50");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(DBGridTest, CtrlDeleteAsksBeforeDeletingWithConfirmDelete)
{
    // Queued answers are handed out to message boxes in turn, and every shown box is recorded.
    ScriptedAnswers::clear();
    grid.setFocus();
    // The first box is answered with Cancel, so nothing is deleted.
    ScriptedAnswers::pushMessageAnswer(mrCancel);
    key(&grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    const RecordedMessage box = ScriptedAnswers::lastMessage();
    EXPECT_EQ(box.Text, "Datensatz löschen?");
    EXPECT_EQ(box.Type, mtConfirmation);
    EXPECT_EQ(box.Buttons, mbOKCancel);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten"), "50") << "Abbrechen keeps the record";

    ScriptedAnswers::pushMessageAnswer(mrOk);
    key(&grid, Qt::Key_Delete, Qt::ControlModifier);
    // Ok deletes record 1, and the next record, Ort2, becomes current.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten WHERE dat_Id = 1"), "0");
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Ort2");

    grid.SetOptions(grid.Options() & ~TDBGridOptions(dgConfirmDelete));
    key(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ScriptedAnswers::messages().size(), 2) << "without dgConfirmDelete no box is shown";
    // Without confirmation, Ort2 goes too, leaving 48 rows.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten"), "48");

    // Delete without Ctrl, or in a read-only grid, deletes nothing.
    key(&grid, Qt::Key_Delete);
    grid.SetReadOnly(true);
    key(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM daten"), "48");
    // An empty list means every queued answer was used, so no box was expected and skipped.
    EXPECT_EQ(ScriptedAnswers::unusedAnswers(), QStringList());
    ScriptedAnswers::clear();
}

TEST_F(DBGridTest, ARowSelectingGridShowsNoSelectionBarWithoutARecord)
{
    grid.SetOptions(grid.Options() | dgRowSelect);
    grid.setFocus();
    // Makes the grid the active window before the highlight colour is read and compared with what
    // is painted.
    QApplication::setActiveWindow(&grid);
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    // Pixels of the selection colour in the first data row.
    auto selected = [&] {
        QImage img(grid.viewport()->size(), QImage::Format_ARGB32);
        grid.viewport()->render(&img);
        // Spans row 1 from the first data column to the last. Its x range is clamped to the image,
        // since cells can reach past the viewport.
        const QRect row = grid.CellRect(grid.FixedCols(), 1).united(grid.CellRect(grid.ColCount() - 1, 1));
        int n = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = std::max(0, row.left()); x <= std::min(img.width() - 1, row.right()); ++x)
                n += img.pixelColor(x, y) == highlight;
        return n;
    };
    ASSERT_GT(selected(), 0);  // a record's row is drawn selected
    // The rows are deleted through the separate connection while daten is closed, so reopening
    // finds the table empty.
    daten.Close();
    exec("DELETE FROM daten");
    daten.Open();
    ASSERT_TRUE(daten.IsEmpty());
    EXPECT_EQ(selected(), 0);
}

TEST_F(DBGridTest, ABlobColumnIsEditedOnlyThroughItsButton)
{
    // One row whose blob holds the three bytes checked later.
    exec("CREATE TABLE bilder (id INTEGER PRIMARY KEY, bild BLOB); INSERT INTO bilder VALUES (1, x'424D00');");
    TTable pictures;
    pictures.SetConnection(&conn);
    pictures.SetTableName("bilder");
    pictures.AddField("id", ftInteger);
    pictures.AddField("bild", ftBlob);
    pictures.Open();
    TDataSource source;
    source.SetDataSet(&pictures);
    // A grid of its own. It is declared after the source and the table, so it is destroyed before
    // them.
    TDBGrid g;
    g.resize(300, 100);
    g.SetDataSource(&source);
    g.Columns().Add()->SetFieldName("id");
    TColumn* picture = g.Columns().Add();
    picture->SetFieldName("bild");
    int clicks = 0;
    g.OnEditButtonClick = [&](QObject*) { ++clicks; };
    g.show();
    QApplication::processEvents();

    // Without a button the blob cell gets no editor; with one the editor offers only the button.
    g.SetSelectedIndex(1);
    g.ShowEditor();
    EXPECT_FALSE(g.EditorMode());
    picture->SetButtonStyle(cbsEllipsis);
    g.ShowEditor();
    ASSERT_TRUE(g.EditorMode());
    EXPECT_TRUE(g.InplaceEditor()->isReadOnly());
    // Ctrl+Return in the read-only editor presses the button once and runs OnEditButtonClick.
    key(g.InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    g.HideEditor();
    EXPECT_EQ(pictures.State(), dsBrowse);
    // The blob still holds the bytes it was inserted with, and the record was never put into
    // editing.
    EXPECT_EQ(pictures.FieldByName("bild")->AsBytes(), QByteArray("BM\0", 3));
    // The other columns still edit as text.
    g.SetSelectedIndex(0);
    g.ShowEditor();
    ASSERT_TRUE(g.EditorMode());
    EXPECT_FALSE(g.InplaceEditor()->isReadOnly());
    g.HideEditor();
}

}  // namespace
