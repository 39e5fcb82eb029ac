// The best-time manager opened from the main window: the tree by category and distance, the
// applause and selection after a best time is saved, and the list and form views.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "shell/main.h"
#include "shell/mainactions.h"
#include "core/orvdbserver.h"
#include "core/sound.h"
#include "platform/vcl/actnlist.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/testpictures.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "traininglog/bestzeit.h"
#include "traininglog/categorytree.h"

namespace {

// Stands in for the program's sound player and only records each file name it is asked to play, so
// a test can check which sounds a save set off without any audio.
class RecordingPlayer : public TSoundPlayer {
public:
    // Keeps a reference to the caller's list, so that list must outlive the player; here it is the
    // fixture's `played`, and the player is swapped out again in TearDown.
    explicit RecordingPlayer(QStringList& played) : played_(played) {}
    void play(const QString& fileName) override { played_ << fileName; }

private:
    QStringList& played_;
};

// Seeds four best times before the program starts, so the manager's datasets open with them: two
// on the "Bahn" track out of distance order, one with sport 99 that matches no sport, and one
// whose category holds an apostrophe.
class BestzeitTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The doubled quote is SQL's escape inside a string literal, so the category stored is
        // "Bob's Halle".
        db.exec("INSERT INTO bestzeit (bes_id, bes_sportart, bes_meter, bes_kategorie) VALUES "
                "(1, 1, 10000, 'Bahn'), (2, 1, 5000, 'Bahn'), (3, 99, 800, 'Bob''s Halle'), (4, 1, 21100, 'Straße')");
        StartProgram({db.path()});
        // SetSoundPlayer hands back the player it replaces; that player is kept here and put back
        // in TearDown.
        previous_ = SetSoundPlayer(std::make_unique<RecordingPlayer>(played));
    }
    void TearDown() override
    {
        SetSoundPlayer(std::move(previous_));
        ProgramTest::TearDown();
    }
    // The callback is registered before Action5 runs and is called while the Tbestzeit window is
    // shown modally. Every test closes the window at the end of its callback so that the modal
    // show returns.
    void openManager(std::function<void(Tbestzeit&)> play)
    {
        ScriptedAnswers::onShowModal<Tbestzeit>(std::move(play));
        MainForm->Action5->Execute();
    }
    // Flattens the tree in display order, indenting child nodes by two spaces, so one list
    // comparison checks both the order and the nesting.
    static QStringList tree(Tbestzeit& m)
    {
        QStringList texts;
        for (QTreeWidgetItem* n : CategoryTreeNodes(m.TreeView1))
            texts << QString(n->parent() ? "  " : "") + n->text(0);
        return texts;
    }
    // Returns an empty string when no node is current.
    static QString selected(Tbestzeit& m)
    {
        return m.TreeView1->currentItem() ? m.TreeView1->currentItem()->text(0) : QString();
    }

    AthleteDatabase db;
    QStringList played;
    std::unique_ptr<TSoundPlayer> previous_;
};

}  // namespace

TEST_F(BestzeitTest, TheTreeListsBestTimesByDistanceAndAPostIsApplaudedAndSelected)
{
    openManager([this](Tbestzeit& m) {
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Bestzeiten"));
        // By distance within a category, not by text; an unknown sport leaves its name empty.
        EXPECT_EQ(tree(m), (QStringList{"Bahn", "  5000 - Laufen", "  10000 - Laufen", "Bob's Halle", "  800 - ",
                                        "Straße", "  21100 - Laufen"}));
        // A category node changes nothing; a best time's node makes it current.
        auto click = [&m](const QString& text) {
            for (QTreeWidgetItem* n : CategoryTreeNodes(m.TreeView1))
                if (n->text(0) == text) {
                    m.TreeView1->setCurrentItem(n);
                    emit m.TreeView1->itemClicked(n, 0);
                }
        };
        // Clicking a best time's node moves the dataset to that record; clicking the category
        // "Straße" afterwards must leave it on bes_id 1.
        click("10000 - Laufen");
        EXPECT_EQ(orvServer->bestzeiten.FieldByName("bes_id")->AsInteger(), 1);
        click("Straße");
        EXPECT_EQ(orvServer->bestzeiten.FieldByName("bes_id")->AsInteger(), 1);

        // While a record is being inserted, the tree is disabled; a click on it during the edit
        // would otherwise move the dataset away from the new record.
        m.DataSetInsert1->Execute();
        EXPECT_FALSE(m.TreeView1->isEnabled());
        TDataSet& best = orvServer->bestzeiten;
        best.FieldByName("bes_sportart")->SetAsInteger(1);
        best.FieldByName("bes_meter")->SetAsInteger(3000);
        best.FieldByName("bes_kategorie")->SetAsString("Bahn");
        m.DataSetPost1->Execute();
        // Saving a new best time plays the best-time sound exactly once.
        EXPECT_EQ(played, QStringList{BestTimeSoundFile()});
        EXPECT_TRUE(m.TreeView1->isEnabled());
        // The new 3000 m time goes in ahead of 5000 and 10000 because children are ordered by
        // number. As text, "10000" would come before "3000".
        EXPECT_EQ(tree(m).mid(0, 4), (QStringList{"Bahn", "  3000 - Laufen", "  5000 - Laufen", "  10000 - Laufen"}));
        EXPECT_EQ(selected(m), QStringLiteral("3000 - Laufen"));
        m.Close();
    });
}

