// The edit with a button and the unit edit: a disabled editor, the button and F4, the unit menu,
// the layout of text, unit strip and button, and the caption's place on the speed button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "grid/editing/esgedit.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/qstringprinter.h"

namespace {

// Sends a press and a release at once; the text is what the edit inserts for the press.
void sendKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// A position of (-1, -1) means the widget's centre; a press reports the left button held, a
// release reports no button held, as after a real release.
void mouse(QWidget* w, QEvent::Type type, QPointF pos = {-1, -1})
{
    if (pos.x() < 0)
        pos = QRectF(w->rect()).center();
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w)
{
    mouse(w, QEvent::MouseButtonPress);
    mouse(w, QEvent::MouseButtonRelease);
}

// A window with the edit and a second edit before it.
template <class Edit>
struct Form {
    // The plain line edit sits before the tested edit in the layout, so the focus has somewhere to
    // go.
    QWidget window;
    QLineEdit* other;
    Edit* edit;
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit;
        edit = new Edit;
        layout->addWidget(other);
        layout->addWidget(edit);
        window.setGeometry(20, 20, 200, 80);
        FocusWindowAt(&window, edit);
    }
};

// The bounding box of the dark pixels of `image` within `area`.
QRect inkBox(const QImage& image, const QRect& area)
{
    // Joins a 1 x 1 rectangle for each pixel with a grey level under 100; no such pixel leaves an
    // empty QRect, which callers test with isEmpty.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(EsgEditBtnTest, DisabledEditorRefusesEveryEditButTheButtonAndF4Work)
{
    Form<TEsgEditBtn> f;
    // A new edit starts with the text "0".
    EXPECT_EQ(f.edit->Text(), QStringLiteral("0"));
    int clicks = 0;
    f.edit->OnClickBtn = [&](QObject* sender) {
        EXPECT_EQ(sender, f.edit);
        ++clicks;
    };
    QString pressed;
    f.edit->OnKeyPress = [&](QObject*, QChar& key) { pressed += key; };

    // Enabled first, so that each refusal below is the editor's and not the test's.
    f.edit->setText(QStringLiteral("12"));
    f.edit->setCursorPosition(2);
    sendKey(f.edit, Qt::Key_3, "3");
    EXPECT_EQ(f.edit->Text(), QStringLiteral("123"));
    EXPECT_EQ(pressed, QStringLiteral("3"));

    // From here each of seven edits (typing, Backspace, Delete, cut, paste, a drop and an
    // input-method commit) must leave "123".
    f.edit->SetEditorEnabled(false);
    // The clipboard holds "77", so a paste that got through would show, and a cut that got through
    // would put "123" there.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    QMimeData dropped;
    dropped.setText(QStringLiteral("9"));
    const std::function<void()> edits[] = {
        [&] { sendKey(f.edit, Qt::Key_4, "4"); },
        [&] { sendKey(f.edit, Qt::Key_Backspace, "\b"); },
        [&] {
            f.edit->setCursorPosition(0);
            sendKey(f.edit, Qt::Key_Delete);
        },
        [&] {
            f.edit->selectAll();
            sendKey(f.edit, Qt::Key_X, "\x18", Qt::ControlModifier);
        },
        [&] { sendKey(f.edit, Qt::Key_V, "\x16", Qt::ControlModifier); },
        [&] {
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.edit, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.edit, &drop);
        },
        [&] {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("5"));
            QApplication::sendEvent(f.edit, &commit);
        },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        // The caret goes back to the end before each edit, so typing and Backspace have text to
        // act on.
        f.edit->setCursorPosition(3);
        edits[i]();
        EXPECT_EQ(f.edit->Text(), QStringLiteral("123")) << "edit " << i;
    }
    // A refused cut leaves the clipboard without the edit's text.
    EXPECT_NE(QApplication::clipboard()->text(), QStringLiteral("123")) << "nothing was cut";
    // Return and Escape still reach the window (its default and cancel buttons).
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Unaccepted events go on to the parent, so the window's default and cancel buttons still
        // see Return and Escape.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "\x1b");
        QApplication::sendEvent(f.edit, &e);
        EXPECT_FALSE(e.isAccepted()) << key;
    }
    EXPECT_EQ(pressed, QStringLiteral("3")) << "no character reached OnKeyPress";

    // The button and F4 still work, each once.
    click(f.edit->Button()->Button());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.edit->hasFocus());
    // F4 fires the same handler as a click.
    sendKey(f.edit, Qt::Key_F4);
    EXPECT_EQ(clicks, 2);
    // A press on the button released away from it is no click.
    TExtSpeedButton* button = f.edit->Button()->Button();
    mouse(button, QEvent::MouseButtonPress);
    // The release is 10 pixels right of the button, outside it.
    mouse(button, QEvent::MouseButtonRelease, QPointF(button->width() + 10, 2));
    EXPECT_EQ(clicks, 2);
}

