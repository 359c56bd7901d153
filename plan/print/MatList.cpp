#include "plan/print/MatList.h"

#include "core/LocaleNumber.h"
#include "core/Measure.h"
#include "core/StringSorter.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {
constexpr uint32_t kLineCapacity = 4096;
constexpr std::wstring_view kEnd = L"[End]";
// Column titles of a ".lst" file: Category, Default Description (do not modify), Custom
// Description (or blank for default), Unit Price.
constexpr int kHeaderTexts[] = {6147, 6148, 6150, 6149};

std::wstring HeaderLine()
{
    std::wstring line;
    for (const int id : kHeaderTexts) {
        if (!line.empty())
            line += L'\t';
        line += LoadStr(static_cast<uint32_t>(id));
    }
    return line;
}

bool WriteWhole(DataStream& stream, std::wstring_view line) { return stream.WriteLine(line) == line.size(); }

// Stable by natural name order: rows and groups of equal names keep the order they were added.
template <class T, class Name>
void SortByName(std::vector<T>& entries, Name name)
{
    std::vector<std::pair<std::wstring, T>> keyed;
    keyed.reserve(entries.size());
    for (T& entry : entries)
        keyed.emplace_back(MakeNameSortKey(name(entry).c_str()), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return SortKeyLess(a.first, b.first); });
    for (size_t k = 0; k < keyed.size(); ++k)
        entries[k] = std::move(keyed[k].second);
}

// The group FindItem found for the category, or a new one at the end.
MatListGroup& FoundOrNewGroup(std::vector<MatListGroup>& groups, MatListGroup* found, std::wstring_view category)
{
    if (found)
        return *found;
    return groups.emplace_back(MatListGroup{std::wstring(category), {}, 0});
}

void ShowWriteError(const std::wstring& full)
{
    SuperFileMgr& files = SuperFileMgr::Get();
    TheDesignHost().ErrorBoxRes(files.IsReadOnly(full) ? 7033 : files.CanWrite(full) ? 7032 : 6208, ShownPath(full));
}
} // namespace

MatListItem* MatList::FindItem(std::wstring_view category, std::wstring_view defaultDescription, MatListGroup** group)
{
    if (group)
        *group = nullptr;
    for (MatListGroup& g : groups) {
        if (!EqualNoCase(g.category, category))
            continue;
        if (group)
            *group = &g;
        for (MatListItem& item : g.items)
            if (EqualNoCase(item.defaultDescription, defaultDescription))
                return &item;
        return nullptr;
    }
    return nullptr;
}

void MatList::SetPrice(std::wstring_view category, std::wstring_view defaultDescription,
                       std::wstring_view customDescription, double unitPrice)
{
    MatListGroup* group = nullptr;
    MatListItem* item = FindItem(category, defaultDescription, &group);
    if (!item) {
        item = &FoundOrNewGroup(groups, group, category).items.emplace_back();
        item->defaultDescription = defaultDescription;
    }
    item->customDescription = customDescription;
    item->unitPrice = unitPrice;
}

bool MatList::ReadPriceList(DataStream& stream)
{
    groups.clear();
    total = 0;
    modified = false;
    // The user's number format once per list: looking the locale up costs more than a row.
    const LocaleNumberFormat format = LocaleNumberFormat::User();
    wchar_t buffer[kLineCapacity];
    while (stream.Tell() < stream.GetSize()) {
        const uint64_t before = stream.Tell();
        // Memory streams count a dropped CR: the text itself decides.
        const size_t length = stream.ReadLine(buffer, kLineCapacity) ? std::wcslen(buffer) : 0;
        if (length == 0) {
            if (stream.Tell() == before)
                break;
            continue;
        }
        const std::wstring_view line(buffer, length);
        if (EqualNoCase(line, kEnd))
            break;
        std::wstring fields[4];
        size_t start = 0;
        for (int f = 0; f < 4 && start <= line.size(); ++f) {
            const size_t tab = std::min(line.find(L'\t', start), line.size());
            fields[f] = line.substr(start, tab - start);
            start = tab + 1;
        }
        if (fields[2].empty())
            fields[2] = fields[1];
        if (fields[0].empty() || fields[1].empty())
            continue;
        MatListGroup* group = nullptr;
        if (FindItem(fields[0], fields[1], &group))
            continue; // the first row of a key wins
        MatListItem item;
        item.defaultDescription = fields[1];
        item.customDescription = fields[2];
        item.unitPrice = ParseLocaleNumber(fields[3], format);
        FoundOrNewGroup(groups, group, fields[0]).items.push_back(std::move(item));
    }
    return true;
}

