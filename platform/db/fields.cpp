/*
 * Represents a dataset column and converts between the QVariant the dataset stores and the typed
 * and textual forms that code and controls use. Values are read and written through the owning
 * dataset; a write converts text by ConvertText and other values by ConvertValue, which apply the
 * type's ranges. Reads go through the As* methods and defaultText, which Text and DisplayText use
 * unless OnGetText is set. DisplayName and FocusControl ask each data link of each data source of
 * the dataset and pick the nearest control. The hot readers avoid QVariant's general conversion.
 */
#include "platform/db/fields.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <cmath>
#include <limits>
#include <utility>

#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/heldnumber.h"
#include "platform/db/wholenumber.h"

namespace {

// A display format that shows a time of day and no part of a date ("hh:mm:ss", "hh:nn").
bool showsTimeOnly(const QString& format)
{
    // Any d or y rules out a time-only format: "hh:nn" gives true, "dd.mm.yyyy hh:nn" false, and
    // an empty format false.
    bool time = false;
    for (QChar c : format) {
        const char16_t l = c.toLower().unicode();
        if (l == u'd' || l == u'y')
            return false;
        if (l == u'h' || l == u'n' || l == u's' || l == u't')
            time = true;
    }
    return time;
}

// A number held as a double, an int or a 64-bit number, read without the type system's general
// conversion (rows are read field by field, many thousand times); false when none is held.
bool heldAsDouble(const QVariant& v, double& out)
{
    // Tried in the order double, int, 64-bit; a variant holding text or a bool gives false.
    if (const double* d = HeldNumber<double>(v))
        out = *d;
    else if (const int* i = HeldNumber<int>(v))
        out = *i;
    else if (const qlonglong* l = HeldNumber<qlonglong>(v))
        out = double(*l);
    else
        return false;
    return true;
}

// A value as a double: a held number at once, anything else by the type system's conversion.
double doubleOf(const QVariant& v)
{
    double d;
    return heldAsDouble(v, d) ? d : v.toDouble();
}

// A whole number held as an int or a 64-bit number, read the same way.
qint64 wholeOf(const QVariant& v)
{
    // Int and LongLong are read in place; any other type goes through WholeNumberOf.
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    default:
        return WholeNumberOf(v);
    }
}

// The text of a whole-number field's value: a real the field cannot hold as it is stored.
QString wholeText(const QVariant& v)
{
    if (IsBeyondWholeNumbers(v))
        return FloatToStr(v.toDouble());
    return IntToStr(wholeOf(v));
}

// With DisplayValues "Ja;Nein", true gives "Ja" and false "Nein". Without a semicolon, true gives
// the whole text and false an empty one; empty DisplayValues count as "True;False".
QString boolText(const TField& f, bool v)
{
    const QString dv = f.DisplayValues().isEmpty() ? QStringLiteral("True;False") : f.DisplayValues();
    const int semi = dv.indexOf(QLatin1Char(';'));
    if (semi < 0)
        return v ? dv : QString();
    return v ? dv.left(semi) : dv.mid(semi + 1);
}

// Names the field by DisplayName, the name the user sees beside the control.
[[noreturn]] void rangeError(const TField& f, const QString& v, const QString& lo, const QString& hi)
{
    throw EDatabaseError(QCoreApplication::translate(
                             "Fields", "%1 ist kein gültiger Wert für Feld '%2'. Der erlaubte Bereich ist %3 bis %4")
                             .arg(v, f.DisplayName(), lo, hi));
}

[[noreturn]] void rangeError(const TField& f, double v, double lo, double hi)
{
    rangeError(f, FloatToStr(v), FloatToStr(lo), FloatToStr(hi));
}

bool isIntegerType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftAutoInc;
}

bool isDateType(TFieldType t)
{
    return t == ftDate || t == ftTime || t == ftDateTime;
}

// 01.01.0001 and 31.12.9999 as date-time values.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958465.0;

