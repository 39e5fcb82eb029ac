// TExtStringGrid: the cell painting pipeline. Each cell's colours, font, alignment and word wrap
// (GetCellAppearance), then its content in a fixed order: the fixed look, the modified-row bar,
// the permanent combo button, the text, the borders, the tree lines, the graphic, the owner's
// handlers and the focus frame; and the empty area's background. Everything goes through a grid
// canvas, so a pass can be recorded without a window.
#include "grid/display/extgrid.h"

#include <QStyle>

#include <algorithm>

#include "grid/display/extutil.h"
#include "grid/display/extxpvs.h"

namespace {

// Returns the first x past the rectangle (left + width), which is one more than QRect::right().
// For example, left 10 and width 20 give 30, where right() gives 29.
int rightOf(const QRect& r)
{
    return r.left() + r.width();
}

// The vertical counterpart of rightOf: top + height, one past QRect::bottom().
int bottomOf(const QRect& r)
{
    return r.top() + r.height();
}

}  // namespace

// --- the fixed state, indents and nodes -----------------------------------------------------------

bool TExtStringGrid::IsFixedCellHook(int ACol, int ARow)
{
    // Footer rows and fixed right columns are fixed whatever the owner says. For example, with
    // RowCount 10 and two footers, rows 8 and 9 are fixed. For every other cell, the owner's hook
    // decides, given the real column index; it starts from false.
    if (ARow >= RowCount() - fixedFooters_ || ACol >= ColCount() - fixedRightCols_)
        return true;
    bool fixed = false;
    DoIsFixedCell(RealColIndex(ACol), ARow, fixed);
    return fixed;
}

int TExtStringGrid::NodeIndentOf(int ARow)
{
    // Without nodes there is no indent. The node level is stored on the properties of column 0 of
    // the row, and the indent is that level times NodeIndent: level 2 with an indent of 12 gives
    // 24. A row without properties gives 0.
    if (nodeCount_ == 0)
        return 0;
    const TCellProperties* p = FindCellProperties(0, ARow);
    return p ? p->NodeLevel * CellNode.NodeIndent() : 0;
}

bool TExtStringGrid::HasNodes()
{
    return nodeCount_ > 0;
}

// --- colours, font, alignment and word wrap of a cell ---------------------------------------------

bool TExtStringGrid::cellShownSelected(int ACol, int ARow, TGridDrawState State) const
{
    // A cell counts as focused only when its state says so and the grid itself has focus.
    const bool focusedCell = (State & gdFocused) && GridFocused();
    // The focused cell shows the selection only with goDrawFocusSelected.
    if ((State & gdFocused) && !(Options() & (goDrawFocusSelected | goRowSelect)))
        return false;
    // With disjunct row selection, the row's flag in rowSelect_ decides, read by real row index
    // when the selection is persistent. Rows outside the vector count as unflagged. The focused
    // cell still shows as selected when the grid marks it so.
    if (MouseActions.DisjunctRowSelect) {
        const int row = MouseActions.RowSelectPersistent ? RealRowIndex(ARow) : ARow;
        const bool flagged = row >= 0 && row < int(rowSelect_.size()) && rowSelect_[size_t(row)];
        return flagged || (focusedCell && (State & gdSelected));
    }
    // Column selection works like row selection but always uses the displayed column index.
    if (MouseActions.DisjunctColSelect) {
        const bool flagged = ACol >= 0 && ACol < int(colSelect_.size()) && colSelect_[size_t(ACol)];
        return flagged || (focusedCell && (State & gdSelected));
    }
    // Otherwise the grid's own selected flag decides.
    return State & gdSelected;
}

