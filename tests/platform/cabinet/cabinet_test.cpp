// The cabinet library: what it writes reads back byte for byte, through our reader and through
// tools no one here wrote; what others wrote, we read; damage and refusals are reported.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cstring>

#include "tests/platform/cabinet/cabtesthelpers.h"
#include "tests/support/childprocess.h"
#include "tests/support/testenv.h"

using namespace cabtest;

namespace {

bool HaveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// The interoperability tests need the Debian tools; scripts/install-deps installs them.
#define REQUIRE_TOOL(name) ASSERT_TRUE(HaveTool(name)) << name << " is missing: run scripts/install-deps"

struct Fixture {
    TempFolder dir;
    std::vector<Source> sources;
    std::map<QString, QByteArray> contents;

    // Registers one source file for a test: the bytes are written to a flat local file in the temp
    // folder, and the archive name, with any backslash kept, is recorded both in the source list
    // for WriteSet and in the map used for comparing the output.
    void Add(const QString& name, const QByteArray& bytes, uint16_t compression = tcompTYPE_MSZIP)
    {
        QString local = name;
        // A local file cannot hold the archive's folder separator, so "Ordner\daten.orv" is
        // written as src_Ordner_daten.orv while the archive still stores the name with its
        // backslash.
        local.replace(QLatin1Char('\\'), QLatin1Char('_'));
        sources.push_back({dir.write(QStringLiteral("src_") + local, bytes), name, compression});
        contents[name] = bytes;
    }
    // Checks every recorded file by mapping its archive name to a local path under the target
    // through LocalArchivePath, so backslash folders are looked up as real subfolders; the empty
    // file must also come out, as an empty file.
    void ExpectExtracted(const QString& target) const
    {
        for (const auto& [name, bytes] : contents)
            EXPECT_TRUE(ReadAll(target + QLatin1Char('/') + cabformat::LocalArchivePath(name)) == bytes)
                << name.toStdString();
    }
};

}  // namespace

TEST(CabinetLibrary, StoredAndMsZipFilesReadBackExactly)
{
    // Each compression gets its own Fixture, and so its own temp folder, because the two rounds
    // must not see each other's cabinet or output.
    for (uint16_t compression : {tcompTYPE_NONE, tcompTYPE_MSZIP}) {
        Fixture fx;
        fx.Add(QStringLiteral("leer.txt"), QByteArray(), compression);
        fx.Add(QStringLiteral("klein.txt"), "Hallo", compression);
        fx.Add(QStringLiteral("zufall.bin"), Random(100000), compression);
        fx.Add(QStringLiteral("Ordner\\daten.orv"), Compressible(300000), compression);
        fx.Add(QStringLiteral("Übung.mt5"), Compressible(40000, 7), compression);
        TCabErf erf;
        const QString cab = fx.dir.file(QStringLiteral("test.cab"));
        ASSERT_TRUE(WriteSet(cab, fx.sources, erf)) << erf.Oper << "/" << erf.Type;
        QStringList names;
        ASSERT_TRUE(ExtractSet(cab, fx.dir.file(QStringLiteral("out")), erf, &names)) << erf.Oper << "/" << erf.Type;
        // The empty file counts: all five names, leer.txt included, must be reported by the
        // extraction.
        EXPECT_EQ(names.size(), 5);
        fx.ExpectExtracted(fx.dir.file(QStringLiteral("out")));
        if (compression == tcompTYPE_MSZIP) {
            // The 100000 random bytes cannot shrink, so the bound allows them in full and requires
            // the 300000 compressible bytes to take less than a third: 100000 + 100000 = 200000
            // bytes at most.
            EXPECT_LT(QFileInfo(cab).size(), 100000 + 300000 / 3);
        }
    }
}

