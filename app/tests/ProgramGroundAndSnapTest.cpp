// The program's own host under a design of its own (SetProgramHost, a Scene made through the
// object table and opened with App::SetScene): outlines stand on the ground the design raised,
// sampling takes its level-ground shortcut only where the design really is level, and picked
// points snap to the current tool's and the design's points.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Vec2.h"
#include "document/Scene.h"
#include "core/Box3.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/Region.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "render/tests/ToolsPlanView.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SnapKind.h"
#include "shape/SurfaceProbe.h"
#include "terrain/Terrain.h"
#include "tools/AddShapeTool.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::vector<Vec3> Square(float x, float z, float side)
{
    return {{x, 0, z}, {x + side, 0, z}, {x + side, 0, z + side}, {x, 0, z + side}};
}

class ProgramDesign : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        m_program = std::make_unique<ProgramHostScope>();
        // The program's own resource managers over its checked-in data: the stairs make their
        // model there.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_TRUE(source && *source);
        SetProgramFolder(FromNativePath(source));
        App::CreateResourceManagers();
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        // The ground in cells of 8 inches, which the outlines' rays meet.
        settings->TerrainResIndex = 2;
        Settle();
    }
    void TearDown() override
    {
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        settings.reset();
        App::DestroyResourceManagers();
        m_program.reset();
        LogFixture::TearDown();
    }
    // Runs frames until nothing is left to rebuild.
    void Settle()
    {
        for (int k = 0; k < 3; ++k) {
            ++FrameCount;
            scene->Update();
        }
    }
    // Every vertex of the lot at the height, as a ground shaping leaves it.
    void RaiseGround(float height)
    {
        Terrain* terrain = scene->GetTerrain();
        ASSERT_NE(terrain, nullptr);
        for (int r = 0; r < terrain->VertexCountZ(); ++r)
            for (int c = 0; c < terrain->VertexCountX(); ++c)
                terrain->HeightAt(c, r) = height;
        terrain->UpdateBounds();
    }
    Patio* AddPatio(float x, float z, float height, float elevation)
    {
        auto* patio = static_cast<Patio*>(App::CreateControl(ClassIds::Patio));
        patio->InitFromPoints(Square(x, z, 240), {0, 0, 0, 0});
        patio->Height = height;
        patio->Elevation = elevation;
        scene->AddObject(patio);
        Settle();
        return patio;
    }
    Object* AddFence(const std::vector<Vec3>& points)
    {
        auto* fence = static_cast<Object*>(App::CreateControl(ClassIds::Fence));
        fence->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line),
                                         false);
        scene->AddObject(fence);
        Settle();
        return fence;
    }

    std::unique_ptr<ProgramHostScope> m_program;
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
};

} // namespace

// The issue's own case: a patio of height 2 at elevation 6 on ground raised to 10 has its top at
// 18, the lowest ground under it plus its height and elevation.
TEST_F(ProgramDesign, APatioStandsOnTheGroundUnderIt)
{
    struct Case
    {
        float ground, height, elevation, top;
    } cases[] = {
        {10, 2, 6, 18},
        {0, 2, 6, 8},
        {-4, 3, 1, 0},
    };
    float x = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground);
        RaiseGround(c.ground);
        Settle();
        const Patio* patio = AddPatio(x, 300, c.height, c.elevation);
        x += 600;
        EXPECT_FLOAT_EQ(patio->GetTopElevation(), c.top);
    }
}

// Stairs of the default flight (elevation 36, the total rise found by probing where they land)
// stand on the ground under their top edge: on ground at 10 their top edge lies at 46 and the
// flight reaches down to the ground at 10, six steps of 6.
TEST_F(ProgramDesign, StairsStandOnTheGroundUnderThem)
{
    struct Case
    {
        float ground, bottom, top;
    } cases[] = {{10, 10, 46}, {0, 0, 36}, {-6, -6, 30}};
    float x = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground);
        RaiseGround(c.ground);
        Settle();
        PatioStairs::InitDefaultProps();
        auto* stairs = static_cast<PatioStairs*>(App::CreateControl(ClassIds::PatioStairs));
        const std::vector<Vec3> line{{x, 0, 1500}, {x + 96, 0, 1500}};
        stairs->InitFromPoints(line, {0, 0}, false, PatioStairs::DefaultProps());
        scene->AddObject(stairs);
        Settle();
        x += 600;
        const Box3 box = stairs->GetBounds3D();
        ASSERT_FALSE(Box3IsEmpty(box));
        EXPECT_NEAR(box.minY, c.bottom, 0.05f);
        EXPECT_NEAR(box.maxY, c.top, 0.05f);
        EXPECT_NEAR(stairs->GetTopElevation(), c.top, 0.05f);
        EXPECT_EQ(stairs->StepCount, 6);
    }
}

