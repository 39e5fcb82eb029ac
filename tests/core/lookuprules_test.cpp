// The rules of the lookup tables, the units of measure, the equipment, best-time, route, diary
// and tools tables, the calculated fields of the statistics and explorer queries, and the sound
// service they use.
#include <QFile>

#include "core/sound.h"
#include "tests/core/rulehooks.h"
#include "tests/support/messages.h"

namespace {

// Records what would be played.
class RecordingPlayer : public TSoundPlayer {
public:
    // Holds a reference to the caller's list, so the list must outlive the player.
    explicit RecordingPlayer(QStringList& played) : played_(played) {}
    void play(const QString& fileName) override { played_ << fileName; }

private:
    // Every file passed to play is appended here in call order.
    QStringList& played_;
};

}  // namespace

// All the rule tests share one athlete database in which one unit refers to a row of each lookup
// table.
class LookupRulesTest : public RulesTest {
protected:
    // One unit of sport 1, form 2, load level 3 and load type 4.
    void SetUp() override
    {
        // The base setup runs first; the unit row is inserted afterwards and before open(), so the
        // data sets see it when they open.
        RulesTest::SetUp();
        // The date is the Thursday used in the period test, and a time of 0.03125 days is 45
        // minutes. Together with 10500 metres, this gives the pace and speed checked at the end.
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Form, Zeit, Meter, Hoehendifferenz, Belastungsart, Sportart, "
                "Belastungsstufe, trainingsblock) VALUES (1, 38029, 2, 0.03125, 10500, 0, 4, 1, 3, 1)");
        open();
    }

    // Looks a data set up by its name on the server. The callers dereference the result without a
    // null check.
    TDataSet* lookupTable(const char* name) { return server.FindDataSet(name); }
};

// ---------------------------------------------------------------------------------------------
// Lookup tables.

TEST_F(LookupRulesTest, UsedRowsAndRowZeroCannotBeDeleted)
{
    // message is the error text's id: 65380 for the row the unit uses, 65381 for row 0. word is
    // the id of the table's word that fills the text's placeholder.
    struct Case {
        const char* dataSet;
        const char* key;
        int id;
        int message;
        int word;
    };
    for (const Case& c : {Case{"sportart", "Spo_Id", 1, 65380, 65425}, Case{"sportart", "Spo_Id", 0, 65381, 65425},
                          Case{"form", "For_Id", 2, 65380, 65426}, Case{"form", "For_Id", 0, 65381, 65426},
                          Case{"belStufe", "bel_ID", 3, 65380, 65427}, Case{"belStufe", "bel_ID", 0, 65381, 65427},
                          Case{"belArt", "bea_ID", 4, 65380, 65428}, Case{"belArt", "bea_ID", 0, 65381, 65428}}) {
        SCOPED_TRACE(std::string(c.dataSet) + " " + std::to_string(c.id));
        TDataSet& ds = *lookupTable(c.dataSet);
        const int rows = ds.RecordCount();
        ASSERT_TRUE(ds.Locate(c.key, c.id));
        // Queues the OK that closes the error box raised by the refused delete.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        EXPECT_THROW(ds.Delete(), EAbort);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, Format(LoadStr(c.message), {LoadStr(c.word)}));
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        // The refusal is checked by the row count as well as by the exception.
        EXPECT_EQ(ds.RecordCount(), rows);
    }
    // The last case was row 0 of the load types, so its text is the row-zero message with the
    // load-type word filled in.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              "Diese Belastungsart kann nicht gelöscht werden. Sie kann nur umbenannt werden.");

    // An unused row goes.
    ASSERT_TRUE(server.belArt.Locate("bea_ID", 5));
    // The unit uses load type 4, not 5, so row 5 is deleted without any message.
    server.belArt.Delete();
    EXPECT_FALSE(db.value("SELECT bea_ID FROM BELART WHERE bea_ID = 5").isValid());
}

