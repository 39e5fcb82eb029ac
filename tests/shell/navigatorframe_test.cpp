// The navigator on the program started as a user starts it: the overview list with its week
// rows, the search, the route take-over and the block tree with its buttons and drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <sqlite3.h>

#include "core/language.h"
#include "shell/explorerframe.h"
#include "shell/main.h"
#include "core/messageids.h"
#include "shell/navigatorframe.h"
#include "core/navigatorlists.h"
#include "core/orvdbserver.h"
#include "platform/db/connection.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/blockman.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/explorerlist.h"

namespace {

// A 16 x 16 BMP of one colour, as a hex literal for SQL.
QString bmpLiteral(const QColor& colour)
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
}

// Every row of the overview list as its texts.
QList<TOverviewRow> OverviewRows(TConnection& db, bool showWeeks, const TFormatSettings& fs)
{
    TOverviewList list;
    list.Fill(db, showWeeks, fs);
    QList<TOverviewRow> rows;
    for (int r = 0; r < list.Count(); ++r) {
        TOverviewRow row(ocCount);
        for (int c = 0; c < ocCount; ++c)
            row[c] = list.Text(r, c);
        rows.append(row);
    }
    return rows;
}

class NavigatorTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        SetClock([] { return EncodeDate(2005, 3, 15) + EncodeTime(10, 0, 0, 0); });
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = savedSettings_;
    }

    void start()
    {
        StartProgram({db.path()});
        ASSERT_NE(navigatorFrm, nullptr);
        ASSERT_TRUE(eingabe && eingabe->isVisible());
    }

    // A unit on a day (German date text), with sport, place, block and distance.
    void unit(const char* day, int sport = 1, const QString& place = "Wald", int block = 1, int metres = 5000,
              double duration = 0.03)
    {
        const TDateTime d = StrToDate(QString::fromLatin1(day), GermanFormatSettings());
        db.exec(QStringLiteral("INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                               "Belastungsstufe, Hoehendifferenz, Ort, trainingsblock) VALUES (%1, 0.3, 1, %2, %3, "
                               "%4, 1, 1, 0, '%5', %6)")
                    .arg(d)
                    .arg(duration)
                    .arg(metres)
                    .arg(sport)
                    .arg(QString(place).replace("'", "''"))
                    .arg(block));
    }
    void block(int id, const char* name, TDateTime created)
    {
        db.exec(QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                               "VALUES (%1, '%2', %3, 1, 1)")
                    .arg(id)
                    .arg(QString::fromLatin1(name))
                    .arg(created));
    }

    // The date column of the overview list below its title row.
    static QStringList dateColumn()
    {
        QStringList texts;
        for (int r = 1; r < navigatorFrm->StringGrid1->RowCount(); ++r)
            texts << navigatorFrm->StringGrid1->Cells(ocDate, r);
        return texts;
    }
    static int unitId() { return orvServer->daten.FieldByName("dat_Id")->AsInteger(); }
    static QTreeWidgetItem* findNode(const QString& text)
    {
        const auto found = navigatorFrm->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void selectNode(QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        navigatorFrm->TreeView1->setCurrentItem(node);
        node->setSelected(true);
    }
    static void showBlocks() { navigatorFrm->XPButton9->Click(); }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

}  // namespace

TEST_F(NavigatorTest, WeekRowsStandBetweenWeeksByNumberInEveryDateFormat)
{
    // 10.03.2004 and 16.03.2005 both lie in week 11: no week row between them.
    unit("10.03.2004");
    unit("16.03.2005");
    start();
    EXPECT_EQ(dateColumn(), QStringList({"Woche 11", "10.03.2004", "16.03.2005"}));

    // Sunday 13.03.2005 (week 10) and Monday 14.03.2005 (week 11) get one between them.
    unit("13.03.2005");
    unit("14.03.2005");
    orvServer->daten.Requery();
    navigatorFrm->Button1Click(nullptr);
    EXPECT_EQ(dateColumn(), QStringList({"Woche 11", "10.03.2004", "Woche 10", "13.03.2005", "Woche 11", "14.03.2005",
                                         "16.03.2005"}));
    // A week row carries the id -1 and holds nothing else.
    EXPECT_EQ(navigatorFrm->StringGrid1->Rows(5), QStringList({"", "Woche 11", "", "", "-1", "", ""}));

    // The keyboard steps over week rows from unit to unit.
    TStringGrid* grid = navigatorFrm->StringGrid1;
    grid->SetRow(2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(grid, &down);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(orvServer->daten.FieldByName("Datum")->AsDateTime(), EncodeDate(2005, 3, 13));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(grid, &up);
    EXPECT_EQ(grid->Row(), 2);
    QApplication::sendEvent(grid, &up);  // nothing above the first unit but its week row
    EXPECT_EQ(grid->Row(), 2);
    // The list's ends and its pages land on units, never on a week row.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Row;
    } ends[] = {
        {Qt::Key_End, Qt::ControlModifier, 7},
        {Qt::Key_Home, Qt::ControlModifier, 2},
        {Qt::Key_PageDown, Qt::NoModifier, 7},
        {Qt::Key_PageUp, Qt::NoModifier, 2},
    };
    for (const auto& e : ends) {
        QKeyEvent key(QEvent::KeyPress, e.Key, e.Modifiers);
        QApplication::sendEvent(grid, &key);
        EXPECT_EQ(grid->Row(), e.Row) << e.Key;
    }

    // The same rows with an ISO date format: a week row is told by its hidden id, not its text.
    TFormatSettings iso = GermanFormatSettings();
    iso.ShortDateFormat = "yyyy-mm-dd";
    iso.DateSeparator = '-';
    QStringList isoDates;
    for (const TOverviewRow& row : OverviewRows(orvServer->orvDB, true, iso))
        isoDates << row[ocDate];
    EXPECT_EQ(isoDates, QStringList({"Woche 11", "2004-03-10", "Woche 10", "2005-03-13", "Woche 11", "2005-03-14",
                                     "2005-03-16"}));
}

