// The cell mark-up renderer and its pictures: entities, line breaks, font sizes and colours,
// anchors and controls under a point, lines cut or wrapped, the text helpers, and pictures by
// name and by frame.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "grid/display/esghtmle.h"
#include "grid/display/picturecontainer.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/messages.h"
#include "tests/support/qstringprinter.h"

namespace {

// Draws the mark-up into a RecordingCanvas so each test can read back the text, line and pixmap
// operations it produced, and the measurements and hit results returned. The default point (-1,
// -1) lies left of and above a rectangle starting at (0, 0), so no anchor can be under it.
THTMLDrawResult draw(RecordingCanvas& canvas, const QString& text, QRect rect = QRect(0, 0, 400, 60),
                     QPoint point = QPoint(-1, -1), bool wrap = false)
{
    THTMLDrawInput in;
    in.Rect = rect;
    in.Point = point;
    in.WordWrap = wrap;
    return DrawHTMLText(canvas, text, in);
}

TEST(HTMLText, EntitiesLineBreaksSizesAndColours)
{
    RecordingCanvas canvas;
    // The 9-point cell font is what a FONT SIZE of 0 falls back to further down.
    canvas.Font.setPointSize(9);
    draw(canvas, QStringLiteral("a &amp; b <B>x</B>"));
    EXPECT_TRUE(canvas.Texts().contains(QStringLiteral("a & b ")));
    canvas.Clear();
    draw(canvas, QStringLiteral("&lt;B&gt;plain<I>i</I>"));
    ASSERT_FALSE(canvas.OpsOf(CanvasOp::Text).isEmpty());
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Text)[0].text, QStringLiteral("<B>plain"));
    EXPECT_FALSE(canvas.OpsOf(CanvasOp::Text)[0].font.bold()) << "an escaped tag opens none";
    canvas.Clear();
    draw(canvas, QStringLiteral("<B>&permil; &euro; &trade;</B>"));
    EXPECT_TRUE(canvas.Texts().contains(QStringLiteral("\u2030 \u20AC \u2122")));

    canvas.Clear();
    // The tag pair around "one" ends before the CR LF, so the break starts a second line of its
    // own.
    const THTMLDrawResult two = draw(canvas, QStringLiteral("<B>one</B>\r\ntwo"));
    // Two lines of 16 pixels each give 32. An empty text still measures one 16-pixel line.
    EXPECT_EQ(two.YSize, 32);
    // The stripped value keeps one CR for the CR LF pair.
    EXPECT_EQ(two.StripVal, QStringLiteral("one\rtwo"));
    const QVector<RecordedOp> lines = canvas.OpsOf(CanvasOp::Text);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_GT(lines[1].rect.top(), lines[0].rect.top());

    canvas.Clear();
    // SIZE 3 comes out as 12 points and SIZE 20 as 20 points, while SIZE 0 keeps the canvas's 9.
    draw(canvas, QStringLiteral("<FONT SIZE=\"3\">a</FONT><FONT SIZE=\"20\">b</FONT><FONT SIZE=\"0\">c</FONT></B>"));
    const QVector<RecordedOp> sized = canvas.OpsOf(CanvasOp::Text);
    ASSERT_EQ(sized.size(), 3);
    EXPECT_EQ(sized[0].font.pointSize(), 12);
    EXPECT_EQ(sized[1].font.pointSize(), 20);
    EXPECT_EQ(sized[2].font.pointSize(), 9) << "size 0 keeps the cell's size";

    // TColor keeps red in its lowest byte, so "#FF0000" and clRed both come out as 0x0000FF. An
    // unknown name gives 0.
    EXPECT_EQ(HTMLColor(QStringLiteral("#FF0000")), TColor(0x0000FF));
    EXPECT_EQ(HTMLColor(QStringLiteral("clRed")), TColor(0x0000FF));
    EXPECT_EQ(HTMLColor(QStringLiteral("clBtnFace")), clBtnFace);
    EXPECT_EQ(HTMLColor(QStringLiteral("nocolour")), TColor(0));
    canvas.Clear();
    draw(canvas, QStringLiteral("<FONT COLOR=\"#FF0000\">r</FONT> <FONT COLOR=\"clgreen\">g</FONT></B>"));
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Text)[0].color, clRed);
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Text).back().color, clGreen);
}

