// The flat look of popup menus: the colours, the image strip, the selection frame, the caption
// with its accelerator, and the style that gives a QMenu that look.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>

#include <memory>

#include "core/orvtools.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/imglist.h"
#include "tests/support/testpictures.h"
#include "traininglog/kalendermonat.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 22;

const QColor kSelectedFill(181, 190, 214);
const QColor kItemFill(255, 251, 247);

QColor menuColor()
{
    return ToQColor(0xFF000004u);
}

QIcon redIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    return QIcon(pm);
}

QPixmap filled(const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(colour);
    return pm;
}

QImage render(const TFlatMenuItem& item, QStyle::State state)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    p.setPen(Qt::black);  // the canvas's font colour
    DrawFlatMenuItem(item, p, QRect(0, 0, kWidth, kHeight), state);
    return img;
}

QImage render(const QAction* item, QStyle::State state)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    p.setPen(Qt::black);
    DrawFlatMenuItem(item, p, QRect(0, 0, kWidth, kHeight), state);
    return img;
}

// The colour in the middle of an item's picture; invalid without a picture.
QColor pictureColour(const QIcon& icon)
{
    return icon.isNull() ? QColor() : icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// Darkest grey level in a rectangle of the image.
int darkest(const QImage& img, const QRect& r)
{
    int v = 255;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            v = std::min(v, qGray(img.pixel(x, y)));
    return v;
}

QRect captionArea()
{
    return QRect(24, 3, kWidth - 30, kHeight - 4);
}

}  // namespace

TEST(FlatMenu, NormalItemHasStripImageAndCaption)
{
    const QImage img = render({"&Datei", true, false, redIcon()}, QStyle::State_Enabled);
    EXPECT_EQ(img.pixelColor(kWidth - 2, 1), kItemFill);
    EXPECT_EQ(img.pixelColor(19, 0), menuColor());  // strip up to x = 20
    EXPECT_EQ(img.pixelColor(20, 0), kItemFill);
    EXPECT_EQ(img.pixelColor(2, 11), QColor(Qt::red));  // image centred in the strip: 2..17
    EXPECT_EQ(img.pixelColor(1, 11), menuColor());
    EXPECT_EQ(img.pixelColor(18, 11), menuColor());
    EXPECT_EQ(img.pixelColor(10, 2), menuColor());  // rows 3..18 vertically
    EXPECT_EQ(img.pixelColor(10, 3), QColor(Qt::red));
    EXPECT_LT(darkest(img, captionArea()), 60);                                 // caption in the font colour
    EXPECT_EQ(darkest(img, QRect(20, 0, 4, kHeight)), qGray(kItemFill.rgb()));  // starts at x = 24
}

