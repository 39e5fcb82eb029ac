// A window with one column per editor kind, edited as a user does it: each cell by the keyboard
// alone, then several by the mouse alone, in German settings. With ORV_TEST_PICTURES naming
// a folder, a picture of the window with each editor open is saved there to be looked at.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QCalendarWidget>
#include <QTableView>

#include "grid/display/extcgrid.h"
#include "grid/display/extrichedit.h"
#include "grid/display/rtfreader.h"
#include "grid/editing/celleditors.h"
#include "grid/editing/celleditors_std.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/grid/testlink.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testpictures.h"

namespace {

// One grid column of the test window: its header, the editor kind the column uses, and the text
// every data cell starts with.
struct Column {
    const char* header;
    TEditorType kind;
    QString cell;
};

// Entry i becomes grid column i+1, because column 0 is a narrow leading column. Steps and clicks
// name grid columns, so `columns[col - 1]` finds an entry. Reordering this table shifts every
// column number used below.
const Column columns[] = {
    {"Text", edNormal, QStringLiteral("Rad")},
    {"Spin", edSpinEdit, QStringLiteral("10")},
    {"Liste", edComboList, QStringLiteral("Rad")},
    {"Auswahl", edComboEdit, QStringLiteral("Rad")},
    {"Datum", edDateEdit, QStringLiteral("17.05.2024")},
    {"Zeit", edTimeEdit, QStringLiteral("10:30:00")},
    {"Knopf-Edit", edEditBtn, QStringLiteral("abc")},
    {"Einheit", edUnitEditBtn, QStringLiteral("12,5 kg")},
    {"Rich", edRichEdit, QStringLiteral("{\\rtf1 Text {\\b fett}}")},
    {"Haken", edCheckBox, QStringLiteral("N")},
    {"Knopf", edButton, QStringLiteral("Wahl")},
    {"Unicode", edUniEdit, QString()},
    {"Uni-Liste", edUniComboList, QStringLiteral("eins")},
    {"Eigen", edCustom, QStringLiteral("alt")},
    {"Komma-Spin", edFloatSpinEdit, QStringLiteral("1,50")},
    {"Zeit-Spin", edTimeSpinEdit, QStringLiteral("10:30:00")},
    {"Datum-Spin", edDateSpinEdit, QStringLiteral("17.05.2024")},
    {"Datum auf/ab", edDateEditUpDown, QStringLiteral("17.05.2024")},
    {"Zahl-Knopf", edNumericEditBtn, QStringLiteral("12")},
    {"Komma-Knopf", edFloatEditBtn, QStringLiteral("1,5")},
    {"Uni-Knopf", edUniEditBtn, QString()},
    {"Uni-Auswahl", edUniComboEdit, QStringLiteral("eins")},
};
constexpr int columnCount = int(std::size(columns));

class EditorWindow : public QWidget {
public:
    // The grid fills most of the window, and the line edit below it is a second focus target. The
    // mouse test clicks it to take the focus away from an open editor.
    TExtColumnGrid* g = new TExtColumnGrid(this);
    QLineEdit* below = new QLineEdit(this);
    TestLink link;
    // Counts calls of the grid's ellipsis event; the tests compare it after each button press.
    int ellipsis = 0;

