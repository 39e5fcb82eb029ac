#include "platform/db/statementcache.h"

#include <QByteArray>

#include <sqlite3.h>

#include <algorithm>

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

TStatementCache::TStatementCache(sqlite3* db) : db_(db) {}

TStatementCache::~TStatementCache()
{
    Clear();
    sqlite3_finalize(versionStmt_);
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

TStatementCache::TableInfo TStatementCache::Table(const QString& name)
{
    checkSchema();
    const QString key = name.toLower();
    const auto known = tables_.constFind(key);
    if (known != tables_.constEnd())
        return *known;
    TableInfo info;
    sqlite3_stmt* stmt = Acquire(QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?1)"));
    if (stmt) {
        BindVariant(stmt, 1, name);
        int pkCount = 0;
        QString alias;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            info.names << ColumnVariant(stmt, 0).toString();
            info.types << ColumnVariant(stmt, 1).toString();
            info.defaults << (sqlite3_column_type(stmt, 3) == SQLITE_NULL ? QString()
                                                                          : ColumnVariant(stmt, 3).toString());
            if (sqlite3_column_int(stmt, 2) > 0) {
                ++pkCount;
                if (info.types.back().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    alias = info.names.back();
            }
        }
        Release(stmt);
        info.rowidAlias = pkCount == 1 ? alias : QString();
    }
    // A view has no rowids (SQLite gives Null for them).
    stmt = Acquire(QStringLiteral(
        "SELECT type FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE "
        "UNION ALL SELECT type FROM sqlite_temp_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE"));
    if (stmt) {
        BindVariant(stmt, 1, name);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            info.exists = true;
            info.view = ColumnVariant(stmt, 0).toString() == QLatin1String("view");
        }
        Release(stmt);
    }
    if (info.view)
        info.rowidAlias.clear();
    tables_.insert(key, info);
    return info;
}
