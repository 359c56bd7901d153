/*
 * Helpers for paths, strings, the log and key hints. Several path functions wrap global ones of
 * the same name, which the :: prefix selects, and the folder search builds on a recursive walk of
 * the native tree. The log handle is one shared static that starts null, and until it is set
 * WriteLogLine does nothing.
 */
#include "retoucher/TextUtils.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace retoucher {

namespace {

std::wstring_view Trim(std::wstring_view text)
{
    const wchar_t* blanks = L" \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring_view::npos)
        return {};
    // The result is a view into the caller's text and must not outlive it. The second search
    // cannot fail, as a non-blank character was already found.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Two paths run side by side: the native one for the walk and the backslash-ended one for the
// list. A folder is listed before its own subfolders.
void ListNative(const std::filesystem::path& native, const std::wstring& folder, TextList& list, int depth)
{
    // Without links a tree has no cycles; the depth bound only guards against absurd trees.
    if (depth > 256)
        return;
    std::error_code ec;
    // Errors land in ec instead of being thrown: a folder that cannot be opened or read further
    // ends its own loop, and what was already listed stays.
    for (std::filesystem::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec) || !it->is_directory(ec))
            continue;
        const std::wstring sub = folder + FromNativePath(it->path().filename().string()) + L"\\";
        list.push_back(sub);
        ListNative(it->path(), sub, list, depth + 1);
    }
}

} // namespace

// Returns a reference to the pointer, so callers can set the handle as well as read it.
FILE*& LogFile()
{
    static FILE* file = nullptr;
    return file;
}

void WriteLogLine(FILE* file, std::wstring_view text)
{
    if (!file)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d ", local.tm_hour, local.tm_min, local.tm_sec);
    const std::string line = stamp + WideToUtf8(text.substr(0, 4092)) + "\r\n";
    // Flushing after each line hands it to the system at once, so a later crash does not lose it.
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0)
        std::clearerr(file); // the log has nowhere to report its own failure
}

std::wstring ResolvePath(std::wstring_view path)
{
    return ::ResolvePath(path);
}

std::wstring MakeRelativePath(std::wstring_view path)
{
    return ::MakeRelativePath(path);
}

std::wstring GetFolderOfPath(std::wstring_view path)
{
    return ::GetFolderOfPath(path);
}

std::wstring GetFileNameOfPath(std::wstring_view path)
{
    const PathParts parts = SplitPath(path);
    return parts.name + parts.ext;
}

void CreateFolderTree(std::wstring_view path)
{
    ::CreateFolderTree(path, true);
}

void ListSubfolders(std::wstring_view folder, TextList& list)
{
    std::wstring base(folder);
    AddTrailingBackslash(base);
    const std::filesystem::path native = NativePath(::ResolvePath(base));
    if (!native.empty())
        ListNative(native, base, list, 0);
}

// The trailing backslash is required because the listed folders end with one. The list starts
// below the root, so asking for the root itself returns false.
bool FindSubfolder(std::wstring_view root, std::wstring_view folder)
{
    if (folder.empty() || folder.back() != L'\\')
        return false;
    const std::wstring wanted = ::ResolvePath(folder);
    TextList list;
    ListSubfolders(::ResolvePath(root), list);
    for (const std::wstring& sub : list)
        if (EqualNoCase(sub, wanted))
            return true;
    return false;
}

std::wstring LowerCaseExtension(std::wstring_view path)
{
    std::wstring ext = SplitPath(path).ext;
    // Only A to Z are folded, which keeps the result independent of the locale.
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
    return ext;
}

bool IsPictureFile(std::wstring_view path)
{
    if (path.empty())
        return false;
    const std::wstring ext = LowerCaseExtension(path);
    for (const wchar_t* picture : kPictureExtensions)
        if (ext == picture)
            return true;
    return false;
}

bool IsTexFile(std::wstring_view path)
{
    // A prefix test: longer extensions that begin with .tex count too.
    return !path.empty() && LowerCaseExtension(path).starts_with(L".tex");
}

void SplitString(const wchar_t* text, TextList& list, wchar_t separator)
{
    if (!text)
        return;
    std::wstring_view rest(text);
    for (;;) {
        const size_t at = rest.find(separator);
        // Empty fields are kept: "a, b,," split at commas gives "a", "b" and two empty entries,
        // and an empty text gives one.
        list.emplace_back(Trim(rest.substr(0, at)));
        if (at == std::wstring_view::npos)
            break;
        rest.remove_prefix(at + 1);
    }
}

const wchar_t* SkipBlanks(const wchar_t* text)
{
    if (text)
        while (*text == L' ')
            ++text;
    return text;
}

// The text grows by one character, so the buffer needs a spare element beyond the terminator. An
// empty text stays empty.
void AddTrailingBackslashBuf(wchar_t* buffer)
{
    if (!buffer || !*buffer)
        return;
    const size_t n = std::wcslen(buffer);
    if (buffer[n - 1] != L'\\') {
        buffer[n] = L'\\';
        buffer[n + 1] = 0;
    }
}

void ToWideBuf(wchar_t* destination, const char* text, size_t size)
{
    if (!destination || size == 0)
        return;
    const std::string_view bytes = text ? std::string_view(text) : std::string_view();
    const std::wstring wide = Utf8ToWide(bytes.substr(0, size - 1));
    // One element is reserved for the terminator: with size 4, "abcdef" is stored as "abc". A null
    // text gives an empty string.
    const size_t n = std::min(wide.size(), size - 1);
    std::wmemcpy(destination, wide.data(), n);
    destination[n] = 0;
}

// The string holds parts separated by line feeds. Parts 0 to 2 are single lines, part 3 is
// everything from its start on, and other numbers mean part 0. A missing part yields the last one
// present: part 2 of "Open\nOpen file" is "Open file".
std::wstring GetCommandText(int part, uint32_t id)
{
    const std::wstring& text = LoadStr(id);
    if (part < 0 || part > 3)
        part = 0;
    size_t start = 0;
    for (int i = 0; i < part; ++i) {
        const size_t next = text.find(L'\n', start);
        if (next == std::wstring::npos)
            break;
        start = next + 1;
    }
    if (part == 3)
        return text.substr(start);
    const size_t end = text.find(L'\n', start);
    return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

std::wstring FormatKeyHint(const std::wstring& caption, bool disabled)
{
    struct Row
    {
        std::wstring text;
        int icon;
        bool after;
    };
    // Built on the first call only, so the caption loaded then stays in use.
    static const std::vector<Row> rows = {{LoadStr(7000), 9, false}};
    for (const Row& row : rows) {
        if (row.text.empty() || !EqualNoCase(caption, row.text))
            continue;
        // The marker is U+00FF and the icon number, negative when disabled: icon 9 gives -9.
        const std::wstring marker = std::wstring(1, L'\u00FF') + std::to_wstring(disabled ? -row.icon : row.icon);
        return row.after ? caption + L" " + marker : marker + L" " + caption;
    }
    return caption;
}

uint32_t GetMilliseconds()
{
    using namespace std::chrono;
    // Counts from the steady clock's own start, not the time of day, and wraps after about 49.7
    // days; measure intervals by unsigned subtraction.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace retoucher
