#include "platform/sheet/SheetBook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Fixture(const char* name)
{
    const char* root = std::getenv("SODWICK_SOURCE_DIR");
    return std::string(root ? root : ".") + "/platform/sheet/tests/fixtures/" + name;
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