TEST(CabinetLibrary, OutsideToolsListAndExtractOurCabinets)
{
    // The macro uses ASSERT_TRUE, so a missing tool fails the test instead of skipping it.
    REQUIRE_TOOL("cabextract");
    REQUIRE_TOOL("gcab");
    Fixture fx;
    fx.Add(QStringLiteral("daten.orv"), Compressible(500000));
    fx.Add(QStringLiteral("zufall.bin"), Random(70000));
    fx.Add(QStringLiteral("gespeichert.txt"), Compressible(50000, 3), tcompTYPE_NONE);
    fx.Add(QStringLiteral("leer.sql"), QByteArray());
    TCabErf erf;
    const QString cab = fx.dir.file(QStringLiteral("backup.cab"));
    ASSERT_TRUE(WriteSet(cab, fx.sources, erf));

    QByteArray out;
    // cabextract -t checks every file without writing it; a zero exit code alone is not taken as
    // success, so its summary line is looked for as well.
    ASSERT_EQ(RunTool(QStringLiteral("cabextract"), {QStringLiteral("-t"), cab}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("All done, no errors")) << out.toStdString();
    ASSERT_EQ(RunTool(QStringLiteral("cabextract"),
                      {QStringLiteral("-q"), QStringLiteral("-d"), fx.dir.file(QStringLiteral("cx")), cab}, &out),
              0)
        << out.toStdString();
    fx.ExpectExtracted(fx.dir.file(QStringLiteral("cx")));

    // gcab -t lists the cabinet; each archive name must appear in that list as UTF-8.
    ASSERT_EQ(RunTool(QStringLiteral("gcab"), {QStringLiteral("-t"), cab}, &out), 0) << out.toStdString();
    for (const auto& [name, bytes] : fx.contents)
        EXPECT_TRUE(out.contains(name.toUtf8())) << out.toStdString();
    // The gcab target folder is created before extraction, while cabextract's -d folder is not.
    QDir().mkpath(fx.dir.file(QStringLiteral("gx")));
    ASSERT_EQ(RunTool(QStringLiteral("gcab"),
                      {QStringLiteral("-x"), QStringLiteral("-C"), fx.dir.file(QStringLiteral("gx")), cab}, &out),
              0)
        << out.toStdString();
    fx.ExpectExtracted(fx.dir.file(QStringLiteral("gx")));
}

TEST(CabinetLibrary, ReadsCabinetsWrittenByGcab)
{
    REQUIRE_TOOL("gcab");
    for (bool zip : {false, true}) {
        Fixture fx;
        fx.Add(QStringLiteral("a.txt"), Compressible(200000));
        fx.Add(QStringLiteral("b.bin"), Random(40000));
        // With the temp folder as the current directory, gcab is given relative names, so the
        // cabinet holds src_a.txt and src_b.bin, and those are the paths looked up under out.
        QDir::setCurrent(fx.dir.path());
        const QString cab = fx.dir.file(QStringLiteral("gcab.cab"));
        QStringList args{QStringLiteral("-c")};
        // The second round passes -z, so one cabinet is stored and the other compressed by gcab.
        if (zip)
            args << QStringLiteral("-z");
        args << cab << QStringLiteral("src_a.txt") << QStringLiteral("src_b.bin");
        QByteArray out;
        ASSERT_EQ(RunTool(QStringLiteral("gcab"), args, &out), 0) << out.toStdString();
        TCabErf erf;
        ASSERT_TRUE(ExtractSet(cab, fx.dir.file(QStringLiteral("out")), erf)) << erf.Oper;
        EXPECT_TRUE(ReadAll(fx.dir.file(QStringLiteral("out/src_a.txt"))) == fx.contents[QStringLiteral("a.txt")]);
        EXPECT_TRUE(ReadAll(fx.dir.file(QStringLiteral("out/src_b.bin"))) == fx.contents[QStringLiteral("b.bin")]);
    }
}

// A name the Windows program stored without the UTF flag is in its code page, Windows-1252: the
// characters it holds where Latin-1 has control codes (€, „, …) come back as they were, and the
// file is extracted under that name.
TEST(CabinetLibrary, NamesWithoutTheUtfFlagAreReadAsWindows1252)
{
    Fixture fx;
    // Stored as ASCII, then given the Windows program's bytes (names are outside every checksum).
    fx.Add(QStringLiteral("Preis_1_2_3.txt"), "zwölf");
    fx.Add(QStringLiteral("Übung.mt5"), "dreizehn");  // stored with the UTF flag
    TCabErf erf;
    const QString cab = fx.dir.file(QStringLiteral("alt.cab"));
    ASSERT_TRUE(WriteSet(cab, fx.sources, erf)) << erf.Oper << "/" << erf.Type;
    QByteArray bytes = ReadAll(cab);
    // The ASCII placeholder is located in the raw bytes; from the start of the match, offsets 6, 8
    // and 10 are the digits 1, 2 and 3, so only those three bytes change and the name keeps its
    // length.
    const qsizetype at = bytes.indexOf("Preis_1_2_3.txt");
    ASSERT_GT(at, 0);
    bytes[at + 6] = char(0x80);   // €
    bytes[at + 8] = char(0x84);   // „
    bytes[at + 10] = char(0x85);  // …
    // The altered bytes replace the cabinet on disk, and both ReadDirectory and ExtractSet below
    // read this rewritten file.
    fx.dir.write(QStringLiteral("alt.cab"), bytes);

    const QString name = QStringLiteral("Preis_\u20ac_\u201e_\u2026.txt");
    const cabformat::DirectoryResult dir = cabformat::ReadDirectory(cab);
    ASSERT_TRUE(dir.Ok());
    ASSERT_EQ(dir.Dir.Files.size(), 2u);
    // Entries come back in the order they were added; only the first name has been altered.
    EXPECT_EQ(dir.Dir.Files[0].Name, name);
    EXPECT_EQ(dir.Dir.Files[1].Name, QStringLiteral("Übung.mt5"));

    QStringList names;
    ASSERT_TRUE(ExtractSet(cab, fx.dir.file(QStringLiteral("out")), erf, &names)) << erf.Oper << "/" << erf.Type;
    EXPECT_EQ(names, (QStringList{name, QStringLiteral("Übung.mt5")}));
    // The file is looked up under its decoded name, which shows it was extracted under the
    // Windows-1252 reading and not under its raw bytes.
    EXPECT_EQ(ReadAll(fx.dir.file(QStringLiteral("out/")) + name), QByteArray("zwölf"));
}

// The header names the set's other cabinets without a UTF flag: a set whose names are not ASCII
// ("Sicherung März") is followed from its first cabinet to its last.
TEST(CabinetLibrary, ASetWhoseCabinetNamesAreNotAsciiIsReadWhole)
{
    Fixture fx;
    fx.Add(QStringLiteral("eins.bin"), Random(50000, 21));
    fx.Add(QStringLiteral("zwei.bin"), Random(50000, 22));
    fx.Add(QStringLiteral("drei.bin"), Random(50000, 23));
    TCabErf erf;
    const QString cab = fx.dir.file(QStringLiteral("Sicherung März.cab"));
    // A limit of 40000 bytes cannot hold 150000 random bytes, so the set must span further
    // cabinets.
    ASSERT_TRUE(WriteSet(cab, fx.sources, erf, 40000)) << erf.Oper << "/" << erf.Type;
    // The next cabinet is named by putting 2 before the extension, and the first cabinet's header
    // must name it exactly, non-ASCII letter included.
    ASSERT_TRUE(QFileInfo::exists(fx.dir.file(QStringLiteral("Sicherung März2.cab"))));
    EXPECT_EQ(cabformat::ReadDirectory(cab).Dir.NextCabinet, QStringLiteral("Sicherung März2.cab"));
    QStringList names;
    ASSERT_TRUE(ExtractSet(cab, fx.dir.file(QStringLiteral("out")), erf, &names)) << erf.Oper << "/" << erf.Type;
    EXPECT_EQ(names.size(), 3);
    fx.ExpectExtracted(fx.dir.file(QStringLiteral("out")));
}

TEST(CabinetLibrary, SizeLimitSpreadsFilesOverALinkedSet)
{
    REQUIRE_TOOL("cabextract");
    // A limit above one block and one below it (blocks then span several cabinets).
    for (uint32_t limit : {40000u, 9000u}) {
        // Failures are labelled with the limit of the round they happened in.
        SCOPED_TRACE(limit);
        Fixture fx;
        fx.Add(QStringLiteral("eins.bin"), Random(50000, 11));
        fx.Add(QStringLiteral("zwei.orv"), Compressible(400000, 12));
        fx.Add(QStringLiteral("drei.bin"), Random(90000, 13));
        fx.Add(QStringLiteral("vier.txt"), "vier");
        fx.Add(QStringLiteral("leer.txt"), QByteArray());
        fx.Add(QStringLiteral("fuenf.bin"), Random(30000, 14), tcompTYPE_NONE);
        fx.Add(QStringLiteral("sechs.txt"), Compressible(3000, 15));
        TCabErf erf;
        const QString cab = fx.dir.file(QStringLiteral("set.cab"));
        ASSERT_TRUE(WriteSet(cab, fx.sources, erf, limit)) << erf.Oper << "/" << erf.Type;
        const QStringList cabinets =
            QDir(fx.dir.path()).entryList({QStringLiteral("set*.cab")}, QDir::Files, QDir::Name);
        // The set*.cab pattern picks up every cabinet of the set; at either limit, at least five
        // are expected.
        ASSERT_GE(cabinets.size(), 5);
        for (const QString& c : cabinets)
            EXPECT_LE(QFileInfo(fx.dir.file(c)).size(), limit) << c.toStdString();
        EXPECT_TRUE(QFileInfo::exists(fx.dir.file(QStringLiteral("set2.cab"))));
        // No temporary file is left once the set is complete.
        EXPECT_TRUE(QDir(fx.dir.path()).entryList({QStringLiteral(".*part*")}, QDir::Files | QDir::Hidden).isEmpty());

        QByteArray out;
        ASSERT_EQ(
            RunTool(QStringLiteral("cabextract"), {QStringLiteral("-d"), fx.dir.file(QStringLiteral("cx")), cab}, &out),
            0)
            << out.toStdString();
        // A zero exit code is not enough: any warning from cabextract about the set also fails the
        // round.
        EXPECT_FALSE(out.contains("WARNING")) << out.toStdString();
        fx.ExpectExtracted(fx.dir.file(QStringLiteral("cx")));

        QStringList names;
        ASSERT_TRUE(ExtractSet(cab, fx.dir.file(QStringLiteral("out")), erf, &names)) << erf.Oper << "/" << erf.Type;
        EXPECT_EQ(names.size(), 7);
        fx.ExpectExtracted(fx.dir.file(QStringLiteral("out")));

        // Starting in the middle of the set: files continued from earlier cabinets are announced,
        // the cabinet's own files come out whole.
        names.clear();
        std::vector<QString> events;
        // Extraction starts at set3.cab, so files that begin in earlier cabinets cannot be written
        // whole; each name that is reported must match its source byte for byte.
        ASSERT_TRUE(ExtractSet(fx.dir.file(QStringLiteral("set3.cab")), fx.dir.file(QStringLiteral("mid")), erf, &names,
                               &events))
            << erf.Oper << "/" << erf.Type;
        EXPECT_FALSE(names.isEmpty());
        // eins.bin is the first file added, and this test expects it not to be among the files
        // extracted from set3.cab.
        EXPECT_FALSE(names.contains(QStringLiteral("eins.bin")));
        for (const QString& n : names)
            EXPECT_TRUE(ReadAll(fx.dir.file(QStringLiteral("mid/")) + n) == fx.contents[n]) << n.toStdString();
    }
}

TEST(CabinetLibrary, LzxAndQuantumAreNotWritten)
{
    // Each of the three codes must be refused before a cabinet file is created.
    for (uint16_t code : {uint16_t(0x1503), uint16_t(tcompTYPE_QUANTUM), uint16_t(0x000F)}) {
        Fixture fx;
        fx.Add(QStringLiteral("a.txt"), "a", code);
        TCabErf erf;
        EXPECT_FALSE(WriteSet(fx.dir.file(QStringLiteral("x.cab")), fx.sources, erf));
        EXPECT_EQ(erf.Oper, FCIERR_BAD_COMPR_TYPE);
        EXPECT_TRUE(erf.Error);
        // A refused compression leaves no cabinet under the target name.
        EXPECT_FALSE(QFileInfo::exists(fx.dir.file(QStringLiteral("x.cab"))));
    }
}

TEST(CabinetLibrary, FailedSetLeavesTheEarlierFileAndNoTemporaryFile)
{
    Fixture fx;
    fx.Add(QStringLiteral("a.txt"), Compressible(100000));
    // An earlier cabinet already stands under the target name; its text must survive the failed
    // write.
    const QString cab = fx.dir.write(QStringLiteral("old.cab"), "alte Sicherung");
    std::vector<Source> sources = fx.sources;
    // The extra source points at a file that was never written, so opening it fails with ENOENT.
    sources.push_back({fx.dir.file(QStringLiteral("fehlt.txt")), QStringLiteral("fehlt.txt"), tcompTYPE_MSZIP});
    TCabErf erf;
    EXPECT_FALSE(WriteSet(cab, sources, erf));
    EXPECT_EQ(erf.Oper, FCIERR_OPEN_SRC);
    EXPECT_EQ(erf.Type, ENOENT);
    EXPECT_EQ(ReadAll(cab), QByteArray("alte Sicherung"));
    // Any file whose name contains "part", hidden ones included, would be a temporary left by the
    // failed set.
    EXPECT_EQ(QDir(fx.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("part")).size(), 0);
}

TEST(CabinetLibrary, DamagedOrMissingCabinetsAreReported)
{
    Fixture fx;
    fx.Add(QStringLiteral("a.txt"), Compressible(100000));
    const QString cab = fx.dir.file(QStringLiteral("ok.cab"));
    TCabErf erf;
    ASSERT_TRUE(WriteSet(cab, fx.sources, erf));
    const QByteArray good = ReadAll(cab);

    QByteArray flipped = good;
    // One byte 100 bytes before the end, inside the written data, is XORed with 0x55; the reader
    // must report the cabinet as corrupt.
    flipped[flipped.size() - 100] = char(flipped[flipped.size() - 100] ^ 0x55);
    QByteArray badVersion = good;
    // Byte 25 is the major version; it is set to 2 here, and that cabinet must be refused as an
    // unknown version.
    badVersion[25] = 2;
    const struct {
        const char* name;
        QByteArray bytes;
        int oper;
    } cases[] = {
        {"not.cab", "Dies ist keine Cabinet-Datei, nur Text.", FDIERROR_NOT_A_CABINET},
        {"short.cab", good.left(20), FDIERROR_CORRUPT_CABINET},
        {"cut.cab", good.left(good.size() / 2), FDIERROR_CORRUPT_CABINET},
        {"flipped.cab", flipped, FDIERROR_CORRUPT_CABINET},
        {"version.cab", badVersion, FDIERROR_UNKNOWN_CABINET_VERSION},
    };
    for (const auto& c : cases) {
        // Every case is written to its own file and extracted into the same out folder, so the
        // check that follows also covers output left by an earlier case.
        const QString f = fx.dir.write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_FALSE(ExtractSet(f, fx.dir.file(QStringLiteral("out")), erf)) << c.name;
        EXPECT_EQ(erf.Oper, c.oper) << c.name;
        EXPECT_TRUE(erf.Error) << c.name;
        // Nothing half-written under a real name.
        EXPECT_FALSE(QFileInfo::exists(fx.dir.file(QStringLiteral("out/a.txt")))) << c.name;
    }
    // A first cabinet that does not exist is reported as not found, with ENOENT as the type.
    EXPECT_FALSE(ExtractSet(fx.dir.file(QStringLiteral("fehlt.cab")), fx.dir.file(QStringLiteral("out")), erf));
    EXPECT_EQ(erf.Oper, FDIERROR_CABINET_NOT_FOUND);
    EXPECT_EQ(erf.Type, ENOENT);
}

TEST(CabinetLibrary, SafeArchiveNames)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"daten.orv", true},
        {"Ordner\\daten.orv", true},
        {"a/b/c.txt", true},
        {"..daten", true},
        {"..\\evil.txt", false},
        {"../evil.txt", false},
        {"a\\..\\..\\evil", false},
        {"a/../b", false},
        {"/tmp/x", false},
        {"\\windows\\x", false},
        {"C:\\x.txt", false},
        {"c:x.txt", false},
        {"", false},
    };
    // The table puts ".." as a whole component, absolute paths in either separator, drive letters
    // with or without a separator, and the empty name on the unsafe side; "..daten" is only a name
    // that begins with dots.
    for (const auto& c : cases)
        EXPECT_EQ(cabformat::IsSafeArchiveName(QString::fromLatin1(c.name)), c.safe) << c.name;
}

