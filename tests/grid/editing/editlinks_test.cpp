// Custom editor links inside the cell and on a popup, the rich-text editor that grows its row,
// the transparent edit and the edit over a header.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "grid/display/extcgrid.h"
#include "grid/display/extgrid.h"
#include "grid/display/extrichedit.h"
#include "grid/display/gridbeep.h"
#include "grid/display/rtfreader.h"
#include "grid/editing/celleditors.h"
#include "grid/editing/celleditors_std.h"
#include "grid/editing/editlink.h"
#include "grid/editing/editorwrappers.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/testhooks.h"
#include "platform/vcl/visualstyle.h"
#include "tests/support/grid/fixedmeasurer.h"
#include "tests/support/grid/gridmouse.h"
#include "tests/support/grid/editwindow.h"
#include "tests/support/grid/testlink.h"
#include "tests/support/qstringprinter.h"

using namespace editwindow;

namespace {

TEST(EditLinks, TheGridDrivesALinkAndItsKeys)
{
    // Each step in the order below is logged into link.calls by the link or by the handler set up
    // next. The expected list is compared as a whole, so a missing or reordered step fails the
    // test.
    EditWindow w(edCustom);
    TestLink link;
    w.g->EditLink = &link;
    int props = 0;
    // The handler runs after SetProperties and before SetEditorValue. At that point the link's
    // EditCell already equals the column and row it is given, and the check on link.calls shows
    // where it fell in the sequence.
    w.g->OnGetEditorProp = [&](QObject*, int ACol, int ARow, TEditLink* l) {
        ++props;
        EXPECT_EQ(l, &link);
        EXPECT_EQ(ACol, link.EditCell().X);
        EXPECT_EQ(ARow, link.EditCell().Y);
        link.calls << QStringLiteral("OnGetEditorProp");
    };
    w.g->SetCellText(1, 1, QStringLiteral("alt"));
    w.open();
    // OnGetEditorProp comes between SetProperties and SetEditorValue, so a handler can still
    // change the control's setup before the cell's value is put into it. The focus is set last of
    // all.
    const QStringList order{QStringLiteral("CreateEditor"),     QStringLiteral("SetRect"),
                            QStringLiteral("SetVisible(true)"), QStringLiteral("SetCellProps"),
                            QStringLiteral("SetProperties"),    QStringLiteral("OnGetEditorProp"),
                            QStringLiteral("SetEditorValue"),   QStringLiteral("SetFocus(true)")};
    EXPECT_EQ(link.calls, order);
    EXPECT_EQ(link.Grid, w.g);
    EXPECT_EQ(link.EditCell(), (TGridCoord{1, 1}));
    EXPECT_EQ(link.edit->text(), QStringLiteral("alt"));
    EXPECT_TRUE(link.edit->hasFocus());
    const QRect cell = w.g->CellRect(1, 1);
    // The control covers the cell less one pixel on the right and at the bottom. For a cell rect
    // of (10,30) with size 64x20, the control is QRect(10,30,63,19).
    EXPECT_EQ(link.edit->geometry(), QRect(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1));

    // The want flags keep keys in the control.
    link.WantKeyHomeEnd = true;
    // One flag, WantKeyHomeEnd, covers both keys, so the loop checks that the editor is still open
    // after each of them.
    for (int key : {Qt::Key_Home, Qt::Key_End}) {
        w.press(key);
        EXPECT_TRUE(w.g->EditorShown()) << keyName(key);
    }
    link.WantKeyLeftRight = true;
    w.press(Qt::Key_Left);
    EXPECT_TRUE(w.g->EditorShown());
    // A wanted key the control has no use for does not reach the grid behind it either.
    link.WantKeyPriorNext = true;
    // A plain edit has no use for PageDown. The current row staying at 1 shows the key did not
    // fall through to the grid either.
    w.press(Qt::Key_PageDown);
    EXPECT_TRUE(w.g->EditorShown());
    EXPECT_EQ(w.g->Row(), 1);
    // Escape: nothing written, the control hidden.
    link.edit->setText(QStringLiteral("neu"));
    // The log is cleared first, so the contains check below sees only what Escape caused.
    link.calls.clear();
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_FALSE(link.edit->isVisible());
    EXPECT_TRUE(link.calls.contains(QStringLiteral("SetVisible(false)")));
    // The text "neu" typed into the control is dropped, and the cell keeps "alt".
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("alt"));
    // Enter writes and advances.
    w.open();
    link.edit->setText(QStringLiteral("neu"));
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
    EXPECT_FALSE(link.edit->isVisible());
    // Typed: the key that opens the editor is its first input.
    w.g->setFocus();
    w.g->FocusCell(2, 2, true);
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(w.g, &seven);
    // The key press opens the editor asynchronously, so events are processed before checking. The
    // control then holds exactly "7": the key that opened the editor became its content instead of
    // being lost.
    QApplication::processEvents();
    ASSERT_TRUE(w.g->EditorShown());
    EXPECT_EQ(link.edit->text(), QStringLiteral("7"));
    w.g->CancelInplaceEditor();
    // With AdvanceOnEnter, Enter opens the next cell's editor, Shift+Enter the previous one's.
    w.g->Navigation.AdvanceOnEnter = true;
    w.open(2, 2);
    // With AdvanceOnEnter, Return moves from column 2 to 3 and reopens the link's control there
    // with the focus. Shift+Return then goes back to column 2.
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.g->Col(), 3);
    EXPECT_TRUE(w.g->EditorShown());
    EXPECT_TRUE(link.edit->hasFocus());
    w.press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.g->Col(), 2);
    EXPECT_TRUE(w.g->EditorShown());
    w.g->CancelInplaceEditor();
    w.g->Navigation.AdvanceOnEnter = false;
    // Without a link the cell is not edited.
    w.g->EditLink = nullptr;
    w.open(2, 2);
    EXPECT_FALSE(w.g->EditorShown());
}

