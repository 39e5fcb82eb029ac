// TExtStringGrid: a cell's text as it is drawn and measured. The text is classified by its first
// characters: a formula shows what GetCellTextHook computes, wide text is decoded, rich text goes
// through the rich-text reader, HTML through the mark-up renderer, and plain text keeps its lines,
// wraps or ends in an ellipsis, shows URLs underlined and hides a password's characters.
#include "grid/display/extgrid.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "grid/display/esghtmle.h"
#include "grid/display/extutil.h"
#include "grid/display/rtfreader.h"

namespace {

// Anything that is not right-justified or centred falls back to left, and anything not bottom or
// vertically centred falls back to top.
TTextFlags alignFlags(TAlignment h, TVAlignment v)
{
    TTextFlags f = h == taRightJustify ? tfRight : h == taCenter ? tfCenter : tfLeft;
    f |= v == vtaBottom ? tfBottom : v == vtaCenter ? tfVCenter : tfTop;
    return f;
}

// Gives left plus width, one pixel past QRect::right(), so a 16-pixel glyph placed at
// rightOf(Rect) - 16 ends on the cell's last pixel.
int rightOf(const QRect& r)
{
    return r.left() + r.width();
}

int bottomOf(const QRect& r)
{
    return r.top() + r.height();
}

// Returns the text up to its first CRLF, CR or LF; text with no break comes back whole.
QString firstLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.section(breaks, 0, 0);
}

}  // namespace

// The base version returns the stored text unchanged. DrawCellText and CellTextSize call it for
// formula cells, and a result that is still a formula is then drawn as plain text.
void TExtStringGrid::GetCellTextHook(int ACol, int ARow, QString& Text)
{
    Text = GetCellText(ACol, ARow);
}

// Stores the text raw and repaints only this one cell.
void TExtStringGrid::SetCellTextHook(int ACol, int ARow, const QString& Text)
{
    SetRawCell(ACol, ARow, Text);
    RepaintCell(ACol, ARow);
}

// The check texts stand in only when a check-box cell has no text of its own. The HTML test runs
// after that substitution, so check texts with mark-up are stripped too.
QString TExtStringGrid::GetDisplayText(int ACol, int ARow)
{
    QString text = DisplayFormattedText ? GetFormattedText(ACol, ARow) : GetCellText(ACol, ARow);
    if (text.isEmpty() && GetCellType(ACol, ARow) == ctCheckBox) {
        bool state = false;
        GetCheckBoxState(ACol, ARow, state);
        text = state ? GetCheckTrueText(ACol, ARow) : GetCheckFalseText(ACol, ARow);
    }
    if (!DisplayKeepTags && CellTextKind(text, EnableHTML) == ctkHTML)
        text = StripHTML(text);
    return text;
}

// Without DoFixed, the fixed columns on the left, fixedRightCols_ on the right, the fixed rows and
// the footer rows are left out. For example, with 10 columns, 1 fixed and 2 fixed on the right,
// only columns 1 to 7 are rewritten.
void TExtStringGrid::rewriteTexts(bool DoFixed, const std::function<QString(const QString&)>& Rewrite)
{
    const int c0 = DoFixed ? 0 : TCustomGrid::FixedCols();
    const int c1 = DoFixed ? ColCount() - 1 : ColCount() - 1 - fixedRightCols_;
    const int r0 = DoFixed ? 0 : TCustomGrid::FixedRows();
    const int r1 = DoFixed ? RowCount() - 1 : RowCount() - 1 - fixedFooters_;
    BeginUpdate();
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const QString text = GetCellText(c, r);
            const QString changed = Rewrite(text);
            // Only cells whose text the rewrite changes are written back.
            if (changed != text)
                SetCellText(c, r, changed);
        }
    EndUpdate();
}

void TExtStringGrid::HighlightText(bool DoFixed, bool CaseSensitive, const QString& AText)
{
    // The tag "hi" must match the one UnHighlightAll removes, or highlights could not be taken off
    // again.
    rewriteTexts(DoFixed,
                 [&](const QString& t) { return ::HighlightText(t, AText, QStringLiteral("hi"), CaseSensitive); });
}

