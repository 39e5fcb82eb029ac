/*
 * Holds the data and settings of a chart: series with values, X values and point colours, three
 * axes, colour stripes and constant lines, all owned by ChartModel. Every setter stores its value
 * and calls the owner's changed(), which marks the scales stale and fires Changed() unless a data
 * block or a BeginUpdate is open. Axis getters call settleScale(), which recomputes all three axes
 * lazily in rescale() from the data ranges, rounding in the units the labels show. Data arrives
 * either through OpenDataBlock, then SetDataValue, SetXValue or SetPointColor, then
 * CloseDataBlock, or all at once through SetSeriesData and SetSeriesXData. Label text is formatted
 * here and may then be rewritten by the OnGetAxisLabel and OnGetPointLabel callbacks.
 */
#include "platform/chart/chartmodel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "platform/chart/chartscale.h"

namespace {

// The runtime's "no colour" and "default colour".
constexpr TColor clNoneValue = 0x1FFFFFFFu;
constexpr TColor clDefaultValue = 0x20000000u;

// Uses the same "Chart" context as the QT_TRANSLATE_NOOP markers below, so the marked texts are
// found when translated at throw time.
QString tr(const char* text)
{
    return QCoreApplication::translate("Chart", text);
}

// Throws EChartError with %1 replaced by the bad index; being noreturn, callers need no code after
// the check.
[[noreturn]] void raiseIndex(const char* what, int index)
{
    throw EChartError(tr(what).arg(index));
}

// With valueAxisOnly only 0 and 1 pass, otherwise 0 to 2; for example, axis 2 is refused for a
// series but accepted for a stripe.
void checkAxisIndex(int axis, bool valueAxisOnly)
{
    if (axis < 0 || axis > (valueAxisOnly ? 1 : 2))
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültige Achse: %1"), axis);
}

}  // namespace

// All three values mean "no colour of its own", so callers fall back to the palette or another
// default.
bool IsDefaultChartColor(TColor c)
{
    return c == clChartDefault || c == clNoneValue || c == clDefaultValue;
}

// ---------------------------------------------------------------------------------------------
// Series

void ChartSeries::SetSeriesAxis(int axis)
{
    // A series can only be drawn against one of the two value axes.
    checkAxisIndex(axis, true);
    axis_ = axis;
    chart_->changed();
}

void ChartSeries::SetSeriesLegend(const QString& text)
{
    legend_ = text;
    chart_->changed();
}

void ChartSeries::SetSeriesVisible(bool visible)
{
    visible_ = visible;
    chart_->changed();
}

void ChartSeries::SetSeriesColor(TColor color)
{
    color_ = color;
    chart_->changed();
}

QColor ChartSeries::DrawColor() const
{
    // Example: the series at index 12 with a default colour gets palette entry 2, because the
    // palette repeats every ten entries.
    return IsDefaultChartColor(color_) ? ChartModel::PaletteColor(index_) : ToQColor(color_);
}

void ChartSeries::SetSeriesKind(std::optional<ChartKind> kind)
{
    kind_ = kind;
    chart_->changed();
}

ChartKind ChartSeries::EffectiveKind() const
{
    // A series without its own kind follows the chart's gallery, so SetGallery changes every such
    // series at once.
    return kind_ ? *kind_ : chart_->Gallery();
}

void ChartSeries::SetPointLabels(bool on)
{
    pointLabels_ = on;
    chart_->changed();
}

void ChartSeries::SetLineStyle(Qt::PenStyle style)
{
    lineStyle_ = style;
    chart_->changed();
}

void ChartSeries::SetLineWidth(double width)
{
    lineWidth_ = width;
    chart_->changed();
}

TColor ChartSeries::PointColor(int point) const
{
    // Points without a stored colour report the default, so drawing falls back to the series
    // colour.
    if (point < 0 || point >= int(pointColors_.size()))
        return clChartDefault;
    return pointColors_[size_t(point)];
}

