/*
 * Implements the bulk import scope. The constructor disables the controls of both data sets, saves
 * and detaches the data module's change and after-post handlers, and switches off split-grid
 * filling and, when asked, split calculation. The destructor puts each back.
 */
#include "exchange/bulkimport.h"

#include "core/orvdbserver.h"
#include "core/entrywindowview.h"
#include "core/views.h"

TBulkImportScope::TBulkImportScope(bool splitCalculation) : bulkRules_(*orvServer), splitCalculation_(splitCalculation)
{
    orvServer->zeit.DisableControls();
    orvServer->daten.DisableControls();
    dataChange_ = orvServer->dsDaten.OnDataChange;
    afterPost_ = orvServer->daten.AfterPost;
    orvServer->dsDaten.OnDataChange = nullptr;
    orvServer->daten.AfterPost = nullptr;
    if (EntryWindowView* entry = View<EntryWindowView>()) {
        zwFillEnabledBefore_ = entry->zwFillEnabled;
        entry->zwFillEnabled = false;
    }
    if (splitCalculation_) {
        zeitCalcEnabled_ = orvServer->zeitCalcEnabled;
        orvServer->zeitCalcEnabled = false;
    }
}

// Restores in the reverse of the constructor's order, so the controls come back only once the
// handlers do. The entry window is looked up anew: one opened during the import gets the default
// true.
TBulkImportScope::~TBulkImportScope()
{
    if (splitCalculation_)
        orvServer->zeitCalcEnabled = zeitCalcEnabled_;
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->zwFillEnabled = zwFillEnabledBefore_;
    orvServer->dsDaten.OnDataChange = dataChange_;
    orvServer->daten.AfterPost = afterPost_;
    orvServer->daten.EnableControls();
    orvServer->zeit.EnableControls();
}
