// The printed training plan and the plan month overview, opened from the plan manager on the
// program started as a user starts it; the month sheet's geometry also without a window.
#include "tests/traininglog/planfixture.h"

#include <QAbstractButton>

#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/vcl/shape.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "traininglog/planmonth.h"
#include "traininglog/trainplanwoche.h"

namespace {

class PlanPrintTest : public PlanTest {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        PrintJobCapture::start();
        // The configured name is the one printed at the end of the plan's footer line, "<plan>,
        // <date> für <name>", which several tests check.
        db.exec("UPDATE config SET cfg_name = 'Eva Muster'");
    }
    // Capture stops before the base tear-down, the reverse of the order in SetUp.
    void TearDown() override
    {
        PrintJobCapture::stop();
        PlanTest::TearDown();
    }
    // Units in three calendar weeks of March 2024 (weeks 10, 11, 12), all in plan 1.
    void threeWeeks()
    {
        // Arguments run id, year, month, day, distance in metres. 4 and 6 March fall in ISO week
        // 10 (5000 + 10000 = 15 km), 12 March in week 11 (8 km) and 20 March in week 12 (12,5 km):
        // 35,5 km in all.
        unit(10, 2024, 3, 4, 5000);
        unit(11, 2024, 3, 6, 10000);
        unit(12, 2024, 3, 12, 8000);
        unit(13, 2024, 3, 20, 12500);
        plan(1, "Frühjahr");
        // Plan 2 gets no unit; it only makes the plan list hold two records, which is checked
        // after printing.
        plan(2, "Sommer");
        for (int id : {10, 11, 12, 13})
            link(1, id);
    }
    // Prints plan `planId` from the manager; `look` sees the preview's pages.
    void printPlan(int planId, std::function<void(const TPreparedReport&)> look, bool printToo = false)
    {
        // The preview opens modally inside the click on XPButton19, so its handler must be
        // registered before that click; the handler then runs while the click is still in
        // progress.
        manage(planId, [&](TTrainForm& m) {
            ScriptedAnswers::onShowModal<TReportPreview>([&](TReportPreview& p) {
                // `look` runs while the preview is open and before any printing, so it sees the
                // prepared report as previewed.
                look(p.Report());
                if (printToo) {
                    // The print dialog's user keeps the default printer.
                    PrintDialogStandIn::set([](TPrintTarget&, const QString&) { return true; });
                    p.findChild<QAbstractButton*>("btnPrint")->click();
                    PrintDialogStandIn::clear();
                }
                // Closing the preview ends its modal loop and hands control back to the manager's
                // click.
                p.Close();
            });
            m.XPButton19->Click();
            // Closing the manager ends the `manage` call.
            m.Close();
        });
    }
    // Texts of all pages in page order, so a caption and the value after it are found even across
    // pages.
    static QStringList allTexts(const TPreparedReport& r)
    {
        QStringList texts;
        for (const TReportPage& page : r.pages)
            texts << page.texts();
        return texts;
    }
    // The text printed after a caption.
    static QString after(const QStringList& texts, const QString& caption, int nth = 0)
    {
        // `nth--` is only evaluated when the caption matches, because `&&` short-circuits, so
        // `nth` counts matches only: nth = 2 returns the text after the third "Woche:". A caption
        // that is the last text has no successor and is skipped.
        for (int i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == caption && nth-- == 0)
                return texts[i + 1];
        // A visible marker instead of an empty string, so a failed lookup shows up plainly in the
        // expectation's output.
        return QStringLiteral("<none>");
    }
};

}  // namespace

