// TExtStringGrid: pointer movement (what the next press selects, cursors, header drags, sizing
// fixed columns and rows, drag start, anchors entered and left), hints and balloons, and the
// ticks of the grid's timer.
#include "grid/display/extgrid.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

#include "grid/display/esghtmle.h"
#include "grid/display/extutil.h"
#include "grid/display/gridballoon.h"
#include "grid/display/gridbitmaps.h"
#include "grid/display/gridservices.h"

// --- pointer movement -------------------------------------------------------------------------------

void TExtStringGrid::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TGridRect before = Selection();
    const TGridCoord at = MouseCoord(X, Y);
    const bool leftDown = leftDown_;
    const int fc = TCustomGrid::FixedCols();
    const int fr = TCustomGrid::FixedRows();

    // The selection's handle being dragged: the selection follows the pointer, nothing else.
    if (resizePastePending_) {
        if (leftDown)
            dragSelectionHandle(X, Y);
        viewport()->setCursor(GridCursor(8012));
        const TGridRect now = Selection();
        if (!(now == before))
            SelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
        return;
    }

    // Dragging from the pressed cell to another turns an edit-on-click into a range selection.
    if (leftDown && MouseActions.RangeSelectAndEdit && (Options() & goEditing) && !(at == pressCell_))
        SetOptions(Options() & ~TGridOptions(goEditing));

    // The list-view look tracks the header cell under the pointer.
    if (look_ == glListView && !(at == hotCell_)) {
        const TGridCoord old = hotCell_;
        hotCell_ = at;
        auto fixedCell = [&](TGridCoord c) { return c.X >= 0 && c.Y >= 0 && (c.X < fc || c.Y < fr); };
        if (fixedCell(old))
            RepaintCell(old.X, old.Y);
        if (fixedCell(at))
            RepaintCell(at.X, at.Y);
    }

    // Dragging along the row (column) headers selects whole rows (columns).
    if (headerAnchor_ >= 0 && leftDown) {
        if (headerAnchorRows_ && MouseActions.RowSelect && at.Y >= fr && at.Y < RowCount() - fixedFooters_) {
            SetSelection(TGridRect{fc, std::max(fr, std::min(headerAnchor_, at.Y)), ColCount() - 1,
                                   std::max(headerAnchor_, at.Y)});
            if (Y > viewport()->height() - 4 && TopRow() + VisibleRowCount() < RowCount())
                SetTopRow(TopRow() + 1);
            else if (Y < FixedRowsHeight() && TopRow() > fr)
                SetTopRow(TopRow() - 1);
        } else if (!headerAnchorRows_ && MouseActions.ColSelect && at.X >= fc) {
            SetSelection(TGridRect{std::min(headerAnchor_, at.X), fr, std::max(headerAnchor_, at.X), RowCount() - 1});
        }
    }

    // A drag starts only once the pointer has moved more than 3 pixels from the press.
    if (click_.DragPending && at.X >= 0 && at.Y >= 0 && DragDropSettings.OleDropSource &&
        (std::abs(X - pressPoint_.x()) > 3 || std::abs(Y - pressPoint_.y()) > 3)) {
        click_.DragPending = false;
        bool allow = true;
        if (OnOleDrag)
            OnOleDrag(this, at.Y, RealColIndex(at.X), GetCellText(at.X, at.Y), allow);
        if (!allow) {
            // A refused drag leaves the press to select: a range from the pressed cell to the
            // pointer (the runtime's move below extends it).
            const TGridCoord pressed = MouseCoord(pressPoint_.x(), pressPoint_.y());
            BeginRangeSelection(pressed.X, pressed.Y);
        } else {
            if (OnOleDragStart)
                OnOleDragStart(this, at.Y, RealColIndex(at.X));
            // A header cell dragged as a column shows its picture at its place while the drag
            // runs; the image goes with the drag's end.
            const bool columnDrag = at.Y < TCustomGrid::FixedRows() && DragDropSettings.OleColumnDragDrop;
            if (columnDrag)
                showHeaderImage(at.X, at.Y, viewport()->mapToGlobal(CellRect(at.X, at.Y).topLeft()));
            if (TGridEditingServices* services = GridEditingServices())
                services->StartCellDrag(*this, at.X, at.Y);
            if (columnDrag)
                hideMoveImage();
            // The drag took the release: a header held down as a button is up again.
            releaseFixedButton();
        }
    }

    // What the next press selects, and the cursor for it.
    bool cursorSet = false;
    mouseSelectMode_ = msmNone;
    bool columns = false;
    const bool onFixedBorder =
        fixedBorderAt(X, Y, columns) >= 0 && (columns ? MouseActions.SizeFixedCol : MouseActions.SizeFixedRow);
    TGridState sizing = gsNormal;
    int sizingIndex = -1;
    CalcSizingState(X, Y, sizing, sizingIndex);
    if (SelectionHandleRect().contains(QPoint(X, Y)))
        mouseSelectMode_ = msmResize;
    else if (at.X >= 0 && at.Y >= 0 && !onFixedBorder) {
        if (at.X < fc && at.Y < fr && MouseActions.AllSelect)
            mouseSelectMode_ = msmAll;
        else if (at.Y < fr && at.X >= fc && MouseActions.ColSelect && sizing != gsColSizing)
            mouseSelectMode_ = msmColumn;
        else if (at.X < fc && (at.Y >= fr || headerAnchor_ >= 0) && MouseActions.RowSelect && sizing != gsRowSizing &&
                 !(at.X == 0 && IsNodeRow(at.Y) && NodeGlyphHit(at.Y, X)))
            mouseSelectMode_ = msmRow;
    }
    if (fixedSizing_ >= 0 || onFixedBorder) {
        viewport()->setCursor(fixedSizingColumns_ || columns ? Qt::SplitHCursor : Qt::SplitVCursor);
        cursorSet = true;
    } else if (mouseSelectMode_ != msmNone && GridState() != gsColSizing && GridState() != gsRowSizing) {
        viewport()->setCursor(GridCursor(mouseSelectMode_ == msmColumn ? 8011
                                         : mouseSelectMode_ == msmRow  ? 8010
                                                                       : 8012));
        cursorSet = true;
    }

    // Links: the hand over a link, and OnAnchorEnter / OnAnchorExit as the pointer passes them.
    if (at.X >= 0 && at.Y >= 0 && !cursorSet) {
        const QString text = GetCellText(at.X, at.Y);
        QString anchor;
        if (CellTextKind(text, EnableHTML) == ctkHTML) {
            const THTMLDrawResult hit = anchorAt(at.X, at.Y, QPoint(X, Y));
            if (!hit.AnchorVal.isEmpty() && hit.AnchorVal != QLatin1String("ctrl"))
                anchor = hit.AnchorVal;
            const int link = anchor.isEmpty() ? -1 : hit.MouseLink;
            if (!(hoverCell_ == at) || link != hoverLink_) {
                const TGridCoord old = hoverCell_;
                hoverCell_ = at;
                hoverLink_ = link;
                RepaintCell(old.X, old.Y);
                RepaintCell(at.X, at.Y);
            }
        } else if (urlShow_ && IsURL(text) && at.X >= fc && at.Y >= fr) {
            viewport()->setCursor(Qt::PointingHandCursor);
            cursorSet = true;
        }
        if (!anchor.isEmpty()) {
            viewport()->setCursor(Qt::PointingHandCursor);
            cursorSet = true;
            if (anchor != activeAnchor_) {
                activeAnchor_ = anchor;
                if (OnAnchorEnter)
                    OnAnchorEnter(this, at.Y, RealColIndex(at.X), anchor);
            }
        }
        if (anchor.isEmpty() && !activeAnchor_.isEmpty()) {
            const QString left = activeAnchor_;
            activeAnchor_.clear();
            if (OnAnchorExit)
                OnAnchorExit(this, at.Y, RealColIndex(at.X), left);
        }
    }
    if (!cursorSet && GridState() == gsNormal)
        viewport()->unsetCursor();

    // A balloon shown for another cell goes; one with its own delay waits for the new cell.
    if (balloon_ && !(at == balloonCell_)) {
        const bool wasShown = balloonShown_;
        if (wasShown) {
            balloon_->Pop();
            balloonShown_ = false;
        }
        balloonCell_ = at;
        const int delay = wasShown && balloon_->ReshowDelay() >= 0 ? balloon_->ReshowDelay() : balloon_->InitialDelay();
        if (delay >= 0 && at.X >= 0 && at.Y >= 0)
            balloonTimer_.start(delay);
    }

    const int leftCol = LeftCol();
    if (fixedSizing_ < 0)
        TBaseGrid::MouseMove(Shift, X, Y);
    if (Navigation.KeepHorizScroll && leftDown && GridState() != gsColMoving && LeftCol() != leftCol)
        SetLeftCol(leftCol);
    // The width (height) the column (row) being sized takes, beside it.
    if (HintShowSizing && leftDown &&
        (fixedSizing_ >= 0 || (sizingIndex_ >= 0 && (GridState() == gsColSizing || GridState() == gsRowSizing))))
        showSizingHint(X, Y);
    if (GridState() == gsColMoving || GridState() == gsRowMoving) {
        // The handler is asked on every move; a refusal ends the move and nothing moves.
        bool allow = true;
        if (GridState() == gsColMoving && OnColumnMove)
            OnColumnMove(this, RealColIndex(at.X), allow);
        else if (GridState() == gsRowMoving && OnRowMove)
            OnRowMove(this, at.Y, allow);
        if (!allow) {
            CancelGridMove();
            hideMoveImage();
        } else if (EnhRowColMove && fixedSizing_ < 0 && (QPoint(X, Y) - pressPoint_).manhattanLength() > 0) {
            showMoveImage(X, Y);
        }
    }
    const TGridRect after = Selection();
    if (!(after == before))
        SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TExtStringGrid::leaveEvent(QEvent* e)
{
    TBaseGrid::leaveEvent(e);
    if (hotCell_.X >= 0) {
        const TGridCoord old = hotCell_;
        hotCell_ = {-1, -1};
        if (old.Y >= 0 && (old.X < TCustomGrid::FixedCols() || old.Y < TCustomGrid::FixedRows()))
            RepaintCell(old.X, old.Y);
    }
    balloonTimer_.stop();
    if (hoverCell_.X >= 0) {
        const TGridCoord old = hoverCell_;
        hoverCell_ = {-1, -1};
        hoverLink_ = -1;
        RepaintCell(old.X, old.Y);
    }
}

