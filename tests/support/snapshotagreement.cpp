/*
 * Checks a dataset against an independent read of its own SQL. readPlainRows runs
 * ds.SnapshotSelect() straight on the dataset's SQLite handle. Walk binds each data field to the
 * column of the same name, moves the cursor in every way a caller can, and compares the current
 * record with the plain row it should hold. Results in an order of the dataset's own are compared
 * as sorted sets of row texts instead. SnapshotAgreementCheck hooks the same check, made on a
 * clone, into every snapshot a dataset reads.
 */
#include "tests/support/snapshotagreement.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "tests/support/qstringprinter.h"

// Texts in the failure messages.
static std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

namespace {

struct PlainRows {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

// The rows of the dataset's statement read straight from SQLite on its connection.
PlainRows readPlainRows(TDataSet& ds, const QString& what)
{
    PlainRows out;
    const TDataSet::PlainSelect select = ds.SnapshotSelect();
    sqlite3* db = ds.Connection()->Handle();
    sqlite3_stmt* stmt = nullptr;
    // The length is given in bytes, two per UTF-16 unit. On failure the statement may still be
    // null, and finalizing null does nothing in SQLite.
    if (sqlite3_prepare16_v2(db, select.sql.utf16(), int(select.sql.size() * 2), &stmt, nullptr) != SQLITE_OK ||
        !stmt) {
        ADD_FAILURE() << what << ": " << select.sql << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return out;
    }
    BindParameters(stmt, select.params, select.namedParams);
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c)
        out.columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int c = 0; c < n; ++c)
            row.push_back(ColumnVariant(stmt, c));
        out.rows.push_back(std::move(row));
    }
    // Any end other than SQLITE_DONE is a failed step. The rows read before it stay in the result,
    // so run's count check also reports the shortfall.
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << what << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return out;
}

// Bool counts as a number, so a flag compares with 0 or 1 on the other side.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A field's value and its column's value are the same value: Null with Null, numbers (a date
// and a number of days, a flag and 0 or 1) within rounding, anything else by its text.
bool sameValue(const QVariant& field, const QVariant& column)
{
    const bool fieldNull = !field.isValid() || field.isNull();
    const bool columnNull = !column.isValid() || column.isNull();
    // Null matches only Null, and an invalid variant counts as Null on either side.
    if (fieldNull || columnNull)
        return fieldNull == columnNull;
    bool fieldNumber = isNumber(field);
    bool columnNumber = isNumber(column);
    double a = 0;
    double b = 0;
    if (fieldNumber || columnNumber) {
        bool ok1 = true;
        bool ok2 = true;
        a = fieldNumber ? field.toDouble() : field.toString().toDouble(&ok1);
        b = columnNumber ? column.toDouble() : column.toString().toDouble(&ok2);
        // The tolerance is relative to the column's value, with a floor of 1. Example: 1e12
        // against 1e12 + 500 gives a limit of 1000, so the two are equal; 0.1 against 0.1000001
        // gives 1e-9, so they are not. When one side's text is no number, the comparison falls
        // through to bytes or text.
        if (ok1 && ok2)
            return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    }
    if (field.typeId() == QMetaType::QByteArray || column.typeId() == QMetaType::QByteArray)
        return field.toByteArray() == column.toByteArray();
    return field.toString() == column.toString();
}

QString shown(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QStringLiteral("Null") : v.toString();
}

