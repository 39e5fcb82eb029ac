// A long query's rows past its first read, and Last of a large table, counted by SQLite's trace:
// a walk runs the query once more, not once per page, a pass over some fields reads them from one
// run, a walk to the end or a pause lets go of the file, and Last counts no rows nobody asked
// for. The rows are always those a plain pass gives.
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

class QueryRuns : public TracedStatementTest {};

// A query whose condition is a sub-select is evaluated anew by every run. A walk through every
// row, forwards, by a sort that reads every row, or by a pass over some fields, reads the rows
// past the first read from one more run of its statement (the open runs it once and reads the
// other rows' rowids by a statement asking for nothing else), never page by page, and gives the
// values a plain pass gives.
TEST_F(QueryRuns, AWalkThroughALongQueryRunsItsStatementOnceMore)
{
    numbers(30000);
    TDataSet::SetQueryRowsAtOpen(100);  // the rows past the first read: 240 times as many
    const QString sql = QStringLiteral("SELECT n, t FROM zahl WHERE n IN (SELECT n FROM zahl WHERE k <> 4)");
    const QStringList expected = plainPairs(sql);
    ASSERT_EQ(expected.size(), 24000);
    QStringList byText = expected;
    std::stable_sort(byText.begin(), byText.end(), [](const QString& x, const QString& y) {
        return x.section(QLatin1Char(' '), 1) > y.section(QLatin1Char(' '), 1);
    });
    auto rowText = [](TDataSet& q) {
        return q.FieldByName(QStringLiteral("n"))->AsString() + QLatin1Char(' ') +
               q.FieldByName(QStringLiteral("t"))->AsString();
    };
    const struct {
        const char* how;
        std::function<QStringList(TQuery&)> walk;
        const QStringList& rows;
        int jumps;  // rows reached far ahead of the walk: read by their rowids
    } cases[] = {
        {"forwards",
         [&](TQuery& q) {
             QStringList rows;
             for (q.First(); !q.Eof(); q.Next())
                 rows << rowText(q);
             return rows;
         },
         expected, 0},
        {"forwards, with a look at the last row midway",
         [&](TQuery& q) {
             QStringList rows;
             q.First();
             for (int i = 0; !q.Eof(); ++i, q.Next()) {
                 rows << rowText(q);
                 if (i == 2000) {
                     q.Last();
                     q.SetRecNo(i + 1);
                 }
             }
             return rows;
         },
         expected, 1},
        {"sorted by the dataset",
         [&](TQuery& q) {
             q.SetIndexFieldNames(QStringLiteral("t DESC"));
             QStringList rows;
             for (q.First(); !q.Eof(); q.Next())
                 rows << rowText(q);
             return rows;
         },
         byText, 0},
        {"a pass over two fields",
         [&](TQuery& q) {
             QStringList rows;
             q.ForEachRow({q.FieldByName(QStringLiteral("n")), q.FieldByName(QStringLiteral("t"))},
                          [&](const QVariantList& v) { rows << v[0].toString() + QLatin1Char(' ') + v[1].toString(); });
             return rows;
         },
         expected, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ran.clear();
        traceStatements();
        TQuery q;
        prepare(q, sql);
        q.Open();
        EXPECT_EQ(c.walk(q), c.rows);
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        // The statements that read the query's rows, as SQLite ran them; the first is the open's.
        QStringList reads;
        for (const QString& s : ran)
            if (s.contains(QLatin1String("WHERE n IN")) && !s.startsWith(QLatin1String("EXPLAIN")))
                reads << s;
        ASSERT_FALSE(reads.isEmpty());
        EXPECT_LE(reads.count(reads.first()), 2) << reads.join(QLatin1Char('\n')).toStdString();
        EXPECT_LE(reads.size(), 3 + c.jumps) << reads.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ranContaining(QStringLiteral("json_each")), c.jumps);
    }
}

// A query asked at its open to read every row reads them with their values from the open's one
// run: neither a walk, nor a pass over some fields, nor a jump to the last row runs its statement
// again, and the rows are those a plain pass gives. The request ends with that open: the next
// one reads the first rows only again.
TEST_F(QueryRuns, AQueryReadWholeAtOpenRunsItsStatementOnce)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);
    const QString sql = QStringLiteral("SELECT n, t FROM zahl WHERE n IN (SELECT n FROM zahl WHERE k <> 4) ORDER BY t");
    const QStringList expected = plainPairs(sql);
    ASSERT_EQ(expected.size(), 2400);
    TQuery q;
    prepare(q, sql);
    TReadAtOpen everyRow;
    everyRow.everyRow = true;
    auto reads = [this] {
        int n = 0;
        for (const QString& s : ran)
            n += s.contains(QLatin1String("WHERE n IN")) && !s.startsWith(QLatin1String("EXPLAIN")) ? 1 : 0;
        return n;
    };
    traceStatements();
    q.Open(everyRow);
    TField* n = q.FieldByName(QStringLiteral("n"));
    TField* t = q.FieldByName(QStringLiteral("t"));
    QStringList walked;
    for (q.First(); !q.Eof(); q.Next())
        walked << n->AsString() + QLatin1Char(' ') + t->AsString();
    QStringList passed;
    q.ForEachStoredRow([&](const TBookmark&, bool) { passed << n->AsString() + QLatin1Char(' ') + t->AsString(); },
                       {n, t});
    q.Last();
    EXPECT_EQ(t->AsString(), expected.last().section(QLatin1Char(' '), 1));
    sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(passed, expected);
    EXPECT_EQ(reads(), 1) << ran.join(QLatin1Char('\n')).toStdString();

    // The request ended with that open: the next one reads the first rows only again.
    q.Close();
    ran.clear();
    traceStatements();
    q.Open();
    // The open made the fields anew: the ones taken above went with the close.
    n = q.FieldByName(QStringLiteral("n"));
    q.ForEachStoredRow([](const TBookmark&, bool) {}, {n});
    sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
    EXPECT_GT(reads(), 1) << ran.join(QLatin1Char('\n')).toStdString();
}

