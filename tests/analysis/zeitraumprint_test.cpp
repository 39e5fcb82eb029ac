// The period statistics window's output on the program started as a user starts it: the Excel
// export of the visible columns, the grid's cell colours, and the print dialog with its columns,
// running week and month sums, summary block, preview and print.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "analysis/infos.h"
#include "analysis/zeitdruckdialog.h"
#include "analysis/zeitraumneu.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "platform/db/query.h"
#include "platform/office/workbookreader.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/report/rendertext.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/datetimepicker.h"
#include "platform/vcl/dbgrids.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/testpictures.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/paintedtexts.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Fixture on the running program: German format settings, a fixed clock, captured print jobs, and
// helpers that insert units and blocks and drive the period window and its print dialog.
class PeriodOutputTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Saved before the switch to German settings and restored last in TearDown, after the
        // program has shut down.
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        // The fixed clock of 10 December 2026, 10:00, keeps any date-dependent output the same on
        // every run.
        SetClock([] { return EncodeDate(2026, 12, 10) + EncodeTime(10, 0, 0, 0); });
        // Print jobs are captured instead of reaching a printer, and the tests read them through
        // PrintJobCapture::jobs(); FailedPrintResumesTheGrid stops the capture early.
        PrintJobCapture::start();
    }
    void TearDown() override
    {
        PrintJobCapture::stop();
        ProgramTest::TearDown();
        FormatSettings() = savedSettings_;
    }

    // Inserts one unit with fixed values elsewhere: Zeit 0.03 of a day is 0.03 × 1440 = 43.2
    // minutes, which the export shows as "00:43:12"; the date goes in as its day number.
    void unit(const char* date, int metres, int block = 1, int height = 10, int sport = 1)
    {
        db.exec(QStringLiteral("INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                               "Belastungsstufe, Hoehendifferenz, Ort, Wetter, trainingsblock) VALUES "
                               "(%1, 0.3, 1, 0.03, %2, %3, 1, 1, %4, 'Park', 'sonnig', %5)")
                    .arg(StrToDate(QString::fromLatin1(date), GermanFormatSettings()))
                    .arg(metres)
                    .arg(sport)
                    .arg(height)
                    .arg(block));
    }
    // Inserts a block with id n named "Block n"; units join it through their trainingsblock value.
    void block(int id)
    {
        db.exec(QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                               "VALUES (%1, 'Block %1', %2, 1, 1)")
                    .arg(id)
                    .arg(EncodeDate(2026, 11, 1)));
    }

    // Starts the program and opens the window on the period; the window stays open afterwards
    // (one instance per process) for the test to use.
    void open(const char* from, const char* to)
    {
        // The program is started on the test database; the entry window must be visible before the
        // period statistics action can run.
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        // Without this answer Execute would stay in the modal loop; closing it at once lets the
        // test go on with the ZeitNeu instance.
        ScriptedAnswers::onShowModal<TZeitNeu>([](TZeitNeu& f) { f.Close(); });
        // Brings the actions' enabled states up to date before StatZeitraum1 is executed.
        UpdateAllActions();
        MainForm->StatZeitraum1->Execute();
        ASSERT_NE(ZeitNeu, nullptr);
        ZeitNeu->DateTimePicker1->SetDateTime(StrToDate(QString::fromLatin1(from), GermanFormatSettings()));
        ZeitNeu->DateTimePicker2->SetDateTime(StrToDate(QString::fromLatin1(to), GermanFormatSettings()));
        // Runs the period query for the dates just set in the two pickers.
        ZeitNeu->ApplyQuickSQL();
    }
    static void untickColumn(const QString& title)
    {
        // Every entry with that title is unticked, which hides its column in the grid.
        QListWidget* list = ZeitNeu->CheckListBox3;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == title)
                list->item(i)->setCheckState(Qt::Unchecked);
    }
    // The labels of the grid's visible columns, in grid order.
    static QStringList visibleLabels()
    {
        QStringList labels;
        const TDBGridColumns& columns = ZeitNeu->DBGrid1->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i]->Visible())
                labels << (columns[i]->Field() ? columns[i]->Field()->DisplayLabel() : columns[i]->FieldName());
        return labels;
    }
    // Opens the print dialog through "Drucken"; the callback plays the user.
    static void printDialog(std::function<void(Tzeitdruckdlg&)> user)
    {
        // A dialog still visible after the user callback is cancelled, so each test leaves the
        // modal loop even when the callback does not close it.
        ScriptedAnswers::onShowModal<Tzeitdruckdlg>([user](Tzeitdruckdlg& d) {
            user(d);
            if (d.isVisible())
                d.CancelBtn->click();
        });
        // SpeedButton9 is "Drucken"; click returns once the dialog's modal run has ended.
        ZeitNeu->SpeedButton9->click();
        EXPECT_EQ(zeitdruckdlg, nullptr) << "the dialog lives for one use";
    }
    static void tickWeekMonth(Tzeitdruckdlg& d)
    {
        // Switches to the custom column choice and ticks the list's last entry, "Woche/Monat", as
        // the dialog test checks.
        d.RadioButton2->click();
        d.CheckListBox1->item(d.CheckListBox1->count() - 1)->setCheckState(Qt::Checked);
    }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

// Reads one row of the first sheet as cell texts; on a read error the list holds only the error
// text, which then fails any comparison with labels.
QStringList sheetRow(const QString& file, int row)
{
    OfficeResult<SheetBook> book = ReadWorkbook(file);
    if (!book.Ok())
        return {book.Error().Text()};
    const SheetData& sheet = book.Value().sheets.value(0);
    QStringList cells;
    for (int c = 0; c < sheet.ColumnCount(); ++c)
        cells << sheet.Cell(row, c).Text();
    return cells;
}

// Gives -1 when the file cannot be read, so a missing workbook fails every row count check.
int sheetRows(const QString& file)
{
    OfficeResult<SheetBook> book = ReadWorkbook(file);
    return book.Ok() ? book.Value().sheets.value(0).RowCount() : -1;
}

