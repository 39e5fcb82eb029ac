#pragma once
// What the unit and split rules and the imports ask of the training-unit entry window (Teingabe).
#include <QString>

#include <optional>

#include "platform/rtl/graphics.h"

class EntryWindowView {
public:
    virtual ~EntryWindowView() = default;
    // Shown: a database is open exactly while the entry window is visible.
    virtual bool Visible() const = 0;
    // The window itself, not one of its controls, holds the keyboard focus.
    virtual bool hasOwnFocus() const = 0;
    // The page control PageControl2 shows the split page TabSheet5.
    virtual bool splitPageShown() const = 0;
    // Points the split dataset at the current unit.
    virtual void updateZwSql() = 0;
    // Refills the split grid.
    virtual void fillZwGrid() = 0;
    // Repaints the split grid StringGrid1.
    virtual void repaintZwGrid() = 0;
    // Colour and font colour of one of the window's lookup boxes, by component name
    // ("DBLookupComboBox1" ...), set together; without a font colour the box keeps its own.
    virtual void setControlColors(const QString& control, TColor color, std::optional<TColor> fontColor) = 0;

    // Whether the split grid is refilled when the split rows change: bulk work on the split rows
    // sets it false for its duration and true again at its end, also when it fails.
    bool zwFillEnabled = true;
    // True while the split page's tab "HF" (heart-rate samples) is chosen.
    virtual bool hrmTabActive() const = 0;
    // Shows the split page's chosen tab again, as choosing it does.
    virtual void showSplitTab() = 0;
    // Leaves "Zeit" and "Ø Puls" as the user does: the unit in edit gets its automatic load level.
    virtual void leaveTimeAndPulse() = 0;
};