// The rows of a query read whole at open give a pass over some fields what a walk reads (a
// number, a fraction, a text, Null), and a row edited among them is written back and read as
// written.
TEST_F(QueryRuns, RowsReadWholeAtOpenReadAndWriteAsAnyRow)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);  // the rows past the first read: 29 times as many
    exec(QStringLiteral("ALTER TABLE zahl ADD COLUMN f DOUBLE; UPDATE zahl SET f = n / 4.0 WHERE n % 7 <> 0"));
    TQuery q;
    prepare(q, QStringLiteral("SELECT n, f, t FROM zahl WHERE k <> 4 ORDER BY t DESC"));
    TReadAtOpen everyRow;
    everyRow.everyRow = true;
    q.Open(everyRow);
    TField* n = q.FieldByName(QStringLiteral("n"));
    TField* f = q.FieldByName(QStringLiteral("f"));
    TField* t = q.FieldByName(QStringLiteral("t"));
    auto text = [&] {
        return n->AsString() + QLatin1Char(' ') + (f->IsNull() ? QStringLiteral("-") : f->AsString()) +
               QLatin1Char(' ') + t->AsString();
    };
    QStringList passed, walked;
    q.ForEachStoredRow([&](const TBookmark&, bool) { passed << text(); }, {n, f, t});
    for (q.First(); !q.Eof(); q.Next())
        walked << text();
    ASSERT_EQ(walked.size(), 2400);
    EXPECT_EQ(passed, walked);
    EXPECT_TRUE(walked.contains(QStringLiteral("7 - z7")));
    EXPECT_TRUE(walked.contains(QStringLiteral("2998 749.5 z2998")));

    q.SetRecNo(2000);
    const int at = n->AsInteger();
    q.Edit();
    t->SetAsString(QStringLiteral("neu"));
    f->SetAsFloat(0.5);
    q.Post();
    EXPECT_EQ(text(), QStringLiteral("%1 0.5 neu").arg(at));
    TSqlReader stored(conn, QStringLiteral("SELECT f, t FROM zahl WHERE n = %1").arg(at));
    ASSERT_TRUE(stored.Next());
    EXPECT_EQ(stored.AsString(0) + QLatin1Char(' ') + stored.AsString(1), QStringLiteral("0.5 neu"));
}

// A pass naming the fields it reads gives every row those fields' values and Null in the others,
// rows read before the pass and rows it reads alike; the current row keeps all its values.
TEST_F(QueryRuns, APassGivesEveryRowTheFieldsItNamesAlone)
{
    numbers(300);
    TDataSet::SetQueryRowsAtOpen(100);  // rows 1 to 100 held before the pass, the others not
    TQuery q;
    prepare(q, QStringLiteral("SELECT n, t FROM zahl ORDER BY n"));
    q.Open();
    TField* n = q.FieldByName(QStringLiteral("n"));
    TField* t = q.FieldByName(QStringLiteral("t"));
    q.MoveBy(150);
    const QString current = t->AsString();
    for (const TUnreadRows unread : {TUnreadRows::Pass, TUnreadRows::Keep}) {
        SCOPED_TRACE(unread == TUnreadRows::Keep ? "rows kept" : "rows passed");
        int rows = 0, withText = 0;
        q.ForEachStoredRow(
            [&](const TBookmark&, bool) {
                EXPECT_EQ(n->AsInteger(), ++rows);
                withText += t->IsNull() ? 0 : 1;
            },
            {n}, unread);
        EXPECT_EQ(rows, 300);
        EXPECT_EQ(withText, 0);
        EXPECT_EQ(t->AsString(), current);
    }
}

// Both passes over the rows refuse a field that is not a data field of the dataset (another
// dataset's, a calculated one, none) before they hand over any row, whether the rows they read
// are held or not: a pass never hands over rows with a field silently left empty.
TEST_F(QueryRuns, BothPassesRefuseAFieldThatIsNoDataFieldOfTheDataset)
{
    numbers(300);
    TDataSet::SetQueryRowsAtOpen(100);  // rows past the first read: a pass reads them by a run
    TQuery other;
    prepare(other, QStringLiteral("SELECT n, t FROM zahl"));
    other.Open();
    TQuery q;
    prepare(q, QStringLiteral("SELECT n, t FROM zahl ORDER BY n DESC"));
    q.AddField(QStringLiteral("n"), ftInteger);
    q.AddField(QStringLiteral("t"), ftString, 10);
    q.AddField(QStringLiteral("doppelt"), ftInteger, 0, fkCalculated);
    q.OnCalcFields = [](TDataSet* d) {
        d->FieldByName(QStringLiteral("doppelt"))->SetAsInteger(2 * d->FieldByName(QStringLiteral("n"))->AsInteger());
    };
    const struct {
        const char* what;
        TField* field;
        QString name;
    } fields[] = {
        {"another dataset's field", other.FieldByName(QStringLiteral("t")), QStringLiteral("t")},
        {"a calculated field", q.FieldByName(QStringLiteral("doppelt")), QStringLiteral("doppelt")},
        {"no field", nullptr, QString()},
    };
    const struct {
        const char* how;
        std::function<void(TQuery&, const std::vector<TField*>&, int&)> pass;
    } passes[] = {
        {"ForEachRow", [](TQuery& d, const std::vector<TField*>& f,
                          int& rows) { d.ForEachRow(f, [&](const QVariantList&) { ++rows; }); }},
        {"ForEachStoredRow, rows passed",
         [](TQuery& d, const std::vector<TField*>& f, int& rows) {
             d.ForEachStoredRow([&](const TBookmark&, bool) { ++rows; }, f, TUnreadRows::Pass);
         }},
        {"ForEachStoredRow, rows kept",
         [](TQuery& d, const std::vector<TField*>& f, int& rows) {
             d.ForEachStoredRow([&](const TBookmark&, bool) { ++rows; }, f, TUnreadRows::Keep);
         }},
    };
    for (const bool held : {false, true}) {
        q.Close();
        TReadAtOpen read;
        read.everyRow = held;
        q.Open(read);
        for (const auto& p : passes)
            for (const auto& f : fields) {
                SCOPED_TRACE(std::string(p.how) + ", " + f.what + (held ? ", rows held" : ", rows not held"));
                int rows = 0;
                try {
                    p.pass(q, {q.FieldByName(QStringLiteral("n")), f.field}, rows);
                    ADD_FAILURE() << "no error";
                } catch (const EDatabaseError& e) {
                    EXPECT_EQ(e.Message(), QStringLiteral("Feld '%1' nicht gefunden").arg(f.name));
                }
                EXPECT_EQ(rows, 0);
            }
        // The dataset's own data fields still pass.
        int rows = 0;
        q.ForEachStoredRow([&](const TBookmark&, bool) { ++rows; }, {q.FieldByName(QStringLiteral("t"))});
        EXPECT_EQ(rows, 300);
    }
}

