#include "catalog/ResourceInfoDb.h"

#include "app/tests/LogCapture.h"
#include "core/StringPool.h"
#include "document/tests/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class ResourceInfoDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_log = std::make_unique<LogCapture>();
        m_folders = std::make_unique<DataFolders>();
        App::OpenLogFile(); // in the folders' home, where the log is read back from
    }
    void TearDown() override
    {
        m_folders.reset();
        m_log.reset();
    }
    void Write(const std::string& relative, const std::string& text) { m_folders->WriteProgramFile(relative, text); }
    std::wstring Text(uint32_t id) { return GetInternedString(id); }
    std::vector<std::wstring> Texts(const std::vector<uint32_t>& ids)
    {
        std::vector<std::wstring> out;
        for (uint32_t id : ids)
            out.push_back(Text(id));
        return out;
    }

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<DataFolders> m_folders;
    ResourceInfoDb m_db;
};

constexpr int kModel = 2; // ".bfm"

} // namespace

TEST_F(ResourceInfoDbTest, ColumnsDisplayNamesAndExtraFields)
{
    Write("data/plants/plants.inf",
          "Filename\tCategory\tHeight\tDisplayName\tNote\n"
          "\"Oak\" \"tree\".bfm\tTrees , Shrubs\t300\tEnglish Oak\tslow\n"
          "\"\" \"\"\n"
          "Birch.bfm\tTrees,,Shrubs\t200\tSilver Birch\tfast\textra\tmore\n");
    Write("data/broken/broken.inf", "OnlyOneColumn\nA.bfm\n");
    Write("data/doors/doors.inf", "Filename\tDisplayName\tWidth\nDoor.bfm\tx\t36\n");
    m_db.Load();
    EXPECT_TRUE(LogContains("invalid format (ignoring)"));
    EXPECT_TRUE(LogContains("Warning: Error reading"));
    EXPECT_TRUE(LogContains("ignoring extra field in line 3 (fields=6, expected=4)"));

    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* oak = m_db.Lookup(L"data\\plants\\OAK TREE.bfm", kModel, &entry);
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(Text(oak->displayName), L"English Oak");
    EXPECT_EQ(Texts(oak->categories), (std::vector<std::wstring>{L"Trees", L"Shrubs"}));
    EXPECT_EQ(Texts(entry->columns), (std::vector<std::wstring>{L"Filename", L"Category", L"Height", L"Note"}));
    EXPECT_EQ(entry->Value(*oak, L"note"), L"slow");
    const ResourceInfoRow* birch = m_db.Lookup(L"data\\plants\\birch.bfm", kModel);
    ASSERT_NE(birch, nullptr);
    EXPECT_EQ(Texts(birch->categories), (std::vector<std::wstring>{L"Trees", L"", L"Shrubs"}));
    EXPECT_EQ(Texts(birch->values), (std::vector<std::wstring>{L"200", L"fast"}));
    // The folder is compared as exact text.
    EXPECT_EQ(m_db.Lookup(L"Data\\Plants\\OAK TREE.bfm", kModel), nullptr);
    // "DisplayName" in the second column is an ordinary column.
    const ResourceInfoRow* door = m_db.Lookup(L"data\\doors\\door.bfm", kModel, &entry);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->displayName, 0u);
    EXPECT_EQ(Texts(door->categories), (std::vector<std::wstring>{L"x"}));
    std::vector<std::wstring> categories = {L"shrubs"};
    m_db.CollectCategories(L"data\\plants\\", kModel, categories);
    EXPECT_EQ(categories, (std::vector<std::wstring>{L"shrubs", L"Trees"}));
}

