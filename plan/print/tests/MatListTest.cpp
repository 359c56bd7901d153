// The material list's rows, costs and text export, with the program's strings and the C locale's
// currency format (no symbol, "." before the cents, no thousands separator).
#include "core/StringTable.h"
#include "core/tests/UnitSystem.h"
#include "document/DynMemStream.h"
#include "document/PathUtils.h"
#include "plan/print/MatList.h"
#include "plan/print/tests/PrintDialogFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Builds material lists in memory and checks the groups, texts, costs and files that come out of
// them. Rows enter through AddItem, which names the category, product and qualifier by string id,
// or through SetPrice, which takes the texts themselves. File tests write below the fixture's home
// folder and compare the raw bytes with UTF-16 text built here. Where the result depends on units,
// a UnitSystem object is held in scope around the calls.
constexpr int kPlants = 6044, kPlant = 6095, kTerrain = 6067, kLotBoundary = 6088, kArea = 6072;
constexpr float kSquareFoot = 144;

class MatListOfRows : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        // Prices expected below, such as 1.50 and 15000.00, depend on this locale. The last
        // argument replaces a value already in the environment.
        setenv("LC_ALL", "C", 1);
        PrintDialogFixture::SetUp();
    }
    // Binary mode brings the byte order mark and the CR LF pairs back as written. A file that
    // cannot be opened reads as an empty string.
    std::string FileBytes(const std::wstring& path) const
    {
        std::ifstream in(NativePath(path), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // Low byte first: L'A' (0x41) becomes 41 00. Each character gives one 16-bit unit, so the text
    // must stay below 0x10000.
    static std::string Utf16Le(const std::wstring& text)
    {
        std::string bytes;
        for (const wchar_t c : text) {
            bytes += char(c & 0xFF);
            bytes += char((c >> 8) & 0xFF);
        }
        return bytes;
    }
    std::wstring PathIn(const char* name) const { return FromNativePath((Home().Path() / name).string()); }
};

} // namespace

TEST_F(MatListOfRows, RowsAreKeyedByNameProductAndQualifier)
{
    MatList prices, list;
    list.AddItem(prices, kPlants, kPlant, L"Red Maple", 1, 0, 0);
    // The same category, product and description again: the quantity grows to 2 and no second row
    // appears.
    list.AddItem(prices, kPlants, kPlant, L"Red Maple", 1, 0, 0);
    list.AddItem(prices, kTerrain, kLotBoundary, L"", 2116, 9, kArea);
    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_EQ(list.groups[0].category, L"Landscaping - Plants");
    ASSERT_EQ(list.groups[0].items.size(), 1u);
    EXPECT_EQ(list.groups[0].items[0].defaultDescription, L"Plant (Red Maple)");
    EXPECT_EQ(list.groups[0].items[0].customDescription, L"Plant (Red Maple)");
    EXPECT_FLOAT_EQ(list.groups[0].items[0].quantity, 2);
    // No description: no parenthesis.
    EXPECT_EQ(list.groups[1].items[0].defaultDescription, L"Lot Boundary - Area");

    // A row of the price list gives its text and price to the new row.
    prices.SetPrice(L"Landscaping - Plants", L"plant (red maple)", L"Maple", 40);
    MatList priced;
    priced.AddItem(prices, kPlants, kPlant, L"Red Maple", 1, 0, 0);
    EXPECT_EQ(priced.groups[0].items[0].customDescription, L"Maple");
    EXPECT_DOUBLE_EQ(priced.groups[0].items[0].unitPrice, 40);
}

TEST_F(MatListOfRows, CostsUseTheRoundedDisplayQuantity)
{
    MatList list;
    list.AddItem(MatList(), kTerrain, kLotBoundary, L"", 2116, 9, kArea); // 14.69 sq ft
    // The price is per displayed unit, so the same 2 is per square foot first and per square metre
    // later. Cost and total stay stale until ComputeTotals runs.
    list.groups[0].items[0].unitPrice = 2;
    {
        UnitSystem imperial(false);
        list.ComputeTotals();
        // 2116 / 144 = 14.69 is rounded to 15 before the price is applied; unrounded, the cost
        // would be 29.39.
        EXPECT_DOUBLE_EQ(list.groups[0].items[0].cost, 30); // 15 sq ft
        EXPECT_DOUBLE_EQ(list.total, 30);
    }
    {
        UnitSystem metric(true);
        list.ComputeTotals();
        // 2116 square inches are 1.365 m², rounded to one decimal: 1.4 x 2 = 2.8, not 2.73.
        EXPECT_NEAR(list.groups[0].items[0].cost, 2.8, 1e-6); // 1.4 m²
    }
}