void ChartSeries::SetPointColor(int point, TColor color)
{
    // Setting past the end grows the list; for example, point 5 on an empty list gives six
    // entries, with 0 to 4 left at the default.
    if (point < 0)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Punktindex: %1"), point);
    if (point >= int(pointColors_.size()))
        pointColors_.resize(size_t(point) + 1, clChartDefault);
    pointColors_[size_t(point)] = color;
    chart_->changed();
}

double ChartSeries::Value(int point) const
{
    // Out of range reads give the same marker as a missing value, so callers need only one test.
    if (point < 0 || point >= int(values_.size()))
        return ChartNoValue;
    return values_[size_t(point)];
}

double ChartSeries::XValue(int point) const
{
    if (point < 0 || point >= int(xValues_.size()))
        return ChartNoValue;
    return xValues_[size_t(point)];
}

// The result is cached until valid is cleared; the data writers in ChartModel call dataChanged()
// whenever they touch values or X values.
const ChartSeries::Ranges& ChartSeries::ranges() const
{
    if (ranges_.valid)
        return ranges_;
    Ranges r;
    r.valid = true;
    // X values count only once hasX_ is set; otherwise every point stands at its index.
    const size_t withX = hasX_ ? xValues_.size() : 0;
    // The value range skips missing values, but the X range covers every point, even one without a
    // value.
    for (size_t p = 0; p < values_.size(); ++p) {
        const double v = values_[p];
        if (!IsNoValue(v)) {
            if (!r.anyValue) {
                r.lo = r.hi = v;
                r.anyValue = true;
            }
            r.lo = std::min(r.lo, v);
            r.hi = std::max(r.hi, v);
        }
        // Example: four values with X values {10, missing} give X positions 10, 1, 2, 3, so xLo is
        // 1 and xHi is 10.
        const double own = p < withX ? xValues_[p] : ChartNoValue;
        const double x = IsNoValue(own) ? double(p) : own;
        if (!r.anyX) {
            r.xLo = r.xHi = x;
            r.anyX = true;
        }
        r.xLo = std::min(r.xLo, x);
        r.xHi = std::max(r.xHi, x);
    }
    ranges_ = r;
    return ranges_;
}

// ---------------------------------------------------------------------------------------------
// Axis

double ChartAxis::AxisMin() const
{
    // Settling first makes the getter return the automatic scale for the current data instead of a
    // stale one.
    chart_->settleScale();
    return min_;
}

double ChartAxis::AxisMax() const
{
    chart_->settleScale();
    return max_;
}

double ChartAxis::TickStep() const
{
    chart_->settleScale();
    // A positive explicit step wins; otherwise the step rescale() chose is returned.
    return step_ > 0 ? step_ : autoStep_;
}

void ChartAxis::SetAxisMin(double v)
{
    min_ = v;
    // A fixed end survives every rescale until AxisRescale clears it.
    minFixed_ = true;
    chart_->changed();
}

void ChartAxis::SetAxisMax(double v)
{
    max_ = v;
    maxFixed_ = true;
    chart_->changed();
}

void ChartAxis::SetAxisStep(double step)
{
    // Zero, a negative value or NaN all mean an automatic step.
    step_ = step > 0 ? step : 0.0;
    chart_->changed();
}

void ChartAxis::AxisRescale()
{
    minFixed_ = maxFixed_ = false;
    chart_->changed();
}

void ChartAxis::ScaleAxisMax(double factor)
{
    // AxisMax() settles first, so the factor applies to the current automatic maximum; for
    // example, 50 times 1.2 fixes the maximum at 60.
    SetAxisMax(AxisMax() * factor);
}

void ChartAxis::SetAxisTitle(const QString& text)
{
    title_ = text;
    chart_->changed();
}

QString ChartAxis::AxisPointLabel(int index) const
{
    // A null string here means the point has no label of its own, and AxisLabelText then shows its
    // one-based number.
    if (index < 0 || index >= int(pointLabels_.size()))
        return QString();
    return pointLabels_[size_t(index)];
}

