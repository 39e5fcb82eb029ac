// Datasets are snapshots: their own changes show at once, other writers' only after Requery.
#include "tests/platform/db/dbtestfixture.h"

namespace {

class Snapshot : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        daten.SetConnection(&conn);
        daten.SetTableName(QStringLiteral("daten"));
        daten.SetIndexFieldNames(QStringLiteral("Datum"));
        daten.Open();
    }
    TTable daten;
};

TEST_F(Snapshot, RowInsertedThroughSqlIsInvisibleUntilRequery)
{
    conn.Execute(QStringLiteral("INSERT INTO daten (Datum, Ort) VALUES (?, ?)"), {44000.0, QStringLiteral("Kiel")});
    EXPECT_EQ(daten.RecordCount(), 3);
    EXPECT_FALSE(daten.Locate(QStringLiteral("Ort"), QStringLiteral("Kiel")));
    daten.Requery();
    EXPECT_EQ(daten.RecordCount(), 4);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Kiel"));  // first by Datum
}

TEST_F(Snapshot, OwnInsertHasItsKeyInAfterPost)
{
    QVariant keyInAfterPost;
    daten.AfterPost = [&](TDataSet* ds) { keyInAfterPost = ds->FieldByName("dat_Id")->Value(); };
    daten.Append();
    EXPECT_TRUE(daten.FieldByName("dat_Id")->IsNull());
    daten.FieldByName("Datum")->SetAsDateTime(46000);
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("Ulm"));
    daten.Post();
    EXPECT_EQ(keyInAfterPost.toInt(), 4);
    EXPECT_EQ(daten.RecNo(), 4);
    EXPECT_EQ(daten.RecordCount(), 4);
    EXPECT_EQ(scalar("SELECT Ort FROM daten WHERE dat_Id = 4").toString(), QStringLiteral("Ulm"));
    // The dataset's own insert stays where it was put; another dataset sees it after opening.
    TTable other;
    other.SetConnection(&conn);
    other.SetTableName(QStringLiteral("daten"));
    other.Open();
    EXPECT_EQ(other.RecordCount(), 4);
}

TEST_F(Snapshot, EditingARowDeletedBehindItsBackRaises)
{
    exec("DELETE FROM daten WHERE dat_Id = 1");
    daten.Edit();
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("Weg"));
    EXPECT_THROW(daten.Post(), EDatabaseError);
    EXPECT_EQ(daten.State(), dsEdit);
    daten.Cancel();
    EXPECT_EQ(scalar("SELECT count(*) FROM daten").toInt(), 2);
    // Deleting it raises too and leaves the others alone.
    EXPECT_THROW(daten.Delete(), EDatabaseError);
    EXPECT_EQ(scalar("SELECT count(*) FROM daten").toInt(), 2);
}

TEST_F(Snapshot, BookmarkSurvivesRequery)
{
    daten.Last();
    const TBookmark bm = daten.GetBookmark();
    exec("INSERT INTO daten (Datum, Ort) VALUES (1, 'Früh')");
    daten.Requery();
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Früh"));
    ASSERT_TRUE(daten.BookmarkValid(bm));
    daten.GotoBookmark(bm);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("München"));
    exec("DELETE FROM daten WHERE dat_Id = 3");
    daten.Requery();
    EXPECT_FALSE(daten.BookmarkValid(bm));
    EXPECT_THROW(daten.GotoBookmark(bm), EDatabaseError);
}

TEST_F(Snapshot, RefreshStaysOnTheCurrentRowWhileItExists)
{
    daten.Next();
    exec("INSERT INTO daten (Datum, Ort) VALUES (1, 'Früh')");
    daten.Refresh();
    EXPECT_EQ(daten.RecordCount(), 4);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Hamburg"));
    EXPECT_EQ(daten.RecNo(), 3);
    exec("DELETE FROM daten WHERE dat_Id = 2");
    daten.Refresh();
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Früh"));
    EXPECT_TRUE(daten.Bof());
}

