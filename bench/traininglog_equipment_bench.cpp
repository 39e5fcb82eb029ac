// Speed of the equipment manager's usage panel on the ten-year database (10,000 units): one
// item is linked to 2,000 of them, and the panel reads those units, counts them, sums their
// distance and sets its labels and bars. Goal: 100 ms or less per item.
//
// An item used in every unit, at 10,000 and 100,000 units (BM_EquipmentShowUsageEveryUnit): the
// panel's cost grows with the units as its floor does (BM_EquipmentUsageFloor: the panel's query
// read forwards once by SQLite, the metres summed), never with their square.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "bench/benchserver.h"
#include "bench/offscreenmain.h"
#include "bench/tenyeardb.h"
#include "core/orvdbserver.h"
#include "platform/db/sqlreader.h"
#include "traininglog/eqmanager.h"
#include "traininglog/equipmentlinks.h"

namespace {

constexpr int kLinkedUnits = 2000;

// The data module on the ten-year database with the item 1 used in every fifth unit.
TorvServer& server()
{
    static TorvServer* s = [] {
        const QString path = tenyeardb::Generate(tenyeardb::TemplatePath());
        sqlite3* db = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
            std::abort();
        tenyeardb::exec(db, "INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Kilometer, equ_aktuell, equ_kategorie) "
                            "VALUES (1, 'Laufschuh', 1000, 1, 'Schuhe'), (2, 'Rad', 5000, 1, 'Räder')");
        const QByteArray links =
            QStringLiteral("INSERT INTO EQDATEN (EqIndex, EinheiIndex) SELECT 1, dat_Id FROM DATEN "
                           "WHERE dat_Id % 5 = 0 ORDER BY dat_Id LIMIT %1")
                .arg(kLinkedUnits)
                .toUtf8();
        tenyeardb::exec(db, links.constData());
        sqlite3_close(db);
        return tenyeardb::OpenServer(path);
    }();
    return *s;
}

void BM_EquipmentShowUsage(benchmark::State& state)
{
    TorvServer& srv = server();
    TeqManager manager;
    srv.equipment.Locate(QStringLiteral("equ_Id"), 1);
    for (auto _ : state)
        manager.showUsage();
    state.counters["units"] = srv.eqdetail.RecordCount();
    if (srv.eqdetail.RecordCount() != kLinkedUnits)
        state.SkipWithError("the item is not linked to 2,000 units");
}
BENCHMARK(BM_EquipmentShowUsage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The database of `units` units (no samples: the panel never reads them) with the item 1 used in
// every unit, written once per size into a folder of this run.
QString everyUnitDatabase(int units)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("equipment%1.orv").arg(units));
    if (QFile::exists(path))
        return path;
    QFile::copy(tenyeardb::GenerateUnits(tenyeardb::TemplatePath(), units, 0), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        std::abort();
    tenyeardb::exec(db, "INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Kilometer, equ_aktuell, equ_kategorie) "
                        "VALUES (1, 'Laufschuh', 1000, 1, 'Schuhe')");
    tenyeardb::exec(db, "INSERT INTO EQDATEN (EqIndex, EinheiIndex) SELECT 1, dat_Id FROM DATEN ORDER BY dat_Id");
    sqlite3_close(db);
    return path;
}

// The data module on the database of that size (one at a time: the program has one).
TorvServer& serverWithUnits(int units)
{
    static TorvServer* srv = nullptr;
    static int open = 0;
    if (!srv)
        srv = tenyeardb::OpenServer(everyUnitDatabase(units));
    else if (open != units && !srv->openDatabase(everyUnitDatabase(units)))
        std::abort();
    open = units;
    return *srv;
}

void BM_EquipmentShowUsageEveryUnit(benchmark::State& state)
{
    const int units = int(state.range(0));
    TorvServer& srv = serverWithUnits(units);
    TeqManager manager;
    srv.equipment.Locate(QStringLiteral("equ_Id"), 1);
    for (auto _ : state)
        manager.showUsage();
    state.counters["units"] = srv.eqdetail.RecordCount();
    if (srv.eqdetail.RecordCount() != units)
        state.SkipWithError("the item is not used in every unit");
}
BENCHMARK(BM_EquipmentShowUsageEveryUnit)->Apply(tenyeardb::TenAndHundredThousandUnits);

void BM_EquipmentUsageFloor(benchmark::State& state)
{
    const int units = int(state.range(0));
    TorvServer& srv = serverWithUnits(units);
    int rows = 0;
    for (auto _ : state) {
        TSqlReader reader(srv.orvDB, EquipmentUsageSql(1));
        const int meter = reader.Column(QStringLiteral("Meter"));
        int64_t metres = 0;
        rows = 0;
        while (reader.Next()) {
            ++rows;
            metres += reader.AsLargeInt(meter);
        }
        benchmark::DoNotOptimize(metres);
    }
    if (rows != units)
        state.SkipWithError("the item is not used in every unit");
}
BENCHMARK(BM_EquipmentUsageFloor)->Apply(tenyeardb::TenAndHundredThousandUnits);

}  // namespace

ORV_OFFSCREEN_BENCHMARK_MAIN();
