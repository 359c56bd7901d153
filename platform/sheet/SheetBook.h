#pragma once

#include <cstdint>
#include <map>
#include <string>

// The first sheet of a workbook, as the cells it stores: XLSX through libzip and expat, XLS
// through FreeXL. Only stored cells are kept, so a sheet's declared size never drives a walk.
struct SheetCell
{
    enum Kind : uint8_t { Empty, Number, Text };
    Kind kind = Empty;
    double number = 0.0;
    std::string text;  // UTF-8
    // Built-in number format 3, "#,##0".
    bool thousands = false;
};

class SheetBook
{
public:
    // Stored cells beyond this make the book fail to load: no point list is that large.
    static constexpr size_t kMaxCells = size_t(1) << 24;
    static constexpr int kMaxRows = 1 << 20;
    static constexpr int kMaxColumns = 1 << 14;

    // xml: an XLSX workbook, else XLS. False with Error() set.
    bool Load(const std::string& path, bool xml);
    // An XLSX workbook held in memory.
    bool LoadXlsx(const void* data, size_t size);
    const std::string& Error() const { return m_error; }

    // One past the last stored row and column (0 for an empty sheet).
    int RowEnd() const { return m_rows.empty() ? 0 : m_rows.rbegin()->first + 1; }
    int ColumnEnd() const { return m_columnEnd; }
    const std::map<int, std::map<int, SheetCell>>& Rows() const { return m_rows; }
    // The stored cell, or null.
    const SheetCell* Cell(int row, int column) const;

    // For the readers: false once the cell limit is passed.
    bool Put(int row, int column, SheetCell cell);
    void Fail(std::string error) { m_error = std::move(error); }
    void Clear();

private:
    bool LoadXls(const std::string& path);
    bool LoadXlsxArchive(struct zip* archive);

    std::map<int, std::map<int, SheetCell>> m_rows;
    size_t m_cells = 0;
    int m_columnEnd = 0;
    std::string m_error;
};
