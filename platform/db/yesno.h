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
// without, and may hold empty values: MendYesNoColumns, run when such a file is opened, sets
// its empty values to No, and the triggers below do from then on what the declaration does in a
// new file. This is the one place that decides which columns are
// Yes/No (IsYesNoType, which the datasets' fields and the SQL translator call too) and what a
// stored value means; no query asks "IS NULL" of a Yes/No column.
//
// A value other than 0 or 1, written by hand or by another program, reads as Yes or No alike in
// a field, a filter and SQL, because the file never keeps it: a number other than 0 (-1, the old
// engine's Yes; 2; 1.5) is Yes; a text (or a blob's bytes read as text) is Yes when it is one of
// the words "true", "wahr", "yes", "ja", "on" (in any case) or begins with a number other than
// 0, so "x" is No. Every table with Yes/No columns carries two triggers that make such a value
// (and an empty one, the column's default) the Yes or No it reads as the moment any writer
// stores it, and an index over just the rows that hold such a value, which SQLite keeps for
// every writer, also one that runs without triggers. The open looks into that index, a seek,
// and mends what it finds; only a file that never had these guards (written by an earlier build
// or by hand) is read whole, once.
#include <QString>

#include <functional>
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

// Makes every Yes/No column of the open database hold Yes or No and keeps it so: the empty
// values of a file written before the columns were declared never empty become No, every other
// value the Yes or No it reads as, and each table's guards (above) are made where they are
// missing or out of date. Asks only the catalogue and each table's index when nothing needs
// mending, and writes nothing then. `beforeReadingEveryRow` runs before a pass over every row
// of a table whose index is missing, the one pass such a file takes, so that the caller can
// show that the open takes a while. Runs in one write transaction, its lock taken before the
// first step: on any failure it is rolled back, the file stays as it was, and EDatabaseError
// names the table and the reason.
void MendYesNoColumns(TConnection& connection, const std::function<void()>& beforeReadingEveryRow = {});

// Many rows written in one write transaction by a writer that keeps their Yes/No values itself
// (an import's units and samples, a conversion), made inside the transaction: while the scope
// lives the connection runs no trigger, since a trigger's run costs a row about what writing it
// costs, unless the file holds triggers other than the guards (another program's, which must
// run). Hold, called before the commit, makes a value the rows were written with other than 0
// and 1 the Yes or No it reads as (an empty one the column's default), as the triggers would
// have, by a seek of each table's index: no other program ever reads such a value.
class TYesNoBulkWrites {
public:
    explicit TYesNoBulkWrites(TConnection& connection);
    ~TYesNoBulkWrites();
    TYesNoBulkWrites(const TYesNoBulkWrites&) = delete;
    TYesNoBulkWrites& operator=(const TYesNoBulkWrites&) = delete;

    void Hold();

private:
    TConnection& connection_;
    bool switchedOff_ = false;
};
