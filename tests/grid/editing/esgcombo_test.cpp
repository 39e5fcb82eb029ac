// The combo editor: its settings' rules, the colour of a disabled flat combo, the drop-down
// list's width, the frames while hovered, and owner-drawn items.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include "grid/editing/esgcombo.h"
#include "tests/support/qstringprinter.h"

namespace {

// A parent of a colour of its own with one combo in it, drawn offscreen.
struct ComboOnPanel {
    // The panel fills its background with its own yellow, so a pixel taken where a disabled flat
    // combo shows its parent reads as (255, 255, 0), a colour the combo's own colours in these
    // tests never give.
    QWidget panel;
    TESGComboBox* combo;
    ComboOnPanel()
    {
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 0));
        panel.setPalette(pal);
        panel.setAutoFillBackground(true);
        panel.resize(200, 60);
        // Owned by the panel, so it is freed with the fixture and needs no delete.
        combo = new TESGComboBox(&panel);
        combo->setGeometry(10, 10, 150, 24);
        // Shown before any test grabs, hovers or opens the list, so the combo is a visible widget
        // with its 150 x 24 geometry in place.
        panel.show();
    }
    // The colour inside the frames, left of the text.
    QColor inside() const { return combo->grab().toImage().pixelColor(4, combo->height() / 2); }
};

}  // namespace

// Besides the defaults, the button width follows a rule: 14 to 32 is kept, 13 and 33 fall back to
// the system width, and 0 leaves the width as it was.
TEST(ESGComboTest, DefaultsAndTheRulesOfItsSettings)
{
    TESGComboBox combo;
    EXPECT_TRUE(combo.Flat());
    EXPECT_FALSE(combo.Ctl3D());
    EXPECT_FALSE(combo.Etched());
    EXPECT_FALSE(combo.FocusBorder());
    EXPECT_FALSE(combo.AutoFocus());
    EXPECT_EQ(combo.Style(), csDropDown);
    EXPECT_EQ(combo.DropDownCount(), 8);
    EXPECT_EQ(combo.DropWidth(), 0);
    // The system width is the style's scroll bar extent plus 4; an extent of 16, for example,
    // gives 20.
    const int systemWidth = combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo) + 4;
    EXPECT_EQ(combo.ButtonWidth(), systemWidth);

    struct Case {
        int set;
        int result;
    };
    // The cases run in order on one combo, so each starts from the width the one before left; the
    // last sets 0 after 20 and still reads 20, which shows 0 is ignored rather than sent to the
    // system width.
    const Case widths[] = {{13, systemWidth}, {33, systemWidth}, {14, 14}, {32, 32}, {20, 20}, {0, 20}};
    for (const Case& c : widths) {
        combo.SetButtonWidth(c.set);
        EXPECT_EQ(combo.ButtonWidth(), c.result) << c.set;
    }

    // The version is read-only: neither SetVersion nor a write through the Qt property changes it,
    // even though setProperty reports success.
    EXPECT_EQ(combo.GetVersionNr(), 0x01020000u);
    EXPECT_EQ(combo.Version(), QStringLiteral("1.2.0.0"));
    combo.SetVersion(QStringLiteral("9.9.9.9"));
    EXPECT_EQ(combo.Version(), QStringLiteral("1.2.0.0"));
    EXPECT_TRUE(combo.setProperty("Version", QStringLiteral("2.0.0.0")));
    EXPECT_EQ(combo.property("Version").toString(), QStringLiteral("1.2.0.0"));

    // Flat and Ctl3D move together: leaving the flat look turns Ctl3D on.
    combo.SetFlat(false);
    EXPECT_TRUE(combo.Ctl3D());
}

TEST(ESGComboTest, EditFieldMovesWithTheLook)
{
    // Made flat and switched to the style's look, the edit field stands where the style puts it,
    // as in a combo that never was flat.
    QWidget form;
    // Two combos on one form: one switched from flat to the style's look and back, one never flat,
    // so the switched one can be compared with a plain one.
    auto* switched = new TESGComboBox(&form);
    auto* plain = new TESGComboBox(&form);
    plain->SetFlat(false);
    for (TESGComboBox* c : {switched, plain})
        c->setGeometry(0, 0, 150, 24);
    form.show();
    // The flat placement is taken before switching, so switching back can be checked against it.
    const QRect flatField = switched->lineEdit()->geometry();
    switched->SetFlat(false);
    EXPECT_EQ(switched->lineEdit()->geometry(), plain->lineEdit()->geometry());
    switched->SetFlat(true);
    EXPECT_EQ(switched->lineEdit()->geometry(), flatField);
}

