/*
 * Reads and writes XML data packets: a FIELDS list of typed columns and a ROWDATA list of rows
 * whose values sit in attributes named after the fields. ReadDataPacket decodes the bytes and
 * hands them to readFrom, which turns each FIELD into a TPacketField through typeFromNames and
 * each ROW attribute into a QVariant through parseValue. WriteDataPacket takes the reverse path
 * through fieldTypeName and valueText. Dates and times are doubles counting days from kEpoch, with
 * the time of day as the fraction. CheckPacketFields compares a loaded packet's fields with the
 * ones a caller expects.
 */
#include "platform/db/datapacket.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

#include "platform/db/valuekind.h"
#include "platform/rtl/codepages.h"

namespace {

// Day 0 of the double date values: 1.5 is 1899-12-31 at 12:00, and -1 is 1899-12-29.
const QDate kEpoch(1899, 12, 30);

QString tr(const char* s)
{
    return QCoreApplication::translate("DataPacket", s);
}

// Gives the fieldtype attribute and sets the SUBTYPE and WIDTH attributes, cleared first so they
// are empty or 0 when a type has none. A wide string's WIDTH counts bytes, so 20 characters write
// "string.uni" with WIDTH 40. ftBlob and every type not listed fall to the default and are written
// as Binary.
QString fieldTypeName(const TPacketField& f, QString& subtype, int& width)
{
    subtype.clear();
    width = 0;
    switch (f.type) {
    case ftString:
        width = f.wide ? f.size * 2 : f.size;
        return f.wide ? QStringLiteral("string.uni") : QStringLiteral("string");
    case ftSmallint:
        return QStringLiteral("i2");
    case ftAutoInc:
        subtype = QStringLiteral("Autoinc");
        return QStringLiteral("i4");
    case ftInteger:
        return QStringLiteral("i4");
    case ftLargeint:
        return QStringLiteral("i8");
    case ftBoolean:
        return QStringLiteral("boolean");
    case ftFloat:
        return QStringLiteral("r8");
    case ftDate:
        return QStringLiteral("date");
    case ftTime:
        return QStringLiteral("time");
    case ftDateTime:
        return QStringLiteral("dateTime");
    case ftMemo:
        subtype = f.wide ? QStringLiteral("WideText") : QStringLiteral("Text");
        return QStringLiteral("bin.hex");
    case ftGraphic:
        subtype = QStringLiteral("Graphics");
        return QStringLiteral("bin.hex");
    default:
        subtype = QStringLiteral("Binary");
        return QStringLiteral("bin.hex");
    }
}

// The reverse of fieldTypeName, ignoring case. It also takes narrower and unsigned types and folds
// them into the nearest type: i1 and ui1 become Smallint, ui2 and ui4 Integer, fixed Float. A
// "string.uni" WIDTH is halved back, so 40 gives size 20. Returns false for an unknown type so
// that readFrom can name it.
bool typeFromNames(const QString& fieldtype, const QString& subtype, int width, TPacketField& f)
{
    const QString t = fieldtype.toLower();
    const QString s = subtype.toLower();
    f.wide = false;
    if (t == QLatin1String("string") || t == QLatin1String("string.uni")) {
        f.type = ftString;
        f.wide = t == QLatin1String("string.uni");
        f.size = f.wide ? width / 2 : width;
    } else if (t == QLatin1String("i2") || t == QLatin1String("i1") || t == QLatin1String("ui1")) {
        f.type = ftSmallint;
    } else if (t == QLatin1String("i4") || t == QLatin1String("ui2") || t == QLatin1String("ui4")) {
        f.type = s == QLatin1String("autoinc") ? ftAutoInc : ftInteger;
    } else if (t == QLatin1String("i8")) {
        f.type = ftLargeint;
    } else if (t == QLatin1String("r8") || t == QLatin1String("fixed") || t == QLatin1String("fixedfmt")) {
        f.type = ftFloat;
    } else if (t == QLatin1String("boolean")) {
        f.type = ftBoolean;
    } else if (t == QLatin1String("date")) {
        f.type = ftDate;
    } else if (t == QLatin1String("time")) {
        f.type = ftTime;
    } else if (t == QLatin1String("datetime") || t == QLatin1String("sqldatetime")) {
        f.type = ftDateTime;
    } else if (t == QLatin1String("bin.hex")) {
        if (s == QLatin1String("text") || s == QLatin1String("widetext")) {
            f.type = ftMemo;
            f.wide = s == QLatin1String("widetext");
        } else {
            f.type = s == QLatin1String("graphics") ? ftGraphic : ftBlob;
        }
    } else {
        return false;
    }
    return true;
}

// Date and time texts of the format: "20040315", "10:30:00000", "20040315T10:30:00000".
QString dateText(double v)
{
    // Truncates towards zero, so -1.25 gives day -1, that is "18991229"; the fraction is left to
    // timeText.
    const double days = std::trunc(v);
    return kEpoch.addDays(qint64(days)).toString(QStringLiteral("yyyyMMdd"));
}
QString timeText(double v)
{
    // The fraction is taken as a positive value. Rounding to milliseconds can reach a whole day
    // (0.9999999999 rounds to 86400000), which is held at 23:59:59999 so the day does not roll
    // over. Example: 0.4375 gives 37800000 ms, that is "10:30:00000".
    qint64 ms = std::llround(std::fabs(v - std::trunc(v)) * MSecsPerDay);
    if (ms >= qint64(MSecsPerDay))
        ms = qint64(MSecsPerDay) - 1;
    const int h = int(ms / 3600000), m = int(ms / 60000 % 60), s = int(ms / 1000 % 60), z = int(ms % 1000);
    return QStringLiteral("%1:%2:%3%4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(z, 3, 10, QLatin1Char('0'));
}

// Reads the first eight characters as yyyyMMdd. Shorter text or an impossible date is refused, and
// anything after the eighth character is ignored. "19000101" gives 2.
bool parseDate(const QString& s, double& days)
{
    const QDate d = QDate::fromString(s.left(8), QStringLiteral("yyyyMMdd"));
    if (s.size() < 8 || !d.isValid())
        return false;
    days = double(kEpoch.daysTo(d));
    return true;
}

bool parseTime(const QString& s, double& frac)
{
    // hh:mm:ss followed by the milliseconds (three digits, or none)
    const QStringList p = s.split(QLatin1Char(':'));
    // Exactly three colon-separated parts are needed, and the seconds need at least their two
    // digits.
    if (p.size() != 3 || p[2].size() < 2)
        return false;
    bool ok1, ok2, ok3, ok4 = true;
    const int h = p[0].toInt(&ok1), m = p[1].toInt(&ok2), sec = p[2].left(2).toInt(&ok3);
    // The digits after the seconds, at most three, are the milliseconds; with none, "10:30:00"
    // gives 0 ms.
    const int ms = p[2].size() > 2 ? p[2].mid(2).left(3).toInt(&ok4) : 0;
    if (!(ok1 && ok2 && ok3 && ok4) || h > 23 || m > 59 || sec > 59)
        return false;
    frac = (((h * 60 + m) * 60 + sec) * 1000 + ms) / MSecsPerDay;
    return true;
}

// Each value becomes attribute text that parseValue reads back.
QString valueText(const TPacketField& f, const QVariant& v)
{
    switch (f.type) {
    case ftBoolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ftFloat:
        // Seventeen significant digits, so a double reads back to the same value.
        return QString::number(v.toDouble(), 'g', 17);
    case ftDate:
        return dateText(v.toDouble());
    case ftTime:
        return timeText(v.toDouble());
    // Example: -1.25 gives days -1 and a time of 0.25, written "18991229T06:00:00000".
    case ftDateTime: {
        const double d = v.toDouble();
        double days = std::trunc(d);
        // A negative date keeps its time as a positive fraction.
        return dateText(days) + QLatin1Char('T') + timeText(std::fabs(d - days));
    }
    case ftBlob:
    case ftGraphic:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Fills out from attribute text by the field's type and returns false when the text does not fit
// that type. Memos, strings and unknown types take the text as it is.
bool parseValue(const TPacketField& f, const QString& s, QVariant& out)
{
    bool ok = true;
    switch (f.type) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        out = s.trimmed().toInt(&ok);
        return ok;
    case ftLargeint:
        out = s.trimmed().toLongLong(&ok);
        return ok;
    case ftFloat:
        // The C locale, so the decimal point is "." whatever the user's locale is.
        out = QLocale::c().toDouble(s.trimmed(), &ok);
        return ok;
    case ftBoolean: {
        const QString t = s.trimmed().toUpper();
        if (t != QLatin1String("TRUE") && t != QLatin1String("FALSE"))
            return false;
        out = t == QLatin1String("TRUE");
        return true;
    }
    case ftDate: {
        double d = 0;
        if (!parseDate(s, d))
            return false;
        out = d;
        return true;
    }
    case ftTime: {
        double t = 0;
        if (!parseTime(s, t))
            return false;
        out = t;
        return true;
    }
    // The "T" and the time may be left out. The time moves away from zero on a negative date, the
    // reverse of valueText: "18991229T06:00:00000" gives -1 - 0.25 = -1.25.
    case ftDateTime: {
        double d = 0, t = 0;
        const int sep = s.indexOf(QLatin1Char('T'));
        if (!parseDate(sep < 0 ? s : s.left(sep), d))
            return false;
        if (sep >= 0 && !parseTime(s.mid(sep + 1), t))
            return false;
        out = d < 0 ? d - t : d + t;
        return true;
    }
    case ftBlob:
    case ftGraphic:
        // Base64 decoding does not report bad input, so a blob value is never refused.
        out = QByteArray::fromBase64(s.toLatin1());
        return true;
    default:
        out = s;
        return true;
    }
}

// Every reading failure raises EDatabaseError with the reader's current line and column.
[[noreturn]] void readError(const QXmlStreamReader& r, const QString& what)
{
    throw EDatabaseError(tr("Die Datei ist kein gültiges Datenpaket (Zeile %1, Spalte %2): %3")
                             .arg(r.lineNumber())
                             .arg(r.columnNumber())
                             .arg(what));
}

// Builds a packet from the elements in order. Every ROWDATA must come after FIELDS, while PARAMS
// and unknown elements are skipped. A field without a name, a duplicate name (compared ignoring
// case), an unknown type or a value that does not parse stops the whole read.
TDataPacket readFrom(QXmlStreamReader& r)
{
    TDataPacket p;
    if (!r.readNextStartElement() || r.name() != QLatin1String("DATAPACKET"))
        readError(r, r.hasError() ? r.errorString() : tr("DATAPACKET erwartet"));
    bool haveFields = false;
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("METADATA")) {
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("FIELDS")) {
                    haveFields = true;
                    while (r.readNextStartElement()) {
                        if (r.name() != QLatin1String("FIELD"))
                            readError(r, tr("FIELD erwartet"));
                        const auto a = r.attributes();
                        TPacketField f;
                        f.name = a.value(QLatin1String("attrname")).toString();
                        if (f.name.isEmpty())
                            readError(r, tr("Feld ohne Namen"));
                        if (p.FieldIndex(f.name) >= 0)
                            readError(r, tr("Feld '%1' doppelt").arg(f.name));
                        const QString type = a.value(QLatin1String("fieldtype")).toString();
                        if (!typeFromNames(type, a.value(QLatin1String("SUBTYPE")).toString(),
                                           a.value(QLatin1String("WIDTH")).toInt(), f))
                            readError(r, tr("unbekannter Feldtyp '%1'").arg(type));
                        f.required =
                            a.value(QLatin1String("required")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                        f.readOnly =
                            a.value(QLatin1String("readonly")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                        p.fields << f;
                        r.skipCurrentElement();
                    }
                } else {
                    r.skipCurrentElement();  // PARAMS: change log, order, locale
                }
            }
        } else if (r.name() == QLatin1String("ROWDATA")) {
            if (!haveFields)
                readError(r, tr("ROWDATA vor den Felddefinitionen"));
            while (r.readNextStartElement()) {
                if (r.name() != QLatin1String("ROW"))
                    readError(r, tr("ROW erwartet"));
                const auto a = r.attributes();
                const int state = a.value(QLatin1String("RowState")).toInt();
                QVector<QVariant> row(p.fields.size());
                // A ROW with state bit 8 revises the row read just before it: it starts from that
                // row's values, so only the attributes it carries change them. With no earlier row
                // it is added as a new row. Otherwise a field with no attribute stays an invalid
                // QVariant.
                const bool modification = (state & 8) && !p.rows.isEmpty();
                if (modification)
                    row = p.rows.last();
                for (int i = 0; i < p.fields.size(); ++i) {
                    if (!a.hasAttribute(p.fields[i].name))
                        continue;
                    QVariant v;
                    if (!parseValue(p.fields[i], a.value(p.fields[i].name).toString(), v))
                        readError(r, tr("ungültiger Wert '%1' im Feld '%2'")
                                         .arg(a.value(p.fields[i].name).toString(), p.fields[i].name));
                    row[i] = v;
                }
                r.skipCurrentElement();
                // The row's values were still parsed above, so a bad value in a deleted row is
                // still an error.
                if (state & 2)  // a row deleted in the change log
                    continue;
                if (modification)
                    p.rows.last() = row;
                else
                    p.rows << row;
            }
        } else {
            r.skipCurrentElement();
        }
    }
    // The loops end quietly when the reader fails, for example on a truncated file, so the
    // reader's error is raised here.
    if (r.hasError())
        readError(r, r.errorString());
    if (!haveFields)
        readError(r, tr("keine Felddefinitionen"));
    return p;
}

}  // namespace