void ChartAxis::SetAxisPointLabel(int index, const QString& text)
{
    if (index < 0)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Punktindex: %1"), index);
    // The gap up to the new index is filled with null strings, which count as unlabelled points.
    if (index >= int(pointLabels_.size()))
        pointLabels_.resize(size_t(index) + 1);
    // A label set empty stays empty; a null text marks a point without a label of its own.
    pointLabels_[size_t(index)] = text.isNull() ? QStringLiteral("") : text;
    chart_->changed();
}

void ChartAxis::ClearAxisPointLabels()
{
    pointLabels_.clear();
    chart_->changed();
}

void ChartAxis::SetAxisLabelFormat(const QString& format)
{
    labelFormat_ = format;
    chart_->changed();
}

void ChartAxis::SetLabelScale(double factor)
{
    // NaN, infinity, zero and negative factors all fall back to 1, so rescale() can divide by the
    // factor.
    labelScale_ = std::isfinite(factor) && factor > 0 ? factor : 1.0;
    chart_->changed();
}

void ChartAxis::SetLabelKind(AxisLabelKind kind)
{
    labelKind_ = kind;
    chart_->changed();
}

void ChartAxis::SetTimeFormat(const QString& format)
{
    timeFormat_ = format;
    chart_->changed();
}

void ChartAxis::SetGridLines(bool on)
{
    gridLines_ = on;
    chart_->changed();
}

void ChartAxis::SetAxisStyle(int bits)
{
    style_ = bits;
    chart_->changed();
}

void ChartAxis::SetAxisSpacing(double v)
{
    spacing_ = v;
    chart_->changed();
}

void ChartAxis::SetAxisIntSetting1(int v)
{
    intSetting1_ = v;
}

void ChartAxis::SetAxisIntSetting2(int v)
{
    intSetting2_ = v;
}

// ---------------------------------------------------------------------------------------------
// Stripes and constant lines

void ChartStripe::SetStripeAxis(int axis)
{
    // Stripes, unlike series, may lie on any of the three axes.
    checkAxisIndex(axis, false);
    axis_ = axis;
    chart_->changed();
}

void ChartStripe::SetStripeFrom(double v)
{
    from_ = v;
    chart_->changed();
}

void ChartStripe::SetStripeTo(double v)
{
    to_ = v;
    chart_->changed();
}

void ChartStripe::SetStripeColor(TColor color)
{
    color_ = color;
    chart_->changed();
}

void ChartConstantLine::SetLineAxis(int axis)
{
    checkAxisIndex(axis, false);
    axis_ = axis;
    chart_->changed();
}

void ChartConstantLine::SetLineValue(double v)
{
    value_ = v;
    set_ = true;
    chart_->changed();
}

void ChartConstantLine::SetLineLabel(const QString& text)
{
    label_ = text;
    chart_->changed();
}

void ChartConstantLine::SetLineColor(TColor color)
{
    color_ = color;
    chart_->changed();
}

void ChartConstantLine::SetLineStyle(Qt::PenStyle style)
{
    style_ = style;
    chart_->changed();
}

// ---------------------------------------------------------------------------------------------
// Chart

ChartModel::ChartModel()
{
    // The three axes always exist and are owned by the model; series, stripes and lines are
    // created on demand.
    for (int i = 0; i < 3; ++i)
        axes_[i].reset(new ChartAxis(this, i));
    // The category axis has no grid lines; its ticks are the points.
    axes_[AxisX]->gridLines_ = false;
    labelFont_.setPixelSize(11);
    titleFont_.setPixelSize(13);
    titleFont_.setBold(true);
}

ChartModel::~ChartModel() = default;

void ChartModel::changed()
{
    // Inside a block or an update, notices are dropped; CloseDataBlock and EndUpdate call
    // changed() again, so one notice covers a whole batch.
    if (!blocks_.empty() || updateCount_ > 0)
        return;
    scaleStale_ = true;
    Changed();
}

