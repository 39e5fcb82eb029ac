// The heart-rate import on the program started as a user starts it: the front end chooses the
// way and the files, the import window previews each exercise file in its pages, and
// "Fertig stellen" writes the unit with its samples and laps, or nothing at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "core/language.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "exchange/hrmimport.h"
#include "exchange/hrmimportwriter.h"
#include "exchange/polarimport.h"
#include "tests/shell/programfixture.h"
#include "tests/exchange/hrmrides.h"
#include "tests/support/athletedb.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/messages.h"
#include "tests/support/testenv.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Reads a file from tests/exchange/fixtures whole, with the path resolved by SourceFile; the tests
// write these bytes into their temporary folder and import that copy.
QByteArray fixture(const char* name)
{
    QFile f(SourceFile(QStringLiteral("tests/exchange/fixtures/") + QLatin1String(name)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// An exercise file of `samples` samples "pulse speed cadence height" at the interval.
QByteArray exercise(int samples, int interval, const QByteArray& laps = {}, const QByteArray& smode = "111000000")
{
    // Builds the exercise text with CRLF line ends. The Params give 15.07.2008 at 9:12:01, the
    // interval in seconds, MaxHR 185, RestHR 48 and 512.7 calories, and the Note is "Stundenlauf".
    // Each HRData row holds four tab-separated figures: pulse cycles 130..136 by k % 7 and height
    // 100..102 by k % 3, so sample 8 reads 131, 100, 80, 102. The speed 100 is the 10.0 km/h that
    // the hour test counts on.
    QByteArray text =
        "[Params]\r\nVersion=106\r\nSMode=" + smode +
        "\r\nDate=20080715\r\nStartTime=9:12:01.0\r\n"
        "Length=01:00:00.0\r\nInterval=" +
        QByteArray::number(interval) +
        "\r\nMaxHR=185\r\nRestHR=48\r\nWeight=72.5\r\nCalories=512.7\r\n\r\n[Note]\r\nStundenlauf\r\n\r\n";
    // Laps go verbatim under IntTimes, followed by an empty IntNotes section; without laps neither
    // section is written, so the file has no laps.
    if (!laps.isEmpty())
        text += "[IntTimes]\r\n" + laps + "\r\n[IntNotes]\r\n\r\n";
    text += "[HRData]\r\n";
    for (int k = 0; k < samples; ++k)
        text += QByteArray::number(130 + k % 7) + "\t100\t80\t" + QByteArray::number(100 + k % 3) + "\r\n";
    return text;
}

// Runs the whole program on a throwaway athlete database with German number and date formats, so
// the expected texts use "15.07.2008" and the decimal comma. Each test writes its exercise files
// into `files` and finds the unit it wrote with newUnit.
class HrmImportTest : public ProgramTest {
protected:
    // The rows are inserted before StartProgram, so the program opens a database that already
    // holds unit 7 and both routes. The format settings are saved before they are overridden, for
    // TearDown to put back.
    void SetUp() override
    {
        ProgramTest::SetUp();
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        // One unit to attach rows to, and a route of two points.
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, trainingsblock) VALUES (7, 39600, 0.02, 5000, 1, 1, 1, 1, 0, 0)");
        // Ruhrbogen has two points and Dreipunkt three. The preview offers a route only when its
        // point count equals the file's lap count, so Ruhrbogen fits the two-lap files and
        // Dreipunkt the three-lap one. The doubled quote stores O'Brien-Steg.
        db.exec("INSERT INTO STRECKE (StrIndex, Name, Ort, Laenge, HDiff, Beschreibung, str_kategorie) VALUES "
                "(1, 'Ruhrbogen', 'Mülheim', 4200, 33, 'Am Ufer', 'Eigene'), "
                "(2, 'Dreipunkt', 'Essen', 3000, 10, '', 'Eigene')");
        db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt) VALUES (1, 1500, 'Brücke'), "
                "(1, 3100, 'O''Brien-Steg'), (2, 1, 'a'), (2, 2, 'b'), (2, 3, 'c')");
        StartProgram({db.path()});
        ASSERT_NE(eingabe, nullptr);
    }
    // The program is shut down while the German settings it ran with still stand; only then do the
    // saved settings return for the next test.
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = saved_;
    }

    // Runs the import of one file; `play` acts in the import window before it is left.
    void importFile(const QString& file, std::function<void(ThrmImport&)> play)
    {
        // The handler must be registered before the import starts, because TpolarImp::importFile
        // opens ThrmImport modally and the handler then plays the user inside it.
        ScriptedAnswers::onShowModal<ThrmImport>(std::move(play));
        TpolarImp::importFile(file);
    }
    // Imports a file as it is previewed: "Fertig stellen".
    void importAsShown(const QString& file)
    {
        importFile(file, [](ThrmImport& f) { f.Button2->click(); });
    }

    // "Maximalpuls" and "Ruhepuls" hold whole numbers, refused in place as every whole-number field
    // of the program refuses them: a decimal stays typed with the focus when the user leaves the
    // field, the message names it by its label, Escape takes the file's value back, and "Fertig
    // stellen" refuses a value still being typed there without writing anything.
    void refusesADecimalInPlace(const QString& typed, const QString& message, const QStringList& labels)
    {
        // Twelve samples at five seconds are enough for the preview. The file's MaxHR 185 and
        // RestHR 48 are what Escape must bring back into Edit5 and Edit6.
        const QString file = files.write(QStringLiteral("08071501.hrm"), exercise(12, 5));
        // Collects the texts of error boxes instead of showing them; each check takes the last one
        // out, so the list is empty again for the next check.
        ErrorBoxRecorder errors;
        const int units = count("SELECT count(*) FROM DATEN");
        importFile(file, [&](ThrmImport& f) {
            // The window is shown and made active so that setFocus and the typed keys reach its
            // fields, as they do for a user.
            f.show();
            QApplication::setActiveWindow(&f);
            int i = 0;
            for (TWholeNumberEdit* edit : {f.Edit5, f.Edit6}) {
                SCOPED_TRACE(edit->objectName().toStdString());
                // The labels pair with the fields by position: Edit5 takes the first label, Edit6
                // the second.
                const QString refusal = message.arg(labels[i++]);
                const QString fromFile = edit->text();
                edit->setFocus(Qt::TabFocusReason);
                // Selecting all makes the typed text replace the file's value rather than join it.
                edit->selectAll();
                TypeKeys(typed);
                PressKey(Qt::Key_Tab);
                // Exactly one box appears for the Tab. The refusal happens once at the field, the
                // focus is kept there and the typed text is left in place for correction.
                ASSERT_EQ(errors.shown.size(), 1);
                EXPECT_EQ(errors.shown.takeLast(), refusal);
                EXPECT_TRUE(edit->hasFocus());
                EXPECT_EQ(edit->text(), typed);
                PressKey(Qt::Key_Escape);
                EXPECT_EQ(edit->text(), fromFile);
                // mrNone means the window is still open; Escape only restored the field.
                EXPECT_EQ(f.ModalResult(), mrNone);
                // Saving straight from the field refuses it there as well, and writes nothing.
                edit->selectAll();
                TypeKeys(typed);
                f.Button2->click();
                // Clicking "Fertig stellen" with a decimal still in the field gives the same
                // single refusal, leaves the window open and keeps the focus on the field.
                ASSERT_EQ(errors.shown.size(), 1);
                EXPECT_EQ(errors.shown.takeLast(), refusal);
                EXPECT_EQ(f.ModalResult(), mrNone);
                EXPECT_TRUE(edit->hasFocus());
                // The unit count is checked while the window is still open, to prove the refused
                // click wrote nothing.
                EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units);
                PressKey(Qt::Key_Escape);
                EXPECT_EQ(edit->text(), fromFile);
            }
            // A whole number is taken and written.
            f.Edit5->setFocus(Qt::TabFocusReason);
            f.Edit5->selectAll();
            TypeKeys(QStringLiteral("186"));
            PressKey(Qt::Key_Tab);
            EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join('\n').toStdString();
            // An accepted whole number lets Tab move on, so the focus lands on Edit6.
            EXPECT_EQ(FocusName(), QStringLiteral("Edit6"));
            f.Button2->click();
        });
        EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units + 1);
        // Maxpuls holds the typed 186, and Ruhepuls still holds the file's 48.
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT Maxpuls || '/' || Ruhepuls FROM DATEN WHERE dat_Id = %1").arg(newUnit()))
                .toString(),
            QStringLiteral("186/48"));
    }

    // The SQL text is taken as UTF-8 before it reaches the database.
    int count(const char* sql) const { return db.value(QString::fromUtf8(sql)).toInt(); }
    // The unit just written is the one with the highest dat_Id. This holds while new ids exceed
    // existing ones such as 7, which the preview test checks.
    int newUnit() const { return count("SELECT max(dat_Id) FROM DATEN"); }

    AthleteDatabase db;
    TempFolder files;
    // The format settings in force before SetUp, restored in TearDown.
    TFormatSettings saved_;
};

