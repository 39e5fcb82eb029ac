/*
 * Builds the period chart of training units. A marking name (sport, form, load level or load type)
 * picks the joined table and columns, and its categories, in order-number order, become the
 * chart's series. One of three groupings (by day, by training block or per unit) then fills the
 * values block from a query over daten restricted by the caller's condition. FillPeriodChart sets
 * up the axes, dispatches to the grouping, may underlay heart-rate stripes, then sets the series'
 * colours, legends and visibility and widens the value axis. chartValue reads the chosen quantity
 * from the current query row by field name for every grouping.
 */
#include "analysis/periodchart.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

#include "core/orvtools.h"
#include "platform/chart/chartmodel.h"
#include "platform/db/connection.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"

namespace {

// The query's word for a marking: the daten column, the order number and the joined table with
// its key. The alias of the joined table stays "spo" for every marking.
struct MarkingWords {
    const char* name;
    const char* table;
    const char* column;
    const char* key;
    const char* orderField;
    const char* colorField;
    const char* legendField;
    const char* joinTable;
    const char* joinKey;
};

// Four markings; a request's marking must equal one of these names exactly, or nothing is built.
constexpr MarkingWords kMarkings[] = {
    {"Sportart", "sportart", "sportart", "Spo_Id", "spo_orderId", "Spo_Farbe", "Spo_Name", "sportart", "spo_id"},
    {"Form", "form", "form", "For_Id", "for_orderId", "For_Farbe", "For_Form", "form", "for_id"},
    {"Belastungsstufe", "belStufe", "belastungsstufe", "bel_ID", "bel_orderId", "bel_Farbe", "bel_Name", "belStufe",
     "bel_id"},
    {"Belastungsart", "belArt", "belastungsart", "bea_ID", "bea_orderId", "bea_Farbe", "bea_Name", "belArt", "bea_id"},
};

const MarkingWords* wordsOf(const QString& name)
{
    // Linear search with an exact, case-sensitive comparison; an unknown name gives null, which
    // callers turn into nothing or an empty text.
    for (const MarkingWords& m : kMarkings)
        if (name == QLatin1String(m.name))
            return &m;
    return nullptr;
}

std::unique_ptr<TQuery> openQuery(TConnection& db, const QString& sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetConnection(&db);
    q->SetSQLText(sql);
    q->SetReadOnlySQL(true);
    // The query is opened before it is returned, so callers start reading at its first row; an
    // error while opening leaves this function.
    q->Open();
    return q;
}

// The series of each order number: the position of the first category with it.
QHash<int, int> seriesByOrderNumber(const std::vector<PeriodChartCategory>& categories)
{
    // Categories arrive sorted by order number, and the first one with a number wins: order
    // numbers 1, 2, 2 give {1 → 0, 2 → 1}, and series 2 never gets a value.
    QHash<int, int> series;
    for (size_t i = 0; i < categories.size(); ++i)
        if (!series.contains(categories[i].orderNumber))
            series.insert(categories[i].orderNumber, int(i));
    return series;
}

QString keyText(const QVariant& key)
{
    // A null key becomes an empty text, so keys are matched as texts and a null category in daten
    // matches a category with a null key.
    return key.isNull() ? QString() : key.toString();
}

void fillByDay(ChartModel& chart, TConnection& db, const PeriodChartRequest& r, const PeriodChartMarking& m,
               const std::vector<PeriodChartCategory>& categories)
{
    auto q = openQuery(db, PeriodChartSQL(QStringLiteral("Tag"), m, r.condition));
    // The period's first day cut to a whole day is day 0 of the chart: firstDay 45000.7 and
    // lastDay 45002.2 give first 45000 and 3 days.
    const int64_t first = Trunc(r.firstDay);
    // A period that ends before it begins has no days.
    const int days = int(std::max<int64_t>(0, Trunc(r.lastDay) - first + 1));
    // The query's sums by whole day and category key; rows of one day (times of day apart) add up.
    QHash<int64_t, QHash<QString, double>> byDay;
    TField* datum = q->FieldByName(QStringLiteral("datum"));
    TField* category = q->FieldByName(m.column);
    for (; !q->Eof(); q->Next()) {
        // Rows without a date have no day to go to and are skipped.
        if (datum->IsNull())
            continue;
        // Rows whose category has no entry in the category list are summed here but never read
        // back.
        byDay[Trunc(datum->AsDateTime())][keyText(category->Value())] += chartValue(*q, r.y, r.unitFactor);
    }
    q->Close();

    // One series per category and one point per day of the period.
    chart.OpenDataBlock(cbValues, int(categories.size()), days);
    ChartAxis& x = chart.AxisObject(AxisX);
    x.ClearAxisPointLabels();
    for (int d = 0; d < days; ++d) {
        // Every day gets its label, also a day without values.
        x.SetAxisPointLabel(d, DateToStr(double(first + d)));
        const auto day = byDay.constFind(first + d);
        if (day == byDay.constEnd())
            continue;  // a day without units has no values
        for (size_t i = 0; i < categories.size(); ++i)
            chart.SetDataValue(int(i), d, day->value(keyText(categories[i].key), 0.0));
    }
    chart.CloseDataBlock(cbValues);
}

void fillByBlock(ChartModel& chart, TConnection& db, const PeriodChartRequest& r, const PeriodChartMarking& m,
                 const std::vector<PeriodChartCategory>& categories)
{
    auto q = openQuery(db, PeriodChartSQL(QStringLiteral("Block"), m, r.condition));
    // Block rows carry the category's order number, not its key, so they are matched to series
    // through the order number.
    const QHash<int, int> seriesOf = seriesByOrderNumber(categories);
    // Block j is point j in the query's order (the blocks' creation), whatever its date.
    struct Value {
        int point;
        int serie;
        double value;
    };
    std::vector<Value> values;
    QStringList labels;
    QHash<QString, int> pointOf;
    TField* block = q->FieldByName(QStringLiteral("trb_id"));
    TField* order = q->FieldByName(m.orderField);
    for (; !q->Eof(); q->Next()) {
        const QString id = keyText(block->Value());
        // The first row of each block id creates its point and label; a null block id becomes an
        // empty text, which gathers all such rows on one point.
        auto it = pointOf.constFind(id);
        if (it == pointOf.constEnd()) {
            it = pointOf.insert(id, int(labels.size()));
            const TField* created = q->FieldByName(QStringLiteral("trb_created"));
            const QString date = created->IsNull() ? QString() : DateToStr(double(Trunc(created->AsDateTime())));
            // Label is creation day and name, trimmed so that a block without a creation date
            // shows only its name.
            labels << (date + QLatin1Char(' ') + q->FieldByName(QStringLiteral("trb_name"))->AsString()).trimmed();
        }
        const auto serie = seriesOf.constFind(order->AsInteger());
        // A row whose order number matches no category adds no value, though its block has already
        // got a point.
        if (serie != seriesOf.constEnd())
            values.push_back({*it, *serie, chartValue(*q, r.y, r.unitFactor)});
    }
    q->Close();

    // One point per distinct block id seen.
    chart.OpenDataBlock(cbValues, int(categories.size()), int(labels.size()));
    ChartAxis& x = chart.AxisObject(AxisX);
    x.ClearAxisPointLabels();
    for (int p = 0; p < labels.size(); ++p)
        x.SetAxisPointLabel(p, labels[p]);
    for (const Value& v : values)
        chart.SetDataValue(v.serie, v.point, v.value);
    chart.CloseDataBlock(cbValues);
}

void fillByUnit(ChartModel& chart, TConnection& db, const PeriodChartRequest& r, const PeriodChartMarking& m,
                const std::vector<PeriodChartCategory>& categories)
{
    auto q = openQuery(db, PeriodChartSQL(QStringLiteral("keine"), m, r.condition));
    // Per unit the bars stand side by side and get twice the day grouping's spacing.
    chart.SetStacked(false);
    chart.AxisObject(AxisX).SetAxisSpacing(32.0);
    const QHash<int, int> seriesOf = seriesByOrderNumber(categories);
    int rows = 0;
    // A first pass counts the units, because the values block needs the number of points before
    // any value is set.
    for (q->First(); !q->Eof(); q->Next())
        ++rows;
    chart.OpenDataBlock(cbValues, int(categories.size()), rows);
    ChartAxis& x = chart.AxisObject(AxisX);
    x.ClearAxisPointLabels();
    TField* order = q->FieldByName(m.orderField);
    TField* datum = q->FieldByName(QStringLiteral("datum"));
    int row = 0;
    try {
        // The row index advances for every unit, matched or not, so point r is the r-th unit in
        // date order.
        for (q->First(); !q->Eof(); q->Next(), ++row) {
            const auto serie = seriesOf.constFind(order->AsInteger());
            if (serie != seriesOf.constEnd())
                chart.SetDataValue(*serie, row, chartValue(*q, r.y, r.unitFactor));
            x.SetAxisPointLabel(row, datum->IsNull() ? QString() : DateToStr(double(Trunc(datum->AsDateTime()))));
        }
    } catch (...) {
        // The block is closed before the error goes on, so the chart is never left with an open
        // block; FillPeriodChart catches the error for this grouping.
        chart.CloseDataBlock(cbValues);
        throw;
    }
    chart.CloseDataBlock(cbValues);
}

// Underlays the load levels' heart-rate bands.
void createStripes(ChartModel& chart, TConnection& db)
{
    const std::vector<PeriodChartStripe> stripes = ReadLoadLevelStripes(db);
    // The block is opened for all load levels, but only coloured ones take a stripe, so stripe
    // indices run 0, 1, 2 without gaps and may stay below the count.
    chart.OpenDataBlock(cbStripes, int(stripes.size()), 0);
    int next = 0;
    for (const PeriodChartStripe& s : stripes) {
        // A load level without a colour gives no band.
        if (s.color == TColor(-1))
            continue;
        ChartStripe& stripe = chart.StripeObject(next++);
        stripe.SetStripeAxis(AxisMainY);
        stripe.SetStripeFrom(s.from);
        stripe.SetStripeTo(s.to);
        stripe.SetStripeColor(s.color);
    }
    chart.CloseDataBlock(cbStripes);
}

}  // namespace