TEST(ESGComboTest, DisabledFlatComboShowsItsParentsColour)
{
    ComboOnPanel f;
    f.combo->SetColor(clAqua);
    // inside() reads a painted pixel, so this checks what is drawn, not only the stored colour.
    EXPECT_EQ(f.inside(), ToQColor(clAqua));
    f.combo->setEnabled(false);
    EXPECT_TRUE(f.combo->ParentColor());
    EXPECT_EQ(f.inside(), QColor(255, 255, 0));
    f.combo->setEnabled(true);
    EXPECT_FALSE(f.combo->ParentColor());
    // The parent's colour shown while disabled does not overwrite the stored colour: Color() is
    // still clAqua once enabled again.
    EXPECT_EQ(f.combo->Color(), clAqua);
    EXPECT_EQ(f.inside(), ToQColor(clAqua));

    // Without the flat look the control keeps its own colour.
    f.combo->SetFlat(false);
    f.combo->setEnabled(false);
    EXPECT_FALSE(f.combo->ParentColor());
    // The non-flat case is checked through EffectiveColor and ParentColor instead of a pixel.
    EXPECT_EQ(f.combo->EffectiveColor(), clAqua);
}

TEST(ESGComboTest, DropWidthWidensTheListOnlyWhenPositive)
{
    TESGComboBox combo;
    // The list view's minimum width before any DropWidth is set; both 0 and -5 must leave it at
    // this value.
    const int systemWidth = combo.view()->minimumWidth();
    for (int w : {0, -5}) {
        combo.SetDropWidth(w);
        // DropWidth keeps the value as given, even when it is zero or negative; only the list's
        // width ignores it.
        EXPECT_EQ(combo.DropWidth(), w);
        EXPECT_EQ(combo.view()->minimumWidth(), systemWidth) << w;
    }
    combo.SetDropWidth(300);
    EXPECT_EQ(combo.view()->minimumWidth(), 300);
}

TEST(ESGComboTest, HoverChangesTheFramesOnlyWithFocusBorder)
{
    ComboOnPanel f;
    // Sends a QEnterEvent at (5, 5) with its screen position, or a plain Leave event; sendEvent
    // delivers at once, so MouseInControl can be checked on the next line.
    auto hover = [&](bool in) {
        if (in) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), f.combo->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(f.combo, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(f.combo, &e);
        }
    };
    // The picture with no hover and FocusBorder off; every later grab is compared with it.
    const QImage plain = f.combo->grab().toImage();
    hover(true);
    EXPECT_TRUE(f.combo->MouseInControl());
    // Without FocusBorder the hover flag is set, but the flat frames are drawn the same.
    EXPECT_EQ(f.combo->grab().toImage(), plain) << "flat frames kept";
    hover(false);
    EXPECT_FALSE(f.combo->MouseInControl());

    f.combo->SetFocusBorder(true);
    // Turning FocusBorder on changes nothing until the mouse is in the control.
    EXPECT_EQ(f.combo->grab().toImage(), plain);
    hover(true);
    const QImage hot = f.combo->grab().toImage();
    EXPECT_NE(hot, plain) << "a sunken border while hovered";
    // The hovered frame's top-left pixel is the button-shadow colour.
    EXPECT_EQ(hot.pixelColor(0, 0), ToQColor(clBtnShadow));
    hover(false);
    EXPECT_EQ(f.combo->grab().toImage(), plain);

    // A disabled combo does not light up.
    f.combo->setEnabled(false);
    hover(true);
    // Disabled, an enter event no longer sets MouseInControl.
    EXPECT_FALSE(f.combo->MouseInControl());
}

