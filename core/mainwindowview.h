#pragma once
// What the rules and the subsystems' windows ask of the main window (TMainForm).
#include <QString>

#include "core/views.h"

class QObject;
class QWidget;
class TAction;

// The page items of the main window's tool menu (Tag 0), in the menu's order: each shows a tool
// frame of a page of the entry window and stays hidden while its page is not shown.
enum class ToolMenuItem { Zwischenzeiten1, Bio1, Equipment1, QuickStat1, Vorschau1, Wochendetails1 };

// The main window's actions that other windows run or follow, by the actions' component names:
// the block manager, the unit templates, the heart-rate import, the period statistics.
enum class MainAction { Action17, Action22, Action26, StatZeitraum1 };

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // The tool view shown beside the unit page: "Equipment", "QuickStat", "None" for an empty
    // pane, "" for any other view.
    virtual QString getTool() const = 0;
    // The navigator view shown: "Navigator", "Start", "None" for an empty panel, "" otherwise.
    virtual QString getNavigator() const = 0;
    // The tool panel's button: expands the tool panel to its full height.
    virtual void XPButton1Click(QObject* Sender) = 0;

    // The main window itself: the owner of the windows opened from it.
    virtual QWidget* asWidget() = 0;
    // The work area (Panel2) that the entry window lies over.
    virtual QWidget* workArea() const = 0;
    // Moves the frame of a navigator view ("Navigator", "Explorer", "Start", "Terminplaner")
    // into the navigator panel; any other name leaves it empty.
    virtual void setNavigator(const QString& name) = 0;
    // Moves a tool frame into the tool pane ("Kalender", "Woche", "Zwischenzeit", "Bio",
    // "Vorschau", "QuickStat", "Equipment"; any other name leaves it empty). resetMenu clears the
    // tool button's click handler and hides the tool menu's page items.
    virtual void setTool(const QString& name, bool resetMenu) = 0;
    // Shows a page item of the tool menu.
    virtual void showToolMenuItem(ToolMenuItem item) = 0;
    // The tool button (XPButton4) opens the item's frame, as the item does, until setTool resets
    // the menu.
    virtual void setToolButtonItem(ToolMenuItem item) = 0;
    // Opens a topic of the help; every "Hilfe" button calls it with command 1.
    virtual bool showHelp(quint16 command, const QString& topic, bool& callHelp) = 0;
    // One of the main window's actions.
    virtual TAction* mainAction(MainAction action) const = 0;
};

// The main window as the owner of a window a subsystem opens; nullptr while there is none.
inline QWidget* MainWindowWidget()
{
    MainWindowView* main = View<MainWindowView>();
    return main ? main->asWidget() : nullptr;
}

// One of the main window's actions; nullptr while there is no main window.
inline TAction* MainWindowAction(MainAction action)
{
    MainWindowView* main = View<MainWindowView>();
    return main ? main->mainAction(action) : nullptr;
}
