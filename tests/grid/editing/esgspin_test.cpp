// The spin editor: limits, typed characters by the locale's separators, auto-repeat, the button
// pair's layout and direction, and the integer, date and time steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>
#include <stdexcept>

#include "grid/display/gridbeep.h"
#include "grid/editing/esgcombo.h"
#include "grid/editing/esgspin.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/qstringprinter.h"

namespace {

// Tests change the global FormatSettings, the beep hook and the clock; the fixture saves the
// settings and counts beeps in SetUp, then restores the settings and clears both hooks in
// TearDown.
class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSettings_ = FormatSettings();
        // Each beep adds one to beeps_; tests compare this count.
        SetGridBeepHook([this] { ++beeps_; });
    }
    void TearDown() override
    {
        FormatSettings() = savedSettings_;
        // The hook captures this fixture, so it is cleared before the fixture goes away; otherwise
        // a later beep would call into a destroyed object.
        SetGridBeepHook({});
        SetClock({});
    }

    // A window with the spin edit and a second edit to leave it for.
    struct Form {
        QWidget window;
        TEsgSpinEdit* spin;
        QLineEdit* other;
        Form()
        {
            auto* layout = new QVBoxLayout(&window);
            spin = new TEsgSpinEdit;
            other = new QLineEdit;
            layout->addWidget(spin);
            layout->addWidget(other);
            window.resize(160, 80);
            FocusWindowAt(&window, spin);
        }
        // Moving the focus to the other edit makes the spin lose the focus, which is when a typed
        // text is brought within the limits.
        void leave() { other->setFocus(Qt::TabFocusReason); }
    };

    static void sendKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }

    static void mouse(QWidget* w, QEvent::Type type)
    {
        // Always at the widget's centre; the release reports no button held.
        const QPointF pos = QRectF(w->rect()).center();
        QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    TFormatSettings savedSettings_;
    int beeps_ = 0;
};

}  // namespace

TEST_F(SpinEditTest, EqualLimitsMeanNoLimitAndLeavingClampsToTheLimits)
{
    // German settings: a decimal comma and dates as dd.mm.yyyy.
    FormatSettings() = GermanFormatSettings();
    TEsgSpinEdit spin;
    // Defaults: text "0", an integer maximum of 100, a float step of 0.1.
    EXPECT_EQ(spin.text(), QStringLiteral("0"));
    EXPECT_EQ(spin.MaxValue(), 100);
    EXPECT_DOUBLE_EQ(spin.IncrementFloat(), 0.1);

    // Equal limits of 0 and 0 mean no limit, so 500 stays; with 0 to 100, the same 500 is written
    // as 100.
    spin.SetMinValue(0);
    spin.SetMaxValue(0);
    spin.SetValue(500);
    EXPECT_EQ(spin.text(), QStringLiteral("500"));
    spin.SetMinValue(0);
    spin.SetMaxValue(100);
    spin.SetValue(500);
    EXPECT_EQ(spin.text(), QStringLiteral("100"));

    spin.SetSpinType(sptFloat);
    // Equal float limits of 5 and 5 also mean none; 500.5 shows with the German comma.
    spin.SetMinFloatValue(5);
    spin.SetMaxFloatValue(5);
    spin.SetFloatValue(500.5);
    EXPECT_EQ(spin.text(), QStringLiteral("500,5"));

    spin.SetSpinType(sptDate);
    const TDateTime later = EncodeDate(2031, 5, 17);
    spin.SetDateValue(later);
    EXPECT_EQ(spin.text(), QStringLiteral("17.05.2031")) << "date limits 0 and 0: none";
    spin.SetMinDateValue(EncodeDate(2020, 1, 1));
    spin.SetMaxDateValue(EncodeDate(2025, 12, 31));
    spin.SetDateValue(later);
    // With date limits set, a later date is written as the maximum.
    EXPECT_EQ(spin.text(), QStringLiteral("31.12.2025"));

    // A text typed beyond the limits is written back within them when the focus leaves.
    struct Case {
        TEsgSpinType type;
        QString typed;
        QString afterExit;
    };
    // setText writes the typed text as it stands, and only leaving the edit brings it within the
    // limits; "150,5" meets the float maximum still at its default, and "50" already lies within.
    const Case cases[] = {
        {sptNormal, QStringLiteral("150"), QStringLiteral("100")},
        {sptNormal, QStringLiteral("-3"), QStringLiteral("0")},
        {sptFloat, QStringLiteral("150,5"), QStringLiteral("100")},
        {sptDate, QStringLiteral("01.01.2019"), QStringLiteral("01.01.2020")},
        {sptNormal, QStringLiteral("50"), QStringLiteral("50")},
    };
    for (const Case& c : cases) {
        Form f;
        // Date limits are set on every case; they matter only to the date case.
        f.spin->SetMinDateValue(EncodeDate(2020, 1, 1));
        f.spin->SetMaxDateValue(EncodeDate(2025, 12, 31));
        f.spin->SetSpinType(c.type);
        f.spin->setText(c.typed);
        f.leave();
        EXPECT_EQ(f.spin->text(), c.afterExit) << c.typed.toStdString();
    }
}

