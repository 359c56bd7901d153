/*
 * Serves files lying loose on disk through POSIX calls, translating program paths with NativePath
 * first. Reads go through OpenRead, which hands tex references to OpenTexFile; ExtractTo and
 * CopyData build on it and so receive content, not the file's header. The listing methods share
 * one folder walk and differ in the name test they pass in. The class adds no fields, so an answer
 * reflects the disk at the moment of the call.
 */
#include "document/StdFileMgr.h"

#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PackageFormat.h"
#include "document/PathUtils.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochInFileTime = 11644473600ull;

// A file time in the Windows scale stored by designs and packages: 100-nanosecond steps since
// 1 January 1601 UTC.
uint64_t ToWindowsFileTime(const timespec& time)
{
    // One second and 500 ns after the start of 1970 gives 11644473601 * 10000000 + 5 =
    // 116444736010000005. A time before 1970 has a negative tv_sec; its unsigned wrap cancels out
    // in the addition, back to 1601.
    return (static_cast<uint64_t>(time.tv_sec) + kUnixEpochInFileTime) * 10000000ull +
           static_cast<uint64_t>(time.tv_nsec) / 100;
}

// Walks a folder in the system's listing order; visit gets each name and whether it is a folder.
void WalkFolder(const std::wstring& folder, const std::function<void(const std::wstring&, bool)>& visit)
{
    // An empty folder means the current directory. A folder that cannot be opened simply yields no
    // names; the caller gets no error.
    const std::filesystem::path native = NativePath(folder.empty() ? std::wstring(L".") : folder);
    DIR* dir = native.empty() ? nullptr : opendir(native.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st{};
        // stat follows symbolic links, so a link to a folder counts as a folder, and a dangling
        // link is skipped.
        if (stat((native / name).c_str(), &st) != 0)
            continue;
        visit(FromNativePath(name), S_ISDIR(st.st_mode));
    }
    closedir(dir);
}

// Folder and name are joined as plain text, so folder must be empty or end in a separator: "data\"
// with "wood" recurses into "data\wood\" and adds "data\wood\oak.tex". The match test sees the
// bare file name and is not applied to folders.
void ListIn(const std::wstring& folder, PathList& list, bool recurse,
            const std::function<bool(const std::wstring&)>& match)
{
    WalkFolder(folder, [&](const std::wstring& name, bool isFolder) {
        if (isFolder) {
            if (recurse)
                ListIn(folder + name + L"\\", list, recurse, match);
        } else if (match(name)) {
            list.push_back(folder + name);
        }
    });
}

bool Stat(const std::wstring& path, struct stat& st)
{
    const std::filesystem::path native = NativePath(path);
    return !native.empty() && stat(native.c_str(), &st) == 0;
}
} // namespace

std::unique_ptr<MemStream> StdFileMgr::OpenRead(const std::wstring& path, TextEncoding encoding,
                                                uint64_t maxBytes)
{
    if (IsTexReference(path))
        return OpenTexFile(path, encoding, maxBytes);
    FileStream file;
    if (!file.Open(path, 0, TextEncoding::Raw))
        return nullptr;
    // maxBytes caps the read, so a caller can fetch just the head of a large file.
    const uint64_t n = std::min(file.GetSize(), maxBytes);
    auto stream = std::make_unique<MemStream>();
    uint8_t* block = stream->Create(n, encoding);
    if (!block)
        return nullptr;
    // Cuts the stream to the bytes really read, so a short read leaves no unfilled tail.
    stream->Truncate(file.Read(block, n));
    stream->Seek(0);
    if (encoding == TextEncoding::Utf16)
        stream->DetectUnicode();
    return stream;
}

// Reads the one entry of a tex file into memory and undoes its scrambling. The encoding argument
// is ignored: the stream is made as Raw. Path options are stripped because they are not part of
// the name on disk.
std::unique_ptr<MemStream> StdFileMgr::OpenTexFile(const std::wstring& path, TextEncoding, uint64_t maxBytes)
{
    FileStream file;
    if (!file.Open(StripPathOptions(path), 0, TextEncoding::Raw))
        return nullptr;
    EntryRecord record;
    ScrambleVariant variant;
    if (!ReadSingleEntryHead(file, record, variant))
        return nullptr;
    // The offset is compared first so that the unsigned subtraction below cannot wrap. In a file
    // of 1000 bytes with offset 200, n may be at most 800. The capped n is tested, not the
    // recorded size.
    const uint64_t fileSize = file.GetSize();
    const uint64_t n = std::min<uint64_t>(record.size, maxBytes);
    // The size comes from the file: never allocate more than it holds.
    if (record.offset32 > fileSize || n > fileSize - record.offset32)
        return nullptr;
    file.Seek(record.offset32);
    auto stream = std::make_unique<MemStream>();
    uint8_t* block = stream->Create(n, TextEncoding::Raw);
    if (!block || file.Read(block, n) != n)
        return nullptr;
    // Takes the entry's full size besides n, since maxBytes may have cut n below it.
    ScrambleBytes(block, n, record.size, variant);
    stream->Seek(0);
    return stream;
}

bool StdFileMgr::ExtractTo(const std::wstring& destination, const std::wstring& source, bool)
{
    // The source is read completely before the destination is opened, so a failed read leaves an
    // existing destination untouched.
    const std::unique_ptr<MemStream> data = OpenRead(source, TextEncoding::Raw);
    if (!data)
        return false;
    CreateFolderTree(destination);
    FileStream out;
    if (!out.Open(destination, 1, TextEncoding::Raw))
        return false;
    return out.Write(data->Data(), data->GetSize()) == data->GetSize();
}

