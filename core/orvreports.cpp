/*
 * Builds three printable reports and registers them with the server's report project: a landscape
 * list of all training units with totals, a portrait sheet of the current unit's fields grouped by
 * section, and a landscape table of split times or heart-rate data. Each builder returns a
 * TOwningReport, which keeps the datasets it reads alive for as long as the report exists. Layout
 * is in millimetres. Per-row text is either set in band BeforePrint hooks or copied beforehand
 * into a TClientDataSet that DB text controls read. createReports connects the setup-dialog
 * override and registers each builder under a name.
 */
#include "core/orvreports.h"

#include <QCoreApplication>
#include <QHash>

#include <cmath>

#include "core/dtsetup.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "core/unitfieldnames.h"
#include "platform/db/clientdataset.h"
#include "platform/report/report.h"
#include "core/zwgrid.h"

namespace {

// Uses the "TorvReports" context, the same one the QT_TRANSLATE_NOOP captions in kListColumns are
// marked with, so Tr(c.caption) finds their translations at runtime.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TorvReports", text);
}

// A report that owns the datasets it reads.
class TOwningReport : public TReport {
public:
    // Datasets the report reads; they are destroyed together with the report, so rows and cells
    // pointers handed to bands and hooks stay valid for its whole life.
    std::vector<std::unique_ptr<TDataSet>> Sources;
    // Takes ownership and returns the raw pointer so the caller can keep configuring the dataset
    // and pass it to bands and hooks.
    template <class D>
    D* own(std::unique_ptr<D> dataSet)
    {
        D* d = dataSet.get();
        Sources.push_back(std::move(dataSet));
        return d;
    }
};

QFont reportFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// AutoSize is switched off so the label keeps the given box, which alignment inside the box needs:
// right-aligned column texts line up at left + width.
TReportLabel* addText(TReportBand* band, const QString& caption, double left, double top, double width, double height,
                      const QFont& font, Qt::Alignment align = Qt::AlignLeft)
{
    TReportLabel* l = band->AddLabel(caption, left, top);
    l->SetAutoSize(false);
    l->SetWidth(width);
    l->SetHeight(height);
    l->SetFont(font);
    l->SetAlignment(align);
    return l;
}

// Both system fields sit 1.5 mm below the top rule; the date starts at the left edge, and the page
// number is aligned to the band's right edge.
void addPageFooter(TReport& rep, double height)
{
    TReportBand* footer = rep.AddBand(btPageFooter, height);
    footer->Frame().DrawTop = true;
    TReportSysData* date = footer->AddSysData(sdDate, 0, 1.5);
    date->SetCaption(Tr("Gedruckt am "));
    date->SetFont(reportFont(8));
    TReportSysData* page = footer->AddSysData(sdPageNumber, 0, 1.5);
    page->SetCaption(Tr("Seite %1"));
    page->SetAlignToBand(true);
    page->SetAlignment(Qt::AlignRight);
    page->SetFont(reportFont(8));
}

QString dateText(const TField* f)
{
    // Null gives an empty cell instead of a formatted zero date.
    return f->IsNull() ? QString()
                       : FormatDateTime(FormatSettings().ShortDateFormat, f->AsDateTime(), FormatSettings());
}

QString timeText(TDateTime t, const QString& format)
{
    return FormatDateTime(format, t, FormatSettings());
}

// A whole number, or nothing for Null.
QString intText(const TField* f)
{
    // Uses AsLargeInt, so long distances in metres are not cut to int.
    return f->IsNull() ? QString() : QString::number(f->AsLargeInt());
}

// --- Liste ---------------------------------------------------------------------------------------

struct ListColumn {
    const char* caption;
    double width;  // mm
    Qt::Alignment align;
};

