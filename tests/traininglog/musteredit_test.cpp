// The template editor on the program as the user starts it: templates made, saved, loaded and
// applied to the current training unit, and what lands in the files and in `daten`.
#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>

#include "shell/main.h"
#include "core/orvdbserver.h"
#include "core/unitpacket.h"
#include "platform/db/datapacket.h"
#include "platform/vcl/actnlist.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/testpictures.h"
#include "traininglog/einheiteneingabe.h"
#include "traininglog/musteredit.h"

namespace {

// Equals the fixture's clock, so a template without a date, or the "H" button, yields this date.
const TDateTime kToday = EncodeDate(2024, 3, 15);  // the fixture's clock
const TDateTime kMay2 = EncodeDate(2023, 5, 2);

class MustereditTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Block 7 exists, so templates and units can refer to it. The tests expect the template's
        // block not to be carried into a new unit.
        db.exec("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                "VALUES (7, 'Frühjahr', 40000, 1, 1)");
        // The template folder is removed, so tests can check that saving or showing the editor
        // creates it.
        QDir(folder()).removeRecursively();
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        // The editor is built on the main form's cds, cds2 and SaveDialog1, so tests call its
        // handlers directly without showing it modally.
        editor = std::make_unique<Tmusteredit>(MainForm->cds, MainForm->cds2, MainForm->SaveDialog1, MainForm);
    }

    void TearDown() override
    {
        // The editor is destroyed before ProgramTest::TearDown, while the MainForm datasets it was
        // built on still exist.
        editor.reset();
        ProgramTest::TearDown();
    }

    TDataSet& daten() { return orvServer->daten; }
    TField* field(const char* name) { return daten().FieldByName(QString::fromLatin1(name)); }
    TClientDataSet& cds() { return MainForm->cds; }
    TField* cdsField(const char* name) { return cds().FieldByName(QString::fromLatin1(name)); }
    QString folder() const { return QDir(UserDataDir()).filePath("mt5"); }
    int unitCount() const { return db.value("SELECT COUNT(*) FROM daten").toInt(); }

    // A new template typed into the editor, still being edited.
    void typeTemplate(const QVariant& date)
    {
        // After the insert action, Edit puts the buffer into edit state, so the field assignments
        // below are accepted.
        editor->DataSetInsert1Execute(editor->DataSetInsert1);
        cds().Edit();
        // A null QVariant means a template without a date; otherwise the variant holds the
        // TDateTime as a double.
        if (date.isNull())
            cdsField("Datum")->Clear();
        else
            cdsField("Datum")->SetAsDateTime(date.toDouble());
        cdsField("Ort")->SetAsString("Stadtpark");
        cdsField("Meter")->SetAsInteger(8000);
        cdsField("Sportart")->SetAsInteger(1);
        cdsField("Form")->SetAsInteger(1);
        cdsField("Belastungsart")->SetAsInteger(0);
        cdsField("Belastungsstufe")->SetAsInteger(0);
        cdsField("Zeit")->SetAsDateTime(EncodeTime(0, 40, 0, 0));
        cdsField("trainingsblock")->SetAsInteger(7);
    }

    // Saves through "Muster speichern" under a name in the template folder.
    QString save(const QString& name)
    {
        const QString file = QDir(folder()).filePath(name);
        // The file name is queued as the answer to the save dialog, so the post action gets it
        // without a user.
        ScriptedAnswers::pushFileName(file);
        editor->DataSetPost1Execute(editor->DataSetPost1);
        return file;
    }

    bool applyEnabled()
    {
        // UpdateActions runs the update handlers, so Enabled reflects the current state of cds and
        // daten rather than a stale value.
        editor->ActionManager1->UpdateActions();
        return editor->Action2->Enabled();
    }

    // A saved unit of block 7.
    void enterUnit()
    {
        daten().Insert();
        field("Datum")->SetAsDateTime(EncodeDate(2006, 1, 2));
        field("Ort")->SetAsString("Hafen");
        field("Meter")->SetAsInteger(5000);
        field("Sportart")->SetAsInteger(1);
        field("Form")->SetAsInteger(1);
        field("Belastungsart")->SetAsInteger(0);
        field("Belastungsstufe")->SetAsInteger(0);
        field("Zeit")->SetAsDateTime(EncodeTime(1, 0, 0, 0));
        field("trainingsblock")->SetAsInteger(7);
        daten().Post();
    }

    AthleteDatabase db;
    std::unique_ptr<Tmusteredit> editor;
};

