/*
 * Lays out one run of a band report onto TPreparedReport pages. Run resets the output and context,
 * then collects the first enabled detail band, the enabled group headers and every expression
 * element. It walks the dataset under a CursorGuard and compares each record's group keys with the
 * previous record's: changed groups are closed with their footers, innermost first, and reopened
 * with their headers before the detail band prints. printBand decides page breaks against
 * bottomLimit, startPage repeats the headers, and finishPage pins the page footer to the bottom
 * margin. Once every page exists, fillPageCounts writes the total into texts that carry
 * kPageCountMarker.
 */
#include "platform/report/reportlayout.h"

#include "platform/db/dataset.h"

namespace {

// Half a micrometre: bands that end exactly at the limit still fit despite rounding.
constexpr double kEpsilon = 0.0005;

// Walks the dataset without disturbing the windows bound to it and puts the cursor back.
class CursorGuard {
public:
    // Only an active dataset is guarded. For a null or inactive one, ds_ stays null and both the
    // constructor and the destructor do nothing.
    explicit CursorGuard(TDataSet* ds) : ds_(ds && ds->Active() ? ds : nullptr)
    {
        if (!ds_)
            return;
        ds_->DisableControls();
        // An empty dataset has no current row to come back to, so the bookmark stays null and the
        // destructor skips the jump.
        if (!ds_->IsEmpty())
            bookmark_ = ds_->GetBookmark();
    }
    ~CursorGuard()
    {
        if (!ds_)
            return;
        try {
            // BookmarkValid is checked first, so a row that no longer exists is not jumped to. Any
            // exception from the jump is swallowed so that EnableControls below still runs.
            if (!bookmark_.IsNull() && ds_->BookmarkValid(bookmark_))
                ds_->GotoBookmark(bookmark_);
        } catch (...) {
            // The row went away during the run: the cursor stays where the run left it.
        }
        ds_->EnableControls();
    }
    // A copy would hold ds_ without having called DisableControls, yet both destructors would call
    // EnableControls and restore the bookmark.
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    TDataSet* ds_;
    TBookmark bookmark_;
};

// An invalid and a null QVariant count as the same empty key. Two empty keys are equal, an empty
// and a filled key differ, and otherwise QVariant equality decides. Example: null then invalid
// keeps the group; null then 5 starts a new one.
bool SameKey(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a == b;
}

}  // namespace

TReportLayout::TReportLayout(TReport& report) : report_(report) {}

