// Pool seats and stairs: the host pool search, the heights the builders give a seat and the
// steps of a flight, the class tables, the keys, moving and the panels' enable rules.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "core/PickQuery.h"
#include "shape/Curve.h"
#include "shape/tests/PlanView.h"
#include "shape/kernels/MeshBoolean.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/Terrain.h"
#include "terrain/VertexRect.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolSeatBuilder.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolCalcResults.h"
#include "water/pools/PoolWater.h"

#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Answers OpenDesign with whichever scene it was given. The pointer is public so that a test can
// switch the open design midway, as the shipped style test does once it has loaded its own scene.
struct SeatDesignHost : FakeDesignHost
{
    explicit SeatDesignHost(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    Scene* open;
};

// Corners run from (x0, z0) along x first, then along z, at height 0. This is the reverse of the
// normal-up order that BuildStairStep is handed in OneStepIsItsOutlineGrownByTheRunsAbove, so the
// seat and stairs builders get outlines wound the other way.
std::vector<Vec3> SeatRect(float x0, float z0, float x1, float z1)
{
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
}

// A pool set up by hand as the pool pass leaves it: its top, its deepest floor less one, its
// perimeter and interior solid.
void SeatHostValues(Pool& pool, const std::vector<Vec3>& outline, float top, float floor)
{
    // A floor at -60 is stored as -61. Tests that expect a body to end 1 below the floor, such as
    // -61 or -49, are measuring against this value.
    const float floorLessOne = floor - 1.0f;
    pool.topElevation = top;
    pool.floorLessOne = floorLessOne;
    float perimeter = 0;
    // The index wraps, so the closing edge counts too: the 480 square comes to 1920 and the 600
    // square to 2400. Those two sums decide the tie in HostPoolSearch.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec3& a = outline[i];
        const Vec3& b = outline[(i + 1) % outline.size()];
        perimeter += std::hypot(b.x - a.x, b.z - a.z);
    }
    pool.perimeter = perimeter;
    // The host search skips a pool that has no interior solid, so every pool made by hand needs
    // this one. It reaches from 1 below the floor to 0.5 above the top, for example from -61 to
    // 0.5 for a pool with its top at 0 and its floor at -60.
    pool.interiorSolid = std::make_unique<OutlineBsp>();
    pool.interiorSolid->BuildFrom3D(outline, floorLessOne, top + 0.5f, false, 0.05f);
}

// The range starts inverted, so when no vertex matches, lo stays 1e9 and hi stays -1e9. A test
// that finds no mesh of the wanted kind then fails its height check instead of passing on a
// plausible 0.
struct SeatHeights
{
    float lo = 1e9f, hi = -1e9f;
};

// Gives the lowest and highest vertex among the meshes of one material kind, or among all meshes
// when kind is 0. Null meshes and meshes without data are passed over. Positions are read as
// stored, without the part's transform, so the lift of a seat on the ground does not show here and
// is checked apart.
SeatHeights SeatMeshHeights(const std::vector<ModelMesh*>& meshes, uint32_t kind)
{
    SeatHeights h;
    for (const ModelMesh* m : meshes)
        if (m && m->data && (kind == 0 || m->material.type == kind))
            for (const MeshVertex& v : m->data->vertices) {
                h.lo = std::min(h.lo, v.position.y);
                h.hi = std::max(h.hi, v.position.y);
            }
    return h;
}

// Finds a key only at the start of a line, so Depth cannot match inside a longer key. The result
// is the position of the line break before the key, or npos. A key on the very first line has no
// break before it and is not found.
size_t SeatKeyAt(const std::wstring& text, const wchar_t* key, size_t from = 0)
{
    return text.find(std::wstring(L"\n") + key + L"=", from);
}

