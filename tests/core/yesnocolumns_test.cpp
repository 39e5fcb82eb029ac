// Every Yes/No column of an athlete database, found from the template's catalogue, holds Yes or
// No: in a new database, and in one written before the columns were declared never empty whose
// values are all empty. Opened by the data module, a row written without the value or with an
// empty one stores the column's default (No; Yes where the data model says "true"), shows it
// while it is new, reads back so, and is found by the program's filter on the column. A value
// other than 0 or 1 is stored as the Yes or No it reads as, whoever writes it; one a program
// writes past the file's triggers is made so at the next open. The field, the filter and sqlite3
// read it alike.
#include <QStringList>

#include <QFile>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/core/dbserverfixture.h"

namespace {

// The columns whose default the data model gives as "true".
const QStringList kDefaultYes = {"Spo_ZeitraumStandard", "cfg_noarchive", "equ_aktuell"};

class YesNoColumnsTest : public DataModuleTest {
protected:
    // "table.column" of every Boolean column of the file, read with plain SQLite.
    QStringList booleanColumns() const
    {
        return db
            .value("SELECT group_concat(m.name || '.' || p.name) FROM sqlite_master m, "
                   "pragma_table_info(m.name) p WHERE m.type = 'table' AND p.type = 'BOOLEAN'")
            .toString()
            .split(',');
    }
    qint64 count(const QString& sql) const { return db.value(sql).toLongLong(); }
    // Rows the program's Jet SQL filter "column = True/False" finds.
    qint64 found(const QString& table, const QString& column, bool yes)
    {
        return server.orvDB
            .ExecuteScalar(QString("SELECT count(*) FROM %1 WHERE %2 = %3").arg(table, column, yes ? "True" : "False"))
            .toLongLong();
    }

    // Writes rows without the value and with an empty one into every Yes/No column of the open
    // database: each stores the default and is found by the filter.
    void writeWithoutValues(const QStringList& columns)
    {
        for (const QString& name : columns) {
            SCOPED_TRACE(name.toStdString());
            const QString table = name.section('.', 0, 0), column = name.section('.', 1);
            const bool yes = kDefaultYes.contains(column);
            const QString value = QString("SELECT %1 FROM %2 WHERE rowid = %3").arg(column, table);
            const qint64 before = found(table, column, yes);

            // By hand, as sqlite3 writes it.
            db.exec(QString("INSERT INTO %1 DEFAULT VALUES").arg(table));
            const qint64 byHand = count("SELECT max(rowid) FROM " + table);
            EXPECT_EQ(db.value(value.arg(byHand)), QVariant(qint64(yes)));
            db.exec(QString("UPDATE %1 SET %2 = NULL WHERE rowid = %3").arg(table, column).arg(byHand));
            EXPECT_EQ(db.value(value.arg(byHand)), QVariant(qint64(yes)));

            // Through a dataset of the program's layer.
            TTable t;
            t.SetConnection(&server.orvDB);
            t.SetTableName(table);
            t.Open();
            t.Append();
            // The new row shows, before it is saved, the value it will store.
            EXPECT_FALSE(t.FieldByName(column)->IsNull());
            EXPECT_EQ(t.FieldByName(column)->AsBoolean(), yes);
            EXPECT_FALSE(t.Modified());
            t.Post();
            t.Close();
            const qint64 byDataSet = count("SELECT max(rowid) FROM " + table);
            ASSERT_GT(byDataSet, byHand);
            EXPECT_EQ(db.value(value.arg(byDataSet)), QVariant(qint64(yes)));

            EXPECT_EQ(found(table, column, yes), before + 2);
            EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(table, column)), 0);
        }
    }
};

