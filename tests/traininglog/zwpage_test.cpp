// The entry window's split page on the program started as a user starts it: the grid of splits
// and heart-rate samples, its tint, the busy window of long fills, deleting, the distance-unit
// switch, the split edit dialog and loading a route's points as splits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSet>
#include <QTabBar>

#include <sqlite3.h>

#include "shell/busy.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/messages.h"
#include "tests/support/testpictures.h"
#include "tests/traininglog/splitpagefixture.h"
#include "platform/db/connection.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/zweditdlg.h"
#include "traininglog/zwstatistik.h"
#include "core/zwgrid.h"
#include "traininglog/zwstatistik.h"

TEST_F(SplitPageTest, AUnitWithoutSplitsShowsTheHeaderAndOneEmptyRow)
{
    start();
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().FixedRows(), 1);
    EXPECT_EQ(grid().Cells(2, 0), "Zwischenzeit");
    EXPECT_EQ(grid().Cells(1, 0), "    Kilometer");
    EXPECT_EQ(grid().Rows(1).join(""), "");
    EXPECT_FALSE(eingabe->StaticText1->isVisible());
}

TEST_F(SplitPageTest, SamplesOnlyShowTheHintAndTheHintSelectsTheHeartRateTab)
{
    addSamples(3);
    start();
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_TRUE(eingabe->StaticText1->isVisible());
    EXPECT_EQ(eingabe->StaticText1->text(), "Im Register HF sind weitere Zwischenzeiten enthalten.");
    eingabe->StaticText1Click(eingabe->StaticText1);
    EXPECT_TRUE(eingabe->hrmTabActive());
    EXPECT_EQ(grid().RowCount(), 4);
    EXPECT_EQ(grid().Cells(zwgrid::colZwischenzeit, 3), "00:00:15");
    EXPECT_FALSE(eingabe->StaticText1->isVisible());
}

TEST_F(SplitPageTest, RowsAreFilledInQueryOrderAndTheQueryStaysOnTheEditForm)
{
    addRow(2000, hms(0, 10, 0), 130, false, "Brücke");
    addRow(1000, hms(0, 5, 0), 100, false);
    start();
    ASSERT_EQ(grid().RowCount(), 3);
    const QStringList first = grid().Rows(1);
    EXPECT_EQ(first[zwgrid::colDistance], "1");
    EXPECT_EQ(first[zwgrid::colSplit], "00:05:00");
    EXPECT_EQ(first[zwgrid::colMinKm], "00:05:00");
    EXPECT_EQ(first[zwgrid::colKmh], "12,0");
    EXPECT_EQ(first[zwgrid::colMeter], "1000");
    const QStringList second = grid().Rows(2);
    EXPECT_EQ(second[zwgrid::colHDiff], "30");
    EXPECT_EQ(second[zwgrid::colSteigung], "3,0");
    EXPECT_EQ(second[zwgrid::colSplitDist], "1000");
    EXPECT_EQ(second[zwgrid::colNotiz], "Brücke");
    // Edits work on the single table.
    EXPECT_TRUE(zeit().SQLText().contains("0.01 as unt_calc"));
    EXPECT_DOUBLE_EQ(zeit().FieldByName("unt_calc")->AsFloat(), 0.01);
    EXPECT_TRUE(zeit().CanModify());
}

TEST_F(SplitPageTest, OnlyFillsOfMoreThanFiftyRowsShowTheBusyWindow)
{
    struct Case {
        int rows;
        bool busy;
    };
    for (const Case c : {Case{50, false}, Case{51, true}}) {
        db.exec("DELETE FROM zeit");
        addRows(c.rows, false);
        start();
        ShowCounter counter(BusyDlg);
        eingabe->updateZwSql();
        EXPECT_EQ(grid().RowCount(), c.rows + 1);
        EXPECT_EQ(counter.shown > 0, c.busy) << c.rows << " rows";
        EXPECT_FALSE(BusyDlg->isVisible());
        EXPECT_FALSE(BusyDlg->showProgress);
        FinishProgram();
    }
}

