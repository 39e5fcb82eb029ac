// The data module: its datasets and fields, opening and closing a database, the checks and
// repairs at open with the user's answers, and the failures of an open.
#include <QSet>

#include "tests/core/dbserverfixture.h"

namespace {

// Builds the window caption expected while a database is open: the application title, then the
// path in square brackets. The tests compare it with the last caption the hooks recorded. A closed
// module shows the bare title instead.
QString caption(const QString& path)
{
    return ApplicationTitle() + " - [" + path + "]";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Components and fields.

TEST_F(DataModuleTest, DeclaresEveryDataSetAndDataSourceOnce)
{
    // The module declares 34 datasets and 26 data sources. The set built below must also reach 34,
    // which proves that no two datasets share a name.
    EXPECT_EQ(server.DataSets().size(), 34u);
    EXPECT_EQ(server.DataSources().size(), 26u);
    QSet<QString> names;
    for (TDataSet* ds : server.DataSets()) {
        // Names are lowercased, so two datasets whose names differ only in case would collapse
        // into one entry and make the count fall below 34.
        names.insert(ds->Name().toLower());
        // Every dataset must be bound to the single connection `orvDB`. Otherwise opening or
        // closing that connection would leave some of them behind.
        EXPECT_EQ(ds->Connection(), &server.orvDB) << ds->Name().toStdString();
    }
    EXPECT_EQ(names.size(), 34);
    for (TDataSource* s : server.DataSources())
        EXPECT_NE(s->DataSet(), nullptr) << s->Name().toStdString();
    // The dataset named "delete" is held in the member `delete_`, because `delete` is a C++
    // keyword and cannot be used as a member name.
    EXPECT_EQ(server.FindDataSet("delete"), &server.delete_);
    EXPECT_EQ(server.FindDataSource("DSDATEN")->DataSet(), &server.daten);
    // Only some datasets get a static cursor: `daten` does and `trainblockman` does not.
    EXPECT_TRUE(server.StaticCursor(&server.daten));
    EXPECT_FALSE(server.StaticCursor(&server.trainblockman));
}

TEST_F(DataModuleTest, DatenHasItsFieldsInOrder)
{
    // The three calculated fields (minkm, kmh, Tag) come first, then the stored columns, and the
    // lookup and block fields last. The whole list is compared, so any reordering fails.
    const QStringList expected = {"minkm",
                                  "kmh",
                                  "Tag",
                                  "dat_Id",
                                  "Datum",
                                  "Ort",
                                  "Form",
                                  "Startzeit",
                                  "Gefuehl",
                                  "Zeit",
                                  "Meter",
                                  "Wetter",
                                  "Wind",
                                  "Hoehendifferenz",
                                  "Bemerkungen",
                                  "Temperatur",
                                  "Puls",
                                  "Belastungsart",
                                  "Streckenbeschreibung",
                                  "Sportart",
                                  "Gli",
                                  "Gewicht",
                                  "Belastungsstufe",
                                  "User1",
                                  "User2",
                                  "Maxpuls",
                                  "Ruhepuls",
                                  "Erholungspuls",
                                  "Fett",
                                  "kcal",
                                  "platz",
                                  "trainingsblock",
                                  "SportName",
                                  "trbname",
                                  "lSpeed",
                                  "lDistance",
                                  "akplatz"};
    EXPECT_EQ(server.daten.FieldNames(), expected);

    // One row per field: its kind, whether a value is required, and the default expression text.
    // An empty text means the field has no default.
    struct Expect {
        const char* name;
        TFieldKind kind;
        bool required;
        const char* defaultText;
    };
    // The cases cover one calculated field, one lookup field, a required column with and without a
    // default, an optional column, and an optional column with a default of "0".
    for (const Expect& e : {Expect{"minkm", fkCalculated, false, ""}, Expect{"SportName", fkLookup, false, ""},
                            Expect{"Datum", fkData, true, ""}, Expect{"Hoehendifferenz", fkData, true, "0"},
                            Expect{"Meter", fkData, false, ""}, Expect{"akplatz", fkData, false, "0"}}) {
        TField* f = server.daten.FieldByName(e.name);
        EXPECT_EQ(f->FieldKind(), e.kind) << e.name;
        EXPECT_EQ(f->Required(), e.required) << e.name;
        EXPECT_EQ(f->DefaultExpression(), QString(e.defaultText)) << e.name;
    }
    EXPECT_EQ(server.daten.FieldByName("Zeit")->DisplayFormat(), "hh:mm:ss");
    EXPECT_EQ(server.daten.FieldByName("Ort")->Size(), 30);
    EXPECT_TRUE(server.daten.FieldByName("dat_Id")->ReadOnly());
}

TEST_F(DataModuleTest, CreationTakesTheLocaleFormatsAndItsStartTimeMask)
{
    // Starts from German settings with a 24-hour short time format and no PM string. Only the
    // start-time mask and the date and time display formats depend on these values.
    TFormatSettings fs = GermanFormatSettings();
    fs.ShortDateFormat = "dd.MM.yyyy";
    fs.ShortTimeFormat = "hh:mm";
    fs.TimePMString.clear();
    server.DataModuleCreate(fs);
    // With no AM/PM text, the start time is edited as bare hh:mm:ss, giving the mask
    // "!90:00:00;1;_".
    EXPECT_EQ(server.daten.FieldByName("Startzeit")->EditMask(), "!90:00:00;1;_");
    EXPECT_EQ(server.zeitraum.FieldByName("Datum")->DisplayFormat(), "dd.MM.yyyy");
    EXPECT_EQ(server.explorer.FieldByName("Datum")->DisplayFormat(), "dd.MM.yyyy");
    EXPECT_EQ(server.zeitraum.FieldByName("Startzeit")->DisplayFormat(), "hh:mm");

    // A non-empty PM string switches the mask to "!90:00:00>LL;1;_". Two letters then follow the
    // seconds, and the display format takes the locale's "h:mm AMPM".
    fs.TimePMString = "PM";
    fs.ShortTimeFormat = "h:mm AMPM";
    // Calling DataModuleCreate a second time derives the masks afresh from the new settings, so it
    // can be repeated with a different locale.
    server.DataModuleCreate(fs);
    EXPECT_EQ(server.daten.FieldByName("Startzeit")->EditMask(), "!90:00:00>LL;1;_");
    EXPECT_EQ(server.daten.FieldByName("Startzeit")->DisplayFormat(), "h:mm AMPM");
}

// ---------------------------------------------------------------------------------------------
// Opening and closing.

TEST_F(DataModuleTest, OpeningTheTemplateOpensItsDataSetsInOrder)
{
    QStringList opened;
    for (TDataSet* ds : server.DataSets()) {
        // The previous AfterOpen handler is captured by value and still called, so wrapping it to
        // record the order does not drop any behaviour the module installed.
        auto previous = ds->AfterOpen;
        ds->AfterOpen = [&opened, previous](TDataSet* d) {
            opened << d->Name();
            if (previous)
                previous(d);
        };
    }
    open();

    // A dataset opens the datasets of its lookup fields first: plan_daten its four lookups,
    // sportart the units of measure, daten the blocks.
    const QStringList expected = {"config",        "belArt",           "belStufe",      "form",
                                  "distancespeed", "sportart",         "plan_daten",    "Plan",
                                  "bel5000m",      "trainblock",       "trainblockman", "trainblockman_detail",
                                  "daten",         "datenblockdetail", "zeit",          "strecke",
                                  "strPunkte",     "eqdaten",          "equipment",     "tools",
                                  "pDaten",        "quickstat",        "bestzeiten",    "zeitAll",
                                  "tagebuch"};
    // The order shows dependencies: each dataset that owns lookup fields opens after the datasets
    // those fields read. For example, sportart comes after distancespeed, and daten after the
    // block datasets.
    EXPECT_EQ(opened, expected);
    QStringList active = activeDataSets();
    QStringList wanted = TorvServer::OpenOrder();
    // OpenOrder() does not list distancespeed; it becomes active only because sportart opens it.
    // Both lists are sorted, so the comparison checks membership and ignores order.
    wanted << "distancespeed";
    active.sort();
    wanted.sort();
    EXPECT_EQ(active, wanted);
    // A template without faults must open without showing a single message box.
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());  // a sound database asks nothing
    EXPECT_EQ(server.DatabasePath(), db.path());
    EXPECT_EQ(hooks.captions.last(), caption(db.path()));
}

TEST_F(DataModuleTest, OpeningMovesToTheNewestUnitAndLabelsTheFreeFields)
{
    // Unit 2 is the newest (day 45101, start 0.75). Open must move daten to that row, which
    // carries 7000 metres and belongs to block 2 ("B").
    db.exec("UPDATE CONFIG SET cfg_user1Label = 'Schuh', cfg_user2Label = 'Schritte';"
            "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created) VALUES (1, 'A', 45000), (2, 'B', 45100);"
            "INSERT INTO DATEN (Datum, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
            "Belastungsstufe, Hoehendifferenz, trainingsblock) VALUES "
            "(45101, 0.25, 0.02, 5000, 1, 1, 1, 1, 0, 2), (45101, 0.75, 0.02, 7000, 1, 1, 1, 1, 0, 2),"
            "(45001, 0.5, 0.02, 3000, 1, 1, 1, 1, 0, 1)");
    // What a control bound to the units shows, as it is told.
    TFieldDataLink shown;
    // Records the Meter value each time the data link reports an activation or a data change. The
    // last entry is what a bound control would show after open.
    QList<int> metres;
    auto show = [&] {
        if (shown.Field())
            metres << shown.Field()->AsInteger();
    };
    shown.OnActiveChange = show;
    shown.OnDataChange = show;
    shown.SetFieldName("Meter");
    shown.SetDataSource(&server.dsDaten);
    open();
    // At least one notification must arrive. Otherwise the control would never have been told
    // about the newly opened data.
    ASSERT_FALSE(metres.isEmpty());
    EXPECT_EQ(metres.last(), 7000);
    EXPECT_EQ(server.daten.FieldByName("Meter")->AsInteger(), 7000);
    // Eof holds after daten moved to its last record, which is the newest unit.
    EXPECT_TRUE(server.daten.Eof());
    EXPECT_EQ(server.daten.FieldByName("trbname")->AsString(), "B");
    // The block datasets follow the current unit: trainblockman sits on block 2, and
    // datenblockdetail holds its two units.
    EXPECT_EQ(server.trainblockman.FieldByName("trb_Name")->AsString(), "B");
    EXPECT_EQ(server.datenblockdetail.RecordCount(), 2);  // the units of the current unit's block
    // The captions of the two free fields come from cfg_user1Label and cfg_user2Label in CONFIG.
    EXPECT_EQ(server.zeitraum.FieldByName("User1")->DisplayLabel(), "Schuh");
    EXPECT_EQ(server.zeitraum.FieldByName("User2")->DisplayLabel(), "Schritte");
}

TEST_F(DataModuleTest, MissingLookupRowsShowEmptyNames)
{
    // Sport 77 and block 99 do not exist, so both lookups of this unit find no row.
    db.exec("INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
            "Hoehendifferenz, trainingsblock) VALUES (45000, 0.02, 5000, 77, 1, 1, 1, 0, 99)");
    open();
    // An unmatched lookup yields a null field, which reads as an empty string rather than raising
    // an error.
    EXPECT_EQ(server.daten.FieldByName("SportName")->AsString(), "");
    EXPECT_TRUE(server.daten.FieldByName("SportName")->IsNull());
    EXPECT_EQ(server.daten.FieldByName("trbname")->AsString(), "");
}

TEST_F(DataModuleTest, OpeningSportartOpensTheUnitsOfMeasure)
{
    // Opens only the connection and sportart, to show that sportart opens its unit-of-measure
    // source by itself.
    server.orvDB.Open(db.path());
    server.sportart.Open();
    EXPECT_TRUE(server.distancespeed.Active());
    server.sportart.Locate("Spo_Id", 1);
    EXPECT_EQ(server.sportart.FieldByName("lDistance")->AsString(), "Kilometer");
    EXPECT_EQ(server.sportart.FieldByName("lSpeed")->AsString(), "Minuten pro Kilometer");
    // Each unit field finds only units of its kind: a speed unit named as distance shows nothing.
    server.sportart.Edit();
    // In the template, sport 2 uses speed unit 1 and distance unit 5. Swapping the ids so that
    // each points at a unit of the other kind leaves both lookups null.
    server.sportart.FieldByName("Spo_distance")->SetAsInteger(1);
    server.sportart.FieldByName("Spo_speed")->SetAsInteger(5);
    EXPECT_TRUE(server.sportart.FieldByName("lDistance")->IsNull());
    EXPECT_TRUE(server.sportart.FieldByName("lSpeed")->IsNull());
    // Cancel discards the edit, so the template row stays unchanged.
    server.sportart.Cancel();
    server.orvDB.Close();
    // Closing the connection also closes distancespeed, even though the test opened it only
    // through sportart.
    EXPECT_FALSE(server.distancespeed.Active());
}

TEST_F(DataModuleTest, ClosingClosesEverythingAndIsSafeTwice)
{
    open();
    // closeDatabase clears the datasets, the connection, the path and the caption. A second call
    // on an already closed module must not throw.
    server.closeDatabase();
    EXPECT_TRUE(activeDataSets().isEmpty());
    EXPECT_FALSE(server.orvDB.Connected());
    EXPECT_TRUE(server.DatabasePath().isEmpty());
    EXPECT_EQ(hooks.captions.last(), ApplicationTitle());
    server.closeDatabase();
    EXPECT_FALSE(server.DatabaseOpen());
}

// The close reads the catalogue the open reads: every dataset of the module that is open, those
// a window opened among them, is closed by the module itself while the connection stands,
// details before their masters.
TEST_F(DataModuleTest, ClosingClosesEveryDataSetOfTheCatalogueItself)
{
    open();
    QStringList opened;
    for (TDataSet* ds : server.DataSets()) {
        // Opens every dataset the open left closed, as a window would. A dataset that throws on
        // Open, such as one that only runs statements or needs SQL from a window, is skipped.
        if (!ds->Active()) {
            try {
                ds->Open();
            } catch (const std::exception&) {
                // A dataset that only runs statements, or whose SQL its window sets, stays closed.
            }
        }
        if (ds->Active())
            opened << ds->Name();
    }
    // These five are opened by windows, not by the database open. They must be active now, so that
    // the close is tested against datasets beyond the open order.
    for (const char* byWindow : {"navSuchen", "explorer", "zeitraum", "allDaten", "zeitLookup"})
        ASSERT_TRUE(opened.contains(byWindow)) << byWindow;
    QStringList closed;
    for (TDataSet* ds : server.DataSets())
        ds->BeforeClose = [this, &closed](TDataSet* d) {
            closed << d->Name() + (server.orvDB.Connected() ? "" : " by the connection");
        };
    server.closeDatabase();
    EXPECT_TRUE(activeDataSets().isEmpty());
    QStringList sortedClosed = closed, sortedOpen = opened;
    sortedClosed.sort();
    sortedOpen.sort();
    EXPECT_EQ(sortedClosed, sortedOpen);
    // Details must close before their masters, and sportart before the distancespeed source it
    // opened.
    EXPECT_LT(closed.indexOf("datenblockdetail"), closed.indexOf("daten"));
    EXPECT_LT(closed.indexOf("trainblockman_detail"), closed.indexOf("trainblockman"));
    EXPECT_LT(closed.indexOf("sportart"), closed.indexOf("distancespeed"));
}

TEST_F(DataModuleTest, OpeningAnotherDatabaseClosesTheFirst)
{
    // A second database with a single unit of 4321 metres, so the switch can be seen in the Meter
    // field.
    AthleteDatabase second("zweite.orv");
    second.exec("INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz) VALUES (45000, 0.02, 4321, 1, 1, 1, 1, 0)");
    open();
    // Opening another path while one is open returns true. The path, the data and the caption then
    // all follow the new file.
    ASSERT_TRUE(server.openDatabase(second.path()));
    EXPECT_EQ(server.DatabasePath(), second.path());
    EXPECT_EQ(server.daten.FieldByName("Meter")->AsInteger(), 4321);
    EXPECT_EQ(hooks.captions.last(), caption(second.path()));
}

// The ways a file fails to open; each leaves nothing open, tells the caller why, and leaves the
// file as it was.
enum class BadFile {
    // The order of these values is the index into the `reasons` array of
    // ShowsTheErrorAndLeavesNothingOpen. A new value needs its reason at the same position.
    Missing,
    TextFile,
    Locked,
    ZeroBytes,
    ForeignDatabase,
    ReadOnlyFile,
    ReadOnlyFolder,
    Damaged,
    MissingColumn,
    MissingTable
};

// Puts the write permission of a file or folder back at the end of a test.
struct WritableAgain {
    // An empty path means that nothing needs restoring.
    QString path;
    // Runs at scope exit, even when an ASSERT ends the test early. It gives the owner write
    // permission back, so the folder can be cleaned up.
    ~WritableAgain()
    {
        if (!path.isEmpty())
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    }
};

class OpenFailureTest : public DataModuleTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(OpenFailureTest, ShowsTheErrorAndLeavesNothingOpen)
{
    // Four cases (Missing, TextFile, ZeroBytes, ForeignDatabase) keep this database open, so the
    // failed open must also close the sound one. The other cases close it first.
    open();  // a sound database first: a failed open must close it too
    QString path = db.path();
    // Held in a pointer so that it can be released before the file's bytes are compared at the
    // end.
    std::unique_ptr<ForeignLock> lock;
    WritableAgain writable;
    switch (GetParam()) {
    case BadFile::Missing:
        path = db.folder().file("fehlt.orv");
        break;
    case BadFile::TextFile:
        path = db.folder().write("notiz.orv", "Das ist keine Datenbank.\n");
        break;
    case BadFile::Locked:
        // Another program holds the file exclusively.
        server.closeDatabase();
        // A short busy timeout makes the open give up on the locked file instead of waiting.
        server.orvDB.SetBusyTimeout(50);
        lock = std::make_unique<ForeignLock>(path, true);
        break;
    case BadFile::ZeroBytes:
        path = db.folder().write("neu.orv", "");
        break;
    case BadFile::ForeignDatabase: {
        // A SQLite database of another program.
        AthleteDatabase foreign{"fremd.orv"};
        // A valid SQLite file that lacks the DATEN table, so it must be refused as foreign rather
        // than as damaged.
        foreign.exec("DROP TABLE DATEN");
        path = db.folder().file("fremd.orv");
        ASSERT_TRUE(QFile::copy(foreign.path(), path));
        break;
    }
    case BadFile::ReadOnlyFile:
        server.closeDatabase();
        // Read permission only, for owner, group and others, so the file cannot be written.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        writable.path = path;
        break;
    case BadFile::ReadOnlyFolder:
        server.closeDatabase();
        // The owner can read and enter the folder but cannot create files in it.
        QFile::setPermissions(db.folder().path(), QFile::ReadOwner | QFile::ExeOwner);
        writable.path = db.folder().path();
        break;
    case BadFile::MissingColumn:
    case BadFile::MissingTable: {
        // An athlete database whose units lack a column, or that lacks the routes.
        server.closeDatabase();
        AthleteDatabase changed{"geaendert.orv"};
        // A copy of the template lacking the column Bemerkungen of DATEN, or lacking the table
        // STRECKE. Each case needs its own error message.
        changed.exec(GetParam() == BadFile::MissingColumn ? "ALTER TABLE DATEN DROP COLUMN Bemerkungen"
                                                          : "DROP TABLE STRECKE");
        path = db.folder().file("geaendert.orv");
        ASSERT_TRUE(QFile::copy(changed.path(), path));
        break;
    }
    case BadFile::Damaged: {
        // Every page after the first overwritten: the tables are listed, their rows unreadable.
        server.closeDatabase();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Keeps the first 4096 bytes and overwrites the rest of the file with one repeated byte.
        // The table list stays readable while the rows are not.
        const qint64 page = 4096;
        f.seek(page);
        f.write(QByteArray(int(f.size() - page), '\x55'));
        break;
    }
    }
    // Snapshot of the file before the open. A missing file reads as an empty array, and the check
    // afterwards reads it the same way.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // One OK answer, for the error box the failed open shows.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    EXPECT_FALSE(server.openDatabase(path));