TEST_F(MatListOfRows, CopyPricesFromCarriesEditsAndAddsMissingRows)
{
    MatList prices;
    prices.SetPrice(L"Terrain", L"Lot Boundary - Area", L"Lot", 1);
    prices.SetPrice(L"Decks", L"Railing", L"Railing", 7);
    MatList edited;
    edited.SetPrice(L"terrain", L"lot boundary - area", L"Lawn lot", 1.5);
    edited.SetPrice(L"Plants", L"Plant (Red Maple)", L"Maple", 40);
    // One call covers three cases: a row in both lists takes the edited text and price, Railing is
    // only in the target and keeps 7, and the Plants row is only in the source and is added as a
    // third group.
    prices.CopyPricesFrom(edited);
    ASSERT_EQ(prices.groups.size(), 3u);
    EXPECT_EQ(prices.groups[0].items[0].customDescription, L"Lawn lot");
    EXPECT_DOUBLE_EQ(prices.groups[0].items[0].unitPrice, 1.5);
    EXPECT_DOUBLE_EQ(prices.groups[1].items[0].unitPrice, 7);
    EXPECT_EQ(prices.groups[2].category, L"Plants");
    EXPECT_DOUBLE_EQ(prices.groups[2].items[0].unitPrice, 40);
}

TEST_F(MatListOfRows, TextExportHoldsGroupsRowsAndTheDisclaimer)
{
    MatList empty;
    const std::wstring emptyPath = PathIn("empty.txt");
    ASSERT_TRUE(empty.ExportTextFile(emptyPath));
    EXPECT_EQ(FileBytes(emptyPath), "\xFF\xFE" + Utf16Le(LoadStr(9331) + L"\r\n"));
    EXPECT_NE(LoadStr(9331).find(L'\n'), std::wstring::npos); // the two line feeds stay

    UnitSystem imperial(false);
    MatList list;
    list.AddItem(MatList(), kTerrain, kLotBoundary, L"", 10000 * kSquareFoot, 9, kArea);
    list.groups[0].items[0].unitPrice = 1.5;
    const std::wstring path = PathIn("list.txt");
    // The price was set after AddItem and ComputeTotals is not called here, so the export has to
    // work out the cost itself: 10000 x 1.5 = 15000.00.
    ASSERT_TRUE(list.ExportTextFile(path));
    const std::string bytes = FileBytes(path);
    const std::string header = "\xFF\xFE" + Utf16Le(L"Terrain\tQuantity\tUnit Price\tCost\r\nLot Boundary - Area\t");
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    const std::string priced = Utf16Le(L"\t1.50\t15000.00\r\n" + LoadStr(9331) + L"\r\n");
    // Guards the unsigned subtraction below, which would wrap if the file were shorter than the
    // expected tail. The quantity text between header and tail is not compared.
    ASSERT_GT(bytes.size(), priced.size());
    EXPECT_EQ(bytes.substr(bytes.size() - priced.size()), priced);
}

TEST_F(MatListOfRows, AFailedWriteLeavesTheOldFile)
{
    const std::wstring path = PathIn("prices.lst");
    {
        // The block closes the stream, so the old bytes are in the file before any save is tried.
        std::ofstream old(NativePath(path), std::ios::binary);
        old << "old content";
    }
    // A folder in the way of the rename: nothing is replaced, nothing is left beside.
    const std::wstring blocked = PathIn("blocked.txt");
    std::filesystem::create_directories(NativePath(blocked) / "inside");
    MatList list;
    list.SetPrice(L"Decks", L"Railing", L"Cedar", 12);
    EXPECT_FALSE(list.ExportTextFile(blocked));
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(blocked) / "inside"));
    EXPECT_FALSE(list.SavePriceListFile(PathIn("no/such/folder/p.lst")));
    EXPECT_EQ(FileBytes(path), "old content");
    ASSERT_TRUE(list.SavePriceListFile(path));
    EXPECT_EQ(FileBytes(path).substr(0, 2), "\xFF\xFE");
    // Counts leftover temporary files after two failed saves and one good one. The iterator does
    // not descend into subfolders.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Path()))
        files += entry.path().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(files, 0);
}

TEST_F(MatListOfRows, PriceListsKeepTheMinusAndSkipOverlongLines)
{
    DynMemStream stream;
    stream.WriteLine(L"Plants\tPlant (Red Maple)\t\t-5");
    // One overlong line placed between good ones, to show that reading resumes at the next line.
    stream.WriteLine(L"Decks\t" + std::wstring(5000, L'x') + L"\t\t3");
    stream.WriteLine(L"Decks\tRailing\t\t(2.50)");
    stream.WriteLine(L"Decks\tPost\t\t4");
    // Writing leaves the position at the end; reading needs it back at the start.
    stream.Seek(0);
    MatList list;
    list.ReadPriceList(stream);
    ASSERT_EQ(list.groups.size(), 2u);
    EXPECT_DOUBLE_EQ(list.groups[0].items[0].unitPrice, -5);
    // The long line is one skipped row, not several rows of its pieces.
    ASSERT_EQ(list.groups[1].items.size(), 2u);
    EXPECT_EQ(list.groups[1].items[0].defaultDescription, L"Railing");
    // Parentheses mean a negative amount, as in accounts: (2.50) is read as -2.5.
    EXPECT_DOUBLE_EQ(list.groups[1].items[0].unitPrice, -2.5);
    EXPECT_DOUBLE_EQ(list.groups[1].items[1].unitPrice, 4);
}