TEST_F(MustereditTest, TheMainActionAppliesATemplateToANewUnitDatedByTheTemplateOrToday)
{
    const struct {
        const char* name;
        QVariant date;
        TDateTime expected;
    } cases[] = {
        {"no date", QVariant(), kToday},
        {"a date", QVariant(kMay2), kMay2},
    };
    // Action25 creates and shows its own editor, so the fixture's editor is dropped. The handler
    // borrows the shown form through editor so the helpers work, then release() keeps unique_ptr
    // from deleting a form the program owns.
    editor.reset();
    for (const auto& c : cases) {
        const int units = unitCount();
        UpdateAllActions();
        ASSERT_TRUE(MainForm->Action25->Enabled());
        ScriptedAnswers::onShowModal<Tmusteredit>([&](Tmusteredit& f) {
            editor.reset(&f);
            typeTemplate(c.date);
            EXPECT_TRUE(applyEnabled());
            f.Action2->Execute();
            (void)editor.release();
        });
        MainForm->Action25->Execute();
        // After applying, the global editor pointer is null and its buffer is closed: applying
        // ends the editor.
        EXPECT_EQ(musteredit, nullptr);
        EXPECT_FALSE(cds().Active()) << c.name;  // the buffer goes with the editor
        EXPECT_EQ(daten().State(), dsInsert) << c.name;
        EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), c.expected) << c.name;
        EXPECT_EQ(field("Ort")->AsString(), "Stadtpark") << c.name;
        EXPECT_EQ(field("Meter")->AsInteger(), 8000) << c.name;
        // The template's block 7 is not copied into the new unit; only on Post does the unit get a
        // block, which must be positive and not 7.
        EXPECT_EQ(field("trainingsblock")->AsInteger(), 0) << c.name;
        EXPECT_EQ(field("Hoehendifferenz")->AsInteger(), 0) << c.name;  // left empty: the default stays
        EXPECT_EQ(unitCount(), units) << c.name;                        // nothing posted

        daten().Post();
        const int block = field("trainingsblock")->AsInteger();
        EXPECT_GT(block, 0) << c.name;
        EXPECT_NE(block, 7) << c.name;
    }
}

TEST_F(MustereditTest, ApplyingWhileAUnitIsEditedKeepsItsIdAndBlock)
{
    enterUnit();
    const int id = field("dat_Id")->AsInteger();
    daten().Edit();
    typeTemplate(QVariant(kMay2));
    // The template names block 3. Applying to a unit in edit keeps the unit's own block 7 and id,
    // but takes the template's place and date.
    cdsField("trainingsblock")->SetAsInteger(3);

    editor->Action2Execute(editor->Action2);
    EXPECT_EQ(daten().State(), dsEdit);
    EXPECT_EQ(field("dat_Id")->AsInteger(), id);
    EXPECT_EQ(field("trainingsblock")->AsInteger(), 7);
    EXPECT_EQ(field("Ort")->AsString(), "Stadtpark");
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), kMay2);
    // The database still holds "Hafen", so applying only fills the edit buffer.
    EXPECT_EQ(db.value("SELECT Ort FROM daten").toString(), "Hafen");  // not posted
    daten().Cancel();
}

TEST_F(MustereditTest, SavingCreatesTheFolderPostsTheEditAndStoresTheDateOnlyWhenChecked)
{
    ASSERT_FALSE(QFileInfo::exists(folder()));
    for (bool keepDate : {false, true}) {
        typeTemplate(QVariant());
        // "H" puts the fixture's today, kToday, into Datum.
        editor->BitBtn3Click(editor->BitBtn3);  // "H"
        EXPECT_DOUBLE_EQ(cdsField("Datum")->AsDateTime(), kToday);
        editor->CheckBox1->setChecked(keepDate);
        // Ort changes while the record is still in edit; finding "Getippt" in the written packet
        // shows that saving posts the edit first.
        cdsField("Ort")->SetAsString("Getippt");  // still being edited when saved
        const QString file = save(keepDate ? "mit.mt5" : "ohne.mt5");
        EXPECT_EQ(ScriptedAnswers::fileDialogs().last().InitialDir, folder());
        ASSERT_TRUE(QFileInfo::exists(file));
        const TDataPacket p = LoadDataPacket(file);
        ASSERT_EQ(p.rows.size(), 1);
        EXPECT_EQ(p.rows[0][p.FieldIndex("Ort")].toString(), "Getippt");

        editor->DataSetCancel1Execute(editor->DataSetCancel1);
        EXPECT_FALSE(cds().Active());
        // The checkbox is set to the opposite value, so only loading the file can bring back
        // keepDate.
        editor->CheckBox1->setChecked(!keepDate);
        editor->LoadTemplateFile(file);
        ASSERT_TRUE(cds().Active());
        EXPECT_EQ(editor->CheckBox1->isChecked(), keepDate);
        // The date is stored only when the checkbox was on; otherwise the loaded Datum is null.
        EXPECT_EQ(cdsField("Datum")->IsNull(), !keepDate);
        EXPECT_EQ(editor->DBEdit1->text(), "Getippt");
    }

    // The editor opens in the template folder once it exists.
    Tmusteredit again(MainForm->cds, MainForm->cds2, MainForm->SaveDialog1, MainForm);
    again.FormShow(&again);
    EXPECT_EQ(again.CurrentFolder(), QDir::cleanPath(folder()));
}