std::optional<PeriodChartMarking> FindPeriodChartMarking(const QString& name)
{
    const MarkingWords* w = wordsOf(name);
    if (!w)
        return std::nullopt;
    // The marking's words copied into the public description; the join words stay inside this
    // file.
    return PeriodChartMarking{QString::fromLatin1(w->name),       QString::fromLatin1(w->table),
                              QString::fromLatin1(w->column),     QString::fromLatin1(w->key),
                              QString::fromLatin1(w->orderField), QString::fromLatin1(w->colorField),
                              QString::fromLatin1(w->legendField)};
}

QString PeriodChartSQL(const QString& grouping, const PeriodChartMarking& marking, const QString& condition)
{
    const MarkingWords* w = wordsOf(marking.name);
    // An unknown marking, like an unknown grouping at the end, gives an empty text.
    if (!w)
        return QString();
    const QString column = QString::fromLatin1(w->column);
    const QString order = QString::fromLatin1(w->orderField);
    const QString join = QString::fromLatin1(w->joinTable) + QStringLiteral(" as spo on (d.") + column +
                         QStringLiteral(" = spo.") + QString::fromLatin1(w->joinKey) + QStringLiteral(")");
    // The condition is pasted after "where" unchanged, so it must be a whole boolean expression.
    // By day there is no join: units without a marking row still count, and rows of one date with
    // different times of day come separately.
    if (grouping == QLatin1String("Tag"))
        return QStringLiteral("SELECT datum, ") + column +
               QStringLiteral(", sum(meter) as sMeter, sum(Zeit) as sZeit, sum(Hoehendifferenz) as sHDiff "
                              "From (SELECT * From daten where ") +
               condition + QStringLiteral(") Group by datum, ") + column + QStringLiteral(" ORDER BY datum");
    // The inner joins drop units without a block or a marking row; ORDER BY trb_created fixes the
    // order of the block points.
    if (grouping == QLatin1String("Block"))
        return QStringLiteral("SELECT trainingsblock,trb_name, trb_created, trb_id, ") + order +
               QStringLiteral(", sum(meter) as sMeter, sum(Zeit) as sZeit, sum(Hoehendifferenz) as sHDiff "
                              "From ((SELECT * From daten where ") +
               condition +
               QStringLiteral(") as d inner join trainingsblock AS tb on (d.trainingsblock = tb.trb_id)) inner join ") +
               join + QStringLiteral(" Group by trainingsblock, trb_name, trb_created, trb_id, ") + order +
               QStringLiteral(" ORDER BY trb_created");
    // One row per unit with the single quantities; the day and block queries select only distance,
    // time and height.
    if (grouping == QLatin1String("keine"))
        return QStringLiteral("SELECT dat_id,datum, ") + order +
               QStringLiteral(", meter as sMeter, Zeit as sZeit, Hoehendifferenz as sHDiff, puls, gewicht, Maxpuls, "
                              "Ruhepuls, Erholungspuls, User2, Fett, kcal, gli, Temperatur "
                              "From ((SELECT * From daten where ") +
               condition + QStringLiteral(") as d) inner join ") + join + QStringLiteral(" ORDER BY datum");
    return QString();
}

