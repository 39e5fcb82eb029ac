// The rules of the training units: a new unit's date and carried-over values, the block that a
// new unit gets (in one transaction with the unit), the block warnings, pace and speed, the
// distance in the sport's unit, and the windows refreshed when the current unit changes.
#include <optional>

#include "core/orvtools.h"
#include "core/programkeys.h"
#include "core/entrywindowview.h"
#include "core/equipmenttoolview.h"
#include "core/mainwindowview.h"
#include "core/navigatorview.h"
#include "core/quickstatview.h"
#include "core/shownrowsview.h"
#include "core/views.h"
#include "platform/vcl/registry.h"
#include "tests/core/dbserverfixture.h"

namespace {

// Records the window operations the rules call, and answers their questions as set. Every view
// of the unit rules exists while the recorder is attached.
class RecordingViews {
public:
    // Detaches on destruction as well, so the five member views are unregistered before their
    // storage goes away.
    ~RecordingViews() { detach(); }
    void attach()
    {
        // Registers each member under its own view interface, so the rules' calls to these windows
        // land in calls and their questions are answered from the public fields below.
        RegisterView<MainWindowView>(&main_);
        RegisterView<NavigatorView>(&navigator_);
        RegisterView<EntryWindowView>(&entry_);
        RegisterView<EquipmentToolView>(&equipment_);
        RegisterView<QuickStatView>(&quickStat_);
    }
    void detach()
    {
        UnregisterView<MainWindowView>(&main_);
        UnregisterView<NavigatorView>(&navigator_);
        UnregisterView<EntryWindowView>(&entry_);
        UnregisterView<EquipmentToolView>(&equipment_);
        UnregisterView<QuickStatView>(&quickStat_);
    }

    // Only the calls that are no colours.
    QStringList operations() const
    {
        // Colour and font calls are dropped so that tests of the refresh order compare only the
        // refresh steps; the colour tests read calls directly.
        QStringList ops;
        for (const QString& c : calls)
            if (!c.startsWith("color ") && !c.startsWith("font "))
                ops << c;
        return ops;
    }

    // Every recorded call in order, e.g. "navigatorSelectCurrentUnit" or "color DBLookupComboBox3
    // ff"; tests clear it just before the step they watch.
    QStringList calls;
    // The answers the windows give to the rules' questions. Tests set them to choose which refresh
    // steps run: for example, quickWeek and quickBlock make the quick statistics report both
    // buttons down, and so both get clicked.
    TToolView tool = TToolView::None;
    TNavigatorView navigator = TNavigatorView::None;
    bool navButton9Down = false;
    bool entryVisible = false;
    bool entryFocus = false;
    bool splitPage = false;
    bool quickWeek = false;
    bool quickBlock = false;

private:
    // Records only the panel button click; the tool and navigator it reports come from the
    // recorder's fields, and its other members do nothing or return empty.
    struct Main : MainWindowView {
        RecordingViews& r;
        explicit Main(RecordingViews& owner) : r(owner) {}
        TToolView getTool() const override { return r.tool; }
        TNavigatorView getNavigator() const override { return r.navigator; }
        void XPButton1Click(QObject*) override { r.calls << "mainXPButton1Click"; }
        // What only the subsystems' windows ask of it.
        QWidget* asWidget() override { return nullptr; }
        QWidget* workArea() const override { return nullptr; }
        void setNavigator(TNavigatorView) override {}
        void setTool(TToolView, bool) override {}
        void showToolMenuItem(ToolMenuItem) override {}
        void setToolButtonItem(ToolMenuItem) override {}
        bool showHelp(quint16, const QString&, bool&) override { return false; }
        TAction* mainAction(MainAction) const override { return nullptr; }
        void orvAdvancedDrawItem(const TFlatMenuItem&, QPainter&, const QRect&, QStyle::State) override {}
        void orvMeasureItem(const TFlatMenuItem&, const QFontMetrics&, int&, int&) override {}
    };
    struct Navigator : NavigatorView {
        RecordingViews& r;
        explicit Navigator(RecordingViews& owner) : r(owner) {}
        // Button1Click, selectCurrentUnit and ChangeNavItem are recorded; the state of button 9
        // comes from navButton9Down; SpeedButton3Click is not recorded.
        void Button1Click(QObject*) override { r.calls << "navigatorButton1Click"; }
        void selectCurrentUnit() override { r.calls << "navigatorSelectCurrentUnit"; }
        void SpeedButton3Click(QObject*) override {}
        void ChangeNavItem() override { r.calls << "navigatorChangeNavItem"; }
        bool XPButton9Down() const override { return r.navButton9Down; }
        std::optional<bool> unitShownWithSplits(int) const override { return std::nullopt; }
    };
    struct Entry : EntryWindowView {
        RecordingViews& r;
        explicit Entry(RecordingViews& owner) : r(owner) {}
        bool Visible() const override { return r.entryVisible; }
        bool hasOwnFocus() const override { return r.entryFocus; }
        bool splitPageShown() const override { return r.splitPage; }
        void updateZwSql() override { r.calls << "eingabeUpdateZwSql"; }
        void fillZwGrid() override { r.calls << "eingabeFillZwGrid"; }
        void repaintZwGrid() override {}
        // A colour is recorded as lowercase hex after "color" and the control's name. A font entry
        // follows only when a font colour is given, so a box whose font colour is left as it is
        // yields a single entry.
        void setControlColors(const QString& control, TColor color, std::optional<TColor> fontColor) override
        {
            r.calls << QString("color %1 %2").arg(control).arg(color, 0, 16);
            if (fontColor)
                r.calls << QString("font %1 %2").arg(control).arg(*fontColor, 0, 16);
        }
        // What only the imports ask of it.
        bool hrmTabActive() const override { return false; }
        void showSplitTab() override {}
        void leaveTimeAndPulse() override {}
    };
    struct EquipmentTool : EquipmentToolView {
        RecordingViews& r;
        explicit EquipmentTool(RecordingViews& owner) : r(owner) {}
        // Only showing the form is recorded, which lets the refresh tests see where the equipment
        // view falls in the order.
        void FormShow(QObject*) override { r.calls << "toolEqFormShow"; }
    };
    struct QuickStat : QuickStatView {
        RecordingViews& r;
        explicit QuickStat(RecordingViews& owner) : r(owner) {}
        // The two buttons report quickWeek and quickBlock, and their clicks are recorded
        // separately.
        bool XPButton1Down() const override { return r.quickWeek; }
        bool XPButton2Down() const override { return r.quickBlock; }
        void XPButton1Click(QObject*) override { r.calls << "quickStatXPButton1Click"; }
        void XPButton2Click(QObject*) override { r.calls << "quickStatXPButton2Click"; }
    };

