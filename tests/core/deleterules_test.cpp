// A delete takes with it every row that belongs only to what is deleted, in one transaction with
// it, and the open datasets over those rows show what the file holds afterwards. A file written
// before keeps rows of deleted parents that no new parent ever takes over.
#include "tests/core/rulehooks.h"

namespace {

// Two of each parent (units 1 and 2, plans, equipment items, routes 1 and 2), each with rows of
// every table that belongs to it: the delete of the first must leave the second's rows.
const char* const kTwoOfEachParent =
    "INSERT INTO DATEN (dat_Id, Datum, Form, Zeit, Meter, Hoehendifferenz, Belastungsart, Sportart, "
    "Belastungsstufe, trainingsblock) VALUES (1, 38029, 1, 0.03125, 10500, 0, 1, 1, 1, 1), "
    "(2, 38030, 1, 0.03125, 8000, 0, 1, 1, 1, 1);"
    "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) VALUES (1, 'B', 38100, 1, 1);"
    "INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, zei_hrm) VALUES (1, 1000, 0.003, 0), (1, 2000, 0.006, 0), "
    "(1, 0, 0.0001, 1), (2, 1000, 0.003, 0), (2, 0, 0.0001, 1);"
    "INSERT INTO plan (pla_ID, pla_Name) VALUES (1, 'Eins'), (2, 'Zwei');"
    "INSERT INTO plan_daten (pld_PlanID, pld_DatenID) VALUES (1, 1), (1, 2), (2, 1), (2, 2);"
    "INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Kilometer, equ_kategorie) VALUES (1, 'Schuh', 100, 'K'), "
    "(2, 'Rad', 5000, 'K');"
    "INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (1, 1), (1, 2), (2, 1), (2, 2);"
    "INSERT INTO STRECKE (StrIndex, Name, str_kategorie) VALUES (1, 'Runde', 'K'), (2, 'Berg', 'K');"
    "INSERT INTO streckez (StrIndex, Meter) VALUES (1, 0), (1, 500), (2, 0), (2, 700);";

// A table whose rows point at a parent, and the column that holds the parent's key.
struct Child {
    const char* table;
    const char* column;
};

struct Parent {
    const char* dataSet;
    const char* table;
    const char* key;
    std::vector<Child> children;
    bool asksFirst;  // the delete is confirmed by the rule itself
};

// Every parent of the schema whose delete is allowed while rows point at it, with every table
// that points at it.
const Parent kParents[] = {
    {"daten",
     "DATEN",
     "dat_Id",
     {{"zeit", "zei_Id"}, {"EQDATEN", "EinheiIndex"}, {"plan_daten", "pld_DatenID"}},
     false},
    {"Plan", "plan", "pla_ID", {{"plan_daten", "pld_PlanID"}}, false},
    {"equipment", "EQUIPMENT", "equ_Id", {{"EQDATEN", "EqIndex"}}, true},
    {"strecke", "STRECKE", "StrIndex", {{"streckez", "StrIndex"}}, false},
};

}  // namespace

class DeleteRulesTest : public RulesTest {
protected:
    int children(const Child& c, int parent) const
    {
        return db.value(QString("SELECT count(*) FROM %1 WHERE %2 = %3").arg(c.table, c.column).arg(parent)).toInt();
    }
    TDataSet& dataSet(const char* name) { return *server.FindDataSet(name); }
};

