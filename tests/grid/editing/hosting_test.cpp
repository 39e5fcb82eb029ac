// Editor hosting: which editor a cell gets, where it sits, the key that opened it, what it hands
// back (only what the user changed), and the moves between cells with their events and the
// editing option by cell.
#include <gtest/gtest.h>

#include <map>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include "grid/display/extgrid.h"
#include "grid/display/extrichedit.h"
#include "grid/editing/celleditors.h"
#include "grid/editing/celleditors_std.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/qstringprinter.h"

namespace {

// Every test built on this fixture runs with the German format settings in force. SetUp saves the
// process-wide settings and TearDown puts them back, so tests after it see the settings unchanged
// whatever order they run in. Gtest runs TearDown even when an ASSERT ends the body early. Tests
// under it use texts such as "3,14159" and "01.02.2024".
class GermanSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy is taken before the overwrite; taken after it, TearDown would restore the
        // German settings and leak them into later tests.
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
    }
    void TearDown() override { FormatSettings() = saved_; }
    // Owned by the fixture so that it lives from SetUp to TearDown.
    TFormatSettings saved_;
};

// A grid whose cells open the given kind.
void editedWith(TExtStringGrid& g, TEditorType kind)
{
    // Only the kind the grid falls back to is set here, so cells for which nothing else picks a
    // kind open this one.
    g.DefaultEditor = kind;
    // OR-ing keeps whatever options the grid already had and adds only goEditing; without it no
    // editor opens at all.
    g.SetOptions(g.Options() | goEditing);
    // The grid is shown because the tests check isVisible on hosted editors, which stays false
    // while a parent is hidden.
    g.show();
}

// A grid whose cells open the given kind, alone in the active window, so that the focus moves
// between it and its editors as under a window system.
struct ActiveGrid {
    // Declared before g so that it is built first: g's initializer passes its address as the
    // parent.
    QWidget window;
    // The grid is a child of window, and Qt deletes it with the window, so the struct needs no
    // destructor of its own.
    TExtStringGrid* g = new TExtStringGrid(&window);
    explicit ActiveGrid(TEditorType kind)
    {
        // The grid fills the whole window, so that presses in its viewport and focus changes land
        // on the grid and not on empty window space.
        window.resize(420, 300);
        g->resize(420, 300);
        g->DefaultEditor = kind;
        g->SetOptions(g->Options() | goEditing);
        window.show();
        // Without a window system nothing becomes active by itself; this call lets setFocus and
        // hasFocus behave in the tests that need real focus moves.
        QApplication::setActiveWindow(&window);
    }
};

// Opens the editor over a cell, as F2 or a click on the current cell does.
void openAt(TExtStringGrid& g, int ACol, int ARow)
{
    // The cell is made current first because ShowEditor opens over the current cell, not over one
    // passed to it.
    g.FocusCell(ACol, ARow, true);
    g.ShowEditor();
}

// SplitUnitText takes only a leading number as the value, with "." or "," as the decimal mark and
// an optional minus sign, and the rest becomes the unit, leading space included. Traced cases:
// "m2" has its digit at the end, so all of it is unit; "-" alone is no number; "3 x 2" stops after
// "3". Because the unit keeps its space, joining the parts gives the exact input back in every
// row.
TEST(UnitText, TheValueIsTheLeadingNumberAndJoiningGivesTheTextBack)
{
    struct Case {
        QString text, value, unit;
    };
    const Case cases[] = {
        {QStringLiteral("12.5 kg"), QStringLiteral("12.5"), QStringLiteral(" kg")},
        {QStringLiteral("1,5 m"), QStringLiteral("1,5"), QStringLiteral(" m")},
        {QStringLiteral("kg"), QString(), QStringLiteral("kg")},
        {QStringLiteral("m2"), QString(), QStringLiteral("m2")},
        {QString::fromUtf8("-3 \u00b0C"), QStringLiteral("-3"), QString::fromUtf8(" \u00b0C")},
        {QStringLiteral("-"), QString(), QStringLiteral("-")},
        {QStringLiteral("42"), QStringLiteral("42"), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral("3 x 2"), QStringLiteral("3"), QStringLiteral(" x 2")},
    };
    for (const Case& c : cases) {
        // Each row checks the split both ways: the parts, and that joining them round-trips to the
        // original text, the empty one included.
        const TUnitText parts = SplitUnitText(c.text);
        EXPECT_EQ(parts.Value, c.value) << qPrintable(c.text);
        EXPECT_EQ(parts.Unit, c.unit) << qPrintable(c.text);
        EXPECT_EQ(JoinUnitText(parts.Value, parts.Unit), c.text);
    }

    // The unit editor shows the two parts and hands the joined text back once changed.
    TExtStringGrid g;
    // This test runs without the German fixture, so "1,5" is taken as a number only because the
    // split accepts a comma in any settings.
    editedWith(g, edUnitEditBtn);
    g.SetCellText(1, 1, QStringLiteral("1,5 m"));
    openAt(g, 1, 1);
    // The editor is fetched only after opening, and the cast yields null if the grid hosts another
    // class for this kind; the ASSERT then stops the test before the null pointer is used.
    auto* unit = dynamic_cast<TUnitCellEditor*>(GridCellEditor(g, edUnitEditBtn));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Edit()->text(), QStringLiteral("1,5"));
    // The unit is kept apart from the edited value, space included, so the user changes only the
    // number.
    EXPECT_EQ(unit->Edit()->UnitID(), QStringLiteral(" m"));
    unit->Edit()->setText(QStringLiteral("2,5"));
    // Closing writes the joined text: "2,5" plus " m" gives "2,5 m".
    g.HideInplaceEditor();
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("2,5 m"));
}