TEST(FlatMenu, SelectedItemIsFramedAndBold)
{
    const TFlatMenuItem item{"&Datei", true, false, redIcon()};
    const QImage img = render(item, QStyle::State_Enabled | QStyle::State_Selected);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kWidth - 1, kHeight - 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(kWidth - 2, 1), kSelectedFill);
    EXPECT_EQ(img.pixelColor(1, 1), kSelectedFill);  // no strip in the selection
    EXPECT_EQ(img.pixelColor(10, 11), QColor(Qt::red));
    EXPECT_LT(darkest(img, captionArea()), 60);

    // Bold: the caption covers more pixels than in the normal item.
    auto inked = [](const QImage& i) {
        int n = 0;
        for (int y = 3; y < kHeight - 1; ++y)
            for (int x = 24; x < kWidth - 2; ++x)
                n += qGray(i.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(inked(img), inked(render(item, QStyle::State_Enabled)));

    // Disabled and selected: grey text, no black inside.
    const QImage off = render({"&Datei", false, false, {}}, QStyle::State_Selected);
    const int v = darkest(off, captionArea().adjusted(0, 0, -2, -2));
    EXPECT_GE(v, 0x70);
    EXPECT_LT(v, qGray(kSelectedFill.rgb()) - 20);
}

TEST(FlatMenu, DisabledItemIsSilverAndSeparatorALine)
{
    const QImage off = render({"Drucken", false, false, {}}, QStyle::State_None);
    const int v = darkest(off, captionArea());
    EXPECT_GE(v, 0xB0);  // silver text
    EXPECT_LT(v, qGray(kItemFill.rgb()));

    const QImage sep = render({"-", true, true, {}}, QStyle::State_Enabled);
    const QColor line = menuColor();
    EXPECT_EQ(sep.pixelColor(kWidth - 1, kHeight / 2), line);
    EXPECT_EQ(sep.pixelColor(60, kHeight / 2), line);
    EXPECT_EQ(sep.pixelColor(60, kHeight / 2 - 2), kItemFill);
    EXPECT_EQ(sep.pixelColor(5, 2), line);  // the strip as for every other item
}

TEST(FlatMenu, AccelaratorIsUnderlinedAndNotDrawn)
{
    QImage plain = render({"Datei", true, false, {}}, QStyle::State_Enabled);
    QImage accel = render({"&Datei", true, false, {}}, QStyle::State_Enabled);
    // "&" takes no room: the two captions differ only by the underline under the "D".
    const QFontMetrics fm(QApplication::font());
    const int dWidth = fm.horizontalAdvance(QLatin1Char('D'));
    int differing = 0, outsideD = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (plain.pixel(x, y) != accel.pixel(x, y)) {
                ++differing;
                outsideD += x < 24 || x > 24 + dWidth;
            }
    EXPECT_GE(differing, dWidth / 2);
    EXPECT_EQ(outsideD, 0);
}

TEST(FlatMenu, MeasureAddsToWidthAndHeight)
{
    const QFontMetrics fm(QApplication::font());
    TFlatMenuItem item;
    item.Caption = "&Speichern";
    int width = 0, height = 19;
    MeasureFlatMenuItem(item, fm, width, height);
    EXPECT_EQ(width, fm.horizontalAdvance("&Speichern") + 36);
    EXPECT_EQ(height, 21);

    // A menu item: the same from its caption as stored.
    QAction action("&Speichern");
    width = 0;
    height = 19;
    MeasureFlatMenuItem(&action, fm, width, height);
    EXPECT_EQ(width, fm.horizontalAdvance("&Speichern") + 36);
    EXPECT_EQ(height, 21);
}

// A menu item's picture is the one its image list holds at its image index: none without an
// image list or below index 0; a menu item with a caption of its own shows its action's, and
// follows a new index or a new image list.
TEST(FlatMenu, MenuItemImagesComeFromTheActionsImageListAndIndex)
{
    TImageList images;
    images.Add(filled(Qt::red));
    images.Add(filled(Qt::blue));
    TImageList others;
    others.Add(filled(Qt::green));
    others.Add(filled(Qt::yellow));
    TActionList list;
    list.SetImages(&images);
    auto* open = new TAction(&list, "FileOpen1");
    open->SetCaption("Ö&ffnen");
    open->SetImageIndex(1);
    auto* none = new TAction(&list, "FileClose1");
    none->SetCaption("&Schließen");
    TActionList bare;
    auto* withoutList = new TAction(&bare, "Help1");
    withoutList->SetImageIndex(0);
    QMenu menu;
    QAction* own = AddActionItem(&menu, open, "Datei ö&ffnen");
    ASSERT_NE(own, open->qaction());

    EXPECT_EQ(pictureColour(GetMenuItemImages(open->qaction())), QColor(Qt::blue));
    EXPECT_EQ(pictureColour(GetMenuItemImages(own)), QColor(Qt::blue));
    EXPECT_TRUE(GetMenuItemImages(none->qaction()).isNull());  // index -1
    EXPECT_TRUE(GetMenuItemImages(withoutList->qaction()).isNull());
    EXPECT_TRUE(GetMenuItemImages(nullptr).isNull());

    open->SetImageIndex(0);
    EXPECT_EQ(pictureColour(GetMenuItemImages(own)), QColor(Qt::red));
    list.SetImages(&others);
    EXPECT_EQ(pictureColour(GetMenuItemImages(open->qaction())), QColor(Qt::green));
    EXPECT_EQ(pictureColour(GetMenuItemImages(own)), QColor(Qt::green));
    open->SetImageIndex(5);  // past the list's end
    EXPECT_TRUE(GetMenuItemImages(open->qaction()).isNull());
}

// Painting a menu item paints what it holds: its caption, state and the picture that
// GetMenuItemImages finds, in the strip of a normal item and framed in the selection.
TEST(FlatMenu, AMenuItemPaintsItsCaptionStateAndPicture)
{
    TImageList images;
    images.Add(filled(Qt::red));
    TActionList list;
    list.SetImages(&images);
    auto* print = new TAction(&list, "Print1");
    print->OnExecute = [](QObject*) {};
    print->SetCaption("&Drucken");
    print->SetImageIndex(0);
    QAction* item = print->qaction();
    const TFlatMenuItem same{"&Drucken", true, false, GetMenuItemImages(item)};
    for (QStyle::State state : {QStyle::State(QStyle::State_Enabled), QStyle::State_Enabled | QStyle::State_Selected}) {
        const QImage img = render(item, state);
        EXPECT_EQ(img, render(same, state));
        EXPECT_EQ(img.pixelColor(10, 11), QColor(Qt::red));
    }

    print->SetEnabled(false);
    TFlatMenuItem off = same;
    off.Enabled = false;
    EXPECT_EQ(render(item, QStyle::State_None), render(off, QStyle::State_None));
    EXPECT_GE(darkest(render(item, QStyle::State_None), captionArea()), 0xB0);  // silver caption

    QAction separator;
    separator.setSeparator(true);
    EXPECT_EQ(render(&separator, QStyle::State_Enabled),
              render(TFlatMenuItem{"", true, true, {}}, QStyle::State_Enabled));
}

TEST(FlatMenu, StyleGivesAMenuTheFlatLook)
{
    FlatMenuStyle style;
    QMenu menu;
    menu.setStyle(&style);
    menu.addAction(redIcon(), "&Neue Einheit");
    menu.addSeparator();
    menu.addAction("Einheit &löschen")->setEnabled(false);
    menu.addMenu("Weitere")->addAction("X");
    menu.adjustSize();
    menu.setActiveAction(menu.actions().first());
    const QImage img = menu.grab().toImage();
    SaveTestPicture(img, QStringLiteral("flatmenu"));

    const QRect first = menu.actionGeometry(menu.actions()[0]);
    EXPECT_EQ(img.pixelColor(first.left() + 1, first.top() + 1), kSelectedFill);
    EXPECT_EQ(img.pixelColor(first.topLeft()), QColor(Qt::black));
    const QRect third = menu.actionGeometry(menu.actions()[2]);
    EXPECT_EQ(img.pixelColor(third.right() - 2, third.top() + 1), kItemFill);
    EXPECT_GE(first.width(), QFontMetrics(menu.font()).horizontalAdvance("&Neue Einheit") + 36);
}

// Windows with flat popup menus share the program's one flat style, which lives as long as the
// program; the application's own style stays as it was: no menu style takes it over or draws in
// its place for the other widgets.
TEST(FlatMenu, WindowsShareOneStyleAndLeaveTheApplicationsStyleAlone)
{
    QStyle* app = QApplication::style();
    auto first = std::make_unique<TfrmKalMonat>(nullptr);
    auto second = std::make_unique<TfrmKalMonat>(nullptr);
    QStyle* menuStyle = first->PopupMenu1->style();
    EXPECT_NE(qobject_cast<FlatMenuStyle*>(menuStyle), nullptr);
    EXPECT_EQ(second->PopupMenu1->style(), menuStyle);
    EXPECT_EQ(QApplication::style(), app);
    EXPECT_EQ(app->proxy(), app);
    EXPECT_EQ(qobject_cast<QProxyStyle*>(app->parent()), nullptr) << "the application's style belongs to no menu style";

    first.reset();
    second.reset();
    TfrmKalMonat third(nullptr);
    EXPECT_EQ(third.PopupMenu1->style(), menuStyle);
}

// A window that names its menu's draw and measure handlers gets every item drawn and measured by
// them; the handlers see the item as the flat drawing does. Another menu keeps the plain look.
TEST(FlatMenu, AMenuWithHandlersIsDrawnAndMeasuredByThem)
{
    QStringList drawn, measured;
    QMenu menu;
    SetFlatMenuStyle(
        &menu,
        [&](const TFlatMenuItem& item, QPainter& canvas, const QRect& rect, QStyle::State state) {
            drawn << item.Caption;
            DrawFlatMenuItem(item, canvas, rect, state);
            canvas.fillRect(rect.left(), rect.top(), 3, 3, Qt::green);
        },
        [&](const TFlatMenuItem& item, const QFontMetrics& canvas, int& width, int& height) {
            measured << item.Caption;
            MeasureFlatMenuItem(item, canvas, width, height);
            width += 50;
        });
    menu.addAction("&Neue Einheit");
    menu.addAction("Löschen")->setEnabled(false);
    menu.adjustSize();
    const QImage img = menu.grab().toImage();

    EXPECT_TRUE(measured.contains("&Neue Einheit"));
    EXPECT_TRUE(drawn.contains("&Neue Einheit"));
    EXPECT_TRUE(drawn.contains("Löschen"));
    const QRect first = menu.actionGeometry(menu.actions()[0]);
    EXPECT_EQ(img.pixelColor(first.left() + 1, first.top() + 1), QColor(Qt::green));
    EXPECT_GE(first.width(), QFontMetrics(menu.font()).horizontalAdvance("&Neue Einheit") + 36 + 50);

    QMenu plain;
    SetFlatMenuStyle(&plain);
    plain.addAction("&Neue Einheit");
    plain.adjustSize();
    drawn.clear();
    const QImage other = plain.grab().toImage();
    EXPECT_TRUE(drawn.isEmpty());
    const QRect item = plain.actionGeometry(plain.actions()[0]);
    EXPECT_NE(other.pixelColor(item.left() + 1, item.top() + 1), QColor(Qt::green));
}
