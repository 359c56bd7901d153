// The look inside a door or window frame: when the room behind the pane is lit, the pane's
// colour and drawing slot by day and at night, the room picture and its matrix, the covering
// and the glazing.
#include "app/App.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceLoaders.h"
#include "app/tests/LogCapture.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "core/TextConv.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/buildings/Window.h"
#include "objects/MaterialSlots.h"
#include "objects/ObjectTable.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/CubeTexture.h"
#include "render/MeshData.h"
#include "render/MirrorSurface.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/tests/TextureFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A quad whose v runs from vLow to vHigh.
ModelMesh* QuadMesh(float vLow, float vHigh)
{
    // The quad is 36 wide and 48 high in the z = 0 plane and faces +z. Its u runs 0 to 1 across,
    // and v takes vLow on the bottom edge and vHigh on the top one.
    auto* mesh = new ModelMesh;
    mesh->data = new MeshData;
    mesh->data->vertices = {{{-18, 0, 0}, {0, 0, 1}, 0, vLow},
                            {{18, 0, 0}, {0, 0, 1}, 1, vLow},
                            {{18, 48, 0}, {0, 0, 1}, 1, vHigh},
                            {{-18, 48, 0}, {0, 0, 1}, 0, vHigh}};
    mesh->data->indices = {0, 1, 2, 0, 2, 3};
    // Written by hand from the vertices above, so the two have to change together.
    mesh->data->bounds = {-18, 0, 0, 18, 48, 0};
    return mesh;
}

Part* AddPart(Model& model, const wchar_t* name, bool hidden, float vLow = 0, float vHigh = 1)
{
    // Hiding clears the Visible bit alone and leaves the part's other flags as the constructor set
    // them.
    auto* part = new Part(name, &model);
    part->meshes.Add(QuadMesh(vLow, vHigh));
    if (hidden)
        part->flags &= ~uint32_t(Part::Visible);
    model.Root()->AddChild(part);
    return part;
}

// Window models with an opening pane ("fx_opening", hidden as modellers leave it), glazing and
// a covering whose v runs from 0.25 to 0.75 (two meshes: 0.25..0.5 and 0.4..0.75); pictures and
// cubes by name, each load noted.
struct LookHost : FakeDesignHost
{
    // Owns the models that LoadModelCopy hands out as plain pointers, so they live as long as the
    // host and must outlast the windows using them.
    std::vector<std::unique_ptr<Model>> made;
    // The paths asked for, in order of loading. A test can clear a list and then see whether the
    // next step asked for anything.
    std::vector<std::wstring> cubes, textures;
    // The program's cube loader and its store, for the tests that read cube files.
    bool realCubes = false;
    bool onlyDressing = false; // models of glass, covering and opening alone
    std::unique_ptr<ResMgr> cubeStore = std::make_unique<ResMgr>();
    Scene* design = nullptr;
    Scene* OpenDesign() override { return design; }
    // The path just names the model. No file is read, so every window gets the same parts whatever
    // path it asks for.
    Model* LoadModelCopy(const std::wstring& path) override
    {
        made.push_back(std::make_unique<Model>(path));
        Model& m = *made.back();
        m.ResetParts();
        if (!onlyDressing)
            AddPart(m, L"trim", false);
        AddPart(m, L"fx_opening", true);
        AddPart(m, L"glass", false);
        // The two v ranges overlap and neither spans the whole 0.25 to 0.75. Half covered is
        // therefore 0.5 only if both meshes are measured together; the first mesh alone would give
        // 0.375 and the second 0.575.
        Part* covering = AddPart(m, L"covering", true, 0.25f, 0.5f);
        covering->meshes.Add(QuadMesh(0.4f, 0.75f));
        m.MarkChanged();
        return &m;
    }
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override
    {
        textures.push_back(path);
        return new Texture(path, flags);
    }
    CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags) override
    {
        // Noted before the choice of loader, so the list also holds names whose file the real
        // loader can't find.
        cubes.push_back(path);
        if (realCubes)
            return LoadCubeTextureResource(*cubeStore, path, flags);
        return new CubeTexture(path, flags);
    }
};

