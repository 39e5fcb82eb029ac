// TCustomGrid's painting: one pass over the visible cells on a grid canvas, fixed cells first,
// each cell drawn through DrawCell, with the grid lines and the area beyond the last cell.
#include "platform/vcl/grids.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "platform/vcl/gridcanvas.h"

// --- painting ---------------------------------------------------------------------------------

bool TCustomGrid::isFocused() const
{
    return hasFocus() || viewport()->hasFocus();
}

void TCustomGrid::paintEvent(QPaintEvent* e)
{
    FitColumns();
    QPainter p(viewport());
    struct Reset {
        TCustomGrid* g;
        ~Reset() { g->canvas_ = nullptr; }
    } reset{this};
    canvas_ = &p;
    paintClip_ = e->rect();
    Paint();
}

void TCustomGrid::Paint()
{
    QPainterCanvas canvas(*canvas_);
    PaintCells(canvas, PaintRect());
}

void TCustomGrid::PaintCells(TGridCanvas& Canvas, const QRect& Clip)
{
    FitColumns();
    // While the pass runs, PaintRect() is its clip.
    struct RestoreClip {
        QRect& clip;
        QRect saved;
        ~RestoreClip() { clip = saved; }
    } restoreClip{paintClip_, paintClip_};
    paintClip_ = Clip;

    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const TGridRect sel = Selection();
    const bool focused = isFocused();
    const bool editorShown = editorMode_ && editor_ && editor_->isVisible();
    const QPalette& pal = palette();
    const TColor color = FromQColor(color_);
    const TColor fixedColor = FromQColor(fixedColor_);
    const TColor textColor = FromQColor(pal.color(QPalette::Text));
    const TColor fixedTextColor = FromQColor(pal.color(QPalette::ButtonText));
    const TColor highlight = FromQColor(pal.color(QPalette::Highlight));
    const TColor highlightText = FromQColor(pal.color(QPalette::HighlightedText));
    const TColor fixedLine = RGBColor(0x80, 0x80, 0x80);
    const TColor bodyLine = RGBColor(0xC0, 0xC0, 0xC0);
    const bool focusSelected = options_ & (goDrawFocusSelected | goRowSelect);
    const QFont gridFont = font();

    // One quadrant of the grid: the cells from (col0, row0) up to the ends, whose top-left cell
    // stands at (x0, y0). A cell's grid lines belong to it (right of it and below it).
    auto quadrant = [&](int col0, int row0, int colEnd, int rowEnd, int x0, int y0, bool fixed) {
        int y = y0;
        for (int r = row0; r < rowEnd && y < vh && y <= Clip.bottom(); ++r) {
            const int h = rows_.Size(r);
            const int lh = rows_.Line(r);
            if (y + h + lh <= Clip.top()) {
                y += h + lh;
                continue;
            }
            int x = x0;
            for (int c = col0; c < colEnd && x < vw && x <= Clip.right(); ++c) {
                const int w = cols_.Size(c);
                const int lw = cols_.Line(c);
                if (x + w + lw <= Clip.left()) {
                    x += w + lw;
                    continue;
                }
                // The cell under an open editor is the editor's.
                if (w > 0 && h > 0 && !(editorShown && c == current_.X && r == current_.Y)) {
                    TGridDrawState state = fixed ? TGridDrawState(gdFixed) : TGridDrawState();
                    if (focused && c == current_.X && r == current_.Y)
                        state |= gdFocused;
                    if (sel.Contains(c, r))
                        state |= gdSelected;
                    Canvas.Brush = TGridBrush{color, bsSolid};
                    Canvas.FontColor = textColor;
                    if (fixed) {
                        Canvas.Brush.Color = fixedColor;
                        Canvas.FontColor = fixedTextColor;
                    } else if ((state & gdSelected) && (!(state & gdFocused) || focusSelected)) {
                        Canvas.Brush.Color = highlight;
                        Canvas.FontColor = highlightText;
                    }
                    Canvas.Font = gridFont;
                    DrawCell(Canvas, c, r, QRect(x, y, w, h), state);
                }
                if (lw > 0 || lh > 0) {
                    Canvas.Brush = TGridBrush{fixed ? fixedLine : bodyLine, bsSolid};
                    if (lw > 0)
                        Canvas.FillRect(QRect(x + w, y, lw, h + lh));
                    if (lh > 0)
                        Canvas.FillRect(QRect(x, y + h, w, lh));
                }
                x += w + lw;
            }
            y += h + lh;
        }
    };
    const int fw = fixedWidth();
    const int fh = fixedHeight();
    quadrant(0, 0, FixedCols(), FixedRows(), 0, 0, true);
    quadrant(leftCol_, 0, ColCount(), FixedRows(), fw, 0, true);
    quadrant(0, topRow_, FixedCols(), RowCount(), 0, fh, true);
    quadrant(leftCol_, topRow_, ColCount(), RowCount(), fw, fh, false);

    // The area beyond the last column and row.
    const int64_t right = fw + cols_.Offset(ColCount()) - cols_.Offset(leftCol_);
    const int64_t bottom = fh + rows_.Offset(RowCount()) - rows_.Offset(topRow_);
    const QRect rightPart = right < vw ? QRect(int(right), 0, vw - int(right), vh) : QRect();
    const QRect belowPart =
        bottom < vh ? QRect(0, int(bottom), int(std::min<int64_t>(right, vw)), vh - int(bottom)) : QRect();
    const QRect bounds = rightPart.united(belowPart);
    for (const QRect& part : {rightPart, belowPart}) {
        const QRect visible = part.intersected(Clip);
        if (visible.isEmpty())
            continue;
        try {
            PaintEmptyArea(Canvas, visible, bounds);
        } catch (...) {
            // Nothing leaves a paint pass.
        }
    }
    ++paintPass_;
}

