/*
 * Builds the SQL text of the period window's quick query and sort orders, computes the period
 * presets and the totals shown in the info box, and reads and writes condition files. The quick
 * query is assembled in steps: SportCondition and FormCondition build the id conditions,
 * PeriodCondition puts them after the date range, and QuickStatement places that text behind
 * kZeitraumSelect. OpenAndSumResult opens a result and feeds each row to TPeriodTotals::Add. The
 * criteria helpers produce the memo lines that FreeStatement later places behind the same select.
 */
#include "analysis/zeitraumsql.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysisfiles.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/db/wholenumber.h"
#include "platform/rtl/codepages.h"

namespace {

const QChar Q = QLatin1Char('"');

// "(" + the fragments without the leading "or" + ")"; `none` when no id was ticked.
QString idCondition(const QList<int>& ids, const QString& column, const QString& none)
{
    QString s;
    // Each id adds "or (col = id) "; e.g. ids 1 and 3 give "or (Sportart = 1) or (Sportart = 3) ",
    // and mid(2) removes the leading "or" to leave " (Sportart = 1) or (Sportart = 3) ", which is
    // then wrapped in parentheses.
    for (int id : ids)
        s += QStringLiteral("or (") + column + QStringLiteral(" = ") + QString::number(id) + QStringLiteral(") ");
    s = s.isEmpty() ? none : s.mid(2);
    return QLatin1Char('(') + s + QLatin1Char(')');
}

// One end of the period: a day of the calendar the date texts reach (01.01.0001 to 31.12.9999)
// as the text the database reads back; a day past it (a date another program wrote, where "Alle"
// starts) as its number, which CLng(datum) compares with alike.
QString periodBound(TDateTime day, const TFormatSettings& fs)
{
    TDateTime first = 0, last = 0;
    TryEncodeDate(1, 1, 1, first);
    TryEncodeDate(9999, 12, 31, last);
    // A non-finite day skips the number branch and goes through DateToStr.
    if (std::isfinite(day) && (day < first || day > last))
        return QString::number(qint64(std::trunc(day)));
    // The date is written with the same format settings the database uses to read it back, so
    // CDate parses it as the same day.
    return QStringLiteral("CLng(CDate(") + Q + DateToStr(day, fs) + Q + QStringLiteral("))");
}

}  // namespace

QString SportCondition(const QList<int>& sportIds, bool everySport)
{
    QString condition = idCondition(sportIds, QStringLiteral("Sportart"), QStringLiteral("Sportart = -2"));
    if (everySport && !sportIds.isEmpty())
        condition.insert(condition.size() - 1, QStringLiteral("or (Sportart Is Null Or Sportart Not In (Select Spo_Id "
                                                              "From sportart)) "));
    return condition;
}

QString FormCondition(const QList<int>& formIds)
{
    return idCondition(formIds, QStringLiteral("Form"), QStringLiteral("form = -2"));
}

QString PeriodCondition(TDateTime from, TDateTime to, const QString& sports, const QString& forms,
                        const TFormatSettings& fs)
{
    // CLng on both sides compares whole day numbers, so any time of day stored in datum does not
    // push a unit on the last day out of the range.
    return QStringLiteral("CLng(datum)  between ") + periodBound(from, fs) + QStringLiteral(" and ") +
           periodBound(to, fs) + QStringLiteral(" ") + QStringLiteral(" and ") + sports + QStringLiteral(" and ") +
           forms;
}

QString sortFieldName(const QString& caption)
{
    static const struct {
        const char* caption;
        const char* field;
    } map[] = {{"Date", "Datum"},
               {"Discipline", "Sportart"},
               {"Form", "Form"},
               {"Location", "Ort"},
               {"Distance", "Meter"},
               {"Time", "Zeit"},
               {"HR Zone", "Belastungsstufe"},
               {"HR", "Puls"},
               {"Ascent", "Hoehendifferenz"},
               {"Starting time", "Startzeit"},
               {"Feeling", "Gefuehl"},
               {"GPI", "Gli"},
               {"Weight", "Gewicht"}};
    for (const auto& m : map)
        if (caption == QLatin1String(m.caption))
            return QString::fromLatin1(m.field);
    // A caption that is not in the table falls through unchanged, so a typed column name like
    // "Meter" also works.
    return caption;
}

QStringList ResultColumns(const TDataSet& result)
{
    QStringList columns;
    for (int i = 0; i < result.FieldCount(); ++i)
        if (result.Field(i)->FieldKind() == fkData)
            columns << result.Field(i)->FieldName();
    return columns;
}

std::optional<QString> SortExpression(const QString& text, const QStringList& columns)
{
    // An optional direction at the end; the rest is a column or an English caption of one
    // ("Starting time DESC").
    QString name = text.simplified();
    QString dir;
    // The text is already simplified, so the last blank separates a possible direction; a lone
    // "DESC" has no blank and is treated as a column name.
    const int blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        const QString last = name.mid(blank + 1).toUpper();
        if (last == QLatin1String("ASC") || last == QLatin1String("DESC")) {
            dir = last;
            name.truncate(blank);
        }
    }
    name = sortFieldName(name);
    const auto column = std::find_if(columns.cbegin(), columns.cend(),
                                     [&](const QString& c) { return c.compare(name, Qt::CaseInsensitive) == 0; });
    if (column == columns.cend())
        return std::nullopt;
    // The column's own spelling from the result is returned, not the user's, e.g. "starting time
    // desc" gives "Startzeit DESC".
    return dir.isEmpty() ? *column : *column + QLatin1Char(' ') + dir;
}