// A column's own EditLink serves its cells in place of the grid's link. Column 1 has none and
// falls back to the grid-level link.
TEST(EditLinks, AColumnsOwnLinkTakesTheGridsPlace)
{
    QWidget window;
    // The window is the Qt parent, so the grid is destroyed together with it at the end of the
    // test.
    auto* g = new TExtColumnGrid(&window);
    g->resize(400, 200);
    g->SetColCount(3);
    g->SetOptions(g->Options() | goEditing);
    g->Columns()[1]->Editor = edCustom;
    g->Columns()[2]->Editor = edCustom;
    TestLink gridLink, columnLink;
    g->EditLink = &gridLink;
    g->Columns()[2]->EditLink = &columnLink;
    g->SetCellText(1, 1, QStringLiteral("eins"));
    g->SetCellText(2, 1, QStringLiteral("zwei"));
    window.show();
    QApplication::setActiveWindow(&window);
    g->setFocus();
    g->FocusCell(2, 1, true);
    g->ShowEditor();
    ASSERT_TRUE(g->EditorShown());
    ASSERT_TRUE(columnLink.edit);
    EXPECT_EQ(columnLink.edit->text(), QStringLiteral("zwei"));
    // While the column's link served cell (2,1), the grid's link received no call at all.
    EXPECT_TRUE(gridLink.calls.isEmpty());
    columnLink.edit->setText(QStringLiteral("neu"));
    // HideInplaceEditor writes the control's text back into the cell before hiding it.
    g->HideInplaceEditor();
    EXPECT_EQ(g->GetCellText(2, 1), QStringLiteral("neu"));
    // The column without a link of its own takes the grid's.
    g->FocusCell(1, 1, true);
    g->ShowEditor();
    ASSERT_TRUE(gridLink.edit);
    EXPECT_EQ(gridLink.edit->text(), QStringLiteral("eins"));
    EXPECT_TRUE(gridLink.edit->isVisible());
    // Moving to column 1 hid the column link's control, so only one link's control is visible at a
    // time.
    EXPECT_FALSE(columnLink.edit->isVisible());
    g->CancelInplaceEditor();
}

