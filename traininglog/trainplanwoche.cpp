/*
 * Shows one month of the current training plan as a calendar sheet with a legend of load levels.
 * The month and year lists pick the month. On each showing and on each press of the show button,
 * showit deletes the widgets of the previous drawing and asks PlanMonthSheet for the day positions
 * and boxes. It then creates a day label per day and a box plus a sport label per unit, and tracks
 * them all in drawn_ for the next redraw. The legend grid paints its first column as a colour
 * swatch and leaves the other cells to the default drawing.
 */
#include "traininglog/trainplanwoche.h"

#include "ui_trainplanwoche.h"

#include <QPainter>

#include "controls/flatbuttonkeys.h"
#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/vcl/events.h"
#include "platform/vcl/shape.h"
#include "traininglog/planmonth.h"

TtrainplanWoche* trainplanWoche = nullptr;

TtrainplanWoche::TtrainplanWoche(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TtrainplanWoche>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("trainplanWoche"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Combobox1 = ui->Combobox1;
    Combobox2 = ui->Combobox2;
    XPButton2 = ui->XPButton2;
    DBGrid1 = ui->DBGrid1;
    Montag = ui->Montag;
    // WeekLabels keeps the five week captions in order, so showit can fill them by index.
    QLabel* const labels[] = {ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label12};
    std::copy(std::begin(labels), std::end(labels), WeekLabels);
    // The legend reads Montag's Button colour, so the headings and the swatch of a level without a
    // colour match.
    for (QLabel* heading :
         {ui->Montag, ui->Dienstag, ui->Mittwoch, ui->Donnerstag, ui->Freitag, ui->Samstag, ui->Sonntag})
        heading->setBackgroundRole(QPalette::Button);

    // Without the data module the legend stays unbound and shows no rows.
    if (orvServer)
        DBGrid1->SetDataSource(orvServer->FindDataSource(QStringLiteral("dsBelStufe")));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(dgColLines | dgRowLines | dgRowSelect);
    TColumn* swatch = DBGrid1->Columns().Add();
    swatch->SetFieldName(QStringLiteral("bel_Farbe"));
    swatch->SetWidth(30);
    TColumn* name = DBGrid1->Columns().Add();
    name->SetFieldName(QStringLiteral("bel_Name"));
    name->SetWidth(120);
    DBGrid1->OnDrawColumnCell = [this](QObject*, const QRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TField* f = column ? column->Field() : nullptr;
        QPainter* p = DBGrid1->Canvas();
        // Only column 0 is a swatch; other columns, or a missing field or painter, fall back to
        // the grid's own drawing.
        if (dataCol != 0 || !f || !p) {
            DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
            return;
        }
        // A load level without a colour shows the colour of the weekday headings.
        const bool none = f->IsNull() || f->AsInteger() == -1;
        // The field holds a colour number, which ToQColor turns into the fill colour.
        p->fillRect(rect, none ? Montag->palette().color(QPalette::Button) : ToQColor(TColor(f->AsInteger())));
    };

    XPButton2->OnClick = Handler(this, &TtrainplanWoche::Button1Click);
    // Space or Return on the focused show button shows the month (the button answers them).
    LetKeyboardPressButtons({XPButton2});
    // XPButton1 is left out of keyboard focus, so Tab runs month, year, show.
    ui->XPButton1->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Combobox1, Combobox2);
    setTabOrder(Combobox2, XPButton2);
    OnShow = Handler(this, &TtrainplanWoche::FormShow);
}

TtrainplanWoche::~TtrainplanWoche()
{
    // The grid lets go of the data module's data source before the form goes, so the source never
    // points back at a destroyed grid.
    DBGrid1->SetDataSource(nullptr);
}

void TtrainplanWoche::FormShow(QObject*)
{
    // The lists are refilled on each showing, so the window always opens on today's month.
    fillCBs();
    showit(chosenMonth());
}

void TtrainplanWoche::Button1Click(QObject*)
{
    showit(chosenMonth());
}