// ListItemPosition returns the text's index when the list holds it, whatever the default.
// Otherwise it returns the default when the default lies inside the list, 0 for a default of -1,
// and -1 for a default out of range. Traced: "Ski" with 7 in a three-item list gives -1, and an
// empty list gives -1 even for a default of -1.
TEST(ListPosition, TheTextsItemElseTheDefault)
{
    const QStringList items{QStringLiteral("Rad"), QStringLiteral("Lauf"), QStringLiteral("Schwimmen")};
    struct Case {
        QString text;
        int defaultPosition;
        int position;
    };
    const Case cases[] = {
        {QStringLiteral("Lauf"), -1, 1}, {QStringLiteral("Lauf"), 2, 1}, {QStringLiteral("Ski"), -1, 0},
        {QStringLiteral("Ski"), 2, 2},   {QStringLiteral("Ski"), 7, -1}, {QString(), -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListItemPosition(items, c.text, c.defaultPosition), c.position)
            << qPrintable(c.text) << c.defaultPosition;
    EXPECT_EQ(ListItemPosition({}, QStringLiteral("Rad"), -1), -1);

    // A list over a cell that holds no item shows the first item, and leaving it without a pick
    // keeps the cell's text.
    TExtStringGrid g;
    editedWith(g, edComboList);
    g.SetCellText(1, 1, QStringLiteral("Ski"));
    auto* list = dynamic_cast<TComboCellEditor*>(GridCellEditor(g, edComboList));
    ASSERT_NE(list, nullptr);
    list->Combo()->SetItems(items);
    // Counts OnCellValidate calls; a write to the cell is attempted only when the editor reports a
    // change, so this count tells whether one happened.
    int validations = 0;
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++validations; };
    openAt(g, 1, 1);
    // "Ski" is not in the list and DefaultListPosition is left as it is, so the first item shows,
    // as in the table's "Ski", -1 row.
    EXPECT_EQ(list->Combo()->ItemIndex(), 0);
    g.HideInplaceEditor();
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("Ski"));
    // Showing the first item on opening does not count as a change, so nothing is validated and
    // "Ski" stays.
    EXPECT_EQ(validations, 0);
    // A pick is written.
    openAt(g, 1, 1);
    list->Combo()->SetItemIndex(2);
    // A real pick is a change, so it is validated once and written: index 2 is "Schwimmen".
    g.HideInplaceEditor();
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("Schwimmen"));
    EXPECT_EQ(validations, 1);
    // A grid-wide default makes an unmatched text open on item 1, "Lauf", instead of the first
    // item.
    g.DefaultListPosition = 1;
    g.SetCellText(1, 2, QStringLiteral("Ski"));
    openAt(g, 1, 2);
    EXPECT_EQ(list->Combo()->ItemIndex(), 1);
}

using UntouchedEditors = GermanSettings;

// Editors that cannot show the cell's text as it stands display a value of their own: a spin for
// "n/a", a date picker for an empty cell. Leaving without touching must write none of that back,
// neither the editor's own rendering of the text nor a changed-cells notice. Each case gets a
// fresh grid so no editor state carries from one kind to the next.
TEST_F(UntouchedEditors, LeavingAnEditorUnchangedLeavesTheCellAsItWas)
{
    struct Case {
        TEditorType kind;
        QString text;
    };
    const Case cases[] = {
        {edSpinEdit, QStringLiteral("n/a")},
        {edSpinEdit, QStringLiteral("250")},
        {edFloatSpinEdit, QStringLiteral("3,14159")},
        {edDateSpinEdit, QString()},
        {edDateEdit, QString()},
        {edDateEditUpDown, QStringLiteral("kein Datum")},
        {edTimeEdit, QString()},
        {edComboEdit, QStringLiteral("frei")},
        {edEditBtn, QStringLiteral("x")},
        {edUnitEditBtn, QStringLiteral("m2")},
        {edUniEdit, WideCellTextOf(QString::fromUtf8("\u03b1\u03b2"))},
        {edUniComboList, QStringLiteral("kein Eintrag")},
        {edUniEditBtn, QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        TExtStringGrid g;
        editedWith(g, c.kind);
        g.SetCellText(1, 1, c.text);
        int notices = 0;
        // Counts OnCellsChanged notices; any write on closing would raise it above zero.
        g.OnCellsChanged = [&](QObject*, const QRect&) { ++notices; };
        openAt(g, 1, 1);
        EXPECT_TRUE(g.EditorShown()) << c.kind;
        g.HideInplaceEditor();
        EXPECT_FALSE(g.EditorShown()) << c.kind;
        EXPECT_EQ(g.GetCellText(1, 1), c.text) << c.kind;
        // Kept separate from the text check, because a write of the identical text would leave the
        // text equal yet still send a notice.
        EXPECT_EQ(notices, 0) << c.kind;
    }
}

// Runs with the German settings, so dates read as day.month.year, as the "11.12.2026" below shows.
TEST_F(UntouchedEditors, DatesShowTodayOnAnEmptyCellAndTimesKeepTheirFormat)
{
    TExtStringGrid g;
    editedWith(g, edDateEdit);
    openAt(g, 1, 1);
    auto* date = dynamic_cast<TDateCellEditor*>(GridCellEditor(g, edDateEdit));
    ASSERT_NE(date, nullptr);
    // The int casts drop the fraction of the day, so only the day is compared and the clock time
    // of the picker does not matter.
    EXPECT_EQ(int(date->Picker()->DateTime()), int(Date())) << "an empty cell shows today";
    g.HideInplaceEditor();
    // Showing today was not the user's change, so the empty cell stays empty.
    EXPECT_EQ(g.GetCellText(1, 1), QString());

    // Unchecking empties a cell with a date.
    g.SetCellText(1, 2, QStringLiteral("11.12.2026"));
    openAt(g, 1, 2);
    EXPECT_EQ(date->Picker()->text(), QStringLiteral("11.12.2026"));
    // Unchecking is the change here, and what it writes is the empty text, not the date still in
    // the picker.
    date->SetChecked(false);
    g.HideInplaceEditor();
    EXPECT_EQ(g.GetCellText(1, 2), QString());

    // A time in the picker's own format; the format settings stay as they were.
    g.DefaultEditor = edTimeEdit;
    auto* time = dynamic_cast<TDateCellEditor*>(GridCellEditor(g, edTimeEdit));
    ASSERT_NE(time, nullptr);
    // Set before opening so that the picker both reads "09:15" and writes its value in this
    // format.
    time->Format = QStringLiteral("HH:mm");
    // Taken before the edit so that a temporary change to the global time format during the write
    // can be detected.
    const QString longTime = FormatSettings().LongTimeFormat;
    g.SetCellText(1, 3, QStringLiteral("09:15"));
    openAt(g, 1, 3);
    TDateTime t = 0;
    // The ASSERT guards t: on a false return the encoded time would not be 14:30 and the later
    // check would mislead.
    ASSERT_TRUE(TryEncodeTime(14, 30, 0, 0, t));
    time->Picker()->SetDateTime(t);
    QString formatWhileValidating;
    // The handler reads the global setting at the moment of validation, the only time a temporary
    // swap would be visible.
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool&) {
        formatWhileValidating = FormatSettings().LongTimeFormat;
    };
    g.HideInplaceEditor();
    EXPECT_EQ(formatWhileValidating, longTime) << "a handler sees the format settings as they are";
    // Written in the picker's "HH:mm", so the text has no seconds even though the long time format
    // may carry them.
    EXPECT_EQ(g.GetCellText(1, 3), QStringLiteral("14:30"));
    EXPECT_EQ(FormatSettings().LongTimeFormat, longTime);
}

