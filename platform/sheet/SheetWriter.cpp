/*
 * Builds an XLSX workbook with libxlsxwriter and puts it at its path only once it is complete.
 * Create starts the workbook in a temporary file beside the target, AddSheet gives the sheet that
 * later calls write to, and AddFormat returns the index those calls take. Written cells are also
 * recorded in m_cells, because a merge wipes its first cell and Rewrite has to restore it. Save
 * closes the workbook, which writes it out, and then commits the file. After that the workbook and
 * sheet are null and the writing calls return false.
 */
#include "platform/sheet/SheetWriter.h"

#include "platform/file/ReplacementFile.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The sheet and the formats belong to the workbook and are freed with it; the pointers in formats
// are not cleared by Save, so code that uses them checks sheet or workbook first. When pictures
// grows, its inner vectors are moved and their bytes stay at the same address, so pointers given
// to the library remain valid.
struct SheetWriter::Book
{
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::vector<lxw_format*> formats;
    // The library reads a picture's bytes when the book is saved.
    std::vector<std::vector<uint8_t>> pictures;
};

namespace {

// Maps the border number of a SheetFormat to the library's style. 1 and any number not listed give
// a thin line.
uint8_t BorderStyle(int border)
{
    switch (border) {
    case 0: return LXW_BORDER_NONE;
    case 2: return LXW_BORDER_DOTTED;
    case 3: return LXW_BORDER_DASHED;
    case 4: return LXW_BORDER_DASH_DOT;
    case 5: return LXW_BORDER_DASH_DOT_DOT;
    default: return LXW_BORDER_THIN;
    }
}

} // namespace

SheetWriter::SheetWriter() : m_book(std::make_unique<Book>()) {}

SheetWriter::~SheetWriter()
{
    if (m_book->workbook) {
        // Never saved: the library writes on close, so what it wrote is taken away again.
        workbook_close(m_book->workbook);
    }
}

bool SheetWriter::Create(const std::string& path)
{
    m_path = path;
    // What a book killed with the program left beside the file goes first.
    file::ReplacementFile::RemoveStale(path);
    m_file = std::make_unique<file::ReplacementFile>(path);
    if (m_file->Path().empty()) {
        // The reason is read from m_file, so the message is built before the reset.
        m_error = std::string("cannot create a file beside ") + path + ": " + std::strerror(m_file->Error());
        m_file.reset();
        return false;
    }
    lxw_workbook_options options{};
    // Keeps the whole sheet in memory until it is saved. In the constant memory mode, rows are
    // flushed as later ones begin, and Merge could not go back to a cell to write it again.
    options.constant_memory = LXW_FALSE;
    // The library opens its file by name: the name of the file just made, whatever lies at its
    // path meanwhile.
    m_book->workbook = workbook_new_opt(m_file->OpenedName().c_str(), &options);
    if (!m_book->workbook) {
        m_file.reset();
        m_error = "cannot start a workbook";
        return false;
    }
    return true;
}

bool SheetWriter::AddSheet(const std::string& name)
{
    if (!m_book->workbook)
        return false;
    m_book->sheet = workbook_add_worksheet(m_book->workbook, name.c_str());
    if (!m_book->sheet)
        m_error = "cannot add the sheet " + name;
    return m_book->sheet != nullptr;
}