// A read request given to a query that is open already is taken whole: the rows its open left
// unread are read by one run, so the walks and passes after it run the statement no more, and
// `eachRow` gets every row, as the plain pass gives them.
TEST_F(QueryRuns, AReadRequestToAnOpenQueryIsTakenWhole)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);  // the rows past the first read: 29 times as many
    const QString sql = QStringLiteral("SELECT n, t FROM zahl WHERE n IN (SELECT n FROM zahl WHERE k <> 4) ORDER BY t");
    const QStringList expected = plainPairs(sql);
    ASSERT_EQ(expected.size(), 2400);
    const struct {
        const char* what;
        bool everyRow;
        QStringList withKeys;
    } requests[] = {
        {"every row", true, {}},
        {"a field with the keys", false, {QStringLiteral("t")}},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.what);
        TQuery q;
        prepare(q, sql);
        q.Open();
        q.MoveBy(5);
        TField* n = q.FieldByName(QStringLiteral("n"));
        TField* t = q.FieldByName(QStringLiteral("t"));
        ran.clear();
        traceStatements();
        TReadAtOpen read;
        read.everyRow = r.everyRow;
        read.fieldsWithKeys = r.withKeys;
        read.rowFields = {n, t};
        QStringList handed;
        read.eachRow = [&](const QVariantList& v) { handed << v[0].toString() + QLatin1Char(' ') + v[1].toString(); };
        q.Open(read);
        const int runs = ranContaining(QStringLiteral("WHERE n IN"));
        EXPECT_EQ(q.RecNo(), 6);
        // Nothing more is read by a pass, a walk or a jump to the end.
        ran.clear();
        QStringList passed, walked;
        q.ForEachStoredRow([&](const TBookmark&, bool) { passed << n->AsString() + QLatin1Char(' ') + t->AsString(); },
                           {n, t});
        for (q.First(); !q.Eof(); q.Next())
            walked << n->AsString() + QLatin1Char(' ') + t->AsString();
        q.Last();
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(handed, expected);
        EXPECT_EQ(passed, expected);
        EXPECT_EQ(walked, expected);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranContaining(QStringLiteral("WHERE n IN")), 0) << ran.join(QLatin1Char('\n')).toStdString();
    }
}

// A walk that stops before the end keeps its run only while it goes on: a search that finds
// its row, or a run left when the program waits for the user, lets go of the file, so another
// connection can write, and Execute ends a run before it changes the schema. The walk then goes
// on with the rows as they stand.
TEST_F(QueryRuns, AWalkLetsGoOfTheFileWhenItStopsOrPauses)
{
    numbers(20000);
    TDataSet::SetQueryRowsAtOpen(100);
    struct LookInterval {
        int saved = TConnection::RunLookInterval();
        LookInterval() { TConnection::SetRunLookInterval(1); }
        ~LookInterval() { TConnection::SetRunLookInterval(saved); }
    } lookInterval;
    exec(QStringLiteral("CREATE TABLE andere (a); CREATE TABLE probe (a)"));
    TQuery q;
    q.SetConnection(&conn);
    // Read in the order of the table: a run reads the file as it steps (a sorted one may have
    // read it whole at its first step).
    q.SetSQLText(QStringLiteral("SELECT n, t FROM zahl WHERE k <> 3"));
    q.Open();
    TField* n = q.FieldByName(QStringLiteral("n"));
    TField* t = q.FieldByName(QStringLiteral("t"));
    // Whether another connection can write now (it waits for no reader).
    auto anotherCanWrite = [this] {
        sqlite3* other = nullptr;
        sqlite3_open(fileName.toUtf8().constData(), &other);
        const int rc = sqlite3_exec(other, "INSERT INTO probe VALUES (1)", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return rc == SQLITE_OK;
    };
    // A search that scans the rows: its run ends with it.
    ASSERT_TRUE(q.Locate(QStringLiteral("t"), QStringLiteral("Z2001"), loCaseInsensitive));  // row 1,601
    EXPECT_TRUE(anotherCanWrite());
    exec(QStringLiteral("UPDATE zahl SET t = 'a' || n WHERE n = 9004"));  // row 7,203
    // A walk from the first row that pauses at row 5,000 for the user.
    q.First();
    for (int i = 1; i < 5000; ++i)
        q.Next();
    ASSERT_FALSE(anotherCanWrite()) << "the walk keeps stepping its run";
    bool written = false;
    for (int look = 0; look < 500 && !written; ++look) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        written = anotherCanWrite();
    }
    EXPECT_TRUE(written) << "a paused walk holds the file";
    exec(QStringLiteral("UPDATE zahl SET t = 'b' || n WHERE n = 12004"));  // row 9,603
    // On to row 7,000, then a change of the schema through the connection.
    for (int i = 5000; i < 7000; ++i)
        q.Next();
    ASSERT_FALSE(anotherCanWrite()) << "the walk goes on with a run";
    conn.Execute(QStringLiteral("DROP TABLE andere"));
    QStringList walked;
    for (; !q.Eof(); q.Next())
        walked << n->AsString() + QLatin1Char(' ') + t->AsString();
    QStringList expected;
    TSqlReader plain(conn, q.SQLText());
    for (int row = 0; plain.Next(); ++row)
        if (row >= 6999)
            expected << plain.AsString(0) + QLatin1Char(' ') + plain.AsString(1);
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(walked.contains(QStringLiteral("9004 a9004")));
    EXPECT_TRUE(walked.contains(QStringLiteral("12004 b12004")));
}