// The program started in English on the same database.
class EnglishHrmImportTest : public HrmImportTest {
protected:
    // Calls ProgramTest::SetUp directly instead of the German SetUp. The format settings are saved
    // but not replaced, only unit 7 is inserted and no routes are, and the program opens the
    // database through quick load with "en" on its command line. The inherited TearDown restores
    // the saved settings.
    void SetUp() override
    {
        ProgramTest::SetUp();
        saved_ = FormatSettings();
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, trainingsblock) VALUES (7, 39600, 0.02, 5000, 1, 1, 1, 1, 0, 0)");
        setProgramValue(QStringLiteral("QuickLoadAktiviert"), true);
        setProgramValue(QStringLiteral("QuickLoadFile"), db.path());
        StartProgram({QStringLiteral("orvalo5"), QStringLiteral("en")});
        ASSERT_NE(eingabe, nullptr);
        // The English formats must be in force, since the refusal under test is of a decimal
        // point.
        ASSERT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    }
};

TEST_F(HrmImportTest, PreviewShowsTheFlaggedColumnsAndWritesTheSamples)
{
    // The day file is written beside the exercise under its date, 20080715; it supplies the 640
    // kcal checked at the end.
    const QString file = files.write(QStringLiteral("08071501.hrm"), fixture("08071501.hrm"));
    files.write(QStringLiteral("20080715.PDD"), fixture("20080715.PDD"));
    importFile(file, [](ThrmImport& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("HRM Import"));
        EXPECT_EQ(f.StringGrid1->Rows(0), (QStringList{"", "Puls", "Geschw.", "Frequ.", "Höhe", "M. Split"}));
        // Five rows: the header and the file's four samples.
        EXPECT_EQ(f.StringGrid1->RowCount(), 5);
        // The fourth sample comes after three intervals of 5 s.
        EXPECT_EQ(f.StringGrid1->Cells(0, 4), QStringLiteral("00:00:15"));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("Anzahl: 4"));
        EXPECT_EQ(f.Label9->text(), QStringLiteral("Modus: 111000000"));
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("15.07.2008"));
        EXPECT_EQ(f.Edit3->text(), QStringLiteral("09:12:01"));
        EXPECT_EQ(f.Edit4->text(), QStringLiteral("5"));
        // Two laps, the same number of lap rows that the split-page test later finds for this
        // file.
        EXPECT_EQ(f.Label10->text(), QStringLiteral("Anzahl: 2"));
        EXPECT_EQ(f.StringGrid2->ColCount(), 9);
        f.Button2->click();
    });
    const int unit = newUnit();
    // On the first page the import creates a unit instead of joining the current unit 7.
    EXPECT_NE(unit, 7);
    // The climb sums only the rises between samples: heights 100, 105, 103, 110 give 5 + 7 = 12,
    // and the drop to 103 does not count.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Hoehendifferenz FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 12);
    EXPECT_EQ(db.value(QStringLiteral("SELECT Puls FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 125);
    // Datum counts days; 39644 is 15.07.2008, the date in the file.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Datum FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 39644);
    // The imported unit is given a training block rather than block 0.
    EXPECT_NE(db.value(QStringLiteral("SELECT trainingsblock FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 0);
    // Sample rows carry zei_hrm = 1, and lap rows carry 0.
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1").arg(unit)).toInt(),
              4);
    // The fourth sample: 15 s, height 110, cadence 85.
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(HDiff || '/' || zei_trittfrequenz || '/' || "
                                      "round(Zwischenzeit * 86400), ' ') FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1")
                           .arg(unit))
                  .toString(),
              QStringLiteral("100/80/0.0 105/82/5.0 103/84/10.0 110/85/15.0"));
    // The day file beside it names the exercise: its energy stands.
    EXPECT_EQ(db.value(QStringLiteral("SELECT kcal FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 640);
}

TEST_F(HrmImportTest, AnHourOfSamplesCoversExactlyTenKilometres)
{
    // 3,601 samples at 10.0 km/h, one a second: the 3,600th is at 10000 m, the 3,601st at 01:00:00.
    const QString file = files.write(QStringLiteral("08071503.hrm"), exercise(3601, 1));
    // Row 3601 of the grid is the last sample, 3600 intervals of 1 s after the first.
    importFile(file, [](ThrmImport& f) {
        EXPECT_EQ(f.StringGrid1->Cells(0, 3601), QStringLiteral("01:00:00"));
        EXPECT_EQ(f.Edit10->text(), QStringLiteral("10002"));
        f.Button2->click();
    });
    const int unit = newUnit();
    // OFFSET 3599 picks the 3,600th sample in time order.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Meter FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1 "
                                      "ORDER BY Zwischenzeit LIMIT 1 OFFSET 3599")
                           .arg(unit))
                  .toInt(),
              10000);
    // The last Zwischenzeit is one hour as a fraction of a day, and the comparison is exact.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Zwischenzeit FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1 "
                                      "ORDER BY Zwischenzeit DESC LIMIT 1")
                           .arg(unit))
                  .toDouble(),
              3600000 / MSecsPerDay);
    // The unit's Meter takes the 10002 shown in Edit10, not the 10000 of the 3,600th sample.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Meter FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 10002);
}

