// The order of dataset and data source events: the table rules of the program rely on it.
#include "tests/platform/db/dbtestfixture.h"

namespace {

// The fixture binds daten and src only after DbTest::SetUp has opened conn, and attaches the
// logger to both before any test changes a handler.
class EventOrder : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        daten.SetConnection(&conn);
        daten.SetTableName(QStringLiteral("daten"));
        // Ordering by Datum makes RecNo 1, 2 and 3 be Berlin, Hamburg and München in every test
        // below.
        daten.SetIndexFieldNames(QStringLiteral("Datum"));
        src.SetDataSet(&daten);
        log.attach(daten, &src);
    }
    void openQuietly()
    {
        daten.Open();
        // The open events are taken out, so each test's first take() holds only what the test
        // itself caused.
        log.take();
    }
    TTable daten;
    TDataSource src;
    EventLog log;
};

using L = QStringList;

TEST_F(EventOrder, OpenAndClose)
{
    daten.Open();
    EXPECT_EQ(log.take(), (L{"BeforeOpen", "StateChange:Browse", "DataChange", "AfterOpen", "AfterScroll"}));
    EXPECT_TRUE(daten.Bof());
    EXPECT_FALSE(daten.Eof());
    daten.Close();
    EXPECT_EQ(log.take(), (L{"BeforeClose", "StateChange:Inactive", "AfterClose"}));
    // Close keeps order and handlers.
    daten.Open();
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Berlin"));
    // Reopening logs the same five events again, so the logging handlers survived Close.
    EXPECT_EQ(log.take().size(), 5);
}

TEST_F(EventOrder, InsertPostsAPendingEditAfterItsBeforeInsertRule)
{
    openQuietly();
    daten.Edit();
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("Potsdam"));
    // The field write adds DataChange:Ort after AfterEdit.
    EXPECT_EQ(log.take(), (L{"BeforeEdit", "StateChange:Edit", "DataChange", "AfterEdit", "DataChange:Ort"}));
    daten.Insert();
    // Insert calls BeforeInsert before anything else, then posts the pending edit with its own
    // Browse state change, and only then scrolls to the new row.
    EXPECT_EQ(log.take(),
              (L{"BeforeInsert", "BeforePost", "StateChange:Browse", "DataChange", "AfterPost", "BeforeScroll",
                 "StateChange:Insert", "OnNewRecord", "DataChange", "AfterInsert", "AfterScroll"}));
    EXPECT_FALSE(daten.Modified());
    // scalar reads through its own connection, so Potsdam has reached the file and was not only
    // held in the dataset.
    EXPECT_EQ(scalar("SELECT Ort FROM daten WHERE dat_Id = 1").toString(), QStringLiteral("Potsdam"));
}

TEST_F(EventOrder, InsertCancelsAnUnmodifiedEdit)
{
    openQuietly();
    daten.Edit();
    log.take();
    daten.Append();
    // Without a change, the edit is cancelled instead of posted, and the events stay in the same
    // place as the post's events in the previous test.
    EXPECT_EQ(log.take(),
              (L{"BeforeInsert", "BeforeCancel", "StateChange:Browse", "DataChange", "AfterCancel", "BeforeScroll",
                 "StateChange:Insert", "OnNewRecord", "DataChange", "AfterInsert", "AfterScroll"}));
}

// The before-insert rule sees the changed record still in edit: it may drop it, so that nothing of
// it is stored, or stop the insert, the record staying in edit with its change.
TEST_F(EventOrder, TheBeforeInsertRuleDecidesAboutTheRecordLeftInEdit)
{
    // The loop runs twice from a fresh open; clearing BeforeInsert and closing at the end of each
    // round keeps the first round's handler out of the second.
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "dropped" : "insert stopped");
        openQuietly();
        daten.Edit();
        daten.FieldByName("Ort")->SetAsString(QStringLiteral("Potsdam"));
        bool sawEdit = false;
        daten.BeforeInsert = [&](TDataSet* ds) {
            // The rule records what it sees before deciding, so sawEdit proves the record was
            // still in edit and modified when the rule ran.
            sawEdit = ds->State() == dsEdit && ds->Modified();
            if (drop)
                ds->Cancel();
            else
                Abort();
        };
        if (drop) {
            daten.Insert();
            EXPECT_EQ(daten.State(), dsInsert);
        } else {
            // Abort raises EAbort, which leaves Insert and keeps the record in edit with its
            // change.
            EXPECT_THROW(daten.Insert(), EAbort);
            EXPECT_EQ(daten.State(), dsEdit);
            EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Potsdam"));
            daten.Cancel();
        }
        EXPECT_TRUE(sawEdit);
        // In both rounds the file still has Berlin: the cancel dropped the change, and the stopped
        // insert never posted it.
        EXPECT_EQ(scalar("SELECT Ort FROM daten WHERE dat_Id = 1").toString(), QStringLiteral("Berlin"));
        daten.BeforeInsert = {};
        daten.Close();
    }
}

