/*
 * Loads the first sheet of an XLSX or XLS workbook into a sparse map of rows and columns. For
 * XLSX, the zip parts are read whole and run through expat with a small handler object for each
 * kind of part: the workbook names the sheet, its relations give the sheet's path, and the shared
 * strings and styles are collected before the cells that refer to them by index. For XLS, the
 * declared size is checked before FreeXL opens the workbook in full. Both ways end in Put, which
 * keeps the limits. A load that fails sets no cells back: what was stored before the failure stays
 * until the next Clear.
 */
#include "platform/sheet/SheetBook.h"

#include "platform/sheet/XlsScan.h"

#include <expat.h>
#include <freexl.h>
#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Parts of a workbook past this size are refused before they are inflated.
constexpr zip_uint64_t kMaxPartBytes = zip_uint64_t(256) << 20;

// Fails for a part that is absent, has no known size, is past the limit or ends early. The size is
// checked before the buffer is made, so a small archive cannot claim a huge one. The caller's
// string is reused from part to part; it is left as it was when the part cannot be opened, and
// holds the bytes that came when reading breaks off.
bool ReadPart(zip* archive, const std::string& name, std::string& out)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes)
        return false;
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (!file)
        return false;
    out.resize(static_cast<size_t>(st.size));
    zip_int64_t done = 0;
    // zip_fread may give fewer bytes than asked for, hence the loop. If 100 bytes are declared and
    // the data ends at 60, out is cut to 60 and the result is false.
    while (static_cast<zip_uint64_t>(done) < st.size) {
        const zip_int64_t got = zip_fread(file, out.data() + done, st.size - static_cast<zip_uint64_t>(done));
        if (got <= 0)
            break;
        done += got;
    }
    const bool closed = zip_fclose(file) == 0;
    out.resize(static_cast<size_t>(done));
    return closed && static_cast<zip_uint64_t>(done) == st.size;
}

