// The mark-up's text helpers: the text without tags, colour values, highlighting a search text and
// the embedded controls' tags.
#include "grid/display/esghtmle.h"

#include <QVector>

namespace {

// One entry of the plain colour table: a lower-case name and its colour with red in the low byte,
// as HTMLColor builds from "#RRGGBB".
struct NamedColor {
    const char* name;
    TColor value;
};

// The sixteen plain colours first; the system colours only when those give 0.
const NamedColor kPlainColors[] = {
    {"clred", 0x0000FF},  {"clblack", 0},         {"clblue", 0xFF0000},    {"clgreen", 0x008000},
    {"claqua", 0xFFFF00}, {"clyellow", 0x00FFFF}, {"clfuchsia", 0xFF00FF}, {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00}, {"clsilver", 0xC0C0C0}, {"clgray", 0x808080},    {"clolive", 0x008080},
    {"clnavy", 0x800000}, {"clpurple", 0x800080}, {"clteal", 0x808000},    {"clmaroon", 0x000080},
};
// HTMLColor gives a name found here 0xFF000000 plus its place in this list, so "clmenu" at place 4
// becomes 0xFF000004.
const char* const kSystemColors[] = {"",
                                     "clbackground",
                                     "clactivecaption",
                                     "clinactivecaption",
                                     "clmenu",
                                     "clwindow",
                                     "clwindowframe",
                                     "clmenutext",
                                     "clwindowtext",
                                     "clcaptiontext",
                                     "clactiveborder",
                                     "clinactiveborder",
                                     "clappworkspace",
                                     "clhighlight",
                                     "clhighlighttext",
                                     "clbtnface",
                                     "clbtnshadow",
                                     "clgraytext",
                                     "clbtntext",
                                     "clinactivecaptiontext",
                                     "clbtnhighlight",
                                     "cl3ddkshadow",
                                     "cl3dlight",
                                     "clinfotext",
                                     "clinfobk"};

// The value of an attribute: the text between the two double quotes after its name.
QString attribute(const QString& upperTag, const QString& originalTag, const QString& name)
{
    // The name is looked for in the upper-case copy so that it matches in any case, and only its
    // first occurrence counts; the value is then read from the original tag so that it keeps its
    // case.
    const int at = int(upperTag.indexOf(name));
    if (at < 0)
        return QString();
    const int open = int(upperTag.indexOf(QLatin1Char('"'), at + name.size()));
    if (open < 0)
        return QString();
    const int close = int(upperTag.indexOf(QLatin1Char('"'), open + 1));
    if (close < 0)
        return QString();
    return originalTag.mid(open + 1, close - open - 1);
}

}  // namespace