TEST(EditorPlace, TheButtonCoversTheGridLinesTheOthersStayInside)
{
    // Worked numbers for the three expectations that follow.
    const QRect r(40, 20, 64, 21);  // a cell of 64 by 21 pixels, its grid lines included
    // The button grows one pixel up and left, to (39,19), and one pixel in each size, so its right
    // and bottom edges stay at 103 and 40: it covers the grid lines at the top and left.
    EXPECT_EQ(EditorBounds(edButton, r), QRect(39, 19, 65, 22));
    // A spin keeps the cell's top-left and loses one pixel in width and height, leaving the right
    // and bottom grid line free.
    EXPECT_EQ(EditorBounds(edSpinEdit, r), QRect(40, 20, 63, 20));
    // With the extra arguments 2 and 2 the box starts four pixels further in at left and top, at
    // 44 and 24, and ends two pixels short of the spin box's right and bottom, at 100 and 37.
    EXPECT_EQ(EditorBounds(edUniEdit, r, 2, 2), QRect(44, 24, 57, 14));

    // Over a merged cell every editor spans the whole area.
    TExtStringGrid g;
    g.SetOptions(g.Options() | goEditing);
    g.show();
    // Cell (1,1) belongs to the merged block whatever the other arguments mean, so
    // MergedCellRect(1,1) gives the area every editor must span.
    g.MergeCells(1, 1, 2, 2);
    const QRect merged = g.MergedCellRect(1, 1);
    for (TEditorType kind : {edComboEdit, edSpinEdit, edDateEdit, edEditBtn, edButton}) {
        g.DefaultEditor = kind;
        openAt(g, 1, 1);
        ASSERT_NE(g.ActiveEditorControl(), nullptr) << kind;
        const QRect placed = g.ActiveEditorControl()->geometry();
        if (kind == edButton) {
            // The merged area follows the same rule as a single cell: one pixel further up and
            // left, the same right and bottom.
            EXPECT_EQ(placed, merged.adjusted(-1, -1, 0, 0)) << kind;
        } else {
            EXPECT_EQ(placed.topLeft(), merged.topLeft()) << kind;
            EXPECT_EQ(placed.width(), merged.width() - 1) << kind;
            // Only an upper bound for the height: combos, spins and pickers may be shorter than
            // the merged area, while their width and top-left are fixed.
            EXPECT_LE(placed.height(), merged.height() - 1) << kind;
        }
        // Closed before the next kind so the next openAt builds the editor from the new
        // DefaultEditor.
        g.HideInplaceEditor();
    }
    // The default inplace edit, opened by F2 or by a typed key, leaves the cell's right and bottom
    // pixel to the grid lines the grid paints there, on a single cell and on a merged one.
    g.DefaultEditor = edNormal;
    // Row 1 lies in the merged block and row 5 is a plain cell, so both shapes are checked with
    // both keys.
    for (const int row : {1, 5}) {
        for (const int key : {int(Qt::Key_F2), int(Qt::Key_A)}) {
            g.FocusCell(1, row, true);
            // F2 carries no text and only opens; "a" carries a character, so the edit opens by
            // typing, a separate path through the grid.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_A ? QStringLiteral("a") : QString());
            QApplication::sendEvent(&g, &press);
            ASSERT_TRUE(g.EditorMode()) << row << " " << key;
            const QRect cell = g.MergedCellRect(1, row);
            // The edit must be exactly one pixel narrower and lower than the cell, not merely
            // inside it.
            EXPECT_EQ(g.InplaceEditor()->geometry(), QRect(cell.topLeft(), cell.size() - QSize(1, 1)))
                << row << " " << key;
            g.HideInplaceEditor();
        }
    }
}

// The cell holds "12" and the key "7" reaches the grid, not an editor. For kinds that take the
// key, the editor must read exactly "7", so the key replaces the text and is not appended to give
// "127". The other kinds must show no "7" at all, since they have their own text such as a date or
// a caption.
TEST(EditorHosting, TheKeyThatOpensAnEditorIsItsFirstInput)
{
    struct Case {
        TEditorType kind;
        bool receives;
    };
    for (const Case c :
         {Case{edComboEdit, true}, Case{edSpinEdit, true}, Case{edEditBtn, true}, Case{edUnitEditBtn, true},
          Case{edUniEdit, true}, Case{edUniComboEdit, false}, Case{edDateEdit, false}, Case{edButton, false},
          Case{edRichEdit, true}, Case{edTimeEdit, false}, Case{edCheckBox, false}}) {
        TExtStringGrid g;
        editedWith(g, c.kind);
        g.SetCellText(1, 1, QStringLiteral("12"));
        g.FocusCell(1, 1, true);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        // Sent to the grid itself, as the grid has the focus when the user types over a current
        // cell.
        QApplication::sendEvent(&g, &press);
        // Lets any posted events from opening run, in case the key is handed to the editor after
        // the open.
        QApplication::processEvents();
        ASSERT_TRUE(g.EditorShown()) << c.kind;
        QString text;
        // The first cast that matches picks the widget whose text is read; the rich edit is
        // reached through ActiveEditorControl instead of GridCellEditor.
        if (auto* combo = dynamic_cast<TComboCellEditor*>(GridCellEditor(g, c.kind)))
            text = combo->Combo()->currentText();
        else if (auto* spin = dynamic_cast<TSpinCellEditor*>(GridCellEditor(g, c.kind)))
            text = spin->Spin()->text();
        else if (auto* unit = dynamic_cast<TUnitCellEditor*>(GridCellEditor(g, c.kind)))
            text = unit->Edit()->text();
        else if (auto* edit = dynamic_cast<TEditBtnCellEditor*>(GridCellEditor(g, c.kind)))
            text = edit->Edit()->text();
        else if (auto* wide = dynamic_cast<TUniCellEditor*>(GridCellEditor(g, c.kind)))
            text = wide->Edit()->text();
        else if (auto* wideCombo = dynamic_cast<TUniComboCellEditor*>(GridCellEditor(g, c.kind)))
            text = wideCombo->Combo()->currentText();
        else if (auto* rich = dynamic_cast<TExtRichEdit*>(g.ActiveEditorControl()))
            text = rich->toPlainText();
        else if (auto* date = dynamic_cast<TDateCellEditor*>(GridCellEditor(g, c.kind)))
            text = date->Picker()->text();
        else if (auto* check = dynamic_cast<TCheckCellEditor*>(GridCellEditor(g, c.kind)))
            text = check->CheckBox()->text();
        // The key replaces what the cell held.
        if (c.receives) {
            EXPECT_EQ(text, QStringLiteral("7")) << c.kind;
        } else {
            EXPECT_FALSE(text.contains(QLatin1Char('7'))) << c.kind << " " << qPrintable(text);
        }
        // After opening, the key is no longer held for later, so it cannot turn up again in the
        // next editor opened.
        EXPECT_TRUE(g.StartCharacter().isNull());
    }
}

