/*
 * Extracts the files of a cabinet into targets chosen by the caller, using libmspack for decoding
 * and cabformat's ReadDirectory for the directory that drives the notifications. Copy reads the
 * directory, reports CabinetInfo, then finds the cabinet in the open set or opens it as a new set.
 * For each entry it sends PartialFile or CopyFile and extracts into the target the caller
 * supplied. State keeps the libmspack decompressor and the chain of joined cabinets (Set, in step
 * with the cabinets linked from Head) between Copy calls, so a cabinet joined while an earlier
 * file was extracted is reused. libmspack's I/O goes through the Ms* callbacks, which reach State
 * through MsSystem.
 */
#include "platform/cabinet/cabdecompressor.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>

#include <mspack.h>

#include <cerrno>
#include <list>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/cabinet/cabformat.h"
#include "platform/cabinet/cabtargetfile.h"

using namespace cabformat;

namespace {

// The name under which libmspack opens the target of the file being extracted.
constexpr char kTargetToken[] = "\x01target";
// How often a next cabinet that cannot be used is asked for again before the copy fails.
constexpr int kNextCabinetTries = 3;

// A libmspack file handle: a read descriptor of a cabinet (Fd), or the current extraction target
// (Target) with Fd left at -1; MsOpen sets one or the other.
struct MsFile {
    int Fd = -1;
    TCabTargetFile* Target = nullptr;
};

// Base must stay the first member: OwnerOf casts the mspack_system pointer that libmspack passes
// back into an MsSystem to reach Owner.
struct MsSystem {
    mspack_system Base;
    TCabDecompressor::State* Owner;
};

// An entry whose data began in the previous cabinet; kContinuedPrevAndNext counts both here and in
// GoesOn.
bool IsPartial(const FileEntry& f)
{
    return f.FolderIndex == kContinuedFromPrev || f.FolderIndex == kContinuedPrevAndNext;
}
// An entry whose data goes on into the next cabinet.
bool GoesOn(const FileEntry& f)
{
    return f.FolderIndex == kContinuedToNext || f.FolderIndex == kContinuedPrevAndNext;
}

// One cabinet of the set libmspack holds open, with where its files lie in the set's file list.
struct SetCabinet {
    QString FullName;
    QString Path;  // its folder, with a trailing delimiter
    Directory Dir;
    bool MergedWithPrev = false;  // its entries continued from the previous cabinet were merged away
    // Position of this cabinet's first counted entry in the file list under Head; set by Reindex.
    int Base = 0;
    // The file as it was opened: a cabinet changed since is opened anew.
    int64_t FileSize = QFileInfo(FullName).size();
    QDateTime Modified = QFileInfo(FullName).lastModified();
};

}  // namespace

struct TCabDecompressor::State {
    TCabErf* Erf = nullptr;
    MsSystem System{};
    mscab_decompressor* Dec = nullptr;
    mscabd_cabinet* Head = nullptr;  // first cabinet of the open set
    std::vector<SetCabinet> Set;
    // libmspack keeps the name a cabinet was opened with and opens it again by that name while
    // extracting: the names live as long as the set.
    std::list<QByteArray> OpenNames;
    // Non-null only during Dec->extract, so that MsOpen can hand the target to libmspack under
    // kTargetToken; any other open of the token fails.
    TCabTargetFile* CurrentTarget = nullptr;
    // Errno recorded by MsOpen. It is reset before each open and extract so that the error record
    // carries the cause of that call only.
    int LastErrno = 0;

    // The set is closed before the decompressor it was opened with is destroyed.
    ~State()
    {
        CloseSet();
        if (Dec)
            mspack_destroy_cab_decompressor(Dec);
    }

    // Fills the caller's error record and always returns false, so callers can write return
    // Fail(...).
    bool Fail(int oper, int type = 0)
    {
        Erf->Oper = oper;
        Erf->Type = type;
        Erf->Error = true;
        return false;
    }

    // OpenNames is cleared only after the close, because libmspack may open the cabinets again by
    // those names until then.
    void CloseSet()
    {
        if (Head)
            Dec->close(Dec, Head);
        Head = nullptr;
        Set.clear();
        OpenNames.clear();
    }

