// The data-aware date-time picker: it shows the field of the current record (a Null field
// empty), writes a user's change into the record when it is posted or the user leaves, and
// writes nothing when the dataset cannot be edited or no field is bound.
#include "controls/dbdatetimepicker.h"

#include "platform/db/connection.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/vcl/application.h"
#include "platform/rtl/sysutils.h"
#include "tests/controls/controltesthelpers.h"
#include "tests/support/errorbox.h"
#include "tests/support/testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <sqlite3.h>

using namespace controltest;

TEST(DateTimeConversion, Table)
{
    struct Case {
        TDateTime value;
        QDateTime expected;
    };
    const Case cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)},
        {45000.5, QDateTime(QDate(2023, 3, 15), QTime(12, 0), Qt::UTC)},
        {45000.375, QDateTime(QDate(2023, 3, 15), QTime(9, 0), Qt::UTC)},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC)},       // the runtime's negative dates
        {1.9999999999, QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC)},  // whole milliseconds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeToQDateTime(c.value), c.expected) << c.value;
        // 1.9999999999 was rounded to whole milliseconds on the way out, so converting back cannot
        // return the same value.
        if (c.value != 1.9999999999) {
            EXPECT_DOUBLE_EQ(QDateTimeToDateTime(c.expected), c.value) << c.value;
        }
    }
}

namespace {

// Each test gets a new SQLite file with two rows: row 1 holds a date and a start time, and row 2
// holds Nulls. The query is opened in dat_Id order, so the first record is row 1. The picker is
// bound to Datum, and OnChange counts only events whose sender is the picker.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = tmp.file(QStringLiteral("athlet.orv"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        const char* sql = "CREATE TABLE daten (dat_Id INTEGER PRIMARY KEY, Datum DATETIME, Startzeit DATETIME);"
                          "INSERT INTO daten VALUES (1, 45000.0, 0.375);"
                          "INSERT INTO daten VALUES (2, NULL, NULL);";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // The raw handle is closed once the rows are written, before the program's connection
        // opens the same file.
        sqlite3_close(db);
        conn.Open(file);
        q.SetConnection(&conn);
        q.SetSQLText(QStringLiteral("SELECT * FROM daten ORDER BY dat_Id"));
        q.Open();
        src.SetDataSet(&q);
        picker.SetDataSource(&src);
        picker.SetDataField(QStringLiteral("Datum"));
        picker.OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, &picker);
            ++changes;
        };
    }
    // Unbinding runs in reverse order: the picker is detached before the query and the connection
    // close.
    void TearDown() override
    {
        picker.SetDataSource(nullptr);
        q.Close();
        conn.Close();
    }
    // A change as the user makes it (through the toolkit's value, not the program's setter).
    void userSets(TDateTime dt) { picker.setDateTime(DateTimeToQDateTime(dt)); }
    // The picker's text is read from its inner line edit and trimmed, so padding does not count.
    QString shownText() { return picker.findChild<QLineEdit*>()->text().trimmed(); }

    // The picker in a shown, active window with an edit box after it, the picker focused (where
    // the platform gives focus); the picker leaves the window again when this ends.
    struct FocusWindow {
        explicit FocusWindow(TDBDateTimePicker& p) : picker(p)
        {
            auto* layout = new QVBoxLayout(&window);
            // The picker is a fixture member; parenting it to a local window lets it take focus in
            // a shown window.
            picker.setParent(&window);
            layout->addWidget(&picker);
            next = new QLineEdit(&window);
            layout->addWidget(next);
            window.show();
            QApplication::setActiveWindow(&window);
            picker.setFocus();
            QApplication::processEvents();
        }
        // A QWidget deletes its children, so the picker is taken out of the window again before
        // the window is destroyed with it.
        ~FocusWindow() { picker.setParent(nullptr); }
        TDBDateTimePicker& picker;
        QWidget window;
        QLineEdit* next = nullptr;
    };

    // The pickers show dates in the format settings' order: German ones for these tests, made
    // before the pickers are.
    struct GermanSettings {
        GermanSettings() { FormatSettings() = GermanFormatSettings(); }
        ~GermanSettings() { FormatSettings() = saved; }
        // The member initializer runs before the constructor body, so saved holds the settings
        // from before the switch.
        TFormatSettings saved = FormatSettings();
    } german;
    // Members are built in declaration order and destroyed in reverse. The German settings outlive
    // the pickers, the temp folder outlives the connection to its file, and the picker goes before
    // the source, query and connection it is bound to.
    TempFolder tmp;
    QString file;
    TConnection conn;
    TQuery q;
    TDataSource src;
    TDBDateTimePicker picker;
    int changes = 0;
};

}  // namespace

