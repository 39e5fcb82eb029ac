/*
 * Builds the landscape plan print over the rows of server.plan_daten, with a title band from the
 * current Plan record, a group header that breaks on "Woche", one detail band per unit, a week
 * footer, a summary and a page footer. All the bands' handlers share one TPlanSums. The report's
 * BeforePrint zeroes it, each detail row adds its metres to the week and plan sums, the week
 * footer prints and then clears the week sum, and the summary prints the plan sum.
 * PlanDistanceText converts both totals into distanceUnitName. The handlers keep a raw pointer to
 * server, so server must outlive the returned report.
 */
#include "traininglog/trainmanprint.h"

#include <QCoreApplication>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "platform/report/report.h"
#include "traininglog/planlogic.h"

namespace {

QString Tr(const char* text)
{
    // The context "TTrainManPrint" is the same one the QT_TRANSLATE_NOOP column titles are marked
    // with, so both are looked up in the same translation entries.
    return QCoreApplication::translate("TTrainManPrint", text);
}

QFont printFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Autosize is off so the given width holds, which lets the alignment act inside that width, as
// with the right-aligned page footer text. The height is the font's text height in the report's
// units.
TReportLabel* text(TReportBand* band, const QString& caption, double left, double top, double width,
                   const QFont& font = printFont(9), Qt::Alignment align = Qt::AlignLeft)
{
    TReportLabel* l = band->AddLabel(caption, left, top);
    l->SetAutoSize(false);
    l->SetWidth(width);
    l->SetHeight(band->Report()->TextHeight(font));
    l->SetFont(font);
    l->SetAlignment(align);
    return l;
}

// The data set is only set when one is passed. The title's fields pass server.Plan, while the week
// and detail fields pass none and read the report's data set.
TReportDBText* field(TReportBand* band, const QString& name, double left, double top, double width,
                     TDataSet* dataSet = nullptr, const QFont& font = printFont(9))
{
    TReportDBText* t = band->AddDBText(name, left, top, width);
    t->SetFont(font);
    t->SetHeight(band->Report()->TextHeight(font));
    if (dataSet)
        t->SetDataSet(dataSet);
    return t;
}

// The running sums of one run of the report.
struct TPlanSums {
    qint64 weekMeter = 0;
    qint64 planMeter = 0;
};

qint64 metersOf(TDataSet* ds)
{
    TField* m = ds->FieldByName(QStringLiteral("Meter"));
    // A null Meter counts as 0, so a unit without a distance adds nothing to the sums.
    return m->IsNull() ? 0 : m->AsLargeInt();
}

// A unit's distance in the distance unit of its sport; a sport or unit missing from its table
// prints the metres.
QString unitDistanceText(TDataSet* ds)
{
    const qint64 meters = metersOf(ds);
    TField* sport = ds->FieldByName(QStringLiteral("Sportart"));
    if (!sport->IsNull()) {
        // If the sport's conversion throws a std::exception, the exception is swallowed and the
        // metres are printed below instead.
        try {
            const int id = sport->AsInteger();
            return FloatToStr(GetUnitDistance(id, meters)) + QLatin1Char(' ') + GetUnitShortName(id);
        } catch (const std::exception&) {
        }
    }
    return QString::number(meters) + QStringLiteral(" m");
}

}  // namespace

// The total is converted only when DistanceUnitFactor finds the named unit. For example, a factor
// of 0.001 turns 12500 m into "12.5" followed by the unit name. When the lookup fails, the plain
// metres with " m" are printed.
QString PlanDistanceText(TorvServer& server, const QString& distanceUnitName, qint64 meters)
{
    double factor = 1;
    if (DistanceUnitFactor(server.distancespeed, distanceUnitName, factor))
        return FloatToStr(double(meters) * factor) + QLatin1Char(' ') + distanceUnitName;
    return QString::number(meters) + QStringLiteral(" m");
}

