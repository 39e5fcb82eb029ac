// The backup and restore wizards as a user drives them: the list and its file list, every dialog
// cancelled, a backup written and reported, a failed one reported with the form left open, and
// the restore with its fields, its folder browser and its messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include "shell/busy.h"
#include "core/messageids.h"
#include "exchange/backupcabinet.h"
#include "exchange/cabcomps.h"
#include "exchange/dbrestoreu.h"
#include "exchange/dbsicherung.h"
#include "tests/core/dbserverfixture.h"
#include "tests/support/errorbox.h"
#include "tests/support/messages.h"
#include "tests/support/testenv.h"

namespace {

// Joins the name, folder and type label columns of each row with '|', so whole rows can be
// compared at once.
QStringList rowsOf(const TdbSichern& f)
{
    QStringList rows;
    for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = f.ListView1->topLevelItem(i);
        rows << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
    }
    return rows;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Adds one unit before the open so that the backups have data to store.
class BackupWizardTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        db.exec("INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz) VALUES (45101, 0.02, 5000, 1, 1, 1, 1, 0)");
        open();
        // Points the global busy dialog at the fixture's own dialog, so tests can check that it is
        // hidden after each operation.
        BusyDlg = &busy;
    }
    void TearDown() override
    {
        // Cleared before the base teardown, while busy still exists, so the global never points at
        // a destroyed dialog.
        BusyDlg = nullptr;
        DataModuleTest::TearDown();
    }

    TBusyDlg busy;
    TempFolder out;
};

}  // namespace

TEST_F(BackupWizardTest, ListRowsFromTheOpenDialogAndRemovingTheSelectedOne)
{
    TdbSichern f;
    f.show();
    // The form shows the open database path with native separators.
    EXPECT_EQ(f.Label4->text(), QDir::toNativeSeparators(db.path()));

    // Duplicates and a name differing only in case are listed as rows here.
    ScriptedAnswers::pushFileNames(
        {"/daten/a/filter.sql", "/daten/b/ansicht.co5", "/daten/a/filter.sql", "/daten/FILTER.SQL"});
    f.Button1->click();
    // The folder column drops the trailing separator. FILTER.SQL is labelled unknown because
    // labels match the extension case-sensitively.
    EXPECT_EQ(rowsOf(f), QStringList({"filter.sql|/daten/a|SQL-Abfrage", "ansicht.co5|/daten/b|Spaltendatei",
                                      "filter.sql|/daten/a|SQL-Abfrage", "FILTER.SQL|/daten|unbekannt"}));
    // The filter is written as description|pattern pairs.
    EXPECT_EQ(ScriptedAnswers::fileDialogs().last().Filter,
              QStringLiteral("Alle Orvalo 5 Dateien|*.mt5;*.co5;*.qrp;*.chd;*.sql;*.imp|Spaltendateien (*.co5)|*.co5|"
                             "Quickreport (*.qrp)|*.qrp|Chart-Dateien (*.chd)|*.chd|SQL-Abfragen (*.sql)|*.sql|"
                             "Import-Dateien (*.imp)|*.imp|Musterdateien (*.mt5)|*.mt5|Alle Dateien (*.*)|*.*"));

    // Nothing selected: nothing goes.
    f.ListView1->clearSelection();
    // Button5 removes the selected rows; with nothing selected it removes nothing.
    f.Button5->click();
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 4);
    f.ListView1->topLevelItem(1)->setSelected(true);
    f.Button5->click();
    // Only row 1 (ansicht.co5) was removed; the remaining rows keep their order, duplicate
    // included.
    EXPECT_EQ(f.ListedFiles(), QStringList({"/daten/a/filter.sql", "/daten/a/filter.sql", "/daten/FILTER.SQL"}));
}

TEST_F(BackupWizardTest, AFileListSavedAndLoadedGivesTheSameRows)
{
    const QStringList files = {"/daten/muster/woche.mt5", "/daten/x.imp", "/daten/muster/woche.mt5",
                               "/daten/bericht.qrp"};
    const QString list = out.file(QStringLiteral("auswahl.xml"));
    QStringList saved;
    {
        TdbSichern f;
        ScriptedAnswers::pushFileNames(files);
        f.Button1->click();
        saved = rowsOf(f);
        ScriptedAnswers::pushFileName(list);
        // XPButton2 saves the list. The form is destroyed at the end of the block, so the second
        // form starts without its rows.
        f.XPButton2->Click();
    }
    TdbSichern f;
    ScriptedAnswers::pushFileNames({"/anders/liste.chd"});
    f.Button1->click();
    ScriptedAnswers::pushFileName(list);
    // XPButton1 loads the list. The loaded rows replace the row added just before, so the result
    // equals the saved rows exactly.
    f.XPButton1->Click();
    EXPECT_EQ(rowsOf(f), saved);
    EXPECT_EQ(f.ListedFiles(), files);
}