TEST_F(Snapshot, CloneHasItsOwnCursorAndOrder)
{
    daten.Next();
    int sourceScrolls = 0;
    daten.AfterScroll = [&](TDataSet*) { ++sourceScrolls; };
    TDataSet clone;
    clone.Clone(daten);
    clone.SetIndexFieldNames(QStringLiteral("Meter DESC"));
    EXPECT_EQ(clone.FieldByName("Ort")->AsString(), QStringLiteral("Berlin"));  // the row stays current
    clone.First();
    EXPECT_EQ(clone.FieldByName("Ort")->AsString(), QStringLiteral("München"));
    clone.Last();
    EXPECT_EQ(clone.FieldByName("Ort")->AsString(), QStringLiteral("Hamburg"));
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Hamburg"));
    EXPECT_EQ(sourceScrolls, 0);
}

TEST_F(Snapshot, OrderChangesAtRunTimeAndKeepsTheRow)
{
    daten.Locate(QStringLiteral("Ort"), QStringLiteral("Hamburg"));
    daten.SetIndexFieldNames(QStringLiteral("Meter"));
    EXPECT_EQ(daten.RecNo(), 1);
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Hamburg"));
    daten.SetIndexFieldNames(QStringLiteral("Ort,Meter"));
    daten.First();
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Berlin"));
}

TEST_F(Snapshot, ManyRowsAreFetchedInPagesInOrder)
{
    conn.BeginTrans();
    for (int i = 0; i < 1000; ++i)
        conn.Execute(QStringLiteral("INSERT INTO zeit (zei_Id, Meter) VALUES (9, ?)"), {i});
    conn.CommitTrans();
    TTable zeit;
    zeit.SetConnection(&conn);
    zeit.SetTableName(QStringLiteral("zeit"));
    zeit.SetIndexFieldNames(QStringLiteral("zei_Id;Meter"));
    zeit.Open();
    EXPECT_EQ(zeit.RecordCount(), 1004);
    zeit.SetRecNo(5);
    int expected = 0;
    int rows = 0;
    for (; !zeit.Eof(); zeit.Next(), ++rows)
        EXPECT_EQ(zeit.FieldByName("Meter")->AsInteger(), expected++);
    EXPECT_EQ(rows, 1000);
    zeit.Last();
    zeit.MoveBy(-600);
    EXPECT_EQ(zeit.FieldByName("Meter")->AsInteger(), 399);
}

// A large table reads its keys page by page; what the cursor shows is the same as with every key
// read at open.
class LazyKeys : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        conn.BeginTrans();
        for (int i = 0; i < kRows; ++i)
            conn.Execute(QStringLiteral("INSERT INTO zeit (zei_Id, Meter, Puls) VALUES (?, ?, ?)"),
                         {i % 7, i, 100 + i % 50});
        conn.CommitTrans();
    }
    void TearDown() override
    {
        TDataSet::SetLazyKeyThreshold(saved_);
        DbTest::TearDown();
    }
    // Opens the zeit table in the order given, its keys lazy or read at once.
    void open(TTable& t, bool lazy, const QString& order)
    {
        TDataSet::SetLazyKeyThreshold(lazy ? 100 : 1 << 30);
        t.SetConnection(&conn);
        t.SetTableName(QStringLiteral("zeit"));
        t.SetIndexFieldNames(order);
        t.Open();
    }
    static QList<int> walk(TTable& t)
    {
        QList<int> metres;
        for (t.First(); !t.Eof(); t.Next())
            metres << t.FieldByName("Meter")->AsInteger();
        return metres;
    }
    static constexpr int kRows = 10000;  // three pages of keys (and the fixture's four rows)
    int saved_ = TDataSet::LazyKeyThreshold();
};

