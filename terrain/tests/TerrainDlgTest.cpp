// The terrain settings dialog: typed sizes and angles, the detail boxes and what OK stores.
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/Object.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "terrain/TerrainDlg.h"
#include "objects/ClassIds.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

namespace {

// Counts the grid notifications the design sends its objects.
class NotifiedBox : public TestBox
{
public:
    using TestBox::TestBox;
    // Code 9 is the one counted; other codes are ignored, so the count stays at 0 unless the grid
    // notification arrives.
    void Notify(int code) override
    {
        if (code == 9)
            ++gridRebuilt;
    }
    int gridRebuilt = 0;
};

// Adds nothing to the base; it gives these tests a suite name of their own.
class TerrainDlgTest : public DesignFixture
{
};

} // namespace

TEST(TerrainDlg, TypedValuesAreRoundedAndHeld)
{
    // Sizes are lengths: a bare number is feet, inches carry their mark.
    struct SizeCase
    {
        const wchar_t* text;
        int size;
    };
    // Results are whole inches held to 6..360. 6.5 rounds up to 7, a bare 6 is 6 feet and so 72,
    // and text that is no number falls to the lower limit instead of failing.
    for (const SizeCase& c : {SizeCase{L"3\"", 6}, SizeCase{L"500\"", 360}, SizeCase{L"6.5\"", 7}, SizeCase{L"6", 72},
                              SizeCase{L"-5\"", 6}, SizeCase{L"nan", 6}, SizeCase{L"abc", 6}})
        EXPECT_EQ(TerrainDlg::ClampSize(c.text), c.size) << std::wstring(c.text).size();
    struct AngleCase
    {
        const wchar_t* text;
        int angle;
    };
    // Angles are held to 0..359 after rounding: 359.6 would round to 360 and is held at 359, while
    // 45.5 rounds up to 46.
    for (const AngleCase& c : {AngleCase{L"359.6", 359}, AngleCase{L"-5", 0}, AngleCase{L"45.5", 46},
                               AngleCase{L"nan", 0}, AngleCase{L"abc", 0}})
        EXPECT_EQ(TerrainDlg::ClampAngle(c.text), c.angle) << std::wstring(c.text).size();
    // Only a picture has detail textures.
    EXPECT_EQ(TerrainDlg::TextureKind(L"data\\terrain\\grass.jpg"), 2);
    // The digit after the star selects the kind, 1 or 0. An unlisted form such as "*7" is treated
    // like a picture path and gives 2.
    EXPECT_EQ(TerrainDlg::TextureKind(L"*1,FF00FF00,FF0000FF"), 1);
    EXPECT_EQ(TerrainDlg::TextureKind(L"*0,FF00FF00"), 0);
    EXPECT_EQ(TerrainDlg::TextureKind(L"*7"), 2);
}

TEST_F(TerrainDlgTest, OkStoresTheSettingsAndANewResolutionRebuildsTheGrid)
{
    Terrain* terrain = scene->GetTerrain();
    ASSERT_TRUE(terrain);
    // The plain pointer is kept so the count can be read after the box has joined the scene.
    auto* box = new NotifiedBox();
    boxes.emplace_back(box);
    scene->AddObject(box);
    settings->TerrainResIndex = 0;
    {
        // The members are set directly and Apply is called without a window, so this covers
        // storing apart from reading the edits.
        TerrainDlg dialog(scene);
        dialog.materialSize = 120;
        dialog.materialAngle = 45;
        dialog.nearDetail = false;
        dialog.farDetail = true;
        // Cleared first, so that the flag seen after Apply was set by Apply.
        scene->modified = false;
        const int revision = terrain->GetRevision();
        dialog.Apply();
        EXPECT_EQ(settings->TerrainMaterialSize, 120.0f);
        EXPECT_EQ(settings->TerrainMaterialAngle, 45.0f);
        EXPECT_FALSE(settings->AddTerrainNearDetail);
        EXPECT_TRUE(settings->AddTerrainFarDetail);
        EXPECT_TRUE(scene->modified);
        EXPECT_EQ(terrain->GetRevision(), revision) << "same resolution: the grid stays";
        EXPECT_EQ(box->gridRebuilt, 0);
    }
    {
        TerrainDlg dialog(scene);
        // Differs from the index 0 stored so far, so Apply must rebuild the grid: the revision
        // moves on and the box is notified exactly once.
        dialog.resolution = 2;
        const int revision = terrain->GetRevision();
        dialog.Apply();
        EXPECT_EQ(settings->TerrainResIndex, 2);
        EXPECT_NE(terrain->GetRevision(), revision);
        EXPECT_EQ(box->gridRebuilt, 1);
    }
    {
        // Closed without OK: nothing changes.
        TerrainDlg dialog(scene);
        dialog.resolution = 4;
        dialog.materialSize = 300;
    }
    EXPECT_EQ(settings->TerrainResIndex, 2);
    // Still the value from the first dialog. The second one left the size alone and must not have
    // reset it, and the third was dropped without Apply.
    EXPECT_EQ(settings->TerrainMaterialSize, 120.0f);
}

namespace {

// The dialog on screen over a fresh design, for what its edits hold when OK is pressed.
class TerrainDlgWindow : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        // The scene becomes the application's current one before NewDesign fills it.
        App::SetScene(scene);
        scene->NewDesign();
    }
    void TearDown() override
    {
        // Detaches the scene while the UI host still exists. The settings member outlives this
        // call, since it is destroyed with the fixture object.
        App::SetScene(nullptr);
        UiTest::TearDown();
    }

    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(TerrainDlgWindow, SizeAndAngleTypedThenEnterAreKept)
{
    struct Case
    {
        const wchar_t* size;
        const wchar_t* angle;
        float storedSize, storedAngle;
    };
    // The settings carry over from pass to pass, so the last case has to bring a stored 360 back
    // down to 6, which shows that "nan" really writes the lower limit.
    for (const Case& c : {Case{L"3\"", L"359.6", 6, 359}, Case{L"500\"", L"-5", 360, 0}, Case{L"nan", L"45.5", 6, 46}}) {
        TerrainDlg dialog(scene);
        ASSERT_TRUE(dialog.CreateModeless(host.get()));
        Wnd* size = dialog.GetDlgItem(TerrainDlg::kSizeEdit);
        Wnd* angle = dialog.GetDlgItem(TerrainDlg::kAngleEdit);
        // Both edits must exist before text is put in them; a missing control stops the test here
        // instead of dereferencing null.
        ASSERT_TRUE(size && angle);
        // Typed without leaving the edits: OK must read them itself.
        size->SetWindowText(c.size);
        angle->SetWindowText(c.angle);
        // Stands in for pressing Enter.
        dialog.OnOK();
        EXPECT_EQ(settings->TerrainMaterialSize, c.storedSize) << std::wstring(c.size).size();
        EXPECT_EQ(settings->TerrainMaterialAngle, c.storedAngle) << std::wstring(c.angle).size();
    }
}