// Scene for the builder and object tests. Some tests call the builders directly with a bare shape
// through BuildSeat and BuildStairs, others create real controls; both look for their host pool in
// the design that the installed host reports as open.
class PoolSeatScene : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        // The base fixture has to be set up first, because the host is given its scene here.
        host = std::make_unique<SeatDesignHost>(scene);
        guard = std::make_unique<ScopedHost<DesignHost>>(*host);
    }
    void TearDown() override
    {
        // The host is uninstalled before the base fixture takes the scene down, so nothing can ask
        // for an open design that is already going away.
        guard.reset();
        DesignFixture::TearDown();
    }
    // Adds a pool without running the pool pass. The pass's results are filled in by
    // SeatHostValues, so a test can choose top and floor freely, such as top 6 over floor -60.
    Pool* AddPool(const std::vector<Vec3>& outline, float top, float floor)
    {
        auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
        Shape drawn;
        // One zero for each point makes every point a corner, so the outline keeps its straight
        // edges.
        drawn.SetFromPoints(kIdentityMatrix, outline, std::vector<int>(outline.size(), 0), true);
        pool->AssignShape(drawn, 0, nullptr);
        scene->AddObject(pool);
        // Written last, so that neither assigning the shape nor joining the scene can replace the
        // values set by hand.
        SeatHostValues(*pool, outline, top, floor);
        return pool;
    }
    void RaiseGround(float height)
    {
        Terrain* terrain = scene->GetTerrain();
        // An ASSERT in a helper leaves only the helper, not the test that called it, and it needs
        // a function returning void.
        ASSERT_NE(terrain, nullptr);
        for (int r = 0; r < terrain->VertexCountZ(); ++r)
            for (int c = 0; c < terrain->VertexCountX(); ++c)
                terrain->HeightAt(c, r) = height;
        // The heights were written straight into the vertices, so the bounds and the tiles have to
        // be brought up to date by hand before anything asks for the ground's height.
        terrain->UpdateBounds();
        terrain->BuildTilesParallel(VertexRect{0, 0, terrain->VertexCountX(), terrain->VertexCountZ()}, false);
    }
    // The builders are handed a bare shape with no object behind it to rebuild it, so it is
    // rebuilt here before use.
    static void SeatShape(Shape& shape, const std::vector<Vec3>& outline)
    {
        shape.SetFromPoints(kIdentityMatrix, outline, std::vector<int>(outline.size(), 0), true);
        shape.Rebuild(0, 0.0f);
    }
    // Holds what a builder returns and what it fills in through its reference parameters. The
    // closed flags start as true, so a test that finds them false knows the builder cleared them;
    // host and solid start as null for the opposite reason. Meshes hands out borrowed pointers,
    // good only as long as the model is.
    struct SeatBuild
    {
        float result = 0;
        Pool* host = nullptr;
        std::unique_ptr<Model> model;
        std::vector<std::vector<Vec3>> lines, edges;
        bool linesClosed = true, edgesClosed = true;
        std::unique_ptr<MeshBoolean> solid;
        std::vector<ModelMesh*> Meshes() const
        {
            std::vector<ModelMesh*> out;
            // A build without a model or root gives an empty list, which SeatMeshHeights turns
            // into its inverted range.
            if (model && model->Root())
                model->Root()->CollectMeshes(out, true, 0);
            return out;
        }
    };
    // Gives the body, the coping and the band different material types, so that the meshes of one
    // build can be told apart afterwards. The seat helper uses 7 for the body and the stairs
    // helper 8, while coping is 2 and band is 3 in both.
    static PoolSeatMaterials SeatRecord(uint32_t bodyKind)
    {
        PoolSeatMaterials record;
        record.materials.surface.type = bodyKind;
        record.materials.coping.type = 2;
        record.materials.band.type = 3;
        return record;
    }
    // Runs the seat builder on an outline in plan. Only the outline and the depth vary; the host
    // pool is not passed in but found by the builder, which reports it through b.host.
    SeatBuild BuildSeat(const std::vector<Vec3>& outline, float depth)
    {
        SeatBuild b;
        b.model = std::make_unique<Model>();
        b.model->ResetParts();
        Shape shape;
        SeatShape(shape, outline);
        PoolSeatMaterials record = SeatRecord(7);
        b.result = BuildPoolSeat(record, shape, *b.model, true, 6, true, false, 6, depth, b.host, b.lines,
                                 b.linesClosed, b.edges, b.edgesClosed, b.solid, true);
        return b;
    }
    // The stairs counterpart of BuildSeat, with the same fixed options. Rise is the drop from one
    // step to the next and run is how far each step grows beyond the one above it, on every side.
    SeatBuild BuildStairs(const std::vector<Vec3>& outline, float rise, float run, int steps, float depth)
    {
        SeatBuild b;
        b.model = std::make_unique<Model>();
        b.model->ResetParts();
        Shape shape;
        SeatShape(shape, outline);
        PoolSeatMaterials record = SeatRecord(8);
        b.result = BuildPoolStairs(record, shape, *b.model, true, 6, true, false, 6, rise, run, steps, depth, b.host,
                                   b.lines, b.linesClosed, b.edges, b.edgesClosed, b.solid, true);
        return b;
    }
    // The guard is built over *host, so it is declared after it: members are destroyed in reverse
    // order and the guard goes first.
    std::unique_ptr<SeatDesignHost> host;
    std::unique_ptr<ScopedHost<DesignHost>> guard;
};

} // namespace

TEST_F(PoolSeatScene, HostPoolSearch)
{
    // Two pools that both hold the seat: the higher top wins.
    Pool* low = AddPool(SeatRect(0, 0, 480, 480), 0, -60);
    // The larger square also has the larger perimeter, 2400 against 1920. If perimeter were
    // weighed before height, low would win here.
    Pool* high = AddPool(SeatRect(0, 0, 600, 600), 6, -60);
    const std::vector<Vec3> seat = SeatRect(100, 100, 200, 200);
    EXPECT_EQ(FindHostPool(seat, {low, high}), high);
    // Tops within 0.1: the smaller perimeter wins, in either order.
    high->topElevation = 0.05f;
    EXPECT_EQ(FindHostPool(seat, {low, high}), low);
    EXPECT_EQ(FindHostPool(seat, {high, low}), low);
    // A pool holding only some of the points is taken only when none holds all of them.
    Pool* part = AddPool(SeatRect(150, 0, 900, 900), 24, -60);
    EXPECT_EQ(FindHostPool(seat, {part, low, high}), low);
    EXPECT_EQ(FindHostPool(seat, {part}), part);
    // A pool without an interior solid is skipped.
    low->interiorSolid.reset();
    high->interiorSolid.reset();
    EXPECT_EQ(FindHostPool(seat, {low, high, part}), part);
    // Not one of these points lies in the pool, so there is no partial match to fall back on and
    // the answer is null.
    EXPECT_EQ(FindHostPool(SeatRect(2000, 2000, 2100, 2100), {part}), nullptr);
}

