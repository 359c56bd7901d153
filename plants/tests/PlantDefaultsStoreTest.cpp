/*
 * Checks the store of per-plant defaults and its text file: the exact bytes written, tolerant
 * reading, and what remains after a load or save that fails. Entries are found by title, the file
 * name without folder, extension or regard to case, so several paths can reach one entry. Each
 * test of the file works in a temporary folder, with the path set before any Load or Save. The
 * last test covers the starting age of picture plants, which comes from the model database
 * instead.
 */
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/tests/PlantTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <iterator>

namespace {

// Binary mode keeps the byte order mark and the line ends as they are on disk. A file that can't
// be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement. It
// does not create the parent folder.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class PlantDefaultsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = folder / "temp" / "PlantDefaults.dat";
        store.SetFilePath(FromNativePath(file.string()));
        DescribeBox(L"data\\tree\\Maple.bfm", 240, 240);
        DescribeBox(L"data\\shrub\\Boxwood.bfm", 120, 36);
    }

    // Declared first and so destroyed last, after the store that points into it.
    TempFolder folder;
    std::filesystem::path file;
    PlantDefaultsStore store;
};

TEST_F(PlantDefaultsFile, WritesTenLinesPerEntryInUtf16)
{
    PlantDefaultsEntry& maple = store.Get(L"data\\tree\\Maple.bfm");
    maple.StartAge = 240;
    maple.Common = L"Maple";
    maple.Botanical = L"Acer rubrum";
    // The key takes two letters from each word of the botanical name: Acer rubrum gives ACRU.
    maple.Key = MakePlantKey(maple.Botanical);
    store.Get(L"C:\\other\\MAPLE.bfm").Size = L"5 gal."; // the same title, another folder
    ASSERT_EQ(store.Count(), 1u);
    ASSERT_TRUE(store.Save());
    const std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
    // Skips the two bytes of the mark, FF FE, which announce UTF-16 with the low byte first.
    const std::wstring text = Utf16LeBytesToWide(std::string_view(bytes).substr(2));
    EXPECT_EQ(text, L"Plant=Maple\r\nKey=ACRU\r\nSize=5 gal.\r\nSymbol=\r\nStartAge=240.00\r\nUseDfltSym=1\r\n"
                    L"IgnoreLimits=0\r\nSymbolScale=100.00\r\nCommon=Maple\r\nBotanical=Acer rubrum\r\n");
}

TEST_F(PlantDefaultsFile, ReloadsEveryTitledEntry)
{
    store.Get(L"data\\tree\\Maple.bfm").Key = L"MX";
    PlantDefaultsEntry& box = store.Get(L"data\\shrub\\Boxwood.bfm");
    box.Common.clear();
    box.Botanical.clear();
    box.Key = L"BX";
    box.IgnoreLimits = true;
    box.SymbolScale = 150;
    ASSERT_TRUE(store.Save());
    PlantDefaultsStore again;
    again.SetFilePath(store.FilePath());
    again.Load();
    ASSERT_EQ(again.Count(), 2u);
    // Asked for without a folder and in another case, and below without an extension; both must
    // find the loaded entry rather than add a new one.
    const PlantDefaultsEntry& b = again.Get(L"BOXWOOD.bfm");
    EXPECT_EQ(b.Key, L"BX");
    EXPECT_TRUE(b.IgnoreLimits);
    EXPECT_FLOAT_EQ(b.SymbolScale, 150);
    EXPECT_EQ(again.Get(L"Maple").Key, L"MX");
}

TEST_F(PlantDefaultsFile, ReadsLooseFiles)
{
    std::filesystem::create_directories(file.parent_path());
    // 8-bit text, names in any case and order, a bad number, a line past 1023 characters.
    WriteBytes(file, "plant=Fern\nSTARTAGE=abc\nkey=FE\nUseDfltSym=0\nCommon=" + std::string(1030, 'x') +
                         "\nBotanical=Pteris\n\nnonsense\nPlant=\nKey=Z\n");
    store.Load();
    // The entry with an empty title is dropped together with its key, so only Fern remains.
    ASSERT_EQ(store.Count(), 1u);
    const PlantDefaultsEntry& fern = store.At(0);
    EXPECT_EQ(fern.Plant, L"Fern");
    EXPECT_FLOAT_EQ(fern.StartAge, 0);
    EXPECT_EQ(fern.Key, L"FE");
    EXPECT_FALSE(fern.UseDfltSym);
    // The limit of 1023 counts the whole line, including the 7 characters of the key and equals
    // sign, which leaves 1016. The cut-off rest must not spill into the next line, as Botanical
    // shows.
    EXPECT_EQ(fern.Common.size(), 1023u - 7u);
    EXPECT_EQ(fern.Botanical, L"Pteris");
}

TEST_F(PlantDefaultsFile, UnwritableFolderReportsFailure)
{
    // A plain file stands where the folder should be, so the folder can't be created.
    WriteBytes(folder / "blocker", "x");
    store.SetFilePath(FromNativePath((folder / "blocker" / "PlantDefaults.dat").string()));
    store.Get(L"data\\tree\\Maple.bfm");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(folder / "blocker"), "x");
}

TEST_F(PlantDefaultsFile, MissingFileKeepsTheStore)
{
    store.Get(L"data\\tree\\Maple.bfm");
    store.Load();
    EXPECT_EQ(store.Count(), 1u);
}

// A save cut short (here by the file size limit, as on a full disk) reports the failure and
// leaves the file of the last good save as it was.
TEST_F(PlantDefaultsFile, FailedSaveKeepsTheLastFile)
{
    store.Get(L"data\\tree\\Maple.bfm").Key = L"MX";
    ASSERT_TRUE(store.Save());
    const std::string before = ReadBytes(file);
    // Makes the new text far longer than the old, so that it runs into the limit set below.
    for (int i = 0; i < 200; ++i)
        store.Get(L"data\\plant\\Extra" + std::to_wstring(i) + L".bfm");
    // The size limit holds for a whole process, so it is lowered in a child and the test program
    // keeps its own.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // that Save can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = before.size() + 64;
        setrlimit(RLIMIT_FSIZE, &size);
        // Leaves without running destructors, which would otherwise let the child clean up the
        // folder the parent still reads. Exit code 0 means that Save reported the failure.
        _exit(store.Save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short save reported success";
    EXPECT_EQ(ReadBytes(file), before);
    size_t others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        others += entry.path() != file;
    EXPECT_EQ(others, 0u) << "the unfinished file stays behind";
}

// Three quarters of 12 is 9. For 2 it would be 1.5, but the start is at least 3, and an age of 0
// counts as 240, giving 180.
TEST(PlantDefaultsStartAge, PicturesStartAtThreeQuartersOfMaturity)
{
    for (const auto& [age, start] : {std::pair{12.0f, 9.0f}, {2.0f, 3.0f}, {0.0f, 180.0f}}) {
        // The age is part of the name, so each case has a database entry of its own.
        const std::wstring path = L"data\\plant_picture\\Pic" + std::to_wstring(int(age)) + L".png";
        PlantModelEntry* entry = PlantModelDb::Instance().Get(path);
        entry->info.Kind = 0;
        entry->info.MatureAge = age;
        EXPECT_FLOAT_EQ(DefaultStartAge(path), start) << age;
    }
}

} // namespace
