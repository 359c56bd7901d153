#include "platform/sheet/SheetBook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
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

std::string U16(uint16_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8)};
}

std::string F64(double v)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}

// A BIFF2 worksheet: BOF, code page 1252, the records given, EOF.
std::string Biff2(const std::string& records)
{
    return Record(0x0009, U16(0) + U16(0x0010)) + Record(0x0042, U16(0x04E4)) + records +
           Record(0x000A, "");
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

std::string U32(uint32_t v)
{
    return U16(uint16_t(v & 0xFFFF)) + U16(uint16_t(v >> 16));
}

// A compound document of 512-byte sectors holding one stream, "Workbook": sector 0 the FAT,
// 1 the directory, the stream from 2 on.
struct Compound
{
    std::string stream;
    uint32_t rootSize = 0, miniSectors = 0, difatBlocks = 0;

    std::string Bytes() const
    {
        const uint32_t n = uint32_t((stream.size() + 511) / 512);
        std::string h = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(16, '\0');
        h += U16(0x3E) + U16(3) + U16(0xFFFE) + U16(9) + U16(6) + std::string(6, '\0');
        h += U32(0) + U32(1) + U32(1) + U32(0) + U32(4096) + U32(miniSectors ? 2 : 0xFFFFFFFE) +
             U32(miniSectors);
        h += U32(difatBlocks ? 2 + n : 0xFFFFFFFE) + U32(difatBlocks) + U32(0);
        for (int i = 1; i < 109; ++i)
            h += U32(0xFFFFFFFF);
        std::string fat = U32(0xFFFFFFFD) + U32(0xFFFFFFFE);
        for (uint32_t i = 0; i < n; ++i)
            fat += U32(i + 1 == n ? 0xFFFFFFFE : 3 + i);
        fat.resize(512, '\xFF');
        std::string dir;
        for (const auto& [name, type, start, size] :
             {std::tuple<std::string, char, uint32_t, uint32_t>{"Root Entry", 5, 0xFFFFFFFE,
                                                                rootSize},
              {"Workbook", 2, 2, uint32_t(stream.size())}}) {
            std::string e;
            for (char c : name)
                e += U16(uint16_t(c));
            e.resize(64, '\0');
            e += U16(uint16_t(2 * name.size() + 2)) + type + '\1' + U32(0xFFFFFFFF) +
                 U32(0xFFFFFFFF) + U32(0xFFFFFFFF) + std::string(36, '\0') + U32(start) +
                 U32(size) + U32(0);
            dir += e;
        }
        dir.resize(512, '\0');
        std::string body = stream;
        body.resize(size_t(n) * 512, '\0');
        if (difatBlocks) {
            // One DIFAT block after the stream naming the FAT sector 127 times, then itself.
            for (int i = 0; i < 127; ++i)
                body += U32(0);
            body += U32(2 + n);
        }
        return h + fat + dir + body;
    }
};

// BIFF8 records: the workbook's globals (a shared string "X", one sheet) and the sheet, whose
// body follows its BOF and DIMENSIONS.
std::string Biff8(const std::string& sheetBody, uint32_t rows = 2, uint16_t columns = 2)
{
    const std::string bof = U16(0x0600) + U16(0x0005) + std::string(12, '\0');
    const std::string sst = Record(0x00FC, U32(1) + U32(1) + U16(1) + '\0' + 'X');
    std::string globals = Record(0x0809, bof) + sst;
    const size_t sheetRecord = 4 + 9; // BOUNDSHEET: offset, flags, name length, flags, "S"
    const uint32_t sheetAt = uint32_t(globals.size() + sheetRecord + 4);
    globals += Record(0x0085, U32(sheetAt) + U16(0) + '\1' + '\0' + 'S') + Record(0x000A, "");
    const std::string sheetBof = U16(0x0600) + U16(0x0010) + std::string(12, '\0');
    return globals + Record(0x0809, sheetBof) +
           Record(0x0200, U32(0) + U32(rows) + U16(0) + U16(columns) + U16(0)) + sheetBody +
           Record(0x000A, "");
}

// A workbook's bytes and the error it is refused with (null: it reads).
struct XlsCase
{
    const char* name;
    std::string bytes;
    const char* error;
};

// Writes each case to a file of its own in a fresh folder and loads it as XLS: a refused one
// fails with its error, a read one is handed to check.
template <class Check> void LoadEach(const std::vector<XlsCase>& cases, Check check)
{
    char pattern[] = "/tmp/sheet-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    for (const XlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (std::string(c.name) + ".xls")).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        SheetBook book;
        if (c.error) {
            EXPECT_FALSE(book.Load(path, false));
            EXPECT_EQ(book.Error(), c.error);
        } else if (book.Load(path, false)) {
            check(book);
        } else {
            ADD_FAILURE() << book.Error();
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace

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
    const std::string integer = Record(0x0002, U16(1) + U16(1) + std::string(3, '\0') + U16(7));
    // A date format, d/m/yy, and the one XF that points at it.
    const std::string dates =
        Record(0x001E, std::string(1, '\6') + "d/m/yy") + Record(0x0043, std::string(4, '\0'));
    LoadEach(
        {
            {"sound", Biff2(Dimensions(2, 2) + Number(0, 0, 12.5) + integer), nullptr},
            // Each DIMENSIONS of 256 x 65280 cells made the library hold 256 MB again, the last
            // ones with no bytes of their own; fourteen of them took 3.5 GB.
            {"two-rectangles",
             Biff2(Dimensions(256, 65280) + Record(0x0000, "") + Record(0x0000, "") +
                   Number(0, 0, 1)),
             "damaged worksheet"},
            // Six hundred million days from 1900, which the library counts one by one.
            {"far-date", Biff2(dates + Dimensions(1, 1) + Number(0, 0, 6e8)), "sheet too large"},
            // A text cell of 200 characters in a record of 12 bytes.
            {"long-label",
             Biff2(Dimensions(1, 1) +
                   Record(0x0004, U16(0) + U16(0) + std::string(3, '\0') + "\310abcd")),
             "damaged worksheet"},
        },
        [](const SheetBook& book) {
            ASSERT_NE(book.Cell(0, 0), nullptr);
            EXPECT_EQ(book.Cell(0, 0)->kind, SheetCell::Number);
            EXPECT_EQ(book.Cell(0, 0)->number, 12.5);
            ASSERT_NE(book.Cell(1, 1), nullptr);
            EXPECT_EQ(book.Cell(1, 1)->number, 7.0);
            EXPECT_EQ(book.RowEnd(), 2);
        });
}

// A compound document as spreadsheets are saved: its cells read, and one whose tables, streams
// or records declare more than the file holds is refused before the XLS library follows them.
TEST(SheetBook, CompoundWorkbooksReadAndDamagedOnesAreRefusedInBoundedMemory)
{
    const std::string cells = Record(0x0203, U16(0) + U16(0) + U16(0) + F64(12.5)) +
                              Record(0x00FD, U16(1) + U16(1) + U16(0) + U32(0));
    Compound sound{Biff8(cells)};
    // The workbook in the mini stream, the mini stream said to be 4 GB long.
    Compound hugeMini{Biff8(cells), 0xF0000000u, 1};
    // A DIFAT chain of 100 blocks in a file of 5 sectors, one block naming the FAT sector 127
    // times and then itself: the library read 1.6 million FAT entries for it.
    Compound loopingDifat{Biff8(cells), 0, 0, 100};
    // The sheet's rectangle twice; the first was never freed.
    Compound twoRectangles{
        Biff8(Record(0x0200, U32(0) + U32(4096) + U16(0) + U16(256) + U16(0)) + cells)};
    LoadEach(
        {
            {"sound", sound.Bytes(), nullptr},
            {"huge-mini-stream", hugeMini.Bytes(), "damaged worksheet"},
            {"looping-difat", loopingDifat.Bytes(), "damaged worksheet"},
            {"two-rectangles", twoRectangles.Bytes(), "damaged worksheet"},
        },
        [](const SheetBook& book) {
            ASSERT_NE(book.Cell(0, 0), nullptr);
            EXPECT_EQ(book.Cell(0, 0)->number, 12.5);
            ASSERT_NE(book.Cell(1, 1), nullptr);
            EXPECT_EQ(book.Cell(1, 1)->kind, SheetCell::Text);
            EXPECT_EQ(book.Cell(1, 1)->text, "X");
        });
}
