/*
 * Shows a help topic through the main window view; without that view, nothing happens.
 */
#include "analysis/calchelp.h"

#include "core/mainwindowview.h"
#include "core/views.h"

void ShowCalculatorHelp(const QString& topic)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, topic, callHelp);
}
