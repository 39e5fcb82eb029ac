// Dataset filter expressions: the filters the program sets, each parsed and tried on rows
// that it must pass and rows that it must not.
#include <gtest/gtest.h>

#include <QHash>

#include "platform/db/dbfilter.h"
#include "tests/platform/db/dbtestfixture.h"
#include "tests/support/messages.h"

namespace {

// A field set keyed by lower-cased name, each entry a value with its field type; set returns the
// row so one expression can chain several fields.
struct Row {
    QHash<QString, QPair<QVariant, TFieldType>> fields;
    Row& set(const char* name, const QVariant& v, TFieldType t)
    {
        // The key is lower-cased here and the lookup in passes lower-cases the asked name too, so
        // "[trb_Form]" or "trb_form" in a filter both find this field; insert replaces an earlier
        // value under the same name.
        fields.insert(QString::fromUtf8(name).toLower(), qMakePair(v, t));
        return *this;
    }
};

// Parses the filter with German format settings, so a date such as 12.05.2004 reads day first. It
// then calls Matches with a callback that hands over the value and type of each field the
// expression names. The callback returns false for a field the row lacks, which
// ErrorsNameTheProblem expects to end in an EDatabaseError.
bool passes(const QString& filter, const Row& row)
{
    TFilterExpression e(filter, GermanFormatSettings());
    return e.Matches([&row](const QString& name, QVariant& value, TFieldType& type) {
        const auto it = row.fields.constFind(name.toLower());
        if (it == row.fields.constEnd())
            return false;
        value = it->first;
        type = it->second;
        return true;
    });
}

// A row shaped like a training unit: date serial, pulse as a small integer and place as text,
// under the names the filters below use.
Row unit(double datum, int puls, const QString& ort)
{
    Row r;
    r.set("Datum", datum, ftDateTime).set("Puls", puls, ftSmallint).set("Ort", ort, ftString);
    return r;
}

TEST(DataSetFilter, FiltersOfTheProgramSelectTheRightRows)
{
    Row block;
    block.set("trb_created", 38120.0, ftDateTime).set("trb_Form", 3, ftInteger).set("trb_Sportart", 1, ftInteger);
    Row route;
    route.set("Name", QStringLiteral("Waldlauf"), ftString);
    Row item;
    item.set("equ_aktuell", true, ftBoolean).set("equ_kategorie", QStringLiteral("Schuhe"), ftString);
    Row unitRow;
    unitRow.set("unt_type", 2, ftInteger);
    Row diary;
    diary.set("tgb_datum", 38061.0, ftDateTime);

    // The rows are held by reference, so each case reads the row objects above. Worked cases:
    // trb_created 38120 is 13.05.2004 at midnight, so "> 12.05.2004" passes and "> 13.05.2004"
    // does not. LIKE and = on text ignore case ('wald%', 'schuhe'). The diary date 38061 equals
    // #15.03.2004#, #3/15/2004# and the quoted '15.03.2004' alike.
    struct {
        const char* filter;
        const Row& row;
        bool pass;
    } cases[] = {
        {"[Name] LIKE 'Wald%'", route, true},       {"[Name] LIKE 'wald%'", route, true},
        {"[Name] LIKE 'Berg%'", route, false},      {"trb_created > 12.05.2004", block, true},  // 2004-05-13
        {"trb_created > 13.05.2004", block, false}, {"[trb_Form] = 3", block, true},
        {"[trb_Sportart] = 2", block, false},       {"(equ_aktuell = true)and (equ_kategorie = 'schuhe')", item, true},
        {"(equ_aktuell = false)", item, false},     {"unt_type =2", unitRow, true},
        {"unt_type = 1", unitRow, false},           {"tgb_datum = #15.03.2004#", diary, true},
        {"tgb_datum = #3/15/2004#", diary, true},   {"tgb_datum = #3/16/2004#", diary, false},
        {"tgb_datum = '15.03.2004'", diary, true},  {"NOT (tgb_datum < #1/1/2004#) OR tgb_datum IS NULL", diary, true},
    };
    // Streaming the filter text names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(passes(QString::fromUtf8(c.filter), c.row), c.pass) << c.filter;
}

TEST(DataSetFilter, PulseBandAndNulls)
{
    // Both bounds are strict: 70 and 210 fail, 150 passes.
    const QString band = QStringLiteral("(puls > 70) and (puls < 210)");
    EXPECT_TRUE(passes(band, unit(38061, 150, "x")));
    EXPECT_FALSE(passes(band, unit(38061, 70, "x")));
    EXPECT_FALSE(passes(band, unit(38061, 210, "x")));
    Row nullPulse = unit(38061, 0, "x");
    // Overwrites the pulse with a null QVariant of the same type; a comparison with Null is not
    // true, so the band fails while IS NULL passes.
    nullPulse.set("Puls", QVariant(), ftSmallint);
    EXPECT_FALSE(passes(band, nullPulse));
    EXPECT_TRUE(passes(QStringLiteral("Puls IS NULL"), nullPulse));
    // Dates and numbers under LIKE compare by their text.
    EXPECT_TRUE(passes(QStringLiteral("Datum LIKE '15.03%'"), unit(38061, 1, "x")));
    // Equality on text folds case beyond ASCII, so 'ÄRGER' matches "Ärger".
    EXPECT_TRUE(passes(QStringLiteral("Ort = 'ÄRGER'"), unit(38061, 1, QStringLiteral("Ärger"))));
}

TEST(DataSetFilter, ErrorsNameTheProblem)
{
    // Each text fails while being parsed, before any row is seen: an open parenthesis, a missing
    // operand, a missing operator, a day that February lacks, and a comparison with nothing on its
    // right.
    for (const char* bad : {"(puls > 70", "puls >", "puls 70", "Datum = #31.02.2004#", "'a' ="}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TFilterExpression(QString::fromUtf8(bad)), EDatabaseError);
    }
    // These two parse and fail only in Matches: the callback reports no field "unbekannt", and
    // 'viel' is text against the small-integer Puls.
    EXPECT_THROW(passes(QStringLiteral("unbekannt = 1"), unit(1, 1, "x")), EDatabaseError);
    EXPECT_THROW(passes(QStringLiteral("Puls = 'viel'"), unit(1, 1, "x")), EDatabaseError);
    // FieldNames lists each field once, brackets dropped, in the order of first appearance: a is
    // named twice yet appears once.
    EXPECT_EQ(TFilterExpression(QStringLiteral("(a = 1) and ([b] > a)")).FieldNames(), (QStringList{"a", "b"}));
}

