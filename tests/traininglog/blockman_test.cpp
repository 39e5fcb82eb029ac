// The block manager and the unit selection on the program started as a user starts it: the
// filter list, deleting one block and all empty ones, the name search, filing existing units in
// a block, and a unit opened from the block's list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QSet>

#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "traininglog/blockman.h"
#include "traininglog/blockmanlogic.h"
#include "traininglog/datenselect.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Builds a SQL blob literal (X'…' with the hex bytes) holding a 16×16 BMP filled with one colour,
// for storing a sport's picture directly in the database.
QString bmpLiteral(const QColor& colour)
{
    // RGB32 has no alpha channel, so transparency can come only from the white pixel. The first
    // test checks the icon for exactly that: alpha 0 at (0,0) and the fill colour at (8,8).
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(colour);
    img.setPixelColor(0, 0, Qt::white);  // white is the transparent colour
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
}

// EncodeDate returns a floating-point date, and 17 significant digits reproduce any double
// exactly, so the value read back from SQL equals the program's own date.
QString sqlDate(int y, int m, int d)
{
    return QString::number(EncodeDate(y, m, d), 'g', 17);
}

class BlockManagerTest : public ProgramTest {
protected:
    // Switches to German formatting for the whole test and keeps the previous settings. The
    // expected texts rely on it, such as "am 02.03.2024" in the selection list and "00:55:00" for
    // durations.
    void SetUp() override
    {
        ProgramTest::SetUp();
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
    }
    void TearDown() override
    {
        // Restores the format settings only after the program has been shut down, so nothing that
        // runs during shutdown sees the restored settings.
        ProgramTest::TearDown();
        FormatSettings() = savedSettings_;
    }

    // Inserts block `id` with its creation date on day `day` of March 2024. Form and sport default
    // to 1, and the name goes into the SQL as given.
    void block(int id, const QString& name, int day, int form = 1, int sport = 1)
    {
        db.exec(QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_form, trb_sportart) "
                               "VALUES (%1, '%2', %3, %4, %5)")
                    .arg(id)
                    .arg(name)
                    .arg(sqlDate(2024, 3, day))
                    .arg(form)
                    .arg(sport));
    }
    // A run on a day of March 2024; block 0 leaves the unit without a block.
    void unit(int id, int day, int blockId, int metres = 5000, int minutes = 25, const QString& place = "Wald")
    {
        // Time is stored in days, so `minutes / 1440.0` turns 25 minutes into about 0.01736. The
        // place has its quotes doubled, so "O'Brien Park" becomes 'O''Brien Park'. A `blockId` of
        // 0 becomes NULL.
        db.exec(
            QStringLiteral("INSERT INTO daten (dat_Id, Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                           "Belastungsstufe, Hoehendifferenz, Ort, trainingsblock) VALUES (%1, %2, 0.3, 1, %3, %4, "
                           "1, 1, 1, 0, '%5', %6)")
                .arg(id)
                .arg(sqlDate(2024, 3, day))
                .arg(minutes / 1440.0, 0, 'g', 17)
                .arg(metres)
                .arg(QString(place).replace("'", "''"))
                .arg(blockId ? QString::number(blockId) : QStringLiteral("NULL")));
    }
    void start()
    {
        // Starts the program on the test database. Tests need the entry window to be up before
        // they touch menus or the server's tables.
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
    }
    // Opens the block manager from the main menu; `play` is the user.
    static void manage(std::function<void(Tblockman&)> play)
    {
        // Registers `play` for the next modal Tblockman and then opens it from the menu. Once the
        // modal run ends, the global `blockman` is expected to be null again.
        ScriptedAnswers::onShowModal<Tblockman>(std::move(play));
        MainForm->Action17->Execute();
        EXPECT_EQ(blockman, nullptr);
    }
    // The manager's block table on the server. Tests move its cursor and read it while the window
    // is open and after it has closed.
    static TTable& blocks() { return orvServer->trainblockman; }
    static QString currentBlock() { return blocks().FieldByName("trb_Name")->AsString(); }
    // Walks the table from First to Eof, which leaves the cursor at the end. Call it only after
    // checks that depend on the current block.
    static QStringList listedBlocks()
    {
        QStringList names;
        for (blocks().First(); !blocks().Eof(); blocks().Next())
            names << currentBlock();
        return names;
    }
    // Qt emits `activated` only on user interaction, not on `setCurrentIndex`. The signal is
    // therefore raised by hand so that the manager's filter reacts as it would to a user's pick.
    static void choose(Tblockman& m, const QString& caption)
    {
        const int index = m.combo1->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        m.combo1->setCurrentIndex(index);
        emit m.combo1->activated(index);
    }
    // Keeps the first 40 characters of each shown message, so long texts can be compared by their
    // start. "Vor dem Hinzufügen von Einheiten muß der" is exactly 40 characters.
    static QStringList messageTexts()
    {
        QStringList texts;
        for (const RecordedMessage& msg : ScriptedAnswers::messages())
            texts << msg.Text.left(40);
        return texts;
    }
    QString blockIds() const
    {
        // The inner ORDER BY fixes the order of the ids, giving for example "1,2,3" or, after a
        // delete, "1,3".
        return db.value("SELECT group_concat(trb_Id) FROM (SELECT trb_Id FROM trainingsblock ORDER BY 1)").toString();
    }
    int blockOf(int unitId) const
    {
        // A unit without a block has NULL there, which `toInt` reads as 0.
        return db.value(QStringLiteral("SELECT trainingsblock FROM daten WHERE dat_Id = %1").arg(unitId)).toInt();
    }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

}  // namespace