TEST_F(SplitPageTest, EverySecondDataRowIsTintedButNotTheTypeColumn)
{
    for (int i = 1; i <= 4; ++i)
        addRow(i * 1000, hms(0, 5 * i, 0), 100, false);
    start();
    grid().SetRow(4);  // the selection lies on a row not looked at
    const QImage shot = grid().grab().toImage();
    auto colourAt = [&](int col, int row) {
        const QRect r = grid().CellRect(col, row);
        return shot.pixelColor(grid().viewport()->mapTo(&grid(), r.bottomRight() - QPoint(2, 2))).rgb();
    };
    const QRgb tint = QColor(200, 223, 245).rgb();
    EXPECT_NE(colourAt(2, 1), tint);
    EXPECT_EQ(colourAt(2, 2), tint);
    EXPECT_NE(colourAt(2, 3), tint);
    EXPECT_NE(colourAt(0, 2), tint);
    SaveTestPicture(shot, QStringLiteral("splits_grid"));
}

TEST_F(SplitPageTest, DeletingASplitRemovesExactlyThatRow)
{
    addRow(1000, hms(0, 5, 0), 50, false);
    addRow(2000, hms(0, 10, 0), 60, false);
    addRow(1000, hms(0, 4, 0), 50, true);  // a sample with the split's distance and height
    start();
    grid().SetRow(1);
    ScriptedAnswers::pushMessageAnswer(mrYes);
    eingabe->XPButton18Click(eingabe->XPButton18);
    EXPECT_EQ(rows("zei_hrm = 0"), 1);
    EXPECT_EQ(rows("zei_hrm = 0 AND Meter = 2000"), 1);
    EXPECT_EQ(rows("zei_hrm = 1"), 1);
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().Cells(zwgrid::colMeter, 1), "2000");
    EXPECT_TRUE(eingabe->zwFillEnabled);

    // No keeps the row.
    ScriptedAnswers::pushMessageAnswer(mrNo);
    eingabe->XPButton18Click(eingabe->XPButton18);
    EXPECT_EQ(rows("zei_hrm = 0"), 1);
}

TEST_F(SplitPageTest, DeletingAllOnTheHeartRateTabKeepsTheSplits)
{
    addRow(1000, hms(0, 5, 0), 50, false);
    addSamples(5);
    start();
    eingabe->TabControl1->setCurrentIndex(1);
    ASSERT_EQ(grid().RowCount(), 6);
    ScriptedAnswers::pushMessageAnswer(mrYes);
    eingabe->XPButton6Click(eingabe->XPButton6);
    EXPECT_EQ(rows("zei_hrm = 1"), 0);
    EXPECT_EQ(rows("zei_hrm = 0"), 1);
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(messageTexts(), QStringList{"3:Wirklich alle Herzfrequenzdaten löschen?"});
}

TEST_F(SplitPageTest, ADistanceUnitFromTheHeaderMenuRewritesTheDistanceColumn)
{
    addRow(1500, hms(0, 7, 0), 50, false);
    start();
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 1), "1,5");
    emit eingabe->PopupMenu6->aboutToShow();
    QStringList names;
    for (QAction* a : eingabe->PopupMenu6->actions())
        names << a->text();
    EXPECT_EQ(names, (QStringList{"Kilometer", "Meter", "Meilen", "Yards"}));
    eingabe->PopupMenu6->actions().at(1)->trigger();
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 0), "    Meter");
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 1), "1500");
    eingabe->PopupMenu6->actions().at(2)->trigger();
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 1), "0,93");
    // The next fill shows the sport's unit again.
    eingabe->updateZwSql();
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 1), "1,5");
}

TEST_F(SplitPageTest, TheUnitSwitchDoesNothingOnAnEmptyGrid)
{
    start();
    emit eingabe->PopupMenu6->aboutToShow();
    eingabe->PopupMenu6->actions().at(1)->trigger();
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 0), "    Kilometer");
    EXPECT_EQ(grid().Cells(zwgrid::colDistance, 1), "");
}

