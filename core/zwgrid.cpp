#include "core/zwgrid.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "core/language.h"
#include "core/orvdbserver.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/grids.h"
#include "platform/vcl/imglist.h"

namespace zwgrid {

namespace {

constexpr int kWidths[ColumnCount] = {16, 64, 70, 59, 58, 47, 44, 50, 50, 50, 50, 133, 46, 46, 46, 46, -1, -1};

// The data fields of columns 0 to 16; column 17 is Meter as plain metres.
constexpr const char* kFields[ColumnCount - 1] = {"zwTyp",
                                                  "zei_distance",
                                                  "Zwischenzeit",
                                                  "Split",
                                                  "minkm",
                                                  "kmh",
                                                  "Puls",
                                                  "zei_minpuls",
                                                  "zei_maxpuls",
                                                  "HDiff",
                                                  "zei_trittfrequenz",
                                                  "Notitz",
                                                  "zei_hdiffpkt",
                                                  "zei_steigung",
                                                  "zei_importkmh",
                                                  "zei_temperatur",
                                                  "zei_splitmeter"};

QString kindLines(bool hrm)
{
    return hrm ? QStringLiteral(" and (zei_hrm = true) ORDER by zwischenzeit,zeit.meter")
               : QStringLiteral(" and (zei_hrm = false) ORDER by zeit.meter,zwischenzeit");
}

// The texts of one column of a split grid, for a pass over many rows: each row gets the number
// of its text in the column (RowTexts). A heart-rate recording repeats its pulses, heights,
// cadences and speeds thousands of times: each value is formatted once and its rows share the
// one text. Only a number or time field without a text handler is looked up by its value,
// and only a value held as a number: its display text depends on nothing else while the pass
// runs. A value like the one of the row before takes that row's text without a look-up; a
// column whose values hardly repeat (the split times of a recording) stops looking them up.
class ColumnTexts {
public:
    ColumnTexts(TField* field, int col, RowTexts& rows)
        : field_(field), col_(col), rows_(rows), memo_(!field->OnGetText && holdsNumbers(field->DataType()))
    {
    }

    TField* field() const { return field_; }

    // The number of the text of the value the field holds in the row being read.
    uint32_t number()
    {
        if (!memo_)
            return numberOfText(field_->DisplayText());
        return memoized(field_->Value(), [this] { return field_->DisplayText(); });
    }

    // The number of the text of a value worked out for the row (a calculated field's), as the
    // field shows it once it holds the value: empty where the field cannot hold it. The split
    // rules' calculated fields have no text handler.
    uint32_t numberOf(const QVariant& value)
    {
        if (!memo_)
            return numberOfText(shown(value));
        return memoized(value, [&] { return shown(value); });
    }

    // The number of the text `make` makes of a value held as a number (whole or not, its bits
    // in `key`).
    template <class Make>
    uint32_t numberOfKey(quint64 key, bool whole, Make&& make)
    {
        if (hasLast_ && lastIsValue_ && key == lastKey_ && whole == lastWhole_)
            return lastNumber_;
        QHash<quint64, uint32_t>& numbers = whole ? wholes_ : reals_;
        const auto found = lookUp_ ? numbers.constFind(key) : numbers.cend();
        uint32_t number;
        if (found != numbers.cend()) {
            number = *found;
        } else {
            number = rows_.addText(col_, make());
            if (lookUp_) {
                numbers.insert(key, number);
                ++misses_;
            }
        }
        // Values that hardly repeat are not kept for a look-up: each would be found once.
        if (lookUp_ && ++looks_ >= kTrialRows && misses_ * 2 > looks_) {
            lookUp_ = false;
            wholes_.clear();
            reals_.clear();
        }
        hasLast_ = true;
        lastIsValue_ = true;
        lastKey_ = key;
        lastWhole_ = whole;
        lastNumber_ = number;
        return number;
    }

    // The number of a text made for the row.
    uint32_t numberOfText(QString text)
    {
        if (hasLast_ && !lastIsValue_ && text == rows_.textsOf(col_)[lastNumber_])
            return lastNumber_;
        hasLast_ = true;
        lastIsValue_ = false;
        lastNumber_ = rows_.addText(col_, std::move(text));
        return lastNumber_;
    }

private:
    static bool holdsNumbers(TFieldType type)
    {
        switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
        case ftFloat:
        case ftTime:
            return true;
        default:
            return false;
        }
    }

    QString shown(const QVariant& value) const
    {
        try {
            return field_->DisplayTextOf(field_->ConvertValue(value));
        } catch (const EConvertError&) {
            return QString();
        }
    }

