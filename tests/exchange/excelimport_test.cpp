// The import wizard as a user runs it: the source file, its table, the field mapping (made,
// saved, loaded) and "Fertig stellen", which copies every row in one transaction into units or
// into split rows of the current unit.
#include <gtest/gtest.h>

#include <QFile>
#include <QTreeWidget>

#include <zip.h>

#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "exchange/excelimport.h"
#include "exchange/excelimport2.h"
#include "exchange/tableimport.h"
#include "platform/office/workbookwriter.h"
#include "platform/rtl/inifiles.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/childprocess.h"
#include "tests/support/jetwriter.h"
#include "tests/support/testenv.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Resolves a file name under the office fixtures folder through SourceFile, so the tests read the
// workbooks that sit in the source tree.
QString officeFixture(const char* name)
{
    return SourceFile(QStringLiteral("tests/platform/office/fixtures/") + QString::fromLatin1(name));
}

// The training table of the workbook fixtures as an Access table.
QString writeTrainingMdb(const TempFolder& folder)
{
    // The four columns and three rows match the training sheet of the workbook fixtures, so
    // EveryKindOfSourceGivesTheSameUnits can expect the same units from this table as from each
    // workbook.
    JetTable t;
    t.name = QStringLiteral("Tabelle1");
    t.columns = {{QStringLiteral("Datum"), JetType::DateTime},
                 {QStringLiteral("Meter"), JetType::Double},
                 {QStringLiteral("Zeit"), JetType::DateTime},
                 {QStringLiteral("Ort"), JetType::Text, 50}};
    t.rows = {{EncodeDate(2008, 5, 1), 10000.0, EncodeTime(0, 45, 30, 0), QStringLiteral("Köln")},
              {EncodeDate(2008, 5, 2), 5000.5, EncodeTime(1, 5, 0, 0), QStringLiteral("Düsseldorf")},
              {EncodeDate(2008, 5, 3), 21097.0, EncodeTime(0, 0, 59, 0), QStringLiteral("Bonn")}};
    // The database goes into the caller's folder, so it stays on disk as long as that folder does;
    // the wizard reads it by path later in the test.
    const QString file = folder.file(QStringLiteral("training.mdb"));
    QString error;
    // A failed write is reported with the writer's error text, but the path is still returned, so
    // the test goes on and fails at the import instead.
    EXPECT_TRUE(WriteJetDatabase(file, {t}, &error)) << error.toStdString();
    return file;
}

class ImportWizardTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base fixture must set up first; the format settings are swapped only after that.
        ProgramTest::SetUp();
        // The current settings are kept in saved_ and put back in TearDown, so the German settings
        // used here never reach other tests.
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        // Unit 7 is written straight into the database before the program starts, so the program
        // loads it with the rest. Tests exclude it with "dat_Id <> 7" or use it as the current
        // unit for split rows.
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, trainingsblock) VALUES (7, 39600, 0.02, 5000, 1, 1, 1, 1, 0, 0)");
        StartProgram({db.path()});
        ASSERT_NE(eingabe, nullptr);
    }
    void TearDown() override
    {
        // The program is shut down before the settings are restored, so nothing the program still
        // does on shutdown sees the restored settings.
        ProgramTest::TearDown();
        FormatSettings() = saved_;
        // Cleared so that a row hook set during one test cannot act in the next.
        Teximp2::testRowHook = nullptr;
    }

    // Step 1 with the file typed in; `play` acts in steps 2 and 3.
    void wizard(TDataSet& target, bool excel, const QString& file, std::function<void(Teximp2&)> play)
    {
        // The handler for step 2 is registered before step 1 runs, because clicking Button1 opens
        // step 2 modally and the handler must already be waiting. With no `play`, no handler is
        // set, for tests in which step 2 must not open.
        if (play)
            ScriptedAnswers::onShowModal<Teximp2>(std::move(play));
        // Step 1 is created as a modal form on the main window; the target dataset and the source
        // kind are set before the file name is typed and Button1 is clicked.
        ModalForm<Teximp> form(eximp, MainForm);
        form->target = &target;
        form->excel = excel;
        form->Edit1->setText(file);
        form->Button1->click();
    }

    // For each name, the same-named entry is selected in the source list (ListBox1) and in the
    // target list (ListBox2), and Button2 adds the pair. When a name is missing, value(0) yields a
    // null item, so nothing is selected in that list.
    static void map(Teximp2& f, const QStringList& fields)
    {
        for (const QString& name : fields) {
            f.ListBox1->setCurrentItem(f.ListBox1->findItems(name, Qt::MatchExactly).value(0));
            f.ListBox2->setCurrentItem(f.ListBox2->findItems(name, Qt::MatchExactly).value(0));
            f.Button2->click();
        }
    }

    QString units() const
    {
        // Each imported unit becomes "Datum|Meter|seconds|Ort", with units joined by ';' in date
        // order. The time is turned into whole seconds: EncodeTime(0, 45, 30, 0) is 2730/86400 of
        // a day, and 2730/86400 × 86400 rounds to 2730.
        return db
            .value(QStringLiteral("SELECT group_concat(Datum || '|' || Meter || '|' || round(Zeit * 86400) || '|' "
                                  "|| Ort, ';') FROM (SELECT * FROM DATEN WHERE dat_Id <> 7 ORDER BY Datum)"))
            .toString();
    }
    // Reads the first value of the query's first row as an integer, so it serves every count(*)
    // check.
    int count(const QString& sql) const { return db.value(sql).toInt(); }

    // Created for each test and passed to the program as its database in SetUp.
    AthleteDatabase db;
    // A per-test folder for workbooks, databases and mapping files written by the tests.
    TempFolder files;
    TFormatSettings saved_;
};

