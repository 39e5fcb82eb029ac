// The period statistics window on the program started as a user starts it: the quick query from
// the settings panel, the presets, the totals and the info box, the SQL page with the criteria
// dialog, the builder and condition files, the column views, and opening a row's unit or block.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "analysis/columnview.h"
#include "analysis/criteriadialog.h"
#include "analysis/filter1.h"
#include "analysis/infos.h"
#include "analysis/zeitraumneu.h"
#include "controls/uiiecombobox2000.h"
#include "controls/xpbutton.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "platform/db/fields.h"
#include "platform/office/officeresult.h"
#include "platform/office/workbookreader.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/datetimepicker.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/events.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/testenv.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Fixture for the period statistics tests: each test gets its own athlete database, German formats
// and a clock held at 10 December 2026, 10:00. The folder of saved column views is emptied before
// and after each test, so one test's views never show in another's list.
class PeriodStatisticsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        today(2026, 12, 10);
        QDir(ColumnViewDir()).removeRecursively();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // Restored after the base teardown, so the program's end still sees the German formats.
        FormatSettings() = savedSettings_;
        QDir(ColumnViewDir()).removeRecursively();
    }

    // Holds the clock at 10:00 of the given day. A test can call it again while the window stays
    // open, and the presets then count from the new day.
    static void today(int y, int m, int d)
    {
        SetClock([y, m, d] { return EncodeDate(y, m, d) + EncodeTime(10, 0, 0, 0); });
    }

    // A unit on a German date, with sport, form, metres, place and block.
    void unit(const char* date, int sport, int metres, const QString& place = "Park", int form = 1, int block = 1,
              double duration = 0.03)
    {
        // The German date is read into the database's date value. duration is a fraction of a day,
        // so 1/24 is one hour, and block is the id of the unit's training block, 1 by default.
        db.exec(QStringLiteral("INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                               "Belastungsstufe, Hoehendifferenz, Ort, Wetter, trainingsblock) VALUES "
                               "(%1, 0.3, %2, %3, %4, %5, 1, 1, 10, '%6', 'sonnig', %7)")
                    .arg(StrToDate(QString::fromLatin1(date), GermanFormatSettings()))
                    .arg(form)
                    .arg(duration)
                    .arg(metres)
                    .arg(sport)
                    .arg(place)
                    .arg(block));
    }
    // Adds a training block of sport 1 and form 1; its units are the ones inserted with its id.
    void block(int id, const char* name)
    {
        db.exec(QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                               "VALUES (%1, '%2', %3, 1, 1)")
                    .arg(id)
                    .arg(QString::fromLatin1(name))
                    .arg(EncodeDate(2026, 3, 1)));
    }

    void start()
    {
        StartProgram({db.path()});
        // The entry window shows only when the database named in the parameters was opened.
        ASSERT_TRUE(eingabe && eingabe->isVisible());
    }

    // Shows the window through the main window's action; the callback plays the user and the
    // window is closed afterwards unless the callback closed it.
    void show(std::function<void(TZeitNeu&)> user = {})
    {
        ScriptedAnswers::onShowModal<TZeitNeu>([user](TZeitNeu& f) {
            if (user)
                user(f);
            // The callback may close the window itself, for instance by opening a unit, so it is
            // closed here only if it is still shown.
            if (f.isVisible())
                f.Close();
        });
        UpdateAllActions();
        ASSERT_TRUE(MainForm->StatZeitraum1->Enabled());
        MainForm->StatZeitraum1->Execute();
        // ZeitNeu stays after the modal showing. This lets a test go on with the same window and
        // its query once show has returned.
        ASSERT_NE(ZeitNeu, nullptr) << "the window lives on after its showing";
    }

    // The server's query behind the window's grid; every check of rows goes through it.
    static TQuery& result() { return orvServer->zeitraum; }
    static QStringList column(const char* field)
    {
        QStringList values;
        // An inactive or empty query gives an empty list rather than an error.
        if (!result().Active() || result().IsEmpty())
            return values;
        // The current row is saved and restored, so reading the column does not move the grid's
        // cursor, which the tests that open a row rely on.
        const TBookmark here = result().GetBookmark();
        for (result().First(); !result().Eof(); result().Next())
            values << result().FieldByName(QString::fromLatin1(field))->AsString();
        result().GotoBookmark(here);
        return values;
    }
    // Sets the check state of every item with that text; a missing text changes nothing.
    static void tick(QListWidget* list, const QString& text, bool on)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static void tickOnly(QListWidget* list, const QStringList& texts)
    {
        // Every item not listed is unticked, so an empty list unticks all.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Types into an editable combo box as a user does, replacing its text.
    static void type(QComboBox* box, const QString& text)
    {
        // Select-all and Delete empty the text first. Each character then goes as its own key
        // press, with key code 0 and the character as text, so the window sees the text grow as
        // during typing.
        box->lineEdit()->selectAll();
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(box->lineEdit(), &del);
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box->lineEdit(), &press);
        }
    }
    // The widgets Tab reaches from `start` until the focus comes round again.
    static QList<QWidget*> tabRound(QWidget* start)
    {
        QList<QWidget*> reached;
        start->setFocus();
        // Stops when the focus reaches a widget already listed, the round being complete, or after
        // 80 presses when it never comes back.
        for (int i = 0; i < 80 && !reached.contains(QApplication::focusWidget()); ++i) {
            reached << QApplication::focusWidget();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
        }
        return reached;
    }
    // Counts the rows of daten straight from the file, to show that no statement deleted units.
    int units() const { return db.value("SELECT count(*) FROM daten").toInt(); }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

}  // namespace

