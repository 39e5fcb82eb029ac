// TDataSet: the snapshot a dataset reads at open: the result's columns and the fields made from
// them, all rows of a query or its first rows and the keys of the rest (with the values a
// TReadAtOpen asks), a table's keys, and the stamp of what the open read. The rows read after
// the open are datasetruns.cpp's, the packed rows datasetpacked.cpp's, the order, filter and
// buffers datasetbuffers.cpp's.
#include "platform/db/dataset.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/connectionwrites.h"
#include "platform/db/datasetshared.h"
#include "platform/db/datasource.h"
#include "platform/db/jetsql.h"
#include "platform/db/selectrowids.h"
#include "platform/db/statementcache.h"
#include "platform/db/yesno.h"

using namespace datasetdetail;

namespace {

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
    if (IsYesNoType(d))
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
    readStamp_ = WriteStamp();
    readAheadPos_ = -1;
    readAheadKey_ = -1;
    readAheadRows_ = 0;
    firstUnread_ = 0;
    lastUnread_ = SIZE_MAX;
    runEndStamp_ = WriteStamp();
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

void TDataSet::readTableColumns(const QStringList& names, const QStringList& types, const QString& sql)
{
    // As readColumns describes "SELECT *" of the table: every column is the table's own, under
    // its declared name and type.
    const uint64_t generation = connection_->Statements().KnownGeneration();
    columnsKept_ = generation == columnsGeneration_ && columnsFirst_ == 0 && !columnsReadOnly_ && sql == columnsSql_;
    if (columnsKept_)
        return;
    columnsSql_ = sql;
    columnsFirst_ = 0;
    columnsReadOnly_ = false;
    columnsGeneration_ = generation;
    columns_ = names;
    columnTypes_ = types;
    colBase_.assign(size_t(names.size()), 0);
    colOrigin_ = names;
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
    const TStatementCache::TableInfo info = cache.Table(plan.table);
    bases_.clear();
    bases_.push_back({plan.table, info.rowidAlias});
    const QString table = QuoteIdentifier(plan.table);
    const QString all = QStringLiteral("SELECT * FROM ") + table;
    if (info.exists && !info.view && info.allColumns) {
        // A table's columns are those its catalogue declares, read once per schema for every
        // dataset of the table: no statement is prepared for them.
        readTableColumns(info.names, info.types, all);
    } else {
        // The columns as SQLite describes them (a statement kept from the last open: no parse).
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
    // A TReadAtOpen's eachRow takes each row of a result read whole as it is packed, when the
    // dataset neither orders nor filters the rows itself.
    FieldPass* pass =
        readAll && readPass_ && !filtered_ && SplitFieldNames(indexFieldNames_).isEmpty() && readPass_->bind(columns_)
            ? readPass_
            : nullptr;
    if (pass)
        pass->rode = true;
    const int n = sqlite3_column_count(stmt);
    const size_t rowsAtOpen = readAtOpen_.everyRow ? SIZE_MAX : size_t(queryRowsAtOpen);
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
        // A result read whole, and every row of a keyed one asked for at open, keep their values
        // packed: a row's values are made when it is first reached, and a pass over some fields
        // reads them from the packed row.
        if (readAll || readAtOpen_.everyRow) {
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
    // Rows left unread are read later; what the open read holds while nothing is written since.
    if (!readAll && rows_.size() > rowsAtOpen)
        readStamp_ = writeStamp(true);
}

namespace datasetdetail {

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

}  // namespace datasetdetail

bool TDataSet::readRowidsOnly(const SelectPlan& plan)
{
    const int hidden = hiddenColumns_;
    QString rowids = QStringLiteral("SELECT ");
    for (int b = 0; b < hidden; ++b)
        rowids += (b ? QStringLiteral(", __orv_rowid") : QStringLiteral("__orv_rowid")) + QString::number(b);
    // The columns of the fields read with the keys, each named once in the result.
    std::vector<int> kept;
    QString keptList;
    for (const QString& name : readAtOpen_.fieldsWithKeys) {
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
    }
    return true;
}

TDataSet::WriteStamp TDataSet::writeStamp(bool otherConnections) const
{
    WriteStamp stamp;
    if (!connection_ || !connection_->Connected())
        return stamp;
    stamp.changes = ConnectionWrites(connection_->Handle());
    if (otherConnections) {
        TStatementCache& cache = connection_->Statements();
        sqlite3_stmt* stmt = cache.Acquire(QStringLiteral("PRAGMA data_version"));
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            stamp.dataVersion = sqlite3_column_int64(stmt, 0);
        else
            stamp.changes = -1;  // no version to compare with later: no stamp
        cache.Release(stmt);
    }
    return stamp;
}

bool TDataSet::writtenSince(const WriteStamp& stamp) const
{
    if (stamp.changes < 0 || !connection_ || !connection_->Connected())
        return true;
    if (ConnectionWrites(connection_->Handle()) != stamp.changes)
        return true;
    return stamp.dataVersion >= 0 && writeStamp(true).dataVersion != stamp.dataVersion;
}

bool TDataSet::everyColumnOfOneTable() const
{
    if (hiddenColumns_ != 1 || bases_.size() != 1)
        return false;
    const TStatementCache::TableInfo table = connection_->Statements().Table(bases_[0].name);
    if (table.view || table.names.size() != columns_.size())
        return false;
    for (int c = 0; c < columns_.size(); ++c)
        if (colBase_[size_t(c)] != 0 || !sameName(colOrigin_[c], table.names[c]))
            return false;
    return true;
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
