#pragma once
// What the three source files of TDataSet share: the comparisons that the snapshot, the editing
// and the search apply alike, the message of a refused change, and the filter compiler.
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "platform/db/dataset.h"

struct sqlite3_stmt;

namespace datasetdetail {

// The rows of a result read whole (one that cannot be read again by rowid), kept as SQLite gave
// their values, one after the other in large blocks, and made into values when a row is first
// reached: a long result costs its bytes at open, not a value object for every column of every
// row. A row is a run of columns, each a tag byte and its value (a whole number in the fewest of
// one, two, four or eight bytes that hold it, a floating number of eight, a text's UTF-8 bytes or
// a blob's bytes after their count, one byte for a text of up to 255).
class PackedRows {
public:
    // The values of columns [first, n) of the statement's row; returns where they start.
    const char* add(sqlite3_stmt* stmt, int first, int n);
    // A packed row's values, all of them or the one of a column.
    static void unpack(const char* row, int columns, std::vector<QVariant>& values);
    static QVariant column(const char* row, int column);
    // The values of the columns asked for, in their order (one pass when they ascend).
    static void columns(const char* row, const std::vector<int>& wanted, std::vector<QVariant>& values);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

// Rows a keyed dataset reads around the one asked for at a time.
constexpr int kPageSize = 128;
// Rows a keyed dataset keeps in its cache (TDataSet::RowCacheLimit) and rows of a long query
// read with their values at open (TDataSet::QueryRowsAtOpen).
extern int rowCacheLimit;
extern int queryRowsAtOpen;

// Names of fields, columns and tables compare without case, as the database engine's do.
bool sameName(const QString& a, const QString& b);
// Orders two stored values as the cursor sorts them: Null first, text without case after the
// numbers, blobs by their bytes.
int compareValues(const QVariant& a, const QVariant& b);
QString readOnlyMessage();
// The compiler that SetFilterCompiler installed (empty until then).
FilterCompiler& filterCompiler();

}  // namespace datasetdetail