TEST_F(PoolSeatScene, SeatInAPool)
{
    AddPool(SeatRect(0, 0, 480, 480), 0, -60);
    // The seat sits in the pool's corner with two sides on the walls. Its top is the pool's top
    // less the depth, 0 - 18 = -18, and its bottom is the lower of 1 below that top and 1 below
    // the pool's floor.
    SeatBuild b = BuildSeat(SeatRect(0, 0, 120, 60), 18);
    ASSERT_NE(b.host, nullptr);
    // A hosted seat returns 0, whereas one on the ground returns a height, as the next test shows.
    EXPECT_FLOAT_EQ(b.result, 0.0f);
    const SeatHeights body = SeatMeshHeights(b.Meshes(), 7);
    EXPECT_NEAR(body.hi, -18.0f, 1e-3f) << "the top 18 below the pool's";
    EXPECT_NEAR(body.lo, -61.0f, 1e-3f) << "down to min(-19, -61)";
    ASSERT_NE(b.solid, nullptr) << "a hosted seat keeps its solid";
    // The seat's polygons are the second operand of the boolean, with ids from kSecondOperandId
    // upwards. The pool calculation test relies on the same layout, where the first operand is
    // empty between calculations.
    ASSERT_NE(b.solid->second.head, nullptr);
    EXPECT_GE(b.solid->second.head->id, MeshBoolean::kSecondOperandId);
    for (const std::vector<Vec3>& line : b.lines)
        for (const Vec3& p : line)
            EXPECT_NEAR(p.y, -18.0f, 1e-3f);
}

TEST_F(PoolSeatScene, SeatOnTheGround)
{
    RaiseGround(10);
    struct Case
    {
        float depth, top, result;
        bool lifted;
    };
    // Depth 18: max(10 - 18, 10 + 1) = 11; -0.5: 10.5; -2 (<= -1): 12, not lifted, result 10.
    for (const Case& c : {Case{18, 11, 12, true}, Case{-0.5f, 10.5f, 11.5f, true}, Case{-2, 12, 10, false}}) {
        // The outline lies where no pool was added, so the builder takes the ground branch.
        SeatBuild b = BuildSeat(SeatRect(600, 600, 720, 660), c.depth);
        EXPECT_EQ(b.host, nullptr);
        EXPECT_NEAR(b.result, c.result, 1e-3f) << c.depth;
        EXPECT_NEAR(SeatMeshHeights(b.Meshes(), 7).hi, c.top, 1e-3f) << c.depth;
        // Kind 0 takes in the coping and the band as well, so no mesh of any kind may reach below
        // the ground at 10.
        EXPECT_NEAR(SeatMeshHeights(b.Meshes(), 0).lo, 10.0f, 1e-3f) << c.depth << ": the body stands on the ground";
        // Element 13 of the root's local matrix is its translation in y. The mesh heights above
        // leave it out, so it has to be checked separately.
        const float lift = b.model->Root()->local.m[13];
        EXPECT_FLOAT_EQ(lift, c.lifted ? 1.0f : 0.0f) << c.depth;
        EXPECT_EQ(b.solid, nullptr) << "no solid without a host";
    }
}

TEST_F(PoolSeatScene, StairsStepsDownToTheFloor)
{
    AddPool(SeatRect(0, 0, 480, 480), 0, -48);
    // A rise of 12 from a top step at -12 puts the tops at -12, -24 and -36. The third step then
    // ends at -48, exactly on the pool's floor, and being the last it is carried 1 further down.
    SeatBuild b = BuildStairs(SeatRect(100, 0, 220, 36), 12, 12, 3, 12);
    ASSERT_NE(b.host, nullptr);
    EXPECT_FLOAT_EQ(b.result, 0.0f);
    std::vector<ModelMesh*> meshes = b.Meshes();
    const SeatHeights body = SeatMeshHeights(meshes, 8);
    EXPECT_NEAR(body.hi, -12.0f, 1e-3f);
    EXPECT_NEAR(body.lo, -49.0f, 1e-3f) << "the last step ends at min(-48, -48) - 1";
    // The steps' top outlines: as drawn, grown by 12, grown by 24.
    ASSERT_GE(b.lines.size(), 3u);
    std::vector<std::pair<float, float>> widths; // (top, plan width in x)
    for (const std::vector<Vec3>& line : b.lines) {
        if (line.empty())
            continue;
        float x0 = 1e9f, x1 = -1e9f;
        for (const Vec3& p : line) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
        }
        // Each outline is level, so the height of its first point stands for all of it.
        widths.push_back({line.front().y, x1 - x0});
    }
    // Several outlines may lie at one height, so the widest is taken. If there is none at that
    // height the width is 0 and the check fails.
    auto widthAt = [&](float y) {
        float w = 0;
        for (auto& [top, width] : widths)
            if (std::fabs(top - y) < 1e-3f)
                w = std::max(w, width);
        return w;
    };
    // Each run of 12 is added on both sides, so the width in x grows by 24 a step: 120, then 144,
    // then 168.
    EXPECT_NEAR(widthAt(-12), 120, 0.05f);
    EXPECT_NEAR(widthAt(-24), 144, 0.05f);
    EXPECT_NEAR(widthAt(-36), 168, 0.05f);
    // The step parts are merged into the root.
    EXPECT_TRUE(b.model->Root()->children.Empty());
    ASSERT_NE(b.solid, nullptr);
}

TEST_F(PoolSeatScene, StairsThatBuildNothing)
{
    AddPool(SeatRect(0, 0, 480, 480), 0, -48);
    struct Case
    {
        float rise;
        int steps;
        float depth;
    };
    // No steps; a top step less than 0.5 above the floor at -48 (0.2 above it), whatever its
    // rise: none reaches below the pool.
    for (const Case& c : {Case{12, 0, 12}, Case{12, 3, 47.8f}, Case{6, 3, 47.8f}}) {
        // With a depth of 47.8 the top step would lie at -47.8, only 0.2 above the floor. Trying
        // rises of 12 and 6 shows that it is the top step's height that decides and not where the
        // later steps would fall.
        SeatBuild b = BuildStairs(SeatRect(100, 0, 220, 36), c.rise, 12, c.steps, c.depth);
        EXPECT_TRUE(b.Meshes().empty()) << c.rise << " " << c.depth;
        EXPECT_EQ(b.solid, nullptr);
        // The flags were true before the call, so false means that the builder set them even
        // though it built nothing.
        EXPECT_FALSE(b.linesClosed);
        EXPECT_FALSE(b.edgesClosed);
    }
}

