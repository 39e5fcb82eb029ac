#include "platform/db/yesno.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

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
std::vector<QStringList> catalogueRows(TConnection& connection, const QString& sql)
{
    sqlite3* db = connection.Handle();
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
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

void exec(TConnection& connection, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(connection.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw EDatabaseError(text);
    }
}

// --- a table's guards -------------------------------------------------------------------------
// Every table with Yes/No columns gets three objects, named after it: the triggers
// "orv_yesno_<table>_insert" and "_update", which make a value written other than 0 or 1 the Yes
// or No it reads as (an empty one the column's default) as soon as it is written, whoever writes
// it; and the index "orv_yesno_<table>_odd" over just the rows that hold such a value, which
// SQLite keeps for every writer, also one that runs without triggers. It is empty while the
// triggers do their work, so that looking into it is a seek.

QString guardName(const QString& table, const char* what)
{
    return QStringLiteral("orv_yesno_") + table + QLatin1Char('_') + QLatin1String(what);
}

// The condition on a row that holds a value other than 0 or 1 in one of the columns; `row` is
// "NEW." in a trigger.
QString oddCondition(const std::vector<const TYesNoColumn*>& columns, const QString& row = QString())
{
    QString where;
    for (const TYesNoColumn* c : columns) {
        const QString name = row + QuoteIdentifier(c->column);
        where += (where.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                 QStringLiteral("NOT (typeof(%1) = 'integer' AND %1 IN (0, 1))").arg(name);
    }
    return where;
}

// The SQL that reads a stored value as Yes (1) or No (0): a number other than 0 is Yes (the
// old engine stored Yes as -1); a text (or the bytes of a blob read as one) is Yes when it is
// one of the words for Yes or begins with a number other than 0 ("x" is No); an empty value
// becomes `empty`.
QString yesNoOf(const QString& name, const char* empty)
{
    return QStringLiteral("CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 <> 0 WHEN typeof(%1) IN ('text', "
                          "'blob') THEN lower(trim(CAST(%1 AS TEXT))) IN ('true', 'wahr', 'yes', 'ja', 'on') OR "
                          "CAST(trim(CAST(%1 AS TEXT)) AS REAL) <> 0 ELSE %2 END")
        .arg(name, QLatin1String(empty));
}

// "column = <its value read as Yes or No>, ..." for the columns.
QString assignments(const std::vector<const TYesNoColumn*>& columns, bool emptyIsDefault)
{
    QString set;
    for (const TYesNoColumn* c : columns) {
        const QString name = QuoteIdentifier(c->column);
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + name + QStringLiteral(" = ") +
               yesNoOf(name, emptyIsDefault && c->defaultYes ? "1" : "0");
    }
    return set;
}

// The trigger after an INSERT (event "insert") or an UPDATE of one of the columns ("update").
// The text is the one the catalogue keeps, so that a trigger made from other columns (or by an
// earlier build) is told apart and made anew.
QString triggerSql(const QString& table, const std::vector<const TYesNoColumn*>& columns, const char* event)
{
    QString of;
    for (const TYesNoColumn* c : columns)
        of += (of.isEmpty() ? QString() : QStringLiteral(", ")) + QuoteIdentifier(c->column);
    const bool insert = qstrcmp(event, "insert") == 0;
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW WHEN %4 BEGIN UPDATE %3 SET %5 WHERE rowid = "
                          "NEW.rowid; END")
        .arg(QuoteIdentifier(guardName(table, event)),
             insert ? QStringLiteral("INSERT") : QStringLiteral("UPDATE OF ") + of, QuoteIdentifier(table),
             oddCondition(columns, QStringLiteral("NEW.")), assignments(columns, true));
}

QString indexSql(const QString& table, const std::vector<const TYesNoColumn*>& columns)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3) WHERE %4")
        .arg(QuoteIdentifier(guardName(table, "odd")), QuoteIdentifier(table), QuoteIdentifier(columns[0]->column),
             oddCondition(columns));
}

// The texts of a table's guards and of the condition that finds its odd rows, made once per
// process for each table and set of columns (every open compares them with the catalogue).
struct TGuardTexts {
    QString insertTrigger, updateTrigger, index, odd;
};

const TGuardTexts& guardTexts(const QString& table, const std::vector<const TYesNoColumn*>& columns)
{
    static QHash<QString, TGuardTexts> made;
    QString key = table;
    for (const TYesNoColumn* c : columns)
        key += QLatin1Char('\n') + c->column + (c->defaultYes ? QLatin1Char('1') : QLatin1Char('0'));
    auto it = made.find(key);
    if (it == made.end())
        it = made.insert(key, {triggerSql(table, columns, "insert"), triggerSql(table, columns, "update"),
                               indexSql(table, columns), oddCondition(columns)});
    return *it;
}

struct TTableGuards {
    std::vector<const TYesNoColumn*> columns;
    bool triggersHeld = false;
    bool indexHeld = false;
};

}  // namespace

