// Legends written as workbooks and read back: the palette colours, the borders, the picture
// cells' sizes, the widths a wide title spreads, the cells of numeric and text styles, and the
// merged rows of the two legends.
#include "import/LegendSheet.h"

#include "core/tests/CoreHostOverlay.h"
#include "import/tests/ImportLog.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "platform/sheet/SheetBook.h"
#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <regex>
#include <sstream>
#include <string>

namespace {

// Every picture a cell names is 8 x 8 opaque green.
struct GreenPictures : CoreHostOverlay
{
    // Succeeds for whatever path it is given, so the tests can name pictures that exist nowhere on
    // disk.
    bool PicturePixels(const std::wstring&, std::vector<uint32_t>& pixels, int* width, int* height) override
    {
        // 64 is 8 x 8. Alpha and green sit in bytes that stay put if red and blue are swapped, so
        // the colour is green in either channel order.
        pixels.assign(64, 0xFF00FF00u);
        *width = *height = 8;
        return true;
    }
};

// Reads one part out of the workbook, which is a zip archive of XML files. An archive that does
// not open or a part that is not there gives an empty text, so a search for expected markup fails
// the test instead of crashing it.
std::string Member(const std::string& path, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string text;
    zip_stat_t st;
    // The entry's unpacked size is needed first, because the text is sized once and filled by a
    // single read.
    if (zip_stat(archive, name, 0, &st) == 0) {
        zip_file_t* file = zip_fopen(archive, name, 0);
        text.resize(size_t(st.size));
        if (file) {
            zip_fread(file, text.data(), st.size);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return text;
}

// The width the sheet stores for the column (1-based), or -1.
double ColumnWidth(const std::string& sheet, int column)
{
    // Matches only a column stored on its own: for column 2 it looks for min="2" max="2". A column
    // stored as part of a range such as 1 to 3 is not found and gives -1.
    const std::regex pattern("<col min=\"" + std::to_string(column) + "\" max=\"" + std::to_string(column) +
                             "\" width=\"([0-9.]+)\"");
    std::smatch m;
    return std::regex_search(sheet, m, pattern) ? std::stod(m[1]) : -1.0;
}

// The colour has red in its low byte, so 0x0000FA is (250, 0, 0). A cell picks a style by its
// position in the table's list.
LegendSheet::SheetCellFormat Style(uint32_t text = 0, bool numeric = false)
{
    LegendSheet::SheetCellFormat s;
    s.fontName = L"Arial";
    s.fontSize = 10;
    s.textColour = text;
    s.numeric = numeric;
    return s;
}

// Row and column count from 0, so Cell(1, 2) is C2 in the sheet. The title and footer marks and
// the picture are left at their defaults, for a test to set on the cell once it is in the table.
LegendSheet::Cell Cell(int row, int column, const std::wstring& text, int style = 0)
{
    LegendSheet::Cell c;
    c.row = row;
    c.column = column;
    c.text = text;
    c.style = style;
    return c;
}

// The window system is started once for the whole suite, while the folder and the log are made
// anew for each test.
class LegendWorkbook : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartWindowSystem(); }
    // The application goes before the statics it reaches do.
    static void TearDownTestSuite() { StopWindowSystem(); }
    // Each call in a test writes to the same path, so a part must be read before the next Write
    // replaces it. The check is an EXPECT because a function that returns a value cannot use
    // ASSERT.
    std::string Write(const LegendSheet& table, bool product = false)
    {
        const std::string path = (temp.Path() / "legend.xlsx").string();
        std::string error;
        EXPECT_TRUE(WriteLegendWorkbook(table, product, FromNativePath(path), error)) << error;
        return path;
    }

    TempFolder temp;
    ImportLogLines log;
};

} // namespace