TEST(CabinetLibrary, ChecksumOfTheFormat)
{
    // Words are XORed; a tail of one to three bytes is folded in from the high end.
    EXPECT_EQ(cabformat::Checksum("\x01\x02\x03\x04", 4, 0), 0x04030201u);
    // Seven bytes give one word, 0x04030201, and a tail of 05 06 07 that is folded as 0x00050607;
    // the result is the XOR of the two.
    EXPECT_EQ(cabformat::Checksum("\x01\x02\x03\x04\x05\x06\x07", 7, 0), 0x04030201u ^ 0x00050607u);
    // The seed is XORed in as well: 0x11 ^ 0xAA = 0xBB in the low byte, and the other bytes of
    // 0x11111111 stay.
    EXPECT_EQ(cabformat::Checksum("\xAA", 1, 0x11111111), 0x111111BBu);
}

namespace {

// A cabinet of one folder and one file whose single data block is given as it stands.
QByteArray HandMadeCabinet(const QByteArray& block, uint16_t uncompressed, uint16_t compression, const QByteArray& name)
{
    // The layout is header, one folder entry, one file entry with its name and terminating zero
    // byte, then one data block header and the block; the buffer starts zeroed, so every field not
    // set here is 0.
    const int filesOffset = cabformat::kHeaderSize + cabformat::kFolderSize;
    const int dataOffset = filesOffset + cabformat::kFileSize + name.size() + 1;
    QByteArray cab(dataOffset + cabformat::kDataHeaderSize + block.size(), '\0');
    char* p = cab.data();
    std::memcpy(p, "MSCF", 4);
    cabformat::PutU32(p + 8, uint32_t(cab.size()));
    cabformat::PutU32(p + 16, uint32_t(filesOffset));
    // Byte 24 is the minor version and byte 25 the major one, giving version 1.3; bytes 26 and 28
    // set one folder and one file.
    p[24] = 3;
    p[25] = 1;
    cabformat::PutU16(p + 26, 1);
    cabformat::PutU16(p + 28, 1);
    // The folder entry follows the header: its data offset, a block count of 1, then the
    // compression type given by the caller.
    cabformat::PutU32(p + 36, uint32_t(dataOffset));
    cabformat::PutU16(p + 40, 1);
    cabformat::PutU16(p + 42, compression);
    // The file entry states the uncompressed size; its offset in the folder and its folder index
    // are left zero, so the file is the start of folder 0.
    cabformat::PutU32(p + filesOffset, uncompressed);
    cabformat::PutU16(p + filesOffset + 10, 0x5A21);  // 1 September 2025
    cabformat::PutU16(p + filesOffset + 14, cabformat::kAttrArchive);
    std::memcpy(p + filesOffset + cabformat::kFileSize, name.constData(), size_t(name.size()));
    char* d = p + dataOffset;
    // The block checksum is computed over the block as it stands together with the stated
    // uncompressed size, so a reader that verifies checksums accepts the hand-made block.
    cabformat::PutU32(d, cabformat::DataBlockChecksum(block.constData(), uint16_t(block.size()), uncompressed));
    cabformat::PutU16(d + 4, uint16_t(block.size()));
    cabformat::PutU16(d + 6, uncompressed);
    std::memcpy(d + 8, block.constData(), size_t(block.size()));
    return cab;
}

// An LZX stream of one uncompressed block: no E8 translation (1 bit), block type 3 (3 bits), the
// length (24 bits), padding to the 16-bit word, the three repeated offsets, then the bytes.
QByteArray LzxStoredBlock(const QByteArray& data)
{
    // For 2000 bytes, 2000 << 4 = 0x7D00 and bits = 0x30007D00: bit 31 is clear, bits 30 to 28
    // hold 3, bits 27 to 4 the length, and the low four bits are the padding.
    const uint32_t bits = (3u << 28) | (uint32_t(data.size()) << 4);
    QByteArray out(4, '\0');
    // The 32 bits go out as two 16-bit words, high word first, each through PutU16.
    cabformat::PutU16(out.data(), uint16_t(bits >> 16));
    cabformat::PutU16(out.data() + 2, uint16_t(bits & 0xFFFF));
    QByteArray r(12, '\0');
    // Each of the three repeated offsets is written as 1.
    for (int i = 0; i < 3; ++i)
        cabformat::PutU32(r.data() + 4 * i, 1);
    return out + r + data;
}

}  // namespace

