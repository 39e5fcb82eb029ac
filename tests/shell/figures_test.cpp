// Figures on a grown database: every total that the statistics windows, their prints and exports,
// the quick statistics, the explorer, the "Liste" print, the plan manager and the equipment
// manager show equals what plain SQLite computes on the same file. The database the test writes
// passes each page and cache of the dataset layer several times (13,000 units: the first read of
// 1,024 rows of a long query, pages of 128 rows and keys in pages of 4,096; the row cache is
// lowered to 4,000 rows), and its sums of metres pass 2,147,483,647. ORV_FIGURES_DB names an existing athlete database to check in its place
// (a copy of it; the benchmarks' ten-year and 100,000-unit databases), with the layer's sizes as
// the program has them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <iostream>

#include "analysis/belstat.h"
#include "analysis/infos.h"
#include "analysis/jahresstat.h"
#include "analysis/quickstatsql.h"
#include "analysis/toolquickstatframe.h"
#include "analysis/wochenstat.h"
#include "analysis/zeitdruckdialog.h"
#include "analysis/zeitraumneu.h"
#include "controls/xpbutton.h"
#include "core/dtsetup.h"
#include "core/explorerfilter.h"
#include "shell/explorerframe.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/chart/chartwidget.h"
#include "platform/db/dataset.h"
#include "platform/office/workbookreader.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/grids.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/growndb.h"
#include "tests/support/pdfprint.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/eqmanager.h"
#include "traininglog/explorerlist.h"
#include "traininglog/trainform.h"

