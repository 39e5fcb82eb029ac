// The connection keeps its prepared statements and table descriptions while it and its schema
// stand: a dataset opened again costs no parse, yet a statement being stepped is never shared, a
// schema change shows at the next open, and the idle statements stay within their bound.
#include <sqlite3.h>

#include <algorithm>
#include <map>

#include <QCoreApplication>
#include <QHash>

#include "platform/db/jetsql.h"
#include "platform/db/sqlreader.h"
#include "platform/db/statementcache.h"
#include "tests/platform/db/dbtestfixture.h"
#include "tests/platform/db/statementtrace.h"

namespace {

class StatementCache : public TracedStatementTest {};

TEST_F(StatementCache, DatasetsOpenedAgainPrepareNothing)
{
    TTable table;
    table.SetConnection(&conn);
    table.SetTableName(QStringLiteral("daten"));
    table.SetIndexFieldNames(QStringLiteral("Datum"));
    TQuery query;
    query.SetConnection(&conn);
    query.SetSQLText(QStringLiteral("SELECT Datum, Ort FROM daten WHERE Meter > :m ORDER BY Datum"));
    query.ParamByName(QStringLiteral("m"))->SetValue(6000);
    auto openBoth = [&] {
        table.Close();
        table.Open();
        table.Last();
        query.Close();
        query.Open();
        EXPECT_EQ(table.FieldByName(QStringLiteral("Ort"))->AsString(), QStringLiteral("München"));
        EXPECT_EQ(query.RecordCount(), 2);
        EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM zeit")).toInt(), 4);
    };
    openBoth();
    const int64_t prepared = conn.Statements().Prepares();
    for (int i = 0; i < 5; ++i)
        openBoth();
    EXPECT_EQ(conn.Statements().Prepares(), prepared);
    // A parameter's new value is bound into the statement kept: the rows follow it.
    query.Close();
    query.ParamByName(QStringLiteral("m"))->SetValue(20000);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(conn.Statements().Prepares(), prepared);
}

TEST_F(StatementCache, KeepsNoMoreIdleStatementsThanItsBoundWhateverIsOpened)
{
    constexpr int kKept = 8;
    TStatementCache::SetCapacity(kKept);
    numbers(100);
    // Five times as many texts as are kept, opened in rounds: every open gives its own rows.
    for (int round = 0; round < 3; ++round)
        for (int i = 1; i <= 5 * kKept; ++i) {
            TQuery q;
            q.SetConnection(&conn);
            q.SetSQLText(QStringLiteral("SELECT t FROM zahl WHERE n = %1").arg(i));
            q.Open();
            ASSERT_EQ(q.FieldByName(QStringLiteral("t"))->AsString(), QStringLiteral("z%1").arg(i));
            q.Close();
            ASSERT_LE(conn.Statements().IdleCount(), kKept);
            EXPECT_EQ(conn.Statements().HeldCount(), 0);
        }
    // The texts used last are the ones kept: opening them again prepares nothing.
    const int64_t prepared = conn.Statements().Prepares();
    for (int i = 5 * kKept; i > 5 * kKept - kKept / 2; --i) {
        TQuery q;
        q.SetConnection(&conn);
        q.SetSQLText(QStringLiteral("SELECT t FROM zahl WHERE n = %1").arg(i));
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("t"))->AsString(), QStringLiteral("z%1").arg(i));
    }
    EXPECT_EQ(conn.Statements().Prepares(), prepared);
}

TEST_F(StatementCache, ASchemaChangeBetweenTwoOpensGivesTheNewColumns)
{
    InstallJetSql(conn);
    exec(QStringLiteral(
        "CREATE TABLE wechsel (id INTEGER PRIMARY KEY, a INTEGER); INSERT INTO wechsel VALUES (1, 10);"));
    const struct {
        const char* change;
        bool ownConnection;  // through the dataset's connection, or another program's
        QStringList columns;
    } steps[] = {
        {"ALTER TABLE wechsel ADD COLUMN b VARCHAR(10)", true, {"id", "a", "b"}},
        {"ALTER TABLE wechsel ADD COLUMN c DOUBLE", false, {"id", "a", "b", "c"}},
        {"CREATE INDEX wechsel_a ON wechsel (a)", true, {"id", "a", "b", "c"}},
        {"ALTER TABLE wechsel RENAME COLUMN a TO z", false, {"id", "z", "b", "c"}},
        {"DROP TABLE wechsel; CREATE TABLE wechsel (x VARCHAR(5), y INTEGER); INSERT INTO wechsel VALUES ('v', 2)",
         false,
         {"x", "y"}},
        {"DROP TABLE wechsel; CREATE VIEW wechsel AS SELECT dat_Id AS w, Ort FROM daten", true, {"w", "ort"}},
    };
    TTable table;
    table.SetConnection(&conn);
    table.SetTableName(QStringLiteral("wechsel"));
    TQuery query;
    query.SetConnection(&conn);
    query.SetSQLText(QStringLiteral("SELECT * FROM wechsel"));
    table.Open();
    query.Open();
    EXPECT_EQ(columnsOf(table), (QStringList{"id", "a"}));
    EXPECT_EQ(columnsOf(query), (QStringList{"id", "a"}));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        table.Close();
        query.Close();
        if (step.ownConnection) {
            for (const QString& part : QString::fromLatin1(step.change).split(QLatin1String("; ")))
                conn.Execute(part);
        } else {
            exec(QString::fromLatin1(step.change));
        }
        const bool view = QString::fromLatin1(step.change).contains(QLatin1String("VIEW"));
        if (!view) {
            table.Open();
            EXPECT_EQ(columnsOf(table), step.columns);
            EXPECT_FALSE(table.IsEmpty());
        }
        query.Open();
        EXPECT_EQ(columnsOf(query), step.columns);
        EXPECT_FALSE(query.IsEmpty());
        // The rows of a view cannot be written back; a table's can.
        EXPECT_EQ(query.CanModify(), !view);
    }
}