TEST_F(ImportWizardTest, EveryKindOfSourceGivesTheSameUnits)
{
    // The Access file is written once; each loop pass imports it again after the earlier units are
    // deleted.
    const QString mdb = writeTrainingMdb(files);
    const struct {
        QString file;
        bool excel;
    } sources[] = {{officeFixture("lo-training.xls"), true},
                   {officeFixture("lo-training.xlsx"), true},
                   {officeFixture("xlwt-training.xls"), true},
                   {officeFixture("openpyxl-training.xlsx"), true},
                   {mdb, false}};
    // Every source must give the same three units, so one expected string checks all five.
    for (const auto& s : sources) {
        SCOPED_TRACE(s.file.toStdString());
        // Only the units from the previous pass are removed; unit 7 stays.
        db.exec("DELETE FROM DATEN WHERE dat_Id <> 7");
        // Closing and reopening the dataset makes it read the table again, so it holds none of the
        // deleted units.
        orvServer->daten.Close();
        orvServer->daten.Open();
        // Answers the information message that reports the finished import.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        wizard(orvServer->daten, s.excel, s.file, [](Teximp2& f) {
            // Sheets of a workbook are listed with a trailing "$", while the Access table keeps
            // its plain name.
            EXPECT_EQ(f.ComboBox1->currentText(), f.Excel() ? QStringLiteral("Tabelle1$") : QStringLiteral("Tabelle1"));
            map(f, {"Datum", "Meter", "Zeit", "Ort"});
            // The fourth pair in the mapping list shows as "source -> target".
            EXPECT_EQ(f.ListBox3->item(3)->text(), QStringLiteral("Ort -> Ort"));
            f.Button1->click();
        });
        // 5000.5 m rounds to even; the times keep their seconds; the umlauts stay.
        EXPECT_EQ(units(), QStringLiteral("39569|10000|2730.0|Köln;39570|5000|3900.0|Düsseldorf;"
                                          "39571|21097|59.0|Bonn"))
            << messageTexts().join('\n').toStdString();
        // The import is reported as information; its text ends with the number of rows copied,
        // here 3.
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtInformation);
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.endsWith(QStringLiteral(": 3")))
            << ScriptedAnswers::lastMessage().Text.toStdString();
    }
    // After all five imports, both the split-time fill and the time calculation are still enabled.
    EXPECT_TRUE(eingabe->zwFillEnabled);
    EXPECT_TRUE(orvServer->zeitCalcEnabled);
}

