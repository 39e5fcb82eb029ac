// TExtStringGrid: the graphics and controls drawn in cells (check boxes and radio groups in every
// control style, buttons, progress bars and pies, range indicators, node glyphs, images, pictures,
// comments, rotated text) and the sort glyph of header cells.
#include "grid/display/extgrid.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "grid/display/extutil.h"
#include "grid/display/extxpvs.h"

namespace {

// One past the last pixel column, which is QRect::right() + 1 because QRect::right() is left +
// width - 1; the drawing code below subtracts 1 itself where it needs the last pixel.
int rightOf(const QRect& r)
{
    return r.left() + r.width();
}

// One past the last pixel row, the vertical counterpart of rightOf(); for a rect at top 10 with
// height 16 it returns 26.
int bottomOf(const QRect& r)
{
    return r.top() + r.height();
}

// Flips each of the 24 colour bits of the resolved RGB value, so black 0x000000 becomes 0xFFFFFF
// and white becomes black; progress bars use it to draw inverted colours.
TColor complement(TColor c)
{
    return ColorToRGB(c) ^ 0xFFFFFF;
}

// The classic check box: a sunken white square (a flat frame with csFlat), a tick when checked,
// grey when disabled.
void classicCheck(TGridCanvas& canvas, const QRect& box, bool checked, bool enabled, bool flat)
{
    // The face is filled before the frame and tick so that both are painted over it; a disabled
    // box gets the button face colour instead of the window colour.
    canvas.Brush = TGridBrush{enabled ? clWindow : clBtnFace, bsSolid};
    canvas.FillRect(box);
    const int right = rightOf(box) - 1;
    const int bottom = bottomOf(box) - 1;
    if (flat) {
        canvas.Pen = TGridPen{clBtnShadow, 1, Qt::SolidLine};
        // The flat look closes a single one-pixel shadow line around all four edges, ending back
        // at the top-left corner.
        canvas.Polyline({box.topLeft(), {right, box.top()}, {right, bottom}, {box.left(), bottom}, box.topLeft()});
    } else {
        canvas.Pen = TGridPen{clBtnShadow, 1, Qt::SolidLine};
        // Four L-shaped strokes build the sunken look: shadow and dark shadow on the outer and
        // inner top-left edges, face and highlight on the inner and outer bottom-right edges.
        canvas.Polyline({{box.left(), bottom}, box.topLeft(), {right + 1, box.top()}});
        canvas.Pen = TGridPen{cl3DDkShadow, 1, Qt::SolidLine};
        canvas.Polyline({{box.left() + 1, bottom - 1}, {box.left() + 1, box.top() + 1}, {right, box.top() + 1}});
        canvas.Pen = TGridPen{clBtnFace, 1, Qt::SolidLine};
        canvas.Polyline({{box.left() + 1, bottom - 1}, {right - 1, bottom - 1}, {right - 1, box.top()}});
        canvas.Pen = TGridPen{clBtnHighlight, 1, Qt::SolidLine};
        canvas.Polyline({{box.left(), bottom}, {right, bottom}, {right, box.top() - 1}});
    }
    if (!checked)
        return;
    // The tick: three strokes, two pixels thick.
    canvas.Pen = TGridPen{enabled ? clWindowText : clGrayText, 2, Qt::SolidLine};
    // The tick's three points scale with the box width in thirteenths; for a 16-pixel box they lie
    // at offsets (3,7), (6,11) and (12,3) from the top-left corner.
    const int x = box.left();
    const int y = box.top();
    const int s = box.width();
    canvas.Polyline(
        {{x + s * 3 / 13, y + s * 6 / 13}, {x + s * 5 / 13, y + s * 9 / 13}, {x + s * 10 / 13, y + s * 3 / 13}});
}

void classicRadio(TGridCanvas& canvas, const QRect& box, bool on, bool enabled)
{
    canvas.Brush = TGridBrush{enabled ? clWindow : clBtnFace, bsSolid};
    canvas.Pen = TGridPen{clBtnShadow, 1, Qt::SolidLine};
    canvas.Ellipse(box);
    if (on) {
        // The dot is about half the box, at least 2 pixels: a 13-pixel box gives a 5-pixel dot, a
        // 4-pixel box gives max(2, 1) = 2.
        const int d = std::max(2, box.width() / 2 - 1);
        canvas.Brush = TGridBrush{enabled ? clWindowText : clGrayText, bsSolid};
        canvas.Pen = TGridPen{enabled ? clWindowText : clGrayText, 1, Qt::SolidLine};
        // The dot is centred in the box using the remaining space on each axis.
        canvas.Ellipse(QRect(box.left() + (box.width() - d) / 2, box.top() + (box.height() - d) / 2, d, d));
    }
}

}  // namespace

// --- size and place of a graphic --------------------------------------------------------------------

