#include "platform/db/statementcache.h"

#include <QByteArray>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

#include "platform/db/connection.h"
#include "platform/db/jetsql.h"

namespace {

int capacity = 64;

// Generations are counted for all connections together, so that no two schemas of any two
// connections share one.
uint64_t lastGeneration = 0;

// True for a statement that may change the schema (its first word).
bool changesSchema(sqlite3_stmt* stmt)
{
    if (sqlite3_stmt_readonly(stmt))
        return false;
    const char* sql = sqlite3_sql(stmt);
    if (!sql)
        return true;
    while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n')
        ++sql;
    for (const char* word :
         {"INSERT", "UPDATE", "DELETE", "REPLACE", "BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (qstrnicmp(sql, word, qstrlen(word)) == 0)
            return false;
    return true;
}

bool onlyBlanks(const ushort* p, const ushort* end)
{
    for (; p < end; ++p)
        if (!QChar(*p).isSpace() && *p != u';')
            return false;
    return true;
}

}  // namespace

namespace {

// The caches by their handles (connections may live in other threads).
std::mutex cachesLock;
QHash<sqlite3*, TStatementCache*> caches;

}  // namespace

TStatementCache::TStatementCache(sqlite3* db) : db_(db)
{
    const std::lock_guard<std::mutex> lock(cachesLock);
    caches.insert(db, this);
}

TStatementCache::~TStatementCache()
{
    {
        const std::lock_guard<std::mutex> lock(cachesLock);
        if (caches.value(db_) == this)
            caches.remove(db_);
    }
    Clear();
    sqlite3_finalize(versionStmt_);
}

TStatementCache* TStatementCache::Of(sqlite3* db)
{
    const std::lock_guard<std::mutex> lock(cachesLock);
    return caches.value(db);
}

void TStatementCache::SetCapacity(int statements)
{
    capacity = std::max(statements, 0);
}

int TStatementCache::Capacity()
{
    return capacity;
}

void TStatementCache::checkSchema(bool force)
{
    // Inside a transaction of this connection no other one can change the schema (it holds a
    // lock that keeps their writes out, and reads a fixed state of the file); its own changes
    // are reported (force).
    if (!force && schemaVersion_ >= 0 && sqlite3_txn_state(db_, nullptr) != SQLITE_TXN_NONE)
        return;
    if (!versionStmt_ && sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &versionStmt_,
                                            nullptr) != SQLITE_OK) {
        sqlite3_finalize(versionStmt_);
        versionStmt_ = nullptr;
        dropIdle();  // no version to compare: nothing read is trusted
        return;
    }
    const int64_t version = sqlite3_step(versionStmt_) == SQLITE_ROW ? sqlite3_column_int64(versionStmt_, 0) : -1;
    sqlite3_reset(versionStmt_);
    if (version == schemaVersion_ && version >= 0)
        return;
    schemaVersion_ = version;
    dropIdle();
}

void TStatementCache::dropIdle()
{
    for (const Idle& i : idle_)
        sqlite3_finalize(i.stmt);
    idle_.clear();
    idleByKey_.clear();
    tables_.clear();
    catalogueRead_ = false;
    generation_ = ++lastGeneration;  // statements held now are finalised when given back
}

void TStatementCache::Clear()
{
    dropIdle();
    // Held statements are their holders' to finalise: the cache no longer knows them.
    held_.clear();
    schemaVersion_ = -1;
}

sqlite3_stmt* TStatementCache::Acquire(const QString& sql, bool readOnly, bool* several)
{
    if (several)
        *several = false;
    checkSchema();
    QString key = sql;
    key.prepend(readOnly ? QLatin1Char('r') : QLatin1Char('w'));
    const auto found = idleByKey_.find(key);
    if (found != idleByKey_.end() && !found->empty()) {
        const auto it = found->back();
        found->pop_back();
        if (found->empty())
            idleByKey_.erase(found);
        sqlite3_stmt* stmt = it->stmt;
        idle_.erase(it);
        held_.insert(stmt, Held{key, generation_});
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const void* tail = nullptr;
    SetReadOnlyGuard(db_, readOnly);
    const int rc = sqlite3_prepare16_v3(db_, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (readOnly)
        SetReadOnlyGuard(db_, false);
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    ++prepares_;
    const auto* end = sql.utf16() + sql.size();
    if (!onlyBlanks(static_cast<const ushort*>(tail), end)) {
        // Not kept: Release finalises it.
        if (!several)
            return stmt;
        sqlite3_finalize(stmt);
        *several = true;
        return nullptr;
    }
    held_.insert(stmt, Held{key, generation_});
    return stmt;
}

void TStatementCache::Release(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    const auto it = held_.find(stmt);
    if (it == held_.end()) {
        sqlite3_finalize(stmt);
        return;
    }
    const Held held = it.value();
    held_.erase(it);
    // A statement prepared before a change of the schema is not handed out again. Changes by
    // other statements and connections are noticed by the next Acquire; only a statement that
    // may have changed the schema itself asks now.
    if (changesSchema(stmt))
        checkSchema(true);
    if (held.generation != generation_ || capacity == 0) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    idle_.push_front(Idle{held.key, stmt});
    idleByKey_[held.key].push_back(idle_.begin());
    trim();
}

void TStatementCache::trim()
{
    while (int(idle_.size()) > capacity) {
        const Idle& oldest = idle_.back();
        auto& list = idleByKey_[oldest.key];
        list.erase(std::remove(list.begin(), list.end(), std::prev(idle_.end())), list.end());
        if (list.empty())
            idleByKey_.remove(oldest.key);
        sqlite3_finalize(oldest.stmt);
        idle_.pop_back();
    }
}

namespace {

// One row of pragma_table_xinfo (name, type, pk, dflt_value, hidden, notnull from the column
// `first` on) taken into a table's description; the primary key's columns are counted for the
// rowid alias.
void addColumn(TStatementCache::TableInfo& info, sqlite3_stmt* stmt, int first, int& pkCount, QString& alias)
{
    // Generated and hidden columns are not among the table's stored columns.
    if (sqlite3_column_int(stmt, first + 4) != 0) {
        info.allColumns = false;
        return;
    }
    info.names << ColumnVariant(stmt, first).toString();
    info.types << ColumnVariant(stmt, first + 1).toString();
    info.defaults << (sqlite3_column_type(stmt, first + 3) == SQLITE_NULL ? QString()
                                                                          : ColumnVariant(stmt, first + 3).toString());
    info.notNull << (sqlite3_column_int(stmt, first + 5) != 0);
    if (sqlite3_column_int(stmt, first + 2) > 0) {
        ++pkCount;
        if (info.types.back().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            alias = info.names.back();
    }
}

}  // namespace

void TStatementCache::readCatalogue()
{
    catalogueRead_ = true;
    sqlite3_stmt* stmt =
        Acquire(QStringLiteral("SELECT m.name, m.type, m.sql, p.name, p.type, p.pk, p.dflt_value, p.hidden, "
                               "p.\"notnull\" FROM sqlite_master m, pragma_table_xinfo(m.name) p "
                               "WHERE m.type IN ('table', 'view')"));
    if (!stmt)
        return;
    struct Read {
        TableInfo info;
        int pkCount = 0;
        QString alias;
    };
    QHash<QString, Read> read;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Read& r = read[ColumnVariant(stmt, 0).toString().toLower()];
        if (!r.info.exists) {
            r.info.exists = true;
            r.info.view = ColumnVariant(stmt, 1).toString() == QLatin1String("view");
            r.info.name = ColumnVariant(stmt, 0).toString();
            r.info.sql = ColumnVariant(stmt, 2).toString();
        }
        addColumn(r.info, stmt, 3, r.pkCount, r.alias);
    }
    Release(stmt);
    // A view that cannot be compiled fails the statement: then each name is read alone.
    if (rc != SQLITE_DONE)
        return;
    for (auto it = read.begin(); it != read.end(); ++it) {
        // SQLite compares names without case in ASCII only: a name beyond it is asked alone.
        const QString& key = it.key();
        if (std::any_of(key.begin(), key.end(), [](QChar c) { return c.unicode() > 0x7f; }))
            continue;
        TableInfo& info = it->info;
        // A view has no rowids (SQLite gives Null for them).
        info.rowidAlias = it->pkCount == 1 && !info.view ? it->alias : QString();
        tables_.insert(it.key(), info);
    }
}

TStatementCache::TableInfo TStatementCache::Table(const QString& name)
{
    checkSchema();
    return describe(name);
}

std::vector<TStatementCache::TableInfo> TStatementCache::Tables()
{
    checkSchema();
    QStringList names;
    sqlite3_stmt* stmt = Acquire(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    if (stmt) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names << ColumnVariant(stmt, 0).toString();
        Release(stmt);
    }
    std::vector<TableInfo> tables;
    for (const QString& name : names)
        tables.push_back(describe(name));
    return tables;
}

TStatementCache::TableInfo TStatementCache::describe(const QString& name)
{
    // The first description asked for under a schema reads those of every table and view at
    // once: opening a database asks for most of them.
    if (!catalogueRead_)
        readCatalogue();
    const QString key = name.toLower();
    const auto known = tables_.constFind(key);
    if (known != tables_.constEnd())
        return *known;
    // A name the file's catalogue does not list (a temporary table, or none at all).
    TableInfo info;
    sqlite3_stmt* stmt =
        Acquire(QStringLiteral("SELECT name, type, pk, dflt_value, hidden, \"notnull\" FROM pragma_table_xinfo(?1)"));
    if (stmt) {
        BindVariant(stmt, 1, name);
        int pkCount = 0;
        QString alias;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            addColumn(info, stmt, 0, pkCount, alias);
        Release(stmt);
        info.rowidAlias = pkCount == 1 ? alias : QString();
    }
    stmt = Acquire(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                  "name = ?1 COLLATE NOCASE UNION ALL SELECT type, name, sql FROM sqlite_temp_master "
                                  "WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE"));
    if (stmt) {
        BindVariant(stmt, 1, name);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            info.exists = true;
            info.view = ColumnVariant(stmt, 0).toString() == QLatin1String("view");
            info.name = ColumnVariant(stmt, 1).toString();
            info.sql = ColumnVariant(stmt, 2).toString();
        }
        Release(stmt);
    }
    if (info.view)
        info.rowidAlias.clear();
    tables_.insert(key, info);
    return info;
}
