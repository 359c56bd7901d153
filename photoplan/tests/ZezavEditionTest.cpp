// The shared code as Sodwick ZezavPlan builds it: this test links the photo edition unit.
#include "app/StartupMsg.h"
#include "core/Edition.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/DefaultFolders.h"
#include "document/DesignVersion.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/ProgramIdentity.h"
#include "document/SuperFileMgr.h"
#include "settings/Settings.h"
#include "zezav/ZezavBack.h"
#include "zezav/ZezavObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Loads the string table once per suite; the fixture for settings below inherits this, so its
// tests have the texts too.
class PhotoEdition : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StringTable::LoadProgram("zezavplan")); }
};

} // namespace

TEST_F(PhotoEdition, IdentityIsThePhotoProgram)
{
    // Must come before the checks, since it fills the record that Product() refers to.
    FillProgramIdentity();
    const ProgramIdentity& p = Product();
    EXPECT_EQ(p.Caption, L"Sodwick ZezavPlan 2023");
    EXPECT_EQ(p.CrashAppName, L"Sodwick ZezavPlan");
    EXPECT_EQ(p.ProfileName, L"Sodwick Designer 2023\\Zezav");
    EXPECT_EQ(p.DesignWizardIcon, 126);
    // The fields are those of an MFC document template string, separated by line feeds, with the
    // second left empty. The fifth is the file extension and has to agree with DesignExtension().
    EXPECT_EQ(p.DocTemplate, L"Sodwick ZezavPlan\n\nLandscape\nLandscapes (*.swh)\n.swh\nswh.Document\nLandscape");
    EXPECT_EQ(p.LogName, L"log_zezav.txt");
    EXPECT_EQ(p.FileVersion, 415u);
    EXPECT_EQ(DesignExtension(), L".swh");
    EXPECT_EQ(ProgramName(), L"Sodwick ZezavPlan");
    // The programs are found under their Linux names, not Windows ones.
    EXPECT_TRUE(p.ProgramExe.ends_with(L"sodwick-designer")) << WideToUtf8(p.ProgramExe);
    // Just the end is compared, as the folder in front depends on where the program stands.
    EXPECT_TRUE(p.ZezavExe.ends_with(L"sodwick-zezavplan")) << WideToUtf8(p.ZezavExe);
    EXPECT_TRUE(p.HelpFile.ends_with(L"help\\sodwickphoto\\index.html")) << WideToUtf8(p.HelpFile);
}

// The arguments are the designer's name, this program's own name and a suffix. With a designer's
// name the result is that name plus the suffix; without one it is the program's own name, and the
// suffix is dropped.
TEST_F(PhotoEdition, ProfileNameWithoutTheDesignersName)
{
    EXPECT_EQ(ProfileNameOf(L"", L"Sodwick ZezavPlan 2023", L"\\Zezav"), L"Sodwick ZezavPlan 2023");
    EXPECT_EQ(ProfileNameOf(L"Sodwick Designer 2023", L"Sodwick ZezavPlan 2023", L"\\Zezav"),
              L"Sodwick Designer 2023\\Zezav");
    EXPECT_EQ(ProfileNameOf(L"Sodwick Designer 2023", L"Sodwick ZezavPlan 2023", L""), L"Sodwick Designer 2023");
}

