/*
 * Reads expression text into a flat vector of nodes with a recursive-descent reader, then
 * evaluates that tree against the current record of a dataset. SetText parses into a local vector
 * and swaps it in only when parsing succeeds, then records which node indexes are aggregate calls.
 * The printing code calls Accumulate once per counted detail row to update the running sum, count
 * or extreme held in those aggregate nodes. Value evaluates the root and reads that running state,
 * and Reset clears it, for example when a group starts over.
 */
#include "platform/report/reportexpr.h"

#include <QCoreApplication>

#include <cmath>

#include "platform/db/dataset.h"

namespace {

// Gives the helpers outside the class the same translation context as the class's own messages.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TReportExpression", text);
}

// Sum to Max are aggregates: at Value time they return their running state and do not evaluate
// their argument.
enum class Op { Number, Text, Field, Negate, Add, Sub, Mul, Div, Sum, Count, Average, Min, Max, Int, Abs, Round };

bool IsAggregateOp(Op op)
{
    return op == Op::Sum || op == Op::Count || op == Op::Average || op == Op::Min || op == Op::Max;
}

double ToNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

bool IsNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool IsText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Numbers, dates and Booleans of fields become doubles; texts stay texts.
QVariant Normalize(const QVariant& v)
{
    if (IsNull(v))
        return QVariant();
    if (IsText(v))
        return v;
    // Blob fields become Null, so they print nothing and count as 0 in arithmetic.
    if (v.typeId() == QMetaType::QByteArray)
        return QVariant();
    return QVariant(v.toDouble());
}

}  // namespace

// One node per operation. Args are indexes into the same vector and are always smaller than the
// node's own index, because add runs only after the children are read. Sum, count and extreme are
// used only by aggregate ops.
struct TReportExpression::Node {
    Op op = Op::Number;
    double number = 0;
    QString text;  // text literal or field name
    std::vector<int> args;
    // Running state of an aggregate call.
    double sum = 0;
    int count = 0;
    QVariant extreme;
};

namespace {

// Recursive-descent reader of the expression grammar:
//   expr := term (('+' | '-') term)*      term := factor (('*' | '/') factor)*
//   factor := '-' factor | number | "text" | name | [name] | name '(' [expr (',' expr)*] ')' | '(' expr ')'
class Reader {
public:
    // Keeps references to the text and to the node vector, so both must outlive the reader;
    // SetText keeps them on its stack.
    Reader(const QString& text, std::vector<std::unique_ptr<TReportExpression::Node>>& nodes) : s_(text), nodes_(nodes)
    {
    }

    // Blank or whitespace-only text gives -1, which makes IsEmpty true. Text left over after a
    // complete expression fails, e.g. "1 2" fails at position 3.
    int parse()
    {
        skip();
        if (pos_ >= s_.size())
            return -1;
        const int root = expr(false);
        skip();
        if (pos_ < s_.size())
            fail(Tr("unerwartetes Zeichen '%1'").arg(s_[pos_]));
        return root;
    }

private:
    // Reports pos_ counted from 1. Callers rewind pos_ to the start of the faulty token first, so
    // the message points at that token.
    [[noreturn]] void fail(const QString& reason) const
    {
        throw EReportExpression(
            Tr("Fehler im Ausdruck \"%1\" an Position %2: %3").arg(s_, QString::number(pos_ + 1), reason), pos_ + 1);
    }

    void skip()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }

    // Returns the index of the new node, which is what parents store in their args.
    int add(Op op, std::vector<int> args = {})
    {
        auto n = std::make_unique<TReportExpression::Node>();
        n->op = op;
        n->args = std::move(args);
        nodes_.push_back(std::move(n));
        return int(nodes_.size()) - 1;
    }