// With esPopup, the link's control is parented to a popup placed at the cell. Closing the popup
// commits the value and destroys the editor. Explicit PopupLeft, PopupTop and PopupWidth replace
// the placement taken from the cell.
TEST(EditLinks, APopupLinkOpensAtTheCellAndEndsWhenItCloses)
{
    EditWindow w(edCustom);
    TestLink link;
    link.EditStyle = esPopup;
    link.PopupWidth = 150;
    link.PopupHeight = 60;
    link.AutoPopupWidth = true;
    w.g->EditLink = &link;
    w.g->SetColWidths(1, 70);
    w.g->SetColWidths(2, 50);
    // The merge spans columns of 70 and 50 pixels. With AutoPopupWidth, the popup takes the width
    // of that span from MergedCellRect instead of the PopupWidth of 150.
    w.g->MergeCells(1, 1, 2, 1);
    w.g->SetCellText(1, 1, QStringLiteral("alt"));
    w.open();
    QWidget* popup = link.PopupForm();
    ASSERT_TRUE(popup->isVisible());
    const QRect merged = w.g->MergedCellRect(1, 1);
    EXPECT_EQ(popup->width(), merged.width()) << "the merged span's width";
    // The popup's top-left corner is the merged cell's top-left corner, mapped through the
    // viewport into screen coordinates.
    EXPECT_EQ(popup->pos(), w.g->viewport()->mapToGlobal(merged.topLeft()));
    EXPECT_EQ(link.edit->parentWidget(), popup);
    // The popup closing (a click elsewhere) ends editing with the value written.
    link.edit->setText(QStringLiteral("neu"));
    // Hiding the popup stands in for a click outside it. processEvents delivers the end of editing
    // that follows.
    popup->hide();
    QApplication::processEvents();
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
    EXPECT_TRUE(link.calls.contains(QStringLiteral("DestroyEditor")));

    // A position of its own (the width taken from the cell stays the link's).
    EXPECT_EQ(link.PopupWidth, merged.width());
    link.AutoPopupWidth = false;
    link.PopupLeft = 40;
    link.PopupTop = 50;
    link.PopupWidth = 150;
    w.open();
    // With AutoPopupWidth off, the popup uses the link's own values as screen geometry: left 40,
    // top 50, width 150, height 60.
    EXPECT_EQ(popup->geometry(), QRect(40, 50, 150, 60));
    // Escape closes the popup without writing, so the cell keeps "neu" from the first round.
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
}