TEST_F(BackupWizardTest, CancellingAnyDialogWritesNothing)
{
    TdbSichern f;
    ScriptedAnswers::pushFileNames({"/daten/filter.sql"});
    f.Button1->click();
    // The unary + turns each captureless lambda into a plain function pointer, so all four share
    // one type in the list. Each button opens a file dialog, and an empty file name cancels it.
    for (auto* press : {+[](TdbSichern& w) { w.Button1->click(); }, +[](TdbSichern& w) { w.XPButton1->Click(); },
                        +[](TdbSichern& w) { w.XPButton2->Click(); }, +[](TdbSichern& w) { w.Button2->click(); }}) {
        ScriptedAnswers::pushFileName(QString());
        press(f);
    }
    EXPECT_EQ(f.ListedFiles(), QStringList({"/daten/filter.sql"}));
    EXPECT_FALSE(f.BackupWritten());
    EXPECT_FALSE(busy.isVisible());
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
    // Nothing was written: no cabinet in the output folder and no working copy next to the
    // database.
    EXPECT_EQ(filesIn(out.path()), QStringList());
    EXPECT_EQ(filesIn(QFileInfo(db.path()).absolutePath()), QStringList({"athlet.orv"}));
}

TEST_F(BackupWizardTest, SichernWritesTheCabinetReportsAndCloses)
{
    const QString extra = out.write(QStringLiteral("filter.sql"), "WHERE Meter > 0");
    // The name has no extension; the checks below expect ".cab" to be added.
    const QString cabinet = out.file(QStringLiteral("sicherung"));  // the default extension follows
    TdbSichern f;
    ScriptedAnswers::onShowModal<TdbSichern>([&](TdbSichern& w) {
        ScriptedAnswers::pushFileNames({extra});
        w.Button1->click();
        ScriptedAnswers::pushFileName(cabinet);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        w.Button2->click();
    });
    // ShowModal runs the scripted handler while the form is modal and returns when the form
    // closes.
    f.ShowModal();
    EXPECT_TRUE(f.BackupWritten());
    // After success the form closes itself and hides the busy dialog.
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(busy.isVisible());
    // The only message is the completion message.
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Text, QStringLiteral("Sicherung abgeschlossen."));
    EXPECT_EQ(CabinetEntryNames(cabinet + ".cab"), QStringList({"athlet.orv", "filter.sql"}));
}

TEST_F(BackupWizardTest, AFailedBackupIsReportedAndTheFormStaysOpen)
{
    const QString cabinet = out.write(QStringLiteral("backup.cab"), "eine alte Sicherung");
    ErrorBoxRecorder errors;
    TdbSichern f;
    ScriptedAnswers::onShowModal<TdbSichern>([&](TdbSichern& w) {
        // The listed file never exists, so opening it for the cabinet fails.
        ScriptedAnswers::pushFileNames({out.file(QStringLiteral("gibtsnicht.sql"))});
        w.Button1->click();
        ScriptedAnswers::pushFileName(cabinet);
        // No message answer is pushed, since a failed backup shows an error box instead of the
        // completion message.
        w.Button2->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(busy.isVisible());
        // The form is still open after the error; Button4 closes it so that ShowModal returns.
        w.Button4->click();
    });
    f.ShowModal();
    EXPECT_FALSE(f.BackupWritten());
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown[0].startsWith(QStringLiteral("Fehler beim Öffnen einer Datei, die im Cabinet")));
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
    // The earlier cabinet still holds its original text.
    QFile c(cabinet);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), QByteArray("eine alte Sicherung"));
}