TEST(EsgEditBtnTest, ButtonAndTextPlacedByTheBorder)
{
    struct Case {
        TEditBorderStyle border;
        int buttonWidth;  // 0: not set
        QRect button;     // in a 120 x 30 edit
    };
    // The default button is 18 wide. With a single border it stands at x = 120 - 18 - 3 = 99, y =
    // 2, 25 high; without a border at x = 101, y = 0, 29 high.
    const Case cases[] = {
        {bsSingle, 0, QRect(120 - 18 - 3, 2, 18, 25)},
        {bsSingle, 25, QRect(120 - 25 - 3, 2, 25, 25)},
        {bsNone, 0, QRect(120 - 18 - 1, 0, 18, 29)},
    };
    for (const Case& c : cases) {
        TEsgEditBtn edit;
        edit.SetBorderStyle(c.border);
        if (c.buttonWidth)
            edit.SetButtonWidth(c.buttonWidth);
        edit.resize(120, 30);
        edit.show();
        // ButtonWidth reports what was set, 0 when unset, even though the button is then laid out
        // 18 wide.
        EXPECT_EQ(edit.ButtonWidth(), c.buttonWidth);
        EXPECT_EQ(edit.Button()->geometry(), c.button) << c.border << " " << c.buttonWidth;
        EXPECT_EQ(edit.Button()->Button()->geometry(), QRect(QPoint(0, 0), c.button.size())) << "the button fills it";
        // The right text margin covers the button plus at least 3 pixels.
        EXPECT_GE(edit.textMargins().right(), c.button.width() + 3) << "the text keeps clear of the button";
    }
    // A height of 4 is raised to MinHeight when the edit is shown.
    TEsgEditBtn small;
    small.resize(120, 4);
    small.show();
    EXPECT_EQ(small.height(), small.MinHeight()) << "a smaller height is raised";
}

TEST(EsgEditBtnTest, UnitPickedFromTheMenuUnderTheButton)
{
    Form<TEsgUnitEditBtn> f;
    int clicks = 0;
    f.edit->OnClickBtn = [&](QObject*) { ++clicks; };
    f.edit->SetUnits({QStringLiteral("kg"), QStringLiteral("g"), QStringLiteral("lb")});
    f.edit->SetUnitID(QStringLiteral("kg"));

    // With units set, the button opens UnitMenu instead of calling OnClickBtn.
    click(f.edit->Button()->Button());
    QMenu* menu = f.edit->UnitMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << a->text();
    EXPECT_EQ(entries, f.edit->Units());
    const QRect client = f.edit->ClientRect();
    // The menu opens 15 pixels left of the client area's right edge, just below it: a client rect
    // at (0, 0) of 100 x 20 gives (85, 20) in the edit's coordinates, mapped to the screen.
    EXPECT_EQ(menu->pos(), f.edit->mapToGlobal(QPoint(client.left() + client.width() - 15, client.bottom() + 1)));
    // Entry 1 is "g"; triggering it sets the unit before the menu is closed.
    menu->actions().at(1)->trigger();
    menu->close();
    EXPECT_EQ(f.edit->UnitID(), QStringLiteral("g"));
    EXPECT_EQ(clicks, 0) << "the unit menu takes the place of OnClickBtn";
    // Runs the deferred deletions, after which UnitMenu() is expected to return null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.edit->UnitMenu(), nullptr) << "the menu is gone after the pick";

    // F4 opens it too; dismissed, or empty, it changes nothing.
    sendKey(f.edit, Qt::Key_F4);
    ASSERT_NE(f.edit->UnitMenu(), nullptr);
    f.edit->UnitMenu()->close();
    EXPECT_EQ(f.edit->UnitID(), QStringLiteral("g"));
    // With no units, ClickButton may or may not make a menu; if it does, it has no entries, and
    // the unit and the click count stay as they were.
    f.edit->SetUnits({});
    f.edit->ClickButton();
    if (QMenu* empty = f.edit->UnitMenu()) {
        EXPECT_TRUE(empty->actions().isEmpty());
        empty->close();
    }
    EXPECT_EQ(f.edit->UnitID(), QStringLiteral("g"));
    EXPECT_EQ(clicks, 0);
}

