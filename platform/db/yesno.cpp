#include "platform/db/yesno.h"

#include <QCoreApplication>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/selectrowids.h"
#include "platform/db/statementcache.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("YesNo", text);
}

// The rows of one of the layer's own catalogue queries (never translated), as texts.
std::vector<QStringList> catalogueRows(TConnection& connection, const char* sql)
{
    sqlite3* db = connection.Handle();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        connection.RaiseError(QString());
    std::vector<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << (sqlite3_column_type(stmt, c) == SQLITE_NULL ? QString() : ColumnVariant(stmt, c).toString());
        rows.push_back(row);
    }
    const SqliteError error = SqliteError::of(db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        error.raise();
    return rows;
}

// A declared default read as Yes or No: a number other than 0, or the words for true.
bool readsAsYes(QString text)
{
    text = text.trimmed();
    while (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        text = text.mid(1, text.size() - 2).trimmed();
    for (const char* word : {"true", "wahr", "yes", "ja", "on"})
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    bool number = false;
    const double value = text.toDouble(&number);
    return number && value != 0;
}

QString triggerName(const QString& table, const char* event)
{
    return QStringLiteral("orv_yesno_") + table + QLatin1Char('_') + QLatin1String(event);
}

// The trigger that stores the default of each listed column written empty by an INSERT (event
// "insert") or an UPDATE of one of them ("update"). The text is the one the catalogue keeps, so
// that a trigger made from other columns is told apart and made anew.
QString triggerSql(const QString& table, const std::vector<const TYesNoColumn*>& columns, const char* event)
{
    QString when, set, of;
    for (const TYesNoColumn* c : columns) {
        const QString name = QuoteIdentifier(c->column);
        if (!when.isEmpty()) {
            when += QStringLiteral(" OR ");
            set += QStringLiteral(", ");
            of += QStringLiteral(", ");
        }
        when += QStringLiteral("NEW.") + name + QStringLiteral(" IS NULL");
        set += name + QStringLiteral(" = COALESCE(") + name +
               (c->defaultYes ? QStringLiteral(", 1)") : QStringLiteral(", 0)"));
        of += name;
    }
    const bool insert = qstrcmp(event, "insert") == 0;
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW WHEN %4 BEGIN UPDATE %3 SET %5 WHERE rowid = "
                          "NEW.rowid; END")
        .arg(QuoteIdentifier(triggerName(table, event)),
             insert ? QStringLiteral("INSERT") : QStringLiteral("UPDATE OF ") + of, QuoteIdentifier(table), when, set);
}

void exec(TConnection& connection, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(connection.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw EDatabaseError(text);
    }
}

// The connections whose Yes/No columns were found holding only 0 and 1, with the file and the
// data version (raised by other connections' writes only) of that moment.
struct TCheck {
    QString file;
    qint64 version = 0;
};

std::map<sqlite3*, TCheck>& checks()
{
    static std::map<sqlite3*, TCheck> map;
    return map;
}

qint64 dataVersion(TConnection& connection);

void rememberCheck(TConnection& connection)
{
    checks()[connection.Handle()] = {connection.FileName(), dataVersion(connection)};
}

void forgetCheck(TConnection& connection)
{
    checks().erase(connection.Handle());
}

// The SQL that reads a stored value as Yes (1) or No (0): a number other than 0 is Yes (the
// old engine stored Yes as -1); a text (or the bytes of a blob read as one) is Yes when it is
// one of the words for Yes or begins with a number other than 0 ("x" is No); empty is No.
QString yesNoOf(const QString& name)
{
    return QStringLiteral("CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 <> 0 WHEN typeof(%1) IN ('text', "
                          "'blob') THEN lower(trim(CAST(%1 AS TEXT))) IN ('true', 'wahr', 'yes', 'ja', 'on') OR "
                          "CAST(trim(CAST(%1 AS TEXT)) AS REAL) <> 0 ELSE 0 END")
        .arg(name);
}

