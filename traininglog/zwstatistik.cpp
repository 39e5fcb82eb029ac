/*
 * Works out the split statistics: ComputeZwStatistics fills the heart-rate, height, cadence and
 * measured-speed values either from figures a fill already worked out or from one aggregate query,
 * then ZwStatisticsPass reads the grid's cell texts for climbs, distances, gradients, speeds and
 * paces. ColumnReader caches each distinct text of a column, so repeated texts are parsed once.
 * TorvServer::calcZwStatistics resets the shared `zwStatistik` before computing, so an empty or
 * inactive split query leaves the start marks the views show as "–". ZwStatisticsOfUnit computes
 * into a separate result, and ReportBadStatisticsRows turns unreadable rows into one warning.
 */
#include "traininglog/zwstatistik.h"

#include <QCoreApplication>

#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"
#include "core/zwgrid.h"

// Overwritten as a whole by calcZwStatistics; readers see either the start values or a finished
// computation.
TzwStatistik zwStatistik;

namespace {

// A cell text of the pass read as a number: each text of a column once, however many rows show
// it (a heart-rate recording repeats its speeds and paces thousands of times).
struct ReadCell {
    // Set once the text has been looked at; later rows with the same text return the cached
    // outcome.
    bool read = false;
    bool empty = false;
    bool failed = false;
    double value = 0;
};

class ColumnReader {
public:
    // One cache slot per distinct text of the column, not per row.
    ColumnReader(const zwgrid::RowTexts& rows, int col) : rows_(rows), col_(col), cells_(rows.textsOf(col).size()) {}

    // The cell of a row: empty, a number, or a text that does not read as one (`failed`).
    template <class Read>
    const ReadCell& cell(int row, Read&& read)
    {
        // The slot is chosen by the row's text number, so rows showing equal texts share one slot.
        ReadCell& c = cells_[rows_.textNumber(row, col_)];
        if (c.read)
            return c;
        c.read = true;
        const QString& text = rows_.text(row, col_);
        // Nearly every text has no blanks around it: it is read as it stands, and only a text
        // with blanks is trimmed.
        const QStringView trimmed = QStringView(text).trimmed();
        c.empty = trimmed.isEmpty();
        if (c.empty)
            return c;
        try {
            // An untrimmed text is passed as it stands, saving a copy.
            c.value = trimmed.size() == text.size() ? read(text) : read(trimmed.toString());
        } catch (const Exception&) {
            // A failure is cached too: every row showing this text is then reported as bad.
            c.failed = true;
        }
        return c;
    }

    const QString& text(int row) const { return rows_.text(row, col_); }

private:
    const zwgrid::RowTexts& rows_;
    int col_;
    std::vector<ReadCell> cells_;
};

}  // namespace