TEST_F(EventOrder, FieldWritesInOnNewRecordLeaveTheRowUnmodified)
{
    openQuietly();
    daten.OnNewRecord = [](TDataSet* ds) { ds->FieldByName("Meter")->SetAsInteger(0); };
    daten.Insert();
    // The write in OnNewRecord neither marks the row modified nor gives the field an old value.
    EXPECT_FALSE(daten.Modified());
    EXPECT_EQ(daten.FieldByName("Meter")->AsInteger(), 0);
    EXPECT_TRUE(daten.FieldByName("Meter")->OldValue().isNull());
}

TEST_F(EventOrder, EditOnAnEmptyDatasetInserts)
{
    // The rows are deleted through the second connection before the open, so daten opens empty.
    exec("DELETE FROM daten");
    openQuietly();
    EXPECT_TRUE(daten.IsEmpty());
    daten.Edit();
    // Edit on an empty dataset takes the insert path, with no BeforeEdit.
    EXPECT_EQ(log.take(), (L{"BeforeInsert", "BeforeScroll", "StateChange:Insert", "OnNewRecord", "DataChange",
                             "AfterInsert", "AfterScroll"}));
    EXPECT_EQ(daten.State(), dsInsert);
    daten.Edit();  // ignored while inserting
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(EventOrder, RequiredCheckComesAfterBeforePost)
{
    // The dataset is closed so its fields can be defined, and it is then reopened with Datum
    // required.
    daten.Close();
    daten.SetName(QStringLiteral("daten"));
    daten.AddField(QStringLiteral("dat_Id"), ftAutoInc)->SetReadOnly(true);
    daten.AddField(QStringLiteral("Datum"), ftDateTime)->SetRequired(true);
    daten.AddField(QStringLiteral("Ort"), ftString, 30);
    openQuietly();
    daten.Append();
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("Köln"));
    log.take();
    try {
        daten.Post();
        FAIL() << "Post without Datum";
    } catch (const EDatabaseError& e) {
        // The user reads the field's label alone, not the dataset's name before it.
        EXPECT_EQ(e.Message(), QStringLiteral("Feld 'Datum' muß einen Wert haben"));
    }
    // Only BeforePost was logged, so the required check runs after BeforePost and stops the post
    // before any state change.
    EXPECT_EQ(log.take(), (L{"BeforePost"}));
    EXPECT_EQ(daten.State(), dsInsert);
    // BeforePost may still fill the field in.
    daten.BeforePost = [](TDataSet* ds) { ds->FieldByName("Datum")->SetAsDateTime(45100); };
    daten.Post();
    EXPECT_EQ(daten.State(), dsBrowse);
    EXPECT_EQ(scalar("SELECT count(*) FROM daten WHERE Ort = 'Köln'").toInt(), 1);
}

TEST_F(EventOrder, CancelOfEditAndOfInsert)
{
    openQuietly();
    // Next moves to row 2, Hamburg, which the cancel below must bring back.
    daten.Next();
    daten.Edit();
    daten.FieldByName("Ort")->SetAsString(QStringLiteral("X"));
    log.take();
    daten.Cancel();
    EXPECT_EQ(log.take(), (L{"BeforeCancel", "StateChange:Browse", "DataChange", "AfterCancel"}));
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Hamburg"));
    daten.Insert();
    log.take();
    daten.Cancel();
    EXPECT_EQ(log.take(),
              (L{"BeforeCancel", "BeforeScroll", "StateChange:Browse", "DataChange", "AfterCancel", "AfterScroll"}));
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_EQ(daten.RecordCount(), 3);
}

