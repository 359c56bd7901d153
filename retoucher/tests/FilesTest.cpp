/*
 * Runs the editor's file layer on real files in a temporary program folder: lookup through
 * packages and loose files, the key=value table, and the memory and file streams. The fixture
 * makes the temporary folder the program folder, and tests that look files up write them under its
 * data folder before calling Create. Read and the tables then find them by program-relative path,
 * while the stream test needs no manager.
 */
#include "retoucher/DataStream.h"
#include "retoucher/KeyValueTable.h"
#include "retoucher/SuperFileMgr.h"

#include "core/tests/TempFolder.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PackageWriter.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retoucher {
namespace {

class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temp / "prog/data");
        SetProgramFolder(FromNativePath((m_temp / "prog").string()));
    }
    // Runs before m_temp is destroyed, so the manager goes while its folder still exists, and the
    // next test does not inherit it.
    void TearDown() override { ::SuperFileMgr::Destroy(); }

    // Writes a package holding a single entry. A failed ASSERT leaves only this helper; the
    // calling test carries on.
    void AddPackage(const std::string& name, const std::wstring& entry, const std::string& text)
    {
        PackageWriter writer;
        writer.Add(entry, reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()), true);
        ::FileStream file;
        ASSERT_TRUE(file.Open(ProgramFolder() + L"data\\" + FromNativePath(name), 1, TextEncoding::Raw));
        ASSERT_TRUE(writer.Write(file));
    }
    void WriteLoose(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::create_directories((m_temp / "prog" / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk on
        // return.
        std::ofstream(m_temp / "prog" / relative, std::ios::binary) << bytes;
    }
    std::string Read(const std::wstring& path)
    {
        auto stream = SuperFileMgr::Get().Open(path, TextEncoding::Raw);
        // The marker tells a file that did not open from an empty one.
        return stream ? std::string(reinterpret_cast<const char*>(stream->Data()), stream->GetSize()) : "<none>";
    }
    TempFolder m_temp;
};

TEST_F(FilesTest, UnderscorePackagesWinOverOthersAndLooseFilesOverBoth)
{
    AddPackage("b.dat", L"data\\ui\\theme.txt", "from b");
    AddPackage("_a.dat", L"data\\ui\\theme.txt", "from _a");
    AddPackage("c.dat", L"data\\ui\\only.txt", "only in c");
    SuperFileMgr::Create();
    auto& files = SuperFileMgr::Get();
    EXPECT_EQ(Read(L"data\\ui\\theme.txt"), "from _a");
    EXPECT_EQ(Read(L".\\data\\ui\\only.txt"), "only in c");
    EXPECT_TRUE(files.IsPacked(L"data\\ui\\theme.txt"));
    EXPECT_TRUE(files.IsReadOnly(L"data\\ui\\theme.txt"));
    EXPECT_FALSE(files.Exists(L""));
    EXPECT_EQ(files.Open(L"", TextEncoding::Raw), nullptr);

    WriteLoose("data/ui/theme.txt", "loose");
    SuperFileMgr::Create();
    EXPECT_EQ(Read(L"data\\ui\\theme.txt"), "loose");
    // Packages still hold this path, and it stays unwritable even though the loose file is what
    // gets read.
    EXPECT_FALSE(files.IsWritable(L"data\\ui\\theme.txt"));
    EXPECT_TRUE(files.IsWritable(L"data\\ui\\new.txt"));
    EXPECT_EQ(Read(L"data\\ui\\missing.txt"), "<none>");
}

TEST_F(FilesTest, KeyValueTableReadsPairsUntilALineWithoutEquals)
{
    WriteLoose("data/ui/light.txt", "// theme\r\n\r\n  BackColor = 10, 20, 30\r\nWidth=12\r\nno equals here\r\nLater=1\r\n");
    SuperFileMgr::Create();
    KeyValueTable table;
    // Read reports failure at the line without an equals sign, yet keeps the two pairs before it;
    // Later is never reached.
    EXPECT_FALSE(table.Read(L"data\\ui\\light.txt"));
    ASSERT_EQ(table.Pairs().size(), 2u);
    EXPECT_EQ(table.Pairs()[0].key, L"BackColor");
    EXPECT_EQ(table.Pairs()[0].value, L"10, 20, 30");
    // Red sits in the low byte: 10, 20, 30 gives 0x1E140A. The key matches whatever its case.
    EXPECT_EQ(table.GetColor(L"backcolor", 0), 10u | 20u << 8 | 30u << 16);
    EXPECT_EQ(table.GetColor(L"Missing", 0x123), 0x123u);
    int32_t width = 0;
    EXPECT_TRUE(table.GetInt(L"WIDTH", width, 5));
    EXPECT_EQ(width, 12);
    EXPECT_FALSE(table.GetInt(L"Later", width, 5));
    // A missing key overwrites the earlier 12 with the default.
    EXPECT_EQ(width, 5);
    KeyValueTable missing;
    EXPECT_FALSE(missing.Read(L"data\\ui\\none.txt"));
}

TEST_F(FilesTest, StreamsReadLinesAndDetectTheMark)
{
    MemStream memory;
    const char text[] = "a\r\nb\n\nc";
    std::memcpy(memory.Create(sizeof text - 1, TextEncoding::Ansi), text, sizeof text - 1);
    wchar_t line[16];
    std::vector<std::wstring> lines;
    // The position ends the loop, since a length of 0 is also what an empty line returns.
    while (memory.Tell() < memory.GetSize()) {
        const uint32_t n = memory.ReadLine(line, 16);
        lines.emplace_back(line, n);
    }
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"a", L"b", L"", L"c"}));

    MemStream small;
    small.Create(10, TextEncoding::Raw);
    const char bytes[16] = {};
    // The buffer keeps its 10 bytes, so a write of 16 is cut to fit.
    EXPECT_EQ(small.Write(bytes, 16), 10u);

    const std::wstring path = FromNativePath((m_temp / "utf16.txt").string());
    {
        FileStream file;
        ASSERT_TRUE(file.Open(path, 1, TextEncoding::Utf16));
        file.WriteLine(L"x");
    }
    FileStream file;
    ASSERT_TRUE(file.Open(path, 0, TextEncoding::Utf16));
    // Opening for reading has already stepped over the two-byte UTF-16 mark.
    EXPECT_EQ(file.Tell(), 2u);
}

} // namespace
} // namespace retoucher
