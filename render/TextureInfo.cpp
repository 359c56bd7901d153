#include "render/TextureInfo.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/TextureSpec.h"

#include <algorithm>
#include <utility>

bool TextureInfoTable::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    return CompareNoCase(a, b) < 0;
}

TextureInfoTable& TextureInfoTable::Get()
{
    static TextureInfoTable table;
    return table;
}

TextureInfoTable::~TextureInfoTable() = default;

TextureInfo* TextureInfoTable::Find(const std::wstring& path) const
{
    const auto it = m_index.find(path);
    return it == m_index.end() ? nullptr : m_records[it->second].get();
}

void TextureInfoTable::Clear()
{
    m_index.clear();
    m_records.clear();
}

TextureInfo* TextureInfoTable::Add(const std::wstring& path)
{
    auto record = std::make_unique<TextureInfo>();
    record->path = path;
    if (ResourceInfoDb* db = ResourceInfoDb::Instance()) {
        const ResourceInfoFolder* entry = nullptr;
        if (const ResourceInfoRow* row = db->Lookup(path, GetFileKind(path), &entry); row && entry) {
            for (size_t i = 2; i < entry->columns.size() && i - 2 < row->values.size(); ++i) {
                const std::wstring column = GetInternedString(entry->columns[i]);
                const std::wstring value = GetInternedString(row->values[i - 2]);
                if (column.empty() || column[0] != L'_' || value.empty() || value[0] < L'0' || value[0] > L'9')
                    continue;
                if (CompareNoCase(column, L"_Size") == 0) {
                    const double w = ReadLeadingNumber(value);
                    if (w > 0.00001)
                        record->width = record->height = float(std::max(w, 1.0));
                    if (const size_t comma = value.find(L','); comma != std::wstring::npos) {
                        const double h = ReadLeadingNumber(std::wstring_view(value).substr(comma + 1));
                        if (h > 0.00001)
                            record->height = float(std::max(h, 1.0));
                    }
                } else if (CompareNoCase(column, L"_Specular") == 0 || CompareNoCase(column, L"_Smooth") == 0) {
                    record->smoothness = float(ReadLeadingNumber(value));
                }
            }
        }
    }
    record->detailMapPath = GetDetailTexturePath(path, L"~p");
    record->bumpMapPath = GetDetailTexturePath(path, L"~b");
    m_records.push_back(std::move(record));
    m_index[path] = m_records.size() - 1;
    return m_records.back().get();
}

std::wstring GetDetailTexturePath(const std::wstring& path, const std::wstring& suffix)
{
    if (path.empty() || suffix.empty())
        return {};
    std::wstring p = StripPathOptions(path);
    if (p.empty())
        return {};
    ParseTintFromName(p, &p);
    const PathParts parts = SplitPath(p);
    const std::wstring detail = parts.drive + parts.folder + L"detail\\" + parts.name + suffix + parts.ext;
    if (detail.size() > 259)
        return {};
    return SuperFileMgr::Get().Exists(detail) ? detail : std::wstring();
}

namespace {
// The catalogue's columns of a file from the third on (after its name and display name), with
// the file's values; empty unless the folder's header names exactly two columns more.
std::vector<std::pair<std::wstring, std::wstring>> ResourceColumns(const std::wstring& path)
{
    std::vector<std::pair<std::wstring, std::wstring>> columns;
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    if (!db || path.empty())
        return columns;
    const std::wstring key = GetRelativeStrippedPath(path);
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* row = db->Lookup(key, GetFileKind(key), &entry);
    if (!row || !entry || entry->columns.size() != row->values.size() + 2)
        return columns;
    for (size_t i = 2; i < entry->columns.size(); ++i)
        columns.emplace_back(GetInternedString(entry->columns[i]), GetInternedString(row->values[i - 2]));
    return columns;
}
} // namespace

std::vector<std::wstring> GetResourceAttributeValues(const std::wstring& path, const std::wstring& column)
{
    std::vector<std::wstring> values;
    for (const auto& [name, value] : ResourceColumns(path))
        if (CompareNoCase(name, column) == 0)
            values.push_back(value);
    return values;
}

std::wstring GetPlanTexturePath(const std::wstring& path)
{
    // The last "_Plan" column counts; the third column is the file's own description.
    const auto columns = ResourceColumns(path);
    for (size_t i = columns.size(); i-- > 1;)
        if (CompareNoCase(columns[i].first, L"_Plan") == 0)
            return columns[i].second;
    return {};
}