TEST_F(PlanPrintTest, ThreeWeeksPrintThreeHeadersWeekSumsAndTheTotalAlsoWhenPrintedFromThePreview)
{
    threeWeeks();
    start();
    // Taken from the preview, so the printed job can be compared with it after the preview is
    // closed.
    QString previewTotal;
    printPlan(
        1,
        [&](const TPreparedReport& r) {
            EXPECT_EQ(r.orientation, QPageLayout::Landscape);
            // ASSERT, because pages[0] is indexed below.
            ASSERT_EQ(r.pageCount(), 1);
            // One group header and one group footer per calendar week. The two units of week 10
            // share theirs.
            EXPECT_EQ(r.pages[0].bandsOf(btGroupHeader).size(), 3u);
            EXPECT_EQ(r.pages[0].bandsOf(btGroupFooter).size(), 3u);
            const QStringList texts = allTexts(r);
            EXPECT_EQ(after(texts, "Plan: "), "Frühjahr");
            EXPECT_EQ(after(texts, "Realisiert:"), "Falsch");
            // The week prints as week number and two-digit year: "10.24".
            EXPECT_EQ(after(texts, "Woche:", 0), "10.24");
            EXPECT_EQ(after(texts, "Woche:", 2), "12.24");
            // The single 12 500 m unit is printed with a decimal comma.
            EXPECT_TRUE(texts.contains("12,5 km")) << texts.join('|').toStdString();
            EXPECT_EQ(after(texts, "Distanz/Woche:", 0), "15 Kilometer");
            EXPECT_EQ(after(texts, "Distanz/Woche:", 1), "8 Kilometer");
            EXPECT_EQ(after(texts, "Distanz/Woche:", 2), "12,5 Kilometer");
            previewTotal = after(texts, "Gesamtdistanz:");
            EXPECT_EQ(previewTotal, "35,5 Kilometer");
            // The same date, 15.03.2024, appears in every plan printed in these tests.
            EXPECT_TRUE(texts.contains("Frühjahr, 15.03.2024 für Eva Muster"));
        },
        true);
    // Exactly one job: the click on btnPrint in the preview printed once.
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(after(allTexts(PrintJobCapture::jobs()[0].report), "Gesamtdistanz:"), previewTotal);
    // The plan list is whole again, on the plan printed.
    EXPECT_FALSE(orvServer->Plan.Filtered());
    // Both plans are back in the list, so the filter set for printing has been lifted. The cursor
    // also stays on the plan printed.
    EXPECT_EQ(orvServer->Plan.RecordCount(), 2);
    EXPECT_EQ(orvServer->Plan.FieldByName("pla_ID")->AsInteger(), 1);
}

// 29.12.2026 and 01.01.2027 both lie in ISO week 53 of 2026: one header and one week sum.
TEST_F(PlanPrintTest, AWeekAcrossTheYearChangeIsOneWeek)
{
    unit(20, 2026, 12, 29, 15000);
    unit(21, 2027, 1, 1, 16000);
    // 4 January 2027 opens week 1 of 2027. Weeks: 15 + 16 = 31 km in week 53, and 5 km in week 1.
    unit(22, 2027, 1, 4, 5000);
    plan(1, "Jahreswechsel");
    for (int id : {20, 21, 22})
        link(1, id);
    start();
    printPlan(1, [&](const TPreparedReport& r) {
        const QStringList texts = allTexts(r);
        EXPECT_EQ(r.pages[0].bandsOf(btGroupHeader).size(), 2u);
        // Week 53 is labelled with year 26, although one of its units lies in 2027.
        EXPECT_EQ(after(texts, "Woche:", 0), "53.26");
        EXPECT_EQ(after(texts, "Woche:", 1), "1.27");
        EXPECT_EQ(after(texts, "Distanz/Woche:", 0), "31 Kilometer");
        EXPECT_EQ(after(texts, "Distanz/Woche:", 1), "5 Kilometer");
    });
}

TEST_F(PlanPrintTest, OneDistanceUnitPrintsMetresAndAnEmptyPlanPrintsZero)
{
    threeWeeks();
    // Plan 3 has no linked unit.
    plan(3, "Leer");
    // With every sport's Spo_distance set to 5, the same distances print in metres: 15000 m for
    // week 10 and 35500 m in total.
    db.exec("UPDATE sportart SET Spo_distance = 5");
    db.exec("DELETE FROM unit WHERE unt_type = 1 AND unt_id <> 5");
    start();
    printPlan(1, [&](const TPreparedReport& r) {
        const QStringList texts = allTexts(r);
        EXPECT_EQ(after(texts, "Distanz/Woche:", 0), "15000 m");
        EXPECT_EQ(after(texts, "Gesamtdistanz:"), "35500 m");
    });
    printPlan(3, [&](const TPreparedReport& r) {
        const QStringList texts = allTexts(r);
        // An empty plan still gives a first page, with no week header and a total of 0 m.
        EXPECT_TRUE(r.pages[0].bandsOf(btGroupHeader).empty());
        EXPECT_EQ(after(texts, "Gesamtdistanz:"), "0 m");
        EXPECT_TRUE(texts.contains("Leer, 15.03.2024 für Eva Muster"));
    });
}