// The running sums printed on each detail row: week and month texts and the lines above them.
struct SumRow {
    QString week;
    // A dashed line in the row's band goes with a new week; the expected rows set it exactly where
    // the week sum starts afresh.
    bool dashed = false;
    QString month;
    // A dotted line goes with a new month, as the expected rows show where the month sum restarts.
    bool dotted = false;
    // Lets EXPECT_EQ compare whole vectors of rows.
    bool operator==(const SumRow&) const = default;
};
// Lets gtest print a failing row as, for example, {3000 dashed, 5000}.
std::ostream& operator<<(std::ostream& os, const SumRow& r)
{
    return os << "{" << r.week.toStdString() << (r.dashed ? " dashed" : "") << ", " << r.month.toStdString()
              << (r.dotted ? " dotted" : "") << "}";
}

// Collects one SumRow per detail band on every page; a band without sum texts or lines gives an
// empty SumRow, as block rows do.
std::vector<SumRow> sumRows(const TPreparedReport& p, const TReport& report)
{
    // The sums are found by their left edge: 150 and 210 units before the client width's end,
    // scaled by PixelMm and shifted by the left margin; a text within 0.1 of that x counts.
    const double weekX = report.LeftMargin() + (report.ClientWidth() - 150) * PixelMm;
    const double monthX = report.LeftMargin() + (report.ClientWidth() - 210) * PixelMm;
    std::vector<SumRow> rows;
    for (const TReportPage& page : p.pages)
        for (const TPlacedBand& band : page.bandsOf(btDetail)) {
            SumRow r;
            for (const TPageItem& it : page.items) {
                // An item belongs to the band when its top lies in [band.top, band.top + height),
                // with a tiny tolerance below the top.
                if (it.rect.top() < band.top - 1e-6 || it.rect.top() >= band.top + band.height)
                    continue;
                if (it.kind == TPageItem::Text && std::abs(it.rect.left() - weekX) < 0.1)
                    r.week = it.text;
                if (it.kind == TPageItem::Text && std::abs(it.rect.left() - monthX) < 0.1)
                    r.month = it.text;
                // Any dashed or dotted line in the band's strip sets the flag, wherever it stands
                // across the page.
                if (it.kind == TPageItem::Line && it.penStyle == Qt::DashLine)
                    r.dashed = true;
                if (it.kind == TPageItem::Line && it.penStyle == Qt::DotLine)
                    r.dotted = true;
            }
            rows.push_back(r);
        }
    return rows;
}