    // The loop builds left-associative nodes: "10-3-2" becomes Sub(Sub(10,3),2) = 5. inAggregate
    // is passed down so that a nested aggregate is caught at any depth.
    int expr(bool inAggregate)
    {
        int left = term(inAggregate);
        for (;;) {
            skip();
            if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('+') || s_[pos_] == QLatin1Char('-'))) {
                const Op op = s_[pos_] == QLatin1Char('+') ? Op::Add : Op::Sub;
                ++pos_;
                left = add(op, {left, term(inAggregate)});
            } else {
                return left;
            }
        }
    }

    // Runs below expr, so * and / bind tighter than + and -: "1+2*3" gives 7.
    int term(bool inAggregate)
    {
        int left = factor(inAggregate);
        for (;;) {
            skip();
            if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('*') || s_[pos_] == QLatin1Char('/'))) {
                const Op op = s_[pos_] == QLatin1Char('*') ? Op::Mul : Op::Div;
                ++pos_;
                left = add(op, {left, factor(inAggregate)});
            } else {
                return left;
            }
        }
    }

    int factor(bool inAggregate)
    {
        skip();
        if (pos_ >= s_.size())
            fail(Tr("unerwartetes Ende"));
        const QChar c = s_[pos_];
        // The minus covers only the next factor: "-2*3" is (-2)*3, and "--2" gives 2.
        if (c == QLatin1Char('-')) {
            ++pos_;
            return add(Op::Negate, {factor(inAggregate)});
        }
        if (c == QLatin1Char('(')) {
            ++pos_;
            const int inner = expr(inAggregate);
            expect(QLatin1Char(')'));
            return inner;
        }
        // Digits and dots are taken greedily, then validated. ".5" is accepted, "1.2.3" fails at
        // its first digit, and exponents are not read.
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
                ++pos_;
            bool ok = false;
            const double d = s_.mid(start, pos_ - start).toDouble(&ok);
            if (!ok) {
                pos_ = start;
                fail(Tr("ungültige Zahl"));
            }
            const int n = add(Op::Number);
            nodes_[size_t(n)]->number = d;
            return n;
        }
        // A text ends at the next double quote and has no escape, so a literal cannot contain a
        // double quote.
        if (c == QLatin1Char('"')) {
            const int start = pos_;
            const int end = s_.indexOf(QLatin1Char('"'), pos_ + 1);
            if (end < 0) {
                pos_ = start;
                fail(Tr("Text ohne schließendes Anführungszeichen"));
            }
            const int n = add(Op::Text);
            nodes_[size_t(n)]->text = s_.mid(start + 1, end - start - 1);
            pos_ = end + 1;
            return n;
        }
        // "[]" is rejected, and the name inside is trimmed: "[ Net sum ]" gives the field "Net
        // sum".
        if (c == QLatin1Char('[')) {
            const int start = pos_;
            const int end = s_.indexOf(QLatin1Char(']'), pos_ + 1);
            if (end < 0 || end == pos_ + 1) {
                pos_ = start;
                fail(Tr("Feldname in Klammern erwartet"));
            }
            const int n = add(Op::Field);
            nodes_[size_t(n)]->text = s_.mid(start + 1, end - start - 1).trimmed();
            pos_ = end + 1;
            return n;
        }
        // A name followed by '(' (spaces allowed, as in "SUM (x)") is a function call; otherwise
        // it is a field.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_')))
                ++pos_;
            const QString name = s_.mid(start, pos_ - start);
            skip();
            if (pos_ < s_.size() && s_[pos_] == QLatin1Char('('))
                return call(name, start, inAggregate);
            const int n = add(Op::Field);
            nodes_[size_t(n)]->text = name;
            return n;
        }
        fail(Tr("unerwartetes Zeichen '%1'").arg(c));
    }

    // Matches the name without case. Aggregate arguments are read with inAggregate set, so
    // SUM(x+MAX(y)) fails at MAX, while SUM(ROUND(x)) is allowed.
    int call(const QString& name, int namePos, bool inAggregate)
    {
        static const struct {
            const char* name;
            Op op;
        } kFunctions[] = {{"SUM", Op::Sum},     {"COUNT", Op::Count}, {"AVERAGE", Op::Average},
                          {"AVG", Op::Average}, {"MIN", Op::Min},     {"MAX", Op::Max},
                          {"INT", Op::Int},     {"ABS", Op::Abs},     {"ROUND", Op::Round}};
        Op op = Op::Number;
        bool found = false;
        for (const auto& f : kFunctions)
            if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
                op = f.op;
                found = true;
            }
        if (!found) {
            pos_ = namePos;
            fail(Tr("unbekannte Funktion %1").arg(name));
        }
        if (IsAggregateOp(op) && inAggregate) {
            pos_ = namePos;
            fail(Tr("Summenfunktion innerhalb einer Summenfunktion"));
        }
        // Consumes the '(' that factor already found after skipping blanks.
        ++pos_;  // '('
        std::vector<int> args;
        skip();
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char(')')) {
            ++pos_;
        } else {
            args.push_back(expr(inAggregate || IsAggregateOp(op)));
            skip();
            while (pos_ < s_.size() && s_[pos_] == QLatin1Char(',')) {
                ++pos_;
                args.push_back(expr(inAggregate || IsAggregateOp(op)));
                skip();
            }
            expect(QLatin1Char(')'));
        }
        // Only COUNT may have no argument; every other call needs exactly one. "SUM()" and
        // "COUNT(a,b)" both fail, with the error pointing at the name.
        const bool countOk = op == Op::Count && args.size() <= 1;
        if (!countOk && args.size() != 1) {
            pos_ = namePos;
            fail(Tr("%1 erwartet genau ein Argument").arg(name.toUpper()));
        }
        return add(op, std::move(args));
    }

    void expect(QChar c)
    {
        skip();
        if (pos_ >= s_.size() || s_[pos_] != c)
            fail(Tr("'%1' erwartet").arg(c));
        ++pos_;
    }

    const QString& s_;
    std::vector<std::unique_ptr<TReportExpression::Node>>& nodes_;
    int pos_ = 0;
};

}  // namespace

