// TDataSet: the snapshot a dataset reads at open (all rows of a query, or the keys of a table
// with their values fetched in pages), its order and filter, and the record buffers that the
// fields read and write.
#include "platform/db/dataset.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/datasetshared.h"
#include "platform/db/datasource.h"
#include "platform/db/jetsql.h"
#include "platform/db/jetsqltokenizer.h"
#include "platform/db/selectrowids.h"
#include "platform/db/statementcache.h"

using namespace datasetdetail;

namespace {

// Rows a keyed dataset reads before the one asked for (of its page, datasetshared.h).
constexpr int kPageBefore = 16;

// The value of a whole-number field: an int while it fits 32 bits, else the 64-bit number, so
// that a sum (a block's metres) or a value written past the program reads and shows whole.
QVariant wholeNumberValue(int64_t n)
{
    return n >= INT32_MIN && n <= INT32_MAX ? QVariant(int(n)) : QVariant(qlonglong(n));
}

TFieldType typeFromDeclaration(const QString& declared, int& size)
{
    const QString d = declared.toUpper();
    size = 0;
    // The declarations a client dataset's table uses for the kinds SQL has no name for.
    if (d == QLatin1String("AUTOINC_INTEGER"))
        return ftAutoInc;
    if (d == QLatin1String("GRAPHIC_BLOB"))
        return ftGraphic;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("STRING"))) {
        const int open = d.indexOf(QLatin1Char('('));
        const int close = d.indexOf(QLatin1Char(')'), open);
        size = open >= 0 && close > open ? d.mid(open + 1, close - open - 1).trimmed().toInt() : 255;
        if (size <= 0)
            size = 255;
        return ftString;
    }
    if (d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("MEMO")) || d.contains(QLatin1String("CLOB")))
        return ftMemo;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("IMAGE")) || d.contains(QLatin1String("BINARY")))
        return ftBlob;
    if (d.contains(QLatin1String("BOOL")) || d == QLatin1String("BIT") || d.contains(QLatin1String("YESNO")))
        return ftBoolean;
    if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP")))
        return ftDateTime;
    if (d.contains(QLatin1String("DATE")))
        return ftDate;
    if (d.contains(QLatin1String("TIME")))
        return ftTime;
    if (d.contains(QLatin1String("SMALLINT")) || d.contains(QLatin1String("TINYINT")))
        return ftSmallint;
    if (d.contains(QLatin1String("BIGINT")))
        return ftLargeint;
    if (d.contains(QLatin1String("INT")))
        return ftInteger;
    if (d.contains(QLatin1String("DOUBLE")) || d.contains(QLatin1String("FLOAT")) ||
        d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("NUMERIC")) ||
        d.contains(QLatin1String("DECIMAL")) || d.contains(QLatin1String("CURRENCY")))
        return ftFloat;
    size = 255;
    return ftString;
}

TFieldType typeFromValue(const QVariant& v, int& size)
{
    size = 0;
    switch (v.typeId()) {
    case QMetaType::LongLong: {
        const qlonglong n = v.toLongLong();
        return n >= INT32_MIN && n <= INT32_MAX ? ftInteger : ftLargeint;
    }
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        size = 255;
        return ftString;
    }
}

}  // namespace

namespace datasetdetail {

namespace {

// A value's tag: whole numbers take the fewest bytes that hold them, texts of up to 255 bytes
// a one-byte count.
enum PackedTag : char { tagNull, tagInt8, tagInt16, tagInt32, tagInt64, tagFloat, tagShortText, tagText, tagBlob };

// Blocks of packed rows are taken this large (a row larger than that gets a block of its own).
constexpr size_t kPackedBlock = size_t(1) << 20;

// Where the value after the one at `p` starts.
const char* skipPacked(const char* p)
{
    switch (*p++) {
    case tagInt8:
        return p + 1;
    case tagInt16:
        return p + 2;
    case tagInt32:
        return p + 4;
    case tagInt64:
    case tagFloat:
        return p + 8;
    case tagShortText:
        return p + 1 + uint8_t(*p);
    case tagText:
    case tagBlob: {
        uint32_t size;
        std::memcpy(&size, p, 4);
        return p + 4 + size;
    }
    default:
        return p;
    }
}

}  // namespace

const char* PackedRows::add(sqlite3_stmt* stmt, int first, int n)
{
    // Written straight into the current block, with room kept for the widest number in each
    // column still to come (a text makes room for itself); a row that outgrows the room left
    // there moves, with what is written of it, into a new block.
    constexpr size_t widest = 9;
    char* row = blocks_.empty() ? nullptr : blocks_.back().get() + used_;
    char* w = row;
    char* end = row ? blocks_.back().get() + capacity_ : nullptr;
    auto room = [&](size_t size) {
        if (size_t(end - w) < size) {
            const size_t at = size_t(w - row);
            row = moveRow(row, at, at + size);
            w = row + at;
            end = row + capacity_;
        }
    };
    auto put = [&w](char tag, const void* bytes, size_t size) {
        *w = tag;
        std::memcpy(w + 1, bytes, size);
        w += 1 + size;
    };
    room(widest * size_t(std::max(n - first, 1)));
    const bool utf8 = StoresUtf8(stmt);
    for (int c = first; c < n; ++c) {
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        const int type = sqlite3_value_type(v);
        switch (type) {
        case SQLITE_INTEGER: {
            const int64_t i = sqlite3_value_int64(v);
            if (i == int8_t(i)) {
                const int8_t b = int8_t(i);
                put(tagInt8, &b, 1);
            } else if (i == int16_t(i)) {
                const int16_t b = int16_t(i);
                put(tagInt16, &b, 2);
            } else if (i == int32_t(i)) {
                const int32_t b = int32_t(i);
                put(tagInt32, &b, 4);
            } else {
                put(tagInt64, &i, 8);
            }
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            put(tagFloat, &d, 8);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = type == SQLITE_TEXT;
            const QByteArrayView bytes =
                text ? ValueUtf8(v, utf8)
                     : QByteArrayView(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            const uint32_t size = uint32_t(bytes.size());
            const bool small = text && size <= 255;
            room((small ? 2 : 5) + size + widest * size_t(n - c - 1));
            if (small) {
                w[0] = tagShortText;
                w[1] = char(uint8_t(size));
                w += 2;
            } else {
                *w = text ? tagText : tagBlob;
                std::memcpy(w + 1, &size, 4);
                w += 5;
            }
            if (size)
                std::memcpy(w, bytes.data(), size);
            w += size;
            break;
        }
        default:
            *w++ = tagNull;
        }
    }
    if (w == row)
        *w++ = tagNull;  // a row of no columns still has a place of its own
    used_ = size_t(w - blocks_.back().get());
    return row;
}

char* PackedRows::moveRow(const char* row, size_t written, size_t size)
{
    const size_t capacity = std::max(kPackedBlock, 2 * size);
    auto block = std::unique_ptr<char[]>(new char[capacity]);  // not cleared: written before read
    if (written)
        std::memcpy(block.get(), row, written);
    char* moved = block.get();
    blocks_.push_back(std::move(block));
    capacity_ = capacity;
    used_ = 0;
    return moved;
}

namespace {

// Gives a statement of the cache back when the pass that took it ends, however it ends.
struct GiveBack {
    TStatementCache& cache;
    sqlite3_stmt* stmt;
    ~GiveBack()
    {
        sqlite3_reset(stmt);
        cache.Release(stmt);
    }
};

// Whether the row a run of the statement stands on is the snapshot's row with these rowids
// (the hidden columns lead each row of the run). A run gives the snapshot's rows in their order
// unless the result changed since it was read.
bool isSnapshotRow(sqlite3_stmt* stmt, const std::vector<int64_t>& rowids, int hidden)
{
    if (rowids.size() != size_t(hidden))
        return false;
    for (int b = 0; b < hidden; ++b)
        if (rowids[size_t(b)] != (sqlite3_column_type(stmt, b) == SQLITE_NULL ? -1 : sqlite3_column_int64(stmt, b)))
            return false;
    return true;
}

// The value at a packed column, and where the next one starts.
QVariant packedValue(const char*& p)
{
    const char tag = *p++;
    auto number = [&p](auto width) {
        decltype(width) v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    };
    switch (tag) {
    case tagInt8:
        return QVariant(qlonglong(number(int8_t())));
    case tagInt16:
        return QVariant(qlonglong(number(int16_t())));
    case tagInt32:
        return QVariant(qlonglong(number(int32_t())));
    case tagInt64:
        return QVariant(qlonglong(number(int64_t())));
    case tagFloat:
        return QVariant(number(double()));
    case tagShortText: {
        const qsizetype size = uint8_t(*p++);
        const char* data = p;
        p += size;
        return QVariant(QString::fromUtf8(data, size));
    }
    case tagText:
    case tagBlob: {
        uint32_t size;
        std::memcpy(&size, p, 4);
        p += 4;
        const char* data = p;
        p += size;
        return tag == tagText ? QVariant(QString::fromUtf8(data, qsizetype(size)))
                              : QVariant(QByteArray(data, qsizetype(size)));
    }
    default:
        return QVariant();
    }
}

}  // namespace

void PackedRows::unpack(const char* row, int columns, std::vector<QVariant>& values)
{
    values.clear();
    values.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        values.push_back(packedValue(row));
}

void PackedRows::positions(const char* row, const std::vector<int>& wanted, std::vector<const char*>& at)
{
    at.resize(wanted.size());
    int c = 0;
    for (size_t w = 0; w < wanted.size(); ++w) {
        for (; c < wanted[w]; ++c)
            row = skipPacked(row);
        at[w] = row;
    }
}

QVariant PackedRows::valueAt(const char* at)
{
    return packedValue(at);
}

bool PackedRows::fieldValue(const char* at, TFieldType type, QVariant& value)
{
    // As TDataSet::fromStorage gives a whole or floating number and Null.
    const char tag = *at++;
    if (tag == tagNull) {
        value = QVariant();
        return true;
    }
    if (tag == tagFloat) {
        double d;
        std::memcpy(&d, at, 8);
        switch (type) {
        case ftFloat:
        case ftDate:
        case ftTime:
        case ftDateTime:
            value = QVariant(d);
            return true;
        case ftBoolean:
            value = QVariant(d != 0.0);
            return true;
        default:
            return false;
        }
    }
    int64_t i;
    switch (tag) {
    case tagInt8:
        i = int8_t(*at);
        break;
    case tagInt16: {
        int16_t v;
        std::memcpy(&v, at, 2);
        i = v;
        break;
    }
    case tagInt32: {
        int32_t v;
        std::memcpy(&v, at, 4);
        i = v;
        break;
    }
    case tagInt64:
        std::memcpy(&i, at, 8);
        break;
    default:
        return false;
    }
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        value = wholeNumberValue(i);
        return true;
    case ftLargeint:
        value = QVariant(qlonglong(i));
        return true;
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
        value = QVariant(double(i));
        return true;
    case ftBoolean:
        value = QVariant(i != 0);
        return true;
    default:
        return false;
    }
}

QVariant PackedRows::column(const char* row, int column)
{
    for (int c = 0; c < column; ++c)
        row = skipPacked(row);
    return packedValue(row);
}

}  // namespace datasetdetail