TEST_F(BlockManagerTest, TheSelectionListsSportsAndFormsAndFiltersTheBlocks)
{
    // Only sport 1 gets a picture, so only the "Laufen" entry is expected to have an icon.
    db.exec("UPDATE sportart SET Spo_Image = " + bmpLiteral(Qt::red) + " WHERE Spo_Id = 1");
    block(1, "Keine Form", 1, 0, 1);
    block(2, "Rad", 2, 1, 2);
    block(3, "Wettkampf", 3, 2, 1);
    start();
    manage([](Tblockman& m) {
        // Headings, the nine sports by their order (indented twice), the five forms (once).
        ASSERT_EQ(m.combo1->count(), 17);
        EXPECT_EQ(m.combo1->currentIndex(), -1);
        struct Entry {
            int index;
            const char* caption;
            int key;
            int indent;
            bool picture;
        };
        // Headings carry key -1, like the form "Keine". Form keys are negative: form 0 ("Keine")
        // has -1 and form 2 ("Wettkampf") has -3. Sports carry their id, and "Sonstige" carries 0.
        for (const Entry e :
             {Entry{0, "Alle", -1, 0, false}, Entry{1, "Sportarten", -1, 0, false}, Entry{2, "Laufen", 1, 2, true},
              Entry{3, "Radfahren", 2, 2, false}, Entry{10, "Sonstige", 0, 2, false}, Entry{11, "Formen", -1, 0, false},
              Entry{12, "Keine", -1, 1, false}, Entry{14, "Wettkampf", -3, 1, false}}) {
            EXPECT_EQ(m.combo1->itemText(e.index), e.caption);
            EXPECT_EQ(m.combo1->itemData(e.index, Tblockman::KeyRole).toInt(), e.key) << e.caption;
            EXPECT_EQ(m.combo1->itemData(e.index, Tblockman::IndentRole).toInt(), e.indent) << e.caption;
            EXPECT_EQ(!m.combo1->itemIcon(e.index).isNull(), e.picture) << e.caption;
        }
        const QImage icon = m.combo1->itemIcon(2).pixmap(16, 16).toImage();
        EXPECT_EQ(icon.pixelColor(8, 8), QColor(Qt::red));
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(listedBlocks(), QStringList({"Keine Form", "Rad", "Wettkampf"}));  // not filtered

        struct Pick {
            const char* entry;
            QStringList listed;
        };
        // "Laufen" lists the two blocks of sport 1, and "Training" lists the form-1 block "Rad".
        // "Schwimmen" lists none. Both headings list only the form-0 block, the same as form key
        // -1. "Alle" lifts the filter.
        for (const Pick& p :
             {Pick{"Laufen", {"Keine Form", "Wettkampf"}}, Pick{"Radfahren", {"Rad"}}, Pick{"Schwimmen", {}},
              Pick{"Training", {"Rad"}}, Pick{"Wettkampf", {"Wettkampf"}}, Pick{"Sportarten", {"Keine Form"}},
              Pick{"Formen", {"Keine Form"}}, Pick{"Alle", {"Keine Form", "Rad", "Wettkampf"}}}) {
            choose(m, p.entry);
            EXPECT_EQ(listedBlocks(), p.listed) << p.entry;
        }
        choose(m, "Radfahren");
        m.Close();
    });
    // The filter stays on the list after the window has closed.
    EXPECT_EQ(listedBlocks(), QStringList({"Rad"}));
}