// Const so that getters can call it; the scales are recomputed at most once per change.
void ChartModel::settleScale() const
{
    // While a block or an update is open the scales stay as they were last computed.
    if (!scaleStale_ || !blocks_.empty() || updateCount_ > 0)
        return;
    scaleStale_ = false;
    const_cast<ChartModel*>(this)->rescale();
}

bool ChartModel::BlockOpen(int kind) const
{
    // Several blocks of different kinds may be open at the same time.
    return std::any_of(blocks_.begin(), blocks_.end(), [kind](const Block& b) { return b.kind == kind; });
}

void ChartModel::checkBlock(int kind, const char* what) const
{
    // The message names the operation that needed the block.
    if (!BlockOpen(kind))
        throw EChartError(tr("Kein Datenblock geöffnet für: %1").arg(QLatin1String(what)));
}

// count gives the number of series, stripes or lines; points gives the number of points per
// series, with -1 meaning no fixed size. Example: cbValues, 3, 5 sets three series of five missing
// values each.
void ChartModel::OpenDataBlock(int kind, int count, int points)
{
    if (count < 0)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültige Anzahl im Datenblock: %1"), count);
    switch (kind) {
    case cbValues:
    case cbXValues:
        if (points < -1)
            raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültige Anzahl im Datenblock: %1"), points);
        // A values block sets the number of series; X values may come for fewer of them.
        seriesCount_ = kind == cbValues ? count : std::max(seriesCount_, count);
        for (int i = 0; i < count; ++i) {
            ChartSeries& s = SeriesObject(i);
            const size_t n = size_t(std::max(points, 0));
            if (kind == cbValues) {
                s.values_.assign(n, ChartNoValue);
            } else {
                s.xValues_.assign(n, ChartNoValue);
                // X values stay off until SetXValue writes one.
                s.hasX_ = false;
            }
            s.dataChanged();
        }
        break;
    // Colours need no setup; the block's count only bounds the points SetPointColor accepts.
    case cbColors:
        break;
    case cbStripes:
        stripes_.clear();
        for (int i = 0; i < count; ++i)
            stripes_.emplace_back(new ChartStripe(this));
        break;
    case cbConstants:
        constants_.clear();
        for (int i = 0; i < count; ++i)
            constants_.emplace_back(new ChartConstantLine(this));
        break;
    default:
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Unbekannte Art des Datenblocks: %1"), kind);
    }
    // Reopening a kind replaces its old record, so there is at most one record per kind.
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [kind](const Block& b) { return b.kind == kind; }),
                  blocks_.end());
    blocks_.push_back({kind, count, points});
}

void ChartModel::CloseDataBlock(int kind)
{
    const auto it = std::find_if(blocks_.begin(), blocks_.end(), [kind](const Block& b) { return b.kind == kind; });
    // checkBlock throws here, since no block of this kind is open.
    if (it == blocks_.end())
        checkBlock(kind, "CloseDataBlock");
    blocks_.erase(it);
    changed();
}

void ChartModel::checkSerieIndex(int serie) const
{
    if (serie < 0 || serie >= seriesCount_)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index der Datenreihe: %1"), serie);
}

void ChartModel::checkPointIndex(int kind, int point) const
{
    const auto it = std::find_if(blocks_.begin(), blocks_.end(), [kind](const Block& b) { return b.kind == kind; });
    // Callers have checked that the block is open; a points count of -1 leaves the upper bound
    // off.
    if (point < 0 || (it->points >= 0 && point >= it->points))
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Punktindex: %1"), point);
}

void ChartModel::SetDataValue(int serie, int point, double value)
{
    checkBlock(cbValues, "SetDataValue");
    checkSerieIndex(serie);
    checkPointIndex(cbValues, point);
    ChartSeries& s = *series_[size_t(serie)];
    // NaN and infinities are stored as missing values.
    const double v = std::isfinite(value) ? value : ChartNoValue;
    s.dataChanged();
    // Points given one after another in a block of no fixed size are appended.
    if (point == int(s.values_.size())) {
        s.values_.push_back(v);
        return;
    }
    if (point > int(s.values_.size()))
        s.values_.resize(size_t(point) + 1, ChartNoValue);
    s.values_[size_t(point)] = v;
}

