/*
 * A modal dialog that charts the current unit's split or heart-rate rows from the server's `zeit`
 * query, optionally beside a comparison unit read through its own query `compareRows_`. `FillGraf`
 * is the one rebuild. It reads the rows and clears the chart, loads 7 or 14 series, scales the
 * axes and fills the pulse labels. Most buttons only change a setting and call it.
 * `XPButton2Click` applies the series toggles and ends every fill. The namespace `hrmgraph` keeps
 * notes, the last right click and the scaled Y maximum between calls, for the label callbacks and
 * the point menu. Choosing "Diesen Punkt bearbeiten" stores that point's split row in `editRow`
 * and closes.
 */
#include "traininglog/hrmgraph.h"

#include "ui_hrmgraph.h"

#include <QFileInfo>
#include <QKeyEvent>

#include <climits>

#include "controls/flatbuttonkeys.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "core/views.h"
#include "platform/db/fields.h"
#include "platform/rtl/folders.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/vergleichselect.h"
#include "traininglog/zwstatistik.h"

TzwHRMGraph* zwHRMGraph = nullptr;

namespace hrmgraph {
// Filled by each `FillGraf` with the notes of the unit's own rows; `ChartFX1GetPointLabel` reads
// them by point index.
QStringList pointNotes;
// -1 means no series was hit; `DiesenPunktbearbeiten1Click` then does nothing.
int clickedSerie = -1;
int clickedPoint = 0;
// The primary Y maximum `FillGraf` last set; `XPButton2Click` rescales from it rather than from
// the axis, so repeated toggling does not compound.
double savedYMax = 0.0;
}  // namespace hrmgraph

using namespace hrmgraph;

namespace {

// The look of the seven series of a group: height, pulse, cadence, gradient, temperature,
// calculated and measured speed.
constexpr TColor kSeriesColors[SeriesPerGroup] = {
    0x00507890,  // height: olive brown
    0x002020D0,  // pulse: red
    0x00A06020,  // cadence: blue
    0x00208040,  // gradient: green
    0x000080E0,  // temperature: orange
    0x00904080,  // calculated speed: purple
    0x00808000,  // measured speed: teal
};

// `serie` must lie in 0..6; callers reduce the chart's series index with `% SeriesPerGroup`, so
// both groups share one legend set.
int legendMessage(int serie)
{
    static const int ids[SeriesPerGroup] = {msg::ColHoehe,      msg::InfoPulse,        msg::GraphCadence,
                                            msg::GraphGradient, msg::GraphTemperature, msg::GraphAvgKmh,
                                            msg::ColImportKmh};
    return ids[serie];
}

}  // namespace