TEST_F(BestzeitTest, FormularShowsTheFormInPlaceOfTheList)
{
    openManager([](Tbestzeit& m) {
        EXPECT_TRUE(m.DBGrid1->isVisible());
        EXPECT_FALSE(m.Panel1->isVisible());
        EXPECT_TRUE(m.Action3->Checked());
        // Action2 is "Formular" and Action3 is "Liste". Only one of the two is checked at a time,
        // and the checked one decides whether the grid or Panel1 is visible.
        m.Action2->Execute();
        EXPECT_FALSE(m.DBGrid1->isVisible());
        EXPECT_TRUE(m.Panel1->isVisible());
        EXPECT_TRUE(m.Action2->Checked());
        EXPECT_FALSE(m.Action3->Checked());
        // The view button itself goes back to the list.
        m.Action4->Execute();
        EXPECT_TRUE(m.DBGrid1->isVisible());
        EXPECT_FALSE(m.Panel1->isVisible());
        EXPECT_TRUE(m.Action3->Checked());
        EXPECT_FALSE(m.Action2->Checked());
        m.Close();
    });
}

TEST_F(BestzeitTest, ABestTimeIsEnteredWithTheKeyboardAlone)
{
    FormatSettings() = GermanFormatSettings();
    openManager([this](Tbestzeit& m) {
        // Maps an action to the button the tool bar made for it, so the tab order can be compared
        // with real widgets.
        auto button = [&m](TAction* a) { return m.ActionToolBar1->widgetForAction(a->qaction()); };
        const QList<QWidget*> bar = {button(m.DataSetFirst1), button(m.DataSetPrior1),  button(m.DataSetNext1),
                                     button(m.DataSetLast1),  button(m.DataSetInsert1), button(m.DataSetDelete1),
                                     button(m.DataSetPost1),  button(m.DataSetCancel1), m.ViewButton,
                                     button(m.Action1)};
        // The enabled tool buttons, then the tree and the list or the form beside it.
        auto order = [&bar](const QList<QWidget*>& rest) {
            QList<QWidget*> all;
            for (QWidget* b : bar)
                if (b->isEnabled())
                    all << b;
            return all + rest;
        };
        // KeyboardWalkProblem returns an empty string when tabbing visits exactly the given
        // widgets in that order. Disabled tool buttons are left out of the expected list because
        // Tab skips them.
        EXPECT_EQ(KeyboardWalkProblem(&m, order({m.TreeView1, m.DBGrid1})), "");
        // Plain Tab goes round the list's cells, Ctrl+Tab leaves it.
        FocusWindowAt(&m, m.DBGrid1);
        PressKey(Qt::Key_Tab);
        EXPECT_TRUE(m.DBGrid1->hasFocus());
        PressKey(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_FALSE(m.DBGrid1->hasFocus());
        // "Formular" from the view button's drop-down: Alt+Down opens it on its first item
        // ("Liste"), Down and Return choose the second.
        FocusWindowAt(&m, m.ViewButton);
        PressKey(Qt::Key_Down, Qt::AltModifier);
        QMenu* menu = m.ViewButton->menu();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->activeAction(), m.Action3->qaction());
        for (int key : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
        }
        EXPECT_FALSE(menu->isVisible());
        ASSERT_TRUE(m.Panel1->isVisible());
        EXPECT_TRUE(m.Action2->Checked());
        EXPECT_EQ(KeyboardWalkProblem(&m, order({m.TreeView1, m.DBDateTimePicker1, m.DBEdit2, m.DBComboBox1, m.DBEdit3,
                                                 m.DBEdit4, m.DBEdit5, m.DBLookupComboBox1, m.DBMemo1})),
                  "");

        // A new best time typed field by field (the date field takes a year of two digits) and
        // saved with the tool bar's button.
        FocusWindowAt(&m, button(m.DataSetInsert1));
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        ASSERT_EQ(orvServer->bestzeiten.State(), dsInsert);
        FocusWindowAt(&m, m.DBDateTimePicker1);
        // One entry for each field in the form's tab order: date, meter, an empty entry that tabs
        // over DBComboBox1, time, place, category, and "L" in the sport lookup. The check below
        // expects sport 1.
        for (const char* typed : {"12.05.24", "10000", "", "00:38:20", "Köln", "Straße", "L"}) {
            TypeKeys(QString::fromUtf8(typed));
            PressKey(Qt::Key_Tab);
        }
        TypeKeys("Neuer Rekord");
        m.ActionManager1->UpdateActions();  // as the program does when idle
        FocusWindowAt(&m, button(m.DataSetPost1));
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_EQ(orvServer->bestzeiten.State(), dsBrowse);
        m.Close();
    });
    // Rows 1 to 4 are the seeds, so bes_id > 4 is the new row. The time is stored as a fraction of
    // a day, and 00:38:20 gives 38·60+20 = 2300 seconds.
    EXPECT_EQ(db.value("SELECT bes_datum || '|' || bes_meter || '|' || round(bes_zeit * 86400) || '|' || bes_ort || "
                       "'|' || bes_kategorie || '|' || bes_sportart || '|' || bes_kommentar FROM bestzeit WHERE "
                       "bes_id > 4")
                  .toString(),
              QString::number(EncodeDate(2024, 5, 12)) + "|10000|2300.0|Köln|Straße|1|Neuer Rekord");
}

