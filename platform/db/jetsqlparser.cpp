/*
 * Parses Jet-style SQL text into statement and expression trees by recursive descent over the
 * token list that Tokenize produces. ParseStatement drives Parser::statement for SELECT (with
 * UNION chains and joins), INSERT, UPDATE and DELETE, and hands any other statement back with only
 * its leading keyword. ParseCondition parses a lone expression in which chosen bare names are
 * replaced by ready-made subtrees. All Parser methods share one cursor into the token vector, and
 * every syntax problem leaves by throwing EDatabaseError. ParseDateLiteral turns date-literal text
 * into a day count from 1899-12-30 plus a time fraction, and primary() uses it for date tokens.
 */
#include "platform/db/jetsqlparser.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include "platform/rtl/sysutils.h"

namespace jetsql {

namespace {

// Words that end a table reference, so that a name after a table is only taken as its alias
// when it is none of these.
bool isReservedAfterTable(const Token& t)
{
    // SET stops UPDATE's alias, WHERE stops DELETE's, and the join words stop a FROM source, so
    // "FROM Orders WHERE ..." gets no alias while "FROM Orders o WHERE ..." gets "o".
    static const char* const words[] = {"INNER", "LEFT",  "RIGHT",  "JOIN",   "ON",     "WHERE",
                                        "GROUP", "ORDER", "HAVING", "UNION",  "OUTER",  "CROSS",
                                        "SET",   "FULL",  "INTO",   "VALUES", "SELECT", "FROM"};
    // Quoted names are never reserved here, so a bracketed keyword can still serve as an alias.
    if (t.kind != TokenKind::Name)
        return false;
    for (const char* w : words)
        if (t.isKeyword(w))
            return true;
    return false;
}

// Holds the SQL text, its tokens and a cursor; every grammar method reads from pos_ and leaves it
// just past what it consumed, so the call order of the methods is the order of the grammar.
class Parser {
public:
    // The text is kept only so that error() can quote the part of it near a failing token.
    explicit Parser(const QString& sql) : sql_(sql), toks_(Tokenize(sql)) {}

    // Pairs of bare name and subtree; primary() returns the given ExprPtr itself, not a new node,
    // wherever a matching name appears, comparing without regard to case.
    QVector<QPair<QString, ExprPtr>> holes;

    Statement statement()
    {
        Statement st;
        // A statement opening with a parenthesis is read as a parenthesised SELECT chain.
        if (peek().isKeyword("SELECT") || peek().isOp("(")) {
            st.kind = Statement::SelectStmt;
            st.select = selectChain();
        } else if (accept("INSERT")) {
            st.kind = Statement::InsertStmt;
            expectKeyword("INTO");
            st.table = name();
            // The column list is optional; without it the values map to the table's columns in
            // order.
            if (acceptOp("(")) {
                do {
                    st.columns << name();
                } while (acceptOp(","));
                expectOp(")");
            }
            if (accept("VALUES")) {
                expectOp("(");
                do {
                    st.values << expr();
                } while (acceptOp(","));
                expectOp(")");
            } else if (peek().isKeyword("SELECT")) {
                st.select = selectChain();
            } else {
                // error() throws, so no statement with neither VALUES nor SELECT is returned.
                error(QCoreApplication::translate("JetSql", "VALUES oder SELECT erwartet"));
            }
        } else if (accept("UPDATE")) {
            st.kind = Statement::UpdateStmt;
            st.table = name();
            // Because SET is reserved after a table, "UPDATE t SET ..." leaves the alias empty
            // instead of taking SET as one.
            st.alias = optionalAlias();
            expectKeyword("SET");
            do {
                Assignment a;
                // columnRef() allows one qualifier, so "SET o.Qty = 1" is accepted.
                a.column = columnRef();
                expectOp("=");
                a.value = expr();
                st.sets << a;
            } while (acceptOp(","));
            if (accept("WHERE"))
                st.where = expr();
        } else if (accept("DELETE")) {
            st.kind = Statement::DeleteStmt;
            // "DELETE * FROM t" and "DELETE t.* FROM t" name the rows of the one table.
            if (acceptOp("*")) {
            } else if (!peek().isKeyword("FROM")) {
                // The table named before ".*" is read and dropped; only the table after FROM is
                // stored.
                name();
                expectOp(".");
                expectOp("*");
            }
            expectKeyword("FROM");
            st.table = name();
            st.alias = optionalAlias();
            if (accept("WHERE"))
                st.where = expr();
        } else {
            st.kind = Statement::OtherStmt;
            st.keyword = peek().text.toUpper();
            return st;  // the caller refuses or passes it on; its text is not parsed
        }
        // One optional semicolon may end the statement; any token after it is refused.
        acceptOp(";");
        if (peek().kind != TokenKind::End)
            throw EDatabaseError(
                QCoreApplication::translate("JetSql", "Zeichen nach Ende der SQL-Anweisung gefunden."));
        return st;
    }