// Builds the brush and font in layers, each able to override the one before: the base font, the
// cell's properties, the default or banded fill, the fixed look, the owner's colour handler, the
// selection, then the word wrap and alignment handlers. It writes the result into the canvas.
// State is in and out: it may gain gdFixed and gains or loses gdSelected.
void TExtStringGrid::GetCellAppearance(TGridCanvas& Canvas, int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign,
                                       bool& WordWrap, TColor& ColorTo, bool MapColumn, bool UseSelection,
                                       bool Printing, TGridDrawState& State)
{
    // Here "normal" only excludes the leading fixed columns and rows; footers and fixed right
    // columns still count as normal.
    const bool normal = ACol >= TCustomGrid::FixedCols() && ARow >= TCustomGrid::FixedRows();
    const TColor textColor = FromQColor(palette().color(QPalette::Text));
    // Print fonts replace the display fonts only when printing without UseDisplayFont.
    const bool printFonts = Printing && !PrintSettings.UseDisplayFont;
    TFont cellFont(normal ? (printFonts ? PrintSettings.Font : TFont(font(), textColor))
                          : (printFonts ? PrintSettings.FixedFont : FixedFont));
    // The handlers get the real column index when MapColumn is set, and the displayed index
    // otherwise.
    const int col = MapColumn ? RealColIndex(ACol) : ACol;

    // clNone marks the fill as still unset, so the later steps only fill in what the cell's
    // properties left open.
    TGridBrush brush{clNone, bsSolid};
    ColorTo = clNone;
    WordWrap = DefaultWordWrap();
    if (const TCellProperties* p = FindCellProperties(ACol, ARow)) {
        if (p->BrushColor() != clNone)
            brush.Color = p->BrushColor();
        if (p->FontColor != clNone)
            cellFont.SetColor(p->FontColor);
        if (p->FontStyle != 0)
            cellFont.SetStyle(p->FontStyle);
        if (p->FontSize != 0)
            cellFont.SetSize(p->FontSize);
        if (!p->FontName.isEmpty())
            cellFont.SetName(p->FontName);
        // When the cell has properties, their word wrap replaces the default even if it was never
        // set on them.
        WordWrap = p->WordWrap();
        ColorTo = p->BrushColorTo();
    }
    // Unlike "normal", a data cell also excludes footer rows and fixed right columns.
    const bool dataCell = ACol >= TCustomGrid::FixedCols() && ACol < ColCount() - fixedRightCols_ &&
                          ARow >= TCustomGrid::FixedRows() && ARow < RowCount() - fixedFooters_;
    if (brush.Color == clNone) {
        brush.Color = FromQColor(Color());
        // Bands colour data cells on screen always, and in print only when Bands.Print() is set.
        // For example, with Period 3, PrimaryLength 2 and one fixed row, rows 1 and 2 get the
        // primary colour, row 3 the secondary, and row 4 the primary again.
        if (dataCell && Bands.Active() && (Bands.Print() == Printing || !Printing)) {
            if (Bands.Period() > 0)
                brush.Color = (ARow - TCustomGrid::FixedRows()) % Bands.Period() < Bands.PrimaryLength()
                                  ? Bands.PrimaryColor()
                                  : Bands.SecondaryColor();
        }
        if (!dataCell && normal)
            brush.Color = FromQColor(FixedColor());  // footer rows and fixed right columns
    }
    // On screen the fixed look overrides even the colours from the cell's properties and sets
    // gdFixed; in print the fixed cells keep the colours found so far.
    const bool fixed = IsFixedCellHook(ACol, ARow) || !normal;
    if (fixed && !Printing) {
        brush.Color = FromQColor(FixedColor());
        cellFont.SetColor(FixedFont.Color());
        State |= gdFixed;
    }
    // The owner's colour handler runs after every default, so it sees and may change the final
    // brush and font.
    if (Printing)
        DoGetCellPrintColor(col, ARow, State, brush, cellFont);
    else
        DoGetCellColor(col, ARow, State, brush, cellFont);

    // The selection, on screen only; a saved selection shows nothing as selected.
    if (UseSelection && !Printing && showSelection_ && !fixed && !selectionParked_) {
        // A set selectionColor_ replaces the fill. Without it, only a cell that is not focused
        // gets clHighlight, so the focused cell keeps its own fill.
        if (cellShownSelected(ACol, ARow, State)) {
            if (selectionColor_ != clNone)
                brush.Color = selectionColor_;
            else if (!(State & gdFocused))
                brush.Color = clHighlight;
            ColorTo = selectionColorTo_;
            if (selectionTextColor_ != clNone)
                cellFont.SetColor(selectionTextColor_);
            State |= gdSelected;
        } else {
            // Clearing the flag keeps later drawing from treating an unselected cell as selected.
            State &= ~TGridDrawState(gdSelected);
        }
    }
    // The word wrap handler gets the last word, after the properties and the selection.
    DoGetWordWrap(col, ARow, WordWrap);
    CellTextAlignment(ACol, ARow, HAlign, VAlign);

    Canvas.Brush = brush;
    QFont f = cellFont.Font();
    // The zoom applies only to point-sized fonts (pointSize() is -1 for pixel sizes) and never
    // goes below 1 point. For example, 9 pt with offset -10 gives 1 pt.
    if (ZoomOffset != 0 && f.pointSize() > 0)
        f.setPointSize(std::max(1, f.pointSize() + ZoomOffset));
    Canvas.Font = f;
    Canvas.FontColor = cellFont.Color();
}