// The navigator shows its block tree during an import of units: each new unit stands under its
// new block when the import ends, as after a save.
TEST_F(ImportWizardTest, TheNavigatorsBlockTreeShowsTheNewUnitsBlocksAtOnce)
{
    navigatorFrm->CheckBox1->setChecked(false);  // the units are old: their blocks stand in the archive
    // Clicked so the navigator is in the state named in the test's heading before the import
    // begins.
    navigatorFrm->XPButton9->Click();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    wizard(orvServer->daten, true, officeFixture("lo-training.xlsx"), [](Teximp2& f) {
        map(f, {"Datum", "Meter", "Zeit", "Ort"});
        f.Button1->click();
    });
    // Each imported unit is read as "id/block" and the units are joined by spaces, then split into
    // one entry per unit. The size check below makes sure all three rows arrived.
    const QStringList imported =
        db.value(
              QStringLiteral("SELECT group_concat(dat_Id || '/' || trainingsblock, ' ') FROM DATEN WHERE dat_Id <> 7"))
            .toString()
            .split(' ');
    ASSERT_EQ(imported.size(), 3) << messageTexts().join('\n').toStdString();
    // All tree nodes at every depth are searched; the wildcard "*" matches every item text.
    const QList<QTreeWidgetItem*> nodes =
        navigatorFrm->TreeView1->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    QStringList missing;
    for (const QString& unit : imported) {
        const QStringList ids = unit.split('/');
        bool underItsBlock = false;
        // In the tree, a unit node holds its id in UserRole + 1, and its parent block node holds
        // the block number negated. A unit counts as placed only when some node with its id has a
        // parent holding minus its block, for example a unit "12/3" under a node holding -3.
        for (QTreeWidgetItem* node : nodes)
            underItsBlock |= node->data(0, Qt::UserRole + 1).toInt() == ids[0].toInt() && node->parent() &&
                             node->parent()->data(0, Qt::UserRole + 1).toInt() == -ids[1].toInt();
        if (!underItsBlock)
            missing << unit;
    }
    // Any unit not found under its block is named as "id/block" in the failure message.
    EXPECT_TRUE(missing.isEmpty()) << "units (id/block) not under their block in the tree: "
                                   << missing.join(", ").toStdString();
}

TEST_F(ImportWizardTest, TheMappingFileKeepsPairsCompactAndLoadsWhatItHolds)
{
    const QString saved = files.file(QStringLiteral("zwei.imp"));
    // The first pair of this file has empty keys and only the second pair is filled, which tests
    // loading a mapping that has a gap.
    const QString gap = files.write(QStringLiteral("luecke.imp"), "[Zuordnung]\nzf0=\nzt0=\nzf1=Meter\nzt1=Meter\n");
    // File names are taken in the order they were pushed: the save (SpeedButton15) gets `saved`,
    // the first load (SpeedButton13) reads it back, and the second load reads `gap`.
    ScriptedAnswers::pushFileName(saved);
    ScriptedAnswers::pushFileName(saved);
    ScriptedAnswers::pushFileName(gap);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    wizard(orvServer->daten, true, officeFixture("lo-training.xlsx"), [&](Teximp2& f) {
        map(f, {"Datum", "Meter"});
        f.SpeedButton15->click();
        // The list is cleared before the load, so the two pairs shown afterwards can only come
        // from the file.
        f.ListBox3->clear();
        f.SpeedButton13->click();
        EXPECT_EQ(f.ListBox3->count(), 2);
        EXPECT_EQ(f.ListBox3->item(1)->text(), QStringLiteral("Meter -> Meter"));
        // A file whose first pair is free: its one pair shows and is imported.
        f.SpeedButton13->click();
        ASSERT_EQ(f.ListBox3->count(), 1);
        EXPECT_EQ(f.ListBox3->item(0)->text(), QStringLiteral("Meter -> Meter"));
        // The import runs with only the Meter pair loaded from `gap`, which the Meter count at the
        // end confirms.
        f.Button1->click();
    });
    const TIniFile ini(saved);
    QStringList keys;
    ini.ReadSection(QStringLiteral("Zuordnung"), keys);
    // A saved file always writes 31 slots with a zf and a zt key each, 62 keys in all, even when
    // only two pairs are filled.
    EXPECT_EQ(keys.size(), 62);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Zuordnung"), QStringLiteral("zf0"), QString()), QStringLiteral("Datum"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Zuordnung"), QStringLiteral("zt1"), QString()), QStringLiteral("Meter"));
    // Unused slots up to zf30/zt30 are still written, with an empty value (checked just below
    // against the default "x").
    for (const char* key : {"zf2", "zt2", "zf30", "zt30"})
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("Zuordnung"), QString::fromLatin1(key)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Zuordnung"), QStringLiteral("zf30"), QStringLiteral("x")), QString());
    // All three sheet rows were imported with their distances, through the one pair taken from
    // `gap`.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DATEN WHERE dat_Id <> 7 AND Meter IN (10000, 5000, 21097)")),
              3);
}