TEST_F(MustereditTest, AFileThatIsNoTemplateIsNamedAndLeavesNoTemplateLoaded)
{
    typeTemplate(QVariant());
    const QString good = save("gut.mt5");
    editor->LoadTemplateFile(good);
    ASSERT_TRUE(applyEnabled());

    TDataPacket other;
    // A well-formed packet with foreign fields, used as the second invalid template beside text
    // that is not XML.
    other.fields = {{"vol_id", ftAutoInc}, {"vol_name", ftString, 255}};
    other.rows = {{QVariant(1), QVariant("/daten/x.orv")}};
    for (const QByteArray& content : {QByteArray("kein XML"), WriteDataPacket(other)}) {
        const QString bad = db.folder().write("bad.mt5", content);
        // mrOk answers the message that names the invalid file.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        editor->LoadTemplateFile(bad);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                  QDir::toNativeSeparators(bad) + " ist keine gültige Musterdatei.");
        EXPECT_FALSE(cds().Active());
        EXPECT_FALSE(applyEnabled());
        editor->Action2Execute(editor->Action2);
        EXPECT_EQ(daten().State(), dsBrowse);
        // The good template is reloaded, so the next iteration again starts from a loaded
        // template. The checks after the bad load can then only pass if that load unloaded it.
        editor->LoadTemplateFile(good);
    }
}

