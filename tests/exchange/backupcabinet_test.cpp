// What goes into a backup cabinet and what comes out of one: the open database under its own
// name and the listed files under their bare names, readable by outside tools; a failed backup
// keeps the earlier cabinet; the file list; the type labels; and the restore with its refusals
// (the open database, names that leave the target folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>
#include <sys/stat.h>

#include "exchange/backupcabinet.h"
#include "exchange/cabcomps.h"
#include "platform/db/clientdataset.h"
#include "tests/core/dbserverfixture.h"
#include "tests/support/messages.h"
#include "tests/support/testenv.h"

namespace {

// Returns the file's bytes, or the marker "<missing>" when it cannot be opened, so a missing file
// never compares equal to an empty one.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Output and error are merged so that the captured text holds everything the tool printed for the
// failure message. The result is -1 when the program does not start, is still running after 120000
// ms (two minutes), or ends by a crash; otherwise it is the tool's exit code.
int runTool(const QString& program, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // On a timeout the function returns before reading anything, so any output requested stays
    // unset.
    if (!p.waitForStarted() || !p.waitForFinished(120000))
        return -1;
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Searches the executable path; an empty result from findExecutable means the tool is not
// installed.
bool haveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Fails the test rather than skipping it when a tool is absent, so a missing outside tool cannot
// pass silently. ASSERT_TRUE returns from the test body at once.
#define REQUIRE_TOOL(name) ASSERT_TRUE(haveTool(name)) << name << " is missing: run scripts/install-deps"

// Opens the file read-only with SQLite and gives the first column of the first row as text. The
// result is a null QVariant when the open fails, the statement fails, or no row comes back.
// Callers convert it with toString or toInt, so "2" becomes 2.
QVariant valueIn(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QVariant result;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // Runs on every path, including a failed prepare; finalizing a null statement does nothing
        // in SQLite.
        sqlite3_finalize(stmt);
    }
    // Also closes a handle that SQLite allocated for a failed open; closing a null handle does
    // nothing.
    sqlite3_close_v2(db);
    return result;
}

// Lists plain files only, hidden ones included, so a leftover dot-file or working copy would show
// up. The list is sorted by name so that comparisons have a fixed order.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The fixture adds two units before the data module opens the database, so every backup starts
// from a database that holds data.
class BackupTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // Adds two units: Stadtpark on day 45101 and Rheinufer on day 45102. Later checks count 2
        // rows and expect Rheinufer as the unit with the latest Datum.
        db.exec("INSERT INTO DATEN (Datum, Zeit, Meter, Sportart, Form, Belastungsart, Belastungsstufe, "
                "Hoehendifferenz, Ort) VALUES (45101, 0.02, 5000, 1, 1, 1, 1, 0, 'Stadtpark'), "
                "(45102, 0.03, 9000, 1, 1, 1, 1, 0, 'Rheinufer')");
        // The open must follow the insert so that the data module reads both rows.
        open();
    }

    // Writes a backup of the open database with the given extra files.
    void backUp(const QStringList& extra, const QString& cabinet)
    {
        // Takes the server's database object and the path of the open database, so that the
        // database goes into the cabinet under its own file name.
        WriteBackupCabinet(server.orvDB, db.path(), extra, cabinet);
    }

    // Every test checks that this folder holds only the cabinet afterwards, so any temporary file
    // left behind would fail it.
    TempFolder out;
};

}  // namespace