TEST_F(DeleteRulesTest, DeletingAParentDeletesEveryRowThatBelongsToIt)
{
    for (const Parent& p : kParents) {
        SCOPED_TRACE(p.dataSet);
        db.exec("DELETE FROM DATEN; DELETE FROM zeit; DELETE FROM plan; DELETE FROM plan_daten; DELETE FROM EQUIPMENT; "
                "DELETE FROM EQDATEN; DELETE FROM STRECKE; DELETE FROM streckez; DELETE FROM TRAININGSBLOCK;");
        db.exec(kTwoOfEachParent);
        open();
        TDataSet& parents = dataSet(p.dataSet);
        if (!parents.Active())
            parents.Open();
        ASSERT_TRUE(parents.Locate(p.key, 1));
        if (p.asksFirst)
            ScriptedAnswers::pushMessageAnswer(mrYes);
        parents.Delete();

        EXPECT_EQ(db.value(QString("SELECT count(*) FROM %1 WHERE %2 = 1").arg(p.table, p.key)).toInt(), 0);
        for (const Child& c : p.children) {
            EXPECT_EQ(children(c, 1), 0) << c.table;
            EXPECT_GT(children(c, 2), 0) << c.table << " of the other parent";
        }
        // The open datasets over those tables hold what the file holds.
        EXPECT_EQ(server.eqdaten.RecordCount(), db.value("SELECT count(*) FROM EQDATEN").toInt());
        EXPECT_EQ(server.zeitAll.RecordCount(), db.value("SELECT count(*) FROM zeit").toInt());
        EXPECT_EQ(server.pDaten.RecordCount(), db.value(QString("SELECT count(*) FROM plan_daten WHERE pld_PlanID = %1")
                                                            .arg(server.Plan.FieldByName("pla_ID")->AsInteger()))
                                                   .toInt());
        server.closeDatabase();
        ScriptedAnswers::clear();
    }
}

TEST_F(DeleteRulesTest, ARefusedDeleteKeepsTheRowsThatBelongToIt)
{
    db.exec(kTwoOfEachParent);
    // The file refuses the unit's own delete, as a write-protected or locked file would.
    db.exec("CREATE TRIGGER keep_units BEFORE DELETE ON DATEN BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    open();
    ASSERT_TRUE(server.daten.Locate("dat_Id", 1));
    EXPECT_THROW(server.daten.Delete(), Exception);
    for (const Child& c : kParents[0].children)
        EXPECT_GT(children(c, 1), 0) << c.table;
    EXPECT_EQ(db.value("SELECT count(*) FROM DATEN").toInt(), 2);
    EXPECT_EQ(server.orvDB.TransactionLevel(), 0);
}

TEST_F(DeleteRulesTest, RowsOfADeletedUnitInAnOlderFileAreNeverShownNorTakenOver)
{
    // A file from before the mend: unit 3, the newest, was deleted and left its rows behind.
    db.exec(kTwoOfEachParent);
    db.exec("INSERT INTO DATEN (dat_Id, Datum, Form, Zeit, Meter, Hoehendifferenz, Belastungsart, Sportart, "
            "Belastungsstufe, trainingsblock) VALUES (3, 38031, 1, 0.03125, 5000, 0, 1, 1, 1, 1);"
            "DELETE FROM DATEN WHERE dat_Id = 3;"
            "INSERT INTO zeit (zei_Id, Meter, Zwischenzeit) VALUES (3, 1000, 0.003);"
            "INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (1, 3);"
            "INSERT INTO plan_daten (pld_PlanID, pld_DatenID) VALUES (1, 3);");
    open();
    // The plan shows only the units that exist.
    server.Plan.Locate("pla_ID", 1);
    EXPECT_EQ(server.plan_daten.RecordCount(), 2);
    EXPECT_TRUE(server.plan_daten.Lookup("pld_DatenID", 3, "pld_ID").isNull());

    // A new unit never gets the deleted unit's key, so none of its rows.
    server.daten.Append();
    server.daten.FieldByName("Datum")->SetAsDateTime(38040);
    server.daten.FieldByName("Sportart")->SetAsInteger(1);
    server.daten.FieldByName("Form")->SetAsInteger(1);
    server.daten.FieldByName("Belastungsart")->SetAsInteger(1);
    server.daten.FieldByName("Belastungsstufe")->SetAsInteger(1);
    server.daten.FieldByName("Zeit")->SetAsFloat(0.03);
    server.daten.FieldByName("trainingsblock")->SetAsInteger(1);
    server.daten.Post();
    const int added = server.daten.FieldByName("dat_Id")->AsInteger();
    EXPECT_GT(added, 3);
    EXPECT_FALSE(server.unitHasZeitRows(added));
    EXPECT_EQ(db.value(QString("SELECT count(*) FROM EQDATEN WHERE EinheiIndex = %1").arg(added)).toInt(), 0);
    EXPECT_EQ(db.value(QString("SELECT count(*) FROM plan_daten WHERE pld_DatenID = %1").arg(added)).toInt(), 0);
}
