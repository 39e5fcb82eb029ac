// "+" in every manager as a keyboard user presses it: the new record's first field takes the
// focus, so that what is typed next lands in the new record; and in the best-time list a row
// added between two others by "+" and filled with Tab is stored without the next keys changing
// the best time after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>

#include "controls/xpbutton.h"
#include "core/orvdbserver.h"
#include "platform/vcl/dbgrids.h"
#include "shell/main.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "tests/traininglog/entrywindowfixture.h"
#include "traininglog/bestzeit.h"
#include "traininglog/blockman.h"
#include "traininglog/eqmanager.h"
#include "traininglog/strmanager.h"
#include "traininglog/trainform.h"

namespace {

class ManagerPlusTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        // Best times 1 and 2 give the second test a row to insert after. That test compares both
        // rows, selected by bes_id <= 2, before and after the edit, so their ids must stay 1 and
        // 2.
        db.exec("INSERT INTO bestzeit (bes_Id, bes_sportart, bes_datum, bes_meter, bes_zeit, bes_ort, bes_typ, "
                "bes_kategorie) VALUES (1, 2, 45000, 40000, 0.045, 'Köln', 'PB', 'Straße'), "
                "(2, 1, 45100, 10000, 0.027, 'Bonn', 'PB', 'Straße')");
        db.exec("INSERT INTO STRECKE (StrIndex, Name, Ort, Laenge, HDiff, str_kategorie) VALUES "
                "(1, 'Ruhrbogen', 'Mülheim', 4200, 33, 'Eigene')");
        db.exec("INSERT INTO streckez (StrIndex, Meter, Streckenpunkt) VALUES (1, 1500, 'Brücke')");
        db.exec("INSERT INTO plan (pla_ID, pla_Name, pla_Created) VALUES (1, 'Marathon', 45300)");
        db.exec("INSERT INTO equipment (equ_Id, Bezeichnung, Kilometer, equ_kaufdatum, equ_kategorie) VALUES "
                "(1, 'Schuh', 800, 45000, 'Schuhe')");
        // The seeded rows must be in the database before startProgram opens it, and
        // ASSERT_NO_FATAL_FAILURE ends SetUp when the start fails, so no test body runs without a
        // main window.
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    // Presses a tool bar's button for an action with the keyboard, as a user reaches it.
    static void pressButton(QToolBar* bar, TAction* action)
    {
        // Focus goes to the widget the tool bar created for the action, and Space then activates
        // that focused button. The action is reached the way a keyboard user reaches it, not
        // through Execute.
        FocusWindowAt(bar->window(), bar->widgetForAction(action->qaction()));
        PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    }
    // Presses a button of the window with the keyboard.
    static void pressButton(QWidget* button)
    {
        // Same keyboard path for a plain button: focus it within its window, then press Space.
        FocusWindowAt(button->window(), button);
        PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    }
};

}  // namespace

