// The grid's own inplace edit for the text kinds: typed characters filtered by the editor kind,
// pasting by the same rules, the edit limit, and completion from the lookup list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "grid/display/extgrid.h"
#include "grid/display/gridbeep.h"
#include "grid/editing/extinplaceedit.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/qstringprinter.h"

namespace {

// Each test gets a fresh, visible grid with editing on, German number formats and a beep counter;
// tests open the inplace edit through open() and drive it with real key, input method, drop and
// focus events.
class InplaceEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The format settings are global, so they are saved here and put back in TearDown; without
        // that the German separators would carry over into later tests.
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        // Every beep the grid gives is counted in beeps_, which table-driven tests set back to 0
        // before each case they check.
        SetGridBeepHook([this] { ++beeps_; });
        grid_.SetOptions(grid_.Options() | goEditing);
        grid_.show();
    }
    void TearDown() override
    {
        // The hook lambda captures this, so it is cleared before the fixture goes away.
        SetGridBeepHook({});
        FormatSettings() = saved_;
    }
    // Opens the edit over the cell with the text, the caret at its end.
    TExtInplaceEdit* open(TEditorType kind, const QString& text = QString(), int col = 1, int row = 1)
    {
        // The kind is chosen and the cell text set before focusing, so ShowEditor opens an edit of
        // that kind loaded with that text.
        grid_.DefaultEditor = kind;
        grid_.SetCellText(col, row, text);
        grid_.FocusCell(col, row, true);
        grid_.ShowEditor();
        // The cast yields null when the grid's editor is no TExtInplaceEdit; callers assert on the
        // result before using it.
        auto* edit = dynamic_cast<TExtInplaceEdit*>(grid_.InplaceEditor());
        if (edit)
            edit->SetSel(int(edit->EditText().size()), 0);
        return edit;
    }
    void type(TExtInplaceEdit* edit, const QString& keys, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        for (QChar c : keys) {
            // Each character goes as a press and a release with key code 0, so only the event text
            // carries it; the release matters to the test that counts reports per released key.
            QKeyEvent press(QEvent::KeyPress, 0, mods, QString(c));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, mods, QString(c));
            QApplication::sendEvent(edit, &release);
        }
    }
    void key(TExtInplaceEdit* edit, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Return and Tab carry "\r" and "\t" as from a keyboard; every other key goes with empty
        // text, so it acts as a movement or editing key and never types a character.
        const QString text = k == Qt::Key_Return ? QStringLiteral("\r")
                             : k == Qt::Key_Tab  ? QStringLiteral("\t")
                                                 : QString();
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(edit, &release);
    }
    TExtStringGrid grid_;
    TFormatSettings saved_;
    int beeps_ = 0;
};

TEST_F(InplaceEdit, TextKindsGetTheGridsOwnEditThatReportsEachChange)
{
    QStringList changes;
    grid_.OnEditChange = [&](QObject* Sender, int ACol, int ARow, const QString& Value) {
        EXPECT_EQ(Sender, &grid_);
        // ACol * 10 + ARow folds the cell into one number, so column 1, row 1 gives 11; the sender
        // is the grid itself, not the edit.
        EXPECT_EQ(ACol * 10 + ARow, 11);
        changes << Value;
    };
    // Opening over "a" and typing "b" must report exactly one change with the whole text "ab".
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("a"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(changes.isEmpty());  // loading the cell is no change
    type(edit, QStringLiteral("b"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("ab")});
    grid_.HideInplaceEditor();

    // A mixed-case text is rewritten with each key: one change, in its final form.
    changes.clear();
    edit = open(edMixedCase);
    type(edit, QStringLiteral("mc d"));
    // Each of the four keys reports one change, already in mixed case: "m" arrives as "M", and the
    // "d" after the space as "D".
    EXPECT_EQ(changes,
              (QStringList{QStringLiteral("M"), QStringLiteral("Mc"), QStringLiteral("Mc "), QStringLiteral("Mc D")}));
}

TEST_F(InplaceEdit, TypedCharactersFollowTheEditorKind)
{
    struct Case {
        TEditorType kind;
        const char* start;
        const char* typed;
        const char* result;
        int beeps;
    };
    // Each case opens with start, types typed key by key, then compares the text and the beeps;
    // e.g. "1.5" in edFloat drops the "." quietly, giving "15", while the second "-" of "-1,5-" is
    // refused with one beep.
    const Case cases[] = {
        // German settings: "," is the decimal separator, "." the thousand separator.
        {edFloat, "", "1.5", "15", 0},
        {edFloat, "", "1,5,2", "1,52", 0},
        {edFloat, "", "-1,5-", "-1,5", 1},
        {edFloat, "", "12a", "12", 0},
        {edNumeric, "", "-12-", "-12", 1},
        {edNumeric, "", "1-", "1", 1},
        {edNumeric, "", "4x2", "42", 1},
        {edPositiveNumeric, "", "-15", "15", 1},
        {edUpperCase, "", "äb c", "ÄB C", 0},
        {edCapital, "", "ab", "AB", 0},
        {edLowerCase, "", "ABc", "abc", 0},
        {edNormal, "", "-a.1,", "-a.1,", 0},
        {edMixedCase, "", "mcdonald-o'neil iii", "McDonald-O'Neil III", 0},
    };
    for (const Case& c : cases) {
        // The count starts at 0 for each case, so c.beeps is the number of refused keys in that
        // case alone.
        beeps_ = 0;
        TExtInplaceEdit* edit = open(c.kind, QString::fromUtf8(c.start));
        ASSERT_NE(edit, nullptr);
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result)) << c.typed;
        EXPECT_EQ(beeps_, c.beeps) << c.typed;
        // Hiding between cases makes the next open load its own kind and start text.
        grid_.HideInplaceEditor();
    }
}