    static int ErrorOf(int msError)
    {
        switch (msError) {
        case MSPACK_ERR_OPEN:
            return FDIERROR_CABINET_NOT_FOUND;
        case MSPACK_ERR_SIGNATURE:
            return FDIERROR_NOT_A_CABINET;
        case MSPACK_ERR_NOMEMORY:
            return FDIERROR_ALLOC_FAIL;
        case MSPACK_ERR_WRITE:
            return FDIERROR_TARGET_FILE;
        case MSPACK_ERR_DECRUNCH:
            return FDIERROR_MDI_FAIL;
        default:  // read, seek, data format, checksum: the cabinet is damaged
            return FDIERROR_CORRUPT_CABINET;
        }
    }

    // Counts every entry except the continued-from-previous ones of a cabinet merged with its
    // predecessor, because such a file already sits in the list once. Example: A has 3 entries,
    // its last going on; B is merged and has 2 entries, the first partial. Then A.Base=0,
    // B.Base=3, and B's second entry is at position 3.
    void Reindex()
    {
        int pos = 0;
        for (SetCabinet& c : Set) {
            c.Base = pos;
            for (const FileEntry& f : c.Dir.Files)
                if (!(c.MergedWithPrev && IsPartial(f)))
                    ++pos;
        }
    }

    // Also -1 when the cabinet's size or modification time differs from when it was opened, so
    // that Copy opens it anew.
    int IndexOf(const QString& fullName) const
    {
        for (size_t i = 0; i < Set.size(); ++i)
            if (Set[i].FullName == fullName) {
                const QFileInfo now(fullName);
                return now.size() == Set[i].FileSize && now.lastModified() == Set[i].Modified ? int(i) : -1;
            }
        return -1;
    }

    // The set's entry of file `k` of cabinet `c`.
    mscabd_file* EntryOf(const SetCabinet& c, int k) const
    {
        // Counts with the same rule as Reindex, then steps that many nodes down Head->files; the
        // result is null when the list is shorter.
        int pos = c.Base;
        for (int i = 0; i < k; ++i)
            if (!(c.MergedWithPrev && IsPartial(c.Dir.Files[size_t(i)])))
                ++pos;
        mscabd_file* f = Head ? Head->files : nullptr;
        while (f && pos-- > 0)
            f = f->next;
        return f;
    }

    // The name is stored before the open so the pointer libmspack keeps stays valid; std::list
    // never moves earlier elements. On failure, LastErrno carries what MsOpen saw.
    mscabd_cabinet* OpenCabinet(const QString& fullName)
    {
        LastErrno = 0;
        OpenNames.push_back(QFile::encodeName(fullName));
        mscabd_cabinet* cab = Dec->open(Dec, OpenNames.back().constData());
        if (!cab)
            Fail(ErrorOf(Dec->last_error(Dec)), LastErrno);
        return cab;
    }

    // Opens the cabinet alone as a new set; with a folder continued from the previous cabinet
    // whose own files are to be extracted here, the earlier cabinets are joined in front.
    bool OpenAlone(const QString& fullName, const QString& path, const Directory& dir)
    {
        // Any earlier set is discarded, even on failure.
        CloseSet();
        Head = OpenCabinet(fullName);
        if (!Head)
            return false;
        Set.push_back({fullName, path, dir, false, 0});
        // Prepends earlier cabinets while the front one has the previous-cabinet flag, has partial
        // entries, and has entries of its own in folder 0. Folder 0 is the one continued from
        // before, so those entries need the earlier data. A cabinet whose folder-0 entries are all
        // partial needs nothing in front.
        for (;;) {
            const Directory& first = Set.front().Dir;
            bool needsPrev = false;
            bool hasPartial = false;
            for (const FileEntry& f : first.Files) {
                hasPartial = hasPartial || IsPartial(f);
                needsPrev = needsPrev || (!IsPartial(f) && f.FolderIndex == 0);
            }
            if (!(first.Flags & kFlagPrevCabinet) || !hasPartial || !needsPrev)
                break;
            QString prevName = FindCabinetFile(Set.front().Path, first.PrevCabinet);
            // Without a match, the plain path plus name is used, so that ReadDirectory reports why
            // it is missing.
            if (prevName.isEmpty())
                prevName = Set.front().Path + first.PrevCabinet;
            const DirectoryResult prev = ReadDirectory(prevName);
            if (!prev.Ok())
                return Fail(prev.Error, prev.SystemError);
            mscabd_cabinet* prevCab = OpenCabinet(prevName);
            if (!prevCab)
                return false;
            // prepend makes prevCab the new head of the chain; if it fails, prevCab was never
            // linked and is closed here.
            if (Dec->prepend(Dec, Head, prevCab) != MSPACK_ERR_OK) {
                Dec->close(Dec, prevCab);
                return Fail(FDIERROR_WRONG_CABINET);
            }
            Head = prevCab;
            // Before the insert, the front is still the later cabinet; the earlier one is then put
            // in front, with the later cabinet's folder as its path.
            Set.front().MergedWithPrev = true;
            const QString nextPath = Set.front().Path;
            Set.insert(Set.begin(), {QFileInfo(prevName).absoluteFilePath(), nextPath, prev.Dir, false, 0});
        }
        Reindex();
        return true;
    }