TEST_F(LazyKeys, PositionsLocateLastAndBookmarksAreThoseOfAFullSnapshot)
{
    for (const char* order : {"zei_Id;Meter DESC", "Puls DESC;Meter"}) {
        SCOPED_TRACE(order);
        TTable lazy, full;
        open(full, false, QString::fromLatin1(order));
        open(lazy, true, QString::fromLatin1(order));
        EXPECT_EQ(lazy.RecordCount(), kRows + 4);

        // From the end first: the last rows are reached without the ones before them.
        lazy.Last();
        full.Last();
        EXPECT_EQ(lazy.RecNo(), kRows + 4);
        EXPECT_TRUE(lazy.Eof());
        EXPECT_EQ(lazy.FieldByName("Meter")->AsInteger(), full.FieldByName("Meter")->AsInteger());
        lazy.MoveBy(-5000);
        full.MoveBy(-5000);
        EXPECT_EQ(lazy.FieldByName("Meter")->AsInteger(), full.FieldByName("Meter")->AsInteger());
        const TBookmark mark = lazy.GetBookmark();

        EXPECT_EQ(walk(lazy), walk(full));

        for (int metres : {0, 4095, 4096, 8191, 9999}) {
            ASSERT_TRUE(lazy.Locate(QStringLiteral("Meter"), metres));
            ASSERT_TRUE(full.Locate(QStringLiteral("Meter"), metres));
            EXPECT_EQ(lazy.RecNo(), full.RecNo()) << metres;
        }
        EXPECT_FALSE(lazy.Locate(QStringLiteral("Meter"), kRows + 1));
        lazy.GotoBookmark(mark);
        EXPECT_EQ(lazy.RecNo(), kRows + 4 - 5000);
        lazy.SetRecNo(4097);
        full.SetRecNo(4097);
        EXPECT_EQ(lazy.FieldByName("Meter")->AsInteger(), full.FieldByName("Meter")->AsInteger());
    }
}

TEST_F(LazyKeys, TablesWithoutOrderKeepTheirKeyOrderAndChangesWork)
{
    TTable lazy;
    open(lazy, true, QString());
    lazy.Last();
    EXPECT_EQ(lazy.FieldByName("Meter")->AsInteger(), kRows - 1);
    // Rows others add later are not part of the snapshot until it is read again.
    exec(QStringLiteral("INSERT INTO zeit (zei_Id, Meter) VALUES (1, 99999)"));
    lazy.SetRecNo(5000);
    const int before = lazy.FieldByName("Meter")->AsInteger();
    EXPECT_EQ(lazy.RecordCount(), kRows + 4);
    EXPECT_EQ(walk(lazy).last(), kRows - 1);

    // Own changes: a filter, an insert and a delete see the whole key list.
    lazy.SetRecNo(5000);
    EXPECT_EQ(lazy.FieldByName("Meter")->AsInteger(), before);
    lazy.Edit();
    lazy.FieldByName("Puls")->SetAsInteger(42);
    lazy.Post();
    EXPECT_EQ(lazy.RecNo(), 5000);
    lazy.Delete();
    EXPECT_EQ(lazy.RecordCount(), kRows + 3);
    lazy.Append();
    lazy.FieldByName("Meter")->SetAsInteger(123456);
    lazy.Post();
    EXPECT_EQ(lazy.RecordCount(), kRows + 4);
    EXPECT_EQ(lazy.FieldByName("Meter")->AsInteger(), 123456);
    lazy.OnFilterRecord = [](TDataSet* ds, bool& accept) { accept = ds->FieldByName("Puls")->AsInteger() == 42; };
    lazy.SetFiltered(true);
    EXPECT_EQ(lazy.RecordCount(), 0);  // the edited row was deleted
    lazy.SetFiltered(false);
    lazy.Requery();
    EXPECT_EQ(lazy.RecordCount(), kRows + 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zeit WHERE Puls = 42")).toInt(), 0);
}

TEST_F(Snapshot, RolledBackTransactionLeavesTheDatabaseUnchanged)
{
    conn.BeginTrans();
    daten.Edit();
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("Zwischen"));
    daten.Post();
    daten.Append();
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("Neu"));
    daten.Post();
    conn.BeginTrans();  // nested: a savepoint
    conn.Execute(QStringLiteral("DELETE FROM daten"));
    conn.RollbackTrans();
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM daten")).toInt(), 4);
    conn.RollbackTrans();
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(scalar("SELECT count(*) FROM daten").toInt(), 3);
    EXPECT_EQ(scalar("SELECT Ort FROM daten WHERE dat_Id = 1").toString(), QStringLiteral("Berlin"));
    // The open snapshot stays as it was.
    EXPECT_EQ(daten.RecordCount(), 4);
    EXPECT_THROW(conn.CommitTrans(), EDatabaseError);
}

}  // namespace