void TExtStringGrid::UnHighlightAll(bool DoFixed)
{
    rewriteTexts(DoFixed, [](const QString& t) { return UnHighlightText(t, QStringLiteral("hi")); });
}

int TExtStringGrid::DrawRichText(TGridCanvas& Canvas, const QRect& Rect, const QString& RichText, bool Selected)
{
    // A shared_ptr lets the painting callback hold its own copy, so the document lives as long as
    // the canvas keeps that callback.
    const std::shared_ptr<QTextDocument> doc(RichTextDocument(RichText, Canvas.Font).release());
    // Shown selected, the text takes the selection's text colour unless it keeps its own.
    if (Selected && !SelectionRTFKeep && selectionTextColor_ != clNone) {
        QTextCursor all(doc.get());
        all.select(QTextCursor::Document);
        QTextCharFormat colour;
        colour.setForeground(ToQColor(selectionTextColor_));
        all.mergeCharFormat(colour);
    }
    // The width is set before painting and before idealWidth is read, so both the layout and the
    // returned width follow the cell's wrap width.
    doc->setTextWidth(Rect.width());
    Canvas.Custom(Rect, QStringLiteral("rich text"), [doc, Rect](QPainter& p) {
        p.save();
        // The translation maps the document's origin onto the rectangle, so the clip rectangle can
        // be given in document coordinates starting at 0,0.
        p.translate(Rect.topLeft());
        doc->drawContents(&p, QRectF(0, 0, Rect.width(), Rect.height()));
        p.restore();
    });
    return int(doc->idealWidth());
}

