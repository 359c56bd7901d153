#include "platform/sheet/SheetBook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Fixture(const char* name)
{
    const char* root = std::getenv("SODWICK_SOURCE_DIR");
    return std::string(root ? root : ".") + "/platform/sheet/tests/fixtures/" + name;
}

// A BIFF record: type, length, body, all little-endian.
std::string Record(uint16_t type, const std::string& body)
{
    std::string r;
    for (uint16_t v : {type, uint16_t(body.size())}) {
        r += char(v & 0xFF);
        r += char(v >> 8);
    }
    return r + body;
}

std::string U16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

std::string F64(double v)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}

// A BIFF2 worksheet: BOF, code page 1252, the records given, EOF.
std::string Biff2(const std::string& records)
{
    return Record(0x0009, U16(0) + U16(0x0010)) + Record(0x0042, U16(0x04E4)) + records + Record(0x000A, "");
}

// DIMENSIONS: first row, one past the last, first column, one past the last.
std::string Dimensions(uint16_t rows, uint16_t columns)
{
    return Record(0x0000, U16(0) + U16(rows) + U16(0) + U16(columns));
}

// NUMBER: row, column, three attribute bytes (the first holds the cell's XF), value.
std::string Number(uint16_t row, uint16_t column, double value)
{
    return Record(0x0003, U16(row) + U16(column) + std::string(3, '\0') + F64(value));
}

}  // namespace

TEST(SheetBook, ReadsTheFirstSheetsCellsWithTheirKindsAndFormats)
{
    SheetBook book;
    ASSERT_TRUE(book.Load(Fixture("points.xlsx"), true)) << book.Error();
    EXPECT_EQ(book.RowEnd(), 3);
    EXPECT_EQ(book.ColumnEnd(), 3);
    const SheetCell* header = book.Cell(0, 1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->kind, SheetCell::Text);
    EXPECT_EQ(header->text, "Y");
    const SheetCell* z = book.Cell(1, 2);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->kind, SheetCell::Number);
    EXPECT_EQ(z->number, 12500.0);
    EXPECT_TRUE(z->thousands);
    EXPECT_FALSE(book.Cell(2, 2)->thousands);
    EXPECT_EQ(book.Cell(5, 5), nullptr);
}

TEST(SheetBook, ADeclaredSizeOfTenBillionCellsWalksOnlyTheStoredOnes)
{
    SheetBook book;
    ASSERT_TRUE(book.Load(Fixture("huge.xlsx"), true)) << book.Error();
    EXPECT_EQ(book.RowEnd(), 1);
    EXPECT_EQ(book.ColumnEnd(), 3);
}

TEST(SheetBook, DamagedOrMissingBooksFailWithAReason)
{
    SheetBook book;
    EXPECT_FALSE(book.Load(Fixture("missing.xlsx"), true));
    EXPECT_FALSE(book.Error().empty());
    EXPECT_FALSE(book.Load(Fixture("missing.xls"), false));
    EXPECT_FALSE(book.Error().empty());
    std::ifstream in(Fixture("points.xlsx"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(book.LoadXlsx(bytes.data(), bytes.size()));
    EXPECT_FALSE(book.LoadXlsx(bytes.data(), bytes.size() / 2));
    EXPECT_EQ(book.RowEnd(), 0);
}

// An old workbook without a compound-document header is a bare BIFF stream. One that asks the
// XLS library for far more memory or time than its bytes describe is refused before the library
// sees it, and a sound one still reads.
TEST(SheetBook, OldWorkbooksReadAndDamagedOnesAreRefusedInBoundedMemory)
{
    char pattern[] = "/tmp/sheet-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string integer = Record(0x0002, U16(1) + U16(1) + std::string(3, '\0') + U16(7));
    // A date format, d/m/yy, and the one XF that points at it.
    const std::string dates = Record(0x001E, std::string(1, '\6') + "d/m/yy") + Record(0x0043, std::string(4, '\0'));
    const struct
    {
        const char* name;
        std::string bytes;
        const char* error;  // null: reads
    } cases[] = {
        {"sound", Biff2(Dimensions(2, 2) + Number(0, 0, 12.5) + integer), nullptr},
        // Each DIMENSIONS of 256 x 65280 cells made the library hold 256 MB again, the last
        // ones with no bytes of their own; fourteen of them took 3.5 GB.
        {"two-rectangles",
         Biff2(Dimensions(256, 65280) + Record(0x0000, "") + Record(0x0000, "") + Number(0, 0, 1)),
         "damaged worksheet"},
        // Six hundred million days from 1900, which the library counts one by one.
        {"far-date", Biff2(dates + Dimensions(1, 1) + Number(0, 0, 6e8)), "sheet too large"},
        // A text cell of 200 characters in a record of 12 bytes.
        {"long-label", Biff2(Dimensions(1, 1) + Record(0x0004, U16(0) + U16(0) + std::string(3, '\0') + "\310abcd")),
         "damaged worksheet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (std::string(c.name) + ".xls")).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        SheetBook book;
        if (!c.error) {
            ASSERT_TRUE(book.Load(path, false)) << book.Error();
            ASSERT_NE(book.Cell(0, 0), nullptr);
            EXPECT_EQ(book.Cell(0, 0)->kind, SheetCell::Number);
            EXPECT_EQ(book.Cell(0, 0)->number, 12.5);
            ASSERT_NE(book.Cell(1, 1), nullptr);
            EXPECT_EQ(book.Cell(1, 1)->number, 7.0);
            EXPECT_EQ(book.RowEnd(), 2);
            continue;
        }
        EXPECT_FALSE(book.Load(path, false));
        EXPECT_EQ(book.Error(), c.error);
    }
    std::filesystem::remove_all(dir);
}
