// Outlines of a million points added to a design build in a few seconds and without a block of
// hundreds of megabytes (the sanitizer's allocator ends the test on one above 256 MB).
#include "core/MathConst.h"
#include "core/OutlineDetail.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/walls/Edging.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentStrip.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/Region.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "water/pools/Pond.h"
#include "water/pools/Pool.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr int kPoints = 1000000;

// A ring of a million points 0.19 apart (further than the 0.1 below which neighbours merge),
// around the middle of the lot.
std::vector<Vec3> MillionPointRing()
{
    std::vector<Vec3> points;
    points.reserve(kPoints);
    constexpr double kRadius = 30000.0;
    for (int i = 0; i < kPoints; ++i) {
        const double t = double(i) / kPoints * 2.0 * kPi;
        points.push_back({float(1500.0 + kRadius * std::cos(t)), 0.0f, float(1500.0 + kRadius * std::sin(t))});
    }
    return points;
}

// A ring of radius 1400 inside the lot whose points step out and in by 3 inches in turn: half
// a million teeth, each edge nearly along a radius across the whole surface inside.
std::vector<Vec3> MillionPointZigzag(int count = kPoints)
{
    std::vector<Vec3> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count * 2.0 * kPi;
        const double radius = i % 2 ? 1403.0 : 1400.0;
        points.push_back({float(1500.0 + radius * std::cos(t)), 0.0f, float(1500.0 + radius * std::sin(t))});
    }
    return points;
}

size_t TriangleCount(const Object& object)
{
    std::vector<Model*> models;
    object.GetModels(models);
    std::vector<const Part*> parts;
    for (const Model* model : models)
        if (model && model->Root())
            parts.push_back(model->Root());
    size_t count = 0;
    while (!parts.empty()) {
        const Part* part = parts.back();
        parts.pop_back();
        for (const ModelMesh* mesh : part->meshes)
            count += mesh->data ? size_t(mesh->data->IndexCount()) / 3 : 0;
        for (const Part* child : part->children)
            parts.push_back(child);
    }
    return count;
}

class MillionPointOutline : public DesignFixture
{
protected:
    // Adds the object and runs the design's frames until it is built; the processor seconds
    // they took (the machine's other work does not count).
    double AddAndSettle(Object* object)
    {
        const auto cpu = [] {
            timespec t{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
        };
        const double start = cpu();
        scene->AddObject(object);
        Settle();
        return cpu() - start;
    }
};

// Outlines of half a million teeth are refused: each builder cut or swept them for minutes, or
// asked for blocks of gigabytes. The object keeps its outline; the user is told once.
class MillionPointZigzagOutline : public MillionPointOutline
{
protected:
    struct Design : BoxRecordingDesignHost<>
    {
        Scene* OpenDesign() override { return App::GetScene(); }
    };

    void SetUp() override
    {
        MillionPointOutline::SetUp();
        m_guard.emplace(design);
    }
    void TearDown() override
    {
        m_guard.reset();
        MillionPointOutline::TearDown();
    }

    // Settles the object twice over (a second change of the same outline tells no more) and
    // checks the refusal: within the time, told once, the outline whole.
    void ExpectRefused(Object* object)
    {
        EXPECT_LT(AddAndSettle(object), 10.0);
        object->MarkChanged(1);
        Settle();
        EXPECT_EQ(design.boxes, std::vector<int>{kOutlineTooDetailedMessage});
        EXPECT_EQ(design.arguments, std::vector<std::wstring>{L"5000"});
        const Shape* shape = object->GetShape();
        ASSERT_TRUE(shape && !shape->curves.empty() && shape->curves[0]);
        EXPECT_EQ(shape->curves[0]->points.size(), size_t(kPoints));
    }

    Design design;
    std::optional<ScopedHost<DesignHost>> m_guard;
};

} // namespace


TEST_F(MillionPointOutline, ARegionBuildsItsSurface)
{
    auto* region = static_cast<Region*>(App::CreateControl(Region::kClassId));
    region->InitFromOutline(MillionPointRing(), std::vector<int>(kPoints, 0), nullptr);
    // Its surface lies on the ground's tiles; the outline is found clean, not crossing itself.
    // About 8.6 s alone here; the bound leaves room for a slower processor.
    EXPECT_LT(AddAndSettle(region), 15.0);
    EXPECT_FALSE(region->outlineSelfIntersects);
}

