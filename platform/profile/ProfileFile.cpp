/*
 * Keeps the parsed profile in memory as a list of sections with raw, still escaped values, and
 * brings it up to date from disk before it answers or changes anything. A read goes through
 * FindRaw, which calls Refresh and parses the file again only when its size or modification time
 * differs from the last load; the typed getters then decode the raw text. A write encodes its
 * value, reloads the file, changes the list and saves it whole through a temporary file. Loaded
 * size, loaded time and the unsaved flag together decide whether memory or disk holds the newer
 * state, so they must change together.
 */
#include "platform/profile/ProfileFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Marks a raw value as a byte block. A text can't be mistaken for one, because EscapeText doubles
// a leading "@": the text "@hex:0a" is stored as "@@hex:0a", which does not start with this tag.
constexpr std::string_view kBinaryTag = "@hex:";

// Size and modification time of a regular file; false when there is none.
bool StatProfile(const fs::path& path, uintmax_t& size, int64_t& time)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = static_cast<uintmax_t>(st.st_size);
    // Seconds and nanoseconds become one count, so 2 s and 5 ns give 2000000005. Two writes within
    // one second can then still be told apart.
    time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// Folds only A-Z, by hand, so the result does not depend on the locale; bytes of non-ASCII
// characters must match exactly.
bool SameNameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Names are written without escapes, so a name that Parse would read differently is refused here.
// A key "#size" would be stored as "#size=1" and skipped as a comment on the next load, and a "="
// inside a key would end it early.
bool ValidName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (c == '=' || c == '[' || c == ']' || c == '\n' || c == '\r')
            return false;
    // Blanks around a name would not survive the reader's trimming.
    return name.front() != ' ' && name.back() != ' ' && name.front() != ';' &&
           name.front() != '#';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Turns a text into a single line that Parse and UnescapeText bring back unchanged. Line breaks
// must be escaped because Parse splits on them. Bytes from 0x80 up pass through as they are, so
// UTF-8 stays readable in the file, while a control byte such as 0x01 becomes \x01.
std::string EscapeText(std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    if (!text.empty() && text.front() == '@')
        out += '@'; // "@" starts the tag of a byte block; a text's own "@" is doubled
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Blanks at either end would not survive hand editing or the reader's trimming.
        if (c == ' ' && (i == 0 || i + 1 == text.size())) {
            out += "\\x20";
            continue;
        }
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// Undoes EscapeText but also takes hand-written input, so nothing here fails: a backslash at the
// very end, an unknown escape or a \x without two hex digits is kept literally. "\x20" gives a
// blank, "\x2" stays the three characters it is.
std::string UnescapeText(std::string_view raw)
{
    if (raw.size() >= 2 && raw[0] == '@' && raw[1] == '@')
        raw.remove_prefix(1);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const char e = raw[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case 'x':
            // i stands on the "x" here, so both digits must lie within the text before they are
            // read.
            if (i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 && HexDigit(raw[i + 2]) >= 0) {
                out += static_cast<char>(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
                i += 2;
                break;
            }
            [[fallthrough]];
        default: // an unknown escape stands for itself
            out += '\\';
            out += e;
        }
    }
    return out;
}

} // namespace

ProfileFile::ProfileFile(fs::path path) : m_path(std::move(path)) {}

fs::path ProfileFile::UserProfilePath(std::string_view maker, std::string_view program)
{
    // A relative XDG_CONFIG_HOME is passed over as if it were unset. With only HOME=/home/u, maker
    // "m" and program "p" give /home/u/.config/m/p/profile.ini.
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = "/tmp";
    return base / std::string(maker) / std::string(program) / "profile.ini";
}