// The texts standing in a band's strip, line by line and left to right.
QStringList TextsOfBand(const TReportPage& page, const TPlacedBand& band)
{
    std::vector<const TPageItem*> items;
    for (const TPageItem& it : page.items)
        if (it.kind == TPageItem::Text && it.rect.top() >= band.top - 1e-6 && it.rect.top() < band.top + band.height)
            items.push_back(&it);
    // Line by line: a record too wide for the page goes on in a further line.
    std::stable_sort(items.begin(), items.end(), [](const TPageItem* a, const TPageItem* b) {
        // Tops within 0.5 of each other count as one line and are ordered left to right;
        // stable_sort keeps equal items in page order.
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList l;
    for (const TPageItem* it : items)
        l << it->text;
    return l;
}

// The summary's value beside a caption.
QString summaryValue(const TPreparedReport& p, const QString& caption)
{
    // The summary is looked for on the last page only.
    const TReportPage& page = p.pages.back();
    for (const TPageItem& a : page.items)
        if (a.kind == TPageItem::Text && a.text == caption)
            for (const TPageItem& b : page.items)
                if (b.kind == TPageItem::Text && &b != &a && std::abs(b.rect.top() - a.rect.top()) < 0.1 &&
                    b.rect.left() > a.rect.left())
                    return b.text;
    return QStringLiteral("<no %1>").arg(caption);
}

// The print's lines as a reader sees them on the first page: in the column headers and the first
// record, no two texts of a line share room, each value stands under the one title of its column,
// and every text keeps to its box as laid out, in the preview at its zooms and on paper. The
// sheet is A4.
void ExpectEveryTextInItsOwnColumn(const TPreparedReport& p)
{
    const QSizeF paper = p.paperSize();
    // A4 in either orientation is accepted.
    EXPECT_TRUE(paper == QSizeF(A4HeightMm, A4WidthMm) || paper == QSizeF(A4WidthMm, A4HeightMm));
    ASSERT_GE(p.pageCount(), 1);
    const TReportPage& page = p.pages[0];
    // The texts of a band by line: a line is the texts that share its height.
    const auto linesOf = [&page](TBandType type) {
        // Only the first band of that type on page 0 is examined.
        const TPlacedBand band = page.bandsOf(type).front();
        std::vector<const TPageItem*> items;
        for (const TPageItem& it : page.items)
            if (it.kind == TPageItem::Text && !it.text.isEmpty() && it.rect.top() >= band.top - 1e-6 &&
                it.rect.top() < band.top + band.height)
                items.push_back(&it);
        std::stable_sort(items.begin(), items.end(),
                         [](const TPageItem* a, const TPageItem* b) { return a->rect.top() < b->rect.top(); });
        std::vector<std::vector<const TPageItem*>> lines;
        double bottom = 0;
        for (const TPageItem* it : items) {
            // A text opens a new line once its top reaches the smallest bottom of the current
            // line; keeping the minimum stops a tall text from swallowing the next line: tops 10
            // and 10.5 with bottoms 14 and 13 share a line, a top of 13 opens the next.
            if (lines.empty() || it->rect.top() >= bottom - 1e-3) {
                lines.emplace_back();
                bottom = it->rect.bottom();
            }
            bottom = std::min(bottom, it->rect.bottom());
            lines.back().push_back(it);
        }
        return lines;
    };
    const auto share = [](const TPageItem* a, const TPageItem* b) {
        // Texts that merely touch, one's right edge on the other's left, do not share room.
        return a->rect.left() < b->rect.right() - 1e-6 && b->rect.left() < a->rect.right() - 1e-6;
    };
    // Column headers and the first record go through the same checks.
    const auto lines = {linesOf(btColumnHeader), linesOf(btDetail)};
    for (const auto& band : lines)
        for (const auto& line : band)
            for (size_t i = 0; i < line.size(); ++i) {
                const TPageItem* a = line[i];
                EXPECT_LE(a->rect.right(), paper.width()) << a->text.toStdString();
                // Only clipped texts must fit their box; their measured width may not exceed the
                // box width.
                if (a->clip) {
                    EXPECT_LE(MeasureText(a->font, a->text).width(), a->rect.width() + 1e-6) << a->text.toStdString();
                }
                for (size_t j = i + 1; j < line.size(); ++j)
                    EXPECT_FALSE(share(a, line[j])) << a->text.toStdString() << " and " << line[j]->text.toStdString();
            }
    const auto titles = linesOf(btColumnHeader);
    const auto values = linesOf(btDetail);
    // Headers and record must wrap into the same number of lines, so line l of the values is
    // compared with line l of the titles.
    ASSERT_EQ(titles.size(), values.size());
    for (size_t l = 0; l < values.size(); ++l)
        for (const TPageItem* v : values[l]) {
            QStringList over;
            for (const TPageItem* t : titles[l])
                if (share(v, t))
                    over << t->text;
            // Exactly one title above each value: none means it stands in a gap, two means it
            // reaches into a neighbouring column.
            EXPECT_EQ(over.size(), 1) << v->text.toStdString() << " stands under " << over.join('|').toStdString();
        }
    // As painted: each text within its box, at the preview's zooms and a printer's resolution.
    for (const int dpi : {48, 76, 96, 144, 300}) {
        SCOPED_TRACE(dpi);
        // The painted extents of page 0 at this resolution are compared with the layout boxes.
        for (const PaintedText& painted : PaintedTexts(p, 0, dpi)) {
            const TPageItem* item = nullptr;
            // A painted text is matched to a clipped layout text with the same wording whose box
            // holds its baseline and overlaps it sideways; the last match wins and unmatched texts
            // are skipped.
            for (const TPageItem& it : page.items)
                if (it.kind == TPageItem::Text && it.clip && it.text == painted.text &&
                    painted.baseline > it.rect.top() && painted.baseline < it.rect.bottom() &&
                    painted.left < it.rect.right() && painted.right > it.rect.left())
                    item = &it;
            if (!item)
                continue;
            // The 0.05 tolerance allows for rounding at each resolution.
            EXPECT_GE(painted.left, item->rect.left() - 0.05) << painted.text.toStdString();
            EXPECT_LE(painted.right, item->rect.right() + 0.05) << painted.text.toStdString();
        }
    }
}

}  // namespace

TEST_F(PeriodOutputTest, ExportWritesTheVisibleColumnsAfterAskingForTheFile)
{
    unit("02.03.2026", 12000);
    unit("04.03.2026", 8000);
    open("01.01.2026", "31.12.2026");
    // Wetter is hidden so the export can be shown to follow the window's visible columns.
    untickColumn(QStringLiteral("Wetter"));
    const QStringList labels = visibleLabels();
    ASSERT_FALSE(labels.contains(QStringLiteral("Wetter")));
    ASSERT_EQ(labels.first(), QStringLiteral("Datum"));
    const QString file = db.folder().file(QStringLiteral("zeitraum.xlsx"));

    // Cancel writes nothing.
    ScriptedAnswers::pushFileName(QString());
    // Button2 is the export.
    ZeitNeu->Button2->click();
    EXPECT_FALSE(QFile::exists(file));

    ScriptedAnswers::pushFileName(file);
    ZeitNeu->Button2->click();
    EXPECT_EQ(sheetRow(file, 0), labels) << "row 1: the field labels, no gap where Wetter was";
    const QStringList first = sheetRow(file, 1);
    // The expected date text is taken from the dataset's first record, the display text the grid
    // shows.
    orvServer->zeitraum.First();
    EXPECT_EQ(first.value(0), orvServer->zeitraum.FieldByName("Datum")->DisplayText()) << "as the grid shows it";
    EXPECT_TRUE(first.value(0).startsWith("02.03.")) << first.value(0).toStdString();
    // 0.03 of a day, as every unit is inserted, is 43.2 minutes, written "00:43:12".
    EXPECT_EQ(first.value(labels.indexOf(QStringLiteral("Zeit"))), QStringLiteral("00:43:12"));
    // The header row plus the two units.
    EXPECT_EQ(sheetRows(file), 3);
    // The progress bar is back at 0 once the export ends.
    EXPECT_EQ(ZeitNeu->ProgressBar1->value(), 0);
    // The dataset's controls are enabled again after the export, so the grid follows the cursor.
    EXPECT_TRUE(orvServer->zeitraum.ControlsDisabled() == false);

    // An empty result writes the header only.
    ZeitNeu->DateTimePicker1->SetDateTime(EncodeDate(2025, 1, 1));
    ZeitNeu->DateTimePicker2->SetDateTime(EncodeDate(2025, 1, 2));
    ZeitNeu->ApplyQuickSQL();
    ScriptedAnswers::pushFileName(file);
    ZeitNeu->Button2->click();
    EXPECT_EQ(sheetRows(file), 1);
    EXPECT_EQ(sheetRow(file, 0), labels);

    // A folder that cannot be written: the error is shown, and no workbook appears.
    ErrorBoxRecorder errors;
    const QString bad = db.folder().file(QStringLiteral("fehlt/zeitraum.xlsx"));
    ScriptedAnswers::pushFileName(bad);
    ZeitNeu->Button2->click();
    EXPECT_EQ(errors.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(bad));
    // The error box is the only feedback; no success message is queued.
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << "no success message";
}

TEST_F(PeriodOutputTest, GridPaintsSportAndBlockColours)
{
    block(2);
    unit("02.03.2026", 12000, 2);
    const TColor navy = RGBColor(0, 0, 128), blockColor = RGBColor(255, 220, 150);
    // Sport 1, which every unit uses, gets navy, and the config switches on sport and block
    // colours with blockColor before the program starts.
    db.exec(QStringLiteral("UPDATE sportart SET Spo_Farbe = %1 WHERE Spo_Id = 1").arg(navy));
    db.exec(QStringLiteral("UPDATE config SET cfg_spoFarbeZeitraum = 1, cfg_trbFarbigZeitraum = 1, "
                           "cfg_trbFarbeZeitraum = %1")
                .arg(blockColor));
    open("01.01.2026", "31.12.2026");
    ZeitNeu->CheckBox1->click();  // block rows shown
    // The one unit plus its block's row.
    ASSERT_EQ(orvServer->zeitraum.RecordCount(), 2);
    ZeitNeu->resize(1200, 600);
    ZeitNeu->DBGrid1->SetCol(ZeitNeu->DBGrid1->ColCount() - 1);  // the selection away from the checked cells
    // Scans every pixel for an exact RGB match; one pixel suffices.
    auto shows = [](const QImage& img, TColor c) {
        const QRgb want = ToQColor(c).rgb();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == want)
                    return true;
        return false;
    };
    ZeitNeu->DBGrid1->SetLeftCol(1);
    QImage img = ZeitNeu->DBGrid1->viewport()->grab().toImage();
    EXPECT_TRUE(shows(img, navy)) << "the sport cell on its sport's colour";
    EXPECT_TRUE(shows(img, blockColor)) << "the block row on the block colour";
    EXPECT_TRUE(shows(img, clWhite)) << "white text on the dark sport colour";

    // The expectations after the refresh require the grid to follow the changed config without the
    // window being reopened.
    db.exec(QStringLiteral("UPDATE config SET cfg_spoFarbeZeitraum = 0, cfg_trbFarbigZeitraum = 0"));
    orvServer->config.Refresh();
    img = ZeitNeu->DBGrid1->viewport()->grab().toImage();
    EXPECT_FALSE(shows(img, navy));
    EXPECT_FALSE(shows(img, blockColor));
}

