// Yes/No columns of a file written before they were declared never empty: mended once, their
// empty values read as No; from then on a value written empty or not at all stores the column's
// default, and one other than 0 or 1 the Yes or No it reads as, whoever writes it. A value a
// writer without triggers leaves is found by a seek at the next open; a mend that fails leaves
// the file as it was.
#include "platform/db/yesno.h"

#include "platform/db/jetsqlrewriter.h"

#include <sqlite3.h>

#include "tests/platform/db/dbtestfixture.h"
#include "tests/support/messages.h"

namespace {

class YesNoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // As an earlier build or sqlite3 by hand wrote it: empty values in columns that allow them.
        exec("CREATE TABLE flags (id INTEGER PRIMARY KEY, name TEXT, plain BOOLEAN, yes BOOLEAN DEFAULT 1, "
             "kept BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0);"
             "INSERT INTO flags VALUES (1, 'a', NULL, NULL, 0), (2, 'b', 1, 0, 1), (3, 'c', NULL, 1, 0);");
    }
    // "plain|yes|kept" of a row.
    QString row(int id)
    {
        return scalar(QString("SELECT ifnull(plain, 'leer') || '|' || ifnull(yes, 'leer') || '|' || kept FROM flags "
                              "WHERE id = %1")
                          .arg(id))
            .toString();
    }
    int triggers() { return scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").toInt(); }
    int guards()
    {
        return scalar(R"(SELECT count(*) FROM sqlite_master WHERE name LIKE 'orv\_yesno\_%' ESCAPE '\')").toInt();
    }
    // Runs SQL as a program does that switched the file's triggers off for its connection.
    void execPastTriggers(const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(fileName.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
};

TEST_F(YesNoTest, TheTypesADatasetReadsAsBooleanAreYesNo)
{
    const std::pair<const char*, bool> cases[] = {{"BOOLEAN", true},     {"boolean", true}, {"BIT", true},
                                                  {"YESNO", true},       {"LOGICAL", true}, {"INTEGER", false},
                                                  {"SMALLINT", false},   {"BITMAP", false}, {"BOOLTEXT", false},
                                                  {"VARCHAR(5)", false}, {"", false}};
    QString columns;
    for (size_t i = 0; i < std::size(cases); ++i)
        columns += QString(", c%1 %2").arg(i).arg(cases[i].first);
    exec("CREATE TABLE kinds (id INTEGER PRIMARY KEY" + columns + ")");
    TTable kinds;
    kinds.SetConnection(&conn);
    kinds.SetTableName("kinds");
    kinds.Open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsYesNoType(cases[i].first), cases[i].second) << cases[i].first;
        EXPECT_EQ(kinds.FieldByName(QString("c%1").arg(i))->DataType() == ftBoolean, cases[i].second) << cases[i].first;
        // The SQL translator compares the column as a Yes/No value exactly then.
        EXPECT_EQ(jetsql::TypeOfDeclaration(cases[i].first) == jetsql::JetType::Boolean, cases[i].second)
            << cases[i].first;
    }
}