TzwHRMGraph::TzwHRMGraph(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TzwHRMGraph>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    // The named pointers are taken from the generated form before any handler is wired, since the
    // handlers and `FormCreate` use them.
    ChartFX1 = ui->ChartFX1;
    Panel1 = ui->Panel1;
    Panel2 = ui->Panel2;
    Panel6 = ui->Panel6;
    XPButton7 = ui->XPButton7;
    XPButton4 = ui->XPButton4;
    XPButton18 = ui->XPButton18;
    XPButton10 = ui->XPButton10;
    XPButton11 = ui->XPButton11;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    XPButton5 = ui->XPButton5;
    XPButton6 = ui->XPButton6;
    XPButton12 = ui->XPButton12;
    XPButton13 = ui->XPButton13;
    XPButton14 = ui->XPButton14;
    XPButton8 = ui->XPButton8;
    XPButton9 = ui->XPButton9;
    XPButton17 = ui->XPButton17;
    XPButton16 = ui->XPButton16;
    XPButton1 = ui->XPButton1;
    XPButton15 = ui->XPButton15;
    XPButton19 = ui->XPButton19;
    SpinEdit1 = ui->SpinEdit1;
    SpinEdit2 = ui->SpinEdit2;
    CheckListBox1 = ui->CheckListBox1;
    MaxPuls = ui->MaxPuls;
    MinPuls = ui->MinPuls;
    AvgPuls = ui->AvgPuls;
    EntryPuls = ui->EntryPuls;
    ZeitValue = ui->ZeitValue;

    // No range limits on the two bounds.
    for (QSpinBox* s : {SpinEdit1, SpinEdit2})
        s->setRange(INT_MIN + 1, INT_MAX);
    SpinEdit1->setValue(210);
    SpinEdit2->setValue(70);
    // Made checkable here, before the `itemChanged` connection below, so unchecking them does not
    // run `CheckListBox1ClickCheck`.
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    PopupMenu1 = new QMenu(ChartFX1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SetFlatMenuStyle(PopupMenu1, this, &TzwHRMGraph::Beschriftungen1AdvancedDrawItem,
                     &TzwHRMGraph::Beschriftungen1MeasureItem);
    DiesenPunktbearbeiten1 = PopupMenu1->addAction(tr("Diesen Punkt bearbeiten"));
    DiesenPunktbearbeiten1->setObjectName(QStringLiteral("DiesenPunktbearbeiten1"));
    connect(DiesenPunktbearbeiten1, &QAction::triggered, this,
            [this] { RunGuarded([this] { DiesenPunktbearbeiten1Click(DiesenPunktbearbeiten1); }); });

    XPButton7->OnClick = Handler(this, &TzwHRMGraph::XPButton7Click);
    XPButton18->OnClick = Handler(this, &TzwHRMGraph::XPButton18Click);
    XPButton10->OnClick = Handler(this, &TzwHRMGraph::XPButton10Click);
    XPButton11->OnClick = Handler(this, &TzwHRMGraph::XPButton11Click);
    XPButton1->OnClick = Handler(this, &TzwHRMGraph::XPButton1Click);
    XPButton8->OnClick = Handler(this, &TzwHRMGraph::XPButton8Click);
    XPButton9->OnClick = Handler(this, &TzwHRMGraph::XPButton9Click);
    XPButton16->OnClick = Handler(this, &TzwHRMGraph::XPButton16Click);
    // Both speed-format buttons only need a refill, so they share one handler.
    XPButton17->OnClick = Handler(this, &TzwHRMGraph::XPButton16Click);
    for (int s = 0; s < SeriesPerGroup; ++s)
        SeriesButton(s)->OnClick = Handler(this, &TzwHRMGraph::XPButton2Click);
    XPButton4->OnClick = Handler(this, &TzwHRMGraph::XPButton4Click);
    XPButton15->OnClick = Handler(this, &TzwHRMGraph::XPButton15Click);
    XPButton19->OnClick = Handler(this, &TzwHRMGraph::XPButton19Click);
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem*) { RunGuarded([this] { CheckListBox1ClickCheck(CheckListBox1); }); });
    ChartFX1->OnRButtonDown = [this](ChartWidget* s, int x, int y, int serie, int point) {
        RunGuarded([&] { ChartFX1RButtonDown(s, x, y, serie, point); });
    };
    ChartFX1->OnGetAxisLabel = [this](ChartModel* s, int axis, double value, QString& text) {
        ChartFX1GetAxisLabel(s, axis, value, text);
    };
    ChartFX1->OnGetPointLabel = [this](ChartModel* s, int serie, int point, QString& text) {
        ChartFX1GetPointLabel(s, serie, point, text);
    };
    OnShow = Handler(this, &TzwHRMGraph::FormShow);

    // Tab stops on every button; the button answers Space and Return itself.
    PressFlatButtonsOnSpace(this);
    QWidget* order[] = {XPButton7,  XPButton4,     XPButton18, XPButton10, XPButton11, SpinEdit1, SpinEdit2, XPButton1,
                        XPButton15, CheckListBox1, XPButton19, XPButton2,  XPButton3,  XPButton5, XPButton6, XPButton12,
                        XPButton13, XPButton14,    XPButton8,  XPButton9,  XPButton17, XPButton16};
    // Chains each widget to the next in the array, giving the tab order.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Runs last, once the widgets and handlers are in place.
    FormCreate(this);
}

TzwHRMGraph::~TzwHRMGraph() = default;

TXPButton* TzwHRMGraph::SeriesButton(int serie) const
{
    TXPButton* const buttons[SeriesPerGroup] = {XPButton2,  XPButton3,  XPButton5, XPButton6,
                                                XPButton12, XPButton13, XPButton14};
    return buttons[serie];
}

