// Fatal errors, the recovery copy they keep, the once-only prompt, and the restart after a lost
// graphics device.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/LaunchOptions.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/tests/DesignFixture.h"
#include "platform/window/DialogScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kDeviceHung = int32_t(0x887A0006u);

// The restart's new process, as the starter hook saw it: one line per argument, then the
// design's modified flag at that moment.
fs::path g_startRecord;
bool RecordStart(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder)
{
    std::ofstream out(g_startRecord);
    out << program << "\n" << folder << "\n";
    for (const std::string& a : arguments)
        out << a << "\n";
    out << "modified=" << (App::GetScene() && App::GetScene()->modified) << "\n";
    return true;
}

std::vector<std::string> ReadLines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class FatalErrorTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // Forked without exec: the child writes the files this test then reads.
        GTEST_FLAG_SET(death_test_style, "fast");
        g_startRecord = Home() / "started.txt";
        App::SetProcessHooks(&RecordStart, nullptr);
        App::ClearRecoveryNote();
    }
    void TearDown() override
    {
        App::SetProcessHooks(nullptr, nullptr);
        GetLaunchOptions() = LaunchOptions();
        DesignFixture::TearDown();
    }
    // A modified design of n objects in all (the new design's own among them), saved at the
    // path before.
    void MakeDesign(size_t objects, const fs::path& path)
    {
        for (int i = 0; scene->Objects().size() < objects; ++i)
            AddBox({float(i * 20), 0, 0, float(i * 20 + 10), 10, 10});
        Settle();
        ASSERT_EQ(scene->Objects().size(), objects);
        fs::create_directories(path.parent_path());
        scene->path = Utf8ToWide(path.string());
        ASSERT_TRUE(scene->Save(scene->path, false, false, false, false));
        scene->modified = true;
    }
};

} // namespace

TEST_F(FatalErrorTest, WithoutMessageTheLogSaysSoAndNoBoxShows)
{
    EXPECT_EXIT(
        {
            DialogScript script;
            App::FatalError(nullptr);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "Terminating without message");
    EXPECT_TRUE(LogContains("Terminating without message"));
}

TEST_F(FatalErrorTest, ResourceTextIsShownAsItStands)
{
    EXPECT_EXIT(App::FatalErrorRes(6138, L"C:\\100% done\\theme.txt"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Error opening C:.100% done.theme.txt");
    EXPECT_TRUE(LogContains("Error opening C:\\100% done\\theme.txt"));
}

TEST_F(FatalErrorTest, ModifiedDesignOfElevenObjectsIsCopiedBesideItself)
{
    const fs::path design = Home() / "Designs" / "Back Yard.swd";
    MakeDesign(11, design);
    EXPECT_EXIT(App::FatalError("Something broke"), ::testing::ExitedWithCode(EXIT_FAILURE), "Something broke");
    const fs::path copy = Home() / "Designs" / "Back Yard_recovery.swd";
    EXPECT_TRUE(fs::exists(copy)) << WideToUtf8(ReadLogText());
    // The note names the copy and the backup folder as the system writes them.
    const std::wstring log = ReadLogText();
    const size_t start = log.find(L"A copy of your current design was saved to ");
    ASSERT_NE(start, std::wstring::npos);
    const std::wstring saved = log.substr(start, log.find(L'\n', start) - start);
    EXPECT_TRUE(saved.starts_with(L"A copy of your current design was saved to " + copy.wstring() + L"."))
        << WideToUtf8(saved);
    const size_t folder = log.find(L"recent backups: ", start);
    ASSERT_NE(folder, std::wstring::npos);
    const std::wstring backups = log.substr(folder, log.find(L'\n', folder) - folder);
    EXPECT_TRUE(backups.starts_with(L"recent backups: /")) << WideToUtf8(backups);
    EXPECT_EQ(backups.find(L'\\'), std::wstring::npos) << WideToUtf8(backups);
}

TEST_F(FatalErrorTest, TenObjectsOrUnmodifiedKeepNoCopy)
{
    const fs::path design = Home() / "Designs" / "Side.swd";
    MakeDesign(10, design);
    EXPECT_EXIT(App::FatalError("Broke"), ::testing::ExitedWithCode(EXIT_FAILURE), "Broke");
    EXPECT_FALSE(fs::exists(Home() / "Designs" / "Side_recovery.swd"));
    EXPECT_FALSE(LogContains("A copy of your current design"));
}

TEST_F(FatalErrorTest, LostDeviceRestartsIntoTheSavedDesign)
{
    const fs::path design = Home() / "Designs" / "Front.swd";
    MakeDesign(3, design);
    EXPECT_EXIT(App::RestartAfterDeviceLoss(kDeviceHung), ::testing::ExitedWithCode(1), "");
    const std::vector<std::string> started = ReadLines(g_startRecord);
    ASSERT_EQ(started.size(), 5u);
    EXPECT_EQ(started[2], "-devicerecovery");
    const fs::path recovery = started[3];
    EXPECT_EQ(recovery.extension(), ".recovery");
    EXPECT_TRUE(fs::exists(recovery));
    // Saved, so nothing asks about the design again in the ending process.
    EXPECT_EQ(started[4], "modified=0");
    // The whole design went into it (opening it here would delete the fixture's objects).
    EXPECT_GT(fs::file_size(recovery), 1000u);
}

TEST_F(FatalErrorTest, FailedRecoverySaveKeepsTheChangesAndSaysSo)
{
    const fs::path design = Home() / "Designs" / "Pool.swd";
    MakeDesign(12, design);
    EXPECT_EXIT(
        {
            // The temporary folder is gone and cannot be made again: no recovery file.
            const fs::path temp = fs::path(App::LogFilePath()).parent_path();
            fs::rename(temp, temp.string() + "_old");
            std::ofstream(temp) << "in the way";
            App::RestartAfterDeviceLoss(kDeviceHung);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "could not be saved to restart");
    EXPECT_FALSE(fs::exists(g_startRecord));
    // Still modified at the fatal error, so its own copy kept the changes.
    EXPECT_TRUE(fs::exists(Home() / "Designs" / "Pool_recovery.swd"));
}

TEST_F(FatalErrorTest, OtherFailuresAndRoundTripsEndWithTheVideoCardMessage)
{
    EXPECT_EXIT(App::RestartAfterDeviceLoss(int32_t(0x8007000Eu)), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Your video card reported an error");
    GetLaunchOptions().EditDesignPath = L"/tmp/x.swd";
    EXPECT_EXIT(App::RestartAfterDeviceLoss(kDeviceHung), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Your video card reported an error");
    EXPECT_FALSE(fs::exists(g_startRecord));
}


TEST_F(FatalErrorTest, AModelWithNeitherItsFileNorTheDefaultModelEndsTheProgram)
{
    // The program folder of the forked child has no data at all.
    const fs::path empty = Home() / "no data";
    fs::create_directories(empty);
    EXPECT_EXIT(
        {
            SetProgramFolder(Utf8ToWide(empty.string()));
            App::CreateResourceManagers();
            App::LoadModel(L"data\\road\\accessory\\gone.bfm");
            std::exit(0);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "Error opening data.default.default.bfm");
}
