// The photo program's variants of the shared dialogs and wizards: its help topics, render sizes,
// model kinds and picture types. This test links the photo edition unit.
#include "app/App.h"
#include "app/IntroDlg.h"
#include "catalog/BrightnessDlg.h"
#include "catalog/CustomMaterialDlg.h"
#include "catalog/SmoothnessDlg.h"
#include "catalog/custom/CustomModelKind.h"
#include "catalog/custom/ModelCreationWizPage2.h"
#include "catalog/custom/ModelWizPage2.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "import/DwgTexture.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "settings/Settings.h"
#include "platform/cad/tests/DxfText.h"
#include "plan/print/MatListDlg.h"
#include "plants/GrowthDlg.h"
#include "plants/PlantSelectDlg.h"
#include "plants/PlantZoneDlg.h"
#include "ui/AdvObjectProps.h"
#include "ui/BaseDialog.h"
#include "walkthrough/RenderToFileDlg.h"
#include "zezav/InstallCustomPicture.h"
#include "zezav/ZezavEnvironmentSettings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class PhotoVariants : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StringTable::LoadProgram("zezavplan")); }
};

} // namespace

// Each dialog's designer topic becomes the photo program's, both as the table of the photo
// program's dialog help topics gives them; a topic 0 is still a topic to open.
TEST_F(PhotoVariants, DialogsOpenThePhotoHelpTopics)
{
    struct Case
    {
        const char* dialog;
        int designer, photo;
    };
    const Case cases[] = {
        {"AdvObjectProps", 636, 0},      {"BrightnessDlg", 634, 270},
        {"CustomMaterialDlg", 633, 269}, {"EditLayersDlg", 632, 268},
        {"EnvSettings", 793, 287},       {"EnvSettings1", 1153, 0},
        {"EnvSettings5", 1543, 0},       {"GrowthDlg", 795, 285},
        {"GrSettings", 1535, 452},       {"GrSettings2", 1541, 0},
        {"GrSettings3", 1540, 0},        {"IntroDlg", 654, 218},
        {"MatListDlg", 769, 296},        {"ZezavEnvironmentSettings", 793, 287},
        {"PlantZoneDlg", 689, 235},      {"PlantSelectDlg", 616, 254},
        {"ProgramSettings", 796, 286},   {"ProgramSettings1", 1544, 0},
        {"ProgramSettings2", 1678, 0},   {"ProgramSettings3", 1160, 453},
        {"ProgramSettings4", 1161, 454}, {"ShowHideDlg", 631, 267},
        {"SmoothnessDlg", 712, 0},       {"RenderToFileDlg", 1138, 0},
        {"TerrainDlg", 792, 0},
    };
    for (const Case& c : cases) {
        bool listed = false;
        EXPECT_EQ(BaseDialog::OwnHelpTopic(c.designer, &listed), c.photo) << c.dialog;
        EXPECT_TRUE(listed) << c.dialog;
    }
    // The dialogs that keep their designer topic as a constant name the table's.
    struct Named
    {
        const char* dialog;
        int constant, designer;
    };
    for (const Named& n :
         {Named{"AdvObjectProps", AdvObjectProps::kHelpTopic, 636},
          Named{"BrightnessDlg", BrightnessDlg::kHelpTopic, 634},
          Named{"CustomMaterialDlg", CustomMaterialDlg::kHelpTopic, 633},
          Named{"GrowthDlg", GrowthDlg::kHelpTopic, 795},
          Named{"MatListDlg", MatListDlg::kHelpTopic, 769},
          Named{"ZezavEnvironmentSettings", ZezavEnvironmentSettings::kHelpTopic, 793},
          Named{"PlantZoneDlg", PlantZoneDlg::kHelpTopic, 689},
          Named{"PlantSelectDlg", PlantSelectDlg::kHelpTopic, 616},
          Named{"SmoothnessDlg", SmoothnessDlg::kHelpTopic, 712},
          Named{"RenderToFileDlg", RenderToFileDlg::kHelpTopic, 1138}})
        EXPECT_EQ(n.constant, n.designer) << n.dialog;
    // A topic the list does not name is kept, and no topic stays none.
    bool listed = true;
    EXPECT_EQ(BaseDialog::OwnHelpTopic(1829, &listed), 1829);
    EXPECT_FALSE(listed);
    EXPECT_EQ(BaseDialog::OwnHelpTopic(0, &listed), 0);
    EXPECT_FALSE(listed);
}

