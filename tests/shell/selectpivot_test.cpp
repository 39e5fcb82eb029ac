// The analysis workbooks: the standard workbook of the interface language, the athlete's data
// written for them, the picker of the user's own workbooks, and failures shown with their reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>

#include "core/analysisdata.h"
#include "shell/main.h"
#include "shell/selectpivot.h"
#include "platform/office/workbookreader.h"
#include "platform/office/workbookwriter.h"
#include "platform/rtl/folders.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testenv.h"

namespace {

// The opening sentence of every failure message of the analysis, trailing tab and newline
// included; the failure tests check that the shown text starts with it and that a reason follows
// after its length.
const QString kFailed = QStringLiteral("Beim Start der Analyse ist ein Fehler aufgetreten. Wahrscheinlich ist Excel "
                                       "nicht installiert.\t\n");

// Each test starts and ends with no picker folder, so the picker test can check that opening the
// picker creates it and that no files from an earlier test are listed.
class AnalysisWorkbookTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Removing the folder before as well as after the test also clears one left by a run that
        // stopped midway.
        QDir(TselectPivot::Folder()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(TselectPivot::Folder()).removeRecursively();
        ProgramTest::TearDown();
    }
    // Writes a real workbook with one sheet and one cell; mkpath first creates any missing parent
    // folders so Save has a directory to write into.
    static void writeWorkbook(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        WorkbookWriter book;
        book.AddSheet().SetText(0, 0, QStringLiteral("Pivot"));
        ASSERT_TRUE(book.Save(path).Ok());
    }
    // Writes a file that is no workbook: under the workbook's name it makes the workbook
    // unreadable, and in the picker folder it is a file the picker still lists.
    static void writeText(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keine Arbeitsmappe");
    }
};

// A German start, then an English one through the "en" second argument; each run of the analysis
// action must open the workbook of its interface language on the desktop.
TEST_F(AnalysisWorkbookTest, TheStandardWorkbookFollowsTheInterfaceLanguage)
{
    writeWorkbook(ProgramFile("DB/pivot.xlsx"));
    writeWorkbook(ProgramFile("DB/pivot_ENG.xlsx"));
    StartProgram({});
    MainForm->StatAnalyse1Execute(MainForm);
    FinishProgram();
    StartProgram({"x.orv", "en"});
    MainForm->StatAnalyse1Execute(MainForm);
    // The started list is not cleared between the two runs, so the English run's open sits at
    // index 1.
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0].FileName, ProgramFile("DB/pivot.xlsx"));
    EXPECT_EQ(started[1].FileName, ProgramFile("DB/pivot_ENG.xlsx"));
    // The workbook is opened as a document, not started as a program.
    EXPECT_FALSE(started[0].Program);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

