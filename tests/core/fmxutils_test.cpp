// File routines: block-wise copy without partial targets, attribute mapping, and the shell start
// recorded through its replaceable starter.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <optional>
#include <sys/resource.h>

#include "core/fmxutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/testhooks.h"
#include "tests/support/testenv.h"

namespace {

// Builds deterministic test data. The i / 251 term shifts the byte sequence every 251 bytes, so
// blocks of equal size at different offsets hold different bytes. For example, byte 0 is 0, but
// byte 8192 is (57344 & 0xFF) + 32 = 32. A block copied to the wrong place therefore fails the
// comparison.
QByteArray pattern(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

// Returns the marker "<missing>" when the file cannot be opened. This way a destination that was
// never created fails the comparison instead of matching the empty data of the size-0 case.
QByteArray readAll(const QString& fn)
{
    QFile f(fn);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// Each size sits on or next to a multiple of 8192, so the copy loop's first, last, partial and
// empty reads are all exercised.
TEST(CopyFile, CopiesEveryBlockBoundary)
{
    TempFolder tmp;
    // 8192 needs a second, empty read; 8193 a second block of one byte.
    for (int size : {0, 1, 8191, 8192, 8193, 3 * 8192 + 5}) {
        const QByteArray data = pattern(size);
        const QString src = tmp.write(QStringLiteral("src%1.bin").arg(size), data);
        const QString dst = tmp.file(QStringLiteral("dst%1.bin").arg(size));
        // Every source/destination pair gets its own names, so no pass can pass on a file left by
        // an earlier one.
        CopyFile(src, dst);
        EXPECT_EQ(readAll(dst), data) << size;
    }
    // An existing destination is replaced.
    const QString src = tmp.write("a.txt", "neu");
    // The old content is longer than the new one, so the check below fails if the destination is
    // overwritten but not truncated.
    const QString dst = tmp.write("b.txt", "alter, längerer Inhalt");
    CopyFile(src, dst);
    EXPECT_EQ(readAll(dst), "neu");
}

// A destination that names an existing folder, with no separator, "/" or "\\" after it, receives
// the file under the source's own name.
TEST(CopyFile, IntoAFolderKeepsTheName)
{
    TempFolder tmp;
    const QString src = tmp.write("einheit.mt5", pattern(9000));
    for (const char* suffix : {"", "/", "\\"}) {
        // The folder is created again on each pass because the end of the pass removes it.
        QDir(tmp.path()).mkpath(QStringLiteral("ziel"));
        CopyFile(src, tmp.file("ziel") + QString::fromLatin1(suffix));
        EXPECT_EQ(readAll(tmp.file("ziel/einheit.mt5")), pattern(9000)) << suffix;
        // Removing the folder ensures the next suffix cannot pass on the copy this pass made.
        QDir(tmp.file("ziel")).removeRecursively();
    }
}

TEST(CopyFile, ErrorsNameTheFileAndLeaveNothingBehind)
{
    TempFolder tmp;
    const QString missing = tmp.file("fehlt.orv");
    try {
        CopyFile(missing, tmp.file("x.orv"));
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        // The open error carries the full source path in its German message.
        EXPECT_EQ(e.Message(), QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(missing));
    }
    // A failed open must not leave an empty destination behind.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("x.orv")));

    const QString src = tmp.write("a.orv", pattern(100));
    // Two folder levels are missing, so creating the destination fails rather than the open.
    const QString noFolder = tmp.file("kein/ordner/a.orv");
    try {
        CopyFile(src, noFolder);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Datei %1 kann nicht erstellt werden").arg(noFolder));
    }
    // CopyFile must not create the missing folders on the way.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("kein")));
}

TEST(CopyFile, FailureHalfWayKeepsTheOldDestination)
{
    TempFolder tmp;
    const QString src = tmp.write("gross.orv", pattern(64 * 1024));
    const QString dst = tmp.write("ziel.orv", "alte Sicherung");
    // Files may grow to 20 000 bytes only: the copy runs out of room after two blocks.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // At 20000 bytes, two full 8192-byte blocks (16384) fit, but the third would need 24576. The
    // failure therefore comes mid-copy, after data has already been written.
    small.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::optional<QString> error;
    try {
        CopyFile(src, dst);
    } catch (const EFCreateError& e) {
        error = e.Message();
    }
    // The limit and the handler are restored before any ASSERT, because a failing ASSERT returns
    // at once and would leave the limit in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(readAll(dst), "alte Sicherung");
    // Hidden entries are listed too, so any dot-named partial or temporary file left by the failed
    // copy would show up here.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"gross.orv", "ziel.orv"}));
}

// Each case pairs a path with a mask. HasAttr is true only when every bit of the mask is set, so a
// zero mask is true even for a missing file.
TEST(HasAttr, AllBitsOfTheMaskMustBeSetInTheLinuxFilesAttributes)
{
    TempFolder tmp;
    const QString file = tmp.write("daten.orv", "x");
    const QString hidden = tmp.write(".versteckt", "x");
    const QString readOnly = tmp.write("schreibgeschuetzt.orv", "x");
    // Removing all write permission is what makes faReadOnly apply on Linux.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    QDir(tmp.path()).mkdir(QStringLiteral(".ordner"));
    const QString folder = tmp.file(".ordner");
    const QString missing = tmp.file("fehlt");

    const struct {
        QString name;
        uint16_t mask;
        bool expected;
    } cases[] = {
        {file, faArchive, true},
        {file, faDirectory, false},
        {file, faReadOnly, false},
        {file, faHidden, false},
        {file, faArchive | faReadOnly, false},  // every bit of the mask, not any
        {file, 0, true},
        {hidden, faHidden | faArchive, true},
        {readOnly, faReadOnly, true},
        {readOnly, faReadOnly | faArchive, true},
        {readOnly, faReadOnly | faDirectory, false},
        {folder, faDirectory | faHidden, true},
        {folder, faArchive, false},
        {folder + "/", faDirectory | faHidden, true},  // the folder itself, by its own name
        {folder + "/.", faDirectory | faHidden, true},
        {tmp.path(), faDirectory, true},
        {tmp.path(), faHidden, false},
        {QStringLiteral("/dev/null"), faSysFile, true},
        {QStringLiteral("/dev/null"), faArchive, false},
        {file, faVolumeID, false},
        // A missing file has no attributes: every non-zero mask is false.
        {missing, faDirectory, false},
        {missing, faArchive, false},
        {missing, faReadOnly, false},
        {missing, 0, true},
        {QString(), faDirectory, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasAttr(c.name, c.mask), c.expected) << c.name.toStdString() << " mask " << c.mask;
    // Gives the owner write permission back on the read-only file once the checks are done.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
}

// Return values above 32 mean success and values of 32 or less are error codes, following the
// shell's convention.
TEST(ExecuteFile, StartsProgramsAndOpensDocuments)
{
    TempFolder tmp;
    std::vector<TShellStart> started;
    bool answer = true;
    // The replacement starter records every request and returns the current value of answer, which
    // the test later sets to false.
    SetShellStarter([&](const TShellStart& s) {
        started.push_back(s);
        return answer;
    });

    const QString program = tmp.write("hrm.sh", "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString document = tmp.write("lexikon.pdf", "%PDF");

    // The parameters, quotes included, reach the starter unchanged.
    EXPECT_GT(ExecuteFile(program, "-a \"zwei Worte\"", tmp.path(), SW_SHOWNORMAL), 32);
    // A bare name is resolved against the given folder; the starter receives the full path.
    EXPECT_GT(ExecuteFile("lexikon.pdf", "", tmp.path(), SW_SHOWMAXIMIZED), 32);  // found in the folder
    // A URL is passed on as it stands and is treated as a document, not a program.
    EXPECT_GT(ExecuteFile("https://example.org/route?id=1", "", "", SW_SHOWNORMAL), 32);
    // A missing file is reported, as the desktop's shell does, and nothing is started.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    EXPECT_EQ(ExecuteFile(tmp.file("fehlt.exe"), "", "", SW_SHOWNORMAL), SE_ERR_FNF);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Die Datei \"" + tmp.file("fehlt.exe") + "\" wurde nicht gefunden.");
    answer = false;
    // The starter now refuses; the request is still recorded, and ExecuteFile reports
    // SE_ERR_NOASSOC.
    const intptr_t failed = ExecuteFile(document, "", "", SW_SHOWNORMAL);
    EXPECT_LE(failed, 32);
    EXPECT_EQ(failed, SE_ERR_NOASSOC);
    // Removing the starter keeps the lambda, which captures locals of this test, from being called
    // after the test ends.
    SetShellStarter(nullptr);

    // Four entries: three successful starts plus the refused document.
    ASSERT_EQ(started.size(), 4u);  // the missing file never reached the starter
    EXPECT_TRUE(started[0].Program);
    EXPECT_EQ(started[0].FileName, program);
    EXPECT_EQ(started[0].Params, "-a \"zwei Worte\"");
    EXPECT_EQ(started[0].Folder, tmp.path());
    EXPECT_FALSE(started[1].Program);
    EXPECT_EQ(started[1].FileName, document);
    EXPECT_EQ(started[1].ShowMode, SW_SHOWMAXIMIZED);
    EXPECT_FALSE(started[2].Program);
    EXPECT_EQ(started[2].FileName, "https://example.org/route?id=1");
}
