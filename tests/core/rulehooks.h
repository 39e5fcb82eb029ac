/*
 * Stands in for the program's windows so that rule tests can see what the data module asks of
 * them. Each nested struct implements one view interface and forwards to its owner: refresh calls
 * append a name to calls, setters store their argument in a public field, and getters return a
 * public field the test has set. attach registers the entry window, split dialog and calendar; the
 * three ViewPresence members register the managers while switched on; detach unregisters the three
 * and sets the presences to false. RulesTest builds one on the fixture's server, attaches it in
 * SetUp and runs each test under German number formats.
 */
#pragma once
// The data module on an athlete database with the windows that the split, block, plan and
// manager rules refresh replaced by recorders. The recorder's split refresh reads the current
// unit's split rows as the entry window does, so the rules see rows in the window's order.
#include <QStringList>

#include "core/besttimemanagerview.h"
#include "core/blockmanagerview.h"
#include "core/diarycalendarview.h"
#include "core/entrywindowview.h"
#include "core/equipmentmanagerview.h"
#include "core/planmanagerview.h"
#include "core/routemanagerview.h"
#include "core/spliteditview.h"
#include "core/toolscatalogueview.h"
#include "core/views.h"
#include "platform/db/query.h"
#include "tests/core/dbserverfixture.h"
#include "tests/core/viewpresence.h"

class RecordingViewHooks {
public:
    // Only a reference is kept, so the server must outlive these hooks; the destructor unregisters
    // the views before their storage goes away.
    explicit RecordingViewHooks(TorvServer& server) : server_(server) {}
    ~RecordingViewHooks() { detach(); }

    // Registers the views that always exist here: the entry window, the split dialog (hidden
    // until zwDialogVisible) and the diary calendar. The managers exist while switched on.
    void attach()
    {
        RegisterView<EntryWindowView>(&entry_);
        RegisterView<SplitEditView>(&splitDialog_);
        RegisterView<DiaryCalendarView>(&calendar_);
    }
    void detach()
    {
        UnregisterView<EntryWindowView>(&entry_);
        UnregisterView<SplitEditView>(&splitDialog_);
        UnregisterView<DiaryCalendarView>(&calendar_);
        // Sets the optional windows to false as well, so that a following attach starts with only
        // the three fixed views.
        blockman = false;
        trainForm = false;
        managers = false;
    }

    // The entry window's split refresh: the current unit's split rows in the window's order.
    void eingabeUpdateZwSql()
    {
        // The name is recorded before the query runs, so calls shows the refresh even when the
        // query finds no rows.
        calls << "updateZwSql";
        // Works on the server's own zeit dataset, so the rules read exactly the rows this refresh
        // leaves open.
        TQuery& zeit = server_.zeit;
        // Closed first so the SQL can be replaced; the dataset is reopened with the new text
        // below.
        zeit.Close();
        // The key comes from the current daten record's dat_Id, so daten must be open on a unit;
        // rows are ordered by metre mark and then by split time.
        zeit.SetSQL({"SELECT zeit.*,unit.unt_shortName,unit.unt_Name,unit.unt_calc FROM ((zeit INNER JOIN daten on "
                     "(daten.dat_id = zeit.zei_id)) inner join sportart on (daten.sportart = sportart.spo_id)) "
                     "inner join unit on (sportart.spo_distance = unit.unt_id) ",
                     "Where (zei_id = " + server_.daten.FieldByName("dat_Id")->AsString() + ") ",
                     " ORDER by zeit.meter,zwischenzeit"});
        zeit.Open();
        // Leaves the cursor on the first split row, where the rules begin reading.
        zeit.First();
    }

