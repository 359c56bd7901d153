// The sample designs on a real X server (xvfb-run): a start that makes the user's "Sample
// Landscapes" folder fills it with the shipped samples, and each opens in the program with its
// planting bed and plants.
#include "app/App.h"
#include "app/AppWin.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/regions/Region.h"
#include "objects/Object.h"
#include "plants/Plant.h"

#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

TEST(SampleDesignsSession, ANewSamplesFolderHoldsTheSamplesAndEachOpens)
{
    // The test's home keeps its folders between runs: the samples folder is made anew.
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    ASSERT_NE(documents, nullptr);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(documents, ec))
        std::filesystem::remove_all(entry.path() / "Sample Landscapes", ec);
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    RunFrames(100);
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);

    const std::filesystem::path folder = NativePath(App::DefaultFolders(6));
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".swd")
            samples.push_back(entry.path());
    ASSERT_FALSE(samples.empty()) << folder;
    bool frontGarden = false;
    for (const std::filesystem::path& sample : samples) {
        ASSERT_TRUE(scene->Open(FromNativePath(sample.string()), false, false)) << sample;
        RunFrames(100);
        int regions = 0, plants = 0;
        for (Object* o : scene->Objects())
            if (o->ClassId() == Region::kClassId)
                ++regions;
            else if (o->ClassId() == Plant::kClassId)
                ++plants;
        EXPECT_GE(regions + plants, 1) << sample;
        if (sample.filename() == "Front Garden.swd") {
            frontGarden = true;
            EXPECT_EQ(regions, 1);
            EXPECT_EQ(plants, 3);
        }
    }
    EXPECT_TRUE(frontGarden);
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