    // The value's key among the values of its kind, read where the value lies.
    static bool keyOf(const QVariant& v, quint64& key, bool& whole)
    {
        switch (v.typeId()) {
        case QMetaType::Int:
            key = quint64(qint64(*static_cast<const int*>(v.constData())));
            whole = true;
            return true;
        case QMetaType::LongLong:
            key = quint64(*static_cast<const qlonglong*>(v.constData()));
            whole = true;
            return true;
        case QMetaType::Short:
            key = quint64(qint64(*static_cast<const short*>(v.constData())));
            whole = true;
            return true;
        case QMetaType::Double:
            std::memcpy(&key, v.constData(), sizeof key);
            whole = false;
            return true;
        default:
            return false;
        }
    }

    template <class Make>
    uint32_t memoized(const QVariant& v, Make&& make)
    {
        quint64 key = 0;
        bool whole = false;
        // Null and other values: their text, shared with the row before when it is the same.
        if (!keyOf(v, key, whole))
            return numberOfText(make());
        return numberOfKey(key, whole, make);
    }

    static constexpr int kTrialRows = 256;

    TField* field_;
    int col_;
    RowTexts& rows_;
    bool memo_;
    bool lookUp_ = true;
    int misses_ = 0;
    int looks_ = 0;
    QHash<quint64, uint32_t> wholes_;
    QHash<quint64, uint32_t> reals_;
    bool hasLast_ = false;
    bool lastIsValue_ = false;
    bool lastWhole_ = false;
    quint64 lastKey_ = 0;
    uint32_t lastNumber_ = 0;
};

// The texts of a row's 18 cells, for a pass over many rows: the fields behind them are looked
// up once (a long heart-rate unit has thousands of rows, and each lookup is a search by name),
// and the calculated cells show the values the split rules work out for the row.
class RowCellReader {
public:
    // With `factor`, the distance is Meter times that factor, as the read form computes it (for
    // rows read through the edit form, whose factor is a constant); else the row's unt_calc's.
    RowCellReader(TDataSet& zeit, RowTexts& rows, std::optional<double> factor = std::nullopt)
        : rows_(rows), factor_(factor)
    {
        columns_.reserve(ColumnCount - 1);
        for (int c = 0; c < ColumnCount - 1; ++c)
            columns_.emplace_back(zeit.FieldByName(QString::fromLatin1(kFields[c])), c, rows);
        meter_ = zeit.FieldByName(QStringLiteral("Meter"));
        calc_ = zeit.FieldByName(QStringLiteral("unt_calc"));
        metres_ = std::make_unique<ColumnTexts>(meter_, colMeter, rows);
    }

    // The data fields the cells read.
    std::vector<TField*> reads() const
    {
        std::vector<TField*> fields{meter_, calc_};
        for (const ColumnTexts& c : columns_)
            if (c.field()->FieldKind() == fkData)
                fields.push_back(c.field());
        return fields;
    }

    // Adds the row a pass stands on, with the values the split rules worked out for it (none
    // while they are not computed: the calculated cells stay empty).
    void addRow(const TorvSplitValues* derived)
    {
        std::array<uint32_t, ColumnCount> numbers;
        for (int c = 0; c < ColumnCount - 1; ++c) {
            ColumnTexts& column = columns_[size_t(c)];
            if (column.field()->FieldKind() == fkData)
                numbers[size_t(c)] = column.number();
            else if (!derived)
                numbers[size_t(c)] = column.numberOfText(QString());
            else if (c == colDistance)
                numbers[size_t(c)] = column.numberOf(distance());
            else
                numbers[size_t(c)] = column.numberOf(derivedValue(c, *derived));
        }
        // Column 17: the metres as a plain whole number.
        if (meter_->IsNull()) {
            numbers[colMeter] = metres_->numberOfText(QString());
        } else {
            const int metres = meter_->AsInteger();
            numbers[colMeter] =
                metres_->numberOfKey(quint64(qint64(metres)), true, [metres] { return QString::number(metres); });
        }
        rows_.addRow(numbers);
    }

private:
    // The distance in the sport's unit, as the split rules compute it.
    double distance() const
    {
        const double factor = factor_ ? *factor_ : (calc_->IsNull() ? 0.0 : calc_->AsFloat());
        return meter_->AsInteger() * factor;
    }

