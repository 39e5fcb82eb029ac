#pragma once
// The split grid of the entry window's split page without the window: its 18 columns, the SQL
// forms of the split query, and the fill of a string grid from the rows of a split dataset.
// The split statistics, the split information and the heart-rate graph read the grid by column
// index, so the column order below is binding for them.
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TConnection;
class TDataSet;
class TQuery;
class TorvServer;
class TStringGrid;
class TImageList;
class QObject;

namespace zwgrid {

enum Column {
    colTyp = 0,
    colDistance = 1,
    colZwischenzeit = 2,
    colSplit = 3,
    colMinKm = 4,
    colKmh = 5,
    colPuls = 6,
    colMinPuls = 7,
    colMaxPuls = 8,
    colHoehe = 9,
    colTrittfrequenz = 10,
    colNotiz = 11,
    colHDiff = 12,
    colSteigung = 13,
    colImportKmh = 14,
    colTemperatur = 15,
    colSplitDist = 16,
    colMeter = 17,
    ColumnCount = 18
};

// Column widths in pixels; -1 hides the column.
int columnWidth(int col);

// The read form of the split query for a unit and kind (heart-rate samples or splits); with
// the unit's distance format column when `withFormat` (the page switch reads it, the fill not).
QString readSql(int datId, bool hrm, bool withFormat);
// The single-table form that stays open after every fill, so that editing, inserting and
// deleting through the query work on the table itself.
QString editSql(int datId, bool hrm);
// The condition of the split statistics' aggregate statement for a unit and kind.
QString statisticsCondition(int datId, bool hrm);

// Header texts of row 0 (loaded from the message table at the time of the call); column 1
// gets four blanks and the distance unit's label.
QStringList headers(const QString& distanceLabel);

// The factor of a unit's distance unit (unt_calc, 0 when empty) as the read form joins it to
// the unit's rows; none when those joins give the unit not exactly one row (the read form then
// gives no rows, or every row more than once).
std::optional<double> distanceFactor(TConnection& db, int datId);

// The cell texts of a split grid's data rows, kept by column: a column keeps a text once for
// the rows that show it (a heart-rate recording of ten hours repeats its pulses, heights, speeds
// and splits thousands of times), and each row the number of its text there.
class RowTexts {
public:
    RowTexts() = default;
    // Rows of cell texts, ColumnCount each (a shorter row is empty in the rest).
    explicit RowTexts(const QList<QStringList>& rows);

    int count() const { return count_; }
    // The text of a data row (0: the first) in a column; empty outside the rows.
    const QString& text(int row, int col) const;
    QStringList row(int row) const;
    // The texts a column holds, each once or more, and the number of a row's text among them.
    const std::vector<QString>& textsOf(int col) const { return texts_[size_t(col)]; }
    uint32_t textNumber(int row, int col) const { return numbers_[size_t(col)][size_t(row)]; }

    // Building: a text added to a column gives its number there; a row names one per column.
    uint32_t addText(int col, QString text);
    void addRow(const std::array<uint32_t, ColumnCount>& numbers);
    void reserve(int rows);

private:
    std::array<std::vector<QString>, ColumnCount> texts_;
    std::array<std::vector<uint32_t>, ColumnCount> numbers_;
    int count_ = 0;
};

// The figures of the split statistics' aggregate statement (statisticsCondition): the highest,
// lowest and average pulse, height and cadence and the highest and lowest measured speed,
// worked out in a fill's pass over the rows it reads, where those rows are the statement's
// rows and every value was read as it is stored: then they are the figures the statement gives.
struct RowFigures {
    struct Column {
        std::optional<double> max, min;
        qint64 sum = 0;
        qint64 count = 0;  // values that are not Null
        std::optional<double> average() const
        {
            return count > 0 ? std::optional<double>(double(sum) / double(count)) : std::nullopt;
        }
    };
    Column puls, hdiff, trittfrequenz, importKmh;
};

// What a fill gives: the texts the grid shows, and the statement's figures where the fill
// could work them out.
struct Filled {
    std::shared_ptr<const RowTexts> texts;
    std::optional<RowFigures> figures;
};

// Fills the grid from every row of the split dataset in its order: the header, the widths,
// one row per record (one empty data row when there is none). `step` runs after each row.
// The rows are read by one pass of the server's split rules (forEachSplitRow); the dataset
// ends on its first row and is not reopened. The grid holds the header; it shows the data
// rows from the texts returned (its cell source), as dataRows gives them afterwards, and
// fits its columns to them. With `factor`, the distance column is Meter times that factor, as
// the read form computes it (for rows read through the edit form, whose factor is a
// constant); a row whose calculated fields are not computed shows it empty there as well.
// The figures come with the texts when `factor` is given (the rows are those of the edit form,
// whose condition is the statement's), the dataset is not filtered and every value is read as
// it is stored.
Filled fill(TorvServer& server, TStringGrid& grid, TDataSet& zeit, const QString& distanceLabel,
            const std::function<void()>& step = {}, std::optional<double> factor = std::nullopt);

// The cell texts of the data rows (rows 1 to row count - 1) of a filled grid.
QList<QStringList> dataRows(const TStringGrid& grid);

// The grid rows of any unit and kind, read through a split query of the caller's own (with the
// split fields and rules of the data module), so that the shared split query, the entry
// window's grid and the current unit stay as they are. No rows: an empty list.
RowTexts rowsOfUnit(TorvServer& server, TQuery& rows, int datId, bool hrm);
// Opens those rows in the caller's query (the split fields, their rules, the read form).
void openRowsOfUnit(TorvServer& server, TQuery& rows, int datId, bool hrm);

// The pictures of the twelve split types (0 to 11) that the grid and the split edit dialog
// draw in front of a split's type.
QPixmap splitTypePicture(int type);
TImageList* newSplitTypeImages(QObject* owner);
// The mark of the distance-unit switch in the header of column 1.
QPixmap unitSwitchMark();

}  // namespace zwgrid
