#pragma once
// The 8-bit code pages the program meets in foreign bytes: Windows-1252 (the "ANSI" code page of
// files, clipboard texts and the grid's byte cell texts), code page 850 (the "OEM" code page of
// DOS-made CSV files) and, read only, code page 437 (old Paradox tables may declare it). Tables
// of our own, the one place the program decodes such bytes; text in memory is always QString.
// The bytes below 0x80 stand for the characters of their own value in every one of them.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes there map to
// the control characters of the same value, as Windows' own conversion does, so every byte
// round-trips.
QString DecodeWindows1252(const QByteArray& bytes);
// Characters without a byte in the code page become `replacement`.
QByteArray EncodeWindows1252(const QString& text, char replacement = '?');

// Code page 850 (Western European DOS): every byte has a character.
QString DecodeCp850(const QByteArray& bytes);
QByteArray EncodeCp850(const QString& text, char replacement = '?');

// Code page 437 (the first DOS code page).
QString DecodeCp437(const QByteArray& bytes);

// A code page by its number, as files declare it: 437, 850 and 1252 are known.
bool IsKnownCodePage(int codePage);
// The bytes in that code page; in Windows-1252 for a code page that is not known.
QString DecodeCodePage(int codePage, QByteArrayView bytes);

// Bytes of a file that the Windows program wrote in its code page and that an editor may have
// saved again as UTF-8: UTF-8 where every byte sequence is UTF-8 (a sequence cut off at the end
// is not), else Windows-1252. A leading UTF-8 byte order mark is dropped either way. `wasUtf8`,
// when given, tells which of the two the bytes were. Every reader of such files decodes here.
QString DecodeUtf8OrWindows1252(QByteArrayView bytes, bool* wasUtf8 = nullptr);

// Whether bytes are well-formed UTF-8, read a piece at a time (a sequence may span two pieces):
// the decision DecodeUtf8OrWindows1252 makes for a text held whole, for a reader that never holds
// its file whole. By the rules of the UTF-8 decoder, which refuses overlong forms, surrogates and
// code points beyond U+10FFFF.
class Utf8Check {
public:
    void Feed(const char* data, qsizetype size)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        const auto* end = p + size;
        while (p < end && valid_) {
            if (need_ == 0) {
                // Plain ASCII eight bytes at a time.
                while (end - p >= 8) {
                    uint64_t word;
                    std::memcpy(&word, p, 8);
                    if (word & 0x8080808080808080ull)
                        break;
                    p += 8;
                }
                if (p == end)
                    break;
                const unsigned char c = *p++;
                if (c < 0x80)
                    continue;
                if (c >= 0xC2 && c <= 0xDF) {
                    need_ = 1;
                    lo_ = 0x80, hi_ = 0xBF;
                } else if (c >= 0xE0 && c <= 0xEF) {
                    need_ = 2;
                    lo_ = c == 0xE0 ? 0xA0 : 0x80;
                    hi_ = c == 0xED ? 0x9F : 0xBF;
                } else if (c >= 0xF0 && c <= 0xF4) {
                    need_ = 3;
                    lo_ = c == 0xF0 ? 0x90 : 0x80;
                    hi_ = c == 0xF4 ? 0x8F : 0xBF;
                } else {
                    valid_ = false;
                }
            } else {
                const unsigned char c = *p++;
                if (c < lo_ || c > hi_)
                    valid_ = false;
                lo_ = 0x80, hi_ = 0xBF;
                --need_;
            }
        }
    }
    // A sequence cut off at the end is no UTF-8 either.
    bool Valid() const { return valid_ && need_ == 0; }

private:
    bool valid_ = true;
    int need_ = 0;
    unsigned char lo_ = 0x80, hi_ = 0xBF;
};

// The text of a small text file of the user's (condition files, branding files), decoded as
// above; line ends as "\n" and one final line end dropped.
QString DecodeTextFile(const QByteArray& bytes);
