/*
 * Turns one plant into a line of the plant list and defines how such lines are ordered and which
 * of them count as alike. The constructor copies the wanted column texts out of the plant and
 * derives the sort keys from them, so later comparisons never go back to the plant. Less ranks
 * mostly by those sort keys, while SameTexts and KindKey work on the texts themselves.
 */
#include "plants/PlantListEntry.h"

#include "core/StringSorter.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "plants/Plant.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"

namespace {

// Three-way comparison of two texts with letters folded, as the list compares everywhere.
int PlantListEntryCompare(const std::wstring& a, const std::wstring& b)
{
    // Only the common length is compared letter by letter; if that part is equal, the shorter text
    // comes first, so "oak" sorts before "Oak tree".
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

const PlantInfo* PlantListEntryInfo(const Plant& plant)
{
    // A plant without a model, or a model without an entry, has no description, and callers must
    // expect null.
    const PlantModelEntry* entry = plant.Model ? plant.Model->Entry() : nullptr;
    return entry ? &entry->info : nullptr;
}

} // namespace

std::wstring PlantListEntry::CommonNameOf(const Plant& plant)
{
    const PlantInfo* info = PlantListEntryInfo(plant);
    // With neither a custom name nor a description the result is the empty custom name.
    return !plant.CustCommon.empty() || !info ? plant.CustCommon : info->CommonName;
}

std::wstring PlantListEntry::BotanicalNameOf(const Plant& plant)
{
    const PlantInfo* info = PlantListEntryInfo(plant);
    return !plant.CustBot.empty() || !info ? plant.CustBot : info->BotanicalName;
}

PlantListEntry::PlantListEntry(const Plant& source, const Object* host, int mode, bool withKey, bool withCommon,
                               bool withBotanical, bool withQuantity, bool withSize, bool withSymbol)
    : plant(source.Handle()), owner(host ? host->Handle() : kNoHandle), sortMode(mode)
{
    // The picture the plan shows for the plant: a generated top view for a 3D plant on its
    // default symbol, which the plant names once it has been built.
    symbolPath = source.Symbol.empty() ? source.GetSymbolPath() : source.Symbol;
    // The path above is kept even when the symbol column is off; only the name depends on it.
    if (withSymbol)
        symbolName = GetFileName(symbolPath);
    if (withCommon) {
        common = CommonNameOf(source);
        TrimNumberSuffix(common);
    }
    if (withBotanical)
        botanical = BotanicalNameOf(source);
    if (withSize)
        size = source.PlantSize;
    if (withKey)
        key = source.PlantKey;
    // The keys must be made after the texts above are filled. A column that is off gives the key
    // of an empty text, so it ties in Less and decides nothing.
    commonSortKey = MakeNameSortKey(common.c_str());
    botanicalSortKey = MakeNameSortKey(botanical.c_str());
    sizeSortKey = MakeNameSortKey(size.c_str());
    keySortKey = MakeNameSortKey(key.c_str());
    count = withQuantity ? 1 : 0;
}

bool PlantListEntry::SameTexts(const PlantListEntry& other) const
{
    return EqualNoCase(symbolName, other.symbolName) && EqualNoCase(common, other.common) &&
           EqualNoCase(botanical, other.botanical) && EqualNoCase(size, other.size) && EqualNoCase(key, other.key);
}

std::wstring PlantListEntry::KindKey() const
{
    std::wstring kind;
    for (const std::wstring* text : {&symbolName, &common, &botanical, &size, &key}) {
        for (wchar_t c : *text)
            kind.push_back(FoldCase(c));
        // The separator keeps column borders apart: "ab" then "c" must not give the same key as
        // "a" then "bc".
        kind.push_back(L'\x1f');
    }
    return kind;
}

bool PlantListEntry::Less(const PlantListEntry& a, const PlantListEntry& b)
{
    // The items of each mode, in the order they decide; 'n' is the count, smaller first.
    static constexpr const char* kOrders[] = {"cbkzsn", "bckzsn", "scbkzn", "zcbksn", "ncbkzs", "kcbzsn"};
    // Besides guarding the table index, this makes all entries equivalent, which a sort accepts as
    // a valid order.
    if (a.sortMode < 0 || a.sortMode > 5)
        return false;
    // The mode of the first entry decides for both, so entries sorted together need the same mode.
    // In mode 4 a count of 2 goes before a count of 5, and names matter only between equal counts.
    for (const char* item = kOrders[a.sortMode]; *item; ++item) {
        int order = 0;
        switch (*item) {
        case 'c': order = PlantListEntryCompare(a.commonSortKey, b.commonSortKey); break;
        case 'b': order = PlantListEntryCompare(a.botanicalSortKey, b.botanicalSortKey); break;
        case 'k': order = PlantListEntryCompare(a.keySortKey, b.keySortKey); break;
        case 'z': order = PlantListEntryCompare(a.sizeSortKey, b.sizeSortKey); break;
        case 's': order = PlantListEntryCompare(a.symbolName, b.symbolName); break;
        default: order = a.count == b.count ? 0 : (a.count < b.count ? -1 : 1); break;
        }
        if (order != 0)
            return order < 0;
    }
    // Equal entries must give false both ways round, as a strict weak ordering requires.
    return false;
}
