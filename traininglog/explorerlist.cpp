/*
 * Turns the explorer query's rows into the entry window's list model. Rows are stored as read, and
 * `MakeExplorerItem` builds a row's texts only when `Item` is first asked for that row, keeping
 * them in `items_`. `SetRows` and `Clear` reset the model. `sort` reorders `rows_` and `items_`
 * through one index permutation, so texts already made stay with their rows. `RemoveUnit` deletes
 * runs of rows with one id. `ListView1Compare` and `ListView1AdvancedCustomDrawItem` give the
 * order and the colour that `sort` and `data` use.
 */
#include "traininglog/explorerlist.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/db/wholenumber.h"
#include "platform/rtl/sysutils.h"

namespace {

// A date-time field's display text: its display format, else the runtime's date and time.
QString dateTimeText(const QVariant& value, const QString& format)
{
    // An invalid or null value gives empty text, so a unit without a date shows a blank date and a
    // caption ending in ", ".
    if (!value.isValid() || value.isNull())
        return QString();
    const double d = value.toDouble();
    return format.isEmpty() ? DateTimeToStr(d) : FormatDateTime(format, d);
}

// The number of a value as a field of whole numbers reads it.
qint64 wholeNumber(const QVariant& value)
{
    return WholeNumberOf(value);
}

// Metres as a field of whole numbers reads them; a real past the 64-bit range (written by
// another program) as it is stored, as the entry page and the period grid show it.
double metresOf(const QVariant& value)
{
    if (IsBeyondWholeNumbers(value)) {
        const double d = value.toDouble();
        // A NaN stored there reads as 0 metres rather than passing NaN into the distance text.
        return std::isnan(d) ? 0.0 : d;
    }
    return double(WholeNumberOf(value));
}

}  // namespace

TExplorerItem MakeExplorerItem(const TExplorerRow& row, const TExplorerFormats& f)
{
    TExplorerItem item;
    const QString dateText = dateTimeText(row.Datum, f.DateFormat);
    const bool hasSport = row.Sport.isValid() && !row.Sport.isNull();
    const qint64 sport = hasSport ? wholeNumber(row.Sport) : 0;
    // Without a sport the caption still gets the separator, as ", date"; a sport id missing from
    // `SportNames` also gives an empty name.
    item.Texts[elCaption] = (hasSport ? f.SportNames.value(sport) : QString()) + QStringLiteral(", ") + dateText;
    item.Texts[elIndex] = QString::number(row.Id);
    item.Texts[elDatum] = dateText;
    if (row.Form.isValid() && !row.Form.isNull())
        item.Texts[elForm] = f.FormNames.value(wholeNumber(row.Form));
    item.Texts[elZeit] = dateTimeText(row.Zeit, f.TimeFormat);
    // The distance as the explorer's calculated field gives it: none without a sport or a unit.
    if (hasSport) {
        const auto unit = f.SportUnits.constFind(sport);
        if (unit != f.SportUnits.constEnd()) {
            // A null distance with a known unit still shows a text, 0 in that unit, rather than
            // none.
            const double metres = row.Meter.isValid() && !row.Meter.isNull() ? metresOf(row.Meter) : 0.0;
            QString text = FloatToStr(metres * unit->Factor) + QLatin1Char(' ') + unit->Name;
            // For example, with `DistanceSize` 5 a text "12.5 km" is cut to "12.5 ". A size of 0
            // or less leaves the text whole.
            if (f.DistanceSize > 0 && text.size() > f.DistanceSize)
                text.truncate(f.DistanceSize);
            item.Texts[elDistanz] = text;
        }
    }
    item.Texts[elOrt] = row.Ort;
    item.Texts[elZw] = row.Zw ? QStringLiteral("True") : QStringLiteral("False");
    item.Image = row.Image;
    return item;
}

int ListView1Compare(const TExplorerRow& a, const TExplorerRow& b)
{
    // The day is the value truncated towards zero, not floored. So -1.25 gives day -1, as its date
    // text does, where floor would give -2.
    auto day = [](const TExplorerRow& r, double& d) {
        if (!r.Datum.isValid() || r.Datum.isNull())
            return false;
        d = std::trunc(r.Datum.toDouble());  // before 1900 the time of day counts backwards
        return true;
    };
    double da = 0, db = 0;
    const bool ha = day(a, da);
    const bool hb = day(b, db);
    if (!ha || !hb)
        return int(ha) - int(hb);
    return da < db ? -1 : (da > db ? 1 : 0);
}

QColor ListView1AdvancedCustomDrawItem(const TExplorerRow& row)
{
    return row.Zw ? QColor(0, 0, 255) : QColor(0, 0, 0);
}

TExplorerListModel::TExplorerListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TExplorerListModel::SetRows(std::vector<TExplorerRow> rows, TExplorerFormats formats, QList<QIcon> pictures)
{
    // The reset brackets every change, so views drop all indexes and cached texts before the new
    // rows arrive.
    beginResetModel();
    rows_ = std::move(rows);
    formats_ = std::move(formats);
    pictures_ = std::move(pictures);
    items_.clear();
    // One empty item per row, each to be made on demand by `Item`.
    items_.resize(rows_.size());
    endResetModel();
}