// The hundreds tell the programs apart and the rest is the version: 415 is this program's current
// one, and 1415 is read as 415 with the thousand removed. 412 and 414 still open, 411 is refused
// as too old and 416 as too new. 515, 315 and 215 are refused with the name of the program they
// belong to, and 700 matches none, so the message names the file.
TEST_F(PhotoEdition, DesignVersionsOfBothPrograms)
{
    const struct
    {
        uint32_t version;
        bool accepted;
        int message;
        const wchar_t* argument;
        int designVersion;
    } cases[] = {
        {415, true, 0, L"", 415},
        {1415, true, 0, L"", 415},
        {414, true, 0, L"", 414},
        {412, true, 0, L"", 412},
        {515, false, 8586, L"Sodwick Designer", 515},
        {416, false, 8587, L"Sodwick ZezavPlan", 416},
        {411, false, 6178, L"", 411},
        {308, false, 6178, L"", 308},
        {315, false, 8586, L"Sodwick Landscape Deluxe", 315},
        {215, false, 8586, L"Sodwick Landscape Classic", 215},
        {700, false, 6167, L"a.swh", 700},
        // A file with no design version is no design.
        {0, false, 61791, L"a.swh", 0},
    };
    for (const auto& c : cases) {
        const DesignVersionCheck check = CheckDesignVersion(c.version, L"a.swh");
        EXPECT_EQ(check.accepted, c.accepted) << c.version;
        EXPECT_EQ(check.messageId, c.message) << c.version;
        EXPECT_EQ(check.argument, c.argument) << c.version;
        EXPECT_EQ(check.designVersion, c.designVersion) << c.version;
        // Every refusal here asks for an error box except message 6178, the one for 411 and 308.
        EXPECT_EQ(check.errorBox, c.message != 0 && c.message != 6178) << c.version;
    }
    // The %s takes the check's argument, which for version 0 is the file name.
    EXPECT_EQ(LoadStr(61791), L"%s is not a design file.");
}

TEST_F(PhotoEdition, BackPictureFitsThePhotoPlane)
{
    const struct
    {
        uint32_t w, h;
        float aspect, width, ground;
    } cases[] = {
        {400, 200, 2.0f, 400.0f, 400.0f},
        {300, 200, 1.5f, 300.0f, 300.0f},
        {1, 1000, 0.001f, 0.2f, 120.0f},
        {400, 1, 400.0f, 80000.0f, 36000.0f},
        // A broken picture with a side of 0 counts as square: nothing becomes infinite.
        {0, 200, 1.0f, 200.0f, 200.0f},
        {300, 0, 1.0f, 200.0f, 200.0f},
    };
    for (const auto& c : cases) {
        // Picture and texture have the same size and no padding is claimed, so the texture range
        // must run from 0 to 1.
        const BackPictureFrame f = MeasureBackPicture(c.w, c.h, c.w, c.h, false);
        EXPECT_NEAR(f.aspect, c.aspect, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.width, c.width, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(f.groundWidth, c.ground, 1e-3f) << c.w << "x" << c.h;
        EXPECT_TRUE(std::isfinite(f.width) && std::isfinite(f.groundWidth));
        EXPECT_EQ(f.uMin, 0.0f);
        EXPECT_EQ(f.vMax, 1.0f);
    }
}

// The picture sits in the middle of its larger texture. Across, (512 - 300) / 2 = 106 texels are
// left on each side, so u runs from 106/512 to 406/512; down, 28 are left, so v runs from 28/256
// to 228/256.
TEST_F(PhotoEdition, PaddedPictureUsesItsOwnPart)
{
    const BackPictureFrame f = MeasureBackPicture(300, 200, 512, 256, true);
    EXPECT_NEAR(f.uMin, 0.20703f, 1e-5f);
    EXPECT_NEAR(f.uMax, 0.79297f, 1e-5f);
    EXPECT_NEAR(f.vMin, 0.10938f, 1e-5f);
    EXPECT_NEAR(f.vMax, 0.89063f, 1e-5f);
    // The picture's own aspect, not the texture's, sizes the drawing.
    EXPECT_NEAR(f.width, 300.0f, 1e-3f);
}

// An aspect of 1.5 scales x by 300 and z by 200. The last row moves by half of each, 150 and 100,
// so what is centred on the origin comes to lie between 0 and the full size.
TEST_F(PhotoEdition, BackPicturePlacementRows)
{
    const Mat4 m = BackPicturePlacement(1.5f);
    const float expected[16] = {300, 0, 0, 0, 0, 1, 0, 0, 0, 0, 200, 0, 150, 0, 100, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], expected[i], 1e-4f) << i;
}