// Alignment is layered: left by default, right for numeric text when AutoNumAlign is on, then the
// cell's properties whenever they exist, and finally the owner's handler.
void TExtStringGrid::CellTextAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    VAlign = vAlignment_;
    HAlign = taLeftJustify;
    if (AutoNumAlign) {
        const QString text = GetCellText(ACol, ARow);
        if (!text.isEmpty() && IsNumberText(text) != ntNoNumber)
            HAlign = taRightJustify;
    }
    if (const TCellProperties* p = FindCellProperties(ACol, ARow))
        HAlign = p->Alignment;
    DoGetAlignment(RealColIndex(ACol), ARow, HAlign, VAlign);
}

// --- the content of a cell ----------------------------------------------------------------------------

void TExtStringGrid::drawSelectionOutline(TGridCanvas& Canvas, int ACol, int ARow, const QRect& R)
{
    // The edges of the selection that run through the cell (a merged cell by its whole span).
    const TGridRect s = Selection();
    // A merged cell covers its span. Negative spans are treated as zero, so the cell counts alone.
    // For example, ACol 2 with span.X 1 gives lastCol 3.
    const TGridCoord span = CellSpan(ACol, ARow);
    const int lastCol = ACol + std::max(0, span.X);
    const int lastRow = ARow + std::max(0, span.Y);
    // A cell whose span lies wholly outside the selection draws nothing.
    if (ACol > s.Right || lastCol < s.Left || ARow > s.Bottom || lastRow < s.Top)
        return;
    // The pen and brush are restored at the end, because the cell's later steps draw with them.
    const TGridPen savedPen = Canvas.Pen;
    const TGridBrush savedBrush = Canvas.Brush;
    // The 2-pixel pen is drawn one pixel inside the cell's edges, so the line stays within the
    // cell.
    Canvas.Pen = TGridPen{kSelectionRectangleColor, 2, Qt::SolidLine};
    const int left = R.left() + 1;
    const int top = R.top() + 1;
    const int right = rightOf(R) - 1;
    const int bottom = R.top() + R.height() - 1;
    // Each edge is drawn only where the cell lies on that side of the selection's bounds, so inner
    // cells draw no lines.
    if (ACol <= s.Left)
        Canvas.Line({left, R.top()}, {left, bottom + 1});
    if (lastCol >= s.Right)
        Canvas.Line({right, R.top()}, {right, bottom + 1});
    if (ARow <= s.Top)
        Canvas.Line({R.left(), top}, {right + 1, top});
    if (lastRow >= s.Bottom)
        Canvas.Line({R.left(), bottom}, {right + 1, bottom});
    // The handle that resizes the selection, at the corner of its last cell.
    if (selectionResizer_ && lastCol >= s.Right && lastRow >= s.Bottom) {
        // The handle is a 4×4 square moved by the grid line width so it sits over the corner
        // lines. For example, R(0,0,50,20) with a line width of 1 puts it at (47,17).
        Canvas.Brush = TGridBrush{kSelectionRectangleColor, bsSolid};
        Canvas.FillRect(QRect(rightOf(R) + GridLineWidth() - 4, R.top() + R.height() + GridLineWidth() - 4, 4, 4));
    }
    Canvas.Pen = savedPen;
    Canvas.Brush = savedBrush;
}