TEST_F(PickerTest, ShowsTheFieldAndNullAsEmpty)
{
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45000.0);
    // 45000 is 15.03.2023, shown in German day order.
    EXPECT_EQ(shownText(), "15.03.2023");
    q.Next();
    EXPECT_TRUE(picker.IsNull());
    EXPECT_EQ(shownText(), "") << "a Null date shows empty, not 30.12.1899";
    q.First();
    EXPECT_FALSE(picker.IsNull());
    EXPECT_EQ(shownText(), "15.03.2023");
    EXPECT_EQ(changes, 0) << "showing the field is no change of the user";
}

TEST_F(PickerTest, UserChangeEditsAndIsWrittenOnExitAndPost)
{
    userSets(45010.0);
    // The user's change alone puts the dataset into edit and fires OnChange once.
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(picker.DataLink().IsModified());
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45000.0) << "not written before exit or post";
    picker.ExitControl();
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45010.0);
    // Post writes the edited record; Next then moves to row 2 with a Null date.
    q.Post();

    // A change followed straight by Post is written too.
    q.Next();
    userSets(45020.5);
    q.Post();
    q.Close();
    // Reopening reads back from the file, so both values must really have been posted.
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45010.0);
    q.Next();
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45020.5);
}

TEST_F(PickerTest, ReadOnlyDatasetKeepsFieldAndPicker)
{
    q.Close();
    q.SetReadOnly(true);
    q.Open();
    userSets(45100.0);
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(picker.DataLink().IsModified());
    // The read-only dataset refuses the edit, so the picker returns to the field's value and fires
    // no change.
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45000.0) << "the refused change is not kept on screen";
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45000.0);
}

TEST_F(PickerTest, WithoutFieldItIsAPlainPicker)
{
    // With no field name, the user's change fires OnChange and stays in the picker, while the
    // dataset stays in browse.
    picker.SetDataField(QString());
    userSets(45200.0);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45200.0);
    EXPECT_EQ(q.State(), dsBrowse);

    picker.SetDataField(QStringLiteral("Datum"));
    // Binding the field again loads the current record's value back into the picker.
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45000.0);
    q.Close();
    // A closed query leaves no field, so the picker again works as a plain one and counts its
    // change.
    EXPECT_EQ(picker.Field(), nullptr);
    userSets(45300.0);
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(picker.DateTime(), 45300.0);
}

TEST_F(PickerTest, LeavingByFocusWritesTheValue)
{
    FocusWindow focus(picker);
    // Some platforms give no keyboard focus to a test window; without focus there is nothing to
    // leave, so the test is skipped.
    if (!picker.hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    userSets(45030.0);
    // Moving the focus away writes the value into the field, like ExitControl does.
    focus.next->setFocus(Qt::TabFocusReason);
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45030.0);
    EXPECT_TRUE(focus.next->hasFocus());
}