// A walk that reaches the last row finishes its run, also when the rows at the end were read
// before (a look at the last row, the equipment panel's pass and Last): another connection can
// write at once, without an event loop that would end an idle run.
TEST_F(QueryRuns, AWalkToTheEndLetsAnotherConnectionWrite)
{
    numbers(20000);
    TDataSet::SetQueryRowsAtOpen(100);
    exec(QStringLiteral("CREATE TABLE probe (a)"));
    auto anotherCanWrite = [this] {
        sqlite3* other = nullptr;
        sqlite3_open(fileName.toUtf8().constData(), &other);
        const int rc = sqlite3_exec(other, "INSERT INTO probe VALUES (1)", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return rc == SQLITE_OK;
    };
    const struct {
        const char* how;
        std::function<void(TQuery&)> before;
    } cases[] = {
        {"a walk from the first row", [](TQuery&) {}},
        {"after a look at the last row", [](TQuery& q) { q.Last(); }},
        {"after a pass over one field and Last",
         [](TQuery& q) {
             q.ForEachRow({q.FieldByName(QStringLiteral("k"))}, [](const QVariantList&) {});
             q.Last();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TQuery q;
        prepare(q, QStringLiteral("Select * from zahl where n in (Select n from zahl where k <> 4)   "));
        q.Open();
        c.before(q);
        int rows = 0;
        for (q.First(); !q.Eof(); q.Next())
            ++rows;
        EXPECT_EQ(rows, 16000);
        EXPECT_TRUE(anotherCanWrite());
    }
}

// Writes while a walk goes on, through the dataset or its connection (the walk's run is not
// read on after them), or through another connection before the walk: each row reached after
// a write holds what the database holds then, a row deleted meanwhile stays, empty.
TEST_F(QueryRuns, RowsReachedAfterAWriteHoldWhatTheDatabaseHolds)
{
    numbers(20000);
    TDataSet::SetQueryRowsAtOpen(100);
    // Sorted by a column without an index: a run sorts the rows' values when it starts, so a
    // run stepped on after a write would give the values of before it.
    const QString sql = QStringLiteral("SELECT n, t FROM zahl WHERE k <> 3 ORDER BY k, n");
    const struct {
        const char* how;
        bool beforeTheWalk;
        std::function<void(TQuery&)> write;
    } cases[] = {
        {"an edit posted through the dataset", false,
         [](TQuery& q) {
             q.Edit();
             q.FieldByName(QStringLiteral("t"))->SetAsString(QStringLiteral("neu"));
             q.Post();
         }},
        {"Execute", false,
         [this](TQuery&) { conn.Execute(QStringLiteral("UPDATE zahl SET t = 'w' || n WHERE n % 3 = 0")); }},
        {"another connection", true,
         [this](TQuery&) {
             exec(QStringLiteral("UPDATE zahl SET t = 'x' || n WHERE n % 3 = 0; DELETE FROM zahl WHERE n % 7 = 0"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("UPDATE zahl SET t = 'z' || n"));
        TQuery q;
        prepare(q, sql);
        q.Open();
        TField* n = q.FieldByName(QStringLiteral("n"));
        TField* t = q.FieldByName(QStringLiteral("t"));
        QStringList walked;
        q.First();
        if (c.beforeTheWalk)
            c.write(q);
        for (int i = 0; i < 3000; ++i, q.Next())
            walked << n->AsString() + QLatin1Char(' ') + t->AsString();
        if (!c.beforeTheWalk)
            c.write(q);
        for (; !q.Eof(); q.Next())
            walked << n->AsString() + QLatin1Char(' ') + t->AsString();
        ASSERT_EQ(walked.size(), q.RecordCount());
        // What the database holds now, by each row of the walk's key.
        QHash<QString, QString> now;
        TSqlReader plain(conn, QStringLiteral("SELECT n, t FROM zahl"));
        while (plain.Next())
            now.insert(plain.AsString(0), plain.AsString(1));
        int deleted = 0;
        // Rows read at open keep their values; the others were all reached after the write.
        for (int i = c.beforeTheWalk ? 100 : 3000; i < walked.size(); ++i) {
            const QString key = walked[i].section(QLatin1Char(' '), 0, 0);
            if (key.isEmpty()) {
                ++deleted;
                continue;
            }
            ASSERT_EQ(walked[i], key + QLatin1Char(' ') + now.value(key)) << "row " << i + 1;
        }
        EXPECT_EQ(deleted > 0, c.beforeTheWalk);
    }
}

// The stored values of every visible row, in cursor order, as a walk with First and Next reads
// them: a long query past the rows read at open, a filter, an order set on the dataset; the
// cursor stays where it was.
TEST_F(QueryRuns, EveryRowsValuesAreReadAsAWalkReadsThemWithoutMovingTheCursor)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);
    TQuery q;
    prepare(q, QStringLiteral("SELECT n, k, t FROM zahl ORDER BY k, n DESC"));
    q.Open();
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        q.OnFilterRecord = [](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName(QStringLiteral("k"))->AsInteger() != 2;
        };
        q.SetFiltered(filtered);
        q.SetIndexFieldNames(filtered ? QStringLiteral("t") : QString());
        QList<QVariantList> walked;
        for (q.First(); !q.Eof(); q.Next())
            walked << QVariantList{q.FieldByName(QStringLiteral("n"))->Value(),
                                   q.FieldByName(QStringLiteral("t"))->Value()};
        q.SetRecNo(17);
        const int n17 = q.FieldByName(QStringLiteral("n"))->AsInteger();
        QList<QVariantList> each;
        q.ForEachRow({q.FieldByName(QStringLiteral("n")), q.FieldByName(QStringLiteral("t"))},
                     [&](const QVariantList& v) { each << v; });
        EXPECT_EQ(each, walked);
        EXPECT_EQ(each.size(), filtered ? 2400 : 3000);
        EXPECT_EQ(q.RecNo(), 17);
        EXPECT_EQ(q.FieldByName(QStringLiteral("n"))->AsInteger(), n17);
    }
}

// Fields read with the keys at open: a pass over them gives what a pass of the same query
// without them gives (a filter, an order of the dataset's own with ties, a field not read with
// the keys, writes through the dataset and through the connection) and runs the statement no
// further time while nothing was written.
TEST_F(QueryRuns, FieldsReadWithTheKeysGiveWhatAPassOverTheRowsGives)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);  // the rows past the first read: 29 times as many
    const QString sql = QStringLiteral("SELECT n, k, t FROM zahl WHERE n IN (SELECT n FROM zahl WHERE n <> 7)");
    auto open = [&](TQuery& q, const QStringList& withKeys) {
        prepare(q, sql);
        TReadAtOpen read;
        read.fieldsWithKeys = withKeys;
        q.Open(read);
    };
    auto pass = [](TQuery& q, const QStringList& names) {
        std::vector<TField*> fields;
        for (const QString& name : names)
            fields.push_back(q.FieldByName(name));
        QList<QVariantList> rows;
        q.ForEachRow(fields, [&](const QVariantList& v) { rows << v; });
        return rows;
    };
    auto byK = [](TQuery& q) {
        q.OnFilterRecord = [](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName(QStringLiteral("n"))->AsInteger() % 3 != 0;
        };
        q.SetFiltered(true);
        q.SetIndexFieldNames(QStringLiteral("k DESC"));  // 600 rows of each k
    };
    const struct {
        const char* what;
        QStringList withKeys, read;
        std::function<void(TQuery&)> before;  // on both datasets, or through the connection
        bool runs;                            // the pass may run the statement again
    } cases[] = {
        {"a plain pass", {"t", "k"}, {"k", "t"}, nullptr, false},
        {"filtered and sorted by the dataset", {"t"}, {"t"}, byK, false},
        {"a field not read with the keys", {"t"}, {"n", "t"}, nullptr, true},
        {"a name that is no column", {"t", "x"}, {"t"}, nullptr, true},
        {"a row edited through the dataset",
         {"t"},
         {"t"},
         [](TQuery& q) {
             q.Last();
             q.Edit();
             q.FieldByName(QStringLiteral("t"))->SetAsString(QStringLiteral("neu"));
             q.Post();
         },
         true},
        {"rows written through the connection",
         {"t"},
         {"t"},
         [this](TQuery&) { exec(QStringLiteral("UPDATE zahl SET t = t || '+' WHERE n > 2000")); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE zahl SET t = 'z' || n"));
        TQuery plain, withKeys;
        open(plain, {});
        open(withKeys, c.withKeys);
        if (c.before) {
            c.before(withKeys);
            if (std::string(c.what).find("connection") == std::string::npos)
                c.before(plain);
        }
        ran.clear();
        traceStatements();
        const QList<QVariantList> rows = pass(withKeys, c.read);
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(rows, pass(plain, c.read));
        EXPECT_EQ(rows.size(), withKeys.RecordCount());
        if (!c.runs) {
            EXPECT_EQ(ranContaining(QStringLiteral("WHERE n IN")), 0) << ran.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Values read with the keys inside a transaction or a savepoint that is then rolled back are not
// handed out afterwards: the rollback wrote the file's rows back (the innermost level, where the
// rows were changed, is the one rolled back). A pass gives what a pass of the same query without
// them gives: the rows the open holds as it read them, every other row as the file has it.
TEST_F(QueryRuns, ValuesKeptInsideARolledBackTransactionAreReadAgain)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);  // the rows past the first read: 29 times as many
    const QString sql = QStringLiteral("SELECT n, k, t FROM zahl WHERE n IN (SELECT n FROM zahl WHERE n <> 7)");
    auto pass = [](TQuery& q) {
        QStringList texts;
        q.ForEachRow({q.FieldByName(QStringLiteral("t"))}, [&](const QVariantList& v) { texts << v[0].toString(); });
        return texts;
    };
    for (const int levels : {1, 2, 3}) {
        SCOPED_TRACE(levels);
        for (int l = 0; l < levels; ++l)
            conn.BeginTrans();
        conn.Execute(QStringLiteral("UPDATE zahl SET t = 'neu'"));  // on the program's own connection
        TQuery plain, withKeys;
        prepare(plain, sql);
        plain.Open();
        prepare(withKeys, sql);
        TReadAtOpen read;
        read.fieldsWithKeys = {QStringLiteral("t")};
        withKeys.Open(read);
        conn.RollbackTrans();
        const QStringList texts = pass(withKeys);
        ASSERT_EQ(texts.size(), 2999);
        EXPECT_EQ(texts, pass(plain));
        EXPECT_EQ(texts.count(QStringLiteral("neu")), 100) << "only the rows the open holds";
        EXPECT_EQ(texts.last(), QStringLiteral("z3000"));
        while (conn.InTransaction())
            conn.RollbackTrans();
    }
}

// A query of every column of one table whose fields are read with its keys looks the rows a
// jump reaches up in the table alone while nothing was written, and they read as they do when
// looked up through the query; after another connection wrote they are looked up through the
// query again (a row deleted since reads empty).
TEST_F(QueryRuns, RowsReachedByAJumpReadAsTheQueryGivesThem)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);
    const QString sql = QStringLiteral("SELECT * FROM zahl WHERE n IN (SELECT n FROM zahl WHERE n <> 7)");
    auto rowText = [](TDataSet& q) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << q.Field(i)->AsString();
        return values.join(QLatin1Char(' '));
    };
    // The rows a walk backwards from the last reaches by jumps.
    auto jumps = [&](TQuery& q) {
        QStringList rows;
        q.Last();
        rows << rowText(q);
        for (const int recNo : {1500, 2999, 150, 2500})
            q.SetRecNo(recNo), rows << rowText(q);
        return rows;
    };
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "written by another connection" : "nothing written");
        exec(QStringLiteral("DELETE FROM zahl; WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < 3000) INSERT INTO zahl SELECT i, i % 5, 'z' || i FROM c;"));
        TQuery plain, withKeys;
        for (TQuery* q : {&plain, &withKeys}) {
            q->SetConnection(&conn);
            q->SetSQLText(sql);
        }
        TReadAtOpen read;
        read.fieldsWithKeys = {QStringLiteral("k")};
        plain.Open();
        withKeys.Open(read);
        if (written)
            exec(QStringLiteral(
                "UPDATE zahl SET t = t || '+' WHERE n > 2900 OR n = 1501; DELETE FROM zahl WHERE n = 2500"));
        ran.clear();
        traceStatements();
        const QStringList rows = jumps(withKeys);
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(rows, jumps(plain));
        EXPECT_EQ(rows.value(1), written ? "1501 1 z1501+" : "1501 1 z1501");
        EXPECT_EQ(ranContaining(QStringLiteral("WHERE n IN")), written ? 4 : 0)
            << ran.join(QLatin1Char('\n')).toStdString();
    }
}