// The range of the whole numbers a field of this type holds, as the range errors name it.
std::pair<double, double> wholeNumberRange(TFieldType type)
{
    switch (type) {
    case ftSmallint:
        return {-32768.0, 32767.0};
    case ftLargeint:
        return {-9223372036854775808.0, 9223372036854775807.0};
    default:
        return {-2147483648.0, 2147483647.0};
    }
}

}  // namespace

// Both ';' and ',' separate names, blanks around a name are trimmed, and empty pieces are dropped:
// "A; ;B," gives A and B.
QStringList SplitFieldNames(const QString& names)
{
    QStringList out;
    QString cur;
    for (QChar c : names) {
        if (c == QLatin1Char(';') || c == QLatin1Char(',')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int size, TFieldKind kind)
    : dataSet_(dataSet), fieldName_(fieldName), dataType_(type), fieldKind_(kind), size_(size)
{
    // A text field without a size holds 20 characters.
    if (type == ftString && size_ <= 0)
        size_ = 20;
}

TField::~TField() = default;

// Only an open lookup dataset of a lookup field is tested; the owning dataset's constraint for
// this field is matched against the lookup dataset's current row, and with no constraint every row
// is accepted.
bool TField::AcceptsLookupRow()
{
    if (fieldKind_ != fkLookup || !lookupDataSet_ || !lookupDataSet_->Active())
        return true;
    FilterPredicate* condition = dataSet_->lookupConstraint(this);
    return !condition || condition->matches(*lookupDataSet_);
}

bool TField::IsBlob() const
{
    return dataType_ == ftMemo || dataType_ == ftBlob || dataType_ == ftGraphic;
}

bool TField::IsNumeric() const
{
    return isIntegerType(dataType_) || dataType_ == ftFloat;
}

void TField::SetDisplayLabel(const QString& s)
{
    displayLabel_ = s;
}

void TField::SetDisplayFormat(const QString& s)
{
    displayFormat_ = s;
}

// A negative width means unset: text fields then use Size and others 10. The same
// negative-means-unset rule holds for Alignment, where numbers go right and everything else left.
int TField::DisplayWidth() const
{
    if (displayWidth_ >= 0)
        return displayWidth_;
    if (dataType_ == ftString)
        return size_;
    return 10;
}

void TField::SetDisplayWidth(int n)
{
    displayWidth_ = n;
}

void TField::SetVisible(bool v)
{
    visible_ = v;
}

int TField::Alignment() const
{
    if (alignment_ >= 0)
        return alignment_;
    return IsNumeric() ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
}

// Without a dataset the value is invalid. SetValue has no such guard and needs a dataset.
QVariant TField::Value() const
{
    return dataSet_ ? dataSet_->fieldValue(this) : QVariant();
}

void TField::SetValue(const QVariant& v)
{
    dataSet_->setFieldValue(this, v);
}

QVariant TField::OldValue() const
{
    return dataSet_ ? dataSet_->oldFieldValue(this) : QVariant();
}

bool TField::IsNull() const
{
    const QVariant& v = valueRef();
    return !v.isValid() || v.isNull();
}

// Text that fails as a 64-bit number but is all digits, with an optional leading sign, is too
// large and raises a range error for this type. For example "99999999999999999999" on ftInteger
// names -2147483648 to 2147483647, while "12a" or "1.5" raises EConvertError.
qint64 TField::wholeNumberOf(const QString& s) const
{
    int64_t n;
    if (TryStrToInt64(s, n))
        return n;
    bool digitsOnly = !s.isEmpty();
    for (int i = 0; i < s.size(); ++i)
        if (!(s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) &&
            !(i == 0 && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))))
            digitsOnly = false;
    if (digitsOnly) {
        const auto [lo, hi] = wholeNumberRange(dataType_);
        rangeError(*this, s.toDouble(), lo, hi);
    }
    throw EConvertError(
        QCoreApplication::translate("Fields", "'%1' ist keine ganze Zahl: Das Feld '%2' nimmt nur ganze Zahlen auf.")
            .arg(s, DisplayName()));
}