    Main main_{*this};
    Navigator navigator_{*this};
    Entry entry_{*this};
    EquipmentTool equipment_{*this};
    QuickStat quickStat_{*this};
};

TDateTime day(int y, int m, int d)
{
    // A whole-day TDateTime for a calendar date, with no time part.
    return EncodeDate(y, m, d);
}

TDateTime ms(int64_t milliseconds)
{
    // TDateTime counts days, so milliseconds are divided by 86 400 000: 3 000 000 ms gives
    // 0.034722… of a day, i.e. 50:00.
    return milliseconds / 86400000.0;
}

QString num(double v)
{
    // Seventeen significant digits write a double back exactly, so dates and times spliced into
    // SQL compare equal when they are read again.
    return QString::number(v, 'g', 17);
}

// A DATEN row with defaults: sport 1, 10 000 m in 50:00, form 1. block, gewicht and fett are SQL
// literals spliced into the INSERT as they stand, so "NULL" leaves the column empty and "70.5"
// stores a number.
struct Unit {
    TDateTime datum;
    int sport = 1;
    int meter = 10000;
    int64_t zeitMs = 3000000;  // 50:00
    QString block = "NULL";
    QString gewicht = "NULL";
    QString fett = "NULL";
    int form = 1;
};

// The fixed day the test clock reports. A new unit that carries no date takes this one, and it
// shows up in block names.
const TDateTime kToday = EncodeDate(2010, 3, 15);

}  // namespace

class UnitRulesTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. Views are attached next so the rules find them as soon as
        // the file opens. German format settings fix the decimal comma and day names the tests
        // expect ("10,5", "Mi."). The clock is pinned to 10:30 on kToday, and DateNextDay is
        // removed so each test starts with the setting absent.
        DataModuleTest::SetUp();
        views.attach();
        savedSettings = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        SetClock([] { return kToday + EncodeTime(10, 30, 0, 0); });
        setDateNextDay(std::nullopt);
    }
    void TearDown() override
    {
        // Undoes SetUp; the views are detached only after the base teardown has run.
        setDateNextDay(std::nullopt);
        SetClock({});
        FormatSettings() = savedSettings;
        DataModuleTest::TearDown();
        views.detach();
    }

    static void setDateNextDay(std::optional<bool> on)
    {
        // The setting lives under the program's key in HKEY_LOCAL_MACHINE, and OpenKey's true
        // creates that key if it is missing. nullopt deletes the value, and only if present, so
        // "absent" is a state distinct from false.
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.OpenKey(QString::fromLatin1(kProgramRegistryKey), true);
        if (on)
            reg.WriteBool("DateNextDay", *on);
        else if (reg.ValueExists("DateNextDay"))
            reg.DeleteValue("DateNextDay");
    }

    // Adds a unit to the file (before open) and returns its id.
    int addUnit(const Unit& u)
    {
        // Belastungsart and Belastungsstufe are fixed at 1 and Hoehendifferenz at 0; the time is
        // stored as a fraction of a day.
        db.exec(
            QString("INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                    "Hoehendifferenz, Gewicht, Fett, trainingsblock) VALUES (%1, %2, %3, %4, %5, 1, 1, 0, %6, %7, %8)")
                .arg(num(u.datum), num(ms(u.zeitMs)))
                .arg(u.meter)
                .arg(u.sport)
                .arg(u.form)
                .arg(u.gewicht, u.fett, u.block));
        // Relies on the row just inserted having the largest dat_Id.
        return db.value("SELECT max(dat_Id) FROM DATEN").toInt();
    }
    void addBlock(int id, TDateTime created)
    {
        // The %1 fills both the key and the name, so block 3 is called 'Block 3'; sport and form
        // are fixed at 1.
        db.exec(QString("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                        "VALUES (%1, 'Block %1', %2, 1, 1)")
                    .arg(id)
                    .arg(num(created)));
    }
    int count(const QString& sql) const { return db.value(sql).toInt(); }

    // A failed ASSERT in this void helper ends only the helper, not the calling test.
    void gotoUnit(int id) { ASSERT_TRUE(server.daten.Locate("dat_Id", id)); }

    // Fills the required fields of a new unit that the rules leave open.
    void fillNewUnit(int sport = 1, int form = 1)
    {
        // Sets the fields a save requires that the insert rules leave empty: sport, form, both
        // load fields and a 50:00 time. Datum is left either to the test or to the carried date.
        server.daten.FieldByName("Sportart")->SetAsInteger(sport);
        server.daten.FieldByName("Form")->SetAsInteger(form);
        server.daten.FieldByName("Belastungsart")->SetAsInteger(1);
        server.daten.FieldByName("Belastungsstufe")->SetAsInteger(1);
        server.daten.FieldByName("Zeit")->SetAsDateTime(ms(3000000));
    }

    RecordingViews views;
    TFormatSettings savedSettings;
};

// ---------------------------------------------------------------------------------------------
// A new unit.

TEST_F(UnitRulesTest, NewUnitTakesDateAndBodyValuesFromPreviousOrNewestUnit)
{
    // The unit current at the insert carries 70.5 and 12.25; the later unit carries 72 and 14.
    const int previous = addUnit({day(2004, 5, 12), 1, 10000, 3000000, "NULL", "70.5", "12.25"});
    addUnit({day(2004, 6, 1), 1, 10000, 3000000, "NULL", "72", "14"});
    open();

    struct Case {
        const char* name;
        std::optional<bool> nextDay;
        TDateTime datum;
        double gewicht, fett;
    };
    // Only DateNextDay true carries values from the current unit: its date plus one day (12.05
    // becomes 13.05.2004), its weight and its fat. Absent or false gives kToday and the later
    // unit's body values.
    for (const Case& c : {Case{"absent", std::nullopt, kToday, 72, 14}, Case{"false", false, kToday, 72, 14},
                          Case{"true", true, day(2004, 5, 13), 70.5, 12.25}}) {
        setDateNextDay(c.nextDay);
        gotoUnit(previous);
        server.daten.Insert();
        EXPECT_EQ(server.daten.FieldByName("Datum")->AsDateTime(), c.datum) << c.name;
        EXPECT_EQ(server.daten.FieldByName("Gewicht")->AsFloat(), c.gewicht) << c.name;
        EXPECT_EQ(server.daten.FieldByName("Fett")->AsFloat(), c.fett) << c.name;
        // The declared defaults.
        for (const char* f : {"Hoehendifferenz", "Puls", "Gli", "User2", "Maxpuls", "kcal", "platz", "akplatz"})
            EXPECT_EQ(server.daten.FieldByName(f)->AsString(), "0") << c.name << " " << f;
        EXPECT_TRUE(server.daten.FieldByName("Ort")->IsNull());
        // Finding these values must not open allDaten.
        EXPECT_FALSE(server.allDaten.Active());
        // Dropping the insert lets the next case start from the previous unit again.
        server.daten.Cancel();
    }
}

TEST_F(UnitRulesTest, NewUnitWithoutPreviousUnitHasNoDateAndIsRefusedWithoutBlock)
{
    // This unit is deleted behind the module's back below, so with DateNextDay on there is no
    // current row left to carry a date from.
    const int previous = addUnit({day(2004, 5, 12)});
    addUnit({day(2004, 6, 1), 1, 10000, 3000000, "NULL", "72", "14"});
    open();
    setDateNextDay(true);
    gotoUnit(previous);
    // Another program deletes the unit that is current here.
    db.exec(QString("DELETE FROM DATEN WHERE dat_Id = %1").arg(previous));

    server.daten.Insert();
    EXPECT_TRUE(server.daten.FieldByName("Datum")->IsNull());
    EXPECT_EQ(server.daten.FieldByName("Gewicht")->AsFloat(), 72);  // from the newest unit
    fillNewUnit();
    // A unit without a date cannot have its block named, so the save is refused and the row stays
    // in insert. Neither a block nor a unit is written; the one row counted is the later unit.
    EXPECT_THROW(server.daten.Post(), EDatabaseError);
    EXPECT_EQ(server.daten.State(), dsInsert);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), 1);

    // Once the same row has a date, it saves and gets its single block.
    server.daten.FieldByName("Datum")->SetAsDateTime(day(2004, 5, 20));
    server.daten.Post();
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 1);
}

