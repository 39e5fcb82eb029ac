// TDataSet: the order and filter of the snapshot's rows, and the record buffers that the fields
// read and write.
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

// --- order and filter ----------------------------------------------------------------------------

void TDataSet::sortSnapshot()
{
    const OwnPass ownPass(this);
    // An empty index list returns before any work, so the snapshot keeps its current order.
    const QStringList names = SplitFieldNames(indexFieldNames_);
    if (names.isEmpty())
        return;
    std::vector<std::pair<int, bool>> cols;  // column, descending
    for (QString n : names) {
        bool desc = false;
        // A direction suffix is cut off by its length: "Name DESC" has 9 characters, left(4) gives
        // "Name", and the row sorts descending; a name without a suffix sorts ascending.
        if (n.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            n = n.left(n.size() - 5).trimmed();
        } else if (n.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            n = n.left(n.size() - 4).trimmed();
        }
        int col = -1;
        // The loop does not stop at the first match, so when two columns share a name the later
        // one is used.
        for (int c = 0; c < columns_.size(); ++c)
            if (sameName(columns_[c], n))
                col = c;
        // An unknown name raises before any index is dropped or key materialized, so the dataset
        // is left as it was.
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
    // Rows not in the cache are collected and fetched kPageSize keys at a time. Each batch's sort
    // values are copied right after its fetch, before the next fetch can evict them.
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
        // Flushes the last, partly filled batch left over when the loop ends.
        readWanted();
    } else {
        for (size_t i = 0; i < snap_.size(); ++i)
            take(i, &rowByKey(snap_[i], -1));
    }
    // The sort works on positions rather than keys, so sortValues[i] stays paired with snap_[i]
    // while the order is computed.
    std::vector<size_t> order(snap_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps the snapshot's earlier order for rows equal on every sort column. For a
    // descending column, a compare result above zero puts a before b.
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
    // Only the order of snap_ changes here; vis_ is left to rebuildVisible, which
    // SetIndexFieldNames calls next.
    snap_.swap(sorted);
}

// Builds a temporary buffer for the key and points active_ at it, so the predicate and
// OnFilterRecord read that row's values. The predicate runs first; OnFilterRecord runs only if the
// predicate accepted. active_ and state_ are restored whether the call returns or throws.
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
        // Calculated and lookup fields are filled before the predicate runs, so it can test them.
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
    // vis_ stays empty when filtering is off or the dataset is inactive.
    vis_.clear();
    dropLookupIndexes();
    // Filtering counts as active only when Filtered is set and there is something to test: a
    // compiled predicate or an OnFilterRecord handler.
    filterActive_ = filtered_ && (filterPredicate_ || OnFilterRecord);
    if (!filterActive_ || state_ == dsInactive)
        return;
    materializeKeys();
    // A filter expression over data fields alone is matched on their stored values: no
    // calculated field is worked out for it, and the rows of a long query not held are read
    // for those fields only.
    if (const std::vector<TField*> reads = filterDataFields(); !reads.empty()) {
        // Works on a copy of the key order. The callback pairs the n-th row the walk delivers with
        // order[n], so the walk must visit the snapshot's rows in this order, once each.
        const std::vector<int64_t> order = snap_;
        size_t next = 0;
        ForEachStoredRow(
            [&](const TBookmark&, bool) {
                const int64_t key = order[next++];
                const TDataSetState savedState = state_;
                state_ = dsFilter;
                bool accept = false;
                try {
                    accept = filterPredicate_->matches(*this);
                } catch (...) {
                    state_ = savedState;
                    throw;
                }
                state_ = savedState;
                if (accept)
                    vis_.push_back(key);
            },
            reads, TUnreadRows::Pass);
        return;
    }
    // Fallback when the fast path is not possible: each row goes through evaluateFilter, which
    // builds a full buffer, calculated fields included.
    for (int64_t k : snap_)
        if (evaluateFilter(k))
            vis_.push_back(k);
}

// Returns the data fields the predicate reads, each listed once. The list is empty, meaning no
// fast path, when an OnFilterRecord handler exists, when there is no predicate, when the predicate
// cannot list its fields, or when any name is unknown or not a data field.
std::vector<TField*> TDataSet::filterDataFields() const
{
    std::vector<TField*> reads;
    if (OnFilterRecord || !filterPredicate_)
        return reads;
    const std::optional<QStringList> names = filterPredicate_->fieldNames();
    if (!names)
        return reads;
    for (const QString& name : *names) {
        TField* f = FindField(name);
        if (!f || f->FieldKind() != fkData) {
            reads.clear();
            return reads;
        }
        if (std::find(reads.begin(), reads.end(), f) == reads.end())
            reads.push_back(f);
    }
    return reads;
}