    static QVariant derivedValue(int col, const TorvSplitValues& v)
    {
        switch (col) {
        case colSplit:
            return v.split;
        case colMinKm:
            return v.minkm;
        case colKmh:
            return v.kmh;
        case colHDiff:
            return v.hdiffpkt;
        case colSteigung:
            return v.steigung;
        case colSplitDist:
            return v.splitmeter;
        default:
            return QVariant();
        }
    }

    RowTexts& rows_;
    std::optional<double> factor_;
    std::vector<ColumnTexts> columns_;
    TField* meter_ = nullptr;
    TField* calc_ = nullptr;
    std::unique_ptr<ColumnTexts> metres_;
};

// The statement's figures over the rows a pass hands over, as SQLite works them out from the
// stored values: whole numbers within 32 bits and speeds held as numbers. A value held
// otherwise leaves them to the statement.
class FigureReader {
public:
    explicit FigureReader(TDataSet& zeit)
        : zeit_(zeit), puls_(zeit.FieldByName(QStringLiteral("Puls"))),
          hdiff_(zeit.FieldByName(QStringLiteral("HDiff"))),
          tritt_(zeit.FieldByName(QStringLiteral("zei_trittfrequenz"))),
          kmh_(zeit.FieldByName(QStringLiteral("zei_importkmh")))
    {
    }

    void addRow()
    {
        if (!figures_)
            return;
        if (!zeit_.PassRowAsStored() || !whole(puls_, figures_->puls) || !whole(hdiff_, figures_->hdiff) ||
            !whole(tritt_, figures_->trittfrequenz) || !real(kmh_, figures_->importKmh))
            figures_.reset();
    }

    std::optional<RowFigures> figures() const { return figures_; }

private:
    static void extremes(RowFigures::Column& c, double v)
    {
        if (!c.max || v > *c.max)
            c.max = v;
        if (!c.min || v < *c.min)
            c.min = v;
    }

    static bool whole(const TField* f, RowFigures::Column& c)
    {
        const QVariant v = f->Value();
        if (v.isNull())
            return true;
        if (v.typeId() != QMetaType::Int)
            return false;
        const int n = *static_cast<const int*>(v.constData());
        extremes(c, n);
        c.sum += n;
        ++c.count;
        return true;
    }

    static bool real(const TField* f, RowFigures::Column& c)
    {
        const QVariant v = f->Value();
        if (v.isNull())
            return true;
        if (v.typeId() != QMetaType::Double)
            return false;
        extremes(c, *static_cast<const double*>(v.constData()));
        ++c.count;
        return true;
    }

    TDataSet& zeit_;
    const TField* puls_;
    const TField* hdiff_;
    const TField* tritt_;
    const TField* kmh_;
    std::optional<RowFigures> figures_ = RowFigures{};
};

// The cell texts of every visible row of a split dataset in its order, from one pass over its
// stored rows with the values the split rules work out for each, added to `rows`: the dataset
// does not move, and no row is computed as its current one. `each` runs after each row; at
// most `limit` rows are added (none: every one). With `figures`, they are worked out from the
// same rows.
void passRows(TorvServer& server, TDataSet& zeit, std::optional<double> factor, RowTexts& rows,
              const std::function<void()>& each = {}, int limit = -1, FigureReader* figures = nullptr)
{
    RowCellReader reader(zeit, rows, factor);
    server.forEachSplitRow(zeit, reader.reads(), [&](const TBookmark&, const TorvSplitValues* derived) {
        if (limit >= 0 && rows.count() >= limit)
            return;
        reader.addRow(derived);
        if (figures)
            figures->addRow();
        if (each)
            each();
    });
}

QString conditionLine(int datId)
{
    return QStringLiteral("Where (zei_id = ") + QString::number(datId) + QStringLiteral(") ");
}

}  // namespace

int columnWidth(int col)
{
    return col >= 0 && col < ColumnCount ? kWidths[col] : -1;
}

QString readSql(int datId, bool hrm, bool withFormat)
{
    return QStringLiteral("SELECT zeit.*,unit.unt_shortName,unit.unt_Name,unit.unt_calc") +
           (withFormat ? QStringLiteral(", unt_format") : QString()) +
           QStringLiteral(" FROM ((zeit INNER JOIN daten on (daten.dat_id = zeit.zei_id)) inner join sportart on "
                          "(daten.sportart = sportart.spo_id)) inner join unit on (sportart.spo_distance = "
                          "unit.unt_id) \r\n") +
           conditionLine(datId) + QStringLiteral("\r\n") + kindLines(hrm);
}