// An edRichEdit editor with SizeWhileTyping.Height grows row 1 as lines are added. It keeps the
// row's bottom within the viewport and reports the resize through OnEndRowSize.
TEST(RichTextEditor, TheRowGrowsWhileTypingButNotPastTheClientArea)
{
    EditWindow w(edRichEdit);
    w.g->SizeWhileTyping.Height = true;
    std::vector<int> sized;
    w.g->OnEndRowSize = [&](QObject*, int row) { sized.push_back(row); };
    w.g->SetCellText(1, 1, QStringLiteral("{\\rtf1 eins}"));
    w.open();
    auto* edit = dynamic_cast<TExtRichEdit*>(w.g->ActiveEditorControl());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("eins"));
    const int startHeight = w.g->RowHeights(1);
    const int top = w.g->CellRect(1, 1).top();
    // Forty added lines are more than the viewport holds. The loop therefore covers both the
    // growing phase and the phase where the viewport height caps the row.
    for (int line = 0; line < 40; ++line) {
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(QStringLiteral("\nZeile"));
        const int rowHeight = w.g->RowHeights(1);
        // The row's bottom may pass the viewport height by at most 5 pixels, the margin the row
        // keeps over the editor's request.
        EXPECT_LE(top + rowHeight, w.g->viewport()->height() + 5);
        // Exact sizes are checked only while the request still fits the viewport and exceeds the
        // starting height. Outside that range the row is capped or unchanged.
        if (top + edit->ReqHeight() <= w.g->viewport()->height() && edit->ReqHeight() > startHeight) {
            // Within the client area the row follows each request.
            EXPECT_EQ(rowHeight, edit->ReqHeight() + 5) << "line " << line;
            EXPECT_EQ(edit->height(), edit->ReqHeight() + 4) << "line " << line;
        }
    }
    EXPECT_GT(w.g->RowHeights(1), startHeight);
    EXPECT_FALSE(sized.empty());
    EXPECT_EQ(sized.back(), 1);
    // It stopped growing before the client area's end: the last request went past it.
    EXPECT_GT(top + edit->ReqHeight(), w.g->viewport()->height());
    // The text typed is stored as rich text.
    w.g->HideInplaceEditor();
    // RichTextPlain removes the formatting, so the check sees the original text followed by the
    // first typed line.
    EXPECT_TRUE(RichTextPlain(w.g->GetCellText(1, 1)).startsWith(QStringLiteral("eins\nZeile")));

    // Up and Down end editing only when cells hold one line; in wrapped cells they move the caret.
    for (bool wrap : {false, true}) {
        w.g->SetWordWrap(wrap);
        w.g->SetCellText(1, 2, QStringLiteral("{\\rtf1 eins\\par zwei}"));
        w.open(1, 2);
        w.press(Qt::Key_Down);
        EXPECT_EQ(w.g->EditorShown(), wrap) << "word wrap " << wrap;
        EXPECT_EQ(w.g->Row(), wrap ? 2 : 3) << "word wrap " << wrap;
        w.g->CancelInplaceEditor();
    }
}

// The edit's text reaches the cell only after OnCellValidate accepts it, and before OnEditingDone
// runs. A refusal keeps the edit visible and focused, and leaves both the cell and the current
// cell unchanged.
TEST(TransparentEdit, WritesBeforeTheEditingDoneNoticeAndARefusalKeepsTheFocus)
{
    EditWindow w(edNormal);
    // Col and Row name the cell the edit writes to. They are set directly here instead of by
    // opening the edit over a header.
    TGridTransEdit edit(w.g, w.g->viewport());
    EXPECT_FALSE(edit.isVisible());
    edit.Col = 2;
    edit.Row = 3;
    w.g->SetCellText(2, 3, QStringLiteral("alt"));
    bool accept = false;
    w.g->OnCellValidate = [&](QObject*, int ACol, int ARow, QString& v, bool& valid) {
        EXPECT_EQ(ACol, 2);
        EXPECT_EQ(ARow, 3);
        EXPECT_EQ(v, QStringLiteral("neu"));
        valid = accept;
    };
    QString seenByDone;
    w.g->OnEditingDone = [&](QObject*) { seenByDone = w.g->GetCellText(2, 3); };
    edit.show();
    edit.setFocus();
    edit.setText(QStringLiteral("neu"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Return in this edit neither commits nor gives up the focus. Only losing the focus starts
    // validation.
    QApplication::sendEvent(&edit, &enter);
    EXPECT_TRUE(edit.hasFocus()) << "Enter is dropped";
    // Moving the focus away is the commit attempt. With accept false, the edit takes the focus
    // back.
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit.hasFocus()) << "refused: the edit keeps the focus";
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 3), QStringLiteral("alt"));
    EXPECT_EQ(w.g->Col(), 2);
    EXPECT_EQ(w.g->Row(), 3);
    // A null string shows OnEditingDone never ran for the refused attempt.
    EXPECT_TRUE(seenByDone.isNull());

    accept = true;
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 3), QStringLiteral("neu"));
    // The handler read the cell during OnEditingDone and already saw the new text, so the write
    // comes before the notice.
    EXPECT_EQ(seenByDone, QStringLiteral("neu")) << "the value is in the cell when editing is done";
}