// Draws the pieces in a fixed order over the cell, each on the canvas state the previous piece
// left. The rectangle r is shifted by the row indicator and then grown over the grid lines, so the
// later pieces draw partly on those lines.
void TExtStringGrid::DrawCellContent(TGridCanvas& Canvas, int ACol, int ARow, const QRect& ARect, TGridDrawState State)
{
    QRect r = ARect;
    const int realCol = RealColIndex(ACol);
    const bool fixed = State & gdFixed;
    // The fill colours of the frame (the selection's, when shown) stay; font, alignment and word
    // wrap are taken again.
    const TGridBrush fill = Canvas.Brush;
    // The appearance call below is run only for its font, alignment and word wrap: without
    // selection and not printing. The fill and the font colour that came in are then put back.
    const TColor fillText = Canvas.FontColor;
    TAlignment hAlign = taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = false;
    TColor colorTo = clNone;
    TGridDrawState appearance = State;
    GetCellAppearance(Canvas, ACol, ARow, hAlign, vAlign, wordWrap, colorTo, true, false, false, appearance);
    Canvas.Brush = fill;
    Canvas.FontColor = fillText;

    TCellVAlign gVAlign = vaTop;
    TCellHAlign gHAlign = haLeft;
    bool showText = true;
    int gHeight = 0;
    int gWidth = 0;
    TCellGraphic* graphic = GetCellGraphicSize(ACol, ARow, gVAlign, gHAlign, showText, gHeight, gWidth);
    // In column 0, a node graphic's width comes from the row's level: level 2 gives 2×12+4 = 28.
    if (realCol == 0 && graphic && graphic->CellType == ctNode)
        gWidth = NodeLevel(ARow) * 12 + 4;

    // The row indicator in the fixed column of the current row.
    int indicator = 0;
    // The indicator is centred vertically, and r's left edge moves past it. That edge is moved
    // back before the fixed look is finished.
    if (realCol == 0 && ARow == Row() && TCustomGrid::FixedCols() > 0 && !rowIndicator_.isNull()) {
        Canvas.DrawPixmap(QRect(r.left(), r.top() + (r.height() - rowIndicator_.height()) / 2, rowIndicator_.width(),
                                rowIndicator_.height()),
                          rowIndicator_, FromQColor(FixedColor()));
        indicator = rowIndicator_.width();
        r.setLeft(r.left() + indicator);
    }

    if (fixed && !Flat)
        drawFixedLookBefore(Canvas, ACol, ARow, r);

    // The modified-row bar is a 4-pixel strip at the right edge of column 0.
    if (ShowModified.Enabled && realCol == 0 && IsRowModified(ARow)) {
        const TGridBrush saved = Canvas.Brush;
        Canvas.Brush = TGridBrush{ShowModified.Color(), bsSolid};
        Canvas.FillRect(QRect(rightOf(r) - 4, r.top(), 4, r.height()));
        Canvas.Brush = saved;
    }

    // Captured before r is changed, so it still holds the cell's full right edge when r is rebuilt
    // below.
    int right = rightOf(r);
    QRect textRect = r;
    // In column 0 of a row inside a node, the text starts past the tree lines, as a node row's
    // starts past its glyph.
    const bool treeCell = nodeCount_ > 0 && realCol == 0 && ARow >= TCustomGrid::FixedRows() && CellNode.ShowTree();
    // In a tree, rows that are not nodes indent their text by the node indent plus 4. For example,
    // level 1 with an indent of 12 gives 16 pixels.
    if (treeCell && !(graphic && graphic->CellType == ctNode) && NodeIndentOf(ARow) > 0)
        textRect.setLeft(textRect.left() + NodeIndentOf(ARow) + 4);
    // textLeft is where the text starts, past a graphic placed before it; the tree lines stop
    // there.
    const int textLeft = textRect.left() + XYOffsetX + (graphic && gHAlign == haBeforeText ? gWidth : 0);
    // The permanent drop-down button takes the right part of the cell, so the text gets 16 pixels
    // less.
    if (!fixed && ControlLook.DropDownAlwaysVisible() && HasComboBox(realCol, ARow)) {
        DrawDropDownButton(Canvas, this, r, ThemedDrawing());
        textRect.setRight(textRect.right() - 16);
    }

    int textWidth = 0;
    // The text is skipped only when a graphic hides it. The width returned places the tree lines
    // and the graphic.
    if (showText || !graphic)
        textWidth = DrawCellText(Canvas, ACol, ARow, textRect, State, hAlign, vAlign, wordWrap, graphic, gWidth,
                                 gHeight, gHAlign, gVAlign);
    // The text drawing may change the brush and font colour, so the frame's fill is restored for
    // the steps after it.
    Canvas.Brush = fill;
    Canvas.FontColor = fillText;
    if (selectionRectangle_ && !fixed)
        drawSelectionOutline(Canvas, ACol, ARow, ARect);
    // r is rebuilt from the original right edge and grown by one pixel on each side, so the
    // borders and fixed edges cover the grid lines.
    r.setRight(right - 1);
    r.adjust(-1, -1, 1, 1);

    drawBorders(Canvas, ACol, ARow, r);
    if (indicator > 0)
        r.setLeft(r.left() - indicator);
    if (fixed && !Flat)
        drawFixedLookAfter(Canvas, r);
    // The pressed look shows on the cell whose merged base cell is the one the fixed button was
    // pressed on.
    if (fixed && click_.FixedButtonDown && BaseCell(ACol, ARow) == click_.FixedButtonCell)
        drawFixedButtonDown(Canvas, r);

    // Flat fixed right columns with a look other than classic get their own frame lines, one pixel
    // outside r, for each kind of fixed line enabled.
    if (fixedRightCols_ > 0 && ACol >= ColCount() - fixedRightCols_ && look_ != glClassic && Flat) {
        Canvas.Pen = TGridPen{Flat ? clGray : clBlack, 1, Qt::SolidLine};
        if (Options() & goFixedHorzLine) {
            Canvas.Line({r.left() - 1, r.top() - 1}, {rightOf(r) + 1, r.top() - 1});
            Canvas.Line({r.left() - 1, bottomOf(r) + 1}, {rightOf(r) + 1, bottomOf(r) + 1});
        }
        if (Options() & goFixedVertLine) {
            Canvas.Line({r.left() - 1, r.top() - 1}, {r.left() - 1, bottomOf(r) + 1});
            Canvas.Line({rightOf(r) + 1, r.top() - 1}, {rightOf(r) + 1, bottomOf(r) + 1});
        }
    }

    // The tree lines run to the text only when some text was drawn; -1 tells them there is no
    // text.
    if (treeCell)
        drawTreeLines(Canvas, ARow, r, textWidth > 0 ? textLeft : -1);

    // The graphic is placed one pixel inside the grown rectangle, using the text width so it does
    // not overlap the text.
    if (graphic)
        DrawCellGraphic(Canvas, ACol, ARow, r.adjusted(1, 1, -1, -1), *graphic, State, hAlign, vAlign, textWidth,
                        gWidth, gHeight);

    // The OnDrawCell handler gets the area without the grid lines. OnCustomCellDraw gets the full
    // rectangle and the canvas itself.
    if (OnDrawCell)
        OnDrawCell(this, realCol, ARow, r.adjusted(1, 1, -GridLineWidth(), -GridLineWidth()), State);
    if (OnCustomCellDraw)
        OnCustomCellDraw(this, Canvas, realCol, ARow, State, r, false);

    // The focus frame around the current cell.
    if (!HideFocusRect && GridFocused() && !(Options() & goRowSelect)) {
        // The frame is drawn for the current cell, or for each part of a merged cell whose base is
        // current. It grows with wider grid lines: a width of 3 gives grow 2.
        const TGridCoord b = BaseCell(ACol, ARow);
        if (b.X == Col() && b.Y == Row()) {
            const int grow = GridLineWidth() - 1;
            Canvas.DrawFocusRect(r.adjusted(-grow, -grow, grow - 1, grow - 1));
        }
    }
}

