/*
 * Checks and writes what the heart-rate import pages hold. HrmSampleTable gives the sample page's
 * cells in one of two forms: plain rows of texts, or the file's compact samples plus the texts of
 * only the cells the user changed. HrmImportWriter::Write first checks every sample row
 * (sampleRow) and every lap (readLaps). Only then, inside a TImportTransaction, does it insert the
 * unit (insertUnit) when asked and add the sample and lap rows to table zeit under the unit's
 * dat_Id. Every refusal goes through fail, which keeps the message in error_. Write resets error_,
 * unitId_ and unitCreated_ on each call.
 */
#include "exchange/hrmimportwriter.h"

#include <QCoreApplication>

#include <climits>
#include <cmath>

#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "exchange/importtransaction.h"
#include "platform/rtl/sysutils.h"

namespace {

// Free functions have no QObject context, so texts are translated under the fixed context
// "HrmImportWriter".
QString tr(const char* text)
{
    return QCoreApplication::translate("HrmImportWriter", text);
}

// A cell read as a whole number: empty is 0; a number with a decimal point is truncated (the
// monitor writes whole numbers, an edited cell may hold a fraction).
bool cellInt(const QString& cell, int& value)
{
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    // A plain integer is taken as it is; only otherwise is the text read as a decimal with a
    // point, so "72" stays 72 and "72.9" becomes 72.
    if (TryStrToInt(t, value))
        return true;
    double d = 0;
    // The 2e9 bound keeps the truncated value inside int; "1e10", "inf" and "nan" are refused.
    if (!TryStrToFloat(t, d, GetEnglishFormatSettings()) || !std::isfinite(d) || std::fabs(d) > 2e9)
        return false;
    value = int(Trunc(d));
    return true;
}

// Reads a decimal with a point (English settings) whatever the locale. An empty cell is 0, and
// infinite or NaN values are refused.
bool cellFloat(const QString& cell, double& value)
{
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    return TryStrToFloat(t, value, GetEnglishFormatSettings()) && std::isfinite(value);
}

QString cellAt(const QStringList& row, int column)
{
    // A column beyond a short row reads as an empty text, which the cell readers and ParseTime
    // take as 0.
    return column >= 0 && column < row.size() ? row[column] : QString();
}

QString header(const QStringList& headers, int column)
{
    const QString h = cellAt(headers, column);
    // A missing or empty header is replaced by the 1-based column number, so column 8 without a
    // header is named "9".
    return h.isEmpty() ? QString::number(column + 1) : h;
}

// A unit, and every time in it, lasts less than a day (core/orvtools.h).
bool dayOrLonger(int64_t ms)
{
    // Milliseconds are turned into a fraction of a day for IsDayOrLonger; for example 86,400,000
    // ms is 1.0.
    return IsDayOrLonger(double(ms) / MSecsPerDay);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The sample page's cells

HrmSampleTable::HrmSampleTable(QList<QStringList> rows) : rows_(std::move(rows)) {}

HrmSampleTable::HrmSampleTable(std::shared_ptr<const HrmSamples> samples, QList<HrmColumn> columns, bool imperial,
                               QHash<qint64, QString> changed)
    : samples_(std::move(samples)), columns_(std::move(columns)), imperial_(imperial), changed_(std::move(changed))
{
    // Each key of changed_ divided by 64 gives its row. changedRows_ marks every row with at least
    // one changed cell, so that Written can skip the hash lookup for rows left untouched; keys
    // outside the samples are ignored.
    if (!changed_.isEmpty()) {
        changedRows_.assign(size_t(samples_->size()), false);
        for (auto it = changed_.cbegin(); it != changed_.cend(); ++it) {
            const qint64 row = it.key() / 64;
            if (row >= 0 && row < samples_->size())
                changedRows_[size_t(row)] = true;
        }
    }
}

const QString* HrmSampleTable::Written(qsizetype row, int column) const
{
    static const QString none;
    // In the text form every cell counts as written, and a missing column is an empty text rather
    // than null. Callers therefore never reach Value or Ms in that form.
    if (!samples_) {
        const QStringList& r = rows_[row];
        return column >= 0 && column < r.size() ? &r[column] : &none;
    }
    // In the compact form, null means the cell is unchanged and the caller takes Value instead.
    if (changedRows_.empty() || !changedRows_[size_t(row)])
        return nullptr;
    const auto it = changed_.constFind(Key(row, column));
    return it == changed_.cend() ? nullptr : &*it;
}

double HrmSampleTable::Value(qsizetype row, int column) const
{
    // Column 0 is the sample's time in milliseconds, and column k is columns_[k - 1]; any other
    // column reads as 0.
    if (column == 0)
        return double(samples_->Ms(row));
    if (column < 1 || column > columns_.size())
        return 0;
    switch (columns_[column - 1]) {
    case HrmColumn::Puls:
        return samples_->Puls(row);
    case HrmColumn::Speed: {
        // A US file's speed is shown rounded to hundredths: what is shown is what is written.
        if (!imperial_)
            return samples_->Speed(row);
        double shown = 0;
        // A text that does not convert leaves the speed at 0.
        TryStrToFloat(Text(row, column), shown, GetEnglishFormatSettings());
        return shown;
    }
    case HrmColumn::Cadence:
        return samples_->Cadence(row);
    case HrmColumn::Altitude:
        return samples_->Altitude(row);
    case HrmColumn::Power:
        return samples_->Power(row);
    case HrmColumn::Split:
        return samples_->SplitKm(row);
    }
    return 0;
}

QString HrmSampleTable::Text(qsizetype row, int column) const
{
    // A changed cell's text wins; otherwise the time is formatted by TimeText and every other
    // column as the file formats it.
    if (const QString* written = Written(row, column))
        return *written;
    if (column == 0)
        return HrmImportWriter::TimeText(samples_->Ms(row));
    return HrmFile::SampleCell(columns_, imperial_, (*samples_)[row], column - 1);
}

// Returns false so that a check can end with return fail(...) while error_ keeps the message for
// the caller.
bool HrmImportWriter::fail(const QString& message)
{
    error_ = message;
    return false;
}

bool HrmImportWriter::ParseTime(const QString& text, int64_t& ms)
{
    // "[h:]m:s[.f]": hours of up to six digits, minutes and seconds of one or two, a fraction
    // after a point or comma of which the first three digits count; read by hand, as a page of
    // samples has a time in every row.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        ms = 0;  // an emptied cell counts 0, as every other cell
        return true;
    }
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto isDigit = [&](qsizetype at) { return at < n && t[at] >= QLatin1Char('0') && t[at] <= QLatin1Char('9'); };
    // A run of 1 to 6 digits; -1 when there is none or it is longer.
    int firstDigits = 0;
    // Reads digits at the shared position i, so each part continues where the last one stopped.
    auto number = [&](int& digits) -> int64_t {
        int64_t v = 0;
        digits = 0;
        while (isDigit(i)) {
            if (++digits > 6)
                return -1;
            v = v * 10 + (t[i++].unicode() - u'0');
        }
        return digits > 0 ? v : -1;
    };
    int64_t parts[3];
    int count = 0;
    for (;;) {
        int digits = 0;
        parts[count] = number(digits);
        // Only the first part may have more than two digits, so "1:123:00" is refused.
        if (parts[count] < 0 || (count > 0 && digits > 2))
            return false;
        if (count == 0)
            firstDigits = digits;
        ++count;
        // At most three parts are read; a further colon stays unread and fails the check for
        // trailing characters below.
        if (i < n && t[i] == QLatin1Char(':') && count < 3) {
            ++i;
            continue;
        }
        break;
    }
    // Minutes and seconds have one or two digits, hours up to six.
    if (count < 2 || (count == 2 && firstDigits > 2))
        return false;
    const int64_t h = count == 3 ? parts[0] : 0;
    const int64_t min = parts[count - 2];
    const int64_t sec = parts[count - 1];
    // Example: "75:00" is refused, while "1:15:00" is 4,500,000 ms.
    if (min > 59 || sec > 59)
        return false;
    int msPart = 0;
    if (i < n && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        ++i;
        if (!isDigit(i))
            return false;
        // Digits after the third are read but count nothing: ".4567" gives 456 ms, ".45" gives
        // 450.
        for (int d = 0; isDigit(i); ++d, ++i)
            if (d < 3)
                msPart += (t[i].unicode() - u'0') * (d == 0 ? 100 : d == 1 ? 10 : 1);
    }
    // Any character left over, such as a trailing letter, refuses the whole text.
    if (i != n)
        return false;
    // Example: "1:02:03.45" gives ((1*60+2)*60+3)*1000+450 = 3,723,450 ms.
    ms = ((h * 60 + min) * 60 + sec) * 1000 + msPart;
    return true;
}

// The milliseconds are dropped and the hours do not wrap at 24. For example, 3,723,450 ms becomes
// "01:02:03", which ParseTime reads back as 3,723,000.
QString HrmImportWriter::TimeText(int64_t ms)
{
    const int64_t s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Column 1 holds the pulse. A written cell that is no number adds nothing but still counts in the
// divisor, and the integer division truncates: pulses 120 and 121 give 120.
int HrmImportWriter::getAvgPuls(const HrmSampleTable& samples)
{
    if (samples.isEmpty())
        return 0;
    int64_t sum = 0;
    for (qsizetype r = 0; r < samples.size(); ++r) {
        int v = 0;
        if (const QString* text = samples.Written(r, 1)) {
            if (cellInt(*text, v))
                sum += v;
        } else {
            sum += int64_t(samples.Value(r, 1));
        }
    }
    return int(sum / samples.size());
}

// Only rises are summed and descents are ignored. Heights 100, 105, 103, 110 give 5 + 7 = 12.
int HrmImportWriter::getSumHdiff(const HrmSampleTable& samples, int heightColumn)
{
    if (heightColumn < 0)
        return 0;
    // A cell that is no number leaves out the rises on either side of it.
    auto height = [&](qsizetype r, int& v) {
        if (const QString* text = samples.Written(r, heightColumn))
            return cellInt(*text, v);
        v = int(samples.Value(r, heightColumn));
        return true;
    };
    int sum = 0;
    for (qsizetype r = 1; r < samples.size(); ++r) {
        int before = 0, after = 0;
        if (height(r - 1, before) && height(r, after) && after > before)
            sum += after - before;
    }
    return sum;
}

// speedSeconds runs across calls, so the rows must be read in order from row 0 with the sum
// starting at 0. Write keeps to this in both of its passes.
bool HrmImportWriter::sampleRow(const HrmImportInput& in, qsizetype r, double& speedSeconds, SampleRow& s)
{
    const HrmSampleTable& table = in.samples;
    // Without a reason, the message shows the cell as the page shows it; with a reason, the reason
    // replaces the cell's text.
    auto bad = [&](int column, const QString& why = QString()) {
        QString message = tr("Seite \"%1\", Zeile %2, Spalte \"%3\": \"%4\" ist kein gültiger Wert.")
                              .arg(tr("Pulswerte"))
                              .arg(r + 1)
                              .arg(header(in.sampleHeaders, column), table.Text(r, column));
        if (!why.isEmpty())
            message = tr("Seite \"%1\", Zeile %2, Spalte \"%3\": %4")
                          .arg(tr("Pulswerte"))
                          .arg(r + 1)
                          .arg(header(in.sampleHeaders, column), why);
        return fail(message);
    };
    // Each cell from its text where it has one, else the file's value as the page shows it.
    auto whole = [&](int column, int& value) {
        // A column the file does not have (index -1) is written as 0.
        if (column < 0) {
            value = 0;
            return true;
        }
        if (const QString* text = table.Written(r, column))
            return cellInt(*text, value);
        value = int(table.Value(r, column));
        return true;
    };
    s = SampleRow{};
    if (const QString* text = table.Written(r, 0)) {
        if (!ParseTime(*text, s.ms))
            return bad(0);
    } else {
        s.ms = table.Ms(r);
    }
    // A time that parses but reaches a day is refused with the shown text, as the database holds
    // times below a day.
    if (dayOrLonger(s.ms))
        return bad(0, DayOrLongerText(table.Text(r, 0)));
    if (!whole(1, s.puls))
        return bad(1);
    if (!whole(in.cadenceColumn, s.cadence))
        return bad(in.cadenceColumn);
    if (!whole(in.heightColumn, s.height))
        return bad(in.heightColumn);
    // The distance of the samples: the speeds (tenths of km/h) times the interval, summed exactly
    // and divided once, so that 3,600 samples at 10.0 km/h give 10000 m and not 9999.
    if (in.splitColumn >= 0 && in.speedColumn >= 0) {
        double speed = 0;
        if (const QString* text = table.Written(r, in.speedColumn)) {
            if (!cellFloat(*text, speed))
                return bad(in.speedColumn);
        } else {
            speed = table.Value(r, in.speedColumn);
        }
        speedSeconds += speed * in.interval;
        // An edited speed may carry the distance beyond the metres a row holds.
        if (!(std::fabs(speedSeconds / 36.0) < INT_MAX))
            return bad(in.speedColumn);
        // The 1e-6 keeps a sum that lands just below a whole metre from losing it. One row at 100
        // tenths and interval 1 gives 100/36, which is 2 m.
        s.meter = int(Trunc(speedSeconds / 36.0 + 1e-6));
    } else {
        // Without speed and split columns each row counts 10 m, so row 0 gives 10 and row 4 gives
        // 50. The cap keeps the product inside int.
        s.meter = int(std::min<qsizetype>(r + 1, INT_MAX / 10)) * 10;
    }
    return true;
}

bool HrmImportWriter::readLaps(const HrmImportInput& in, QList<LapRow>& rows)
{
    const QString page = tr("Zwischenzeiten");
    auto bad = [&](int r, int column, const QString& cell) {
        return fail(tr("Seite \"%1\", Zeile %2, Spalte \"%3\": \"%4\" ist kein gültiger Wert.")
                        .arg(page)
                        .arg(r + 1)
                        .arg(header(in.lapHeaders, column), cell));
    };
    // The route's points give the laps their distances and names, when a route is chosen and
    // has a point for every lap.
    QList<std::pair<int, QString>> points;
    // Locate moves the route data set to the named route, and strPunkte is then read for it. If
    // the route is not found, no points are used.
    if (!in.route.isEmpty() && orvServer->strecke.Active() &&
        orvServer->strecke.Locate(QStringLiteral("Name"), in.route)) {
        TDataSet& p = orvServer->strPunkte;
        if (p.Active()) {
            p.First();
            while (!p.Eof()) {
                points.append({p.FieldByName(QStringLiteral("Meter"))->AsInteger(),
                               p.FieldByName(QStringLiteral("Streckenpunkt"))->AsString()});
                p.Next();
            }
            // The points cursor is moved back to its first record after reading.
            p.First();
        }
    }
    // The route's points are given to the laps in data-set order, the kth point to the kth lap,
    // and only when there are at least as many points as laps.
    const bool usePoints = !points.isEmpty() && points.size() >= in.laps.size();
    rows.reserve(in.laps.size());
    for (int k = 0; k < in.laps.size(); ++k) {
        const QStringList& row = in.laps[k];
        LapRow lap{};
        if (!ParseTime(cellAt(row, 1), lap.ms))
            return bad(k, 1, cellAt(row, 1));
        if (dayOrLonger(lap.ms))
            return fail(tr("Seite \"%1\", Zeile %2, Spalte \"%3\": %4")
                            .arg(page)
                            .arg(k + 1)
                            .arg(header(in.lapHeaders, 1), DayOrLongerText(cellAt(row, 1))));
        // Pulse, minimum and maximum are read from columns 2, 3 and 5; an empty cell is 0.
        for (auto [column, target] : {std::pair{2, &lap.puls}, {3, &lap.minPuls}, {5, &lap.maxPuls}})
            if (!cellInt(cellAt(row, column), *target))
                return bad(k, column, cellAt(row, column));
        // Height and temperature are read only when the lap page has at least nine columns;
        // otherwise they stay 0.
        if (in.lapColumns >= 9) {
            if (!cellInt(cellAt(row, 6), lap.height))
                return bad(k, 6, cellAt(row, 6));
            if (!cellInt(cellAt(row, 7), lap.temperature))
                return bad(k, 7, cellAt(row, 7));
        }
        if (usePoints) {
            lap.meter = points[k].first;
            lap.note = points[k].second;
        } else {
            const QString distance = cellAt(row, 8).trimmed();
            int meter = 0;
            // An empty distance or "0" counts 1000 m per lap, so the third lap gets 3000.
            if (in.lapColumns > 8 && !distance.isEmpty() && distance != QLatin1String("0")) {
                if (!cellInt(distance, meter))
                    return bad(k, 8, distance);
                lap.meter = meter;
            } else {
                lap.meter = (k + 1) * 1000;
            }
        }
        rows.append(lap);
    }
    return true;
}

bool HrmImportWriter::insertUnit(const HrmImportInput& in)
{
    TDataSet& daten = orvServer->daten;
    auto field = [&](const char* name) { return daten.FieldByName(QString::fromLatin1(name)); };
    auto badField = [&](const QString& caption, const QString& value) {
        return fail(tr("Seite \"Einheit\", Feld \"%1\": \"%2\" ist kein gültiger Wert.").arg(caption, value));
    };
    // Every field is checked before daten.Insert, so a refused value returns without a record
    // opened for insertion.
    TDateTime day = 0;
    // The date is read with the program's FormatSettings, while the numbers use the English ones.
    if (!TryStrToDate(in.datum.trimmed(), day, FormatSettings()))
        return badField(tr("Datum"), in.datum);
    int64_t duration = 0, start = 0;
    // An empty Zeit or Startzeit counts 0.
    if (!in.zeit.trimmed().isEmpty() && !ParseTime(in.zeit, duration))
        return badField(tr("Zeit"), in.zeit);
    if (dayOrLonger(duration))
        return fail(tr("Seite \"Einheit\", Feld \"%1\": %2").arg(tr("Zeit"), DayOrLongerText(in.zeit)));
    if (!in.startzeit.trimmed().isEmpty() && !ParseTime(in.startzeit, start))
        return badField(tr("Startzeit"), in.startzeit);
    int maxpuls = 0, ruhepuls = 0, meter = 0;
    double gewicht = 0, kalorien = 0;
    if (!cellInt(in.maxpuls, maxpuls))
        return badField(tr("Maximalpuls"), in.maxpuls);
    if (!cellInt(in.ruhepuls, ruhepuls))
        return badField(tr("Ruhepuls"), in.ruhepuls);
    if (!cellFloat(in.gewicht, gewicht))
        return badField(tr("Gewicht"), in.gewicht);
    if (!cellFloat(in.kalorien, kalorien))
        return badField(tr("Kalorien"), in.kalorien);
    if (!cellInt(in.meter, meter))
        return badField(tr("Berechnete Gesamtmeter"), in.meter);

    daten.Insert();
    field("Datum")->SetAsDateTime(day);
    field("Zeit")->SetAsDateTime(duration / MSecsPerDay);
    field("Startzeit")->SetAsDateTime(start / MSecsPerDay);
    field("Maxpuls")->SetAsInteger(maxpuls);
    field("Ruhepuls")->SetAsInteger(ruhepuls);
    // An empty weight leaves Gewicht unset instead of writing 0.
    if (!in.gewicht.trimmed().isEmpty())
        field("Gewicht")->SetAsFloat(gewicht);
    // Calories are truncated to a whole number: 512.8 becomes 512.
    field("kcal")->SetAsInteger(int(Trunc(kalorien)));
    field("Bemerkungen")->SetAsString(in.kommentar);
    field("Meter")->SetAsInteger(meter);
    for (const char* key : {"Sportart", "Form", "Belastungsart", "Belastungsstufe"})
        field(key)->SetAsInteger(0);
    // The average pulse and the height difference come from the sample page even when the samples
    // are not imported.
    field("Puls")->SetAsInteger(getAvgPuls(in.samples));
    field("Hoehendifferenz")->SetAsInteger(getSumHdiff(in.samples, in.heightColumn));
    TDataSet& strecke = orvServer->strecke;
    // The route, when found, also replaces the height difference worked out from the samples with
    // its own HDiff.
    if (!in.route.isEmpty() && strecke.Active() && strecke.Locate(QStringLiteral("Name"), in.route)) {
        // The route's length only replaces the distance the samples did not give.
        if (in.meter.trimmed() == QLatin1String("1000"))
            field("Meter")->SetAsInteger(strecke.FieldByName(QStringLiteral("Laenge"))->AsInteger());
        field("Ort")->SetAsString(strecke.FieldByName(QStringLiteral("Name"))->AsString());
        field("Hoehendifferenz")->SetAsInteger(strecke.FieldByName(QStringLiteral("HDiff"))->AsInteger());
        field("Streckenbeschreibung")->SetAsString(strecke.FieldByName(QStringLiteral("Ort"))->AsString());
        // The route's description joins the comment of the file (or typed) rather than
        // replacing it: a route without a description keeps the comment as it is.
        const QString description = strecke.FieldByName(QStringLiteral("Beschreibung"))->AsString();
        if (!description.isEmpty())
            field("Bemerkungen")
                ->SetAsString(in.kommentar.isEmpty() ? description : in.kommentar + QLatin1Char('\n') + description);
    }
    // The hook runs after all fields are set and just before Post.
    if (beforeUnitPost)
        beforeUnitPost();
    daten.Post();
    unitCreated_ = true;
    return true;
}

bool HrmImportWriter::Write(const HrmImportInput& in)
{
    // All results of an earlier call are cleared, so error_, unitId_ and unitCreated_ describe
    // only this write.
    error_.clear();
    unitId_ = 0;
    unitCreated_ = false;
    // Every sample is checked before anything is written. A file's samples are read again from
    // their compact columns as they are written, so that a row costs no memory of its own however
    // many the file has; rows of texts keep what the check read of them.
    std::vector<SampleRow> checked;
    if (in.importSamples) {
        double speedSeconds = 0;
        SampleRow s;
        // Only rows of texts are kept after the check; compact samples are read again in the
        // second pass.
        if (in.samples.HoldsTexts())
            checked.reserve(size_t(in.samples.size()));
        for (qsizetype r = 0; r < in.samples.size(); ++r) {
            if (!sampleRow(in, r, speedSeconds, s))
                return false;
            if (in.samples.HoldsTexts())
                checked.push_back(s);
        }
    }
    QList<LapRow> laps;
    if (in.importLaps && !readLaps(in, laps))
        return false;
    const bool rows = (in.importSamples && !in.samples.isEmpty()) || (in.importLaps && !laps.isEmpty());
    TDataSet& daten = orvServer->daten;
    // Without a new unit, the rows attach to the current record of daten, so there must be one.
    if (!in.importUnit && rows && (!daten.Active() || daten.IsEmpty()))
        return fail(tr("Es ist keine Einheit ausgewählt, der die Pulswerte und Zwischenzeiten zugeordnet werden "
                       "können. Bitte wählen Sie zuerst eine Einheit."));
    // When there is nothing to write, no transaction is opened and the call succeeds.
    if (!in.importUnit && !rows)
        return true;

    TConnection& db = orvServer->orvDB;
    try {
        TImportTransaction write(daten, QStringLiteral("dat_Id"));
        // A refused unit returns before Commit is reached.
        if (in.importUnit && !insertUnit(in))
            return false;
        // This is the id of the record just inserted, or of the current one when the rows attach
        // to an existing unit.
        unitId_ = daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger();
        if (in.importSamples && !in.samples.isEmpty()) {
            // The statement the samples are written with, one row each.
            TPreparedStatement tempZeit(db,
                                        QStringLiteral("INSERT INTO zeit (zei_trittfrequenz, HDiff, zei_id, meter, "
                                                       "zwischenzeit, puls, zei_hrm) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The distance sum restarts at 0 so that the second pass computes the same metres as
            // the check.
            double speedSeconds = 0;
            SampleRow s;
            for (qsizetype r = 0; r < in.samples.size(); ++r) {
                if (in.samples.HoldsTexts())
                    s = checked[size_t(r)];
                else
                    sampleRow(in, r, speedSeconds, s);
                // zei_hrm is true for sample rows and false for lap rows. The time is stored as a
                // fraction of a day.
                tempZeit.Execute({s.cadence, s.height, unitId_, s.meter, double(s.ms) / MSecsPerDay, s.puls, true});
                // Called once per written row, for example to move a progress display.
                if (onStep)
                    onStep();
            }
        }
        if (in.importLaps && !laps.isEmpty()) {
            TPreparedStatement tempZeit(db, QStringLiteral("INSERT INTO zeit (zei_id, meter, notitz, zwischenzeit, "
                                                           "puls, zei_minpuls, zei_maxpuls, zei_hrm, hdiff, "
                                                           "zei_temperatur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const LapRow& l : laps) {
                tempZeit.Execute({unitId_, l.meter, l.note, double(l.ms) / MSecsPerDay, l.puls, l.minPuls, l.maxPuls,
                                  false, l.height, l.temperature});
                if (onStep)
                    onStep();
            }
        }
        // Only after every row is written is the transaction committed.
        write.Commit();
    } catch (const std::exception& e) {
        // After an exception no unit counts as created, and the exception's message becomes the
        // error.
        unitCreated_ = false;
        return fail(ExceptionMessage(e));
    }
    return true;
}
