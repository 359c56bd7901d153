#include "catalog/ResourceInfoDb.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/StringPool.h"
#include "core/TextConv.h"
#include "document/DynFileMgr.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/TextureSpec.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {
// The reader's line, its terminator included.
constexpr size_t kInfoLineUnits = 2048;

ResourceInfoDb* g_instance = nullptr;

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(wint_t(c)));
    return text;
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        std::wstring field = text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
        TrimWhiteSpace(field);
        fields.push_back(std::move(field));
        if (at == std::wstring::npos)
            return fields;
        start = at + 1;
    }
}

// Quotes vanish wherever they stand, then leading spaces.
std::wstring PrepareLine(const wchar_t* line)
{
    std::wstring text;
    for (const wchar_t* p = line; *p; ++p)
        if (*p != L'"')
            text += *p;
    const size_t first = text.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

bool KeyLess(const ResourceInfoRow& a, const ResourceInfoRow& b)
{
    return GetInternedString(a.key) < GetInternedString(b.key);
}

} // namespace

std::wstring ResourceInfoFolder::Value(const ResourceInfoRow& row, std::wstring_view column) const
{
    for (size_t i = 2; i < columns.size(); ++i)
        if (CompareNoCase(GetInternedString(columns[i]), column) == 0)
            return i - 2 < row.values.size() ? GetInternedString(row.values[i - 2]) : std::wstring();
    return {};
}

ResourceInfoDb* ResourceInfoDb::Instance() { return g_instance; }
void ResourceInfoDb::SetInstance(ResourceInfoDb* db) { g_instance = db; }

void ResourceInfoDb::Load()
{
    Log("Loading resource information...");
    m_folders.clear();
    PathList files;
    SuperFileMgr::Get().ListFilesOfKind(4, L"", files);
    for (const wchar_t* global : {L"global_defines", L"global_excludes"})
        for (size_t i = 1; i < files.size(); ++i)
            if (ContainsNoCase(files[i], global))
                std::rotate(files.begin(), files.begin() + ptrdiff_t(i), files.begin() + ptrdiff_t(i) + 1);
    for (const std::wstring& file : files)
        if (!ParseFile(file, nullptr, nullptr))
            Log("Warning: Error reading %s", WideToUtf8(file).c_str());
    Log("Resource information loading complete.");
}

uint32_t ResourceInfoDb::Define(uint32_t text) const
{
    for (size_t i = 0; i < m_defineNames.size(); ++i)
        if (m_defineNames[i] == text)
            return m_defineValues[i];
    return text;
}

bool ResourceInfoDb::IsExcluded(uint32_t text) const
{
    return std::find(m_excludes.begin(), m_excludes.end(), text) != m_excludes.end();
}

ResourceInfoFolder* ResourceInfoDb::FindFolderEntry(uint32_t folder, int kind)
{
    for (ResourceInfoFolder& entry : m_folders)
        if (entry.folder == folder && entry.kind == kind)
            return &entry;
    return nullptr;
}