// Where two entries are equally near, the lower index must win: a search that replaced its best on
// an equal distance would answer 32 for dark blue and 34 for yellow.
TEST(LegendPalette, ColoursTakeTheNearestEntryAndTheLowerOnATie)
{
    struct Case
    {
        uint32_t colour; // red in the low byte
        int index;
    };
    for (const Case& c : {Case{0x0000FA, 10},   // (250, 0, 0): pure red
                          Case{0x808080, 23},   // grey 128: 0x808080, not 0x969696 (55)
                          Case{0x969696, 55},
                          Case{0x000000, 8},
                          Case{0xFFFFFF, 9},
                          Case{0x800000, 18},   // (0, 0, 128): entries 18 and 32 alike, 18 wins
                          Case{0x00FFFF, 13}})  // yellow: 13 before 34
        EXPECT_EQ(NearestPaletteIndex(c.colour), c.index) << std::hex << c.colour;
    // The palette's own values have red in the high byte, the other way round from the colours
    // looked up: 0x0000FA finds entry 10, which reads 0xFF0000.
    EXPECT_EQ(PaletteRgb(10), 0xFF0000u);
    EXPECT_EQ(PaletteRgb(23), 0x808080u);
}

TEST_F(LegendWorkbook, OneSheetItsColoursBordersAndCells)
{
    LegendSheet table;
    // The first colour is deliberately not a palette entry. The stylesheet must hold pure red,
    // FFFF0000 with its alpha, and not the (250, 0, 0) asked for.
    table.styles = {Style(0x0000FA), Style(0x808080, true)};
    table.borderStyle = 2;
    table.columnCount = 3;
    table.cells = {Cell(0, 0, L"Plant Legend"), Cell(1, 0, L"Maple"), Cell(1, 1, L"", 1), Cell(1, 2, L""),
                   Cell(2, 1, L"12", 1)};
    table.cells[0].title = true;
    const std::string path = Write(table);
    const std::string workbook = Member(path, "xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"Sheet1\""), std::string::npos);
    // The second search starts one past the first hit, so it finds only a further sheet. The space
    // after the word keeps the enclosing "<sheets>" element from matching.
    EXPECT_EQ(workbook.find("<sheet ", workbook.find("<sheet ") + 1), std::string::npos) << "one sheet only";
    const std::string styles = Member(path, "xl/styles.xml");
    EXPECT_NE(styles.find("rgb=\"FFFF0000\""), std::string::npos) << "palette 10";
    EXPECT_NE(styles.find("rgb=\"FF808080\""), std::string::npos) << "palette 23";
    EXPECT_NE(styles.find("style=\"dotted\""), std::string::npos);

    // The file is also read back through the sheet reader, which shows the kind and value of each
    // cell where the XML checks show only markup.
    SheetBook book;
    ASSERT_TRUE(book.Load(path, true)) << book.Error();
    const SheetCell* name = book.Cell(1, 0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Maple");
    // An empty text of a numeric style is the number 0; of a text style a blank cell.
    const SheetCell* zero = book.Cell(1, 1);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->kind, SheetCell::Number);
    EXPECT_EQ(zero->number, 0.0);
    const SheetCell* blank = book.Cell(1, 2);
    // A blank cell may be left out of the file or stored without a value; both count as blank.
    EXPECT_TRUE(blank == nullptr || blank->kind == SheetCell::Empty);
    ASSERT_NE(book.Cell(2, 1), nullptr);
    // The text "12" in a numeric style is stored as a number, not as a string.
    EXPECT_EQ(book.Cell(2, 1)->number, 12.0);
    // The merged title keeps its text.
    ASSERT_NE(book.Cell(0, 0), nullptr);
    EXPECT_EQ(book.Cell(0, 0)->text, "Plant Legend");
    const std::string sheet = Member(path, "xl/worksheets/sheet1.xml");
    // The title in row 0 spans the table's three columns, hence A1 to C1.
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:C1\"/>"), std::string::npos);

    // Style 2 gave dotted lines above; style 0 must leave neither dotted nor thin ones in the
    // rewritten file.
    table.borderStyle = 0;
    const std::string none = Member(Write(table), "xl/styles.xml");
    EXPECT_EQ(none.find("style=\"dotted\""), std::string::npos);
    EXPECT_EQ(none.find("style=\"thin\""), std::string::npos);
}