// --- hints --------------------------------------------------------------------------------------------

QString TExtStringGrid::CellHint(const QPoint& Pt)
{
    const TGridCoord at = MouseCoord(Pt.x(), Pt.y());
    if (at.X < 0 || at.Y < 0)
        return QString();
    const int col = at.X;
    const int row = at.Y;
    QString hint;
    const QString text = GetCellText(col, row);
    if (AnchorHint && CellTextKind(text, EnableHTML) == ctkHTML) {
        const THTMLDrawResult hit = anchorAt(col, row, Pt);
        if (!hit.AnchorVal.isEmpty() && hit.AnchorVal != QLatin1String("ctrl")) {
            QString anchor = hit.AnchorTitle.isEmpty() ? hit.AnchorVal : hit.AnchorTitle;
            if (OnAnchorHint)
                OnAnchorHint(this, row, RealColIndex(col), anchor);
            hint = anchor;
        }
    }
    QString comment;
    if (GetCellComment(col, row, comment))
        hint = comment;
    const bool dataCell = col >= TCustomGrid::FixedCols() && col < ColCount() - fixedRightCols_ &&
                          row >= TCustomGrid::FixedRows() && row < RowCount() - fixedFooters_;
    auto cellText = [&] {
        const int kind = CellTextKind(text, EnableHTML);
        if (kind == ctkWide)
            return CellTextToWide(text.toLatin1());
        if (kind == ctkHTML && !HTMLHint)
            return StripHTML(text);
        return text;
    };
    if (HintShowCells && dataCell)
        hint = cellText();
    else if (HintShowLargeText && dataCell) {
        const QSize need = CellTextSize(col, row, false);
        const QRect r = MergedCellRect(col, row);
        if (need.width() > r.width() || need.height() > r.height())
            hint = cellText();
    }
    if (!(FloatingFooter.Visible() && row == RowCount() - 1))
        DoGridHint(RealColIndex(col), row, hint);
    return hint;
}