TEST_F(AnalysisWorkbookTest, WithADatabaseOpenTheAthletesDataIsWrittenForTheWorkbooks)
{
    AthleteDatabase db;
    db.exec("INSERT INTO DATEN (dat_Id, Datum, Form, Zeit, Meter, Hoehendifferenz, Belastungsart, Sportart, "
            "Belastungsstufe, trainingsblock, Ort) VALUES (7, 45365, 1, 0.01, 10000, 0, 1, 1, 1, 1, 'Park')");
    // The sport's name is read from the fixture database instead of being spelled out, so the
    // check follows whatever name sport 1 has there.
    const QString sport = db.value("SELECT Spo_Name FROM sportart WHERE Spo_Id = 1").toString();
    writeWorkbook(ProgramFile("DB/pivot.xlsx"));
    StartProgram({db.path()});
    MainForm->StatAnalyse1Execute(MainForm);
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    // Reading the written data file back through the workbook reader checks that it is a valid
    // workbook; on failure the reader's error text is printed.
    auto read = ReadWorkbook(AnalysisDataFile());
    ASSERT_TRUE(read.Ok()) << read.Error().Text().toStdString();
    const SheetBook& book = read.Value();
    const int units = book.SheetIndex("Einheiten");
    const int period = book.SheetIndex("Zeitraumstat");
    ASSERT_GE(units, 0);
    ASSERT_GE(period, 0);
    const SheetData& u = book.sheets[units];
    // Finds a column by its header text in row 0 and gives -1 when no header matches, which the
    // ASSERT_GE checks below turn into failures.
    auto column = [](const SheetData& s, const QString& name) {
        for (int c = 0; c < s.ColumnCount(); ++c)
            if (s.Cell(0, c) == TableValue::FromText(name))
                return c;
        return -1;
    };
    // One header row plus the single inserted unit.
    ASSERT_EQ(u.RowCount(), 2);
    EXPECT_EQ(u.Cell(1, column(u, "dat_Id")), TableValue::FromNumber(7));
    EXPECT_EQ(u.Cell(1, column(u, "Ort")), TableValue::FromText("Park"));
    EXPECT_EQ(u.Cell(1, column(u, "Meter")), TableValue::FromNumber(10000));
    EXPECT_EQ(u.Cell(1, column(u, "Datum")), TableValue::FromDateTime(45365));
    EXPECT_EQ(u.Cell(1, column(u, "Spo_Name")), TableValue::FromText(sport));
    // Only the presence of these lookup columns is checked, since their values come from the
    // fixture's tables.
    ASSERT_GE(column(u, "For_Form"), 0);
    ASSERT_GE(column(u, "bel_Name"), 0);
    ASSERT_GE(column(u, "bea_Name"), 0);
    const SheetData& p = book.sheets[period];
    // The period sheet needs at least a header row and one data row.
    ASSERT_GE(p.RowCount(), 2);
    EXPECT_GE(column(p, "Spo_Name"), 0);
}

// Three causes of failure run in one started program; each must show an error box that starts with
// kFailed, carries a reason and opens nothing.
TEST_F(AnalysisWorkbookTest, AFailureShowsTheMessageWithTheErrorsText)
{
    StartProgram({});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QString reason;
    };
    // The expected reason names the path with the platform's native separators, as the message
    // shows it.
    const QString path = QDir::toNativeSeparators(ProgramFile("DB/pivot.xlsx"));
    // The case with an empty reason only checks that some text follows kFailed.
    const Case cases[] = {
        {"missing", [] {}, "Die Arbeitsmappe \"" + path + "\" wurde nicht gefunden."},
        {"no workbook", [] { writeText(ProgramFile("DB/pivot.xlsx")); }, ""},
        {"desktop refuses",
         [] {
             writeWorkbook(ProgramFile("DB/pivot.xlsx"));
             // Replaces the desktop starter with one that reports failure: the workbook exists and
             // is valid, yet opening it fails.
             SetShellStarter([](const TShellStart&) { return false; });
         },
         "Die Arbeitsmappe \"" + path + "\" konnte nicht geöffnet werden."},
    };
    for (const Case& c : cases) {
        // Each case starts with no workbook, so a file written by the previous case's preparation
        // does not carry over.
        QFile::remove(ProgramFile("DB/pivot.xlsx"));
        c.prepare();
        // Queues the OK answer for the error box this case must show.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        MainForm->StatAnalyse1Execute(MainForm);
        const RecordedMessage m = ScriptedAnswers::lastMessage();
        EXPECT_EQ(m.Type, mtError) << c.what;
        EXPECT_TRUE(m.Text.startsWith(kFailed)) << m.Text.toStdString();
        EXPECT_GT(m.Text.size(), kFailed.size()) << c.what;
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(m.Text.mid(kFailed.size()), c.reason);
        }
    }
    // The refusing starter records nothing, so the list stays empty across all three cases.
    EXPECT_TRUE(started.isEmpty());
}