// A mapping file many times a saved one's size, keys of no pair among its pairs and each pair
// written twice: the first line of a key holds, as the file's reader reads it.
TEST(ImportMapping, ALargeMappingFileLoadsTheFirstLineOfEachKey)
{
    // A section before [Zuordnung] also holds zf0/zt0; its Puls pair must not appear in the
    // mapping.
    QByteArray text = "; von Hand\n[Andere]\nzf0=Puls\nzt0=Puls\n[Zuordnung]\n";
    // There are 31 slots; before each slot's pair come 200 keys that belong to no pair, 6200 in
    // all. The pair's zf key is written in upper case and its zt value in quotes, and then both
    // keys appear again with "spaeter".
    for (int i = 0; i < 31; ++i) {
        for (int k = 0; k < 200; ++k)
            text += QStringLiteral("frei%1_%2=x\n").arg(i).arg(k).toUtf8();
        text += QStringLiteral("ZF%1=Quelle%1\nzt%1=\"Ziel%1\"\nzf%1=spaeter\nzt%1=spaeter\n").arg(i).toUtf8();
    }
    // A second [Zuordnung] section at the end tries to redefine zf0; the first definition must
    // hold.
    text += "[Zuordnung]\nzf0=zweiter Abschnitt\n";
    TempFolder tmp;
    TImportMapping mapping;
    // An empty string from Load means the file was read without an error.
    ASSERT_EQ(mapping.Load(tmp.write("gross.imp", text)), QString());
    const QStringList lines = mapping.Lines();
    ASSERT_EQ(lines.size(), 31);
    // "Quelle0 -> Ziel0" shows that "ZF0" counts as zf0 and that the quotes around the zt value
    // are removed.
    EXPECT_EQ(lines.first(), QStringLiteral("Quelle0 -> Ziel0"));
    EXPECT_EQ(lines.last(), QStringLiteral("Quelle30 -> Ziel30"));
    // None of the later "spaeter" lines was taken, for any slot.
    EXPECT_EQ(lines.filter(QStringLiteral("spaeter")), QStringList());
}

TEST_F(ImportWizardTest, AMappingFileLargerThanAnyFileOfSettingsIsRefusedAndTheMappingKept)
{
    const QString refusal = QStringLiteral(
        "Die Datei ist größer als 16 MB. So große Dateien dieser Art gibt es nicht; sie wird nicht gelesen.");
    // The file is made large by resize, not by writing bytes: it keeps one valid pair at its start
    // and is padded up to `size`.
    auto sparse = [&](const char* name, qint64 size) {
        const QString file = files.write(QString::fromLatin1(name), "[Zuordnung]\nzf0=Meter\nzt0=Meter\n");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(size)) << name;
        return file;
    };
    // Through the window: one byte past the limit is refused with the readers' message, naming the
    // file; the mapping made so far stays.
    const QString justPast = sparse("knapp.imp", (qint64(16) << 20) + 1);
    ScriptedAnswers::pushFileName(justPast);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    wizard(orvServer->daten, true, officeFixture("lo-training.xlsx"), [&](Teximp2& f) {
        map(f, {"Datum"});
        f.SpeedButton13->click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        // The message puts the file name in front of the refusal text.
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Datei \"%1\": ").arg(justPast) + refusal);
        // The Datum pair made before the failed load is still the one entry in the list.
        EXPECT_EQ(f.ListBox3->count(), 1);
        EXPECT_EQ(f.ListBox3->item(0)->text(), QStringLiteral("Datum -> Datum"));
        // Button3 closes step 2 without importing.
        f.Button3->click();
    });
    // A file of 2 GB is refused before a byte of it is read, within a small part of that memory.
    const QString huge = sparse("riesig.imp", qint64(2) << 30);
    // The load runs under a 64 MB memory cap (64 << 20), far below the file's size, so reading the
    // whole file would break the cap. It passes only if the refusal text comes back and the
    // mapping stays empty.
    const CappedRun run = RunWithMemoryCap(64 << 20, [&] {
        TImportMapping mapping;
        return mapping.Load(huge).endsWith(refusal) && mapping.IsEmpty();
    });
    EXPECT_EQ(run, CappedRun::Passed) << CappedRunName(run);
}