TReportExpression::TReportExpression() = default;

TReportExpression::TReportExpression(const QString& text)
{
    SetText(text);
}

TReportExpression::~TReportExpression() = default;
TReportExpression::TReportExpression(TReportExpression&&) noexcept = default;
TReportExpression& TReportExpression::operator=(TReportExpression&&) noexcept = default;

// A parse error throws before any member changes, so the old expression stays usable. The new
// nodes start with zeroed running state, and aggregates_ is rebuilt for them.
void TReportExpression::SetText(const QString& text)
{
    std::vector<std::unique_ptr<Node>> nodes;
    Reader reader(text, nodes);
    const int root = reader.parse();  // throws before anything is replaced
    text_ = text;
    nodes_ = std::move(nodes);
    root_ = root;
    aggregates_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (IsAggregateOp(nodes_[i]->op))
            aggregates_.push_back(int(i));
}

bool TReportExpression::IsEmpty() const
{
    return root_ < 0;
}

bool TReportExpression::IsAggregate() const
{
    return !aggregates_.empty();
}

// Only aggregate nodes hold state, so only they are cleared; min and max go back to Null.
void TReportExpression::Reset()
{
    for (int i : aggregates_) {
        Node& n = *nodes_[size_t(i)];
        n.sum = 0;
        n.count = 0;
        n.extreme = QVariant();
    }
}

