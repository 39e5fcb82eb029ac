// Copy, paste and templates of a training unit: the main window's actions on the program as the
// user starts it, the unit data packet files they write and read, and what lands in `daten`.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>

#include "shell/main.h"
#include "core/orvdbserver.h"
#include "core/unitpacket.h"
#include "platform/db/datapacket.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/errorbox.h"
#include "traininglog/einheiteneingabe.h"

namespace {

const TDateTime kMarch15 = EncodeDate(2005, 3, 15);

// Fixture that starts the program on a fresh athlete database with block 7 and with no copy buffer
// or template folder left over, so every test begins with `daten` browsing and no unit saved.
class UnitPacketTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Block 7, created after the unit's day (no date warning when the unit is saved).
        db.exec("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                "VALUES (7, 'Frühjahr', 40000, 1, 1)");
        // No buffer or template of an earlier run.
        QFile::remove(buffer());
        // The `mt5` folder under the user data dir is where the template save dialog opens, so
        // removing it stops templates saved by an earlier run from leaking in.
        QDir(QDir(UserDataDir()).filePath("mt5")).removeRecursively();
        // The program is started only after block 7 exists, so units entered later can refer to
        // it.
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
    }

    TDataSet& daten() { return orvServer->daten; }
    TField* field(const char* name) { return daten().FieldByName(QString::fromLatin1(name)); }
    // The copy buffer written by EditCopy1 and read by EditPaste1; the tests also load it through
    // Action22 as a template, so both use the same packet format.
    QString buffer() const { return QDir(UserDataDir()).filePath("Temp/~copy.xml"); }

    // The unit with a distinct value in every stored field, saved.
    void enterUnit()
    {
        // Insert, then SetValue on each field, then Post, so the unit is saved with a fresh dat_Id
        // before any test copies it.
        daten().Insert();
        const QList<std::pair<const char*, QVariant>> values = {
            {"Datum", kMarch15},
            {"Ort", "Stadtpark"},
            {"Form", 1},
            {"Startzeit", EncodeTime(7, 45, 30, 250)},
            {"Gefuehl", "2 - gut"},
            {"Zeit", EncodeTime(0, 50, 0, 0)},
            {"Meter", 10000},
            {"Wetter", "klar"},
            {"Wind", "schwach"},
            {"Hoehendifferenz", 35},
            {"Bemerkungen", "Intervalle\nam See"},
            {"Temperatur", 12},
            {"Puls", 150},
            {"Belastungsart", 3},
            {"Streckenbeschreibung", "zwei Runden"},
            {"Sportart", 1},
            {"Gli", 1.5},
            {"Gewicht", 72.5},
            {"Belastungsstufe", 2},
            {"User1", "frei"},
            {"User2", 3.25},
            {"Maxpuls", 181},
            {"Ruhepuls", 48},
            {"Erholungspuls", 95},
            {"Fett", 14.5},
            {"kcal", 800},
            {"platz", 3},
            {"trainingsblock", 7},
            {"akplatz", 2},
        };
        for (const auto& [name, value] : values)
            field(name)->SetValue(value);
        daten().Post();
    }

    // Keyed by field name, so comparing two maps checks the packet's fields regardless of their
    // order, using QVariant equality.
    QMap<QString, QVariant> storedValues()
    {
        QMap<QString, QVariant> v;
        for (const QString& name : UnitPacketFieldNames(daten()))
            v.insert(name, daten().FieldByName(name)->Value());
        return v;
    }

    // Counts rows in the database, not in the dataset, so a pasted but unposted unit is not
    // counted.
    int unitCount() const { return db.value("SELECT COUNT(*) FROM daten").toInt(); }

    AthleteDatabase db;
};