// German writes the table's word as the noun it is; English writes it in lower case inside the
// sentence, not "entries with this Form".
TEST_F(LookupRulesTest, TheTablesWordInsideTheMessageIsWrittenAsTheLanguageWritesIt)
{
    // Knows only the three texts these deletes use; every other id comes back empty.
    struct English : TLanguageModule {
        QString Text(int id, const QString&) const override
        {
            switch (id) {
            case msg::LookupStillUsed:
                return QStringLiteral(
                    "The database still contains entries with this %s. It therefore cannot be deleted.");
            case msg::Form:
                return QStringLiteral("Form");
            case msg::Belastungsart:
                return QStringLiteral("Load type");
            }
            return QString();
        }
    };
    struct Case {
        TDataSet* ds;
        const char* key;
        int id;
        const char* german;
        const char* english;
    } cases[] = {
        {&server.form, "For_Id", 2, "In der Datenbank befinden sich noch Einträge mit dieser Form.",
         "The database still contains entries with this form."},
        {&server.belArt, "bea_ID", 4, "In der Datenbank befinden sich noch Einträge mit dieser Belastungsart.",
         "The database still contains entries with this load type."},
    };
    for (const Case& c : cases) {
        for (const bool english : {false, true}) {
            SCOPED_TRACE(c.english);
            if (english)
                SetLanguageModule(std::make_shared<English>());
            ASSERT_TRUE(c.ds->Locate(c.key, c.id));
            ScriptedAnswers::pushMessageAnswer(mrOk);
            EXPECT_THROW(c.ds->Delete(), EAbort);
            // The module is reset before the check, so the next pass and the next case start in
            // German.
            SetLanguageModule(nullptr);
            // The English expectation has the table's word in lower case, although the module
            // returns it capitalised; German keeps the capital.
            EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.startsWith(english ? c.english : c.german))
                << ScriptedAnswers::lastMessage().Text.toStdString();
        }
    }
}

// For each table, a row that no unit uses is still protected when another table names it.
TEST_F(LookupRulesTest, ARowNamedOnlyOutsideTheUnitsIsNotDeleted)
{
    // Row 50 of each table, named by one row of another table than the units.
    struct Case {
        const char* dataSet;
        const char* key;
        const char* row;     // the lookup row
        const char* naming;  // the one row that names it
        int word;
    };
    const Case cases[] = {
        {"sportart", "Spo_Id",
         "INSERT INTO sportart (Spo_Id, Spo_Name, Spo_speed, Spo_distance) VALUES (50, 'Ski', 1, 5)",
         "INSERT INTO bestzeit (bes_sportart, bes_meter, bes_kategorie) VALUES (50, 5000, 'K')", msg::Sportart},
        {"sportart", "Spo_Id",
         "INSERT INTO sportart (Spo_Id, Spo_Name, Spo_speed, Spo_distance) VALUES (50, 'Ski', 1, 5)",
         "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_sportart, trb_form) VALUES (50, 'B', 50, 1)",
         msg::Sportart},
        {"form", "For_Id", "INSERT INTO FORM (For_Id, For_Form) VALUES (50, 'Lauf')",
         "INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_sportart, trb_form) VALUES (50, 'B', 1, 50)", msg::Form},
        {"belStufe", "bel_ID", "INSERT INTO BELSTUFE (bel_ID, bel_Name) VALUES (50, 'Z6')",
         "INSERT INTO bel5000m (be5_gesZeit, be5_zeit, be5_belStufe) VALUES (0.5, 0.002, 50)", msg::Belastungsstufe},
        {"distancespeed", "unt_id",
         "INSERT INTO unit (unt_id, unt_type, unt_name, unt_calc, unt_allawedit) VALUES (50, 1, 'Meile', 1, 1)",
         "UPDATE CONFIG SET cfg_wochenmonatUnt = 50", msg::Unit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.naming);
        // Each case builds its own database file holding the row and the one row that names it.
        // The server is then reopened on that file.
        AthleteDatabase file;
        file.exec(c.row);
        file.exec(c.naming);
        server.closeDatabase();
        ASSERT_TRUE(server.openDatabase(file.path()));
        TDataSet& ds = *lookupTable(c.dataSet);
        ASSERT_TRUE(ds.Locate(c.key, 50));
        ScriptedAnswers::pushMessageAnswer(mrOk);
        EXPECT_THROW(ds.Delete(), EAbort);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, Format(LoadStr(msg::LookupStillUsed), {LoadStr(c.word)}));
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        EXPECT_TRUE(ds.Locate(c.key, 50));
        // The row must still be in the file, not just in the data set's buffer.
        EXPECT_EQ(
            file.value(
                    QString("SELECT count(*) FROM %1 WHERE %2 = 50").arg(static_cast<TTable&>(ds).TableName(), c.key))
                .toInt(),
            1);
        // Nor can a lookup row's key change under the row that names it.
        if (&ds != &server.distancespeed) {
            // The key of a named row may not change either. This check is not made for the units
            // table.
            ds.Edit();
            EXPECT_THROW(ds.FieldByName(c.key)->SetAsInteger(51), Exception);
            ds.Cancel();
        }
        // Clears the recorded messages, so the next case's lastMessage is its own.
        ScriptedAnswers::clear();
    }
}