TEST_F(SpinEditTest, UnreadableTextsReadAsTheirFallBacks)
{
    TEsgSpinEdit spin;
    spin.SetMinValue(7);
    spin.SetMinFloatValue(2.5);
    spin.SetMinDateValue(EncodeDate(2001, 2, 3));
    spin.setText(QStringLiteral("abc"));
    // "abc" cannot be read, so each getter falls back to its own minimum; the time reads 0.
    EXPECT_EQ(spin.Value(), 7);
    EXPECT_DOUBLE_EQ(spin.FloatValue(), 2.5) << "the float limit, not the integer one";
    EXPECT_DOUBLE_EQ(spin.DateValue(), EncodeDate(2001, 2, 3));
    EXPECT_DOUBLE_EQ(spin.TimeValue(), 0);
}

TEST_F(SpinEditTest, TypedCharactersByTheLocalesSeparators)
{
    struct Case {
        bool german;
        TEsgSpinType type;
        int precision;
        QString text;
        int selStart, selLength;
        QChar key;
        bool valid;
        const char* why;
    };
    // Backspace, Return and Escape as characters 8, 13 and 27.
    const QChar bs(8), cr(13), esc(27);
    // Precision 2 refuses a third decimal only with the caret after the separator and nothing
    // selected; precision 0 puts no cap on decimals. Only the locale's decimal separator is taken,
    // once, unless the one present is selected. A minus is taken only at the start and only once,
    // a time takes two separators, and a date takes only its own separator.
    const Case cases[] = {
        {false, sptFloat, 2, "1.25", 4, 0, '3', false, "two decimals, caret at the end"},
        {false, sptFloat, 2, "1.25", 1, 0, '3', true, "caret before the separator"},
        {false, sptFloat, 2, "1.25", 3, 1, '3', true, "a decimal selected"},
        {true, sptFloat, 2, "1,25", 4, 0, '3', false, "German: two decimals"},
        {true, sptFloat, 2, "1,25", 0, 0, '3', true, "German: caret at the start"},
        {false, sptFloat, 0, "1.5", 3, 0, '.', false, "a second decimal separator"},
        {false, sptFloat, 0, "1.5", 0, 3, '.', true, "the first one selected"},
        {false, sptFloat, 0, "15", 2, 0, ',', false, "US thousand separator"},
        {true, sptFloat, 0, "15", 2, 0, '.', false, "German thousand separator"},
        {true, sptFloat, 0, "15", 2, 0, ',', true, "German decimal separator"},
        {false, sptFloat, 0, "15", 2, 0, esc, true, "Escape in a float"},
        {false, sptFloat, 0, "15", 2, 0, cr, false, "Return"},
        {false, sptNormal, 0, "-5", 0, 0, '-', false, "a second minus"},
        {false, sptNormal, 0, "-5", 0, 1, '-', true, "the minus selected"},
        {false, sptNormal, 0, "5", 1, 0, '-', false, "minus after the start"},
        {false, sptNormal, 0, "5", 0, 0, '-', true, "minus at the start"},
        {false, sptNormal, 0, "5", 1, 0, '7', true, "a digit"},
        {false, sptNormal, 0, "5", 1, 0, bs, true, "Backspace"},
        {false, sptNormal, 0, "5", 1, 0, 'a', false, "a letter"},
        {false, sptNormal, 0, "5", 1, 0, '.', false, "a separator in an integer"},
        {false, sptNormal, 0, "5", 1, 0, cr, false, "Return in an integer"},
        {false, sptNormal, 0, "5", 1, 0, esc, false, "Escape in an integer"},
        {true, sptNormal, 0, "5", 1, 0, ',', false, "German separator in an integer"},
        {true, sptTime, 0, "12:30", 5, 0, ':', true, "a second time separator"},
        {true, sptTime, 0, "12:30:", 6, 0, ':', false, "a third time separator"},
        {true, sptTime, 0, "12", 2, 0, '.', false, "German date separator in a time"},
        {false, sptTime, 0, "12", 2, 0, '/', false, "US date separator in a time"},
        {false, sptDate, 0, "1/2", 3, 0, '/', true, "date separator in a date"},
        {false, sptDate, 0, "1/2", 3, 0, ':', false, "time separator in a date"},
    };
    for (const Case& c : cases) {
        FormatSettings() = c.german ? GermanFormatSettings() : USFormatSettings();
        TEsgSpinEdit spin;
        spin.SetSpinType(c.type);
        spin.SetPrecision(c.precision);
        spin.setText(c.text);
        // setCursorPosition would clear a selection, so it is called only when the case has none.
        spin.setSelection(c.selStart, c.selLength);
        if (c.selLength == 0)
            spin.setCursorPosition(c.selStart);
        EXPECT_EQ(spin.IsValidChar(c.key), c.valid) << c.why;
    }

    // Read only by the buttons: every character is refused, Backspace still taken.
    FormatSettings() = USFormatSettings();
    // An edit set not to be edited refuses digits but still reports Backspace as valid.
    TEsgSpinEdit locked;
    locked.SetEditorEnabled(false);
    EXPECT_FALSE(locked.IsValidChar(QLatin1Char('5')));
    EXPECT_TRUE(locked.IsValidChar(bs));
}

