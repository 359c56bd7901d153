/*
 * Puts text through a MatList price list and back, in memory and on disk. Read feeds lines to the
 * parser and gives the list it builds, while Written gives the text a list produces, so the tests
 * compare plain strings and fields. The file test adds what a stream cannot show: the leading byte
 * mark, a full round trip, and what a failed load or save leaves behind.
 */
#include "app/tests/LogFixture.h"
#include "core/LocaleNumber.h"
#include "document/DynMemStream.h"
#include "document/PathUtils.h"
#include "plan/print/MatList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

MatList Read(const std::wstring& lines)
{
    DynMemStream stream;
    stream.WriteLine(lines);
    // Writing leaves the position behind the text, so reading has to go back to the start first.
    stream.Seek(0);
    MatList list;
    list.ReadPriceList(stream);
    return list;
}

std::wstring Written(const MatList& list)
{
    DynMemStream stream;
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
    // cannot do.
    EXPECT_TRUE(list.WritePriceList(stream));
    // The stream holds two bytes a character, so the string has half as many units as there are
    // bytes.
    std::u16string units(stream.Bytes().size() / 2, u'\0');
    std::memcpy(units.data(), stream.Bytes().data(), units.size() * 2);
    return Utf16ToWide(units);
}

using PriceListFile = LogFixture;

} // namespace

TEST(PriceList, LinesReadByTheirRules)
{
    const MatList list = Read(L"Terrain\tLot Boundary - Area\t\t$1.50\r\n"
                              L"\r\n"
                              L"Terrain\tlot boundary - area\tOther\t9\r\n" // the first row of a key wins
                              L"Plants\tPlant (Red Maple)\tMaple\t-5\tignored\r\n"
                              L"NoTabs\r\n"
                              L"\tNo category\t\t1\r\n"
                              L"Decks\tRailing\t\t$1,250.00\r\n"
                              L"[end]\r\n"
                              L"After\tEnd\t\t1");
    // Terrain, Plants and Decks. The blank line, the row without tabs, the row with an empty
    // category and the row after [end] add no group.
    ASSERT_EQ(list.groups.size(), 3u);
    // The second Terrain row differs only in case, so it adds no item and its 9 does not replace
    // 1.5.
    ASSERT_EQ(list.groups[0].items.size(), 1u);
    const MatListItem& area = list.groups[0].items[0];
    // An empty third column gives the description itself as the custom one.
    EXPECT_EQ(area.customDescription, L"Lot Boundary - Area");
    EXPECT_DOUBLE_EQ(area.unitPrice, 1.5);
    EXPECT_EQ(list.groups[1].items[0].customDescription, L"Maple");
    EXPECT_DOUBLE_EQ(list.groups[1].items[0].unitPrice, -5); // a discount keeps its sign
    EXPECT_DOUBLE_EQ(list.groups[2].items[0].unitPrice, 1250);
    // A price past what a price can be (a trillion a unit) is none, as it could not be written.
    const MatList huge = Read(L"Plants\tHuge\t\t$99,999,999,999,999,999,999\r\nPlants\tPriced\t\t1000000000000\r\n");
    ASSERT_EQ(huge.groups.size(), 1u);
    // The row with the impossible price is kept; only its price is dropped. Exactly 1e12 is still
    // accepted.
    ASSERT_EQ(huge.groups[0].items.size(), 2u);
    EXPECT_DOUBLE_EQ(huge.groups[0].items[0].unitPrice, 0);
    EXPECT_DOUBLE_EQ(huge.groups[0].items[1].unitPrice, 1e12);
}

TEST(PriceList, OnlyPricedOrRenamedRowsAreWritten)
{
    MatList list;
    list.SetPrice(L"Terrain", L"Lot Boundary - Area", L"lot boundary - AREA", 0); // same text, no price
    // Priced but not renamed: the row is written with its third column empty.
    list.SetPrice(L"Terrain", L"Lot Boundary - Perimeter", L"Lot Boundary - Perimeter", 2);
    // Renamed but not priced: written too, with a zero price.
    list.SetPrice(L"Plants", L"Plant (Red Maple)", L"Maple tree", 0);
    // Prices in the user's currency format.
    EXPECT_EQ(Written(list), L"Terrain\tLot Boundary - Perimeter\t\t" + FormatLocaleNumber(2, true) +
                                 L"\r\nPlants\tPlant (Red Maple)\tMaple tree\t" + FormatLocaleNumber(0, true) +
                                 L"\r\n[End]\r\n");
    EXPECT_EQ(Written(MatList()), L"[End]\r\n");
}

TEST_F(PriceListFile, FilesHaveAHeaderLineAndRoundTrip)
{
    MatList list;
    list.SetPrice(L"Decks", L"Railing", L"Cedar railing", 12.5);
    const std::wstring path = FromNativePath((Home().Path() / "prices.lst").string());
    ASSERT_TRUE(list.SavePriceListFile(path));
    // Binary, so that the bytes compared are those on disk.
    std::ifstream in(NativePath(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");

    MatList read;
    ASSERT_TRUE(read.LoadPriceListFile(path));
    ASSERT_EQ(read.groups.size(), 1u);
    EXPECT_EQ(read.groups[0].items[0].customDescription, L"Cedar railing");
    EXPECT_DOUBLE_EQ(read.groups[0].items[0].unitPrice, 12.5);

    // A load that fails returns false and leaves the list as it was.
    MatList untouched = read;
    EXPECT_FALSE(untouched.LoadPriceListFile(path + L".missing"));
    EXPECT_EQ(untouched.groups.size(), 1u);
    EXPECT_FALSE(list.SavePriceListFile(FromNativePath((Home().Path() / "no/such/folder/p.lst").string())));
}