bool IsYesNoType(const QString& declaredType)
{
    // Asked of every column at every open, of the few types a file declares: each is read once.
    thread_local QHash<QString, bool> read;
    const auto known = read.constFind(declaredType);
    if (known != read.constEnd())
        return *known;
    const QString t = declaredType.trimmed().toUpper();
    bool yesNo = true;
    // A text or binary declaration makes a text or binary field, whatever else it names
    // (BOOLTEXT is text).
    for (const char* other : {"CHAR", "STRING", "TEXT", "MEMO", "CLOB", "BLOB", "IMAGE", "BINARY"})
        yesNo = yesNo && !t.contains(QLatin1String(other));
    // BIT alone, not a word that starts with it (BITMAP).
    yesNo = yesNo && (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT") ||
                      t.contains(QLatin1String("YESNO")) || t == QLatin1String("LOGICAL"));
    read.insert(declaredType, yesNo);
    return yesNo;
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

void MendYesNoColumns(TConnection& connection, const std::function<void()>& beforeReadingEveryRow)
{
    const std::vector<TYesNoColumn> columns = YesNoColumns(connection);
    std::map<QString, TTableGuards> tables;
    for (const TYesNoColumn& c : columns)
        tables[c.table].columns.push_back(&c);
    if (tables.empty())
        return;

    // The guards in place, as the catalogue holds them.
    QHash<QString, QString> objects;
    for (const QStringList& row :
         catalogueRows(connection, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN ('trigger', "
                                                  "'index') AND name LIKE 'orv\\_yesno\\_%' ESCAPE '\\'")))
        objects.insert(row[0], row[1]);
    bool mend = false, readEveryRow = false;
    for (auto& [table, guards] : tables) {
        const TGuardTexts& texts = guardTexts(table, guards.columns);
        guards.triggersHeld = objects.value(guardName(table, "insert")) == texts.insertTrigger &&
                              objects.value(guardName(table, "update")) == texts.updateTrigger;
        guards.indexHeld = objects.value(guardName(table, "odd")) == texts.index;
        mend |= !guards.triggersHeld || !guards.indexHeld;
        readEveryRow |= !guards.indexHeld;
    }
    // Values other than 0 and 1 lie in the tables' indexes: looking for them is a seek.
    for (auto it = tables.begin(); !mend && it != tables.end(); ++it)
        mend = !catalogueRows(connection,
                              QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 LIMIT 1")
                                  .arg(QuoteIdentifier(it->first), QuoteIdentifier(guardName(it->first, "odd")),
                                       guardTexts(it->first, it->second.columns).odd))
                    .empty();
    if (!mend)
        return;
    if (readEveryRow && beforeReadingEveryRow)
        beforeReadingEveryRow();

    QString table = tables.begin()->first;
    try {
        // The write lock is taken before the first step and held to the commit: no other
        // program writes between what is found and what is mended.
        TTransaction transaction(connection);
        for (const auto& [t, guards] : tables) {
            table = t;
            const QString index = QuoteIdentifier(guardName(t, "odd"));
            if (!guards.indexHeld) {
                // The one pass over every row of a file that never had the index.
                exec(connection, QStringLiteral("DROP INDEX IF EXISTS ") + index);
                exec(connection, indexSql(t, guards.columns));
            }
            // Every value other than 0 or 1 becomes the Yes or No it reads as (yesno.h); the
            // empty values of before read as No, what a Boolean field showed of them.
            exec(connection,
                 QStringLiteral("UPDATE %1 INDEXED BY %2 SET %3 WHERE %4")
                     .arg(QuoteIdentifier(t), index, assignments(guards.columns, false), oddCondition(guards.columns)));
            if (guards.triggersHeld)
                continue;
            for (const char* event : {"insert", "update"}) {
                exec(connection, QStringLiteral("DROP TRIGGER IF EXISTS ") + QuoteIdentifier(guardName(t, event)));
                exec(connection, triggerSql(t, guards.columns, event));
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

TYesNoBulkWrites::TYesNoBulkWrites(TConnection& connection) : connection_(connection)
{
    if (!connection.Connected())
        return;
    // Read under the transaction's write lock: no other program adds a trigger meanwhile.
    int running = 0;
    sqlite3_db_config(connection.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &running);
    if (!running || !catalogueRows(connection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
                                                              "name NOT LIKE 'orv\\_yesno\\_%' ESCAPE '\\' LIMIT 1"))
                         .empty())
        return;
    sqlite3_db_config(connection.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    switchedOff_ = true;
}

TYesNoBulkWrites::~TYesNoBulkWrites()
{
    if (switchedOff_ && connection_.Connected())
        sqlite3_db_config(connection_.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
}

void TYesNoBulkWrites::Hold()
{
    std::map<QString, std::vector<const TYesNoColumn*>> tables;
    const std::vector<TYesNoColumn> columns = YesNoColumns(connection_);
    for (const TYesNoColumn& c : columns)
        tables[c.table].push_back(&c);
    QSet<QString> indexes;
    for (const QStringList& row :
         catalogueRows(connection_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE "
                                                   "'orv\\_yesno\\_%' ESCAPE '\\'")))
        indexes.insert(row[0]);
    for (const auto& [table, cols] : tables) {
        // A table the open gave no index (a file it could not mend) is read whole.
        const QString index = guardName(table, "odd");
        exec(connection_,
             QStringLiteral("UPDATE %1%2 SET %3 WHERE %4")
                 .arg(QuoteIdentifier(table),
                      indexes.contains(index) ? QStringLiteral(" INDEXED BY ") + QuoteIdentifier(index) : QString(),
                      assignments(cols, true), oddCondition(cols)));
    }
}