TEST_F(SpinEditTest, RefusedKeysBeepOnceEachAndLeaveTheTextAlone)
{
    FormatSettings() = GermanFormatSettings();
    Form f;
    // The text starts empty, so the result shows exactly which keys went in.
    f.spin->setText(QString());
    // "1" and "2" go in. The letter, Return, Escape, the comma (a German decimal separator in an
    // integer) and the emoji are refused, which gives 5 beeps and "12".
    const struct {
        int key;
        QString text;
    } keys[] = {{Qt::Key_1, "1"},
                {Qt::Key_A, "a"},
                {Qt::Key_Return, "\r"},
                {Qt::Key_Escape, "\x1b"},
                {Qt::Key_2, "2"},
                {Qt::Key_Comma, ","},
                {0, QString::fromUcs4(U"\U0001F600")}};
    // The emoji has key code 0; its text is a surrogate pair, which is checked as one character.
    for (const auto& k : keys)
        sendKey(f.spin, k.key, k.text);
    EXPECT_EQ(f.spin->text(), QStringLiteral("12"));
    EXPECT_EQ(beeps_, 5) << "a character beyond U+FFFF is checked too";
    // Refused, Return and Escape still go on to the window's default and cancel buttons.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(f.spin, &escape);
    EXPECT_FALSE(escape.isAccepted());

    // The keypad's decimal key types the locale's separator when asked to.
    f.spin->SetSpinType(sptFloat);
    f.spin->setText(QStringLiteral("1"));
    f.spin->setCursorPosition(1);
    // In German a point is the thousand separator, so the keypad's point is refused until the
    // Excel-style setting makes it type ','.
    sendKey(f.spin, Qt::Key_Period, ".", Qt::KeypadModifier);
    EXPECT_EQ(f.spin->text(), QStringLiteral("1")) << "a point is the German thousand separator";
    f.spin->SetExcelStyleDecimalSeparator(true);
    sendKey(f.spin, Qt::Key_Period, ".", Qt::KeypadModifier);
    EXPECT_EQ(f.spin->text(), QStringLiteral("1,"));

    // With the editor disabled only the buttons and step keys change the text.
    f.spin->SetSpinType(sptNormal);
    // With the editor disabled, Delete and paste leave "5", while Up and PageUp each step by 1,
    // giving 7.
    f.spin->SetEditorEnabled(false);
    f.spin->SetValue(5);
    QApplication::clipboard()->setText(QStringLiteral("77"));
    f.spin->setCursorPosition(0);
    sendKey(f.spin, Qt::Key_Delete);
    sendKey(f.spin, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(f.spin->text(), QStringLiteral("5"));
    sendKey(f.spin, Qt::Key_Up);
    sendKey(f.spin, Qt::Key_PageUp);
    EXPECT_EQ(f.spin->text(), QStringLiteral("7"));
    // Nor do a drop or what an input method commits.
    QMimeData dropped;
    dropped.setText(QStringLiteral("9"));
    auto drop = [&] {
        QDragEnterEvent enter(QPoint(2, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.spin, &enter);
        QDropEvent e(QPointF(2, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.spin, &e);
    };
    auto commit = [&](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(f.spin, &e);
    };
    // Counting from here: a drop is ignored without a beep, while a committed "3" is checked like
    // a typed key and beeps once.
    const int beepsBefore = beeps_;
    drop();
    commit(QStringLiteral("3"));
    EXPECT_EQ(f.spin->text(), QStringLiteral("7"));
    EXPECT_EQ(beeps_, beepsBefore + 1) << "the committed character is refused as a typed one";

    f.spin->SetEditorEnabled(true);
    // With everything selected, the pasted "77" replaces "7".
    f.spin->selectAll();
    sendKey(f.spin, Qt::Key_V, "\x16", Qt::ControlModifier);
    EXPECT_EQ(f.spin->text(), QStringLiteral("77"));
    f.spin->setCursorPosition(2);
    // Each committed character is checked on its own: 4 and 5 go in, 'x' beeps, giving "7745" and
    // a second beep since the count was taken.
    commit(QStringLiteral("4x5"));
    EXPECT_EQ(f.spin->text(), QStringLiteral("7745")) << "a committed letter is refused, the digits typed";
    EXPECT_EQ(beeps_, beepsBefore + 2);
    // Where the drop lands depends on the drop point, so only the number of 9s is checked.
    drop();
    EXPECT_EQ(f.spin->text().count(QLatin1Char('9')), 1) << "with the editor enabled a drop goes in";
}

TEST_F(SpinEditTest, ReturnMovesOnWhenReturnIsTab)
{
    Form f;
    int keyDowns = 0;
    f.spin->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { keyDowns += key == Qt::Key_Tab; };
    // With ReturnIsTab, Return is handed on as Tab: OnKeyDown sees Key_Tab, the focus moves on,
    // and there is no beep, though the earlier test beeped for a Return.
    f.spin->SetReturnIsTab(true);
    sendKey(f.spin, Qt::Key_Return, "\r");
    // Lets any posted focus change run before hasFocus is checked.
    QApplication::processEvents();
    EXPECT_TRUE(f.other->hasFocus());
    EXPECT_EQ(keyDowns, 1) << "the handler sees Tab";
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SpinEditTest, HeldButtonStepsOnPressAt400MsThenEvery100Ms)
{
    TEsgSpinEdit spin;
    TExtTimerSpeedButton* up = spin.Button()->UpButton();
    // Gives the pair a size, so a press at the up button's centre falls on it.
    spin.Button()->resize(15, 30);
    mouse(up, QEvent::MouseButtonPress);
    // The press steps at once and starts the repeat timer at 400 ms; each expiry after that steps
    // again and sets the interval to 100 ms.
    EXPECT_EQ(spin.Value(), 1) << "one step on the press";
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->isActive());
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    // The expiry is called directly, so the test does not wait for real time.
    up->RepeatTimerExpired();
    EXPECT_EQ(spin.Value(), 2);
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    up->RepeatTimerExpired();
    up->RepeatTimerExpired();
    EXPECT_EQ(spin.Value(), 4);
    mouse(up, QEvent::MouseButtonRelease);
    EXPECT_FALSE(up->RepeatTimer()->isActive());
    // After the release the timer is stopped, and an expiry that comes anyway does not step.
    up->RepeatTimerExpired();
    EXPECT_EQ(spin.Value(), 4) << "no step after the release";

    // A click that raises stops the repeat and the error goes on.
    mouse(up, QEvent::MouseButtonPress);
    // OnClick is replaced after the press, so the next expiry throws; the timer is stopped and the
    // exception goes on out of RepeatTimerExpired.
    up->OnClick = [](QObject*) { throw std::runtime_error("step failed"); };
    EXPECT_THROW(up->RepeatTimerExpired(), std::runtime_error);
    EXPECT_FALSE(up->RepeatTimer()->isActive());
    mouse(up, QEvent::MouseButtonRelease);
}

TEST_F(SpinEditTest, ButtonPairLayoutAndDirection)
{
    TEsgSpinButton pair;
    // Width 10 is raised to 15. Up takes rows 0 to 11 (12 high) and down starts at 11, 14 high, so
    // 12 + 14 - 1 = 25.
    pair.SetBounds(0, 0, 10, 25);
    EXPECT_EQ(pair.size(), QSize(15, 25)) << "at least 15 wide";
    EXPECT_EQ(pair.UpButton()->geometry(), QRect(0, 0, 15, 12));
    EXPECT_EQ(pair.DownButton()->geometry(), QRect(0, 11, 15, 14)) << "overlapping by a pixel";
    // Side by side at height 20, the pair is 20 wide; down is at x 0 and up at x 11, each 10 wide,
    // with left and right arrows.
    pair.SetDirection(spHorizontal);
    pair.SetBounds(0, 0, 10, 20);
    EXPECT_EQ(pair.size(), QSize(20, 20));
    EXPECT_EQ(pair.DownButton()->geometry(), QRect(0, 0, 10, 20));
    EXPECT_EQ(pair.UpButton()->geometry(), QRect(11, 0, 10, 20));
    EXPECT_EQ(pair.DownButton()->ArrowKind(), TExtTimerSpeedButton::akLeft);
    EXPECT_EQ(pair.UpButton()->ArrowKind(), TExtTimerSpeedButton::akRight);

    // Side by side in the edit: the left button steps down, the right one up; the keys step too.
    Form f;
    // A minimum of -100 lets the down step go below 0.
    f.spin->SetMinValue(-100);
    f.spin->SetDirection(spHorizontal);
    TEsgSpinButton* buttons = f.spin->Button();
    EXPECT_EQ(buttons->width(), 20);
    EXPECT_LT(buttons->DownButton()->x(), buttons->UpButton()->x());
    // One click down gives -1, two clicks up give 1.
    mouse(buttons->DownButton(), QEvent::MouseButtonPress);
    mouse(buttons->DownButton(), QEvent::MouseButtonRelease);
    EXPECT_EQ(f.spin->Value(), -1);
    mouse(buttons->UpButton(), QEvent::MouseButtonPress);
    mouse(buttons->UpButton(), QEvent::MouseButtonRelease);
    mouse(buttons->UpButton(), QEvent::MouseButtonPress);
    mouse(buttons->UpButton(), QEvent::MouseButtonRelease);
    EXPECT_EQ(f.spin->Value(), 1);
    EXPECT_TRUE(f.spin->hasFocus()) << "a press gives the focus to the edit";
    const struct {
        int key;
        int value;
    } steps[] = {{Qt::Key_Up, 2}, {Qt::Key_PageUp, 3}, {Qt::Key_Down, 2}, {Qt::Key_PageDown, 1}};
    for (const auto& s : steps) {
        sendKey(f.spin, s.key);
        EXPECT_EQ(f.spin->Value(), s.value);
    }
    // The buttons stand inside the edit at its right edge and the text keeps clear of them.
    EXPECT_EQ(buttons->geometry().right() + 1, f.spin->width() - 3);
    EXPECT_GE(f.spin->textMargins().right(), buttons->width() + 2);
    // Read-only, the keys no longer step.
    f.spin->setReadOnly(true);
    sendKey(f.spin, Qt::Key_Up);
    EXPECT_EQ(f.spin->Value(), 1) << "nothing steps while read-only";
}

TEST_F(SpinEditTest, IntegerStepsStopAtTheIntegerLimits)
{
    TEsgSpinEdit spin;
    spin.SetMinValue(0);
    spin.SetMaxValue(0);
    spin.SetIncrement(10);
    // With no limits, an integer step of 10 from max - 3 stops at max instead of overflowing; the
    // same holds at the minimum.
    spin.SetValue(std::numeric_limits<int>::max() - 3);
    spin.UpClick(&spin);
    EXPECT_EQ(spin.Value(), std::numeric_limits<int>::max());
    spin.SetValue(std::numeric_limits<int>::min() + 3);
    spin.DownClick(&spin);
    EXPECT_EQ(spin.Value(), std::numeric_limits<int>::min());
    FormatSettings() = USFormatSettings();
    spin.SetSpinType(sptFloat);
    spin.SetPrecision(2);
    spin.SetMinFloatValue(0);
    spin.SetMaxFloatValue(10);
    // 9.95 plus 0.1 is 10.05, which the float maximum brings back to 10, shown with two decimals.
    spin.SetFloatValue(9.95);
    spin.UpClick(&spin);
    EXPECT_EQ(spin.text(), QStringLiteral("10.00")) << "float steps stop at the float limits";
}

TEST_F(SpinEditTest, DateStepsByThePartTheCaretIsIn)
{
    struct Case {
        bool isoFormat;
        QString text;
        int caret;
        int sign;
        QString result;
    };
    // The caret picks the part in dd.mm.yyyy: 0 to 2 the day, 3 to 5 the month, 8 to 10 the year.
    // A month or year step brings the day back to the last day of the new month, so 31.01 plus a
    // month is 28.02.
    const Case cases[] = {
        {false, "15.03.2025", 1, 1, "16.03.2025"},  // day part
        {false, "31.01.2025", 4, 1, "28.02.2025"},  // month part: the month's last day
        {false, "29.02.2024", 8, 1, "28.02.2025"},  // year part into a common year
        {false, "29.02.2024", 10, -1, "28.02.2023"},
        {false, "31.03.2025", 3, -1, "28.02.2025"},
        {false, "01.01.2025", 0, -1, "31.12.2024"},
        // Year first counts as month first: the first part steps months, the second days.
        {true, "2025-01-31", 1, 1, "2025-02-28"},
        {true, "2025-01-31", 6, 1, "2025-02-01"},
        {true, "2025-01-31", 9, 1, "2026-01-31"},
        // Steps that would leave the calendar change nothing (and raise nothing).
        {false, "31.12.9999", 1, 1, "31.12.9999"},
        {false, "31.12.9999", 4, 1, "31.12.9999"},
        {false, "31.12.9999", 8, 1, "31.12.9999"},
        {false, "01.01.0001", 0, -1, "01.01.0001"},
        {false, "01.01.0001", 3, -1, "01.01.0001"},
    };
    for (const Case& c : cases) {
        FormatSettings() = GermanFormatSettings();
        if (c.isoFormat) {
            // A year-first format with '-' as separator, set on top of the German settings.
            FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
            FormatSettings().DateSeparator = QLatin1Char('-');
        }
        TEsgSpinEdit spin;
        spin.SetSpinType(sptDate);
        spin.setText(c.text);
        spin.setCursorPosition(c.caret);
        if (c.sign > 0)
            spin.UpClick(&spin);
        else
            spin.DownClick(&spin);
        EXPECT_EQ(spin.text(), c.result) << c.text.toStdString() << " caret " << c.caret;
        // The caret stays where it was after the step.
        EXPECT_EQ(spin.cursorPosition(), c.caret) << "the caret stays";
    }

    const TDateTime now = EncodeDate(2026, 12, 11) + EncodeTime(9, 30, 0, 0);
    // A fixed clock; the lambda holds its own copy of now, and TearDown clears the clock.
    SetClock([now] { return now; });
    TEsgSpinEdit spin;
    spin.SetSpinType(sptDate);
    spin.setText(QStringLiteral("0"));
    // The text "0" is expected to read as the clock's value, 09:30 included.
    EXPECT_DOUBLE_EQ(spin.DateValue(), now);
}

TEST_F(SpinEditTest, TimeStepsWrapWithinTheDay)
{
    FormatSettings() = GermanFormatSettings();
    struct Case {
        QString text;
        int caret;
        int sign;
        QString result;
    };
    // The caret picks hours (0 to 2), minutes (3 to 5) or seconds (6 to 8), and the step carries
    // through the whole time and wraps within the day: 00:00:00 less a minute is 23:59:00, and
    // 23:59:59 plus a second is 00:00:00.
    const Case cases[] = {
        {"23:30:00", 0, 1, "00:30:00"},  {"00:10:00", 2, -1, "23:10:00"}, {"00:10:00", 4, -1, "00:09:00"},
        {"00:00:00", 5, -1, "23:59:00"}, {"00:10:00", 7, 1, "00:10:01"},  {"23:59:59", 8, 1, "00:00:00"},
    };
    for (const Case& c : cases) {
        TEsgSpinEdit spin;
        spin.SetSpinType(sptTime);
        spin.setText(c.text);
        spin.setCursorPosition(c.caret);
        if (c.sign > 0)
            spin.UpClick(&spin);
        else
            spin.DownClick(&spin);
        EXPECT_EQ(spin.text(), c.result) << c.text.toStdString() << " caret " << c.caret;
        // The time never goes below 0, even after wrapping back over midnight.
        EXPECT_GE(spin.TimeValue(), 0.0);
    }
}

TEST_F(SpinEditTest, SpinTypeAndPrecisionRewriteTheText)
{
    FormatSettings() = USFormatSettings();
    TEsgSpinEdit spin;
    // Setting the type rewrites the text: "007" becomes "7", precision 2 gives "7.00", one 0.1
    // step gives "7.10", and precision 0 writes "7.1".
    spin.setText(QStringLiteral("007"));
    spin.SetSpinType(sptNormal);
    EXPECT_EQ(spin.text(), QStringLiteral("7"));
    spin.SetSpinType(sptFloat);
    spin.SetPrecision(2);
    EXPECT_EQ(spin.text(), QStringLiteral("7.00"));
    spin.UpClick(&spin);
    EXPECT_EQ(spin.text(), QStringLiteral("7.10"));
    spin.SetPrecision(0);
    EXPECT_EQ(spin.text(), QStringLiteral("7.1"));
}

TEST_F(SpinEditTest, TabReachesTheEditorsButNotTheSpinButtons)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* spin = new TEsgSpinEdit;
    auto* combo = new TESGComboBox;
    auto* last = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(spin), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(last)})
        layout->addWidget(w);
    // Tab is expected to visit first, spin, combo and last, with no stop on the spin buttons.
    EXPECT_EQ(KeyboardWalkProblem(&window, {first, spin, combo, last}), "");
}