TEST_F(BackupWizardTest, RestoreAsksForBothFieldsThenExtractsAndReports)
{
    const QString cabinet = out.file(QStringLiteral("backup.cab"));
    WriteBackupCabinet(server.orvDB, db.path(), {}, cabinet);
    const QString target = out.file(QStringLiteral("neu/ordner"));

    TdbRestore f;
    f.show();
    // Neither field chosen, then only the cabinet.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // With no field filled in, the restore asks for the cabinet first; once the cabinet is chosen,
    // it asks for the target folder.
    f.Button2->click();
    ScriptedAnswers::pushFileName(cabinet);
    f.Button1->click();
    EXPECT_EQ(f.Edit1->text(), cabinet);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    f.Button2->click();
    ASSERT_EQ(ScriptedAnswers::messages().size(), 2);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Text, QStringLiteral("Bitte wählen Sie zuerst die Sicherungsdatei aus."));
    EXPECT_EQ(ScriptedAnswers::messages()[1].Text, QStringLiteral("Bitte wählen Sie zuerst das Zielverzeichnis aus."));
    // Neither refused attempt created the target folder.
    EXPECT_FALSE(QFileInfo::exists(target));

    // The folder browser: a choice, then a cancel that empties the field again.
    ScriptedAnswers::pushFolder(target);
    f.Button5->click();
    EXPECT_EQ(f.Edit2->text(), target);
    // A cancelled folder browser clears the target field instead of keeping the earlier choice.
    ScriptedAnswers::pushFolder(QString());
    f.Button5->click();
    EXPECT_EQ(f.Edit2->text(), QString());
    ScriptedAnswers::pushFolder(target);
    // The folder is chosen again so that the restore can run.
    f.Button5->click();

    // Clears the two prompts recorded above, so the count below holds only the completion message.
    ScriptedAnswers::clear();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    f.Button2->click();
    EXPECT_TRUE(f.Restored());
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(ScriptedAnswers::messages()[0].Text, QStringLiteral("Rücksicherung abgeschlossen."));
    // The target is two levels of new folders; the restore creates them and puts the database
    // inside.
    EXPECT_EQ(filesIn(target), QStringList({"athlet.orv"}));
    EXPECT_FALSE(busy.isVisible());
}

TEST_F(BackupWizardTest, AFailedRestoreIsReportedAndNothingIsClaimed)
{
    ErrorBoxRecorder errors;
    TdbRestore f;
    f.show();
    f.Edit1->setText(out.file(QStringLiteral("fehlt.cab")));
    // The fields are filled directly here, which is possible even though the user cannot type into
    // them.
    f.Edit2->setText(out.file(QStringLiteral("ziel")));
    f.Button2->click();
    EXPECT_FALSE(f.Restored());
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown[0].startsWith(QStringLiteral("Cabinet nicht gefunden"))) << errors.shown[0].toStdString();
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());

    // The open database itself as a target: refused with its name.
    const QString cabinet = out.file(QStringLiteral("backup.cab"));
    WriteBackupCabinet(server.orvDB, db.path(), {}, cabinet);
    f.Edit1->setText(cabinet);
    // Targets the open database's own folder, where the restore would overwrite athlet.orv.
    f.Edit2->setText(QFileInfo(db.path()).absolutePath());
    f.Button2->click();
    ASSERT_EQ(errors.shown.size(), 2);
    EXPECT_TRUE(errors.shown[1].contains(db.path())) << errors.shown[1].toStdString();
    // After the refusal the form stays open, so the user can choose another folder.
    EXPECT_TRUE(f.isVisible());
}

TEST_F(BackupWizardTest, TheWindowOpensOnItsFirstButtonAndThePathFieldsAreShownReadOnly)
{
    TdbRestore f;
    f.show();
    // Activating the window gives it its initial focus, which the next line checks.
    QApplication::setActiveWindow(&f);
    // The first focus: "Durchsuchen" for the cabinet, not the field it fills; its frame shows.
    EXPECT_EQ(QApplication::focusWidget(), f.Button1);
    // This attribute makes the focus frame visible without a prior key press.
    EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
    // A fresh editable line edit supplies the normal input-field colour to compare against.
    const QLineEdit editable;
    for (QLineEdit* field : {f.Edit1, f.Edit2}) {
        EXPECT_TRUE(field->isReadOnly());
        // They look it: the window's face behind the text, not an input field's white.
        EXPECT_EQ(field->palette().color(QPalette::Base), f.palette().color(QPalette::Window));
        EXPECT_NE(field->palette().color(QPalette::Base), editable.palette().color(QPalette::Base));
        field->setFocus();
        // Each character is sent as a key press; a read-only field must ignore all of them.
        for (const QChar c : QStringLiteral("/tmp/x.cab")) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &key);
        }
        EXPECT_EQ(field->text(), QString());
    }
}

