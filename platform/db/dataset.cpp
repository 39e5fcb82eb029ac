// TDataSet: the state machine and what moves the cursor: creation, fields, open and close,
// navigation, search, bookmarks and the notification of data sources. Reading the snapshot,
// its order and filter and the record buffers are in datasetsnapshot.cpp; editing and writing
// rows back in datasetediting.cpp.
#include "platform/db/dataset.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/datasetshared.h"
#include "platform/db/datasource.h"
#include "platform/db/selectrowids.h"

namespace datasetdetail {

// The one compiler shared by every dataset, registered by SetFilterCompiler; it stays empty until
// one is set, and a function-local static is built on first use.
FilterCompiler& filterCompiler()
{
    static FilterCompiler compiler;
    return compiler;
}

QString readOnlyMessage()
{
    return QCoreApplication::translate("DataSet", "Kann eine Nur-Lesen-Datenmenge nicht ändern.");
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Orders two values for sorting and searching. Null and invalid values come first, text comes
// after every non-text value, byte arrays compare bytewise, and anything else compares as a
// double. Examples: Null against 5 gives -1, "1" against 2 gives 1 (text after number), and 2
// against 2.0 gives 0.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.typeId();
    const int tb = b.typeId();
    const bool sa = ta == QMetaType::QString;
    const bool sb = tb == QMetaType::QString;
    if (sa && sb)
        return CompareTextNoCase(a.toString(), b.toString());
    if (sa != sb)
        return sa ? 1 : -1;
    // If either side is a byte array, both sides are converted to byte arrays and compared
    // bytewise.
    if (ta == QMetaType::QByteArray || tb == QMetaType::QByteArray)
        return a.toByteArray() < b.toByteArray() ? -1 : (a.toByteArray() == b.toByteArray() ? 0 : 1);
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace datasetdetail

using namespace datasetdetail;

FilterPredicate::~FilterPredicate() = default;

// The default answer means `matches` may read any field, so callers cannot narrow what they read.
std::optional<QStringList> FilterPredicate::fieldNames() const
{
    return std::nullopt;
}

void SetFilterCompiler(FilterCompiler compiler)
{
    filterCompiler() = std::move(compiler);
}

// ---------------------------------------------------------------------------------------------

TDataSet::TDataSet() = default;

// Data sources that outlive the dataset get a null dataset pointer rather than a dangling one. The
// loop walks a copy of the list.
TDataSet::~TDataSet()
{
    shutdown();
    for (TDataSource* ds : std::vector<TDataSource*>(dataSources_))
        ds->dataSet_ = nullptr;
}

// Leaves the open state by setting state_ directly, not through setState, so no state notice or
// event goes out. An error from clearing the snapshot is swallowed, so the connection is still
// detached.
void TDataSet::shutdown()
{
    try {
        if (Active()) {
            // No events at destruction: the handlers' owners may be gone.
            state_ = dsInactive;
            clearSnapshot();
        }
    } catch (...) {
    }
    if (connection_)
        connection_->detach(this);
    connection_ = nullptr;
}

void TDataSet::SetConnection(TConnection* c)
{
    // The same connection again is a no-op and does not close the dataset. Any other value closes
    // the dataset first, with its close events, and a null connection only detaches.
    if (c == connection_)
        return;
    Close();
    if (connection_)
        connection_->detach(this);
    connection_ = c;
    if (connection_)
        connection_->attach(this);
}

void TDataSet::raise(const QString& message) const
{
    // A named dataset prefixes its messages, giving "Name: message".
    throw EDatabaseError(name_.isEmpty() ? message : name_ + QStringLiteral(": ") + message);
}

void TDataSet::raise(const SqliteError& error) const
{
    error.raise(name_.isEmpty() ? QString() : name_ + QStringLiteral(": "));
}

void TDataSet::checkActive() const
{
    if (!Active())
        raise(QCoreApplication::translate("DataSet", "Operation bei geschlossener Datenmenge nicht möglich"));
}

void TDataSet::checkCanModify() const
{
    // A change that cannot be written back is refused before it starts, never dropped at Post.
    if (!CanModify())
        raise(readOnlyMessage());
}

// --- fields ------------------------------------------------------------------------------------

TField* TDataSet::AddField(const QString& name, TFieldType type, int size, TFieldKind kind)
{
    if (Active())
        raise(QCoreApplication::translate("DataSet", "Felder können nur bei geschlossener Datenmenge angelegt werden"));
    // The first declared field drops any fields made from columns. From then on only declared
    // fields exist, and Close and a failed open keep them.
    if (!declaredFields_)
        fields_.clear();
    declaredFields_ = true;
    auto f = std::make_unique<TField>(this, name, type, size, kind);
    // index_ is the field's position in fields_. Record buffers hold values by this index, and
    // fieldValueRef reads them by it.
    f->index_ = int(fields_.size());
    fields_.push_back(std::move(f));
    // FindField also caches misses, so a null answer kept for this name would hide the new field
    // unless the caches are emptied here.
    forgetFieldNames();
    return fields_.back().get();
}

TField* TDataSet::AddLookupField(const QString& name, TFieldType type, int size, TDataSet* lookupDataSet,
                                 const QString& keyFields, const QString& lookupKeyFields, const QString& resultField)
{
    TField* f = AddField(name, type, size, fkLookup);
    f->SetLookupDataSet(lookupDataSet);
    f->SetKeyFields(keyFields);
    f->SetLookupKeyFields(lookupKeyFields);
    f->SetLookupResultField(resultField);
    return f;
}

// Looks in three places in turn: the recent slots keyed by the address of the name's characters,
// then the hash keyed by the exact text, then a case-insensitive scan of the fields. Whatever is
// found is written back into the earlier caches.
TField* TDataSet::FindField(const QString& name) const
{
    // Rules and lookups name the same fields again and again: the answer is kept by the name as
    // written until the fields change.
    constexpr size_t kSlots = std::tuple_size_v<decltype(recentFieldNames_)>;
    const auto remember = [this](const QString& n, TField* f) {
        if (!f)
            return;
        // The slots are emptied at 48 of 64 (three quarters). This keeps probe chains short and
        // guarantees that the probe loops below always reach an empty slot.
        if (recentFieldNameCount_ >= int(kSlots * 3 / 4)) {
            recentFieldNames_.fill(RecentFieldName());
            recentFieldNameCount_ = 0;
        }
        size_t slot = recentSlot(n.constData());
        while (recentFieldNames_[slot].field)
            slot = (slot + 1) % kSlots;
        recentFieldNames_[slot] = {n, f};
        ++recentFieldNameCount_;
    };
    // Linear probing from the address's slot. A name with equal text at another address misses
    // here and is answered from the hash.
    for (size_t slot = recentSlot(name.constData());; slot = (slot + 1) % kSlots) {
        const RecentFieldName& recent = recentFieldNames_[slot];
        if (!recent.field)
            break;
        if (recent.name.constData() == name.constData() && recent.name == name)
            return recent.field;
    }
    const auto known = fieldNames_.constFind(name);
    if (known != fieldNames_.constEnd()) {
        remember(name, *known);
        return *known;
    }
    TField* found = nullptr;
    for (const auto& f : fields_)
        if (sameName(f->FieldName(), name)) {
            found = f.get();
            break;
        }
    // A miss is stored as null, so asking again for a name with no field costs no scan. remember
    // keeps only hits.
    fieldNames_.insert(name, found);
    remember(name, found);
    return found;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        raise(QCoreApplication::translate("DataSet", "Feld '%1' nicht gefunden").arg(name));
    return f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->FieldName();
    return names;
}

std::vector<TField*> TDataSet::fieldList(const QString& names) const
{
    // Cached by the exact list text. An unknown name raises in FieldByName before anything is
    // cached.
    const auto known = fieldLists_.constFind(names);
    if (known != fieldLists_.constEnd())
        return *known;
    std::vector<TField*> out;
    for (const QString& n : SplitFieldNames(names))
        out.push_back(FieldByName(n));
    fieldLists_.insert(names, out);
    return out;
}

void TDataSet::forgetFieldNames()
{
    fieldNames_.clear();
    fieldLists_.clear();
    recentFieldNames_.fill(RecentFieldName());
    recentFieldNameCount_ = 0;
}

// --- open and close ---------------------------------------------------------------------------

void TDataSet::openLookupDataSets()
{
    for (const auto& f : fields_) {
        if (f->fieldKind_ != fkLookup || !f->lookupDataSet_)
            continue;
        // A lookup into the dataset itself is not opened, because it is the one being opened.
        // Lookup datasets that are already open are left as they are.
        if (f->lookupDataSet_ != this && !f->lookupDataSet_->Active())
            f->lookupDataSet_->Open();
        // A constraint that does not compile fails the open, not the first row read.
        lookupConstraint(f.get());
    }
}

namespace {

std::function<void(TDataSet&)>& snapshotCheck()
{
    static std::function<void(TDataSet&)> check;
    return check;
}

}  // namespace

void TDataSet::SetSnapshotCheck(std::function<void(TDataSet&)> check)
{
    snapshotCheck() = std::move(check);
}

void TDataSet::checkSnapshot()
{
    // The flag is shared by every dataset. A check that opens or re-reads other datasets does not
    // run the check again inside itself. The flag is cleared before the error is passed on.
    static bool running = false;
    if (!snapshotCheck() || running || state_ != dsBrowse)
        return;
    running = true;
    try {
        snapshotCheck()(*this);
    } catch (...) {
        running = false;
        throw;
    }
    running = false;
}

TDataSet::PlainSelect TDataSet::SnapshotSelect() const
{
    PlainSelect s;
    if (!keyed_) {
        s.sql = plan_.sql;
        s.params = plan_.params;
        s.namedParams = plan_.namedParams;
        // ordered is false when the dataset sorts a query's rows itself by IndexFieldNames.
        s.ordered = indexFieldNames_.isEmpty();
        return s;
    }
    // The rows a table's snapshot holds: those there at open, in the key order.
    s.sql = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(plan_.table) + QStringLiteral(" WHERE rowid <= ") +
            QString::number(lastRowid_);
    if (!plan_.where.isEmpty())
        s.sql += QStringLiteral(" AND (") + plan_.where + QLatin1Char(')');
    s.sql += QStringLiteral(" ORDER BY ") + keyOrder(false);
    s.params = plan_.params;
    s.namedParams = plan_.namedParams;
    return s;
}

void TDataSet::Open(const TReadAtOpen& read)
{
    if (Active()) {
        // An open dataset takes the request whole: the rows its open left unread are read now,
        // from one run, so that the passes after it find every row held, as after an open that
        // read them (values kept with the keys are then the rows' own).
        if (read.everyRow || !read.fieldsWithKeys.isEmpty())
            readUnreadRows();
        if (read.eachRow)
            ForEachRow(read.rowFields, read.eachRow);
        return;
    }
    // The rows are handed over as read only when the pass over the open result would give the
    // same: its data fields, the rows in the order read (the read checks order and filter as
    // BeforeOpen left them), none filtered out.
    const bool asRead = read.eachRow && std::all_of(read.rowFields.begin(), read.rowFields.end(), [this](TField* f) {
                            return f && f->DataSet() == this && f->FieldKind() == fkData;
                        });
    FieldPass pass(*this, read.rowFields, read.eachRow);
    {
        // The request ends with the open, however it ends.
        struct Reset {
            TDataSet* ds;
            ~Reset()
            {
                ds->readAtOpen_ = TReadAtOpen();
                ds->readPass_ = nullptr;
            }
        } reset{this};
        readAtOpen_.everyRow = read.everyRow;
        readAtOpen_.fieldsWithKeys = read.fieldsWithKeys;
        readPass_ = asRead ? &pass : nullptr;
        Open();
    }
    // When the open could not hand the rows over as they were read (sorted, filtered or not read
    // whole), the rows are handed over by a pass after the open instead.
    if (read.eachRow && !pass.rode)
        ForEachRow(read.rowFields, read.eachRow);
}

void TDataSet::Open()
{
    if (Active())
        return;
    // BeforeOpen fires before the connection is checked.
    fire(BeforeOpen);
    if (!connection_ || !connection_->Connected())
        raise(QCoreApplication::translate("DataSet", "Die Datenbankverbindung ist nicht geöffnet."));
    openLookupDataSets();
    try {
        readSnapshot(true);
        bindFields();
        // Browse state is set here only so that sorting, filtering and calculations can read
        // through the fields. It is set back to inactive below, so that setState sends a real
        // change from inactive to browse.
        state_ = dsBrowse;  // the order and filter read through the fields
        // A plan with an ORDER BY comes in order from SQL; only otherwise does the dataset sort
        // itself.
        if (plan_.orderBy.isEmpty())
            sortSnapshot();
        rebuildVisible();
        // An empty snapshot leaves no current row: cur_ is -1 and Eof is true.
        cur_ = snapshotEmpty() ? -1 : 0;
        bof_ = true;
        eof_ = snapshotEmpty();
        modified_ = false;
        // A calculation that fails on the first row fails the open, not half of it.
        loadCurrent();
    } catch (...) {
        // After a failure the dataset is closed, fields made from columns are dropped, and neither
        // AfterOpen nor any notice is sent.
        state_ = dsInactive;
        clearSnapshot();
        if (!declaredFields_) {
            fields_.clear();
            forgetFieldNames();
        }
        throw;
    }
    state_ = dsInactive;
    setState(dsBrowse);
    checkSnapshot();
    notify(Event::DataSetChange);
    fire(AfterOpen);
    // AfterScroll fires only when there is a record to stand on.
    if (!IsEmpty())
        fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    fire(BeforeClose);
    // The edit is dropped without Post or Cancel events; the state change alone tells the
    // controls.
    modified_ = false;
    setState(dsInactive);
    clearSnapshot();
    if (!declaredFields_) {
        fields_.clear();
        forgetFieldNames();
    }
    fire(AfterClose);
}

void TDataSet::Requery()
{
    checkActive();
    CheckBrowseMode();
    // Requery passes an empty bookmark, so reread stays on the first row. Refresh passes the
    // current row's bookmark.
    reread(TBookmark());
}

void TDataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    reread(GetBookmark());
}

void TDataSet::reread(const TBookmark& keep)
{
    // Unlike Open, no BeforeOpen or scroll event fires. A failure closes the dataset through
    // setState, so the controls hear of it.
    clearSnapshot();
    try {
        readSnapshot(false);
        bindFields();
        if (plan_.orderBy.isEmpty())
            sortSnapshot();
        rebuildVisible();
    } catch (...) {
        setState(dsInactive);
        clearSnapshot();
        if (!declaredFields_) {
            fields_.clear();
            forgetFieldNames();
        }
        throw;
    }
    cur_ = snapshotEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = snapshotEmpty();
    // When the kept row is found, cur_ moves to it and Bof is cleared. Eof stays false, because a
    // snapshot with that row is not empty.
    if (const int kept = positionOfBookmark(keep); kept >= 0) {
        cur_ = kept;
        bof_ = false;
    }
    loadCurrent();
    checkSnapshot();
    notify(Event::DataSetChange);
}

void TDataSet::reloadFromFirst()
{
    checkActive();
    CheckBrowseMode();
    // The scroll events enclose the whole re-read, as a move to the first row would.
    fire(BeforeScroll);
    clearSnapshot();
    readSnapshot(false);
    bindFields();
    if (plan_.orderBy.isEmpty())
        sortSnapshot();
    rebuildVisible();
    cur_ = snapshotEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = snapshotEmpty();
    loadCurrent();
    checkSnapshot();
    notify(Event::DataSetChange);
    fire(AfterScroll);
}

void TDataSet::Clone(TDataSet& source)
{
    source.checkActive();
    Close();
    if (connection_ != source.connection_)
        SetConnection(source.connection_);
    // isClone_ is set before BeforeOpen, so the handler already sees a clone.
    isClone_ = true;
    fire(BeforeOpen);
    plan_ = source.plan_;
    keyed_ = source.keyed_;
    columns_ = source.columns_;
    columnTypes_ = source.columnTypes_;
    colBase_ = source.colBase_;
    colOrigin_ = source.colOrigin_;
    // Clearing the column statement makes the clone's next re-read take its columns anew instead
    // of keeping the source's.
    columnsSql_.clear();  // the columns are the source's: not known as any statement's here
    columnsGeneration_ = 0;
    columnsKept_ = false;
    bases_ = source.bases_;
    updatable_ = source.updatable_;
    orderTerms_ = source.orderTerms_;
    lastRowid_ = source.lastRowid_;
    // For a lazy source this reads every key, so the copied snap_ holds the whole list.
    source.materializeKeys();
    snap_ = source.snap_;
    rows_ = source.rows_;
    packedRows_ = source.packedRows_;
    rowsSql_ = source.rowsSql_;
    runSql_ = source.runSql_;
    hiddenColumns_ = source.hiddenColumns_;
    emptyRow_ = source.emptyRow_;
    // Only pinned rows, the ones written through the source, are copied into the clone's cache.
    if (keyed_)
        for (const auto& kv : source.cache_)
            if (kv.second.pinned)
                cache_.insert(kv);
    try {
        openLookupDataSets();
        bindFields();
        state_ = dsBrowse;
        // The clone always sorts, because it has its own order independent of the source's plan.
        sortSnapshot();
        rebuildVisible();
    } catch (...) {
        state_ = dsInactive;
        clearSnapshot();
        throw;
    }
    state_ = dsInactive;
    cur_ = count() ? 0 : -1;
    bof_ = true;
    eof_ = count() == 0;
    state_ = dsBrowse;
    loadCurrent();
    state_ = dsInactive;
    setState(dsBrowse);
    notify(Event::DataSetChange);
    fire(AfterOpen);
    if (!IsEmpty())
        fire(AfterScroll);
}

// --- navigation -----------------------------------------------------------------------------

bool TDataSet::IsEmpty() const
{
    // While a record is being inserted, the dataset is not empty even when it has no stored rows.
    return !Active() || (snapshotEmpty() && state_ != dsInsert);
}

int TDataSet::RecordCount() const
{
    return Active() ? count() : 0;
}

int TDataSet::RecNo() const
{
    if (!Active() || state_ == dsInsert)
        return 0;
    // After Last on a large table the position is counted only now.
    settlePosition();
    if (cur_ < 0)
        return 0;
    return cur_ + 1;
}

void TDataSet::scrollTo(int pos, bool first, bool last)
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    const int n = count();
    // The position is clamped: with 5 rows, pos 9 gives 4 and pos -3 gives 0. Bof and Eof come
    // from the caller, not from the position, so SetRecNo(1) leaves Bof false.
    cur_ = n == 0 ? -1 : std::clamp(pos, 0, n - 1);
    bof_ = n == 0 || first;
    eof_ = n == 0 || last;
    loadCurrent();
    notify(Event::DataSetChange);
    fire(AfterScroll);
}

