// Another database opened, or a new one made, while the windows show the rows of the one open:
// every view bound to the old file (the split page on both tabs, the tool frames, the navigator
// with its search, the explorer, the planner, the diary) shows the new file's rows or none.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include "analysis/toolquickstatframe.h"
#include "core/orvdbserver.h"
#include "platform/vcl/grids.h"
#include "shell/explorerframe.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "shell/toolexplorerframe.h"
#include "shell/toolkalenderframe.h"
#include "shell/umgebung.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testpictures.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/kalendermonat.h"
#include "traininglog/kalendertag.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/terminframe.h"
#include "traininglog/toolcalweekframe.h"
#include "traininglog/tooleqframe.h"
#include "traininglog/zwinfo.h"
#include "traininglog/zwstatistik.h"

namespace {

// Every text a window holds for the user: labels, edits, memos, grid cells, tree and list items.
QStringList heldTexts(QWidget* root)
{
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            texts << edit->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            texts << memo->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(w))
            texts << rich->toPlainText();
        else if (auto* grid = dynamic_cast<TStringGrid*>(w)) {
            for (int r = 0; r < grid->RowCount(); ++r)
                for (int c = 0; c < grid->ColCount(); ++c)
                    texts << grid->Cells(c, r);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            QAbstractItemModel* m = view->model();
            std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
                for (int r = 0; r < m->rowCount(parent); ++r)
                    for (int c = 0; c < m->columnCount(parent); ++c) {
                        const QModelIndex i = m->index(r, c, parent);
                        texts << i.data().toString();
                        if (c == 0)
                            walk(i);
                    }
            };
            walk({});
        }
    }
    return texts;
}

// What only the first file holds: its place, diary text, equipment, route, block, a unit's time
// and distance, the samples' height and the search's count of two matches.
const char* const kFirstFileTexts[] = {"Zwiebel",        "Kommentar ALT", "Laufschuh Zebra", "Ruhrbogen",
                                       "Frühjahrsblock", "01:02:03",      "12,345",          "1193"};

class DatabaseSwitchTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        full.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
                  "VALUES (1, 'Frühjahrsblock', 1, 1, 45370)");
        // Two runs on the day before the fixed clock's, at Zwiebelturm and Zwiebelmarkt.
        full.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                  "Belastungsstufe, Hoehendifferenz, Puls, trainingsblock) VALUES "
                  "(6, 45364, 'Zwiebelmarkt', 0.5, 0.02, 5000, 1, 1, 1, 1, 0, 130, 1), "
                  "(7, 45365, 'Zwiebelturm', 0.75, " +
                  QString::number(3723 / 86400.0, 'g', 17) + ", 12345, 1, 1, 1, 1, 1193, 140, 1)");
        full.exec("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls, HDiff, zwTyp, zei_hrm) VALUES "
                  "(7, 5000, 0.015, 138, 1193, 0, 0), (7, 12345, 0.0430902777, 142, 1100, 0, 0)");
        full.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59) "
                  "INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, Puls, HDiff, zei_hrm) "
                  "SELECT 7, i * 20, (i + 1) * 5 / 86400.0, 150, 1193, 1 FROM n");
        full.exec("INSERT INTO tagebuch (tgb_datum, tgb_memo) VALUES (45365, 'Kommentar ALT')");
        full.exec("INSERT INTO EQUIPMENT (equ_Id, Bezeichnung, Art, Kilometer, equ_aktuell) "
                  "VALUES (1, 'Laufschuh Zebra', 'Schuh', 800, 1)");
        full.exec("INSERT INTO EQDATEN (EqIndex, EinheiIndex) VALUES (1, 7)");
        full.exec("INSERT INTO STRECKE (StrIndex, Name, Ort, Laenge, HDiff, Beschreibung, str_kategorie) VALUES "
                  "(1, 'Ruhrbogen', 'Mülheim', 4200, 33, 'Am Ufer', 'Eigene')");
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = savedSettings_;
    }

    // Every view of the program bound to the database, by name.
    static QList<std::pair<QString, QWidget*>> views()
    {
        return {{"eingabe", eingabe},
                {"zwInfo", zwInfo},
                {"navigatorFrm", navigatorFrm},
                {"explorerFrm", explorerFrm},
                {"toolExplorerFrm", toolExplorerFrm},
                {"toolEqFrm", toolEqFrm},
                {"toolQuickstatFrm", toolQuickstatFrm},
                {"toolCalWeekFrm", toolCalWeekFrm},
                {"toolKalenderFrm", toolKalenderFrm},
                {"pulsgewFrm", pulsgewFrm},
                {"PulsGewicht", PulsGewicht},
                {"frmKalTag", frmKalTag},
                {"frmKalMonat", frmKalMonat},
                {"terminFrame", terminFrame}};
    }

    // "view: text" for every text of the first file a view holds.
    static QStringList firstFileTexts()
    {
        QStringList found;
        for (const auto& [name, view] : views()) {
            const QString all = heldTexts(view).join(QLatin1Char('\n'));
            for (const char* t : kFirstFileTexts)
                if (all.contains(QString::fromUtf8(t)))
                    found << name + ": " + QString::fromUtf8(t);
        }
        if (zwStatistik.maxHDiff == 1193)
            found << "zwStatistik: 1193";
        return found;
    }

    // Shows the first file in every view: the split page on its tab "HF" with the information,
    // the navigator's list, blocks and a search with two matches, the explorer, the planner with
    // the diary, and every tool frame.
    void showEveryView()
    {
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet6));
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet1));
        if (frmKalTag)
            frmKalTag->showData(EncodeDate(2024, 3, 14));
        for (TToolView tool : {TToolView::Equipment, TToolView::QuickStat, TToolView::Woche, TToolView::Bio,
                               TToolView::Kalender, TToolView::Vorschau})
            MainForm->setTool(tool, false);
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet4));
        navigatorFrm->XPButton9->Click();
        navigatorFrm->XPButton1->Click();
        navigatorFrm->XPButton7->Click();
        navigatorFrm->ComboBox1->setCurrentIndex(sfOrt);
        navigatorFrm->UiOfficeEdit20001->setText("Zwiebel");
        ASSERT_EQ(navigatorFrm->Label14->text(), "2");
        ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet5));
        eingabe->TabControl1->setCurrentIndex(1);
        ASSERT_EQ(zwStatistik.maxHDiff, 1193);
    }

    // After the switch, and again with every page, tab and tool chosen anew: nothing of the
    // first file.
    void expectNoneOfTheFirstFile()
    {
        EXPECT_EQ(firstFileTexts(), QStringList());
        EXPECT_EQ(navigatorFrm->Label14->text(), "0");
        ASSERT_TRUE(eingabe->isVisible());
        for (int tab : {0, 1}) {
            eingabe->selectPage(eingabe->TabSheet5);
            eingabe->TabControl1->setCurrentIndex(tab);
            EXPECT_EQ(firstFileTexts(), QStringList()) << "split tab " << tab;
        }
        for (QWidget* page : {eingabe->TabSheet6, eingabe->TabSheet1, eingabe->TabSheet4})
            eingabe->selectPage(page);
        for (TToolView tool : {TToolView::Equipment, TToolView::QuickStat, TToolView::Woche, TToolView::Bio,
                               TToolView::Kalender, TToolView::Vorschau})
            MainForm->setTool(tool, false);
        for (TXPButton* b : {navigatorFrm->XPButton9, navigatorFrm->XPButton1, navigatorFrm->XPButton7})
            b->Click();
        EXPECT_EQ(firstFileTexts(), QStringList()) << "every page and tool chosen again";
    }

    AthleteDatabase full{"voll.orv"};
    AthleteDatabase empty{"leer.orv"};