// An empty value, an unknown name and a malformed "#" value all give 0, the same as black.
TColor HTMLColor(const QString& value)
{
    if (value.isEmpty())
        return 0;
    if (value.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        // Only the six digits after '#' are read, and any further characters are ignored; a
        // shorter value such as "#12345" fails the size check and gives 0.
        const uint rgb = value.mid(1, 6).toUInt(&ok, 16);
        if (!ok || value.size() < 7)
            return 0;
        // The red and blue bytes swap places: "#FF8000" reads as 0xFF8000 and returns 0x0080FF.
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    const QString name = value.toLower();
    for (const NamedColor& c : kPlainColors)
        if (name == QLatin1String(c.name) && c.value != 0)
            return c.value;
    for (int i = 0; i < int(std::size(kSystemColors)); ++i)
        if (name == QLatin1String(kSystemColors[i]))
            return TColor(0xFF000000u + unsigned(i));
    return 0;
}

QString StripHTML(const QString& s)
{
    // The line breaks are put in before the tags are dropped; otherwise <BR> and <HR> would vanish
    // with the other tags.
    QString text = s;
    // <BR> and <HR> become line breaks, in any case.
    for (const QString& tag : {QStringLiteral("<BR>"), QStringLiteral("<HR>")})
        text.replace(tag, QStringLiteral("\r\n"), Qt::CaseInsensitive);
    QString out;
    out.reserve(text.size());
    bool inTag = false;
    for (const QChar c : text) {
        // A '>' outside a tag is kept as text, while a '<' with no closing '>' drops everything
        // after it.
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>') && inTag)
            inTag = false;
        else if (!inTag)
            out += c;
    }
    return out;
}

// Search results never overlap, because each search starts after the end of the previous match.
// Example: in "x<B>abc</B>" with find "bc", the plain text is "xabc" at places 0, 4, 5 and 6, and
// the match covers plain 2..3, giving "x<B>a<T>bc</T></B>".
QString HighlightText(const QString& html, const QString& find, const QString& tag, bool caseSensitive)
{
    if (find.isEmpty())
        return html;
    // The plain characters with their places in the mark-up.
    QString plain;
    QVector<int> place;
    bool inTag = false;
    for (int i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c == QLatin1Char('>') && inTag) {
            inTag = false;
        } else if (!inTag) {
            plain += c;
            place << i;
        }
    }
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QVector<QPair<int, int>> matches;  // plain first and last characters
    for (int at = int(plain.indexOf(find, 0, cs)); at >= 0; at = int(plain.indexOf(find, at + find.size(), cs)))
        matches << qMakePair(at, at + int(find.size()) - 1);
    if (matches.isEmpty())
        return html;
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    QString out = html;
    // From the end, so that earlier places stay valid.
    for (int m = int(matches.size()) - 1; m >= 0; --m) {
        out.insert(place[matches[m].second] + 1, close);
        out.insert(place[matches[m].first], open);
    }
    return out;
}

// Only the bare forms "<tag>" and "</tag>" are removed, as HighlightText writes them; a tag that
// carries attributes stays in the text.
QString UnHighlightText(const QString& html, const QString& tag)
{
    QString out = html;
    out.remove(QLatin1Char('<') + tag + QLatin1Char('>'), Qt::CaseInsensitive);
    out.remove(QStringLiteral("</") + tag + QLatin1Char('>'), Qt::CaseInsensitive);
    return out;
}

