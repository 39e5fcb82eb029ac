#pragma once
// The links between tables that a schema declares: a column that names a row of another table
// (REFERENCES), and what its ON DELETE clause says becomes of the naming rows when that row is
// deleted. Read from SQLite's own catalogue of the schema (pragma_foreign_key_list), so that a
// script's links are read as SQLite reads them, whether or not foreign keys are enforced.
#include <QString>

#include <vector>

struct TDeclaredLink {
    enum TOnDelete { odNoAction, odRestrict, odCascade, odSetNull, odSetDefault };
    QString table;  // the table whose column names rows of the other
    QString column;
    QString parentTable;
    QString parentColumn;  // the column named; the parent's key where the link names none
    TOnDelete onDelete = odNoAction;
};

// The links that the CREATE statements of `script` declare, table by table in the order of the
// catalogue, each table's links in their declared order. The script runs in a private database in
// memory; one it cannot run raises EDatabaseError with SQLite's reason.
std::vector<TDeclaredLink> DeclaredLinks(const QString& script);