void ChartModel::SetXValue(int serie, int point, double value)
{
    checkBlock(cbXValues, "SetXValue");
    // X values are bounded by the X block's own count, and SeriesObject creates the series if it
    // does not exist yet.
    const auto it = std::find_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.kind == cbXValues; });
    if (serie < 0 || serie >= it->count)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index der Datenreihe: %1"), serie);
    checkPointIndex(cbXValues, point);
    ChartSeries& s = SeriesObject(serie);
    const double v = std::isfinite(value) ? value : ChartNoValue;
    s.hasX_ = true;
    s.dataChanged();
    if (point == int(s.xValues_.size())) {
        s.xValues_.push_back(v);
        return;
    }
    if (point > int(s.xValues_.size()))
        s.xValues_.resize(size_t(point) + 1, ChartNoValue);
    s.xValues_[size_t(point)] = v;
}

void ChartModel::SetPointColor(int point, TColor color)
{
    checkBlock(cbColors, "SetPointColor");
    const auto it = std::find_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.kind == cbColors; });
    if (point < 0 || point >= it->count)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Punktindex: %1"), point);
    // Each point's colour is set in every series; with no series yet, series 0 is created to hold
    // it.
    for (int i = 0; i < std::max(seriesCount_, 1); ++i) {
        ChartSeries& s = SeriesObject(i);
        if (point >= int(s.pointColors_.size()))
            s.pointColors_.resize(size_t(point) + 1, clChartDefault);
        s.pointColors_[size_t(point)] = color;
    }
}

void ChartModel::ClearData(int mask)
{
    // The series objects, seriesCount_, point colours and axis labels stay as they are.
    if (mask & ccValues) {
        for (auto& s : series_) {
            s->values_.clear();
            s->xValues_.clear();
            s->hasX_ = false;
            s->dataChanged();
        }
    }
    if (mask & ccStripes)
        stripes_.clear();
    if (mask & ccConstants)
        constants_.clear();
    changed();
}

void ChartModel::SetSeriesData(int serie, const std::vector<double>& values, const std::vector<TColor>& pointColors)
{
    if (serie < 0)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index der Datenreihe: %1"), serie);
    ChartSeries& s = SeriesObject(serie);
    s.values_ = values;
    for (double& v : s.values_) {
        if (!std::isfinite(v))
            v = ChartNoValue;
    }
    s.xValues_.clear();
    s.hasX_ = false;
    s.dataChanged();
    // The colour list is replaced wholesale, so an empty vector clears every point colour.
    s.pointColors_ = pointColors;
    // Writing a series past the end raises the count; the count never shrinks here.
    seriesCount_ = std::max(seriesCount_, serie + 1);
    changed();
}

void ChartModel::SetSeriesXData(int serie, const std::vector<double>& xValues)
{
    if (serie < 0)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index der Datenreihe: %1"), serie);
    ChartSeries& s = SeriesObject(serie);
    s.xValues_ = xValues;
    for (double& v : s.xValues_) {
        if (!std::isfinite(v))
            v = ChartNoValue;
    }
    // An empty X vector turns X values off, and the points fall back to their indexes.
    s.hasX_ = !xValues.empty();
    s.dataChanged();
    seriesCount_ = std::max(seriesCount_, serie + 1);
    changed();
}

double ChartModel::DataValue(int serie, int point) const
{
    // Unlike the setters, an out of range series reads as a missing value instead of throwing.
    if (serie < 0 || serie >= seriesCount_)
        return ChartNoValue;
    return series_[size_t(serie)]->Value(point);
}

// The category count is the length of the longest counted series.
int ChartModel::PointCount() const
{
    int n = 0;
    for (int i = 0; i < seriesCount_; ++i)
        n = std::max(n, series_[size_t(i)]->PointCount());
    return n;
}

