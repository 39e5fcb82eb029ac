// The equipment manager opened from the main window: the usage of an item, the category tree
// and the way back to a unit.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>

#include "tests/traininglog/equipmentfixture.h"
#include "traininglog/categorytree.h"
#include "traininglog/eqmanager.h"
#include "traininglog/equipmentlinks.h"
#include "traininglog/tooleqframe.h"
#include "tests/support/testpictures.h"

namespace {

// Adds helpers that read the manager's labels, bars and category tree. The tests fill the database
// and call start() before openManager().
class EqManagerTest : public EquipmentTest {
protected:
    // Opens the manager through the main window's action; `play` is the user.
    void openManager(std::function<void(TeqManager&)> play)
    {
        // The play is registered before Execute because the manager is shown modally inside
        // Execute, and only the registered handler can act on it while it is open.
        ScriptedAnswers::onShowModal<TeqManager>(std::move(play));
        MainForm->Action8->Execute();
    }
    // The usage panel is compared as one value through the defaulted ==. The fields are, in order,
    // Label8, Label4, Label5, Label6 and ProgressBar2's maximum and value, so one EXPECT_EQ checks
    // the texts and the bar range together.
    struct Usage {
        QString line, expected, used, remaining;
        int barMaximum, barValue;
        bool operator==(const Usage&) const = default;
    };
    static Usage usage(TeqManager& m)
    {
        return {m.Label8->text(), m.Label4->text(),          m.Label5->text(),
                m.Label6->text(), m.ProgressBar2->maximum(), m.ProgressBar2->value()};
    }
    // Children are indented by two spaces, so one list shows both the order and the nesting that
    // CategoryTreeNodes returns.
    static QStringList tree(TeqManager& m)
    {
        QStringList texts;
        for (QTreeWidgetItem* n : CategoryTreeNodes(m.TreeView1))
            texts << QString(n->parent() ? "  " : "") + n->text(0);
        return texts;
    }
    // Returns the first node with that text. If there is none, it records a test failure and
    // returns nullptr, which click() then passes on as the current item.
    static QTreeWidgetItem* node(TeqManager& m, const QString& text)
    {
        for (QTreeWidgetItem* n : CategoryTreeNodes(m.TreeView1))
            if (n->text(0) == text)
                return n;
        ADD_FAILURE() << "no node " << text.toStdString();
        return nullptr;
    }
    static void click(TeqManager& m, const QString& text)
    {
        m.TreeView1->setCurrentItem(node(m, text));
        // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to run the
        // manager's click handling as a mouse click would.
        emit m.TreeView1->itemClicked(m.TreeView1->currentItem(), 0);
    }
    // The name of the equipment table's current record, which is the item the manager is on.
    static QString current() { return equipment().FieldByName("Bezeichnung")->AsString(); }
};

}  // namespace

// The used figure is the linked units' metres cut to whole kilometres. Remaining is expected minus
// used, and the bar is clamped into range.
TEST_F(EqManagerTest, ShowsTheUsageOfEachItem)
{
    addUnit(1, 0, 4200);
    addUnit(2, 1, 5900);
    addUnit(3, 2, 10000);
    addUnit(4, 3, 900000);
    addItem(1, "A Laufschuh", "Schuhe", true, 300);
    addItem(2, "B Ersatzschuh", "Schuhe", true, 500);
    addItem(3, "C Wanderschuh", "Schuhe", true, 800);
    addItem(4, "D Geschenk", "Schuhe", true, 0);
    // Item A gets units 1 to 3: 4200 + 5900 + 10000 m = 20.1 km, shown as 20, leaving 300 - 20 =
    // 280.
    for (int unit : {1, 2, 3})
        link(1, unit);
    // Item C gets unit 4 of 900000 m, which is 900 km against 800 expected.
    link(3, 4);
    // Item D gets unit 1, which is 4 km against an expected life of 0.
    link(4, 1);
    start();
    openManager([&](TeqManager& m) {
        struct Case {
            const char* item;
            Usage expected;
        };
        const Case cases[] = {
            // 20.1 km cut to whole kilometres.
            {"A Laufschuh", {"Genutzt bei 3 Einheiten.", "300", "20", "280", 300, 20}},
            {"B Ersatzschuh", {"Genutzt bei 0 Einheiten.", "500", "0", "500", 500, 0}},
            // Overused: negative remainder, full bar.
            {"C Wanderschuh", {"Genutzt bei 1 Einheiten.", "800", "900", "-100", 800, 800}},
            // No expected life: an empty bar, not a busy one.
            {"D Geschenk", {"Genutzt bei 1 Einheiten.", "0", "4", "-4", 1, 0}},
        };
        for (const Case& c : cases) {
            click(m, c.item);
            EXPECT_EQ(current(), c.item);
            EXPECT_EQ(usage(m), c.expected) << c.item;
        }
        // After the last click the detail query holds the single unit linked to D.
        EXPECT_EQ(orvServer->eqdetail.RecordCount(), 1);
        // The bar that runs while the units are summed is back at zero afterwards.
        EXPECT_EQ(m.ProgressBar1->value(), 0);
        SaveTestPicture(m.grab(), QStringLiteral("equipment_manager"));
        m.Close();
    });
}

