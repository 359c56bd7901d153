/*
 * Converts between backslash-separated paths, some relative or from an older installation, and the
 * native paths of a case-sensitive file system. ResolvePath makes a path rooted, MakeRelativePath
 * shortens it again, and NativePath maps the rooted form onto the names found on disk, using
 * folder listings cached behind a lock. The remaining helpers cut or compare path text, largely
 * through SplitPath. Relative paths depend on the program folder, which is located on first use
 * unless it was set before.
 */
#include "document/PathUtils.h"

#include "core/TextConv.h"

#include <algorithm>
#include <cwctype>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <unordered_map>

namespace {
bool HasDrive(std::wstring_view path)
{
    return path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0]);
}

std::wstring g_programFolder;

// "X:\vq\", "X:\vq5\" or "X:\vq12\": the folder of an older installation; returns the length
// of that prefix, or 0.
size_t OldInstallPrefix(std::wstring_view path)
{
    if (path.size() < 5 || path[1] != L':' || path[2] != L'\\' || FoldCase(path[3]) != L'v' ||
        FoldCase(path[4]) != L'q')
        return 0;
    // Takes at most two digits: "C:\vq12\a.inf" gives 8, while "C:\vq123\" gives 0 because a digit
    // stands where the backslash must be.
    size_t i = 5;
    while (i < path.size() && i < 7 && std::iswdigit(path[i]))
        ++i;
    return i < path.size() && path[i] == L'\\' ? i + 1 : 0;
}

// Directory listings for the case-insensitive lookup, kept while the folder is unchanged.
struct FolderNames
{
    // The folder's time stamp when it was listed; zero makes the next lookup list it again.
    timespec modified{};
    std::unordered_map<std::wstring, std::string> byFoldedName;
};
// Guards g_folderCache and is held through listing and lookup, since the names are used by
// reference.
std::mutex g_folderCacheLock;
std::unordered_map<std::string, FolderNames> g_folderCache;

std::wstring FoldAll(std::wstring_view text)
{
    std::wstring folded(text);
    for (wchar_t& c : folded)
        c = FoldCase(c);
    return folded;
}

// The real name in folder of a name spelt in another letter case; empty when there is none.
std::string FindNameNoCase(const std::string& folder, const std::string& name)
{
    struct stat st{};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    std::lock_guard lock(g_folderCacheLock);
    // Past 512 folders the whole cache is dropped before a new one is added. This has to come
    // before the reference below is taken, as clearing would leave it dangling.
    if (g_folderCache.size() > 512 && !g_folderCache.contains(folder))
        g_folderCache.clear();
    FolderNames& names = g_folderCache[folder];
    // An empty list also counts as stale, which covers a new entry and a folder that could not be
    // opened.
    if (names.byFoldedName.empty() || names.modified.tv_sec != st.st_mtim.tv_sec ||
        names.modified.tv_nsec != st.st_mtim.tv_nsec) {
        names.byFoldedName.clear();
        names.modified = st.st_mtim;
        if (DIR* dir = opendir(folder.c_str())) {
            // Of names that differ only in case, the first one listed wins, because emplace does
            // not replace.
            while (const dirent* entry = readdir(dir))
                names.byFoldedName.emplace(FoldAll(Utf8ToWide(entry->d_name)), entry->d_name);
            closedir(dir);
        }
        // A folder changed within the last seconds may change again within the same time
        // stamp: list it again next time.
        if (st.st_mtim.tv_sec + 2 >= time(nullptr))
            names.modified = timespec{};
    }
    const auto it = names.byFoldedName.find(FoldAll(Utf8ToWide(name)));
    return it == names.byFoldedName.end() ? std::string() : it->second;
}

bool PathExists(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}

struct KindEntry
{
    const wchar_t* ext;
    int kind;
};
// Several extensions share a kind, and one not listed gives -1. Kind 4 is the one
// PackageWriter::KindOf tests for.
constexpr KindEntry kKinds[] = {
    {L".jpg", 0}, {L".bmp", 0}, {L".dds", 0}, {L".tga", 0}, {L".png", 0}, {L".tif", 0},
    {L".bft", 0}, {L".pdf", 0}, {L".bfm", 2}, {L".swd", 3}, {L".inf", 4}, {L".txt", 5},
    {L".wav", 6}, {L".bfa", 7}, {L".sty", 8}, {L".skp", 10}, {L".fbx", 10}, {L".obj", 10},
    {L".dae", 10}, {L".3ds", 10}, {L".shp", 11}, {L".sym", 12}, {L".fav", 13}, {L".hdt", 14},
    {L".ies", 15}, {L".mp4", 16},
};
} // namespace