TEST_F(UnitPacketTest, PasteGivesAnUnsavedCopyWithItsDerivedFieldsRecomputed)
{
    enterUnit();
    const QMap<QString, QVariant> copied = storedValues();
    // 29 is the number of fields enterUnit sets, so the packet's field list must have exactly that
    // many names.
    ASSERT_EQ(copied.size(), 29);
    const int id = field("dat_Id")->AsInteger();

    // The handlers are called directly, with their own action as sender, instead of through the
    // menu.
    MainForm->EditCopy1Execute(MainForm->EditCopy1);
    ASSERT_TRUE(QFileInfo::exists(buffer()));
    MainForm->EditPaste1Execute(MainForm->EditPaste1);

    // Pasting while browsing opens an insert: the copy has no dat_Id until Post gives it a new
    // one.
    EXPECT_EQ(daten().State(), dsInsert);
    EXPECT_EQ(storedValues(), copied);
    EXPECT_TRUE(field("dat_Id")->IsNull());
    // Derived from the pasted values, not copied: 10000 m in 50 minutes is 10 km in 5/6 h, which
    // gives 12 km/h.
    EXPECT_DOUBLE_EQ(field("kmh")->AsFloat(), 12.0);
    // 50 minutes over 10 km is 5 minutes per kilometre.
    EXPECT_EQ(FormatDateTime("hh:nn:ss", field("minkm")->AsDateTime()), "00:05:00");
    EXPECT_EQ(unitCount(), 1);  // not saved yet

    daten().Post();
    EXPECT_EQ(unitCount(), 2);
    EXPECT_NE(field("dat_Id")->AsInteger(), id);
    EXPECT_EQ(field("trainingsblock")->AsInteger(), 7);
    // Saving the copy must raise no message, for example no block date warning.
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

// The distance field shows the pasted or loaded distance in the sport's unit at once (15,5 km,
// not the 15500 stored metres), before the user enters it.
TEST_F(UnitPacketTest, PasteAndTemplateShowTheDistanceInTheSportsUnitAtOnce)
{
    enterUnit();
    daten().Edit();
    field("Meter")->SetAsInteger(15500);
    daten().Post();
    MainForm->EditCopy1Execute(MainForm->EditCopy1);
    MainForm->EditPaste1Execute(MainForm->EditPaste1);
    // With German format settings, the 15500 stored metres show as 15,5 in the sport's unit right
    // after pasting.
    EXPECT_EQ(eingabe->DBEdit2->text(), "15,5");
    daten().Cancel();

    daten().Edit();
    ScriptedAnswers::pushFileName(buffer());
    // Loading the buffer as a template while the saved unit is being edited must also refresh the
    // shown distance.
    MainForm->Action22->Execute();
    EXPECT_EQ(eingabe->DBEdit2->text(), "15,5");
    daten().Cancel();
    // After Cancel the edited unit goes back to its saved 15500 m, so the text stays 15,5.
    EXPECT_EQ(eingabe->DBEdit2->text(), "15,5");
}

TEST_F(UnitPacketTest, RoundTripKeepsNullsTimeOfDayAndDurationToTheMillisecond)
{
    enterUnit();
    daten().Edit();
    // 1 h 2 min 3.456 s is 3600000 + 120000 + 3000 + 456 = 3723456 ms, the value checked after the
    // round trip.
    field("Zeit")->SetAsDateTime(EncodeTime(1, 2, 3, 456));
    for (const char* name : {"Temperatur", "User1", "Wetter", "Bemerkungen"})
        field(name)->Clear();
    daten().Post();
    const QMap<QString, QVariant> copied = storedValues();

    MainForm->EditCopy1Execute(MainForm->EditCopy1);
    MainForm->EditPaste1Execute(MainForm->EditPaste1);

    EXPECT_EQ(storedValues(), copied);
    for (const char* name : {"Temperatur", "User1", "Wetter", "Bemerkungen"})
        EXPECT_TRUE(field(name)->IsNull()) << name;
    // Startzeit keeps the 250 ms set in enterUnit, not only whole seconds.
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", field("Startzeit")->AsDateTime()), "07:45:30.250");
    EXPECT_EQ(std::llround(field("Zeit")->AsDateTime() * MSecsPerDay), 3723456);
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), kMarch15);
}