// Date, weekday, start, sport, form, metres, duration, pace, speed, pulse, height difference, place.
const ListColumn kListColumns[] = {
    {QT_TRANSLATE_NOOP("TorvReports", "Datum"), 22, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TorvReports", "Tag"), 10, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TorvReports", "Start"), 13, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TorvReports", "Sportart"), 30, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TorvReports", "Form"), 30, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TorvReports", "Meter"), 20, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TorvReports", "Zeit"), 19, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TorvReports", "Tempo"), 19, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TorvReports", "km/h"), 14, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TorvReports", "Puls"), 12, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TorvReports", "H.Diff."), 15, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TorvReports", "Ort"), 48, Qt::AlignLeft},
};
constexpr int kListColumnCount = int(std::size(kListColumns));
// Added after every column's width; left-aligned columns after the first also get 2 mm more in the
// layout loop.
constexpr double kListGap = 1.2;  // mm between columns

QString listSql()
{
    // LEFT JOINs keep units that have no matching sport or form, with empty names; ordering by
    // dat_Id last fixes the order of units sharing date and start time. Every name looked up in
    // the detail hook must be selected here.
    return QStringLiteral(
        "SELECT daten.dat_Id, daten.Datum, daten.Startzeit, daten.Sportart, sportart.Spo_Name, form.For_Form, "
        "daten.Meter, daten.Zeit, daten.Puls, daten.Hoehendifferenz, daten.Ort\r\n"
        "FROM (daten LEFT JOIN sportart ON daten.Sportart = sportart.Spo_Id) LEFT JOIN form ON daten.Form = "
        "form.For_Id\r\n"
        "ORDER BY daten.Datum, daten.Startzeit, daten.dat_Id");
}

}  // namespace