// Linear search, ignoring case; returns the first match, or -1 when there is none.
int TDataPacket::FieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TDataPacket ReadDataPacket(const QByteArray& xml)
{
    // Files of the Windows program without an encoding declaration hold its ANSI text; bytes that
    // are not UTF-8 under a declaration are decoded by the XML reader as declared.
    bool utf8 = false;
    // Only when the bytes are neither valid UTF-8 nor declare an encoding within their first 200
    // bytes is the Windows-1252 text used for the read.
    const QString text = DecodeUtf8OrWindows1252(xml, &utf8);
    if (!utf8 && xml.left(200).contains("encoding=")) {
        QXmlStreamReader r(xml);
        return readFrom(r);
    }
    QXmlStreamReader r(text);
    return readFrom(r);
}

// Writes a standalone document with an empty PARAMS element. Null and invalid values get no
// attribute and read back as missing. Values beyond the number of fields are not written.
QByteArray WriteDataPacket(const TDataPacket& packet)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const TPacketField& f : packet.fields) {
        QString subtype;
        int width = 0;
        const QString type = fieldTypeName(f, subtype, width);
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), f.name);
        w.writeAttribute(QStringLiteral("fieldtype"), type);
        if (f.required)
            w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        if (f.readOnly)
            w.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true"));
        if (!subtype.isEmpty())
            w.writeAttribute(QStringLiteral("SUBTYPE"), subtype);
        if (width > 0)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(width));
    }
    w.writeEndElement();  // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();  // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (const auto& row : packet.rows) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < packet.fields.size() && i < row.size(); ++i)
            if (!row[i].isNull() && row[i].isValid())
                w.writeAttribute(packet.fields[i].name, valueText(packet.fields[i], row[i]));
    }
    w.writeEndElement();  // ROWDATA
    w.writeEndElement();  // DATAPACKET
    w.writeEndDocument();
    return out;
}