// ---------------------------------------------------------------------------------------------
// Saving and the training block.

TEST_F(UnitRulesTest, SavingANewUnitCreatesItsBlockWithTheNextKey)
{
    addBlock(3, day(2004, 1, 1));
    open();
    // A block created elsewhere after the blocks were read still counts for the next key.
    addBlock(7, day(2004, 2, 1));

    // When the file was opened only block 3 existed; block 7 was added afterwards.
    server.daten.Insert();
    fillNewUnit(1, 1);
    server.daten.FieldByName("Datum")->SetAsDateTime(day(2004, 5, 12) + EncodeTime(14, 30, 0, 0));
    // The save takes the highest key in the database at that moment, 7, and gives the new block 8,
    // so blocks 3, 7 and 8 make three.
    server.daten.Post();

    const int unit = server.daten.FieldByName("dat_Id")->AsInteger();
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 3);
    EXPECT_EQ(db.value(QString("SELECT trainingsblock FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 8);
    // The stored date drops the 14:30, and the block's creation date and name use the same day.
    EXPECT_EQ(db.value(QString("SELECT Datum FROM DATEN WHERE dat_Id = %1").arg(unit)).toDouble(), day(2004, 5, 12));
    // The name is built from the form's name, the sport's name and the unit's date in German
    // format.
    EXPECT_EQ(db.value("SELECT trb_Name FROM TRAININGSBLOCK WHERE trb_Id = 8").toString(),
              "Training: Laufen am 12.05.2004");
    EXPECT_EQ(db.value("SELECT trb_created FROM TRAININGSBLOCK WHERE trb_Id = 8").toDouble(), day(2004, 5, 12));
    EXPECT_EQ(db.value("SELECT trb_sportart FROM TRAININGSBLOCK WHERE trb_Id = 8").toInt(), 1);
    EXPECT_EQ(db.value("SELECT trb_form FROM TRAININGSBLOCK WHERE trb_Id = 8").toInt(), 1);
    // The unit shows its block's name at once, and the block manager lists it.
    EXPECT_EQ(server.daten.FieldByName("trbname")->AsString(), "Training: Laufen am 12.05.2004");
    EXPECT_TRUE(server.trainblockman.Locate("trb_Id", 8));
    // The transaction that holds block and unit is closed again after the save.
    EXPECT_FALSE(server.orvDB.InTransaction());

    // An edited unit never gets another block.
    server.daten.Edit();
    server.daten.FieldByName("Ort")->SetAsString("Park");
    server.daten.Post();
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 3);

    // A second new unit gets the next key.
    server.daten.Insert();
    fillNewUnit(2, 2);
    server.daten.Post();
    // This unit was given no date, so it took kToday with DateNextDay absent; its block's name
    // shows that date with form 2's and sport 2's names.
    EXPECT_EQ(server.daten.FieldByName("trainingsblock")->AsInteger(), 9);
    EXPECT_EQ(db.value("SELECT trb_Name FROM TRAININGSBLOCK WHERE trb_Id = 9").toString(),
              "Wettkampf: Radfahren am 15.03.2010");
}

TEST_F(UnitRulesTest, NewUnitWithABlockKeepsIt)
{
    addBlock(4, day(2004, 5, 30));
    open();
    server.daten.Insert();
    fillNewUnit();
    server.daten.FieldByName("Datum")->SetAsDateTime(day(2004, 5, 12));
    server.daten.FieldByName("trainingsblock")->SetAsInteger(4);
    // A unit saved with a block already set keeps block 4, and no block is written for it.
    server.daten.Post();
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 1);
    // count reads the first column of the first row, here the only unit's block, 4.
    EXPECT_EQ(count("SELECT trainingsblock FROM DATEN"), 4);
}

TEST_F(UnitRulesTest, RefusedOrFailingSaveLeavesNoBlock)
{
    // The trigger makes the database itself refuse a row whose Ort is 'verboten', after the rules
    // have already made its block.
    db.exec("CREATE TRIGGER refuse_unit BEFORE INSERT ON DATEN WHEN NEW.Ort = 'verboten' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    open();

    server.daten.Insert();
    fillNewUnit();
    server.daten.FieldByName("Belastungsart")->Clear();  // a required field is missing
    // A missing required field refuses the save before any block is made.
    EXPECT_THROW(server.daten.Post(), EDatabaseError);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 0);

    server.daten.FieldByName("Belastungsart")->SetAsInteger(1);
    server.daten.FieldByName("Ort")->SetAsString("verboten");  // the database refuses the row
    // When the database refuses the row, the block made for it is rolled back, trainingsblock is
    // empty again, the transaction is closed and the module's block table stays empty.
    EXPECT_THROW(server.daten.Post(), EDatabaseError);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 0);
    EXPECT_TRUE(server.daten.FieldByName("trainingsblock")->IsNull());
    EXPECT_FALSE(server.orvDB.InTransaction());
    EXPECT_TRUE(server.trainblock.IsEmpty());

    // Corrected, the unit is saved with exactly one block.
    server.daten.FieldByName("Ort")->SetAsString("Park");
    // The corrected save then produces exactly one block, and the unit refers to it.
    server.daten.Post();
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM DATEN WHERE trainingsblock = (SELECT trb_Id FROM TRAININGSBLOCK)"), 1);
}