TEST_F(InplaceEdit, ASecondSeparatorOrMinusGoesInOnlyOverTheFirst)
{
    TExtInplaceEdit* edit = open(edFloat, QStringLiteral("-1,5"));
    edit->setSelection(2, 1);  // the ","
    // Typing "," over the selected sole "," replaces it, so the one-separator rule still holds and
    // the key goes in with no beep.
    type(edit, QStringLiteral(","));
    EXPECT_EQ(edit->text(), QStringLiteral("-1,5"));
    edit->setSelection(0, 1);  // the "-"
    type(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-1,5"));
    EXPECT_EQ(beeps_, 0);

    // The keypad's full stop types the decimal separator when the grid asks for it.
    grid_.HideInplaceEditor();
    grid_.ExcelStyleDecimalSeparator = true;
    edit = open(edFloat, QStringLiteral("1"));
    // With the keypad modifier "." turns into the decimal separator, giving "1,"; the main-row "."
    // in "5." is a thousand separator and is dropped as in the table above, so the result is
    // "1,5".
    type(edit, QStringLiteral("."), Qt::KeypadModifier);
    type(edit, QStringLiteral("5."));
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
}

TEST_F(InplaceEdit, PastedTextFollowsTheEditorKind)
{
    struct Case {
        TEditorType kind;
        const char* pasted;
        const char* result;
    };
    // Each paste lands at the caret after "7" and is taken or refused whole: "1x" leaves "7"
    // untouched, unlike typing "12a", which keeps "12".
    const Case cases[] = {
        {edNumeric, "12a", "7"},        {edNumeric, "-5", "7"},  // the minus would stand after the digit
        {edPositiveNumeric, "-5", "7"}, {edPositiveNumeric, "15", "715"},
        {edFloat, "1,5", "71,5"},       {edFloat, "1x", "7"},
        {edUpperCase, "ab", "7AB"},     {edMixedCase, " main street", "7 Main Street"},
    };
    for (const Case& c : cases) {
        TExtInplaceEdit* edit = open(c.kind, QStringLiteral("7"));
        edit->PasteText(QString::fromUtf8(c.pasted));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result)) << c.pasted;
        grid_.HideInplaceEditor();
    }

    // Into an empty positive cell only a non-negative integer goes.
    TExtInplaceEdit* edit = open(edPositiveNumeric);
    // A minus is refused even at position 0, where a signed integer could begin.
    edit->PasteText(QStringLiteral("-5"));
    EXPECT_EQ(edit->text(), QString());
    edit->PasteText(QStringLiteral("15"));
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
}

TEST_F(InplaceEdit, APasteThatChangesNothingLeavesTheCellUntouched)
{
    int validations = 0;
    grid_.OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++validations; };
    // The edit holds "abc" in row 2.
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("abc"), 1, 2);
    // An empty paste changes nothing.
    edit->PasteText(QString());
    // SetSel(1, 1) selects the "b", so pasting "b" over it leaves "abc" as it was.
    edit->SetSel(1, 1);
    edit->PasteText(QStringLiteral("b"));
    EXPECT_FALSE(edit->isModified());
    // Return ends the edit, but an unmodified text must call no OnCellValidate.
    key(edit, Qt::Key_Return);
    EXPECT_EQ(validations, 0);
}

TEST_F(InplaceEdit, PasteGoesThroughTheGridsEventsAndTheClipboardKey)
{
    int before = 0, after = 0;
    // The handler trims the text before it goes in; it runs for the refused paste too, hence
    // before ends at 2.
    grid_.OnClipboardBeforePasteCell = [&](QObject*, int ACol, int ARow, QString& Value, bool&) {
        ++before;
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        Value = Value.trimmed();
    };
    // ++after == 1 allows only the first paste: the Ctrl+V passes, the later PasteText is refused.
    grid_.OnClipboardPaste = [&](QObject*, bool& Allow) { Allow = ++after == 1; };
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("abcd"));
    // This selects "bc" of "abcd", which the trimmed "XY" replaces, giving "aXYd".
    edit->setSelection(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("  XY  "));
    // A Ctrl+V press carries the control character "\x16" as its text, as from a keyboard.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(edit, &paste);
    EXPECT_EQ(edit->text(), QStringLiteral("aXYd"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("XY"));  // the pasted text stays selected
    edit->PasteText(QStringLiteral("Z"));                   // refused by OnClipboardPaste
    EXPECT_EQ(edit->text(), QStringLiteral("aXYd"));
    EXPECT_EQ(before, 2);
}

