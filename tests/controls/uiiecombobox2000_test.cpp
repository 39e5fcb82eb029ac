// The flat combo box: type-ahead completion as the user types, the flat border look, and the
// wheel that steps it only while it has the focus.
#include "controls/uiiecombobox2000.h"

#include "tests/controls/controltesthelpers.h"
#include "tests/support/mousewheel.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace controltest;

// Each case starts with rest set to "unchanged", so a found match must overwrite it. When nothing
// is found, rest is not checked, and FindCompletion may leave or clear it. The rest is cut from
// the item, not from the typed text: "banj" yields "o" from "Banjo".
TEST(ComboCompletion, FirstItemBeginningWithTheTypedText)
{
    const QStringList names = {"Apfel", "BANANE", "Banjo", "Meier", "M\u00FCller", "\u00C4rger"};
    struct Case {
        const char* typed;
        bool found;
        const char* rest;
    };
    const Case cases[] = {
        {"b", true, "ANANE"},  // first match in list order, rest in the item's case
        {"banj", true, "o"},       {"m", true, "eier"},
        {"m\u00FC", true, "ller"},  // umlauts compare without case too
        {"M\u00DC", true, "ller"}, {"\u00E4r", true, "ger"},
        {"x", false, ""},          {"Apfelbaum", false, ""},  // longer than every item
        {"APFEL", true, ""},                                  // a whole item completes with nothing
    };
    for (const Case& c : cases) {
        QString rest = "unchanged";
        const bool found = FindCompletion(QString::fromUtf8(c.typed), names, rest);
        EXPECT_EQ(found, c.found) << c.typed;
        if (c.found) {
            EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.typed;
        }
    }
}

namespace {

// Every test gets a box with five items and an empty text, so typed keys start on a blank edit.
struct ComboFixture {
    ComboFixture()
    {
        box.addItems({"Apfel", "BANANE", "Banjo", "Meier", "M\u00FCller"});
        box.SetText(QString());
    }
    QString text() const { return box.Text(); }
    // The selected part is the completed rest that the next typed key replaces. It is read through
    // SelStart and SelLength.
    QString selected() const { return box.Text().mid(box.SelStart(), box.SelLength()); }
    TUiIECombobox2000 box;
};

}  // namespace

// The typed "b" keeps its lower case, and "ANANE" is appended and selected (start 1, length 5).
// Typing "a" overwrites that selection, "ba" matches BANANE again, and the result is "baNANE".
// "nj" then moves the match on to "Banjo".
TEST(ComboCompletion, TypingCompletesAndKeepsTheUsersCase)
{
    ComboFixture f;
    type(&f.box, "b");
    EXPECT_EQ(f.text(), "bANANE");
    EXPECT_EQ(f.box.SelStart(), 1);
    EXPECT_EQ(f.box.SelLength(), 5);
    type(&f.box, "a");  // replaces the selected rest and completes again
    EXPECT_EQ(f.text(), "baNANE");
    EXPECT_EQ(f.selected(), "NANE");
    type(&f.box, "nj");
    EXPECT_EQ(f.text(), "banjo");
    EXPECT_EQ(f.selected(), "o");
}

TEST(ComboCompletion, UmlautCompletesMueller)
{
    ComboFixture f;
    type(&f.box, "m\u00FC");
    EXPECT_EQ(f.text(), "m\u00FCller");
    EXPECT_EQ(f.selected(), "ller");
}

TEST(ComboCompletion, DeletingDoesNotCompleteAgain)
{
    // Both delete keys remove the selected rest and leave "ba". LastKey records the key. A second
    // Backspace leaves "b", which would match BANANE, yet it stays uncompleted because the last
    // key was a delete key.
    for (int deleteKey : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
        ComboFixture f;
        type(&f.box, "ba");
        ASSERT_EQ(f.text(), "baNANE");
        key(&f.box, deleteKey);
        EXPECT_EQ(f.text(), "ba") << deleteKey;
        EXPECT_EQ(f.box.LastKey(), deleteKey);
        if (deleteKey == Qt::Key_Backspace) {
            key(&f.box, Qt::Key_Backspace);
            EXPECT_EQ(f.text(), "b");
        }
    }
}

