/*
 * Turns a statement tree from ParseStatement into SQLite text, following Jet's rules for names,
 * types and implicit conversions. RewriteStatement builds a Rewriter, and statement() hands the
 * tree to select, insert, update or remove. As FROM entries are written, each one becomes a Source
 * in a Scope, so later column references can find their table and declared JetType. Writing an
 * expression also stores its inferred type in Expr::type, and parents read their children's types
 * to pick a conversion in coerce or a jet_* runtime function. Scopes link to a parent only for
 * correlated sub-selects. Every failure throws EDatabaseError.
 */
#include "platform/db/jetsqlrewriter.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include "platform/db/yesno.h"

namespace jetsql {

SchemaProvider::~SchemaProvider() = default;

// Tests substrings in a fixed order, and the first group that matches wins: "BIGINT" gives
// Integer, "DOUBLE PRECISION" gives Float, "VARCHAR(50)" gives Text, "TIMESTAMP" gives DateTime,
// and "BLOB" or an empty declaration gives Unknown.
JetType TypeOfDeclaration(const QString& declaredType)
{
    // Which columns are Yes/No is decided once, for the datasets' fields and the mend at open too.
    if (IsYesNoType(declaredType))
        return JetType::Boolean;
    // Upper-casing makes every test below case-insensitive.
    const QString t = declaredType.toUpper();
    // Date and time come before the integer test, so a declaration such as "DATETIME" never
    // reaches the "INT" check.
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return JetType::DateTime;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("COUNTER")) || t.contains(QLatin1String("BYTE")))
        return JetType::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("MEMO")) || t.contains(QLatin1String("STRING")))
        return JetType::Text;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")) || t.contains(QLatin1String("CURR")) ||
        t.contains(QLatin1String("SINGLE")))
        return JetType::Float;
    return JetType::Unknown;
}

// One message serves every failed literal conversion in coerce and in CDate.
QString TypeMismatchMessage()
{
    return QCoreApplication::translate("JetSql", "Datentypen in Kriterienausdruck unverträglich.");
}

// Reads a number first in the C locale and only then in the user's format. With '.' for thousands
// and ',' for decimals, "1,5" fails the first pass, becomes "1.5" and gives 1.5. "1.5" already
// succeeds in the C pass, so it is 1.5 and not 15. Blank text returns false and leaves `value`
// untouched.
bool TextToNumber(const QString& text, const TFormatSettings& settings, double& value)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(s, &ok);
    if (ok)
        return true;
    QString t = s;
    // The thousand separator is removed before the decimal separator is replaced, since the other
    // order would delete the decimal point just written when that separator is '.'. For "1.234,5"
    // the steps are "1234,5", then "1234.5".
    t.remove(settings.ThousandSeparator);
    t.replace(settings.DecimalSeparator, QLatin1Char('.'));
    value = QLocale::c().toDouble(t, &ok);
    return ok;
}

// Tries three readers in turn: ISO text, then the locale's date-time, date and time parsers with
// `settings`, and finally the literal forms. Blank text returns false.
bool TextToDateTime(const QString& text, const TFormatSettings& settings, double& value)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    // Four-digit year, one- or two-digit month and day, then optionally a space or 'T' with a
    // time. The pattern is static, so it is compiled only once.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}([ T].*)?$"));
    if (iso.match(s).hasMatch()) {
        QString t = s;
        // The 'T' separator of "yyyy-mm-ddThh:mm" becomes a space, the form ParseDateLiteral reads
        // with a time.
        t.replace(QLatin1Char('T'), QLatin1Char(' '));
        return ParseDateLiteral(t, value);
    }
    TDateTime dt = 0;
    // Full date-time first, then date only, then time only. The first parser that accepts the text
    // decides the value.
    if (TryStrToDateTime(s, dt, settings) || TryStrToDate(s, dt, settings) || TryStrToTime(s, dt, settings)) {
        value = dt;
        return true;
    }
    // Texts in the literal forms (month first with "/", day first with ".") as a last resort.
    return ParseDateLiteral(s, value);
}

namespace {

// Leaves a plain identifier bare unless SQLite reserves it. Anything else gets double quotes, with
// inner quotes doubled. Examples: Kunden stays Kunden, Order becomes "Order" (a keyword), "Kunden
// Nr" becomes "Kunden Nr" in quotes, and a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch()) {
        const QByteArray u = name.toUtf8();
        if (!sqlite3_keyword_check(u.constData(), u.size()))
            return name;
    }
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Writes an SQL string literal by doubling inner single quotes, so O'Brien becomes 'O''Brien'.
QString quoteText(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// A whole value below 1e15 in magnitude is written as an integer, so 3.0 gives "3". Other values
// use 17 significant digits, enough to read back the same double: 2.5 gives "2.5" and 1e20 gives
// "1e+20".
QString numberText(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 17);
}

// Dates are written as floating-point numbers, as the date-time columns hold them.
QString dateText(double v)
{
    // The ".0" keeps a whole date a REAL literal in SQLite and not an INTEGER: 45000 is written
    // "45000.0".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v)) + QStringLiteral(".0");
    return QString::number(v, 'g', 17);
}

// Boolean and DateTime do not count as numeric here. This affects Nz's default value and which
// values coerce wraps in jet_cbool.
bool isNumeric(JetType t)
{
    return t == JetType::Integer || t == JetType::Float;
}

// One FROM entry as column resolution sees it. `name` is what the statement may write as a
// qualifier, and `printName` is what goes into the SQLite text. The two differ only for UPDATE and
// DELETE with an alias.
struct Source {
    QString name;       // how the statement names it (alias or table name)
    QString printName;  // how the SQLite text names it
    QString table;      // base table, empty for a derived table
    // Filled from the schema for a base table, or from outputColumns for a derived table.
    QVector<ColumnInfo> columns;
};

// The sources of one SELECT level. `parent` is set for sub-selects in expressions and for DLookup,
// so resolve can search outward. Derived tables and UNION branches take this scope's parent
// instead, so they cannot see their sibling sources.
struct Scope {
    QVector<Source> sources;
    Scope* parent = nullptr;
};