TEST_F(BackupTest, DatabaseThenListedFilesUnderBareNamesReadByOutsideTools)
{
    // Both outside readers are required, so the cabinet's format is checked independently of this
    // program's reader.
    REQUIRE_TOOL("cabextract");
    REQUIRE_TOOL("gcab");
    TempFolder a, b;
    // The listed files come from two different folders (a and b), so only their bare names can end
    // up in the cabinet.
    const QString sql = a.write(QStringLiteral("filter.sql"), "WHERE Meter > 5000");
    // 70000 bytes span more than one data block of the cabinet format, since each block holds at
    // most 32768 uncompressed bytes (32768 + 32768 + 4464).
    const QString co5 = b.write(QStringLiteral("spalten.co5"), QByteArray(70000, 'c'));
    const QString mt5 = b.write(QStringLiteral("woche.mt5"), "<DATAPACKET/>");
    const QString cabinet = out.file(QStringLiteral("backup.cab"));
    backUp({sql, co5, mt5}, cabinet);

    // The database comes first under its own name, followed by the three listed files without any
    // folder part.
    const QStringList names = {"athlet.orv", "filter.sql", "spalten.co5", "woche.mt5"};
    EXPECT_EQ(CabinetEntryNames(cabinet), names);
    // The copy of the database was only a step on the way.
    EXPECT_FALSE(QFile::exists(BackupDatabaseCopyName(db.path())));
    EXPECT_EQ(filesIn(out.path()), QStringList({"backup.cab"}));

    QByteArray listing;
    // If gcab fails, its listing is printed with the failure.
    ASSERT_EQ(runTool(QStringLiteral("gcab"), {QStringLiteral("-l"), cabinet}, &listing), 0) << listing.constData();
    QStringList listed;
    // Each line of the listing starts with the entry name followed by a space; none of the names
    // here contains a space.
    for (const QString& line : QString::fromUtf8(listing).split('\n', Qt::SkipEmptyParts))
        listed << line.section(' ', 0, 0);
    EXPECT_EQ(listed, names);

    // Both tools extract what we extract, byte for byte.
    const QString ours = out.file(QStringLiteral("ours"));
    // An empty third argument means there is no open database to guard. The target folder "ours"
    // does not exist yet, so the restore has to create it.
    RestoreBackupCabinet(cabinet, ours, QString());
    const QString theirs = out.file(QStringLiteral("cabextract"));
    const QString gcabs = out.file(QStringLiteral("gcab"));
    ASSERT_EQ(runTool(QStringLiteral("cabextract"), {QStringLiteral("-q"), QStringLiteral("-d"), theirs, cabinet}), 0);
    // gcab extracts only into a folder that exists, while cabextract -d creates its own.
    QDir().mkpath(gcabs);
    ASSERT_EQ(runTool(QStringLiteral("gcab"), {QStringLiteral("-x"), QStringLiteral("-C"), gcabs, cabinet}), 0);
    // All three extractions must agree. The stored database is checked against our own extraction,
    // not against the live file, because only the stored copy is in the cabinet.
    for (const QString& folder : {ours, theirs, gcabs}) {
        EXPECT_EQ(filesIn(folder), names) << folder.toStdString();
        EXPECT_EQ(readAll(folder + "/filter.sql"), readAll(sql));
        EXPECT_EQ(readAll(folder + "/spalten.co5"), readAll(co5));
        EXPECT_EQ(readAll(folder + "/woche.mt5"), readAll(mt5));
        EXPECT_EQ(readAll(folder + "/athlet.orv"), readAll(ours + "/athlet.orv"));
    }
    // The restored database is whole and holds every unit.
    EXPECT_EQ(valueIn(ours + "/athlet.orv", "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_EQ(valueIn(ours + "/athlet.orv", "SELECT count(*) FROM DATEN").toInt(), 2);
}

TEST_F(BackupTest, TwoListedFilesOfOneNameAreRefusedAndOneFileListedTwiceIsStoredOnce)
{
    TempFolder a, b;
    const QString first = a.write(QStringLiteral("filter.sql"), "WHERE Meter > 5000");
    // A cabinet already exists at the target, so the test can prove that a refused backup leaves
    // it byte for byte as it was.
    const QString cabinet = out.write(QStringLiteral("backup.cab"), "eine alte Sicherung");
    // Only one of two files of one name could ever come back: refused before anything is
    // written, naming both; names that differ in letter case only are one file on the drives
    // backups travel on, and a listed file named as the database would take its place.
    for (const QString& second : {b.write(QStringLiteral("filter.sql"), "WHERE Meter < 1000"),
                                  b.write(QStringLiteral("FILTER.SQL"), "WHERE Meter < 2000"),
                                  b.write(QStringLiteral("athlet.orv"), "eine andere Datenbank")}) {
        // For the .orv case the clash is with the open database, so the message must name
        // db.path(); in the other two cases it must name the first filter.sql.
        const QString other = second.endsWith(QStringLiteral(".orv")) ? db.path() : first;
        const QString message = messageOf([&] { backUp({first, second}, cabinet); });
        // The message shows paths with native separators, so the comparison uses the same form.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(other)) &&
                    message.contains(QDir::toNativeSeparators(second)))
            << message.toStdString();
        EXPECT_EQ(readAll(cabinet), QByteArray("eine alte Sicherung"));
        // A refusal leaves no working copy or partial cabinet in the output folder.
        EXPECT_EQ(filesIn(out.path()), QStringList({"backup.cab"}));
    }
    // The same file listed twice, and the database itself listed, go in once.
    backUp({first, db.path(), first}, cabinet);
    EXPECT_EQ(CabinetEntryNames(cabinet), QStringList({"athlet.orv", "filter.sql"}));
}

// Cabinets are built here with the raw writer, so they can hold what WriteBackupCabinet would
// refuse to write.
TEST_F(BackupTest, ARepeatedNameOrADatabaseMemberThatIsNoneReplacesNothing)
{
    TempFolder src;
    const QString text = src.write(QStringLiteral("text"), "kein SQLite");
    const QString sql = src.write(QStringLiteral("filter.sql"), "WHERE Meter > 5000");
    // An SQLite file that is no athlete database.
    const QString other = src.file(QStringLiteral("andere.db"));
    {
        sqlite3* h = nullptr;
        // Creates an SQLite file whose only table is kunden, so it opens as SQLite but has none of
        // the athlete tables.
        ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "CREATE TABLE kunden(id)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // An athlete database whose units lack a column: the open would refuse it.
    AthleteDatabase lacking{"ohne.orv"};
    // Drops Bemerkungen from DATEN, so the database is athlete-shaped but would fail the column
    // check that the open performs.
    lacking.exec("ALTER TABLE DATEN DROP COLUMN Bemerkungen");
    const QString corrupt = QStringLiteral("Die Cabinet-Datei ist beschädigt [0x0004]");
    // Each case pairs cabinet members (source file, name inside the cabinet) with the text the
    // refusal must contain. The cases are: the same name twice; names that differ only in letter
    // case; a backslash name and a slash name for the same path; text stored as the database; a
    // second member ending in .ORV that is SQLite but not athletic; and a database lacking a
    // column.
    const struct {
        QList<std::pair<QString, QString>> members;  // source, archive name
        QString says;
    } cases[] = {
        // The last "athlet.orv" would have replaced the database with twelve bytes of text.
        {{{db.path(), "athlet.orv"}, {text, "athlet.orv"}}, corrupt},
        {{{db.path(), "athlet.orv"}, {text, "ATHLET.orv"}}, corrupt},
        {{{db.path(), "athlet.orv"}, {sql, "sql\\filter.sql"}, {sql, "sql/filter.sql"}}, corrupt},
        {{{text, "athlet.orv"}, {sql, "filter.sql"}}, "ist keine gültige Datenbank"},
        {{{db.path(), "athlet.orv"}, {other, "zweite.ORV"}}, "ist keine Athleten-Datenbank"},
        {{{lacking.path(), "athlet.orv"}}, "fehlt der Tabelle \"DATEN\" die Spalte \"Bemerkungen\""},
    };
    for (const auto& c : cases) {
        const QString cabinet = src.file(QStringLiteral("fremd.cab"));
        TCabWriter w;
        w.SetCompressionType(cctMsZip);
        // Opens the writer and writes the members exactly as listed, duplicates included.
        w.Open(cabinet);
        for (const auto& [source, name] : c.members)
            w.AddFile(source, name);
        w.Close(true);

        TempFolder target;
        // The target already holds files under both member names, so any partial restore would
        // change their contents.
        target.write(QStringLiteral("athlet.orv"), "die bisherige Datenbank");
        target.write(QStringLiteral("filter.sql"), "bisher");
        const QString message = messageOf([&] { RestoreBackupCabinet(cabinet, target.path(), QString()); });
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        // Every refusal must end with the statement that nothing was restored, whichever check
        // failed.
        EXPECT_TRUE(
            message.endsWith(QStringLiteral("Es wurde nichts zurückgesichert; der Zielordner ist unverändert.")))
            << message.toStdString();
        // No extra or temporary file appears next to the two originals.
        EXPECT_EQ(filesIn(target.path()), QStringList({"athlet.orv", "filter.sql"})) << message.toStdString();
        EXPECT_EQ(readAll(target.file("athlet.orv")), QByteArray("die bisherige Datenbank"));
        EXPECT_EQ(readAll(target.file("filter.sql")), QByteArray("bisher"));
    }
}

TEST_F(BackupTest, TheCabinetIsForItsOwnersEyesOnlyOrStricterAsTheOneItReplaces)
{
    // With umask 022 a newly created file would get 0644, so a result of 0600 shows that the
    // backup restricts the cabinet itself.
    const mode_t mask = ::umask(022);
    const QString cabinet = out.file(QStringLiteral("backup.cab"));
    // Keeps only the permission bits. A failed stat leaves the struct zeroed and gives 0.
    auto modeOf = [](const QString& file) {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 0777;
    };
    backUp({}, cabinet);
    EXPECT_EQ(modeOf(cabinet), 0600u);
    // Modes are set on the earlier cabinet before each backup: 0644 is narrowed to 0600, while the
    // stricter 0400 and 0600 stay as they are.
    for (const auto& [before, after] : {std::pair{0644u, 0600u}, {0400u, 0400u}, {0600u, 0600u}}) {
        ::chmod(QFile::encodeName(cabinet).constData(), before);
        backUp({}, cabinet);
        // On failure the earlier mode is printed in octal.
        EXPECT_EQ(modeOf(cabinet), after) << std::oct << before;
        // Each rewrite still stores the database as its only entry.
        EXPECT_EQ(CabinetEntryNames(cabinet), QStringList({"athlet.orv"}));
    }
    ::umask(mask);
}

TEST_F(BackupTest, AnEmptyListStoresTheDatabaseAloneAndAnEarlierBackupIsReplaced)
{
    // The earlier "cabinet" is plain text, and the backup replaces it.
    const QString cabinet = out.write(QStringLiteral("backup.cab"), "eine alte Sicherung");
    backUp({}, cabinet);
    EXPECT_EQ(CabinetEntryNames(cabinet), QStringList({"athlet.orv"}));
    const QString target = out.file(QStringLiteral("ziel"));
    // Passing the open database path is allowed here because the target folder "ziel" is not the
    // database's folder.
    RestoreBackupCabinet(cabinet, target, db.path());
    EXPECT_EQ(filesIn(target), QStringList({"athlet.orv"}));
    // ORDER BY Datum DESC puts 45102 first, so Rheinufer shows that the restored file holds the
    // fixture's units.
    EXPECT_EQ(valueIn(target + "/athlet.orv", "SELECT Ort FROM DATEN ORDER BY Datum DESC").toString(),
              QStringLiteral("Rheinufer"));
}

TEST_F(BackupTest, AFailedBackupKeepsTheEarlierCabinetAndLeavesNothingBehind)
{
    const QString cabinet = out.write(QStringLiteral("backup.cab"), "eine alte Sicherung");
    // This path names a file that is never written.
    const QString gone = out.file(QStringLiteral("geloescht.sql"));
    // The refusal must be raised as an ECabinet.
    const QString message = messageOf<ECabinet>([&] { backUp({gone}, cabinet); });
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Fehler beim Öffnen einer Datei, die im Cabinet gespeichert werden soll [0x0001]")))
        << message.toStdString();
    // The file that is gone is named.
    EXPECT_TRUE(message.endsWith(QStringLiteral("Datei: \"%1\"").arg(gone))) << message.toStdString();
    // The earlier cabinet keeps its text; no partial cabinet and no working copy remain.
    EXPECT_EQ(readAll(cabinet), QByteArray("eine alte Sicherung"));
    EXPECT_EQ(filesIn(out.path()), QStringList({"backup.cab"}));
    EXPECT_FALSE(QFile::exists(BackupDatabaseCopyName(db.path())));

    // The cabinet may not take the place of the database it saves.
    const QByteArray before = db.bytes();
    EXPECT_TRUE(messageOf([&] { backUp({}, db.path()); }).contains(QStringLiteral("ist die geöffnete Datenbank")));
    EXPECT_EQ(db.bytes(), before);
    // Nor that of the working copy, which would vanish with it.
    EXPECT_TRUE(
        messageOf([&] { backUp({}, BackupDatabaseCopyName(db.path())); }).contains(QStringLiteral("temp.~orv")));
    // The database folder still holds only the database, so no working copy was left there.
    EXPECT_EQ(filesIn(QFileInfo(db.path()).absolutePath()), QStringList({"athlet.orv"}));
}

TEST_F(BackupTest, RestoreReplacesFilesOfTheSameNamesButNeverTheOpenDatabase)
{
    // The extra file and the cabinet share the folder out.
    const QString extra = out.write(QStringLiteral("muster.mt5"), "neue Vorlage");
    const QString cabinet = out.file(QStringLiteral("backup.cab"));
    backUp({extra}, cabinet);

    // A folder with older files of the same names, one of them read-only.
    TempFolder target;
    // The target already holds older files under both names, so the restore has to replace them in
    // place.
    target.write(QStringLiteral("athlet.orv"), "alte Datenbank");
    const QString old = target.write(QStringLiteral("muster.mt5"), "alte Vorlage");
    // Makes the old template read-only for its owner; the restore must still overwrite it.
    QFile::setPermissions(old, QFile::ReadOwner);
    RestoreBackupCabinet(cabinet, target.path(), db.path());
    EXPECT_EQ(readAll(old), QByteArray("neue Vorlage"));
    // Two units show that the restored database replaced the text file.
    EXPECT_EQ(valueIn(target.file("athlet.orv"), "SELECT count(*) FROM DATEN").toInt(), 2);

    // Into the open database's own folder: refused before anything is written, with its name.
    const QString dbFolder = QFileInfo(db.path()).absolutePath();
    const QByteArray before = db.bytes();
    const QString message = messageOf([&] { RestoreBackupCabinet(cabinet, dbFolder, db.path()); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(db.path()))) << message.toStdString();
    EXPECT_EQ(db.bytes(), before);
    // The folder is unchanged: no extracted or temporary file appears next to the database.
    EXPECT_EQ(filesIn(dbFolder), QStringList({"athlet.orv"}));
    // The data module still reads it.
    server.daten.Refresh();
    EXPECT_EQ(server.daten.RecordCount(), 2);
}

TEST(BackupRestore, ForeignNamesThatLeaveTheFolderAreRefusedBeforeAnythingIsWritten)
{
    // The names cover relative climbs with both separators, an absolute Unix path, a drive-letter
    // path, and a climb hidden behind a subfolder.
    for (const char* bad : {"..\\evil.txt", "../evil.txt", "/tmp/x", "C:\\x.txt", "a\\..\\..\\evil.txt"}) {
        TempFolder dir;
        const QString source = dir.write(QStringLiteral("src"), "Inhalt");
        const QString cabinet = dir.file(QStringLiteral("fremd.cab"));
        TCabWriter w;
        w.SetCompressionType(cctMsZip);
        w.Open(cabinet);
        // A harmless entry comes first, so the test also proves that a bad later name stops the
        // restore before the earlier entry is written.
        w.AddFile(source, QStringLiteral("harmlos.txt"));
        w.AddFile(source, QString::fromLatin1(bad));
        w.Close(true);

        // The target is two levels deep and does not exist, so even creating the folder counts as
        // writing.
        const QString target = dir.file(QStringLiteral("ziel/unten"));
        const QString message = messageOf<ECabinet>([&] { RestoreBackupCabinet(cabinet, target, QString()); });
        EXPECT_TRUE(message.contains(QString::fromLatin1(bad))) << bad << ": " << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target)) << bad;
        // The checks cover both places a climb could reach: the parent of the target and the
        // folder above that.
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("ziel/evil.txt")))) << bad;
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("evil.txt")))) << bad;
    }
}