void TzwHRMGraph::FormCreate(QObject*)
{
    // Back to one group and the preset comparison id.
    seriesGroups = 1;
    compareUnitId = 1024;
    // `unitId` stays 0 when there is no server or `daten` is closed or empty.
    if (orvServer && orvServer->daten.Active() && !orvServer->daten.IsEmpty())
        unitId = orvServer->daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger();
    // Whether the split page shows heart-rate samples; it decides which kind of rows the
    // comparison unit gives.
    hrm_ = eingabe && eingabe->hrmTabActive();

    // The chart's own look: lines, the seven series' colours, the height against the secondary
    // axis, the branding picture behind the plot when there is one.
    ChartFX1->SetGallery(ChartKind::Line);
    for (int s = 0; s < SeriesPerGroup; ++s)
        ChartFX1->SeriesObject(s).SetSeriesColor(kSeriesColors[s]);
    ChartFX1->SeriesObject(serHoehe).SetLineWidth(2.0);
    const QString picture = ProgramFile(QStringLiteral("Custom/graf.bmp"));
    // A missing or unreadable picture leaves the chart's background as it was.
    if (QFileInfo::exists(picture)) {
        QImage image(picture);
        if (!image.isNull())
            ChartFX1->SetBackgroundPicture(image);
    }
    // The speed-format buttons stay disabled until `XPButton2Click` finds the calculated-speed
    // toggle down.
    XPButton16->setEnabled(false);
    XPButton17->setEnabled(false);
}

void TzwHRMGraph::FormShow(QObject*)
{
    // The time label is set before the fill, and only when `daten` is open.
    if (orvServer && orvServer->daten.Active())
        ZeitValue->setText(orvServer->daten.FieldByName(QStringLiteral("Zeit"))->DisplayText());
    FillGraf();
}

bool TzwHRMGraph::speedShown() const
{
    // Either speed series counts, for the axis labels and for the primary maximum.
    return XPButton13->Down() || XPButton14->Down();
}

