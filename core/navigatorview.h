#pragma once
// What the unit rules ask of the navigator frame (TnavigatorFrm): its unit list, block tree and
// the current unit in them.
#include <optional>

class QObject;

class NavigatorView {
public:
    virtual ~NavigatorView() = default;
    // Refills the navigator's unit list.
    virtual void Button1Click(QObject* Sender) = 0;
    // The one unit saved or deleted: its row of the unit list read again (gone when deleted),
    // the rest kept. Without a list of its own it refills.
    virtual void UnitChanged(int unitId)
    {
        (void)unitId;
        Button1Click(nullptr);
    }
    // Selects the current unit of daten in the navigator.
    virtual void selectCurrentUnit() = 0;
    // Takes the current route of strecke over into the unit, as the route list's button does (a
    // new unit when none is in edit).
    virtual void SpeedButton3Click(QObject* Sender) = 0;
    // Rebuilds the navigator's current view.
    virtual void ChangeNavItem() = 0;
    // True while the navigator's view button XPButton9 is down.
    virtual bool XPButton9Down() const = 0;
    // Whether the unit list draws the unit as one with split or heart-rate rows; nothing when it
    // does not list the unit.
    virtual std::optional<bool> unitShownWithSplits(int datId) const = 0;
};
