#pragma once
// The comparison unit selection: every training unit of the database in date order, the units
// with split rows in blue, and a prefix search over place, date or distance. The caller reads
// the chosen unit from ADOTable1dat_Id() after OK.
#include <QComboBox>
#include <QLabel>

#include <memory>

#include "controls/uiofficeedit2000.h"
#include "controls/xpbutton.h"
#include "platform/vcl/dbgrids.h"
#include "traininglog/unitlist.h"

namespace Ui {
class TvergleichSelect;
}

// The list's statement: one row per unit; zei_Id is set exactly when the unit has split rows.
QString ComparisonListSql();

// The list, the search, the navigation buttons, OK and "Abbrechen" with their handlers
// (FormShow, XPButton5Click ... XPButton9Click, UiOfficeEdit20001Change, XPButton2Click) are the
// unit-selection windows' shared ones (TUnitSelectionForm).
class TvergleichSelect : public TUnitSelectionForm {
    Q_OBJECT
public:
    explicit TvergleichSelect(QWidget* Owner = nullptr);
    ~TvergleichSelect() override;

    std::unique_ptr<Ui::TvergleichSelect> ui;

    // The dat_Id of the list's current row.
    int ADOTable1dat_Id() const;

    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1DrawColumnCell(QObject* Sender, const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
};

extern TvergleichSelect* vergleichSelect;
