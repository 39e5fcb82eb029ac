/*
 * Turns a key string into a list of key strokes and plays them to the focused widget as Qt key
 * events. Parser::run walks the string once, character by character, handling modifier signs,
 * groups, Enter and the brace forms, and appends strokes to its result. held_ and group_ decide
 * when held modifiers get their key-up strokes. characterKey and the key-name table turn
 * characters and names into virtual-key codes, and qtKey maps those codes back to Qt keys at
 * delivery. SendKeys shows the parser's messages first, then replays the strokes, rebuilding the
 * modifier state from the strokes themselves.
 */
#include "analysis/sndkey32.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/rtl/sysutils.h"
#include "platform/vcl/dialogs.h"

namespace {

// A name of a brace form and its virtual-key code; several names share a code, e.g. BACKSPACE,
// BKSP and BS all give 8.
struct KeyName {
    const char* Name;
    int Code;
};

// KeyNameCode compares exactly, so the names must stay in capitals to match the upper-cased names
// brace() looks up.
constexpr KeyName kKeyNames[] = {
    {"BACKSPACE", 8}, {"BKSP", 8},    {"BS", 8},           {"BREAK", 3},     {"CAPSLOCK", 20}, {"CLEAR", 12},
    {"DEL", 46},      {"DELETE", 46}, {"DOWN", 40},        {"END", 35},      {"ENTER", 13},    {"ESC", 27},
    {"ESCAPE", 27},   {"F1", 112},    {"F2", 113},         {"F3", 114},      {"F4", 115},      {"F5", 116},
    {"F6", 117},      {"F7", 118},    {"F8", 119},         {"F9", 120},      {"F10", 121},     {"F11", 122},
    {"F12", 123},     {"F13", 124},   {"F14", 125},        {"F15", 126},     {"F16", 127},     {"HELP", 47},
    {"HOME", 36},     {"INS", 45},    {"LEFT", 37},        {"NUMLOCK", 144}, {"PGDN", 34},     {"PGUP", 33},
    {"PRTSC", 42},    {"RIGHT", 39},  {"SCROLLLOCK", 145}, {"TAB", 9},       {"UP", 38},
};

// The keys sent with the extended flag: 33 to 40 (the page keys, End, Home and the arrows), 45
// Insert and 46 Delete.
bool isExtended(int vk)
{
    return (vk >= 33 && vk <= 40) || vk == 45 || vk == 46;
}

// A character through the keyboard layout: its virtual key and shift state (1 Shift). Letters,
// digits, the printable ASCII characters and the German letters of the layout have keys; other
// characters have none.
bool characterKey(QChar c, int& vk, int& shift)
{
    const ushort u = c.unicode();
    shift = 0;
    // Lower-case letters map to their capital's code without Shift: 'a' gives vk 65, shift 0.
    if (u >= 'a' && u <= 'z') {
        vk = u - 'a' + 'A';
        return true;
    }
    // Capitals take the same code with Shift, so 'A' is sent as Shift down, 65 down, 65 up, Shift
    // up.
    if (u >= 'A' && u <= 'Z') {
        vk = u;
        shift = 1;
        return true;
    }
    if (u >= '0' && u <= '9') {
        vk = u;
        return true;
    }
    if (u == ' ') {
        vk = 32;
        return true;
    }
    static const QString shifted = QStringLiteral("!\"§$%&/()=?`*'>;:_°ÄÖÜ");
    static const QString plain = QStringLiteral("#+,-.<^´ßäöü~@€{}[]\\|");
    // Listed characters and any remaining printable ASCII get a code above 0x100, so qtKey falls
    // through to the character itself; Shift follows membership of the shifted list only, so '!'
    // gets shift 1 and '#' gets 0.
    if (shifted.contains(c) || plain.contains(c) || (u > 32 && u < 127)) {
        vk = 0x100 + u;  // no virtual key of its own here: the character is what is typed
        shift = shifted.contains(c) ? 1 : 0;
        return true;
    }
    return false;
}

// r_ and held_ accumulate over the whole run, so ParseSendKeys builds a fresh parser for each
// string.
class Parser {
public:
    TSendKeysResult run(const QString& keys)
    {
        r_.Ok = false;
        if (keys.isEmpty())
            return r_;
        int i = 0;
        const int n = int(keys.size());
        while (i < n) {
            const QChar c = keys[i];
            switch (c.unicode()) {
            // The modifier goes down at once; outside a group the next key's afterKey releases it,
            // so "+a" gives Shift down, A down, A up, Shift up.
            case '+':
                hold(VK_SHIFT_KEY);
                ++i;
                break;
            case '^':
                hold(VK_CONTROL_KEY);
                ++i;
                break;
            case '%':
                hold(VK_MENU_KEY);
                ++i;
                break;
            // Inside a group afterKey releases nothing, so modifiers pressed before it stay down
            // for every key: "+(ab)" holds Shift over both letters and ")" lets it go.
            case '(':
                group_ = true;
                ++i;
                break;
            case ')':
                group_ = false;
                releaseHeld();
                ++i;
                break;
            case '~':
                sendKey(13, 0, 1, QChar(u'\r'));
                afterKey();
                ++i;
                break;
            case '{':
                // "{{}" types one '{' with Shift; all three characters are consumed together.
                if (i + 1 < n && keys[i + 1] == QLatin1Char('{')) {
                    sendKey(219, 1, 1, QLatin1Char('{'));
                    afterKey();
                    i += 3;
                    break;
                }
                if (!brace(keys, i))
                    return stop();
                break;
            // A character without a key only adds a message and is skipped; the rest of the string
            // is still processed.
            default: {
                int vk = 0, shift = 0;
                if (characterKey(c, vk, shift)) {
                    sendKey(vk, shift, 1, c);
                    afterKey();
                } else {
                    r_.Messages << QStringLiteral("Invalid KeyName");
                }
                ++i;
                break;
            }
            }
        }
        // Ok is true whenever no unclosed brace stopped the loop, even if characters were skipped
        // with messages.
        r_.Ok = true;
        if (!group_)
            releaseHeld();
        return r_;
    }

private:
    // "{name}" or "{name n}" at i; false when no closing brace follows.
    bool brace(const QString& keys, int& i)
    {
        // The name runs to the first '}' after the opening brace; with none left the caller stops
        // the whole string.
        const int close = int(keys.indexOf(QLatin1Char('}'), i + 1));
        if (close < 0) {
            r_.Messages << QStringLiteral("No Close");
            return false;
        }
        // Upper-casing lets lower-case names match the table; at most 20 characters are kept
        // before the count is split off.
        QString name = keys.mid(i + 1, close - i - 1).toUpper().left(20);
        i = close + 1;
        // A '}' right after the closing one makes "{}}" type a '}': the empty name is dropped and
        // both braces are consumed.
        if (i < keys.size() && keys[i] == QLatin1Char('}')) {
            sendKey(221, 1, 1, QLatin1Char('}'));
            afterKey();
            ++i;
            return true;
        }
        int count = 1;
        // A blank splits off the repeat count: "{LEFT 3}" gives name LEFT and count 3, and sendKey
        // emits three down/up pairs of 37, each extended.
        if (const qsizetype blank = name.indexOf(QLatin1Char(' ')); blank >= 0) {
            count = StrToInt(name.mid(blank + 1).trimmed());
            name = name.left(blank);
        }
        bool sent = false;
        if (name.size() == 1) {
            int vk = 0, shift = 0;
            if (characterKey(name[0], vk, shift)) {
                // The upper-cased name types the character as written in the braces.
                sendKey(vk, shift, count, name[0]);
                sent = true;
            }
        } else if (const int code = KeyNameCode(name)) {
            sendKey(code, 0, count, QChar());
            sent = true;
        } else {
            r_.Messages << QStringLiteral("Invalid Key Name");
        }
        // Held modifiers are released only when a key was actually sent.
        if (sent)
            afterKey();
        return true;
    }

