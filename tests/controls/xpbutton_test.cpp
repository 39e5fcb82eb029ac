// The flat speed button: latching rules, glyph strips and their prepared images, the layout of
// glyph and caption, mouse behaviour and what it paints in each state.
#include "controls/xpbutton.h"

#include "controls/framedrawing.h"
#include "platform/vcl/forms.h"
#include "tests/controls/controltesthelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>

#include <memory>

using namespace controltest;

namespace {

// A strip of n 16 x 16 images on an olive background: a black square with a white and a grey
// pixel in image 0, a grey square in the others.
QImage glyphStrip(int n, int size = 16)
{
    // Format_RGB32 has no alpha channel, so transparency can only come from the olive colour,
    // which TButtonGlyph picks up from the bottom-left pixel.
    QImage img(size * n, size, QImage::Format_RGB32);
    img.fill(QColor(0x80, 0x80, 0x00));  // olive, the usual transparent colour
    QPainter p(&img);
    // Each square covers pixels 4..11 of its image. Pixel (4,4) is therefore the square's corner
    // and (12,12) lies just below and right of it.
    for (int i = 0; i < n; ++i) {
        const QColor c = i == 0 ? Qt::black : QColor(0x40, 0x40, 0x40);
        p.fillRect(QRect(i * size + 4, 4, 8, 8), c);
    }
    // Painting is finished before setPixel writes to the image directly.
    p.end();
    // White and mid-grey pixels inside the square let PreparedImages check how a second image is
    // recoloured for the disabled state.
    img.setPixel(5, 5, qRgb(255, 255, 255));
    img.setPixel(6, 6, qRgb(128, 128, 128));
    // Image 1 gets the same two pixels, offset by one image width.
    if (n > 1) {
        img.setPixel(size + 5, 5, qRgb(255, 255, 255));
        img.setPixel(size + 6, 6, qRgb(128, 128, 128));
    }
    return img;
}

class XPButtonTest : public ::testing::Test {
protected:
    // Moving the real pointer far away keeps it from putting a button into its hover state.
    void SetUp() override { QCursor::setPos(-1000, -1000); }  // the pointer is over no test window

    // A flat, opaque 40 x 30 button in a plain colour (0x00336699), for reading its pixels.
    static void paintedFlat(TXPButton& b)
    {
        // At 40 x 30, pixel (39,29) is the bottom-right corner read by the painting tests.
        b.setGeometry(10, 10, 40, 30);
        b.SetFlat(true);
        // The button is made opaque so a render shows the colour set here rather than the parent
        // behind it.
        b.SetTransparent(false);
        b.SetColor(0x00336699);
    }
};

}  // namespace