TEST_F(EventOrder, DeleteMovesToTheNextRowOrAtTheEndToThePrevious)
{
    openQuietly();
    daten.Next();
    daten.Delete();
    // The first three events come from Next, which was not taken out. Delete then fires
    // BeforeDelete and scrolls to the next row.
    EXPECT_EQ(log.take(), (L{"BeforeScroll", "DataChange", "AfterScroll", "BeforeDelete", "BeforeScroll", "DataChange",
                             "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("München"));
    daten.Delete();
    // With München deleted as the last row, the cursor moves to the previous row, which is Berlin.
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Berlin"));
    daten.Delete();
    EXPECT_TRUE(daten.IsEmpty());
    // Deleting on an empty dataset raises EDatabaseError.
    EXPECT_THROW(daten.Delete(), EDatabaseError);
    EXPECT_EQ(scalar("SELECT count(*) FROM daten").toInt(), 0);
}

// What the before-delete rule removes with the record stands or falls with the record's own
// delete; a record deleted meanwhile is reported in the user's words, without the dataset's name.
TEST_F(EventOrder, DeleteAndItsRuleAreOneTransaction)
{
    daten.SetName(QStringLiteral("trainblockman"));
    openQuietly();
    // The rule deletes the zeit rows of the current record through conn, so it shares the delete's
    // transaction.
    daten.BeforeDelete = [this](TDataSet* ds) {
        conn.Execute(QStringLiteral("DELETE FROM zeit WHERE zei_Id = ?"), {ds->FieldByName("dat_Id")->Value()});
    };
    // Another program deleted the first row: the rule's delete is taken back with the failure.
    const int splits = scalar("SELECT count(*) FROM zeit WHERE zei_Id = 1").toInt();
    ASSERT_GT(splits, 0);
    // The row is deleted through the second connection, while the dataset still shows dat_Id 1.
    exec("DELETE FROM daten WHERE dat_Id = 1");
    ASSERT_EQ(daten.FieldByName("dat_Id")->AsInteger(), 1);
    try {
        daten.Delete();
        ADD_FAILURE() << "the delete of a row deleted meanwhile succeeded";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Der Datensatz wurde inzwischen gelöscht."));
    }
    // The zeit count is back to where it was: the rule's delete was rolled back together with the
    // failed delete.
    EXPECT_EQ(scalar("SELECT count(*) FROM zeit WHERE zei_Id = 1").toInt(), splits);
    // TransactionLevel 0 shows that the failed delete left no transaction open.
    EXPECT_EQ(conn.TransactionLevel(), 0);

    // Inside the caller's transaction the two are kept with its commit.
    daten.Next();
    const QVariant second = daten.FieldByName("dat_Id")->Value();
    // A zeit row for the second record is added, so the rule is sure to have something to remove.
    exec(QStringLiteral("INSERT INTO zeit (zei_Id, Meter) VALUES (%1, 1)").arg(second.toInt()));
    {
        // The dataset's delete runs inside the outer transaction, and both deletes become
        // permanent only with outer.Commit.
        TTransaction outer(conn);
        daten.Delete();
        outer.Commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zeit WHERE zei_Id = %1").arg(second.toInt())).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM daten WHERE dat_Id = %1").arg(second.toInt())).toInt(), 0);
}

TEST_F(EventOrder, DeleteInInsertStateIsCancel)
{
    openQuietly();
    daten.Insert();
    log.take();
    daten.Delete();
    // Delete during an insert starts with BeforeCancel and not BeforeDelete, and nothing is
    // removed.
    EXPECT_EQ(log.take().first(), QStringLiteral("BeforeCancel"));
    EXPECT_EQ(daten.RecordCount(), 3);
}

TEST_F(EventOrder, AbortInBeforeDeleteCancelsSilently)
{
    openQuietly();
    // This handler replaces the logger's BeforeDelete, so it writes the name to the log itself
    // before it aborts.
    daten.BeforeDelete = [this](TDataSet*) {
        log.log << QStringLiteral("BeforeDelete");
        Abort();
    };
    EXPECT_THROW(daten.Delete(), EAbort);
    // Abort in BeforeDelete stops everything after it: no further event, the row count and the
    // file stay at 3, and the state stays Browse.
    EXPECT_EQ(log.take(), (L{"BeforeDelete"}));
    EXPECT_EQ(daten.RecordCount(), 3);
    EXPECT_EQ(scalar("SELECT count(*) FROM daten").toInt(), 3);
    EXPECT_EQ(daten.State(), dsBrowse);
}

TEST_F(EventOrder, ScrollingAndStickyEof)
{
    openQuietly();
    // From row 1, MoveBy(2) moves two rows to row 3 and returns 2.
    EXPECT_EQ(daten.MoveBy(2), 2);
    EXPECT_EQ(log.take(), (L{"BeforeScroll", "DataChange", "AfterScroll"}));
    EXPECT_FALSE(daten.Eof());
    daten.Next();  // from the last row: Eof becomes true, the row stays
    EXPECT_EQ(log.take(), (L{"BeforeScroll", "DataChange", "AfterScroll"}));
    EXPECT_TRUE(daten.Eof());
    EXPECT_EQ(daten.RecNo(), 3);
    daten.Next();  // at Eof: only the scroll events
    // Once at Eof, Next fires only the scroll events, without DataChange.
    EXPECT_EQ(log.take(), (L{"BeforeScroll", "AfterScroll"}));
    EXPECT_TRUE(daten.Eof());
    daten.Prior();
    EXPECT_FALSE(daten.Eof());
    EXPECT_EQ(daten.RecNo(), 2);
    daten.First();
    // First then Prior sets Bof and keeps the cursor on row 1.
    daten.Prior();
    EXPECT_TRUE(daten.Bof());
    EXPECT_EQ(daten.RecNo(), 1);
}

TEST_F(EventOrder, LocateThatMissesFiresOnlyBeforeScroll)
{
    openQuietly();
    daten.Next();
    log.take();
    EXPECT_FALSE(daten.Locate(QStringLiteral("Ort"), QStringLiteral("Paris")));
    // A miss fires BeforeScroll but not DataChange or AfterScroll, and the cursor stays on row 2.
    EXPECT_EQ(log.take(), (L{"BeforeScroll"}));
    EXPECT_EQ(daten.RecNo(), 2);
    EXPECT_TRUE(daten.Locate(QStringLiteral("Ort"), QStringLiteral("münchen"), loCaseInsensitive));
    EXPECT_EQ(log.take(), (L{"BeforeScroll", "DataChange", "AfterScroll"}));
    EXPECT_EQ(daten.RecNo(), 3);
}

TEST_F(EventOrder, LocateOptionsAndLookupWithoutEvents)
{
    openQuietly();
    // Rows by Datum: Berlin 10000, Hamburg 5000 "locker", München 21100.
    const struct {
        const char* fields;
        QVariant values;
        TLocateOptions options;
        int recNo;  // 0: not found, the cursor stays
    } cases[] = {
        {"Ort", QStringLiteral("Ham"), loPartialKey, 2},
        {"Ort", QStringLiteral("mün"), loPartialKey | loCaseInsensitive, 3},
        {"Ort", QStringLiteral("mün"), loPartialKey, 0},  // case counts without the option
        {"Ort", QStringLiteral("Ham"), 0, 0},             // the whole value without partial key
        {"Ort;Meter", QVariantList{QStringLiteral("Berlin"), QStringLiteral("10000")}, 0, 1},  // text to integer
        {"ort;METER", QVariantList{QStringLiteral("Berlin"), 5000}, 0, 0},                     // names without case
        {"Bemerkungen", QVariant(), 0, 1},                                                     // Null finds Null
    };
    for (const auto& c : cases) {
        // Each case starts at row 2, so a miss shows as RecNo 2 and a hit on row 1 shows the
        // search does not begin at the cursor.
        daten.SetRecNo(2);
        // For example, Ort Berlin with Meter given as the text 10000 converts to the integer and
        // finds row 1. ort;METER matches the names regardless of case, but Berlin has 10000 and
        // not 5000, so that case finds nothing.
        EXPECT_EQ(daten.Locate(QString::fromLatin1(c.fields), c.values, c.options), c.recNo != 0) << c.fields;
        EXPECT_EQ(daten.RecNo(), c.recNo ? c.recNo : 2) << c.fields;
    }
    // A value the field cannot hold, or too few values, raise and leave the cursor alone.
    daten.SetRecNo(2);
    // The text zehn cannot become an integer for Meter, so Locate raises EConvertError.
    EXPECT_THROW(daten.Locate(QStringLiteral("Meter"), QStringLiteral("zehn")), EConvertError);
    // Two fields with only one value raise EDatabaseError.
    EXPECT_THROW(daten.Locate(QStringLiteral("Ort;Meter"), QVariantList{QStringLiteral("Berlin")}), EDatabaseError);
    EXPECT_EQ(daten.RecNo(), 2);

    // Lookup neither moves nor fires an event.
    log.take();
    const QVariantList found =
        daten.Lookup(QStringLiteral("Meter"), QStringLiteral("21100"), QStringLiteral("Ort;dat_Id")).toList();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].toString(), QStringLiteral("München"));
    EXPECT_EQ(found[1].toInt(), 3);
    // A miss returns a null QVariant.
    EXPECT_TRUE(daten.Lookup(QStringLiteral("Ort"), QStringLiteral("Paris"), QStringLiteral("Meter")).isNull());
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(daten.RecNo(), 2);
    // Row 2 is still Hamburg: Lookup neither moved the cursor nor changed the current row's
    // values.
    EXPECT_EQ(daten.FieldByName("Ort")->AsString(), QStringLiteral("Hamburg"));
}

