// The main window: the enabling of its actions, its views, the database commands of the File
// menu, the tool pane, help and the outside programs, on the program started as a user starts it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMap>
#include <QMenu>
#include <QSet>

#include "analysis/toolquickstatframe.h"
#include "core/mainwindowview.h"
#include "shell/about.h"
#include "shell/main.h"
#include "shell/mainactions.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "shell/startframe.h"
#include "shell/toolexplorerframe.h"
#include "shell/toolkalenderframe.h"
#include "shell/umgebung.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/dbctrls.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/toolcalweekframe.h"
#include "traininglog/tooleqframe.h"
#include "traininglog/zwinfo.h"

namespace {

// The states of the enabling matrix, in the column order of the table below.
const TMainState kStates[] = {
    {},                           // no database
    {false, true, false, false},  // configuration open
    {true, true, true, false},    // database open
    {false, false, false, true},  // no database, hrm.exe present
    {true, true, true, true},     // database open, hrm.exe present
};

// Every action and whether its rule enables it in each state ('1') or not ('0').
const struct {
    // The action's object name, which FindMainAction must find in the program's action list.
    const char* name;
    // One character per state, read in kStates order: enabled[s] belongs to kStates[s]. For
    // example, "00101" allows the action only in states 2 and 4, the two states with a database
    // open, and "00011" only in states 3 and 4, where hrm.exe is present.
    const char* enabled;
} kMatrix[] = {
    {"FileNew1", "11111"},
    {"FileOpen1", "11111"},
    {"FileClose1", "00101"},
    {"FileDBImport1", "00101"},
    {"FileExcelImport1", "00101"},
    {"Action26", "00101"},
    {"Action28", "00101"},
    {"Action19", "00101"},
    {"Action20", "11010"},
    {"FileDBReparieren1", "11111"},
    {"Action23", "00101"},
    {"Action24", "11111"},
    {"FilePrint1", "00101"},
    {"FileExit1", "11111"},
    {"Action22", "00101"},
    {"EditMuster1", "00101"},
    {"Action25", "11111"},
    {"StatZeitraum1", "00101"},
    {"StatWochen1", "00101"},
    {"StatJahr1", "00101"},
    {"StatAnalyse1", "00101"},
    {"Action27", "11111"},
    {"Trainingszeiten", "11111"},
    {"TempoflexTrain", "11111"},
    {"Action21", "11111"},
    {"Action16", "00101"},
    {"Trainingslexikon", "11111"},
    {"Action3", "11111"},
    {"Action4", "11111"},
    {"Action5", "00101"},
    {"Action11", "11111"},
    {"Action12", "11111"},
    {"Action13", "11111"},
    {"Action14", "11111"},
    {"Action15", "11111"},
    {"Action6", "11111"},
    {"Action7", "00101"},
    {"Action8", "00101"},
    {"Action17", "00101"},
    {"Action29", "00011"},
    {"Action10", "01101"},
    {"Action1", "11111"},
    {"Action2", "11111"},
    {"FileRun1", "11111"},
    {"HelpAbout1", "11111"},
    // No selection in an edit box and an empty clipboard: the runtime's edit rules say no.
    {"EditCopy1", "00000"},
    {"EditPaste1", "00000"},
    // Hidden actions.
    {"FileDBKonvertieren1", "11111"},
    {"Action18", "11111"},
    {"Action9", "11111"},
};

}  // namespace

// Each row is checked at two levels. RuleAllows checks the rule alone. MainActionEnabled checks
// what the user gets, which also needs the action's window to be built.
TEST(MainActionMatrix, EveryActionFollowsItsRuleInEveryState)
{
    // Equal counts make an action added to the list without a row here fail. The name lookup below
    // catches a row whose name the list lacks.
    ASSERT_EQ(std::size(kMatrix), MainActions().size()) << "every action has a row";
    for (const auto& row : kMatrix) {
        // FindMainAction takes a QString, so the table's Latin-1 C string is converted first.
        const TMainActionInfo* info = FindMainAction(QString::fromLatin1(row.name));
        ASSERT_NE(info, nullptr) << row.name;
        // 5 is the number of entries in kStates and of characters in each enabled string.
        for (int s = 0; s < 5; ++s) {
            // The rule alone does not depend on whether the action's window exists.
            EXPECT_EQ(RuleAllows(info->Rule, kStates[s]), row.enabled[s] == '1') << row.name << " state " << s;
            // An action whose window is not built yet stays disabled whatever the state.
            EXPECT_EQ(MainActionEnabled(*info, kStates[s]), info->Built && row.enabled[s] == '1')
                << row.name << " state " << s;
        }
    }
}