    // Exactly one box, of the error type, starting with the fixed German prefix.
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    const RecordedMessage box = ScriptedAnswers::messages().first();
    EXPECT_EQ(box.Type, mtError);
    EXPECT_TRUE(box.Text.startsWith("Fehler beim Öffnen der Datenbank. ")) << box.Text.toStdString();
    // The text must be longer than the bare DatabaseOpenError message, so a reason must follow it.
    EXPECT_GT(box.Text.size(), LoadStr(msg::DatabaseOpenError).size());  // the reason follows
    EXPECT_TRUE(activeDataSets().isEmpty()) << activeDataSets().join(",").toStdString();
    EXPECT_FALSE(server.orvDB.Connected());
    EXPECT_TRUE(server.DatabasePath().isEmpty());
    EXPECT_EQ(hooks.captions.last(), ApplicationTitle());
    // The foreign lock is released first, so the file can be read for the byte comparison.
    lock.reset();
    QFile f(path);
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before);

    // The reason in German, with the file's name; never SQLite's own English.
    const char* const reasons[] = {"wurde nicht gefunden",
                                   "ist keine gültige Datenbank",
                                   "wird gerade von einem anderen Programm verwendet",
                                   "ist keine Athleten-Datenbank",
                                   "ist keine Athleten-Datenbank",
                                   "kann nur gelesen werden: Die Datei ist schreibgeschützt.",
                                   "kann nur gelesen werden: In den Ordner",
                                   "ist beschädigt",
                                   "fehlt der Tabelle \"DATEN\" die Spalte \"Bemerkungen\"",
                                   "fehlt die Tabelle \"STRECKE\""};
    EXPECT_TRUE(box.Text.contains(QString::fromUtf8(reasons[int(GetParam())]))) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(path)) << box.Text.toStdString();
    // QString::contains is case-sensitive here, so this rules out SQLite's lowercase English words
    // while the German "Datenbank" passes.
    for (const char* english : {"database", "table", "readonly", "malformed", "locked"})
        EXPECT_FALSE(box.Text.contains(QLatin1String(english))) << box.Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, OpenFailureTest,
                         ::testing::Values(BadFile::Missing, BadFile::TextFile, BadFile::Locked, BadFile::ZeroBytes,
                                           BadFile::ForeignDatabase, BadFile::ReadOnlyFile, BadFile::ReadOnlyFolder,
                                           BadFile::Damaged, BadFile::MissingColumn, BadFile::MissingTable));

