// Return, typed in a field of the training log's dialogs as a keyboard user types it, does what
// the dialog's confirming button does: the split dialog saves the split, "Einheit bearbeiten"
// saves the unit (or, for a new plan unit, keeps it), and the comparison selection takes the
// unit chosen in its list.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/vcl/dbgrids.h"
#include "tests/support/keyboardwalk.h"
#include "tests/traininglog/splitpagefixture.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/vergleichselect.h"
#include "traininglog/zweditdlg.h"
#include "traininglog/zwinfo.h"

namespace {

class DialogReturnTest : public SplitPageTest {
protected:
    static void activate(QWidget* w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
};

}  // namespace

TEST_F(DialogReturnTest, ReturnInTheSplitDialogSavesTheSplitAsTyped)
{
    start();
    QString problem;
    ScriptedAnswers::onShowModal<TzwEditDlg>([&](TzwEditDlg& d) {
        activate(&d);
        if (FocusName() != "DBEdit2")
            problem = "the dialog starts in " + FocusName();
        TypeKeys("1500");
        PressKey(Qt::Key_Tab);
        TypeKeys("00:07:30");
        PressKey(Qt::Key_Tab);
        TypeKeys("151");  // the pulse, still in its field when Return comes
        PressKey(Qt::Key_Return);
        if (d.isVisible() && d.ModalResult() == mrNone)
            d.Close();
    });
    eingabe->btn_insertClick(eingabe->btn_insert);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(orvServer->zeit.State(), dsBrowse);
    EXPECT_EQ(db.value("SELECT Meter || '/' || Puls || '/' || zei_hrm FROM zeit WHERE zei_Id = 1").toString(),
              "1500/151/0");
    EXPECT_NEAR(db.value("SELECT Zwischenzeit FROM zeit WHERE zei_Id = 1").toDouble(), hms(0, 7, 30), 1e-9);
}

TEST_F(DialogReturnTest, ReturnInTheUnitWindowSavesTheUnitOrKeepsANewPlanUnit)
{
    start();
    // A unit shown for editing: Return saves what was typed and the window stays.
    {
        TeingabeWin win(MainForm);
        win.show();
        activate(&win);
        win.eingabeFrm1->DBEdit12->setFocus(Qt::TabFocusReason);  // "Gewicht"
        TypeKeys("68,5");
        PressKey(Qt::Key_Return);
        EXPECT_EQ(orvServer->daten.State(), dsBrowse);
        EXPECT_DOUBLE_EQ(db.value("SELECT Gewicht FROM daten WHERE dat_Id = 1").toDouble(), 68.5);
        EXPECT_TRUE(win.isVisible());
        EXPECT_EQ(win.ModalResult(), mrNone);
    }
    // A new plan unit (the window without its save and cancel buttons): Return stores it as
    // "Schließen" does, the way its caller stores it.
    {
        TeingabeWin win(MainForm);
        int stored = 0;
        QString ort;
        win.EnterNewUnit([&stored, &ort] {
            ++stored;
            ort = orvServer->daten.FieldByName("Ort")->AsString();
            orvServer->daten.Cancel();
        });
        orvServer->daten.Insert();
        ScriptedAnswers::onShowModal<TeingabeWin>([&](TeingabeWin& w) {
            activate(&w);
            w.eingabeFrm1->DBEdit1->setFocus(Qt::TabFocusReason);  // "Ort"
            TypeKeys("Seeweg");
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(win.ShowModal(), mrOk);
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(orvServer->daten.State(), dsBrowse);
        EXPECT_EQ(ort, "Seeweg");
    }
}

TEST_F(DialogReturnTest, ReturnInTheComparisonListTakesTheUnitChosenThere)
{
    addRow(1000, hms(0, 5, 0), 100, false);
    addUnit(2, 1, "Wald");
    addRow(1000, hms(0, 4, 0), 100, false, QString(), 2);
    addRow(2000, hms(0, 8, 0), 150, false, QString(), 2);
    addUnit(3, 2, "Feld");
    start();
    ASSERT_TRUE(orvServer->daten.Locate("dat_Id", 1));
    ModalForm<TzwInfoDlg> dlg(zwInfoDlg, MainForm);
    int chosen = 0;
    ScriptedAnswers::onShowModal<TvergleichSelect>([&](TvergleichSelect& s) {
        activate(&s);
        // The list opens on the newest unit (3); one row up is the unit with the climb (2).
        s.DBGrid1->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Up);
        chosen = s.ADOTable1dat_Id();
        PressKey(Qt::Key_Return);
    });
    dlg->Button1->click();
    EXPECT_EQ(chosen, 2);
    ASSERT_EQ(dlg->ValueListEditor1->ColCount(), 3);
    EXPECT_EQ(dlg->ValueListEditor1->Cells(2, 12), "50");  // unit 2's ascent
    EXPECT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 1);
}