TEST(HTMLText, AnchorsAndControlsUnderAPoint)
{
    RecordingCanvas canvas;
    const QString links = QStringLiteral("<A HREF=\"one\">first</A> and <A HREF=\"two\">second</A>");
    // 7 pixels a character from x = 1: "first" 1..36, " and " 36..71, "second" 71..113.
    THTMLDrawResult r = draw(canvas, links, QRect(0, 0, 400, 20), QPoint(80, 10));
    // Point x = 80 falls inside "second" (71..113), the second anchor. MouseLink counts anchors
    // from 1, and HoverRect is that word's box, 42 wide and one 16-pixel line high.
    EXPECT_EQ(r.MouseLink, 2);
    EXPECT_EQ(r.AnchorVal, QStringLiteral("two"));
    EXPECT_EQ(r.HoverRect, QRect(71, 0, 42, 16));
    EXPECT_EQ(r.HyperLinks, 2);
    EXPECT_FALSE(r.Hit);
    // x = 50 lies in " and ", between the anchors, so no link and no anchor value are reported.
    r = draw(canvas, links, QRect(0, 0, 400, 20), QPoint(50, 10));
    EXPECT_EQ(r.MouseLink, -1);
    EXPECT_EQ(r.AnchorVal, QString());
    EXPECT_FALSE(r.Hit);
    // Every anchor underlined in the link colour.
    canvas.Clear();
    draw(canvas, links);
    EXPECT_TRUE(canvas.OpsOf(CanvasOp::Text)[0].font.underline());
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Text)[0].color, clBlue);
    EXPECT_FALSE(canvas.OpsOf(CanvasOp::Text)[1].font.underline());

    // At 7 pixels a character from x = 1, "x" ends at 8, so the 16-pixel check box starts there
    // and x = 15 falls inside it.
    const QString check = QStringLiteral("<B>x</B><CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\" WIDTH=\"80\">");
    canvas.Clear();
    r = draw(canvas, check, QRect(0, 0, 400, 20), QPoint(15, 10));
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.AnchorVal, QStringLiteral("ctrl"));
    EXPECT_EQ(r.ControlID, QStringLiteral("c1"));
    EXPECT_EQ(r.ControlType, QStringLiteral("CHECK"));
    EXPECT_EQ(r.ControlRect.size(), QSize(16, 16));
    bool ticked = false;
    // A VALUE of TRUE draws the tick as a polyline with a 2-pixel pen. The test looks for that pen
    // among all polylines.
    for (const RecordedOp& op : canvas.OpsOf(CanvasOp::Polyline))
        ticked = ticked || op.penWidth == 2;
    EXPECT_TRUE(ticked);
    // Found by its ID without a point.
    THTMLDrawInput byId;
    byId.Rect = QRect(0, 0, 400, 20);
    // HitTestOnly together with ControlID finds the control by its ID, with no point given.
    byId.HitTestOnly = true;
    byId.ControlID = QStringLiteral("c1");
    EXPECT_EQ(DrawHTMLText(canvas, check, byId).ControlRect.size(), QSize(16, 16));

    QString form =
        QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"old\" WIDTH=\"60\" PROP=\"p\"> <CONTROL "
                       "TYPE=\"CHECK\" ID=\"c2\" VALUE=\"FALSE\" WIDTH=\"20\"><CONTROL TYPE=\"COMBO\" ID=\"e2\" "
                       "VALUE=\"\" WIDTH=\"60\"></B>");
    EXPECT_TRUE(HasHTMLControls(form));
    // The CHECK control c2 is skipped, so the walk goes from none to e1, then to e2, then to an
    // empty ID after the last editable control.
    EXPECT_EQ(NextEditableControlID(form, QString()), QStringLiteral("e1"));
    EXPECT_EQ(NextEditableControlID(form, QStringLiteral("e1")), QStringLiteral("e2"));
    EXPECT_EQ(NextEditableControlID(form, QStringLiteral("e2")), QString());
    EXPECT_EQ(GetControlProp(form, QStringLiteral("e1")), QStringLiteral("p"));
    // The new value's quotes, ampersand and angle brackets are written as entities, so the tag's
    // quoting and its closing '>' stay intact.
    ASSERT_TRUE(SetControlValue(form, QStringLiteral("e1"), QStringLiteral("say \"hi\" & <go>")));
    EXPECT_TRUE(form.contains(QStringLiteral("VALUE=\"say &quot;hi&quot; &amp; &lt;go&gt;\"")));
    // Adding 9 skips "<CONTROL " and the first '>' after it ends the tag, which holds because the
    // value's '>' was encoded. ParseControlTag gets only the attribute text and decodes the value
    // back.
    const int at = int(form.indexOf(QLatin1String("<CONTROL ")));
    EXPECT_EQ(ParseControlTag(form.mid(at + 9, form.indexOf(QLatin1Char('>'), at) - at - 9)).Value,
              QStringLiteral("say \"hi\" & <go>"));
    // An ID that no control carries leaves the form as it is and returns false.
    EXPECT_FALSE(SetControlValue(form, QStringLiteral("nope"), QStringLiteral("x")));
}

