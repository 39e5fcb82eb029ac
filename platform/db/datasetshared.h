#pragma once
// What the source files of TDataSet share: the packed rows, the comparisons that the snapshot,
// the editing and the search apply alike, the message of a refused change, the filter compiler,
// a whole-number field's value and the plan SQLite chooses for a statement.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/heldnumber.h"

struct sqlite3_stmt;
class TStatementCache;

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
    // Where the values of the columns asked for (ascending, each once) start, in one pass.
    static void positions(const char* row, const std::vector<int>& wanted, std::vector<const char*>& at);
    // The value starting at `at`.
    static QVariant valueAt(const char* at);
    // The value starting at `at` as a field of this type gives it, when it is Null or a number the
    // type takes as it is; false for any other, which the field converts.
    static bool fieldValue(const char* at, TFieldType type, QVariant& value);

private:
    // A new block for a row of `size` bytes, the first `written` of them copied from `row`.
    char* moveRow(const char* row, size_t written, size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

}  // namespace datasetdetail

// A pass over the stored values of some data fields: a packed row's columns are read in ascending
// order, in one pass over the row, and handed over as the fields give them.
struct TDataSet::FieldPass {
    FieldPass(const TDataSet& dataSet, const std::vector<TField*>& passFields,
              const std::function<void(const QVariantList&)>& passEach)
        : ds(dataSet), fields(passFields), each(passEach)
    {
    }
    // Takes the fields' result columns; false when one is not among them.
    bool bind(const QStringList& resultColumns);
    void bind(const std::vector<int>& fieldColumns);
    void packed(const char* row);

    const TDataSet& ds;
    const std::vector<TField*>& fields;
    const std::function<void(const QVariantList&)>& each;
    std::vector<int> columns;      // the columns read, ascending, each once
    std::vector<size_t> columnOf;  // each field's place among them
    std::vector<const char*> at;   // where a packed row's columns read start
    QVariantList values;
    bool rode = false;  // the rows were handed over while the open read them
};

namespace datasetdetail {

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
// The value of a whole-number field: an int while it fits 32 bits, else the 64-bit number, so
// that a sum (a block's metres) or a value written past the program reads and shows whole.
QVariant wholeNumberValue(int64_t n);
// wholeNumberValue put into a value that is there already.
inline void putWholeNumber(QVariant& out, int64_t n)
{
    if (n >= INT32_MIN && n <= INT32_MAX)
        PutNumber(out, int(n));
    else
        PutNumber(out, qlonglong(n));
}
// The plan SQLite chooses for a statement with these parameters: one line per step, indented by
// its depth (empty when it cannot be prepared). A covering index is walked in the order of the
// same index read with its table.
QStringList queryPlan(TStatementCache& cache, const QString& sql, bool readOnly, const QVariantList& params,
                      const QVariantMap& named);

}  // namespace datasetdetail