TEST_F(BestzeitTest, PlusStartsTheNewRowInItsFirstCellAndTheDateCellKeepsTheYearAsTyped)
{
    FormatSettings() = GermanFormatSettings();
    ErrorBoxRecorder errors;
    struct Case {
        const char* typed;
        // Zero marks an entry that is refused, which leaves the date field null.
        TDateTime stored;   // 0: refused
        const char* shown;  // the cell after the save, or the runtime's message
    };
    const Case cases[] = {
        {"05052024", EncodeDate(2024, 5, 5), "05.05.2024"},
        {"06.06.2024", EncodeDate(2024, 6, 6), "06.06.2024"},
        {"070724", EncodeDate(2024, 7, 7), "07.07.2024"},
        {"08.08.85", EncodeDate(1985, 8, 8), "08.08.1985"},
        {"31022024", 0, "'31.02.2024' ist kein gültiges Datum und Zeit"},
    };
    // The user's part in the manager; the window is closed after it whatever failed.
    auto play = [&](Tbestzeit& m, const Case& c) {
        TDBGrid* grid = m.DBGrid1;
        QWidget* plus = m.ActionToolBar1->widgetForAction(m.DataSetInsert1->qaction());
        FocusWindowAt(&m, plus);
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        ASSERT_EQ(orvServer->bestzeiten.State(), dsInsert);
        // The new row's first cell takes what is typed next.
        EXPECT_TRUE(grid->hasFocus()) << FocusName().toStdString();
        ASSERT_NE(grid->SelectedField(), nullptr);
        EXPECT_EQ(grid->SelectedField()->FieldName(), "bes_sportLookup");
        // The category is set directly so that only the date entry decides whether the save
        // succeeds.
        orvServer->bestzeiten.FieldByName("bes_kategorie")->SetAsString("Bahn");
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(grid->SelectedField()->FieldName(), "bes_datum");
        TypeKeys(QString::fromLatin1(c.typed));
        PressKey(Qt::Key_Tab);
        if (c.stored == 0) {
            EXPECT_EQ(errors.shown, QStringList{QString::fromUtf8(c.shown)});
            EXPECT_TRUE(orvServer->bestzeiten.FieldByName("bes_datum")->IsNull());
            orvServer->bestzeiten.Cancel();
        } else {
            EXPECT_EQ(errors.shown, QStringList());
            m.DataSetPost1->Execute();
            EXPECT_EQ(orvServer->bestzeiten.FieldByName("bes_datum")->DisplayText(), c.shown);
            // Opened again, the cell holds the whole year: a day changed keeps it.
            grid->SetSelectedIndex(1);  // the date
            FocusWindowAt(&m, grid);
            PressKey(Qt::Key_F2);
            PressKey(Qt::Key_Home);
            TypeKeys("2");
            PressKey(Qt::Key_Tab);
            m.DataSetPost1->Execute();
            EXPECT_EQ(errors.shown, QStringList());
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        errors.shown.clear();
        openManager([&](Tbestzeit& m) {
            play(m, c);
            m.Close();
        });
        // The value is invalid when no row was saved, as in the refused case, which cancels the
        // insert.
        const QVariant stored = db.value("SELECT bes_datum FROM bestzeit WHERE bes_id > 4");
        if (c.stored == 0) {
            EXPECT_FALSE(stored.isValid());
        } else {
            int y = 0, mo = 0, d = 0;
            DecodeDate(c.stored, y, mo, d);
            // Typing "2" over the day's leading digit turns day 05 into 25 and 08 into 28, so the
            // stored day is 20 plus the units digit. The year must stay what was typed: for
            // "08.08.85" that gives 28.08.1985.
            EXPECT_DOUBLE_EQ(stored.toDouble(), EncodeDate(y, mo, 20 + d % 10));
        }
        db.exec("DELETE FROM bestzeit WHERE bes_id > 4");
    }
}

// The form's date is shown as it is edited, with its year in full; digits typed over a shown
// date from its start give the date they read ("010685": 01.06.1985), and a year before 1900 or
// after the next one is refused with the field's message, the record left as it was.
TEST_F(BestzeitTest, TheFormsDateTypedAsDigitsOverAShownDate)
{
    FormatSettings() = GermanFormatSettings();
    // The clock is fixed at noon on 5 Dec 2026, so "after the next year" means after 31.12.2027,
    // the bound the error message names.
    SetClock([] { return EncodeDate(2026, 12, 5) + 0.5; });
    // 46361 is the date serial of 05.12.2026. The dataset is reopened so it reads the updated
    // value.
    db.exec("UPDATE bestzeit SET bes_datum = 46361 WHERE bes_id = 1");  // 05.12.2026
    orvServer->bestzeiten.Close();
    orvServer->bestzeiten.Open();
    ErrorBoxRecorder errors;
    struct Case {
        const char* typed;
        TDateTime stored;  // 0: refused, the stored date kept
    };
    const Case cases[] = {
        {"010685", EncodeDate(1985, 6, 1)},
        {"02061999", EncodeDate(1999, 6, 2)},
        {"03062027", EncodeDate(2027, 6, 3)},
        {"01061899", 0},
        {"01062028", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        errors.shown.clear();
        // Each case begins from the same stored date, and the dataset is reopened so an edit left
        // over from the previous case cannot carry across.
        db.exec("UPDATE bestzeit SET bes_datum = 46361 WHERE bes_id = 1");
        orvServer->bestzeiten.Close();
        orvServer->bestzeiten.Open();
        openManager([&](Tbestzeit& m) {
            m.Action2->Execute();  // "Formular"
            ASSERT_TRUE(orvServer->bestzeiten.Locate("bes_id", 1));
            ASSERT_TRUE(m.Panel1->isVisible());
            EXPECT_EQ(m.DBDateTimePicker1->text(), "05.12.2026");
            EXPECT_EQ(orvServer->bestzeiten.FieldByName("bes_datum")->DisplayText(), "05.12.2026");
            FocusWindowAt(&m, m.DBDateTimePicker1);
            PressKey(Qt::Key_Home);
            TypeKeys(QString::fromLatin1(c.typed));
            PressKey(Qt::Key_Tab);
            // For a refused year, Escape dismisses the error and Cancel drops the pending edit, so
            // the database keeps 46361.
            if (c.stored == 0) {
                ASSERT_FALSE(errors.shown.isEmpty());
                EXPECT_TRUE(errors.shown[0].contains("Feld 'Datum'")) << errors.shown[0].toStdString();
                EXPECT_TRUE(errors.shown[0].contains("01.01.1900 bis 31.12.2027")) << errors.shown[0].toStdString();
                PressKey(Qt::Key_Escape);
                orvServer->bestzeiten.Cancel();
            } else {
                EXPECT_EQ(errors.shown, QStringList());
                m.DataSetPost1->Execute();
                const QString shown = DateToStr(c.stored);
                EXPECT_EQ(m.DBDateTimePicker1->text(), shown);
                EXPECT_EQ(orvServer->bestzeiten.FieldByName("bes_datum")->DisplayText(), shown);
                // Saves a picture of the form after each accepted date.
                SaveTestPicture(m.grab(), QStringLiteral("besttime_form_") + QString::fromLatin1(c.typed));
            }
            m.Close();
        });
        // A refused entry must leave the stored serial untouched. An accepted one must store
        // exactly the date that was typed.
        EXPECT_DOUBLE_EQ(db.value("SELECT bes_datum FROM bestzeit WHERE bes_id = 1").toDouble(),
                         c.stored == 0 ? 46361.0 : c.stored);
    }
    // An empty function gives the clock back to the real time for later tests.
    SetClock({});
}

TEST(BestzeitAction, OnlyWithAnOpenDatabase)
{
    const TMainActionInfo* info = FindMainAction(QStringLiteral("Action5"));
    ASSERT_NE(info, nullptr);
    // A default TMainState disables Action5, while a state with its first three flags set enables
    // it.
    EXPECT_FALSE(MainActionEnabled(*info, TMainState{}));
    EXPECT_TRUE(MainActionEnabled(*info, TMainState{true, true, true, false}));
}
