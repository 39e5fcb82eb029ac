// The data module's datasets as the windows see them: the table or SQL of each, its order and
// master link, and every field in its order with type, size, label, formats, width, required
// and read-only flags, default text, and its lookup or calculated kind. The copy-and-paste
// buffer and the grids rely on the field order of `daten`.
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "core/unitfieldnames.h"

namespace {

// Edit mask shared by every field typed as a clock time or a duration: Startzeit and Zeit of
// daten, cfg_5000m, bes_zeit and Zwischenzeit. Passed as the second argument of format, or set
// directly for a split time.
constexpr const char* kTimeMask = "!90:00:00;1;_";

// One column as DeclareUnitColumns adds it: its name, field type and size. Size is 0 for types
// that carry no length, the same value add takes by default.
struct ColumnDecl {
    const char* name;
    TFieldType type;
    int size;
};

// The DATEN columns from dat_Id to platz, in table order, as several datasets declare them.
constexpr ColumnDecl kDatenColumns[] = {
    {"dat_Id", ftAutoInc, 0},
    {"Datum", ftDateTime, 0},
    {"Ort", ftString, 30},
    {"Form", ftInteger, 0},
    {"Startzeit", ftDateTime, 0},
    {"Gefuehl", ftString, 15},
    {"Zeit", ftDateTime, 0},
    {"Meter", ftInteger, 0},
    {"Wetter", ftString, 15},
    {"Wind", ftString, 15},
    {"Hoehendifferenz", ftSmallint, 0},
    {"Bemerkungen", ftMemo, 0},
    {"Temperatur", ftSmallint, 0},
    {"Puls", ftSmallint, 0},
    {"Belastungsart", ftSmallint, 0},
    {"Streckenbeschreibung", ftString, 255},
    {"Sportart", ftInteger, 0},
    {"Gli", ftFloat, 0},
    {"Gewicht", ftFloat, 0},
    {"Belastungsstufe", ftSmallint, 0},
    {"User1", ftString, 20},
    {"User2", ftFloat, 0},
    {"Maxpuls", ftInteger, 0},
    {"Ruhepuls", ftInteger, 0},
    {"Erholungspuls", ftInteger, 0},
    {"Fett", ftFloat, 0},
    {"kcal", ftInteger, 0},
    {"platz", ftSmallint, 0},
};

// Appends one field to the dataset, so the order of calls is the dataset's field order. Every
// helper below returns the field it is given, so a declaration chains them inside out, as in
// required(add(...)). An ftAutoInc field is made read-only here, so no window can type a key that
// the database itself assigns. This covers dat_Id, unt_id, cfg_Id, pla_ID and the other auto keys.
TField* add(TDataSet& ds, const char* name, TFieldType type, int size = 0)
{
    TField* f = ds.AddField(QString::fromLatin1(name), type, size);
    if (type == ftAutoInc)
        f->SetReadOnly(true);
    return f;
}

// Declares a field of kind fkCalculated, which holds a value computed per record rather than a
// column the table stores.
TField* calc(TDataSet& ds, const char* name, TFieldType type, int size = 0)
{
    return ds.AddField(QString::fromLatin1(name), type, size, fkCalculated);
}

// Declares a lookup field. For each record, the value of this dataset's field `key` is matched
// against `lookupKey` in `in`, and `result` of the matching row is shown. For example, daten's
// SportName takes Sportart, finds that value in sportart's SPO_ID and shows that row's SPO_NAME.
// `in` is kept by address, so it must be a dataset that lives as long as `ds`, as the server's
// members do.
TField* lookup(TDataSet& ds, const char* name, TFieldType type, int size, TDataSet& in, const char* key,
               const char* lookupKey, const char* result)
{
    return ds.AddLookupField(QString::fromLatin1(name), type, size, &in, QString::fromLatin1(key),
                             QString::fromLatin1(lookupKey), QString::fromLatin1(result));
}

TField* required(TField* f)
{
    f->SetRequired(true);
    return f;
}

// The default is given as text and read by the field as an expression: "0", "-1", "true" or "Keine
// Kategorie" in this file.
TField* withDefault(TField* f, const char* text)
{
    f->SetDefaultExpression(QString::fromUtf8(text));
    return f;
}

TField* label(TField* f, const char* text)
{
    f->SetDisplayLabel(QString::fromUtf8(text));
    return f;
}

// A pace or a speed shown as every window shows one (core/orvtools.h).
TField* pace(TField* f)
{
    f->SetDisplayFormat(kPaceFormat);
    return f;
}

TField* speed(TField* f)
{
    f->SetDisplayFormat(kSpeedFormat);
    return f;
}

// Sets the display format, and the edit mask only when one is passed. With a null mask, any mask
// the field already has stays.
TField* format(TField* f, const char* displayFormat, const char* editMask = nullptr)
{
    f->SetDisplayFormat(QString::fromLatin1(displayFormat));
    if (editMask)
        f->SetEditMask(QString::fromLatin1(editMask));
    return f;
}

// A unit's time and a split time last less than a day: a longer one is refused when it is
// written, whichever path writes it (core/orvtools.h).
TField* shorterThanDay(TField* f)
{
    // The check runs on every validation of the field. An empty (null) time skips it, so a time
    // left empty is still accepted here, and whether the field may be empty is up to required.
    f->OnValidate = [](TField* field) {
        if (!field->IsNull())
            CheckShorterThanDay(field->AsDateTime());
    };
    return f;
}

// Width is counted in characters and is used where the grids lay out their columns.
TField* width(TField* f, int chars)
{
    f->SetDisplayWidth(chars);
    return f;
}

// Looks the field up by name, so it only works after the field exists. Each caller therefore calls
// it after DeclareUnitColumns has added the unit columns.
void setFormat(TDataSet& ds, const char* field, const char* displayFormat)
{
    ds.FieldByName(QString::fromLatin1(field))->SetDisplayFormat(QString::fromLatin1(displayFormat));
}

// --- fields of each dataset --------------------------------------------------------------------

// daten: the current unit of the whole program.
void declareDatenFields(TorvServer& s)
{
    // Calculated fields come first, then the DATEN columns in table order, then the block, the
    // lookups and akplatz. Reordering these lines changes the field indexes the paste buffer and
    // the grids use.
    TDataSet& d = s.daten;
    pace(calc(d, "minkm", ftTime));
    speed(calc(d, "kmh", ftFloat));
    calc(d, "Tag", ftString, 10);
    add(d, "dat_Id", ftAutoInc);
    required(add(d, "Datum", ftDateTime));
    add(d, "Ort", ftString, 30);
    required(add(d, "Form", ftInteger));
    format(add(d, "Startzeit", ftDateTime), "hh:mm", kTimeMask);
    add(d, "Gefuehl", ftString, 15);
    // Zeit is required, shown and typed as hours, minutes and seconds, and refused when it reaches
    // a day. The helpers are applied innermost first.
    shorterThanDay(format(required(add(d, "Zeit", ftDateTime)), "hh:mm:ss", kTimeMask));
    // Whole metres, typed in the sport's unit ("10,5" km).
    add(d, "Meter", ftInteger)->SetDecimalInput(true);
    add(d, "Wetter", ftString, 15);
    add(d, "Wind", ftString, 15);
    // Height difference is required and also defaulted to "0", so a new unit starts with a value
    // in it.
    withDefault(required(add(d, "Hoehendifferenz", ftSmallint)), "0");
    add(d, "Bemerkungen", ftMemo);
    add(d, "Temperatur", ftSmallint);
    withDefault(add(d, "Puls", ftSmallint), "0");
    required(add(d, "Belastungsart", ftSmallint));
    add(d, "Streckenbeschreibung", ftString, 255);
    required(add(d, "Sportart", ftInteger));
    withDefault(add(d, "Gli", ftFloat), "0");
    withDefault(add(d, "Gewicht", ftFloat), "0");
    required(add(d, "Belastungsstufe", ftSmallint));
    add(d, "User1", ftString, 20);
    withDefault(add(d, "User2", ftFloat), "0");
    withDefault(add(d, "Maxpuls", ftInteger), "0");
    withDefault(add(d, "Ruhepuls", ftInteger), "0");
    withDefault(add(d, "Erholungspuls", ftInteger), "0");
    withDefault(add(d, "Fett", ftFloat), "0");
    withDefault(add(d, "kcal", ftInteger), "0");
    withDefault(add(d, "platz", ftSmallint), "0");
    add(d, "trainingsblock", ftInteger);
    // Both lookups resolve by key: Sportart against sportart's SPO_ID, and trainingsblock against
    // trainblock's trb_Id.
    lookup(d, "SportName", ftString, 20, s.sportart, "Sportart", "SPO_ID", "SPO_NAME");
    lookup(d, "trbname", ftString, 50, s.trainblock, "trainingsblock", "trb_Id", "trb_Name");
    // The display width equals the declared size, 15 and 12 characters.
    width(calc(d, "lSpeed", ftString, 15), 15);
    width(calc(d, "lDistance", ftString, 12), 12);
    withDefault(add(d, "akplatz", ftSmallint), "0");
}

// navSuchen: the navigator's search.
void declareNavSuchenFields(TorvServer& s)
{
    // The twenty-eight unit columns come first, then their formats, which need those fields to
    // exist, then the two columns daten keeps after platz.
    DeclareUnitColumns(s.navSuchen);
    setFormat(s.navSuchen, "Datum", "dd.MM.yy");
    setFormat(s.navSuchen, "Zeit", "hh:mm:ss");
    add(s.navSuchen, "akplatz", ftSmallint);
    add(s.navSuchen, "trainingsblock", ftInteger);
}

// explorer
void declareExplorerFields(TorvServer& s)
{
    // The four lookups are declared before the unit columns, so they take the first four field
    // positions. Their keys Form, Belastungsart, Belastungsstufe and Sportart are unit columns
    // added just after.
    lookup(s.explorer, "lookForm", ftString, 55, s.form, "Form", "For_Id", "For_Form");
    lookup(s.explorer, "lookBelArt", ftString, 55, s.belArt, "Belastungsart", "bea_ID", "bea_Name");
    lookup(s.explorer, "lookBelStufe", ftString, 55, s.belStufe, "Belastungsstufe", "bel_ID", "bel_Name");
    lookup(s.explorer, "lookSportart", ftString, 55, s.sportart, "Sportart", "Spo_Id", "Spo_Name");
    DeclareUnitColumns(s.explorer);
    setFormat(s.explorer, "Zeit", "hh:mm:ss");
    add(s.explorer, "trainingsblock", ftInteger);
    add(s.explorer, "akplatz", ftSmallint);
    calc(s.explorer, "distanz", ftString, 20);
    // Spo_orderID is not a DATEN column; it comes from sportart through the query's outer join.
    add(s.explorer, "Spo_orderID", ftSmallint);
}

// eqdetail
void declareEqdetailFields(TorvServer& s)
{
    // The two lookups precede the unit columns here, while datenblockdetail declares the same two
    // after them.
    lookup(s.eqdetail, "sportName", ftString, 50, s.sportart, "Sportart", "Spo_Id", "Spo_Name");
    lookup(s.eqdetail, "formName", ftString, 50, s.form, "form", "For_Id", "For_Form");
    DeclareUnitColumns(s.eqdetail);
    setFormat(s.eqdetail, "Zeit", "hh:mm:ss");
    add(s.eqdetail, "trainingsblock", ftInteger);
}

// datenblockdetail: the units of the current unit's block.
void declareDatenblockdetailFields(TorvServer& s)
{
    // Unit columns and the block first, lookups after, so the field order differs from eqdetail's.
    DeclareUnitColumns(s.datenblockdetail);
    add(s.datenblockdetail, "trainingsblock", ftInteger);
    lookup(s.datenblockdetail, "formName", ftString, 50, s.form, "form", "For_Id", "For_Form");
    lookup(s.datenblockdetail, "sportName", ftString, 50, s.sportart, "Sportart", "Spo_Id", "Spo_Name");
}

// trainblockman_detail: the units of the block chosen in the block manager.
void declareTrainblockmanDetailFields(TorvServer& s)
{
    // SportName opens the field list and FormName follows the block, matching neither eqdetail nor
    // datenblockdetail.
    lookup(s.trainblockman_detail, "SportName", ftString, 20, s.sportart, "Sportart", "SPO_ID", "SPO_NAME");
    DeclareUnitColumns(s.trainblockman_detail);
    setFormat(s.trainblockman_detail, "Zeit", "hh:mm:ss");
    add(s.trainblockman_detail, "trainingsblock", ftInteger);
    lookup(s.trainblockman_detail, "FormName", ftString, 25, s.form, "Form", "For_Id", "For_Form");
    add(s.trainblockman_detail, "akplatz", ftSmallint);
}

// zeitraum_old
void declareZeitraumOldFields(TorvServer& s)
{
    TDataSet& d = s.zeitraum_old;
    add(d, "trainingsblock", ftInteger);
    // Keys are written in upper case here. Each lookup gets a German caption in place of its field
    // name.
    label(lookup(d, "SportName", ftString, 20, s.sportart, "SPORTART", "SPO_ID", "SPO_NAME"), "Sportart");
    label(lookup(d, "formName", ftString, 25, s.form, "FORM", "FOR_ID", "FOR_FORM"), "Form");
    label(lookup(d, "belStufeName", ftString, 25, s.belStufe, "BELASTUNGSSTUFE", "BEL_ID", "BEL_NAME"),
          "Belastungsstufe");
    label(lookup(d, "belArtName", ftString, 25, s.belArt, "BELASTUNGSART", "BEA_ID", "BEA_NAME"), "Belastungsart");
    // Tag is calculated and placed ahead of the unit columns, after the block and the four
    // lookups.
    calc(d, "Tag", ftString, 10);
    DeclareUnitColumns(d);
    setFormat(d, "Datum", "dd.MM.yy");
    setFormat(d, "Startzeit", "hh:mm");
    setFormat(d, "Zeit", "hh:mm:ss");
}

// zeitraum: the period statistics over the saved query.
void declareZeitraumFields(TorvServer& s)
{
    TDataSet& d = s.zeitraum;
    // Every field here is a column of the zeitraumstat result, not DATEN itself. The sport, form
    // and load names come in as stored columns (Spo_Name, For_Form, bea_Name, bel_Name) rather
    // than as lookups. The second argument of width is the column width the grids show, separate
    // from the string size.
    width(add(d, "Datum", ftDateTime), 10);
    width(calc(d, "Tag", ftString, 10), 4);
    width(add(d, "Ort", ftString, 255), 20);
    width(add(d, "Meter", ftInteger), 7);
    // Zeit and Startzeit are typed ftTime here, while daten declares them ftDateTime. Neither has
    // an edit mask, since these rows are only shown.
    width(format(add(d, "Zeit", ftTime), "hh:mm:ss"), 8);
    width(label(add(d, "Spo_Name", ftString, 20), "Sportart"), 14);
    width(label(add(d, "For_Form", ftString, 20), "Form"), 12);
    width(label(add(d, "bea_Name", ftString, 50), "Bel.Art"), 10);
    width(label(add(d, "bel_Name", ftString, 50), "Bel.Stufe"), 10);
    width(add(d, "Puls", ftSmallint), 3);
    width(label(add(d, "Hoehendifferenz", ftSmallint), "HDiff"), 5);
    width(format(add(d, "Startzeit", ftTime), "hh:mm:ss"), 8);
    width(add(d, "Gefuehl", ftString, 255), 12);
    width(pace(calc(d, "minkm", ftTime)), 8);
    width(format(calc(d, "kmh", ftFloat), "#0.0"), 5);
    width(add(d, "trainingsblock", ftInteger), 5);
    // The key and the code columns dat_Id, Form, Belastungsart and Sportart get no width, so they
    // keep the field's default.
    add(d, "dat_Id", ftInteger);
    add(d, "Form", ftInteger);
    width(add(d, "Wetter", ftString, 255), 10);
    width(add(d, "Wind", ftString, 255), 10);
    width(add(d, "Temperatur", ftSmallint), 3);
    add(d, "Belastungsart", ftSmallint);
    width(add(d, "Streckenbeschreibung", ftString, 255), 20);
    add(d, "Sportart", ftInteger);
    width(add(d, "Gli", ftFloat), 5);
    width(add(d, "Gewicht", ftFloat), 3);
    // The load level's code is hidden; its name is shown through bel_Name.
    add(d, "Belastungsstufe", ftSmallint)->SetVisible(false);
    width(add(d, "User1", ftString, 255), 10);
    width(add(d, "User2", ftFloat), 5);
    width(add(d, "Maxpuls", ftInteger), 3);
    width(add(d, "Ruhepuls", ftInteger), 3);
    width(add(d, "Erholungspuls", ftInteger), 3);
    width(add(d, "Fett", ftFloat), 4);
    // kcal is a float here, while daten declares it an integer.
    width(add(d, "kcal", ftFloat), 4);
    width(add(d, "platz", ftSmallint), 5);
    width(label(calc(d, "lSpeed", ftString, 20), "Speed"), 12);
    // The distance text is marked read-only on top of the helpers, since none of them sets that
    // flag.
    TField* distance = width(label(add(d, "distance", ftString, 30), "Distanz"), 10);
    distance->SetReadOnly(true);
    width(add(d, "SpeedName", ftString, 9), 4);
    // The labels the export's header row and the print's column titles show: a unit's field by its
    // one name in the interface's language (the German labels given above where they are given).
    for (int i = 0; i < d.FieldCount(); ++i) {
        // Only a label that differs from the field name counts as given. For example,
        // Hoehendifferenz labelled "HDiff" passes "HDiff", while Puls, never labelled, passes an
        // empty string. Both are then replaced by what UnitFieldName returns for the mapped name.
        TField* f = d.Field(i);
        const QString given = f->DisplayLabel() != f->FieldName() ? f->DisplayLabel() : QString();
        f->SetDisplayLabel(UnitFieldName(PeriodUnitField(f->FieldName()), given));
    }
}

// sportart
void declareSportartFields(TorvServer& s)
{
    TDataSet& d = s.sportart;
    // Id, name, colour, speed unit, distance unit and order are required. Spo_Zahl, Spo_Text,
    // Spo_Image and Spo_Raster are not.
    required(add(d, "Spo_Id", ftInteger));
    required(add(d, "Spo_Name", ftString, 20));
    withDefault(required(add(d, "Spo_Farbe", ftInteger)), "-1");
    withDefault(add(d, "Spo_Raster", ftInteger), "-1");
    add(d, "Spo_Zahl", ftFloat);
    add(d, "Spo_Text", ftString, 50);
    add(d, "Spo_Image", ftBlob);
    // A sport is counted in the period standard unless unticked; the default "true" fills the
    // required flag.
    label(withDefault(required(add(d, "Spo_ZeitraumStandard", ftBoolean)), "true"), "Zeitraumstandard");
    required(add(d, "Spo_speed", ftInteger));
    required(add(d, "Spo_distance", ftInteger));
    required(add(d, "Spo_orderID", ftSmallint));
    // The lists offer speed units (unt_type 2) and distance units (unt_type 1) only, and a
    // sport pointing at a unit of the other kind shows no unit name.
    lookup(d, "lSpeed", ftString, 25, s.distancespeed, "Spo_speed", "unt_id", "unt_name")
        ->SetCustomConstraint(QStringLiteral("unt_type =2"));
    lookup(d, "lDistance", ftString, 15, s.distancespeed, "Spo_distance", "unt_id", "unt_name")
        ->SetCustomConstraint(QStringLiteral("unt_type = 1"));
}

// form
void declareFormFields(TorvServer& s)
{
    // Every field of form is required except For_Zahl, For_Text and For_Image.
    required(add(s.form, "For_Id", ftInteger));
    required(add(s.form, "For_Form", ftString, 20));
    required(add(s.form, "For_Farbe", ftInteger));
    add(s.form, "For_Zahl", ftFloat);
    add(s.form, "For_Text", ftString, 50);
    required(add(s.form, "For_Planung", ftBoolean));
    add(s.form, "For_Image", ftBlob);
    required(add(s.form, "For_orderId", ftSmallint));
}

// belStufe
void declareBelStufeFields(TorvServer& s)
{
    // No field of belStufe is required, and none has a default.
    add(s.belStufe, "bel_ID", ftInteger);
    add(s.belStufe, "bel_Name", ftString, 50);
    add(s.belStufe, "bel_HFStart", ftSmallint);
    add(s.belStufe, "bel_HFEnde", ftSmallint);
    add(s.belStufe, "bel_Farbe", ftInteger);
    add(s.belStufe, "bel_Zahl", ftFloat);
    add(s.belStufe, "bel_Text", ftString, 50);
    add(s.belStufe, "bel_orderID", ftSmallint);
}

// belArt
void declareBelArtFields(TorvServer& s)
{
    add(s.belArt, "bea_ID", ftInteger);
    add(s.belArt, "bea_Name", ftString, 50);
    add(s.belArt, "bea_Farbe", ftInteger);
    add(s.belArt, "bea_Zahl", ftFloat);
    add(s.belArt, "bea_Text", ftString, 50);
    add(s.belArt, "bea_orderID", ftSmallint);
}

// distancespeed: units of measure.
void declareDistancespeedFields(TorvServer& s)
{
    // unt_type separates distance units (1) from speed units (2), which the constraints on
    // sportart's lookups use.
    add(s.distancespeed, "unt_id", ftAutoInc);
    add(s.distancespeed, "unt_type", ftInteger);
    add(s.distancespeed, "unt_name", ftString, 50);
    add(s.distancespeed, "unt_shortname", ftString, 9);
    add(s.distancespeed, "unt_calc", ftFloat);
    add(s.distancespeed, "unt_allawedit", ftBoolean);
    add(s.distancespeed, "unt_format", ftString, 50);
}

// trainblock and the block manager's trainblockman.
void declareTrainblockFields(TorvServer& s)
{
    // Both tables get the same seven fields in the same order. Only trainblockman makes five of
    // them required; trb_platz and trb_akplatz are never required in either table, and trainblock
    // keeps no required flag at all.
    for (TTable* t : {&s.trainblock, &s.trainblockman}) {
        const bool manager = t == &s.trainblockman;
        TField* id = add(*t, "trb_Id", ftInteger);
        TField* name = add(*t, "trb_Name", ftString, 50);
        add(*t, "trb_platz", ftSmallint);
        TField* formId = add(*t, "trb_form", ftInteger);
        TField* sport = add(*t, "trb_sportart", ftInteger);
        TField* created = add(*t, "trb_created", ftDateTime);
        add(*t, "trb_akplatz", ftSmallint);
        if (manager)
            for (TField* f : {id, name, formId, sport, created})
                required(f);
    }
}

// config: the athlete's settings.
void declareConfigFields(TorvServer& s)
{
    TDataSet& d = s.config;
    add(d, "cfg_Id", ftAutoInc);
    add(d, "cfg_name", ftString, 50);
    add(d, "cfg_geburtsdatum", ftDateTime);
    add(d, "cfg_maxpuls", ftSmallint);
    format(add(d, "cfg_5000m", ftDateTime), "hh:mm:ss", kTimeMask);
    // Ten booleans follow cfg_5000m in the order listed.
    for (const char* name : {"cfg_belautocalc", "cfg_nachHF", "cfg_belFarbeEingabe", "cfg_belFarbeZeitraum",
                             "cfg_spoFarbeEingabe", "cfg_spoFarbeZeitraum", "cfg_forFarbeEingabe",
                             "cfg_forFarbeZeitraum", "cfg_beaFarbeEingabe", "cfg_beaFarbeZeitraum"})
        add(d, name, ftBoolean);
    add(d, "cfg_eingabeTool", ftString, 50);
    add(d, "cfg_user1Label", ftString, 15);
    add(d, "cfg_user2Label", ftString, 15);
    add(d, "cfg_trbFarbigZeitraum", ftBoolean);
    add(d, "cfg_trbFarbeZeitraum", ftInteger);
    // cfg_noarchive is the only config field with a default.
    withDefault(add(d, "cfg_noarchive", ftBoolean), "true");
    add(d, "cfg_startfenster", ftString, 50);
    add(d, "cfg_kommentar", ftBoolean);
    add(d, "cfg_zeitraumCO5aktiv", ftBoolean);
    add(d, "cfg_zeitraumCO5", ftString, 255);
    add(d, "cfg_wochenmonatUnt", ftInteger);
}

// Plan
void declarePlanFields(TorvServer& s)
{
    add(s.Plan, "pla_ID", ftAutoInc);
    add(s.Plan, "pla_Name", ftString, 50);
    add(s.Plan, "pla_Beschreibung", ftMemo);
    add(s.Plan, "pla_Created", ftDateTime);
    add(s.Plan, "pla_Realisiert", ftBoolean);
    add(s.Plan, "pla_Periode", ftString, 20);
}

// plan_daten: the units of a plan.
void declarePlanDatenFields(TorvServer& s)
{
    // The plan_daten columns come first, then the unit columns. This matches the column order of
    // the query's `select *` over the join, where plan_daten is named first.
    TDataSet& d = s.plan_daten;
    add(d, "pld_ID", ftAutoInc);
    add(d, "pld_PlanID", ftInteger);
    add(d, "pld_DatenID", ftInteger);
    add(d, "pld_status", ftString, 50);
    add(d, "pld_realisiert", ftBoolean);
    DeclareUnitColumns(d);
    setFormat(d, "Zeit", "hh:mm:ss");
    add(d, "trainingsblock", ftInteger);
    label(lookup(d, "belArtName", ftString, 25, s.belArt, "BELASTUNGSART", "BEA_ID", "BEA_NAME"), "Belastungsart");
    label(lookup(d, "belStufeName", ftString, 25, s.belStufe, "BELASTUNGSSTUFE", "BEL_ID", "BEL_NAME"),
          "Belastungsstufe");
    label(lookup(d, "formName", ftString, 25, s.form, "FORM", "FOR_ID", "FOR_FORM"), "Form");
    label(lookup(d, "SportName", ftString, 20, s.sportart, "SPORTART", "SPO_ID", "SPO_NAME"), "Sportart");
    // Tag here has a size of 3, against 10 in daten and zeitraum_old.
    calc(d, "Tag", ftString, 3);
    calc(d, "Woche", ftString, 5);
    pace(calc(d, "minkm", ftTime));
    calc(d, "kmh", ftFloat);
}

// pDaten
void declarePDatenFields(TorvServer& s)
{
    // pDaten holds only plan_daten's own columns, with no unit columns, since it reads that table
    // alone.
    add(s.pDaten, "pld_ID", ftAutoInc);
    add(s.pDaten, "pld_PlanID", ftInteger);
    add(s.pDaten, "pld_DatenID", ftInteger);
    add(s.pDaten, "pld_status", ftString, 50);
    add(s.pDaten, "pld_realisiert", ftBoolean);
}

// equipment
void declareEquipmentFields(TorvServer& s)
{
    // The key is both required and, through add, read-only.
    required(add(s.equipment, "equ_Id", ftAutoInc));
    required(add(s.equipment, "Bezeichnung", ftString, 30));
    add(s.equipment, "Art", ftString, 20);
    required(add(s.equipment, "Kilometer", ftInteger));
    // The purchase date is shown and typed with a four-digit year.
    format(add(s.equipment, "equ_kaufdatum", ftDateTime), "dd.MM.yyyy", "!99/99/0000;1;_");
    label(withDefault(add(s.equipment, "equ_aktuell", ftBoolean), "true"), "Aktuell genutzt");
    // A new piece of equipment gets a category even when none is typed, which satisfies the
    // required flag.
    withDefault(required(add(s.equipment, "equ_kategorie", ftString, 50)), "Keine Kategorie");
}

// eqdaten: links of equipment to units.
void declareEqdatenFields(TorvServer& s)
{
    // Each row links one equipment item to one unit by their two indexes.
    add(s.eqdaten, "EqIndex", ftInteger);
    add(s.eqdaten, "EinheiIndex", ftInteger);
}

// strecke
void declareStreckeFields(TorvServer& s)
{
    add(s.strecke, "StrIndex", ftAutoInc);
    // Only the name and the category of a route are required.
    required(add(s.strecke, "Name", ftString, 100));
    add(s.strecke, "Land", ftString, 25);
    add(s.strecke, "Ort", ftString, 255);
    add(s.strecke, "Laenge", ftInteger);
    add(s.strecke, "HDiff", ftSmallint);
    add(s.strecke, "Beschreibung", ftMemo);
    add(s.strecke, "Kommentar", ftMemo);
    required(add(s.strecke, "str_kategorie", ftString, 30));
    add(s.strecke, "str_image", ftBlob);
    // The map is a graphic field, while str_image is a plain blob.
    add(s.strecke, "str_karte", ftGraphic);
}

// strPunkte: the route points of the current route.
void declareStrPunkteFields(TorvServer& s)
{
    add(s.strPunkte, "stz_id", ftAutoInc);
    // StrIndex is the field strPunkte's master link matches against the current route's StrIndex.
    add(s.strPunkte, "StrIndex", ftInteger);
    add(s.strPunkte, "Meter", ftInteger);
    add(s.strPunkte, "Streckenpunkt", ftString, 150);
    add(s.strPunkte, "Hoehe", ftSmallint);
    add(s.strPunkte, "Kommentar", ftString, 255);
}

// bestzeiten
void declareBestzeitenFields(TorvServer& s)
{
    TDataSet& d = s.bestzeiten;
    add(d, "bes_id", ftAutoInc);
    label(add(d, "bes_sportart", ftInteger), "Sportart");
    // The date is typed with a year of two or four digits ("05.05.24", "05052024"): a year
    // typed in full is taken as typed, and the edit text of a stored date (its year in full)
    // fits the mask whole, so no digit of the year is ever cut off. It is shown with its year
    // in full as it is edited (the start-up sets the user's short date format).
    format(label(add(d, "bes_datum", ftDateTime), "Datum"), "dd.mm.yyyy", "!99/99/0099;1;_");
    label(add(d, "bes_meter", ftInteger), "Distanz");
    label(add(d, "bes_typ", ftString, 50), "Typ");
    // The best time uses the same time mask as a unit's Zeit, but without the under-a-day check.
    format(label(add(d, "bes_zeit", ftDateTime), "Zeit"), "hh:mm:ss", kTimeMask);
    label(add(d, "bes_ort", ftString, 50), "Ort");
    required(label(add(d, "bes_kategorie", ftString, 50), "Kategorie"));
    label(add(d, "bes_kommentar", ftMemo), "Kommentar");
    // The lookup resolves bes_sportart against sportart's Spo_Id. It gets the same caption
    // "Sportart" as bes_sportart itself.
    label(lookup(d, "bes_sportLookup", ftString, 30, s.sportart, "bes_sportart", "Spo_Id", "Spo_Name"), "Sportart");
}

// bel5000m: 5000 m time bands of the load levels.
void declareBel5000mFields(TorvServer& s)
{
    add(s.bel5000m, "be5_Id", ftAutoInc);
    // Both times are shown as hours, minutes and seconds but get no edit mask.
    format(add(s.bel5000m, "be5_gesZeit", ftDateTime), "hh:mm:ss");
    format(add(s.bel5000m, "be5_zeit", ftDateTime), "hh:mm:ss");
    add(s.bel5000m, "be5_belStufe", ftInteger);
}

// tools
void declareToolsFields(TorvServer& s)
{
    // The id is required and, through add, read-only.
    required(add(s.tools, "too_id", ftAutoInc));
    required(add(s.tools, "too_Name", ftString, 50));
    add(s.tools, "too_source", ftBlob);
    add(s.tools, "too_filename", ftString, 255);
    required(add(s.tools, "too_kategorie", ftString, 50));
    add(s.tools, "too_beschreibung", ftString, 255);
    add(s.tools, "too_html", ftBoolean);
    add(s.tools, "too_exe", ftBoolean);
    add(s.tools, "too_delphipackage", ftBoolean);
}

// tagebuch
void declareTagebuchFields(TorvServer& s)
{
    add(s.tagebuch, "tgb_id", ftAutoInc);
    add(s.tagebuch, "tgb_datum", ftDateTime);
    add(s.tagebuch, "tgb_memo", ftMemo);
}

// quickstat: totals of a week or block per load level.
void declareQuickstatFields(TorvServer& s)
{
    // Field names match the aliases of the quickstat SQL: meter and zeit are sums, while farbe and
    // lookBelstufe come from DLookup.
    add(s.quickstat, "belastungsstufe", ftSmallint);
    add(s.quickstat, "meter", ftFloat);
    // The two DLookup results are read-only, since they are computed by the query and not stored.
    add(s.quickstat, "farbe", ftString, 255)->SetReadOnly(true);
    add(s.quickstat, "lookBelstufe", ftString, 255)->SetReadOnly(true);
    add(s.quickstat, "zeit", ftFloat);
}

}  // namespace