TEST_F(PoolSeatScene, OneStepIsItsOutlineGrownByTheRunsAbove)
{
    PoolSeatMaterials record = SeatRecord(8);
    Model model;
    model.ResetParts();
    Part& part = *model.Root();
    // The step's body is collected in this mesh, while its coping goes to the part. That is why
    // the heights below are read from solid and the coping is looked for in part.meshes.
    Mesh solid;
    std::vector<std::vector<Vec3>> lines, edges;
    // Turned with its normal up, as the builder hands it on.
    const std::vector<Vec3> drawn = {{100, 0, 0}, {100, 0, 36}, {220, 0, 36}, {220, 0, 0}};
    // The second step of a flight from -12, 12 further out, from -24 down to -36.
    std::unique_ptr<OutlineBsp> tree =
        BuildStairStep(record, part, solid, 12, -24, -36, -48, -12, drawn, std::vector<uint8_t>(4, 1), lines, edges, {});
    // The grown outline runs from x = 88 to 232. Of the two points tried on the tree at the end, x
    // = 90 is inside it though outside the drawn outline, and x = 300 is beyond it. Only a
    // difference between the two answers is asked for, so the check does not depend on which
    // answer stands for inside.
    ASSERT_NE(tree, nullptr);
    ASSERT_FALSE(lines.empty());
    float x0 = 1e9f, x1 = -1e9f;
    for (const Vec3& p : lines.front()) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        EXPECT_FLOAT_EQ(p.y, -24.0f);
    }
    // The drawn width of 120 with a run of 12 added at either end.
    EXPECT_NEAR(x1 - x0, 144.0f, 0.05f);
    float lo = 1e9f, hi = -1e9f;
    for (const MeshVertex& v : solid.Vertices()) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    EXPECT_FLOAT_EQ(hi, -24.0f);
    // This step stops at its own bottom, -36. The flight goes on below it to the floor at -48, so
    // it does not get the extra 1 that the last step of a flight has.
    EXPECT_FLOAT_EQ(lo, -36.0f);
    EXPECT_FALSE(part.meshes.Empty()) << "its coping";
    // The tree cuts the steps below it: inside the grown outline, not beyond it.
    EXPECT_TRUE(tree->ContainsPoint(Vec2{90, 20}) != tree->ContainsPoint(Vec2{300, 20}));

    // An empty outline gets no coping.
    Model bare;
    bare.ResetParts();
    std::vector<std::vector<Vec3>> none;
    // With no outline points there is nothing to follow, so no mesh may be added and none of the
    // line lists may grow. The same list is passed for both outputs, since both must stay empty.
    BuildStepCoping(record, *bare.Root(), {}, {}, -24, -36, {}, none, none);
    EXPECT_TRUE(bare.Root()->meshes.Empty());
    EXPECT_TRUE(none.empty());
}

TEST_F(PoolSeatScene, AHugeStepCountWithoutRiseBuildsTwelveSteps)
{
    AddPool(SeatRect(0, 0, 480, 480), 0, -48);
    // With no rise every step has the same top at -12, so the flight never gets down to the floor
    // and only the limit on the step count can end the loop.
    SeatBuild b = BuildStairs(SeatRect(100, 0, 220, 36), 0, 1, 2000000000, 12);
    int tops = 0;
    for (const std::vector<Vec3>& line : b.lines)
        if (!line.empty())
            ++tops;
    EXPECT_LE(tops, 2 * kPoolStairsMaxSteps) << "each step's outline and its coping outline at most";
    // The upper bound alone would also hold for a flight that built nothing.
    EXPECT_GT(tops, 0);
}

// A flight builds in bounded time whatever its rise: of nothing (a record without one, or with 0,
// which the builder may still be handed), tiny or huge, with every step count its row offers.
// Twelve steps of a round outline of 144 points, each step's coping cut by every step above it,
// took half a second (eight in the fuzzing build), now about a tenth.
TEST_F(PoolSeatScene, AFlightOfAnyRiseAndStepCountBuildsInBoundedTime)
{
    AddPool(SeatRect(0, 0, 480, 480), 0, -48);
    // An ellipse 200 by 120 about the centre of the pool, well inside it, so every build has a
    // host. The last point is not a copy of the first, because the outline is closed.
    std::vector<Vec3> round;
    for (int i = 0; i < 144; ++i) {
        const float a = 6.2831853f * float(i) / 144;
        round.push_back({240 + 100 * std::cos(a), 0, 240 + 60 * std::sin(a)});
    }
    // Rises of 0 and 1e-30 never bring the flight to the floor, and 1e30 passes it with the first
    // step. A rise of 4 gets there with the twelfth: from a top at 0, twelve drops of 4 end at
    // -48.
    for (float rise : {0.0f, 1e-30f, 4.0f, 1e30f}) {
        for (int steps = 1; steps <= kPoolStairsMaxSteps; ++steps) {
            timespec start{}, end{};
            // This clock counts only this thread's processor time, so a busy machine or a wait
            // does not push the figure over the limit.
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
            SeatBuild b = BuildStairs(round, rise, 4, steps, 0);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            // The nanosecond difference may be negative when a second boundary was crossed; adding
            // it to the whole seconds still gives the right time. From 1 s 900 ms to 2 s 100 ms it
            // is 1 - 0.8 = 0.2.
            const double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
            EXPECT_LT(seconds, 0.25) << "rise " << rise << ", " << steps << " steps";
            // A builder that gave up at once would keep within any time limit, so there must be
            // something built as well.
            EXPECT_FALSE(b.Meshes().empty()) << "rise " << rise << ", " << steps << " steps";
        }
    }
}