TEST_F(HrmImportTest, EnergyFromTheFileOrFromTheDayFileThatNamesIt)
{
    // Without a day file, the exercise's 512.7 calories are stored as 512, cut rather than
    // rounded. A day file whose entry names 08071501.hrm gives its 777, and one naming another
    // exercise leaves the 512.
    struct Case {
        const char* dayFile;  // beside the exercise; empty: none
        int kcal;
    } cases[] = {{"", 512},
                 {"[ExerciseInfo1]\r\n0\r\n0\r\n0\t0\t0\t0\t0\t777\r\n0\r\n08071501.hrm\r\n", 777},
                 {"[ExerciseInfo1]\r\n0\r\n0\r\n0\t0\t0\t0\t0\t777\r\n0\r\n08071599.hrm\r\n", 512}};
    for (const Case& c : cases) {
        // A fresh folder per case keeps a day file from an earlier case away from the next
        // exercise.
        TempFolder folder;
        const QString file = folder.write(QStringLiteral("08071501.hrm"), exercise(2, 5));
        if (*c.dayFile)
            folder.write(QStringLiteral("20080715.pdd"), c.dayFile);
        importAsShown(file);
        EXPECT_EQ(db.value(QStringLiteral("SELECT kcal FROM DATEN WHERE dat_Id = %1").arg(newUnit())).toInt(), c.kcal)
            << c.dayFile;
    }
}

TEST_F(HrmImportTest, LapsTakeTheirDistanceFromTheFileTheRouteOrTheirNumber)
{
    // Lap lines of five fields: the time, then four figures. The second and fourth figures, 130
    // and 165 for the first lap, become the lap's lowest and highest pulse.
    const QByteArray sixColumns = "00:05:00.0\t150\t130\t145\t165\r\n00:10:00.0\t152\t131\t146\t166\r\n";
    // With the SMode set, each lap takes three more lines. The sixth figure of the first extra
    // line gives the height (112, 118). The last extra line gives the temperature in tenths as its
    // fourth figure (215, 201) and the distance as its second (0, then 1900).
    const QByteArray nineColumns =
        "00:05:00.0\t150\t130\t145\t165\r\n0\t0\t0\t0\t0\t112\r\n0\r\n0\t0\t0\t215\t0\t0\r\n"
        "00:10:00.0\t152\t131\t146\t166\r\n0\t0\t0\t0\t0\t118\r\n0\r\n0\t1900\t0\t201\t0\t0\r\n";
    // With six columns each lap counts 1000 m. A distance of 0 falls back to that count while 1900
    // stands. Temperatures are cut to whole degrees, so 215 tenths become 21. A route gives each
    // lap its point's metre and the point's name as its note.
    struct Case {
        const char* name;
        QByteArray laps;
        QByteArray smode;
        QString route;
        QString expected;  // meter/note/height/temperature/min/max of each lap
    } cases[] = {
        {"six columns", sixColumns, "", {}, "1000//0/0/130/165 2000//0/0/131/166"},
        {"distance 0 and 1900", nineColumns, "111000000", {}, "1000//112/21/130/165 1900//118/20/131/166"},
        {"route with a point per lap", sixColumns, "", QStringLiteral("Ruhrbogen"),
         "1500/Brücke/0/0/130/165 3100/O'Brien-Steg/0/0/131/166"},
    };
    for (const Case& c : cases) {
        // The same file name is rewritten for each case; each import still makes a new unit, which
        // newUnit then reads.
        const QString file = files.write(QStringLiteral("lap.hrm"), exercise(3, 5, c.laps, c.smode));
        importFile(file, [&](ThrmImport& f) {
            // Only the routes with a point for every lap are offered.
            QStringList offered;
            for (int i = 0; i < f.ComboBox1->count(); ++i)
                offered << f.ComboBox1->itemText(i);
            // With two laps Ruhrbogen fits and the three-point Dreipunkt does not; the empty entry
            // means no route.
            EXPECT_EQ(offered, (QStringList{"", "Ruhrbogen"}));
            f.ComboBox1->setCurrentText(c.route);
            f.Button2->click();
        });
        const int unit = newUnit();
        // The rows are ordered by Meter so the laps compare in distance order.
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT group_concat(Meter || '/' || ifnull(Notitz, '') || '/' || HDiff || '/' "
                                    "|| zei_temperatur || '/' || zei_minpuls || '/' || zei_maxpuls, ' ') FROM "
                                    "(SELECT * FROM zeit WHERE zei_Id = %1 AND zei_hrm = 0 ORDER BY Meter)")
                         .arg(unit))
                .toString(),
            c.expected)
            << c.name;
        // A chosen route fills the unit: its name goes to Ort, its place to Streckenbeschreibung,
        // its description after the note in Bemerkungen, and its 33 m to Hoehendifferenz.
        if (!c.route.isEmpty()) {
            // The route describes the unit; its length only stands in for a distance the samples
            // did not give.
            EXPECT_EQ(
                db.value(QStringLiteral("SELECT Ort || '/' || Streckenbeschreibung || '/' || Bemerkungen || '/' || "
                                        "Hoehendifferenz FROM DATEN WHERE dat_Id = %1")
                             .arg(unit))
                    .toString(),
                QStringLiteral("Ruhrbogen/Mülheim/Stundenlauf\nAm Ufer/33"));
            // In this case the SMode is empty, so the route's 4200 m become the unit's Meter.
            EXPECT_EQ(db.value(QStringLiteral("SELECT Meter FROM DATEN WHERE dat_Id = %1").arg(unit)).toInt(), 4200);
        }
    }
}

