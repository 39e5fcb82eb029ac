// The panel grid over a real table: its size rules, one picture per record and background
// panels after the last, the keys and the mouse that move the dataset, the flat border, and
// what the user typed surviving the pictures of the other panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testenv.h"
#include "traininglog/orvdbgrid.h"

namespace {

// Each test gets its own SQLite file in a temporary folder holding one table, daten, and a grid
// whose panels carry a label bound to Ort and an edit bound to Meter. Errors reported through the
// exception presenter are collected in errors, so tests can require that none occurred.
class PanelGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = tmp.file("panels.orv");
        exec("CREATE TABLE daten (dat_Id INTEGER PRIMARY KEY, Ort VARCHAR(30), Meter INTEGER)");
        // The previous presenter is kept and put back in TearDown, so the collector, which
        // captures this fixture, does not outlive the test.
        previousPresenter = SetExceptionPresenter([this](const QString& m) { errors << m; });
    }
    void TearDown() override { SetExceptionPresenter(previousPresenter); }

    // Uses a separate raw connection that is opened and closed on each call, so rows written
    // before open() are in the file when the table opens. A failed ASSERT returns from this helper
    // only, not from the test.
    void exec(const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        char* err = nullptr;
        // err is set only when the statement fails, hence the null check before streaming it;
        // sqlite3_free accepts a null pointer.
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Counts rows through a fresh connection, so it sees only what has actually reached the file,
    // not what the dataset holds in memory. The return codes are not checked.
    int storedCount()
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM daten", -1, &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    // Opens the table with n units "Ort1".. and a grid of `rows` panels of 200 x 40 showing the
    // place in a label and in an edit.
    void open(int n, int rows)
    {
        // All inserts form one script run by a single exec. For example, n = 2 gives (1, 'Ort1',
        // 100) and (2, 'Ort2', 200). With n = 0 the string stays empty and exec is skipped, so the
        // table opens empty.
        QString sql;
        for (int i = 1; i <= n; ++i)
            sql += QString("INSERT INTO daten VALUES (%1, 'Ort%1', %2);").arg(i).arg(i * 100);
        if (!sql.isEmpty())
            exec(sql);
        conn.Open(file);
        daten.SetConnection(&conn);
        daten.SetTableName("daten");
        daten.SetIndexFieldNames("dat_Id");
        // The fields are declared before Open so that FieldByName on Ort and Meter works once the
        // table is open.
        daten.AddField("dat_Id", ftAutoInc);
        daten.AddField("Ort", ftString, 30);
        daten.AddField("Meter", ftInteger);
        daten.Open();
        src.SetDataSet(&daten);

        // The controls are created as children of the grid before Loaded(). A later test expects
        // Loaded to move them onto the live panel with the geometry set here.
        text = new TDBText(&grid);
        text->setGeometry(10, 4, 80, 16);
        text->SetDataField("Ort");
        edit = new TDBEdit(&grid);
        edit->setGeometry(100, 4, 80, 22);
        edit->SetDataField("Meter");
        grid.Loaded();
        grid.SetPanelWidth(200);
        grid.SetPanelHeight(40);
        grid.SetRowCount(rows);
        grid.SetColor(clWhite);
        grid.SetDataSource(&src);
        grid.show();
        QApplication::processEvents();
    }

    // Sends only a press, no release, through notify, so the grid's own key handling runs as it
    // would for a real key. The text argument is what makes an edit insert a character.
    void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& t = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, t);
        QApplication::instance()->notify(target, &press);
    }
    // The press reports LeftButton as held and the release reports no button held, as a real click
    // does. The global position is mapped from the widget point.
    void click(QWidget* target, QPoint p)
    {
        for (auto t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), QPointF(target->mapToGlobal(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::instance()->notify(target, &e);
        }
    }
    // Paints the grid once; returns the place each panel showed when OnPaintPanel ran for it.
    QMap<int, QString> paintedPlaces(QImage* picture = nullptr)
    {
        QMap<int, QString> places;
        // The handler records the dataset's current Ort while each panel is painted. This shows
        // which record the grid moved to for that panel. It captures the local map by reference,
        // so it is cleared again right after the grab.
        grid.OnPaintPanel = [&](TorvDBCtrlGrid*, int index) { places[index] = daten.FieldByName("Ort")->AsString(); };
        // grab() renders at once, so every OnPaintPanel call happens inside this line.
        const QImage img = grid.grab().toImage();
        grid.OnPaintPanel = nullptr;
        if (picture)
            *picture = img;
        return places;
    }

    // Members are destroyed in reverse order: the grid first, then the source, the table and the
    // connection, and the temporary folder last, after the connection has closed its file.
    TempFolder tmp;
    QString file;
    TConnection conn;
    TTable daten;
    TDataSource src;
    TorvDBCtrlGrid grid;
    // These two pointers are owned through their Qt parent, not by the fixture.
    TDBText* text = nullptr;
    TDBEdit* edit = nullptr;
    QStringList errors;
    ExceptionPresenter previousPresenter;
};