void TDataSet::SetIndexFieldNames(const QString& names)
{
    if (names == indexFieldNames_)
        return;
    indexFieldNames_ = names;
    if (!Active())
        return;
    // A pending edit is posted or cancelled before the rows move, and the bookmark is taken
    // afterwards so it points at the saved row.
    CheckBrowseMode();
    const TBookmark bm = GetBookmark();
    sortSnapshot();
    rebuildVisible();
    const int pos = positionOfBookmark(bm);
    // If the bookmarked row is no longer visible, positionOfBookmark is taken as negative and the
    // cursor goes to row 0. An empty result leaves the cursor at -1.
    cur_ = count() == 0 ? -1 : std::max(pos, 0);
    loadCurrent();
    notify(Event::DataSetChange);
}

void TDataSet::SetFilter(const QString& f)
{
    // Returns early only when the text is unchanged and there is nothing to compile, so the same
    // non-blank text with no predicate is compiled again.
    if (f == filter_ && (filterPredicate_ || f.trimmed().isEmpty()))
        return;
    std::unique_ptr<FilterPredicate> p;
    if (!f.trimmed().isEmpty()) {
        // Compilation happens before filter_ changes, so a raise here keeps the old filter text
        // and predicate.
        if (!filterCompiler())
            raise(QCoreApplication::translate("DataSet", "Filterausdrücke werden nicht unterstützt: %1").arg(f));
        p = filterCompiler()(f, *this);
    }
    filter_ = f;
    filterPredicate_ = std::move(p);
    // A new filter while Filtered is off is only stored; it takes effect when SetFiltered turns
    // filtering on.
    if (Active() && filtered_) {
        CheckBrowseMode();
        showFilteredFromFirst();
    }
}

void TDataSet::SetFiltered(bool v)
{
    if (v == filtered_)
        return;
    // A pending edit is settled while the old filtering still applies, because the flag changes
    // only afterwards.
    if (Active())
        CheckBrowseMode();
    filtered_ = v;
    if (Active())
        showFilteredFromFirst();
}

void TDataSet::showFilteredFromFirst()
{
    rebuildVisible();
    // After any change of filter the cursor goes to the first visible row: Bof is true, and Eof is
    // true only when no row passes.
    cur_ = count() ? 0 : -1;
    bof_ = true;
    eof_ = count() == 0;
    loadCurrent();
    notify(Event::DataSetChange);
}

// --- buffers --------------------------------------------------------------------------------

QVariant TDataSet::fromStorage(const TField* f, const QVariant& raw) const
{
    QVariant v;
    storeFromStorage(v, f, raw);
    return v;
}

bool TDataSet::storeFromStorage(QVariant& out, const TField* f, const QVariant& raw) const
{
    // An invalid or null raw value becomes an empty QVariant and counts as stored in the declared
    // form.
    if (!raw.isValid() || raw.isNull()) {
        out = QVariant();
        return true;
    }
    const int t = raw.typeId();
    switch (f->dataType_) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        if (t == QMetaType::LongLong) {
            putWholeNumber(out, *static_cast<const qlonglong*>(raw.constData()));
            return true;
        }
        break;
    case ftLargeint:
        if (t == QMetaType::LongLong) {
            PutNumber(out, *static_cast<const qlonglong*>(raw.constData()));
            return true;
        }
        break;
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
        if (t == QMetaType::Double) {
            PutNumber(out, *static_cast<const double*>(raw.constData()));
            return true;
        }
        if (t == QMetaType::LongLong) {
            // An integer held in a float or date column is widened to double.
            PutNumber(out, double(*static_cast<const qlonglong*>(raw.constData())));
            return true;
        }
        break;
    case ftBoolean:
        if (t == QMetaType::LongLong) {
            // Any nonzero number means true: 2 gives true, 0.0 gives false.
            out = QVariant(raw.toLongLong() != 0);
            return true;
        }
        if (t == QMetaType::Double) {
            out = QVariant(raw.toDouble() != 0.0);
            return true;
        }
        break;
    case ftString:
    case ftMemo:
    case ftUnknown:
        if (t == QMetaType::QString) {
            out = raw;
            return true;
        }
        break;
    case ftBlob:
    case ftGraphic:
        if (t == QMetaType::QByteArray) {
            out = raw;
            return true;
        }
        break;
    }
    // Values stored in another form than the column declares: converted, or kept as they are.
    try {
        // Only Exception is caught; when conversion fails the raw value is kept as it is, and
        // other exception types propagate.
        out = f->ConvertValue(raw);
    } catch (const Exception&) {
        out = raw;
    }
    // False tells fillStored that at least one value was not in the column's declared storage
    // form.
    return false;
}