// Runs each test with LookHost installed as the design host. Tests make windows through
// MakeWindow, set fields on them directly, call the look methods and read the result back from the
// model's parts.
class WallObjectLook : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // The scene comes from the base SetUp, so it is passed on after that call and before the
        // host is installed.
        host.design = scene;
        guard.emplace(host);
    }
    void TearDown() override
    {
        // The order matters: the windows go while the host is still installed and its models are
        // alive, then the host is taken out, and the base fixture ends last.
        for (Window* w : windows)
            ObjectTable::DestroyControl(w);
        guard.reset();
        DesignFixture::TearDown();
    }
    // A window whose model cuts its wall (the clip list is what the house cut leaves behind).
    Window* MakeWindow(bool cuts = true)
    {
        auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
        w->LoadModel(L"data\\building\\window\\window23.bfm", {0, 0, 0}, 36, {});
        // An empty mesh is enough, because the tests depend on the clip list having an entry and
        // not on its shape.
        if (cuts) {
            auto* mesh = new ModelMesh;
            mesh->data = new MeshData;
            w->ClipMeshes.Add(mesh);
        }
        // Listed here so that TearDown destroys it. A window made without this helper has to be
        // added by hand.
        windows.push_back(w);
        return w;
    }
    // Builds a context with just the hour and the purpose set. A purpose of 1 stands for an
    // ordinary draw in these tests.
    static RenderContext At(float hour, uint32_t purpose = 1)
    {
        RenderContext c;
        c.lighting.hour = hour;
        c.purpose = purpose;
        return c;
    }
    // Gives an empty list when the model has no part of that name. The pointers belong to the
    // model's parts and hold only while those meshes exist.
    static std::vector<ModelMesh*> Meshes(Window& w, const wchar_t* name)
    {
        std::vector<ModelMesh*> meshes;
        if (Part* part = w.GetModel()->Root()->FindByName(name))
            for (ModelMesh* m : part->meshes)
                meshes.push_back(m);
        return meshes;
    }
    // Looks for "opening", the name the part gets in ApplyNightLook. Before that call the part is
    // still "fx_opening" and the result is null.
    static ModelMesh* Pane(Window& w)
    {
        const std::vector<ModelMesh*> meshes = Meshes(w, L"opening");
        return meshes.empty() ? nullptr : meshes.front();
    }
    static std::wstring CubeName(Window& w)
    {
        auto* cube = static_cast<CubeTexture*>(w.FacadeCube.Get());
        return cube ? cube->name : L"<none>";
    }

    LookHost host;
    // Declared after host, so that it is destroyed first even if TearDown did not get to reset it.
    std::optional<ScopedHost<DesignHost>> guard;
    std::vector<Window*> windows;
};

} // namespace

TEST_F(WallObjectLook, LightsFollowTheScheduleOverTheHours)
{
    auto* w = MakeWindow();
    for (int hour = 0; hour <= 23; ++hour) {
        // The same window is switched between schedules inside the loop, so LightsOnAt has to
        // answer from the current field and not from an earlier result. Schedules 1 and 2 differ
        // just at hours 6 and 18.
        w->LightOnTime = 2; // dusk to dawn: on from 18 to 6
        EXPECT_EQ(w->LightsOnAt(float(hour)), hour >= 18 || hour <= 6) << hour;
        w->LightOnTime = 1; // night: on 0 to 5 and 19 to 23
        EXPECT_EQ(w->LightsOnAt(float(hour)), hour <= 5 || hour >= 19) << hour;
        w->LightOnTime = 3;
        EXPECT_TRUE(w->LightsOnAt(float(hour))) << hour;
        w->LightOnTime = 0;
        EXPECT_FALSE(w->LightsOnAt(float(hour))) << hour;
    }
    struct Case
    {
        float hour;
        // The phases seen here are 0 at hour 6, 1 at 11, 2 at 12, 4 at 18 and 5 at night. Schedule
        // 1 lights phase 5, and schedule 2 adds phases 0 and 4 at its two ends.
        int phase;
    };
    // Cut toward zero; whole hours outside 0..23 and no number count as 23 (night).
    for (const Case& c : {Case{23.9f, 5}, Case{-0.5f, 5}, Case{-1.0f, 5}, Case{6.9f, 0}, Case{11.99f, 1},
                          Case{12.5f, 2}, Case{18.2f, 4}, Case{24.0f, 5}, Case{NAN, 5}, Case{INFINITY, 5},
                          Case{-INFINITY, 5}}) {
        EXPECT_EQ(WallObject::DayPhaseOfHour(c.hour), c.phase) << c.hour;
    }
    // Night at 23.9 and at -1 for "Night"; 6.9 is sunrise: lit only dusk to dawn.
    w->LightOnTime = 1;
    EXPECT_TRUE(w->LightsOnAt(23.9f));
    EXPECT_TRUE(w->LightsOnAt(-1.0f));
    EXPECT_FALSE(w->LightsOnAt(6.9f));
    w->LightOnTime = 2;
    // 6.9 is cut to 6, which the dusk to dawn schedule still includes, so the light stays on until
    // just before 7.
    EXPECT_TRUE(w->LightsOnAt(6.9f));
}