TEST(ESGComboTest, ItemsSortedAndOwnerDrawn)
{
    ComboOnPanel f;
    f.combo->SetItems({QStringLiteral("Rad"), QStringLiteral("laufen"), QStringLiteral("Schwimmen")});
    f.combo->SetSorted(true);
    // The sort ignores case: by plain character codes "Rad" would come before "laufen", since 'R'
    // is 0x52 and 'l' is 0x6C.
    EXPECT_EQ(f.combo->Items(),
              QStringList({QStringLiteral("laufen"), QStringLiteral("Rad"), QStringLiteral("Schwimmen")}));

    f.combo->SetStyle(csOwnerDrawFixed);
    // An owner-drawn style makes the combo not editable.
    EXPECT_FALSE(f.combo->isEditable());
    f.combo->SetItemHeight(21);
    // After sorting, index 1 is "Rad".
    f.combo->SetItemIndex(1);
    QList<int> drawn;
    TOwnerDrawState editState = 0;
    // The handler records each drawn index and the last state; with the list closed a grab paints
    // only the edit area, so it runs once, for item 1, with odComboBoxEdit set.
    f.combo->OnDrawItem = [&](QObject*, int index, QPainter&, const QRect&, TOwnerDrawState state) {
        drawn << index;
        editState = state;
    };
    f.combo->grab();
    EXPECT_EQ(drawn, QList<int>{1}) << "the chosen item in the edit area";
    EXPECT_TRUE(editState & odComboBoxEdit);
    // In the fixed owner-drawn style every row of the list is ItemHeight tall.
    EXPECT_EQ(f.combo->view()->sizeHintForRow(0), 21);
    EXPECT_EQ(f.combo->ItemHeight(), 21);

    f.combo->SetStyle(csOwnerDrawVariable);
    // In the variable style each row's height comes from OnMeasureItem, here 10 plus the index, so
    // row 2 is 12 tall.
    f.combo->OnMeasureItem = [](QObject*, int index, int& height) { height = 10 + index; };
    EXPECT_EQ(f.combo->view()->sizeHintForRow(2), 12);
}

TEST(ESGComboTest, KeyEventsMaySwallowOrChangeTheKey)
{
    ComboOnPanel f;
    f.combo->setFocus();
    int changes = 0;
    f.combo->OnChange = [&](QObject*) { ++changes; };
    // The handler may change the key through its reference: 'x' becomes a null QChar and is
    // swallowed, every other key is upper-cased.
    f.combo->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char('x'))
            key = QChar();
        else
            key = key.toUpper();
    };
    // Each event carries Qt::Key_A and only its text differs, so the text, not the key code,
    // decides what is typed; "a" and "b" give "AB", and OnChange fires only for those two.
    for (const char* t : {"a", "x", "b"}) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(t));
        QApplication::sendEvent(f.combo, &e);
    }
    EXPECT_EQ(f.combo->Text(), QStringLiteral("AB"));
    EXPECT_EQ(changes, 2);
}

TEST(ESGComboTest, AClickOnTheButtonOpensTheListAndTheReleaseLeavesItOpen)
{
    // The window system hands the release of the click to the open list (it holds the mouse):
    // the list stays open, in each look and style with a button.
    for (const bool flat : {true, false}) {
        for (const TComboBoxStyle style : {csDropDown, csDropDownList}) {
            SCOPED_TRACE(testing::Message() << "flat " << flat << " style " << style);
            ComboOnPanel p;
            p.combo->SetFlat(flat);
            p.combo->SetStyle(style);
            p.combo->SetItems({QStringLiteral("Rad"), QStringLiteral("Lauf")});
            // A point 4 pixels in from the right edge at half height, (146, 12) in a 150 x 24
            // combo, on the drop-down button in each look and style.
            const QPoint at(p.combo->width() - 4, p.combo->height() / 2);
            const QPoint global = p.combo->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(p.combo, &press);
            // ASSERT stops this case when the list did not open, as the release below would then
            // test nothing.
            ASSERT_TRUE(p.combo->view()->isVisible());
            // The list's top-level popup window gets the release, as the window system hands it
            // while the open list holds the mouse.
            QWidget* list = p.combo->view()->window();
            // The same screen point as the press, mapped into the popup's coordinates.
            const QPoint inList = list->mapFromGlobal(global);
            QMouseEvent release(QEvent::MouseButtonRelease, inList, global, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(list, &release);
            EXPECT_TRUE(p.combo->view()->isVisible());
            // Closes the list before the fixture for this case is destroyed.
            p.combo->hidePopup();
        }
    }
}