// Wide kinds store their text in the cell through WideCellTextOf and read it back through
// CellWideText. Editing one must raise only OnCellValidateWide, with the new wide text, never the
// plain OnCellValidate, and must write the text back in the wide form.
TEST(EditorHosting, WideKindsWriteTheCellsWideText)
{
    const QString greek = QString::fromUtf8("\u03b1\u03b2");
    TExtStringGrid g;
    editedWith(g, edUniEdit);
    g.SetCellText(1, 1, WideCellTextOf(greek));
    QString validated;
    int ansi = 0;
    // Counts plain validations, which must stay at zero for a wide editor.
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++ansi; };
    g.OnCellValidateWide = [&](QObject*, int, int, QString& Value, bool&) { validated = Value; };
    openAt(g, 1, 1);
    auto* wide = dynamic_cast<TUniCellEditor*>(GridCellEditor(g, edUniEdit));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->Edit()->text(), greek);
    wide->Edit()->setText(greek + QString::fromUtf8("\u03b3"));
    g.HideInplaceEditor();
    EXPECT_EQ(validated, greek + QString::fromUtf8("\u03b3"));
    EXPECT_EQ(ansi, 0);
    // The cell holds the stored form, so it is decoded before comparing with the Greek text.
    EXPECT_EQ(CellWideText(g.GetCellText(1, 1)), greek + QString::fromUtf8("\u03b3"));

    // A wide list shows the cell's item.
    g.DefaultEditor = edUniComboList;
    auto* list = dynamic_cast<TUniComboCellEditor*>(GridCellEditor(g, edUniComboList));
    ASSERT_NE(list, nullptr);
    // Items are added after the editor exists and before opening, so the opening lookup finds the
    // Greek item at index 1.
    list->Combo()->addItems({QStringLiteral("a"), greek});
    g.SetCellText(1, 2, WideCellTextOf(greek));
    openAt(g, 1, 2);
    EXPECT_EQ(list->Combo()->currentIndex(), 1);
}

// When OnCellValidate refuses, OnEditingDone still fires, the cell keeps "5" and the spin reopens
// on it showing the old "5", not the refused 9. refuse is captured by reference so the handler can
// be switched to accept later in the test.
TEST(EditorHosting, ARefusedValueOpensTheSpecialEditorAgain)
{
    TExtStringGrid g;
    editedWith(g, edSpinEdit);
    g.SetCellText(1, 1, QStringLiteral("5"));
    int done = 0;
    bool refuse = true;
    g.OnEditingDone = [&](QObject*) { ++done; };
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) { Valid = !refuse; };
    openAt(g, 1, 1);
    auto* spin = dynamic_cast<TSpinCellEditor*>(GridCellEditor(g, edSpinEdit));
    ASSERT_NE(spin, nullptr);
    // A change is needed, or nothing would be validated and there would be nothing to refuse.
    spin->Spin()->SetValue(9);
    g.HideInplaceEditor();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("5"));
    EXPECT_TRUE(g.EditorShown()) << "the editor opens again on the cell";
    EXPECT_TRUE(spin->Spin()->isVisible());
    EXPECT_EQ(spin->Spin()->text(), QStringLiteral("5"));
    // Moving away is refused as well; accepted, the value goes in and the move happens.
    spin->Spin()->SetValue(9);
    g.FocusCell(1, 2, true);
    // The move to row 2 is held back: the row stays 1 and the editor stays shown.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(g.EditorShown());
    refuse = false;
    // Set once more, as the refusal just above again restored "5".
    spin->Spin()->SetValue(9);
    g.FocusCell(1, 2, true);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("9"));
    // After the accepted move the spin is hidden, since row 2 is opened by nothing here.
    EXPECT_FALSE(spin->Spin()->isVisible());
}

// A user's choice in the list reports the current cell's column and row, the item's index and
// text, then the close-up, in that order. OnComboObjectChange passes the object stored as the
// item's data. Setting the index by code must report nothing.
TEST(EditorHosting, ListChoicesAndCloseUpsAreReportedForTheCurrentCell)
{
    TExtStringGrid g;
    editedWith(g, edComboList);
    auto* list = dynamic_cast<TComboCellEditor*>(GridCellEditor(g, edComboList));
    ASSERT_NE(list, nullptr);
    // Stored as item data for index 1, so the object handler can be checked to pass this exact
    // pointer.
    QObject tag;
    list->Combo()->SetItems({QStringLiteral("Rad"), QStringLiteral("Lauf")});
    list->Combo()->setItemData(1, QVariant::fromValue(&tag));
    QStringList events;
    QObject* object = nullptr;
    g.OnComboChange = [&](QObject*, int ACol, int ARow, int AItemIndex, const QString& ASelection) {
        events << QStringLiteral("change %1,%2 %3 %4").arg(ACol).arg(ARow).arg(AItemIndex).arg(ASelection);
    };
    g.OnComboObjectChange = [&](QObject*, int, int, int, const QString&, QObject* AObject) { object = AObject; };
    g.OnComboCloseUp = [&](QObject*, int ACol, int ARow) {
        events << QStringLiteral("close %1,%2").arg(ACol).arg(ARow);
    };
    // Opened on column 2, row 3, so the events must carry 2,3 and not a cell taken from elsewhere.
    openAt(g, 2, 3);
    list->Combo()->showPopup();
    list->Combo()->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt raises only for the user's choice,
    // so it is emitted by hand.
    emit list->Combo()->activated(1);  // as the user's choice does
    // Hiding the popup is what raises the close-up report, after the change report.
    list->Combo()->hidePopup();
    EXPECT_EQ(events, (QStringList{QStringLiteral("change 2,3 1 Lauf"), QStringLiteral("close 2,3")}));
    EXPECT_EQ(object, &tag);
    // Setting the list by code reports nothing.
    events.clear();
    // A change by code emits no activated signal, so no change report follows, and closing without
    // a popup reports no close-up either.
    list->Combo()->setCurrentIndex(0);
    g.HideInplaceEditor();
    EXPECT_TRUE(events.isEmpty());
}

