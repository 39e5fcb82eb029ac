// The standard dataset actions over a small table: which of them the idle update enables in each
// state of the dataset, and what running them does, errors included.
#include <sqlite3.h>

#include <QToolBar>

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dbactns.h"
#include "platform/vcl/imglist.h"
#include "tests/platform/vcl/vclfixture.h"
#include "tests/support/errorbox.h"
#include "tests/support/testenv.h"

namespace {

// Each test gets a fresh SQLite file holding a three-row equipment table and an empty table. The
// fixture wires a table, a data source and the eight standard actions into one action list. tmp is
// declared first, so it is destroyed last, after conn and table.
class DataSetActionsTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        const QString fileName = tmp.file(QStringLiteral("athlet.orv"));
        sqlite3* db = nullptr;
        // The schema is built through the raw sqlite3 API and the handle is closed before conn
        // opens the same file, so the tested connection sees finished tables.
        ASSERT_EQ(sqlite3_open(fileName.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE equipment (equ_Id INTEGER PRIMARY KEY, Bezeichnung VARCHAR(30) NOT NULL);"
                               "CREATE TABLE leer (id INTEGER PRIMARY KEY);"
                               "INSERT INTO equipment VALUES (1, 'Schuh A'), (2, 'Schuh B'), (3, 'Rad');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        conn.Open(fileName);
        table.SetConnection(&conn);
        table.SetTableName(QStringLiteral("equipment"));
        // Ordering by equ_Id puts the rows at 1, 2, 3; the First, Last and Delete expectations
        // rely on that order.
        table.SetIndexFieldNames(QStringLiteral("equ_Id"));
        source.SetDataSet(&table);
        // All() lists the actions in kind order, so actions[k] is the action of kind k, which
        // action() relies on.
        actions = CreateDataSetActions(&list, DataSetActionNames(1), &source).All();
    }
    void TearDown() override
    {
        table.Close();
        conn.Close();
        VclTest::TearDown();
    }

    // The enabled state after an idle update, one digit per action from first to cancel.
    QString enabled()
    {
        // Enabled is read only after UpdateActions has run the idle update. For example, on the
        // first row the string reads 00111100: first and prior off, next, last, insert and delete
        // on, post and cancel off.
        list.UpdateActions();
        QString s;
        for (TDataSetAction* a : actions)
            s += a->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    TDataSetAction* action(TDataSetActionKind k) const { return actions[k]; }

    TempFolder tmp;
    TConnection conn;
    TTable table;
    TDataSource source;
    TActionList list;
    QList<TDataSetAction*> actions;
};

}  // namespace

TEST_F(DataSetActionsTest, AreEnabledAsTheRuntimeEnablesThemInEachState)
{
    struct Case {
        const char* state;
        std::function<void(TTable&, TDataSource&)> arrange;
        const char* expected;  // first prior next last insert delete post cancel
    };
    const Case cases[] = {
        {"closed", [](TTable&, TDataSource&) {}, "00000000"},
        {"opened on the first row", [](TTable& t, TDataSource&) { t.Open(); }, "00111100"},
        {"on a middle row",
         [](TTable& t, TDataSource&) {
             t.Open();
             t.Next();
         },
         "11111100"},
        {"after Last (at its end)",
         [](TTable& t, TDataSource&) {
             t.Open();
             // At the end of the table, next and last turn off while first and prior stay on.
             t.Last();
         },
         "11001100"},
        {"being edited",
         [](TTable& t, TDataSource&) {
             t.Open();
             t.Next();
             // Editing enables post and cancel on top of every move.
             t.Edit();
         },
         "11111111"},
        {"read-only",
         [](TTable& t, TDataSource&) {
             // Set before Open. Read-only leaves moving enabled but turns off insert and delete;
             // first and prior are off because the table sits on its first row.
             t.SetReadOnly(true);
             t.Open();
         },
         "00110000"},
        {"empty",
         [](TTable& t, TDataSource&) {
             t.SetTableName(QStringLiteral("leer"));
             // The empty table has no equ_Id column, so the index is cleared. With no rows, only
             // insert stays enabled.
             t.SetIndexFieldNames(QString());
             t.Open();
         },
         "00001000"},
        {"data source disabled",
         [](TTable& t, TDataSource& ds) {
             t.Open();
             // A disabled data source turns every action off even though the table is open.
             ds.SetEnabled(false);
         },
         "00000000"},
    };
    // The arrange steps change the shared table and source, so each case starts again from a
    // closed, writable equipment table with an enabled source.
    for (const Case& c : cases) {
        table.Close();
        table.SetReadOnly(false);
        table.SetTableName(QStringLiteral("equipment"));
        table.SetIndexFieldNames(QStringLiteral("equ_Id"));
        source.SetEnabled(true);
        c.arrange(table, source);
        EXPECT_EQ(enabled(), QString::fromLatin1(c.expected)) << c.state;
    }
}

TEST_F(DataSetActionsTest, RunTheirDatasetCallAndFollowTheNewState)
{
    table.Open();
    // Execute returns true when the action ran its dataset call.
    EXPECT_TRUE(action(daLast)->Execute());
    EXPECT_EQ(table.FieldByName(QStringLiteral("Bezeichnung"))->AsString(), QStringLiteral("Rad"));
    EXPECT_EQ(enabled(), QStringLiteral("11001100"));  // at the end after the idle update
    // A disabled action returns false from Execute and leaves the table where it is.
    EXPECT_FALSE(action(daNext)->Execute());           // disabled there: nothing happens

    action(daInsert)->Execute();
    EXPECT_EQ(table.State(), dsInsert);
    enabled();
    EXPECT_TRUE(action(daPost)->Enabled());
    EXPECT_TRUE(action(daCancel)->Enabled());
    table.FieldByName(QStringLiteral("Bezeichnung"))->SetAsString(QStringLiteral("Helm"));
    action(daPost)->Execute();
    // 4 is the three seeded rows plus the posted Helm row.
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("select count(*) from equipment")).toInt(), 4);

    action(daFirst)->Execute();
    action(daDelete)->Execute();
    // First lands on id 1; deleting it leaves 2 as the smallest id.
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("select min(equ_Id) from equipment")).toInt(), 2);

    table.Edit();
    table.FieldByName(QStringLiteral("Bezeichnung"))->SetAsString(QStringLiteral("geändert"));
    // Cancel drops the unposted edit, so the database still holds the old text for id 2.
    action(daCancel)->Execute();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("select Bezeichnung from equipment where equ_Id = 2")).toString(),
              QStringLiteral("Schuh B"));
}

