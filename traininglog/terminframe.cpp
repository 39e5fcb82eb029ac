/*
 * Drives the entry window's diary page from the navigator panel. The view switch empties the
 * page's host panel, hosts the week frame (frmKalTag) or the month frame (frmKalMonat), puts the
 * main window's tool on "Woche" and then fills the view. The view buttons, the navigation buttons,
 * the picker and the unit box each end in XPButton5Click. XPButton5Click fills the chosen view
 * from the picker's date and refreshes toolCalWeekFrm for the seven days or the whole month shown.
 * setStartDate writes the picker with writingDate_ set, so the picker's change handler does not
 * fill a second time.
 */
#include "traininglog/terminframe.h"

#include "ui_terminframe.h"

#include <QApplication>
#include <QVBoxLayout>

#include "controls/controlcaptions.h"
#include "controls/flatbuttonkeys.h"
#include "core/mainwindowview.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "platform/db/fields.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/kalendermonat.h"
#include "traininglog/kalendertag.h"
#include "traininglog/plannerfill.h"
#include "traininglog/toolcalweekframe.h"

TterminFrame* terminFrame = nullptr;

namespace {

// The distance unit of the week totals: the row of `distancespeed` named in the list.
TDistanceUnit distanceUnitNamed(const QString& name)
{
    // Left as it is constructed when the unit table is closed, the name is empty or the lookup
    // gives nothing usable.
    TDistanceUnit unit;
    if (!orvServer || !orvServer->distancespeed.Active() || name.isEmpty())
        return unit;
    const QVariant found =
        orvServer->distancespeed.Lookup(QStringLiteral("unt_name"), name, QStringLiteral("unt_calc;unt_shortname"));
    const QVariantList values = found.toList();
    // The lookup asks for two fields. Anything but two values with a non-null factor keeps the
    // unchanged unit.
    if (values.size() == 2 && !values[0].isNull()) {
        unit.Calc = values[0].toDouble();
        unit.ShortName = values[1].toString();
    }
    return unit;
}

// Takes every frame out of the diary page's host panel; the frames live on (the application
// owns them).
void emptyDiaryHost(QWidget* host)
{
    // A host without a layout gets one with no margins or spacing, so hostOnDiaryPage can always
    // add to host->layout().
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    QLayout* layout = host->layout();
    // takeAt(0) until it returns null drains the layout. Each widget is hidden and unparented, not
    // deleted, so the frame can be hosted again on the next switch.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
        }
        delete item;
    }
    // Children that were never added to the layout are detached too, so only the frame hosted next
    // remains in the panel.
    for (QWidget* w : host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->setParent(nullptr);
    }
}

void hostOnDiaryPage(QWidget* host, QWidget* frame)
{
    // Relies on emptyDiaryHost having run on the same host, which creates the layout.
    host->layout()->addWidget(frame);
    frame->show();
}

}  // namespace