QVariant TField::ConvertText(const QString& s) const
{
    // Empty text is null for every type, text types included by the next check.
    if (s.isEmpty() && dataType_ != ftString && dataType_ != ftMemo)
        return QVariant();
    if (s.isEmpty())
        return QVariant();
    switch (dataType_) {
    case ftString:
    case ftMemo:
    case ftUnknown:
        return ConvertValue(QVariant(s));
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
        // Goes on through ConvertValue so the type's range applies: "40000" on ftSmallint raises a
        // range error.
        return ConvertValue(QVariant(qlonglong(wholeNumberOf(s.trimmed()))));
    case ftFloat:
        return QVariant(StrToFloat(s.trimmed()));
    case ftDate: {
        // Typed as every date field reads it (digits alone too); the error names what was typed.
        TDateTime date;
        // First tried with date separators put between digits; if that fails, StrToDate raises its
        // error on the text as typed.
        if (TryStrToDate(DigitsWithDateSeparators(s.trimmed(), FormatSettings()), date))
            return QVariant(date);
        return QVariant(StrToDate(s.trimmed()));
    }
    case ftTime:
        return QVariant(StrToTime(s.trimmed()));
    case ftDateTime:
        // A field shown as a time of day (a duration) does not read digits as a date.
        return QVariant(showsTimeOnly(displayFormat_) ? StrToDateTime(s.trimmed()) : StrToTypedDateTime(s.trimmed()));
    // Yes is tried first, so with DisplayValues "Ja;Jein" typing "J" gives true; with the default
    // values "tr" gives true and "F" false.
    case ftBoolean: {
        const QString t = s.trimmed();
        const QString yes = boolText(*this, true);
        const QString no = boolText(*this, false);
        // The runtime accepts the start of either text, compared without case.
        if (!yes.isEmpty() && yes.startsWith(t, Qt::CaseInsensitive))
            return QVariant(true);
        if (!no.isEmpty() && no.startsWith(t, Qt::CaseInsensitive))
            return QVariant(false);
        throw EDatabaseError(
            QCoreApplication::translate("Fields", "'%1' ist kein gültiger Boolescher Wert für das Feld '%2'")
                .arg(s, DisplayName()));
    }
    // Text put into a binary field is stored as its UTF-8 bytes.
    case ftBlob:
    case ftGraphic:
        return QVariant(s.toUtf8());
    }
    return QVariant(s);
}

// Turns any value into the form stored for this field's type, raising where the type cannot hold
// it; null or invalid input gives null.
QVariant TField::ConvertValue(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int t = v.typeId();
    const bool isText = t == QMetaType::QString || t == QMetaType::QChar;
    switch (dataType_) {
    case ftString:
    case ftMemo:
    case ftUnknown: {
        QString s;
        if (isText)
            s = v.toString();
        else if (t == QMetaType::Double || t == QMetaType::Float)
            s = FloatToStr(v.toDouble());
        else if (t == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            s = v.toString();
        // A text field holds at most Size characters, as the runtime's fields cut them.
        if (dataType_ == ftString && size_ > 0 && s.size() > size_)
            s.truncate(size_);
        return QVariant(s);
    }
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint: {
        qint64 n;
        if (isText) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            n = wholeNumberOf(s);
        } else if (t == QMetaType::Double || t == QMetaType::Float) {
            // A real that is not finite, or beyond ±9.2e18, is refused before it is rounded, since
            // it could not fit a 64-bit whole number; the error names the int range.
            const double d = v.toDouble();
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                rangeError(*this, d, -2147483648.0, 2147483647.0);
            n = Round(d);
        } else {
            bool ok = false;
            n = v.toLongLong(&ok);
            if (!ok)
                throw EConvertError(
                    QCoreApplication::translate("Fields", "'%1' ist kein gültiger Integerwert").arg(v.toString()));
        }
        // Largeint takes any 64-bit value. Smallint, Integer and AutoInc are checked, e.g. 40000
        // in ftSmallint raises a range error naming -32768 to 32767.
        if (dataType_ == ftLargeint)
            return QVariant(qlonglong(n));
        const qint64 lo = dataType_ == ftSmallint ? -32768 : std::numeric_limits<int>::min();
        const qint64 hi = dataType_ == ftSmallint ? 32767 : std::numeric_limits<int>::max();
        if (n < lo || n > hi)
            rangeError(*this, double(n), double(lo), double(hi));
        return QVariant(int(n));
    }
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime: {
        QVariant converted;
        if (isText) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            // A float is parsed by StrToFloat; the date types go through ConvertText and its date
            // rules.
            converted = dataType_ == ftFloat ? QVariant(StrToFloat(s)) : ConvertText(s);
        } else {
            bool ok = t == QMetaType::Double;
            const double d = ok ? doubleOf(v) : v.toDouble(&ok);
            if (!ok)
                throw EConvertError(
                    QCoreApplication::translate("Fields", "'%1' ist kein gültiger Gleitkommawert").arg(v.toString()));
            converted = QVariant(d);
        }
        checkFloatValue(converted);
        return converted;
    }
    // Text follows ConvertText's DisplayValues rules; a double is true when non-zero, and any
    // other value when its whole-number reading is non-zero.
    case ftBoolean:
        if (isText)
            return ConvertText(v.toString());
        if (t == QMetaType::Double)
            return QVariant(v.toDouble() != 0.0);
        return QVariant(v.toLongLong() != 0);
    case ftBlob:
    case ftGraphic:
        if (isText)
            return QVariant(v.toString().toUtf8());
        return QVariant(v.toByteArray());
    }
    // Reached only for a type that no case above lists; the value passes unchanged.
    return v;
}