TEST_F(PeriodStatisticsTest, SportAndFormListsMakeTheCondition)
{
    unit("05.03.2026", 1, 5000);
    unit("06.03.2026", 3, 1500);
    unit("07.03.2026", 2, 40000);
    start();
    show([](TZeitNeu& f) {
        EXPECT_EQ(f.CheckListBox2->count(), 9);
        EXPECT_EQ(f.CheckListBox1->item(3)->text(), "Geplant");
        EXPECT_EQ(f.CheckListBox1->item(3)->checkState(), Qt::Unchecked) << "planning forms are off by default";
        EXPECT_EQ(column("Meter"), (QStringList{"5000", "1500", "40000"})) << "the year from the start";
    });
    TZeitNeu& f = *ZeitNeu;
    tickOnly(f.CheckListBox2, {"Laufen", "Schwimmen"});
    // Ticking two sports joins their conditions with or inside one bracket. The change of check
    // state alone rebuilt QuickWhere.
    EXPECT_TRUE(f.QuickWhere.contains("and ( (Sportart = 1) or (Sportart = 3) ) and"));
    EXPECT_TRUE(
        f.QuickSQL.startsWith("SELECT * FROM zeitraumstat  WHERE CLng(datum)  between CLng(CDate(\"01.01.2026\"))"));
    // Sports 1 and 3 keep the 5000 and 1500 m units; the 40000 m unit of sport 2 drops out.
    EXPECT_EQ(column("Meter"), (QStringList{"5000", "1500"}));

    tickOnly(f.CheckListBox2, {});
    // With no sport ticked the condition asks for Sportart -2, which matches no unit. The query
    // still runs and stays active with 0 rows instead of listing everything.
    EXPECT_TRUE(f.QuickWhere.contains("and (Sportart = -2) and"));
    EXPECT_TRUE(result().Active());
    EXPECT_EQ(result().RecordCount(), 0);
    tickOnly(f.CheckListBox2, {"Laufen"});
    tickOnly(f.CheckListBox1, {});
    // An empty form list does the same with form -2, the last part of the condition, so even
    // Laufen lists nothing.
    EXPECT_TRUE(f.QuickWhere.endsWith("and (form = -2)"));
    EXPECT_EQ(result().RecordCount(), 0);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

TEST_F(PeriodStatisticsTest, PresetsSetThePeriod)
{
    unit("03.02.2011", 1, 5000);
    unit("07.12.2026", 1, 6000);
    unit("14.12.2026", 1, 7000);
    today(2026, 12, 13);  // a Sunday
    start();
    show([](TZeitNeu& f) {
        // SpeedButton3, the week preset, runs from Monday to today, 7 to 13 December. The unit of
        // the 14th, still to come, is left out.
        f.SpeedButton3->click();
        EXPECT_EQ(DateToStr(f.DateTimePicker1->DateTime()), "07.12.2026");
        EXPECT_EQ(DateToStr(f.DateTimePicker2->DateTime()), "13.12.2026");
        EXPECT_EQ(column("Meter"), QStringList{"6000"});
    });
    today(2026, 12, 14);  // the Monday after
    // On the Monday the week has only begun, so both dates are the 14th.
    ZeitNeu->SpeedButton3->click();
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker1->DateTime()), "14.12.2026");
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker2->DateTime()), "14.12.2026");

    // SpeedButton6 starts at the earliest unit's date, so all 3 units show.
    ZeitNeu->SpeedButton6->click();
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker1->DateTime()), "03.02.2011") << "from the earliest unit";
    EXPECT_EQ(column("Meter").size(), 3);
    // SpeedButton5 moves the end to the last day of the clock's year.
    ZeitNeu->SpeedButton5->click();
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker2->DateTime()), "31.12.2026");
}

TEST_F(PeriodStatisticsTest, MonthEndsTodayWhateverDayTheWindowWasMade)
{
    // The window is made on 31 January.
    today(2027, 1, 31);
    start();
    show();
    today(2027, 2, 28);
    // The month preset pressed on 28 February takes today's month, 1 to 28 February, not a span
    // counted from the day the window was made.
    ZeitNeu->SpeedButton4->click();
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker1->DateTime()), "01.02.2027");
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker2->DateTime()), "28.02.2027");
}

TEST_F(PeriodStatisticsTest, AllOnAnEmptyDatabaseStartsAtTheEpoch)
{
    start();
    show([](TZeitNeu& f) { f.SpeedButton6->click(); });
    // With no unit there is no earliest date, so the start falls back to date value 0, which the
    // German format shows as 30.12.1899.
    EXPECT_EQ(DateToStr(ZeitNeu->DateTimePicker1->DateTime()), "30.12.1899");
}

