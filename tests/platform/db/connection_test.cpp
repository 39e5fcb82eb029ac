// The connection: opens existing databases only, compares text without case, transactions.
#include "tests/platform/db/dbtestfixture.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

namespace {

TEST(Connection, OpensOnlyAnExistingDatabase)
{
    TempFolder tmp;
    TConnection c;
    const QString missing = tmp.file(QStringLiteral("fehlt.orv"));
    EXPECT_THROW(c.Open(missing), EDatabaseError);
    EXPECT_FALSE(QFile::exists(missing));  // never created
    EXPECT_FALSE(c.Connected());
    const QString junk = tmp.write(QStringLiteral("text.orv"), QByteArray(4096, 'x'));
    try {
        c.Open(junk);
        FAIL() << "opened a text file";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ist keine gültige Datenbank"))) << e.what();
    }
    EXPECT_FALSE(c.Connected());
    EXPECT_EQ(QFile(junk).size(), 4096);
}

using ConnectionTest = DbTest;

TEST_F(ConnectionTest, NoCaseComparesUnicodeWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        int equal;
    };
    for (const Case& c : {Case{"Ärger", "äRGER", 1}, Case{"straße", "STRASSE", 0}, Case{"abc", "ABD", 0},
                          Case{"Mu\xcc\x88nchen", "MÜNCHEN", 1}}) {
        EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("SELECT ? = ? COLLATE NOCASE"),
                                     {QString::fromUtf8(c.a), QString::fromUtf8(c.b)})
                      .toInt(),
                  c.equal)
            << c.a << " " << c.b;
    }
    // Text columns declared NOCASE compare and sort this way.
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("SELECT dat_Id FROM daten WHERE Ort = 'MÜNCHEN'")).toInt(), 3);
}

TEST_F(ConnectionTest, ClosingTheConnectionClosesItsDatasets)
{
    TTable daten;
    daten.SetConnection(&conn);
    daten.SetTableName(QStringLiteral("daten"));
    int closes = 0;
    daten.AfterClose = [&](TDataSet*) { ++closes; };
    daten.Open();
    conn.Close();
    EXPECT_FALSE(daten.Active());
    EXPECT_EQ(closes, 1);
    EXPECT_THROW(daten.Open(), EDatabaseError);
    conn.Open(fileName);
    daten.Open();
    EXPECT_EQ(daten.RecordCount(), 3);
}

TEST_F(ConnectionTest, ExecuteBindsParametersAndRaisesOnErrors)
{
    EXPECT_THROW(conn.Execute(QStringLiteral("SELEKT 1")), EDatabaseError);
    EXPECT_EQ(conn.Execute(QStringLiteral("UPDATE daten SET Meter = Meter + ? WHERE dat_Id < ?"), {1, 3}), 2);
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    // Another program may hold the file for a moment: the connection waits instead of failing.
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
    conn.SetBusyTimeout(250);
    EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 250);
}