namespace {

// A result read whole (grouped, or from a view: no rowid finds its rows again) holds every value
// as SQLite gives it, whatever its kind and size (a text larger than the blocks the rows are kept
// in among them), reached by a walk, by a pass over some fields and through a clone; a row reached
// before its clone is made holds the same.
TEST_F(Snapshot, AResultReadWholeHoldsEveryValueAsStored)
{
    exec(QStringLiteral("CREATE TABLE werte (n INTEGER PRIMARY KEY, i INTEGER, d REAL, t TEXT, b BLOB);"
                        "CREATE VIEW alle AS SELECT n, i, d, t, b FROM werte"));
    const QString big = QString(3 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("Ende");
    struct Value {
        QVariant i, d, t, b;
    };
    QList<Value> values;
    for (int r = 0; r < 3000; ++r) {
        switch (r % 3) {
        case 0:
            values.append({2000000000, 1.5, QStringLiteral("Größe 😀"), QByteArray("\0\1\2", 3)});
            break;
        case 1:
            values.append({QVariant(), QVariant(), QVariant(), QVariant()});
            break;
        default:
            values.append({-1, -0.25, QString(), QByteArray()});
        }
    }
    values[1500] = {7, 2.0, big, QByteArray(2 * 1024 * 1024, '\x7f')};
    conn.BeginTrans();
    for (int r = 0; r < values.size(); ++r) {
        const Value& v = values[r];
        conn.Execute(QStringLiteral("INSERT INTO werte (n, i, d, t, b) VALUES (?, ?, ?, ?, ?)"),
                     {r + 1, v.i, v.d, v.t, v.b});
    }
    conn.CommitTrans();
    auto same = [](const QVariant& field, const QVariant& stored) {
        if (stored.isNull() || !stored.isValid())
            return field.isNull() || !field.isValid();
        return field.toString() == stored.toString();
    };
    TQuery q;
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT n, i, d, t, b FROM alle ORDER BY n"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), values.size());
    TDataSet clone;
    for (int pass = 0; pass < 2; ++pass) {
        TDataSet& ds = pass == 0 ? static_cast<TDataSet&>(q) : clone;
        int r = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++r) {
            const Value& v = values[r];
            ASSERT_EQ(ds.FieldByName("n")->AsInteger(), r + 1);
            ASSERT_TRUE(same(ds.FieldByName("i")->Value(), v.i)) << "row " << r + 1;
            ASSERT_TRUE(same(ds.FieldByName("d")->Value(), v.d)) << "row " << r + 1;
            ASSERT_TRUE(same(ds.FieldByName("t")->Value(), v.t)) << "row " << r + 1;
            ASSERT_EQ(ds.FieldByName("b")->Value().toByteArray(), v.b.toByteArray()) << "row " << r + 1;
        }
        EXPECT_EQ(r, values.size());
        if (pass == 0) {
            q.SetRecNo(150);
            clone.Clone(q);
        }
    }
    // A pass over two fields of a grouped result, without walking it.
    QList<QVariant> texts;
    TQuery grouped;
    grouped.SetConnection(&conn);
    grouped.SetSQLText(QStringLiteral("SELECT n % 3 AS k, max(t) AS t, count(*) AS c FROM werte GROUP BY n % 3"));
    grouped.Open();
    grouped.ForEachRow({grouped.FieldByName("t"), grouped.FieldByName("c")}, [&](const QVariantList& v) {
        texts << v[0];
        EXPECT_EQ(v[1].toInt(), 1000);
    });
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].toString() == big);  // n % 3 = 1: "Größe 😀" of rows 1, 4, ..., and row 1501
    EXPECT_TRUE(texts[2].isNull());
    // Fields named against the columns' order, one of them twice, each get their own value.
    QList<int> keys;
    grouped.ForEachRow(
        {grouped.FieldByName("c"), grouped.FieldByName("t"), grouped.FieldByName("k"), grouped.FieldByName("c")},
        [&](const QVariantList& v) {
            ASSERT_EQ(v.size(), 4);
            EXPECT_EQ(v[0].toInt(), 1000);
            EXPECT_EQ(v[1], texts[keys.size()]);
            EXPECT_EQ(v[3].toInt(), 1000);
            keys << v[2].toInt();
        });
    EXPECT_EQ(keys, QList<int>({0, 1, 2}));
}