TEST_F(LookupRulesTest, KeysOfRowZeroAndOfUsedRowsCannotChange)
{
    TDataSet& form = server.form;
    TField* key = form.FieldByName("For_Id");
    // Row 0 may only be renamed; a new key is refused with the rename-only message.
    ASSERT_TRUE(form.Locate("For_Id", 0));
    form.Edit();
    try {
        key->SetAsInteger(9);
        ADD_FAILURE() << "the key of row 0 changed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(LoadStr(msg::LookupOnlyRename), {LoadStr(msg::Form)}));
    }
    // The failed assignment leaves the old key in the field.
    EXPECT_EQ(key->AsInteger(), 0);
    form.Cancel();

    ASSERT_TRUE(form.Locate("For_Id", 2));  // the unit's form
    form.Edit();
    EXPECT_THROW(key->SetAsInteger(9), Exception);
    EXPECT_EQ(key->AsInteger(), 2);
    form.Cancel();

    // No unit uses form 4, so its key may change and the change is posted.
    ASSERT_TRUE(form.Locate("For_Id", 4));
    form.Edit();
    key->SetAsInteger(9);
    form.Post();
    EXPECT_TRUE(db.value("SELECT For_Id FROM FORM WHERE For_Form = 'Test'").toInt() == 9);
}

TEST_F(LookupRulesTest, ANewRowGetsTheHighestKeyAndOrderPlusOne)
{
    // Sports 0 to 8, orders 1 to 9.
    server.sportart.Append();
    // The base data holds sports 0 to 8, so the new key is 8 + 1 = 9, and the order is the highest
    // order 9 + 1 = 10.
    EXPECT_EQ(server.sportart.FieldByName("Spo_Id")->AsInteger(), 9);
    EXPECT_EQ(server.sportart.FieldByName("Spo_orderID")->AsInteger(), 10);
    server.sportart.Cancel();

    // An empty table: key and order 1; but the unit still names load type 4, which a new row
    // must not take over.
    db.exec("DELETE FROM BELART");
    server.belArt.Close();
    server.belArt.Open();
    server.belArt.Append();
    // The table is empty, yet the key is 5, not 1: the unit still names load type 4, so the new
    // key is placed above it.
    EXPECT_EQ(server.belArt.FieldByName("bea_ID")->AsInteger(), 5);
    EXPECT_EQ(server.belArt.FieldByName("bea_orderID")->AsInteger(), 1);
    server.belArt.Cancel();
    // With no unit naming a load type, an empty table starts at key 1.
    db.exec("UPDATE DATEN SET Belastungsart = NULL");
    server.belArt.Append();
    EXPECT_EQ(server.belArt.FieldByName("bea_ID")->AsInteger(), 1);
    server.belArt.Cancel();
}

TEST_F(LookupRulesTest, ThePeriodDefaultAndThePlanningFlagAreTypedAsTrueOrFalse)
{
    // The options dialog's pick lists offer "Wahr" and "Falsch" for both flags.
    for (TDataSet* ds : {static_cast<TDataSet*>(&server.sportart), static_cast<TDataSet*>(&server.form)}) {
        TField* f = ds->FieldByName(ds == &server.form ? "For_Planung" : "Spo_ZeitraumStandard");
        ds->Edit();
        // Only a case-insensitive "wahr" or "true" counts as true. "ja", an empty text and "wahr "
        // with a trailing blank all give false.
        for (const auto& [text, expected] :
             {std::pair{"WAHR", true}, std::pair{"true", true}, std::pair{"True", true}, std::pair{"Falsch", false},
              std::pair{"ja", false}, std::pair{"", false}, std::pair{"wahr ", false}}) {
            // The opposite value is set first, so every check proves that SetText changed the
            // field.
            f->SetAsBoolean(!expected);
            f->SetText(text);
            EXPECT_EQ(f->AsBoolean(), expected) << text;
        }
        ds->Cancel();
    }
}

