#pragma once
// One import's writes into a dataset of the data module (units, split rows, routes), in one
// transaction on the dataset's connection. Committed, everything stays. Left otherwise (a
// failure, a refusal found while writing), the import leaves the database as it was: the record
// the dataset has in edit is cancelled, the transaction rolled back, and the dataset, which may
// still show records posted inside the transaction, reads again, on the record that was current
// before the import (on its last record when that one is gone or there was none). Its rows run
// no trigger; their Yes/No values are held to Yes or No at the commit (TYesNoBulkWrites).
#include <QString>
#include <QVariant>

#include "platform/db/connection.h"
#include "platform/db/yesno.h"

class TDataSet;

class TImportTransaction {
public:
    // `keyField` finds the current record again after the dataset read anew; without one (split
    // rows have no key) the dataset stands on its first record.
    TImportTransaction(TDataSet& target, const QString& keyField);
    ~TImportTransaction();
    TImportTransaction(const TImportTransaction&) = delete;
    TImportTransaction& operator=(const TImportTransaction&) = delete;

    void Commit();
    // Ends the import as a failure now (before the caller reports it); leaving the scope does
    // nothing more.
    void Undo();

private:
    TDataSet& target_;
    QString keyField_;
    QVariant previous_;
    TTransaction transaction_;
    TYesNoBulkWrites yesNo_;  // inside the transaction
    bool done_ = false;
};
