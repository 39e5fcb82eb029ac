/*
 * Carries out the import transaction. The constructor records the key of the current record, then
 * opens the transaction and the Yes/No bulk writes on the dataset's connection. Commit holds the
 * Yes/No values before it commits. Undo, which the destructor also calls, runs at most once.
 */
#include "exchange/importtransaction.h"

#include <QCoreApplication>

#include "platform/db/dataset.h"
#include "platform/db/fields.h"

namespace {

TConnection& connectionOf(TDataSet& target)
{
    // Throws instead of dereferencing a missing connection, so a closed connection fails before
    // any transaction starts.
    if (!target.Connection())
        throw EDatabaseError(QCoreApplication::translate("Connection", "Die Datenbankverbindung ist nicht geöffnet."));
    return *target.Connection();
}

}  // namespace

TImportTransaction::TImportTransaction(TDataSet& target, const QString& keyField)
    : target_(target), keyField_(keyField),
      previous_(!keyField.isEmpty() && target.Active() && target.State() != dsInsert && !target.IsEmpty()
                    ? target.FieldByName(keyField)->Value()
                    : QVariant()),
      transaction_(connectionOf(target)), yesNo_(connectionOf(target))
{
}

TImportTransaction::~TImportTransaction()
{
    try {
        Undo();
    } catch (...) {
        // The failure that ended the import is the one the user is told of.
    }
}

void TImportTransaction::Commit()
{
    yesNo_.Hold();
    transaction_.Commit();
    done_ = true;
}

void TImportTransaction::Undo()
{
    if (done_)
        return;
    done_ = true;
    if (target_.Active() && target_.Editing())
        target_.Cancel();
    transaction_.Rollback();
    if (!target_.Active())
        return;
    target_.Close();
    target_.Open();
    if (keyField_.isEmpty())
        return;
    // Falls back to the last record when nothing was current before, or when that record is gone
    // after the rollback.
    if (!previous_.isValid() || !target_.Locate(keyField_, previous_))
        target_.Last();
}