// Deleting an item takes its links to units with it, and the panel shows what is left: the next
// item's figures, and none once the last item is gone.
TEST_F(EqManagerTest, AfterADeleteThePanelShowsWhatTheFileHolds)
{
    addUnit(1, 0, 10000);
    addUnit(2, 1, 5000);
    addItem(1, "A Laufschuh", "Schuhe", true, 100);
    addItem(2, "B Rad", "Schuhe", true, 500);
    link(1, 1);
    link(2, 1);
    link(2, 2);
    start();
    openManager([&](TeqManager& m) {
        click(m, "A Laufschuh");
        EXPECT_EQ(usage(m), (Usage{"Genutzt bei 1 Einheiten.", "100", "10", "90", 100, 10}));
        // This is the answer for the confirmation the delete action shows; without it the delete
        // would not go ahead.
        ScriptedAnswers::pushMessageAnswer(mrYes);
        m.DataSetDelete1->Execute();
        EXPECT_EQ(db.value("SELECT count(*) FROM EQDATEN WHERE EqIndex = 1").toInt(), 0);
        EXPECT_EQ(current(), "B Rad");
        // Item B has units 1 and 2: 10 + 5 km = 15, and 500 - 15 = 485.
        EXPECT_EQ(usage(m), (Usage{"Genutzt bei 2 Einheiten.", "500", "15", "485", 500, 15}));

        ScriptedAnswers::pushMessageAnswer(mrYes);
        m.DataSetDelete1->Execute();
        EXPECT_EQ(db.value("SELECT count(*) FROM EQDATEN").toInt(), 0);
        EXPECT_TRUE(equipment().IsEmpty());
        // With no record left, every figure is zero, and the bar gets maximum 1 so that it is not
        // a busy indicator.
        EXPECT_EQ(usage(m), (Usage{"Genutzt bei 0 Einheiten.", "0", "0", "0", 1, 0}));
        m.Close();
    });
}

// An item used in thousands of units: the usage counts every one of them, and the bar that runs
// while they are summed moves every few hundred units, not at every unit.
TEST_F(EqManagerTest, TheUsageOfAnItemOfThousandsOfUnitsMovesItsBarEveryFewHundred)
{
    // Writes 3000 units of 1000 m each with dates 45001 to 48000, all linked to item 1 below: 3000
    // km against 5000.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO DATEN (dat_Id, Datum, Form, Meter, Belastungsart, Sportart, Belastungsstufe, trainingsblock) "
            "SELECT i, 45000 + i, 1, 1000, 1, 1, 1, 1 FROM n");
    addItem(1, "A Laufschuh", "Schuhe", true, 5000);
    db.exec("INSERT INTO EQDATEN (EqIndex, EinheiIndex) SELECT 1, dat_Id FROM DATEN");
    start();
    openManager([&](TeqManager& m) {
        int moves = 0;
        // Counts each change of the bar's value during one usage computation.
        QObject::connect(m.ProgressBar1, &QProgressBar::valueChanged, [&moves] { ++moves; });
        // Called directly so that the count covers only this computation and not the one run on
        // opening.
        m.showUsage();
        EXPECT_EQ(usage(m), (Usage{"Genutzt bei 3000 Einheiten.", "5000", "3000", "2000", 5000, 3000}));
        // Allows at most one move per 256 units plus two more: 3000 / 256 = 11, so 13 moves at
        // most.
        EXPECT_LE(moves, 3000 / 256 + 2);
        EXPECT_EQ(m.ProgressBar1->value(), 0);
        m.Close();
    });
}

