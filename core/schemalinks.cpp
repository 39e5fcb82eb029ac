#include "core/schemalinks.h"

#include <algorithm>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/selectrowids.h"
#include "platform/db/statementcache.h"

namespace {

// The template's schema as the build read it (resources/db/schema.sql).
const char kSchemaScript[] =
#include "core/schemascript.inc"
    ;

// A key the fields can hold: keys are 32-bit.
constexpr qint64 kLastKey = 2147483647;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool tableExists(TConnection& db, const QString& table)
{
    return db.Statements().Table(table).exists;
}

qint64 highestValue(TConnection& db, const QString& table, const QString& column)
{
    // A range on the column lets SQLite read its highest value from the column's index; text
    // written into a number column sorts above every number and is left out by it too.
    const QVariant v = db.ExecuteNativeScalar(QStringLiteral("SELECT max(%2) FROM %1 WHERE %2 < %3")
                                                  .arg(QuoteIdentifier(table), QuoteIdentifier(column))
                                                  .arg(kLastKey));
    return v.isNull() ? 0 : qint64(std::floor(v.toDouble()));
}

}  // namespace

const std::vector<TDeclaredLink>& SchemaLinks()
{
    static const std::vector<TDeclaredLink> links = DeclaredLinks(QString::fromUtf8(kSchemaScript));
    return links;
}

std::vector<TDeclaredLink> LinksTo(const QString& table)
{
    std::vector<TDeclaredLink> to;
    for (const TDeclaredLink& link : SchemaLinks())
        if (sameName(link.parentTable, table))
            to.push_back(link);
    return to;
}

bool RowNamedByOthers(TConnection& db, const QString& table, const QVariant& key)
{
    if (!key.isValid() || key.isNull())
        return false;
    for (const TDeclaredLink& link : LinksTo(table)) {
        if (link.onDelete == TDeclaredLink::odCascade || !tableExists(db, link.table))
            continue;
        if (db.ExecuteNativeScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                                       .arg(QuoteIdentifier(link.table), QuoteIdentifier(link.column)),
                                   {key})
                .toInt() != 0)
            return true;
    }
    return false;
}

qint64 HighestNamedKey(TConnection& db, const QString& table)
{
    qint64 highest = 0;
    for (const TDeclaredLink& link : LinksTo(table))
        if (tableExists(db, link.table))
            highest = std::max(highest, highestValue(db, link.table, link.column));
    return highest;
}

qint64 NewKeyOf(TConnection& db, const QString& table, const QString& keyColumn)
{
    return std::max(highestValue(db, table, keyColumn), HighestNamedKey(db, table)) + 1;
}

void KeepNewKeysAboveNamedKeys(TConnection& db)
{
    QStringList parents;
    for (const TDeclaredLink& link : SchemaLinks())
        if (!parents.contains(link.parentTable, Qt::CaseInsensitive))
            parents << link.parentTable;
    struct Lag {
        QString table;  // as the file names it
        qint64 named;
        bool counted;  // the sequence has a row for the table
    };
    std::vector<Lag> lags;
    for (const QString& parent : parents) {
        const TStatementCache::TableInfo info = db.Statements().Table(parent);
        if (!info.exists || !info.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
            continue;
        const qint64 named = HighestNamedKey(db, parent);
        if (named <= 0)
            continue;
        // The database gives the highest of its sequence and of the table's keys, plus one.
        const QVariant seq = db.ExecuteNativeScalar(
            QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {info.name});
        if ((!seq.isNull() && seq.toLongLong() >= named) ||
            db.ExecuteNativeScalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(QuoteIdentifier(info.name)))
                    .toLongLong() >= named)
            continue;
        lags.push_back({info.name, named, seq.isValid()});
    }
    if (lags.empty())
        return;
    try {
        TTransaction transaction(db);
        for (const Lag& lag : lags)
            db.ExecuteNativeScalar(lag.counted
                                       ? QStringLiteral("UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2 "
                                                        "COLLATE NOCASE")
                                       : QStringLiteral("INSERT INTO sqlite_sequence (seq, name) VALUES (?1, ?2)"),
                                   {lag.named, lag.table});
        transaction.Commit();
    } catch (const Exception&) {
        // A file that cannot be written takes no new rows either.
    }
}
