#include "core/navigatorlists.h"

#include <algorithm>
#include <cmath>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvtools.h"
#include "core/programkeys.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/sqlreader.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/registry.h"

bool NavShowWeeks()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKey(QString::fromLatin1(kProgramRegistryKey), true) ||
        !reg.ValueExists(QStringLiteral("navShowWeeks")))
        return true;
    try {
        return reg.ReadBool(QStringLiteral("navShowWeeks"));
    } catch (const ERegistryException&) {
        return true;  // a value that is no Boolean does not hide the weeks
    }
}

void TOverviewList::Clear()
{
    units_.clear();
    rows_.clear();
    byUnit_.clear();
    sports_.clear();
    db_ = nullptr;
}

void TOverviewList::read(const QString& condition, const QVariantList& params, std::vector<Unit>& into)
{
    // The sports with their distance unit first, a handful of rows: a unit is listed with its
    // sport's factor and short name. A unit whose sport is missing (none, or one the file no
    // longer has) is listed all the same, without a sport or picture, so that the user
    // finds it and can choose its sport; its distance is shown in metres, as is that of a unit
    // whose sport has lost its distance unit. The units themselves are then read in one plain pass of
    // their own table and put in date order here, which costs the file neither a join per unit
    // nor a sort of whole rows.
    sports_.clear();
    {
        TSqlReader s(*db_, QStringLiteral("SELECT sportart.spo_id, unit.unt_calc, unit.unt_shortname, unit.unt_id FROM "
                                          "sportart LEFT JOIN unit ON sportart.Spo_distance = unit.unt_id"));
        while (s.Next())
            sports_.insert(s.AsInteger(0), Sport{s.IsNull(1), s.AsFloat(1), s.AsString(2), !s.IsNull(3)});
    }
    const size_t first = into.size();
    // The whole list is made room for at once: growing it unit by unit moves every unit read
    // so far, again and again.
    if (condition.isEmpty())
        into.reserve(first + size_t(std::max(
                                 0, db_->ExecuteNativeScalar(QStringLiteral("SELECT count(*) FROM daten")).toInt())));
    TSqlReader q(*db_, QStringLiteral("SELECT dat_Id, Datum, startzeit, Sportart FROM daten") + condition, params);
    // A unit mostly has the sport of the unit before it, which is compared first.
    int lastSportId = 0;
    bool lastSportListed = false;
    bool lastSportRead = false;
    while (q.Next()) {
        const bool sportNull = q.IsNull(3);
        const int sportId = sportNull ? 0 : q.AsInteger(3);
        if (!lastSportRead || sportId != lastSportId) {
            lastSportId = sportId;
            lastSportListed = sports_.contains(sportId);
            lastSportRead = true;
        }
        Unit& u = into.emplace_back();
        u.id = q.AsInteger(0);
        u.day = q.AsFloat(1);
        u.startNull = q.IsNull(2);
        u.start = u.startNull ? 0 : q.AsFloat(2);
        u.sport = sportId;
        u.sportListed = !sportNull && lastSportListed;
    }
    // Units of the same day and start stay in the order of the file, the newest last. Units
    // entered day after day come in order already.
    if (!std::is_sorted(into.begin() + std::ptrdiff_t(first), into.end(), before)) {
        // The order is found on small records of the sort keys and the place in the file, and
        // the units are then moved once each.
        struct Order {
            double day;
            double start;
            bool startNull;
            size_t index;
        };
        std::vector<Order> order;
        order.reserve(into.size() - first);
        for (size_t i = first; i < into.size(); ++i)
            order.push_back({into[i].day, into[i].start, into[i].startNull, i});
        // As before() orders, and among equals by the place in the file.
        std::sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
            if (a.day != b.day)
                return a.day < b.day;
            if (a.startNull != b.startNull)
                return a.startNull;
            if (!a.startNull && a.start != b.start)
                return a.start < b.start;
            return a.index < b.index;
        });
        std::vector<Unit> sorted;
        sorted.reserve(into.size());
        for (size_t i = 0; i < first; ++i)
            sorted.push_back(std::move(into[i]));
        for (const Order& o : order)
            sorted.push_back(std::move(into[o.index]));
        into.swap(sorted);
    }
    // The week is worked out when the day changes.
    double weekDay = -1;
    int week = 0;
    for (size_t i = first; i < into.size(); ++i) {
        Unit& u = into[i];
        if (std::floor(u.day) != weekDay) {
            weekDay = std::floor(u.day);
            week = WeekOfTheYear(u.day);
        }
        u.week = week;
    }
}

void TOverviewList::layout()
{
    rows_.clear();
    rows_.reserve(units_.size() + (showWeeks_ ? units_.size() / 3 + 1 : 0));
    byUnit_.clear();
    byUnit_.reserve(qsizetype(units_.size()));
    int previousWeek = -1;
    for (size_t i = 0; i < units_.size(); ++i) {
        const Unit& u = units_[i];
        // A week row leads the list and stands wherever the week of the unit before differs.
        if (showWeeks_ && (i == 0 || previousWeek != u.week))
            rows_.push_back(-1 - u.week);
        byUnit_.insert(u.id, int(rows_.size()));
        rows_.push_back(int(i));
        previousWeek = u.week;
    }
}