// Series are created on demand with their own index, which picks their palette colour; series_ may
// hold more objects than seriesCount_ counts, and loops stop at seriesCount_.
ChartSeries& ChartModel::SeriesObject(int i)
{
    if (i < 0)
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index der Datenreihe: %1"), i);
    while (int(series_.size()) <= i)
        series_.emplace_back(new ChartSeries(this, int(series_.size())));
    return *series_[size_t(i)];
}

const ChartSeries& ChartModel::SeriesObject(int i) const
{
    // Even the const accessor may append series objects.
    return const_cast<ChartModel*>(this)->SeriesObject(i);
}

ChartAxis& ChartModel::AxisObject(int i)
{
    checkAxisIndex(i, false);
    return *axes_[i];
}

const ChartAxis& ChartModel::AxisObject(int i) const
{
    checkAxisIndex(i, false);
    return *axes_[i];
}

ChartStripe& ChartModel::StripeObject(int i)
{
    if (i < 0 || i >= int(stripes_.size()))
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index des Farbbands: %1"), i);
    return *stripes_[size_t(i)];
}

const ChartStripe& ChartModel::StripeObject(int i) const
{
    return const_cast<ChartModel*>(this)->StripeObject(i);
}

ChartConstantLine& ChartModel::ConstantLineObject(int i)
{
    if (i < 0 || i >= int(constants_.size()))
        raiseIndex(QT_TRANSLATE_NOOP("Chart", "Ungültiger Index der Konstantenlinie: %1"), i);
    return *constants_[size_t(i)];
}

const ChartConstantLine& ChartModel::ConstantLineObject(int i) const
{
    return const_cast<ChartModel*>(this)->ConstantLineObject(i);
}

void ChartModel::SetStacked(bool on)
{
    stacked_ = on;
    changed();
}

void ChartModel::SetGallery(ChartKind kind)
{
    gallery_ = kind;
    changed();
}

void ChartModel::SetTitle(const QStringList& lines)
{
    title_ = lines;
    changed();
}

void ChartModel::SetLegendVisible(bool on)
{
    legendVisible_ = on;
    changed();
}

void ChartModel::SetBackColor(TColor c)
{
    backColor_ = c;
    changed();
}

void ChartModel::SetPlotBackColor(TColor c)
{
    plotBackColor_ = c;
    changed();
}

void ChartModel::SetBackgroundPicture(const QImage& picture)
{
    picture_ = picture;
    changed();
}

void ChartModel::SetTitleFont(const QFont& f)
{
    titleFont_ = f;
    changed();
}

void ChartModel::SetTitleColor(TColor c)
{
    titleColor_ = c;
    changed();
}

void ChartModel::SetLabelFont(const QFont& f)
{
    labelFont_ = f;
    changed();
}

TFormatSettings ChartModel::LabelFormatSettings() const
{
    return formatSettings_ ? *formatSettings_ : FormatSettings();
}

void ChartModel::SetLabelFormatSettings(const TFormatSettings& fs)
{
    formatSettings_ = fs;
    changed();
}

void ChartModel::BeginUpdate()
{
    ++updateCount_;
}

void ChartModel::EndUpdate()
{
    // Updates nest: only the outermost EndUpdate sends a notice, and an unmatched call is ignored.
    if (updateCount_ > 0 && --updateCount_ == 0)
        changed();
}

void ChartModel::RefreshChart()
{
    changed();
}

// The argument is ignored; every refresh is the same full change.
void ChartModel::RefreshChart(int)
{
    changed();
}

void ChartModel::SetOptionsIntSetting(int v)
{
    optionsIntSetting_ = v;
}

bool ChartModel::AxisUsed(int axis) const
{
    // The category axis is used by any visible series that is not a pie; a value axis only by the
    // series assigned to it.
    for (int i = 0; i < seriesCount_; ++i) {
        const ChartSeries& s = *series_[size_t(i)];
        if (!s.visible_ || s.EffectiveKind() == ChartKind::Pie)
            continue;
        if (axis == AxisX || s.axis_ == axis)
            return true;
    }
    return false;
}

