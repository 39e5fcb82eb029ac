// A new row of a table whose rows other rows name gets a key above every key the file's rows
// name, through every path that adds one: a file that holds rows naming a row gone (written by
// an older build or another program, with the key sequence behind them) hands none of them to the
// new row.
#include <functional>

#include "core/schemalinks.h"
#include "tests/core/rulehooks.h"

namespace {

struct NewRowCase {
    const char* name;
    const char* table;
    const char* key;
    // What the file holds: rows that name keys no row has, the highest `named`.
    const char* orphans;
    int named;
    // Adds the row through the data module; gives its key.
    std::function<qint64(TorvServer&)> add;
    // Rows the path itself gives the new row (a new unit's own block).
    int given = 0;
};

// One unit of sport 1, form 1 and block 1, and its block.
const char* const kOneUnit =
    "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) VALUES (1, 'B', 38000, 1, 1);"
    "INSERT INTO DATEN (dat_Id, Datum, Form, Zeit, Meter, Hoehendifferenz, Belastungsart, Sportart, "
    "Belastungsstufe, trainingsblock) VALUES (1, 38029, 1, 0.03125, 10500, 0, 1, 1, 1, 1);";

qint64 addUnit(TorvServer& s, QVariant block)
{
    TDataSet& d = s.daten;
    d.Append();
    d.FieldByName("Datum")->SetAsDateTime(38040);
    for (const char* f : {"Sportart", "Form", "Belastungsart", "Belastungsstufe"})
        d.FieldByName(f)->SetAsInteger(1);
    d.FieldByName("Zeit")->SetAsFloat(0.03);
    d.FieldByName("Meter")->SetAsInteger(8000);
    d.FieldByName("trainingsblock")->SetValue(block);
    d.Post();
    return d.FieldByName("dat_Id")->AsLargeInt();
}

const NewRowCase kCases[] = {
    {"unit", "DATEN", "dat_Id",
     "INSERT INTO zeit (zei_Id, Meter) VALUES (2, 0), (3, 0); INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (1, 4);"
     "INSERT INTO plan_daten (pld_PlanID, pld_DatenID) VALUES (1, 5);",
     5, [](TorvServer& s) { return addUnit(s, 1); }},
    {"unit by SQL, as an import writes it", "DATEN", "dat_Id", "INSERT INTO zeit (zei_Id, Meter) VALUES (6, 0);", 6,
     [](TorvServer& s) {
         s.orvDB.Execute("INSERT INTO daten (Datum, Sportart, Form, trainingsblock) VALUES (38040, 1, 1, 1)");
         return s.orvDB.LastInsertRowId();
     }},
    {"block of the block manager", "TRAININGSBLOCK", "trb_Id", "UPDATE DATEN SET trainingsblock = 7;", 7,
     [](TorvServer& s) {
         TDataSet& b = s.trainblockman;
         b.Append();
         b.FieldByName("trb_Name")->SetAsString("Neu");
         b.FieldByName("trb_form")->SetAsInteger(1);
         b.FieldByName("trb_sportart")->SetAsInteger(1);
         b.Post();
         return b.FieldByName("trb_Id")->AsLargeInt();
     }},
    {"block of a new unit", "TRAININGSBLOCK", "trb_Id", "UPDATE DATEN SET trainingsblock = 7;", 7,
     [](TorvServer& s) {
         addUnit(s, QVariant());
         return s.daten.FieldByName("trainingsblock")->AsLargeInt();
     },
     1},
    {"equipment item", "EQUIPMENT", "equ_Id", "INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (4, 1);", 4,
     [](TorvServer& s) {
         TDataSet& e = s.equipment;
         e.Append();
         e.FieldByName("Bezeichnung")->SetAsString("Schuh");
         e.FieldByName("Kilometer")->SetAsInteger(0);
         e.Post();
         return e.FieldByName("equ_Id")->AsLargeInt();
     }},
    {"plan", "plan", "pla_ID", "INSERT INTO plan_daten (pld_PlanID, pld_DatenID) VALUES (3, 1);", 3,
     [](TorvServer& s) {
         TDataSet& p = s.Plan;
         p.Append();
         p.FieldByName("pla_Name")->SetAsString("Marathon");
         p.Post();
         return p.FieldByName("pla_ID")->AsLargeInt();
     }},
    {"route", "STRECKE", "StrIndex", "INSERT INTO streckez (StrIndex, Meter) VALUES (2, 0), (2, 500);", 2,
     [](TorvServer& s) {
         TDataSet& r = s.strecke;
         r.Append();
         r.FieldByName("Name")->SetAsString("Runde");
         r.FieldByName("str_kategorie")->SetAsString("K");
         r.Post();
         return r.FieldByName("StrIndex")->AsLargeInt();
     }},
    {"sport", "sportart", "Spo_Id", "UPDATE DATEN SET Sportart = 99;", 99,
     [](TorvServer& s) {
         TDataSet& sp = s.sportart;
         sp.Append();
         const qint64 key = sp.FieldByName("Spo_Id")->AsLargeInt();
         sp.Cancel();
         return key;
     }},
};

}  // namespace

class NewKeysTest : public RulesTest {};

TEST_F(NewKeysTest, ANewRowTakesAKeyAboveEveryKeyTheFilesRowsName)
{
    for (const NewRowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        AthleteDatabase file;
        file.exec(kOneUnit);
        file.exec(c.orphans);
        // The file's key sequence lags behind the rows, as another program may leave it.
        file.exec("UPDATE sqlite_sequence SET seq = 1 WHERE seq > 1");
        ASSERT_TRUE(server.openDatabase(file.path()));
        ScriptedAnswers::pushMessageAnswer(mrOk);  // the block date's warning, where it comes
        const qint64 key = c.add(server);
        ScriptedAnswers::clear();
        EXPECT_GT(key, c.named);
        // No row names the new row but those given to it.
        for (const TDeclaredLink& link : LinksTo(QString::fromLatin1(c.table)))
            EXPECT_EQ(file.value(QString("SELECT count(*) FROM %1 WHERE %2 = %3").arg(link.table, link.column).arg(key))
                          .toInt(),
                      c.given)
                << link.table.toStdString() << "." << link.column.toStdString();
        server.closeDatabase();
    }
}