void TDataSet::First()
{
    scrollTo(0, true, false);
}

void TDataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    // A large table need not count its rows to reach the last one: only a view that shows the
    // position (a grid, RecNo) makes it count them.
    if (lazyKeys_ && lazyCount_ < 0 && !filterActive_) {
        fire(BeforeScroll);
        // The last row is read by key without counting the rows. cur_ has no meaning until
        // settlePosition counts them.
        if (lastWithoutCount()) {
            bof_ = false;
            eof_ = true;
            notify(Event::DataSetChange);
            fire(AfterScroll);
            return;
        }
        // When the last row cannot be read that way, the rows are counted and the dataset moves as
        // usual.
        const int n = count();
        cur_ = n == 0 ? -1 : n - 1;
        bof_ = n == 0;
        eof_ = true;
        loadCurrent();
        notify(Event::DataSetChange);
        fire(AfterScroll);
        return;
    }
    scrollTo(count() - 1, false, true);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    int moved = 0;
    // At Eof a forward move does nothing, but BeforeScroll and AfterScroll still fire and 0 is
    // returned.
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        bof_ = false;
        eof_ = false;
        const int n = count();
        // With 5 rows, cur_ 3 and MoveBy(3), the target 6 is clamped to 4, Eof is set and 1 is
        // returned. On an empty dataset the target becomes -1, and Eof or Bof is set with 0 moved.
        int target = cur_ + distance;
        if (target >= n) {
            target = n - 1;
            eof_ = true;
        }
        if (target < 0) {
            target = n == 0 ? -1 : 0;
            bof_ = true;
        }
        moved = target - cur_;
        cur_ = target;
        loadCurrent();
        notify(Event::Scroll, nullptr, moved);
    }
    fire(AfterScroll);
    return moved;
}

