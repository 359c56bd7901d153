/*
 * Loads a sheet file and appends a point for each stored row that ReadElevationRow accepts. Row 0
 * supplies the header texts, from which the columns are settled before the rows are read. Labelled
 * rows also feed the survey list when the header is of the QLevel kind.
 */
#include "core/Log.h"
#include "core/TextConv.h"
#include "platform/sheet/SheetBook.h"
#include "terrain/ElevationColumns.h"
#include "terrain/ElevationPoints.h"

#include <cstdio>

// A number gives "%f" of its value as stored: a "#,##0" format only groups the digits on the
// screen, it never scales the value.
std::wstring ReadCellText(const SheetCell* cell)
{
    if (!cell)
        return {};
    if (cell->kind == SheetCell::Number) {
        wchar_t text[400];
        std::swprintf(text, 400, L"%f", cell->number);
        return text;
    }
    if (cell->kind != SheetCell::Text)
        return {};
    // Quotes go before the trim, so blanks just inside them are trimmed too: a cell holding " 12 "
    // with its quotes gives 12.
    std::wstring text;
    for (wchar_t c : Utf8ToWide(cell->text))
        if (c != L'"' && c != L'\'')
            text.push_back(c);
    return TrimBlanks(text);
}

bool ImportPointsFromSpreadsheet(const std::string& path, bool xmlFormat, std::vector<PointD>& points,
                                 std::vector<std::wstring>& header, int& x, int& y, int& z,
                                 SurveyPointList* surveyPoints)
{
    SheetBook book;
    if (!book.Load(path, xmlFormat)) {
        Log("Error reading %s: %s", path.c_str(), book.Error().c_str());
        return false;
    }
    const int columns = book.ColumnEnd();
    header.clear();
    for (int c = 0; c < columns; ++c)
        header.push_back(ReadCellText(book.Cell(0, c)));
    // Taken before ResolveElevationColumns, which gets x by reference and may change it.
    const bool automatic = x == -1;
    const bool isQLevel = ResolveElevationColumns(header, static_cast<size_t>(columns), x, y, z);
    if (!isQLevel && automatic && columns < 3) {
        Log("No data found in %s", path.c_str());
        return false;
    }
    Log("Importing points from columns: x=%d, y=%d, z=%d", x, y, z);
    int imported = 0;
    // Only stored rows: a sheet's declared size says nothing of what it holds.
    std::vector<std::wstring> fields;
    for (const auto& [row, cells] : book.Rows()) {
        // Cleared for each row, since a row lists only its stored cells and would otherwise keep
        // texts from the row before. Row 0 is not set apart: it becomes a point too if its fields
        // read as one.
        fields.assign(static_cast<size_t>(columns), std::wstring());
        for (const auto& [column, cell] : cells)
            fields[static_cast<size_t>(column)] = ReadCellText(&cell);
        PointD p;
        if (ReadElevationRow(fields, x, y, z, p) != RowValue::Valid)
            continue;
        points.push_back(p);
        ++imported;
        // The label sits in column 0 and the comment in column 4; a narrower sheet gives an empty
        // comment.
        if (isQLevel && surveyPoints)
            surveyPoints->AddFromLabel(p, fields[0], fields.size() > 4 ? fields[4] : std::wstring());
    }
    Log("Import finished: %d points imported", imported);
    return true;
}

bool ReadPointsSpreadsheet(const std::string& path, bool xml, std::vector<PointD>& points,
                           std::vector<std::wstring>& header, int& x, int& y, int& z, QLevelData* qlevel)
{
    return ImportPointsFromSpreadsheet(path, xml, points, header, x, y, z, qlevel);
}