void TDataSet::loadBuffer(Buffer& b, int pos)
{
    b.pos = pos;
    const bool valid = validPos(pos);
    b.key = valid ? keyAt(pos) : -1;
    // A position outside the rows still yields a valid buffer: every value empty, key -1, and no
    // calculated fields computed.
    b.valid = true;
    if (!valid) {
        b.values.assign(fields_.size(), QVariant());
        return;
    }
    // Under lazyKeys_, a negative key fills from emptyRow_ rather than asking rowByKey.
    fillStored(b, b.key >= 0 || !lazyKeys_ ? rowByKey(b.key, pos) : emptyRow_);
    calcBuffer(b);
}

bool TDataSet::fillStored(Buffer& b, const Row& r) const
{
    b.values.resize(fields_.size());
    bool asStored = true;
    for (const auto& f : fields_) {
        const size_t column = size_t(f->column_);
        QVariant& v = b.values[size_t(f->index_)];
        if (f->column_ >= 0 && column < r.values.size())
            asStored = storeFromStorage(v, f.get(), r.values[column]) && asStored;
        else
            v = QVariant();
    }
    return asStored;
}

void TDataSet::calcBuffer(Buffer& b)
{
    // Computing the current buffer clears the stale flag, even when there are no calculated fields
    // to compute.
    if (&b == &current_)
        calcStale_ = false;
    // inCalc_ stops the computation from starting again inside itself while OnCalcFields reads or
    // sets fields.
    if (!hasCalcs_ || inCalc_)
        return;
    Buffer* saved = active_;
    active_ = &b;
    const TDataSetState savedState = state_;
    inCalc_ = true;
    try {
        // Calculated fields start empty, so OnCalcFields never sees values left from another row.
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
    // The position is settled before the display buffer is reset and the current row is read.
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
    // While inserting, the new row is not in the snapshot, so link positions after it map one
    // lower: with insertPos_ 2, link position 5 reads row 4. Position insertPos_ itself was
    // already answered by current_ above.
    if (state_ == dsInsert && pos > insertPos_)
        rowPos = pos - 1;
    // The display buffer is reloaded only when it holds a different row.
    if (!(display_.valid && display_.pos == rowPos)) {
        active_ = &current_;
        loadBuffer(display_, rowPos);
    }
    active_ = &display_;
}

int TDataSet::LinkRecordCount() const
{
    // A pending insert counts as one extra row for linked controls.
    return count() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::LinkCurrentPos() const
{
    settlePosition();
    return state_ == dsInsert ? insertPos_ : cur_;
}

QVariant TDataSet::fieldValue(const TField* f) const
{
    return fieldValueRef(f);
}

const QVariant& TDataSet::noValue()
{
    // One static empty value, so callers can hold a reference to the result.
    static const QVariant none;
    return none;
}

QVariant TDataSet::oldFieldValue(const TField* f) const
{
    // Only the record being edited has an old value: the copy old_ taken when editing began. A new
    // record has none, and any other buffer returns its current value.
    if (state_ == dsEdit && active_ == &current_)
        return size_t(f->index_) < old_.values.size() ? old_.values[size_t(f->index_)] : QVariant();
    if (state_ == dsInsert && active_ == &current_)
        return QVariant();
    return fieldValue(f);
}

void TDataSet::setFieldValue(TField* f, const QVariant& v)
{
    checkActive();
    // While fields are being calculated, only non-data fields may be set, and they are written
    // into whichever buffer is being calculated.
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
    if (!Editing())
        raise(QCoreApplication::translate("DataSet", "Datenmenge nicht im Bearbeitungs- oder Einfügemodus"));
    if (f->fieldKind_ == fkData && f->readOnly_)
        raise(QCoreApplication::translate("DataSet", "Feld '%1' kann nicht geändert werden").arg(f->DisplayName()));
    resetDisplay();
    // The value is converted before it is stored, so a conversion error leaves the field
    // unchanged.
    const QVariant nv = f->ConvertValue(v);
    QVariant& slot = current_.values[size_t(f->index_)];
    const QVariant prev = slot;
    slot = nv;
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            // A validation failure restores the previous value before the exception propagates.
            current_.values[size_t(f->index_)] = prev;
            throw;
        }
    }
    // The calculated and lookup fields that the change gave another value.
    std::vector<TField*> derived;
    if (f->fieldKind_ == fkData) {
        // Only data fields mark the record as modified; setting a calculated field does not.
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
    // Listeners hear of the edited field first, then of each derived field, and OnChange runs
    // last.
    notify(Event::FieldChange, f);
    for (TField* d : derived)
        notify(Event::FieldChange, d);
    if (f->OnChange)
        f->OnChange(f);
}