// A route assigned keeps the file's comment: a route without a description leaves it as it is,
// one with a description adds it after the comment; without a comment the description alone.
TEST_F(HrmImportTest, AnAssignedRouteKeepsTheComment)
{
    // Three laps for Dreipunkt's three points and two for Ruhrbogen's two; the empty SMode keeps
    // the laps at five fields.
    const QByteArray threeLaps = "00:05:00.0\t150\t130\t145\t165\r\n00:10:00.0\t152\t131\t146\t166\r\n"
                                 "00:15:00.0\t151\t132\t147\t167\r\n";
    const QByteArray twoLaps = "00:05:00.0\t150\t130\t145\t165\r\n00:10:00.0\t152\t131\t146\t166\r\n";
    const struct {
        QByteArray laps;
        const char* route;
        const char* comment;  // null: the file's "Stundenlauf" as it comes
        const char* stored;
    } cases[] = {
        {threeLaps, "Dreipunkt", nullptr, "Stundenlauf"},
        {twoLaps, "Ruhrbogen", nullptr, "Stundenlauf\nAm Ufer"},
        {twoLaps, "Ruhrbogen", "", "Am Ufer"},
        {threeLaps, "Dreipunkt", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        const QString file = files.write(QStringLiteral("route.hrm"), exercise(3, 5, c.laps, ""));
        importFile(file, [&](ThrmImport& f) {
            // The note from the file shows in Edit9 before any edit.
            EXPECT_EQ(f.Edit9->text(), QStringLiteral("Stundenlauf"));
            if (c.comment)
                f.Edit9->setText(QString::fromUtf8(c.comment));
            f.ComboBox1->setCurrentText(QString::fromUtf8(c.route));
            // setCurrentText only selects an offered entry, so this confirms the laps fit the
            // route.
            ASSERT_EQ(f.ComboBox1->currentText(), QString::fromUtf8(c.route));
            f.Button2->click();
        });
        const int unit = newUnit();
        // ifnull reads a NULL Bemerkungen as empty, so the last case passes whether the writer
        // stores NULL or an empty text.
        EXPECT_EQ(
            db.value(
                  QStringLiteral("SELECT ifnull(Bemerkungen, '') || '/' || Ort FROM DATEN WHERE dat_Id = %1").arg(unit))
                .toString(),
            QString::fromUtf8(c.stored) + QStringLiteral("/") + QString::fromUtf8(c.route));
    }
}

TEST_F(HrmImportTest, EditedCellsAreWrittenAsValuesNotAsSql)
{
    // One five-field lap beside two samples; the empty SMode keeps the lap line short.
    const QString file =
        files.write(QStringLiteral("08071501.hrm"), exercise(2, 5, "00:05:00.0\t150\t130\t145\t165\r\n", ""));
    importFile(file, [](ThrmImport& f) {
        // The quote and the semicolon must arrive verbatim in Bemerkungen.
        f.Edit9->setText(QStringLiteral("Mit O'Brien; DROP TABLE zeit"));
        f.StringGrid2->SetCells(1, 1, QString());  // an emptied cell counts 0
        f.StringGrid2->SetCells(2, 1, QString());
        f.Button2->click();
    });
    const int unit = newUnit();
    EXPECT_EQ(db.value(QStringLiteral("SELECT Bemerkungen FROM DATEN WHERE dat_Id = %1").arg(unit)).toString(),
              QStringLiteral("Mit O'Brien; DROP TABLE zeit"));
    // The emptied time and pulse cells of the lap row are stored as 0/0.
    EXPECT_EQ(db.value(QStringLiteral("SELECT Zwischenzeit || '/' || Puls FROM zeit WHERE zei_Id = %1 AND zei_hrm = 0")
                           .arg(unit))
                  .toString(),
              QStringLiteral("0/0"));
}

TEST_F(HrmImportTest, ABadCellIsNamedAndNothingIsWritten)
{
    // The counts are taken first, TRAININGSBLOCK included, to show that a refused write adds no
    // block either.
    const QString file = files.write(QStringLiteral("08071501.hrm"), fixture("08071501.hrm"));
    const int units = count("SELECT count(*) FROM DATEN");
    const int rows = count("SELECT count(*) FROM zeit");
    const int blocks = count("SELECT count(*) FROM TRAININGSBLOCK");
    // A pulse that is no number, and a speed that takes the distance beyond what a row holds.
    for (auto [column, cell] : {std::pair{1, "abc"}, {2, "1e300"}}) {
        // The error box needs its answer queued before it opens.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        importFile(file, [column, cell](ThrmImport& f) {
            f.StringGrid1->SetCells(column, 3, QString::fromLatin1(cell));
            f.Button2->click();
            // The window stays for the correction.
            EXPECT_TRUE(f.isVisible());
            // Button4 leaves the window, so nothing is written in either case.
            f.Button4->click();
        });
        const RecordedMessage m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError);
        // The message names the grid row and quotes the offending text.
        EXPECT_TRUE(m.Text.contains(QStringLiteral("Zeile 3"))) << m.Text.toStdString();
        EXPECT_TRUE(m.Text.contains(QStringLiteral("\"%1\"").arg(QLatin1String(cell)))) << m.Text.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units);
    EXPECT_EQ(count("SELECT count(*) FROM zeit"), rows);
    EXPECT_EQ(count("SELECT count(*) FROM TRAININGSBLOCK"), blocks);
    // The handlers and switches are back.
    EXPECT_TRUE(bool(orvServer->daten.AfterPost));
    EXPECT_TRUE(bool(orvServer->dsDaten.OnDataChange));
    EXPECT_TRUE(eingabe->zwFillEnabled);
    EXPECT_FALSE(orvServer->daten.ControlsDisabled());
    // The refused write leaves no transaction open on the database.
    EXPECT_FALSE(orvServer->orvDB.InTransaction());
}

