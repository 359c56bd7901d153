/*
 * Finds the texts that describe a library item and joins them into one line for display.
 * LookupProductInfo reads the item's information record, falling back to the file title, and
 * GetProductDescription decorates its result with the maker if the options ask for it.
 */
#include "plan/print/ProductInfo.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/TextureDisplayName.h"
#include "settings/Settings.h"

#include <algorithm>

namespace {
constexpr size_t kMaxPath = 259;
constexpr std::wstring_view kObsoleteFolder = L"obsolete\\bfm2014\\";
constexpr std::wstring_view kCompanyMark = L"[#COMPANY]";
constexpr int kProductInformation = 0x2;

} // namespace

std::wstring LookupProductInfo(const std::wstring& path, std::wstring* manufacturer, std::wstring* name,
                               const ResourceInfoRow* record, const ResourceInfoFolder* header)
{
    if (path.empty())
        return {};
    if (path[0] == L'*') {
        std::wstring display = GetTextureDisplayName(path);
        if (name)
            *name = display;
        return display;
    }
    // Paths are cut at 259 characters, and the first obsolete folder is taken out before the
    // lookup: "a\obsolete\bfm2014\b" is looked up as "a\b".
    std::wstring copy = path.substr(0, kMaxPath);
    for (size_t i = 0; i + kObsoleteFolder.size() <= copy.size(); ++i)
        if (EqualNoCase(std::wstring_view(copy).substr(i, kObsoleteFolder.size()), kObsoleteFolder)) {
            copy.erase(i, kObsoleteFolder.size());
            break;
        }
    // A record means nothing without the header that names its columns, so unless both are passed
    // both are looked up afresh.
    if (!record || !header) {
        record = nullptr;
        header = nullptr;
        if (ResourceInfoDb* db = ResourceInfoDb::Instance())
            record = db->Lookup(copy, GetFileKind(copy), &header);
        if (!record)
            header = nullptr;
    }
    const std::wstring title = GetFileTitle(copy);
    if (name)
        *name = title;
    std::wstring display;
    if (record && record->displayName != 0) {
        display = GetInternedString(record->displayName);
        if (name && !display.empty())
            *name = display;
    }
    // The header has two leading columns without a value in the record, so value k belongs to
    // column k + 2. Tables of other sizes are skipped, which keeps the index in range.
    if (record && header && header->columns.size() == record->values.size() + 2) {
        for (size_t k = 0; k < record->values.size(); ++k) {
            const std::wstring column = GetInternedString(header->columns[k + 2]);
            const std::wstring value = GetInternedString(record->values[k]);
            if (value.empty())
                continue;
            if (ContainsNoCase(column, L"Manufacturer") && value.compare(0, kCompanyMark.size(), kCompanyMark) == 0) {
                std::wstring maker = value.substr(kCompanyMark.size());
                TrimNumberSuffix(maker);
                if (manufacturer)
                    *manufacturer = maker;
            }
            // The empty test makes the first product value win and keeps a display name found
            // earlier. The name stays the file title here, so it can differ from the display text.
            if (ContainsNoCase(column, L"Product") && display.empty())
                display = value;
        }
    }
    if (display.empty()) {
        display = title;
        if (name)
            *name = display;
    }
    return display;
}

// A build of the material list may run with options of its own.
static int ProductInfoOptions()
{
    const Scene* scene = TheDesignHost().OpenDesign();
    return scene ? scene->MaterialListOptions() : DesignSettings().ML_Options;
}

std::wstring GetProductDescription(const std::wstring& path)
{
    std::wstring maker, name;
    const std::wstring display = LookupProductInfo(path, &maker, &name);
    if (!display.empty() && !maker.empty() && (ProductInfoOptions() & kProductInformation)) {
        // With title "Chair01", product "Oak chair" and maker "Maker" the result is "Chair01 -
        // Maker 'Oak chair'". When name and display are equal it shortens to "Maker 'Oak chair'".
        if (EqualNoCase(name, display))
            return maker + L" '" + display + L"'";
        return name + L" - " + maker + L" '" + display + L"'";
    }
    return name;
}