TterminFrame::TterminFrame(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TterminFrame>())
{
    ui->setupUi(this);
    UiNavPanel1 = ui->UiNavPanel1;
    UiNavPanel5 = ui->UiNavPanel5;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    DateTimePicker1 = ui->DateTimePicker1;
    XPButton17 = ui->XPButton17;
    XPButton18 = ui->XPButton18;
    XPButton19 = ui->XPButton19;
    UiIECombobox20001 = ui->UiIECombobox20001;
    XPButton5 = ui->XPButton5;
    ProgressBar1 = ui->ProgressBar1;
    ApplyControlCaptions(this);
    UiNavPanel1->SetPanelType(ptTitle);
    UiNavPanel5->SetPanelType(ptButton);
    // The "?" panel opens the help through XPButton22Click.
    UiNavPanel5->OnClick = Handler(this, &TterminFrame::XPButton22Click);
    ProgressBar1->hide();
    // The frame starts in the week view.
    XPButton1->SetDown(true);

    DateTimePicker1->setCalendarPopup(true);  // the month calendar shows the week numbers
    UiIECombobox20001->SetStyle(csDropDownList);

    XPButton1->OnClick = Handler(this, &TterminFrame::XPButton1Click);
    // Both view buttons share one handler. It picks the week view when XPButton1 is down and the
    // month view otherwise.
    XPButton2->OnClick = Handler(this, &TterminFrame::XPButton1Click);
    XPButton5->OnClick = Handler(this, &TterminFrame::XPButton5Click);
    XPButton17->OnClick = Handler(this, &TterminFrame::XPButton17Click);
    XPButton18->OnClick = Handler(this, &TterminFrame::XPButton18Click);
    XPButton19->OnClick = Handler(this, &TterminFrame::XPButton19Click);
    // Dates written by setStartDate arrive here with writingDate_ set and are not filled again.
    // Only the user's own pick reaches DateTimePicker1Click.
    DateTimePicker1->OnChange = [this](QObject* s) {
        if (!writingDate_)
            Handler(this, &TterminFrame::DateTimePicker1Click)(s);
    };
    UiIECombobox20001->OnChange = Handler(this, &TterminFrame::UiIECombobox20001Change);
    // Tab stops on each button and Space presses it as a click does: a view button goes down
    // first (a click on the one already down keeps it down).
    LetKeyboardPressButtons({XPButton1, XPButton2, XPButton17, XPButton18, XPButton19, XPButton5});
    for (TXPButton* b : {XPButton1, XPButton2, XPButton17, XPButton18, XPButton19, XPButton5}) {
        Events(b).OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key != Qt::Key_Space || !b->isEnabled())
                return;
            // Setting Key to 0 marks the Space press as handled.
            Key = 0;
            // Grouped buttons (the view switch) go down before the click, so the handler sees the
            // new view in Down().
            if (b->GroupIndex() != 0)
                b->SetDown(true);
            b->Click();
        };
    }
    // The navigation buttons keep their whole caption in the narrow navigator panel.
    for (TXPButton* b : {XPButton17, XPButton18, XPButton19})
        b->setMinimumWidth(fontMetrics().horizontalAdvance(b->Caption()) + 8);
    // "mit Planung" of the chart tool fills the view again.
    if (toolCalWeekFrm)
        toolCalWeekFrm->OnPlanningChanged = [this] { XPButton5->Click(); };
}

TterminFrame::~TterminFrame()
{
    // Clears the callback so that "mit Planung" no longer reaches this frame. Without a callback,
    // the tool re-reads its own last period.
    if (toolCalWeekFrm)
        toolCalWeekFrm->OnPlanningChanged = nullptr;
}

TDateTime TterminFrame::startDate() const
{
    // DateOf drops the time of day, so the +6 and ±7 arithmetic works on whole days.
    return DateOf(DateTimePicker1->DateTime());
}

void TterminFrame::setStartDate(TDateTime day)
{
    writingDate_ = true;
    DateTimePicker1->SetDateTime(DateOf(day));
    writingDate_ = false;
    // A date written by the program also counts as chosen, so later view switches keep it.
    startDateSet_ = true;
}

void TterminFrame::fillUnitList()
{
    // Cleared first: with no open unit table the box stays empty, and fillMonth then gets the
    // unchanged unit.
    UiIECombobox20001->clear();
    if (!orvServer || !orvServer->distancespeed.Active())
        return;
    // The distance units (unt_type 1) in table order, read through a second cursor so that the
    // shared table neither moves nor filters.
    TDataSet& units = orvServer->distancespeed;
    TField* type = units.FieldByName(QStringLiteral("unt_type"));
    TField* name = units.FieldByName(QStringLiteral("unt_name"));
    // The row the shared table stands on is bookmarked and restored afterwards. DisableControls
    // keeps bound controls from following the loop.
    const TBookmark mark = units.GetBookmark();
    units.DisableControls();
    try {
        for (units.First(); !units.Eof(); units.Next())
            if (!type->IsNull() && type->AsInteger() == 1)
                UiIECombobox20001->addItem(name->AsString());
    } catch (...) {
        // Controls are enabled again before the exception goes on, so bound controls are not left
        // frozen.
        units.EnableControls();
        throw;
    }
    // If the bookmarked row is gone, the table stays where the loop ended.
    if (!mark.IsNull() && units.BookmarkValid(mark))
        units.GotoBookmark(mark);
    units.EnableControls();
    // The first unit is picked so that the week totals have a unit from the start.
    if (UiIECombobox20001->count() > 0)
        UiIECombobox20001->SetItemIndex(0);
}

