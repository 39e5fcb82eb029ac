// The rules of the training units: the handlers of `daten` and of its data source `dsDaten`,
// and the pace and speed routines that other datasets share. The current row of `daten` is the
// current unit of the whole program; the windows that follow it are refreshed through their
// view interfaces.
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "core/language.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "platform/db/wholenumber.h"
#include "platform/rtl/sysutils.h"
#include "core/orvtools.h"
#include "core/schemalinks.h"
#include "core/programkeys.h"
#include "core/entrywindowview.h"
#include "core/equipmenttoolview.h"
#include "core/mainwindowview.h"
#include "core/navigatorview.h"
#include "core/quickstatview.h"
#include "core/views.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/registry.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("datenrules", text);
}

// A column of the sport's speed or distance unit (`unitKey` is "spo_speed" or "spo_distance");
// Null when the sport or its unit is missing.
QVariant sportUnitValue(TorvServer& s, const QVariant& sport, const char* unitKey, const char* column)
{
    if (sport.isNull() || !s.sportart.Active() || !s.distancespeed.Active())
        return {};
    const QVariant unit = s.sportart.Lookup(QStringLiteral("spo_id"), sport, QString::fromLatin1(unitKey));
    if (unit.isNull())
        return {};
    return s.distancespeed.Lookup(QStringLiteral("unt_id"), unit, QString::fromLatin1(column));
}

// The milliseconds of a duration's time of day.
int64_t timeOfDayMs(TDateTime duration)
{
    return Round(TimeOf(duration) * 86400000.0);
}

// The distance unit a unit's distance is shown and typed in: the sport's distance unit, or plain
// metres while the sport or its unit is missing or the unit's factor is unusable. The label beside
// the distance and the factor that reads a typed distance come from here, so that they agree.
struct DistanceUnit {
    double factor = 1.0;
    QString name;
};

DistanceUnit distanceUnit(TorvServer& s, TDataSet& unit)
{
    const QVariant row =
        sportUnitValue(s, unit.FieldByName(QStringLiteral("Sportart"))->Value(), "spo_distance", "unt_calc;unt_name");
    if (row.isValid() && !row.isNull()) {
        const QVariantList values = row.toList();
        const double factor = values.value(0).toDouble();
        if (!values.value(0).isNull() && std::isfinite(factor) && factor > 0)
            return {factor, values.value(1).toString()};
    }
    // The athlete's own name of the metre (the unit of factor 1), else the program's.
    QVariant metre;
    if (s.distancespeed.Active())
        metre = s.distancespeed.Lookup(QStringLiteral("unt_type;unt_calc"), QVariantList{1, 1.0},
                                       QStringLiteral("unt_name"));
    return {1.0, metre.isNull() || metre.toString().isEmpty() ? tr("Meter") : metre.toString()};
}

double distanceFactor(TorvServer& s, TDataSet& unit)
{
    return distanceUnit(s, unit).factor;
}

// The decimals a whole metre has in a distance unit: 0 for metres and yards, 3 for kilometres
// and miles.
int metreDecimals(double factor)
{
    return std::max(0, int(std::floor(std::log10(1.0 / factor) + 1e-9)));
}

// The main window's tool view (None while there is no main window).
TToolView mainTool()
{
    const MainWindowView* main = View<MainWindowView>();
    return main ? main->getTool() : TToolView::None;
}

void showUnitEquipment()
{
    if (EquipmentToolView* equipment = View<EquipmentToolView>())
        equipment->FormShow(nullptr);
}

