// A cell's text as the grid draws it: formulas, wide, HTML and plain texts, number alignment by
// the locale, lines, links, highlighting, the hint window; and the watch import's run list drawn
// offscreen into a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "grid/display/esghtmle.h"
#include "grid/display/extcgrid.h"
#include "grid/display/extutil.h"
#include "grid/display/gridbitmaps.h"
#include "grid/display/htmlhint.h"
#include "tests/support/grid/fixedmeasurer.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/grid/runlist.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testpictures.h"

namespace {

// Test wrapper around a grid class. It makes DrawCell callable from the tests and stands in a
// fixed formulaValue for any cell text that starts with '='.
template <class Base>
class TextGrid : public Base {
public:
    TextGrid() { this->resize(500, 300); }
    using Base::DrawCell;
    // The text every formula cell shows when drawn.
    QString formulaValue = QStringLiteral("42");

protected:
    void GetCellTextHook(int ACol, int ARow, QString& Text) override
    {
        // The base hook runs first, so the '=' test sees the text the base class produced.
        Base::GetCellTextHook(ACol, ARow, Text);
        if (Text.startsWith(QLatin1Char('=')))
            Text = formulaValue;
    }
};

// Draws one cell into a fresh recording canvas with an empty draw state and keeps only the text
// operations. Each call starts a new canvas, so repeated calls do not pile up operations.
template <class G>
QVector<RecordedOp> texts(G& g, int col, int row)
{
    RecordingCanvas canvas;
    g.DrawCell(canvas, col, row, g.CellRect(col, row), TGridDrawState());
    return canvas.OpsOf(CanvasOp::Text);
}

// The format settings are global. This fixture saves them before each test and puts them back
// afterwards, so a test that swaps in other settings does not leak them into later tests.
class GridText : public ::testing::Test {
protected:
    void SetUp() override { saved_ = FormatSettings(); }
    void TearDown() override { FormatSettings() = saved_; }
    TFormatSettings saved_;
};

TEST_F(GridText, EachKindOfTextByItsFirstCharacters)
{
    TextGrid<TExtStringGrid> g;
    g.SetCellText(1, 1, QStringLiteral("=A1+B1"));
    ASSERT_EQ(texts(g, 1, 1).size(), 1);
    EXPECT_EQ(texts(g, 1, 1)[0].text, QStringLiteral("42")) << "a formula shows what the hook computes";

    // WideToCellText gives a byte form of the text that is stored as Latin-1. Drawing decodes it
    // back to the original characters.
    g.SetCellText(1, 2, QString::fromLatin1(WideToCellText(QStringLiteral("A\u20AC"))));
    EXPECT_EQ(texts(g, 1, 2)[0].text, QStringLiteral("A\u20AC"));
    g.SetCellText(1, 3, QStringLiteral("|\\"));
    EXPECT_TRUE(texts(g, 1, 3).isEmpty()) << "an empty wide text";

    // Cell text with HTML tags is drawn in pieces, one text operation per run. The tagged run is
    // drawn bold and its tags are not drawn.
    g.SetCellText(2, 1, QStringLiteral("<B>bold</B> plain"));
    const QVector<RecordedOp> html = texts(g, 2, 1);
    ASSERT_EQ(html.size(), 2);
    EXPECT_EQ(html[0].text, QStringLiteral("bold"));
    EXPECT_TRUE(html[0].font.bold());
    // A tag that is never closed makes the whole text draw as it stands, tags included.
    g.SetCellText(2, 2, QStringLiteral("<b>not closed"));
    EXPECT_EQ(texts(g, 2, 2)[0].text, QStringLiteral("<b>not closed"));
    g.EnableHTML = false;
    EXPECT_EQ(texts(g, 2, 1)[0].text, QStringLiteral("<B>bold</B> plain"));
    g.EnableHTML = true;

    // Rich text is drawn by one custom operation, which the recording canvas labels "rich text",
    // rather than by text operations.
    g.SetCellText(3, 1, QStringLiteral("{\\rtf1 {\\b fett} normal}"));
    RecordingCanvas canvas;
    g.DrawCell(canvas, 3, 1, g.CellRect(3, 1), TGridDrawState());
    ASSERT_EQ(canvas.OpsOf(CanvasOp::Custom).size(), 1);
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Custom)[0].text, QStringLiteral("rich text"));
    EXPECT_EQ(g.GetCellText(3, 1), QStringLiteral("{\\rtf1 {\\b fett} normal}")) << "the cell keeps its bytes";

    // The plain text of each for copying and finding.
    EXPECT_EQ(g.GetDisplayText(2, 1), QStringLiteral("bold plain"));
    // The plain text of a checked box is the grid's CheckTrue string, "Y" by default.
    g.SetCellCheckBox(4, 4, true, false);
    EXPECT_EQ(g.GetDisplayText(4, 4), QStringLiteral("Y"));
}