TEST(HTMLText, AControlValueReadsBackAsItWasWritten)
{
    // Texts that look like the entities themselves stay texts.
    const QString values[] = {
        QStringLiteral("a*amp;b & c"), QStringLiteral("*amp;"), QStringLiteral("&quot;"), QStringLiteral("&amp;quot;"),
        QStringLiteral("&lt;b&gt;"),   QStringLiteral("\"<>&"), QStringLiteral("&&;amp"), QStringLiteral("Rad & Lauf"),
    };
    // Every case starts from a fresh form so that no earlier value's encoding carries over.
    for (const QString& value : values) {
        QString form = QStringLiteral("<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"x\" WIDTH=\"300\">");
        ASSERT_TRUE(SetControlValue(form, QStringLiteral("e1"), value)) << qPrintable(value);
        // Encoding and decoding must invert each other exactly, even for texts such as "&quot;"
        // that already look like entities.
        EXPECT_EQ(DecodeControlEntities(EncodeControlEntities(value)), value);
        // What the renderer shows and what its hit test reports.
        RecordingCanvas canvas;
        // The EDIT control draws its decoded value as one text piece, so a single text operation
        // must carry the value unchanged.
        draw(canvas, form, QRect(0, 0, 400, 30));
        const auto texts = canvas.OpsOf(CanvasOp::Text);
        ASSERT_EQ(texts.size(), 1) << qPrintable(value);
        EXPECT_EQ(texts[0].text, value);
        THTMLDrawInput byId;
        byId.Rect = QRect(0, 0, 400, 30);
        byId.HitTestOnly = true;
        byId.ControlID = QStringLiteral("e1");
        const THTMLDrawResult hit = DrawHTMLText(canvas, form, byId);
        EXPECT_TRUE(hit.Hit) << qPrintable(value);
        EXPECT_EQ(hit.ControlValue, value);
        // Written again, it stays as it was.
        ASSERT_TRUE(SetControlValue(form, QStringLiteral("e1"), hit.ControlValue));
        // Writing back the value the hit test reported must not encode it a second time.
        EXPECT_EQ(DrawHTMLText(canvas, form, byId).ControlValue, value);
    }
}