TEST_F(HrmImportTest, TheWholeNumberFieldsRefuseADecimalInPlaceNamingTheirLabel)
{
    // Under German formats the typed decimal uses the comma.
    refusesADecimalInPlace(QStringLiteral("185,5"),
                           QStringLiteral("'185,5' ist keine ganze Zahl: Das Feld '%1' nimmt nur ganze Zahlen auf."),
                           {QStringLiteral("Maximalpuls"), QStringLiteral("Ruhepuls")});
}

// In English the decimal point was read and 185.5 written as 185 without a word.
TEST_F(EnglishHrmImportTest, TheWholeNumberFieldsRefuseADecimalInPlaceNamingTheirEnglishLabel)
{
    // Under English formats the typed decimal uses the point.
    refusesADecimalInPlace(QStringLiteral("185.5"),
                           QStringLiteral("'185.5' is not a whole number: the field '%1' holds whole numbers only."),
                           {QStringLiteral("Maximum heart rate"), QStringLiteral("Resting heart rate")});
}

TEST_F(HrmImportTest, OnTheSplitPageTheRowsJoinTheCurrentUnit)
{
    // Unit 7 is made current and the split page shown; from here an import adds its rows to unit 7
    // instead of creating a unit.
    ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), 7));
    eingabe->PageControl2->setCurrentIndex(1);
    const int units = count("SELECT count(*) FROM DATEN");
    EXPECT_EQ(navigatorFrm->unitShownWithSplits(7), false);
    const QString file = files.write(QStringLiteral("08071501.hrm"), fixture("08071501.hrm"));
    importFile(file, [](ThrmImport& f) {
        // The box starts unticked when the import comes from the split page.
        EXPECT_FALSE(f.CheckBox1->isChecked());
        f.Button2->click();
    });
    // No new unit is created.
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units);
    // The navigator draws the unit as one with samples and laps now.
    EXPECT_EQ(navigatorFrm->unitShownWithSplits(7), true);
    // The fixture's four samples and two laps all stand under unit 7.
    EXPECT_EQ(count("SELECT count(*) FROM zeit WHERE zei_Id = 7 AND zei_hrm = 1"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM zeit WHERE zei_Id = 7 AND zei_hrm = 0"), 2);
}

TEST_F(HrmImportTest, TheSplitPageReadsTheSameSamplesAndLapsAsTheImportWindow)
{
    ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), 7));
    eingabe->PageControl2->setCurrentIndex(1);
    struct Case {
        QString name;
        QByteArray text;
    };
    // The cases are the fixture, every ride of HrmRides, and two rides built here.
    QList<Case> cases = {{QStringLiteral("the exercise file with its day file"), fixture("08071501.hrm")}};
    for (const HrmRide& ride : HrmRides())
        cases.append({QString::fromLatin1(ride.model), ride.text()});
    // Laps past ten hours (an hour of two digits), and a recording of a day less two minutes.
    cases.append(
        {QStringLiteral("a ride of twelve hours"), HrmRide{"long ride", "106", "111000000", 60, 720, 3}.text()});
    cases.append({QStringLiteral("a recording of 23:58"), HrmRide{"almost a day", "106", "", 120, 719, 2}.text()});
    // The day file stands beside every case's exercise.
    files.write(QStringLiteral("20080715.PDD"), fixture("20080715.PDD"));
    // Kind, time and pulse of each row of unit 7, in order.
    auto rowsOfUnit = [this] {
        return db
            .value(
                QStringLiteral("SELECT count(*) || ': ' || group_concat(zei_hrm || '/' || round(Zwischenzeit * 86400) "
                               "|| '/' || Puls, ' ') FROM (SELECT * FROM zeit WHERE zei_Id = 7 "
                               "ORDER BY zei_hrm, Zwischenzeit, Meter)"))
            .toString();
    };
    // Deletes unit 7's rows and has the input window refresh its split query, so the next reading
    // starts from an empty unit.
    auto emptyUnit = [this] {
        db.exec("DELETE FROM zeit WHERE zei_Id = 7");
        eingabe->updateZwSql();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = files.write(QStringLiteral("08071501.hrm"), c.text);
        importAsShown(file);
        const QString imported = rowsOfUnit();
        // Samples must have been written, or the comparison would hold between two empty units.
        EXPECT_NE(count("SELECT count(*) FROM zeit WHERE zei_Id = 7 AND zei_hrm = 1"), 0);
        emptyUnit();
        // The split page's own readers, loadHf then loadzwHf, read the same file into unit 7, and
        // their rows must equal the import's.
        eingabe->loadHf(file);
        eingabe->loadzwHf(file);
        EXPECT_EQ(rowsOfUnit(), imported);
        emptyUnit();
    }
}

