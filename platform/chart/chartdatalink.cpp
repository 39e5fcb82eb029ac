/*
 * Fills one series of a ChartModel from a data set: on a new data source, an activity change or a
 * data-set change, Refill visits every linked record. Refill reads the value and the optional
 * label, colour and X fields, sorts by X when an X field is named, and replaces the series'
 * values, colours, X values and X-axis point labels inside one BeginUpdate/EndUpdate bracket. The
 * field setters only store names, so new fields take effect at the next Refill.
 */
#include "platform/chart/chartdatalink.h"

#include <algorithm>

#include "platform/chart/chartmodel.h"
#include "platform/db/displayrowscope.h"

// Text must parse as a whole integer after trimming; other values must convert to a whole number.
// Results from 0 to 0xFFFFFFFF are used, and null, fractional or out-of-range values give the
// default: "255" gives 255, while 2.5 and −1 give clChartDefault.
TColor ChartColorOfValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return clChartDefault;
    bool ok = false;
    qint64 v = 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        int64_t parsed = 0;
        ok = TryStrToInt64(text, parsed);
        v = parsed;
    } else {
        const double d = value.toDouble(&ok);
        v = qint64(d);
        ok = ok && d == double(v);
    }
    if (!ok || v < 0 || v > qint64(0xFFFFFFFF))
        return clChartDefault;
    return TColor(v);
}

ChartDataLink::ChartDataLink(ChartModel& chart, int series) : chart_(chart), series_(series) {}

ChartDataLink::~ChartDataLink() = default;

void ChartDataLink::SetDataSource(TDataSource* ds)
{
    // The refill follows at once, so the series shows the new source's records.
    TDataLink::SetDataSource(ds);
    Refill();
}

void ChartDataLink::SetValueField(const QString& name)
{
    valueField_ = name;
}

void ChartDataLink::SetLabelField(const QString& name)
{
    labelField_ = name;
}

void ChartDataLink::SetColorField(const QString& name)
{
    colorField_ = name;
}

void ChartDataLink::SetXField(const QString& name)
{
    xField_ = name;
}

void ChartDataLink::SetXValues(bool on)
{
    xValues_ = on;
}

void ChartDataLink::activeChanged()
{
    Refill();
}

void ChartDataLink::dataSetChanged()
{
    Refill();
}

void ChartDataLink::Refill()
{
    TDataSet* ds = DataSet();
    // Without an active link, a data set or a value field name, the series is emptied rather than
    // left with stale points.
    if (!Active() || !ds || valueField_.isEmpty()) {
        chart_.SetSeriesData(series_, {});
        return;
    }
    TField* valueField = ds->FieldByName(valueField_);
    TField* labelField = labelField_.isEmpty() ? nullptr : ds->FieldByName(labelField_);
    TField* colorField = colorField_.isEmpty() ? nullptr : ds->FieldByName(colorField_);
    TField* xField = xField_.isEmpty() ? nullptr : ds->FieldByName(xField_);

    struct Row {
        double value;
        QString label;
        TColor color;
        double x;
        bool hasX;
    };
    std::vector<Row> rows;
    const int n = ds->LinkRecordCount();
    rows.reserve(size_t(n));
    {
        // The records are visited inside a TDisplayRowScope, which ends before the chart is
        // touched.
        TDisplayRowScope scope(ds);
        for (int pos = 0; pos < n; ++pos) {
            ds->SetDisplayRow(pos);
            // Each row starts as no value, an empty label, the default colour and no X value.
            Row row{ChartNoValue, QString(), clChartDefault, 0.0, false};
            if (!valueField->IsNull()) {
                // A text that is no number is a point without value, as a null is.
                try {
                    row.value = valueField->AsFloat();
                } catch (const EConvertError&) {
                    row.value = ChartNoValue;
                }
            }
            if (labelField)
                row.label = labelField->DisplayText();
            if (colorField)
                row.color = ChartColorOfValue(colorField->Value());
            // An X text that fails to convert leaves the row without an X value.
            if (xField && !xField->IsNull()) {
                try {
                    row.x = xField->AsFloat();
                    row.hasX = true;
                } catch (const EConvertError&) {
                }
            }
            rows.push_back(std::move(row));
        }
    }
    if (xField) {
        // Rows without an X value keep their order behind the others.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            if (a.hasX != b.hasX)
                return a.hasX;
            return a.hasX && a.x < b.x;
        });
    }

    std::vector<double> values;
    std::vector<TColor> colors;
    values.reserve(rows.size());
    colors.reserve(rows.size());
    for (const Row& r : rows) {
        values.push_back(r.value);
        colors.push_back(r.color);
    }
    // EndUpdate runs on both the normal and the throwing path, so an exception cannot leave the
    // chart in update state.
    chart_.BeginUpdate();
    try {
        chart_.SetSeriesData(series_, values, colors);
        // Rows without an X value get ChartNoValue in the X list.
        if (xField && xValues_) {
            std::vector<double> xs;
            xs.reserve(rows.size());
            for (const Row& r : rows)
                xs.push_back(r.hasX ? r.x : ChartNoValue);
            chart_.SetSeriesXData(series_, xs);
        }
        // Labels are set by sorted position, so each label stays with its own value.
        if (labelField) {
            ChartAxis& axis = chart_.AxisObject(AxisX);
            axis.ClearAxisPointLabels();
            for (size_t i = 0; i < rows.size(); ++i)
                axis.SetAxisPointLabel(int(i), rows[i].label);
        }
    } catch (...) {
        chart_.EndUpdate();
        throw;
    }
    chart_.EndUpdate();
}
