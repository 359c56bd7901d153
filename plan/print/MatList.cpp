#include "plan/print/MatList.h"

#include "core/LocaleNumber.h"
#include "core/Measure.h"
#include "core/StringSorter.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/FileStream.h"
#include "document/SaveTempFile.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "plan/print/ProductInfo.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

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

// A price as written: the user's currency format; a minus before the first digit keeps the
// price negative (a discount row), which the number reading alone would drop.
double MatListParsePrice(std::wstring_view text, const LocaleNumberFormat& format)
{
    // A price beyond a trillion a unit (or no number at all) is no price the list could show
    // or write back: read as none.
    constexpr double kLargestPrice = 1e12;
    const double value = ParseLocaleNumber(text, format);
    if (!(std::fabs(value) <= kLargestPrice))
        return 0.0;
    for (const wchar_t c : text) {
        if ((c >= L'0' && c <= L'9') || format.nativeDigits.find(c) != std::wstring::npos)
            break;
        if (c == L'-' || c == L'(')
            return -value;
    }
    return value;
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
    // One unit more than a line may hold: a piece that fills it belongs to a longer line, which
    // is skipped whole rather than read as several rows.
    std::vector<wchar_t> buffer(kLineCapacity + 1);
    bool overlong = false;
    while (stream.Tell() < stream.GetSize()) {
        const uint64_t before = stream.Tell();
        // Memory streams count a dropped CR: the text itself decides.
        const size_t length =
            stream.ReadLine(buffer.data(), uint32_t(buffer.size())) ? std::wcslen(buffer.data()) : 0;
        const bool full = length >= kLineCapacity;
        if (overlong || full) {
            overlong = full;
            if (stream.Tell() == before)
                break;
            continue;
        }
        if (length == 0) {
            if (stream.Tell() == before)
                break;
            continue;
        }
        const std::wstring_view line(buffer.data(), length);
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
        item.unitPrice = MatListParsePrice(fields[3], format);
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
    std::vector<wchar_t> header(kLineCapacity);
    file->ReadLine(header.data(), kLineCapacity);
    return ReadPriceList(*file);
}

namespace {
// Writes the lines beside the target and renames them over it only when all arrived, so a failed
// write leaves the old file as it was. header: whether a line that falls short reports nothing
// (the header of a price list) - the caller's lines report through the message.
template <class Lines>
bool MatListWriteFileBeside(const std::wstring& path, Lines lines)
{
    const std::wstring full = ResolvePath(path);
    SaveTempFile::RemoveStale(full);
    SaveTempFile temp(full);
    FileStream file;
    if (temp.Path().empty() || !file.Open(temp.Path(), 1, TextEncoding::Utf16)) {
        ShowWriteError(full);
        return false;
    }
    const int result = lines(file); // 1 written, 0 failed with the message, -1 failed quietly
    bool written = result == 1 && file.Flush();
    file.Close();
    written = written && !file.WriteFailed() && temp.Commit(full);
    if (!written && result != -1)
        ShowWriteError(full);
    return written;
}
} // namespace

bool MatList::SavePriceListFile(const std::wstring& path) const
{
    return MatListWriteFileBeside(path, [&](FileStream& file) {
        if (!WriteWhole(file, HeaderLine()))
            return -1;
        return WritePriceList(file) ? 1 : 0;
    });
}

bool MatList::WriteTextExport(DataStream& stream) const
{
    const LocaleNumberFormat format = LocaleNumberFormat::User();
    const std::wstring titles = L'\t' + LoadStr(6113) + L'\t' + LoadStr(6116) + L'\t' + LoadStr(6070);
    for (const MatListGroup& group : groups) {
        if (!WriteWhole(stream, group.category + titles))
            return false;
        for (const MatListItem& item : group.items) {
            const std::wstring& shown = item.customDescription.empty() ? item.defaultDescription : item.customDescription;
            const std::wstring line = shown + L'\t' + FormatValue(item.quantityKind, item.quantity, 2) + L'\t' +
                                      FormatLocaleNumber(item.unitPrice, true, format) + L'\t' +
                                      FormatLocaleNumber(item.cost, true, format);
            if (!WriteWhole(stream, line))
                return false;
        }
    }
    return WriteWhole(stream, LoadStr(9331));
}

bool MatList::ExportTextFile(const std::wstring& path)
{
    ComputeTotals();
    return MatListWriteFileBeside(path, [&](FileStream& file) { return WriteTextExport(file) ? 1 : 0; });
}

void MatList::AddItem(const MatList& priceList, int categoryId, int itemId, std::wstring_view description,
                      float quantity, int quantityKind, int unitId)
{
    MatListItem item;
    if (categoryId)
        item.category = LoadStr(static_cast<uint32_t>(categoryId));
    if (itemId)
        item.name = LoadStr(static_cast<uint32_t>(itemId));
    if (unitId)
        item.qualifier = LoadStr(static_cast<uint32_t>(unitId));
    item.description = description;
    item.productName = LookupProductInfo(item.description, &item.manufacturer, nullptr);
    // The row's key: "Plant (Red Maple)", "Lot Boundary - Area". The unit is part of it, so a
    // count and a length of the same item are two rows.
    std::wstring key = item.name;
    if (!item.productName.empty()) {
        const std::wstring text = GetProductDescription(item.description);
        if (!text.empty())
            key.append(L" (").append(text).append(L")");
    }
    if (unitId)
        key.append(L" - ").append(item.qualifier);
    MatListGroup* group = nullptr;
    if (MatListItem* existing = FindItem(item.category, key, &group)) {
        existing->quantity += quantity;
        return;
    }
    item.quantity = quantity;
    item.quantityKind = quantityKind;
    item.unitId = unitId;
    item.defaultDescription = key;
    item.customDescription = key;
    if (const MatListItem* price = priceList.FindItem(item.category, key)) {
        item.customDescription = price->customDescription;
        item.unitPrice = price->unitPrice;
    }
    MatListGroup& target = FoundOrNewGroup(groups, group, item.category);
    target.items.push_back(std::move(item));
}

void MatList::CopyPricesFrom(const MatList& other)
{
    for (const MatListGroup& group : other.groups)
        for (const MatListItem& item : group.items)
            SetPrice(group.category, item.defaultDescription, item.customDescription, item.unitPrice);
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

bool CompareMatListItems(const MatListItem& a, const MatListItem& b)
{
    const std::wstring& da = a.customDescription.empty() ? a.defaultDescription : a.customDescription;
    const std::wstring& db = b.customDescription.empty() ? b.defaultDescription : b.customDescription;
    const KeyLessNoCase less;
    if (less(da, db))
        return true;
    if (less(db, da))
        return false;
    if (a.quantityKind != b.quantityKind)
        return a.quantityKind < b.quantityKind;
    if (a.quantity != b.quantity)
        return a.quantity < b.quantity;
    if (a.unitPrice != b.unitPrice)
        return a.unitPrice < b.unitPrice;
    return a.cost < b.cost;
}
