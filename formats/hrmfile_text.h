#pragma once
// What the two files of the exercise file reader share (hrmfile.cpp: the file, its lines and its
// samples; hrmfile_sections.cpp: its keys, settings, laps and day file): the messages, the
// limits and units, and the routines that take its text apart. For the reader alone.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace hrmtext {

QString tr(const char* text);
// The runtime's conversion messages, so that the import shows the same words as for a typed value.
QString invalidDate(const QString& value);
QString invalidTime(const QString& value);
QString outOfRange(const QString& value);
// A unit lasts less than a day: a recording as long or longer cannot be stored as one.
QString dayOrLonger(const QString& duration);

// Raised inside the reading and turned into the reader's error at its end.
struct ReadError {
    QString file;
    int line;
    QString message;
};

// US units to the database's: tenths of mph to tenths of km/h, feet and yards to metres.
inline constexpr double kKmPerMile = 1.609344;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kMetresPerYard = 0.9144;

// The longest interval between two samples that is taken: a day.
inline constexpr int kMaxInterval = 86400;
// The fastest speed taken, in tenths of km/h: no monitor records 1000 km/h.
inline constexpr double kMaxSpeed = 10000;
// A recording of a day or more is no unit.
inline constexpr int64_t kMsPerDay = 86400000;

// The lines of a text without their line ends; a last empty line is dropped.
QStringList splitLines(const QString& text);
// Items of a line: separated by tabs and blanks, a run of separators counting as one.
QStringList splitItems(const QString& line);
bool isSectionLine(const QString& text);
// "hh:mm:ss" (hours of one or two digits) as milliseconds; false for anything else.
bool parseClock(const QString& text, int64_t& ms);

}  // namespace hrmtext