// ---------------------------------------------------------------------------------------------
// Checks and repairs at open.

namespace {

// One check run at open: the number of its question message, SQL that plants the fault, and a
// query that returns 1 once the fault is repaired.
struct CheckCase {
    const char* name;
    int message;
    const char* fault;     // SQL that puts the fault into the template
    const char* repaired;  // SQL that gives 1 once the fault is mended
};

// The INSERT prefix that faultSql puts before faults written as a bare value tuple.
const char* const kUnit =
    "INSERT INTO DATEN (dat_Id, Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
    "Hoehendifferenz) VALUES ";

// The entries follow the order in which the open asks its questions. Later tests index this array
// by that order.
const CheckCase kCheckCases[] = {
    {"Sportart", 65383, "UPDATE sportart SET Spo_speed = 99, Spo_distance = 98 WHERE Spo_Id = 2",
     "SELECT Spo_speed = 1 AND Spo_distance = 5 FROM sportart WHERE Spo_Id = 2"},
    {"Hoehendifferenz", 65386, "(1, 45000, 0.02, 5000, 1, 1, 1, 1, NULL)",
     "SELECT Hoehendifferenz = 0 FROM DATEN WHERE dat_Id = 1"},
    {"Meter", 65387, "(1, 45000, 0.02, NULL, 1, 1, 1, 1, 0)", "SELECT Meter = 0 FROM DATEN WHERE dat_Id = 1"},
    // One day and two hours becomes two hours.
    {"Zeit", 65388, "(1, 45000, 1 + 7200000 / 86400000.0, 5000, 1, 1, 1, 1, 0)",
     "SELECT abs(Zeit - 7200000 / 86400000.0) < 1e-9 FROM DATEN WHERE dat_Id = 1"},
};

// A fault starting with "(" is a unit row and gets the kUnit prefix. For example, the Meter case
// becomes an INSERT with Meter NULL. Other faults run as written.
QString faultSql(const CheckCase& c)
{
    const QString fault = QString::fromLatin1(c.fault);
    return fault.startsWith('(') ? kUnit + fault : fault;
}

// The question text: the check's message, "\n\r", then the request to make a backup first.
QString question(int message)
{
    return LoadStr(message) + "\n\r" + LoadStr(msg::AskBackupFirst);
}

}  // namespace

