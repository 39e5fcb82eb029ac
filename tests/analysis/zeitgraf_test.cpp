// The chart options and the period chart as a user reaches them: the period statistics window's
// "Grafik" button, the options dialog's choices and refusals, the chart it shows with its labels,
// bands, print and help, the keyboard, and every text in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include "analysis/zeitgraf.h"
#include "analysis/zeitgrafdlg.h"
#include "analysis/zeitraumneu.h"
#include "shell/main.h"
#include "platform/chart/chartprint.h"
#include "platform/vcl/actnlist.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testpictures.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Fixture for the chart tests: each test gets its own athlete database, German date and number
// formats and a clock held at 20 November 2026, 10:00, so the "Monat" preset covers 1 to 20
// November.
class PeriodChartWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The current settings are kept first so TearDown can put them back; the German ones give
        // the "03.11.2026" axis labels the tests compare.
        saved_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        SetClock([] { return EncodeDate(2026, 11, 20) + EncodeTime(10, 0, 0, 0); });
        // The configured distance unit is "Meter", the second of the list.
        db.exec(QStringLiteral("UPDATE config SET cfg_wochenmonatUnt = 6"));
    }
    void TearDown() override
    {
        // The settings are restored only after the base fixture's teardown, so whatever runs there
        // still sees the German formats.
        ProgramTest::TearDown();
        FormatSettings() = saved_;
    }

    // Adds one unit on day d of November 2026 with the given sport, metres and pulse. zeit is a
    // fraction of a day, so 0.75 is 18 hours. The start is 0.3 of a day, block 0, and every other
    // column is fixed.
    void unit(int d, int sport, int metres, double zeit, int puls)
    {
        db.exec(QStringLiteral("INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                               "Belastungsstufe, Hoehendifferenz, Puls, Ort, trainingsblock) VALUES "
                               "(%1, 0.3, 1, %2, %3, %4, 1, 1, 10, %5, 'Park', 0)")
                    .arg(EncodeDate(2026, 11, d))
                    .arg(zeit)
                    .arg(metres)
                    .arg(sport)
                    .arg(puls));
    }

    // Opens the period statistics window (its period: the month up to today), presses "Grafik"
    // and lets `user` play the options dialog.
    void options(const QStringList& params, std::function<void(TzeitGrafDlg&)> user)
    {
        StartProgram(params);
        // A start in English with a made-up file name opens no database, so the test database is
        // opened through File Open with a scripted file name. Otherwise the parameter has already
        // opened it.
        if (!eingabe->isVisible()) {
            ScriptedAnswers::pushFileName(db.path());
            MainForm->FileOpen1->Execute();
        }
        // Handlers are registered before their windows open. The period window's handler registers
        // the dialog's handler before pressing the button that shows the dialog. It then closes
        // the window, which ends its modal showing so options returns.
        ScriptedAnswers::onShowModal<TZeitNeu>([user](TZeitNeu& f) {
            f.SpeedButton4->click();  // "Monat"
            ScriptedAnswers::onShowModal<TzeitGrafDlg>(user);
            f.SpeedButton8->click();
            f.Close();
        });
        // Refreshes the actions' enabled states for the opened database before the menu action is
        // executed.
        UpdateAllActions();
        MainForm->StatZeitraum1->Execute();
    }

    // Picks an entry of a drop-down list as a user does from its popup.
    static void choose(QComboBox* box, int index)
    {
        // setCurrentIndex alone does not emit activated, which only a user's pick sends, so the
        // signal is emitted by hand to run the dialog's reaction to a choice.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Presses a flat button with the space bar.
    static void press(TXPButton* button)
    {
        // The event carries the space character as its text as well as the key, like a real key
        // press.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &space);
    }
    // Returns all entries' texts in list order, so a whole unit list can be compared at once.
    static QStringList items(const QComboBox* box)
    {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }

    AthleteDatabase db;

private:
    TFormatSettings saved_;
};