    TSendKeysResult stop()
    {
        // The keys stop here: modifiers pressed before must not stay down.
        group_ = false;
        releaseHeld();
        r_.Ok = false;
        return r_;
    }

    void hold(int vk)
    {
        r_.Keys.push_back({vk, true, QChar(), false});
        held_.push_back(vk);
    }
    void releaseHeld()
    {
        for (int vk : held_)
            r_.Keys.push_back({vk, false, QChar(), false});
        held_.clear();
    }
    void afterKey()
    {
        if (!group_)
            releaseHeld();
    }
    // Shift bits 1, 2 and 4 press Shift, Ctrl and Alt around all count repetitions, each a down/up
    // pair of the same key; the modifiers come up in the order they went down.
    void sendKey(int vk, int shift, int count, QChar ch)
    {
        std::vector<int> pressed;
        if (shift & 1)
            pressed.push_back(VK_SHIFT_KEY);
        if (shift & 2)
            pressed.push_back(VK_CONTROL_KEY);
        if (shift & 4)
            pressed.push_back(VK_MENU_KEY);
        for (int m : pressed)
            r_.Keys.push_back({m, true, QChar(), false});
        for (int k = 0; k < count; ++k) {
            r_.Keys.push_back({vk, true, ch, isExtended(vk)});
            r_.Keys.push_back({vk, false, ch, isExtended(vk)});
        }
        for (int m : pressed)
            r_.Keys.push_back({m, false, QChar(), false});
    }