// The parser is made without namespace handling, so prefixes arrive as written. Cutting them lets
// "x:row" match "row" and "r:id" match "id", whatever prefix a workbook chose.
const char* LocalName(const char* name)
{
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Expat passes names and values in turn, ended by a null, hence the step of 2. The first match
// wins. The value belongs to the parser and lasts only for the callback, so handlers copy or
// convert it.
const char* Attribute(const char** attrs, const char* wanted)
{
    for (int i = 0; attrs[i]; i += 2)
        if (std::strcmp(LocalName(attrs[i]), wanted) == 0)
            return attrs[i + 1];
    return nullptr;
}

// A parse over one XML part with start, end and character callbacks on a handler object.
template <class Handler>
bool ParseXml(const std::string& text, Handler& handler)
{
    // Naming the encoding here overrides the one the document declares. The callbacks receive
    // UTF-8 in either case.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
        return false;
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(
        parser,
        [](void* user, const char* name, const char** attrs) {
            static_cast<Handler*>(user)->Start(LocalName(name), attrs);
        },
        [](void* user, const char* name) { static_cast<Handler*>(user)->End(LocalName(name)); });
    XML_SetCharacterDataHandler(parser, [](void* user, const char* s, int len) {
        static_cast<Handler*>(user)->Characters(s, len);
    });
    bool ok = true;
    // Parsed in slices: expat takes an int length.
    constexpr size_t kSlice = size_t(1) << 24;
    for (size_t at = 0; ok && at < text.size(); at += kSlice) {
        const size_t n = std::min(kSlice, text.size() - at);
        // A slice may end inside a tag, as expat keeps the unfinished piece for the next call. The
        // stop flag is read after a slice, not after each element, so a handler can still be
        // called after raising it. A raised flag makes the result false, just as malformed XML
        // does.
        ok = XML_Parse(parser, text.data() + at, static_cast<int>(n), 0) == XML_STATUS_OK && !handler.stop;
    }
    // The closing call with no data tells expat that the text is over. It is what turns a document
    // with open elements, or an empty one, into a failure.
    ok = ok && XML_Parse(parser, "", 0, 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

// Collects the strings in file order, since cells refer to them by position. An item split into
// formatted runs is joined: runs "Ab" and "cd" give "Abcd". Phonetic readings are left out, as
// they would otherwise be mixed into the text they explain.
struct SharedStrings
{
    std::vector<std::string> items;
    std::string current;
    bool inItem = false, inText = false, inPhonetic = false, stop = false;

    void Start(const char* name, const char**)
    {
        if (!std::strcmp(name, "si")) {
            inItem = true;
            current.clear();
        } else if (!std::strcmp(name, "rPh")) {
            inPhonetic = true;
        } else if (!std::strcmp(name, "t")) {
            inText = inItem && !inPhonetic;
        }
    }
    void End(const char* name)
    {
        if (!std::strcmp(name, "si")) {
            // Pushed even when empty. Skipping an empty item would shift the index of those after
            // it.
            items.push_back(current);
            inItem = false;
        } else if (!std::strcmp(name, "rPh")) {
            inPhonetic = false;
        } else if (!std::strcmp(name, "t")) {
            inText = false;
        }
        stop = items.size() > SheetBook::kMaxCells;
    }
    void Characters(const char* s, int len)
    {
        // Expat may deliver one text in several pieces, so they are appended, never assigned.
        if (inText)
            current.append(s, static_cast<size_t>(len));
    }
};

// Number format of each cell style (cellXfs order).
struct Styles
{
    std::vector<int> formats;
    bool inCellXfs = false, stop = false;

    void Start(const char* name, const char** attrs)
    {
        if (!std::strcmp(name, "cellXfs")) {
            // xf elements also occur in other lists of the styles part. Counting those would shift
            // the positions that the cells' s attribute refers to.
            inCellXfs = true;
        } else if (inCellXfs && !std::strcmp(name, "xf")) {
            const char* id = Attribute(attrs, "numFmtId");
            formats.push_back(id ? std::atoi(id) : 0);
            stop = formats.size() > SheetBook::kMaxCells;
        }
    }
    void End(const char* name)
    {
        if (!std::strcmp(name, "cellXfs"))
            inCellXfs = false;
    }
    void Characters(const char*, int) {}
};

// Finds the target of one relation. wantedId has to be set before the parse; when no relation has
// that id, target stays empty and ResolveTarget falls back to the usual path.
struct Relations
{
    std::string wantedId, target;
    bool stop = false;

    void Start(const char* name, const char** attrs)
    {
        if (std::strcmp(name, "Relationship") != 0)
            return;
        const char* id = Attribute(attrs, "Id");
        const char* t = Attribute(attrs, "Target");
        if (id && t && wantedId == id)
            target = t;
    }
    void End(const char*) {}
    void Characters(const char*, int) {}
};

// Takes the relation id of the first sheet element that has one, in the order of the workbook.
// Names are compared whole, so neither the enclosing sheets element nor the sheetId attribute is
// mistaken for it.
struct FirstSheet
{
    std::string relationId;
    bool stop = false;

    void Start(const char* name, const char** attrs)
    {
        if (relationId.empty() && !std::strcmp(name, "sheet"))
            if (const char* id = Attribute(attrs, "id"))
                relationId = id;
    }
    void End(const char*) {}
    void Characters(const char*, int) {}
};

// "BC12" to row 11, column 54; false for anything else or beyond the sheet limits.
bool ParseReference(const char* ref, int& row, int& column)
{
    // Letters are digits of base 26 without a zero, A = 1 to Z = 26. For BC, B gives 2 and C gives
    // 2 * 26 + 3 = 55. Testing the limit within the loop keeps a long run of letters from
    // overflowing: XFD gives 16384, the last one allowed, and XFE is refused.
    int c = 0, i = 0;
    while (ref[i] >= 'A' && ref[i] <= 'Z') {
        c = c * 26 + (ref[i] - 'A' + 1);
        if (c > SheetBook::kMaxColumns)
            return false;
        ++i;
    }
    if (i == 0)
        return false;
    int r = 0;
    const char* end = ref + std::strlen(ref);
    const auto res = std::from_chars(ref + i, end, r);
    // The number must reach the end of the text, so "A1B" fails, and so does "A" with no digits.
    // The outputs are assigned after this test, so a refused reference leaves them as they were.
    if (res.ec != std::errc() || res.ptr != end || r < 1 || r > SheetBook::kMaxRows)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

// Turns the worksheet's elements into cells of the book. Start notes where a cell lies and how its
// value is coded, Characters gathers the raw text, and End decodes and stores it. The strings and
// styles are held by reference and looked up during the parse, so they must be complete before it
// begins.
struct SheetCells
{
    SheetCells(SheetBook& b, const SharedStrings& s, const Styles& st) : book(b), strings(s), styles(st) {}

    SheetBook& book;
    const SharedStrings& strings;
    const Styles& styles;
    int row = -1, nextColumn = 0, column = 0;
    std::string type, value;
    int style = 0;
    bool inCell = false, inValue = false, inInline = false, stop = false;

    void Start(const char* name, const char** attrs)
    {
        if (!std::strcmp(name, "row")) {
            const char* r = Attribute(attrs, "r");
            // A row may omit its number and then follows the one before. row counts from 0 and n
            // from 1, hence + 2: with row at -1 the first gets n = 1, and after row 4 comes n = 6,
            // stored as 5.
            int n = r ? std::atoi(r) : row + 2;
            row = n >= 1 && n <= SheetBook::kMaxRows ? n - 1 : -1;
            nextColumn = 0;
            stop = row < 0;
        } else if (!std::strcmp(name, "c")) {
            inCell = true;
            value.clear();
            const char* t = Attribute(attrs, "t");
            type = t ? t : "n";
            const char* s = Attribute(attrs, "s");
            style = s ? std::atoi(s) : 0;
            const char* ref = Attribute(attrs, "r");
            int r = row;
            // A cell without a reference goes right after the previous one: after C1, nextColumn
            // is 3, which is column D. A reference overrides both this column and the row of the
            // enclosing element.
            column = nextColumn;
            if (ref && !ParseReference(ref, r, column)) {
                stop = true;
                return;
            }
            row = r;
            nextColumn = column + 1;
            stop = row < 0 || column >= SheetBook::kMaxColumns;
        } else if (inCell && !std::strcmp(name, "v")) {
            inValue = true;
        } else if (inCell && !std::strcmp(name, "is")) {
            // An inline string keeps its text in t inside is, where other cells use v. Both feed
            // the same value, and t counts only inside is.
            inInline = true;
        } else if (inInline && !std::strcmp(name, "t")) {
            inValue = true;
        }
    }
    void End(const char* name)
    {
        if (!std::strcmp(name, "v") || !std::strcmp(name, "t")) {
            inValue = false;
        } else if (!std::strcmp(name, "is")) {
            inInline = false;
        } else if (!std::strcmp(name, "c")) {
            inCell = false;
            SheetCell cell;
            if (type == "s") {
                size_t index = 0;
                const auto res = std::from_chars(value.data(), value.data() + value.size(), index);
                // An index with no matching string leaves the cell Empty, so it is dropped below
                // and not stored as a blank text.
                if (res.ec == std::errc() && index < strings.items.size()) {
                    cell.kind = SheetCell::Text;
                    cell.text = strings.items[index];
                }
            } else if (type == "inlineStr" || type == "str") {
                cell.kind = SheetCell::Text;
                cell.text = value;
            } else if (type == "n" && !value.empty()) {
                double v = 0.0;
                // from_chars takes a point as the decimal mark in any locale, which is how the
                // file writes its numbers.
                const auto res = std::from_chars(value.data(), value.data() + value.size(), v);
                if (res.ec == std::errc()) {
                    cell.kind = SheetCell::Number;
                    cell.number = v;
                    cell.thousands = style >= 0 && static_cast<size_t>(style) < styles.formats.size() &&
                                     styles.formats[static_cast<size_t>(style)] == 3;
                }
            }
            // Cells without a value, and those of types not decoded above, are still Empty here.
            // Leaving them out keeps cells that are merely formatted from stretching RowEnd and
            // ColumnEnd.
            if (cell.kind != SheetCell::Empty && !book.Put(row, column, std::move(cell)))
                stop = true;
        }
    }
    void Characters(const char* s, int len)
    {
        // Bounds the memory one cell can take. The test comes before the append, so a piece that
        // begins below 65536 is still added whole.
        if (inValue && value.size() < 65536)
            value.append(s, static_cast<size_t>(len));
    }
};

// Gives the name of the part inside the archive, where names have no leading slash.
// "/xl/worksheets/sheet2.xml" loses its slash, and "worksheets/sheet2.xml" is relative to the
// workbook's folder and gets "xl/" in front. An empty target means the relation was not found.
std::string ResolveTarget(const std::string& target)
{
    if (target.empty())
        return "xl/worksheets/sheet1.xml";
    if (target[0] == '/')
        return target.substr(1);
    return "xl/" + target;
}

}  // namespace

void SheetBook::Clear()
{
    m_rows.clear();
    m_cells = 0;
    m_columnEnd = 0;
    m_error.clear();
}

// Stores or replaces one cell. A cell written twice counts once, since the counter goes up only
// for a new position. ColumnEnd only grows: a cell in column 4 makes it at least 5.
bool SheetBook::Put(int row, int column, SheetCell cell)
{
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns)
        return false;
    auto& cells = m_rows[row];
    const bool added = cells.find(column) == cells.end();
    if (added && ++m_cells > kMaxCells) {
        m_error = "too many cells";
        return false;
    }
    cells[column] = std::move(cell);
    m_columnEnd = std::max(m_columnEnd, column + 1);
    return true;
}

// Looks up with find, as operator[] would create rows, which would move RowEnd. The pointer refers
// into the map and dies with the next Clear or load.
const SheetCell* SheetBook::Cell(int row, int column) const
{
    const auto r = m_rows.find(row);
    if (r == m_rows.end())
        return nullptr;
    const auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : &c->second;
}

bool SheetBook::Load(const std::string& path, bool xml)
{
    Clear();
    if (!xml)
        return LoadXls(path);
    int error = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        m_error = zip_error_strerror(&e);
        // The message belongs to the error object, so it is copied before zip_error_fini frees it.
        zip_error_fini(&e);
        return false;
    }
    const bool ok = LoadXlsxArchive(archive);
    // Discards rather than closes, as there is nothing to write back. This frees the archive
    // whether or not the load succeeded.
    zip_discard(archive);
    return ok;
}

bool SheetBook::LoadXlsx(const void* data, size_t size)
{
    Clear();
    zip_error_t e;
    zip_error_init(&e);
    // The 0 leaves the bytes with the caller, who must keep them until this returns. They are not
    // needed afterwards, because the archive is discarded before the end.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &e);
    zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &e) : nullptr;
    if (!archive) {
        m_error = zip_error_strerror(&e);
        // Opening takes over the source only when it succeeds. After a failure it is still ours to
        // free, while after success zip_discard releases it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&e);
        return false;
    }
    zip_error_fini(&e);
    const bool ok = LoadXlsxArchive(archive);
    zip_discard(archive);
    return ok;
}

