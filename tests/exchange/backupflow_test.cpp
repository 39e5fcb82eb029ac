// Backup and restore in the whole program: the database check's backup before a repair, and a
// user's round trip from the File menu through the start page's restore task to the restored
// database opened again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "shell/main.h"
#include "core/orvdbserver.h"
#include "shell/startframe.h"
#include "exchange/backupcabinet.h"
#include "exchange/dbrestoreu.h"
#include "exchange/dbsicherung.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"

namespace {

// Lists plain and hidden files, sorted by name, so a leftover working copy would show up.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Returns "<missing>" for a file that cannot be opened, so it never equals real contents.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives the first column of the first row as an integer, or -1 when the file cannot be opened or
// the query returns no row.
int intValueIn(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    int result = -1;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            result = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return result;
}

// A sport whose units are gone: the first check of every open finds it.
const char* const kFaultySport = "UPDATE sportart SET Spo_speed = 99, Spo_distance = 98 WHERE Spo_Id = 2";
// Reads the value the repair resets: 99 before the repair, and 1 after it in the tests below.
const char* const kSpeedOfSport = "SELECT Spo_speed FROM sportart WHERE Spo_Id = 2";

}  // namespace

using BackupFlowTest = ProgramTest;

TEST_F(BackupFlowTest, YesToTheRepairQuestionBacksUpFirstThenRepairs)
{
    AthleteDatabase db;
    db.exec(kFaultySport);
    TempFolder out;
    const QString cabinet = out.file(QStringLiteral("vorher.cab"));
    StartProgram({});

    // The first answers serve the open dialog and then the repair question, where yes means "back
    // up first".
    ScriptedAnswers::pushFileName(db.path());
    ScriptedAnswers::pushMessageAnswer(mrYes);  // back up first
    // Runs when the backup form opens modally. It checks that the form shows the database path,
    // supplies the cabinet name and the acknowledgement of the completion message, and then
    // presses the button that writes the backup.
    ScriptedAnswers::onShowModal<TdbSichern>([&](TdbSichern& w) {
        EXPECT_EQ(w.Label4->text(), db.path());
        ScriptedAnswers::pushFileName(cabinet);
        ScriptedAnswers::pushMessageAnswer(mrOk);  // "Sicherung abgeschlossen."
        w.Button2->click();
    });
    MainForm->FileOpen1->Execute();
    ASSERT_TRUE(MainForm->databaseOpen());
    // The database opened, and the repair set the speed back to 1.
    EXPECT_EQ(db.value(kSpeedOfSport).toInt(), 1);

    // The backup holds the database as it was before the repair.
    const QString before = out.file(QStringLiteral("vorher"));
    // Restores into a separate folder, so the open database's folder is not involved.
    RestoreBackupCabinet(cabinet, before, orvServer->DatabasePath());
    // The restored copy still holds 99, so the backup was written before the repair.
    EXPECT_EQ(intValueIn(before + "/athlet.orv", kSpeedOfSport), 99);

    // Repaired for good: the next open asks nothing.
    MainForm->FileClose1->Execute();
    // Drops any unused answers and recorded messages, so the check below sees only what this open
    // asks.
    ScriptedAnswers::clear();
    ScriptedAnswers::pushFileName(db.path());
    MainForm->FileOpen1->Execute();
    EXPECT_TRUE(MainForm->databaseOpen());
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty());
}

TEST_F(BackupFlowTest, CancellingTheBackupLeavesTheFaultForTheNextOpen)
{
    AthleteDatabase db;
    db.exec(kFaultySport);
    StartProgram({});
    ScriptedAnswers::pushFileName(db.path());
    ScriptedAnswers::pushMessageAnswer(mrYes);
    // Button4 closes the backup form without writing anything.
    ScriptedAnswers::onShowModal<TdbSichern>([](TdbSichern& w) { w.Button4->click(); });
    MainForm->FileOpen1->Execute();
    EXPECT_TRUE(MainForm->databaseOpen());
    // The database still opens, but the fault remains, since a cancelled backup also cancels the
    // repair.
    EXPECT_EQ(db.value(kSpeedOfSport).toInt(), 99);
    // Only the database remains in its folder, with no cabinet and no working copy.
    EXPECT_EQ(filesIn(QFileInfo(db.path()).absolutePath()), QStringList({"athlet.orv"}));

    MainForm->FileClose1->Execute();
    ScriptedAnswers::clear();
    ScriptedAnswers::pushFileName(db.path());
    ScriptedAnswers::pushMessageAnswer(mrNo);  // asked again; repaired without a backup now
    MainForm->FileOpen1->Execute();
    // Exactly one question is asked; answering no repairs the fault without a backup.
    EXPECT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(db.value(kSpeedOfSport).toInt(), 1);
}