// What SQLite reports reaches the user as a German text naming the file; errors of the file
// itself are told apart from errors of a statement.
TEST_F(ConnectionTest, ErrorsAreReadableAndNameTheFile)
{
    struct Case {
        const char* sql;
        QString message;
        bool fileError;
    };
    const QString file = QStringLiteral("\"") + fileName + QStringLiteral("\"");
    for (const Case& c :
         {Case{"SELECT * FROM nix", QStringLiteral("Die Tabelle \"nix\" fehlt in der Datenbank ") + file + ".", false},
          Case{"SELECT nix FROM daten", QStringLiteral("Das Feld \"nix\" ist unbekannt."), false},
          Case{"UPDATE daten SET Meter = 1",
               QStringLiteral("Die Datenbank ") + file +
                   QStringLiteral(" wird gerade von einem anderen Programm verwendet."),
               true}}) {
        SCOPED_TRACE(c.sql);
        // For the file's error another program holds the file while the statement runs.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(fileName.toUtf8().constData(), &other), SQLITE_OK);
        if (c.fileError)
            sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        conn.SetBusyTimeout(0);
        try {
            conn.Execute(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseFileError& e) {
            EXPECT_TRUE(c.fileError);
            EXPECT_EQ(e.Message(), c.message);
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(c.fileError);
            EXPECT_EQ(e.Message(), c.message);
        }
        if (c.fileError)
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
}

}  // namespace

namespace {

// The transaction scope: what it keeps, what it takes back, and how it ends however the scope
// is left.
TEST_F(ConnectionTest, ATransactionScopeKeepsOnlyWhatItCommits)
{
    const auto rows = [&] { return scalar(QStringLiteral("SELECT count(*) FROM daten")).toInt(); };
    const int before = rows();
    const QString insert = QStringLiteral("INSERT INTO daten (Ort) VALUES ('Neu')");
    struct Case {
        const char* name;
        std::function<void(TTransaction&)> leave;  // what the scope does after its insert
        int kept;
    };
    const Case cases[] = {
        {"committed", [](TTransaction& t) { t.Commit(); }, 1},
        {"left without a commit", [](TTransaction&) {}, 0},
        {"left by an exception", [](TTransaction&) { throw EDatabaseError(QStringLiteral("kaputt")); }, 0},
        {"rolled back before leaving",
         [](TTransaction& t) {
             t.Rollback();
             EXPECT_FALSE(t.Active());
         },
         0},
    };
    int expected = before;
    for (const Case& c : cases) {
        try {
            TTransaction t(conn);
            EXPECT_TRUE(t.Active()) << c.name;
            conn.Execute(insert);
            c.leave(t);
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("kaputt")) << c.name;
        }
        expected += c.kept;
        EXPECT_FALSE(conn.InTransaction()) << c.name;
        EXPECT_EQ(rows(), expected) << c.name;
    }
}

TEST_F(ConnectionTest, ANestedTransactionScopeIsASavepointOfItsOuterOne)
{
    const int before = scalar(QStringLiteral("SELECT count(*) FROM daten")).toInt();
    {
        TTransaction outer(conn);
        conn.Execute(QStringLiteral("INSERT INTO daten (Ort) VALUES ('außen')"));
        {
            TTransaction inner(conn);
            EXPECT_EQ(conn.TransactionLevel(), 2);
            conn.Execute(QStringLiteral("INSERT INTO daten (Ort) VALUES ('innen')"));
        }  // taken back alone
        EXPECT_EQ(conn.TransactionLevel(), 1);
        {
            TTransaction inner(conn);
            conn.Execute(QStringLiteral("INSERT INTO daten (Ort) VALUES ('behalten')"));
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Ort, ' ') FROM daten WHERE dat_Id > 3")).toString(),
              QStringLiteral("außen behalten"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM daten")).toInt(), before + 2);

    // A level a callee began and left open goes with the scope that holds it.
    {
        TTransaction outer(conn);
        conn.BeginTrans();
        conn.Execute(QStringLiteral("DELETE FROM daten"));
    }
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM daten")).toInt(), before + 2);
}

// A commit the file refuses (another program reads it) leaves the transaction open and the
// scope's end takes it back; a connection closed inside the scope leaves it nothing to do.
TEST_F(ConnectionTest, ATransactionScopeWhoseCommitFailsRollsBackWhenLeft)
{
    conn.SetBusyTimeout(50);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(fileName.toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT dat_Id FROM daten", -1, &reading, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);  // holds its read of the file
    {
        TTransaction t(conn);
        conn.Execute(QStringLiteral("UPDATE daten SET Ort = 'Geändert'"));
        EXPECT_THROW(t.Commit(), EDatabaseError);
        EXPECT_TRUE(t.Active());
        sqlite3_finalize(reading);
    }
    sqlite3_close(other);
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM daten WHERE Ort = 'Geändert'")).toInt(), 0);

    {
        TTransaction t(conn);
        conn.Execute(QStringLiteral("UPDATE daten SET Ort = 'Geändert'"));
        conn.Close();  // rolls back itself
        EXPECT_FALSE(t.Active());
        EXPECT_THROW(t.Commit(), EDatabaseError);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM daten WHERE Ort = 'Geändert'")).toInt(), 0);
}

}  // namespace

namespace {

// Another program's write transaction on the file, given up after `ms` milliseconds from a
// thread of its own.
class ForeignWriteLock {
public:
    ForeignWriteLock(const QString& fileName, int ms)
    {
        sqlite3_open(fileName.toUtf8().constData(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        release_ = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        });
    }
    ~ForeignWriteLock()
    {
        release_.join();
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
    std::thread release_;
};

class WritesWhileLocked : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE zahl (n INTEGER PRIMARY KEY, t VARCHAR(10));"
                            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20000) "
                            "INSERT INTO zahl SELECT i, 'z' || i FROM c;"));
        TDataSet::SetQueryRowsAtOpen(100);
    }
    void TearDown() override
    {
        TDataSet::SetQueryRowsAtOpen(savedRows_);
        DbTest::TearDown();
    }
    // A walk paused at row 5,000 of 20,000: it keeps stepping its statement, a read of the file.
    void walkHalfway(TQuery& q)
    {
        q.SetConnection(&conn);
        q.SetSQLText(QStringLiteral("SELECT n, t FROM zahl"));
        q.Open();
        q.First();
        for (int i = 1; i < 5000; ++i)
            q.Next();
    }
    int rows() { return scalar(QStringLiteral("SELECT count(*) FROM zahl")).toInt(); }

private:
    int savedRows_ = TDataSet::QueryRowsAtOpen();
};

// A delete, a post and a transaction begun while another program holds its write transaction
// wait for it up to the busy timeout, as the open does, also while a walk holds a read of the
// file: SQLite refuses a lock at once to a connection that holds a read when it asks.
TEST_F(WritesWhileLocked, AWriteWaitsForAnotherProgramsWriteTransaction)
{
    conn.SetBusyTimeout(5000);
    const struct {
        const char* name;
        std::function<void(TQuery&)> write;
        int rows;
    } cases[] = {
        {"a delete", [](TQuery& q) { q.Delete(); }, 19999},
        {"a post",
         [](TQuery& q) {
             q.Edit();
             q.FieldByName(QStringLiteral("t"))->SetAsString(QStringLiteral("neu"));
             q.Post();
         },
         19999},
        {"a transaction",
         [this](TQuery&) {
             TTransaction t(conn);
             conn.Execute(QStringLiteral("INSERT INTO zahl (t) VALUES ('a')"));
             t.Commit();
         },
         20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery q;
        walkHalfway(q);
        ForeignWriteLock lock(fileName, 300);
        ASSERT_TRUE(lock.locked());
        EXPECT_NO_THROW(c.write(q));
        EXPECT_EQ(rows(), c.rows);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zahl WHERE t = 'neu'")).toInt(), 1);
}

// The disk refuses every write to the database file from now on until the scope ends, as a
// full disk (ENOSPC) or a file-size limit (EFBIG) refuses what the file needs beyond what it
// has: SQLite's own system calls are replaced for the while. The journal beside it is written.
class RefusedWrites {
public:
    RefusedWrites(const QString& database, int error)
    {
        struct stat file {};
        ::stat(QFile::encodeName(database).constData(), &file);
        inode_ = file.st_ino;
        error_ = error;
        vfs_ = sqlite3_vfs_find(nullptr);
        set("write", reinterpret_cast<sqlite3_syscall_ptr>(&refuseWrite));
        set("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&refuseWriteAt));
        set("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&refuseWriteAt64));
    }
    ~RefusedWrites()
    {
        for (const char* name : {"write", "pwrite", "pwrite64"})
            if (vfs_->xGetSystemCall(vfs_, name))
                vfs_->xSetSystemCall(vfs_, name, nullptr);
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    void set(const char* name, sqlite3_syscall_ptr call)
    {
        if (vfs_->xGetSystemCall(vfs_, name))
            vfs_->xSetSystemCall(vfs_, name, call);
    }
    static bool refused(int fd)
    {
        struct stat file {};
        return ::fstat(fd, &file) == 0 && file.st_ino == inode_;
    }
    static ssize_t refuseWrite(int fd, const void* data, size_t size)
    {
        if (!refused(fd))
            return ::write(fd, data, size);
        errno = error_;
        return -1;
    }
    static ssize_t refuseWriteAt(int fd, const void* data, size_t size, off_t at)
    {
        if (!refused(fd))
            return ::pwrite(fd, data, size, at);
        errno = error_;
        return -1;
    }
    static ssize_t refuseWriteAt64(int fd, const void* data, size_t size, off64_t at)
    {
        if (!refused(fd))
            return ::pwrite64(fd, data, size, at);
        errno = error_;
        return -1;
    }
    static inline int error_ = 0;
    static inline ino_t inode_ = 0;
    sqlite3_vfs* vfs_ = nullptr;
};

// A commit the disk refuses fails with a message that says so and leaves the file as it was
// (SQLite could not even take its change back in the file, its journal can); once the disk takes
// writes again the connection reads at once, also the walk that held its read meanwhile.
TEST_F(WritesWhileLocked, AfterACommitTheDiskRefusesTheConnectionReadsAgain)
{
    const QString file = QStringLiteral("\"") + fileName + QStringLiteral("\"");
    const struct {
        const char* name;
        int error;
        QString message;
    } cases[] = {{"a full disk", ENOSPC, QStringLiteral("Der Datenträger der Datenbank %1 ist voll.").arg(file)},
                 {"a file-size limit", EFBIG,
                  QStringLiteral("Beim Lesen oder Schreiben der Datenbank %1 ist ein Fehler aufgetreten.").arg(file)}};
    for (const auto& c : cases)
        for (const bool walkInside : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(walkInside ? "a walk begun inside the transaction" : "a walk paused before it");
            TQuery q;
            if (!walkInside)
                walkHalfway(q);
            try {
                TTransaction t(conn);
                conn.Execute(QStringLiteral("UPDATE zahl SET t = 'weg' WHERE n > 10000"));
                if (walkInside)
                    walkHalfway(q);
                RefusedWrites refused(fileName, c.error);
                t.Commit();
                ADD_FAILURE() << "committed";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.Message().endsWith(c.message)) << e.what();
            }
            EXPECT_FALSE(conn.InTransaction());
            EXPECT_EQ(conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM zahl WHERE t = 'weg'")).toInt(), 0);
            QStringList rest;
            for (; !q.Eof(); q.Next())
                rest << q.FieldByName(QStringLiteral("t"))->AsString();
            EXPECT_EQ(rest.size(), 15001);
            EXPECT_EQ(rest.last(), QStringLiteral("z20000"));
            // The next change is written.
            conn.Execute(QStringLiteral("UPDATE zahl SET t = 'z1' WHERE n = 1"));
        }
    EXPECT_EQ(rows(), 20000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zahl WHERE t = 'weg'")).toInt(), 0);
}

}  // namespace