TEST_F(LookupRulesTest, AUnitOfMeasureIsDeletedOnlyWhenItMayBeAndNoSportUsesIt)
{
    TDataSet& units = server.distancespeed;
    const int rows = units.RecordCount();
    // Unit 7 is built in. Its delete is refused without any message box, which is why no answer is
    // queued.
    ASSERT_TRUE(units.Locate("unt_id", 7));  // built in
    EXPECT_THROW(units.Delete(), EAbort);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    // Making both units editable and reopening the data set separates the built-in rule from the
    // in-use rule.
    db.exec("UPDATE unit SET unt_allawedit = 1 WHERE unt_id IN (3, 7)");
    units.Close();
    units.Open();
    // This unit is in use by a sport, so the delete is refused with the still-used message.
    ASSERT_TRUE(units.Locate("unt_id", 3));  // the swimmers' pace
    ScriptedAnswers::pushMessageAnswer(mrOk);
    EXPECT_THROW(units.Delete(), EAbort);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, Format(LoadStr(msg::LookupStillUsed), {LoadStr(msg::Unit)}));
    EXPECT_EQ(units.RecordCount(), rows);

    // Unit 7 is now editable and no sport uses it, so the row goes.
    ASSERT_TRUE(units.Locate("unt_id", 7));
    units.Delete();
    EXPECT_EQ(units.RecordCount(), rows - 1);
}

// ---------------------------------------------------------------------------------------------
// Equipment, best times, routes, diary and tools.

TEST_F(LookupRulesTest, NewEquipmentIsBoughtTodayAndInUse)
{
    // Fixes the clock, so the purchase date can be compared exactly.
    SetClock([] { return EncodeDate(2005, 6, 1); });
    TDataSet& eq = server.equipment;
    eq.Append();
    EXPECT_EQ(eq.FieldByName("equ_kaufdatum")->AsDateTime(), EncodeDate(2005, 6, 1));
    EXPECT_TRUE(eq.FieldByName("equ_aktuell")->AsBoolean());
    // New equipment also gets a default category.
    EXPECT_EQ(eq.FieldByName("equ_kategorie")->AsString(), "Keine Kategorie");
    eq.FieldByName("Bezeichnung")->SetAsString("Schuh");
    eq.FieldByName("Kilometer")->SetAsInteger(0);
    eq.Post();
    EXPECT_EQ(db.value("SELECT count(*) FROM EQUIPMENT").toInt(), 1);
}

TEST_F(LookupRulesTest, EquipmentAndBestTimesAreDeletedOnlyAfterYes)
{
    db.exec("INSERT INTO EQUIPMENT (Bezeichnung, Kilometer, equ_kategorie) VALUES ('Schuh', 0, 'Laufen')");
    db.exec("INSERT INTO bestzeit (bes_sportart, bes_meter, bes_kategorie) VALUES (1, 10000, 'Straße')");
    for (TDataSet* ds : {static_cast<TDataSet*>(&server.equipment), static_cast<TDataSet*>(&server.bestzeiten)}) {
        SCOPED_TRACE(ds->Name().toStdString());
        ds->Close();
        ds->Open();
        // "No" aborts the delete, leaving the one row in place; "Yes" on the next call deletes it.
        ScriptedAnswers::pushMessageAnswer(mrNo);
        EXPECT_THROW(ds->Delete(), EAbort);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::ConfirmDeleteRecord));
        EXPECT_EQ(ds->RecordCount(), 1);
        ScriptedAnswers::pushMessageAnswer(mrYes);
        ds->Delete();
        EXPECT_TRUE(ds->IsEmpty());
    }
}