// The entry window's lookup boxes that take the colour of the unit's row in a lookup table.
struct ColourRule {
    const char* unitField;
    const char* configSwitch;
    const char* keyColumn;
    const char* colourColumn;
    const char* control;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pace and speed.

namespace {

// Milliseconds per kilometre, rounded to single precision and then cut to whole milliseconds, so
// that the same unit always shows the same pace; nothing when it cannot be computed.
std::optional<int64_t> paceMsPerKm(int64_t ms, int64_t metres)
{
    float q = float(double(ms) / (double(metres) / 1000.0));
    q = std::trunc(q);
    if (!std::isfinite(q))
        return std::nullopt;
    return int64_t(q);
}

}  // namespace

TDateTime TorvServer::calcPaceFactor(TDateTime duration, int64_t metres, double factor)
{
    if (metres == 0 || !std::isfinite(duration) || !std::isfinite(factor))
        return 0;
    const std::optional<int64_t> paceMs = paceMsPerKm(timeOfDayMs(duration), metres);
    if (!paceMs)
        return 0;
    const TDateTime pace = std::trunc(duration) + *paceMs / 86400000.0;
    return pace * factor;
}

TDateTime TorvServer::calcTotalPace(TDateTime total, int64_t metres, int sport)
{
    try {
        const QVariant factor = sportUnitValue(*this, sport, "spo_speed", "unt_calc");
        if (factor.isNull())
            return 0;
        return calcTotalPaceFactor(total, metres, factor.toDouble());
    } catch (const std::exception&) {
        return 0;
    }
}

TDateTime TorvServer::calcTotalPaceFactor(TDateTime total, int64_t metres, double factor)
{
    if (metres == 0 || !std::isfinite(total) || !std::isfinite(factor))
        return 0;
    const std::optional<int64_t> paceMs = paceMsPerKm(Round(total * 86400000.0), metres);
    return paceMs ? *paceMs / 86400000.0 * factor : 0;
}

double TorvServer::calcTotalKmh(TDateTime total, int64_t metres)
{
    if (!std::isfinite(total))
        return 0;
    const int64_t ms = Round(total * 86400000.0);
    if (ms == 0)
        return 0;
    return (double(metres) / 1000.0) / (ms / 1000.0 / 60.0 / 60.0);
}

TDateTime TorvServer::calcPace(TDateTime duration, int64_t metres, int sport)
{
    try {
        const QVariant factor = sportUnitValue(*this, sport, "spo_speed", "unt_calc");
        if (factor.isNull())
            return 0;
        return calcPaceFactor(duration, metres, factor.toDouble());
    } catch (const std::exception&) {
        return 0;
    }
}

double TorvServer::calcKmh(TDateTime duration, int64_t metres)
{
    if (!std::isfinite(duration))
        return 0;
    const int64_t ms = timeOfDayMs(duration);
    if (ms == 0)
        return 0;
    return (double(metres) / 1000.0) / (ms / 1000.0 / 60.0 / 60.0);
}

TToolView TorvServer::getNavigatorDB()
{
    const QString tool =
        config.Active() ? config.FieldByName(QStringLiteral("cfg_eingabeTool"))->AsString() : QString();
    if (tool == LoadStr(msg::ToolBio))
        return TToolView::Bio;
    if (tool == LoadStr(msg::ToolEquipment))
        return TToolView::Equipment;
    if (tool == LoadStr(msg::ToolQuickStat))
        return TToolView::QuickStat;
    if (tool == LoadStr(msg::ToolCalendar))
        return TToolView::Kalender;
    // Tools hidden (or an unknown setting): the unit page shows the bio view in a full-height
    // tool panel.
    if (MainWindowView* main = View<MainWindowView>())
        main->XPButton1Click(nullptr);
    return TToolView::Bio;
}

// ---------------------------------------------------------------------------------------------
// daten.

void TorvServer::datenBeforeInsert(TDataSet*)
{
    // A new unit, by whatever path it is begun, first asks about the unit in edit, what is typed
    // into the focused control included: Ja stores it, Nein drops it, Abbrechen begins nothing
    // and leaves it in edit. A path that asked already (an import before its first row) finds
    // the unit stored or dropped and is not asked again.
    if (!leaveUnitEdit())
        Abort();
}

void TorvServer::datenBeforeScroll(TDataSet* dataSet)
{
    previousUnitId_ = dataSet->FieldByName(QStringLiteral("dat_Id"))->AsInteger();
}

TDataSet& TorvServer::newRecordSource(bool nextDay, bool& previousFound)
{
    previousFound = false;
    if (bulkDepth_ == 0 || allDaten.Active()) {
        allDaten.Open();
        allDaten.Last();
        previousFound = nextDay && allDaten.Locate(QStringLiteral("dat_id"), previousUnitId_);
        return allDaten;
    }
    // Bulk work reads only the one unit and the columns the rule takes, instead of every unit:
    // the previous one, or else the newest as allDaten orders them (date, start time, and among
    // equals the last written). The columns keep their declared types, so the values read and
    // carried over are those allDaten gives.
    auto read = [this](const QString& sql) {
        bulkUnit_.Close();
        if (bulkUnit_.SQLText() != sql)
            bulkUnit_.SetSQLText(sql);
    };
    if (nextDay) {
        read(QStringLiteral("SELECT Datum, Gewicht, Fett FROM daten WHERE dat_Id = :id"));
        bulkUnit_.ParamByName(QStringLiteral("id"))->SetAsInteger(previousUnitId_);
        bulkUnit_.Open();
        previousFound = !bulkUnit_.IsEmpty();
        if (previousFound)
            return bulkUnit_;
    }
    // The newest unit is read anew for every new unit; its query stays open through the bulk
    // work and is only run again.
    const QString newest =
        QStringLiteral("SELECT TOP 1 Datum, Gewicht, Fett FROM daten ORDER BY Datum DESC, Startzeit DESC, dat_Id DESC");
    if (bulkUnit_.Active() && bulkUnit_.SQLText() == newest) {
        bulkUnit_.Requery();
        return bulkUnit_;
    }
    read(newest);
    bulkUnit_.Open();
    return bulkUnit_;
}

namespace {

bool dateNextDaySetting()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKey(QString::fromLatin1(kProgramRegistryKey), true) || !reg.ValueExists(QStringLiteral("DateNextDay")))
        return false;
    try {
        return reg.ReadBool(QStringLiteral("DateNextDay"));
    } catch (const ERegistryException&) {
        return false;  // a value that is no number counts as off
    }
}

}  // namespace