// With DirectComboDrop off, opening a list editor leaves its popup closed; with it on, opening
// drops the popup at once and closing the editor closes it. DirectDateDrop opens the calendar for
// the date editor only, never for the time editor.
TEST(EditorHosting, DirectDropsOpenTheListAndTheCalendarAtOnce)
{
    TExtStringGrid g;
    editedWith(g, edComboEdit);
    auto* combo = dynamic_cast<TComboCellEditor*>(GridCellEditor(g, edComboEdit));
    ASSERT_NE(combo, nullptr);
    combo->Combo()->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    openAt(g, 1, 1);
    EXPECT_FALSE(combo->Combo()->view()->isVisible());
    g.HideInplaceEditor();
    // The flag is read at each opening, so it is set between two openings of the same editor.
    g.MouseActions.DirectComboDrop = true;
    openAt(g, 1, 1);
    EXPECT_TRUE(combo->Combo()->view()->isVisible());
    g.HideInplaceEditor();
    EXPECT_FALSE(combo->Combo()->view()->isVisible());

    g.MouseActions.DirectDateDrop = true;
    for (TEditorType kind : {edDateEdit, edTimeEdit}) {
        g.DefaultEditor = kind;
        openAt(g, 1, 2);
        auto* date = dynamic_cast<TDateCellEditor*>(GridCellEditor(g, kind));
        ASSERT_NE(date, nullptr);
        // May be null; both checks count a missing calendar as not shown.
        QWidget* calendar = date->Picker()->calendarWidget();
        EXPECT_EQ(calendar && calendar->isVisible(), kind == edDateEdit) << kind;
        g.HideInplaceEditor();
        EXPECT_FALSE(calendar && calendar->isVisible()) << kind;
    }
}

// When the focus leaves the spin for another control, the edit is written and the editor hidden,
// and the focus is not pulled back to the grid.
TEST(EditorHosting, LeavingTheEditorForAnotherControlEndsEditing)
{
    QWidget window;
    // Both children are owned by the window and are deleted with it.
    auto* g = new TExtStringGrid(&window);
    auto* other = new QLineEdit(&window);
    // Placed below the grid's area so that it is a separate target outside the grid.
    other->move(0, 300);
    window.resize(420, 340);
    g->DefaultEditor = edSpinEdit;
    g->SetOptions(g->Options() | goEditing);
    window.show();
    QApplication::setActiveWindow(&window);
    g->SetCellText(1, 1, QStringLiteral("3"));
    openAt(*g, 1, 1);
    auto* spin = dynamic_cast<TSpinCellEditor*>(GridCellEditor(*g, edSpinEdit));
    ASSERT_NE(spin, nullptr);
    // Ensures the spin really holds the focus, so the move to the other control is a true
    // focus-out; this needs the window made active above.
    ASSERT_TRUE(spin->Spin()->hasFocus());
    spin->Spin()->SetValue(4);
    // A tab-like focus reason, as when the user tabs away from the editor.
    other->setFocus(Qt::TabFocusReason);
    // Runs the posted work from the focus change before the state is checked.
    QApplication::processEvents();
    EXPECT_FALSE(g->EditorShown());
    EXPECT_FALSE(spin->Spin()->isVisible());
    EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("4"));
    EXPECT_TRUE(other->hasFocus()) << "the focus stays where the user put it";
}

// Each pass gets a fresh ActiveGrid, so no editor, focus or handler carries into the next way of
// leaving.
TEST(EditorHosting, ARefusedValueKeepsItsCellCurrentHoweverTheUserLeavesIt)
{
    // The default inplace edit and the edit with a button, left by a click on another cell, by
    // Down, by Enter and by code: the cell stays current with its old text, and its editor is open
    // on it again with the focus.
    enum Leave { Click, Down, Enter, Code };
    for (const TEditorType kind : {edNormal, edEditBtn}) {
        for (const Leave leave : {Click, Down, Enter, Code}) {
            // Tags each failure with the kind and the way of leaving, as numbers.
            const std::string what = "kind " + std::to_string(int(kind)) + ", leave " + std::to_string(int(leave));
            ActiveGrid active(kind);
            TExtStringGrid* g = active.g;
            g->SetCellText(1, 1, QStringLiteral("alt"));
            bool refuse = true;
            int validations = 0;
            // Counts validations and refuses while refuse is true; captured by reference so the
            // second half can switch it.
            g->OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
                ++validations;
                Valid = !refuse;
            };
            // For edNormal the grid's own edit counts only in editor mode; for edEditBtn the
            // hosted edit counts only while it is shown and visible, so a hidden leftover widget
            // is not taken for an open editor.
            auto editorOnCell = [&]() -> QWidget* {
                if (kind == edNormal)
                    return g->EditorMode() ? g->InplaceEditor() : nullptr;
                auto* e = dynamic_cast<TEditBtnCellEditor*>(GridCellEditor(*g, edEditBtn));
                return g->EditorShown() && e && e->Edit()->isVisible() ? e->Edit() : nullptr;
            };
            // Key code 0 with text, sent to whatever widget has the focus, as typed characters
            // reach it. If the focus were not in the editor, the letters would land elsewhere.
            auto typeNew = [&] {
                for (const QChar c : QStringLiteral("neu")) {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(QApplication::focusWidget(), &press);
                }
            };
            auto leaveCell = [&] {
                if (leave == Click) {
                    // Cell (2,3) is neither the edited cell nor the one below it, so a click
                    // cannot be mistaken for Down.
                    const QPoint at = g->CellRect(2, 3).center();
                    // Events on the viewport need both the local point and its global position.
                    const QPoint global = g->viewport()->mapToGlobal(at);
                    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                                      Qt::NoModifier);
                    // Sent to the viewport, the widget that takes presses on the cells.
                    QApplication::sendEvent(g->viewport(), &press);
                    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                                        Qt::NoModifier);
                    QApplication::sendEvent(g->viewport(), &release);
                } else if (leave == Code) {
                    g->FocusCell(2, 3, true);
                } else {
                    const int key = leave == Down ? Qt::Key_Down : Qt::Key_Return;
                    // Enter carries "\r" as its text, as a real Return press does.
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                                    leave == Enter ? QStringLiteral("\r") : QString());
                    QApplication::sendEvent(QApplication::focusWidget(), &press);
                }
                // Lets the reopen and focus moves that follow a refusal finish before the checks.
                QApplication::processEvents();
            };
            openAt(*g, 1, 1);
            ASSERT_NE(editorOnCell(), nullptr) << what;
            typeNew();
            leaveCell();
            EXPECT_EQ(validations, 1) << what;
            // Col*10+Row folds the cell into one number while both stay below 10: 11 is column 1,
            // row 1, and 23 is column 2, row 3.
            EXPECT_EQ(g->Col() * 10 + g->Row(), 11) << what;
            EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("alt")) << what;
            QWidget* editor = editorOnCell();
            ASSERT_NE(editor, nullptr) << what << ": the editor opens again";
            // The reopened editor shows the cell's old "alt", not the refused "neu".
            EXPECT_EQ(editor->property("text").toString(), QStringLiteral("alt")) << what;
            // The focus is either on the editor or on a child of it, which covers editors whose
            // text field sits inside a container.
            EXPECT_TRUE(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) << what;

            // Accepted, the same way out takes the value and leaves the cell.
            refuse = false;
            // Expecting "neu" below means the typed letters replace "alt" in the reopened editor
            // rather than being added to it.
            typeNew();
            leaveCell();
            EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("neu")) << what;
            // The cell that Enter moves to after an accepted value is not asserted.
            if (leave != Enter) {
                // Down lands on column 1, row 2, folded as 12; a click and FocusCell both land on
                // column 2, row 3, folded as 23.
                EXPECT_EQ(g->Col() * 10 + g->Row(), leave == Down ? 12 : 23) << what;
            }
        }
    }
}

