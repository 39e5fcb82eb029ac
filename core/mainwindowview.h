#pragma once
// What the rules and the subsystems' windows ask of the main window (TMainForm).
#include <QString>
#include <QStyle>

#include "core/orvtools.h"
#include "core/views.h"

class QFontMetrics;
class QObject;
class QPainter;
class QRect;
class QWidget;
class TAction;

// The views the main window hosts: the frames of the navigator panel and of the tool pane, each
// known by its name ("Navigator", "Kalender"). None: the host is empty.
enum class TNavigatorView { None, Navigator, Explorer, Start, Terminplaner };
enum class TToolView { None, Kalender, Woche, Zwischenzeit, Bio, Vorschau, QuickStat, Equipment };

// The views' names, in one table each.
inline constexpr struct {
    TNavigatorView View;
    const char* Name;
} kNavigatorViews[] = {{TNavigatorView::None, "None"},
                       {TNavigatorView::Navigator, "Navigator"},
                       {TNavigatorView::Explorer, "Explorer"},
                       {TNavigatorView::Start, "Start"},
                       {TNavigatorView::Terminplaner, "Terminplaner"}};
inline constexpr struct {
    TToolView View;
    const char* Name;
} kToolViews[] = {{TToolView::None, "None"},
                  {TToolView::Kalender, "Kalender"},
                  {TToolView::Woche, "Woche"},
                  {TToolView::Zwischenzeit, "Zwischenzeit"},
                  {TToolView::Bio, "Bio"},
                  {TToolView::Vorschau, "Vorschau"},
                  {TToolView::QuickStat, "QuickStat"},
                  {TToolView::Equipment, "Equipment"}};

inline QString NavigatorViewName(TNavigatorView view)
{
    for (const auto& v : kNavigatorViews)
        if (v.View == view)
            return QString::fromLatin1(v.Name);
    return QString();
}

inline QString ToolViewName(TToolView view)
{
    for (const auto& v : kToolViews)
        if (v.View == view)
            return QString::fromLatin1(v.Name);
    return QString();
}

// The page items of the main window's tool menu (Tag 0), in the menu's order: each shows a tool
// frame of a page of the entry window and stays hidden while its page is not shown.
enum class ToolMenuItem { Zwischenzeiten1, Bio1, Equipment1, QuickStat1, Vorschau1, Wochendetails1 };

// The main window's actions that other windows run or follow, by the actions' component names:
// the block manager, the unit templates, the heart-rate import, the period statistics.
enum class MainAction { Action17, Action22, Action26, StatZeitraum1 };

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // The tool view shown in the tool pane; None while the pane is empty.
    virtual TToolView getTool() const = 0;
    // The navigator view shown in the navigator panel; None while the panel is empty.
    virtual TNavigatorView getNavigator() const = 0;
    // The tool panel's button: expands the tool panel to its full height.
    virtual void XPButton1Click(QObject* Sender) = 0;

    // The main window itself: the owner of the windows opened from it.
    virtual QWidget* asWidget() = 0;
    // The work area (Panel2) that the entry window lies over.
    virtual QWidget* workArea() const = 0;
    // Moves the frame of a navigator view into the navigator panel; None leaves it empty.
    virtual void setNavigator(TNavigatorView view) = 0;
    // Moves the frame of a tool view into the tool pane ("Kalender" always, the others only while
    // a database is open); None leaves it empty. resetMenu clears the tool button's click handler
    // and hides the tool menu's page items.
    virtual void setTool(TToolView view, bool resetMenu) = 0;
    // Shows a page item of the tool menu.
    virtual void showToolMenuItem(ToolMenuItem item) = 0;
    // The tool button (XPButton4) opens the item's frame, as the item does, until setTool resets
    // the menu.
    virtual void setToolButtonItem(ToolMenuItem item) = 0;
    // Opens a topic of the help; every "Hilfe" button calls it with command 1.
    virtual bool showHelp(quint16 command, const QString& topic, bool& callHelp) = 0;
    // One of the main window's actions.
    virtual TAction* mainAction(MainAction action) const = 0;
    // The flat look of menu items (DrawFlatMenuItem, MeasureFlatMenuItem): the draw and measure
    // handlers that the windows' owner-drawn menus hand their items to.
    virtual void orvAdvancedDrawItem(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect,
                                     QStyle::State State) = 0;
    virtual void orvMeasureItem(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width, int& Height) = 0;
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

// The main window's flat look for an item of a window's owner-drawn menu; the same look without a
// main window.
inline void MainWindowAdvancedDrawItem(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect,
                                       QStyle::State State)
{
    if (MainWindowView* main = View<MainWindowView>())
        main->orvAdvancedDrawItem(Sender, ACanvas, ARect, State);
    else
        DrawFlatMenuItem(Sender, ACanvas, ARect, State);
}

inline void MainWindowMeasureItem(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width, int& Height)
{
    if (MainWindowView* main = View<MainWindowView>())
        main->orvMeasureItem(Sender, ACanvas, Width, Height);
    else
        MeasureFlatMenuItem(Sender, ACanvas, Width, Height);
}
