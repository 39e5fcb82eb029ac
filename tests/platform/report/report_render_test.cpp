// Output of laid-out pages: the text file as exact text, PDF files that a PDF reader turns into
// pictures, HTML with its JPEG pictures, page pictures, file names and files that are replaced
// only by complete new ones.
#include "tests/platform/report/reportfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "platform/report/renderhtml.h"
#include "platform/report/renderpdf.h"
#include "platform/report/rendertext.h"
#include "platform/report/reportpainter.h"
#include "platform/vcl/jpeg.h"
#include "tests/support/paintedtexts.h"
#include "tests/support/testenv.h"

namespace {

// Builds a black Arial 10 text item with a box 4 units high at the given corner; the width
// defaults to 0, so only the right-aligned and centred items below pass a real box width to align
// in.
TPageItem text(double left, double top, const QString& s, Qt::Alignment a = Qt::AlignLeft, double width = 0)
{
    return TPageItem::textItem(QRectF(left, top, width, 4), s, QFont(QStringLiteral("Arial"), 10), clBlack, a);
}

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison rather than an exception.
QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A portrait list with week groups, a coloured group header and a summary.
std::unique_ptr<TReport> weekList(TDataSet* ds)
{
    auto rep = std::make_unique<TReport>();
    rep->SetDataSet(ds);
    rep->SetUnits(ruMillimetres);
    rep->SetReportTitle(QStringLiteral("Trainingsplan"));
    // The title band is 16 mm high. Its label is centred across the band because it aligns to the
    // band, not to its own position.
    TReportBand* title = rep->AddBand(btTitle, 16);
    TReportLabel* t = title->AddLabel(QStringLiteral("Trainingsplan"), 0, 2);
    t->SetAlignToBand(true);
    t->SetAlignment(Qt::AlignHCenter);
    t->Font().setPointSize(16);
    t->Font().setBold(true);
    // The group header breaks on the field Woche and repeats at the top of each new page. Its
    // silver fill is the colour the PDF and page picture tests look for.
    TReportBand* head = rep->AddBand(btGroupHeader, 9);
    head->SetExpression(QStringLiteral("Woche"));
    head->SetRepeatOnNewPage(true);
    head->SetColor(clSilver);
    head->Frame().SetAll(true);
    head->AddExpr(QStringLiteral("\"Woche: \" + Woche"), 2, 1.5)->Font().setBold(true);
    // The captions use the same left positions (40, 75 and 115) as the three detail fields added
    // below, so each caption sits over its column.
    for (const auto& [caption, left] : {std::pair{"Datum", 40.0}, {"Sport", 75.0}, {"Distanz", 115.0}})
        head->AddLabel(QString::fromUtf8(caption), left, 1.5);
    // The group footer draws a light grey box from 100 to 190 mm behind the weekly sum. Setting it
    // as the header's footer band at the end pairs the two.
    TReportBand* foot = rep->AddBand(btGroupFooter, 9);
    TReportShape* box = foot->AddShape(stRectangle, 100, 1, 90, 7);
    box->SetBrushColor(RGBColor(0xE6, 0xE6, 0xE6));
    box->SetPenColor(clSilver);
    foot->AddLabel(QStringLiteral("Distanz/Woche:"), 102, 2);
    foot->AddExpr(QStringLiteral("SUM(Meter)"), 150, 2, 38, QStringLiteral("#,"))->SetAlignment(Qt::AlignRight);
    head->SetFooterBand(foot);
    TReportBand* detail = rep->AddBand(btDetail, 6);
    detail->AddDBText(QStringLiteral("Datum"), 40, 0.5, 30);
    detail->AddDBText(QStringLiteral("Sportart"), 75, 0.5, 35);
    detail->AddDBText(QStringLiteral("Meter"), 115, 0.5, 25)->SetAlignment(Qt::AlignRight);
    // The summary band has only its top frame line. It repeats the SUM expression with the same
    // format and right alignment as the group footer.
    TReportBand* summary = rep->AddBand(btSummary, 12);
    summary->Frame().DrawTop = true;
    summary->AddLabel(QStringLiteral("Gesamtdistanz:"), 102, 3)->Font().setBold(true);
    summary->AddExpr(QStringLiteral("SUM(Meter)"), 150, 3, 38, QStringLiteral("#,"))->SetAlignment(Qt::AlignRight);
    TReportBand* footer = rep->AddBand(btPageFooter, 8);
    footer->AddLabel(QStringLiteral("Erstellt mit Orvalo 5"), 0, 2)->Font().setItalic(true);
    // The page number field is right-aligned to the band, so it ends at the band's right edge
    // whatever its width.
    TReportSysData* page = footer->AddSysData(sdPageOfPages, 0, 2);
    page->SetAlignToBand(true);
    page->SetAlignment(Qt::AlignRight);
    return rep;
}

TEST(ReportTextTest, TextsStandInLinesAndColumnsOfTheCharacterGrid)
{
    // The two pages are built by hand, without a report. This lets the test place texts at exact
    // coordinates, including overlapping and blank ones.
    TPreparedReport doc;
    doc.pages.resize(2);
    auto& p1 = doc.pages[0].items;
    p1.push_back(text(10, 10, QStringLiteral("Liste")));
    p1.push_back(TPageItem::lineItem(QPointF(10, 18), QPointF(200, 18), clBlack, Qt::SolidLine, 0.3));
    p1.push_back(text(10, 20, QStringLiteral("Datum")));
    p1.push_back(text(40, 20, QStringLiteral("Sport")));
    p1.push_back(text(70, 20, QStringLiteral("Meter"), Qt::AlignRight, 30));
    p1.push_back(text(70, 24.5, QStringLiteral("1000"), Qt::AlignRight, 30));
    p1.push_back(text(10, 24.5, QStringLiteral("12.05.2003")));
    p1.push_back(text(40, 24.5, QStringLiteral("Laufen")));
    p1.push_back(text(45, 24.6, QStringLiteral("Rad")));   // would overwrite "Laufen": moves behind it
    p1.push_back(text(120, 24.5, QStringLiteral("   ")));  // blank texts are left out
    auto& p2 = doc.pages[1].items;
    p2.push_back(text(10, 110, QStringLiteral("Mitte"), Qt::AlignHCenter, 190));
    p2.push_back(text(10, 100, QStringLiteral("Seite\n2")));

    TRenderText renderer;
    EXPECT_EQ(renderer.Text(doc), QStringLiteral("Liste\n"
                                                 "\n"
                                                 "Datum       Sport             Meter\n"
                                                 "12.05.2003  Laufen Rad         1000\n"
                                                 "\fSeite 2\n"
                                                 "\n") +
                                      QString(35, QLatin1Char(' ')) + QStringLiteral("Mitte\n"));
    renderer.SetCharsPerInch(5);
    renderer.SetLinesPerInch(3);
    EXPECT_TRUE(renderer.Text(doc).startsWith(QStringLiteral("Liste\nDatum Sport  Meter\n")));
}

TEST_F(ReportTest, PdfFileOpensInAPdfReader)
{
    // Forty rows on consecutive days from 12 May 2003. The second argument steps up every 7 rows,
    // every third row starting with the first is Rad, and distances grow by 250.
    for (int i = 0; i < 40; ++i)
        addUnit(EncodeDate(2003, 5, 12) + i, 20 + i / 7, i % 3 ? QStringLiteral("Laufen") : QStringLiteral("Rad"),
                5000 + 250 * i);
    std::unique_ptr<TReport> rep = weekList(&units);
    const TPreparedReport pages = rep->Prepare();
    // With this data the week list must fill exactly two pages, or the page file checks below do
    // not hold.
    ASSERT_EQ(pages.pageCount(), 2);
    TempFolder tmp;
    const QString pdf = tmp.file(QStringLiteral("plan.pdf"));
    TRenderPDF renderer;
    renderer.Render(pages, pdf);
    const QByteArray bytes = readFile(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(16).toStdString();
    // pdfinfo reads the metadata. The patterns allow any padding after the colon. The title comes
    // from SetReportTitle, and the page size must be A4 portrait.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo (poppler-utils) is needed by this test";
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    for (const char* line :
         {"Title: +Trainingsplan\n", "Creator: +Orvalo 5\n", "Pages: +2\n", "Page size: +595 x 842 pts \\(A4\\)"})
        EXPECT_TRUE(about.contains(QRegularExpression(QString::fromUtf8(line)))) << line << about.toStdString();

    // At 50 dpi, pdftoppm writes one PNG per page, named prefix-1.png, prefix-2.png and so on.
    const QString prefix = tmp.file(QStringLiteral("seite"));
    QProcess conv;
    conv.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, prefix});
    ASSERT_TRUE(conv.waitForFinished(30000)) << "pdftoppm (poppler-utils) is needed by this test";
    ASSERT_EQ(conv.exitCode(), 0) << conv.readAllStandardError().toStdString();
    const QImage first(prefix + QStringLiteral("-1.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(QFile::exists(prefix + QStringLiteral("-2.png")));
    EXPECT_FALSE(QFile::exists(prefix + QStringLiteral("-3.png")));
    // 210 mm / 25.4 × 50 ≈ 413.4 px and 297 mm gives ≈ 584.6 px, hence the tolerance of 1.
    EXPECT_NEAR(first.width(), 413, 1);  // A4 portrait at 50 dpi
    EXPECT_NEAR(first.height(), 585, 1);
    // The first group header's silver strip lies 26 mm down, across the page.
    const QColor strip = first.pixelColor(qRound(100 / 25.4 * 50), qRound(28 / 25.4 * 50));
    // The tolerance of 8 allows for the reader's rasterising. Silver is 0xC0 in each channel.
    EXPECT_NEAR(strip.red(), 0xC0, 8);
    EXPECT_NEAR(strip.blue(), 0xC0, 8);
    // Text in the title line: dark pixels.
    int dark = 0;
    // Scans the full width between 12 and 22 mm (pixel rows 24 to 42) and counts pixels darker
    // than lightness 100.
    for (int x = 0; x < first.width(); ++x)
        for (int y = qRound(12 / 25.4 * 50); y < qRound(22 / 25.4 * 50); ++y)
            dark += first.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 30);
}

TEST_F(ReportTest, PagePictureShowsBandsWhereTheyWereLaidOut)
{
    addDays(10);
    std::unique_ptr<TReport> rep = weekList(&units);
    const TPreparedReport pages = rep->Prepare();
    // At 96 dpi, A4 is 793.7 × 1122.5 px, which rounds to 794 × 1123.
    const QImage img = RenderReportPage(pages, 0, 96);
    EXPECT_EQ(img.size(), QSize(794, 1123));
    // Samples the middle of the first placed group header band at 100 mm across. At this
    // resolution the fill must be exact silver.
    const TPlacedBand head = pages.pages[0].bandsOf(btGroupHeader).front();
    const QColor c = img.pixelColor(qRound(100 / 25.4 * 96), qRound((head.top + head.height / 2) / 25.4 * 96));
    EXPECT_EQ(c, QColor(0xC0, 0xC0, 0xC0));
    // 5 px is about 1.3 mm from the corner, where no band is drawn.
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    // A page that does not exist is blank paper.
    const QImage none = RenderReportPage(pages, 7, 20);
    EXPECT_EQ(none.pixelColor(none.width() / 2, none.height() / 2), QColor(Qt::white));
}

// A text laid out in a box as wide as it was measured fills that box on every device: a preview's
// coarse zoom places glyphs on whole pixels, which would make it wider (cut at the box, into its
// neighbour) or narrower than laid out.
TEST(ReportPainting, TextsTakeTheWidthTheyWereLaidOutInAtEveryResolution)
{
    const QFont font(QStringLiteral("Arial"), 10);
    QFont bold = font;
    bold.setBold(true);
    TPreparedReport pages;
    pages.pages.resize(1);
    double top = 10;
    for (const QString& s : {QStringLiteral("Streckenbeschreibung"), QStringLiteral("00:05:30 min/km"),
                             QStringLiteral("Dauerlauf"), QStringLiteral("20.10.2026")})
        for (const QFont& f : {font, bold})
            for (const Qt::Alignment a : {Qt::AlignLeft, Qt::AlignRight}) {
                // Each box is exactly as wide as the measured text: 4 strings, 2 fonts and 2
                // alignments give 16 items, placed 6 units apart.
                const double width = MeasureText(f, s).width();
                TPageItem it = TPageItem::textItem(QRectF(20, top, width, 5), s, f, clBlack, a);
                pages.pages[0].items.push_back(it);
                top += 6;
            }
    const std::vector<TPageItem>& items = pages.pages[0].items;
    // The low, uneven resolutions are where rounding glyphs to whole pixels would move a text's
    // edges furthest.
    for (const int dpi : {40, 63, 76, 96, 120, 144, 300, 600}) {
        SCOPED_TRACE(dpi);
        const std::vector<PaintedText> painted = PaintedTexts(pages, 0, dpi);
        ASSERT_EQ(painted.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].text.toStdString());
            EXPECT_EQ(painted[i].text, items[i].text);
            // Both edges of each painted text must match its box within 0.05 units, for left- and
            // right-aligned text alike.
            EXPECT_NEAR(painted[i].left, items[i].rect.left(), 0.05);
            EXPECT_NEAR(painted[i].right, items[i].rect.right(), 0.05);
        }
    }
}