TEST_F(WallObjectLook, PaneIsOpaqueBlackOrTintedByDayAndNight)
{
    auto* w = MakeWindow();
    w->ShowInterior = true;
    w->AddFacade = false;
    w->LightOnTime = 2;
    // The top byte is the opacity: 0xFF here gives 1, and 0x80 in the night tint gives 128 / 255,
    // about 0.502.
    w->DayTint = 0xFF000000u;
    w->NightTint = 0x8000FF00u; // green, half opaque
    RenderContext noon = At(12), night = At(21);
    w->ApplyNightLook(&noon);
    // Fetched after the first ApplyNightLook, which gives the part the name Pane searches for. The
    // pointer is used again after the second call, so that call has to change the material in
    // place.
    ModelMesh* pane = Pane(*w);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(w->LightsOn);
    EXPECT_EQ(pane->material.GetShader(), 8);
    EXPECT_FLOAT_EQ(pane->material.GetColor()[0], 0.0f);
    EXPECT_FLOAT_EQ(pane->material.GetColor()[3], 1.0f);
    w->ApplyNightLook(&night);
    EXPECT_TRUE(w->LightsOn);
    // The tint's opacity shows in the slot: the opaque day colour is drawn with 8, the half opaque
    // night colour with 114.
    EXPECT_EQ(pane->material.GetShader(), 114);
    EXPECT_FLOAT_EQ(pane->material.GetColor()[0], 0.0f);
    EXPECT_FLOAT_EQ(pane->material.GetColor()[1], 1.0f);
    EXPECT_NEAR(pane->material.GetColor()[3], 128 / 255.0f, 1e-6f);
    EXPECT_EQ(CubeName(*w), L"<none>");
}

TEST_F(WallObjectLook, OpeningPartIsRenamedShownAndWhite)
{
    auto* w = MakeWindow();
    RenderContext noon = At(12);
    w->ApplyNightLook(&noon);
    Model& model = *w->GetModel();
    EXPECT_EQ(model.Root()->FindByName(L"fx_opening"), nullptr);
    Part* opening = model.Root()->FindByName(L"opening");
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->IsVisible());
    Texture* texture = Pane(*w)->material.GetColorTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, L"data\\default\\default_white.dds");
}

TEST_F(WallObjectLook, WithoutACutOrWithoutInteriorNoRoomIsShown)
{
    struct Case
    {
        bool cuts, interior, facade;
    };
    // No clip volume: opaque black, no room; the room needs "Show interior".
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}}) {
        // Each case takes away one condition and keeps the others, with the facade on in both. A
        // room that still appeared would point to the condition being ignored.
        auto* w = MakeWindow(c.cuts);
        w->ShowInterior = c.interior;
        w->AddFacade = c.facade;
        // Every colour channel of this tint is above zero, so the 0 expected below shows that the
        // pane is black and not tinted.
        w->DayTint = w->NightTint = 0xFF336699u;
        RenderContext night = At(21);
        // Cleared after the window is made, so the list shows just what ApplyNightLook asks for.
        host.cubes.clear();
        w->ApplyNightLook(&night);
        EXPECT_EQ(CubeName(*w), L"<none>");
        EXPECT_TRUE(host.cubes.empty());
        EXPECT_EQ(Pane(*w)->material.GetShader(), 8);
        EXPECT_FLOAT_EQ(Pane(*w)->material.GetColor()[2], 0.0f);
        EXPECT_FLOAT_EQ(Pane(*w)->material.GetColor()[3], 1.0f);
    }
}

