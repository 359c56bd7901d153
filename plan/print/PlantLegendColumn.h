#pragma once

// One column of the plant legend's table and the look of one of its bands.
#include <cstdint>
#include <string>

// Stored in designs; any other stored value reads as Common.
struct PlantLegendColumnKind
{
    enum : int32_t { Symbol = 0, Qty = 1, Key = 2, Common = 3, Botanical = 4, Size = 5 };
    static constexpr int kCount = 6;
};

// Stored in designs: the order of the "Sort by" choices.
struct PlantLegendSortBy
{
    enum : int32_t { CommonName = 0, BotanicalName = 1, Symbol = 2, Size = 3, Quantity = 4, Key = 5 };
};

// The title, header or body band.
struct PlantLegendTextStyle
{
    int32_t font = 0;
    std::wstring style = L"0000"; // '2' on, '1' off, '0' unspecified; bold, italic, underline, strike
    int32_t alignment = 1;        // 0 left, 1 centre, 2 right
    uint32_t textColor = 0xFF000000u;
    uint32_t backColor = 0xFFFFFFFFu;
};

struct PlantLegendColumn
{
    // A blank column of a fresh array: a disabled Common column without texts.
    PlantLegendColumn();
    PlantLegendColumn(int32_t kind, const std::wstring& label, bool enabled);
    // The kind's name from the string table; a kind outside the table reads as Common.
    void SetDefaultLabel();
    // The kind when it is one of the six, else Common.
    int32_t KnownKind() const;

    int32_t kind = PlantLegendColumnKind::Common;
    bool enabled = false;
    std::wstring defaultLabel;
    std::wstring label;
    float width = 0.0f; // the layout's scratch
    bool useBodyStyle = true;
    int32_t font = 0;
    std::wstring style;
    int32_t alignment = 1;
    uint32_t colour = 0xFF000000u;
};

// Bit i set where character i is '2'; 0 unless the text has exactly four characters.
uint32_t PlantLegendStyleBits(const std::wstring& style);