bool ResourceInfoDb::ParseFile(const std::wstring& path, ResourceInfoFolder* target, const std::wstring* resourcePath)
{
    std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Utf16);
    if (!stream)
        return false;
    const std::wstring folder = GetRelativeFolderOfPath(path);
    std::vector<uint32_t> columns;
    size_t expected = 0, displayColumn = 0; // 0: none (the column is never the first two)
    int lineNumber = 0;
    ResourceInfoFolder* entry = target;
    size_t entryIndex = SIZE_MAX; // the database entry, by index: appending may move it
    bool appended = false;
    wchar_t buffer[kInfoLineUnits];
    while (stream->Tell() < stream->GetSize()) {
        const uint64_t before = stream->Tell();
        stream->ReadLine(buffer, kInfoLineUnits);
        if (stream->Tell() == before)
            break;
        const std::wstring line = PrepareLine(buffer);
        if (line.empty())
            continue;
        std::vector<std::wstring> fields = Split(line, L'\t');
        if (std::all_of(fields.begin(), fields.end(), [](const std::wstring& f) { return f.empty(); }))
            continue;
        // An item's own description file defines and excludes nothing: its lines would join
        // the global lists again at every lookup of the item.
        if (fields.size() >= 2 && !fields[1].empty() &&
            (CompareNoCase(fields[0], L"DEFINE") == 0 || CompareNoCase(fields[0], L"EXCLUDE") == 0) && target)
            continue;
        if (fields.size() >= 2 && !fields[1].empty()) {
            if (CompareNoCase(fields[0], L"DEFINE") == 0) {
                m_defineNames.push_back(InternString(fields[1]));
                m_defineValues.push_back(fields.size() > 2 ? InternString(fields[2]) : 0);
                continue;
            }
            if (CompareNoCase(fields[0], L"EXCLUDE") == 0) {
                m_excludes.push_back(InternString(fields[1]));
                continue;
            }
        }
        ++lineNumber;
        if (lineNumber == 1) {
            if (fields.size() < 2) {
                Log("Resource info file %s: invalid format (ignoring)", WideToUtf8(path).c_str());
                return false;
            }
            for (size_t i = 2; i < fields.size(); ++i)
                if (CompareNoCase(fields[i], L"DisplayName") == 0) {
                    displayColumn = i;
                    fields.erase(fields.begin() + ptrdiff_t(i));
                    break;
                }
            expected = fields.size();
            for (size_t i = 0; i < fields.size(); ++i) {
                const uint32_t id = InternString(fields[i]);
                columns.push_back(i == 0 ? id : Define(id));
            }
            if (target)
                target->columns = columns;
            continue;
        }
        uint32_t displayName = 0;
        if (displayColumn && fields.size() > displayColumn) {
            displayName = InternString(fields[displayColumn]);
            fields.erase(fields.begin() + ptrdiff_t(displayColumn));
        }
        if (fields.size() > expected) {
            Log("Resource info file %s: ignoring extra field in line %d (fields=%d, expected=%d)",
                WideToUtf8(path).c_str(), lineNumber, int(fields.size()), int(expected));
            fields.resize(expected);
        }
        fields.resize(expected);
        if (resourcePath)
            fields[0] = GetFileName(*resourcePath);
        else if (fields[0].empty())
            continue;
        if (!entry && entryIndex == SIZE_MAX) {
            const int kind = GetFileKind(fields[0]);
            for (size_t i = 0; i < m_folders.size() && entryIndex == SIZE_MAX; ++i)
                if (m_folders[i].kind == kind && CompareNoCase(GetInternedString(m_folders[i].folder), folder) == 0)
                    entryIndex = i;
            if (entryIndex == SIZE_MAX) {
                ResourceInfoFolder fresh;
                fresh.folder = InternString(folder);
                fresh.kind = kind;
                fresh.columns = columns;
                m_folders.push_back(std::move(fresh));
                entryIndex = m_folders.size() - 1;
            }
        }
        ResourceInfoFolder& into = entry ? *entry : m_folders[entryIndex];
        for (size_t i = into.columns.size(); i < columns.size(); ++i)
            into.columns.push_back(columns[i]);
        ResourceInfoRow row;
        row.key = InternString(Lower(GetFileTitle(fields[0])));
        row.displayName = displayName;
        for (const std::wstring& category : Split(fields[1], L','))
            row.categories.push_back(InternString(category));
        for (size_t i = 2; i < fields.size(); ++i)
            row.values.push_back(InternString(fields[i]));
        if (!row.categories.empty() && IsExcluded(row.categories[0])) {
            row.excluded = 1;
        } else {
            for (uint32_t& c : row.categories)
                c = Define(c);
            for (uint32_t& v : row.values)
                v = Define(v);
        }
        into.rows.push_back(std::move(row));
        appended = true;
        const std::wstring picture = folder + GetFileNameOfStrippedPath(fields[0]);
        if (ParseTintFromName(picture) != 0)
            SuperFileMgr::Get().Registered().AddFile(picture);
    }
    if (appended) {
        ResourceInfoFolder& into = entry ? *entry : m_folders[entryIndex];
        std::stable_sort(into.rows.begin(), into.rows.end(), KeyLess);
    }
    return true;
}

const std::vector<ResourceInfoRow>* ResourceInfoDb::FindFolder(const std::wstring& folder, int kind,
                                                               const ResourceInfoFolder** entry)
{
    ResourceInfoFolder* found = FindFolderEntry(InternString(MakeRelativePath(folder)), kind);
    if (entry)
        *entry = found;
    return found ? &found->rows : nullptr;
}

const ResourceInfoRow* ResourceInfoDb::Lookup(const std::wstring& path, int kind, const ResourceInfoFolder** entry)
{
    if (entry)
        *entry = nullptr;
    if (path.empty())
        return nullptr;
    const ResourceInfoFolder* folder = nullptr;
    FindFolder(GetRelativeFolderOfPath(path), kind, &folder);
    if (folder) {
        if (entry)
            *entry = folder;
        const std::wstring key = Lower(GetFileTitle(StripPathOptions(path)));
        InternString(key);
        const auto it = std::lower_bound(folder->rows.begin(), folder->rows.end(), key,
                                         [](const ResourceInfoRow& r, const std::wstring& k) { return GetInternedString(r.key) < k; });
        return it != folder->rows.end() && GetInternedString(it->key) == key ? &*it : nullptr;
    }
    m_perFile = ResourceInfoFolder();
    if (entry)
        *entry = &m_perFile;
    if (!IsInCustomDataFolder(ResolvePath(path)))
        return nullptr;
    const PathParts parts = SplitPath(StripPathOptions(path));
    const std::wstring info = parts.drive + parts.folder + parts.name + L".inf";
    const std::wstring resource = StripPathOptions(path);
    if (!ParseFile(info, &m_perFile, &resource) || m_perFile.rows.empty())
        return nullptr;
    std::wstring holder = parts.folder;
    RemoveTrailingBackslash(holder);
    if (const size_t slash = holder.find_last_of(L"\\/"); slash != std::wstring::npos)
        holder = holder.substr(slash + 1);
    m_perFile.rows[0].categories = {InternString(holder)};
    m_perFile.kind = kind;
    return &m_perFile.rows[0];
}