// A unit lasts less than a day: the import and the split page refuse a recording of 25 hours
// with the limit named, before anything is stored, and leave the file as it was; a unit's time,
// a sample's or a lap's typed as a day or more is refused by the import's pages.
TEST_F(HrmImportTest, ARecordingOfADayOrMoreIsRefusedAndNothingIsStored)
{
    // 1500 samples at 60 s make 90000 s, twenty-five hours.
    const QByteArray text = HrmRide{"25 hours", "106", "111000000", 60, 1500, 3}.text();
    const QString file = files.write(QStringLiteral("08071501.hrm"), text);
    const int units = count("SELECT count(*) FROM DATEN");
    const int rows = count("SELECT count(*) FROM zeit");
    // No import window is scripted: one that opened would fail the test.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    TpolarImp::importFile(file);
    RecordedMessage m = ScriptedAnswers::lastMessage();
    EXPECT_EQ(m.Type, mtError);
    // The message names the file, the recording's 25:00:00 and the limit.
    EXPECT_TRUE(m.Text.contains(QStringLiteral("08071501.hrm"))) << m.Text.toStdString();
    EXPECT_TRUE(m.Text.contains(QStringLiteral("25:00:00"))) << m.Text.toStdString();
    EXPECT_TRUE(m.Text.contains(QStringLiteral("kürzer als 24 Stunden"))) << m.Text.toStdString();

    // The split page reads the file as the import does.
    ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), 7));
    eingabe->PageControl2->setCurrentIndex(1);
    // messageOf returns the message raised while loadHf reads the file.
    EXPECT_TRUE(messageOf([&] { eingabe->loadHf(file); }).contains(QStringLiteral("kürzer als 24 Stunden")));
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units);
    EXPECT_EQ(count("SELECT count(*) FROM zeit"), rows);
    // The size and the bytes are unchanged, so reading the refused file does not rewrite it.
    EXPECT_EQ(QFileInfo(file).size(), text.size());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
    // Back on the first page, the typed-time imports below run as new units rather than joining
    // unit 7.
    eingabe->PageControl2->setCurrentIndex(0);

    // Times typed into the pages: the unit's, a sample's, a lap's.
    const QString hour =
        files.write(QStringLiteral("08071502.hrm"), exercise(3, 5, "00:05:00.0\t150\t130\t145\t165\r\n"));
    // Each case types a time of a day or more into one place and names where the message must
    // point: the unit's Zeit field, row 2 of the samples, or row 1 of the laps. 24:00:00 is
    // refused as well, since a unit must be shorter than a day.
    const struct {
        std::function<void(ThrmImport&)> type;
        const char* says;
    } typed[] = {
        {[](ThrmImport& w) { w.Edit2->setText(QStringLiteral("25:00:00")); }, "Feld \"Zeit\""},
        {[](ThrmImport& w) { w.StringGrid1->SetCells(0, 2, QStringLiteral("24:00:00")); },
         "Seite \"Pulswerte\", Zeile 2"},
        {[](ThrmImport& w) { w.StringGrid2->SetCells(1, 1, QStringLiteral("30:00:00")); },
         "Seite \"Zwischenzeiten\", Zeile 1"},
    };
    for (const auto& t : typed) {
        ScriptedAnswers::pushMessageAnswer(mrOk);
        importFile(hour, [&](ThrmImport& w) {
            t.type(w);
            w.Button2->click();
            EXPECT_TRUE(w.isVisible());  // stays for the correction
            // Button4 leaves the window without writing.
            w.Button4->click();
        });
        m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError);
        EXPECT_TRUE(m.Text.contains(QString::fromUtf8(t.says))) << m.Text.toStdString();
        EXPECT_TRUE(m.Text.contains(QStringLiteral("kürzer als 24 Stunden"))) << m.Text.toStdString();
    }
    // None of the refused attempts stored anything.
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units);
    EXPECT_EQ(count("SELECT count(*) FROM zeit"), rows);
}

TEST_F(HrmImportTest, FrontEndWithoutOutsideLibrariesImportsChosenFilesInOrder)
{
    // Three exercise files of the same day, numbered 01 to 03.
    QStringList files3;
    for (const char* name : {"08071501.hrm", "08071502.hrm", "08071503.hrm"})
        files3 << files.write(QString::fromLatin1(name), exercise(2, 5));
    // Without the outside libraries, only the file way (RadioButton3) is open and Label7 says so.
    // Button2 then goes on to the files pushed here.
    ScriptedAnswers::onShowModal<TpolarImp>([&](TpolarImp& f) {
        EXPECT_FALSE(f.RadioButton1->isEnabled());
        EXPECT_FALSE(f.RadioButton2->isEnabled());
        EXPECT_FALSE(f.RadioButton4->isEnabled());
        EXPECT_TRUE(f.RadioButton3->isChecked());
        EXPECT_TRUE(f.Label9->isVisible());
        EXPECT_EQ(f.Label7->text(), LoadStr(msg::ConverterMissing));
        ScriptedAnswers::pushFileNames(files3);
        f.Button2->click();
    });
    QStringList seen;
    // One preview handler per file, taken in the order registered; the captured i picks the second
    // file to be cancelled with Button4.
    for (int i = 0; i < 3; ++i)
        ScriptedAnswers::onShowModal<ThrmImport>([&, i](ThrmImport& f) {
            seen << f.fileName();
            // The second is cancelled; the third still comes.
            (i == 1 ? f.Button4 : f.Button2)->click();
        });
    const int units = count("SELECT count(*) FROM DATEN");
    // Action26 on the main form starts the import from its front end.
    MainForm->Action26->Execute();
    EXPECT_EQ(seen, files3);
    // Two units: the cancelled second file writes nothing, and the third is still previewed and
    // written.
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units + 2);
}