// Whether a jump looks its rows up in the table alone is told by the columns the statement
// declares: every column of one table, in the table's order, under any name. Another order, a
// column left out or repeated, looks them up through the query. Either way the rows are those a
// plain pass gives.
TEST_F(QueryRuns, AJumpLooksRowsUpInTheTableOnlyWhereEveryColumnIsTheTables)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);
    const QString condition = QStringLiteral(" FROM zahl WHERE n IN (SELECT n FROM zahl WHERE n <> 7)");
    const struct {
        const char* columns;
        bool inTable;
    } cases[] = {
        {"SELECT *", true},
        {"SELECT n AS nummer, k, t AS text", true},
        {"SELECT zahl.n, zahl.k, zahl.t", true},
        {"SELECT n, t, k", false},
        {"SELECT n, k", false},
        {"SELECT n, k, t, k AS k2", false},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromLatin1(c.columns) + condition;
        SCOPED_TRACE(sql.toStdString());
        QStringList expected;
        {
            TSqlReader plain(conn, sql);
            while (plain.Next()) {
                QStringList values;
                for (int i = 0; i < plain.ColumnCount(); ++i)
                    values << plain.AsString(i);
                expected << values.join(QLatin1Char(' '));
            }
        }
        ASSERT_EQ(expected.size(), 2999);
        TQuery q;
        prepare(q, sql);
        q.Open();
        ran.clear();
        traceStatements();
        QStringList rows, wanted;
        q.Last();
        for (const int recNo : {2999, 1500, 150, 2500}) {
            q.SetRecNo(recNo);
            QStringList values;
            for (int i = 0; i < q.FieldCount(); ++i)
                values << q.Field(i)->AsString();
            rows << values.join(QLatin1Char(' '));
            wanted << expected[recNo - 1];
        }
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(rows, wanted);
        EXPECT_EQ(ranContaining(QStringLiteral("WHERE n IN")) == 0, c.inTable)
            << ran.join(QLatin1Char('\n')).toStdString();
    }
}