TEST_F(SplitPageTest, ASplitTimeBecomesTheCumulativeTimeAfterThePreviousSplitOfItsKind)
{
    addSamples(300);  // samples: Meter is the file line, times up to 00:25:00
    start();
    struct Step {
        const char* metres;  // the dialog's "Meter": metres, whatever the sport's unit
        const char* split;
        const char* expected;
    };
    for (const Step s : {Step{"1000", "00:05:00", "00:05:00"}, Step{"2000", "00:05:00", "00:10:00"},
                         Step{"3000", "00:04:30", "00:14:30"}}) {
        ScriptedAnswers::onShowModal<TzwEditDlg>([&](TzwEditDlg& d) {
            d.DBEdit2->setFocus();
            d.DBEdit2->setText(s.metres);
            emit d.DBEdit2->textEdited(s.metres);
            d.MaskEdit1->setFocus();
            d.MaskEdit1->setText(s.split);
            d.btn_post->Click();
        });
        eingabe->btn_insertClick(eingabe->btn_insert);
    }
    EXPECT_EQ(rows("zei_hrm = 0"), 3);
    const double last = db.value("SELECT Zwischenzeit FROM zeit WHERE zei_hrm = 0 AND Meter = 3000").toDouble();
    EXPECT_NEAR(last, hms(0, 14, 30), 1e-9);
    EXPECT_EQ(grid().Cells(zwgrid::colZwischenzeit, 3), "00:14:30");
    EXPECT_EQ(grid().Cells(zwgrid::colSplit, 3), "00:04:30");
}

// "Meter" shows and reads metres also for a run in kilometres: 1000 typed after a split at
// 1000 m is not 1000 km, which would end after the split at 30 km (01:18:05 + 00:05:00).
TEST_F(SplitPageTest, TheSplitDialogShowsAndReadsMetres)
{
    addRow(1000, hms(0, 5, 0), 50, false);
    addRow(30000, hms(1, 18, 5), 50, false);
    start();
    ScriptedAnswers::onShowModal<TzwEditDlg>([](TzwEditDlg& d) {
        EXPECT_EQ(d.DBEdit2->text(), "1000");
        d.btn_cancel->Click();
    });
    eingabe->XPButton19Click(eingabe->XPButton19);
    ScriptedAnswers::onShowModal<TzwEditDlg>([](TzwEditDlg& d) {
        FocusWindowAt(&d, d.DBEdit2);
        TypeKeys("2000");
        FocusWindowAt(&d, d.MaskEdit1);  // no tab stop: the user clicks into it
        d.MaskEdit1->setCursorPosition(0);
        TypeKeys("000500");
        FocusWindowAt(&d, d.DBEdit4);
        EXPECT_EQ(d.DBEdit3->text(), "00:10:00");
        d.btn_post->Click();
    });
    eingabe->btn_insertClick(eingabe->btn_insert);
    EXPECT_EQ(db.value("SELECT group_concat(Meter) FROM (SELECT Meter FROM zeit ORDER BY Meter)").toString(),
              "1000,2000,30000");
    EXPECT_NEAR(db.value("SELECT Zwischenzeit FROM zeit WHERE Meter = 2000").toDouble(), hms(0, 10, 0), 1e-9);
}

TEST_F(SplitPageTest, ATypedCumulativeTimeStaysAndTheCloseBoxDiscardsChanges)
{
    addRow(1000, hms(0, 5, 0), 50, false, "alt");
    start();
    ScriptedAnswers::onShowModal<TzwEditDlg>([](TzwEditDlg& d) {
        d.DBEdit3->setFocus();
        d.DBEdit3->setText("00:06:00");
        emit d.DBEdit3->textEdited("00:06:00");
        d.MaskEdit1->setFocus();
        d.MaskEdit1->setText("00:01:00");
        d.btn_post->Click();
    });
    eingabe->XPButton19Click(eingabe->XPButton19);
    EXPECT_NEAR(db.value("SELECT Zwischenzeit FROM zeit").toDouble(), hms(0, 6, 0), 1e-9);

    ScriptedAnswers::onShowModal<TzwEditDlg>([](TzwEditDlg& d) {
        d.DBEdit6->setFocus();
        d.DBEdit6->setText("neu");
        emit d.DBEdit6->textEdited("neu");
        d.DBEdit4->setFocus();
        d.close();
    });
    eingabe->XPButton19Click(eingabe->XPButton19);
    EXPECT_EQ(db.value("SELECT Notitz FROM zeit").toString(), "alt");
    EXPECT_EQ(zeit().State(), dsBrowse);
}