TCellGraphic* TExtStringGrid::GetCellGraphicSize(int ACol, int ARow, TCellVAlign& VAlign, TCellHAlign& HAlign,
                                                 bool& ShowText, int& Height, int& Width)
{
    // The outputs are reset before the lookup, so a cell without a graphic returns nullptr with a
    // zero size and text still shown.
    ShowText = true;
    Height = 0;
    Width = 0;
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    // Image-list sizes come from the first image only; an empty GridImages gives 0 by 0.
    const int imageW = GridImages.isEmpty() ? 0 : GridImages.first().width();
    const int imageH = GridImages.isEmpty() ? 0 : GridImages.first().height();
    switch (g->CellType) {
    case ctBitmap:
    case ctIcon:
        Width = g->Picture.width();
        Height = g->Picture.height();
        break;
    case ctImageList:
        Width = imageW;
        Height = imageH;
        break;
    case ctDataImage:
        Width = imageW;
        Height = imageH;
        ShowText = false;
        break;
    case ctCheckBox:
        Width = Height = ControlLook.CheckSize();
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        Width = Height = ControlLook.CheckSize();
        ShowText = false;
        break;
    // These kinds keep a zero size and only hide the text; their drawing in DrawCellGraphic uses
    // the whole cell rect or a fixed size instead.
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
        ShowText = false;
        break;
    case ctImages: {
        // The payload list holds one entry per image; CellBoolean lays them out in a row,
        // otherwise in a column. For 3 images of 16 by 16 that is 48 by 16 or 16 by 48, the same
        // walk DrawCellGraphic makes.
        const int n = int(g->Payload.toList().size());
        Width = g->CellBoolean ? n * imageW : imageW;
        Height = g->CellBoolean ? imageH : n * imageH;
        break;
    }
    case ctPicture:
    case ctFilePicture: {
        const QRect cell = MergedCellRect(ACol, ARow);
        // CellIndex is subtracted from the merged cell's size before fitting, clamped at 0 so a
        // margin wider than the cell cannot give a negative area.
        const QSize area(std::max(0, cell.width() - g->CellIndex), std::max(0, cell.height() - g->CellIndex));
        const QSize fit = FitPictureSize(area, g->Picture.size(), g->CellAngle);
        Width = fit.width();
        Height = fit.height();
        break;
    }
    case ctButton:
    case ctBitButton:
        // CellIndex packs both sizes: the low 16 bits are the width and the high 16 bits the
        // height, so 0x00140050 gives a button 80 wide and 20 high.
        Width = g->CellIndex & 0xFFFF;
        Height = (unsigned(g->CellIndex) >> 16) & 0xFFFF;
        break;
    case ctProgressPie:
        // A fixed 20 by 20, the same square DrawCellGraphic passes to DrawProgressPie.
        Width = Height = 20;
        break;
    default:
        break;
    }
    // The alignments are written only when a graphic exists; on the nullptr path the caller's
    // variables keep their values.
    HAlign = g->CellHAlign;
    VAlign = g->CellVAlign;
    return g;
}

