/*
 * Writes one run as a new unit row in `daten`, followed by its lap rows and track-point rows in
 * `zeit`, all inside one import transaction. On a refused run or on an exception, Write returns
 * false with the reason in `error_` and with `unitId_` at 0. On success, `unitId_` holds the new
 * unit's id. `beforeRows` is called once, after the unit is posted and before any split rows are
 * written; `onPoint` is called after each track point with its index.
 */
#include "exchange/garminrunwriter.h"

#include "core/orvdbserver.h"
#include "exchange/importtransaction.h"
#include "formats/garminrunfile.h"
#include "platform/rtl/sysutils.h"

bool GarminRunWriter::Write(const GarminRun& run)
{
    // Both are reset at the start, so nothing from an earlier run remains.
    error_.clear();
    unitId_ = 0;
    // A value the unit cannot hold refuses the run before anything of it is written.
    if (!run.Importable()) {
        error_ = run.problem.Text();
        return false;
    }
    TDataSet& daten = orvServer->daten;
    TConnection& db = orvServer->orvDB;
    auto field = [&](const char* name) { return daten.FieldByName(QString::fromLatin1(name)); };

    // Date and time of day from the one local moment of the start, so that a start shortly
    // before midnight universal time keeps its own local day.
    const TDateTime start = run.StartLocal();
    // TDateTime counts days, so its whole part is the day and the rest is the time of day: a start
    // of 45000.75 gives Datum 45000 and Startzeit 0.75, which is 18:00.
    const double day = double(Trunc(start));
    const QList<GarminSplitRow> laps = GarminLapRows(run);
    const GarminTrack track = GarminTrackRows(run);

    try {
        TImportTransaction write(daten, QStringLiteral("dat_Id"));
        daten.Insert();
        field("Datum")->SetAsDateTime(day);
        // Milliseconds become a fraction of a day: 3,600,000 ms / 86,400,000 = 0.0417, which is
        // one hour.
        field("Zeit")->SetAsDateTime(double(run.DurationMs()) / MSecsPerDay);
        field("Startzeit")->SetAsDateTime(start - day);
        field("Maxpuls")->SetAsInteger(0);
        field("Ruhepuls")->SetAsInteger(0);
        field("Gewicht")->SetAsFloat(0);
        field("Bemerkungen")->SetAsString(QString());
        field("Meter")->SetAsInteger(run.Length());
        for (const char* key : {"Sportart", "Form", "Belastungsart", "Belastungsstufe", "Puls"})
            field(key)->SetAsInteger(0);
        field("Hoehendifferenz")->SetAsInteger(track.climb);
        daten.Post();
        // Read after Post, when the new unit has its id; every split row below is tied to it.
        unitId_ = field("dat_Id")->AsInteger();
        if (beforeRows)
            beforeRows();

        TPreparedStatement insertLap(
            db, QStringLiteral("INSERT INTO zeit (zei_id, meter, zwischenzeit, zei_hrm) VALUES (?, ?, ?, ?)"));
        for (const GarminSplitRow& lap : laps)
            insertLap.Execute({unitId_, lap.meter, double(lap.ms) / MSecsPerDay, false});
        TPreparedStatement insertPoint(
            db,
            QStringLiteral("INSERT INTO zeit (zei_id, meter, hdiff, zwischenzeit, zei_hrm) VALUES (?, ?, ?, ?, ?)"));
        for (int k = 0; k < track.rows.size(); ++k) {
            const GarminSampleRow& p = track.rows[k];
            insertPoint.Execute({unitId_, p.meter, p.hdiff, double(p.ms) / MSecsPerDay, true});
            if (onPoint)
                onPoint(k);
        }
        // Committed only after every row; an exception thrown before this line skips the commit.
        write.Commit();
    } catch (const std::exception& e) {
        // Reset so that a failed write reports no unit id.
        unitId_ = 0;
        error_ = ExceptionMessage(e);
        return false;
    }
    return true;
}