void TCustomGrid::DrawCell(TGridCanvas& Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State)
{
    if (defaultDrawing_)
        Canvas.FillRect(Rect);
    // The painter hook draws with the cell's colours and the grid's font on the painter, clipped
    // to the cell (what the canvas draws here stays inside the cell by itself).
    const TColor background = Canvas.Brush.Color;
    const TColor foreground = Canvas.FontColor;
    const QFont cellFont = Canvas.Font;
    const QRect clip = Rect.intersected(PaintRect());
    Canvas.Custom(Rect, QStringLiteral("DrawCell"), [&](QPainter& p) {
        p.setClipRect(clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p.setFont(cellFont);
        p.setPen(ToQColor(foreground));
        p.setBrush(ToQColor(background));
        struct Outer {
            QPainter*& canvas;
            QPainter* saved;
            ~Outer() { canvas = saved; }
        } outer{canvas_, canvas_};
        canvas_ = &p;
        DrawCell(ACol, ARow, Rect, State);
    });
    if (defaultDrawing_) {
        const int w = Rect.width();
        const int h = Rect.height();
        if ((State & gdFixed) && w > 1 && h > 1) {
            // The raised edge of a fixed cell: light at the top and left, darker at the bottom
            // and right, each across the whole side.
            const QPalette& pal = palette();
            Canvas.Pen = TGridPen{FromQColor(pal.color(QPalette::Light)), 1, Qt::SolidLine};
            Canvas.Line(Rect.topLeft(), Rect.topRight() + QPoint(1, 0));
            Canvas.Line(Rect.topLeft(), Rect.bottomLeft() + QPoint(0, 1));
            Canvas.Pen = TGridPen{FromQColor(pal.color(QPalette::Mid)), 1, Qt::SolidLine};
            Canvas.Line(Rect.bottomLeft(), Rect.bottomRight() + QPoint(1, 0));
            Canvas.Line(Rect.topRight(), Rect.bottomRight() + QPoint(0, 1));
        } else if ((State & gdFocused) && !(options_ & goRowSelect) &&
                   (options_ & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor)) {
            // The focus frame: dotted, in the text colour.
            Canvas.Pen = TGridPen{foreground, 1, Qt::DotLine};
            Canvas.Brush.Style = bsClear;
            Canvas.Rectangle(Rect);
        }
    }
}

void TCustomGrid::PaintEmptyArea(TGridCanvas& Canvas, const QRect& Part, const QRect&)
{
    Canvas.Brush = TGridBrush{FromQColor(color_), bsSolid};
    Canvas.FillRect(Part);
}