// The graphic's position is found first: x from its horizontal alignment, y from its vertical
// alignment, then a check-box override from the text alignment. The result becomes the rect
// placed, and the cell type chooses the drawing code; some kinds use placed, others the whole cell
// Rect.
void TExtStringGrid::DrawCellGraphic(TGridCanvas& Canvas, int ACol, int ARow, const QRect& Rect, TCellGraphic& Graphic,
                                     TGridDrawState State, TAlignment HAlign, TVAlignment VAlign, int TextWidth,
                                     int Width, int Height)
{
    const TCellType kind = Graphic.CellType;
    const int right = rightOf(Rect);
    const int bottom = bottomOf(Rect);
    int x = Rect.left() + 1;
    switch (Graphic.CellHAlign) {
    case haLeft:
        x = Rect.left() + 1;
        break;
    case haRight:
        x = right - 1 - Width;
        break;
    case haCenter:
        // Centring only applies when the graphic is narrower than the cell; with a 100-pixel cell
        // and a 16-pixel graphic x is left + 42, otherwise it falls back to left + 1.
        x = Width < Rect.width() ? Rect.left() + (Rect.width() - Width) / 2 : Rect.left() + 1;
        break;
    case haBeforeText:
        // Before left-justified text the graphic sits at the cell's left; otherwise it is placed
        // just left of the text, which sits at the right, but never further left than left + 1.
        x = HAlign == taLeftJustify ? Rect.left() + 1 : std::max(Rect.left() + 1, right - TextWidth - Width);
        break;
    case haAfterText:
        // After right-justified text the graphic is placed at the right edge, otherwise it goes
        // right after the text width.
        x = HAlign == taRightJustify ? right - 1 - Width : Rect.left() + TextWidth;
        break;
    case haFull:
        x = Rect.left();
        break;
    }
    TCellVAlign vAlign = Graphic.CellVAlign;
    const bool checkBox = IsCheckBoxCellType(kind);
    // Check boxes take the vertical alignment passed in when it differs from the grid's own
    // vAlignment_, mapping the text alignment onto the graphic's.
    if (checkBox && VAlign != vAlignment_)
        vAlign = VAlign == vtaCenter ? vaCenter : VAlign == vtaBottom ? vaBottom : vaTop;
    int y = Rect.top() + 1;
    switch (vAlign) {
    case vaTop:
    case vaAboveText:
        y = Rect.top() + 1;
        break;
    case vaBottom:
        y = bottom - 1 - Height;
        break;
    case vaCenter:
        y = Height < Rect.height() ? Rect.top() + (Rect.height() - Height) / 2 : Rect.top() + 1;
        break;
    case vaUnderText:
        // Unlike vaBottom, this one leaves no one-pixel gap at the bottom.
        y = bottom - Height;
        break;
    case vaFull:
        y = Rect.top();
        break;
    }
    // For a centred plain check box with text, the box is put just left of the centred text: cell
    // width 100, text 40 and box 16 give left - 16 + 30 = left + 14.
    if (checkBox) {
        // Check boxes follow the text's alignment.
        if (HAlign == taRightJustify)
            x = right - Width - 1 - (kind == ctCheckBox ? TextWidth : 0);
        else if (HAlign == taCenter)
            x = kind == ctCheckBox && TextWidth > 0 ? Rect.left() - Width + std::max(Rect.width() - TextWidth, 0) / 2
                                                    : Rect.left() + std::max(Rect.width() - Width, 0) / 2;
        else
            x = Rect.left() + 1;
        // Whichever branch ran, the box is kept at least one pixel inside the left edge, since the
        // centred formula can go left of the cell.
        x = std::max(x, Rect.left() + 1);
    }
    // Full alignment stretches the placed rect over the whole cell width or height instead of the
    // graphic's size.
    const QRect placed(x, y, Graphic.CellHAlign == haFull ? Rect.width() : Width,
                       Graphic.CellVAlign == vaFull ? Rect.height() : Height);
    // Controls look disabled only when the look allows a disabled appearance and the cell cannot
    // be edited.
    const bool enabled = ControlLook.NoDisabledCheckRadioLook() || CanEditCell(ACol, ARow);

    switch (kind) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox: {
        bool checked = false;
        // Plain and row check boxes store their state in CellBoolean; data and virtual ones are
        // checked only when the cell text equals the check-true text, so any other text shows
        // unchecked.
        if (kind == ctCheckBox || kind == ctRowCheckBox)
            checked = Graphic.CellBoolean;
        else
            checked = GetCellText(ACol, ARow) == GetCheckTrueText(ACol, ARow);
        DrawCheck(Canvas, placed, checked, enabled, ControlLook.ControlStyle());
        break;
    }
    case ctRadio: {
        // A CellIndex of 0 or more selects that option directly; a negative one looks the cell
        // text up in Options, and a text not found gives -1, so no button is on.
        int selected = Graphic.CellIndex;
        if (selected < 0)
            selected = int(Graphic.Options.indexOf(GetCellText(ACol, ARow)));
        // A shown-selected cell uses the selection text colour for the option labels, unless that
        // colour is clNone.
        if (cellShownSelected(ACol, ARow, State) && ShowSelection() && selectionTextColor_ != clNone)
            Canvas.FontColor = selectionTextColor_;
        // Radio groups lay out over the whole cell rect, not the placed rect, since they have no
        // size of their own.
        DrawRadio(Canvas, Rect, Graphic.Options, selected, enabled, Graphic.CellBoolean);
        break;
    }
    case ctButton:
    case ctBitButton:
        drawButton(Canvas, ACol, ARow, placed, Graphic);
        break;
    case ctProgress:
        drawProgress(Canvas, ACol, ARow, Rect, Graphic);
        break;
    case ctProgressPie:
        DrawProgressPie(Canvas, QRect(x, y, 20, 20), clLime, int(Graphic.CellValue));
        break;
    case ctRangeIndicator:
        // The range indicator is inset by the progress margins on all four sides.
        DrawRangeIndicator(Canvas,
                           Rect.adjusted(ControlLook.ProgressMarginX(), ControlLook.ProgressMarginY(),
                                         -ControlLook.ProgressMarginX(), -ControlLook.ProgressMarginY()),
                           Graphic.CellValue, clLime, clRed, Graphic.CellBoolean, Graphic.RangeMax);
        break;
    case ctNode:
        drawNodeGlyph(Canvas, ARow, Rect, Graphic);
        break;
    case ctBitmap:
    case ctIcon:
        // Only bitmaps honour CellTransparent; icons are always drawn directly. A selected cell
        // that is not focused passes the selection colour as the background for the transparent
        // pixels.
        if (Graphic.CellTransparent && kind == ctBitmap) {
            const bool selected = cellShownSelected(ACol, ARow, State) && !(State & gdFocused);
            DrawTransparentBitmap(Canvas, Graphic.Picture, selected ? selectionColor_ : Canvas.Brush.Color, placed);
        } else {
            Canvas.DrawPixmap(placed, Graphic.Picture);
        }
        break;
    case ctImageList:
        // An index outside GridImages draws nothing.
        if (Graphic.CellIndex >= 0 && Graphic.CellIndex < GridImages.size())
            Canvas.DrawPixmap(placed, GridImages[Graphic.CellIndex]);
        break;
    case ctDataImage: {
        // A cell whose text is no number shows no image: painting reports no errors.
        bool ok = false;
        const QString text = GetCellText(ACol, ARow);
        // The shown image is the cell's number plus CellIndex: text "3" with CellIndex 2 shows
        // image 5. Empty text or "-" count as 0 and show image CellIndex. Text such as "abc"
        // leaves ok false and shows nothing.
        const int value = text.isEmpty() || text == QLatin1String("-") ? 0 : text.toInt(&ok);
        const int index = value + Graphic.CellIndex;
        if ((ok || text.isEmpty() || text == QLatin1String("-")) && index >= 0 && index < GridImages.size())
            Canvas.DrawPixmap(placed, GridImages[index]);
        break;
    }
    case ctImages: {
        // Images are stacked from the placed origin; an invalid index is skipped without advancing
        // the position.
        int px = x;
        int py = y;
        for (const QVariant& v : Graphic.Payload.toList()) {
            const int index = v.toInt();
            if (index < 0 || index >= GridImages.size())
                continue;
            const QPixmap& image = GridImages[index];
            Canvas.DrawPixmap(QRect(px, py, image.width(), image.height()), image);
            if (Graphic.CellBoolean)
                px += image.width();
            else
                py += image.height();
        }
        break;
    }
    case ctPicture:
    case ctFilePicture:
        if (!Graphic.Picture.isNull())
            Canvas.DrawPixmap(placed, Graphic.Picture);
        break;
    case ctComment:
        // The comment mark is a small filled triangle in the top-right corner, 5 pixels on a side;
        // a colour stored in the payload overrides the look's comment colour, and a look colour of
        // clNone turns the mark off.
        if (ControlLook.CommentColor() != clNone) {
            const TColor color =
                Graphic.Payload.isValid() ? TColor(Graphic.Payload.toUInt()) : ControlLook.CommentColor();
            Canvas.Brush = TGridBrush{color, bsSolid};
            Canvas.Pen = TGridPen{color, 1, Qt::SolidLine};
            Canvas.Polygon({{right - 7, Rect.top() + 1}, {right - 2, Rect.top() + 1}, {right - 2, Rect.top() + 6}});
        }
        break;
    case ctRotated: {
        // The text is drawn transparently inside a 2-pixel inset.
        const QRect r = Rect.adjusted(2, 2, -2, -2);
        Canvas.Brush.Style = bsClear;
        // Turned around the bottom-left for positive angles, so that the text runs upwards inside.
        const int angle = Graphic.CellAngle;
        const int tx = r.left();
        // A positive angle starts the text at the inset's bottom-left, so text turned by 90 runs
        // upwards from the bottom; other angles start at the top-left.
        const int ty = angle > 0 ? bottomOf(r) : r.top();
        Canvas.TextOut(tx, ty, GetCellText(ACol, ARow), angle * 10);
        break;
    }
    default:
        break;
    }
}