// Each case sets the FixedRowsEdit and FixedColsEdit modes and does one mouse action on one cell.
// It then states whether the header edit must open there.
TEST(HeaderEdit, TheMouseOpensTheEditOverAHeaderAsTheSettingsAsk)
{
    struct Case {
        const char* what;
        TGridFixedCellEdit rows;
        TGridFixedCellEdit cols;
        TGridCoord cell;
        std::function<void(TExtStringGrid&, const QRect&)> mouse;
        bool opens;
    };
    auto dbl = [](TExtStringGrid& g, const QRect& r) { gridmouse::DoubleClick(g, r.center()); };
    auto left = [](TExtStringGrid& g, const QRect& r) { gridmouse::Click(g, r.center()); };
    // The point two pixels in from the cell's right edge lies at the column border, with
    // goColSizing on for every case.
    auto leftAtBorder = [](TExtStringGrid& g, const QRect& r) {
        gridmouse::Click(g, QPoint(r.left() + r.width() - 2, r.center().y()));
    };
    auto right = [](TExtStringGrid& g, const QRect& r) { gridmouse::Click(g, r.center(), Qt::RightButton); };
    // The last two cases check that the settings stay separate: header rows ignore FixedColsEdit,
    // and data cells never open the header edit whatever the settings.
    const Case cases[] = {
        {"double click on a header row", fceDblClick, fceNone, {2, 0}, dbl, true},
        {"a single click does not", fceDblClick, fceNone, {2, 0}, left, false},
        {"left click", fceLeftClick, fceNone, {2, 0}, left, true},
        {"left click by a column border", fceLeftClick, fceNone, {2, 0}, leftAtBorder, false},
        {"right click on a header column", fceNone, fceRightClick, {0, 3}, right, true},
        {"double click on a header column", fceNone, fceDblClick, {0, 2}, dbl, true},
        {"header rows answer by their own setting", fceNone, fceDblClick, {2, 0}, dbl, false},
        {"data cells never", fceDblClick, fceDblClick, {2, 2}, dbl, false},
    };
    for (const Case& c : cases) {
        EditWindow w(edNormal);
        w.g->SetOptions(w.g->Options() | goColSizing);
        w.g->MouseActions.FixedRowsEdit = c.rows;
        w.g->MouseActions.FixedColsEdit = c.cols;
        w.g->SetCellText(c.cell.X, c.cell.Y, QStringLiteral("Kopf"));
        const QRect r = w.g->CellRect(c.cell.X, c.cell.Y);
        c.mouse(*w.g, r);
        QApplication::processEvents();
        // The getter can return null when no header edit exists, so open requires both a non-null
        // edit and visibility.
        TGridTransEdit* edit = GridFixedCellEdit(*w.g);
        const bool open = edit && edit->isVisible();
        ASSERT_EQ(open, c.opens) << c.what;
        if (!open)
            continue;
        // The edit sits one pixel inside the cell on each side. A header rect of (64,0) with size
        // 64x20 gives an edit at (65,1) with size 62x18.
        EXPECT_EQ(edit->geometry(), r.adjusted(1, 1, -1, -1)) << c.what;
        EXPECT_EQ(edit->text(), QStringLiteral("Kopf")) << c.what;
        EXPECT_TRUE(edit->hasFocus()) << c.what;
        // The whole text is selected, so the first key typed replaces the header text.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("Kopf")) << c.what << ": typing replaces it";
    }
}