// --- fixed looks, borders and tree lines ----------------------------------------------------------------

void TExtStringGrid::drawFixedLookBefore(TGridCanvas& Canvas, int ACol, int ARow, const QRect& R)
{
    // The Vantor and XP looks fill a vertical gradient. The header cell of the current row or
    // column takes the active colours when activeCellShow_ is set.
    if (look_ == glVantor || look_ == glXP) {
        TColor from = ButtonColorFrom;
        TColor to = ButtonColorTo;
        if (activeCellShow_ && ((ACol == 0 && ARow == Row() && TCustomGrid::FixedCols() > 0) ||
                                (ARow == 0 && ACol == Col() && TCustomGrid::FixedRows() > 0))) {
            from = activeCellColor_;
            // Without an end colour, the active gradient becomes a solid fill.
            to = activeCellColorTo_ == clNone ? activeCellColor_ : activeCellColorTo_;
        }
        Canvas.FillGradient(R, from, to, 10, false);
    } else if (look_ == glListView) {
        // The list view look asks for a themed header item, using state 2 for the hot cell. If no
        // theme draws it, a button-face rectangle with a white pen is drawn instead.
        if (!DrawThemedPart(Canvas, this, QStringLiteral("header"), themepart::HP_HEADERITEM,
                            TGridCoord{ACol, ARow} == hotCell_ ? 2 : 1, R.adjusted(-1, -1, 1, 1))) {
            Canvas.Brush = TGridBrush{clBtnFace, bsSolid};
            Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
            Canvas.Rectangle(R);
        } else {
            Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
            Canvas.Line(R.topLeft(), {rightOf(R), R.top()});
        }
    }
}