TEST_F(YesNoColumnsTest, ANewDatabaseStoresTheDefaultOfEveryYesNoColumn)
{
    const QStringList columns = booleanColumns();
    ASSERT_TRUE(columns.contains("zeit.zei_hrm")) << columns.join(' ').toStdString();
    for (const QString& name : columns)
        EXPECT_EQ(
            count(
                QString("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(name.section('.', 0, 0), name.section('.', 1))),
            0)
            << name.toStdString();
    open();
    writeWithoutValues(columns);
}

TEST_F(YesNoColumnsTest, AnOlderDatabaseHasItsEmptyValuesReadAsNoOnceOpened)
{
    const QStringList columns = booleanColumns();
    db.declareYesNoAsBefore();
    // Every table holds a row, and every Yes/No value is empty.
    QStringList tables;
    for (const QString& name : columns)
        if (!tables.contains(name.section('.', 0, 0)))
            tables << name.section('.', 0, 0);
    for (const QString& table : tables)
        db.exec(QString("INSERT INTO %1 DEFAULT VALUES").arg(table));
    for (const QString& name : columns)
        db.exec(QString("UPDATE %1 SET %2 = NULL").arg(name.section('.', 0, 0), name.section('.', 1)));
    open();
    for (const QString& name : columns) {
        SCOPED_TRACE(name.toStdString());
        const QString table = name.section('.', 0, 0), column = name.section('.', 1);
        const qint64 rows = count("SELECT count(*) FROM " + table);
        ASSERT_GT(rows, 0);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE %2 = 0").arg(table, column)), rows);
        EXPECT_EQ(found(table, column, false), rows);
    }
    // Rows written from now on, by the program or by hand, take the defaults as in a new file.
    writeWithoutValues(columns);

    // The next open finds nothing to mend.
    server.closeDatabase();
    const qint64 version = count("PRAGMA schema_version");
    open();
    EXPECT_EQ(count("PRAGMA schema_version"), version);
}

// The values another program may leave in a Yes/No column and what each of them means.
struct OddValue {
    const char* sql;
    bool yes;
};
const OddValue kOddValues[] = {{"-1", true},   {"2", true},      {"1.5", true},  {"'x'", false},
                               {"'Ja'", true}, {"x'78'", false}, {"x'31'", true}};

// The file's change counter, from its header.
qint64 changeCounter(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = f.read(28);
    return header.size() < 28 ? -1
                              : qint64(quint8(header[24])) << 24 | quint8(header[25]) << 16 | quint8(header[26]) << 8 |
                                    quint8(header[27]);
}

TEST_F(YesNoColumnsTest, AValueOtherThanNoOrYesIsReadAlikeByTheFieldTheFilterAndSqlite)
{
    const QStringList columns = booleanColumns();
    // Each column of a table gets each value in two rows of its own: one written by a program
    // through the file's triggers, stored as the Yes or No it reads as at once, and one written
    // past them, left for the open.
    std::map<QString, std::vector<std::pair<qint64, bool>>> rows;
    for (const QString& name : columns) {
        const QString table = name.section('.', 0, 0), column = name.section('.', 1);
        for (const OddValue& v : kOddValues)
            for (const bool pastTriggers : {false, true}) {
                db.exec(QString("INSERT INTO %1 DEFAULT VALUES").arg(table));
                const qint64 rowid = count("SELECT max(rowid) FROM " + table);
                const QString update =
                    QString("UPDATE %1 SET %2 = %3 WHERE rowid = %4").arg(table, column, v.sql).arg(rowid);
                if (pastTriggers) {
                    db.execPastTriggers(update);
                } else {
                    db.exec(update);
                    EXPECT_EQ(db.value(QString("SELECT typeof(%1) || ' ' || %1 FROM %2 WHERE rowid = %3")
                                           .arg(column, table)
                                           .arg(rowid))
                                  .toString(),
                              QString(v.yes ? "integer 1" : "integer 0"))
                        << name.toStdString() << " " << v.sql;
                }
                rows[name].push_back({rowid, v.yes});
            }
    }
    open();
    for (const QString& name : columns) {
        const QString table = name.section('.', 0, 0), column = name.section('.', 1);
        std::map<bool, qint64> expected;
        for (const auto& [rowid, yes] : rows[name]) {
            SCOPED_TRACE(QString("%1 row %2").arg(name).arg(rowid).toStdString());
            // sqlite3 reads 0 or 1 and nothing else.
            EXPECT_EQ(
                db.value(
                    QString("SELECT typeof(%1) || ' ' || %1 FROM %2 WHERE rowid = %3").arg(column, table).arg(rowid)),
                QVariant(QString(yes ? "integer 1" : "integer 0")));
            // The field reads the same.
            TQuery q;
            q.SetConnection(&server.orvDB);
            q.SetSQLText(QString("SELECT %1 FROM %2 WHERE rowid = %3").arg(column, table).arg(rowid));
            q.Open();
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.Field(0)->AsBoolean(), yes);
            expected[yes] += 1;
        }
        // The program's filter finds each row on the side sqlite3 and the field read.
        for (const bool yes : {true, false})
            EXPECT_EQ(server.orvDB
                          .ExecuteScalar(QString("SELECT count(*) FROM %1 WHERE %2 = %3 AND rowid BETWEEN %4 AND %5")
                                             .arg(table, column, yes ? "True" : "False")
                                             .arg(rows[name].front().first)
                                             .arg(rows[name].back().first))
                          .toLongLong(),
                      expected[yes])
                << name.toStdString();
    }

    // A value written past the triggers after a close is mended at the next open.
    server.closeDatabase();
    db.execPastTriggers("UPDATE zeit SET zei_hrm = -1 WHERE rowid = " +
                        QString::number(rows["zeit.zei_hrm"].front().first));
    open();
    EXPECT_EQ(count("SELECT count(*) FROM zeit WHERE zei_hrm NOT IN (0, 1)"), 0);

    // After another program wrote the file, an open and a close write nothing: the values are
    // found clean without a pass, and no stamp needs keeping.
    server.closeDatabase();
    db.exec("UPDATE zeit SET zei_hrm = 'ja' WHERE rowid = " + QString::number(rows["zeit.zei_hrm"].back().first));
    const qint64 counter = changeCounter(db.path());
    open();
    server.closeDatabase();
    EXPECT_EQ(changeCounter(db.path()), counter);
}

TEST_F(YesNoColumnsTest, AYesNoFieldClearedAndPostedHoldsWhatTheFileHolds)
{
    open();
    for (const auto& [table, column] : {std::pair{"sportart", "Spo_ZeitraumStandard"}, {"FORM", "For_Planung"}}) {
        SCOPED_TRACE(column);
        TTable t;
        t.SetConnection(&server.orvDB);
        t.SetTableName(table);
        t.Open();
        ASSERT_FALSE(t.Eof());
        t.Edit();
        t.FieldByName(column)->Clear();
        t.Post();
        const QVariant stored = db.value(QString("SELECT %1 FROM %2 WHERE rowid = %3")
                                             .arg(column, table)
                                             .arg(count(QString("SELECT min(rowid) FROM %1").arg(table))));
        EXPECT_FALSE(t.FieldByName(column)->IsNull());
        EXPECT_EQ(t.FieldByName(column)->AsBoolean(), stored.toLongLong() != 0);
        EXPECT_EQ(t.FieldByName(column)->AsBoolean(), kDefaultYes.contains(column));
    }
}

}  // namespace