TEST(EsgEditBtnTest, UnitStripBetweenTheRightAlignedTextAndTheButton)
{
    QWidget window;
    auto* edit = new TEsgUnitEditBtn(&window);
    edit->setGeometry(0, 0, 140, 26);
    window.show();
    // A new unit edit is right-aligned, with a 20-pixel unit strip.
    EXPECT_TRUE(edit->RightAlign());
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_EQ(edit->UnitSpace(), 20);
    const QRect strip = edit->UnitRect();
    EXPECT_EQ(strip.width(), 20);
    // The strip ends two pixels before the button's left edge and starts two pixels below the
    // client area's top.
    EXPECT_EQ(edit->Button()->x() - (strip.right() + 1), 2) << "two pixels between strip and button";
    EXPECT_EQ(strip.top(), edit->ClientRect().top() + 2);

    edit->setText(QStringLiteral("1234,5"));
    edit->setCursorPosition(6);
    edit->grab();  // lays the text out
    // With the caret at the end of "1234,5", its centre lies within 10 pixels left of the strip's
    // left edge, so the text ends just before the strip.
    EXPECT_LE(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), strip.left())
        << "the text ends before the strip";
    EXPECT_GT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), strip.left() - 10)
        << "right-aligned against it";

    // The unit is drawn in the strip, and only there.
    const QImage without = edit->grab().toImage();
    edit->SetUnitID(QStringLiteral("kg"));
    const QImage with = edit->grab().toImage();
    // The bounding box of every pixel that differs between the grabs without and with a unit; it
    // must lie inside the strip.
    QRect changed;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(strip.contains(changed)) << "changed " << changed.x() << "," << changed.y() << " " << changed.width()
                                         << "x" << changed.height();

    // A 30-pixel strip widens the right margin to the button plus 3 plus 30.
    edit->SetUnitSpace(30);
    EXPECT_EQ(edit->UnitRect().width(), 30);
    EXPECT_GE(edit->textMargins().right(), edit->Button()->width() + 3 + 30);
}

TEST(EsgEditBtnTest, CaptionAtTwoTwoAndAPixelOnWhilePressed)
{
    QFont font(QStringLiteral("Sans"), 9);
    // Without antialiasing the glyphs are solid pixels, so the grey threshold in inkBox finds the
    // same shape in the reference and the button.
    font.setStyleStrategy(QFont::NoAntialias);
    for (bool flat : {false, true}) {
        TExtSpeedButton button;
        button.SetFlat(flat);
        button.setFont(font);
        button.resize(40, 24);
        button.SetCaption(QStringLiteral("Ab"));
        // Where the caption lands when drawn with its top-left corner at (2, 2).
        QImage reference(button.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QPainter p(&reference);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRect(2, 2, 40, 24), Qt::AlignLeft | Qt::AlignTop, button.Caption());
        }
        // The 2-pixel border is left out, so the frame's dark pixels do not count as ink.
        const QRect inside = button.rect().adjusted(2, 2, -2, -2);
        const QRect expected = inkBox(reference, inside);
        // An empty box would match a button that draws nothing, so the case stops here.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(inkBox(button.grab().toImage(), inside), expected) << "flat " << flat;
        button.setDown(true);
        // Pressed, the caption moves one pixel right and one down.
        EXPECT_EQ(inkBox(button.grab().toImage(), inside), expected.translated(1, 1)) << "pressed, flat " << flat;
        button.setDown(false);
        // A checked (latched) button moves the caption the same as a pressed one.
        button.setCheckable(true);
        button.setChecked(true);
        EXPECT_EQ(inkBox(button.grab().toImage(), inside), expected.translated(1, 1)) << "latched, flat " << flat;
    }
}

TEST(EsgEditBtnTest, TabReachesTheEditsButNotTheirButtons)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* edit = new TEsgEditBtn;
    auto* unit = new TEsgUnitEditBtn;
    auto* last = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(edit), static_cast<QWidget*>(unit),
                       static_cast<QWidget*>(last)})
        layout->addWidget(w);
    // Tab is expected to visit first, edit, unit and last in that order, and no button inside the
    // two edits.
    EXPECT_EQ(KeyboardWalkProblem(&window, {first, edit, unit, last}), "");
}