TDataSet::Row& TDataSet::unpacked(Row& r)
{
    if (r.packed) {
        PackedRows::unpack(r.packed, int(columns_.size()), r.values);
        r.packed = nullptr;
    }
    return r;
}

void BindParameters(sqlite3_stmt* stmt, const QVariantList& positional, const QVariantMap& named)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    int next = 0;
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (name && (name[0] == ':' || name[0] == '@' || name[0] == '$')) {
            BindVariant(stmt, i, named.value(QString::fromUtf8(name + 1).toLower()));
        } else {
            BindVariant(stmt, i, next < positional.size() ? positional[next] : QVariant());
            ++next;
        }
    }
}

// --- reading the snapshot -----------------------------------------------------------------------

TDataSet::SelectPlan TDataSet::selectPlan()
{
    return plan_;  // a clone reads what its source read
}

sqlite3_stmt* TDataSet::statement(const QString& sql, bool readOnly)
{
    auto it = stmts_.find(sql);
    if (it != stmts_.end()) {
        sqlite3_reset(it.value());
        sqlite3_clear_bindings(it.value());
        return it.value();
    }
    // The dataset holds the statement until it closes; then it goes back to the connection's
    // cache for the next open.
    sqlite3_stmt* stmt = connection_->Statements().Acquire(sql, readOnly);
    if (!stmt) {
        if (readOnly && sqlite3_errcode(connection_->Handle()) == SQLITE_AUTH)
            throw EDatabaseError(ReadOnlyMessage());
        connection_->RaiseError(QString());
    }
    stmts_.insert(sql, stmt);
    return stmt;
}

void TDataSet::releaseStatement(sqlite3_stmt* stmt) const
{
    if (connection_ && connection_->Connected())
        connection_->Statements().Release(stmt);
    else
        sqlite3_finalize(stmt);
}

int TDataSet::execStatement(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = statement(sql);
    for (int i = 0; i < params.size(); ++i)
        BindVariant(stmt, i + 1, params[i]);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        connection_->RaiseError(QString());
    return sqlite3_changes(connection_->Handle());
}

void TDataSet::clearSnapshot()
{
    endRun();
    for (sqlite3_stmt* s : stmts_)
        releaseStatement(s);
    stmts_.clear();
    writeStmts_.clear();
    snap_.clear();
    snap_.shrink_to_fit();
    lazyKeys_ = false;
    lazyCount_ = 0;
    keyPages_.clear();
    anchors_.clear();
    keyPositions_.clear();
    vis_.clear();
    filterActive_ = false;
    rows_.clear();
    packedRows_.reset();
    keptColumns_.clear();
    keptValues_.clear();
    keptValues_.shrink_to_fit();
    keptChanges_ = -1;
    keptDataVersion_ = -1;
    readAheadPos_ = -1;
    readAheadKey_ = -1;
    readAheadRows_ = 0;
    firstUnread_ = 0;
    changesAtRunEnd_ = -1;
    runRefused_ = false;
    endPending_ = false;
    cache_.clear();
    dropLookupIndexes();
    cur_ = -1;
    current_ = Buffer();
    old_ = Buffer();
    display_ = Buffer();
    active_ = &current_;
}

void TDataSet::readColumns(sqlite3_stmt* stmt, int firstColumn, const QString& sql, bool readOnly)
{
    // The same text under the same schema has the same columns from the same tables: a query run
    // again (Requery, an import's rule re-running its one-row query) keeps what it read. The
    // statement was just acquired, which checked the schema.
    const uint64_t generation = connection_->Statements().KnownGeneration();
    columnsKept_ = generation == columnsGeneration_ && firstColumn == columnsFirst_ && readOnly == columnsReadOnly_ &&
                   sql == columnsSql_;
    if (columnsKept_)
        return;
    columnsSql_ = sql;
    columnsFirst_ = firstColumn;
    columnsReadOnly_ = readOnly;
    columnsGeneration_ = generation;
    const int n = sqlite3_column_count(stmt);
    columns_.clear();
    columnTypes_.clear();
    colBase_.clear();
    colOrigin_.clear();
    for (int c = firstColumn; c < n; ++c) {
        columns_ << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        columnTypes_ << (decl ? QString::fromUtf8(decl) : QString());
        const char* table = sqlite3_column_table_name(stmt, c);
        const char* origin = sqlite3_column_origin_name(stmt, c);
        int base = -1;
        if (table && origin) {
            const QString t = QString::fromUtf8(table);
            for (size_t b = 0; b < bases_.size(); ++b)
                if (sameName(bases_[b].name, t)) {
                    base = int(b);
                    break;
                }
        }
        colBase_.push_back(base);
        colOrigin_ << (base >= 0 ? QString::fromUtf8(origin) : QString());
    }
}

