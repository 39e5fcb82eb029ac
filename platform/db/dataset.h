#pragma once
// The dataset: a snapshot of a result read at open, with a current record, states, the
// runtime's exact order of events, fields, navigation, search, bookmarks and writes that go to
// the base tables by rowid.
//
// The snapshot holds the rows' keys in order; a table dataset fetches the values on demand in
// pages, a query dataset reads its rows at open. A dataset sees its own inserts, edits and
// deletes, and rows written through other datasets only after Requery or Close/Open.
//
// A dataset run again on the same statement under the same schema (Requery) keeps its column
// list and the fields made from it, the same objects, unless a computed column's values decide
// their type. The class's code is split by concern: dataset.cpp (states, navigation,
// FindField), datasetsnapshot.cpp (the read at open), datasetruns.cpp (rows read after it: the
// run a walk steps, rows by rowid, the passes' narrow run), datasetpacked.cpp (a result read
// whole), datasetbuffers.cpp (order, filter, record buffers), datasetkeys.cpp (a table's key
// list, lazy and paged), datasetsearch.cpp (Locate, Lookup, ForEachRow, ForEachStoredRow),
// datasetlookup.cpp (the index behind a query's Lookup) and datasetediting.cpp (edit, insert,
// post, delete).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/fields.h"
#include "platform/db/selectrowids.h"
#include "platform/rtl/sysutils.h"

class TConnection;
class TDataSource;
namespace datasetdetail {
class PackedRows;
}
class TDataLink;
struct sqlite3_stmt;
struct SqliteError;

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
};

// Options of Locate.
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// A bookmark is the record's key: it stays valid across Requery while the row exists.
struct TBookmark {
    std::vector<int64_t> key;
    bool IsNull() const { return key.empty(); }
    bool operator==(const TBookmark& o) const { return key == o.key; }
};

// Bookmarks one after another in one block (bookmark r's parts from starts[r] to
// starts[r + 1]): a list of a recording's many thousand rows costs no allocation per row.
struct TBookmarkList {
    std::vector<int64_t> keys;
    std::vector<size_t> starts{0};

    int size() const { return int(starts.size()) - 1; }
    void reserve(size_t count)
    {
        keys.reserve(count);
        starts.reserve(count + 1);
    }
    void add(const std::vector<int64_t>& key)
    {
        keys.insert(keys.end(), key.begin(), key.end());
        starts.push_back(keys.size());
    }
    void clear()
    {
        keys.clear();
        starts.assign(1, 0);
    }
    // Whether bookmark `row` is this key.
    bool holdsAt(size_t row, const std::vector<int64_t>& key) const
    {
        const size_t from = starts[row];
        return starts[row + 1] - from == key.size() &&
               std::equal(key.begin(), key.end(), keys.begin() + std::ptrdiff_t(from));
    }
    // Bookmark `row`'s hash, as qHashRange gives it for its key.
    size_t hashAt(size_t row) const
    {
        return qHashRange(keys.begin() + std::ptrdiff_t(starts[row]), keys.begin() + std::ptrdiff_t(starts[row + 1]));
    }
    TBookmark at(size_t row) const
    {
        TBookmark b;
        b.key.assign(keys.begin() + std::ptrdiff_t(starts[row]), keys.begin() + std::ptrdiff_t(starts[row + 1]));
        return b;
    }
};

// What one open reads of a long query past its first rows (TDataSet::QueryRowsAtOpen), asked by a
// caller that goes over the rows right after the open. The request ends with that open: a
// Requery, a Refresh or the next Open reads as usual. Given to a query that is open already, it
// is taken whole as well: everyRow or fieldsWithKeys read the rows its open left unread, in one
// run, and eachRow gets every row.
struct TReadAtOpen {
    // Every row with its values, from the open's one run of the statement.
    bool everyRow = false;
    // These data fields' stored values in every row, read in the pass that reads the rows' keys
    // and kept while nothing is written since: a ForEachRow over them runs the statement no
    // further time.
    QStringList fieldsWithKeys = {};
    // Hands these data fields' values of every row to `eachRow` as ForEachRow does, right after
    // the open. A result read whole, in the order of its statement and unfiltered, hands each
    // row over while it is read, sparing a second pass over it: `eachRow` then runs before
    // AfterOpen, and has seen rows when the open fails after them.
    std::vector<TField*> rowFields = {};
    std::function<void(const QVariantList& values)> eachRow = {};
};

// What a pass over every stored row (TDataSet::ForEachStoredRow) naming the fields it reads does
// with the rows the dataset does not hold yet.
enum class TUnreadRows {
    // Read from a run of the named fields' columns that keeps no row: a rule's pass over a long
    // query holds no more than a row.
    Pass,
    // Read into the dataset's own rows, where later moves and passes find them.
    Keep,
};