TEST_F(WallObjectLook, RoomPictureByDayAndLit)
{
    struct Case
    {
        const wchar_t* facade;
        float hour;
        const wchar_t* cube;
    };
    // The lit picture's path is derived from the day one: a "night" folder goes in before the file
    // name and "_night" before the extension. A bare file name, as in the last case, gets the
    // folder in front.
    for (const Case& c : {Case{WallObject::kDefaultFacade, 12, L"data\\building\\window\\facade\\Bathroom1.dds"},
                          Case{WallObject::kDefaultFacade, 21,
                               L"data\\building\\window\\facade\\night\\Bathroom1_night.dds"},
                          Case{L"Bathroom1.dds", 21, L"night\\Bathroom1_night.dds"}}) {
        auto* w = MakeWindow();
        w->ShowInterior = true;
        w->AddFacade = true;
        w->FacadePath = c.facade;
        // LightOnTime is left alone, so these cases also rely on a new window's schedule being lit
        // at 21 and dark at 12.
        RenderContext context = At(c.hour);
        w->ApplyNightLook(&context);
        EXPECT_EQ(CubeName(*w), c.cube) << c.hour;
        EXPECT_EQ(Pane(*w)->material.GetShader(), 7) << c.hour;
    }
}

TEST_F(WallObjectLook, RoomMatrixScalesTheRoomToTwoUnits)
{
    struct Case
    {
        bool defaults;
        float width;
        float halfRoom; // inches from the centre to the room's side
    };
    // The default room is 144 wide whatever the width says; without the defaults the width.
    for (const Case& c : {Case{true, 288, 72}, Case{false, 288, 144}, Case{false, 144, 72}}) {
        auto* w = MakeWindow();
        w->ShowInterior = true;
        w->FacadeDefaults = c.defaults;
        w->FacadeWidth = c.width;
        RenderContext noon = At(12);
        w->ApplyNightLook(&noon);
        const Box3 b = w->GetModel()->GetBounds();
        // Taken from the model's bounds and not from the window's position, because the matrix is
        // expected to centre the room on the model.
        const Vec3 centre{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, (b.minZ + b.maxZ) / 2};
        // The centre lies half a unit inside the room; the side of the room one unit across.
        Vec3 points[3] = {centre, centre + Vec3{c.halfRoom, 0, 0}, centre + Vec3{0, c.halfRoom, 0}};
        // The points are transformed in place. With a half room of 72 the scale is 1/72, so the
        // point 72 inches to the side lands at 1 and the one 72 inches up does too: the width also
        // sets the vertical scale.
        Mat4TransformPoints(w->FacadeMatrix, points, 3);
        EXPECT_NEAR(points[0].x, 0, 1e-4f);
        EXPECT_NEAR(points[0].y, 0, 1e-4f);
        EXPECT_NEAR(points[0].z, -0.5f, 1e-4f);
        // The sign of x is left open, while the check on y also fixes which way is up.
        EXPECT_NEAR(std::fabs(points[1].x), 1, 1e-4f) << c.width;
        EXPECT_NEAR(points[2].y, 1, 1e-4f) << c.width;
    }
}