TEST(CabinetLibrary, ReadsLzxFoldersAndRefusesUnknownCompressions)
{
    Fixture fx;
    const QByteArray data = Compressible(2000, 21);
    // Both type codes carry the same LZX stream, and the file must come out as the 2000 source
    // bytes.
    for (uint16_t type : {uint16_t(0x0F03), uint16_t(0x1503)}) {
        const QString cab =
            fx.dir.write(QStringLiteral("lzx.cab"), HandMadeCabinet(LzxStoredBlock(data), 2000, type, "lzx.txt"));
        TCabErf erf;
        ASSERT_TRUE(ExtractSet(cab, fx.dir.file(QStringLiteral("out")), erf)) << erf.Oper << "/" << erf.Type;
        EXPECT_TRUE(ReadAll(fx.dir.file(QStringLiteral("out/lzx.txt"))) == data);
    }
    // A four-byte block with an unknown compression type must be refused as a bad compression
    // type, and nothing may be written under x.txt.
    const QString odd = fx.dir.write(QStringLiteral("odd.cab"), HandMadeCabinet("abcd", 4, 0x0007, "x.txt"));
    TCabErf erf;
    EXPECT_FALSE(ExtractSet(odd, fx.dir.file(QStringLiteral("odd")), erf));
    EXPECT_EQ(erf.Oper, FDIERROR_BAD_COMPR_TYPE);
    EXPECT_FALSE(QFileInfo::exists(fx.dir.file(QStringLiteral("odd/x.txt"))));
}