// DecideDownWrite says whether a write to Down changes anything and what Down becomes. Group 0
// never latches, a latched button goes up only with AllowAllUp, and writing the current value
// changes nothing.
TEST(XPButtonRules, DownWriteTable)
{
    struct Case {
        int group;
        bool allowAllUp, current, value;
        bool changes, newDown;
    };
    const Case cases[] = {
        {0, false, false, true, false, false},  // group 0 never latches
        {0, true, false, true, false, false},  {1, false, false, true, true, true},
        {1, false, true, false, false, true},  // latched, group does not allow all up
        {1, true, true, false, true, false},   // allow all up: released
        {1, false, true, true, false, true},   // no change
        {3, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TDownWrite w = DecideDownWrite(c.group, c.allowAllUp, c.current, c.value);
        EXPECT_EQ(w.Changes, c.changes) << c.group << c.allowAllUp << c.current << c.value;
        EXPECT_EQ(w.NewDown, c.newDown) << c.group << c.allowAllUp << c.current << c.value;
    }
}

// A strip counts as n images only when its width is exactly n squares of its height and n is 1 to
// 4. Strips of 5 or 6 squares count as one image, and a zero side or a width that is not a whole
// multiple gives 0.
TEST(XPButtonRules, GlyphCountOfStrip)
{
    struct Case {
        int w, h, count;
    };
    const Case cases[] = {{64, 16, 4}, {80, 16, 1}, {32, 16, 2}, {48, 16, 3}, {16, 16, 1},
                          {20, 16, 0}, {16, 0, 0},  {0, 16, 0},  {96, 16, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GlyphCountOfStrip(c.w, c.h), c.count) << c.w << "x" << c.h;
}

TEST(XPButtonRules, LayoutOfGlyphAndCaption)
{
    const QRect client(1, 1, 60, 40);
    const QSize glyph(16, 16);
    const QSize text(30, 13);
    struct Case {
        const char* what;
        QRect client;
        QPoint offset;
        QSize glyph, text;
        TButtonLayout layout;
        // Spacing -1 spreads the free space evenly. In the top case 40 - 16 - 13 = 11 leaves three
        // gaps of 3, so the glyph sits at y 4 and the caption at 4 + 16 + 3 = 23. At the bottom
        // with margin 3, the glyph sits at 1 + 40 - 3 - 16 = 22 and the remaining 8 splits into
        // two gaps of 4.
        int margin, spacing;
        // Right-to-left turns blGlyphLeft into the right layout: glyph at 1 + 60 - 2 - 16 = 43,
        // caption at 43 - 4 - 30 = 9.
        bool rtl;
        QPoint glyphPos;
        QPoint textPos;
    };
    // Margin -1 centres the block as (space - size + 1) / 2. Glyph 16 + spacing 4 + text 30 = 50
    // in width 60 gives 11 / 2 = 5, so the glyph starts at 6 and the caption at 6 + 16 + 4 = 26.
    // Vertically, (40 - 16 + 1) / 2 = 12 puts the glyph at 13.
    const Case cases[] = {
        {"left, centred block", client, {0, 0}, glyph, text, blGlyphLeft, -1, 4, false, {6, 13}, {26, 15}},
        {"right, margin 2", client, {0, 0}, glyph, text, blGlyphRight, 2, 4, false, {43, 13}, {9, 15}},
        {"top, spread evenly", client, {0, 0}, glyph, text, blGlyphTop, -1, -1, false, {23, 4}, {16, 23}},
        {"bottom, margin 3, spread", client, {0, 0}, glyph, text, blGlyphBottom, 3, -1, false, {23, 22}, {16, 5}},
        {"no caption: spacing 0", client, {0, 0}, glyph, {0, 0}, blGlyphLeft, -1, 4, false, {23, 13}, {39, 21}},
        {"right-to-left swaps left", client, {0, 0}, glyph, text, blGlyphLeft, 2, 4, true, {43, 13}, {9, 15}},
        {"pressed offset", client, {1, 1}, glyph, text, blGlyphLeft, -1, 4, false, {7, 14}, {27, 16}},
        {"too narrow: truncated toward zero",
         QRect(1, 1, 20, 40),
         {0, 0},
         glyph,
         text,
         blGlyphLeft,
         -1,
         4,
         false,
         {-13, 13},
         {7, 15}},
    };
    // In the narrow case the same rule gives (20 - 50 + 1) / 2 = -29 / 2. Integer division
    // truncates that to -14, not -15, so the glyph starts at 1 - 14 = -13 and the caption at -13 +
    // 16 + 4 = 7.
    for (const Case& c : cases) {
        const TButtonLayoutResult r =
            CalcButtonLayout(c.client, c.offset, c.glyph, c.text, c.layout, c.margin, c.spacing, c.rtl);
        EXPECT_EQ(r.GlyphPos, c.glyphPos) << c.what;
        EXPECT_EQ(r.TextBounds.topLeft(), c.textPos) << c.what;
        // The text bounds always keep the measured text size; only their position depends on the
        // layout.
        EXPECT_EQ(r.TextBounds.size(), c.text) << c.what;
    }
}

TEST(XPButtonRules, Accelerator)
{
    // Matching ignores case, also for non-ASCII letters such as ü against Ü, and a doubled
    // ampersand marks no accelerator.
    EXPECT_TRUE(IsAccelerator(QChar('w'), "&Woche"));
    EXPECT_TRUE(IsAccelerator(QChar('M'), "&monat"));
    EXPECT_TRUE(IsAccelerator(QChar(0xFC), "Gr&\u00DCn"));
    EXPECT_FALSE(IsAccelerator(QChar('W'), "Woche"));
    EXPECT_FALSE(IsAccelerator(QChar('a'), "A&&B"));  // "&&" is a plain ampersand
}

TEST_F(XPButtonTest, GroupLatchingStaysWithinGroupAndParent)
{
    // Latching is limited to buttons that share both a parent and a group index, so a3 (group 2)
    // and b1 (other parent) stay down while a1 and a2 hand the latch over.
    QWidget parentA, parentB;
    TXPButton a1(&parentA), a2(&parentA), a3(&parentA), b1(&parentB);
    a1.SetGroupIndex(1);
    a2.SetGroupIndex(1);
    a3.SetGroupIndex(2);
    b1.SetGroupIndex(1);
    a3.SetDown(true);
    b1.SetDown(true);
    // bsExclusive is the state a latched button reports.
    a1.SetDown(true);
    EXPECT_TRUE(a1.Down());
    EXPECT_EQ(a1.State(), bsExclusive);
    a2.SetDown(true);
    EXPECT_TRUE(a2.Down());
    EXPECT_FALSE(a1.Down()) << "latching releases the group's other button";
    EXPECT_EQ(a1.State(), bsUp);
    EXPECT_TRUE(a3.Down()) << "another group on the same parent is not touched";
    EXPECT_TRUE(b1.Down()) << "the same group on another parent is not touched";

    // Without AllowAllUp a latched button cannot be released through Down.
    a2.SetDown(false);
    EXPECT_TRUE(a2.Down());
    // AllowAllUp is shared by the group: the last announcement wins.
    a1.SetAllowAllUp(true);
    EXPECT_TRUE(a2.AllowAllUp());
    // b1 is also in group 1 but has another parent, so the announcement does not reach it.
    EXPECT_FALSE(b1.AllowAllUp());
    a2.SetDown(false);
    EXPECT_FALSE(a2.Down());
}

TEST_F(XPButtonTest, GroupZeroNeverStaysDown)
{
    QWidget parent;
    // With the default group 0 the button is momentary: SetDown(true) is refused and a click
    // leaves it up.
    TXPButton b(&parent);
    int clicks = 0;
    b.OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &b);
        ++clicks;
    };
    b.SetDown(true);
    EXPECT_FALSE(b.Down());
    click(&b);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.Down());
    EXPECT_EQ(b.State(), bsUp);
}