TEST_F(DataSetActionsTest, AFailedPostReachesTheErrorBoxAndARefusedDeleteStaysSilent)
{
    // Collects each message sent to the error box while the test runs.
    ErrorBoxRecorder errors;
    table.Open();
    // An EAbort from BeforeDelete refuses the delete. The box stays empty and all three rows
    // remain.
    table.BeforeDelete = [](TDataSet*) { throw EAbort(); };
    action(daDelete)->Execute();
    EXPECT_EQ(errors.shown, QStringList());
    EXPECT_EQ(table.RecordCount(), 3);

    action(daInsert)->Execute();
    // The NOT NULL column makes the post fail. One message is shown and the table stays in insert,
    // so the entry can still be completed.
    action(daPost)->Execute();  // Bezeichnung is required by the table
    EXPECT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(table.State(), dsInsert);
}

TEST_F(DataSetActionsTest, CarryTheirHintsAndAnOwnHandlerReplacesTheStandardCall)
{
    EXPECT_EQ(action(daLast)->Hint(), QStringLiteral("Letzter Datensatz"));
    EXPECT_EQ(action(daPost)->Hint(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(action(daCancel)->Hint(), QStringLiteral("Bearbeiten abbrechen"));
    table.Open();
    int own = 0;
    // With an own handler set, Execute runs only that handler, and the table stays on row 1.
    action(daNext)->OnExecute = [&](QObject*) { ++own; };
    action(daNext)->Execute();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(table.RecNo(), 1);
}

TEST_F(DataSetActionsTest, AreCreatedInOneGoFromTheirNamesWithTheirKindsPicturesAndHints)
{
    // A window whose names break the number pattern names them one by one.
    QStringList names = DataSetActionNames(2);
    // Only delete breaks the numbering pattern, so only its name is replaced by hand.
    names[daDelete] = QStringLiteral("DataSetDelete3");
    QStringList hints;
    for (int k = daFirst; k <= daCancel; ++k)
        hints << QStringLiteral("Hinweis %1").arg(k);
    TImageList images(nullptr, 16, 16);
    images.Add(QPixmap(16, 16));
    // With one picture already in the list, the call adds eight, returns 1 and leaves nine in all.
    EXPECT_EQ(AddDataSetActionImages(&images), 1);
    EXPECT_EQ(images.Count(), 9);

    TActionList points;
    const TDataSetActions created = CreateDataSetActions(&points, names, &source, hints);
    const QStringList expected = {"DataSetFirst2",  "DataSetPrior2",  "DataSetNext2", "DataSetLast2",
                                  "DataSetInsert2", "DataSetDelete3", "DataSetPost2", "DataSetCancel2"};
    const QList<TDataSetAction*> all = created.All();
    ASSERT_EQ(all.size(), 8);
    for (int k = daFirst; k <= daCancel; ++k) {
        EXPECT_EQ(all[k]->Kind(), k);
        EXPECT_EQ(all[k]->Name(), expected[k]);
        EXPECT_EQ(all[k]->ImageIndex(), k);
        EXPECT_EQ(all[k]->DataSource(), &source);
        EXPECT_EQ(all[k]->Hint(), hints[k]);
        EXPECT_EQ(all[k]->ActionList(), &points);
    }
    // The tuple's daDelete element is the same pointer as the Delete member.
    EXPECT_EQ(std::get<daDelete>(created.Tuple()), created.Delete);

    // On a tool bar: moving apart from editing, every button a Tab stop that a click leaves the
    // focus where it is.
    QWidget panel;
    panel.resize(240, 26);
    QToolBar* bar = CreateActionToolBar(&panel, QStringLiteral("ActionToolBar2"));
    AddDataSetButtons(bar, created);
    QStringList items;
    for (QAction* item : bar->actions())
        items << (item->isSeparator() ? QStringLiteral("|") : item->parent()->objectName());
    // Four moves, a separator, then the four editing actions, each item identified by its action's
    // name.
    EXPECT_EQ(items, expected.mid(0, 4) + QStringList{"|"} + expected.mid(4));
    // Qt::TabFocus takes focus only by tabbing, so every button is a Tab stop that a click does
    // not focus.
    const QList<QWidget*> buttons = LetKeyboardReachButtons(bar);
    ASSERT_EQ(buttons.size(), 8);
    for (QWidget* b : buttons)
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);

    // They work on their data source as any standard action does.
    table.Open();
    // Last moves to id 3, whose name is Rad.
    created.Last->Execute();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Bezeichnung"))->AsString(), QStringLiteral("Rad"));
}