std::unique_ptr<TReport> BuildListeReport(TorvServer& server)
{
    auto rep = std::make_unique<TOwningReport>();
    auto* rows = rep->own(std::make_unique<TQuery>());
    rows->SetConnection(&server.orvDB);
    rows->SetReadOnly(true);
    rows->SetSQLText(listSql());
    // Opened before any FieldByName lookup below, because the fields exist only once the query is
    // open.
    rows->Open();

    rep->SetReportTitle(Tr("Liste"));
    rep->SetDataSet(rows);
    rep->SetUnits(ruMillimetres);
    rep->SetOrientation(QPageLayout::Landscape);

    TReportBand* title = rep->AddBand(btTitle, 14);
    addText(title, Tr("Trainingseinheiten"), 0, 0, 200, 9, reportFont(14, true));

    const QFont head = reportFont(9, true);
    const QFont body = reportFont(9);
    TReportBand* columns = rep->AddBand(btColumnHeader, 7);
    columns->Frame().DrawBottom = true;
    TReportBand* detail = rep->AddBand(btDetail, 5);
    std::vector<TReportLabel*> cells;
    double x = 0;
    // Traced: Datum spans 0–22, then x = 23.2; Tag is left-aligned so x becomes 25.2 and then
    // 36.4; Meter is right-aligned and starts at 119 with no extra gap.
    for (const ListColumn& c : kListColumns) {
        if (c.align == Qt::AlignLeft && x > 0)
            x += 2;  // a left-aligned column keeps its distance from a right-aligned one before it
        addText(columns, Tr(c.caption), x, 1, c.width, 5, head, c.align);
        // Cells are stored in kListColumns order; the detail hook addresses them by fixed index
        // 0–11 in that same order.
        cells.push_back(addText(detail, QString(), x, 0.5, c.width, 4.5, body, c.align));
        x += c.width + kListGap;
    }

    TReportBand* summary = rep->AddBand(btSummary, 16);
    summary->Frame().DrawTop = true;
    TReportLabel* sumMetres = addText(summary, QString(), 0, 2, 90, 5, head);
    TReportLabel* sumUnits = addText(summary, QString(), 95, 2, 60, 5, head);
    TReportLabel* sumHeight = addText(summary, QString(), 160, 2, 100, 5, head);
    addPageFooter(*rep, 7);

    // The running totals live with the report's hooks; each run starts them over.
    struct Totals {
        qint64 metres = 0;
        qint64 height = 0;
        int units = 0;
    };
    // Shared so that the report hook and both band hooks, which each hold their own copy of the
    // lambda, add to and read the same totals.
    auto totals = std::make_shared<Totals>();
    // Resetting at the start of each run keeps a second preview or print from adding to the
    // previous sums.
    rep->BeforePrint = [totals](TReport*, bool&) { *totals = Totals(); };
    // Captured as a raw pointer, so the server must outlive the report.
    TorvServer* s = &server;
    // The query stays open for the report's life, so its fields are looked up once, not per row.
    struct ListFields {
        const TField *datum, *start, *sport, *sportName, *form, *meter, *zeit, *puls, *hdiff, *ort;
    };
    // Returns FieldByName's pointer for the open query; the pointers stay usable because the query
    // is never closed while the report lives.
    auto field = [rows](const char* name) -> const TField* { return rows->FieldByName(QString::fromLatin1(name)); };
    const ListFields f{field("Datum"),           field("Startzeit"), field("Sportart"), field("Spo_Name"),
                       field("For_Form"),        field("Meter"),     field("Zeit"),     field("Puls"),
                       field("Hoehendifferenz"), field("Ort")};
    // Runs for each printed detail row: fills the twelve cells from the query's current record,
    // then adds that row's metres, height difference and one unit to the shared totals.
    detail->BeforePrint = [f, cells, totals, s](TReportBand*, bool&) {
        const int sport = f.sport->AsInteger();
        const qint64 metres = f.meter->AsLargeInt();
        // A Null duration counts as zero, which later suppresses pace and speed.
        const TDateTime duration = f.zeit->IsNull() ? 0 : f.zeit->AsDateTime();

        cells[0]->SetCaption(dateText(f.datum));
        cells[1]->SetCaption(
            f.datum->IsNull() ? QString() : timeText(f.datum->AsDateTime(), QStringLiteral("ddd")) + QLatin1Char('.'));
        cells[2]->SetCaption(f.start->IsNull() ? QString() : timeText(f.start->AsDateTime(), QStringLiteral("hh:mm")));
        cells[3]->SetCaption(f.sportName->AsString());
        cells[4]->SetCaption(f.form->AsString());
        cells[5]->SetCaption(intText(f.meter));
        cells[6]->SetCaption(f.zeit->IsNull() ? QString() : timeText(duration, QStringLiteral("hh:mm:ss")));
        QString pace, speed;
        // Pace and speed are printed only when both distance and duration are non-zero; a pace of
        // zero from calcPace also leaves the pace cell empty.
        if (metres != 0 && duration != 0) {
            const TDateTime perUnit = s->calcPace(duration, metres, sport);
            if (perUnit != 0)
                pace = timeText(perUnit, kPaceFormat);
            speed = FormatFloat(QStringLiteral("0.00"), s->calcKmh(duration, metres), FormatSettings());
        }
        cells[7]->SetCaption(pace);
        cells[8]->SetCaption(speed);
        // A pulse of 0 is shown as empty, the same as Null.
        cells[9]->SetCaption(f.puls->IsNull() || f.puls->AsInteger() == 0 ? QString() : intText(f.puls));
        cells[10]->SetCaption(intText(f.hdiff));
        cells[11]->SetCaption(f.ort->AsString());

        totals->metres += metres;
        totals->height += f.hdiff->AsLargeInt();
        ++totals->units;
    };
    // The summary band prints after the detail rows, so it shows the totals accumulated over the
    // run.
    summary->BeforePrint = [totals, sumMetres, sumUnits, sumHeight](TReportBand*, bool&) {
        sumMetres->SetCaption(Tr("Strecke gesamt: %1 m").arg(totals->metres));
        sumUnits->SetCaption(Tr("Einheiten: %1").arg(totals->units));
        sumHeight->SetCaption(Tr("Höhendifferenz gesamt: %1 m").arg(totals->height));
    };
    return rep;
}

// --- Einheit -------------------------------------------------------------------------------------