    // Parses a bare expression with no statement keywords and, unlike statement(), accepts no
    // trailing semicolon.
    ExprPtr conditionOnly()
    {
        ExprPtr e = expr();
        if (peek().kind != TokenKind::End)
            error(QCoreApplication::translate("JetSql", "Ende der Bedingung erwartet"));
        return e;
    }

private:
    // Indices past the end are clamped to the final token, so looking ahead or reading beyond the
    // input keeps returning that token, which the End checks expect to be of kind End.
    const Token& peek(int ahead = 0) const
    {
        const int i = std::min<int>(pos_ + ahead, toks_.size() - 1);
        return toks_[i];
    }
    // Returns the current token and then advances; pos_ may pass the end, but the clamp keeps the
    // returned reference inside toks_, which never changes after construction.
    const Token& next() { return toks_[std::min<int>(pos_++, toks_.size() - 1)]; }
    bool accept(const char* kw)
    {
        if (peek().isKeyword(kw)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool acceptOp(const char* op)
    {
        if (peek().isOp(op)) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expectKeyword(const char* kw)
    {
        if (!accept(kw))
            error(QCoreApplication::translate("JetSql", "%1 erwartet").arg(QLatin1String(kw)));
    }
    void expectOp(const char* op)
    {
        if (!acceptOp(op))
            error(QCoreApplication::translate("JetSql", "'%1' erwartet").arg(QLatin1String(op)));
    }
    // Reports a 1-based position and up to 20 characters of the SQL from the failing token; a
    // token at offset 7 is shown as "Position 8". At the end of input a fixed phrase replaces the
    // snippet.
    [[noreturn]] void error(const QString& what) const
    {
        const Token& t = peek();
        QString near = t.kind == TokenKind::End ? QCoreApplication::translate("JetSql", "Ende der Anweisung")
                                                : sql_.mid(t.pos, 20);
        throw EDatabaseError(
            QCoreApplication::translate("JetSql", "Syntaxfehler in der SQL-Anweisung an Position %1: %2 (bei \"%3\")")
                .arg(t.pos + 1)
                .arg(what, near));
    }

    // Keywords arrive as Name tokens, so name() also takes a keyword wherever a name is required.
    QString name()
    {
        const Token& t = peek();
        if (t.kind == TokenKind::Name || t.kind == TokenKind::QuotedName) {
            ++pos_;
            return t.text;
        }
        // error() does not return, so no path falls off the end of this function.
        error(QCoreApplication::translate("JetSql", "Name erwartet"));
    }

    // After AS any name is taken, even a reserved one; without AS a quoted name is always an alias
    // and a bare one only when isReservedAfterTable refuses it. No alias yields an empty string.
    QString optionalAlias()
    {
        if (accept("AS"))
            return name();
        const Token& t = peek();
        if (t.kind == TokenKind::QuotedName || (t.kind == TokenKind::Name && !isReservedAfterTable(t))) {
            ++pos_;
            return t.text;
        }
        return QString();
    }

    ExprPtr columnRef()
    {
        // The position is taken before name() moves the cursor, so it points at the first part of
        // "t.col".
        auto e = std::make_shared<Expr>();
        e->pos = peek().pos;
        e->kind = Expr::Column;
        e->text = name();
        if (acceptOp(".")) {
            e->qualifier = e->text;
            e->text = name();
        }
        return e;
    }

    // SELECT ... [UNION [ALL] SELECT ...]
    SelectPtr selectChain()
    {
        SelectPtr first;
        // A leading parenthesis nests a whole chain, so the first link may itself be a UNION
        // chain.
        if (acceptOp("(")) {
            first = selectChain();
            expectOp(")");
        } else {
            first = select();
        }
        SelectPtr cur = first;
        while (accept("UNION")) {
            // The ALL flag is set per link, on the select before the UNION keyword.
            cur->unionAll = accept("ALL");
            cur->unionNext = peek().isOp("(") ? (next(), selectChain()) : select();
            // The right side may be a chain of its own, so cur walks to its last link before the
            // next UNION is attached there.
            while (cur->unionNext)
                cur = cur->unionNext;
        }
        // Stored on the final link; with a successful parse this branch runs only when the chain
        // ends with a parenthesis, because select() takes a following ORDER BY itself.
        if (accept("ORDER")) {  // an ORDER BY after a UNION belongs to the whole chain
            expectKeyword("BY");
            cur->orderBy = orderList();
        }
        return first;
    }

    QVector<OrderItem> orderList()
    {
        QVector<OrderItem> out;
        do {
            OrderItem o;
            o.expr = expr();
            // Only DESC sets descending; ASC is consumed and changes nothing.
            if (accept("DESC"))
                o.descending = true;
            else
                accept("ASC");
            out << o;
        } while (acceptOp(","));
        return out;
    }

    SelectPtr select()
    {
        expectKeyword("SELECT");
        auto s = std::make_shared<Select>();
        // The modifiers may come in any order and repeat; ALL is consumed and ignored.
        for (;;) {
            if (accept("DISTINCT"))
                s->distinct = true;
            else if (accept("DISTINCTROW"))
                s->distinctRow = true;
            else if (accept("ALL"))
                ;
            else if (accept("TOP")) {
                // primary() rather than expr() keeps the count from swallowing the select list: in
                // "TOP 5 * FROM t", expr() would read "5 * FROM" as a product and fail.
                s->top = primary();
                s->topPercent = accept("PERCENT");
            } else
                break;
        }
        do {
            SelectItem it;
            it.expr = expr();
            // Without AS only a quoted name is taken as an alias; a bare name after an item is
            // not.
            if (accept("AS"))
                it.alias = name();
            else if (peek().kind == TokenKind::QuotedName)
                it.alias = name();
            s->items << it;
        } while (acceptOp(","));
        if (accept("INTO"))
            s->into = name();
        if (accept("FROM")) {
            do {
                // Each comma-separated source carries its own joins.
                s->from << source();
            } while (acceptOp(","));
        }
        if (accept("WHERE"))
            s->where = expr();
        if (accept("GROUP")) {
            expectKeyword("BY");
            do {
                s->groupBy << expr();
            } while (acceptOp(","));
        }
        if (accept("HAVING"))
            s->having = expr();
        // Two tokens are checked so that an ORDER not followed by BY is left for selectChain.
        if (peek().isKeyword("ORDER") && peek(1).isKeyword("BY")) {
            next();
            next();
            s->orderBy = orderList();
        }
        return s;
    }

    // A source with its joins: primary { [INNER|LEFT [OUTER]|RIGHT [OUTER]] JOIN primary ON cond }
    TableRefPtr source()
    {
        TableRefPtr left = primarySource();
        // Joins build left-deep: "a JOIN b ON x JOIN c ON y" gives Join(Join(a, b), c), and a bare
        // JOIN counts as INNER.
        for (;;) {
            QString type;
            if (accept("INNER"))
                type = QStringLiteral("INNER");
            else if (accept("LEFT"))
                type = QStringLiteral("LEFT");
            else if (accept("RIGHT"))
                type = QStringLiteral("RIGHT");
            else if (peek().isKeyword("JOIN"))
                type = QStringLiteral("INNER");
            else
                break;
            accept("OUTER");
            expectKeyword("JOIN");
            auto j = std::make_shared<TableRef>();
            j->kind = TableRef::Join;
            j->joinType = type;
            j->left = left;
            // The right side is a primarySource, so a chain of joins on the right needs
            // parentheses.
            j->right = primarySource();
            expectKeyword("ON");
            j->on = expr();
            left = j;
        }
        return left;
    }

    TableRefPtr primarySource()
    {
        // A parenthesis opens either a derived table, when SELECT follows, or a grouped source
        // such as "(a INNER JOIN b ON ...)".
        if (acceptOp("(")) {
            if (peek().isKeyword("SELECT")) {
                auto t = std::make_shared<TableRef>();
                t->kind = TableRef::Derived;
                t->sub = selectChain();
                expectOp(")");
                t->alias = optionalAlias();
                return t;
            }
            TableRefPtr inner = source();
            expectOp(")");
            // An alias after the parentheses applies only to a single table or derived table and
            // replaces its alias only when non-empty; a join gets none.
            if (inner->kind != TableRef::Join) {
                const QString a = optionalAlias();
                if (!a.isEmpty())
                    inner->alias = a;
            }
            return inner;
        }
        auto t = std::make_shared<TableRef>();
        t->kind = TableRef::Table;
        t->name = name();
        t->alias = optionalAlias();
        return t;
    }

    // --- expressions, loosest binding first --------------------------------------------------
    ExprPtr makeBinary(const QString& op, ExprPtr a, ExprPtr b, int pos)
    {
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Binary;
        e->text = op;
        e->args = {a, b};
        e->pos = pos;
        return e;
    }

    // Precedence from loosest: OR, AND, NOT, comparisons and LIKE/IN/BETWEEN/IS, &, + and -, MOD,
    // \, * and /, ^, then unary sign; every binary level loops to the left.
    ExprPtr expr() { return orExpr(); }

    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
        while (peek().isKeyword("OR")) {
            const int p = next().pos;
            e = makeBinary(QStringLiteral("OR"), e, andExpr(), p);
        }
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (peek().isKeyword("AND")) {
            const int p = next().pos;
            e = makeBinary(QStringLiteral("AND"), e, notExpr(), p);
        }
        return e;
    }
    ExprPtr notExpr()
    {
        // NOT recurses into itself, so "NOT NOT a" nests, and binds looser than comparisons, so
        // "NOT a = b" is NOT (a = b).
        if (peek().isKeyword("NOT")) {
            const int p = next().pos;
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Unary;
            e->text = QStringLiteral("NOT");
            e->args = {notExpr()};
            e->pos = p;
            return e;
        }
        return comparison();
    }
    ExprPtr comparison()
    {
        ExprPtr e = concat();
        // Comparisons and the postfix tests loop on the growing left side, so "a = b = c" groups
        // as (a = b) = c.
        for (;;) {
            const Token& t = peek();
            // Postfix nodes take the position of the operator or NOT after their left operand.
            const int p = t.pos;
            if (t.kind == TokenKind::Operator &&
                (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<") ||
                 t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
                const QString op = next().text;
                e = makeBinary(op, e, concat(), p);
                continue;
            }
            bool negated = false;
            // NOT is taken here only with LIKE, IN or BETWEEN right after it; otherwise it is left
            // in place.
            if (t.isKeyword("NOT") &&
                (peek(1).isKeyword("LIKE") || peek(1).isKeyword("IN") || peek(1).isKeyword("BETWEEN"))) {
                next();
                negated = true;
            }
            if (accept("LIKE")) {
                auto l = std::make_shared<Expr>();
                l->kind = Expr::Like;
                l->negated = negated;
                l->args = {e, concat()};
                l->pos = p;
                e = l;
            } else if (accept("IN")) {
                auto l = std::make_shared<Expr>();
                l->pos = p;
                l->negated = negated;
                expectOp("(");
                if (peek().isKeyword("SELECT")) {
                    l->kind = Expr::InSelect;
                    // In both IN forms args[0] is the tested value; an InSelect keeps its query in
                    // sub, an InList holds its items in args[1] onward.
                    l->args = {e};
                    l->sub = selectChain();
                } else {
                    l->kind = Expr::InList;
                    l->args = {e};
                    do {
                        l->args << expr();
                    } while (acceptOp(","));
                }
                expectOp(")");
                e = l;
            } else if (accept("BETWEEN")) {
                auto l = std::make_shared<Expr>();
                l->kind = Expr::Between;
                l->negated = negated;
                l->pos = p;
                // The bounds are parsed at concat level so the separating AND is not taken by
                // andExpr: "x BETWEEN 1 AND 5 AND y" groups as Between(x, 1, 5) AND y.
                ExprPtr lo = concat();
                expectKeyword("AND");
                l->args = {e, lo, concat()};
                e = l;
            } else if (accept("IS")) {
                auto l = std::make_shared<Expr>();
                l->kind = Expr::IsNull;
                // IS NOT NULL sets negated from the NOT after IS.
                l->negated = accept("NOT");
                expectKeyword("NULL");
                l->args = {e};
                l->pos = p;
                e = l;
            } else {
                if (negated)
                    error(QCoreApplication::translate("JetSql", "LIKE, IN oder BETWEEN erwartet"));
                break;
            }
        }
        return e;
    }
    ExprPtr concat()
    {
        ExprPtr e = additive();
        // & binds looser than arithmetic, so "a & b + c" is a & (b + c).
        while (peek().isOp("&")) {
            const int p = next().pos;
            e = makeBinary(QStringLiteral("&"), e, additive(), p);
        }
        return e;
    }
    ExprPtr additive()
    {
        ExprPtr e = modulo();
        while (peek().isOp("+") || peek().isOp("-")) {
            const Token& t = next();
            e = makeBinary(t.text, e, modulo(), t.pos);
        }
        return e;
    }
    ExprPtr modulo()
    {
        ExprPtr e = intDiv();
        while (peek().isKeyword("MOD")) {
            const int p = next().pos;
            e = makeBinary(QStringLiteral("MOD"), e, intDiv(), p);
        }
        return e;
    }
    ExprPtr intDiv()
    {
        ExprPtr e = multiplicative();
        while (peek().isOp("\\")) {
            const int p = next().pos;
            e = makeBinary(QStringLiteral("\\"), e, multiplicative(), p);
        }
        return e;
    }
    ExprPtr multiplicative()
    {
        ExprPtr e = power();
        while (peek().isOp("*") || peek().isOp("/")) {
            const Token& t = next();
            e = makeBinary(t.text, e, power(), t.pos);
        }
        return e;
    }
    ExprPtr power()
    {
        ExprPtr e = unary();
        // ^ also groups to the left, so "2^3^2" is (2^3)^2, and the sign binds tighter: "-2^2" is
        // (-2)^2.
        while (peek().isOp("^")) {
            const int p = next().pos;
            e = makeBinary(QStringLiteral("^"), e, unary(), p);
        }
        return e;
    }
    ExprPtr unary()
    {
        // Signs nest through recursion; a plus sign leaves no node.
        if (peek().isOp("-") || peek().isOp("+")) {
            const Token& t = next();
            ExprPtr operand = unary();
            if (t.text == QLatin1String("+"))
                return operand;
            // A minus on an unsigned number literal is folded into its text, so "-5" is Number
            // "-5"; "--5" folds once and then wraps Unary "-" around Number "-5".
            if (operand->kind == Expr::Number && !operand->text.startsWith(QLatin1Char('-'))) {
                operand->text.prepend(QLatin1Char('-'));
                return operand;
            }
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Unary;
            e->text = QStringLiteral("-");
            e->args = {operand};
            e->pos = t.pos;
            return e;
        }
        return primary();
    }

    ExprPtr primary()
    {
        // A copy of the token is kept while the cursor moves.
        const Token t = peek();
        auto e = std::make_shared<Expr>();
        e->pos = t.pos;
        switch (t.kind) {
        case TokenKind::Number:
            next();
            e->kind = Expr::Number;
            e->text = t.text;
            return e;
        case TokenKind::Text:
            next();
            e->kind = Expr::String;
            e->text = t.text;
            return e;
        case TokenKind::Date:
            next();
            e->kind = Expr::Date;
            // The serial day value goes into number and the raw text stays in text; text that
            // ParseDateLiteral refuses is a syntax error.
            if (!ParseDateLiteral(t.text, e->number))
                error(QCoreApplication::translate("JetSql", "ungültiges Datum #%1#").arg(t.text));
            e->text = t.text;
            return e;
        case TokenKind::Parameter:
            next();
            e->kind = Expr::Parameter;
            e->text = t.text;
            return e;
        case TokenKind::Operator:
            // A lone star becomes a Star node, as used in the select list and in calls such as
            // COUNT(*).
            if (t.isOp("*")) {
                next();
                e->kind = Expr::Star;
                return e;
            }
            if (t.isOp("(")) {
                next();
                if (peek().isKeyword("SELECT")) {
                    e->kind = Expr::Subquery;
                    e->sub = selectChain();
                    expectOp(")");
                    return e;
                }
                // A parenthesised expression returns its inner node; no node records the
                // parentheses.
                ExprPtr inner = expr();
                expectOp(")");
                return inner;
            }
            error(QCoreApplication::translate("JetSql", "Ausdruck erwartet"));
        case TokenKind::End:
            error(QCoreApplication::translate("JetSql", "Ausdruck erwartet"));
        case TokenKind::Name:
        case TokenKind::QuotedName:
            break;
        }
        if (t.kind == TokenKind::Name) {
            // Holes are checked before NULL, the boolean words and calls, so a hole named like one
            // of them takes precedence.
            for (const auto& h : holes)
                if (t.text.compare(h.first, Qt::CaseInsensitive) == 0) {
                    next();
                    return h.second;
                }
            if (t.isKeyword("NULL")) {
                next();
                e->kind = Expr::Null;
                return e;
            }
            if (t.isKeyword("TRUE") || t.isKeyword("YES") || t.isKeyword("FALSE") || t.isKeyword("NO")) {
                next();
                e->kind = Expr::Bool;
                // TRUE and YES give 1, FALSE and NO give 0.
                e->number = (t.isKeyword("TRUE") || t.isKeyword("YES")) ? 1 : 0;
                return e;
            }
            // EXISTS counts only with a parenthesis next; otherwise it falls through and is read
            // as a call, or as a column.
            if (t.isKeyword("EXISTS") && peek(1).isOp("(")) {
                next();
                next();
                e->kind = Expr::Exists;
                e->sub = selectChain();
                expectOp(")");
                return e;
            }
            // Only an unquoted name followed by "(" is a call; "f()" yields no arguments, and
            // DISTINCT may open the list as in COUNT(DISTINCT x).
            if (peek(1).isOp("(")) {
                next();
                next();
                e->kind = Expr::Function;
                e->text = t.text;
                if (!acceptOp(")")) {
                    if (accept("DISTINCT"))
                        e->distinct = true;
                    do {
                        e->args << expr();
                    } while (acceptOp(","));
                    expectOp(")");
                }
                return e;
            }
        }
        // Quoted names and names that matched nothing above become columns; "t.col" stores t as
        // qualifier, and "t.*" becomes a qualified Star.
        next();
        e->kind = Expr::Column;
        e->text = t.text;
        if (acceptOp(".")) {
            if (acceptOp("*")) {
                e->kind = Expr::Star;
                e->qualifier = t.text;
                return e;
            }
            e->qualifier = t.text;
            e->text = name();
        }
        return e;
    }

    QString sql_;
    QVector<Token> toks_;
    int pos_ = 0;
};

// Two-digit years as Jet reads them: 00..29 are 2000..2029, 30..99 are 1930..1999.
int fullYear(int y, int digits)
{
    // Three- and four-digit years are kept as written; "5" gives 2005 and "99" gives 1999.
    if (digits <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

bool parseTimePart(const QString& s, double& frac)
{
    // Accepts h:m with optional seconds and an optional AM, PM, A or P suffix, in any case, after
    // trimming.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM|A|P)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(s.trimmed());
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    // Missing seconds count as zero.
    const int se = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toUpper();
    // With a suffix the hour must be 1 to 12; "1 PM" becomes 13, "12 PM" stays 12 and "12 AM"
    // becomes 0.
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return false;
        if (ampm.startsWith(QLatin1Char('P')) && h != 12)
            h += 12;
        if (ampm.startsWith(QLatin1Char('A')) && h == 12)
            h = 0;
    }
    // The range check runs after the 12-hour conversion; on failure frac is left untouched.
    if (h > 23 || mi > 59 || se > 59)
        return false;
    frac = ((h * 60 + mi) * 60 + se) * 1000 / MSecsPerDay;
    return true;
}

}  // namespace

Statement ParseStatement(const QString& sql)
{
    Parser p(sql);
    return p.statement();
}

// The holes are set before parsing because primary() consults them for each bare name.
ExprPtr ParseCondition(const QString& text, const QVector<QPair<QString, ExprPtr>>& holes)
{
    Parser p(text);
    p.holes = holes;
    return p.conditionOnly();
}

bool ParseDateLiteral(const QString& text, double& value)
{
    // The first part has 1 to 4 digits, then one of / . -; an optional third part must repeat the
    // same separator, and any text after whitespace is taken as a time.
    static const QRegularExpression dateRe(
        QStringLiteral("^(\\d{1,4})([/.-])(\\d{1,2})(?:\\2(\\d{1,4}))?(?:\\s+(.*))?$"));
    const QString s = text.trimmed();
    const auto m = dateRe.match(s);
    // Text that is not a date may be a lone time, whose value is only the fraction of a day,
    // counted from day 0.
    if (!m.hasMatch()) {
        double frac = 0;
        if (!parseTimePart(s, frac))
            return false;
        value = frac;
        return true;
    }
    const QString a = m.captured(1), sep = m.captured(2), b = m.captured(3), c = m.captured(4);
    int y = 0, mo = 0, d = 0;
    // "2020-5" has no day and gives May 1, 2020.
    if (a.size() == 4) {  // ISO: year first
        y = a.toInt();
        mo = b.toInt();
        d = c.isEmpty() ? 1 : c.toInt();
    } else {
        const int yearNow = QDate::currentDate().year();
        // With dots the order is day.month, as in "24.12.2021".
        if (sep == QLatin1String(".")) {  // day first
            d = a.toInt();
            mo = b.toInt();
        } else {  // month first; a month above 12 means the day came first
            mo = a.toInt();
            d = b.toInt();
            // "25/12/2020" reads month 25 and day 12, so the two are swapped to give December 25.
            if (mo > 12 && d <= 12)
                std::swap(mo, d);
        }
        // Without a year the current year is used, so the same text can give different values on
        // different days.
        y = c.isEmpty() ? yearNow : fullYear(c.toInt(), c.size());
    }
    const QDate date(y, mo, d);
    // Impossible dates such as month 13 or February 30 make the whole literal fail; value is set
    // only on success.
    if (!date.isValid())
        return false;
    double frac = 0;
    if (!m.captured(5).isEmpty() && !parseTimePart(m.captured(5), frac))
        return false;
    // Days count from 1899-12-30 as day 0, so "1900-01-01" gives 2, plus the time fraction.
    value = double(QDate(1899, 12, 30).daysTo(date)) + frac;
    return true;
}

}  // namespace jetsql