void TorvServer::datenNewRecord(TDataSet* dataSet)
{
    bool nextDay;
    if (bulkDepth_ > 0 && bulkNextDay_) {
        nextDay = *bulkNextDay_;
    } else {
        nextDay = dateNextDaySetting();
        if (bulkDepth_ > 0)
            bulkNextDay_ = nextDay;
    }
    bool previousFound = false;
    TDataSet& units = newRecordSource(nextDay, previousFound);
    TField* datum = dataSet->FieldByName(QStringLiteral("Datum"));
    if (nextDay) {
        // The day after the unit that was current; no date when that unit is gone (the save then
        // asks for one).
        if (previousFound)
            datum->SetAsDateTime(units.FieldByName(QStringLiteral("Datum"))->AsDateTime() + 1);
    } else {
        datum->SetAsDateTime(Date());
    }

    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* f = dataSet->Field(i);
        if (!f->DefaultExpression().isEmpty())
            f->SetAsString(f->DefaultExpression());
    }

    // Weight and body fat change slowly: they are taken over from the unit found above (the
    // previous one, or else the newest).
    for (const QString& name : {QStringLiteral("Gewicht"), QStringLiteral("Fett")}) {
        const QString text = units.FieldByName(name)->AsString();
        if (!text.isEmpty())
            dataSet->FieldByName(name)->SetAsString(text);
    }
    if (&units != &bulkUnit_)
        units.Close();
}

// A unit is filed only under a block the file holds: a block deleted meanwhile (by a list that
// still offered it) is refused, and the unit keeps the block it had. Units that already name a
// missing block (older files) stay editable.
void TorvServer::refuseMissingBlock(TDataSet* dataSet)
{
    TField* block = dataSet->FieldByName(QStringLiteral("trainingsblock"));
    if (block->IsNull() || block->AsInteger() == 0 || block->Value() == block->OldValue())
        return;
    if (orvDB
            .ExecuteNativeScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM trainingsblock WHERE trb_Id = ?)"),
                                 {block->AsInteger()})
            .toInt() != 0)
        return;
    throw EDatabaseError(
        tr("Der Trainingsblock ist nicht mehr in der Datenbank. Die Einheit wurde ihm nicht zugeordnet."));
}