TEST_F(PlanPrintTest, ThePlanListIsWholeAgainWhenThePreviewFailsOrThereIsNoPlan)
{
    threeWeeks();
    start();
    // Records each error box shown while it lives.
    ErrorBoxRecorder errors;
    manage(2, [&](TTrainForm& m) {
        // The preview throws from inside its modal call. The exception text must reach an error
        // box, and the plan list must still be restored afterwards.
        ScriptedAnswers::onShowModal<TReportPreview>([](TReportPreview&) { throw Exception("Vorschau kaputt"); });
        m.XPButton19->Click();
        EXPECT_EQ(errors.shown, QStringList({"Vorschau kaputt"}));
        EXPECT_FALSE(orvServer->Plan.Filtered());
        EXPECT_EQ(orvServer->Plan.RecordCount(), 2);
        // The cursor is back on plan 2, the plan the manager was opened on.
        EXPECT_EQ(orvServer->Plan.FieldByName("pla_ID")->AsInteger(), 2);

        // With every plan deleted and the list requeried, the manager has no current plan.
        db.exec("DELETE FROM plan");
        orvServer->Plan.Requery();
        // The answer is queued before the click, because the message box is modal.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        m.XPButton19->Click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text, "Es ist kein Trainingsplan ausgewählt oder vorhanden.");
        m.Close();
    });
}

// ---------------------------------------------------------------------------------------------
// The month sheet.

TEST(PlanMonthSheetTest, DaysStandInTheirWeekdaysColumnAndWeekLine)
{
    // A day of the month, and the expected top-left corner of that day's cell.
    struct Case {
        int y, m, d;
        int left, top;
    } const cases[] = {
        {2020, 3, 1, 40 + 72 * 6, 48},    // March 2020 starts on a Sunday: day 1 alone
        {2020, 3, 2, 40, 48 + 104},       // and day 2 starts the second line
        {2020, 3, 30, 40, 48 + 104 * 5},  // the sixth line, below the five week labels
        {2024, 3, 15, 40 + 72 * 4, 48 + 104 * 2},
    };
    for (const Case& c : cases) {
        // The cell depends on the first of the month as well as on the day itself.
        const QPoint p = PlanMonthCell(EncodeDate(c.y, c.m, 1), EncodeDate(c.y, c.m, c.d));
        EXPECT_EQ(p, QPoint(c.left, c.top)) << c.y << "-" << c.m << "-" << c.d;
    }
    // Five labels, the first for the ISO week of the 1st. 1 January 2010 is a Friday in week 53 of
    // 2009, so the labels run 53, 1, 2, 3, 4, each after the prefix.
    EXPECT_EQ(PlanMonthWeekLabels(EncodeDate(2010, 1, 1), "W "), QStringList({"W 53", "W 1", "W 2", "W 3", "W 4"}));
    EXPECT_EQ(PlanMonthWeekLabels(EncodeDate(2024, 3, 1), "W "), QStringList({"W 9", "W 10", "W 11", "W 12", "W 13"}));
}

