// A delete takes with it every row that belongs only to what is deleted, in one transaction with
// it, and is refused for a row that another row names; which is which, the links the template's
// schema declares say, and these tests read them from its catalogue as the rules do. A file
// written before keeps rows of deleted parents that no new parent ever takes over.
#include <sqlite3.h>

#include <map>

#include "core/schemalinks.h"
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

// A link between two tables as a file's own catalogue declares it.
struct Link {
    QString table;
    QString column;
    QString parent;
    QString parentColumn;
    QString onDelete;
};

// The links of a database file, read by SQLite from its schema.
std::vector<Link> linksOf(const QString& path)
{
    std::vector<Link> links;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT m.name, p.\"from\", p.\"table\", p.\"to\", p.on_delete FROM sqlite_master m, "
                           "pragma_foreign_key_list(m.name) p WHERE m.type = 'table'",
                           -1, &stmt, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [stmt](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        };
        links.push_back({text(0), text(1), text(2), text(3), text(4)});
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return links;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What a parent row needs besides its key for its delete to be allowed at all.
const std::map<QString, QString> kDeletableRow = {{"unit", "unt_allawedit = 1"}};

// What a delete through a dataset did: whether the row went, and the boxes it showed.
struct Outcome {
    bool deleted = true;
    QList<RecordedMessage> shown;
};

}  // namespace

class DeleteRulesTest : public RulesTest {
protected:
    static int count(const AthleteDatabase& file, const QString& table, const QString& column, int key)
    {
        return file.value(QString("SELECT count(*) FROM %1 WHERE %2 = %3").arg(table, column).arg(key)).toInt();
    }
    // The data module's datasets that delete rows of the table by its rules: its table datasets
    // over it that the open opens and that have a rule before a delete.
    std::vector<TDataSet*> deletingDataSets(const QString& table) const
    {
        std::vector<TDataSet*> found;
        for (TDataSet* ds : server.DataSets()) {
            const auto* t = dynamic_cast<const TTable*>(ds);
            if (t && same(t->TableName(), table) && ds->Active() && ds->BeforeDelete)
                found.push_back(ds);
        }
        if (found.empty())
            ADD_FAILURE() << "rows of " << table.toStdString()
                          << " are named by a declared link, but no dataset of the data module deletes them by its "
                             "rules";
        return found;
    }
    // Two rows of the parent table put in by another program while the file is open, and the
    // dataset read again.
    static void addParents(const AthleteDatabase& file, const Link& link, TDataSet& parents, int first, int second)
    {
        file.exec(QString("INSERT INTO %1 (%2) VALUES (%3), (%4)")
                      .arg(link.parent, link.parentColumn)
                      .arg(first)
                      .arg(second));
        const auto extra = kDeletableRow.find(link.parent);
        if (extra != kDeletableRow.end())
            file.exec(QString("UPDATE %1 SET %2 WHERE %3 IN (%4, %5)")
                          .arg(link.parent, extra->second, link.parentColumn)
                          .arg(first)
                          .arg(second));
        parents.Close();
        parents.Open();
    }
    // Deletes the parent row through the dataset, answering any question with Ja.
    static Outcome deleteParent(TDataSet& parents, const Link& link, int key)
    {
        EXPECT_TRUE(parents.Locate(link.parentColumn, key)) << link.parent.toStdString() << " " << key;
        ScriptedAnswers::clear();
        ScriptedAnswers::pushMessageAnswer(mrYes);
        ScriptedAnswers::pushMessageAnswer(mrYes);
        Outcome outcome;
        try {
            parents.Delete();
        } catch (const EAbort&) {
            outcome.deleted = false;
        }
        outcome.shown = ScriptedAnswers::messages();
        ScriptedAnswers::clear();
        return outcome;
    }
};

TEST_F(DeleteRulesTest, EveryLinkSaysWhatADeleteDoesAndIsTheOneTheProgramReads)
{
    const std::vector<Link> declared = linksOf(db.path());
    ASSERT_FALSE(declared.empty());
    QStringList file, program;
    for (const Link& l : declared) {
        SCOPED_TRACE((l.table + "." + l.column).toStdString());
        // A link without its ON DELETE leaves open whether a delete takes the naming rows or is
        // refused for them: each link says which.
        EXPECT_TRUE(l.onDelete == "CASCADE" || l.onDelete == "RESTRICT")
            << "declare ON DELETE CASCADE (the rows belong to the row they name) or ON DELETE RESTRICT (the row "
               "stays while named), not "
            << l.onDelete.toStdString();
        // Rows name their parent by its key, which the rules compare.
        EXPECT_TRUE(
            same(l.parentColumn,
                 db.value(QString("SELECT name FROM pragma_table_info('%1') WHERE pk = 1").arg(l.parent)).toString()));
        file << (l.table + "." + l.column + ">" + l.parent + "." + l.parentColumn + " " + l.onDelete).toLower();
    }
    const char* const actions[] = {"NO ACTION", "RESTRICT", "CASCADE", "SET NULL", "SET DEFAULT"};
    for (const TDeclaredLink& l : SchemaLinks())
        program << (l.table + "." + l.column + ">" + l.parentTable + "." + l.parentColumn + " " +
                    QString::fromLatin1(actions[l.onDelete]))
                       .toLower();
    file.sort();
    program.sort();
    EXPECT_EQ(program, file);
}