TEST_F(BackupFlowTest, BackUpWithTwoFilesRestoreIntoANewFolderAndOpenTheRestoredDatabase)
{
    AthleteDatabase db;
    // Three units are added. Wald (12000 m, day 45103) is the one the reopened data module is
    // expected to show.
    db.exec("INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
            "Hoehendifferenz, Ort) VALUES (45101, 0.02, 5000, 1, 1, 1, 1, 0, 'Stadtpark'), "
            "(45102, 0.03, 9000, 1, 1, 1, 1, 0, 'Rheinufer'), (45103, 0.04, 12000, 1, 1, 1, 1, 0, 'Wald')");
    TempFolder mine;
    const QString view = mine.write(QStringLiteral("ansicht.co5"), QByteArray(5000, 'v'));
    const QString filter = mine.write(QStringLiteral("filter.sql"), "WHERE Meter > 6000");
    TempFolder out;
    const QString cabinet = out.file(QStringLiteral("anna.cab"));
    StartProgram({db.path()});
    ASSERT_TRUE(MainForm->databaseOpen());

    // Datei > Datenbank sichern.
    ScriptedAnswers::onShowModal<TdbSichern>([&](TdbSichern& w) {
        // Button1 adds both files through the open dialog; Button2 then asks for the cabinet name
        // and writes the backup.
        ScriptedAnswers::pushFileNames({view, filter});
        w.Button1->click();
        ScriptedAnswers::pushFileName(cabinet);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        w.Button2->click();
    });
    // The File menu action for backing up the database.
    MainForm->Action23->Execute();
    ASSERT_TRUE(QFile::exists(cabinet));
    // The database is closed before restoring, as a user would do from the start page.
    MainForm->FileClose1->Execute();

    // The start page's task "Datenbank rücksichern", into a folder that does not exist yet.
    const QString restored = out.file(QStringLiteral("wiederhergestellt"));
    // In the restore form, Button1 picks the cabinet, Button5 picks the target folder, and Button2
    // restores.
    ScriptedAnswers::onShowModal<TdbRestore>([&](TdbRestore& w) {
        ScriptedAnswers::pushFileName(cabinet);
        w.Button1->click();
        ScriptedAnswers::pushFolder(restored);
        w.Button5->click();
        ScriptedAnswers::pushMessageAnswer(mrOk);  // "Rücksicherung abgeschlossen."
        w.Button2->click();
    });
    // Item 2 of the start page's list is the restore task; clicking it opens the restore form.
    startFrm->ListView1->item(2)->setSelected(true);
    startFrm->ListView1Click(startFrm->ListView1);
    // The database and both listed files land in the new folder under their bare names.
    EXPECT_EQ(filesIn(restored), QStringList({"ansicht.co5", "athlet.orv", "filter.sql"}));
    EXPECT_EQ(readAll(restored + "/ansicht.co5"), readAll(view));
    EXPECT_EQ(readAll(restored + "/filter.sql"), readAll(filter));

    ScriptedAnswers::pushFileName(restored + "/athlet.orv");
    MainForm->FileOpen1->Execute();
    ASSERT_TRUE(MainForm->databaseOpen());
    // The server now works on the restored copy, not on the original.
    EXPECT_EQ(orvServer->DatabasePath(), restored + "/athlet.orv");
    EXPECT_EQ(orvServer->daten.RecordCount(), 3);
    // The current record is the Wald unit, so the restored database holds all three units.
    EXPECT_EQ(orvServer->daten.FieldByName("Ort")->AsString(), QStringLiteral("Wald"));
}
