// Yes/No columns of a file written before they were declared never empty: mended once, their
// empty values read as No, and a value written empty or not at all stores the column's default
// from then on; a mend that fails leaves the file as it was.
#include "platform/db/yesno.h"

#include "platform/db/jetsqlrewriter.h"

#include <sqlite3.h>

#include "tests/platform/db/dbtestfixture.h"
#include "tests/support/messages.h"

namespace {

class YesNoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // As an earlier build or sqlite3 by hand wrote it: empty values in columns that allow them.
        exec("CREATE TABLE flags (id INTEGER PRIMARY KEY, name TEXT, plain BOOLEAN, yes BOOLEAN DEFAULT 1, "
             "kept BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0);"
             "INSERT INTO flags VALUES (1, 'a', NULL, NULL, 0), (2, 'b', 1, 0, 1), (3, 'c', NULL, 1, 0);");
    }
    // "plain|yes|kept" of a row.
    QString row(int id)
    {
        return scalar(QString("SELECT ifnull(plain, 'leer') || '|' || ifnull(yes, 'leer') || '|' || kept FROM flags "
                              "WHERE id = %1")
                          .arg(id))
            .toString();
    }
    int triggers() { return scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").toInt(); }
};

TEST_F(YesNoTest, TheTypesADatasetReadsAsBooleanAreYesNo)
{
    const std::pair<const char*, bool> cases[] = {{"BOOLEAN", true},     {"boolean", true}, {"BIT", true},
                                                  {"YESNO", true},       {"LOGICAL", true}, {"INTEGER", false},
                                                  {"SMALLINT", false},   {"BITMAP", false}, {"BOOLTEXT", false},
                                                  {"VARCHAR(5)", false}, {"", false}};
    QString columns;
    for (size_t i = 0; i < std::size(cases); ++i)
        columns += QString(", c%1 %2").arg(i).arg(cases[i].first);
    exec("CREATE TABLE kinds (id INTEGER PRIMARY KEY" + columns + ")");
    TTable kinds;
    kinds.SetConnection(&conn);
    kinds.SetTableName("kinds");
    kinds.Open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsYesNoType(cases[i].first), cases[i].second) << cases[i].first;
        EXPECT_EQ(kinds.FieldByName(QString("c%1").arg(i))->DataType() == ftBoolean, cases[i].second) << cases[i].first;
        // The SQL translator compares the column as a Yes/No value exactly then.
        EXPECT_EQ(jetsql::TypeOfDeclaration(cases[i].first) == jetsql::JetType::Boolean, cases[i].second)
            << cases[i].first;
    }
}

TEST_F(YesNoTest, AnOldFileIsMendedOnceAndKeepsYesOrNoFromThenOn)
{
    QStringList found;
    for (const TYesNoColumn& c : YesNoColumns(conn))
        found << QString("%1.%2 %3 %4").arg(c.table, c.column).arg(c.defaultYes).arg(c.declaredNotNull);
    EXPECT_EQ(found,
              QStringList({"flags.plain 0 0", "flags.yes 1 0", "flags.kept 0 1", "plan_daten.pld_realisiert 0 0"}));

    MendYesNoColumns(conn);
    // The empty values read as No, whatever the column's default; the others stay.
    EXPECT_EQ(row(1), "0|0|0");
    EXPECT_EQ(row(2), "1|0|1");
    EXPECT_EQ(row(3), "0|1|0");
    // A column its declaration keeps from being empty needs no trigger, nor does a table without
    // such columns.
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND sql LIKE '%kept%'").toInt(), 0);
    EXPECT_EQ(triggers(), 4);

    // From now on a value written empty or not at all stores the column's default: by hand,
    // through the layer's SQL and through a dataset.
    exec("INSERT INTO flags (id, name) VALUES (4, 'd');"
         "INSERT INTO flags (id, name, plain, yes, kept) VALUES (5, 'e', NULL, NULL, NULL);"
         "UPDATE flags SET plain = NULL, yes = NULL, kept = NULL WHERE id = 2;");
    EXPECT_EQ(row(4), "0|1|0");
    EXPECT_EQ(row(5), "0|1|0");
    EXPECT_EQ(row(2), "0|1|0");
    conn.Execute("INSERT INTO flags (id, name) VALUES (6, 'f')");
    EXPECT_EQ(row(6), "0|1|0");
    TTable flags;
    flags.SetConnection(&conn);
    flags.SetTableName("flags");
    flags.Open();
    flags.Append();
    flags.FieldByName("name")->SetAsString("x");  // row 7
    flags.Post();
    EXPECT_EQ(row(7), "0|1|0");
    flags.Edit();
    flags.FieldByName("plain")->SetAsBoolean(true);
    flags.Post();
    EXPECT_EQ(row(7), "1|1|0");  // a value written is kept
    flags.Close();

    // A mended file is not mended again: the second open reads the catalogue and writes nothing.
    const int version = scalar("PRAGMA schema_version").toInt();
    const int changes = sqlite3_total_changes(conn.Handle());
    MendYesNoColumns(conn);
    EXPECT_EQ(scalar("PRAGMA schema_version").toInt(), version);
    EXPECT_EQ(sqlite3_total_changes(conn.Handle()), changes);

    // A Yes/No column added to the table later is mended at the next open as well.
    exec("ALTER TABLE flags ADD COLUMN later BOOLEAN; INSERT INTO flags (id, name) VALUES (8, 'g');");
    MendYesNoColumns(conn);
    EXPECT_EQ(scalar("SELECT count(*) FROM flags WHERE later IS NULL").toInt(), 0);
    exec("INSERT INTO flags (id, name) VALUES (9, 'h')");
    EXPECT_EQ(scalar("SELECT ifnull(later, 'leer') || '|' || plain FROM flags WHERE id = 9").toString(), "0|0");
    EXPECT_EQ(triggers(), 4);
}

TEST_F(YesNoTest, AMendThatFailsLeavesTheFileAsItWas)
{
    exec("CREATE TRIGGER refuse BEFORE UPDATE OF yes ON flags BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QString message = messageOf([&] { MendYesNoColumns(conn); });
    EXPECT_EQ(message,
              "Die leeren Ja/Nein-Werte der Tabelle \"flags\" konnten nicht auf \"Nein\" gesetzt werden: gesperrt");
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(row(1), "leer|leer|0");
    EXPECT_EQ(triggers(), 1);  // the file's own

    EnglishModule english(QStringLiteral("dbjet_en"));
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(messageOf([&] { MendYesNoColumns(conn); }),
              "The empty Yes/No values of the table \"flags\" could not be set to \"No\": gesperrt");
}

}  // namespace