TEST_F(PeriodStatisticsTest, TotalsCountUnitsNotBlockRowsAndTheInfoBoxAverages)
{
    block(1, "Frühjahr");
    // 3600000 / 86400000 is one hour in milliseconds over a day's milliseconds, and the second
    // unit lasts half an hour. Together they make 16.5 km in 1:30:00.
    unit("05.03.2026", 1, 10500, "Park", 1, 1, 3600000 / 86400000.0);
    unit("06.03.2026", 1, 6000, "Park", 1, 1, 1800000 / 86400000.0);
    start();
    show([](TZeitNeu& f) {
        EXPECT_EQ(f.Label10->text(), "16 km") << "16.5 km, half to even";
        EXPECT_EQ(f.Label11->text(), "1:30:00");
        // 20 equals 10 + 10, the height difference each unit is given.
        EXPECT_EQ(f.Label9->text(), "20");
        f.CheckBox1->click();  // block rows shown
        // With block rows shown the sort box is disabled and the query has no ORDER BY. The
        // block's row has dat_Id -1, yet TrainingUnitCount counts only the 2 units.
        EXPECT_FALSE(f.ComboBox1->isEnabled());
        EXPECT_FALSE(f.QuickSQL.contains("ORDER BY"));
        EXPECT_TRUE(column("dat_Id").contains("-1"));
        EXPECT_EQ(f.Label10->text(), "16 km") << "the block row adds nothing";
        EXPECT_EQ(TrainingUnitCount, 2);

        ScriptedAnswers::onShowModal<TInfos>([](TInfos& box) {
            EXPECT_EQ(box.Label7->text(), "16 km");
            EXPECT_EQ(box.Label10->text(), "2");
            // 8 km is 16.5 km over 2 units, 8.25, shown without decimals; 10 is 20 over 2.
            EXPECT_EQ(box.Label11->text(), "8 km");
            EXPECT_EQ(box.Label12->text(), "10");
            box.Button1->click();
        });
        f.SpeedButton11->click();

        // The distance menu shows the total in another unit until the next query; its button
        // opens it under itself, wherever the mouse pointer is.
        QCursor::setPos(f.mapToGlobal(QPoint(2, 2)));
        f.XPButton3->Click();
        EXPECT_TRUE(f.PopupMenu1->isVisible());
        // (A menu that would pass the screen's right edge is moved left, as far as it needs.)
        const QPoint under = f.XPButton3->mapToGlobal(QPoint(0, f.XPButton3->height()));
        EXPECT_EQ(f.PopupMenu1->y(), under.y());
        EXPECT_TRUE(f.PopupMenu1->x() == under.x() ||
                    f.PopupMenu1->geometry().right() == f.PopupMenu1->screen()->geometry().right())
            << f.PopupMenu1->x() << " " << under.x();
        f.PopupMenu1->hide();
        const QList<QAction*> items = f.PopupMenu1->actions();
        ASSERT_EQ(items.size(), 4);
        items[1]->trigger();  // "Meter"
        // 16.5 km in metres is 16500 m. The next query, here from switching the block rows off
        // again, brings back km.
        EXPECT_EQ(f.Label10->text(), "16500 m");
        f.CheckBox1->click();
        EXPECT_EQ(f.Label10->text(), "16 km");

        f.SpeedButton4->click();  // December: no unit
        ScriptedAnswers::onShowModal<TInfos>([](TInfos& box) {
            // With no unit the count is 0 and both averages read n/a instead of a division by
            // zero.
            EXPECT_EQ(box.Label10->text(), "0");
            EXPECT_EQ(box.Label11->text(), "n/a");
            EXPECT_EQ(box.Label12->text(), "n/a");
            box.Button1->click();
        });
        f.SpeedButton11->click();
    });
}

TEST_F(PeriodStatisticsTest, TypedSortTextsSortOrEmptyTheGridButNeverWrite)
{
    unit("05.03.2026", 1, 5000);
    unit("07.03.2026", 1, 7000);
    unit("06.03.2026", 1, 6000);
    start();
    show([this](TZeitNeu& f) {
        // With no sort text the units come by date, though they were inserted as 5, 7 and 6 March.
        EXPECT_EQ(column("Meter"), (QStringList{"5000", "6000", "7000"}));
        type(f.ComboBox1, "Datum DESC");
        // "Datum DESC" reverses the list.
        EXPECT_EQ(column("Meter"), (QStringList{"7000", "6000", "5000"}));
        const QString label = f.Label10->text();

        // A sort text holding a second statement is refused like an unknown column. The query is
        // closed, the totals keep their texts and the table still holds 3 units.
        type(f.ComboBox1, "Datum; DELETE FROM daten");
        EXPECT_FALSE(result().Active()) << "refused like an unknown column: empty grid";
        EXPECT_EQ(f.Label10->text(), label) << "the totals keep their last texts";
        EXPECT_EQ(units(), 3);
        type(f.ComboBox1, "Gibtsnicht");
        EXPECT_FALSE(result().Active());
        EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << "no message";

        // A valid sort text afterwards brings the query back.
        type(f.ComboBox1, "Meter");
        EXPECT_EQ(column("Meter"), (QStringList{"5000", "6000", "7000"}));
    });
}

TEST_F(PeriodStatisticsTest, TitleClickSortsExceptOnCalculatedColumns)
{
    unit("05.03.2026", 1, 9000, "Aachen");
    unit("06.03.2026", 2, 6000, "Zeitz");
    start();
    show([](TZeitNeu& f) {
        // Calls the grid's title-click handler for the column showing the given field, as a click
        // on that title does.
        auto titleClick = [&f](const char* field) {
            for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
                if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(field))
                    f.DBGrid1->OnTitleClick(f.DBGrid1->Columns()[i]);
        };
        titleClick("distance");
        // The "distance" column sorts by its stored field Meter, which the sort box then shows.
        EXPECT_EQ(f.ComboBox1->currentText(), "Meter");
        EXPECT_EQ(column("Meter"), (QStringList{"6000", "9000"}));
        // "kmh" is calculated, so its click leaves the sort as it was.
        titleClick("kmh");
        EXPECT_EQ(f.ComboBox1->currentText(), "Meter");
        titleClick("Spo_Name");
        EXPECT_EQ(f.ComboBox1->currentText(), "Spo_Name");
        EXPECT_EQ(column("Meter"), (QStringList{"9000", "6000"})) << "Laufen before Radfahren";
    });
}