// Whole numbers at the edges of every width and texts around 255 bytes of UTF-8 (a character of
// two bytes across the edge among them) come back from a result read whole as they were stored,
// by a walk and by a pass over its fields.
TEST_F(Snapshot, AResultReadWholeKeepsNumbersAndTextsOfEveryWidth)
{
    exec(QStringLiteral("CREATE TABLE breit (n INTEGER PRIMARY KEY, i BIGINT, t TEXT);"
                        "CREATE VIEW breite AS SELECT n, i, t FROM breit"));
    const QList<qlonglong> numbers = {0,
                                      127,
                                      128,
                                      -128,
                                      -129,
                                      32767,
                                      32768,
                                      -32768,
                                      -32769,
                                      INT32_MAX,
                                      INT32_MAX + 1LL,
                                      INT32_MIN,
                                      INT32_MIN - 1LL,
                                      INT64_MAX,
                                      INT64_MIN,
                                      1};
    const QString x = QStringLiteral("x");
    const QStringList texts = {QString(),
                               x,
                               x.repeated(254),
                               x.repeated(255),
                               x.repeated(256),
                               x.repeated(253) + QStringLiteral("ä"),
                               x.repeated(254) + QStringLiteral("ä"),
                               QStringLiteral("ä").repeated(128),
                               x.repeated(70000)};
    conn.BeginTrans();
    const int rows = int(numbers.size() * texts.size());
    for (int r = 0; r < rows; ++r)
        conn.Execute(QStringLiteral("INSERT INTO breit (n, i, t) VALUES (?, ?, ?)"),
                     {r, numbers[r % numbers.size()], texts[r % texts.size()]});
    conn.CommitTrans();
    TQuery q;
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT n, i, t FROM breite ORDER BY n"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), rows);
    int r = 0;
    for (q.First(); !q.Eof(); q.Next(), ++r) {
        ASSERT_EQ(q.FieldByName("i")->Value().toLongLong(), numbers[r % numbers.size()]) << "row " << r;
        ASSERT_EQ(q.FieldByName("t")->AsString(), texts[r % texts.size()]) << "row " << r;
    }
    r = 0;
    q.ForEachRow({q.FieldByName("t"), q.FieldByName("i")}, [&](const QVariantList& v) {
        EXPECT_EQ(v[0].toString(), texts[r % texts.size()]) << "row " << r;
        EXPECT_EQ(v[1].toLongLong(), numbers[r % numbers.size()]) << "row " << r;
        ++r;
    });
    EXPECT_EQ(r, rows);
}

