// The visual-styles stand-in: theme classes drawn through the window's QStyle while a theme is
// declared.
#include "grid/display/extxpvs.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "platform/vcl/gridcanvas.h"
#include "platform/vcl/visualstyle.h"

using namespace themepart;

// Maps theme class names to ThemeClass values, hands out heap-allocated TThemeData handles
// (HTHEME) tied to a widget, and draws numbered parts and states of those handles with the
// widget's QStyle, or with the application style when the widget is unset or gone. A process-wide
// LibraryState records whether theme support is loaded, marked missing or supported by the system,
// and IsThemeActive also requires ActiveVisualStyle to hold a value. A handle is opened with
// OpenThemeData, which returns null unless a theme is active, used with DrawThemeBackground or
// DrawThemeText, and released with CloseThemeData. DrawThemedPart runs that whole open, draw and
// close sequence inside a canvas Custom callback.
enum class ThemeClass { Button, ComboBox, Header, Progress, Spin };

struct TThemeData {
    ThemeClass cls;
    // QPointer becomes null when the widget is destroyed, which makes styleOf and paletteOf fall
    // back to the application style and palette.
    QPointer<QWidget> window;
};

namespace {

struct LibraryState {
    // Set only by LoadXPVS, and only while missing is false.
    bool loaded = false;
    bool missing = false;
    bool systemSupports = false;
};

LibraryState& state()
{
    static LibraryState s;
    return s;
}

QStyle* styleOf(HTHEME theme)
{
    return theme->window ? theme->window->style() : QApplication::style();
}

QPalette paletteOf(HTHEME theme)
{
    return theme->window ? theme->window->palette() : QApplication::palette();
}

// The QStyle state of a normal / hot / pressed / disabled state number (1..4, cycling).
QStyle::State interaction(int stateNumber)
{
    // State numbers repeat in groups of four. For example, 6 gives (6-1)%4 = 1, which is hot, and
    // 8 gives 3, which is disabled because it lacks State_Enabled. Zero or negative numbers give a
    // negative remainder and fall to the normal default.
    switch ((stateNumber - 1) % 4) {
    case 1:
        return QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Raised;
    case 2:
        return QStyle::State_Enabled | QStyle::State_Sunken;
    case 3:
        return QStyle::State_None;
    default:
        return QStyle::State_Enabled | QStyle::State_Raised;
    }
}

void initOption(QStyleOption& opt, HTHEME theme, const QRect& rect, QStyle::State st)
{
    // initFrom takes the widget's direction, font and other state. Rect, palette and state are
    // then overwritten, so the state number rather than the widget decides enabled and hover.
    if (theme->window)
        opt.initFrom(theme->window);
    opt.rect = rect;
    opt.palette = paletteOf(theme);
    opt.state = st;
}

// The highest state number each part takes.
int lastState(ThemeClass cls, int part)
{
    // Unlisted parts return 0, which IsThemePartDefined treats as undefined. Check boxes have 12
    // states: unchecked, checked and mixed, four each.
    switch (cls) {
    case ThemeClass::Button:
        return part == BP_PUSHBUTTON ? 5 : part == BP_RADIOBUTTON ? 8 : part == BP_CHECKBOX ? 12 : 0;
    case ThemeClass::ComboBox:
        return part == CP_DROPDOWNBUTTON ? 4 : 0;
    case ThemeClass::Header:
        return part == HP_HEADERITEM ? 3 : 0;
    case ThemeClass::Progress:
        return part == PP_BAR || part == PP_CHUNK ? 1 : 0;
    case ThemeClass::Spin:
        return part >= SPNP_UP && part <= SPNP_DOWNHORZ ? 4 : 0;
    }
    return 0;
}

void drawButtonPanel(HTHEME theme, QPainter& p, const QRect& rect, QStyle::State st, QStyle::PrimitiveElement arrow)
{
    // Draws a bevelled panel over rect, then the arrow inset 3 pixels per side, both in the same
    // state.
    QStyleOptionButton opt;
    initOption(opt, theme, rect, st);
    styleOf(theme)->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, theme->window);
    QStyleOption arrowOpt;
    initOption(arrowOpt, theme, rect.adjusted(3, 3, -3, -3), st);
    styleOf(theme)->drawPrimitive(arrow, &arrowOpt, &p, theme->window);
}