bool TExtStringGrid::event(QEvent* e)
{
    // Characters typed into the grid are the grid's: a plain character never triggers another
    // control's shortcut; with Alt (or Ctrl) the window's shortcuts and accelerators run.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) && k->text().size() == 1 &&
            k->text()[0].isPrint()) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress)
        keypadKey_ = static_cast<QKeyEvent*>(e)->modifiers() & Qt::KeypadModifier;
    // A new desktop theme: with AutoThemeAdapt the grid takes its colours.
    if (e->type() == QEvent::ThemeChange && autoThemeAdapt_)
        AdaptToTheme();
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPoint pt = viewport()->mapFromGlobal(help->globalPos());
        // The balloon takes the place of the hints; with a delay of its own its timer shows it.
        if (balloon_) {
            if (balloon_->InitialDelay() < 0)
                showBalloon(pt);
            return true;
        }
        const QString hint = CellHint(pt);
        if (hint.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            const TGridCoord at = MouseCoord(pt.x(), pt.y());
            const QRect r = MergedCellRect(at.X, at.Y);
            QToolTip::showText(viewport()->mapToGlobal(QPoint(r.left(), r.top() + r.height() + 6)),
                               HTMLHint ? hint : hint.toHtmlEscaped(), this);
        }
        return true;
    }
    return TBaseGrid::event(e);
}

// --- the grid's timer -----------------------------------------------------------------------------------

void TExtStringGrid::GridTimerTick()
{
    if (Navigation.AutoGotoIncremental && ++tickCount_ >= 4) {
        typeAheadText_.clear();
        tickCount_ = 0;
    }
    if (Hovering && isActiveWindow()) {
        const QPoint pt = viewport()->mapFromGlobal(QCursor::pos());
        if (viewport()->rect().contains(pt) && QApplication::widgetAt(QCursor::pos()) == viewport()) {
            const TGridCoord at = MouseCoord(pt.x(), pt.y());
            if (at.X >= TCustomGrid::FixedCols() && at.Y >= TCustomGrid::FixedRows()) {
                setFocus(Qt::OtherFocusReason);
                FocusCell(at.X, at.Y, true);
            }
        }
    }
    if (EnableBlink) {
        blinkOn_ = !blinkOn_;
        const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
        const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
        auto repaintBlinking = [&](int c, int r) {
            if (GetCellText(c, r).contains(QLatin1String("<BLI"), Qt::CaseInsensitive))
                InvalidateCell(c, r);
        };
        for (int r = 0; r <= lastRow; ++r) {
            if (r >= TCustomGrid::FixedRows() && r < TopRow())
                continue;
            for (int c = 0; c <= lastCol; ++c) {
                if (c >= TCustomGrid::FixedCols() && c < LeftCol())
                    continue;
                repaintBlinking(c, r);
            }
        }
    }
}