class CheckAnswerTest : public DataModuleTest,
                        public ::testing::WithParamInterface<std::tuple<CheckCase, TModalResult>> {};

TEST_P(CheckAnswerTest, RepairsAfterYesOrNoAndAsksAgainAfterCancel)
{
    // Each combination of a check and one answer (Yes, No or Cancel) runs as its own test.
    const auto [check, answer] = GetParam();
    db.exec(faultSql(check));
    ScriptedAnswers::pushMessageAnswer(answer);
    open();

    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    // One information box with Yes, No and Cancel buttons. Only Yes triggers a backup, Yes and No
    // both repair, and Cancel leaves the fault in place.
    EXPECT_EQ(ScriptedAnswers::messages()[0].Type, mtInformation);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Buttons, mbYesNoCancel);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Text, question(check.message));
    EXPECT_EQ(hooks.backups, answer == mrYes ? 1 : 0);
    EXPECT_EQ(db.value(check.repaired).toInt(), answer == mrCancel ? 0 : 1);

    // The next open asks again exactly when the fault stayed.
    ScriptedAnswers::clear();
    // After Yes or No, the second open asks nothing. After Cancel, it asks the same question
    // again.
    if (answer == mrCancel)
        ScriptedAnswers::pushMessageAnswer(mrCancel);
    open();
    EXPECT_EQ(ScriptedAnswers::messages().size(), answer == mrCancel ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckAnswerTest,
                         ::testing::Combine(::testing::ValuesIn(kCheckCases), ::testing::Values(mrYes, mrNo, mrCancel)),
                         [](const auto& testInfo) {
                             // Builds instance names from the check's name and the answer, for
                             // example "Zeit_Cancel".
                             const TModalResult a = std::get<1>(testInfo.param);
                             return std::string(std::get<0>(testInfo.param).name) + (a == mrYes  ? "_Yes"
                                                                                     : a == mrNo ? "_No"
                                                                                                 : "_Cancel");
                         });

