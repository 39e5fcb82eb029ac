#pragma once
// Whether a dataset holds what a plain pass of its SQL gives: the same rows in the same order,
// every data field's value equal to its column's, however the cursor reaches a row (forwards,
// backwards, Last, RecNo, a bookmark, Locate) and as a grid draws it without moving the cursor.
// Reports the differences as test failures.
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;

// Walks `ds` itself (its cursor moves; its scroll events fire) and compares it with a plain
// pass of ds.SnapshotSelect(). `what` names it in the failures.
void ExpectAgreesWithPlainPass(TDataSet& ds, const QString& what);

// Compares a clone of `ds` (its own cursor over the same snapshot; `ds` does not move and no
// event of it fires) with the plain pass.
void ExpectCloneAgreesWithPlainPass(TDataSet& ds, const QString& what);

// While it lives, every dataset that reads its rows (an open, a requery, a detail following its
// master) is checked as ExpectCloneAgreesWithPlainPass does; `checked` lists each one once by
// its name (a dataset without a name by the start of its SQL).
class SnapshotAgreementCheck {
public:
    SnapshotAgreementCheck();
    ~SnapshotAgreementCheck();
    SnapshotAgreementCheck(const SnapshotAgreementCheck&) = delete;
    SnapshotAgreementCheck& operator=(const SnapshotAgreementCheck&) = delete;

    QStringList checked;
    int snapshots = 0;  // snapshots checked, a dataset read again counted again
};