TEST_F(SplitPageTest, RoutePointsAreLoadedAsSplitsOfTheChosenRoute)
{
    // Two routes of one name, the second with "&" in it twice over.
    db.exec("INSERT INTO strecke (StrIndex, Name, str_kategorie) VALUES (1, 'Runde', 'A'), (2, 'Runde', 'A'), "
            "(3, 'Wald & Feld', 'B')");
    db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt, Hoehe) VALUES (1, 500, 'falsch', 1), "
            "(2, 0, 'Start', 100), (2, 1000, 'Brücke', 110), (2, 2500, 'Kirche', 130), (2, 4000, 'Ziel', 100)");
    start();
    EXPECT_EQ(navigatorFrm->unitShownWithSplits(1), false);
    QMenu* menu = eingabe->Zwischenzeitenladen1;
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(2)->text(), "Wald && Feld");
    menu->actions().at(1)->trigger();
    // The button's menu lists the same routes.
    emit eingabe->PopupMenu3->aboutToShow();
    eingabe->PopupMenu3->actions().at(1)->trigger();
    EXPECT_EQ(rows("zei_hrm = 0"), 8);
    EXPECT_EQ(rows("Notitz = 'falsch'"), 0);
    EXPECT_EQ(rows("Zwischenzeit = 0"), 8);
    ASSERT_EQ(grid().RowCount(), 9);
    EXPECT_EQ(grid().Cells(zwgrid::colNotiz, 3), "Brücke");
    EXPECT_EQ(grid().Cells(zwgrid::colHoehe, 5), "130");
    // The navigator draws the unit as one with splits now.
    EXPECT_EQ(navigatorFrm->unitShownWithSplits(1), true);
    EXPECT_TRUE(eingabe->zwFillEnabled);
    EXPECT_FALSE(BusyDlg->isVisible());
}

// The page's drop-down buttons, pressed from the keyboard while the mouse pointer is elsewhere,
// open their menus under themselves; with no route to load, the route menus say so.
TEST_F(SplitPageTest, TheButtonMenusOpenUnderTheirButtonsAndSayWhenThereIsNoRoute)
{
    start();
    eingabe->activateWindow();
    QApplication::setActiveWindow(eingabe->window());
    QCursor::setPos(eingabe->window()->mapToGlobal(QPoint(2, 2)));
    struct Case {
        TXPButton* button;
        QMenu* menu;
    };
    for (const Case& c :
         {Case{eingabe->XPButton22, eingabe->PopupMenu3}, Case{eingabe->XPButton21, eingabe->PopupMenu2}}) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        c.button->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        ASSERT_TRUE(c.menu->isVisible());
        EXPECT_EQ(c.menu->pos(), c.button->mapToGlobal(QPoint(0, c.button->height())));
        c.menu->hide();
    }
    // No route: one entry that says so and chooses nothing, in the button's menu and the grid's.
    for (QMenu* routes : {eingabe->PopupMenu3, eingabe->Zwischenzeitenladen1}) {
        emit routes->aboutToShow();
        ASSERT_EQ(routes->actions().size(), 1);
        EXPECT_EQ(routes->actions().at(0)->text(), "Keine Strecken vorhanden");
        EXPECT_FALSE(routes->actions().at(0)->isEnabled());
    }
    SaveTestPicture(eingabe->PopupMenu3->grab(), QStringLiteral("splits_routes_none"));
}

