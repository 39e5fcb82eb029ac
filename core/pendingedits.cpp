// The questions about what windows hold in edit before the database closes or rows are inserted
// under the current unit (TorvServer::closeQuery, TorvServer::leaveUnitEdit).
#include "core/orvdbserver.h"

#include <QCoreApplication>

#include "core/language.h"
#include "core/messageids.h"
#include "platform/vcl/dialogs.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("pendingedits", text);
}

bool inEdit(const TDataSet& ds)
{
    return ds.Active() && ds.Editing();
}

}  // namespace

bool TorvServer::closeQuery()
{
    // The unit first, as the entry window asked before; then every other dataset in the order
    // they are declared.
    if (inEdit(daten) && !PostOrCancelAfterAsking(daten, LoadStr(msg::AskSaveUnit)))
        return false;
    for (TDataSet* ds : dataSets_) {
        if (ds == &daten || !inEdit(*ds))
            continue;
        QString question;
        if (ds == &tagebuch)
            question = tr("Der Tagebucheintrag wurde noch nicht gespeichert. Wollen Sie nun speichern?");
        else if (ds == &zeit)
            question = tr("Die Zwischenzeit wurde noch nicht gespeichert. Wollen Sie nun speichern?");
        else
            question = tr("Die Änderungen wurden noch nicht gespeichert. Wollen Sie nun speichern?");
        if (!PostOrCancelAfterAsking(*ds, question))
            return false;
    }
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
    return PostOrCancelAfterAsking(daten, LoadStr(msg::AskSaveUnit));
}