const ResourceInfoRow* ResourceInfoDb::LookupAnyKind(const std::wstring& path, const std::vector<int>& kinds,
                                                     const ResourceInfoFolder** entry)
{
    for (int kind : kinds)
        if (const ResourceInfoRow* row = Lookup(path, kind, entry))
            return row;
    return nullptr;
}

void ResourceInfoDb::CollectCategories(const std::wstring& folder, int kind, std::vector<std::wstring>& list)
{
    const std::vector<ResourceInfoRow>* rows = FindFolder(folder, kind);
    if (!rows)
        return;
    for (const ResourceInfoRow& row : *rows) {
        if (row.excluded)
            continue;
        for (uint32_t id : row.categories) {
            const std::wstring text = GetInternedString(id);
            if (text.empty())
                continue;
            if (std::none_of(list.begin(), list.end(), [&](const std::wstring& s) { return CompareNoCase(s, text) == 0; }))
                list.push_back(text);
        }
    }
}

bool ResourceInfoDb::WriteInfoFile(const std::wstring& path, const ResourceInfoFolder& source)
{
    ResourceInfoFolder entry = source;
    if (entry.rows.size() != 1 || entry.columns.size() != entry.rows[0].values.size() + 2)
        return false;
    ResourceInfoRow& row = entry.rows[0];
    // The reader takes the first "DisplayName" column as the display name; a value column of
    // that name (a file that had two) must come after it, or the two would swap on reading. So
    // the display-name column is written before it even for an item without a display name.
    size_t at = entry.columns.size();
    for (size_t i = 2; i < entry.columns.size(); ++i)
        if (CompareNoCase(GetInternedString(entry.columns[i]), L"DisplayName") == 0) {
            at = i;
            break;
        }
    if (!GetInternedString(row.displayName).empty() || at < entry.columns.size()) {
        entry.columns.insert(entry.columns.begin() + ptrdiff_t(at), InternString(L"DisplayName"));
        row.values.insert(row.values.begin() + ptrdiff_t(at - 2), row.displayName);
    }
    if (entry.columns.size() < 3)
        return false;
    // Each text as the reader will give it back: it drops quotes, ends a line at a line break,
    // splits fields at tabs and trims them. A line longer than the reader's line goes on as a
    // second line: without the quotes, then not at all.
    auto clean = [](std::wstring text) {
        std::wstring out;
        for (wchar_t c : text)
            if (c != L'"')
                out += c == L'\t' || c == L'\r' || c == L'\n' ? L' ' : c;
        TrimWhiteSpace(out);
        return out;
    };
    auto line = [&](std::wstring start, const std::vector<uint32_t>& fields, bool quoted) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::wstring field = clean(GetInternedString(fields[i]));
            start += (i ? L"\t" : L"") + (quoted ? L"\"" + field + L"\"" : field);
        }
        return start;
    };
    auto fits = [](const std::wstring& text) { return WideToUtf16(text).size() < kInfoLineUnits; };
    std::wstring header = line(L"", entry.columns, true), values = line(L"\t\t", row.values, true);
    if (!fits(header))
        header = line(L"", entry.columns, false);
    if (!fits(values))
        values = line(L"\t\t", row.values, false);
    if (!fits(header) || !fits(values))
        return false;
    const std::wstring text = header + L"\r\n" + values + L"\r\n";
    // UTF-16 LE with its byte-order mark: every text survives, whatever its characters.
    const std::u16string units = WideToUtf16(text);
    std::string bytes = "\xFF\xFE";
    for (char16_t u : units) {
        bytes += char(u & 0xFF);
        bytes += char(u >> 8);
    }
    const std::wstring full = ResolvePath(path);
    CreateFolderTree(full);
    return WriteFileAtomically(NativePath(full), bytes.data(), bytes.size());
}

bool HasVerdalisModel(const std::wstring& path)
{
    const int kind = path.empty() ? -1 : GetFileKind(StripPathOptions(path));
    if (kind == 14)
        return true;
    if (kind != 2)
        return false;
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    const ResourceInfoFolder* folder = nullptr;
    const ResourceInfoRow* row = db ? db->Lookup(path, kind, &folder) : nullptr;
    if (!row || !folder || row->values.size() < 5 || folder->columns.size() < 7)
        return false;
    if (CompareNoCase(GetInternedString(folder->columns[6]), L"_VerdalisBfm") != 0)
        return false;
    return std::wcstol(GetInternedString(row->values[4]).c_str(), nullptr, 10) > 0;
}

bool WriteResourceInfoFile(const std::wstring& path, const ResourceInfoTable& table)
{
    if (ResourceInfoDb* db = ResourceInfoDb::Instance())
        return db->WriteInfoFile(path, table);
    ResourceInfoDb own;
    return own.WriteInfoFile(path, table);
}