TEST_F(GridText, NumbersLinesAndLinks)
{
    TextGrid<TExtStringGrid> g;
    // Under these settings "1.234,5" counts as a number and is right-aligned. "1.234.567,5" is not
    // taken as a number and stays left-aligned.
    FormatSettings() = GermanFormatSettings();
    g.AutoNumAlign = true;
    TAlignment h;
    TVAlignment v;
    g.SetCellText(1, 1, QStringLiteral("1.234,5"));
    g.CellTextAlignment(1, 1, h, v);
    EXPECT_EQ(h, taRightJustify);
    g.SetCellText(1, 1, QStringLiteral("1.234.567,5"));
    g.CellTextAlignment(1, 1, h, v);
    EXPECT_EQ(h, taLeftJustify);

    // Without word wrap and without Multilinecells, only the text before the carriage return is
    // drawn.
    g.SetWordWrap(false);
    g.SetCellText(2, 1, QStringLiteral("one\rtwo"));
    EXPECT_EQ(texts(g, 2, 1)[0].text, QStringLiteral("one"));
    // Multilinecells draws the whole text in one operation and without the single-line flag.
    g.Multilinecells = true;
    EXPECT_EQ(texts(g, 2, 1)[0].text, QStringLiteral("one\rtwo"));
    EXPECT_FALSE(texts(g, 2, 1)[0].flags & tfSingleLine);

    // With URLShow, a link is drawn without its scheme prefix, underlined and in URLColor. URLFull
    // draws the full address instead.
    g.SetURLShow(true);
    g.SetCellText(3, 1, QStringLiteral("http://example.org/run"));
    const RecordedOp link = texts(g, 3, 1)[0];
    EXPECT_EQ(link.text, QStringLiteral("example.org/run"));
    EXPECT_TRUE(link.font.underline());
    EXPECT_EQ(link.color, g.URLColor());
    g.SetURLFull(true);
    EXPECT_EQ(texts(g, 3, 1)[0].text, QStringLiteral("http://example.org/run"));
}