// Makes m_sections match the file, doing nothing when size and time are those of the last load. It
// may rebuild the list, so pointers to sections or raw values obtained earlier must not be used
// after it.
void ProfileFile::Refresh() const
{
    if (m_batchDepth > 0) {
        if (m_batchChecked)
            return;
        m_batchChecked = true;
    }
    // One look at the file gives its size and time together: a lookup asked the disk twice.
    uintmax_t size = 0;
    int64_t time = 0;
    if (!StatProfile(m_path, size, time)) {
        // Still no file: what this run wrote and could not store is all there is.
        if (m_unsaved && m_loadedSize == static_cast<uintmax_t>(-1))
            return;
        m_unsaved = false;
        m_sections.clear();
        // The largest size stands for "nothing loaded". No real file has it, so a file that
        // appears later always differs and gets read.
        m_loadedSize = static_cast<uintmax_t>(-1);
        return;
    }
    if (size == m_loadedSize && time == m_loadedTime)
        return;
    std::string text(size, '\0');
    if (FILE* f = std::fopen(m_path.c_str(), "rb")) {
        // The file may have shrunk since its size was taken; only the bytes really read are
        // parsed.
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
    } else {
        text.clear();
    }
    Parse(text);
    m_unsaved = false;
    m_loadedSize = size;
    m_loadedTime = time;
}

void ProfileFile::ReloadFromDisk() const
{
    // Values the file could not take are newer than the file they were written over; a file
    // changed since is read all the same.
    if (!m_unsaved)
        m_loadedSize = static_cast<uintmax_t>(-1);
    // Forces a new look at the disk even inside a batch, so a writer never builds on the state the
    // batch saw first.
    m_batchChecked = false;
    Refresh();
}

// Rebuilds the list from the file's text. Comments and stray lines are not stored, so a later Save
// writes only sections and their entries.
void ProfileFile::Parse(std::string_view text) const
{
    m_sections.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
            continue;
        // A line that passes both tests has at least two characters, so the subtraction below
        // cannot wrap around. "[]" gives an empty name.
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            const std::string_view name = Trim(trimmed.substr(1, trimmed.size() - 2));
            current = FindSection(name);
            if (!current)
                current = &m_sections.emplace_back(Section{std::string(name), {}});
            continue;
        }
        // The first "=" divides the line, so a value may hold more of them: "a=b=c" is key "a"
        // with value "b=c".
        const size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue; // a line outside any section, or without "=", carries nothing
        const std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = line.substr(eq + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1); // "Key = value" written by hand
        bool replaced = false;
        for (Entry& e : current->entries)
            if (SameNameNoCase(e.key, key)) {
                e.raw = std::string(value); // the last of duplicate keys wins
                replaced = true;
            }
        if (!replaced && !key.empty())
            current->entries.push_back(Entry{std::string(key), std::string(value)});
    }
}

// Sections are merged by name as they are read, so a name has one section at most.
ProfileFile::Section* ProfileFile::FindSection(std::string_view name) const
{
    for (Section& s : m_sections)
        if (SameNameNoCase(s.name, name))
            return &s;
    return nullptr;
}

// The common path of all readers. The pointer refers into m_sections and holds only until the list
// is next changed or reloaded, so callers decode it at once.
const std::string* ProfileFile::FindRaw(std::string_view section, std::string_view key) const
{
    Refresh();
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            if (SameNameNoCase(e.key, key))
                return &e.raw;
    return nullptr;
}

bool ProfileFile::Contains(std::string_view section, std::string_view key) const
{
    return FindRaw(section, key) != nullptr;
}