TEST_F(InplaceEdit, TextFromAnInputMethodADropOrAKeyOfSeveralCharactersFollowsTheKindAndTheLimit)
{
    // Multi-line cells let a start text with "\r\n" open the edit with its body, which then
    // receives the events.
    grid_.Multilinecells = true;
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");  // beyond the basic plane
    enum Via { InputMethod, Drop, Key };
    struct Case {
        Via via;
        TEditorType kind;
        const char* start;
        QString text;
        int limit;
        const char* result;
        int beeps;
    };
    // The limit cuts an input method commit to fit ("cd" after "ab" with limit 3 keeps "c"), but a
    // drop is refused whole; the smiley takes two UTF-16 units, so after "ab" it needs limit 4.
    const Case cases[] = {
        // Dead keys and compose commit their character through the input method.
        {InputMethod, edNumeric, "1", QString::fromUtf8("\u00e9"), 0, "1", 1},
        {InputMethod, edUpperCase, "a", QString::fromUtf8("\u00e9"), 0, "a\u00c9", 0},
        {InputMethod, edUpperCase, "a\r\nb", QString::fromUtf8("\u00e9"), 0, "a\r\nb\u00c9", 0},
        {InputMethod, edPositiveNumeric, "", smiley, 0, "", 1},
        {InputMethod, edNormal, "ab", QStringLiteral("cd"), 3, "abc", 0},
        {InputMethod, edNormal, "ab", smiley, 3, "ab", 0},  // a pair is never split by the limit
        {InputMethod, edNormal, "ab", smiley, 4, "ab\xF0\x9F\x98\x80", 0},
        {Drop, edPositiveNumeric, "7", QStringLiteral("-5"), 0, "7", 0},
        {Drop, edPositiveNumeric, "7", QStringLiteral("5"), 0, "75", 0},
        {Drop, edNormal, "ab", QStringLiteral("cd"), 3, "ab", 0},
        {Key, edNumeric, "", QStringLiteral("12a"), 0, "12", 1},
        {Key, edFloat, "", smiley, 0, "", 0},
    };
    for (const Case& c : cases) {
        // Failure messages name the inserted text and the start text.
        const std::string what = c.text.toStdString() + " into " + c.start;
        // A limit of 0 means no limit, as the last part of TheEditLimitHoldsForTypingAndPasting
        // shows.
        grid_.SetMaxEditLength(c.limit);
        beeps_ = 0;
        TExtInplaceEdit* edit = open(c.kind, QString::fromUtf8(c.start));
        // A single-line edit takes the events itself; a multi-line one is sent them at its Body,
        // the widget that holds the text.
        QWidget* target = edit->MultiLine() ? static_cast<QWidget*>(edit->Body()) : edit;
        if (c.via == InputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(c.text);
            QApplication::sendEvent(target, &commit);
        } else if (c.via == Drop) {
            QMimeData mime;
            mime.setText(c.text);
            // Dropping near the right edge puts the text after the start text, so "5" onto "7"
            // gives "75".
            const QPoint at(edit->width() - 2, 4);
            // An enter event comes first, then the drop, in the order a drag delivers them.
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        } else {
            // One press carrying several characters at once, with no release; "12a" in edNumeric
            // keeps "12" and beeps once.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.text);
            QApplication::sendEvent(target, &press);
        }
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.result)) << what;
        EXPECT_EQ(beeps_, c.beeps) << what;
        grid_.HideInplaceEditor();
    }
}

