#pragma once
// The busy window without its progress bar around one long step (of a wizard, of an open): shown
// and painted before the step, closed however the step ends (the window itself stays for the
// program's run).
#include <QApplication>
#include <QProgressBar>

#include "core/busywindowview.h"
#include "core/views.h"

class TBusyScope {
public:
    TBusyScope()
    {
        BusyWindowView* busy = View<BusyWindowView>();
        if (!busy)
            return;
        busy->setShowProgress(false);
        busy->progressBar()->setValue(0);
        busy->showBusy();
        busy->asWidget()->repaint();
        QApplication::processEvents();
    }
    ~TBusyScope()
    {
        if (BusyWindowView* busy = View<BusyWindowView>()) {
            busy->closeBusy();
            busy->setShowProgress(false);
        }
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;
};
