// The English language module covers every text of the windows the start-up creates, of the
// about box and of the splash window: each text a user reads in German reads differently in a
// run started with "en", apart from the few words that are the same in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>

#include "analysis/jahresstat.h"
#include "analysis/monatstatgraf.h"
#include "analysis/wochenstat.h"
#include "analysis/wochenstatgraf.h"
#include "analysis/belstat.h"
#include "analysis/toolquickstatframe.h"
#include "analysis/zeitdruckdialog.h"
#include "shell/about.h"
#include "shell/busy.h"
#include "shell/explorerframe.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "shell/selectpivot.h"
#include "shell/splash.h"
#include "shell/startframe.h"
#include "shell/toolexplorerframe.h"
#include "shell/toolkalenderframe.h"
#include "shell/umgebung.h"
#include "exchange/dbrestoreu.h"
#include "exchange/dbsicherung.h"
#include "exchange/excelimport.h"
#include "exchange/excelimport2.h"
#include "exchange/garminimport.h"
#include "exchange/mywaybusy.h"
#include "exchange/mywayimport.h"
#include "exchange/mywaypointselect.h"
#include "exchange/outbreakerimport.h"
#include "exchange/selforerunner.h"
#include "tests/shell/programfixture.h"
#include "tests/support/testenv.h"
#include "traininglog/eqmanager.h"
#include "traininglog/equipmentdlg.h"
#include "traininglog/tooleqframe.h"
#include "traininglog/blockman.h"
#include "traininglog/datenselect.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/kalendermonat.h"
#include "traininglog/kalendertag.h"
#include "traininglog/einheiteneingabe.h"
#include "controls/xpbutton.h"
#include "traininglog/musteredit.h"
#include "traininglog/trainform.h"
#include "traininglog/trainplanwoche.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/zwinfo.h"
#include "traininglog/bestzeit.h"
#include "platform/vcl/dbgrids.h"
#include "traininglog/imgpreview.h"
#include "traininglog/strmanager.h"
#include "traininglog/calen.h"
#include "traininglog/kalendermonat.h"
#include "traininglog/kalendertag.h"
#include "traininglog/terminframe.h"