TEST_F(ReportTest, HtmlHoldsTextsAndTheJpegPicture)
{
    // The sport name holds <, > and &, so the HTML must escape all three.
    addUnit(EncodeDate(2003, 5, 12), 20, QStringLiteral("Laufen <5 km> & mehr"), 4800);
    // A single flat colour keeps the lossy JPEG round trip within a few levels of blue 200.
    QImage map(120, 80, QImage::Format_RGB32);
    map.fill(QColor(30, 120, 200));
    TReport rep;
    rep.SetDataSet(&units);
    rep.SetUnits(ruMillimetres);
    rep.SetReportTitle(QStringLiteral("Einheit"));
    TReportBand* detail = rep.AddBand(btDetail, 60);
    detail->AddDBText(QStringLiteral("Sportart"), 0, 0, 80);
    detail->AddImage(map, 0, 10, 60, 40);
    // The dashed pen must come out as an SVG stroke-dasharray.
    TReportShape* line = detail->AddShape(stHorLine, 0, 52, 190, 2);
    line->SetPenStyle(Qt::DashLine);
    TempFolder tmp;
    const QString file = tmp.file(QStringLiteral("einheit.html"));
    TRenderHTML renderer;
    renderer.Render(rep.Prepare(), file);
    const QString html = QString::fromUtf8(readFile(file));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Einheit</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Laufen &lt;5 km&gt; &amp; mehr</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("stroke-dasharray")));
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), 1);
    // Captures the base64 data and the style attribute of the first embedded JPEG picture.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<img src=\"data:image/jpeg;base64,([A-Za-z0-9+/=]+)\" style=\"([^\"]*)\""))
            .match(html);
    ASSERT_TRUE(m.hasMatch());
    const QByteArray jpeg = QByteArray::fromBase64(m.captured(1).toLatin1());
    ASSERT_TRUE(IsJpeg(jpeg));
    const QImage back = JpegToImage(jpeg);
    EXPECT_EQ(back.size(), map.size());
    EXPECT_NEAR(back.pixelColor(60, 40).blue(), 200, 6);
    // 120 x 80 kept in proportion inside the 60 x 40 mm box.
    EXPECT_EQ(m.captured(2), QStringLiteral("left:10.00mm;top:20.00mm;width:60.00mm;height:40.00mm"));
}

