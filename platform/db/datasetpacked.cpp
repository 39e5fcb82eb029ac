// TDataSet: the rows of a result read whole, packed as SQLite gave their values
// (datasetshared.h), and the value of a whole-number field.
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
#include "platform/db/selectrowids.h"
#include "platform/db/statementcache.h"

using namespace datasetdetail;

namespace datasetdetail {

QVariant wholeNumberValue(int64_t n)
{
    QVariant v;
    putWholeNumber(v, n);
    return v;
}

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
    // As TDataSet::fromStorage gives a whole or floating number and Null, written into the value
    // in place where it holds one of that type already (a pass fills one buffer row after row).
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
            PutNumber(value, d);
            return true;
        case ftBoolean:
            PutNumber(value, d != 0.0);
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
        putWholeNumber(value, i);
        return true;
    case ftLargeint:
        PutNumber(value, qlonglong(i));
        return true;
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
        PutNumber(value, double(i));
        return true;
    case ftBoolean:
        PutNumber(value, i != 0);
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