// Copy depends on CanCopy and paste on CanPaste. With only CanCopy set, paste stays off.
TEST(MainActionMatrix, EditRulesFollowTheFocusedEditBox)
{
    TMainState s;
    s.CanCopy = true;
    EXPECT_TRUE(RuleAllows(TEnableRule::EditCopy, s));
    EXPECT_FALSE(RuleAllows(TEnableRule::EditPaste, s));
    // Resetting to the defaults clears CanCopy, so the paste rule is tested with CanPaste alone.
    s = {};
    s.CanPaste = true;
    EXPECT_TRUE(RuleAllows(TEnableRule::EditPaste, s));
}

// Each test starts the program through StartProgram, opens databases or files as needed, then
// checks the windows, messages and launched programs.
class MainFormTest : public ProgramTest {
protected:
    // The enabled actions after an idle update.
    QStringList enabledActions() const
    {
        // Enabled flags change only at the idle update. Without this call the names would reflect
        // the last update, not the current database and files.
        UpdateAllActions();
        QStringList names;
        // Names come in the action manager's order, not the matrix order. That is why Action18, a
        // hidden action at the end of the matrix, appears between Action4 and Action11 in the
        // expected list below.
        for (TAction* a : MainForm->ActionManager1->Actions())
            if (a->Enabled())
                names << a->Name();
        return names;
    }
};

// Three states in turn: nothing open, a database opened on the server, then hrm.exe placed beside
// the program.
TEST_F(MainFormTest, IdleUpdateFollowsTheDatabaseAndTheHeartRateManager)
{
    // The athlete database file exists before the program starts, so the server can open it later
    // in this test.
    AthleteDatabase db;
    StartProgram({});
    // With nothing open, the enabled actions are those the no-database column allows whose windows
    // are built. Action20 ("11010") is among them; FileClose1 ("00101") is not.
    const QStringList closed = enabledActions();
    EXPECT_EQ(closed, QStringList({"FileNew1",  "FileOpen1",        "Action20", "FileDBReparieren1", "Action24",
                                   "FileExit1", "Action25",         "Action27", "Trainingszeiten",   "TempoflexTrain",
                                   "Action21",  "Trainingslexikon", "Action3",  "Action4",           "Action18",
                                   "Action11",  "Action12",         "Action13", "Action14",          "Action15",
                                   "Action6",   "Action1",          "Action2",  "FileRun1",          "HelpAbout1"}));

    // Opening goes straight to the server, not through the File menu, so no file dialog needs an
    // answer.
    ASSERT_TRUE(orvServer->openDatabase(db.path()));
    EXPECT_TRUE(enabledActions().contains("FileClose1"));
    // Action29 needs hrm.exe (states 3 and 4 of the matrix), so an open database alone leaves it
    // disabled.
    EXPECT_FALSE(enabledActions().contains("Action29"));

    // An empty file is enough, as the next check shows: its presence alone enables Action29.
    QFile hrm(ProgramFile("hrm.exe"));
    ASSERT_TRUE(hrm.open(QIODevice::WriteOnly));
    hrm.close();
    EXPECT_TRUE(enabledActions().contains("Action29"));
    // `started` records each program the fixture sees launched, with its file name and working
    // folder.
    MainForm->Action29->Execute();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(QFileInfo(started[0].FileName).fileName(), "hrm.exe");
    // The heart rate manager starts in the program's own folder.
    EXPECT_EQ(started[0].Folder, ProgramDir());
}

// "Kopieren" and "Einfügen" follow the focused text box and the clipboard at the idle update.
TEST_F(MainFormTest, CopyAndPasteFollowTheFocusedBoxAndTheClipboard)
{
    StartProgram({});
    // A separate plain window supplies the focus, with one edit box and one button to move it
    // between.
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    window.layout()->addWidget(button);
    window.show();
    // Making the window active lets setFocus below make the checked widget the application's focus
    // widget.
    QApplication::setActiveWindow(&window);
    // Each call runs a fresh idle update through enabledActions.
    const auto enabled = [this](const char* name) { return enabledActions().contains(QString::fromLatin1(name)); };
    struct Case {
        const char* what;
        QWidget* focus;
        QString clipboard;
        bool readOnly;
        bool selected;
        bool copy;
        bool paste;
    };
    // The cases show the rules. A selection enables copy even in a read-only box. Paste needs a
    // writable box and text on the clipboard. A focused button allows neither, whatever the
    // clipboard holds.
    const Case cases[] = {
        {"an edit box, text on the clipboard", edit, "Puls", false, false, false, true},
        {"an edit box, an empty clipboard", edit, "", false, false, false, false},
        {"a read-only box with a selection", edit, "Puls", true, true, true, false},
        {"an edit box with a selection", edit, "Puls", false, true, true, true},
        {"a button", button, "Puls", false, true, false, false},
    };
    for (const Case& c : cases) {
        // The text is set again for each case so that selectAll has something to select.
        edit->setReadOnly(c.readOnly);
        edit->setText(QStringLiteral("Stadtpark"));
        if (c.selected)
            edit->selectAll();
        else
            edit->deselect();
        // An empty string leaves the clipboard without text, for the second case.
        QGuiApplication::clipboard()->setText(c.clipboard);
        c.focus->setFocus();
        // If the focus did not move, the expectations would test the wrong widget, so the case
        // stops here.
        ASSERT_EQ(QApplication::focusWidget(), c.focus) << c.what;
        EXPECT_EQ(enabled("EditCopy1"), c.copy) << c.what;
        EXPECT_EQ(enabled("EditPaste1"), c.paste) << c.what;
    }
    // Clears the clipboard so later tests do not find "Puls" on it.
    QGuiApplication::clipboard()->clear();
}