TEST_F(ManagerPlusTest, PlusPutsTheFocusIntoTheNewRecordsFirstFieldInEveryManager)
{
    struct Case {
        const char* window;
        std::function<void()> open;
        const char* expectedFocus;
        const char* storedSql;  // what the typed text became once the record is saved
    };
    // Failures are collected rather than asserted at once, so every manager is tried and all
    // problems are reported together by the single expectation at the end.
    QStringList problems;
    auto check = [&](TForm& f, const char* name, const char* expected, const std::function<void()>& plus, TDataSet& ds,
                     const std::function<void()>& save) {
        // The form is made the active window first; otherwise the focus name and the typed "9"
        // would belong to whichever window was active before.
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        plus();
        if (ds.State() != dsInsert)
            problems << QString::fromLatin1(name) + ": \"+\" inserts nothing";
        if (FocusName() != QLatin1String(expected))
            problems << QString::fromLatin1(name) + ": the focus is on " + FocusName();
        // The "9" lands in whatever holds the focus. Only when that is the new record's first
        // field does the saved record carry the name '9', which the count queries after each
        // ShowModal look for.
        TypeKeys(QStringLiteral("9"));
        // An empty save function, as passed for the grids, skips saving; the insert is then
        // cancelled below, so nothing is stored.
        if (save)
            save();
        // The dataset is left in browse state, so neither the next check nor closing the form
        // meets a pending record.
        if (ds.State() == dsInsert || ds.State() == dsEdit)
            ds.Cancel();
    };

    // The handler is registered before ShowModal and runs inside the modal loop; f.Close ends that
    // loop, so ShowModal returns and the count query can run.
    ScriptedAnswers::onShowModal<TTrainForm>([&](TTrainForm& f) {
        check(
            f, "Trainingsplanmanager", "DBEdit1", [&] { pressButton(f.XPButton7); }, orvServer->Plan,
            [&] { f.XPButton15->Click(); });
        f.Close();
    });
    ModalForm<TTrainForm>(TrainForm, MainForm)->ShowModal();
    EXPECT_EQ(db.value("SELECT count(*) FROM plan WHERE pla_Name = '9'").toInt(), 1);

    ScriptedAnswers::onShowModal<Tblockman>([&](Tblockman& f) {
        check(
            f, "Blockmanager", "DBEdit1", [&] { pressButton(f.XPButton7); }, orvServer->trainblockman,
            [&] {
                // Both fields are given the value 1 before saving, so the typed '9' is the only
                // value that comes from the keyboard.
                for (const char* field : {"trb_form", "trb_sportart"})
                    orvServer->trainblockman.FieldByName(QString::fromLatin1(field))->SetAsInteger(1);
                f.XPButton15->Click();
            });
        f.Close();
    });
    ModalForm<Tblockman>(blockman, MainForm)->ShowModal();
    EXPECT_EQ(db.value("SELECT count(*) FROM trainingsblock WHERE trb_Name = '9'").toInt(), 1);

    ScriptedAnswers::onShowModal<TeqManager>([&](TeqManager& f) {
        check(
            f, "Equipmentmanager", "DBEdit1", [&] { pressButton(f.ActionToolBar1, f.DataSetInsert1); },
            orvServer->equipment,
            [&] {
                orvServer->equipment.FieldByName(QStringLiteral("Kilometer"))->SetAsInteger(500);
                f.DataSetPost1->Execute();
            });
        f.Close();
    });
    ModalForm<TeqManager>(eqManager, MainForm)->ShowModal();
    EXPECT_EQ(db.value("SELECT count(*) FROM equipment WHERE Bezeichnung = '9'").toInt(), 1);

    ScriptedAnswers::onShowModal<TstrManager>([&](TstrManager& f) {
        check(
            f, "Streckenmanager", "DBEdit1", [&] { pressButton(f.ActionToolBar1, f.DataSetInsert1); },
            orvServer->strecke,
            [&] {
                orvServer->strecke.FieldByName(QStringLiteral("str_kategorie"))->SetAsString(QStringLiteral("Eigene"));
                f.DataSetPost1->Execute();
            });
        // The route-point grid gets no save function, so only the insert state and the focus on
        // DBGrid1 are checked for the points.
        check(f, "Streckenmanager, Punkte", "DBGrid1", [&] { pressButton(f.ActionToolBar2, f.DataSetInsert2); },
              orvServer->strPunkte, {});
        f.Close();
    });
    ModalForm<TstrManager>(strManager, MainForm)->ShowModal();
    EXPECT_EQ(db.value("SELECT count(*) FROM strecke WHERE Name = '9'").toInt(), 1);

    ScriptedAnswers::onShowModal<Tbestzeit>([&](Tbestzeit& f) {
        check(f, "Bestzeiten", "DBGrid1", [&] { pressButton(f.ActionToolBar1, f.DataSetInsert1); },
              orvServer->bestzeiten, {});
        // Switches the best-time manager to its form view, so the same "+" is checked there with
        // the date picker as the expected first field.
        f.Action2->Execute();  // "Formular"
        check(f, "Bestzeiten, Formular", "DBDateTimePicker1", [&] { pressButton(f.ActionToolBar1, f.DataSetInsert1); },
              orvServer->bestzeiten, {});
        f.Close();
    });
    ModalForm<Tbestzeit>(bestzeit, MainForm)->ShowModal();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(ManagerPlusTest, ABestTimeAddedBetweenTwoByPlusAndTabLeavesTheNextOneAsItWas)
{
    ErrorBoxRecorder errors;
    // Snapshot of id:meter:sport for every best time before editing, e.g. "1:40000:2,2:10000:1".
    const QString before = db.value("SELECT group_concat(bes_id || ':' || bes_meter || ':' || bes_sportart, ',') "
                                    "FROM bestzeit")
                               .toString();
    ScriptedAnswers::onShowModal<Tbestzeit>([&](Tbestzeit& m) {
        m.activateWindow();
        QApplication::setActiveWindow(&m);
        TTable& best = orvServer->bestzeiten;
        // With row 1 current, "+" inserts while row 2 still follows, which the Eof check confirms.
        ASSERT_TRUE(best.Locate(QStringLiteral("bes_id"), 1));  // the 40 km cycling best time
        pressButton(m.ActionToolBar1, m.DataSetInsert1);
        ASSERT_EQ(best.State(), dsInsert);
        ASSERT_FALSE(best.Eof());  // between two others
        // Sport, date, distance, time, place, type, category; Tab past the last cell.
        for (const char* typed : {"Lau", "010124", "21100", "013000", "Essen", "PB", "Straße"}) {
            TypeKeys(QString::fromUtf8(typed));
            PressKey(Qt::Key_Tab);
        }
        EXPECT_EQ(errors.shown, QStringList());
        // The next keys start another new best time, never change the one after it.
        EXPECT_EQ(best.State(), dsInsert);
        EXPECT_TRUE(m.DBGrid1->hasFocus() || m.DBGrid1->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(m.DBGrid1->SelectedField()->FieldName(), "bes_sportLookup");
        // If these keys reached row 2, its distance would become 15000 and its sport would change,
        // and the snapshot comparison after ShowModal would fail. Instead the row stays an insert
        // and is cancelled.
        TypeKeys(QStringLiteral("Rad"));
        PressKey(Qt::Key_Tab);
        for (const char* typed : {"020224", "15000"}) {
            TypeKeys(QString::fromUtf8(typed));
            PressKey(Qt::Key_Tab);
        }
        EXPECT_EQ(best.State(), dsInsert);
        best.Cancel();

        // A row left with a category alone is refused as incomplete, not stored.
        pressButton(m.ActionToolBar1, m.DataSetInsert1);
        // Only the category is set, so the post is refused with the incompleteness message and the
        // record stays in insert.
        best.FieldByName(QStringLiteral("bes_kategorie"))->SetAsString(QStringLiteral("Bahn"));
        m.DataSetPost1->Execute();
        EXPECT_EQ(
            errors.shown.value(0),
            QStringLiteral("Die Bestzeit ist unvollständig: Sie hat weder Sportart noch Datum, Distanz oder Zeit."));
        EXPECT_EQ(best.State(), dsInsert);
        best.Cancel();
        m.Close();
    });
    ModalForm<Tbestzeit>(bestzeit, MainForm)->ShowModal();
    EXPECT_EQ(db.value("SELECT group_concat(bes_id || ':' || bes_meter || ':' || bes_sportart, ',') FROM bestzeit "
                       "WHERE bes_id <= 2")
                  .toString(),
              before);
    EXPECT_EQ(
        db.value("SELECT bes_meter || ':' || bes_sportart || ':' || bes_ort FROM bestzeit WHERE bes_id > 2").toString(),
        QStringLiteral("21100:1:Essen"));
    // Three rows: the two seeded ones plus the "Lau" row. The "Rad" row and the category-only row
    // were cancelled.
    EXPECT_EQ(db.value("SELECT count(*) FROM bestzeit").toInt(), 3);
}
