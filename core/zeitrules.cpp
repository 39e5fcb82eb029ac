// The rules of the split rows (zeit, dsZeit), of the block manager's training blocks
// (trainblockman, dstrainblockman) and of the training plans (Plan, plan_daten).
#include <QCoreApplication>
#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/language.h"
#include "core/orvdatabase.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "core/schemalinks.h"
#include "core/blockmanagerview.h"
#include "core/entrywindowview.h"
#include "core/navigatorview.h"
#include "core/planmanagerview.h"
#include "core/spliteditview.h"
#include "core/views.h"
#include "platform/db/query.h"
#include "platform/vcl/dialogs.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

int64_t msOf(TDateTime t)
{
    return Round(t * kMsPerDay);
}

// Milliseconds of the time of day of a duration (durations are below one day).
int64_t timeOfDayMs(TDateTime t)
{
    return msOf(TimeOf(t));
}

// Whether the field reads 0 when empty (a number or a time): it needs no look whether it is.
bool zeroWhenEmpty(const TField* f)
{
    switch (f->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return true;
    default:
        return false;
    }
}

int intOf(const TField* f)
{
    return !zeroWhenEmpty(f) && f->IsNull() ? 0 : f->AsInteger();
}

// A unit's metres as the sums count them: whole, also past 2,147,483,647.
int64_t metresOf(const TField* f)
{
    return !zeroWhenEmpty(f) && f->IsNull() ? 0 : f->AsLargeInt();
}

}  // namespace

// The derived values of every split row, computed in one pass over the rows in the split
// query's order. Each row's values depend on the row before it, so computing a row on its own
// (as a grid draws or a locate fetches it) would take whatever row was computed last as its
// predecessor; the rows are found here by their bookmarks instead (two rows alike in every
// column are still two rows, each with its own predecessor).
struct TorvSplitChain {
    using Values = TorvSplitValues;
    bool valid = false;
    // The dataset whose rows the chain was worked out from, and the state of zeit last heard of.
    const TDataSet* source = nullptr;
    TDataSetState zeitState = dsInactive;
    std::vector<Values> rows;
    // Each row's bookmark: a walk finds the row it asks for next by one comparison, and a chain
    // of many rows costs no allocation per row.
    TBookmarkList bookmarks;
    // (hash of a row's bookmark, row), ordered: made at the first search for a row out of the
    // chain's order, in one allocation.
    std::vector<std::pair<size_t, int>> index;
    size_t next = 0;  // the row after the one found last: a walk asks for it next

    // The row of a bookmark, -1 when the chain does not hold it.
    int find(const std::vector<int64_t>& bookmark)
    {
        if (next < rows.size() && bookmarks.holdsAt(next, bookmark))
            return int(next++);
        if (next > 0 && next <= rows.size() && bookmarks.holdsAt(next - 1, bookmark))
            return int(next - 1);  // the row found last, computed again
        if (index.size() != rows.size()) {
            index.clear();
            index.reserve(rows.size());
            for (size_t r = 0; r < rows.size(); ++r)
                index.emplace_back(bookmarks.hashAt(r), int(r));
            std::sort(index.begin(), index.end());
        }
        const size_t hash = qHashRange(bookmark.begin(), bookmark.end());
        auto it = std::lower_bound(index.begin(), index.end(), std::pair<size_t, int>(hash, -1));
        // Of two rows under one bookmark the later one is found, as it was added last.
        int found = -1;
        for (; it != index.end() && it->first == hash; ++it)
            if (bookmarks.holdsAt(size_t(it->second), bookmark))
                found = it->second;
        if (found < 0)
            return -1;
        next = size_t(found) + 1;
        return found;
    }
    void add(const std::vector<int64_t>& bookmark, Values v)
    {
        bookmarks.add(bookmark);
        rows.push_back(std::move(v));
    }
    void reserve(size_t count)
    {
        rows.reserve(count);
        bookmarks.reserve(count);
    }
    void clear()
    {
        rows.clear();
        bookmarks.clear();
        index.clear();
        next = 0;
    }
};