// `minArgs` and `maxArgs` bound the argument count, and a count outside them raises argError. When
// `result` is Unknown, the call takes its first argument's type: Abs over an Integer column stays
// Integer, and Sum over a Float column stays Float.
struct FunctionDef {
    const char* jet;
    const char* sql;  // registered or built-in name
    JetType result;   // Unknown: from the first argument
    int minArgs, maxArgs;
};

// Jet functions that map one to one onto a registered function (or SQLite's own aggregate).
const FunctionDef kFunctions[] = {
    {"CDbl", "jet_cdbl", JetType::Float, 1, 1},
    {"CSng", "jet_cdbl", JetType::Float, 1, 1},
    {"CCur", "jet_cdbl", JetType::Float, 1, 1},
    {"CLng", "jet_clng", JetType::Integer, 1, 1},
    {"CInt", "jet_clng", JetType::Integer, 1, 1},
    {"CByte", "jet_clng", JetType::Integer, 1, 1},
    {"CBool", "jet_cbool", JetType::Boolean, 1, 1},
    {"Int", "jet_int", JetType::Unknown, 1, 1},
    {"Fix", "jet_fix", JetType::Unknown, 1, 1},
    {"Round", "jet_round", JetType::Float, 1, 2},
    {"Year", "jet_year", JetType::Integer, 1, 1},
    {"Month", "jet_month", JetType::Integer, 1, 1},
    {"Day", "jet_day", JetType::Integer, 1, 1},
    {"Weekday", "jet_weekday", JetType::Integer, 1, 2},
    {"Hour", "jet_hour", JetType::Integer, 1, 1},
    {"Minute", "jet_minute", JetType::Integer, 1, 1},
    {"Second", "jet_second", JetType::Integer, 1, 1},
    {"DatePart", "jet_datepart", JetType::Integer, 2, 4},
    {"DateAdd", "jet_dateadd", JetType::DateTime, 3, 3},
    {"DateDiff", "jet_datediff", JetType::Integer, 3, 5},
    {"DateSerial", "jet_dateserial", JetType::DateTime, 3, 3},
    {"TimeSerial", "jet_timeserial", JetType::DateTime, 3, 3},
    {"DateValue", "jet_datevalue", JetType::DateTime, 1, 1},
    {"TimeValue", "jet_timevalue", JetType::DateTime, 1, 1},
    {"Now", "jet_now", JetType::DateTime, 0, 0},
    {"Date", "jet_date", JetType::DateTime, 0, 0},
    {"Time", "jet_time", JetType::DateTime, 0, 0},
    {"Left", "jet_left", JetType::Text, 2, 2},
    {"Right", "jet_right", JetType::Text, 2, 2},
    {"Mid", "jet_mid", JetType::Text, 2, 3},
    {"Len", "jet_len", JetType::Integer, 1, 1},
    {"Trim", "jet_trim", JetType::Text, 1, 1},
    {"LTrim", "jet_ltrim", JetType::Text, 1, 1},
    {"RTrim", "jet_rtrim", JetType::Text, 1, 1},
    {"UCase", "jet_ucase", JetType::Text, 1, 1},
    {"LCase", "jet_lcase", JetType::Text, 1, 1},
    {"InStr", "jet_instr", JetType::Integer, 2, 4},
    {"Space", "jet_space", JetType::Text, 1, 1},
    {"Val", "jet_val", JetType::Float, 1, 1},
    {"Abs", "jet_abs", JetType::Unknown, 1, 1},
    {"Sgn", "jet_sgn", JetType::Integer, 1, 1},
    {"Sqr", "jet_sqr", JetType::Float, 1, 1},
    {"Sum", "sum", JetType::Unknown, 1, 1},
    {"Avg", "avg", JetType::Float, 1, 1},
    {"Min", "min", JetType::Unknown, 1, 1},
    {"Max", "max", JetType::Unknown, 1, 1},
    {"Count", "count", JetType::Integer, 0, 1},
    {"First", "jet_first", JetType::Unknown, 1, 1},
    {"Last", "jet_last", JetType::Unknown, 1, 1},
};

// A Rewriter is built for one statement. derivedNo_ and holeSql_ keep their values across all
// nested selects of that statement.
class Rewriter {
public:
    // `schema` and `fs` are held by reference and must outlive the rewriter; the options are
    // copied.
    Rewriter(SchemaProvider& schema, const TFormatSettings& fs, const RewriteOptions& opt)
        : schema_(schema), fs_(fs), opt_(opt)
    {
    }

    QString statement(const Statement& st, const QString& original)
    {
        // In read-only mode every kind other than SELECT is refused before anything is written,
        // including the OtherStmt texts that would otherwise pass through unchanged.
        if (opt_.readOnly && st.kind != Statement::SelectStmt)
            throw EDatabaseError(QCoreApplication::translate(
                "JetSql",
                "Hier ist nur eine Abfrage (SELECT) erlaubt; Änderungen an der Datenbank sind nicht möglich."));
        switch (st.kind) {
        case Statement::SelectStmt: {
            Scope top;
            // Only this outermost call passes topLevel = true, which lets a saved query's own
            // ORDER BY apply.
            QString s = select(*st.select, top, true);
            // SELECT ... INTO Archiv FROM t becomes CREATE TABLE Archiv AS SELECT ... FROM t. In
            // read-only mode checkReadOnly has already refused INTO.
            if (!st.select->into.isEmpty())
                return QStringLiteral("CREATE TABLE ") + quoteIdent(st.select->into) + QStringLiteral(" AS ") + s;
            return s;
        }
        case Statement::InsertStmt:
            return insert(st);
        case Statement::UpdateStmt:
            return update(st);
        case Statement::DeleteStmt:
            return remove(st);
        case Statement::OtherStmt:
            break;
        }
        return original;  // statements of SQLite itself (PRAGMA, BEGIN, ...) pass unchanged
    }

private:
    // --- statements -------------------------------------------------------------------------
    Source baseSource(const QString& table, const QString& alias)
    {
        // Without an alias, the source is named by its table. Its columns and their types come
        // from the schema provider.
        Source s;
        s.table = table;
        s.name = alias.isEmpty() ? table : alias;
        s.printName = s.name;
        schema_.tableColumns(table, s.columns);
        return s;
    }

