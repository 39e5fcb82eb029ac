/*
 * Builds the quick statistics frame: six program-drawn button pictures, a bar chart with one
 * distance series and one time series, and the button handlers. A view button reads the current
 * unit's date or block from the data module's daten table. It then has showStatistics write and
 * open the statement of the shared quickstat query, and the chart is filled from that query. The
 * grouping buttons only repeat whichever view button is down. The series buttons only switch which
 * series is visible. The distance axis labels read the configured unit factor again for every
 * label.
 */
#include "analysis/toolquickstatframe.h"

#include "ui_toolquickstatframe.h"

#include <QKeyEvent>
#include <QPainter>

#include "analysis/quickstatsql.h"
#include "controls/flatbuttonkeys.h"
#include "controls/xpbutton.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "platform/chart/chartscale.h"
#include "platform/chart/chartwidget.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/vcl/events.h"

// The destructor clears this global pointer only when it points at the instance being destroyed.
TtoolQuickstatFrm* toolQuickstatFrm = nullptr;

namespace {

const QColor kInk(40, 52, 72);

// The pictures of the six buttons, drawn by the program.
enum class PaneGlyph { Week, Block, Levels, Sports, Distance, Time };

// Each picture is a 16×16 transparent image painted with kInk as pen unless a case changes it.
QImage paneGlyph(PaneGlyph kind)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(kInk);
    switch (kind) {
    case PaneGlyph::Week:
        // A calendar sheet with one week marked.
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 12);
        p.fillRect(2, 3, 12, 3, QColor(200, 60, 50));
        p.fillRect(3, 9, 10, 2, kInk);
        break;
    case PaneGlyph::Block:
        // Three stacked blocks.
        p.setBrush(QColor(120, 160, 220));
        p.drawRect(1, 9, 6, 5);
        p.drawRect(8, 9, 6, 5);
        p.drawRect(4, 3, 7, 5);
        break;
    case PaneGlyph::Levels:
        // Rising bars from easy to hard.
        p.setPen(Qt::NoPen);
        p.fillRect(1, 10, 3, 5, QColor(110, 190, 110));
        p.fillRect(5, 7, 3, 8, QColor(230, 200, 60));
        p.fillRect(9, 4, 3, 11, QColor(240, 140, 50));
        p.fillRect(13, 1, 2, 14, QColor(210, 60, 50));
        break;
    case PaneGlyph::Sports:
        // Coloured dots, one per sport.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(90, 170, 90));
        p.drawEllipse(QRectF(1.5, 1.5, 6, 6));
        p.setBrush(QColor(240, 170, 60));
        p.drawEllipse(QRectF(8.5, 1.5, 6, 6));
        p.setBrush(QColor(80, 140, 220));
        p.drawEllipse(QRectF(5, 8.5, 6, 6));
        break;
    case PaneGlyph::Distance: {
        // A ruler.
        p.setBrush(QColor(250, 225, 140));
        p.drawRect(0, 5, 15, 6);
        // The ticks stand at x = 3, 6, 9 and 12. Those at multiples of 6 reach y = 9 and the
        // others y = 7, so long and short marks alternate.
        for (int x = 3; x < 15; x += 3)
            p.drawLine(x, 5, x, x % 6 == 0 ? 9 : 7);
        break;
    }
    case PaneGlyph::Time:
        // A clock.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    }
    return img;
}

// The factor of the configured distance unit (metres × factor); 1 without one.
double configuredUnitFactor()
{
    // The factor is 1, and the labels show plain metres, in three cases: either table is closed,
    // the config row has no unit, or the lookup finds no unt_calc.
    if (!orvServer->config.Active() || !orvServer->distancespeed.Active())
        return 1.0;
    const QVariant unit = orvServer->config.FieldByName(QStringLiteral("cfg_wochenmonatUnt"))->Value();
    if (unit.isNull())
        return 1.0;
    const QVariant calc = orvServer->distancespeed.Lookup(QStringLiteral("unt_id"), unit, QStringLiteral("unt_calc"));
    return calc.isNull() ? 1.0 : calc.toDouble();
}

}  // namespace

