// An edited value on its way into the cell: validation, the handler's corrections, refusals that
// open the editor again, the checker, and the notices that follow the write.
#include <gtest/gtest.h>

#include <QApplication>

#include "grid/display/extgrid.h"
#include "grid/editing/esgcheck.h"
#include "tests/support/qstringprinter.h"

namespace {

// A grid that records what a footer recalculation would sum: the cell's text at that moment.
class RecordingGrid : public TExtStringGrid {
public:
    // Each call for the watched column, or for -1, appends the watched cell's text as it is at
    // that moment. Later checks compare these snapshots with the corrected value.
    QStringList footerSaw;
    int watchCol = 1;
    int watchRow = 1;
    // The override never calls the base, so this grid's footer is never recomputed. It only takes
    // snapshots.
    void UpdateFooterColumn(int ACol) override
    {
        // A column of -1 stands for a call covering every column, so it is recorded as well.
        if (ACol == watchCol || ACol == -1)
            footerSaw << GetCellText(watchCol, watchRow);
    }
};

// Types a text into the runtime's inplace edit over the current cell, as the user does.
void typeInto(TExtStringGrid& g, const QString& text)
{
    // The ASSERT inside a void helper ends only this helper, not the calling test, so the caller's
    // later checks still run.
    g.ShowEditor();
    ASSERT_TRUE(g.EditorMode());
    // Setting the text is not a keystroke, so the edit is marked modified by hand, as typing would
    // mark it.
    g.InplaceEditor()->setText(text);
    g.InplaceEditor()->setModified(true);
}

// Turns on goEditing, shows the grid and focuses cell (1,1). That is the cell typeInto edits and
// the cell every case below validates.
void editable(TExtStringGrid& g)
{
    g.SetOptions(g.Options() | goEditing);
    g.show();
    g.FocusCell(1, 1, true);
}

TEST(EditValidation, RefusalsCorrectionsAndUnchangedCommits)
{
    // One row of the table. The handler's verdict and correction go in; the cell text, editor
    // state and current row expected after the user moves down come out.
    struct Case {
        const char* what;
        bool valid;
        QString handlerValue;  // empty: the handler leaves the value
        QString cellAfter;
        bool editorOpenAfter;
        int rowAfter;
    };
    // Traced: when the value is refused as typed, the cell keeps "old" and the editor reopens on
    // row 1 showing "old". When it is refused with a correction, "fixed" is written anyway and the
    // editor still reopens. When it is accepted, the grid moves to row 2 with the editor closed.
    const Case cases[] = {
        {"refused as typed", false, QString(), QStringLiteral("old"), true, 1},
        {"refused with a correction", false, QStringLiteral("fixed"), QStringLiteral("fixed"), true, 1},
        {"accepted", true, QString(), QStringLiteral("new"), false, 2},
        {"accepted as corrected", true, QStringLiteral("better"), QStringLiteral("better"), false, 2},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, so neither the event count nor the editor's state carries
        // over from the previous case.
        TExtStringGrid g;
        editable(g);
        g.SetCellText(1, 1, QStringLiteral("old"));
        int events = 0;
        // The handler captures the case by reference and sees the untouched typed value "new" at
        // cell (1,1) exactly once.
        g.OnCellValidate = [&](QObject*, int ACol, int ARow, QString& Value, bool& Valid) {
            ++events;
            EXPECT_EQ(ACol, 1);
            EXPECT_EQ(ARow, 1);
            EXPECT_EQ(Value, QStringLiteral("new"));
            Valid = c.valid;
            if (!c.handlerValue.isEmpty())
                Value = c.handlerValue;
        };
        typeInto(g, QStringLiteral("new"));
        // Leaving the cell is what commits the typed value. The validation therefore runs inside
        // this call, before the row can change.
        g.FocusCell(1, 2, true);  // the user moves down
        EXPECT_EQ(events, 1) << c.what;
        EXPECT_EQ(g.GetCellText(1, 1), c.cellAfter) << c.what;
        EXPECT_EQ(g.Row(), c.rowAfter) << c.what;
        EXPECT_EQ(g.EditorMode(), c.editorOpenAfter) << c.what;
        if (c.editorOpenAfter) {
            // After a refusal the reopened editor holds the cell's text, including a correction
            // the handler made despite refusing.
            EXPECT_EQ(g.InplaceEditor()->text(), c.cellAfter) << c.what << ": the editor shows the cell again";
        }
    }

    // A value typed back to what the cell held is neither validated nor written.
    TExtStringGrid g;
    editable(g);
    g.SetCellText(1, 1, QStringLiteral("same"));
    int events = 0;
    QList<QRect> notices;
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++events; };
    // Collects every changed-cell notice, so the check below can show that an unchanged value
    // produces none.
    g.OnCellsChanged = [&](QObject*, const QRect& R) { notices << R; };
    typeInto(g, QStringLiteral("same"));
    g.FocusCell(1, 2, true);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(g.Row(), 2);
    // With AlwaysValidate even an unchanged value is handed to the handler. Cell (1,2) is empty,
    // so committing an empty string changes nothing, yet the handler is still asked once.
    g.AlwaysValidate = true;
    g.BeginEditValue(1, 2);
    EXPECT_TRUE(g.CommitEditValue(QString()));
    EXPECT_EQ(events, 1) << "always validating asks even for an unchanged value";
}