TEST_F(YesNoTest, AnOldFileIsMendedOnceAndKeepsYesOrNoFromThenOn)
{
    QStringList found;
    for (const TYesNoColumn& c : YesNoColumns(conn))
        found << QString("%1.%2 %3 %4").arg(c.table, c.column).arg(c.defaultYes).arg(c.declaredNotNull);
    EXPECT_EQ(found,
              QStringList({"flags.plain 0 0", "flags.yes 1 0", "flags.kept 0 1", "plan_daten.pld_realisiert 0 0"}));

    MendYesNoColumns(conn);
    // The empty values read as No, whatever the column's default; the others stay.
    EXPECT_EQ(row(1), "0|0|0");
    EXPECT_EQ(row(2), "1|0|1");
    EXPECT_EQ(row(3), "0|1|0");
    // Each table with Yes/No columns has two triggers and an index, which name every one of its
    // columns; a table without such columns has none.
    EXPECT_EQ(triggers(), 4);
    EXPECT_EQ(guards(), 6);
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE tbl_name = 'flags' AND type <> 'table' AND sql LIKE "
                     "'%kept%'")
                  .toInt(),
              3);

    // From now on a value written empty or not at all stores the column's default: by hand,
    // through the layer's SQL and through a dataset.
    exec("INSERT INTO flags (id, name) VALUES (4, 'd');"
         "INSERT INTO flags (id, name, plain, yes, kept) VALUES (5, 'e', NULL, NULL, NULL);"
         "UPDATE flags SET plain = NULL, yes = NULL, kept = NULL WHERE id = 2;");
    EXPECT_EQ(row(4), "0|1|0");
    EXPECT_EQ(row(5), "0|1|0");
    EXPECT_EQ(row(2), "0|1|0");
    conn.Execute("INSERT INTO flags (id, name) VALUES (6, 'f')");
    EXPECT_EQ(row(6), "0|1|0");
    TTable flags;
    flags.SetConnection(&conn);
    flags.SetTableName("flags");
    flags.Open();
    flags.Append();
    flags.FieldByName("name")->SetAsString("x");  // row 7
    flags.Post();
    EXPECT_EQ(row(7), "0|1|0");
    flags.Edit();
    flags.FieldByName("plain")->SetAsBoolean(true);
    flags.Post();
    EXPECT_EQ(row(7), "1|1|0");  // a value written is kept
    flags.Close();

    // A mended file is not mended again: the second open reads the catalogue and writes nothing.
    const int version = scalar("PRAGMA schema_version").toInt();
    const int changes = sqlite3_total_changes(conn.Handle());
    MendYesNoColumns(conn);
    EXPECT_EQ(scalar("PRAGMA schema_version").toInt(), version);
    EXPECT_EQ(sqlite3_total_changes(conn.Handle()), changes);

    // A Yes/No column added to the table later is mended at the next open as well.
    exec("ALTER TABLE flags ADD COLUMN later BOOLEAN; INSERT INTO flags (id, name) VALUES (8, 'g');");
    MendYesNoColumns(conn);
    EXPECT_EQ(scalar("SELECT count(*) FROM flags WHERE later IS NULL").toInt(), 0);
    exec("INSERT INTO flags (id, name) VALUES (9, 'h')");
    EXPECT_EQ(scalar("SELECT ifnull(later, 'leer') || '|' || plain FROM flags WHERE id = 9").toString(), "0|0");
    EXPECT_EQ(guards(), 6);
}

// What another program may write into a Yes/No column, and what it reads as (yesno.h): stored so
// the moment it is written, by INSERT or UPDATE, through plain SQLite or the layer's SQL.
TEST_F(YesNoTest, EveryWriterStoresTheYesOrNoAValueReadsAs)
{
    MendYesNoColumns(conn);
    struct Case {
        const char* value;
        const char* stored;  // "plain|yes|kept": an empty value stores each column's default
    };
    const Case cases[] = {{"-1", "1|1|1"},    {"2", "1|1|1"},        {"1.5", "1|1|1"},   {"'x'", "0|0|0"},
                          {"'Ja'", "1|1|1"},  {"' true '", "1|1|1"}, {"'0.0'", "0|0|0"}, {"x'31'", "1|1|1"},
                          {"x'78'", "0|0|0"}, {"NULL", "0|1|0"},     {"0", "0|0|0"},     {"1", "1|1|1"}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString v = QString::fromLatin1(c.value);
        exec(QString("INSERT INTO flags (id, plain, yes, kept) VALUES (%1, %2, %2, %2)").arg(++id).arg(v));
        EXPECT_EQ(row(id), c.stored);
        exec(QString("UPDATE flags SET plain = %2, yes = %2, kept = %2 WHERE id = %1").arg(2).arg(v));
        EXPECT_EQ(row(2), c.stored);
        conn.Execute(QString("INSERT INTO flags (id, plain, yes, kept) VALUES (%1, %2, %2, %2)").arg(++id).arg(v));
        EXPECT_EQ(row(id), c.stored);
        // One column written alone.
        conn.Execute(QString("UPDATE flags SET yes = %2 WHERE id = %1").arg(3).arg(v));
        EXPECT_EQ(row(3).section('|', 1, 1), QString(c.stored).section('|', 1, 1));
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM flags WHERE NOT (typeof(plain) = 'integer' AND plain IN (0, 1)) OR NOT "
                     "(typeof(yes) = 'integer' AND yes IN (0, 1)) OR NOT (typeof(kept) = 'integer' AND kept IN (0, 1))")
                  .toInt(),
              0);
}