TEST(BackupRestore, EntriesOfEveryCabinetOfASetAreChecked)
{
    TempFolder dir;
    QStringList expected;
    TCabWriter w;
    w.SetCompressionType(cctMsZip);
    // With at most two files per cabinet, five files make a set of three: datei1 and datei2, then
    // datei3 and datei4, then datei5 alone.
    w.SetCabinetFileCountThreshold(2);
    w.Open(dir.file(QStringLiteral("backup.cab")));
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("datei%1.sql").arg(i);
        // Each source has its own size (i × 1000 bytes) and its own filler letter, so the entries
        // stay distinct.
        w.AddFile(dir.write(QStringLiteral("src") + QString::number(i), QByteArray(i * 1000, char('a' + i))), name);
        expected << name;
    }
    w.Close(true);
    // Reading the first cabinet lists the entries of the whole set, in the order they were added.
    EXPECT_EQ(CabinetEntryNames(dir.file(QStringLiteral("backup.cab"))), expected);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("backup2.cab"))));

    // The open database named by the third cabinet is refused as well.
    const QString target = dir.file(QStringLiteral("ziel"));
    QDir().mkpath(target);
    // An empty file in the target stands for the open database, under the name of the entry in the
    // last cabinet.
    const QString openDb = target + QStringLiteral("/datei5.sql");
    QFile f(openDb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(messageOf([&] {
                    RestoreBackupCabinet(dir.file("backup.cab"), target, openDb);
                }).contains(QStringLiteral("datei5.sql")));
    // Only the placeholder remains, so the entries of all three cabinets were checked before
    // anything was extracted.
    EXPECT_EQ(filesIn(target), QStringList({"datei5.sql"}));
    // With no open database named, all five entries come out and the empty placeholder is
    // replaced.
    RestoreBackupCabinet(dir.file(QStringLiteral("backup.cab")), target, QString());
    EXPECT_EQ(filesIn(target), expected);
}

