#pragma once
// The entry window's explorer list as data: one item per unit of the explorer query with its
// caption, hidden id, shown texts and whether it has split or heart-rate rows (drawn blue). Both
// views of the page (icons or list, and the detail view with its columns) show this one model.
// The list keeps each unit's values as read; an item's texts are made when a view first asks
// for them, so that a long list costs the reading of its rows and the texts of those shown.
#include <QAbstractTableModel>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

// The list's columns: the item caption and its sub-items.
enum TExplorerColumn { elCaption, elIndex, elDatum, elForm, elZeit, elDistanz, elOrt, elZw, elColumnCount };

struct TExplorerItem {
    QString Texts[elColumnCount];  // elZw holds "True" or "False"
    int Image = 0;                 // index into the model's pictures
};

// A unit of the list as read: the values of the explorer query's row that its texts come from.
struct TExplorerRow {
    qint64 Id = 0;
    QVariant Datum;  // a date-time value (days), or null
    QVariant Form;   // the training form's id
    QVariant Zeit;   // the duration (days)
    QVariant Meter;
    QVariant Sport;  // the sport's id
    QString Ort;
    bool Zw = false;  // the unit has split or heart-rate rows
    int Image = 0;
};

// How a row's values become the texts the explorer query's fields show: the display formats of
// its date and time, the names its lookups find and the sports' distance units, as they stood
// when the list was filled.
struct TExplorerFormats {
    QString DateFormat;                 // display format of Datum; empty: the runtime's date and time text
    QString TimeFormat;                 // display format of Zeit; empty: the same
    QHash<qint64, QString> SportNames;  // lookSportart: Spo_Name by Spo_Id
    QHash<qint64, QString> FormNames;   // lookForm: For_Form by For_Id
    struct Unit {
        double Factor = 0;  // metres x Factor = the distance in the sport's unit
        QString Name;
    };
    QHash<qint64, Unit> SportUnits;  // a sport without a distance unit shows no distance
    int DistanceSize = 0;            // the calculated distance text's field size (0: no limit)
};

// The item of a row: caption "sport, date", the id, date, form, time, distance "n unit", place
// and "True" or "False" for split rows.
TExplorerItem MakeExplorerItem(const TExplorerRow& row, const TExplorerFormats& formats);

// The list's comparison, which its sort uses: two units by the dates their date column shows,
// by the day (as the text of a date converted back gives it), earlier first; 0 for the same day,
// so that a stable sort keeps such units in the query's order. A unit without a date comes
// before every date.
int ListView1Compare(const TExplorerRow& a, const TExplorerRow& b);

// The font colour the list draws a unit's item in: blue for a unit with split or heart-rate rows,
// black otherwise; the rest of the drawing is the view's own.
QColor ListView1AdvancedCustomDrawItem(const TExplorerRow& row);

class TExplorerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TExplorerListModel(QObject* parent = nullptr);

    // Replaces every item and the pictures (0: the default picture).
    void SetRows(std::vector<TExplorerRow> rows, TExplorerFormats formats, QList<QIcon> pictures);
    void Clear();
    // Takes every item of the unit out of the list; the number taken out.
    int RemoveUnit(qint64 id);
    // The item of a row, its texts made at the first call.
    const TExplorerItem& Item(int row) const;
    int Count() const { return int(rows_.size()); }
    // The width the widest caption ("sport, date") of the list can take in the font: the widest
    // name of a listed sport and the widest date its format writes. Asks no item for its texts,
    // so that a long list is not made whole for it.
    int CaptionWidth(const QFontMetrics& fm) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorting orders the items by their dates (ListView1Compare), whatever the column.
    void sort(int column, Qt::SortOrder order) override;

private:
    std::vector<TExplorerRow> rows_;
    TExplorerFormats formats_;
    QList<QIcon> pictures_;
    // The items made so far, by row (an empty id text: not made yet).
    mutable std::vector<TExplorerItem> items_;
};
