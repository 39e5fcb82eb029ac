/*
 * Reads a query forwards with a statement borrowed from the connection's statement cache, binding
 * positional values and reading the current row through SQLite's column accessors. Column names
 * are taken once, at construction, for lookup by name. On destruction the statement goes back to
 * the cache while the connection is connected, and is finalized otherwise.
 */
#include "platform/db/sqlreader.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/statementcache.h"

TSqlReader::TSqlReader(TConnection& connection, const QString& sql, const QVariantList& params)
    : connection_(connection)
{
    // The translated text is what the cache keys on.
    const QString text = connection.Translate(sql);
    sqlite3* db = connection.Handle();
    // The statement comes from the connection's cache and is its own while it reads.
    stmt_ = db ? connection.Statements().Acquire(text) : nullptr;
    if (!stmt_) {
        // Without a handle a not-open error is thrown; otherwise the connection reports the error
        // SQLite left on its handle.
        if (!db)
            throw EDatabaseError(QCoreApplication::translate("DataSet", "Die Datenbankverbindung ist nicht geöffnet."));
        connection.RaiseError(QString());
    }
    // Values bind by position only; no named map is passed.
    BindParameters(stmt_, params, {});
    for (int c = 0; c < sqlite3_column_count(stmt_); ++c)
        names_ << QString::fromUtf8(sqlite3_column_name(stmt_, c));
}

TSqlReader::~TSqlReader()
{
    // Once the connection has closed, its cache no longer knows held statements, so the reader
    // finalizes its own.
    if (connection_.Connected())
        connection_.Statements().Release(stmt_);
    else
        sqlite3_finalize(stmt_);
}

bool TSqlReader::Next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        SqliteError::of(connection_.Handle()).raise();
    return false;
}

// Names compare without case; the first match wins.
int TSqlReader::Column(const QString& name) const
{
    for (int c = 0; c < names_.size(); ++c)
        if (names_[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw EDatabaseError(QCoreApplication::translate("DataSet", "Feld '%1' nicht gefunden").arg(name));
}

bool TSqlReader::IsNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool TSqlReader::IsInteger(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

bool TSqlReader::IsFloat(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_FLOAT;
}

int64_t TSqlReader::AsLargeInt(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double TSqlReader::AsFloat(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QByteArrayView TSqlReader::TextUtf8(int column) const
{
    // Non-text values are not asked for as text, so SQLite does not convert them in place.
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT)
        return {};
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

QString TSqlReader::AsString(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return ColumnVariant(stmt_, column).toString();
    default: {
        // Text and blobs are read as UTF-16; the byte count halved gives the characters.
        const void* text = sqlite3_column_text16(stmt_, column);
        return QString(reinterpret_cast<const QChar*>(text), sqlite3_column_bytes16(stmt_, column) / 2);
    }
    }
}