// Without a buffer, paste is silent; with one and a unit in edit, the packet overwrites that
// unit's fields instead of inserting.
TEST_F(UnitPacketTest, PasteWhileEditingOverwritesThatUnitAndWithoutBufferDoesNothing)
{
    // No buffer yet: nothing happens and nothing is said.
    MainForm->EditPaste1Execute(MainForm->EditPaste1);
    EXPECT_EQ(daten().State(), dsBrowse);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    enterUnit();
    MainForm->EditCopy1Execute(MainForm->EditCopy1);
    daten().Insert();
    field("Datum")->SetAsDateTime(EncodeDate(2006, 1, 2));
    field("Ort")->SetAsString("Hafen");
    field("Sportart")->SetAsInteger(2);
    field("Form")->SetAsInteger(1);
    field("Belastungsart")->SetAsInteger(0);
    field("Belastungsstufe")->SetAsInteger(0);
    field("Zeit")->SetAsDateTime(EncodeTime(1, 0, 0, 0));
    field("trainingsblock")->SetAsInteger(7);
    daten().Post();
    // The id of the second unit, which the paste below must keep.
    const int id = field("dat_Id")->AsInteger();

    daten().Edit();
    MainForm->EditPaste1Execute(MainForm->EditPaste1);
    EXPECT_EQ(daten().State(), dsEdit);
    EXPECT_EQ(field("dat_Id")->AsInteger(), id);
    EXPECT_EQ(field("Ort")->AsString(), "Stadtpark");
    EXPECT_EQ(field("Sportart")->AsInteger(), 1);
    daten().Post();
    // Pasting into the edited unit added no row: still the first unit and the overwritten second
    // one.
    EXPECT_EQ(unitCount(), 2);
}

TEST_F(UnitPacketTest, APastedUnitWhoseBlockIsGoneGetsANewBlockWhenSaved)
{
    enterUnit();
    MainForm->EditCopy1Execute(MainForm->EditCopy1);
    // Deleting the only unit of block 7 asks whether the emptied block goes too; answering yes
    // removes block 7.
    ScriptedAnswers::pushMessageAnswer(mrYes);  // the emptied block goes with its unit
    daten().Delete();
    ASSERT_EQ(db.value("SELECT COUNT(*) FROM trainingsblock WHERE trb_Id = 7").toInt(), 0);

    MainForm->EditPaste1Execute(MainForm->EditPaste1);
    // The packet still names block 7, but the pasted unit gets 0 because that block no longer
    // exists.
    EXPECT_EQ(field("trainingsblock")->AsInteger(), 0);
    daten().Post();
    const int block = field("trainingsblock")->AsInteger();
    // Post creates a new block for the unit, whose name starts with "Training: Laufen".
    EXPECT_GT(block, 0);
    EXPECT_NE(block, 7);
    EXPECT_TRUE(db.value(QString("SELECT trb_Name FROM trainingsblock WHERE trb_Id = %1").arg(block))
                    .toString()
                    .startsWith("Training: Laufen"));
}

TEST_F(UnitPacketTest, TemplatesKeepTheirDateOrGiveTodayAndAlwaysANewBlock)
{
    enterUnit();
    const QString folder = QDir(UserDataDir()).filePath("mt5");
    const QString file = QDir(folder).filePath("lauf.mt5");
    // The name is given without extension; the saved file must come out as `lauf.mt5`.
    ScriptedAnswers::pushFileName(QDir(folder).filePath("lauf"));  // the extension comes by default
    MainForm->EditMuster1->Execute();
    ASSERT_TRUE(QFileInfo::exists(file));
    // The save dialog is recorded: it must be a save dialog in the template folder with the `.mt5`
    // filter.
    const RecordedFileDialog save = ScriptedAnswers::fileDialogs().last();
    EXPECT_TRUE(save.Save);
    EXPECT_EQ(save.InitialDir, folder);
    EXPECT_EQ(save.Filter, "Orvalo 5 Musterdatei (*.mt5)|*.mt5");

    ScriptedAnswers::pushFileName(file);
    MainForm->Action22->Execute();
    EXPECT_EQ(ScriptedAnswers::fileDialogs().last().InitialDir, folder);
    EXPECT_EQ(daten().State(), dsInsert);
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), kMarch15);
    // A template loaded while browsing keeps its date but never its block: 0 even though the unit
    // saved to it is in block 7.
    EXPECT_EQ(field("trainingsblock")->AsInteger(), 0);
    EXPECT_EQ(field("Ort")->AsString(), "Stadtpark");
    daten().Cancel();

    // A template without a date (null or zero) dates its unit today.
    for (const QVariant& noDate : {QVariant(), QVariant(0.0)}) {
        // The saved template is rewritten with Datum set to null, then to 0.0, and both must give
        // the same date the test treats as today.
        TDataPacket p = LoadDataPacket(file);
        p.rows[0][p.FieldIndex("Datum")] = noDate;
        SaveDataPacket(p, file);
        ScriptedAnswers::pushFileName(file);
        MainForm->Action22->Execute();
        EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), EncodeDate(2024, 3, 15));
        EXPECT_EQ(field("trainingsblock")->AsInteger(), 0);
        daten().Cancel();
    }

    // Cancelling the dialog changes nothing.
    ScriptedAnswers::pushFileName(QString());
    MainForm->Action22->Execute();
    EXPECT_EQ(daten().State(), dsBrowse);
}