    TSendKeysResult r_;
    std::vector<int> held_;
    bool group_ = false;
};

// Digits and capitals share their codes with Qt::Key_0..9 and Key_A..Z, and 112 to 127 are F1 to
// F16; any other code, including characterKey's 0x100-based ones, falls back to the upper-cased
// character, or Key_unknown for a named key without one.
int qtKey(int vk, QChar ch)
{
    switch (vk) {
    case 8:
        return Qt::Key_Backspace;
    case 3:
        return Qt::Key_Cancel;
    case 9:
        return Qt::Key_Tab;
    case 12:
        return Qt::Key_Clear;
    case 13:
        return Qt::Key_Return;
    case 16:
        return Qt::Key_Shift;
    case 17:
        return Qt::Key_Control;
    case 18:
        return Qt::Key_Alt;
    case 20:
        return Qt::Key_CapsLock;
    case 27:
        return Qt::Key_Escape;
    case 32:
        return Qt::Key_Space;
    case 33:
        return Qt::Key_PageUp;
    case 34:
        return Qt::Key_PageDown;
    case 35:
        return Qt::Key_End;
    case 36:
        return Qt::Key_Home;
    case 37:
        return Qt::Key_Left;
    case 38:
        return Qt::Key_Up;
    case 39:
        return Qt::Key_Right;
    case 40:
        return Qt::Key_Down;
    case 42:
        return Qt::Key_Print;
    case 45:
        return Qt::Key_Insert;
    case 46:
        return Qt::Key_Delete;
    case 47:
        return Qt::Key_Help;
    case 145:
        return Qt::Key_ScrollLock;
    default:
        break;
    }
    if (vk >= 112 && vk <= 127)
        return Qt::Key_F1 + (vk - 112);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk;
    return ch.isNull() ? Qt::Key_unknown : int(ch.toUpper().unicode());
}

}  // namespace

// Returns the first match, or 0, which brace() treats as an invalid name.
int KeyNameCode(const QString& name)
{
    for (const KeyName& k : kKeyNames)
        if (name == QLatin1String(k.Name))
            return k.Code;
    return 0;
}

TSendKeysResult ParseSendKeys(const QString& keys)
{
    return Parser().run(keys);
}

bool SendKeys(const QString& keys, bool wait)
{
    const TSendKeysResult r = ParseSendKeys(keys);
    // Every message gets its own dialog before any key is delivered.
    for (const QString& m : r.Messages)
        MessageDlg(m, mtInformation, {mbOK});
    // A modifier's bit is set when its key goes down and cleared only after its key-up event is
    // sent, so that release still carries the modifier.
    Qt::KeyboardModifiers mods;
    for (const TKeyStroke& k : r.Keys) {
        if (k.VirtualKey == VK_NUMLOCK_KEY)
            continue;
        const Qt::KeyboardModifier flag = k.VirtualKey == VK_SHIFT_KEY     ? Qt::ShiftModifier
                                          : k.VirtualKey == VK_CONTROL_KEY ? Qt::ControlModifier
                                          : k.VirtualKey == VK_MENU_KEY    ? Qt::AltModifier
                                                                           : Qt::NoModifier;
        if (flag != Qt::NoModifier && k.Down)
            mods |= flag;
        QString text;
        // Text stays empty while Ctrl or Alt is down; otherwise letters take their case from
        // Shift, so 'a' under a held Shift arrives as "A".
        if (!k.Char.isNull() && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
            text = (mods & Qt::ShiftModifier) && k.Char.isLetter() ? QString(k.Char.toUpper())
                   : k.Char.isLetter()                             ? QString(k.Char.toLower())
                                                                   : QString(k.Char);
        // The focused widget is looked up for each stroke, so a key that moves the focus sends the
        // following strokes to the new widget; with no focused widget the stroke is dropped but
        // the modifier state still follows it.
        if (QWidget* target = QApplication::focusWidget()) {
            QKeyEvent e(k.Down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey(k.VirtualKey, k.Char), mods, text);
            QApplication::sendEvent(target, &e);
        }
        if (flag != Qt::NoModifier && !k.Down)
            mods &= ~flag;
        if (wait)
            QCoreApplication::processEvents();
    }
    return r.Ok;
}
