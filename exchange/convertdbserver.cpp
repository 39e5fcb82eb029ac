/*
 * Converts the Paradox tables of the previous versions into the new database without touching the
 * old files. ScanOldFolder opens the tables in OldLayout order, checks each one's fields with
 * LayoutProblems, and fills orvalo4db only when no table has a problem; ReadOldFolder turns that
 * into error_ and read_, which convertIt requires. convertIt refuses before writing when a time of
 * a day or more or an unknown form or load level turns up. It then adds missing sports and load
 * types and writes units with their blocks and splits, best times, routes with points, equipment
 * and links, in that order, inside one transaction. Old unit and equipment indexes are carried to
 * the new row ids through unitMap and equipmentMap, so links must come last; counts go into
 * result_, which is cleared again on failure.
 */
#include "exchange/convertdbserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvtools.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/yesno.h"
#include "platform/office/paradox/paradoxtable.h"
#include "platform/rtl/sysutils.h"

namespace {

// Gives the free functions of this file the class's translation context, so their messages are
// translated together with the class's own.
QString tr(const char* text)
{
    return QCoreApplication::translate("TconvertServer", text);
}

// The old tables, as the previous versions named them.
const char* const kTables[] = {"daten.db",    "zeit.db",      "bestzeit.DB", "strecke.DB",
                               "streckez.DB", "equipment.DB", "eqdaten.DB"};

// What the conversion reads of the old tables: each field it uses with the kind of value it
// needs. Fields of version 4 alone (the later unit fields, the split type) are required only
// in tables of version 4; older ones are converted without them. A field of kind Any may have
// any type (the versions stored it differently).
enum class FieldKind { Text, Date, Time, Number, Picture, Any };
// One field the conversion reads; version4 marks a field that is required only when daten.db has
// "User1", and whose absence is otherwise not reported.
struct FieldUse {
    const char* name;
    FieldKind kind;
    bool version4 = false;
};
// The fields read from one old table, named as ParadoxTable::FindFile is asked for it.
struct TableLayout {
    const char* table;
    std::vector<FieldUse> fields;
};
// Built once on first call. daten.db must stay first: ScanOldFolder derives the version from it
// and then applies that version when checking every later table, for example "zwTyp" of zeit.db.
const std::vector<TableLayout>& OldLayout()
{
    using K = FieldKind;
    static const std::vector<TableLayout> layout = {
        {"daten.db",
         {{"Index", K::Number},
          {"Datum", K::Date},
          {"Ort", K::Text},
          {"Form", K::Text},
          {"Startzeit", K::Time},
          {"Gefuehl", K::Text},
          {"Zeit", K::Time},
          {"Meter", K::Number},
          {"Wetter", K::Text},
          {"Wind", K::Text},
          {"Hoehendifferenz", K::Number},
          {"Bemerkungen", K::Text},
          {"Temperatur", K::Number},
          {"Puls", K::Number},
          {"Belastungsart", K::Text},
          {"Streckenbeschreibung", K::Text},
          {"Sportart", K::Text},
          {"Gli", K::Number},
          {"Gewicht", K::Number},
          {"Belastungsstufe", K::Text},
          {"User1", K::Text, true},
          {"User2", K::Number, true},
          {"Maxpuls", K::Number, true},
          {"Ruhepuls", K::Number, true},
          {"Erholungspuls", K::Number, true},
          {"Fett", K::Number, true},
          {"kcal", K::Number, true}}},
        {"zeit.db",
         {{"Index", K::Number},
          {"Meter", K::Number},
          {"Zwischenzeit", K::Time},
          {"Puls", K::Number},
          {"M \u00fcber NN", K::Number},
          {"Notitz", K::Text},
          {"zwTyp", K::Number, true}}},
        {"bestzeit.DB", {{"Meter", K::Number}, {"Datum", K::Date}, {"Pb", K::Time}}},
        {"strecke.DB",
         {{"StrIndex", K::Number},
          {"Name", K::Text},
          {"Land", K::Text},
          {"Ort", K::Text},
          {"Laenge", K::Any},
          {"HDiff", K::Any},
          {"Beschreibung", K::Text},
          {"Kommentar", K::Text},
          {"Bild", K::Picture},
          {"Lageplan", K::Picture}}},
        {"streckez.DB",
         {{"StrIndex", K::Number},
          {"Meter", K::Number},
          {"Streckenpunkt", K::Text},
          {"Hoehe", K::Number},
          {"Kommentar", K::Text}}},
        {"equipment.DB", {{"Index", K::Number}, {"Bezeichnung", K::Text}, {"Art", K::Any}, {"Kilometer", K::Number}}},
        {"eqdaten.DB", {{"EqIndex", K::Number}, {"EinheiIndex", K::Number}}},
    };
    return layout;
}

// Whether a stored Paradox type can be read as the needed kind; Timestamp passes for both Date and
// Time, and Any accepts every type.
bool Fits(FieldKind kind, ParadoxFieldType type)
{
    using T = ParadoxFieldType;
    switch (kind) {
    case FieldKind::Text:
        return type == T::Alpha || type == T::Memo || type == T::FormattedMemo;
    case FieldKind::Date:
        return type == T::Date || type == T::Timestamp;
    case FieldKind::Time:
        return type == T::Time || type == T::Timestamp;
    case FieldKind::Number:
        return type == T::Short || type == T::Long || type == T::AutoInc || type == T::Number || type == T::Currency ||
               type == T::Bcd;
    case FieldKind::Picture:
        return type == T::Graphic || type == T::Blob || type == T::Ole || type == T::Bytes;
    case FieldKind::Any:
        return true;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// Any yields an empty name; it never reaches a message, because Fits accepts every type for it.
QString KindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return tr("Text");
    case FieldKind::Date:
        return tr("Datum");
    case FieldKind::Time:
        return tr("Uhrzeit");
    case FieldKind::Number:
        return tr("Zahl");
    case FieldKind::Picture:
        return tr("Bild");
    case FieldKind::Any:
        break;
    }
    return QString();
}

// The user-facing name of a stored type; every type not listed, the numeric ones included, falls
// through to the name of a number.
QString TypeName(ParadoxFieldType type)
{
    using T = ParadoxFieldType;
    switch (type) {
    case T::Alpha:
    case T::Memo:
    case T::FormattedMemo:
        return KindName(FieldKind::Text);
    case T::Date:
        return KindName(FieldKind::Date);
    case T::Time:
        return KindName(FieldKind::Time);
    case T::Timestamp:
        return tr("Zeitstempel");
    case T::Logical:
        return tr("Logisch");
    case T::Graphic:
        return KindName(FieldKind::Picture);
    case T::Blob:
    case T::Ole:
    case T::Bytes:
        return tr("Binärdaten");
    default:
        return KindName(FieldKind::Number);
    }
}

// The fields of an old table that the conversion cannot read as it needs them: one line naming
// the file with its missing fields, one per mistyped field; empty when the table fits.
QStringList LayoutProblems(const QString& file, const TableLayout& layout, const QList<ParadoxField>& fields,
                           bool version4)
{
    // Missing fields are gathered into one line and mistyped ones get a line each; e.g. a version
    // 3 daten.db without "Puls" yields only "…es fehlen die Felder Puls.", because the absent
    // version 4 fields are not counted.
    QStringList missing;
    QStringList lines;
    for (const FieldUse& use : layout.fields) {
        const QString name = QString::fromUtf8(use.name);
        // Field names are matched without case, as OldTable::index does later.
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const ParadoxField& f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (field == fields.end()) {
            // A version 4 field missing from an older table is not a problem; one that is present
            // is still type-checked.
            if (!use.version4 || version4)
                missing << name;
        } else if (!Fits(use.kind, field->type)) {
            lines << tr("\"%1\": das Feld %2 ist vom Typ %3, gelesen wird %4.")
                         .arg(QDir::toNativeSeparators(file), name, TypeName(field->type), KindName(use.kind));
        }
    }
    // Prepended so the missing-fields line comes before the type lines of the same file.
    if (!missing.isEmpty())
        lines.prepend(tr("\"%1\": es fehlen die Felder %2.")
                          .arg(QDir::toNativeSeparators(file), missing.join(QStringLiteral(", "))));
    return lines;
}

// The form in which names are compared against the new database: trimmed and case-folded, so "
// Lauf" and "lauf" map to the same entry.
QString key(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

// The number fields of the units that versions 3 and 3.5 lacked or left empty, filled with 0 on
// request.
const char* const kNumberFields[] = {"User2",    "Gewicht",       "Gli",  "Maxpuls", "Puls",
                                     "Ruhepuls", "Erholungspuls", "Fett", "kcal"};

// Fills the empty number fields of the old units with 0, also those their version lacks.
void setNumberFields(OldTable& daten4)
{
    // A field the table lacks is appended to the field list, and each row is padded with nulls up
    // to its index before a null becomes 0; e.g. with 20 fields and no "Maxpuls", the field gets
    // index 20 and each row gets a 21st entry of 0. Values already present are kept.
    for (const char* field : kNumberFields) {
        int i = daten4.index(QString::fromLatin1(field));
        if (i < 0) {
            i = int(daten4.fields.size());
            daten4.fields << QString::fromLatin1(field);
        }
        for (QVariantList& row : daten4.rows) {
            while (row.size() <= i)
                row.append(QVariant());
            if (row[i].isNull())
                row[i] = 0;
        }
    }
}

// Reads the rows of a small table of the new database as (id, name) pairs.
QHash<QString, int> namesToIds(TConnection& db, const QString& table, const QString& id, const QString& name)
{
    // Keys are key() of the name; rows come in id order and the first one wins, so duplicate names
    // resolve to the lowest id.
    QHash<QString, int> map;
    TQuery q;
    q.SetConnection(&db);
    // Table and column names are placed into the SQL text as given; they come from the constants
    // of this file.
    q.SetSQLText(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(id, name, table));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString n = key(q.Field(1)->AsString());
        if (!map.contains(n))
            map.insert(n, q.Field(0)->AsInteger());
    }
    q.Close();
    return map;
}

// Clamped at 0, so the first id or order value handed out by a following ++ is at least 1, also
// for an empty table.
int maxOf(TConnection& db, const QString& table, const QString& field)
{
    return std::max(0, db.ExecuteScalar(QStringLiteral("SELECT max(%1) FROM %2").arg(field, table)).toInt());
}

}  // namespace