TEST_F(PoolSeatScene, NewSeatInAPool)
{
    // The class table must be filled before the seat is made, because InitFromTool takes values
    // such as the depth of 12 from it.
    PoolSeat::InitDefaultProps();
    Pool* pool = AddPool(SeatRect(0, 0, 480, 480), 0, -60);
    // This seat is never added to the scene. It still finds the pool through the open design, and
    // the test has to delete it at the end.
    auto* seat = static_cast<PoolSeat*>(App::CreateControl(PoolSeat::kClassId));
    seat->InitFromTool(SeatRect(0, 0, 120, 60), {0, 0, 0, 0});
    EXPECT_FLOAT_EQ(seat->Depth, 12.0f);
    EXPECT_TRUE(seat->UsePoolMaterial);
    pool->finishMaterial.material3D.texture = L"data\\washes\\solid78.jpg";
    seat->Rebuild();
    EXPECT_EQ(seat->ResolveHost(), pool);
    std::vector<ModelMesh*> meshes;
    seat->GetModel()->Root()->CollectMeshes(meshes, true, 0);
    EXPECT_NEAR(SeatMeshHeights(meshes, 7).hi, -12.0f, 1e-3f);
    // Rebuilding moves the outline itself to the seat's top, not just the model.
    EXPECT_NEAR(seat->Outline().poly.points.front().y, -12.0f, 1e-3f);
    // Dragged up 300 from Depth 12: 0; down 300: 240; undone with the saved point: 12.
    const Mat4 m = seat->GetTransform();
    // The transform and the pivot are saved once and used for every drag, and the pivot's y
    // carries the depth at the start. Each drag is measured from there: 12 - 300 is held at 0, 12
    // + 300 is held at 240, and no movement gives 12 again, whatever the drag before it left.
    const Vec3 handle = seat->GetMovePivot();
    EXPECT_FLOAT_EQ(handle.y, 12.0f);
    seat->Translate(m, handle, {0, 300, 0}, true);
    EXPECT_FLOAT_EQ(seat->Depth, 0.0f);
    seat->Translate(m, handle, {0, -300, 0}, true);
    EXPECT_FLOAT_EQ(seat->Depth, 240.0f);
    seat->Translate(m, handle, {0, 0, 0}, true);
    EXPECT_FLOAT_EQ(seat->Depth, 12.0f);
    // An open edit moves only the outline.
    seat->BeginEdit();
    // Row 37 is the depth in the seat's table. While the edit is open, Rebuild moves the outline
    // to -30 and leaves the model as it was, with its top at -12.
    seat->SetProperty(37, L"30");
    seat->Rebuild();
    EXPECT_NEAR(seat->Outline().poly.points.front().y, -30.0f, 1e-3f);
    // Collected afresh, so that the heights come from the model as it stands after the Rebuild
    // within the edit.
    meshes.clear();
    seat->GetModel()->Root()->CollectMeshes(meshes, true, 0);
    EXPECT_NEAR(SeatMeshHeights(meshes, 7).hi, -12.0f, 1e-3f) << "the body waits for the end of the edit";
    seat->EndEdit();
    delete seat;
}

// A click near a seat's edge offers the edge at its distance along the ray, as every surface is
// offered: a hit nearer along the ray keeps the click, and only with none is the seat taken there.
TEST_F(PoolSeatScene, ASeatsEdgeIsOfferedAtItsDistanceAlongTheRay)
{
    PoolSeat::InitDefaultProps();
    Pool* pool = AddPool(SeatRect(0, 0, 480, 480), 0, -60);
    auto* seat = static_cast<PoolSeat*>(App::CreateControl(PoolSeat::kClassId));
    seat->InitFromTool(SeatRect(0, 0, 120, 60), {0, 0, 0, 0});
    seat->Rebuild();
    // The view shows 4 inches to a pixel, so the 10 inches between the click and the edge come to
    // 2.5 pixels, near enough for the edge to be offered.
    RenderContext view = PlanViewFromAbove({130, 0, 30}, 4.0f);
    ActivatePlanView(view);
    // Ten inches beyond the seat's edge x = 120, at its middle z = 30: 2.5 pixels off its line.
    const Vec3 start{130, 1000, 30}, end{130, -1000, 30};
    PickQuery nearer;
    PickQuery::Init(nearer, start, end, 0, nullptr, nullptr, nullptr, 1);
    // The pool's hit at height 0 lies 1000 along the ray, which starts at y = 1000. The seat's top
    // is at -12, so its edge is offered at 1012 and must not replace it.
    ASSERT_TRUE(PickQuery::RecordHit(nearer, pool, {130, 0, 30}, {0, 1, 0}, 1000, -1, 0));
    seat->IntersectRay(nearer);
    EXPECT_EQ(nearer.HitObject, pool) << "the seat's edge lies 1012 along the ray, beyond the hit at 1000";
    PickQuery alone;
    PickQuery::Init(alone, start, end, 0, nullptr, nullptr, nullptr, 1);
    // The same ray with no earlier hit. Now the seat is taken, and the distance it records has to
    // agree with the point it records.
    seat->IntersectRay(alone);
    ASSERT_EQ(alone.HitObject, seat);
    EXPECT_NEAR(alone.HitDist, Length(alone.HitPoint - start), 1e-2f);
    EXPECT_GT(alone.HitDist, 1000.0f);
    // The active context and the current view are global and point at a local of this test, so
    // both are cleared before it goes out of scope.
    RenderContext::Activate(nullptr);
    ShapeViewState::Current().view = nullptr;
    delete seat;
}