TEST(DataSetFilter, ErrorMessageKeepsTheFiltersOwnText)
{
    // Place holders typed into a filter stay as typed; the position and the reason follow.
    for (const char* filter : {"Ort = '%2' and (", "Ort = '%1%3' and (", "Ort = '%9' and ("}) {
        // %1, %2 and %9 are QString::arg placeholders; the message must still contain them exactly
        // as typed, followed by the position.
        const QString text = QString::fromUtf8(filter);
        // messageOf runs the lambda and yields the text of the EDatabaseError it throws; the
        // temporary TFilterExpression exists only to make the parse fail.
        const QString message = messageOf<EDatabaseError>([&] { TFilterExpression{text}; });
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("Fehler im Filter \"") + text + QStringLiteral("\" an Position ")))
            << message.toStdString();
    }
}

// Filters on open datasets: navigation, counting and searching see only the rows that pass.
class LiveFilter : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        InstallDataSetFilters();
    }
    // Walks from First until Eof collecting Ort, so afterwards the dataset stands at Eof, which
    // the checks that follow rely on.
    static QStringList orte(TDataSet& ds)
    {
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.FieldByName("Ort")->AsString();
        return l;
    }
};

TEST_F(LiveFilter, TableSeesOnlyThePassingRowsAndKeepsItsFilter)
{
    TTable daten;
    daten.SetConnection(&conn);
    daten.SetTableName(QStringLiteral("daten"));
    daten.SetIndexFieldNames(QStringLiteral("Datum"));
    // The filter names Meter and Ort before Open has created any field, so its names can only be
    // resolved when the table opens.
    daten.SetFilter(QStringLiteral("Meter >= 5000 AND Ort <> 'hamburg'"));  // set before the fields exist
    daten.SetFiltered(true);
    daten.Open();
    // Counting and the walk in Datum order both see only the two rows that pass.
    EXPECT_EQ(daten.RecordCount(), 2);
    EXPECT_EQ(orte(daten), (QStringList{"Berlin", "München"}));
    EXPECT_TRUE(daten.Eof());
    // Hamburg fails the filter, since <> on text ignores case against 'hamburg', so Locate finds
    // nothing and the current row stays München, where orte left it.
    EXPECT_FALSE(daten.Locate(QStringLiteral("Ort"), QStringLiteral("Hamburg")));
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("München"));  // a miss stays
    // Lookup on a filtered-out row gives a null variant, while a passing row gives its field.
    EXPECT_TRUE(daten.Lookup(QStringLiteral("Ort"), QStringLiteral("Hamburg"), QStringLiteral("Meter")).isNull());
    EXPECT_EQ(daten.Lookup(QStringLiteral("Ort"), QStringLiteral("Berlin"), QStringLiteral("Meter")).toInt(), 10000);
    EXPECT_TRUE(daten.Locate(QStringLiteral("Ort"), QStringLiteral("Berlin")));
    // RecNo counts among passing rows only: Berlin is the first of them.
    EXPECT_EQ(daten.RecNo(), 1);

    // Close and Open, and rows written elsewhere that Requery brings in, keep the filter.
    daten.Close();
    // Written while the table is closed: at the next Open, Bonn (42195 m) passes and Kiel (500 m)
    // does not.
    exec(QStringLiteral("INSERT INTO daten (dat_Id, Datum, Ort, Meter) VALUES (4, 44000, 'Kiel', 500),"
                        " (5, 44001, 'Bonn', 42195)"));
    daten.Open();
    EXPECT_EQ(orte(daten), (QStringList{"Bonn", "Berlin", "München"}));
    exec(QStringLiteral("UPDATE daten SET Meter = 100 WHERE dat_Id = 5"));
    // After the update Bonn has 100 m, so the requeried rows fall back to two.
    daten.Requery();
    EXPECT_EQ(daten.RecordCount(), 2);

    // A new filter on the open table, with a date literal; then the filter off.
    daten.SetFilter(QStringLiteral("Datum > #3/15/2023# OR Ort LIKE 'k*'"));
    EXPECT_EQ(orte(daten), (QStringList{"Kiel", "Hamburg", "München"}));
    // Switching filtering off shows all five rows but keeps the filter text.
    daten.SetFiltered(false);
    EXPECT_EQ(daten.RecordCount(), 5);
    EXPECT_EQ(daten.Filter(), QStringLiteral("Datum > #3/15/2023# OR Ort LIKE 'k*'"));
}