// Erster has unit 1 (4200 m, shown as 4). Letzter has units 1 and 2 (11200 m, shown as 11).
TEST_F(EqManagerTest, TheNavigationActionsShowTheUsageOfTheItemTheyReach)
{
    addUnit(1, 0, 4200);
    addUnit(2, 1, 7000);
    addItem(1, "Erster", "A", true, 100);
    addItem(2, "Letzter", "B", true, 100);
    link(1, 1);
    link(2, 1);
    link(2, 2);
    start();
    openManager([&](TeqManager& m) {
        EXPECT_EQ(current(), "Erster");
        EXPECT_EQ(m.Label5->text(), "4");
        // Refreshes the actions' enabled states, so the assertion sees the state for the current
        // position.
        m.ActionManager1->UpdateActions();
        ASSERT_TRUE(m.DataSetLast1->Enabled());
        m.DataSetLast1->Execute();  // at its end afterwards
        EXPECT_EQ(current(), "Letzter");
        EXPECT_EQ(m.Label8->text(), "Genutzt bei 2 Einheiten.");
        EXPECT_EQ(m.Label5->text(), "11");
        EXPECT_EQ(m.TreeView1->currentItem()->text(0), "Letzter");
        m.DataSetFirst1->Execute();
        EXPECT_EQ(m.Label5->text(), "4");
        m.Close();
    });
}

// Categories sort without regard to case, with NULL categories under "(ohne Kategorie)" first.
// Quotes, percent signs and underscores in a name appear as written.
TEST_F(EqManagerTest, TheTreeIsSortedAndOnlyAnItemNodeChangesTheCurrentItem)
{
    addItem(1, "zebra", "Schuhe");
    addItem(2, "Adler", "Schuhe");
    addItem(3, "Mittel", "räder");
    addItem(4, "Ohne", QString());
    addItem(5, "Bob", "Bob's 100%_");
    start();
    openManager([&](TeqManager& m) {
        EXPECT_EQ(tree(m), (QStringList{"(ohne Kategorie)", "  Ohne", "Bob's 100%_", "  Bob", "räder", "  Mittel",
                                        "Schuhe", "  Adler", "  zebra"}));
        click(m, "Adler");
        EXPECT_EQ(current(), "Adler");
        click(m, "räder");
        // A click on a category node leaves the current item unchanged.
        EXPECT_EQ(current(), "Adler");
        click(m, "Bob");
        EXPECT_EQ(current(), "Bob");
        EXPECT_EQ(m.TreeView1->currentItem()->text(0), "Bob");

        // Editing locks the tree; saving rebuilds it with the new name selected.
        equipment().Edit();
        equipment().FieldByName("Bezeichnung")->SetAsString("Bobby");
        // The tree is disabled as soon as the record enters edit mode, before anything is saved.
        EXPECT_FALSE(m.TreeView1->isEnabled());
        m.DataSetPost1->Execute();
        EXPECT_TRUE(m.TreeView1->isEnabled());
        EXPECT_EQ(m.TreeView1->currentItem()->text(0), "Bobby");
        m.Close();
    });
}

TEST_F(EqManagerTest, OpeningClearsTheToolsFilterAndADoubleClickOpensTheUnit)
{
    addUnit(1, 0, 4200);
    addUnit(2, 1, 5900);
    addUnit(3, 2, 10000);
    addItem(1, "Laufschuh", "Schuhe");
    addItem(2, "Alt", "Schuhe", false);
    link(1, 1);
    link(1, 2);
    start();
    // The tool view filters the equipment table. Inactive "Alt" appears in the tree only because
    // opening the manager removes that filter.
    MainForm->Equipment1Click(nullptr);  // the tool leaves its filter on the table
    ASSERT_TRUE(equipment().Filtered());
    openManager([&](TeqManager& m) {
        EXPECT_FALSE(equipment().Filtered());
        EXPECT_EQ(tree(m), (QStringList{"Schuhe", "  Alt", "  Laufschuh"}));
        click(m, "Laufschuh");
        TQuery& detail = orvServer->eqdetail;
        // The detail query holds the units of the clicked item. Positioning it on unit 1 chooses
        // the unit the double click opens.
        ASSERT_TRUE(detail.Locate("dat_Id", 1));
        m.DBGrid2->OnDblClick(m.DBGrid2);
    });
    // The double click closes the manager and moves the unit table to the chosen unit.
    EXPECT_EQ(eqManager, nullptr);
    EXPECT_EQ(daten().FieldByName("dat_Id")->AsInteger(), 1);
}