TEST(CabinetLibrary, HeaderCountsAndOffsetsAreCheckedAgainstTheFileBeforeAnyMemoryIsTaken)
{
    // A header of 36 bytes, then whatever a case appends; the counts and offsets claim more than
    // the file holds.
    auto header = [](uint32_t cabinetSize, uint32_t filesOffset, uint16_t folders, uint16_t files, uint16_t flags) {
        // The header builder writes only the signature, declared size, files offset, version,
        // counts and flags; every other byte stays zero.
        QByteArray h(cabformat::kHeaderSize, '\0');
        std::memcpy(h.data(), cabformat::kSignature, 4);
        cabformat::PutU32(h.data() + 8, cabinetSize);
        cabformat::PutU32(h.data() + 16, filesOffset);
        h[24] = char(cabformat::kVersionMinor);
        h[25] = char(cabformat::kVersionMajor);
        cabformat::PutU16(h.data() + 26, folders);
        cabformat::PutU16(h.data() + 28, files);
        cabformat::PutU16(h.data() + 30, flags);
        return h;
    };
    // The declared size of 52 matches the bytes that follow: 36 for the header, 8 for the folder
    // entry and 8 more; the size is true and only the block count overclaims.
    QByteArray blocks = header(52, 44, 1, 0, 0);
    blocks += QByteArray("\x24\0\0\0\xFF\xFF\x01\0", 8);  // one folder claiming 65535 data blocks
    blocks += QByteArray(8, '\0');
    // The size and the files offset, 48 each, equal 36 + 4 + 8, the bytes actually present; only
    // the reserve length overclaims.
    QByteArray reserve = header(48, 48, 0, 0, cabformat::kFlagReservePresent);
    reserve += QByteArray("\xFF\xFF\0\0", 4);  // a header reserve of 65535 bytes
    reserve += QByteArray(8, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"files far past the end", header(36, 0xFFFFFFFF, 0, 0xFFFF, 0)},
        {"size past the end", header(0xFFFFFFFF, 36, 0, 0xFFFF, 0)},
        {"folders past the end", header(36, 36, 0xFFFF, 0, 0)},
        {"data blocks past the end", blocks},
        {"reserve past the end", reserve},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const QString file = dir.write(QStringLiteral("hostile.cab"), c.bytes);
        // A reader that sized its buffers from the claims would fail to get them under the cap.
        const CappedRun run = RunWithMemoryCap(64 << 20, [&] {
            const cabformat::DirectoryResult fromFile = cabformat::ReadDirectory(file);
            const cabformat::DirectoryResult fromBytes = cabformat::ParseDirectory(c.bytes);
            TCabErf erf;
            const bool extracted = ExtractSet(file, dir.file(QStringLiteral("out")), erf);
            return fromFile.Error == FDIERROR_CORRUPT_CABINET && fromBytes.Error == FDIERROR_CORRUPT_CABINET &&
                   !extracted && erf.Oper == FDIERROR_CORRUPT_CABINET;
        });
        EXPECT_EQ(run, CappedRun::Passed) << c.name << ": " << CappedRunName(run);
    }
    // A whole cabinet cut off behind its directory is refused before anything is extracted.
    Fixture fx;
    fx.Add(QStringLiteral("a.txt"), Compressible(100000));
    const QString cab = fx.dir.file(QStringLiteral("ok.cab"));
    TCabErf erf;
    ASSERT_TRUE(WriteSet(cab, fx.sources, erf));
    // chopped(1) removes only the final byte, yet the directory parse must refuse the cabinet,
    // while the same bytes in full parse without error.
    const cabformat::DirectoryResult cut = cabformat::ParseDirectory(ReadAll(cab).chopped(1));
    EXPECT_EQ(cut.Error, FDIERROR_CORRUPT_CABINET);
    EXPECT_TRUE(cabformat::ParseDirectory(ReadAll(cab)).Ok());
}
