#pragma once

// The design's price list and the material list share one type: groups of rows by category.
// The price list uses only each row's category, default and custom description and unit price;
// the design document stores it as price list lines ("[PriceList]" ... "[End]"), and ".lst"
// files hold the same lines after a header line.
#include <string>
#include <string_view>
#include <vector>

class DataStream;

struct MatListItem
{
    std::wstring category;
    std::wstring name;
    std::wstring qualifier;
    std::wstring description;
    std::wstring productName;
    std::wstring manufacturer;
    float quantity = 0;
    int quantityKind = 0;
    double unitPrice = 0;
    double cost = 0;
    // The row's key within its category; never edited.
    std::wstring defaultDescription;
    // The text shown; the default description unless the user or a price list gave another.
    std::wstring customDescription;
};

struct MatListGroup
{
    std::wstring category;
    std::vector<MatListItem> items;
    double subtotal = 0;
};

class MatList
{
public:
    // The row of the category and default description (both without regard to case); group
    // receives the category's group, or null, also when no row matches.
    MatListItem* FindItem(std::wstring_view category, std::wstring_view defaultDescription,
                          MatListGroup** group = nullptr);
    // Sets a row's custom description and price, adding the group and the row when missing.
    void SetPrice(std::wstring_view category, std::wstring_view defaultDescription,
                  std::wstring_view customDescription, double unitPrice);

    // Replaces the content by the price list lines up to "[End]".
    bool ReadPriceList(DataStream& stream);
    // The lines of rows with a custom text or a price, then "[End]"; false when a line could
    // not be written whole.
    bool WritePriceList(DataStream& stream) const;
    // A ".lst" file: its header line is skipped. False, without a message and with the list
    // untouched, when the file cannot be opened.
    bool LoadPriceListFile(const std::wstring& path);
    // False after an error message when the file cannot be written.
    bool SavePriceListFile(const std::wstring& path) const;

    std::vector<MatListGroup> groups;
    double total = 0;
    bool modified = false;
};