// A figure-eight region of height 12 and taper 100, added to the design or opened with it,
// changes no ground; the same region drawn as a square raises the ground inside it by 12.
TEST_F(ProgramDesign, ACrossedRegionChangesNoGround)
{
    const std::vector<Vec3> eight{{1200, 0, 1200}, {1440, 0, 1440}, {1440, 0, 1200}, {1200, 0, 1440}};
    struct Case
    {
        bool crossed, opened;
        float lobe;
    } cases[] = {{true, false, 0}, {true, true, 0}, {false, false, 12}, {false, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.crossed ? "crossed" : "square") << (c.opened ? ", opened" : ""));
        scene->NewDesign();
        Settle();
        auto* drawn = static_cast<Region*>(App::CreateControl(ClassIds::Region));
        drawn->InitFromOutline(c.crossed ? eight : Square(1200, 1200, 240), {0, 0, 0, 0}, nullptr);
        drawn->AddBorder = false;
        drawn->SetProperty(36, L"12");
        drawn->SetProperty(37, L"100");
        Region* region = drawn;
        if (c.opened) {
            PersistStream out;
            drawn->Save(out);
            App::DestroyControl(drawn);
            region = static_cast<Region*>(App::CreateControl(ClassIds::Region));
            PersistStream in(out.Text());
            region->Load(in);
        }
        scene->AddObject(region);
        Settle();
        const Terrain* terrain = scene->GetTerrain();
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(region->outlineSelfIntersects, c.crossed);
        EXPECT_NEAR(terrain->GetGridHeightAt({1320, 0, 1250}), c.lobe, 1e-3f);
        EXPECT_NEAR(terrain->GetGridHeightAt({1250, 0, 1320}), c.lobe, 1e-3f);
        EXPECT_NEAR(terrain->GetGridHeightAt({1000, 0, 1000}), 0.0f, 1e-3f) << "outside";
    }
}

// Outlines and fences probe what their mode names: the terrain alone (1), also what others build
// on (2), also what models stand on (3), the terrain and every other object (4); mode 5 stands
// at 0. Beyond the lot the ground is the plane at 0.
TEST_F(ProgramDesign, TheSurfaceUnderAnOutlineIsWhatItsModeProbes)
{
    RaiseGround(10);
    Settle();
    AddPatio(600, 600, 2, 6); // top at 18 over (600..840, 600..840)
    struct Case
    {
        float x, z;
        float byMode[5];
    } cases[] = {
        {720, 720, {10, 18, 18, 18, 0}},   // over the patio
        {1500, 1500, {10, 10, 10, 10, 0}}, // open ground
        {-500, 1500, {0, 0, 0, 0, 0}},     // beyond the lot
    };
    for (const Case& c : cases)
        for (int mode = 1; mode <= 5; ++mode)
            EXPECT_NEAR(SurfaceHeightForMode(c.x, c.z, mode, 0), c.byMode[mode - 1], 1e-3)
                << "mode " << mode << " at " << c.x << ", " << c.z;
}

