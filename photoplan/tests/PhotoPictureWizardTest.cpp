// The photo program's picture import wizard: its five types with no symbol page, the plant
// information for its plant type, and a background picture that becomes the design's
// photograph. This test links the photo edition unit.
#include "app/App.h"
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
#include "catalog/ResourceInfoDb.h"
#include "document/SuperFileMgr.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "plants/PlantCreationWizPage2.h"
#include "plants/PlantCreationWizPage3.h"
#include "plants/PlantCreationWizard.h"
#include "plants/PlantInfoWizPage.h"
#include "ui/WizardDialog.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "zezav/InstallCustomPicture.h"
#include "zezav/ZezavPlant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pictures named "...wide.jpg" load as 2:1 pictures; nothing else loads.
struct PhotoWizardPictures : KeptCommands
{
    // The open scene is handed to the base host; only texture loading is replaced here.
    explicit PhotoWizardPictures(Scene* open) : KeptCommands(open) {}
    Texture* LoadTexture(const std::wstring& path, uint32_t) override
    {
        // One texture is made on first use and handed out for each matching path afterwards, so it
        // keeps the path of the first call.
        static Texture* wide = nullptr;
        // The length test comes first because size() - 8 would wrap for a shorter path and substr
        // would throw. The suffix "wide.jpg" is eight characters and is compared without regard to
        // case.
        if (path.size() < 8 || CompareNoCase(path.substr(path.size() - 8), L"wide.jpg") != 0)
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
        // The base fixture is set up first. A fatal failure in SetUp keeps the test body from
        // running, so no test goes on without the program's strings.
        DesignFixture::SetUp();
        ASSERT_TRUE(StringTable::LoadProgram("zezavplan"));
    }
    // The pages hold pointers to one another, and members are built in the order they are
    // declared. A page must therefore stand after those it points to.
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
        // The space after \xE0 ends the escape; without it the "a" would be read as another hex
        // digit. The content is no real picture, as sizes come from the host's LoadTexture.
        std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xE0 a photograph";
        return FromNativePath(path.string());
    }
};

} // namespace

TEST_F(PhotoPictureWizard, TheCommandBuildsSixPagesWithoutTheSymbolPage)
{
    const WizardCommand* row = WizardCommands::Find(1910);
    ASSERT_NE(row, nullptr);
    // Comparing whole vectors checks the number of pages as well as their order. Page 4035 sits
    // between 2219 and 2220, and the types other than the plant step over it.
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
    // Stored values outside 0 to 4 fall back to 0: 7 and -1 are well outside, and 5 is the first
    // one past the end. 4 and 2 are kept as they are.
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
    // For type 2 both directions pass through 4035. The other types go straight from the
    // destination to 2220 and back from there to 2219.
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
        // New pages for each case, so no path or name from the previous type is carried over.
        Pages pages;
        pages.type.type = c.type;
        EXPECT_EQ(pages.type.OnWizardNext(), 0) << "no symbol page, type " << c.type;
        EXPECT_EQ(pages.picture.OnWizardBack(), 4038) << c.type;
        // No such file is written. These steps only work out names and page numbers, and copying
        // waits for Finish.
        pages.picture.source = L"/home/ann/Fern.jpg";
        pages.destination.OnSetActive();
        // Named as its own kind: the copy is its bytes.
        EXPECT_EQ(pages.destination.destination, CustomDataFolder() + c.folder + L"Fern.jpg") << c.type;
        EXPECT_EQ(pages.destination.OnWizardNext(), c.nextFromDestination) << c.type;
        EXPECT_EQ(pages.finish.OnWizardBack(), c.backFromFinish) << c.type;
        // The plant's common name is proposed from the file name without its extension: "Fern.jpg"
        // gives "Fern".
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
    // The name has to end in "wide.jpg", or the host returns no texture and the picture has no 2:1
    // size to spread the drawing by.
    pages.picture.source = WritePicture(folders, "yardwide.jpg");
    pages.destination.OnSetActive();
    const std::wstring copy = CustomDataFolder() + L"picture2\\background\\Custom\\yardwide.jpg";
    ASSERT_EQ(pages.destination.destination, copy);
    // The capture begins before Finish so that the message box logged there is in its text.
    LogCapture capture;
    ASSERT_TRUE(pages.finish.OnWizardFinish());
    EXPECT_TRUE(std::filesystem::exists(NativePath(copy)));
    // The setting may hold the path in another form, so it is resolved to a full path before the
    // comparison.
    EXPECT_EQ(CompareNoCase(ResolvePath(current->BackPicTex), copy), 0) << NativePath(current->BackPicTex);
    EXPECT_NE(capture.Text().find(L"Message box 6576"), std::wstring::npos);
    // The photograph was loaded again: a 2:1 picture spreads the drawing over 400 x 200.
    EXPECT_FLOAT_EQ(current->DrawingSize[0], 400.0f);
    EXPECT_FLOAT_EQ(current->DrawingSize[1], 200.0f);
    // A background gets no description file, unlike a plant picture, which gets an .inf beside its
    // copy.
    EXPECT_FALSE(std::filesystem::exists(NativePath(CustomDataFolder() + L"picture2\\background\\Custom\\yardwide.inf")));
}