    // Joins the next cabinet of the set behind the last one, asking the caller where it is.
    bool AppendNext(const TCabNotify& notify)
    {
        const SetCabinet& last = Set.back();
        TFDINOTIFICATION n;
        n.NextCabinet = last.Dir.NextCabinet;
        n.NextDisk = last.Dir.NextDisk;
        n.CabinetPath = last.Path;
        // The caller is asked at most kNextCabinetTries times; each retry passes the last failure
        // in n.Error.
        for (int attempt = 0;; ++attempt) {
            const int result = notify(TFDINOTIFICATIONTYPE::NextCabinet, n);
            if (result == -1)
                return n.Error == FDIERROR_NONE ? Fail(FDIERROR_USER_ABORT) : Fail(n.Error, LastErrno);
            if (!n.CabinetPath.isEmpty() && !n.CabinetPath.endsWith(QLatin1Char('/')))
                n.CabinetPath += QLatin1Char('/');
            QString fullName = FindCabinetFile(n.CabinetPath, n.NextCabinet);
            if (fullName.isEmpty())
                fullName = QFileInfo(n.CabinetPath + n.NextCabinet).absoluteFilePath();
            const DirectoryResult next = ReadDirectory(fullName);
            TFDIERROR error = next.Error;
            LastErrno = next.SystemError;
            // The cabinet must belong to the same set, carry the next index and have the
            // previous-cabinet flag; after that, the reserve sizes must match.
            if (next.Ok() && (next.Dir.SetId != last.Dir.SetId || next.Dir.CabinetIndex != last.Dir.CabinetIndex + 1 ||
                              !(next.Dir.Flags & kFlagPrevCabinet)))
                error = FDIERROR_WRONG_CABINET;
            else if (next.Ok() &&
                     (next.Dir.ReserveFolder != last.Dir.ReserveFolder || next.Dir.ReserveData != last.Dir.ReserveData))
                error = FDIERROR_RESERVE_MISMATCH;
            if (error == FDIERROR_NONE) {
                TFDINOTIFICATION info;
                info.NextCabinet = next.Dir.NextCabinet;
                info.NextDisk = next.Dir.NextDisk;
                info.CabinetPath = n.CabinetPath;
                info.SetId = next.Dir.SetId;
                info.CabinetNo = next.Dir.CabinetIndex;
                if (notify(TFDINOTIFICATIONTYPE::CabinetInfo, info) == -1)
                    return Fail(FDIERROR_USER_ABORT);
                mscabd_cabinet* cab = OpenCabinet(fullName);
                if (!cab)
                    return false;
                mscabd_cabinet* tail = Head;
                // libmspack appends behind the last cabinet of the chain, so the chain is walked
                // from Head.
                while (tail->nextcab)
                    tail = tail->nextcab;
                if (Dec->append(Dec, tail, cab) != MSPACK_ERR_OK) {
                    Dec->close(Dec, cab);
                    return Fail(FDIERROR_WRONG_CABINET);
                }
                // Any partial entry marks the new cabinet as merged, so that Reindex and EntryOf
                // skip its continued entries.
                bool merged = false;
                for (const FileEntry& f : next.Dir.Files)
                    merged = merged || IsPartial(f);
                Set.push_back({fullName, n.CabinetPath, next.Dir, merged, 0});
                Reindex();
                return true;
            }
            if (attempt + 1 >= kNextCabinetTries)
                return Fail(error, LastErrno);
            n.Error = error;  // asked again, with the reason
        }
    }

