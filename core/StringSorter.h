#pragma once

// Natural order for lists of names: "Layer 2" before "Layer 10", case ignored. Each name is
// mapped once to a key that sorts by plain character comparison.
#include <string>
#include <string_view>
#include <vector>

// The name lower-cased (A to Z), its trailing number written with at least eight digits and
// leading punctuation (' " . - ( ) `) removed.
std::wstring MakeNameSortKey(const wchar_t* name);
// Orders keys by their UTF-16 code units, as the keys compare everywhere else.
bool SortKeyLess(const std::wstring& a, const std::wstring& b);

class StringSorter
{
public:
    struct Entry
    {
        int id;
        std::wstring key;
    };

    virtual ~StringSorter() = default;

    void Add(int id, const wchar_t* name);
    // Ascending by key; entries with equal keys keep no particular order.
    void Sort();

    std::vector<Entry> entries;
};