namespace {

// Evaluates the node recursively. Field values go through Normalize, so arithmetic sees only
// doubles, texts or Null.
QVariant Evaluate(const std::vector<std::unique_ptr<TReportExpression::Node>>& nodes, int index, TDataSet* ds)
{
    const TReportExpression::Node& n = *nodes[size_t(index)];
    auto arg = [&](size_t i) { return Evaluate(nodes, n.args[i], ds); };
    switch (n.op) {
    case Op::Number:
        return n.number;
    case Op::Text:
        return n.text;
    case Op::Field:
        // A field without a dataset throws instead of returning Null.
        if (!ds)
            throw EDatabaseError(
                QCoreApplication::translate("TReportExpression", "Feld '%1' nicht gefunden").arg(n.text));
        return Normalize(ds->FieldByName(n.text)->Value());
    case Op::Negate:
        return -ToNumber(arg(0));
    // If either side is a text, the two are joined, with the other side formatted without a mask:
    // "Nr. " + 5 gives "Nr. 5", and "a" + Null gives "a". Otherwise the values are added as
    // numbers, Null counting as 0.
    case Op::Add: {
        const QVariant a = arg(0), b = arg(1);
        if (IsText(a) || IsText(b))
            return (IsText(a) ? a.toString() : TReportExpression::FormatValue(a, QString())) +
                   (IsText(b) ? b.toString() : TReportExpression::FormatValue(b, QString()));
        return ToNumber(a) + ToNumber(b);
    }
    case Op::Sub:
        return ToNumber(arg(0)) - ToNumber(arg(1));
    case Op::Mul:
        return ToNumber(arg(0)) * ToNumber(arg(1));
    case Op::Div: {
        // The divisor is evaluated first. A Null result later counts as 0, so (7/0)+1 gives 1.
        const double d = ToNumber(arg(1));
        // A division by zero prints nothing instead of stopping the whole print.
        return d == 0 ? QVariant() : QVariant(ToNumber(arg(0)) / d);
    }
    case Op::Int:
        // Truncates toward zero: INT(-2.7) gives -2.
        return std::trunc(ToNumber(arg(0)));
    case Op::Abs:
        return std::fabs(ToNumber(arg(0)));
    case Op::Round:
        return double(Round(ToNumber(arg(0))));
    // Before any Accumulate, SUM and COUNT give 0 and MIN and MAX give Null.
    case Op::Sum:
        return n.sum;
    case Op::Count:
        return double(n.count);
    case Op::Average:
        // Average of no rows is 0, avoiding 0/0.
        return n.count ? n.sum / n.count : 0.0;
    case Op::Min:
    case Op::Max:
        return n.extreme;
    }
    return QVariant();
}

}  // namespace

// Evaluates each aggregate's argument against the current record, then updates that node's state.
// COUNT() simply counts each call.
void TReportExpression::Accumulate(TDataSet* dataSet)
{
    for (int i : aggregates_) {
        Node& n = *nodes_[size_t(i)];
        if (n.args.empty()) {  // COUNT()
            ++n.count;
            continue;
        }
        const QVariant v = Evaluate(nodes_, n.args[0], dataSet);
        switch (n.op) {
        case Op::Sum:
            n.sum += ToNumber(v);
            ++n.count;
            break;
        case Op::Count:
            if (!IsNull(v))
                ++n.count;
            break;
        case Op::Average:
            // Every printed row counts, an empty value as 0, as in the sums beside it.
            n.sum += ToNumber(v);
            ++n.count;
            break;
        // Nulls are skipped. Values compare as texts without case when either side is a text, else
        // as numbers, so "10" beats 9 for MIN because "1" sorts before "9". Ties keep the earlier
        // value; MIN over 5, Null, 3 gives 3.
        case Op::Min:
        case Op::Max:
            if (!IsNull(v)) {
                bool replace = IsNull(n.extreme);
                if (!replace) {
                    const int c = IsText(v) || IsText(n.extreme)
                                      ? QString::compare(v.toString(), n.extreme.toString(), Qt::CaseInsensitive)
                                      : (ToNumber(v) < ToNumber(n.extreme) ? -1 : ToNumber(v) > ToNumber(n.extreme));
                    replace = n.op == Op::Min ? c < 0 : c > 0;
                }
                if (replace)
                    n.extreme = v;
            }
            break;
        default:
            break;
        }
    }
}

// An empty expression gives Null without touching the dataset.
QVariant TReportExpression::Value(TDataSet* dataSet) const
{
    if (root_ < 0)
        return QVariant();
    return Evaluate(nodes_, root_, dataSet);
}

// Texts ignore the mask. Numbers use FormatFloat with the mask, or FloatToStr when the mask is
// empty; the Add case calls this with an empty mask.
QString TReportExpression::FormatValue(const QVariant& value, const QString& mask)
{
    if (IsNull(value))
        return QString();
    if (IsText(value))
        return value.toString();
    const double d = value.toDouble();
    return mask.isEmpty() ? FloatToStr(d) : FormatFloat(mask, d);
}