// --- check boxes and radio buttons --------------------------------------------------------------------

void TExtStringGrid::DrawCheck(TGridCanvas& Canvas, const QRect& R, bool Checked, bool Enabled, TControlStyle Style)
{
    // Bevelled and themed boxes use this top-left square of CheckSize; classic and flat boxes are
    // centred in R instead.
    const int size = ControlLook.CheckSize();
    const QRect square(R.left(), R.top(), size, size);
    switch (Style) {
    case csWinXP:
        // The bitmap name is built from the checked and enabled state; this style is always drawn
        // 16 by 16, the csVantor one 20 by 20, whatever CheckSize says.
        DrawResourceBitmap(Canvas, QStringLiteral("ESGCHK0%1").arg(Checked ? (Enabled ? 5 : 7) : (Enabled ? 6 : 8)),
                           clNone, QRect(R.topLeft(), QSize(16, 16)));
        break;
    case csVantor:
        DrawResourceBitmap(Canvas, QStringLiteral("ESGCHK0%1").arg(Checked ? (Enabled ? 1 : 3) : (Enabled ? 2 : 4)),
                           clNone, QRect(R.topLeft(), QSize(20, 20)));
        break;
    case csBevelled: {
        Canvas.Brush = TGridBrush{Enabled ? clBtnFace : clBtnShadow, bsSolid};
        Canvas.Pen = TGridPen{clBtnFace, 1, Qt::SolidLine};
        Canvas.Rectangle(square);
        const int right = rightOf(square) - 1;
        const int bottom = bottomOf(square) - 1;
        Canvas.Pen = TGridPen{clBtnHighlight, 1, Qt::SolidLine};
        Canvas.Polyline({{square.left(), bottom}, square.topLeft(), {right, square.top()}});
        Canvas.Pen = TGridPen{clBtnShadow, 1, Qt::SolidLine};
        Canvas.Polyline({{right, square.top()}, {right, bottom}, {square.left(), bottom}});
        if (Checked) {
            // The tick is two pairs of parallel lines: a short downstroke and a long upstroke,
            // each doubled one pixel apart for weight.
            Canvas.Pen = TGridPen{Enabled ? ControlLook.Color() : clGray, 2, Qt::SolidLine};
            const int top = square.top() - 1;
            const int b = bottom - 1;
            const int l = square.left();
            Canvas.Line({l + 2, top + size / 2 + 1}, {l + 2, b - 1});
            Canvas.Line({l + 3, top + size / 2}, {l + 3, b - 2});
            Canvas.Line({l + 2, b - 1}, {right - 2, top + 3});
            Canvas.Line({l + 3, b - 1}, {right - 1, top + 3});
        }
        break;
    }
    case csGlyph: {
        const QPixmap& glyph = Checked ? ControlLook.CheckedGlyph() : ControlLook.UnCheckedGlyph();
        if (!glyph.isNull())
            DrawTransparentBitmap(Canvas, glyph, Canvas.Brush.Color, QRect(R.topLeft(), glyph.size()));
        break;
    }
    // If the themed part cannot be drawn, control falls through to the classic box so the state
    // still shows.
    case csTheme:
        // Without a theme the tick still shows: the classic box.
        if (DrawThemedPart(Canvas, this, QStringLiteral("button"), themepart::BP_CHECKBOX,
                           Checked ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4), square))
            break;
        [[fallthrough]];
    case csClassic:
    case csFlat: {
        // Example: a 20 by 20 R with size 13 puts the box 3 pixels in on each axis; an R smaller
        // than the box is not offset negatively.
        const QRect box(R.left() + std::max(0, (R.width() - size) / 2), R.top() + std::max(0, (R.height() - size) / 2),
                        size, size);
        classicCheck(Canvas, box, Checked, Enabled, Style == csFlat);
        break;
    }
    }
}