TEST_F(MillionPointOutline, APatioBuildsItsTop)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(MillionPointRing(), std::vector<int>(kPoints, 0));
    EXPECT_LT(AddAndSettle(patio), 15.0);
    EXPECT_GT(TriangleCount(*patio), 0u);
}


TEST_F(MillionPointOutline, AnAccentLaysItsSurfaceOnTheGround)
{
    auto* accent = static_cast<AccentShape*>(App::CreateControl(AccentShape::kClassId));
    accent->InitFromPoints(MillionPointRing(), std::vector<int>(kPoints, 0));
    EXPECT_LT(AddAndSettle(accent), 15.0);
    EXPECT_FALSE(accent->SelfIntersecting);
    size_t triangles = 0;
    for (const ModelMesh* mesh : accent->OwnMeshes)
        triangles += mesh && mesh->data ? size_t(mesh->data->IndexCount()) / 3 : 0;
    EXPECT_GT(triangles, 0u);
}

// The risers and the frame are strips of a million quads each, welded whole: about 9 processor
// seconds here with the machine loaded, a quarter of them the weld's look-ups.
TEST_F(MillionPointOutline, StairsAroundARingBuildTheirSteps)
{
    auto* stairs = static_cast<PatioStairs*>(App::CreateControl(PatioStairs::kClassId));
    PatioStairs::InitDefaultProps();
    stairs->InitFromPoints(MillionPointRing(), std::vector<int>(kPoints, 0), true, PatioStairs::DefaultProps());
    stairs->AutoTotalRise = false;
    stairs->TotalRise = 14;
    stairs->Rise = 7;
    EXPECT_LT(AddAndSettle(stairs), 15.0);
    // Two steps of 7 down from the top.
    EXPECT_EQ(stairs->StepCount, 2);
    EXPECT_GT(TriangleCount(*stairs), 0u);
}

TEST_F(MillionPointZigzagOutline, ARegionIsRefused)
{
    auto* region = static_cast<Region*>(App::CreateControl(Region::kClassId));
    region->InitFromOutline(MillionPointZigzag(), std::vector<int>(kPoints, 0), nullptr);
    ExpectRefused(region);
    EXPECT_TRUE(region->outlineTooDetailed);
    EXPECT_TRUE(region->groundTiles.empty());
    EXPECT_TRUE(region->borderMeshes.empty());
}

TEST_F(MillionPointZigzagOutline, APatioIsRefused)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(MillionPointZigzag(), std::vector<int>(kPoints, 0));
    ExpectRefused(patio);
    EXPECT_EQ(TriangleCount(*patio), 0u);
}

TEST_F(MillionPointZigzagOutline, AnAccentIsRefused)
{
    auto* accent = static_cast<AccentShape*>(App::CreateControl(AccentShape::kClassId));
    accent->InitFromPoints(MillionPointZigzag(), std::vector<int>(kPoints, 0));
    ExpectRefused(accent);
    EXPECT_TRUE(accent->OwnMeshes.Empty());
}

TEST_F(MillionPointZigzagOutline, AnAccentStripIsRefused)
{
    auto* strip = static_cast<AccentStrip*>(App::CreateControl(AccentStrip::kClassId));
    strip->InitFromPoints(MillionPointZigzag(), std::vector<int>(kPoints, 0), true);
    ExpectRefused(strip);
    EXPECT_TRUE(strip->OwnMeshes.Empty());
    EXPECT_TRUE(strip->StripMeshes.Empty());
}

TEST_F(MillionPointZigzagOutline, StairsAreRefused)
{
    auto* stairs = static_cast<PatioStairs*>(App::CreateControl(PatioStairs::kClassId));
    PatioStairs::InitDefaultProps();
    stairs->InitFromPoints(MillionPointZigzag(), std::vector<int>(kPoints, 0), true, PatioStairs::DefaultProps());
    ExpectRefused(stairs);
    EXPECT_EQ(TriangleCount(*stairs), 0u);
}

// A deck and a pond (a region with water and rocks) along the same teeth.
TEST_F(MillionPointZigzagOutline, ADeckIsRefused)
{
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, MillionPointZigzag(), std::vector<int>(kPoints, 0), true);
    auto* deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
    deck->InitFromShape(outline, Deck::kClassId, true);
    ExpectRefused(deck);
    EXPECT_EQ(TriangleCount(*deck), 0u);
}