void TorvServer::datenBeforePost(TDataSet* dataSet)
{
    // A save whose after-save rule did not run (bulk work detaches it) was written: its block
    // stays with it.
    if (blockTransaction_)
        finishNewBlock(true);
    bulkBlock_ = 0;
    blockmanRefreshed_ = false;
    noteBulkInsertOutcome();

    TField* datum = dataSet->FieldByName(QStringLiteral("Datum"));
    // A unit is a day: the time of day is cut off. An empty date stays empty, so that the save is
    // refused for it rather than dated 30.12.1899.
    if (!datum->IsNull())
        datum->SetAsDateTime(std::trunc(datum->AsDateTime()));
    if (dataSet->State() != dsInsert) {
        refuseMissingBlock(dataSet);
        return;
    }
    createBlockOfNewUnit(dataSet);
    if (bulkDepth_ > 0) {
        // The block manager reads its blocks once when the bulk work ends.
        if (!bulkBlockman_) {
            bulkBlockman_ = true;
            bulkBlockmanRow_ = trainblockman.Active() && !trainblockman.IsEmpty()
                                   ? trainblockman.FieldByName(QStringLiteral("trb_Id"))->Value()
                                   : QVariant();
        }
        trainblock.SetIndexFieldNames(QStringLiteral("TRB_created"));
        bulkInsertPending_ = true;
        return;
    }
    // The block manager sees the new block (inside the unit's transaction); a refused save
    // puts it back as it was.
    blockmanRowBeforePost_ = trainblockman.Active() && !trainblockman.IsEmpty()
                                 ? trainblockman.FieldByName(QStringLiteral("trb_Id"))->Value()
                                 : QVariant();
    blockmanRefreshed_ = true;
    try {
        trainblockman.Close();
        trainblockman.Open();
        trainblock.SetIndexFieldNames(QStringLiteral("TRB_created"));
    } catch (...) {
        datenPostError(dataSet);  // the save does not happen: the new block goes with it
        throw;
    }
}

QVariant TorvServer::blockNamePart(TDataSet& names, const QString& keyField, const QVariant& key,
                                   const QString& nameField)
{
    // Bulk work names many blocks after the same few forms and sports, whose tables it does not
    // change: each name is looked up once per bulk work. Keys are whole numbers; anything else
    // is looked up every time.
    const int type = key.typeId();
    const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                       type == QMetaType::ULongLong;
    if (bulkDepth_ == 0 || !whole)
        return names.Lookup(keyField, key, nameField);
    const std::pair<const TDataSet*, qint64> memoKey{&names, key.toLongLong()};
    const auto known = bulkBlockNameParts_.constFind(memoKey);
    if (known != bulkBlockNameParts_.constEnd())
        return *known;
    const QVariant found = names.Lookup(keyField, key, nameField);
    if (!found.isNull())
        bulkBlockNameParts_.insert(memoKey, found);
    return found;
}

void TorvServer::createBlockOfNewUnit(TDataSet* dataSet)
{
    TField* datum = dataSet->FieldByName(QStringLiteral("Datum"));
    TField* block = dataSet->FieldByName(QStringLiteral("trainingsblock"));
    if (!block->IsNull() && block->AsInteger() != 0)
        return;

    // A new unit without a block gets a block of its own. The block and the unit are written in
    // one transaction: it is committed after the unit is saved and rolled back when the save is
    // refused, so no block is ever left without its unit. Bulk work that runs in a transaction
    // of its own keeps it: the block joins it, and a refused unit takes its block back.
    const QVariant formKey = dataSet->FieldByName(QStringLiteral("Form"))->Value();
    const QVariant sport = dataSet->FieldByName(QStringLiteral("Sportart"))->Value();
    if (formKey.isNull() || sport.isNull() || datum->IsNull())
        return;  // the save is refused for the missing required field: no block for it

    blockBeforePost_ = block->Value();
    const bool bulk = orvDB.InTransaction();
    if (!bulk)
        blockTransaction_.emplace(orvDB);
    qint64 created = 0;
    try {
        const QVariant formName = blockNamePart(form, QStringLiteral("for_id"), formKey, QStringLiteral("for_form"));
        const QVariant sportName = blockNamePart(sportart, QStringLiteral("spo_id"), sport, QStringLiteral("spo_name"));
        if (formName.isNull() || sportName.isNull())
            throw EDatabaseError(tr("Form oder Sportart der Einheit fehlt in der Datenbank."));
        const TDateTime day = std::trunc(datum->AsDateTime());
        const QString name = formName.toString() + QStringLiteral(": ") + sportName.toString() +
                             LoadStr(msg::BlockNameOn) + FormatDateTime(FormatSettings().ShortDateFormat, day);
        // Above every block in the file and every block a unit names, read in the transaction
        // that writes it: blocks created elsewhere are counted, no key is given twice, and units
        // whose block is gone are not taken over.
        created = NewKeyOf(orvDB, QStringLiteral("TRAININGSBLOCK"), QStringLiteral("trb_Id"));
        orvDB.Execute(
            QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {created, name.left(50), day, sport, formKey});
        if (bulk)
            bulkBlock_ = created;
        block->SetAsInteger(int(created));
        // The unit's block name is looked up in trainblock (in bulk mode once at the end).
        if (bulkDepth_ > 0)
            bulkTrainblock_ = true;
        else if (trainblock.Active())
            trainblock.Requery();
    } catch (const std::exception& e) {
        if (bulk) {
            bulkBlock_ = created;
            dropBulkBlock();
        } else {
            finishNewBlock(false);
        }
        const QString reason = ExceptionMessage(e);
        throw EDatabaseError(tr("Der Trainingsblock der neuen Einheit konnte nicht angelegt werden: %1").arg(reason));
    }
}

