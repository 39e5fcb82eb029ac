/*
 * Turns a period query's result into a workbook, decides how each cell of the result grid is
 * painted, and keeps the weekly and monthly running sums of the print. PeriodColorSettings reads
 * the configuration row once into plain switches; PeriodCellLook then combines those switches, a
 * cell's value and its row key, with PeriodLookupColor serving as the colour callback.
 * TWeekMonthSums must be Reset before a report and then fed one row at a time in date order,
 * because each Add compares its date with the previous row's.
 */
#include "analysis/zeitraumoutput.h"

#include <vector>

#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/office/workbookwriter.h"

// --- export ----------------------------------------------------------------------------------

void FillPeriodSheet(WorksheetWriter& sheet, TDataSet& result, const QStringList& fields,
                     const std::function<void(int)>& progress)
{
    // One slot per requested field, in the same order; a null pointer marks a field the result
    // lacks and keeps the later indices aligned with the sheet's columns.
    std::vector<TField*> columns;
    columns.reserve(size_t(fields.size()));
    for (int k = 0; k < fields.size(); ++k) {
        TField* f = result.FindField(fields[k]);
        columns.push_back(f);
        // The label row is written before the Active check, so an inactive result still yields a
        // sheet with its header row.
        sheet.SetText(0, k, f ? f->DisplayLabel() : fields[k]);
    }
    if (!result.Active())
        return;
    // Sheet row 0 holds the labels, so the first result row goes to sheet row 1.
    int row = 0;
    for (result.First(); !result.Eof(); result.Next()) {
        ++row;
        for (size_t k = 0; k < columns.size(); ++k)
            if (columns[k]) {
                const QString text = columns[k]->DisplayText();
                // Empty display texts are skipped, so a Null value leaves the cell blank instead
                // of writing an empty text cell.
                if (!text.isEmpty())
                    sheet.SetText(row, int(k), text);
            }
        // The callback gets the count of data rows written so far, not the sheet row index.
        if (progress)
            progress(row);
    }
}

void ExportPeriodResult(TDataSet& result, const QStringList& fields, const QString& fileName,
                        const std::function<void(int)>& progress)
{
    WorkbookWriter book;
    FillPeriodSheet(book.AddSheet(), result, fields, progress);
    book.Save(fileName).ThrowIfFailed();
}

// --- cell colours ----------------------------------------------------------------------------

namespace {

bool switchOn(TDataSet& config, const char* name)
{
    // An inactive configuration, a missing field or a Null value all count as off.
    TField* f = config.Active() ? config.FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() && f->AsBoolean();
}

// The lookup colour of a cell whose switch is on; none for -1, a Null colour or a name no row has.
std::optional<TColor> lookupColor(const QString& fieldName, const QVariant& value, const TLookupColor& colorOf)
{
    if (!colorOf)
        return std::nullopt;
    const QVariant c = colorOf(fieldName, value.toString());
    // A Null result is how the lookup reports that no row has that name.
    if (c.isNull() || !c.isValid())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = c.toLongLong(&ok);
    // A value that does not convert to a whole number is treated like -1, so no colour is set.
    if (!ok || n == -1)
        return std::nullopt;
    return TColor(uint32_t(n));
}

}  // namespace

TPeriodColorSettings PeriodColorSettings(TDataSet& config)
{
    TPeriodColorSettings s;
    s.Sport = switchOn(config, "cfg_spoFarbeZeitraum");
    s.Form = switchOn(config, "cfg_forFarbeZeitraum");
    s.Load = switchOn(config, "cfg_belFarbeZeitraum");
    s.LoadType = switchOn(config, "cfg_beaFarbeZeitraum");
    s.Blocks = switchOn(config, "cfg_trbFarbigZeitraum");
    // Without a usable field the block colour keeps the struct's default of clWhite.
    TField* color = config.Active() ? config.FindField(QStringLiteral("cfg_trbFarbeZeitraum")) : nullptr;
    if (color && !color->IsNull())
        s.BlockColor = TColor(uint32_t(color->AsInteger()));
    return s;
}