TEST_F(PeriodStatisticsTest, FreeConditionRunsReadOnly)
{
    block(1, "Frühjahr");
    unit("05.03.2026", 1, 5000);
    unit("06.03.2026", 1, 6000);
    start();
    show([this](TZeitNeu& f) {
        f.SpeedButton12->click();  // "Erweitert"
        // Selecting the SQL page shows its panel Panel11 in place of the settings panel Panel6.
        PageControlEvents(f.PageControl1).SelectPage(f.TabSheet1);
        EXPECT_TRUE(f.Panel11->isVisible());
        EXPECT_FALSE(f.Panel6->isVisible());
        // XPButton1 copies the window's current condition, which starts with the period on the
        // date column, into the memo.
        f.XPButton1->OnClick(f.XPButton1);
        EXPECT_TRUE(f.Memo1->toPlainText().startsWith("  WHERE CLng(datum)"));

        f.Memo1->setPlainText("WHERE Meter > 0");
        f.BitBtn2->click();
        // A free condition lists the block's row too, 3 rows for 2 units. Label10 sums only the
        // units, 5000 + 6000, as a plain figure.
        EXPECT_EQ(column("Meter").size(), 3) << "the block row is listed";
        EXPECT_EQ(f.Label10->text(), "11000") << "but only the units are summed";
        EXPECT_EQ(TrainingUnitCount, 2);

        // The file's own user version (the open's stamp), which the second condition tries to write.
        const int version = db.value("PRAGMA user_version").toInt();
        // Each condition adds a second statement, attaches a file or reads the table's layout.
        // Each must end in exactly one error box, counted afresh after clear. Afterwards the units
        // and the user version are unchanged.
        for (const char* memo : {"WHERE 1=1; DELETE FROM daten", "WHERE 1=1; PRAGMA user_version = 5",
                                 "WHERE dat_Id IN (SELECT dat_Id FROM daten); ATTACH DATABASE 'x.db' AS x",
                                 "WHERE Ort = \"x\" UNION SELECT * FROM pragma_table_info('daten')"}) {
            ScriptedAnswers::clear();
            f.Memo1->setPlainText(QString::fromLatin1(memo));
            ScriptedAnswers::pushMessageAnswer(mrOk);
            f.BitBtn2->click();
            EXPECT_EQ(ScriptedAnswers::messages().size(), 1) << memo;
            EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError) << memo;
        }
        EXPECT_EQ(units(), 2);
        EXPECT_EQ(db.value("PRAGMA user_version").toInt(), version);

        // XPButton7 appends a condition that leaves out the block rows, whose dat_Id is negative.
        f.XPButton7->OnClick(f.XPButton7);
        EXPECT_TRUE(f.Memo1->toPlainText().endsWith(" and (dat_id > 0)"));
        // A second click on SpeedButton12 brings back the settings panel.
        f.SpeedButton12->click();
        EXPECT_TRUE(f.Panel6->isVisible());
    });
}

TEST_F(PeriodStatisticsTest, CriteriaAndBuilderFillTheCondition)
{
    unit("05.03.2026", 1, 12000, "Köln");
    unit("06.03.2026", 1, 8000, "Köln");
    unit("07.03.2026", 1, 15000, "Bonn");
    start();
    TempFolder dir;
    show([&dir](TZeitNeu& f) {
        f.SpeedButton12->click();
        PageControlEvents(f.PageControl1).SelectPage(f.TabSheet1);
        // The criteria dialog's menu offers the stored fields but no calculated one such as "Tag".
        // Each Button2 adds the typed field, operator and value as one criterion.
        ScriptedAnswers::onShowModal<TCriteriaDlg>([](TCriteriaDlg& d) {
            const QList<QAction*> fields = d.PopupMenu1->actions();
            QStringList names;
            for (QAction* a : fields)
                names << a->text();
            EXPECT_TRUE(names.contains("Ort"));
            EXPECT_FALSE(names.contains("Tag")) << "no calculated field";
            fields[names.indexOf("Ort")]->trigger();
            EXPECT_EQ(d.Edit1->text(), "Ort");
            d.ComboBox1->setCurrentText("=");
            d.Edit2->setText("Köln");
            d.Button2->click();
            d.Edit1->setText("Meter");
            d.ComboBox1->setCurrentText(">");
            d.Edit2->setText("10000");
            d.Button2->click();
            d.OKBtn->click();
        });
        f.Button3->click();
        // Criteria are joined by AND, one per line, and every value is quoted, even the number
        // 10000. Only the 12000 m Köln unit meets both.
        EXPECT_EQ(f.Memo1->toPlainText(), "WHERE\nOrt   =   \"Köln\"\nAND Meter   >   \"10000\"");
        f.BitBtn2->click();
        EXPECT_EQ(column("Meter"), QStringList{"12000"});

        // The builder's saved condition, loaded on the SQL page.
        ScriptedAnswers::onShowModal<TfmFilterFrm>([&dir](TfmFilterFrm& b) {
            // Row 0 of the operator list, double-clicked into an empty condition, adds nothing.
            b.ListBox2->setCurrentRow(0);
            b.ListBox2DblClick(b.ListBox2);
            EXPECT_EQ(b.Memo1->toPlainText(), "") << "no operator into an empty condition";
            b.ListBox1->setCurrentItem(b.ListBox1->findItems("Ort", Qt::MatchExactly).value(0));
            b.ListBox1DblClick(b.ListBox1);
            b.ListBox2->setCurrentRow(2);  // "= "
            b.ListBox2DblClick(b.ListBox2);
            // The value is typed into the memo by hand; ComboBox1 then shows the whole condition.
            b.Memo1->setPlainText(b.Memo1->toPlainText() + " \"Bonn\"");
            EXPECT_EQ(b.ComboBox1->currentText(), "Ort =  \"Bonn\"");
            // SpeedButton2 saves to the scripted file name, BitBtn2 hands the condition to the
            // window and BtnClose closes the builder.
            ScriptedAnswers::pushFileName(dir.file("bonn.sql"));
            b.SpeedButton2->click();
            b.BitBtn2->click();
            b.BtnClose->click();
        });
        f.Button1->click();
        // The builder's condition arrives after WHERE and a line break.
        EXPECT_EQ(f.Memo1->toPlainText(), "WHERE \nOrt =  \"Bonn\"");
        f.Memo1->clear();
        // The memo is emptied and SpeedButton13 loads the saved file, which selects the Bonn unit
        // alone.
        ScriptedAnswers::pushFileName(dir.file("bonn.sql"));
        f.SpeedButton13->OnClick(f.SpeedButton13);
        EXPECT_TRUE(f.Memo1->toPlainText().startsWith("WHERE \n"));
        f.BitBtn2->click();
        EXPECT_EQ(column("Meter"), QStringList{"15000"});
    });
}

