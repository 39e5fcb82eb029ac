// Escape and Return in every dialog the program creates, as a keyboard user presses them in the
// window as it comes up: Escape closes it and writes nothing to the database (a row being edited
// in it is dropped), Return presses its default button, and a dialog with a button that confirms
// it ("OK", "Speichern", "Übernehmen", ...) has one. Every dialog whose controls edit rows of the
// file asks about them when it closes. A dialog added later that is missing from the walk fails
// it.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

#include "analysis/belstat.h"
#include "analysis/bodymass.h"
#include "analysis/criteriadialog.h"
#include "analysis/filter1.h"
#include "analysis/infos.h"
#include "analysis/jahresstat.h"
#include "analysis/leistindex.h"
#include "analysis/marschanfu.h"
#include "analysis/marschneu.h"
#include "analysis/maxpuls.h"
#include "analysis/monatstatgraf.h"
#include "analysis/pulsfrequ.h"
#include "analysis/rechner.h"
#include "analysis/schwellentempo.h"
#include "analysis/tflex.h"
#include "analysis/training.h"
#include "analysis/webtools.h"
#include "analysis/wochenstat.h"
#include "analysis/wochenstatgraf.h"
#include "analysis/zeitber.h"
#include "analysis/zeitdruckdialog.h"
#include "analysis/zeitgraf.h"
#include "analysis/zeitgrafdlg.h"
#include "analysis/zeitraumneu.h"
#include "controls/xpbutton.h"
#include "shell/about.h"
#include "core/dtsetup.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "shell/selectpivot.h"
#include "shell/umgebung.h"
#include "exchange/convbusy.h"
#include "exchange/convert5u.h"
#include "exchange/dbrestoreu.h"
#include "exchange/dbsicherung.h"
#include "exchange/excelimport.h"
#include "exchange/excelimport2.h"
#include "exchange/garminimport.h"
#include "exchange/hrmimport.h"
#include "exchange/mywaybusy.h"
#include "exchange/mywayimport.h"
#include "exchange/mywaypointselect.h"
#include "exchange/outbreakerimport.h"
#include "exchange/polarimport.h"
#include "exchange/selforerunner.h"
#include "exchange/tableimport.h"
#include "platform/report/reportpreview.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/registry.h"
#include "tests/support/accessfixtures.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/testenv.h"
#include "tests/traininglog/entrywindowfixture.h"
#include "traininglog/bestzeit.h"
#include "traininglog/blockman.h"
#include "traininglog/calen.h"
#include "traininglog/datenselect.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/eqmanager.h"
#include "traininglog/equipmentdlg.h"
#include "traininglog/hrmgraph.h"
#include "traininglog/imgpreview.h"
#include "traininglog/musteredit.h"
#include "traininglog/pulsgewicht.h"
#include "traininglog/strmanager.h"
#include "traininglog/tagebuch.h"
#include "traininglog/trainform.h"
#include "traininglog/trainplanwoche.h"
#include "traininglog/vergleichselect.h"
#include "traininglog/zweditdlg.h"
#include "traininglog/zwinfo.h"