TPreparedReport TReportLayout::Run()
{
    out_ = TPreparedReport();
    out_.title = report_.ReportTitle();
    out_.orientation = report_.Orientation();

    // If the report's BeforePrint sets print to false, the result carries the title and
    // orientation but no pages.
    bool print = true;
    if (report_.BeforePrint)
        report_.BeforePrint(&report_, print);
    if (!print)
        return out_;

    const QSizeF paper = out_.paperSize();
    left_ = report_.LeftMargin();
    top_ = report_.TopMargin();
    // Example: portrait A4 (210 x 297) with 20 mm left and right margins and a 15 mm bottom margin
    // gives width_ 170 and bottom_ 282. bottom_ is a y coordinate from the sheet's top, not a
    // height.
    width_ = paper.width() - report_.LeftMargin() - report_.RightMargin();
    bottom_ = paper.height() - report_.BottomMargin();

    ctx_ = TReportContext();
    ctx_.unitMm = report_.UnitMm();
    ctx_.reportTitle = report_.ReportTitle();
    TDataSet* ds = report_.DataSet();
    ctx_.dataSet = ds;

    detail_ = nullptr;
    groups_.clear();
    exprs_.clear();
    // Only the first enabled detail band is used. Each enabled group header becomes one level, in
    // band order. Expressions are collected from every band, disabled ones too.
    for (TReportBand* b : report_.Bands()) {
        if (b->BandType() == btDetail && !detail_ && b->Enabled())
            detail_ = b;
        if (b->BandType() == btGroupHeader && b->Enabled())
            groups_.push_back(b);
        for (int i = 0; i < b->ElementCount(); ++i)
            if (auto* e = dynamic_cast<TReportExpr*>(b->Element(i)))
                exprs_.push_back(e);
    }
    for (TReportExpr* e : exprs_)
        e->Reset();

    // The guard lives until Run returns, so the cursor and the bound controls are restored on the
    // early returns as well.
    CursorGuard guard(ds);
    const bool hasRows = ds && ds->Active() && !ds->IsEmpty();
    // A dataset without rows and with PrintIfEmpty off yields no page at all. Without any dataset,
    // the report still gets one page with its headers and summary.
    if (ds && !hasRows && !report_.PrintIfEmpty())
        return out_;

    startPage();
    if (hasRows) {
        std::vector<QVariant> keys(groups_.size());
        bool first = true;
        // For each record: take every group key, find the outermost level whose key changed (level
        // 0 on the first record), close the levels from the innermost down to that one, then open
        // headers from it inward. Example with groups country and city: DE/Berlin followed by
        // FR/Paris gives changed 0, the city footer, the country footer, then the country and city
        // headers.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            std::vector<QVariant> now(groups_.size());
            for (size_t i = 0; i < groups_.size(); ++i)
                now[i] = groups_[i]->GroupExpression().Value(ds);
            // When no key differs, changed stays at groups_.size(), so no footer or header prints
            // and only the detail band follows.
            size_t changed = groups_.size();
            for (size_t i = 0; i < groups_.size(); ++i)
                if (first || !SameKey(now[i], keys[i])) {
                    changed = i;
                    break;
                }
            if (!first)
                for (size_t j = groups_.size(); j-- > changed;)
                    printGroupFooter(j);
            for (size_t i = changed; i < groups_.size(); ++i) {
                // While header i prints, openGroups_ is i. A page break inside it therefore
                // repeats only the outer headers, not the one being placed.
                openGroups_ = i;
                printBand(groups_[i]);
                openGroups_ = i + 1;
            }
            keys = std::move(now);
            if (detail_)
                printBand(detail_);
            first = false;
        }
        // After the last record, every group is closed, innermost first.
        for (size_t j = groups_.size(); j-- > 0;)
            printGroupFooter(j);
    }
    printBand(report_.Band(btSummary));
    // With last set, LastPageFooter decides whether the final page gets its footer.
    finishPage(true);
    // The page count is known only after the last page, so the marker texts are filled in at the
    // very end.
    fillPageCounts();
    return std::move(out_);
}

void TReportLayout::printGroupFooter(size_t level)
{
    // The group stays open while its footer prints, so a page break repeats its header first.
    openGroups_ = level + 1;
    // The footer is reached through its group header. Its expressions are reset after printBand
    // whether or not BeforePrint let it print; a missing or disabled footer resets nothing.
    TReportBand* footer = groups_[level]->FooterBand();
    if (footer && footer->Enabled()) {
        printBand(footer);
        for (int i = 0; i < footer->ElementCount(); ++i)
            if (auto* e = dynamic_cast<TReportExpr*>(footer->Element(i)))
                e->Reset();
    }
    // Setting this back to level stops the closed group's header from repeating on later pages.
    openGroups_ = level;
}

// Lowest y a band may reach: bottom_ minus the height of an enabled page footer, because
// finishPage places that footer flush with bottom_. Example: bottom_ 282 and a 10 mm footer give
// 272.
double TReportLayout::bottomLimit() const
{
    const TReportBand* footer = report_.Band(btPageFooter);
    return bottom_ - (footer && footer->Enabled() ? footer->Height() * ctx_.unitMm : 0);
}

// Prints one band through its hooks, breaking the page first if the band would not fit, and
// returns whether the band was placed. header is true for the bands startPage prints; these never
// cause a break and do not count as content.
bool TReportLayout::printBand(TReportBand* band, bool header)
{
    if (!band || !band->Enabled())
        return false;
    const bool detail = band->BandType() == btDetail;
    // The record number goes up before BeforePrint, so the hook sees the number this row will get.
    // If the hook cancels, the number is taken back, so skipped rows leave no gaps.
    if (detail)
        ++ctx_.recordNo;
    bool print = true;
    if (band->BeforePrint)
        band->BeforePrint(band, print);
    if (!print) {
        if (detail)
            --ctx_.recordNo;
        if (band->AfterPrint)
            band->AfterPrint(band, false);
        return false;
    }
    // Expressions accumulate only when a detail band really prints. They get a null dataset when
    // the dataset is missing or closed.
    if (detail)
        for (TReportExpr* e : exprs_)
            e->Accumulate(ctx_.dataSet && ctx_.dataSet->Active() ? ctx_.dataSet : nullptr);
    const double h = band->Height() * ctx_.unitMm;
    // A group header keeps at least one detail row below it on its page.
    const double needed = h + (band->BandType() == btGroupHeader && detail_ ? detail_->Height() * ctx_.unitMm : 0);
    if (!pageOpen_)
        startPage();
    // A break happens only if the page already holds content beyond its headers, so an oversized
    // band is placed anyway on a fresh page. Example: y_ 260, an 8 mm group header plus a 6 mm
    // detail need 14 mm; 274 > 272.0005, so a new page starts.
    if (!header && contentOnPage_ && y_ + needed > bottomLimit() + kEpsilon) {
        finishPage(false);
        startPage();
    }
    placeBand(band, h);
    if (!header)
        contentOnPage_ = true;
    if (band->AfterPrint)
        band->AfterPrint(band, true);
    return true;
}