// The list's order, as the query's ORDER BY datum, startzeit sorts (no start time first).
bool TOverviewList::before(const Unit& a, const Unit& b)
{
    if (a.day != b.day)
        return a.day < b.day;
    if (a.startNull != b.startNull)
        return a.startNull;
    return !a.startNull && a.start < b.start;
}

void TOverviewList::Fill(TConnection& db, bool showWeeks, const TFormatSettings& fs)
{
    Clear();
    db_ = &db;
    showWeeks_ = showWeeks;
    fs_ = fs;
    // Read forwards once: the list keeps the values, not a dataset of every unit.
    read(QString(), {}, units_);
    layout();
}

bool TOverviewList::Refresh(int unitId)
{
    if (!db_)
        return false;
    const auto old = std::find_if(units_.begin(), units_.end(), [unitId](const Unit& u) { return u.id == unitId; });
    if (old != units_.end())
        units_.erase(old);
    std::vector<Unit> now;
    read(QStringLiteral(" WHERE dat_Id = ?"), {unitId}, now);
    if (!now.empty()) {
        // After the units of the same date and time: a new unit comes last among them.
        const auto at = std::upper_bound(units_.begin(), units_.end(), now.front(), before);
        units_.insert(at, std::move(now.front()));
    }
    layout();
    return true;
}

const TOverviewList::Unit& TOverviewList::details(size_t index)
{
    Unit& u = units_[index];
    if (u.detailsRead || !db_ || !db_->Connected())
        return u;
    // The units of the list's block of kDetailsPage around this one are asked in one question:
    // the list shows a screen of neighbouring units at once, and a question per unit costs more
    // than the reading. The statement has a place for every unit of a block, so that one
    // prepared statement serves every block; a block's units already read fill the places again.
    const size_t first = index - index % kDetailsPage;
    const size_t last = std::min(units_.size(), first + kDetailsPage);
    QVariantList ids;
    QHash<int, size_t> unread;
    for (size_t i = first; i < last; ++i)
        if (!units_[i].detailsRead) {
            ids << units_[i].id;
            unread.insert(units_[i].id, i);
        }
    while (ids.size() < qsizetype(kDetailsPage))
        ids << ids.front();
    static const QString sql = [] {
        QString marks = QStringLiteral("?");
        for (size_t i = 1; i < kDetailsPage; ++i)
            marks += QStringLiteral(", ?");
        return QStringLiteral("SELECT dat_Id, Ort, Meter, EXISTS (SELECT 1 FROM zeit WHERE zei_Id = daten.dat_Id) "
                              "FROM daten WHERE dat_Id IN (") +
               marks + QLatin1Char(')');
    }();
    TSqlReader q(*db_, sql, ids);
    while (q.Next()) {
        const auto at = unread.constFind(q.AsInteger(0));
        if (at == unread.constEnd())
            continue;
        Unit& read = units_[at.value()];
        const Sport sport = sports_.value(read.sport);
        read.place = q.AsString(1);
        // The distance in the sport's unit, none without metres or a factor; in metres without
        // the sport or its unit.
        if (!read.sportListed || !sport.unitKnown)
            read.distance = q.IsNull(2) ? 0.0 : q.AsFloat(2);
        else
            read.distance = q.IsNull(2) || sport.calcNull ? 0.0 : q.AsFloat(2) * sport.calc;
        read.hasSplits = q.AsInteger(3) != 0;
    }
    // A unit gone from the file meanwhile shows no place, no distance and no marker.
    for (const size_t i : unread)
        units_[i].detailsRead = true;
    return u;
}

QString TOverviewList::Text(int row, int column)
{
    if (row < 0 || row >= Count())
        return QString();
    const int index = rows_[size_t(row)];
    if (index < 0) {
        if (column == ocDate)
            return LoadStr(msg::WeekRow) + QLatin1Char(' ') + QString::number(-1 - index);
        return column == ocUnitId ? QStringLiteral("-1") : QString();
    }
    Unit& r = units_[size_t(index)];
    switch (column) {
    case ocDate:
        return FormatDateTime(fs_.ShortDateFormat, r.day, fs_);
    case ocPlace:
        return details(size_t(index)).place;
    case ocDistance: {
        // One decimal at most, with its leading zero: 61 m show "0,1 km", a few metres "0 km".
        // Without its sport, or the sport's unit, the distance is shown in metres.
        if (!r.sportListed || !sports_.value(r.sport).unitKnown)
            return QString::number(qint64(details(size_t(index)).distance)) + QStringLiteral(" m");
        return DistanceToStr(QStringLiteral("0.#"), details(size_t(index)).distance, fs_) + QLatin1Char(' ') +
               sports_.value(r.sport).name;
    }
    case ocUnitId:
        return QString::number(r.id);
    case ocSplitId:
        return details(size_t(index)).hasSplits ? QString::number(r.id) : QString();
    case ocSportId:
        return r.sportListed ? QString::number(r.sport) : QString();
    default:
        return QString();
    }
}