TEST_F(DataModuleTest, YesWithoutABackupLeavesTheFault)
{
    // The Zeit fault with a backup that fails: Yes leads to one backup attempt, and the repair is
    // skipped.
    db.exec(faultSql(kCheckCases[3]));
    hooks.backupSucceeds = false;
    ScriptedAnswers::pushMessageAnswer(mrYes);
    open();
    EXPECT_EQ(hooks.backups, 1);
    EXPECT_EQ(db.value(kCheckCases[3].repaired).toInt(), 0);
}

TEST_F(DataModuleTest, AllFourChecksAskInTheirOrder)
{
    db.exec(faultSql(kCheckCases[0]));
    // A single unit that carries three faults at once: Zeit 1.5 days, Meter NULL and
    // Hoehendifferenz NULL. Together with the sport fault, all four questions appear.
    db.exec(QString(kUnit) + "(1, 45000, 1.5, NULL, 1, 1, 1, 1, NULL)");
    // Answers No, Cancel, No, No. Only the Hoehendifferenz repair is cancelled, so its NULL
    // remains.
    for (int i = 0; i < 4; ++i)
        ScriptedAnswers::pushMessageAnswer(i == 1 ? mrCancel : mrNo);  // Cancel on check 2
    open();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ScriptedAnswers::messages()[i].Text, question(kCheckCases[i].message));
    EXPECT_EQ(db.value(kCheckCases[0].repaired).toInt(), 1);
    EXPECT_TRUE(db.value("SELECT Hoehendifferenz FROM DATEN").isNull());
    EXPECT_EQ(db.value("SELECT Meter FROM DATEN").toInt(), 0);
    // A time of 1.5 days is repaired to 0.5 by dropping the whole day.
    EXPECT_DOUBLE_EQ(db.value("SELECT Zeit FROM DATEN").toDouble(), 0.5);
}

