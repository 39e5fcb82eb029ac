// Another database opened, or a new one made, while the windows show the rows of the one open:
// every window and frame of the program (found by walking objects) shows the new file's rows or
// none, and every one that shows rows of the file past its datasets is registered to be told.
#include <gtest/gtest.h>

#include <QTextCursor>

#include "core/orvdbserver.h"
#include "core/shownrowsview.h"
#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "shell/umgebung.h"
#include "tests/shell/heldtexts.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testpictures.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/kalendertag.h"
#include "traininglog/terminframe.h"
#include "traininglog/zwstatistik.h"

namespace {

// What only the first file holds: its places and sport ("Zwiebel…"), diary text, equipment, route,
// block, a unit's time and distance, the samples' height.
const char* const kFirstFileTexts[] = {"Zwiebel",        "Kommentar ALT", "Laufschuh Zebra", "Ruhrbogen",
                                       "Frühjahrsblock", "01:02:03",      "12,345",          "1193"};

class DatabaseSwitchTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        full.exec("UPDATE sportart SET Spo_Name = 'Zwiebellauf' WHERE Spo_Id = 1");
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
        // The unit's sport, form, load level and load type in colours, shown in the entry boxes.
        full.exec("UPDATE config SET cfg_spoFarbeEingabe = 1, cfg_forFarbeEingabe = 1, cfg_belFarbeEingabe = 1, "
                  "cfg_beaFarbeEingabe = 1");
        full.exec("UPDATE sportart SET spo_farbe = 255 WHERE spo_id = 1");
        full.exec("UPDATE form SET for_farbe = 65280 WHERE for_id = 1");
        full.exec("UPDATE belstufe SET bel_farbe = 16711680 WHERE bel_id = 1");
        full.exec("UPDATE belart SET bea_farbe = 8421504 WHERE bea_id = 1");
    }

    // The entry page's four boxes that show a unit's lookup colours.
    static QList<QWidget*> colouredBoxes()
    {
        return {eingabe->DBLookupComboBox1, eingabe->DBLookupComboBox2, eingabe->DBLookupComboBox3,
                eingabe->DBLookupComboBox4};
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = savedSettings_;
    }

    static QString nameOf(const QWidget* w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    // "window: text" for every text of the first file a window or frame holds itself (not those
    // of the windows and frames below it); with `dataAware` false, leaving out data-aware
    // controls, which their datasets empty.
    static QStringList firstFileTexts(bool dataAware = true)
    {
        QStringList found;
        for (QWidget* view : WindowsAndFrames()) {
            const QString all = HeldTexts(view, true, dataAware).join(QLatin1Char('\n'));
            for (const char* t : kFirstFileTexts)
                if (all.contains(QString::fromUtf8(t)))
                    found << nameOf(view) + ": " + QString::fromUtf8(t);
        }
        if (dataAware && zwStatistik.maxHDiff == 1193)
            found << "zwStatistik: 1193";
        return found;
    }

    // The windows and frames that show rows of the first file past their datasets without being
    // registered to be told when the file closes.
    static QStringList unregisteredViews()
    {
        QStringList found;
        const QList<QObject*> registered = ShownRowsWindows();
        for (QWidget* view : WindowsAndFrames()) {
            if (registered.contains(view))
                continue;
            const QString all = HeldTexts(view, true, false).join(QLatin1Char('\n'));
            for (const char* t : kFirstFileTexts)
                if (all.contains(QString::fromUtf8(t))) {
                    found << nameOf(view) + ": " + QString::fromUtf8(t);
                    break;
                }
        }
        return found;
    }

    // Every page of the entry window, each tab of the split page, every tool and navigator view
    // and both views of the planner, chosen in turn.
    static void chooseEveryView()
    {
        for (int page = 0; page < eingabe->PageControl2->count(); ++page) {
            ASSERT_TRUE(eingabe->selectPage(eingabe->PageControl2->widget(page)));
            if (eingabe->PageControl2->widget(page) == eingabe->TabSheet5)
                for (int tab = 0; tab < eingabe->TabControl1->count(); ++tab)
                    eingabe->TabControl1->setCurrentIndex(tab);
            if (eingabe->PageControl2->widget(page) == eingabe->TabSheet1) {
                terminFrame->setStartDate(EncodeDate(2024, 3, 11));
                for (TXPButton* view : {terminFrame->XPButton2, terminFrame->XPButton1}) {
                    view->SetDown(true);
                    view->Click();
                }
            }
        }
        for (const auto& tool : kToolViews)
            MainForm->setTool(tool.View, false);
        for (TXPButton* b : {navigatorFrm->XPButton9, navigatorFrm->XPButton3, navigatorFrm->XPButton8,
                             navigatorFrm->XPButton1, navigatorFrm->XPButton7})
            b->Click();
    }

    // Shows the first file in every view: every page, tab, tool and navigator view, the
    // navigator's search with two matches, and the split page's tab "HF" at the end.
    void showEveryView()
    {
        ASSERT_NO_FATAL_FAILURE(chooseEveryView());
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
        // No unit, no colours: the boxes have the window's.
        for (QWidget* box : colouredBoxes())
            EXPECT_EQ(box->palette().color(QPalette::Button), ToQColor(clWindow)) << box->objectName().toStdString();
        EXPECT_EQ(navigatorFrm->Label14->text(), "0");
        ASSERT_TRUE(eingabe->isVisible());
        chooseEveryView();
        EXPECT_EQ(firstFileTexts(), QStringList()) << "every page, tab and view chosen again";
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
    // The fixture reaches every kind of view, and each that shows rows past its datasets is told.
    const QStringList before = firstFileTexts();
    for (QWidget* box : colouredBoxes())
        EXPECT_NE(box->palette().color(QPalette::Button), ToQColor(clWindow)) << box->objectName().toStdString();
    for (const char* name : {"Teingabe:", "TzwInfo:", "TnavigatorFrm:", "TexplorerFrm:", "TfrmKalMonat:"})
        EXPECT_FALSE(before.filter(QString::fromLatin1(name)).isEmpty()) << name << before.join(", ").toStdString();
    EXPECT_EQ(unregisteredViews(), QStringList());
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
    EXPECT_FALSE(HeldTexts(eingabe->StringGrid1).filter("12,345").isEmpty());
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