TEST_F(SplitPageTest, ARoutesPointsLandAllOrNoneAndOnlyOnASavedUnit)
{
    db.exec("INSERT INTO strecke (StrIndex, Name, str_kategorie) VALUES (1, 'Runde', 'A')");
    db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt, Hoehe) VALUES (1, 0, 'Start', 100), "
            "(1, 1000, 'Brücke', 110), (1, 2500, 'Kirche', 130)");
    // A database rule that refuses the third point: the two before it go with it.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON zeit WHEN NEW.Meter = 2500 BEGIN SELECT RAISE(ABORT, 'nein'); END");
    start();
    EXPECT_EQ(navigatorFrm->unitShownWithSplits(1), false);
    QMenu* menu = eingabe->Zwischenzeitenladen1;
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* route = menu->actions().at(0);
    EXPECT_NE(messageOf([&] { eingabe->ItemClick(route); }), "(nothing raised)");
    EXPECT_EQ(rows("1 = 1"), 0);
    EXPECT_FALSE(orvServer->orvDB.InTransaction());
    EXPECT_TRUE(eingabe->zwFillEnabled);
    EXPECT_FALSE(BusyDlg->isVisible());

    // A unit being entered has no id the rows could belong to.
    db.exec("DROP TRIGGER refuse");
    orvServer->daten.Insert();
    EXPECT_EQ(messageOf([&] { eingabe->ItemClick(route); }), "Die Einheit muß vorher gespeichert werden.");
    orvServer->daten.Cancel();
    EXPECT_EQ(rows("1 = 1"), 0);
}

// A click on the tab "HF" reads the unit's samples once, through the edit form that stays open
// for editing, in the one run of its open: the chain of splits between the rows (a pass over
// their times, distances and heights) and the fill's walk take the rows the open read. The unit
// has several times the rows a query reads at its open.
TEST_F(SplitPageTest, AClickOnTheHeartRateTabReadsTheSamplesOnceThroughTheEditForm)
{
    addSamples(400);
    const int rowsAtOpen = TDataSet::QueryRowsAtOpen();
    TDataSet::SetQueryRowsAtOpen(100);
    start();
    QStringList ran;
    sqlite3_trace_v2(
        orvServer->orvDB.Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* list, void* stmt, void*) {
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
                static_cast<QStringList*>(list)->append(QString::fromUtf8(sql));
            return 0;
        },
        &ran);
    eingabe->TabControl1->setCurrentIndex(1);
    QApplication::processEvents();
    sqlite3_trace_v2(orvServer->orvDB.Handle(), 0, nullptr, nullptr);
    TDataSet::SetQueryRowsAtOpen(rowsAtOpen);
    ASSERT_EQ(grid().RowCount(), 401);
    EXPECT_TRUE(zeit().SQLText().contains("0.01 as unt_calc"));
    // The statements over the unit's rows by the query they read (a pass over some columns or
    // over the row ids reads its query as a sub-select), with the passes of the chain among them.
    struct Reads {
        int runs = 0;
        int chainPasses = 0;
    };
    QMap<QString, Reads> queries;
    for (const QString& sql : ran) {
        if (sql.startsWith("EXPLAIN") || !sql.contains("zei_id = 1") || !sql.contains("zeit.*"))
            continue;
        const qsizetype sub = sql.indexOf(" FROM (SELECT ");
        Reads& r = queries[sub < 0 ? sql : sql.mid(sub + 7).chopped(1)];
        ++r.runs;
        r.chainPasses += sql.contains(R"(, "Zwischenzeit", "Meter", "HDiff" FROM ()") ? 1 : 0;
    }
    ASSERT_EQ(queries.size(), 1) << ran.join('\n').toStdString();
    EXPECT_TRUE(queries.firstKey().contains("0.01")) << queries.firstKey().toStdString();
    EXPECT_EQ(queries.first().runs, 1) << ran.join('\n').toStdString();
    EXPECT_EQ(queries.first().chainPasses, 0);
}