TEST_F(ImportWizardTest, RefusesWhatCannotBeImportedAndWritesNothing)
{
    // A value that is no number in the seventh row of the sheet.
    WorkbookWriter book;
    WorksheetWriter& sheet = book.AddSheet(QStringLiteral("Tabelle1"));
    sheet.SetText(0, 0, QStringLiteral("Meter"));
    // The heading is in row 0 and distances 1000 to 8000 fill sheet rows 1 to 8.
    for (int r = 1; r < 9; ++r)
        sheet.SetNumber(r, 0, 1000 * r);
    // This overwrites sheet row 6, which is row 7 counting from 1, the row number the error
    // message later names.
    sheet.SetText(6, 0, QStringLiteral("abc"));
    const QString file = files.file(QStringLiteral("fehler.xlsx"));
    ASSERT_TRUE(book.Save(file).Ok());
    const int before = count(QStringLiteral("SELECT count(*) FROM DATEN"));

    const QString unknown =
        files.write(QStringLiteral("fremd.imp"), "[Zuordnung]\nzf0=Puls\nzt0=Meter\nzf1=Meter\nzt1=Distanz\n");
    // The answers below are used in order by the messages that step 2 shows, one for each action
    // in the script.
    ScriptedAnswers::pushMessageAnswer(mrOk);  // no mapping
    ScriptedAnswers::pushFileName(unknown);
    ScriptedAnswers::pushFileName(files.write(QStringLiteral("leer.imp"), "[Zuordnung]\n"));
    ScriptedAnswers::pushMessageAnswer(mrOk);  // fields that are not there
    ScriptedAnswers::pushMessageAnswer(mrOk);  // the 32nd pair
    ScriptedAnswers::pushMessageAnswer(mrOk);  // the row that fails
    wizard(orvServer->daten, true, file, [](Teximp2& f) {
        // A first Button1 click with no mapping gives an information message and leaves the wizard
        // open.
        f.Button1->click();
        EXPECT_TRUE(f.isVisible() || f.ModalResult() == mrNone);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtInformation);
        // A loaded mapping naming fields the sheet and the units lack: both named, nothing written.
        f.SpeedButton13->click();
        f.Button1->click();
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains(QStringLiteral("Quelle \"Puls\"")));
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains(QStringLiteral("Ziel \"Distanz\"")));
        f.SpeedButton13->click();  // an empty mapping file starts again
        EXPECT_EQ(f.ListBox3->count(), 0);
        // The 31 added pairs fill every slot; the map call after the loop tries a 32nd pair, which
        // is refused with a message naming 31 while the list stays at 31.
        for (int i = 0; i < 31; ++i)
            map(f, {"Meter"});
        map(f, {"Meter"});
        EXPECT_EQ(f.ListBox3->count(), 31);
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains(QStringLiteral("31")));
        // The import now fails at row 7, and the error is shown before Button3 closes the wizard.
        f.Button1->click();
        f.Button3->click();
    });
    const RecordedMessage m = ScriptedAnswers::lastMessage();
    EXPECT_EQ(m.Type, mtError);
    EXPECT_TRUE(m.Text.contains(QStringLiteral("Zeile 7, Feld \"Meter\""))) << m.Text.toStdString();
    // The error names the row and field, and ends with the file and the sheet as the list shows
    // it, with "$".
    EXPECT_TRUE(m.Text.endsWith(QStringLiteral("(Datei \"%1\", Tabelle \"Tabelle1$\")").arg(file)))
        << m.Text.toStdString();
    // The database and the open dataset both keep their earlier row count, so the failure left no
    // row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DATEN")), before);
    EXPECT_EQ(orvServer->daten.RecordCount(), before);
    // No success message was shown at any point during the test.
    for (const RecordedMessage& shown : ScriptedAnswers::messages())
        EXPECT_FALSE(shown.Text.startsWith(QStringLiteral("Import erfolgreich")));
}

