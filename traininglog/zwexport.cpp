#include "traininglog/zwexport.h"

#include <QCoreApplication>

#include "core/language.h"
#include "core/zwgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/office/workbookwriter.h"

namespace zwexport {

namespace {

// A field's display text into its cell. The spreadsheet program read a number or a time typed
// into a cell as such; the workbook keeps that, so sums and charts work on the exported rows.
void setValue(WorksheetWriter& sheet, int row, int column, TField* field)
{
    const QString text = field->DisplayText();
    if (text.isEmpty())
        return;
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftAutoInc:
    case ftFloat: {
        double value = 0;
        if (TryStrToFloat(text, value)) {
            sheet.SetNumber(row, column, value);
            return;
        }
        break;
    }
    case ftTime:
        // Every hour of the time, as the view shows it: a split time or pace of a day or more
        // keeps its whole hours in the spreadsheet too.
        if (!field->IsNull()) {
            sheet.SetDateTime(row, column, field->AsDateTime(), QStringLiteral("[hh]:mm:ss"));
            return;
        }
        break;
    case ftBoolean:
        // Yes or No in the interface's language, not the field's stored text.
        if (!field->IsNull()) {
            sheet.SetText(row, column, LoadStr(field->AsBoolean() ? msg::UnderlayYes : msg::UnderlayNo));
            return;
        }
        break;
    default:
        break;
    }
    sheet.SetText(row, column, text);
}

// The header of a field's column: the title the split view gives the column that shows the field
// (its height "Höhe", its height difference "H.Diff."), in the interface's language, so that the
// sheet reads as the view does; the fields the view does not show by a name of their own.
QString headerOf(const TField* field)
{
    static const struct {
        const char* field;
        int column;
    } kShown[] = {{"Zwischenzeit", zwgrid::colZwischenzeit},
                  {"Split", zwgrid::colSplit},
                  {"minkm", zwgrid::colMinKm},
                  {"kmh", zwgrid::colKmh},
                  {"Puls", zwgrid::colPuls},
                  {"zei_minpuls", zwgrid::colMinPuls},
                  {"zei_maxpuls", zwgrid::colMaxPuls},
                  {"HDiff", zwgrid::colHoehe},
                  {"zei_trittfrequenz", zwgrid::colTrittfrequenz},
                  {"zei_hdiffpkt", zwgrid::colHDiff},
                  {"zei_steigung", zwgrid::colSteigung},
                  {"zei_importkmh", zwgrid::colImportKmh},
                  {"zei_temperatur", zwgrid::colTemperatur},
                  {"zei_splitmeter", zwgrid::colSplitDist}};
    static const struct {
        const char* field;
        const char* name;
    } kOwn[] = {{"Notitz", QT_TRANSLATE_NOOP("Teingabe", "Notiz")},
                {"zwTyp", QT_TRANSLATE_NOOP("Teingabe", "Typ")},
                {"zei_hrm", QT_TRANSLATE_NOOP("Teingabe", "HF")},
                {"unt_shortName", QT_TRANSLATE_NOOP("Teingabe", "Einheit")},
                {"unt_Name", QT_TRANSLATE_NOOP("Teingabe", "Einheit (Name)")},
                {"unt_calc", QT_TRANSLATE_NOOP("Teingabe", "Umrechnung")}};
    const QString name = field->FieldName();
    for (const auto& s : kShown)
        if (name.compare(QLatin1String(s.field), Qt::CaseInsensitive) == 0)
            return zwgrid::headers(QString()).value(s.column);
    for (const auto& o : kOwn)
        if (name.compare(QLatin1String(o.field), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("Teingabe", o.name);
    if (name.compare(QLatin1String("zei_distance"), Qt::CaseInsensitive) == 0)
        return LoadStr(msg::DistanceTitle);
    return field->DisplayLabel();
}

}  // namespace

void writeSheet(WorksheetWriter& sheet, TDataSet& rows, const std::function<void()>& step)
{
    const int fields = rows.FieldCount();
    for (int f = 1; f < fields; ++f)
        sheet.SetText(0, f, headerOf(rows.Field(f)));
    // The distance column is headed with the sport's distance unit (the split view labels the
    // field so): it holds the distance in that unit, not the metres the field stores and the split
    // dialog shows.
    TField* meter = rows.FindField(QStringLiteral("Meter"));
    TField* distance = rows.FindField(QStringLiteral("zei_distance"));
    int r = 1;
    for (rows.First(); !rows.Eof(); rows.Next(), ++r) {
        for (int f = 1; f < fields; ++f) {
            setValue(sheet, r, f, rows.Field(f) == meter && distance ? distance : rows.Field(f));
            if (r % 2 == 0)
                sheet.SetCellFill(r, f, kEvenRowFill);
        }
        if (step)
            step();
    }
}

}  // namespace zwexport
