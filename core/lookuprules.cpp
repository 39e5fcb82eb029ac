// The rules of the lookup tables (sports, training forms, load levels, load types, units of
// measure), of the equipment, route, best-time and tools managers' tables, of the diary, and
// the calculated fields of the statistics and explorer queries.
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "core/language.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "core/schemalinks.h"
#include "core/sound.h"
#include "core/besttimemanagerview.h"
#include "core/diarycalendarview.h"
#include "core/equipmentmanagerview.h"
#include "core/routemanagerview.h"
#include "core/toolscatalogueview.h"
#include "core/views.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

namespace {

// A lookup table as the rules see it: its key and order columns and the word its messages name
// it by. Which rows name its rows the schema's links say (core/schemalinks.h).
struct LookupTable {
    const char* table;
    const char* key;
    const char* order;
    int word;
};

const LookupTable kSportart{"sportart", "Spo_Id", "Spo_orderID", msg::Sportart};
const LookupTable kForm{"FORM", "For_Id", "For_orderId", msg::Form};
const LookupTable kBelStufe{"BELSTUFE", "bel_ID", "bel_orderID", msg::Belastungsstufe};
const LookupTable kBelArt{"BELART", "bea_ID", "bea_orderID", msg::Belastungsart};

// The table's word stands inside a sentence: German writes it as the noun it is, a language
// module in lower case ("entries with this load type").
QString wordMessage(int message, int word)
{
    const QString name = LoadStr(word);
    return Format(LoadStr(message), {LanguageModule() ? name.toLower() : name});
}

// A row that any row of the file names (a unit, a best time, a block, the pace table ...), and
// row 0, stay: an error box, then the delete is dropped.
void checkLookupDelete(TorvServer& server, TDataSet& ds, const LookupTable& t)
{
    if (server.rowNamedByOthers(ds)) {
        MessageDlg(wordMessage(msg::LookupStillUsed, t.word), mtError, TMsgDlgButtons{mbOK});
        throw EAbort();
    }
    const QVariant key = ds.FieldByName(QString::fromLatin1(t.key))->Value();
    if (!key.isNull() && key.toInt() == 0) {
        MessageDlg(wordMessage(msg::LookupOnlyRename, t.word), mtError, TMsgDlgButtons{mbOK});
        throw EAbort();
    }
}

// The key of row 0, and of any row that other rows name, cannot change: those rows would lose
// their entry. A new row's key (no old value) is free.
void checkLookupKeyChange(TorvServer& server, TField* sender, const LookupTable& t)
{
    const QVariant old = sender->OldValue();
    if (!old.isValid() || old.isNull() || old == sender->Value())
        return;
    if (old.toInt() == 0)
        throw Exception(wordMessage(msg::LookupOnlyRename, t.word));
    if (RowNamedByOthers(server.orvDB, QString::fromLatin1(t.table), old))
        throw Exception(wordMessage(msg::LookupStillUsed, t.word));
}

// A new row starts with the defaults its fields declare (a sport's "no colour" -1 and its place in
// the period statistics), as the table's own defaults would give them: the user cannot choose
// "no colour" in the colour dialog, and a required field left at its default is no refusal.
void applyDefaults(TDataSet& ds)
{
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField* f = ds.Field(i);
        const QString text = f->DefaultExpression();
        if (text.isEmpty() || f->FieldKind() != fkData)
            continue;
        if (f->DataType() == ftBoolean)
            f->SetAsBoolean(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        else
            f->SetAsString(text);
    }
}

// A new row's key lies above the table's keys and above every key a row of the file names (a
// unit whose sport is gone does not get the new sport); its order value after the others.
void numberNewLookupRow(TorvServer& server, TDataSet& ds, const LookupTable& t)
{
    applyDefaults(ds);
    const QString key = QString::fromLatin1(t.key);
    const QString order = QString::fromLatin1(t.order);
    ds.FieldByName(key)->SetAsInteger(int(
        std::max<qint64>(GetMaxFieldValue(ds, key) + 1, NewKeyOf(server.orvDB, QString::fromLatin1(t.table), key))));
    ds.FieldByName(order)->SetAsInteger(GetMaxFieldValue(ds, order) + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lookup tables.

void TorvServer::sportartBeforeDelete(TDataSet* dataSet)
{
    checkLookupDelete(*this, *dataSet, kSportart);
}

void TorvServer::formBeforeDelete(TDataSet* dataSet)
{
    checkLookupDelete(*this, *dataSet, kForm);
}

void TorvServer::belStufeBeforeDelete(TDataSet* dataSet)
{
    checkLookupDelete(*this, *dataSet, kBelStufe);
}

void TorvServer::belArtBeforeDelete(TDataSet* dataSet)
{
    checkLookupDelete(*this, *dataSet, kBelArt);
}

void TorvServer::sportartSpo_IdValidate(TField* sender)
{
    checkLookupKeyChange(*this, sender, kSportart);
}

void TorvServer::formFor_IdValidate(TField* sender)
{
    checkLookupKeyChange(*this, sender, kForm);
}

void TorvServer::belStufebel_IDValidate(TField* sender)
{
    checkLookupKeyChange(*this, sender, kBelStufe);
}

void TorvServer::belArtbea_IDValidate(TField* sender)
{
    checkLookupKeyChange(*this, sender, kBelArt);
}

void TorvServer::sportartNewRecord(TDataSet* dataSet)
{
    numberNewLookupRow(*this, *dataSet, kSportart);
}

void TorvServer::formNewRecord(TDataSet* dataSet)
{
    numberNewLookupRow(*this, *dataSet, kForm);
}

void TorvServer::belStufeNewRecord(TDataSet* dataSet)
{
    numberNewLookupRow(*this, *dataSet, kBelStufe);
}

void TorvServer::belArtNewRecord(TDataSet* dataSet)
{
    numberNewLookupRow(*this, *dataSet, kBelArt);
}

void TorvServer::sportartSpo_ZeitraumStandardSetText(TField* sender, const QString& text)
{
    const QString typed = text.toLower();
    sender->SetAsBoolean(typed == QLatin1String("wahr") || typed == QLatin1String("true"));
}

void TorvServer::distancespeedBeforeDelete(TDataSet* dataSet)
{
    // Only units marked as the user's own may go, and only while no sport or setting measures in
    // them.
    TField* allowed = dataSet->FieldByName(QStringLiteral("unt_allawedit"));
    if (allowed->IsNull() || !allowed->AsBoolean())
        throw EAbort();
    if (rowNamedByOthers(*dataSet)) {
        MessageDlg(wordMessage(msg::LookupStillUsed, msg::Unit), mtError, TMsgDlgButtons{mbOK});
        throw EAbort();
    }
}

// ---------------------------------------------------------------------------------------------
// Equipment.

void TorvServer::equipmentNewRecord(TDataSet* dataSet)
{
    dataSet->FieldByName(QStringLiteral("equ_Kaufdatum"))->SetAsDateTime(Date());
    applyDefaults(*dataSet);
}

void TorvServer::equipmentBeforeDelete(TDataSet* dataSet)
{
    if (MessageDlg(LoadStr(msg::ConfirmDeleteRecord), mtConfirmation, mbYesNo) != mrYes)
        throw EAbort();
    // The item's links to units go with it (deleterules.cpp).
    ownedRowsGone_.clear();
    deleteOwnedRows(*dataSet);
}

void TorvServer::dsEquipmentDataChange(TDataSource*, TField*)
{
    EquipmentManagerView* manager = View<EquipmentManagerView>();
    if (!manager)
        return;
    manager->fillTreeView();
    manager->showUsage();
    manager->synchronizeOverview();
}

// ---------------------------------------------------------------------------------------------
// Best times.

void TorvServer::bestzeitenBeforePost(TDataSet* dataSet)
{
    // A row left with a category alone (a list row begun and left) would be stored as a best
    // time of nothing; the row stays being edited, to be completed or cancelled.
    for (const char* name : {"bes_sportart", "bes_datum", "bes_meter", "bes_zeit"})
        if (!dataSet->FieldByName(QString::fromLatin1(name))->IsNull())
            return;
    throw EDatabaseError(QCoreApplication::translate(
        "lookuprules", "Die Bestzeit ist unvollständig: Sie hat weder Sportart noch Datum, Distanz oder Zeit."));
}

void TorvServer::bestzeitenbes_datumValidate(TField* sender)
{
    if (sender->IsNull())
        return;
    const TDateTime first = EncodeDate(1900, 1, 1);
    const TDateTime last = EncodeDate(YearOf(Date()) + 1, 12, 31);
    const TDateTime day = std::floor(sender->AsDateTime());
    if (day < first || day > last)
        throw EDatabaseError(
            QCoreApplication::translate("Fields",
                                        "%1 ist kein gültiger Wert für Feld '%2'. Der erlaubte Bereich ist %3 bis %4")
                .arg(DateToStr(day), sender->DisplayName(), DateToStr(first), DateToStr(last)));
}

void TorvServer::bestzeitenAfterPost(TDataSet*)
{
    // The applause comes from the best-time manager; rows stored elsewhere (imports) stay quiet.
    if (BestTimeManagerView* manager = View<BestTimeManagerView>())
        manager->MediaPlayer1().play(BestTimeSoundFile());
}

void TorvServer::bestzeitenBeforeDelete(TDataSet*)
{
    if (MessageDlg(LoadStr(msg::ConfirmDeleteRecord), mtConfirmation, mbYesNo) != mrYes)
        throw EAbort();
}

void TorvServer::dsBestzeitenDataChange(TDataSource*, TField*)
{
    BestTimeManagerView* manager = View<BestTimeManagerView>();
    if (!manager)
        return;
    manager->fillTreeView();
    manager->synchronizeOverview();
}

// ---------------------------------------------------------------------------------------------
// Routes: while a route is edited its points are closed, so no point is edited with it.

void TorvServer::streckeBeforeEdit(TDataSet*)
{
    strPunkte.Close();
}

void TorvServer::streckeBeforeInsert(TDataSet* dataSet)
{
    // The route being left is stored first (its store shows its points again); a new route has
    // none to show.
    dataSet->CheckBrowseMode();
    strPunkte.Close();
}

void TorvServer::streckeAfterPost(TDataSet*)
{
    strPunkte.Open();
}

void TorvServer::streckeAfterCancel(TDataSet*)
{
    strPunkte.Open();
}

void TorvServer::strPunkteAfterDelete(TDataSet*)
{
    if (RouteManagerView* manager = View<RouteManagerView>())
        manager->refreshChart();
}

void TorvServer::dsStreckeDataChange(TDataSource*, TField*)
{
    RouteManagerView* manager = View<RouteManagerView>();
    if (!manager)
        return;
    manager->fillTreeView();
    manager->synchronizeOverview();
    manager->refreshChart();
}

// ---------------------------------------------------------------------------------------------
// Diary and tools catalogue.

void TorvServer::tagebuchBeforePost(TDataSet* dataSet)
{
    if (dataSet->State() != dsInsert)
        return;
    // The day chosen in the calendar; today while the calendar does not exist.
    const DiaryCalendarView* calendar = View<DiaryCalendarView>();
    dataSet->FieldByName(QStringLiteral("tgb_datum"))->SetAsDateTime(calendar ? calendar->selectedDay() : Date());
}

void TorvServer::dsToolsDataChange(TDataSource*, TField*)
{
    ToolsCatalogueView* catalogue = View<ToolsCatalogueView>();
    if (!catalogue || !tools.Active() || tools.IsEmpty())
        return;
    const QString fileName = tools.FieldByName(QStringLiteral("too_filename"))->AsString();
    TField* html = tools.FieldByName(QStringLiteral("too_html"));
    if (!fileName.isEmpty() && !html->IsNull() && html->AsBoolean())
        catalogue->navigate(fileName);
}

// ---------------------------------------------------------------------------------------------
// Calculated fields of the statistics and explorer queries.

void TorvServer::zeitraumdistanceGetText(TField* sender, QString& text, bool)
{
    // The saved query writes the distance with the decimal separator of the language the
    // database was created in ("9,5 km"); it is shown with the user's, as every other number.
    text = sender->AsString();
    int i = 0;
    while (i < text.size() && text[i].isDigit())
        ++i;
    if (i > 0 && i + 1 < text.size() && (text[i] == QLatin1Char(',') || text[i] == QLatin1Char('.')) &&
        text[i + 1].isDigit())
        text[i] = FormatSettings().DecimalSeparator;
    // A distance of 16 whole digits or more (metres another program wrote) as every window shows it.
    const int space = int(text.indexOf(QLatin1Char(' ')));
    if (i >= 16 && space > 0) {
        QString number = text.left(space);
        number.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
        text = DistanceToStr(QString(), number.toDouble(), FormatSettings()) + text.mid(space);
    }
}

void TorvServer::zeitraumCalcFields(TDataSet* dataSet)
{
    TDataSet& ds = *dataSet;
    TField* meter = ds.FieldByName(QStringLiteral("Meter"));
    TField* zeitField = ds.FieldByName(QStringLiteral("Zeit"));
    TField* minkm = ds.FieldByName(QStringLiteral("minkm"));
    // A block's row sums its units' metres, which may pass 2,147,483,647: read whole.
    const int64_t metres = meter->IsNull() ? 0 : meter->AsLargeInt();
    if (metres != 0 && !zeitField->IsNull() && zeitField->AsFloat() != 0) {
        TField* sport = ds.FieldByName(QStringLiteral("Sportart"));
        // A block's row sums its units' times, which may pass a day: every hour counts.
        minkm->SetAsDateTime(calcTotalPace(zeitField->AsFloat(), metres, sport->IsNull() ? 0 : sport->AsInteger()));
        ds.FieldByName(QStringLiteral("kmh"))->SetAsFloat(calcTotalKmh(zeitField->AsFloat(), metres));
    }
    TField* datum = ds.FieldByName(QStringLiteral("Datum"));
    if (!datum->IsNull())
        ds.FieldByName(QStringLiteral("Tag"))
            ->SetAsString(FormatDateTime(QStringLiteral("ddd"), datum->AsDateTime()) + QLatin1Char('.'));
    ds.FieldByName(QStringLiteral("lSpeed"))
        ->SetAsString(minkm->DisplayText() + QLatin1Char(' ') +
                      ds.FieldByName(QStringLiteral("SpeedName"))->AsString());
}

void TorvServer::zeitraumZeitGetText(TField* sender, QString& text, bool)
{
    if (sender->IsNull()) {
        text.clear();
        return;
    }
    const TDateTime t = sender->AsFloat();
    if (t < 1.0 || !std::isfinite(t)) {
        text =
            FormatDateTime(sender->DisplayFormat().isEmpty() ? QStringLiteral("hh:mm:ss") : sender->DisplayFormat(), t);
        return;
    }
    const int64_t seconds = Round(t * 86400000.0) / 1000;
    text = QStringLiteral("%1:%2:%3")
               .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
               .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TorvServer::zeitraum_oldCalcFields(TDataSet* dataSet)
{
    TField* datum = dataSet->FieldByName(QStringLiteral("Datum"));
    if (!datum->IsNull())
        dataSet->FieldByName(QStringLiteral("Tag"))
            ->SetAsString(FormatDateTime(QStringLiteral("ddd"), datum->AsDateTime()) + QLatin1Char('.'));
}

void TorvServer::explorerCalcFields(TDataSet* dataSet)
{
    TField* sport = dataSet->FieldByName(QStringLiteral("Sportart"));
    TField* meter = dataSet->FieldByName(QStringLiteral("Meter"));
    if (sport->IsNull())
        return;
    try {
        const double distance = GetUnitDistance(sport->AsInteger(), meter->IsNull() ? 0.0 : meter->AsFloat());
        dataSet->FieldByName(QStringLiteral("distanz"))
            ->SetAsString(FloatToStr(distance) + QLatin1Char(' ') + GetUnitName(sport->AsInteger()));
    } catch (const EConvertError&) {
        // A sport without a unit of measure shows no distance rather than failing the list.
    }
}