TEST_F(InplaceEdit, CopyAndCutGoThroughTheGridsEvents)
{
    bool allowCopy = false, allowCut = false;
    int copies = 0, cuts = 0;
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("abcd"));
    // Unlike OnEditChange, the copy and cut handlers get the edit as sender.
    grid_.OnClipboardCopy = [&](QObject* Sender, bool& Allow) {
        EXPECT_EQ(Sender, edit);
        ++copies;
        Allow = allowCopy;
    };
    grid_.OnClipboardCut = [&](QObject* Sender, bool& Allow) {
        EXPECT_EQ(Sender, edit);
        ++cuts;
        Allow = allowCut;
    };
    // A known clipboard text shows whether a refused copy or cut left the clipboard as it was.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // This selects "bc", which the allowed copy later puts on the clipboard.
    edit->SetSel(1, 2);
    key(edit, Qt::Key_C, Qt::ControlModifier);
    key(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before")) << "both refused";
    EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
    allowCopy = true;
    key(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bc"));
    allowCut = true;
    // This selects "a", which the allowed cut moves to the clipboard, leaving "bcd".
    edit->SetSel(0, 1);
    key(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("bcd"));
    // Each Ctrl+C and Ctrl+X asked its handler, refused or not: two of each.
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(cuts, 2);
}

TEST_F(InplaceEdit, TheEditLimitHoldsForTypingAndPasting)
{
    // With limit 3 the start text "abc" already fills the edit, so the typed "d" is refused.
    grid_.SetMaxEditLength(3);
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("abc"));
    type(edit, QStringLiteral("d"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    key(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    edit->PasteText(QStringLiteral("xy"));  // would make four: refused whole
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    // One character brings "ab" back up to the limit of 3.
    edit->PasteText(QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("abx"));
    // Over a selection the merged text counts: the pasted text replaces it and stays selected.
    edit->SetSel(1, 1);
    edit->PasteText(QStringLiteral("yz"));
    EXPECT_EQ(edit->text(), QStringLiteral("abx"));
    edit->PasteText(QStringLiteral("y"));
    EXPECT_EQ(edit->text(), QStringLiteral("ayx"));
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 1);
    grid_.HideInplaceEditor();

    // A cell text longer than the limit is edited whole: nothing more goes in, deleting works,
    // and a limit set while the edit is open cuts nothing either.
    grid_.SetCellText(1, 2, QStringLiteral("abcdef"));
    edit = open(edNormal, QStringLiteral("abcdef"), 1, 2);
    EXPECT_EQ(edit->text(), QStringLiteral("abcdef"));
    // The "x" is refused, Backspace removes "f", and the new limit 2 still leaves "abcde", which
    // Return writes to the cell.
    type(edit, QStringLiteral("x"));
    key(edit, Qt::Key_Backspace);
    grid_.SetMaxEditLength(2);
    EXPECT_EQ(edit->text(), QStringLiteral("abcde"));
    key(edit, Qt::Key_Return);
    EXPECT_EQ(grid_.GetCellText(1, 2), QStringLiteral("abcde"));
    grid_.HideInplaceEditor();

    // A limit beyond 32,767 is that many characters, not a wrapped or cut one.
    grid_.SetMaxEditLength(40000);
    // 39999 characters, one under the limit of 40000.
    edit = open(edNormal, QString(39999, QLatin1Char('a')));
    EXPECT_EQ(edit->LengthLimit(), 40000);
    EXPECT_EQ(edit->text().size(), 39999);
    // Only "b" fits: 39999 + 1 makes 40000, and "c" is refused.
    type(edit, QStringLiteral("bc"));
    EXPECT_EQ(edit->text().size(), 40000);
    EXPECT_TRUE(edit->text().endsWith(QLatin1Char('b')));
    grid_.HideInplaceEditor();

    // Without a limit a long cell text is edited whole.
    grid_.SetMaxEditLength(0);
    edit = open(edNormal, QString(50000, QLatin1Char('a')));
    type(edit, QStringLiteral("b"));
    grid_.HideInplaceEditor();
    // The 50000 characters plus the typed "b" reach the cell: 50001.
    EXPECT_EQ(grid_.GetCellText(1, 1).size(), 50001);
}

TEST_F(InplaceEdit, TypedTextCompletesFromTheLookupList)
{
    // Lookup completion is on, with the items in the order Bernau, Berlin.
    grid_.Lookup = true;
    grid_.LookupItems.Add(QStringLiteral("Bernau"));
    grid_.LookupItems.Add(QStringLiteral("Berlin"));
    TExtInplaceEdit* edit = open(edNormal);
    // "ber" completes from the first entry in list order that matches, "Bernau", keeping the typed
    // lower case and selecting the added "nau" so the next key replaces it.
    type(edit, QStringLiteral("ber"));
    EXPECT_EQ(edit->text(), QStringLiteral("bernau"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("nau"));
    // "berl" no longer matches Bernau, so Berlin completes it.
    type(edit, QStringLiteral("l"));
    EXPECT_EQ(edit->text(), QStringLiteral("berlin"));
    key(edit, Qt::Key_Delete);  // removes the completion, completes nothing
    EXPECT_EQ(edit->text(), QStringLiteral("berl"));
    // Backspace leaves "ber", which would match Bernau again, yet nothing is added.
    key(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("ber"));

    // A long entry is completed whole.
    grid_.HideInplaceEditor();
    // A 300-character entry: "Q" and 299 "x".
    const QString longEntry = QStringLiteral("Q") + QString(299, QLatin1Char('x'));
    grid_.LookupItems.Add(longEntry);
    edit = open(edNormal);
    type(edit, QStringLiteral("q"));
    EXPECT_EQ(edit->text(), QStringLiteral("q") + longEntry.mid(1));

    // An entry longer than the edit limit is passed over, never completed cut.
    grid_.HideInplaceEditor();
    // "Bern" goes in last; with limit 5 Bernau and Berlin, six characters each, are skipped, so
    // "be" completes from "Bern" though it stands last in the list.
    grid_.LookupItems.Add(QStringLiteral("Bern"));
    grid_.SetMaxEditLength(5);
    edit = open(edNormal);
    type(edit, QStringLiteral("be"));
    EXPECT_EQ(edit->text(), QStringLiteral("bern"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("rn"));
}

TEST_F(InplaceEdit, LookupHistoryKeepsANewTextWhenTheEditIsLeft)
{
    grid_.LookupHistory = true;
    grid_.LookupItems.Add(QStringLiteral("Berlin"));
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("Bonn"));
    // The edit gets focus first, so the FocusOut that follows means leaving it.
    edit->setFocus();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    // "Bonn" was not in the list, so it is added after Berlin, at index 1.
    ASSERT_EQ(grid_.LookupItems.Count(), 2);
    EXPECT_EQ(grid_.LookupItems.Strings(1), QStringLiteral("Bonn"));
}

TEST_F(InplaceEdit, UpAndDownWalkTheLinesAndLeaveTheEditOnlyFromTheFirstOrLast)
{
    grid_.Multilinecells = true;
    grid_.SetRowHeights(2, 60);
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("eins\r\nzwei\r\ndrei"), 1, 2);
    ASSERT_TRUE(edit->MultiLine());
    ASSERT_NE(edit->Body(), nullptr);
    // The edit's text breaks lines with "\n" where the cell stores "\r\n".
    EXPECT_EQ(edit->EditText(), QStringLiteral("eins\nzwei\ndrei"));
    // "eins\n" takes indices 0 to 4, so 6 is right after the "z" of "zwei".
    edit->SetSel(6, 0);  // in "zwei"
    key(edit, Qt::Key_Up);
    EXPECT_TRUE(grid_.EditorMode());
    EXPECT_EQ(grid_.Row(), 2);
    EXPECT_LE(edit->SelStart(), 4) << "the caret is on the first line";
    key(edit, Qt::Key_Up);
    EXPECT_FALSE(grid_.EditorMode()) << "from the first line Up leaves the edit";
    EXPECT_EQ(grid_.Row(), 1);

    // Down walks to the last line first; an edited text goes into the cell with its breaks.
    edit = open(edNormal, QStringLiteral("eins\r\nzwei\r\ndrei"), 1, 2);
    // The caret goes to the start, "x" modifies the text, two Downs walk to "drei", and the third
    // leaves to row 3, writing the text back with "\r\n".
    edit->SetSel(0, 0);
    type(edit, QStringLiteral("x"));
    key(edit, Qt::Key_Down);
    key(edit, Qt::Key_Down);
    EXPECT_TRUE(grid_.EditorMode());
    EXPECT_EQ(grid_.Row(), 2);
    key(edit, Qt::Key_Down);
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(grid_.Row(), 3);
    EXPECT_EQ(grid_.GetCellText(1, 2), QStringLiteral("xeins\r\nzwei\r\ndrei"));

    // A single line leaves at once.
    edit = open(edNormal, QStringLiteral("eins"), 1, 2);
    // A one-line text opens a single-line edit, from which Down moves to the next row at once.
    EXPECT_FALSE(edit->MultiLine());
    key(edit, Qt::Key_Down);
    EXPECT_EQ(grid_.Row(), 3);

    // A key typed on the grid replaces the whole text of several lines.
    grid_.HideInplaceEditor();
    grid_.SetCellText(1, 2, QStringLiteral("eins\r\nzwei"));
    grid_.FocusCell(1, 2, true);
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    // The key goes to the grid, not to the edit; the edit read through the pointer afterwards
    // holds only "z".
    QApplication::sendEvent(&grid_, &z);
    ASSERT_TRUE(grid_.EditorMode());
    EXPECT_TRUE(edit->MultiLine());
    EXPECT_EQ(edit->text(), QStringLiteral("z"));
}

TEST_F(InplaceEdit, ALineBreakGoesInWhereTheCellTakesOneAndTheRowGrowsOnce)
{
    grid_.Multilinecells = true;
    grid_.SizeWhileTyping.Height = true;
    grid_.Navigation.LineFeedOnEnter = true;
    std::vector<int> ends;
    // Each finished row resize is recorded; the test expects one entry, for row 1, although four
    // keys follow the break.
    grid_.OnEndRowSize = [&](QObject* Sender, int Index) {
        EXPECT_EQ(Sender, &grid_);
        ends.push_back(Index);
    };
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("eins"));
    const int before = grid_.RowHeights(1);
    // Ctrl+Return inserts the break and turns the edit multi-line.
    key(edit, Qt::Key_Return, Qt::ControlModifier);
    type(edit, QStringLiteral("zwei"));
    EXPECT_TRUE(grid_.EditorMode());
    EXPECT_TRUE(edit->MultiLine());
    EXPECT_EQ(edit->text(), QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(ends, std::vector<int>{1});
    EXPECT_EQ(grid_.RowHeights(1), 2 * 16 + 2 * grid_.XYOffsetY);
    EXPECT_GT(grid_.RowHeights(1), before);
    EXPECT_EQ(edit->height(), grid_.RowHeights(1) - 1) << "the edit follows its row, its grid line left free";
    grid_.HideInplaceEditor();
    EXPECT_EQ(grid_.GetCellText(1, 1), QStringLiteral("eins\r\nzwei"));
    // A taller row is fitted to its cells, the edited one by what the edit holds (not by the
    // one line the cell still stores).
    grid_.SetRowHeights(2, 60);
    edit = open(edNormal, QStringLiteral("drei"), 1, 2);
    key(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(grid_.RowHeights(2), 2 * 16 + 2 * grid_.XYOffsetY);
    grid_.HideInplaceEditor();

    // What Enter does, by the settings and the cell's kind.
    grid_.SizeWhileTyping.Height = false;
    // Per case: the two navigation settings, the Return modifiers and the kind, then whether
    // "\r\n" went in, whether editing ended, and the beeps.
    struct Case {
        bool lineFeedOnEnter;
        bool allowCtrlEnter;
        Qt::KeyboardModifiers mods;
        TEditorType kind;
        bool lineBreak;
        bool ends;
        int beeps;
    };
    // Ctrl+Return in edNumeric beeps once and neither breaks nor ends, while edFloat and
    // edPassword do neither quietly; without AllowCtrlEnter Ctrl+Return does nothing at all.
    const Case cases[] = {
        {false, true, Qt::NoModifier, edNormal, false, true, 0},
        {false, true, Qt::ShiftModifier, edNormal, false, true, 0},
        {false, true, Qt::ControlModifier, edNormal, true, false, 0},
        {false, true, Qt::ControlModifier, edUpperCase, true, false, 0},
        {false, true, Qt::ControlModifier, edNumeric, false, false, 1},
        {false, true, Qt::ControlModifier, edFloat, false, false, 0},
        {false, true, Qt::ControlModifier, edPassword, false, false, 0},
        {false, false, Qt::ControlModifier, edNormal, false, false, 0},
        {true, true, Qt::NoModifier, edNormal, true, false, 0},
        {true, true, Qt::NoModifier, edMixedCase, true, false, 0},
        {true, true, Qt::NoModifier, edFloat, false, true, 0},
        {true, false, Qt::NoModifier, edNormal, false, true, 0},
    };
    for (const Case& c : cases) {
        // The message names the kind as its enum number and the modifiers as their flag value.
        const QString what = QStringLiteral("kind %1, LineFeedOnEnter %2, AllowCtrlEnter %3, modifiers %4")
                                 .arg(int(c.kind))
                                 .arg(c.lineFeedOnEnter)
                                 .arg(c.allowCtrlEnter)
                                 .arg(int(c.mods));
        grid_.Navigation.LineFeedOnEnter = c.lineFeedOnEnter;
        grid_.Navigation.AllowCtrlEnter = c.allowCtrlEnter;
        beeps_ = 0;
        edit = open(c.kind, QStringLiteral("12"));
        key(edit, Qt::Key_Return, c.mods);
        EXPECT_EQ(edit->text().contains(QLatin1String("\r\n")), c.lineBreak) << what.toStdString();
        EXPECT_EQ(!grid_.EditorMode(), c.ends) << what.toStdString();
        EXPECT_EQ(beeps_, c.beeps) << what.toStdString();
        grid_.HideInplaceEditor();
    }
}

TEST_F(InplaceEdit, EscapePutsBackTheTextFromWhenEditingBeganWithoutAValidation)
{
    grid_.Multilinecells = true;
    int validations = 0;
    int notices = 0;
    grid_.OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++validations; };
    grid_.OnCellsChanged = [&](QObject*, const QRect&) { ++notices; };
    // Once with one line and once with two, so Escape is checked for the single-line edit and for
    // the body.
    for (const QString& start : {QStringLiteral("alt"), QStringLiteral("alt\r\nzwei")}) {
        TExtInplaceEdit* edit = open(edNormal, start);
        // Typing, Backspace, a paste, a line break and more typing change the text before Escape.
        type(edit, QStringLiteral("xyz"));
        key(edit, Qt::Key_Backspace);
        edit->PasteText(QStringLiteral("q"));
        key(edit, Qt::Key_Return, Qt::ControlModifier);
        type(edit, QStringLiteral("w"));
        EXPECT_NE(edit->text(), start);
        key(edit, Qt::Key_Escape);
        EXPECT_FALSE(grid_.EditorMode());
        EXPECT_EQ(grid_.GetCellText(1, 1), start);
    }
    // Escape neither validated the text nor reported changed cells in either round.
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(notices, 0);
}

TEST_F(InplaceEdit, KeysThatLeaveTheCellValidateFirstAndARefusalKeepsTheEdit)
{
    // goTabs lets Tab move between cells, and AdvanceOnEnter lets Return move on to the next
    // column.
    grid_.SetOptions(grid_.Options() | goTabs);
    grid_.Navigation.AdvanceOnEnter = true;
    bool refuse = true;
    int validations = 0;
    int done = 0;
    // Valid = !refuse: the first key of each case is refused, the second accepted.
    grid_.OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
        ++validations;
        Valid = !refuse;
    };
    grid_.OnEditingDone = [&](QObject*) { ++done; };
    struct Case {
        int key;
        bool selectAll;
        int col;
        int row;  // where an accepted value leaves the grid
    };
    // An accepted Return or Tab goes to column 2 of row 2, Down to row 3, Up to row 1.
    const Case cases[] = {
        {Qt::Key_Return, false, 2, 2}, {Qt::Key_Return, true, 2, 2}, {Qt::Key_Tab, false, 2, 2},
        {Qt::Key_Down, true, 1, 3},    {Qt::Key_Up, false, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string what = "key " + std::to_string(c.key) + (c.selectAll ? ", select all" : "");
        grid_.Navigation.EditSelectAll = c.selectAll;
        refuse = true;
        validations = 0;
        done = 0;
        TExtInplaceEdit* edit = open(edNormal, QStringLiteral("alt"), 1, 2);
        type(edit, QStringLiteral("neu"));
        key(edit, c.key);
        EXPECT_EQ(validations, 1) << what;
        EXPECT_TRUE(grid_.EditorMode()) << what;
        // Column 1, row 2 folds to 12: the refusal keeps the grid on the edited cell.
        EXPECT_EQ(grid_.Col() * 10 + grid_.Row(), 12) << what;
        EXPECT_EQ(grid_.GetCellText(1, 2), QStringLiteral("alt")) << what;
        EXPECT_EQ(edit->text(), QStringLiteral("alt")) << what << ": the value from before editing";
        // With EditSelectAll the restored "alt" is selected whole, start 0 and length 3; without
        // it the caret stands after it, at 3.
        EXPECT_EQ(edit->SelLength(), c.selectAll ? 3 : 0) << what;
        EXPECT_EQ(edit->SelStart(), c.selectAll ? 0 : 3) << what;
        EXPECT_EQ(done, 0) << what << ": the entry goes on";

        refuse = false;
        // Typed over the selected "alt", "neu" replaces it; otherwise it is appended, giving
        // "altneu".
        type(edit, QStringLiteral("neu"));
        key(edit, c.key);
        EXPECT_EQ(grid_.GetCellText(1, 2), c.selectAll ? QStringLiteral("neu") : QStringLiteral("altneu")) << what;
        EXPECT_EQ(grid_.Col() * 10 + grid_.Row(), c.col * 10 + c.row) << what;
        EXPECT_EQ(validations, 2) << what;
        grid_.HideInplaceEditor();
    }
}

TEST_F(InplaceEdit, TheArrowsWalkOnToTheNextCellAtTheEndsOfTheText)
{
    grid_.Navigation.CursorWalkEditor = true;
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("ab"), 1, 1);
    grid_.SetCellText(2, 1, QStringLiteral("cd"));
    // The caret stands between "a" and "b".
    edit->SetSel(1, 0);
    key(edit, Qt::Key_Right);
    EXPECT_EQ(grid_.Col(), 1) << "inside the text the caret moves";
    EXPECT_EQ(edit->SelStart(), 2);
    type(edit, QStringLiteral("x"));
    // At the end of the text Right writes "abx" and opens the edit on cell (2, 1).
    key(edit, Qt::Key_Right);
    EXPECT_EQ(grid_.Col(), 2);
    EXPECT_TRUE(grid_.EditorMode()) << "the next cell is edited";
    EXPECT_EQ(grid_.GetCellText(1, 1), QStringLiteral("abx"));
    // At the start of the text Left walks back to column 1, still editing.
    edit->SetSel(0, 0);
    key(edit, Qt::Key_Left);
    EXPECT_EQ(grid_.Col(), 1);
    EXPECT_TRUE(grid_.EditorMode());
    // Shift, or a selection, keep the key in the edit.
    edit->SetSel(0, 0);
    key(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(grid_.Col(), 1);

    // A control next door: editing ends and its cell becomes current.
    grid_.SetCellCheckBox(3, 1, false, false);
    edit = open(edNormal, QStringLiteral("cd"), 2, 1);
    type(edit, QStringLiteral("e"));
    // Right at the end of "cde" moves to column 3; the typed text is written before the move.
    key(edit, Qt::Key_Right);
    EXPECT_EQ(grid_.Col(), 3);
    EXPECT_FALSE(grid_.EditorMode());
    EXPECT_EQ(grid_.GetCellText(2, 1), QStringLiteral("cde"));
}

TEST_F(InplaceEdit, TheEditTakesTheCellsLookAndCoversItsMergedSpan)
{
    // Only cell (1, 1) gets the yellow brush and the bold red font; the cell opened next in row 2
    // stays plain.
    grid_.OnGetCellColor = [](QObject*, int ARow, int ACol, TGridDrawState, TGridBrush& ABrush, TFont& AFont) {
        if (ACol == 1 && ARow == 1) {
            ABrush.Color = clYellow;
            AFont.SetColor(clRed);
            AFont.SetStyle(fsBold);
        }
    };
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("a"));
    EXPECT_EQ(edit->palette().color(QPalette::Base), ToQColor(clYellow));
    EXPECT_EQ(edit->palette().color(QPalette::Text), ToQColor(clRed));
    EXPECT_TRUE(edit->font().bold());
    EXPECT_TRUE(edit->alignment() & Qt::AlignLeft);
    edit->SetVAlign(vtaCenter);
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight) << "any but the top alignment right-aligns";
    grid_.HideInplaceEditor();

    grid_.MergeCells(1, 2, 2, 2);
    edit = open(edNormal, QStringLiteral("b"), 1, 2);
    EXPECT_EQ(edit->geometry(), grid_.MergedCellRect(1, 2).adjusted(0, 0, -1, -1)) << "its grid lines left free";
    EXPECT_FALSE(edit->font().bold());
    grid_.HideInplaceEditor();

    // Each of the six characters of "geheim" shows as "#".
    grid_.PasswordChar = QLatin1Char('#');
    edit = open(edPassword, QStringLiteral("geheim"), 1, 4);
    EXPECT_EQ(edit->displayText(), QStringLiteral("######"));
    EXPECT_FALSE(edit->MultiLine());
}

