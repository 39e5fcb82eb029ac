#include "core/zwgrid.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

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

// A field's display text by its value, for a pass over many rows. A heart-rate recording
// repeats its pulses, heights, cadences and speeds thousands of times: each value is formatted
// once, and the rows that repeat it share the one text rather than a copy of their own. Only a
// number or time field without a text handler is looked up, and only a value held as a number:
// its display text depends on nothing else while the pass runs.
class DisplayTexts {
public:
    explicit DisplayTexts(TField* field) : field_(field), memo_(!field->OnGetText && holdsNumbers(field->DataType())) {}

    TField* field() const { return field_; }

    // The text of the value the field holds in the row being read.
    QString text()
    {
        if (!memo_)
            return field_->DisplayText();
        return memoized(field_->Value(), [this] { return field_->DisplayText(); });
    }

    // The text of a value worked out for the row (a calculated field's), as the field shows it
    // once it holds the value: empty where the field cannot hold it. The split rules' calculated
    // fields have no text handler.
    QString textOf(const QVariant& value)
    {
        if (!memo_)
            return shown(value);
        return memoized(value, [&] { return shown(value); });
    }

    // The same without looking the value up: for values that seldom repeat.
    QString shown(const QVariant& value) const
    {
        try {
            return field_->DisplayTextOf(field_->ConvertValue(value));
        } catch (const EConvertError&) {
            return QString();
        }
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

    template <class Make>
    QString memoized(const QVariant& v, Make&& make)
    {
        quint64 key = 0;
        QHash<quint64, QString>* texts = nullptr;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            key = quint64(v.toLongLong());
            texts = &wholes_;
            break;
        case QMetaType::Double: {
            const double d = v.toDouble();
            std::memcpy(&key, &d, sizeof key);
            texts = &numbers_;
            break;
        }
        default:
            return make();
        }
        // A recording's neighbouring rows mostly repeat the value: that one needs no search.
        if (texts == lastTexts_ && key == lastKey_)
            return lastText_;
        auto it = texts->constFind(key);
        if (it == texts->cend())
            it = texts->insert(key, make());
        lastTexts_ = texts;
        lastKey_ = key;
        lastText_ = *it;
        return lastText_;
    }

    TField* field_;
    bool memo_;
    QHash<quint64, QString> wholes_;
    QHash<quint64, QString> numbers_;
    const QHash<quint64, QString>* lastTexts_ = nullptr;
    quint64 lastKey_ = 0;
    QString lastText_;
};

// The texts of a row's 18 cells, for a pass over many rows: the fields behind them are looked
// up once (a long heart-rate unit has thousands of rows, and each lookup is a search by name),
// and the calculated cells show the values the split rules work out for the row.
class RowCellReader {
public:
    // With `factor`, the distance is Meter times that factor, as the read form computes it (for
    // rows read through the edit form, whose factor is a constant); else the row's unt_calc's.
    explicit RowCellReader(TDataSet& zeit, std::optional<double> factor = std::nullopt) : factor_(factor)
    {
        fields_.reserve(ColumnCount - 1);
        for (int c = 0; c < ColumnCount - 1; ++c)
            fields_.emplace_back(zeit.FieldByName(QString::fromLatin1(kFields[c])));
        meter_ = zeit.FieldByName(QStringLiteral("Meter"));
        calc_ = zeit.FieldByName(QStringLiteral("unt_calc"));
    }

    // The data fields the cells read.
    std::vector<TField*> reads() const
    {
        std::vector<TField*> fields{meter_, calc_};
        for (const DisplayTexts& f : fields_)
            if (f.field()->FieldKind() == fkData)
                fields.push_back(f.field());
        return fields;
    }

    // The cell texts of the row a pass stands on, with the values the split rules worked out for
    // it (none while they are not computed: the calculated cells stay empty).
    QStringList cells(const TorvSplitValues* derived)
    {
        QStringList cells;
        cells.reserve(ColumnCount);
        for (int c = 0; c < ColumnCount - 1; ++c) {
            DisplayTexts& f = fields_[size_t(c)];
            if (f.field()->FieldKind() == fkData)
                cells << f.text();
            else if (!derived)
                cells << QString();
            else if (c == colDistance)
                cells << f.shown(distance());
            else
                cells << f.textOf(derivedValue(c, *derived));
        }
        cells << (meter_->IsNull() ? QString() : QString::number(meter_->AsInteger()));
        return cells;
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

    std::optional<double> factor_;
    std::vector<DisplayTexts> fields_;
    TField* meter_ = nullptr;
    TField* calc_ = nullptr;
};

// The cell texts of every visible row of a split dataset in its order, from one pass over its
// stored rows with the values the split rules work out for each: the dataset does not move, and
// no row is computed as its current one. `each` gets every row's texts.
void passRows(TorvServer& server, TDataSet& zeit, std::optional<double> factor,
              const std::function<void(QStringList&& cells)>& each)
{
    RowCellReader reader(zeit, factor);
    server.forEachSplitRow(zeit, reader.reads(),
                           [&](const TBookmark&, const TorvSplitValues* derived) { each(reader.cells(derived)); });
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

QList<QStringList> fill(TorvServer& server, TStringGrid& grid, TDataSet& zeit, const QString& distanceLabel,
                        const std::function<void()>& step, std::optional<double> factor)
{
    grid.SetColCount(ColumnCount);
    if (grid.RowCount() > 1)
        grid.SetRows(1, QStringList());
    grid.SetRows(0, headers(distanceLabel));
    for (int c = 0; c < ColumnCount; ++c)
        grid.SetColWidths(c, kWidths[c]);
    // The controls showing the split rows are told once, when the fill is done.
    const TControlsDisabled quiet(zeit);
    zeit.First();
    const int count = zeit.Active() ? zeit.RecordCount() : 0;
    grid.SetRowCount(count > 0 ? count + 1 : 2);
    if (count == 0)
        grid.SetRows(1, QStringList());
    QList<QStringList> rows;
    rows.reserve(count);
    if (count > 0) {
        passRows(server, zeit, factor, [&](QStringList&& cells) {
            if (rows.size() == count)
                return;
            rows << std::move(cells);
            grid.SetRows(int(rows.size()), rows.back());
            if (step)
                step();
        });
    }
    if (grid.RowCount() > 1)
        grid.SetFixedRows(1);
    if (count == 0)
        rows << grid.Rows(1);
    return rows;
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

QList<QStringList> rowsOfUnit(TorvServer& server, TQuery& rows, int datId, bool hrm)
{
    openRowsOfUnit(server, rows, datId, hrm);
    QList<QStringList> cells;
    if (rows.IsEmpty())
        return cells;
    cells.reserve(rows.RecordCount());
    passRows(server, rows, std::nullopt, [&](QStringList&& row) { cells << std::move(row); });
    return cells;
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