namespace {

// One dialog of the walk: how the program has it made (a window created at start-up is borrowed,
// not owned), and the button that Return presses in it, if it has one.
struct DialogCase {
    QString className;
    std::function<std::shared_ptr<TForm>()> make;
    QString defaultButton;
    std::function<void()> beforeShowing = {};  // brings about the state the program shows it in
};

template <class F, class... Args>
std::function<std::shared_ptr<TForm>()> created(Args... args)
{
    return [=] { return std::shared_ptr<TForm>(std::make_shared<F>(args...)); };
}

template <class F>
std::function<std::shared_ptr<TForm>()> startUp(F*& global)
{
    return [&global] { return std::shared_ptr<TForm>(global, [](TForm*) {}); };
}

// Windows that are no dialog: they have no close box and nothing to cancel.
const QStringList kNoDialogs = {
    "Teingabe",            // the entry window lies inside the main window
    "TIntroScreen",        // the splash window
    "TBusyDlg",            // the please-wait window, closed by the work it waits for
    "TStatChartForm",      // the base of the weekly and monthly charts, walked through them
    "TUnitSelectionForm",  // the base of the two unit selections, walked through them
};

// Dialogs whose controls edit rows of the file but that do not ask about them at their close, and
// why. Every other dialog declares what it edits (TForm::AskAtClose).
const QMap<QString, QString> kEditsNotAskedAtClose = {
    {"TUmgebungsoptionen", "OK stores; Abbrechen, Escape and the close box drop what OK did not confirm"},
    {"TzwEditDlg", "\"Speichern\" stores; \"Abbrechen\", Escape and the close box drop the split"},
    {"TPulsGewicht", "it edits the unit the entry window holds in edit, which stays there with it"},
};

// The data module's datasets whose rows the window's controls can change: a field control or an
// editing grid bound to them.
QSet<TDataSet*> datasetsEditedBy(QWidget* window)
{
    QSet<TDataSet*> edited;
    const std::vector<TDataSet*>& module = orvServer->DataSets();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        TDataSource* source = nullptr;
        if (auto* control = dynamic_cast<TFieldControl*>(w)) {
            auto* line = qobject_cast<QLineEdit*>(w);
            if (qobject_cast<QLabel*>(w) || control->ReadOnly() || (line && line->isReadOnly()) ||
                (control->Field() && control->Field()->ReadOnly()))
                continue;
            source = control->DataSource();
        } else if (auto* grid = qobject_cast<TDBGrid*>(w)) {
            if (grid->ReadOnly() || !(grid->Options() & dgEditing))
                continue;
            source = grid->DataSource();
        }
        TDataSet* ds = source ? source->DataSet() : nullptr;
        if (ds && ds->CanModify() && std::find(module.begin(), module.end(), ds) != module.end())
            edited.insert(ds);
    }
    return edited;
}

// Runs code and returns the test failures it reported (a window left open, an unscripted box)
// without failing the test, so that the walk names every dialog that fails.
QStringList capturedFailures(const std::function<void()>& code)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        code();
    }
    QStringList messages;
    for (int i = 0; i < results.size(); ++i)
        messages << QString::fromStdString(results.GetTestPartResult(i).message());
    return messages;
}

// The window's focus as the system gives it when it comes up.
void activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

// A key pressed where the focus is, or on the window when nothing in it has the focus.
void press(QWidget* window, int key)
{
    if (!QApplication::focusWidget() ||
        !(window == QApplication::focusWidget() || window->isAncestorOf(QApplication::focusWidget())))
        window->setFocus();
    PressKey(key);
}

bool takesReturn(const QWidget* w)
{
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return !memo->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    return false;
}

// The button, with its handlers taken off and a counter of its clicks put on.
std::shared_ptr<int> countClicks(QWidget* button)
{
    auto clicks = std::make_shared<int>(0);
    if (auto* flat = qobject_cast<TXPButton*>(button)) {
        flat->OnClick = [clicks](QObject*) { ++*clicks; };
    } else if (auto* b = qobject_cast<QAbstractButton*>(button)) {
        QObject::disconnect(b, nullptr, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, [clicks] { ++*clicks; });
    }
    return clicks;
}

// The captions of the buttons that confirm what a dialog is opened for. A dialog that shows one
// has a default button, so that Return, typed in any of its fields, does what the keyboard user
// came for.
const QStringList kConfirmingCaptions = {"OK",       "Ok",       "Speichern",      "Übernehmen",
                                         "Anzeigen", "Weiter >", "Fertig stellen", "Berechnen"};

QString buttonCaption(QWidget* w)
{
    if (auto* flat = qobject_cast<TXPButton*>(w))
        return flat->Caption().remove(QLatin1Char('&')).trimmed();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text().remove(QLatin1Char('&')).trimmed();
    return {};
}

// The first shown button of the window whose caption confirms its purpose; the buttons of
// action tool bars (a manager's record navigation, save and cancel) are none.
QWidget* confirmingButton(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || qobject_cast<QToolBar*>(w->parentWidget()))
            continue;
        if (kConfirmingCaptions.contains(buttonCaption(w)))
            return w;
    }
    return nullptr;
}

class DialogKeysTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        insertUnitOfEveryKind();
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // The outside programs' files the import windows read when they come up: a trip of the
        // monitor's software, and the route planner with one route of two markers.
        ASSERT_TRUE(WriteTripFile(trips.file(QStringLiteral("trips.mdb")),
                                  {MakeTrip(1, QStringLiteral("Runde"), EncodeDate(2024, 3, 10), 5)}));
        ASSERT_TRUE(
            WritePlannerFile(planner.file(QStringLiteral("myway.mdb")), {{1, QStringLiteral("Bonn"), 5300, 10}},
                             {{10, QStringLiteral("Rheinland")}},
                             {{7, 1, 0, QStringLiteral("Start"), 60}, {8, 1, 5200, QStringLiteral("Ziel"), 62}}));
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.OpenKey(QStringLiteral("\\Software\\ZED1"), true);
        reg.WriteString(QStringLiteral("DIZPath"), planner.path());
    }

    // Answers what a dialog asks when it comes up: the trip file of the Outbreaker import.
    static void scriptOpening(const QString& className, const QString& tripFile)
    {
        if (className == QLatin1String("ToutImport"))
            ScriptedAnswers::pushFileName(tripFile);
    }

    TempFolder trips;
    TempFolder planner;

    QList<DialogCase> dialogs()
    {
        QWidget* m = MainForm;
        const QString hrmFile = SourceFile(QStringLiteral("tests/exchange/fixtures/08071501.hrm"));
        const QString workbook = SourceFile(QStringLiteral("tests/platform/office/fixtures/lo-training.xlsx"));
        return {
            // the application core
            {"TAboutForm", created<TAboutForm>(m), "Button1"},
            {"TUmgebungsoptionen", created<TUmgebungsoptionen>(m), "OKBtn"},
            {"TselectPivot", created<TselectPivot>(m), "Button1"},
            {"TdtSetupForm", created<TdtSetupForm>(nullptr, m), "bbtnOK"},
            // the training log
            // shown on a split being changed, so that "Speichern" is enabled
            {"TzwEditDlg", startUp(zwEditDlg), "btn_post", [] { orvServer->zeit.Edit(); }},
            {"TPulsGewicht", startUp(PulsGewicht), "BitBtn1"},
            {"Tdiary", created<Tdiary>(m), ""},
            {"TzwInfoDlg", created<TzwInfoDlg>(m), ""},
            {"TvergleichSelect", created<TvergleichSelect>(m), "XPButton8"},
            {"TKalender", created<TKalender>(m), "Button1"},
            {"TEquipment", created<TEquipment>(m), "Button1"},
            {"TeqManager", created<TeqManager>(m), ""},
            {"Tblockman", created<Tblockman>(m), ""},
            {"TDatenSelect", created<TDatenSelect>(m), "XPButton8"},
            {"TeingabeWin", created<TeingabeWin>(m), "XPButton15"},
            {"TTrainForm", created<TTrainForm>(m), ""},
            {"Tplan_delete", created<Tplan_delete>(m), "Button1"},
            {"TtrainplanWoche", created<TtrainplanWoche>(m), "XPButton2"},
            {"Tmusteredit",
             [] {
                 return std::shared_ptr<TForm>(
                     std::make_shared<Tmusteredit>(MainForm->cds, MainForm->cds2, MainForm->SaveDialog1, MainForm));
             },
             ""},
            {"TstrManager", created<TstrManager>(m), ""},
            {"TimgPreview", created<TimgPreview>(m), "Button1"},
            {"Tbestzeit", created<Tbestzeit>(m), ""},
            {"TzwHRMGraph", created<TzwHRMGraph>(m), "XPButton1"},
            // the analysis windows and calculators
            {"TZeitNeu", created<TZeitNeu>(m), ""},
            {"TInfos", created<TInfos>(m), "Button1"},
            {"TCriteriaDlg", created<TCriteriaDlg>(m), "OKBtn"},
            {"TfmFilterFrm", created<TfmFilterFrm>(m), "BitBtn2"},
            {"Tzeitdruckdlg", created<Tzeitdruckdlg>(m), "OKBtn"},
            {"TzeitGrafDlg", created<TzeitGrafDlg>(m), "Button1"},
            {"TzeitGraf", created<TzeitGraf>(m), ""},
            {"TbelStat", created<TbelStat>(m), ""},
            {"TWochenstat", created<TWochenstat>(m), "SpeedButton4"},
            {"Twochenstatgraf", startUp(wochenstatgraf), ""},
            {"Tjahresstat", created<Tjahresstat>(m), "XPButton5"},
            {"Tmonatstatgraf", created<Tmonatstatgraf>(m), ""},
            {"TTraining", created<TTraining>(m), "BitBtn1"},
            {"Tzeitenberechnung", created<Tzeitenberechnung>(m), "BitBtn1"},
            {"TTempoflex", created<TTempoflex>(m), "BitBtn1"},
            {"Tschwtempo", created<Tschwtempo>(m), "Button1"},
            {"Tmarschtab", created<Tmarschtab>(m), "Button1"},
            {"TMarschAnf", created<TMarschAnf>(m), "OKBtn"},
            {"Tzeitenrechner", created<Tzeitenrechner>(m), "Button1"},
            {"TMaximPuls", created<TMaximPuls>(m), "BitBtn1"},
            {"TPulsfrequenzen", created<TPulsfrequenzen>(m), "BitBtn1"},
            {"TLeistindex", created<TLeistindex>(m), "BitBtn2"},
            {"Tbody", created<Tbody>(m), "Button1"},
            {"TFormeln", created<TFormeln>(m), ""},
            // data exchange
            {"TpolarImp", created<TpolarImp>(m), "Button2"},
            {"ThrmImport", created<ThrmImport>(m, true, true, true, hrmFile), "Button2"},
            {"Tgarminimp", created<Tgarminimp>(m), "Button2"},
            {"TselectForerunner", created<TselectForerunner>(m), "Button1"},
            {"Teximp", created<Teximp>(m), "Button1"},
            {"Teximp2",
             [workbook] {
                 auto source = OpenImportSource(workbook, true);
                 return std::shared_ptr<TForm>(
                     std::make_shared<Teximp2>(MainForm, true, orvServer->daten, QString(), std::move(source.Value())));
             },
             "Button1"},
            {"ToutImport", created<ToutImport>(m), "Button4"},
            {"Tmywaydlg", created<Tmywaydlg>(m), "Button4"},
            {"Tmywayimp2",
             [] {
                 auto f = std::make_shared<Tmywayimp2>(MainForm);
                 f->routeId = 1;  // the route chosen in the route list
                 return std::shared_ptr<TForm>(f);
             },
             "Button4"},
            {"Tmywaybusydlg", created<Tmywaybusydlg>(m), ""},
            {"Tconvert5", created<Tconvert5>(m), ""},
            {"TconvBusyDlg", created<TconvBusyDlg>(m), ""},
            {"TdbSichern", created<TdbSichern>(m), "Button2"},
            {"TdbRestore", created<TdbRestore>(m), "Button2"},
            // the report preview of the output layer
            {"TReportPreview",
             [] { return std::shared_ptr<TForm>(std::make_shared<TReportPreview>(MainForm, TPreparedReport())); }, ""},
        };
    }
};

}  // namespace