private:
    TFormatSettings savedSettings_;
};

}  // namespace

TEST_F(DatabaseSwitchTest, AfterOpeningAnEmptyFileNoViewShowsTheFirstFilesRows)
{
    StartProgram({full.path()});
    ASSERT_TRUE(eingabe && eingabe->isVisible());
    ASSERT_NO_FATAL_FAILURE(showEveryView());
    // The fixture reaches every kind of view.
    const QStringList before = firstFileTexts();
    for (const char* name : {"eingabe:", "zwInfo:", "navigatorFrm:", "explorerFrm:"})
        EXPECT_FALSE(before.filter(QString::fromLatin1(name)).isEmpty()) << name;
    SaveTestPicture(MainForm->grab(), QStringLiteral("switch_splits_before"));

    ScriptedAnswers::pushFileName(empty.path());
    MainForm->FileOpen1->Execute();
    ASSERT_EQ(orvServer->DatabasePath(), empty.path());
    expectNoneOfTheFirstFile();
    eingabe->selectPage(eingabe->TabSheet5);
    SaveTestPicture(MainForm->grab(), QStringLiteral("switch_splits_after_open"));

    // Back to the first file: its rows are shown again.
    ScriptedAnswers::pushFileName(full.path());
    MainForm->FileOpen1->Execute();
    eingabe->selectPage(eingabe->TabSheet5);
    eingabe->TabControl1->setCurrentIndex(0);
    EXPECT_FALSE(heldTexts(eingabe->StringGrid1).filter("12,345").isEmpty());
}

TEST_F(DatabaseSwitchTest, AfterANewDatabaseNoViewShowsTheFirstFilesRows)
{
    StartProgram({full.path()});
    ASSERT_TRUE(eingabe && eingabe->isVisible());
    ASSERT_NO_FATAL_FAILURE(showEveryView());

    TempFolder folder;
    ScriptedAnswers::pushFileName(folder.file("neu.orv"));
    ScriptedAnswers::onShowModal<TUmgebungsoptionen>([](TUmgebungsoptionen& f) { f.CancelBtn->click(); });
    MainForm->FileNew1->Execute();
    ASSERT_EQ(orvServer->DatabasePath(), folder.file("neu.orv"));
    expectNoneOfTheFirstFile();
}