// The grid is filled through the edit form, with the distance worked out with the unit's factor:
// it shows what the read form gives, row for row and cell for cell, on a unit of several times
// the rows a query reads at its open, with rows tied in time and distance (their order decides
// the height differences after them), with a filter on the split query, and for a sport whose
// distance unit is gone (the read form's joins give no row: nothing is shown).
TEST_F(SplitPageTest, TheGridShowsTheRowsOfTheReadForm)
{
    addSamples(400);
    // Ties: a second and third row at the time and distance of every seventh sample, written
    // after the others, each with a height of its own; heights that vary from row to row.
    db.exec("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, HDiff, zei_hrm, Puls) "
            "SELECT zei_Id, Meter, Zwischenzeit, HDiff + 7, zei_hrm, 120 FROM zeit WHERE Meter % 7 = 3");
    db.exec("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, HDiff, zei_hrm, Puls) "
            "SELECT zei_Id, Meter, Zwischenzeit, HDiff - 5, zei_hrm, 90 FROM zeit WHERE Meter % 7 = 3 AND Puls = 120");
    db.exec("UPDATE zeit SET HDiff = HDiff + (rowid * 37) % 23, Puls = 100 + rowid % 60");
    const int rowsAtOpen = TDataSet::QueryRowsAtOpen();
    TDataSet::SetQueryRowsAtOpen(100);
    start();
    auto readForm = [] {
        TQuery q;
        const zwgrid::RowTexts texts = zwgrid::rowsOfUnit(*orvServer, q, 1, true);
        QList<QStringList> rows;
        for (int r = 0; r < texts.count(); ++r)
            rows << texts.row(r);
        return rows;
    };
    auto showHeartRate = [] {
        eingabe->TabControl1->setCurrentIndex(0);
        eingabe->TabControl1->setCurrentIndex(1);
        QApplication::processEvents();
    };
    showHeartRate();
    const QList<QStringList> all = readForm();
    ASSERT_EQ(all.size(), 400 + 2 * 57);
    EXPECT_EQ(zwgrid::dataRows(grid()), all);
    EXPECT_EQ(all[1][zwgrid::colDistance], "0,001");
    EXPECT_TRUE(zeit().SQLText().contains("0.01 as unt_calc"));
    EXPECT_EQ(zeit().RecNo(), 1);

    zeit().SetFilter("Puls > 130");
    zeit().SetFiltered(true);
    showHeartRate();
    QList<QStringList> filtered;
    for (const QStringList& r : all)
        if (r[zwgrid::colPuls].toInt() > 130)
            filtered << r;
    ASSERT_GT(filtered.size(), 100);
    ASSERT_LT(filtered.size(), all.size());
    EXPECT_EQ(zwgrid::dataRows(grid()), filtered);
    zeit().SetFiltered(false);

    db.exec("UPDATE sportart SET spo_distance = 999 WHERE spo_id = 1");
    showHeartRate();
    TDataSet::SetQueryRowsAtOpen(rowsAtOpen);
    EXPECT_TRUE(readForm().isEmpty());
    EXPECT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().Rows(1).join(""), "");
    EXPECT_TRUE(zeit().SQLText().contains("0.01 as unt_calc"));
    EXPECT_EQ(zeit().RecordCount(), int(all.size()));
}