// Captions, shortcuts and hints come from the action definitions. The hint holds a short and a
// long text separated by '|'.
TEST_F(MainFormTest, ActionsCarryTheirCaptionsShortcutsAndHints)
{
    StartProgram({});
    EXPECT_EQ(MainForm->FileNew1->Caption(), "&Neu");
    EXPECT_EQ(MainForm->FileNew1->ShortCut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(MainForm->FileNew1->Hint(), "Neu|Neue Datei erstellen");
    EXPECT_EQ(MainForm->Trainingslexikon->ShortCut(), QKeySequence("F2"));
    EXPECT_EQ(MainForm->Action1->ShortCut(), QKeySequence("F1"));
    EXPECT_EQ(MainForm->FileRun1->ShortCut(), QKeySequence("F3"));
    EXPECT_EQ(MainForm->StatZeitraum1->Hint(), "Zeitraumstatistik");
    // Hidden actions exist and have matrix rows but are not visible.
    EXPECT_FALSE(MainForm->FileDBKonvertieren1->Visible());
    EXPECT_FALSE(MainForm->Action9->Visible());

    // Menu entries with their own caption; the tool bar in the action order of the window.
    const auto titles = [](QMenu* m) {
        // Separators are skipped, so only the entries' captions are compared.
        QStringList t;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                t << a->text();
        return t;
    };
    // The Import submenu is looked up by object name.
    auto* import = MainForm->findChild<QMenu*>("Import1");
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(titles(import), QStringList({"&DB Import", "&Excel Import", "&Polar-Import", "&Garmin-Import",
                                           "O&utbreaker-Import", "&Orvalo"}));
    // 19 actions on the tool bar: 15 buttons plus 4 separators, and each separator is also a
    // QAction.
    EXPECT_EQ(MainForm->ActionToolBar1->actions().size(), 15 + 4);  // 15 buttons, 4 separators
    for (const TMainActionInfo& info : MainActions()) {
        // An image index of -1 or below means no image; any other index must name a bitmap in
        // ImageList1.
        if (info.Image >= 0) {
            EXPECT_FALSE(MainForm->ImageList1->GetBitmap(info.Image).isNull()) << info.Name;
        }
    }
}

TEST_F(MainFormTest, ViewsAreHostedByName)
{
    AthleteDatabase db;
    StartProgram({});
    // After start the navigator shows the start page, hosted in Panel3, and no tool is shown.
    EXPECT_EQ(MainForm->getNavigator(), TNavigatorView::Start);
    EXPECT_EQ(startFrm->parentWidget(), MainForm->Panel3);
    EXPECT_EQ(MainForm->getTool(), TToolView::None);

    // The calendar is always there and shows today, whatever it showed before.
    toolKalenderFrm->MonthCalendar1->setSelectedDate(QDate(2001, 1, 1));
    // The true argument also resets the tool menu, as the reset test further down shows.
    MainForm->setTool(TToolView::Kalender, true);
    EXPECT_EQ(toolKalenderFrm->parentWidget(), MainForm->Panel6);
    // The earlier date is replaced when the calendar is hosted.
    EXPECT_EQ(toolKalenderFrm->MonthCalendar1->selectedDate(), QDate(2024, 3, 15));
    EXPECT_EQ(MainForm->getTool(), TToolView::Kalender);

    // The other tools only while a database is open.
    MainForm->setTool(TToolView::Vorschau, false);
    EXPECT_EQ(MainForm->getTool(), TToolView::None);
    EXPECT_EQ(toolKalenderFrm->parentWidget(), nullptr);
    // The next file dialog returns this path.
    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();  // the entry window shows: the database counts as open
    // Now that a database is open, Vorschau hosts the explorer frame.
    MainForm->setTool(TToolView::Vorschau, false);
    EXPECT_EQ(toolExplorerFrm->parentWidget(), MainForm->Panel6);
    MainForm->setTool(TToolView::Woche, false);
    EXPECT_EQ(toolCalWeekFrm->parentWidget(), MainForm->Panel6);
    // Panel6 holds one tool frame at a time: hosting the week frame unhosts the explorer.
    EXPECT_EQ(toolExplorerFrm->parentWidget(), nullptr);

    // The navigator can be set to None and back to Start.
    MainForm->setNavigator(TNavigatorView::None);
    EXPECT_EQ(MainForm->getNavigator(), TNavigatorView::None);
    MainForm->setNavigator(TNavigatorView::Start);
    EXPECT_EQ(MainForm->getNavigator(), TNavigatorView::Start);
}

TEST_F(MainFormTest, PreviewFollowsTheExplorersCurrentUnit)
{
    AthleteDatabase db;
    // Two units with different place, sport and height difference, so each field of the preview
    // visibly changes when the current record moves.
    db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
            "Hoehendifferenz) VALUES (1, 45000, 'Stadtpark', 0.02, 5000, 1, 2, 1, 2, 35), "
            "(2, 45001, 'Hafen', 0.03, 8000, 2, 1, 1, 3, 0)");
    // A path on the command line opens that database at start.
    StartProgram({db.path()});
    ASSERT_TRUE(MainForm->databaseOpen());
    // The explorer's DB texts in order. As the expectations show, index 1 holds the place, 2 the
    // sport, 3 the form and 6 the height difference.
    auto texts = [] {
        QStringList l;
        for (QLabel* t : toolExplorerFrm->DBTexts)
            l << t->text();
        return l;
    };
    // The explorer's query opens with the explorer page, as its preview is shown.
    EXPECT_FALSE(orvServer->explorer.Active());
    orvServer->explorer.Open();
    // Locate moves the current record. The labels follow it with no further call.
    ASSERT_TRUE(orvServer->explorer.Locate("dat_Id", 1));
    const QStringList first = texts();
    EXPECT_EQ(first[1], "Stadtpark");
    EXPECT_EQ(first[2], "Laufen");
    EXPECT_EQ(first[3], "Wettkampf");
    EXPECT_EQ(first[6], "35");
    ASSERT_TRUE(orvServer->explorer.Locate("dat_Id", 2));
    EXPECT_EQ(texts()[1], "Hafen");
    EXPECT_EQ(texts()[2], "Radfahren");

    MainForm->FileClose1->Execute();  // the explorer closes with the database: empty texts
    // Nine labels, all empty once the dataset is gone.
    EXPECT_EQ(texts(), QStringList(9, QString()));
}