void TExtStringGrid::drawFixedLookAfter(TGridCanvas& Canvas, QRect R)
{
    // The shadow colour is derived from the fixed colour, so the 3D edges follow FixedColor.
    const TColor shadow = DarkerColor(FromQColor(FixedColor()));
    const bool ctl3D = !Flat;
    switch (look_) {
    case glSoft:
        if (!ctl3D)
            break;
        // The rectangle is widened by one pixel on the left, top and right before the soft edges
        // are drawn.
        R.adjust(-1, -1, 1, 0);
        if (Options() & goFixedHorzLine) {
            Canvas.Pen = TGridPen{shadow, 1, Qt::SolidLine};
            Canvas.Line({R.left(), bottomOf(R) - 1}, {rightOf(R) - 1, bottomOf(R) - 1});
            Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
            Canvas.Polyline({{rightOf(R), R.top() + 1}, {R.left() + 1, R.top() + 1}, {R.left() + 1, bottomOf(R) - 1}});
        }
        if (Options() & goFixedVertLine) {
            Canvas.Pen = TGridPen{shadow, 1, Qt::SolidLine};
            Canvas.Line({rightOf(R) - 2, R.top()}, {rightOf(R) - 2, bottomOf(R) - 1});
            Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
            Canvas.Line({rightOf(R) - 1, R.top()}, {rightOf(R) - 1, bottomOf(R) - 1});
        }
        break;
    case glClassic:
        // The classic look uses a white top-left edge and a black bottom-right edge, like a raised
        // button.
        Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
        Canvas.Polyline({{R.left(), bottomOf(R)}, {R.left(), R.top()}, {rightOf(R), R.top()}});
        Canvas.Pen = TGridPen{clBlack, 1, Qt::SolidLine};
        Canvas.Polyline(
            {{rightOf(R) - 1, R.top()}, {rightOf(R) - 1, bottomOf(R) - 1}, {R.left() - 1, bottomOf(R) - 1}});
        break;
    case glVantor:
    case glXP:
        R.adjust(-1, -1, 1, 0);
        Canvas.Pen = TGridPen{shadow, 1, Qt::SolidLine};
        Canvas.Line({R.left(), bottomOf(R) - 1}, {rightOf(R) - 1, bottomOf(R) - 1});
        Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
        Canvas.Polyline({{rightOf(R), R.top() + 1}, {R.left() + 1, R.top() + 1}, {R.left() + 1, bottomOf(R) - 1}});
        break;
    default:
        break;
    }
}

void TExtStringGrid::drawFixedButtonDown(TGridCanvas& Canvas, const QRect& R)
{
    // Inside the cell's lines, an inner sunken edge: light at the bottom and right, then dark at
    // the top and left over the corners.
    const int right = rightOf(R) - 2;
    const int bottom = bottomOf(R) - 2;
    // Cells too small for the inner edge are left as they are.
    if (right <= R.left() || bottom <= R.top())
        return;
    Canvas.Pen = TGridPen{cl3DLight, 1, Qt::SolidLine};
    Canvas.Polyline({{R.left(), bottom}, {right, bottom}, {right, R.top() - 1}});
    Canvas.Pen = TGridPen{cl3DDkShadow, 1, Qt::SolidLine};
    Canvas.Polyline({{R.left(), bottom}, {R.left(), R.top()}, {right + 1, R.top()}});
}

