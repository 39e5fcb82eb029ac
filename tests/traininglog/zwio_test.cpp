// The split page's heart-rate files and its "Import/Export" menu on the program started as a user
// starts it: samples and laps added in one transaction, a bad value taking nothing in, and the
// split view written into a workbook.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTabBar>

#include <zip.h>

#include "shell/busy.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "platform/office/workbookreader.h"
#include "platform/vcl/testhooks.h"
#include "tests/support/errorbox.h"
#include "tests/support/messages.h"
#include "tests/support/testenv.h"
#include "tests/traininglog/splitpagefixture.h"
#include "traininglog/einheiteneingabe.h"
#include "core/zwgrid.h"

namespace {

// Reads one member of the zip file at `path`. Returns an empty array when the archive does not
// open or has no such member.
QByteArray partOf(const QString& path, const char* part)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray bytes;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0) {
        // The buffer gets the member's size from zip_stat before the read fills it.
        bytes.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen(z, part, 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
    }
    // Opened read-only, so the archive is closed without writing anything back.
    zip_discard(z);
    return bytes;
}

class SplitFilesTest : public SplitPageTest {
protected:
    // Each test has its own folder for the .hrm files it writes and the workbooks it exports.
    TempFolder folder;
};

TEST_F(SplitFilesTest, SamplesOfAFileBecomeHeartRateRowsOfTheUnitUpToTheLastLine)
{
    // One ordinary split row (zei_hrm = 0), which the sample load must leave alone.
    addRow(1000, hms(0, 5, 0), 0, false);
    start();
    eingabe->TabControl1->setCurrentIndex(1);
    // Interval 5 and four lines of "120<tab>350": four samples.
    const QString file =
        folder.write("08071501.hrm", "[Params]\r\nDate=20240314\r\nInterval=5\r\nLength=00:00:20.0\r\n\r\n"
                                     "[HRData]\r\n120\t350\r\n120\t350\r\n120\t350\r\n120\t350");
    eingabe->loadHf(file);
    // Each sample becomes a row flagged zei_hrm = 1 on unit 1, with the first value as Puls and
    // the second as HDiff.
    EXPECT_EQ(rows("zei_hrm = 1"), 4);
    EXPECT_EQ(rows("zei_hrm = 1 AND Puls = 120 AND HDiff = 350 AND zei_Id = 1"), 4);
    // Sample k lies k × 5 seconds in (0, 5, 10, 15). Zwischenzeit is stored as a fraction of a
    // day, hence × 86400 and a 1 ms tolerance. The Meter values run 6 to 9.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(
            rows(
                QString("zei_hrm = 1 AND abs(Zwischenzeit * 86400 - %1) < 0.001 AND Meter = %2").arg(k * 5).arg(6 + k)),
            1)
            << k;
    EXPECT_EQ(rows("zei_hrm = 0"), 1);
    // The grid shows the samples once the load is done.
    ASSERT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(grid().Cells(zwgrid::colZwischenzeit, 4), "00:00:15");
    EXPECT_EQ(grid().Cells(zwgrid::colPuls, 4), "120");
    // After the load, split filling is enabled again and the busy dialog is hidden with its
    // progress off.
    EXPECT_TRUE(eingabe->zwFillEnabled);
    EXPECT_FALSE(BusyDlg->isVisible());
    EXPECT_FALSE(BusyDlg->showProgress);
}

TEST_F(SplitFilesTest, ABadValueNamesItsLineAndAddsNoRow)
{
    addSamples(2);
    start();
    eingabe->TabControl1->setCurrentIndex(1);
    // Row 2 before the load, compared after each failing load to show the grid is unchanged.
    const QStringList before = grid().Rows(2);
    struct Case {
        bool laps;
        QByteArray text;
        QString line;
    };
    QByteArray forty = "[Params]\r\nInterval=1\r\n[HRData]\r\n";
    for (int l = 4; l < 40; ++l)
        forty += "120\t0\r\n";
    forty += "abc\t0\r\n120\t0\r\n";
    const Case cases[] = {
        {false, forty, "Zeile 40: 'abc' ist kein gültiger Integerwert"},
        {true, "[Params]\r\n[IntTimes]\r\n0:05:00.0\t150\t1\r\n0:10:00.0\tx5\t1\r\n",
         "Zeile 4: 'x5' ist kein gültiger Integerwert"},
    };
    for (const Case& c : cases) {
        const QString file = folder.write("bad.hrm", c.text);
        const QString message = messageOf([&] { c.laps ? eingabe->loadzwHf(file) : eingabe->loadHf(file); });
        EXPECT_TRUE(message.contains(c.line)) << message.toStdString();
        EXPECT_TRUE(message.contains("bad.hrm")) << message.toStdString();
        // Still only the two samples: nothing from a file with a bad line is taken in, not even
        // the lines before it.
        EXPECT_EQ(rows("1 = 1"), 2);
        ASSERT_EQ(grid().RowCount(), 3);
        EXPECT_EQ(grid().Rows(2), before);
        EXPECT_TRUE(eingabe->zwFillEnabled);
        EXPECT_FALSE(BusyDlg->isVisible());
    }
}