    // Extracts file `k` of set cabinet `c` into `target`.
    bool Extract(int c, int k, TCabTargetFile* target, const TCabNotify& notify)
    {
        // A file that goes on needs the following cabinets up to the one where it ends; its
        // entry there is the one continued from the previous cabinet with its name and size.
        const FileEntry* e = &Set[size_t(c)].Dir.Files[size_t(k)];
        // Joins cabinets until the one where the file ends. The continuation in each one is
        // matched by name and size.
        for (int i = c; GoesOn(*e); ++i) {
            if (i + 1 >= int(Set.size()) && !AppendNext(notify))
                return false;
            const FileEntry* next = nullptr;
            for (const FileEntry& g : Set[size_t(i + 1)].Dir.Files)
                if (IsPartial(g) && g.Name == e->Name && g.Size == e->Size) {
                    next = &g;
                    break;
                }
            if (!next)
                return Fail(FDIERROR_CORRUPT_CABINET);
            e = next;
        }
        const FileEntry& entry = Set[size_t(c)].Dir.Files[size_t(k)];
        mscabd_file* file = EntryOf(Set[size_t(c)], k);
        // The name bytes and length libmspack reports must equal the directory's entry; otherwise
        // EntryOf picked the wrong node.
        const QByteArray expected = StoredNameBytes(entry.Name, entry.Attribs & kAttrNameIsUtf);
        if (!file || expected != QByteArray(file->filename) || file->length != entry.Size)
            return Fail(FDIERROR_CORRUPT_CABINET);
        CurrentTarget = target;
        LastErrno = 0;
        const int rc = Dec->extract(Dec, file, kTargetToken);
        CurrentTarget = nullptr;
        if (rc != MSPACK_ERR_OK)
            return Fail(ErrorOf(rc), rc == MSPACK_ERR_WRITE ? target->SystemError() : LastErrno);
        return true;
    }
};