TEST_F(LookupRulesTest, TheManagersAreRefreshedOnlyWhileTheyExist)
{
    db.exec("INSERT INTO EQUIPMENT (Bezeichnung, Kilometer, equ_kategorie) VALUES ('Schuh', 0, 'Laufen')");
    db.exec("INSERT INTO bestzeit (bes_sportart, bes_meter, bes_kategorie) VALUES (1, 10000, 'Straße')");
    db.exec("INSERT INTO STRECKE (Name, str_kategorie) VALUES ('Runde', 'Wald')");
    for (TDataSet* ds : {static_cast<TDataSet*>(&server.equipment), static_cast<TDataSet*>(&server.bestzeiten),
                         static_cast<TDataSet*>(&server.strecke)}) {
        ds->Close();
        ds->Open();
    }
    // While views.managers is false, no open or move reaches any manager view.
    EXPECT_TRUE(views.calls.isEmpty());

    // With managers present, moving to the first row refreshes that table's views in the order
    // shown.
    views.managers = true;
    server.equipment.First();
    EXPECT_EQ(views.calls, QStringList({"eq.fillTreeView", "eq.showUsage", "eq.synchronizeOverview"}));
    views.calls.clear();
    server.bestzeiten.First();
    EXPECT_EQ(views.calls, QStringList({"bes.fillTreeView", "bes.synchronizeOverview"}));
    views.calls.clear();
    server.strecke.First();
    EXPECT_EQ(views.calls, QStringList({"str.fillTreeView", "str.synchronizeOverview", "str.chart"}));
}

TEST_F(LookupRulesTest, AStoredBestTimeIsApplaudedInTheManager)
{
    QStringList played;
    // The previous player is kept and put back at the end, so other tests play through it again.
    auto previous = SetSoundPlayer(std::make_unique<RecordingPlayer>(played));
    TDataSet& best = server.bestzeiten;
    auto store = [&](const char* category) {
        best.Append();
        best.FieldByName("bes_sportart")->SetAsInteger(1);
        best.FieldByName("bes_meter")->SetAsInteger(5000);
        best.FieldByName("bes_zeit")->SetAsDateTime(EncodeTime(0, 19, 30, 0));
        best.FieldByName("bes_kategorie")->SetAsString(category);
        best.Post();
    };
    // views.managers is still false here, so storing the time plays nothing.
    store("Bahn");  // stored elsewhere (an import): quiet
    EXPECT_TRUE(played.isEmpty());
    views.managers = true;
    store("Straße");
    EXPECT_EQ(played, QStringList({BestTimeSoundFile()}));
    EXPECT_TRUE(BestTimeSoundFile().endsWith("/klatschen.wav"));

    // A best time with a category alone (no sport, date, distance or time) is refused as
    // incomplete: not stored, not applauded. One of them is enough to keep it.
    best.Append();
    best.FieldByName("bes_kategorie")->SetAsString("Halle");
    // The check runs before storing: a category alone is refused, and the data set stays in insert
    // mode, so the record can still be completed.
    EXPECT_EQ(messageOf<EDatabaseError>([&] { best.Post(); }),
              "Die Bestzeit ist unvollständig: Sie hat weder Sportart noch Datum, Distanz oder Zeit.");
    EXPECT_EQ(best.State(), dsInsert);
    // A date alone is enough to make the record acceptable.
    best.FieldByName("bes_datum")->SetAsDateTime(EncodeDate(2024, 3, 1));
    best.Post();
    EXPECT_EQ(played.size(), 2);
    // Three rows are stored: "Bahn", "Straße" and "Halle".
    EXPECT_EQ(db.value("SELECT count(*) FROM bestzeit").toInt(), 3);
    SetSoundPlayer(std::move(previous));
}

TEST_F(LookupRulesTest, TheSystemPlayerStaysSilentWithoutAFileOrDevice)
{
    // With no player set, SoundPlayer() plays through the system player. It must not throw for a
    // missing file, nor for a header-only WAV with zero sizes.
    auto previous = SetSoundPlayer(nullptr);
    EXPECT_NO_THROW(SoundPlayer().play(BestTimeSoundFile()));  // no such file beside the test program
    const QString wav = db.folder().write("leer.wav", QByteArray("RIFF\0\0\0\0WAVE", 12));
    EXPECT_NO_THROW(SoundPlayer().play(wav));
    SetSoundPlayer(std::move(previous));
}

TEST_F(LookupRulesTest, RoutePointsAreClosedWhileTheirRouteIsEdited)
{
    db.exec("INSERT INTO STRECKE (StrIndex, Name, str_kategorie) VALUES (1, 'Runde', 'Wald')");
    db.exec("INSERT INTO streckez (StrIndex, Meter, Hoehe) VALUES (1, 0, 100), (1, 500, 120)");
    server.strecke.Close();
    server.strecke.Open();
    server.strPunkte.Close();
    server.strPunkte.Open();
    // Both points belong to route 1, the route the data set has open.
    EXPECT_EQ(server.strPunkte.RecordCount(), 2);

    server.strecke.Edit();
    // Editing the route closes its points; posting opens them again with both rows.
    EXPECT_FALSE(server.strPunkte.Active());
    server.strecke.FieldByName("Land")->SetAsString("D");
    server.strecke.Post();
    EXPECT_EQ(server.strPunkte.RecordCount(), 2);

    server.strecke.Append();
    EXPECT_FALSE(server.strPunkte.Active());
    server.strecke.Cancel();
    // Cancelling an append also reopens the points.
    EXPECT_TRUE(server.strPunkte.Active());

    views.managers = true;
    views.calls.clear();
    server.strPunkte.Delete();
    // Deleting a point redraws the chart last.
    EXPECT_EQ(views.calls.last(), "str.chart");
}