namespace {

// The derived values of split rows handed over one after another in the query's order, from
// their stored Zwischenzeit, Meter and HDiff: the chain's pass and the one-pass readers share it.
class SplitSteps {
public:
    explicit SplitSteps(TorvServer& server) : server_(server) {}
    TorvSplitValues next(const TField* zwischenzeit, const TField* meter, const TField* hdiff)
    {
        const int64_t ms = msOfRow(zwischenzeit);
        const int meters = intOf(meter);
        const int height = intOf(hdiff);
        TorvSplitValues v;
        if (first_) {
            if (meters != 0 && (IsDayOrLonger(ms / kMsPerDay) || timeOfDayMs(ms / kMsPerDay) != 0)) {
                const TDateTime t = ms / kMsPerDay;
                v.minkm = pace(t, meters);
                v.kmh = kmh(t, meters);
                v.split = t;
                v.steigung = Percent(0, meters);
                v.splitmeter = meters;
            }
        } else {
            const int dm = meters - prevMeter_;
            if (dm != 0) {
                const int64_t dtMs = ms - prevMs_;
                const TDateTime dt = dtMs / kMsPerDay;
                v.minkm = pace(dt, dm);
                v.split = dt;
                v.hdiffpkt = height - prevHeight_;
                v.steigung = Percent(v.hdiffpkt, dm);
                v.splitmeter = dm;
                v.kmh = dtMs != 0 ? QVariant(kmh(dt, dm)) : QVariant();
            }
        }
        first_ = false;
        prevMs_ = ms;
        prevMeter_ = meters;
        prevHeight_ = height;
        return v;
    }

    // Takes the row as the one before the next without working out its values (they are known).
    void follow(const TField* zwischenzeit, const TField* meter, const TField* hdiff)
    {
        first_ = false;
        prevMs_ = msOfRow(zwischenzeit);
        prevMeter_ = intOf(meter);
        prevHeight_ = intOf(hdiff);
    }

private:
    // A split of a day or more (written by another program) counts all its hours, as a block's
    // summed time does; a shorter one is worked out as a unit's time is.
    TDateTime pace(TDateTime t, int meters)
    {
        return IsDayOrLonger(t) ? server_.calcTotalPaceFactor(t, meters, 1.0) : server_.calcPaceFactor(t, meters, 1.0);
    }
    double kmh(TDateTime t, int meters)
    {
        return IsDayOrLonger(t) ? server_.calcTotalKmh(t, meters) : server_.calcKmh(t, meters);
    }

    static int64_t msOfRow(const TField* zwischenzeit)
    {
        return !zeroWhenEmpty(zwischenzeit) && zwischenzeit->IsNull() ? 0 : msOf(zwischenzeit->AsFloat());
    }