// A repair that fails is rolled back, reported, and the later checks still run; the fourth
// repair is reported like the others.
class FailingRepairTest : public DataModuleTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailingRepairTest, IsRolledBackAndReported)
{
    const int failing = GetParam();
    db.exec(faultSql(kCheckCases[0]));
    // A unit whose Zeit is one day plus two hours, with NULL Meter and NULL Hoehendifferenz, so
    // every check has something to repair.
    db.exec(QString(kUnit) + "(1, 45000, 1 + 7200000 / 86400000.0, NULL, 1, 1, 1, 1, NULL)");
    // The second statement of the sport repair fails, so the first must be undone too.
    const char* const triggers[] = {
        "CREATE TRIGGER broken BEFORE UPDATE OF Spo_distance ON sportart BEGIN SELECT RAISE(ABORT, 'kaputt'); END",
        "CREATE TRIGGER broken BEFORE UPDATE OF Hoehendifferenz ON DATEN BEGIN SELECT RAISE(ABORT, 'kaputt'); END",
        "CREATE TRIGGER broken BEFORE UPDATE OF Meter ON DATEN BEGIN SELECT RAISE(ABORT, 'kaputt'); END",
        "CREATE TRIGGER broken BEFORE UPDATE OF Zeit ON DATEN BEGIN SELECT RAISE(ABORT, 'kaputt'); END",
    };
    // The trigger aborts any update of the column that the failing check repairs.
    db.exec(triggers[failing]);
    // A No for each question, plus an OK right after the failing check's question for its error
    // box. That makes five boxes, with the error at index failing + 1.
    for (int i = 0; i < 4; ++i) {
        ScriptedAnswers::pushMessageAnswer(mrNo);
        if (i == failing)
            ScriptedAnswers::pushMessageAnswer(mrOk);  // the error box after the question
    }
    open();