TEST(EquipmentLinks, TheCategoryFilterQuotesTheTextAndTheBarsStayInRange)
{
    // Single quotes in a category are doubled, and a null category becomes IS NULL.
    EXPECT_EQ(CurrentEquipmentFilter("Bob's", false), "(equ_aktuell = true)and (equ_kategorie = 'Bob''s')");
    EXPECT_EQ(CurrentEquipmentFilter(QString(), true), "(equ_aktuell = true)and (equ_kategorie IS NULL)");
    struct Case {
        qint64 maximum, position;
        int barMaximum, barPosition;
    };
    // A position above the maximum is cut to the maximum, a maximum of zero or less becomes 1 with
    // position 0, and a negative position becomes 0.
    for (const Case c : {Case{800, 900, 800, 800}, Case{800, 20, 800, 20}, Case{0, 4, 1, 0}, Case{-5, 3, 1, 0},
                         Case{100, -3, 100, 0}}) {
        const TBarRange r = ClampedBar(c.maximum, c.position);
        EXPECT_EQ(r.Maximum, c.barMaximum) << c.maximum << "/" << c.position;
        EXPECT_EQ(r.Position, c.barPosition) << c.maximum << "/" << c.position;
    }
}

TEST_F(EqManagerTest, TheArrowKeysMoveThroughTheTreeAsClicksDo)
{
    addItem(1, "Adler", "Schuhe");
    addItem(2, "Zebra", "Schuhe");
    start();
    openManager([&](TeqManager& m) {
        // The dialog is shown and made active, because focus and key events reach only a visible
        // widget in the active window.
        m.show();
        QApplication::setActiveWindow(&m);
        m.TreeView1->setFocus();
        ASSERT_TRUE(m.TreeView1->hasFocus());
        EXPECT_EQ(current(), "Adler");
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(m.TreeView1, &down);
        EXPECT_EQ(m.TreeView1->currentItem()->text(0), "Zebra");
        EXPECT_EQ(current(), "Zebra");
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        // Home moves to the category node, and choosing a category leaves the item as it was.
        QApplication::sendEvent(m.TreeView1, &home);  // the category: the item stays
        EXPECT_EQ(current(), "Zebra");

        // Tab reaches the tool bar's buttons, and Space on "new" inserts an item.
        QSet<QWidget*> reached;
        // Thirty Tab presses collect every widget that focus passes through on its round.
        for (int i = 0; i < 30; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            reached.insert(f);
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(f, &tab);
        }
        // The tool bar buttons' enabled states are refreshed before checking that focus reached
        // them.
        m.ActionManager1->UpdateActions();
        for (TAction* a : std::initializer_list<TAction*>{m.DataSetInsert1, m.Action2, m.Action1})
            EXPECT_TRUE(reached.contains(m.ActionToolBar1->widgetForAction(a->qaction())))
                << a->objectName().toStdString();
        QWidget* insert = m.ActionToolBar1->widgetForAction(m.DataSetInsert1->qaction());
        insert->setFocus();
        // A tool button fires on the key's release, so both press and release are sent.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(insert, &space);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(insert, &release);
        EXPECT_EQ(equipment().State(), dsInsert);
        // Leaves insert mode so that Close has no pending record.
        equipment().Cancel();
        m.Close();
    });
}

// The purchase date shows its whole year in either language: the longer English label beside it
// pushes the date field rather than taking room the date needs.
TEST_F(EqManagerTest, ThePurchaseDateShowsItsYearInEitherLanguage)
{
    addItem(1, "Schuh", "Laufen");
    // Writes the purchase date as the encoded day number with one decimal place.
    db.exec(QString("UPDATE EQUIPMENT SET equ_kaufdatum = %1").arg(EncodeDate(2025, 12, 9), 0, 'f', 1));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        if (english) {
            // The English run starts with an unused file name and "en", then opens the test
            // database through the scripted file dialog.
            StartProgram({"egal.orv", "en"});
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
        } else {
            start();
        }
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        openManager([](TeqManager& m) {
            m.show();
            QLineEdit* text = m.DBDateTimePicker1->findChild<QLineEdit*>();
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->text().contains("2025")) << text->text().toStdString();
            // The edit's text margins are two pixels a side.
            EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->contentsRect().width() - 4)
                << text->text().toStdString() << " in " << text->width();
            m.Close();
        });
        FinishProgram();
        // Resets the language, so the next run and later tests start in German.
        SetLanguageModule(nullptr);
    }
}