void TDataSet::SetRecNo(int recNo)
{
    checkActive();
    // RecNo is 0 while inserting, so asking for record 0 then changes nothing. Numbers out of
    // range are clamped by scrollTo.
    if (recNo == RecNo())
        return;
    scrollTo(recNo - 1, false, false);
}

// --- bookmarks ------------------------------------------------------------------------------

TBookmark TDataSet::bookmarkOf(int64_t key)
{
    TBookmark b;
    // For a keyed dataset the key is the table's rowid.
    if (keyed_) {
        b.key = {key};
        return b;
    }
    const Row& r = rows_[size_t(key)];
    if (!r.rowids.empty() && r.rowids[0] >= 0)
        b.key = r.rowids;
    else
        b.key = {-2 - key};  // a row without base table: valid until the snapshot is re-read
    return b;
}

TBookmark TDataSet::FirstStoredBookmark() const
{
    if (!Active())
        return TBookmark();
    // On a lazy snapshot this reads every key of the table.
    materializeKeys();
    return snap_.empty() ? TBookmark() : const_cast<TDataSet*>(this)->bookmarkOf(snap_.front());
}

TBookmark TDataSet::GetBookmark() const
{
    if (state_ == dsCalcFields)
        return active_->key >= 0 ? const_cast<TDataSet*>(this)->bookmarkOf(active_->key) : TBookmark();
    if (!Active())
        return TBookmark();
    settlePosition();
    if (cur_ < 0 || cur_ >= count())
        return TBookmark();
    return const_cast<TDataSet*>(this)->bookmarkOf(keyAt(cur_));
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    return positionOfBookmark(b) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    checkActive();
    const int pos = positionOfBookmark(b);
    if (pos < 0)
        raise(QCoreApplication::translate("DataSet", "Datensatz nicht gefunden"));
    scrollTo(pos, false, false);
}

// --- controls -------------------------------------------------------------------------------

void TDataSet::DisableControls()
{
    // Nested calls only count. The state at the outermost call is kept for EnableControls.
    if (disableCount_++ == 0)
        stateAtDisable_ = state_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    // The state is compared with the one at the outermost disable, so a state that changed and
    // changed back sends no StateChange.
    if (stateAtDisable_ != state_)
        notify(Event::StateChange);
    if (stateAtDisable_ != dsInactive && state_ != dsInactive)
        notify(Event::DataSetChange);
}

void TDataSet::notify(Event e, TField* f, int distance)
{
    // Notices are dropped while the controls are disabled, not queued. EnableControls sends a
    // single summary in their place.
    if (disableCount_ > 0)
        return;
    for (TDataSource* ds : std::vector<TDataSource*>(dataSources_))
        ds->dataEvent(e, f, distance);
}