TEST_F(PhotoVariants, RenderSizesHaveNoPanorama)
{
    const std::pair<int, int> sizes[] = {{640, 480},   {1280, 720},  {1920, 1080},
                                         {3840, 2160}, {4096, 2048}, {8192, 4096}};
    const std::vector<RenderSize>& rows = RenderToFileDlg::Sizes();
    ASSERT_EQ(rows.size(), std::size(sizes));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].width, sizes[i].first) << i;
        EXPECT_EQ(rows[i].height, sizes[i].second) << i;
        EXPECT_EQ(rows[i].kind, 0) << i;
        EXPECT_EQ(rows[i].label, 0) << i;
    }
}

// Accessory and Light are photo objects; any other value is the 3D Accessory.
TEST_F(PhotoVariants, ModelKindsAreThePhotoAccessoryAndLight)
{
    EXPECT_EQ(CustomModelKinds::Count(), 2);
    struct Case
    {
        CustomModelKind kind;
        const wchar_t* name;
        int nameId, classId, tool;
        const wchar_t* folder;
    };
    const Case cases[] = {
        {0, L"Accessory", 6536, ClassIds::ZezavAccessory, 131, L"accessory\\Custom\\"},
        {1, L"Light", 6550, ClassIds::ZezavLight, 132, L"light\\Custom\\"},
        {2, L"Accessory", 6428, ClassIds::Accessory, 40, L"accessory\\Custom\\"},
        {11, L"Accessory", 6428, ClassIds::Accessory, 40, L"accessory\\Custom\\"},
        {-1, L"Accessory", 6428, ClassIds::Accessory, 40, L"accessory\\Custom\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetKindName(c.kind), c.name) << c.kind;
        EXPECT_EQ(CustomModelKinds::NameId(c.kind), c.nameId) << c.kind;
        EXPECT_EQ(GetKindClassId(c.kind), c.classId) << c.kind;
        EXPECT_EQ(CustomModelKinds::DefaultModelClassId(c.kind), c.classId) << c.kind;
        EXPECT_EQ(CustomModelKinds::ToolIndex(c.kind), c.tool) << c.kind;
        EXPECT_EQ(GetKindFolder(c.kind), CustomDataFolder() + c.folder) << c.kind;
        // No plant information page or record, no wall mount, whatever the value.
        EXPECT_FALSE(CustomModelKinds::IsPlant(c.kind)) << c.kind;
        EXPECT_FALSE(CustomModelKinds::IsWallMounted(c.kind)) << c.kind;
    }
}

TEST_F(PhotoVariants, StoredModelKindsOutsideTheTwo)
{
    for (int stored : {5, -3, 2}) {
        AppProfile::WriteInt("Settings", "ModelWizardType", stored);
        ModelWizPage2 importPage;
        EXPECT_EQ(importPage.kind, 0) << stored;
    }
    AppProfile::WriteInt("Settings", "ModelWizardType", 1);
    ModelWizPage2 light;
    EXPECT_EQ(light.kind, 1);

    // The creation page starts without a choice and stays until one is made.
    AppProfile::WriteInt("Settings", "ModelCrWizardType", 5);
    ModelCreationWizPage2 createPage;
    EXPECT_TRUE(createPage.kind < 0 || createPage.kind > 1) << createPage.kind;
    EXPECT_EQ(createPage.OnWizardNext(), -1);
}

TEST_F(PhotoVariants, PictureTypesAreThePhotoFive)
{
    struct Case
    {
        int type;
        const wchar_t* name;
        const wchar_t* folder;
        int classId, tool;
    };
    const Case cases[] = {
        {0, L"Background Zezav (of your existing landscape)", L"picture2\\background\\Custom\\", 0, -1},
        {1, L"Other Zezav (such as a favorite animal)", L"picture\\Custom\\", ClassIds::ZezavPicture, 129},
        {2, L"Plant", L"plant_picture\\Custom\\", ClassIds::ZezavPlant, 130},
        {3, L"Region Material", L"region\\Custom\\", ClassIds::ZezavRegion, 134},
        {4, L"Edging or Retaining Wall Material", L"retwall\\Custom\\", ClassIds::ZezavEdging, 135},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPictureTypeName(c.type), c.name) << c.type;
        EXPECT_EQ(GetCustomPictureFolder(c.type), CustomDataFolder() + c.folder) << c.type;
        EXPECT_EQ(GetPictureTypeClass(c.type), c.classId) << c.type;
        EXPECT_EQ(GetPictureTypeTool(c.type), c.tool) << c.type;
    }
    EXPECT_EQ(GetPictureTypeName(5), L"");
    EXPECT_EQ(GetCustomPictureFolder(5), CustomDataFolder());
    for (long stored : {7L, 5L, -1L, 17L})
        EXPECT_EQ(BoundPictureType(stored), 0) << stored;
    EXPECT_EQ(BoundPictureType(4), 4);
}