// Opening with a pass over some fields hands over what an open followed by the pass gives, and
// both what a walk through the fields reads, value and type: a result read whole while it is read
// (before AfterOpen), and in the cursor's order after the open when the dataset orders or filters
// its rows itself or reads them by key. The rows fill several of the blocks a result read whole is
// kept in, the order has ties, and the fields take numbers as they are and converted.
TEST_F(Snapshot, OpeningWithAPassHandsOverWhatAPassAfterTheOpenGives)
{
    exec(QStringLiteral("CREATE TABLE lauf (n INTEGER PRIMARY KEY, k INTEGER, d REAL, t TEXT, l INTEGER, b INTEGER,"
                        " x REAL);"
                        "CREATE VIEW laeufe AS SELECT n, k, d, t, l, b, x FROM lauf"));
    const int rows = 12000;  // about 3.5 MB of values
    conn.BeginTrans();
    for (int r = 1; r <= rows; ++r)
        conn.Execute(QStringLiteral("INSERT INTO lauf (n, k, d, t, l, b, x) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {r, r % 7 == 0 ? QVariant() : QVariant(r % 5), r * 0.25,
                      QString(250 + r % 40, QLatin1Char('a' + r % 26)), r * 3000000007LL - 40000, r % 2, r * 0.5});
    conn.CommitTrans();
    struct RowsAtOpen {
        int saved = TDataSet::QueryRowsAtOpen();
        RowsAtOpen() { TDataSet::SetQueryRowsAtOpen(100); }
        ~RowsAtOpen() { TDataSet::SetQueryRowsAtOpen(saved); }
    } rowsAtOpen;
    const struct {
        const char* what;
        const char* sql;
        const char* order;
        bool filtered;
        bool inBeforeOpen;  // order and filter set by BeforeOpen
        bool whileRead;
    } cases[] = {
        {"read whole", "SELECT * FROM laeufe WHERE n % 3 <> 1 ORDER BY k, n DESC", "", false, false, true},
        {"ordered by the dataset, with ties", "SELECT * FROM laeufe", "k DESC", false, false, false},
        {"filtered by the dataset", "SELECT * FROM laeufe", "", true, false, false},
        {"ordered and filtered in BeforeOpen", "SELECT * FROM laeufe", "k DESC", true, true, false},
        {"read by key", "SELECT * FROM lauf WHERE n > 10", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto prepare = [&](TQuery& q) {
            q.AddField(QStringLiteral("n"), ftInteger);
            q.AddField(QStringLiteral("k"), ftFloat);
            q.AddField(QStringLiteral("d"), ftFloat);
            q.AddField(QStringLiteral("t"), ftMemo);
            q.AddField(QStringLiteral("l"), ftLargeint);
            q.AddField(QStringLiteral("b"), ftBoolean);
            q.AddField(QStringLiteral("x"), ftSmallint);
            q.SetConnection(&conn);
            q.SetSQLText(QString::fromLatin1(c.sql));
            auto orderAndFilter = [c](TDataSet* ds) {
                ds->SetIndexFieldNames(QString::fromLatin1(c.order));
                if (c.filtered) {
                    ds->OnFilterRecord = [](TDataSet* d, bool& accept) {
                        accept = d->FieldByName("n")->AsInteger() % 4 != 0;
                    };
                    ds->SetFiltered(true);
                }
            };
            if (c.inBeforeOpen)
                q.BeforeOpen = orderAndFilter;
            else
                orderAndFilter(&q);
        };
        auto fieldsOf = [](TQuery& q) {
            return std::vector<TField*>{q.FieldByName("t"), q.FieldByName("n"), q.FieldByName("k"), q.FieldByName("d"),
                                        q.FieldByName("t"), q.FieldByName("l"), q.FieldByName("b"), q.FieldByName("x")};
        };
        auto shown = [](const QVariantList& values) {
            QStringList texts;
            for (const QVariant& v : values)
                texts << (v.isNull() ? QStringLiteral("Null") : QString::fromLatin1(v.typeName()) + ':' + v.toString());
            return texts;
        };
        TQuery after;
        prepare(after);
        after.Open();
        QList<QStringList> want;
        after.ForEachRow(fieldsOf(after), [&](const QVariantList& v) { want << shown(v); });
        ASSERT_GT(want.size(), 1000);
        qsizetype walked = 0;
        for (after.First(); !after.Eof(); after.Next(), ++walked) {
            QVariantList values;
            for (TField* f : fieldsOf(after))
                values << f->Value();
            ASSERT_EQ(shown(values), want.value(walked)) << "row " << walked;
        }
        ASSERT_EQ(walked, want.size());

        TQuery q;
        prepare(q);
        QList<QStringList> got;
        qsizetype beforeAfterOpen = -1;
        q.AfterOpen = [&](TDataSet*) { beforeAfterOpen = got.size(); };
        TReadAtOpen read;
        read.rowFields = fieldsOf(q);
        read.eachRow = [&](const QVariantList& v) { got << shown(v); };
        q.Open(read);
        ASSERT_EQ(got.size(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i)
            ASSERT_EQ(got[i], want[i]) << "row " << i;
        EXPECT_EQ(beforeAfterOpen, c.whileRead ? want.size() : 0);
        EXPECT_EQ(q.RecNo(), 1);
    }
}

}  // namespace
