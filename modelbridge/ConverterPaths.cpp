/*
 * Splits, joins and creates paths that may mix both separators. The splitter cuts a path into four
 * pieces which, joined in order, give the same text again; the folder, stem and folder-creating
 * functions build on it. Wide text is turned into native text just before the file system is
 * asked.
 */
#include "modelbridge/ConverterPaths.h"

#include "core/TextConv.h"

#include <sys/stat.h>

namespace modelbridge {

namespace {

struct PathParts
{
    std::wstring drive, folder, name, extension;
};

// Drive ("C:"), folder up to and including its last separator, name, and extension from the
// name's last dot.
PathParts SplitPath(const std::wstring& path)
{
    // "C:\a\b.txt" gives "C:", "\a\", "b" and ".txt". The scan stops at the drive, so "C:b.txt"
    // has an empty folder.
    PathParts parts;
    size_t at = 0;
    if (path.size() >= 2 && path[1] == L':') {
        parts.drive = path.substr(0, 2);
        at = 2;
    }
    size_t end = path.size();
    while (end > at && !IsSeparator(path[end - 1]))
        --end;
    parts.folder = path.substr(at, end - at);
    const std::wstring file = path.substr(end);
    const size_t dot = file.rfind(L'.');
    parts.name = dot == std::wstring::npos ? file : file.substr(0, dot);
    parts.extension = dot == std::wstring::npos ? std::wstring() : file.substr(dot);
    return parts;
}

bool IsDirectory(const std::wstring& path)
{
    struct stat info;
    return stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

std::wstring NormalizePath(const std::wstring& path)
{
    if (path.empty())
        return {};
    std::wstring rest = path;
    if (rest.size() >= 2 && rest[0] == L'.' && IsSeparator(rest[1]))
        rest.erase(0, 2);
    const PathParts parts = SplitPath(rest);
    return parts.drive + parts.folder + parts.name + parts.extension;
}

std::wstring GetPathFolder(const std::wstring& path)
{
    const PathParts parts = SplitPath(NormalizePath(path));
    std::wstring folder = parts.drive + parts.folder;
    // A folder piece already ends in its separator, so this serves a drive alone: "C:b.txt" gives
    // "C:\".
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += L'\\';
    return folder;
}

void CreateFolders(const std::wstring& path)
{
    if (path.empty())
        return;
    std::wstring copy = path;
    // Without this the last folder of "C:\a\" would count as folder piece, leaving no name to
    // create.
    if (IsSeparator(copy.back()))
        copy.pop_back();
    const PathParts parts = SplitPath(copy);
    // Parents come first, since mkdir makes one level only. Each call gets a shorter path:
    // "C:\a\b" leads to "C:\a\", then "C:\", where no name is left and the recursion ends.
    if (!parts.folder.empty())
        CreateFolders(parts.drive + parts.folder);
    // The whole last name counts, so a folder such as ".cache" (all extension) is made too.
    if (parts.name.empty() && parts.extension.empty())
        return;
    if (IsDirectory(path))
        return;
    mkdir(NativePath(copy).c_str(), 0777);
}

std::wstring PathFileName(const std::wstring& path)
{
    // A drive isn't split off here: "C:b.txt" comes back whole, while its stem is "b".
    size_t end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1]))
        --end;
    return path.substr(end);
}

std::wstring PathFileStem(const std::wstring& path)
{
    // Just the last extension goes: "a.tar.gz" gives "a.tar", and ".cache" gives an empty stem.
    const PathParts parts = SplitPath(path);
    return parts.name;
}

std::string NativePath(const std::wstring& path)
{
    std::string native = WideToUtf8(path);
    // Replacing bytes after the conversion can't damage a character, as UTF-8 uses no byte below
    // 0x80 inside a longer sequence.
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

} // namespace modelbridge