TEST(EditorHosting, AClickEndsEditingAsTheKeysDoWhateverTheOrderOfFocusAndPress)
{
    // A window system moves the focus to the grid before it hands over the press; a press sent
    // straight to the grid moves the focus itself. Either way a click on another cell ends the
    // editing as Down does: a refused value is validated once, its cell stays current with the
    // editor open on it again with the focus, and OnEditingDone fires as often as after Down. A
    // press on the grid's scroll bar brings the focus and no press on the cells: the editing
    // ends all the same once the focus change is done, the current cell staying.
    enum Leave { Down, FocusThenPress, PressAlone, FocusAlone };
    for (const TEditorType kind : {edNormal, edEditBtn}) {
        // Per kind: how many OnEditingDone calls the refused round raised, and how many the
        // accepted round added.
        std::map<Leave, std::pair<int, int>> doneCounts;  // refused, accepted
        for (const Leave leave : {Down, FocusThenPress, PressAlone, FocusAlone}) {
            const std::string what = "kind " + std::to_string(int(kind)) + ", leave " + std::to_string(int(leave));
            ActiveGrid active(kind);
            TExtStringGrid* g = active.g;
            g->SetCellText(1, 1, QStringLiteral("alt"));
            bool refuse = true;
            int validations = 0;
            int done = 0;
            g->OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
                ++validations;
                Valid = !refuse;
            };
            g->OnEditingDone = [&](QObject*) { ++done; };
            auto editorOnCell = [&]() -> QWidget* {
                if (kind == edNormal)
                    return g->EditorMode() ? g->InplaceEditor() : nullptr;
                auto* e = dynamic_cast<TEditBtnCellEditor*>(GridCellEditor(*g, edEditBtn));
                return g->EditorShown() && e && e->Edit()->isVisible() ? e->Edit() : nullptr;
            };
            auto typeNew = [&] {
                for (const QChar c : QStringLiteral("neu")) {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(QApplication::focusWidget(), &press);
                }
            };
            auto leaveCell = [&] {
                if (leave == Down) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                    QApplication::sendEvent(QApplication::focusWidget(), &press);
                } else if (leave == FocusAlone) {
                    // Focus alone, with no press on the cells, is the path of a press on the
                    // scroll bar described above.
                    g->setFocus(Qt::MouseFocusReason);
                } else {
                    // Cell (1,2) is the cell below, so a click goes where Down would go and the
                    // two can be compared.
                    const QPoint at = g->CellRect(1, 2).center();
                    const QPoint global = g->viewport()->mapToGlobal(at);
                    if (leave == FocusThenPress)
                        g->setFocus(Qt::MouseFocusReason);
                    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                                      Qt::NoModifier);
                    QApplication::sendEvent(g->viewport(), &press);
                    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                                        Qt::NoModifier);
                    QApplication::sendEvent(g->viewport(), &release);
                }
                QApplication::processEvents();
            };
            openAt(*g, 1, 1);
            ASSERT_NE(editorOnCell(), nullptr) << what;
            typeNew();
            leaveCell();
            EXPECT_EQ(validations, 1) << what;
            // Folded as column*10+row: 11 means the refused value kept column 1, row 1 current.
            EXPECT_EQ(g->Col() * 10 + g->Row(), 11) << what;
            EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("alt")) << what;
            QWidget* editor = editorOnCell();
            ASSERT_NE(editor, nullptr) << what << ": the editor opens again";
            EXPECT_EQ(editor->property("text").toString(), QStringLiteral("alt")) << what;
            EXPECT_TRUE(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) << what;
            // Snapshot before the accepted round, so the two rounds' OnEditingDone counts can be
            // told apart.
            const int doneRefused = done;

            refuse = false;
            typeNew();
            leaveCell();
            // Two in all: one per round, so no way of leaving validates twice.
            EXPECT_EQ(validations, 2) << what;
            EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("neu")) << what;
            // Focus alone moves no cell, so the current cell stays 11 while the value is still
            // written; the others reach 12.
            EXPECT_EQ(g->Col() * 10 + g->Row(), leave == FocusAlone ? 11 : 12) << what;
            EXPECT_EQ(editorOnCell(), nullptr) << what;
            // The accepted round's count is the total less the snapshot.
            doneCounts[leave] = {doneRefused, done - doneRefused};
        }
        // Down is the reference; each other way of leaving must match it in both rounds.
        EXPECT_EQ(doneCounts[FocusThenPress], doneCounts[Down]) << "kind " << kind;
        EXPECT_EQ(doneCounts[PressAlone], doneCounts[Down]) << "kind " << kind;
        EXPECT_EQ(doneCounts[FocusAlone], doneCounts[Down]) << "kind " << kind;
        // Exact counts are checked only for edNormal; for edEditBtn only sameness with Down is
        // required.
        if (kind == edNormal) {
            EXPECT_EQ(doneCounts[Down].first, 0) << "a refused value ends no editing";
            EXPECT_EQ(doneCounts[Down].second, 1);
        }
    }
}