TEST_F(GridText, HighlightingTheDataCellsAndTakingItBack)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(4);
    const QString cells[] = {QStringLiteral("Lauf"), QStringLiteral("<B>Lauf</B>stil"), QStringLiteral("Rad"),
                             QStringLiteral("lauf"), QStringLiteral("<hi>x</hi>"),      QStringLiteral("Dauerlauf")};
    // Cell i goes to column 1 + i % 2 and row 1 + i / 2. For example, i = 4 lands at column 1, row
    // 3. The six texts fill columns 1 and 2 of rows 1 to 3.
    for (int i = 0; i < 6; ++i)
        g.SetCellText(1 + i % 2, 1 + i / 2, cells[i]);
    g.SetCellText(0, 1, QStringLiteral("Lauf"));  // a fixed cell
    // The search ignores case, so "lauf" also marks "Lauf". Each match is wrapped in <hi> tags,
    // inside any tags already around it.
    g.HighlightText(false, false, QStringLiteral("lauf"));
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("<hi>Lauf</hi>"));
    EXPECT_EQ(g.GetCellText(2, 1), QStringLiteral("<B><hi>Lauf</hi></B>stil"));
    EXPECT_EQ(g.GetCellText(0, 1), QStringLiteral("Lauf")) << "fixed cells only with DoFixed";
    // Taking the highlight back should restore each data cell. i = 4 is left out of the comparison
    // because that cell already held a <hi> tag before highlighting.
    g.UnHighlightAll(false);
    for (int i = 0; i < 6; ++i) {
        if (i != 4) {
            EXPECT_EQ(g.GetCellText(1 + i % 2, 1 + i / 2), cells[i]) << i;
        }
    }
    // Text sizes for auto-sizing: two plain lines.
    g.SetCellText(1, 2, QStringLiteral("ab\rcdef"));
    // The longer line, "cdef", has 4 characters and there are two lines. At 7 pixels per character
    // and 16 per line, plus 4 each way, that gives 4 * 7 + 4 = 32 wide and 2 * 16 + 4 = 36 high.
    EXPECT_EQ(g.CellTextSize(1, 2, false), QSize(4 * 7 + 4, 2 * 16 + 4));

    THTMLHintWindow hint;
    // Only a non-empty rectangle is checked for tagged text within a width of 200.
    const QRect r = hint.CalcHintRect(200, QStringLiteral("<B>Lauf</B> am Morgen"));
    EXPECT_GT(r.width(), 0);
    EXPECT_GT(r.height(), 0);
}

