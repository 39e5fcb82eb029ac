// TDataSet: the rows read after the open. A table's rows by pages of keys; a long query's rows
// from one run of its statement that a walk steps forward, else by their rowids; passes over
// every row that read some fields from one narrow run without keeping the rows.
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

namespace {

// Rows a keyed dataset reads before the one asked for (of its page, datasetshared.h).
constexpr int kPageBefore = 16;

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

// The rows of a table by a list of rowids bound to its one parameter (rowidList), each looked up
// by its rowid: a statement quick to prepare (one listing a page's keys costs more to prepare
// at every open than all its reads) that reads a page in one run. Each row comes with its rowid
// first.
QString rowsByRowidList(const QString& table)
{
    return QStringLiteral("SELECT __orv_rows.rowid, __orv_rows.* FROM json_each(?) AS __orv_keys CROSS JOIN ") +
           QuoteIdentifier(table) + QStringLiteral(" AS __orv_rows WHERE __orv_rows.rowid = __orv_keys.value");
}

// The rowids as the list those statements take (a JSON array).
QByteArray rowidList(const std::vector<int64_t>& rowids)
{
    QByteArray list;
    list.reserve(qsizetype(rowids.size()) * 8 + 2);
    list += '[';
    for (int64_t k : rowids) {
        if (list.size() > 1)
            list += ',';
        list += QByteArray::number(qlonglong(k));
    }
    list += ']';
    return list;
}

}  // namespace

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
    sqlite3_stmt* stmt = statement(rowsByRowidList(plan_.table));
    const QByteArray list = rowidList(wanted);
    sqlite3_bind_text(stmt, 1, list.constData(), int(list.size()), SQLITE_TRANSIENT);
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
    // What a statement gives after its connection wrote while it was stepping is not defined:
    // the rest is read anew.
    if (run_.stmt && writtenSince(run_.stamp))
        endRun();
    const size_t row = size_t(key);
    bool started = false;
    if (!run_.stmt) {
        if (runWrittenOver()) {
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
        run_ = QueryRun{stmt, 0, writeStamp(false), 0, -1};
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
    // Every row read, or the rest read before (by a jump to them): the run is finished, so the
    // statement lets go of the file.
    if (!unreadFrom(run_.next))
        endRun();
    return true;
}

bool TDataSet::unreadFrom(size_t row)
{
    lastUnread_ = std::min(lastUnread_, rows_.size());
    while (lastUnread_ > 0 && !rows_[lastUnread_ - 1].unread)
        --lastUnread_;
    return lastUnread_ > row;
}

void TDataSet::endRun()
{
    if (!run_.stmt)
        return;
    sqlite3_stmt* stmt = std::exchange(run_.stmt, nullptr);
    sqlite3_reset(stmt);
    releaseStatement(stmt);
    runEndStamp_ = run_.stamp;  // a write while it went on refuses the next run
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

bool TDataSet::narrowRun(size_t from, const std::vector<TField*>& fields, const NarrowRow& each)
{
    if (keyed_ || run_.stmt || runRefused_ || runSql_.isEmpty() || !connection_ || !connection_->Connected())
        return false;
    if (runWrittenOver()) {
        runRefused_ = true;
        return false;
    }
    std::vector<int> at;
    sqlite3_stmt* stmt = narrowStatement(fields, at);
    if (!stmt)
        return false;
    const GiveBack giveBack{connection_->Statements(), stmt};
    const WriteStamp stamp = writeStamp(false);
    runEndStamp_ = stamp;
    const int hidden = hiddenColumns_;
    // The run gives the rows in the order of rows_; those before `from` are stepped past.
    for (size_t k = 0; k < rows_.size(); ++k) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                raise(SqliteError::of(connection_->Handle()));
            runRefused_ = true;  // fewer rows than the snapshot holds: rows were deleted since
            break;
        }
        if (!isSnapshotRow(stmt, rows_[k].rowids, hidden)) {
            runRefused_ = true;
            break;
        }
        if (k < from)
            continue;
        if (!each(k, stmt, at) || writtenSince(stamp))
            break;  // done, or the caller wrote: the rest is read as it stands now
    }
    return true;
}