TEST_F(LookupRulesTest, ANewDiaryEntryIsDatedWithTheCalendarsDay)
{
    SetClock([] { return EncodeDate(2005, 6, 1); });
    // The clock and the calendar's selected day differ, so the check shows which one the new entry
    // takes.
    views.selectedDay = EncodeDate(2005, 5, 20);
    TDataSet& diary = server.tagebuch;
    diary.Append();
    diary.FieldByName("tgb_memo")->SetAsString("Ruhetag");
    diary.Post();
    EXPECT_EQ(db.value("SELECT tgb_datum FROM tagebuch").toDouble(), EncodeDate(2005, 5, 20));

    // An entry that is only changed keeps its day.
    views.selectedDay = EncodeDate(2005, 5, 21);
    // Editing does not move the entry to the newly selected day.
    diary.Edit();
    diary.FieldByName("tgb_memo")->SetAsString("Ruhetag!");
    diary.Post();
    EXPECT_EQ(db.value("SELECT tgb_datum FROM tagebuch").toDouble(), EncodeDate(2005, 5, 20));
}

TEST_F(LookupRulesTest, TheToolsCatalogueShowsHtmlTools)
{
    db.exec("INSERT INTO tools (too_Name, too_kategorie, too_filename, too_html) VALUES "
            "('Rechner', 'A', 'rechner.html', 1), ('Programm', 'B', 'prog.exe', 0), ('Leer', 'C', '', 1)");
    views.managers = true;
    server.tools.Close();
    server.tools.Open();
    // Moving through the rows calls navigate only for the HTML tool with a file name, not for the
    // program or for the empty name.
    server.tools.Next();
    server.tools.Next();
    EXPECT_EQ(views.calls.filter("navigate"), QStringList({"navigate rechner.html"}));
}

// ---------------------------------------------------------------------------------------------
// Calculated fields of the statistics and explorer queries.

TEST_F(LookupRulesTest, TheExplorerShowsDistancesInTheSportsUnit)
{
    server.explorer.Close();
    server.explorer.Open();
    ASSERT_EQ(server.explorer.RecordCount(), 1);
    // 10500 metres are shown in sport 1's unit as 10,5 kilometres, with a decimal comma.
    EXPECT_EQ(server.explorer.FieldByName("distanz")->AsString(), "10,5 Kilometer");
}

TEST_F(LookupRulesTest, ThePeriodStatisticsShowWeekdayPaceAndSpeed)
{
    server.zeitraum.Open();
    TDataSet& z = server.zeitraum;
    ASSERT_TRUE(z.Locate("dat_Id", 1));
    // 12 February 2004 was a Thursday; 10.5 km in 45 minutes.
    EXPECT_EQ(z.FieldByName("Tag")->AsString(), FormatDateTime("ddd", EncodeDate(2004, 2, 12)) + ".");
    // 45 minutes over 10.5 km is 257.142 seconds per km, which is 257142 ms.
    EXPECT_EQ(ms(z.FieldByName("minkm")), 257142);
    // 10.5 km in 0.75 hours is 14 km/h.
    EXPECT_NEAR(z.FieldByName("kmh")->AsFloat(), 14.0, 1e-9);
    // 257.142 seconds is shown to the whole second as 4 min 17 s per km.
    EXPECT_EQ(z.FieldByName("lSpeed")->AsString(), "00:04:17 min/km");

    // The older statistics query gives the same weekday for the unit.
    server.zeitraum_old.Open();
    server.zeitraum_old.First();
    EXPECT_EQ(server.zeitraum_old.FieldByName("Tag")->AsString(), FormatDateTime("ddd", EncodeDate(2004, 2, 12)) + ".");
}