TEST_F(InplaceEdit, FocusSelectionDoubleClicksAndTheEndOfEditing)
{
    // Opened, the edit selects its whole text, or puts the caret at the end.
    grid_.Navigation.EditSelectAll = false;
    // The edit is opened and shown again through ShowEditor, so the selection checked is the one
    // the grid sets on showing, not the caret that open() puts at the end.
    TExtInplaceEdit* edit = open(edNormal, QStringLiteral("abc"));
    grid_.HideInplaceEditor();
    grid_.ShowEditor();
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 0);
    grid_.HideInplaceEditor();
    // A masked cell selects its first input position.
    grid_.Navigation.ImproveMaskSel = true;
    // The mask starts with a literal "(", so the first input position is 1; one character there is
    // selected.
    grid_.OnGetEditMask = [](QObject*, int, int, QString& Value) { Value = QStringLiteral("\\(99\\);1;_"); };
    grid_.ShowEditor();
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectedText().size(), 1);
    grid_.HideInplaceEditor();
    // Cleared so no later ShowEditor gets a mask.
    grid_.OnGetEditMask = nullptr;

    std::vector<std::pair<int, int>> clicks;
    // The handler gets the row first, so cell column 2, row 3 is recorded as {3, 2}.
    grid_.OnDblClickCell = [&](QObject*, int ARow, int ACol) { clicks.emplace_back(ARow, ACol); };
    edit = open(edNormal, QStringLiteral("abc"), 2, 3);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &dbl);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}}));
}