// A condition on the time or the distance selects by value, whether the criteria dialog quotes
// it or the user types it: 2 of the 4 units are under an hour, and the blocks' rows (2:15 and
// 2:30 hours, 20 and 25 km) are compared by their sums like the units.
TEST_F(PeriodStatisticsTest, ConditionsOnTimeAndDistanceSelectByValue)
{
    block(1, "Frühjahr");
    block(2, "Sommer");
    // hour is one hour as a fraction of a day. Block 1 holds the units of 0.75 and 1.5 hours
    // (2:15, 20 km), and block 2 those of 0.5 and 2 hours (2:30, 25 km).
    const double hour = 1.0 / 24;
    unit("05.03.2026", 1, 12000, "Park", 1, 1, 0.75 * hour);
    unit("06.03.2026", 1, 8000, "Park", 1, 1, 1.5 * hour);
    unit("07.03.2026", 1, 5000, "Park", 1, 2, 0.5 * hour);
    unit("08.03.2026", 1, 20000, "Park", 1, 2, 2 * hour);
    start();
    show([](TZeitNeu& f) {
        f.SpeedButton12->click();
        PageControlEvents(f.PageControl1).SelectPage(f.TabSheet1);
        // Each criterion goes through the dialog, the memo and a run, and returns the dat_Id of
        // every listed row.
        auto criterion = [&f](const char* field, const char* op, const char* value) {
            ScriptedAnswers::onShowModal<TCriteriaDlg>([=](TCriteriaDlg& d) {
                d.Edit1->setText(field);
                d.ComboBox1->setCurrentText(op);
                d.Edit2->setText(value);
                d.Button2->click();
                d.OKBtn->click();
            });
            f.Button3->click();
            f.BitBtn2->click();
            return column("dat_Id");
        };
        const QStringList underAnHour = criterion("Zeit", "<", "01:00:00");
        EXPECT_EQ(f.Memo1->toPlainText(), "WHERE\nZeit   <   \"01:00:00\"");
        // Under an hour are the 0.75 and 0.5 hour units; both blocks are over by their sums.
        EXPECT_EQ(underAnHour.size(), 2) << underAnHour.join(',').toStdString();
        ScriptedAnswers::onShowModal<TInfos>([](TInfos& box) {
            EXPECT_EQ(box.Label10->text(), "2");  // "Anzahl der Einheiten"
            // 17000 is 12000 + 5000, the two listed units' metres.
            EXPECT_EQ(box.Label7->text(), "17000");
            box.Button1->click();
        });
        f.SpeedButton11->click();
        // The same time in double quotes, in single quotes without seconds and between # signs
        // selects the same rows.
        for (const char* typed : {"WHERE Zeit < \"01:00:00\"", "WHERE Zeit < '01:00'", "WHERE Zeit < #01:00:00#"}) {
            f.Memo1->setPlainText(QString::fromLatin1(typed));
            f.BitBtn2->click();
            EXPECT_EQ(column("dat_Id"), underAnHour) << typed;
        }
        const QStringList longer = criterion("Meter", ">", "10000");
        // Over 10000 m are the 12000 and 20000 m units and both blocks, 20000 and 25000 m by sum;
        // the 8000 and 5000 m units stay out.
        EXPECT_EQ(longer.size(), 4) << "two units and both blocks: " << longer.join(',').toStdString();
        EXPECT_TRUE(longer.contains("-1") && longer.contains("-2"));

        // A value that is no time is the database's error, not an empty or full list.
        f.Memo1->setPlainText("WHERE Zeit < \"eine Stunde\"");
        ScriptedAnswers::pushMessageAnswer(mrOk);
        f.BitBtn2->click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    });
}

TEST_F(PeriodStatisticsTest, BuilderListsAddWithTheKeyboard)
{
    unit("05.03.2026", 1, 12000, "Köln");
    start();
    show([](TZeitNeu& f) {
        f.SpeedButton12->click();
        PageControlEvents(f.PageControl1).SelectPage(f.TabSheet1);
        f.Memo1->setPlainText("WHERE Meter > 0");
        ScriptedAnswers::onShowModal<TfmFilterFrm>([](TfmFilterFrm& b) {
            // Sends one key press straight to the given list.
            auto enter = [](QWidget* list, Qt::Key key) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(list, &press);
            };
            b.ListBox1->setCurrentItem(b.ListBox1->findItems("Ort", Qt::MatchExactly).value(0));
            // Return in the field list adds the field, and Enter in the operator list adds its
            // operator, as double-clicks do.
            enter(b.ListBox1, Qt::Key_Return);
            b.ListBox2->setCurrentRow(2);  // "= "
            enter(b.ListBox2, Qt::Key_Enter);
            EXPECT_EQ(b.Memo1->toPlainText(), "Ort = ");
            // BtnClose closes without handing over, so the window's condition stays as typed.
            b.BtnClose->click();
        });
        f.Button1->click();
        EXPECT_EQ(f.Memo1->toPlainText(), "WHERE Meter > 0") << "Return adds to the condition, it assigns nothing";
    });
}

