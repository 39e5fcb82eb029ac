/*
 * Connects the grid's editing half to its display half. TGridEditingHost implements the editing
 * services the display side calls, and each override hands over to the grid's own editing steps or
 * to the editing helper functions. InitGridEditingUnit and DoneGridEditingUnit are counted, so
 * only the outermost pair acts. The first start brings up the display unit, installs one lasting
 * host and registers the cell editors. The last end turns rich-text drag off and uninstalls the
 * host.
 */
#include "grid/editing/gridediting.h"

#include <QBuffer>

#include "grid/display/extgrid.h"
#include "grid/display/gridservices.h"
#include "grid/editing/celleditors.h"
#include "grid/editing/controleditors.h"
#include "grid/editing/dragdrop.h"
#include "grid/editing/editlink.h"
#include "grid/editing/editorwrappers.h"
#include "grid/editing/esgdd.h"
#include "grid/editing/extinplaceedit.h"
#include "grid/editing/gridsortfind.h"

// The editing services the display half calls: each hands over to the grid's own editing steps,
// which this half defines.
class TGridEditingHost : public TGridEditingServices {
public:
    bool CanEditShow(TExtStringGrid& Grid, bool RuntimeAnswer) override { return Grid.hostCanEditShow(RuntimeAnswer); }
    bool SelectCell(TExtStringGrid& Grid, int ACol, int ARow, bool& Answer) override
    {
        // The true return says the service answered; the grid's own yes or no goes back through
        // Answer.
        Answer = Grid.hostSelectCell(ACol, ARow);
        return true;
    }
    bool EditedText(TExtStringGrid& Grid, int ACol, int ARow, const QString& Value) override
    {
        Grid.hostEditText(ACol, ARow, Value);
        return true;
    }
    bool HideInplaceEditor(TExtStringGrid& Grid) override
    {
        Grid.hostHideInplaceEditor();
        return true;
    }
    void EditorHidden(TExtStringGrid& Grid) override { Grid.hostEditorHidden(); }
    bool EndEditingForPress(TExtStringGrid& Grid) override { return Grid.hostEndEditingForPress(); }
    bool WriteOnLeaving(TExtStringGrid& Grid) override { return Grid.hostWriteOnLeaving(); }
    void RefusalKept(TExtStringGrid& Grid) override { Grid.hostRefusalKept(); }
    TInplaceEdit* CreateInplaceEdit(TExtStringGrid& Grid) override { return new TExtInplaceEdit(&Grid); }
    bool ShowCellControlEditor(TExtStringGrid& Grid, const TCellControlEdit& Edit) override
    {
        return ShowGridControlEditor(Grid, Edit);
    }
    bool EndCellControlEditor(TExtStringGrid& Grid, QString& Text) override { return EndGridControlEditor(Grid, Text); }
    void StartCellDrag(TExtStringGrid& Grid, int ACol, int ARow) override { Grid.hostStartDrag(ACol, ARow); }
    bool RegisterDropTarget(TExtStringGrid& Grid) override { return RegisterGridDropTarget(Grid); }
    void RevokeDropTarget(TExtStringGrid& Grid) override { RevokeGridDropTarget(Grid); }
    void SetRichTextDrag(bool On) override { ::SetRichTextDrag(On); }
    bool AssignCells(TExtStringGrid& Target, TExtStringGrid& Source) override
    {
        // Copies cells through the text stream: the source writes its stream into an in-memory
        // buffer and the target loads it, so the target gets whatever the stream form carries.
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        Source.SaveToTextStream(stream);
        // Writing leaves the position at the end; without rewinding, the load would start there
        // and read nothing.
        stream.seek(0);
        Target.LoadFromTextStream(stream);
        return true;
    }
    void InsertRows(TExtStringGrid& Grid, int ARow, int ARowCount) override { Grid.editInsertRows(ARow, ARowCount); }
    void RemoveRows(TExtStringGrid& Grid, int ARow, int ARowCount) override { Grid.editRemoveRows(ARow, ARowCount); }
    void InsertCols(TExtStringGrid& Grid, int ACol, int AColCount) override { Grid.editInsertCols(ACol, AColCount); }
    void RemoveCols(TExtStringGrid& Grid, int ACol, int AColCount) override { Grid.editRemoveCols(ACol, AColCount); }
    void ClearRect(TExtStringGrid& Grid, int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        Grid.editClearRect(ACol1, ARow1, ACol2, ARow2);
    }
    void ClipboardCut(TExtStringGrid& Grid) override { Grid.CutSelectionToClipboard(); }
    void ClipboardCopy(TExtStringGrid& Grid) override { Grid.CopySelectionToClipboard(); }
    void ClipboardPaste(TExtStringGrid& Grid) override { Grid.PasteFromClipboard(); }
    void ResizePaste(TExtStringGrid& Grid, const TGridRect& NewSelection) override
    {
        Grid.pasteResizedSelection(NewSelection);
    }
    bool ShowFixedCellEditor(TExtStringGrid& Grid, int ACol, int ARow, const QRect& Rect) override
    {
        return ShowGridFixedCellEditor(Grid, ACol, ARow, Rect);
    }
    bool SortByHeaderClick(TExtStringGrid& Grid, int ACol, bool Shift) override
    {
        return SortGridByHeaderClick(Grid, ACol, Shift);
    }
    void SearchEditChange(TExtStringGrid& Grid) override { GridSearchEditChange(Grid); }
    // Forward and backward share one routine, told apart only by its Backward flag.
    void SearchForward(TExtStringGrid& Grid) override { GridSearchNext(Grid, false); }
    void SearchBackward(TExtStringGrid& Grid) override { GridSearchNext(Grid, true); }
    void SearchHighlight(TExtStringGrid& Grid) override { GridSearchHighlight(Grid); }
};

namespace {

// Start-ups not yet matched by an end.
int editingUnitStarts = 0;

}  // namespace

#include "grid/editing/celleditors_std.h"

void InitGridEditingUnit()
{
    // The post-increment lets only the call that finds the count at 0 go on to set up. Later calls
    // just count, so two starts need two ends.
    if (editingUnitStarts++ > 0)
        return;
    InitGridDisplayUnit();
    // The drag formats are names the drag data carries (esgdd.h); the toolkit needs them
    // registered nowhere, and its drag and drop needs no start of its own.
    static TGridEditingHost host;
    InstallGridEditingServices(&host);
    RegisterStandardCellEditors();
    RegisterSpecialCellEditors();
}

void DoneGridEditingUnit()
{
    // An end with no start left is ignored rather than driving the count negative. Otherwise only
    // the end that brings the count from 1 to 0 tears down; for example, a count of 2 drops to 1
    // and returns.
    if (editingUnitStarts == 0 || --editingUnitStarts > 0)
        return;
    SetRichTextDrag(false);
    // Clearing the installed services comes after turning rich-text drag off, ending the editing
    // half's part in the display.
    InstallGridEditingServices(nullptr);
}