TEST_F(InplaceEdit, LeavingForAnotherControlWritesAndReportsTheEndOnce)
{
    // A window holding the grid and a second control lets focus really leave the grid.
    QWidget window;
    auto* g = new TExtStringGrid(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 300);
    window.resize(420, 340);
    g->SetOptions(g->Options() | goEditing);
    g->LookupHistory = true;
    window.show();
    // The window is made active so that focus changes and hasFocus behave as for a user.
    QApplication::setActiveWindow(&window);
    int done = 0;
    g->OnEditingDone = [&](QObject*) { ++done; };
    g->FocusCell(1, 1, true);
    g->ShowEditor();
    auto* edit = dynamic_cast<TExtInplaceEdit*>(g->InplaceEditor());
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->hasFocus());
    type(edit, QStringLiteral("Bonn"));
    // Focus moving to the other control ends editing, writes "Bonn", reports the end once, and
    // LookupHistory adds it as the only item.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("Bonn"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g->LookupItems.Count(), 1);

    // A multi-line entry does so from its body.
    g->SetCellText(1, 2, QStringLiteral("a\r\nb"));
    g->FocusCell(1, 2, true);
    g->ShowEditor();
    ASSERT_TRUE(edit->MultiLine());
    ASSERT_TRUE(edit->Body()->hasFocus());
    // "a\nb" is three characters in the edit, all selected.
    EXPECT_EQ(edit->SelLength(), 3) << "the whole text selected";
    edit->SetSel(3, 0);
    type(edit, QStringLiteral("c"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->GetCellText(1, 2), QStringLiteral("a\r\nbc"));
    EXPECT_EQ(done, 2);

    // Tab from the body moves between cells with goTabs, and leaves the grid without.
    g->SetOptions(g->Options() | goTabs);
    g->FocusCell(1, 2, true);
    g->ShowEditor();
    ASSERT_TRUE(edit->Body()->hasFocus());
    // Tab is sent to the body, where the text of the multi-line edit is held.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(edit->Body(), &tab);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->GetCellText(1, 2), QStringLiteral("a\r\nbc")) << "no tab character typed";
    g->SetOptions(g->Options() & ~TGridOptions(goTabs));
    g->FocusCell(1, 2, true);
    g->ShowEditor();
    ASSERT_TRUE(edit->Body()->hasFocus());
    QApplication::sendEvent(edit->Body(), &tab);
    EXPECT_FALSE(g->EditorMode());
    // Without goTabs the Tab takes focus away from both the grid and the body.
    EXPECT_FALSE(g->hasFocus() || edit->Body()->hasFocus());
}