TEST_F(UnitRulesTest, ANewUnitsSaveRefreshesTheBlockManagerInsideItsTransaction)
{
    addBlock(3, day(2004, 1, 1));
    addBlock(5, day(2004, 2, 1));
    db.exec("CREATE TRIGGER refuse_unit BEFORE INSERT ON DATEN WHEN NEW.Ort = 'verboten' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    open();
    // The manager stands on block 3, so the test can check that it returns there after the refused
    // save.
    ASSERT_TRUE(server.trainblockman.Locate("trb_Id", 3));

    // What the block manager's list sees each time trainblockman opens.
    struct Opening {
        bool inTransaction;
        int blocks;
    };
    QList<Opening> openings;
    // The link fires when trainblockman opens or closes; each opening records whether a
    // transaction is running and how many blocks the list holds.
    TDataLink link;
    link.SetDataSource(server.FindDataSource("dstrainblockman"));
    link.OnActiveChanged = [&] {
        if (server.trainblockman.Active())
            openings << Opening{server.orvDB.InTransaction(), server.trainblockman.RecordCount()};
    };

    // Refused by the database: the block manager is as it was, on the same block.
    server.daten.Insert();
    fillNewUnit();
    server.daten.FieldByName("Ort")->SetAsString("verboten");
    EXPECT_THROW(server.daten.Post(), EDatabaseError);
    // The refused save opens the list twice. The first time is inside the transaction, with the
    // uncommitted block among three; the second is after the rollback, with the original two, and
    // the cursor is back on block 3.
    ASSERT_EQ(openings.size(), 2);
    EXPECT_TRUE(openings[0].inTransaction);
    EXPECT_EQ(openings[0].blocks, 3);  // the new block, before the unit is written
    EXPECT_EQ(openings[1].blocks, 2);
    EXPECT_EQ(server.trainblockman.RecordCount(), 2);
    EXPECT_EQ(server.trainblockman.FieldByName("trb_Id")->AsInteger(), 3);

    // Saved: the new block is in the list, and the blocks are in creation-date order again.
    openings.clear();
    server.daten.FieldByName("Ort")->SetAsString("Park");
    // The saved unit opens the list once, inside its transaction, with three blocks, and
    // trainblock's order is set back to TRB_created.
    server.daten.Post();
    ASSERT_EQ(openings.size(), 1);
    EXPECT_TRUE(openings[0].inTransaction);
    EXPECT_EQ(openings[0].blocks, 3);
    EXPECT_EQ(server.trainblock.IndexFieldNames(), "TRB_created");

    // A new unit that has its block refreshes the list too, without a block being written.
    openings.clear();
    // A new unit that already has block 5 still refreshes the list once, but writes no fourth
    // block.
    server.daten.Insert();
    fillNewUnit();
    server.daten.FieldByName("trainingsblock")->SetAsInteger(5);
    server.daten.FieldByName("Datum")->SetAsDateTime(day(2004, 1, 20));
    server.daten.Post();
    EXPECT_EQ(openings.size(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 3);
    link.SetDataSource(nullptr);
}

TEST_F(UnitRulesTest, NewUnitsSavedInBulkWorkJoinItsTransaction)
{
    open();
    // Bulk work (an import) runs in one transaction and detaches the after-save rule.
    server.daten.AfterPost = nullptr;
    server.orvDB.BeginTrans();
    auto add = [this](bool complete) {
        server.daten.Insert();
        fillNewUnit();
        if (!complete)
            server.daten.FieldByName("Belastungsart")->Clear();
        server.daten.Post();
    };
    add(true);
    // The refused save takes back its own block within the caller's transaction, and the caller's
    // Cancel leaves insert mode.
    EXPECT_THROW(add(false), EDatabaseError);  // refused: takes its block back
    EXPECT_TRUE(server.daten.FieldByName("trainingsblock")->IsNull());
    server.daten.Cancel();
    add(true);
    // The rules join the caller's transaction rather than close it. After the commit no nested
    // level stays open, each of the two saved units has its own block, and the refused one's block
    // is not among them.
    server.orvDB.CommitTrans();

    // The caller's commit writes the units with their blocks; no level of the rules stays open.
    EXPECT_FALSE(server.orvDB.InTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 2);
    EXPECT_EQ(
        count("SELECT count(DISTINCT t.trb_Id) FROM DATEN d JOIN TRAININGSBLOCK t ON t.trb_Id = d.trainingsblock"), 2);
}

TEST_F(UnitRulesTest, BlockThatCannotBeNamedRefusesTheSaveWithAMessage)
{
    open();
    server.daten.Insert();
    fillNewUnit(1, 99);  // no form 99
    // Form 99 has no row, so the block cannot be named. The error names the block, nothing is
    // written, the transaction is closed and the row stays in insert so it can be corrected.
    try {
        server.daten.Post();
        FAIL() << "saved without its block";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Trainingsblock")) << e.Message().toStdString();
    }
    EXPECT_EQ(server.daten.State(), dsInsert);
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), 0);
    EXPECT_FALSE(server.orvDB.InTransaction());
}

TEST_F(UnitRulesTest, UnitDatedAfterItsBlockIsSavedAndWarnedAbout)
{
    addBlock(3, day(2004, 5, 1));
    // The unit belongs to block 3 and is dated on the block's creation day.
    const int unit = addUnit({day(2004, 5, 1), 1, 10000, 3000000, "3"});
    open();
    gotoUnit(unit);

    server.daten.Edit();
    server.daten.FieldByName("Datum")->SetAsDateTime(day(2004, 5, 1));
    // A date equal to the block's creation day raises no message.
    server.daten.Post();
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    // The queued answer is used by the next message. After the warning the save still goes ahead
    // and stores the later date.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    server.daten.Edit();
    server.daten.FieldByName("Datum")->SetAsDateTime(day(2004, 5, 20));
    server.daten.Post();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtWarning);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::UnitAfterBlockDate));
    EXPECT_EQ(db.value(QString("SELECT Datum FROM DATEN WHERE dat_Id = %1").arg(unit)).toDouble(), day(2004, 5, 20));
}

TEST_F(UnitRulesTest, DeletingTheLastUnitOfABlockOffersToDeleteTheBlock)
{
    struct Case {
        TModalResult answer;
        int blocksLeft;
    };
    for (const Case& c : {Case{mrYes, 0}, Case{mrNo, 1}}) {
        // Each case starts from empty tables with one block holding two units, and opens the file
        // afresh.
        db.exec("DELETE FROM DATEN; DELETE FROM TRAININGSBLOCK;");
        addBlock(3, day(2004, 5, 1));
        const int first = addUnit({day(2004, 5, 1), 1, 10000, 3000000, "3"});
        const int second = addUnit({day(2004, 5, 1), 1, 10000, 3000000, "3"});
        open();

        // The block still has a unit: no question.
        gotoUnit(first);
        server.daten.Delete();
        EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

        // The second delete empties the block, so the question appears only now. Yes deletes the
        // block and leaves 0; No keeps it and leaves 1.
        ScriptedAnswers::pushMessageAnswer(c.answer);
        gotoUnit(second);
        server.daten.Delete();
        ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::DeleteEmptyBlock));
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtConfirmation);
        EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), c.blocksLeft);
        // Closing the file and clearing the answers lets the next case open from scratch.
        server.closeDatabase();
        ScriptedAnswers::clear();
    }
}