std::unique_ptr<TReport> BuildTrainManPrint(TorvServer& server, const QString& distanceUnitName)
{
    auto rep = std::make_unique<TReport>();
    TReport& r = *rep;
    r.SetDataSet(&server.plan_daten);
    r.SetOrientation(QPageLayout::Landscape);
    r.SetUnits(ruMillimetres);
    r.SetReportTitle(Tr("Trainingsplan"));
    r.SetFirstPageHeader(true);
    r.SetLastPageFooter(true);
    r.SetPrintIfEmpty(true);
    // A shared_ptr keeps the sums alive for as long as any handler that captured them.
    auto sums = std::make_shared<TPlanSums>();
    // Zeroing the sums at the start of each run keeps a second run of the same report from adding
    // onto the first run's totals.
    r.BeforePrint = [sums](TReport*, bool&) { *sums = TPlanSums(); };

    // Title: the plan's own fields.
    TReportBand* title = r.AddBand(btTitle, 42);
    TReportLabel* caption = title->AddLabel(Tr("Trainingsplan"), 0, 0);
    caption->SetFont(printFont(16, true));
    caption->SetAlignToBand(true);
    caption->SetAlignment(Qt::AlignHCenter);
    TDataSet* plan = &server.Plan;
    const QFont bold = printFont(9, true);
    text(title, Tr("Plan: "), 0, 10, 30, bold);
    field(title, QStringLiteral("pla_Name"), 32, 10, 150, plan, bold);
    text(title, Tr("Erstellt:"), 0, 15, 30);
    field(title, QStringLiteral("pla_Created"), 32, 15, 60, plan);
    text(title, Tr("Realisiert:"), 0, 20, 30);
    TReportLabel* realised = text(title, QString(), 32, 20, 40);
    text(title, Tr("Periode:"), 0, 25, 30);
    field(title, QStringLiteral("pla_Periode"), 32, 25, 40, plan);
    text(title, Tr("Beschreibung:"), 0, 30, 30);
    TReportDBText* description = field(title, QStringLiteral("pla_Beschreibung"), 32, 30, 240, plan);
    description->SetHeight(10);
    description->SetWordWrap(true);
    // The realised flag is read again each time the title prints, and a null value prints as
    // "Falsch".
    title->BeforePrint = [plan, realised](TReportBand*, bool&) {
        TField* f = plan->FieldByName(QStringLiteral("pla_Realisiert"));
        realised->SetCaption(!f->IsNull() && f->AsBoolean() ? Tr("Wahr") : Tr("Falsch"));
    };

    // Week header.
    const double columns[] = {0, 26, 38, 70, 100, 120, 140, 196};
    TReportBand* week = r.AddBand(btGroupHeader, 12);
    week->SetName(QStringLiteral("WeekHeader"));
    // The group breaks whenever the Woche value changes, and the header is repeated at the top of
    // each new page.
    week->SetExpression(QStringLiteral("Woche"));
    week->SetRepeatOnNewPage(true);
    week->SetColor(clSilver);
    week->Frame().SetAll(true);
    text(week, Tr("Woche:"), 1, 1, 16, bold);
    field(week, QStringLiteral("Woche"), 18, 1, 20, nullptr, bold);
    const char* const titles[] = {
        QT_TRANSLATE_NOOP("TTrainManPrint", "Sport"), QT_TRANSLATE_NOOP("TTrainManPrint", "Distanz"),
        QT_TRANSLATE_NOOP("TTrainManPrint", "Zeit"), QT_TRANSLATE_NOOP("TTrainManPrint", "min/km"),
        QT_TRANSLATE_NOOP("TTrainManPrint", "Ort")};
    // The five titles map to columns 2 to 6: Sport at 38, Distanz at 70, Zeit at 100, min/km at
    // 120 and Ort at 140.
    for (int i = 0; i < 5; ++i)
        text(week, Tr(titles[i]), columns[2 + i], 6.5, 28, bold);

    // One unit.
    TReportBand* detail = r.AddBand(btDetail, 6);
    detail->SetName(QStringLiteral("Unit"));
    field(detail, QStringLiteral("Datum"), columns[0], 1, 25);
    field(detail, QStringLiteral("Tag"), columns[1], 1, 11);
    field(detail, QStringLiteral("SportName"), columns[2], 1, 31);
    TReportLabel* distance = text(detail, QString(), columns[3], 1, 29);
    distance->SetName(QStringLiteral("Distance"));
    field(detail, QStringLiteral("Zeit"), columns[4], 1, 19);
    field(detail, QStringLiteral("minkm"), columns[5], 1, 19);
    field(detail, QStringLiteral("Ort"), columns[6], 1, 55);
    field(detail, QStringLiteral("Streckenbeschreibung"), columns[7], 1, 80);
    // Each row adds its metres to both sums before it prints, and it shows its distance in the
    // unit of its own sport rather than in distanceUnitName.
    detail->BeforePrint = [sums, distance](TReportBand* band, bool&) {
        TDataSet* ds = band->Report()->DataSet();
        const qint64 m = metersOf(ds);
        sums->weekMeter += m;
        sums->planMeter += m;
        distance->SetCaption(unitDistanceText(ds));
    };

    // Week footer: the week's distance on a light grey rectangle.
    TReportBand* weekEnd = r.AddBand(btGroupFooter, 9);
    weekEnd->SetName(QStringLiteral("WeekFooter"));
    // Linking the footer to the week header makes it close each week group.
    week->SetFooterBand(weekEnd);
    TReportShape* box = weekEnd->AddShape(stRectangle, 0, 1, 120, 6.5);
    box->SetBrushColor(0xE6E6E6);
    box->SetPenColor(clSilver);
    text(weekEnd, Tr("Distanz/Woche:"), 2, 2, 34, bold);
    TReportLabel* weekDistance = text(weekEnd, QString(), 38, 2, 80, bold);
    weekDistance->SetName(QStringLiteral("WeekDistance"));
    TorvServer* s = &server;
    weekEnd->BeforePrint = [s, sums, weekDistance, distanceUnitName](TReportBand*, bool&) {
        weekDistance->SetCaption(PlanDistanceText(*s, distanceUnitName, sums->weekMeter));
    };
    // The week sum is cleared only after the footer has printed it, so the next week starts at 0.
    // For example, weeks of 10000 m and 8000 m print 10000 and 8000 in their footers, and the
    // summary prints 18000.
    weekEnd->AfterPrint = [sums](TReportBand*, bool) { sums->weekMeter = 0; };

    // Summary: the plan's distance.
    TReportBand* summary = r.AddBand(btSummary, 10);
    summary->SetName(QStringLiteral("Summary"));
    summary->Frame().DrawTop = true;
    text(summary, Tr("Gesamtdistanz:"), 0, 2, 34, bold);
    TReportLabel* planDistance = text(summary, QString(), 38, 2, 80, bold);
    planDistance->SetName(QStringLiteral("PlanDistance"));
    // This expression is disabled, so the printed total comes only from sums->planMeter.
    summary->AddExpr(QStringLiteral("sum(meter)"), 140, 2, 30)->SetEnabled(false);
    summary->BeforePrint = [s, sums, planDistance, distanceUnitName](TReportBand*, bool&) {
        planDistance->SetCaption(PlanDistanceText(*s, distanceUnitName, sums->planMeter));
    };

    // Page footer: who printed which plan when.
    TReportBand* footer = r.AddBand(btPageFooter, 8);
    footer->Frame().DrawTop = true;
    text(footer, Tr("Erstellt mit Orvalo 5"), 0, 2, 60, printFont(8));
    TReportLabel* footerText = text(footer, QString(), 100, 2, 177, printFont(8), Qt::AlignRight);
    footerText->SetName(QStringLiteral("FooterText"));
    footer->BeforePrint = [s, footerText](TReportBand*, bool&) {
        // The athlete's name is used only when config is open and holds a record. Otherwise the
        // text ends after the "for" string.
        const QString athlete = s->config.Active() && !s->config.IsEmpty()
                                    ? s->config.FieldByName(QStringLiteral("cfg_name"))->AsString()
                                    : QString();
        // The footer text is built from the plan's name, today's date in the short date format,
        // the msg::For string and the athlete, in that order.
        footerText->SetCaption(s->Plan.FieldByName(QStringLiteral("pla_Name"))->AsString() + QStringLiteral(", ") +
                               FormatDateTime(FormatSettings().ShortDateFormat, Date(), FormatSettings()) +
                               QLatin1Char(' ') + LoadStr(msg::For) + QLatin1Char(' ') + athlete);
    };
    return rep;
}