TEST_F(PeriodStatisticsTest, ColumnViewsAreSavedAndRestored)
{
    unit("05.03.2026", 1, 5000);
    start();
    show([](TZeitNeu& f) {
        f.SpeedButton12->click();  // the page "Felder" is the active one
        // 29 column entries follow the grid's order, starting with "Datum", not the hidden dat_Id
        // column.
        EXPECT_EQ(f.CheckListBox3->count(), 29);
        EXPECT_EQ(f.CheckListBox3->item(0)->text(), "Datum");
        // Unticking hides the grid column rather than removing it, as the Visible check below
        // shows.
        tick(f.CheckListBox3, "Wetter", false);
        int wetter = -1;
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == "Wetter")
                wetter = i;
        EXPECT_FALSE(f.DBGrid1->Columns()[wetter]->Visible());
        f.DBGrid1->MoveColumn(5, 1);  // "Ort" dragged to the front
        EXPECT_EQ(f.CheckListBox3->item(0)->text(), "Ort") << "the list follows the grid";
        // Column 1 is now "Ort", which gets the width 120.
        f.DBGrid1->Columns()[1]->SetWidth(120);
        // The file goes into the views' folder, where the list of views looks, so no warning
        // comes.
        ScriptedAnswers::pushFileName(QDir(ColumnViewDir()).filePath("lang.co5"));
        f.Button4->click();
        EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << "saved where the list finds it";
    });
    FinishProgram();
    start();
    show([](TZeitNeu& f) {
        // After a restart the window has the default order again, with Datum in column 1.
        EXPECT_EQ(f.DBGrid1->Columns()[1]->FieldName(), "Datum") << "a new window starts with every column";
        // The drop-down handler fills the list from the folder: entry 0 is "Standard" and the
        // saved view follows.
        f.ComboBox3DropDown(f.ComboBox3);
        ASSERT_EQ(f.ComboBox3->findText("lang.co5"), 1);
        f.ComboBox3->setCurrentIndex(1);
        // The chosen view is applied by calling the change handler directly.
        f.ComboBox3->Change();
        TDBGridColumns& cols = f.DBGrid1->Columns();
        EXPECT_EQ(cols[0]->FieldName(), "dat_Id");
        EXPECT_FALSE(cols[0]->Visible());
        EXPECT_EQ(cols[1]->FieldName(), "Ort");
        EXPECT_EQ(cols[1]->Width(), 120);
        EXPECT_EQ(cols[2]->FieldName(), "Datum");
        EXPECT_EQ(f.CheckListBox3->item(0)->text(), "Ort");
        // Every column but the hidden dat_Id at index 0 is checked, and only Wetter is hidden.
        QStringList hidden;
        for (int i = 1; i < cols.Count(); ++i)
            if (!cols[i]->Visible())
                hidden << cols[i]->FieldName();
        EXPECT_EQ(hidden, QStringList{"Wetter"});

        // "Standard" shows every column again but keeps the order loaded before it.
        f.ComboBox3->setCurrentIndex(0);  // "Standard"
        f.ComboBox3->Change();
        EXPECT_TRUE(cols[16]->Visible());
        EXPECT_EQ(cols[1]->FieldName(), "Ort") << "the loaded order stays";

        // A file that is no view: error box, the columns stay.
        QFile bad(QDir(ColumnViewDir()).filePath("kaputt.co5"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("TPF0 alt");
        bad.close();
        ScriptedAnswers::pushFileName(bad.fileName());
        ScriptedAnswers::pushMessageAnswer(mrOk);
        // Button6 loads a view from a chosen file. The error names that file, and the loaded view
        // stays in force.
        f.Button6->click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains("kaputt.co5"));
        // The failed load leaves Ort in column 1.
        EXPECT_EQ(cols[1]->FieldName(), "Ort");

        // Saved outside the views' folder: the warning, then the file. The dialog and the
        // warning open on this window, which stays on top, and above it, whatever window the
        // system has active once the dialog closed.
        TempFolder elsewhere;
        ScriptedAnswers::pushFileName(elsewhere.file("woanders.co5"));
        ScriptedAnswers::pushMessageAnswer(mrOk);
        // No window is active when saving starts, so the owner checks below show the dialogs take
        // this window anyway.
        QApplication::setActiveWindow(nullptr);
        f.Button4->click();
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.startsWith("Die *.co5 Datei"));
        EXPECT_TRUE(QFile::exists(elsewhere.file("woanders.co5")));
        ASSERT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(ScriptedAnswers::fileDialogs().last().Owner, &f);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Owner, &f);
        EXPECT_TRUE(ScriptedAnswers::lastMessage().KeptOnTop);
    });
}