// Typed text stays in the header edit until the focus leaves. Leaving validates and writes before
// OnEditingDone, while Escape discards the text. ShowFixedCellEditor first ends an open edit, and
// read-only or refused headers do not open.
TEST(HeaderEdit, LeavingWritesTheHeaderBeforeEditingIsDoneAndEscapeWritesNothing)
{
    EditWindow w(edNormal);
    w.g->MouseActions.FixedRowsEdit = fceDblClick;
    w.g->SetCellText(2, 0, QStringLiteral("Distanz"));
    w.g->SetCellText(3, 0, QStringLiteral("Zeit"));
    QStringList seenByDone;
    w.g->OnEditingDone = [&](QObject*) { seenByDone << w.g->GetCellText(2, 0); };
    auto editOf = [&] { return GridFixedCellEdit(*w.g); };
    // Each character is sent with its uppercase key code and the character itself as the event
    // text.
    auto type = [&](const QString& text) {
        for (const QChar ch : text)
            w.press(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    };

    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    ASSERT_NE(editOf(), nullptr);
    type(QStringLiteral("Strecke"));
    // Typing changes only the edit; the cell is written when editing ends.
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz")) << "nothing is written while typing";
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(editOf()->isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz"));
    EXPECT_TRUE(seenByDone.isEmpty());
    EXPECT_EQ(w.validations, 0);
    // After Escape the focus is back on the grid, so the later focus change has no open edit to
    // commit.
    EXPECT_TRUE(w.g->hasFocus());
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz")) << "leaving after Escape writes nothing";

    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    type(QStringLiteral("Strecke"));
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(editOf()->isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Strecke"));
    // The single entry was read during OnEditingDone and is already "Strecke", so the header was
    // written before the notice.
    EXPECT_EQ(seenByDone, QStringList{QStringLiteral("Strecke")}) << "the header is written first";
    EXPECT_EQ(w.validated, QStringLiteral("Strecke"));

    // An edit still open is left first; a refused text keeps it over its header.
    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    type(QStringLiteral("X"));
    w.g->OnCellValidate = [](QObject*, int, int, QString&, bool& valid) { valid = false; };
    // Opening another header while the refused text "X" is pending leaves the edit over column 2
    // with that text, instead of moving on.
    w.g->ShowFixedCellEditor(3, 0);
    EXPECT_TRUE(editOf()->isVisible());
    EXPECT_EQ(editOf()->Col, 2);
    EXPECT_EQ(editOf()->text(), QStringLiteral("X"));
    EXPECT_EQ(w.g->Row(), 1) << "a header never becomes the current cell";
    w.g->OnCellValidate = nullptr;
    // Once validation accepts, the same call writes "X" into header 2 and reopens the edit over
    // column 3 with that header's text.
    w.g->ShowFixedCellEditor(3, 0);
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("X"));
    EXPECT_EQ(editOf()->Col, 3);
    EXPECT_EQ(editOf()->text(), QStringLiteral("Zeit"));
    w.press(Qt::Key_Escape);

    // A read-only header, or one the handler refuses, is not edited.
    w.g->CellProperties(3, 0)->ReadOnly = true;
    w.g->ShowFixedCellEditor(3, 0);
    EXPECT_FALSE(editOf()->isVisible());
    // The handler allows editing only for ARow above 0, so header row 0 is refused.
    w.g->OnCanEditCell = [](QObject*, int ARow, int, bool& CanEdit) { CanEdit = ARow > 0; };
    w.g->ShowFixedCellEditor(2, 0);
    EXPECT_FALSE(editOf()->isVisible());
}

TEST(HeaderEdit, ARefusedTextIsValidatedOncePerAttemptAndNothingMovesBehindTheOpenEdit)
{
    // Clicks on the grid (the window system's focus change first) and Tab try to leave the
    // header edit: each try validates once; refused, the edit stays with the focus and the
    // current cell stays where it is; accepted, Tab writes the text and hands the grid the focus.
    EditWindow w(edNormal);
    w.g->SetOptions(w.g->Options() | goTabs);
    w.g->MouseActions.FixedRowsEdit = fceDblClick;
    w.g->SetCellText(2, 0, QStringLiteral("Distanz"));
    bool refuse = true;
    // The handler counts every validation and keeps the last text, so each attempt's count can be
    // set against the number of presses it makes.
    w.g->OnCellValidate = [&](QObject*, int, int, QString& v, bool& valid) {
        ++w.validations;
        w.validated = v;
        valid = !refuse;
    };
    // The current cell is (1,1) before the edit opens. The checks below encode it as Col*10+Row,
    // which is 11.
    w.g->FocusCell(1, 1, true);
    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    TGridTransEdit* edit = GridFixedCellEdit(*w.g);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->hasFocus());
    for (const QChar ch : QStringLiteral("Weg"))
        w.press(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));

    struct Attempt {
        const char* what;
        std::function<void()> act;
    };
    const Attempt attempts[] = {
        {"a click on a data cell", [&] { gridmouse::Click(*w.g, w.g->CellRect(3, 4).center()); }},
        {"a click on another header", [&] { gridmouse::Click(*w.g, w.g->CellRect(3, 0).center()); }},
        {"a double click on a data cell", [&] { gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 2).center()); }},
        {"Tab", [&] { w.press(Qt::Key_Tab); }},
        {"Shift+Tab", [&] { w.press(Qt::Key_Backtab, Qt::ShiftModifier); }},
    };
    for (const Attempt& a : attempts) {
        const int before = w.validations;
        a.act();
        QApplication::processEvents();
        // A double click is two presses: two attempts.
        const int tries = std::string(a.what).find("double") != std::string::npos ? 2 : 1;
        EXPECT_EQ(w.validations - before, tries) << a.what;
        EXPECT_TRUE(edit->isVisible()) << a.what;
        EXPECT_TRUE(edit->hasFocus()) << a.what;
        EXPECT_EQ(edit->text(), QStringLiteral("Weg")) << a.what;
        // For column 1 and row 1 the value is 1*10+1 = 11. While rows stay below 10, any move of
        // the current cell changes it.
        EXPECT_EQ(w.g->Col() * 10 + w.g->Row(), 11) << a.what << ": nothing moves behind the edit";
        EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz")) << a.what;
    }

    refuse = false;
    const int before = w.validations;
    w.press(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.validations - before, 1);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Weg"));
    EXPECT_TRUE(w.g->hasFocus());
    // The accepted Tab writes "Weg" and hands the grid the focus, but leaves the current cell at
    // (1,1).
    EXPECT_EQ(w.g->Col() * 10 + w.g->Row(), 11);
}

