/*
 * Stores registry-style keys and values in an INI file: each key becomes a section named after the
 * root key and the backslash path, such as HKEY_CURRENT_USER\Software\App, and each value becomes
 * a string entry in it. A TRegistry keeps one open key (current_, with open_ and readOnly_), and
 * value reads and writes go to that key. Without OpenKey or OpenKeyReadOnly first, reads return
 * nothing and writes throw. Key paths resolve against the open key unless they start with a
 * backslash. Numbers and flags are kept as decimal text, and errors from the INI layer come back
 * as ERegistryException.
 */
#include "platform/vcl/registry.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/rtl/folders.h"
#include "platform/rtl/inifiles.h"

namespace {

QString rootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        break;
    }
    // Any other root gets a section name of HKEY_ followed by the handle as eight hex digits
    // padded with zeros, so its sections stay apart from the named roots.
    return QStringLiteral("HKEY_%1").arg(root, 8, 16, QLatin1Char('0'));
}

// "a\\b\" -> "a\b": no empty parts, no leading or trailing separator.
QString normalized(const QString& path)
{
    // An empty path, or one made only of separators, comes out empty, which SectionOf maps to the
    // root's own section.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString dataFailed(const QString& name)
{
    return QCoreApplication::translate("Registry", "Fehler beim Abrufen der Daten für '%1'").arg(name);
}

}  // namespace

TRegistry::TRegistry() : TRegistry(DefaultFileName()) {}

TRegistry::TRegistry(const QString& fileName) : ini_(std::make_unique<TIniFile>(fileName)) {}

TRegistry::~TRegistry() = default;

QString TRegistry::DefaultFileName()
{
    return QDir(ConfigDir()).filePath(QStringLiteral("registry.ini"));
}

void TRegistry::SetRootKey(HKEY root)
{
    // A path opened under the old root would name a section of the new one, so switching roots
    // closes the key first.
    CloseKey();
    root_ = root;
}

QString TRegistry::resolve(const QString& key) const
{
    // A leading backslash, or no open key, makes the path absolute from the root: with
    // Software\App open, "Sub" resolves to Software\App\Sub and "\Other" to Other.
    if (key.startsWith(QLatin1Char('\\')) || !open_)
        return normalized(key);
    return normalized(current_ + QLatin1Char('\\') + key);
}

QString TRegistry::SectionOf(const QString& path) const
{
    const QString p = normalized(path);
    return p.isEmpty() ? rootName(root_) : rootName(root_) + QLatin1Char('\\') + p;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString path = resolve(key);
    // The leading backslash keeps KeyExists from resolving the already resolved path against the
    // open key a second time. With canCreate set, nothing is written to the file here.
    if (!canCreate && !KeyExists(QLatin1Char('\\') + path))
        return false;
    current_ = path;
    open_ = true;
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey()
{
    current_.clear();
    open_ = false;
    readOnly_ = false;
}

bool TRegistry::KeyExists(const QString& key) const
{
    const QString section = SectionOf(resolve(key));
    // A key that only holds sub-keys may have no section of its own, so any section below it also
    // counts, matched without regard to case.
    if (ini_->SectionExists(section))
        return true;
    QStringList sections;
    ini_->ReadSections(sections);
    const QString prefix = section + QLatin1Char('\\');
    for (const QString& s : sections)
        if (s.startsWith(prefix, Qt::CaseInsensitive) && ini_->SectionExists(s))
            return true;
    return false;
}

bool TRegistry::DeleteKey(const QString& key)
{
    const QString path = resolve(key);
    // An empty path would be the root itself, which is never deleted.
    if (path.isEmpty() || !KeyExists(QLatin1Char('\\') + path))
        return false;
    const QString section = SectionOf(path);
    QStringList sections;
    ini_->ReadSections(sections);
    const QString prefix = section + QLatin1Char('\\');
    try {
        // Erases the key's own section and every section under it, with the same case-insensitive
        // match as KeyExists.
        for (const QString& s : sections)
            if (s.compare(section, Qt::CaseInsensitive) == 0 || s.startsWith(prefix, Qt::CaseInsensitive))
                ini_->EraseSection(s);
    } catch (const Exception& e) {
        throw ERegistryException(e.Message());
    }
    return true;
}

bool TRegistry::ValueExists(const QString& name) const
{
    // Values are looked up only in the open key; with none open, every value counts as missing.
    return open_ && ini_->ValueExists(SectionOf(current_), name);
}

bool TRegistry::DeleteValue(const QString& name)
{
    // A missing value, or a key opened read-only, gives false rather than an error, unlike the
    // writes.
    if (!ValueExists(name) || readOnly_)
        return false;
    try {
        ini_->DeleteKey(SectionOf(current_), name);
    } catch (const Exception& e) {
        throw ERegistryException(e.Message());
    }
    return true;
}

void TRegistry::GetValueNames(QStringList& names) const
{
    // The list is emptied first, so with no key open the caller gets an empty list.
    names.clear();
    if (open_)
        ini_->ReadSection(SectionOf(current_), names);
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!open_)
        return QString();
    // A missing value reads as an empty string; only ReadInteger tells a missing value from an
    // empty one.
    return ini_->ReadString(SectionOf(current_), name, QString());
}

int TRegistry::ReadInteger(const QString& name) const
{
    if (!ValueExists(name))
        throw ERegistryException(dataFailed(name));
    int value = 0;
    // The text is trimmed before parsing, so " 42 " reads 42, while "4x" or an empty value throws.
    if (!TryStrToInt(ReadString(name).trimmed(), value))
        throw ERegistryException(QCoreApplication::translate("Registry", "Ungültiger Datentyp für '%1'").arg(name));
    return value;
}

bool TRegistry::ReadBool(const QString& name) const
{
    // Any nonzero number is true, so a stored 2 reads true; a missing or non-numeric value throws
    // as in ReadInteger.
    return ReadInteger(name) != 0;
}

void TRegistry::checkWritable(const QString& name) const
{
    if (!open_ || readOnly_)
        throw ERegistryException(
            QCoreApplication::translate("Registry", "Fehler beim Setzen der Daten für '%1'").arg(name));
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    checkWritable(name);
    try {
        ini_->WriteString(SectionOf(current_), name, value);
    } catch (const Exception& e) {
        throw ERegistryException(e.Message());
    }
}

void TRegistry::WriteInteger(const QString& name, int value)
{
    // Integers are stored as decimal text, which ReadInteger parses back.
    WriteString(name, QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}
