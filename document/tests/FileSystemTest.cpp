/*
 * Checks the file manager and the path helpers against real files under the folders that
 * DataFolders supplies. Files reach the manager from three sources: loose on disk, inside .dat
 * packages, and as registered names with no content. Tests that use packages write them first and
 * then call SuperFileMgr::Create(), while loose files may be added or removed at any time
 * afterwards. The last two tests do without the fixture and check temp file naming and texture
 * import.
 */
#include "document/DynFileMgr.h"
#include "document/DynMemStream.h"
#include "document/FileExchange.h"
#include "document/FileStream.h"
#include "document/FileUtils.h"
#include "document/MemStream.h"
#include "document/PackageWriter.h"
#include "document/tests/DataFolders.h"

#include "app/tests/LogCapture.h"
#include "objects/tests/FakeDesignHost.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
class FileSystemTest : public ::testing::Test
{
protected:
    // An ASSERT that fails in here leaves only this helper, so the calling test still runs on
    // without the package. The package lands directly in the data folder and therefore counts as a
    // regular file there.
    void AddPackage(const std::string& name, const std::wstring& entry, const std::string& text)
    {
        PackageWriter writer;
        writer.Add(entry, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), true);
        FileStream file;
        ASSERT_TRUE(file.Open(m_folders.Program() + L"data\\" + FromNativePath(name), 1, TextEncoding::Raw));
        ASSERT_TRUE(writer.Write(file));
    }
    std::string ReadText(const std::wstring& path)
    {
        auto stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
        return stream ? std::string(reinterpret_cast<const char*>(stream->Data()), stream->GetSize()) : "<none>";
    }
    std::string LogText() { return WideToUtf8(ReadLogText()); }
    DataFolders m_folders;
};
} // namespace

// Both a_plain.dat and _z_priority.dat hold x.txt. The underscore package wins although it was
// written second.
TEST_F(FileSystemTest, LooseFilesWinThenPriorityPackages)
{
    AddPackage("a_plain.dat", L"data\\x.txt", "plain package");
    AddPackage("_z_priority.dat", L"data\\x.txt", "priority package");
    AddPackage("b_plain.dat", L"data\\y.txt", "only packaged");
    m_folders.WriteProgramFile("data/x.txt", "loose");
    SuperFileMgr::Create();
    EXPECT_EQ(ReadText(L"data\\x.txt"), "loose");
    // The manager is not created again after this removal, so the next read passes only if the
    // disk is consulted at read time and the packages come after it.
    std::filesystem::remove(NativePath(ResolvePath(L"data\\x.txt")));
    EXPECT_EQ(ReadText(L"data\\x.txt"), "priority package");
    EXPECT_EQ(ReadText(L"DATA\\Y.TXT"), "only packaged");
    // The "*3" suffix is ignored when looking for the package entry, just as letter case is
    // ignored in the read above.
    EXPECT_TRUE(SuperFileMgr::Get().InPackage(L"data\\y.txt*3"));
    EXPECT_TRUE(SuperFileMgr::Get().IsScrambled(L"data\\y.txt"));
    EXPECT_EQ(ReadText(L"data\\none.txt"), "<none>");
}

TEST_F(FileSystemTest, OptionsAreStrippedForExistenceOnly)
{
    m_folders.WriteProgramFile("data/tex/a.jpg", "jpg");
    SuperFileMgr& fs = SuperFileMgr::Get();
    EXPECT_TRUE(fs.Exists(L"data\\tex\\a.jpg*1,2"));
    EXPECT_TRUE(fs.Exists(L"data\\tex\\a.jpg|3"));
    EXPECT_TRUE(fs.Exists(L"data\\tex"));
    EXPECT_NE(fs.GetFileTime(L"data\\tex\\a.jpg"), 0u);
    // The time lookup keeps the suffix as part of the name, finds no such file and gives 0.
    EXPECT_EQ(fs.GetFileTime(L"data\\tex\\a.jpg*1"), 0u);
    EXPECT_FALSE(fs.Exists(L""));
}