TEST(HeaderEdit, AClickOnANodeGlyphTogglesTheNodeAndEndsThere)
{
    // The header column edits on a left click; the node glyph in it works the node, and that
    // click's handling ends there: no edit opens over the glyph. Beside the glyph the click edits.
    EditWindow w(edNormal);
    w.g->MouseActions.FixedColsEdit = fceLeftClick;
    w.g->SetCellText(0, 2, QStringLiteral("Gruppe"));
    // Row 2 becomes a node row, and contracting it lowers RowCount by two, as checked below.
    w.g->AddNode(2, 3);
    ASSERT_TRUE(w.g->IsNodeRow(2));
    const QRect cell = w.g->CellRect(0, 2);
    // The glyph point is half the node indent in from the cell's left edge, which puts it on the
    // node glyph.
    const QPoint glyph(cell.left() + w.g->CellNode.NodeIndent() / 2, cell.center().y());
    const int rows = w.g->RowCount();
    auto editOpen = [&] {
        TGridTransEdit* edit = GridFixedCellEdit(*w.g);
        return edit && edit->isVisible();
    };
    gridmouse::Click(*w.g, glyph);
    QApplication::processEvents();
    EXPECT_TRUE(w.g->IsNodeContracted(2));
    EXPECT_EQ(w.g->RowCount(), rows - 2);
    EXPECT_FALSE(editOpen()) << "the node click ends the click";
    gridmouse::Click(*w.g, glyph);
    QApplication::processEvents();
    EXPECT_FALSE(w.g->IsNodeContracted(2));
    EXPECT_FALSE(editOpen());

    // Eight pixels in from the right edge is clear of the glyph, so the same left click opens the
    // header edit there.
    gridmouse::Click(*w.g, QPoint(cell.right() - 8, cell.center().y()));
    QApplication::processEvents();
    ASSERT_TRUE(editOpen()) << "beside the glyph the click edits the header";
    EXPECT_EQ(GridFixedCellEdit(*w.g)->text(), QStringLiteral("Gruppe"));
}

}  // namespace