// With a minimum of 3, the two typed characters "ba" stay as typed. The third, "n", reaches the
// minimum and completes to "banANE".
TEST(ComboCompletion, MinimumLength)
{
    ComboFixture f;
    f.box.SetMinLengthComplete(3);
    type(&f.box, "ba");
    EXPECT_EQ(f.text(), "ba");
    type(&f.box, "n");
    EXPECT_EQ(f.text(), "banANE");
}

// SetComplete(false) stops completion outright. A csDropDownList box still reports Complete() as
// true, yet it never asks OnComplete and selects nothing, because its text can only be one of its
// items.
TEST(ComboCompletion, SwitchedOffOrListOnlyNeverCompletes)
{
    ComboFixture off;
    off.box.SetComplete(false);
    type(&off.box, "ba");
    EXPECT_EQ(off.text(), "ba");

    ComboFixture list;
    list.box.SetStyle(csDropDownList);
    ASSERT_TRUE(list.box.Complete());
    int asked = 0;
    list.box.OnComplete = [&](QObject*, int, QString&, bool&) { ++asked; };
    type(&list.box, "b");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(list.box.SelLength(), 0);
    EXPECT_TRUE(list.box.Items().contains(list.text())) << "a list-only box shows only items";
}

// OnComplete receives the box, the key code and the proposed rest by reference. Setting doComplete
// to false keeps only the typed text. Replacing the rest inserts and selects the new text even
// though no item has it.
TEST(ComboCompletion, OnCompleteMayRefuseOrChangeTheCompletion)
{
    ComboFixture refuse;
    refuse.box.OnComplete = [&](QObject* sender, int key, QString& with, bool& doComplete) {
        EXPECT_EQ(sender, &refuse.box);
        EXPECT_EQ(key, int(Qt::Key_B));
        EXPECT_EQ(with, "ANANE");
        doComplete = false;
    };
    type(&refuse.box, "b");
    EXPECT_EQ(refuse.text(), "b");

    ComboFixture change;
    change.box.OnComplete = [](QObject*, int, QString& with, bool&) { with = "-eigen"; };
    type(&change.box, "b");
    EXPECT_EQ(change.text(), "b-eigen");
    EXPECT_EQ(change.selected(), "-eigen");
}

TEST(ComboCompletion, OnChangeFiresBeforeTheCompletion)
{
    ComboFixture f;
    QStringList seen;
    // OnChange records the text at each change. It sees "a" and then "ap", never the completed
    // "apfel", so it fires before the rest is appended.
    f.box.OnChange = [&](QObject*) { seen << f.box.Text(); };
    type(&f.box, "ap");
    EXPECT_EQ(seen, QStringList({"a", "ap"}));
    EXPECT_EQ(f.text(), "apfel");
}

TEST(FlatCombo, HotBorderAndDisabledColour)
{
    QWidget parent;
    // The parent gets a Window colour no system colour has, so a disabled box that paints with the
    // parent's colour can be told from clWindow.
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xEE, 0xCC));
    parent.setPalette(pal);
    TUiIECombobox2000 box(&parent);
    box.setGeometry(5, 5, 150, 22);
    box.SetFlat(true);
    box.SetStyle(csDropDownList);
    box.addItems({"Laufen", "Radfahren"});
    EXPECT_FALSE(box.Ctl3D());
    parent.show();

    // (0,0) is the outer frame pixel and (2,2) lies on the ring inside it.
    QImage img = render(&box);
    EXPECT_EQ(pixel(img, 0, 0), ColorToRGB(clBtnFace)) << "not hot: button-face frame";
    EXPECT_EQ(pixel(img, 2, 2), ColorToRGB(clWindow)) << "window-colour inner ring";
    // Entering makes the box hot and the frame sunken: shadow at the top-left, highlight at
    // (149,21), the last pixel of the 150 x 22 box.
    enter(&box);
    EXPECT_TRUE(box.Hot());
    img = render(&box);
    EXPECT_EQ(pixel(img, 0, 0), ColorToRGB(clBtnShadow)) << "hot: sunken edge";
    EXPECT_EQ(pixel(img, 149, 21), ColorToRGB(clBtnHighlight));
    leave(&box);
    EXPECT_FALSE(box.Hot());

    // Disabling turns ParentColor on and enabling turns it off again. (60,11) lies inside the box,
    // away from the frame.
    box.setEnabled(false);
    EXPECT_TRUE(box.ParentColor());
    img = render(&box);
    EXPECT_EQ(pixel(img, 60, 11), RGBColor(0xFF, 0xEE, 0xCC)) << "disabled: the parent's colour";
    box.setEnabled(true);
    EXPECT_FALSE(box.ParentColor());
    img = render(&box);
    EXPECT_EQ(pixel(img, 60, 11), ColorToRGB(clWindow)) << "enabled again: its own colour";
}