TEST_F(FileSystemTest, CopiesAndTheirLogLines)
{
    App::OpenLogFile();
    ProgramLogLines lines;
    m_folders.WriteProgramFile("data/a.txt", "A");
    SuperFileMgr& fs = SuperFileMgr::Get();
    // Source and target differ only in case and name the same file. The call succeeds, but the log
    // must not mention this target.
    EXPECT_TRUE(fs.ExtractTo(L"DATA\\A.TXT", L"data\\a.txt", true));
    // Nothing here creates the folder b beforehand, so the copy has to make it.
    EXPECT_TRUE(fs.ExtractTo(L"data\\b\\a.txt", L"data\\a.txt", true));
    EXPECT_EQ(DataFolders::ReadFile(NativePath(ResolvePath(L"data\\b\\a.txt"))), "A");
    EXPECT_FALSE(fs.ExtractTo(L"data\\c.txt", L"data\\none.txt", true));
    DynMemStream sink;
    // Starts as true so that the later check proves a failed CopyData still clears it.
    bool scrambled = true;
    // All three sources are missing, but only gone.jpg may leave a log line. The preview_ name and
    // the .INF extension fail silently.
    EXPECT_FALSE(fs.CopyData(sink, L"data\\preview_x.dds", scrambled));
    EXPECT_FALSE(fs.CopyData(sink, L"data\\x.INF", scrambled));
    EXPECT_FALSE(fs.CopyData(sink, L"data\\gone.jpg", scrambled));
    EXPECT_FALSE(scrambled);
    const std::string log = LogText();
    App::CloseLogFile();
    EXPECT_EQ(log.find("DATA\\A.TXT"), std::string::npos);
    EXPECT_NE(log.find("Copy successful: '" + WideToUtf8(ResolvePath(L"data\\a.txt"))), std::string::npos);
    EXPECT_NE(log.find("Copy failed:"), std::string::npos);
    EXPECT_EQ(log.find("preview_x"), std::string::npos);
    EXPECT_EQ(log.find("x.INF"), std::string::npos);
    EXPECT_NE(log.find("CopyData failed: '" + WideToUtf8(ResolvePath(L"data\\gone.jpg")) + "'"), std::string::npos);
}

TEST_F(FileSystemTest, CanWriteProbesWithoutTouchingUserFiles)
{
    AddPackage("p.dat", L"data\\packed.txt", "p");
    SuperFileMgr::Create();
    SuperFileMgr& fs = SuperFileMgr::Get();
    // A user file named like the probe of older versions stays as it is.
    m_folders.WriteProgramFile("data/new_tmp.txt", "precious");
    EXPECT_TRUE(fs.CanWrite(L"data\\new.txt"));
    EXPECT_EQ(DataFolders::ReadFile(NativePath(ResolvePath(L"data\\new_tmp.txt"))), "precious");
    // The iterator does not descend into subfolders, so only files directly in data are counted.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(ResolvePath(L"data\\"))))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);  // the package and the user's file: no probe left behind
    // A missing folder makes the answer false. Below, a file that exists only in a package is not
    // writable and counts as read-only.
    EXPECT_FALSE(fs.CanWrite(L"data\\missing\\new.txt"));
    EXPECT_FALSE(fs.CanWrite(L"data\\packed.txt"));
    EXPECT_TRUE(fs.IsReadOnly(L"data\\packed.txt"));
    chmod(NativePath(ResolvePath(L"data\\new_tmp.txt")).c_str(), 0444);
    EXPECT_TRUE(fs.IsReadOnly(L"data\\new_tmp.txt"));
    EXPECT_FALSE(fs.CanWrite(L"data\\new_tmp.txt"));
}

TEST_F(FileSystemTest, OutdatedDerivedFiles)
{
    AddPackage("p.dat", L"data\\packed.jpg", "p");
    SuperFileMgr::Create();
    SuperFileMgr& fs = SuperFileMgr::Get();
    m_folders.WriteProgramFile("data/preview.dds", "d");
    // A packaged source does not outdate a derived file that exists, only one that is missing.
    // With no source at all, nothing is outdated, even if the derived file is missing too.
    EXPECT_FALSE(fs.IsFileOutdated(L"data\\packed.jpg", L"data\\preview.dds"));
    EXPECT_TRUE(fs.IsFileOutdated(L"data\\packed.jpg", L"data\\missing.dds"));
    EXPECT_FALSE(fs.IsFileOutdated(L"data\\nowhere.jpg", L"data\\missing.dds"));
    m_folders.WriteProgramFile("data/source.jpg", "s");
    // UTIME_OMIT leaves the access time alone. The modification time becomes 1000 seconds after
    // 1970, far older than the source just written. In file-time units that is (1000 +
    // 11644473600) * 10000000 = 116444746000000000.
    const timespec old[2] = {{0, UTIME_OMIT}, {1000, 0}};
    utimensat(AT_FDCWD, NativePath(ResolvePath(L"data\\preview.dds")).c_str(), old, 0);
    EXPECT_TRUE(fs.IsFileOutdated(L"data\\source.jpg", L"data\\preview.dds"));
    // Times are in the Windows file-time scale.
    EXPECT_EQ(fs.GetFileTime(L"data\\preview.dds"), (1000ull + 11644473600ull) * 10000000ull);
}