    EditorWindow()
    {
        resize(1930, 330);
        g->setGeometry(4, 4, 1922, 280);
        below->setGeometry(4, 292, 300, 24);
        // One extra column for the leading column 0. Six rows: row 0 is not filled, and rows 1 to
        // 5 get the column's start text.
        g->SetColCount(columnCount + 1);
        g->SetRowCount(6);
        g->SetOptions(g->Options() | goEditing | goTabs);
        g->SetWordWrap(false);
        g->SetColWidths(0, 24);
        for (int i = 0; i < columnCount; ++i) {
            TGridColumnItem* item = g->Columns()[i + 1];
            item->Editor = columns[i].kind;
            item->SetHeader(QString::fromUtf8(columns[i].header));
            // The pickers show the check box in front of the date.
            const TEditorType k = columns[i].kind;
            // The widths leave room for the date pickers' check box in front of the date. For
            // example, a date column gets 110 px, a time column 96, a rich edit 100 and any other
            // kind 76.
            item->SetWidth(k == edRichEdit                                                   ? 100
                           : k == edDateEdit || k == edDateEditUpDown || k == edDateSpinEdit ? 110
                           : k == edTimeEdit                                                 ? 96
                                                                                             : 76);
        }
        // Grid columns 3 and 4 are "Liste" and "Auswahl". With items Rad/Lauf/Ski, Down from "Rad"
        // gives "Lauf", and list index 2 is "Ski".
        g->Columns()[3]->ComboItems.SetText(QStringLiteral("Rad\nLauf\nSki"));
        g->Columns()[4]->ComboItems.SetText(QStringLiteral("Rad\nLauf\nSki"));
        // Limits and step for the "Spin" column: two PageUp presses take 10 to 12, and one click
        // on the up button takes 10 to 11.
        g->Columns()[2]->SpinMin = 0;
        g->Columns()[2]->SpinMax = 50;
        g->Columns()[2]->SpinStep = 1;
        g->EditLink = &link;
        // Each ellipsis event counts one call and returns "Gewählt" through S. The push button
        // shows that as its caption, and the edit with a button gets it as its text.
        g->OnEllipsClick = [this](QObject*, int, int, QString& S) {
            ++ellipsis;
            S = QStringLiteral("Gewählt");
        };
        // The uni combo edit's items live on the shared editor of that kind, not in the column's
        // ComboItems. The cast is checked so a different editor type skips this.
        if (auto* uni = dynamic_cast<TUniComboCellEditor*>(GridCellEditor(*g, edUniComboEdit))) {
            uni->Combo()->Items().Add(QStringLiteral("eins"));
            uni->Combo()->Items().Add(QStringLiteral("zwei"));
        }
        // Cells are filled before the window is shown, so the first paint already has the start
        // texts.
        fill();
        show();
        // Made the active window by hand so focus and key handling work without a window system
        // activating it.
        QApplication::setActiveWindow(this);
    }
    void fill()
    {
        for (int i = 0; i < columnCount; ++i)
            for (int r = 1; r < g->RowCount(); ++r)
                g->SetCellText(i + 1, r, columns[i].cell);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        // An open drop-down takes the keys.
        QWidget* popup = QApplication::activePopupWidget();
        // The receiver is the open popup's focused child, else the popup itself, else the
        // application's focus widget. This mirrors where a real key press would land.
        QWidget* to = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
        // In this void helper a failed ASSERT only returns from `key`, so the test continues
        // without the key having been sent.
        ASSERT_NE(to, nullptr);
        // ShortcutOverride goes first, as with real input, so a widget can claim a key such as
        // Escape before a shortcut would take it.
        QKeyEvent over(QEvent::ShortcutOverride, k, mods, text);
        QApplication::sendEvent(to, &over);
        QKeyEvent down(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(to, &down);
        // The release goes to whatever has focus after the press, since the press may close the
        // editor and move focus. With no focus widget, no release is sent.
        if (QWidget* now = QApplication::focusWidget()) {
            QKeyEvent up(QEvent::KeyRelease, k, mods, text);
            QApplication::sendEvent(now, &up);
        }
        // Lets queued work run, such as deferred editor hiding or value commits, before the next
        // key or check.
        QApplication::processEvents();
    }
    void type(const QString& text)
    {
        // Each character is sent as a key with code 0 and only its text, so editors must read the
        // event text rather than the key code.
        for (const QChar c : text)
            key(0, Qt::NoModifier, QString(c));
    }
    void click(QWidget* w, const QPoint& at)
    {
        // A press gives the focus to what takes it by clicks, as the window system's press does.
        for (QWidget* f = w; f; f = f->parentWidget())
            if (f->focusPolicy() & Qt::ClickFocus) {
                f->setFocus(Qt::MouseFocusReason);
                break;
            }
        // Press and release use the local point and its global position; the release carries no
        // buttons held, as the button is up by then.
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
    // CellRect is in viewport coordinates, so its centre is clicked on the grid's viewport.
    void clickCell(int col, int row) { click(g->viewport(), g->CellRect(col, row).center()); }
    void shot(const QString& name)
    {
        // With no picture folder set, nothing is grabbed and the test runs without writing files.
        if (TestPictureFolder().isEmpty())
            return;
        SaveTestPicture(grab(), QStringLiteral("grid-shots/") + name);
        // An open drop-down is a window of its own.
        if (QWidget* popup = QApplication::activePopupWidget())
            SaveTestPicture(popup->grab(), QStringLiteral("grid-shots/") + name + QStringLiteral("-popup"));
    }
};

class GermanEditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's own format settings are swapped for German ones. The start texts such as
        // "17.05.2024" and "1,50" are written in that format, and results are compared in it.
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        // The program sets the toolkit's locale (the calendars' names) by the same rule.
        savedLocale_ = QLocale();
        // Qt's default locale is changed as well, so calendar day and month names follow the same
        // settings.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        FormatSettings() = saved_;
        QLocale::setDefault(savedLocale_);
    }
    TFormatSettings saved_;
    QLocale savedLocale_;
};

TEST_F(GermanEditorWindow, EveryEditorKindByTheKeyboardAlone)
{
    EditorWindow w;
    // One keyboard edit: the grid column, the keys sent, and either the expected cell text or a
    // check function used when `expected` is null.
    struct Step {
        int col;
        std::function<void(EditorWindow&)> edit;  // starts on the cell, the grid focused
        QString expected;                         // the cell afterwards; null: checked by `check`
        std::function<void(const QString&)> check = {};
    };
    // ß and € are typed into the wide edit, and the cell is expected to hold WideCellTextOf of the
    // same string.
    const QString wideSharp = QString::fromUtf8("\u00df\u20ac");
    // Typing a character on a focused cell starts editing and replaces its text. F2 opens the
    // editor on the existing text first. Return commits, except step 9, which leaves with Tab.
    const Step steps[] = {
        {1,
         [](EditorWindow& e) {
             e.type(QStringLiteral("Lauf"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("Lauf")},
        {2,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_PageUp);
             e.key(Qt::Key_PageUp);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("12")},
        {3,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Down);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("Lauf")},
        {4,
         [](EditorWindow& e) {
             e.type(QStringLiteral("Ski"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("Ski")},
        {5,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Up);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("18.05.2024")},
        {6,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Up);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("11:30:00")},
        {7,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_End);
             e.type(QStringLiteral("d"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("abcd")},
        {8,
         [](EditorWindow& e) {
             e.type(QStringLiteral("13"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("13 kg")},
        {9,
         [](EditorWindow& e) {
             e.type(QStringLiteral("Neu"));
             e.key(Qt::Key_Tab);
         },
         QString(),
         [](const QString& t) {
             EXPECT_EQ(RichTextPlain(t), QStringLiteral("Neu")) << t.toStdString();
             EXPECT_FALSE(t.contains(QLatin1String("\\b"))) << "typed over, in the format of the first character";
         }},
        {10,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("Y")},
        {11,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
             EXPECT_EQ(e.ellipsis, 1);
             auto* b = dynamic_cast<TButtonCellEditor*>(GridCellEditor(*e.g, edButton))->Button();
             EXPECT_EQ(b->text(), QStringLiteral("Gewählt"));
             e.key(Qt::Key_Down);
         },
         QStringLiteral("Wahl")},
        {12,
         [&](EditorWindow& e) {
             e.type(wideSharp);
             e.key(Qt::Key_Return);
         },
         WideCellTextOf(wideSharp)},
        {13,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Down);
             e.key(Qt::Key_Return);
         },
         WideCellTextOf(QStringLiteral("zwei"))},
        {14,
         [](EditorWindow& e) {
             e.type(QStringLiteral("neu"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("neu")},
        {15,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_PageUp);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("1,60")},
        {16,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Home);
             e.key(Qt::Key_PageUp);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("11:30:00")},
        {17,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Home);
             e.key(Qt::Key_PageUp);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("18.05.2024")},
        {18,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             EXPECT_FALSE(
                 dynamic_cast<TDateCellEditor*>(GridCellEditor(*e.g, edDateEditUpDown))->Picker()->calendarPopup())
                 << "arrows, no calendar";
             e.key(Qt::Key_Up);
             e.key(Qt::Key_Up);
             e.key(Qt::Key_Return);
         },
         QStringLiteral("19.05.2024")},
        {19,
         [](EditorWindow& e) {
             e.type(QStringLiteral("3a4"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("34")},
        {20,
         [](EditorWindow& e) {
             e.type(QStringLiteral("2,5,"));
             e.key(Qt::Key_Return);
         },
         QStringLiteral("2,5")},
        {21,
         [](EditorWindow& e) {
             e.type(QString::fromUtf8("\u0436"));
             e.key(Qt::Key_Return);
         },
         WideCellTextOf(QString::fromUtf8("\u0436"))},
        {22,
         [](EditorWindow& e) {
             e.key(Qt::Key_F2);
             e.key(Qt::Key_Down, Qt::AltModifier);
             e.key(Qt::Key_Down);
             e.key(Qt::Key_Return);
         },
         WideCellTextOf(QStringLiteral("zwei"))},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(columns[s.col - 1].header);
        // Each step starts with the grid focused on row 1 of its column; the ASSERT stops the test
        // if focus could not be set.
        w.g->setFocus();
        w.g->FocusCell(s.col, 1, true);
        ASSERT_TRUE(w.g->hasFocus());
        s.edit(w);
        const QString text = w.g->GetCellText(s.col, 1);
        if (s.check)
            s.check(text);
        else
            EXPECT_EQ(text, s.expected);
        // After each step the editor must be closed and the grid focused again. Later steps rely
        // on this to start from the grid.
        EXPECT_FALSE(w.g->EditorShown() || w.g->EditorMode()) << "editing ended";
        EXPECT_TRUE(w.g->hasFocus()) << "the grid has the focus back";
        // Escape in a newly opened editor leaves the cell of the next row alone.
        w.g->FocusCell(s.col, 2, true);
        w.key(Qt::Key_F2);
        w.shot(QStringLiteral("keyboard-%1").arg(s.col, 2, 10, QLatin1Char('0')));
        w.key(Qt::Key_Escape);
        EXPECT_EQ(w.g->GetCellText(s.col, 2), columns[s.col - 1].cell);
    }
    w.shot(QStringLiteral("keyboard-done"));
}

TEST_F(GermanEditorWindow, EditorsByTheMouseAlone)
{
    EditorWindow w;
    // With direct editing, one click on a cell opens its editor. Each case opens row 3 and leaves
    // by clicking column 1 of row 4.
    w.g->MouseActions.DirectEdit = true;
    auto open = [&](int col) {
        w.clickCell(col, 3);
        EXPECT_TRUE(w.g->EditorShown() || w.g->EditorMode()) << columns[col - 1].header;
    };

    // The spin's up button, then a click on another cell.
    open(2);
    auto* spin = dynamic_cast<TSpinCellEditor*>(GridCellEditor(*w.g, edSpinEdit))->Spin();
    ASSERT_TRUE(spin->isVisible());
    QWidget* up = spin->Button()->UpButton();
    // The click lands on the spin's own up button, so the value changes through the control;
    // leaving commits 11.
    w.click(up, up->rect().center());
    w.shot(QStringLiteral("mouse-spin"));
    w.clickCell(1, 4);
    EXPECT_EQ(w.g->GetCellText(2, 3), QStringLiteral("11"));

    // A list item picked from the open list.
    open(3);
    auto* combo = dynamic_cast<TComboCellEditor*>(GridCellEditor(*w.g, edComboList))->Combo();
    // The list is opened through the combo itself, and then a real click on row 2 of its view
    // picks "Ski" and closes it.
    combo->showPopup();
    w.shot(QStringLiteral("mouse-list"));
    QAbstractItemView* view = combo->view();
    const QRect item = view->visualRect(view->model()->index(2, 0));
    w.click(view->viewport(), item.center());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ski"));
    EXPECT_FALSE(view->isVisible());
    // The window is active again once the list closed (the window system does that).
    QApplication::setActiveWindow(&w);
    w.clickCell(1, 4);
    EXPECT_EQ(w.g->GetCellText(3, 3), QStringLiteral("Ski"));

    // The check box ticked by a click on it.
    open(10);
    auto* box = dynamic_cast<TCheckCellEditor*>(GridCellEditor(*w.g, edCheckBox))->CheckBox();
    // The click lands near the check box's left edge at mid height, and ticking it makes the cell
    // "Y".
    w.click(box, QPoint(8, box->height() / 2));
    w.shot(QStringLiteral("mouse-check"));
    w.clickCell(1, 4);
    EXPECT_EQ(w.g->GetCellText(10, 3), QStringLiteral("Y"));

    // The push button clicked.
    open(11);
    auto* button = dynamic_cast<TButtonCellEditor*>(GridCellEditor(*w.g, edButton))->Button();
    w.click(button, button->rect().center());
    EXPECT_EQ(w.ellipsis, 1);
    EXPECT_EQ(button->text(), QStringLiteral("Gewählt"));
    w.shot(QStringLiteral("mouse-button"));
    w.clickCell(1, 4);
    // The button's caption changed, but the cell text is unchanged.
    EXPECT_EQ(w.g->GetCellText(11, 3), QStringLiteral("Wahl"));

    // The edit with a button: its button hands the text to the ellipsis event.
    open(7);
    auto* edit = dynamic_cast<TEditBtnCellEditor*>(GridCellEditor(*w.g, edEditBtn))->Edit();
    QWidget* dots = edit->Button()->Button();
    w.click(dots, dots->rect().center());
    EXPECT_EQ(w.ellipsis, 2);
    w.shot(QStringLiteral("mouse-editbtn"));
    w.clickCell(1, 4);
    // The edit's dots button hands its text to the ellipsis event, and the returned "Gewählt"
    // becomes the committed cell text.
    EXPECT_EQ(w.g->GetCellText(7, 3), QStringLiteral("Gewählt"));

    // A day picked in the date picker's calendar, opened by its arrow.
    open(5);
    auto* picker = dynamic_cast<TDateCellEditor*>(GridCellEditor(*w.g, edDateEdit))->Picker();
    // A click 6 px from the picker's right edge hits its arrow; the ASSERT stops the test if no
    // calendar opened.
    w.click(picker, QPoint(picker->width() - 6, picker->height() / 2));
    ASSERT_TRUE(picker->DroppedDown());
    // The calendar's day grid is found as its first QTableView child; the search fails the test if
    // there is none.
    auto* days = picker->calendarWidget()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QModelIndex twentieth;
    // Only rows 2 to 4 are accepted, so a "20" from the month before or after, in the outer rows,
    // is never chosen. The break leaves the inner loop, and the outer condition then stops the
    // scan.
    for (int r = 1; r < days->model()->rowCount() && !twentieth.isValid(); ++r)
        for (int c = 0; c < days->model()->columnCount(); ++c) {
            const QModelIndex i = days->model()->index(r, c);
            // The 20th of the month shown, not a day of the month before or after.
            if (i.data().toString() == QLatin1String("20") && r > 1 && r < 5) {
                twentieth = i;
                break;
            }
        }
    ASSERT_TRUE(twentieth.isValid());
    w.shot(QStringLiteral("mouse-calendar"));
    w.click(days->viewport(), days->visualRect(twentieth).center());
    EXPECT_FALSE(picker->DroppedDown());
    QApplication::setActiveWindow(&w);
    w.clickCell(1, 4);
    // The calendar opened on May 2024, the cell's month, so the 20th commits as 20.05.2024.
    EXPECT_EQ(w.g->GetCellText(5, 3), QStringLiteral("20.05.2024"));

    // The wide edit's button works the same way.
    open(21);
    auto* wide = dynamic_cast<TUniCellEditor*>(GridCellEditor(*w.g, edUniEditBtn))->EditBtn();
    QWidget* wideDots = wide->Button()->Button();
    w.click(wideDots, wideDots->rect().center());
    EXPECT_EQ(w.ellipsis, 3);
    w.shot(QStringLiteral("mouse-unieditbtn"));
    w.clickCell(1, 4);
    // The wide cell is read back through CellWideText to compare with the handler's plain
    // "Gewählt".
    EXPECT_EQ(CellWideText(w.g->GetCellText(21, 3)), QStringLiteral("Gewählt"));

    // Opened and left by clicks alone, the other cells keep their texts byte for byte.
    for (int col : {4, 6, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}) {
        open(col);
        w.shot(QStringLiteral("mouse-open-%1").arg(col, 2, 10, QLatin1Char('0')));
        w.click(w.below, QPoint(5, 5));
        EXPECT_FALSE(w.g->EditorShown()) << columns[col - 1].header;
        EXPECT_EQ(w.g->GetCellText(col, 3), columns[col - 1].cell) << columns[col - 1].header;
    }
}

}  // namespace
