#pragma once
// The unit selection: every training unit of the database in date order, a list of the units
// the user picked (a unit may be picked more than once) and a prefix search over place, date or
// distance. Callers read selectedIds (dat_Id values as decimal text, one per line of the list,
// at the same index) after OK.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include <memory>

#include "controls/uiofficeedit2000.h"
#include "controls/xpbutton.h"
#include "platform/vcl/dbgrids.h"
#include "traininglog/unitlist.h"

namespace Ui {
class TDatenSelect;
}

// The list's statement: every unit with the names of its form and sport (empty when the unit's
// form or sport is missing from its table), ordered by date and start time.
QString UnitSelectionSql();

// The list, the search, the navigation buttons, OK and "Abbrechen" with their handlers
// (FormShow, XPButton5Click ... XPButton9Click, UiOfficeEdit20001Change, XPButton2Click) are the
// unit-selection windows' shared ones (TUnitSelectionForm).
class TDatenSelect : public TUnitSelectionForm {
    Q_OBJECT
public:
    explicit TDatenSelect(QWidget* Owner = nullptr);
    ~TDatenSelect() override;

    std::unique_ptr<Ui::TDatenSelect> ui;
    QStringList selectedIds;
    QListWidget* ListBox1;
    TXPButton* XPButton1;  // "Hinzufügen"
    TXPButton* XPButton4;  // "Aus Selektion entfernen"

    void XPButton1Click(QObject* Sender);
    void XPButton4Click(QObject* Sender);
};

extern TDatenSelect* DatenSelect;
