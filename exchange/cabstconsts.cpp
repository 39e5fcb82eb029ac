/*
 * Maps the numeric operation codes of the cabinet compression (writer) and decompression (reader)
 * sides to translatable texts, and builds the texts that name an unsafe archive name, a repeated
 * name or the file an error concerns. The two tables are indexed directly by code, so their order
 * is what ties each code to its text. Every text is marked with QT_TRANSLATE_NOOP under the
 * "CabSTConsts" context, and Tr looks it up in that same context when it is asked for.
 */
#include "exchange/cabstconsts.h"

#include <QCoreApplication>
#include <QDir>

#include <iterator>

namespace {

// The position of each text is its writer code, starting with 0 for no error; inserting or
// reordering an entry shifts the text of every later code.
const char* const kWriterTexts[] = {
    QT_TRANSLATE_NOOP("CabSTConsts", "Kein Fehler"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Fehler beim Öffnen einer Datei, die im Cabinet gespeichert werden soll"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Fehler beim Lesen einer Datei, die im Cabinet gespeichert werden soll"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Nicht genügend Arbeitsspeicher in FCI"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Temporäre Datei konnte nicht erstellt werden"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Unbekannter Komprimierungstyp"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Cabinet-Datei konnte nicht erstellt werden"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Abbruch durch den Aufrufer"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Fehler beim Komprimieren der Daten"),
};

// Indexed by reader code in the same way as the writer table; its twelve entries give texts to
// codes 0 through 11.
const char* const kReaderTexts[] = {
    QT_TRANSLATE_NOOP("CabSTConsts", "Kein Fehler"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Cabinet nicht gefunden"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Die Cabinet-Datei hat nicht das richtige Format"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Die Cabinet-Datei hat eine unbekannte Versionsnummer"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Die Cabinet-Datei ist beschädigt"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Nicht genügend Arbeitsspeicher verfügbar"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Unbekannter Komprimierungstyp in einem Cabinet-Ordner"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Fehler beim Dekomprimieren von Daten aus einer Cabinet-Datei"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Fehler beim Schreiben in die Zieldatei"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Die Cabinets eines Satzes haben nicht dieselben RESERVE-Größen"),
    QT_TRANSLATE_NOOP("CabSTConsts", "Das bei fdintNEXT_CABINET zurückgegebene Cabinet ist falsch"),
    QT_TRANSLATE_NOOP("CabSTConsts", "FDI abgebrochen"),
};

// The context must equal the one given to QT_TRANSLATE_NOOP, or no translation is found and the
// German source text comes back.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CabSTConsts", text);
}

}  // namespace

QString CabWriterErrorText(int code)
{
    // Negative codes and codes past the end get the generic text; for example, writer code 9 has
    // no entry and yields "FCI-Fehler".
    if (code >= 0 && code < int(std::size(kWriterTexts)))
        return Tr(kWriterTexts[code]);
    return Tr(QT_TRANSLATE_NOOP("CabSTConsts", "FCI-Fehler"));
}

QString CabReaderErrorText(int code)
{
    if (code >= 0 && code < int(std::size(kReaderTexts)))
        return Tr(kReaderTexts[code]);
    return Tr(QT_TRANSLATE_NOOP("CabSTConsts", "FDI-Fehler"));
}

QString CabUnsafeNameText(const QString& name)
{
    // The template is translated before arg fills in the name, so the archive name itself is never
    // looked up in the catalog.
    return Tr(QT_TRANSLATE_NOOP("CabSTConsts", "Unzulässiger Dateiname im Cabinet: \"%1\"")).arg(name);
}

QString CabRepeatedNameText(const QString& name)
{
    return Tr(QT_TRANSLATE_NOOP("CabSTConsts", "Mehrere Dateien im Cabinet haben den Namen \"%1\"")).arg(name);
}

QString CabFileText(const QString& fileName)
{
    // The path is shown with the platform's native separators.
    return Tr(QT_TRANSLATE_NOOP("CabSTConsts", "Datei: \"%1\"")).arg(QDir::toNativeSeparators(fileName));
}