TEST_F(PanelGridTest, CountsAndSizesAreClampedAndTheGridTakesThePanelsSize)
{
    struct Case {
        void (TorvDBCtrlGrid::*set)(int);
        int (TorvDBCtrlGrid::*get)() const;
        int value, stored;
    };
    // Each case sets a value through a member pointer and checks the value that is kept. Counts
    // are held to 1..100, the panel height to at least 1 and the panel width to at most 65535.
    for (const Case& c : {Case{&TorvDBCtrlGrid::SetColCount, &TorvDBCtrlGrid::ColCount, 0, 1},
                          Case{&TorvDBCtrlGrid::SetColCount, &TorvDBCtrlGrid::ColCount, 101, 100},
                          Case{&TorvDBCtrlGrid::SetRowCount, &TorvDBCtrlGrid::RowCount, 250, 100},
                          Case{&TorvDBCtrlGrid::SetRowCount, &TorvDBCtrlGrid::RowCount, -3, 1},
                          Case{&TorvDBCtrlGrid::SetPanelHeight, &TorvDBCtrlGrid::PanelHeight, 0, 1},
                          Case{&TorvDBCtrlGrid::SetPanelWidth, &TorvDBCtrlGrid::PanelWidth, 70000, 65535}}) {
        // A fresh grid for each case, so one clamp cannot affect the next.
        TorvDBCtrlGrid g;
        (g.*c.set)(c.value);
        EXPECT_EQ((g.*c.get)(), c.stored) << c.value;
    }

    TorvDBCtrlGrid g;
    g.SetPanelWidth(169);
    g.SetPanelHeight(46);
    g.SetRowCount(8);
    g.show();
    QApplication::processEvents();
    // Eight rows of 46 pixels: 8 * 46 = 368. The width adds the style's scroll bar width to one
    // panel.
    EXPECT_EQ(g.height(), 368);
    EXPECT_EQ(g.width(), 169 + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g));
    // Sized from outside, the panels share the room.
    g.resize(g.width() + 31, 400);
    EXPECT_EQ(g.PanelWidth(), 200);
    EXPECT_EQ(g.PanelHeight(), 50);
    EXPECT_EQ(g.PanelCount(), 0);  // no dataset
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets every event still reach the grid. The bool adds 1 only for paint
    // events.
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(PanelGridTest, EveryRecordGetsAPanelAndTheRestShowTheBackground)
{
    open(3, 8);
    // The form's controls sit on the live panel, where the form put them.
    EXPECT_EQ(text->parentWidget(), grid.Panel());
    EXPECT_EQ(edit->parentWidget(), grid.Panel());
    EXPECT_EQ(edit->geometry(), QRect(100, 4, 80, 22));
    EXPECT_EQ(grid.PanelCount(), 3);
    daten.First();
    QImage img;
    const QMap<int, QString> places = paintedPlaces(&img);
    // Only indices 0 to 2 appear, so OnPaintPanel ran just for the three record panels and not for
    // the five background panels.
    EXPECT_EQ(places.keys(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(places.value(0), "Ort1");
    EXPECT_EQ(places.value(1), "Ort2");
    EXPECT_EQ(places.value(2), "Ort3");
    // The live panel shows the current record again after the pictures.
    EXPECT_EQ(text->text(), "Ort1");
    EXPECT_EQ(edit->text(), "100");
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Ort1");
    // The record panels carry their controls; panels 3 to 7 are empty background.
    auto whiteOnly = [&](int i) {
        // Inset by 2 pixels so that panel borders do not count. White is the colour set in open().
        const QRect r = grid.GetPanelBounds(i).adjusted(2, 2, -2, -2);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(whiteOnly(i)) << i;
    for (int i = 3; i < 8; ++i)
        EXPECT_TRUE(whiteOnly(i)) << i;

    // Painting the pictures settles: it asks for no further paint of the grid.
    QApplication::processEvents();
    PaintCounter counter;
    grid.installEventFilter(&counter);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(PanelGridTest, AnEmptyOpenDatasetShowsOnePanel)
{
    open(0, 4);
    EXPECT_EQ(grid.PanelCount(), 1);
    EXPECT_TRUE(grid.Panel()->isVisible());
    EXPECT_EQ(text->text(), "");
    daten.Close();
    // Closing the dataset drops even the single panel and hides the live panel.
    EXPECT_EQ(grid.PanelCount(), 0);
    EXPECT_FALSE(grid.Panel()->isVisible());
}

TEST_F(PanelGridTest, ArrowsMoveBetweenPanelsAndDownOnTheLastAppendsOnlyWhenAllowed)
{
    open(3, 4);
    daten.First();
    grid.setFocus();
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_EQ(grid.PanelIndex(), 1);
    // The live panel moves to the bounds of the panel of the new current record.
    EXPECT_EQ(grid.Panel()->geometry(), grid.GetPanelBounds(1));
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.RecNo(), 3);

    // On the last record with inserting off, Down leaves the dataset browsing record 3.
    grid.SetAllowInsert(false);
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(daten.RecNo(), 3);

    grid.SetAllowInsert(true);
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.State(), dsInsert);
    // The new record takes panel 3, the row after the last record.
    EXPECT_EQ(grid.PanelIndex(), 3);
    // Leaving the new record untouched drops it again.
    key(&grid, Qt::Key_Up);
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(daten.RecordCount(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(PanelGridTest, PagesScrollUnderTheCurrentPanelAndTheScrollBarFollows)
{
    open(20, 3);
    daten.First();
    grid.setFocus();
    // With three rows a page is three records, so record 1 goes to record 4, shown on the top
    // panel. The scroll bar value equals the record number, and its maximum is the record count,
    // 20.
    key(&grid, Qt::Key_PageDown);
    EXPECT_EQ(daten.RecNo(), 4);
    EXPECT_EQ(grid.PanelIndex(), 0);
    EXPECT_EQ(grid.ScrollBar()->value(), 4);
    EXPECT_EQ(grid.ScrollBar()->maximum(), 20);
    // The three panels now show records 4, 5 and 6.
    EXPECT_EQ(paintedPlaces().value(2), "Ort6");

    key(&grid, Qt::Key_Down);
    key(&grid, Qt::Key_Down);
    key(&grid, Qt::Key_Down);
    EXPECT_EQ(daten.RecNo(), 7);
    // Records 5 and 6 reach panels 1 and 2. Record 7 cannot go lower, so the panels scroll and it
    // stays on panel 2.
    EXPECT_EQ(grid.PanelIndex(), 2);  // the panels scrolled by one
    key(&grid, Qt::Key_End);
    EXPECT_EQ(daten.RecNo(), 20);
    EXPECT_EQ(grid.PanelIndex(), 2);
    // The scroll bar moves the dataset too: its minimum leads to record 1.
    grid.ScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(daten.RecNo(), 1);
    EXPECT_EQ(grid.ScrollBar()->value(), 1);
}

TEST_F(PanelGridTest, ClickOnAnotherPanelMovesThereAndReachesTheControlUnderTheMouse)
{
    open(5, 5);
    // Made the active window so that the focus changes the grid makes show up in
    // QApplication::focusWidget().
    QApplication::setActiveWindow(&grid);
    daten.First();
    // The edit lies at 100..180 of every panel.
    click(&grid, grid.GetPanelBounds(3).topLeft() + QPoint(120, 10));
    EXPECT_EQ(daten.RecNo(), 4);
    EXPECT_EQ(grid.PanelIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(grid.EditMode());

    // Return in the edit hands the focus back to the grid.
    key(edit, Qt::Key_Return);
    EXPECT_FALSE(grid.EditMode());
    // A click on the label of another panel moves there and leaves the focus on the grid.
    int clicks = 0;
    grid.OnClick = [&](QObject*) { ++clicks; };
    // At x + 20, y + 10 the point falls on the label (10..90 by 4..20). The click moves to record
    // 2 and fires OnClick once, but does not start editing.
    click(&grid, grid.GetPanelBounds(1).topLeft() + QPoint(20, 10));
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(grid.EditMode());
}

TEST_F(PanelGridTest, TypedTextSurvivesThePicturesAndTabMovesToTheNextRecord)
{
    open(3, 3);
    QApplication::setActiveWindow(&grid);
    daten.First();
    grid.SetEditMode(true);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // Selecting all lets the first 7 replace 100, giving 77 after two keys and putting the dataset
    // into dsEdit.
    edit->selectAll();
    key(edit, Qt::Key_7, Qt::NoModifier, "7");
    key(edit, Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_EQ(daten.State(), dsEdit);
    // Painting the other panels moves the dataset away and back, yet the edit keeps 77 and the
    // record stays in edit.
    const QMap<int, QString> places = paintedPlaces();
    EXPECT_EQ(places.value(1), "Ort2");
    EXPECT_EQ(edit->text(), "77");

    // Tab from the only control wraps to the next record: the edit is saved on the way.
    key(edit, Qt::Key_Tab);
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Back on record 1 to show that the Tab posted 77.
    daten.First();
    EXPECT_EQ(daten.FieldByName("Meter")->AsInteger(), 77);

    // Escape in the edit cancels its change and goes back to the grid.
    grid.SetEditMode(true);
    edit->selectAll();
    key(edit, Qt::Key_5, Qt::NoModifier, "5");
    key(edit, Qt::Key_Escape);
    EXPECT_EQ(daten.State(), dsBrowse);
    // After Escape the edit shows the stored 77 again, not the typed 5.
    EXPECT_EQ(edit->text(), "77");
    EXPECT_FALSE(grid.EditMode());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(PanelGridTest, CtrlDeleteDeletesOnlyWhenAllowed)
{
    open(3, 3);
    daten.First();
    grid.setFocus();
    // A plain Delete does nothing. Ctrl+Delete deletes only when allowed, and storedCount shows
    // whether the deletion reached the file.
    key(&grid, Qt::Key_Delete);
    EXPECT_EQ(storedCount(), 3);
    grid.SetAllowDelete(false);
    key(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(storedCount(), 3);
    grid.SetAllowDelete(true);
    key(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(grid.PanelCount(), 2);
}

TEST_F(PanelGridTest, FlatBorderDrawsOneLineBetweenStackedPanels)
{
    open(4, 4);
    daten.First();
    grid.SetPanelBorder(gbFlat);
    grid.SetBorderColor(clRed);
    const QImage img = grid.grab().toImage();
    const QColor red(255, 0, 0);
    // Panels are 40 high, so neighbours meet at y = 40, 80 and 120. Red exactly there, but not one
    // pixel above or below, means one shared line rather than two borders side by side.
    for (int boundary : {40, 80, 120}) {
        EXPECT_EQ(img.pixelColor(50, boundary), red) << boundary;
        EXPECT_NE(img.pixelColor(50, boundary - 1), red) << boundary;
        EXPECT_NE(img.pixelColor(50, boundary + 1), red) << boundary;
    }
    // x = 0 and x = 199 are the outer columns of a 200-wide panel, and y = 60 lies inside panel 1.
    EXPECT_EQ(img.pixelColor(0, 60), red);    // left edge
    EXPECT_EQ(img.pixelColor(199, 60), red);  // right edge
}

TEST_F(PanelGridTest, SelectedColourFollowsTheColourUntilSetApart)
{
    TorvDBCtrlGrid g;
    // Until it is set on its own, the selected colour tracks SetColor. Once set, later colour
    // changes leave it alone.
    g.SetColor(clAqua);
    EXPECT_EQ(g.SelectedColor(), clAqua);
    g.SetSelectedColor(clNavy);
    g.SetColor(clLime);
    EXPECT_EQ(g.SelectedColor(), clNavy);
}

TEST_F(PanelGridTest, GridsCannotBeRepeatedOnThePanels)
{
    TorvDBCtrlGrid g;
    auto* inner = new TDBGrid(&g);
    inner->setObjectName("DBGrid1");
    // A TDBGrid among the grid's children makes Loaded throw EDatabaseError.
    EXPECT_THROW(g.Loaded(), EDatabaseError);
}

}  // namespace