TEST_F(WallObjectLook, TheStockWindowsGlassIsMirrorGlass)
{
    // The panel's glass, interior and night rows are offered only for windows whose model has
    // mirror glass: the program's own windows must have it.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // Set before the file manager is created and the models are loaded, since their paths are
    // relative to the program folder.
    SetProgramFolder(FromNativePath(source));
    SuperFileMgr::Create();
    for (const wchar_t* path : {L"data\\building\\window\\window23.bfm", L"data\\building\\window\\Awning Window4.bfm"}) {
        // Loaded directly and not through LookHost, whose made-up glass has no mirror material to
        // check.
        Model model(path);
        ASSERT_TRUE(model.Load());
        Part* glass = model.Root() ? model.Root()->FindByName(L"glass") : nullptr;
        ASSERT_NE(glass, nullptr) << WideToUtf8(path);
        ASSERT_FALSE(glass->meshes.Empty());
        for (ModelMesh* m : glass->meshes)
            EXPECT_EQ(m->material.GetShader(), AlphaMirrorShader) << WideToUtf8(path);
        std::vector<std::unique_ptr<MirrorSurface>> mirrors;
        CollectMirrorItems(model, mirrors);
        EXPECT_FALSE(mirrors.empty()) << WideToUtf8(path);
    }
}

TEST_F(WallObjectLook, GlassShowsAboveOnePercent)
{
    struct Case
    {
        float reflections;
        bool shown;
    };
    // The limit itself is excluded: exactly 1 percent hides the glass and 1.5 shows it. The
    // material is set in both cases, so a hidden pane still has the matching values.
    for (const Case& c : {Case{1.0f, false}, Case{1.5f, true}, Case{0.0f, false}, Case{100.0f, true}}) {
        auto* w = MakeWindow();
        w->Reflections = c.reflections;
        w->ApplyGlassMaterial();
        Part* glass = w->GetModel()->Root()->FindByName(L"glass");
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->IsVisible(), c.shown) << c.reflections;
        const Material& m = glass->meshes[0]->material;
        EXPECT_NEAR(m.GetColor()[3], c.reflections / 100, 1e-6f);
        // Runs in a straight line from 0.2 at no reflection to 1.0 at 100 percent.
        EXPECT_NEAR(m.Pbr[1], 0.2f + 0.8f * c.reflections / 100, 1e-6f);
    }
    // The same sum with its results written out: 1.5 percent gives an opacity of 0.015 and 0.2 +
    // 0.8 * 0.015 = 0.212.
    auto* w = MakeWindow();
    w->Reflections = 1.5f;
    w->ApplyGlassMaterial();
    const Material& m = w->GetModel()->Root()->FindByName(L"glass")->meshes[0]->material;
    EXPECT_NEAR(m.GetColor()[3], 0.015f, 1e-6f);
    EXPECT_FLOAT_EQ(m.Pbr[0], 0.0f);
    EXPECT_NEAR(m.Pbr[1], 0.212f, 1e-6f);
    EXPECT_FLOAT_EQ(m.Pbr[2], 0.0f);
}

TEST_F(WallObjectLook, CoveringPictureAndItsShareOfTheVRange)
{
    struct Case
    {
        // Counts from 0 while the picture files count from 1, so covering 2 uses covering3.dds.
        int covering;
        float amount;
        const wchar_t* picture;
        // The low end of v plus the amount's share of the range: 50 percent gives 0.25 + 0.5 * 0.5
        // = 0.5.
        float parm;
    };
    // v runs from 0.25 to 0.75 over both covering meshes.
    for (const Case& c : {Case{2, 0, L"data\\building\\window\\covering\\covering3.dds", 0.25f},
                          Case{0, 100, L"data\\building\\window\\covering\\covering1.dds", 0.75f},
                          Case{4, 50, L"data\\building\\window\\covering\\covering5.dds", 0.5f}}) {
        auto* w = MakeWindow();
        w->Covering = c.covering;
        w->CoveringAmt = c.amount;
        // The lowest byte is red here: 0xFF0000FF is expected to come out as red 1 and blue 0.
        w->CoveringColor = 0xFF0000FFu;
        w->BuildCovering();
        Part* covering = w->GetModel()->Root()->FindByName(L"covering");
        ASSERT_NE(covering, nullptr);
        EXPECT_TRUE(covering->IsVisible());
        ASSERT_EQ(covering->meshes.Count(), 2);
        // Both meshes must get the same value, although each covers a different stretch of v.
        for (ModelMesh* mesh : covering->meshes) {
            const Material& m = mesh->material;
            EXPECT_EQ(m.GetShader(), 14);
            ASSERT_NE(m.GetColorTexture(), nullptr);
            EXPECT_EQ(m.GetColorTexture()->name, c.picture);
            EXPECT_FLOAT_EQ(m.Pbr[1], 0.4f);
            EXPECT_FLOAT_EQ(m.GetColor()[0], 1.0f);
            EXPECT_FLOAT_EQ(m.GetColor()[2], 0.0f);
            EXPECT_FLOAT_EQ(m.ShaderParm, c.parm) << c.amount;
        }
    }
}