void TExtStringGrid::DrawRadio(TGridCanvas& Canvas, const QRect& R, const QStringList& Texts, int Selected,
                               bool Enabled, bool Horizontal)
{
    const TControlStyle style = ControlLook.ControlStyle();
    // Button size: RadioSize for classic, 2 more for flat, and a fixed 16 for the bitmap, glyph,
    // bevelled and themed styles.
    const int button = style == csClassic ? ControlLook.RadioSize()
                       : style == csFlat  ? ControlLook.RadioSize() + 2
                                          : 16;
    // Lines are at least 16 high for the non-classic styles, so their 16-pixel buttons fit one per
    // line.
    int lineHeight = Canvas.TextHeight();
    if (style != csClassic && style != csFlat)
        lineHeight = std::max(lineHeight, 16);
    // The brush is saved because the button drawing changes it; it is restored after the last
    // option.
    const TGridBrush saved = Canvas.Brush;
    auto drawButton = [&](const QRect& box, bool on) {
        switch (style) {
        case csWinXP:
        case csVantor: {
            // The two bitmap styles use separate resource numbers, four apart, with the same four
            // on/enabled variants.
            const int base = style == csVantor ? 0 : 4;
            DrawResourceBitmap(Canvas,
                               QStringLiteral("ESGRAD0%1").arg(base + (on ? (Enabled ? 1 : 3) : (Enabled ? 2 : 4))),
                               clNone, box);
            break;
        }
        case csGlyph: {
            const QPixmap& glyph = on ? ControlLook.RadioOnGlyph() : ControlLook.RadioOffGlyph();
            if (!glyph.isNull())
                DrawTransparentBitmap(Canvas, glyph, Canvas.Brush.Color, QRect(box.topLeft(), glyph.size()));
            break;
        }
        case csBevelled: {
            const int x = box.left();
            const int y = box.top();
            Canvas.Brush = TGridBrush{clBtnFace, bsSolid};
            Canvas.Pen = TGridPen{clBtnFace, 1, Qt::SolidLine};
            // The bevelled button is a 12-pixel diamond; its light and dark edges swap when it is
            // on, so it looks pressed.
            Canvas.Polygon({{x + 2, y + 8}, {x + 8, y + 2}, {x + 14, y + 8}, {x + 8, y + 14}});
            Canvas.Pen = TGridPen{on ? clGray : clWhite, 1, Qt::SolidLine};
            Canvas.Polyline({{x + 8, y + 14}, {x + 2, y + 8}, {x + 8, y + 2}});
            Canvas.Pen = TGridPen{on ? clWhite : clGray, 1, Qt::SolidLine};
            Canvas.Polyline({{x + 8, y + 2}, {x + 14, y + 8}, {x + 8, y + 14}});
            break;
        }
        case csTheme:
            if (DrawThemedPart(Canvas, this, QStringLiteral("button"), themepart::BP_RADIOBUTTON,
                               on ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4), box))
                break;
            [[fallthrough]];
        default:
            classicRadio(Canvas, box, on, Enabled);
            break;
        }
    };
    // A clear brush keeps option text from painting a background, while keeping the colour the
    // glyph styles pass as their transparent colour.
    Canvas.Brush = TGridBrush{saved.Color, bsClear};
    if (Horizontal) {
        int x = R.left() + 2;
        const int y = R.top() + (R.height() - button) / 2;
        for (int i = 0; i < Texts.size(); ++i) {
            // Each option is its button then its label; x moves on by the button, then the label
            // width plus 4. With 13-pixel buttons and a 30-pixel first label, the second button
            // starts at left + 2 + 13 + 34 = left + 49.
            drawButton(QRect(x, y, button, button), i == Selected);
            x += button;
            Canvas.Brush.Style = bsClear;
            const int tw = Canvas.TextWidth(Texts[i]);
            Canvas.TextRect(QRect(x + 2, R.top(), tw + 2, R.height()), Texts[i], tfLeft | tfVCenter | tfSingleLine);
            x += tw + 4;
        }
    } else {
        for (int i = 0; i < Texts.size(); ++i) {
            // Option i takes line i below a 2-pixel top margin; an option with empty text has its
            // button centred across the cell instead.
            const int y = R.top() + 2 + i * lineHeight;
            const bool text = !Texts[i].isEmpty();
            const int x = text ? R.left() + 2 : R.left() + (R.width() - button) / 2;
            drawButton(QRect(x, y + (lineHeight - button) / 2, button, button), i == Selected);
            if (text) {
                Canvas.Brush.Style = bsClear;
                Canvas.TextRect(QRect(x + button + 2, y, R.width() - button - 4, lineHeight), Texts[i],
                                tfLeft | tfVCenter | tfSingleLine);
            }
        }
    }
    Canvas.Brush = saved;
}