TEST_F(DialogKeysTest, EscapeClosesEveryDialogWithoutWritingAndReturnPressesItsDefaultButton)
{
    QStringList problems;
    for (const DialogCase& c : dialogs()) {
        SCOPED_TRACE(c.className.toStdString());
        std::shared_ptr<TForm> form = c.make();
        ASSERT_TRUE(form) << c.className.toStdString();
        const QByteArray before = db.bytes();

        // Escape, as the window comes up.
        scriptOpening(c.className, trips.file(QStringLiteral("trips.mdb")));
        ScriptedAnswers::onShowModal(c.className, [&](TForm& f) {
            activate(&f);
            press(&f, Qt::Key_Escape);
        });
        if (c.beforeShowing)
            c.beforeShowing();
        const QStringList failures = capturedFailures([&] { form->ShowModal(); });
        if (!failures.isEmpty() || form->isVisible())
            problems << c.className + ": Escape leaves it open " + failures.join(' ');
        else if (!CancelButton(form.get()) && form->ModalResult() != mrCancel)
            problems << c.className + ": Escape closes it with result " + QString::number(form->ModalResult());
        if (db.bytes() != before)
            problems << c.className + ": Escape writes to the database";

        // Return, as the window comes up.
        ScriptedAnswers::onShowModal(c.className, [&](TForm& f) {
            activate(&f);
            QWidget* expected = c.defaultButton.isEmpty() ? nullptr : f.findChild<QWidget*>(c.defaultButton);
            if (!c.defaultButton.isEmpty() && !expected)
                problems << c.className + ": no button " + c.defaultButton;
            const std::shared_ptr<int> clicks = expected ? countClicks(expected) : std::make_shared<int>(0);
            if (DefaultButton(&f) != expected)
                problems << c.className + ": the default button is " +
                                (DefaultButton(&f) ? DefaultButton(&f)->objectName() : QStringLiteral("none"));
            if (!DefaultButton(&f))
                if (QWidget* confirming = confirmingButton(&f))
                    problems << c.className + ": \"" + buttonCaption(confirming) + "\" (" + confirming->objectName() +
                                    ") confirms it, but Return presses no button";
            const QString focus = FocusName();
            // A push button with the focus takes Return for itself, as in the runtime: a window
            // that opens on one (the restore wizard on its first "Durchsuchen") presses that one.
            auto* focusedButton = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (focusedButton == expected)
                focusedButton = nullptr;
            const std::shared_ptr<int> focusedClicks = focusedButton ? countClicks(focusedButton) : nullptr;
            // A multi-line box keeps Return for its new line; the window gets the key as from
            // any other control.
            if (takesReturn(QApplication::focusWidget())) {
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(&f, &enter);
            } else {
                press(&f, Qt::Key_Return);
            }
            if (focusedButton && (*focusedClicks != 1 || *clicks != 0))
                problems << c.className + ": Return in " + focus + " does not press " + focus + " alone";
            else if (!focusedButton && expected && *clicks != 1)
                problems << c.className + ": Return in " + focus + " does not press " + c.defaultButton;
            if (f.isVisible())
                f.Close();
        });
        if (c.beforeShowing)
            c.beforeShowing();
        capturedFailures([&] { form->ShowModal(); });
        ScriptedAnswers::clear();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(DialogKeysTest, TheWalkHoldsEveryDialogOfTheProgram)
{
    QStringList walked;
    for (const DialogCase& c : dialogs())
        walked << c.className;
    QStringList missing;
    const QRegularExpression form(
        QStringLiteral("class (T\\w+) : public (TForm|TStatChartForm|TUnitSelectionForm)\\b"));
    for (const char* folder : {"core", "traininglog", "analysis", "exchange", "platform/report"}) {
        QDirIterator it(SourceFile(QString::fromLatin1(folder)), {QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = form.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                if (!walked.contains(name) && !kNoDialogs.contains(name))
                    missing << name;
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST_F(DialogKeysTest, EveryDialogThatEditsRowsOfTheFileAsksAboutThemWhenItCloses)
{
    QStringList problems;
    for (const DialogCase& c : dialogs()) {
        std::shared_ptr<TForm> form = c.make();
        ASSERT_TRUE(form) << c.className.toStdString();
        const QSet<TDataSet*> edited = datasetsEditedBy(form.get());
        QSet<TDataSet*> declared;
        for (const TForm::TEditAskedAtClose& e : form->EditsAskedAtClose()) {
            declared.insert(e.dataSet);
            if (e.question != orvServer->PendingQuestion(*e.dataSet))
                problems << c.className + " asks about " + e.dataSet->Name() + " in other words";
        }
        const bool exempt = kEditsNotAskedAtClose.contains(c.className);
        if (exempt && edited.isEmpty())
            problems << c.className + " is listed as not asking but edits nothing";
        if (exempt)
            continue;
        for (TDataSet* ds : edited)
            if (!declared.contains(ds))
                problems << c.className + " edits " + ds->Name() + " without asking about it at its close";
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}