void drawPart(HTHEME theme, QPainter& p, int part, int stateNumber, const QRect& rect)
{
    QStyle* style = styleOf(theme);
    QWidget* w = theme->window;
    switch (theme->cls) {
    case ThemeClass::Button: {
        QStyleOptionButton opt;
        QStyle::State st = interaction(stateNumber);
        if (part == BP_PUSHBUTTON) {
            if (stateNumber == PBS_DEFAULTED)
                opt.features |= QStyleOptionButton::DefaultButton;
            initOption(opt, theme, rect, st);
            style->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, w);
            return;
        }
        // Example: state 6 falls in group 1, so it is checked, and interaction maps it to hot.
        const int group = (stateNumber - 1) / 4;  // 0 unchecked, 1 checked, 2 mixed
        st |= group == 0 ? QStyle::State_Off : group == 1 ? QStyle::State_On : QStyle::State_NoChange;
        initOption(opt, theme, rect, st);
        style->drawPrimitive(part == BP_CHECKBOX ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &opt,
                             &p, w);
        return;
    }
    case ThemeClass::ComboBox:
        drawButtonPanel(theme, p, rect, interaction(stateNumber), QStyle::PE_IndicatorArrowDown);
        return;
    case ThemeClass::Header: {
        QStyleOptionHeader opt;
        initOption(opt, theme, rect, interaction(stateNumber) | QStyle::State_Horizontal);
        style->drawControl(QStyle::CE_HeaderSection, &opt, &p, w);
        return;
    }
    case ThemeClass::Progress: {
        QStyleOptionProgressBar opt;
        initOption(opt, theme, rect, QStyle::State_Enabled | QStyle::State_Horizontal);
        // A 0..1 range with progress 1 or 0 draws a full chunk or an empty groove; the size shown
        // comes only from the rect the caller passes.
        opt.minimum = 0;
        opt.maximum = 1;
        opt.progress = part == PP_CHUNK ? 1 : 0;
        style->drawControl(part == PP_CHUNK ? QStyle::CE_ProgressBarContents : QStyle::CE_ProgressBarGroove, &opt, &p,
                           w);
        return;
    }
    case ThemeClass::Spin: {
        static const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown,
                                                          QStyle::PE_IndicatorArrowRight,
                                                          QStyle::PE_IndicatorArrowLeft};
        drawButtonPanel(theme, p, rect, interaction(stateNumber), arrows[part - 1]);
        return;
    }
    }
}

}  // namespace

void LoadXPVS()
{
    LibraryState& s = state();
    // A library marked missing stays unloaded; once missing is cleared, another LoadXPVS call is
    // needed.
    if (!s.loaded && !s.missing)
        s.loaded = true;
}

void UnloadXPVS()
{
    state().loaded = false;
}

bool XPVSLoaded()
{
    return state().loaded;
}

void SetThemeLibraryMissing(bool missing)
{
    state().missing = missing;
}

bool SystemSupportsVisualStyles()
{
    return state().systemSupports;
}

void SetSystemSupportsVisualStyles(bool supported)
{
    state().systemSupports = supported;
}

int IsThemeActive()
{
    // Returns 1 or 0 and needs both LoadXPVS and a value from ActiveVisualStyle.
    return state().loaded && ActiveVisualStyle().has_value() ? 1 : 0;
}

int IsAppThemed()
{
    return IsThemeActive();
}

bool ThemedDrawing()
{
    return SystemSupportsVisualStyles() && IsThemeActive() != 0;
}

bool GetCurrentThemeName(QString& fileName, QString& colorName, QString& sizeName)
{
    const std::optional<QString> variant = ActiveVisualStyle();
    // The outputs are left untouched when false is returned.
    if (!state().loaded || !variant)
        return false;
    fileName = QApplication::style()->name();
    colorName = *variant;
    sizeName = QStringLiteral("NormalSize");
    return true;
}