TEST(HTMLText, EmptyTextsLongLinesAndTheTextHelpers)
{
    RecordingCanvas canvas;
    const THTMLDrawResult empty = draw(canvas, QString());
    EXPECT_EQ(empty.YSize, 16);
    EXPECT_EQ(empty.XSize, 0);

    const QString longLine = QStringLiteral("<B>aaaa bbbb cccc dddd</B>");
    canvas.Clear();
    // At 71 pixels the bold line cannot fit, so the one text piece is cut and ends in an ellipsis.
    THTMLDrawResult r = draw(canvas, longLine, QRect(0, 0, 71, 60));
    ASSERT_EQ(canvas.OpsOf(CanvasOp::Text).size(), 1);
    EXPECT_TRUE(canvas.OpsOf(CanvasOp::Text)[0].text.endsWith(QStringLiteral("...")) ||
                canvas.OpsOf(CanvasOp::Text)[0].text.endsWith(QChar(0x2026)));
    EXPECT_LE(canvas.OpsOf(CanvasOp::Text)[0].rect.width(), 71);
    canvas.Clear();
    // With wrapping, "aaaa bbbb" is 9 characters, 63 pixels from x = 1, and fits in 71, while a
    // third word would need 98. That gives two lines, 32 pixels.
    r = draw(canvas, longLine, QRect(0, 0, 71, 60), QPoint(-1, -1), true);
    EXPECT_EQ(r.YSize, 32) << "two words a line";
    // The 21-character word needs 147 pixels. It is not broken, so x, the word and y take three
    // lines, 48 pixels.
    r = draw(canvas, QStringLiteral("<B>x averyveryverylongword y</B>"), QRect(0, 0, 71, 80), QPoint(-1, -1), true);
    EXPECT_EQ(r.YSize, 48) << "the long word keeps a line of its own";

    // Both <br> and <HR> become CR LF in the stripped text.
    EXPECT_EQ(StripHTML(QStringLiteral("<B>a</B><br>b<HR>c")), QStringLiteral("a\r\nb\r\nc"));
    // With the last argument false the match ignores case. Matches inside the bold text are
    // wrapped too, while the tag names themselves stay untouched.
    const QString marked =
        HighlightText(QStringLiteral("<B>Halbmarathon</B> mara"), QStringLiteral("MARA"), QStringLiteral("hi"), false);
    EXPECT_EQ(marked, QStringLiteral("<B>Halb<hi>mara</hi>thon</B> <hi>mara</hi>"));
    EXPECT_EQ(UnHighlightText(marked, QStringLiteral("HI")), QStringLiteral("<B>Halbmarathon</B> mara"));
    // With the last argument true, "MARA" no longer matches "mara" and the text comes back
    // unchanged.
    EXPECT_EQ(HighlightText(QStringLiteral("mara"), QStringLiteral("MARA"), QStringLiteral("hi"), true),
              QStringLiteral("mara"));
}

// A GIF of 1 x 1 pixel with one frame per given colour index (0 or 1: red or blue).
QByteArray gif(const QList<int>& frames)
{
    QByteArray b("GIF89a");
    b += QByteArray::fromHex("01000100"
                             "80"
                             "00"
                             "00");  // 1 x 1, a table of 2 colours
    b += QByteArray::fromHex("FF0000"
                             "0000FF");
    for (int index : frames) {
        b += QByteArray::fromHex("21F904000A000000");  // graphic control
        b += QByteArray::fromHex("2C000000000100010000");
        b += QByteArray::fromHex(index == 0 ? "0202440100" : "02024C0100");
    }
    b += ';';
    return b;
}