TEST(EditValidation, ACommitFromInsideAHandlerDoesNothing)
{
    TExtStringGrid g;
    editable(g);
    g.SetCellText(1, 1, QStringLiteral("old"));
    int events = 0;
    bool inner = false;
    // The handler commits again while its own validation is running. That inner call reports
    // success but neither raises a second event nor writes its text.
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
        ++events;
        inner = g.CommitEditValue(QStringLiteral("from the handler"));
        Valid = false;
    };
    g.BeginEditValue(1, 1);
    // The outer commit fails because the handler set Valid to false. The cell therefore keeps
    // "old", and the inner commit's text never reaches it either.
    EXPECT_FALSE(g.CommitEditValue(QStringLiteral("new")));
    EXPECT_TRUE(inner);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("old"));
}

TEST(EditValidation, TheWriteComesBeforeItsNotices)
{
    // A handler that corrects 7 to 8: the footer and OnCellsChanged see 8, and so does the
    // modified row's flag.
    RecordingGrid g;
    editable(g);
    // Turns on the row flags so the check can confirm the flag is set from the corrected value
    // written.
    g.ShowModified.Enabled = true;
    g.SetCellText(1, 1, QStringLiteral("5"));
    QStringList announced;
    // The handler captures nothing, so it can be copied into the second grid as is.
    g.OnCellValidate = [](QObject*, int, int, QString& Value, bool&) {
        if (Value == QLatin1String("7"))
            Value = QStringLiteral("8");
    };
    g.OnCellsChanged = [&](QObject*, const QRect& R) {
        // The notice covers exactly the one edited cell, as a one-by-one rectangle.
        EXPECT_EQ(R, QRect(QPoint(1, 1), QPoint(1, 1)));
        announced << g.GetCellText(1, 1);
    };
    typeInto(g, QStringLiteral("7"));
    g.FocusCell(1, 2, true);
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("8"));
    // At least one footer recalculation for the watched column must have happened. Every one of
    // them has to see the corrected 8, not the typed 7.
    ASSERT_FALSE(g.footerSaw.isEmpty());
    for (const QString& seen : g.footerSaw)
        EXPECT_EQ(seen, QStringLiteral("8"));
    EXPECT_EQ(announced, QStringList{QStringLiteral("8")});
    EXPECT_TRUE(g.IsRowModified(1));

    // The floating footer's sum counts the corrected value.
    TExtStringGrid f;
    // Three columns by four rows. Row 3 is the last, and it is the row carrying the footer
    // calculation.
    f.SetColCount(3);
    f.SetRowCount(4);
    f.SetCellText(1, 1, QStringLiteral("5"));
    f.SetCellText(1, 2, QStringLiteral("1"));
    f.FloatingFooter.SetVisible(true);
    f.CellProperties(1, 3)->FooterCalc = 1;
    editable(f);
    f.UpdateFooterColumn(-1);
    // The footer sums rows 1 and 2 of column 1: 5 + 1 = 6.
    EXPECT_DOUBLE_EQ(f.GetFloats(1, 3), 6);
    f.OnCellValidate = g.OnCellValidate;
    typeInto(f, QStringLiteral("7"));
    f.FocusCell(1, 2, true);
    // The handler turns the typed 7 into 8, so the sum becomes 8 + 1 = 9.
    EXPECT_DOUBLE_EQ(f.GetFloats(1, 3), 9);
    f.FocusCell(1, 3, true);
    // Asking to focus row 3 leaves the grid on row 2, so the footer row cannot be selected.
    EXPECT_EQ(f.Row(), 2) << "the footer row is not selected";

    // A refusal puts the row's modified flag back.
    g.OnCellValidate = [](QObject*, int, int, QString&, bool& Valid) { Valid = false; };
    // Row 2 was never modified, and a refused commit there leaves its flag off.
    g.BeginEditValue(1, 2);
    EXPECT_FALSE(g.CommitEditValue(QStringLiteral("x")));
    EXPECT_FALSE(g.IsRowModified(2));
}

