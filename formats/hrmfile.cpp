#include "formats/hrmfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "formats/hrmfile_text.h"
#include "formats/readerutils.h"
#include "platform/rtl/codepages.h"
#include "platform/rtl/wholefile.h"

namespace hrmtext {

QString tr(const char* text)
{
    return QCoreApplication::translate("HrmFile", text);
}

QString invalidDate(const QString& value)
{
    return QCoreApplication::translate("SysUtils", "'%1' ist kein gültiges Datum").arg(value);
}

QString invalidTime(const QString& value)
{
    return QCoreApplication::translate("SysUtils", "'%1' ist keine gültige Zeit").arg(value);
}

QString outOfRange(const QString& value)
{
    return QCoreApplication::translate("HrmFile", "'%1' liegt außerhalb des gültigen Bereichs.").arg(value);
}

QString dayOrLonger(const QString& duration)
{
    return tr("Die Aufzeichnung dauert %1. Eine Einheit muss kürzer als 24 Stunden sein; längere Aufzeichnungen "
              "werden nicht importiert.")
        .arg(duration);
}

QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList splitItems(const QString& line)
{
    QStringList items;
    const int n = line.size();
    int i = 0;
    while (i < n) {
        while (i < n && (line[i] == QLatin1Char('\t') || line[i] == QLatin1Char(' ')))
            ++i;
        const int start = i;
        while (i < n && line[i] != QLatin1Char('\t') && line[i] != QLatin1Char(' '))
            ++i;
        if (i > start)
            items.append(line.mid(start, i - start));
    }
    return items;
}

bool isSectionLine(const QString& text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

bool parseClock(const QString& text, int64_t& ms)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return false;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() || p.size() > 2 || (i > 0 && p.size() != 2))
            return false;
        for (QChar c : p)
            if (!c.isDigit())
                return false;
        values[i] = p.toInt();
    }
    if (values[1] > 59 || values[2] > 59)
        return false;
    ms = (int64_t(values[0]) * 3600 + values[1] * 60 + values[2]) * 1000;
    return true;
}

}  // namespace hrmtext

using namespace hrmtext;

namespace {

// The monitor's software writes ANSI text; a file saved again by an editor may be UTF-8.
QString decodeText(const QByteArray& bytes)
{
    return DecodeUtf8OrWindows1252(bytes);
}

// The lines of a text read from a device a megabyte at a time: each without its line end and
// one carriage return before it; the text after the last line end is a line when it is not
// empty. A line longer than the reader takes ends the reading.
class LineReader {
public:
    enum Result { Line, End, TooLong, Failed };

    // The buffer grows as far as a chunk and the longest line take, no further than the text.
    LineReader(QIODevice& device, qsizetype maxLine) : device_(device), maxLine_(maxLine)
    {
        buffer_.resize(qsizetype(std::min<qint64>(device.size() + 1, kChunk)));
    }

    // Goes to a line's start: its byte offset and its index among the lines.
    bool Seek(qint64 offset, int index)
    {
        pos_ = end_ = 0;
        eof_ = false;
        next_ = offset;
        index_ = index - 1;
        return device_.seek(offset);
    }

    Result Next(std::string_view& line)
    {
        for (;;) {
            const char* from = buffer_.constData() + pos_;
            const void* nl = std::memchr(from, '\n', size_t(end_ - pos_));
            if (nl || (eof_ && pos_ < end_)) {
                const qsizetype stop = nl ? qsizetype(static_cast<const char*>(nl) - buffer_.constData()) : end_;
                qsizetype length = stop - pos_;
                if (length > maxLine_)
                    return TooLong;
                start_ = next_;
                next_ += length + (nl ? 1 : 0);
                if (length > 0 && from[length - 1] == '\r')
                    --length;
                line = std::string_view(from, size_t(length));
                pos_ = nl ? stop + 1 : end_;
                ++index_;
                return Line;
            }
            if (eof_)
                return End;
            if (end_ - pos_ > maxLine_)
                return TooLong;
            // The rest of the buffer moves to its front and more is read after it.
            std::memmove(buffer_.data(), buffer_.constData() + pos_, size_t(end_ - pos_));
            end_ -= pos_;
            pos_ = 0;
            if (end_ == buffer_.size())
                buffer_.resize(std::min(buffer_.size() * 2, kChunk + maxLine_ + 1));
            const qint64 n = device_.read(buffer_.data() + end_, buffer_.size() - end_);
            if (n < 0)
                return Failed;
            if (n == 0)
                eof_ = true;
            end_ += qsizetype(n);
        }
    }