namespace {

using Texts = QMap<QString, QString>;

// Walks up the parent chain starting at the object itself, so the calendar widget and everything
// beneath it count as inside; an object with no calendar above it reaches a null parent and gives
// false.
bool insideCalendar(const QObject* o)
{
    for (; o; o = o->parent())
        if (qobject_cast<const QCalendarWidget*>(o))
            return true;
    return false;
}

// Stores a text under its key, and a later text under an equal key replaces the earlier one. The
// pattern \p{L} matches any Unicode letter, so "12:30" or "-" is dropped while "km/h" or "°C" is
// kept.
void add(Texts& texts, const QString& key, const QString& text)
{
    // Texts without a letter (numbers, separators) need no translation.
    if (text.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
        texts.insert(key, text);
}

// Every text a user can read in the window: captions, labels, buttons, list entries, menus,
// actions and their tool-tips.
Texts textsOf(QWidget* window)
{
    Texts texts;
    // Every key starts with the window's object name, so controls of the same class and name in
    // two windows still get two keys.
    const QString root = window->objectName();
    // The caption gets its own ".title" suffix, apart from the window's entry in the loop below,
    // which reaches the window as an object too.
    add(texts, root + ".title", window->windowTitle());
    // findChildren searches recursively, so controls inside nested frames and pages are read too;
    // prepending the window lets the loop read the window's own tooltip, and for a named menu its
    // title and entries.
    QList<QObject*> objects = window->findChildren<QObject*>();
    objects.prepend(window);
    for (QObject* o : objects) {
        // Qt's own parts: the calendar's texts follow the locale, and an unnamed menu is the menu
        // bar's overflow, which depends on the window's width.
        if (insideCalendar(o) || o->objectName().startsWith(QLatin1String("qt_")) ||
            (qobject_cast<QMenu*>(o) && o->objectName().isEmpty()))
            continue;
        // Example: a QLabel named Label1 in the window MainForm gives "MainForm/Label1@QLabel".
        // Unnamed children of one class share a key, so only the text of the last one read stays
        // in the map.
        const QString key = root + '/' + o->objectName() + '@' + o->metaObject()->className();
        // This is checked for every widget before the type branches below, so a label or button
        // with a tooltip yields two keys, its text and its ".hint".
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty())
            add(texts, key + ".hint", w->toolTip());
        // The branches exclude each other: each object gives at most one main text, taken from the
        // first type that matches.
        if (auto* l = qobject_cast<QLabel*>(o))
            add(texts, key, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            add(texts, key, b->text());
        else if (auto* e = qobject_cast<QPlainTextEdit*>(o))
            add(texts, key, e->toPlainText());
        else if (auto* list = qobject_cast<QListWidget*>(o))
            for (int i = 0; i < list->count(); ++i)
                add(texts, key + QString::number(i), list->item(i)->text());
        else if (auto* m = qobject_cast<QMenu*>(o)) {
            // The title sits under the bare key and the entries under the key plus their index,
            // e.g. "…@QMenu0". Separators keep their index but have no letter, so add drops them
            // and the entries after them keep stable keys.
            add(texts, key, m->title());
            const QList<QAction*> items = m->actions();
            for (int i = 0; i < items.size(); ++i)
                add(texts, key + QString::number(i), items[i]->text());
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            // An action's tooltip is read as well; for an action with no tooltip set, Qt gives its
            // text instead, so both keys then carry the same words.
            add(texts, key, a->text());
            add(texts, key + ".hint", a->toolTip());
        }
    }
    return texts;
}

// The texts of every window of a run started with these parameters.
Texts programTexts(const QStringList& params)
{
    // Each call makes its own run. The windows are read in the order below, and QMap::insert of a
    // map lets the later window's text win for a key met twice.
    StartProgram(params);
    Texts texts;
    // These are the windows the start-up creates, plus the popup menus of some of them; each popup
    // is read as a window of its own, so its entries get keys rooted at the menu's name.
    for (QWidget* w : std::initializer_list<QWidget*>{MainForm,
                                                      MainForm->PopupMenu1,
                                                      startFrm,
                                                      toolKalenderFrm,
                                                      toolExplorerFrm,
                                                      BusyDlg,
                                                      zwInfo,
                                                      toolEqFrm,
                                                      toolQuickstatFrm,
                                                      navigatorFrm,
                                                      navigatorFrm->PopupMenu1,
                                                      explorerFrm,
                                                      pulsgewFrm,
                                                      PulsGewicht,
                                                      wochenstatgraf,
                                                      wochenstatgraf->PopupMenu1,
                                                      terminFrame,
                                                      frmKalTag,
                                                      frmKalTag->PopupMenu1,
                                                      frmKalMonat->PopupMenu1})
        texts.insert(textsOf(w));
    // The handler has to be registered before Execute shows the about box modally; it reads the
    // box while the box is shown and then clicks Button1.
    ScriptedAnswers::onShowModal<TAboutForm>([&texts](TAboutForm& f) {
        texts.insert(textsOf(&f));
        f.Button1->click();
    });
    MainForm->HelpAbout1->Execute();
    {
        // Every dialog in this block is a local object, destroyed in reverse order at the closing
        // brace, so all of them are gone before the splash window is made and the run is finished.
        ModalForm<TUmgebungsoptionen> options(Umgebungsoptionen, MainForm);
        options->Button4->click();  // every page
        texts.insert(textsOf(options.get()));
        TdbSichern backup(MainForm);
        TdbRestore restore(MainForm);
        texts.insert(textsOf(&backup));
        texts.insert(textsOf(&restore));
        TselectPivot picker(MainForm);
        picker.ShellListView1->clear();  // the user's files read alike in both languages
        texts.insert(textsOf(&picker));
        TEquipment equipmentDialog(MainForm);
        TeqManager equipmentManager(MainForm);
        texts.insert(textsOf(&equipmentDialog));
        texts.insert(textsOf(&equipmentManager));
        ToutImport outbreaker(MainForm);
        Tmywaydlg routes(MainForm);
        Tmywayimp2 markers(MainForm);
        Tmywaybusydlg wait(MainForm);
        for (QWidget* w : std::initializer_list<QWidget*>{&outbreaker, &routes, &markers, &wait})
            texts.insert(textsOf(w));
        Tgarminimp garmin(MainForm);
        TselectForerunner runs(MainForm);
        Teximp wizard(MainForm);
        // The mapping dialog is built on an opened spreadsheet: the fixture workbook is opened as
        // its source, and the result is moved into the dialog.
        auto source =
            OpenImportSource(SourceFile(QStringLiteral("tests/platform/office/fixtures/lo-training.xlsx")), true);
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot
        // be used in a function that returns Texts.
        EXPECT_TRUE(source.Ok());
        Teximp2 mapping(MainForm, true, orvServer->daten, QString(), std::move(source.Value()));
        mapping.ListBox1->clear();  // the file's and the database's field names read alike in both languages
        mapping.ListBox2->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{&garmin, &runs, &wizard, &mapping})
            texts.insert(textsOf(w));
        Tblockman blocks(MainForm);
        TDatenSelect selection(MainForm);
        texts.insert(textsOf(&blocks));
        texts.insert(textsOf(&selection));
        TbelStat loads(MainForm);
        texts.insert(textsOf(&loads));
        TeingabeWin unitWindow(MainForm);
        texts.insert(textsOf(&unitWindow));
        TTrainForm plans(MainForm);
        Tplan_delete planDialog(MainForm);
        TtrainplanWoche planMonth(MainForm);
        for (QWidget* w : std::initializer_list<QWidget*>{&plans, &planDialog, &planMonth})
            texts.insert(textsOf(w));
        TKalender calendar(MainForm);
        texts.insert(textsOf(&calendar));
        Tmusteredit templates(MainForm->cds, MainForm->cds2, MainForm->SaveDialog1, MainForm);
        texts.insert(textsOf(&templates));
        TWochenstat weeks(MainForm);
        texts.insert(textsOf(&weeks));
        Tjahresstat months(MainForm);
        // The chart is built on months and declared after it, so C++ destroys the chart first.
        Tmonatstatgraf monthChart(&months);
        // The chart's popup menu is read as a window of its own, with keys rooted at the menu's
        // name.
        for (QWidget* w : std::initializer_list<QWidget*>{&months, &monthChart, monthChart.PopupMenu1})
            texts.insert(textsOf(w));
        TstrManager routes2(MainForm);
        TimgPreview preview(MainForm);
        Tbestzeit bestTimes(MainForm);
        for (QWidget* w : std::initializer_list<QWidget*>{&routes2, &preview, &bestTimes})
            texts.insert(textsOf(w));
        Tzeitdruckdlg periodPrint(MainForm);
        texts.insert(textsOf(&periodPrint));
    }
    // The splash window exists only between these two calls, so it is read in between, before the
    // run is finished.
    initIntroScreen(1);
    texts.insert(textsOf(IntroScreen));
    freeIntroScreen();
    FinishProgram();
    SetLanguageModule(nullptr);
    return texts;
}

}  // namespace