TEST_F(NavigatorTest, NavShowWeeksFalseHidesTheWeekRows)
{
    setProgramValue("navShowWeeks", false);
    unit("13.03.2005");
    unit("14.03.2005");
    start();
    EXPECT_EQ(dateColumn(), QStringList({"13.03.2005", "14.03.2005"}));
}

TEST_F(NavigatorTest, AnEmptyDatabaseListsTheTitleRowOnly)
{
    start();
    EXPECT_EQ(navigatorFrm->StringGrid1->RowCount(), 1);
    EXPECT_EQ(navigatorFrm->StringGrid1->Rows(0).mid(1, 3), QStringList({"Datum", "Ort", "Distanz"}));
}

TEST_F(NavigatorTest, ALoneTitleRowIsDrawnAsTitlesAndWhole)
{
    // In English, whose place title is longer than the column the list was laid out with. The
    // title row is the grid's only row here, so no fixed row: the grid would select it.
    setProgramValue("QuickLoadAktiviert", true);
    setProgramValue("QuickLoadFile", db.path());
    StartProgram({db.path(), "en"});
    TStringGrid* grid = navigatorFrm->StringGrid1;
    ASSERT_EQ(grid->RowCount(), 1);
    ASSERT_EQ(grid->Rows(0).mid(1, 3), QStringList({"Date", "Location", "Distance"}));
    const QFontMetrics fm(grid->font());
    for (int c : {ocDate, ocPlace, ocDistance})
        EXPECT_GE(grid->ColWidths(c), fm.horizontalAdvance(grid->Cells(c, 0)) + 4) << grid->Cells(c, 0).toStdString();

    grid->resize(228, 80);
    const QImage shot = grid->viewport()->grab().toImage();
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    int highlighted = 0;
    const QRect title = grid->CellRect(ocDate, 0).united(grid->CellRect(ocDistance, 0));
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            highlighted += shot.pixelColor(x, y) == highlight;
    EXPECT_EQ(highlighted, 0);
    EXPECT_EQ(shot.pixelColor(title.left() + 1, title.bottom() - 1), grid->FixedColor());
}

TEST_F(NavigatorTest, AWideWindowGivesTheNavigatorsPlacesTheRoom)
{
    unit("14.03.2005", 1, "Waldsee Runde");
    start();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    auto resized = [&](int width, int height) {
        MainForm->showNormal();
        MainForm->resize(width, height);
        QApplication::processEvents();
    };
    // Filled while the window was still small, the list was scrolled sideways to its current
    // unit; widened, it shows its first column (the sports' pictures) again.
    resized(400, 300);
    resized(1280, 800);
    // 228 pixels as laid out, or what the list's columns need in the screen's font.
    const int column = std::max(228, navigatorFrm->NeededWidth());
    EXPECT_EQ(MainForm->Panel5->width(), column);
    const int narrow = grid->ColWidths(ocPlace);

    resized(1920, 1080);
    EXPECT_EQ(MainForm->Panel5->width(), 342);
    EXPECT_EQ(navigatorFrm->width(), 342);
    EXPECT_EQ(grid->ColWidths(ocPlace), narrow + 342 - column);
    EXPECT_GE(grid->ColWidths(ocPlace), QFontMetrics(grid->font()).horizontalAdvance("Waldsee Runde") + 4);
    // Still no horizontal scrolling: the shown columns and their lines fit the list.
    int shown = 0;
    for (int c : {ocPicture, ocDate, ocPlace, ocDistance})
        shown += grid->ColWidths(c) + 1;
    EXPECT_LE(shown, grid->viewport()->width());
    EXPECT_EQ(grid->LeftCol(), 0);

    resized(1280, 800);
    EXPECT_EQ(MainForm->Panel5->width(), column);
    EXPECT_EQ(grid->ColWidths(ocPlace), narrow);
}

TEST_F(NavigatorTest, TheRightColumnHasOneWidthBeforeAndAfterADatabaseIsOpened)
{
    unit("14.03.2005", 1, "Stadtpark");
    // English without a database: the start page, the navigator hidden and never laid out.
    StartProgram({db.path(), "en"});
    ASSERT_FALSE(MainForm->databaseOpen());
    auto columnAt1280 = [] {
        MainForm->showNormal();
        MainForm->resize(1280, 800);
        QApplication::processEvents();
        return MainForm->Panel5->width();
    };
    const int before = columnAt1280();
    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();
    ASSERT_TRUE(MainForm->databaseOpen());
    const int after = columnAt1280();
    EXPECT_EQ(before, after);
    EXPECT_EQ(after, std::max(228, navigatorFrm->NeededWidth()));
    const QFontMetrics fm(navigatorFrm->StringGrid1->font());
    EXPECT_GE(navigatorFrm->StringGrid1->ColWidths(ocPlace), fm.horizontalAdvance("Stadtpark") + 4);
}