TEST_F(UnitRulesTest, DeletingAUnitWithoutBlockAsksNothing)
{
    const int unit = addUnit({day(2004, 5, 1)});
    addUnit({day(2004, 5, 2)});
    open();
    gotoUnit(unit);
    // This unit has no block, so there is nothing to offer deleting.
    server.daten.Delete();
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Pace, speed and the calculated fields.

TEST_F(UnitRulesTest, PaceAndSpeed)
{
    // A sport timed in minutes per mile and one whose speed unit goes missing while open (the
    // checks at open repair such sports).
    db.exec("INSERT INTO sportart (Spo_Id, Spo_Name, Spo_Farbe, Spo_ZeitraumStandard, Spo_speed, Spo_distance, "
            "Spo_orderID) VALUES (20, 'Meilen', -1, 1, 2, 7, 20), (21, 'Kaputt', -1, 1, 1, 5, 21)");
    open();
    // Spo_speed is broken only after open, so the checks at open cannot repair it and the
    // calculations meet a speed unit that does not exist.
    ASSERT_TRUE(server.sportart.Locate("Spo_Id", 21));
    server.sportart.Edit();
    server.sportart.FieldByName("Spo_speed")->SetAsInteger(99);
    server.sportart.Post();

    struct Case {
        const char* name;
        TDateTime duration;
        int metres;
        int sport;
        double paceMs;
        double kmh;
    };
    // Worked numbers: 10 km in 50:00 gives 3 000 000 / 10 = 300 000 ms (5:00) per km and 10 /
    // (50/60) = 12 km/h; per mile the pace is 300 000 × 1.609344 ms. 33 000 099 ms over 10 km is 3
    // 300 009.9 ms, expected as 3 300 010. In "1 + 50:00" the whole day stays a whole day beside
    // the 5:00, and the speed uses only the 50:00.
    const double mile = 1.609344;
    for (const Case& c : {
             Case{"10 km in 50:00", ms(3000000), 10000, 1, 300000, 12},
             Case{"per mile", ms(3000000), 10000, 20, 300000 * mile, 12},
             Case{"rounded to single precision", ms(33000099), 10000, 1, 3300010,
                  10000 / 1000.0 / (33000099 / 3600000.0)},
             Case{"whole days carried", 1 + ms(3000000), 10000, 1, 86400000 + 300000, 12},
             Case{"no distance", ms(3000000), 0, 1, 0, 0},
             Case{"no time", 0, 10000, 1, 0, 0},
             Case{"sport missing", ms(3000000), 10000, 99, 0, 12},
             Case{"unit missing", ms(3000000), 10000, 21, 0, 12},
         }) {
        // calcPace returns a TDateTime, so multiplying by 86 400 000 gives milliseconds, checked
        // to within 1e-3 ms.
        EXPECT_NEAR(server.calcPace(c.duration, c.metres, c.sport) * 86400000.0, c.paceMs, 1e-3) << c.name;
        // The speed does not depend on the sport, so an unknown sport or speed unit still gives
        // 12, while the pace for them is 0.
        EXPECT_NEAR(server.calcKmh(c.duration, c.metres), c.kmh, 1e-9) << c.name;
    }
    // The factor 0.5 halves the 5:00 per km to 150 000 ms, i.e. 2:30.
    EXPECT_NEAR(server.calcPaceFactor(ms(3000000), 10000, 0.5) * 86400000.0, 150000, 1e-3);
}

TEST_F(UnitRulesTest, CalculatedFieldsOfAUnit)
{
    const int run = addUnit({day(2004, 5, 12), 1, 10000, 3000000});
    // The swim has no distance and the third unit has no time, so neither can have a pace or a
    // speed.
    const int swim = addUnit({day(2004, 5, 13), 3, 0, 3000000});
    const int still = addUnit({day(2004, 5, 14), 1, 10000, 0});
    open();

    gotoUnit(run);
    // Pace 5:00 and speed 12 as in PaceAndSpeed. Tag is the German short weekday, and 12.05.2004
    // was a Wednesday.
    EXPECT_EQ(server.daten.FieldByName("minkm")->AsDateTime(), ms(300000));
    EXPECT_DOUBLE_EQ(server.daten.FieldByName("kmh")->AsFloat(), 12);
    EXPECT_EQ(server.daten.FieldByName("Tag")->AsString(), "Mi.");
    EXPECT_EQ(server.daten.FieldByName("lSpeed")->AsString(), "km/h - min/km");
    EXPECT_EQ(server.daten.FieldByName("lDistance")->AsString(), "Kilometer");

    for (int unit : {swim, still}) {
        gotoUnit(unit);
        EXPECT_TRUE(server.daten.FieldByName("minkm")->IsNull()) << unit;
        EXPECT_TRUE(server.daten.FieldByName("kmh")->IsNull()) << unit;
    }
    gotoUnit(swim);
    EXPECT_EQ(server.daten.FieldByName("Tag")->AsString(), "Do.");
    // Sport 3 shows pace per 100 m and its distance in metres, unlike the run's kilometres.
    EXPECT_EQ(server.daten.FieldByName("lSpeed")->AsString(), "km/h - min/100m");
    EXPECT_EQ(server.daten.FieldByName("lDistance")->AsString(), "Meter");
}

// ---------------------------------------------------------------------------------------------
// The distance in the sport's unit.

TEST_F(UnitRulesTest, MeterIsShownAndTypedInTheSportsDistanceUnit)
{
    // The same 10 500 m under three sports: one read in kilometres, one in metres, and sport 99,
    // which has no row.
    const int run = addUnit({day(2004, 5, 12), 1, 10500});
    const int swim = addUnit({day(2004, 5, 13), 3, 10500});
    const int orphan = addUnit({day(2004, 5, 14), 99, 10500});
    // Miles and yards, in the decimals a whole metre has in them: 16093 m read "10" miles, not
    // "9,99972659667542".
    db.exec("UPDATE sportart SET Spo_distance = 7 WHERE Spo_Id = 4");
    db.exec("UPDATE sportart SET Spo_distance = 8 WHERE Spo_Id = 5");
    // Walking's 16 093 m and skiing's 1 000 m are used for the two changed distance units.
    const int walk = addUnit({day(2004, 5, 15), 4, 16093});
    const int ski = addUnit({day(2004, 5, 16), 5, 1000});
    open();
    TField* meter = server.daten.FieldByName("Meter");

    struct Case {
        int unit;
        const char* shown;
        const char* typed;
        int stored;
    };
    // Worked: the run shows 10 500 m as "10,5", and typing 12,345 stores 12 345. The walk shows 16
    // 093 m as "10", and 10,5 stores 10.5 × 1609.344 = 16 898.1, i.e. 16 898. The ski shows 1 000
    // m as "1094" (1000 / 0.9144 = 1093.6), and 2500 stores 2500 × 0.9144 = 2286.
    for (const Case& c :
         {Case{run, "10,5", "12,345", 12345}, Case{swim, "10500", "2500", 2500}, Case{orphan, "10500", "2500,0", 2500},
          Case{walk, "10", "10,5", 16898}, Case{ski, "1094", "2500", 2286}}) {
        gotoUnit(c.unit);
        EXPECT_EQ(meter->DisplayText(), c.shown) << c.unit;
        server.daten.Edit();
        // In edit mode the editable text shows the same converted value as the display text.
        EXPECT_EQ(meter->Text(), c.shown) << c.unit;
        meter->SetText(c.typed);
        EXPECT_EQ(meter->AsInteger(), c.stored) << c.unit;
        if (c.unit != run && c.unit != walk) {
            EXPECT_THROW(meter->SetText("2500,4"), EConvertError) << c.unit;  // metres hold no fraction
        }
        server.daten.Cancel();
    }

    gotoUnit(run);
    server.daten.Edit();
    meter->SetText("10,5");
    EXPECT_EQ(meter->AsInteger(), 10500);
    meter->SetText("");  // empty leaves the value
    EXPECT_EQ(meter->AsInteger(), 10500);
    EXPECT_THROW(meter->SetText("zehn"), EConvertError);
    EXPECT_EQ(meter->AsInteger(), 10500);
    // 99 999 999 km would be 99 999 999 000 m, which is beyond the field, so the database layer
    // refuses it and the old value stays.
    EXPECT_THROW(meter->SetText("99999999"), EDatabaseError);  // more metres than the field holds
    EXPECT_EQ(meter->AsInteger(), 10500);
    // Finer than a whole metre of the unit: refused, not rounded away unseen.
    EXPECT_THROW(meter->SetText("10,0005"), EConvertError);
    EXPECT_EQ(meter->AsInteger(), 10500);
    // A cleared distance displays empty, not as 0.
    meter->Clear();
    EXPECT_EQ(meter->DisplayText(), "");
    server.daten.Cancel();
}

// A distance past what the field holds (a real written by hand): shown as stored, in the unit.
TEST_F(UnitRulesTest, ADistancePastSixtyFourBitsIsShownAsStored)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"1e19", "1E16"}, {"-1e19", "-1E16"}, {"9.3e18", "9,3E15"}, {"10500", "10,5"}};
    QList<int> units;
    for (const auto& c : cases) {
        // Each unit is saved with 1 m, and then its Meter is overwritten with a raw SQL literal
        // that the field would not accept when typed.
        units << addUnit({day(2004, 5, 12 + int(units.size())), 1, 1});
        db.exec(
            QString("UPDATE DATEN SET Meter = %1 WHERE dat_Id = %2").arg(QLatin1String(c.stored)).arg(units.last()));
    }
    open();
    TField* meter = server.daten.FieldByName("Meter");
    for (int i = 0; i < int(units.size()); ++i) {
        SCOPED_TRACE(cases[i].stored);
        gotoUnit(units[i]);
        EXPECT_EQ(meter->DisplayText(), QLatin1String(cases[i].shown));
    }
}