// --- buttons, progress and nodes --------------------------------------------------------------------------

void TExtStringGrid::drawButton(TGridCanvas& Canvas, int ACol, int ARow, const QRect& R, const TCellGraphic& Graphic)
{
    const bool enabled = ControlLook.NoDisabledButtonLook() || CanEditCell(ACol, ARow);
    const bool pushed = Graphic.CellBoolean;
    QRect content = R;
    // The themed button is tried first; only the fallback paints its own frame and shrinks the
    // content, so with a theme the text uses the whole R.
    if (!DrawThemedPart(Canvas, this, QStringLiteral("button"), themepart::BP_PUSHBUTTON,
                        enabled ? (pushed ? 3 : 1) : 4, R)) {
        Canvas.Brush = TGridBrush{clBtnFace, bsSolid};
        Canvas.FillRect(R);
        const int right = rightOf(R) - 1;
        const int bottom = bottomOf(R) - 1;
        if (ControlLook.FlatButton()) {
            Canvas.Pen = TGridPen{clBtnShadow, 1, Qt::SolidLine};
            Canvas.Polyline({R.topLeft(), {right, R.top()}, {right, bottom}, {R.left(), bottom}, R.topLeft()});
        } else {
            // Pushing swaps the highlight and dark shadow edges, and the content moves one more
            // pixel right and down to match.
            Canvas.Pen = TGridPen{pushed ? cl3DDkShadow : clBtnHighlight, 1, Qt::SolidLine};
            Canvas.Polyline({{R.left(), bottom}, R.topLeft(), {right + 1, R.top()}});
            Canvas.Pen = TGridPen{pushed ? clBtnHighlight : cl3DDkShadow, 1, Qt::SolidLine};
            Canvas.Polyline({{R.left(), bottom}, {right, bottom}, {right, R.top() - 1}});
            Canvas.Pen = TGridPen{clBtnShadow, 1, Qt::SolidLine};
            Canvas.Polyline({{R.left() + 1, bottom - 1}, {right - 1, bottom - 1}, {right - 1, R.top()}});
        }
        content.adjust(pushed ? 3 : 2, pushed ? 3 : 2, -2, -2);
    }
    // A bit button's glyph goes at the content's left, centred vertically, and the text starts 2
    // pixels after it.
    if (Graphic.CellType == ctBitButton && !Graphic.Picture.isNull()) {
        const QPixmap& glyph = Graphic.Picture;
        DrawTransparentBitmap(Canvas, glyph, clBtnFace,
                              QRect(content.left(), content.top() + (content.height() - glyph.height()) / 2,
                                    glyph.width(), glyph.height()));
        content.setLeft(content.left() + glyph.width() + 2);
    }
    Canvas.Brush.Style = bsClear;
    Canvas.FontColor = enabled ? clBtnText : clGrayText;
    Canvas.TextRect(content, Graphic.CellText, tfCenter | tfVCenter | tfSingleLine | tfEndEllipsis);
}