TEST_F(PhotoPictureWizard, MaterialsBecomeThePhotoRegionAndEdgingDefaults)
{
    DataFolders folders;
    PhotoWizardPictures host(scene);
    ScopedHost<DesignHost> guard(host);
    // Each case names the class and the default row that must hold the copied picture after
    // Finish.
    const struct
    {
        int type;
        int classId, row;
        const wchar_t* copy;
    } cases[] = {
        {3, ClassIds::ZezavRegion, 13, L"region\\Custom\\stones.jpg"},
        {4, ClassIds::ZezavEdging, 14, L"retwall\\Custom\\stones.jpg"},
    };
    // One source serves both cases, so Finish must leave it in place. Its name does not end in
    // "wide.jpg", so these types must finish without a loaded texture.
    const std::wstring source = WritePicture(folders, "stones.jpg");
    for (const auto& c : cases) {
        Pages pages;
        pages.type.type = c.type;
        pages.picture.source = source;
        pages.destination.OnSetActive();
        // A capture for each case keeps the log of one type out of the check of the next.
        LogCapture capture;
        ASSERT_TRUE(pages.finish.OnWizardFinish()) << c.type;
        EXPECT_EQ(CompareNoCase(ResolvePath(ClassDefaultRow(c.classId, c.row)), CustomDataFolder() + c.copy), 0)
            << c.type;
        EXPECT_EQ(capture.Text().find(L"Message box 6576"), std::wstring::npos) << c.type;
    }
}