TEST_F(PeriodOutputTest, DialogTakesTheWindowsColumnsOrTheTickedOnes)
{
    unit("02.03.2026", 12000);
    open("01.01.2026", "31.12.2026");
    untickColumn(QStringLiteral("Wetter"));
    QStringList labels = visibleLabels();
    printDialog([&](Tzeitdruckdlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zeitraumstatistik drucken"));
        // The dialog opens on "Wie Zeitraumstatistik", where the list cannot be ticked.
        EXPECT_FALSE(d.CheckListBox1->isEnabled());
        EXPECT_EQ(d.CheckListBox1->item(d.CheckListBox1->count() - 1)->text(), QStringLiteral("Woche/Monat"));
        // One entry per window column plus the extra "Woche/Monat".
        EXPECT_EQ(d.CheckListBox1->count(), ZeitNeu->CheckListBox3->count() + 1);
        d.Edit1->setText(QStringLiteral("Saison 2026"));
        // Each NewReport call builds a report from the dialog's current settings.
        std::unique_ptr<TReport> r = d.NewReport();
        const TPreparedReport p = r->Prepare();
        ASSERT_GE(p.pageCount(), 1);
        const TReportPage& page = p.pages[0];
        EXPECT_EQ(TextsOfBand(page, page.bandsOf(btColumnHeader).front()), labels)
            << "exactly the window's visible columns, the last one included";
        const QStringList texts = page.texts();
        // The title is built from the period's two dates.
        EXPECT_TRUE(texts.contains("Zeitraumstatistik vom 01.01.2026 bis zum 31.12.2026"));
        EXPECT_TRUE(texts.contains("Saison 2026"));
        EXPECT_TRUE(texts.contains("Vom: 01.01.2026"));
        EXPECT_TRUE(texts.contains("Bis zum: 31.12.2026"));

        // "Benutzerdefiniert" with nothing ticked: title, summary and running sums still print.
        d.RadioButton2->click();
        EXPECT_TRUE(d.CheckListBox1->isEnabled());
        // All entries are cleared first, so only "Woche/Monat" ends up ticked.
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            d.CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
        tickWeekMonth(d);
        // With the subtitle cleared, "Saison 2026" must no longer print.
        d.Edit1->clear();
        r = d.NewReport();
        const TPreparedReport bare = r->Prepare();
        const QStringList all = bare.pages[0].texts();
        EXPECT_TRUE(all.contains("Zeitraumstatistik vom 01.01.2026 bis zum 31.12.2026"));
        EXPECT_FALSE(all.contains("Saison 2026"));
        EXPECT_TRUE(all.contains("Vom: 01.01.2026"));
        // The German thousands separator turns 12000 into "12.000".
        EXPECT_EQ(summaryValue(bare, "Meter:"), "12.000");
        // The single unit opens both a week and a month, so both lines are drawn and both sums are
        // 12000.
        EXPECT_EQ(sumRows(bare, *r), (std::vector<SumRow>{{"12000", true, "12000", true}}));

        // Back to "Wie Zeitraumstatistik": the window's ticks again, "Woche/Monat" off.
        d.RadioButton1->click();
        EXPECT_FALSE(d.CheckListBox1->isEnabled());
        EXPECT_FALSE(d.weekMonthTicked());
        // The first entry is ticked again, as in the window.
        EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Checked);
    });
}

TEST_F(PeriodOutputTest, RunningSumsOfWeeksAndMonths)
{
    // Expected sums: 30.11. opens week and month (1000, 1000); 2.12. stays in the week but opens
    // December (3000, 2000); 7.12. opens a week (3000, 5000); the Sunday units add up to 3500 and
    // 4200 with months 5500 and 6200.
    unit("30.11.2026", 1000);  // Monday
    unit("02.12.2026", 2000);  // Wednesday, December
    unit("07.12.2026", 3000);  // the next Monday
    unit("13.12.2026", 500);   // Sunday
    unit("13.12.2026", 700);   // a second unit that Sunday
    // 16.12. and 24.12. each open a week (100 and 200, months 6300 and 6500); 4.1.2027 is a
    // Monday, so it opens week and month with 400.
    unit("16.12.2026", 100);   // Wednesday
    unit("24.12.2026", 200);   // the next week's Thursday
    unit("04.01.2027", 400);   // January
    open("01.11.2026", "31.01.2027");
    printDialog([&](Tzeitdruckdlg& d) {
        tickWeekMonth(d);
        std::unique_ptr<TReport> r = d.NewReport();
        const std::vector<SumRow> expected = {
            {"1000", true, "1000", true},   {"3000", false, "2000", true},  {"3000", true, "5000", false},
            {"3500", false, "5500", false}, {"4200", false, "6200", false}, {"100", true, "6300", false},
            {"200", true, "6500", false},   {"400", true, "400", true},
        };
        EXPECT_EQ(sumRows(r->Prepare(), *r), expected);
        // A second Prepare must start from zero; carried-over totals would change every expected
        // value.
        EXPECT_EQ(sumRows(r->Prepare(), *r), expected) << "a second run starts afresh";
    });
}