// The index returned is the format argument of the write calls. -1 means failure, and a cell
// written with -1 gets the library's default format.
int SheetWriter::AddFormat(const SheetFormat& f)
{
    if (!m_book->workbook)
        return -1;
    lxw_format* format = workbook_add_format(m_book->workbook);
    if (!format)
        return -1;
    format_set_align(format, f.align == 1 ? LXW_ALIGN_CENTER : f.align == 2 ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    // The library keeps horizontal and vertical alignment apart, so this second call does not undo
    // the first.
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    // The mask drops a fourth byte above the colour: 0xFF102030 becomes 0x102030.
    format_set_font_color(format, lxw_color_t(f.fontRgb & 0xFFFFFF));
    if (!f.fontName.empty())
        format_set_font_name(format, f.fontName.c_str());
    format_set_font_size(format, f.fontSize);
    if (f.bold)
        format_set_bold(format);
    if (f.italic)
        format_set_italic(format);
    format_set_num_format_index(format, uint8_t(f.numberFormat));
    format_set_border(format, BorderStyle(f.border));
    if (f.border != 0)
        format_set_border_color(format, lxw_color_t(f.borderRgb & 0xFFFFFF));
    format_set_pattern(format, LXW_PATTERN_SOLID);
    // With both colours alike the cell is filled evenly, whichever of the two the solid pattern
    // shows.
    format_set_fg_color(format, lxw_color_t(f.fillRgb & 0xFFFFFF));
    format_set_bg_color(format, lxw_color_t(f.fillRgb & 0xFFFFFF));
    m_book->formats.push_back(format);
    return int(m_book->formats.size() - 1);
}

// Writes a cell from its record in m_cells, for both the first write and the repair after a merge.
// Kind 1 is a number, 2 a text and anything else a blank. A format index out of range gives the
// default format, not an error. Without a record or a sheet it returns false and leaves m_error
// alone.
bool SheetWriter::Rewrite(int row, int column)
{
    const auto found = m_cells.find({row, column});
    if (found == m_cells.end() || !m_book->sheet)
        return false;
    const Written& w = found->second;
    lxw_format* format = w.format >= 0 && size_t(w.format) < m_book->formats.size() ? m_book->formats[size_t(w.format)] : nullptr;
    lxw_error error = LXW_NO_ERROR;
    if (w.kind == 1)
        error = worksheet_write_number(m_book->sheet, lxw_row_t(row), lxw_col_t(column), w.number, format);
    else if (w.kind == 2)
        error = worksheet_write_string(m_book->sheet, lxw_row_t(row), lxw_col_t(column), w.text.c_str(), format);
    else
        error = worksheet_write_blank(m_book->sheet, lxw_row_t(row), lxw_col_t(column), format);
    if (error != LXW_NO_ERROR)
        m_error = lxw_strerror(error);
    return error == LXW_NO_ERROR;
}

bool SheetWriter::WriteNumber(int row, int column, double value, int format)
{
    // Recorded before it is written, so that Rewrite finds it. A second write to the same cell
    // replaces the record.
    m_cells[{row, column}] = {1, value, {}, format};
    return Rewrite(row, column);
}

bool SheetWriter::WriteString(int row, int column, const std::string& text, int format)
{
    m_cells[{row, column}] = {2, 0, text, format};
    return Rewrite(row, column);
}

bool SheetWriter::WriteBlank(int row, int column, int format)
{
    m_cells[{row, column}] = {0, 0, {}, format};
    return Rewrite(row, column);
}

bool SheetWriter::AddPicture(int row, int column, const std::vector<uint8_t>& png, int width, int height, int xOffset)
{
    // A PNG has 8 bytes of signature, then the length and name of its header chunk, 4 bytes each.
    // The width follows at 16 and the height at 20, so 24 bytes are the least that can be read
    // below.
    if (!m_book->sheet || png.size() < 24 || std::memcmp(png.data(), "\x89PNG", 4) != 0) {
        m_error = "not a PNG picture";
        return false;
    }
    // The picture's own size from its header, to scale it to the size asked for.
    const auto be32 = [&](size_t at) {
        // The bytes come highest first: 00 00 01 40 gives 320. Each is widened before its shift,
        // as a byte of 0x80 or more shifted by 24 would overflow an int.
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) {
        m_error = "a picture without pixels";
        return false;
    }
    // The copy lives in the book because the caller's bytes may be gone by the time it is saved.
    m_book->pictures.push_back(png);
    const std::vector<uint8_t>& kept = m_book->pictures.back();
    lxw_image_options options{};
    options.x_offset = xOffset;
    options.y_offset = 0;
    // The library takes factors, not a size: a picture 320 wide that should be 160 gets 0.5. Width
    // and height scale apart, so the proportions are the caller's to keep.
    options.x_scale = double(width) / w;
    options.y_scale = double(height) / h;
    const lxw_error error = worksheet_insert_image_buffer_opt(m_book->sheet, lxw_row_t(row), lxw_col_t(column),
                                                              kept.data(), kept.size(), &options);
    if (error != LXW_NO_ERROR)
        m_error = lxw_strerror(error);
    return error == LXW_NO_ERROR;
}

bool SheetWriter::SetRowHeight(int row, double points)
{
    return m_book->sheet && worksheet_set_row(m_book->sheet, lxw_row_t(row), points, nullptr) == LXW_NO_ERROR;
}

bool SheetWriter::SetColumnWidth(int column, double characters)
{
    // The call takes a range of columns; the same one as first and last sets just that one.
    return m_book->sheet &&
           worksheet_set_column(m_book->sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr) == LXW_NO_ERROR;
}

// Merges cells within one row. The first cell should be written beforehand, as its record supplies
// both the format of the whole range and the content put back at the end. A range of a single
// column, such as 2 to 2, returns false without a message.
bool SheetWriter::Merge(int row, int firstColumn, int lastColumn)
{
    if (!m_book->sheet || lastColumn <= firstColumn)
        return false;
    const auto found = m_cells.find({row, firstColumn});
    lxw_format* format = nullptr;
    if (found != m_cells.end() && found->second.format >= 0 && size_t(found->second.format) < m_book->formats.size())
        format = m_book->formats[size_t(found->second.format)];
    const lxw_error error = worksheet_merge_range(m_book->sheet, lxw_row_t(row), lxw_col_t(firstColumn), lxw_row_t(row),
                                                  lxw_col_t(lastColumn), "", format);
    if (error != LXW_NO_ERROR) {
        m_error = lxw_strerror(error);
        return false;
    }
    // The merge writes an empty text into its first cell: what was there is written again.
    if (found != m_cells.end())
        return Rewrite(row, firstColumn);
    return true;
}

bool SheetWriter::Save()
{
    if (!m_book->workbook)
        return false;
    const lxw_error error = workbook_close(m_book->workbook);
    // workbook_close frees the workbook even when it fails. Clearing the pointers at once keeps
    // the destructor from closing it again and makes a second Save return false.
    m_book->workbook = nullptr;
    m_book->sheet = nullptr;
    if (error != LXW_NO_ERROR) {
        m_error = lxw_strerror(error);
        // Dropped without Commit, so an incomplete book is not put at the path.
        m_file.reset();
        return false;
    }
    const bool committed = m_file->Commit();
    // As in Create, the error is taken from m_file before it is released.
    if (!committed)
        m_error = std::string("cannot write ") + m_path + ": " + std::strerror(m_file->Error());
    m_file.reset();
    return committed;
}