TEST_F(SplitFilesTest, ARowTheDatabaseRefusesTakesTheRowsBeforeItBack)
{
    start();
    // A database rule that refuses the third sample: the two before it go with it.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON zeit WHEN NEW.Puls = 99 BEGIN SELECT RAISE(ABORT, 'nein'); END");
    const QString file =
        folder.write("x.hrm", "[Params]\r\nDate=20240314\r\nInterval=1\r\n[HRData]\r\n120\r\n121\r\n99\r\n122\r\n");
    // "(nothing raised)" is what messageOf returns when the call throws nothing.
    EXPECT_NE(messageOf([&] { eingabe->loadHf(file); }), "(nothing raised)");
    EXPECT_EQ(rows("1 = 1"), 0);
    // The two earlier rows are rolled back and no transaction is left open.
    EXPECT_FALSE(orvServer->orvDB.InTransaction());
    EXPECT_TRUE(eingabe->zwFillEnabled);
}

TEST_F(SplitFilesTest, LapsOfAFileBecomeSplitRowsOfTheUnit)
{
    start();
    // Every lap of the section, whatever the digits of its hour; the lap's further lines and
    // the next section are not laps.
    const QString file = folder.write("laps.hrm", "[Params]\r\nInterval=5\r\nDate=20240314\r\n[IntTimes]\r\n"
                                                  "0:12:34.5\t152\t130\t145\t165\r\n0\t0\t0\t0\t0\t112\r\n"
                                                  "10:20:00.0\t160\t1\r\n10:25:00.0\t98\r\n"
                                                  "[IntNotes]\r\n0:30:00.0\t170\t1\r\n");
    eingabe->loadzwHf(file);
    EXPECT_EQ(rows("zei_hrm = 0"), 3);
    // 0:12:34.5 is stored as 754 s (12 × 60 + 34), without the half second; the grid shows it as
    // 00:12:34.
    EXPECT_EQ(rows("zei_hrm = 0 AND Puls = 152 AND Meter = 4 AND abs(Zwischenzeit * 86400 - 754) < 0.001"), 1);
    // 10:20:00 with a two-digit hour is 37200 s.
    EXPECT_EQ(rows("zei_hrm = 0 AND Puls = 160 AND Meter = 6 AND abs(Zwischenzeit * 86400 - 37200) < 0.001"), 1);
    EXPECT_EQ(rows("zei_hrm = 0 AND Puls = 98 AND Meter = 7"), 1);
    // A header row plus the three laps.
    ASSERT_EQ(grid().RowCount(), 4);
    EXPECT_EQ(grid().Cells(zwgrid::colZwischenzeit, 1), "00:12:34");
}

TEST_F(SplitFilesTest, AUnitBeingEnteredTakesNoRows)
{
    start();
    // In insert state the unit has no stored id, so the load is refused with a message and no row
    // is added.
    orvServer->daten.Insert();
    const QString file = folder.write("x.hrm", "[Params]\r\nInterval=1\r\n[HRData]\r\n120\r\n");
    EXPECT_EQ(messageOf([&] { eingabe->loadHf(file); }), "Die Einheit muß vorher gespeichert werden.");
    orvServer->daten.Cancel();
    EXPECT_EQ(rows("1 = 1"), 0);
}

