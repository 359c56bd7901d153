/*
 * Decides which columns of a point list hold X, Y and Z and reads single rows through them.
 * ResolveElevationColumns settles the indices from the header, and ReadElevationRow takes them
 * with the fields of a row; no state is kept between calls.
 */
#include "terrain/ElevationColumns.h"

#include "core/Log.h"
#include "terrain/ElevationPoints.h"

#include <cmath>
#include <cwctype>

namespace {

constexpr double kSurveyLimit = 39999996.0;

bool SameNoCase(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace

std::wstring TrimBlanks(const std::wstring& s)
{
    size_t a = 0, b = s.size();
    while (a < b && IsBlankChar(s[a]))
        ++a;
    while (b > a && IsBlankChar(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

bool ResolveElevationColumns(const std::vector<std::wstring>& header, size_t columns, int& x, int& y, int& z)
{
    if (columns >= 5 && header.size() >= 5 && SameNoCase(header[0], L"P") && SameNoCase(header[1], L"X") &&
        header[2] == L"Y" && SameNoCase(header[3], L"Z") && SameNoCase(header[4], L"Comment")) {
        // Overrides columns the caller had already chosen, as the format fixes its layout.
        x = 1;
        y = 2;
        z = 3;
        Log("Q-Level format detected");
        return true;
    }
    // x alone tells whether columns were chosen. The header Z, X, Y gives 1, 2, 0; when a name
    // repeats, the last one counts.
    if (x == -1) {
        x = 0;
        y = 1;
        z = 2;
        for (size_t i = 0; i < header.size(); ++i) {
            if (SameNoCase(header[i], L"X"))
                x = static_cast<int>(i);
            else if (SameNoCase(header[i], L"Y"))
                y = static_cast<int>(i);
            else if (SameNoCase(header[i], L"Z"))
                z = static_cast<int>(i);
        }
    }
    return false;
}

RowValue ReadElevationRow(const std::vector<std::wstring>& fields, int x, int y, int z, PointD& point)
{
    double v[3];
    const int columns[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        const int c = columns[k];
        if (c < 0 || static_cast<size_t>(c) >= fields.size() || !ParseFieldValue(fields[c], v[k]))
            return RowValue::Missing;
    }
    // Infinity fails the range test too. The caller's point stays untouched unless the row is
    // valid.
    for (double value : v)
        if (std::isnan(value) || !(value > -kSurveyLimit && value < kSurveyLimit))
            return RowValue::Invalid;
    // PointD holds east, elevation, north, so X 10, Y 20, Z 5 is stored as 10, 5, 20.
    point = {v[0], v[2], v[1]};
    return RowValue::Valid;
}