void TExtStringGrid::drawBorders(TGridCanvas& Canvas, int ACol, int ARow, QRect R)
{
    // The pen is restored on both paths, because the caller keeps drawing with it.
    const TGridPen saved = Canvas.Pen;
    TCellBorders borders = 0;
    TGridPen pen = Canvas.Pen;
    // The handler chooses both the pen and which sides are drawn; with no sides set, nothing is
    // drawn.
    DoGetCellBorder(RealColIndex(ACol), ARow, pen, borders);
    if (borders == 0) {
        Canvas.Pen = saved;
        return;
    }
    TGridPen leftPen = pen, topPen = pen, rightPen = pen, bottomPen = pen;
    // The per-side pens start as the handler's pen. The owner may change each one; the row is
    // passed before the column.
    if (OnGetCellBorderProp)
        OnGetCellBorderProp(this, ARow, RealColIndex(ACol), leftPen, topPen, rightPen, bottomPen);
    // When grid lines are on, the borders are pulled in by half the pen width, rounded up, so they
    // do not cover the lines. For example, width 3 gives an inset of 2.
    const int hx = (Options() & goVertLine) ? (pen.Width + 1) / 2 : 0;
    const int hy = (Options() & goHorzLine) ? (pen.Width + 1) / 2 : 0;
    R.adjust(hx, hy, -hx, -hy);
    const int right = rightOf(R);
    const int bottom = bottomOf(R);
    if (borders & cbLeft) {
        Canvas.Pen = leftPen;
        Canvas.Line({R.left(), R.top()}, {R.left(), bottom});
    }
    if (borders & cbRight) {
        Canvas.Pen = rightPen;
        Canvas.Line({right - 1, R.top()}, {right - 1, bottom});
    }
    if (borders & cbTop) {
        Canvas.Pen = topPen;
        Canvas.Line({R.left(), R.top() - 1}, {right, R.top() - 1});
    }
    if (borders & cbBottom) {
        Canvas.Pen = bottomPen;
        Canvas.Line({R.left(), bottom - 1}, {right, bottom - 1});
    }
    Canvas.Pen = saved;
}

void TExtStringGrid::drawTreeLines(TGridCanvas& Canvas, int ARow, const QRect& R, int TextLeft)
{
    const TCellProperties* p = FindCellProperties(0, ARow);
    const int level = p ? p->NodeLevel : 0;
    Canvas.Pen = TGridPen{CellNode.TreeColor(), 1, Qt::SolidLine};
    const int x = NodeIndentOf(ARow);
    // m is the cell's vertical middle, where the connector to the node runs.
    const int m = R.top() + R.height() / 2;
    const int right = rightOf(R);
    const int bottom = bottomOf(R);
    // The full line runs on to the cell's edge, or to where the cell's text begins.
    if (level > 0)
        Canvas.Line({x - 4, m}, {CellNode.ShowTreeFull() ? (TextLeft >= 0 ? TextLeft - 2 : x + right) : x + 4, m});
    // For rows that are not nodes, the vertical line stops at the middle when this is the last
    // child. That is when the next row has a lower level, has no properties, or is a footer.
    // Otherwise the line runs 4 pixels past the bottom to meet the next row's line.
    if (!IsNodeRow(ARow)) {
        const int next = ARow + 1;
        const TCellProperties* np = next < RowCount() - fixedFooters_ ? FindCellProperties(0, next) : nullptr;
        if (!np || np->NodeLevel < level)
            Canvas.Line({x - 4, R.top()}, {x - 4, m});
        else
            Canvas.Line({x - 4, R.top()}, {x - 4, bottom + 4});
    }
    // Each ancestor level adds a vertical line one NodeIndent further left. For example, x 24,
    // indent 12 and level 2 put lines at 8 and -4.
    for (int i = 1; i <= level; ++i) {
        const int lx = x - 4 - CellNode.NodeIndent() * i;
        Canvas.Line({lx, R.top()}, {lx, bottom + 4});
    }
}

// --- the empty area, the background and the theme's colours ----------------------------------------------