// The bytes of a PNG picture of the size, its left half in one colour and its right half in another.
QByteArray pngBytes(int w, int h, QColor left, QColor right)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The left half is columns below w / 2. For w = 10 that is columns 0..4, and columns 5..9 are
    // the right colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x < w / 2 ? left : right);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(HTMLPictures, NamesFramesAndBadBytes)
{
    TPictureContainer container;
    TPictureItem& item = container.Add();
    item.Name = QStringLiteral("Logo");
    item.Picture.LoadFromBytes(gif({0}));
    // The lookup ignores case, so "LOGO" finds the item named "Logo".
    EXPECT_EQ(container.FindPicture(QStringLiteral("LOGO")), &item.Picture);
    EXPECT_EQ(container.FindPicture(QStringLiteral("other")), nullptr);

    THTMLPicture animated;
    animated.LoadFromBytes(gif({0, 1, 0}));
    // The first frame is shown after loading, so its pixel is red.
    EXPECT_EQ(animated.FrameCount(), 3);
    EXPECT_EQ(animated.Image().pixelColor(0, 0), QColor(255, 0, 0));
    int changes = 0;
    animated.OnFrameChange = [&] { ++changes; };
    // Frames count from 1, so frame 2 is the blue one. The change raises OnFrameChange exactly
    // once.
    animated.SetFrame(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(animated.Image().pixelColor(0, 0), QColor(0, 0, 255));

    THTMLPicture still;
    still.LoadFromBytes(pngBytes(2, 2, Qt::green, Qt::green));
    // A still picture reports -1 frames and ignores SetFrame, staying at frame 1.
    EXPECT_EQ(still.FrameCount(), -1);
    still.SetFrame(2);
    EXPECT_EQ(still.Frame(), 1);
    EXPECT_EQ(still.Width(), 2);

    THTMLPicture bad;
    // messageOf catches the message the failed load raises. The picture stays empty afterwards.
    EXPECT_EQ(messageOf([&] { bad.LoadFromBytes("not a picture"); }),
              QStringLiteral("Could not load image. Invalid format"));
    EXPECT_TRUE(bad.GetEmpty());
    // A URL is never fetched, so none of the download events is raised.
    THTMLPicture url;
    int downloadEvents = 0;
    url.OnDownLoadProgress = [&](THTMLPicture*, qint64, qint64) { ++downloadEvents; };
    url.OnDownLoadCancel = [&](THTMLPicture*, bool&) { ++downloadEvents; };
    url.OnDownLoadComplete = [&](THTMLPicture*) { ++downloadEvents; };
    url.OnDownLoadError = [&](THTMLPicture*, const QString&) { ++downloadEvents; };
    // Loading the same URL twice still fetches nothing and raises none of the four events.
    url.LoadFromURL(QStringLiteral("http://example.org/x.png"));
    url.LoadFromURL(QStringLiteral("http://example.org/x.png"));
    EXPECT_TRUE(url.GetEmpty());
    EXPECT_EQ(downloadEvents, 0);

    // A named picture takes its place in the text.
    RecordingCanvas canvas;
    THTMLDrawInput in;
    in.Rect = QRect(0, 0, 200, 30);
    in.PictureContainer = &container;
    // The unknown name "missing" draws nothing, which leaves one pixmap.
    DrawHTMLText(canvas, QStringLiteral("<B>a</B><IMG SRC=\"logo\"> <IMG SRC=\"missing\">b"), in);
    ASSERT_EQ(canvas.OpsOf(CanvasOp::Pixmap).size(), 1);
    // "a" spans x 1..8, so the 1-pixel picture starts at 8. It sits on the bottom of the 16-pixel
    // line, at 16 - 1 = 15.
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Pixmap)[0].rect, QRect(8, 15, 1, 1));
}

// A container with one named picture, and the renderer's input that draws from it into Rect.
struct OnePicture {
    // in points at this object's own container, so a copy of in, as made below, draws from this
    // container for as long as the object lives.
    OnePicture(const QString& name, const QByteArray& bytes, const QRect& rect)
    {
        TPictureItem& item = container.Add();
        item.Name = name;
        item.Picture.LoadFromBytes(bytes);
        in.Rect = rect;
        in.PictureContainer = &container;
    }
    TPictureContainer container;
    THTMLDrawInput in;
};

TEST(HTMLPictures, TheBodysPictureTilesTheWholeBoxOverItsColour)
{
    // The 10 x 10 tile is red in columns 0..4 and blue in 5..9. The box is 25 x 15 from (5, 5).
    OnePicture tile(QStringLiteral("tile"), pngBytes(10, 10, Qt::red, Qt::blue), QRect(5, 5, 25, 15));
    const THTMLDrawInput& in = tile.in;
    RecordingCanvas canvas;
    const QString text = QStringLiteral("<BODY BACKGROUND=\"Tile\" BGCOLOR=\"clyellow\"><B>x</B>");
    // The colour is filled first, the tiled picture covers it, and the text comes last.
    DrawHTMLText(canvas, text, in);
    const QVector<RecordedOp>& ops = canvas.Ops();
    ASSERT_GE(ops.size(), 3);
    EXPECT_EQ(ops[0].kind, CanvasOp::Fill);
    EXPECT_EQ(ops[0].color, clYellow);
    ASSERT_EQ(ops[1].kind, CanvasOp::Pixmap) << "the picture lies over the colour, under the text";
    EXPECT_EQ(ops[1].rect, in.Rect);
    EXPECT_EQ(ops.back().kind, CanvasOp::Text);
    // Tiled from the box's top-left corner and cut at its edges.
    const QImage& tiled = ops[1].image;
    // The tiled image is exactly the box's size, so the tile is cut at the right and bottom edges.
    ASSERT_EQ(tiled.size(), QSize(25, 15));
    const struct {
        QPoint at;
        QColor colour;
    } pixels[] = {{{0, 0}, Qt::red},   {{5, 0}, Qt::blue},  {{10, 0}, Qt::red},
                  {{20, 12}, Qt::red}, {{24, 14}, Qt::red}, {{16, 11}, Qt::blue}};
    // Tiling repeats every 10 pixels from the box's corner. x = 10, 20 and 24 map to columns 0, 0
    // and 4, which are red, and x = 16 maps to 6, which is blue.
    for (const auto& p : pixels)
        EXPECT_EQ(tiled.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();

    // A URL names the picture through the application's cache; measuring and hit-testing paint
    // nothing and ask no picture.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("back.png"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngBytes(4, 4, Qt::green, Qt::green));
    }
    THTMLPictureCache cache;
    THTMLDrawInput measure = in;
    measure.PictureCache = &cache;
    // Measuring only must neither paint the background nor load it through the cache.
    measure.MeasureOnly = true;
    const QString byURL = QStringLiteral("<BODY BACKGROUND=\"FILE://") + file + QStringLiteral("\"><B>x</B>");
    canvas.Clear();
    DrawHTMLText(canvas, byURL, measure);
    EXPECT_TRUE(canvas.OpsOf(CanvasOp::Pixmap).isEmpty());
    EXPECT_EQ(cache.Count(), 0);
    measure.MeasureOnly = false;
    DrawHTMLText(canvas, byURL, measure);
    ASSERT_EQ(canvas.OpsOf(CanvasOp::Pixmap).size(), 1);
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Pixmap)[0].image.pixelColor(23, 13), QColor(Qt::green));
    EXPECT_EQ(cache.Count(), 1);
}