// Every stored row in the cursor order the dataset has without its filter, handed over with
// its bookmark while the fields read that row: a long query past the rows read at open and a
// table past its row cache, sorted and filtered, called from a calculated field's rule while a
// row is being computed. The cursor, the state and the row being computed stay; the query's rows
// are read into the dataset itself, so a walk afterwards reads no more.
TEST_F(QueryRuns, EveryStoredRowIsHandedOverWhateverTheFilterEvenWhileARowIsComputed)
{
    numbers(3000);
    TDataSet::SetQueryRowsAtOpen(100);
    struct CacheLimit {
        int saved = TDataSet::RowCacheLimit();
        CacheLimit() { TDataSet::SetRowCacheLimit(300); }
        ~CacheLimit() { TDataSet::SetRowCacheLimit(saved); }
    } cacheLimit;
    TQuery query;
    query.SetSQLText(QStringLiteral("SELECT n, k, t FROM zahl ORDER BY k, n DESC"));
    TTable table;
    table.SetTableName(QStringLiteral("zahl"));
    for (TDataSet* ds : {static_cast<TDataSet*>(&query), static_cast<TDataSet*>(&table)}) {
        SCOPED_TRACE(ds == &query ? "query" : "table");
        ds->SetConnection(&conn);
        ds->AddField(QStringLiteral("n"), ftInteger);
        ds->AddField(QStringLiteral("k"), ftInteger);
        ds->AddField(QStringLiteral("t"), ftString, 10);
        ds->AddField(QStringLiteral("rank"), ftInteger, 0, fkCalculated);
        TField* n = ds->FieldByName(QStringLiteral("n"));
        TField* t = ds->FieldByName(QStringLiteral("t"));
        // The rank of a row among all stored rows, counted once by the rule itself.
        std::map<std::vector<int64_t>, int> ranks;
        QStringList stored;
        ds->OnCalcFields = [&](TDataSet* d) {
            if (ranks.empty()) {
                const int before = n->AsInteger();
                d->ForEachStoredRow([&](const TBookmark& row, bool) {
                    ranks[row.key] = int(ranks.size()) + 1;
                    stored << n->AsString() + QLatin1Char(' ') + t->AsString();
                    EXPECT_TRUE(d->FieldByName(QStringLiteral("rank"))->IsNull());
                });
                EXPECT_EQ(n->AsInteger(), before) << "the row being computed reads its own values again";
                EXPECT_EQ(d->State(), dsCalcFields);
            }
            d->FieldByName(QStringLiteral("rank"))->SetAsInteger(ranks[d->GetBookmark().key]);
        };
        ds->SetIndexFieldNames(QStringLiteral("t"));
        ds->Open();
        // The order without the filter, as a plain walk reads it; the query's rows were read
        // into it while its first row was computed, so its walk runs no statement.
        ran.clear();
        traceStatements();
        QStringList unfiltered;
        QList<int> walkedRanks;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            unfiltered << n->AsString() + QLatin1Char(' ') + t->AsString();
            walkedRanks << ds->FieldByName(QStringLiteral("rank"))->AsInteger();
        }
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        if (ds == &query) {
            EXPECT_EQ(ran, QStringList());
        }
        ASSERT_EQ(unfiltered.size(), 3000);
        EXPECT_EQ(stored, unfiltered);
        for (int i = 0; i < walkedRanks.size(); ++i)
            ASSERT_EQ(walkedRanks[i], i + 1) << "row " << i + 1;

        // Filtered, asked for directly: still every row, and the cursor stays on its row.
        ds->OnFilterRecord = [](TDataSet* d, bool& accept) {
            accept = d->FieldByName(QStringLiteral("k"))->AsInteger() != 2;
        };
        ds->SetFiltered(true);
        ds->SetRecNo(17);
        const int n17 = n->AsInteger();
        // Each row tells whether the filter shows it: those are the rows a walk reads.
        QStringList again, visible, walked;
        ds->ForEachStoredRow([&](const TBookmark&, bool shown) {
            again << n->AsString() + QLatin1Char(' ') + t->AsString();
            if (shown)
                visible << again.last();
        });
        EXPECT_EQ(again, unfiltered);
        const TBookmark at17 = ds->GetBookmark();
        for (ds->First(); !ds->Eof(); ds->Next())
            walked << n->AsString() + QLatin1Char(' ') + t->AsString();
        ds->GotoBookmark(at17);
        EXPECT_EQ(visible, walked);
        EXPECT_EQ(walked.size(), 2400);
        EXPECT_EQ(ds->RecNo(), 17);
        EXPECT_EQ(n->AsInteger(), n17);
        EXPECT_EQ(ds->State(), dsBrowse);
        ds->Close();
        ds->OnCalcFields = nullptr;
        ds->OnFilterRecord = nullptr;
    }
}