TEST_F(WallObjectLook, DrawingAcrossSunsetSwitchesWithoutARebuild)
{
    auto* w = MakeWindow();
    w->ShowInterior = true;
    w->AddFacade = true;
    w->LightOnTime = 2;
    w->DayTint = 0xFF000000u;
    w->NightTint = 0xFF00FFFFu;
    RenderContext noon = At(12);
    // Puts the day look in place first, so that the Draw below has to notice the change of hour by
    // itself.
    w->ApplyNightLook(&noon);
    EXPECT_EQ(CubeName(*w), L"data\\building\\window\\facade\\Bathroom1.dds");
    RenderContext evening = At(18.5f);
    // Draw takes no context, so the one to draw with has to be made active beforehand. 18.5 is cut
    // to 18, the first lit hour of this schedule.
    RenderContext::Activate(&evening);
    w->Draw();
    EXPECT_TRUE(w->LightsOn);
    EXPECT_EQ(CubeName(*w), L"data\\building\\window\\facade\\night\\Bathroom1_night.dds");

    // A render without interior leaves the pane black; the next normal draw brings the room back
    // although the lit state is the same.
    RenderContext plain = At(18.5f, WallObject::kNoInteriorPurpose);
    RenderContext::Activate(&plain);
    w->Draw();
    // The purpose of the render hides the room for that draw alone; the user's setting must not be
    // overwritten.
    EXPECT_TRUE(w->ShowInterior);
    EXPECT_EQ(CubeName(*w), L"<none>");
    EXPECT_EQ(Pane(*w)->material.GetShader(), 8);
    RenderContext::Activate(&evening);
    w->Draw();
    EXPECT_EQ(CubeName(*w), L"data\\building\\window\\facade\\night\\Bathroom1_night.dds");
    EXPECT_EQ(Pane(*w)->material.GetShader(), 7);
    // The contexts are locals of this test, so the active pointer is cleared before they go out of
    // scope.
    RenderContext::Activate(nullptr);
}