TEST(HTMLPictures, AnImagesAlignmentLiftsTheTextOfItsLineAndItsLinks)
{
    // The picture is 10 wide and 40 high, so it sets the line's height.
    OnePicture tall(QStringLiteral("tall"), pngBytes(10, 40, Qt::red, Qt::red), QRect(0, 0, 300, 60));
    const THTMLDrawInput& in = tall.in;
    // The line is 40 pixels high, "gh" 16: the text's top lies at 24 on the bottom, 0 at the top,
    // 12 in the middle; the image stays on the bottom.
    const struct {
        const char* align;
        int textTop;
    } cases[] = {{"", 24}, {" ALIGN=\"BOTTOM\"", 24}, {" ALIGN=\"TOP\"", 0}, {" ALIGN=\"middle\"", 12}};
    // Each alignment gets a fresh canvas so that only its own operations are counted.
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        const QString text =
            QStringLiteral("<A HREF=\"go\">link</A><IMG SRC=\"tall\"%1> end").arg(QLatin1String(c.align));
        // The line is as high as the image, 40 pixels, whichever alignment is used.
        const THTMLDrawResult size = DrawHTMLText(canvas, text, in);
        EXPECT_EQ(size.YSize, 40) << c.align;
        const QVector<RecordedOp> texts = canvas.OpsOf(CanvasOp::Text);
        ASSERT_EQ(texts.size(), 2) << c.align;
        EXPECT_EQ(texts[0].rect.top(), c.textTop) << c.align;
        EXPECT_EQ(texts[1].rect.top(), c.textTop) << c.align << ": every piece of the line";
        ASSERT_EQ(canvas.OpsOf(CanvasOp::Pixmap).size(), 1);
        EXPECT_EQ(canvas.OpsOf(CanvasOp::Pixmap)[0].rect.top(), 0) << c.align;

        // The link is hit where its text stands, and not below it.
        THTMLDrawInput hit = in;
        // The hit test uses the same layout, so the link's box moves with its text.
        hit.HitTestOnly = true;
        // Eight pixels below the text's top lies inside the 16-pixel link.
        hit.Point = QPoint(10, c.textTop + 8);
        THTMLDrawResult r = DrawHTMLText(canvas, text, hit);
        EXPECT_EQ(r.AnchorVal, QStringLiteral("go")) << c.align;
        EXPECT_EQ(r.MouseLink, 1) << c.align;
        EXPECT_EQ(r.HoverRect.top(), c.textTop) << c.align;
        // For the bottom case y = 8 lies above the text, and for the others y = 38 lies below it,
        // so no link is hit.
        hit.Point = QPoint(10, c.textTop == 24 ? 8 : 38);
        r = DrawHTMLText(canvas, text, hit);
        EXPECT_EQ(r.MouseLink, -1) << c.align;
    }
}

}  // namespace