TEST_F(SplitFilesTest, TheMenuOffersItsEntriesInOrderWithTheImportWindowsStillDisabled)
{
    start();
    EXPECT_TRUE(eingabe->XPButton21->isEnabled());
    QStringList captions;
    for (QAction* a : eingabe->PopupMenu2->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Captions keep their '&' accelerators; separators are listed as "-".
    EXPECT_EQ(captions, QStringList({"&Excel Import", "&DB  Import", "&Polar Import", "-", "Excel E&xport"}));
    EXPECT_TRUE(eingabe->Excelimport1->isEnabled());
    EXPECT_TRUE(eingabe->DBimport1->isEnabled());
    EXPECT_TRUE(eingabe->PolarImport1->isEnabled());
    EXPECT_TRUE(eingabe->Excelexport1->isEnabled());
}

TEST_F(SplitFilesTest, ExportWritesTheViewsRowsUnderTheFieldLabelsWithEveryOtherRowFilled)
{
    // Rows are added out of order. The view sorts them by distance, so 1000, 2000 and 3000 m fill
    // sheet rows 1–3.
    addRow(3000, hms(0, 15, 0), 20, false, "Ziel");
    addRow(1000, hms(0, 5, 0), 0, false, "Start");
    addRow(2000, hms(0, 10, 0), 10, false);
    addSamples(2);  // another kind: not in the split view's export
    start();
    const QString target = folder.file("Splits.xlsx");
    // The file name is queued before the trigger. The empty list of unused answers then proves the
    // save dialog took it.
    ScriptedAnswers::pushFileName(target);
    eingabe->Excelexport1->trigger();
    ASSERT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty());
    EXPECT_EQ(ScriptedAnswers::fileDialogs().last().Filter, "Excel - Datei (*.xlsx)|*.xlsx");

    auto read = ReadWorkbook(target);
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    const SheetData& sheet = read.Value().sheets[0];
    // The cell above the unit id column stays empty; the titles start in column B.
    EXPECT_TRUE(sheet.Cell(0, 0).IsEmpty());
    // The view's titles: the stored height is "Höhe", as the view calls it.
    const QStringList header = {"Kilometer", "Zwischenzeit", "Puls", "Min. Puls", "Max. Puls", "Höhe", "Notiz"};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(sheet.Cell(0, c + 1), TableValue::FromText(header[c])) << c;
    EXPECT_EQ(sheet.ColumnCount(), 23);  // B to W: the 22 fields after the unit id
    QStringList titles;
    // Titles are read from column 1 on, so a title's index + 1 is its sheet column.
    for (int c = 1; c < sheet.ColumnCount(); ++c)
        titles << sheet.Cell(0, c).Text();
    // The height difference to the row before, as the view shows it, and Yes/No as words.
    const int hdiff = int(titles.indexOf("H.Diff.")) + 1;
    ASSERT_GT(hdiff, 0) << titles.join(", ").toStdString();
    // Heights 0, 10 and 20 in view order give a difference of 10 for sheet rows 2 and 3.
    EXPECT_EQ(sheet.Cell(2, hdiff), TableValue::FromNumber(10)) << titles.join(", ").toStdString();
    EXPECT_EQ(sheet.Cell(3, hdiff), TableValue::FromNumber(10));
    const int hrm = int(titles.indexOf("HF")) + 1;
    ASSERT_GT(hrm, 0);
    EXPECT_EQ(sheet.Cell(1, hrm), TableValue::FromText("Nein"));
    EXPECT_EQ(sheet.RowCount(), 4);
    // The view's order, distances in the sport's unit, times as times.
    EXPECT_EQ(sheet.Cell(1, 1), TableValue::FromNumber(1));
    EXPECT_EQ(sheet.Cell(3, 1), TableValue::FromNumber(3));
    EXPECT_EQ(sheet.Cell(2, 2), TableValue::FromDateTime(hms(0, 10, 0)));
    EXPECT_EQ(sheet.Cell(1, 7), TableValue::FromText("Start"));
    EXPECT_EQ(sheet.Cell(3, 7), TableValue::FromText("Ziel"));

    // Row 3 (the second record) is filled, rows 2 and 4 are not.
    const QByteArray styles = partOf(target, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FF99CCFF\"/>"));
    const QByteArray xml = partOf(target, "xl/worksheets/sheet1.xml");
    // Finds the opening tag `<c r="…">` of a cell and returns its `s` style index, or an empty
    // array when the tag has none.
    auto styleOf = [&](const char* cell) {
        const int at = int(xml.indexOf(QByteArray("<c r=\"") + cell + "\""));
        const int end = int(xml.indexOf('>', at));
        const QByteArray tag = xml.mid(at, end - at);
        const int s = int(tag.indexOf(" s=\""));
        return s < 0 ? QByteArray() : tag.mid(s + 4, tag.indexOf('"', s + 4) - s - 4);
    };
    EXPECT_FALSE(styleOf("H3").isEmpty());
    // Only sheet row 3, the second record, carries the filled style, so its cells differ from
    // those of rows 2 and 4.
    EXPECT_NE(styleOf("B2"), styleOf("B3"));
    EXPECT_NE(styleOf("H2"), styleOf("H3"));
    EXPECT_NE(styleOf("H4"), styleOf("H3"));
}

