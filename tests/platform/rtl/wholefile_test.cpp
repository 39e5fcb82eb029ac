// Reading a recording whole: the limit holds for a file's claimed size before anything is read,
// and for a device that claims none while it is read.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/rtl/wholefile.h"
#include "tests/support/testenv.h"

TEST(WholeFile, AFileUpToTheLimitIsReadAndOneBeyondItOrEndlessIsRefusedNamingTheLimit)
{
    TempFolder dir;
    // 3 << 20 is 3,145,728 bytes. The "at the limit" case writes exactly that many and "one byte
    // beyond" writes 3,145,729, so the two cases together show the limit is inclusive.
    const qint64 limit = qint64(3) << 20;
    const struct {
        const char* name;
        QString file;
        bool read;
    } cases[] = {
        {"empty", dir.write(QStringLiteral("leer.hrm"), QByteArray()), true},
        {"at the limit", dir.write(QStringLiteral("genau.hrm"), QByteArray(limit, 'x')), true},
        {"one byte beyond", dir.write(QStringLiteral("zuviel.hrm"), QByteArray(limit + 1, 'x')), false},
        {"endless device", QStringLiteral("/dev/zero"), false},
    };
    for (const auto& c : cases) {
        // The output starts non-empty, so a refused read proves ReadWholeFile clears it rather
        // than leaving the old contents.
        QByteArray bytes("alt");
        QString error;
        EXPECT_EQ(ReadWholeFile(c.file, bytes, error, limit), c.read) << c.name;
        if (c.read) {
            // Comparing with the size on disk shows the whole file arrived; for the empty file
            // both sides are 0.
            EXPECT_EQ(bytes.size(), QFileInfo(c.file).size()) << c.name;
            EXPECT_TRUE(error.isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(bytes.isEmpty()) << c.name;
            EXPECT_EQ(error, QStringLiteral("Die Datei ist größer als 3 MB. So große Dateien dieser Art gibt es nicht; "
                                            "sie wird nicht gelesen."))
                << c.name;
        }
    }
    QByteArray bytes;
    QString error;
    // This call uses the default limit. A missing file fails with a message of its own, distinct
    // from the size refusal.
    EXPECT_FALSE(ReadWholeFile(dir.file(QStringLiteral("fehlt.hrm")), bytes, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei kann nicht gelesen werden: "))) << error.toStdString();
}