    const auto& boxes = ScriptedAnswers::messages();
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes[failing + 1].Type, mtError);
    EXPECT_TRUE(boxes[failing + 1].Text.startsWith(LoadStr(msg::DatabaseUpdateError)))
        << boxes[failing + 1].Text.toStdString();
    // The error text carries the trigger's own message, "kaputt".
    EXPECT_TRUE(boxes[failing + 1].Text.contains("kaputt"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(db.value(kCheckCases[i].repaired).toInt(), i == failing ? 0 : 1) << "check " << i + 1;
    // The trigger fires on Spo_distance, yet Spo_speed is still 99. The earlier speed update of
    // the same repair was rolled back.
    if (failing == 0) {
        EXPECT_EQ(db.value("SELECT Spo_speed FROM sportart WHERE Spo_Id = 2").toInt(), 99);
    }
    // No transaction is left open, and the open still completes with daten active.
    EXPECT_FALSE(server.orvDB.InTransaction());
    EXPECT_TRUE(server.daten.Active());
}

INSTANTIATE_TEST_SUITE_P(Repairs, FailingRepairTest, ::testing::Values(0, 1, 2, 3));

TEST_F(DataModuleTest, ACheckThatCannotReadTheStoredValuesIsReportedAndTheDatabaseOpens)
{
    // A text Zeit that the duration check cannot read as a number.
    db.exec(QString(kUnit) + "(1, 45000, 'abc', 5000, 1, 1, 1, 1, 0)");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    open();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    const RecordedMessage box = ScriptedAnswers::messages().first();
    // A warning naming the duration check. The database opens without that check, and the stored
    // value stays "abc".
    EXPECT_EQ(box.Type, mtWarning);
    EXPECT_TRUE(box.Text.contains(LoadStr(msg::RepairDurations))) << box.Text.toStdString();  // which check
    EXPECT_TRUE(box.Text.contains("Die Datenbank wird ohne diese Prüfung geöffnet.")) << box.Text.toStdString();
    EXPECT_TRUE(server.daten.Active());
    EXPECT_EQ(server.daten.FieldByName("dat_Id")->AsInteger(), 1);
    EXPECT_EQ(db.value("SELECT Zeit FROM DATEN").toString(), "abc");  // nothing changed behind the user's back
}

// ---------------------------------------------------------------------------------------------
// Rows written through the datasets.

TEST_F(DataModuleTest, DeletingOldBlocksKeepsUsedBlocksAlsoBesideUnitsWithoutBlock)
{
    // Block 1 is empty and block 2 is used. A unit with a NULL block sits beside them, and only
    // block 1 may be deleted.
    db.exec(
        "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created) VALUES (1, 'leer', 45000), (2, 'voll', 45000);"
        "INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
        "Hoehendifferenz, trainingsblock) VALUES (45000, 0.02, 1, 1, 1, 1, 1, 0, 2), (45000, 0.02, 1, 1, 1, 1, 1, 0, NULL)");
    open();
    server.del_OldTB.ExecSQL();
    EXPECT_EQ(db.value("SELECT group_concat(trb_Id) FROM TRAININGSBLOCK").toString(), "2");
}

// Rows that are equal in every column: writing through the datasets must change exactly one of
// them.
TEST_F(DataModuleTest, KeylessRowsAreWrittenOneByOne)
{
    // Two split rows and two equipment links that are equal in every column.
    db.exec("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls) VALUES (1, 1000, 0.003, 150), (1, 1000, 0.003, 150);"
            "INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (1, 1), (1, 1)");
    open();
    server.zeitAll.First();
    server.zeitAll.Edit();
    server.zeitAll.FieldByName("Puls")->SetAsInteger(160);
    server.zeitAll.Post();
    // Only the edited row goes from 150 to 160; its twin keeps 150.
    EXPECT_EQ(db.value("SELECT group_concat(Puls) FROM (SELECT Puls FROM zeit ORDER BY Puls)").toString(), "150,160");

    server.eqdaten.First();
    server.eqdaten.Delete();
    // Deleting one of the two equal EQDATEN links leaves the other one.
    EXPECT_EQ(db.value("SELECT count(*) FROM EQDATEN").toInt(), 1);
}

// ---------------------------------------------------------------------------------------------
// The period statistics read the saved query through `zeitraum` with its declared fields.

TEST_F(DataModuleTest, PeriodStatisticsReadUnitsAndBlockRowsFromTheSavedQuery)
{
    // Block 4 holds units 1 and 2, giving 20000 m. Unit 3 is filtered out by its sport, and unit 4
    // by its date, 45100.
    db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
            "VALUES (4, 'Woche', 1, 1, 45000);"
            "INSERT INTO DATEN (dat_Id, Datum, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
            "Belastungsstufe, Hoehendifferenz, trainingsblock) VALUES "
            "(1, 45002, 0.5, 0.02, 8000, 1, 1, 1, 2, 10, 4), (2, 45001, 0.5, 0.03, 12000, 1, 1, 1, 2, 20, 4),"
            "(3, 45001, 0.7, 0.03, 30000, 2, 1, 1, 2, 0, NULL), (4, 45100, 0.5, 0.03, 5000, 1, 1, 1, 2, 0, NULL)");
    open();
    const QString Q = "\"";
    // Selects days 45000 to 45010, sport 1 and form 1. The dates are passed as quoted strings
    // through DateToStr.
    const QString where = " WHERE CLng(datum)  between CLng(CDate(" + Q + DateToStr(45000) + Q + ")) and CLng(CDate(" +
                          Q + DateToStr(45010) + Q + ")) " + " and ( (Sportart = 1) )" + " and ( (Form = 1) )";
    // Walks zeitraum from the first record to Eof and collects the dat_Id values.
    auto ids = [this] {
        QStringList list;
        for (server.zeitraum.First(); !server.zeitraum.Eof(); server.zeitraum.Next())
            list << server.zeitraum.FieldByName("dat_Id")->AsString();
        return list;
    };

    // Blocks shown: the saved query's own order, the block's summary row first.
    server.zeitraum.SetSQLText("SELECT * FROM zeitraumstat " + where);
    server.zeitraum.Open();
    // The block's summary row carries the negative block id (-4) and comes first. Units 2 (day
    // 45001) and 1 (day 45002) follow in the saved query's own order.
    EXPECT_EQ(ids(), QStringList({"-4", "2", "1"}));
    server.zeitraum.First();
    // The summary row sums the metres (8000 + 12000 = 20000) and shows the block's name in Ort.
    EXPECT_EQ(server.zeitraum.FieldByName("Meter")->AsInteger(), 20000);
    EXPECT_EQ(server.zeitraum.FieldByName("Ort")->AsString(), "Woche");
    server.zeitraum.Next();
    EXPECT_EQ(server.zeitraum.FieldByName("Spo_Name")->AsString(), "Laufen");
    // The 12000 m of unit 2 are shown in its sport's distance unit as "12 km".
    EXPECT_EQ(server.zeitraum.FieldByName("distance")->AsString(), "12 km");
    server.zeitraum.Close();

    // Blocks hidden, sorted by the user's fields.
    server.zeitraum.SetSQLText("SELECT * FROM zeitraumstat " + where + " and (dat_id > 0) ORDER BY Meter, Datum");
    server.zeitraum.Open();
    EXPECT_EQ(ids(), QStringList({"1", "2"}));
}

