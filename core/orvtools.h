#pragma once
// Shared routines of the program: number-format records, the larger and smaller of two numbers,
// a colour model for readable text on coloured cells, a millisecond formatter, the flat look of
// popup menus with a menu item's picture, and the file-version text
// (the German and US formats, distances and time-zone bias the file readers use come with
// formats/readerutils.h). The routines that read the data module's datasets live with the data
// module.
#include <QIcon>
#include <QProxyStyle>
#include <QString>

#include <cstdint>
#include <functional>

#include "controls/colorutils.h"
#include "formats/readerutils.h"
#include "platform/rtl/sysutils.h"

class QAction;
class QFontMetrics;
class QPainter;
class QTimeZone;
class QDateTime;
class QLocale;

// The user's formats, from the desktop's regional settings and the interface language (the rule
// below). The start-up makes them the program's FormatSettings(), which every window and print
// reads.
TFormatSettings GetUserFormatSettings();
// The rule: dates, times, day and month names from the locale that the desktop names for times
// (LC_TIME), decimal and thousands separators from the one it names for numbers (LC_NUMERIC);
// where a category names none (the C or POSIX locale, or a name no locale answers to), those of
// the interface language: German, or English (United Kingdom) with the English module.
TFormatSettings UserFormatSettingsFor(const QString& timeLocale, const QString& numericLocale, bool englishInterface);
// The toolkit's locale that goes with the user's formats (the calendars' day and month names and
// first day of the week), by the same rule for times.
QLocale UserLocaleFor(const QString& timeLocale, bool englishInterface);
QLocale GetUserLocale();

// The larger of two values: a when a >= b, else b. The smaller: b when b < a, else a. A NaN
// compares false, so it loses as the first value and wins as the second of MaxDouble, and the
// other way round for MinDouble; of 0 and -0 the first one given is kept.
double MaxDouble(double a, double b);
double MinDouble(double a, double b);
// a / b * 100; 0 when b is 0.
double Percent(int a, int b);

// Hue, saturation and lightness (each 0..1) of the colour's three bytes, taken as they stand.
void ColorToHSL(TColor color, double& hue, double& saturation, double& lightness);
double ColorLightness(TColor color);
// Black for a light background, white for a dark one; system colours are resolved first.
TColor ContrastTextColor(TColor background);

// "h:mm:ss": hours without leading zero, minutes and seconds with two digits.
QString MsToTimeStr(int64_t ms);

// How every window, print and export shows a pace and a speed. A pace counts all its hours
// ("142:51:25" for 7 m in an hour; a pace of a day or more is not cut to its hour of the day);
// a speed has at most two decimals and its leading zero ("0,01", "12", "17,33").
inline const QString kPaceFormat = QStringLiteral("[hh]:nn:ss");
inline const QString kSpeedFormat = QStringLiteral("0.##");
QString PaceToStr(TDateTime pace);
QString SpeedToStr(double kmh);
QString SpeedToStr(double kmh, const TFormatSettings& fs);
// Reads a pace as PaceToStr writes it, hours past 24 included; EConvertError for another text.
TDateTime StrToPace(const QString& text, const TFormatSettings& fs);
// A distance in a list's own format ("0.#"); one of 16 whole digits or more (metres another
// program wrote past what a unit holds) in the general form the entry page shows ("1E16"), so
// that every window shows such a value one way.
QString DistanceToStr(const QString& format, double value, const TFormatSettings& fs);

// A unit lasts less than a day, and so does every time within it (a split, a sample): the open's
// check would cut a unit's time of a day or more to its hours of the day. Every path that writes
// a unit's "Zeit" or a split's "Zwischenzeit" refuses a longer one by this one check before
// anything is stored: the data module's fields through their validation, the writers that go
// around the fields by asking it, each with the row and field it names in front of the text.
// A split time of a day or more that another program wrote shows all its hours (kDurationFormat).
// A day or more: a duration that shows 24:00:00 or more, to the nearest millisecond.
inline const QString kDurationFormat = QStringLiteral("[hh]:nn:ss");
bool IsDayOrLonger(TDateTime duration);
// "\"30:00:00\" dauert 24 Stunden oder länger; ..." (message table): the duration with all its
// hours, or the text the user sees where the value was typed.
QString DayOrLongerText(TDateTime duration);
QString DayOrLongerText(const QString& shown);
// EConvertError with that text for a duration of a day or more.
void CheckShorterThanDay(TDateTime duration);