// Ignores display formats and OnGetText, unlike Text and DisplayText.
QString TField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return QString();
    switch (dataType_) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
        return wholeText(v);
    case ftFloat:
        return FloatToStr(v.toDouble());
    case ftDate:
        return DateToStr(v.toDouble());
    case ftTime:
        return TimeToStr(v.toDouble());
    case ftDateTime:
        return DateTimeToStr(v.toDouble());
    case ftBoolean:
        return boolText(*this, v.toBool());
    case ftBlob:
    case ftGraphic:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

void TField::SetAsString(const QString& s)
{
    SetValue(ConvertText(s));
}

// Text types parse strictly with StrToInt. Number types read a held int or 64-bit number at once,
// a double through wholeOf, and float and date types round; null gives 0.
int TField::AsInteger() const
{
    const QVariant& v = valueRef();
    if (dataType_ == ftString || dataType_ == ftMemo || dataType_ == ftUnknown)
        return StrToInt(v.toString().trimmed());
    if (dataType_ != ftFloat && !isDateType(dataType_)) {
        if (const int* i = HeldNumber<int>(v))
            return *i;
        if (const qlonglong* l = HeldNumber<qlonglong>(v))
            return int(*l);
        if (HeldNumber<double>(v))
            return int(wholeOf(v));
    }
    if (!v.isValid() || v.isNull())
        return 0;
    if (dataType_ == ftFloat || isDateType(dataType_))
        return int(Round(doubleOf(v)));
    return int(wholeOf(v));
}

void TField::SetAsInteger(int v)
{
    SetValue(QVariant(v));
}

// Follows the same order as AsInteger, but parses text with StrToInt64 and keeps 64 bits.
qint64 TField::AsLargeInt() const
{
    const QVariant& v = valueRef();
    if (dataType_ == ftString || dataType_ == ftMemo || dataType_ == ftUnknown)
        return StrToInt64(v.toString().trimmed());
    if (!v.isValid() || v.isNull())
        return 0;
    if (dataType_ == ftFloat || isDateType(dataType_))
        return Round(doubleOf(v));
    return wholeOf(v);
}

void TField::SetAsLargeInt(qint64 v)
{
    SetValue(QVariant(qlonglong(v)));
}