// A grid that follows the caret and formulas as a descendant may.
class CaretGrid : public TExtStringGrid {
public:
    // The SelStart of each caret report, in order.
    QList<int> carets;
    QList<bool> formulas;
    // Checks that the caret lies within the text and returns false.
    bool EditCaretMoved(const QString& Text, const QPoint& Pos, int SelStart) override
    {
        EXPECT_GE(Pos.x(), 0);
        EXPECT_EQ(SelStart <= Text.size(), true);
        carets << SelStart;
        return false;
    }
    void EditFormulaState(bool Formula) override { formulas << Formula; }
};

TEST_F(InplaceEdit, EachReleasedKeyReportsTheCaretAndAFormula)
{
    // A CaretGrid instead of the fixture's grid, so its reports can be recorded.
    CaretGrid g;
    g.SetOptions(g.Options() | goEditing);
    g.show();
    g.FocusCell(1, 1, true);
    g.ShowEditor();
    auto* edit = dynamic_cast<TExtInplaceEdit*>(g.InplaceEditor());
    ASSERT_NE(edit, nullptr);
    // "=" then "a" put the caret at 1 and 2; the first Left moves it to 1 and is reported, the
    // second to 0 and is not.
    type(edit, QStringLiteral("=a"));
    key(edit, Qt::Key_Left);
    key(edit, Qt::Key_Left);  // the caret at 0 is not reported
    EXPECT_EQ(g.carets, (QList<int>{1, 2, 1}));
    // Four released keys, two typed and two Lefts, each report a formula, since the text starts
    // with "=".
    EXPECT_EQ(g.formulas, (QList<bool>{true, true, true, true}));
    // At caret 0 Delete removes the "=", leaving "a", so the last report is false.
    key(edit, Qt::Key_Delete);
    EXPECT_EQ(g.formulas.last(), false);
}