// A dataset run again on its open statement (Requery, as a rule does for every row of an import)
// keeps its fields while nothing they depend on changed: the same objects, nothing prepared. A
// column added by this or another connection, or a computed column whose values changed their
// kind, gives the new fields.
TEST_F(StatementCache, ARequeryKeepsItsFieldsUntilTheSchemaOrAComputedValueChanges)
{
    InstallJetSql(conn);
    exec(QStringLiteral(
        "CREATE TABLE wechsel (id INTEGER PRIMARY KEY, a INTEGER); INSERT INTO wechsel VALUES (1, 10);"));
    TTable table;
    table.SetConnection(&conn);
    table.SetTableName(QStringLiteral("wechsel"));
    TQuery all, computed;
    for (TQuery* q : {&all, &computed})
        q->SetConnection(&conn);
    all.SetSQLText(QStringLiteral("SELECT * FROM wechsel ORDER BY id"));
    computed.SetSQLText(QStringLiteral("SELECT id, coalesce(a, '') AS e FROM wechsel ORDER BY id"));
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&table, &all, &computed})
        ds->Open();
    TField* const a = all.FieldByName(QStringLiteral("a"));
    TField* const tableA = table.FieldByName(QStringLiteral("a"));
    exec(QStringLiteral("INSERT INTO wechsel VALUES (2, 20)"));
    int64_t prepared = 0;
    for (int i = 0; i < 3; ++i) {
        if (i == 1)  // what the first run reads the rows with is kept from then on
            prepared = conn.Statements().Prepares();
        all.Requery();
        table.Requery();
        ASSERT_EQ(all.FieldByName(QStringLiteral("a")), a);
        ASSERT_EQ(table.FieldByName(QStringLiteral("a")), tableA);
        EXPECT_EQ(all.RecordCount(), 2);
        all.Last();
        EXPECT_EQ(a->AsInteger(), 20);
    }
    EXPECT_EQ(conn.Statements().Prepares(), prepared);

    // The computed column read whole numbers; now it reads text.
    EXPECT_EQ(computed.FieldByName(QStringLiteral("e"))->DataType(), ftInteger);
    exec(QStringLiteral("UPDATE wechsel SET a = 'x' || id"));
    computed.Requery();
    EXPECT_NE(computed.FieldByName(QStringLiteral("e"))->DataType(), ftInteger);
    EXPECT_EQ(computed.FieldByName(QStringLiteral("e"))->AsString(), QStringLiteral("x1"));

    // New columns, through this connection and through another one.
    conn.Execute(QStringLiteral("ALTER TABLE wechsel ADD COLUMN b VARCHAR(10)"));
    all.Requery();
    table.Requery();
    EXPECT_EQ(columnsOf(all), (QStringList{"id", "a", "b"}));
    EXPECT_EQ(columnsOf(table), (QStringList{"id", "a", "b"}));
    exec(QStringLiteral("ALTER TABLE wechsel ADD COLUMN c DOUBLE; UPDATE wechsel SET c = 1.5"));
    all.Requery();
    table.Requery();
    EXPECT_EQ(columnsOf(all), (QStringList{"id", "a", "b", "c"}));
    EXPECT_EQ(columnsOf(table), (QStringList{"id", "a", "b", "c"}));
    EXPECT_EQ(all.FieldByName(QStringLiteral("c"))->AsFloat(), 1.5);
    EXPECT_EQ(table.FieldByName(QStringLiteral("c"))->AsFloat(), 1.5);
}

