#pragma once
// A file read whole into memory, as the readers of recordings (exercise files, their day files,
// run files) and of settings (an import's mapping) read theirs. One larger than any real file of
// its kind is refused before a byte of it is read, so that a huge, sparse or endless file (a
// device, a pipe) never takes the memory.
#include <QByteArray>
#include <QString>

class QFile;

// A whole day recorded at one sample a second is a few megabytes; nothing real comes near this.
inline constexpr qint64 kMaxRecordingFileSize = qint64(256) << 20;
// A file of settings (a recording's day file, an import's field mapping) holds a few kilobytes
// of keys.
inline constexpr qint64 kMaxSettingsFileSize = qint64(16) << 20;

// The file's bytes; false with the reason when it cannot be read or holds more than `limit`
// bytes (the reason states the limit). The caller names the file, as its own messages do.
bool ReadWholeFile(const QString& fileName, QByteArray& bytes, QString& reason, qint64 limit = kMaxRecordingFileSize);

// Opens a recording to be read in pieces; false with the reason, as ReadWholeFile gives it, when
// it cannot be opened or claims more than `limit` bytes. A device or pipe claims no size: the
// caller reads it whole with ReadWholeFile.
bool OpenRecordingFile(QFile& file, QString& reason, qint64 limit = kMaxRecordingFileSize);
// The reason for a recording that cannot be read: "Die Datei kann nicht gelesen werden: " and
// the system's words.
QString RecordingUnreadableText(const QString& error);
