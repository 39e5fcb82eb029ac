// The registry stand-in over its INI file: keys per root, relative and absolute paths, the
// runtime's errors, and the file's unrelated lines left as they were.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/rtl/folders.h"
#include "platform/vcl/registry.h"
#include "tests/support/testenv.h"

namespace {

// The path has no leading backslash, so each OpenKey call uses it relative to the root.
const QString kProgramKey = QStringLiteral("SOFTWARE\\Bellquist\\Orvalo 5\\5.0.0.0");

// Gives an empty array when the file can't be opened, so a missing file makes the text checks fail
// instead of throwing.
QByteArray readFile(const QString& fn)
{
    QFile f(fn);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RegistryTest, WritesKeepUnrelatedLinesOfTheFile)
{
    TempFolder dir;
    // A comment line, a foreign section and a blank line come before the key's section, which is
    // written as the root name joined to the key path; after the writes, these four lines must
    // still open the file byte for byte.
    const QString fn =
        dir.write(QStringLiteral("registry.ini"), "; von Hand gepflegt\n"
                                                  "[Fremd]\n"
                                                  "Wert=1\n"
                                                  "\n"
                                                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bellquist\\Orvalo 5\\5.0.0.0]\n"
                                                  "Name=Erika Muster\n"
                                                  "noscale=1\n");
    TRegistry reg(fn);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(kProgramKey, false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("name")), QStringLiteral("Erika Muster"));  // names without case
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("noscale")));
    // The non-ASCII path checks that values reach the file as UTF-8, since the file is read back
    // with fromUtf8.
    reg.WriteString(QStringLiteral("QuickLoadFile"), QStringLiteral("/home/erika/läufe.orv"));
    reg.WriteBool(QStringLiteral("QuickLoadAktiviert"), true);
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("noscale")));
    // The value is already gone, so the second delete reports false.
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("noscale")));

    const QString text = QString::fromUtf8(readFile(fn));
    EXPECT_TRUE(text.startsWith(QStringLiteral("; von Hand gepflegt\n[Fremd]\nWert=1\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("QuickLoadFile=/home/erika/läufe.orv")));
    EXPECT_FALSE(text.contains(QStringLiteral("noscale")));

    // A fresh TRegistry over the same file sees the earlier writes, which means they were stored
    // in the file.
    TRegistry again(fn);
    again.SetRootKey(HKEY_LOCAL_MACHINE);
    // The leading backslash makes the path absolute, and a key opened read-only raises
    // ERegistryException on any write.
    ASSERT_TRUE(again.OpenKeyReadOnly(QStringLiteral("\\") + kProgramKey));
    EXPECT_TRUE(again.ReadBool(QStringLiteral("QuickLoadAktiviert")));
    EXPECT_THROW(again.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);
}

TEST(RegistryTest, RootsStayApartAndPathsResolveAsTheRuntimes)
{
    TempFolder dir;
    TRegistry reg(dir.file(QStringLiteral("registry.ini")));
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\ZED1"), true));
    reg.WriteString(QStringLiteral("StreckenID"), QStringLiteral("user"));
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // This path doesn't exist yet under HKEY_LOCAL_MACHINE, so OpenKey fails without create and
    // creates the key with it.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\Software\\ZED1"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\ZED1"), true));
    reg.WriteInteger(QStringLiteral("StreckenID"), -1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("StreckenID")), -1);
    // CurrentPath has no leading backslash even when the key was opened with one.
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\ZED1"));

    // A path without a leading backslash is taken from the open key.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Unter"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\ZED1\\Unter"));
    reg.WriteString(QStringLiteral("a"), QStringLiteral("b"));
    // With no key open, the KeyExists paths below are taken from the root; the second one shows
    // that key names ignore case.
    reg.CloseKey();
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software")));  // through its sub-keys
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("software\\zed1\\unter")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\ZED2")));

    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\ZED1"), false));
    // The HKEY_CURRENT_USER key still holds "user" and lacks "a", so values written under one root
    // don't show up under the other.
    EXPECT_EQ(reg.ReadString(QStringLiteral("StreckenID")), QStringLiteral("user"));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("a")));

    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // Deleting the key also takes its sub-key; afterwards "Software" no longer exists because
    // nothing else lived under it.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\ZED1")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software")));
}

TEST(RegistryTest, ReadingAnIntegerThatIsNoneRaises)
{
    TempFolder dir;
    TRegistry reg(dir.file(QStringLiteral("registry.ini")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Test"), true));
    reg.WriteString(QStringLiteral("Wert"), QStringLiteral("abc"));
    try {
        // A value stored as "abc" can't be read as an integer, and the German message names the
        // value.
        reg.ReadInteger(QStringLiteral("Wert"));
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ungültiger Datentyp für 'Wert'"));
    }
    EXPECT_THROW(reg.ReadBool(QStringLiteral("Wert")), ERegistryException);
    // A missing value raises for integers but reads as an empty string for strings.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("fehlt")), ERegistryException);
    EXPECT_EQ(reg.ReadString(QStringLiteral("fehlt")), QString());
    reg.CloseKey();
    // After CloseKey no key is open, so writes raise.
    EXPECT_THROW(reg.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);
}

TEST(RegistryTest, DefaultFileLivesInTheConfigFolder)
{
    // The default file is registry.ini directly inside the config folder.
    EXPECT_EQ(TRegistry::DefaultFileName(), ConfigDir() + QStringLiteral("/registry.ini"));
}

}  // namespace