TEST_F(XPButtonTest, ClickingALatchedButton)
{
    struct Case {
        bool allowAllUp;
        bool downAfterSecondClick;
    };
    // There are two passes. Without AllowAllUp a second click keeps the latched button down; with
    // it, the second click releases it.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        QWidget parent;
        TXPButton b(&parent), other(&parent);
        // Both buttons need the same group index and parent so that b latching releases other.
        b.SetGroupIndex(5);
        other.SetGroupIndex(5);
        b.SetAllowAllUp(c.allowAllUp);
        int clicks = 0;
        b.OnClick = [&](QObject*) { ++clicks; };
        other.SetDown(true);
        click(&b);
        EXPECT_TRUE(b.Down());
        EXPECT_FALSE(other.Down());
        click(&b);
        EXPECT_EQ(b.Down(), c.downAfterSecondClick) << "AllowAllUp " << c.allowAllUp;
        EXPECT_EQ(clicks, 2) << "the second click fires OnClick either way";
    }
}

TEST_F(XPButtonTest, SpaceAndReturnPressTheFocusedButtonAsTheMouseDoes)
{
    // In a window of its own: Space presses a button as a click does (a grouped one goes down or
    // back up where its group allows it, then it clicks); so does Return where the window has no
    // default button. Where it has one, Return on any button goes to that default button.
    struct Case {
        int group;
        bool allowAllUp;
        bool withDefault;
        int key;
        QList<bool> downs;  // after each of two presses
        int clicks;
        int defaultClicks;
    } cases[] = {
        {0, false, false, Qt::Key_Space, {false, false}, 2, 0}, {3, false, false, Qt::Key_Space, {true, true}, 2, 0},
        {3, true, false, Qt::Key_Space, {true, false}, 2, 0},   {3, true, false, Qt::Key_Return, {true, false}, 2, 0},
        {0, false, false, Qt::Key_Enter, {false, false}, 2, 0}, {0, false, true, Qt::Key_Return, {false, false}, 0, 2},
        {0, false, true, Qt::Key_Space, {false, false}, 2, 0},
    };
    // Each row gets a fresh window so that focus and default-button state cannot carry over
    // between rows.
    for (const Case& c : cases) {
        TForm window;
        TXPButton b(&window), other(&window), okButton(&window);
        b.setFocusPolicy(Qt::StrongFocus);
        b.SetGroupIndex(c.group);
        other.SetGroupIndex(c.group);
        b.SetAllowAllUp(c.allowAllUp);
        int clicks = 0, defaultClicks = 0;
        b.OnClick = [&](QObject*) { ++clicks; };
        okButton.OnClick = [&](QObject*) { ++defaultClicks; };
        // The default button is marked through the dynamic "Default" property. Once it is set,
        // Return on b clicks okButton while b neither moves nor clicks, but Space still presses b.
        okButton.setProperty("Default", c.withDefault);
        window.show();
        // Key events reach b only while its window is active and b holds the focus.
        QApplication::setActiveWindow(&window);
        b.setFocus();
        QList<bool> downs;
        for (int i = 0; i < 2; ++i) {
            // Space carries the text " " as a real key press does; Return and Enter carry no text.
            key(&b, c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            downs << b.Down();
        }
        EXPECT_EQ(downs, c.downs) << c.group << " " << c.key;
        EXPECT_EQ(clicks, c.clicks) << c.group << " " << c.key;
        EXPECT_EQ(defaultClicks, c.defaultClicks) << c.group << " " << c.key;
        window.hide();
    }
}

TEST_F(XPButtonTest, DraggingOutAndReleasingOutsideDoesNotClick)
{
    QWidget parent;
    TXPButton b(&parent);
    int clicks = 0;
    b.OnClick = [&](QObject*) { ++clicks; };
    // A press shows bsDown and starts dragging. Moving out shows bsUp but keeps the drag, moving
    // back shows bsDown again, and releasing outside ends the drag without a click.
    press(&b, {5, 5});
    EXPECT_EQ(b.State(), bsDown);
    EXPECT_TRUE(b.Dragging());
    // (40,5) lies outside the default 23 x 22 button.
    move(&b, {40, 5});
    EXPECT_EQ(b.State(), bsUp);
    move(&b, {5, 5});
    EXPECT_EQ(b.State(), bsDown);
    release(&b, {40, 40});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.Dragging());
}