double TField::AsFloat() const
{
    const QVariant& v = valueRef();
    if (dataType_ == ftString || dataType_ == ftMemo || dataType_ == ftUnknown)
        return StrToFloat(v.toString().trimmed());
    // A number held as one is its value (a null one holds 0): read at once, with one look at its
    // type, as a pass over many rows reads it.
    double held;
    // Boolean fields skip the fast read, so a null one gives 0.0 and any other one raises.
    if (dataType_ != ftBoolean && heldAsDouble(v, held))
        return held;
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (dataType_ == ftBoolean)
        throw EConvertError(
            QCoreApplication::translate("Fields", "Feld '%1' kann nicht als Gleitkommawert gelesen werden")
                .arg(DisplayName()));
    return doubleOf(v);
}

void TField::checkFloatValue(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return;
    const double d = doubleOf(v);
    // A value no number stands for (NaN, infinity) is not stored: SQLite would keep NULL while
    // the field showed "NAN".
    if (!std::isfinite(d))
        throw EConvertError(
            QCoreApplication::translate("Fields", "'%1' ist kein gültiger Gleitkommawert").arg(FloatToStr(d)));
    // Dates and times lie between 01.01.0001 and 31.12.9999 (the runtime's date range); a value
    // beyond would show as 30.12.1899.
    if (isDateType(dataType_) && (d < kMinDateTime || d >= kMaxDateTime + 1))
        throw EConvertError(QCoreApplication::translate("SysUtils", "Ungültiges Argument für Datumskodierung"));
}

// Checks the value already held in the record, such as one another program wrote, against the
// type's range; text held in a number or date column is left alone.
void TField::checkHeldRange() const
{
    const QVariant& v = valueRef();
    if (!v.isValid() || v.isNull())
        return;
    if (isIntegerType(dataType_)) {
        double held;
        if (!heldAsDouble(v, held))
            return;  // a text in a number column is no number past a range
        const auto [lo, hi] = wholeNumberRange(dataType_);
        // Largeint is only out of range when the value lies beyond whole numbers at all; the
        // narrower types also compare against their bounds.
        const bool beyond = IsBeyondWholeNumbers(v) || (dataType_ != ftLargeint && (held < lo || held > hi));
        if (beyond)
            rangeError(*this, IsBeyondWholeNumbers(v) ? FloatToStr(held) : wholeText(v), FloatToStr(lo),
                       FloatToStr(hi));
        return;
    }
    if (isDateType(dataType_)) {
        double d;
        if (!heldAsDouble(v, d))
            return;
        if (!(d >= kMinDateTime && d < kMaxDateTime + 1))
            // The value as the windows show it, while it is a day of the calendar at all.
            rangeError(*this, std::fabs(d) <= 1e7 ? defaultText(v, true) : FloatToStr(d), DateToStr(kMinDateTime),
                       DateToStr(kMaxDateTime));
    }
}

void TField::SetAsFloat(double v)
{
    SetValue(QVariant(v));
}

// Text types parse by StrToDateTime; null gives 0.0, and any other value its number.
TDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (dataType_ == ftString || dataType_ == ftMemo || dataType_ == ftUnknown)
        return StrToDateTime(v.toString().trimmed());
    if (!v.isValid() || v.isNull())
        return 0.0;
    return doubleOf(v);
}

void TField::SetAsDateTime(TDateTime v)
{
    SetValue(QVariant(v));
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return false;
    // ConvertText keeps a text field's text, so the result is QVariant's reading of a string: true
    // unless it is empty, "0" or "false".
    if (dataType_ == ftString || dataType_ == ftMemo)
        return ConvertText(v.toString()).toBool();
    if (dataType_ == ftFloat)
        return v.toDouble() != 0.0;
    // Other types are true when their whole-number reading is non-zero, or when they hold a bool
    // true.
    return v.toLongLong() != 0 || (v.typeId() == QMetaType::Bool && v.toBool());
}

