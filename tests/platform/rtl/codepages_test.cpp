// The Windows-1252, 850 and 437 tables: their characters, every byte back and forth, and
// characters without a byte.
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "platform/rtl/codepages.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/windows1252.h"

TEST(CodePagesTest, CharactersOfTheHighHalf)
{
    struct Case {
        const char* bytes;
        QString text1252;
        QString text850;
    };
    const Case cases[] = {
        {"\x80\x99", QStringLiteral(u"€™"), QStringLiteral(u"ÇÖ")},
        {"\x81\x8D", QStringLiteral(u"\u0081\u008D"), QStringLiteral(u"üì")},  // 1252's unassigned bytes
        {"\xE4\xF6\xFC\xDF", QStringLiteral(u"äöüß"), QStringLiteral(u"õ÷³▀")},
        {"\x84\x94\x81\xE1", QStringLiteral(u"„”\u0081á"), QStringLiteral(u"äöüß")},
        {"\xB3\xC4\xFF", QStringLiteral(u"³Ä\u00FF"), QStringLiteral(u"│─\u00A0")},
        {"plain", QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.text1252) << c.bytes;
        EXPECT_EQ(DecodeCp850(c.bytes), c.text850) << c.bytes;
        EXPECT_EQ(EncodeWindows1252(c.text1252), QByteArray(c.bytes));
        EXPECT_EQ(EncodeCp850(c.text850), QByteArray(c.bytes));
    }
}

TEST(CodePagesTest, EveryByteRoundTripsAndForeignCharactersAreReplaced)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
    EXPECT_EQ(EncodeCp850(DecodeCp850(all)), all);
    EXPECT_EQ(EncodeWindows1252(QStringLiteral(u"a│Ω")), QByteArray("a??"));
    EXPECT_EQ(EncodeCp850(QStringLiteral(u"a€Ω"), '_'), QByteArray("a__"));
}

// Every byte of each code page against the system's converters. The one difference: IBM's DOS
// tables (and so the system's converters) swap 0x1A, 0x1C and 0x7F among three control
// characters; Windows reads them, as every other byte below 0x80, as the character of their value.
TEST(CodePagesTest, EveryByteAsTheSystemsConverterReadsIt)
{
    for (const int page : {1252, 850, 437}) {
        ASSERT_TRUE(IsKnownCodePage(page));
        QStringDecoder system(page == 1252 ? "windows-1252" : QByteArray("cp" + QByteArray::number(page)).constData(),
                              QStringDecoder::Flag::Stateless);
        ASSERT_TRUE(system.isValid()) << page;
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, static_cast<char>(b));
            const QString expected = page != 1252 && (b == 0x1A || b == 0x1C || b == 0x7F)
                                         ? QString(QChar(b))
                                         : QString(system.decode(byte));
            EXPECT_EQ(DecodeCodePage(page, byte), expected) << page << " byte " << b;
        }
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(DecodeCodePage(1252, all), DecodeWindows1252(all));
    EXPECT_EQ(DecodeCodePage(850, all), DecodeCp850(all));
    EXPECT_EQ(DecodeCodePage(437, all), DecodeCp437(all));
    for (const int page : {0, 1250, 866, 65001})
        EXPECT_FALSE(IsKnownCodePage(page)) << page;
}

TEST(CodePagesTest, TextFilesAreUtf8OrTheWindowsCodePage)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"K\xc3\xb6ln\r\n", QString::fromUtf8("Köln")},                         // UTF-8, one line end dropped
        {"K\xf6ln \x80\r\nzwei\r\n\r\n", QString::fromUtf8("Köln €\nzwei\n")},  // not UTF-8: Windows-1252
        {"\x84"
         "a\x93 \x96",
         QString::fromUtf8("„a“ –")},
        {Windows1252HighBytes(), Windows1252HighText()},
        {"Caf\xc3", QString::fromUtf8("CafÃ")},  // a sequence cut off at the end is no UTF-8
        {"\xef\xbb\xbf"
         "a\xc3\xa4",
         QString::fromUtf8("aä")},
        {"\xef\xbb\xbf"
         "a\xe4 b",
         QString::fromUtf8("aä b")},  // the mark is dropped whatever follows
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.bytes.toHex().constData();

    bool utf8 = false;
    EXPECT_EQ(DecodeUtf8OrWindows1252("\xef\xbb\xbf\r\n", &utf8), QStringLiteral("\r\n"));
    EXPECT_TRUE(utf8);
    EXPECT_EQ(DecodeUtf8OrWindows1252(Windows1252HighBytes(), &utf8), Windows1252HighText());
    EXPECT_FALSE(utf8);
}