// Four messages are expected in all: the refusal for the used block, the question answered No, the
// one answered Yes, and the question for the unsaved new block.
TEST_F(BlockManagerTest, OnlyAnEmptyBlockIsDeletedAndOnlyAfterAsking)
{
    block(1, "Voll", 1);
    block(2, "Leer", 2);
    block(3, "Neu", 3);
    unit(1, 2, 1);
    start();
    manage([this](Tblockman& m) {
        // Block 1 holds unit 1, so the delete is refused with an information message and nothing
        // is asked.
        ASSERT_TRUE(blocks().Locate("trb_Id", 1));
        ScriptedAnswers::pushMessageAnswer(mrOk);
        m.XPButton8->Click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtInformation);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                  "Dieser Block kann nicht gelöscht werden, da ihm noch Einheiten zugeordnet sind.");

        ASSERT_TRUE(blocks().Locate("trb_Id", 2));
        ScriptedAnswers::pushMessageAnswer(mrNo);
        m.XPButton8->Click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Wollen Sie diesen Block wirklich löschen?");
        EXPECT_EQ(blockIds(), "1,2,3");
        ScriptedAnswers::pushMessageAnswer(mrYes);
        m.XPButton8->Click();
        EXPECT_EQ(blockIds(), "1,3");

        // A new block not saved yet is dropped as well.
        m.XPButton7->Click();
        ScriptedAnswers::pushMessageAnswer(mrYes);
        m.XPButton8->Click();
        // Deleting a block that is still being inserted cancels the insert. The table returns to
        // browsing and no row reaches the database.
        EXPECT_EQ(blocks().State(), dsBrowse);
        EXPECT_EQ(blockIds(), "1,3");
        m.Close();
    });
    EXPECT_EQ(ScriptedAnswers::messages().size(), 4);
}

TEST_F(BlockManagerTest, ABlockDeletedWithItsLastUnitIsNoLongerListedNorFiledInto)
{
    block(1, "Alt", 10);
    block(2, "Leer", 12);
    unit(1, 5, 1);
    unit(2, 12, 2);
    start();
    // The manager has read its list once before the delete.
    manage([](Tblockman& m) {
        EXPECT_EQ(listedBlocks(), (QStringList{"Alt", "Leer"}));
        m.Close();
    });

    // "Einheit löschen" on the block's last unit, and Yes to deleting the emptied block.
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 2));
    // The first Yes confirms deleting the unit and the second deletes the block it leaves empty.
    // The last message checked is the question about the block.
    ScriptedAnswers::pushMessageAnswer(mrYes);
    ScriptedAnswers::pushMessageAnswer(mrYes);
    eingabe->DataSetDelete1->Execute();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              "Der der gelöschten Einheit zugeordnete Block ist leer, wollen Sie den Block auch löschen? (Empfohlen)");
    EXPECT_EQ(blockIds(), "1");

    // The list is read again on each opening, so the deleted block is gone even though the earlier
    // opening had listed it.
    manage([](Tblockman& m) {
        EXPECT_EQ(listedBlocks(), QStringList{"Alt"});
        m.Close();
    });
    // A list that still offered the block cannot file a unit in it: the unit keeps its block.
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 1));
    // Filing into the deleted block 2 raises EDatabaseError. The unit table is left browsing and
    // unit 1 stays in block 1.
    EXPECT_THROW(FileUnitInBlock(orvServer->daten, 2), EDatabaseError);
    EXPECT_EQ(orvServer->daten.State(), dsBrowse);
    EXPECT_EQ(blockOf(1), 1);
}