// What a window holds in edit when the database closes is asked about as the unit is: Ja stores
// it, Nein drops it, Abbrechen keeps the file open with the edit.
TEST_F(DatabaseSwitchTest, AnEditLeftOpenIsAskedAboutWhenTheDatabaseCloses)
{
    struct Pending {
        const char* name;
        const char* question;
        std::function<void()> edit;  // begins the edit and types into it
        const char* stored;          // the file's value, by SQL
        const char* before;
        const char* typed;
    };
    const Pending pendings[] = {
        {"unit", "Die Einheit wurde noch nicht gespeichert. Wollen Sie nun speichern?",
         [] {
             ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet4));
             ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 7));
             // Typed into "Ort", the cursor left there.
             FocusWindowAt(eingabe, eingabe->DBEdit1);
             PressKey(Qt::Key_End);
             TypeKeys(" NEU");
             ASSERT_EQ(orvServer->daten.State(), dsEdit);
         },
         "SELECT Ort FROM DATEN WHERE dat_Id = 7", "Zwiebelturm", "Zwiebelturm NEU"},
        // Any other record left in edit is named as well.
        {"route", "Die Strecke wurde noch nicht gespeichert. Wollen Sie nun speichern?",
         [] {
             ASSERT_TRUE(orvServer->strecke.Locate("StrIndex", 1));
             orvServer->strecke.Edit();
             orvServer->strecke.FieldByName("Name")->SetAsString("Ruhrbogen NEU");
         },
         "SELECT Name FROM STRECKE WHERE StrIndex = 1", "Ruhrbogen", "Ruhrbogen NEU"},
        {"diary text", "Der Tagebucheintrag wurde noch nicht gespeichert. Wollen Sie nun speichern?",
         [] {
             ASSERT_TRUE(eingabe->selectPage(eingabe->TabSheet1));
             frmKalTag->showData(EncodeDate(2024, 3, 14));
             ASSERT_EQ(frmKalTag->DBMemo1->toPlainText(), "Kommentar ALT");
             // Typed into the memo, without its ✓.
             QApplication::setActiveWindow(MainForm);
             frmKalTag->DBMemo1->setFocus();
             frmKalTag->DBMemo1->moveCursor(QTextCursor::End);
             TypeKeys(" NEU");
             ASSERT_EQ(orvServer->tagebuch.State(), dsEdit);
         },
         "SELECT tgb_memo FROM tagebuch", "Kommentar ALT", "Kommentar ALT NEU"},
    };
    // How the database is closed: Öffnen, Neu, Schließen, Beenden.
    const struct {
        const char* name;
        std::function<void()> close;
    } closes[] = {
        {"Öffnen",
         [this] {
             ScriptedAnswers::pushFileName(empty.path());
             MainForm->FileOpen1->Execute();
         }},
        {"Neu",
         [this] {
             ScriptedAnswers::pushFileName(empty.folder().file("neu.orv"));
             MainForm->FileNew1->Execute();
         }},
        {"Schließen", [] { MainForm->FileClose1->Execute(); }},
        {"Beenden", [] { MainForm->close(); }},
    };
    StartProgram({});
    for (const Pending& p : pendings)
        for (const auto& c : closes)
            for (TModalResult answer : {mrYes, mrNo, mrCancel}) {
                SCOPED_TRACE(std::string(p.name) + " / " + c.name + " / " + std::to_string(answer));
                full.exec(QString("UPDATE DATEN SET Ort = 'Zwiebelturm' WHERE dat_Id = 7; "
                                  "UPDATE tagebuch SET tgb_memo = 'Kommentar ALT'; "
                                  "UPDATE STRECKE SET Name = 'Ruhrbogen' WHERE StrIndex = 1"));
                QFile::remove(empty.folder().file("neu.orv"));
                ScriptedAnswers::pushFileName(full.path());
                MainForm->FileOpen1->Execute();
                ASSERT_EQ(orvServer->DatabasePath(), full.path());
                p.edit();
                ScriptedAnswers::pushMessageAnswer(answer);
                // A new database would ask for its options: they are left as they are.
                if (answer != mrCancel && QString(c.name) == "Neu")
                    ScriptedAnswers::onShowModal<TUmgebungsoptionen>(
                        [](TUmgebungsoptionen& f) { f.CancelBtn->click(); });
                c.close();
                EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QString::fromUtf8(p.question));
                EXPECT_EQ(full.value(p.stored).toString(), QString::fromUtf8(answer == mrYes ? p.typed : p.before));
                if (answer == mrCancel) {
                    // The file stays open with the text still typed.
                    EXPECT_EQ(orvServer->DatabasePath(), full.path());
                    EXPECT_TRUE(MainForm->isVisible() || QString(c.name) != "Beenden");
                    EXPECT_TRUE(orvServer->daten.Editing() || orvServer->tagebuch.Editing() ||
                                orvServer->strecke.Editing());
                    orvServer->daten.Cancel();
                    orvServer->tagebuch.Cancel();
                    orvServer->strecke.Cancel();
                } else {
                    EXPECT_NE(orvServer->DatabasePath(), full.path());
                }
                if (!MainForm->isVisible())
                    MainForm->show();
            }
}