TEST_F(XPButtonTest, DoubleClickFiresOnlyWhileDown)
{
    QWidget parent;
    TXPButton b(&parent);
    b.SetGroupIndex(1);
    b.SetAllowAllUp(true);
    int dbl = 0;
    b.OnDblClick = [&](QObject*) { ++dbl; };
    // The second press of a double click on a button that is up: no OnDblClick.
    mouse(&b, QEvent::MouseButtonDblClick, {3, 3});
    EXPECT_EQ(dbl, 0);
    // This release completes the press begun by the double-click event and latches the group-1
    // button, so the next double click arrives while it is down.
    release(&b, {3, 3});
    ASSERT_TRUE(b.Down());
    mouse(&b, QEvent::MouseButtonDblClick, {3, 3});
    EXPECT_EQ(dbl, 1);
}

TEST_F(XPButtonTest, AcceleratorOnlyWhileEnabledAndVisible)
{
    QWidget parent;
    TXPButton b(&parent);
    b.SetCaption("&Woche");
    int clicks = 0;
    b.OnClick = [&](QObject*) { ++clicks; };
    // DialogChar accepts, and clicks, only when the character matches the caption's accelerator
    // and the button is enabled and actually visible. A hidden parent is enough to refuse.
    EXPECT_FALSE(b.DialogChar('w')) << "parent not showing";
    parent.show();
    EXPECT_TRUE(b.DialogChar('w'));
    EXPECT_FALSE(b.DialogChar('x'));
    b.setEnabled(false);
    EXPECT_FALSE(b.DialogChar('w'));
    b.setEnabled(true);
    b.hide();
    EXPECT_FALSE(b.DialogChar('w'));
    // Only the one accepted DialogChar('w') fired OnClick.
    EXPECT_EQ(clicks, 1);
}