void TterminFrame::XPButton1Click(QObject*)
{
    // Without the entry window no frame is hosted, but the tool and the fill still run.
    QWidget* host = eingabe ? eingabe->Panel17 : nullptr;
    if (host)
        emptyDiaryHost(host);
    MainWindowView* main = View<MainWindowView>();
    if (main)
        main->setTool(TToolView::None, true);
    // Rebuilt on each switch, which also resets the choice to the first unit.
    fillUnitList();
    if (XPButton1->Down()) {
        if (host && frmKalTag)
            hostOnDiaryPage(host, frmKalTag);
        if (main) {
            main->setTool(TToolView::Woche, true);
            main->showToolMenuItem(ToolMenuItem::Wochendetails1);
            main->setToolButtonItem(ToolMenuItem::Wochendetails1);
        }
    } else {
        if (host && frmKalMonat)
            hostOnDiaryPage(host, frmKalMonat);
        if (main)
            main->setTool(TToolView::Woche, true);
    }
    // The first switch after start-up starts at the Monday of the current week; later the
    // picked day stays, whatever weekday it is.
    const TDateTime start = startDateSet_ ? startDate() : MondayOf(Date());
    // Lets the newly hosted frame handle its pending events before the date is written and the
    // view is filled.
    QApplication::processEvents();
    setStartDate(start);
    XPButton5Click(XPButton5);
}

void TterminFrame::XPButton5Click(QObject*)
{
    const TDateTime start = startDate();
    if (XPButton1->Down()) {
        // The week view shows seven days from the start, whatever weekday that is; a Wednesday
        // start charts Wednesday to the next Tuesday.
        if (frmKalTag)
            frmKalTag->showData(start);
        if (toolCalWeekFrm)
            toolCalWeekFrm->Refresh(start, start + 6);
        return;
    }
    // The month view needs the database; the week branch does not check it here.
    if (!orvServer || !frmKalMonat)
        return;
    fillMonth(start);
    // The chart covers the whole month of the start date: a day in a 30-day month gives the 1st to
    // the 30th.
    const TDateTime first = EncodeDate(YearOf(start), MonthOf(start), 1);
    if (toolCalWeekFrm)
        toolCalWeekFrm->Refresh(first, first + DaysInMonth(start) - 1);
}

void TterminFrame::fillMonth(TDateTime day)
{
    // The week totals use the unit named in the box at the time of filling.
    if (orvServer && frmKalMonat)
        FillMonthCalendar(*frmKalMonat->ORVCalendar1, orvServer->orvDB, day,
                          distanceUnitNamed(UiIECombobox20001->Text()));
}

void TterminFrame::XPButton17Click(QObject*)
{
    setStartDate(startDate() - 7);
    XPButton5Click(XPButton5);
}

void TterminFrame::XPButton18Click(QObject*)
{
    // "Heute" sets today's date itself, not the Monday of its week.
    setStartDate(Date());
    XPButton5Click(XPButton5);
}

void TterminFrame::XPButton19Click(QObject*)
{
    setStartDate(startDate() + 7);
    XPButton5Click(XPButton5);
}

void TterminFrame::DateTimePicker1Click(QObject*)
{
    // A pick by the user counts as a chosen start date for later view switches.
    startDateSet_ = true;
    XPButton5Click(XPButton5);
}

void TterminFrame::UiIECombobox20001Change(QObject*)
{
    XPButton5Click(XPButton5);
}

void TterminFrame::XPButton22Click(QObject*)
{
    bool callHelp = false;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Tagebuch"), callHelp);
}
