/*
 * Reads one table of the connection's database as a dataset, optionally limited to the detail rows
 * of a master's current row. selectPlan builds the ORDER BY from IndexFieldNames and, when a
 * master source and MasterFields are set, a WHERE of "= ?" conditions bound to the master's
 * current values, which it records in lastMasterValues_. A MasterLink on the master source calls
 * MasterChanged, which re-reads the rows only when those values differ from the recorded ones.
 * afterInsertDefaults copies the same values into a new row's detail fields.
 */
#include "platform/db/table.h"

#include <QCoreApplication>

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/selectrowids.h"
#include "platform/db/statementcache.h"

namespace {

// Follows the master's current row for its detail table.
class MasterLink : public TDataLink {
public:
    explicit MasterLink(TTable* detail) : detail_(detail) {}

protected:
    void activeChanged() override { detail_->MasterChanged(); }
    void dataSetChanged() override { detail_->MasterChanged(); }
    void dataSetScrolled(int) override { detail_->MasterChanged(); }
    void recordChanged(TField* field) override
    {
        // Only a change of the whole record (null field) reaches MasterChanged; an edit of a
        // single master field does not re-read the detail.
        if (!field)
            detail_->MasterChanged();
    }

private:
    TTable* detail_;
};

// Each name keeps " DESC" as its one written direction and drops a trailing " ASC" (any case),
// e.g. "Name desc;Age asc" gives the quoted Name with " DESC", then the quoted Age.
QString orderClause(const QString& names)
{
    QStringList parts;
    for (QString n : SplitFieldNames(names)) {
        QString dir;
        if (n.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            dir = QStringLiteral(" DESC");
            n = n.left(n.size() - 5).trimmed();
        } else if (n.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            n = n.left(n.size() - 4).trimmed();
        }
        parts << QuoteIdentifier(n) + dir;
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

TTable::TTable() = default;

TTable::~TTable()
{
    masterLink_.reset();
}

void TTable::SetTableName(const QString& name)
{
    // The same name leaves an open table open; any other name closes it first, so the old table's
    // rows never stand under the new name.
    if (name == tableName_)
        return;
    Close();
    tableName_ = name;
}

void TTable::CheckColumns(TConnection* connection) const
{
    TConnection* c = connection ? connection : Connection();
    // Without a connection, with default fields or without a table name, nothing is checked.
    if (!c || DefaultFields() || tableName_.isEmpty())
        return;
    const TStatementCache::TableInfo info = c->Statements().Table(tableName_);
    if (!info.exists)
        throw EDatabaseError(QCoreApplication::translate("Table", "In der Datenbank \"%1\" fehlt die Tabelle \"%2\".")
                                 .arg(c->FileName(), tableName_));
    for (int i = 0; i < FieldCount(); ++i) {
        const TField* f = Field(i);
        // Only data fields are checked, case-insensitively, so a field "Name" matches a column
        // "name"; the first missing one throws.
        if (f->FieldKind() == fkData && !info.names.contains(f->FieldName(), Qt::CaseInsensitive))
            throw EDatabaseError(QCoreApplication::translate(
                                     "Table", "In der Datenbank \"%1\" fehlt der Tabelle \"%2\" die Spalte \"%3\".")
                                     .arg(c->FileName(), tableName_, f->FieldName()));
    }
}

void TTable::SetMasterSource(TDataSource* ds)
{
    masterSource_ = ds;
    if (!ds) {
        // Without a source the detail follows nothing; masterFields_ is kept for a later source.
        masterLink_.reset();
        return;
    }
    // The link is made once and only re-pointed on later calls.
    if (!masterLink_)
        masterLink_ = std::make_unique<MasterLink>(this);
    masterLink_->SetDataSource(ds);
}

void TTable::SetMasterFields(const QString& names)
{
    masterFields_ = names;
    // A closed table uses the new fields at its next open.
    if (Active())
        reloadFromFirst();
}

QStringList TTable::detailFieldNames() const
{
    // With MasterFields "a;b" and IndexFieldNames "x;y;z" this gives x, y; with IndexFieldNames
    // "x" (too few) it gives a, b themselves.
    const QStringList master = SplitFieldNames(masterFields_);
    QStringList index = SplitFieldNames(IndexFieldNames());
    if (index.size() >= master.size())
        return index.mid(0, master.size());
    return master;
}

QVariantList TTable::masterValues() const
{
    QVariantList vals;
    TDataSet* m = masterSource_ ? masterSource_->DataSet() : nullptr;
    // Each name gives one value, a null one while the master is missing or inactive, so the list
    // is as long as MasterFields.
    for (const QString& n : SplitFieldNames(masterFields_))
        vals << (m && m->Active() ? m->FieldByName(n)->Value() : QVariant());
    return vals;
}

TDataSet::SelectPlan TTable::selectPlan()
{
    if (tableName_.isEmpty())
        raise(QCoreApplication::translate("Table", "Kein Tabellenname angegeben"));
    SelectPlan plan;
    plan.table = tableName_;
    plan.orderBy = orderClause(IndexFieldNames());
    if (masterSource_ && !masterFields_.isEmpty()) {
        // Recorded here so that MasterChanged compares the master with the values these rows were
        // read with.
        lastMasterValues_ = masterValues();
        QStringList conds;
        for (const QString& n : detailFieldNames())
            conds << QuoteIdentifier(n) + QStringLiteral(" = ?");
        plan.where = conds.join(QStringLiteral(" AND "));
        // The parameters follow the master names in order, as the conditions follow
        // detailFieldNames, which has as many entries.
        plan.params = lastMasterValues_;
    }
    const TStatementCache::TableInfo info = connection_->Statements().Table(tableName_);
    if (!info.exists)
        raise(QCoreApplication::translate("Table", "Tabelle '%1' nicht gefunden").arg(tableName_));
    if (info.view) {
        // A view has no rowid: its rows are read whole and not written.
        plan.sql = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(tableName_);
        if (!plan.where.isEmpty())
            plan.sql += QStringLiteral(" WHERE ") + plan.where;
        if (!plan.orderBy.isEmpty())
            plan.sql += QStringLiteral(" ORDER BY ") + plan.orderBy;
        return plan;
    }
    // Only a table, not a view, is marked keyed; its plan carries no SQL text of its own.
    plan.keyed = true;
    return plan;
}

void TTable::afterInsertDefaults()
{
    if (!masterSource_ || masterFields_.isEmpty())
        return;
    TDataSet* m = masterSource_->DataSet();
    if (!m || !m->Active())
        return;
    const QStringList master = SplitFieldNames(masterFields_);
    const QStringList detail = detailFieldNames();
    // Master field i goes into detail field i: MasterFields "a;b" with IndexFieldNames "x;y" sets
    // x from a and y from b.
    for (int i = 0; i < master.size() && i < detail.size(); ++i)
        FieldByName(detail[i])->SetValue(m->FieldByName(master[i])->Value());
}

void TTable::MasterChanged()
{
    if (!Active() || !masterSource_)
        return;
    const QVariantList vals = masterValues();
    // A scroll to a master row with the same key values does not re-read the detail.
    if (vals == lastMasterValues_)
        return;
    reloadFromFirst();
}
