// The mouse wheel on the entry page, which is taller than the window on common screens: turned
// over the fields while the user is elsewhere, it scrolls the page and changes no field, so that
// choosing another unit stores nothing; a field with the focus steps its value.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "shell/main.h"
#include "shell/navigatorframe.h"
#include "core/orvdbserver.h"
#include "platform/vcl/grids.h"
#include "tests/support/mousewheel.h"
#include "tests/support/testpictures.h"
#include "tests/traininglog/entrywindowfixture.h"
#include "traininglog/einheiteneingabe.h"

namespace {

class EntryWheelTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        // Two runs; the later one, with every choice of the page made, is the current unit at the
        // start. "Wetter", "Belast.stufe" and "Startzeit" are the fields the wheel changed.
        db.exec("INSERT INTO TRAININGSBLOCK (trb_Id, trb_Name, trb_form, trb_sportart, trb_created) "
                "VALUES (1, 'Frühjahr', 1, 1, 45360)");
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                "Belastungsstufe, Hoehendifferenz, Puls, trainingsblock) VALUES "
                "(6, 45364, 'Ruhrufer', 0.5, 0.02, 6000, 1, 1, 1, 1, 0, 130, 1)");
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Ort, Startzeit, Zeit, Meter, Sportart, Form, Belastungsart, "
                "Belastungsstufe, Hoehendifferenz, Puls, Wetter, Wind, Gefuehl, trainingsblock) VALUES "
                "(7, 45365, 'Stadtpark', NULL, 0.03, 10000, 1, 1, 1, 1, 0, 140, 'sonnig', 'windstill', 'gut', 1)");
    }
    void TearDown() override
    {
        SetScreenWidthSource([] { return 800; });
        EntryWindowFixture::TearDown();
    }

    // The program on a screen of the given size, the entry page scrolled to its top.
    void startOn(int width, int height)
    {
        SetScreenWidthSource([width] { return width; });
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // The main window starts maximized on the test's screen; it takes the whole screen given.
        MainForm->showNormal();
        MainForm->resize(width, height);
        QApplication::processEvents();
        ASSERT_GT(page()->verticalScrollBar()->maximum(), 0) << "the page does not scroll at " << width;
        page()->verticalScrollBar()->setValue(0);
    }
    static QScrollArea* page() { return eingabe->ScrollBox1; }

    // Every field of the page, from the top down.
    static QList<QWidget*> fieldsTopDown()
    {
        QList<QWidget*> fields;
        for (QWidget* w : page()->widget()->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QStringLiteral("DB")))
                fields << w;
        std::stable_sort(fields.begin(), fields.end(), [](QWidget* a, QWidget* b) {
            return a->mapTo(page()->widget(), QPoint(0, 0)).y() < b->mapTo(page()->widget(), QPoint(0, 0)).y();
        });
        return fields;
    }
    // What a field shows.
    static QString shown(QWidget* w)
    {
        if (auto* box = qobject_cast<QComboBox*>(w))
            return box->currentText();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            return spin->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return memo->toPlainText();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (auto* list = qobject_cast<QListWidget*>(w))
            return QString::number(list->currentRow());
        return {};
    }
    // The unit's row as the file holds it, every column.
    QString storedUnit(int id) const
    {
        const QString columns =
            db.value("SELECT group_concat('quote(' || name || ')', \" || '|' || \") FROM pragma_table_info('daten')")
                .toString();
        return db.value(QStringLiteral("SELECT %1 FROM daten WHERE dat_Id = %2").arg(columns).arg(id)).toString();
    }
};

class EntryWheelOnScreen : public EntryWheelTest, public ::testing::WithParamInterface<QSize> {};

}  // namespace