// A compiled filter expression. The filter syntax parser registers itself through
// SetFilterCompiler; until then only an empty filter is accepted.
class FilterPredicate {
public:
    virtual ~FilterPredicate();
    // True when the dataset's current record (read through its fields) passes.
    virtual bool matches(TDataSet& dataSet) = 0;
    // The names of the fields `matches` reads, where it reads nothing else of the record (a
    // filter expression's); none where it may read anything.
    virtual std::optional<QStringList> fieldNames() const;
};
using FilterCompiler = std::function<std::unique_ptr<FilterPredicate>(const QString& filter, TDataSet& dataSet)>;
void SetFilterCompiler(FilterCompiler compiler);

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& n) { name_ = n; }

    TConnection* Connection() const { return connection_; }
    void SetConnection(TConnection* c);

    // --- open, close and state ---------------------------------------------------------------
    void Open();
    // Opens reading what the request asks (TReadAtOpen).
    void Open(const TReadAtOpen& read);
    // Close keeps SQL, filter, order, fields and handlers; a pending edit is cancelled.
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool v) { v ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // Whether a record is being edited or inserted (dsEdit or dsInsert): the one way to ask
    // whether the dataset holds a record in edit.
    bool Editing() const { return state_ == dsEdit || state_ == dsInsert; }
    // Re-reads the snapshot and goes to its first row.
    void Requery();
    // Re-reads the snapshot and stays on the current record when it still exists (else the
    // first row).
    void Refresh();

    // --- fields --------------------------------------------------------------------------------
    // Declared fields: a dataset with declared fields has exactly these, in this order (a
    // missing column fails at open). Without declared fields the result's columns become fields
    // at open (and are removed at close).
    TField* AddField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    // Adds a lookup field in one call.
    TField* AddLookupField(const QString& name, TFieldType type, int size, TDataSet* lookupDataSet,
                           const QString& keyFields, const QString& lookupKeyFields, const QString& resultField);
    int FieldCount() const { return int(fields_.size()); }
    TField* Field(int i) const { return fields_[size_t(i)].get(); }
    TField* FindField(const QString& name) const;    // names compare without case; null when none
    TField* FieldByName(const QString& name) const;  // EDatabaseError "Feld 'x' nicht gefunden"
    QVariant FieldValue(const QString& name) const { return FieldByName(name)->Value(); }
    void SetFieldValue(const QString& name, const QVariant& v) { FieldByName(name)->SetValue(v); }
    // Field names in order.
    QStringList FieldNames() const;
    bool DefaultFields() const { return !declaredFields_; }

    // --- navigation (of the visible rows) -----------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns the distance moved
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 on an empty dataset or while inserting
    void SetRecNo(int recNo);

    // --- editing ------------------------------------------------------------------------------
    // Begin a new record. BeforeInsert fires first, with a record in edit still as it is; then
    // the record left in edit is posted when changed, else cancelled (CheckBrowseMode).
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    // Deletes the current record. BeforeDelete and the row's delete run in one transaction: rows
    // the rule removes with the record are kept when the record's own delete fails.
    void Delete();
    // Posts a pending edit (cancels it when nothing was changed).
    void CheckBrowseMode();
    // Lets the controls write their text into the fields (data sources' OnUpdateData).
    void UpdateRecord();
    bool Modified() const { return modified_; }
    // False for a dataset set read-only and for an open one whose rows cannot be written back
    // (a query with GROUP BY, DISTINCT, UNION, a sub-select in FROM, only computed columns, or
    // over a view); Edit, Insert and Delete then raise.
    bool CanModify() const { return !readOnly_ && (!Active() || updatable_); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    // --- search ------------------------------------------------------------------------------
    // Moves to the first visible row whose fields equal the values (one value or a list for
    // "a;b"); values are converted to the field types (EConvertError when impossible). Fires
    // BeforeScroll also when nothing is found; returns false then and stays.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    // The result fields ("a;b" gives a list) of the first visible row matching, without moving
    // and without events; Null on a miss.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);
    // The same, among the rows that also pass the condition (a compiled filter expression; null:
    // every row). Lookup fields with a CustomConstraint search this way.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields,
                    FilterPredicate* condition);

    // The two passes over the rows. Neither moves the cursor, computes calculated fields or
    // tells the data sources, and neither runs the statement for rows the dataset holds (read
    // at open or by a walk, or values a TReadAtOpen kept); rows it does not hold come from one
    // run of the statement.
    //
    // The stored values of these data fields in every visible row, in cursor order, each row
    // handed to `each` (values in the order of the fields, as the fields give them): for totals
    // over a whole result. A pending edit is posted first.
    void ForEachRow(const std::vector<TField*>& fields, const std::function<void(const QVariantList& values)>& each);
    // Every stored row, in the snapshot's order whatever the filter, handed to `each` with its
    // bookmark and whether it is visible (passes the filter), while the data fields read that
    // row's stored values (calculated and lookup fields read Null). The current record and the
    // state stay, nothing is posted and no event fires, so a rule computing calculated fields may
    // call it. `reads` names the data fields `each` reads (empty: all); only those hold values,
    // the others read Null. Rows not held are read into the dataset's own rows, where later
    // moves find them, unless `reads` names fields and `unread` is TUnreadRows::Pass: then they
    // come from a run of those fields' columns that keeps no row (a rule's pass over a long
    // query).
    //
    // Both passes raise EDatabaseError ("Feld 'x' nicht gefunden") for a field that is not a
    // data field of this dataset, before any row is handed over.
    void ForEachStoredRow(const std::function<void(const TBookmark& row, bool visible)>& each,
                          const std::vector<TField*>& reads = {}, TUnreadRows unread = TUnreadRows::Pass);
    // While ForEachStoredRow hands a row over: true when the fields read hold that row's values
    // as they are stored (or Null), false when one holds a value converted from another form
    // than the field takes (a real in a whole-number field, a text in a number field). A total
    // worked out from fields that hold them as stored is the one SQL works out.
    bool PassRowAsStored() const { return passRowAsStored_; }

    // --- bookmarks -------------------------------------------------------------------------------
    // While calculated fields are computed: the bookmark of the row being computed (empty for a
    // row not stored yet), which need not be the current row when a grid draws other rows.
    TBookmark GetBookmark() const;
    // The bookmark of the first stored row in the cursor's order, the filter ignored (empty when
    // there is none): where values that run on from row to row start.
    TBookmark FirstStoredBookmark() const;
    void GotoBookmark(const TBookmark& b);  // EDatabaseError when the row is gone
    bool BookmarkValid(const TBookmark& b) const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark& b) { GotoBookmark(b); }
    void FreeBookmark(TBookmark&) {}

    // --- order and filter ---------------------------------------------------------------------
    // Order by a field list "a;b" or "a,b" (a name may end in " DESC"); changeable while open.
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& names);
    const QString& Filter() const { return filter_; }
    void SetFilter(const QString& f);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool v);
    // The runtime's record filter event, used with Filtered.
    std::function<void(TDataSet* dataSet, bool& accept)> OnFilterRecord;

    // --- controls ------------------------------------------------------------------------------
    // Nest; while disabled data sources get no events and details do not follow. The last
    // EnableControls sends StateChange (when the state changed) and DataChange.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Calculated and lookup fields are computed again whenever a data field of the record being
    // edited or inserted changes, and the controls showing them follow (default true).
    bool AutoCalcFields() const { return autoCalcFields_; }
    void SetAutoCalcFields(bool v) { autoCalcFields_ = v; }

    // Tables of more rows than this read their keys in pages on demand (tests lower it).
    static void SetLazyKeyThreshold(int rows);
    static int LazyKeyThreshold();
    // Rows a table dataset keeps in its row cache before it lets rows go (16,384; at least two
    // pages), and rows of a long query read with their values at open (1,024; the rest are read
    // by key when first reached). Tests lower them to reach what lies beyond with small files.
    static void SetRowCacheLimit(int rows);
    static int RowCacheLimit();
    static void SetQueryRowsAtOpen(int rows);
    static int QueryRowsAtOpen();

    // The statement and parameters of a plain pass that reads the rows this dataset read at its
    // last open, in the order it read them (before its own order and filter): for a query its
    // translated SQL, for a table its rows, the master's condition and the key order.
    struct PlainSelect {
        QString sql;
        QVariantList params;
        QVariantMap namedParams;  // keys in lower case
        bool ordered = true;      // false: the dataset orders the rows itself (a query's IndexFieldNames)
    };
    PlainSelect SnapshotSelect() const;
    // Tests: a check called with every dataset right after it has read its rows (an open, a
    // requery or refresh, a detail following its master), in browse state; not while a check
    // runs. Null: none.
    static void SetSnapshotCheck(std::function<void(TDataSet&)> check);

    // --- clone -----------------------------------------------------------------------------------
    // Makes this (closed) dataset a copy of the source's snapshot and fields, opened on its
    // first row; it has its own cursor, order and filter and never moves the source.
    void Clone(TDataSet& source);

    // --- events --------------------------------------------------------------------------------
    using DataSetEvent = std::function<void(TDataSet*)>;
    DataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    DataSetEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    DataSetEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    DataSetEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    DataSetEvent OnNewRecord, OnCalcFields;
    // Fired when a Post fails after BeforePost (a required field is empty or the database refuses
    // the row); the record stays in its edit or insert state and the error goes on to the caller.
    DataSetEvent OnPostError;

    // --- for data sources, links and derived datasets -----------------------------------------
    const std::vector<TDataSource*>& DataSources() const { return dataSources_; }
    // Makes the fields read the visible row at 0-based position pos (calculated); -1 returns to
    // the current record. Used by buffered links to draw rows around the current one.
    void SetDisplayRow(int pos);
    // Rows and current position as links see them: while inserting, the new row counts and
    // stands at its insert position.
    int LinkRecordCount() const;
    int LinkCurrentPos() const;

