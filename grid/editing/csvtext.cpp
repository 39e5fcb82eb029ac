/*
 * Turns CSV text into records of fields. DecodeCsvBytes picks the decoding of the bytes.
 * FirstCsvRecords splits off the first two records, DetectCsvDelimiter guesses the delimiter from
 * them, and ParseCsvRecords splits the whole text using the delimiter given in its options. Quoted
 * fields may span line breaks, which are stored as CR LF inside the field. The candidate table
 * serves both the delimiter guess and the rule for where a quoted field may open.
 */
#include "grid/editing/csvtext.h"

#include <algorithm>

#include "grid/display/extutil.h"
#include "platform/rtl/codepages.h"

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kCR = QLatin1Char('\r');
const QChar kLF = QLatin1Char('\n');
const QString kCRLF = QStringLiteral("\r\n");

// On a tie the earlier candidate wins, because each pass of DetectCsvDelimiter replaces its choice
// only on a strictly greater count.
const QChar kCandidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('#'), QLatin1Char('\t'), QLatin1Char('|'),
                             QLatin1Char('@'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('+'),  QLatin1Char('&')};

bool isBreak(QChar c)
{
    return c == kCR || c == kLF;
}

bool isCandidate(QChar c)
{
    return std::find(std::begin(kCandidates), std::end(kCandidates), c) != std::end(kCandidates);
}

// Appends a piece of field text with its line breaks (LF, CR LF or CR) as CR LF.
void appendWithBreaks(QString& field, QStringView piece)
{
    // A CR LF pair counts as one break; for example "a\nb\r\nc" is appended as "a\r\nb\r\nc".
    qsizetype from = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (!isBreak(c))
            continue;
        field += piece.mid(from, i - from);
        field += kCRLF;
        if (c == kCR && i + 1 < piece.size() && piece[i + 1] == kLF)
            ++i;
        from = i + 1;
    }
    field += piece.mid(from);
}

// Appends unquoted field text, doubled quotes as one.
void appendUnquoted(QString& field, QStringView piece)
{
    qsizetype from = 0;
    // Example: ab""c becomes ab"c. The text is kept up to and including the first quote, and the
    // second quote is skipped; a lone quote is kept as it is.
    for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
        if (piece[i] == kQuote && piece[i + 1] == kQuote) {
            field += piece.mid(from, i + 1 - from);
            from = i + 2;
            ++i;
        }
    }
    field += piece.mid(from);
}

}  // namespace

QString DecodeCsvBytes(const QByteArray& bytes, bool Oem)
{
    // Oem selects code page 850; otherwise the decoding is left to DecodeUtf8OrWindows1252.
    if (Oem)
        return DecodeCp850(bytes);
    return DecodeUtf8OrWindows1252(bytes);
}

QChar DetectCsvDelimiter(const QString& Line1, const QString& Line2)
{
    // Three passes, each reached only when the one before found nothing. The first pass looks for
    // the same nonzero CountOddRuns in both lines, the second for the same plain character count,
    // and the highest count wins either pass. The third pass takes the candidate most frequent in
    // either line. With plain counts, "a,b;c" and "d;e" give ',' 1 against 0 and ';' 1 against 1,
    // so ';' is chosen. A null QChar is returned when no candidate appears at all.
    QChar delimiter;
    int best = 0;
    for (QChar c : kCandidates) {
        const int n1 = CountOddRuns(c, Line1);
        const int n2 = CountOddRuns(c, Line2);
        if (n1 == n2 && n1 > best) {
            delimiter = c;
            best = n1;
        }
    }
    if (!delimiter.isNull())
        return delimiter;
    for (QChar c : kCandidates) {
        const int n1 = CountCharIn(c, Line1);
        const int n2 = CountCharIn(c, Line2);
        if (n1 == n2 && n1 > best) {
            delimiter = c;
            best = n1;
        }
    }
    if (!delimiter.isNull())
        return delimiter;
    for (QChar c : kCandidates) {
        // The last pass ignores agreement between the lines, for example when the second line is
        // empty because the text has a single record.
        const int n = std::max(CountCharIn(c, Line1), CountCharIn(c, Line2));
        if (n > best) {
            delimiter = c;
            best = n;
        }
    }
    return delimiter;
}