void ZwStatisticsPass(TzwStatistik& st, const zwgrid::RowTexts& rows, QList<int>& badRows, const TFormatSettings& fs)
{
    using namespace zwgrid;
    TDateTime paceSum = 0;
    // `whole` goes through StrToInt, so a height difference such as "12.5" fails and marks its row
    // bad.
    auto number = [&fs](const QString& t) { return StrToFloat(t, fs); };
    auto whole = [](const QString& t) { return double(StrToInt(t)); };
    auto pace = [&fs](const QString& t) { return StrToPace(t, fs); };
    ColumnReader hdiffs(rows, colHDiff), splitDists(rows, colSplitDist), gradients(rows, colSteigung),
        speeds(rows, colKmh), paces(rows, colMinKm);
    for (int i = 0; i < rows.count(); ++i) {
        // A row whose cell does not read keeps what it added up to that cell.
        auto row = [&]() -> bool {
            // Heights, distances and gradients: only rows with a height difference.
            const ReadCell& hd = hdiffs.cell(i, whole);
            if (!hd.empty) {
                if (hd.failed)
                    return false;
                const int h = int(hd.value);
                // A zero difference adds no metres but still counts its distance as flat.
                if (h > 0)
                    st.hmBergauf += h;
                else if (h < 0)
                    st.hmBergab += h;
                const ReadCell& sd = splitDists.cell(i, number);
                if (sd.failed)
                    return false;
                // An empty split distance counts as 0, not as a failure.
                const double dist = sd.empty ? 0.0 : sd.value;
                if (h > 0)
                    st.streckeBergauf += dist;
                else if (h < 0)
                    st.streckeBergab += dist;
                else
                    st.streckeFlach += dist;
                // Gradients are read only for rows with a height difference; other rows never
                // touch the gradient extremes.
                const ReadCell& gr = gradients.cell(i, number);
                if (gr.failed)
                    return false;
                const double g = gr.empty ? 0.0 : gr.value;
                if (g > st.maxSteigung)
                    st.maxSteigung = g;
                if (g < st.maxGefaelle)
                    st.maxGefaelle = g;
            }
            const ReadCell& sp = speeds.cell(i, number);
            if (sp.failed)
                return false;
            const bool hasKmh = !sp.empty;
            const double kmh = hasKmh ? sp.value : 0.0;
            if (hasKmh && kmh > st.maxKmh)
                st.maxKmh = kmh;
            // A speed of 0 is kept out of the minimum, which otherwise stays at its 1000 mark.
            if (hasKmh && kmh != 0 && kmh < st.minKmh)
                st.minKmh = kmh;
            const ReadCell& pc = paces.cell(i, pace);
            if (pc.failed)
                return false;
            const bool hasPace = !pc.empty;
            const TDateTime p = hasPace ? pc.value : 0.0;
            if (hasPace && p > st.maxMinKm)
                st.maxMinKm = p;
            // The raw text, not the parsed value, decides: a pace shown as "00:00:00" never
            // becomes the minimum.
            if (hasPace && QStringView(paces.text(i)).trimmed() != QLatin1String("00:00:00") && p < st.minMinKm)
                st.minMinKm = p;
            // Pace is summed only for rows with a speed; such a row with an empty pace adds 0 to
            // the sum but still counts.
            if (hasKmh) {
                paceSum += p;
                st.avgKmh += kmh;
            }
            return true;
        };
        if (!row())
            badRows << i + 1;
    }
    // Example: 50 m climbed over 1000 m uphill gives 5.0; hmBergab is zero or negative, so
    // avgGefaelle is too.
    st.avgSteigung = st.streckeBergauf != 0 ? st.hmBergauf / st.streckeBergauf * 100.0 : 0.0;
    st.avgGefaelle = st.streckeBergab != 0 ? st.hmBergab / st.streckeBergab * 100.0 : 0.0;
    // A start row with zero time does not count; with no data row the averages stay 0.
    int n = rows.count();
    // Example: three rows with speeds 0, 20 and 30 whose first pace is "00:00:00" give n = 2, so
    // avgKmh = 50 / 2 = 25.
    if (n > 1 && QStringView(rows.text(0, colMinKm)).trimmed() == QLatin1String("00:00:00"))
        n -= 1;
    if (n > 0) {
        // Both averages divide by all counted rows, including those without a speed.
        st.avgMinKm = paceSum / n;
        st.avgKmh = st.avgKmh / n;
    } else {
        st.avgMinKm = 0;
        st.avgKmh = 0;
    }
}