QString editSql(int datId, bool hrm)
{
    return QStringLiteral("SELECT zeit.*,\"\" as unt_shortName,\"\" as unt_Name,0.01 as unt_calc FROM zeit  \r\n") +
           conditionLine(datId) + QStringLiteral("\r\n") + kindLines(hrm);
}

QString statisticsCondition(int datId, bool hrm)
{
    return QStringLiteral("(zei_id = ") + QString::number(datId) + QStringLiteral(") and (zei_hrm = ") +
           (hrm ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(")");
}

QStringList headers(const QString& distanceLabel)
{
    return {QString(),
            QStringLiteral("    ") + distanceLabel,
            LoadStr(msg::ColZwischenzeit),
            LoadStr(msg::ColSplit),
            LoadStr(msg::ColMinKm),
            LoadStr(msg::ColKmh),
            LoadStr(msg::ColPuls),
            LoadStr(msg::ColMinPuls),
            LoadStr(msg::ColMaxPuls),
            LoadStr(msg::ColHoehe),
            LoadStr(msg::ColTrittfrequenz),
            LoadStr(msg::ColNotiz),
            LoadStr(msg::ColHDiff),
            LoadStr(msg::ColSteigung),
            LoadStr(msg::ColImportKmh),
            LoadStr(msg::ColTemperatur),
            LoadStr(msg::ColSplitDist),
            QString()};
}

std::optional<double> distanceFactor(TConnection& db, int datId)
{
    TQuery q;
    q.SetConnection(&db);
    q.AddField(QStringLiteral("unt_calc"), ftFloat);
    q.SetSQLText(QStringLiteral("SELECT unit.unt_calc FROM (daten inner join sportart on (daten.sportart = "
                                "sportart.spo_id)) inner join unit on (sportart.spo_distance = unit.unt_id) "
                                "WHERE daten.dat_id = ") +
                 QString::number(datId));
    q.Open();
    if (q.RecordCount() != 1)
        return std::nullopt;
    TField* calc = q.Field(0);
    return calc->IsNull() ? 0.0 : calc->AsFloat();
}

RowTexts::RowTexts(const QList<QStringList>& rows)
{
    reserve(int(rows.size()));
    // Each text of a column once, as a fill keeps them.
    std::array<QHash<QString, uint32_t>, ColumnCount> known;
    for (const QStringList& r : rows) {
        std::array<uint32_t, ColumnCount> numbers;
        for (int c = 0; c < ColumnCount; ++c) {
            const QString text = r.value(c);
            auto it = known[size_t(c)].constFind(text);
            if (it == known[size_t(c)].cend())
                it = known[size_t(c)].insert(text, addText(c, text));
            numbers[size_t(c)] = *it;
        }
        addRow(numbers);
    }
}

const QString& RowTexts::text(int row, int col) const
{
    static const QString none;
    if (row < 0 || row >= count_ || col < 0 || col >= ColumnCount)
        return none;
    return texts_[size_t(col)][numbers_[size_t(col)][size_t(row)]];
}

QStringList RowTexts::row(int row) const
{
    QStringList cells;
    cells.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        cells << text(row, c);
    return cells;
}

uint32_t RowTexts::addText(int col, QString text)
{
    std::vector<QString>& texts = texts_[size_t(col)];
    texts.push_back(std::move(text));
    return uint32_t(texts.size() - 1);
}

void RowTexts::addRow(const std::array<uint32_t, ColumnCount>& numbers)
{
    for (int c = 0; c < ColumnCount; ++c)
        numbers_[size_t(c)].push_back(numbers[size_t(c)]);
    ++count_;
}

void RowTexts::reserve(int rows)
{
    for (std::vector<uint32_t>& numbers : numbers_)
        numbers.reserve(size_t(std::max(rows, 0)));
}

Filled fill(TorvServer& server, TStringGrid& grid, TDataSet& zeit, const QString& distanceLabel,
            const std::function<void()>& step, std::optional<double> factor)
{
    grid.SetColCount(ColumnCount);
    // The rows of the last fill go; the grid holds the header alone.
    grid.CellSource = nullptr;
    grid.CellSourceTexts = nullptr;
    grid.ClearCells(1);
    grid.SetRows(0, headers(distanceLabel));
    for (int c = 0; c < ColumnCount; ++c)
        grid.SetColWidths(c, kWidths[c]);
    // The controls showing the split rows are told once, when the fill is done.
    const TControlsDisabled quiet(zeit);
    zeit.First();
    const int count = zeit.Active() ? zeit.RecordCount() : 0;
    auto rows = std::make_shared<RowTexts>();
    Filled filled;
    if (count > 0) {
        rows->reserve(count);
        // The edit form's rows, unfiltered, are the rows of the statistics' statement.
        std::optional<FigureReader> figures;
        if (factor && !zeit.Filtered())
            figures.emplace(zeit);
        passRows(server, zeit, factor, *rows, step, count, figures ? &*figures : nullptr);
        // Sums of whole numbers within 32 bits over fewer than 2^21 rows are exact in a double,
        // however SQLite adds them up.
        if (figures && rows->count() == zeit.RecordCount() && rows->count() < (1 << 21))
            filled.figures = figures->figures();
    }
    grid.SetRowCount(count > 0 ? count + 1 : 2);
    // The grid asks the texts for the cells it shows, and fits its columns to each text once.
    grid.CellSource = [rows](int col, int row) { return rows->text(row - 1, col); };
    grid.CellSourceTexts = [rows](int col, const std::function<void(const QString&)>& each) {
        for (const QString& text : rows->textsOf(col))
            each(text);
    };
    grid.InvalidateGrid();
    if (grid.RowCount() > 1)
        grid.SetFixedRows(1);
    filled.texts = std::move(rows);
    return filled;
}

QList<QStringList> dataRows(const TStringGrid& grid)
{
    QList<QStringList> rows;
    for (int r = 1; r < grid.RowCount(); ++r)
        rows << grid.Rows(r);
    return rows;
}

void openRowsOfUnit(TorvServer& server, TQuery& rows, int datId, bool hrm)
{
    rows.Close();
    rows.SetConnection(&server.orvDB);
    if (rows.FieldCount() == 0) {
        DeclareSplitFields(rows);
        rows.OnCalcFields = [&server](TDataSet* d) { server.zeitCalcFields(d); };
        rows.FieldByName(QStringLiteral("Meter"))->OnGetText = [&server](TField* f, QString& text, bool display) {
            server.zeitMeterGetText(f, text, display);
        };
    }
    rows.SetSQLText(readSql(datId, hrm, false));
    // The caller goes over every row right away (and the first row's calculated fields over
    // every row's splits): the open reads them all with their values, from one run.
    TReadAtOpen everyRow;
    everyRow.everyRow = true;
    rows.Open(everyRow);
}

RowTexts rowsOfUnit(TorvServer& server, TQuery& rows, int datId, bool hrm)
{
    openRowsOfUnit(server, rows, datId, hrm);
    RowTexts texts;
    if (rows.IsEmpty())
        return texts;
    texts.reserve(rows.RecordCount());
    passRows(server, rows, std::nullopt, texts);
    return texts;
}

QPixmap splitTypePicture(int type)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    if (type <= 0)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (type) {
    case 1:  // start: a green flag
    case 2:  // finish: a chequered flag
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(3, 2, 1.5, 12));
        if (type == 1) {
            p.setBrush(QColor(40, 150, 60));
            p.drawRect(QRectF(4.5, 2, 9, 6));
        } else {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 2; ++j) {
                    p.setBrush((i + j) % 2 ? Qt::white : Qt::black);
                    p.drawRect(QRectF(4.5 + i * 3, 2 + j * 3, 3, 3));
                }
        }
        break;
    case 3:  // stop: a blue dot
        p.setBrush(QColor(40, 90, 200));
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    case 4:  // uphill
        p.setBrush(QColor(200, 90, 30));
        p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(14, 14), QPointF(14, 3)}));
        break;
    case 5:  // downhill
        p.setBrush(QColor(30, 130, 170));
        p.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(14, 14), QPointF(2, 3)}));
        break;
    case 6: {  // hill
        QPainterPath hill(QPointF(1, 14));
        hill.quadTo(QPointF(8, -2), QPointF(15, 14));
        p.setBrush(QColor(90, 140, 60));
        p.drawPath(hill);
        break;
    }
    case 7:  // pause
        p.setBrush(QColor(70, 70, 80));
        p.drawRect(QRectF(4, 3, 3, 10));
        p.drawRect(QRectF(9, 3, 3, 10));
        break;
    default: {  // further types: their number on a grey tile
        p.setBrush(QColor(150, 155, 165));
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QString::number(type));
        break;
    }
    }
    return pm;
}

TImageList* newSplitTypeImages(QObject* owner)
{
    auto* list = new TImageList(owner, 16, 16);
    for (int i = 0; i < 12; ++i)
        list->Add(splitTypePicture(i));
    return list;
}

QPixmap unitSwitchMark()
{
    QPixmap pm(10, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 52, 72));
    p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}));
    return pm;
}

}  // namespace zwgrid