TEST_F(PeriodStatisticsTest, OpeningARowShowsItsUnitOrItsBlock)
{
    block(1, "Frühjahr");
    block(2, "Sommer");
    unit("05.03.2026", 1, 5000, "Park", 1, 1);
    unit("06.07.2026", 1, 6000, "See", 1, 2);
    start();
    QObject* sender = nullptr;
    int blockShown = -1;
    // Action17 is replaced by a recorder of its sender and the current block's id, so no block
    // manager shows.
    MainForm->Action17->OnExecute = [&](QObject* s) {
        sender = s;
        blockShown = orvServer->trainblockman.FieldByName("trb_id")->AsInteger();
    };
    show([&](TZeitNeu& f) {
        // Block rows are shown. Row -1 is block 1's row, so opening it must make block 1 current.
        f.CheckBox1->click();
        ASSERT_TRUE(result().Locate("dat_Id", -1));
        f.SpeedButton10->click();
        EXPECT_EQ(blockShown, 1);
        EXPECT_EQ(sender, f.XPButton3) << "a flat button keeps the block current";
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(result().Active()) << "read again after the manager";

        // The "See" unit belongs to block 2. Opening a unit closes the window with mrCancel and
        // makes the unit current in daten.
        ASSERT_TRUE(result().Locate("Ort", "See"));
        f.SpeedButton10->click();
        EXPECT_EQ(f.ModalResult(), mrCancel) << "the window closes";
    });
    EXPECT_EQ(orvServer->daten.FieldByName("Meter")->AsInteger(), 6000) << "the unit is the current one";

    show([](TZeitNeu& f) {
        // With no sport ticked the grid is empty, so opening a row brings a message instead.
        tickOnly(f.CheckListBox2, {});
        ScriptedAnswers::pushMessageAnswer(mrOk);
        f.SpeedButton10->click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Kein Datensatz ausgewählt.");
    });
}

TEST_F(PeriodStatisticsTest, ListsFollowAnotherDatabase)
{
    unit("05.03.2026", 1, 5000);
    start();
    // Radfahren is unticked in the first database's window, which lives on.
    show([](TZeitNeu& f) { tick(f.CheckListBox2, "Radfahren", false); });

    // A second file in which sport 2 is renamed and holds one unit of 3000 m.
    AthleteDatabase other("anderer.orv");
    other.exec("UPDATE sportart SET Spo_Name = 'Bergsteigen' WHERE Spo_Id = 2");
    other.exec("INSERT INTO daten (Datum, Form, Meter, Sportart, trainingsblock) VALUES (46090, 1, 3000, 2, 1)");
    ScriptedAnswers::pushFileName(other.path());
    MainForm->FileOpen1->Execute();
    ASSERT_EQ(orvServer->DatabasePath(), other.path());
    show([](TZeitNeu& f) {
        QStringList names;
        for (int i = 0; i < f.CheckListBox2->count(); ++i)
            names << f.CheckListBox2->item(i)->text();
        EXPECT_TRUE(names.contains("Bergsteigen"));
        // The sport list is rebuilt from the other file and the earlier untick does not carry
        // over, so its sport-2 unit is listed.
        EXPECT_FALSE(names.contains("Radfahren"));
        EXPECT_EQ(column("Meter"), QStringList{"3000"}) << "the other athlete's units";
    });
}