TEST(PoolSeatTable, SeatClassDefaults)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolSeat::InitDefaultProps();
    const PropList& t = PoolSeat::DefaultProps();
    EXPECT_EQ(t.ValueOf(13), L"1");
    // The row holds more than this phrase, so it is searched for the phrase instead of compared
    // whole.
    EXPECT_NE(t.Find(11)->value.find(L"Add Pool Seat"), std::wstring::npos);
    EXPECT_EQ(t.ValueOf(16), L"data\\pool\\finish\\Pebble Sheen(R)-Arctic White.bmp");
    // Numbers are parsed before comparing, so the check does not depend on how many decimals the
    // table writes.
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(37).c_str(), nullptr), 12.0f);
    EXPECT_EQ(t.ValueOf(40), L"1");
    EXPECT_EQ(t.ValueOf(42), L"1");
    EXPECT_EQ(t.ValueOf(45), L"data\\pool\\tile\\Tile549.jpg");
    EXPECT_EQ(t.ValueOf(66), L"1");
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(67).c_str(), nullptr), 6.0f);
    EXPECT_EQ(t.ValueOf(69), L"0");
    EXPECT_EQ(t.ValueOf(70), L"data\\pool\\tile\\Tile703.jpg");
    EXPECT_EQ(t.ValueOf(80), L"1");
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(81).c_str(), nullptr), 6.0f);
}

TEST(PoolSeatTable, StairsClassDefaultsInOrder)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolStairs::InitDefaultProps();
    const PropList& t = PoolStairs::DefaultProps();
    EXPECT_NE(t.Find(11)->value.find(L"Add Pool Stairs"), std::wstring::npos);
    // The same id means different things in the two classes: row 37 is the depth for a seat, while
    // for stairs the depth is row 40.
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(37).c_str(), nullptr), 7.0f);
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(38).c_str(), nullptr), 12.0f);
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(40).c_str(), nullptr), 12.0f);
    EXPECT_EQ(t.ValueOf(39), L"3");
    EXPECT_EQ(t.ValueOf(45), L"1");
    EXPECT_EQ(t.ValueOf(48), L"data\\pool\\tile\\Tile549.jpg");
    EXPECT_EQ(t.ValueOf(73), L"data\\pool\\tile\\Tile703.jpg");
    EXPECT_EQ(t.ValueOf(83), L"1");
    EXPECT_FLOAT_EQ(std::wcstof(t.ValueOf(84).c_str(), nullptr), 6.0f);
    // Depth (40) stands before the number of steps (39).
    int depthAt = -1, stepsAt = -1, i = 0;
    for (const Prop& row : t) {
        if (row.id == 40)
            depthAt = i;
        if (row.id == 39)
            stepsAt = i;
        ++i;
    }
    EXPECT_LT(depthAt, stepsAt);
}

TEST(PoolSeatKeys, SeatKeysInOrderRoundTripAndMissing)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolSeat seat;
    // These three differ from what a missing key gives (0, false and true), so the values read
    // back below can only have come from the saved text.
    seat.Depth = 18;
    seat.AddTile = true;
    seat.UsePoolMaterial = false;
    PersistStream out;
    seat.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=101"), std::wstring::npos);
    size_t at = 0;
    for (const wchar_t* key : {L"Version", L"NosingSize", L"AddNosing", L"AddTile", L"TileSize", L"SingleTile",
                               L"SingleNosingTile", L"UsePoolMaterial", L"Depth"}) {
        // Each search starts where the last key was found, so a key that comes too early in the
        // text is missed and the test fails. Other keys may stand between the ones listed.
        const size_t next = SeatKeyAt(text, key, at);
        ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = next;
    }
    PoolSeat back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_FLOAT_EQ(back.Depth, 18);
    EXPECT_TRUE(back.AddTile);
    EXPECT_FALSE(back.UsePoolMaterial);
    PersistStream again;
    back.Save(again);
    // Comparing the whole text also covers the keys that are not checked one by one.
    EXPECT_EQ(again.Text(), text);

    // Missing keys: 0, false, false, 0, true, true, true, 0; no "Version": bare materials.
    PoolSeat bare;
    // One material line and no version. After loading, the plan and the 3D material must show the
    // same picture.
    PersistStream old(std::wstring(L"Material=data\\pool\\tile\\Tile549.jpg\n"));
    bare.Load(old);
    EXPECT_FLOAT_EQ(bare.NosingSize, 0);
    EXPECT_FALSE(bare.AddNosing);
    EXPECT_FALSE(bare.AddTile);
    EXPECT_FLOAT_EQ(bare.TileSize, 0);
    EXPECT_TRUE(bare.SingleTile);
    EXPECT_TRUE(bare.SingleNosingTile);
    EXPECT_TRUE(bare.UsePoolMaterial);
    // A missing depth reads as 0 and not as the 12 that a new seat gets from the class table.
    EXPECT_FLOAT_EQ(bare.Depth, 0);
    EXPECT_EQ(bare.finishMaterial.planMaterial.texture, bare.finishMaterial.material3D.texture);
}