// A rule's pass that names the fields it reads gets them for every stored row of a long query
// from one run asking for those columns only, without keeping the rows: a walk afterwards reads
// the rows past the first read from one more run of the query. A write through the connection
// midway gives the rest as the database holds them then.
TEST_F(QueryRuns, APassNamingItsFieldsReadsThemFromOneRunAndKeepsNoRow)
{
    numbers(6000);
    TDataSet::SetQueryRowsAtOpen(100);  // the rows past the first read: 60 times as many
    const QString sql = QStringLiteral("SELECT n, k, t FROM zahl WHERE k <> 4 ORDER BY n DESC");
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes ? "a write midway" : "no write");
        exec(QStringLiteral("UPDATE zahl SET t = 'z' || n"));
        TQuery q;
        prepare(q, sql);
        q.Open();
        TField* n = q.FieldByName(QStringLiteral("n"));
        TField* k = q.FieldByName(QStringLiteral("k"));
        TField* t = q.FieldByName(QStringLiteral("t"));
        ran.clear();
        traceStatements();
        QStringList passed;
        int kRead = 0;
        q.ForEachStoredRow(
            [&](const TBookmark&, bool) {
                passed << n->AsString() + QLatin1Char(' ') + t->AsString();
                kRead += k->IsNull() ? 0 : 1;
                if (writes && passed.size() == 2000)
                    conn.Execute(QStringLiteral("UPDATE zahl SET t = 'w' || n"));
            },
            {n, t});
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        ASSERT_EQ(passed.size(), 4800);
        // The field not named reads Null in every row: those read at open, those of the run,
        // and after a write those read into the query as a walk reads them.
        EXPECT_EQ(kRead, 0);
        int rowReads = 0;
        for (const QString& s : ran)
            rowReads += s.contains(QLatin1String("FROM zahl")) && !s.startsWith(QLatin1String("EXPLAIN")) ? 1 : 0;
        if (!writes) {
            EXPECT_EQ(rowReads, 1) << ran.join(QLatin1Char('\n')).toStdString();
        }
        TSqlReader plain(conn, QStringLiteral("SELECT n, t FROM zahl WHERE k <> 4 ORDER BY n DESC"));
        for (int row = 0; plain.Next(); ++row) {
            const QString now = plain.AsString(0) + QLatin1Char(' ') + plain.AsString(1);
            if (row < 100 || (writes && row < 2000))
                ASSERT_EQ(passed[row], plain.AsString(0) + QStringLiteral(" z") + plain.AsString(0))
                    << "row " << row + 1;
            else
                ASSERT_EQ(passed[row], now) << "row " << row + 1;
        }
        if (writes)
            continue;
        // The walk after the pass: the rows past the first read from one more run.
        ran.clear();
        traceStatements();
        QStringList walked;
        for (q.First(); !q.Eof(); q.Next())
            walked << n->AsString() + QLatin1Char(' ') + t->AsString();
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(walked, passed);
        EXPECT_EQ(ran.filter(QStringLiteral("FROM zahl")).size(), 1) << ran.join(QLatin1Char('\n')).toStdString();
    }
}

// A walk with First and Next through a query of three million rows runs the query's statement
// twice at most, as SQLite counts the runs: at open, and once more for the rows past the first
// read.
TEST_F(QueryRuns, AWalkThroughThreeMillionRowsRunsItsStatementAtMostTwice)
{
    exec(QStringLiteral("CREATE TABLE puls (n INTEGER PRIMARY KEY, p INTEGER);"
                        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000000) "
                        "INSERT INTO puls SELECT i, i % 200 FROM c;"));
    traceStatements();
    TQuery q;
    prepare(q, QStringLiteral("SELECT p FROM puls WHERE p > 0"));
    q.Open();
    TField* p = q.FieldByName(QStringLiteral("p"));
    int64_t sum = 0;
    int rows = 0;
    for (q.First(); !q.Eof(); q.Next(), ++rows)
        sum += p->AsInteger();
    sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(rows, 3000000 - 15000);
    EXPECT_EQ(sum, int64_t(15000) * (199 * 200 / 2));
    QStringList runs;
    for (const QString& s : ran)
        if (s.contains(QLatin1String("FROM puls WHERE p > 0")) && !s.startsWith(QLatin1String("EXPLAIN")))
            runs << s;
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_LE(runs.count(runs.first()), 2) << runs.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(runs.size(), 3) << runs.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ranContaining(QStringLiteral("json_each")), 0);
}