int TExtStringGrid::DrawCellText(TGridCanvas& Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State,
                                 TAlignment HAlign, TVAlignment VAlign, bool WordWrap, const TCellGraphic* Graphic,
                                 int GraphicWidth, int GraphicHeight, TCellHAlign GraphicHAlign,
                                 TCellVAlign GraphicVAlign)
{
    // Password, filter and sort checks use the real column, while fixed-cell and sort-glyph range
    // checks use the displayed ACol.
    const int realCol = RealColIndex(ACol);
    // Fixed cells never draw as selected, even when they lie inside the selection.
    const bool selected = cellShownSelected(ACol, ARow, State) && showSelection_ && !(State & gdFixed);
    TColor urlColor = selected && selectionTextColor_ != clNone ? selectionTextColor_ : urlColor_;

    QString text = GetFormattedText(ACol, ARow);
    int kind = CellTextKind(text, EnableHTML);
    // The hook's result is classified again, so a formula can produce HTML or rich text. A result
    // that is still a formula is drawn as plain text rather than evaluated again.
    if (kind == ctkFormula) {
        GetCellTextHook(ACol, ARow, text);
        kind = CellTextKind(text, EnableHTML);
        if (kind == ctkFormula)
            kind = ctkPlain;
    }
    // fill keeps the text's length, so the mask shows as many characters as the secret has.
    if (IsPasswordCell(realCol, ARow))
        text.fill(PasswordChar);

    // Room for the text: the margins, and the graphic's place beside, above or under it.
    QRect tr(Rect.left() + XYOffsetX, Rect.top() + XYOffsetY, Rect.width() - 2 * XYOffsetX, Rect.height() - XYOffsetY);
    // A graphic beside the text takes its width from the text's room, and one above or under takes
    // its height.
    if (Graphic && GraphicWidth > 0) {
        if (GraphicHAlign == haBeforeText)
            tr.setLeft(tr.left() + GraphicWidth);
        else if (GraphicHAlign == haAfterText)
            tr.setRight(tr.right() - GraphicWidth);
    }
    if (Graphic && GraphicHeight > 0) {
        if (GraphicVAlign == vaAboveText)
            tr.setTop(tr.top() + GraphicHeight);
        else if (GraphicVAlign == vaUnderText)
            tr.setBottom(tr.bottom() - GraphicHeight);
    }
    // The filter icon shows only in row 0, as a 16 by 16 square against the right edge, vertically
    // centred. In a 24-pixel-high cell it starts 4 pixels below the top.
    const bool filter = ARow == 0 && HasColumnFilter(realCol);
    if (filter)
        DrawResourceBitmap(Canvas, QStringLiteral("ESGFILT"), clNone,
                           QRect(rightOf(Rect) - 16, Rect.top() + (Rect.height() - 16) / 2, 16, 16));
    // The glyph needs more than two rows and at least one fixed row. The column must be the sort
    // column or be listed in SortIndexes. Fixed columns show it only with SortSettings.FixedCols.
    const bool sortGlyph = SortSettings.Show() && ARow == SortSettings.Row() && RowCount() > 2 &&
                           TCustomGrid::FixedRows() > 0 &&
                           (realCol == SortSettings.Column || SortIndexes.FindIndex(realCol) >= 0) &&
                           (ACol >= TCustomGrid::FixedCols() || SortSettings.FixedCols);
    // Several cases clear the brush or underline the font, so both are put back after the switch
    // before the glyph is drawn.
    const TGridBrush savedBrush = Canvas.Brush;
    const QFont savedFont = Canvas.Font;
    int width = 0;

    switch (kind) {
    case ctkHTML: {
        // HTML gets one extra pixel on the left, 18 pixels kept clear for the filter icon and 10
        // for the sort glyph. PaintedTextInset repeats these amounts.
        tr.setLeft(tr.left() - 1);
        if (filter)
            tr.setRight(tr.right() - 18);
        if (sortGlyph)
            tr.setRight(tr.right() - 10);
        THTMLDrawInput in;
        in.Rect = tr;
        in.Images = &GridImages;
        in.URLColor = urlColor;
        in.KeepColors = selected;
        in.WordWrap = WordWrap;
        in.PictureContainer = PictureContainer.data();
        in.PictureCache = PictureCache;
        in.Window = this;
        // Hover state is passed only for the cell under the mouse; every other cell gets link -1.
        in.HoverLink = hoverCell_ == TGridCoord{ACol, ARow} ? hoverLink_ : -1;
        in.HoverStyle = hoverCell_ == TGridCoord{ACol, ARow};
        // With blinking switched off the blink phase is always on, so blinking text stays visible.
        in.BlinkOn = blinkOn_ || !EnableBlink;
        Canvas.Brush.Style = bsClear;
        const THTMLDrawResult r = DrawHTMLText(Canvas, text, in);
        width = r.XSize + 2;
        break;
    }
    case ctkRichText:
        // The background is left alone only for a selected cell without focus when no selection
        // colour is set. Every other rich-text cell is filled first.
        if (!(selected && !(State & gdFocused) && selectionColor_ == clNone))
            Canvas.FillRect(Rect);
        width = DrawRichText(Canvas, tr, text, selected) + 2;
        break;
    case ctkWide: {
        // The stored text is turned into Latin-1 bytes and decoded from those. It wraps when
        // WordWrap or Multilinecells is set, and otherwise stays on one line ending in an
        // ellipsis.
        const QString wide = CellTextToWide(text.toLatin1());
        if (sortGlyph)
            tr.setRight(tr.right() - 10);
        TTextFlags flags = alignFlags(HAlign, VAlign);
        flags |= (WordWrap || Multilinecells) ? tfWordBreak : (tfSingleLine | tfEndEllipsis);
        Canvas.Brush.Style = bsClear;
        if (!wide.isEmpty())
            width = Canvas.TextRect(tr, wide, flags).width() + 2;
        break;
    }
    default: {
        // In row 0 the glyph's 14 pixels come off the right for left-aligned text and off the left
        // otherwise. In other rows, centred text moves 10 pixels right.
        if (sortGlyph && ARow == 0) {
            if (HAlign == taLeftJustify)
                tr.setRight(tr.right() - 14);
            else
                tr.setLeft(tr.left() + 14);
        } else if (sortGlyph && HAlign == taCenter) {
            tr.setLeft(tr.left() + 10);
        }
        // A link shows without its scheme (unless URLFull), underlined in the link colour.
        if (urlShow_ && IsURL(text)) {
            if (!urlFull_)
                StripURLPrefix(text);
            QFont f = Canvas.Font;
            f.setUnderline(true);
            Canvas.Font = f;
            Canvas.FontColor = urlColor;
        }
        TTextFlags flags = alignFlags(HAlign, VAlign);
        const bool oneLine = !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
        // With neither option, only the first line is drawn, on one line, ending in an ellipsis
        // unless EnhTextSize. WordWrap wraps, with an ellipsis only when neither EnhTextSize nor
        // Multilinecells is set. Multilinecells alone keeps the lines without wrapping.
        if (!WordWrap && !Multilinecells) {
            if (!oneLine)
                text = firstLine(text);
            flags |= tfSingleLine;
            if (!EnhTextSize)
                flags |= tfEndEllipsis;
        } else if (WordWrap) {
            flags |= tfWordBreak;
            if (!EnhTextSize && !Multilinecells)
                flags |= tfEndEllipsis;
        }
        if (filter)
            tr.setRight(tr.right() - 16);
        Canvas.Brush.Style = bsClear;
        if (!text.isEmpty()) {
            width = Canvas.TextRect(tr, text, flags).width() + 2;
            int from = 0;
            int len = 0;
            // Both values start at 0, so an error underline is drawn only when the call reports a
            // length above zero.
            GetCellErrorRange(ACol, ARow, from, len);
            if (len > 0)
                DrawErrorUnderline(Canvas, tr, text, from, len, 0);
        }
        break;
    }
    }
    Canvas.Brush = savedBrush;
    Canvas.Font = savedFont;

    // The text width is capped at the cell width less 16. Take left alignment with a cell at x
    // 100, 80 wide, and text 40 wide: span is 40 and the glyph sits at x 150. With right alignment
    // the right edge is 180, giving 180 - 40 - 10 = 130. Centred text puts the glyph at left + 8.
    if (sortGlyph) {
        const int graphicWidth = Graphic ? GraphicWidth : 0;
        const int span = std::min(width, Rect.width() - 16);
        const int x = HAlign == taLeftJustify    ? Rect.left() + span + 10 + graphicWidth
                      : HAlign == taRightJustify ? rightOf(Rect) - span - 10
                                                 : Rect.left() + 8;
        const int y = VAlign == vtaTop      ? Rect.top() + 8
                      : VAlign == vtaBottom ? bottomOf(Rect) - 8
                                            : Rect.top() + Rect.height() / 2;
        const int entry = SortIndexes.FindIndex(realCol);
        // Entry -1 (not listed) and entry 0 always draw a glyph. Later sort levels draw one only
        // with IndexShow.
        if (entry <= 0 || SortSettings.IndexShow)
            DrawSortGlyph(Canvas, realCol, x, y);
    }
    return width;
}