// Each side is limited by itself to the range 32 to 36000: 20 x 10 becomes 32 x 32, while 50000 x
// 200 becomes 36000 x 200 with its length untouched.
TEST_F(PhotoEdition, ResetLotClampsFrom32)
{
    SettingsValues values;
    // A print scale of 1 to 1 makes the lot equal to the drawing size, so any difference comes
    // from the limits.
    values.PrintScaleWorld = 1;
    values.PrintScalePaper = 1;
    const struct
    {
        float w, h, lotW, lotH;
    } cases[] = {{20, 10, 32, 32}, {50000, 200, 36000, 200}, {400, 200, 400, 200}};
    for (const auto& c : cases) {
        values.DrawingSize[0] = c.w;
        values.DrawingSize[1] = c.h;
        float width = 0, length = 0;
        ComputeLotSize(values, width, length);
        EXPECT_FLOAT_EQ(width, c.lotW) << c.w;
        EXPECT_FLOAT_EQ(length, c.lotH) << c.h;
    }
}

namespace {

// Gives each test its own settings object and a temporary home folder, so saved preferences don't
// reach the user's profile or the next test.
class PhotoSettings : public PhotoEdition
{
protected:
    void SetUp() override
    {
        // The home folder has to be in place before the settings are created, so that they work
        // with the temporary profile from the start.
        home.UseAsHome();
        settings = std::make_unique<Settings>();
    }
    // Declared before the settings and therefore destroyed after them, so the folder outlives the
    // object that uses it.
    TempFolder home;
    std::unique_ptr<Settings> settings;
};

} // namespace

TEST_F(PhotoSettings, ProfileValuesForcedOff)
{
    settings->ShowMoveTool = true;
    settings->OculusEnabled = true;
    settings->ShowPrintMargins = true;
    // The values are stored as true first. Without this, false after loading could just be the
    // default and would say nothing about the forcing.
    ASSERT_TRUE(settings->SavePreference("ShowMoveTool"));
    ASSERT_TRUE(settings->SavePreference("OculusEnabled"));
    ASSERT_TRUE(settings->SavePreference("ShowPrintMargins"));
    settings->LoadProfile();
    EXPECT_FALSE(settings->ShowMoveTool);
    EXPECT_FALSE(settings->OculusEnabled);
    EXPECT_FALSE(settings->ShowPrintMargins);
    for (uint32_t colour : {settings->PlanAddShapeColor, settings->PlanSelectedColor, settings->PlanHighlightedColor})
        EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ(settings->PlanAutoDimColor, 0xFF000000u);
}

TEST_F(PhotoSettings, DesignValuesForcedAfterRead)
{
    // Each key here asks for something the photo program overrides: the switches are on, the grid
    // is 12 and the angle 1.5. After the read the switches are off, the grid is 4 and the angle is
    // 0.7853982, a quarter of pi.
    PersistStream stream(std::wstring_view(
        L"[Settings]=606\nSnapEnabled=1\nShowGrid=1\nAutoDim=1\nGridSize=12\nAngleSnapSize=1.5\n[Layers]=1"));
    settings->LoadFromDesign(stream);
    EXPECT_FALSE(settings->SnapEnabled);
    EXPECT_FALSE(settings->ShowGrid);
    EXPECT_FALSE(settings->AutoDim);
    EXPECT_FLOAT_EQ(settings->GridSize, 4.0f);
    EXPECT_FLOAT_EQ(settings->AngleSnapSize, 0.7853982f);
}