QString QuickStatement(const QString& quickWhere, bool showBlocks, const QString& primary, const QString& secondary)
{
    QString sql = QString::fromLatin1(kZeitraumSelect) + QStringLiteral(" WHERE ") + quickWhere;
    // Block rows have non-positive keys, so "dat_id > 0" leaves only training units.
    if (!showBlocks)
        sql += QStringLiteral(" and (dat_id > 0)") + QStringLiteral(" ORDER BY ") + primary + QStringLiteral(", ") +
               secondary;
    return sql;
}

TPeriod WeekPeriod(TDateTime today)
{
    today = DateOf(today);
    // Monday is 2, so today - dow + 2 is Monday, e.g. a Wednesday (4) gives today - 2.
    const int dow = DayOfWeek(today);  // Sunday = 1
    return {dow == 1 ? today - 6 : today - dow + 2, today};
}

TPeriod MonthPeriod(TDateTime today)
{
    today = DateOf(today);
    return {EncodeDate(YearOf(today), MonthOf(today), 1), today};
}

TPeriod YearPeriod(TDateTime today)
{
    const int year = YearOf(today);
    return {EncodeDate(year, 1, 1), EncodeDate(year, 12, 31)};
}

void TPeriodTotals::Add(int datId, double duration, int64_t height, int64_t meters)
{
    // Block summary rows repeat the figures of their units, so adding them would count those units
    // twice.
    if (datId <= 0)
        return;
    ++Units;
    // Only the part below one day counts, e.g. 1.5 days gives 129600000 ms, and % 86400000 leaves
    // 43200000 (12 h).
    Milliseconds += Round(duration * 86400000.0) % 86400000;
    // A sum past the 64-bit range stays at its end rather than wrapping to the other sign.
    auto add = [](int64_t& sum, int64_t v) {
        // The builtin stores the wrapped sum and returns true on overflow; the sum is then clamped
        // to the end on the side of the added value's sign.
        if (__builtin_add_overflow(sum, v, &sum))
            sum = v > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    };
    add(Height, height);
    add(Meters, meters);
}

std::optional<TPeriodTotals> OpenAndSumResult(TDataSet& result)
{
    TField* id = result.FindField(QStringLiteral("dat_Id"));
    TField* zeit = result.FindField(QStringLiteral("Zeit"));
    TField* height = result.FindField(QStringLiteral("Hoehendifferenz"));
    TField* meter = result.FindField(QStringLiteral("Meter"));
    // Without all four fields there is nothing to sum, but the caller still gets an open result.
    if (!id || !zeit || !height || !meter) {
        result.Open();
        return std::nullopt;
    }
    TPeriodTotals totals;
    // The stored values only: no row's calculated fields are computed for the sums. The whole
    // numbers the fields give are taken as they are; anything else is converted as QVariant does.
    auto number = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
            return int64_t(v.value<int>());
        case QMetaType::LongLong:
            return int64_t(v.value<qlonglong>());
        default:
            return v.isNull() ? int64_t(0) : int64_t(WholeNumberOf(v));
        }
    };
    auto duration = [](const QVariant& v) {
        if (v.typeId() == QMetaType::Double)
            return v.value<double>();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    TReadAtOpen read;
    // The row callback receives the values in this order, so v[0] to v[3] are id, Zeit,
    // Hoehendifferenz and Meter.
    read.rowFields = {id, zeit, height, meter};
    read.eachRow = [&](const QVariantList& v) {
        const int datId = v[0].typeId() == QMetaType::Int ? v[0].value<int>() : v[0].isNull() ? 0 : v[0].toInt();
        totals.Add(datId, duration(v[1]), number(v[2]), number(v[3]));
    };
    // The sums are collected while Open reads the rows, so the rows do not have to be walked a
    // second time.
    result.Open(read);
    return totals;
}

QString DistanceTotalText(int64_t meters, double factor, const QString& unitName)
{
    return QString::number(Round(double(meters) * factor)) + QLatin1Char(' ') + unitName;
}

QString AverageDistanceText(const TPeriodTotals& totals, double factor, const QString& unitName)
{
    if (totals.Units == 0)
        return QStringLiteral("n/a");
    // Meters / Units is whole-number division before the factor is applied, e.g. 10001 m over 2
    // units gives 5000.
    return QString::number(Trunc(double(totals.Meters / totals.Units) * factor)) + QLatin1Char(' ') + unitName;
}

QString AverageHeightText(const TPeriodTotals& totals)
{
    if (totals.Units == 0)
        return QStringLiteral("n/a");
    // Whole-number division, so the fraction is dropped.
    return QString::number(totals.Height / totals.Units);
}

QStringList CriteriaOperators()
{
    return {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),   QStringLiteral(">"),
            QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("like")};
}

QString CriterionLine(const QString& field, const QString& op, const QString& value)
{
    QString quoted = value;
    // A value such as a"b becomes a""b, so the quotes around the value still enclose the whole
    // text.
    quoted.replace(Q, QStringLiteral("\"\""));
    return field + QStringLiteral("   ") + op + QStringLiteral("   ") + Q + quoted + Q;
}

QStringList CriteriaConditionLines(const QStringList& criteria)
{
    // An empty list gives only the "WHERE" line.
    QStringList lines{QStringLiteral("WHERE")};
    for (int i = 0; i < criteria.size(); ++i)
        lines << (i == 0 ? criteria[i] : QStringLiteral("AND ") + criteria[i]);
    return lines;
}

QString FreeStatement(const QString& memoText)
{
    // kZeitraumSelect ends with a blank, so memo text such as "WHERE ..." can follow it directly.
    return QString::fromLatin1(kZeitraumSelect) + memoText;
}

QString ReadConditionFile(const QString& fileName)
{
    return DecodeTextFile(ReadWholeFile(fileName));
}

void WriteConditionFile(const QString& fileName, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    WriteWholeFile(fileName, bytes);
}
