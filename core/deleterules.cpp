// The rules that keep a delete whole: a unit, plan, equipment item or route goes together with
// every row that belongs only to it, in the transaction of its own delete, so that neither the
// file nor a backup of it keeps what the user deleted. Which rows belong to a row is what the
// schema declares: the links to its table ON DELETE CASCADE (core/schemalinks.h). Rows that only
// name it (a unit's block, its sport) are the other links', which keep the row they name: a
// block or a lookup row named by any row is not deleted.
#include <utility>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/schemalinks.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

namespace {

// Links run in a circle nowhere; a schema that made one would not loop here.
constexpr int kDeepestOwnedRows = 8;

QString tableOf(const TDataSet& dataSet)
{
    const auto* table = dynamic_cast<const TTable*>(&dataSet);
    return table ? table->TableName() : QString();
}

}  // namespace

void TorvServer::deleteOwnedRows(TDataSet& parent)
{
    const QString table = tableOf(parent);
    for (const TDeclaredLink& link : LinksTo(table))
        if (link.onDelete == TDeclaredLink::odCascade) {
            // The row by the column the first link names; links naming another column of it
            // find it by that column.
            deleteOwnedRows(table, link.parentColumn, parent.FieldByName(link.parentColumn)->Value());
            return;
        }
}

void TorvServer::deleteOwnedRows(const QString& parentTable, const QString& keyColumn, const QVariant& key)
{
    deleteRowsOwnedBy(parentTable, keyColumn + QStringLiteral(" = ?"), keyColumn, key, 0);
}

// The rows of every table that the rows of `table` passing `where` (with the one parameter `key`)
// own, their own owned rows first. `keyColumn` is a column of `table` that holds `key` in every
// such row (or empty): the rows naming it are found by the key itself.
void TorvServer::deleteRowsOwnedBy(const QString& table, const QString& where, const QString& keyColumn,
                                   const QVariant& key, int depth)
{
    if (depth >= kDeepestOwnedRows)
        return;
    for (const TDeclaredLink& link : LinksTo(table)) {
        if (link.onDelete != TDeclaredLink::odCascade)
            continue;
        const bool direct = !keyColumn.isEmpty() && link.parentColumn.compare(keyColumn, Qt::CaseInsensitive) == 0;
        const QString owned = direct ? link.column + QStringLiteral(" = ?")
                                     : link.column + QStringLiteral(" IN (SELECT ") + link.parentColumn +
                                           QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where +
                                           QLatin1Char(')');
        deleteRowsOwnedBy(link.table, owned, direct ? link.column : QString(), key, depth + 1);
        const int gone =
            orvDB.Execute(QStringLiteral("DELETE FROM ") + link.table + QStringLiteral(" WHERE ") + owned, {key});
        if (gone > 0 && !ownedRowsGone_.contains(link.table, Qt::CaseInsensitive))
            ownedRowsGone_ << link.table;
    }
}

bool TorvServer::rowNamedByOthers(TDataSet& parent)
{
    // Every link names its parent's key (the delete rules' test holds the schema to that).
    const QString table = tableOf(parent);
    for (const TDeclaredLink& link : LinksTo(table))
        if (link.onDelete != TDeclaredLink::odCascade)
            return RowNamedByOthers(orvDB, table, parent.FieldByName(link.parentColumn)->Value());
    return false;
}

void TorvServer::deleteUnitById(qint64 id)
{
    const auto column = [this, id](const char* name) {
        return orvDB.ExecuteNativeScalar(
            QStringLiteral("SELECT %1 FROM daten WHERE dat_Id = ?").arg(QLatin1String(name)), {id});
    };
    noteUnitDeleting(int(id), column("Datum").toDouble(), column("Ort").toString(), column("trainingsblock").toInt());
    TTransaction transaction(orvDB);
    deleteOwnedRows(QStringLiteral("DATEN"), QStringLiteral("dat_Id"), id);
    orvDB.Execute(QStringLiteral("DELETE FROM daten WHERE dat_Id = ?"), {id});
    transaction.Commit();
    readOwnedRowsAgain();
    tellUnitDeleted();
}

// The open datasets over a table that lost rows show what the file holds again.
void TorvServer::readOwnedRowsAgain()
{
    const QStringList gone = std::exchange(ownedRowsGone_, {});
    auto readAgain = [&gone](const char* table, std::initializer_list<TDataSet*> dataSets) {
        if (!gone.contains(QString::fromLatin1(table), Qt::CaseInsensitive))
            return;
        for (TDataSet* ds : dataSets)
            if (ds->Active() && ds->State() == dsBrowse)
                ds->Requery();
    };
    readAgain("zeit", {&zeitAll, &zeitLookup});
    readAgain("EQDATEN", {&eqdaten});
    readAgain("plan_daten", {&plan_daten, &pDaten});
    readAgain("streckez", {&strPunkte});
}

void TorvServer::PlanBeforeDelete(TDataSet* dataSet)
{
    ownedRowsGone_.clear();
    deleteOwnedRows(*dataSet);
}

void TorvServer::PlanAfterDelete(TDataSet*)
{
    readOwnedRowsAgain();
}

void TorvServer::equipmentAfterDelete(TDataSet*)
{
    readOwnedRowsAgain();
}

void TorvServer::streckeBeforeDelete(TDataSet* dataSet)
{
    ownedRowsGone_.clear();
    deleteOwnedRows(*dataSet);
}

void TorvServer::streckeAfterDelete(TDataSet*)
{
    readOwnedRowsAgain();
}

// A block is deleted only while no unit names it: the block manager looks first and says so; a
// unit written since, or another path, meets the same refusal here.
void TorvServer::trainblockmanBeforeDelete(TDataSet* dataSet)
{
    if (dataSet->State() == dsInsert || !rowNamedByOthers(*dataSet))
        return;
    MessageDlg(LoadStr(msg::BlockHasUnits), mtInformation, TMsgDlgButtons{mbOK});
    throw EAbort();
}

void TorvServer::trainblockBeforeDelete(TDataSet* dataSet)
{
    trainblockmanBeforeDelete(dataSet);
}