TEST_F(NavigatorTest, TheCurrentUnitStaysWhollyInViewWhenTheListGetsShorter)
{
    for (int day = 1; day <= 28; ++day)
        unit(qPrintable(QStringLiteral("%1.02.2005").arg(day, 2, 10, QLatin1Char('0'))));
    start();
    MainForm->showNormal();
    MainForm->resize(1280, 800);
    QApplication::processEvents();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    orvServer->daten.Last();
    ASSERT_EQ(grid->Row(), grid->RowCount() - 1);
    for (int height : {700, 560, 430}) {
        MainForm->resize(1280, height);
        QApplication::processEvents();
        EXPECT_LT(grid->Row(), grid->TopRow() + grid->VisibleRowCount()) << height;
        EXPECT_LE(grid->CellRect(ocDate, grid->Row()).bottom(), grid->viewport()->height()) << height;
    }
}

// The list's highlight stands on the unit the entry page shows, at the start and after another
// file is opened, never on a week row above it.
TEST_F(NavigatorTest, TheHighlightStandsOnTheShownUnitAfterAnOpen)
{
    for (const char* day : {"06.12.2004", "07.12.2004", "13.12.2004", "14.12.2004"})
        unit(day);
    AthleteDatabase other;
    other.exec("INSERT INTO daten (Datum, Form, Zeit, Meter, Sportart, Belastungsart, Belastungsstufe, Ort, "
               "trainingsblock) VALUES (38000, 1, 0.03, 3000, 1, 1, 1, 'Feld', 1), "
               "(38007, 1, 0.03, 3000, 1, 1, 1, 'Berg', 1), (38014, 1, 0.03, 3000, 1, 1, 1, 'Tal', 1)");
    start();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    auto shownUnitRow = [grid] {
        return QStringLiteral("%1 / %2 at %3")
            .arg(grid->Cells(ocDate, grid->Row()), grid->Cells(ocPlace, grid->Row()),
                 orvServer->daten.FieldByName("Datum")->DisplayText());
    };
    EXPECT_EQ(grid->Cells(ocUnitId, grid->Row()), QString::number(unitId())) << shownUnitRow().toStdString();
    for (const QString& file : {other.path(), db.path()}) {
        ScriptedAnswers::pushFileName(file);
        MainForm->FileOpen1->Execute();
        ASSERT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty());
        QApplication::processEvents();
        EXPECT_EQ(grid->Cells(ocUnitId, grid->Row()), QString::number(unitId())) << shownUnitRow().toStdString();
    }
}

TEST_F(NavigatorTest, UnitWithSplitsIsListedOnceInBlueAndWeekRowsCannotBeChosen)
{
    unit("14.03.2005", 1, "Wald", 1, 10500);
    unit("15.03.2005", 1, "Feld");
    db.exec(
        "INSERT INTO zeit (zei_Id, Meter, Zwischenzeit) VALUES (1, 1000, 0.003), (1, 2000, 0.006), (1, 3000, 0.009)");
    start();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    ASSERT_EQ(grid->RowCount(), 4);  // title, week 11, two units
    EXPECT_EQ(grid->Rows(2).mid(1), QStringList({"14.03.2005", "Wald", "10,5 km", "1", "1", "1"}));
    EXPECT_EQ(grid->Cells(ocSplitId, 3), "");

    // Drawn: the unit with splits in blue, the other in black.
    grid->resize(220, 120);
    navigatorFrm->selectCurrentUnit();  // the newest unit (row 3) is current
    grid->SetRow(3);
    const QImage shot = grid->grab().toImage();
    auto count = [&](int row, const QColor& c) {
        const QRect r = grid->CellRect(ocPlace, row);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += shot.pixelColor(x, y) == c;
        return n;
    };
    EXPECT_GT(count(2, QColor(0, 0, 255)), 0);
    EXPECT_EQ(count(2, QColor(0, 0, 0)), 0);
    // The title row above them: raised cells with their titles.
    const QImage view = grid->viewport()->grab().toImage();
    const QPalette& pal = grid->palette();
    const QRect title = grid->CellRect(ocPlace, 0);
    EXPECT_EQ(view.pixel(title.left() + 1, title.top()), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(view.pixel(title.left() + 1, title.bottom()), pal.color(QPalette::Mid).rgb());
    EXPECT_EQ(view.pixel(title.right() - 1, title.top() + 1), grid->FixedColor().rgb());
    int titleText = 0;
    for (int y = title.top() + 1; y < title.bottom(); ++y)
        for (int x = title.left() + 1; x < title.right(); ++x)
            titleText += view.pixel(x, y) == pal.color(QPalette::ButtonText).rgb();
    EXPECT_GT(titleText, 0);

    // A click on the week row neither selects it nor moves daten.
    orvServer->daten.Last();
    const int before = unitId();
    const QPoint at = grid->CellRect(ocDate, 1).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    EXPECT_EQ(unitId(), before);
    EXPECT_NE(grid->Row(), 1);

    // A click on a unit row moves daten there; moving daten selects its row.
    grid->SetRow(2);
    EXPECT_EQ(unitId(), 1);
    orvServer->daten.Last();
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(NavigatorTest, ASavedOrDeletedUnitTakesItsPlaceAsARefillListsIt)
{
    unit("10.03.2005", 1, "Wald");  // week 10
    unit("15.03.2005", 1, "Feld");  // week 11
    unit("16.03.2005", 1, "Berg");
    start();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    auto allRows = [grid] {
        QList<QStringList> rows;
        for (int r = 0; r < grid->RowCount(); ++r)
            rows << grid->Rows(r);
        return rows;
    };
    auto sameAsRefill = [&] {
        const QList<QStringList> shown = allRows();
        const int row = grid->Row();
        navigatorFrm->Button1Click(nullptr);
        EXPECT_EQ(shown, allRows());
        navigatorFrm->selectCurrentUnit();
        EXPECT_EQ(row, grid->Row());
    };

    // The first unit moved behind the last: its week row goes, it is listed last and selected.
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 1));
    orvServer->daten.Edit();
    orvServer->daten.FieldByName("Datum")->SetAsDateTime(EncodeDate(2005, 3, 17));
    orvServer->daten.FieldByName("Ort")->SetAsString("Moor");
    orvServer->daten.Post();
    EXPECT_EQ(dateColumn(), QStringList({"Woche 11", "15.03.2005", "16.03.2005", "17.03.2005"}));
    EXPECT_EQ(grid->Cells(ocPlace, 4), "Moor");
    EXPECT_EQ(grid->Row(), 4);
    sameAsRefill();

    // Moved back before the others, into a week of its own again.
    orvServer->daten.Edit();
    orvServer->daten.FieldByName("Datum")->SetAsDateTime(EncodeDate(2005, 3, 6));
    orvServer->daten.Post();
    EXPECT_EQ(dateColumn(), QStringList({"Woche 9", "06.03.2005", "Woche 11", "15.03.2005", "16.03.2005"}));
    EXPECT_EQ(grid->Row(), 2);
    sameAsRefill();

    // A deleted unit leaves the list; the others keep their rows.
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 2));
    orvServer->daten.Delete();
    EXPECT_EQ(dateColumn(), QStringList({"Woche 9", "06.03.2005", "Woche 11", "16.03.2005"}));
    sameAsRefill();
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join("\n").toStdString();
}