void TExtStringGrid::PaintEmptyArea(TGridCanvas& Canvas, const QRect& Part, const QRect& Bounds)
{
    // The base grid paints first. A gradient without an end colour leaves that paint as it is.
    TBaseGrid::PaintEmptyArea(Canvas, Part, Bounds);
    const TBackGroundDisplay display = BackGround.Display();
    const bool gradient = display == bdGradientHorz || display == bdGradientVert;
    if (gradient && BackGround.ColorTo() == clNone)
        return;
    // All drawing is clipped to Part, so tiles and the gradient may extend past it safely.
    Canvas.PushClip(Part);
    if (BackGround.Bitmap().isNull()) {
        if (gradient)
            Canvas.FillGradient(Bounds, BackGround.Color(), BackGround.ColorTo(), 128, display == bdGradientHorz);
    } else {
        const QPixmap& bitmap = BackGround.Bitmap();
        if (display == bdTile) {
            // Tiling is skipped when the background is set for fixed cells only. Normal cells tile
            // from the first non-fixed cell's corner, and all cells from the scrolled origin.
            if (BackGround.Cells() != bcFixed) {
                const QPoint origin = BackGround.Cells() == bcNormal
                                          ? QPoint(FixedColsWidth() + XYOffsetX, FixedRowsHeight() + XYOffsetY)
                                          : QPoint(XYOffsetX, XYOffsetY);
                // Clamping to 1 keeps an empty pixmap from dividing by zero.
                const int w = std::max(1, bitmap.width());
                const int h = std::max(1, bitmap.height());
                // The first tile starts a whole number of tiles before the origin, so the tiles
                // stay aligned to it. For example, origin 100, Part.left 30 and w 40 give
                // (70/40+1)×40 = 80, so x0 is 20.
                const int x0 = origin.x() - ((origin.x() - Part.left()) / w + 1) * w;
                const int y0 = origin.y() - ((origin.y() - Part.top()) / h + 1) * h;
                for (int y = y0; y < bottomOf(Part); y += h)
                    for (int x = x0; x < rightOf(Part); x += w)
                        Canvas.DrawPixmap(QRect(x, y, w, h), bitmap);
            }
        } else {
            // Any display other than tiling draws the bitmap once at BackGround's Left and Top.
            Canvas.DrawPixmap(QRect(BackGround.Left(), BackGround.Top(), bitmap.width(), bitmap.height()), bitmap);
        }
    }
    Canvas.PopClip();
}

void TExtStringGrid::AdaptToTheme()
{
    QString fileName;
    QString scheme;
    QString size;
    // Without themed drawing or a readable theme, the scheme name stays empty, so the defaults
    // below are used.
    if (!ThemedDrawing() || !GetCurrentThemeName(fileName, scheme, size))
        scheme.clear();
    struct Scheme {
        const char* name;
        TColor from;
        TColor to;
    };
    static const Scheme schemes[] = {
        {"NormalColor", RGBColor(203, 225, 252), RGBColor(125, 165, 224)},
        {"HomeStead", RGBColor(234, 240, 207), RGBColor(177, 192, 140)},
        {"Metallic", RGBColor(225, 226, 236), RGBColor(152, 150, 179)},
    };
    // A known scheme sets the same pair of colours on the buttons, the search footer and the fixed
    // gradient, and a fixed active-cell gradient, then repaints.
    for (const Scheme& s : schemes) {
        if (scheme == QLatin1String(s.name)) {
            ButtonColorFrom = s.from;
            ButtonColorTo = s.to;
            SearchFooter.SetColor(s.from);
            SearchFooter.SetColorTo(s.to);
            activeCellColor_ = RGBColor(251, 230, 148);
            activeCellColorTo_ = RGBColor(238, 149, 21);
            ControlLook.SetFixedGradientFrom(s.from);
            ControlLook.SetFixedGradientTo(s.to);
            repaintGrid();
            return;
        }
    }
    // Otherwise the defaults apply, and the fixed gradient is unset with clNone.
    ButtonColorFrom = clWhite;
    ButtonColorTo = ColorToRGB(clBtnFace);
    SearchFooter.SetColor(clWhite);
    SearchFooter.SetColorTo(RGBColor(179, 217, 255));
    activeCellColor_ = clWhite;
    activeCellColorTo_ = RGBColor(179, 217, 255);
    ControlLook.SetFixedGradientFrom(clNone);
    ControlLook.SetFixedGradientTo(clNone);
    repaintGrid();
}
