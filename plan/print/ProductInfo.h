#pragma once

// Product texts of library items for lists, tips and the help bar, from the items' information
// tables.
#include <string>

struct ResourceInfoFolder;
struct ResourceInfoRow;

// The display text of a model path: the information table's display name, else its first
// non-empty "Product" column, else the file title. A texture value ("*...") gives its display
// name. manufacturer (only from a value marked "[#COMPANY]") and name (display name or file
// title) are filled when given. A record and its folder entry already looked up may be passed.
std::wstring LookupProductInfo(const std::wstring& path, std::wstring* manufacturer, std::wstring* name,
                               const ResourceInfoRow* record = nullptr, const ResourceInfoFolder* header = nullptr);
// The product name, decorated with the manufacturer when "Include product information" (bit
// 0x2 of "ML_Options") is set.
std::wstring GetProductDescription(const std::wstring& path);
