// An import that fails mid-way, after its unit (or route) was posted and some of its rows were
// written, leaves the database exactly as it was, and the dataset it wrote through reads again
// on the record that was current before. Every importer, through one table of cases: the
// database refuses the rows past the first of a unit or route, as a full disk would.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <sqlite3.h>

#include <functional>

#include "core/orvdbserver.h"
#include "exchange/garminrunwriter.h"
#include "exchange/hrmimportwriter.h"
#include "exchange/mywayroute.h"
#include "exchange/outbreakertrips.h"
#include "exchange/tableimport.h"
#include "formats/garminrunfile.h"
#include "tests/core/dbserverfixture.h"
#include "tests/support/accessfixtures.h"
#include "tests/support/testenv.h"

namespace {

// Offers one table, "Tabelle1", whose field names and rows are whatever the test puts into the
// public members; the table name passed to FieldNames and Rows is ignored.
class OneTableSource : public TableSource {
public:
    QStringList fields;
    TableRows rows;
    QStringList TableNames() const override { return {QStringLiteral("Tabelle1")}; }
    OfficeResult<QStringList> FieldNames(const QString&) const override { return fields; }
    OfficeResult<TableRows> Rows(const QString&) const override { return rows; }
};

// Every row of every table of the file, in key order, as text.
QString dumpTables(const QString& path)
{
    // Reads the file through its own sqlite3 connection, not the server's, and lists the tables by
    // name before dumping each one.
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    QStringList tables;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    QString out;
    // Each table becomes a "== name" line followed by its rows in rowid order, cells joined with
    // '|'; a NULL cell and an empty text both come out as an empty cell.
    for (const QString& t : tables) {
        out += QStringLiteral("== %1\n").arg(t);
        // The name is quoted so that any table name works; a table the statement cannot be
        // prepared for, such as one without a rowid, adds only its header line.
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Milliseconds since the epoch for a UTC wall-clock time, so the value does not depend on the
// machine's time zone; for example, 2008-07-01 06:00 UTC is the run start below.
int64_t utcMs(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()).toMSecsSinceEpoch();
}

// One run with a single lap of 1000 m and 300 s starting at the run start, plus three track points
// 10 s apart, each 0.0005 degrees further north and 1 m higher than the one before.
GarminRun garminRun()
{
    GarminRun run;
    run.startMs = utcMs(2008, 7, 1, 6, 0);
    GarminLap lap;
    lap.hasStart = true;
    lap.startMs = run.startMs;
    lap.length = 1000;
    lap.durationSeconds = 300;
    run.laps = {lap};
    for (int i = 0; i < 3; ++i) {
        GarminTrackPoint p;
        p.hasTime = p.hasPosition = p.hasAltitude = true;
        p.timeMs = run.startMs + i * 10000;
        p.latitude = 51 + i * 0.0005;
        p.longitude = 7;
        p.altitude = 100 + i;
        run.points << p;
    }
    return run;
}

// The values are text in German form (dd.MM.yyyy, hh:mm:ss), which SetUp makes the current format;
// there are three samples at a 5 s interval and laps are not imported.
HrmImportInput hrmInput()
{
    HrmImportInput in;
    in.importLaps = false;
    in.datum = QStringLiteral("01.07.2008");
    in.zeit = QStringLiteral("00:10:00");
    in.startzeit = QStringLiteral("06:00:00");
    in.maxpuls = QStringLiteral("180");
    in.ruhepuls = QStringLiteral("50");
    in.kalorien = QStringLiteral("0");
    in.meter = QStringLiteral("1000");
    in.interval = 5;
    in.samples = HrmSampleTable({{QStringLiteral("00:00:05"), QStringLiteral("120")},
                                 {QStringLiteral("00:00:10"), QStringLiteral("121")},
                                 {QStringLiteral("00:00:15"), QStringLiteral("122")}});
    in.sampleHeaders = {QString(), QStringLiteral("Puls")};
    return in;
}

// Seeds block 5, units 1 to 3 and routes 1 and 2, then adds triggers that make the database refuse
// writes part-way through an import.
class ImportTransactionTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The global format settings are saved here and restored in TearDown, so the German
        // settings do not leak into later tests.
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) VALUES "
                "(5, 'Block 5', 39000, 1, 1)");
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                "Belastungsstufe, Hoehendifferenz, trainingsblock) VALUES "
                "(1, 39500, 0.25, 0.02, 5000, 1, 1, 1, 1, 0, 5), (2, 39510, 0.25, 0.02, 6000, 1, 1, 1, 1, 0, 5), "
                "(3, 39520, 0.25, 0.02, 7000, 1, 1, 1, 1, 0, 5)");
        db.exec("INSERT INTO strecke (StrIndex, Name, Laenge) VALUES (1, 'Runde', 5000), (2, 'Berg', 8000)");
        // The database takes a unit's or route's first row and refuses the next ones, and a
        // fifth unit.
        db.exec("CREATE TRIGGER full_zeit BEFORE INSERT ON zeit WHEN (SELECT count(*) FROM zeit WHERE "
                "zei_Id = NEW.zei_Id) >= 1 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
        // Route points get the same rule per StrIndex: a route's first point is stored and its
        // second aborts the insert.
        db.exec("CREATE TRIGGER full_streckez BEFORE INSERT ON streckez WHEN (SELECT count(*) FROM streckez WHERE "
                "StrIndex = NEW.StrIndex) >= 1 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
        // With three units already seeded, a fourth unit is accepted and the next is refused. For
        // example, the two workbook rows become unit 4 and then a refused fifth.
        db.exec("CREATE TRIGGER full_daten BEFORE INSERT ON daten WHEN (SELECT count(*) FROM daten) >= 4 "
                "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
        open();
    }
    void TearDown() override
    {
        DataModuleTest::TearDown();
        FormatSettings() = saved_;
    }

    TempFolder files;
    TFormatSettings saved_;
};

TEST_F(ImportTransactionTest, AnImportFailingMidwayLeavesTheDatabaseAsItWasAndItsDatasetReadAgain)
{
    // run returns the importer's error text. The test places shown on the record whose key equals
    // current before calling run, and expects it to be back there afterwards.
    struct Case {
        const char* name;
        std::function<QString()> run;  // the importer's error; empty when it reported success
        TDataSet& shown;               // the dataset the import wrote through
        QString key;
        int current;  // the record current before and after
    };
    const Case cases[] = {
        {"Garmin run",
         [] {
             GarminRunWriter w;
             return w.Write(garminRun()) ? QString() : w.Error();
         },
         server.daten, QStringLiteral("dat_Id"), 2},
        {"heart-rate file",
         [] {
             HrmImportWriter w;
             return w.Write(hrmInput()) ? QString() : w.Error();
         },
         server.daten, QStringLiteral("dat_Id"), 2},
        {"Outbreaker trip",
         [this] {
             // If the trip file cannot be written or read, the returned text lacks "Datenträger
             // voll", so the check below fails and prints why.
             const QString file = files.file(QStringLiteral("trips.mdb"));
             if (!WriteTripFile(file, {MakeTrip(4, QStringLiteral("Runde"), EncodeDate(2023, 5, 1), 5)}))
                 return QStringLiteral("no trip file");
             const OfficeResult<OutbreakerTrips> trips = OutbreakerTrips::Read(file);
             if (!trips.Ok())
                 return QStringLiteral("trip file not read");
             OutbreakerImportWriter w;
             return w.Write(trips.Value(), 0) ? QString() : w.Error();
         },
         server.daten, QStringLiteral("dat_Id"), 1},
        {"workbook rows",
         [this] {
             OneTableSource source;
             source.fields = {QStringLiteral("Datum"), QStringLiteral("Meter")};
             // Day 1 with 1000 m and day 2 with 2000 m; the second row reaches the full_daten
             // limit.
             for (int day : {1, 2})
                 source.rows.append(
                     {TableValue::FromDateTime(EncodeDate(2011, 1, day)), TableValue::FromNumber(1000 * day)});
             // Each field is mapped onto the column of the same name.
             TImportMapping mapping;
             for (const QString& f : source.fields)
                 mapping.Add(f, f);
             TTableImport run;
             return run.Run(source, QStringLiteral("Tabelle1"), mapping, server.daten, false) ? QString() : run.Error();
         },
         server.daten, QStringLiteral("dat_Id"), 3},
        {"planner route",
         [] {
             MyWayRoute route;
             route.name = QStringLiteral("Neu");
             QVector<MyWayMarker> markers;
             // Three markers, so the new route has points after its first for full_streckez to
             // refuse.
             for (int i = 1; i <= 3; ++i)
                 markers << MyWayMarker{i, 9, i * 1000, QStringLiteral("Punkt %1").arg(i), 10 * i};
             QString error;
             return WriteMyWayRoute(route, markers, error) ? QString() : error;
         },
         server.strecke, QStringLiteral("StrIndex"), 1},
    };
    // Taken once: every case must leave the file exactly as seeded, or every later case fails as
    // well.
    const QString before = dumpTables(db.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asserted, because without the starting record the later check on the current key means
        // nothing.
        ASSERT_TRUE(c.shown.Locate(c.key, c.current));
        const int shownRows = c.shown.RecordCount();
        const QString error = c.run();
        EXPECT_TRUE(error.contains(QStringLiteral("Datenträger voll"))) << error.toStdString();
        // No transaction may be left open after the failure, or the next case would write inside
        // it.
        EXPECT_FALSE(server.orvDB.InTransaction());
        EXPECT_EQ(dumpTables(db.path()), before);
        // What was posted inside the transaction is gone from the dataset too.
        ASSERT_TRUE(c.shown.Active());
        // Browse state with the old record count means the rows posted during the failed import
        // were dropped from the dataset, not just from the file.
        EXPECT_EQ(c.shown.State(), dsBrowse);
        EXPECT_EQ(c.shown.RecordCount(), shownRows);
        EXPECT_EQ(c.shown.FieldByName(c.key)->AsInteger(), c.current);
    }
}

}  // namespace