// One visible series with X values that is neither pie nor bar makes the X axis numeric; bars and
// pies alone keep it as categories.
bool ChartModel::XAxisIsValueAxis() const
{
    for (int i = 0; i < seriesCount_; ++i) {
        const ChartSeries& s = *series_[size_t(i)];
        if (s.visible_ && s.hasX_ && s.EffectiveKind() != ChartKind::Pie && s.EffectiveKind() != ChartKind::Bar)
            return true;
    }
    return false;
}

// The span of the data drawn against a value axis: stacked bars count as their sums (positive
// and negative parts apart), bars reach down to 0.
bool ChartModel::dataRange(int axis, double& lo, double& hi, bool& hasBars) const
{
    bool any = false;
    hasBars = false;
    lo = hi = 0.0;
    auto take = [&](double v) {
        if (IsNoValue(v))
            return;
        if (!any) {
            lo = hi = v;
            any = true;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    std::vector<double> up, down;
    for (int i = 0; i < seriesCount_; ++i) {
        const ChartSeries& s = *series_[size_t(i)];
        if (!s.visible_ || s.axis_ != axis)
            continue;
        const ChartKind kind = s.EffectiveKind();
        if (kind == ChartKind::Pie)
            continue;
        if (kind == ChartKind::Bar) {
            hasBars = true;
            // Stacked bars add up per point, positive and negative parts apart. Example: point 0
            // at 3, -2 and 4 in three series gives 7 up and -2 down, so the range is -2 to 7.
            if (stacked_) {
                up.resize(std::max(up.size(), s.values_.size()), 0.0);
                down.resize(std::max(down.size(), s.values_.size()), 0.0);
                for (size_t p = 0; p < s.values_.size(); ++p) {
                    const double v = s.values_[p];
                    if (IsNoValue(v))
                        continue;
                    (v >= 0 ? up[p] : down[p]) += v;
                }
                continue;
            }
        }
        const ChartSeries::Ranges& r = s.ranges();
        if (r.anyValue) {
            take(r.lo);
            take(r.hi);
        }
    }
    // Points where no bar adds anything contribute 0, which the bar baseline includes anyway.
    for (size_t p = 0; p < up.size(); ++p) {
        take(up[p]);
        take(down[p]);
    }
    // Bars start at zero, so data from 5 to 9 gives a range from 0 to 9.
    if (hasBars)
        take(0.0);
    return any;
}

void ChartModel::rescale()
{
    for (int a = 0; a < 3; ++a) {
        ChartAxis& ax = *axes_[a];
        // Only the fixed ends are passed on as bounds; the free ends are chosen by the scale.
        const std::optional<double> fmin = ax.minFixed_ ? std::optional<double>(ax.min_) : std::nullopt;
        const std::optional<double> fmax = ax.maxFixed_ ? std::optional<double>(ax.max_) : std::nullopt;
        const bool durations = ax.labelKind_ == AxisLabelKind::Time;
        double lo = 0.0, hi = 0.0;
        bool any = false;
        if (a == AxisX) {
            if (!XAxisIsValueAxis()) {
                // Categories: the points from 0, one tick each.
                const int n = PointCount();
                ax.autoStep_ = 1.0;
                if (!ax.minFixed_)
                    ax.min_ = 0.0;
                // n points span 0 to n-1; with no points the axis is the single category 0.
                if (!ax.maxFixed_)
                    ax.max_ = std::max(0, n - 1);
                continue;
            }
            for (int i = 0; i < seriesCount_; ++i) {
                const ChartSeries& s = *series_[size_t(i)];
                if (!s.visible_ || s.EffectiveKind() == ChartKind::Pie)
                    continue;
                // A point without an X value of its own stands at its index.
                const ChartSeries::Ranges& r = s.ranges();
                if (!r.anyX)
                    continue;
                if (!any) {
                    lo = r.xLo;
                    hi = r.xHi;
                    any = true;
                }
                lo = std::min(lo, r.xLo);
                hi = std::max(hi, r.xHi);
            }
        } else {
            bool hasBars = false;
            any = dataRange(a, lo, hi, hasBars);
        }
        if (!any) {
            // No data: a plain scale from 0.
            lo = 0.0;
            // Without data the axis gets a plain range of 0 to 10 before rounding.
            hi = 10.0;
        }
        // The scale is chosen in the values the labels show, so that its ticks are round there.
        const double f = ax.labelScale_;
        auto shown = [f](std::optional<double> v) { return v ? std::optional<double>(*v * f) : std::nullopt; };
        // Example: a label scale of 0.001 and data from 1200 to 4800 are scaled as 1.2 to 4.8, and
        // the result is divided by the factor again for storage.
        const ChartScale s = ComputeChartScale(lo * f, hi * f, shown(fmin), shown(fmax), ax.step_ * f, durations);
        ax.min_ = s.min / f;
        ax.max_ = s.max / f;
        ax.autoStep_ = s.step / f;
    }
}

QString ChartModel::AxisLabelText(int axis, double value) const
{
    const ChartAxis& ax = AxisObject(axis);
    QString text;
    if (axis == AxisX && !XAxisIsValueAxis()) {
        // The value is rounded to the nearest point, so 2.4 shows point 2 and, without its own
        // label, the text "3".
        const int p = int(std::lround(value));
        text = ax.AxisPointLabel(p);
        if (text.isNull())
            text = IntToStr(p + 1);
    } else if (ax.labelKind_ == AxisLabelKind::Time) {
        text = FormatChartDuration(value, ax.timeFormat_);
    } else {
        text = FormatChartNumber(value, ax.labelFormat_, ax.TickStep(), LabelFormatSettings());
    }
    // The callback gets the text by reference and may replace it.
    if (OnGetAxisLabel)
        OnGetAxisLabel(const_cast<ChartModel*>(this), axis, value, text);
    return text;
}

QString ChartModel::PointLabelText(int serie, int point) const
{
    const ChartSeries& s = SeriesObject(serie);
    QString text;
    // Pie slices are named from the category axis labels, since a pie has no value axis of its
    // own.
    if (s.EffectiveKind() == ChartKind::Pie) {
        text = axes_[AxisX]->AxisPointLabel(point);
        if (text.isNull())
            text = IntToStr(point + 1);
    } else {
        const double v = s.Value(point);
        // A missing value gives empty text, which the callback still sees and may fill.
        if (!IsNoValue(v)) {
            const ChartAxis& ax = *axes_[s.axis_];
            text = ax.labelKind_ == AxisLabelKind::Time
                       ? FormatChartDuration(v, ax.timeFormat_)
                       : FormatChartNumber(v, ax.labelFormat_, ax.TickStep(), LabelFormatSettings());
        }
    }
    if (OnGetPointLabel)
        OnGetPointLabel(const_cast<ChartModel*>(this), serie, point, text);
    return text;
}

QColor ChartModel::PaletteColor(int i)
{
    // Distinct, print-safe colours; series and pie slices take them in turn.
    static const QColor palette[] = {
        QColor(0x1F, 0x5F, 0xA8), QColor(0xD0, 0x3A, 0x2F), QColor(0x2E, 0x9A, 0x44), QColor(0xE8, 0x96, 0x1E),
        QColor(0x7B, 0x4F, 0xA6), QColor(0x1C, 0x9A, 0xA0), QColor(0xA0, 0x52, 0x2D), QColor(0xC0, 0x40, 0x8F),
        QColor(0x6B, 0x7F, 0x1A), QColor(0x5A, 0x5A, 0x5A),
    };
    constexpr int n = int(sizeof(palette) / sizeof(palette[0]));
    // The double modulo also maps negative indexes into the palette; for example, -1 gives entry
    // 9.
    return palette[((i % n) + n) % n];
}