// "major.minor.release.build" of a file. Linux executables carry no version resource: the
// program's own executable gives the program's version, every other file "0".
QString GetFileVersionStr(const QString& fileName);

// ---------------------------------------------------------------------------------------------
// Flat popup menus.

// What the flat drawing needs of a menu item.
struct TFlatMenuItem {
    QString Caption;  // as stored, "&" marks the accelerator
    bool Enabled = true;
    bool Separator = false;
    QIcon Image;  // null: no image
};

// The item's picture: what the image list that the item's images come from holds at the item's
// image index. A Qt menu item carries that picture itself: an action of an action list gets it
// from the list's images by its image index, and a menu item that follows an action takes the
// action's. A null icon when there is none (no image list, an index below 0, no item).
QIcon GetMenuItemImages(const QAction* item);
// What the flat drawing needs of a menu item: its caption, state and picture.
TFlatMenuItem FlatMenuItemOf(const QAction* item);

// Paints one item into `rect`: the selection (QStyle::State_Selected in `state`) bold on
// RGB(181, 190, 214) with a black frame; other items on RGB(255, 251, 247) with a 20-pixel image
// strip in the menu colour. The caption starts at left + 24, top + 3, in the painter's pen colour
// (the canvas's font colour). The painter's state is restored afterwards.
void DrawFlatMenuItem(const TFlatMenuItem& item, QPainter& canvas, const QRect& rect, QStyle::State state);
void DrawFlatMenuItem(const QAction* item, QPainter& canvas, const QRect& rect, QStyle::State state);
// Width: the caption's text width ("&" included) + 36; height: the given height + 2.
void MeasureFlatMenuItem(const TFlatMenuItem& item, const QFontMetrics& canvas, int& width, int& height);
void MeasureFlatMenuItem(const QAction* item, const QFontMetrics& canvas, int& width, int& height);

// A window's handlers of an owner-drawn menu, called for each item as the runtime calls a menu
// item's draw and measure events: the item (what the drawing knows of it), then the canvas, the
// item's rectangle and its state, or the font's measures and the size to fill in.
using TMenuDrawItemEvent =
    std::function<void(const TFlatMenuItem& Sender, QPainter& ACanvas, const QRect& ARect, QStyle::State State)>;
using TMenuMeasureItemEvent =
    std::function<void(const TFlatMenuItem& Sender, const QFontMetrics& ACanvas, int& Width, int& Height)>;

// Gives menus the flat look: menu items are measured and painted by the menu's handlers
// (SetFlatMenuStyle), else by the two routines above. Windows give their menus the program's one
// instance.
class FlatMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit FlatMenuStyle(QStyle* base = nullptr);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

// Gives a menu the flat look through the program's one FlatMenuStyle, made on first use over a
// style of the application style's kind of its own and freed with the application object. (A
// proxy style takes the style it wraps for its own and becomes that style's proxy: wrapping the
// application's style would hand it over and make every widget draw through the menu style.)
// A window whose Part names the menu's draw and measure handlers passes them: every item of the
// menu is then drawn and measured by them.
void SetFlatMenuStyle(QWidget* menu, TMenuDrawItemEvent onAdvancedDrawItem = {},
                      TMenuMeasureItemEvent onMeasureItem = {});
// The same with two member functions of the window as the handlers:
//   SetFlatMenuStyle(PopupMenu1, this, &TbelStat::Meter1AdvancedDrawItem, &TbelStat::Meter1MeasureItem);
template <class W>
void SetFlatMenuStyle(QWidget* menu, W* window,
                      void (W::*onAdvancedDrawItem)(const TFlatMenuItem&, QPainter&, const QRect&, QStyle::State),
                      void (W::*onMeasureItem)(const TFlatMenuItem&, const QFontMetrics&, int&, int&))
{
    SetFlatMenuStyle(
        menu,
        [window, onAdvancedDrawItem](const TFlatMenuItem& item, QPainter& canvas, const QRect& rect,
                                     QStyle::State state) { (window->*onAdvancedDrawItem)(item, canvas, rect, state); },
        [window, onMeasureItem](const TFlatMenuItem& item, const QFontMetrics& canvas, int& width, int& height) {
            (window->*onMeasureItem)(item, canvas, width, height);
        });
}