// The rows a jump or Last reaches in a long query are looked up by their rowids, not found by
// testing every row of the result against the list of rowids: the query's condition is tested
// on the rows read and a few more, even where the query's own "IN (SELECT ...)" could lead the
// plan. Counted by a function in the condition that counts its calls.
TEST_F(QueryRuns, ARowReachedByAJumpIsLookedUpNotSearchedForInTheWholeResult)
{
    TDataSet::SetQueryRowsAtOpen(100);
    numbers(5000);  // 50 times the first read
    exec(QStringLiteral("CREATE TABLE liste (z INTEGER); CREATE INDEX liste_z ON liste (z);"
                        "INSERT INTO liste SELECT n FROM zahl;"));
    static int tested = 0;
    ASSERT_EQ(sqlite3_create_function(
                  conn.Handle(), "gezaehlt", 1, SQLITE_UTF8, nullptr,
                  [](sqlite3_context* c, int, sqlite3_value**) {
                      ++tested;
                      sqlite3_result_int(c, 1);
                  },
                  nullptr, nullptr),
              SQLITE_OK);
    TQuery q;
    prepare(q, QStringLiteral("SELECT n, t FROM zahl WHERE n IN (SELECT z FROM liste) AND gezaehlt(k) = 1"));
    q.Open();
    TField* t = q.FieldByName(QStringLiteral("t"));
    const struct {
        const char* move;
        int recNo;
    } cases[] = {{"Last", 5000}, {"RecNo 2500", 2500}, {"RecNo 4000", 4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        tested = 0;
        if (c.recNo == 5000)
            q.Last();
        else
            q.SetRecNo(c.recNo);
        EXPECT_EQ(t->AsString(), QStringLiteral("z%1").arg(c.recNo));
        EXPECT_LT(tested, 500);
    }
    EXPECT_EQ(q.RecordCount(), 5000);
}

// Whether a table is large enough to read its keys page by page is told by its rowids where they
// span no more rows than the threshold; only a table whose rowids spread wider is counted off.
TEST_F(QueryRuns, ATableWhoseRowidsSpanLittleIsReadWholeWithoutCountingItsRows)
{
    TDataSet::SetLazyKeyThreshold(1000);
    exec(QStringLiteral("CREATE TABLE dicht (n INTEGER PRIMARY KEY, t VARCHAR(10));"
                        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000) "
                        "INSERT INTO dicht SELECT i, 'd' || i FROM c;"
                        "CREATE TABLE weit (n INTEGER PRIMARY KEY, t VARCHAR(10));"
                        "INSERT INTO weit VALUES (2, 'a'), (7, 'b'), (5000, 'c'), (2000000000, 'd');"
                        "CREATE TABLE leer (n INTEGER PRIMARY KEY, t VARCHAR(10));"));
    numbers(3000);
    // None is counted off at open: a span within the threshold is read whole, a wider one (a
    // few rows far apart, or many rows) page by page; either way every row is found.
    const struct {
        const char* table;
        int rows;
    } cases[] = {{"dicht", 1000}, {"weit", 4}, {"leer", 0}, {"zahl", 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ran.clear();
        traceStatements();
        TTable t;
        t.SetConnection(&conn);
        t.SetTableName(QString::fromLatin1(c.table));
        t.Open();
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(ranContaining(QStringLiteral("LIMIT 1 OFFSET")), 0) << ran.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(t.RecordCount(), c.rows);
        QStringList walked;
        for (t.First(); !t.Eof(); t.Next())
            walked << t.FieldByName(QStringLiteral("n"))->AsString();
        EXPECT_EQ(walked.size(), c.rows);
        if (c.rows == 4) {
            EXPECT_EQ(walked, QStringList({"2", "7", "5000", "2000000000"}));
        }
        t.Last();
        if (c.rows > 0) {
            EXPECT_EQ(t.RecNo(), c.rows);
        }
    }
}

// Another program may have written rows under negative rowids, which stand for "no row" among
// the keys: such a table or query is read whole, in its order, and refuses to be written, while
// the same table without them is read by key and written as always.
TEST_F(QueryRuns, RowsUnderNegativeRowidsAreReadAndNeverWrittenBack)
{
    exec(QStringLiteral("CREATE TABLE neg (n INTEGER PRIMARY KEY, t VARCHAR(10));"
                        "INSERT INTO neg VALUES (-5, 'a'), (-1, 'b'), (0, 'c'), (3, 'd');"
                        "CREATE TABLE pos (n INTEGER PRIMARY KEY, t VARCHAR(10));"
                        "INSERT INTO pos VALUES (1, 'a'), (2, 'b');"));
    auto walk = [](TDataSet& ds) {
        QStringList walked;
        for (ds.First(); !ds.Eof(); ds.Next())
            walked << ds.FieldByName(QStringLiteral("t"))->AsString();
        return walked;
    };
    TDataSet::SetQueryRowsAtOpen(2);  // the later rows of the query are read by key, or not
    TTable table;
    table.SetConnection(&conn);
    table.SetTableName(QStringLiteral("neg"));
    table.Open();
    EXPECT_EQ(walk(table), QStringList({"a", "b", "c", "d"}));
    table.Close();
    table.SetIndexFieldNames(QStringLiteral("t DESC"));
    table.Open();
    EXPECT_EQ(walk(table), QStringList({"d", "c", "b", "a"}));
    EXPECT_EQ(table.Lookup(QStringLiteral("n"), -1, QStringLiteral("t")).toString(), QStringLiteral("b"));
    TQuery query;
    query.SetConnection(&conn);
    query.SetSQLText(QStringLiteral("SELECT * FROM neg ORDER BY t DESC"));
    query.Open();
    EXPECT_EQ(walk(query), QStringList({"d", "c", "b", "a"}));
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&table, &query}) {
        EXPECT_FALSE(ds->CanModify());
        ds->Last();
        EXPECT_THROW(ds->Edit(), EDatabaseError);
        EXPECT_THROW(ds->Delete(), EDatabaseError);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(t) FROM (SELECT t FROM neg ORDER BY n)")).toString(),
              QStringLiteral("a,b,c,d"));

    TTable positive;
    positive.SetConnection(&conn);
    positive.SetTableName(QStringLiteral("pos"));
    positive.Open();
    EXPECT_TRUE(positive.CanModify());
    positive.Last();
    positive.Edit();
    positive.FieldByName(QStringLiteral("t"))->SetAsString(QStringLiteral("x"));
    positive.Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT t FROM pos WHERE n = 2")).toString(), QStringLiteral("x"));
}

// Last of a large table reads the last row by key; the rows are counted only when a position is
// asked for, and then every move goes on from the right place.
TEST_F(QueryRuns, LastOfALargeTableCountsOnlyWhenAPositionIsAsked)
{
    numbers(5000);
    exec(QStringLiteral("CREATE INDEX zahl_t ON zahl (t); CREATE INDEX zahl_k ON zahl (k, n);"));
    TDataSet::SetLazyKeyThreshold(1000);
    for (const char* order : {"", "t", "k;n"}) {
        SCOPED_TRACE(order);
        TTable full;
        full.SetConnection(&conn);
        full.SetTableName(QStringLiteral("zahl"));
        full.SetIndexFieldNames(QString::fromLatin1(order));
        TDataSet::SetLazyKeyThreshold(1 << 30);
        full.Open();
        TDataSet::SetLazyKeyThreshold(1000);
        full.Last();
        full.Prior();
        const int beforeLast = full.FieldByName(QStringLiteral("n"))->AsInteger();
        full.Last();

        ran.clear();
        traceStatements();
        TTable t;
        t.SetConnection(&conn);
        t.SetTableName(QStringLiteral("zahl"));
        t.SetIndexFieldNames(QString::fromLatin1(order));
        t.Open();
        t.Last();
        EXPECT_EQ(t.FieldByName(QStringLiteral("n"))->AsInteger(), full.FieldByName(QStringLiteral("n"))->AsInteger());
        EXPECT_TRUE(t.Eof());
        EXPECT_FALSE(t.Bof());
        EXPECT_EQ(ranContaining(QStringLiteral("count(")), 0);
        EXPECT_EQ(t.RecNo(), 5000);
        EXPECT_EQ(ranContaining(QStringLiteral("count(")), 2);  // all rows, less those added since
        t.Prior();
        EXPECT_EQ(t.FieldByName(QStringLiteral("n"))->AsInteger(), beforeLast);
        EXPECT_EQ(t.RecNo(), 4999);

        // A bookmark and a move by the last row, each without a count asked before.
        TTable m;
        m.SetConnection(&conn);
        m.SetTableName(QStringLiteral("zahl"));
        m.SetIndexFieldNames(QString::fromLatin1(order));
        m.Open();
        m.Last();
        const TBookmark mark = m.GetBookmark();
        m.First();
        m.GotoBookmark(mark);
        EXPECT_EQ(m.RecNo(), 5000);
        m.Last();
        m.MoveBy(-4000);
        EXPECT_EQ(m.RecNo(), 1000);
        sqlite3_trace_v2(conn.Handle(), 0, nullptr, nullptr);
    }
}

}  // namespace
