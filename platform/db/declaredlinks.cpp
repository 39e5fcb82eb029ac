/*
 * Finds the foreign keys that a schema script declares. It runs the script in a throwaway SQLite
 * database in memory, asks SQLite's catalogue for every table's foreign keys, and turns each row
 * into a TDeclaredLink. The database is closed on every path, error paths included.
 */
#include "platform/db/declaredlinks.h"

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/rtl/sysutils.h"

namespace {

// Compared in upper case; any other text, including "NO ACTION" or an empty one, gives odNoAction.
TDeclaredLink::TOnDelete onDeleteOf(const QString& action)
{
    const QString a = action.toUpper();
    if (a == QLatin1String("CASCADE"))
        return TDeclaredLink::odCascade;
    if (a == QLatin1String("RESTRICT"))
        return TDeclaredLink::odRestrict;
    if (a == QLatin1String("SET NULL"))
        return TDeclaredLink::odSetNull;
    if (a == QLatin1String("SET DEFAULT"))
        return TDeclaredLink::odSetDefault;
    return TDeclaredLink::odNoAction;
}

// Owns the memory database for one call, so it is closed when DeclaredLinks returns or throws; db
// stays null when it could not be opened.
struct MemoryDatabase {
    sqlite3* db = nullptr;
    MemoryDatabase() { sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr); }
    ~MemoryDatabase() { sqlite3_close_v2(db); }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;
};

}  // namespace

std::vector<TDeclaredLink> DeclaredLinks(const QString& script)
{
    MemoryDatabase memory;
    if (!memory.db)
        throw EDatabaseError(QStringLiteral("out of memory"));
    char* message = nullptr;
    // The first statement that fails stops the script; SQLite's message is copied before it is
    // freed.
    if (sqlite3_exec(memory.db, script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw EDatabaseError(reason);
    }
    // A link that names no column names the parent's primary key.
    static const char* const sql =
        "SELECT m.name, p.\"from\", p.\"table\", "
        "COALESCE(p.\"to\", (SELECT k.name FROM pragma_table_info(p.\"table\") k WHERE k.pk = 1)), p.on_delete "
        "FROM sqlite_master m, pragma_foreign_key_list(m.name) p WHERE m.type = 'table' ORDER BY m.rowid, p.id DESC";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(memory.db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(SqliteErrorText(memory.db));
    std::vector<TDeclaredLink> links;
    // Each row is one column pair, so a key over two columns yields two links of the same table.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        TDeclaredLink link;
        link.table = ColumnVariant(stmt, 0).toString();
        link.column = ColumnVariant(stmt, 1).toString();
        link.parentTable = ColumnVariant(stmt, 2).toString();
        link.parentColumn = ColumnVariant(stmt, 3).toString();
        link.onDelete = onDeleteOf(ColumnVariant(stmt, 4).toString());
        links.push_back(std::move(link));
    }
    sqlite3_finalize(stmt);
    return links;
}