TEST_F(BlockManagerTest, DeletingAllEmptyBlocksKeepsUsedOnesBesideUnitsWithoutBlock)
{
    block(1, "Voll", 1);
    block(2, "Leer A", 2);
    block(3, "Mitte", 3);
    block(4, "Leer B", 4);  // the newest, current when the manager opens
    unit(1, 1, 1);
    unit(2, 3, 3);
    unit(3, 5, 0);  // a unit without a block
    start();
    manage([this](Tblockman& m) {
        EXPECT_EQ(currentBlock(), "Leer B");
        ScriptedAnswers::pushMessageAnswer(mrNo);
        // XPButton9 asks before deleting all empty blocks; after No all four remain.
        m.XPButton9->Click();
        EXPECT_EQ(blockIds(), "1,2,3,4");

        // A name being typed into a block is saved, not dropped by the reload.
        ASSERT_TRUE(blocks().Locate("trb_Id", 3));
        // The name is set on the table directly and not posted, so the delete's reload must post
        // it first or "Mitte neu" would be lost.
        blocks().Edit();
        blocks().FieldByName("trb_Name")->SetAsString("Mitte neu");
        ScriptedAnswers::pushMessageAnswer(mrYes);
        m.XPButton9->Click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Wollen Sie wirklich alle leeren Trainingsblöcke löschen?");
        // Blocks 2 and 4 had no units and are deleted. A unit without a block (unit 3) keeps no
        // block alive. The cursor stays on block 3 under its new name.
        EXPECT_EQ(blockIds(), "1,3");
        EXPECT_EQ(currentBlock(), "Mitte neu");
        EXPECT_EQ(db.value("SELECT trb_Name FROM trainingsblock WHERE trb_Id = 3").toString(), "Mitte neu");
        m.Close();
    });
}

TEST_F(BlockManagerTest, TheSearchJumpsToTheFirstNameStartingWithTheTextCaseSensitively)
{
    block(1, "fremd", 1);
    block(2, "Frühjahr", 2);
    block(3, "Fr-Test", 3);
    block(4, "Herbst", 4);
    start();
    manage([](Tblockman& m) {
        struct Typed {
            const char* text;
            const char* current;
        };
        // The search is case-sensitive and matches the start of the name: "f" finds "fremd" and
        // "F" does not. Text that matches nothing ("Fr-x", "zz") leaves the current block where it
        // was.
        for (const Typed t :
             {Typed{"F", "Frühjahr"}, Typed{"Fr", "Frühjahr"}, Typed{"Fr-", "Fr-Test"}, Typed{"Fr-x", "Fr-Test"},
              Typed{"zz", "Fr-Test"}, Typed{"f", "fremd"}, Typed{"H", "Herbst"}}) {
            m.Edit3->setText(QString::fromUtf8(t.text));
            EXPECT_EQ(currentBlock(), QString::fromUtf8(t.current)) << t.text;
        }
        m.Close();
    });
}