void TDataSet::bindFields()
{
    // Fields made from the columns stay when the columns did (a re-run of the same statement):
    // the same objects, so no name lookup is forgotten. A computed column takes its type from
    // the values read, which may differ from run to run: its fields are made anew.
    const bool keepFields =
        !declaredFields_ && columnsKept_ && fields_.size() == size_t(columns_.size()) &&
        std::none_of(columnTypes_.begin(), columnTypes_.end(), [](const QString& t) { return t.isEmpty(); });
    if (keepFields) {
        hasCalcs_ = false;
        return;
    }
    if (!declaredFields_) {
        fields_.clear();
        for (int c = 0; c < columns_.size(); ++c) {
            int size = 0;
            TFieldType t;
            if (!columnTypes_[c].isEmpty()) {
                t = typeFromDeclaration(columnTypes_[c], size);
            } else {
                // An expression: its type is that of its first value.
                QVariant first;
                for (const Row& r : rows_) {
                    if (r.unread)
                        continue;
                    first = r.packed ? PackedRows::column(r.packed, c) : r.values[size_t(c)];
                    if (first.isValid())
                        break;
                }
                t = typeFromValue(first, size);
            }
            const int b = colBase_[size_t(c)];
            if (t == ftInteger && b >= 0 && sameName(bases_[size_t(b)].aliasColumn, colOrigin_[c]))
                t = ftAutoInc;
            auto f = std::make_unique<TField>(this, columns_[c], t, size, fkData);
            f->index_ = int(fields_.size());
            if (t == ftAutoInc)
                f->SetReadOnly(true);
            fields_.push_back(std::move(f));
        }
        forgetFieldNames();
    }
    hasCalcs_ = false;
    for (auto& f : fields_) {
        f->column_ = -1;
        f->baseTable_ = -1;
        f->originName_.clear();
        if (f->fieldKind_ != fkData) {
            hasCalcs_ = true;
            continue;
        }
        int col = -1;
        for (int c = 0; c < columns_.size(); ++c)
            if (sameName(columns_[c], f->fieldName_)) {
                col = c;
                break;
            }
        if (col < 0)
            raise(QCoreApplication::translate("DataSet", "Feld '%1' nicht gefunden").arg(f->fieldName_));
        f->column_ = col;
        f->baseTable_ = colBase_[size_t(col)];
        f->originName_ = colOrigin_[col];
    }
}

bool TDataSet::readKeyed(const SelectPlan& plan, bool buildFields)
{
    TStatementCache& cache = connection_->Statements();
    bases_.clear();
    bases_.push_back({plan.table, cache.Table(plan.table).rowidAlias});
    const QString table = QuoteIdentifier(plan.table);
    {
        // The columns as SQLite describes them (a statement kept from the last open: no parse).
        const QString all = QStringLiteral("SELECT * FROM ") + table;
        sqlite3_stmt* stmt = cache.Acquire(all);
        if (!stmt)
            connection_->RaiseError(QString());
        readColumns(stmt, 0, all, false);
        cache.Release(stmt);
    }
    return readKeys(plan);
}

void TDataSet::readQuery(const SelectPlan& plan, bool buildFields)
{
    sqlite3* db = connection_->Handle();
    TStatementCache& cache = connection_->Statements();
    bases_.clear();
    sqlite3_stmt* stmt = nullptr;
    int hidden = 0;
    // Text the user typed is prepared under the read-only guard: whatever it holds, it can only
    // read. The guard covers the preparing; a prepared statement keeps what it was allowed.
    // The statement is the connection's, kept prepared for the next open of the same text.
    // The text is read for its tables once per text (a dataset opened again and again with the
    // same SQL, as the new-record rule's during an import).
    const uint64_t generation = cache.Generation();
    if (plan.sql != rowidSelectOf_ || generation != rowidSelectGeneration_) {
        if (plan.sql != rowidSelectOf_)
            rowidSelect_ = AddRowidColumns(plan.sql);
        rowidSelectOf_ = plan.sql;
        rowidSelectGeneration_ = generation;
        rowidSelectKeyed_ = rowidSelect_.ok && std::none_of(rowidSelect_.tables.begin(), rowidSelect_.tables.end(),
                                                            [&cache](const QString& t) { return cache.Table(t).view; });
        rowidSelectBases_.clear();
        if (rowidSelectKeyed_)
            for (const QString& t : rowidSelect_.tables)
                rowidSelectBases_.push_back({t, cache.Table(t).rowidAlias});
    }
    const RowidSelect& keyed = rowidSelect_;
    const QString* readSql = &plan.sql;
    if (rowidSelectKeyed_ && (stmt = cache.Acquire(keyed.sql, plan.readOnly)) != nullptr) {
        readSql = &keyed.sql;
        hidden = int(keyed.tables.size());
    } else {
        // Not keyable: the rows are read as they are and cannot be written back.
        stmt = cache.Acquire(plan.sql, plan.readOnly);
        if (!stmt) {
            if (plan.readOnly && sqlite3_errcode(db) == SQLITE_AUTH)
                throw EDatabaseError(ReadOnlyMessage());
            if (sqlite3_errcode(db) == SQLITE_OK)  // blanks or a comment
                raise(QCoreApplication::translate("DataSet", "Die Abfrage liefert keine Datensätze"));
            connection_->RaiseError(QString());
        }
    }
    // Given back to the cache however the read ends.
    struct Hold {
        TStatementCache& cache;
        sqlite3_stmt* stmt;
        ~Hold() { cache.Release(stmt); }
    } hold{cache, stmt};
    if (hidden > 0)
        bases_ = rowidSelectBases_;
    if (sqlite3_column_count(stmt) == 0)
        raise(QCoreApplication::translate("DataSet", "Die Abfrage liefert keine Datensätze"));
    BindParameters(stmt, plan.params, plan.namedParams);
    readColumns(stmt, hidden, *readSql, plan.readOnly);
    hiddenColumns_ = hidden;
    rowsSql_.clear();
    runSql_.clear();
    // A keyed result of many rows keeps the values of its first rows only; the rest are read by
    // key when first needed, so that a long history costs its keys at open, not every value of
    // every row. Undeclared fields of computed columns take their type from the values read,
    // so such a result is read whole.
    bool readAll = hidden == 0;
    if (!readAll && !declaredFields_)
        readAll = std::any_of(columnTypes_.begin(), columnTypes_.end(), [](const QString& t) { return t.isEmpty(); });
    if (!readAll) {
        runSql_ = keyed.sql;
        rowsSql_ = keyed.sql.trimmed();
        while (rowsSql_.endsWith(QLatin1Char(';')))
            rowsSql_ = rowsSql_.left(rowsSql_.size() - 1).trimmed();
    }
    // OpenForEachRow's pass takes each row of a result read whole as it is packed, when the
    // dataset neither orders nor filters the rows itself.
    FieldPass* pass =
        readAll && readPass_ && !filtered_ && SplitFieldNames(indexFieldNames_).isEmpty() && readPass_->bind(columns_)
            ? readPass_
            : nullptr;
    if (pass)
        pass->rode = true;
    const int n = sqlite3_column_count(stmt);
    const size_t rowsAtOpen = readAllAtOpen_ ? SIZE_MAX : size_t(queryRowsAtOpen);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Past the rows read with their values, only rowids are kept: a statement that asks for
        // just those spares computing every column of every row (a search matching a whole
        // history).
        if (!readAll && rows_.size() == rowsAtOpen && readRowidsOnly(plan)) {
            rc = SQLITE_DONE;
            break;
        }
        Row r;
        r.rowids.resize(size_t(hidden));
        for (int b = 0; b < hidden; ++b) {
            if (sqlite3_column_type(stmt, b) == SQLITE_NULL) {
                r.rowids[size_t(b)] = -1;
            } else {
                r.rowids[size_t(b)] = sqlite3_column_int64(stmt, b);
                if (r.rowids[size_t(b)] < 0)
                    negativeRowids_ = true;
            }
        }
        // A row is read again by the rowid of its first table; a row without one (the outer side
        // of a right join) is read with its values now, as it could not be found later.
        if (readAll) {
            if (!packedRows_)
                packedRows_ = std::make_shared<PackedRows>();
            r.packed = packedRows_->add(stmt, hidden, n);
            if (pass)
                pass->packed(r.packed);
        } else if (rows_.size() < rowsAtOpen || r.rowids[0] < 0) {
            r.values.reserve(size_t(n - hidden));
            for (int c = hidden; c < n; ++c)
                r.values.push_back(ColumnVariant(stmt, c));
        } else {
            r.unread = true;
        }
        snap_.push_back(int64_t(rows_.size()));
        rows_.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE)
        raise(SqliteError::of(db));
}

