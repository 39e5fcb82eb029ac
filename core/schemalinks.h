#pragma once
// The links between the tables of an athlete database as the program declares them: the
// REFERENCES of the template's schema (resources/db/schema.sql), compiled into the program, so
// that a file written before the links were declared is read by the same rules as a new one. A
// link names a row of its parent table by the parent's key; its ON DELETE says whether the naming
// rows belong to that row and go with it (CASCADE: a unit's splits) or keep it (RESTRICT: the
// sport of a unit, a best time or a block). The delete rules (deleterules.cpp), the checks before
// a lookup row's delete and the keys of new rows read them here, so that a table added with its
// links is covered by its declaration alone.
#include <QString>
#include <QVariant>

#include <vector>

#include "platform/db/declaredlinks.h"

class TConnection;

// Every link of the schema, read once.
const std::vector<TDeclaredLink>& SchemaLinks();
// The links that name rows of `table` (its name in any case).
std::vector<TDeclaredLink> LinksTo(const QString& table);

// Whether a row of the file names the row of `table` whose key is `key` through a link that keeps
// it (any link but CASCADE): such a row is not deleted, nor its key changed. Asks the file, not a
// dataset's snapshot, so that rows written elsewhere count too.
bool RowNamedByOthers(TConnection& db, const QString& table, const QVariant& key);

// The highest key of `table` that a row of the file names, 0 when none. Values past a 32-bit key
// never become keys and are not counted.
qint64 HighestNamedKey(TConnection& db, const QString& table);

// The key of a new row of `table` (keys the program gives: blocks, lookup rows): one above the
// table's own keys and above every key a row of the file names, so that a new row never takes
// over rows left naming a key no row has.
qint64 NewKeyOf(TConnection& db, const QString& table, const QString& keyColumn);

// The keys the database gives (AUTOINCREMENT: units, equipment, plans, routes, units of measure)
// lie above every key a row of the file names: a table whose key sequence lags behind such rows
// has it moved up to them, in one transaction. Run at open; without a lag it only reads the
// highest value of each link's column (through its index where it has one) and writes nothing.
// A file that cannot be written is left as it is.
void KeepNewKeysAboveNamedKeys(TConnection& db);