void TField::SetAsBoolean(bool v)
{
    SetValue(QVariant(v));
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    // Text is given as UTF-8 bytes; anything else goes through toByteArray.
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void TField::SetAsBytes(const QByteArray& v)
{
    // A null byte array clears the field rather than storing empty bytes.
    SetValue(v.isNull() ? QVariant() : QVariant(v));
}

QString TField::defaultText(bool display) const
{
    return defaultText(Value(), display);
}

// display chooses the display format; otherwise the edit format or edit mask shapes the text used
// for editing.
QString TField::defaultText(const QVariant& v, bool display) const
{
    const bool isNull = !v.isValid() || v.isNull();
    // A text that another program wrote into a number, date or time column is shown as it is
    // stored, not as the 0 (or 30.12.1899) it reads as, so that the user sees what to mend.
    if (!isNull && v.typeId() == QMetaType::QString &&
        (IsNumeric() || dataType_ == ftDate || dataType_ == ftTime || dataType_ == ftDateTime)) {
        // "n/a" in a number column is shown as "n/a", while "12" goes on to be formatted as a
        // number.
        bool number = false;
        v.toString().trimmed().toDouble(&number);
        if (!number)
            return v.toString();
    }
    switch (dataType_) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat: {
        if (isNull)
            return QString();
        // The runtime formats the edit text with the display format unless an edit format is set.
        const QString fmt = (display || editFormat_.isEmpty()) ? displayFormat_ : editFormat_;
        if (fmt.isEmpty())
            return dataType_ == ftFloat ? FloatToStr(v.toDouble()) : wholeText(v);
        // A real of 16 whole digits or more (a speed worked out of a distance another program
        // wrote) reads in the general form ("4,16666666666667E16"), not as digits past what
        // a double holds.
        if (dataType_ == ftFloat && !(std::fabs(v.toDouble()) < 1e15))
            return FloatToStr(v.toDouble());
        return FormatFloat(fmt, v.toDouble());
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
        if (isNull)
            return QString();
        const double d = v.toDouble();
        if (display && !displayFormat_.isEmpty())
            return FormatDateTime(displayFormat_, d);
        if (!display && !editMask_.isEmpty()) {
            // The edit text goes through the mask character by character, so it has the mask's
            // shape: a time mask ("!90:00:00") gets the time of day alone, never the date
            // part (a duration's 30.12.1899) in front of it.
            const QString mask = editMask_.section(QLatin1Char(';'), 0, 0);
            // Only the mask part before the first ';' counts: "!90:00:00" has two colons and gives
            // "hh:nn:ss", while "!90:00" gives "hh:nn".
            const bool hasTime = mask.contains(QLatin1Char(':'));
            const bool hasDate = mask.contains(QLatin1Char('/'));
            if (hasTime && !hasDate)
                return FormatDateTime(
                    mask.count(QLatin1Char(':')) >= 2 ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn"), d);
            if (hasDate && !hasTime)
                return DateToStr(d);
        }
        if (dataType_ == ftDate)
            return DateToStr(d);
        if (dataType_ == ftTime)
            return TimeToStr(d);
        return DateTimeToStr(d);
    }
    case ftBoolean:
        return isNull ? QString() : boolText(*this, v.toBool());
    case ftBlob:
        // Shown text is a placeholder, lowercase when null and uppercase when there is data; edit
        // text is the content itself.
        if (display)
            return isNull ? QStringLiteral("(blob)") : QStringLiteral("(BLOB)");
        return AsString();
    case ftGraphic:
        if (display)
            return isNull ? QStringLiteral("(graphic)") : QStringLiteral("(GRAPHIC)");
        return AsString();
    default:
        return isNull ? QString() : v.toString();
    }
}

// When OnGetText is set it supplies the text entirely, with false marking edit text and true
// display text in DisplayText.
QString TField::Text() const
{
    if (OnGetText) {
        QString s;
        OnGetText(const_cast<TField*>(this), s, false);
        return s;
    }
    return defaultText(false);
}

QString TField::DisplayText() const
{
    if (OnGetText) {
        QString s;
        OnGetText(const_cast<TField*>(this), s, true);
        return s;
    }
    return defaultText(true);
}

QString TField::DisplayTextOf(const QVariant& v) const
{
    return defaultText(v, true);
}

// When OnSetText is set it replaces the conversion entirely; the handler must write the value
// itself.
void TField::SetText(const QString& s)
{
    if (OnSetText)
        OnSetText(this, s);
    else
        SetAsString(s);
}

void TField::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    // A file that cannot be opened raises EFOpenError; otherwise the whole file is read at once.
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QCoreApplication::translate("Fields", "Datei %1 kann nicht geöffnet werden").arg(fileName));
    LoadFromStream(f);
}