TDataPacket LoadDataPacket(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(tr("Datei %1 kann nicht geöffnet werden").arg(fileName));
    return ReadDataPacket(f.readAll());
}

void SaveDataPacket(const TDataPacket& packet, const QString& fileName)
{
    // QSaveFile writes beside the target, and an existing file is replaced only when commit
    // succeeds; any failure raises EFCreateError.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(WriteDataPacket(packet)) < 0 || !f.commit())
        throw EFCreateError(tr("Datei %1 kann nicht erstellt werden").arg(fileName));
}

// Raises EDatabaseError when the count differs, or when a field at the same position differs in
// name (ignoring case) or in value kind. Types that share a value kind therefore pass.
void CheckPacketFields(const TDataPacket& packet, const QVector<TPacketField>& expected)
{
    // An unknown type, which no packet holds, counts with the binary ones here.
    auto kind = [](TFieldType t) { return t == ftUnknown ? vkBinary : ValueKind(t); };
    if (packet.fields.size() != expected.size())
        throw EDatabaseError(
            tr("Das Datenpaket hat %1 Felder statt %2.").arg(packet.fields.size()).arg(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        const TPacketField& a = packet.fields[i];
        const TPacketField& b = expected[i];
        if (a.name.compare(b.name, Qt::CaseInsensitive) != 0 || kind(a.type) != kind(b.type))
            throw EDatabaseError(
                tr("Das Datenpaket passt nicht: Feld %1 ist '%2', erwartet wird '%3'.").arg(i + 1).arg(a.name, b.name));
    }
}