TEST_F(PhotoSettings, LogoAndLabelLinesSkippedAndDropped)
{
    // A section of the 3D program, with its logo keys and plant-label block between the keys
    // before and after them.
    PersistStream out;
    {
        // A separate settings object writes the section, so the values checked later in the
        // fixture's object must have come through the stream.
        Settings designer;
        designer.PlanShadowsCustomDir = 123;
        designer.RenderToFileStyle = 2;
        designer.MovieBitrate = 777;
        designer.SaveToDesign(out);
    }
    std::wstring text = out.Text();
    const size_t after = text.find(L"RenderToFileStyle=");
    // Inserting at npos would throw, so the test stops here if the key isn't written.
    ASSERT_NE(after, std::wstring::npos);
    // The foreign lines go directly in front of RenderToFileStyle, so reading its value of 2 shows
    // that the reader picked up again after them.
    text.insert(after, L"LogoPath=data\\logo.png\r\nLogoSize=50\r\nVersion=100\r\nPLW_Common=1\r\nPLW_LMargin=5\r\n");
    text += L"[Layers]=1\r\n";
    PersistStream in(text);
    settings->LoadFromDesign(in);
    EXPECT_EQ(settings->PlanShadowsCustomDir, 123);
    EXPECT_EQ(settings->RenderToFileStyle, 2);
    EXPECT_EQ(settings->MovieBitrate, 777);
    EXPECT_NE(settings->LogoPath, L"data\\logo.png");
    // The stream stands at the next section: what follows the settings is still read.
    std::wstring next;
    EXPECT_TRUE(in.ReadLine(next));
    EXPECT_TRUE(next.starts_with(L"[Layers]")) << WideToUtf8(next);

    PersistStream saved;
    // Saving again shows that the skipped lines were dropped, not carried along into the photo
    // program's design.
    settings->SaveToDesign(saved);
    const std::wstring written = saved.Text();
    EXPECT_EQ(written.find(L"LogoPath="), std::wstring::npos);
    EXPECT_EQ(written.find(L"PLW_"), std::wstring::npos);
    EXPECT_NE(written.find(L"RenderToFileStyle=2"), std::wstring::npos);
}

TEST_F(PhotoSettings, MissingRenderToFileStyleStopsAtTheSection)
{
    // Without "RenderToFileStyle" the search must not run into the objects: the keys that
    // follow it are read in order and the stream ends at the next section.
    PersistStream stream(std::wstring_view(L"[Settings]=606\n[Layers]=1\nCurLayer=0\nRenderToFileStyle=3\n"));
    settings->LoadFromDesign(stream);
    EXPECT_EQ(settings->RenderToFileStyle, 0);
    std::wstring next;
    EXPECT_TRUE(stream.ReadLine(next));
    EXPECT_TRUE(next.starts_with(L"[Layers]")) << WideToUtf8(next);
}

// At zero angles the light falls at 45 degrees, and the tilt makes it steeper, so a tilt of 45
// degrees points straight down. For turn -35 and tilt 20 degrees, 25 remain: y = -cos 25 =
// -0.9063, and sin 25 = 0.4226 is split by the turn into x = -0.2424 and z = 0.3462. Strength is
// capped at 1, and 4e-6 is too faint to draw. If either angle isn't finite, both fall back to -35
// and 20.
TEST(ZezavShadow, LightDirectionAndOpacity)
{
    const float pi = 3.14159265f;
    const struct
    {
        float intensity;
        float angles[2];
        bool drawn;
        float alpha;
        Vec3 direction;
    } cases[] = {
        {0.25f, {0, 0}, true, 0.25f, {0, -0.70711f, 0.70711f}},
        {0.25f, {0, pi / 4}, true, 0.25f, {0, -1, 0}},
        {4e-6f, {0, 0}, false, 4e-6f, {0, -0.70711f, 0.70711f}},
        {0.0f, {0, 0}, false, 0.0f, {0, -0.70711f, 0.70711f}},
        {1.7f, {0, 0}, true, 1.0f, {0, -0.70711f, 0.70711f}},
        {0.5f, {-35 * pi / 180, 20 * pi / 180}, true, 0.5f, {-0.2424f, -0.9063f, 0.3462f}},
        // Not numbers (a damaged design): the defaults, never NaN queued.
        {NAN, {0, 0}, true, 0.25f, {0, -0.70711f, 0.70711f}},
        {0.5f, {NAN, 0}, true, 0.5f, {-0.2424f, -0.9063f, 0.3462f}},
        {0.5f, {0, INFINITY}, true, 0.5f, {-0.2424f, -0.9063f, 0.3462f}},
    };
    for (const auto& c : cases) {
        const ZezavShadowLight light = ZezavShadowLightOf(c.intensity, c.angles);
        EXPECT_EQ(light.drawn, c.drawn) << c.intensity;
        // The strength matters just for a shadow that is drawn; the direction is checked in every
        // case.
        if (c.drawn) {
            EXPECT_NEAR(light.intensity, c.alpha, 1e-6f) << c.intensity;
        }
        EXPECT_NEAR(light.direction.x, c.direction.x, 1e-4f) << c.angles[0] << "," << c.angles[1];
        EXPECT_NEAR(light.direction.y, c.direction.y, 1e-4f) << c.angles[0] << "," << c.angles[1];
        EXPECT_NEAR(light.direction.z, c.direction.z, 1e-4f) << c.angles[0] << "," << c.angles[1];
    }
}

