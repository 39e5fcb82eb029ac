// The exercise file's sections other than its samples: the keys and settings, the laps of
// "[IntTimes]", and the energy that the day file of the exercise's day holds.
#include "formats/hrmfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <climits>
#include <cmath>

#include "formats/hrmfile_text.h"
#include "formats/readerutils.h"
#include "platform/rtl/sysutils.h"

using namespace hrmtext;

// Collects, in file order, the index of every kept line that holds a '=' and is not a section
// header. keyLine relies on this order, so the first such line in the file wins when a name occurs
// twice.
void HrmFile::readKeys()
{
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& t = lines_[i].text;
        if (!isSectionLine(t) && t.contains(QLatin1Char('=')))
            keyLines_.append(i);
    }
}

// Returns an index into lines_, or -1. An empty section matches a line in any section; otherwise
// the line's stored lower-case section must equal the wanted one, ignoring case. The name is the
// text before the first '=', trimmed, so " interval =5" matches "Interval".
int HrmFile::keyLine(const QString& section, const QString& name) const
{
    for (int i : keyLines_) {
        const Line& l = lines_[i];
        if (!section.isEmpty() && l.section.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        const int eq = l.text.indexOf(QLatin1Char('='));
        if (l.text.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString HrmFile::Key(const QString& name) const
{
    return Value(QString(), name);
}

bool HrmFile::HasKey(const QString& name) const
{
    return keyLine(QString(), name) >= 0;
}

// Takes everything after the first '=' and trims it, so "Interval = 5 " gives "5", and "a=b=c"
// under name "a" gives "b=c".
QString HrmFile::Value(const QString& section, const QString& name) const
{
    const int i = keyLine(section, name);
    if (i < 0)
        return {};
    const QString& t = lines_[i].text;
    return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

// Finds the first kept line whose trimmed text equals "[name]", ignoring case; -1 when there is
// none.
int HrmFile::sectionLine(const QString& name) const
{
    const QString wanted = QLatin1Char('[') + name + QLatin1Char(']');
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].text.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// calories_ has already been checked in readSettings and readDayFile to be a finite number no
// larger than INT_MAX in size, so the truncation fits an int: "512.7" gives 512.
int HrmFile::Kcal() const
{
    return int(Trunc(StrToFloat(calories_, GetEnglishFormatSettings())));
}

QString HrmFile::Mode() const
{
    const QString smode = Key(QStringLiteral("SMode"));
    return smode.isEmpty() ? Key(QStringLiteral("Mode")) : smode;
}

void HrmFile::readSettings()
{
    // The interval of "Params", else of "Settings" (where older monitors keep it), else of the
    // first section that has one. An empty value or 0 counts as missing: without any, every
    // time is 0.
    for (const QString& section : {QStringLiteral("Params"), QStringLiteral("Settings"), QString()}) {
        // Each pass searches once for the line, used to place an error, and once for the value.
        // The last pass, with an empty section, takes the first "Interval" in any section.
        const int line = keyLine(section, QStringLiteral("Interval"));
        const QString v = Value(section, QStringLiteral("Interval"));
        if (line < 0 || v.isEmpty())
            continue;
        try {
            interval_ = StrToInt(v);
        } catch (const EConvertError& e) {
            fail(fileLine(line), e.Message());
        }
        // A negative value, or one above kMaxInterval, is refused rather than skipped.
        if (interval_ < 0 || interval_ > kMaxInterval)
            fail(fileLine(line), tr("'%1' ist kein gültiges Intervall").arg(v));
        if (interval_ > 0)
            break;
    }

    const QString date = Key(QStringLiteral("Date"));
    if (!date.isEmpty()) {
        const int dl = keyLine(QString(), QStringLiteral("Date"));
        // Exactly eight digits are required first; TryEncodeDate then refuses a day that does not
        // exist, so "20150231" fails while "20150712" gives 12 July 2015.
        bool digits = date.size() == 8;
        for (QChar c : date)
            digits = digits && c.isDigit();
        if (!digits || !TryEncodeDate(date.left(4).toInt(), date.mid(4, 2).toInt(), date.mid(6, 2).toInt(), date_))
            fail(fileLine(dl), invalidDate(date));
    }

    // The value is padded and cut to "hh:mm:ss" before parsing, so "1:05:30.2" becomes "01:05:30",
    // or 3930000 ms. The error quotes the value as written.
    auto readTime = [&](const char* key, QString& text, int64_t& ms) {
        const QString value = Key(QString::fromLatin1(key));
        if (value.isEmpty())
            return;
        text = HrmTimeToStr(value);
        if (!parseClock(text, ms))
            fail(fileLine(keyLine(QString(), QString::fromLatin1(key))), invalidTime(value));
    };
    readTime("Length", lengthText_, lengthMs_);
    // A unit lasts less than a day.
    if (lengthMs_ >= kMsPerDay)
        fail(fileLine(keyLine(QString(), QStringLiteral("Length"))), dayOrLonger(lengthText_));
    readTime("StartTime", startText_, startMs_);

    // A missing or empty key reads as "0". readDayFile may later replace this value.
    calories_ = Key(QStringLiteral("Calories"));
    if (calories_.isEmpty())
        calories_ = QStringLiteral("0");
    double kcal;
    if (!TryStrToFloat(calories_, kcal, GetEnglishFormatSettings()))
        fail(fileLine(keyLine(QString(), QStringLiteral("Calories"))),
             QCoreApplication::translate("SysUtils", "'%1' ist kein gültiger Gleitkommawert").arg(calories_));
    // The value must be finite, and its size must be at most INT_MAX, so that Kcal() can truncate
    // it to an int.
    if (!std::isfinite(kcal) || std::fabs(kcal) > INT_MAX)
        fail(fileLine(keyLine(QString(), QStringLiteral("Calories"))), outOfRange(calories_));

    // The note is kept only when the line right after the header is itself kept, with a file index
    // one higher, and is not a header. If the next kept line lies further down the file, there is
    // no note.
    const int note = sectionLine(QStringLiteral("Note"));
    if (note >= 0 && note + 1 < lines_.size() && lines_[note + 1].number == lines_[note].number + 1 &&
        !isSectionLine(lines_[note + 1].text))
        note_ = lines_[note + 1].text;
}

void HrmFile::readLaps()
{
    const int start = sectionLine(QStringLiteral("IntTimes"));
    if (start < 0)
        return;
    // The lap block runs to the next section or the end of the file; empty lines are skipped.
    QList<int> block;
    // Empty lines are left out of the block, so the "second" and "fourth" lines of a lap below
    // count only non-empty lines.
    for (int i = start + 1; i < lines_.size(); ++i) {
        if (isSectionLine(lines_[i].text))
            break;
        if (!lines_[i].text.trimmed().isEmpty())
            block.append(i);
    }
    const bool extraLines = HasSMode();
    // A missing item reads as 0. An item that is not an integer ends the reading at that line;
    // fail never returns, so the lambda needs no value after it.
    auto intItem = [&](const QStringList& items, int index, int line) {
        if (index >= items.size())
            return 0;
        try {
            return StrToInt(items[index]);
        } catch (const EConvertError& e) {
            fail(fileLine(line), e.Message());
        }
    };
    int64_t fromStart = 0;  // metres from the start to the end of the lap read last
    for (int b = 0; b < block.size(); ++b) {
        const int i = block[b];
        const QString& text = lines_[i].text;
        // A lap begins with its time; the lines without a colon are its further lines.
        if (!text.contains(QLatin1Char(':')))
            continue;
        // Set so that a conversion error raised underneath names this line; it is reset after the
        // loop.
        reading_ = fileLine(i);
        HrmLap lap;
        lap.number = int(laps_.size()) + 1;
        // fileLine gives an index counted from 0, while HrmLap::line counts from 1.
        lap.line = fileLine(i) + 1;
        lap.text = text;
        lap.items = splitItems(text);
        lap.timeText = HrmTimeToStr(lap.items.value(0));
        if (!parseClock(lap.timeText, lap.ms))
            fail(fileLine(i), invalidTime(lap.items.value(0)));
        lap.puls = intItem(lap.items, 1, i);
        lap.minPuls = intItem(lap.items, 2, i);
        lap.avgPuls = intItem(lap.items, 3, i);
        lap.maxPuls = intItem(lap.items, 4, i);
        if (extraLines) {
            // The second and fourth line of the lap; a line that is missing at the block's end,
            // or that already begins the next lap, reads as 0.
            auto further = [&](int offset) -> int {
                if (b + offset >= block.size())
                    return -1;
                const int at = block[b + offset];
                for (int k = b + 1; k <= b + offset; ++k)
                    if (lines_[block[k]].text.contains(QLatin1Char(':')))
                        return -1;
                return at;
            };
            const int second = further(1);
            if (second >= 0) {
                lap.altitude = intItem(splitItems(lines_[second].text), 5, second);
                if (imperial_)
                    lap.altitude = int(std::lround(lap.altitude * kMetresPerFoot));
            }
            const int fourth = further(3);
            if (fourth >= 0) {
                const QStringList items = splitItems(lines_[fourth].text);
                lap.distance = intItem(items, 1, fourth);
                int tenths = intItem(items, 3, fourth);
                if (imperial_) {
                    lap.distance = int(std::lround(lap.distance * kMetresPerYard));
                    // 986 tenths of °F give (986 − 320) × 5 ÷ 9 = 370 tenths of °C, which the
                    // division below makes 37.
                    tenths = int(std::lround((tenths - 320.0) * 5.0 / 9.0));  // tenths of °F to tenths of °C
                }
                lap.temperature = tenths / 10;
                // The laps lie at their distance from the start, as every split row does.
                fromStart += lap.distance;
                if (fromStart < 0 || fromStart > INT_MAX)
                    fail(fileLine(fourth), outOfRange(items.value(1)));
            }
        }
        lap.meter = int(fromStart);
        laps_.append(lap);
    }
    reading_ = -1;
}

// Looks for the day file line that names the exercise file, without its folder and ignoring case.
// It then looks back from that line to the nearest "[ExerciseInfo" header. If either is missing,
// the "Calories" key's value stays.
void HrmFile::readDayFile(const QString& dayText)
{
    if (dayText.isEmpty())
        return;
    const QStringList day = splitLines(dayText);
    const QString exercise = QFileInfo(fileName_).fileName();
    int named = -1;
    for (int i = 0; i < day.size() && named < 0; ++i)
        if (day[i].trimmed().compare(exercise, Qt::CaseInsensitive) == 0)
            named = i;
    if (named < 0)
        return;
    int header = -1;
    for (int i = named; i >= 0 && header < 0; --i)
        if (day[i].left(13) == QLatin1String("[ExerciseInfo"))
            header = i;
    if (header < 0)
        return;
    // The energy is item 6 of the third line after the header; fewer lines or items give an empty
    // value, which reads as "0" and still counts as coming from the day file.
    const QString energy = header + 3 < day.size() ? splitItems(day[header + 3]).value(5) : QString();
    calories_ = energy.isEmpty() ? QStringLiteral("0") : energy;
    caloriesFromDayFile_ = true;
    double kcal;
    const QString dayFile = QStringLiteral("20") + exercise.left(6) + QStringLiteral(".pdd");
    // The error names the day file as DayFilePath builds its name. header + 4 is the energy line
    // counted from 1.
    if (!TryStrToFloat(calories_, kcal, GetEnglishFormatSettings()))
        throw ReadError{
            dayFile, header + 4,
            QCoreApplication::translate("SysUtils", "'%1' ist kein gültiger Gleitkommawert").arg(calories_)};
    if (!std::isfinite(kcal) || std::fabs(kcal) > INT_MAX)
        throw ReadError{dayFile, header + 4, outOfRange(calories_)};
}
