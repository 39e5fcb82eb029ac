// The small cell drawings on a grid canvas: what each puts on a recording canvas, and that each
// leaves the canvas's state as it found it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "grid/display/extutil.h"
#include "grid/display/extxpvs.h"
#include "platform/vcl/visualstyle.h"
#include "tests/support/grid/fixedmeasurer.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/qstringprinter.h"

namespace {

// The canvas state every drawing must hand back unchanged.
void expectStateKept(const RecordingCanvas& c)
{
    // Each expected value is one that prepare set, so a drawing that changes the brush, pen or
    // font colour without putting it back fails here.
    EXPECT_EQ(c.Brush.Color, clAqua);
    EXPECT_EQ(c.Brush.Style, bsSolid);
    EXPECT_EQ(c.Pen.Color, clMaroon);
    EXPECT_EQ(c.Pen.Width, 1);
    EXPECT_EQ(c.FontColor, clNavy);
}

// Gives brush, pen and font three different colours, none of which the drawings below use for
// their own parts, so a leaked change cannot pass for the starting state. Call it before any
// drawing that expectStateKept checks.
void prepare(RecordingCanvas& c)
{
    c.Brush = TGridBrush{clAqua, bsSolid};
    c.Pen = TGridPen{clMaroon, 1, Qt::SolidLine};
    c.FontColor = clNavy;
}

}  // namespace

TEST(ExtUtilDrawTest, ProgressBarTextChangesColourWhereTheBarEnds)
{
    RecordingCanvas c;
    prepare(c);
    const TProgressColors colors{clRed, clWhite, clWhite, clBlack, clGray};
    // With margins 2 and 2, the inner area of the 104 x 20 cell is 100 x 16 at (2,2). A value of
    // 25 in 0..100 gives a 25-pixel bar from x 2, and the rest starts at x 27 with width 75. The
    // five colours are read by the checks below in this order: bar, rest, text on the bar, text on
    // the rest, inner frame.
    DrawProgress(c, QRect(0, 0, 104, 20), colors, 0, 100, 25, 2, 2);
    const auto fills = c.OpsOf(CanvasOp::Fill);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(fills[0].rect, QRect(2, 2, 25, 16));
    EXPECT_EQ(fills[0].color, clRed);
    EXPECT_EQ(fills[1].rect, QRect(27, 2, 75, 16));
    EXPECT_EQ(fills[1].color, clWhite);
    const auto texts = c.OpsOf(CanvasOp::Text);
    // The same text is drawn twice, each time clipped to one fill, so its colour switches exactly
    // at x 27.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, QStringLiteral("25%"));
    EXPECT_EQ(texts[0].color, clWhite);
    EXPECT_EQ(texts[0].clip, fills[0].rect);
    EXPECT_EQ(texts[1].color, clBlack);
    EXPECT_EQ(texts[1].clip, fills[1].rect);
    const auto frames = c.OpsOf(CanvasOp::Frame);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].color, clGray);
    // The first frame uses the frame colour from the palette. The second one uses the canvas brush
    // colour that was current before the call.
    EXPECT_EQ(frames[1].color, clAqua) << "the outer frame takes the brush the canvas had";
    expectStateKept(c);

    // An empty range: 0 % and no bar; no frame colour: only the outer frame.
    c.Clear();
    // Here min, max and value are all 7. The percentage is 0, no bar fill is recorded, the rest
    // still fills the whole inner area in white, and clNone as the frame colour leaves only the
    // outer frame.
    DrawProgress(c, QRect(0, 0, 104, 20), TProgressColors{clRed, clWhite, clWhite, clBlack, clNone}, 7, 7, 7, 2, 2);
    ASSERT_EQ(c.OpsOf(CanvasOp::Fill).size(), 1);
    EXPECT_EQ(c.OpsOf(CanvasOp::Fill)[0].color, clWhite);
    EXPECT_EQ(c.Texts(), QStringList{QStringLiteral("0%")});
    EXPECT_EQ(c.OpsOf(CanvasOp::Frame).size(), 1);
    expectStateKept(c);
}