TEST_F(DeleteRulesTest, DeletingARowDeletesEveryRowThatBelongsToIt)
{
    QStringList parents;
    for (const Link& l : linksOf(db.path()))
        if (l.onDelete == "CASCADE" && !parents.contains(l.parent))
            parents << l.parent;
    ASSERT_FALSE(parents.isEmpty());
    for (const QString& parent : parents) {
        SCOPED_TRACE(parent.toStdString());
        AthleteDatabase file;
        ASSERT_TRUE(server.openDatabase(file.path()));
        std::vector<Link> owned;
        for (const Link& l : linksOf(file.path()))
            if (l.onDelete == "CASCADE" && l.parent == parent)
                owned.push_back(l);
        int key = 9001;
        for (TDataSet* ds : deletingDataSets(parent)) {
            SCOPED_TRACE(ds->Name().toStdString());
            addParents(file, owned.front(), *ds, key, key + 1);
            for (const Link& l : owned)
                file.exec(QString("INSERT INTO %1 (%2) VALUES (%3), (%3), (%4)")
                              .arg(l.table, l.column)
                              .arg(key)
                              .arg(key + 1));
            EXPECT_TRUE(deleteParent(*ds, owned.front(), key).deleted);
            EXPECT_EQ(count(file, parent, owned.front().parentColumn, key), 0);
            for (const Link& l : owned) {
                EXPECT_EQ(count(file, l.table, l.column, key), 0) << l.table.toStdString() << " of the deleted row";
                EXPECT_EQ(count(file, l.table, l.column, key + 1), 1) << l.table.toStdString() << " of the other row";
            }
            // The open datasets over those tables hold what the file holds.
            EXPECT_EQ(server.eqdaten.RecordCount(), file.value("SELECT count(*) FROM EQDATEN").toInt());
            EXPECT_EQ(server.zeitAll.RecordCount(), file.value("SELECT count(*) FROM zeit").toInt());
            EXPECT_EQ(server.pDaten.RecordCount(),
                      file.value(QString("SELECT count(*) FROM plan_daten WHERE pld_PlanID = %1")
                                     .arg(server.Plan.IsEmpty() ? 0 : server.Plan.FieldByName("pla_ID")->AsInteger()))
                          .toInt());
            key += 10;
        }
        server.closeDatabase();
    }
}

TEST_F(DeleteRulesTest, ARowThatAnotherRowNamesIsNotDeleted)
{
    for (const Link& link : linksOf(db.path())) {
        if (link.onDelete != "RESTRICT")
            continue;
        SCOPED_TRACE((link.table + "." + link.column + " names " + link.parent).toStdString());
        AthleteDatabase file;
        ASSERT_TRUE(server.openDatabase(file.path()));
        int key = 9001;
        for (TDataSet* ds : deletingDataSets(link.parent)) {
            SCOPED_TRACE(ds->Name().toStdString());
            // Only this link names the row.
            file.exec(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(link.table, link.column).arg(key));
            addParents(file, link, *ds, key, key + 1);
            const Outcome named = deleteParent(*ds, link, key);
            EXPECT_FALSE(named.deleted);
            EXPECT_EQ(count(file, link.parent, link.parentColumn, key), 1);
            // Refused with a message, before any question.
            EXPECT_FALSE(named.shown.isEmpty());
            if (!named.shown.isEmpty()) {
                EXPECT_NE(named.shown.front().Type, mtConfirmation) << named.shown.front().Text.toStdString();
            }
            EXPECT_TRUE(deleteParent(*ds, link, key + 1).deleted) << "a row no other row names is deleted";
            EXPECT_EQ(count(file, link.parent, link.parentColumn, key + 1), 0);
            key += 10;
        }
        server.closeDatabase();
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
    for (const Link& c : linksOf(db.path())) {
        if (c.parent == "DATEN") {
            EXPECT_GT(count(db, c.table, c.column, 1), 0) << c.table.toStdString();
        }
    }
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
    // The plan manager's plan shows only the units that exist.
    views.trainForm = true;
    server.Plan.Locate("pla_ID", 2);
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