// A control's value inside its tag: "&", the double quote, "<" and ">" as entities. Both ways
// work in one pass over the text, so that every value reads back as it was written (a value
// holding "*amp;" or "&quot;" as text included).
QString DecodeControlEntities(QString s)
{
    static const struct {
        QLatin1StringView entity;
        QChar c;
    } entities[] = {{QLatin1StringView("&lt;"), QLatin1Char('<')},
                    {QLatin1StringView("&gt;"), QLatin1Char('>')},
                    {QLatin1StringView("&amp;"), QLatin1Char('&')},
                    {QLatin1StringView("&quot;"), QLatin1Char('"')}};
    QString out;
    out.reserve(s.size());
    // Each character is looked at once and decoded output is never scanned again. "&amp;lt;"
    // therefore becomes the text "&lt;", not "<". An '&' that starts none of the four entities,
    // "&nbsp;" for example, is copied as it is.
    for (qsizetype i = 0; i < s.size();) {
        bool decoded = false;
        if (s.at(i) == QLatin1Char('&')) {
            for (const auto& e : entities) {
                if (QStringView(s).mid(i).startsWith(e.entity)) {
                    out += e.c;
                    i += e.entity.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += s.at(i++);
    }
    return out;
}

QString EncodeControlEntities(QString s)
{
    QString out;
    out.reserve(s.size());
    // '&' is encoded like the others, so a value that already holds an entity's text survives a
    // round trip: "&lt;" encodes to "&amp;lt;" and decodes back to "&lt;".
    for (const QChar c : s) {
        if (c == QLatin1Char('&'))
            out += QLatin1StringView("&amp;");
        else if (c == QLatin1Char('"'))
            out += QLatin1StringView("&quot;");
        else if (c == QLatin1Char('<'))
            out += QLatin1StringView("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1StringView("&gt;");
        else
            out += c;
    }
    return out;
}

bool HasHTMLControls(const QString& text)
{
    return text.toUpper().contains(QLatin1String("<CONTROL"));
}

THTMLControl ParseControlTag(const QString& tag)
{
    const QString upper = tag.toUpper();
    THTMLControl c;
    c.Type = attribute(upper, tag, QStringLiteral("TYPE=")).toUpper();
    c.Width = attribute(upper, tag, QStringLiteral("WIDTH="));
    c.ID = attribute(upper, tag, QStringLiteral("ID="));
    c.Value = DecodeControlEntities(attribute(upper, tag, QStringLiteral("VALUE=")));
    c.Prop = attribute(upper, tag, QStringLiteral("PROP="));
    return c;
}

namespace {

// Every control tag of the text: its place, its length and what it holds.
struct ControlTag {
    // The index of the tag's '<' in the text.
    int start;
    // Counts from '<' through the closing '>', so that the whole tag can be replaced.
    int length;
    // The attributes parsed from the text between "<CONTROL " and '>'.
    THTMLControl control;
};

QVector<ControlTag> controlTags(const QString& text)
{
    QVector<ControlTag> tags;
    const QString upper = text.toUpper();
    // The search needs the space after the name. The offset 9 below skips exactly the nine
    // characters of "<CONTROL ", so the parsed text starts at the first attribute.
    for (int at = int(upper.indexOf(QLatin1String("<CONTROL "))); at >= 0;
         at = int(upper.indexOf(QLatin1String("<CONTROL "), at + 1))) {
        // The tag ends at the first '>'. A value written through SetControlValue holds '>' only as
        // "&gt;", so that '>' cannot end the tag early. A tag with no '>' stops the scan, and
        // later tags are not listed.
        const int end = int(text.indexOf(QLatin1Char('>'), at));
        if (end < 0)
            break;
        tags << ControlTag{at, end - at + 1, ParseControlTag(text.mid(at + 9, end - at - 9))};
    }
    return tags;
}

bool editable(const THTMLControl& c)
{
    // Any other type counts as editable, and so does an empty one.
    return c.Type != QLatin1String("BUTTON") && c.Type != QLatin1String("CHECK") && c.Type != QLatin1String("RADIO");
}

}  // namespace

QString NextEditableControlID(const QString& text, const QString& afterID)
{
    // An empty afterID makes the first editable control the answer; otherwise the search starts
    // after the first tag with that ID. The result is empty when that ID is missing or no editable
    // control follows it.
    bool after = afterID.isEmpty();
    for (const ControlTag& t : controlTags(text)) {
        if (after && editable(t.control))
            return t.control.ID;
        if (!after && t.control.ID == afterID)
            after = true;
    }
    return QString();
}

QString GetControlProp(const QString& text, const QString& id)
{
    // Only the first tag with the ID counts; the result is empty when there is none.
    for (const ControlTag& t : controlTags(text))
        if (t.control.ID == id)
            return t.control.Prop;
    return QString();
}

bool SetControlValue(QString& text, const QString& id, const QString& value)
{
    for (const ControlTag& t : controlTags(text)) {
        if (t.control.ID != id)
            continue;
        // The tag is rebuilt in a fixed order: ID, VALUE, WIDTH, TYPE, then PROP only when it is
        // not empty. Any other attribute of the old tag is lost, and TYPE comes back upper-case.
        QString tag = QStringLiteral("<CONTROL ID=\"%1\" VALUE=\"%2\" WIDTH=\"%3\" TYPE=\"%4\"")
                          .arg(t.control.ID, EncodeControlEntities(value), t.control.Width, t.control.Type);
        if (!t.control.Prop.isEmpty())
            tag += QStringLiteral(" PROP=\"%1\"").arg(t.control.Prop);
        tag += QLatin1Char('>');
        // Only the first tag with the ID is rewritten. The function returns at once, so the places
        // of later tags, which the replacement may have moved, are never used.
        text.replace(t.start, t.length, tag);
        return true;
    }
    return false;
}