TEST_F(PeriodOutputTest, SummaryCountsUnitsOnlyAlsoWithBlocksShown)
{
    block(2);
    block(3);
    unit("02.03.2026", 12000, 2, 100);
    unit("04.03.2026", 8000, 2, 50);
    // Units total 12000 + 8000 + 5000 = 25000 m with heights 100 + 50 + 0 = 150.
    unit("09.03.2026", 5000, 3, 0);
    open("01.01.2026", "31.12.2026");
    ZeitNeu->CheckBox1->click();  // block rows shown
    // Three units plus one row for each of the two blocks.
    ASSERT_EQ(orvServer->zeitraum.RecordCount(), 5);
    ASSERT_EQ(MeterSum, 25000);
    printDialog([&](Tzeitdruckdlg& d) {
        tickWeekMonth(d);
        std::unique_ptr<TReport> r = d.NewReport();
        const TPreparedReport p = r->Prepare();
        EXPECT_EQ(summaryValue(p, "Meter:"), FormatFloat("#,0", MeterSum));
        EXPECT_EQ(summaryValue(p, "Höhendifferenz:"), "150");
        // Averages divide by the three units only: 25000 / 3 gives "8.333" and 150 / 3 gives "50".
        EXPECT_EQ(summaryValue(p, "Ø Meter:"), "8.333");
        EXPECT_EQ(summaryValue(p, "Ø Höhendifferenz:"), "50");
        // The printed total time is the text the window's Label11 shows.
        EXPECT_EQ(summaryValue(p, "Zeit:"), ZeitNeu->Label11->text());
        // The block rows show no running sums and add nothing to them.
        int week = 0;
        for (const SumRow& row : sumRows(p, *r))
            week = std::max(week, row.week.toInt());
        EXPECT_EQ(week, 20000);
    });

    // An empty period: sums and averages print 0.
    ZeitNeu->CheckBox1->click();
    ZeitNeu->DateTimePicker1->SetDateTime(EncodeDate(2025, 1, 1));
    ZeitNeu->DateTimePicker2->SetDateTime(EncodeDate(2025, 1, 2));
    ZeitNeu->ApplyQuickSQL();
    printDialog([&](Tzeitdruckdlg& d) {
        const TPreparedReport p = d.NewReport()->Prepare();
        // With no unit at all every total and average prints 0.
        EXPECT_EQ(summaryValue(p, "Meter:"), "0");
        EXPECT_EQ(summaryValue(p, "Ø Meter:"), "0");
        EXPECT_EQ(summaryValue(p, "Ø Höhendifferenz:"), "0");
    });
}

TEST_F(PeriodOutputTest, PreviewThenOkPrintsTheSameRunningSums)
{
    unit("30.11.2026", 1000);
    unit("02.12.2026", 2000);
    unit("07.12.2026", 3000);
    open("01.11.2026", "31.12.2026");
    QString previewed;
    // The preview records its report's text and closes itself.
    ScriptedAnswers::onShowModal<TReportPreview>([&](TReportPreview& preview) {
        previewed = TRenderText().Text(preview.Report());
        preview.Close();
    });
    printDialog([&](Tzeitdruckdlg& d) {
        tickWeekMonth(d);
        // Button3 is the preview; OK then prints.
        d.Button3->click();
        d.OKBtn->click();
        EXPECT_EQ(d.ModalResult(), mrOk) << "OK prints and closes";
    });
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    const QString printed = TRenderText().Text(PrintJobCapture::jobs().front().report);
    // Preview and print render the same text, so the sums are not carried from the preview's run
    // into the print's.
    EXPECT_EQ(printed, previewed);
    EXPECT_TRUE(printed.contains("3000")) << printed.toStdString();
    // The grid's dataset is reattached to its controls after printing.
    EXPECT_FALSE(orvServer->zeitraum.ControlsDisabled());
}

TEST_F(PeriodOutputTest, FailedPrintResumesTheGrid)
{
    unit("30.11.2026", 1000);
    open("01.11.2026", "31.12.2026");
    PrintJobCapture::stop();
    PrinterListStandIn::set({});  // a machine without printers
    // The print dialog's user names a PDF file in a folder that does not exist: writing fails.
    const QString missing = db.folder().file(QStringLiteral("fehlt/druck.pdf"));
    PrintDialogStandIn::set([&](TPrintTarget& target, const QString&) {
        target.FileName = missing;
        return true;
    });
    ErrorBoxRecorder errors;
    printDialog([&](Tzeitdruckdlg& d) { d.OKBtn->click(); });
    PrintDialogStandIn::clear();
    PrinterListStandIn::clear();
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The failure shows exactly one error box.
    EXPECT_EQ(errors.shown.size(), 1);
    // The grid's controls are enabled again even though printing failed.
    EXPECT_FALSE(orvServer->zeitraum.ControlsDisabled());
}

