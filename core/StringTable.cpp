/*
 * Reads a number-to-text table and answers lookups from it through process-wide state. Load reads
 * a file and hands its content to Parse, which builds a new map and puts it in place under the
 * mutex; Text and Has first make sure that a load has been tried. The atomic flag lets that check
 * pass without the lock once a table is loaded or could not be read.
 */
#include "core/StringTable.h"

#include "core/Log.h"
#include "core/TextConv.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
std::atomic<bool> g_loaded{false};
std::unordered_map<uint32_t, std::wstring> g_texts;
std::unordered_set<uint32_t> g_reportedMissing;

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept; so is one before an
        // unknown letter, as in \q.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += text[i];
        }
    }
    return out;
}

void EnsureLoaded()
{
    if (!g_loaded.load(std::memory_order_acquire))
        StringTable::LoadProgram("designer");
}

} // namespace

bool StringTable::Parse(std::string_view content, std::string_view sourceName)
{
    // Filled without the lock, so lookups go on using the old table until the new one is complete.
    std::unordered_map<uint32_t, std::wstring> texts;
    bool clean = true;
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);
    int lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        uint32_t id = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
        // For 12, a tab and "Open", ptr stops at the tab. The end test must come before *ptr,
        // which would otherwise read past the line.
        if (ec != std::errc() || ptr == line.data() + line.size() || *ptr != '\t') {
            Log("String table %.*s, line %d: not \"number<TAB>text\"",
                     static_cast<int>(sourceName.size()), sourceName.data(), lineNumber);
            clean = false;
            continue;
        }
        const std::string_view text = line.substr(static_cast<size_t>(ptr - line.data()) + 1);
        if (!texts.emplace(id, Utf8ToWide(Unescape(text))).second) {
            Log("String table %.*s, line %d: text %u given twice; the first one counts",
                     static_cast<int>(sourceName.size()), sourceName.data(), lineNumber, id);
            clean = false;
        }
    }
    std::lock_guard lock(g_mutex);
    g_texts = std::move(texts);
    // A new table may lack other numbers, so each may be logged once more.
    g_reportedMissing.clear();
    g_loaded.store(true, std::memory_order_release);
    return clean;
}

bool StringTable::Load(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log("String table %s could not be read", file.c_str());
        // Mark it loaded all the same: every missing text is then logged, not retried.
        std::lock_guard lock(g_mutex);
        g_texts.clear();
        g_loaded.store(true, std::memory_order_release);
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    // False can also mean a faulty line here, although the good lines are then in use.
    return Parse(content.str(), file.string());
}

fs::path StringTable::FindProgramFile(std::string_view program) { return FindProgramResource(program, "strings.txt"); }

fs::path StringTable::FindProgramResource(std::string_view program, std::string_view file)
{
    const fs::path relative = fs::path("resources") / std::string(program) / std::string(file);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A file that is merely missing leaves ec clear, so the next place is tried; a failed
    // read_symlink skips both places near the executable.
    if (!ec && fs::exists(exe.parent_path() / relative, ec))
        return exe.parent_path() / relative;
    // Test and benchmark programs lie in folders beside the programs' bin folder.
    const fs::path besideBin = exe.parent_path().parent_path() / "bin" / relative;
    if (!ec && fs::exists(besideBin, ec))
        return besideBin;
    if (const char* source = std::getenv("SODWICK_SOURCE_DIR"); source && *source)
        if (fs::exists(fs::path(source) / relative, ec))
            return fs::path(source) / relative;
    // Nothing was found, so the path returned need not exist; Load then logs it as unreadable.
    return exe.parent_path() / relative;
}

bool StringTable::LoadProgram(std::string_view program)
{
    return Load(FindProgramFile(program));
}

const std::wstring& StringTable::Text(uint32_t id)
{
    static const std::wstring empty;
    if (id == 0)
        return empty;
    // This must come before the lock: loading takes the same mutex, which is not recursive.
    EnsureLoaded();
    std::lock_guard lock(g_mutex);
    const auto it = g_texts.find(id);
    // The reference outlives the lock because the map keeps its strings in place, but only until
    // the next Load or Parse replaces the table.
    if (it != g_texts.end())
        return it->second;
    if (g_reportedMissing.insert(id).second)
        Log("String table has no text %u", id);
    return empty;
}

bool StringTable::Has(uint32_t id)
{
    EnsureLoaded();
    std::lock_guard lock(g_mutex);
    return g_texts.count(id) != 0;
}