TEST_F(LegendWorkbook, PictureCellsTakeTheSymbolSize)
{
    GreenPictures pictures;
    struct Case
    {
        float symbolSize;
        int pixels;
        // 0 stands for a row whose height is not looked for.
        double rowPoints;
    };
    // s = max(size x 0.35, 0.2) x 100 pixels, the row s x 0.75 points high (15 points, the
    // sheet's default height, is not written out).
    for (const Case& c : {Case{1.0f, 35, 26.25}, Case{0.1f, 20, 0}}) {
        // Size 1.0 gives 0.35 x 100 = 35 pixels and a row of 26.25 points. Size 0.1 would give
        // 0.035, is raised to 0.2 and so gives 20 pixels and 15 points.
        LegendSheet table;
        table.styles = {Style()};
        table.columnCount = 2;
        table.cells = {Cell(0, 0, L"Legend"), Cell(1, 0, L""), Cell(1, 1, L"Oak")};
        table.cells[0].title = true;
        table.cells[1].picturePath = L"data\\plants\\oak.png";
        table.cells[1].pictureSize = c.symbolSize;
        const std::string path = Write(table);
        const std::string drawing = Member(path, "xl/drawings/drawing1.xml");
        // Drawings are measured in EMU, 9525 to a pixel at 96 dots per inch: 35 pixels are 333375.
        const std::string emu = std::to_string(c.pixels * 9525);
        EXPECT_NE(drawing.find("cx=\"" + emu + "\" cy=\"" + emu + "\""), std::string::npos) << c.pixels << "\n" << drawing;
        const std::string sheet = Member(path, "xl/worksheets/sheet1.xml");
        std::ostringstream height;
        // A stream prints 26.25 without trailing zeros, where std::to_string would give 26.250000
        // and miss the attribute.
        height << "ht=\"" << c.rowPoints << "\"";
        if (c.rowPoints > 0) {
            EXPECT_NE(sheet.find("<row r=\"2\""), std::string::npos);
            EXPECT_NE(sheet.find(height.str()), std::string::npos) << height.str() << "\n" << sheet;
        }
        // 35 / 7.369 = 4.75: at least 5 characters wide.
        if (c.pixels == 35) {
            EXPECT_GE(ColumnWidth(sheet, 1), 5.0);
        }
    }
}

TEST_F(LegendWorkbook, AWideTitleWidensTheTextColumnsOnly)
{
    GreenPictures pictures;
    LegendSheet table;
    table.styles = {Style()};
    table.columnCount = 3;
    table.cells = {Cell(0, 0, L"A very long title for a legend of only a few narrow columns indeed"), Cell(1, 0, L""),
                   Cell(1, 1, L"Oak"), Cell(1, 2, L"3")};
    table.cells[0].title = true;
    table.cells[1].picturePath = L"oak.png";
    // This is the sheet with the long title; the one written next, with a title of one letter,
    // gives the widths to compare against.
    const std::string narrow = Member(Write(table), "xl/worksheets/sheet1.xml");
    table.cells[0].text = L"T";
    const std::string plain = Member(Write(table), "xl/worksheets/sheet1.xml");
    // The picture column keeps its 5 characters; the text columns share the rest.
    EXPECT_DOUBLE_EQ(ColumnWidth(narrow, 1), ColumnWidth(plain, 1));
    EXPECT_GT(ColumnWidth(narrow, 2), ColumnWidth(plain, 2) + 5);
    EXPECT_GT(ColumnWidth(narrow, 3), ColumnWidth(plain, 3) + 5);
}

TEST_F(LegendWorkbook, TheProductLegendMergesOnlyTheRowsItHas)
{
    LegendSheet table;
    table.styles = {Style()};
    table.columnCount = 2;
    // Neither cell is marked as title or footer. The product legend then merges nothing, while the
    // other legend merges its first row regardless.
    table.cells = {Cell(0, 0, L"Pavers"), Cell(0, 1, L"10")};
    EXPECT_EQ(Member(Write(table, true), "xl/worksheets/sheet1.xml").find("<mergeCell"), std::string::npos);
    EXPECT_NE(Member(Write(table, false), "xl/worksheets/sheet1.xml").find("<mergeCell ref=\"A1:B1\"/>"),
              std::string::npos);
    // Row 3 counted from 0 is the sheet's fourth, so the footer is merged as A4:B4.
    table.cells.push_back(Cell(3, 0, L"Products by the yard"));
    table.cells.back().footer = true;
    table.cells.insert(table.cells.begin(), Cell(0, 0, L"Title"));
    table.cells.front().title = true;
    const std::string both = Member(Write(table, true), "xl/worksheets/sheet1.xml");
    EXPECT_NE(both.find("<mergeCell ref=\"A1:B1\"/>"), std::string::npos);
    EXPECT_NE(both.find("<mergeCell ref=\"A4:B4\"/>"), std::string::npos);
}