QString NavSearchSql(TSearchField field)
{
    // Date and duration are numbers in the file: they are compared as the list shows them
    // (a date "15.03.2005", a duration "00:45:00" or "0:45:00").
    switch (field) {
    case sfDatum:
        return QStringLiteral("Select * From daten Where Format(Datum, \"Short Date\") Like :muster Order By datum");
    case sfMeter:
        return QStringLiteral("Select * From daten Where Meter Like :muster Order By datum");
    case sfZeit:
        return QStringLiteral("Select * From daten Where (Format(Zeit, \"hh:nn:ss\") Like :muster "
                              "Or Format(Zeit, \"h:nn:ss\") Like :muster) Order By datum");
    case sfOrt:
    default:
        return QStringLiteral("Select * From daten Where Ort Like :muster Order By datum");
    }
}

QString NavSearchPattern(const QString& typed)
{
    return typed + QLatin1Char('%');
}

QString RouteFilter(const QString& typed)
{
    QString text = typed;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("[Name] LIKE '") + text + QStringLiteral("%'");
}

TDateTime ArchiveLimit(TDateTime today)
{
    return std::floor(today) - 100;
}

QList<TBlockTreeNode> BlockTreeNodes(TConnection& db, bool hideArchive, TDateTime today, const TFormatSettings& fs)
{
    // Blocks are compared by the day they were created on, as date values.
    QString sql = QStringLiteral(
        "Select trainingsblock.trb_id, trainingsblock.trb_Name, trainingsblock.trb_created, daten.dat_Id, "
        "daten.Datum, daten.Sportart, sportart.spo_name from (trainingsblock inner join daten on (trainingsblock.trb_id = "
        "daten.trainingsblock)) left join sportart on (daten.sportart = sportart.spo_id)");
    if (hideArchive)
        sql += QStringLiteral(" where trainingsblock.trb_created >= :grenze");
    sql += QStringLiteral(" order by trainingsblock.trb_created, trainingsblock.trb_id, datum, startzeit");
    const TDateTime limit = ArchiveLimit(today);
    TQuery q;
    q.SetConnection(&db);
    q.SetSQLText(sql);
    if (hideArchive)
        q.ParamByName(QStringLiteral("grenze"))->SetAsDateTime(limit + 1);
    q.Open();
    TField* block = q.FieldByName(QStringLiteral("trb_id"));
    TField* blockName = q.FieldByName(QStringLiteral("trb_Name"));
    TField* created = q.FieldByName(QStringLiteral("trb_created"));
    TField* unit = q.FieldByName(QStringLiteral("dat_Id"));
    TField* datum = q.FieldByName(QStringLiteral("Datum"));
    TField* sportName = q.FieldByName(QStringLiteral("spo_name"));
    TField* sport = q.FieldByName(QStringLiteral("Sportart"));
    QList<TBlockTreeNode> nodes;
    nodes.reserve(q.RecordCount() * 11 / 10 + 1);
    bool first = true;
    int previousBlock = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int blockId = block->AsInteger();
        if (first || blockId != previousBlock) {
            TBlockTreeNode b;
            b.kind = TBlockTreeNode::Block;
            b.Id = -blockId;
            b.Text = blockName->AsString();
            b.Archived = std::floor(created->AsDateTime()) <= limit;
            nodes.append(b);
            previousBlock = blockId;
            first = false;
        }
        TBlockTreeNode u;
        u.Id = unit->AsInteger();
        // A unit whose sport is missing is listed with no sport name and the default picture.
        u.SportId = sportName->IsNull() ? -1 : sport->AsInteger();
        u.Text =
            sportName->AsString() + QStringLiteral(" - ") + FormatDateTime(fs.ShortDateFormat, datum->AsDateTime(), fs);
        nodes.append(u);
    }
    q.Close();
    return nodes;
}

QList<TSportPicture> SportPictures(TConnection& db)
{
    TQuery q;
    q.SetConnection(&db);
    q.SetSQLText(QStringLiteral("Select Spo_Id, Spo_Image From sportart Order By Spo_Id"));
    q.Open();
    QList<TSportPicture> pictures;
    for (q.First(); !q.Eof(); q.Next()) {
        TSportPicture p;
        p.SportId = q.Field(0)->AsInteger();
        const QByteArray bytes = q.Field(1)->AsBytes();
        if (!bytes.isEmpty()) {
            QImage img = BlobToImage(bytes);
            if (!img.isNull()) {
                // White is the pictures' transparent colour.
                img = img.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < img.height(); ++y) {
                    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                    for (int x = 0; x < img.width(); ++x)
                        if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu)
                            line[x] = 0;
                }
                p.Picture = img;
            }
        }
        pictures.append(p);
    }
    q.Close();
    return pictures;
}