HTHEME OpenThemeData(QWidget* window, const QString& classList)
{
    if (!IsThemeActive())
        return nullptr;
    static const struct {
        const char* name;
        ThemeClass cls;
    } classes[] = {{"button", ThemeClass::Button},
                   {"combobox", ThemeClass::ComboBox},
                   {"header", ThemeClass::Header},
                   {"progress", ThemeClass::Progress},
                   {"spin", ThemeClass::Spin}};
    // Entries are split on ';', trimmed and compared case-insensitively, and the first known one
    // wins, e.g. "foo; COMBOBOX" yields a combo box handle. The caller owns the new object and
    // passes it to CloseThemeData.
    for (const QString& name : classList.split(QLatin1Char(';'))) {
        for (const auto& c : classes)
            if (name.trimmed().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                return new TThemeData{c.cls, window};
    }
    return nullptr;
}

void CloseThemeData(HTHEME theme)
{
    // Deleting a null pointer does nothing, so a failed open can be closed as well.
    delete theme;
}

QString ThemeClassName(HTHEME theme)
{
    if (!theme)
        return QString();
    switch (theme->cls) {
    case ThemeClass::Button:
        return QStringLiteral("button");
    case ThemeClass::ComboBox:
        return QStringLiteral("combobox");
    case ThemeClass::Header:
        return QStringLiteral("header");
    case ThemeClass::Progress:
        return QStringLiteral("progress");
    case ThemeClass::Spin:
        return QStringLiteral("spin");
    }
    return QString();
}

bool IsThemePartDefined(HTHEME theme, int part, int stateNumber)
{
    // A null theme, or a state below 1 or above the part's last state, gives false; the draw
    // functions then return without painting.
    return theme && stateNumber >= 1 && stateNumber <= lastState(theme->cls, part);
}

bool DrawThemeBackground(HTHEME theme, QPainter& painter, int part, int stateNumber, const QRect& rect,
                         const QRect* clip)
{
    if (!IsThemePartDefined(theme, part, stateNumber))
        return false;
    // save and restore stop the clip, and anything the style changes, from reaching the caller's
    // painter. The clip intersects with any clip already set.
    painter.save();
    if (clip)
        painter.setClipRect(*clip, Qt::IntersectClip);
    drawPart(theme, painter, part, stateNumber, rect);
    painter.restore();
    return true;
}

bool DrawThemeText(HTHEME theme, QPainter& painter, int part, int stateNumber, const QString& text, int alignment,
                   const QRect& rect)
{
    if (!IsThemePartDefined(theme, part, stateNumber))
        return false;
    // Whether the state is disabled is judged through interaction (e.g. 4 or 8). Buttons use
    // ButtonText and the other classes use WindowText.
    const bool disabled = (interaction(stateNumber) & QStyle::State_Enabled) == 0;
    painter.save();
    painter.setPen(
        paletteOf(theme).color(disabled ? QPalette::Disabled : QPalette::Active,
                               theme->cls == ThemeClass::Button ? QPalette::ButtonText : QPalette::WindowText));
    painter.drawText(rect, alignment, text);
    painter.restore();
    return true;
}

bool GetThemeBackgroundContentRect(HTHEME theme, int part, int stateNumber, const QRect& bounds, QRect& content)
{
    if (!IsThemePartDefined(theme, part, stateNumber))
        return false;
    // At least one pixel is cut from each side, even when the style reports a zero frame width.
    const int frame = std::max(1, styleOf(theme)->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, theme->window));
    content = bounds.adjusted(frame, frame, -frame, -frame);
    return true;
}

TColor GetThemeSysColor(HTHEME /*theme*/, int colorIndex)
{
    // The theme is ignored. Only the low byte of the index is combined with 0xFF000000 and
    // resolved with ColorToRGB.
    return ColorToRGB(0xFF000000u | TColor(colorIndex & 0xFF));
}

bool DrawThemedPart(TGridCanvas& canvas, QWidget* window, const QString& themeClass, int part, int stateNumber,
                    const QRect& rect)
{
    // Returns true whenever themed drawing is on; the result of DrawThemeBackground inside the
    // callback is not passed back.
    if (!ThemedDrawing())
        return false;
    const QString what = QStringLiteral("theme %1 %2 %3").arg(themeClass).arg(part).arg(stateNumber);
    // The handle is opened and closed inside the callback, so no theme data is kept between
    // paints.
    canvas.Custom(rect, what, [&](QPainter& painter) {
        HTHEME theme = OpenThemeData(window, themeClass);
        DrawThemeBackground(theme, painter, part, stateNumber, rect);
        CloseThemeData(theme);
    });
    return true;
}
