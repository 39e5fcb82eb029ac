// The view registry: one view of a kind at a time, a stale unregistration changes nothing, and
// the program's windows register themselves for as long as they live.
#include <gtest/gtest.h>

#include "core/blockmanagerview.h"
#include "core/busywindowview.h"
#include "core/entrywindowview.h"
#include "core/explorerview.h"
#include "shell/main.h"
#include "core/mainwindowview.h"
#include "core/navigatorview.h"
#include "shell/startup.h"
#include "core/views.h"
#include "shell/busy.h"
#include "shell/explorerframe.h"
#include "shell/navigatorframe.h"
#include "tests/shell/programfixture.h"
#include "traininglog/einheiteneingabe.h"

namespace {

struct Blockman : BlockManagerView {
    void UpdateListView() override {}
    void setTotals(const QString&, const QString&) override {}
};

TEST(Views, OneViewOfAKindAndStaleUnregistrationsChangeNothing)
{
    Blockman first, second;
    EXPECT_EQ(View<BlockManagerView>(), nullptr);
    RegisterView<BlockManagerView>(&first);
    EXPECT_EQ(View<BlockManagerView>(), &first);
    RegisterView<BlockManagerView>(&second);  // a new window of the kind replaces the old one
    EXPECT_EQ(View<BlockManagerView>(), &second);
    UnregisterView<BlockManagerView>(&first);  // the old one going changes nothing
    EXPECT_EQ(View<BlockManagerView>(), &second);
    UnregisterView<BlockManagerView>(&second);
    EXPECT_EQ(View<BlockManagerView>(), nullptr);
}

using WindowViews = ProgramTest;

TEST_F(WindowViews, TheMainAndEntryWindowsAreRegisteredWhileTheyLive)
{
    StartProgram({});
    ASSERT_TRUE(MainForm && eingabe);
    EXPECT_EQ(View<MainWindowView>(), static_cast<MainWindowView*>(MainForm));
    EXPECT_EQ(View<EntryWindowView>(), static_cast<EntryWindowView*>(eingabe));
    EXPECT_EQ(View<MainWindowView>()->getNavigator(), TNavigatorView::Start);
    EXPECT_FALSE(View<EntryWindowView>()->Visible());
    FinishProgram();
    EXPECT_EQ(View<MainWindowView>(), nullptr);
    EXPECT_EQ(View<EntryWindowView>(), nullptr);
}

// The windows the subsystems' windows reach through views rather than the shell's headers.
TEST_F(WindowViews, TheBusyWindowNavigatorAndExplorerAreRegisteredWhileTheyLive)
{
    StartProgram({});
    ASSERT_TRUE(BusyDlg && navigatorFrm && explorerFrm);
    EXPECT_EQ(View<BusyWindowView>(), static_cast<BusyWindowView*>(BusyDlg));
    EXPECT_EQ(View<NavigatorView>(), static_cast<NavigatorView*>(navigatorFrm));
    EXPECT_EQ(View<ExplorerView>(), static_cast<ExplorerView*>(explorerFrm));
    EXPECT_EQ(View<ExplorerView>()->fillProgressBar(), explorerFrm->ProgressBar1);
    View<BusyWindowView>()->setShowProgress(true);
    View<BusyWindowView>()->showBusy();
    EXPECT_TRUE(BusyDlg->isVisible());
    EXPECT_TRUE(BusyDlg->ProgressBar1->isVisibleTo(BusyDlg));
    View<BusyWindowView>()->closeBusy();
    EXPECT_FALSE(BusyDlg->isVisible());
    FinishProgram();
    EXPECT_EQ(View<BusyWindowView>(), nullptr);
    EXPECT_EQ(View<NavigatorView>(), nullptr);
    EXPECT_EQ(View<ExplorerView>(), nullptr);
}

}  // namespace
