#include "traininglog/hrmgraphseries.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/orvdbserver.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"
#include "core/zwgrid.h"
#include "traininglog/zwstatistik.h"

namespace hrmgraph {

namespace {

double numberOf(const TField* f)
{
    // A number field reads 0 when empty, in one look at its value; an empty text is no number.
    const TFieldType type = f->DataType();
    if (type != ftString && type != ftMemo && type != ftUnknown)
        return f->AsFloat();
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// A speed taken as a whole number: rounded as the runtime rounds.
double wholeSpeed(const TField* f)
{
    return double(Round(numberOf(f)));
}

}  // namespace

GraphRows ReadPoints(TorvServer& server, TDataSet& rows, bool paceFormat, const std::optional<PulseBounds>& bounds)
{
    GraphRows points;
    if (!rows.Active())
        return points;
    TField* hdiff = rows.FieldByName(QStringLiteral("HDiff"));
    TField* puls = rows.FieldByName(QStringLiteral("Puls"));
    TField* cadence = rows.FieldByName(QStringLiteral("zei_trittfrequenz"));
    TField* temperature = rows.FieldByName(QStringLiteral("zei_temperatur"));
    TField* importKmh = rows.FieldByName(QStringLiteral("zei_importkmh"));
    TField* meter = rows.FieldByName(QStringLiteral("Meter"));
    TField* time = rows.FieldByName(QStringLiteral("Zwischenzeit"));
    TField* note = rows.FieldByName(QStringLiteral("Notitz"));
    const size_t expected = size_t(std::max(0, rows.RecordCount()));
    for (std::vector<double>& column : points.values)
        column.reserve(expected);
    points.meter.reserve(expected);
    points.time.reserve(expected);
    points.notes.reserve(qsizetype(expected));
    points.rows.reserve(expected);
    server.forEachSplitRow(rows, {hdiff, puls, cadence, temperature, importKmh, meter, time, note},
                           [&](const TBookmark& row, const TorvSplitValues* derived) {
                               const double pulse = numberOf(puls);
                               if (bounds && !bounds->Keeps(int(pulse)))
                                   return;
                               // The derived values as the calculated fields give them: 0 where they are empty.
                               const double pace = derived ? derived->minkm : 0.0;
                               const double kmh = derived && !derived->kmh.isNull() ? derived->kmh.toDouble() : 0.0;
                               points.values[serHoehe].push_back(numberOf(hdiff));
                               points.values[serPuls].push_back(pulse);
                               points.values[serTrittfrequenz].push_back(numberOf(cadence));
                               points.values[serSteigung].push_back((derived ? derived->steigung : 0.0) + 100.0);
                               points.values[serTemperatur].push_back(numberOf(temperature) + 100.0);
                               points.values[serKmh].push_back(paceFormat ? pace * 1440.0 * 10.0 + 100.0
                                                                          : double(Round(kmh)) + 100.0);
                               points.values[serImportKmh].push_back(wholeSpeed(importKmh) + 100.0);
                               points.meter.push_back(double(int(numberOf(meter))));
                               points.time.push_back(numberOf(time));
                               // Most samples have no note: an empty one is no text to make.
                               points.notes << (note->IsNull() ? QString() : note->AsString());
                               points.rows.add(row.key);
                           });
    return points;
}

void GraphRows::ExtendTo(int count)
{
    const int n = size();
    if (n == 0 || count <= n)
        return;
    for (std::vector<double>& column : values)
        column.resize(size_t(count), column.back());
    meter.resize(size_t(count), meter.back());
    time.resize(size_t(count), time.back());
}

QString PulseFilterText(const PulseBounds& b)
{
    return QStringLiteral("(puls > %1) and (puls < %2)").arg(b.lower).arg(b.upper);
}

GraphRows ReadUnitPoints(TorvServer& server, TQuery& rows, int datId, bool hrm, bool paceFormat,
                         const std::optional<PulseBounds>& bounds)
{
    // The rows are read with the split page's statement, fields and rules, all of them, so the
    // computed pace and speed of a row follow from the row before it as on the page; the
    // bounds then leave rows out as the filter of zeit does.
    zwgrid::openRowsOfUnit(server, rows, datId, hrm);
    return ReadPoints(server, rows, paceFormat, bounds);
}

void PulseFigures::Add(int puls)
{
    ++count;
    sum += puls;
    if (puls > max)
        max = puls;
    if (puls < min)
        min = puls;
}

QString PulseFigures::AverageText() const
{
    return count > 0 ? IntToStr(sum / count) : QStringLiteral("n/a");
}

QString PulseFigures::MaxText() const
{
    return count > 0 ? IntToStr(max) : QStringLiteral("n/a");
}

QString PulseFigures::MinText() const
{
    return count > 0 ? IntToStr(min) : QStringLiteral("n/a");
}

double LoweredSecondaryMin(double chosen)
{
    return chosen > 20.0 ? chosen - 20.0 : chosen;
}

double PrimaryMaxFor(double saved, bool speedShown)
{
    return !speedShown && saved >= 220.0 ? 220.0 : saved;
}

QString PrimaryAxisLabel(double value, const QString& label, bool paceReading)
{
    if (std::abs(value - std::round(value)) > 1e-6)
        return label;
    const long long tick = std::llround(value);
    const long long lifted = tick - 100;
    if (paceReading) {
        if (lifted < 0)
            return label;
        // Tenths of a minute per km back to a time of day.
        const TDateTime pace = double(lifted) / 10.0 / 1440.0;
        return FormatDateTime(QStringLiteral("hh:mm:ss"), pace) + QStringLiteral(" / ") + label;
    }
    return label + QStringLiteral(" / ") + IntToStr(lifted);
}

double ConstantLineValue(int entry, const TzwStatistik& s, int unitPuls)
{
    switch (entry) {
    case 0:
        return s.maxPuls;
    case 1:
        return s.minPuls;
    case 2:
        return s.avgPuls;
    case 3:
        return unitPuls;
    case 4:
        return 100.0 + s.maxSteigung;
    case 5:
        return 100.0 + s.maxGefaelle;
    case 6:
        return 100.0 + s.avgSteigung;
    case 7:
        return 100.0 + s.avgGefaelle;
    case 8:
        return s.avgTrittfrequenz;
    default:
        return 0.0;
    }
}

}  // namespace hrmgraph