    TorvServer& server_;
    bool first_ = true;
    int64_t prevMs_ = 0;
    int prevMeter_ = 0;
    int prevHeight_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Split rows.

void TorvServer::zeitBeforeInsert(TDataSet* dataSet)
{
    // The split being left is stored first (its store switches the calculation on again); the
    // new one is entered with the calculation off.
    dataSet->CheckBrowseMode();
    zeitCalcEnabled = false;
}

void TorvServer::zeitBeforeEdit(TDataSet*)
{
    zeitCalcEnabled = false;
}

void TorvServer::zeitBeforeCancel(TDataSet*)
{
    zeitCalcEnabled = true;
}

void TorvServer::zeitNewRecord(TDataSet* dataSet)
{
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* f = dataSet->Field(i);
        if (!f->DefaultExpression().isEmpty())
            f->SetAsString(f->DefaultExpression());
    }
}

void TorvServer::zeitBeforePost(TDataSet* dataSet)
{
    dataSet->FieldByName(QStringLiteral("zei_Id"))->SetValue(daten.FieldByName(QStringLiteral("dat_Id"))->Value());
}

void TorvServer::zeitAfterPost(TDataSet*)
{
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->updateZwSql();
    zeitCalcEnabled = true;
    if (splitChain_)
        splitChain_->valid = false;
    zeit.First();
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->fillZwGrid();
    showUnitSplits();
}

void TorvServer::showUnitSplits()
{
    NavigatorView* navigator = View<NavigatorView>();
    if (!navigator || !daten.Active() || daten.IsEmpty() || daten.State() == dsInsert)
        return;
    const int id = daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger();
    TQuery q;
    q.SetConnection(&orvDB);
    q.SetSQLText(QStringLiteral("SELECT TOP 1 zei_Id FROM zeit WHERE zei_Id = ") + QString::number(id));
    q.Open();
    const bool hasSplits = !q.IsEmpty();
    q.Close();
    // The list is read again only when it draws the unit otherwise: a split saved beside others
    // costs no refill.
    const std::optional<bool> shown = navigator->unitShownWithSplits(id);
    if (shown && *shown == hasSplits)
        return;
    navigator->Button1Click(nullptr);
    navigator->selectCurrentUnit();
}

void TorvServer::zeitAfterDelete(TDataSet*)
{
    if (splitChain_)
        splitChain_->valid = false;
    zeit.First();
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->updateZwSql();
    QCoreApplication::processEvents();
    zeit.First();
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->updateZwSql();
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->fillZwGrid();
    if (EntryWindowView* entry = View<EntryWindowView>())
        entry->repaintZwGrid();
    showUnitSplits();
}

void TorvServer::zeitCalcFields(TDataSet* dataSet)
{
    if (!zeitCalcEnabled)
        return;
    TDataSet& ds = *dataSet;
    TField* meter = ds.FieldByName(QStringLiteral("Meter"));
    TField* calc = ds.FieldByName(QStringLiteral("unt_calc"));
    ds.FieldByName(QStringLiteral("zei_distance"))->SetAsFloat(intOf(meter) * (calc->IsNull() ? 0.0 : calc->AsFloat()));

    if (!splitChain_)
        splitChain_ = std::make_shared<TorvSplitChain>();
    TorvSplitChain& chain = *splitChain_;
    const TBookmark key = ds.GetBookmark();
    if (key.IsNull())
        return;  // a row that is not among the query's rows (not posted yet)
    int found = chain.find(key.key);
    // A filtered query shows fewer rows than the chain holds: the chain stays that of all rows.
    const bool countChanged = !ds.Filtered() && int(chain.rows.size()) != ds.RecordCount();
    TorvSplitValues first;
    const TorvSplitValues* values = nullptr;
    if (!chain.valid || countChanged || found < 0) {
        TField* z = ds.FieldByName(QStringLiteral("Zwischenzeit"));
        TField* h = ds.FieldByName(QStringLiteral("HDiff"));
        if (key == ds.FirstStoredBookmark()) {
            // The first row's values follow from it alone. An open works them out for its
            // first row only: the pass over every row waits for the first use of a later one,
            // and a fill that walks every row keeps the chain it works out (forEachSplitRow).
            first = SplitSteps(*this).next(z, meter, h);
            values = &first;
        } else {
            // One pass over the stored rows, in the query's order; the query does not move.
            chain.clear();
            chain.reserve(size_t(ds.RecordCount()));
            SplitSteps steps(*this);
            ds.ForEachStoredRow([&](const TBookmark& row, bool) { chain.add(row.key, steps.next(z, meter, h)); },
                                {z, meter, h});
            chain.valid = true;
            chain.source = dataSet;
            found = chain.find(key.key);
            if (found < 0)
                return;
        }
    }
    const TorvSplitChain::Values& v = values ? *values : chain.rows[size_t(found)];
    ds.FieldByName(QStringLiteral("minkm"))->SetAsDateTime(v.minkm);
    ds.FieldByName(QStringLiteral("kmh"))->SetValue(v.kmh);
    ds.FieldByName(QStringLiteral("Split"))->SetAsDateTime(v.split);
    ds.FieldByName(QStringLiteral("zei_hdiffpkt"))->SetAsInteger(v.hdiffpkt);
    ds.FieldByName(QStringLiteral("zei_steigung"))->SetAsFloat(v.steigung);
    ds.FieldByName(QStringLiteral("zei_splitmeter"))->SetAsInteger(v.splitmeter);
}

void TorvServer::forEachSplitRow(TDataSet& rows, std::vector<TField*> reads,
                                 const std::function<void(const TBookmark&, const TorvSplitValues*)>& each)
{
    if (!rows.Active())
        return;
    TField* z = rows.FieldByName(QStringLiteral("Zwischenzeit"));
    TField* meter = rows.FieldByName(QStringLiteral("Meter"));
    TField* h = rows.FieldByName(QStringLiteral("HDiff"));
    for (TField* f : {z, meter, h})
        if (std::find(reads.begin(), reads.end(), f) == reads.end())
            reads.push_back(f);
    // The derived values are those of all stored rows, as the chain works them out whatever the
    // filter; `each` gets the visible ones.
    const bool computed = zeitCalcEnabled;
    SplitSteps steps(*this);
    // The chain the calculated fields worked out from these very rows gives each row's values
    // as they show them (found in order, without a search); a row it does not hold is worked
    // out from the one before.
    TorvSplitChain* chain =
        computed && splitChain_ && splitChain_->valid && splitChain_->source == &rows ? splitChain_.get() : nullptr;
    if (chain)
        chain->next = 0;
    // Without a chain of the split query's rows, the values worked out here are kept as theirs:
    // the walk covers every stored row in the query's order, as the chain's own pass does, and
    // the rows' calculated fields then find them (an open works out its first row's values only).
    TorvSplitChain built;
    const bool build = computed && !chain && &rows == &zeit;
    if (build)
        built.reserve(size_t(rows.RecordCount()));
    rows.ForEachStoredRow(
        [&](const TBookmark& row, bool visible) {
            const int known = chain ? chain->find(row.key) : -1;
            if (known >= 0) {
                steps.follow(z, meter, h);
                if (visible)
                    each(row, &chain->rows[size_t(known)]);
                return;
            }
            TorvSplitValues v = steps.next(z, meter, h);
            if (visible)
                each(row, computed ? &v : nullptr);
            if (build)
                built.add(row.key, std::move(v));
        },
        reads, TUnreadRows::Keep);
    // Kept unless a chain was worked out meanwhile (a calculated field read by `each`).
    if (build && !(splitChain_ && splitChain_->valid)) {
        if (!splitChain_)
            splitChain_ = std::make_shared<TorvSplitChain>();
        const TDataSetState state = splitChain_->zeitState;
        *splitChain_ = std::move(built);
        splitChain_->zeitState = state;
        splitChain_->valid = true;
        splitChain_->source = &rows;
    }
}

namespace {

// Factor of the unit the split dialog names its distance in: the caption of its label (Label2,
// "Meter") is the name of a row of the units table. The distance is stored and typed in metres,
// also for a kilometre sport: a split of 1000 m shows and is typed as "1000". 1 when no unit has
// that name (the English caption "Metres") or its factor is unusable.
double splitDistanceFactor(TorvServer& server)
{
    const SplitEditView* dialog = View<SplitEditView>();
    const QString name = dialog ? dialog->distanceCaption() : QStringLiteral("Meter");
    if (!server.distancespeed.Active())
        return 1.0;
    const QVariant factor = server.distancespeed.Lookup(QStringLiteral("unt_name"), name, QStringLiteral("unt_calc"));
    if (factor.isNull() || !factor.isValid())
        return 1.0;
    const double f = factor.toDouble();
    return std::isfinite(f) && f > 0 ? f : 1.0;
}

}  // namespace

void TorvServer::zeitMeterGetText(TField* sender, QString& text, bool)
{
    if (sender->IsNull()) {
        text.clear();
        return;
    }
    text = FloatToStr(sender->AsInteger() * splitDistanceFactor(*this));
}

void TorvServer::zeitMeterSetText(TField* sender, const QString& text)
{
    if (text.isEmpty())
        return;
    // Rounded to whole metres by the field, which also refuses a distance beyond its range.
    sender->SetAsFloat(TypedDistanceInMetres(text, splitDistanceFactor(*this), *sender));
}

void TorvServer::dsZeitStateChange(TDataSource*)
{
    // Rows are read anew or change: the derived values are computed again at the next use. An
    // open works out its first row's values (and, filtered, the chain) before it tells of its new
    // state; the close before it cleared the chain before, so a chain of zeit's rows found valid
    // then is that of the rows just opened.
    if (splitChain_) {
        TorvSplitChain& chain = *splitChain_;
        const bool opened = chain.zeitState == dsInactive && zeit.State() == dsBrowse;
        if (!(opened && chain.source == &zeit))
            chain.valid = false;
        chain.zeitState = zeit.State();
    }
    if (SplitEditView* dialog = View<SplitEditView>())
        dialog->setPostEnabled(zeit.Editing());
}

void TorvServer::dsZeitDataChange(TDataSource*, TField*)
{
    SplitEditView* dialog = View<SplitEditView>();
    if (dialog && dialog->Visible())
        dialog->clearTime();
}

// ---------------------------------------------------------------------------------------------
// Training blocks of the block manager.

namespace {

// A duration total with all its hours ("26:30:00"): a block's total may pass a day.
QString totalTimeText(int64_t ms)
{
    const int64_t seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void TorvServer::trainblockmanNewRecord(TDataSet* dataSet)
{
    dataSet->FieldByName(QStringLiteral("trb_created"))->SetAsDateTime(Date());
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* f = dataSet->Field(i);
        if (!f->DefaultExpression().isEmpty())
            f->SetAsString(f->DefaultExpression());
    }
}

void TorvServer::trainblockmanBeforePost(TDataSet* dataSet)
{
    if (dataSet->State() != dsInsert)
        return;
    // Above every block in the file at this moment (the block datasets read snapshots, and the
    // unit rules add blocks of their own) and every block a unit names: units whose block is gone
    // are not taken over by the new one.
    dataSet->FieldByName(QStringLiteral("trb_Id"))
        ->SetAsInteger(int(NewKeyOf(orvDB, QStringLiteral("TRAININGSBLOCK"), QStringLiteral("trb_Id"))));
}

void TorvServer::trainblockmanAfterPost(TDataSet* dataSet)
{
    // The navigator's block tree shows the block's name and units as saved.
    NavigatorView* navigator = View<NavigatorView>();
    if (navigator && navigator->XPButton9Down())
        navigator->ChangeNavItem();
    if (!CheckBlockDate(dataSet->FieldByName(QStringLiteral("trb_Id"))->AsInteger())) {
        MessageDlg(LoadStr(msg::BlockDateCheck), mtWarning, TMsgDlgButtons{mbOK});
        throw EAbort();
    }
}

void TorvServer::dstrainblockmanDataChange(TDataSource*, TField*)
{
    BlockManagerView* blockman = View<BlockManagerView>();
    if (!blockman)
        return;
    blockman->UpdateListView();
    int64_t meters = 0;
    int64_t ms = 0;
    TDataSet& units = trainblockman_detail;
    if (units.Active()) {
        units.DisableControls();
        try {
            TField* m = units.FieldByName(QStringLiteral("Meter"));
            TField* z = units.FieldByName(QStringLiteral("Zeit"));
            for (units.First(); !units.Eof(); units.Next()) {
                meters += metresOf(m);
                if (!z->IsNull())
                    ms += msOf(z->AsFloat());
            }
        } catch (...) {
            units.EnableControls();
            throw;
        }
        units.EnableControls();
    }
    blockman->setTotals(QString::number(meters), totalTimeText(ms));
}

// ---------------------------------------------------------------------------------------------
// Training plans.

namespace {

// The plan manager's totals, the distance in the unit of the weekly and monthly statistics and
// labelled by that unit's name: a new or empty plan reads "0" in it too, so that the label does
// not change with whether a plan holds units.
void showPlanTotals(TorvServer& s, int64_t meters, int64_t ms)
{
    PlanManagerView* manager = View<PlanManagerView>();
    if (!manager)
        return;
    const QVariant unitId =
        s.config.Active() ? s.config.FieldByName(QStringLiteral("cfg_wochenmonatUnt"))->Value() : QVariant();
    double factor = 1.0;
    QString unitName;
    if (s.distancespeed.Active() && unitId.isValid() && !unitId.isNull()) {
        const QVariant calc = s.distancespeed.Lookup(QStringLiteral("unt_id"), unitId, QStringLiteral("unt_calc"));
        if (calc.isValid() && !calc.isNull())
            factor = calc.toDouble();
        unitName = s.distancespeed.Lookup(QStringLiteral("unt_id"), unitId, QStringLiteral("unt_Name")).toString();
    }
    manager->setEdit1(FloatToStr(double(meters) * factor));
    if (!unitName.isEmpty())
        manager->setLabel4(unitName + QLatin1Char(':'));
    manager->setEdit2(MsToTimeStr(ms));
    manager->setTotalMeters(meters);
    manager->checkPopupMenu6First();
}

}  // namespace

void TorvServer::dsPlanDataChange(TDataSource*, TField*)
{
    if (!plan_daten.Active())
        return;
    if (Plan.State() == dsInsert) {
        // A new plan holds no units yet: it shows none and its own totals, as it will once saved,
        // rather than those of the plan shown before.
        plan_daten.SetFilter(QStringLiteral("pld_PlanId = -1"));
        plan_daten.SetFiltered(true);
        showPlanTotals(*this, 0, 0);
        return;
    }
    if (Plan.IsEmpty()) {
        showPlanTotals(*this, 0, 0);
        if (PlanManagerView* manager = View<PlanManagerView>())
            manager->setEdit2(QStringLiteral("00:00:00"));
        return;
    }
    const QString unitsOfPlan =
        QStringLiteral("pld_PlanId = ") + QString::number(Plan.FieldByName(QStringLiteral("pla_ID"))->AsInteger());
    // Typing into a plan's fields changes the plan, not which units it holds: its units and totals
    // stay shown as they are, the row the user chose among them too.
    if (Plan.State() == dsEdit && plan_daten.Filtered() && plan_daten.Filter() == unitsOfPlan)
        return;
    // The plan's units and totals are the plan manager's: they are read while it is open (a plan
    // of years holds thousands of units, and the open of a database moves to the first plan).
    PlanManagerView* manager = View<PlanManagerView>();
    readPlanUnits(manager ? QVariant(Plan.FieldByName(QStringLiteral("pla_ID"))->AsInteger()) : QVariant());
    plan_daten.SetFilter(unitsOfPlan);
    plan_daten.SetFiltered(true);
    if (!manager)
        return;
    int64_t meters = 0;
    int64_t ms = 0;
    TField* m = plan_daten.FieldByName(QStringLiteral("Meter"));
    TField* z = plan_daten.FieldByName(QStringLiteral("Zeit"));
    {
        // The plan manager's list is told once, when the sums are done.
        const TControlsDisabled quiet(plan_daten);
        for (plan_daten.First(); !plan_daten.Eof(); plan_daten.Next()) {
            meters += metresOf(m);
            if (!z->IsNull())
                ms += timeOfDayMs(z->AsFloat());
        }
    }
    showPlanTotals(*this, meters, ms);
}

void TorvServer::readPlanUnits(const QVariant& plan)
{
    TParameter* param = plan_daten.ParamByName(QStringLiteral("plan"));
    const QVariant held = param->Value();
    if (held.isNull() == plan.isNull() && (plan.isNull() || held.toInt() == plan.toInt()))
        return;
    param->SetValue(plan);
    if (!plan_daten.Active())
        return;
    plan_daten.CheckBrowseMode();
    plan_daten.Requery();
}

void TorvServer::dsPlanStateChange(TDataSource*)
{
    if (PlanManagerView* manager = View<PlanManagerView>())
        manager->setPostButtonsEnabled(Plan.Editing());
}

void TorvServer::dsPlan_datenStateChange(TDataSource*)
{
    if (PlanManagerView* manager = View<PlanManagerView>())
        manager->setUnitButtonsEnabled(plan_daten.Editing());
}

void TorvServer::plan_datenBeforePost(TDataSet* dataSet)
{
    TField* realised = dataSet->FieldByName(QStringLiteral("pld_realisiert"));
    if (realised->IsNull() || !realised->AsBoolean())
        return;
    const QVariant formId = dataSet->FieldByName(QStringLiteral("Form"))->Value();
    if (!formId.isValid() || formId.isNull())
        return;
    const QVariant planning = form.Lookup(QStringLiteral("for_id"), formId, QStringLiteral("for_planung"));
    if (!planning.isValid() || planning.isNull() || !planning.toBool())
        return;
    const QString name = dataSet->FieldByName(QStringLiteral("formName"))->AsString();
    if (MessageDlg(Format(LoadStr(msg::SetFormToTraining), {name}), mtConfirmation, mbYesNo) == mrYes)
        dataSet->FieldByName(QStringLiteral("Form"))->SetAsInteger(1);  // the training form
}

void TorvServer::plan_datenCalcFields(TDataSet* dataSet)
{
    TDataSet& ds = *dataSet;
    TField* meter = ds.FieldByName(QStringLiteral("Meter"));
    TField* zeitField = ds.FieldByName(QStringLiteral("Zeit"));
    const int64_t metres = metresOf(meter);
    if (metres != 0 && !zeitField->IsNull() && zeitField->AsFloat() != 0) {
        const TDateTime t = zeitField->AsFloat();
        ds.FieldByName(QStringLiteral("minkm"))
            ->SetAsDateTime(calcPace(t, metres, intOf(ds.FieldByName(QStringLiteral("Sportart")))));
        ds.FieldByName(QStringLiteral("kmh"))->SetAsFloat(calcKmh(t, metres));
    }
    TField* datum = ds.FieldByName(QStringLiteral("Datum"));
    if (datum->IsNull())
        return;
    const TDateTime day = datum->AsDateTime();
    // The ISO week with the year it belongs to: 01.01.2027 lies in week 53 of 2026, "53.26",
    // and the plan print groups the whole week under one header.
    int weekYear = 0;
    const int week = WeekOfTheYear(day, weekYear);
    ds.FieldByName(QStringLiteral("Woche"))
        ->SetAsString(QString::number(week) + QLatin1Char('.') +
                      QStringLiteral("%1").arg(((weekYear % 100) + 100) % 100, 2, 10, QLatin1Char('0')));
    // Fixed German abbreviations, whatever the user's locale: the plan print is laid out for them.
    static const char* const kDays[] = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
    ds.FieldByName(QStringLiteral("Tag"))->SetAsString(QString::fromLatin1(kDays[DayOfWeek(day) - 1]));
}