namespace {

// --- the database and plain SQLite on it --------------------------------------------------------

// The database every case reads: the copy of ORV_FIGURES_DB, or one written once for the run.
// Nothing the cases do writes to it.
struct FiguresDatabase {
    // Path of the file every case opens and every plainRows query reads; for ORV_FIGURES_DB it is
    // the temporary copy, never the given file.
    QString path;
    bool grown = false;  // written by the test: the layer's sizes are lowered to be passed
};

// Builds the database once, on its first call, and hands the same object to every later case.
// Later calls return the cached result without checking the file again.
const FiguresDatabase& figuresDatabase()
{
    // A function-local static: the lambda runs once per process, so every case reads the same
    // file. A failure added inside it lands only on the case that ran first.
    static const FiguresDatabase db = [] {
        const QString given = qEnvironmentVariable("ORV_FIGURES_DB");
        if (!given.isEmpty()) {
            // Static, so the directory and the copy inside it last until the process ends rather
            // than being removed when the lambda returns.
            static QTemporaryDir dir;
            const QString copy = dir.filePath(QStringLiteral("figures.orv"));
            // A failed copy is recorded as a failure; SetUp's ASSERT_FALSE(HasFailure()) then
            // stops that case before the program starts on a missing file.
            if (!QFile::copy(given, copy))
                ADD_FAILURE() << "cannot copy " << given.toStdString();
            // Gives the owner read and write rights on the copy, whatever rights the source file
            // had, so the program can open it as it opens any athlete database.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            // grown stays false: SetUp leaves the row cache at the program's own size for a user's
            // database.
            return FiguresDatabase{copy, false};
        }
        // Static like the copy's directory, so the written file outlives the lambda and its path
        // stays valid for every case.
        static AthleteDatabase written;
        GrownSizes sizes;
        sizes.samplesPerUnit = 2;  // the figures read units; samples only mark them in the explorer
        sizes.splitUnits = 100;
        sizes.plans = 2;  // two plans of 6,500 units each
        sizes.planDays = 2400;
        sizes.equipment = 3;  // each item linked to 8,700 units
        // Writes the units, plans and equipment with the sizes above; the UPDATEs below then
        // reshape some of those units for the edge cases.
        WriteGrownTraining(written, sizes);
        // Some units are kept without a distance or a height: totals count them as 0 and
        // averages over every unit.
        written.exec(QStringLiteral("UPDATE daten SET Meter = NULL WHERE dat_Id % 89 = 5"));
        // The metres updates run in a set order: the 3,000 km update comes after the NULL one, so
        // a unit matching both keeps the distance. For example, id 94 (94 % 89 = 5 and 94 % 3 = 1)
        // ends with 3,000,000 metres, not NULL.
        written.exec(QStringLiteral("UPDATE daten SET Hoehendifferenz = NULL WHERE dat_Id % 83 = 7"));
        // Every third unit is one of 3,000 km: the units' lifetime passes 2.1 million km, and so
        // do the metres of every plan, equipment item, load level and load type.
        written.exec(QStringLiteral("UPDATE daten SET Meter = 3000000 WHERE dat_Id % 3 = 1"));
        // Some units' sport is gone (another program wrote a key no sport has, or none): they are
        // listed and counted where every sport is.
        written.exec(QStringLiteral("UPDATE daten SET Sportart = 99 WHERE dat_Id % 97 = 11"));
        // Runs after the key 99 update, so a unit matching both conditions ends with no sport at
        // all.
        written.exec(QStringLiteral("UPDATE daten SET Sportart = NULL WHERE dat_Id % 101 = 13"));
        // grown = true makes SetUp lower the row cache to 4,000 rows so the cases read past it.
        return FiguresDatabase{written.path(), true};
    }();
    return db;
}

// The rows of a statement on the file, read past the program.
QList<QVariantList> plainRows(const QString& sql)
{
    // Opens its own read-only connection for each call and closes it before returning, so each
    // query sees the file as it stands.
    QList<QVariantList> rows;
    sqlite3* db = nullptr;
    // Even when the open fails SQLite hands back a handle that carries the error message, which is
    // why it is read and then closed on that path too.
    if (sqlite3_open_v2(QFile::encodeName(figuresDatabase().path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    // A length of -1 lets SQLite read the UTF-8 text up to its terminating NUL.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    // Stops at the first result other than SQLITE_ROW, so a step error ends the rows early without
    // adding a failure.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        // Each value keeps its SQLite storage type, so a sum past 2,147,483,647 reaches the
        // comparisons whole.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            switch (sqlite3_column_type(stmt, c)) {
            // Read as 64 bits: a sum of metres past the 32-bit range stays exact.
            case SQLITE_INTEGER:
                row << qint64(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            // Text, and any other storage class, is read as UTF-8 text.
            default:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            }
        rows << row;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The first column of the first row. With no rows QList::value gives an invalid QVariant, so the
// callers' toInt or toLongLong yield 0.
QVariant plainValue(const QString& sql)
{
    return plainRows(sql).value(0).value(0);
}

// A unit's duration as the statistics count it: its milliseconds below one day.
const QString kUnitMs = QStringLiteral("(CAST(round(coalesce(Zeit, 0) * 86400000) AS INTEGER) % 86400000)");

// Units, metres, height and milliseconds of the units a condition on `daten` selects.
struct Sums {
    // Plain 64-bit totals, so sums of metres past 2,147,483,647 stay exact.
    qint64 units = 0, metres = 0, height = 0, ms = 0;
};

Sums sumsWhere(const QString& where)
{
    // sum skips NULL Meter and Hoehendifferenz while count(*) still counts those units, so they
    // add 0 to the totals yet count in averages; coalesce turns an empty selection's NULL sums
    // into 0.
    const QVariantList r = plainRows(QStringLiteral("SELECT count(*), coalesce(sum(Meter), 0), "
                                                    "coalesce(sum(Hoehendifferenz), 0), coalesce(sum(%1), 0) "
                                                    "FROM daten WHERE %2")
                                         .arg(kUnitMs, where))
                               .value(0);
    // Values come back in the SELECT's order: count, metres, height, milliseconds.
    return {r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong(), r.value(3).toLongLong()};
}

// The distance unit of the statistics' totals (cfg_wochenmonatUnt).
struct DistanceUnit {
    // Factor from metres to this unit; the figures expect metres times calc.
    double calc = 1;
    QString name, shortName;
};

DistanceUnit configuredUnit()
{
    // With no matching unit row, r is empty and every field comes back empty: calc then becomes 0,
    // not the default 1.
    const QVariantList r = plainRows(QStringLiteral("SELECT unt_calc, unt_name, unt_shortname FROM unit WHERE unt_id = "
                                                    "(SELECT cfg_wochenmonatUnt FROM config)"))
                               .value(0);
    return {r.value(0).toDouble(), r.value(1).toString(), r.value(2).toString()};
}

// Counted in the period statistics by default: sports ticked for them (with every sport ticked,
// the units whose sport is missing too), forms that are no planning.
const QString kDefaultSportsAndForms =
    QStringLiteral("(Sportart IN (SELECT Spo_Id FROM sportart WHERE Spo_ZeitraumStandard <> 0) OR "
                   "(NOT EXISTS (SELECT 1 FROM sportart WHERE Spo_ZeitraumStandard = 0) AND "
                   "(Sportart IS NULL OR Sportart NOT IN (SELECT Spo_Id FROM sportart)))) AND "
                   "Form IN (SELECT For_Id FROM form WHERE For_Planung = 0)");
// Counted in the weekly and monthly statistics without "mit Planung".
const QString kNoPlanning = QStringLiteral("Form IN (SELECT For_Id FROM form WHERE For_Planung = 0)");

// Milliseconds of a duration text "h:mm:ss" (hours of any length).
qint64 textMs(const QString& text)
{
    // Example: "12:03:07" splits into 12, 3 and 7, giving (43,200 + 180 + 7) × 1,000 = 43,387,000
    // ms; "123:00:00" works the same, since hours are not capped at two digits.
    const QStringList parts = text.split(QLatin1Char(':'));
    // Any other number of parts yields -1, which can never equal a real sum, so a malformed cell
    // fails the comparison.
    if (parts.size() != 3)
        return -1;
    return (parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong()) * 1000;
}

// The whole number a text shows, without the digit grouping of the settings.
qint64 wholeNumber(QString text)
{
    text.remove(FormatSettings().ThousandSeparator);
    return text.trimmed().toLongLong();
}

// The value standing after a caption of a print's summary ("Meter:", not "Ø Meter:").
QString summaryValue(const QString& pdf, const QString& caption)
{
    // The caption must stand at the start of a line or after two whitespace characters, so
    // "Meter:" does not match inside "Ø Meter:", where only one space precedes it. The capture is
    // the run of non-space characters after the caption.
    const QRegularExpression re(QStringLiteral("(?:^|\\s\\s)") + QRegularExpression::escape(caption) +
                                    QStringLiteral("\\s+(\\S+)"),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(pdf);
    // A missing caption yields "<no caption>", which wholeNumber turns into 0 and the time
    // comparison rejects, so the case fails visibly.
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<no %1>").arg(caption);
}

// Lines of a print that begin with a date: its detail rows, one per record.
int datedLines(const QString& pdf)
{
    // Matches lines beginning with something like "07.03.2024" or "7/3/24", followed by whitespace
    // or the line's end; summary and header lines do not start that way.
    static const QRegularExpression re(QStringLiteral("^\\s*\\d{1,2}[./-]\\d{1,2}[./-]\\d{2,4}(\\s|$)"),
                                       QRegularExpression::MultilineOption);
    int n = 0;
    for (auto it = re.globalMatch(pdf); it.hasNext(); it.next())
        ++n;
    return n;
}

// Tells the user running the test on a database of his own what was compared.
void report(const QString& what)
{
    // Prints only when ORV_FIGURES_DB is set; on the written database the run stays quiet.
    if (!qEnvironmentVariableIsEmpty("ORV_FIGURES_DB"))
        std::cout << "[ figures  ] " << what.toStdString() << std::endl;
}

// --- the program on the database ------------------------------------------------------------

class FiguresTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        const FiguresDatabase& db = figuresDatabase();
        // Stops the case when building or copying the database has already failed.
        ASSERT_FALSE(HasFailure());
        // Only the written database is big enough relative to the lowered limit; a user's database
        // runs with the layer's sizes as the program sets them.
        if (db.grown)
            TDataSet::SetRowCacheLimit(4000);
        // The day after the newest unit: "Alle" counts every unit, the year is the newest unit's
        // and the program opens on the newest unit.
        today = plainValue(QStringLiteral("SELECT CAST(max(Datum) AS INTEGER) + 1 FROM daten")).toDouble();
        // The clock reads 10:00 on that day for the whole case, so every window that defaults to
        // today sees a fixed moment.
        SetClock([this] { return today + EncodeTime(10, 0, 0, 0); });
        // The user keeps units without a distance or a height as they are: the open's repair
        // of each is skipped.
        int skipped = 0;
        // The program asks about each column with NULLs when it opens the file; one mrCancel is
        // queued per such question, in the same order.
        for (const char* column : {"Meter", "Hoehendifferenz"})
            if (plainValue(QStringLiteral("SELECT count(*) FROM daten WHERE %1 IS NULL").arg(QLatin1String(column)))
                    .toLongLong() > 0) {
                ScriptedAnswers::pushMessageAnswer(mrCancel);
                ++skipped;
            }
        StartProgram({db.path});
        ASSERT_TRUE(eingabe && eingabe->isVisible()) << messageTexts().join('\n').toStdString();
        // Exactly one message per queued answer: any other message at open fails here and is
        // listed.
        ASSERT_EQ(ScriptedAnswers::messages().size(), skipped) << messageTexts().join('\n').toStdString();
        // Drops the open's messages so later checks of ScriptedAnswers::messages() see only the
        // case's own.
        ScriptedAnswers::clear();
    }
    void TearDown() override
    {
        // Restores the limit taken when the fixture was built, before SetUp lowered it.
        TDataSet::SetRowCacheLimit(savedCache_);
        ProgramTest::TearDown();
    }

    // The condition of the period statistics' "Alle": the earliest unit to today.
    QString allPeriod() const
    {
        // The upper bound is the day after today: with today = 45401 units before 45402 count. The
        // sports and forms condition matches the defaults the window starts with.
        return QStringLiteral("dat_Id > 0 AND Datum >= (SELECT min(Datum) FROM daten) AND Datum < %1 AND %2")
            .arg(qint64(today) + 1)
            .arg(kDefaultSportsAndForms);
    }

    // Opens the period statistics with "Alle" chosen; `user` works in the window.
    static void periodAll(const std::function<void(TZeitNeu&)>& user)
    {
        // "Alle" is clicked before the user's steps, so they see figures for every unit.
        ScriptedAnswers::onShowModal<TZeitNeu>([user](TZeitNeu& f) {
            f.SpeedButton6->click();  // "Alle"
            user(f);
            // Closes the window if the user's steps left it open, so Execute returns.
            if (f.isVisible())
                f.Close();
        });
        UpdateAllActions();
        MainForm->StatZeitraum1->Execute();
    }

    // Opens a modal window through `open`; `user` works in it before it closes.
    template <class F>
    static void modal(const std::function<void()>& open, const std::function<void(F&)>& user)
    {
        // Set inside the handler; stays false when `open` never shows a window of type F.
        bool seen = false;
        ScriptedAnswers::onShowModal<F>([&](F& f) {
            seen = true;
            user(f);
            if (f.isVisible())
                f.SetModalResult(mrCancel);
        });
        open();
        EXPECT_TRUE(seen) << F::staticMetaObject.className() << " did not open";
    }

    TDateTime today = 0;

private:
    // Initialised when the fixture is constructed, before SetUp lowers the limit, so it holds the
    // value in force before this case.
    int savedCache_ = TDataSet::RowCacheLimit();
};

// --- period statistics ------------------------------------------------------------------------

TEST_F(FiguresTest, PeriodStatisticsOfEveryUnitAndTheirInfoBox)
{
    const Sums want = sumsWhere(allPeriod());
    const DistanceUnit unit = configuredUnit();
    ASSERT_GT(want.units, 0);
    // The total in the configured unit, rounded to whole units: 2,500,000,000 metres with calc
    // 0.001 give "2500000" followed by the short name.
    const QString distance =
        QString::number(qint64(std::nearbyint(double(want.metres) * unit.calc))) + QLatin1Char(' ') + unit.shortName;
    periodAll([&](TZeitNeu& f) {
        EXPECT_EQ(TrainingUnitCount, want.units);
        EXPECT_EQ(MeterSum, want.metres);
        EXPECT_EQ(f.Label10->text(), distance);
        EXPECT_EQ(f.Label9->text(), QString::number(want.height));
        EXPECT_EQ(f.Label11->text(), MsToTimeStr(want.ms));
        // The grid's dataset holds one row per counted unit, so RecordCount must match the SQL
        // count.
        EXPECT_EQ(orvServer->zeitraum.RecordCount(), want.units) << "one grid row per unit";

        bool shown = false;
        ScriptedAnswers::onShowModal<TInfos>([&](TInfos& box) {
            shown = true;
            EXPECT_EQ(box.Label7->text(), distance);
            EXPECT_EQ(box.Label8->text(), QString::number(want.height));
            EXPECT_EQ(box.Label9->text(), MsToTimeStr(want.ms));
            EXPECT_EQ(box.Label10->text(), QString::number(want.units));
            // The expected average divides whole metres first, then scales and truncates:
            // 10,000,001 metres over 3 units give 3,333,333, times 0.001 is 3,333.333, shown as
            // "3333".
            EXPECT_EQ(box.Label11->text(), QString::number(qint64(double(want.metres / want.units) * unit.calc)) +
                                               QLatin1Char(' ') + unit.shortName);
            EXPECT_EQ(box.Label12->text(), QString::number(want.height / want.units));
            report(
                QStringLiteral("Infos: Distanz %1, Höhe %2, Zeit %3, Anzahl der Einheiten %4, Durchschnitt %5 und %6")
                    .arg(box.Label7->text(), box.Label8->text(), box.Label9->text(), box.Label10->text(),
                         box.Label11->text(), box.Label12->text()));
            // Closes the box so the click on "Infos" returns.
            box.Button1->click();
        });
        f.SpeedButton11->click();  // "Infos"
        EXPECT_TRUE(shown);
        report(QStringLiteral("Zeitraumstatistik Alle: %1 Einheiten, %2, Höhe %3, Zeit %4")
                   .arg(TrainingUnitCount)
                   .arg(f.Label10->text(), f.Label9->text(), f.Label11->text()));

        // The last row, far past the first rows read, is a unit that "Einheit" opens.
        f.XPButton6->Click();
        f.SpeedButton10->click();  // "Einheit"
    });
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join('\n').toStdString();
    // The unit that "Einheit" opened is the current one in `daten`; it must be the newest by date
    // and start time, the grid's last row.
    EXPECT_EQ(orvServer->daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger(),
              plainValue(QStringLiteral("SELECT dat_Id FROM daten WHERE %1 ORDER BY Datum DESC, Startzeit DESC LIMIT 1")
                             .arg(allPeriod()))
                  .toInt());
}

TEST_F(FiguresTest, PeriodStatisticsPrintAndExportCarryEveryUnit)
{
    // Expected figures for the print's summary and the export, over the same units as "Alle".
    const Sums want = sumsWhere(allPeriod());
    ASSERT_GT(want.units, 0);
    PdfPrintScope pdf;
    const TempFolder folder;
    const QString workbook = folder.file(QStringLiteral("alle.xlsx"));
    periodAll([&](TZeitNeu& f) {
        // The print of the date, the sport and the three figures ("Benutzerdefiniert"): entry j
        // of the dialog's list is the grid's column j + 1.
        ScriptedAnswers::onShowModal<Tzeitdruckdlg>([&f](Tzeitdruckdlg& d) {
            // Only the custom choice lets the list decide the printed columns.
            d.RadioButton2->click();
            const QStringList printed = {"Datum", "Spo_Name", "distance", "Zeit", "Hoehendifferenz"};
            for (int j = 0; j + 1 < d.CheckListBox1->count(); ++j)
                d.CheckListBox1->item(j)->setCheckState(
                    printed.contains(f.DBGrid1->Columns()[j + 1]->FieldName()) ? Qt::Checked : Qt::Unchecked);
            d.OKBtn->click();
        });
        f.SpeedButton9->click();  // "Drucken"
        // Exactly one PDF came from the print.
        ASSERT_EQ(pdf.files().size(), 1);
        const QString text = pdf.lastText();
        // One dated line per unit, however many pages the print spans.
        EXPECT_EQ(datedLines(text), want.units) << "a printed row per unit";
        EXPECT_EQ(wholeNumber(summaryValue(text, QStringLiteral("Meter:"))), want.metres);
        EXPECT_EQ(wholeNumber(summaryValue(text, QStringLiteral("Höhendifferenz:"))), want.height);
        EXPECT_EQ(summaryValue(text, QStringLiteral("Zeit:")), MsToTimeStr(want.ms));
        // The print's average is compared as a whole number against the integer quotient of the
        // totals.
        EXPECT_EQ(wholeNumber(summaryValue(text, QStringLiteral("Ø Meter:"))), want.metres / want.units);
        EXPECT_EQ(wholeNumber(summaryValue(text, QStringLiteral("Ø Höhendifferenz:"))), want.height / want.units);
        // Form feeds separate the PDF's pages, so their count stands for the pages.
        report(QStringLiteral("Zeitraumstatistik drucken: %1 Seiten, %2 Zeilen, Meter %3, Höhendifferenz %4, Zeit %5")
                   .arg(text.count(QLatin1Char('\f')))
                   .arg(datedLines(text))
                   .arg(summaryValue(text, QStringLiteral("Meter:")),
                        summaryValue(text, QStringLiteral("Höhendifferenz:")),
                        summaryValue(text, QStringLiteral("Zeit:"))));

        // Answers the save dialog of the export with the temporary workbook path.
        ScriptedAnswers::pushFileName(workbook);
        f.Button2->click();  // "Excel Export"
    });

    // The export read back: a row per unit under the labels, with the grid's texts.
    OfficeResult<SheetBook> book = ReadWorkbook(workbook);
    ASSERT_TRUE(book.Ok()) << book.Error().Text().toStdString();
    const SheetData& sheet = book.Value().sheets.value(0);
    // One label row above one row per unit.
    ASSERT_EQ(sheet.RowCount(), want.units + 1);
    // Finds a column by the label the grid shows for the field in the header row; a missing label
    // yields -1 together with a failure.
    auto column = [&](const char* field) {
        const QString label = orvServer->zeitraum.FieldByName(QString::fromLatin1(field))->DisplayLabel();
        for (int c = 0; c < sheet.ColumnCount(); ++c)
            if (sheet.Cell(0, c).Text() == label)
                return c;
        ADD_FAILURE() << "no column " << field;
        return -1;
    };
    const int zeit = column("Zeit"), height = column("Hoehendifferenz"), distance = column("distance");
    // Stops before any -1 column index is used to read a cell.
    ASSERT_FALSE(HasFailure());
    qint64 ms = 0, metres = 0;
    QMap<QString, qint64> hundredths;  // the distance texts' values per unit, in hundredths
    for (int r = 1; r < sheet.RowCount(); ++r) {
        ms += textMs(sheet.Cell(r, zeit).Text());
        // Accumulates the height column's whole numbers, checked below against the heights' sum.
        metres += sheet.Cell(r, height).Text().toLongLong();
        // A cell reads as value, space, unit name; the value is parsed with the program's number
        // format.
        const QStringList d = sheet.Cell(r, distance).Text().split(QLatin1Char(' '));
        // Hundredths via llround remove floating noise: "12,50" in a format with a decimal comma
        // gives 1,250. Totals are kept per unit name.
        hundredths[d.value(1)] += std::llround(StrToFloat(d.value(0)) * 100);
    }
    EXPECT_EQ(ms, want.ms);
    EXPECT_EQ(metres, want.height);
    // Each unit's distance in its sport's unit, to two places as SQLite writes them.
    QMap<QString, qint64> wantHundredths;
    // Units whose sport has no distance unit, or have no sport at all, fall to the plain metres
    // with 'm'; the others are scaled and rounded to two places as the program's texts are.
    for (const QVariantList& r :
         plainRows(QStringLiteral("SELECT CASE WHEN u.unt_calc IS NULL THEN coalesce(Meter, 0) ELSE "
                                  "printf('%.2f', coalesce(Meter, 0) * u.unt_calc) END, coalesce(u.unt_shortname, 'm') "
                                  "FROM daten LEFT JOIN sportart s ON s.Spo_Id = daten.Sportart LEFT JOIN unit u ON "
                                  "u.unt_id = s.Spo_distance WHERE %1")
                       .arg(allPeriod())))
        wantHundredths[r.value(1).toString()] += std::llround(r.value(0).toDouble() * 100);
    // Compares the whole map, so a unit name present on only one side fails as well.
    EXPECT_EQ(hundredths, wantHundredths);
}

// --- load statistics --------------------------------------------------------------------------

TEST_F(FiguresTest, LoadStatisticsSumEveryUnitOfThePeriodByLevelAndType)
{
    // One factor for both lists: the totals are shown in the configured statistics unit.
    const DistanceUnit unit = configuredUnit();
    // The pointer-to-members let one loop check the levels' list, chart and time menu item, then
    // the types'.
    struct Half {
        const char* grouping;
        const char* column;
        const char* table;
        const char* key;
        const char* name;
        TStringGrid* TbelStat::*list;
        ChartWidget* TbelStat::*chart;
        QAction* TbelStat::*timeItem;
    };
    const Half halves[] = {
        {"levels", "Belastungsstufe", "belStufe", "bel_ID", "bel_Name", &TbelStat::StringGrid1, &TbelStat::ChartFX41,
         &TbelStat::Zeit1},
        {"types", "Belastungsart", "belArt", "bea_ID", "bea_Name", &TbelStat::StringGrid2, &TbelStat::ChartFX42,
         &TbelStat::MenuItem2},
    };
    periodAll([&](TZeitNeu& f) {
        modal<TbelStat>(
            [&f] { f.SpeedButton7->click(); },
            [&](TbelStat& w) {
                for (const Half& h : halves) {
                    SCOPED_TRACE(h.grouping);
                    QMap<QString, QString> wantDistance, wantTime;
                    QMap<QString, double> wantMetres;
                    // The inner JOIN leaves out units whose level or type has no row in the named
                    // table, and grouping by the key gives one row per name.
                    for (const QVariantList& r : plainRows(
                             QStringLiteral("SELECT t.%1, coalesce(sum(Meter), 0), coalesce(sum(%2), 0) FROM daten "
                                            "JOIN %3 t ON t.%4 = daten.%5 WHERE %6 GROUP BY daten.%5")
                                 .arg(QString::fromLatin1(h.name), kUnitMs, QString::fromLatin1(h.table),
                                      QString::fromLatin1(h.key), QString::fromLatin1(h.column), allPeriod()))) {
                        const QString name = r.value(0).toString();
                        // FloatToStr matches the list's text of the scaled total.
                        wantDistance[name] = FloatToStr(r.value(1).toDouble() * unit.calc);
                        wantTime[name] = MsToTimeStr(r.value(2).toLongLong());
                        // The chart shows raw metres, not the configured unit.
                        wantMetres[name] = r.value(1).toDouble();
                    }
                    // A grouping with nothing to compare would pass trivially.
                    ASSERT_FALSE(wantDistance.isEmpty());
                    // Reads the list from row 0 on, name in column 0 and figure in column 1, and
                    // is called again after the switch to times.
                    auto listed = [&] {
                        QMap<QString, QString> l;
                        const TStringGrid* grid = w.*h.list;
                        for (int row = 0; row < grid->RowCount(); ++row)
                            l[grid->Cells(0, row)] = grid->Cells(1, row);
                        return l;
                    };
                    EXPECT_EQ(listed(), wantDistance);
                    QMap<QString, double> charted;
                    const ChartWidget* chart = w.*h.chart;
                    // Series 0's points are keyed by their axis labels, so the order of the bars
                    // does not matter.
                    for (int p = 0; p < chart->SeriesObject(0).PointCount(); ++p)
                        charted[chart->AxisObject(AxisX).AxisPointLabel(p)] = chart->SeriesObject(0).Value(p);
                    EXPECT_EQ(charted, wantMetres) << "the chart in metres";
                    (w.*h.timeItem)->trigger();
                    EXPECT_EQ(listed(), wantTime);
                }
            });
    });
}

// --- weekly and monthly statistics ------------------------------------------------------------

TEST_F(FiguresTest, WeeklyStatisticsOfTheYear)
{
    const DistanceUnit unit = configuredUnit();
    modal<TWochenstat>(
        [] { MainForm->StatWochen1Execute(nullptr); },
        [&](TWochenstat& w) {
            // The window fills 52 weeks starting at FilledStart.
            ASSERT_EQ(w.ShownWeeks(), 52);
            // The SQL below counts weeks from this date, so its week indices match the grid's
            // rows.
            const TDateTime start = w.FilledStart();
            struct Week {
                double metres = 0;
                qint64 height = 0, ms = 0;
            };
            QVector<Week> weeks(52);
            // Week index is the whole number of 7-day steps since the start: a unit at start +
            // 15.4 falls in week 2, the grid's third week. The 364 days cover exactly 52 weeks.
            for (const QVariantList& r :
                 plainRows(QStringLiteral("SELECT CAST((Datum - %1) / 7 AS INTEGER), coalesce(sum(Meter), 0), "
                                          "coalesce(sum(Hoehendifferenz), 0), coalesce(sum(%2), 0) FROM daten "
                                          "WHERE Datum >= %1 AND Datum < %1 + 364 AND %3 GROUP BY 1")
                               .arg(qint64(start))
                               .arg(kUnitMs, kNoPlanning)))
                weeks[r.value(0).toInt()] = {r.value(1).toDouble(), r.value(2).toLongLong(), r.value(3).toLongLong()};
            Week total;
            for (int i = 0; i < 52; ++i) {
                // Row 0 of the grid is its header, so week i sits in row i + 1.
                EXPECT_NEAR(StrToFloat(w.StringGrid1->Cells(1, i + 1)), weeks[i].metres * unit.calc, 1e-6)
                    << "week " << i + 1;
                EXPECT_EQ(w.StringGrid1->Cells(2, i + 1), MsToTimeStr(weeks[i].ms)) << "week " << i + 1;
                EXPECT_EQ(w.StringGrid1->Cells(3, i + 1), QString::number(weeks[i].height)) << "week " << i + 1;
                total.metres += weeks[i].metres;
                total.height += weeks[i].height;
                total.ms += weeks[i].ms;
            }
            ASSERT_GT(total.metres, 0) << "the year has units";
            // "#0" rounds the year's total to a whole number in the configured unit.
            EXPECT_EQ(w.Label9->text(), FormatFloat(QStringLiteral("#0"), total.metres * unit.calc));
            EXPECT_EQ(w.Label11->text(), QString::number(total.height));
            EXPECT_EQ(w.Label16->text(), MsToTimeStr(total.ms));
            report(QStringLiteral("Wochenstatistik ab %1: Distanz %2, Höhe %3, Zeit %4")
                       .arg(DateToStr(start), w.Label9->text(), w.Label11->text(), w.Label16->text()));
        });
}

TEST_F(FiguresTest, MonthlyStatisticsOfTheYear)
{
    const DistanceUnit unit = configuredUnit();
    // The day before today is the newest unit's day, so its year is the one the window opens on.
    const int year = YearOf(today - 1);
    modal<Tjahresstat>(
        [] { MainForm->StatJahr1Execute(nullptr); },
        [&](Tjahresstat& w) {
            // Confirms the window opened on that year before its months are compared.
            ASSERT_EQ(w.Edit1->text(), QString::number(year));
            QVector<Sums> months(12);
            // Datum is shifted by a fixed day count and scaled to seconds for strftime's
            // 'unixepoch'. Here the whole Zeit counts, without the one-day remainder kUnitMs
            // takes.
            for (const QVariantList& r : plainRows(
                     QStringLiteral(
                         "SELECT CAST(strftime('%m', (Datum - 25569) * 86400, 'unixepoch') AS INTEGER), count(*), "
                         "coalesce(sum(Meter), 0), coalesce(sum(Hoehendifferenz), 0), "
                         "coalesce(sum(CAST(round(coalesce(Zeit, 0) * 86400000) AS INTEGER)), 0) FROM daten "
                         "WHERE strftime('%Y', (Datum - 25569) * 86400, 'unixepoch') = '%1' AND %2 GROUP BY 1")
                         .arg(year)
                         .arg(kNoPlanning)))
                months[r.value(0).toInt() - 1] = {r.value(1).toLongLong(), r.value(2).toLongLong(),
                                                  r.value(3).toLongLong(), r.value(4).toLongLong()};
            Sums total;
            for (int m = 0; m < 12; ++m) {
                // Months with no units keep all zeros from the vector's default Sums.
                const Sums& s = months[m];
                EXPECT_EQ(w.StringGrid1->Cells(1, m + 1), FloatToStr(double(s.metres) * unit.calc))
                    << "month " << m + 1;
                // An empty month is expected to show "00:00:00".
                EXPECT_EQ(w.StringGrid1->Cells(2, m + 1), s.units ? MsToTimeStr(s.ms) : QStringLiteral("00:00:00"))
                    << "month " << m + 1;
                EXPECT_EQ(w.StringGrid1->Cells(3, m + 1), QString::number(s.height)) << "month " << m + 1;
                total.units += s.units;
                total.metres += s.metres;
                total.height += s.height;
                total.ms += s.ms;
            }
            ASSERT_GT(total.units, 0) << "the year has units";
            EXPECT_EQ(w.Label45->text(), FloatToStr(double(total.metres) * unit.calc));
            EXPECT_EQ(w.Label46->text(), QString::number(total.height));
            EXPECT_EQ(w.Label43->text(), MsToTimeStr(total.ms));
            report(QStringLiteral("Monatsstatistik %1: %2 Einheiten, Distanz %3, Höhe %4, Zeit %5")
                       .arg(year)
                       .arg(total.units)
                       .arg(w.Label45->text(), w.Label46->text(), w.Label43->text()));
        });
}

// --- quick statistics, explorer, "Liste" ----------------------------------------------------

TEST_F(FiguresTest, QuickStatisticsOfTheCurrentBlock)
{
    const DistanceUnit unit = configuredUnit();
    // Opens the quick statistics pane; it then shows figures for the current unit's block.
    MainForm->setTool(TToolView::QuickStat, false);
    TtoolQuickstatFrm& pane = *toolQuickstatFrm;
    // Switches the pane to the block view, so its bars cover the units of the current block.
    pane.XPButton2->Press();  // "Blockansicht"
    // The current unit's block; the expected sums use all units with this block number.
    const int block = orvServer->daten.FieldByName(QStringLiteral("trainingsblock"))->AsInteger();
    const struct {
        TXPButton* button;
        const char* column;
        const char* table;
        const char* key;
        const char* name;
    } groupings[] = {{pane.XPButton3, "Belastungsstufe", "belStufe", "bel_ID", "bel_Name"},
                     {pane.XPButton4, "Sportart", "sportart", "Spo_Id", "Spo_Name"}};
    for (const auto& g : groupings) {
        SCOPED_TRACE(g.column);
        g.button->Press();
        QMap<QString, double> wantDistance, wantDays;
        // LEFT JOIN keeps units whose key has no matching row; they group under a NULL name, which
        // becomes an empty label. Time stays in days, as the time bars show it.
        for (const QVariantList& r :
             plainRows(QStringLiteral("SELECT t.%1, coalesce(sum(d.Meter), 0), coalesce(sum(d.Zeit), 0) FROM daten d "
                                      "LEFT JOIN %2 t ON t.%3 = d.%4 WHERE d.trainingsblock = %5 GROUP BY d.%4")
                           .arg(QString::fromLatin1(g.name), QString::fromLatin1(g.table), QString::fromLatin1(g.key),
                                QString::fromLatin1(g.column))
                           .arg(block))) {
            wantDistance[r.value(0).toString()] = r.value(1).toDouble() * unit.calc;
            wantDays[r.value(0).toString()] = r.value(2).toDouble();
        }
        ASSERT_FALSE(wantDistance.isEmpty());
        const ChartWidget& chart = *pane.DBChart1;
        QMap<QString, double> distance, days;
        for (int p = 0; p < chart.SeriesObject(QuickStatDistanceSeries).PointCount(); ++p) {
            const QString label = chart.AxisObject(AxisX).AxisPointLabel(p);
            // The bar values times the axis's label scale give the configured unit, the one the
            // axis shows.
            distance[label] =
                chart.SeriesObject(QuickStatDistanceSeries).Value(p) * chart.AxisObject(AxisMainY).LabelScale();
            days[label] = chart.SeriesObject(QuickStatTimeSeries).Value(p);
        }
        // The distance bars in the configured unit their axis shows, the time bars in days.
        ASSERT_EQ(distance.keys(), wantDistance.keys());
        ASSERT_EQ(days.keys(), wantDays.keys());
        for (const QString& k : days.keys()) {
            EXPECT_NEAR(distance[k], wantDistance[k], 1e-9) << k.toStdString();
            EXPECT_NEAR(days[k], wantDays[k], 1e-9) << k.toStdString();
        }
    }
}

TEST_F(FiguresTest, ExplorerListsEveryUnitItsNodeSelects)
{
    // Opens the explorer page; its tree drives the list that is counted.
    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));
    // Unticked, the list is not limited to the last days.
    if (explorerFrm->CheckBox1->isChecked())
        explorerFrm->CheckBox1->click();  // not only the last days
    // NULL when the database has no equipment.
    const QVariant equipment = plainValue(QStringLiteral("SELECT min(equ_Id) FROM equipment"));
    const struct {
        const char* what;
        TExplorerCategory category;
        QVariant child;  // the child node standing for this id, or a header when null
        QString count;
    } cases[] = {
        {"Alle", ecAll, QVariant(), QStringLiteral("SELECT count(*) FROM daten")},
        {"a sport", ecSport, 1, QStringLiteral("SELECT count(*) FROM daten WHERE Sportart = 1")},
        {"an equipment item", ecEquipment, equipment,
         QStringLiteral("SELECT count(*) FROM daten JOIN eqdaten ON EinheiIndex = dat_Id WHERE eqIndex = %1")
             .arg(equipment.toInt())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The category's header node; a child under it stands for a single sport or equipment
        // item.
        QTreeWidgetItem* node = explorerFrm->CategoryNode(c.category);
        ASSERT_NE(node, nullptr);
        // The child is found by its visible name, looked up in the same tables as the node's text.
        if (!c.child.isNull()) {
            QTreeWidgetItem* header = node;
            node = nullptr;
            const QString name =
                c.category == ecSport
                    ? plainValue(QStringLiteral("SELECT Spo_Name FROM sportart WHERE Spo_Id = %1").arg(c.child.toInt()))
                          .toString()
                    : plainValue(
                          QStringLiteral("SELECT Bezeichnung FROM equipment WHERE equ_Id = %1").arg(c.child.toInt()))
                          .toString();
            for (int i = 0; i < header->childCount(); ++i)
                if (header->child(i)->text(0) == name)
                    node = header->child(i);
        } else if (c.category != ecAll) {
            // Only the equipment case has a null child value, when no equipment exists.
            continue;  // a database without equipment
        }
        ASSERT_NE(node, nullptr);
        // Selecting the node fills the explorer list with the units it selects.
        explorerFrm->TreeView1->setCurrentItem(node);
        const qint64 want = plainValue(c.count).toLongLong();
        // Every unit the node selects must be listed.
        EXPECT_EQ(eingabe->ExplorerList()->Count(), want);
        report(QStringLiteral("Explorer %1: %2 Einheiten")
                   .arg(QString::fromLatin1(c.what))
                   .arg(eingabe->ExplorerList()->Count()));
    }
}

TEST_F(FiguresTest, ListePrintTotalsEveryUnit)
{
    // "1 = 1" selects every unit; "Liste" is expected to total them all, planned forms included.
    const Sums want = sumsWhere(QStringLiteral("1 = 1"));
    const TempFolder folder;
    const QString file = folder.file(QStringLiteral("liste"));
    // Into a text file, the output that keeps the report's texts as they are.
    ScriptedAnswers::onShowModal<TdtSetupForm>([&](TdtSetupForm& f) {
        f.FileRB->click();
        f.editFileName->setText(file);
        f.cboxFormat->setCurrentIndex(f.cboxFormat->findText(QStringLiteral("Textdatei (TXT)")));
        f.bbtnOK->click();
    });
    ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet4));
    // Refreshes the action's enabled state for the page just selected before checking it.
    eingabe->Action3->Update();
    ASSERT_TRUE(eingabe->Action3->Enabled());
    eingabe->Action3->Execute();  // "Liste"
    // The report writes to the chosen name with ".txt" added.
    QFile printed(file + QStringLiteral(".txt"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(printed.readAll());
    EXPECT_EQ(datedLines(text), want.units) << "a printed row per unit";
    // Totals appear as whole metres, with no digit grouping.
    EXPECT_TRUE(text.contains(QStringLiteral("Strecke gesamt: %1 m").arg(want.metres)));
    EXPECT_TRUE(text.contains(QStringLiteral("Einheiten: %1").arg(want.units)));
    EXPECT_TRUE(text.contains(QStringLiteral("Höhendifferenz gesamt: %1 m").arg(want.height)));
    report(
        QStringLiteral("Liste: %1 Seiten, %2 Zeilen; Strecke gesamt: %3 m, Einheiten: %4, Höhendifferenz gesamt: %5 m")
            .arg(text.count(QLatin1Char('\f')))
            .arg(datedLines(text))
            .arg(want.metres)
            .arg(want.units)
            .arg(want.height));
}

// --- plans and equipment ----------------------------------------------------------------------

TEST_F(FiguresTest, PlanTotalsAndEquipmentDistances)
{
    const DistanceUnit unit = configuredUnit();
    // One modal check per plan, in id order.
    const QList<QVariantList> plans = plainRows(QStringLiteral("SELECT pla_ID FROM plan ORDER BY pla_ID"));
    for (const QVariantList& p : plans) {
        const int id = p.value(0).toInt();
        SCOPED_TRACE(id);
        // The expected totals cover exactly the units linked to this plan.
        const Sums want =
            sumsWhere(QStringLiteral("dat_Id IN (SELECT pld_DatenID FROM plan_daten WHERE pld_PlanID = %1)").arg(id));
        // Makes this plan the current one, the plan Action16 then opens.
        ASSERT_TRUE(orvServer->Plan.Locate(QStringLiteral("pla_ID"), id));
        modal<TTrainForm>([] { MainForm->Action16->Execute(); },
                          [&](TTrainForm& m) {
                              // gesamtMeter is compared as a 64-bit sum, past 2,147,483,647
                              // metres.
                              EXPECT_EQ(m.gesamtMeter, want.metres);
                              EXPECT_EQ(m.Edit1->text(), FloatToStr(double(want.metres) * unit.calc));
                              EXPECT_EQ(m.Edit2->text(), MsToTimeStr(want.ms));
                              report(QStringLiteral("Plan %1: %2 Einheiten, %3 %4, %5")
                                         .arg(id)
                                         .arg(want.units)
                                         .arg(m.Edit1->text(), m.Label4->text(), m.Edit2->text()));
                          });
    }

    // Kilometer is the item's stored total, which the window's remaining distance starts from.
    const QList<QVariantList> items =
        plainRows(QStringLiteral("SELECT equ_Id, Kilometer FROM equipment ORDER BY equ_Id"));
    modal<TeqManager>(
        [] { MainForm->Action8->Execute(); },
        [&](TeqManager& m) {
            for (const QVariantList& item : items) {
                const int id = item.value(0).toInt();
                SCOPED_TRACE(id);
                const Sums want =
                    sumsWhere(QStringLiteral("dat_Id IN (SELECT EinheiIndex FROM eqdaten WHERE eqIndex = %1)").arg(id));
                // Making the item current updates the window's labels to this item.
                ASSERT_TRUE(orvServer->equipment.Locate(QStringLiteral("equ_Id"), id));
                EXPECT_EQ(m.Label8->text(), QStringLiteral("Genutzt bei %1 Einheiten.").arg(want.units));
                // Used kilometres truncated: 26,100,000,001 metres show as 26100000.
                EXPECT_EQ(m.Label5->text(), QString::number(want.metres / 1000));
                // The remaining figure is the stored kilometres minus the truncated kilometres
                // used.
                EXPECT_EQ(m.Label6->text(), QString::number(item.value(1).toLongLong() - want.metres / 1000));
                report(QStringLiteral("Equipment %1: %2, %3 km").arg(id).arg(m.Label8->text(), m.Label5->text()));
            }
        });
    // Lets a user's run report that this case had nothing to compare.
    if (plans.isEmpty() && items.isEmpty())
        report(QStringLiteral("no plans and no equipment in this database"));
}

}  // namespace