TEST(ExtUtilDrawTest, PieRangeAndGradient)
{
    RecordingCanvas c;
    prepare(c);
    // The 20 x 20 rectangle has its centre at (10,10). A value of 25 draws an ellipse and one
    // slice in the given colour.
    DrawProgressPie(c, QRect(0, 0, 20, 20), clLime, 25);
    ASSERT_EQ(c.OpsOf(CanvasOp::Ellipse).size(), 1);
    const auto slice = c.OpsOf(CanvasOp::Polygon);
    ASSERT_EQ(slice.size(), 1);
    EXPECT_EQ(slice[0].color, clLime);
    EXPECT_EQ(slice[0].points.front(), QPoint(10, 10)) << "from the centre";
    EXPECT_EQ(slice[0].points[1], QPoint(10, 0)) << "to the top";
    EXPECT_EQ(slice[0].points.back(), QPoint(20, 10)) << "a quarter turn clockwise";
    expectStateKept(c);
    // A value of 0 gives no points. A value of 150 is limited to a full turn, so the outline ends
    // back at the top, where it began.
    EXPECT_TRUE(PieSlicePoints(QRect(0, 0, 20, 20), 0).isEmpty());
    EXPECT_EQ(PieSlicePoints(QRect(0, 0, 20, 20), 150).back(), QPoint(10, 0)) << "at most a full turn";

    c.Clear();
    // The inner area is (2,2,100,16) and the zero line is at x 52. Since -50 is half of the range
    // 100, the bar takes 25 of the 50 pixels left of centre: x 27 to 52. The bar is drawn in the
    // second colour, and the value is drawn as text.
    DrawRangeIndicator(c, QRect(0, 0, 104, 20), -50, clGreen, clRed, true, 100);
    ASSERT_EQ(c.OpsOf(CanvasOp::Fill).size(), 1);
    EXPECT_EQ(c.OpsOf(CanvasOp::Fill)[0].color, clRed);
    EXPECT_EQ(c.OpsOf(CanvasOp::Fill)[0].rect, QRect(27, 2, 25, 16));
    EXPECT_EQ(c.Texts(), QStringList{QStringLiteral("-50")});
    c.Clear();
    // A range of 0 records no operation at all, not even the text.
    DrawRangeIndicator(c, QRect(0, 0, 104, 20), 5, clGreen, clRed, false, 0);
    EXPECT_TRUE(c.Ops().isEmpty()) << "an empty range draws no bar";
    expectStateKept(c);

    c.Clear();
    // A gradient from black to white is recorded as one operation that carries both colours.
    DrawGradient(c, clBlack, clWhite, 16, false, QRect(0, 0, 10, 32));
    ASSERT_EQ(c.OpsOf(CanvasOp::Gradient).size(), 1);
    EXPECT_EQ(c.OpsOf(CanvasOp::Gradient)[0].color2, clWhite);
    c.Clear();
    // With clNone as the second colour, no gradient is recorded.
    DrawGradient(c, clBlack, clNone, 16, false, QRect(0, 0, 10, 32));
    EXPECT_TRUE(c.Ops().isEmpty());
}

TEST(ExtUtilDrawTest, ErrorUnderlineFollowsTheEditLayout)
{
    RecordingCanvas c;
    prepare(c);
    // 7 pixels a character, 16 a line; the edit's margin is 2.
    DrawErrorUnderline(c, QRect(10, 20, 200, 20), QStringLiteral("Hallo Welt"), 6, 4, 0);
    const auto lines = c.OpsOf(CanvasOp::Polyline);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].color, clRed);
    // The underline is a red polyline two pixels wide, drawn with its own pen. The state check
    // afterwards shows that the canvas pen was restored.
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_EQ(lines[0].points.front(), QPoint(10 + 2 + 6 * 7, 36));
    EXPECT_EQ(lines[0].points.back().x(), 10 + 2 + 10 * 7);
    expectStateKept(c);
    c.Clear();
    // Start 9 lies past the end of the five-character "Hallo", and the second call asks for length
    // 0. Neither call records anything.
    DrawErrorUnderline(c, QRect(10, 20, 200, 20), QStringLiteral("Hallo"), 9, 4, 0);
    DrawErrorUnderline(c, QRect(10, 20, 200, 20), QStringLiteral("Hallo"), 1, 0, 0);
    EXPECT_TRUE(c.Ops().isEmpty()) << "a range outside the text or of no length";
}