// Draws the band on the last page at y_: first the background unless the band is transparent, then
// each enabled element, then the frame on top. It records a TPlacedBand and moves y_ down by h. It
// makes no room check; its callers decide on breaks.
void TReportLayout::placeBand(TReportBand* band, double h)
{
    TReportPage& page = out_.pages.back();
    const QRectF r(left_, y_, width_, h);
    if (!band->Transparent())
        page.items.push_back(TPageItem::rectItem(r, true, band->Color(), Qt::NoPen));
    for (int i = 0; i < band->ElementCount(); ++i) {
        TReportElement* e = band->Element(i);
        if (e->Enabled())
            e->Produce(ctx_, r, page.items);
    }
    band->Frame().Produce(r, page.items);
    TPlacedBand placed;
    placed.type = band->BandType();
    placed.name = band->Name();
    placed.top = y_;
    placed.height = h;
    // Only detail bands carry a record number; every other kind records 0.
    placed.recordNo = band->BandType() == btDetail ? ctx_.recordNo : 0;
    page.bands.push_back(placed);
    y_ += h;
}

// Opens a page and prints its headers in page order: the page header (on page 1 only with
// FirstPageHeader), the title on page 1 only, the column header, then each open group whose header
// repeats on new pages. All of them are printed as headers, so they neither break the page nor
// mark it as having content.
void TReportLayout::startPage()
{
    out_.pages.emplace_back();
    pageOpen_ = true;
    contentOnPage_ = false;
    y_ = top_;
    // The number is read after emplace_back, so the first page is number 1.
    ctx_.pageNumber = out_.pageCount();
    if (ctx_.pageNumber > 1 || report_.FirstPageHeader())
        printBand(report_.Band(btPageHeader), true);
    if (ctx_.pageNumber == 1)
        printBand(report_.Band(btTitle), true);
    printBand(report_.Band(btColumnHeader), true);
    for (size_t i = 0; i < openGroups_ && i < groups_.size(); ++i)
        if (groups_[i]->RepeatOnNewPage())
            printBand(groups_[i], true);
}

void TReportLayout::finishPage(bool last)
{
    // A second call without a startPage in between does nothing.
    if (!pageOpen_)
        return;
    TReportBand* footer = report_.Band(btPageFooter);
    // Every page gets the footer except the last, which gets it only when LastPageFooter is set.
    if (footer && footer->Enabled() && (!last || report_.LastPageFooter())) {
        bool print = true;
        if (footer->BeforePrint)
            footer->BeforePrint(footer, print);
        if (print) {
            // The footer is placed flush with the bottom margin wherever the content ended. It
            // goes through placeBand directly, so no break check applies.
            y_ = bottom_ - footer->Height() * ctx_.unitMm;
            placeBand(footer, footer->Height() * ctx_.unitMm);
        }
        if (footer->AfterPrint)
            footer->AfterPrint(footer, print);
    }
    pageOpen_ = false;
}

// Replaces the marker in every text item with the final page count. An autoWidth text gets its
// width measured anew for the new text, then autoWidth is cleared. Example: with 12 pages, each
// marker becomes "12".
void TReportLayout::fillPageCounts()
{
    const QString count = QString::number(out_.pageCount());
    for (TReportPage& page : out_.pages)
        for (TPageItem& it : page.items)
            if (it.kind == TPageItem::Text && it.text.contains(kPageCountMarker)) {
                it.text.replace(kPageCountMarker, count);
                if (it.autoWidth)
                    it.rect.setWidth(MeasureText(it.font, it.text).width());
                it.autoWidth = false;
            }
}