namespace {

TCabDecompressor::State* OwnerOf(mspack_system* self)
{
    return reinterpret_cast<MsSystem*>(self)->Owner;
}

// kTargetToken opens the current target, in write mode only. Every other name is a cabinet, opened
// read-only.
mspack_file* MsOpen(mspack_system* self, const char* filename, int mode)
{
    TCabDecompressor::State* s = OwnerOf(self);
    auto* f = new MsFile;
    if (std::strcmp(filename, kTargetToken) == 0) {
        if (mode != MSPACK_SYS_OPEN_WRITE || !s->CurrentTarget) {
            delete f;
            return nullptr;
        }
        f->Target = s->CurrentTarget;
        return reinterpret_cast<mspack_file*>(f);
    }
    if (mode != MSPACK_SYS_OPEN_READ) {  // the library only reads cabinets here
        delete f;
        s->LastErrno = EACCES;
        return nullptr;
    }
    f->Fd = ::open(filename, O_RDONLY | O_CLOEXEC);
    if (f->Fd < 0) {
        s->LastErrno = errno;
        delete f;
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(f);
}

void MsClose(mspack_file* file)
{
    auto* f = reinterpret_cast<MsFile*>(file);
    if (f->Fd >= 0)
        ::close(f->Fd);
    delete f;
}

// Retries reads interrupted by a signal; otherwise returns read()'s count (0 at end, -1 on error).
// A target handle has Fd -1, so reading it fails.
int MsRead(mspack_file* file, void* buffer, int bytes)
{
    auto* f = reinterpret_cast<MsFile*>(file);
    for (;;) {
        const ssize_t n = ::read(f->Fd, buffer, size_t(bytes));
        if (n < 0 && errno == EINTR)
            continue;
        return int(n);
    }
}

// Only target handles can be written; a short write counts as a failure.
int MsWrite(mspack_file* file, void* buffer, int bytes)
{
    auto* f = reinterpret_cast<MsFile*>(file);
    if (!f->Target)
        return -1;
    return f->Target->Write(static_cast<const char*>(buffer), bytes) ? bytes : -1;
}

// Maps libmspack's seek modes to lseek's; libmspack wants 0 for success.
int MsSeek(mspack_file* file, off_t offset, int mode)
{
    auto* f = reinterpret_cast<MsFile*>(file);
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    return ::lseek(f->Fd, offset, whence) < 0 ? -1 : 0;
}

// For a target, the position is the size written so far.
off_t MsTell(mspack_file* file)
{
    auto* f = reinterpret_cast<MsFile*>(file);
    return f->Target ? off_t(f->Target->Size()) : ::lseek(f->Fd, 0, SEEK_CUR);
}

// libmspack's messages are dropped.
void MsMessage(mspack_file*, const char*, ...) {}

void* MsAlloc(mspack_system*, size_t bytes)
{
    return std::malloc(bytes);
}

void MsFree(void* p)
{
    std::free(p);
}

// libmspack passes source before destination, the reverse of memcpy.
void MsCopy(void* src, void* dest, size_t bytes)
{
    std::memcpy(dest, src, bytes);
}

}  // namespace

TCabDecompressor::TCabDecompressor(std::unique_ptr<State> state) : d_(std::move(state)) {}

TCabDecompressor::~TCabDecompressor() = default;

// The caller's record is reset first. Owner points at the State object on the heap, which stays
// put when the unique_ptr moves into the context.
std::unique_ptr<TCabDecompressor> TCabDecompressor::Create(TCabErf& erf)
{
    erf = TCabErf();
    auto s = std::make_unique<State>();
    s->Erf = &erf;
    s->System.Base = {MsOpen, MsClose, MsRead, MsWrite, MsSeek, MsTell, MsMessage, MsAlloc, MsFree, MsCopy, nullptr};
    s->System.Owner = s.get();
    s->Dec = mspack_create_cab_decompressor(&s->System.Base);
    if (!s->Dec) {
        s->Fail(FDIERROR_ALLOC_FAIL);
        return nullptr;
    }
    return std::unique_ptr<TCabDecompressor>(new TCabDecompressor(std::move(s)));
}

bool TCabDecompressor::Copy(const QString& cabinetName, const QString& cabinetPath, const TCabNotify& notify)
{
    State& s = *d_;
    *s.Erf = TCabErf();
    const QString fullName = cabinetPath + cabinetName;
    const DirectoryResult read = ReadDirectory(fullName);
    if (!read.Ok())
        return s.Fail(read.Error, read.SystemError);
    const Directory& dir = read.Dir;

    TFDINOTIFICATION info;
    info.NextCabinet = dir.NextCabinet;
    info.NextDisk = dir.NextDisk;
    info.CabinetPath = cabinetPath;
    info.SetId = dir.SetId;
    info.CabinetNo = dir.CabinetIndex;
    if (notify(TFDINOTIFICATIONTYPE::CabinetInfo, info) == -1)
        return s.Fail(FDIERROR_USER_ABORT);

    // A cabinet joined to the open set while an earlier one was extracted is used from there.
    int c = s.IndexOf(QFileInfo(fullName).absoluteFilePath());
    if (c < 0) {
        // Opening may prepend earlier cabinets, so the index is looked up again and can be above
        // 0.
        if (!s.OpenAlone(QFileInfo(fullName).absoluteFilePath(), cabinetPath, dir))
            return false;
        c = s.IndexOf(QFileInfo(fullName).absoluteFilePath());
    }

    for (size_t k = 0; k < dir.Files.size(); ++k) {
        const FileEntry& f = dir.Files[k];
        TFDINOTIFICATION n;
        n.FileName = f.Name;
        // A partial entry is only reported: its data is extracted with the file from the cabinet
        // where the file began.
        if (IsPartial(f)) {
            n.StartCabinet = dir.PrevCabinet;
            n.StartDisk = dir.PrevDisk;
            if (notify(TFDINOTIFICATIONTYPE::PartialFile, n) == -1)
                return s.Fail(FDIERROR_USER_ABORT);
            continue;
        }
        // An entry that goes on has a continuation code as its folder index, and its data lies in
        // this cabinet's last folder.
        const uint16_t folder = GoesOn(f) ? uint16_t(dir.Folders.size() - 1) : f.FolderIndex;
        n.Size = f.Size;
        n.Date = f.Date;
        n.Time = f.Time;
        n.Attribs = f.Attribs;
        n.FolderNo = folder;
        if (notify(TFDINOTIFICATIONTYPE::CopyFile, n) == -1)
            return s.Fail(FDIERROR_USER_ABORT);
        // A CopyFile answer without a target skips the file.
        if (!n.Target)
            continue;
        if (folder >= dir.Folders.size())
            return s.Fail(FDIERROR_CORRUPT_CABINET);
        const uint16_t type = dir.Folders[folder].Compression & tcompMASK_TYPE;
        // Types beyond tcompTYPE_LZX are rejected before libmspack is asked to decode.
        if (type > tcompTYPE_LZX)
            return s.Fail(FDIERROR_BAD_COMPR_TYPE);
        if (!s.Extract(c, int(k), n.Target, notify))
            return false;
        // The run-after-extraction mark comes from the entry's attributes and is passed back in
        // CloseFileInfo.
        n.Execute = f.Attribs & kAttrExecute;
        if (notify(TFDINOTIFICATIONTYPE::CloseFileInfo, n) == -1)
            return s.Fail(FDIERROR_USER_ABORT);
    }
    return true;
}