TEST_F(LiveFilter, QueryKeepsItsFilterAcrossSqlChanges)
{
    TQuery q;
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT * FROM daten ORDER BY Datum"));
    q.SetFilter(QStringLiteral("trainingsblock = 7"));
    q.SetFiltered(true);
    q.Open();
    EXPECT_EQ(orte(q), (QStringList{"Berlin", "Hamburg"}));
    // The new SQL still returns trainingsblock, so the kept filter resolves against it; of the two
    // rows in block 7, only Berlin also has more than 6000 m.
    q.SetSQLText(QStringLiteral("SELECT Ort, trainingsblock FROM daten WHERE Meter > 6000 ORDER BY Datum"));
    q.Open();
    EXPECT_EQ(orte(q), (QStringList{"Berlin"}));
    // A filter naming a column the new SQL lacks fails at open and leaves the query closed.
    q.SetSQLText(QStringLiteral("SELECT Ort FROM daten"));
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    // With filtering off, the same SQL opens and shows every row.
    q.SetFiltered(false);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
}

// A filter over data fields is matched on their stored values: on a query of several times the
// rows its open reads, no calculated field is worked out for the rows it looks at, and the rows
// that pass are those a filter in SQL gives. A filter naming a calculated field still sees it.
TEST_F(LiveFilter, AFilterOverDataFieldsWorksOutNoCalculatedFieldOfARow)
{
    // Adds 5000 split rows: zei_Id is i % 7, so 0 to 6, and Puls cycles through 100 to 149.
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls) SELECT i % 7, i, i / 86400.0, 100 + i % 50 "
        "FROM n"));
    const int rowsAtOpen = TDataSet::QueryRowsAtOpen();
    // Saved before and set back at the end. With only 100 rows read at open, the filter must also
    // reach rows the open never read for its count to match the SQL count.
    TDataSet::SetQueryRowsAtOpen(100);
    TQuery q;
    q.SetConnection(&conn);
    q.SetSQLText(QStringLiteral("SELECT * FROM zeit ORDER BY Meter"));
    q.AddField(QStringLiteral("zei_Id"), ftInteger);
    q.AddField(QStringLiteral("Meter"), ftInteger);
    q.AddField(QStringLiteral("Puls"), ftSmallint);
    q.AddField(QStringLiteral("doppelt"), ftInteger, 0, fkCalculated);
    int computed = 0;
    // Counts each calculation, so the test can see whether setting the filter triggers any.
    q.OnCalcFields = [&computed](TDataSet* ds) {
        ++computed;
        ds->FieldByName(QStringLiteral("doppelt"))
            ->SetAsInteger(2 * ds->FieldByName(QStringLiteral("Puls"))->AsInteger());
    };
    q.Open();
    // Reset after Open so that only calculations caused by the filter are counted.
    computed = 0;
    q.SetFilter(QStringLiteral("zei_Id = 3 AND Puls > 120"));
    q.SetFiltered(true);
    EXPECT_LE(computed, 1) << "only the first row that passes, as it becomes current";
    const int inSql = scalar(QStringLiteral("SELECT count(*) FROM zeit WHERE zei_Id = 3 AND Puls > 120")).toInt();
    // Ensures the passing rows outnumber the 100 read at open; otherwise the count check would
    // prove nothing about unread rows.
    ASSERT_GT(inSql, 100);
    EXPECT_EQ(q.RecordCount(), inSql);
    int shown = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++shown;
        EXPECT_EQ(q.FieldByName(QStringLiteral("zei_Id"))->AsInteger(), 3);
        EXPECT_EQ(q.FieldByName(QStringLiteral("doppelt"))->AsInteger(),
                  2 * q.FieldByName(QStringLiteral("Puls"))->AsInteger());
    }
    EXPECT_EQ(shown, inSql);

    q.SetFilter(QStringLiteral("doppelt > 290"));
    // doppelt is 2 * Puls, so doppelt > 290 means Puls > 145; this filter does need the calculated
    // field for every row it tests.
    EXPECT_EQ(q.RecordCount(), scalar(QStringLiteral("SELECT count(*) FROM zeit WHERE Puls > 145")).toInt());
    TDataSet::SetQueryRowsAtOpen(rowsAtOpen);
}

}  // namespace