TEST_F(MainFormTest, ResettingTheToolMenuHidesThePageItems)
{
    StartProgram({});
    // The page items are made visible by hand, so a reset has something to hide.
    for (QAction* a : {MainForm->Bio1, MainForm->Vorschau1})
        a->setVisible(true);
    bool clicked = false;
    // A handler that the reset must remove without calling it.
    MainForm->XPButton4->OnClick = [&](QObject*) { clicked = true; };
    // Without the reset, the page items and the button's handler stay.
    MainForm->setTool(TToolView::Kalender, false);
    EXPECT_TRUE(MainForm->Bio1->isVisible());
    EXPECT_TRUE(MainForm->XPButton4->OnClick != nullptr);
    // With the reset, only Kalender1 stays visible among these items and XPButton4 loses its
    // handler. `clicked` staying false shows the handler was dropped, not run.
    MainForm->setTool(TToolView::Kalender, true);
    EXPECT_FALSE(MainForm->Bio1->isVisible());
    EXPECT_FALSE(MainForm->Vorschau1->isVisible());
    EXPECT_TRUE(MainForm->Kalender1->isVisible());
    EXPECT_FALSE(MainForm->XPButton4->OnClick);
    EXPECT_FALSE(clicked);
    // The Kalender item still works after the reset and hosts the calendar frame.
    MainForm->Kalender1->trigger();
    EXPECT_EQ(toolKalenderFrm->parentWidget(), MainForm->Panel6);
}