namespace {

// The plan SQLite chooses for a statement with these parameters: one line per step, indented by
// its depth. A covering index is walked in the order of the same index read with its table.
QStringList queryPlan(TStatementCache& cache, const QString& sql, bool readOnly, const QVariantList& params,
                      const QVariantMap& named)
{
    sqlite3_stmt* stmt = cache.Acquire(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, readOnly);
    QStringList lines;
    if (!stmt)
        return lines;
    BindParameters(stmt, params, named);
    QHash<int, int> depth;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int id = sqlite3_column_int(stmt, 0);
        const int d = depth.value(sqlite3_column_int(stmt, 1), -1) + 1;
        depth.insert(id, d);
        QString detail = ColumnVariant(stmt, 3).toString();
        detail.replace(QLatin1String("COVERING INDEX"), QLatin1String("INDEX"));
        lines << QString(d, QLatin1Char(' ')) + detail;
    }
    cache.Release(stmt);
    if (rc != SQLITE_DONE)
        lines.clear();
    return lines;
}

}  // namespace

namespace {

// True for a statement "SELECT * FROM" one table: its columns are the table's, as stored.
bool selectsEveryColumnOfOneTable(const QString& sql)
{
    try {
        const QVector<jetsql::Token> t = jetsql::Tokenize(sql);
        return t.size() > 3 && t[0].isKeyword("SELECT") && t[1].isOp("*") && t[2].isKeyword("FROM") &&
               (t[3].kind == jetsql::TokenKind::Name || t[3].kind == jetsql::TokenKind::QuotedName);
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

bool TDataSet::readRowidsOnly(const SelectPlan& plan)
{
    const int hidden = hiddenColumns_;
    QString rowids = QStringLiteral("SELECT ");
    for (int b = 0; b < hidden; ++b)
        rowids += (b ? QStringLiteral(", __orv_rowid") : QStringLiteral("__orv_rowid")) + QString::number(b);
    // The columns of the fields read with the keys, each named once in the result.
    std::vector<int> kept;
    QString keptList;
    for (const QString& name : fieldsReadWithKeys_) {
        int column = -1;
        int found = 0;
        for (int c = 0; c < columns_.size(); ++c)
            if (sameName(columns_[c], name)) {
                column = c;
                ++found;
            }
        if (found != 1) {
            kept.clear();
            break;
        }
        kept.push_back(column);
        keptList += QStringLiteral(", ") + QuoteIdentifier(columns_[column]);
    }
    const QString from = QStringLiteral(" FROM (") + rowsSql_ + QLatin1Char(')');
    // SQLite orders rows of equal sort keys as its plan reaches them, so the rowids are read this
    // way only when it takes the same path through the tables (the subquery merged into the
    // statement, the same indexes, the same sort) as for the full query.
    TStatementCache& cache = connection_->Statements();
    const QStringList full = queryPlan(cache, rowsSql_, plan.readOnly, plan.params, plan.namedParams);
    if (full.isEmpty())
        return false;
    QString sql = rowids + keptList + from;
    if (!kept.empty() && queryPlan(cache, sql, plan.readOnly, plan.params, plan.namedParams) != full) {
        kept.clear();
        sql = rowids + from;
    }
    if (kept.empty() && queryPlan(cache, sql, plan.readOnly, plan.params, plan.namedParams) != full)
        return false;
    sqlite3_stmt* stmt = cache.Acquire(sql, plan.readOnly);
    if (!stmt || sqlite3_column_count(stmt) != hidden + int(kept.size())) {
        cache.Release(stmt);
        return false;
    }
    BindParameters(stmt, plan.params, plan.namedParams);
    const size_t read = rows_.size();
    std::vector<int64_t> ids(size_t(hidden), -1);
    size_t at = 0;
    bool same = true;
    int rc;
    keptValues_.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (size_t i = 0; i < kept.size(); ++i)
            keptValues_.push_back(ColumnVariant(stmt, hidden + int(i)));
        bool negative = false;  // a row under a negative rowid: read with its values below
        for (int b = 0; b < hidden; ++b) {
            const bool null = sqlite3_column_type(stmt, b) == SQLITE_NULL;
            ids[size_t(b)] = null ? -1 : sqlite3_column_int64(stmt, b);
            negative = negative || (!null && ids[size_t(b)] < 0);
        }
        if (negative) {
            same = false;
            break;
        }
        if (at < read) {
            // The rows read with their values must come first, as they came.
            if (ids != rows_[at].rowids) {
                same = false;
                break;
            }
        } else if (ids[0] < 0) {
            // A row that could not be found by key later: the full query reads on instead.
            same = false;
            break;
        } else {
            Row r;
            r.rowids = ids;
            r.unread = true;
            snap_.push_back(int64_t(rows_.size()));
            rows_.push_back(std::move(r));
        }
        ++at;
    }
    cache.Release(stmt);
    if (!same || rc != SQLITE_DONE || rows_.size() == read) {
        // The full query reads on where it stands.
        rows_.resize(read);
        snap_.resize(read);
        keptValues_.clear();
        return false;
    }
    if (!kept.empty()) {
        keptColumns_ = std::move(kept);
        keptValues_.shrink_to_fit();
        keptChanges_ = sqlite3_total_changes64(connection_->Handle());
        keptDataVersion_ = dataVersion();
    }
    return true;
}

int64_t TDataSet::dataVersion() const
{
    TStatementCache& cache = connection_->Statements();
    sqlite3_stmt* stmt = cache.Acquire(QStringLiteral("PRAGMA data_version"));
    const int64_t version = stmt && sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    cache.Release(stmt);
    return version;
}

bool TDataSet::keptValuesHold() const
{
    return !keptColumns_.empty() && connection_ && connection_->Connected() &&
           sqlite3_total_changes64(connection_->Handle()) == keptChanges_ && keptDataVersion_ >= 0 &&
           dataVersion() == keptDataVersion_;
}

const QVariant* TDataSet::keptValue(size_t row, int column) const
{
    const auto it = std::find(keptColumns_.begin(), keptColumns_.end(), column);
    const size_t index = row * keptColumns_.size() + size_t(it - keptColumns_.begin());
    if (it == keptColumns_.end() || index >= keptValues_.size())
        return nullptr;
    return &keptValues_[index];
}

void TDataSet::readSnapshot(bool buildFields)
{
    plan_ = selectPlan();
    keyed_ = plan_.keyed;
    emptyRow_ = Row();
    negativeRowids_ = false;
    if (keyed_ && !readKeyed(plan_, buildFields)) {
        // Keys are rowids, and a negative one means "no row" here: a table holding such rows is
        // read whole by its query, in its order, and not written back.
        keyed_ = false;
        plan_.keyed = false;
        plan_.sql = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(plan_.table);
        if (!plan_.where.isEmpty())
            plan_.sql += QStringLiteral(" WHERE ") + plan_.where;
        plan_.sql += QStringLiteral(" ORDER BY ") +
                     (plan_.orderBy.isEmpty() ? QStringLiteral("rowid") : plan_.orderBy + QStringLiteral(", rowid"));
        negativeRowids_ = true;
    }
    if (!keyed_)
        readQuery(plan_, buildFields);
    emptyRow_.values.resize(size_t(columns_.size()));
    emptyRow_.rowids.assign(bases_.size(), -1);
    emptyRow_.missing = true;
    // Rows can be written back when at least one column comes from a table whose rowid the
    // snapshot holds; a grouped, distinct or combined result has none.
    updatable_ =
        !negativeRowids_ && (keyed_ || std::any_of(colBase_.begin(), colBase_.end(), [](int b) { return b >= 0; }));
    dropLookupIndexes();
}

void TDataSet::fetchKeys(const std::vector<int64_t>& wanted)
{
    if (wanted.empty())
        return;
    if (cache_.size() > size_t(rowCacheLimit)) {
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second.pinned ? std::next(it) : cache_.erase(it);
        // Rows read again later may hold values written elsewhere meanwhile.
        ++rowsLetGo_;
        dropLookupIndexes();
    }
    QString sql =
        QStringLiteral("SELECT rowid, * FROM ") + QuoteIdentifier(plan_.table) + QStringLiteral(" WHERE rowid IN (");
    for (int i = 0; i < kPageSize; ++i)
        sql += i ? QStringLiteral(",?") : QStringLiteral("?");
    sql += QLatin1Char(')');
    sqlite3_stmt* stmt = statement(sql);
    for (int i = 0; i < kPageSize; ++i) {
        if (size_t(i) < wanted.size())
            sqlite3_bind_int64(stmt, i + 1, wanted[size_t(i)]);
        else
            sqlite3_bind_null(stmt, i + 1);
    }
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row r;
        const int64_t key = sqlite3_column_int64(stmt, 0);
        r.rowids.push_back(key);
        r.values.reserve(size_t(n - 1));
        for (int c = 1; c < n; ++c)
            r.values.push_back(ColumnVariant(stmt, c));
        cache_.emplace(key, std::move(r));
    }
    sqlite3_reset(stmt);
    // Rows deleted behind our back stay in the snapshot, empty, until Requery.
    for (int64_t k : wanted)
        if (cache_.find(k) == cache_.end()) {
            Row r = emptyRow_;
            r.rowids.assign(1, k);
            cache_.emplace(k, std::move(r));
        }
}

namespace {

// Rows a run of a query steps forward to reach a row at most: a row further ahead is a jump,
// read by its rowid, not by reading every row before it.
constexpr size_t kRunReach = 4096;

// The values of the result columns after the rowids, as SQLite gives them.
void readValues(sqlite3_stmt* stmt, int hidden, std::vector<QVariant>& values)
{
    const int n = sqlite3_column_count(stmt);
    values.reserve(size_t(n - hidden));
    for (int c = hidden; c < n; ++c)
        values.push_back(ColumnVariant(stmt, c));
}

}  // namespace

bool TDataSet::readByRun(int64_t key, int posHint)
{
    if (runRefused_ || runSql_.isEmpty() || !connection_ || !connection_->Connected())
        return false;
    sqlite3* db = connection_->Handle();
    const int64_t changes = sqlite3_total_changes64(db);
    // What a statement gives after its connection wrote while it was stepping is not defined:
    // the rest is read anew.
    if (run_.stmt && changes != run_.changes)
        endRun();
    const size_t row = size_t(key);
    bool started = false;
    if (!run_.stmt) {
        if (changesAtRunEnd_ >= 0 && changes != changesAtRunEnd_) {
            runRefused_ = true;
            return false;
        }
        // A run starts where a walk forwards reaches the rows not read yet: at the first of
        // them with more unread rows after it, or where the last read by rowids ended (a row
        // reached otherwise is a jump, or a walk backwards, which a run cannot serve).
        while (firstUnread_ < rows_.size() && !rows_[firstUnread_].unread)
            ++firstUnread_;
        if (row != firstUnread_ || (row + 1 < rows_.size() && !rows_[row + 1].unread)) {
            const bool positional = validPos(posHint) && keyAt(posHint) == key;
            const bool goesOn = positional ? posHint == readAheadPos_ : readAheadPos_ < 0 && key == readAheadKey_;
            if (!goesOn)
                return false;
        }
        // The statement read at open, kept by the connection: no parse.
        sqlite3_stmt* stmt = connection_->Statements().Acquire(runSql_, plan_.readOnly);
        if (!stmt)
            return false;
        BindParameters(stmt, plan_.params, plan_.namedParams);
        run_ = QueryRun{stmt, 0, changes, 0, -1};
        connection_->runStarted(this);
        started = true;
    }
    if (row < run_.next || (!started && row - run_.next > kRunReach))
        return false;
    const int hidden = hiddenColumns_;
    while (run_.next <= row) {
        const int rc = sqlite3_step(run_.stmt);
        if (rc != SQLITE_ROW) {
            const SqliteError err = SqliteError::of(db);
            endRun();
            if (rc != SQLITE_DONE)
                raise(err);
            runRefused_ = true;  // fewer rows than the snapshot holds: rows were deleted since
            return false;
        }
        Row& r = rows_[run_.next];
        // The run gives the snapshot's rows in their order unless the result changed since it
        // was read: then the rows are read by their rowids, as they stand now.
        if (!isSnapshotRow(run_.stmt, r.rowids, hidden)) {
            endRun();
            runRefused_ = true;
            return false;
        }
        if (r.unread) {
            readValues(run_.stmt, hidden, r.values);
            r.unread = false;
        }
        ++run_.next;
        ++run_.steps;
    }
    if (run_.next >= rows_.size())
        endRun();  // every row read
    return true;
}

void TDataSet::endRun()
{
    if (!run_.stmt)
        return;
    sqlite3_stmt* stmt = std::exchange(run_.stmt, nullptr);
    sqlite3_reset(stmt);
    releaseStatement(stmt);
    changesAtRunEnd_ = run_.changes;  // a write while it went on refuses the next run
    if (connection_)
        connection_->runEnded(this);
}

sqlite3_stmt* TDataSet::narrowStatement(const std::vector<TField*>& fields, std::vector<int>& at)
{
    TStatementCache& cache = connection_->Statements();
    const int hidden = hiddenColumns_;
    // The fields' columns alone, when SQLite takes the same path through the tables for them as
    // for the whole result (so the rows come in the same order): every column of every row
    // costs as much again as finding the rows. `at` holds the statement's column of each field.
    QString sql = runSql_;
    at.clear();
    for (TField* f : fields)
        at.push_back(hidden + f->column_);
    QString narrow = QStringLiteral("SELECT ");
    for (int b = 0; b < hidden; ++b)
        narrow += (b ? QStringLiteral(", __orv_rowid") : QStringLiteral("__orv_rowid")) + QString::number(b);
    bool unique = true;
    for (TField* f : fields) {
        const QString& name = columns_[f->column_];
        unique = unique && std::count_if(columns_.begin(), columns_.end(),
                                         [&name](const QString& c) { return sameName(c, name); }) == 1;
        narrow += QStringLiteral(", ") + QuoteIdentifier(name);
    }
    narrow += QStringLiteral(" FROM (") + rowsSql_ + QLatin1Char(')');
    if (unique) {
        const QStringList full = queryPlan(cache, rowsSql_, plan_.readOnly, plan_.params, plan_.namedParams);
        if (!full.isEmpty() && queryPlan(cache, narrow, plan_.readOnly, plan_.params, plan_.namedParams) == full) {
            sql = narrow;
            for (size_t i = 0; i < at.size(); ++i)
                at[i] = hidden + int(i);
        }
    }
    sqlite3_stmt* stmt = cache.Acquire(sql, plan_.readOnly);
    if (stmt)
        BindParameters(stmt, plan_.params, plan_.namedParams);
    return stmt;
}

bool TDataSet::storedRowsByRun(const std::vector<TField*>& reads, const std::function<void(const TBookmark&)>& each)
{
    if (keyed_ || run_.stmt || runRefused_ || runSql_.isEmpty() || !connection_ || !connection_->Connected())
        return false;
    // Only rows in the query's own order, some of them not read yet.
    if (snap_.size() != rows_.size())
        return false;
    bool unread = false;
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (snap_[k] != int64_t(k))
            return false;
        unread = unread || rows_[k].unread;
    }
    if (!unread)
        return false;
    for (TField* f : reads)
        if (!f || f->DataSet() != this || f->column_ < 0)
            return false;
    sqlite3* db = connection_->Handle();
    const int64_t changes = sqlite3_total_changes64(db);
    if (changesAtRunEnd_ >= 0 && changes != changesAtRunEnd_) {
        runRefused_ = true;
        return false;
    }
    std::vector<int> at;
    sqlite3_stmt* stmt = narrowStatement(reads, at);
    if (!stmt)
        return false;
    const GiveBack giveBack{connection_->Statements(), stmt};
    changesAtRunEnd_ = changes;
    const int hidden = hiddenColumns_;
    Buffer row;
    Buffer* saved = active_;
    const ActiveRestore restore{this, saved};
    auto hand = [&](size_t k) {
        const TBookmark bookmark = bookmarkOf(int64_t(k));
        active_ = &row;
        each(bookmark);
        active_ = saved;
    };
    // The fields not read stay Null: cleared once, and again where a row read before the pass
    // or the caller gave one a value.
    row.values.assign(fields_.size(), QVariant());
    std::vector<bool> isRead(fields_.size(), false);
    for (TField* f : reads)
        isRead[size_t(f->index_)] = true;
    size_t k = 0;
    for (; k < rows_.size(); ++k) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                raise(SqliteError::of(db));
            runRefused_ = true;
            break;
        }
        const Row& r = rows_[k];
        if (!isSnapshotRow(stmt, r.rowids, hidden)) {
            runRefused_ = true;
            break;
        }
        row.key = int64_t(k);
        row.pos = -1;
        row.valid = true;
        if (r.unread) {
            for (size_t i = 0; i < row.values.size(); ++i)
                if (!isRead[i] && row.values[i].isValid())
                    row.values[i] = QVariant();
            for (size_t i = 0; i < reads.size(); ++i)
                row.values[size_t(reads[i]->index_)] = fromStorage(reads[i], ColumnVariant(stmt, at[i]));
        } else {
            fillStored(row, r);
        }
        hand(k);
        if (sqlite3_total_changes64(db) != changes) {
            ++k;
            break;  // the caller wrote: the rest is read as a walk reads it
        }
    }
    for (; k < rows_.size(); ++k) {
        row.key = int64_t(k);
        row.pos = -1;
        row.valid = true;
        fillStored(row, rowByKey(int64_t(k), -1));
        hand(k);
    }
    return true;
}