// The first round shows that opening the picker creates its missing folder and lists nothing in
// it.
TEST_F(AnalysisWorkbookTest, ThePickerCreatesItsFolderAndOpensTheChosenFile)
{
    StartProgram({});
    const QString folder = TselectPivot::Folder();
    ASSERT_FALSE(QDir(folder).exists());
    ScriptedAnswers::onShowModal<TselectPivot>([](TselectPivot& f) {
        EXPECT_EQ(f.windowTitle(), "Analyse auswählen");
        EXPECT_EQ(f.ShellListView1->count(), 0);
        f.Button2->click();
    });
    MainForm->Action27Execute(MainForm);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(folder).isEmpty());

    // A workbook, a text file and a subfolder: the list below must show both files in name order
    // and leave out the subfolder.
    writeWorkbook(folder + "/b Lauf.xlsx");
    writeText(folder + "/A.txt");
    QDir(folder).mkpath("Unterordner");
    struct Case {
        int row;  // -1: none selected
        bool opened;
        bool message;
    };
    // Row 1 is the workbook, which is opened without a message; row 0 is the text file, whose
    // opening fails with the analysis error box; with no row selected, nothing is opened and no
    // box is shown.
    for (const Case c : {Case{1, true, false}, Case{0, false, true}, Case{-1, false, false}}) {
        started.clear();
        // Clears the answers and recorded messages of the previous round, so each round's message
        // count starts at zero.
        ScriptedAnswers::clear();
        ScriptedAnswers::onShowModal<TselectPivot>([c](TselectPivot& f) {
            // Every file by name, whatever its extension; no folders.
            QStringList names;
            for (int i = 0; i < f.ShellListView1->count(); ++i)
                names << f.ShellListView1->item(i)->text();
            EXPECT_EQ(names, QStringList({"A.txt", "b Lauf.xlsx"}));
            if (c.row >= 0)
                f.ShellListView1->setCurrentRow(c.row);
            // The OK answer is queued only in the round that expects the error box.
            if (c.message)
                ScriptedAnswers::pushMessageAnswer(mrOk);
            f.Button1->click();
        });
        MainForm->Action27Execute(MainForm);
        EXPECT_EQ(started.size(), c.opened ? 1 : 0) << c.row;
        if (c.opened) {
            // The opened name is the picker folder joined with the chosen entry's text.
            EXPECT_EQ(started[0].FileName, folder + "/b Lauf.xlsx");
        }
        EXPECT_EQ(ScriptedAnswers::messages().size(), c.message ? 1 : 0) << c.row;
        if (c.message) {
            EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.startsWith(kFailed));
        }
    }
}

}  // namespace

// The README's note on the analysis under Linux names the files this window reads and writes and
// the message it shows without the workbook.
TEST_F(AnalysisWorkbookTest, TheReadmeSaysWhatTheAnalysisNeedsAndWhatItDoesWithout)
{
    // simplified() collapses line breaks and runs of spaces, so a quoted phrase matches even where
    // the README wraps it.
    QFile file(SourceFile(QStringLiteral("README.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll()).simplified();
    AthleteDatabase db;
    StartProgram({db.path()});
    // With both the data file and the workbook removed, the run shows that the data are written
    // anew even when the workbook is missing.
    QFile::remove(AnalysisDataFile());
    QFile::remove(ProgramFile("DB/pivot.xlsx"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    MainForm->StatAnalyse1Execute(MainForm);
    const QString text = ScriptedAnswers::lastMessage().Text;
    ASSERT_TRUE(text.startsWith(kFailed)) << text.toStdString();
    EXPECT_TRUE(QFileInfo(AnalysisDataFile()).isFile()) << "the data are written without the workbook";
    EXPECT_TRUE(started.isEmpty());

    // The data file's path relative to the user data folder, in the form the README must name it.
    const QString dataFolder = QDir(UserDataDir()).relativeFilePath(AnalysisDataFile());
    // Files must appear in backticks, and sheet names and message texts in double quotes; kFailed
    // is trimmed of its trailing tab and newline first.
    for (const QString& named :
         {QStringLiteral("`DB/pivot.xlsx`"), QStringLiteral("`DB/pivot_ENG.xlsx`"), "`" + dataFolder + "`",
          QStringLiteral("\"Einheiten\""), QStringLiteral("\"Zeitraumstat\""), "\"" + kFailed.trimmed() + "\"",
          QStringLiteral("\"wurde nicht gefunden\""), QStringLiteral("\"konnte nicht geöffnet werden\"")})
        EXPECT_TRUE(readme.contains(named)) << named.toStdString();
}