TEST_F(PickerTest, RefusedValueOnExitKeepsTheUserInThePicker)
{
    // The validator refuses any date above 50000, which fails the write on exit.
    q.FieldByName("Datum")->OnValidate = [](TField* f) {
        if (f->AsDateTime() > 50000.0)
            throw Exception(QStringLiteral("Das Datum liegt zu weit in der Zukunft."));
    };
    userSets(60000.0);
    EXPECT_THROW(picker.ExitControl(), Exception);
    EXPECT_EQ(q.State(), dsEdit);
    // After the refusal the dataset stays in edit and the picker keeps the user's value, while the
    // field keeps the old one.
    EXPECT_DOUBLE_EQ(picker.DateTime(), 60000.0);
    EXPECT_DOUBLE_EQ(q.FieldByName("Datum")->AsDateTime(), 45000.0);

    // Leaving the picker by focus: the error reaches the error box and the focus comes back.
    ErrorBoxRecorder errorBox;
    FocusWindow focus(picker);
    if (!picker.hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    focus.next->setFocus();
    // Processing events delivers the focus change, so the error box is shown and the focus is set
    // back on the picker.
    QApplication::processEvents();
    EXPECT_EQ(errorBox.shown, QStringList{"Das Datum liegt zu weit in der Zukunft."});
    EXPECT_TRUE(picker.hasFocus());
}

TEST_F(PickerTest, TimeEnteredIntoAnEmptyTimePickerIsATimeOfDay)
{
    // Row 2 holds a Null start time.
    q.Next();
    TDBDateTimePicker time;
    time.SetKind(dtkTime);
    time.SetDataSource(&src);
    time.SetDataField(QStringLiteral("Startzeit"));
    ASSERT_TRUE(time.IsNull());
    time.setCurrentSection(QDateTimeEdit::HourSection);
    // Stepping an empty time must still give a value from 0 up to, but not including, 1, so no
    // date is stored with it.
    time.stepBy(1);  // the user steps the empty time up by an hour
    EXPECT_FALSE(time.IsNull());
    time.ExitControl();
    const TDateTime stored = q.FieldByName(QStringLiteral("Startzeit"))->AsDateTime();
    EXPECT_GE(stored, 0.0);
    EXPECT_LT(stored, 1.0) << "a time of day without a date";
    EXPECT_EQ(time.findChild<QLineEdit*>()->text(), FormatDateTime(QStringLiteral("hh:nn:ss"), stored));
    // Cancel drops the edit, and the local picker is unbound before it is destroyed.
    q.Cancel();
    time.SetDataSource(nullptr);
}

TEST_F(PickerTest, TimeKindAndScreenshot)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    // The pickers are children of w and are deleted with it; the two bound ones are unbound first.
    auto* time = new TDBDateTimePicker(&w);
    time->SetKind(dtkTime);
    time->SetDataSource(&src);
    time->SetDataField(QStringLiteral("Startzeit"));
    auto* date = new TDBDateTimePicker(&w);
    date->SetDataSource(&src);
    date->SetDataField(QStringLiteral("Datum"));
    auto* empty = new TDBDateTimePicker(&w);
    empty->SetNull();
    layout->addWidget(date);
    layout->addWidget(time);
    layout->addWidget(empty);
    // 0.375 of a day is 9 hours, shown as 09:00:00.
    EXPECT_EQ(time->findChild<QLineEdit*>()->text(), "09:00:00");
    EXPECT_DOUBLE_EQ(time->DateTime(), 0.375);
    EXPECT_EQ(date->findChild<QLineEdit*>()->text(),
              FormatDateTime(QStringLiteral("dd.mm.yyyy"), q.FieldByName(QStringLiteral("Datum"))->AsDateTime()));
    EXPECT_TRUE(empty->findChild<QLineEdit*>()->text().trimmed().isEmpty()) << "a Null value shows no date";
    w.show();
    // The shot is saved at twice the size for a person to inspect.
    saveShot(&w, QStringLiteral("dbdatetimepicker"), 2);
    time->SetDataSource(nullptr);
    date->SetDataSource(nullptr);
}