TEST_F(PeriodChartWindowTest, OptionsRefuseValuesOfSingleUnitsWhenGroupedAndOfferTheirUnitLists)
{
    const QStringList distanceUnits = {"Kilometer", "Meter", "Meilen", "Yards"};
    options({db.path()}, [&](TzeitGrafDlg& d) {
        // The dialog opens with the first choice of each group, the distance and the configured
        // unit.
        EXPECT_TRUE(d.RadioButton5->isChecked());
        EXPECT_TRUE(d.RadioButton1->isChecked());
        EXPECT_EQ(d.ComboBox1->currentText(), "Distanz");
        EXPECT_EQ(items(d.ComboBox2), distanceUnits);
        EXPECT_EQ(d.ComboBox2->currentText(), "Meter") << "the showing selects the configured unit";

        // "Puls" grouped by day: refused, back to the distance with its units.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        choose(d.ComboBox1, pyPulse);
        // The refusal's text names the only grouping under which the pulse may be chosen.
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                  "Diese Auswahl kann nur bei der Gruppierungsart \"keine Gruppierung\" gewählt werden.");
        EXPECT_EQ(d.ComboBox1->currentText(), "Distanz");
        EXPECT_EQ(items(d.ComboBox2), distanceUnits);
        EXPECT_EQ(d.ComboBox2->currentText(), "Kilometer") << "re-choosing selects the first unit";
        EXPECT_EQ(d.Label5->text(), "Einheit");
        EXPECT_FALSE(d.ComboBox2->isHidden());

        // RadioButton7 is the choice without grouping. Here the same pick of "Puls" is accepted,
        // and the second list turns into a yes/no choice under the label "Unterlegt".
        d.RadioButton7->click();
        choose(d.ComboBox1, pyPulse);
        EXPECT_EQ(items(d.ComboBox2), (QStringList{"Nein", "Ja"}));
        EXPECT_EQ(d.Label5->text(), "Unterlegt");
        // A grouping chosen while "Puls" stands is refused the same way.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        d.RadioButton6->click();
        // The refused grouping puts the first list back to the distance.
        EXPECT_EQ(d.ComboBox1->currentIndex(), pyDistance);

        // For the time, the second list is hidden with its label, yet it still holds the time's
        // two entries.
        choose(d.ComboBox1, pyTime);
        EXPECT_TRUE(d.ComboBox2->isHidden());
        EXPECT_TRUE(d.Label5->isHidden());
        EXPECT_EQ(items(d.ComboBox2), (QStringList{"Zeit", "Stunden"}));
        // Button2 leaves the dialog without a chart.
        d.Button2->click();
    });
    EXPECT_EQ(zeitGrafDlg, nullptr) << "the dialog is freed";
}