// Linear, case-insensitive search; the first matching field wins.
int OldTable::index(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Scans daten.db first, then zeit.db, and reports only the first offending value; only values held
// as Double are tested, and records are numbered from 1 in the message.
QString OldTimeOfADayOrMore(const OldTable& units, const OldTable& splits)
{
    // No unit holds such a time (core/orvtools.h), whoever wrote it into the old tables.
    using TimeColumn = std::tuple<const char*, const OldTable*, const char*>;
    // Each tuple is the table's file name for the message, the read table and the field to test.
    for (const auto& [table, old, field] :
         {TimeColumn{"daten.db", &units, "Zeit"}, TimeColumn{"zeit.db", &splits, "Zwischenzeit"}}) {
        const int column = old->index(QString::fromLatin1(field));
        // column >= 0 skips a table without the field, such as the empty table Table returns for
        // one that was not read.
        for (int r = 0; column >= 0 && r < old->rows.size(); ++r) {
            const QVariant v = old->rows[r].value(column);
            if (v.typeId() == QMetaType::Double && IsDayOrLonger(v.toDouble()))
                return tr("%1, Datensatz %2, Feld \"%3\": %4 Es wurde nichts geschrieben.")
                    .arg(QLatin1String(table))
                    .arg(r + 1)
                    .arg(QLatin1String(field), DayOrLongerText(v.toDouble()));
        }
    }
    return QString();
}

bool TconvertServer::fail(const QString& message)
{
    // Stores the message and returns false, so callers can end with return fail(...).
    error_ = message;
    return false;
}

const OldTable& TconvertServer::Table(const QString& name) const
{
    // Stands in for any table not read, so optional tables that are absent give zero rows and the
    // loops over them do nothing.
    static const OldTable empty;
    // Names are lowered to match the keys ScanOldFolder inserts.
    const auto it = orvalo4db.constFind(name.toLower());
    return it == orvalo4db.constEnd() ? empty : *it;
}

QStringList TconvertServer::ScanOldFolder(const QString& folder, bool readRecords)
{
    // Resets state first, so a failed scan leaves no tables of a previous folder behind.
    orvalo4db.clear();
    needsUpgrade_ = false;
    QStringList problems;
    bool version4 = false;
    for (const TableLayout& layout : OldLayout()) {
        const QString name = QString::fromLatin1(layout.table);
        const QString file = ParadoxTable::FindFile(folder, name);
        // Only the units and their splits must be present; every other table may be absent.
        const bool required = name == QLatin1String("daten.db") || name == QLatin1String("zeit.db");
        if (file.isEmpty()) {
            if (required)
                problems << ParadoxError{QDir(folder).filePath(name), tr("Die Datei fehlt.")}.Text();
            continue;
        }
        ParadoxTable table;
        if (!table.Open(file)) {
            problems << table.Error().Text();
            continue;
        }
        // Set before the later tables are checked, because OldLayout lists daten.db first; an
        // unreadable daten.db leaves the version at 3.
        if (name == QLatin1String("daten.db"))
            version4 = table.FieldIndex(QStringLiteral("User1")) >= 0;
        const QStringList own = LayoutProblems(file, layout, table.Fields(), version4);
        problems << own;
        // Once any table has a problem, no more records are read, but the later tables are still
        // checked so that every problem is listed.
        if (!own.isEmpty() || !problems.isEmpty() || !readRecords)
            continue;
        OldTable old;
        if (!table.ReadAll(old.rows)) {
            problems << table.Error().Text();
            continue;
        }
        for (const ParadoxField& f : table.Fields())
            old.fields << f.name;
        orvalo4db.insert(name.toLower(), old);
    }
    // Any tables read before a later problem are dropped: either all tables are held or none.
    if (!problems.isEmpty())
        orvalo4db.clear();
    // Also true when daten.db could not be opened, since version4 then stays false.
    needsUpgrade_ = !version4;
    return problems;
}

QStringList TconvertServer::CheckOldFolder(const QString& folder)
{
    // A separate instance, so checking leaves the caller's tables, flags and error untouched.
    TconvertServer server;
    return server.ScanOldFolder(folder, false);
}

bool TconvertServer::ReadOldFolder(const QString& folder)
{
    // read_ is cleared before scanning, so a failed read also makes a following convertIt refuse.
    error_.clear();
    read_ = false;
    const QStringList problems = ScanOldFolder(folder, true);
    if (!problems.isEmpty())
        return fail(tr("Die Tabellen in \"%1\" können nicht konvertiert werden. Es wurde nichts geschrieben.")
                        .arg(QDir::toNativeSeparators(folder)) +
                    QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
    read_ = true;
    return true;
}

// Order: check the preconditions that need no writing, then write every phase in one transaction
// and commit only at the end.
bool TconvertServer::convertIt(TConnection& orvalo5db, bool fillNumbers, const ConversionProgress& progress)
{
    error_.clear();
    // Cleared at the start so the results and lists describe only this call.
    result_ = {};
    missingForms_.clear();
    missingLevels_.clear();
    if (!read_)
        return fail(tr("Es wurden keine alten Tabellen gelesen. Es wurde nichts geschrieben."));
    // The old units, with their empty number fields filled when asked (versions 3 and 3.5 only).
    OldTable daten4 = Table(QStringLiteral("daten.db"));
    if (fillNumbers && needsUpgrade_)
        setNumberFields(daten4);
    const OldTable& zeit4 = Table(QStringLiteral("zeit.db"));
    // Looks the field up by name on each call and gives a null value when the table lacks it or
    // the row is short; this is how version 3 tables supply nothing for the version 4 fields.
    auto value = [](const OldTable& t, const QVariantList& row, const char* field) -> QVariant {
        const int i = t.index(QString::fromLatin1(field));
        return i >= 0 && i < row.size() ? row[i] : QVariant();
    };
    auto text = [&](const OldTable& t, const QVariantList& row, const char* field) {
        return value(t, row, field).toString().trimmed();
    };
    // Each callback is tested before use, because every member of ConversionProgress may be empty.
    auto labels = [&](const QString& phase, const QString& detail) {
        if (progress.labels)
            progress.labels(phase, detail);
    };
    auto reset = [&](int max1, int max2) {
        if (progress.reset1)
            progress.reset1(max1);
        if (progress.reset2)
            progress.reset2(max2);
    };
    auto step1 = [&] {
        if (progress.step1)
            progress.step1();
    };
    auto step2 = [&] {
        if (progress.step2)
            progress.step2();
    };

    // A unit's time or a split time of a day or more is named before anything is written.
    const QString longTime = OldTimeOfADayOrMore(daten4, zeit4);
    // Checked before the database is touched at all, so such a value never leaves partial rows.
    if (!longTime.isEmpty())
        return fail(longTime);

    // Exceptions from these reads become the error text instead of leaving the method.
    try {
        // Forms and load levels must exist in the new database: they are looked up by name and
        // cannot be made from a name alone. Every missing one is listed before anything is written.
        const QHash<QString, int> cForm =
            namesToIds(orvalo5db, QStringLiteral("form"), QStringLiteral("For_Id"), QStringLiteral("For_Form"));
        const QHash<QString, int> cBelStufe =
            namesToIds(orvalo5db, QStringLiteral("belStufe"), QStringLiteral("bel_ID"), QStringLiteral("bel_Name"));
        // Each missing name is listed once, compared without case; the lookup itself uses key().
        for (const QVariantList& row : daten4.rows) {
            const QString form = text(daten4, row, "Form");
            if (!form.isEmpty() && !cForm.contains(key(form)) && !missingForms_.contains(form, Qt::CaseInsensitive))
                missingForms_ << form;
            const QString level = text(daten4, row, "Belastungsstufe");
            if (!level.isEmpty() && !cBelStufe.contains(key(level)) &&
                !missingLevels_.contains(level, Qt::CaseInsensitive))
                missingLevels_ << level;
        }
        // Refused with the full list; missingForms_ and missingLevels_ stay filled for the caller.
        if (!missingForms_.isEmpty() || !missingLevels_.isEmpty()) {
            QStringList lines;
            if (!missingForms_.isEmpty())
                lines << tr("Trainingsformen: %1").arg(missingForms_.join(QStringLiteral(", ")));
            if (!missingLevels_.isEmpty())
                lines << tr("Belastungsstufen: %1").arg(missingLevels_.join(QStringLiteral(", ")));
            return fail(
                tr("Die neue Datenbank kennt nicht alle Einträge, die die alten Einheiten verwenden. Bitte legen "
                   "Sie sie an und konvertieren Sie erneut. Es wurde nichts geschrieben.\n") +
                lines.join(QLatin1Char('\n')));
        }
    } catch (const std::exception& e) {
        return fail(ExceptionMessage(e));
    }

    try {
        // Commit is reached only after every phase; an exception thrown earlier leaves it uncalled
        // and goes to the handler below.
        TTransaction transaction(orvalo5db);
        TYesNoBulkWrites yesNo(orvalo5db);
        // The phase bar counts units; the detail bar is reset per unit to its split count.
        reset(daten4.rows.size(), 0);
        labels(LoadStr(msg::ConvertingUnits), LoadStr(msg::ConvertingUnits));

        // Sports and load types named by old units and not yet in the new database, in the order
        // of their names.
        auto addNames = [&](const char* field, const QString& table, const QString& id, const QString& name,
                            const QString& order, const QString& insertSql, int& added) {
            // Seeds the map with the existing names and marks each new name with -1 so it is added
            // once, in the spelling first seen; the names are sorted without case and get ids and
            // order values after the current maxima. E.g. max id 4, max order 7, new "Rad" and
            // "lauf": "lauf" gets (5, 8) and "Rad" (6, 9). The map is read again so it holds the
            // real ids.
            QHash<QString, int> known = namesToIds(orvalo5db, table, id, name);
            QStringList names;
            for (const QVariantList& row : daten4.rows) {
                const QString n = text(daten4, row, field);
                if (!n.isEmpty() && !known.contains(key(n))) {
                    known.insert(key(n), -1);
                    names << n;
                }
            }
            std::sort(names.begin(), names.end(),
                      [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            int nextId = maxOf(orvalo5db, table, id);
            int nextOrder = maxOf(orvalo5db, table, order);
            TPreparedStatement insert(orvalo5db, insertSql);
            for (const QString& n : names) {
                insert.Execute({++nextId, n, ++nextOrder});
                ++added;
            }
            return namesToIds(orvalo5db, table, id, name);
        };
        // New sports get the fixed values of the SQL text for colour, speed and distance.
        const QHash<QString, int> cSportart = addNames(
            "Sportart", QStringLiteral("sportart"), QStringLiteral("Spo_Id"), QStringLiteral("Spo_Name"),
            QStringLiteral("Spo_orderID"),
            QStringLiteral("INSERT INTO sportart (Spo_Id, Spo_Name, Spo_Farbe, Spo_orderID, Spo_speed, Spo_distance) "
                           "VALUES (?, ?, -1, ?, 1, 5)"),
            result_.sports);
        const QHash<QString, int> cBelArt = addNames(
            "Belastungsart", QStringLiteral("belArt"), QStringLiteral("bea_ID"), QStringLiteral("bea_Name"),
            QStringLiteral("bea_orderID"),
            QStringLiteral("INSERT INTO belArt (bea_ID, bea_Name, bea_Farbe, bea_orderID) VALUES (?, ?, -1, ?)"),
            result_.loadTypes);
        // Read again inside the transaction; the check above made sure each name used is present.
        const QHash<QString, int> cForm =
            namesToIds(orvalo5db, QStringLiteral("form"), QStringLiteral("For_Id"), QStringLiteral("For_Form"));
        const QHash<QString, int> cBelStufe =
            namesToIds(orvalo5db, QStringLiteral("belStufe"), QStringLiteral("bel_ID"), QStringLiteral("bel_Name"));
        // An empty name gives 0, and so does any name not in the map.
        auto idOf = [&](const QHash<QString, int>& map, const QString& name) {
            return name.isEmpty() ? 0 : map.value(key(name));
        };

        // The names the blocks are made of: the form and sport as the new database writes them.
        QHash<int, QString> formName, sportName;
        {
            TQuery q;
            q.SetConnection(&orvalo5db);
            q.SetSQLText(QStringLiteral("SELECT For_Id, For_Form FROM form"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                formName.insert(q.Field(0)->AsInteger(), q.Field(1)->AsString());
            q.Close();
            q.SetSQLText(QStringLiteral("SELECT Spo_Id, Spo_Name FROM sportart"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                sportName.insert(q.Field(0)->AsInteger(), q.Field(1)->AsString());
            q.Close();
        }

        // Splits by old unit, in file order.
        QHash<qint64, QList<int>> splitsOf;
        const int splitIndex = zeit4.index(QStringLiteral("Index"));
        for (int i = 0; i < zeit4.rows.size(); ++i)
            splitsOf[zeit4.rows[i].value(splitIndex).toLongLong()].append(i);

        // Units in date order (old file order among equal dates).
        QList<int> order(daten4.rows.size());
        std::iota(order.begin(), order.end(), 0);
        const int dateIndex = daten4.index(QStringLiteral("Datum"));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return daten4.rows[a].value(dateIndex).toDouble() < daten4.rows[b].value(dateIndex).toDouble();
        });

        TPreparedStatement trainblock5(orvalo5db,
                                       QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, "
                                                      "trb_form, trb_sportart) VALUES (?, ?, ?, ?, ?)"));
        TPreparedStatement daten5(
            orvalo5db,
            QStringLiteral("INSERT INTO daten (Datum, Startzeit, Zeit, Ort, Gefuehl, Wetter, Wind, Bemerkungen, "
                           "Streckenbeschreibung, User1, Meter, Hoehendifferenz, Temperatur, Puls, Maxpuls, "
                           "Ruhepuls, Erholungspuls, Gli, Gewicht, User2, Fett, kcal, Form, Belastungsart, "
                           "Sportart, Belastungsstufe, trainingsblock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        TPreparedStatement zeit5(orvalo5db,
                                 QStringLiteral("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls, "
                                                "Notitz, zwTyp, HDiff, zei_hrm) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
        // Block ids continue after the highest existing one; one block is made per unit.
        int block = maxOf(orvalo5db, QStringLiteral("trainingsblock"), QStringLiteral("trb_Id"));
        QHash<qint64, qint64> unitMap;
        unitMap.reserve(daten4.rows.size());
        // Looked up once; its value becomes the HDiff of each new split.
        const int heightIndex = zeit4.index(QStringLiteral("M über NN"));
        for (int i : order) {
            const QVariantList& row = daten4.rows[i];
            const int form = idOf(cForm, text(daten4, row, "Form"));
            const int sport = idOf(cSportart, text(daten4, row, "Sportart"));
            const QVariant datum = value(daten4, row, "Datum");
            // Form name, ": ", sport name, the block-name text and the unit's day with its time of
            // day dropped; e.g. form "GA1" and sport "Lauf" give "GA1: Lauf" followed by that text
            // and the date, or no date when the date is null.
            const QString blockName = formName.value(form) + QStringLiteral(": ") + sportName.value(sport) +
                                      LoadStr(msg::BlockNameOn) +
                                      (datum.isNull() ? QString() : DateToStr(std::trunc(datum.toDouble())));
            // The name is cut to 50 characters; the block's creation value is the unit's date.
            trainblock5.Execute({++block, blockName.left(50), datum, form, sport});
            // The values follow the column list of daten5's INSERT one for one: 27 of them, ending
            // with the block just written.
            daten5.Execute({datum,
                            value(daten4, row, "Startzeit"),
                            value(daten4, row, "Zeit"),
                            value(daten4, row, "Ort"),
                            value(daten4, row, "Gefuehl"),
                            value(daten4, row, "Wetter"),
                            value(daten4, row, "Wind"),
                            value(daten4, row, "Bemerkungen"),
                            value(daten4, row, "Streckenbeschreibung"),
                            value(daten4, row, "User1"),
                            value(daten4, row, "Meter"),
                            value(daten4, row, "Hoehendifferenz"),
                            value(daten4, row, "Temperatur"),
                            value(daten4, row, "Puls"),
                            value(daten4, row, "Maxpuls"),
                            value(daten4, row, "Ruhepuls"),
                            value(daten4, row, "Erholungspuls"),
                            value(daten4, row, "Gli"),
                            value(daten4, row, "Gewicht"),
                            value(daten4, row, "User2"),
                            value(daten4, row, "Fett"),
                            value(daten4, row, "kcal"),
                            form,
                            idOf(cBelArt, text(daten4, row, "Belastungsart")),
                            sport,
                            idOf(cBelStufe, text(daten4, row, "Belastungsstufe")),
                            block});
            // Read right after the unit's INSERT, before any split row is inserted; the new id
            // links the splits and, through unitMap, the equipment links.
            const qint64 unit = orvalo5db.LastInsertRowId();
            ++result_.units;
            // The old index ties the unit to its rows in zeit.db and eqdaten.db.
            const qint64 oldIndex = value(daten4, row, "Index").toLongLong();
            const QList<int> splits = splitsOf.value(oldIndex);
            if (progress.reset2)
                progress.reset2(splits.size());
            for (int s : splits) {
                const QVariantList& z = zeit4.rows[s];
                // Each split is bound to the new unit id; zei_hrm is always 0 from the SQL text.
                zeit5.Execute({unit, value(zeit4, z, "Meter"), value(zeit4, z, "Zwischenzeit"), value(zeit4, z, "Puls"),
                               value(zeit4, z, "Notitz"), value(zeit4, z, "zwTyp"),
                               heightIndex >= 0 ? z.value(heightIndex) : QVariant()});
                ++result_.splits;
                step2();
            }
            // Old unit index to new unit id, for the links written last.
            unitMap.insert(oldIndex, unit);
            step1();
        }

        // Best times.
        const OldTable& bestzeit4 = Table(QStringLiteral("bestzeit.db"));
        labels(LoadStr(msg::ConvertingBestTimes), QString());
        reset(bestzeit4.rows.size(), 0);
        {
            TPreparedStatement bestzeit5(orvalo5db,
                                         QStringLiteral("INSERT INTO bestzeit (bes_meter, bes_datum, bes_zeit, "
                                                        "bes_typ, bes_kategorie) VALUES (?, ?, ?, 'PB', ?)"));
            for (const QVariantList& row : bestzeit4.rows) {
                bestzeit5.Execute({value(bestzeit4, row, "Meter"), value(bestzeit4, row, "Datum"),
                                   value(bestzeit4, row, "Pb"), LoadStr(msg::OldVersionImport)});
                ++result_.bestTimes;
                step1();
            }
        }

        // Routes and their points.
        const OldTable& strecke4 = Table(QStringLiteral("strecke.db"));
        const OldTable& streckez4 = Table(QStringLiteral("streckez.db"));
        labels(LoadStr(msg::ConvertingRoutes), LoadStr(msg::ConvertingRoutePoints));
        reset(strecke4.rows.size(), 0);
        {
            // Points grouped by their old route index, so each route picks up its own.
            QHash<qint64, QList<int>> pointsOf;
            const int routeIndex = streckez4.index(QStringLiteral("StrIndex"));
            for (int i = 0; i < streckez4.rows.size(); ++i)
                pointsOf[streckez4.rows[i].value(routeIndex).toLongLong()].append(i);
            TPreparedStatement strecke5(
                orvalo5db,
                QStringLiteral("INSERT INTO strecke (Name, Land, Ort, Laenge, HDiff, Beschreibung, Kommentar, "
                               "str_kategorie, str_image, str_karte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            TPreparedStatement streckez5(orvalo5db,
                                         QStringLiteral("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt, "
                                                        "Hoehe, Kommentar) VALUES (?, ?, ?, ?, ?)"));
            for (const QVariantList& row : strecke4.rows) {
                strecke5.Execute({value(strecke4, row, "Name"), value(strecke4, row, "Land"),
                                  value(strecke4, row, "Ort"), value(strecke4, row, "Laenge"),
                                  value(strecke4, row, "HDiff"), value(strecke4, row, "Beschreibung"),
                                  value(strecke4, row, "Kommentar"), LoadStr(msg::OldVersionImport),
                                  value(strecke4, row, "Bild"), value(strecke4, row, "Lageplan")});
                // The new route's id, not the old "StrIndex", becomes the StrIndex of its points.
                const qint64 route = orvalo5db.LastInsertRowId();
                ++result_.routes;
                const QList<int> own = pointsOf.value(value(strecke4, row, "StrIndex").toLongLong());
                if (progress.reset2)
                    progress.reset2(own.size());
                for (int p : own) {
                    const QVariantList& pt = streckez4.rows[p];
                    streckez5.Execute({route, value(streckez4, pt, "Meter"), value(streckez4, pt, "Streckenpunkt"),
                                       value(streckez4, pt, "Hoehe"), value(streckez4, pt, "Kommentar")});
                    ++result_.routePoints;
                    step2();
                }
                step1();
            }
        }

        // Equipment.
        const OldTable& equipment4 = Table(QStringLiteral("equipment.db"));
        labels(LoadStr(msg::ConvertingEquipment), QString());
        reset(equipment4.rows.size(), 0);
        QHash<qint64, qint64> equipmentMap;
        equipmentMap.reserve(equipment4.rows.size());
        {
            TPreparedStatement equipment5(orvalo5db,
                                          QStringLiteral("INSERT INTO equipment (Bezeichnung, Art, Kilometer, "
                                                         "equ_kaufdatum, equ_aktuell, equ_kategorie) "
                                                         "VALUES (?, ?, ?, ?, 1, ?)"));
            for (const QVariantList& row : equipment4.rows) {
                // Kilometers are rounded to a whole number; a null value stays null.
                const QVariant km = value(equipment4, row, "Kilometer");
                // Each item is written as current (equ_aktuell 1), with the value of Date() as its
                // purchase date and the import text as its category.
                equipment5.Execute({value(equipment4, row, "Bezeichnung"), value(equipment4, row, "Art"),
                                    km.isNull() ? QVariant() : QVariant(qint64(Round(km.toDouble()))), Date(),
                                    LoadStr(msg::OldVersionImport)});
                // Old equipment index to new row id, for the links.
                equipmentMap.insert(value(equipment4, row, "Index").toLongLong(), orvalo5db.LastInsertRowId());
                ++result_.equipment;
                step1();
            }
        }

        // Links between equipment and units: a link whose unit or item is gone is skipped.
        const OldTable& equ_daten4 = Table(QStringLiteral("eqdaten.db"));
        labels(LoadStr(msg::ConvertingLinks), QString());
        reset(equ_daten4.rows.size(), 0);
        {
            TPreparedStatement equ_daten5(orvalo5db,
                                          QStringLiteral("INSERT INTO eqdaten (EqIndex, EinheiIndex) VALUES (?, ?)"));
            for (const QVariantList& row : equ_daten4.rows) {
                const QVariant eq = value(equ_daten4, row, "EqIndex");
                const QVariant unit = value(equ_daten4, row, "EinheiIndex");
                const auto e = equipmentMap.constFind(eq.toLongLong());
                const auto u = unitMap.constFind(unit.toLongLong());
                // A null index is skipped explicitly, because its toLongLong value of 0 could
                // otherwise match a mapped index 0.
                if (eq.isNull() || unit.isNull() || e == equipmentMap.constEnd() || u == unitMap.constEnd()) {
                    ++result_.skippedLinks;
                } else {
                    equ_daten5.Execute({*e, *u});
                    ++result_.links;
                }
                step1();
            }
        }
        // Called just before the commit, while the transaction is still open.
        yesNo.Hold();
        transaction.Commit();
    } catch (const std::exception& e) {
        // Cleared so LastResult reports nothing for a run whose writes were not committed.
        result_ = {};
        return fail(ExceptionMessage(e));
    }
    // Reached only after Commit; result_ then holds the counts of this run.
    return true;
}