TEST(EditValidation, WideValuesGoThroughTheirOwnEvent)
{
    TExtStringGrid g;
    editable(g);
    // Two Greek letters, so the commit has to go the wide way.
    const QString greek = QString::fromUtf8("\u03b1\u03b2");
    int ansi = 0;
    QString seen;
    g.OnCellValidate = [&](QObject*, int, int, QString&, bool&) { ++ansi; };
    g.OnCellValidateWide = [&](QObject*, int, int, QString& Value, bool&) { seen = Value; };
    g.BeginEditValue(1, 1);
    // A wide commit raises only OnCellValidateWide. The plain validate event stays at zero calls.
    EXPECT_TRUE(g.CommitEditValueWide(greek));
    EXPECT_EQ(ansi, 0);
    EXPECT_EQ(seen, greek);
    // The cell stores wide text in its own form, which begins with these two characters rather
    // than with the typed letters.
    EXPECT_TRUE(g.GetCellText(1, 1).startsWith(QLatin1String("|\\")));
    // Committing the same wide text again validates nothing.
    seen.clear();
    g.BeginEditValue(1, 1);
    // The text already stored is unchanged. The commit still reports success, but no validation
    // event fires.
    EXPECT_TRUE(g.CommitEditValueWide(greek));
    EXPECT_TRUE(seen.isEmpty());
}

class UpperChecker : public TExtStringGridCheck {
public:
    // Upper-cases the value, so a test can see whether the correction ran.
    QString Correct(int, int, const QString& Value) override { return Value.toUpper(); }
    // Wraps the value in visible markers, so a test can see whether marking ran and what it was
    // given.
    QString MarkError(int, int, const QString& Value) override
    {
        return QStringLiteral("<ERR>") + Value + QStringLiteral("</ERR>");
    }
};

TEST(CellChecker, BaseChecksNothingAndAFreedCheckerIsForgotten)
{
    TExtStringGridCheck base;
    // The base checker has every switch off.
    EXPECT_FALSE(base.GotoCell || base.AutoCorrect || base.AutoMarkError || base.UseCorrect || base.UseMarkError);
    // For each sample, including empty and markup text, both methods of the base return their
    // input unchanged.
    for (const QString& t :
         {QString(), QStringLiteral("abc"), QStringLiteral("<b>x</b>"), QStringLiteral("|\\\x00\x41")}) {
        EXPECT_EQ(base.Correct(1, 2, t), t);
        EXPECT_EQ(base.MarkError(1, 2, t), t);
    }

    TExtStringGrid g;
    editable(g);
    QString validated;
    g.OnCellValidate = [&](QObject*, int, int, QString& Value, bool&) { validated = Value; };
    {
        UpperChecker checker;
        g.SetCellChecker(&checker);
        EXPECT_EQ(g.CellChecker(), &checker);
        // Off by default: the checker is held but not asked.
        g.BeginEditValue(1, 1);
        // Holding the checker is not enough: with AutoCorrect and AutoMarkError off, "abc" is
        // written as typed.
        g.CommitEditValue(QStringLiteral("abc"));
        EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("abc"));
        checker.AutoCorrect = true;
        checker.AutoMarkError = true;
        g.BeginEditValue(1, 2);
        g.CommitEditValue(QStringLiteral("def"));
        // The order is correction, then validation, then marking. The handler sees "DEF", and the
        // cell gets the marked form of the corrected text.
        EXPECT_EQ(validated, QStringLiteral("DEF")) << "corrected before it is validated";
        EXPECT_EQ(g.GetCellText(1, 2), QStringLiteral("<ERR>DEF</ERR>"));
    }
    // Once the checker is destroyed the grid returns null for it, so later commits do not reach
    // the freed object.
    EXPECT_EQ(g.CellChecker(), nullptr);
    g.BeginEditValue(1, 3);
    EXPECT_TRUE(g.CommitEditValue(QStringLiteral("ghi")));  // no checker: nothing to crash on
    EXPECT_EQ(g.GetCellText(1, 3), QStringLiteral("ghi"));
}

TEST(EditValidation, CompanionsHearOfValuesAndChangedCells)
{
    struct Companion : TGridCompanion {
        QStringList values;
        QList<QRect> rects;
        void GridCellValidated(int, int, const QString& Value) override { values << Value; }
        void GridCellsChanged(const QRect& R) override { rects << R; }
    } companion;
    TExtStringGrid g;
    g.AddCompanion(&companion);
    // The second registration adds nothing: a single commit below reaches the companion exactly
    // once.
    g.AddCompanion(&companion);  // once is enough
    g.BeginEditValue(2, 3);
    g.CommitEditValue(QStringLiteral("v"));
    EXPECT_EQ(companion.values, QStringList{QStringLiteral("v")});
    // The companion hears both steps of one commit: the validated value and the one-cell rectangle
    // that changed.
    EXPECT_EQ(companion.rects, QList<QRect>{QRect(QPoint(2, 3), QPoint(2, 3))});
    g.RemoveCompanion(&companion);
    // Once the companion is removed, a direct changed-cells notice no longer reaches it, and its
    // list stays at one entry.
    g.CellsChanged(QRect(0, 0, 2, 2));
    EXPECT_EQ(companion.rects.size(), 1);
}

}  // namespace