namespace {

struct UnitLine {
    QString section;
    QString label;
    QString value;
};

// The display text of a field of the current unit, with a unit behind it when it has a value.
QString shown(TDataSet& d, const char* field, const QString& unit = QString())
{
    TField* f = d.FindField(QString::fromLatin1(field));
    if (!f)
        return QString();
    const QString text = f->DisplayText();
    return unit.isEmpty() || text.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

// Returns empty when the lookup table is not open or the key is Null; otherwise it converts
// Lookup's result to text.
QString lookupName(TDataSet& table, const char* key, const QVariant& value, const char* result)
{
    if (!table.Active() || value.isNull())
        return QString();
    return table.Lookup(QString::fromLatin1(key), value, QString::fromLatin1(result)).toString();
}

// Reads the current record of s.daten and produces the label/value lines in display order, grouped
// under five translated section names. Labels come from UnitFieldName, with the German text as
// fallback. The two user fields take their labels from the config table when it is open and the
// label is non-empty.
std::vector<UnitLine> unitLines(TorvServer& s)
{
    TDataSet& d = s.daten;
    const QString general = Tr("Allgemein"), route = Tr("Strecke"), performance = Tr("Leistung"), bio = Tr("Bio"),
                  other = Tr("Anderes");
    // A field's one name; the German print keeps its own wording.
    auto name = [](const char* field, const char* german) {
        return UnitFieldName(QString::fromLatin1(field), QString::fromUtf8(german));
    };
    // Raw field value, used as the key for the lookups into form, belStufe and belArt.
    auto value = [&d](const char* field) { return d.FieldByName(QString::fromLatin1(field))->Value(); };
    QString date = shown(d, "Datum");
    // The weekday is appended only when both date and day have text, e.g. "date, Tag".
    if (!date.isEmpty() && !shown(d, "Tag").isEmpty())
        date += QStringLiteral(", ") + shown(d, "Tag");
    QString user1 =
        s.config.Active() ? s.config.FieldByName(QStringLiteral("cfg_user1Label"))->DisplayText() : QString();
    QString user2 =
        s.config.Active() ? s.config.FieldByName(QStringLiteral("cfg_user2Label"))->DisplayText() : QString();
    // Each section's lines are contiguous, which the Einheit report's group header on Abschnitt
    // depends on. Bemerkungen uses AsString because its text may span lines that wrapText splits
    // later.
    return {
        {general, name("Sportart", "Sportart"), shown(d, "SportName")},
        {general, name("Form", "Form"), lookupName(s.form, "For_Id", value("Form"), "For_Form")},
        {general, name("Datum", "Datum"), date},
        {general, name("Startzeit", "Startzeit"), shown(d, "Startzeit")},
        {general, name("trainingsblock", "Trainingsblock"), shown(d, "trbname")},
        {route, name("Ort", "Ort"), shown(d, "Ort")},
        {route, name("Meter", "Distanz"), shown(d, "Meter", shown(d, "lDistance"))},
        {route, name("Hoehendifferenz", "Höhendifferenz"), shown(d, "Hoehendifferenz", QStringLiteral("m"))},
        {route, name("Streckenbeschreibung", "Beschreibung"), shown(d, "Streckenbeschreibung")},
        {performance, name("Zeit", "Zeit"), shown(d, "Zeit")},
        {performance, name("minkm", "Tempo"), shown(d, "minkm")},
        {performance, name("kmh", "km/h"), shown(d, "kmh")},
        {performance, name("Belastungsstufe", "Belastungsstufe"),
         lookupName(s.belStufe, "bel_ID", value("Belastungsstufe"), "bel_Name")},
        {performance, name("Belastungsart", "Belastungsart"),
         lookupName(s.belArt, "bea_ID", value("Belastungsart"), "bea_Name")},
        {bio, name("Puls", "Ø Puls"), shown(d, "Puls")},
        {bio, name("Maxpuls", "Max. Puls"), shown(d, "Maxpuls")},
        {bio, name("Ruhepuls", "Ruhepuls"), shown(d, "Ruhepuls")},
        {bio, name("Erholungspuls", "Erholungspuls"), shown(d, "Erholungspuls")},
        {bio, name("Gewicht", "Gewicht"), shown(d, "Gewicht", QStringLiteral("kg"))},
        {bio, name("Fett", "Körperfett"), shown(d, "Fett", QStringLiteral("%"))},
        {bio, name("kcal", "Kalorien"), shown(d, "kcal", QStringLiteral("kcal"))},
        {other, name("Wetter", "Wetter"), shown(d, "Wetter")},
        {other, name("Wind", "Wind"), shown(d, "Wind")},
        {other, name("Temperatur", "Temperatur"), shown(d, "Temperatur", QStringLiteral("°C"))},
        {other, name("Gefuehl", "Gefühl"), shown(d, "Gefuehl")},
        {other, name("Gli", "GLI"), shown(d, "Gli")},
        {other, name("platz", "Platz"), shown(d, "platz")},
        {other, name("akplatz", "AK-Platz"), shown(d, "akplatz")},
        {other, user1.isEmpty() ? Tr("Benutzerfeld 1") : user1, shown(d, "User1")},
        {other, user2.isEmpty() ? Tr("Benutzerfeld 2") : user2, shown(d, "User2")},
        {other, name("Bemerkungen", "Bemerkungen"), d.FieldByName(QStringLiteral("Bemerkungen"))->AsString()},
    };
}

// Breaks a text into lines no wider than the width (mm): at its line breaks, and between words.
QStringList wrapText(const QString& text, const QFont& font, double width)
{
    // Example: "a b\r\n\r\n" normalises to "a b\n\n", gives lines ["a b", "", ""], and trailing
    // blanks are trimmed to ["a b"]; empty input returns an empty list.
    QStringList lines;
    const QString normal = QString(text)
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normal.split(QLatin1Char('\n'))) {
        QString line;
        // Runs of spaces collapse because empty parts are skipped; a blank inner paragraph still
        // adds one empty line, which is kept.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of a line is always accepted, so a single word wider than the width
            // stays on its own line without being broken.
            if (!line.isEmpty() && MeasureText(font, candidate).width() > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

std::unique_ptr<TReport> BuildEinheitReport(TorvServer& server)
{
    auto rep = std::make_unique<TOwningReport>();
    rep->SetReportTitle(Tr("Einheit"));
    rep->SetUnits(ruMillimetres);
    rep->SetOrientation(QPageLayout::Portrait);
    rep->SetMargins(15, 15, 15, 12);

    const QFont body = reportFont(10);
    constexpr double kLabelWidth = 45;
    constexpr double kValueLeft = 50;
    // The same width is used to wrap values and to size the value column, so every wrapped line
    // fits its cell.
    const double valueWidth = rep->ClientWidth() - kValueLeft;

    // One row per printed line: section, label, and one wrapped piece of the value.
    auto* lines = rep->own(std::make_unique<TClientDataSet>());
    lines->AddField(QStringLiteral("Abschnitt"), ftString, 40);
    lines->AddField(QStringLiteral("Bezeichnung"), ftString, 60);
    lines->AddField(QStringLiteral("Wert"), ftString, 1000);
    lines->CreateDataSet();
    QString heading;
    if (server.daten.Active()) {
        for (const UnitLine& l : unitLines(server)) {
            QStringList values = wrapText(l.value, body, valueWidth);
            // An empty value still gets one row so its label is printed.
            if (values.isEmpty())
                values << QString();
            for (int i = 0; i < values.size(); ++i) {
                lines->Append();
                lines->Field(0)->SetAsString(l.section);
                // The label goes only on the first wrapped line; continuation lines leave it
                // empty.
                lines->Field(1)->SetAsString(i == 0 ? l.label : QString());
                lines->Field(2)->SetAsString(values[i]);
                lines->Post();
            }
        }
        const QString sport = shown(server.daten, "SportName");
        const QString date = shown(server.daten, "Datum");
        // Sport and date give "%1 am %2"; if one is missing the other is used alone; if both are
        // missing the heading is empty.
        heading = sport.isEmpty() ? date : date.isEmpty() ? sport : Tr("%1 am %2").arg(sport, date);
    }
    // Rewinds after the appends so the report starts printing at the first line.
    lines->First();
    rep->SetDataSet(lines);

    TReportBand* title = rep->AddBand(btTitle, 20);
    addText(title, Tr("Trainingseinheit"), 0, 0, 180, 9, reportFont(16, true));
    addText(title, heading, 0, 10, 180, 6, reportFont(11));

    // A new section header prints whenever Abschnitt changes between consecutive rows, and it is
    // repeated at the top of each new page.
    TReportBand* section = rep->AddBand(btGroupHeader, 10);
    section->SetExpression(QStringLiteral("Abschnitt"));
    section->SetRepeatOnNewPage(true);
    TReportDBText* name = section->AddDBText(QStringLiteral("Abschnitt"), 0, 3.5, rep->ClientWidth(), 5.5);
    name->SetFont(reportFont(11, true));
    name->Frame().DrawBottom = true;

    TReportBand* detail = rep->AddBand(btDetail, 5.5);
    TReportDBText* label = detail->AddDBText(QStringLiteral("Bezeichnung"), 0, 0.5, kLabelWidth, 5);
    label->SetFont(body);
    label->SetFontColor(clGray);
    detail->AddDBText(QStringLiteral("Wert"), kValueLeft, 0.5, valueWidth, 5)->SetFont(body);
    addPageFooter(*rep, 7);
    return rep;
}

// --- Zwischenzeiten ------------------------------------------------------------------------------

std::unique_ptr<TReport> BuildZwischenzeitenReport(TorvServer& server, bool hrm)
{
    auto rep = std::make_unique<TOwningReport>();
    rep->SetReportTitle(Tr("Zwischenzeiten"));
    rep->SetUnits(ruMillimetres);
    rep->SetOrientation(QPageLayout::Landscape);

    // The grid's visible columns, the split type as its picture in front.
    std::vector<int> columns;
    double pixels = 0;
    // Only columns from colTyp onward with a positive grid width are printed; field i of the
    // dataset holds column columns[i].
    for (int c = zwgrid::colTyp; c < zwgrid::ColumnCount; ++c)
        if (zwgrid::columnWidth(c) > 0) {
            columns.push_back(c);
            pixels += zwgrid::columnWidth(c);
        }
    // Scales the grid's pixel widths so that all printed columns together fill the page's client
    // width. Example: 500 px at 0.25 mm/px is 125 mm; on 250 mm of client width the scale is 2.
    const double scale = rep->ClientWidth() / (pixels * PixelMm);

    auto* cells = rep->own(std::make_unique<TClientDataSet>());
    for (int c : columns)
        cells->AddField(QStringLiteral("c%1").arg(c), ftString, 255);
    cells->CreateDataSet();
    QString distanceLabel;
    QString heading;
    // Without an open, non-empty unit the table has no rows, and the title and headers print with
    // an empty heading and distance label.
    if (server.daten.Active() && !server.daten.IsEmpty()) {
        distanceLabel = shown(server.daten, "lDistance");
        const int datId = server.daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger();
        auto* query = rep->own(std::make_unique<TQuery>());
        // The query is owned by the report, so it stays alive even though it is closed after the
        // rows are copied.
        const zwgrid::RowTexts rows = zwgrid::rowsOfUnit(server, *query, datId, hrm);
        for (int r = 0; r < rows.count(); ++r) {
            cells->Append();
            for (size_t i = 0; i < columns.size(); ++i)
                cells->Field(int(i))->SetAsString(rows.text(r, columns[i]));
            cells->Post();
        }
        query->Close();
        QStringList parts;
        for (const char* f : {"SportName", "Datum", "Ort"})
            if (!shown(server.daten, f).isEmpty())
                parts << shown(server.daten, f);
        // The distance carries the unit's distance label after it, and is left out when Meter
        // shows no text.
        const QString distance = shown(server.daten, "Meter", distanceLabel);
        if (!distance.isEmpty())
            parts << distance;
        heading = parts.join(QStringLiteral(", "));
    }
    cells->First();
    rep->SetDataSet(cells);

    TReportBand* title = rep->AddBand(btTitle, 16);
    addText(title, hrm ? Tr("Herzfrequenzdaten") : Tr("Zwischenzeiten"), 0, 0, 200, 8, reportFont(14, true));
    addText(title, heading, 0, 9, 270, 5, reportFont(10));

    const QStringList headers = zwgrid::headers(distanceLabel);
    const QFont head = reportFont(7.5, true);
    const QFont body = reportFont(8);
    TReportBand* header = rep->AddBand(btColumnHeader, 6);
    header->Frame().DrawBottom = true;
    TReportBand* detail = rep->AddBand(btDetail, 4.6);
    double x = 0;
    TReportImage* picture = nullptr;
    std::vector<std::pair<TReportLabel*, int>> texts;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        const double w = zwgrid::columnWidth(c) * PixelMm * scale;
        // Only the notes column is left-aligned; every other text column is right-aligned.
        const Qt::Alignment align = c == zwgrid::colNotiz ? Qt::AlignLeft : Qt::AlignRight;
        // The split type column gets a 4 mm picture in the detail band and no header text.
        if (c == zwgrid::colTyp) {
            picture = detail->AddImage(QImage(), x + 0.5, 0.3, 4, 4);
        } else {
            // A left-aligned column keeps its distance from the right-aligned one before it.
            const double inset = align == Qt::AlignLeft ? 2 : 0;
            // w - 1 leaves 1 mm free at the right edge of each column; left-aligned columns are
            // also inset 2 mm from the left.
            addText(header, headers.value(c).trimmed(), x + inset, 1, w - 1 - inset, 4.5, head, align);
            TReportDBText* t = detail->AddDBText(cells->Field(int(i))->FieldName(), x + inset, 0.4, w - 1 - inset, 4.2);
            t->SetFont(body);
            t->SetAlignment(align);
            texts.emplace_back(t, c);
        }
        x += w;
    }
    // The split type's picture of each row, as the grid draws it.
    auto pictures = std::make_shared<QHash<int, QImage>>();
    // Reads field 0, which holds the split type when colTyp is the first visible column, as an
    // integer; text that is not a number gives 0. Each type's picture is converted once and cached
    // for the rest of the report.
    detail->BeforePrint = [cells, picture, pictures](TReportBand*, bool&) {
        const int type = cells->Field(0)->AsString().toInt();
        auto p = pictures->find(type);
        if (p == pictures->end())
            p = pictures->insert(type, zwgrid::splitTypePicture(type).toImage());
        picture->SetPicture(*p);
        // The picture is shown only for types above 0.
        picture->SetEnabled(type > 0);
    };
    addPageFooter(*rep, 7);
    return rep;
}

// --- the data module's report project ------------------------------------------------------------

void TorvServer::createReports()
{
    // Forwards the report system's setup override to RvSystem1OverrideSetup, which handles the
    // dialog's create, show and free steps.
    RvSystem1.OnOverrideSetup = [this](TReportSystem* sys, TOverrideMode mode, QObject*& dialog) {
        RvSystem1OverrideSetup(sys, mode, dialog);
    };
    orvreports.SetEngine(&RvSystem1);
    // Each builder captures this; the Zwischenzeiten builder reads zwReportHrm when it runs, not
    // when it is registered.
    orvreports.AddReport(QStringLiteral("Liste"), [this] { return BuildListeReport(*this); });
    orvreports.AddReport(QStringLiteral("Einheit"), [this] { return BuildEinheitReport(*this); });
    orvreports.AddReport(QStringLiteral("Zwischenzeiten"),
                         [this] { return BuildZwischenzeitenReport(*this, zwReportHrm); });
}

// Called once for each step of the setup dialog's life: omCreate makes the dialog and stores it in
// OverrideForm, omShow runs it modally, and omFree deletes it and clears the pointer.
void TorvServer::RvSystem1OverrideSetup(TReportSystem* ReportSystem, TOverrideMode OverrideMode, QObject*& OverrideForm)
{
    switch (OverrideMode) {
    case omCreate: {
        auto* dialog = new TdtSetupForm(ReportSystem);
        dialog->SetCaption(ReportSystem->TitleSetup());
        OverrideForm = dialog;
        break;
    }
    case omShow:
        // If OverrideForm is not a TdtSetupForm, showing does nothing and the cancelled state
        // stays as it was.
        if (auto* dialog = qobject_cast<TdtSetupForm*>(OverrideForm)) {
            dialog->PreviewSetup = false;
            // Closing the dialog with cancel marks the setup as cancelled in the report system.
            ReportSystem->SetSetupCancelled(dialog->ShowModal() == mrCancel);
        }
        break;
    case omWait:
        break;
    case omFree:
        // Clearing the reference after deleting it keeps later calls from seeing the deleted
        // dialog.
        delete OverrideForm;
        OverrideForm = nullptr;
        break;
    }
}