int TDataSet::passByRun(int from, const std::vector<TField*>& fields,
                        const std::function<void(const QVariantList&)>& each)
{
    if (keyed_ || run_.stmt || runRefused_ || runSql_.isEmpty() || filterActive_ || !connection_ ||
        !connection_->Connected())
        return from;
    sqlite3* db = connection_->Handle();
    const int64_t changes = sqlite3_total_changes64(db);
    if (changesAtRunEnd_ >= 0 && changes != changesAtRunEnd_) {
        runRefused_ = true;
        return from;
    }
    TStatementCache& cache = connection_->Statements();
    const int hidden = hiddenColumns_;
    std::vector<int> at;
    sqlite3_stmt* stmt = narrowStatement(fields, at);
    if (!stmt)
        return from;
    const GiveBack giveBack{cache, stmt};
    changesAtRunEnd_ = changes;
    const int n = count();
    QVariantList values;
    int pos = from;
    // The run gives the rows in the order of rows_; those before the first one handed over are
    // stepped past. The pass ends (the caller goes on by position) where the dataset's order
    // is not the query's (a row inserted or deleted through it), the result differs from the
    // snapshot, or the caller wrote.
    for (size_t j = 0; pos < n && j < rows_.size(); ++j) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                raise(SqliteError::of(db));
            runRefused_ = true;
            break;
        }
        const Row& r = rows_[j];
        if (!isSnapshotRow(stmt, r.rowids, hidden)) {
            runRefused_ = true;
            break;
        }
        if (j < size_t(from))
            continue;
        if (keyAt(pos) != int64_t(j))
            break;
        values.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            TField* f = fields[i];
            const size_t column = size_t(f->column_);
            if (r.unread)
                values << fromStorage(f, ColumnVariant(stmt, at[i]));
            else
                values << (column < r.values.size() ? fromStorage(f, r.values[column]) : QVariant());
        }
        each(values);
        ++pos;
        if (sqlite3_total_changes64(db) != changes)
            break;
    }
    return pos;
}