TEST_F(MillionPointZigzagOutline, APondIsRefused)
{
    Pond::InitDefaultProps();
    auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
    pond->InitFromTool(MillionPointZigzag(), std::vector<int>(kPoints, 0), Pond::DefaultProps());
    ExpectRefused(pond);
    EXPECT_TRUE(pond->outlineTooDetailed);
    EXPECT_TRUE(pond->groundTiles.empty());
}

TEST_F(MillionPointZigzagOutline, APoolIsRefused)
{
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, MillionPointZigzag(), std::vector<int>(kPoints, 0), true);
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    pool->TakeShape(outline, Pool::kClassId);
    ExpectRefused(pool);
    EXPECT_EQ(TriangleCount(*pool), 0u);
}

TEST_F(MillionPointZigzagOutline, AClosedEdgingIsRefused)
{
    auto* edging = static_cast<Edging*>(App::CreateControl(Edging::kClassId));
    edging->InitFromPoints(MillionPointZigzag(), std::vector<int>(kPoints, 0), true);
    ExpectRefused(edging);
    EXPECT_EQ(TriangleCount(*edging), 0u);
}

// As many inward teeth as are built (five thousand): each object builds them in a few seconds and
// tells nothing.
constexpr int kLimitPoints = 10000;

TEST_F(MillionPointZigzagOutline, ARegionAtTheLimitBuilds)
{
    auto* region = static_cast<Region*>(App::CreateControl(Region::kClassId));
    region->InitFromOutline(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), nullptr);
    EXPECT_LT(AddAndSettle(region), 10.0);
    EXPECT_FALSE(region->outlineTooDetailed);
    EXPECT_FALSE(region->groundTiles.empty());
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, APatioAtTheLimitBuilds)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0));
    EXPECT_LT(AddAndSettle(patio), 10.0);
    EXPECT_GT(TriangleCount(*patio), 0u);
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, AnAccentAtTheLimitBuilds)
{
    auto* accent = static_cast<AccentShape*>(App::CreateControl(AccentShape::kClassId));
    accent->InitFromPoints(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0));
    EXPECT_LT(AddAndSettle(accent), 10.0);
    EXPECT_FALSE(accent->OwnMeshes.Empty());
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, AnAccentStripAtTheLimitBuilds)
{
    auto* strip = static_cast<AccentStrip*>(App::CreateControl(AccentStrip::kClassId));
    strip->InitFromPoints(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), true);
    EXPECT_LT(AddAndSettle(strip), 10.0);
    EXPECT_FALSE(strip->OwnMeshes.Empty());
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, StairsAtTheLimitBuild)
{
    auto* stairs = static_cast<PatioStairs*>(App::CreateControl(PatioStairs::kClassId));
    PatioStairs::InitDefaultProps();
    stairs->InitFromPoints(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), true,
                           PatioStairs::DefaultProps());
    EXPECT_LT(AddAndSettle(stairs), 10.0);
    EXPECT_GT(TriangleCount(*stairs), 0u);
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, ADeckAtTheLimitBuilds)
{
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), true);
    auto* deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
    deck->InitFromShape(outline, Deck::kClassId, true);
    EXPECT_LT(AddAndSettle(deck), 10.0);
    EXPECT_GT(TriangleCount(*deck), 0u);
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, APondAtTheLimitBuilds)
{
    Pond::InitDefaultProps();
    auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
    pond->InitFromTool(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), Pond::DefaultProps());
    EXPECT_LT(AddAndSettle(pond), 10.0);
    EXPECT_FALSE(pond->outlineTooDetailed);
    EXPECT_FALSE(pond->groundTiles.empty());
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, APoolAtTheLimitBuilds)
{
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), true);
    auto* pool = static_cast<Pool*>(App::CreateControl(Pool::kClassId));
    pool->TakeShape(outline, Pool::kClassId);
    EXPECT_LT(AddAndSettle(pool), 10.0);
    EXPECT_GT(TriangleCount(*pool), 0u);
    EXPECT_TRUE(design.boxes.empty());
}

TEST_F(MillionPointZigzagOutline, AClosedEdgingAtTheLimitBuilds)
{
    auto* edging = static_cast<Edging*>(App::CreateControl(Edging::kClassId));
    edging->InitFromPoints(MillionPointZigzag(kLimitPoints), std::vector<int>(kLimitPoints, 0), true);
    EXPECT_LT(AddAndSettle(edging), 10.0);
    EXPECT_GT(TriangleCount(*edging), 0u);
    EXPECT_TRUE(design.boxes.empty());
}