    // Every recorded call in the order it happened, e.g. "updateZwSql", "fillZwGrid", "blockTotals
    // 15,5 km 1:07:30".
    QStringList calls;
    bool zwDialogVisible = false;
    bool postEnabled = false;
    QString planEdit1, planEdit2, planLabel4;
    // -1 until the plan window has been given a total, so a test can tell that no total was set
    // from a total of 0.
    qint64 planMeters = -1;
    bool planPostButtons = false;
    bool planUnitButtons = false;
    // Returned by the calendar's selectedDay; 0 until a test sets a day.
    TDateTime selectedDay = 0;

private:
    // Reports itself hidden, unfocused and without the split page, so rules that depend on those
    // states take their hidden-window path.
    struct Entry : EntryWindowView {
        RecordingViewHooks& r;
        explicit Entry(RecordingViewHooks& owner) : r(owner) {}
        bool Visible() const override { return false; }
        bool hasOwnFocus() const override { return false; }
        bool splitPageShown() const override { return false; }
        void updateZwSql() override { r.eingabeUpdateZwSql(); }
        void fillZwGrid() override { r.calls << "fillZwGrid"; }
        void repaintZwGrid() override { r.calls << "repaintZwGrid"; }
        // Colour changes are accepted and ignored; no test reads them.
        void setControlColors(const QString&, TColor, std::optional<TColor>) override {}
        // What only the imports ask of it.
        bool hrmTabActive() const override { return false; }
        void showSplitTab() override {}
        void leaveTimeAndPulse() override {}
    };
    struct SplitDialog : SplitEditView {
        RecordingViewHooks& r;
        explicit SplitDialog(RecordingViewHooks& owner) : r(owner) {}
        bool Visible() const override { return r.zwDialogVisible; }
        void setPostEnabled(bool enabled) override { r.postEnabled = enabled; }
        void clearTime() override { r.calls << "clearTime"; }
        // Matches the unit the template databases hold under the name "Meter" with unt_type 1.
        QString distanceCaption() const override { return QStringLiteral("Meter"); }
    };
    struct Blockman : BlockManagerView {
        RecordingViewHooks& r;
        explicit Blockman(RecordingViewHooks& owner) : r(owner) {}
        void UpdateListView() override { r.calls << "UpdateListView"; }
        void setTotals(const QString& distance, const QString& time) override
        {
            r.calls << "blockTotals " + distance + " " + time;
        }
    };
    struct TrainForm : PlanManagerView {
        RecordingViewHooks& r;
        explicit TrainForm(RecordingViewHooks& owner) : r(owner) {}
        void setEdit1(const QString& text) override { r.planEdit1 = text; }
        void setEdit2(const QString& text) override { r.planEdit2 = text; }
        void setLabel4(const QString& text) override { r.planLabel4 = text; }
        void setTotalMeters(qint64 meters) override { r.planMeters = meters; }
        void checkPopupMenu6First() override { r.calls << "checkPopupMenu6"; }
        void setPostButtonsEnabled(bool enabled) override { r.planPostButtons = enabled; }
        void setUnitButtonsEnabled(bool enabled) override { r.planUnitButtons = enabled; }
    };
    struct EqManager : EquipmentManagerView {
        RecordingViewHooks& r;
        explicit EqManager(RecordingViewHooks& owner) : r(owner) {}
        void fillTreeView() override { r.calls << "eq.fillTreeView"; }
        void showUsage() override { r.calls << "eq.showUsage"; }
        void synchronizeOverview() override { r.calls << "eq.synchronizeOverview"; }
    };
    struct StrManager : RouteManagerView {
        RecordingViewHooks& r;
        explicit StrManager(RecordingViewHooks& owner) : r(owner) {}
        void fillTreeView() override { r.calls << "str.fillTreeView"; }
        void synchronizeOverview() override { r.calls << "str.synchronizeOverview"; }
        void refreshChart() override { r.calls << "str.chart"; }
    };
    struct Bestzeit : BestTimeManagerView {
        RecordingViewHooks& r;
        explicit Bestzeit(RecordingViewHooks& owner) : r(owner) {}
        void fillTreeView() override { r.calls << "bes.fillTreeView"; }
        void synchronizeOverview() override { r.calls << "bes.synchronizeOverview"; }
    };
    struct Formeln : ToolsCatalogueView {
        RecordingViewHooks& r;
        explicit Formeln(RecordingViewHooks& owner) : r(owner) {}
        void navigate(const QString& fileName) override { r.calls << "navigate " + fileName; }
    };
    struct Calendar : DiaryCalendarView {
        RecordingViewHooks& r;
        explicit Calendar(RecordingViewHooks& owner) : r(owner) {}
        TDateTime selectedDay() const override { return r.selectedDay; }
    };

    // Declared before the views and presences, so it is bound before any of them is built.
    TorvServer& server_;
    Entry entry_{*this};
    SplitDialog splitDialog_{*this};
    Blockman blockman_{*this};
    TrainForm trainForm_{*this};
    EqManager eqManager_{*this};
    StrManager strManager_{*this};
    Bestzeit bestzeit_{*this};
    Formeln formeln_{*this};
    Calendar calendar_{*this};

public:
    // The windows that exist only while switched on (declared after the views they register).
    ViewPresence blockman{[this] { RegisterView<BlockManagerView>(&blockman_); },
                          [this] { UnregisterView<BlockManagerView>(&blockman_); }};
    ViewPresence trainForm{[this] { RegisterView<PlanManagerView>(&trainForm_); },
                           [this] { UnregisterView<PlanManagerView>(&trainForm_); }};
    // The equipment, route, best time and tools views are switched together, as one presence.
    ViewPresence managers{[this] {
                              RegisterView<EquipmentManagerView>(&eqManager_);
                              RegisterView<RouteManagerView>(&strManager_);
                              RegisterView<BestTimeManagerView>(&bestzeit_);
                              RegisterView<ToolsCatalogueView>(&formeln_);
                          },
                          [this] {
                              UnregisterView<EquipmentManagerView>(&eqManager_);
                              UnregisterView<RouteManagerView>(&strManager_);
                              UnregisterView<BestTimeManagerView>(&bestzeit_);
                              UnregisterView<ToolsCatalogueView>(&formeln_);
                          }};
};

// Fixture for the rule tests: the data module on a test database plus the recording hooks.
class RulesTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // Registers the views only after the base fixture has set up the server they read.
        views.attach();
        // The current formats are saved here and restored in TearDown, so German settings do not
        // leak into other tests.
        savedSettings = FormatSettings();
        FormatSettings() = GermanFormatSettings();
    }
    void TearDown() override
    {
        FormatSettings() = savedSettings;
        // Clears any clock a test fixed through SetClock before the base teardown runs.
        SetClock({});
        DataModuleTest::TearDown();
        // Unregisters the views last, after the base teardown.
        views.detach();
    }

    // Milliseconds of a time value, for exact comparisons.
    static qint64 ms(const TField* f) { return qint64(Round(f->AsFloat() * 86400000.0)); }

    // Bound to the fixture's server when the fixture is built.
    RecordingViewHooks views{server};
    TFormatSettings savedSettings;
};
