/*
 * Describes a plant file from its database record, or from its file name and fixed figures when
 * there is no record. Ages are kept in months, though the record gives years.
 */
#include "plants/PlantInfo.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "document/PathUtils.h"

#include <cmath>
#include <cwchar>

namespace {

// In months, so 20 years; PlantInstance falls back on the same figure.
constexpr float kInfoAgeWithoutRecord = 240.0f;
constexpr float kInfoHeightWithoutRecord = 240.0f;

const ResourceInfoRow* LookupPlantRecord(const std::wstring& path, int kind, const ResourceInfoFolder** folder)
{
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    if (!db || path.empty())
        return nullptr;
    return db->Lookup(path, kind, folder);
}

// The leading decimal number of a text; 0 when it does not begin with one.
float LeadingInfoNumber(const std::wstring& text)
{
    // wcstod also accepts texts such as "inf" and "nan"; the finite test turns these into 0.
    const double value = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

std::wstring LookupProductInfo(const std::wstring& path, const ResourceInfoRow& row)
{
    // A missing or empty display name falls back on the file title.
    if (row.displayName != 0) {
        std::wstring name = GetInternedString(row.displayName);
        if (!name.empty())
            return name;
    }
    return GetFileTitle(StripPathOptions(path));
}

} // namespace

PlantInfo::PlantInfo(const std::wstring& path) { Load(path); }

void PlantInfo::Load(const std::wstring& path)
{
    Path = path;
    Kind = path.empty() ? -1 : GetFileKind(StripPathOptions(path));
    VerdalisVariant = HasVerdalisModel(path);
    const ResourceInfoFolder* folder = nullptr;
    const ResourceInfoRow* row = LookupPlantRecord(path, Kind, &folder);
    if (!row) {
        CommonName = path.empty() ? std::wstring() : GetFileTitle(StripPathOptions(path));
        MatureAge = kInfoAgeWithoutRecord;
        MatureHeight = kInfoHeightWithoutRecord;
        return;
    }
    CommonName = LookupProductInfo(path, *row);
    // Values are read by position, in the order BuildPlantInfoRow writes them. A shorter row
    // supplies just the common name.
    if (row->values.size() >= 4) {
        BotanicalName = GetInternedString(row->values[0]);
        Zones = GetInternedString(row->values[1]);
        // "2.5" years becomes 30 months.
        MatureAge = LeadingInfoNumber(GetInternedString(row->values[2])) * 12.0f;
        MatureHeight = LeadingInfoNumber(GetInternedString(row->values[3]));
        if (!row->categories.empty())
            Category = GetInternedString(row->categories[0]);
    }
}