TEST_P(EntryWheelOnScreen, ScrollingThePageOverEveryFieldChangesNothingAndAnotherUnitStoresNothing)
{
    const QSize screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(startOn(screen.width(), screen.height()));
    const QString stored = storedUnit(7);
    ASSERT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 7);
    // The user last clicked the navigator's list; then he reads the unit, the wheel under his
    // hand, the pointer on the fields as they pass.
    navigatorFrm->StringGrid1->setFocus(Qt::MouseFocusReason);
    const QList<QWidget*> fields = fieldsTopDown();
    ASSERT_GE(fields.size(), 20);
    QStringList before;
    for (QWidget* f : fields)
        before << shown(f);
    // Down over each field, then up over each, each notch scrolling the page short of its end.
    QScrollBar* bar = page()->verticalScrollBar();
    auto turnOver = [&](QWidget* f, int notches) {
        ShowInPage(page(), f);
        QWidget* under = WidgetUnderPointer(f);
        ASSERT_TRUE(under == f || f->isAncestorOf(under)) << f->objectName().toStdString();
        const int scrolled = bar->value();
        TurnWheel(f, notches);
        EXPECT_TRUE(bar->value() != scrolled || scrolled == (notches < 0 ? bar->maximum() : bar->minimum()))
            << f->objectName().toStdString();
    };
    for (QWidget* f : fields)
        turnOver(f, -1);
    for (int i = 0; i < 50 && bar->value() < bar->maximum(); ++i)
        TurnWheel(fields.last(), -1);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the page does not scroll to its bottom";
    SaveTestPicture(eingabe->grab(), QStringLiteral("entry-wheel/bottom-%1").arg(screen.width()));
    for (auto f = fields.rbegin(); f != fields.rend(); ++f)
        turnOver(*f, 1);
    for (int i = 0; i < 50 && bar->value() > 0; ++i)
        TurnWheel(fields.first(), 1);
    EXPECT_EQ(bar->value(), 0) << "the page does not scroll back to its top";
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(shown(fields[i]), before[i]) << fields[i]->objectName().toStdString();
    EXPECT_EQ(orvServer->daten.State(), dsBrowse);

    // Another unit chosen in the navigator: nothing asks, nothing is stored.
    navigatorFrm->StringGrid1->setFocus(Qt::MouseFocusReason);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(navigatorFrm->StringGrid1, &up);
    EXPECT_EQ(orvServer->daten.FieldByName("dat_Id")->AsInteger(), 6);
    EXPECT_EQ(storedUnit(7), stored);
}

INSTANTIATE_TEST_SUITE_P(Screens, EntryWheelOnScreen, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)),
                         [](const auto& screen) {
                             return std::to_string(screen.param.width()) + "x" + std::to_string(screen.param.height());
                         });

TEST_F(EntryWheelTest, AFieldWithTheFocusStepsAndOneWithoutItScrollsThePage)
{
    ASSERT_NO_FATAL_FAILURE(startOn(1920, 1080));
    const std::pair<QWidget*, std::function<QString()>> steppers[] = {
        {eingabe->DBLookupComboBox1, [] { return eingabe->DBLookupComboBox1->currentText(); }},
        {eingabe->DBLookupComboBox2, [] { return eingabe->DBLookupComboBox2->currentText(); }},
        {eingabe->DBLookupComboBox3, [] { return eingabe->DBLookupComboBox3->currentText(); }},
        {eingabe->DBLookupComboBox4, [] { return eingabe->DBLookupComboBox4->currentText(); }},
        {eingabe->DBDateTimePicker1, [] { return eingabe->DBDateTimePicker1->text(); }},
        {eingabe->DBDateTimePicker2, [] { return eingabe->DBDateTimePicker2->text(); }},
        {eingabe->DBComboBox1, [] { return eingabe->DBComboBox1->currentText(); }},
        {eingabe->DBComboBox2, [] { return eingabe->DBComboBox2->currentText(); }},
        {eingabe->DBComboBox3, [] { return eingabe->DBComboBox3->currentText(); }},
    };
    for (const auto& [field, value] : steppers)
        EXPECT_EQ(WheelOverControlProblem(page(), eingabe->DBEdit1, field, value), "");
    // Stepped with the focus, the unit is being edited, as after any change the user makes.
    EXPECT_EQ(orvServer->daten.State(), dsEdit);
    orvServer->daten.Cancel();
}