TEST_F(BlockManagerTest, AddingUnitsSavesTheNewBlockFilesTheChosenUnitsAndChecksTheDate)
{
    // Fixes the clock at 15 March 2024, 10:00. The block created below is checked against unit 4,
    // which is dated 20 March.
    SetClock([] { return EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0, 0); });
    block(1, "Alt", 1);
    unit(1, 2, 1, 5000, 25);
    unit(2, 3, 1, 3000, 15);
    unit(3, 4, 1, 2000, 10);
    unit(4, 20, 1, 1000, 5);  // after the new block's date
    start();
    manage([this](Tblockman& m) {
        // The shown block "Alt" holds all four units: 5000+3000+2000+1000 = 11000 m and 25+15+10+5
        // = 55 minutes.
        EXPECT_EQ(m.Edit1->text(), "11000");  // the shown block's totals
        EXPECT_EQ(m.Edit2->text(), "00:55:00");
        m.XPButton7->Click();
        blocks().FieldByName("trb_Name")->SetAsString("Neu");
        blocks().FieldByName("trb_form")->SetAsInteger(1);
        blocks().FieldByName("trb_sportart")->SetAsInteger(1);
        // No: nothing else happens (an unscripted selection window would fail the test).
        ScriptedAnswers::pushMessageAnswer(mrNo);
        // With the new block not yet saved, adding units first asks to save it. After No the block
        // stays in insert.
        m.SpeedButton1->Click();
        EXPECT_EQ(messageTexts(), QStringList{"Vor dem Hinzufügen von Einheiten muß der"});
        EXPECT_EQ(blocks().State(), dsInsert);

        // Yes: saved, then offered the selection; two units chosen join the block.
        ScriptedAnswers::pushMessageAnswer(mrYes);
        ScriptedAnswers::onShowModal<TDatenSelect>([](TDatenSelect& s) {
            for (int id : {2, 3}) {
                ASSERT_TRUE(s.ADOTable1.Locate("dat_Id", id));
                s.XPButton1->Click();
            }
            s.XPButton8->Click();
        });
        m.SpeedButton1->Click();
        const int newBlock = db.value("SELECT trb_Id FROM trainingsblock WHERE trb_Name = 'Neu'").toInt();
        // "Alt" has id 1, so the saved new block gets id 2. Units 2 and 3 move into it, giving
        // 3000+2000 = 5000 m and 15+10 = 25 minutes, while unit 1 stays in block 1.
        ASSERT_EQ(newBlock, 2);
        EXPECT_EQ(blockOf(2), 2);
        EXPECT_EQ(blockOf(3), 2);
        EXPECT_EQ(blockOf(1), 1);
        EXPECT_EQ(orvServer->trainblockman_detail.RecordCount(), 2);
        EXPECT_EQ(m.Edit1->text(), "5000");
        EXPECT_EQ(m.Edit2->text(), "00:25:00");
        // Two messages: the question answered No and the one answered Yes. Units 2 and 3 are dated
        // before 15 March, so no warning is shown.
        EXPECT_EQ(messageTexts().size(), 2);  // no date warning

        // A unit dated after the block: kept, and reported (by the unit's save and here).
        ScriptedAnswers::clear();
        ScriptedAnswers::pushMessageAnswer(mrOk);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        ScriptedAnswers::onShowModal<TDatenSelect>([](TDatenSelect& s) {
            ASSERT_TRUE(s.ADOTable1.Locate("dat_Id", 4));
            s.XPButton1->Click();
            s.XPButton8->Click();
        });
        m.SpeedButton1->Click();
        EXPECT_EQ(blockOf(4), 2);
        // Unit 4 (20 March) is newer than the block's date. It is filed anyway, and one warning
        // comes from the unit's save and one from the manager.
        ASSERT_EQ(ScriptedAnswers::messages().size(), 2);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtWarning);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                  "Das Datum einer Trainingseinheit ist neuer als das Datum des Trainingsblocks. Bitte korrigieren Sie "
                  "Ihre Eingaben gegebenenfalls.");

        // Cancel still checks the date.
        ScriptedAnswers::clear();
        ScriptedAnswers::pushMessageAnswer(mrOk);
        // XPButton9 closes the selection without choosing anything. The date check still runs,
        // because unit 4 is still in the block and still dated after it.
        ScriptedAnswers::onShowModal<TDatenSelect>([](TDatenSelect& s) { s.XPButton9->Click(); });
        m.SpeedButton1->Click();
        EXPECT_EQ(ScriptedAnswers::messages().size(), 1);
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtWarning);
        m.Close();
    });
}

TEST_F(BlockManagerTest, UnitsThatCannotBeFoundAreSkippedAndTheCurrentUnitStays)
{
    block(1, "Alt", 1);
    block(2, "Ziel", 30);
    unit(1, 2, 1);
    unit(2, 3, 1);
    start();
    TTable& daten = orvServer->daten;
    // With the unit table filtered to unit 2, "1" cannot be found and "x" names no unit. Only "2"
    // is filed, so the call returns 1 and unit 1 keeps block 1.
    daten.SetFilter("dat_Id = 2");
    daten.SetFiltered(true);
    EXPECT_EQ(AddUnitsToBlock(daten, {"1", "x", "2"}, 2), 1);
    daten.SetFiltered(false);
    EXPECT_EQ(blockOf(1), 1);
    EXPECT_EQ(blockOf(2), 2);
}

