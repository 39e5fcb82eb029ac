/*
 * Collects the named parameters of a query text and runs that text against the connection's SQLite
 * handle. TParameters scans for ":name" markers outside literals, then rebuilds its list with one
 * parameter per name and carries over the value and data type of any name it already had. TQuery
 * keeps the SQL as lines and re-parses only when the joined text differs from the text parsed
 * last, so values set between calls survive. ExecSQL and selectPlan both sync first, then pass
 * each parameter's value keyed by its lower-case name, as the statement itself or as the plan for
 * the dataset.
 */
#include "platform/db/query.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include "platform/db/connection.h"
#include "platform/db/statementcache.h"

// Linear search without case; the first match wins and null means no such name.
TParameter* TParameters::FindParam(const QString& name) const
{
    for (const auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParameter* TParameters::ParamByName(const QString& name) const
{
    TParameter* p = FindParam(name);
    if (!p)
        throw EDatabaseError(QCoreApplication::translate("Query", "Parameter '%1' nicht gefunden").arg(name));
    return p;
}

void TParameters::ParseSQL(const QString& sql)
{
    // Holds every occurrence in text order, duplicates included.
    occurrences_.clear();
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // Literals: texts, quoted names and date literals hold no parameters.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#') || c == QLatin1Char('[')) {
            // A '[' literal ends at ']', any other at the same character; an unterminated one runs
            // to the end of the text.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n && sql[i] != close)
                ++i;
            continue;
        }
        // A colon starts a name only if a letter or underscore follows and no colon precedes, so
        // in "a::b" neither colon counts and ":1" is skipped.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')) &&
            (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            occurrences_ << sql.mid(i + 1, j - i - 1);
            // Leaves i on the name's last character so the loop's ++i moves past it.
            i = j - 1;
        }
    }
    // One parameter per name, case ignored, in order of first occurrence: ":a, :B, :A" gives a and
    // B.
    std::vector<std::unique_ptr<TParameter>> items;
    for (const QString& name : occurrences_) {
        bool seen = false;
        for (const auto& p : items)
            if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
                seen = true;
        if (seen)
            continue;
        auto p = std::make_unique<TParameter>(name);
        // FindParam still searches the previous items_, which is how a re-parse keeps the values
        // given before; names gone from the text are dropped at the move below.
        if (TParameter* old = FindParam(name)) {
            p->SetValue(old->Value());
            p->SetDataType(old->DataType());
        }
        items.push_back(std::move(p));
    }
    items_ = std::move(items);
}

TQuery::TQuery() = default;

TQuery::~TQuery() = default;

void TQuery::SetSQL(const QStringList& lines)
{
    Close();
    sql_ = lines;
    syncParameters();
}

void TQuery::SetSQLText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    SetSQL(t.split(QLatin1Char('\n')));
}

void TQuery::syncParameters()
{
    const QString text = SQLText();
    // Skipping an unchanged text keeps the same TParameter objects, so pointers from ParamByName
    // stay valid.
    if (text == parsedSql_)
        return;
    parsedSql_ = text;
    params_.ParseSQL(text);
}

TParameters& TQuery::Parameters()
{
    syncParameters();
    return params_;
}

TDataSet::SelectPlan TQuery::selectPlan()
{
    syncParameters();
    SelectPlan plan;
    plan.sql = readOnlySql_ ? connection_->TranslateReadOnly(SQLText()) : connection_->Translate(SQLText());
    plan.readOnly = readOnlySql_;
    for (int i = 0; i < params_.Count(); ++i)
        plan.namedParams.insert(params_.Items(i)->Name().toLower(), params_.Items(i)->Value());
    return plan;
}

int TQuery::ExecSQL()
{
    if (!connection_ || !connection_->Connected())
        raise(QCoreApplication::translate("Query", "Die Datenbankverbindung ist nicht geöffnet."));
    syncParameters();
    QVariantMap named;
    for (int i = 0; i < params_.Count(); ++i)
        named.insert(params_.Items(i)->Name().toLower(), params_.Items(i)->Value());
    const QString sql = connection_->Translate(SQLText());
    sqlite3* db = connection_->Handle();
    const ushort* p = sql.utf16();
    // The text goes to SQLite as UTF-16; the byte length passed is twice the code units left.
    const ushort* end = p + sql.size();
    rowsAffected_ = 0;
    while (p < end) {
        sqlite3_stmt* stmt = nullptr;
        const void* tail = nullptr;
        // Only the first statement of the rest is prepared; tail then points past it.
        if (sqlite3_prepare16_v2(db, p, int((end - p) * 2), &stmt, &tail) != SQLITE_OK)
            connection_->RaiseError(QString());
        p = static_cast<const ushort*>(tail);
        // A rest of only blanks or comments gives no statement; p has already advanced, so the
        // loop ends.
        if (!stmt)
            continue;
        BindParameters(stmt, {}, named);
        int rc;
        // Rows a statement returns are stepped through and discarded.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            const SqliteError err = SqliteError::of(db);
            sqlite3_finalize(stmt);
            raise(err);
        }
        // Overwritten per statement, so "UPDATE …; DELETE …" returns the DELETE's count.
        rowsAffected_ = sqlite3_changes(db);
        sqlite3_finalize(stmt);
    }
    connection_->Statements().SchemaMayHaveChanged();  // the text may have held a CREATE or DROP
    return rowsAffected_;
}