protected:
    // What a concrete dataset reads.
    struct SelectPlan {
        // Query datasets: the SELECT text (already translated) and its parameters.
        QString sql;
        QVariantList params;      // positional parameters ("?")
        QVariantMap namedParams;  // ":name" parameters, keys in lower case
        // Table datasets: the base table, the condition and order of the key read (with params).
        QString table;
        QString where;
        QString orderBy;
        bool keyed = false;     // values fetched by rowid on demand
        bool readOnly = false;  // prepared under the read-only guard (text the user typed)
    };
    virtual SelectPlan selectPlan();
    // Runs in Insert just before OnNewRecord (a detail copies the master key here).
    virtual void afterInsertDefaults() {}
    // Re-reads the snapshot and goes to the first row with scroll events (a detail following
    // its master).
    void reloadFromFirst();
    // Runs the tests' snapshot check, if one is set (SetSnapshotCheck).
    void checkSnapshot();

    void checkActive() const;
    [[noreturn]] void raise(const QString& message) const;
    // A SQLite error met while reading, named after the dataset, of the class SqliteError gives.
    [[noreturn]] void raise(const SqliteError& error) const;

    // Every row of the snapshot in cursor order, the filter ignored, as keys.
    const std::vector<int64_t>& snapshotKeys() const
    {
        materializeKeys();
        return snap_;
    }
    // A data field's value in the row of a snapshot key, as the field gives it.
    QVariant storedValue(int64_t key, const TField* f);
    // Leaves the open state without events and lets go of the connection (destructors of
    // datasets that own their connection).
    void shutdown();

    QString name_;
    TConnection* connection_ = nullptr;