bool SheetBook::LoadXlsxArchive(zip* archive)
{
    std::string text;
    FirstSheet first;
    // A missing or damaged workbook part is no failure by itself: the relation id stays empty and
    // the usual sheet path is tried.
    if (ReadPart(archive, "xl/workbook.xml", text))
        ParseXml(text, first);
    Relations relations;
    relations.wantedId = first.relationId;
    if (!first.relationId.empty() && ReadPart(archive, "xl/_rels/workbook.xml.rels", text))
        ParseXml(text, relations);
    SharedStrings strings;
    // A workbook without shared strings is fine, as it may hold numbers alone. A list that breaks
    // off is not, since cells would point past its end and lose their texts.
    if (ReadPart(archive, "xl/sharedStrings.xml", text) && !ParseXml(text, strings)) {
        m_error = "damaged shared strings";
        return false;
    }
    Styles styles;
    // Styles decide only the thousands flag, so a load goes on without them.
    if (ReadPart(archive, "xl/styles.xml", text))
        ParseXml(text, styles);
    if (!ReadPart(archive, ResolveTarget(relations.target), text)) {
        m_error = "no worksheet";
        return false;
    }
    SheetCells cells(*this, strings, styles);
    if (!ParseXml(text, cells)) {
        // Put may already have given the closer reason, "too many cells", which the general
        // message must not hide.
        if (m_error.empty())
            m_error = "damaged worksheet";
        return false;
    }
    return true;
}