// A drawing the 3D program would show opens as nothing here: the overlay keeps no drawing.
TEST_F(PhotoVariants, DrawingTexturesOpenNothing)
{
    TempFolder folder;
    {
        DxfText dxf;
        dxf.layers = {{"0", 7}, {"Site", 1}};
        dxf.Line("Site", 0, 10, 0, 100, 10, 0);
        std::ofstream out(folder.Path() / "site.dxf", std::ios::binary);
        out << dxf.Text();
        ASSERT_TRUE(out.good());
    }
    DwgTexture underlay(L"site.bft");
    EXPECT_FALSE(underlay.OpenDocument((folder.Path() / "site.dxf").wstring()));
    EXPECT_EQ(underlay.drawing, nullptr);
    EXPECT_EQ(underlay.GetKind(), 2);
}

// The start-up screen's sixth row (designing over a photo, in the photo program itself) has no
// rectangle: a click where it stands in the 3D program hits nothing; the first five still answer.
TEST_F(PhotoVariants, StartUpScreenHasNoSixthRow)
{
    const Rect first = IntroDlg::TextRect(0);
    ASSERT_GT(first.right, first.left);
    const double scale = first.left / 233.0;
    auto at = [&](int x, int y) { return Point{int(x * scale), int(y * scale)}; };
    EXPECT_EQ(IntroDlg::TextRect(5).right - IntroDlg::TextRect(5).left, 0);
    EXPECT_EQ(IntroDlg::HitRect(5).right - IntroDlg::HitRect(5).left, 0);
    // The middle of the 3D program's sixth row, below the fifth row's hit rectangle (to 373).
    EXPECT_EQ(IntroDlg::HitTest(at(400, 400)), -1);
    const int rowTops[5] = {138, 187, 236, 285, 334};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(IntroDlg::HitTest(at(400, rowTops[row] + 12)), row) << row;
}

// The growth dialog grows the photo plants only, and OK after a slider move just marks the design
// changed: there is no rebuild pass over the plants.
TEST_F(PhotoVariants, PlantGrowthTakesThePhotoPlantsOnly)
{
    ASSERT_TRUE(StartWindowSystem());
    auto settings = std::make_unique<Settings>();
    settings->PlantGrowth = 0;
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    ASSERT_NE(scene, nullptr);
    App::SetScene(scene);
    scene->ResetDesign();
    for (int classId : {ClassIds::ZezavPlant, ClassIds::Plant, ClassIds::ZezavPlant})
        if (auto* object = static_cast<Object*>(App::CreateControl(classId)))
            scene->GetObjectList().Add(object, true);
    scene->modified = false;
    GrowthDlg dialog(scene);
    size_t collected = 0;
    SetModalHook([&](Dialog& d) {
        auto& growth = static_cast<GrowthDlg&>(d);
        collected = growth.objects.size();
        growth.ApplyValue(24);
        if (Wnd* edit = growth.GetDlgItem(GrowthDlg::kEditId))
            edit->SetWindowText(L"2y");
        growth.OnOK();
    });
    dialog.DoModal();
    SetModalHook({});
    EXPECT_EQ(collected, 2u);
    EXPECT_EQ(settings->PlantGrowth, 24);
    EXPECT_TRUE(scene->modified);
    EXPECT_TRUE(scene->autoBackupRequested);
    App::SetScene(nullptr);
    StopWindowSystem();
}