using EnglishWindowsTest = ProgramTest;

// Reads every text twice, once in a run without parameters and once in a run started with "en". It
// then checks that both runs have the same keys and that each German text reads differently in
// English unless it is listed as the same in both languages.
TEST_F(EnglishWindowsTest, EveryWindowTextIsTranslated)
{
    const Texts german = programTexts({});
    const Texts english = programTexts({"egal.orv", "en"});
    // More than 150 German texts shows that the windows were actually read, so two empty or
    // near-empty maps cannot pass the comparisons below.
    ASSERT_GT(german.size(), 150);
    QStringList onlyOne;  // both runs show the same controls
    // A key found in both maps comes up twice here but is never reported; a key in only one map is
    // reported once, with the one text that exists, since value() of a missing key is an empty
    // string.
    for (const QString& key : german.keys() + english.keys())
        if (german.contains(key) != english.contains(key))
            onlyOne << key + " = " + german.value(key) + english.value(key);
    EXPECT_TRUE(onlyOne.isEmpty()) << onlyOne.join('\n').toStdString();

    // Names and words that read the same in English.
    const QStringList same = {"Orvalo 5",
                              "OK",
                              "Start",
                              "Bio",
                              "&Bio",
                              "Equipment",
                              "&Equipment",
                              "Tools",
                              "S",
                              "Powered by",
                              "Orvalo 4/3/3.5",
                              "Orvalo",
                              "&Orvalo",
                              "Zadiv Udud Ororaze",
                              "Zadiv &Udud Ororaze",
                              "Polar-Import",
                              "Garmin-Import",
                              "Outbreaker-Import",
                              "I&mport",
                              "&Training",
                              "Form:",
                              "Block:",
                              "Name:",
                              "Wind",
                              "°C",
                              "km/h",
                              "Sprache/Language:",
                              "Explorer",
                              "Details",
                              "Form",
                              "Gli",
                              "kcal",
                              "outImport",
                              "Import",
                              "n/a",
                              "H",
                              "m"};
    // Walks the German map only. Keys missing in English were reported above, and because add
    // keeps only texts with a letter, their empty English value never equals a German text.
    QStringList untranslated;
    for (auto it = german.cbegin(); it != german.cend(); ++it) {
        const QString en = english.value(it.key());
        // Any text beginning "Build: " is passed over, whatever follows it.
        if (en == it.value() && !same.contains(it.value()) && !it.value().startsWith(QLatin1String("Build: ")))
            untranslated << it.key() + " = " + it.value();
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
}

// In English, the unit window's today button and the template editor's BitBtn3 must show the same
// letter, "H", and the editor's button must be hinted "Today".
TEST_F(EnglishWindowsTest, TheTodayButtonsReadHAsInTheUnitWindow)
{
    StartProgram({"egal.orv", "en"});
    Tmusteredit templates(MainForm->cds, MainForm->cds2, MainForm->SaveDialog1, MainForm);
    EXPECT_EQ(eingabe->XPButton1->Caption(), "H");
    EXPECT_EQ(templates.BitBtn3->text(), "H");
    EXPECT_EQ(templates.BitBtn3->toolTip(), "Today");
}

TEST_F(EnglishWindowsTest, ListsTitleTheirColumnsInEnglish)
{
    StartProgram({"egal.orv", "en"});
    // Collects the captions of the visible columns in column order; hidden columns are skipped, so
    // the expected lists name only the columns a user sees.
    auto titles = [](TDBGrid* grid) {
        QStringList texts;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->Visible())
                texts << grid->Columns()[i]->Title().Caption();
        return texts;
    };
    Tbestzeit bestTimes(MainForm);
    TeqManager equipment(MainForm);
    EXPECT_EQ(titles(bestTimes.DBGrid1),
              QStringList({"Sport", "Date", "Distance", "Time", "Place", "Type", "Category"}));
    EXPECT_EQ(titles(equipment.DBGrid2), QStringList({"Date", "Sport", "Form", "Place", "Metres", "Time"}));
    EXPECT_EQ(titles(navigatorFrm->DBGrid2), QStringList({"Date", "Place", "Metres", "Time"}));
    EXPECT_EQ(titles(navigatorFrm->DBGrid3), QStringList({"Date", "Place", "Metres", "Time"}));
    EXPECT_EQ(titles(navigatorFrm->DBGrid4), QStringList({"Place", "Length", "Climb"}));
}

