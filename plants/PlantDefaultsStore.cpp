/*
 * Keeps one record of defaults for each plant file title and carries the records between memory
 * and a small text file. Get looks a title up without regard to case and, on a miss, builds a
 * record from the plant's description with DefaultStartAge and MakePlantKey. Load gathers lines
 * into a pending record and hands it to Commit at the next Plant line or at the end; Save writes
 * the records in list order to a temporary file that then replaces the old one. The index holds
 * positions in the list, so the two must change together.
 */
#include "plants/PlantDefaultsStore.h"

#include "core/Box3.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/AnsiText.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "plants/PlantModelCache.h"
#include "render/Model.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <fstream>

namespace {

PlantDefaultsStore* g_plantDefaults = nullptr;

constexpr size_t kMaxDefaultsLine = 1023;
// A defaults file is a few kilobytes per hundred plants; anything past this is not ours.
constexpr uintmax_t kMaxDefaultsFileSize = 64u << 20;

void ReplaceEvery(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::wstring::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool TakeKeyValue(const std::wstring& line, std::wstring_view prefix, std::wstring& rest)
{
    // The prefix holds the equals sign, so Symbol= does not also match a SymbolScale= line.
    if (!StartsWithNoCase(line, prefix))
        return false;
    rest = line.substr(prefix.size());
    return true;
}

float ReadDefaultsNumber(const std::wstring& text)
{
    // Text that is not a number reads as 0, as do infinity and NaN. A huge value is cut to 1e9
    // before the cast to float.
    const double value = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1e9, 1e9)) : 0.0f;
}

bool ReadDefaultsFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// The file's lines, decoded by its byte-order mark (UTF-16 LE), else as 8-bit text; a line of
// more than 1023 characters goes on as the next one.
bool ReadDefaultsLines(const std::wstring& path, std::vector<std::wstring>& lines)
{
    const std::filesystem::path native = NativePath(path);
    std::error_code ec;
    if (native.empty() || !std::filesystem::is_regular_file(native, ec))
        return false;
    const uintmax_t size = std::filesystem::file_size(native, ec);
    if (ec || size > kMaxDefaultsFileSize)
        return false;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::wstring text;
    // Without a mark, bytes that form valid UTF-8 are read as such and anything else as ANSI text.
    // Plain ASCII reads the same either way.
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE)
        text = Utf16LeBytesToWide(std::string_view(bytes).substr(2));
    else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text = Utf8ToWide(std::string_view(bytes).substr(3));
    else
        text = IsValidUtf8(bytes) ? Utf8ToWide(bytes) : AnsiToWide(bytes);
    std::wstring line;
    // Runs one step past the text with a supplied newline, so a last line without a line break is
    // kept too. CR LF counts as one break, and an empty rest at the end adds no line.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const wchar_t c = end ? L'\n' : text[i];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            if (!(end && line.empty()))
                lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line += c;
        // A line of exactly 1023 characters is pushed here and its line break then pushes an empty
        // one, which Load skips.
        if (line.size() == kMaxDefaultsLine) {
            lines.push_back(std::move(line));
            line.clear();
        }
    }
    return true;
}

std::wstring FormatDefaultsNumber(const wchar_t* format, float value)
{
    // Room for the longest case: the 12 characters of SymbolScale=, a sign, the 39 digits of the
    // largest float and .00 make 55.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, std::isfinite(value) ? double(value) : 0.0);
    return buffer;
}

} // namespace

bool PlantDefaultsStore::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    return CompareNoCase(a, b) < 0;
}

PlantDefaultsStore& PlantDefaultsStore::Instance()
{
    // Made on the first call that finds no store installed, and kept until the program ends. Its
    // entries do not move to a store installed later.
    if (!g_plantDefaults) {
        static PlantDefaultsStore fallback;
        return fallback;
    }
    return *g_plantDefaults;
}

void PlantDefaultsStore::SetInstance(PlantDefaultsStore* store) { g_plantDefaults = store; }

std::wstring PlantDefaultsStore::FilePath() const
{
    return m_filePath.empty() ? ResolvePath(L"Custom Data\\temp\\PlantDefaults.dat") : m_filePath;
}