TEST_F(PeriodChartWindowTest, OkShowsThePulseOfEachUnitOverTheLoadLevelsAndPrints)
{
    // Two units fall on the 3rd, of sports 1 and 2, and one on the 5th. Without grouping each unit
    // becomes one point, hence 3 points.
    unit(3, 1, 10000, 0.04, 140);
    unit(3, 2, 30000, 0.05, 125);
    unit(5, 1, 6000, 0.03, 155);
    TempFolder dir;
    // The help page file has to exist for the help button to open it; helpPages at the end records
    // that page.
    touchProgramFile("orv5help/Grafikanpassung.htm");
    bool shown = false;
    options({db.path()}, [&](TzeitGrafDlg& d) {
        d.RadioButton7->click();
        choose(d.ComboBox1, pyPulse);
        choose(d.ComboBox2, 1);  // "Ja"
        ScriptedAnswers::onShowModal<TzeitGraf>([&](TzeitGraf& g) {
            shown = true;
            EXPECT_EQ(g.windowTitle(), "Zeitraumgrafik");
            ChartWidget& c = *g.ChartFX1;
            EXPECT_FALSE(c.Stacked());
            // ASSERT ends the handler when the count differs, so the reads of points below never
            // go past the data.
            ASSERT_EQ(c.PointCount(), 3);
            EXPECT_EQ(c.AxisLabelText(AxisX, 1), "03.11.2026");
            // 125 is the pulse of the sport-2 unit, the only unit with that pulse.
            EXPECT_EQ(c.DataValue(1, 1), 125.0);
            EXPECT_EQ(c.AxisObject(AxisMainY).AxisTitle(), "Puls");
            // Only stripes that are shown are counted; the expected 5 are the load levels that
            // have a colour.
            int bands = 0;
            for (int i = 0; i < c.StripeCount(); ++i)
                bands += c.StripeObject(i).Shown() ? 1 : 0;
            EXPECT_EQ(bands, 5) << "the levels with a colour";
            g.resize(684, 454);
            SaveTestPicture(g.grab(), QStringLiteral("zeitgraf_puls"));

            // Printing goes to a PDF writer in the test folder. The target is reset to {} right
            // after pressing, so no later print reaches this writer, which ends with the handler's
            // scope.
            QPdfWriter pdf(dir.file(QStringLiteral("grafik.pdf")));
            SetChartPrintTarget([&]() -> QPagedPaintDevice* { return &pdf; });
            press(g.XPButton1);
            SetChartPrintTarget({});
            // A non-empty file shows the print button drew into the writer.
            EXPECT_GT(QFileInfo(dir.file(QStringLiteral("grafik.pdf"))).size(), 0);
            // XPButton3 is the help button whose page is checked after the run. XPButton7 closes
            // the chart so its modal showing ends.
            press(g.XPButton3);
            press(g.XPButton7);
        });
        // Button1 is Ok: it builds the chart whose showing the handler above plays.
        d.Button1->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(zeitGraf, nullptr) << "the chart is freed after closing";
    // Exactly one help page was opened, the one the help button names.
    EXPECT_EQ(helpPages, QStringList{ProgramFile("orv5help/Grafikanpassung.htm")});
}

// Units of a sport without a colour of its own ("Sonstige", drawn white) show on the white plot:
// a bar for each of many units, narrower than a few pixels, keeps an edge that stands out.
TEST_F(PeriodChartWindowTest, UnitsOfASportWithoutAColourShowOnTheWhitePlot)
{
    // Adds 300 units of sport 0 spread over days 1 to 20 (i % 20), 15 per day, with 3000 to 9000
    // metres (i % 7). One more unit of sport 1 gives a coloured series beside them.
    for (int i = 0; i < 300; ++i)
        unit(1 + i % 20, 0, 3000 + (i % 7) * 1000, 0.03, 130);
    unit(5, 1, 8000, 0.04, 140);
    bool shown = false;
    options({db.path()}, [&](TzeitGrafDlg& d) {
        d.RadioButton7->click();  // no grouping: a bar per unit
        ScriptedAnswers::onShowModal<TzeitGraf>([&](TzeitGraf& g) {
            shown = true;
            g.resize(684, 454);
            ChartWidget& c = *g.ChartFX1;
            int white = -1;
            // Looks for the series whose legend is "Sonstige"; the last match wins, and white
            // stays -1 when none has that legend.
            for (int s = 0; s < c.SeriesCount(); ++s)
                if (c.SeriesObject(s).SeriesLegend() == "Sonstige")
                    white = s;
            ASSERT_GE(white, 0);
            EXPECT_EQ(c.SeriesObject(white).DrawColor(), QColor(Qt::white));
            const QImage image = c.grab().toImage();
            int bars = 0, unseen = 0;
            // Layout().bars gives each bar's series and rectangle, so only the bars of the white
            // series are checked.
            for (const ChartBarLayout& b : c.Layout().bars) {
                if (b.series != white)
                    continue;
                ++bars;
                // Something in the bar's place above the axis line stands out from the white
                // plot (its grid lines are lighter than that).
                const QRect r = b.rect.toAlignedRect().adjusted(0, 1, 0, -2);
                bool marked = false;
                for (int y = r.top(); y <= r.bottom() && !marked; ++y)
                    for (int x = r.left(); x <= r.right() && !marked; ++x) {
                        const QColor p = image.pixelColor(x, y);
                        // A pixel whose strongest channel is below 200 is darker than the grid
                        // lines, so it counts as the bar's mark.
                        marked = std::max({p.red(), p.green(), p.blue()}) < 200;
                    }
                // unseen counts the bars with no such pixel; it must stay 0 for all 300.
                unseen += marked ? 0 : 1;
            }
            EXPECT_EQ(bars, 300);
            EXPECT_EQ(unseen, 0);
            SaveTestPicture(g.grab(), QStringLiteral("zeitgraf_sonstige"));
            press(g.XPButton7);
        });
        d.Button1->click();
    });
    EXPECT_TRUE(shown);
}

TEST_F(PeriodChartWindowTest, TimeByDayIsStackedWithHourLabelsAndAFailedFillingStillClosesTheDialog)
{
    // Two units of one day: 36 hours.
    unit(3, 1, 10000, 0.75, 140);
    unit(3, 1, 10000, 0.75, 140);
    options({db.path()}, [&](TzeitGrafDlg& d) {
        // The grouping is left at its default by day; only the quantity changes to the time.
        choose(d.ComboBox1, pyTime);
        ScriptedAnswers::onShowModal<TzeitGraf>([&](TzeitGraf& g) {
            ChartWidget& c = *g.ChartFX1;
            EXPECT_TRUE(c.Stacked());
            EXPECT_EQ(c.PointCount(), 20) << "the days of the month up to today";
            // Day 3 is point 2, since 1 November is point 0, and it holds 0.75 + 0.75 = 1.5 days.
            EXPECT_EQ(c.DataValue(0, 2), 1.5);
            // The axis label turns 1.5 days into 36 hours rather than wrapping at 24.
            EXPECT_EQ(c.AxisLabelText(AxisMainY, 1.5), "36:00:00");
            EXPECT_EQ(c.AxisLabelText(AxisX, 0), "01.11.2026");
            g.resize(684, 454);
            SaveTestPicture(g.grab(), QStringLiteral("zeitgraf_zeit"));
            g.Close();
        });
        d.Button1->click();
    });

    // A period condition the database refuses: the runtime's error box, no chart, the dialog closes.
    FinishProgram();
    options({db.path()}, [&](TzeitGrafDlg& d) {
        // The condition is set on the period window while the dialog is open. Only the chart's
        // query, run by Ok, meets the unknown column.
        ZeitNeu->QuickWhere = QStringLiteral("nosuchfield = 1");
        ScriptedAnswers::pushMessageAnswer(mrOk);
        d.Button1->click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
        EXPECT_EQ(zeitGraf, nullptr);
    });
}

TEST_F(PeriodChartWindowTest, TabReachesEveryChoiceAndEveryTextReadsInEnglish)
{
    // Collects texts under "window/object" keys: the title, tool-tips, labels, buttons, flat
    // buttons' captions and the entries of ComboBox1 only. Widgets without a name and Qt's
    // internal "qt_" children are skipped.
    auto textsOf = [](QWidget* window) {
        QMap<QString, QString> texts;
        texts.insert(window->objectName() + "/title", window->windowTitle());
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString key = window->objectName() + '/' + w->objectName();
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                continue;
            if (!w->toolTip().isEmpty())
                texts.insert(key + ".hint", w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
                texts.insert(key, l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts.insert(key, b->text());
            else if (auto* x = qobject_cast<TXPButton*>(w))
                texts.insert(key, x->Caption());
            else if (auto* c = qobject_cast<QComboBox*>(w); c && c->objectName() == "ComboBox1")
                for (int i = 0; i < c->count(); ++i)
                    texts.insert(key + QString::number(i), c->itemText(i));
        }
        return texts;
    };
    // One run opens the dialog and the chart and gathers both windows' texts. It then ends the
    // program and unloads the language module so the next run starts in German.
    auto run = [&](const QStringList& params) {
        QMap<QString, QString> texts;
        options(params, [&](TzeitGrafDlg& d) {
            texts.insert(textsOf(&d));
            ScriptedAnswers::onShowModal<TzeitGraf>([&](TzeitGraf& g) {
                texts.insert(textsOf(&g));
                g.Close();
            });
            d.Button1->click();
        });
        FinishProgram();
        SetLanguageModule(nullptr);
        return texts;
    };
    const QMap<QString, QString> german = run({db.path()});
    // "en" starts the program in English; the made-up file name opens nothing, so options opens
    // the test database itself.
    const QMap<QString, QString> english = run({"egal.orv", "en"});
    // Equal keys show both runs found the same named widgets, so each text compared has a
    // counterpart.
    EXPECT_EQ(german.keys(), english.keys());
    // Words written the same in both languages are not counted as untranslated.
    const QStringList same = {"Form", "GLI", "kcal"};
    QStringList untranslated;
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        if (english.value(it.key()) == it.value() && !same.contains(it.value()))
            untranslated << it.key() + " = " + it.value();
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
    EXPECT_EQ(english.value("zeitGrafDlg/title"), "Chart options");

    // The keyboard alone reaches both groups of choices, both lists and both buttons.
    options({db.path()}, [&](TzeitGrafDlg& d) {
        QApplication::setActiveWindow(&d);
        QList<QWidget*> reached;
        d.RadioButton5->setFocus();
        // Tabbing stops when the focus reaches a widget a second time, the round being complete.
        // The limit of 20 stops the loop when the focus never comes back.
        for (int i = 0; i < 20 && !reached.contains(QApplication::focusWidget()); ++i) {
            reached << QApplication::focusWidget();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{d.RadioButton5, d.RadioButton1, d.ComboBox1, d.ComboBox2,
                                                          d.Button1, d.Button2})
            EXPECT_TRUE(reached.contains(w)) << w->objectName().toStdString();
        d.Button2->click();
    });
}

TEST_F(PeriodChartWindowTest, OptionsAndChartAreWorkedWithTheKeyboardAlone)
{
    unit(3, 1, 10000, 0.04, 140);
    bool shown = false;
    options({db.path()}, [&](TzeitGrafDlg& d) {
        // KeyboardWalkProblem returns an empty text when it finds nothing wrong with the listed
        // widgets.
        EXPECT_EQ(
            KeyboardWalkProblem(&d, {d.RadioButton5, d.RadioButton1, d.ComboBox1, d.ComboBox2, d.Button1, d.Button2}),
            "");
        // Down moves to the next choice of a group; Return in a list is "Ok".
        FocusWindowAt(&d, d.RadioButton5);
        // Down in the day-grouping choice checks the next choice of its group, RadioButton6.
        PressKey(Qt::Key_Down);
        EXPECT_TRUE(d.RadioButton6->isChecked());
        ScriptedAnswers::onShowModal<TzeitGraf>([&](TzeitGraf& g) {
            shown = true;
            EXPECT_EQ(KeyboardWalkProblem(&g, {g.XPButton7, g.XPButton1, g.XPButton3}), "");
            g.Close();
        });
        FocusWindowAt(&d, d.ComboBox1);
        // The chart handler is registered before Return, because Return acts as Ok and shows the
        // chart.
        PressKey(Qt::Key_Return);
    });
    EXPECT_TRUE(shown);
    // Escape is "Abbrechen": no chart.
    shown = false;
    FinishProgram();
    options({db.path()}, [&](TzeitGrafDlg& d) {
        FocusWindowAt(&d, d.ComboBox2);
        // Escape cancels: ModalResult becomes mrCancel and no chart handler runs, so shown stays
        // false.
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(d.ModalResult(), mrCancel);
    });
    EXPECT_FALSE(shown);
}

}  // namespace
