/*
 * Builds SQL condition text for the explorer tree. ExplorerDateClause gives an optional lower
 * bound on the unit's date. ExplorerCondition turns a chosen node, either the root or a child of
 * one category, into a where-condition with that date clause appended.
 */
#include "core/explorerfilter.h"

#include <cmath>

QString ExplorerDateClause(bool limited, int days, TDateTime today)
{
    // No limit gives an empty clause, so appending it changes nothing.
    if (!limited)
        return QString();
    // Month/day/year with "/", the form the SQL translator reads as a date literal.
    return QStringLiteral(" and ((daten.datum) > (#") +
           FormatDateTime(QStringLiteral("MM/dd/yyyy"), std::floor(today) - days, USFormatSettings()) +
           QStringLiteral("#))");
}

std::optional<TExplorerCondition> ExplorerCondition(TExplorerCategory category, bool isChild, const QVariant& value,
                                                    const QString& dateClause)
{
    TExplorerCondition c;
    // The root node is accepted only for ecAll. "1=1" lets the date clause, which begins with "
    // and", follow it.
    if (!isChild) {
        if (category != ecAll)
            return std::nullopt;
        c.Where = QStringLiteral("1=1");
    } else {
        // Every category except the place compares an integer id, so the value is written as a
        // number.
        const QString id = QString::number(value.toLongLong());
        switch (category) {
        case ecSport:
            c.Where = QStringLiteral("Sportart = ") + id;
            break;
        case ecForm:
            c.Where = QStringLiteral("(Form = ") + id + QStringLiteral(") ");
            break;
        case ecLoadLevel:
            c.Where = QStringLiteral("(Belastungsstufe = ") + id + QStringLiteral(") ");
            break;
        case ecLoadType:
            c.Where = QStringLiteral("(Belastungsart = ") + id + QStringLiteral(") ");
            break;
        case ecPlace:
            // A null place selects the units without a place.
            if (value.isNull()) {
                c.Where = QStringLiteral("Ort is null");
            } else {
                // A double quote inside the place is doubled, so that it stays part of the text.
                QString place = value.toString();
                place.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                c.Where = QStringLiteral("Ort = \"") + place + QLatin1Char('"');
            }
            break;
        case ecEquipment:
            c.Where = QStringLiteral("(eqIndex = ") + id + QStringLiteral(") ");
            // Only the equipment category asks the caller to include equipment.
            c.WithEquipment = true;
            break;
        default:
            // A child of a category not handled above gives no condition.
            return std::nullopt;
        }
    }
    c.Where += dateClause;
    return c;
}
