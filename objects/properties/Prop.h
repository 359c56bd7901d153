#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One property row: an editable parameter of an object or an entry of a class default table.
// The value text is the single interchange form of every property; the type picks the control.
class Prop
{
public:
    // Marks a row that does not apply to this object of a selection.
    static constexpr const wchar_t* kNoSel = L"(NOSEL)";

    Prop() = default;
    Prop(int id, int type, std::wstring value);
    Prop(int id, std::wstring value, int type, std::wstring params, std::wstring extra1,
         std::wstring extra2, int int1, int int2);

    // Number row (type 4). 9999999 gives the empty text, -9999999 "(NOSEL)"; soft bounds of
    // -9999999 and 9999999 stand for min and max.
    static Prop MakeFloat(int id, int units, float value, int decimals, float min, float max,
                          std::wstring_view label, float softMin = -9999999.0f,
                          float softMax = 9999999.0f, uint8_t showEdit = 1, uint8_t hidden = 0);
    // Integer number row (type 4); 2147483647 empty, -2147483647 "(NOSEL)".
    static Prop MakeInt(int id, int value, int min, int max, std::wstring_view label);
    // Check box (type 12).
    static Prop MakeChoice(int id, int value, std::wstring_view label, std::wstring extra1 = {},
                           uint8_t hidden = 0);
    // Any type with an integer value; -2 empty, -1 "(NOSEL)".
    static Prop MakeTyped(int id, int value, int type, std::wstring params, std::wstring extra1);
    static Prop MakeColor(int id, uint32_t colour, std::wstring_view label);

    // Drop lists (types 13, 14): label and items; blanks leading each piece are skipped and an
    // empty piece ends the list.
    struct ListParams
    {
        std::wstring label;
        std::vector<std::wstring> items;
        bool hidden = false;      // extra2 > 0
        bool modelPaths = false;  // int1 != 0
    };
    ListParams ParseListParams() const;
    // Tab bar (type 21): string-table ids of the captions.
    std::vector<int> ParseIntListParams() const;
    // Line-style row (type 28): flag, and the button's column and column count.
    struct LineStyleParams
    {
        bool flag = false;
        int column = 0;
        int columns = 2;
    };
    LineStyleParams ParseLineStyleParams() const;
    // Curve-type extra1 (type 23) and curve-commands value (type 29): the first flag is false
    // when missing, the second true when missing.
    static std::pair<bool, bool> ParseCurveFlags(std::wstring_view text);
    // Type 4 params: units, decimals, min, max, soft min, soft max, then the label (which may
    // hold commas); fewer fields give zeros and an empty label.
    struct NumberParams
    {
        int units = 0;
        int decimals = 0;
        float min = 0, max = 0, softMin = 0, softMax = 0;
        std::wstring label;
    };
    NumberParams ParseNumberParams() const;
    // True when extra2 hides the row for good.
    bool IsHiddenForGood() const;
    // Merges another selected object's value for this row into this one, whose value differs
    // from it: plant names keep the lines both agree on (without regard to case) and blank the
    // others when the line counts match; anything else becomes the empty text.
    void MergeValue(const Prop& other);
    // Value texts compare without regard to case: the first object's spelling is shown.
    static bool SameValue(std::wstring_view a, std::wstring_view b);

    int id = 0;
    std::wstring value;
    int type = 0;
    std::wstring params;
    std::wstring extra1;
    std::wstring extra2;
    int int1 = 0;
    int int2 = 0;
};