// What the subsystems' windows ask of the main window through its view: a page item of the tool
// menu shows, the tool button then opens that item's frame, and the actions other windows run are handed out.
TEST_F(MainFormTest, TheViewShowsToolItemsAndHandsOutActions)
{
    AthleteDatabase db;
    StartProgram({});
    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();  // the tools of a page show only while a database is open
    // The view the subsystems use is the main form itself.
    MainWindowView* main = View<MainWindowView>();
    // The cast gives MainForm's MainWindowView base, so the two pointers can be compared.
    ASSERT_EQ(main, static_cast<MainWindowView*>(MainForm));
    const struct {
        ToolMenuItem item;
        QAction* action;
        QWidget* frame;
    } cases[] = {
        {ToolMenuItem::Zwischenzeiten1, MainForm->Zwischenzeiten1, zwInfo},
        {ToolMenuItem::Bio1, MainForm->Bio1, pulsgewFrm},
        {ToolMenuItem::Equipment1, MainForm->Equipment1, toolEqFrm},
        {ToolMenuItem::QuickStat1, MainForm->QuickStat1, toolQuickstatFrm},
        {ToolMenuItem::Vorschau1, MainForm->Vorschau1, toolExplorerFrm},
        {ToolMenuItem::Wochendetails1, MainForm->Wochendetails1, toolCalWeekFrm},
    };
    // Each case starts from a reset tool menu, so only the item just shown may be visible. The
    // inner loop checks that by comparing the addresses of the case entries.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        main->setTool(TToolView::Kalender, true);
        main->showToolMenuItem(c.item);
        // Binds XPButton4 to the item, so the click below hosts that item's frame in Panel6.
        main->setToolButtonItem(c.item);
        for (const auto& other : cases)
            EXPECT_EQ(other.action->isVisible(), &other == &c) << other.action->objectName().toStdString();
        MainForm->XPButton4->Click();
        EXPECT_EQ(c.frame->parentWidget(), MainForm->Panel6);
    }

    const struct {
        MainAction action;
        const char* name;
    } actions[] = {{MainAction::Action17, "Action17"},
                   {MainAction::Action22, "Action22"},
                   {MainAction::Action26, "Action26"},
                   {MainAction::StatZeitraum1, "StatZeitraum1"}};
    for (const auto& a : actions) {
        // mainAction hands out the form's own action object, whose name must also appear in the
        // program's action list.
        TAction* action = main->mainAction(a.action);
        ASSERT_NE(action, nullptr) << a.name;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(a.name));
        EXPECT_NE(FindMainAction(action->objectName()), nullptr) << a.name;
    }
}

TEST_F(MainFormTest, ToolPaneCollapsesAndExpandsStepByStep)
{
    StartProgram({});
    QList<int> heights;
    // Records every height Panel9 passes through on resize. Returning false lets the panel still
    // receive the event.
    struct Recorder : QObject {
        QList<int>* h;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                *h << static_cast<QWidget*>(o)->height();
            return false;
        }
    } recorder;
    recorder.h = &heights;
    MainForm->Panel9->installEventFilter(&recorder);
    // 228 is the expanded height, and the expand below must return to it.
    ASSERT_EQ(MainForm->Panel9->height(), 228);

    // The first recorded height is 150 and the end height is 18, so the pane shrinks over several
    // resizes, not in one step.
    MainForm->XPButton1Click(MainForm->UiNavPanel4);  // collapse
    EXPECT_EQ(MainForm->Panel9->height(), 18);
    ASSERT_FALSE(heights.isEmpty());
    EXPECT_EQ(heights.first(), 150);
    // At height 18 only the header remains, and Panel6 starts right below it.
    EXPECT_EQ(MainForm->Panel6->geometry().top(), 18);  // the header stays visible

    heights.clear();
    // A second collapse causes no resize: collapsing an already collapsed pane does nothing.
    MainForm->XPButton1Click(MainForm->UiNavPanel4);  // already collapsed
    EXPECT_TRUE(heights.isEmpty());

    // Expanding from 18 passes through 100 first and ends at 228.
    MainForm->UiNavPanel5->Click();  // expand
    EXPECT_EQ(MainForm->Panel9->height(), 228);
    ASSERT_FALSE(heights.isEmpty());
    EXPECT_EQ(heights.first(), 100);
    // The pane ends at Panel5's lower edge. QRect::bottom() is inclusive, which gives height - 1.
    EXPECT_EQ(MainForm->Panel9->geometry().bottom(), MainForm->Panel5->height() - 1);

    heights.clear();
    // Panel10 as sender, with the pane already expanded, also changes nothing.
    MainForm->XPButton1Click(MainForm->Panel10);  // already expanded
    EXPECT_TRUE(heights.isEmpty());
    MainForm->Panel9->removeEventFilter(&recorder);
}

