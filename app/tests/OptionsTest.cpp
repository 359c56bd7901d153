// "options.ini" beside the program and the plant cache folder it may name.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
class Options : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        m_previous = ProgramFolder();
        SetProgramFolder(FromNativePath(Home().Path().string()));
        App::ForgetHDPlantCacheFolder();
    }
    void TearDown() override
    {
        App::ForgetHDPlantCacheFolder();
        SetProgramFolder(m_previous);
        LogFixture::TearDown();
    }
    void WriteOptions(const std::string& text) const { std::ofstream(Home() / "options.ini") << text; }

private:
    std::wstring m_previous;
};
} // namespace

TEST_F(Options, MissingFileOrKeyGivesTheDefault)
{
    EXPECT_EQ(App::GetOptionInt("MaxCustomModelTris", 1000000), 1000000);
    EXPECT_FLOAT_EQ(App::GetOptionFloat("OculusTurnDelta", 30.0f), 30.0f);
    WriteOptions("[Options]\nShowOculusPerf=2\nMaxWalkthruSpeed=42.5\nSprinklerAreaColor=0.1,0.2,0.3\nBad=x\n");
    EXPECT_EQ(App::GetOptionInt("ShowOculusPerf", 0), 2);
    EXPECT_EQ(App::GetOptionInt("EnforceModelWizDir", 1), 1);
    EXPECT_FLOAT_EQ(App::GetOptionFloat("MaxWalkthruSpeed", 100.0f), 42.5f);
    EXPECT_FLOAT_EQ(App::GetOptionFloat("Bad", 100.0f), 0.0f);
    EXPECT_EQ(App::GetOptionString("SprinklerAreaColor", L""), L"0.1,0.2,0.3");
}

TEST_F(Options, UnwritablePlantCacheFallsBackToTheCustomDataFolder)
{
    // A file where the folder should be: the folder cannot be made.
    std::ofstream(Home() / "blocked") << "x";
    WriteOptions("[Options]\nVerdalisCacheDir= " + (Home() / "blocked" / "cache").string() + " \n");
    const std::wstring folder = App::GetHDPlantCacheFolder();
    EXPECT_TRUE(folder.size() > 14 && folder.substr(folder.size() - 14) == L"hdplant\\cache\\") << WideToUtf8(folder);
    EXPECT_TRUE(LogContains("Error accessing"));
    EXPECT_TRUE(LogContains("temp.dat. Using default."));
}

// The probe file is made new: a link planted at its name is neither written through nor removed,
// and the folder counts as unusable.
TEST_F(Options, PlantCacheProbeNeverWritesThroughALink)
{
    const std::filesystem::path folder = Home() / "plants";
    std::filesystem::create_directories(folder);
    const std::filesystem::path outside = Home() / "outside.txt";
    std::ofstream(outside) << "keep me";
    std::filesystem::create_symlink(outside, folder / "temp.dat");
    WriteOptions("[Options]\nVerdalisCacheDir=" + folder.string() + "\n");
    const std::wstring chosen = App::GetHDPlantCacheFolder();
    EXPECT_TRUE(chosen.ends_with(L"hdplant\\cache\\")) << WideToUtf8(chosen);
    EXPECT_TRUE(LogContains("Error accessing " + (folder / "temp.dat").string() + ". Using default."));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "temp.dat"));

    // Without the link the folder is used, and the probe leaves nothing behind.
    std::filesystem::remove(folder / "temp.dat");
    App::ForgetHDPlantCacheFolder();
    EXPECT_EQ(App::GetHDPlantCacheFolder(), Utf8ToWide(folder.string()) + L"\\");
    EXPECT_TRUE(LogContains("Verdalis plant cache: " + folder.string() + "/"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
