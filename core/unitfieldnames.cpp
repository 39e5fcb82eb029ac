/*
 * Gives each unit field one German name, marked for translation in the context "UnitField", and
 * looks fields up without case. UnitFieldName translates the name and keeps a window's German
 * wording when the translation comes back unchanged. NameUnitFieldLabels applies this to the
 * labels whose buddy carries a "DataField" property. PeriodUnitField maps statistics columns onto
 * unit fields so they go through the same table.
 */
#include "core/unitfieldnames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QVariant>

namespace {

// The field is matched against the dataset's field name; the name is the German source text that
// QT_TRANSLATE_NOOP marks for the translation tools while leaving it a plain literal.
struct UnitFieldNameEntry {
    const char* field;
    const char* name;  // German; translated in the context "UnitField"
};

// The order here is the order UnitFieldsNamed returns. Some names differ from their field: "Meter"
// is shown as "Distanz" and "Puls" as "Ø Puls".
constexpr UnitFieldNameEntry kNames[] = {
    {"Datum", QT_TRANSLATE_NOOP("UnitField", "Datum")},
    {"Tag", QT_TRANSLATE_NOOP("UnitField", "Tag")},
    {"Ort", QT_TRANSLATE_NOOP("UnitField", "Ort")},
    {"Form", QT_TRANSLATE_NOOP("UnitField", "Form")},
    {"Startzeit", QT_TRANSLATE_NOOP("UnitField", "Startzeit")},
    {"Gefuehl", QT_TRANSLATE_NOOP("UnitField", "Gefühl")},
    {"Zeit", QT_TRANSLATE_NOOP("UnitField", "Zeit")},
    {"Meter", QT_TRANSLATE_NOOP("UnitField", "Distanz")},
    {"Wetter", QT_TRANSLATE_NOOP("UnitField", "Wetter")},
    {"Wind", QT_TRANSLATE_NOOP("UnitField", "Wind")},
    {"Hoehendifferenz", QT_TRANSLATE_NOOP("UnitField", "Höhendifferenz")},
    {"Bemerkungen", QT_TRANSLATE_NOOP("UnitField", "Bemerkungen")},
    {"Temperatur", QT_TRANSLATE_NOOP("UnitField", "Temperatur")},
    {"Puls", QT_TRANSLATE_NOOP("UnitField", "Ø Puls")},
    {"Belastungsart", QT_TRANSLATE_NOOP("UnitField", "Belastungsart")},
    {"Streckenbeschreibung", QT_TRANSLATE_NOOP("UnitField", "Beschreibung")},
    {"Sportart", QT_TRANSLATE_NOOP("UnitField", "Sportart")},
    {"Gli", QT_TRANSLATE_NOOP("UnitField", "GLI")},
    {"Gewicht", QT_TRANSLATE_NOOP("UnitField", "Gewicht")},
    {"Belastungsstufe", QT_TRANSLATE_NOOP("UnitField", "Belastungsstufe")},
    {"Maxpuls", QT_TRANSLATE_NOOP("UnitField", "Maximalpuls")},
    {"Ruhepuls", QT_TRANSLATE_NOOP("UnitField", "Ruhepuls")},
    {"Erholungspuls", QT_TRANSLATE_NOOP("UnitField", "Erholungspuls")},
    {"Fett", QT_TRANSLATE_NOOP("UnitField", "Körperfett")},
    {"kcal", QT_TRANSLATE_NOOP("UnitField", "Kalorien")},
    {"platz", QT_TRANSLATE_NOOP("UnitField", "Platz")},
    {"akplatz", QT_TRANSLATE_NOOP("UnitField", "AK-Platz")},
    {"minkm", QT_TRANSLATE_NOOP("UnitField", "Tempo")},
    {"kmh", QT_TRANSLATE_NOOP("UnitField", "km/h")},
    {"trainingsblock", QT_TRANSLATE_NOOP("UnitField", "Trainingsblock")},
};

// Linear scan without case, so "DATUM" finds the "Datum" entry; the first match wins, and null
// means the field is not named here.
const UnitFieldNameEntry* entryOf(const QString& field)
{
    for (const UnitFieldNameEntry& e : kNames)
        if (field.compare(QLatin1String(e.field), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

}  // namespace

QString UnitFieldName(const QString& field, const QString& germanWording)
{
    const UnitFieldNameEntry* e = entryOf(field);
    // An unknown field keeps what the caller has: UnitFieldName("xyz") gives "xyz", and
    // UnitFieldName("xyz", "Abc") gives "Abc".
    if (!e)
        return germanWording.isEmpty() ? field : germanWording;
    const QString german = QString::fromUtf8(e->name);
    // translate returns its source text when no translation exists. So for "Maxpuls" with the
    // wording "Max.Puls", the German interface yields "Maximalpuls", equal to german, and the
    // label keeps "Max.Puls".
    const QString shown = QCoreApplication::translate("UnitField", e->name);
    // Without a language module the name stays German, in the window's own wording.
    if (shown == german && !germanWording.isEmpty())
        return germanWording;
    return shown;
}

void NameUnitFieldLabels(QWidget* window)
{
    // findChildren searches recursively by default, so labels inside nested panels and pages are
    // named too.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        if (!buddy)
            continue;
        // A buddy without the property gives an empty string and is skipped, as is a field the
        // table does not name.
        const QString field = buddy->property("DataField").toString();
        if (field.isEmpty() || !entryOf(field))
            continue;
        label->setText(UnitFieldName(field, label->text()));
    }
}

QString PeriodUnitField(const QString& column)
{
    // Only these columns map to a unit field; any other column name comes back as it is.
    static const struct {
        const char* column;
        const char* field;
    } kColumns[] = {{"Spo_Name", "Sportart"},
                    {"For_Form", "Form"},
                    {"bel_Name", "Belastungsstufe"},
                    {"bea_Name", "Belastungsart"},
                    {"distance", "Meter"}};
    for (const auto& c : kColumns)
        if (column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.field);
    return column;
}

QStringList UnitFieldsNamed()
{
    QStringList fields;
    for (const UnitFieldNameEntry& e : kNames)
        fields << QString::fromLatin1(e.field);
    return fields;
}