bool TDataSet::endIdleRun()
{
    if (!run_.stmt)
        return false;
    if (run_.steps == run_.stepsSeen) {
        endRun();
        return false;
    }
    run_.stepsSeen = run_.steps;
    return true;
}

void TDataSet::fetchQueryRows(int64_t key, int posHint)
{
    if (readByRun(key, posHint))
        return;
    // The rows to read by their rowids: the one asked for and the unread ones from a little
    // before its position. Every read runs the whole query's conditions again (a sub-select
    // among them is evaluated anew each time), so a read that goes on where the last one ended
    // takes twice as many rows as that one did: a few runs of the query, not n / 128.
    const bool positional = validPos(posHint) && keyAt(posHint) == key;
    const bool goesOn = positional ? posHint == readAheadPos_ : readAheadPos_ < 0 && key == readAheadKey_;
    const int page = goesOn ? std::min<int64_t>(int64_t(readAheadRows_) * 2, INT32_MAX / 2) : kPageSize;
    std::vector<int64_t> wanted{key};
    int nextPos = -1;
    int64_t nextKey = -1;
    if (positional) {
        const int from = goesOn ? posHint : std::max(0, posHint - kPageBefore);
        int p = from;
        for (; validPos(p) && int(wanted.size()) < page; ++p) {
            const int64_t k = keyAt(p);
            if (k != key && rows_[size_t(k)].unread)
                wanted.push_back(k);
        }
        nextPos = p;
    } else {
        // Without a position (a filter or a sort reading every row): the rows that follow it in
        // the order the query gave them.
        size_t k = size_t(key) + 1;
        for (; k < rows_.size() && int(wanted.size()) < page; ++k)
            if (rows_[k].unread)
                wanted.push_back(int64_t(k));
        nextKey = int64_t(k);
    }
    readAheadPos_ = nextPos;
    readAheadKey_ = nextKey;
    readAheadRows_ = int(wanted.size());
    // By the rowid of the first table; a row of it may stand in several rows of a join, which
    // are told apart by all their rowids.
    QHash<QByteArray, int64_t> byRowids;
    auto tuple = [](const std::vector<int64_t>& ids) {
        return QByteArray(reinterpret_cast<const char*>(ids.data()), qsizetype(ids.size() * sizeof(int64_t)));
    };
    for (int64_t k : wanted)
        byRowids.insert(tuple(rows_[size_t(k)].rowids), k);
    // The rowids come as one list (a JSON array), whatever their number, each once. The list
    // leads the join: the query's rows are looked up by those rowids alone. Asked as a condition
    // on the query, SQLite may rather walk the whole result (its plan takes another list of the
    // query, such as "IN (SELECT ...)", first) and test every row against the list.
    // A query of every column of one table whose rows nothing wrote since the open (the values
    // read with its keys still hold) gives each row as the table holds it: the rows are looked
    // up in the table alone, without evaluating the query's conditions again (a sub-select
    // among them would be run whole for a page of rows).
    bool direct =
        hiddenColumns_ == 1 && bases_.size() == 1 && keptValuesHold() && selectsEveryColumnOfOneTable(plan_.sql);
    sqlite3* db = connection_->Handle();
    sqlite3_stmt* stmt = nullptr;
    if (direct) {
        stmt = statement(QStringLiteral("SELECT __orv_rows.rowid, __orv_rows.* FROM json_each(?) AS __orv_keys "
                                        "CROSS JOIN ") +
                             QuoteIdentifier(bases_[0].name) +
                             QStringLiteral(" AS __orv_rows WHERE __orv_rows.rowid = __orv_keys.value"),
                         plan_.readOnly);
        direct = sqlite3_column_count(stmt) == 1 + int(columns_.size());
    }
    // Text the user typed is prepared under the read-only guard, as at open.
    if (!direct)
        stmt = statement(QStringLiteral("SELECT __orv_rows.* FROM json_each(?) AS __orv_keys CROSS JOIN (") + rowsSql_ +
                             QStringLiteral(") AS __orv_rows WHERE __orv_rows.__orv_rowid0 = __orv_keys.value"),
                         plan_.readOnly);
    QByteArray list;
    list.reserve(qsizetype(wanted.size()) * 8 + 2);
    list += '[';
    std::unordered_set<int64_t> listed;
    for (int64_t k : wanted) {
        const int64_t rowid = rows_[size_t(k)].rowids[0];
        if (!listed.insert(rowid).second)
            continue;
        if (list.size() > 1)
            list += ',';
        list += QByteArray::number(qlonglong(rowid));
    }
    list += ']';
    // The list's parameter comes first in the text.
    QVariantList params{QString::fromLatin1(list)};
    if (direct) {
        BindParameters(stmt, params, {});
    } else {
        params += plan_.params;
        BindParameters(stmt, params, plan_.namedParams);
    }
    const int hidden = hiddenColumns_;
    const int n = sqlite3_column_count(stmt);
    std::vector<int64_t> ids(static_cast<size_t>(hidden), -1);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int b = 0; b < hidden; ++b)
            ids[size_t(b)] = sqlite3_column_type(stmt, b) == SQLITE_NULL ? -1 : sqlite3_column_int64(stmt, b);
        const auto it = byRowids.constFind(tuple(ids));
        if (it == byRowids.constEnd())
            continue;
        Row& r = rows_[size_t(*it)];
        if (!r.unread)
            continue;
        r.values.reserve(size_t(n - hidden));
        for (int c = hidden; c < n; ++c)
            r.values.push_back(ColumnVariant(stmt, c));
        r.unread = false;
    }
    const SqliteError err = SqliteError::of(db);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        raise(err);
    // Rows deleted behind our back stay in the snapshot, empty, until Requery.
    for (int64_t k : wanted) {
        Row& r = rows_[size_t(k)];
        if (r.unread) {
            r.values.assign(size_t(columns_.size()), QVariant());
            r.missing = true;
            r.unread = false;
        }
    }
}