ZwStatisticsResult ComputeZwStatistics(TConnection& db, const QString& condition, bool hasRows,
                                       const zwgrid::RowTexts& rows, const TFormatSettings& fs,
                                       const zwgrid::RowFigures* figures)
{
    ZwStatisticsResult result;
    // No rows: the default record, with both minima at their start marks.
    if (!hasRows)
        return result;
    TzwStatistik& st = result.stats;
    if (figures) {
        // As the statement's figures are read: a whole number rounded, Null as 0.
        auto whole = [](const std::optional<double>& v) { return v ? int(Round(*v)) : 0; };
        st.maxPuls = whole(figures->puls.max);
        st.minPuls = whole(figures->puls.min);
        st.avgPuls = whole(figures->puls.average());
        st.minHDiff = whole(figures->hdiff.min);
        st.maxHDiff = whole(figures->hdiff.max);
        st.avgHDiff = whole(figures->hdiff.average());
        st.maxTrittfrequenz = whole(figures->trittfrequenz.max);
        st.avgTrittfrequenz = whole(figures->trittfrequenz.average());
        st.minImportKmh = figures->importKmh.min.value_or(0.0);
        st.maxImportKmh = figures->importKmh.max.value_or(0.0);
        // The pass adds to the record the figures just filled.
        ZwStatisticsPass(st, rows, result.badRows, fs);
        return result;
    }
    TQuery q;
    q.SetConnection(&db);
    q.SetSQL(
        {QStringLiteral(
             "SELECT Max(zeit.Puls) AS maxPuls, Min(zeit.Puls) AS minPuls, Avg(zeit.Puls) AS avgPuls, "
             "Min(zeit.HDiff) AS MinHDiff, Max(zeit.zei_importkmh) as maxkmh, Min(zeit.zei_importkmh) as minkmh,"),
         QStringLiteral(" Max(zeit.HDiff) AS MaxHDiff, Avg(zeit.HDiff) AS avgHDiff, Max(zeit.zei_trittfrequenz) AS "
                        "Maxtrittfrequenz, Avg(zeit.zei_trittfrequenz) AS avgtrittfrequenz from zeit  "),
         QStringLiteral("WHERE ") + condition});
    q.Open();
    // Null aggregates read as 0, and whole values are rounded as in the figures branch.
    auto whole = [&q](const char* name) {
        TField* f = q.FieldByName(QString::fromLatin1(name));
        return f->IsNull() ? 0 : int(Round(f->AsFloat()));
    };
    auto number = [&q](const char* name) {
        TField* f = q.FieldByName(QString::fromLatin1(name));
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    if (!q.IsEmpty()) {
        st.maxPuls = whole("maxPuls");
        st.minPuls = whole("minPuls");
        st.avgPuls = whole("avgPuls");
        st.minHDiff = whole("minHDiff");
        st.maxHDiff = whole("MaxHDiff");
        st.avgHDiff = whole("avgHDiff");
        st.maxTrittfrequenz = whole("MaxTrittfrequenz");
        st.avgTrittfrequenz = whole("avgTrittfrequenz");
        st.minImportKmh = number("minkmh");
        st.maxImportKmh = number("maxkmh");
    }
    // The query is closed before the pass, which reads only the cell texts.
    q.Close();
    ZwStatisticsPass(st, rows, result.badRows, fs);
    return result;
}

ZwStatisticsResult ZwStatisticsOfUnit(TorvServer& server, int datId, bool hrm)
{
    TQuery rows;
    // The query is local, so the shared split query stays untouched.
    const zwgrid::RowTexts cells = zwgrid::rowsOfUnit(server, rows, datId, hrm);
    // Rows are present only if the unit yielded any cell texts; otherwise the default record comes
    // back.
    return ComputeZwStatistics(server.orvDB, zwgrid::statisticsCondition(datId, hrm), cells.count() > 0, cells,
                               FormatSettings());
}

void ReportBadStatisticsRows(const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    QStringList numbers;
    for (int r : rows)
        numbers << QString::number(r);
    // One warning lists every bad row, for example "3, 7".
    MessageDlg(QCoreApplication::translate("TzwStatistik",
                                           "Die Werte folgender Zeilen konnten nicht gelesen werden und fehlen "
                                           "teilweise in der Auswertung: %1")
                   .arg(numbers.join(QStringLiteral(", "))),
               mtWarning, TMsgDlgButtons{mbOK});
}

void TorvServer::calcZwStatistics(const QString& condition, const zwgrid::RowTexts& gridRows,
                                  const zwgrid::RowFigures* figures)
{
    // The reset comes first, so an early return still leaves no values of an earlier fill.
    zwStatistik = TzwStatistik();
    if (!zeit.Active() || zeit.IsEmpty())
        return;
    // `hasRows` is true here because the split query was just checked to hold rows.
    ZwStatisticsResult result = ComputeZwStatistics(orvDB, condition, true, gridRows, FormatSettings(), figures);
    zwStatistik = result.stats;
    ReportBadStatisticsRows(result.badRows);
}