// In contrast to loading while browsing, a template applied to a unit in edit leaves that unit's
// block 7 in place.
TEST_F(UnitPacketTest, ATemplateAppliedToASavedUnitKeepsItsBlock)
{
    enterUnit();
    MainForm->EditCopy1Execute(MainForm->EditCopy1);
    daten().Edit();
    ScriptedAnswers::pushFileName(buffer());
    MainForm->Action22->Execute();
    EXPECT_EQ(field("trainingsblock")->AsInteger(), 7);
    daten().Cancel();
}

TEST_F(UnitPacketTest, FieldsArePairedByName)
{
    // Another program's packet: its own order, only two unit fields and one it does not know.
    const QString file =
        db.folder().write("kurz.mt5", WriteDataPacket([] {
                              // A packet in another field order with a field the unit lacks:
                              // loading pairs fields by name, fills Meter and Ort, ignores Fremd
                              // and leaves the other fields at the new unit's defaults.
                              TDataPacket p;
                              p.fields = {{"Meter", ftInteger}, {"Fremd", ftString, 10}, {"Ort", ftString, 30, true}};
                              p.rows = {{QVariant(5000), QVariant("x"), QVariant("Wald")}};
                              return p;
                          }()));
    ScriptedAnswers::pushFileName(file);
    MainForm->Action22->Execute();
    EXPECT_EQ(daten().State(), dsInsert);
    EXPECT_EQ(field("Meter")->AsInteger(), 5000);
    EXPECT_EQ(field("Ort")->AsString(), "Wald");
    EXPECT_EQ(field("Hoehendifferenz")->AsInteger(), 0);  // the new unit's default
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), EncodeDate(2024, 3, 15));
    daten().Cancel();
}