// The label beside the distance names the unit a typed distance is read in, from the start: a
// new unit, which has no sport yet, reads metres and says so; the sport's unit once it is chosen;
// metres again for a sport whose unit is missing or unusable.
TEST_F(UnitRulesTest, DistanceLabelNamesTheUnitTypedDistancesAreReadIn)
{
    const int orphan = addUnit({day(2004, 5, 14), 99, 10500});
    // Unit 90 has unt_calc 0, and sport 4 is pointed at it below.
    db.exec("INSERT INTO unit (unt_id, unt_type, unt_name, unt_shortname, unt_calc, unt_allawedit, unt_format) "
            "VALUES (90, 1, 'Kaputt', 'k', 0, 0, '')");
    db.exec("UPDATE sportart SET Spo_distance = 90 WHERE Spo_Id = 4");
    open();
    TField* meter = server.daten.FieldByName("Meter");
    TField* label = server.daten.FieldByName("lDistance");

    server.daten.Insert();
    EXPECT_EQ(label->AsString(), "Meter");
    // Before a sport is chosen, typed distances are read in metres.
    meter->SetText("2500");
    EXPECT_EQ(meter->AsInteger(), 2500);
    EXPECT_EQ(label->AsString(), "Meter");
    server.daten.FieldByName("Sportart")->SetAsInteger(1);
    EXPECT_EQ(label->AsString(), "Kilometer");
    // With sport 1 chosen, the same 2 500 m shows as "2,5" in kilometres.
    EXPECT_EQ(meter->Text(), "2,5");
    server.daten.FieldByName("Sportart")->SetAsInteger(4);  // a unit with factor 0: read in metres
    EXPECT_EQ(label->AsString(), "Meter");
    EXPECT_EQ(meter->Text(), "2500");
    server.daten.Cancel();

    gotoUnit(orphan);
    EXPECT_EQ(label->AsString(), "Meter");
    EXPECT_EQ(meter->DisplayText(), "10500");
}

// ---------------------------------------------------------------------------------------------
// The windows that follow the current unit.

TEST_F(UnitRulesTest, ChangingTheCurrentUnitRefreshesTheViewsInOrder)
{
    const int first = addUnit({day(2004, 5, 12)});
    addUnit({day(2004, 5, 13), 0});
    open();
    gotoUnit(first);
    // Every flag is set, so each conditional refresh step runs.
    views.entryVisible = true;
    views.entryFocus = true;
    views.splitPage = true;
    views.navigator = TNavigatorView::Navigator;
    views.quickWeek = true;
    views.quickBlock = true;

    struct Case {
        TToolView tool;
        QStringList expected;
    };
    // Per tool, the expected order is: the entry window's split SQL, the equipment view if it is
    // shown, the navigator selecting the unit, both quick statistics buttons since both are down,
    // and last the split grid.
    for (const Case& c :
         {Case{TToolView::QuickStat,
               {"eingabeUpdateZwSql", "navigatorSelectCurrentUnit", "quickStatXPButton1Click",
                "quickStatXPButton2Click", "eingabeFillZwGrid"}},
          Case{TToolView::Equipment,
               {"eingabeUpdateZwSql", "toolEqFormShow", "navigatorSelectCurrentUnit", "eingabeFillZwGrid"}},
          Case{TToolView::Bio, {"eingabeUpdateZwSql", "navigatorSelectCurrentUnit", "eingabeFillZwGrid"}}}) {
        views.tool = c.tool;
        views.calls.clear();
        // Moving to the next unit and back is two moves, so each sequence is expected twice.
        server.daten.Next();
        server.daten.First();
        EXPECT_EQ(views.operations(), c.expected + c.expected) << ToolViewName(c.tool).toStdString();
    }

    // The split SQL follows only while the entry window itself has the focus on the split page.
    views.tool = TToolView::Bio;
    views.entryFocus = false;
    views.calls.clear();
    server.daten.Next();
    EXPECT_EQ(views.operations(), QStringList({"navigatorSelectCurrentUnit", "eingabeFillZwGrid"}));

    // Hidden entry window: nothing is refreshed.
    views.entryVisible = false;
    views.calls.clear();
    server.daten.First();
    EXPECT_TRUE(views.calls.isEmpty());
}

TEST_F(UnitRulesTest, NoViewRefreshWhileEditingOrWithControlsDisabled)
{
    addUnit({day(2004, 5, 12)});
    addUnit({day(2004, 5, 13)});
    open();
    views.entryVisible = true;
    views.navigator = TNavigatorView::Navigator;
    views.tool = TToolView::QuickStat;
    views.quickWeek = true;

    views.calls.clear();
    // With controls disabled, the moves refresh nothing at all; calls is checked here, so not even
    // colours are set.
    server.daten.DisableControls();
    server.daten.First();
    server.daten.Next();
    EXPECT_TRUE(views.calls.isEmpty());
    server.daten.EnableControls();

    views.calls.clear();
    server.daten.Edit();
    // Setting a field during an edit refreshes nothing. Cancel returns to browsing and refreshes,
    // including the quick statistics' week button, the only one down.
    server.daten.FieldByName("Ort")->SetAsString("Park");
    EXPECT_TRUE(views.operations().isEmpty());
    server.daten.Cancel();
    EXPECT_TRUE(views.operations().contains("quickStatXPButton1Click"));
}