// zeit: the split rows and heart-rate samples of the current unit; other split datasets (a
// comparison unit's rows) declare the same fields.
void DeclareSplitFields(TDataSet& d)
{
    // zei_Id holds the unit's dat_Id, the column the zeit query joins on, so it is a plain integer
    // and not an auto key.
    add(d, "zei_Id", ftInteger);
    // Metres default to "0". They take decimal input like daten's Meter, so a distance can be
    // typed in the sport's unit.
    withDefault(add(d, "Meter", ftInteger), "0")->SetDecimalInput(true);
    // A split time of a day or more (written by another program) shows all its hours, and so
    // does the split it ends; one is never written.
    TField* zwischenzeit = shorterThanDay(withDefault(add(d, "Zwischenzeit", ftTime), "00:00:00"));
    // The duration format and the time mask are set directly rather than through format.
    zwischenzeit->SetDisplayFormat(kDurationFormat);
    zwischenzeit->SetEditMask(QString::fromLatin1(kTimeMask));
    withDefault(add(d, "Puls", ftSmallint), "0");
    label(withDefault(add(d, "zei_minpuls", ftSmallint), "0"), "Min. Puls");
    label(withDefault(add(d, "zei_maxpuls", ftSmallint), "0"), "Max. Puls");
    withDefault(add(d, "HDiff", ftSmallint), "0");
    add(d, "Notitz", ftString, 100);
    add(d, "zwTyp", ftSmallint);
    pace(calc(d, "minkm", ftTime));
    // The split's own length is calculated and shown with the same duration format as
    // Zwischenzeit.
    calc(d, "Split", ftTime)->SetDisplayFormat(kDurationFormat);
    format(calc(d, "kmh", ftFloat), "0.0#");
    add(d, "zei_hrm", ftBoolean);
    // These three unit columns come from the zeit query's join on unit, through the sport's
    // distance unit.
    add(d, "unt_shortName", ftString, 9);
    add(d, "unt_Name", ftString, 50);
    add(d, "unt_calc", ftFloat);
    calc(d, "zei_distance", ftFloat);
    withDefault(add(d, "zei_trittfrequenz", ftInteger), "0");
    // Calculated fields also carry defaults here: zei_hdiffpkt, zei_steigung and zei_splitmeter.
    withDefault(calc(d, "zei_hdiffpkt", ftInteger), "0");
    format(withDefault(calc(d, "zei_steigung", ftFloat), "0"), "0.0#");
    format(withDefault(add(d, "zei_importkmh", ftFloat), "0"), "0.0#");
    withDefault(add(d, "zei_temperatur", ftInteger), "0");
    withDefault(calc(d, "zei_splitmeter", ftInteger), "0");
}