TEST_F(UnitPacketTest, AFileThatIsNoUnitPacketShowsAnErrorAndLeavesDatenAlone)
{
    enterUnit();
    const QString good = db.folder().file("gut.mt5");
    // A valid packet is written from the saved unit, so its text can be cut short for the
    // truncated case.
    MainForm->cds.Close();
    ASSERT_TRUE(WriteUnitPacket(daten(), MainForm->cds, good));
    const QString text = QString::fromUtf8([&] {
        QFile f(good);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    TDataPacket other;
    other.fields = {{"vol_id", ftAutoInc}, {"vol_name", ftString, 255}};
    other.rows = {{QVariant(1), QVariant("/daten/x.orv")}};
    TDataPacket textMeter;
    textMeter.fields = {{"Ort", ftString, 30, true}, {"Meter", ftString, 10, true}};
    textMeter.rows = {{QVariant("Wald"), QVariant("zehn")}};

    const struct {
        const char* name;
        QByteArray content;
        const char* detail;
    } cases[] = {
        {"not XML", "kein XML", "kein gültiges Datenpaket"},
        {"cut off", text.left(text.size() - 40).toUtf8(), "kein gültiges Datenpaket"},
        {"another layout", WriteDataPacket(other), "keine Trainingseinheit"},
        {"a value of the wrong kind", WriteDataPacket(textMeter), "'zehn' im Feld 'Meter'"},
    };
    // Each broken file is tried twice, while browsing and while editing with an unsaved Ort; each
    // time exactly one error box must appear and `daten` must keep its state and values.
    for (const auto& c : cases) {
        const QString file = db.folder().write("bad.mt5", c.content);
        for (bool editingFirst : {false, true}) {
            if (editingFirst) {
                daten().Edit();
                field("Ort")->SetAsString("Getippt");
            }
            ErrorBoxRecorder errors;
            ScriptedAnswers::pushFileName(file);
            MainForm->Action22->Execute();
            ASSERT_EQ(errors.shown.size(), 1) << c.name;
            EXPECT_TRUE(errors.shown[0].startsWith("Die angegebene Datei konnte nicht richtig interpretiert werden."))
                << c.name;
            EXPECT_TRUE(errors.shown[0].contains(c.detail)) << c.name << ": " << errors.shown[0].toStdString();
            EXPECT_EQ(daten().State(), editingFirst ? dsEdit : dsBrowse) << c.name;
            EXPECT_EQ(field("Ort")->AsString(), editingFirst ? "Getippt" : "Stadtpark") << c.name;
            EXPECT_EQ(field("Meter")->AsInteger(), 10000) << c.name;
            if (editingFirst)
                daten().Cancel();
        }
    }

    // A packet without a row changes nothing and says nothing.
    TDataPacket empty = LoadDataPacket(good);
    empty.rows.clear();
    const QString none = db.folder().write("leer.mt5", WriteDataPacket(empty));
    ErrorBoxRecorder errors;
    ScriptedAnswers::pushFileName(none);
    MainForm->Action22->Execute();
    EXPECT_TRUE(errors.shown.isEmpty());
    EXPECT_EQ(daten().State(), dsBrowse);
}

// A template or buffer whose unit lasts a day or more (written by another program) is refused
// with the field and the value, and the unit is left as it was: a new one goes again, an edited
// one keeps its values.
TEST_F(UnitPacketTest, AUnitTimeOfADayOrMoreIsRefusedAndNothingChanges)
{
    enterUnit();
    const QString good = db.folder().file("gut.mt5");
    MainForm->cds.Close();
    ASSERT_TRUE(WriteUnitPacket(daten(), MainForm->cds, good));
    // Zeit is a fraction of a day: 1.0 is 24 h and 1.25 is 30 h, shown as 24:00:00 and 30:00:00 in
    // the error.
    for (const auto& [zeit, shown] : {std::pair{1.0, "24:00:00"}, {1.25, "30:00:00"}}) {
        TDataPacket packet = LoadDataPacket(good);
        packet.rows[0][packet.FieldIndex("Zeit")] = zeit;
        const QString file = db.folder().write("lang.mt5", WriteDataPacket(packet));
        for (bool editingFirst : {false, true}) {
            SCOPED_TRACE(std::string(shown) + (editingFirst ? " editing" : ""));
            if (editingFirst) {
                daten().Edit();
                field("Ort")->SetAsString("Getippt");
            }
            ErrorBoxRecorder errors;
            ScriptedAnswers::pushFileName(file);
            MainForm->Action22->Execute();
            ASSERT_EQ(errors.shown.size(), 1);
            EXPECT_EQ(errors.shown[0], QStringLiteral("Feld 'Zeit': \"%1\" dauert 24 Stunden oder länger; eine "
                                                      "Einheit muss kürzer als 24 Stunden sein.")
                                           .arg(QLatin1String(shown)));
            EXPECT_EQ(daten().State(), editingFirst ? dsEdit : dsBrowse);
            EXPECT_EQ(field("Ort")->AsString(), editingFirst ? "Getippt" : "Stadtpark");
            // The saved unit's 50 minutes are untouched whether it was browsing or being edited.
            EXPECT_EQ(FormatDateTime("hh:nn:ss", field("Zeit")->AsDateTime()), "00:50:00");
            if (editingFirst)
                daten().Cancel();
        }
    }
    // No unit of a day or more reached the database in any case.
    EXPECT_EQ(db.value("SELECT count(*) FROM DATEN WHERE Zeit >= 1").toInt(), 0);
}

}  // namespace