// The shortcut of sampling holds exactly where every answer is 0: without a design, over level
// ground at 0 with nothing the mode probes. A fence is no surface for the ground modes; a patio
// is one for the modes that probe what others build on; raised ground is one for every mode.
// Where the shortcut is taken, the rays would have met nothing but 0.
TEST_F(ProgramDesign, SamplingTakesItsLevelShortcutOnlyOverLevelGround)
{
    const std::vector<std::pair<float, float>> probes = {{720, 720}, {100, 2900}, {1500, 1500}, {-300, 40}};
    auto check = [&](const char* state, const std::vector<std::pair<int, bool>>& level) {
        for (const auto& [mode, zero] : level) {
            EXPECT_EQ(SurfaceHeightIsZero(mode), zero) << state << ", mode " << mode;
            if (!SurfaceHeightIsZero(mode))
                continue;
            for (const auto& [x, z] : probes)
                EXPECT_EQ(SurfaceHeightForMode(x, z, mode, 0), 0.0f) << state << ", mode " << mode;
        }
    };
    check("a new design", {{0, true}, {1, true}, {2, true}, {3, true}, {5, true}});
    AddFence({{100, 0, 100}, {400, 0, 100}, {400, 0, 500}});
    check("with a fence", {{1, true}, {2, true}, {3, true}, {4, false}});
    AddPatio(600, 600, 2, 6);
    check("with a patio", {{1, true}, {2, false}, {3, false}, {4, false}, {5, true}});
    RaiseGround(10);
    Settle();
    check("on raised ground", {{1, false}, {2, false}, {3, false}, {4, false}, {5, true}});
    App::SetScene(nullptr);
    check("without a design", {{1, true}, {2, true}, {3, true}, {4, true}});
    App::SetScene(scene);
}

// A point picked in the plan with a drawing tool snaps to what the program offers: the first
// point of the outline being drawn (the tool's own offer, so a region closes on it) and the
// points of the design's outlines; the grid and the guides are off here.
TEST_F(ProgramDesign, PickedPointsSnapToTheToolsAndTheDesignsPoints)
{
    settings->SnapEnabled = true;
    settings->SnapTypes = SnapPoint;
    const Vec3 fenceStart{1203.5f, 0, 1811.25f}, regionStart{1161.7f, 0, 1603.9f};
    AddFence({fenceStart, {1403.5f, 0, 1761.25f}, {1403.5f, 0, 1861.25f}});
    ToolsPlanView plan({1290, 0, 1730}, 250, 400, 300);
    View& view = plan.view;
    auto* tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
    ToolMgr::SetCurrent(tools);
    tools->SetTool(34); // Add Region
    auto* region = dynamic_cast<AddShapeTool*>(tools->CurrentTool());
    ASSERT_NE(region, nullptr);
    region->points = {regionStart, {1301.3f, 0, 1597.1f}, {1290.8f, 0, 1690.6f}};
    region->pointValues = {0, 0, 0};
    const std::vector<Vec3> offered = {regionStart, region->points[1], region->points[2], fenceStart,
                                       {1403.5f, 0, 1761.25f}, {1403.5f, 0, 1861.25f}};

    RenderContext pick;
    view.FillPickContext(pick);
    auto screenOf = [&](const Vec3& p) {
        Vec2 s;
        ProjectPoint(p, s, pick.Viewport, pick.ViewProjection);
        return s;
    };
    auto pixels = [&](const Vec3& a, const Vec3& b) {
        const Vec2 sa = screenOf(a), sb = screenOf(b);
        return std::hypot(sa.x - sb.x, sa.y - sb.y);
    };
    struct Case
    {
        const char* what;
        Vec3 cursor; // where the mouse is, a little inside the outline near its point
        bool snaps;
        Vec3 onto;
    } cases[] = {
        {"the outline's first point", regionStart + Vec3{4, 0, 3}, true, regionStart},
        {"the fence's first point", fenceStart + Vec3{4, 0, 1}, true, fenceStart},
        {"open ground", {1300, 0, 1760}, false, {}},
    };
    const float tolerance = float(settings->SnapTolerance);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 s = screenOf(c.cursor);
        const int x = int(std::lround(s.x)), y = int(std::lround(s.y));
        for (const Vec3& p : offered) {
            if (!(c.snaps && p == c.onto)) {
                ASSERT_GT(pixels(c.cursor, p), tolerance + 2) << "another point is within reach";
            }
        }
        if (c.snaps) {
            ASSERT_LT(pixels(c.cursor, c.onto), tolerance / 2);
        }
        region->OnMouseMove(x, y);
        Vec3 picked{};
        const int screen[2] = {x, y};
        view.PickPoint(screen, picked, nullptr, int(region->GetPickFlags()), 2);
        const Vec3 expected = c.snaps ? c.onto : picked;
        EXPECT_FLOAT_EQ(region->cursorPoint.x, expected.x);
        EXPECT_FLOAT_EQ(region->cursorPoint.z, expected.z);
    }
    tools->SetTool(ToolMgr::kSelectTool);
}