// A program that writes with its triggers switched off leaves its values in the index, which
// every writer keeps: the next open finds them there, without reading the rows, and mends them.
// Only a file that never had the guards is read whole, once, its caller told before.
TEST_F(YesNoTest, AValueWrittenPastTheTriggersIsFoundByASeekAtTheNextOpen)
{
    exec("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
         "INSERT INTO flags (id, name, plain, yes, kept) SELECT i, 'r', i % 2, 1, 0 FROM n");
    int told = 0;
    const auto tell = [&told] { ++told; };
    MendYesNoColumns(conn, tell);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(row(1), "0|0|0");

    // The thousands of instructions SQLite runs for a look: a pass over the rows runs millions.
    int thousands = 0;
    const auto look = [&] {
        thousands = 0;
        sqlite3_progress_handler(
            conn.Handle(), 1000, [](void* n) { return ++*static_cast<int*>(n), 0; }, &thousands);
        MendYesNoColumns(conn, tell);
        sqlite3_progress_handler(conn.Handle(), 0, nullptr, nullptr);
        return thousands;
    };
    // Written by another program through its triggers: nothing to mend, nothing written.
    exec("UPDATE flags SET name = 'anders', plain = -1 WHERE id = 150000");
    const int version = scalar("PRAGMA schema_version").toInt();
    const int changes = sqlite3_total_changes(conn.Handle());
    EXPECT_LT(look(), 50);
    EXPECT_EQ(sqlite3_total_changes(conn.Handle()), changes);
    EXPECT_EQ(scalar("PRAGMA schema_version").toInt(), version);
    EXPECT_EQ(row(150000), "1|1|0");

    // Past the triggers, while the file is open: found and mended at the next look, by a seek.
    execPastTriggers("UPDATE flags SET plain = 'x', yes = -1, kept = 2 WHERE id = 100000;"
                     "UPDATE flags SET yes = NULL WHERE id = 100001");
    EXPECT_EQ(row(100000), "x|-1|2");
    EXPECT_LT(look(), 50);
    EXPECT_EQ(row(100000), "0|1|1");
    EXPECT_EQ(row(100001), "1|0|0");
    EXPECT_EQ(told, 1);

    // A file whose index is gone is read whole again, its caller told first.
    exec("DROP INDEX orv_yesno_flags_odd");
    execPastTriggers("UPDATE flags SET plain = 2 WHERE id = 11");
    MendYesNoColumns(conn, tell);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(row(11), "1|1|0");
    EXPECT_EQ(guards(), 6);
}

// An import's rows run no trigger while they are written; at the commit their values are the
// Yes or No they read as (an empty one the default), as the triggers would have stored them. A
// file with another program's trigger runs every trigger.
TEST_F(YesNoTest, ABulkWriteRunsNoTriggerAndHoldsItsValuesBeforeItsCommit)
{
    MendYesNoColumns(conn);
    {
        TTransaction t(conn);
        TYesNoBulkWrites bulk(conn);
        conn.Execute("INSERT INTO flags (id, plain, yes, kept) VALUES (50, -1, NULL, 'x'), (51, 0, 1, 1)");
        EXPECT_EQ(conn.ExecuteNativeScalar("SELECT plain || '|' || ifnull(yes, 'leer') || '|' || kept FROM flags "
                                           "WHERE id = 50")
                      .toString(),
                  "-1|leer|x");
        bulk.Hold();
        t.Commit();
    }
    EXPECT_EQ(row(50), "1|1|0");
    EXPECT_EQ(row(51), "0|1|1");
    // The connection runs its triggers again.
    conn.Execute("INSERT INTO flags (id, plain) VALUES (52, 'ja')");
    EXPECT_EQ(row(52), "1|1|0");

    exec("CREATE TABLE log (id); CREATE TRIGGER logged AFTER INSERT ON flags BEGIN INSERT INTO log VALUES (NEW.id); "
         "END");
    {
        TTransaction t(conn);
        TYesNoBulkWrites bulk(conn);
        conn.Execute("INSERT INTO flags (id, plain) VALUES (53, -1)");
        EXPECT_EQ(conn.ExecuteNativeScalar("SELECT count(*) FROM log").toInt(), 1);
        EXPECT_EQ(conn.ExecuteNativeScalar("SELECT plain FROM flags WHERE id = 53").toInt(), 1);
        bulk.Hold();
        t.Commit();
    }
}

TEST_F(YesNoTest, AMendThatFailsLeavesTheFileAsItWas)
{
    exec("CREATE TRIGGER refuse BEFORE UPDATE OF yes ON flags BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QString message = messageOf([&] { MendYesNoColumns(conn); });
    EXPECT_EQ(message,
              "Die leeren Ja/Nein-Werte der Tabelle \"flags\" konnten nicht auf \"Nein\" gesetzt werden: gesperrt");
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(row(1), "leer|leer|0");
    EXPECT_EQ(triggers(), 1);  // the file's own
    EXPECT_EQ(guards(), 0);

    EnglishModule english(QStringLiteral("dbjet_en"));
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(messageOf([&] { MendYesNoColumns(conn); }),
              "The empty Yes/No values of the table \"flags\" could not be set to \"No\": gesperrt");
}

}  // namespace