// Takes letters from the words of three letters or more. Two words give two letters each; three
// give two, one and one, so Acer palmatum dissectum becomes ACPD; four or more give one from each
// of the first four. A single word needs at least four letters: Rosa gives ROSA, Ivy an empty key.
std::wstring MakePlantKey(const std::wstring& botanical)
{
    std::wstring text = botanical;
    for (wchar_t& c : text)
        c = wchar_t(std::towupper(wint_t(c)));
    for (const auto& [from, to] : {std::pair<const wchar_t*, const wchar_t*>{L"  ", L" "},
                                   {L" X ", L" "},
                                   {L" VAR.", L" "},
                                   {L" SP.", L" "},
                                   {L" SPP.", L" "},
                                   {L" SP", L" "},
                                   {L" SPP", L" "},
                                   {L" ", L"_"}})
        ReplaceEvery(text, from, to);
    if (text.size() > 599)
        text.resize(599);
    // Accented letters, digits and quotes vanish here without splitting the word around them; only
    // underscores part words.
    std::erase_if(text, [](wchar_t c) { return c != L'_' && !(c >= L'A' && c <= L'Z'); });
    std::vector<std::wstring> words;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(L'_', start);
        std::wstring word = text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
        if (word.size() >= 3)
            words.push_back(std::move(word));
        if (at == std::wstring::npos)
            break;
        start = at + 1;
    }
    switch (words.size()) {
    case 0: return {};
    case 1: return words[0].size() >= 4 ? words[0].substr(0, 4) : std::wstring();
    case 2: return words[0].substr(0, 2) + words[1].substr(0, 2);
    case 3: return words[0].substr(0, 2) + words[1].substr(0, 1) + words[2].substr(0, 1);
    default: return words[0].substr(0, 1) + words[1].substr(0, 1) + words[2].substr(0, 1) + words[3].substr(0, 1);
    }
}

// Starts from 0.75 of the mature age, so 240 months gives 180. For kind 2 the oldest style with a
// model replaces that, a tie going to the taller one, and its height is set against the mature
// height: 120 against 240 gives half of 240 months, or 120. Mature values that are not finite or
// not above 0 count as 240. The result is rounded to whole months and kept between 3 and 10
// million.
float DefaultStartAge(const std::wstring& path)
{
    PlantModelEntry& entry = *PlantModelDb::Instance().Get(path);
    const float matureAge = std::isfinite(entry.info.MatureAge) && entry.info.MatureAge > 0 ? entry.info.MatureAge : 240.0f;
    const float matureHeight =
        std::isfinite(entry.info.MatureHeight) && entry.info.MatureHeight > 0 ? entry.info.MatureHeight : 240.0f;
    double a = 0.75 * matureAge;
    if (entry.info.Kind == 2) {
        if (!entry.stylesLoaded)
            PlantModelCache::LoadSizeStyles(entry);
        const PlantStyle* chosen = nullptr;
        float tallest = -1.0f;
        for (const auto& style : entry.styles) {
            if (!style->model)
                continue;
            const Box3& b = style->model->GetBounds();
            const float height = Box3IsEmpty(b) ? 0.0f : b.maxY - b.minY;
            if (!chosen || style->age > chosen->age || (style->age == chosen->age && height > tallest)) {
                chosen = style.get();
                tallest = height;
            }
        }
        if (chosen)
            a = std::max(tallest, 0.01f) / matureHeight * matureAge;
    }
    const double rounded = a < 0 ? -std::floor(-a + 0.5) : std::floor(a + 0.5);
    return static_cast<float>(std::max(std::min(rounded, 1e7), 3.0));
}

// The reference stays good while entries are added, since each has its own allocation, but a Load
// that reads the file destroys them all. Empty paths share one entry under the empty title, with a
// starting age of 3.
PlantDefaultsEntry& PlantDefaultsStore::Get(const std::wstring& path)
{
    const std::wstring title = path.empty() ? std::wstring() : GetFileTitle(StripPathOptions(path));
    if (auto it = m_index.find(title); it != m_index.end())
        return *m_entries[it->second];
    const PlantInfo& info = PlantModelDb::Instance().Get(path)->info;
    const float startAge = path.empty() ? 3.0f : DefaultStartAge(path);
    m_entries.push_back(std::make_unique<PlantDefaultsEntry>(title, startAge, MakePlantKey(info.BotanicalName),
                                                             info.CommonName, info.BotanicalName));
    m_index.emplace(title, m_entries.size() - 1);
    return *m_entries.back();
}