TEST_F(NavigatorTest, SearchBindsTheTypedTextAndMatchesShownDatesAndTimes)
{
    unit("14.03.2005", 1, "O'Brien Park", 1, 5000, 0.03125);  // 0:45:00
    unit("15.03.2005", 1, "Oberwald", 1, 12000, 0.05);
    start();
    navigatorFrm->XPButton7->Click();
    EXPECT_TRUE(navigatorFrm->pnl_suchen->isVisible());
    const struct {
        int Field;
        const char* Typed;
        int Matches;
    } cases[] = {
        {sfOrt, "O'Brien", 1}, {sfOrt, "o", 2},    {sfOrt, "'", 0},    {sfDatum, "15.03", 1},
        {sfDatum, "1", 2},     {sfMeter, "12", 1}, {sfZeit, "0:4", 1}, {sfZeit, "00:45", 1},
    };
    for (const auto& c : cases) {
        navigatorFrm->ComboBox1->setCurrentIndex(c.Field);
        navigatorFrm->UiOfficeEdit20001->setText(QString::fromUtf8(c.Typed));
        EXPECT_EQ(navigatorFrm->Label14->text(), QString::number(c.Matches)) << c.Field << " " << c.Typed;
    }
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join("\n").toStdString();

    navigatorFrm->ComboBox1->setCurrentIndex(sfOrt);
    navigatorFrm->UiOfficeEdit20001->setText("O'Brien");
    EXPECT_EQ(orvServer->navSuchen.FieldByName("Ort")->AsString(), "O'Brien Park");
    orvServer->daten.Last();
    navigatorFrm->XPButton2->Click();
    EXPECT_EQ(orvServer->daten.FieldByName("Ort")->AsString(), "O'Brien Park");
}

// A number cut on the left is another number (117000 read "7000"): the search list's distance,
// date and time columns hold their widest texts whole.
TEST_F(NavigatorTest, TheSearchListShowsWholeNumbers)
{
    unit("14.03.2005", 1, "Wald", 1, 35000);
    unit("15.03.2005", 2, "Rhein", 1, 117000, 0.2);
    start();
    navigatorFrm->XPButton7->Click();
    navigatorFrm->ComboBox1->setCurrentIndex(sfMeter);
    navigatorFrm->UiOfficeEdit20001->setText("1");
    ASSERT_EQ(navigatorFrm->Label14->text(), "1");
    TDBGrid* grid = navigatorFrm->DBGrid3;
    const QFontMetrics fm(grid->font());
    auto textRoom = [&](const char* field) {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == QLatin1String(field))
                return grid->Columns()[i]->Width() - 4;  // the cell draws its text 2 pixels in
        return -1;
    };
    EXPECT_GE(textRoom("Meter"), fm.horizontalAdvance("117000"));
    EXPECT_GE(textRoom("Datum"), fm.horizontalAdvance(orvServer->navSuchen.FieldByName("Datum")->DisplayText()));
    EXPECT_GE(textRoom("Zeit"), fm.horizontalAdvance(orvServer->navSuchen.FieldByName("Zeit")->DisplayText()));
}