void TzwHRMGraph::FillGraf()
{
    if (!orvServer)
        return;
    TorvServer& server = *orvServer;
    TQuery& zeit = server.zeit;
    ChartWidget& chart = *ChartFX1;
    const bool timeAxis = XPButton9->Down();
    const bool pace = XPButton17->Down();
    // Any value of `seriesGroups` other than 2 is treated as one group.
    const int groups = seriesGroups == 2 ? 2 : 1;

    // The unit's own rows as zeit holds them now (under the pulse filter), read in one pass
    // with zeit on its first row (a pending edit posted first).
    GraphRows own;
    // With `zeit` closed the own group stays empty and gets no series data.
    if (zeit.Active()) {
        // The split page's controls are told once, when the fill is done.
        const TControlsDisabled quiet(zeit);
        zeit.First();
        own = ReadPoints(server, zeit, pace);
    }
    // The comparison unit's rows of the same kind, through the graph's own query.
    GraphRows other;
    if (groups == 2)
        other = ReadUnitPoints(server, compareRows_, compareUnitId, hrm_, pace, pulseFilter_);

    figures_ = PulseFigures();
    // Only the unit's own pulses count for the figures; each is cut to a whole number.
    for (const double puls : own.values[serPuls])
        figures_.Add(int(puls));
    // Notes and rows are taken before `ExtendTo` pads the group. So they cover the real rows only,
    // and padded points have neither.
    pointNotes = std::move(own.notes);
    pointRows_ = std::move(own.rows);

    chart.SetStacked(false);
    chart.SeriesObject(serHoehe).SetSeriesAxis(AxisSecondaryY);
    chart.SeriesObject(serTrittfrequenz).SetSeriesAxis(AxisMainY);
    // Old values go and both Y axes rescale from scratch, so a smaller data set is not drawn on
    // the last fill's scale.
    chart.ClearData(ccValues);
    for (int a : {AxisMainY, AxisSecondaryY}) {
        chart.AxisObject(a).SetAxisStep(0);
        chart.AxisObject(a).AxisRescale();
    }
    ChartAxis& x = chart.AxisObject(AxisX);
    x.AxisRescale();
    if (timeAxis) {
        x.SetLabelKind(AxisLabelKind::Time);
        x.SetTimeFormat(QStringLiteral("hh:mm:ss"));
        x.SetAxisStep(1.0 / 48.0);
    } else {
        x.SetLabelKind(AxisLabelKind::Number);
        x.SetAxisLabelFormat(QString());
        x.SetAxisStep(0);
    }

    // Both blocks are sized for 7 or 14 series and closed in reverse order below, once data and
    // visibility are set.
    chart.OpenDataBlock(cbValues, SeriesPerGroup * groups, -1);
    chart.OpenDataBlock(cbXValues, SeriesPerGroup * groups, -1);
    if (groups == 2) {
        // The comparison height uses the secondary axis like the own height series. Its colour is
        // set after the loop, overriding the copied one.
        chart.SeriesObject(SeriesPerGroup).SetSeriesAxis(AxisSecondaryY);
        for (int s = SeriesPerGroup; s < 2 * SeriesPerGroup; ++s) {
            ChartSeries& series = chart.SeriesObject(s);
            series.SetLineStyle(Qt::DashLine);
            series.SetSeriesColor(chart.SeriesObject(s - SeriesPerGroup).SeriesColor());
        }
        chart.SeriesObject(SeriesPerGroup).SetSeriesColor(RGBColor(0, 77, 153));
    }
    // The group with fewer rows continues flat at its last row up to the other's last point.
    if (groups == 2) {
        // Both groups end up the same length: with 120 own rows and 150 comparison rows, the own
        // group is padded to 150.
        own.ExtendTo(other.size());
        other.ExtendTo(own.size());
    }
    // Each series gets its column whole.
    for (int g = 0; g < groups; ++g) {
        const GraphRows& rows = g == 0 ? own : other;
        for (int s = 0; s < SeriesPerGroup; ++s) {
            // An empty group, such as the own one with `zeit` closed, leaves its series without
            // data.
            if (rows.size() == 0)
                continue;
            chart.SetSeriesData(g * SeriesPerGroup + s, rows.values[s]);
            chart.SetSeriesXData(g * SeriesPerGroup + s, rows.X(timeAxis));
        }
    }
    // The scales follow the series that are shown.
    for (int s = 0; s < SeriesPerGroup * groups; ++s)
        chart.SeriesObject(s).SetSeriesVisible(SeriesButton(s % SeriesPerGroup)->Down());
    chart.CloseDataBlock(cbXValues);
    chart.CloseDataBlock(cbValues);

    ChartAxis& primary = chart.AxisObject(AxisMainY);
    // 20 % headroom over the autoscaled maximum: a pulse maximum of 180 gives 216.
    savedYMax = primary.AxisMax() * 1.2;
    primary.SetAxisMax(savedYMax);
    primary.SetAxisMin(0.0);
    ChartAxis& secondary = chart.AxisObject(AxisSecondaryY);
    // Only a secondary minimum above 20 is lowered; a lower one stays as scaled.
    if (secondary.AxisMin() > 20.0)
        secondary.SetAxisMin(LoweredSecondaryMin(secondary.AxisMin()));

    for (int s = 0; s < SeriesPerGroup * groups; ++s)
        chart.SeriesObject(s).SetSeriesLegend(LoadStr(legendMessage(s % SeriesPerGroup)));

    MaxPuls->setText(figures_.MaxText());
    MinPuls->setText(figures_.MinText());
    AvgPuls->setText(figures_.AverageText());
    // The pulse entered for the unit, or empty with `daten` closed.
    EntryPuls->setText(server.daten.Active() ? server.daten.FieldByName(QStringLiteral("Puls"))->AsString()
                                             : QString());

    // Ends each fill with the toggles' visibility, the speed-format buttons and the primary
    // maximum.
    XPButton2Click(this);
}

void TzwHRMGraph::XPButton2Click(QObject*)
{
    const int groups = seriesGroups == 2 ? 2 : 1;
    // Changes visibility and scale only; the data stays as the last fill loaded it.
    for (int s = 0; s < SeriesPerGroup * groups; ++s)
        ChartFX1->SeriesObject(s).SetSeriesVisible(SeriesButton(s % SeriesPerGroup)->Down());
    // The speed formats apply to the calculated speed, so they are enabled only with its toggle
    // down.
    XPButton16->setEnabled(XPButton13->Down());
    XPButton17->setEnabled(XPButton13->Down());
    // Starts from `savedYMax` each time, so switching a speed series on and off returns to the
    // same maximum.
    ChartFX1->AxisObject(AxisMainY).SetAxisMax(PrimaryMaxFor(savedYMax, speedShown()));
}

