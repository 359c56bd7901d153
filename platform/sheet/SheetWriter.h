#pragma once

// A workbook written as XLSX through libxlsxwriter: one sheet of cells with formats, pictures,
// row heights, column widths and merged ranges. The file is made beside the target and renamed
// over it only when complete. The library stays inside.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace file {
class ReplacementFile;
}

struct SheetFormat
{
    std::string fontName; // UTF-8
    double fontSize = 10;
    bool bold = false, italic = false;
    int align = 0;             // 0 left, 1 centre, 2 right; always centred vertically
    uint32_t fontRgb = 0;      // 0xRRGGBB
    uint32_t fillRgb = 0xFFFFFF;
    uint32_t borderRgb = 0;
    int border = 1;            // 0 none, 1 thin, 2 dotted, 3 dashed, 4 dash-dot, 5 dash-dot-dot
    int numberFormat = 0;      // a built-in number format index
};

class SheetWriter
{
public:
    SheetWriter();
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // A new book to be saved at the path; false when the library cannot start one.
    bool Create(const std::string& path);
    bool AddSheet(const std::string& name);
    // The format's number for the cell calls; -1 on failure.
    int AddFormat(const SheetFormat& format);
    bool WriteNumber(int row, int column, double value, int format);
    bool WriteString(int row, int column, const std::string& text, int format);
    bool WriteBlank(int row, int column, int format);
    // A PNG placed in the cell, shown at width x height pixels, xOffset pixels from the left.
    bool AddPicture(int row, int column, const std::vector<uint8_t>& png, int width, int height, int xOffset);
    bool SetRowHeight(int row, double points);
    bool SetColumnWidth(int column, double characters);
    // Merges the row's cells; the first cell keeps what was written into it.
    bool Merge(int row, int firstColumn, int lastColumn);
    // Writes the book and renames it into place; false with Error() set.
    bool Save();
    const std::string& Error() const { return m_error; }

private:
    struct Written
    {
        int kind = 0; // 0 blank, 1 number, 2 text
        double number = 0;
        std::string text;
        int format = -1;
    };
    bool Rewrite(int row, int column);

    struct Book;
    std::unique_ptr<Book> m_book;
    std::string m_path;
    // The book's file beside the target until it is renamed into place.
    std::unique_ptr<file::ReplacementFile> m_file;
    std::string m_error;
    std::map<std::pair<int, int>, Written> m_cells;
    std::map<int, double> m_heights;
};