TEST_F(XPButtonTest, SettersAndTheirLimits)
{
    TXPButton b;
    // These are the defaults: 23 x 22, highlight 0x00D6BEB5, a black frame, and transparent.
    EXPECT_EQ(b.size(), QSize(23, 22));
    EXPECT_EQ(b.HighlightColor(), 0x00D6BEB5u);
    EXPECT_EQ(b.FrameColor(), 0u);
    EXPECT_TRUE(b.Transparent());
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), -1) << "margins below -1 are ignored";
    // Counts outside 1..4 are ignored, so the earlier 4 stays.
    b.SetNumGlyphs(7);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetNumGlyphs(0);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetGlyph(glyphStrip(4));
    EXPECT_EQ(b.NumGlyphs(), 4);
    // Loading a glyph recounts the images with the strip rule, so 80 x 16 gives 1 as in
    // GlyphCountOfStrip's table.
    b.SetGlyph(glyphStrip(5));  // 80 x 16
    EXPECT_EQ(b.NumGlyphs(), 1);
    b.SetGlyph(glyphStrip(2));
    EXPECT_EQ(b.NumGlyphs(), 2);
    // Olive (0x80, 0x80, 0x00) read back as a TColor is 0x00008080.
    EXPECT_EQ(b.ButtonGlyph().TransparentColor(), 0x00008080u) << "the bottom-left pixel";
}

TEST(GlyphList, SlotsAreReusedLowestFirst)
{
    // Delete frees a slot without shifting the others, and Add fills the lowest free slot. After
    // deleting 1 and 0, the next two adds return 0 and 1, and only the third extends the list to
    // slot 3.
    TGlyphList list(16, 16);
    const QImage img(16, 16, QImage::Format_ARGB32);
    EXPECT_EQ(list.Add(img), 0);
    EXPECT_EQ(list.Add(img), 1);
    EXPECT_EQ(list.Add(img), 2);
    list.Delete(1);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Add(img), 0);
    EXPECT_EQ(list.Add(img), 1);
    EXPECT_EQ(list.Add(img), 3) << "grows only when every slot is used";
    EXPECT_EQ(list.SlotCount(), 4);
}

// Glyph lists live in one TGlyphCache, one list per image size. a and b (16 pixels) share a list,
// c (20 pixels) gets its own, and the cache exists only while some glyph holds a list.
TEST_F(XPButtonTest, ButtonsShareOneListPerSizeAndFreeTheCache)
{
    {
        TXPButton a, b, c;
        a.SetGlyph(glyphStrip(2));
        b.SetGlyph(glyphStrip(1));
        c.SetGlyph(glyphStrip(1, 20));
        // State images are prepared on demand, so the lists exist only after these calls.
        a.ButtonGlyph().CreateButtonGlyph(bsUp);
        b.ButtonGlyph().CreateButtonGlyph(bsUp);
        c.ButtonGlyph().CreateButtonGlyph(bsUp);
        ASSERT_NE(TGlyphCache::Instance(), nullptr);
        EXPECT_EQ(a.ButtonGlyph().List(), b.ButtonGlyph().List());
        EXPECT_NE(a.ButtonGlyph().List(), c.ButtonGlyph().List());
        EXPECT_EQ(TGlyphCache::Instance()->ListCount(), 2);
        // The down state uses the up image while the strip has fewer than three images.
        EXPECT_EQ(a.ButtonGlyph().CreateButtonGlyph(bsDown), a.ButtonGlyph().ImageIndex(bsUp));
        // A new glyph releases the prepared images.
        c.SetGlyph(QImage());
        // -1 marks a state with no prepared image.
        EXPECT_EQ(c.ButtonGlyph().ImageIndex(bsUp), -1);
        // c's images were the only ones of size 20, so the cache drops that list.
        EXPECT_EQ(TGlyphCache::Instance()->ListCount(), 1);
    }
    // Leaving the scope destroys a, b and c; with no list left the cache is freed and Instance
    // returns null.
    EXPECT_EQ(TGlyphCache::Instance(), nullptr) << "the last glyph frees the empty cache";
}