TEST_F(UnitRulesTest, EntryBoxesTakeTheColoursOfTheUnitsLookupRows)
{
    const int coloured = addUnit({day(2004, 5, 12), 1});
    const int none = addUnit({day(2004, 5, 13), 0});  // sport "Sonstige" has no colour
    const int missing = addUnit({day(2004, 5, 14), 99});
    // Colours for load levels are switched off in the settings.
    db.exec("UPDATE CONFIG SET cfg_belFarbeEingabe = 0");
    open();
    views.entryVisible = true;

    // The expected colours as hex, the way the recorder writes them. The coloured sport gives
    // green with a contrasting font, while a sport without a colour and a missing sport both give
    // the window colour with black.
    const QString window = QString::number(clWindow, 16);
    const QString black = QString::number(clBlack, 16);
    const QString green = QString::number(0x98DB98, 16);
    const QString contrast = QString::number(ContrastTextColor(0x98DB98), 16);
    struct Case {
        int unit;
        QStringList sport;
    };
    // Each box is coloured once, with the colours it ends up with.
    for (const Case& c : {Case{coloured, {"color DBLookupComboBox1 " + green, "font DBLookupComboBox1 " + contrast}},
                          Case{none, {"color DBLookupComboBox1 " + window, "font DBLookupComboBox1 " + black}},
                          Case{missing, {"color DBLookupComboBox1 " + window, "font DBLookupComboBox1 " + black}}}) {
        views.calls.clear();
        gotoUnit(c.unit);
        QStringList sport, level, order;
        for (const QString& call : views.calls) {
            if (call.contains("DBLookupComboBox1"))
                sport << call;
            if (call.contains("DBLookupComboBox3"))
                level << call;
            // order collects each box the first time it is coloured, giving sport, load level, box
            // 4, then box 2.
            if (call.startsWith("color ") && !order.contains(call.section(' ', 1, 1)))
                order << call.section(' ', 1, 1);
        }
        EXPECT_EQ(sport, c.sport) << c.unit;
        // Colours switched off for load levels: the window colour, the font colour untouched.
        EXPECT_EQ(level, QStringList({"color DBLookupComboBox3 " + window})) << c.unit;
        EXPECT_EQ(order,
                  QStringList({"DBLookupComboBox1", "DBLookupComboBox3", "DBLookupComboBox4", "DBLookupComboBox2"}));
    }
}

TEST_F(UnitRulesTest, WhileAUnitIsEditedABoxTakesTheColourOfWhatIsChosenInIt)
{
    const int unit = addUnit({day(2004, 5, 12), 1});
    db.exec("UPDATE CONFIG SET cfg_spoFarbeEingabe = 1, cfg_belFarbeEingabe = 1");
    // Level 3 gets colour 255, which the recorder writes as "ff".
    db.exec("UPDATE belstufe SET bel_farbe = 255 WHERE bel_id = 3");
    open();
    views.entryVisible = true;
    gotoUnit(unit);
    // Returns the colour of the last colour call for the given control, or empty if calls has
    // none.
    auto last = [this](const QString& control) {
        QString found;
        for (const QString& call : views.calls)
            if (call.startsWith("color " + control + ' '))
                found = call.section(' ', 2);
        return found;
    };
    const QString window = QString::number(clWindow, 16);

    // A level set while the unit is edited (as the automatic load level sets it from the pulse)
    // colours the load-level box at once; the other boxes keep theirs.
    server.daten.Edit();
    views.calls.clear();
    server.daten.FieldByName("Belastungsstufe")->SetAsInteger(3);
    EXPECT_EQ(last("DBLookupComboBox3"), "ff");
    EXPECT_EQ(last("DBLookupComboBox1"), "");
    server.daten.Cancel();

    // A new unit's empty sport box shows no sport's colour.
    ASSERT_NE(last("DBLookupComboBox1"), window);
    views.calls.clear();
    server.daten.Insert();
    ASSERT_TRUE(server.daten.FieldByName("Sportart")->IsNull());
    EXPECT_EQ(last("DBLookupComboBox1"), window);
    server.daten.Cancel();
}

TEST_F(UnitRulesTest, ColourRuleMovesTheLookupTablesToTheUnitsRows)
{
    const int first = addUnit({day(2004, 5, 12), 1});
    const int second = addUnit({day(2004, 5, 13), 3, 10000, 3000000, "NULL", "NULL", "NULL", 3});
    db.exec(QString("UPDATE DATEN SET Belastungsstufe = 4, Belastungsart = 5 WHERE dat_Id = %1").arg(second));
    db.exec("UPDATE CONFIG SET cfg_spoFarbeEingabe = 1, cfg_belFarbeEingabe = 1, cfg_beaFarbeEingabe = 1, "
            "cfg_forFarbeEingabe = 1");
    open();
    views.entryVisible = true;

    // Each lookup table's data source is watched, and a scroll or a data change counts as a move.
    struct Watched {
        const char* source;
        const char* key;
        TDataLink link;
        int changes = 0;
    };
    Watched watched[] = {{"dsSportart", "spo_id", {}},
                         {"dsForm", "for_id", {}},
                         {"dsBelStufe", "bel_id", {}},
                         {"dsBelArt", "bea_id", {}}};
    for (Watched& w : watched) {
        TDataSource* source = server.FindDataSource(w.source);
        ASSERT_NE(source, nullptr) << w.source;
        w.link.SetDataSource(source);
        w.link.OnDataSetScrolled = [&w](int) { ++w.changes; };
        w.link.OnDataSetChanged = [&w] { ++w.changes; };
    }

    struct Case {
        int unit;
        int sport, form, level, type;
    };
    // Going to a unit must move each lookup table to that unit's row: the second unit has sport 3,
    // form 3, level 4 and type 5, and the first has 1 for all four. expected lists them in the
    // order of watched.
    for (const Case& c : {Case{second, 3, 3, 4, 5}, Case{first, 1, 1, 1, 1}}) {
        for (Watched& w : watched)
            w.changes = 0;
        gotoUnit(c.unit);
        const int expected[] = {c.sport, c.form, c.level, c.type};
        for (size_t i = 0; i < std::size(watched); ++i) {
            TDataSet* lookup = watched[i].link.DataSet();
            EXPECT_EQ(lookup->FieldByName(watched[i].key)->AsInteger(), expected[i]) << watched[i].source;
            EXPECT_GT(watched[i].changes, 0) << watched[i].source;
        }
    }
}

TEST_F(UnitRulesTest, SavesDeletesAndOpenRefreshTheNavigator)
{
    addBlock(3, day(2004, 5, 30));
    const int unit = addUnit({day(2004, 5, 12), 1, 10000, 3000000, "3"});
    addUnit({day(2004, 5, 13), 1, 10000, 3000000, "3"});
    open();
    EXPECT_EQ(views.operations(), QStringList({"navigatorButton1Click"}));  // daten opened
    // With button 9 down, saving an edit refreshes the navigator in the order change item, button
    // click, select unit.
    views.navButton9Down = true;

    gotoUnit(unit);
    views.calls.clear();
    server.daten.Edit();
    server.daten.FieldByName("Ort")->SetAsString("Park");
    server.daten.Post();
    EXPECT_EQ(views.operations(),
              QStringList({"navigatorChangeNavItem", "navigatorButton1Click", "navigatorSelectCurrentUnit"}));
}