TEST_F(ResourceInfoDbTest, DefinesAndExclusions)
{
    Write("data/global_excludes.inf", "EXCLUDE\tHidden\n");
    Write("data/global_defines.inf", "DEFINE\tConifer\tEvergreen\n");
    Write("data/plants/plants.inf",
          "Filename\tCategory\tLeaf\tDisplayName\n"
          "Pine.bfm\tConifer\tConifer\tConifer\n"
          "Secret.bfm\tHidden,Conifer\tConifer\n"
          "Late.bfm\tLateCat\n"
          "EXCLUDE\tLateCat\n"
          "After.bfm\tLateCat\n");
    m_db.Load();
    const ResourceInfoRow* pine = m_db.Lookup(L"data\\plants\\pine.bfm", kModel);
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(Texts(pine->categories), (std::vector<std::wstring>{L"Evergreen"}));
    EXPECT_EQ(Texts(pine->values), (std::vector<std::wstring>{L"Evergreen"}));
    EXPECT_EQ(Text(pine->displayName), L"Conifer");
    const ResourceInfoRow* secret = m_db.Lookup(L"data\\plants\\secret.bfm", kModel);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->excluded, 1);
    EXPECT_EQ(Texts(secret->categories), (std::vector<std::wstring>{L"Hidden", L"Conifer"}));
    EXPECT_EQ(m_db.Lookup(L"data\\plants\\late.bfm", kModel)->excluded, 0);
    EXPECT_EQ(m_db.Lookup(L"data\\plants\\after.bfm", kModel)->excluded, 1);
}

// Items of the custom-data folder carry their own description file; the category is the
// folder they are in.
TEST_F(ResourceInfoDbTest, PerFileDescriptionsRoundTrip)
{
    const std::wstring model = m_folders->CustomData() + L"Garden Chairs\\chair.bfm";
    DataFolders::WriteFile(NativePath(model), "model");
    ResourceInfoFolder entry;
    entry.columns = {InternString(L"Filename"), InternString(L"Category"), InternString(L"Maker")};
    ResourceInfoRow row;
    row.values = {InternString(L"Brackenfold \u00e9tude")};
    row.displayName = InternString(L"Deck Chair");
    entry.rows.push_back(row);
    ASSERT_TRUE(m_db.WriteInfoFile(m_folders->CustomData() + L"Garden Chairs\\chair.inf", entry));
    const ResourceInfoFolder* found = nullptr;
    const ResourceInfoRow* read = m_db.Lookup(model, kModel, &found);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Text(read->displayName), L"Deck Chair");
    EXPECT_EQ(Texts(read->categories), (std::vector<std::wstring>{L"Garden Chairs"}));
    EXPECT_EQ(found->Value(*read, L"Maker"), L"Brackenfold \u00e9tude");
    EXPECT_EQ(found->kind, kModel);
    // Outside the custom-data folder, a folder without a description gives nothing.
    EXPECT_EQ(m_db.Lookup(L"data\\none\\x.bfm", kModel), nullptr);
    ResourceInfoFolder twoRows = entry;
    twoRows.rows.push_back(row);
    EXPECT_FALSE(m_db.WriteInfoFile(m_folders->CustomData() + L"x.inf", twoRows));
}

// A shared description with a second "DisplayName" column reads that column as a value; written
// back, the item must still show its own name and keep that value.
// A file with two "DisplayName" columns: the first names the item, the second is a value; so
// it stays after writing back, also for an item whose line ends before its display name.
TEST_F(ResourceInfoDbTest, ASecondDisplayNameColumnSurvivesWritingBack)
{
    const std::wstring folder = m_folders->CustomData() + L"Plants\\";
    struct Case
    {
        const char* text;
        const wchar_t* displayName;
        std::vector<std::wstring> values;
    } cases[] = {
        {"Filename\tCategory\tDisplayName\tHeight\tDisplayName\nfern.bfm\tFerns\tLady Fern\t24\tAthyrium\n",
         L"Lady Fern", {L"24", L"Athyrium"}},
        {"Filename\tCategory\tHeight\tDisplayName\tDisplayName\nfern.bfm\tFerns\t24\n", L"", {L"24", L""}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::wstring name = L"fern" + std::to_wstring(++n);
        DataFolders::WriteFile(NativePath(folder + name + L".bfm"), "model");
        DataFolders::WriteFile(NativePath(folder + name + L".inf"), c.text);
        const ResourceInfoFolder* found = nullptr;
        const ResourceInfoRow* read = m_db.Lookup(folder + name + L".bfm", kModel, &found);
        ASSERT_NE(read, nullptr);
        const ResourceInfoRow first = *read;
        const ResourceInfoFolder entry = *found;
        EXPECT_EQ(Text(first.displayName), c.displayName);
        EXPECT_EQ(Texts(first.values), c.values);
        EXPECT_EQ(Texts(entry.columns).back(), L"DisplayName");
        DataFolders::WriteFile(NativePath(folder + name + L"copy.bfm"), "model");
        ASSERT_TRUE(m_db.WriteInfoFile(folder + name + L"copy.inf", entry));
        const ResourceInfoRow* again = m_db.Lookup(folder + name + L"copy.bfm", kModel, &found);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Text(again->displayName), c.displayName);
        EXPECT_EQ(Texts(again->values), c.values);
        EXPECT_EQ(Texts(found->columns), Texts(entry.columns));
    }
}

