// The photo program's picture import wizard: its five types with no symbol page, the plant
// information for its plant type, and a background picture that becomes the design's
// photograph. This test links the photo edition unit.
#include "app/WizardCommands.h"
#include "app/tests/LogCapture.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "import/PictureWizard.h"
#include "import/tests/KeptCommands.h"
#include "import/tests/PictureDefaults.h"
#include "objects/ClassIds.h"
#include "plants/PlantInfoWizPage.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "zezav/InstallCustomPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Pictures named "...wide.tga" load as 2:1 pictures; nothing else loads.
struct PhotoWizardPictures : KeptCommands
{
    explicit PhotoWizardPictures(Scene* open) : KeptCommands(open) {}
    Texture* LoadTexture(const std::wstring& path, uint32_t) override
    {
        static Texture* wide = nullptr;
        if (path.size() < 8 || CompareNoCase(path.substr(path.size() - 8), L"wide.tga") != 0)
            return nullptr;
        if (!wide) {
            wide = new Texture(path, 0);
            wide->width = wide->logicalWidth = 512;
            wide->height = wide->logicalHeight = 256;
        }
        return wide;
    }
};

class PhotoPictureWizard : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        ASSERT_TRUE(StringTable::LoadProgram("zezavplan"));
    }
    struct Pages
    {
        PicWizPage2 type;
        PicWizPage3 picture{&type};
        PlantInfoWizPage info{L"Picture Import Wizard"};
        PicWizPage4 destination{&type, nullptr, &picture, &info};
        PicWizPage5 finish{&type, &picture, &destination, &info};
    };
    std::wstring WritePicture(const DataFolders& folders, const std::string& name)
    {
        const std::filesystem::path path = folders.Root() / name;
        std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xE0 a photograph";
        return FromNativePath(path.string());
    }
};

} // namespace

TEST_F(PhotoPictureWizard, TheCommandBuildsSixPagesWithoutTheSymbolPage)
{
    const WizardCommand* row = WizardCommands::Find(1910);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::vector<int>(row->pages, row->pages + row->PageCount()),
              (std::vector<int>{4037, 4038, 4039, 2219, 4035, 2220}));
    EXPECT_EQ(row->helpTopic, 290);
    EXPECT_TRUE(WizardCommands::Ready(1910));
}

TEST_F(PhotoPictureWizard, TheTypeIsOneOfTheFiveAndTheBackgroundFirst)
{
    DataFolders folders;
    {
        PicWizPage2 fresh;
        fresh.ReadStoredType();
        EXPECT_EQ(fresh.type, 0);
    }
    for (const auto& [stored, shown] : {std::pair{7, 0}, std::pair{5, 0}, std::pair{-1, 0}, std::pair{4, 4},
                                        std::pair{2, 2}}) {
        AppProfile::WriteInt("Settings", "PicWizardType", stored);
        PicWizPage2 page;
        page.ReadStoredType();
        EXPECT_EQ(page.type, shown) << stored;
    }
}

TEST_F(PhotoPictureWizard, OnlyThePlantGoesThroughThePlantInformation)
{
    DataFolders folders;
    const struct
    {
        int type;
        const wchar_t* folder;
        int nextFromDestination, backFromFinish;
    } cases[] = {
        {0, L"picture2\\background\\Custom\\", 2220, 2219}, {1, L"picture\\Custom\\", 2220, 2219},
        {2, L"plant_picture\\Custom\\", 4035, 4035},        {3, L"region\\Custom\\", 2220, 2219},
        {4, L"retwall\\Custom\\", 2220, 2219},
    };
    for (const auto& c : cases) {
        Pages pages;
        pages.type.type = c.type;
        EXPECT_EQ(pages.type.OnWizardNext(), 0) << "no symbol page, type " << c.type;
        EXPECT_EQ(pages.picture.OnWizardBack(), 4038) << c.type;
        pages.picture.source = L"/home/ann/Fern.jpg";
        pages.destination.OnSetActive();
        EXPECT_EQ(pages.destination.destination, CustomDataFolder() + c.folder + L"Fern.tga") << c.type;
        EXPECT_EQ(pages.destination.OnWizardNext(), c.nextFromDestination) << c.type;
        EXPECT_EQ(pages.finish.OnWizardBack(), c.backFromFinish) << c.type;
        if (c.type == 2) {
            EXPECT_EQ(pages.info.commonName, L"Fern");
        }
    }
}

TEST_F(PhotoPictureWizard, ABackgroundPictureBecomesTheDesignsPhotograph)
{
    DataFolders folders;
    PhotoWizardPictures host(scene);
    ScopedHost<DesignHost> guard(host);
    Settings* current = Settings::Current();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(scene->GetBackPicture(), nullptr);
    Pages pages;
    pages.type.type = 0;
    pages.picture.source = WritePicture(folders, "yardwide.jpg");
    pages.destination.OnSetActive();
    const std::wstring copy = CustomDataFolder() + L"picture2\\background\\Custom\\yardwide.tga";
    ASSERT_EQ(pages.destination.destination, copy);
    LogCapture capture;
    ASSERT_TRUE(pages.finish.OnWizardFinish());
    EXPECT_TRUE(std::filesystem::exists(NativePath(copy)));
    EXPECT_EQ(CompareNoCase(ResolvePath(current->BackPicTex), copy), 0) << NativePath(current->BackPicTex);
    EXPECT_NE(capture.Text().find(L"Message box 6576"), std::wstring::npos);
    // The photograph was loaded again: a 2:1 picture spreads the drawing over 400 x 200.
    EXPECT_FLOAT_EQ(current->DrawingSize[0], 400.0f);
    EXPECT_FLOAT_EQ(current->DrawingSize[1], 200.0f);
    EXPECT_FALSE(std::filesystem::exists(NativePath(CustomDataFolder() + L"picture2\\background\\Custom\\yardwide.inf")));
}

TEST_F(PhotoPictureWizard, MaterialsBecomeThePhotoRegionAndEdgingDefaults)
{
    DataFolders folders;
    PhotoWizardPictures host(scene);
    ScopedHost<DesignHost> guard(host);
    const struct
    {
        int type;
        int classId, row;
        const wchar_t* copy;
    } cases[] = {
        {3, ClassIds::ZezavRegion, 13, L"region\\Custom\\stones.tga"},
        {4, ClassIds::ZezavEdging, 14, L"retwall\\Custom\\stones.tga"},
    };
    const std::wstring source = WritePicture(folders, "stones.jpg");
    for (const auto& c : cases) {
        Pages pages;
        pages.type.type = c.type;
        pages.picture.source = source;
        pages.destination.OnSetActive();
        LogCapture capture;
        ASSERT_TRUE(pages.finish.OnWizardFinish()) << c.type;
        EXPECT_EQ(CompareNoCase(ResolvePath(ClassDefaultRow(c.classId, c.row)), CustomDataFolder() + c.copy), 0)
            << c.type;
        EXPECT_EQ(capture.Text().find(L"Message box 6576"), std::wstring::npos) << c.type;
    }
}