void TExtStringGrid::drawProgress(TGridCanvas& Canvas, int ACol, int ARow, QRect R, const TCellGraphic& Graphic)
{
    // The cell's integer value; a text that is none reads as 0, as painting reports no errors.
    const QString text = GetCellText(ACol, ARow);
    bool ok = false;
    // A text that is not an integer reads as 0.
    int value = text.toInt(&ok);
    if (!ok)
        value = 0;
    const TControlStyle style = ControlLook.ControlStyle();
    // The themed bar is used only when the style is XP or theme, themed drawing is on and the look
    // asks for it; otherwise the drawn bar below is used.
    if ((style == csWinXP || style == csTheme) && ThemedDrawing() && ControlLook.ProgressXP()) {
        R.adjust(ControlLook.ProgressMarginX(), ControlLook.ProgressMarginY(), -ControlLook.ProgressMarginX(),
                 -ControlLook.ProgressMarginY());
        DrawThemedPart(Canvas, this, QStringLiteral("progress"), themepart::PP_BAR, 1, R);
        R.adjust(2, 2, -2, -2);
        const int range = Graphic.RangeMax - Graphic.RangeMin;
        // Percent of the range, clamped: RangeMin 0, RangeMax 200 and value 50 give 25, value 300
        // gives 100, and an empty range gives 0. The chunk width is rounded, so 25% of 80 pixels
        // is (2000 + 50) / 100 = 20.
        const int percent = range == 0 ? 0 : std::clamp((value - Graphic.RangeMin) * 100 / range, 0, 100);
        DrawThemedPart(Canvas, this, QStringLiteral("progress"), themepart::PP_CHUNK, 1,
                       QRect(R.left(), R.top(), (percent * R.width() + 50) / 100, R.height()));
        return;
    }
    R.adjust(2, 2, -2, -2);
    TProgressColors colors;
    colors.Bar = clHighlight;
    colors.BarText = clHighlightText;
    colors.Back = Canvas.Brush.Color;
    colors.BackText = Canvas.FontColor;
    colors.Frame = ControlLook.ProgressBorderColor();
    // CellBoolean inverts all four bar and text colours; the frame colour stays.
    if (Graphic.CellBoolean) {
        colors.Bar = complement(colors.Bar);
        colors.BarText = complement(colors.BarText);
        colors.Back = complement(colors.Back);
        colors.BackText = complement(colors.BackText);
    }
    DrawProgress(Canvas, R, colors, Graphic.RangeMin, Graphic.RangeMax, value, ControlLook.ProgressMarginX(),
                 ControlLook.ProgressMarginY(), Graphic.CellText);
}

void TExtStringGrid::drawNodeGlyph(TGridCanvas& Canvas, int ARow, const QRect& R, const TCellGraphic& Graphic)
{
    // The glyph starts at the row's indent less one node indent.
    int x = R.left() + NodeIndentOf(ARow) - CellNode.NodeIndent();
    const int top = R.top();
    // In fixed header rows with fixed columns, these non-flat looks shift the glyph one pixel
    // right.
    if (ARow < TCustomGrid::FixedRows() && TCustomGrid::FixedCols() > 0 && !Flat &&
        (look_ == glSoft || look_ == glVantor || look_ == glXP || look_ == glListView))
        ++x;
    const bool contracted = Graphic.CellBoolean;
    switch (CellNode.NodeType()) {
    case cnLeaf:
        DrawResourceBitmap(Canvas, contracted ? QStringLiteral("ESGLEAFCLOSE") : QStringLiteral("ESGLEAFOPEN"), clNone,
                           QRect(x, top + 2, 16, 16));
        return;
    case cnXP:
        DrawResourceBitmap(Canvas, contracted ? QStringLiteral("XPNODEC") : QStringLiteral("XPNODEO"), clNone,
                           QRect(x + 4, top + 6, 9, 9));
        return;
    case cnGlyph:
        // A glyph is used only when both expand and contract glyphs are set; otherwise the drawn
        // flat box is used, since only cn3D gets the raised look.
        if (!CellNode.ExpandGlyph().isNull() && !CellNode.ContractGlyph().isNull()) {
            const QPixmap& glyph = contracted ? CellNode.ContractGlyph() : CellNode.ExpandGlyph();
            DrawTransparentBitmap(Canvas, glyph, Canvas.Brush.Color, QRect(QPoint(x, top), glyph.size()));
            return;
        }
        [[fallthrough]];
    case cnFlat:
    case cn3D: {
        // An 8-pixel box, 4 pixels in from x, centred vertically in the row.
        const QRect box(x + 4, top + (R.height() - 8) / 2, 8, 8);
        if (CellNode.NodeType() == cn3D) {
            Canvas.Brush = TGridBrush{clBtnFace, bsSolid};
            Canvas.FillRect(box);
            Canvas.Pen = TGridPen{contracted ? clBtnHighlight : clBtnShadow, 1, Qt::SolidLine};
            Canvas.Polyline({{box.left(), bottomOf(box) - 1}, box.topLeft(), {rightOf(box), box.top()}});
            Canvas.Pen = TGridPen{contracted ? clBtnShadow : clBtnHighlight, 1, Qt::SolidLine};
            Canvas.Polyline({{box.left(), bottomOf(box) - 1},
                             {rightOf(box) - 1, bottomOf(box) - 1},
                             {rightOf(box) - 1, box.top() - 1}});
        } else {
            Canvas.Brush = TGridBrush{CellNode.Color(), bsSolid};
            Canvas.Pen = TGridPen{CellNode.NodeColor(), 1, Qt::SolidLine};
            Canvas.Rectangle(box);
        }
        Canvas.Pen = TGridPen{CellNode.NodeColor(), 1, Qt::SolidLine};
        // The minus stroke runs through the box's middle row; a contracted node adds the vertical
        // stroke, making a plus.
        const int my = box.top() + 4;
        Canvas.Line({box.left() + 2, my}, {rightOf(box) - 2, my});
        if (contracted)
            Canvas.Line({box.left() + 4, box.top() + 2}, {box.left() + 4, bottomOf(box) - 2});
        return;
    }
    }
}