TEST(PoolSeatKeys, StairsKeysInOrderAndMissing)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    PoolStairs stairs;
    // Values inside the rows' limits, so that loading gives them back unchanged.
    stairs.Rise = 6;
    stairs.Run = 14;
    stairs.NumSteps = 4;
    stairs.Depth = 12;
    PersistStream out;
    stairs.Save(out);
    const std::wstring text = out.Text();
    size_t at = 0;
    for (const wchar_t* key : {L"Version", L"UsePoolMaterial", L"Rise", L"Run", L"Depth", L"NumSteps"}) {
        const size_t next = SeatKeyAt(text, key, at);
        ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = next;
    }
    PoolStairs back;
    PersistStream in(text);
    back.Load(in);
    EXPECT_FLOAT_EQ(back.Rise, 6);
    EXPECT_FLOAT_EQ(back.Run, 14);
    EXPECT_EQ(back.NumSteps, 4);
    PersistStream again;
    back.Save(again);
    EXPECT_EQ(again.Text(), text);

    PoolStairs bare;
    PersistStream none(std::wstring(L"Version=101\n"));
    bare.Load(none);
    EXPECT_FLOAT_EQ(bare.Rise, 7) << "the rise new stairs get";
    // An absent run stays at 0, while a stored run of 1 is raised to 4, as the next test shows.
    EXPECT_FLOAT_EQ(bare.Run, 0);
    EXPECT_EQ(bare.NumSteps, 0);
}

// Rise and run are read within their rows' 4 to 36 (a rise of 0, or none, as new stairs have it),
// and the step count within 0 to 12: a flight
// read with a rise of nothing and two billion steps never reached the floor, laid out all twelve
// steps, each cut by every step above it, and took the better part of a second to build.
TEST(PoolSeatKeys, StairsKeysPastTheirRowsAreBroughtBackWhereTheyAreRead)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    const struct
    {
        const wchar_t *rise, *run, *steps;
        float wantRise, wantRun;
        int wantSteps;
    } cases[] = {
        {L"0", L"12", L"2000000000", 7, 12, 12},  {L"100", L"1", L"-5", 36, 4, 0},
        {L"1e-30", L"12", L"12", 4, 12, 12},      {L"nan", L"12", L"12", 7, 12, 12},
        {L"7", L"36.5", L"3", 7, 36, 3},          {L"-3", L"-2000000000", L"12", 4, 4, 12},
    };
    // Only a rise of 0 or NaN falls back to 7. Other values go to the nearest limit: 1e-30 and -3
    // become 4, and 100 becomes 36. A step count of -5 becomes 0 and two billion becomes 12.
    for (const auto& c : cases) {
        PoolStairs stairs;
        // These lines end in carriage return and line feed, where the other records here use a
        // line feed alone; Load has to take both.
        PersistStream in(std::wstring(L"Version=101\r\nUsePoolMaterial=1\r\nRise=") + c.rise + L"\r\nRun=" + c.run +
                         L"\r\nDepth=12\r\nNumSteps=" + c.steps + L"\r\n");
        stairs.Load(in);
        EXPECT_FLOAT_EQ(stairs.Rise, c.wantRise) << WideToUtf8(c.rise);
        EXPECT_FLOAT_EQ(stairs.Run, c.wantRun) << WideToUtf8(c.run);
        EXPECT_EQ(stairs.NumSteps, c.wantSteps) << WideToUtf8(c.steps);
    }

    // The record the fuzzer found, a damaged curve included: built in well under a tenth of a
    // second of its thread's processor time.
    const std::wstring record = L"Index=1\nMagic=2\nLayer=0\nVersion=101\nNosingSize=6\nAddNosing=1\nAddTile=1\n"
                                L"TileSize=6\nSingleTile=1\nSingleNosingTile=1\nUsePoolMaterial=1\nRise=0\nRun=12\n"
                                L"Depth=12\nNumSteps=2000000000\nXform=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1\nNumCurves=1\n"
                                L"Closed=1\nNumData=16\nNumPoints=4\nNumData2=4\nP0=0,0,0,0,500\nP1=120,0,0,0,501\n"
                                L"P2=120,0,60,0,502\nP3=0,0,60,0,50=1\nTileSize=6\nSi,0\nI1=0,120,0,0,120,0,0\n"
                                L"I2=0,120,0,60,100,0,60\nI3=0,0,0,60,0,0,60\n";
    PoolStairs stairs;
    PersistStream in(record);
    // Loading already brings the rise of 0 to 7 and the two billion steps to 12, so the Rebuild
    // timed below works with those. The time spent reading is not counted.
    stairs.Load(in);
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    stairs.Rebuild();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    const double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    EXPECT_LT(seconds, 0.1);
}

TEST(PoolSeatKeys, StairsKeepOnlyTheFirstCurve)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, SeatRect(0, 0, 240, 240), {0, 0, 0, 0}, true);
    Shape hole;
    hole.SetFromPoints(kIdentityMatrix, SeatRect(60, 60, 120, 120), {0, 0, 0, 0}, true);
    // The list holds raw pointers and hole keeps its own curve, so the second curve is a fresh
    // copy.
    drawn.curves.push_back(new Curve(*hole.curves[0]));
    PoolStairs stairs;
    stairs.AssignShape(drawn, 0, nullptr);
    // A flight has no use for holes: of the two curves drawn, only the outer one is kept.
    EXPECT_EQ(stairs.Outline().curves.size(), 1u);
}