bool SheetBook::LoadXls(const std::string& path)
{
    // The scan runs before FreeXL touches the file, so a file it rejects never reaches the
    // library.
    switch (XlsScan::Check(path)) {
    case XlsVerdict::Fits:
        break;
    case XlsVerdict::Damaged:
        m_error = "damaged worksheet";
        return false;
    case XlsVerdict::TooLarge:
        m_error = "sheet too large";
        return false;
    }
    // FreeXL makes room for a sheet's declared rectangle and its strings as it opens the
    // workbook: a damaged one that declares millions of them took gigabytes. Its metadata is read
    // first, which holds no cells.
    {
        const void* info = nullptr;
        const int opened = freexl_open_info(path.c_str(), &info);
        unsigned int strings = 0, rows = 0;
        unsigned short columns = 0;
        // The order matters: the dimensions are those of the selected sheet, so the selection
        // comes first. The product is taken in 64 bits. A full sheet of 65536 rows by 256 columns
        // gives 16777216, exactly kMaxCells, and still passes.
        const bool small = opened == FREEXL_OK &&
                           freexl_get_info(info, FREEXL_BIFF_STRING_COUNT, &strings) == FREEXL_OK &&
                           strings <= kMaxCells &&
                           freexl_select_active_worksheet(info, 0) == FREEXL_OK &&
                           freexl_worksheet_dimensions(info, &rows, &columns) == FREEXL_OK &&
                           static_cast<uint64_t>(rows) * columns <= kMaxCells;
        if (info)
            freexl_close(info);
        // If the metadata itself could not be opened, the full open below is left to fail and
        // report its error code.
        if (opened == FREEXL_OK && !small) {
            m_error = "sheet too large";
            return false;
        }
    }
    const void* handle = nullptr;
    const int opened = freexl_open(path.c_str(), &handle);
    if (opened != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        m_error = "FreeXL error " + std::to_string(opened);
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    bool ok = freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
              freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    if (!ok)
        m_error = "no worksheet";
    // FreeXL holds the sheet as its declared rectangle; one that large is no point list.
    if (ok && static_cast<uint64_t>(rows) * columns > kMaxCells) {
        m_error = "sheet too large";
        ok = false;
    }
    for (unsigned int r = 0; ok && r < rows; ++r)
        for (unsigned short c = 0; ok && c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                continue;
            SheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.kind = SheetCell::Number;
                cell.number = value.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.kind = SheetCell::Number;
                cell.number = value.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.kind = SheetCell::Text;
                // The text belongs to the FreeXL handle, so it is copied here, before
                // freexl_close. A null text becomes an empty one.
                cell.text = value.value.text_value ? value.value.text_value : "";
                break;
            default:
                // Cells of other types, empty ones among them, are skipped, so the declared
                // rectangle leaves no blank entries in the book.
                continue;
            }
            ok = Put(static_cast<int>(r), c, std::move(cell));
        }
    freexl_close(handle);
    return ok;
}
