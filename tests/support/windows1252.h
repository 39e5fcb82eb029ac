#pragma once
// The bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1, and the characters Windows reads
// them as: the readers of files the Windows program wrote must give these, never U+0080..U+009F.
#include <QByteArray>
#include <QString>

inline QByteArray Windows1252HighBytes()
{
    QByteArray bytes;
    for (int b = 0x80; b < 0xA0; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// Its five unassigned bytes stand for the control characters of their value, as in Windows.
inline QString Windows1252HighText()
{
    return QStringLiteral(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
}
