/*
 * Reads the planner's routes, maps and markers into memory once, in Open, and answers every later
 * query by scanning those rows. Routes joins routes to maps and sorts them by name. Route finds
 * one route with an optional map name. Markers and ChosenMarkers filter the markers by route.
 * MyWayFolder gives the folder from the registry, and MyWayMarkerList renders the chosen ids as a
 * text list.
 */
#include "exchange/mywayplanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/office/officemessages.h"
#include "platform/vcl/registry.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("MyWayPlanner", text);
}

// An empty cell gives an empty string without asking the value for its text.
QString textOf(const TableValue& v)
{
    return v.IsEmpty() ? QString() : v.AsText();
}

// The values follow MyWayMarker's order: id, route id, meter, text, z.
MyWayMarker markerOf(const AccessTable& t, int r)
{
    return {AccessInteger(t.Value(r, QStringLiteral("markr_markrID"))),
            AccessInteger(t.Value(r, QStringLiteral("markr_strecID"))),
            AccessInteger(t.Value(r, QStringLiteral("markr_meter"))), textOf(t.Value(r, QStringLiteral("markr_text"))),
            AccessInteger(t.Value(r, QStringLiteral("markr_z")))};
}

}  // namespace

QString MyWayFolder()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // A missing key gives an empty folder, which Open reports as not entered.
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\Software\\ZED1")))
        return QString();
    return reg.ReadString(QStringLiteral("DIZPath"));
}

QString MyWayDatabaseFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("myway.mdb"));
}

QString MyWayMarkerList(const QList<int>& ids)
{
    // Starts with -1, so the list is never empty: ids 3 and 7 give "-1,3,7", and no ids give "-1".
    QString list = QStringLiteral("-1");
    for (int id : ids)
        list += QLatin1Char(',') + QString::number(id);
    return list;
}

OfficeResult<MyWayPlanner> MyWayPlanner::Open(const QString& folder)
{
    // A folder made only of spaces counts as not entered.
    if (folder.trimmed().isEmpty())
        return OfficeError{tr("Der Ordner des Routenplaners MyWay ist nicht eingetragen "
                              "(HKEY_LOCAL_MACHINE\\Software\\ZED1, Wert \"DIZPath\"). Ist MyWay installiert?"),
                           QString()};
    const QString file = MyWayDatabaseFile(folder);
    if (!QFileInfo::exists(file))
        return OfficeError{tr("Die Datenbank des Routenplaners MyWay \"%1\" wurde nicht gefunden.").arg(file),
                           QString()};
    auto db = AccessDatabase::Open(file);
    if (!db.Ok())
        return db.Error();
    MyWayPlanner p;
    // Each of the three tables must load; the first one that fails ends Open with its error, and
    // no planner is returned.
    for (auto [name, target] : {std::pair{"strec", &p.strec_}, {"karte", &p.karte_}, {"markr", &p.markr_}}) {
        auto t = db.Value()->Table(QString::fromLatin1(name));
        if (!t.Ok())
            return t.Error();
        *target = std::move(t.Value());
    }
    return p;
}

bool MyWayPlanner::Route(int routeId, MyWayRoute& route) const
{
    // Only the first row with the id is used.
    for (int r = 0; r < strec_.rows.size(); ++r) {
        if (AccessInteger(strec_.Value(r, QStringLiteral("strec_strecID"))) != routeId)
            continue;
        route.id = routeId;
        route.name = textOf(strec_.Value(r, QStringLiteral("strec_name")));
        route.length = AccessInteger(strec_.Value(r, QStringLiteral("strec_laenge")));
        route.mapName.clear();
        const TableValue map = strec_.Value(r, QStringLiteral("strec_karteID"));
        // Without a map id the map name stays empty; if several maps match, the last one wins.
        for (int k = 0; k < karte_.rows.size(); ++k)
            if (!map.IsEmpty() && AccessInteger(karte_.Value(k, QStringLiteral("karte_karteID"))) == AccessInteger(map))
                route.mapName = textOf(karte_.Value(k, QStringLiteral("karte_name")));
        return true;
    }
    return false;
}

QVector<MyWayRoute> MyWayPlanner::Routes() const
{
    // The inner join of routes and maps: one row per route and matching map.
    QVector<MyWayRoute> routes;
    for (int r = 0; r < strec_.rows.size(); ++r) {
        const TableValue map = strec_.Value(r, QStringLiteral("strec_karteID"));
        // A route without a map id, or whose id matches no map, is left out; a route that matches
        // two maps appears twice.
        if (map.IsEmpty())
            continue;
        for (int k = 0; k < karte_.rows.size(); ++k) {
            const TableValue id = karte_.Value(k, QStringLiteral("karte_karteID"));
            if (id.IsEmpty() || AccessInteger(id) != AccessInteger(map))
                continue;
            routes.append({AccessInteger(strec_.Value(r, QStringLiteral("strec_strecID"))),
                           textOf(strec_.Value(r, QStringLiteral("strec_name"))),
                           textOf(karte_.Value(k, QStringLiteral("karte_name"))),
                           AccessInteger(strec_.Value(r, QStringLiteral("strec_laenge")))});
        }
    }
    // stable_sort keeps routes with equal names in table order.
    std::stable_sort(routes.begin(), routes.end(), [](const MyWayRoute& a, const MyWayRoute& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return routes;
}

QVector<MyWayMarker> MyWayPlanner::Markers(int routeId) const
{
    QVector<MyWayMarker> markers;
    for (int r = 0; r < markr_.rows.size(); ++r)
        if (AccessInteger(markr_.Value(r, QStringLiteral("markr_strecID"))) == routeId)
            markers.append(markerOf(markr_, r));
    return markers;
}

QVector<MyWayMarker> MyWayPlanner::ChosenMarkers(int routeId, const QList<int>& ids) const
{
    QVector<MyWayMarker> chosen;
    // Filtering through Markers drops ids that belong to other routes, and each marker is taken
    // once even if its id is listed twice; sorting by id then replaces file order.
    for (const MyWayMarker& m : Markers(routeId))
        if (ids.contains(m.id))
            chosen.append(m);
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const MyWayMarker& a, const MyWayMarker& b) { return a.id < b.id; });
    return chosen;
}
