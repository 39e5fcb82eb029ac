// The rules that keep a delete whole: a unit, plan, equipment item or route goes together with
// every row that belongs only to it, in the transaction of its own delete, so that neither the
// file nor a backup of it keeps what the user deleted. Rows shared with other parents (a
// unit's block, the lookup rows a unit names, the sport of a best time) stay.
#include <span>
#include <utility>

#include "core/orvdbserver.h"
#include "platform/db/query.h"

namespace {

// A table whose rows belong to one parent row, and the column holding the parent's key.
struct OwnedRows {
    const char* table;
    const char* parentColumn;
};

const OwnedRows kOfUnit[] = {{"zeit", "zei_Id"}, {"EQDATEN", "EinheiIndex"}, {"plan_daten", "pld_DatenID"}};
const OwnedRows kOfPlan[] = {{"plan_daten", "pld_PlanID"}};
const OwnedRows kOfEquipment[] = {{"EQDATEN", "EqIndex"}};
const OwnedRows kOfRoute[] = {{"streckez", "StrIndex"}};

std::span<const OwnedRows> ownedRowsOf(TorvServer::TOwner parent)
{
    switch (parent) {
    case TorvServer::TOwner::owUnit:
        return kOfUnit;
    case TorvServer::TOwner::owPlan:
        return kOfPlan;
    case TorvServer::TOwner::owEquipment:
        return kOfEquipment;
    case TorvServer::TOwner::owRoute:
        return kOfRoute;
    }
    return {};
}

qint64 keyOf(TDataSet* dataSet, const char* field)
{
    return dataSet->FieldByName(QString::fromLatin1(field))->AsLargeInt();
}

}  // namespace

void TorvServer::deleteOwnedRows(TOwner parent, qint64 id)
{
    for (const OwnedRows& owned : ownedRowsOf(parent)) {
        const QString table = QString::fromLatin1(owned.table);
        const int gone = orvDB.Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, QString::fromLatin1(owned.parentColumn)), {id});
        if (gone > 0 && !ownedRowsGone_.contains(table, Qt::CaseInsensitive))
            ownedRowsGone_ << table;
    }
}

void TorvServer::deleteUnitById(qint64 id)
{
    const auto column = [this, id](const char* name) {
        return orvDB.ExecuteNativeScalar(
            QStringLiteral("SELECT %1 FROM daten WHERE dat_Id = ?").arg(QLatin1String(name)), {id});
    };
    noteUnitDeleting(int(id), column("Datum").toDouble(), column("Ort").toString(), column("trainingsblock").toInt());
    TTransaction transaction(orvDB);
    deleteOwnedRows(TOwner::owUnit, id);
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
    deleteOwnedRows(TOwner::owPlan, keyOf(dataSet, "pla_ID"));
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
    deleteOwnedRows(TOwner::owRoute, keyOf(dataSet, "StrIndex"));
}

void TorvServer::streckeAfterDelete(TDataSet*)
{
    readOwnedRowsAgain();
}
