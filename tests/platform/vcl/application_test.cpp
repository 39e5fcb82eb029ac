// Exceptions that leave an event handler reach the error box; EAbort stays silent. Alt keys reach
// the controls as commands, never as text; read-only edits look read-only; the wheel steps only
// the control with the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/vcl/application.h"
#include "platform/vcl/datetimepicker.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/mousewheel.h"

namespace {

// Runs its action from event() only for QEvent::User, so a sent user event throws from inside the
// application's dispatch, the way a real event handler would.
class ThrowingObject : public QObject {
public:
    std::function<void()> action;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            action();
            return true;
        }
        return QObject::event(e);
    }
};

// Swaps in a presenter that only records each message and restores the previous one on
// destruction. Each loop pass therefore starts with an empty list, and later tests get the usual
// presenter back.
struct PresenterRecorder {
    QStringList shown;
    ExceptionPresenter previous;
    PresenterRecorder()
    {
        // SetExceptionPresenter returns the presenter it replaces; keeping it is what lets the
        // destructor put it back.
        previous = SetExceptionPresenter([this](const QString& m) { shown << m; });
    }
    ~PresenterRecorder() { SetExceptionPresenter(previous); }
};

}  // namespace

TEST(ApplicationErrors, ExceptionInHandlerShowsErrorBoxAndLoopGoesOn)
{
    // The test main runs a TApplication, so events go through its notify as in the program.
    struct Cases {
        std::function<void()> action;
        QStringList expected;
    } cases[] = {
        {[] { throw Exception(QStringLiteral("Fehler beim Öffnen der Datenbank. ")); },
         {QStringLiteral("Fehler beim Öffnen der Datenbank. ")}},
        {[] { throw EConvertError(QStringLiteral("'12a' ist kein gültiger Integerwert")); },
         {QStringLiteral("'12a' ist kein gültiger Integerwert")}},
        {[] { Abort(); }, {}},
        {[] { throw std::runtime_error("kaputt"); }, {QStringLiteral("kaputt")}},
    };
    // In every case the exception must not leave sendEvent. The expected list then shows what was
    // presented: nothing for Abort, and the message text exactly once for each other case,
    // including a plain std::runtime_error.
    for (auto& c : cases) {
        PresenterRecorder rec;
        ThrowingObject obj;
        obj.action = c.action;
        // sendEvent delivers synchronously, so an event and receiver on the stack outlive the
        // delivery.
        QEvent ev(QEvent::User);
        EXPECT_NO_THROW(QApplication::sendEvent(&obj, &ev));
        EXPECT_EQ(rec.shown, c.expected);
    }
}

TEST(ApplicationErrors, AbortIsSilentException)
{
    try {
        Abort();
        FAIL();
    } catch (const Exception& e) {
        // Catching it as Exception while its dynamic type is EAbort lets generic handlers catch an
        // abort and still tell it apart; the cast is null for any other Exception.
        EXPECT_NE(dynamic_cast<const EAbort*>(&e), nullptr);
    }
}

namespace {

// Reads back the text of whichever of the three edit kinds received the key; a widget that is
// neither a memo nor a combo box is read as a QLineEdit.
QString typedText(QWidget* w)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentText();
    return static_cast<QLineEdit*>(w)->text();
}

void pressKey(QWidget* to, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    // The event carries the character that Alt would otherwise produce, so a control that inserted
    // event text on Alt would show it in typedText.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
}

}  // namespace

TEST(ApplicationKeys, AltWithAKeyIsACommandAndNeverTextWhileAltGrTypes)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit;
    auto* memo = new QPlainTextEdit;
    auto* box = new QComboBox;
    box->setEditable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{line, memo, box})
        layout->addWidget(w);
    window.show();
    // Activating the window lets setFocus take effect, so focusWidget() reports the field just
    // focused.
    QApplication::setActiveWindow(&window);
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        QString typed;
    } keys[] = {
        {"Alt+X", Qt::Key_X, Qt::AltModifier, "x", ""},
        {"Alt+Shift+X", Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, "X", ""},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", ""},
        {"AltGr+Q as Ctrl+Alt", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "@"},
        {"AltGr+Q with the AltGr modifier", Qt::Key_At, Qt::GroupSwitchModifier, "@", "@"},
        {"Shift+X", Qt::Key_X, Qt::ShiftModifier, "X", "X"},
    };
    // Every key goes to every field. All three are cleared first, so text left by an earlier key
    // or field cannot be mistaken for this key's result.
    for (QWidget* field : std::initializer_list<QWidget*>{line, memo, box}) {
        for (const auto& k : keys) {
            line->clear();
            memo->clear();
            box->setEditText(QString());
            field->setFocus();
            // The key goes to the widget Qt reports as focused, as the application would deliver
            // it, rather than straight to the field.
            pressKey(QApplication::focusWidget(), k.key, k.mods, k.text);
            EXPECT_EQ(typedText(field), k.typed) << field->metaObject()->className() << ", " << k.name;
        }
    }
}

TEST(ApplicationKeys, AnOpenMenuStillPicksItsItemByTheLetterWithAlt)
{
    // The menu bar's and the buttons' mnemonics are short-cuts, matched before a key is delivered;
    // an open menu matches its items by the key's letter.
    QMenu menu;
    // The ampersand makes D this item's letter. The counter below records triggered emissions, so
    // 1 means exactly one activation.
    QAction* open = menu.addAction(QStringLiteral("&Datei öffnen"));
    menu.addAction(QStringLiteral("&Beenden"));
    int opened = 0;
    QObject::connect(open, &QAction::triggered, [&] { ++opened; });
    menu.popup(QPoint(100, 100));
    pressKey(&menu, Qt::Key_D, Qt::AltModifier, QStringLiteral("d"));
    EXPECT_EQ(opened, 1);
}