TEST_F(PeriodOutputTest, DialogIsWorkedWithTheKeyboardAlone)
{
    unit("02.12.2026", 2000);
    open("01.11.2026", "31.12.2026");
    printDialog([](Tzeitdruckdlg& d) {
        // The list of columns is reached only while it can be ticked; the arrow key chooses it.
        EXPECT_EQ(KeyboardWalkProblem(&d, {d.RadioButton1, d.Edit1, d.Button3, d.OKBtn, d.CancelBtn}), "");
        FocusWindowAt(&d, d.RadioButton1);
        PressKey(Qt::Key_Down);
        EXPECT_TRUE(d.RadioButton2->isChecked());
        // With the custom choice the column list joins the walk.
        EXPECT_EQ(KeyboardWalkProblem(&d, {d.RadioButton2, d.CheckListBox1, d.Edit1, d.Button3, d.OKBtn, d.CancelBtn}),
                  "");
        // The typed subtitle is printed; Return is OK.
        FocusWindowAt(&d, d.Edit1);
        TypeKeys("Winter 2026");
        // Return triggers OK, which prints one captured job.
        PressKey(Qt::Key_Return);
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_TRUE(TRenderText().Text(PrintJobCapture::jobs().front().report).contains("Winter 2026"));
    // Escape is "Abbrechen": nothing is printed.
    printDialog([](Tzeitdruckdlg& d) {
        FocusWindowAt(&d, d.Edit1);
        // Escape closes with mrCancel, and the job count stays at one.
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(d.ModalResult(), mrCancel);
    });
    EXPECT_EQ(PrintJobCapture::jobs().size(), 1);
}

// Every column of a period with all its fields filled, a block of more than a day and the
// running sums: each printed text fits its box, so no figure loses a digit on either side; only
// free text too long for its column ends in "…".
TEST_F(PeriodOutputTest, EveryPrintedFigureIsWhole)
{
    block(2);
    // Three units of block 2 on 14 to 16 December: 10500 m in one hour, 400000 m in 20 hours,
    // 421000 m in 21:54:12, so the block's row totals 831500 m in 42:54:12.
    db.exec(QStringLiteral(
                "INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, Ort, Wetter, Wind, Gefuehl, Temperatur, Puls, Maxpuls, Ruhepuls, Erholungspuls, Gli, "
                "Gewicht, Fett, kcal, platz, User1, User2, Streckenbeschreibung, trainingsblock) VALUES "
                "(%1, 0.75, 1, 1.0 / 24, 10500, 1, 1, 1, 1234, 'Rund um den großen Stausee', 'bedeckt', 'mäßig', "
                "'1 - sehr gut', -12, 154, 199, 48, 101, 1.5, 72.5, 14.5, 1850, 123, 'Schuh A', 3.25, "
                "'Von der Brücke am Hafen über den Deich bis zum Leuchtturm und zurück am Kanal', 2),"
                "(%2, 0.3, 1, 20.0 / 24, 400000, 2, 1, 1, 0, 'Radreise', 'klar', 'stark', '2 - gut', 30, 117, 160, "
                "50, 90, 0, 73, 15, 9000, 0, '', 0, '', 2),"
                "(%3, 0.3, 1, (21 * 3600 + 54 * 60 + 12) / 86400.0, 421000, 2, 1, 1, 0, 'Radreise', 'klar', "
                "'stark', '2 - gut', 30, 117, 160, 50, 90, 0, 73, 15, 9000, 0, '', 0, '', 2)")
                .arg(EncodeDate(2026, 12, 14))
                .arg(EncodeDate(2026, 12, 15))
                .arg(EncodeDate(2026, 12, 16)));
    open("01.01.2026", "31.12.2026");
    ZeitNeu->CheckBox1->click();  // the block's row too
    // Three units plus the block's row.
    ASSERT_EQ(orvServer->zeitraum.RecordCount(), 4);
    printDialog([&](Tzeitdruckdlg& d) {
        tickWeekMonth(d);
        // The last entry, "Woche/Monat", is already ticked, so the loop ticks every other column.
        for (int i = 0; i + 1 < d.CheckListBox1->count(); ++i)
            d.CheckListBox1->item(i)->setCheckState(Qt::Checked);
        std::unique_ptr<TReport> r = d.NewReport();
        const TPreparedReport p = r->Prepare();
        // With every column ticked the print is laid out in landscape.
        EXPECT_EQ(p.orientation, QPageLayout::Landscape);
        QStringList texts;
        for (const TReportPage& page : p.pages)
            for (const TPageItem& it : page.items) {
                // Only clipped texts are held to their boxes and the right margin.
                if (it.kind != TPageItem::Text || !it.clip)
                    continue;
                texts << it.text;
                EXPECT_LE(MeasureText(it.font, it.text).width(), it.rect.width() + 1e-6) << it.text.toStdString();
                EXPECT_LE(it.rect.right(), p.paperSize().width() - r->RightMargin() + 1e-6) << it.text.toStdString();
            }
        // The block's row sums its three units: 42:54:12 at 19,4 km/h.
        for (const char* whole :
             {"14.12.2026", "01:00:00", "10500", "1234", "154", "199", "101", "-12", "1850", "123", "10,5",
              "00:05:42 min/km", "42:54:12", "19,4", "00:03:05 min/km", "831500", "3,25", "72,5", "14,5"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(whole))) << whole << "\n" << texts.join('|').toStdString();
        const QString place = QStringLiteral("Rund um den großen Stausee");
        EXPECT_TRUE(texts.contains(place));
        bool elided = false;
        for (const QString& t : texts)
            elided = elided || (t.endsWith(QChar(0x2026)) && t.startsWith("Von der Brücke am Hafen"));
        EXPECT_TRUE(elided) << texts.join('|').toStdString();
        // The running sums keep their place at the right edge, clear of the list's columns.
        const std::vector<SumRow> sums = sumRows(p, *r);
        // One SumRow per detail band: the block's row and the three units.
        ASSERT_EQ(sums.size(), 4u);
        // 10500, the first unit's week sum, is found at the sums' x position, clear of the other
        // columns.
        EXPECT_EQ(sums[1].week, "10500");
    });

    // The export writes the block's row with the same whole figures.
    const QStringList labels = visibleLabels();
    const QString file = db.folder().file(QStringLiteral("jahr.xlsx"));
    ScriptedAnswers::pushFileName(file);
    ZeitNeu->Button2->click();
    // The header row plus four rows.
    ASSERT_EQ(sheetRows(file), 5);
    QStringList blockRow;
    // The block's row is found by its total time, whatever its position.
    for (int r = 1; r < 5; ++r)
        if (sheetRow(file, r).value(labels.indexOf(QStringLiteral("Zeit"))) == QStringLiteral("42:54:12"))
            blockRow = sheetRow(file, r);
    ASSERT_FALSE(blockRow.isEmpty()) << "no row with 42:54:12";
    EXPECT_EQ(blockRow.value(labels.indexOf(QStringLiteral("km/h"))), QStringLiteral("19,4"));
    EXPECT_EQ(blockRow.value(labels.indexOf(QStringLiteral("Speed"))), QStringLiteral("00:03:05 min/km"));
}

// A pace per kilometre of a day or more shows all its hours, and a speed below one km/h its
// leading zero, alike in the entry window, the period grid and its export: 1000 m in 23:59:59,
// 500 m in 12:00:00 (24:00:00 per km) and 7 m in one hour (142:51:25 per km, 0,01 km/h).
TEST_F(PeriodOutputTest, APaceOfADayOrMoreShowsAllItsHoursEverywhere)
{
    // Inserts a unit with a given dat_Id so it can be located; 17 significant digits keep the
    // fraction of a day exact.
    const auto timed = [this](int id, const char* date, int metres, double zeit) {
        db.exec(QStringLiteral("INSERT INTO daten (dat_Id, Datum, Startzeit, Form, Zeit, Meter, Sportart, "
                               "Belastungsart, Belastungsstufe, Ort, trainingsblock) VALUES "
                               "(%1, %2, 0.3, 1, %3, %4, 1, 1, 1, 'Park', 1)")
                    .arg(id)
                    .arg(StrToDate(QString::fromLatin1(date), GermanFormatSettings()))
                    .arg(zeit, 0, 'g', 17)
                    .arg(metres));
    };
    const struct {
        int id;
        const char* date;
        int metres;
        double zeit;
        const char* pace;
        const char* kmh;
    } cases[] = {
        {11, "02.03.2026", 1000, 86399 / 86400.0, "23:59:59", "0,04"},
        {12, "03.03.2026", 500, 0.5, "24:00:00", "0,04"},
        {13, "04.03.2026", 7, 1 / 24.0, "142:51:25", "0,01"},
    };
    for (const auto& c : cases)
        timed(c.id, c.date, c.metres, c.zeit);
    open("01.01.2026", "31.12.2026");

    for (const auto& c : cases) {
        // Moving the daten cursor changes the entry window's record; processEvents lets its edits
        // show the new values.
        ASSERT_TRUE(orvServer->daten.Locate("dat_Id", c.id));
        QCoreApplication::processEvents();
        EXPECT_EQ(eingabe->DBEdit7->text(), QString::fromLatin1(c.pace)) << c.id;
        EXPECT_EQ(eingabe->DBEdit8->text(), QString::fromLatin1(c.kmh)) << c.id;
        // The same unit in the period result: minkm shows the pace, lSpeed the pace with "
        // min/km".
        ASSERT_TRUE(orvServer->zeitraum.Locate("dat_Id", c.id));
        EXPECT_EQ(orvServer->zeitraum.FieldByName("minkm")->DisplayText(), QString::fromLatin1(c.pace)) << c.id;
        EXPECT_EQ(orvServer->zeitraum.FieldByName("lSpeed")->DisplayText(), QString::fromLatin1(c.pace) + " min/km");
    }
    // Pictures of both windows are kept for inspection.
    SaveTestPicture(eingabe->grab(), QStringLiteral("pace_entry_window"));
    SaveTestPicture(ZeitNeu->grab(), QStringLiteral("pace_period_grid"));

    const QStringList labels = visibleLabels();
    const QString file = db.folder().file(QStringLiteral("tempo.xlsx"));
    ScriptedAnswers::pushFileName(file);
    ZeitNeu->Button2->click();
    // The header row plus the three units.
    ASSERT_EQ(sheetRows(file), 4);
    QStringList speeds;
    for (int r = 1; r < 4; ++r)
        speeds << sheetRow(file, r).value(labels.indexOf(QStringLiteral("Speed")));
    for (const auto& c : cases)
        EXPECT_TRUE(speeds.contains(QString::fromLatin1(c.pace) + " min/km"))
            << c.pace << speeds.join('|').toStdString();
}

// The printed columns are titled by the fields' labels in the interface's language: in German
// with its umlauts ("Gefühl", not the column's name "Gefuehl"), in English each field by its one
// English name, none left in German; only the free fields keep the labels the athlete's settings
// give them.
TEST_F(PeriodOutputTest, ThePrintTitlesItsColumnsInTheInterfacesLanguage)
{
    unit("02.03.2026", 12000);
    const struct {
        QStringList params;
        QStringList titles;
        QStringList never;
    } cases[] = {
        {{db.path()},
         {"Datum", "Sportart", "Ort", "Distanz", "Zeit", "Gefühl", "Platz"},
         {"Gefuehl", "platz", "minkm", "kmh"}},
        {{"egal.orv", "en"},
         {"Date", "Sport", "Location", "Distance", "Time", "Feeling", "Height diff.", "Load level", "Rank"},
         {"Datum", "Sportart", "Ort", "Distanz", "Zeit", "Gefühl", "Gefuehl", "HDiff", "Bel.Stufe", "Place"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.join(' ').toStdString());
        StartProgram(c.params);
        // The database is opened through FileOpen1 when the start file did not bring up the entry
        // window.
        if (!eingabe->isVisible()) {
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
        }
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        ScriptedAnswers::onShowModal<TZeitNeu>([](TZeitNeu& f) { f.Close(); });
        UpdateAllActions();
        MainForm->StatZeitraum1->Execute();
        ASSERT_NE(ZeitNeu, nullptr);
        const QStringList labels = visibleLabels();
        QStringList printed;
        printDialog([&](Tzeitdruckdlg& d) {
            const TPreparedReport p = d.NewReport()->Prepare();
            ASSERT_GE(p.pageCount(), 1);
            printed = TextsOfBand(p.pages[0], p.pages[0].bandsOf(btColumnHeader).front());
        });
        // The printed titles equal the grid's visible labels, in the same order.
        EXPECT_EQ(printed, labels);
        for (const QString& title : c.titles)
            EXPECT_TRUE(printed.contains(title)) << title.toStdString() << ": " << printed.join('|').toStdString();
        for (const QString& word : c.never)
            EXPECT_FALSE(printed.contains(word)) << word.toStdString();
        // The program is shut down and the language module cleared, so the next case starts from
        // the default language.
        FinishProgram();
        SetLanguageModule(nullptr);
    }
}

// A block whose units pass 2,147,483,647 metres together (twice 1,100,000 km in one week and a
// unit of 3,000 km the next): the window's totals, the info box, the block's row with its speed,
// the print's running sums and summary and the export show the whole figures.
TEST_F(PeriodOutputTest, DistancesPastTwoBillionMetresStayWhole)
{
    block(2);
    // Each of the first two units has 1,100,000,000 m; together with the third, 2,203,000,000 m
    // exceeds 2,147,483,647.
    unit("02.03.2026", 1100000000, 2, 100);
    unit("04.03.2026", 1100000000, 2, 50);
    unit("09.03.2026", 3000000, 2, 10);
    open("01.01.2026", "31.12.2026");
    EXPECT_EQ(MeterSum, 2203000000);
    // 2,203,000,000 m is 2,203,000 km.
    EXPECT_EQ(ZeitNeu->Label10->text(), "2203000 km");
    bool shown = false;
    ScriptedAnswers::onShowModal<TInfos>([&](TInfos& box) {
        shown = true;
        EXPECT_EQ(box.Label7->text(), "2203000 km");
        // The average is 2,203,000 km / 3 units = 734,333.3 km.
        EXPECT_EQ(box.Label11->text(), "734333 km");
        box.Button1->click();
    });
    // SpeedButton11 opens the info box.
    ZeitNeu->SpeedButton11->click();
    EXPECT_TRUE(shown);

    ZeitNeu->CheckBox1->click();  // the block's row too
    TQuery& rows = orvServer->zeitraum;
    // The block's row carries the block id 2 negated.
    ASSERT_TRUE(rows.Locate("dat_Id", -2));
    EXPECT_EQ(rows.FieldByName("Meter")->AsLargeInt(), 2203000000);
    EXPECT_EQ(rows.FieldByName("Meter")->DisplayText(), "2203000000");
    EXPECT_EQ(rows.FieldByName("distance")->DisplayText(), "2203000 km");
    // 2,203,000 km in 3 x 43:12 minutes.
    EXPECT_EQ(rows.FieldByName("kmh")->DisplayText(), "1019907,4");
    EXPECT_EQ(MeterSum, 2203000000) << "the block's row adds nothing";

    printDialog([&](Tzeitdruckdlg& d) {
        tickWeekMonth(d);
        std::unique_ptr<TReport> r = d.NewReport();
        const TPreparedReport p = r->Prepare();
        // The block's row comes first and has no sums; 2 and 4 March share week and month, 9 March
        // opens a new week at 3,000,000 while March reaches 2,203,000,000.
        const std::vector<SumRow> expected = {{"", false, "", false},
                                              {"1100000000", true, "1100000000", true},
                                              {"2200000000", false, "2200000000", false},
                                              {"3000000", true, "2203000000", false}};
        EXPECT_EQ(sumRows(p, *r), expected);
        EXPECT_EQ(summaryValue(p, "Meter:"), "2.203.000.000");
        // 2,203,000,000 / 3 = 734,333,333.3, printed "734.333.333".
        EXPECT_EQ(summaryValue(p, "Ø Meter:"), "734.333.333");
        EXPECT_TRUE(TRenderText().Text(p).contains("1019907,4"));
    });

    const QStringList labels = visibleLabels();
    const QString file = db.folder().file(QStringLiteral("weit.xlsx"));
    ScriptedAnswers::pushFileName(file);
    ZeitNeu->Button2->click();
    ASSERT_EQ(sheetRows(file), 5);
    // Sheet row 1 is the block's row, first as in the print.
    const QStringList blockRow = sheetRow(file, 1);
    EXPECT_EQ(blockRow.value(labels.indexOf(QStringLiteral("Distanz"))), "2203000 km");
    EXPECT_EQ(blockRow.value(labels.indexOf(QStringLiteral("km/h"))), "1019907,4");
}

// Every title and value of the print's lines stands in its own column, German and English, with
// the window's columns and with every column and the running sums: short route texts give the
// route column no more room than its title, and the columns after it keep theirs.
TEST_F(PeriodOutputTest, EveryTitleAndValueStandsInItsOwnColumn)
{
    // Two units in October 2026 with every field filled and no block given.
    const auto fullUnits = [this] {
        db.exec(
            QStringLiteral("INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                           "Belastungsstufe, Hoehendifferenz, Ort, Wetter, Wind, Gefuehl, Temperatur, Puls, Maxpuls, "
                           "Ruhepuls, Erholungspuls, Gli, Gewicht, Fett, kcal, platz, User1, User2, "
                           "Streckenbeschreibung) VALUES "
                           "(%1, 0.75, 1, 0.03, 21100, 1, 1, 1, 1234, 'Rund um den großen Stausee', 'bedeckt', "
                           "'mäßig', '1 - sehr gut', -12, 154, 199, 48, 101, 1.5, 72.5, 14.5, 1850, 123, 'Schuh A', "
                           "3.25, 'Runde'),"
                           "(%2, 0.3, 2, 0.02, 8000, 1, 1, 1, 20, 'Wald', 'sonnig', 'still', '3 - mittel', 22, 130, "
                           "160, 50, 90, 0.5, 73, 15, 600, 0, '', 0, 'Hügel am See')")
                .arg(EncodeDate(2026, 10, 20))
                .arg(EncodeDate(2026, 10, 21)));
    };
    // Checks the print with the window's columns first, then with every column and the running
    // sums.
    const auto printsInColumns = [](Tzeitdruckdlg& d) {
        {
            SCOPED_TRACE("the window's columns");
            ExpectEveryTextInItsOwnColumn(d.NewReport()->Prepare());
        }
        // This trace stays active for the rest of the lambda.
        SCOPED_TRACE("every column and the running sums");
        d.RadioButton2->click();
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            d.CheckListBox1->item(i)->setCheckState(Qt::Checked);
        ExpectEveryTextInItsOwnColumn(d.NewReport()->Prepare());
    };
    fullUnits();
    {
        SCOPED_TRACE("German");
        open("01.01.2026", "31.12.2026");
        printDialog(printsInColumns);
        // The program is shut down so the English run starts fresh.
        FinishProgram();
    }
    SCOPED_TRACE("English");
    // open() cannot pass the language, so the English start opens the database and sets the period
    // by hand.
    StartProgram({"egal.orv", "en"});
    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();
    ASSERT_TRUE(eingabe && eingabe->isVisible());
    ScriptedAnswers::onShowModal<TZeitNeu>([](TZeitNeu& f) { f.Close(); });
    UpdateAllActions();
    MainForm->StatZeitraum1->Execute();
    ASSERT_NE(ZeitNeu, nullptr);
    ZeitNeu->DateTimePicker1->SetDateTime(EncodeDate(2026, 1, 1));
    ZeitNeu->DateTimePicker2->SetDateTime(EncodeDate(2026, 12, 31));
    ZeitNeu->ApplyQuickSQL();
    printDialog(printsInColumns);
    FinishProgram();
    // The language module is cleared so later tests start in the default language.
    SetLanguageModule(nullptr);
}