TEST_F(WallObjectLook, HostileRecordStillDraws)
{
    // The program's own cube loader over a program folder holding only the default cube.
    DataFolders folders;
    // Opened before anything is loaded, so that the message about the replaced cube can be found
    // in the log below.
    App::OpenLogFile();
    folders.WriteProgramFile("data/default/default_cube.dds",
                             DataFolders::ReadFile(SourceDataFolder() / "default" / "default_cube.dds"));
    host.realCubes = true;
    // Made without MakeWindow because the model path has to come from the record. It is listed at
    // once so that TearDown still destroys it.
    auto* w = static_cast<Window*>(App::CreateControl(Window::kClassId));
    windows.push_back(w);
    // Out of range values and a picture that does not exist: a width of 0 is expected to become 72
    // and an amount of -50 to become 0. FacadeDefaults=0 makes the width count for the room
    // matrix.
    PersistStream in(std::wstring(L"Version=102\r\nPath=data\\building\\window\\window23.bfm\r\n"
                                  L"CoveringAmt=-50\r\nShowInterior=1\r\nAddFacade=1\r\nFacadeWidth=0\r\n"
                                  L"FacadeDefaults=0\r\nLightOnTime=9\r\n"
                                  L"Facade=data\\building\\window\\facade\\Gone.dds\r\n"));
    w->Load(in);
    auto* mesh = new ModelMesh;
    mesh->data = new MeshData;
    w->ClipMeshes.Add(mesh);
    EXPECT_EQ(w->FacadeWidth, 72.0f);
    EXPECT_EQ(w->CoveringAmt, 0.0f);
    RenderContext night = At(21);
    w->ApplyNightLook(&night);
    w->BuildCovering();
    // Schedule 9 matches none of the known ones and counts as unlit, even at 21. That is why the
    // day name Gone.dds is asked for below and not a night one.
    EXPECT_FALSE(w->LightsOn);
    auto* cube = static_cast<CubeTexture*>(w->FacadeCube.Get());
    ASSERT_NE(cube, nullptr);
    // The cube keeps the name that was asked for, although its content comes from the default
    // file.
    EXPECT_EQ(cube->name, L"data\\building\\window\\facade\\Gone.dds");
    EXPECT_TRUE(LogContains("data\\building\\window\\facade\\Gone.dds not found, loading "
                            "data\\default\\default_cube.dds"));
    // An amount of 0 gives the low end of the covering's v range.
    EXPECT_FLOAT_EQ(w->GetModel()->Root()->FindByName(L"covering")->meshes[0]->material.ShaderParm, 0.25f);
    // A room 72 wide: 36 inches from the centre is the room's side.
    const Box3 b = w->GetModel()->GetBounds();
    Vec3 side{(b.minX + b.maxX) / 2 + 36, (b.minY + b.maxY) / 2, (b.minZ + b.maxZ) / 2};
    Mat4TransformPoints(w->FacadeMatrix, &side, 1);
    EXPECT_NEAR(std::fabs(side.x), 1, 1e-4f);
}

TEST_F(WallObjectLook, TheMaterialEditorListsTheModelsOwnPartsAlone)
{
    auto* w = MakeWindow();
    RenderContext noon = At(12);
    w->ApplyNightLook(&noon);
    std::unique_ptr<MaterialSlotList> list = w->GetMaterialSlots();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->owner, w);
    // Every part shares one material; only the trim's mesh is the editor's, never the glass,
    // the covering or the pane.
    ASSERT_EQ(list->slots.size(), 1u);
    const std::vector<ModelMesh*> trim = Meshes(*w, L"trim");
    ASSERT_EQ(trim.size(), 1u);
    // Compares pointers, so the slot has to refer to the placed model's own meshes and not to
    // copies.
    EXPECT_EQ(list->slots[0].meshes, trim);
    EXPECT_NE(w->MaterialModel.Get(), nullptr);

    // A new list takes effect on the placed model.
    MaterialPair red{list->slots[0].source, list->slots[0].source};
    red.replacement.SetColor(1, 0, 0, 1);
    w->SetMaterialPairs({red});
    EXPECT_EQ(w->Materials.pairs.size(), 1u);
    // Looked up again instead of reusing the earlier list, so the check does not depend on the old
    // meshes surviving the change.
    const std::vector<ModelMesh*> now = Meshes(*w, L"trim");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_FLOAT_EQ(now[0]->material.GetColor()[0], 1.0f);
    EXPECT_FLOAT_EQ(now[0]->material.GetColor()[1], 0.0f);

    // A model of dressing alone offers nothing to edit.
    host.onlyDressing = true;
    auto* bare = MakeWindow();
    EXPECT_EQ(bare->GetMaterialSlots(), nullptr);
}

TEST_F(WallObjectLook, GlassGoesToTheMirrorPassWhileItReflects)
{
    auto* w = MakeWindow();
    // Added by hand, since HasMasks needs a mirror surface as well as enough reflection. The steps
    // below take away one condition at a time: first the reflection, then the surface.
    w->MirrorSurfaces.push_back(std::make_unique<MirrorSurface>());
    for (const float reflections : {50.0f, 1.5f}) {
        w->Reflections = reflections;
        EXPECT_TRUE(w->HasMasks()) << reflections;
    }
    w->Reflections = 0;
    EXPECT_FALSE(w->HasMasks());
    w->Reflections = 50;
    w->MirrorSurfaces.clear();
    EXPECT_FALSE(w->HasMasks());
}