    int Index() const { return index_; }     // the line handed out last
    qint64 Start() const { return start_; }  // its first byte
    qint64 After() const { return next_; }   // the byte after its line end

private:
    static constexpr qsizetype kChunk = qsizetype(1) << 20;
    QIODevice& device_;
    qsizetype maxLine_;
    QByteArray buffer_;
    qsizetype pos_ = 0, end_ = 0;
    bool eof_ = false;
    qint64 start_ = 0, next_ = 0;
    int index_ = -1;
};

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trimmedAscii(std::string_view s)
{
    while (!s.empty() && isBlankByte(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankByte(s.back()))
        s.remove_suffix(1);
    return s;
}

// A duration as "h:mm:ss", hours not wrapped at a day.
QString clockText(int64_t ms)
{
    const int64_t s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The items of a sample line as its bytes hold them, when they are plain numbers: a whole
// number as digits with a leading minus at most, a decimal one with a point between digits.
// Anything else (a sign '+', hexadecimal, an exponent, letters) is left to the runtime's
// conversions, which read it as they read every value and name what they refuse.
bool plainInt(std::string_view s, int& value)
{
    const char* p = s.data();
    const char* end = p + s.size();
    if (p < end && *p == '-')
        ++p;
    if (p == end || end - p > 9)
        return false;
    for (const char* q = p; q < end; ++q)
        if (*q < '0' || *q > '9')
            return false;
    int v = 0;
    std::from_chars(p, end, v);
    value = s.front() == '-' ? -v : v;
    return true;
}

bool plainFloat(std::string_view s, double& value)
{
    const char* p = s.data();
    const char* end = p + s.size();
    const char* digits = p < end && *p == '-' ? p + 1 : p;
    bool point = false;
    const char* q = digits;
    for (; q < end; ++q) {
        if (*q >= '0' && *q <= '9')
            continue;
        if (*q == '.' && !point && q > digits && q + 1 < end) {
            point = true;
            continue;
        }
        return false;
    }
    if (q == digits)
        return false;
    const auto [stop, ec] = std::from_chars(p, end, value);
    return ec == std::errc() && stop == end;
}

}  // namespace

QString HrmError::Text() const
{
    const QString name = QFileInfo(file).fileName();
    if (name.isEmpty())
        return line <= 0 ? message : tr("Zeile %1: %2").arg(line).arg(message);
    if (line <= 0)
        return tr("Datei \"%1\": %2").arg(name, message);
    return tr("Datei \"%1\", Zeile %2: %3").arg(name).arg(line).arg(message);
}

QString HrmFile::ColumnCaption(HrmColumn column)
{
    switch (column) {
    case HrmColumn::Puls:
        return tr("Puls");
    case HrmColumn::Speed:
        return tr("Geschw.");
    case HrmColumn::Cadence:
        return tr("Frequ.");
    case HrmColumn::Altitude:
        return tr("Höhe");
    case HrmColumn::Power:
        return tr("Kraft");
    case HrmColumn::Split:
        return tr("M. Split");
    }
    return {};
}

QString HrmFile::HrmDateToStr() const
{
    return date_ != 0 ? DateToStr(date_) : QString();
}

QString HrmFile::HrmTimeToStr(const QString& value)
{
    QString s = value;
    if (s.size() > 1 && s[1] == QLatin1Char(':'))
        s.prepend(QLatin1Char('0'));
    return s.left(8);
}

QString HrmFile::DayFilePath(const QString& exerciseFile)
{
    const QFileInfo info(exerciseFile);
    const QString wanted = QStringLiteral("20") + info.fileName().left(6) + QStringLiteral(".pdd");
    const QDir dir = info.absoluteDir();
    // Windows names are matched without case: "20080715.PDD" belongs to "08071501.hrm".
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

// ---------------------------------------------------------------------------------------------
// The samples

HrmSample HrmSamples::operator[](qsizetype k) const
{
    HrmSample s;
    s.line = Line(k);
    s.ms = Ms(k);
    s.puls = Puls(k);
    s.speed = Speed(k);
    s.cadence = Cadence(k);
    s.altitude = Altitude(k);
    s.power = Power(k);
    s.splitKm = SplitKm(k);
    s.second = Second(k);
    return s;
}

int HrmSamples::Line(qsizetype k) const
{
    // The empty lines before the sample: as many as the last run of them at or before it counts.
    const auto after = std::upper_bound(skipped_.begin(), skipped_.end(), k,
                                        [](qsizetype v, const std::pair<qsizetype, int>& e) { return v < e.first; });
    const int skipped = after == skipped_.begin() ? 0 : std::prev(after)->second;
    return firstLine_ + int(k) + skipped;
}

double HrmSamples::Speed(qsizetype k) const
{
    if (speed_.empty())
        return 0;
    const double v = speed_[size_t(k)];
    return imperial_ ? v * kKmPerMile : v;
}

int HrmSamples::Altitude(qsizetype k) const
{
    if (altitude_.empty())
        return 0;
    const int v = altitude_[size_t(k)];
    return imperial_ ? int(std::lround(v * kMetresPerFoot)) : v;
}

int HrmSamples::Second(qsizetype k) const
{
    // The line's second item as written: a recorded column's value in the file's own units.
    switch (secondColumn_) {
    case int(HrmColumn::Speed):
        return int(speed_[size_t(k)]);
    case int(HrmColumn::Cadence):
        return cadence_[size_t(k)];
    case int(HrmColumn::Altitude):
        return altitude_[size_t(k)];
    case int(HrmColumn::Power):
        return power_[size_t(k)];
    default:
        return second_.empty() ? 0 : second_[size_t(k)];
    }
}

// ---------------------------------------------------------------------------------------------
// The reader

// Where the first "[HRData]" section's lines lie, as the first reading found them.
struct HrmFile::SampleBlock {
    int header = -1;        // the file's line index of "[HRData]"; -1: the file has none
    qint64 begin = 0;       // the byte after its line
    qint64 end = 0;         // the first byte after the block (the next section, or the end)
    qsizetype samples = 0;  // lines in it that are not empty
};

namespace {

// A line's text in the file's encoding; the first line loses a UTF-8 byte order mark either way,
// as DecodeUtf8OrWindows1252 drops it.
QString decodeLine(std::string_view raw, bool utf8, bool first)
{
    if (first && raw.substr(0, 3) == "\xEF\xBB\xBF")
        raw.remove_prefix(3);
    if (!utf8)
        return DecodeWindows1252(QByteArray(raw.data(), qsizetype(raw.size())));
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

// What a line is, decided on its bytes where they are ASCII (every sample line of a monitor's
// file), else on its text, which `text` then holds: a section head, an empty line, or another.
struct LineKind {
    bool section = false;
    bool blank = false;
};

LineKind kindOf(std::string_view raw, bool utf8, bool first, QString& text)
{
    if (isAscii(raw)) {
        const std::string_view t = trimmedAscii(raw);
        return {!t.empty() && t.front() == '[' && t.back() == ']', t.empty()};
    }
    text = decodeLine(raw, utf8, first);
    return {isSectionLine(text), text.trimmed().isEmpty()};
}

// The values of one sample line, in the file's units.
struct SampleValues {
    int puls = 0;
    double speed = 0;
    int cadence = 0;
    int altitude = 0;
    int power = 0;
    bool hasSecond = false;
    int second = 0;
    QString secondText;  // the second item as written, for a message
};

// A sample line read as text, as every value of the file is read: the runtime's conversions
// name what they refuse.
void readSampleText(int line, const QString& text, const QList<HrmColumn>& columns, int recorded,
                    const TFormatSettings& english, SampleValues& v)
{
    const auto fail = [](int at, const QString& message) { throw ReadError{QString(), at + 1, message}; };
    const QStringList items = splitItems(text);
    if (items.size() < recorded)
        fail(line, tr("Es werden %1 Werte erwartet, die Zeile enthält %2.").arg(recorded).arg(items.size()));
    try {
        v.puls = StrToInt(items[0]);
        for (int c = 1; c < recorded; ++c) {
            const QString& item = items[c];
            switch (columns[c]) {
            case HrmColumn::Speed:
                v.speed = StrToFloat(item, english);
                if (!(v.speed >= 0 && v.speed <= kMaxSpeed))
                    fail(line, outOfRange(item));
                break;
            case HrmColumn::Cadence:
                v.cadence = StrToInt(item);
                break;
            case HrmColumn::Altitude:
                v.altitude = StrToInt(item);
                break;
            case HrmColumn::Power:
                v.power = StrToInt(item);
                break;
            default:
                break;
            }
        }
        if (items.size() > 1) {
            const double second = StrToFloat(items[1], english);
            if (!(std::fabs(second) <= INT_MAX))
                fail(line, outOfRange(items[1]));
            v.second = int(second);
            v.hasSecond = true;
            v.secondText = items[1];
        }
    } catch (const EConvertError& e) {
        fail(line, e.Message());
    }
}

}  // namespace

void HrmFile::clear()
{
    error_ = {};
    lines_.clear();
    keyLines_.clear();
    interval_ = 0;
    date_ = 0;
    lengthText_.clear();
    lengthMs_ = 0;
    startText_.clear();
    startMs_ = 0;
    calories_.clear();
    caloriesFromDayFile_ = false;
    note_.clear();
    columns_.clear();
    samples_ = std::make_shared<HrmSamples>();
    laps_.clear();
    totalMeters_ = 0;
    imperial_ = false;
    reading_ = -1;
    utf8_ = true;
    blank_ = true;
}

bool HrmFile::Read(const QString& fileName)
{
    clear();
    fileName_ = fileName;
    // Neither file is read when it is larger than any real recording.
    QFile file(fileName);
    QString failure;
    if (!OpenRecordingFile(file, failure)) {
        error_ = {fileName, 0, failure};
        return false;
    }
    QByteArray dayText;
    const QString dayFile = DayFilePath(fileName);
    // An empty day file names no exercise; it is read like a missing one.
    if (!dayFile.isEmpty() && !ReadWholeFile(dayFile, dayText, failure, kMaxSettingsFileSize)) {
        error_ = {dayFile, 0, failure};
        return false;
    }
    if (file.isSequential()) {
        // A pipe or a device gives its bytes once: they are read whole, within the limit.
        file.close();
        QByteArray text;
        if (!ReadWholeFile(fileName, text, failure)) {
            error_ = {fileName, 0, failure};
            return false;
        }
        return Parse(text, fileName, dayText);
    }
    return read(file, fileName, dayText);
}

bool HrmFile::Parse(const QByteArray& text, const QString& fileName, const QByteArray& dayFileText)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, fileName, dayFileText);
}

bool HrmFile::read(QIODevice& device, const QString& fileName, const QByteArray& dayFileText)
{
    clear();
    fileName_ = fileName;
    HrmError error;
    try {
        SampleBlock block;
        readLines(device, block);
        readKeys();
        readSettings();
        checkSampleCount(block);
        readSamples(device, block);
        readLaps();
        readDayFile(decodeText(dayFileText));
        checkExercise();
        return true;
    } catch (const ReadError& e) {
        error = {e.file.isEmpty() ? fileName_ : e.file, e.line, e.message};
    } catch (const std::exception& e) {
        // Every conversion is checked where it is made; whatever a runtime routine underneath
        // still raises is the reading's error of the line it was reading.
        error = {fileName_, reading_ + 1, ExceptionMessage(e)};
    }
    const QString exercise = fileName_;
    clear();
    fileName_ = exercise;
    error_ = error;
    return false;
}

void HrmFile::fail(int line, const QString& message) const
{
    throw ReadError{QString(), line + 1, message};
}

void HrmFile::readLines(QIODevice& device, SampleBlock& block)
{
    // Whether the file is UTF-8 is decided for the file as a whole (the monitor's software writes
    // ANSI, an editor may have saved it as UTF-8): a first pass over its bytes.
    {
        Utf8Check check;
        QByteArray chunk(qsizetype(std::clamp<qint64>(device.size(), 1, qint64(1) << 20)), Qt::Uninitialized);
        device.seek(0);
        for (;;) {
            const qint64 n = device.read(chunk.data(), chunk.size());
            if (n < 0)
                fail(-1, RecordingUnreadableText(device.errorString()));
            if (n == 0)
                break;
            check.Feed(chunk.constData(), qsizetype(n));
        }
        utf8_ = check.Valid();
    }

    // Then the lines: each but the samples is kept as text; the samples are only counted, and
    // where their block lies is noted for the reading of their values.
    LineReader reader(device, kMaxLineBytes);
    reader.Seek(0, 0);
    enum { Before, In, After } samples = Before;
    QString section;
    for (;;) {
        std::string_view raw;
        const LineReader::Result r = reader.Next(raw);
        if (r == LineReader::End)
            break;
        if (r == LineReader::TooLong)
            fail(reader.Index() + 1, tr("Die Zeile ist länger als %1 MB; so lange Zeilen schreibt kein "
                                        "Herzfrequenzmesser. Die Datei ist beschädigt.")
                                         .arg(kMaxLineBytes >> 20));
        if (r == LineReader::Failed)
            fail(-1, RecordingUnreadableText(device.errorString()));
        const int i = reader.Index();
        QString text;
        const LineKind kind = kindOf(raw, utf8_, i == 0, text);
        blank_ = blank_ && kind.blank;
        if (samples == In) {
            if (!kind.section) {
                if (!kind.blank)
                    ++block.samples;
                block.end = reader.After();
                // A sample line with a "name=value" in it still counts as the key it looks like.
                if (raw.find('=') == std::string_view::npos)
                    continue;
            } else {
                samples = After;
            }
        }
        if (lines_.size() >= kMaxOtherLines)
            fail(i, tr("Die Datei enthält außer den Pulswerten mehr als %1 Zeilen; so viele schreibt kein "
                       "Herzfrequenzmesser. Die Datei ist beschädigt.")
                        .arg(kMaxOtherLines));
        if (text.isNull())
            text = QString::fromLatin1(raw.data(), qsizetype(raw.size()));
        if (kind.section) {
            const QString t = text.trimmed();
            section = t.mid(1, t.size() - 2).toLower();
        }
        lines_.append({text, section, i});
        if (samples == Before && kind.section &&
            text.trimmed().compare(QLatin1String("[HRData]"), Qt::CaseInsensitive) == 0) {
            samples = In;
            block.header = i;
            block.begin = block.end = reader.After();
        }
    }
}

void HrmFile::checkSampleCount(const SampleBlock& block)
{
    // Columns: the pulse, then one per set flag among the first four "SMode" characters
    // (speed, cadence, altitude, power); the split distance follows speed's samples.
    columns_ = {HrmColumn::Puls};
    const QString smode = Key(QStringLiteral("SMode"));
    const HrmColumn flagged[4] = {HrmColumn::Speed, HrmColumn::Cadence, HrmColumn::Altitude, HrmColumn::Power};
    for (int i = 0; i < 4 && i < smode.size(); ++i)
        if (smode[i] == QLatin1Char('1'))
            columns_.append(flagged[i]);
    if (columns_.contains(HrmColumn::Speed))
        columns_.append(HrmColumn::Split);
    imperial_ = smode.size() >= 8 && smode[7] == QLatin1Char('1');

    // Before a sample is read: a file holding more samples than its length takes at its interval
    // is damaged (a sample at the start and one each interval after it, and one more for a
    // length cut to whole seconds), and samples that reach a day or beyond make no unit.
    if (block.samples == 0 || interval_ <= 0)
        return;
    if (lengthMs_ > 0) {
        const int64_t most = lengthMs_ / 1000 / interval_ + 2;
        if (block.samples > most)
            fail(block.header, tr("Die Datei enthält %1 Pulswerte; bei ihrer Dauer von %2 und einem Intervall von "
                                  "%3 s sind es höchstens %4. Die Datei ist beschädigt.")
                                   .arg(block.samples)
                                   .arg(lengthText_)
                                   .arg(interval_)
                                   .arg(most));
    }
    const int64_t span = int64_t(block.samples - 1) * interval_ * 1000;
    if (span >= kMsPerDay)
        fail(block.header, dayOrLonger(clockText(span)));
}

void HrmFile::readSamples(QIODevice& device, const SampleBlock& block)
{
    HrmSamples& out = *samples_;
    out.interval_ = interval_;
    out.intervalMs_ = int64_t(interval_) * 1000;
    out.imperial_ = imperial_;
    const int recorded = int(columns_.size()) - (HasSpeed() ? 1 : 0);
    out.secondColumn_ = recorded > 1 ? int(columns_[1]) : -1;
    const qsizetype n = block.samples;
    if (block.header < 0 || n == 0)
        return;
    // Each column the file records takes one value a sample, in place as it is read.
    out.puls_.resize(size_t(n));
    for (HrmColumn c : columns_) {
        switch (c) {
        case HrmColumn::Speed:
            out.speed_.resize(size_t(n));
            break;
        case HrmColumn::Cadence:
            out.cadence_.resize(size_t(n));
            break;
        case HrmColumn::Altitude:
            out.altitude_.resize(size_t(n));
            break;
        case HrmColumn::Power:
            out.power_.resize(size_t(n));
            break;
        default:
            break;
        }
    }

    // The samples run to the next section or the end of the file; empty lines between them are
    // skipped, so neither the last sample nor one after a blank line is lost.
    const TFormatSettings english = GetEnglishFormatSettings();
    double speedSeconds = 0;  // sum of speed × interval, in tenths of km/h × s
    LineReader reader(device, kMaxLineBytes);
    reader.Seek(block.begin, block.header + 1);
    const QString changed = tr("Die Datei wurde während des Lesens geändert.");
    qsizetype k = 0;
    while (k < n) {
        std::string_view raw;
        if (reader.Next(raw) != LineReader::Line || reader.Start() >= block.end)
            fail(-1, changed);
        const int i = reader.Index();
        reading_ = i;
        QString text;
        const LineKind kind = kindOf(raw, utf8_, i == 0, text);
        if (kind.section)
            fail(-1, changed);
        if (kind.blank)
            continue;
        // The line of each sample: the first one's, and where empty lines come between them.
        if (k == 0) {
            out.firstLine_ = i + 1;
        } else if (i + 1 != out.Line(k - 1) + 1) {
            out.skipped_.push_back({k, i - out.firstLine_ + 1 - int(k)});
        }

        SampleValues v;
        // A line of plain numbers is read from its bytes; any other (a value to refuse among
        // them) as text, with the runtime's conversions and their messages.
        std::string_view items[5];
        int count = 0;
        for (size_t p = 0; p < raw.size();) {
            while (p < raw.size() && (raw[p] == ' ' || raw[p] == '\t'))
                ++p;
            const size_t start = p;
            while (p < raw.size() && raw[p] != ' ' && raw[p] != '\t')
                ++p;
            if (p > start) {
                if (count < 5)
                    items[count] = raw.substr(start, p - start);
                ++count;
            }
        }
        bool plain = text.isNull() && count >= recorded && plainInt(items[0], v.puls);
        for (int c = 1; plain && c < recorded; ++c) {
            switch (columns_[c]) {
            case HrmColumn::Speed:
                plain = plainFloat(items[c], v.speed);
                break;
            case HrmColumn::Cadence:
                plain = plainInt(items[c], v.cadence);
                break;
            case HrmColumn::Altitude:
                plain = plainInt(items[c], v.altitude);
                break;
            case HrmColumn::Power:
                plain = plainInt(items[c], v.power);
                break;
            default:
                break;
            }
        }
        double second = 0;
        if (plain && count > 1)
            plain = plainFloat(items[1], second);
        if (plain) {
            // Speed, when recorded, is the second item.
            if (HasSpeed() && !(v.speed >= 0 && v.speed <= kMaxSpeed))
                fail(i, outOfRange(QString::fromLatin1(items[1].data(), qsizetype(items[1].size()))));
            if (count > 1) {
                v.secondText = QString::fromLatin1(items[1].data(), qsizetype(items[1].size()));
                if (!(std::fabs(second) <= INT_MAX))
                    fail(i, outOfRange(v.secondText));
                v.second = int(second);
                v.hasSecond = true;
            }
        } else {
            if (text.isNull())
                text = decodeLine(raw, utf8_, i == 0);
            readSampleText(i, text, columns_, recorded, english, v);
        }

        out.puls_[size_t(k)] = v.puls;
        if (!out.speed_.empty())
            out.speed_[size_t(k)] = v.speed;
        if (!out.cadence_.empty())
            out.cadence_[size_t(k)] = v.cadence;
        if (!out.altitude_.empty())
            out.altitude_[size_t(k)] = v.altitude;
        if (!out.power_.empty())
            out.power_[size_t(k)] = v.power;
        if (out.secondColumn_ < 0 && v.hasSecond) {
            if (out.second_.empty())
                out.second_.resize(size_t(n));
            out.second_[size_t(k)] = v.second;
        }
        if (HasSpeed()) {
            speedSeconds += (imperial_ ? v.speed * kKmPerMile : v.speed) * interval_;
            // The distance up to here must fit the unit's and the rows' metres.
            if (speedSeconds / 36.0 > INT_MAX)
                fail(i, outOfRange(v.secondText));
        }
        ++k;
    }
    out.count_ = n;
    reading_ = -1;
    // Metres = speed (tenths of km/h) × seconds ÷ 36, divided once at the end so that a steady
    // 10.0 km/h over an hour gives exactly 10000 m.
    // The small allowance keeps decimal speeds, which binary numbers hold only nearly, from
    // losing a whole metre.
    totalMeters_ = int(Trunc(speedSeconds / 36.0 + 1e-6));
}

void HrmFile::checkExercise()
{
    // Refused as a whole (line 0): what holds no line at all, and what is no exercise of a
    // monitor (every one is dated), so that no preview opens on empty pages.
    if (blank_)
        fail(-1, tr("Die Datei ist leer."));
    if (Key(QStringLiteral("Date")).isEmpty())
        fail(-1, tr("Die Datei ist keine Trainingsdatei eines Herzfrequenzmessers: ihr fehlt das Datum (\"Date\")."));
}

QString HrmFile::SampleCell(const HrmSample& sample, int column) const
{
    return SampleCell(columns_, imperial_, sample, column);
}

QString HrmFile::SampleCell(const QList<HrmColumn>& columns, bool imperial, const HrmSample& sample, int column)
{
    if (column < 0 || column >= columns.size())
        return {};
    // The values as the file wrote them; a US file's in metric units, a speed with up to two
    // decimals after a point.
    switch (columns[column]) {
    case HrmColumn::Puls:
        return QString::number(sample.puls);
    case HrmColumn::Speed:
        return imperial ? FormatFloat(QStringLiteral("0.##"), sample.speed, GetEnglishFormatSettings())
                        : QString::number(sample.speed, 'f', QLocale::FloatingPointShortest);
    case HrmColumn::Cadence:
        return QString::number(sample.cadence);
    case HrmColumn::Altitude:
        return QString::number(sample.altitude);
    case HrmColumn::Power:
        return QString::number(sample.power);
    case HrmColumn::Split:
        return FormatFloat(QStringLiteral("0.000000"), sample.splitKm, GetEnglishFormatSettings());
    }
    return {};
}