TDataSet::Row& TDataSet::rowByKey(int64_t key, int posHint)
{
    if (!keyed_) {
        Row& r = rows_[size_t(key)];
        if (r.packed)
            return unpacked(r);
        if (r.unread)
            fetchQueryRows(key, posHint);
        return rows_[size_t(key)];
    }
    auto it = cache_.find(key);
    if (it != cache_.end())
        return it->second;
    std::vector<int64_t> wanted;
    if (validPos(posHint) && keyAt(posHint) == key) {
        const int from = std::max(0, posHint - kPageBefore);
        for (int p = from; validPos(p) && int(wanted.size()) < kPageSize; ++p) {
            const int64_t k = keyAt(p);
            if (k >= 0 && cache_.find(k) == cache_.end())
                wanted.push_back(k);
        }
    } else {
        wanted.push_back(key);
    }
    fetchKeys(wanted);
    return cache_.find(key)->second;
}

const TDataSet::Row& TDataSet::rowAt(int pos)
{
    if (!validPos(pos))
        return emptyRow_;
    return rowByKey(keyAt(pos), pos);
}

// --- order and filter ----------------------------------------------------------------------------

void TDataSet::sortSnapshot()
{
    const OwnPass ownPass(this);
    const QStringList names = SplitFieldNames(indexFieldNames_);
    if (names.isEmpty())
        return;
    std::vector<std::pair<int, bool>> cols;  // column, descending
    for (QString n : names) {
        bool desc = false;
        if (n.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            n = n.left(n.size() - 5).trimmed();
        } else if (n.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            n = n.left(n.size() - 4).trimmed();
        }
        int col = -1;
        for (int c = 0; c < columns_.size(); ++c)
            if (sameName(columns_[c], n))
                col = c;
        if (col < 0)
            raise(QCoreApplication::translate("DataSet", "Feld '%1' nicht gefunden").arg(n));
        cols.push_back({col, desc});
    }
    dropLookupIndexes();
    materializeKeys();
    // The sort columns' values of every row, copied as they are read: a large table's rows come
    // page by page and the row cache lets earlier pages go, so no row is held by reference
    // while others are read.
    std::vector<std::vector<QVariant>> sortValues(snap_.size());
    auto take = [&](size_t i, const Row* r) {
        std::vector<QVariant>& v = sortValues[i];
        v.reserve(cols.size());
        for (const auto& col : cols)
            v.push_back(r && size_t(col.first) < r->values.size() ? r->values[size_t(col.first)] : QVariant());
    };
    if (keyed_) {
        std::vector<int64_t> wanted;
        std::vector<size_t> waiting;
        auto readWanted = [&] {
            fetchKeys(wanted);
            for (size_t i : waiting) {
                const auto it = cache_.find(snap_[i]);
                take(i, it == cache_.end() ? nullptr : &it->second);  // a row gone meanwhile sorts as empty
            }
            wanted.clear();
            waiting.clear();
        };
        for (size_t i = 0; i < snap_.size(); ++i) {
            const auto it = cache_.find(snap_[i]);
            if (it != cache_.end()) {
                take(i, &it->second);
                continue;
            }
            wanted.push_back(snap_[i]);
            waiting.push_back(i);
            if (int(wanted.size()) == kPageSize)
                readWanted();
        }
        readWanted();
    } else {
        for (size_t i = 0; i < snap_.size(); ++i)
            take(i, &rowByKey(snap_[i], -1));
    }
    std::vector<size_t> order(snap_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t j = 0; j < cols.size(); ++j) {
            const int c = compareValues(sortValues[a][j], sortValues[b][j]);
            if (c)
                return cols[j].second ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<int64_t> sorted;
    sorted.reserve(snap_.size());
    for (size_t i : order)
        sorted.push_back(snap_[i]);
    snap_.swap(sorted);
}

bool TDataSet::evaluateFilter(int64_t key)
{
    // The record is read into the display buffer and the fields read it there.
    Buffer b;
    b.key = key;
    fillStored(b, rowByKey(key, -1));
    Buffer* saved = active_;
    const TDataSetState savedState = state_;
    active_ = &b;
    bool accept = true;
    try {
        calcBuffer(b);
        state_ = dsFilter;
        if (filterPredicate_)
            accept = filterPredicate_->matches(*this);
        if (accept && OnFilterRecord)
            OnFilterRecord(this, accept);
    } catch (...) {
        state_ = savedState;
        active_ = saved;
        throw;
    }
    state_ = savedState;
    active_ = saved;
    return accept;
}

void TDataSet::rebuildVisible()
{
    const OwnPass ownPass(this);
    vis_.clear();
    dropLookupIndexes();
    filterActive_ = filtered_ && (filterPredicate_ || OnFilterRecord);
    if (!filterActive_ || state_ == dsInactive)
        return;
    materializeKeys();
    for (int64_t k : snap_)
        if (evaluateFilter(k))
            vis_.push_back(k);
}

void TDataSet::SetIndexFieldNames(const QString& names)
{
    if (names == indexFieldNames_)
        return;
    indexFieldNames_ = names;
    if (!Active())
        return;
    CheckBrowseMode();
    const TBookmark bm = GetBookmark();
    sortSnapshot();
    rebuildVisible();
    const int pos = positionOfBookmark(bm);
    cur_ = count() == 0 ? -1 : std::max(pos, 0);
    loadCurrent();
    notify(Event::DataSetChange);
}

void TDataSet::SetFilter(const QString& f)
{
    if (f == filter_ && (filterPredicate_ || f.trimmed().isEmpty()))
        return;
    std::unique_ptr<FilterPredicate> p;
    if (!f.trimmed().isEmpty()) {
        if (!filterCompiler())
            raise(QCoreApplication::translate("DataSet", "Filterausdrücke werden nicht unterstützt: %1").arg(f));
        p = filterCompiler()(f, *this);
    }
    filter_ = f;
    filterPredicate_ = std::move(p);
    if (Active() && filtered_) {
        CheckBrowseMode();
        rebuildVisible();
        cur_ = count() ? 0 : -1;
        bof_ = true;
        eof_ = count() == 0;
        loadCurrent();
        notify(Event::DataSetChange);
    }
}

void TDataSet::SetFiltered(bool v)
{
    if (v == filtered_)
        return;
    if (Active())
        CheckBrowseMode();
    filtered_ = v;
    if (Active()) {
        rebuildVisible();
        cur_ = count() ? 0 : -1;
        bof_ = true;
        eof_ = count() == 0;
        loadCurrent();
        notify(Event::DataSetChange);
    }
}

// --- buffers --------------------------------------------------------------------------------

QVariant TDataSet::fromStorage(const TField* f, const QVariant& raw) const
{
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    const int t = raw.typeId();
    switch (f->dataType_) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        if (t == QMetaType::LongLong)
            return wholeNumberValue(raw.toLongLong());
        break;
    case ftLargeint:
        if (t == QMetaType::LongLong)
            return raw;
        break;
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
        if (t == QMetaType::Double)
            return raw;
        if (t == QMetaType::LongLong)
            return QVariant(double(raw.toLongLong()));
        break;
    case ftBoolean:
        if (t == QMetaType::LongLong)
            return QVariant(raw.toLongLong() != 0);
        if (t == QMetaType::Double)
            return QVariant(raw.toDouble() != 0.0);
        break;
    case ftString:
    case ftMemo:
    case ftUnknown:
        if (t == QMetaType::QString)
            return raw;
        break;
    case ftBlob:
    case ftGraphic:
        if (t == QMetaType::QByteArray)
            return raw;
        break;
    }
    // Values stored in another form than the column declares: converted, or kept as they are.
    try {
        return f->ConvertValue(raw);
    } catch (const Exception&) {
        return raw;
    }
}

