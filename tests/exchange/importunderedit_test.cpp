// Every path that inserts rows while the current unit is in edit (each import, the table import,
// the split import of a heart-rate file, a route's points and the march table as splits) first
// asks as the entry window does when the unit is left: Ja stores the unit, Nein drops its
// changes, Abbrechen inserts nothing and leaves the unit in edit. What is typed into the field
// that still has the focus is part of the unit's changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>

#include "analysis/marchsplits.h"
#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "exchange/excelimport.h"
#include "exchange/excelimport2.h"
#include "exchange/garminimport.h"
#include "exchange/hrmimport.h"
#include "exchange/outbreakerimport.h"
#include "exchange/polarimport.h"
#include "exchange/selforerunner.h"
#include "shell/main.h"
#include "tests/shell/programfixture.h"
#include "tests/support/accessfixtures.h"
#include "tests/support/athletedb.h"
#include "tests/support/jetwriter.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testenv.h"
#include "traininglog/einheiteneingabe.h"

namespace {

QByteArray fixture(const char* name)
{
    QFile f(SourceFile(QStringLiteral("tests/exchange/fixtures/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Presses a window's button that writes; a window the write left open (Abbrechen) is closed as
// the user closes it.
void finish(TForm& window, QAbstractButton* button)
{
    button->click();
    if (window.ModalResult() == mrNone)
        window.Close();
}

// Runs a handler's body as its guard does: Abbrechen ends it silently.
void silently(const std::function<void()>& body)
{
    try {
        body();
    } catch (const EAbort&) {
    }
}

class ImportUnderEditTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, trainingsblock) VALUES (7, 39600, 'Alt', 0.02, 5000, 1, 1, 1, 1, 0, 0)");
        db.exec("INSERT INTO STRECKE (StrIndex, Name, Ort, Laenge, HDiff, Beschreibung, str_kategorie) VALUES "
                "(1, 'Ruhrbogen', 'Mülheim', 4200, 33, 'Am Ufer', 'Eigene')");
        db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt, Hoehe) VALUES (1, 1500, 'Brücke', 40), "
                "(1, 3100, 'Steg', 45)");
        StartProgram({db.path()});
        ASSERT_NE(eingabe, nullptr);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        FormatSettings() = saved_;
    }

    // The rows of units and splits in the file.
    int rows() const { return db.value("SELECT (SELECT count(*) FROM DATEN) + (SELECT count(*) FROM zeit)").toInt(); }

    AthleteDatabase db;
    TempFolder files;
    TFormatSettings saved_;
};

}  // namespace