TEST_F(PoolSeatScene, TheShippedStyleSetsASeatAndStairsIntoItsPool)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    // The environment must name the source tree, since the style is read from the data shipped in
    // it.
    ASSERT_TRUE(source);
    std::ifstream shipped(std::string(source) + "/data/pool/style/Pool Style1.sty", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(shipped)), {});
    ASSERT_GT(bytes.size(), 2u);
    std::wstring text;
    // The file is UTF-16 with the low byte first, and its two-byte order mark is skipped. The
    // bytes 41 00 give 0x41. Going through uint8_t keeps bytes from 0x80 upwards from being
    // sign-extended into the other half.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(wchar_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    const std::vector<Object*> objects = LoadIntoNewDesign(text);
    // From here on the host reports the loaded design, so the seat and the stairs look for their
    // pool there and not in the fixture's own scene.
    host->open = second;
    for (int k = 0; k < 4; ++k) {
        // The frame number moves on with each pass, so every Update is a new frame. The hosts are
        // asked for only after these passes.
        ++FrameCount;
        second->Update();
    }
    PoolSeat* seat = nullptr;
    PoolStairs* stairs = nullptr;
    bool water = false;
    for (Object* o : objects) {
        if (o && o->IsKindOf(PoolSeat::kClassId))
            seat = static_cast<PoolSeat*>(o);
        if (o && o->IsKindOf(PoolStairs::kClassId))
            stairs = static_cast<PoolStairs*>(o);
        water = water || (o && o->IsKindOf(PoolWater::kClassId));
    }
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(stairs, nullptr);
    EXPECT_TRUE(water);
    ASSERT_NE(seat->ResolveHost(), nullptr) << "the seat finds the style's pool";
    ASSERT_NE(stairs->ResolveHost(), nullptr);
    EXPECT_EQ(stairs->NumSteps, 3);
    std::vector<ModelMesh*> meshes;
    stairs->GetModel()->Root()->CollectMeshes(meshes, true, 0);
    const SeatHeights steps = SeatMeshHeights(meshes, PoolStairs::kBodyKind);
    // The style's pool stands on its decking, its top at 2, its floor 36 below.
    ASSERT_FLOAT_EQ(stairs->ResolveHost()->floorLessOne, -35.0f);
    EXPECT_NEAR(steps.hi, -10.0f, 1e-3f) << "the top step 12 below the pool's top";
    // The body ends on the floor itself and not 1 below it, unlike the flight in
    // StairsStepsDownToTheFloor, where the last counted step is the one that reaches the floor.
    EXPECT_NEAR(steps.lo, -34.0f, 1e-3f) << "two steps of 12 reach the floor; the third would start on it";
}

TEST_F(PoolSeatScene, ThePoolCalculationCutsBySeatSolidsAndKeepsThem)
{
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, SeatRect(0, 0, 240, 480), {0, 0, 0, 0}, true);
    pool->AssignShape(drawn, 0, nullptr);
    scene->AddObject(pool);
    // Here the pool pass itself sets the pool's values and solid; AddPool is not used because the
    // calculation is to run on a real pool.
    Settle();
    ASSERT_NE(pool->interiorSolid, nullptr);
    pool->Calculate();
    // The area without a seat, taken first as the figure to compare with.
    const float bare = pool->calcResults->finishArea;
    ASSERT_GT(bare, 0.0f);

    PoolSeat::InitDefaultProps();
    auto* seat = static_cast<PoolSeat*>(App::CreateControl(PoolSeat::kClassId));
    // The seat stands against the wall at x = 0, so it hides some of the finish on that wall.
    seat->InitFromTool(SeatRect(0, 120, 18, 360), {0, 0, 0, 0});
    scene->AddObject(seat);
    Settle();
    seat->Rebuild();
    ASSERT_EQ(seat->ResolveHost(), pool);
    ASSERT_NE(seat->solid, nullptr);
    pool->Calculate();
    EXPECT_NE(pool->calcResults->finishArea, bare) << "the seat's body counts, the finish it covers does not";
    // Whatever the calculation put in the first operand must be gone afterwards, and the seat's
    // own tree must still be there, so that the pool can be calculated again with the same seat.
    EXPECT_EQ(seat->solid->first.head, nullptr) << "the seat keeps only its own solid";
    EXPECT_NE(seat->solid->secondTree.root, nullptr);
}

TEST_F(PoolSeatScene, ASeatCountsOnlyDownToThePoolFloor)
{
    // A pool 36 deep; its seat's body reaches 1 below the floor, into the ground.
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, SeatRect(0, 0, 480, 480), {0, 0, 0, 0}, true);
    pool->AssignShape(drawn, 0, nullptr);
    scene->AddObject(pool);
    PoolSeat::InitDefaultProps();
    auto* seat = static_cast<PoolSeat*>(App::CreateControl(PoolSeat::kClassId));
    seat->InitFromTool(SeatRect(180, 200, 300, 260), {0, 0, 0, 0});
    seat->Depth = 12;
    seat->AddNosing = true;
    seat->NosingSize = 6;
    scene->AddObject(seat);
    Settle();
    ASSERT_FLOAT_EQ(pool->floorLessOne, -37.0f);
    ASSERT_EQ(seat->ResolveHost(), pool);
    std::vector<ModelMesh*> meshes;
    seat->GetModel()->Root()->CollectMeshes(meshes, true, 0);
    // The mesh does reach 1 below the floor at -36, which is what makes the area below worth
    // checking.
    ASSERT_NEAR(SeatMeshHeights(meshes, PoolSeat::kBodyKind).lo, -37.0f, 1e-3f);
    pool->Calculate();
    // Adds up the area of the seat's body kind. The top of 120 by 60 less 6 on each side is 108 x
    // 48 = 5184. The sides run from -12.5 to -36, so 360 x 23.5 = 8460, together 13644. Counting
    // down to the mesh's bottom at -37 would add 360, far more than the tolerance of 5.
    double body = 0;
    for (const MaterialAreaTable::Entry& e : pool->calcResults->queries.entries)
        if (e.materialId == PoolSeat::kBodyKind)
            for (const MaterialAreaTable::Row& r : e.rows)
                body += r.area;
    // The top inside the 6-inch nosing band, and the four sides from under the nosing's 0.5
    // lip down to the floor at -36: 108 x 48 + 360 x 23.5.
    EXPECT_NEAR(body, 108.0 * 48.0 + 360.0 * 23.5, 5.0);
}