TEST(BackupRestore, MissingOrDamagedCabinetsRaiseTheReadersTexts)
{
    TempFolder dir;
    const QString target = dir.file(QStringLiteral("ziel"));
    EXPECT_TRUE(messageOf<ECabinet>([&] {
                    RestoreBackupCabinet(dir.file("fehlt.cab"), target, QString());
                }).startsWith(QStringLiteral("Cabinet nicht gefunden [0x0001]")));
    // The junk file starts with the cabinet signature and then stops, so the reader fails while
    // parsing rather than at the open.
    const QString junk = dir.write(QStringLiteral("kaputt.cab"), "MSCF und dann nichts mehr");
    EXPECT_TRUE(
        messageOf<ECabinet>([&] { RestoreBackupCabinet(junk, target, QString()); }).contains(QStringLiteral("[0x000")));
    // A failed restore leaves the target absent or empty.
    EXPECT_FALSE(QFileInfo::exists(target) && !filesIn(target).isEmpty());
}

// Labels depend on the exact, case-sensitive last extension only. The folders are ignored, ".sql"
// alone still counts as an SQL query, "archiv.sql.bak" goes by .bak, and a name without an
// extension is unknown.
TEST(BackupFileList, TypeLabelsByExactExtension)
{
    const struct {
        const char* file;
        const char* label;
    } cases[] = {
        {"/a/b/woche.mt5", "Musterdatei"}, {"x.chd", "Chartdatei"},        {"bericht.qrp", "Reportdatei"},
        {"filter.sql", "SQL-Abfrage"},     {"excel.imp", "Importvorlage"}, {"ansicht.co5", "Spaltendatei"},
        {"FILTER.SQL", "unbekannt"},       {"filter.Sql", "unbekannt"},    {"ohne", "unbekannt"},
        {"archiv.sql.bak", "unbekannt"},   {".sql", "SQL-Abfrage"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupFileTypeLabel(QString::fromLatin1(c.file)), QString::fromUtf8(c.label)) << c.file;
}

TEST(BackupFileList, SavedAndLoadedAgainInOrderWithLongPaths)
{
    TempFolder dir;
    // The list keeps a duplicate and includes a path with a 300-character folder, umlauts and a
    // space; all must come back unchanged and in order.
    const QStringList files = {
        QStringLiteral("/home/anna/Orvalo/filter.sql"), QStringLiteral("/home/anna/Orvalo/ansicht.co5"),
        QStringLiteral("/home/anna/Orvalo/filter.sql"),
        QStringLiteral("/home/anna/") + QString(300, QLatin1Char('x')) + QStringLiteral("/ä ö.mt5")};
    TClientDataSet cds;
    SaveFileList(cds, files, dir.file(QStringLiteral("liste.xml")));
    // The saved list contains a vol_name field.
    EXPECT_TRUE(readAll(dir.file(QStringLiteral("liste.xml"))).contains("vol_name"));
    // A fresh dataset loads the file, so the result cannot come from rows left in memory.
    TClientDataSet other;
    EXPECT_EQ(LoadFileList(other, dir.file(QStringLiteral("liste.xml"))), files);
    // Saving again replaces the rows.
    SaveFileList(cds, files.mid(1, 1), dir.file(QStringLiteral("liste.xml")));
    EXPECT_EQ(LoadFileList(other, dir.file(QStringLiteral("liste.xml"))), files.mid(1, 1));
}