TEST_F(XPButtonTest, PreparedImages)
{
    // The prepared images carry alpha, so colours below are compared on their RGB parts.
    const QRgb highlight = ToQColor(clBtnHighlight).rgb();
    const QRgb shadow = ToQColor(clBtnShadow).rgb();
    TButtonGlyph one;
    one.SetSourceBitmap(glyphStrip(1));
    // The up image is the first one, with the transparent colour turned into alpha 0.
    const QImage up = one.StateImage(bsUp);
    EXPECT_EQ(qAlpha(up.pixel(0, 0)), 0) << "the transparent colour is masked";
    EXPECT_EQ(up.pixel(4, 4), qRgb(0, 0, 0));
    // One image: embossed, glyph pixels in the shadow colour with a highlight one pixel lower right.
    const QImage dis1 = one.StateImage(bsDisabled);
    // OR-ing in 0xFF000000 forces full alpha, so only the RGB is compared with the palette colour,
    // which has alpha 255.
    EXPECT_EQ(dis1.pixel(4, 4) | 0xFF000000u, shadow);
    // (12,12) is one pixel below and right of the square's corner (11,11), where the highlight
    // copy lands.
    EXPECT_EQ(dis1.pixel(12, 12) | 0xFF000000u, highlight);
    EXPECT_EQ(qAlpha(dis1.pixel(0, 0)), 0);

    // Two images: the second, with white, grey and transparent recoloured.
    TButtonGlyph two;
    two.SetSourceBitmap(glyphStrip(2));
    const QImage dis2 = two.StateImage(bsDisabled);
    // (4,4) keeps the square's own 0x404040, since only white, mid-grey and the transparent colour
    // are recoloured.
    EXPECT_EQ(dis2.pixel(4, 4), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(dis2.pixel(5, 5) | 0xFF000000u, highlight);
    EXPECT_EQ(dis2.pixel(6, 6) | 0xFF000000u, shadow);
    EXPECT_EQ(qAlpha(dis2.pixel(0, 0)), 0) << "face where it was transparent, masked as the bottom-left colour";
}

TEST_F(XPButtonTest, PaintedStates)
{
    QWidget parent;
    parent.resize(100, 60);
    TXPButton b(&parent);
    paintedFlat(b);
    parent.show();

    QImage img = render(&b);
    // Flat, opaque and not hovered, the whole face is the button colour, edge included.
    EXPECT_EQ(pixel(img, 20, 15), 0x00336699u) << "normal: only its colour";
    EXPECT_EQ(pixel(img, 0, 0), 0x00336699u) << "normal: no edge";

    // Hovering turns on the highlight fill and a one-pixel frame in FrameColor, which is black by
    // default.
    enter(&b);
    ASSERT_TRUE(b.MouseInControl());
    img = render(&b);
    EXPECT_EQ(pixel(img, 20, 15), 0x00D6BEB5u) << "hover: highlight fill";
    EXPECT_EQ(pixel(img, 0, 0), 0u) << "hover: black frame";
    EXPECT_EQ(pixel(img, 39, 29), 0u);
    leave(&b);
    EXPECT_FALSE(b.MouseInControl());

    // Latching needs a nonzero group. The latched face is a checker of button face and highlight,
    // so two neighbouring pixels differ.
    b.SetGroupIndex(1);
    b.SetDown(true);
    img = render(&b);
    EXPECT_EQ(pixel(img, 0, 0), ColorToRGB(clBtnShadow)) << "latched: sunken edge";
    EXPECT_EQ(pixel(img, 39, 29), ColorToRGB(clBtnHighlight));
    const TColor c1 = pixel(img, 10, 10), c2 = pixel(img, 11, 10);
    EXPECT_NE(c1, c2) << "latched: checker pattern";
    EXPECT_TRUE((c1 == ColorToRGB(clBtnFace) && c2 == ColorToRGB(clBtnHighlight)) ||
                (c2 == ColorToRGB(clBtnFace) && c1 == ColorToRGB(clBtnHighlight)));

    // AllowAllUp is set first; without it SetDown(false) could not release the latched button.
    b.SetFlat(false);
    b.SetAllowAllUp(true);
    b.SetDown(false);
    img = render(&b);
    // A button that is not flat draws a raised frame: light at the top left, dark shadow at the
    // bottom right.
    EXPECT_EQ(pixel(img, 0, 0), ColorToRGB(cl3DLight)) << "not flat: raised push button frame";
    EXPECT_EQ(pixel(img, 39, 29), ColorToRGB(cl3DDkShadow));
}

TEST_F(XPButtonTest, TheFocusedButtonShowsADottedRectangleInsideItsEdge)
{
    QWidget parent;
    parent.resize(100, 60);
    TXPButton b(&parent);
    paintedFlat(b);
    b.setFocusPolicy(Qt::StrongFocus);
    parent.show();
    QApplication::setActiveWindow(&parent);
    // The text-coloured dots on a row and on a column of the button.
    auto dotsOnRow = [](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += pixel(img, x, y) == ColorToRGB(clBtnText);
        return n;
    };
    auto dotsOnColumn = [](const QImage& img, int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += pixel(img, x, y) == ColorToRGB(clBtnText);
        return n;
    };
    b.clearFocus();  // the window's only Tab stop takes the focus when the window comes up
    EXPECT_EQ(dotsOnRow(render(&b), 2), 0) << "without the focus: only its colour";
    b.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b.hasFocus());
    const QImage focused = render(&b);
    // A dotted line alternates dot and gap, so the 36-pixel top edge of the frame yields roughly
    // half its length in dots rather than a solid line.
    EXPECT_GE(dotsOnRow(focused, 2), 10) << "the top edge, dotted";
    EXPECT_LE(dotsOnRow(focused, 2), 20);
    EXPECT_GE(dotsOnRow(focused, 27), 10) << "the bottom edge";
    EXPECT_GE(dotsOnColumn(focused, 2), 8) << "the left edge";
    // Row 1 stays clear because a flat button's frame is inset by 2.
    EXPECT_EQ(dotsOnRow(focused, 1), 0) << "inside the button's edge";
    b.setEnabled(false);
    // A disabled button draws no focus frame even though it was focused.
    EXPECT_EQ(dotsOnRow(render(&b), 2), 0) << "a disabled button shows none";
}