TEST_F(NavigatorTest, BlocksOfHundredDaysAgoAreArchivedAndDropsReFileUnits)
{
    const TDateTime today = EncodeDate(2005, 3, 15);
    block(1, "Alt", today - 100 + 0.5);  // created exactly 100 days ago (05.12.2004), in the afternoon
    block(2, "Neu", today - 99);
    block(3, "Ziel", today - 10);
    unit("01.11.2004", 1, "Wald", 1);
    unit("01.12.2004", 1, "Wald", 2);
    unit("01.03.2005", 1, "Wald", 3);
    start();
    navigatorFrm->CheckBox1->setChecked(false);
    showBlocks();
    EXPECT_TRUE(navigatorFrm->pnl_trainblock->isVisible());
    QTreeWidget* tree = navigatorFrm->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 3);  // Archiv, Neu, Ziel
    QTreeWidgetItem* archive = tree->topLevelItem(0);
    EXPECT_EQ(archive->text(0), "Archiv");
    ASSERT_EQ(archive->childCount(), 1);
    EXPECT_EQ(archive->child(0)->text(0), "Alt");
    EXPECT_EQ(TnavigatorFrm::NodeId(archive->child(0)), -1);
    EXPECT_FALSE(archive->isExpanded());
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "Laufen - 01.12.2004");
    EXPECT_EQ(TnavigatorFrm::NodeId(tree->topLevelItem(1)->child(0)), 2);
    EXPECT_FALSE(navigatorFrm->ProgressBar1->isVisible());

    // "Archiv ausblenden" leaves the archived block out.
    navigatorFrm->CheckBox1->click();
    ASSERT_TRUE(navigatorFrm->CheckBox1->isChecked());
    EXPECT_EQ(archive = tree->topLevelItem(0), tree->topLevelItem(0));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(findNode("Alt"), nullptr);

    // A unit dropped onto a unit is refused; onto a block it is re-filed there.
    QTreeWidgetItem* moved = findNode("Laufen - 01.12.2004");
    EXPECT_FALSE(navigatorFrm->TreeView1DragOver(moved, findNode("Laufen - 01.03.2005")));
    EXPECT_FALSE(navigatorFrm->TreeView1DragOver(moved, tree->topLevelItem(0)));
    EXPECT_FALSE(navigatorFrm->TreeView1DragOver(findNode("Neu"), findNode("Ziel")));
    navigatorFrm->TreeView1DragDrop(moved, findNode("Laufen - 01.03.2005"));
    EXPECT_EQ(db.value("SELECT trainingsblock FROM daten WHERE dat_Id = 2").toInt(), 2);
    ASSERT_TRUE(navigatorFrm->TreeView1DragOver(findNode("Laufen - 01.12.2004"), findNode("Ziel")));
    navigatorFrm->TreeView1DragDrop(findNode("Laufen - 01.12.2004"), findNode("Ziel"));
    EXPECT_EQ(db.value("SELECT trainingsblock FROM daten WHERE dat_Id = 2").toInt(), 3);
    // The tree follows: "Ziel" holds both units, "Neu" is empty and gone from the tree.
    ASSERT_NE(findNode("Ziel"), nullptr);
    EXPECT_EQ(findNode("Ziel")->childCount(), 2);
    EXPECT_EQ(findNode("Neu"), nullptr);

    // Renaming a block in place writes its name.
    QTreeWidgetItem* target = findNode("Ziel");
    target->setText(0, "Frühjahr");
    EXPECT_EQ(db.value("SELECT trb_Name FROM trainingsblock WHERE trb_Id = 3").toString(), "Frühjahr");
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join("\n").toStdString();
}

// The tree highlights the unit the entry page shows, and no other unit where that one is not in
// the tree because its block is missing.
TEST_F(NavigatorTest, TheBlockTreeHighlightsTheShownUnitOrNone)
{
    block(1, "Herbst", EncodeDate(2005, 3, 1));
    unit("01.03.2005", 1, "Wald", 1);
    unit("02.03.2005", 1, "Feld", 1);
    unit("14.03.2005", 1, "Berg", 9);  // its block is gone
    start();
    ASSERT_EQ(orvServer->daten.FieldByName("Ort")->AsString(), "Berg");
    showBlocks();
    QTreeWidget* tree = navigatorFrm->TreeView1;
    ASSERT_NE(findNode("Laufen - 02.03.2005"), nullptr);
    EXPECT_EQ(tree->currentItem(), nullptr) << tree->currentItem()->text(0).toStdString();
    EXPECT_TRUE(tree->selectedItems().isEmpty());

    ASSERT_TRUE(orvServer->daten.Locate("Ort", "Wald"));
    navigatorFrm->XPButton1->Click();
    showBlocks();
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), "Laufen - 01.03.2005");
}

TEST_F(NavigatorTest, ABlockRenamedInTheBlockManagerShowsItsNewNameInTheTree)
{
    block(1, "Herbst", EncodeDate(2005, 3, 15));
    unit("14.03.2005", 1, "Wald", 1);
    start();
    showBlocks();
    ASSERT_NE(findNode("Herbst"), nullptr);
    bool renamed = false;
    ScriptedAnswers::onShowModal<Tblockman>([&](Tblockman& f) {
        TTable& blocks = orvServer->trainblockman;
        ASSERT_TRUE(blocks.Locate(QStringLiteral("trb_Id"), 1));
        blocks.Edit();
        blocks.FieldByName(QStringLiteral("trb_Name"))->SetAsString(QStringLiteral("Frühjahr"));
        blocks.Post();
        // While the manager is still open: the save itself refreshes the tree.
        renamed = findNode("Frühjahr") != nullptr && findNode("Herbst") == nullptr;
        f.SetModalResult(mrCancel);
    });
    MainForm->Action17Execute(nullptr);
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join("\n").toStdString();
}