TEST_F(BlockManagerTest, TheSelectionKeepsOneIdPerLineAndSearchesLikeTheComparisonSelection)
{
    block(1, "Alt", 1);
    unit(1, 2, 1, 5000, 25, "Wald");
    unit(2, 3, 1, 3000, 15, "O'Brien Park");
    unit(3, 4, 1, 2000, 10, "Ufer");
    db.exec("INSERT INTO daten (dat_Id, Datum, Form, Zeit, Meter, Sportart, Belastungsart, Belastungsstufe, "
            "Hoehendifferenz, Ort, trainingsblock) VALUES (4, " +
            sqlDate(2024, 3, 1) + ", 77, 0.01, 100, 1, 1, 1, 0, 'Halle', 1)");
    start();
    ModalForm<TDatenSelect> sel(DatenSelect, MainForm);
    sel->FormShow(nullptr);
    // Unit 4 has a form that does not exist, yet it is still offered. Its line further down shows
    // an empty form name in front of " - Laufen".
    EXPECT_EQ(sel->ADOTable1.RecordCount(), 4);                       // also the unit whose form is missing
    EXPECT_EQ(sel->ADOTable1.FieldByName("dat_Id")->AsInteger(), 3);  // the newest
    auto pick = [&](int id) {
        ASSERT_TRUE(sel->ADOTable1.Locate("dat_Id", id));
        sel->XPButton1->Click();
    };
    pick(1);
    pick(2);
    pick(1);                                 // twice: two lines, two ids
    // The double click adds the current unit, which is still unit 1 after the third pick, giving
    // the fourth "1".
    sel->DBGrid1->OnDblClick(sel->DBGrid1);  // a double click adds as well: unit 1 is still current
    pick(4);
    EXPECT_EQ(sel->selectedIds, QStringList({"1", "2", "1", "1", "4"}));
    ASSERT_EQ(sel->ListBox1->count(), 5);
    EXPECT_EQ(sel->ListBox1->item(0)->text(), "Training - Laufen am 02.03.2024");
    EXPECT_EQ(sel->ListBox1->item(4)->text(), " - Laufen am 01.03.2024");

    sel->XPButton4->Click();  // nothing selected: nothing removed
    EXPECT_EQ(sel->selectedIds.size(), 5);
    // Removing row 1 takes out that line and its id "2". The remaining lines keep their order, so
    // row 1 now shows unit 1.
    sel->ListBox1->setCurrentRow(1);
    sel->XPButton4->Click();
    EXPECT_EQ(sel->selectedIds, QStringList({"1", "1", "1", "4"}));
    EXPECT_EQ(sel->ListBox1->item(1)->text(), "Training - Laufen am 02.03.2024");

    // Without a current unit "Hinzufügen" adds nothing.
    sel->ADOTable1.SetFilter("dat_Id = 99");
    sel->ADOTable1.SetFiltered(true);
    sel->XPButton1->Click();
    EXPECT_EQ(sel->selectedIds.size(), 4);
    sel->ADOTable1.SetFiltered(false);

    // The search and taking its result over.
    sel->UiOfficeEdit20001->setText("O'B");
    sel->UiOfficeEdit20001Change(nullptr);
    EXPECT_EQ(sel->ComboBox1->currentText(), "Ort");
    EXPECT_EQ(sel->Label14->text(), "1");
    sel->XPButton2->Click();
    EXPECT_EQ(sel->ADOTable1.FieldByName("dat_Id")->AsInteger(), 2);
    sel->UiOfficeEdit20001->setText("xyz");
    sel->UiOfficeEdit20001Change(nullptr);
    EXPECT_EQ(sel->Label14->text(), "0");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    // With no hit, taking over the result shows a message instead of moving the table.
    sel->XPButton2->Click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Kein Datensatz ausgewählt.");
}