TEST_F(MainFormTest, NewDatabaseInAnEmptyFolderIsCreatedAndOpened)
{
    TempFolder folder;
    const QString file = folder.file("neu.orv");
    // The answer is queued before start and used by the file dialog that FileNew1 opens.
    ScriptedAnswers::pushFileName(file);
    StartProgram({});
    // The new athlete's options come up at once, on the new database.
    bool optionsShown = false;
    // The options dialog is cancelled. The check inside records whether the new database was
    // already open when the dialog came up.
    ScriptedAnswers::onShowModal<TUmgebungsoptionen>([&](TUmgebungsoptionen& f) {
        optionsShown = orvServer->DatabasePath() == file;
        f.CancelBtn->click();
    });
    MainForm->FileNew1->Execute();
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(MainForm->databaseOpen());
    EXPECT_EQ(orvServer->DatabasePath(), file);
    // The window title names the new file. The full title is printed on failure.
    EXPECT_TRUE(MainForm->windowTitle().contains(QFileInfo(file).fileName())) << MainForm->windowTitle().toStdString();
    ASSERT_EQ(ScriptedAnswers::fileDialogs().size(), 1);
    EXPECT_EQ(ScriptedAnswers::fileDialogs()[0].Title, "Neuer Benutzer");
    EXPECT_TRUE(ScriptedAnswers::fileDialogs()[0].Save);
    // No message appears at all; if one does, every message text is printed.
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << messageTexts().join("\n").toStdString();

    // Closing puts the start page back and closes the database.
    MainForm->FileClose1->Execute();
    EXPECT_FALSE(MainForm->databaseOpen());
    // After closing, the navigator is back on the start page and no tool is shown.
    EXPECT_EQ(MainForm->getNavigator(), TNavigatorView::Start);
    EXPECT_EQ(MainForm->getTool(), TToolView::None);
}

TEST_F(MainFormTest, NewDatabaseOntoAnExistingFileAsksFirst)
{
    TempFolder folder;
    // Content that is not a database, so any replacement shows in the content and size.
    const QString file = folder.write("alt.orv", "not a database, but the user's file");
    StartProgram({});

    // No: the file stays as it was and nothing is opened.
    ScriptedAnswers::pushFileName(file);
    // The confirmation is answered No.
    ScriptedAnswers::pushMessageAnswer(mrNo);
    MainForm->FileNew1->Execute();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Type, mtConfirmation);
    // The question names the file with native separators.
    EXPECT_TRUE(ScriptedAnswers::messages()[0].Text.contains(QDir::toNativeSeparators(file)));
    EXPECT_FALSE(MainForm->databaseOpen());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database, but the user's file"));
    f.close();

    // Yes: replaced by the template and opened.
    ScriptedAnswers::pushFileName(file);
    // This time the confirmation is answered Yes.
    ScriptedAnswers::pushMessageAnswer(mrYes);
    ScriptedAnswers::onShowModal<TUmgebungsoptionen>([](TUmgebungsoptionen& options) { options.CancelBtn->click(); });
    MainForm->FileNew1->Execute();
    EXPECT_TRUE(MainForm->databaseOpen());
    // Matching sizes show the file was replaced by a copy of DB/leer.orv.system.
    EXPECT_EQ(QFileInfo(file).size(), QFileInfo(ProgramFile("DB/leer.orv.system")).size());
}

