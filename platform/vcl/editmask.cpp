/*
 * Translates an edit mask of the form "mask;save;blank" into a Qt input mask followed by its blank
 * character. A first pass splits the text at each semicolon that no backslash escapes, keeping the
 * escapes in place. The second section tells the caller through saveLiterals whether literals are
 * kept, and the third supplies the blank, which defaults to '_'. A second pass maps each mask
 * character to its Qt counterpart and escapes any literal that Qt would otherwise read as a mask
 * character.
 */
#include "platform/vcl/editmask.h"

#include <QStringList>

#include "platform/rtl/sysutils.h"

namespace {

// Characters with a meaning in a Qt input mask; a literal of that character needs a backslash.
const QString kQtMaskChars = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");

QString literal(QChar c)
{
    // For example, literal('9') gives "\9" and literal('-') gives "-".
    return kQtMaskChars.contains(c) ? QStringLiteral("\\") + c : QString(c);
}

}  // namespace

QString EditMaskToInputMask(const QString& editMask, bool* saveLiterals)
{
    QStringList parts;
    QString cur;
    for (int i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask[i];
        // An escaped character stays with its backslash, so "\;" remains inside its section
        // instead of splitting it.
        if (c == QLatin1Char('\\') && i + 1 < editMask.size()) {
            cur += c;
            cur += editMask[++i];
        } else if (c == QLatin1Char(';')) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    // The result is false only when a second section exists and trims to "0"; a mask with no ';'
    // keeps its literals.
    if (saveLiterals)
        *saveLiterals = parts.size() < 2 || parts[1].trimmed() != QLatin1String("0");
    const QString m = parts[0];
    if (m.isEmpty())
        return QString();
    const QChar blank = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2][0] : QLatin1Char('_');
    QString out;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        case '!':
            break;  // leading optional blanks are dropped; Qt drops blanks from the text anyway
        // A lone backslash at the end of the mask adds nothing.
        case '\\':
            if (i + 1 < m.size())
                out += literal(m[++i]);
            break;
        case '<':
            // The pair "<>" turns case conversion off, which Qt writes as '!'.
            if (i + 1 < m.size() && m[i + 1] == QLatin1Char('>')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '>':
            out += QLatin1Char('>');
            break;
        // '0' and '9' swap places, because the edit mask's required digit is Qt's optional one and
        // the other way round.
        case '0':
            out += QLatin1Char('9');
            break;  // digit required
        case '9':
            out += QLatin1Char('0');
            break;  // digit optional
        case 'L':
            out += QLatin1Char('A');
            break;  // letter required
        case 'l':
            out += QLatin1Char('a');
            break;
        case 'A':
            out += QLatin1Char('N');
            break;  // letter or digit required
        case 'a':
            out += QLatin1Char('n');
            break;
        case 'C':
            out += QLatin1Char('X');
            break;  // any character required
        case 'c':
            out += QLatin1Char('x');
            break;
        case '#':
            out += QLatin1Char('#');
            break;
        case '_':
            out += QLatin1Char(' ');
            break;  // a blank the mask inserts itself
        case ':':
            // The separator is read at call time, so with '.' as separator "99:99" yields "00.00".
            out += literal(FormatSettings().TimeSeparator);
            break;
        case '/':
            out += literal(FormatSettings().DateSeparator);
            break;
        default:
            out += literal(c);
            break;
        }
    }
    // For example, "00;1" returns "99;_".
    return out + QLatin1Char(';') + blank;
}
