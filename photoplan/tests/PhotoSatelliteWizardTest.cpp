// The photo program's satellite picture wizard: the copy goes into the custom-data folder itself
// and changes no overlay default and no tool; the design is marked modified. This test links the
// photo edition unit.
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "import/Overlay.h"
#include "import/SatelliteWizard.h"
#include "import/tests/KeptCommands.h"
#include "objects/properties/PropList.h"
#include "zezav/InstallCustomPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class PhotoSatelliteWizard : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        ASSERT_TRUE(StringTable::LoadProgram("zezavplan"));
    }
};

} // namespace

TEST_F(PhotoSatelliteWizard, TheCopyGoesIntoTheCustomDataFolderAndChangesNoOverlayDefault)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    EXPECT_EQ(SatWizPage4::CustomFolder(), CustomDataFolder());

    const std::filesystem::path source = folders.Root() / "farm.tga";
    const std::string bytes = "a satellite picture";
    std::ofstream(source, std::ios::binary) << bytes;
    SatWizPage3 picture;
    picture.picture = FromNativePath(source.string());
    SatWizPage4 target(&picture);
    target.OnSetActive();
    EXPECT_EQ(target.target, CustomDataFolder() + L"farm.tga");

    Overlay::InitDefaultProps();
    const std::wstring picture3d = Overlay::DefaultProps().ValueOf(15);
    const std::wstring picturePlan = Overlay::DefaultProps().ValueOf(24);
    scene->modified = false;
    SatWizPage5 finish(&picture, &target);
    ASSERT_TRUE(finish.OnWizardFinish());
    std::ifstream in(NativePath(target.target), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_TRUE(scene->modified);
    // No class takes the copy as its picture, and no tool is chosen for it.
    Overlay::InitDefaultProps();
    EXPECT_EQ(Overlay::DefaultProps().ValueOf(15), picture3d);
    EXPECT_EQ(Overlay::DefaultProps().ValueOf(24), picturePlan);
    EXPECT_EQ(GetPictureTypeTool(-2), -1);
    EXPECT_FALSE(std::filesystem::exists(NativePath(CustomDataFolder() + L"overlay\\Custom\\farm.tga")));
}