namespace {

// A window that shows rows of the file: what it was told, and what the data module's lists of
// units held when it was told.
struct RowsWindow : QObject, ShownRowsView {
    void databaseClosed() override { told << "closed"; }
    void unitDeleted(const TDeletedUnit& u) override
    {
        // The date goes in as a number through arg(double), and BlockDeleted says whether the
        // emptied block was deleted too.
        told << QString("deleted %1 %2 %3 %4").arg(u.Id).arg(u.Datum).arg(u.Block).arg(u.BlockDeleted);
        // atTell runs while the window is being told, so a test can read the module's state at
        // that moment.
        if (atTell)
            atTell();
    }
    QStringList told;
    std::function<void()> atTell;
    // Given this window, ShownRows keeps it among the windows that are told for as long as the
    // member lives.
    ShownRows shownRows{this};
};

}  // namespace

// Every path that deletes a unit tells every window that shows rows of the file what went, once
// its rows are gone and the module's lists that held it were read again; a window is told while
// its member lives, never after.
TEST_F(UnitRulesTest, EveryDeleteOfAUnitTellsTheWindowsWhatWent)
{
    const struct {
        const char* path;
        TModalResult blockAnswer;  // to "delete the empty block?"; mrNone: not asked
        std::function<void(TorvServer&, int)> remove;
    } paths[] = {
        {"the unit's delete", mrNo,
         [](TorvServer& s, int id) {
             ASSERT_TRUE(s.daten.Locate("dat_Id", id));
             s.daten.Delete();
         }},
        {"the unit's delete with its block", mrYes,
         [](TorvServer& s, int id) {
             ASSERT_TRUE(s.daten.Locate("dat_Id", id));
             s.daten.Delete();
         }},
        {"by its key", mrNone, [](TorvServer& s, int id) { s.deleteUnitById(id); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        // Each path starts from empty tables: block 3 with two units, plus a third unit without a
        // block that lies outside the search.
        db.exec("DELETE FROM DATEN; DELETE FROM TRAININGSBLOCK;");
        addBlock(3, day(2004, 5, 30));
        const int kept = addUnit({day(2004, 5, 12), 1, 10000, 3000000, "3"});
        const int gone = addUnit({day(2004, 5, 13), 1, 10000, 3000000, "3"});
        addUnit({day(2004, 5, 14)});
        open();
        // The search, the explorer and the period statistics list both units of the block; the
        // explorer stands on the one deleted, the search on the one kept.
        server.navSuchen.SetSQLText("Select * From daten Where trainingsblock = 3 Order By datum");
        server.navSuchen.Open();
        server.explorer.SetSQLText(
            "Select * From daten inner join sportart on (daten.sportart = sportart.spo_id) Where 1=1 ORDER BY datum");
        server.explorer.Open();
        ASSERT_TRUE(server.explorer.Locate("dat_Id", gone));
        server.zeitraum.SetSQLText("SELECT * FROM zeitraumstat");
        server.zeitraum.Open();
        ASSERT_EQ(server.navSuchen.RecordCount(), 2);
        ASSERT_EQ(server.explorer.RecordCount(), 3);

        RowsWindow first, second;
        auto gone1 = std::make_unique<RowsWindow>();
        QStringList heldAtTell;
        // At the moment of telling, records the search's row count, the search's current id, the
        // explorer's row count, and whether the period statistics no longer find the deleted unit.
        first.atTell = [&] {
            heldAtTell << QString::number(server.navSuchen.RecordCount())
                       << server.navSuchen.FieldByName("dat_Id")->AsString()
                       << QString::number(server.explorer.RecordCount())
                       << QString::number(server.zeitraum.Lookup("dat_Id", gone, "dat_Id").isNull());
            // A window that goes while the others are told is not told.
            gone1.reset();
        };
        // On the dataset paths the kept unit is deleted first, so the block empties only at the
        // second delete. The records are then cleared, and gone1 is made again because first's
        // atTell dropped it during that first delete.
        if (p.blockAnswer != mrNone) {
            // The block keeps a unit after the first delete: asked only at the second.
            ASSERT_TRUE(server.daten.Locate("dat_Id", kept));
            server.daten.Delete();
            first.told.clear();
            second.told.clear();
            heldAtTell.clear();
            gone1 = std::make_unique<RowsWindow>();
            ScriptedAnswers::pushMessageAnswer(p.blockAnswer);
        }
        p.remove(server, gone);
        // The text expected: id, date as a number, block 3, and BlockDeleted, which is 1 only when
        // Yes was answered.
        const QString told = QString("deleted %1 %2 3 %3").arg(gone).arg(day(2004, 5, 13)).arg(p.blockAnswer == mrYes);
        EXPECT_EQ(first.told, QStringList({told}));
        EXPECT_EQ(second.told, QStringList({told}));
        // Worked: by key, the kept unit is still there, so the search holds 1 row standing on it
        // and the explorer 2 of 3. On the dataset paths kept is already gone, so the search holds
        // 0 rows with no current id and the explorer holds 1. In every case the period statistics
        // no longer find the deleted unit ("1").
        const QString searchLeft = p.blockAnswer == mrNone ? "1" : "0";
        const QString searchRow = p.blockAnswer == mrNone ? QString::number(kept) : QString();
        EXPECT_EQ(heldAtTell, QStringList({searchLeft, searchRow, p.blockAnswer == mrNone ? "2" : "1", "1"}));
        EXPECT_EQ(count(QString("SELECT count(*) FROM DATEN WHERE dat_Id = %1").arg(gone)), 0);
        server.closeDatabase();
        // Closing the file tells the windows "closed" after the delete.
        EXPECT_EQ(first.told.last(), "closed");
        ScriptedAnswers::clear();
    }
}

TEST_F(UnitRulesTest, StateChangeShowsTheEquipmentOfTheUnit)
{
    addUnit({day(2004, 5, 12)});
    open();
    views.tool = TToolView::Equipment;
    views.calls.clear();
    // Entering edit with the equipment tool shown refreshes the equipment view and nothing else.
    server.daten.Edit();
    EXPECT_EQ(views.operations(), QStringList({"toolEqFormShow"}));
}

TEST_F(UnitRulesTest, NavigatorDBNamesTheToolViewOfTheSetting)
{
    open();
    struct Case {
        const char* setting;
        TToolView view;
        bool expandsPanel;
    };
    // Each setting names its tool view. "Tools ausblenden" and an empty setting fall back to Bio
    // and click the main window's panel button.
    for (const Case& c :
         {Case{"Bio", TToolView::Bio, false}, Case{"Equipment", TToolView::Equipment, false},
          Case{"Kurzübersicht", TToolView::QuickStat, false}, Case{"Kalender", TToolView::Kalender, false},
          Case{"Tools ausblenden", TToolView::Bio, true}, Case{"", TToolView::Bio, true}}) {
        server.config.Edit();
        server.config.FieldByName("cfg_eingabeTool")->SetAsString(QString::fromUtf8(c.setting));
        server.config.Post();
        views.calls.clear();
        // getNavigatorDB reads cfg_eingabeTool as it stands after each Post.
        EXPECT_EQ(server.getNavigatorDB(), c.view) << c.setting;
        EXPECT_EQ(views.calls.contains("mainXPButton1Click"), c.expandsPanel) << c.setting;
    }
}