TEST_F(BackupWizardTest, ACabinetWhoseDatabaseIsTextIsRefusedThroughTheWindowAndNothingReplaced)
{
    TempFolder src, target;
    const QString text = src.write(QStringLiteral("text"), "kein SQLite");
    const QString cabinet = src.file(QStringLiteral("fremd.cab"));
    // Built with the raw writer: the real database followed by text, both under the name
    // athlet.orv. WriteBackupCabinet would refuse such a cabinet.
    TCabWriter w;
    w.SetCompressionType(cctMsZip);
    w.Open(cabinet);
    w.AddFile(db.path(), QStringLiteral("athlet.orv"));
    w.AddFile(text, QStringLiteral("athlet.orv"));
    w.Close(true);
    const QString old = target.write(QStringLiteral("athlet.orv"), "die bisherige Datenbank");

    ErrorBoxRecorder errors;
    TdbRestore f;
    f.show();
    ScriptedAnswers::pushFileName(cabinet);
    f.Button1->click();
    ScriptedAnswers::pushFolder(target.path());
    f.Button5->click();
    // The fields were filled through the window's own dialogs before restoring.
    f.Button2->click();
    EXPECT_FALSE(f.Restored());
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());  // no "Rücksicherung abgeschlossen."
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_TRUE(errors.shown[0].startsWith(QStringLiteral("Die Cabinet-Datei ist beschädigt")))
        << errors.shown[0].toStdString();
    // The refusal names the repeated entry in quotes.
    EXPECT_TRUE(errors.shown[0].contains(QStringLiteral("\"athlet.orv\""))) << errors.shown[0].toStdString();
    QFile f2(old);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_EQ(f2.readAll(), QByteArray("die bisherige Datenbank"));
    // The earlier database is unchanged, and nothing new was written next to it.
    EXPECT_EQ(filesIn(target.path()), QStringList({"athlet.orv"}));
}

TEST_F(BackupWizardTest, TabReachesEveryFieldAndButtonInOrder)
{
    for (bool restore : {false, true}) {
        // Both forms are held through their common base, so the same loop can run over either of
        // them.
        std::unique_ptr<TForm> f;
        QStringList expected;
        if (restore) {
            f = std::make_unique<TdbRestore>();
            expected = {"Edit1", "Button1", "Edit2", "Button5", "Button2", "Button4", "Button3"};
        } else {
            f = std::make_unique<TdbSichern>();
            expected = {"ListView1", "Button1", "Button5", "Button2", "Button4", "Button3"};
        }
        f->show();
        QApplication::setActiveWindow(f.get());
        // Focus starts on the first expected widget. Each pass records the focused widget's object
        // name and then sends Tab to it.
        f->findChild<QWidget*>(expected.first())->setFocus();
        QStringList reached;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* w = QApplication::focusWidget();
            // A missing focus widget is recorded as an empty name, and no Tab is sent for it.
            reached << (w ? w->objectName() : QString());
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            if (w)
                QApplication::sendEvent(w, &tab);
        }
        EXPECT_EQ(reached, expected);
    }
}

TEST(BackupWizardsInEnglish, ColumnsLabelsAndMessages)
{
    // Loads the English modules for both forms and for the type labels.
    EnglishModule backup(QStringLiteral("dbsicherung_en"));
    EnglishModule restore(QStringLiteral("dbrestoreu_en"));
    EnglishModule labels(QStringLiteral("backupcabinet_en"));
    ASSERT_TRUE(backup.loaded() && restore.loaded() && labels.loaded());
    TdbSichern f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Back up database"));
    const QTreeWidgetItem* header = f.ListView1->headerItem();
    EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2)}),
              QStringList({"File name", "Folder", "Type"}));
    // The type label comes from the labels module, not from either form.
    EXPECT_EQ(BackupFileTypeLabel(QStringLiteral("x.co5")), QStringLiteral("Column file"));
    TdbRestore r;
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Restore database"));
    EXPECT_EQ(r.Button2->text(), QStringLiteral("Restore"));
    TempFolder dir;
    // The restore's refusal ends with the English version of the "nothing restored" sentence.
    EXPECT_TRUE(messageOf([&] {
                    RestoreBackupCabinet(dir.file(QStringLiteral("fehlt.cab")), dir.path(), QString());
                }).endsWith(QStringLiteral("\n\nNothing was restored; the target folder is unchanged.")));
}
