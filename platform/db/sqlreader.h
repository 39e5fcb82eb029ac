#pragma once
// A query read once, forwards, row by row, without a snapshot: for lists filled from many rows
// that keep only the texts they show. The SQL passes through the connection's translator.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

class TConnection;
struct sqlite3_stmt;

class TSqlReader {
public:
    // Prepares the query and binds the values in order; EDatabaseError on a fault of the SQL.
    TSqlReader(TConnection& connection, const QString& sql, const QVariantList& params = {});
    ~TSqlReader();
    TSqlReader(const TSqlReader&) = delete;
    TSqlReader& operator=(const TSqlReader&) = delete;

    // Moves to the next row (the first at the first call); false after the last.
    bool Next();
    // The column of that name (without case); EDatabaseError "Feld 'x' nicht gefunden".
    int Column(const QString& name) const;
    int ColumnCount() const { return int(names_.size()); }
    bool IsNull(int column) const;
    // Whether SQLite holds the column's value as a whole number, or as a floating-point number.
    bool IsInteger(int column) const;
    bool IsFloat(int column) const;
    int64_t AsLargeInt(int column) const;
    int AsInteger(int column) const { return int(AsLargeInt(column)); }
    double AsFloat(int column) const;
    // Numbers as their digits, as a field gives them.
    QString AsString(int column) const;
    // A text column's characters as SQLite holds them (UTF-8), valid until the next Next; empty
    // for a column that holds no text.
    QByteArrayView TextUtf8(int column) const;

private:
    TConnection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
    QStringList names_;
};