bool TDataSet::storedRowsByRun(const std::vector<TField*>& reads,
                               const std::function<void(const TBookmark&, bool)>& each)
{
    // Only rows in the query's own order, some of them not read yet.
    if (keyed_ || snap_.size() != rows_.size())
        return false;
    bool unread = false;
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (snap_[k] != int64_t(k))
            return false;
        unread = unread || rows_[k].unread;
    }
    if (!unread)
        return false;
    // Every field of `reads` is a data field of this dataset (ForEachStoredRow checked them).
    Buffer row;
    Buffer* saved = active_;
    const ActiveRestore restore{this, saved};
    size_t nextVisible = 0;
    bool asStored = true;
    auto hand = [&](size_t k) {
        const TBookmark bookmark = bookmarkOf(int64_t(k));
        const bool visible = visibleInPass(int64_t(k), nextVisible);
        active_ = &row;
        passRowAsStored_ = asStored;
        each(bookmark, visible);
        passRowAsStored_ = true;
        active_ = saved;
        asStored = true;
    };
    // The fields not read stay Null, in held rows too: cleared once, and again where the caller
    // gave one a value.
    row.values.assign(fields_.size(), QVariant());
    std::vector<bool> isRead(fields_.size(), false);
    for (TField* f : reads)
        isRead[size_t(f->index_)] = true;
    auto clearOthers = [&] {
        for (size_t i = 0; i < row.values.size(); ++i)
            if (!isRead[i] && row.values[i].isValid())
                row.values[i] = QVariant();
    };
    auto fillNamed = [&](const Row& r) {
        clearOthers();
        for (TField* f : reads) {
            const size_t column = size_t(f->column_);
            QVariant& v = row.values[size_t(f->index_)];
            if (column < r.values.size())
                asStored = storeFromStorage(v, f, r.values[column]) && asStored;
            else
                v = QVariant();
        }
    };
    size_t next = 0;  // the first row not handed over
    const bool ran = narrowRun(0, reads, [&](size_t k, sqlite3_stmt* run, const std::vector<int>& at) {
        const Row& r = rows_[k];
        row.key = int64_t(k);
        row.pos = -1;
        row.valid = true;
        if (r.unread) {
            clearOthers();
            for (size_t i = 0; i < reads.size(); ++i)
                asStored =
                    storeFromStorage(row.values[size_t(reads[i]->index_)], reads[i], ColumnVariant(run, at[i])) &&
                    asStored;
        } else {
            fillNamed(r);
        }
        hand(k);
        next = k + 1;
        return true;
    });
    if (!ran)
        return false;
    // Where the run stopped, the rest is read as a walk reads it.
    for (size_t k = next; k < rows_.size(); ++k) {
        row.key = int64_t(k);
        row.pos = -1;
        row.valid = true;
        fillNamed(rowByKey(int64_t(k), -1));
        hand(k);
    }
    return true;
}

int TDataSet::passByRun(int from, const std::vector<TField*>& fields,
                        const std::function<void(const QVariantList&)>& each)
{
    if (filterActive_)
        return from;
    const int n = count();
    QVariantList values;
    int pos = from;
    // The pass ends (the caller goes on by position) where the dataset's order is not the
    // query's (a row inserted or deleted through it).
    narrowRun(size_t(from), fields, [&](size_t k, sqlite3_stmt* run, const std::vector<int>& at) {
        if (pos >= n || keyAt(pos) != int64_t(k))
            return false;
        const Row& r = rows_[k];
        values.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            TField* f = fields[i];
            const size_t column = size_t(f->column_);
            if (r.unread)
                values << fromStorage(f, ColumnVariant(run, at[i]));
            else
                values << (column < r.values.size() ? fromStorage(f, r.values[column]) : QVariant());
        }
        each(values);
        ++pos;
        return pos < n;
    });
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
    bool direct = everyColumnOfOneTable() && !writtenSince(readStamp_);
    sqlite3* db = connection_->Handle();
    sqlite3_stmt* stmt = nullptr;
    if (direct) {
        stmt = statement(rowsByRowidList(bases_[0].name), plan_.readOnly);
        direct = sqlite3_column_count(stmt) == 1 + int(columns_.size());
    }
    // Text the user typed is prepared under the read-only guard, as at open.
    if (!direct)
        stmt = statement(QStringLiteral("SELECT __orv_rows.* FROM json_each(?) AS __orv_keys CROSS JOIN (") + rowsSql_ +
                             QStringLiteral(") AS __orv_rows WHERE __orv_rows.__orv_rowid0 = __orv_keys.value"),
                         plan_.readOnly);
    std::vector<int64_t> rowids;
    rowids.reserve(wanted.size());
    std::unordered_set<int64_t> listed;
    for (int64_t k : wanted) {
        const int64_t rowid = rows_[size_t(k)].rowids[0];
        if (listed.insert(rowid).second)
            rowids.push_back(rowid);
    }
    // The list's parameter comes first in the text.
    QVariantList params{QString::fromLatin1(rowidList(rowids))};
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

void TDataSet::readUnreadRows()
{
    if (keyed_)
        return;
    const OwnPass ownPass(this);
    // In the order the query gave them: one run of its statement reads them all.
    for (size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k].unread)
            rowByKey(int64_t(k), -1);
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