// Each cell shows its field's display text for its own row, also where thousands of rows repeat
// a value and where values differ only in how they are held: a whole number beside the same
// number written as a real, a negative zero, an empty value.
TEST_F(SplitPageTest, EveryCellShowsItsFieldsTextWhereValuesRepeatOrAreHeldApart)
{
    addSamples(3000);
    db.exec("UPDATE zeit SET "
            "Puls = CASE rowid % 6 WHEN 0 THEN 120 WHEN 1 THEN 120.0 WHEN 2 THEN NULL WHEN 3 THEN 119 "
            "WHEN 4 THEN 120.5 ELSE 121 END, "
            "zei_importkmh = CASE rowid % 5 WHEN 0 THEN 10.25 WHEN 1 THEN -0.0 WHEN 2 THEN 0 WHEN 3 THEN NULL "
            "ELSE 10.255 END, "
            "zei_temperatur = rowid % 3, zei_trittfrequenz = CASE rowid % 2 WHEN 0 THEN 80 ELSE 80.0 END, "
            "HDiff = 100 + rowid % 9, Meter = Meter * 3 + rowid % 2");
    start();
    eingabe->TabControl1->setCurrentIndex(1);
    QApplication::processEvents();

    // The read form walked row by row, each cell by its field as the column table names it.
    const char* const fields[] = {"zwTyp",
                                  "zei_distance",
                                  "Zwischenzeit",
                                  "Split",
                                  "minkm",
                                  "kmh",
                                  "Puls",
                                  "zei_minpuls",
                                  "zei_maxpuls",
                                  "HDiff",
                                  "zei_trittfrequenz",
                                  "Notitz",
                                  "zei_hdiffpkt",
                                  "zei_steigung",
                                  "zei_importkmh",
                                  "zei_temperatur",
                                  "zei_splitmeter"};
    TQuery q;
    zwgrid::openRowsOfUnit(*orvServer, q, 1, true);
    QList<QStringList> expected;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList row;
        for (const char* f : fields)
            row << q.FieldByName(f)->DisplayText();
        TField* meter = q.FieldByName("Meter");
        row << (meter->IsNull() ? QString() : QString::number(meter->AsInteger()));
        expected << row;
    }
    ASSERT_EQ(expected.size(), 3000);
    const QList<QStringList> shown = zwgrid::dataRows(grid());
    ASSERT_EQ(shown.size(), expected.size());
    for (int r = 0; r < int(shown.size()); ++r)
        ASSERT_EQ(shown[r], expected[r]) << "row " << r + 1;
    QSet<QString> pulses, speeds;
    for (const QStringList& row : shown) {
        pulses << row[zwgrid::colPuls];
        speeds << row[zwgrid::colImportKmh];
    }
    EXPECT_GE(pulses.size(), 3) << QStringList(pulses.values()).join('|').toStdString();
    EXPECT_GE(speeds.size(), 3) << QStringList(speeds.values()).join('|').toStdString();
}

// The heart-rate, height, cadence and speed figures of the split statistics are the aggregate
// statement's over the unit's samples, whether the fill works them out from the rows it reads
// or leaves them to the statement (a value stored in another form than its column's), on a unit
// of several times the rows a query reads at its open.
TEST_F(SplitPageTest, TheSplitStatisticsFiguresAreTheStatementsWhateverTheValuesAreStoredAs)
{
    struct Case {
        const char* name;
        const char* values;
    };
    const Case cases[] = {
        {"whole numbers and Null",
         "Puls = CASE WHEN rowid % 7 = 0 THEN NULL ELSE 90 + rowid % 83 END, HDiff = 40 - rowid % 97, "
         "zei_trittfrequenz = CASE WHEN rowid % 5 = 0 THEN NULL ELSE 70 + rowid % 31 END, "
         "zei_importkmh = CASE WHEN rowid % 3 = 0 THEN NULL ELSE 8 + (rowid % 50) / 7.0 END"},
        {"a pulse of a half beat", "Puls = CASE WHEN rowid = 1234 THEN 200.5 ELSE 100 + rowid % 3 END"},
        {"a height of a quarter metre", "HDiff = CASE WHEN rowid = 99 THEN 12.25 ELSE 80 + rowid % 4 END"},
        {"a speed as a whole number", "zei_importkmh = CASE WHEN rowid % 2 = 0 THEN 12 ELSE 11.75 END"},
        {"no cadence at all", "zei_trittfrequenz = NULL, Puls = 2147483647 - rowid % 2"},
    };
    addSamples(3000);
    const int rowsAtOpen = TDataSet::QueryRowsAtOpen();
    TDataSet::SetQueryRowsAtOpen(100);
    start();
    for (const Case& c : cases) {
        db.exec("UPDATE zeit SET Puls = 100 + rowid % 50, HDiff = rowid % 30 - 10, zei_trittfrequenz = 80 + rowid % 9, "
                "zei_importkmh = 10 + (rowid % 8) / 4.0");
        db.exec(QStringLiteral("UPDATE zeit SET ") + c.values);
        eingabe->TabControl1->setCurrentIndex(0);
        eingabe->TabControl1->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_EQ(grid().RowCount(), 3001) << c.name;
        auto figure = [this](const char* aggregate) {
            return db.value(QStringLiteral("SELECT %1 FROM zeit WHERE zei_Id = 1 AND zei_hrm = 1").arg(aggregate));
        };
        auto whole = [&](const char* aggregate) {
            const QVariant v = figure(aggregate);
            return v.isNull() ? 0 : int(Round(v.toDouble()));
        };
        EXPECT_EQ(zwStatistik.maxPuls, whole("max(Puls)")) << c.name;
        EXPECT_EQ(zwStatistik.minPuls, whole("min(Puls)")) << c.name;
        EXPECT_EQ(zwStatistik.avgPuls, whole("avg(Puls)")) << c.name;
        EXPECT_EQ(zwStatistik.minHDiff, whole("min(HDiff)")) << c.name;
        EXPECT_EQ(zwStatistik.maxHDiff, whole("max(HDiff)")) << c.name;
        EXPECT_EQ(zwStatistik.avgHDiff, whole("avg(HDiff)")) << c.name;
        EXPECT_EQ(zwStatistik.maxTrittfrequenz, whole("max(zei_trittfrequenz)")) << c.name;
        EXPECT_EQ(zwStatistik.avgTrittfrequenz, whole("avg(zei_trittfrequenz)")) << c.name;
        EXPECT_DOUBLE_EQ(zwStatistik.minImportKmh, figure("min(zei_importkmh)").toDouble()) << c.name;
        EXPECT_DOUBLE_EQ(zwStatistik.maxImportKmh, figure("max(zei_importkmh)").toDouble()) << c.name;
    }
    TDataSet::SetQueryRowsAtOpen(rowsAtOpen);
}