bool StdFileMgr::CopyData(DataStream& destination, const std::wstring& path, bool& scrambled)
{
    const std::unique_ptr<MemStream> data = OpenRead(path, TextEncoding::Raw);
    // Set before the early return, so the caller finds a defined value after a failed read too.
    scrambled = false;
    if (!data)
        return false;
    scrambled = IsScrambled(path);
    const uint64_t size = data->GetSize();
    // OpenRead delivered the content unscrambled, so it is scrambled again here, with the Standard
    // variant whatever variant the file itself used. The flag tells the caller which form it
    // received.
    if (scrambled)
        ScrambleBytes(data->Data(), size, static_cast<uint32_t>(size), ScrambleVariant::Standard);
    data->Seek(0);
    // An empty file counts as copied without asking the destination for anything.
    return size == 0 || destination.CopyFrom(*data, size) == size;
}

bool StdFileMgr::Exists(const std::wstring& path)
{
    struct stat st{};
    return Stat(path, st);
}

bool StdFileMgr::IsScrambled(const std::wstring& path) { return IsTexReference(path); }

// A named folder is listed flat, while the data folder is listed with its subfolders. The work
// goes through the virtual ListFilesIn, so a subclass can replace it.
void StdFileMgr::ListFiles(const std::wstring& fragment, const std::wstring& folder, PathList& list)
{
    if (folder.empty())
        ListFilesIn(fragment, ProgramFolder() + L"data\\", list, true);
    else
        ListFilesIn(fragment, folder, list, false);
}

void StdFileMgr::ListFilesOfKind(int kind, const std::wstring& folder, PathList& list)
{
    if (folder.empty())
        ListFilesOfKindIn(kind, ProgramFolder() + L"data\\", list, true);
    else
        ListFilesOfKindIn(kind, folder, list, false);
}

void StdFileMgr::ListFilesIn(const std::wstring& fragment, const std::wstring& folder, PathList& list, bool recurse)
{
    ListIn(folder, list, recurse, [&](const std::wstring& name) { return ContainsNoCase(name, fragment); });
}

void StdFileMgr::ListFilesOfKindIn(int kind, const std::wstring& folder, PathList& list, bool recurse)
{
    ListIn(folder, list, recurse, [&](const std::wstring& name) { return GetFileKind(name) == kind; });
}

void StdFileMgr::ListFolders(const std::wstring& folder, PathList& list)
{
    WalkFolder(folder, [&](const std::wstring& name, bool isFolder) {
        if (!isFolder)
            return;
        // The trailing backslash lets a result be passed back as a folder argument.
        const std::wstring sub = folder + name + L"\\";
        list.push_back(sub);
        ListFolders(sub, list);
    });
}

std::wstring StdFileMgr::ResolveTexReference(const std::wstring& path)
{
    FileStream file;
    if (!file.Open(StripPathOptions(path), 0, TextEncoding::Raw))
        return {};
    EntryRecord record;
    ScrambleVariant variant;
    std::wstring stored;
    if (!ReadSingleEntryHead(file, record, variant) || !ReadEntryName(file, record, variant, stored))
        return {};
    const PathParts parts = SplitPath(path);
    // Keep what follows ".tex" in the argument: options such as "*2".
    const std::wstring rest = parts.ext.size() > 4 ? parts.ext.substr(4) : std::wstring();
    // Only the extension comes from the stored name: "data\oak.tex*2" holding "x.jpg" becomes
    // "data\oak.jpg*2".
    return parts.drive + parts.folder + parts.name + SplitPath(stored).ext + rest;
}

bool StdFileMgr::IsReadOnly(const std::wstring& path)
{
    struct stat st{};
    // A path that cannot be examined is reported as not read-only.
    return Stat(path, st) && (st.st_mode & S_IWUSR) == 0;
}

bool StdFileMgr::CanWrite(const std::wstring& path)
{
    struct stat st{};
    if (!Stat(path, st)) {
        // Probe the folder with a file of a fresh name, created exclusively, so that no file of
        // the user's is ever opened or removed.
        const std::filesystem::path folder = NativePath(GetFolderOfPath(path));
        if (folder.empty())
            return false;
        std::string probe = (folder / ".sodwick-probe-XXXXXX").string();
        // mkstemp replaces the X letters in the buffer with the name it chose, which is the name
        // unlink needs below.
        const int fd = mkstemp(probe.data());
        if (fd < 0)
            return false;
        close(fd);
        unlink(probe.c_str());
        return true;
    }
    if ((st.st_mode & S_IWUSR) == 0) {
        // The reason, for the caller's message: the file is read-only.
        errno = EACCES;
        return false;
    }
    const std::filesystem::path native = NativePath(path);
    // A folder cannot be opened for writing, so it is opened for reading instead. O_RDWR without a
    // create or truncate flag leaves a file's content as it is.
    const int fd = open(native.c_str(), S_ISDIR(st.st_mode) ? O_RDONLY : O_RDWR);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

uint64_t StdFileMgr::GetFileTime(const std::wstring& path)
{
    struct stat st{};
    // Zero stands for "no time" and covers missing paths and folders alike; SuperFileMgr then asks
    // the next source.
    if (!Stat(path, st) || !S_ISREG(st.st_mode))
        return 0;
    return ToWindowsFileTime(st.st_mtim);
}
