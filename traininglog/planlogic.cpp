/*
 * Plan-editing helpers over a TorvServer's datasets: posting the current plan, linking training
 * units to it through pDaten, removing links or whole units, and reading distance units. Link
 * inserts and unit deletions run inside a TTransaction on orvDB; on failure the datasets involved
 * are cancelled, closed or requeried and the exception propagates. Plain deletes run through the
 * delete_ query with a built statement, and plan_daten is reopened afterwards so that its rows
 * show the change.
 */
#include "traininglog/planlogic.h"

#include "core/orvdbserver.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"

namespace {

int currentPlanId(TorvServer& s)
{
    // The id of the row Plan is on; every link written below takes this value as pld_PlanID.
    return s.Plan.FieldByName(QStringLiteral("pla_ID"))->AsInteger();
}

void openLinks(TorvServer& s)
{
    // Opened only when closed, so an open pDaten keeps its position.
    if (!s.pDaten.Active())
        s.pDaten.Open();
}

// Writes one link row of the current plan through pDaten.
void insertLink(TorvServer& s, int planId, const QString& unitId)
{
    // Insert, both keys, then Post; a failing Post propagates to the caller's handler.
    s.pDaten.Insert();
    s.pDaten.FieldByName(QStringLiteral("pld_PlanID"))->SetAsInteger(planId);
    s.pDaten.FieldByName(QStringLiteral("pld_DatenID"))->SetAsString(unitId);
    s.pDaten.Post();
}

void execute(TorvServer& s, const QString& statement)
{
    // The shared query is closed before it gets new SQL text.
    s.delete_.Close();
    s.delete_.SetSQLText(statement);
    s.delete_.ExecSQL();
}

}  // namespace

bool PostCurrentPlan(TorvServer& s)
{
    if (!s.Plan.Active())
        return false;
    // Pending plan edits are posted; the result is false when there is no plan row.
    if (s.Plan.Editing())
        s.Plan.Post();
    return !s.Plan.IsEmpty();
}

void ReloadPlanUnits(TorvServer& s)
{
    s.plan_daten.Close();
    s.plan_daten.Open();
    // After the reopen, the change handler runs by hand with null arguments.
    s.dsPlanDataChange(nullptr, nullptr);
}

int AddUnitsToPlan(TorvServer& s, const QStringList& ids)
{
    // An empty list returns 0 without opening a transaction.
    if (ids.isEmpty())
        return 0;
    const int planId = currentPlanId(s);
    openLinks(s);
    try {
        TTransaction transaction(s.orvDB);
        for (const QString& id : ids)
            insertLink(s, planId, id);
        // One commit covers all the links; a failed insert leaves Commit unreached.
        transaction.Commit();
    } catch (...) {
        // pDaten is closed so that no half-inserted row stays; openLinks reopens it on the next
        // call.
        if (s.pDaten.Editing())
            s.pDaten.Cancel();
        s.pDaten.Close();
        throw;
    }
    return int(ids.size());
}

void PostNewPlanUnit(TorvServer& s)
{
    const int planId = currentPlanId(s);
    openLinks(s);
    bool unitSaved = false;
    try {
        TTransaction transaction(s.orvDB);
        // The unit is posted first so that its dat_Id exists for the link row.
        s.daten.Post();
        unitSaved = true;
        insertLink(s, planId, s.daten.FieldByName(QStringLiteral("dat_Id"))->AsString());
        transaction.Commit();
    } catch (...) {
        if (s.pDaten.Editing())
            s.pDaten.Cancel();
        s.pDaten.Close();
        if (unitSaved) {
            // The saved unit and the block made for it went with the rollback: the datasets
            // that showed them read the database again.
            s.daten.Requery();
            if (s.trainblock.Active())
                s.trainblock.Requery();
        }
        throw;
    }
}

void RemovePlanUnit(TorvServer& s, TPlanUnitRemoval how)
{
    TDataSet& units = s.plan_daten;
    if (!units.Active() || units.IsEmpty() || s.Plan.Editing())
        return;
    if (how == TPlanUnitRemoval::FromThisPlan) {
        // FromThisPlan deletes only this link row by its own id; the unit itself remains.
        execute(s, QStringLiteral("Delete From plan_daten where pld_Id = ") +
                       QString::number(units.FieldByName(QStringLiteral("pld_ID"))->AsInteger()));
        units.Close();
        units.Open();
        return;
    }

    // Otherwise every plan's links to the unit are deleted, and then the unit itself.
    const int unitId = units.FieldByName(QStringLiteral("pld_DatenID"))->AsInteger();
    TDataSet& daten = s.daten;
    daten.CheckBrowseMode();
    // The current daten id is remembered so that the cursor can return to it afterwards.
    const QVariant before = daten.IsEmpty() ? QVariant() : daten.FieldByName(QStringLiteral("dat_Id"))->Value();
    try {
        TTransaction transaction(s.orvDB);
        execute(s, QStringLiteral("Delete From plan_daten where pld_datenId = ") + QString::number(unitId));
        // The unit is deleted through daten when daten can locate it, and by id otherwise.
        if (daten.Locate(QStringLiteral("dat_Id"), unitId))
            daten.Delete();
        else
            s.deleteUnitById(unitId);
        transaction.Commit();
    } catch (...) {
        // After a failure, daten is read again and returned to the remembered row.
        daten.Requery();
        if (before.isValid())
            daten.Locate(QStringLiteral("dat_Id"), before);
        units.Close();
        units.Open();
        throw;
    }
    // When the deleted unit was the current one, there is nothing to return to.
    if (before.isValid() && before.toInt() != unitId)
        daten.Locate(QStringLiteral("dat_Id"), before);
    units.Close();
    units.Open();
}

QStringList DistanceUnitNames(TDataSet& distancespeed)
{
    QStringList names;
    if (!distancespeed.Active())
        return names;
    const TBookmark keep = distancespeed.GetBookmark();
    // The walk moves the cursor; the bookmark restores it if that row still exists.
    for (distancespeed.First(); !distancespeed.Eof(); distancespeed.Next())
        if (distancespeed.FieldByName(QStringLiteral("unt_type"))->AsInteger() == 1)
            names << distancespeed.FieldByName(QStringLiteral("unt_name"))->AsString();
    if (distancespeed.BookmarkValid(keep))
        distancespeed.GotoBookmark(keep);
    return names;
}

bool DistanceUnitFactor(TDataSet& distancespeed, const QString& unitName, double& factor)
{
    if (!distancespeed.Active() || unitName.isEmpty())
        return false;
    const QVariant calc = distancespeed.Lookup(QStringLiteral("unt_Name"), unitName, QStringLiteral("unt_calc"));
    // An unknown name or a null unt_calc returns false and leaves factor unchanged.
    if (!calc.isValid() || calc.isNull())
        return false;
    factor = calc.toDouble();
    return true;
}