// Height over the base line turns into distance along the light. The point is 10 up, so with the
// direction (-0.2424, -0.9063, 0.3462) it moves 10 * -0.2424 / 0.9063 = -2.675 in x and lands 10 *
// 0.3462 / 0.9063 = 3.820 past the base line in z.
TEST(ZezavShadow, PointsFallAlongTheLight)
{
    const float pi = 3.14159265f;
    const float angles[2] = {-35 * pi / 180, 20 * pi / 180};
    const Vec3 d = ZezavShadowLightOf(0.5f, angles).direction;
    // A point 10 above the base line (z = 50) at x = 30, the model's middle at x = 20.
    const Mat4 s = ZezavShadowMatrix(d, 20.0f, 50.0f);
    Vec3 p{30.0f, 0.0f, 60.0f};
    Mat4TransformPoints(s, &p, 1);
    EXPECT_NEAR(p.x - 30.0f, -2.675f, 2e-3f);
    EXPECT_NEAR(p.z - 50.0f, 3.820f, 2e-3f);
    // Lifted 1 over the photo plane, a hundredth of its height more.
    EXPECT_NEAR(p.y, 1.0f + 0.01f * 10.0f, 1e-3f);
    // A light grazing upward is taken as falling at -0.1: long but finite.
    const Mat4 flat = ZezavShadowMatrix({0.0f, 0.5f, 0.5f}, 0.0f, 0.0f);
    Vec3 q{0.0f, 0.0f, 10.0f};
    Mat4TransformPoints(flat, &q, 1);
    EXPECT_NEAR(q.z, 50.0f, 1e-2f);
}

TEST(ZezavShadow, ObjectBaseValues)
{
    // The top byte is replaced by 0x12 and the low part, 0x123, is kept. The initial priority
    // carries the same top byte, so new and loaded objects share one range.
    EXPECT_EQ(ZezavObject::LoadedRenderPriority(0x05000123u), 0x12000123u);
    EXPECT_EQ(ZezavObject::kInitialRenderPriority, 0x127FFFFFu);
    EXPECT_EQ(ZezavObject::kPassMask, 3u);
}

#include "terrain/Terrain.h"

TEST_F(PhotoSettings, TheTerrainNeverHasAContourGrid)
{
    Terrain terrain;
    terrain.SetLotSize(400, 200);
    EXPECT_EQ(terrain.GetContourSurface(), nullptr);
    // Raising a point before the second resize gives the terrain some relief, so the missing
    // contour surface isn't merely due to flat ground.
    terrain.HeightAt(3, 3) = 10;
    terrain.SetLotSize(800, 300);
    EXPECT_EQ(terrain.GetContourSurface(), nullptr);
}

#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/Texture.h"

namespace {

// Every picture this design loads measures 400 x 200.
Texture* PhotoEditionWidePicture(const std::wstring& path, uint32_t flags)
{
    auto* texture = new Texture(path, flags);
    // Actual and logical size are equal, so the picture counts as unpadded and its aspect is 2.
    texture->width = texture->logicalWidth = 400;
    texture->height = texture->logicalHeight = 200;
    return texture;
}

} // namespace