TEST(ApplicationLooks, AReadOnlyEditShowsTheWindowsFaceAsLongAsItIsReadOnly)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editable = new QLineEdit;
    auto* readOnly = new QLineEdit;
    // Made read-only before the window is shown, so the look must already be right at first show.
    readOnly->setReadOnly(true);  // as a window's .ui file sets it, before the window is shown
    const QColor info(0xFF, 0xFF, 0xE1);
    auto colour = [&](QLineEdit* e) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, info);
        e->setPalette(p);
    };
    // The same custom Base colour is applied before read-only here and after it on colouredLater.
    // This checks that neither order loses an explicit colour.
    auto* ownColour = new QLineEdit;  // coloured, then made read-only
    colour(ownColour);
    ownColour->setReadOnly(true);
    auto* colouredLater = new QLineEdit;  // read-only from its .ui file, coloured by the window
    colouredLater->setReadOnly(true);
    colour(colouredLater);
    for (QWidget* w : std::initializer_list<QWidget*>{editable, readOnly, ownColour, colouredLater})
        layout->addWidget(w);
    window.show();

    // face is the window's Window colour and white its Base colour. The assertion guarantees the
    // checks below can actually tell a read-only edit from an editable one.
    const QColor face = window.palette().color(QPalette::Window);
    const QColor white = window.palette().color(QPalette::Base);
    ASSERT_NE(face, white);
    auto base = [](QLineEdit* e, QPalette::ColorGroup g = QPalette::Active) {
        return e->palette().color(g, QPalette::Base);
    };
    EXPECT_EQ(base(editable), white);
    EXPECT_EQ(base(readOnly), face);
    // The read-only look follows each colour group, so an inactive window shows the inactive face,
    // not the active one.
    EXPECT_EQ(base(readOnly, QPalette::Inactive), window.palette().color(QPalette::Inactive, QPalette::Window));
    EXPECT_EQ(base(ownColour), info);
    EXPECT_EQ(base(colouredLater), info);

    // Toggling after show checks that the look tracks the current read-only state, not just the
    // state at creation.
    editable->setReadOnly(true);
    readOnly->setReadOnly(false);
    ownColour->setReadOnly(false);
    EXPECT_EQ(base(editable), face);
    EXPECT_EQ(base(readOnly), white);
    // Leaving read-only keeps a colour the edit set itself.
    EXPECT_EQ(base(ownColour), info);
    // Editable again, it follows the window's colours as any edit.
    QPalette pink = window.palette();
    pink.setColor(QPalette::Base, Qt::magenta);
    window.setPalette(pink);
    // Only Base changes to magenta here, so the editable edit follows it. Going read-only again
    // yields face, because the Window colour is untouched.
    EXPECT_EQ(base(readOnly), QColor(Qt::magenta));
    readOnly->setReadOnly(true);
    EXPECT_EQ(base(readOnly), face);
}

TEST(ApplicationWheel, AControlWithoutTheFocusPassesTheWheelToThePageAndOneWithItSteps)
{
    // Five items with index 2 selected leave room for the wheel to step either way.
    const QStringList items = {"trocken", "sonnig", "bewölkt", "Regen", "Schnee"};
    auto* combo = new QComboBox;
    combo->addItems(items);
    combo->setCurrentIndex(2);
    auto* editable = new QComboBox;
    editable->setEditable(true);
    editable->addItems(items);
    editable->setCurrentIndex(2);
    auto* date = new TDateTimePicker;
    date->SetDateTime(EncodeDate(2024, 3, 14));
    auto* emptyTime = new TDateTimePicker;  // the start time of a unit entered without one
    emptyTime->SetKind(dtkTime);
    emptyTime->SetNull();
    auto* spin = new QSpinBox;
    spin->setValue(50);
    auto* calendar = new QCalendarWidget;
    calendar->setSelectedDate(QDate(2024, 3, 14));
    auto* tabs = new QTabBar;
    for (const char* t : {"Einheit", "Zwischenzeit", "Explorer"})
        tabs->addTab(QString::fromLatin1(t));
    tabs->setCurrentIndex(1);
    ScrollingPage page({combo, editable, date, emptyTime, spin, calendar, tabs});
    // Builds one reader per picker. A null picker reads as the fixed word, so any value the wheel
    // gives an empty picker shows up as a change.
    auto pickerText = [](TDateTimePicker* p) {
        return [p] { return p->IsNull() ? QStringLiteral("leer") : p->text(); };
    };
    const std::pair<QWidget*, std::function<QString()>> controls[] = {
        {combo, [combo] { return combo->currentText(); }},
        {editable, [editable] { return editable->currentText(); }},
        {date, pickerText(date)},
        {emptyTime, pickerText(emptyTime)},
        {spin, [spin] { return spin->text(); }},
        {calendar,
         [calendar] {  // the wheel turns the month shown
             // The wheel can change the month shown without touching the selected date, so the
             // reader combines both.
             return QStringLiteral("%1-%2 %3")
                 .arg(calendar->yearShown())
                 .arg(calendar->monthShown())
                 .arg(calendar->selectedDate().toString(Qt::ISODate));
         }},
        {tabs, [tabs] { return QString::number(tabs->currentIndex()); }},
    };
    // Each control is checked with its own reader; an empty string means WheelOverControlProblem
    // found nothing wrong.
    for (const auto& [control, value] : controls)
        EXPECT_EQ(WheelOverControlProblem(page.area, page.field, control, value), "");
}