// Enter opens the editor over a cell holding "Rad", and typing "Ski" must leave exactly "Ski": the
// opening text is replaced, not added to. Wide kinds store "Rad" in their wide form so that they
// open on it.
TEST(EditorHosting, TypingIntoAnEditorOpenedByEnterReplacesItsText)
{
    for (const TEditorType kind : {edNormal, edComboEdit, edUniComboEdit, edEditBtn, edUniEdit, edUniEditBtn}) {
        ActiveGrid active(kind);
        TExtStringGrid* g = active.g;
        g->SetCellText(1, 1,
                       kind == edUniComboEdit || kind == edUniEdit || kind == edUniEditBtn
                           ? WideCellTextOf(QStringLiteral("Rad"))
                           : QStringLiteral("Rad"));
        g->FocusCell(1, 1, true);
        // The grid takes the focus so that Enter is handled as a key on the grid and the opened
        // editor can take the focus from it.
        g->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(g, &enter);
        QApplication::processEvents();
        ASSERT_TRUE(g->EditorShown() || g->EditorMode()) << kind;
        for (const QChar c : QStringLiteral("Ski")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        // The letters went to the focused widget: a line edit directly, or, for an editable combo,
        // its line edit.
        QLineEdit* typedInto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()))
            typedInto = combo->lineEdit();
        // Null when the focus sits in neither kind of widget; the ASSERT stops the case before the
        // text is read.
        ASSERT_NE(typedInto, nullptr) << kind;
        EXPECT_EQ(typedInto->text(), QStringLiteral("Ski")) << kind;
    }
}

TEST_F(GermanSettings, EveryEditorCoversItsCellAsPaintedAndHidesWhatLiesUnderIt)
{
    // The cell is painted in the selection's green with its text in red; the editor opened over
    // it takes the cell's rectangle less its right and bottom grid line, and none of the cell's
    // painting shows through it: no label over the text, no band of the selection under it.
    struct Case {
        TEditorType kind;
        const char* text;
    };
    const Case cases[] = {{edCheckBox, "nein"},     {edDateEdit, "01.02.2024"}, {edDateEditUpDown, "01.02.2024"},
                          {edTimeEdit, "10:15:00"}, {edEditBtn, "nein"},        {edSpinEdit, "12"},
                          {edComboEdit, "nein"},    {edNormal, "nein"}};
    for (const Case& c : cases) {
        ActiveGrid active(c.kind);
        TExtStringGrid* g = active.g;
        // Wide enough for the longest text here, so an editor does not need more room than the
        // cell gives.
        g->SetColWidths(1, 110);
        // Together with the colours below, the current cell is painted with the selection colours
        // the pixel check looks for.
        g->SetOptions(g->Options() | goDrawFocusSelected);
        g->SetSelectionColor(TColor(0x00FF00));
        g->SetSelectionTextColor(TColor(0x0000FF));
        // The cell's own font colour is set as well, so text painted by the cell shows up in the
        // check.
        g->CellProperties(1, 1)->FontColor = TColor(0x0000FF);
        g->SetCellText(1, 1, QString::fromLatin1(c.text));
        openAt(*g, 1, 1);
        // Lets the editor finish appearing and the viewport paint before the grab.
        QApplication::processEvents();
        QWidget* editor = c.kind == edNormal ? g->InplaceEditor() : g->ActiveEditorControl();
        // For the check box, the widget holding the focus is taken as the editor.
        if (c.kind == edCheckBox)
            editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr) << c.kind;
        ASSERT_TRUE(editor->isVisible()) << c.kind;
        const QRect cell = g->CellRect(1, 1);
        const QRect covered(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1);
        // The editor may be larger than the covered area, but must include all of it.
        EXPECT_TRUE(editor->geometry().contains(covered)) << c.kind << ": the editor takes the cell's rectangle";
        // Grabbing the viewport renders its children too, so the image shows what the user sees:
        // the editor over the cell.
        const QImage shown = g->viewport()->grab(covered).toImage();
        int painted = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor p = shown.pixelColor(x, y);
                // The thresholds take only strongly green or strongly red pixels, so the editor's
                // own grey and edge shading are not counted.
                const bool green = p.green() > 200 && p.red() < 60 && p.blue() < 60;
                const bool red = p.red() > 200 && p.green() < 60 && p.blue() < 60;
                // The bool adds 0 or 1; any counted pixel means the cell's painting shows through.
                painted += green || red;
            }
        EXPECT_EQ(painted, 0) << c.kind << ": the cell's own painting shows through the editor";
    }
}

TEST_F(GermanSettings, TheDatePickerShowsItsWholeDateBesideItsCheckBoxAndButton)
{
    const QString date = QStringLiteral("01.02.2024");
    // Measured with the application font, so the middle column is just wide enough for the date
    // plus four pixels.
    const int textWidth = QFontMetrics(QApplication::font()).horizontalAdvance(date);
    // The column of the report, one as wide as the date's text, and a wide one.
    for (const int width : {90, textWidth + 4, 200}) {
        for (const TEditorType kind : {edDateEdit, edDateEditUpDown}) {
            TExtStringGrid g;
            editedWith(g, kind);
            // Large enough to hold the widest column of 200.
            g.resize(400, 200);
            g.SetColWidths(1, width);
            g.SetCellText(1, 1, date);
            g.FocusCell(1, 1, true);
            // F2 on the grid opens the editor, the user's path, rather than ShowEditor.
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QApplication::sendEvent(&g, &f2);
            auto* editor = dynamic_cast<TDateCellEditor*>(GridCellEditor(g, kind));
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(editor->Picker()->isVisible()) << width;
            // The picker's inner line edit, which holds and scrolls the date text.
            auto* edit = editor->Picker()->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), date);
            // The first character stands at the text's start and the last one is in view.
            const int indent = edit->textMargins().left();
            // A point three pixels past the text margin maps to position 0 only if the text starts
            // there, not scrolled left.
            EXPECT_EQ(edit->cursorPositionAt(QPoint(indent + 3, edit->height() / 2)), 0) << width << " " << kind;
            // The last pixel maps to the text's end, 10 for "01.02.2024", only when the last
            // character is in view.
            EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->width() - 1, edit->height() / 2)), date.size())
                << width << " " << kind << ": the date shows whole";
            // The check box lies before the text, as large as the style draws it.
            const QRect box = editor->CheckBox()->geometry();
            // The box ends no further right than where the text begins, so it never covers the
            // first character.
            EXPECT_LE(box.right(), edit->x() + indent) << width;
            // The box stays within the style's indicator width.
            EXPECT_LE(box.width(), editor->CheckBox()->style()->pixelMetric(QStyle::PM_IndicatorWidth));
            // A cell wide enough keeps the picker inside it.
            if (width == 200) {
                EXPECT_EQ(editor->Picker()->geometry().left(), g.CellRect(1, 1).left());
                // 199 is the column's 200 less the one pixel left to the grid line.
                EXPECT_EQ(editor->Picker()->width(), 199);
            }
            g.HideInplaceEditor();
        }
    }
}