void TorvServer::datenPostError(TDataSet*)
{
    bulkInsertPending_ = false;
    if (blockTransaction_)
        finishNewBlock(false);
    else if (bulkBlock_ != 0)
        dropBulkBlock();
    restoreBlockManager();
}

void TorvServer::restoreBlockManager()
{
    if (!blockmanRefreshed_)
        return;
    blockmanRefreshed_ = false;
    reopenBlockManagerAt(blockmanRowBeforePost_);
}

void TorvServer::reopenBlockManagerAt(const QVariant& row)
{
    if (!trainblockman.Active())
        return;
    trainblockman.Close();
    trainblockman.Open();
    if (!row.isNull())
        trainblockman.Locate(QStringLiteral("trb_Id"), row);
}

void TorvServer::dropBulkBlock()
{
    const qint64 id = bulkBlock_;
    bulkBlock_ = 0;
    if (id != 0)
        orvDB.Execute(QStringLiteral("DELETE FROM trainingsblock WHERE trb_Id = ?"), {id});
    if (daten.State() == dsInsert)
        daten.FieldByName(QStringLiteral("trainingsblock"))->SetValue(blockBeforePost_);
    if (trainblock.Active())
        trainblock.Requery();
}

void TorvServer::finishNewBlock(bool commit)
{
    if (commit) {
        try {
            blockTransaction_->Commit();
            blockTransaction_.reset();
            return;
        } catch (...) {
            blockTransaction_.reset();  // rolls back
            if (trainblock.Active())
                trainblock.Requery();
            throw;
        }
    }
    blockTransaction_.reset();
    // The unit goes back to having no block, so that the next save creates one again.
    if (daten.State() == dsInsert)
        daten.FieldByName(QStringLiteral("trainingsblock"))->SetValue(blockBeforePost_);
    if (trainblock.Active())
        trainblock.Requery();
}

void TorvServer::datenAfterPost(TDataSet* dataSet)
{
    blockmanRefreshed_ = false;
    if (blockTransaction_)
        finishNewBlock(true);
    bulkBlock_ = 0;
    noteBulkInsertOutcome();

    TField* block = dataSet->FieldByName(QStringLiteral("trainingsblock"));
    if (!block->IsNull() && !CheckBlockDate(block->AsInteger()))
        MessageDlg(LoadStr(msg::UnitAfterBlockDate), mtWarning, TMsgDlgButtons{mbOK});
    if (bulkDepth_ > 0) {
        bulkUnitsShown_ = true;  // the block's units and the navigator follow at the end
        return;
    }

    showSavedUnits(dataSet->FieldByName(QStringLiteral("dat_Id"))->AsInteger());
}

void TorvServer::showSavedUnits(int unitId)
{
    NavigatorView* navigator = View<NavigatorView>();
    if (navigator && navigator->XPButton9Down())
        navigator->ChangeNavItem();
    datenblockdetail.Close();
    datenblockdetail.Open();
    if (navigator) {
        if (unitId > 0)
            navigator->UnitChanged(unitId);
        else
            navigator->Button1Click(nullptr);
        navigator->selectCurrentUnit();
    }
}

// ---------------------------------------------------------------------------------------------
// Bulk mode.

void TorvServer::noteBulkInsertOutcome()
{
    // A new unit that passed its before-save rule and met no save error was saved.
    if (bulkInsertPending_)
        bulkInsertSaved_ = true;
    bulkInsertPending_ = false;
}