TEST_F(PhotoSettings, ANewDesignShowsTheDefaultPhotographUnmodifiedAndFitsItsGroundToThePicture)
{
    TextureLoadingDesignHost host(PhotoEditionWidePicture);
    ScopedHost<DesignHost> scope(host);
    // The picture, time of day and print scale start with values a new design must not keep, so
    // the checks below show a real reset.
    settings->BackPicTex = L"data\\picture2\\background\\other.jpg";
    settings->ZezavTimeOfDay = 1;
    settings->PrintScaleWorld = 96;
    Scene* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    // The scene is made current before the new design is built, and is taken out again at the end
    // before it is destroyed, so the application isn't left pointing at a deleted scene.
    App::SetScene(scene);
    scene->NewDesign();
    // An empty setting stands for the default photograph: the name stays empty here although the
    // back picture below has the default file loaded.
    EXPECT_EQ(settings->BackPicTex, L"");
    EXPECT_EQ(settings->ZezavTimeOfDay, 0);
    EXPECT_FALSE(scene->modified);
    ZezavBack* back = scene->GetBackPicture();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Picture(), nullptr);
    EXPECT_EQ(back->Picture()->name, L"data\\default\\default_backpicture.jpg");
    ASSERT_NE(back->GetModel(), nullptr);
    EXPECT_TRUE(back->GetModel()->name.starts_with(L"photoback")) << WideToUtf8(back->GetModel()->name);
    // 400 x 200: the drawing, the ground and the print scale follow the picture.
    EXPECT_FLOAT_EQ(settings->DrawingSize[0], 400.0f);
    EXPECT_FLOAT_EQ(settings->DrawingSize[1], 200.0f);
    // The old scale of 96 is replaced by 1 to 1, so the drawing of 400 x 200 and the terrain's
    // extent are the same numbers.
    EXPECT_FLOAT_EQ(settings->PrintScaleWorld, 1.0f);
    EXPECT_FLOAT_EQ(settings->PrintScalePaper, 1.0f);
    ASSERT_NE(scene->GetTerrain(), nullptr);
    EXPECT_NEAR(scene->GetTerrain()->GetExtent().x, 400.0f, 1e-3f);
    EXPECT_NEAR(scene->GetTerrain()->GetExtent().z, 200.0f, 1e-3f);
    App::SetScene(nullptr);
    App::DestroyControl(scene);
}

// A new "Sample Landscapes" folder (the folder both programs share, below "Sodwick Designer
// 2023") gets the shipped samples this program opens, its own ".swh" designs, and not the 3D
// program's ".swd" ones, which it refuses.
TEST_F(PhotoEdition, ANewSamplesFolderGetsOnlyTheSamplesItOpens)
{
    namespace fs = std::filesystem;
    TempFolder home;
    home.UseAsHome();
    FillProgramIdentity();
    // The program folder is shared by the whole process, so it is kept here and put back once the
    // folders are made. That happens before the assertions, which may leave the test early.
    const std::wstring before = ProgramFolder();
    fs::create_directories(home / "program/data/samples");
    std::ofstream(home / "program/data/samples/Front Garden.swd") << "3D design";
    std::ofstream(home / "program/data/samples/Patio Photo.swh") << "photo design";
    // The folder is given with a closing backslash, in the program's own path form, while the
    // files above were made with native paths.
    SetProgramFolder(FromNativePath((home / "program").string()) + L"\\");
    InitDefaultFolders();
    SetProgramFolder(before);
    const fs::path samples = home / "Documents" / "Sodwick Designer 2023" / "Sample Landscapes";
    ASSERT_TRUE(fs::is_directory(samples));
    EXPECT_TRUE(fs::exists(samples / "Patio Photo.swh"));
    EXPECT_FALSE(fs::exists(samples / "Front Garden.swd"));
}

// The graphics card notice is shared with the 3D program: here it names this program.
TEST_F(PhotoEdition, TheGraphicsNoticeNamesThisProgram)
{
    // The checked-in data folder, as the program finds it beside itself.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    // Rejects both an unset and an empty variable, since either would leave the test without a
    // data folder.
    ASSERT_TRUE(source && *source);
    const std::wstring before = ProgramFolder();
    SetProgramFolder(FromNativePath(source));
    // The file manager is created after the program folder is set, and the notice is built before
    // the old folder returns, so both work with the source folder.
    SuperFileMgr::Create();
    const StartupMsg notice(LoadStr(8420));
    SetProgramFolder(before);
    ASSERT_FALSE(notice.Text().empty());
    EXPECT_NE(notice.Text().find(L"Sodwick ZezavPlan"), std::wstring::npos);
    EXPECT_EQ(notice.Text().find(L"Sodwick Designer"), std::wstring::npos);
}