// A table's columns come from the descriptions of the file's tables, read in one statement, and
// are those "SELECT *" gives with their declared types: a generated column, a temporary table
// shadowing one of the file and a name beyond ASCII are described as SQLite describes them.
TEST_F(StatementCache, ATablesColumnsAreThoseItsSelectGives)
{
    exec(QStringLiteral("CREATE TABLE erzeugt (id INTEGER PRIMARY KEY, a INTEGER, g INT GENERATED ALWAYS AS (a * 2));"
                        "INSERT INTO erzeugt (id, a) VALUES (1, 21);"
                        "CREATE TABLE schatten (s VARCHAR(5)); INSERT INTO schatten VALUES ('datei');"
                        "CREATE TABLE \"Übung\" (u DOUBLE, v); INSERT INTO \"Übung\" VALUES (1.5, 'x');"));
    conn.Execute(QStringLiteral("CREATE TEMP TABLE schatten (t INTEGER, w VARCHAR(3))"));
    conn.Execute(QStringLiteral("INSERT INTO temp.schatten VALUES (7, 'tmp')"));
    traceStatements();
    const struct {
        const char* table;
        QStringList columns;
    } cases[] = {
        {"erzeugt", {"id", "a", "g"}},
        {"schatten", {"t", "w"}},
        {"Übung", {"u", "v"}},
        {"daten", {}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.table);
        SCOPED_TRACE(c.table);
        TTable table;
        table.SetConnection(&conn);
        table.SetTableName(name);
        table.Open();
        TQuery all;
        all.SetConnection(&conn);
        all.SetSQLText(QStringLiteral("SELECT * FROM \"%1\"").arg(name));
        all.Open();
        if (!c.columns.isEmpty()) {
            EXPECT_EQ(columnsOf(table), c.columns);
        }
        ASSERT_EQ(columnsOf(table), columnsOf(all));
        for (int i = 0; i < table.FieldCount(); ++i) {
            EXPECT_EQ(table.Field(i)->DataType(), all.Field(i)->DataType()) << i;
            EXPECT_EQ(table.Field(i)->AsString(), all.Field(i)->AsString()) << i;
        }
    }
    // One statement described the file's tables; the temporary one was asked for alone.
    EXPECT_EQ(ranContaining(QStringLiteral("FROM sqlite_master m, pragma_table_xinfo")), 1);
}

TEST_F(StatementCache, TheTrialWriteOfTheOpenLeavesTheFileAndTheSchemaReadAsTheyWere)
{
    exec(QStringLiteral("PRAGMA user_version = 7"));
    const QVariant tables = scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_master"));
    TTable units;
    units.SetConnection(&conn);
    units.SetTableName(QStringLiteral("daten"));
    units.Open();
    const uint64_t generation = conn.SchemaStamp();
    const auto schemaMemory = [this] {
        int used = 0, highest = 0;
        sqlite3_db_status(conn.Handle(), SQLITE_DBSTATUS_SCHEMA_USED, &used, &highest, 0);
        return used;
    };
    const int schemaRead = schemaMemory();
    conn.CheckWritable();
    // The schema SQLite read stays: the next statement prepared does not read it again.
    EXPECT_EQ(schemaMemory(), schemaRead);
    EXPECT_EQ(conn.SchemaStamp(), generation);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_master")), tables);
}

TEST_F(StatementCache, AStatementBeingSteppedIsNeverHandedToAnother)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(10);
    const QString sql = QStringLiteral("SELECT n, t FROM zahl WHERE k <> 3 ORDER BY n");
    TSqlReader reader(conn, sql);
    QList<int> read;
    for (int i = 0; i < 5 && reader.Next(); ++i)
        read << int(reader.AsLargeInt(0));
    // Two datasets of the same text, each reading its later rows by key as it walks, one step
    // each in turn; another reader runs the text through in between.
    TQuery a, b;
    for (TQuery* q : {&a, &b}) {
        q->SetConnection(&conn);
        q->SetSQLText(sql);
        q->Open();
    }
    ASSERT_EQ(a.RecordCount(), 2400);
    a.First();
    b.First();
    for (int i = 0; i < 2400; ++i) {
        ASSERT_EQ(a.FieldByName(QStringLiteral("n"))->AsInteger(), b.FieldByName(QStringLiteral("n"))->AsInteger());
        if (i == 1000) {
            TSqlReader through(conn, sql);
            int rows = 0;
            while (through.Next())
                ++rows;
            EXPECT_EQ(rows, 2400);
        }
        a.Next();
        b.Next();
    }
    EXPECT_TRUE(a.Eof());
    while (reader.Next())
        read << int(reader.AsLargeInt(0));
    ASSERT_EQ(read.size(), 2400);
    for (int i = 1; i < read.size(); ++i)
        ASSERT_LT(read[i - 1], read[i]);
}

}  // namespace
