#pragma once
// The month view of the entry window's diary page: the month calendar control filling the frame
// and its popup menu. The appointment planner hosts it and writes the month's unit lines and
// week totals into the control; a double click opens the week of the clicked day.
#include <QMenu>
#include <QStyle>

#include <memory>

#include "core/shownrowsview.h"
#include "platform/vcl/forms.h"
#include "traininglog/orvcalendar.h"

struct TFlatMenuItem;

namespace Ui {
class TfrmKalMonat;
}

class TfrmKalMonat : public TFrame, public ShownRowsView {
    Q_OBJECT
public:
    explicit TfrmKalMonat(QWidget* Owner = nullptr);
    ~TfrmKalMonat() override;

    std::unique_ptr<Ui::TfrmKalMonat> ui;
    TORVCalendar* ORVCalendar1;
    QMenu* PopupMenu1;
    QAction* N1;  // "  Neue Einheit"

    // Opens the planner's week view from the Monday of the calendar's week.
    void ORVCalendar1DblClick(QObject* Sender);
    // Starts a new training unit dated the calendar's day.
    void N1Click(QObject* Sender);
    // The menu's item, drawn and measured by the main window's flat menu handlers.
    void Wechselnzu1AdvancedDrawItem(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect,
                                     QStyle::State State);
    void Wechselnzu1MeasureItem(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width, int& Height);

    // The database closed: no lines and no totals of the closed file.
    void databaseClosed() override;
    // A unit of the month shown was deleted: the planner fills the month again, also while the
    // view is hidden (its lines are what it shows again).
    void unitDeleted(const TDeletedUnit& unit) override;

private:
    ShownRows shownRows_{this};
};

extern TfrmKalMonat* frmKalMonat;