TEST(EditorHosting, CellsWithoutAnEditor)
{
    TExtStringGrid g;
    g.SetOptions(g.Options() | goEditing);
    g.show();
    // A check-box cell: clicks work the box, no editor opens.
    g.SetCellCheckBox(1, 1, false, false);
    openAt(g, 1, 1);
    EXPECT_FALSE(g.EditorShown());
    EXPECT_FALSE(g.EditorMode());
    // edNone, and a kind no editor serves, leave the cell unedited and nothing open.
    g.OnGetEditorType = [](QObject*, int, int ARow, TEditorType& E) { E = ARow == 2 ? edNone : edCustom; };
    openAt(g, 1, 2);
    EXPECT_FALSE(g.EditorShown());
    openAt(g, 1, 3);
    EXPECT_FALSE(g.EditorShown());
    // Neither a hosted editor nor the grid's own edit is open for an unserved kind.
    EXPECT_FALSE(g.EditorMode());
    // Text kinds open the grid's inplace edit.
    g.OnGetEditorType = [](QObject*, int, int, TEditorType& E) { E = edNumeric; };
    openAt(g, 1, 4);
    EXPECT_TRUE(g.EditorMode());
    EXPECT_TRUE(g.EditorShown());
    // The inplace edit is the grid's own, so no hosted control is active even though the editor is
    // shown.
    EXPECT_EQ(g.ActiveEditorControl(), nullptr);
}

TEST(EditorHosting, MovesBetweenCells)
{
    TExtStringGrid g;
    g.SetOptions(g.Options() | goEditing);
    g.show();
    // Starts at (1,1), so the next move changes both row and column.
    g.FocusCell(1, 1, true);
    QStringList order;
    QList<QPair<int, int>> updates;
    // Records the order of the changing events; each allows the move by leaving the flag as it is.
    g.OnRowChanging = [&](QObject*, int OldRow, int NewRow, bool&) {
        order << QStringLiteral("row %1>%2").arg(OldRow).arg(NewRow);
    };
    g.OnColChanging = [&](QObject*, int OldCol, int NewCol, bool&) {
        order << QStringLiteral("col %1>%2").arg(OldCol).arg(NewCol);
    };
    // The fourth and fifth arguments are the new row and column, written as column,row to match
    // FocusCell.
    g.OnCellChanging = [&](QObject*, int, int, int NewRow, int NewCol, bool&) {
        order << QStringLiteral("cell %1,%2").arg(NewCol).arg(NewRow);
    };
    g.OnRowUpdate = [&](QObject*, int OldRow, int NewRow) { updates << qMakePair(OldRow, NewRow); };
    g.FocusCell(2, 3, true);
    // The row is announced before the column, and the cell last.
    EXPECT_EQ(order, (QStringList{QStringLiteral("row 1>3"), QStringLiteral("col 1>2"), QStringLiteral("cell 2,3")}));
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_EQ(updates.last().second, 3);
    // Count after the first two moves, so the loading and refused moves can be shown to add
    // nothing.
    const int reported = int(updates.size());
    g.FocusCell(2, 5, true);
    // A move from row 3 to 5 reports both rows.
    EXPECT_EQ(updates.last(), qMakePair(3, 5));

    // Not while the grid loads, and not for a move that was refused.
    g.BeginLoad();
    // A move while loading adds no update; only the earlier move to row 5 counts, giving
    // reported+1.
    g.FocusCell(2, 6, true);
    g.Loaded();
    EXPECT_EQ(int(updates.size()), reported + 1);
    // Refuses every row change, so the move to row 7 fails and the grid stays on row 6.
    g.OnRowChanging = [](QObject*, int, int, bool& Allow) { Allow = false; };
    g.FocusCell(2, 7, true);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(int(updates.size()), reported + 1);
    // Cleared so later moves are not refused.
    g.OnRowChanging = nullptr;

    // A cell that may not be edited takes the editing option away; the next one gives it back.
    g.OnCanEditCell = [](QObject*, int ARow, int, bool& CanEdit) { CanEdit = ARow != 4; };
    g.FocusCell(1, 4, true);
    EXPECT_FALSE(g.Options() & goEditing);
    // With goEditing gone, asking for the editor opens nothing.
    g.ShowEditor();
    EXPECT_FALSE(g.EditorMode());
    g.FocusCell(1, 5, true);
    EXPECT_TRUE(g.Options() & goEditing);
    // OnCanEditCell is asked for a check-box cell too, and the option stays as the grid has it.
    int asked = 0;
    // Leaves CanEdit as passed in, so the only effect is the count.
    g.OnCanEditCell = [&](QObject*, int, int, bool&) { ++asked; };
    g.SetCellCheckBox(1, 2, false, false);
    g.FocusCell(1, 2, true);
    // At least once, as the handler may be asked more than once per move.
    EXPECT_GE(asked, 1);
    EXPECT_TRUE(g.Options() & goEditing);
}

TEST(EditorHosting, EscapeAndRestoreLeaveTheTextFromBeforeEditing)
{
    TExtStringGrid g;
    editedWith(g, edNormal);
    g.SetCellText(1, 1, QStringLiteral("before"));
    openAt(g, 1, 1);
    // Text and modified flag are set directly, so Escape has a changed, modified edit to throw
    // away.
    g.InplaceEditor()->setText(QStringLiteral("typed"));
    g.InplaceEditor()->setModified(true);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the edit, where the user presses it, not to the grid.
    QApplication::sendEvent(g.InplaceEditor(), &esc);
    EXPECT_FALSE(g.EditorMode());
    EXPECT_FALSE(g.EditorShown());
    // Escape ends editing without writing; the cell keeps "before".
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("before"));

    // Changed after editing ended, so RestoreEditText cannot simply re-read the cell.
    g.SetCellText(1, 1, QStringLiteral("changed meanwhile"));
    g.RestoreEditText();
    // The text from before editing is kept after the editor closes and is put back over the later
    // change.
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("before"));
}

}  // namespace