TEST_F(PlanPrintTest, TheOverviewDrawsOneBoxPerUnitUnderAnyDateFormatAndClearsTheMonthBefore)
{
    // 5 March 2024: three units; 20 March: a unit of the load level without colour (-1).
    unit(10, 2024, 3, 5, 5000, 0, 2);
    unit(11, 2024, 3, 5, 6000, 0, 3, 2);
    unit(12, 2024, 3, 5, 7000, 0, 1);
    unit(13, 2024, 3, 20, 8000, 0, 0);
    unit(14, 2024, 4, 2, 9000);
    unit(15, 2024, 3, 6, 9000);  // in another plan
    plan(1, "Frühjahr");
    plan(2, "Sommer");
    for (int id : {10, 11, 12, 13, 14})
        link(1, id);
    link(2, 15);
    start();
    // Set after start and before the overview opens; the day label checked below must follow this
    // format.
    FormatSettings().ShortDateFormat = "dd/MM/yyyy";
    FormatSettings().DateSeparator = '/';
    manage(1, [](TTrainForm& m) {
        ScriptedAnswers::onShowModal<TtrainplanWoche>([](TtrainplanWoche& w) {
            EXPECT_EQ(w.Combobox1->currentIndex(), 2);  // today: March 2024
            EXPECT_EQ(w.Combobox2->currentText(), "2024");
            EXPECT_EQ(w.Combobox2->count(), 13);
            // The caption's letters are spaced out, followed by the week of 1 March 2024.
            EXPECT_EQ(w.WeekLabels[0]->text(), "W O C H E 9");
            // Four boxes: units 10–13 of March in plan 1. Unit 14 lies in April and unit 15 in
            // plan 2.
            QList<TShape*> boxes = w.findChildren<TShape*>();
            ASSERT_EQ(boxes.size(), 4);
            // Sorting by y and then x puts the three 5 March boxes first, top to bottom, and the
            // 20 March box last.
            std::sort(boxes.begin(), boxes.end(),
                      [](TShape* a, TShape* b) { return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x()); });
            // Tuesday 5 March, second line: three boxes 26 pixels apart.
            const int left = 40 + 72;
            const int top = 48 + 104;
            // Boxes begin 16 pixels below the cell top and are 25 pixels high; each next box
            // starts 26 pixels lower (offsets 16, 42, 68).
            EXPECT_EQ(boxes[0]->geometry(), QRect(left, top + 16, 57, 25));
            EXPECT_EQ(boxes[1]->geometry(), QRect(left, top + 42, 57, 25));
            EXPECT_EQ(boxes[2]->geometry(), QRect(left, top + 68, 57, 25));
            EXPECT_EQ(boxes[0]->BrushColor(), TColor(0x90EE90));  // GA1
            EXPECT_EQ(boxes[0]->PenColor(), clSilver);
            // Wednesday 20 March, fourth line: the level without colour leaves the box white.
            EXPECT_EQ(boxes[3]->geometry().topLeft(), QPoint(40 + 72 * 2, 48 + 104 * 3 + 16));
            EXPECT_EQ(boxes[3]->BrushColor(), clWhite);
            // One sport label per box, so four in all.
            QStringList sports;
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->text() == "Laufen" || l->text() == "Radfahren")
                    sports << l->text();
            EXPECT_EQ(sports.size(), 4);
            bool dayLabel = false;
            for (QLabel* l : w.findChildren<QLabel*>())
                dayLabel |= l->text() == "05/03/2024" && l->pos() == QPoint(left, top);
            EXPECT_TRUE(dayLabel);

            // April: the March boxes go, the April unit comes.
            w.Combobox1->setCurrentIndex(3);
            w.XPButton2->Click();
            boxes = w.findChildren<TShape*>();
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0]->pos(), QPoint(40 + 72, 48 + 16));
            // 1 April 2024 lies in week 14.
            EXPECT_EQ(w.WeekLabels[0]->text(), "W O C H E 14");
            w.Close();
        });
        m.XPButton5->Click();
        m.Close();
    });
}

TEST_F(PlanTest, PlanMonthIsChosenWithTheKeyboardAlone)
{
    unit(10, 2024, 3, 5, 10000);
    unit(14, 2024, 4, 2, 9000);
    plan(1, "Frühjahr");
    link(1, 10);
    link(1, 14);
    start();
    manage(1, [](TTrainForm& m) {
        ScriptedAnswers::onShowModal<TtrainplanWoche>([](TtrainplanWoche& w) {
            EXPECT_EQ(KeyboardWalkProblem(&w, {w.Combobox1, w.Combobox2, w.XPButton2, w.DBGrid1}), "");
            // April typed, the year kept, and Return on "Anzeigen".
            FocusWindowAt(&w, w.Combobox1);
            TypeKeys("April");
            PressKey(Qt::Key_Tab);
            TypeKeys("2024");
            PressKey(Qt::Key_Tab);
            // ASSERT, since the Return below goes to whichever widget has focus.
            ASSERT_EQ(QApplication::focusWidget(), w.XPButton2);
            PressKey(Qt::Key_Return);
            EXPECT_EQ(w.Combobox1->currentIndex(), 3);
            EXPECT_EQ(w.WeekLabels[0]->text(), "W O C H E 14");
            // The one box is April's unit 14; unit 10 of March is gone.
            EXPECT_EQ(w.findChildren<TShape*>().size(), 1);
            // March chosen and Return typed in the list itself: "Anzeigen" is the window's
            // default button.
            FocusWindowAt(&w, w.Combobox1);
            // Up moves from April (3) back to March (2).
            PressKey(Qt::Key_Up);
            ASSERT_EQ(w.Combobox1->currentIndex(), 2);
            PressKey(Qt::Key_Return);
            EXPECT_EQ(w.WeekLabels[0]->text(), "W O C H E 9");
            EXPECT_EQ(w.findChildren<TShape*>().size(), 1);
            // Return triggered the default button but did not close the window.
            EXPECT_EQ(w.ModalResult(), mrNone);
            w.Close();
        });
        m.XPButton5->Click();
        m.Close();
    });
}