// A refused cell is named as the mapping names its field, by what the field takes: a text in a
// whole-number field is no whole number, and a distance beyond the field's range is given in the
// metres the field holds, with the field's name, not a window's "Kilometer".
TEST_F(ImportWizardTest, ARefusedCellIsExplainedByWhatItsFieldTakes)
{
    const struct {
        const char* field;
        bool text;
        QString value;
        QString message;
    } cases[] = {
        {"Puls", true, "abc", "'abc' ist keine ganze Zahl: Das Feld 'Puls' nimmt nur ganze Zahlen auf."},
        {"Meter", false, "1E19",
         "1E19 ist kein gültiger Wert für Feld 'Meter'. Der erlaubte Bereich ist -2147483648 bis 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        WorkbookWriter book;
        WorksheetWriter& sheet = book.AddSheet(QStringLiteral("Tabelle1"));
        sheet.SetText(0, 0, QStringLiteral("Datum"));
        sheet.SetText(0, 1, QString::fromLatin1(c.field));
        sheet.SetDateTime(1, 0, EncodeDate(2026, 3, 1), QStringLiteral("dd.mm.yyyy"));
        // The Puls case stores a text cell; the Meter case stores a number cell, since "1E19" is
        // converted to a double.
        if (c.text)
            sheet.SetText(1, 1, c.value);
        else
            sheet.SetNumber(1, 1, c.value.toDouble());
        const QString file = files.file(QStringLiteral("werte.xlsx"));
        ASSERT_TRUE(book.Save(file).Ok());
        ScriptedAnswers::pushMessageAnswer(mrOk);
        wizard(orvServer->daten, true, file, [&c](Teximp2& f) {
            map(f, {"Datum", QString::fromLatin1(c.field)});
            f.Button1->click();
            f.Button3->click();
        });
        const RecordedMessage m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError);
        EXPECT_TRUE(m.Text.contains(c.message)) << m.Text.toStdString();
        // The message must explain the field's range or type, not a failed floating-point
        // conversion.
        EXPECT_FALSE(m.Text.contains(QStringLiteral("Gleitkomma"))) << m.Text.toStdString();
    }
}

// A unit's time and a split time of 24 hours or more (a cell of 30:00:00, and one of exactly a
// day) are refused as a value out of range is: the row, the field and the value named, and no row
// of the sheet stored.
TEST_F(ImportWizardTest, ATimeOfADayOrMoreIsRefusedAndNothingIsStored)
{
    // Unit 7 is made the current unit so the split-row import in the second target has a saved
    // unit to join.
    ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), 7));
    const struct {
        TDataSet* target;
        const char* timeField;
        const char* table;
    } targets[] = {{&orvServer->daten, "Zeit", "DATEN"}, {&orvServer->zeit, "Zwischenzeit", "zeit"}};
    for (const auto& t : targets) {
        // 1.25 days is 30 hours and shows as "30:00:00"; 1.0 is exactly 24 hours and shows as
        // "24:00:00".
        for (const double zeit : {1.25, 1.0}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(t.timeField)).arg(zeit).toStdString());
            WorkbookWriter book;
            WorksheetWriter& sheet = book.AddSheet(QStringLiteral("Tabelle1"));
            sheet.SetText(0, 0, QStringLiteral("Datum"));
            sheet.SetText(0, 1, QLatin1String(t.timeField));
            sheet.SetText(0, 2, QStringLiteral("Meter"));
            // Rows 1 to 4 get dates, a time of 0.5/24 day (30 minutes) and 5000 × r metres. Only
            // sheet row 3, row 4 counting from 1, gets the long time.
            for (int r = 1; r < 5; ++r) {
                sheet.SetDateTime(r, 0, EncodeDate(2026, 3, r), QStringLiteral("dd.mm.yyyy"));
                sheet.SetDateTime(r, 1, r == 3 ? zeit : 0.5 / 24, QStringLiteral("[hh]:mm:ss"));
                sheet.SetNumber(r, 2, 5000 * r);
            }
            const QString file = files.file(QStringLiteral("lang.xlsx"));
            ASSERT_TRUE(book.Save(file).Ok());
            const QString rows = QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t.table);
            const int before = count(rows);
            ScriptedAnswers::pushMessageAnswer(mrOk);
            // The split-row target has no Datum field in its mapping, so it gets only the time and
            // Meter.
            const bool units = t.target == &orvServer->daten;
            wizard(*t.target, true, file, [&](Teximp2& f) {
                map(f, units ? QStringList{"Datum", "Zeit", "Meter"} : QStringList{"Zwischenzeit", "Meter"});
                f.Button1->click();
                f.Button3->click();
            });
            const RecordedMessage m = ScriptedAnswers::lastMessage();
            EXPECT_EQ(m.Type, mtError);
            EXPECT_TRUE(m.Text.contains(QStringLiteral("Zeile 4, Feld \"%1\"").arg(QLatin1String(t.timeField))))
                << m.Text.toStdString();
            EXPECT_TRUE(m.Text.contains(zeit > 1 ? QStringLiteral("\"30:00:00\" dauert 24 Stunden oder länger")
                                                 : QStringLiteral("\"24:00:00\" dauert 24 Stunden oder länger")))
                << m.Text.toStdString();
            EXPECT_EQ(count(rows), before);
            // No unit and no split row with a time of a day or more exists in any table after
            // either target.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM DATEN WHERE Zeit >= 1")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zeit WHERE Zwischenzeit >= 1")), 0);
            // The split-row dataset is expected to hold no rows after the failed import.
            EXPECT_EQ(t.target->RecordCount(), units ? before : 0);
        }
    }
}