// The watch import's run list: three runs, the second ticked, in a picture for a person to look
// at (ORV_TEST_PICTURES) and as recorded operations.
TEST_F(GridText, TheRunListOnScreen)
{
    TExtColumnGrid g;
    MakeRunList(g);
    const char* runs[][4] = {{"03.05.2026", "07:12:40", "10500", "0:52:31"},
                             {"05.05.2026", "18:02:05", "8000", "0:41:09"},
                             {"08.05.2026", "06:55:12", "21100", "1:49:58"}};
    // Each run row gets an unticked check box in column 0, its four values in columns 1 to 4, and
    // a key text in column 5.
    for (int r = 1; r <= 3; ++r) {
        g.SetCellText(0, r, QStringLiteral("false"));
        g.SetCellCheckBox(0, r, false, true);
        for (int c = 0; c < 4; ++c)
            g.SetCellText(c + 1, r, QString::fromLatin1(runs[r - 1][c]));
        g.SetCellText(5, r, QStringLiteral("<Run/>"));
    }
    // One header row plus the three runs.
    g.SetRowCount(4);
    g.ToggleCheckBox(0, 2, true);
    g.resize(330, 120);
    g.show();

    RecordingCanvas recorded;
    // Painting into the recording canvas gives one pixmap operation per check box, in row order.
    g.PaintCells(recorded, g.viewport()->rect());
    QVector<QImage> boxes;
    for (const RecordedOp& op : recorded.OpsOf(CanvasOp::Pixmap))
        boxes << op.image;
    const QImage on = DrawnGridBitmap(QStringLiteral("ESGCHK05")).toImage();
    const QImage off = DrawnGridBitmap(QStringLiteral("ESGCHK06")).toImage();
    ASSERT_EQ(boxes.size(), 3);
    // Only the second run was ticked, so only the middle box matches the ticked bitmap.
    EXPECT_EQ(boxes[0], off);
    EXPECT_EQ(boxes[1], on);
    EXPECT_EQ(boxes[2], off);
    const QStringList shown = recorded.Texts();
    for (const char* t : {"Datum", "Startzeit", "Distanz", "Zeit", "05.05.2026", "21100", "1:49:58"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(shown.contains(QStringLiteral("<Run/>"))) << "the key column has no width";
    EXPECT_FALSE(shown.contains(QStringLiteral("true"))) << "a data box shows no text";

    // The picture with the fonts' own measures.
    const ScopedTextMeasurer real(nullptr);
    QImage picture(g.viewport()->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QPainterCanvas canvas(painter);
    g.PaintCells(canvas, picture.rect());
    painter.end();
    // A coarse check that the painting left something other than the white fill.
    EXPECT_NE(picture.pixel(8, 50), picture.pixel(200, 100));
    SaveTestPicture(picture, QStringLiteral("grid-shots/runlist"));
}

TEST_F(GridText, TheTextHooksReadThroughMergesAndWriteTheCellItself)
{
    TExtStringGrid g;
    g.SetCellText(1, 1, QStringLiteral("base"));
    // Merges the area starting at column 1, row 1. Reads of column 2, row 1 then come from the
    // merge's first cell.
    g.MergeCells(1, 1, 2, 1);
    QString text;
    g.GetCellTextHook(2, 1, text);
    EXPECT_EQ(text, QStringLiteral("base")) << "read through the merged area";
    // Writing through the hook stores into the cell named, not into the merge's first cell, which
    // keeps "base".
    g.SetCellTextHook(2, 1, QStringLiteral("own"));
    EXPECT_EQ(g.GetRawCell(2, 1), QStringLiteral("own")) << "written into the cell itself";
    EXPECT_EQ(g.GetRawCell(1, 1), QStringLiteral("base"));
    // The write hook stores a formula as it is; it is not evaluated.
    g.SetCellTextHook(3, 3, QStringLiteral("=1+1"));
    EXPECT_EQ(g.GetRawCell(3, 3), QStringLiteral("=1+1")) << "as it is, a formula too";
}

// The share of the cell's pixels near the colour.
double shareOf(const QImage& image, const QRect& r, QColor colour)
{
    // A pixel counts as near when the sum of its three channel distances to the colour is under
    // 120. The comparison adds 0 or 1. Both loop bounds are inclusive, so the loops visit exactly
    // width times height pixels, which matches the divisor.
    int near = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    120;
        }
    return double(near) / (r.width() * r.height());
}

TEST_F(GridText, ASelectedRichTextTakesTheSelectionTextColourUnlessItKeepsItsOwn)
{
    TextGrid<TExtStringGrid> g;
    g.SetColWidths(1, 200);
    g.SetRowHeights(1, 40);
    g.SetSelectionColor(0x800000);  // navy
    g.SetSelectionTextColor(clWhite);
    // The cell's rich text has its own red colour, so it shows whether the selection's text colour
    // replaces that red.
    g.SetCellText(1, 1, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs40\\cf1 MMMMMMMM}"));
    const QRect cell = g.CellRect(1, 1);
    // Sets SelectionRTFKeep, then draws the cell as selected into a fresh white picture. Each call
    // starts from the same blank image, so the two results can be compared.
    auto paint = [&](bool keep) {
        g.SelectionRTFKeep = keep;
        QImage picture(g.viewport()->size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        g.DrawCell(canvas, 1, 1, cell, TGridDrawState(gdSelected));
        painter.end();
        return picture;
    };
    // A 3-pixel inset keeps the cell's edges out of the colour shares.
    const QRect inside = cell.adjusted(3, 3, -3, -3);
    const QImage own = paint(true);
    EXPECT_GT(shareOf(own, inside, Qt::red), 0.02) << "the text keeps its red";
    const QImage taken = paint(false);
    EXPECT_EQ(shareOf(taken, inside, Qt::red), 0.0) << "no red is left";
    // Without keep, white text appears on the selection's colour and none of the red is left.
    EXPECT_GT(shareOf(taken, inside, Qt::white), 0.02) << "the text is white on the selection";
    EXPECT_GT(shareOf(taken, inside, QColor(0, 0, 128)), 0.3) << "on the selection's colour";
    EXPECT_EQ(g.GetCellText(1, 1).left(6), QStringLiteral("{\\rtf1")) << "the cell keeps its bytes";
}

}  // namespace