    // Builds the list of target types by position, either from the named columns (Unknown for
    // names the schema lacks) or from all of the table's columns in schema order. Each VALUES item
    // is coerced to the type at its position. Items beyond that list are written unchanged, and
    // the rows of INSERT ... SELECT are not coerced at all.
    QString insert(const Statement& st)
    {
        Scope scope;
        // The target is not added to `scope`, so a column name inside VALUES does not resolve to
        // it.
        Source target = baseSource(st.table, QString());
        QString out = QStringLiteral("INSERT INTO ") + quoteIdent(st.table);
        QVector<JetType> types;
        if (!st.columns.isEmpty()) {
            QStringList cols;
            for (const QString& c : st.columns) {
                cols << quoteIdent(c);
                types << columnType(target, c);
            }
            out += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            for (const ColumnInfo& c : target.columns)
                types << c.type;
        }
        if (st.select) {
            out += QLatin1Char(' ') + select(*st.select, scope, false);
            return out;
        }
        QStringList vals;
        for (int i = 0; i < st.values.size(); ++i) {
            QString v = expr(st.values[i], scope);
            // For an Integer column, the literal '12' is written as 12. Under a ',' decimal
            // setting, '1,5' into a Float column is written as 1.5. Text that will not convert
            // throws the type mismatch error.
            if (i < types.size())
                v = coerce(types[i], st.values[i], v);
            vals << v;
        }
        return out + QStringLiteral(" VALUES (") + vals.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    QString update(const Statement& st)
    {
        Scope scope;
        // The alias stays the Source's name, so WHERE may still write a.x.
        Source s = baseSource(st.table, st.alias);
        s.printName = st.table;  // SQLite knows no alias here: the table's own name qualifies
        scope.sources << s;
        QStringList sets;
        for (const Assignment& a : st.sets) {
            // Writing the target column resolves it and stores its type in a.column->type, which
            // coerce needs next. Its SQL text is dropped, because SET names the column bare.
            expr(a.column, scope);
            QString v = expr(a.value, scope);
            v = coerce(a.column->type, a.value, v);
            sets << quoteIdent(a.column->text) + QStringLiteral(" = ") + v;
        }
        QString out = QStringLiteral("UPDATE ") + quoteIdent(st.table) + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", "));
        if (st.where)
            out += QStringLiteral(" WHERE ") + expr(st.where, scope);
        return out;
    }

    QString remove(const Statement& st)
    {
        Scope scope;
        Source s = baseSource(st.table, st.alias);
        // As in UPDATE, the SQLite text qualifies by the table's name even when the statement uses
        // an alias.
        s.printName = st.table;
        scope.sources << s;
        QString out = QStringLiteral("DELETE FROM ") + quoteIdent(st.table);
        if (st.where)
            out += QStringLiteral(" WHERE ") + expr(st.where, scope);
        return out;
    }

    // Case-insensitive linear search. A column the source lacks gives Unknown.
    JetType columnType(const Source& s, const QString& column) const
    {
        for (const ColumnInfo& c : s.columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.type;
        return JetType::Unknown;
    }

    // --- SELECT -----------------------------------------------------------------------------
    void checkReadOnly(const Select& s)
    {
        // select() calls this at every level, so TOP, DISTINCTROW or INTO is refused in
        // sub-selects and UNION branches as well.
        if (!opt_.readOnly)
            return;
        if (s.top || s.distinctRow || !s.into.isEmpty())
            throw EDatabaseError(QCoreApplication::translate(
                "JetSql", "TOP, DISTINCTROW und INTO sind in einer selbst geschriebenen Abfrage nicht erlaubt."));
    }

    // Output columns of a select, for a derived table that the outer query names.
    QVector<ColumnInfo> outputColumns(const Select& s, const Scope& scope)
    {
        // Called after the inner select has been written, so its items already carry types. An
        // unqualified star takes the columns of every inner source, a qualified star only those of
        // the matching source. A computed item without an alias gets an empty name here, so the
        // outer query cannot name it.
        QVector<ColumnInfo> out;
        for (const SelectItem& it : s.items) {
            if (it.expr->kind == Expr::Star) {
                for (const Source& src : scope.sources)
                    if (it.expr->qualifier.isEmpty() || src.name.compare(it.expr->qualifier, Qt::CaseInsensitive) == 0)
                        out += src.columns;
                continue;
            }
            ColumnInfo c;
            c.type = it.expr->type;
            if (!it.alias.isEmpty())
                c.name = it.alias;
            else if (it.expr->kind == Expr::Column)
                c.name = it.expr->text;
            out << c;
        }
        return out;
    }

    QString select(const Select& s, Scope& scope, bool topLevel, const QString& forceFirstAlias = QString())
    {
        // The FROM list is written before the items so that every source is in `scope` when items,
        // WHERE, GROUP BY and ORDER BY resolve their columns. The FROM text is still placed after
        // the items in the output.
        checkReadOnly(s);
        QString out = QStringLiteral("SELECT ");
        if (s.distinct)
            out += QStringLiteral("DISTINCT ");
        QStringList from;
        for (const TableRefPtr& t : s.from)
            from << source(t, scope, s.from.size());
        QStringList items;
        // The counter restarts for each select, including each UNION branch. In SELECT a, b+1,
        // c*2, the items b+1 and c*2 become Expr1000 and Expr1001, and a keeps its own name.
        int exprNo = 1000;
        for (int i = 0; i < s.items.size(); ++i) {
            const SelectItem& it = s.items[i];
            QString e = expr(it.expr, scope);
            QString alias = it.alias;
            // A forced name replaces even an alias the statement gave. NOT IN relies on this to
            // name the sub-select's first column.
            if (i == 0 && !forceFirstAlias.isEmpty())
                alias = forceFirstAlias;
            // Jet names an unnamed computed column "Expr1000", "Expr1001", ...
            if (alias.isEmpty() && it.expr->kind != Expr::Column && it.expr->kind != Expr::Star)
                alias = QStringLiteral("Expr%1").arg(exprNo++);
            if (!alias.isEmpty())
                e += QStringLiteral(" AS ") + quoteIdent(alias);
            items << e;
        }
        out += items.join(QStringLiteral(", "));
        if (!from.isEmpty())
            out += QStringLiteral(" FROM ") + from.join(QStringLiteral(", "));
        if (s.where)
            out += QStringLiteral(" WHERE ") + expr(s.where, scope);
        if (!s.groupBy.isEmpty()) {
            QStringList g;
            for (const ExprPtr& e : s.groupBy)
                g << expr(e, scope);
            out += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
        }
        if (s.having)
            out += QStringLiteral(" HAVING ") + expr(s.having, scope);
        if (s.unionNext) {
            // The branch gets a fresh scope with this select's parent, so it sees the enclosing
            // queries but not this branch's tables. It is written before ORDER BY, so that clause
            // follows the whole compound, and its expressions resolve against the first branch's
            // scope.
            Scope next;
            next.parent = scope.parent;
            out += s.unionAll ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
            out += select(*s.unionNext, next, false);
        }
        if (!s.orderBy.isEmpty()) {
            QStringList o;
            for (const OrderItem& it : s.orderBy)
                o << expr(it.expr, scope) + (it.descending ? QStringLiteral(" DESC") : QString());
            out += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
        } else if (topLevel && s.from.size() == 1 && s.from[0]->kind == TableRef::Table && !s.unionNext) {
            // A saved query keeps its own order when the statement over it names none.
            const QString viewOrder = schema_.viewOrderBy(s.from[0]->name);
            if (!viewOrder.isEmpty())
                out += QStringLiteral(" ORDER BY ") + viewOrder;
        }
        // DISTINCTROW writes nothing. TOP 5 becomes LIMIT 5 after any ORDER BY, and a PERCENT form
        // is refused.
        if (s.top) {
            if (s.topPercent)
                throw EDatabaseError(QCoreApplication::translate("JetSql", "TOP ... PERCENT wird nicht unterstützt."));
            out += QStringLiteral(" LIMIT ") + expr(s.top, scope);
        }
        return out;
    }

    // The leftmost base table of a select's sources: the name a derived table without alias
    // gets, so that the outer query may name its columns by that table.
    static QString leftmostTable(const TableRefPtr& t)
    {
        // For FROM (a INNER JOIN b ON ...) INNER JOIN c ON ... this returns a. A derived table or
        // a null reference gives an empty name.
        if (!t)
            return QString();
        if (t->kind == TableRef::Table)
            return t->name;
        if (t->kind == TableRef::Join)
            return leftmostTable(t->left);
        return QString();
    }

    // `siblings` is the number of comma-separated entries in the FROM of the select being written.
    // Join sides receive the same count.
    QString source(const TableRefPtr& t, Scope& scope, int siblings)
    {
        switch (t->kind) {
        case TableRef::Table: {
            Source s = baseSource(t->name, t->alias);
            // The table joins the scope as soon as it is written, so an enclosing join's ON,
            // written after both sides, can name it.
            scope.sources << s;
            QString out = quoteIdent(t->name);
            if (!t->alias.isEmpty())
                out += QStringLiteral(" AS ") + quoteIdent(t->alias);
            return out;
        }
        case TableRef::Derived: {
            Scope inner;
            // The derived table's scope takes the current scope's parent, so it cannot refer to
            // tables beside it in the same FROM.
            inner.parent = scope.parent;
            const QString sub = select(*t->sub, inner, false);
            Source s;
            s.name = t->alias;
            if (s.name.isEmpty()) {
                // Jet lets the outer query name the columns of an unnamed derived table by the
                // table inside it (FROM (SELECT * FROM daten ...) with daten.meter outside).
                s.name = t->sub->from.isEmpty() ? QString() : leftmostTable(t->sub->from[0]);
                // A generated name is used when no table could be found, when the FROM has more
                // than one comma entry, or when the name is already taken in this scope. FROM
                // (SELECT * FROM daten) is written AS daten. FROM kunden, (SELECT * FROM daten)
                // gets jet_sub1 instead, with the number counted over the whole statement.
                bool clash = s.name.isEmpty() || siblings > 1;
                for (const Source& other : scope.sources)
                    if (other.name.compare(s.name, Qt::CaseInsensitive) == 0)
                        clash = true;
                if (clash)
                    s.name = QStringLiteral("jet_sub%1").arg(++derivedNo_);
            }
            s.printName = s.name;
            // The inner scope is read after select() has filled it, so a star expands to the inner
            // sources' columns.
            s.columns = outputColumns(*t->sub, inner);
            scope.sources << s;
            return QLatin1Char('(') + sub + QStringLiteral(") AS ") + quoteIdent(s.name);
        }
        case TableRef::Join: {
            QString left = source(t->left, scope, siblings);
            QString right = source(t->right, scope, siblings);
            // A right side that is itself a join is put in parentheses to keep its nesting, as in
            // a INNER JOIN (b INNER JOIN c ON ...) ON .... A left-hand join needs none, because
            // joins group from the left.
            if (t->right->kind == TableRef::Join)
                right = QLatin1Char('(') + right + QLatin1Char(')');
            // ON is written after both sides have registered their sources, so it can name columns
            // from either side.
            const QString on = expr(t->on, scope);
            // A join type that is neither INNER nor LEFT is written as RIGHT JOIN.
            const QString type = t->joinType == QLatin1String("INNER")  ? QStringLiteral("INNER JOIN")
                                 : t->joinType == QLatin1String("LEFT") ? QStringLiteral("LEFT JOIN")
                                                                        : QStringLiteral("RIGHT JOIN");
            return left + QLatin1Char(' ') + type + QLatin1Char(' ') + right + QStringLiteral(" ON ") + on;
        }
        }
        return QString();
    }

    // --- names ------------------------------------------------------------------------------
    // Finds the source of a column: the named one, else the first source holding the column,
    // in this scope and then the enclosing ones.
    const Source* resolve(const Expr& e, const Scope& scope, JetType& type) const
    {
        // A qualified column matches a source by its name. It also matches by its base table's
        // name when the source has an alias but prints the table name, which is the UPDATE/DELETE
        // case. The first such source is returned even if it lacks the column, and the type is
        // then Unknown. An unqualified column goes to the first source that has it, inner scopes
        // first. With no match the result is nullptr and Unknown.
        for (const Scope* sc = &scope; sc; sc = sc->parent) {
            for (const Source& s : sc->sources) {
                if (!e.qualifier.isEmpty()) {
                    if (s.name.compare(e.qualifier, Qt::CaseInsensitive) != 0 &&
                        !(s.name != s.table && s.table.compare(e.qualifier, Qt::CaseInsensitive) == 0 &&
                          s.printName == s.table))
                        continue;
                    type = columnType(s, e.text);
                    return &s;
                }
                for (const ColumnInfo& c : s.columns)
                    if (c.name.compare(e.text, Qt::CaseInsensitive) == 0) {
                        type = c.type;
                        return &s;
                    }
            }
        }
        type = JetType::Unknown;
        return nullptr;
    }

    QString column(const ExprPtr& e, const Scope& scope)
    {
        JetType type = JetType::Unknown;
        const Source* s = resolve(*e, scope, type);
        // The type found is stored on the node, so comparisons and functions over this column can
        // choose their conversion.
        e->type = type;
        QString q = e->qualifier;
        // A qualifier is rewritten to the source's printed name, so in UPDATE kunden AS k, the
        // column k.nr is written kunden.nr. An unqualified column gets a qualifier only while a
        // DLookup hole is being written. An unresolved column keeps the qualifier the statement
        // gave.
        if (s && !q.isEmpty())
            q = s->printName;
        else if (s && qualifyColumns_)
            q = s->printName;
        return q.isEmpty() ? quoteIdent(e->text) : quoteIdent(q) + QLatin1Char('.') + quoteIdent(e->text);
    }

    // --- conversions ------------------------------------------------------------------------
    // Converts `value` (already written as `sql`) for a comparison with or a write into a
    // column of type `target`, as Jet converts implicitly.
    QString coerce(JetType target, const ExprPtr& value, const QString& sql)
    {
        // Nothing to convert when both types are the same known type. Unknown never counts as a
        // match.
        if (target == value->type && target != JetType::Unknown)
            return sql;
        switch (target) {
        case JetType::DateTime:
            // A text literal for a date is read now with the user's format settings and written as
            // a date number. Text it cannot read throws the type mismatch error.
            if (value->kind == Expr::String) {
                double d = 0;
                if (!TextToDateTime(value->text, fs_, d))
                    throw EDatabaseError(TypeMismatchMessage());
                return dateText(d);
            }
            // A parameter or a Text-typed expression is wrapped in jet_cdate. An expression of
            // Unknown type, and any other typed value, is written unchanged.
            if (value->kind == Expr::Parameter || value->type == JetType::Text || value->type == JetType::Unknown)
                return value->kind == Expr::Parameter || value->type == JetType::Text
                           ? QStringLiteral("jet_cdate(") + sql + QLatin1Char(')')
                           : sql;
            return sql;
        case JetType::Integer:
        case JetType::Float:
            // For a number column, '12' is written as 12 and a parameter as jet_cnum(?). Other
            // expressions stay as they are.
            if (value->kind == Expr::String) {
                double d = 0;
                if (!TextToNumber(value->text, fs_, d))
                    throw EDatabaseError(TypeMismatchMessage());
                return numberText(d);
            }
            if (value->kind == Expr::Parameter)
                return QStringLiteral("jet_cnum(") + sql + QLatin1Char(')');
            return sql;
        case JetType::Boolean:
            // Any nonzero number literal counts as true, so -1 and 5 are both written as 1.
            if (value->kind == Expr::Number)
                return value->text.toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0");
            if (value->kind == Expr::String) {
                const QString t = value->text.trimmed();
                double d = 0;
                // English and German words for true and false are accepted in any case. Numeric
                // text goes by zero versus nonzero, and anything else, such as 'ja', throws the
                // type mismatch error.
                if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                    t.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0)
                    return QStringLiteral("1");
                if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                    t.compare(QLatin1String("falsch"), Qt::CaseInsensitive) == 0)
                    return QStringLiteral("0");
                if (TextToNumber(t, fs_, d))
                    return d != 0 ? QStringLiteral("1") : QStringLiteral("0");
                throw EDatabaseError(TypeMismatchMessage());
            }
            // Parameters and number-typed expressions are wrapped in jet_cbool. Values of any
            // other type pass unchanged.
            if (value->kind == Expr::Parameter || isNumeric(value->type))
                return QStringLiteral("jet_cbool(") + sql + QLatin1Char(')');
            return sql;
        default:
            return sql;
        }
    }

    // Text of a value as the runtime writes it (Null is "").
    static QString asText(const ExprPtr& e, const QString& sql)
    {
        // A string literal is already text. Every other value goes through jet_str, whose second
        // argument is 1 only when the value's type is DateTime.
        if (e->kind == Expr::String)
            return sql;
        return QStringLiteral("jet_str(") + sql +
               (e->type == JetType::DateTime ? QStringLiteral(", 1)") : QStringLiteral(", 0)"));
    }

    // --- expressions ------------------------------------------------------------------------
    QString expr(const ExprPtr& e, Scope& scope)
    {
        // Writes one node and, as a side effect, sets its Expr::type. Children are always written
        // before the parent reads their types.
        switch (e->kind) {
        case Expr::Number:
            // "1.5" and "2E3" become Float, and "42" becomes Integer. The literal's own text is
            // written.
            e->type = e->text.contains(QLatin1Char('.')) || e->text.contains(QLatin1Char('e'), Qt::CaseInsensitive)
                          ? JetType::Float
                          : JetType::Integer;
            return e->text;
        case Expr::String:
            e->type = JetType::Text;
            return quoteText(e->text);
        case Expr::Date:
            e->type = JetType::DateTime;
            return dateText(e->number);
        case Expr::Bool:
            e->type = JetType::Boolean;
            return e->number != 0 ? QStringLiteral("1") : QStringLiteral("0");
        case Expr::Null:
            e->type = JetType::Null;
            return QStringLiteral("NULL");
        case Expr::Column:
            return column(e, scope);
        case Expr::Raw:
            return e->text;
        case Expr::Star: {
            if (e->qualifier.isEmpty())
                return QStringLiteral("*");
            // A probe carrying only the qualifier finds the source by name without checking any
            // column. The star is then written with the source's printed name, or with the
            // qualifier as given when no source matches.
            JetType t;
            Expr probe;
            probe.qualifier = e->qualifier;
            const Source* s = resolve(probe, scope, t);
            return quoteIdent(s ? s->printName : e->qualifier) + QStringLiteral(".*");
        }
        case Expr::Parameter:
            // A parameter has no type of its own. coerce takes the conversion from the other side
            // of a comparison or from the target column.
            e->type = JetType::Unknown;
            return e->text.isEmpty() ? QStringLiteral("?") : QLatin1Char(':') + e->text;
        case Expr::Unary: {
            const QString a = expr(e->args[0], scope);
            if (e->text == QLatin1String("NOT")) {
                e->type = JetType::Boolean;
                return QStringLiteral("NOT (") + a + QLatin1Char(')');
            }
            // Any operator other than NOT keeps its operand's type.
            e->type = e->args[0]->type;
            return QStringLiteral("-(") + a + QLatin1Char(')');
        }
        case Expr::Binary:
            return binary(e, scope);
        case Expr::Function:
            return function(e, scope);
        case Expr::Subquery: {
            Scope inner;
            // The parent link lets the sub-select refer to columns of the outer row.
            inner.parent = &scope;
            const QString s = select(*e->sub, inner, false);
            // A scalar sub-select takes the type of its first item, which is known only once that
            // item has been written.
            e->type = e->sub->items.isEmpty() ? JetType::Unknown : e->sub->items[0].expr->type;
            return QLatin1Char('(') + s + QLatin1Char(')');
        }
        case Expr::Exists: {
            Scope inner;
            inner.parent = &scope;
            e->type = JetType::Boolean;
            return QStringLiteral("EXISTS (") + select(*e->sub, inner, false) + QLatin1Char(')');
        }
        case Expr::InList: {
            const QString a = expr(e->args[0], scope);
            QStringList items;
            for (int i = 1; i < e->args.size(); ++i)
                items << coerce(e->args[0]->type, e->args[i], expr(e->args[i], scope));
            e->type = JetType::Boolean;
            return a + (e->negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                   items.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        case Expr::InSelect: {
            const QString a = expr(e->args[0], scope);
            Scope inner;
            inner.parent = &scope;
            e->type = JetType::Boolean;
            if (!e->negated)
                return a + QStringLiteral(" IN (") + select(*e->sub, inner, false) + QLatin1Char(')');
            // A Null among the sub-select's values would make NOT IN unknown for every row, so
            // that "blocks without units" would find nothing as soon as one unit has no block.
            // Null values name no row: they are left out.
            const QString sub = select(*e->sub, inner, false, QStringLiteral("jet_v"));
            return a + QStringLiteral(" NOT IN (SELECT jet_v FROM (") + sub +
                   QStringLiteral(") WHERE jet_v IS NOT NULL)");
        }
        case Expr::Between: {
            const QString a = expr(e->args[0], scope);
            // Both bounds are coerced to the tested value's type, the same way as IN list items.
            const QString lo = coerce(e->args[0]->type, e->args[1], expr(e->args[1], scope));
            const QString hi = coerce(e->args[0]->type, e->args[2], expr(e->args[2], scope));
            e->type = JetType::Boolean;
            return a + (e->negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + lo +
                   QStringLiteral(" AND ") + hi;
        }
        case Expr::IsNull: {
            const QString a = expr(e->args[0], scope);
            e->type = JetType::Boolean;
            return QLatin1Char('(') + a + (e->negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        }
        case Expr::Like: {
            const QString a = expr(e->args[0], scope);
            const QString p = expr(e->args[1], scope);
            e->type = JetType::Boolean;
            // LIKE always receives text. For an Integer column nr, nr LIKE '1*' becomes
            // jet_like(jet_str(nr, 0), '1*'), while a Text column is passed bare. The pattern is
            // written unchanged.
            const QString subject = e->args[0]->type == JetType::Text ? a : asText(e->args[0], a);
            const QString call = QStringLiteral("jet_like(") + subject + QStringLiteral(", ") + p + QLatin1Char(')');
            return e->negated ? QStringLiteral("NOT ") + call : call;
        }
        }
        return QString();
    }

    QString binary(const ExprPtr& e, Scope& scope)
    {
        const QString op = e->text;
        const ExprPtr& l = e->args[0];
        const ExprPtr& r = e->args[1];
        // Both operands are written first, so their types are known before the operator decides on
        // any conversion.
        QString a = expr(l, scope);
        QString b = expr(r, scope);
        if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
            e->type = JetType::Boolean;
            return QLatin1Char('(') + a + QLatin1Char(' ') + op + QLatin1Char(' ') + b + QLatin1Char(')');
        }
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
            op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=")) {
            e->type = JetType::Boolean;
            // Each side is coerced to the other side's type, but only if its own type is known or
            // it is a parameter. With an Integer column nr, nr = '12' gives nr = 12, and nr = ?
            // gives nr = jet_cnum(?). The column side meets a Text or Unknown target, which leaves
            // it as written.
            if (r->type != JetType::Unknown || r->kind == Expr::Parameter)
                b = coerce(l->type, r, b);
            if (l->type != JetType::Unknown || l->kind == Expr::Parameter)
                a = coerce(r->type, l, a);
            return a + QLatin1Char(' ') + op + QLatin1Char(' ') + b;
        }
        if (op == QLatin1String("&")) {
            e->type = JetType::Text;
            // Both sides become text before joining, so 'Nr ' & nr becomes ('Nr ' || jet_str(nr,
            // 0)).
            return QLatin1Char('(') + asText(l, a) + QStringLiteral(" || ") + asText(r, b) + QLatin1Char(')');
        }
        if (op == QLatin1String("+") || op == QLatin1String("-")) {
            // '+' joins text only when both sides are Text. Otherwise it adds.
            if (op == QLatin1String("+") && l->type == JetType::Text && r->type == JetType::Text) {
                e->type = JetType::Text;
                return QLatin1Char('(') + a + QStringLiteral(" || ") + b + QLatin1Char(')');
            }
            // A date plus or minus a non-date stays DateTime, and so does a non-date plus a date.
            // Date minus date becomes Float, Integer with Integer stays Integer, and every other
            // mix becomes Float.
            if (l->type == JetType::DateTime && r->type != JetType::DateTime)
                e->type = JetType::DateTime;
            else if (op == QLatin1String("+") && r->type == JetType::DateTime && l->type != JetType::DateTime)
                e->type = JetType::DateTime;
            else if (l->type == JetType::Integer && r->type == JetType::Integer)
                e->type = JetType::Integer;
            else
                e->type = JetType::Float;
            return QLatin1Char('(') + a + QLatin1Char(' ') + op + QLatin1Char(' ') + b + QLatin1Char(')');
        }
        if (op == QLatin1String("*")) {
            e->type = l->type == JetType::Integer && r->type == JetType::Integer ? JetType::Integer : JetType::Float;
            return QLatin1Char('(') + a + QStringLiteral(" * ") + b + QLatin1Char(')');
        }
        if (op == QLatin1String("/")) {  // Jet divides in floating point
            e->type = JetType::Float;
            // Casting the left operand to REAL keeps SQLite from dividing integers: 7/2 becomes
            // (CAST(7 AS REAL) / 2), which is 3.5 and not 3.
            return QStringLiteral("(CAST(") + a + QStringLiteral(" AS REAL) / ") + b + QLatin1Char(')');
        }
        // The operators left after the checks above are ^, MOD and \. ^ calls jet_pow and gives
        // Float, MOD calls jet_mod, and every other operator reaching this point calls jet_intdiv.
        // The last two give Integer.
        e->type = op == QLatin1String("^") ? JetType::Float : JetType::Integer;
        const char* fn = op == QLatin1String("^") ? "jet_pow" : op == QLatin1String("MOD") ? "jet_mod" : "jet_intdiv";
        return QLatin1String(fn) + QLatin1Char('(') + a + QStringLiteral(", ") + b + QLatin1Char(')');
    }

    [[noreturn]] void argError(const ExprPtr& e)
    {
        throw EDatabaseError(
            QCoreApplication::translate("JetSql", "Falsche Anzahl von Argumenten für die Funktion %1.").arg(e->text));
    }

    QString function(const ExprPtr& e, Scope& scope)
    {
        const QString name = e->text;
        auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        // DLookup is handled before the arguments are written, because its text arguments are
        // parsed as Jet rather than written as strings.
        if (is("DLookup"))
            return dlookup(e, scope);
        QStringList args;
        for (const ExprPtr& a : e->args)
            args << expr(a, scope);
        const int n = args.size();
        if (is("IIf")) {
            if (n != 3)
                argError(e);
            // The THEN branch gives the type unless it is a Null literal, in which case the ELSE
            // branch does: IIf(x, Null, 0) is Integer.
            e->type = e->args[1]->type != JetType::Null ? e->args[1]->type : e->args[2]->type;
            return QStringLiteral("(CASE WHEN ") + args[0] + QStringLiteral(" THEN ") + args[1] +
                   QStringLiteral(" ELSE ") + args[2] + QStringLiteral(" END)");
        }
        if (is("Nz")) {
            if (n < 1 || n > 2)
                argError(e);
            e->type = e->args[0]->type;
            // When no default is given, a number-typed first argument falls back to 0 and every
            // other type to ''. Nz(betrag) over a Float column becomes coalesce(betrag, 0).
            const QString def = n == 2 ? args[1] : isNumeric(e->type) ? QStringLiteral("0") : QStringLiteral("''");
            return QStringLiteral("coalesce(") + args[0] + QStringLiteral(", ") + def + QLatin1Char(')');
        }
        if (is("IsNull")) {
            if (n != 1)
                argError(e);
            e->type = JetType::Boolean;
            return QLatin1Char('(') + args[0] + QStringLiteral(" IS NULL)");
        }
        if (is("CDate")) {
            if (n != 1)
                argError(e);
            e->type = JetType::DateTime;
            // A text constant is converted once at rewrite time, and a value that is already
            // DateTime passes unchanged. Only other values call jet_cdate for each row.
            if (e->args[0]->kind == Expr::String) {  // a constant date: read it once, here
                double d = 0;
                if (!TextToDateTime(e->args[0]->text, fs_, d))
                    throw EDatabaseError(TypeMismatchMessage());
                return dateText(d);
            }
            if (e->args[0]->type == JetType::DateTime)
                return args[0];
            return QStringLiteral("jet_cdate(") + args[0] + QLatin1Char(')');
        }
        if (is("CStr") || is("Str")) {
            if (n != 1)
                argError(e);
            e->type = JetType::Text;
            return asText(e->args[0], args[0]);
        }
        if (is("Format")) {
            if (n < 1 || n > 4)
                argError(e);
            e->type = JetType::Text;
            // The format text defaults to ''. A third and fourth argument pass the count check but
            // are not written. The last argument is 1 when the value is a date.
            return QStringLiteral("jet_format(") + args[0] + QStringLiteral(", ") +
                   (n >= 2 ? args[1] : QStringLiteral("''")) +
                   (e->args[0]->type == JetType::DateTime ? QStringLiteral(", 1)") : QStringLiteral(", 0)"));
        }
        // Names are matched case-insensitively in table order, and the first match wins. Count()
        // with no arguments becomes count(*). The DISTINCT flag is written for any function that
        // carries it.
        for (const FunctionDef& f : kFunctions) {
            if (!is(f.jet))
                continue;
            if (n < f.minArgs || n > f.maxArgs)
                argError(e);
            e->type = f.result;
            if (e->type == JetType::Unknown && n > 0)
                e->type = e->args[0]->type;
            if (is("Count") && n == 0)
                return QStringLiteral("count(*)");
            return QLatin1String(f.sql) + QLatin1Char('(') + (e->distinct ? QStringLiteral("DISTINCT ") : QString()) +
                   args.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // Unknown to Jet's list: SQLite reports it by name when it does not know it either.
        e->type = JetType::Unknown;
        return quoteIdent(name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // Flattens a '&' chain into its operands.
    static void concatOperands(const ExprPtr& e, QVector<ExprPtr>& out)
    {
        // Operands keep their left-to-right order: "a" & x & "b" gives "a", x, "b".
        if (e->kind == Expr::Binary && e->text == QLatin1String("&")) {
            concatOperands(e->args[0], out);
            concatOperands(e->args[1], out);
        } else {
            out << e;
        }
    }

    static QString stripBrackets(QString s)
    {
        // Trims first, then drops one pair of enclosing brackets: " [Kunden] " becomes Kunden.
        s = s.trimmed();
        if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
            s = s.mid(1, s.size() - 2);
        return s;
    }

    // DLookup("field", "table", "criteria " & value) becomes a correlated sub-select: the texts
    // are read as Jet, the operands between them are values of the outer row.
    QString dlookup(const ExprPtr& e, Scope& scope)
    {
        // Only two or three arguments are accepted. The lookup is written inline only when the
        // field and table are string literals; everything else falls through to jet_dlookup.
        const int n = e->args.size();
        if (n < 2 || n > 3)
            argError(e);
        if (e->args[0]->kind == Expr::String && e->args[1]->kind == Expr::String) {
            QString criteria;
            QVector<QPair<QString, ExprPtr>> holes;
            bool ok = true;
            if (n == 3) {
                QVector<ExprPtr> operands;
                // For DLookup("Name", "Kunden", "Nr = " & KNr), the criteria become "Nr =
                // jet_hole0 ", and jet_hole0 remembers KNr as written in the outer row. The result
                // is (SELECT Name FROM Kunden WHERE Nr = <outer KNr> LIMIT 1).
                concatOperands(e->args[2], operands);
                for (const ExprPtr& p : operands) {
                    if (p->kind == Expr::String) {
                        criteria += p->text;
                    } else {
                        // Written here, in the outer row's scope, with its source named.
                        qualifyColumns_ = true;
                        const QString sql = expr(p, scope);
                        qualifyColumns_ = false;
                        const QString hole = QStringLiteral("jet_hole%1").arg(holes.size());
                        holes << qMakePair(hole, p);
                        holeSql_.insert(hole, qMakePair(sql, p->type));
                        criteria += QLatin1Char(' ') + hole + QLatin1Char(' ');
                    }
                }
                // A value pasted inside quotes cannot be a hole of the condition.
                for (const auto& h : holes) {
                    // In "Name = '" & x & "'" the hole ends up inside a string token and is never
                    // seen as a Name. ok then turns false, and the lookup falls back to
                    // jet_dlookup for each row.
                    const QVector<Token> toks = Tokenize(criteria);
                    bool found = false;
                    for (const Token& t : toks)
                        if (t.kind == TokenKind::Name && t.text == h.first)
                            found = true;
                    ok = ok && found;
                }
            }
            if (ok) {
                Scope inner;
                inner.parent = &scope;
                const QString table = stripBrackets(e->args[1]->text);
                // The looked-up table is the inner scope's only source, and its parent is the
                // outer scope.
                inner.sources << baseSource(table, QString());
                // The field text is parsed as an expression, so a bracketed name or a computed
                // field both work, and its type becomes the lookup's type.
                ExprPtr field = ParseCondition(stripBrackets(e->args[0]->text));
                const QString fieldSql = expr(field, inner);
                e->type = field->type;
                QString out = QStringLiteral("(SELECT ") + fieldSql + QStringLiteral(" FROM ") + quoteIdent(table);
                // Without criteria, or with criteria that are only blanks, no WHERE is written and
                // the first row of the table is taken.
                if (!criteria.trimmed().isEmpty()) {
                    QVector<QPair<QString, ExprPtr>> marks;
                    for (const auto& h : holes) {
                        auto m = std::make_shared<Expr>();
                        m->kind = Expr::Raw;
                        // Each mark carries the hole's written SQL and its type as a Raw node, so
                        // comparisons in the condition can coerce against the outer value.
                        m->text = holeSql_.value(h.first).first;
                        m->type = holeSql_.value(h.first).second;
                        marks << qMakePair(h.first, m);
                    }
                    ExprPtr cond = ParseCondition(criteria, marks);
                    out += QStringLiteral(" WHERE ") + expr(cond, inner);
                }
                // LIMIT 1 keeps the sub-select scalar. When no row matches, SQLite yields NULL.
                return out + QStringLiteral(" LIMIT 1)");
            }
        }
        // Criteria that cannot be read ahead are looked up per row by the registered function.
        QStringList args;
        for (int i = 0; i < n; ++i) {
            const QString a = expr(e->args[i], scope);
            // The criteria argument is always passed as text, because the runtime lookup parses it
            // for each row.
            args << (i == 2 ? asText(e->args[i], a) : a);
        }
        e->type = JetType::Unknown;
        return QStringLiteral("jet_dlookup(") + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    SchemaProvider& schema_;
    const TFormatSettings& fs_;
    // A copy of the options, read for the read-only checks.
    RewriteOptions opt_;
    // Counts generated derived-table names across the whole statement, so jet_sub1, jet_sub2 and
    // so on never repeat within one statement.
    int derivedNo_ = 0;
    // True only while a DLookup hole is being written, to force every resolved column to carry its
    // source's name.
    bool qualifyColumns_ = false;
    // Maps each jet_holeN to its written SQL and type, between writing the hole and parsing the
    // criteria. Hole numbers restart with each DLookup.
    QHash<QString, QPair<QString, JetType>> holeSql_;
};

}  // namespace

QString RewriteStatement(const Statement& statement, const QString& originalText, SchemaProvider& schema,
                         const TFormatSettings& settings, const RewriteOptions& options)
{
    // A new Rewriter per call, so generated names and hole entries never carry over from one
    // statement to the next.
    Rewriter r(schema, settings, options);
    return r.statement(statement, originalText);
}

}  // namespace jetsql
