// Colour values as the forms store them, turned into the toolkit's colours.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "platform/rtl/graphics.h"

TEST(GraphicsTest, StoredColoursAreBgrAndSystemColoursFollowThePalette)
{
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
    // The stored value puts red in the low byte, so (0x12, 0x34, 0x56) becomes 0x00563412.
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), TColor(0x00563412));
    EXPECT_FALSE(IsSystemColor(clWhite));

    // A system colour is read from the application palette at the time it is drawn.
    const QPalette saved = QGuiApplication::palette();
    QPalette p = saved;
    p.setColor(QPalette::Button, QColor(10, 20, 30));
    p.setColor(QPalette::Base, QColor(40, 50, 60));
    QGuiApplication::setPalette(p);
    const QColor face = ToQColor(clBtnFace);
    // clWindow resolves to the palette's Base colour as a plain RGB value.
    const TColor window = ColorToRGB(clWindow);
    // The palette is restored before any check runs, so a failing expectation cannot leave the
    // changed palette behind for other tests.
    QGuiApplication::setPalette(saved);
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_EQ(face, QColor(10, 20, 30));
    EXPECT_EQ(window, RGBColor(40, 50, 60));
}

TEST(GraphicsTest, GradientBandsCoverTheRectangleWithoutGaps)
{
    const QRect r(10, 0, 100, 8);
    const auto bands = GradientBands(clBlack, RGBColor(200, 100, 0), 4, true, r);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands.front().Rect.left(), 10);
    EXPECT_EQ(bands.back().Rect.right(), r.right()) << "bands stay inside the rectangle";
    for (size_t i = 1; i < bands.size(); ++i) {
        EXPECT_LE(bands[i].Rect.left(), bands[i - 1].Rect.right()) << "each band overlaps its neighbour by a pixel";
        EXPECT_EQ(bands[i].Rect.height(), 8);
    }
    EXPECT_EQ(bands[0].Color, clBlack);
    // Band i takes i/4 of the way from start to end: band 2 gives 200*2/4 = 100 and 100*2/4 = 50.
    EXPECT_EQ(bands[2].Color, RGBColor(100, 50, 0));
    // clNone as an end colour yields no bands at all.
    EXPECT_TRUE(GradientBands(clBlack, clNone, 4, true, r).empty());
    // A band count of 0 still produces one band covering the whole rectangle.
    const auto vertical = GradientBands(clBlack, clWhite, 0, false, r);
    ASSERT_EQ(vertical.size(), 1u) << "at least one band";
    EXPECT_EQ(vertical[0].Rect, r);
}