void TtrainplanWoche::fillCBs()
{
    Combobox1->clear();
    Combobox2->clear();
    const TFormatSettings german = GetGermanFormatSettings();
    for (int m = 1; m <= 12; ++m)
        Combobox1->addItem(FormatDateTime(QStringLiteral("mmmm"), EncodeDate(2002, m, 1), FormatSettings()));
    const int year = YearOf(Date());
    // Thirteen years, from ten before to two after the current year; index 10 is the current year
    // itself.
    for (int k = -10; k <= 2; ++k)
        Combobox2->addItem(QString::number(year + k));
    // MonthOf is 1-based, the list index 0-based.
    Combobox1->setCurrentIndex(MonthOf(Date()) - 1);
    Combobox2->setCurrentIndex(10);
}

TDateTime TtrainplanWoche::chosenMonth() const
{
    const int month = Combobox1->currentIndex() + 1;
    const int year = Combobox2->currentText().toInt();
    // An empty month list gives index -1, and a year text that is not a number gives 0. Both fall
    // back to the current month's first day: on day 17 the floored date goes back 16 days.
    if (month < 1 || year < 1)
        return std::floor(Date()) - (DayOf(Date()) - 1);
    // The German format reads day.month.year, so month index 2 with a year gives "1.3." followed
    // by that year.
    return StrToDate(QStringLiteral("1.") + QString::number(month) + QLatin1Char('.') + QString::number(year),
                     GetGermanFormatSettings());
}

void TtrainplanWoche::showit(TDateTime first)
{
    // The previous drawing goes, last control first.
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
        delete it->data();
    drawn_.clear();

    const QStringList labels = PlanMonthWeekLabels(first, LoadStr(msg::WeekCaption));
    // Indexes 0 to 4 are read, so the week label list must hold at least five entries.
    for (int i = 0; i < 5; ++i)
        WeekLabels[i]->setText(labels[i]);

    // -1 means no plan: no data module, a closed or empty plan query, or a row still being
    // inserted.
    int planId = -1;
    if (orvServer && orvServer->Plan.Active() && !orvServer->Plan.IsEmpty() && orvServer->Plan.State() != dsInsert)
        planId = orvServer->Plan.FieldByName(QStringLiteral("pla_ID"))->AsInteger();
    const TPlanMonthSheet sheet = PlanMonthSheet(orvServer ? &orvServer->orvDB : nullptr, planId, first);

    // Painting is held back while the child widgets are created, and turned back on only after the
    // last one.
    setUpdatesEnabled(false);
    QFont small = font();
    // Day and sport labels use 85% of the window's font size.
    small.setPointSizeF(font().pointSizeF() * 0.85);
    for (const TPlanMonthDay& day : sheet.Days) {
        auto* label = new QLabel(FormatDateTime(FormatSettings().ShortDateFormat, day.Day, FormatSettings()), this);
        label->setFont(small);
        label->move(day.Pos);
        label->adjustSize();
        label->show();
        // Tracked here so the next showit deletes it; QPointer turns null if the widget goes
        // first.
        drawn_.emplace_back(label);
    }
    for (const TPlanMonthBox& box : sheet.Boxes) {
        auto* shape = new TShape(this);
        shape->setGeometry(box.Rect);
        shape->SetBrushColor(box.Color);
        shape->SetPenColor(clSilver);
        shape->show();
        drawn_.emplace_back(shape);
        auto* sport = new QLabel(box.Sport, this);
        sport->setFont(small);
        // A transparent background lets the box colour show through behind the sport.
        sport->setAttribute(Qt::WA_TranslucentBackground);
        sport->move(box.SportPos);
        // Six pixels narrower than the box, so the text does not run over its border.
        sport->resize(box.Rect.width() - 6, sport->sizeHint().height());
        sport->show();
        // Raised so the label stays above the box it is drawn on.
        sport->raise();
        drawn_.emplace_back(sport);
    }
    setUpdatesEnabled(true);
}