TEST_F(MainFormTest, NewDatabaseWithoutTemplateFailsWithAMessage)
{
    TempFolder folder;
    // The template is removed from the program folder before start.
    QFile::remove(ProgramFile("DB/leer.orv.system"));
    StartProgram({});
    ScriptedAnswers::pushFileName(folder.file("neu.orv"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // One error message that names the missing template; no file is created and nothing is opened.
    MainForm->FileNew1->Execute();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Type, mtError);
    EXPECT_TRUE(ScriptedAnswers::messages()[0].Text.contains("leer.orv.system"));
    EXPECT_FALSE(QFileInfo::exists(folder.file("neu.orv")));
    EXPECT_FALSE(MainForm->databaseOpen());
}

TEST_F(MainFormTest, EnglishRunCopiesTheEnglishTemplate)
{
    TempFolder folder;
    // With "en" as the second argument the program runs in English.
    StartProgram({"x", "en"});
    QFile::remove(ProgramFile("DB/leer.orv.system"));  // only the English template is needed
    ScriptedAnswers::pushFileName(folder.file("new.orv"));
    ScriptedAnswers::onShowModal<TUmgebungsoptionen>([](TUmgebungsoptionen& f) { f.CancelBtn->click(); });
    MainForm->FileNew1->Execute();
    EXPECT_TRUE(MainForm->databaseOpen());
    // The size comparison shows the new file was copied from the English template.
    EXPECT_EQ(QFileInfo(folder.file("new.orv")).size(), QFileInfo(ProgramFile("DB/leer_ENG.orv.system")).size());
}

TEST_F(MainFormTest, OpenAndCloseThroughTheFileMenu)
{
    AthleteDatabase db;
    StartProgram({});
    // An empty file name counts as a cancelled dialog, so nothing opens.
    ScriptedAnswers::pushFileName("");  // cancelled
    MainForm->FileOpen1->Execute();
    EXPECT_FALSE(MainForm->databaseOpen());

    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();
    EXPECT_TRUE(MainForm->databaseOpen());
    // The filter uses pairs of description and pattern, separated by '|'.
    EXPECT_EQ(ScriptedAnswers::fileDialogs().last().Filter, "Orvalo Datenbanken (*.orv)|*.orv|Alle Dateien(*.*)|*.*");

    // A file that is no database: the data module reports it, nothing stays open.
    TempFolder folder;
    // A file with a .orv name but no database inside: an error is reported and nothing stays open.
    const QString bad = folder.write("kaputt.orv", "garbage");
    ScriptedAnswers::pushFileName(bad);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    MainForm->FileOpen1->Execute();
    EXPECT_FALSE(MainForm->databaseOpen());
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
}

TEST_F(MainFormTest, CompactionIsRefusedWhileADatabaseIsOpen)
{
    AthleteDatabase db;
    StartProgram({db.path()});
    ASSERT_TRUE(MainForm->databaseOpen());
    ScriptedAnswers::pushMessageAnswer(mrOk);
    MainForm->FileDBReparieren1->Execute();
    // messageTexts joins each message's type number and text with ':'. The only message is the
    // error asking to close all users first, and no file dialog opens.
    EXPECT_EQ(messageTexts(), QStringList({QString::number(mtError) + ':' + LoadStr(msg::CloseAllUsersFirst)}));
    EXPECT_TRUE(ScriptedAnswers::fileDialogs().isEmpty());

    // Clears the recorded dialogs and messages, so the second run's checks see only its own.
    ScriptedAnswers::clear();
    MainForm->FileClose1->Execute();
    ScriptedAnswers::pushFileName(db.path());
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // With the database closed, compaction asks for a file, compacts it and reports completion.
    MainForm->FileDBReparieren1->Execute();
    EXPECT_EQ(messageTexts(), QStringList({QString::number(mtInformation) + ':' + LoadStr(msg::CompactionDone)}));
    EXPECT_EQ(ScriptedAnswers::fileDialogs().last().Title, "Datenbank komprimieren");
    // No .pck file is left beside the database, and the database itself still exists.
    EXPECT_FALSE(QFileInfo::exists(db.path() + ".pck"));
    EXPECT_TRUE(QFileInfo::exists(db.path()));
}

TEST_F(MainFormTest, HelpManualAndLexiconFollowTheLanguage)
{
    // Empty files in the program folder stand for help pages, the lexicon and the manual of both
    // languages.
    for (const char* f : {"orv5help/Willkommen.htm", "orv5help/Hilfe0.htm", "orv5help/Navigator.htm", "Zaredor5.chm",
                          "handbuch.pdf", "Lexicon5_ENG.chm", "handbuch_ENG.pdf"})
        touchProgramFile(f);
    StartProgram({});
    MainForm->Action1->Execute();
    MainForm->Action2->Execute();
    bool callHelp = true;
    // The topic "Navigator" opens orv5help/Navigator.htm, the third page below. The call returns
    // false and sets callHelp to false.
    EXPECT_FALSE(MainForm->showHelp(1, "Navigator", callHelp));
    EXPECT_FALSE(callHelp);
    // The pages open in call order: Action1 opens Willkommen.htm, Action2 opens Hilfe0.htm, then
    // the Navigator topic.
    EXPECT_EQ(helpPages, QStringList({ProgramFile("orv5help/Willkommen.htm"), ProgramFile("orv5help/Hilfe0.htm"),
                                      ProgramFile("orv5help/Navigator.htm")}));
    MainForm->Trainingslexikon->Execute();
    MainForm->FileRun1->Execute();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0].FileName, ProgramFile("Zaredor5.chm"));
    EXPECT_EQ(started[1].FileName, ProgramFile("handbuch.pdf"));

    // The language is set at start, so the English run needs a second start.
    FinishProgram();
    started.clear();
    StartProgram({"x", "en"});
    // In English the help file is orv5help_ENG.chm, not the htm pages.
    EXPECT_EQ(HelpFile(), ProgramFile("orv5help_ENG.chm"));
    MainForm->Trainingslexikon->Execute();
    MainForm->FileRun1->Execute();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0].FileName, ProgramFile("Lexicon5_ENG.chm"));
    EXPECT_EQ(started[1].FileName, ProgramFile("handbuch_ENG.pdf"));
}