class Walk {
public:
    Walk(TDataSet& ds, const QString& what, bool ordered) : ds_(ds), what_(what), ordered_(ordered)
    {
        plain_ = readPlainRows(ds, what);
        // Only fkData fields take part. Names are matched without regard to case, the first
        // matching column wins, and a field matching no column is left out.
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField* f = ds.Field(i);
            if (f->FieldKind() != fkData)
                continue;
            for (int c = 0; c < plain_.columns.size(); ++c)
                if (plain_.columns[c].compare(f->FieldName(), Qt::CaseInsensitive) == 0) {
                    fields_.push_back({f, c});
                    break;
                }
        }
        if (!ordered_) {
            // Rows in an order of the dataset's own: compared as one set, in the order of their
            // texts.
            std::sort(plain_.rows.begin(), plain_.rows.end(),
                      [this](const auto& x, const auto& y) { return plainText(x) < plainText(y); });
        }
    }

    void run()
    {
        const int n = int(plain_.rows.size());
        // A failed ASSERT returns from run only, so no later step walks a dataset of the wrong
        // size or with nothing to compare.
        ASSERT_EQ(ds_.RecordCount(), n) << what_;
        ASSERT_FALSE(fields_.empty()) << what_ << ": no field of the dataset is a column of "
                                      << ds_.SnapshotSelect().sql;
        // Each record's field text is sorted the same way the constructor sorted plain_.rows, so
        // position i of both lists holds the same row when the sets agree.
        if (!ordered_) {
            std::vector<QString> rows;
            for (ds_.First(); !ds_.Eof(); ds_.Next())
                rows.push_back(fieldText());
            std::sort(rows.begin(), rows.end());
            ASSERT_EQ(int(rows.size()), n) << what_;
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(rows[size_t(i)], plainText(plain_.rows[size_t(i)])) << what_;
            return;
        }
        int i = 0;
        // The bound i <= n lets one extra record reach rowIs, which reports it as more rows than
        // the plain pass instead of walking on.
        for (ds_.First(); !ds_.Eof() && i <= n; ds_.Next())
            if (!rowIs(i++, "forwards"))
                return;
        EXPECT_EQ(i, n) << what_ << ": rows walked forwards";
        i = n - 1;
        // The same guard backwards: index -1 reaches rowIs and fails there.
        for (ds_.Last(); !ds_.Bof() && i >= -1; ds_.Prior())
            if (!rowIs(i--, "backwards"))
                return;
        EXPECT_EQ(i, -1) << what_ << ": rows walked backwards";
        if (n == 0)
            return;
        ds_.Last();
        rowIs(n - 1, "Last");
        EXPECT_EQ(ds_.RecNo(), n) << what_;
        // Positions far apart and near both ends, each reached straight from another.
        std::vector<int> places{n, 1, n / 2 + 1, n - 1, n / 3 + 1, 2 * n / 3 + 1};
        // Example: n = 10 gives 10, 1, 6, 9, 4, 7. For n = 1 the list holds 1 and 0, and the loops
        // skip 0. For larger results every 997th record joins the list.
        for (int p = 997; p < n; p += 997)
            places.push_back(p);
        for (int p : places) {
            if (p < 1 || p > n)
                continue;
            ds_.SetRecNo(p);
            if (!rowIs(p - 1, "RecNo"))
                return;
            EXPECT_EQ(ds_.RecNo(), p) << what_;
            // The bookmark is taken at p and used after a jump to the first record, so it must
            // bring the cursor back to row p - 1.
            const TBookmark mark = ds_.GetBookmark();
            ds_.First();
            ds_.GotoBookmark(mark);
            if (!rowIs(p - 1, "bookmark"))
                return;
        }
        // The rows a grid draws around the current one, read without moving it, far from it too.
        ds_.SetRecNo(1);
        for (int p : places) {
            if (p < 1 || p > n)
                continue;
            // The display row is reset before any return on a mismatch too. RecNo must still be 1
            // once every place has been drawn.
            ds_.SetDisplayRow(p - 1);
            const bool same = rowIs(p - 1, "drawn");
            ds_.SetDisplayRow(-1);
            if (!same)
                return;
        }
        EXPECT_EQ(ds_.RecNo(), 1) << what_;
        // Locate by a field whose values tell the rows apart, when there is one.
        const int key = uniqueField();
        if (key < 0)
            return;
        TField* f = fields_[size_t(key)].field;
        // Each Locate starts from the first record, so it has to move the cursor to p.
        for (int p : places) {
            if (p < 1 || p > n)
                continue;
            ds_.First();
            const QVariant v = plain_.rows[size_t(p - 1)][size_t(fields_[size_t(key)].column)];
            if (!ds_.Locate(f->FieldName(), v)) {
                ADD_FAILURE() << what_ << ": Locate(" << f->FieldName() << ", " << shown(v) << ") found nothing";
                return;
            }
            EXPECT_EQ(ds_.RecNo(), p) << what_ << ": Locate(" << f->FieldName() << ", " << shown(v) << ")";
            if (!rowIs(p - 1, "Locate"))
                return;
        }
    }