void PlantDefaultsStore::Commit(const PlantDefaultsEntry& record)
{
    // Every written entry has its title; one without names still carries the user's choices.
    if (record.Plant.empty())
        return;
    // A title met twice keeps its first place in the list but takes the values of the later
    // record.
    if (auto it = m_index.find(record.Plant); it != m_index.end()) {
        *m_entries[it->second] = record;
        return;
    }
    m_entries.push_back(std::make_unique<PlantDefaultsEntry>(record));
    m_index.emplace(record.Plant, m_entries.size() - 1);
}

void PlantDefaultsStore::Load()
{
    std::vector<std::wstring> lines;
    if (!ReadDefaultsLines(FilePath(), lines))
        return;
    m_index.clear();
    m_entries.clear();
    PlantDefaultsEntry pending;
    std::wstring rest;
    for (const std::wstring& line : lines) {
        if (line.empty())
            continue;
        if (TakeKeyValue(line, L"Plant=", rest)) {
            // Closes the record gathered so far. Before the first Plant line it has no title, so
            // Commit drops it along with any values that stood above that line.
            Commit(pending);
            pending = PlantDefaultsEntry();
            pending.Plant = rest;
        } else if (TakeKeyValue(line, L"Key=", rest)) {
            pending.Key = rest;
        } else if (TakeKeyValue(line, L"Size=", rest)) {
            pending.Size = rest;
        } else if (TakeKeyValue(line, L"Symbol=", rest)) {
            pending.Symbol = rest;
        } else if (TakeKeyValue(line, L"Common=", rest)) {
            pending.Common = rest;
        } else if (TakeKeyValue(line, L"Botanical=", rest)) {
            pending.Botanical = rest;
        } else if (TakeKeyValue(line, L"StartAge=", rest)) {
            pending.StartAge = ReadDefaultsNumber(rest);
        } else if (TakeKeyValue(line, L"SymbolScale=", rest)) {
            pending.SymbolScale = ReadDefaultsNumber(rest);
        } else if (TakeKeyValue(line, L"UseDfltSym=", rest)) {
            pending.UseDfltSym = ReadDefaultsFlag(rest);
        } else if (TakeKeyValue(line, L"IgnoreLimits=", rest)) {
            pending.IgnoreLimits = ReadDefaultsFlag(rest);
        }
    }
    // No Plant line follows the last record, so it has to be committed here.
    Commit(pending);
}

bool PlantDefaultsStore::Save() const
{
    const std::wstring path = FilePath();
    std::wstring text;
    for (const auto& e : m_entries) {
        text += L"Plant=" + e->Plant + L"\r\n";
        text += L"Key=" + e->Key + L"\r\n";
        text += L"Size=" + e->Size + L"\r\n";
        text += L"Symbol=" + e->Symbol + L"\r\n";
        text += FormatDefaultsNumber(L"StartAge=%.2f", e->StartAge) + L"\r\n";
        text += std::wstring(L"UseDfltSym=") + (e->UseDfltSym ? L"1" : L"0") + L"\r\n";
        text += std::wstring(L"IgnoreLimits=") + (e->IgnoreLimits ? L"1" : L"0") + L"\r\n";
        text += FormatDefaultsNumber(L"SymbolScale=%.2f", e->SymbolScale) + L"\r\n";
        text += L"Common=" + e->Common + L"\r\n";
        text += L"Botanical=" + e->Botanical + L"\r\n";
    }
    const std::u16string units = WideToUtf16(text);
    // Byte-order mark, then the low byte of each unit first, the form ReadDefaultsLines
    // recognises: the letter A becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : units) {
        bytes += char(u & 0xFF);
        bytes += char(u >> 8);
    }
    // The old file stays until the new one is complete beside it.
    CreateFolderTree(path);
    SaveTempFile temp(path);
    bool ok = !temp.Path().empty();
    if (ok) {
        // The temporary file must exist already, as O_CREAT is not given, and O_NOFOLLOW refuses a
        // symbolic link in its place.
        const int fd = open(NativePath(temp.Path()).c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        ok = fd >= 0;
        size_t done = 0;
        while (ok && done < bytes.size()) {
            // write may take fewer bytes than offered, so the loop goes on from where it stopped;
            // zero or an error ends it as a failure.
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            ok = n > 0;
            done += ok ? size_t(n) : 0;
        }
        // close stands first in the test, so the descriptor is released after a failed write as
        // well, and an error reported only on closing still counts. The old file is replaced only
        // when all of this went well.
        if (fd >= 0)
            ok = close(fd) == 0 && ok;
        ok = ok && temp.Commit(path);
    }
    if (!ok)
        Log("Error writing %s", WideToUtf8(ShownPath(path)).c_str());
    return ok;
}