TtoolQuickstatFrm::TtoolQuickstatFrm(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TtoolQuickstatFrm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("toolQuickstatFrm"));
    Panel1 = ui->Panel1;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    XPButton4 = ui->XPButton4;
    XPButton5 = ui->XPButton5;
    XPButton6 = ui->XPButton6;
    DBChart1 = ui->DBChart1;

    // Pictures and buttons pair by index, so both arrays must keep the same order.
    const PaneGlyph glyphs[] = {PaneGlyph::Week,   PaneGlyph::Block,    PaneGlyph::Levels,
                                PaneGlyph::Sports, PaneGlyph::Distance, PaneGlyph::Time};
    TXPButton* const buttons[] = {XPButton1, XPButton2, XPButton3, XPButton4, XPButton5, XPButton6};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        buttons[i]->SetGlyph(paneGlyph(glyphs[i]));
        // Tab stops on every button; the button answers Space and Return itself.
        LetKeyboardPressButtons({buttons[i]});
    }
    // The tab order runs from button 1 to button 6.
    for (size_t i = 1; i < std::size(buttons); ++i)
        setTabOrder(buttons[i - 1], buttons[i]);

    // Bars of one series at a time: the distances against the left axis in the configured
    // unit, the times against the right axis in hours and minutes.
    ChartWidget& chart = *DBChart1;
    chart.BeginUpdate();
    chart.SetGallery(ChartKind::Bar);
    chart.SetStacked(false);
    chart.SetLegendVisible(false);
    chart.SetBackColor(clBtnFace);
    chart.SetPlotBackColor(clWhite);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(11);
    chart.SetTitleFont(title);
    chart.SetTitleColor(clGray);
    // Opens and closes a value block of two series and no points, so both series exist before
    // their axes and label settings are set; FillQuickStatChart supplies the points later.
    chart.OpenDataBlock(cbValues, 2, 0);
    chart.CloseDataBlock(cbValues);
    chart.SeriesObject(Series1).SetSeriesAxis(AxisMainY);
    chart.SeriesObject(Series2).SetSeriesAxis(AxisSecondaryY);
    for (int s : {Series1, Series2})
        chart.SeriesObject(s).SetPointLabels(false);
    ChartAxis& times = chart.AxisObject(AxisSecondaryY);
    times.SetLabelKind(AxisLabelKind::Time);
    times.SetTimeFormat(QStringLiteral("hh:mm"));
    // The chart starts on the distance series, the same state that XPButton5Click sets.
    chart.SeriesObject(Series2).SetSeriesVisible(false);
    chart.EndUpdate();
    // Every axis label passes through this handler; DBChart1GetAxisLabel rewrites only those of
    // the distance axis.
    chart.OnGetAxisLabel = [this](ChartModel* s, int axis, double value, QString& text) {
        DBChart1GetAxisLabel(s, axis, value, text);
    };

    XPButton1->OnClick = Handler(this, &TtoolQuickstatFrm::XPButton1Click);
    XPButton2->OnClick = Handler(this, &TtoolQuickstatFrm::XPButton2Click);
    XPButton3->OnClick = Handler(this, &TtoolQuickstatFrm::XPButton3Click);
    // XPButton4 shares XPButton3's handler. Neither handler reads its own button: showStatistics
    // takes the grouping from XPButton4's Down state alone.
    XPButton4->OnClick = Handler(this, &TtoolQuickstatFrm::XPButton3Click);
    XPButton5->OnClick = Handler(this, &TtoolQuickstatFrm::XPButton5Click);
    XPButton6->OnClick = Handler(this, &TtoolQuickstatFrm::XPButton6Click);
    RegisterView<QuickStatView>(this);
}

TtoolQuickstatFrm::~TtoolQuickstatFrm()
{
    UnregisterView<QuickStatView>(this);
    // A second instance being destroyed leaves the global pointer to the first one untouched.
    if (toolQuickstatFrm == this)
        toolQuickstatFrm = nullptr;
}

bool TtoolQuickstatFrm::XPButton1Down() const
{
    return XPButton1->Down();
}

bool TtoolQuickstatFrm::XPButton2Down() const
{
    return XPButton2->Down();
}

void TtoolQuickstatFrm::showNothing()
{
    // The query is closed before the chart is filled, the same state showStatistics leaves when
    // opening fails.
    orvServer->quickstat.Close();
    FillQuickStatChart(*DBChart1, orvServer->quickstat);
    DBChart1->SetTitle({QString()});
}