TPeriodCellLook PeriodCellLook(const QString& fieldName, const QVariant& value, const QVariant& rowKey, bool selected,
                               const TPeriodColorSettings& settings, const TLookupColor& colorOf)
{
    TPeriodCellLook look;
    // The field names compare exactly, as the grid's columns name them.
    if (value.isValid() && !value.isNull()) {
        // Only the sport cell gets a contrasting text colour; the other three lookup columns set
        // only the background.
        const bool sport = fieldName == QLatin1String("Spo_Name") && settings.Sport;
        const bool other = (fieldName == QLatin1String("For_Form") && settings.Form) ||
                           (fieldName == QLatin1String("bel_Name") && settings.Load) ||
                           (fieldName == QLatin1String("bea_Name") && settings.LoadType);
        if (sport || other) {
            if (const std::optional<TColor> c = lookupColor(fieldName, value, colorOf)) {
                look.Background = *c;
                if (sport)
                    look.Text = ContrastTextColor(*c);
            }
        }
    }
    bool ok = false;
    // `ok` is read only after toLongLong has set it, because && evaluates left to right; a key of
    // -5 marks a block row, a key of 0 or a text that is no number does not.
    const bool block = rowKey.isValid() && !rowKey.isNull() && rowKey.toLongLong(&ok) < 0 && ok;
    if (block) {
        look.Bold = true;
        // A selected block row stays bold but keeps the grid's selection background.
        if (!selected && settings.Blocks) {
            look.Background = settings.BlockColor;
            // A sport's text colour was chosen for the sport's colour; on the block colour the
            // text follows that one, so that it stays readable.
            if (look.Text)
                look.Text = ContrastTextColor(settings.BlockColor);
        }
    }
    return look;
}

QVariant PeriodLookupColor(const QString& fieldName, const QString& name)
{
    // Without the data module every lookup gives Null, which lookupColor turns into no colour.
    if (!orvServer)
        return QVariant();
    struct Source {
        const char* column;
        TDataSet* table;
        const char* key;
        const char* color;
    };
    const Source sources[] = {
        {"Spo_Name", &orvServer->sportart, "Spo_Name", "Spo_Farbe"},
        {"For_Form", &orvServer->form, "For_Form", "For_Farbe"},
        {"bel_Name", &orvServer->belStufe, "bel_Name", "bel_Farbe"},
        {"bea_Name", &orvServer->belArt, "bea_Name", "bea_Farbe"},
    };
    // A field name that matches no entry gets Null, so that cell keeps the grid's own look.
    for (const Source& s : sources)
        if (fieldName == QLatin1String(s.column)) {
            if (!s.table->Active())
                return QVariant();
            // The displayed name is looked up in the table's key field, and the colour field of
            // the matching row is returned.
            return s.table->Lookup(QString::fromLatin1(s.key), name, QString::fromLatin1(s.color));
        }
    return QVariant();
}

// --- running sums of the print ---------------------------------------------------------------

namespace {

TDateTime mondayOf(TDateTime day)
{
    // DayOfTheWeek counts Monday as 1, so a Sunday (7) steps back six days, e.g. Sunday the 7th
    // gives Monday the 1st.
    const TDateTime d = DateOf(day);
    return d - (DayOfTheWeek(d) - 1);
}

}  // namespace

void TWeekMonthSums::Reset()
{
    // Day 1.0 is a Sunday in December 1899, so the first real row almost always starts both a new
    // week and a new month.
    PreviousDate = 1.0;
    WeekSum = 0;
    MonthSum = 0;
}

TWeekMonthSums::Row TWeekMonthSums::Add(TDateTime datum, int64_t meter)
{
    Row row;
    // The Monday of the week tells weeks apart: a second unit on the same day, a Sunday too,
    // stays in its week, and a gap of more than a week still starts a new one.
    row.NewWeek = mondayOf(datum) != mondayOf(PreviousDate);
    if (row.NewWeek)
        WeekSum = 0;
    int y = 0, m = 0, d = 0, py = 0, pm = 0, pd = 0;
    DecodeDate(datum, y, m, d);
    DecodeDate(PreviousDate, py, pm, pd);
    // The year is compared too, so January of two different years counts as a new month.
    row.NewMonth = m != pm || y != py;
    if (row.NewMonth)
        MonthSum = 0;
    // The row's own metres are included; once the sums are updated below, the running totals equal
    // these figures.
    row.Week = WeekSum + meter;
    row.Month = MonthSum + meter;
    WeekSum += meter;
    MonthSum += meter;
    PreviousDate = datum;
    return row;
}