TEST(ReportFileNameTest, ExtensionIsAddedOnlyWhenTheFileNameHasNoSuffix)
{
    // An extension is added only when the last path component has no suffix. Any existing suffix
    // is kept, whatever its case or renderer. A dot in a folder name does not count, and neither
    // does a lone trailing dot or a leading dot. A backslash counts as a separator. Empty and
    // blank names, and a null renderer, leave the name unchanged.
    TRenderPDF pdf;
    TRenderHTML html;
    TRenderText txt;
    const struct {
        const char* name;
        const TReportRenderer* renderer;
        const char* result;
    } cases[] = {
        {"/tmp/liste", &pdf, "/tmp/liste.pdf"},
        {"/tmp/a.b/liste", &pdf, "/tmp/a.b/liste.pdf"},
        {"/tmp/a.b/liste", &html, "/tmp/a.b/liste.html"},
        {"liste.txt", &pdf, "liste.txt"},
        {"liste.PDF", &pdf, "liste.PDF"},
        {"liste", &txt, "liste.txt"},
        {"liste.", &txt, "liste.txt"},
        {"/tmp/.liste", &txt, "/tmp/.liste.txt"},
        {"C:\\Daten.1\\liste", &pdf, "C:\\Daten.1\\liste.pdf"},
        {"", &pdf, ""},
        {"   ", &pdf, "   "},
        {"liste", nullptr, "liste"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameWithExtension(QString::fromUtf8(c.name), c.renderer), QString::fromUtf8(c.result)) << c.name;

    // Each entry is "description|patterns". RendererFilter joins the entries of all registered
    // renderers, in order, with '|'.
    EXPECT_EQ(pdf.FilterEntry(), QStringLiteral("Adobe Acrobat (PDF)|*.pdf"));
    EXPECT_EQ(html.FilterEntry(), QStringLiteral("Web Page (HTML)|*.html;*.htm"));
    EXPECT_EQ(txt.FilterEntry(), QStringLiteral("Textdatei (TXT)|*.txt"));
    EXPECT_EQ(RendererFilter(),
              QStringLiteral("Adobe Acrobat (PDF)|*.pdf|Web Page (HTML)|*.html;*.htm|Textdatei (TXT)|*.txt"));
    // The suffix is matched without regard to case, against every pattern, including the second
    // one, *.htm.
    EXPECT_EQ(RendererForFile(QStringLiteral("/x/bericht.HTM")), &html);
    EXPECT_EQ(RendererForFile(QStringLiteral("/x/bericht.doc")), nullptr);
    {
        // A renderer counts as registered while it exists: the count rises to 4 here and drops
        // back when this one is destroyed.
        TRenderText second;
        EXPECT_EQ(RegisteredRenderers().size(), 4u);
    }
    EXPECT_EQ(RegisteredRenderers().size(), 3u);
}

// A renderer that fails halfway through writing.
class FailingRenderer : public TReportRenderer {
public:
    // Uses the same *.txt pattern as the text renderer, so only the failing write tells them
    // apart.
    FailingRenderer() : TReportRenderer(QStringLiteral("Kaputt"), QStringLiteral("*.txt")) {}

protected:
    // Writes part of the output and then throws, to check that Render discards a half-written
    // file.
    void write(const TPreparedReport&, QIODevice& out) override
    {
        out.write("halb");
        throw Exception(QStringLiteral("Platte voll"));
    }
};

TEST(ReportFileTest, AFailedWriteKeepsTheOldFile)
{
    TempFolder tmp;
    const QString file = tmp.write(QStringLiteral("liste.txt"), "alte Liste");
    FailingRenderer failing;
    TPreparedReport doc;
    doc.pages.resize(1);
    try {
        failing.Render(doc, file);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // Render wraps the writer's error message with the file name, in native separators.
        EXPECT_EQ(e.Message(), QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: Platte voll")
                                   .arg(QDir::toNativeSeparators(file)));
    }
    // The old contents survive. The folder listing also shows that no leftover temporary file
    // remains beside it.
    EXPECT_EQ(readFile(file), QByteArray("alte Liste"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("liste.txt")});

    TRenderText text;
    // The subfolder does not exist, so even a working renderer must fail with the same message
    // prefix.
    const QString missing = tmp.file(QStringLiteral("fehlt/liste.txt"));
    try {
        text.Render(doc, missing);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: ").arg(QDir::toNativeSeparators(missing))));
    }
}

}  // namespace