void FirstCsvRecords(const QString& Text, QString& Line1, QString& Line2)
{
    Line1.clear();
    Line2.clear();
    qsizetype pos = 0;
    const qsizetype n = Text.size();
    // Each line takes one record; when the text runs out first, the remaining line stays empty.
    for (QString* line : {&Line1, &Line2}) {
        if (pos >= n)
            return;
        // As the records are parsed: a quote opens a quoted field only at a field's start (the
        // record's or after a candidate), and a doubled quote inside one does not close it.
        bool quoted = false;
        qsizetype i = pos;
        // Inside quotes a line break does not end the record, so a multi-line quoted field stays
        // within one line string.
        while (i < n && (quoted || !isBreak(Text[i]))) {
            if (Text[i] == kQuote) {
                if (quoted) {
                    if (i + 1 < n && Text[i + 1] == kQuote)
                        ++i;
                    else
                        quoted = false;
                } else if (i == pos || isCandidate(Text[i - 1])) {
                    quoted = true;
                }
            }
            ++i;
        }
        *line = Text.mid(pos, i - pos);
        // A CR LF pair is skipped as one break; a lone CR or LF also ends the record.
        if (i < n && Text[i] == kCR && i + 1 < n && Text[i + 1] == kLF)
            ++i;
        pos = i + 1;
    }
}

std::vector<QStringList> ParseCsvRecords(const QString& Text, const TCsvOptions& Options)
{
    std::vector<QStringList> records;
    const QChar d = Options.Delimiter;
    const bool hasDelimiter = !d.isNull();
    const QChar* s = Text.constData();
    const qsizetype n = Text.size();
    qsizetype pos = 0;
    QStringView text(Text);
    // The loop stops when pos reaches the end, so a trailing line break adds no empty record, and
    // empty text gives no records.
    while (pos < n) {
        QStringList fields;
        bool recordDone = false;
        while (!recordDone) {
            QString field;
            // A quote opens a quoted field only as the field's first character; a quote further on
            // is literal text for appendUnquoted.
            if (pos < n && s[pos] == kQuote) {
                // Quoted: to the closing quote, over line breaks; doubled quotes are one.
                ++pos;
                for (;;) {
                    const qsizetype q = Text.indexOf(kQuote, pos);
                    if (q < 0) {
                        // Never closed: the rest of the text is the field (a last line break
                        // ends it).
                        qsizetype end = n;
                        if (end > pos && s[end - 1] == kLF)
                            --end;
                        if (end > pos && s[end - 1] == kCR)
                            --end;
                        appendWithBreaks(field, text.mid(pos, end - pos));
                        pos = n;
                        break;
                    }
                    appendWithBreaks(field, text.mid(pos, q - pos));
                    // A doubled quote becomes one quote and the field goes on; a single quote
                    // closes it.
                    if (q + 1 < n && s[q + 1] == kQuote) {
                        field += kQuote;
                        pos = q + 2;
                        continue;
                    }
                    pos = q + 1;
                    break;
                }
            }
            // Unquoted text (or what follows a closing quote) up to the delimiter or the line's end.
            qsizetype end = pos;
            // With a null delimiter, each line becomes a single field.
            while (end < n && !isBreak(s[end]) && !(hasDelimiter && s[end] == d))
                ++end;
            if (end > pos)
                appendUnquoted(field, text.mid(pos, end - pos));
            pos = end;
            // Every field, quoted or not, goes through one of the two line-break conversions,
            // chosen by TildeLineBreaks.
            if (Options.TildeLineBreaks)
                TildeToLineBreak(field);
            else
                QuotedCellToLines(field);
            fields.append(field);
            // A delimiter continues the same record. A delimiter just before the line's end gives
            // one last empty field, so "a,b," yields three fields.
            if (pos < n && hasDelimiter && s[pos] == d) {
                ++pos;
                continue;
            }
            // The line break ending the record is consumed, with a CR LF pair taken as one.
            if (pos < n) {
                if (s[pos] == kCR && pos + 1 < n && s[pos + 1] == kLF)
                    ++pos;
                ++pos;
            }
            recordDone = true;
        }
        records.push_back(std::move(fields));
    }
    return records;
}