TEST_F(EnglishWindowsTest, EveryMenuEntryHasAnAcceleratorOfItsOwnInEitherLanguage)
{
    // The letter after "&" ("&&" is a plain ampersand).
    auto accelerator = [](const QString& text) {
        // Finds the first "&" that is not part of "&&". For example, in "Fish && &Chips" the pair
        // at indexes 5–6 is skipped and index 8 gives 'c'. The bound i + 1 < size means a trailing
        // "&" gives no letter.
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&'))
                continue;
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            // The letter is lowered, so "&Bio" and "&bar" share the key 'b' and count as a clash.
            return text[i + 1].toLower();
        }
        // A null QChar means the entry has no keyboard letter.
        return QChar();
    };
    // The clashes among the entries a user sees in one menu (or in the menu bar), and the
    // entries the keyboard cannot choose by a letter.
    auto clashesOf = [&](const QString& menu, const QList<QAction*>& actions) {
        // The entries' texts are grouped by their lowered letter in a QMap, so clashes are
        // reported in letter order.
        QMap<QChar, QStringList> byKey;
        QStringList clashes;
        for (QAction* a : actions) {
            // Hidden entries and separators cannot be chosen, so they neither need a letter nor
            // clash with one.
            if (!a->isVisible() || a->isSeparator())
                continue;
            if (accelerator(a->text()).isNull())
                clashes << menu + ": no letter in " + a->text();
            else
                byKey[accelerator(a->text())] << a->text();
        }
        // Any letter shared by two or more visible entries is a clash, reported with all their
        // texts joined by " / ".
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                clashes << menu + ": " + it.value().join(" / ");
        return clashes;
    };
    // The German run and the English run are checked alike; each iteration starts and finishes its
    // own run before the next one begins.
    for (const QStringList& params : {QStringList{}, QStringList{"egal.orv", "en"}}) {
        StartProgram(params);
        // The menu bar's top-level actions are checked as one menu of their own.
        QStringList clashes = clashesOf(QStringLiteral("menu bar"), MainForm->menuBar()->actions());
        // The main window's menus, and the popup menus of the navigator and the calendars, which
        // live in their frames wherever the frames are shown.
        QSet<QMenu*> menus;
        // findChildren is recursive, so a menu can be found through more than one owner when one
        // owner lies beneath another; the set keeps each menu once.
        for (QObject* owner : std::initializer_list<QObject*>{MainForm, navigatorFrm, frmKalTag, frmKalMonat})
            for (QMenu* menu : owner->findChildren<QMenu*>())
                menus.insert(menu);
        // Popups without a title are named by their parent's and their own object name, so the
        // failure message still tells which menu clashed.
        for (QMenu* menu : menus)
            clashes << clashesOf(menu->title().isEmpty() ? menu->parent()->objectName() + "." + menu->objectName()
                                                         : menu->title(),
                                 menu->actions());
        EXPECT_GE(menus.size(), 11);  // the six of the menu bar, "Import", "Formeln" and the three popups
        // The failure message starts with the run's parameters, which are empty for the German
        // run, and then lists the clashes.
        EXPECT_TRUE(clashes.isEmpty()) << params.join(' ').toStdString() << "\n" << clashes.join('\n').toStdString();
        FinishProgram();
        SetLanguageModule(nullptr);
    }
}
