/*
 * Sums the meters and time of the units in a period twice, grouped by sport and by load level,
 * with each group's colour looked up inside the SQL statement. Both read-only queries open on the
 * athlete's database. link_ ties the chart's one series to either data source, while the grid
 * always shows the sport query. Refresh stores the period in from_ and to_ and reopens both
 * queries with the planning switch taken from CheckBox1. Because both queries are always current,
 * the sport and level buttons only relink the chart and never re-read. The planner calls Refresh;
 * the check box and a deleted unit inside the period re-read.
 */
#include "traininglog/toolcalweekframe.h"

#include "ui_toolcalweekframe.h"

#include "controls/flatbuttonkeys.h"
#include "core/language.h"
#include "core/orvdbserver.h"
#include "platform/db/fields.h"
#include "platform/vcl/events.h"

TtoolCalWeekFrm* toolCalWeekFrm = nullptr;

namespace {

// Each query differs only in its group column and its colour expression, a DLookup run per row
// inside the statement.
const QString kSportGroup = QStringLiteral("daten.Sportart");
const QString kSportColor = QStringLiteral("DLookup(\"spo_farbe\",\"sportart\",\"spo_id = \" & daten.Sportart)");
const QString kLevelGroup = QStringLiteral("daten.Belastungsstufe");
const QString kLevelColor = QStringLiteral("DLookup(\"bel_farbe\",\"belstufe\",\"bel_id = \" & daten.Belastungsstufe)");

}  // namespace

// Both dates are inclusive parameters. With "true" in the fourth line, the WHERE keeps units whose
// form is a planning form as well as those whose form is not. With "false" both sides test for
// false, so only units of non-planning forms remain.
QStringList CalWeekSql(const QString& groupField, const QString& colorLookup, bool withPlanning)
{
    return {
        QStringLiteral("SELECT ") + groupField + QStringLiteral(" as xvalue, ") + colorLookup +
            QStringLiteral(" as farbe, Sum(daten.Meter) AS SummevonMeter, Sum(daten.Zeit) AS SummevonZeit"),
        QStringLiteral("FROM daten"),
        QStringLiteral("WHERE (((daten.Datum) >=:start) AND ((daten.Datum)<= :end)) and "
                       "((DLookup(\"for_planung\",\"form\",\"for_id = \" & daten.form) =  "),
        withPlanning ? QStringLiteral("true") : QStringLiteral("false"),
        QStringLiteral(")  or (DLookup(\"for_planung\",\"form\",\"for_id = \" & daten.form) = false))"),
        QStringLiteral("GROUP BY ") + groupField + QStringLiteral(";"),
    };
}

TtoolCalWeekFrm::TtoolCalWeekFrm(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TtoolCalWeekFrm>())
{
    ui->setupUi(this);
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    CheckBox1 = ui->CheckBox1;
    DBChart1 = ui->DBChart1;
    Panel2 = ui->Panel2;
    DBGrid1 = ui->DBGrid1;

    qSportart.SetName(QStringLiteral("qSportart"));
    qBelStufe.SetName(QStringLiteral("qBelStufe"));
    // Both queries share the database connection when the data module exists. refreshQuery sets
    // the connection later if it was missing here.
    for (TQuery* q : {&qSportart, &qBelStufe}) {
        q->SetReadOnly(true);
        if (orvServer)
            q->SetConnection(&orvServer->orvDB);
    }
    // The statement here has the planning switch on; Refresh builds it again from the check box
    // before each open.
    qSportart.SetSQL(CalWeekSql(kSportGroup, kSportColor, true));
    qBelStufe.SetSQL(CalWeekSql(kLevelGroup, kLevelColor, true));
    // The fields are declared before the data sources, the chart link and the grid name them.
    declareFields();
    dsSportart.SetDataSet(&qSportart);
    dsBelStufe.SetDataSet(&qBelStufe);

    // One bar series "Meter": a bar per sport (or load level) in its colour, labelled with its
    // name, in the order of the ids; the values stay off the bars and the legend is hidden.
    DBChart1->SetGallery(ChartKind::Bar);
    DBChart1->SetLegendVisible(false);
    DBChart1->SetTitle({LoadStr(msg::Sportart)});
    DBChart1->SeriesObject(0).SetSeriesLegend(QStringLiteral("Meter"));
    DBChart1->SeriesObject(0).SetPointLabels(false);
    link_ = std::make_unique<ChartDataLink>(*DBChart1, 0);
    link_->SetValueField(QStringLiteral("SummevonMeter"));
    // "lSportart" exists in both queries (see declareFields), so relinking the series keeps its
    // label field.
    link_->SetLabelField(QStringLiteral("lSportart"));
    link_->SetColorField(QStringLiteral("farbe"));
    link_->SetXField(QStringLiteral("xvalue"));
    link_->SetDataSource(&dsSportart);

    DBGrid1->SetDataSource(&dsSportart);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect);
    struct ColumnDecl {
        const char* field;
        const char* title;
        int width;
    };
    static const ColumnDecl columns[] = {
        {"lSportart", QT_TRANSLATE_NOOP("TtoolCalWeekFrm", "Sportart"), 70},
        {"SummevonMeter", QT_TRANSLATE_NOOP("TtoolCalWeekFrm", "Distanz"), 93},
    };
    for (const ColumnDecl& c : columns) {
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(tr(c.title));
        col->SetWidth(c.width);
    }
    // The table stays hidden until XPButton3.
    Panel2->hide();

    XPButton1->OnClick = Handler(this, &TtoolCalWeekFrm::XPButton1Click);
    XPButton2->OnClick = Handler(this, &TtoolCalWeekFrm::XPButton2Click);
    XPButton3->OnClick = Handler(this, &TtoolCalWeekFrm::XPButton3Click);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { RunGuarded([this] { CheckBox1Click(CheckBox1); }); });
    LetKeyboardPressButtons({XPButton1, XPButton2, XPButton3});
}

