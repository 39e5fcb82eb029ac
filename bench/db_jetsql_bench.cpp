// Speed of the Jet SQL translator: a typical statement of the program translated the first
// time (parse, column types from the database, rewrite) and again from the cache.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "platform/db/jetsql.h"
#include "platform/db/statementcache.h"

namespace {

// Several statements in one string: sqlite3_exec runs them in turn, so all four tables exist
// before the statement cache is built over the connection.
const char* kSchema =
    "CREATE TABLE DATEN (dat_Id INTEGER PRIMARY KEY AUTOINCREMENT, Datum DATETIME, Ort VARCHAR(30) COLLATE NOCASE,"
    " Form INTEGER, Startzeit DATETIME, Zeit DATETIME, Meter INTEGER, Sportart INTEGER, Belastungsstufe SMALLINT,"
    " trainingsblock INTEGER);"
    "CREATE TABLE zeit (zei_Id INTEGER, Meter INTEGER, Zwischenzeit DATETIME, Puls SMALLINT, HDiff SMALLINT,"
    " zei_hrm BOOLEAN);"
    "CREATE TABLE sportart (Spo_Id INTEGER PRIMARY KEY, Spo_Name VARCHAR(20), Spo_distance INTEGER);"
    "CREATE TABLE unit (unt_id INTEGER PRIMARY KEY, unt_name VARCHAR(50), unt_shortname VARCHAR(9), unt_calc DOUBLE);";

// The statement nests its joins in parentheses, differs in letter case from the schema's names
// (daten, unt_shortName), carries a CR LF before its WHERE clause and compares against the literal
// False and a time string.
const QString kStatement = QStringLiteral(
    "SELECT zeit.*,unit.unt_shortName,unit.unt_Name,unit.unt_calc FROM ((zeit INNER JOIN daten on "
    "(daten.dat_id = zeit.zei_id)) inner join sportart on (daten.sportart = sportart.spo_id)) inner join unit on "
    "(sportart.spo_distance = unit.unt_id)\r\nwhere zei_id = 17 and zei_hrm = False and zwischenzeit < '00:30:00' "
    "order by zeit.meter");

struct Db {
    Db()
    {
        // Each Db opens a fresh, empty in-memory database, so every benchmark starts from the same
        // schema.
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        catalogue = std::make_unique<TStatementCache>(db);
    }
    ~Db()
    {
        // The cache is destroyed first because it was built on `db`; closing the connection before
        // it would leave the cache on a closed handle.
        catalogue.reset();
        sqlite3_close(db);
    }
    sqlite3* db = nullptr;
    // The table descriptions the translator reads.
    std::unique_ptr<TStatementCache> catalogue;
};

void BM_TranslateFirstTime(benchmark::State& state)
{
    Db d;
    TStatementCache* catalogue = d.catalogue.get();
    // The translator reaches the catalogue through this callback; the captured pointer stays valid
    // because `d` outlives `tr` in this function.
    TJetTranslator tr([catalogue]() { return catalogue; });
    tr.SetFormatSettings(GermanFormatSettings());
    for (auto _ : state) {
        // Without clearing, every round after the first would be a cache hit and measure the same
        // as BM_TranslateCached.
        tr.ClearCache();  // parse, read the column types and rewrite every time
        benchmark::DoNotOptimize(tr.translate(kStatement));
    }
}
BENCHMARK(BM_TranslateFirstTime);

void BM_TranslateCached(benchmark::State& state)
{
    Db d;
    TStatementCache* catalogue = d.catalogue.get();
    TJetTranslator tr([catalogue]() { return catalogue; });
    tr.SetFormatSettings(GermanFormatSettings());
    // One translation before the loop fills the cache, so the timed rounds measure only the cached
    // path.
    tr.translate(kStatement);
    for (auto _ : state)
        benchmark::DoNotOptimize(tr.translate(kStatement));
}
BENCHMARK(BM_TranslateCached);

}  // namespace

BENCHMARK_MAIN();
