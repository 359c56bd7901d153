#pragma once

#include <string>
#include <vector>

struct PointD;

// White space as the point readers trim it.
inline bool IsBlankChar(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v';
}
std::wstring TrimBlanks(const std::wstring& s);

// What the point readers share: the columns a header asks for and the reading of one row.

// Q-Level headers force columns 1, 2, 3; otherwise -1 columns become 0, 1, 2 or the header
// fields named X, Y, Z. columns is how many the sheet or line has. True for a Q-Level file.
bool ResolveElevationColumns(const std::vector<std::wstring>& header, size_t columns, int& x, int& y, int& z);

enum class RowValue
{
    Missing,  // a column is absent or no number: skipped without a word
    Invalid,  // not a number, or beyond the survey range
    Valid,
};
RowValue ReadElevationRow(const std::vector<std::wstring>& fields, int x, int y, int z, PointD& point);