TEST_F(BlockManagerTest, TabReachesEveryButtonAndSpacePressesIt)
{
    block(1, "Alt", 1);
    start();
    manage([](Tblockman& m) {
        QApplication::setActiveWindow(&m);
        m.XPButton1->setFocus();
        QSet<QWidget*> reached;
        // 40 Tab presses are enough to cycle through the window's buttons. Each widget that takes
        // focus on the way is recorded.
        for (int i = 0; i < 40; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            reached.insert(f);
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(f, &tab);
        }
        for (TXPButton* b : m.findChildren<TXPButton*>())
            EXPECT_TRUE(reached.contains(b)) << b->objectName().toStdString();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        // Space on XPButton7 acts like a click and starts a new block, leaving the table in
        // insert.
        QApplication::sendEvent(m.XPButton7, &space);
        EXPECT_EQ(blocks().State(), dsInsert);
        m.XPButton16->Click();
        m.Close();
    });
}

TEST_F(BlockManagerTest, TheSelectionIsWorkedWithTheKeyboardAlone)
{
    block(1, "Alt", 1);
    unit(1, 2, 1);
    unit(2, 3, 1);
    start();
    ModalForm<TDatenSelect> sel(DatenSelect, MainForm);
    sel->show();
    QApplication::setActiveWindow(sel.get());
    sel->FormShow(nullptr);
    // Tab from the list on reaches every button, the chosen list, the search and its result.
    sel->DBGrid1->setFocus();
    QList<QWidget*> reached;
    for (int i = 0; i < 20; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (!reached.contains(f))
            reached << f;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(f, &tab);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{sel->XPButton5, sel->XPButton11, sel->XPButton6, sel->XPButton7,
                                                      sel->XPButton1, sel->ListBox1, sel->XPButton4, sel->ComboBox1,
                                                      sel->DBGrid3, sel->XPButton2, sel->XPButton8, sel->XPButton9})
        EXPECT_TRUE(reached.contains(w) || reached.contains(w->focusProxy())) << w->objectName().toStdString();
    // Space presses the focused button: the newest unit goes into the list, then OK.
    auto space = [](QWidget* w) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(w, &key);
    };
    // Space on XPButton1 adds the current unit, which is the newest one (unit 2). Space on
    // XPButton8 ends the window with OK.
    space(sel->XPButton1);
    EXPECT_EQ(sel->selectedIds, QStringList({"2"}));
    space(sel->XPButton8);
    EXPECT_EQ(sel->ModalResult(), mrOk);
}

TEST_F(BlockManagerTest, ADoubleClickedUnitBecomesCurrentAndTheManagerCloses)
{
    block(1, "Alt", 1);
    block(2, "Neu", 10);
    unit(1, 2, 1);
    unit(2, 3, 1);
    unit(3, 11, 2);
    start();
    // After start the unit table is on the newest unit, 3. After the manager closes it must be on
    // the unit taken from the block's list.
    ASSERT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 3);
    manage([this](Tblockman& m) {
        EXPECT_EQ(currentBlock(), "Neu");  // opened from the menu: the newest block
        m.XPButton1->Click();
        EXPECT_EQ(currentBlock(), "Alt");
        // "Alt" holds units 1 and 2 at the default 5000 m each, which gives 10000.
        EXPECT_EQ(m.Edit1->text(), "10000");
        m.XPButton10->Click();
        m.XPButton13->Click();
        // The double click ends the manager with mrCancel and leaves the unit table on the
        // double-clicked unit, which the check after it shows to be unit 2.
        m.DBGrid2DblClick(m.DBGrid2);
        EXPECT_EQ(m.ModalResult(), mrCancel);
    });
    EXPECT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 2);

    // From the navigator's button the manager opens on the block chosen there.
    ASSERT_TRUE(navigatorFrm);
    navigatorFrm->XPButton9->Click();
    // The navigator's tree must show the block "Alt" exactly once. It is made current and selected
    // there before XPButton6 opens the manager on it.
    const auto found = navigatorFrm->TreeView1->findItems("Alt", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    navigatorFrm->TreeView1->setCurrentItem(found.first());
    found.first()->setSelected(true);
    ScriptedAnswers::onShowModal<Tblockman>([](Tblockman& m) {
        EXPECT_EQ(currentBlock(), "Alt");
        m.Close();
    });
    navigatorFrm->XPButton6->Click();
}