// A split time of a day or more (written by another program) goes out with all its hours: the
// spreadsheet shows 30:00:00, not the 06:00:00 of "hh:mm:ss".
TEST_F(SplitFilesTest, ExportKeepsTheWholeHoursOfASplitTimeOfADayOrMore)
{
    addRow(5000, hms(30, 0, 0), 0, false);
    start();
    const QString target = folder.file("Lang.xlsx");
    ScriptedAnswers::pushFileName(target);
    eingabe->Excelexport1->trigger();
    auto read = ReadWorkbook(target);
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    // The cell value keeps all 30 hours.
    EXPECT_EQ(read.Value().sheets[0].Cell(1, 2), TableValue::FromDateTime(hms(30, 0, 0)));
    const QByteArray styles = partOf(target, "xl/styles.xml");
    // "[hh]" shows elapsed hours past 24.
    EXPECT_TRUE(styles.contains("formatCode=\"[hh]:mm:ss\"")) << styles.toStdString();
    EXPECT_FALSE(styles.contains("formatCode=\"hh:mm:ss\"")) << styles.toStdString();
}

TEST_F(SplitFilesTest, TheExportsHeaderRowReadsInEnglishUnderTheEnglishInterface)
{
    addRow(1000, hms(0, 5, 0), 0, false, "Start");
    // Started with the English interface, then the database is opened by answering the file dialog
    // with its path.
    StartProgram({"egal.orv", "en"});
    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();
    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet5));
    const QString target = folder.file("Splits.xlsx");
    ScriptedAnswers::pushFileName(target);
    eingabe->Excelexport1->trigger();
    auto read = ReadWorkbook(target);
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    const SheetData& sheet = read.Value().sheets[0];
    QStringList titles;
    for (int c = 1; c < sheet.ColumnCount(); ++c)
        titles << sheet.Cell(0, c).Text();
    for (const char* english : {"Split time", "Heart rate", "Min. HR", "Max. HR", "Altitude", "Note", "Elev. diff."})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(english))) << english << ": " << titles.join(", ").toStdString();
    for (const char* german : {"Zwischenzeit", "Puls", "Min. Puls", "Max. Puls", "Höhe", "Notiz", "HDiff"})
        EXPECT_FALSE(titles.contains(QString::fromUtf8(german))) << german;
    // The "HR" column writes No as an English word.
    EXPECT_EQ(sheet.Cell(1, int(titles.indexOf("HR")) + 1), TableValue::FromText("No"));
    FinishProgram();
    // The English language module is cleared after the program is finished.
    SetLanguageModule(nullptr);
}

TEST_F(SplitFilesTest, AnEmptyViewGivesTheHeaderOnlyAndCancelWritesNothing)
{
    start();
    const QString target = folder.file("Leer.xlsx");
    // An empty file name stands for a cancelled dialog: no file may appear in the folder.
    ScriptedAnswers::pushFileName("");
    eingabe->Excelexport1->trigger();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    ScriptedAnswers::pushFileName(target);
    eingabe->Excelexport1->trigger();
    auto read = ReadWorkbook(target);
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    // Header row only, starting with "Kilometer" in column B.
    EXPECT_EQ(read.Value().sheets[0].RowCount(), 1);
    EXPECT_EQ(read.Value().sheets[0].Cell(0, 1), TableValue::FromText("Kilometer"));
}

TEST_F(SplitFilesTest, AFailedSaveIsShownAndNeverTakenForASuccess)
{
    addRow(1000, hms(0, 5, 0), 0, false);
    start();
    ErrorBoxRecorder errors;
    // The folder "fehlt" is never created, so the save fails. Exactly one error box must name it,
    // and no file is left behind.
    const QString target = folder.file("fehlt/Splits.xlsx");
    ScriptedAnswers::pushFileName(target);
    eingabe->Excelexport1->trigger();
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown[0].contains("fehlt")) << errors.shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