TEST_F(InplaceEdit, TheColumnAndTheWrappedRowGrowWhileTyping)
{
    grid_.SizeWhileTyping.Width = true;
    grid_.SetWordWrap(false);
    TExtInplaceEdit* edit = open(edNormal);
    type(edit, QStringLiteral("abcdefghijkl"));
    EXPECT_GE(grid_.ColWidths(1), 12 * 7 + 2 * grid_.XYOffsetX);
    // The edit is one pixel narrower than its column, leaving the grid line free.
    EXPECT_EQ(edit->width(), grid_.ColWidths(1) - 1);
    grid_.HideInplaceEditor();

    // With word wrap the row fits the wrapped text; its end is reported when it changed.
    grid_.SizeWhileTyping.Width = false;
    grid_.SizeWhileTyping.Height = true;
    grid_.SetWordWrap(true);
    int ends = 0;
    grid_.OnEndRowSize = [&](QObject*, int) { ++ends; };
    edit = open(edNormal, QString(), 1, 2);
    // "ab cd" stays on one line, so no row end is reported.
    type(edit, QStringLiteral("ab cd"));
    EXPECT_EQ(ends, 0);
    const int oneLine = grid_.RowHeights(2);
    // The longer text wraps: the edit goes on in its body and the row grows, with at least one end
    // reported.
    type(edit, QStringLiteral(" ef gh ij kl mn op qr st uv wx"));
    EXPECT_TRUE(edit->MultiLine()) << "a text wider than its wrapping cell goes on in the body";
    EXPECT_GT(grid_.RowHeights(2), oneLine);
    EXPECT_GE(ends, 1);
    const int reported = ends;
    // Moving the caret changes no size, so no further end is reported.
    key(edit, Qt::Key_Left);
    key(edit, Qt::Key_Right);
    EXPECT_EQ(ends, reported);
}

TEST_F(InplaceEdit, ACompleteMaskedEntryHandsAnEnterToTheGrid)
{
    grid_.Navigation.AdvanceAuto = true;
    grid_.Navigation.AdvanceOnEnter = true;
    // The mask has four digit positions around the ":".
    grid_.OnGetEditMask = [](QObject*, int, int, QString& Value) { Value = QStringLiteral("99:99;1;_"); };
    TExtInplaceEdit* edit = open(edNormal);
    // The caret goes to 0, the first input position.
    edit->setCursorPosition(0);
    for (QChar c : QStringLiteral("123")) {
        // Presses only, each with the character's code as its key.
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(grid_.Col(), 1) << "not yet complete";
    QKeyEvent last(QEvent::KeyPress, '4', Qt::NoModifier, QStringLiteral("4"));
    // The fourth digit completes the mask: "12:34" is written and, with AdvanceOnEnter, the grid
    // moves on to column 2.
    QApplication::sendEvent(edit, &last);
    EXPECT_EQ(grid_.GetCellText(1, 1), QStringLiteral("12:34"));
    EXPECT_EQ(grid_.Col(), 2);
}

}  // namespace