void TExplorerListModel::Clear()
{
    beginResetModel();
    rows_.clear();
    items_.clear();
    endResetModel();
}

const TExplorerItem& TExplorerListModel::Item(int row) const
{
    // `row` must lie in 0..`Count()`-1; there is no check here. `items_` is mutable so this const
    // method can fill its cache.
    TExplorerItem& item = items_[size_t(row)];
    // A made item never has an empty index text, since `QString::number` of any id gives at least
    // one digit.
    if (item.Texts[elIndex].isEmpty())
        item = MakeExplorerItem(rows_[size_t(row)], formats_);
    return item;
}

int TExplorerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TExplorerListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : elColumnCount;
}

int TExplorerListModel::CaptionWidth(const QFontMetrics& fm) const
{
    QSet<qint64> sports;
    // The set keeps each sport once, so each sport name is measured once however many units share
    // it.
    for (const TExplorerRow& row : rows_)
        if (row.Sport.isValid() && !row.Sport.isNull())
            sports.insert(wholeNumber(row.Sport));
    int sport = 0;
    for (qint64 id : sports)
        sport = std::max(sport, fm.horizontalAdvance(formats_.SportNames.value(id)));
    // Every month, on a day and in a year of two digits each, gives the widest date of a format
    // with digits or month names.
    int date = 0;
    for (int month = 1; month <= 12; ++month)
        date = std::max(date, fm.horizontalAdvance(dateTimeText(EncodeDate(2028, month, 28), formats_.DateFormat)));
    return sport + fm.horizontalAdvance(QStringLiteral(", ")) + date;
}

QVariant TExplorerListModel::data(const QModelIndex& index, int role) const
{
    // The row check also covers indexes that outlive a removal.
    if (!index.isValid() || index.row() >= Count())
        return QVariant();
    const TExplorerRow& row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Item(index.row()).Texts[index.column()];
    case Qt::DecorationRole:
        if (index.column() == elCaption)
            return pictures_.value(row.Image, pictures_.value(0));
        return QVariant();
    case Qt::ForegroundRole:
        // Every column gets the colour, so a blue unit is blue across the whole detail row.
        return ListView1AdvancedCustomDrawItem(row);
    default:
        return QVariant();
    }
}

QVariant TExplorerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // `QT_TRANSLATE_NOOP` only marks the titles for translation; the `translate` call below
    // translates them in the context "Teingabe" when asked.
    static const char* const titles[elColumnCount] = {
        QT_TRANSLATE_NOOP("Teingabe", "Einheit"), QT_TRANSLATE_NOOP("Teingabe", "Index"),
        QT_TRANSLATE_NOOP("Teingabe", "Datum"),   QT_TRANSLATE_NOOP("Teingabe", "Form"),
        QT_TRANSLATE_NOOP("Teingabe", "Zeit"),    QT_TRANSLATE_NOOP("Teingabe", "Distanz"),
        QT_TRANSLATE_NOOP("Teingabe", "Ort"),     QT_TRANSLATE_NOOP("Teingabe", "zw")};
    return section >= 0 && section < elColumnCount ? QCoreApplication::translate("Teingabe", titles[section])
                                                   : QVariant();
}

void TExplorerListModel::sort(int, Qt::SortOrder order)
{
    std::vector<size_t> at(rows_.size());
    std::iota(at.begin(), at.end(), size_t(0));
    // The sort runs over indexes, so rows are moved once afterwards, not at each comparison. A
    // stable sort keeps same-day units in query order in both directions.
    std::stable_sort(at.begin(), at.end(), [&](size_t a, size_t b) {
        const int c = ListView1Compare(rows_[a], rows_[b]);
        // Descending reverses only the test, so undated units come last there.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutAboutToBeChanged();
    std::vector<TExplorerRow> rows;
    std::vector<TExplorerItem> items;
    rows.reserve(at.size());
    items.reserve(at.size());
    for (size_t i : at) {
        // Cached texts move with their rows, so no item has to be made again after sorting.
        rows.push_back(std::move(rows_[i]));
        items.push_back(std::move(items_[i]));
    }
    rows_ = std::move(rows);
    items_ = std::move(items);
    emit layoutChanged();
}

int TExplorerListModel::RemoveUnit(qint64 id)
{
    // From the end, one run of neighbouring items at a time (a unit linked to several equipment
    // items is listed once per link, in neighbouring rows).
    int removed = 0;
    // Removing from the end leaves the indexes of rows not yet visited unchanged.
    for (int last = Count() - 1; last >= 0; --last) {
        if (rows_[size_t(last)].Id != id)
            continue;
        int first = last;
        // Grows the run backwards over neighbouring rows of the same unit, so each run is removed
        // with one begin/end pair.
        while (first > 0 && rows_[size_t(first - 1)].Id == id)
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        items_.erase(items_.begin() + first, items_.begin() + last + 1);
        endRemoveRows();
        removed += last - first + 1;
        // The decrement then resumes just before the removed run. With ids [5,7,7,3,7] and id 7,
        // the loop removes row 4, then rows 1..2, and returns 3.
        last = first;
    }
    return removed;
}
