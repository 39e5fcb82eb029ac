#pragma once
// A stored value read as a whole number, as a whole-number field reads it. A column of whole
// numbers may hold a real past the 64-bit range (written past the program, "1e19"): converting it
// is undefined in C++ and gives -2^63 for both ends on this machine, a flipped sign. Such a real
// reads as the nearest end of the range instead, and a field's texts show it as stored.
#include <QVariant>

#include <cmath>
#include <limits>

// Whether a value is a real that no 64-bit whole number stands for (past the range, NaN).
inline bool IsBeyondWholeNumbers(const QVariant& v)
{
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
        return false;
    const double d = v.toDouble();
    constexpr double twoTo63 = 9223372036854775808.0;
    return !(d >= -twoTo63 && d < twoTo63);
}

// The value as a whole number: a real rounded as QVariant rounds it, one past the range the
// nearest end of it, NaN 0.
inline qint64 WholeNumberOf(const QVariant& v)
{
    if (IsBeyondWholeNumbers(v)) {
        const double d = v.toDouble();
        if (std::isnan(d))
            return 0;
        return d > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return v.toLongLong();
}