int TExtStringGrid::PaintedTextInset(int ACol, int ARow)
{
    // As the cell frame, DrawCellContent and DrawCellText take their pixels from the rectangle
    // the text is laid out in.
    const int realCol = RealColIndex(ACol);
    const bool fixed =
        ACol < TCustomGrid::FixedCols() || ARow < TCustomGrid::FixedRows() || IsFixedCellHook(ACol, ARow);
    // Fixed cells start from 2 pixels, other cells from twice the grid line width.
    int inset = 2 * (fixed ? 1 : GridLineWidth());
    // The row indicator counts only in column 0 of the current row, and only when fixed columns
    // exist.
    if (realCol == 0 && ARow == Row() && TCustomGrid::FixedCols() > 0 && !rowIndicator_.isNull())
        inset += rowIndicator_.width();
    if (!fixed && ControlLook.DropDownAlwaysVisible() && HasComboBox(realCol, ARow))
        inset += 16;
    // Column 0 of a row inside a node: the node glyph, or the tree lines, before the text.
    if (nodeCount_ > 0 && realCol == 0) {
        // A node cell adds 12 pixels per level plus 4, so level 2 adds 28. Other non-fixed rows
        // under a shown tree add their indent plus 4.
        const TCellGraphic* g = GetCellGraphic(ACol, ARow);
        if (g && g->CellType == ctNode)
            inset += NodeLevel(ARow) * 12 + 4;
        else if (ARow >= TCustomGrid::FixedRows() && CellNode.ShowTree() && NodeIndentOf(ARow) > 0)
            inset += NodeIndentOf(ARow) + 4;
    }
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    CellTextAlignment(ACol, ARow, h, v);
    // The kind comes from the stored text, so a formula cell falls to the plain-text amounts.
    const int kind = CellTextKind(GetCellText(ACol, ARow), EnableHTML);
    const bool filter = ARow == 0 && HasColumnFilter(realCol);
    // This condition and the amounts below copy DrawCellText; a change to one must be made in
    // both.
    const bool sortGlyph = SortSettings.Show() && ARow == SortSettings.Row() && RowCount() > 2 &&
                           TCustomGrid::FixedRows() > 0 &&
                           (realCol == SortSettings.Column || SortIndexes.FindIndex(realCol) >= 0) &&
                           (ACol >= TCustomGrid::FixedCols() || SortSettings.FixedCols);
    switch (kind) {
    case ctkHTML:
        inset += (filter ? 18 : 0) + (sortGlyph ? 10 : 0) - 1;
        break;
    case ctkRichText:
        break;
    case ctkWide:
        inset += sortGlyph ? 10 : 0;
        break;
    default:
        if (sortGlyph && ARow == 0)
            inset += 14;
        else if (sortGlyph && h == taCenter)
            inset += 10;
        inset += filter ? 16 : 0;
        break;
    }
    return inset;
}

