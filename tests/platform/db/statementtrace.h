#pragma once
// The fixture of the tests that count the statements a connection runs: a table of numbers of
// any length, SQLite's trace of every statement run, and the layer's sizes put back after each
// test.
#include <sqlite3.h>

#include <QStringList>

#include "platform/db/sqlreader.h"
#include "platform/db/statementcache.h"
#include "tests/platform/db/dbtestfixture.h"

class TracedStatementTest : public DbTest {
protected:
    void TearDown() override
    {
        TStatementCache::SetCapacity(savedCapacity_);
        TDataSet::SetQueryRowsAtOpen(savedRows_);
        TDataSet::SetLazyKeyThreshold(savedThreshold_);
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        DbTest::TearDown();
    }
    void numbers(int rows)
    {
        exec(QStringLiteral("CREATE TABLE zahl (n INTEGER PRIMARY KEY, k INTEGER, t VARCHAR(10));"
                            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
                            "INSERT INTO zahl SELECT i, i % 5, 'z' || i FROM c;")
                 .arg(rows));
    }
    // Every statement the connection runs from now on, as SQLite expands it.
    void traceStatements()
    {
        sqlite3_trace_v2(
            conn.Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
                    static_cast<TracedStatementTest*>(self)->ran << QString::fromUtf8(sql);
                return 0;
            },
            this);
    }
    int ranContaining(const QString& part) const
    {
        int n = 0;
        for (const QString& s : ran)
            n += s.contains(part, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    // A query of this connection's on the statement, not yet open.
    void prepare(TQuery& q, const QString& sql)
    {
        q.SetConnection(&conn);
        q.SetSQLText(sql);
    }
    // The statement's first two columns of every row as "first second", as SQLite gives them.
    QStringList plainPairs(const QString& sql)
    {
        QStringList rows;
        TSqlReader plain(conn, sql);
        while (plain.Next())
            rows << plain.AsString(0) + QLatin1Char(' ') + plain.AsString(1);
        return rows;
    }
    static QStringList columnsOf(TDataSet& ds)
    {
        QStringList names;
        for (int i = 0; i < ds.FieldCount(); ++i)
            names << ds.Field(i)->FieldName().toLower();
        return names;
    }
    QStringList ran;
    int savedCapacity_ = TStatementCache::Capacity();
    int savedRows_ = TDataSet::QueryRowsAtOpen();
    int savedThreshold_ = TDataSet::LazyKeyThreshold();
};
