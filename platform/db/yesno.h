#pragma once
// Yes/No columns. A column declared BOOLEAN (or another type a dataset makes a Boolean field of:
// BIT, YESNO) holds Yes (1) or No (0) and is never empty, as the engine the program was written
// for guaranteed without a word: the split page finds its rows by "zei_hrm = false", the
// statistics their training forms by "for_planung = false", and a row with an empty value would
// be found by neither filter.
//
// A new athlete database declares every such column "NOT NULL ON CONFLICT REPLACE DEFAULT 0"
// (or 1, where the data model gives Yes as the default): a row written without the value stores
// the default, and so does a value written empty, instead of the write failing. A database
// written before (by an earlier build, a conversion or by hand with sqlite3) declares them
// without, and may hold empty values: MendYesNoColumns, run once when such a file is opened,
// sets its empty values to No and gives each of its tables two triggers that do from then on
// what the declaration does in a new file. This is the one place that decides which columns are
// Yes/No (IsYesNoType, which the datasets' fields and the SQL translator call too) and what a
// stored value means; no query asks "IS NULL" of a Yes/No column.
//
// A value other than 0 or 1, written by hand or by another program, is made the Yes or No it
// reads as at the next open, so that a field, a filter and SQL read it alike: a number other
// than 0 (-1, the old engine's Yes; 2; 1.5) is Yes; a text (or a blob's bytes read as text) is
// Yes when it is one of the words "true", "wahr", "yes", "ja", "on" (in any case) or begins with
// a number other than 0, so "x" is No; an empty value is No. Finding such values takes a pass
// over every row, which a file of ten years of samples makes long; the file's user version
// therefore keeps the change counter of the file after the last pass (or a close that wrote
// only what the program writes), and while the counter has not moved no pass is made.
#include <QString>

#include <vector>

class TConnection;

struct TYesNoColumn {
    QString table;
    QString column;
    // The value a row written without one gets: the declared default read as Yes or No; No
    // when the column declares none.
    bool defaultYes = false;
    // Declared NOT NULL: the database itself keeps the column from being empty.
    bool declaredNotNull = false;
};

// True when a declared column type makes a Yes/No (Boolean) field of a dataset.
bool IsYesNoType(const QString& declaredType);

// A Yes/No column's declared default (as the catalogue writes it; null: none) read as Yes or No:
// No when it declares none. A new row of a dataset shows this before it is saved.
bool YesNoDefault(const QString& declaredDefault);

// The Yes/No columns of the open database's tables, from its catalogue, in table and column
// order.
std::vector<TYesNoColumn> YesNoColumns(TConnection& connection);

// Makes every Yes/No column of the open database hold Yes or No. A column the database keeps
// from being empty by its declaration is left as it is; for the others, in a table whose
// triggers are missing or out of date, the empty values become No and the triggers are
// (re)made, which from then on store the column's default for a value written empty or not at
// all. Asks only the catalogue when nothing needs mending, so a mended file opens without a
// pass over its rows. Runs in one transaction: on any failure it is rolled back, the file stays
// as it was, and EDatabaseError names the table and the reason. Every value other than 0 or 1
// is made Yes or No (above) in the same transaction, unless the file's stamp shows that
// nothing has written it since its last pass.
void MendYesNoColumns(TConnection& connection);

// Before the connection closes a file MendYesNoColumns found holding only Yes or No: when only
// this connection has written it since, the stamp takes the file's new change counter, so the
// next open needs no pass over its rows. Never fails; a file that cannot be written keeps the
// stamp it has.
void KeepYesNoStamp(TConnection& connection);