void TzwHRMGraph::XPButton7Click(QObject*)
{
    Close();
}

void TzwHRMGraph::XPButton18Click(QObject*)
{
    bool callHelp = true;
    // Without a main window view nothing is shown.
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Zwischenzeitengrafik"), callHelp);
}

void TzwHRMGraph::XPButton10Click(QObject*)
{
    Panel2->hide();
}

void TzwHRMGraph::XPButton11Click(QObject*)
{
    Panel2->show();
}

void TzwHRMGraph::XPButton1Click(QObject*)
{
    if (!orvServer)
        return;
    PulseBounds bounds;
    bounds.upper = SpinEdit1->value();
    bounds.lower = SpinEdit2->value();
    TQuery& zeit = orvServer->zeit;
    // The filter is set on the shared `zeit` query itself, so the own rows read by `FillGraf` are
    // the filtered ones.
    zeit.SetFilter(PulseFilterText(bounds));
    zeit.SetFiltered(true);
    // Remembered so the comparison rows, read through the graph's own query, get the same bounds.
    pulseFilter_ = bounds;
    FillGraf();
}

void TzwHRMGraph::XPButton8Click(QObject*)
{
    FillGraf();
}

void TzwHRMGraph::XPButton9Click(QObject*)
{
    FillGraf();
}

void TzwHRMGraph::XPButton16Click(QObject*)
{
    // The fill ends with the series buttons' visibility and scale.
    FillGraf();
}

void TzwHRMGraph::XPButton4Click(QObject*)
{
    // Releasing the button removes the bands.
    if (!XPButton4->Down()) {
        ChartFX1->ClearData(ccStripes);
        return;
    }
    if (!orvServer || !orvServer->belStufe.Active())
        return;
    // A copy of the load levels, so that the lookups bound to them keep their row.
    TDataSet levels;
    levels.Clone(orvServer->belStufe);
    ChartFX1->OpenDataBlock(cbStripes, levels.RecordCount(), 0);
    try {
        int stripe = 0;
        // Levels whose `bel_Farbe` is -1 get no band. `stripe` advances only for drawn bands, so
        // the bands fill the slots from 0 on.
        for (levels.First(); !levels.Eof(); levels.Next()) {
            TField* color = levels.FieldByName(QStringLiteral("bel_Farbe"));
            if (!color->IsNull() && color->AsInteger() == -1)
                continue;
            ChartStripe& band = ChartFX1->StripeObject(stripe++);
            band.SetStripeAxis(AxisMainY);
            band.SetStripeFrom(levels.FieldByName(QStringLiteral("bel_HFStart"))->AsFloat());
            band.SetStripeTo(levels.FieldByName(QStringLiteral("bel_HFEnde"))->AsFloat());
            // A null colour uses the chart's default colour.
            band.SetStripeColor(color->IsNull() ? clChartDefault : TColor(color->AsInteger()));
        }
    } catch (...) {
        ChartFX1->CloseDataBlock(cbStripes);
        throw;
    }
    ChartFX1->CloseDataBlock(cbStripes);
}

void TzwHRMGraph::CheckListBox1ClickCheck(QObject*)
{
    // The list is rebuilt whole on each change: one line per checked entry, in list order.
    QList<int> checked;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            checked << i;
    int unitPuls = 0;
    if (orvServer && orvServer->daten.Active()) {
        TField* puls = orvServer->daten.FieldByName(QStringLiteral("Puls"));
        // A null or unreadable entered pulse gives 0 to `ConstantLineValue`.
        unitPuls = puls->IsNull() ? 0 : puls->AsInteger();
    }
    ChartFX1->ClearData(ccConstants);
    ChartFX1->OpenDataBlock(cbConstants, checked.size(), 0);
    for (int n = 0; n < checked.size(); ++n) {
        ChartConstantLine& line = ChartFX1->ConstantLineObject(n);
        // The line's value comes from the checked entry's index, the split statistics window and
        // the unit's pulse.
        line.SetLineValue(ConstantLineValue(checked[n], zwStatistik, unitPuls));
        line.SetLineAxis(AxisMainY);
        line.SetLineLabel(CheckListBox1->item(checked[n])->text());
        line.SetLineColor(RGBColor(255, 0, 0));
        line.SetLineStyle(Qt::DashLine);
    }
    ChartFX1->CloseDataBlock(cbConstants);
}