public:
    // A term of a table's key order, and a row whose place in it is known (datasetkeys.cpp).
    struct OrderTerm {
        QString column;  // quoted for SQL
        QString name;    // the column's name
        bool desc = false;
    };
    struct KeyAnchor {
        int64_t key = -1;
        QVariantList values;  // the row's values of the order terms
    };
    // The kinds of notification a dataset sends its data sources.
    enum class Event { StateChange, FieldChange, RecordChange, DataSetChange, Scroll, UpdateRecord };

private:
    friend class TField;
    friend class TDataSource;
    friend class TConnection;

    struct Row {
        std::vector<QVariant> values;  // result columns
        std::vector<int64_t> rowids;   // rowid of each base table (-1: none)
        bool missing = false;          // a keyed fetch found the row gone
        bool pinned = false;           // written by this dataset: never evicted
        bool unread = false;           // a query row whose values are read when first needed
        const char* packed = nullptr;  // a row of a result read whole, its values packed (datasetshared.h)
    };
    struct Buffer {
        std::vector<QVariant> values;  // by field index
        int pos = -1;
        int64_t key = -1;  // snapshot key of the stored row it holds; -1: none (a new row)
        bool valid = false;
    };
    // Gives the fields back the buffer they read when it goes: a search or a pass that reads
    // rows through the fields lends them another buffer meanwhile.
    struct ActiveRestore {
        TDataSet* ds;
        Buffer* saved;
        ~ActiveRestore() { ds->active_ = saved; }
    };
    struct BaseTable {
        QString name;
        QString aliasColumn;  // the INTEGER PRIMARY KEY column (rowid alias), if any
    };

    // snapshot
    void readSnapshot(bool buildFields);
    void reread(const TBookmark& keep);
    // False when the table holds a row under a negative rowid: nothing is read then.
    bool readKeyed(const SelectPlan& plan, bool buildFields);
    void readQuery(const SelectPlan& plan, bool buildFields);
    // Reads the rowids of a keyed result's rows after those read with their values, through a
    // statement that asks only the rowids; false (nothing read) when SQLite would not give them
    // in the order of the full query.
    bool readRowidsOnly(const SelectPlan& plan);
    // The result's columns as SQLite describes them; kept as they are when `sql` is the text
    // they were last read from under the same schema (columnsKept_ then tells bindFields).
    void readColumns(sqlite3_stmt* stmt, int firstColumn, const QString& sql, bool readOnly);
    // The same for "SELECT *" of a table (`sql`), from the columns its catalogue declares.
    void readTableColumns(const QStringList& names, const QStringList& types, const QString& sql);
    void bindFields();
    const std::vector<int64_t>& keys() const
    {
        materializeKeys();
        return filterActive_ ? vis_ : snap_;
    }
    int count() const { return lazyKeys_ ? lazyCount() : int(keys().size()); }
    // A lazy snapshot's row count, counted when first needed.
    int lazyCount() const;
    // Last of a large table whose rows were not counted: the last row is read by key and becomes
    // current; its position (the count less one) is counted only when something asks for it.
    bool lastWithoutCount();
    // Gives the current row its position if Last left it uncounted.
    void settlePosition() const
    {
        if (endPending_)
            lazyCount();
    }
    // True for a position of a row (a lazy snapshot reads the page instead of counting).
    bool validPos(int pos) const;
    // No rows at all (a lazy snapshot had more than the threshold at open).
    bool snapshotEmpty() const { return lazyKeys_ ? false : count() == 0; }

    // The key list of a table dataset (datasetkeys.cpp). The keys come in the cursor order: the
    // order fields, then the rowid. A large table's keys are read in pages by key, each page
    // starting from a row whose place is known (an anchor), so that reading the whole list is
    // linear and a position is reached with one indexed query.
    // The keys of a table read at open: all of them, or none yet for a large table.
    bool readKeys(const SelectPlan& plan);
    const std::vector<int64_t>& keyPage(int page) const;
    // The key at a position of the cursor order (read with its page while the keys are lazy).
    int64_t keyAt(int pos) const;
    // Reads every key of a lazy snapshot into snap_ (for work on the whole key list).
    void materializeKeys() const;
    QString keyOrder(bool reverse) const;
    // The keys after the anchor in the cursor order (before it when reverse), the anchor itself
    // not included; without an anchor from the first (or the last) row. Skips `offset` rows and
    // reads at most `limit` (0: all). first/last receive the edge rows read, in reading order.
    std::vector<int64_t> keyRun(const KeyAnchor* anchor, bool reverse, int offset, int limit, KeyAnchor* first,
                                KeyAnchor* last) const;
    // The rows of that run, counted.
    int keyRunCount(const KeyAnchor* anchor, bool reverse) const;
    // A stored row's order values (false when the row is not in the snapshot's table range).
    bool keyAnchorOf(int64_t key, KeyAnchor& anchor) const;
    // The position of a stored row in a lazy snapshot (a count of the rows before it), -1 when
    // the row is not part of it.
    int lazyPosition(int64_t key) const;
    // True when no index gives the rows in the key order: every page would sort the whole table,
    // so the keys are read whole, sorted once, when a position is first needed.
    bool keyOrderUnindexed() const;
    // True when an edit of these result columns moves a row in a lazy snapshot's order.
    bool changesKeyOrder(const std::vector<int>& cols) const;
    // The position of a key among the visible rows, -1 when none (kept in a map until the rows,
    // their order or the filter change).
    int findKey(int64_t key) const;
    // Whether the field is the column that holds the rowid of a keyed dataset's table.
    bool isRowidAlias(const TField* f) const;
    // The position of a bookmark's row among the visible rows, -1 when none.
    int positionOfBookmark(const TBookmark& b) const;
    const Row& rowAt(int pos);
    Row& rowByKey(int64_t key, int posHint);
    // Reads every row of a query that is not held yet (none for a table, which reads its rows
    // by pages), in one run of its statement where one may serve.
    void readUnreadRows();
    void fetchKeys(const std::vector<int64_t>& wanted);
    // Reads the values of a query's rows not read at open: from the run of its statement that a
    // walk keeps stepping (readByRun), else the row asked for and the unread ones around its
    // position, by their rowids.
    void fetchQueryRows(int64_t key, int posHint);
    // A walk through a keyed query's rows past its first read takes them from one run of its
    // statement, stepped forward as the rows are reached and kept stepping between the reads.
    // False when no run serves the row: it lies too far ahead of the run (a jump), or the
    // result no longer gives the snapshot's rows in their order (written since), or the
    // connection wrote while a run went on.
    bool readByRun(int64_t key, int posHint);
    // Resets the run and gives its statement back to the connection's cache.
    void endRun();
    // Whether a row at or after this one is still unread.
    bool unreadFrom(size_t row);
    // A run of the query giving only these fields' columns when SQLite reads the rows in the
    // same order for them (else the whole statement), acquired and bound; `at` receives each
    // field's column in it. Null when it cannot be prepared.
    sqlite3_stmt* narrowStatement(const std::vector<TField*>& fields, std::vector<int>& at);
    // The one loop of the passes over rows not read yet: a narrow run of the fields' columns,
    // stepped from the first row and keeping none, hands `each` the rows of rows_ from `from` on
    // (row k, the run standing on it, each field's column in the run) until `each` returns
    // false, the run gives other rows than the snapshot's (the result changed since it was
    // read), or the caller wrote. False (nothing handed over) when no run may serve.
    using NarrowRow = std::function<bool(size_t k, sqlite3_stmt* run, const std::vector<int>& at)>;
    bool narrowRun(size_t from, const std::vector<TField*>& fields, const NarrowRow& each);
    // Raises "Feld 'x' nicht gefunden" for a field a pass names that is not a data field of this
    // dataset (null, another dataset's, calculated or lookup).
    void checkPassFields(const std::vector<TField*>& fields) const;
    // ForEachStoredRow with the fields `each` reads, from a narrow run; false (nothing handed
    // over) when it does not apply.
    bool storedRowsByRun(const std::vector<TField*>& reads, const std::function<void(const TBookmark&, bool)>& each);
    // ForEachRow's rows from position `from` on, from a narrow run; returns the position where
    // the caller goes on (the count when done).
    int passByRun(int from, const std::vector<TField*>& fields, const std::function<void(const QVariantList&)>& each);
    // The connection's look at a run: ends it when it stepped no row since the last look (the
    // walk paused: nothing holds the file meanwhile); true while it goes on.
    bool endIdleRun();
    // A pass of the layer's own over the rows (a search, a sort, a filter, an index, a pass over
    // every row) ends the run it started when it is over: no walk goes on after it.
    struct OwnPass {
        explicit OwnPass(TDataSet* d) : ds(d), running(d->run_.stmt != nullptr) {}
        ~OwnPass()
        {
            if (!running)
                ds->endRun();
        }
        OwnPass(const OwnPass&) = delete;
        OwnPass& operator=(const OwnPass&) = delete;
        TDataSet* ds;
        bool running;
    };
    void rebuildVisible();
    // The data fields a filter expression reads, when it reads no other (empty: it may read
    // calculated fields, or the record filter event decides).
    std::vector<TField*> filterDataFields() const;
    // After the filter or its switch changed: the visible rows rebuilt, the first of them current
    // and the controls told.
    void showFilteredFromFirst();
    void sortSnapshot();
    bool evaluateFilter(int64_t key);
    void clearSnapshot();
    // A statement of this dataset's, reset: prepared at its first use (or taken from the
    // connection's cache) and held until the dataset closes. readOnly: under the read-only guard.
    sqlite3_stmt* statement(const QString& sql, bool readOnly = false);
    // Gives a statement back to the connection's cache (finalised when the connection is gone).
    void releaseStatement(sqlite3_stmt* stmt) const;
    int execStatement(const QString& sql, const QVariantList& params);
    TBookmark bookmarkOf(int64_t key);

    // buffers and fields
    void loadBuffer(Buffer& b, int pos);
    // The buffer's values from a stored row, each written once: a data field's from its column
    // (Null where the row has no such column), every other field's emptied.
    // True when every value went in as it is stored (storeFromStorage).
    bool fillStored(Buffer& b, const Row& r) const;
    void calcBuffer(Buffer& b);
    void loadCurrent();
    QVariant fieldValue(const TField* f) const;
    // The value itself where the active buffer keeps it, for a read that looks at it at once (a
    // number taken from a row costs no copy); a null value where there is none. Inline below: a
    // pass reads it for every field of every row.
    inline const QVariant& fieldValueRef(const TField* f) const;
    static const QVariant& noValue();
    QVariant oldFieldValue(const TField* f) const;
    void setFieldValue(TField* f, const QVariant& v);
    QVariant fromStorage(const TField* f, const QVariant& raw) const;
    // fromStorage into a value that is there already (a buffer's): a number goes in place. True
    // when the value is Null or goes in as it is stored, false when it was converted from another
    // form than the field takes (a real in a whole-number field, a text in a number field).
    bool storeFromStorage(QVariant& out, const TField* f, const QVariant& raw) const;
    // Hands the stored values of some data fields to a callback row by row (ForEachRow, and the
    // read of a TReadAtOpen's eachRow); defined in datasetshared.h.
    struct FieldPass;
    void resetDisplay()
    {
        active_ = &current_;
        display_.valid = false;
    }

    // operations
    void beginInsert(bool append);
    void writeRow();
    // The columns one base table is written and their values (datasetediting.cpp).
    struct PendingWrite {
        std::vector<int> cols;  // result columns written
        QVariantList vals;
    };
    std::vector<PendingWrite> collectWrites(bool inserting, int& statements) const;
    sqlite3_stmt* writeStatement(bool insert, size_t base, const std::vector<int>& cols);
    int runWrite(sqlite3_stmt* stmt, const QVariantList& vals);
    void takeOverPostedRow(Row& row, const std::vector<int64_t>& newRowids, bool inserting);
    void deleteRow();
    void checkRequired();
    // Every field's value within what the field can mean (TField::checkHeldRange).
    void checkHeldRanges() const;
    void checkCanModify() const;
    void setState(TDataSetState s);
    void fire(const DataSetEvent& e)
    {
        if (e)
            e(this);
    }
    void scrollTo(int pos, bool first, bool last);
    bool matchesRow(int pos, const std::vector<TField*>& fs, const QVariantList& vals, TLocateOptions options);
    // The search of a table dataset through SQL (datasetsearch.cpp): the rows whose key fields
    // may match, found by one query on the table with the fields' conditions, each checked as
    // the scan checks it, in cursor order. False when SQL cannot narrow the search (the caller
    // scans); else true with `key` the first row that matches and passes `accept`, -1 for none.
    bool searchByQuery(const std::vector<TField*>& fs, const QVariantList& vals, TLocateOptions options,
                       const std::function<bool(int64_t key)>& accept, int64_t& key);
    // Loads the record of a stored row into a buffer (calculated fields computed).
    void loadKeyBuffer(Buffer& b, int64_t key);
    // Loads the record at a position into the display buffer (calculated fields computed).
    void loadDisplay(int pos);
    std::vector<TField*> fieldList(const QString& names) const;
    // Drops the fields found by name (FindField, fieldList); called whenever the fields change.
    void forgetFieldNames();
    QVariantList keyValueList(const std::vector<TField*>& fs, const QVariant& values) const;
    QVariant rowFieldValue(int pos, TField* f);
    void notify(Event e, TField* f = nullptr, int distance = 0);
    void openLookupDataSets();
    FilterPredicate* lookupConstraint(TField* f);
    // The index of Lookup (datasetlookup.cpp): positions of the rows by their key values, built
    // on first use and dropped whenever the rows, their order or the filter change.
    struct LookupIndex {
        std::vector<TField*> fields;
        bool usable = true;  // false: a row holds a value the index cannot group; Lookup scans
        QHash<QByteArray, std::vector<int>> positions;  // in cursor order
    };
    const LookupIndex* lookupIndex(const std::vector<TField*>& fs);
    // The positions, in cursor order, of the rows whose key fields equal the values; false when
    // no index can serve these fields or values (the caller scans).
    bool indexedPositions(const std::vector<TField*>& fs, const QVariantList& vals, std::vector<int>& out);
    void dropLookupIndexes();

    TDataSetState state_ = dsInactive;
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    bool updatable_ = false;  // the open snapshot's rows can be written back
    // The snapshot holds a row under a negative rowid (written by another program): its rows are
    // read as they stand and not written back, as a negative key means no row here.
    bool negativeRowids_ = false;
    bool declaredFields_ = false;
    bool hasCalcs_ = false;
    bool autoCalcFields_ = true;
    int disableCount_ = 0;
    TDataSetState stateAtDisable_ = dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TDataSource*> dataSources_;

    SelectPlan plan_;
    bool keyed_ = false;
    QStringList columns_;       // result column names
    QStringList columnTypes_;   // declared types ("" for expressions)
    std::vector<int> colBase_;  // base table of each column, -1 for expressions
    QStringList colOrigin_;     // column name in its base table
    std::vector<BaseTable> bases_;
    std::vector<int64_t> snap_;  // keyed: rowids; else indexes into rows_
    // A large table's keys are counted at open and read in pages when a position is first
    // reached; snap_ stays empty until the whole list is needed.
    bool lazyKeys_ = false;
    mutable int lazyCount_ = 0;  // -1 until counted
    // Set while the current row is the last one and its position is not counted yet (cur_ means
    // nothing then); the row's order values for an anchor once it is.
    mutable bool endPending_ = false;
    KeyAnchor endAnchor_;
    int64_t lastRowid_ = 0;  // the largest rowid at the table's open
    mutable std::unordered_map<int, std::vector<int64_t>> keyPages_;
    std::vector<OrderTerm> orderTerms_;
    mutable std::map<int, KeyAnchor> anchors_;               // rows of a lazy snapshot by their position
    mutable int keyOrderUnindexed_ = -1;                     // -1 until asked
    mutable std::unordered_map<int64_t, int> keyPositions_;  // findKey's map; empty until asked
    std::vector<int64_t> vis_;                               // the visible keys while a filter is active
    bool filterActive_ = false;
    std::vector<Row> rows_;
    // Where the packed rows of a result read whole keep their values (shared with clones).
    std::shared_ptr<datasetdetail::PackedRows> packedRows_;
    // What the open under way was asked to read, and the pass that takes the rows as they are
    // read (a TReadAtOpen's eachRow); empty outside an open.
    TReadAtOpen readAtOpen_;
    FieldPass* readPass_ = nullptr;
    // Whether a row of snap_ is visible, for a pass over snap_ in its order that advances
    // `nextVisible` through vis_.
    bool visibleInPass(int64_t key, size_t& nextVisible) const;
    // Makes a packed row's values (when it is one) and returns it.
    Row& unpacked(Row& r);
    // A keyed query reads the values of its first rows at open and keeps only the keys of the
    // rest; they are read by key later, through its statement with the rowid columns.
    QString rowsSql_;
    int hiddenColumns_ = 0;
    // The query's text with the rowid columns of its tables, for the text last opened, and
    // whether it is read by those rowids (none of its tables a view), under the schema
    // generation it was read for.
    QString rowidSelectOf_;
    RowidSelect rowidSelect_;
    bool rowidSelectKeyed_ = false;
    std::vector<BaseTable> rowidSelectBases_;
    uint64_t rowidSelectGeneration_ = 0;
    // The statement whose columns columns_ describes (its text, the columns skipped, read-only
    // and the schema generation): a re-run of the same statement keeps them and, for fields
    // made from the columns, the fields themselves.
    QString columnsSql_;
    int columnsFirst_ = -1;
    bool columnsReadOnly_ = false;
    uint64_t columnsGeneration_ = 0;
    bool columnsKept_ = false;
    // Where the last read of unread rows ended (a position, or a row in the query's order when
    // it was read without one) and how many rows it read: a read that goes on from there reads
    // twice as many.
    int readAheadPos_ = -1;
    int64_t readAheadKey_ = -1;
    int readAheadRows_ = 0;
    // "Nothing written since": the connection's count of changes at a moment and, when taken
    // with it, the file's data version (which moves when another connection writes). Every fast
    // path over rows held or read ahead asks writtenSince of its stamp.
    struct WriteStamp {
        int64_t changes = -1;      // -1: no stamp
        int64_t dataVersion = -1;  // -1: this connection's writes only
    };
    WriteStamp writeStamp(bool otherConnections) const;
    // True when the stamp is none, or the connection (or, for a stamp with a data version,
    // another one) wrote since it was taken.
    bool writtenSince(const WriteStamp& stamp) const;
    // The run of a keyed query's statement (its text as read at open) that a walk steps: the
    // statement (held from the connection's cache, so no other user gets it and nothing resets
    // it under the walk), the row of rows_ its next step gives, the stamp when it started, and
    // the rows it stepped (against the count at the connection's last look). Rows before
    // firstUnread_ are all read.
    struct QueryRun {
        sqlite3_stmt* stmt = nullptr;
        size_t next = 0;
        WriteStamp stamp;
        int64_t steps = 0;
        int64_t stepsSeen = -1;
    };
    QueryRun run_;
    QString runSql_;
    size_t firstUnread_ = 0;
    // Past the last unread row (an upper bound, lowered as rows are read): no row from here on
    // needs the run.
    size_t lastUnread_ = SIZE_MAX;
    // The stamp of the open that left rows unread: while nothing was written since, a row looked
    // up by its rowid in a query of every column of one table is the table's row, and the kept
    // values below hold. runEndStamp_: the stamp of the last run or pass that ended (none: no
    // run ended); a run starts again only when the connection wrote nothing since, so a walk
    // that writes as it goes is read by rowids (one run per write would cost a run per row).
    WriteStamp readStamp_;
    WriteStamp runEndStamp_;
    // True while no run may start again: the connection wrote since the last one ended.
    bool runWrittenOver() const { return runEndStamp_.changes >= 0 && writtenSince(runEndStamp_); }
    // The stored values of the fields a TReadAtOpen named, read with the keys at open: keptColumns_
    // their result columns, keptValues_ row by row (a row of rows_ at keptValues_[k * columns]),
    // valid while nothing was written since readStamp_.
    std::vector<int> keptColumns_;
    std::vector<QVariant> keptValues_;
    // True while the kept values are those the rows hold.
    bool keptValuesHold() const { return !keptColumns_.empty() && !writtenSince(readStamp_); }
    // The kept value of a row by result column; null when none is kept for it.
    const QVariant* keptValue(size_t row, int column) const;
    // A query of every column of one table, as the statement declares its columns' origins: a
    // row of it is the table's row with that rowid while nothing was written since the open.
    bool everyColumnOfOneTable() const;
    bool runRefused_ = false;  // the result differs from the snapshot: rows are read by rowids
    std::unordered_map<int64_t, Row> cache_;
    QHash<QString, sqlite3_stmt*> stmts_;
    struct WriteStatement {
        std::vector<int> cols;
        bool insert = false;
        size_t base = 0;
        sqlite3_stmt* stmt = nullptr;  // owned by stmts_
    };
    QHash<quint64, WriteStatement> writeStmts_;  // INSERT / UPDATE by the columns they write
    Row emptyRow_;

    int cur_ = -1;
    int prevCur_ = -1;
    int insertPos_ = -1;
    bool appending_ = false;
    Buffer current_;
    Buffer old_;
    Buffer display_;
    Buffer* active_ = &current_;
    bool inCalc_ = false;
    // The row a pass hands over holds its values as stored (PassRowAsStored).
    bool passRowAsStored_ = true;
    // The edited record's calculated and lookup fields wait for their next read: set while the
    // controls are disabled (nobody is told of their changes then), so bulk writes that set many
    // fields of a record compute them once instead of after every field.
    mutable bool calcStale_ = false;

    QString indexFieldNames_;
    QString filter_;
    bool filtered_ = false;
    std::unique_ptr<FilterPredicate> filterPredicate_;
    bool isClone_ = false;
    std::vector<std::unique_ptr<LookupIndex>> lookupIndexes_;
    int64_t rowsLetGo_ = 0;                       // counts the times the row cache let rows go
    mutable QHash<QString, TField*> fieldNames_;  // FindField's answers by the name asked
    // The answers by where the asked name's characters lie: a rule names its fields with
    // literals, whose characters stay in one place, so a row's rules find their fields without
    // hashing the names again. Open addressing by the characters' address; emptied when three
    // quarters full (names made anew for each call fill it).
    struct RecentFieldName {
        QString name;  // holds the characters, so their place is not taken by another name
        TField* field = nullptr;
    };
    mutable std::array<RecentFieldName, 64> recentFieldNames_;
    mutable int recentFieldNameCount_ = 0;
    static size_t recentSlot(const QChar* characters)
    {
        return size_t((quint64(reinterpret_cast<quintptr>(characters)) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    mutable QHash<QString, std::vector<TField*>> fieldLists_;
};

// Keeps a dataset's controls disabled while it lives: a fill stepping through the rows of a
// dataset that visible controls show tells them once, when it is done, instead of at every row.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet& dataSet) : dataSet_(dataSet) { dataSet_.DisableControls(); }
    ~TControlsDisabled() noexcept(false)
    {
        if (std::uncaught_exceptions() == exceptions_) {
            dataSet_.EnableControls();
            return;
        }
        try {
            dataSet_.EnableControls();
        } catch (...) {
            // the error already on its way is the one reported
        }
    }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet& dataSet_;
    int exceptions_ = std::uncaught_exceptions();
};

inline const QVariant& TDataSet::fieldValueRef(const TField* f) const
{
    if (state_ == dsInactive)
        return noValue();
    if (calcStale_ && active_ == &current_ && f->fieldKind_ != fkData && !inCalc_ && (Editing() || state_ == dsBrowse))
        const_cast<TDataSet*>(this)->calcBuffer(const_cast<TDataSet*>(this)->current_);
    const auto& v = active_->values;
    return size_t(f->index_) < v.size() ? v[size_t(f->index_)] : noValue();
}

inline const QVariant& TField::valueRef() const
{
    return dataSet_ ? dataSet_->fieldValueRef(this) : TDataSet::noValue();
}