TEST_F(PhotoPictureWizard, PlantCreationTurnsTheSelectedPhotoPlantIntoACustomPlantPicture)
{
    DataFolders folders;
    folders.WriteProgramFile("data/plant_picture/plant_picture.inf",
                             "Filename\tCategory\tBotanical Name\tZones\tMature Age\tMature Height\n"
                             "Orange Profusion Zinnia.tga\tAnnuals\tZinnia elegans\t3,4,5\t2\t18\n"
                             "Old Oak.tga\tTrees\tQuercus robur\t5\t40\t900\n");
    // A single known byte is enough, since the copy is later compared by its content.
    folders.WriteProgramFile("data/plant_picture/Orange Profusion Zinnia.tga", "x");
    folders.WriteProgramFile("data/plant_picture/Old Oak.tga", "x");
    SuperFileMgr::Create();
    ResourceInfoDb infos;
    infos.Load();
    // The previous database is remembered and put back at the end, because infos is local to this
    // test.
    ResourceInfoDb* const before = ResourceInfoDb::Instance();
    ResourceInfoDb::SetInstance(&infos);
    auto* plant = static_cast<ZezavPlant*>(App::CreateControl(ClassIds::ZezavPlant));
    ASSERT_NE(plant, nullptr);
    scene->AddObject(plant);
    const std::vector<Vec3> corners = {{0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {0, 0, 0}};
    plant->Setup(corners, std::vector<int>(4, 0), L"data\\plant_picture\\Orange Profusion Zinnia.tga", false,
                 false, true, 0.0f);

    {
        // No own common name: the description's, always a picture in the plant pictures' folder.
        PlantInfoWizPage info(*plant, L"Plant Creation Wizard");
        // Building the page already works out the target path, creates the target folder and, as
        // the checks below show, relies on the description found for the plant's picture.
        PlantCreationWizPage2 page(plant, &info);
        EXPECT_TRUE(page.picturePlant);
        EXPECT_EQ(page.extension, L".tga");
        EXPECT_EQ(page.targetPath, CustomDataFolder() + L"plant_picture\\Custom\\Orange Profusion Zinnia.tga");
        EXPECT_TRUE(std::filesystem::is_directory(NativePath(page.targetFolder)));
        // The information comes from the picture's description.
        EXPECT_EQ(info.botanicalName, L"Zinnia elegans");
        EXPECT_EQ(info.ZonesText(), L"3,4,5");
        EXPECT_EQ(info.matureAgeText, L"2 years");
    }
    {
        // An own name is the one proposed.
        plant->CustCommon = L"Front Zinnia";
        PlantInfoWizPage info(*plant, L"Plant Creation Wizard");
        PlantCreationWizPage2 page(plant, &info);
        EXPECT_EQ(page.targetPath, CustomDataFolder() + L"plant_picture\\Custom\\Front Zinnia.tga");
        // The own name is cleared so that the blocks below get the description's name again.
        plant->CustCommon.clear();
    }
    {
        // Finish copies the picture as the photo program's plant type, its information beside it.
        PhotoWizardPictures host(scene);
        // The replacement host lasts only for this block; the guard is declared after the host and
        // so is released before it.
        ScopedHost<DesignHost> guard(host);
        PlantInfoWizPage info(*plant, L"Plant Creation Wizard");
        PlantCreationWizPage2 page(plant, &info);
        // Next hands the proposed name to the information page, so it must run before Finish.
        EXPECT_EQ(page.OnWizardNext(), 0);
        EXPECT_EQ(info.commonName, L"Orange Profusion Zinnia");
        PlantCreationWizPage3 finish(&page, &info);
        ASSERT_TRUE(finish.OnWizardFinish());
        std::ifstream in(NativePath(page.targetPath), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
        EXPECT_TRUE(std::filesystem::exists(
            NativePath(CustomDataFolder() + L"plant_picture\\Custom\\Orange Profusion Zinnia.inf")));
        // Row 13 of the photo plant's defaults must now lead to the new copy.
        EXPECT_EQ(CompareNoCase(ResolvePath(ZezavPlant::DefaultProps().ValueOf(13)), page.targetPath), 0)
            << ZezavPlant::DefaultProps().ValueOf(13);
    }
    {
        // A mature age past 30 years is held at 30.
        plant->Setup(corners, std::vector<int>(4, 0), L"data\\plant_picture\\Old Oak.tga", false, false, true, 0.0f);
        PlantInfoWizPage info(*plant, L"Plant Creation Wizard");
        EXPECT_EQ(info.matureAgeText, L"30 years");
        EXPECT_EQ(info.botanicalName, L"Quercus robur");
    }

    // The wizard opens on the selected photo plant.
    ASSERT_TRUE(StartWindowSystem());
    int dialogs = 0;
    // The hook stands in for the user: it counts each modal dialog and ends it at once with
    // IDCANCEL, so the test does not wait for input.
    SetModalHook([&dialogs](Dialog& d) {
        ++dialogs;
        d.EndDialog(IDCANCEL);
    });
    RunPlantCreationWizard(nullptr, scene);
    EXPECT_EQ(dialogs, 0) << "nothing selected";
    // The same call opened nothing before, so the selection alone makes the difference between 0
    // and 1 dialogs.
    plant->Select(true);
    RunPlantCreationWizard(nullptr, scene);
    EXPECT_EQ(dialogs, 1);
    // So does the frame's command, with the same pages.
    std::vector<int> shownPages;
    std::wstring proposed;
    // The page ids and the target path are copied out before EndDialog, while the wizard's pages
    // are still there. A dialog of another kind is ended without being read.
    SetModalHook([&](Dialog& d) {
        if (auto* wizard = dynamic_cast<WizardDialog*>(&d))
            for (WizardPage* page : wizard->pages) {
                shownPages.push_back(page->pageId);
                if (auto* name = dynamic_cast<PlantCreationWizPage2*>(page))
                    proposed = name->targetPath;
            }
        d.EndDialog(IDCANCEL);
    });
    // The hook ends the wizard with IDCANCEL, and the command reports false.
    EXPECT_FALSE(WizardCommands::RunCommand(1066, nullptr));
    EXPECT_EQ(shownPages, (std::vector<int>{1067, 1068, 4035, 1069}));
    // The own name was cleared and the last Setup used the oak, so the proposal is "Old Oak.tga".
    EXPECT_EQ(proposed, CustomDataFolder() + L"plant_picture\\Custom\\Old Oak.tga");
    // The hook refers to local variables, so it is removed before they go out of scope.
    SetModalHook({});
    StopWindowSystem();
    ResourceInfoDb::SetInstance(before);
}