TEST_F(FileSystemTest, RegisteredNamesExistWithoutFiles)
{
    SuperFileMgr& fs = SuperFileMgr::Get();
    fs.Registered().AddFile(L"data\\tex\\brick_$T808080.jpg");
    EXPECT_TRUE(fs.Exists(L"DATA\\TEX\\brick_$t808080.jpg"));
    EXPECT_TRUE(fs.Exists(m_folders.Program() + L"data\\tex\\brick_$T808080.jpg"));
    EXPECT_FALSE(fs.OpenRead(L"data\\tex\\brick_$T808080.jpg", TextEncoding::Raw));
    // A registered name has time 1, which differs from the 0 given for a file that is not found.
    EXPECT_EQ(fs.GetFileTime(L"data\\tex\\brick_$T808080.jpg"), 1u);
    PathList list;
    fs.ListFilesOfKind(0, L"data\\tex", list);
    EXPECT_EQ(list, PathList{m_folders.Program() + L"data\\tex\\brick_$T808080.jpg"});
    list.clear();
    // The registered file lies one level deeper, in data\tex, so this listing of data must stay
    // empty.
    fs.ListFilesOfKind(0, L"data", list);
    EXPECT_TRUE(list.empty());
    fs.ListFolders(L"data\\tex\\", list);
    // The repeated call on the same list must not add the folder a second time.
    fs.ListFolders(L"data\\tex\\", list);
    EXPECT_EQ(list, PathList{m_folders.Program() + L"data\\tex\\"});
}

TEST_F(FileSystemTest, ListingsGatherFromEverySource)
{
    AddPackage("p.dat", L"data\\plant\\oak.bfm", "p");
    m_folders.WriteProgramFile("data/plant/oak.bfm", "loose");
    m_folders.WriteProgramFile("data/plant/deep/elm.bfm", "loose");
    SuperFileMgr::Create();
    PathList list;
    SuperFileMgr::Get().ListFilesOfKind(2, L"", list);
    // Sorting makes the comparison independent of the order in which the sources are visited.
    std::sort(list.begin(), list.end());
    const std::wstring plant = m_folders.Program() + L"data\\plant\\";
    // oak.bfm appears twice, once loose and once packaged: file listings keep duplicates. The
    // folder listing below names plant once, before its subfolder.
    EXPECT_EQ(list, (PathList{plant + L"deep\\elm.bfm", plant + L"oak.bfm", plant + L"oak.bfm"}));
    list.clear();
    SuperFileMgr::Get().ListFolders(m_folders.Program() + L"data", list);
    EXPECT_EQ(list, (PathList{plant, plant + L"deep\\"}));
}

TEST(FileUtilsTest, TempFileNamesAreFreshAndCreated)
{
    DataFolders folders;
    const std::wstring first = MakeTempFileName(L".tmp");
    const std::wstring second = MakeTempFileName(L".tmp");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(StartsWithNoCase(first, folders.CustomData() + L"temp\\temp"));
    EXPECT_TRUE(std::filesystem::exists(NativePath(first)));
    // A name that is taken is skipped, never handed out again.
    const uint32_t next = App::RunningCounter + 1;
    // Occupies the names for the next counter value over 2000 successive milliseconds. The mask
    // wraps the time part at 65536, so 65530 + 6 becomes 0. The third call must then find another
    // name, and its empty content shows that no "taken" file was returned.
    for (uint32_t ms = 0; ms < 2000; ++ms)
        DataFolders::WriteFile(NativePath(folders.CustomData() + L"temp\\temp" + std::to_wstring(next) + L"_" +
                                          std::to_wstring((App::GetMilliseconds() + ms) & 0xFFFF) + L".tmp"),
                               "taken");
    const std::wstring third = MakeTempFileName(L".tmp");
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(DataFolders::ReadFile(NativePath(third)), "");
}

TEST(FileUtilsTest, ImportTextureFileCopiesFromFallback)
{
    DataFolders folders;
    DataFolders::WriteFile(NativePath(folders.CustomData() + L"fallback\\wood.jpg"), "wood");
    // The design's textures are asked for the copy, reloaded in case an older one is loaded.
    struct Request
    {
        std::wstring path;
        uint32_t flags;
    };
    // Static storage lets the captureless lambda use the list. It is cleared because it would
    // otherwise keep entries if the test ran again in the same process.
    static std::vector<Request> requests;
    requests.clear();
    TextureLoadingDesignHost textures([](const std::wstring& path, uint32_t flags) -> Texture* {
        requests.push_back({path, flags});
        return nullptr;
    });
    // Declared after textures, so it is destroyed first and never outlives the host it refers to.
    ScopedHost<DesignHost> guard(textures);
    // Only the file name of the old path matters here: wood.jpg is found in the fallback folder
    // and copied to the import folder as m1_wood.jpg.
    ImportTextureFile(L"C:\\old\\wood.jpg", L"Custom Data\\fallback\\", L"Custom Data\\imported\\", L"m1_");
    const std::wstring target = folders.CustomData() + L"imported\\m1_wood.jpg";
    EXPECT_EQ(DataFolders::ReadFile(NativePath(target)), "wood");
    // Must stop the test on failure, since the next lines index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, target);
    EXPECT_EQ(requests[0].flags, 0x200u);
    // A .bfm name with empty folders gives null, and the unchanged request count shows that no
    // texture was asked for.
    EXPECT_EQ(ImportTextureFile(L"C:\\old\\tree.bfm", L"", L"", L""), nullptr);
    EXPECT_EQ(requests.size(), 1u);
}