void TField::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EFCreateError(QCoreApplication::translate("Fields", "Datei %1 kann nicht erstellt werden").arg(fileName));
    SaveToStream(f);
}

void TField::LoadFromStream(QIODevice& stream)
{
    const QByteArray bytes = stream.readAll();
    // Text types decode the bytes as UTF-8; all others store the raw bytes.
    if (dataType_ == ftMemo || dataType_ == ftString)
        SetValue(QVariant(QString::fromUtf8(bytes)));
    else
        SetValue(QVariant(bytes));
}

void TField::SaveToStream(QIODevice& stream) const
{
    stream.write(AsBytes());
}

bool TField::TakesTypedChar(QChar c) const
{
    // Integer fields accept every character here; other types defer to IsValidChar.
    return isIntegerType(dataType_) || IsValidChar(c);
}

bool TField::IsValidChar(QChar c) const
{
    switch (dataType_) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
               (decimalInput_ && c == FormatSettings().DecimalSeparator);
    case ftFloat:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('E') ||
               c == QLatin1Char('e') || c == FormatSettings().DecimalSeparator;
    default:
        return true;
    }
}

// A name set through TFieldShownAs wins. Otherwise the non-empty name of the nearest link counts,
// the first one on ties; best starts at -1, so a hidden control (0) still beats DisplayLabel. For
// example, "Kunde" at nearness 1 and "Kundennr." at 2 give "Kundennr.".
QString TField::DisplayName() const
{
    if (!shownAs_.isEmpty())
        return shownAs_;
    QString name;
    int best = -1;
    if (dataSet_)
        for (const TDataSource* source : dataSet_->DataSources())
            for (const TDataLink* link : source->DataLinks()) {
                if (!link->OnShownName)
                    continue;
                int nearness = 0;
                const QString shown = link->OnShownName(this, nearness);
                if (!shown.isEmpty() && nearness > best) {
                    name = shown;
                    best = nearness;
                }
            }
    return best >= 0 ? name : DisplayLabel();
}

void TField::FocusControl() const
{
    if (!dataSet_)
        return;
    const TDataLink* nearest = nullptr;
    // best starts at 0 and must be exceeded, so a hidden control is never focused; a link needs
    // both callbacks to count.
    int best = 0;
    for (const TDataSource* source : dataSet_->DataSources())
        for (const TDataLink* link : source->DataLinks()) {
            if (!link->OnShownName || !link->OnFocusControl)
                continue;
            int nearness = 0;
            if (!link->OnShownName(this, nearness).isEmpty() && nearness > best) {
                nearest = link;
                best = nearness;
            }
        }
    if (nearest)
        nearest->OnFocusControl(this);
}

// A lookup field shows its key fields' value, so it counts as showing any field named in its
// KeyFields, in the same dataset and ignoring case.
bool ShowsValueOf(const TField* shown, const TField* field)
{
    if (!shown || !field)
        return false;
    if (shown == field)
        return true;
    return shown->Lookup() && shown->DataSet() == field->DataSet() &&
           SplitFieldNames(shown->KeyFields()).contains(field->FieldName(), Qt::CaseInsensitive);
}

// Overrides DisplayName for this object's lifetime and puts back the previous name on destruction,
// so nested overrides unwind in order; a null field does nothing.
TFieldShownAs::TFieldShownAs(TField* field, const QString& name) : field_(field)
{
    if (field_) {
        before_ = field_->shownAs_;
        field_->shownAs_ = name;
    }
}

TFieldShownAs::~TFieldShownAs()
{
    if (field_)
        field_->shownAs_ = before_;
}