TEST_F(MustereditTest, ANewTemplateEmptiesTheEditorAndWithoutValuesIsNeitherSavedNorApplied)
{
    typeTemplate(QVariant(kMay2));
    const QString file = save("lauf.mt5");
    // The saved file's bytes are kept, so the end of the test can show that the empty template
    // neither wrote nor overwrote it.
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    editor->LoadTemplateFile(file);
    EXPECT_EQ(editor->DBEdit1->text(), "Stadtpark");

    editor->DataSetInsert1Execute(editor->DataSetInsert1);
    EXPECT_TRUE(cds().Active());
    EXPECT_TRUE(cds().IsEmpty());
    EXPECT_EQ(editor->DBEdit1->text(), "");
    EXPECT_FALSE(applyEnabled());

    const int dialogs = ScriptedAnswers::fileDialogs().size();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    editor->DataSetPost1Execute(editor->DataSetPost1);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Das Muster enthält keine Werte und wird nicht gespeichert.");
    // The empty template is refused before the file dialog, since the count of dialogs does not
    // grow.
    EXPECT_EQ(ScriptedAnswers::fileDialogs().size(), dialogs);  // no file asked for, none written

    ScriptedAnswers::pushMessageAnswer(mrOk);
    editor->Action2Execute(editor->Action2);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Das Muster enthält keine Werte.");
    EXPECT_EQ(daten().State(), dsBrowse);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(MustereditTest, APacketWithReorderedFieldsPutsEveryValueIntoItsOwnField)
{
    typeTemplate(QVariant(kMay2));
    cdsField("Puls")->SetAsInteger(142);
    cdsField("Temperatur")->SetAsInteger(-3);
    editor->CheckBox1->setChecked(true);
    const QString file = save("lauf.mt5");
    TDataPacket p = LoadDataPacket(file);
    // Reversing both the field list and every row keeps each value paired with its field but
    // changes the column order, so loading must match values to fields by name, not by position.
    std::reverse(p.fields.begin(), p.fields.end());
    for (auto& row : p.rows)
        std::reverse(row.begin(), row.end());
    SaveDataPacket(p, file);

    editor->DataSetCancel1Execute(editor->DataSetCancel1);
    editor->LoadTemplateFile(file);
    EXPECT_EQ(cdsField("Ort")->AsString(), "Stadtpark");
    EXPECT_EQ(cdsField("Puls")->AsInteger(), 142);

    editor->Action2Execute(editor->Action2);
    EXPECT_EQ(field("Ort")->AsString(), "Stadtpark");
    EXPECT_EQ(field("Meter")->AsInteger(), 8000);
    EXPECT_EQ(field("Puls")->AsInteger(), 142);
    EXPECT_EQ(field("Temperatur")->AsInteger(), -3);
    EXPECT_DOUBLE_EQ(field("Datum")->AsDateTime(), kMay2);
    EXPECT_EQ(FormatDateTime("hh:nn:ss", field("Zeit")->AsDateTime()), "00:40:00");
    daten().Cancel();
}

TEST_F(MustereditTest, ApplyingNeedsAnOpenDatabase)
{
    typeTemplate(QVariant());
    // The buffer is posted so the template is complete and applying is enabled, until the database
    // is closed.
    cds().Post();
    ASSERT_TRUE(applyEnabled());
    MainForm->FileClose1Execute(MainForm->FileClose1);
    ASSERT_FALSE(daten().Active());
    EXPECT_FALSE(applyEnabled());
    editor->Action2Execute(editor->Action2);
    EXPECT_FALSE(daten().Active());
}

// The file list of the template folder offers the templates only: files of other kinds beside
// them (a print kept as PDF, notes) are not listed, a template is in any letter case.
// Before any template was saved the editor's lists open at the folder templates are saved to,
// not at the home folder.
TEST_F(MustereditTest, TheListsOpenAtTheTemplateFolderBeforeAnyTemplateIsSaved)
{
    // The folder does not exist before show; showing the editor must create it and open there.
    ASSERT_FALSE(QFileInfo(folder()).exists());
    editor->show();
    EXPECT_EQ(QDir::cleanPath(editor->CurrentFolder()), QDir::cleanPath(folder()));
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    // The distance field takes whole metres and says so beside it.
    QWidget* distance = editor->findChild<QWidget*>(QStringLiteral("DBEdit2"));
    ASSERT_NE(distance, nullptr);
    const QRect field(distance->mapTo(editor.get(), QPoint()), distance->size());
    bool unitBeside = false;
    for (QLabel* label : editor->findChildren<QLabel*>()) {
        const QRect at(label->mapTo(editor.get(), QPoint()), label->size());
        // The label counts when it reads "m", starts to the right of the field within 20 pixels,
        // and has its vertical centre between the field's top and bottom.
        unitBeside = unitBeside || (label->isVisible() && label->text() == QStringLiteral("m") &&
                                    at.left() >= field.right() && at.left() - field.right() < 20 &&
                                    at.center().y() > field.top() && at.center().y() < field.bottom());
    }
    EXPECT_TRUE(unitBeside);
    SaveTestPicture(editor->grab(), QStringLiteral("template_editor_folder"));
    editor->hide();
}

TEST_F(MustereditTest, TheFileListShowsOnlyTemplates)
{
    typeTemplate(QVariant());
    save("Dauerlauf.mt5");
    // "Intervalle.MT5" must be listed despite its upper-case extension, while the PDF, the text
    // file and the Archiv subfolder must not.
    for (const char* other : {"Intervalle.MT5", "Wochenstatistik.pdf", "notizen.txt"}) {
        QFile f(QDir(folder()).filePath(other));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QDir(folder()).mkdir("Archiv"));

    // The list reads the folder in the background; its rows count once it has read it.
    auto* files = qobject_cast<QFileSystemModel*>(editor->ShellListView1->model());
    ASSERT_TRUE(files);
    bool loaded = false;
    // directoryLoaded fires for each folder the model finishes reading; only the template folder
    // sets the flag.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, editor.get(), [&](const QString& path) {
        loaded = loaded || QDir::cleanPath(path) == QDir::cleanPath(folder());
    });
    editor->show();
    ASSERT_EQ(QDir::cleanPath(editor->CurrentFolder()), QDir::cleanPath(folder()));
    // Waits up to ten seconds for the background read, handling events in steps of at most 50 ms.
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired() && !loaded;)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // One more event pass, so rows the model adds after the signal are counted.
    QApplication::processEvents();
    QListView* list = editor->ShellListView1;
    auto listed = [list] {
        QStringList names;
        // Only the rows under the view's root index are read, that is, the template folder's
        // entries.
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
            names << list->model()->index(r, 0, list->rootIndex()).data().toString();
        return names;
    };
    EXPECT_EQ(listed(), (QStringList{"Dauerlauf.mt5", "Intervalle.MT5"}));
    editor->hide();
}
}  // namespace