TEST_F(ImportWizardTest, SplitRowsJoinTheCurrentUnitAsHeartRateRowsOnThatTab)
{
    ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), 7));
    // With tab 1 selected, the imported split rows are expected to get zei_hrm = 1.
    eingabe->TabControl1->setCurrentIndex(1);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    wizard(orvServer->zeit, true, officeFixture("lo-training.xlsx"), [](Teximp2& f) {
        EXPECT_FALSE(f.ListBox2->findItems(QStringLiteral("zei_hrm"), Qt::MatchExactly).isEmpty());
        map(f, {"Meter"});
        f.Button1->click();
    });
    // All three sheet rows became split rows of unit 7, each with zei_hrm 1.
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(Meter || '/' || zei_hrm, ' ') FROM (SELECT * FROM zeit "
                                      "WHERE zei_Id = 7 ORDER BY Meter)"))
                  .toString(),
              QStringLiteral("5000/1 10000/1 21097/1"));

    // Units: the key and the unit type fields are not offered, the looked-up names are.
    wizard(orvServer->daten, true, officeFixture("lo-training.xlsx"), [](Teximp2& f) {
        QStringList targets;
        for (int i = 0; i < f.ListBox2->count(); ++i)
            targets << f.ListBox2->item(i)->text();
        EXPECT_FALSE(targets.contains(QStringLiteral("dat_Id")));
        for (const QString& t : targets)
            EXPECT_FALSE(t.startsWith(QStringLiteral("unt_"))) << t.toStdString();
        EXPECT_TRUE(targets.contains(QStringLiteral("SportName")));
        f.Button3->click();
    });

    // A unit not saved yet has no id for split rows: refused, nothing written.
    orvServer->daten.Insert();
    const int rows = count(QStringLiteral("SELECT count(*) FROM zeit"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    wizard(orvServer->zeit, true, officeFixture("lo-training.xlsx"), [](Teximp2& f) {
        map(f, {"Meter"});
        f.Button1->click();
        f.Button3->click();
    });
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zeit")), rows);
    // Cancel discards the unsaved unit so it does not stay in the dataset when the test ends.
    orvServer->daten.Cancel();
}

namespace {

// A workbook of sheets (name, the XML of its rows), written as a package by hand: a sheet with
// more filled cells than the import takes is made in moments this way.
void writeWorkbook(const QString& path, const QList<std::pair<QByteArray, QByteArray>>& sheets)
{
    // Both namespaces are used again in every part below.
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QList<std::pair<QByteArray, QByteArray>> parts;
    // The package relationship points to xl/workbook.xml, which is where a reader of the package
    // starts.
    parts.append(
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" +
                            relNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QByteArray list;
    // Sheet i is given relationship and sheet number i + 1 in both the workbook's sheet list and
    // its relationship part, so that rIdN always leads to worksheets/sheetN.xml.
    for (int i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs + "/worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
        list += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        parts.append({"xl/worksheets/sheet" + n + ".xml",
                      "<worksheet " + ns + "><sheetData>" + sheets[i].second + "</sheetData></worksheet>"});
    }
    parts.append({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    parts.append(
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + relNs + "\"><sheets>" + list + "</sheets></workbook>"});
    int error = 0;
    // ZIP_TRUNCATE empties an existing file at the path, so the same path can be written again.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // gtest's ASSERT macros only return from this void function, so the test carries on with a
    // missing or partial file and fails later.
    ASSERT_NE(z, nullptr);
    // zip_source_buffer is given no ownership (0), and libzip reads the buffers only at zip_close,
    // so `parts` must hold the bytes until that call.
    for (const auto& [name, bytes] : parts)
        ASSERT_GE(zip_file_add(z, name.constData(),
                               zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                               ZIP_FL_OVERWRITE),
                  0);
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST_F(ImportWizardTest, ASheetTooLargeForTheImportEndsTheWizardAtItsFirstStep)
{
    // More filled cells than the import takes: a heading row, then rows of 16384 numbers.
    QByteArray huge = "<row><c t=\"inlineStr\"><is><t>Meter</t></is></c></row>";
    // One row has 16384 number cells; with 257 such rows, the sheet holds 4210688 filled cells
    // after the heading.
    const QByteArray row = "<row>" + QByteArray("<c><v>1</v></c>").repeated(16384) + "</row>";
    for (int r = 0; r < 257; ++r)
        huge += row;
    const QByteArray small = "<row><c t=\"inlineStr\"><is><t>Meter</t></is></c></row><row><c><v>5000</v></c></row>";
    const QString tooLarge = files.file(QStringLiteral("riesig.xlsx"));
    writeWorkbook(tooLarge, {{"Riesig", huge}});
    const QString beside = files.file(QStringLiteral("daneben.xlsx"));
    // The oversized sheet comes first, so the wizard has to pass over it to reach Klein.
    writeWorkbook(beside, {{"Riesig", huge}, {"Klein", small}});

    // The one sheet is refused at the first step, which stays; no second step opens.
    ScriptedAnswers::onShowModal<Teximp2>([](Teximp2&) { ADD_FAILURE() << "the second step opened"; });
    ScriptedAnswers::pushMessageAnswer(mrOk);
    {
        // The wizard helper cannot be used here because the modal result is checked while the form
        // still exists.
        ModalForm<Teximp> form(eximp, MainForm);
        form->target = &orvServer->daten;
        form->excel = true;
        form->Edit1->setText(tooLarge);
        form->Button1->click();
        EXPECT_NE(form->ModalResult(), mrOk);
    }
    // The only message shown was the refusal.
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Type, mtError);
    EXPECT_TRUE(
        ScriptedAnswers::messages()[0].Text.startsWith(QStringLiteral("Das Tabellenblatt \"Riesig\" ist zu groß")))
        << ScriptedAnswers::messages()[0].Text.toStdString();

    // Beside a sheet that can be read, the second step opens on that one, without a word.
    ScriptedAnswers::clear();
    bool shown = false;
    wizard(orvServer->daten, true, beside, [&](Teximp2& f) {
        shown = true;
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Klein$"));
        // Klein has one heading, Meter, so one source field is listed.
        EXPECT_EQ(f.ListBox1->count(), 1);
        f.Button3->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

TEST_F(ImportWizardTest, StepOneRefusesAFileOfTheOtherKind)
{
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // The Access path with an .xls file is refused at step 1 with an error.
    wizard(orvServer->daten, false, officeFixture("lo-training.xls"), nullptr);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // An empty file name gives an information message, not an error.
    wizard(orvServer->daten, true, QString(), nullptr);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtInformation);
}

TEST_F(ImportWizardTest, TheFourCommandsOpenTheWizardForTheirTargetAndSource)
{
    struct Seen {
        TDataSet* target = nullptr;
        bool excel = false;
    } seen;
    // A command run from the main window's menu or from the entry window's split-row menu.
    auto expect = [&](const char* name, std::function<void()> run, TDataSet& target, bool excel) {
        seen = {};
        // Each command's step 1 records its target and source kind and is then closed with
        // Button3, so no step 2 opens.
        ScriptedAnswers::onShowModal<Teximp>([&](Teximp& f) {
            seen = {f.target, f.excel};
            f.Button3->click();
        });
        run();
        EXPECT_EQ(seen.target, &target) << name;
        EXPECT_EQ(seen.excel, excel) << name;
    };
    // The enabled states are brought up to date first, so the checks below see the current states
    // of the four commands.
    UpdateAllActions();
    ASSERT_TRUE(MainForm->FileExcelImport1->Enabled());
    ASSERT_TRUE(MainForm->FileDBImport1->Enabled());
    ASSERT_TRUE(eingabe->Excelimport1->isEnabled());
    ASSERT_TRUE(eingabe->DBimport1->isEnabled());
    // The main window's commands import units, from a workbook or from a database.
    expect(
        "FileExcelImport1", [] { MainForm->FileExcelImport1->Execute(); }, orvServer->daten, true);
    expect(
        "FileDBImport1", [] { MainForm->FileDBImport1->Execute(); }, orvServer->daten, false);
    // The entry window's commands import split rows into `zeit`.
    expect(
        "Excelimport1", [] { eingabe->Excelimport1->trigger(); }, orvServer->zeit, true);
    expect(
        "DBimport1", [] { eingabe->DBimport1->trigger(); }, orvServer->zeit, false);
}

}  // namespace