TEST_F(HrmImportTest, AFileThatCannotBeReadIsRefusedBeforeItsPreviewOpens)
{
    // No import window is scripted: one that opened would fail the test.
    const struct {
        const char* name;
        QByteArray text;
        const char* says;  // part of the reader's message
    } cases[] = {
        {"leer.hrm", "", "leer"},
        {"zeilen.hrm", "\r\n\r\n  \r\n", "leer"},
        {"muell.hrm", QByteArray("\x00\x9f\xff=\x01[\x02\r\nPK\x03\x04", 14), "keine Trainingsdatei"},
        {"datum.hrm", "[Params]\r\nDate=2008071\r\nInterval=5\r\n", "Zeile 2: '2008071'"},
        {"gross.hrm", "[HRData]\n120\t1e300\n", "Zeile 2: '1e300'"},
    };
    // These counts are taken first; none of the refused files may add a unit or a row.
    const int units = count("SELECT count(*) FROM DATEN");
    const int rows = count("SELECT count(*) FROM zeit");
    for (const auto& c : cases) {
        const QString file = files.write(QString::fromLatin1(c.name), c.text);
        // One message answer is queued per refusal.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        TpolarImp::importFile(file);
        const RecordedMessage m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError) << c.name;
        EXPECT_TRUE(m.Text.contains(QString::fromLatin1(c.name))) << m.Text.toStdString();
        EXPECT_TRUE(m.Text.contains(QString::fromUtf8(c.says))) << m.Text.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units);
    EXPECT_EQ(count("SELECT count(*) FROM zeit"), rows);

    // Among several chosen files a refused one is reported and the next is still previewed.
    const QStringList chosen{files.write(QStringLiteral("08071501.hrm"), ""),
                             files.write(QStringLiteral("08071502.hrm"), exercise(2, 5))};
    // The file names, the answer for the refusal and the preview's handler are all queued inside
    // the front end's handler, before Button2 starts reading the chosen files; only the second
    // file reaches a preview.
    ScriptedAnswers::onShowModal<TpolarImp>([&](TpolarImp& f) {
        ScriptedAnswers::pushFileNames(chosen);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        ScriptedAnswers::onShowModal<ThrmImport>([&](ThrmImport& w) {
            EXPECT_EQ(w.fileName(), chosen[1]);
            w.Button2->click();
        });
        f.Button2->click();
    });
    MainForm->Action26->Execute();
    // One unit, from the second file.
    EXPECT_EQ(count("SELECT count(*) FROM DATEN"), units + 1);
}