TEST(FlatCombo, TheWheelStepsItOnlyWithTheFocusAndElseScrollsThePage)
{
    // A list-only box and one that takes typing, as the statistics' view chooser and the import's
    // field boxes are.
    auto make = [](TComboBoxStyle style) {
        // Item 1 is selected, so a wheel step either way changes Text. The Text getter passed
        // below lets the helper see whether the box stepped. An empty string from the helper
        // counts as passing.
        auto* box = new TUiIECombobox2000;
        box->SetFlat(true);
        box->SetStyle(style);
        box->addItems({"Laufen", "Radfahren", "Schwimmen"});
        box->SetItemIndex(1);
        return box;
    };
    TUiIECombobox2000* list = make(csDropDownList);
    TUiIECombobox2000* typing = make(csDropDown);
    ScrollingPage page({list, typing});
    for (TUiIECombobox2000* box : {list, typing})
        EXPECT_EQ(WheelOverControlProblem(page.area, page.field, box, [box] { return box->Text(); }), "");
}

TEST(FlatCombo, Screenshot)
{
    QWidget w;
    w.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&w);
    // Each box is set flat and fixed at 160 x 22, so all five render the same size for the pixel
    // comparisons below.
    auto add = [&](TComboBoxStyle style, const QString& text) {
        auto* b = new TUiIECombobox2000(&w);
        b->SetFlat(true);
        b->SetStyle(style);
        b->addItems({"Laufen", "Radfahren", "Schwimmen"});
        b->SetText(text);
        b->setFixedSize(160, 22);
        layout->addWidget(b);
        return b;
    };
    add(csDropDownList, "Laufen");
    TUiIECombobox2000* hot = add(csDropDownList, "Radfahren");
    TUiIECombobox2000* editable = add(csDropDown, QString());
    TUiIECombobox2000* disabled = add(csDropDownList, "Schwimmen");
    TUiIECombobox2000* plain = add(csDropDownList, "Laufen");
    // add() made this box flat, so it is switched back to show the style's own frame.
    plain->SetFlat(false);
    w.show();
    enter(hot);
    // Typing "ra" completes to "radfahren" and keeps the typed lower-case "ra".
    type(editable, "ra");
    disabled->setEnabled(false);
    // The shot is saved before the checks run.
    saveShot(&w, QStringLiteral("flat_combo_states"));

    // The flat box shows a button-face frame, the hot one its sunken edge, the typed one the
    // completed item, the disabled one its parent's colour, the plain one the style's frame.
    auto* normal = qobject_cast<TUiIECombobox2000*>(layout->itemAt(0)->widget());
    // Item 0 of the layout is the first box added, the untouched flat one.
    EXPECT_EQ(pixel(render(normal), 0, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(pixel(render(hot), 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(editable->Text(), "radfahren") << "completed from the list, the typed part kept";
    // The disabled box must match the Window colour of its parent w, converted through FromQColor.
    EXPECT_EQ(pixel(render(disabled), 60, 11), FromQColor(w.palette().color(QPalette::Window)));
    EXPECT_NE(render(plain), render(normal)) << "the plain box is not flat";
}
