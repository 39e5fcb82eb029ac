#include "platform/db/yesno.h"

#include <QCoreApplication>
#include <QHash>

#include <sqlite3.h>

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

}  // namespace

bool IsYesNoType(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    // A text or binary declaration makes a text or binary field, whatever else it names.
    for (const char* other : {"CHAR", "STRING", "TEXT", "MEMO", "CLOB", "BLOB", "IMAGE", "BINARY"})
        if (t.contains(QLatin1String(other)))
            return false;
    return t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT") || t.contains(QLatin1String("YESNO"));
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
    // The columns the database lets hold empty values, by table.
    std::map<QString, std::vector<const TYesNoColumn*>> open;
    const std::vector<TYesNoColumn> columns = YesNoColumns(connection);
    for (const TYesNoColumn& c : columns)
        if (!c.declaredNotNull)
            open[c.table].push_back(&c);
    if (open.empty())
        return;
    QHash<QString, QString> triggers;
    for (const QStringList& row : catalogueRows(connection, "SELECT name, sql FROM sqlite_master WHERE type = "
                                                            "'trigger' AND name LIKE 'orv\\_yesno\\_%' ESCAPE '\\'"))
        triggers.insert(row[0], row[1]);
    std::vector<QString> tables;
    for (const auto& [table, cols] : open)
        for (const char* event : {"insert", "update"})
            if (triggers.value(triggerName(table, event)) != triggerSql(table, cols, event)) {
                tables.push_back(table);
                break;
            }
    if (tables.empty())
        return;

    QString table = tables.front();
    try {
        TTransaction transaction(connection);
        for (const QString& t : tables) {
            table = t;
            const auto& cols = open[t];
            // The empty values of before read as No: what a Boolean field showed of them.
            QString set, where;
            for (const TYesNoColumn* c : cols) {
                const QString name = QuoteIdentifier(c->column);
                set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + name + QStringLiteral(" = COALESCE(") +
                       name + QStringLiteral(", 0)");
                where += (where.isEmpty() ? QString() : QStringLiteral(" OR ")) + name + QStringLiteral(" IS NULL");
            }
            exec(connection, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QuoteIdentifier(t), set, where));
            for (const char* event : {"insert", "update"}) {
                exec(connection, QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(triggerName(t, event)));
                exec(connection, triggerSql(t, cols, event));
            }
        }
        transaction.Commit();
    } catch (const Exception& e) {
        // Left without its commit, the transaction has taken every change back.
        throw EDatabaseError(
            tr("Die leeren Ja/Nein-Werte der Tabelle \"%1\" konnten nicht auf \"Nein\" gesetzt werden: %2")
                .arg(table, e.Message()));
    }
}