void TorvServer::endUnitBulkMode()
{
    noteBulkInsertOutcome();
    bulkUnit_.Close();
    bulkNextDay_.reset();
    bulkBlockNameParts_.clear();
    // Each refresh is owed once; a failing one does not keep the others from running.
    std::exception_ptr failure;
    auto run = [&failure](const std::function<void()>& refresh) {
        try {
            refresh();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    if (std::exchange(bulkTrainblock_, false))
        run([this] {
            if (!trainblock.Active())
                return;
            trainblock.Requery();
            // The current unit looks its block's name up again (it was saved before the block
            // was read).
            if (daten.Active() && daten.State() == dsBrowse)
                daten.Refresh();
        });
    if (std::exchange(bulkBlockman_, false)) {
        // As a save of one unit leaves it: read again on its first block, or back on the block
        // it showed when no unit was saved.
        const QVariant row = bulkInsertSaved_ ? QVariant() : bulkBlockmanRow_;
        run([this, row] { reopenBlockManagerAt(row); });
    }
    bulkBlockmanRow_ = QVariant();
    bulkInsertSaved_ = false;
    if (std::exchange(bulkUnitsShown_, false))
        run([this] { showSavedUnits(); });
    if (failure)
        std::rethrow_exception(failure);
}

TUnitBulkMode::TUnitBulkMode(TorvServer& server) : server_(server)
{
    ++server_.bulkDepth_;
}

TUnitBulkMode::~TUnitBulkMode()
{
    if (--server_.bulkDepth_ > 0)
        return;
    try {
        server_.endUnitBulkMode();
    } catch (...) {
        // A scope's end cannot throw: the failed refresh is shown as any handler's error is.
        HandleException(std::current_exception());
    }
}

void TorvServer::datenBeforeDelete(TDataSet* dataSet)
{
    noteUnitDeleting(dataSet->FieldByName(QStringLiteral("dat_Id"))->AsInteger(),
                     dataSet->FieldByName(QStringLiteral("Datum"))->AsDateTime(),
                     dataSet->FieldByName(QStringLiteral("Ort"))->AsString(),
                     dataSet->FieldByName(QStringLiteral("trainingsblock"))->AsInteger());
    // The unit's split rows, samples, equipment links and plan entries go with it
    // (deleterules.cpp).
    ownedRowsGone_.clear();
    deleteOwnedRows(*dataSet);
}

void TorvServer::datenAfterDelete(TDataSet*)
{
    readOwnedRowsAgain();
    const int block = deletedUnit_.Block;
    // Only a block that exists is offered for deletion (a unit without a block has none).
    const bool blockExists =
        block != 0 && !trainblock.Lookup(QStringLiteral("trb_id"), block, QStringLiteral("trb_id")).isNull();
    if (blockExists && IsBlockEmpty(block) &&
        MessageDlg(LoadStr(msg::DeleteEmptyBlock), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}) == mrYes) {
        if (trainblock.Locate(QStringLiteral("trb_id"), block)) {
            trainblock.Delete();
            deletedUnit_.BlockDeleted = true;
        }
        // The block manager's list no longer offers the deleted block.
        if (trainblockman.Active() && trainblockman.State() == dsBrowse) {
            const QVariant current =
                trainblockman.IsEmpty() ? QVariant() : trainblockman.FieldByName(QStringLiteral("trb_Id"))->Value();
            reopenBlockManagerAt(current.toInt() == block ? QVariant() : current);
        }
    }

    datenblockdetail.Close();
    datenblockdetail.Open();
    tellUnitDeleted();
}

// Before the unit's row goes: what it was, and which of the module's other open datasets over
// the units list it. Those are static (they keep a row deleted through another dataset until
// read again); the check runs while the row is still in the file.
void TorvServer::noteUnitDeleting(int id, TDateTime datum, const QString& ort, int block)
{
    deletedUnit_ = TDeletedUnit{id, datum, ort, block, false};
    deletedUnitHolders_.clear();
    const QString key = QStringLiteral("dat_Id");
    for (TDataSet* ds : dataSets_)
        if (ds != &daten && ds->Active() && ds->State() == dsBrowse && ds->FindField(key) &&
            !ds->Lookup(key, id, key).isNull())
            deletedUnitHolders_.push_back(ds);
}

// The unit is gone: the datasets that listed it read their rows again (keeping their current
// row where it is left), then every window that shows rows of the file is told.
void TorvServer::tellUnitDeleted()
{
    for (TDataSet* ds : std::exchange(deletedUnitHolders_, {}))
        if (ds->Active() && ds->State() == dsBrowse)
            ds->Refresh();
    TellUnitDeleted(deletedUnit_);
}

void TorvServer::datenAfterOpen(TDataSet*)
{
    if (NavigatorView* navigator = View<NavigatorView>())
        navigator->Button1Click(nullptr);
}

void TorvServer::datenCalcFields(TDataSet* dataSet)
{
    const int64_t metres = dataSet->FieldByName(QStringLiteral("Meter"))->AsLargeInt();
    const TDateTime duration = dataSet->FieldByName(QStringLiteral("Zeit"))->AsDateTime();
    const QVariant sport = dataSet->FieldByName(QStringLiteral("Sportart"))->Value();
    if (metres != 0 && duration != 0) {
        dataSet->FieldByName(QStringLiteral("minkm"))->SetAsDateTime(calcPace(duration, metres, sport.toInt()));
        dataSet->FieldByName(QStringLiteral("kmh"))->SetAsFloat(calcKmh(duration, metres));
    }

    TField* datum = dataSet->FieldByName(QStringLiteral("Datum"));
    if (!datum->IsNull())
        dataSet->FieldByName(QStringLiteral("Tag"))
            ->SetAsString(FormatDateTime(QStringLiteral("ddd"), datum->AsDateTime(), FormatSettings()) +
                          QStringLiteral("."));

    if (!sport.isNull()) {
        const QVariant speedName = sportUnitValue(*this, sport, "spo_speed", "unt_shortname");
        if (!speedName.isNull())
            dataSet->FieldByName(QStringLiteral("lSpeed"))
                ->SetAsString(QStringLiteral("km/h - ") + speedName.toString());
    }
    // Also without a sport (a new unit before one is chosen): the distance is read in metres then,
    // and the label says so.
    dataSet->FieldByName(QStringLiteral("lDistance"))->SetAsString(distanceUnit(*this, *dataSet).name);
}

void TorvServer::datenMeterGetText(TField* sender, QString& text, bool)
{
    if (sender->IsNull()) {
        text.clear();
        return;
    }
    const double factor = distanceFactor(*this, *sender->DataSet());
    // A real past the whole numbers (written past the program) is shown as stored.
    const double metres = IsBeyondWholeNumbers(sender->Value()) ? sender->AsFloat() : double(sender->AsLargeInt());
    // In the decimals a typed distance may have in the unit (16093 m read "10" miles, as the
    // navigator shows them, not "9.99972659667542").
    const double shown = metres * factor;
    const double scale = std::pow(10.0, metreDecimals(factor));
    const double rounded = std::round(shown * scale) / scale;
    text = FloatToStr(std::isfinite(rounded) && std::fabs(shown) < 1e15 ? rounded : shown, FormatSettings());
}

double TypedDistanceInMetres(const QString& text, double factor, const TField& field)
{
    double value = 0;
    if (!TryStrToFloat(text, value, FormatSettings()))
        throw EConvertError(
            tr("'%1' ist keine Zahl: Das Feld '%2' nimmt nur Zahlen auf.").arg(text.trimmed(), field.DisplayName()));
    const int resolved = metreDecimals(factor);
    const QString t = text.trimmed();
    const int separator = int(t.indexOf(FormatSettings().DecimalSeparator));
    if (separator >= 0 && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        int decimals = int(t.size()) - separator - 1;
        while (decimals > 0 && t[separator + decimals] == QLatin1Char('0'))
            --decimals;
        if (decimals > resolved)
            throw EConvertError(
                tr("'%1' ist feiner als ein ganzer Meter: Die Distanz wird in ganzen Metern gespeichert.").arg(t));
    }
    return value / factor;
}

void TorvServer::datenMeterSetText(TField* sender, const QString& text)
{
    if (text.isEmpty())
        return;
    // Handed over as a number, so that the field rounds it to whole metres and refuses a
    // distance beyond its range instead of storing a wrapped-around value.
    sender->SetAsFloat(TypedDistanceInMetres(text, distanceFactor(*this, *sender->DataSet()), *sender));
}

void TorvServer::datenSportartChange(TField* sender)
{
    // The controls of a field hear only of its own changes. A pasted unit or a template gets its
    // distance before its sport (the packet's field order), so the distance box would keep
    // showing metres (15500 for 15,5 km) until entered: the distance is written again, the same
    // metres, so that its controls show it in the new sport's unit.
    TDataSet& ds = *sender->DataSet();
    TField* meter = ds.FieldByName(QStringLiteral("Meter"));
    if (ds.Editing() && !meter->IsNull())
        meter->SetValue(meter->Value());
}

void TorvServer::configUserLabelGetText(TField* sender, QString& text, bool)
{
    text = sender->AsString();
    // The defaults the German template stores; a file made from it and opened with the English
    // interface shows the English defaults until the athlete names the fields.
    if (text == QStringLiteral("Eigener Text"))
        text = tr("Eigener Text");
    else if (text == QStringLiteral("Eigene Zahl"))
        text = tr("Eigene Zahl");
}

// ---------------------------------------------------------------------------------------------
// dsDaten.

void TorvServer::dsDatenDataChange(TDataSource*, TField* field)
{
    EntryWindowView* entry = View<EntryWindowView>();
    if (entry && entry->hasOwnFocus() && entry->Visible() && entry->splitPageShown())
        entry->updateZwSql();

    if (!entry || !entry->Visible() || !daten.Active())
        return;
    const bool editing = daten.Editing();
    // A file without units has no unit to colour the boxes by: they lose the colours of the unit
    // shown before (another file's), as a new unit's empty boxes have none.
    const bool noUnit = !editing && daten.IsEmpty();

    static const ColourRule rules[] = {
        {"Sportart", "cfg_spoFarbeEingabe", "spo_id", "spo_farbe", "DBLookupComboBox1"},
        {"Belastungsstufe", "cfg_belFarbeEingabe", "bel_id", "bel_farbe", "DBLookupComboBox3"},
        {"Belastungsart", "cfg_beaFarbeEingabe", "bea_id", "bea_farbe", "DBLookupComboBox4"},
        {"Form", "cfg_forFarbeEingabe", "for_id", "for_farbe", "DBLookupComboBox2"},
    };
    TDataSet* const lookups[] = {&sportart, &belStufe, &belArt, &form};
    for (size_t i = 0; i < std::size(rules); ++i) {
        const ColourRule& r = rules[i];
        // While a unit is edited a box takes the colour of what is chosen in it (a new unit's
        // empty box none), when that field changed or the unit was begun.
        if (editing && field && field->FieldName().compare(QString::fromLatin1(r.unitField), Qt::CaseInsensitive) != 0)
            continue;
        const QString control = QString::fromLatin1(r.control);
        // Each box is coloured once, with the colours it ends up with: the window's colour where
        // its colours are switched off (the font colour left as it is), else its row's colour
        // with a text colour that stands out from it, or for a row without one the window's
        // colour with black text.
        if (!config.Active() || !config.FieldByName(QString::fromLatin1(r.configSwitch))->AsBoolean()) {
            entry->setControlColors(control, clWindow, std::nullopt);
            continue;
        }
        // The lookup table moves to the unit's row, so that windows bound to it follow the
        // current unit. A lookup table whose row is being edited, or a unit being edited, is
        // only read: moving the table would save that half-typed row.
        const QVariant key = noUnit ? QVariant() : daten.FieldByName(QString::fromLatin1(r.unitField))->Value();
        TDataSet& lookup = *lookups[i];
        const QString keyColumn = QString::fromLatin1(r.keyColumn);
        const QString colourColumn = QString::fromLatin1(r.colourColumn);
        QVariant colour;
        if (!key.isNull() && lookup.Active()) {
            if (editing || lookup.Editing())
                colour = lookup.Lookup(keyColumn, key, colourColumn);
            else if (lookup.Locate(keyColumn, key))
                colour = lookup.FieldByName(colourColumn)->Value();
        }
        if (!colour.isNull() && colour.toLongLong() != -1) {
            const TColor c = TColor(colour.toLongLong());
            entry->setControlColors(control, c, ContrastTextColor(c));
        } else {
            entry->setControlColors(control, clWindow, clBlack);
        }
    }
    // The other views keep showing the unit as it was; they follow at the next change after the
    // save or cancel.
    if (editing || noUnit)
        return;

    if (mainTool() == TToolView::Equipment)
        showUnitEquipment();
    const MainWindowView* main = View<MainWindowView>();
    if (main && main->getNavigator() == TNavigatorView::Navigator) {
        if (NavigatorView* navigator = View<NavigatorView>())
            navigator->selectCurrentUnit();
    }
    if (mainTool() == TToolView::QuickStat) {
        if (QuickStatView* quickStat = View<QuickStatView>()) {
            if (quickStat->XPButton1Down())
                quickStat->XPButton1Click(nullptr);
            if (quickStat->XPButton2Down())
                quickStat->XPButton2Click(nullptr);
        }
    }
    if (EntryWindowView* shown = View<EntryWindowView>())
        shown->fillZwGrid();
}

void TorvServer::dsDatenStateChange(TDataSource*)
{
    if (mainTool() == TToolView::Equipment)
        showUnitEquipment();
}