// The list as the three tables joined and ordered by day and start list the units: entered in
// any order, units of one day and start in the order of the file, a unit without a start time
// first on its day, and no unit whose sport or whose sport's distance unit is missing.
TEST_F(NavigatorTest, UnitsComeByDayAndStartWhateverTheFileOrderWithOrWithoutTheirSport)
{
    db.exec("INSERT INTO sportart (Spo_Id, Spo_Name, Spo_distance) VALUES (50, 'Ohne', 999)");
    unit("16.03.2005", 1, "C");
    unit("15.03.2005", 1, "B1");
    unit("14.03.2005", 1, "A");
    unit("15.03.2005", 99, "keine Sportart");
    unit("15.03.2005", 50, "keine Einheit");
    unit("15.03.2005", 1, "B2");
    unit("15.03.2005", 1, "N");
    unit("17.03.2005", 1, "leer");
    db.exec("UPDATE daten SET Startzeit = NULL WHERE Ort = 'N'");
    db.exec("UPDATE daten SET Sportart = NULL WHERE Ort = 'leer'");
    TConnection conn;
    conn.Open(db.path());
    QStringList rows;
    for (const TOverviewRow& row : OverviewRows(conn, false, GermanFormatSettings()))
        rows << QStringList{row[ocPlace], row[ocDate], row[ocDistance], row[ocSportId]}.join(QLatin1Char('|'));
    // A unit whose sport, or its sport's unit, is missing is listed: without sport and picture
    // (so that the user can open it and choose one), its distance in metres.
    EXPECT_EQ(rows, QStringList({"A|14.03.2005|5 km|1", "N|15.03.2005|5 km|1", "B1|15.03.2005|5 km|1",
                                 "keine Sportart|15.03.2005|5000 m|", "keine Einheit|15.03.2005|5000 m|50",
                                 "B2|15.03.2005|5 km|1", "C|16.03.2005|5 km|1", "leer|17.03.2005|5000 m|"}));
}

// A unit whose sport is gone (another program wrote 99, or none) is listed in the overview, the
// block tree and the explorer's "Alle", without a sport; opened from the list, it gets one.
TEST_F(NavigatorTest, AUnitWithoutItsSportIsListedAndGetsOneWhenOpened)
{
    block(1, "Block", EncodeDate(2005, 3, 10));
    unit("14.03.2005", 1, "Wald");
    unit("15.03.2005", 99, "Verloren");
    unit("16.03.2005", 1, "Leer");
    db.exec("UPDATE daten SET Sportart = NULL WHERE Ort = 'Leer'");
    start();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    int row = -1;
    for (int r = 1; r < grid->RowCount(); ++r)
        if (grid->Cells(ocPlace, r) == "Verloren")
            row = r;
    ASSERT_GT(row, 0) << grid->RowCount();
    EXPECT_EQ(grid->RowCount(), 5);  // title, week 11, three units
    EXPECT_EQ(grid->Cells(ocSportId, row), "");

    showBlocks();
    EXPECT_NE(findNode(" - 15.03.2005"), nullptr);
    EXPECT_NE(findNode(" - 16.03.2005"), nullptr);
    navigatorFrm->XPButton1->Click();

    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));
    explorerFrm->TreeView1->setCurrentItem(explorerFrm->CategoryNode(ecAll));
    ASSERT_EQ(eingabe->ExplorerList()->Count(), 3);
    EXPECT_EQ(eingabe->ExplorerList()->Item(1).Texts[elCaption], ", 15.03.2005");

    // Opened from the overview, the unit shows no sport; the user picks one and saves it.
    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet1));
    grid->SetRow(row);
    ASSERT_EQ(orvServer->daten.FieldByName("Ort")->AsString(), "Verloren");
    EXPECT_EQ(eingabe->DBLookupComboBox1->currentText(), "");
    eingabe->DBLookupComboBox1->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "R");
    QApplication::sendEvent(eingabe->DBLookupComboBox1, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, "R");
    QApplication::sendEvent(eingabe->DBLookupComboBox1, &release);
    EXPECT_EQ(eingabe->DBLookupComboBox1->currentText(), "Radfahren");
    ScriptedAnswers::pushMessageAnswer(mrOk);  // the unit is dated after its block
    eingabe->DataSetPost1->Execute();
    EXPECT_EQ(db.value("SELECT Sportart FROM daten WHERE Ort = 'Verloren'").toInt(), 2);
    EXPECT_EQ(grid->Cells(ocSportId, row), "2");
}

