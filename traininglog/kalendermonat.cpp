/*
 * The month page of the diary: a calendar control whose weeks start on Monday, with a popup menu
 * holding one item. A double click, or Return, on a day gives the Monday of that day's week to the
 * planner frame (terminFrame) and presses its week button. The menu item switches the entry window
 * to its unit page and inserts a new unit into daten, dated the chosen day. Closing the database
 * empties the calendar. Deleting a unit makes the planner fill the month again only when the
 * unit's month is shown and its day lists something.
 */
#include "traininglog/kalendermonat.h"

#include "ui_kalendermonat.h"

#include "core/mainwindowview.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/db/fields.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/plannerfill.h"
#include "traininglog/terminframe.h"

TfrmKalMonat* frmKalMonat = nullptr;

TfrmKalMonat::TfrmKalMonat(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TfrmKalMonat>())
{
    ui->setupUi(this);
    ORVCalendar1 = ui->ORVCalendar1;
    ORVCalendar1->SetStartOfWeek(1);  // Monday in column 0

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu's items are drawn and measured by the main window's flat menu handlers, so they
    // look the same as the main window's menus.
    SetFlatMenuStyle(PopupMenu1, this, &TfrmKalMonat::Wechselnzu1AdvancedDrawItem,
                     &TfrmKalMonat::Wechselnzu1MeasureItem);
    N1 = PopupMenu1->addAction(tr("  &Neue Einheit"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, [this] { Handler(this, &TfrmKalMonat::N1Click)(N1); });
    ORVCalendar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ORVCalendar1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ORVCalendar1->mapToGlobal(pos)); });
    ORVCalendar1->OnDblClick = Handler(this, &TfrmKalMonat::ORVCalendar1DblClick);
    // Return opens the chosen day's week as a double click does, so the arrow keys and Return
    // reach every week without the mouse (the menu key opens "  &Neue Einheit").
    ORVCalendar1->OnKeyDown = [this](QObject* Sender, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
            return;
        // Setting Key to 0 marks Return as handled before the week opens.
        Key = 0;
        Handler(this, &TfrmKalMonat::ORVCalendar1DblClick)(Sender);
    };
}

TfrmKalMonat::~TfrmKalMonat() = default;

void TfrmKalMonat::databaseClosed()
{
    ClearMonthCalendar(*ORVCalendar1);
    ORVCalendar1->UpdateCalendar();
}

void TfrmKalMonat::unitDeleted(const TDeletedUnit& unit)
{
    // Only a month that lists a unit on the unit's day is read again.
    if (!terminFrame || YearOf(unit.Datum) != ORVCalendar1->Year() || MonthOf(unit.Datum) != ORVCalendar1->Month() ||
        ORVCalendar1->DayLines(1, DayOf(unit.Datum)).Text.isEmpty())
        return;
    terminFrame->fillMonth(ORVCalendar1->CalendarDate());
}

void TfrmKalMonat::ORVCalendar1DblClick(QObject*)
{
    if (!terminFrame)
        return;
    // The click before has made the clicked day the calendar's date.
    terminFrame->setStartDate(MondayOf(ORVCalendar1->CalendarDate()));
    // The button is put in its down state before its click runs, so it shows as pressed, just as
    // when the user presses it.
    terminFrame->XPButton1->SetDown(true);
    terminFrame->XPButton1->Click();
}

void TfrmKalMonat::N1Click(QObject* Sender)
{
    if (!orvServer)
        return;
    // DateOf drops the time part, so the new unit is dated midnight of the chosen day.
    const TDateTime day = DateOf(ORVCalendar1->CalendarDate());
    if (eingabe) {
        eingabe->PageControl2->setCurrentWidget(eingabe->TabSheet4);
        eingabe->PageControl2Change(Sender);
    }
    // The entry page is switched first, so the inserted record shows there. Datum can only be
    // written once daten is in insert state.
    orvServer->daten.Insert();
    orvServer->daten.FieldByName(QStringLiteral("Datum"))->SetAsDateTime(day);
}

void TfrmKalMonat::Wechselnzu1AdvancedDrawItem(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect,
                                               QStyle::State State)
{
    MainWindowAdvancedDrawItem(Sender, ACanvas, ARect, State);
}

void TfrmKalMonat::Wechselnzu1MeasureItem(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width,
                                          int& Height)
{
    MainWindowMeasureItem(Sender, ACanvas, Width, Height);
}