namespace {

// Every text a user reads in a window: title, labels, buttons, tool-tips, list and combo items,
// page titles, by object name.
QMap<QString, QString> textsOf(QWidget* window)
{
    // Only texts with at least one letter count, so figures, times and empty captions are left
    // out. Keys are "window/object", with ".hint" for tool-tips and an index for each entry.
    QMap<QString, QString> texts;
    const QString root = window->objectName() + QLatin1Char('/');
    auto add = [&texts, &root](const QString& key, const QString& text) {
        if (text.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
            texts.insert(root + key, text);
    };
    add(QStringLiteral("title"), window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString key = w->objectName();
        if (key.isEmpty() || key.startsWith(QLatin1String("qt_")))
            continue;
        add(key + ".hint", w->toolTip());
        // Each widget adds the text of the first kind it matches; editable combo boxes and tab
        // widgets add each entry under its index.
        if (auto* l = qobject_cast<QLabel*>(w))
            add(key, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(key, b->text());
        else if (auto* x = qobject_cast<TXPButton*>(w))
            add(key, x->Caption());
        else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            continue;  // lists of the data (views)
        else if (c)
            for (int i = 0; i < c->count(); ++i)
                add(key + QString::number(i), c->itemText(i));
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(key + QString::number(i), t->tabText(i));
    }
    return texts;
}

}  // namespace

TEST_F(PeriodStatisticsTest, EveryTextReadsInEnglish)
{
    // One run visits the window, the criteria dialog, the builder and the info box, each closed by
    // its own button. It then ends the program and unloads the language module.
    auto run = [this](const QStringList& params) {
        QMap<QString, QString> texts;
        StartProgram(params);
        if (!eingabe->isVisible()) {
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
        }
        show([&texts](TZeitNeu& f) {
            texts.insert(textsOf(&f));
            ScriptedAnswers::onShowModal<TCriteriaDlg>([&texts](TCriteriaDlg& d) {
                texts.insert(textsOf(&d));
                d.CancelBtn->click();
            });
            f.Button3->click();
            ScriptedAnswers::onShowModal<TfmFilterFrm>([&texts](TfmFilterFrm& b) {
                texts.insert(textsOf(&b));
                b.BtnClose->click();
            });
            f.Button1->click();
            ScriptedAnswers::onShowModal<TInfos>([&texts](TInfos& box) {
                texts.insert(textsOf(&box));
                box.Button1->click();
            });
            f.SpeedButton11->click();
            // Only the English run, whose sort list starts with "Date", types an English caption.
            // It must map to the same field Meter, with Startzeit as the second key.
            if (f.ComboBox1->itemText(0) == "Date") {
                // The English captions sort as the German ones do.
                type(f.ComboBox1, "Distance DESC");
                EXPECT_TRUE(f.QuickSQL.endsWith("ORDER BY Meter DESC, Startzeit")) << f.QuickSQL.toStdString();
            }
        });
        FinishProgram();
        SetLanguageModule(nullptr);
        return texts;
    };
    const QMap<QString, QString> german = run({db.path()});
    const QMap<QString, QString> english = run({"egal.orv", "en"});
    // Equal keys show both runs found the same named widgets and texts.
    EXPECT_EQ(german.keys(), english.keys());
    // Words the same in both languages, figures and SQL text.
    const QStringList same = {
        "OK",  "Form", "SQL",       "Export", "SQL - Builder", "Temp.", "Doubleclick to add", "Double-click to add",
        "n/a", "0 km", "SELECT * ", "id>0"};
    QStringList untranslated;
    // The builder's ComboBox1 entries are left out, since they hold condition texts rather than
    // captions.
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        if (english.value(it.key()) == it.value() && !same.contains(it.value()) &&
            !it.key().startsWith("TfmFilterFrm/ComboBox1"))
            untranslated << it.key() + " = " + it.value();
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
    EXPECT_EQ(english.value("TZeitNeu/title"), "Period statistics");
}

TEST_F(PeriodStatisticsTest, TheExportsHeaderRowReadsInTheInterfacesLanguage)
{
    unit("05.03.2026", 1, 5000);
    // Each case is one start: the German one opens the database from its parameter, the English
    // one through File Open below.
    const struct {
        QStringList params;
        QStringList header;  // the first visible columns
        QString feeling;     // the header of "Gefuehl", further right
    } cases[] = {
        {{db.path()}, {"Datum", "Tag", "Sportart", "Form", "Ort", "Distanz", "Zeit"}, "Gefühl"},
        {{"egal.orv", "en"}, {"Date", "Day", "Sport", "Form", "Location", "Distance", "Time"}, "Feeling"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.join(' ').toStdString());
        StartProgram(c.params);
        if (!eingabe->isVisible()) {
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
        }
        TempFolder folder;
        const QString file = folder.file("zeitraum.xlsx");
        show([&](TZeitNeu& f) {
            f.SpeedButton6->click();  // "Alle"
            ScriptedAnswers::pushFileName(file);
            // Button2 exports the whole period to the scripted file; the first row read back holds
            // the column captions.
            f.Button2->click();
        });
        OfficeResult<SheetBook> book = ReadWorkbook(file);
        ASSERT_TRUE(book.Ok()) << book.Error().Text().toStdString();
        const SheetData& sheet = book.Value().sheets.value(0);
        QStringList header;
        for (int col = 0; col < sheet.ColumnCount(); ++col)
            header << sheet.Cell(0, col).Text();
        // Only the first visible columns are compared in order; the "Gefuehl" caption may stand
        // anywhere in the row.
        EXPECT_EQ(header.mid(0, c.header.size()), c.header);
        EXPECT_TRUE(header.contains(c.feeling)) << header.join(", ").toStdString();
        // Each case ends the program and unloads the language module so the next case starts in
        // German again.
        FinishProgram();
        SetLanguageModule(nullptr);
    }
}

TEST_F(PeriodStatisticsTest, TabReachesEveryFieldAndTypedDatesRunTheQuery)
{
    unit("05.03.2026", 1, 5000);
    unit("05.06.2026", 1, 6000);
    start();
    show([](TZeitNeu& f) {
        QApplication::setActiveWindow(&f);
        f.SpeedButton12->click();
        PageControlEvents(f.PageControl1).SelectPage(f.TabSheet1);  // the SQL page in force
        // The round starts at CheckBox1 with the SQL page in force, and every listed widget of
        // that page must be reached.
        QList<QWidget*> reached = tabRound(f.CheckBox1);
        for (QWidget* w : std::initializer_list<QWidget*>{f.Memo1, f.BitBtn2, f.Button3, f.Button1, f.SpeedButton13,
                                                          f.SpeedButton15, f.XPButton1, f.XPButton7, f.XPButton8})
            EXPECT_TRUE(reached.contains(w)) << w->objectName().toStdString();

        // The record buttons are Tab stops too while they are enabled.
        for (TXPButton* b : {f.XPButton2, f.XPButton4, f.XPButton5, f.XPButton6})
            EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << b->objectName().toStdString();

        f.SpeedButton12->click();  // settings in force again
        reached = tabRound(f.CheckBox1);
        // A combo box may take the focus itself or in its line edit, so a widget or its parent
        // counts as reached.
        for (QWidget* w : std::initializer_list<QWidget*>{f.CheckBox1, f.ComboBox1->lineEdit(), f.ComboBox2->lineEdit(),
                                                          f.CheckListBox2, f.CheckListBox1, f.DateTimePicker1,
                                                          f.DateTimePicker2, f.DBGrid1, f.XPButton3})
            EXPECT_TRUE(reached.contains(w) || reached.contains(w->parentWidget())) << w->objectName().toStdString();

        // A typed first day runs the query as soon as the date is complete.
        f.DateTimePicker1->setFocus();
        // The digits 01042026 typed into the picker make 01.04.2026. Once the date is complete the
        // query runs from 1 April, leaving only the June unit.
        for (QChar c : QStringLiteral("01042026")) {
            // The key code comes from the digit, Qt::Key_0 plus its value, with the digit itself
            // as text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.DateTimePicker1, &press);
        }
        EXPECT_TRUE(f.QuickWhere.contains("\"01.04.2026\"")) << f.QuickWhere.toStdString();
        EXPECT_EQ(column("Meter"), QStringList{"6000"});
    });
}