// When one text is the start of the other the shorter sorts first: "ab" against "ABC" gives -1.
int CompareNoCase(std::wstring_view a, std::wstring_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool ContainsNoCase(std::wstring_view text, std::wstring_view fragment)
{
    if (fragment.empty())
        return true;
    return FoldAll(text).find(FoldAll(fragment)) != std::wstring::npos;
}

void TrimWhiteSpace(std::wstring& text)
{
    const auto isSpace = [](wchar_t c) { return std::iswspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // In text of white space only, first is the end and last the beginning, so the result is
    // empty.
    text = first < last ? std::wstring(first, last) : std::wstring();
}

// "C:\a\b.c.inf" splits into "C:", "\a\", "b.c" and ".inf". Only the last dot counts, so ".cache"
// has an empty name and is all extension. The four parts joined give the path back.
PathParts SplitPath(std::wstring_view path)
{
    PathParts parts;
    if (HasDrive(path)) {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring_view::npos) {
        parts.folder = path.substr(0, slash + 1);
        path.remove_prefix(slash + 1);
    }
    const size_t dot = path.rfind(L'.');
    parts.name = path.substr(0, dot);
    if (dot != std::wstring_view::npos)
        parts.ext = path.substr(dot);
    return parts;
}

const std::wstring& ProgramFolder()
{
    if (g_programFolder.empty())
        LocateProgramFolder();
    return g_programFolder;
}

void SetProgramFolder(const std::wstring& folder)
{
    // An empty folder becomes the root, because an empty result would make ProgramFolder search
    // again on every call. Rooted paths, as LocateProgramFolder passes, resolve without asking for
    // the program folder, which is not set yet.
    g_programFolder = ResolvePath(folder.empty() ? std::wstring(L"\\") : folder);
    AddTrailingBackslash(g_programFolder);
}

void LocateProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    // A current folder holding default.ini wins. Otherwise the executable's folder is taken and
    // made current too; if its link cannot be read, the current folder stays.
    if (!ec && std::filesystem::exists(current / "default.ini", ec)) {
        SetProgramFolder(FromNativePath(current.string()));
    } else {
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::filesystem::path folder = ec ? current : exe.parent_path();
        std::filesystem::current_path(folder, ec);
        SetProgramFolder(FromNativePath(folder.string()));
    }
}

// "./a/b.inf" becomes the program folder plus "a\b.inf". Paths that start with a backslash or
// another drive prefix only get their slashes turned.
std::wstring ResolvePath(std::wstring_view input)
{
    if (input.empty())
        return {};
    std::wstring path(input);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (path.compare(0, 2, L".\\") == 0)
        path.erase(0, 2);
    // Tested before the drive check, which would otherwise return such a path unchanged:
    // "C:\vq5\a.inf" becomes "a.inf" in the program folder.
    if (const size_t prefix = OldInstallPrefix(path))
        return ProgramFolder() + path.substr(prefix);
    if (!HasDrive(path) && (path.empty() || path[0] != L'\\')) {
        if (StartsWithNoCase(path, L"Custom Data\\"))
            return UserDataFolder() + path;
        return ProgramFolder() + path;
    }
    return path;
}

std::wstring MakeRelativePath(std::wstring_view path)
{
    std::wstring full = ResolvePath(path);
    // An empty custom data folder must be ruled out, as every path starts with an empty prefix.
    // The length cut off is that of the user data folder, so the part below it remains for
    // ResolvePath to recognize.
    if (!CustomDataFolder().empty() && StartsWithNoCase(full, CustomDataFolder()))
        return full.substr(UserDataFolder().size());
    if (StartsWithNoCase(full, ProgramFolder()))
        return full.substr(ProgramFolder().size());
    return full;
}

// Whatever follows the last separator counts as a file name, so a folder must be passed with its
// trailing backslash to be returned itself.
std::wstring GetFolderOfPath(std::wstring_view path)
{
    const PathParts parts = SplitPath(ResolvePath(path));
    std::wstring folder = parts.drive + parts.folder;
    AddTrailingBackslash(folder);
    return folder;
}

std::wstring GetRelativeFolderOfPath(std::wstring_view path)
{
    const PathParts parts = SplitPath(MakeRelativePath(path));
    return parts.drive + parts.folder;
}

void AddTrailingBackslash(std::wstring& text)
{
    if (!text.empty() && text.back() != L'\\')
        text += L'\\';
}

void RemoveTrailingBackslash(std::wstring& text)
{
    if (!text.empty() && text.back() == L'\\')
        text.pop_back();
}

void CreateFolderTree(std::wstring_view path, bool dottedNames)
{
    if (path.empty())
        return;
    std::wstring folder = GetFolderOfPath(path);
    RemoveTrailingBackslash(folder);
    const PathParts parts = SplitPath(folder);
    if (!parts.folder.empty()) {
        const std::wstring parent = parts.drive + parts.folder;
        // A parent equal to the path would make the recursion endless.
        if (!EqualNoCase(parent, path))
            CreateFolderTree(parent, dottedNames);
    }
    const std::wstring last = parts.name + parts.ext;
    if (dottedNames) {
        // Dotted names are folders here, a hidden one (".cache") too; "." and ".." are no names.
        if (last.empty() || last == L"." || last == L"..")
            return;
    } else if (parts.name.empty() || !parts.ext.empty()) {
        return;
    }
    const std::filesystem::path native = NativePath(folder);
    if (!native.empty() && !PathExists(native))
        mkdir(native.c_str(), 0777);
}

// "wall.bmp|x*2" gives the path "wall.bmp" and the options "*2". The star is cut first, so a bar
// behind it stays in the options. Text beyond 259 characters is dropped from both.
std::wstring StripPathOptions(std::wstring_view text, std::wstring* options)
{
    std::wstring path(text.substr(0, 259));
    const size_t star = path.find(L'*');
    if (options)
        *options = star == std::wstring::npos ? std::wstring() : path.substr(star);
    if (star != std::wstring::npos)
        path.resize(star);
    if (const size_t bar = path.find(L'|'); bar != std::wstring::npos)
        path.resize(bar);
    return path;
}

std::wstring GetRelativeStrippedPath(std::wstring_view text) { return MakeRelativePath(StripPathOptions(text)); }
std::wstring GetFileNameOfStrippedPath(std::wstring_view text) { return GetFileName(StripPathOptions(text)); }
std::wstring GetExtOfStrippedPath(std::wstring_view text) { return SplitPath(GetFileNameOfStrippedPath(text)).ext; }

std::wstring GetFileName(std::wstring_view path)
{
    const PathParts parts = SplitPath(path);
    return parts.name + parts.ext;
}

std::wstring GetFileTitle(std::wstring_view path) { return SplitPath(path).name; }

bool IsTexReference(std::wstring_view path)
{
    // A prefix test, so an extension with options behind it, as in "a.tex*2", still counts.
    return !path.empty() && StartsWithNoCase(SplitPath(path).ext, L".tex");
}

int GetFileKind(std::wstring_view path)
{
    if (path.empty())
        return -1;
    // Options go first, or "a.bmp*2" would have an extension the table does not know.
    const std::wstring ext = SplitPath(StripPathOptions(path)).ext;
    if (ext.empty())
        return -1;
    for (const KindEntry& entry : kKinds)
        if (EqualNoCase(ext, entry.ext))
            return entry.kind;
    return -1;
}

bool IsInCustomDataFolder(std::wstring_view path)
{
    return !CustomDataFolder().empty() && StartsWithNoCase(GetFolderOfPath(path), CustomDataFolder());
}

void RestoreCurrentFolder()
{
    const std::filesystem::path native = NativePath(ProgramFolder());
    if (!native.empty() && chdir(native.c_str()) != 0)
        return;
}

bool IsValidFileNameChar(wchar_t c)
{
    return std::wstring_view(L"\t\"*/:<>?\\|").find(c) == std::wstring_view::npos && c != 0;
}

void MakeValidFileName(std::wstring& text)
{
    std::erase_if(text, [](wchar_t c) { return std::wstring_view(L"/\\:*\"<>|?").find(c) != std::wstring_view::npos; });
    // Trimmed last, since removing characters can bare a space at either end: "a ?" becomes "a".
    // Text of such characters only ends up empty.
    TrimWhiteSpace(text);
}

std::filesystem::path NativePath(std::wstring_view path)
{
    // A path with a drive has no native counterpart. Callers take the empty result as none.
    if (path.empty() || HasDrive(path))
        return {};
    std::string native = WideToUtf8(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    // A path that exists as spelt costs one check and no folder listing.
    if (native[0] != '/' || PathExists(native))
        return native;
    // Walk down from the root: keep every name that exists as spelt, and look up the others
    // without regard to case. From the first name found in neither way the rest stays as given.
    std::string resolved;
    size_t pos = 1;
    bool lost = false;
    // Most such paths name a file missing from a folder that is there as spelt (a default list
    // a user never made, a picture a design names): the walk would keep every folder and look
    // up the last name only, so it starts there.
    const size_t last = native.find_last_of('/', native.size() - 1 - (native.back() == '/'));
    // Without a trailing separator that last name is the whole path, already found missing.
    bool lastMissing = false;
    if (last != std::string::npos && last > 0) {
        std::string folder;
        // Rebuilds the folder without doubled separators: "/a//b/c.inf" gives "/a/b", the form the
        // walk would build.
        for (size_t at = 1; at <= last;) {
            const size_t next = native.find('/', at);
            if (next > at)
                folder.append("/").append(native, at, next - at);
            at = next + 1;
        }
        if (!folder.empty() && PathExists(folder)) {
            resolved = std::move(folder);
            pos = last + 1;
            // With a trailing separator the check may have failed because the name is a file, so
            // that name has to be looked at again.
            lastMissing = native.back() != '/';
        }
    }
    while (pos <= native.size()) {
        size_t next = native.find('/', pos);
        if (next == std::string::npos)
            next = native.size();
        const std::string name = native.substr(pos, next - pos);
        pos = next + 1;
        if (name.empty())
            continue;
        std::string candidate = resolved + "/" + name;
        const bool knownMissing = lastMissing && pos > native.size();
        // "." and ".." pass through unchanged. Once a name is lost nothing below it can exist, so
        // the later ones are not looked up.
        if (!lost && name != "." && name != ".." && (knownMissing || !PathExists(candidate))) {
            const std::string real = FindNameNoCase(resolved.empty() ? "/" : resolved, name);
            if (real.empty())
                lost = true;
            else
                candidate = resolved + "/" + real;
        }
        resolved = candidate;
    }
    // The walk drops a trailing separator, so it is put back here.
    if (native.back() == '/')
        resolved += '/';
    return resolved.empty() ? std::string("/") : resolved;
}

std::wstring FromNativePath(std::string_view path)
{
    std::wstring wide = Utf8ToWide(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

// Falls back to the text as given when there is no native path, so a message still names
// something.
std::wstring ShownPath(std::wstring_view path)
{
    const std::filesystem::path native = NativePath(ResolvePath(path));
    return native.empty() ? std::wstring(path) : Utf8ToWide(native.string());
}

bool IsPathInsideFolder(const std::wstring& path, const std::wstring& folder)
{
    std::error_code ec;
    // Links and ".." are resolved in both paths first, and the file itself need not exist yet.
    const std::filesystem::path file = std::filesystem::weakly_canonical(NativePath(path), ec);
    if (ec)
        return false;
    const std::filesystem::path dir = std::filesystem::weakly_canonical(NativePath(folder), ec);
    if (ec)
        return false;
    // The folder's own parts first, then at least the file's name: the folder or below it.
    auto d = dir.begin(), f = file.begin();
    // Compares whole parts, so "/a/bc" is not inside "/a/b". A trailing separator on the folder
    // yields an empty last part, which ends the loop.
    for (; d != dir.end() && !d->empty(); ++d, ++f)
        if (f == file.end() || *f != *d)
            return false;
    // At least one more part must follow, so the folder itself gives false.
    return f != file.end() && !f->empty();
}