bool MatList::WritePriceList(DataStream& stream) const
{
    const LocaleNumberFormat format = LocaleNumberFormat::User();
    for (const MatListGroup& group : groups) {
        for (const MatListItem& item : group.items) {
            const bool custom = !EqualNoCase(item.customDescription, item.defaultDescription);
            if (!custom && item.unitPrice == 0)
                continue;
            const std::wstring line = group.category + L'\t' + item.defaultDescription + L'\t' +
                                      (custom ? item.customDescription : std::wstring()) + L'\t' +
                                      FormatLocaleNumber(item.unitPrice, true, format);
            if (!WriteWhole(stream, line))
                return false;
        }
    }
    stream.WriteLine(kEnd);
    return true;
}

bool MatList::LoadPriceListFile(const std::wstring& path)
{
    const std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Utf16);
    if (!file)
        return false;
    wchar_t header[kLineCapacity];
    file->ReadLine(header, kLineCapacity);
    return ReadPriceList(*file);
}

bool MatList::SavePriceListFile(const std::wstring& path) const
{
    const std::wstring full = ResolvePath(path);
    FileStream file;
    if (!file.Open(full, 1, TextEncoding::Utf16)) {
        ShowWriteError(full);
        return false;
    }
    if (!WriteWhole(file, HeaderLine()))
        return false;
    if (!WritePriceList(file)) {
        ShowWriteError(full);
        return false;
    }
    return true;
}

void MatList::AddItem(const MatList& priceList, int categoryId, int itemId, std::wstring_view description,
                      float quantity, int quantityKind, int unitId)
{
    const std::wstring& category = LoadStr(static_cast<uint32_t>(categoryId));
    const std::wstring& name = LoadStr(static_cast<uint32_t>(itemId));
    const std::wstring unit = unitId ? LoadStr(static_cast<uint32_t>(unitId)) : std::wstring();
    // The unit is part of the key: a count and a length of the same item are two rows.
    std::wstring key = name;
    for (const std::wstring_view part : {description, std::wstring_view(unit)}) {
        if (!part.empty())
            key.append(L" - ").append(part);
    }
    MatListGroup* group = nullptr;
    if (MatListItem* item = FindItem(category, key, &group)) {
        item->quantity += quantity;
        return;
    }
    MatListItem item;
    item.category = category;
    item.name = name;
    item.qualifier = unit;
    item.description = description;
    item.quantity = quantity;
    item.quantityKind = quantityKind;
    item.unitId = unitId;
    item.defaultDescription = key;
    item.customDescription = key;
    if (const MatListItem* price = priceList.FindItem(category, key)) {
        item.customDescription = price->customDescription;
        item.unitPrice = price->unitPrice;
    }
    FoundOrNewGroup(groups, group, category).items.push_back(std::move(item));
}

void MatList::Sort()
{
    SortByName(groups, [](const MatListGroup& g) -> const std::wstring& { return g.category; });
    for (MatListGroup& group : groups)
        SortByName(group.items, [](const MatListItem& i) -> const std::wstring& { return i.customDescription; });
}

void MatList::ComputeTotals()
{
    total = 0;
    for (MatListGroup& group : groups) {
        group.subtotal = 0;
        for (MatListItem& item : group.items) {
            item.cost = double(ConvertToDisplayUnits(item.quantityKind, item.quantity)) * item.unitPrice;
            group.subtotal += item.cost;
        }
        total += group.subtotal;
    }
}

void MatList::Clear()
{
    groups.clear();
    total = 0;
    header[0].clear();
    header[1].clear();
}