TtoolCalWeekFrm::~TtoolCalWeekFrm()
{
    // The chart link goes before any other member and before the chart widget it feeds.
    link_.reset();
}

void TtoolCalWeekFrm::declareFields()
{
    // The same four computed fields serve both queries; only the id type differs, integer for
    // sports and small integer for load levels.
    auto common = [](TQuery& q, TFieldType idType) {
        q.AddField(QStringLiteral("xvalue"), idType);
        q.AddField(QStringLiteral("farbe"), ftString, 255)->SetReadOnly(true);
        q.AddField(QStringLiteral("SummevonMeter"), ftFloat);
        q.AddField(QStringLiteral("SummevonZeit"), ftFloat);
    };
    common(qSportart, ftInteger);
    common(qBelStufe, ftSmallint);
    // Without the data module there are no lookup tables, so only the computed fields are
    // declared.
    if (!orvServer)
        return;
    // xvalue is matched against the table's id and yields the name for the bar labels and the
    // grid.
    qSportart.AddLookupField(QStringLiteral("lSportart"), ftString, 20, &orvServer->sportart, QStringLiteral("xvalue"),
                             QStringLiteral("Spo_Id"), QStringLiteral("Spo_Name"));
    qBelStufe.AddLookupField(QStringLiteral("lBelStufe"), ftString, 24, &orvServer->belStufe, QStringLiteral("xvalue"),
                             QStringLiteral("bel_ID"), QStringLiteral("bel_Name"));
    // The series' label field "lSportart" serves both queries.
    qBelStufe.AddLookupField(QStringLiteral("lSportart"), ftString, 24, &orvServer->belStufe, QStringLiteral("xvalue"),
                             QStringLiteral("bel_ID"), QStringLiteral("bel_Name"));
}

void TtoolCalWeekFrm::XPButton1Click(QObject*)
{
    // The sport query is already open for the current period, so relinking is enough.
    link_->SetDataSource(&dsSportart);
    Panel2->hide();
    DBChart1->SetTitle({LoadStr(msg::Sportart)});
}

void TtoolCalWeekFrm::XPButton2Click(QObject*)
{
    link_->SetDataSource(&dsBelStufe);
    Panel2->hide();
    DBChart1->SetTitle({LoadStr(msg::Belastungsstufe)});
}

void TtoolCalWeekFrm::XPButton3Click(QObject*)
{
    // The table always shows the sums per sport.
    Panel2->show();
    Panel2->raise();
}

void TtoolCalWeekFrm::CheckBox1Click(QObject*)
{
    // With the planner's callback, the planner fills again and passes its own period to Refresh.
    // Without one, the last period is re-read unless none was set yet: the start values from_ 0
    // and to_ -1 give to_ < from_.
    if (OnPlanningChanged)
        OnPlanningChanged();
    else if (to_ >= from_)
        Refresh(from_, to_);
}

void TtoolCalWeekFrm::refreshQuery(TQuery& q, const QString& groupField, const QString& colorLookup)
{
    // Closed before the statement and parameters change, as they may not change while open.
    q.Close();
    // The connection is taken late if the data module came after construction.
    if (orvServer && !q.Connection())
        q.SetConnection(&orvServer->orvDB);
    // Rebuilt on each refresh, so the current state of "mit Planung" counts.
    q.SetSQL(CalWeekSql(groupField, colorLookup, CheckBox1->isChecked()));
    // The days as date values: no text in a locale's date format that the engine could read
    // with day and month swapped.
    q.ParamByName(QStringLiteral("start"))->SetAsDateTime(from_);
    q.ParamByName(QStringLiteral("end"))->SetAsDateTime(to_);
    q.Open();
}

void TtoolCalWeekFrm::unitDeleted(const TDeletedUnit& unit)
{
    // Only a deleted unit dated inside the shown period, with a query open, re-reads. With a
    // Monday to Sunday period, a unit of the next Monday leaves the sums alone.
    const TDateTime day = DateOf(unit.Datum);
    if ((qSportart.Active() || qBelStufe.Active()) && day >= from_ && day <= to_)
        Refresh(from_, to_);
}

void TtoolCalWeekFrm::Refresh(TDateTime from, TDateTime to)
{
    // The period is stored first, because refreshQuery reads from_ and to_.
    from_ = from;
    to_ = to;
    refreshQuery(qSportart, kSportGroup, kSportColor);
    refreshQuery(qBelStufe, kLevelGroup, kLevelColor);
}