QSize TExtStringGrid::CellTextSize(int ACol, int ARow, bool WordWrap)
{
    QString text = GetCellText(ACol, ARow);
    int kind = CellTextKind(text, EnableHTML);
    // The hook's result is measured as plain text, whatever it contains.
    if (kind == ctkFormula) {
        GetCellTextHook(ACol, ARow, text);
        kind = ctkPlain;
    }
    // The cell's font.
    TMeasureCanvas measure;
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    bool wrap = false;
    TColor to = clNone;
    TGridDrawState state;
    // Only the font that GetCellAppearance sets on the measuring canvas is used; the other outputs
    // are discarded.
    GetCellAppearance(measure, ACol, ARow, h, v, wrap, to, true, false, false, state);
    const int mx = XYOffsetX;
    const int my = XYOffsetY;
    const QRect cell = MergedCellRect(ACol, ARow);
    if (kind == ctkHTML) {
        THTMLDrawInput in;
        // Without wrapping, HTML is measured in a 65535-pixel square so nothing breaks. With
        // wrapping it is measured inside the cell less its margins.
        in.Rect = WordWrap ? cell.adjusted(mx, my, -mx, -my) : QRect(0, 0, 65535, 65535);
        in.MeasureOnly = true;
        in.WordWrap = WordWrap;
        in.Images = &GridImages;
        in.PictureContainer = PictureContainer.data();
        const THTMLDrawResult r = DrawHTMLText(measure, text, in);
        return QSize(r.XSize + 2 + 2 * mx, r.YSize + 2 + 2 * my);
    }
    if (kind == ctkWide)
        text = CellTextToWide(text.toLatin1());
    if (kind == ctkRichText) {
        const std::unique_ptr<QTextDocument> doc = RichTextDocument(text, measure.Font);
        // The width is fixed only when wrapping, so unwrapped rich text reports its natural width.
        if (WordWrap)
            doc->setTextWidth(cell.width());
        return QSize(int(doc->idealWidth()) + 2 * mx, int(doc->size().height()) + 2 * my);
    }
    const int lineHeight = measure.TextHeight();
    // Each line is measured on its own, with its URL prefix stripped as it is drawn. "a\r\nbc"
    // gives two lines, and empty text still counts as one line of height.
    if (!WordWrap) {
        static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = text.split(breaks);
        int widest = 0;
        for (QString line : lines) {
            if (urlShow_ && !urlFull_ && IsURL(line))
                StripURLPrefix(line);
            widest = std::max(widest, measure.TextWidth(line));
        }
        return QSize(widest + 2 * mx, int(lines.size()) * lineHeight + 2 * my);
    }
    // The reported width is the box, not the text. A 100-pixel cell with a margin of 2 gives a
    // 92-pixel box and a returned width of 96.
    const QRect box = cell.adjusted(2 + mx, 2 + my, -2 - mx, -2 - my);
    const QRect r = measure.TextRect(box, text, tfWordBreak | tfCalcRect);
    return QSize(box.width() + 2 * mx, r.height() + 2 * my);
}
