/*
 * Reads a file into memory, or opens it to be read in pieces, and refuses any file above a byte
 * limit. Both paths give the same unreadable and too-large messages.
 */
#include "platform/rtl/wholefile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WholeFile", text);
}

QString tooLarge(qint64 limit)
{
    // The limit is shifted down 20 bits to whole megabytes: the default 256 << 20 bytes reads "256
    // MB".
    return tr("Die Datei ist größer als %1 MB. So große Dateien dieser Art gibt es nicht; sie wird nicht gelesen.")
        .arg(limit >> 20);
}

}  // namespace

QString RecordingUnreadableText(const QString& error)
{
    return tr("Die Datei kann nicht gelesen werden: %1").arg(error);
}

bool OpenRecordingFile(QFile& file, QString& reason, qint64 limit)
{
    if (!file.open(QIODevice::ReadOnly)) {
        reason = RecordingUnreadableText(file.errorString());
        return false;
    }
    if (!file.isSequential() && file.size() > limit) {
        reason = tooLarge(limit);
        // Closed on refusal, so after false the caller never holds an open file.
        file.close();
        return false;
    }
    reason.clear();
    return true;
}

bool ReadWholeFile(const QString& fileName, QByteArray& bytes, QString& reason, qint64 limit)
{
    bytes.clear();
    QFile file(fileName);
    const auto unreadable = [&] {
        reason = RecordingUnreadableText(file.errorString());
        bytes.clear();
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    // The size the file claims decides before anything is read; a device or pipe claims none,
    // so reading stops one byte past the limit as well.
    if (!file.isSequential() && file.size() > limit) {
        reason = tooLarge(limit);
        return false;
    }
    bytes.reserve(file.isSequential() ? 0 : qsizetype(file.size()));
    constexpr qint64 kChunk = qint64(1) << 20;
    for (;;) {
        // Asks for at most one byte past the limit in total: with a 16 MB limit and 16 MB already
        // read, want is 1, and any byte that arrives trips the check below.
        const qint64 want = std::min(kChunk, limit + 1 - qint64(bytes.size()));
        const QByteArray chunk = file.read(want);
        if (chunk.isEmpty()) {
            // An empty read is the end of the file unless the device reports an error.
            if (file.error() != QFileDevice::NoError)
                return unreadable();
            break;
        }
        bytes.append(chunk);
        if (bytes.size() > limit) {
            bytes.clear();
            reason = tooLarge(limit);
            return false;
        }
    }
    reason.clear();
    return true;
}