double chartValue(TDataSet& query, int y, double unitFactor)
{
    // Whole numbers read whole: a day's or a group's summed metres may pass 2,147,483,647.
    auto integer = [&](const char* name) { return double(query.FieldByName(QString::fromLatin1(name))->AsLargeInt()); };
    auto number = [&](const char* name) {
        TField* f = query.FieldByName(QString::fromLatin1(name));
        // A null decimal field counts 0.
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    switch (y) {
    case pyDistance:
        // Only distance is scaled by the unit factor.
        return integer("sMeter") * unitFactor;
    case pyTime:
        // Time stays in days, the scale on which the time axis steps by 1/24.
        return number("sZeit");
    case pyHeight:
        return integer("sHDiff");
    case pyPulse:
        return integer("Puls");
    case pyGli:
        return number("Gli");
    case pyWeight:
        return integer("Gewicht");
    case pyMaxPulse:
        return integer("Maxpuls");
    case pyRestPulse:
        return integer("Ruhepuls");
    case pyRecoveryPulse:
        return integer("Erholungspuls");
    case pyUser2:
        return number("User2");
    case pyFat:
        return number("Fett");
    case pyKcal:
        return number("kcal");
    case pyTemperature:
        return integer("Temperatur");
    default:
        // An unknown quantity gives 0.
        return 0.0;
    }
}

QString PeriodChartAxisCaption(int y, const QString& unitName, const QString& user2Label)
{
    switch (y) {
    case pyDistance:
        // Distance is captioned with the chosen unit's name, and User2 with the caller's label.
        return unitName;
    case pyTime:
        return QStringLiteral("Zeit");
    case pyHeight:
        return QStringLiteral("HDiff");
    case pyPulse:
        return QStringLiteral("Puls");
    case pyGli:
        return QStringLiteral("Gli");
    case pyWeight:
        return QStringLiteral("Gewicht");
    case pyMaxPulse:
        return QStringLiteral("Maximalpuls");
    case pyRestPulse:
        return QStringLiteral("Ruhepuls");
    case pyRecoveryPulse:
        return QStringLiteral("Erholungspuls");
    case pyUser2:
        return user2Label;
    case pyFat:
        return QStringLiteral("Fett");
    case pyKcal:
        return QStringLiteral("kcal");
    default:
        // An unknown quantity gives an empty caption.
        return QString();
    }
}

std::vector<PeriodChartCategory> ReadPeriodChartCategories(TConnection& db, const PeriodChartMarking& marking)
{
    // Sorted by order number; this order sets each category's series index for all three
    // groupings.
    auto q = openQuery(
        db, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %2")
                .arg(marking.key, marking.orderField, marking.colorField, marking.legendField, marking.table));
    std::vector<PeriodChartCategory> categories;
    for (; !q->Eof(); q->Next()) {
        PeriodChartCategory c;
        c.key = q->Field(0)->Value();
        c.orderNumber = q->Field(1)->AsInteger();
        // A null colour becomes TColor(-1), which later makes the series white.
        c.color = q->Field(2)->IsNull() ? TColor(-1) : TColor(q->Field(2)->AsInteger());
        c.legend = q->Field(3)->AsString();
        categories.push_back(c);
    }
    return categories;
}

std::vector<PeriodChartStripe> ReadLoadLevelStripes(TConnection& db)
{
    auto q =
        openQuery(db, QStringLiteral("SELECT bel_HFStart, bel_HFEnde, bel_Farbe FROM belStufe ORDER BY bel_orderId"));
    std::vector<PeriodChartStripe> stripes;
    for (; !q->Eof(); q->Next())
        stripes.push_back({q->Field(0)->IsNull() ? 0.0 : q->Field(0)->AsFloat(),
                           q->Field(1)->IsNull() ? 0.0 : q->Field(1)->AsFloat(),
                           q->Field(2)->IsNull() ? TColor(-1) : TColor(q->Field(2)->AsInteger())});
    return stripes;
}

void FillPeriodChart(ChartModel& chart, TConnection& db, const PeriodChartRequest& r)
{
    const std::optional<PeriodChartMarking> marking = FindPeriodChartMarking(r.marking);
    // An unknown marking leaves the chart untouched.
    if (!marking)
        return;
    const std::vector<PeriodChartCategory> categories = ReadPeriodChartCategories(db, *marking);

    // Stacked bars from a value axis that follows the data.
    chart.SetStacked(true);
    ChartAxis& x = chart.AxisObject(AxisX);
    x.SetAxisStyle(x.AxisStyle() | 2);
    x.SetAxisSpacing(16.0);
    chart.RefreshChart(1);
    ChartAxis& y = chart.AxisObject(AxisMainY);
    // With step 0 and a rescale, the value axis follows the data before the time case sets its own
    // step.
    y.SetAxisStep(0.0);
    y.SetAxisIntSetting1(-1);
    y.AxisRescale();
    if (r.y == pyTime) {
        // Ticks every whole hour (in days); the label handler writes them as hours past a day.
        y.SetAxisLabelFormat(QStringLiteral("0.0000000"));
        y.SetAxisStep(1.0 / 24.0);
        y.SetAxisIntSetting2(-1);
    } else {
        y.SetAxisLabelFormat(QString());
    }

    // Any other grouping fills no values, but the series' colours and legends below are still set.
    if (r.grouping == QLatin1String("Tag")) {
        fillByDay(chart, db, r, *marking, categories);
    } else if (r.grouping == QLatin1String("Block")) {
        fillByBlock(chart, db, r, *marking, categories);
    } else if (r.grouping == QLatin1String("keine")) {
        try {
            fillByUnit(chart, db, r, *marking, categories);
            // Heart-rate stripes are drawn only per unit, with sport as the marking, unitChoice 1
            // and pulse as the quantity.
            if (r.marking == QLatin1String("Sportart") && r.unitChoice == 1 && r.y == pyPulse)
                createStripes(chart, db);
        } catch (const std::exception&) {
            if (r.onUnitsFailed)
                r.onUnitsFailed();
        }
    }

    // Colours, legends and visibility of the series, also when there are no values.
    chart.OpenDataBlock(cbColors, int(categories.size()), 0);
    for (size_t i = 0; i < categories.size(); ++i) {
        ChartSeries& s = chart.SeriesObject(int(i));
        // A category without a colour is drawn white.
        s.SetSeriesColor(categories[i].color == TColor(-1) ? clWhite : categories[i].color);
        s.SetSeriesLegend(categories[i].legend);
        // Visibility is asked of the caller only for sport and form, and only when a callback is
        // given.
        if (r.seriesShown && (r.marking == QLatin1String("Sportart") || r.marking == QLatin1String("Form")))
            s.SetSeriesVisible(r.seriesShown(categories[i].key));
    }
    chart.CloseDataBlock(cbColors);

    y.SetAxisTitle(PeriodChartAxisCaption(r.y, r.unitName, r.user2Label));
    // The top is raised by half for headroom above the tallest bar: an axis maximum of 40 becomes
    // 60.
    y.SetAxisMax(y.AxisMax() * 1.5);
    y.SetAxisMin(0.0);
}