// A block's summed time may pass a day: shown with all its hours, and its speed and pace come
// from the whole time (the wrapped 17:54:12 would give 45,9 km/h and 00:01:18 min/km).
TEST_F(DataModuleTest, PeriodStatisticsShowABlockOfMoreThanADayWithAllItsHours)
{
    // Unit 1 takes 20:00:00 for 400 km and unit 2 takes 21:54:12 for 421 km. Their sum is 150852
    // s, or 41:54:12, for 821 km.
    db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
            "VALUES (5, 'Radreise', 1, 2, 45000);"
            "INSERT INTO DATEN (dat_Id, Datum, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
            "Belastungsstufe, Hoehendifferenz, trainingsblock) VALUES "
            "(1, 45001, 0.3, 20.0 / 24, 400000, 2, 1, 1, 2, 0, 5), "
            "(2, 45002, 0.3, (21 * 3600 + 54 * 60 + 12) / 86400.0, 421000, 2, 1, 1, 2, 0, 5)");
    open();
    server.zeitraum.SetSQLText("SELECT * FROM zeitraumstat");
    server.zeitraum.Open();
    // Block 5's summary row is the one with dat_Id -5.
    ASSERT_TRUE(server.zeitraum.Locate("dat_Id", -5));
    EXPECT_EQ(server.zeitraum.FieldByName("Zeit")->DisplayText(), "41:54:12");
    // The speed is 821 km / (150852 / 3600 h), about 19.6 km/h, computed from the whole time.
    EXPECT_NEAR(server.zeitraum.FieldByName("kmh")->AsFloat(), 821.0 / (150852 / 3600.0), 1e-9);  // 19,6
    // 150852 s / 821 km is about 183.7 s per km, shown truncated as 00:03:03.
    EXPECT_EQ(server.zeitraum.FieldByName("minkm")->DisplayText(), "00:03:03");
    EXPECT_EQ(server.zeitraum.FieldByName("lSpeed")->AsString(), "00:03:03 min/km");
    // A unit below a day keeps its time of day and the pace of calcPace.
    ASSERT_TRUE(server.zeitraum.Locate("dat_Id", 1));
    // Below a day, unit 1 shows 20:00:00. Its pace equals calcPace for the same time, 400000 m and
    // sport 2, and its speed is 400 km / 20 h = 20 km/h.
    EXPECT_EQ(server.zeitraum.FieldByName("Zeit")->DisplayText(), "20:00:00");
    EXPECT_EQ(server.zeitraum.FieldByName("minkm")->AsDateTime(),
              server.calcPace(server.zeitraum.FieldByName("Zeit")->AsFloat(), 400000, 2));
    EXPECT_NEAR(server.zeitraum.FieldByName("kmh")->AsFloat(), 20.0, 1e-9);
}
