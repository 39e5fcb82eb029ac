// The INI file as the runtime reads and writes it: case-insensitive first match, untouched lines
// kept byte for byte, Windows-1252 files from the Windows version read right.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/rtl/inifiles.h"
#include "tests/support/testenv.h"
#include "tests/support/windows1252.h"

namespace {

QByteArray readAll(const QString& fn)
{
    QFile f(fn);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kSample = "; Einstellungen\r\n"
                           "[Allgemein]\r\n"
                           "Name = Jörg Müller \r\n"
                           "name=zweiter Eintrag\r\n"
                           "Pfad=\"C:\\Programme\\Orvalo 5\\\"\r\n"
                           "Leer=\r\n"
                           "\r\n"
                           "[Ansicht]\r\n"
                           "Breite=1024\r\n"
                           "Hex=$1F\r\n"
                           "Hex2=0x10\r\n"
                           "Aktiv=-1\r\n"
                           "Kaputt=12a\r\n"
                           "\r\n"
                           "[ALLGEMEIN]\r\n"
                           "Name=aus dem zweiten Abschnitt\r\n"
                           "Neu=nur hier\r\n";

}  // namespace

TEST(IniFile, ReadsCaseInsensitiveFirstMatchAndTypes)
{
    TempFolder tmp;
    TIniFile ini(tmp.write("a.ini", kSample));

    EXPECT_EQ(ini.ReadString("allgemein", "NAME", "x"), QString::fromUtf8("Jörg Müller"));
    EXPECT_EQ(ini.ReadString("Allgemein", "Pfad", "x"), "C:\\Programme\\Orvalo 5\\");
    EXPECT_EQ(ini.ReadString("Allgemein", "Leer", "x"), "");
    EXPECT_EQ(ini.ReadString("Allgemein", "Fehlt", "vorgabe"), "vorgabe");
    // Only the first of two sections with one name is read.
    EXPECT_EQ(ini.ReadString("Allgemein", "Neu", "vorgabe"), "vorgabe");
    EXPECT_EQ(ini.ReadString("Nirgends", "Name", "vorgabe"), "vorgabe");

    EXPECT_EQ(ini.ReadInteger("Ansicht", "Breite", 0), 1024);
    EXPECT_EQ(ini.ReadInteger("Ansicht", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Ansicht", "Hex2", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Ansicht", "Kaputt", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Ansicht", "Fehlt", -3), -3);
    EXPECT_TRUE(ini.ReadBool("Ansicht", "Aktiv", false));  // any integer but 0 is true
    EXPECT_TRUE(ini.ReadBool("Ansicht", "Breite", false));
    EXPECT_FALSE(ini.ReadBool("Ansicht", "Kaputt", false));  // not a number: the default
    EXPECT_TRUE(ini.ReadBool("Ansicht", "Fehlt", true));

    EXPECT_TRUE(ini.ValueExists("ANSICHT", "breite"));
    EXPECT_FALSE(ini.ValueExists("Ansicht", "Name"));
    EXPECT_TRUE(ini.SectionExists("ansicht"));
    EXPECT_FALSE(ini.SectionExists("Nirgends"));

    QStringList list{"alt"};
    ini.ReadSection("allgemein", list);
    EXPECT_EQ(list, QStringList({"Name", "Pfad", "Leer"}));
    ini.ReadSections(list);
    EXPECT_EQ(list, QStringList({"Allgemein", "Ansicht"}));
    ini.ReadSectionValues("Allgemein", list);
    EXPECT_EQ(list, QStringList({QString::fromUtf8("Name=Jörg Müller"), "Pfad=C:\\Programme\\Orvalo 5\\", "Leer="}));
}

TEST(IniFile, ReadsWindows1252AndUtf8WithBom)
{
    TempFolder tmp;
    // "Größe=Übermäßig €" in Windows-1252: not valid UTF-8, so the reader falls back.
    TIniFile cp(tmp.write("cp.ini", "[K\xF6rper]\nGr\xF6\xDF"
                                    "e=\xDC"
                                    "berm\xE4\xDF"
                                    "ig \x80\n"));
    EXPECT_EQ(cp.ReadString(QString::fromUtf8("körper"), QString::fromUtf8("GRÖßE"), ""),
              QString::fromUtf8("Übermäßig €"));

    TIniFile bom(tmp.write("bom.ini", "\xEF\xBB\xBF[A]\nK=\xC3\xA4\n"));
    EXPECT_EQ(bom.ReadString("A", "K", ""), QString::fromUtf8("ä"));
    bom.WriteString("A", "L", "1");
    EXPECT_EQ(readAll(bom.FileName()), "\xEF\xBB\xBF[A]\nK=\xC3\xA4\nL=1\n");

    // A Windows-1252 file becomes UTF-8 on its first write and keeps its texts.
    cp.WriteString(QString::fromUtf8("Körper"), "Neu", QString::fromUtf8("ä"));
    EXPECT_EQ(readAll(cp.FileName()), QString::fromUtf8("[Körper]\nGröße=Übermäßig €\nNeu=ä\n").toUtf8());

    // Where Windows-1252 differs from Latin-1.
    TIniFile high(tmp.write("high.ini", "[A]\nK=" + Windows1252HighBytes() + "\n"));
    EXPECT_EQ(high.ReadString("A", "K", ""), Windows1252HighText());
}

TEST(IniFile, WritingOneKeyKeepsEveryOtherLine)
{
    TempFolder tmp;
    const QString fn = tmp.write("a.ini", kSample);
    TIniFile ini(fn);

    // Replace: only that line changes; the key keeps its spelling, the later duplicate stays.
    ini.WriteString("ALLGEMEIN", "name", "Neu");
    QByteArray expected = kSample;
    expected.replace("Name = J\xC3\xB6rg M\xC3\xBCller \r\n", "Name=Neu\r\n");
    EXPECT_EQ(readAll(fn), expected);

    // A new key goes after the last line of its section, before the blank separator.
    ini.WriteInteger("Ansicht", "Hoehe", 700);
    expected.replace("Kaputt=12a\r\n", "Kaputt=12a\r\nHoehe=700\r\n");
    EXPECT_EQ(readAll(fn), expected);

    // A new section goes at the end of the file.
    ini.WriteBool("Neu", "An", true);
    ini.WriteBool("Neu", "Aus", false);
    expected += "\r\n[Neu]\r\nAn=1\r\nAus=0\r\n";
    EXPECT_EQ(readAll(fn), expected);

    // A line break in a value cannot start a section of its own.
    ini.WriteString("Neu", "Text", "a\r\n[Boese]\nb=c");
    EXPECT_FALSE(ini.SectionExists("Boese"));
    EXPECT_EQ(ini.ReadString("Neu", "Text", ""), "a [Boese] b=c");

    // The writer leaves no temporary file behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList({"a.ini"}));
}

TEST(IniFile, LineEndsAndMissingFiles)
{
    TempFolder tmp;
    // LF file without a final line end: the new line starts on a line of its own.
    const QString lf = tmp.write("lf.ini", "[A]\nx=1");
    TIniFile(lf).WriteString("a", "y", "2");
    EXPECT_EQ(readAll(lf), "[A]\nx=1\ny=2\n");

    // A missing file reads as empty and is created, with its folder, on the first write.
    TIniFile fresh(tmp.file("sub/dir/neu.ini"));
    EXPECT_EQ(fresh.ReadString("S", "K", "d"), "d");
    QStringList sections{"alt"};
    fresh.ReadSections(sections);
    EXPECT_TRUE(sections.isEmpty());
    fresh.EraseSection("S");
    fresh.DeleteKey("S", "K");
    EXPECT_FALSE(QFileInfo::exists(fresh.FileName()));
    fresh.WriteString("S", "K", "v");
    EXPECT_EQ(readAll(fresh.FileName()), "[S]\nK=v\n");
}

TEST(IniFile, EraseSectionAndDeleteKeyKeepTheRest)
{
    TempFolder tmp;
    const QString fn = tmp.write("a.ini", kSample);
    TIniFile ini(fn);

    ini.DeleteKey("Allgemein", "NAME");  // both spellings in the first section go
    EXPECT_FALSE(ini.ValueExists("Allgemein", "Name"));
    QByteArray expected = kSample;
    expected.replace("Name = J\xC3\xB6rg M\xC3\xBCller \r\nname=zweiter Eintrag\r\n", "");
    EXPECT_EQ(readAll(fn), expected);

    ini.EraseSection("allgemein");  // every section of that name
    EXPECT_EQ(readAll(fn), "; Einstellungen\r\n"
                           "[Ansicht]\r\n"
                           "Breite=1024\r\n"
                           "Hex=$1F\r\n"
                           "Hex2=0x10\r\n"
                           "Aktiv=-1\r\n"
                           "Kaputt=12a\r\n"
                           "\r\n");
    EXPECT_EQ(ini.ReadInteger("Ansicht", "Breite", 0), 1024);
}

TEST(IniFile, FloatsAndDatesFollowTheProgramsSettings)
{
    TempFolder tmp;
    TIniFile ini(tmp.file("f.ini"));
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    ini.WriteFloat("Z", "Wert", 12.5);
    EXPECT_EQ(ini.ReadString("Z", "Wert", ""), "12,5");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Z", "Wert", 0), 12.5);
    ini.WriteString("Z", "Kaputt", "1x");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Z", "Kaputt", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Z", "Fehlt", 3.25), 3.25);

    FormatSettings() = GermanFormatSettings();
    const TDateTime day = EncodeDate(2024, 5, 12);
    ini.WriteDate("Z", "Tag", day);
    EXPECT_EQ(ini.ReadString("Z", "Tag", ""), "12.05.2024");
    EXPECT_EQ(ini.ReadDate("Z", "Tag", 0), day);
    EXPECT_EQ(ini.ReadDate("Z", "Kaputt", -1), -1);
    FormatSettings() = saved;
}

// A text read once gives for every section and key what the file's reader gives: the first
// section of a name, its first line of a key, names without case, one pair of quotes taken off.
// The file is many times a mapping file's size, its keys repeated, in other cases, after other
// sections and in a second section of the same name.
TEST(MemIniFile, ReadsWhatTheFileReaderReads)
{
    QByteArray text = kSample + "Name=nach dem Abschnitt\r\n";
    text += "oben=vor jedem Abschnitt\n[Zuordnung]\n; Kommentar\n";
    for (int i = 0; i < 31; ++i)
        text += QStringLiteral("zf%1=Quelle %1\nzt%1 = \"Ziel %1\"\n").arg(i).toUtf8();
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("ZF%1=spaeter %1\nfuell%2='x%2'\n").arg(i % 40).arg(i).toUtf8();
    text +=
        "[ Zuordnung ]\nzf40=zweiter Abschnitt\n[Rest]\nzf0=anderer Abschnitt\nnackt\n=ohne Namen\nletzte=ohne Zeilenende";
    TempFolder tmp;
    const TIniFile file(tmp.write("gross.imp", text));
    const TMemIniFile mem(text);
    QStringList keys{"Name", "NAME", "Pfad", "Leer", "Neu", "Breite", "oben", "nackt", "letzte", "", "zf40", "zf99"};
    for (int i = 0; i < 41; ++i)
        keys << QStringLiteral("zf%1").arg(i) << QStringLiteral("ZT%1").arg(i) << QStringLiteral("fuell%1").arg(i * 70);
    int found = 0;
    for (const char* section : {"Allgemein", "ansicht", "Zuordnung", "rest", "Nirgends", ""}) {
        for (const QString& key : keys) {
            const QString want = file.ReadString(QString::fromLatin1(section), key, QStringLiteral("(keiner)"));
            EXPECT_EQ(mem.ReadString(QString::fromLatin1(section), key, QStringLiteral("(keiner)")), want)
                << section << " " << key.toStdString();
            found += want != QStringLiteral("(keiner)");
        }
    }
    EXPECT_GT(found, 100);  // the comparison is over keys that are there, not only missing ones
    EXPECT_EQ(mem.ReadString("zuordnung", "ZF3", {}), "Quelle 3");
    EXPECT_EQ(mem.ReadString("Zuordnung", "zt3", {}), "Ziel 3");
    EXPECT_EQ(mem.ReadString("Zuordnung", "zf35", {}), "spaeter 35");
    EXPECT_EQ(mem.ReadString("Zuordnung", "fuell70", {}), "x70");
    EXPECT_EQ(mem.ReadString("Rest", "letzte", {}), "ohne Zeilenende");
    EXPECT_EQ(mem.ReadString("Zuordnung", "zf40", QStringLiteral("nein")), "nein");  // the second section

    const QByteArray cp1252 = "[K\xF6rper]\nGr\xF6\xDF"
                              "e=1\n";
    EXPECT_EQ(
        TMemIniFile(cp1252).ReadString(QString::fromUtf8("körper"), QString::fromUtf8("GRÖßE"), "x"),
        TIniFile(tmp.write("cp.ini", cp1252)).ReadString(QString::fromUtf8("körper"), QString::fromUtf8("GRÖßE"), "x"));
}
