// The questions about what windows hold in edit before the database closes, rows are inserted
// under the current unit or a window closes (TorvServer::closeQuery, TorvServer::leaveUnitEdit,
// AskAtCloseAbout).
#include "core/pendingedits.h"

#include <utility>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

namespace {

bool inEdit(const TDataSet& ds)
{
    return ds.Active() && ds.Editing();
}

}  // namespace

QString TorvServer::PendingQuestion(const TDataSet& dataSet) const
{
    const std::pair<const TDataSet*, int> questions[] = {
        {&daten, msg::AskSaveUnit},       {&tagebuch, msg::AskSaveDiaryEntry},  {&zeit, msg::AskSaveSplit},
        {&strecke, msg::AskSaveRoute},    {&strPunkte, msg::AskSaveRoutePoint}, {&equipment, msg::AskSaveEquipment},
        {&Plan, msg::AskSavePlan},        {&plan_daten, msg::AskSavePlanEntry}, {&bestzeiten, msg::AskSaveBestTime},
        {&trainblock, msg::AskSaveBlock}, {&trainblockman, msg::AskSaveBlock},  {&tools, msg::AskSaveTool},
    };
    for (const auto& [ds, id] : questions)
        if (ds == &dataSet)
            return LoadStr(id);
    return LoadStr(msg::AskSaveChanges);
}

bool TorvServer::closeQuery()
{
    // The unit first, as the entry window asked before; then every other dataset in the order
    // they are declared, each named.
    if (inEdit(daten) && !PostOrCancelAfterAsking(daten, PendingQuestion(daten)))
        return false;
    for (TDataSet* ds : dataSets_)
        if (ds != &daten && inEdit(*ds) && !PostOrCancelAfterAsking(*ds, PendingQuestion(*ds)))
            return false;
    return true;
}

bool TorvServer::leaveUnitEdit()
{
    // A unit begun or opened for edit with nothing typed into it yet has nothing to lose: it
    // stays as it is, and the caller goes on as it did before.
    if (!inEdit(daten))
        return true;
    // What is typed into the control that still has the focus counts as typed.
    if (!TakeTypedValues(daten))
        return false;
    if (!daten.Modified())
        return true;
    return PostOrCancelAfterAsking(daten, PendingQuestion(daten));
}

void AskAtCloseAbout(TForm& window, std::initializer_list<TDataSet*> dataSets)
{
    for (TDataSet* ds : dataSets)
        window.AskAtClose(*ds, orvServer->PendingQuestion(*ds));
}