void TtoolQuickstatFrm::showStatistics(const QString& source, const QString& title)
{
    TQuery& q = orvServer->quickstat;
    q.Close();
    q.SQL().clear();
    // The grouping is decided only by whether XPButton4 is down; XPButton3's state is never read.
    q.SetSQL(QuickStatStatement(XPButton4->Down(), source));
    try {
        q.Open();
    } catch (...) {
        // The query stays closed until the next refresh, and the chart shows no bars of it.
        FillQuickStatChart(*DBChart1, q);
        // The error goes on to the caller after the chart is emptied. The title and the axis label
        // scale keep their previous values.
        throw;
    }
    // The distance axis counts in the configured unit: its ticks stand where that unit's figures
    // are round, and the label handler writes them.
    DBChart1->AxisObject(AxisMainY).SetLabelScale(configuredUnitFactor());
    FillQuickStatChart(*DBChart1, q);
    DBChart1->SetTitle({title});
}

void TtoolQuickstatFrm::XPButton1Click(QObject*)
{
    // Without the data module the chart keeps its previous bars and title. This differs from a
    // closed table or a unit without a date, which empty the chart.
    if (!orvServer)
        return;
    TTable& daten = orvServer->daten;
    // A closed daten table is treated like a unit without a date.
    TField* datum = daten.Active() ? daten.FieldByName(QStringLiteral("Datum")) : nullptr;
    if (!datum || datum->IsNull()) {
        showNothing();
        return;
    }
    const TQuickStatWeek week = QuickStatWeekOf(datum->AsDateTime());
    showStatistics(QuickStatWeekSource(week), QuickStatWeekTitle(week));
}

void TtoolQuickstatFrm::XPButton2Click(QObject*)
{
    if (!orvServer)
        return;
    TTable& daten = orvServer->daten;
    TField* block = daten.Active() ? daten.FieldByName(QStringLiteral("trainingsblock")) : nullptr;
    if (!block || block->IsNull()) {
        showNothing();
        return;
    }
    const qint64 id = block->AsInteger();
    // The bars are still shown, with an empty title, when the trainblock table is closed or holds
    // no name for the id.
    const QVariant name = orvServer->trainblock.Active()
                              ? orvServer->trainblock.Lookup(QStringLiteral("trb_id"), id, QStringLiteral("trb_name"))
                              : QVariant();
    showStatistics(QuickStatBlockSource(id), name.isNull() ? QString() : name.toString());
}

void TtoolQuickstatFrm::XPButton3Click(QObject*)
{
    // XPButton1 is checked first, so it wins if both view buttons are down. With neither down the
    // click does nothing, and the chart keeps its current figures.
    if (XPButton1->Down())
        XPButton1->Click();
    else if (XPButton2->Down())
        XPButton2->Click();
}

void TtoolQuickstatFrm::XPButton5Click(QObject*)
{
    // Only visibility changes here, inside one update bracket as in the constructor; the query and
    // its bars stay as they are.
    DBChart1->BeginUpdate();
    DBChart1->SeriesObject(Series2).SetSeriesVisible(false);
    DBChart1->SeriesObject(Series1).SetSeriesVisible(true);
    DBChart1->EndUpdate();
}

void TtoolQuickstatFrm::XPButton6Click(QObject*)
{
    DBChart1->BeginUpdate();
    DBChart1->SeriesObject(Series1).SetSeriesVisible(false);
    DBChart1->SeriesObject(Series2).SetSeriesVisible(true);
    DBChart1->EndUpdate();
}

void TtoolQuickstatFrm::DBChart1GetAxisLabel(ChartModel* Sender, int nAxis, double value, QString& text)
{
    // Labels of the time axis keep the chart's own text, the Time label kind with the hh:mm format
    // set in the constructor.
    if (nAxis != AxisMainY)
        return;
    // Example: with a factor of 0.001 and a tick step of 500, the value 2500 becomes 2.5 with a
    // step of 0.5. The label can then show the one decimal that step needs.
    const double f = configuredUnitFactor();
    text = FormatChartNumber(value * f, QString(), Sender->AxisObject(nAxis).TickStep() * f,
                             Sender->LabelFormatSettings());
}