// The condition that finds a row with a value other than 0 or 1 in one of the columns.
QString notYesOrNo(const std::vector<const TYesNoColumn*>& columns)
{
    QString where;
    for (const TYesNoColumn* c : columns) {
        const QString name = QuoteIdentifier(c->column);
        where += (where.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                 QStringLiteral("NOT (typeof(%1) = 'integer' AND %1 IN (0, 1))").arg(name);
    }
    return where;
}

// --- the stamp ------------------------------------------------------------------------------
// The file's change counter (bytes 24 to 27 of its header), which SQLite, in this program or
// any other, raises by one with every write transaction it commits to the file. The file's user
// version holds the counter a file had after the last write that left its Yes/No columns
// holding only 0 and 1: while the two agree, nothing has written the file since.

quint32 changeCounter(TConnection& connection)
{
    sqlite3_file* file = nullptr;
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (sqlite3_file_control(connection.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK)
        return 0;
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

qint64 pragmaValue(TConnection& connection, const char* sql)
{
    const std::vector<QStringList> rows = catalogueRows(connection, sql);
    return rows.empty() || rows[0].isEmpty() ? 0 : rows[0][0].toLongLong();
}

qint64 dataVersion(TConnection& connection)
{
    return pragmaValue(connection, "PRAGMA main.data_version");
}

bool stampHolds(TConnection& connection)
{
    // Read in a read transaction: the counter on disk is the one of the state read.
    TTransaction reading(connection);
    const qint32 stamp = qint32(pragmaValue(connection, "PRAGMA main.user_version"));
    const bool holds = stamp != 0 && stamp == qint32(changeCounter(connection));
    reading.Commit();
    return holds;
}

// Writes the stamp in a transaction of its own; a file that cannot be written keeps none.
void writeStamp(TConnection& connection)
{
    if (connection.FileName().isEmpty())
        return;
    sqlite3* db = connection.Handle();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    const QByteArray sql = "PRAGMA main.user_version = " + QByteArray::number(qint32(changeCounter(connection) + 1));
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    rememberCheck(connection);
}

}  // namespace

bool IsYesNoType(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    // A text or binary declaration makes a text or binary field, whatever else it names
    // (BOOLTEXT is text).
    for (const char* other : {"CHAR", "STRING", "TEXT", "MEMO", "CLOB", "BLOB", "IMAGE", "BINARY"})
        if (t.contains(QLatin1String(other)))
            return false;
    // BIT alone, not a word that starts with it (BITMAP).
    return t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT") || t.contains(QLatin1String("YESNO")) ||
           t == QLatin1String("LOGICAL");
}

bool YesNoDefault(const QString& declaredDefault)
{
    return !declaredDefault.isNull() && readsAsYes(declaredDefault);
}

std::vector<TYesNoColumn> YesNoColumns(TConnection& connection)
{
    std::vector<TYesNoColumn> columns;
    if (!connection.Connected())
        return columns;
    // The descriptions the statement cache reads at once for all tables, which the datasets'
    // checks at open read too.
    for (const TStatementCache::TableInfo& table : connection.Statements().Tables()) {
        if (table.view)
            continue;
        for (int i = 0; i < table.names.size(); ++i)
            if (IsYesNoType(table.types[i]))
                columns.push_back({table.name, table.names[i], YesNoDefault(table.defaults[i]), table.notNull[i]});
    }
    return columns;
}

void MendYesNoColumns(TConnection& connection)
{
    forgetCheck(connection);
    // The columns by table, and those the database lets hold empty values.
    std::map<QString, std::vector<const TYesNoColumn*>> all, open;
    const std::vector<TYesNoColumn> columns = YesNoColumns(connection);
    for (const TYesNoColumn& c : columns) {
        all[c.table].push_back(&c);
        if (!c.declaredNotNull)
            open[c.table].push_back(&c);
    }
    if (all.empty())
        return;
    // The tables whose triggers are missing or out of date.
    std::vector<QString> tables;
    if (!open.empty()) {
        QHash<QString, QString> triggers;
        for (const QStringList& row :
             catalogueRows(connection, "SELECT name, sql FROM sqlite_master WHERE type = "
                                       "'trigger' AND name LIKE 'orv\\_yesno\\_%' ESCAPE '\\'"))
            triggers.insert(row[0], row[1]);
        for (const auto& [table, cols] : open)
            for (const char* event : {"insert", "update"})
                if (triggers.value(triggerName(table, event)) != triggerSql(table, cols, event)) {
                    tables.push_back(table);
                    break;
                }
    }
    // Nothing has written the file since its values were last found to be Yes or No: no pass
    // over its rows.
    const bool stamped = !connection.FileName().isEmpty() && stampHolds(connection);
    if (tables.empty() && stamped) {
        rememberCheck(connection);
        return;
    }
    // Only the stamp is missing: the rows are read first, and a file that holds nothing to mend
    // (a read-only one too) opens without a write when the stamp cannot be written.
    if (tables.empty()) {
        bool odd = false;
        for (const auto& [t, cols] : all)
            if (!catalogueRows(connection, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                               .arg(QuoteIdentifier(t), notYesOrNo(cols))
                                               .toUtf8()
                                               .constData())
                     .empty()) {
                odd = true;
                break;
            }
        if (!odd) {
            writeStamp(connection);
            return;
        }
    }

    QString table = all.begin()->first;
    try {
        TTransaction transaction(connection);
        for (const auto& [t, cols] : all) {
            table = t;
            // Every value other than 0 or 1 becomes the Yes or No it reads as (yesno.h); the
            // empty values of before read as No, what a Boolean field showed of them.
            QString set;
            for (const TYesNoColumn* c : cols) {
                const QString name = QuoteIdentifier(c->column);
                set +=
                    (set.isEmpty() ? QString() : QStringLiteral(", ")) + name + QStringLiteral(" = ") + yesNoOf(name);
            }
            exec(connection,
                 QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QuoteIdentifier(t), set, notYesOrNo(cols)));
            if (std::find(tables.begin(), tables.end(), t) == tables.end())
                continue;
            for (const char* event : {"insert", "update"}) {
                exec(connection, QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(triggerName(t, event)));
                exec(connection, triggerSql(t, open[t], event));
            }
        }
        if (!connection.FileName().isEmpty())
            exec(connection,
                 QStringLiteral("PRAGMA main.user_version = %1").arg(qint32(changeCounter(connection) + 1)));
        transaction.Commit();
    } catch (const Exception& e) {
        // Left without its commit, the transaction has taken every change back.
        throw EDatabaseError(
            tr("Die leeren Ja/Nein-Werte der Tabelle \"%1\" konnten nicht auf \"Nein\" gesetzt werden: %2")
                .arg(table, e.Message()));
    }
    rememberCheck(connection);
}

void KeepYesNoStamp(TConnection& connection)
{
    const auto check = checks().find(connection.Handle());
    if (check == checks().end())
        return;
    const bool same = check->second.file == connection.FileName() && dataVersion(connection) == check->second.version;
    checks().erase(check);
    // Another program wrote while the file was open: its values are read again at the next open.
    if (!same || connection.FileName().isEmpty() || connection.InTransaction())
        return;
    try {
        if (!stampHolds(connection))
            writeStamp(connection);
    } catch (const Exception&) {
        // Without the stamp the next open reads the rows once more.
    }
}