// A long history's list reads its units' order in one pass; a unit's place, distance and split
// marker are asked once, when one of its cells is first read, together with those of its block of
// neighbouring units, and again after the unit is read again alone. Every unit of a list many
// blocks long shows its own values, the first and last of each block and of the list too.
TEST_F(NavigatorTest, AUnitsPlaceDistanceAndMarkerAreAskedOnceWhenItIsFirstShown)
{
    constexpr int kUnits = 3000;  // some 47 blocks
    db.exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
            "INSERT INTO daten (dat_Id, Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
            "Belastungsstufe, Hoehendifferenz, Ort, trainingsblock) "
            "SELECT i, 38000 + i, 0.3, 1, 0.03, 1000 * i, 1, 1, 1, 0, 'Ort ' || i, 1 FROM c");
    // Split rows for a unit in the first block, the first and last unit of a later block and
    // the list's last unit.
    const QList<int> withSplits = {2, 129, 192, kUnits};
    for (int id : withSplits)
        db.exec(QStringLiteral("INSERT INTO zeit (zei_Id, Meter) VALUES (%1, 400)").arg(id));
    TConnection conn;
    conn.Open(db.path());
    int asked = 0;
    sqlite3_trace_v2(
        conn.Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* counter, void* stmt, void*) {
            if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))).contains("Ort, Meter"))
                ++*static_cast<int*>(counter);
            return 0;
        },
        &asked);
    TOverviewList list;
    list.Fill(conn, false, GermanFormatSettings());
    ASSERT_EQ(list.Count(), kUnits);
    EXPECT_EQ(asked, 0);
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(list.Text(r, ocPlace), QStringLiteral("Ort %1").arg(r + 1));
            EXPECT_EQ(list.Text(r, ocDistance), QStringLiteral("%1 km").arg(r + 1));
            EXPECT_EQ(list.Text(r, ocSplitId), r == 1 ? QStringLiteral("2") : QString());
        }
    EXPECT_EQ(asked, 1);

    // A unit deleted from the file after the list was filled, before its block is read, shows
    // no place, no distance and no marker; its neighbours keep theirs.
    db.exec("DELETE FROM daten WHERE dat_Id = 1000");
    // From the list's end backwards, as a list shown at its newest unit is scrolled.
    for (int r = kUnits - 1; r >= 0; --r) {
        const int id = r + 1;
        if (id == 1000) {
            ASSERT_EQ(list.Text(r, ocPlace), "");
            ASSERT_EQ(list.Text(r, ocDistance), "0 km");
            ASSERT_EQ(list.Text(r, ocSplitId), "");
            continue;
        }
        ASSERT_EQ(list.Text(r, ocPlace), QStringLiteral("Ort %1").arg(id));
        ASSERT_EQ(list.Text(r, ocDistance), QStringLiteral("%1 km").arg(id));
        ASSERT_EQ(list.Text(r, ocSplitId), withSplits.contains(id) ? QString::number(id) : QString()) << id;
    }
    // Each block once: the first was read whole with its first rows.
    EXPECT_EQ(asked, (kUnits + 63) / 64);

    const int before = asked;
    db.exec("UPDATE daten SET Ort = 'Bahn', Meter = 2500 WHERE dat_Id = 1");
    EXPECT_EQ(list.Text(0, ocPlace), "Ort 1");
    ASSERT_TRUE(list.Refresh(1));
    EXPECT_EQ(list.Text(0, ocPlace), "Bahn");
    EXPECT_EQ(list.Text(0, ocDistance), "2,5 km");
    EXPECT_EQ(list.Text(1, ocPlace), "Ort 2");
    EXPECT_EQ(asked, before + 1);
    sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
}

TEST_F(NavigatorTest, AUnitWithoutDistanceShowsZeroInItsDistanceUnit)
{
    unit("14.03.2005", 1, "Kraftraum", 1, 0);
    unit("15.03.2005", 1, "Bahn", 1, 40);  // 0,04 km: below what one decimal shows
    unit("16.03.2005", 1, "Wald", 1, 10500);
    unit("17.03.2005", 1, "Hof", 1, 61);  // below one km: with its leading zero
    start();
    TStringGrid* grid = navigatorFrm->StringGrid1;
    ASSERT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->Cells(ocDistance, 2), "0 km");
    EXPECT_EQ(grid->Cells(ocDistance, 3), "0 km");
    EXPECT_EQ(grid->Cells(ocDistance, 4), "10,5 km");
    EXPECT_EQ(grid->Cells(ocDistance, 5), "0,1 km");
}

TEST_F(NavigatorTest, BlockButtonsAndDropsRefuseAUnitBeingEdited)
{
    block(1, "Erster", EncodeDate(2005, 3, 14));
    block(2, "Zweiter", EncodeDate(2005, 3, 15));
    unit("14.03.2005", 1, "Wald", 1);
    unit("13.03.2005", 2, "Wald", 2);
    start();
    showBlocks();
    // Without a block node: "Kein Block ausgewählt."
    selectNode(findNode("Laufen - 14.03.2005"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    navigatorFrm->XPButton6->Click();
    EXPECT_EQ(messageTexts(), QStringList({QString::number(mtInformation) + ":Kein Block ausgewählt."}));
    ScriptedAnswers::clear();

    selectNode(findNode("Zweiter"));
    orvServer->daten.Edit();
    orvServer->daten.FieldByName("Ort")->SetAsString("Feld");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    navigatorFrm->XPButton4->Click();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    navigatorFrm->TreeView1DragDrop(findNode("Laufen - 14.03.2005"), findNode("Zweiter"));
    const QString refused = QString::number(mtError) + ":Die Einheit muß vorher gespeichert werden.";
    EXPECT_EQ(messageTexts(), QStringList({refused, refused}));
    EXPECT_EQ(orvServer->daten.State(), dsEdit);  // the edit is neither posted nor lost
    EXPECT_EQ(db.value("SELECT Ort FROM daten WHERE dat_Id = 1").toString(), "Wald");

    // Saved, the current unit goes into the selected block.
    orvServer->daten.Post();
    selectNode(findNode("Zweiter"));
    navigatorFrm->XPButton4->Click();
    EXPECT_EQ(db.value("SELECT trainingsblock FROM daten WHERE dat_Id = 1").toInt(), 2);
    EXPECT_EQ(findNode("Zweiter")->childCount(), 2);
}

TEST_F(NavigatorTest, RouteTakeOverCopiesTheChosenRouteIntoANewUnsavedUnit)
{
    unit("14.03.2005");
    const char* names[] = {"Allee", "Altstadt", "Alm 'Hütte'", "Almweg", "Berg"};
    for (int i = 0; i < 5; ++i)
        db.exec(QStringLiteral("INSERT INTO strecke (Name, Laenge, HDiff, Ort, Beschreibung) VALUES ('%1', %2, %3, "
                               "'Ort %4', 'Beschreibung %4')")
                    .arg(QString::fromUtf8(names[i]).replace("'", "''"))
                    .arg(1000 * (i + 1))
                    .arg(10 * (i + 1))
                    .arg(i + 1));
    start();
    const int units = db.value("SELECT count(*) FROM daten").toInt();
    navigatorFrm->XPButton8->Click();
    // A quote in the typed text is part of the name looked for.
    navigatorFrm->MaskEdit2->setText("Alm '");
    EXPECT_EQ(orvServer->strecke.RecordCount(), 1);
    navigatorFrm->MaskEdit2->setText("");
    EXPECT_EQ(orvServer->strecke.RecordCount(), 5);
    navigatorFrm->MaskEdit2->setText("Al");
    ASSERT_EQ(orvServer->strecke.RecordCount(), 4);
    orvServer->strecke.First();
    orvServer->strecke.MoveBy(3);  // the fourth route of the filtered list, by name
    ASSERT_EQ(orvServer->strecke.FieldByName("Name")->AsString(), "Altstadt");
    navigatorFrm->SpeedButton3->Click();
    TTable& daten = orvServer->daten;
    EXPECT_EQ(daten.State(), dsInsert);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), "Altstadt");
    EXPECT_EQ(daten.FieldByName("Meter")->AsInteger(), 2000);
    EXPECT_EQ(daten.FieldByName("Hoehendifferenz")->AsInteger(), 20);
    EXPECT_EQ(daten.FieldByName("Streckenbeschreibung")->AsString(), "Ort 2");
    EXPECT_EQ(daten.FieldByName("Bemerkungen")->AsString(), "Beschreibung 2");
    EXPECT_EQ(orvServer->strecke.FieldByName("Name")->AsString(), "Altstadt");
    EXPECT_EQ(db.value("SELECT count(*) FROM daten").toInt(), units);  // nothing saved yet
    daten.Cancel();
}