// What an item's description holds is written as the reader gives it back: quotes dropped,
// tabs and line breaks as spaces, the ends trimmed; a line the reader could not take whole is
// written without its quotes, and refused when even that is too long (it would read as two).
TEST_F(ResourceInfoDbTest, WrittenDescriptionsReadBackAsWritten)
{
    const std::wstring folder = m_folders->CustomData() + L"Garden Chairs\\";
    struct Case
    {
        const char* name;
        std::wstring maker, displayName;
        bool written;
        std::wstring makerRead, displayNameRead;
    } cases[] = {
        {"quotes", L"the \"Rustic\" line", L"\"Deck\" Chair", true, L"the Rustic line", L"Deck Chair"},
        {"tab", L"Bracken\tfold", L"Deck\tChair", true, L"Bracken fold", L"Deck Chair"},
        {"line breaks", L"first\r\nsecond\nthird\rfourth", L"Deck\nChair", true, L"first  second third fourth",
         L"Deck Chair"},
        {"ends", L"  Brackenfold \t", L" Deck Chair\r\n", true, L"Brackenfold", L"Deck Chair"},
        // With the two tabs before it and the display name after it, a value of 2,032 characters
        // fits the reader's line of 2,047 units only without the quotes (2,045 and 2,049).
        {"long", std::wstring(2032, L'm'), L"Deck Chair", true, std::wstring(2032, L'm'), L"Deck Chair"},
        {"too long", std::wstring(2100, L'm'), L"Deck Chair", false, L"", L""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"chair" + std::to_wstring(n++);
        DataFolders::WriteFile(NativePath(folder + name + L".bfm"), "model");
        ResourceInfoFolder entry;
        entry.columns = {InternString(L"Filename"), InternString(L"Category"), InternString(L"Maker")};
        ResourceInfoRow row;
        row.values = {InternString(c.maker)};
        row.displayName = InternString(c.displayName);
        entry.rows.push_back(row);
        ASSERT_EQ(m_db.WriteInfoFile(folder + name + L".inf", entry), c.written);
        const ResourceInfoFolder* found = nullptr;
        const ResourceInfoRow* read = m_db.Lookup(folder + name + L".bfm", kModel, &found);
        if (!c.written) {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Text(read->displayName), c.displayNameRead);
        EXPECT_EQ(found->Value(*read, L"Maker"), c.makerRead);
        // Written again from what was read, it reads the same.
        const ResourceInfoRow first = *read;
        const ResourceInfoFolder firstEntry = *found;
        DataFolders::WriteFile(NativePath(folder + name + L"b.bfm"), "model");
        ASSERT_TRUE(m_db.WriteInfoFile(folder + name + L"b.inf", firstEntry));
        const ResourceInfoRow* again = m_db.Lookup(folder + name + L"b.bfm", kModel, &found);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Texts(again->values), Texts(first.values));
        EXPECT_EQ(Text(again->displayName), Text(first.displayName));
    }
}

// The shipped product of the maker the product legends list: its table names the maker with the
// company mark and a number suffix, and gives the product's name.
TEST_F(ResourceInfoDbTest, TheShippedCorvaneProductNamesItsMaker)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source);
    const std::filesystem::path shipped = std::filesystem::path(source) / "data/product/corvane";
    for (const char* file : {"corvane.inf", "Corvane Planter.bfm"}) {
        const std::string bytes = DataFolders::ReadFile(shipped / file);
        ASSERT_FALSE(bytes.empty()) << file;
        Write(std::string("data/product/corvane/") + file, bytes);
    }
    m_db.Load();
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* planter = m_db.Lookup(L"data\\product\\corvane\\Corvane Planter.bfm", kModel, &entry);
    ASSERT_NE(planter, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Value(*planter, L"Manufacturer"), L"[#COMPANY]Corvane-2");
    EXPECT_EQ(entry->Value(*planter, L"Product"), L"Corvane Stone Planter CP-24");
}