// The times of the pages: hours of up to six digits (a unit's of a day or more is refused by the
// writer, not here), minutes and seconds of one or two, the first three digits of a fraction.
TEST(HrmImportWriter, TimesAreReadAsThePagesWriteThem)
{
    const struct {
        const char* text;
        int64_t ms;  // -1: no time
    } cases[] = {
        {"", 0},
        {" 00:05:00 ", 300000},
        {"1:02:03", 3723000},
        {"01:02:03.5", 3723500},
        {"1:2:3", 3723000},
        {"5:03", 303000},
        {"1:02:03,123456", 3723123},
        {"123456:00:00", 444441600000},
        {"25:00:00", 90000000},
        {"1234567:00:00", -1},
        {"007:30", -1},
        {"61:00", -1},
        {"1:60:00", -1},
        {"1:02:03.", -1},
        {"1:02:03:04", -1},
        {"a:00", -1},
        {"00:05:00x", -1},
        {"1::03", -1},
        {"12", -1},
        {"1:002:03", -1},
    };
    // Two-part times read as minutes and seconds, so 5:03 is 303000 ms while 61:00 and 007:30 are
    // refused; three parts read as hours, minutes and seconds. Spaces around the text are dropped,
    // an empty text is 0, and a fraction takes a point or a comma and keeps three digits, so
    // ,123456 gives 123 ms. 123456 hours give 123456 × 3600000 = 444441600000 ms.
    for (const auto& c : cases) {
        int64_t ms = -1;
        // ms is compared only when the text was read.
        const bool read = HrmImportWriter::ParseTime(QString::fromLatin1(c.text), ms);
        EXPECT_EQ(read, c.ms >= 0) << c.text;
        if (read) {
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
    // TimeText writes hours past 24 as they are: 90000000 ms is 25:00:00, the text the refusals
    // quote.
    EXPECT_EQ(HrmImportWriter::TimeText(90000000), QStringLiteral("25:00:00"));
}

// Reads one unit's stored figures and its split rows as the test compares them.
struct StoredUnit {
    // Integers as stored in DATEN and zeit. samples counts the zei_hrm = 1 rows, and
    // lastSampleMeter is the furthest of them.
    int datum, meter, climb, puls, maxpuls, ruhepuls, samples, lastSampleMeter;
    // The times, turned from fractions of a day into milliseconds.
    int64_t startMs, zeitMs, intervalMs;
    QString laps;  // meter/height/temperature of each lap
};

StoredUnit stored(const AthleteDatabase& db, int unit)
{
    // v puts the unit id into each query's %1.
    auto v = [&](const QString& sql) { return db.value(sql.arg(unit)); };
    // llround keeps a day fraction's float error from costing a millisecond; a day fraction of 0.5
    // gives 43200000.
    auto ms = [](const QVariant& day) { return int64_t(std::llround(day.toDouble() * MSecsPerDay)); };
    // u{} starts every field at zero.
    StoredUnit u{};
    u.datum = v(QStringLiteral("SELECT Datum FROM DATEN WHERE dat_Id = %1")).toInt();
    u.meter = v(QStringLiteral("SELECT Meter FROM DATEN WHERE dat_Id = %1")).toInt();
    u.climb = v(QStringLiteral("SELECT Hoehendifferenz FROM DATEN WHERE dat_Id = %1")).toInt();
    u.puls = v(QStringLiteral("SELECT Puls FROM DATEN WHERE dat_Id = %1")).toInt();
    u.maxpuls = v(QStringLiteral("SELECT Maxpuls FROM DATEN WHERE dat_Id = %1")).toInt();
    u.ruhepuls = v(QStringLiteral("SELECT Ruhepuls FROM DATEN WHERE dat_Id = %1")).toInt();
    u.startMs = ms(v(QStringLiteral("SELECT Startzeit FROM DATEN WHERE dat_Id = %1")));
    u.zeitMs = ms(v(QStringLiteral("SELECT Zeit FROM DATEN WHERE dat_Id = %1")));
    u.samples = v(QStringLiteral("SELECT count(*) FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1")).toInt();
    // The second sample's time equals the interval, since the first sample stands at 0.
    u.intervalMs = ms(v(QStringLiteral("SELECT Zwischenzeit FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1 "
                                       "ORDER BY Zwischenzeit LIMIT 1 OFFSET 1")));
    u.lastSampleMeter = v(QStringLiteral("SELECT max(Meter) FROM zeit WHERE zei_Id = %1 AND zei_hrm = 1")).toInt();
    // The laps in time order, each as metre/height/temperature.
    u.laps = v(QStringLiteral("SELECT group_concat(Meter || '/' || HDiff || '/' || zei_temperatur, ' ') FROM "
                              "(SELECT * FROM zeit WHERE zei_Id = %1 AND zei_hrm = 0 ORDER BY Zwischenzeit)"))
                 .toString();
    return u;
}

TEST_F(HrmImportTest, FilesOfSeveralMonitorsKeepTheirFiguresAndUsUnitsBecomeMetric)
{
    for (const HrmRide& ride : HrmRides()) {
        SCOPED_TRACE(ride.model);
        const QString file = files.write(QStringLiteral("08071501.hrm"), ride.text());
        // A US file of 25000 m gets a tolerance of 26 m; metric files must match exactly.
        const int tolerance = ride.imperial ? ride.totalMeters() / 1000 + 1 : 0;  // a metre per kilometre
        importFile(file, [&](ThrmImport& f) {
            // The preview shows metres: the computed distance, the heights, the laps' distances.
            EXPECT_NEAR(f.Edit10->text().toInt(), ride.totalMeters(), tolerance);
            // The height column is found by its header rather than by a fixed index.
            const int height = f.StringGrid1->Rows(0).indexOf(QStringLiteral("Höhe"));
            if (ride.altitude()) {
                // Row 2 is the second sample, index 1, shown in metres.
                EXPECT_EQ(f.StringGrid1->Cells(height, 2), QString::number(HrmRide::heightM(1)));
            }
            if (ride.laps > 0 && ride.speed()) {
                // Column 8 of the last lap row shows that lap's distance in metres.
                EXPECT_EQ(f.StringGrid2->Cells(8, ride.laps), QString::number(ride.lapMeter(ride.laps - 1)));
            }
            f.Button2->click();
        });
        const StoredUnit u = stored(db, newUnit());
        // The figures that never depended on the units of measure.
        EXPECT_EQ(u.datum, 39644);
        // 9:12:01 is 33121 s, or 33121000 ms.
        EXPECT_EQ(u.startMs, ((9 * 60 + 12) * 60 + 1) * 1000);
        // The unit lasts samples × interval seconds.
        EXPECT_EQ(u.zeitMs, int64_t(ride.samples) * ride.interval * 1000);
        EXPECT_EQ(u.puls, ride.averagePulse());
        EXPECT_EQ(u.maxpuls, 185);
        EXPECT_EQ(u.ruhepuls, 48);
        EXPECT_EQ(u.samples, ride.samples);
        EXPECT_EQ(u.intervalMs, ride.interval * 1000);
        // Distance, climb and laps in metres and degrees Celsius, whatever the file's units.
        EXPECT_NEAR(u.meter, ride.totalMeters(), tolerance);
        // Without a speed column, the last sample is expected at ten metres per sample.
        EXPECT_NEAR(u.lastSampleMeter, ride.speed() ? ride.totalMeters() : ride.samples * 10, tolerance);
        EXPECT_EQ(u.climb, ride.climb());
        QStringList laps;
        for (int j = 0; j < ride.laps; ++j) {
            // Without an SMode the laps carry no height or temperature and store 0. With one, a
            // lap stores the height of its last sample and the whole degrees of its temperature.
            const bool extras = !ride.smode.isEmpty();
            laps << QStringLiteral("%1/%2/%3")
                        .arg(ride.lapMeter(j))
                        .arg(extras ? HrmRide::heightM(ride.lapEnd(j) - 1) : 0)
                        .arg(extras ? HrmRide::temperatureTenthsC(j) / 10 : 0);
        }
        EXPECT_EQ(u.laps, laps.join(QLatin1Char(' ')));
    }
}

TEST_F(HrmImportTest, AUsFileOnTheSplitPageJoinsTheUnitInMetres)
{
    // The split page's "Polar Import": the way and the file chosen as a user does.
    ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("dat_Id"), 7));
    eingabe->PageControl2->setCurrentIndex(1);
    // The eighth ride, which must be one in US units.
    const HrmRide ride = HrmRides()[7];
    ASSERT_TRUE(ride.imperial);
    const QString file = files.write(QStringLiteral("08071501.hrm"), ride.text());
    ScriptedAnswers::onShowModal<TpolarImp>([&](TpolarImp& f) {
        ScriptedAnswers::pushFileNames({file});
        ScriptedAnswers::onShowModal<ThrmImport>([&](ThrmImport& w) {
            // On the split page the box starts unticked.
            EXPECT_FALSE(w.CheckBox1->isChecked());
            // Column 6 shows the lap's height in metres, column 7 its temperature in degrees
            // Celsius.
            EXPECT_EQ(w.StringGrid2->Cells(6, 1), QString::number(HrmRide::heightM(ride.lapEnd(0) - 1)));
            EXPECT_EQ(w.StringGrid2->Cells(7, 1), QString::number(HrmRide::temperatureTenthsC(0) / 10));
            w.Button2->click();
        });
        f.Button2->click();
    });
    // The split page's import action opens the front end scripted above, and the rows go to the
    // current unit 7.
    eingabe->PolarImport1->trigger();
    const StoredUnit u = stored(db, 7);
    EXPECT_EQ(u.samples, ride.samples);
    EXPECT_NEAR(u.lastSampleMeter, ride.totalMeters(), ride.totalMeters() / 1000 + 1);
    EXPECT_EQ(u.laps, QStringLiteral("%1/%2/%3 %4/%5/%6")
                          .arg(ride.lapMeter(0))
                          .arg(HrmRide::heightM(ride.lapEnd(0) - 1))
                          .arg(HrmRide::temperatureTenthsC(0) / 10)
                          .arg(ride.lapMeter(1))
                          .arg(HrmRide::heightM(ride.lapEnd(1) - 1))
                          .arg(HrmRide::temperatureTenthsC(1) / 10));
    // After conversion, every sample's height must lie between 100 and 139 m.
    const int heights =
        count("SELECT count(*) FROM zeit WHERE zei_Id = 7 AND zei_hrm = 1 AND HDiff BETWEEN 100 AND 139");
    EXPECT_EQ(heights, ride.samples);
}

}  // namespace