void TDataSet::loadBuffer(Buffer& b, int pos)
{
    b.pos = pos;
    const bool valid = validPos(pos);
    b.key = valid ? keyAt(pos) : -1;
    b.valid = true;
    if (!valid) {
        b.values.assign(fields_.size(), QVariant());
        return;
    }
    fillStored(b, b.key >= 0 || !lazyKeys_ ? rowByKey(b.key, pos) : emptyRow_);
    calcBuffer(b);
}

void TDataSet::fillStored(Buffer& b, const Row& r) const
{
    b.values.resize(fields_.size());
    for (const auto& f : fields_) {
        const size_t column = size_t(f->column_);
        b.values[size_t(f->index_)] =
            f->column_ >= 0 && column < r.values.size() ? fromStorage(f.get(), r.values[column]) : QVariant();
    }
}

void TDataSet::calcBuffer(Buffer& b)
{
    if (&b == &current_)
        calcStale_ = false;
    if (!hasCalcs_ || inCalc_)
        return;
    Buffer* saved = active_;
    active_ = &b;
    const TDataSetState savedState = state_;
    inCalc_ = true;
    try {
        for (const auto& f : fields_)
            if (f->fieldKind_ == fkCalculated)
                b.values[size_t(f->index_)] = QVariant();
        for (const auto& f : fields_) {
            if (f->fieldKind_ != fkLookup)
                continue;
            QVariant v;
            TDataSet* ld = f->lookupDataSet_;
            if (ld && ld->Active() && !f->keyFields_.isEmpty()) {
                QVariantList keys;
                bool complete = true;
                for (const QString& n : SplitFieldNames(f->keyFields_)) {
                    TField* kf = FindField(n);
                    if (!kf) {
                        complete = false;
                        break;
                    }
                    keys << b.values[size_t(kf->index_)];
                }
                if (complete)
                    v = ld->Lookup(f->lookupKeyFields_, keys.size() == 1 ? keys[0] : QVariant(keys),
                                   f->lookupResultField_, lookupConstraint(f.get()));
            }
            b.values[size_t(f->index_)] = v.isValid() && !v.isNull() ? fromStorage(f.get(), v) : QVariant();
        }
        if (OnCalcFields) {
            state_ = dsCalcFields;
            OnCalcFields(this);
        }
    } catch (...) {
        state_ = savedState;
        inCalc_ = false;
        active_ = saved;
        throw;
    }
    state_ = savedState;
    inCalc_ = false;
    active_ = saved;
}

void TDataSet::loadCurrent()
{
    settlePosition();
    resetDisplay();
    loadBuffer(current_, cur_);
}

void TDataSet::SetDisplayRow(int pos)
{
    if (!Active())
        return;
    if (pos < 0 || pos == LinkCurrentPos()) {
        active_ = &current_;
        return;
    }
    int rowPos = pos;
    if (state_ == dsInsert && pos > insertPos_)
        rowPos = pos - 1;
    if (!(display_.valid && display_.pos == rowPos)) {
        active_ = &current_;
        loadBuffer(display_, rowPos);
    }
    active_ = &display_;
}

int TDataSet::LinkRecordCount() const
{
    return count() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::LinkCurrentPos() const
{
    settlePosition();
    return state_ == dsInsert ? insertPos_ : cur_;
}

QVariant TDataSet::fieldValue(const TField* f) const
{
    if (state_ == dsInactive)
        return QVariant();
    if (calcStale_ && active_ == &current_ && f->fieldKind_ != fkData && !inCalc_ &&
        (state_ == dsEdit || state_ == dsInsert || state_ == dsBrowse))
        const_cast<TDataSet*>(this)->calcBuffer(const_cast<TDataSet*>(this)->current_);
    const auto& v = active_->values;
    return size_t(f->index_) < v.size() ? v[size_t(f->index_)] : QVariant();
}

QVariant TDataSet::oldFieldValue(const TField* f) const
{
    if (state_ == dsEdit && active_ == &current_)
        return size_t(f->index_) < old_.values.size() ? old_.values[size_t(f->index_)] : QVariant();
    if (state_ == dsInsert && active_ == &current_)
        return QVariant();
    return fieldValue(f);
}

void TDataSet::setFieldValue(TField* f, const QVariant& v)
{
    checkActive();
    if (inCalc_) {
        if (f->fieldKind_ == fkData)
            raise(QCoreApplication::translate("DataSet", "Datenmenge nicht im Bearbeitungs- oder Einfügemodus"));
        // A calculated value the field cannot hold (a date beyond the calendar) shows empty
        // rather than stopping the read of the row.
        try {
            active_->values[size_t(f->index_)] = f->ConvertValue(v);
        } catch (const EConvertError&) {
            active_->values[size_t(f->index_)] = QVariant();
        }
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        raise(QCoreApplication::translate("DataSet", "Datenmenge nicht im Bearbeitungs- oder Einfügemodus"));
    if (f->fieldKind_ == fkData && f->readOnly_)
        raise(QCoreApplication::translate("DataSet", "Feld '%1' kann nicht geändert werden").arg(f->DisplayName()));
    resetDisplay();
    const QVariant nv = f->ConvertValue(v);
    QVariant& slot = current_.values[size_t(f->index_)];
    const QVariant prev = slot;
    slot = nv;
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            current_.values[size_t(f->index_)] = prev;
            throw;
        }
    }
    // The calculated and lookup fields that the change gave another value.
    std::vector<TField*> derived;
    if (f->fieldKind_ == fkData) {
        modified_ = true;
        if (autoCalcFields_ && hasCalcs_ && disableCount_ > 0) {
            // No control hears of the derived fields' changes now: compute them when read.
            calcStale_ = true;
        } else if (autoCalcFields_ && hasCalcs_) {
            const std::vector<QVariant> before = current_.values;
            calcBuffer(current_);
            for (const auto& other : fields_) {
                const size_t i = size_t(other->index_);
                if (other->fieldKind_ != fkData && i < before.size() &&
                    (before[i] != current_.values[i] || before[i].isNull() != current_.values[i].isNull()))
                    derived.push_back(other.get());
            }
        }
    }
    notify(Event::FieldChange, f);
    for (TField* d : derived)
        notify(Event::FieldChange, d);
    if (f->OnChange)
        f->OnChange(f);
}
