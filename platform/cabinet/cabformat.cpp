/*
 * Implements the cabinet format's helpers: the word-XOR checksum, DOS date and time packing, name
 * coding by the UTF flag, the archive name check, the case-insensitive lookup of a set's cabinets,
 * and the directory reader. ReadDirectory reads the fixed header first and then sizes two more
 * reads from its counts, capped by the cabinet's and the file's size. It hands the
 * header-plus-folders bytes and the file-entry bytes to Parse, and ParseDirectory hands one
 * in-memory buffer as both. Parse walks the header, the reserve, the set names, the folders and
 * the files through a bounds-checking Cursor, and stops at the first fault with its code and file
 * offset.
 */
#include "platform/cabinet/cabformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/codepages.h"

namespace cabformat {

// Whole words are read little-endian. The one to three trailing bytes are packed with the first
// byte highest: trailing A,B,C give A<<16|B<<8|C, and A,B give A<<8|B. With size 0 the seed comes
// back unchanged.
uint32_t Checksum(const char* data, int64_t size, uint32_t seed)
{
    uint32_t sum = seed;
    const auto* p = reinterpret_cast<const uint8_t*>(data);
    int64_t words = size / 4;
    while (words-- > 0) {
        sum ^= uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        p += 4;
    }
    uint32_t last = 0;
    switch (size % 4) {
    case 3:
        last |= uint32_t(*p++) << 16;
        [[fallthrough]];
    case 2:
        last |= uint32_t(*p++) << 8;
        [[fallthrough]];
    case 1:
        last |= uint32_t(*p++);
        break;
    default:
        break;
    }
    return sum ^ last;
}

// The data's trailing bytes are folded on their own and not joined with the size bytes. The two
// sizes then go in as one more word, seeded with the data's sum.
uint32_t DataBlockChecksum(const char* data, uint16_t compressedSize, uint16_t uncompressedSize)
{
    char sizes[4];
    PutU16(sizes, compressedSize);
    PutU16(sizes + 2, uncompressedSize);
    return Checksum(sizes, 4, Checksum(data, compressedSize, 0));
}

// The year field holds seven bits counted from 1980, so 2107 is the last year it can hold. Earlier
// or invalid dates clamp to the first moment of 1980, and later ones to the last even second of
// 2107.
void ToDosDateTime(const QDateTime& local, uint16_t& date, uint16_t& time)
{
    QDate d = local.date();
    QTime t = local.time();
    if (!d.isValid() || d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    date = uint16_t(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are halved, so 13:45:31 packs as (13<<11)|(45<<5)|15 and reads back as 13:45:30.
    time = uint16_t((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

// An invalid date field (month or day 0) or time field (hour above 23) falls back separately to 1
// January 1980 or midnight. The result carries no explicit time spec, so Qt takes it as local
// time.
QDateTime FromDosDateTime(uint16_t date, uint16_t time)
{
    const QDate d(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F);
    const QTime t((time >> 11) & 0x1F, (time >> 5) & 0x3F, (time & 0x1F) * 2);
    return QDateTime(d.isValid() ? d : QDate(1980, 1, 1), t.isValid() ? t : QTime(0, 0));
}

QByteArray EncodeName(const QString& name, bool& utf)
{
    utf = false;
    // Any character above 0x7F sets the flag, so only pure ASCII names are stored without it.
    for (QChar c : name)
        if (c.unicode() > 0x7F)
            utf = true;
    return StoredNameBytes(name, utf);
}

QString DecodeName(const QByteArray& bytes, bool utf)
{
    return utf ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

QByteArray StoredNameBytes(const QString& name, bool utf)
{
    return utf ? name.toUtf8() : EncodeWindows1252(name);
}

QString DecodeHeaderName(const QByteArray& bytes)
{
    return DecodeUtf8OrWindows1252(bytes);
}

// Any second character ':' is refused, not only one after a drive letter. Empty parts such as
// "a//b" pass, and so do names that merely contain dots, such as "..a".
bool IsSafeArchiveName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    for (const QString& part : name.split(separators))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

QString LocalArchivePath(const QString& name)
{
    QString s = name;
    // Only backslashes change; forward slashes and everything else stay as given.
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString FindCabinetFile(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return QString();
    // Subfolders in the name are resolved exactly by the file system; only the last component is
    // matched case-insensitively below.
    const QFileInfo exact(QDir(folder), LocalArchivePath(name));
    if (exact.isFile())
        return exact.absoluteFilePath();
    const QDir dir = exact.absoluteDir();
    const QString wanted = exact.fileName();
    // Hidden and system files are listed too. The first case-insensitive match in QDir's listing
    // order is taken, and a folder that does not exist gives an empty result.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    return QString();
}

namespace {

// A bounded view of directory bytes that reports where a read ran past the end. `base` is the
// file offset of the first byte held, so positions are those of the file.
class Cursor {
public:
    Cursor(const QByteArray& bytes, int64_t base, int64_t pos) : bytes_(bytes), base_(base), pos_(pos) {}
    // False both when the position lies before the buffer's first byte and when n bytes would pass
    // its end. Take itself checks nothing, so each Take follows a Has for the same or a larger
    // count.
    bool Has(int64_t n) const { return pos_ >= base_ && pos_ - base_ + n <= bytes_.size(); }
    const char* Take(int64_t n)
    {
        const char* p = bytes_.constData() + (pos_ - base_);
        pos_ += n;
        return p;
    }
    // A zero-terminated string of at most 256 bytes; false when it has no end.
    bool TakeString(QByteArray& out)
    {
        if (pos_ < base_)
            return false;
        const int64_t start = pos_ - base_;
        // The zero may lie at most 255 bytes after the start: a 255-byte name is accepted and a
        // 256-byte one fails.
        for (int64_t i = start; i < bytes_.size() && i - start <= kCabMaxNameLength; ++i)
            if (bytes_.at(i) == '\0') {
                out = bytes_.mid(start, i - start);
                // The position moves past the terminating zero.
                pos_ = base_ + i + 1;
                return true;
            }
        return false;
    }
    int64_t Pos() const { return pos_; }

private:
    // Only a reference is held, so the buffer must outlive the cursor.
    const QByteArray& bytes_;
    int64_t base_;
    int64_t pos_;
};

DirectoryResult Fail(TFDIERROR error, int64_t pos)
{
    DirectoryResult r;
    r.Error = error;
    r.Position = pos;
    return r;
}

// The most bytes the header with its reserve, the set's names and the folder entries can take
// for a given number of folders, and the most the file entries can take.
int64_t MaxHeadSize(int64_t folderCount)
{
    // For example, two folders give 36 + 4 + 65535 + 4 × 256 + 2 × 263 = 67125 bytes. The terms
    // are the fixed header, the reserve-size field, the largest header reserve, four names with
    // their zeros, and each folder's fixed part plus its largest reserve.
    return kHeaderSize + 4 + 0xFFFF + 4 * (kCabMaxNameLength + 1) + folderCount * (kFolderSize + 0xFF);
}
int64_t MaxFilesSize(int64_t fileCount)
{
    // Each entry is its 16 fixed bytes plus a name of at most 256 bytes with its zero; three files
    // give 816.
    return fileCount * (kFileSize + kCabMaxNameLength + 1);
}

// Parses a directory from the bytes of the file's start (`head`) and the bytes from the first
// file entry on (`files`, starting at file offset `filesBase`). `fileSize` is the size of the
// whole cabinet file: no count or offset of the header may lead past it.
DirectoryResult Parse(const QByteArray& head, const QByteArray& files, int64_t filesBase, int64_t fileSize)
{
    DirectoryResult r;
    Directory& d = r.Dir;
    // The signature is tested before the length, so any short or foreign file reports
    // NOT_A_CABINET at offset 0.
    if (head.size() < 4 || std::memcmp(head.constData(), kSignature, 4) != 0)
        return Fail(FDIERROR_NOT_A_CABINET, 0);
    if (head.size() < kHeaderSize)
        return Fail(FDIERROR_CORRUPT_CABINET, head.size());
    const char* h = head.constData();
    d.CabinetSize = GetU32(h + 8);
    const uint32_t filesOffset = GetU32(h + 16);
    d.VersionMinor = uint8_t(h[24]);
    d.VersionMajor = uint8_t(h[25]);
    // Only the major version must match; the minor one is kept as read.
    if (d.VersionMajor != kVersionMajor)
        return Fail(FDIERROR_UNKNOWN_CABINET_VERSION, 25);
    const uint16_t folderCount = GetU16(h + 26);
    const uint16_t fileCount = GetU16(h + 28);
    d.Flags = GetU16(h + 30);
    d.SetId = GetU16(h + 32);
    d.CabinetIndex = GetU16(h + 34);
    // A cabinet shorter than its header says was cut off; entries cannot lie past its end.
    if (d.CabinetSize < kHeaderSize || d.CabinetSize > fileSize)
        return Fail(FDIERROR_CORRUPT_CABINET, std::min<int64_t>(d.CabinetSize, fileSize));
    // Each file entry needs its 16 fixed bytes and at least the name's zero. With filesOffset 100
    // and CabinetSize 200, five files (85 bytes) fit and six (102) are refused before any memory
    // is reserved.
    if (filesOffset < kHeaderSize || filesOffset > d.CabinetSize ||
        int64_t(fileCount) * (kFileSize + 1) > int64_t(d.CabinetSize) - filesOffset)
        return Fail(FDIERROR_CORRUPT_CABINET, 16);

    Cursor c(head, 0, kHeaderSize);
    // The reserve field holds a 16-bit header reserve and one byte each for the folder and data
    // reserves; the header reserve's bytes are skipped unread.
    if (d.Flags & kFlagReservePresent) {
        if (!c.Has(4))
            return Fail(FDIERROR_CORRUPT_CABINET, c.Pos());
        const char* p = c.Take(4);
        d.ReserveHeader = GetU16(p);
        d.ReserveFolder = uint8_t(p[2]);
        d.ReserveData = uint8_t(p[3]);
        if (!c.Has(d.ReserveHeader))
            return Fail(FDIERROR_CORRUPT_CABINET, c.Pos());
        c.Take(d.ReserveHeader);
    }
    QByteArray s1, s2;
    // Names come in cabinet-then-disk pairs, the previous pair before the next one as in the file.
    if (d.Flags & kFlagPrevCabinet) {
        if (!c.TakeString(s1) || !c.TakeString(s2))
            return Fail(FDIERROR_CORRUPT_CABINET, c.Pos());
        d.PrevCabinet = DecodeHeaderName(s1);
        d.PrevDisk = DecodeHeaderName(s2);
    }
    if (d.Flags & kFlagNextCabinet) {
        if (!c.TakeString(s1) || !c.TakeString(s2))
            return Fail(FDIERROR_CORRUPT_CABINET, c.Pos());
        d.NextCabinet = DecodeHeaderName(s1);
        d.NextDisk = DecodeHeaderName(s2);
    }
    // All folder entries are bounded at once, so the loop below takes them without a further
    // check.
    if (!c.Has(int64_t(folderCount) * (kFolderSize + d.ReserveFolder)))
        return Fail(FDIERROR_CORRUPT_CABINET, c.Pos());
    d.Folders.reserve(folderCount);
    for (int i = 0; i < folderCount; ++i) {
        const char* p = c.Take(kFolderSize + d.ReserveFolder);
        FolderEntry f;
        f.DataOffset = GetU32(p);
        f.BlockCount = GetU16(p + 4);
        f.Compression = GetU16(p + 6);
        // Every data block has at least its header: the blocks must fit in the cabinet.
        if (int64_t(f.DataOffset) + int64_t(f.BlockCount) * (kDataHeaderSize + d.ReserveData) > d.CabinetSize)
            return Fail(FDIERROR_CORRUPT_CABINET, c.Pos() - kFolderSize - d.ReserveFolder);
        d.Folders.push_back(f);
    }
    // Positions of this cursor are file offsets. For an in-memory file the base is 0, so
    // filesOffset indexes the whole buffer.
    Cursor entries(files, filesBase, filesOffset);
    d.Files.reserve(fileCount);
    for (int i = 0; i < fileCount; ++i) {
        if (!entries.Has(kFileSize))
            return Fail(FDIERROR_CORRUPT_CABINET, entries.Pos());
        const char* p = entries.Take(kFileSize);
        FileEntry f;
        f.Size = GetU32(p);
        f.FolderOffset = GetU32(p + 4);
        f.FolderIndex = GetU16(p + 8);
        f.Date = GetU16(p + 10);
        f.Time = GetU16(p + 12);
        f.Attribs = GetU16(p + 14);
        QByteArray name;
        if (!entries.TakeString(name))
            return Fail(FDIERROR_CORRUPT_CABINET, entries.Pos());
        f.Name = DecodeName(name, f.Attribs & kAttrNameIsUtf);
        // Continuation codes lie above any real folder count and pass. Any other index must name a
        // folder, and the position reported is the entry's folder-index field: an entry at 200
        // named "a.txt" leaves Pos at 222, and 222 − 5 − 1 − 16 + 8 = 208.
        if (f.FolderIndex < kContinuedFromPrev && f.FolderIndex >= folderCount)
            return Fail(FDIERROR_CORRUPT_CABINET, entries.Pos() - name.size() - 1 - kFileSize + 8);
        d.Files.push_back(f);
    }
    return r;
}

// Reads up to `size` bytes at `pos`; false with errno on a failed read.
bool ReadAt(int fd, int64_t pos, int64_t size, QByteArray& out)
{
    out.resize(size);
    int64_t done = 0;
    // Interrupted reads are retried, and end of file ends the loop without error, so the caller
    // sees a short result by its size. On failure errno stays set for the caller.
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(size - done), off_t(pos + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    out.resize(done);
    return true;
}

}  // namespace

DirectoryResult ParseDirectory(const QByteArray& bytes)
{
    // The whole buffer serves as both the header bytes and the file-entry bytes, and its size is
    // the file size.
    return Parse(bytes, bytes, 0, bytes.size());
}

DirectoryResult ReadDirectory(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // A failed open and a failed fstat both report CABINET_NOT_FOUND. errno is taken before close,
    // which could change it.
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        DirectoryResult r = Fail(FDIERROR_CABINET_NOT_FOUND, 0);
        r.SystemError = errno;
        if (fd >= 0)
            ::close(fd);
        return r;
    }
    // Only what the header's counts allow is read, and never more than the file holds: a header
    // that claims more than the file has is refused by the parser, without memory for it.
    const int64_t fileSize = st.st_size;
    QByteArray head;
    QByteArray files;
    int64_t filesBase = 0;
    // Only the fixed header is read first, or less for a shorter file; Parse then rejects a short
    // or foreign header as it stands.
    bool ok = ReadAt(fd, 0, std::min<int64_t>(kHeaderSize, fileSize), head);
    if (ok && head.size() == kHeaderSize && std::memcmp(head.constData(), kSignature, 4) == 0) {
        const int64_t cabinetSize = std::min<int64_t>(GetU32(head.constData() + 8), fileSize);
        filesBase = GetU32(head.constData() + 16);
        // The re-read spans what the folder count allows, capped by the cabinet size, but never
        // less than the fixed header. A header claiming a tiny cabinet still reaches Parse whole
        // and is refused there.
        const int64_t headSize = std::min(MaxHeadSize(GetU16(head.constData() + 26)), cabinetSize);
        ok = ReadAt(fd, 0, std::max<int64_t>(headSize, kHeaderSize), head);
        // File entries are read only when their offset lies inside the cabinet. Otherwise files
        // stays empty and Parse judges the offset against the counts.
        if (ok && filesBase < cabinetSize)
            ok = ReadAt(fd, filesBase, std::min(MaxFilesSize(GetU16(head.constData() + 28)), cabinetSize - filesBase),
                        files);
    }
    DirectoryResult r;
    // A failed read reports a corrupt cabinet at offset 0, with the read's errno.
    if (!ok) {
        r = Fail(FDIERROR_CORRUPT_CABINET, 0);
        r.SystemError = errno;
    } else {
        r = Parse(head, files, filesBase, fileSize);
    }
    ::close(fd);
    return r;
}

}  // namespace cabformat