TEST_F(ImportUnderEditTest, EveryInsertingPathAsksAboutTheUnitInEditFirst)
{
    const QString hrm = files.write("08071501.hrm", fixture("08071501.hrm"));
    const QString runs = files.write(
        "runs.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Runs xmlns=\"http://example.org/logbook\"><Run>"
                    "<Lap><StartTime>2008-07-15T05:30:00Z</StartTime><Duration>PT300S</Duration>"
                    "<Length>1000</Length></Lap></Run></Runs>\n");
    const QString trips = files.file("trips.mdb");
    ASSERT_TRUE(
        WriteTripFile(trips, {MakeTrip(4, "Morgenrunde", EncodeDate(2023, 5, 1) + EncodeTime(7, 0, 0, 0), 20)}));
    JetTable table;
    table.name = "Tabelle1";
    table.columns = {{"Datum", JetType::DateTime}, {"Meter", JetType::Double}, {"Zeit", JetType::DateTime}};
    table.rows = {{EncodeDate(2008, 5, 1), 10000.0, EncodeTime(0, 45, 30, 0)}};
    const QString mdb = files.file("training.mdb");
    ASSERT_TRUE(WriteJetDatabase(mdb, {table}));

    const struct {
        const char* path;
        std::function<void()> run;
        int messagesAfter;  // what the path tells when it wrote its rows
    } paths[] = {
        {"heart-rate import",
         [&] {
             ScriptedAnswers::onShowModal<ThrmImport>([](ThrmImport& f) { finish(f, f.Button2); });
             TpolarImp::importFile(hrm);
         },
         0},
        {"run file import",
         [&] {
             ScriptedAnswers::pushFileName(runs);
             ScriptedAnswers::onShowModal<TselectForerunner>([](TselectForerunner& f) {
                 f.ExtColumnGrid1->ToggleCheckBox(0, 1, true);
                 finish(f, f.Button1);
             });
             ModalForm<Tgarminimp> form(garminimp, MainForm);
             form->Button2->click();
         },
         0},
        {"trip import",
         [&] {
             ScriptedAnswers::pushFileName(trips);
             ScriptedAnswers::onShowModal<ToutImport>([](ToutImport& f) { finish(f, f.Button4); });
             MainForm->Action19->Execute();
         },
         0},
        {"table import",
         [&] {
             ScriptedAnswers::onShowModal<Teximp2>([](Teximp2& f) {
                 for (const char* name : {"Datum", "Meter", "Zeit"}) {
                     f.ListBox1->setCurrentItem(f.ListBox1->findItems(name, Qt::MatchExactly).value(0));
                     f.ListBox2->setCurrentItem(f.ListBox2->findItems(name, Qt::MatchExactly).value(0));
                     f.Button2->click();
                 }
                 finish(f, f.Button1);
             });
             ModalForm<Teximp> form(eximp, MainForm);
             form->target = &orvServer->daten;
             form->excel = false;
             form->Edit1->setText(mdb);
             form->Button1->click();
         },
         1},
        {"samples of a heart-rate file into the splits", [&] { silently([&] { eingabe->loadHf(hrm); }); }, 0},
        {"route points as splits",
         [&] {
             QMenu* menu = eingabe->Zwischenzeitenladen1;
             emit menu->aboutToShow();
             ASSERT_EQ(menu->actions().size(), 1);
             silently([&] { eingabe->ItemClick(menu->actions().at(0)); });
         },
         0},
        {"march table into splits",
         [&] {
             InsertMarchSplits({TMarchRow{"1000", "00:05:00", ""}, TMarchRow{"2000", "00:10:00", ""}});
         },
         0},
    };
    for (const auto& p : paths)
        for (TModalResult answer : {mrYes, mrNo, mrCancel}) {
            SCOPED_TRACE(std::string(p.path) + " / " + std::to_string(answer));
            db.exec("DELETE FROM DATEN WHERE dat_Id <> 7; DELETE FROM zeit; UPDATE DATEN SET Ort = 'Alt'");
            orvServer->daten.Close();
            orvServer->daten.Open();
            ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 7));
            const int before = rows();
            // "Neu" typed over "Alt" in "Ort", the cursor left there.
            FocusWindowAt(eingabe, eingabe->DBEdit1);
            PressKey(Qt::Key_A, Qt::ControlModifier);
            TypeKeys("Neu");
            ASSERT_EQ(orvServer->daten.State(), dsEdit);
            ASSERT_EQ(QApplication::focusWidget(), eingabe->DBEdit1);
            ScriptedAnswers::pushMessageAnswer(answer);
            if (answer != mrCancel)
                for (int i = 0; i < p.messagesAfter; ++i)
                    ScriptedAnswers::pushMessageAnswer(mrOk);
            const int shown = int(ScriptedAnswers::messages().size());
            p.run();
            ASSERT_GT(ScriptedAnswers::messages().size(), shown);
            EXPECT_EQ(ScriptedAnswers::messages().at(shown).Text, LoadStr(msg::AskSaveUnit));
            EXPECT_EQ(db.value("SELECT Ort FROM DATEN WHERE dat_Id = 7").toString(), answer == mrYes ? "Neu" : "Alt");
            if (answer == mrCancel) {
                // Nothing inserted; the unit stays in edit with what was typed.
                EXPECT_EQ(rows(), before);
                EXPECT_EQ(orvServer->daten.State(), dsEdit);
                EXPECT_EQ(orvServer->daten.FieldByName("Ort")->AsString(), "Neu");
                orvServer->daten.Cancel();
            } else {
                EXPECT_GT(rows(), before) << messageTexts().join('\n').toStdString();
                EXPECT_EQ(orvServer->daten.State(), dsBrowse);
            }
        }
}