private:
    struct Bound {
        TField* field;
        int column;
    };

    // Numbers are written with 12 significant digits, so an integer column and a double field of
    // the same value both give "5". fieldText builds the same '|'-joined text from the fields,
    // which makes the two sorted lists comparable.
    QString plainText(const std::vector<QVariant>& row) const
    {
        QStringList parts;
        for (const Bound& b : fields_) {
            const QVariant& v = row[size_t(b.column)];
            parts << (isNumber(v) ? QString::number(v.toDouble(), 'g', 12) : shown(v));
        }
        return parts.join(QLatin1Char('|'));
    }
    QString fieldText() const
    {
        QStringList parts;
        for (const Bound& b : fields_) {
            const QVariant v = b.field->Value();
            parts << (isNumber(v) ? QString::number(v.toDouble(), 'g', 12) : shown(v));
        }
        return parts.join(QLatin1Char('|'));
    }

    // True when the current record holds plain row i; a failure names the first field that
    // differs.
    bool rowIs(int i, const char* how)
    {
        // Index n or -1 is reached only when the dataset has more records than the plain pass.
        if (i < 0 || i >= int(plain_.rows.size())) {
            ADD_FAILURE() << what_ << ": " << how << ": more rows than the plain pass's " << plain_.rows.size();
            return false;
        }
        const std::vector<QVariant>& row = plain_.rows[size_t(i)];
        for (const Bound& b : fields_) {
            const QVariant v = b.field->Value();
            if (!sameValue(v, row[size_t(b.column)])) {
                ADD_FAILURE() << what_ << ": " << how << ", row " << (i + 1) << " of " << plain_.rows.size() << ": "
                              << b.field->FieldName() << " is " << shown(v) << ", the plain pass has "
                              << shown(row[size_t(b.column)]);
                return false;
            }
        }
        return true;
    }

    int uniqueField() const
    {
        // Only integer, autoinc, largeint and string fields qualify, and only when no column value
        // is Null and no two values have the same text. Returns the first such index into fields_,
        // or -1.
        for (size_t k = 0; k < fields_.size(); ++k) {
            const TFieldType t = fields_[k].field->DataType();
            if (t != ftInteger && t != ftAutoInc && t != ftLargeint && t != ftString)
                continue;
            QSet<QString> seen;
            bool unique = true;
            for (const auto& row : plain_.rows) {
                const QVariant& v = row[size_t(fields_[k].column)];
                if (v.isNull() || seen.contains(v.toString())) {
                    unique = false;
                    break;
                }
                seen.insert(v.toString());
            }
            if (unique)
                return int(k);
        }
        return -1;
    }

    TDataSet& ds_;
    QString what_;
    bool ordered_;
    PlainRows plain_;
    std::vector<Bound> fields_;
};

QString nameOf(TDataSet& ds)
{
    // A dataset without a name is named by its SQL, with whitespace collapsed and cut to 70
    // characters.
    if (!ds.Name().isEmpty())
        return ds.Name();
    return ds.SnapshotSelect().sql.simplified().left(70);
}

}  // namespace

void ExpectAgreesWithPlainPass(TDataSet& ds, const QString& what)
{
    // A filter text or filter handler hides rows that the plain pass has, so such a dataset is
    // refused and has to be checked through a clone.
    ASSERT_FALSE(ds.Filtered() && (!ds.Filter().isEmpty() || ds.OnFilterRecord)) << what << ": filtered; check a clone";
    Walk(ds, what, ds.SnapshotSelect().ordered).run();
}

void ExpectCloneAgreesWithPlainPass(TDataSet& ds, const QString& what)
{
    // The clone holds every row of the snapshot in the dataset's order, without its filter.
    const bool ordered = ds.SnapshotSelect().ordered;
    TDataSet clone;
    clone.Clone(ds);
    Walk(clone, what, ordered).run();
}

SnapshotAgreementCheck::SnapshotAgreementCheck()
{
    // The hook belongs to TDataSet as a whole. A second check replaces this one's hook, and either
    // destructor clears it.
    TDataSet::SetSnapshotCheck([this](TDataSet& ds) {
        const QString name = nameOf(ds);
        // checked keeps each name once, while snapshots counts every read.
        if (!checked.contains(name))
            checked << name;
        ++snapshots;
        ExpectCloneAgreesWithPlainPass(ds, name);
    });
}

SnapshotAgreementCheck::~SnapshotAgreementCheck()
{
    TDataSet::SetSnapshotCheck({});
}