void TzwHRMGraph::XPButton15Click(QObject*)
{
    // Down: a comparison unit is chosen. Up: back to the unit alone.
    if (XPButton15->Down()) {
        bool chosen = false;
        {
            // The braces end the selection dialog's scope before the refill.
            ModalForm<TvergleichSelect> select(vergleichSelect, this);
            if (select->ShowModal() == mrOk) {
                chosen = true;
                // `compareUnitId` changes only on OK; a cancel keeps the last one.
                compareUnitId = select->ADOTable1dat_Id();
            }
        }
        if (!chosen) {
            // A cancel undoes the button's down state, so the caption and the single group stay
            // consistent.
            XPButton15->SetDown(false);
            return;
        }
        seriesGroups = 2;
        FillGraf();
        XPButton15->SetCaption(LoadStr(msg::CompareEnd));
    } else {
        seriesGroups = 1;
        FillGraf();
        XPButton15->SetCaption(LoadStr(msg::CompareLoad));
    }
}

void TzwHRMGraph::XPButton19Click(QObject*)
{
    // Labels only the height series; `ChartFX1GetPointLabel` gives their texts.
    ChartFX1->SeriesObject(serHoehe).SetPointLabels(XPButton19->Down());
}

void TzwHRMGraph::ChartFX1RButtonDown(ChartWidget*, int x, int y, int nSerie, int nPoint)
{
    // Kept for the menu action, which runs after the menu closes.
    clickedSerie = nSerie;
    clickedPoint = nPoint;
    PopupMenu1->popup(ChartFX1->mapToGlobal(QPoint(x, y)));
}

void TzwHRMGraph::Beschriftungen1AdvancedDrawItem(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect,
                                                  QStyle::State State)
{
    MainWindowAdvancedDrawItem(Sender, ACanvas, ARect, State);
}

void TzwHRMGraph::Beschriftungen1MeasureItem(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width,
                                             int& Height)
{
    MainWindowMeasureItem(Sender, ACanvas, Width, Height);
}

void TzwHRMGraph::DiesenPunktbearbeiten1Click(QObject*)
{
    // No series was hit on the last right click, or none was clicked yet.
    if (clickedSerie == -1)
        return;
    // Only a point of the unit's own rows names a split; the points that continue the unit
    // flat beside a longer comparison unit name none.
    if (clickedPoint < 0 || clickedPoint >= pointRows_.size())
        return;
    // The bookmark of the split behind the point. The dialog closes, and its opener acts on
    // `editRow`.
    editRow = pointRows_.at(size_t(clickedPoint));
    Close();
}

void TzwHRMGraph::ChartFX1GetAxisLabel(ChartModel*, int nAxis, double value, QString& text)
{
    // Only primary Y labels change, and only while gradient, temperature or a speed series is
    // shown; otherwise the chart's own text stays.
    if (nAxis != AxisMainY)
        return;
    if (!XPButton6->Down() && !XPButton12->Down() && !speedShown())
        return;
    // The pace reading belongs to the calculated speed; the measured speed is km/h.
    const bool paceReading = XPButton17->Down() && XPButton13->Down();
    text = PrimaryAxisLabel(value, text, paceReading);
}

void TzwHRMGraph::ChartFX1GetPointLabel(ChartModel*, int nSerie, int nPoint, QString& text)
{
    if (nSerie != serHoehe)
        return;
    // Points past the notes, such as padded ones beside a longer comparison unit, read as having
    // no note.
    const QString note = nPoint >= 0 && nPoint < pointNotes.size() ? pointNotes[nPoint] : QString();
    // A point without a note gets a single space, not empty text.
    text = note.isEmpty() ? QStringLiteral(" ") : note;
}
