#pragma once

// The design's price list and the material list share one type: groups of rows by category.
// The material list adds quantities to rows keyed by category and default description, takes
// each new row's custom text and price from the price list, and totals the costs.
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
    std::wstring description;  // the material or product, often empty
    std::wstring productName;
    std::wstring manufacturer;
    float quantity = 0;        // stored units: inches, square inches, a count
    int quantityKind = 0;      // the value kind that formats and prices the quantity
    int unitId = 0;            // string id of the row's unit label ("Steps", "Area"), or 0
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

// The order of product rows: displayed description (the custom one, else the default) without
// regard to case, then quantity kind, quantity, unit price and cost.
bool CompareMatListItems(const MatListItem& a, const MatListItem& b);

class MatList
{
public:
    // Adds the quantity to the row of the category whose default description is the item's
    // text, the description and the unit label joined; a new row takes its custom description
    // and price from the price list. Ids are string-table ids.
    void AddItem(const MatList& priceList, int categoryId, int itemId, std::wstring_view description,
                 float quantity, int quantityKind, int unitId);
    // Categories, then the rows of each category, in natural name order.
    void Sort();
    // Each row's cost is its quantity in display units times its price; then the category
    // subtotals and the total.
    void ComputeTotals();
    // Rows, groups, totals and the two header values.
    void Clear();

    // The row of the category and default description (both without regard to case); group
    // receives the category's group, or null, also when no row matches.
    MatListItem* FindItem(std::wstring_view category, std::wstring_view defaultDescription,
                          MatListGroup** group = nullptr);
    const MatListItem* FindItem(std::wstring_view category, std::wstring_view defaultDescription) const
    {
        return const_cast<MatList*>(this)->FindItem(category, defaultDescription);
    }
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
    // False after an error message when the file cannot be written; the old file then stays.
    bool SavePriceListFile(const std::wstring& path) const;
    // Sets the price and text of every row of other here (SetPrice), adding missing rows: the
    // edits of a material list carried into a copy of the price list.
    void CopyPricesFrom(const MatList& other);
    // Per group its title line and a line per row (text, quantity, unit price, cost), then the
    // estimate's disclaimer; false when a line could not be written whole.
    bool WriteTextExport(DataStream& stream) const;
    // The totals, then the text export as a UTF-16 file; false after an error message.
    bool ExportTextFile(const std::wstring& path);

    std::vector<MatListGroup> groups;
    double total = 0;
    bool modified = false;
    // The two header values printed above the list.
    std::wstring header[2];
};