std::optional<int32_t> ProfileFile::GetInt(std::string_view section, std::string_view key) const
{
    const std::string* raw = FindRaw(section, key);
    if (!raw)
        return std::nullopt;
    const std::string_view text = Trim(*raw);
    long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars does not take a leading plus sign, so it is skipped first.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be a number: "12px" gives nothing. Values above INT32_MAX wrap to their
    // signed bits, so 4294967295 comes back as -1.
    if (ec != std::errc() || ptr != end || value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<std::string> ProfileFile::GetString(std::string_view section,
                                                  std::string_view key) const
{
    const std::string* raw = FindRaw(section, key);
    if (!raw || std::string_view(*raw).substr(0, kBinaryTag.size()) == kBinaryTag)
        return std::nullopt;
    return UnescapeText(*raw);
}

std::optional<std::vector<uint8_t>> ProfileFile::GetBinary(std::string_view section,
                                                           std::string_view key) const
{
    const std::string* raw = FindRaw(section, key);
    if (!raw)
        return std::nullopt;
    std::string_view text = Trim(*raw);
    if (text.substr(0, kBinaryTag.size()) != kBinaryTag)
        return std::nullopt;
    text.remove_prefix(kBinaryTag.size());
    if (text.size() % 2 != 0)
        return std::nullopt;
    // A bare tag is a valid block of no bytes and gives an empty vector, distinct from the nullopt
    // of a missing or malformed value.
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return bytes;
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int32_t value)
{
    return WriteRaw(section, key, std::to_string(value));
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    return WriteRaw(section, key, EscapeText(value));
}

bool ProfileFile::WriteBinary(std::string_view section, std::string_view key, const void* data,
                              size_t size)
{
    static const char* hex = "0123456789abcdef";
    std::string raw(kBinaryTag);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        raw += hex[bytes[i] >> 4];
        raw += hex[bytes[i] & 15];
    }
    return WriteRaw(section, key, std::move(raw));
}

// All writers end here. Reloading first keeps what another program wrote meanwhile, since Save
// replaces the whole file. The list is changed before it is stored, so the value reads back even
// if storing fails. An existing key keeps its place and spelling.
bool ProfileFile::WriteRaw(std::string_view section, std::string_view key, std::string raw)
{
    if (!ValidName(section) || !ValidName(key))
        return false;
    ReloadFromDisk();
    Section* target = FindSection(section);
    if (!target)
        target = &m_sections.emplace_back(Section{std::string(section), {}});
    for (Entry& e : target->entries)
        if (SameNameNoCase(e.key, key)) {
            e.raw = std::move(raw);
            return Store();
        }
    target->entries.push_back(Entry{std::string(key), std::move(raw)});
    return Store();
}

bool ProfileFile::Store() const
{
    // A failed Save leaves the loaded size and time alone; they still describe the file written
    // over, which is how Refresh knows to keep these values.
    m_unsaved = !Save();
    return !m_unsaved;
}

bool ProfileFile::Remove(std::string_view section, std::string_view key)
{
    ReloadFromDisk();
    if (Section* s = FindSection(section))
        for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
            if (SameNameNoCase(it->key, key)) {
                s->entries.erase(it);
                return Store();
            }
    // A key that is not there counts as removed, and the file is not rewritten.
    return true;
}

bool ProfileFile::Save() const
{
    std::string text;
    for (const Section& s : m_sections) {
        if (!text.empty())
            text += '\n';
        text += '[' + s.name + "]\n";
        for (const Entry& e : s.entries)
            text += e.key + '=' + e.raw + '\n';
    }
    // create_directories also returns false when the folder already exists, so only a set error
    // code means failure.
    std::error_code ec;
    // The folder's own reason (a read-only home) is the one to tell, not the missing folder's.
    if (!fs::create_directories(m_path.parent_path(), ec) && ec) {
        errno = ec.value();
        return false;
    }
    // Written beside the file and renamed over it, so a crash never leaves half a profile.
    // Made new, never through a link planted at its name nor over a file another left there.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Names run from "profile.ini.tmp123" to "profile.ini.tmp123.1" and so on up to ".15" for
        // process 123. Being in the same folder keeps the rename within one file system. Only a
        // name already taken leads to another attempt.
        temp = m_path.string() + ".tmp" + std::to_string(getpid()) + (attempt ? "." + std::to_string(attempt) : "");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Leaving early keeps done below the text's size, which the check after the loop treats as
        // failure.
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the profile's name does not come to point at
    // content that is not yet on disk.
    bool ok = done == text.size() && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even when writing failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), m_path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Taking the new file's size and time as loaded spares the next Refresh from parsing what this
    // object just wrote.
    uintmax_t size = 0;
    int64_t time = 0;
    if (StatProfile(m_path, size, time)) {
        m_loadedSize = size;
        m_loadedTime = time;
    } else {
        m_loadedSize = static_cast<uintmax_t>(-1);
    }
    return true;
}
