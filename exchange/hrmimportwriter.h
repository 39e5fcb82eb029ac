#pragma once
// Writing what the heart-rate import's pages show: a new training unit (or the current one),
// its heart-rate samples and its laps, into the open athlete database through the data module.
//
// Everything is checked before anything is written: a cell that is no number or time is
// reported with its page, row and column, and nothing is written; so is a time of 24 hours or
// more (the unit's, a sample's, a lap's), as a unit lasts less than a day. Then the unit, the samples
// and the laps go into the database in one transaction, each row through one prepared INSERT
// with its values bound; a failure at any step rolls the whole import back, so that no unit is
// left without its samples and no samples land on another unit.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "formats/hrmfile.h"

// The cells of the sample page as the writer reads them: column 0 the sample's time, then the
// file's columns. Either rows of texts, or the file's samples in their compact columns with the
// texts of the cells the user changed, so that a page of millions of samples takes no text per
// cell: a cell without a text is read as the file's value, as the page shows it.
class HrmSampleTable {
public:
    HrmSampleTable() = default;
    explicit HrmSampleTable(QList<QStringList> rows);
    // `changed` holds the changed cells' texts by Key(row, column), rows counted from 0.
    HrmSampleTable(std::shared_ptr<const HrmSamples> samples, QList<HrmColumn> columns, bool imperial,
                   QHash<qint64, QString> changed);

    qsizetype size() const { return samples_ ? samples_->size() : rows_.size(); }
    // True for rows of texts: every cell is read from its text.
    bool HoldsTexts() const { return !samples_; }
    bool isEmpty() const { return size() == 0; }
    // The cell's text as the page shows it.
    QString Text(qsizetype row, int column) const;
    // The cell's text where it has one (a row of texts, a changed cell); null where the cell
    // shows the file's value, which Value and Ms read without making a text.
    const QString* Written(qsizetype row, int column) const;
    // The file's value of a cell without a text: the number the page shows.
    double Value(qsizetype row, int column) const;
    int64_t Ms(qsizetype row) const { return samples_->Ms(row); }

    static qint64 Key(qsizetype row, int column) { return qint64(row) * 64 + column; }

private:
    QList<QStringList> rows_;
    std::shared_ptr<const HrmSamples> samples_;
    QList<HrmColumn> columns_;
    bool imperial_ = false;
    QHash<qint64, QString> changed_;
    std::vector<bool> changedRows_;  // rows with a changed cell, so that the others ask no table
};

// What the import's pages hold when "Fertig stellen" is pressed; every value as its cell shows it.
struct HrmImportInput {
    bool importUnit = true;
    bool importSamples = true;
    bool importLaps = true;

    // "Einheit" page.
    QString datum;      // the user's short date format
    QString zeit;       // duration "hh:mm:ss"
    QString startzeit;  // "hh:mm:ss"
    QString maxpuls;
    QString ruhepuls;
    QString gewicht;   // decimal point
    QString kalorien;  // decimal point; truncated to whole kcal
    QString kommentar;
    QString meter;  // "Berechnete Gesamtmeter"
    QString route;  // the chosen route's name; empty for none

    // "Pulswerte": the cells (column 0 the time, column 1 the pulse ...) and the columns.
    int interval = 0;  // seconds per sample
    HrmSampleTable samples;
    QStringList sampleHeaders;  // header of each column (for messages)
    int speedColumn = -1;
    int cadenceColumn = -1;
    int heightColumn = -1;
    int splitColumn = -1;

    // "Zwischenzeiten": rows of 6 or 9 cells.
    QList<QStringList> laps;
    int lapColumns = 6;
    QStringList lapHeaders;
};

class HrmImportWriter {
public:
    // Called once per written sample or lap (the busy window's step).
    std::function<void()> onStep;
    // Called before the unit is posted, while it is being inserted: the entry window derives
    // the load level as for a typed unit.
    std::function<void()> beforeUnitPost;

    // Writes; false with Error() when nothing was written.
    bool Write(const HrmImportInput& input);
    const QString& Error() const { return error_; }
    // The unit the rows were written to (0 before a write).
    int UnitId() const { return unitId_; }
    bool UnitCreated() const { return unitCreated_; }

    // The integer mean of the pulse column (column 1) over the sample rows; 0 without rows.
    // Cells are read as the writer reads them (empty = 0).
    static int getAvgPuls(const HrmSampleTable& samples);
    // Summed climb of the height column over consecutive rows; 0 without a height column.
    static int getSumHdiff(const HrmSampleTable& samples, int heightColumn);
    // A time "h:mm:ss" (hours of any length, optional fraction, or "mm:ss") in whole
    // milliseconds; empty is 0; false when the text is no time.
    static bool ParseTime(const QString& text, int64_t& ms);
    // A sample or key time as the sample grid shows it: "hh:mm:ss", hours not wrapped at 24.
    static QString TimeText(int64_t ms);

private:
    struct SampleRow {
        int cadence, height, meter, puls;
        int64_t ms;
    };
    struct LapRow {
        int meter, puls, minPuls, maxPuls, height, temperature;
        int64_t ms;
        QString note;
    };
    // The sample row r with the distance summed up to it; false with Error() for a cell that is
    // no value, or beyond what a row holds.
    bool sampleRow(const HrmImportInput& in, qsizetype r, double& speedSeconds, SampleRow& s);
    bool readLaps(const HrmImportInput& in, QList<LapRow>& rows);
    bool insertUnit(const HrmImportInput& in);
    bool fail(const QString& message);

    QString error_;
    int unitId_ = 0;
    bool unitCreated_ = false;
};
