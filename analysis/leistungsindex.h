#pragma once
// The performance index of a run: distance, speed, maximum and average heart rate give one
// number that compares runs at different efforts. The calculator window uses it with what the
// user types, the entry window with the current unit's values, without showing the window.
#include <QString>

#include "platform/rtl/sysutils.h"

// Raised where the values give no index: a negative distance or speed, or an average heart
// rate at or above the maximum (a division by zero or a negative effort). Its message says so in
// the program's words (message table).
class ENoPerformanceIndex : public Exception {
    using Exception::Exception;
};

// The index from numbers: (speed * 1000 / 60 * km) / ((maximum - average) * 220 / maximum),
// with km and speed held in single precision as the calculator always has. A negative distance or
// speed, or an average at or above the maximum, raises ENoPerformanceIndex; a maximum of 0
// below a negative average is a division by zero as well (Exception "Gleitkommadivision durch
// Null").
double PerformanceIndex(int metres, double kmh, int maxPulse, int avgPulse);

// What the calculator's "Berechnen" does with the texts of its four boxes ("Strecke:" whole
// metres, "Geschwindigkeit:" km/h, "Maximalpuls:", "Durchschnittspuls:" whole numbers): converts
// them with the given settings (EConvertError on a text that is no number) and returns the
// index formatted "0.0" with the settings' decimal separator.
QString PerformanceIndexText(const QString& metres, const QString& kmh, const QString& maxPulse,
                             const QString& avgPulse, const TFormatSettings& fs);
QString PerformanceIndexText(const QString& metres, const QString& kmh, const QString& maxPulse,
                             const QString& avgPulse);