TEST_F(NavigatorTest, EachUnitNodeShowsItsOwnSportsPicture)
{
    // Sport ids 1, 2 and 5 with pictures of their own; the ids between have none.
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 200)};
    const int sports[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("UPDATE sportart SET Spo_Image = %1 WHERE Spo_Id = %2")
                    .arg(bmpLiteral(colours[i]))
                    .arg(sports[i]));
    block(1, "Block", EncodeDate(2005, 3, 1));
    unit("10.03.2005", 5);
    unit("11.03.2005", 2);
    unit("12.03.2005", 1);
    unit("13.03.2005", 3);  // no picture: the default one
    start();
    showBlocks();
    auto iconColour = [](QTreeWidgetItem* node) { return node->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8); };
    EXPECT_EQ(iconColour(findNode("Skilanglauf - 10.03.2005")), colours[2]);
    EXPECT_EQ(iconColour(findNode("Radfahren - 11.03.2005")), colours[1]);
    EXPECT_EQ(iconColour(findNode("Laufen - 12.03.2005")), colours[0]);
    EXPECT_EQ(iconColour(findNode("Schwimmen - 13.03.2005")),
              navigatorFrm->TreeImages().at(0).pixmap(16, 16).toImage().pixelColor(8, 8));
    // The overview list draws the same pictures, read once per fill: painting leaves the sports
    // where they are.
    EXPECT_EQ(navigatorFrm->SportPicture(5).toImage().pixelColor(8, 8), colours[2]);
    navigatorFrm->XPButton1->Click();
    orvServer->sportart.Last();
    const int sportRow = orvServer->sportart.RecNo();
    navigatorFrm->StringGrid1->resize(220, 200);
    const QImage shot = navigatorFrm->StringGrid1->grab().toImage();
    const QRect cell = navigatorFrm->StringGrid1->CellRect(ocPicture, 2);  // 10.03.2005, week row above
    EXPECT_EQ(shot.pixelColor(cell.left() + 8, cell.top() + 8), colours[2]);
    EXPECT_EQ(orvServer->sportart.RecNo(), sportRow);
}

TEST_F(NavigatorTest, ViewButtonsAndMenuShowOneViewAtATime)
{
    touchProgramFile("orv5help/Navigator.htm");
    start();
    TnavigatorFrm* nav = navigatorFrm;
    EXPECT_TRUE(nav->XPButton1->Down());
    const QList<QWidget*> panels = {nav->pnl_uebersicht, nav->pnl_zeitraum, nav->pnl_suchen, nav->pnl_strecke,
                                    nav->pnl_trainblock};
    const QList<TXPButton*> buttons = {nav->XPButton1, nav->XPButton3, nav->XPButton7, nav->XPButton8, nav->XPButton9};
    const QList<QAction*> entries = nav->PopupMenu1->actions();
    ASSERT_EQ(entries.size(), 5);
    for (int i = 0; i < 5; ++i) {
        entries[i]->trigger();
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(buttons[j]->Down(), i == j) << i << j;
            EXPECT_EQ(panels[j]->isVisibleTo(nav), i == j) << i << j;
        }
    }
    EXPECT_EQ(entries[1]->text(), "&Zeitraumstatistik");
    nav->UiNavPanel2->OnClick(nav->UiNavPanel2);
    EXPECT_EQ(helpPages, QStringList({ProgramFile("orv5help/Navigator.htm")}));
}