// A split time of a day or more that another program wrote shows all its hours in the grid, and
// the split it ends, its pace and speed count them too; the split statistics read those.
TEST_F(SplitPageTest, ASplitTimeOfADayOrMoreShowsItsWholeHours)
{
    addRow(5000, hms(30, 0, 0), 0, false);
    addRow(10000, hms(35, 47, 30), 0, false);
    start();
    ASSERT_EQ(grid().RowCount(), 3);
    const QStringList first = grid().Rows(1);
    EXPECT_EQ(first[zwgrid::colZwischenzeit], "30:00:00");
    EXPECT_EQ(first[zwgrid::colSplit], "30:00:00");
    EXPECT_EQ(first[zwgrid::colMinKm], "06:00:00");  // 30 hours over 5 km
    EXPECT_EQ(first[zwgrid::colKmh], "0,17");
    const QStringList second = grid().Rows(2);
    EXPECT_EQ(second[zwgrid::colZwischenzeit], "35:47:30");
    EXPECT_EQ(second[zwgrid::colSplit], "05:47:30");
    EXPECT_EQ(second[zwgrid::colMinKm], "01:09:30");
    EXPECT_NEAR(zwStatistik.maxMinKm, hms(6, 0, 0), 1e-9);
    EXPECT_NEAR(zwStatistik.minKmh, 0.17, 1e-9);
    EXPECT_NEAR(zwStatistik.maxKmh, 0.86, 1e-9);
}

// The split dialog computes the time from the previous one and the split typed: one that would
// pass a day is refused with that time, not wrapped to its hour of the day, and nothing is saved.
TEST_F(SplitPageTest, TheSplitDialogRefusesATimeOfADayOrMore)
{
    addRow(1000, hms(23, 50, 0), 0, false);
    start();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    ScriptedAnswers::onShowModal<TzwEditDlg>([](TzwEditDlg& d) {
        d.DBEdit2->setFocus();
        d.DBEdit2->setText("2000");
        emit d.DBEdit2->textEdited("2000");
        d.MaskEdit1->setFocus();
        d.MaskEdit1->setText("00:20:00");
        d.btn_post->Click();
        d.MaskEdit1->clear();
        d.btn_cancel->Click();
    });
    eingabe->btn_insertClick(eingabe->btn_insert);
    EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains("\"24:10:00\" dauert 24 Stunden oder länger"))
        << ScriptedAnswers::lastMessage().Text.toStdString();
    EXPECT_EQ(rows("zei_hrm = 0"), 1);
    EXPECT_EQ(rows("Zwischenzeit >= 1"), 0);
}
