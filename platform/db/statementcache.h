#pragma once
// The prepared statements and table descriptions of one connection, kept for as long as the
// connection and its schema stand. A dataset that is closed and opened again, a rule that opens
// the same query for every row of an import, a count asked again and again: each gets back the
// statement prepared the first time, reset, instead of SQLite parsing and planning its text
// again, and the columns of a table are read from the catalogue once.
//
// A statement is handed to one user at a time: while a dataset or a reader holds it (and may be
// stepping it) the next user of the same text gets a statement of its own. Given back, it waits
// idle for the next user; the idle ones are bounded (the least recently used go first). Every
// change of the schema (a table, view or index created, altered or dropped, by this connection
// or another) drops the idle statements and the table descriptions, and a statement given back
// after such a change is finalised, so that no open reads a column list of before it.
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <list>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TStatementCache {
public:
    explicit TStatementCache(sqlite3* db);
    // Finalises every statement it keeps; statements still held are finalised by their holders.
    ~TStatementCache();
    // The cache made for a handle (SQL functions reach their connection's catalogue by it);
    // null when none was.
    static TStatementCache* Of(sqlite3* db);
    TStatementCache(const TStatementCache&) = delete;
    TStatementCache& operator=(const TStatementCache&) = delete;

    // A statement of the text for one user, reset and without bound values: an idle one, or one
    // prepared now (persistent). readOnly: prepared under the read-only guard, and never handed
    // to a user that asks without it or the other way round. Null when SQLite refuses the text;
    // its error then stands on the connection's handle. A text of more than one statement is
    // not kept: null with `several` set when the caller asks (it runs the text statement by
    // statement), else its first statement, finalised when given back.
    sqlite3_stmt* Acquire(const QString& sql, bool readOnly = false, bool* several = nullptr);
    // Takes back a statement from Acquire (reset, its values unbound) to wait for the next user;
    // a statement the cache does not know (it was cleared meanwhile) is finalised.
    void Release(sqlite3_stmt* stmt);

    // A table's or view's columns as the catalogue declares them (exists false for a name that
    // is neither).
    struct TableInfo {
        bool exists = false;
        bool view = false;
        QString name;  // as the catalogue writes it
        QString sql;   // the statement that made it, as the catalogue keeps it
        QStringList names;
        QStringList types;
        QStringList defaults;  // each column's declared default as written (null: none)
        QList<bool> notNull;   // each column declared NOT NULL
        QString rowidAlias;    // the INTEGER PRIMARY KEY column (rowid alias), if any
        // Whether `names` are every column "SELECT *" gives: false when the table has generated
        // or hidden columns, which the names leave out.
        bool allColumns = true;
    };
    TableInfo Table(const QString& name);
    // Every table and view of the file, the system's own (sqlite_...) left out, by name.
    std::vector<TableInfo> Tables();

    // Drops the idle statements and the table descriptions (the connection closes).
    void Clear();
    // Changes whenever the schema changed since it was last asked.
    uint64_t Generation()
    {
        checkSchema();
        return generation_;
    }
    // The generation as the schema was last checked (by Generation or Acquire), without reading
    // the schema's version again: for a caller that just acquired a statement.
    uint64_t KnownGeneration() const { return generation_; }
    // Statements run past the cache (several in one text) may have changed the schema: it is
    // read again now.
    void SchemaMayHaveChanged() { checkSchema(true); }

    // Idle statements kept at most (64); tests lower it.
    static void SetCapacity(int statements);
    static int Capacity();
    int IdleCount() const { return int(idle_.size()); }
    int HeldCount() const { return int(held_.size()); }
    // Statements prepared since the cache was made (tests: a reopen prepares nothing).
    int64_t Prepares() const { return prepares_; }

private:
    struct Idle {
        QString key;
        sqlite3_stmt* stmt = nullptr;
    };
    struct Held {
        QString key;
        uint64_t generation = 0;
    };
    // Reads the schema's version; a change drops what was read under the old one.
    void checkSchema(bool force = false);
    // Reads the description of every table and view of the file in one statement.
    void readCatalogue();
    // Table without asking for the schema's version.
    TableInfo describe(const QString& name);
    void dropIdle();
    void trim();

    sqlite3* db_;
    sqlite3_stmt* versionStmt_ = nullptr;
    int64_t schemaVersion_ = -1;
    uint64_t generation_ = 0;
    std::list<Idle> idle_;  // most recently given back first
    QHash<QString, std::vector<std::list<Idle>::iterator>> idleByKey_;
    QHash<sqlite3_stmt*, Held> held_;
    QHash<QString, TableInfo> tables_;  // by the name in lower case
    bool catalogueRead_ = false;        // tables_ holds the file's tables and views
    int64_t prepares_ = 0;
};