namespace {

void declareZeitFields(TorvServer& s)
{
    // The current unit's split dataset gets exactly the fields every split dataset gets.
    DeclareSplitFields(s.zeit);
}

}  // namespace

void TorvServer::declareDataSets()
{
    // A table takes its name, an optional index order (null leaves none) and, when static, a place
    // in staticCursors_.
    auto table = [this](TTable& t, const char* tableName, const char* order, bool isStatic) {
        t.SetTableName(QString::fromLatin1(tableName));
        if (order)
            t.SetIndexFieldNames(QString::fromLatin1(order));
        if (isStatic)
            staticCursors_.insert(&t);
    };
    // A query takes its SQL as a list of lines, and is recorded in staticCursors_ like a table
    // when static.
    auto query = [this](TQuery& q, QStringList sql, bool isStatic) {
        q.SetSQL(sql);
        if (isStatic)
            staticCursors_.insert(&q);
    };

    // daten and allDaten read the same table. Only daten is static, and allDaten declares no
    // fields.
    table(daten, "DATEN", "datum;startzeit", true);
    table(allDaten, "daten", "datum,startzeit", false);
    query(navSuchen, {"Select * From daten order by datum"}, true);
    query(explorer, {"select * from DATEN left outer join sportart on (daten.sportart = sportart.spo_id)"}, true);
    // As written, eqdetail selects the unit whose dat_id is 2.
    query(eqdetail, {"Select * from daten where dat_id = 2"}, true);
    table(datenblockdetail, "daten", "trainingsblock, datum, startzeit", false);
    // The detail shows only the DATEN rows whose trainingsblock equals the current unit's
    // trainingsblock. Its index starts with that field, the one the master link matches.
    datenblockdetail.SetMasterSource(&dsDaten);
    datenblockdetail.SetMasterFields("trainingsblock");
    table(trainblockman_detail, "daten", "trainingsblock, datum, startzeit", false);
    // trainblockman's trb_Id is matched against the detail's leading index field trainingsblock.
    // The detail thus lists the units of the chosen block by date and start time.
    trainblockman_detail.SetMasterSource(&dstrainblockman);
    trainblockman_detail.SetMasterFields("trb_Id");
    query(zeitraum_old, {"Select * From daten;"}, false);
    // The lines are kept apart in the list and together form one statement over zeitraumstat.
    query(zeitraum, {"SELECT * ", "FROM", "zeitraumstat"}, true);
    table(sportart, "sportart", "Spo_orderID", true);
    table(form, "FORM", "For_orderId", true);
    table(belStufe, "BELSTUFE", "bel_orderId", true);
    table(belArt, "BELART", "bea_orderID", true);
    // No index order is given for the unit table, nor for config, eqdaten, bestzeiten, tools and
    // tagebuch.
    table(distancespeed, "unit", nullptr, true);
    table(trainblock, "TRAININGSBLOCK", "trb_created", true);
    table(trainblockman, "trainingsblock", "trb_created", false);
    // Blocks without units. A unit without a block must not make the NOT IN yield nothing (a
    // Null in the list makes every comparison unknown), so Null keys are left out.
    query(del_OldTB,
          {"DELETE", "FROM trainingsblock a",
           "WHERE a.trb_id not in (select daten.trainingsblock from daten "
           "where daten.trainingsblock is not null);"},
          false);
    table(config, "CONFIG", nullptr, false);
    table(Plan, "plan", "pla_name", true);
    // The units of the plan the plan manager shows (:plan, dsPlanDataChange): none while no
    // manager is open, so that no open or delete reads the units of a plan of years for nothing.
    query(plan_daten,
          {"Select * from", "plan_daten inner join daten on plan_daten.pld_datenId = daten.dat_Id",
           "WHERE plan_daten.pld_PlanID = :plan", "ORDER BY daten.datum"},
          true);
    table(pDaten, "plan_daten", "pld_PlanID", false);
    // pDaten lists the plan_daten rows whose pld_PlanID equals the current plan's pla_ID; its
    // index starts with pld_PlanID.
    pDaten.SetMasterSource(&dsPlan);
    pDaten.SetMasterFields("pla_ID");
    table(equipment, "EQUIPMENT", "equ_kategorie,Bezeichnung", false);
    table(eqdaten, "EQDATEN", nullptr, false);
    table(strecke, "STRECKE", "str_kategorie,name", true);
    table(strPunkte, "streckez", "StrIndex,meter", true);
    // Route points follow the current route through StrIndex and are ordered by metre.
    strPunkte.SetMasterSource(&dsStrecke);
    strPunkte.SetMasterFields("StrIndex");
    table(bestzeiten, "bestzeit", nullptr, true);
    query(bel5000m, {"Select * from bel5000m order by be5_geszeit, be5_zeit"}, true);
    table(tools, "tools", nullptr, false);
    table(tagebuch, "tagebuch", nullptr, true);
    // For each load level of the inner selection, the colour and name are fetched per row with
    // DLookup, and metres and times are summed. As written, the inner select takes the units with
    // trainingsblock -1.
    query(quickstat,
          {"Select trainingsblock, belastungsstufe, "
           "DLookup(\"bel_farbe\",\"belstufe\",\"bel_id = \" & belastungsstufe) as farbe,"
           "DLookup(\"bel_name\",\"belstufe\",\"bel_id = \" & belastungsstufe) as lookBelstufe, "
           "sum(daten.meter) as meter, sum(daten.zeit) as zeit from (SELECT * from daten where "
           "trainingsblock = -1) group by  trainingsblock, belastungsstufe"},
          true);
    // Each split row is joined through its unit and that unit's sport to the sport's distance
    // unit, which adds the three unt_ columns. As written, it selects the splits of unit -1,
    // ordered by metre.
    query(zeit,
          {"SELECT zeit.*,unit.unt_shortName,unit.unt_Name,unit.unt_calc FROM ((zeit INNER JOIN daten on "
           "(daten.dat_id = zeit.zei_id)) inner join sportart on (daten.sportart = sportart.spo_id)) "
           "inner join unit on (sportart.spo_distance = unit.unt_id)",
           "where zei_id = -1 order by zeit.meter"},
          true);
    // zeitLookup and zeitAll keep every column of zeit, since neither declares fields.
    query(zeitLookup, {"Select * from zeit"}, false);
    table(zeitAll, "zeit", nullptr, false);
}

