#pragma once
// The busy window around bulk work on the split rows: shown (with its bar when `progress`),
// closed again however the work ends.
#include <QProgressBar>

#include "core/busywindowview.h"
#include "core/views.h"

class ZwBusyScope {
public:
    ZwBusyScope(bool progress, int maximum, bool show)
    {
        BusyWindowView* busy = View<BusyWindowView>();
        if (!busy)
            return;
        busy->setShowProgress(progress);
        busy->progressBar()->setMaximum(maximum);
        busy->progressBar()->setValue(0);
        if (show) {
            busy->showBusy();
            busy->asWidget()->repaint();
        }
    }
    ~ZwBusyScope()
    {
        BusyWindowView* busy = View<BusyWindowView>();
        if (!busy)
            return;
        busy->closeBusy();
        busy->setShowProgress(false);
    }
    ZwBusyScope(const ZwBusyScope&) = delete;
    ZwBusyScope& operator=(const ZwBusyScope&) = delete;
    static void step()
    {
        if (BusyWindowView* busy = View<BusyWindowView>())
            busy->stepProgress();
    }
};