// --- the sort glyph ------------------------------------------------------------------------------------------

void TExtStringGrid::DrawSortGlyph(TGridCanvas& Canvas, int ACol, int X, int Y)
{
    // Columns in the sort index list show their position there, counted from 1, beside the glyph;
    // other columns show the grid's single sort direction.
    const int entry = SortIndexes.FindIndex(ACol);
    if (SortSettings.IndexShow && entry >= 0) {
        const bool ascending = TSortIndexList::AscendingOf(SortIndexes.Items(entry));
        Canvas.Brush = TGridBrush{SortSettings.IndexColor, bsSolid};
        Canvas.Pen = TGridPen{clBlack, 1, Qt::SolidLine};
        // Index glyphs are used only when both are set; otherwise a filled triangle is drawn.
        const bool glyphs = !SortSettings.IndexUpGlyph.isNull() && !SortSettings.IndexDownGlyph.isNull();
        if (ascending) {
            if (glyphs)
                DrawTransparentBitmap(Canvas, SortSettings.IndexDownGlyph, Canvas.Brush.Color,
                                      QRect(QPoint(X - 7, Y - 7), SortSettings.IndexDownGlyph.size()));
            else
                Canvas.Polygon({{X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4}});
        } else {
            if (glyphs)
                DrawTransparentBitmap(Canvas, SortSettings.IndexUpGlyph, Canvas.Brush.Color,
                                      QRect(QPoint(X - 7, Y - 7), SortSettings.IndexUpGlyph.size()));
            else
                Canvas.Polygon({{X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8}});
        }
        // The number is drawn in a 6-point black font; font and colour are restored afterwards so
        // the header text is unaffected.
        QFont small = Canvas.Font;
        small.setPointSize(6);
        const QFont savedFont = Canvas.Font;
        const TColor savedColor = Canvas.FontColor;
        Canvas.Font = small;
        Canvas.FontColor = clBlack;
        Canvas.Brush.Style = bsClear;
        // The number sits 2 pixels higher for the ascending triangle than for the descending one.
        Canvas.TextOut(X - 2, ascending ? Y - 2 : Y - 4, QString::number(entry + 1));
        Canvas.Font = savedFont;
        Canvas.FontColor = savedColor;
    } else if (SortSettings.Direction == sdAscending) {
        // Both glyphs must be set even though only one is drawn; otherwise a two-tone line
        // triangle is drawn.
        if (!SortSettings.UpGlyph.isNull() && !SortSettings.DownGlyph.isNull()) {
            DrawTransparentBitmap(Canvas, SortSettings.UpGlyph, Canvas.Brush.Color,
                                  QRect(QPoint(X - 4, Y - 4), SortSettings.UpGlyph.size()));
        } else {
            Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
            Canvas.Polyline({{X - 4, Y + 4}, {X + 4, Y + 4}, {X, Y - 4}});
            Canvas.Pen = TGridPen{clGray, 1, Qt::SolidLine};
            Canvas.Line({X, Y - 4}, {X - 4, Y + 4});
        }
    } else {
        if (!SortSettings.UpGlyph.isNull() && !SortSettings.DownGlyph.isNull()) {
            DrawTransparentBitmap(Canvas, SortSettings.DownGlyph, Canvas.Brush.Color,
                                  QRect(QPoint(X - 4, Y - 4), SortSettings.DownGlyph.size()));
        } else {
            Canvas.Pen = TGridPen{clWhite, 1, Qt::SolidLine};
            Canvas.Line({X + 4, Y - 4}, {X, Y + 4});
            Canvas.Pen = TGridPen{clGray, 1, Qt::SolidLine};
            Canvas.Polyline({{X, Y + 4}, {X - 4, Y - 4}, {X + 4, Y - 4}});
        }
    }
    // The pen is always left black and one pixel wide for the drawing that follows.
    Canvas.Pen = TGridPen{clBlack, 1, Qt::SolidLine};
}