void TorvServer::declareFields()
{
    // In the order of the datasets: the field order is what the windows and grids rely on.
    declareDatenFields(*this);
    // allDaten has no declared fields: all columns.
    declareNavSuchenFields(*this);
    declareExplorerFields(*this);
    declareEqdetailFields(*this);
    declareDatenblockdetailFields(*this);
    declareTrainblockmanDetailFields(*this);
    declareZeitraumOldFields(*this);
    declareZeitraumFields(*this);
    declareSportartFields(*this);
    declareFormFields(*this);
    declareBelStufeFields(*this);
    declareBelArtFields(*this);
    declareDistancespeedFields(*this);
    declareTrainblockFields(*this);
    declareConfigFields(*this);
    declarePlanFields(*this);
    declarePlanDatenFields(*this);
    declarePDatenFields(*this);
    // delete: no SQL and no fields.
    declareEquipmentFields(*this);
    declareEqdatenFields(*this);
    declareStreckeFields(*this);
    declareStrPunkteFields(*this);
    declareBestzeitenFields(*this);
    declareBel5000mFields(*this);
    declareToolsFields(*this);
    declareTagebuchFields(*this);
    declareQuickstatFields(*this);
    declareZeitFields(*this);
    // zeitLookup and zeitAll have no declared fields: all columns.
}

// Adds the twenty-eight DATEN columns from dat_Id to platz, in table order, with no required
// flags, formats or defaults. Each caller sets what it needs afterwards. dat_Id is read-only
// through add, being an auto key.
void DeclareUnitColumns(TDataSet& d)
{
    for (const ColumnDecl& c : kDatenColumns)
        add(d, c.name, c.type, c.size);
}