TEST(ExtUtilDrawTest, DropDownButtonIsThemedOnlyWithATheme)
{
    RecordingCanvas c;
    prepare(c);
    QWidget w;
    const QRect cell(0, 0, 80, 20);
    // The button takes the right 16 pixels of the 80-pixel cell, (64,0,16,20). Without a declared
    // style it is drawn with plain fills and an arrow polygon, not a Custom operation.
    DrawDropDownButton(c, &w, cell, true);
    ASSERT_TRUE(c.OpsOf(CanvasOp::Custom).isEmpty()) << "no theme declared: classic";
    ASSERT_FALSE(c.OpsOf(CanvasOp::Fill).isEmpty());
    EXPECT_EQ(c.OpsOf(CanvasOp::Fill)[0].rect, QRect(64, 0, 16, 20));
    EXPECT_EQ(c.OpsOf(CanvasOp::Polygon).size(), 1) << "the arrow";
    expectStateKept(c);

    // The declared style is process-wide, so it is cleared with std::nullopt further down before
    // this test ends.
    SetActiveVisualStyle(QStringLiteral("NormalColor"));
    c.Clear();
    DrawDropDownButton(c, &w, cell, true);
    // The recording canvas reports the themed button as one Custom operation. It covers the same
    // rectangle as the classic one.
    ASSERT_EQ(c.OpsOf(CanvasOp::Custom).size(), 1);
    EXPECT_EQ(c.OpsOf(CanvasOp::Custom)[0].text, QStringLiteral("theme combobox 1 1"));
    EXPECT_EQ(c.OpsOf(CanvasOp::Custom)[0].rect, QRect(64, 0, 16, 20));
    c.Clear();
    // Passing false keeps the classic drawing even while a style is declared.
    DrawDropDownButton(c, &w, cell, false);
    EXPECT_TRUE(c.OpsOf(CanvasOp::Custom).isEmpty()) << "the caller asked for the classic button";

    // On a painter the themed part is drawn by the style.
    QImage img(80, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter lives in its own block, so it is destroyed and finishes painting before the
        // image pixels are read.
        QPainter p(&img);
        QPainterCanvas pc(p);
        DrawDropDownButton(pc, &w, cell, true);
    }
    SetActiveVisualStyle(std::nullopt);
    // Counts the non-white pixels in columns 64 to 79, the button area.
    int changed = 0;
    for (int x = 64; x < 80; ++x)
        for (int y = 0; y < 20; ++y)
            changed += img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(changed, 0);
    // Pixel (10,10) lies left of the button and must stay white.
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 255, 255)) << "only the right 16 pixels";
}

TEST(ExtUtilDrawTest, BitmapsWithTheirBackgroundRecoloured)
{
    RecordingCanvas c;
    // A 4 x 4 glyph filled with one colour is drawn once, at the target rectangle.
    QPixmap glyph(4, 4);
    glyph.fill(Qt::magenta);
    DrawTransparentBitmap(c, glyph, clYellow, QRect(5, 5, 4, 4));
    ASSERT_EQ(c.OpsOf(CanvasOp::Pixmap).size(), 1);
    EXPECT_EQ(c.OpsOf(CanvasOp::Pixmap)[0].rect, QRect(5, 5, 4, 4));
    c.Clear();
    // A null pixmap and a resource name that is not found both record nothing.
    DrawTransparentBitmap(c, QPixmap(), clYellow, QRect(5, 5, 4, 4));
    DrawResourceBitmap(c, QStringLiteral("NOSUCHBITMAP"), clYellow, QRect(5, 5, 4, 4));
    EXPECT_TRUE(c.Ops().isEmpty()) << "a missing bitmap draws nothing";
}