TEST_F(MainFormTest, EveryShortcutHasOneOwnerSoF1OpensTheHelpAndAMissingLexiconIsReported)
{
    touchProgramFile("orv5help/Willkommen.htm");
    StartProgram({});
    // Menu items show the shortcuts of their actions; a second owner in the window would make
    // the key ambiguous (F1 did nothing at all).
    // The entry window's keys count with the main window's.
    QMap<QString, QStringList> owners;
    QSet<QAction*> actions;
    // The entry window's actions count with the main window's. The set keeps an action found twice
    // from counting twice.
    for (QWidget* window : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(eingabe)})
        for (QAction* a : window->findChildren<QAction*>())
            actions.insert(a);
    for (QAction* a : actions) {
        // Actions without a shortcut cannot clash. Widget shortcuts act only inside their widget,
        // so they cannot clash either.
        if (a->shortcut().isEmpty() || a->shortcutContext() == Qt::WidgetShortcut)
            continue;
        // Owners are grouped by key text and named by caption plus tooltip.
        owners[a->shortcut().toString()] << a->text() + a->toolTip();
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
    ASSERT_EQ(owners.value("F1").size(), 1);
    // Ctrl+S belongs to one action only, the one labelled Speichern.
    EXPECT_EQ(owners.value("Ctrl+S"), QStringList{"Speichern"});
    UpdateAllActions();
    // Triggers each window-wide F1 action. The check above allows exactly one, and it opens only
    // the welcome page.
    for (QAction* a : MainForm->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence("F1") && a->shortcutContext() != Qt::WidgetShortcut)
            a->trigger();
    EXPECT_EQ(helpPages, QStringList{ProgramFile("orv5help/Willkommen.htm")});

    // F2 without the lexicon beside the program says which file is missing.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    MainForm->Trainingslexikon->Execute();
    // Nothing is launched. The error gives the full path of the missing lexicon with native
    // separators.
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              "Die Datei \"" + QDir::toNativeSeparators(ProgramFile("Zaredor5.chm")) + "\" wurde nicht gefunden.");
}

TEST_F(MainFormTest, TheCaptionIsTheProgramTitleAndPathWithoutTheDesktopsSuffix)
{
    AthleteDatabase db;
    StartProgram({db.path()});
    // The title is the program title followed by " - [" plus the database path plus "]".
    EXPECT_EQ(MainForm->windowTitle(), "Orvalo 5 - [" + db.path() + "]");
    // The desktop appends the toolkit's display name to every title once it is set, which gave
    // "Orvalo 5 - [path] — Orvalo 5": the program's title is kept apart from it.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(MainFormTest, ClosingTheWindowClosesTheDatabaseAndCleansTemp)
{
    AthleteDatabase db;
    // Two files in the user's Temp folder with names starting with '~'. Both must be gone after
    // exit.
    const QString copy = UserDataFile("Temp/~copy.xml");
    const QString hrm = UserDataFile("Temp/~import.hrm");
    for (const QString& f : {copy, hrm}) {
        QFile file(f);
        // Opening for writing creates an empty file, which is closed when `file` leaves scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    StartProgram({db.path()});
    ASSERT_TRUE(MainForm->databaseOpen());
    // Exiting through the File menu also closes the database on the server.
    MainForm->FileExit1->Execute();
    EXPECT_FALSE(orvServer->DatabaseOpen());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(hrm));
}

TEST_F(MainFormTest, AboutBoxShowsTheBuildAndTheBrandingText)
{
    // The Custom folder exists, but customabout.txt is written only later, so the first showing
    // runs without it.
    QDir(ProgramDir()).mkpath("Custom");
    StartProgram({});
    QString build, memo;
    // Reads what the dialog shows, then closes it with Button1.
    ScriptedAnswers::onShowModal<TAboutForm>([&](TAboutForm& f) {
        build = f.Label6->text();
        memo = f.Memo1->toPlainText();
        f.Button1->click();
    });
    MainForm->HelpAbout1->Execute();
    EXPECT_TRUE(build.startsWith("Build: ")) << build.toStdString();
    // The build label holds more than its prefix.
    EXPECT_GT(build.size(), QString("Build: ").size());
    EXPECT_FALSE(memo.isEmpty());
    // AboutForm is null again once the dialog has closed.
    EXPECT_EQ(AboutForm, nullptr);  // freed after showing

    // Two contents: CRLF lines with a final line break come out as LF-separated lines without the
    // final break, and an empty file gives an empty memo.
    for (const auto& [content, expected] :
         {std::pair<QByteArray, QString>{"Laufclub Nord\r\nTel. 0123\r\n", "Laufclub Nord\nTel. 0123"}, {"", ""}}) {
        QFile custom(ProgramFile("Custom/customabout.txt"));
        ASSERT_TRUE(custom.open(QIODevice::WriteOnly));
        custom.write(content);
        custom.close();
        // A handler is registered before each showing, so memo is read afresh each time.
        ScriptedAnswers::onShowModal<TAboutForm>([&](TAboutForm& f) {
            memo = f.Memo1->toPlainText();
            f.Button1->click();
        });
        MainForm->HelpAbout1->Execute();
        EXPECT_EQ(memo, expected);
    }
}