TEST_F(EventOrder, NestedDisableControls)
{
    openQuietly();
    daten.DisableControls();
    daten.DisableControls();
    daten.Next();
    daten.Edit();
    daten.EnableControls();
    // While controls are disabled, the dataset events still fire, but the data source's
    // StateChange and DataChange are held back.
    EXPECT_EQ(log.take(), (L{"BeforeScroll", "AfterScroll", "BeforeEdit", "AfterEdit"}));
    daten.EnableControls();
    // Only the outermost EnableControls delivers the held notices, once each: StateChange:Edit and
    // a single DataChange.
    EXPECT_EQ(log.take(), (L{"StateChange:Edit", "DataChange"}));
    daten.EnableControls();  // unbalanced: ignored
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(EventOrder, FieldWriteOrderAndValidation)
{
    openQuietly();
    TField* ort = daten.FieldByName("Ort");
    // Writing a field in Browse raises EDatabaseError.
    EXPECT_THROW(ort->SetAsString(QStringLiteral("x")), EDatabaseError);  // in Browse
    try {
        ort->SetAsString(QStringLiteral("x"));
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("nicht im Bearbeitungs- oder Einfügemodus")));
    }
    ort->OnSetText = [this](TField* f, const QString& t) {
        log.log << QStringLiteral("OnSetText");
        // OnSetText writes the upper-case text itself, so OnValidate then sees BONN and not Bonn.
        f->SetAsString(t.toUpper());
    };
    ort->OnValidate = [this](TField* f) {
        log.log << QStringLiteral("OnValidate:%1<-%2").arg(f->AsString(), f->OldValue().toString());
        if (f->AsString() == QLatin1String("BAD"))
            throw EDatabaseError(QStringLiteral("ungültig"));
    };
    ort->OnChange = [this](TField*) { log.log << QStringLiteral("OnChange"); };
    daten.Edit();
    log.take();
    ort->SetText(QStringLiteral("Bonn"));
    EXPECT_EQ(log.take(), (L{"OnSetText", "OnValidate:BONN<-Berlin", "DataChange:Ort", "OnChange"}));
    // The throw in OnValidate stops the write, so the field keeps BONN.
    EXPECT_THROW(ort->SetText(QStringLiteral("bad")), EDatabaseError);
    EXPECT_EQ(ort->AsString(), QStringLiteral("BONN"));
    log.take();
    // Handlers are plain members: cleared and set again at run time.
    ort->OnValidate = nullptr;
    daten.BeforeScroll = nullptr;
    // Next during the edit posts it, which is why the file shows BONN below.
    daten.Next();
    // The cleared BeforeScroll logs nothing, while the other handlers still do.
    EXPECT_FALSE(log.take().contains(QStringLiteral("BeforeScroll")));
    EXPECT_EQ(scalar("SELECT Ort FROM daten WHERE dat_Id = 1").toString(), QStringLiteral("BONN"));
}

}  // namespace