TEST_F(XPButtonTest, DisabledCaptionIsEmbossed)
{
    QWidget parent;
    TXPButton b(&parent);
    b.resize(60, 24);
    b.SetCaption("WWW");
    b.setEnabled(false);
    const QImage img = render(&b);
    bool highlight = false, shadow = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The bounds stay 4 pixels inside the edge so that only caption pixels count, not any
            // frame drawn in the same colours.
            highlight |= pixel(img, x, y) == ColorToRGB(clBtnHighlight) && x > 3 && y > 3 && x < 56 && y < 20;
            shadow |= pixel(img, x, y) == ColorToRGB(clBtnShadow) && x > 3 && y > 3 && x < 56 && y < 20;
        }
    EXPECT_TRUE(highlight);
    EXPECT_TRUE(shadow);
    // A disabled button reports bsDisabled whatever its other state.
    EXPECT_EQ(b.State(), bsDisabled);
}

// The keyboard focus shows as a dotted frame just inside the border, in the button text colour;
// outside it, and on a button without the focus, every pixel stays as it was.
TEST_F(XPButtonTest, FocusShowsADottedFrameOnlyWhileFocused)
{
    // The push button's frame sits one pixel deeper (inset 3) than the flat one's (inset 2).
    const struct {
        const char* what;
        bool flat;
        int inset;  // of the dotted frame from the button's edge
    } cases[] = {{"flat", true, 2}, {"push button", false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(120, 60);
        // The line edit gives the window a second focus target, so the focus can move off the
        // button and back.
        auto* other = new QLineEdit(&window);
        other->setGeometry(60, 10, 50, 22);
        auto* b = new TXPButton(&window);
        b->setGeometry(10, 10, 40, 30);
        b->SetFlat(c.flat);
        b->SetTransparent(false);
        b->SetColor(0x00336699);
        b->SetCaption(QStringLiteral("Ok"));
        b->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        // This render, taken while the line edit holds the focus, is the reference for every
        // focused pixel.
        other->setFocus();
        const QImage unfocused = render(b);

        b->setFocus();
        ASSERT_TRUE(b->hasFocus());
        const QImage focused = render(b);
        saveShot(b, QStringLiteral("xpbutton_focus_%1").arg(c.flat ? "flat" : "push"), 6);
        const int i = c.inset;
        // For the flat case (i = 2) the points checked are (2,2), (4,2), (37,3), (3,27) and
        // (2,26).
        const TColor dot = ColorToRGB(clBtnText);
        // Dots on all four sides: the frame runs from (i, i) to (39 - i, 29 - i).
        for (const QPoint& pt :
             {QPoint(i, i), QPoint(i + 2, i), QPoint(39 - i, i + 1), QPoint(i + 1, 29 - i), QPoint(i, 29 - i - 1)})
            EXPECT_EQ(pixel(focused, pt.x(), pt.y()), dot) << pt.x() << "," << pt.y();
        // Every other pixel of the frame, and all pixels outside it, keep the face.
        EXPECT_EQ(pixel(focused, i + 1, i), pixel(unfocused, i + 1, i));
        // The diagonal (d, d) for d below the inset samples border pixels outside the frame.
        for (int d = 0; d < i; ++d)
            EXPECT_EQ(pixel(focused, d, d), pixel(unfocused, d, d)) << "border " << d;
        EXPECT_NE(focused, unfocused);

        other->setFocus();
        // The whole image must match, so the frame leaves nothing behind when the focus goes.
        EXPECT_EQ(render(b), unfocused) << "losing the focus removes the frame";
    }
}

// Each of the seven buttons is put into a different state, and all of them must differ from the
// flat normal button.
TEST_F(XPButtonTest, ScreenshotOfTheStates)
{
    QWidget strip;
    strip.setAutoFillBackground(true);
    QPalette pal = strip.palette();
    pal.setColor(QPalette::Window, ToQColor(clBtnFace));
    strip.setPalette(pal);
    auto* layout = new QHBoxLayout(&strip);
    const char* names[] = {"normal", "hover", "down", "latched", "disabled", "not flat", "1 image"};
    std::vector<TXPButton*> buttons;
    for (const char* name : names) {
        auto* b = new TXPButton(&strip);
        b->setFixedSize(64, 48);
        b->SetFlat(true);
        b->SetTransparent(false);
        b->SetLayout(blGlyphTop);
        b->SetGlyph(glyphStrip(2));
        b->SetCaption(QString::fromLatin1(name));
        // Only the latched button gets a nonzero group, since group 0 cannot stay down.
        b->SetGroupIndex(std::string(name) == "latched" ? 7 : 0);
        layout->addWidget(b);
        buttons.push_back(b);
    }
    strip.show();
    enter(buttons[1]);
    // The press is never released, so buttons[2] stays in bsDown.
    press(buttons[2], {10, 10});
    buttons[3]->SetDown(true);
    buttons[4]->setEnabled(false);
    buttons[5]->SetFlat(false);
    // With one image there is no second image for the disabled state, so the embossed form is
    // drawn.
    buttons[6]->SetGlyph(glyphStrip(1));  // disabled with one image: embossed
    buttons[6]->setEnabled(false);
    EXPECT_EQ(buttons[2]->State(), bsDown);
    EXPECT_EQ(buttons[3]->State(), bsExclusive);
    saveShot(&strip, QStringLiteral("xpbutton_states"));

    // Every state is drawn differently from the flat normal button.
    const QImage normal = render(buttons[0]);
    // Any state drawn like the normal button fails here under its own name.
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_NE(render(buttons[i]), normal) << names[i];
    EXPECT_NE(render(buttons[1]), render(buttons[2])) << "hover and down";
}

// The setters are reached by name as Qt properties; setProperty returns true only for a declared
// property.
TEST_F(XPButtonTest, FormPropertiesReachTheSetters)
{
    QWidget parent;
    TXPButton a(&parent), b(&parent);
    EXPECT_TRUE(a.setProperty("Caption", QStringLiteral("S")));
    EXPECT_TRUE(a.setProperty("Layout", int(blGlyphTop)));
    EXPECT_TRUE(a.setProperty("GroupIndex", 2));
    EXPECT_TRUE(b.setProperty("GroupIndex", 2));
    // a and b share group 2 and a parent, so b going down second releases a.
    EXPECT_TRUE(a.setProperty("Down", true));
    EXPECT_TRUE(b.setProperty("Down", true));
    EXPECT_EQ(a.Caption(), "S");
    EXPECT_EQ(a.Layout(), blGlyphTop);
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(b.Down());
    // Reading a property returns the getter's value, here the default highlight colour.
    EXPECT_EQ(b.property("HighlightColor").toUInt(), 0x00D6BEB5u);
}
