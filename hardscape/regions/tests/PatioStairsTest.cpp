#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/PersistStream.h"
#include "hardscape/regions/PatioStairs.h"
#include "objects/properties/PropList.h"
#include "render/DrawQueue.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<PatioStairs> StairsFlight(const std::vector<Vec3>& line, bool closed, float rise, float run, float total)
{
    auto stairs = std::make_unique<PatioStairs>();
    PatioStairs::InitDefaultProps();
    stairs->InitFromPoints(line, std::vector<int>(line.size(), 0), closed, PatioStairs::DefaultProps());
    stairs->AutoTotalRise = false;
    stairs->Rise = rise;
    stairs->Run = run;
    stairs->TotalRise = total;
    // The top edge stands the total rise above the ground, as high as the panel lets it.
    stairs->Elevation = std::clamp(total, 0.0f, 3600.0f);
    stairs->AdvFlags |= Object::AdvAbsoluteElevation;
    stairs->Rebuild();
    return stairs;
}

const std::vector<Vec3> kStairsLine{{0, 0, 0}, {48, 0, 0}};

// The thickness of the top tread: the top of the model less the lowest point of the treads
// standing under the top edge's first step.
float StairsTreadMeshCount(const PatioStairs& stairs)
{
    Part* root = stairs.GetModel()->Root();
    return root && root->children.Count() ? float(root->children[0]->meshes.Count()) : 0.0f;
}

} // namespace

TEST(PatioStairs, StepsFromTheTotalRise)
{
    struct Case
    {
        float total;
        int steps;
        float rise;
    } cases[] = {{36, 6, 6}, {35, 5, 7}, {35.005f, 5, 7.001f}, {35.02f, 6, 35.02f / 6}, {5, 1, 5}};
    for (const Case& c : cases) {
        auto stairs = StairsFlight(kStairsLine, false, 7, 11, c.total);
        EXPECT_EQ(stairs->StepCount, c.steps) << c.total;
        EXPECT_EQ(stairs->PlanOutlines.Count(), c.steps) << c.total;
        const Box3 box = stairs->GetBounds3D();
        ASSERT_FALSE(Box3IsEmpty(box));
        // The flight reaches from the top level down to the base, one rise per step.
        EXPECT_NEAR(box.maxY - box.minY, c.total, 0.2f) << c.total;
        EXPECT_NEAR(c.total / stairs->StepCount, c.rise, 1e-3f);
    }
}

TEST(PatioStairs, AutomaticRiseWithoutLandingIsOneStep)
{
    auto stairs = std::make_unique<PatioStairs>();
    PatioStairs::InitDefaultProps();
    stairs->InitFromPoints(kStairsLine, {0, 0}, false, PatioStairs::DefaultProps());
    EXPECT_TRUE(stairs->AutoTotalRise);
    EXPECT_TRUE(stairs->RiserUseDefault);
    EXPECT_EQ(stairs->Rise, 7.0f);
    EXPECT_EQ(stairs->Run, 11.0f);
    EXPECT_EQ(stairs->Elevation, 36.0f);
    stairs->Rebuild();
    EXPECT_EQ(stairs->StepCount, 1);
    // One step of the full rise.
    const Box3 box = stairs->GetBounds3D();
    ASSERT_FALSE(Box3IsEmpty(box));
    EXPECT_NEAR(box.maxY - box.minY, 7.0f, 0.2f);
}

TEST(PatioStairs, ModelPartsAndThickTreads)
{
    auto stairs = StairsFlight(kStairsLine, false, 7, 11, 36);
    Part* root = stairs->GetModel()->Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.Count(), 1);
    Part* tread = root->children[0];
    EXPECT_EQ(tread->name, L"Tread");
    ASSERT_EQ(tread->children.Count(), 1);
    EXPECT_EQ(tread->children[0]->name, L"Frame");
    EXPECT_TRUE(tread->children[0]->flags & 8);
    EXPECT_GT(StairsTreadMeshCount(*stairs), 0.0f);

    // Treads 8 thick on steps of 6 are 5.9 thick: the top tread's underside lies 5.9 below.
    stairs->TreadHeight = 8;
    stairs->Rebuild();
    float lowest = 1e9f, highest = -1e9f;
    Part* t = stairs->GetModel()->Root()->children[0];
    for (const ModelMesh* mesh : t->meshes)
        for (const MeshVertex& v : mesh->data->vertices)
            if (v.position.y > 30.05f) { // the top tread: the next one's top lies at 30
                lowest = std::min(lowest, v.position.y);
                highest = std::max(highest, v.position.y);
            }
    EXPECT_NEAR(highest - lowest, 5.9f, 1e-3f);
}

TEST(PatioStairs, OpenLWithStepsInsideIsLimited)
{
    // Legs of 30 along +x then +z; the steps go to the inner side of the corner.
    const std::vector<Vec3> ell{{0, 0, 0}, {30, 0, 0}, {30, 0, 30}};
    std::vector<int> counts;
    for (bool switchSides : {false, true}) {
        auto stairs = std::make_unique<PatioStairs>();
        PatioStairs::InitDefaultProps();
        stairs->InitFromPoints(ell, {0, 0, 0}, false, PatioStairs::DefaultProps());
        stairs->AutoTotalRise = false;
        stairs->TotalRise = 21;
        stairs->SwitchSides = switchSides;
        stairs->AdvFlags |= Object::AdvAbsoluteElevation;
        stairs->Rebuild();
        counts.push_back(stairs->StepCount);
    }
    // The inner side limits the flight to one step; the outer side keeps all three.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 3}));
}

TEST(PatioStairs, ValuesNoFlightCanHave)
{
    struct Case
    {
        float rise, run, total;
        bool built;
        int maxSteps;
    } cases[] = {{0, 0, 36, true, 9}, {7, 11, 1e9f, true, 86}, {7, 11, -10, false, 0}, {7, 11, 0, false, 0}};
    for (const Case& c : cases) {
        auto stairs = StairsFlight(kStairsLine, false, c.rise, c.run, c.total);
        EXPECT_EQ(stairs->Rise, c.rise);
        EXPECT_EQ(stairs->TotalRise, c.total);
        EXPECT_LE(stairs->StepCount, c.maxSteps);
        EXPECT_EQ(stairs->StepCount > 0, c.built) << c.total;
    }
}

TEST(PatioStairs, DesignKeys)
{
    auto stairs = StairsFlight(kStairsLine, false, 7, 11, 36);
    stairs->TreadType = 2;
    PersistStream out;
    stairs->Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=301"), std::wstring::npos);
    EXPECT_LT(text.find(L"Rise="), text.find(L"TreadOverhang="));
    {
        PersistStream in(text);
        PatioStairs back;
        back.Load(in);
        EXPECT_EQ(back.Rise, 7.0f);
        EXPECT_EQ(back.TreadType, 2);
        EXPECT_TRUE(back.RiserUseDefault);
    }
    PersistStream bare(L"Version=301\n");
    PatioStairs old;
    old.Load(bare);
    EXPECT_FALSE(old.RiserUseDefault);
    EXPECT_EQ(old.TreadHeight, 2.0f);
    EXPECT_EQ(old.Rise, 0.0f);
    old.Rebuild();
}

TEST(PatioStairs, DamagedLinesAndTreadsBuildWithinReach)
{
    auto flight = [](const std::vector<Vec3>& line, float treadHeight, float overhang) {
        auto stairs = std::make_unique<PatioStairs>();
        PatioStairs::InitDefaultProps();
        stairs->InitFromPoints(line, std::vector<int>(line.size(), 0), false, PatioStairs::DefaultProps());
        stairs->AutoTotalRise = false;
        stairs->TotalRise = 36;
        stairs->TreadHeight = treadHeight;
        stairs->TreadOverhang = overhang;
        stairs->AdvFlags |= Object::AdvAbsoluteElevation;
        stairs->Rebuild();
        return stairs;
    };
    // Treads beyond the panel's ranges build as its nearest limits; the stored values stay.
    struct Case
    {
        float treadHeight, overhang, asHeight, asOverhang;
    } cases[] = {{1e38f, 1e38f, 8, 8}, {-1e38f, -5.0f, 0.5f, 0}, {NAN, NAN, 2, 0}};
    for (const Case& c : cases) {
        auto odd = flight(kStairsLine, c.treadHeight, c.overhang);
        auto limit = flight(kStairsLine, c.asHeight, c.asOverhang);
        ASSERT_EQ(odd->StepCount, 6);
        const Box3 a = odd->GetBounds3D(), b = limit->GetBounds3D();
        for (auto [x, y] : {std::pair{a.minX, b.minX}, {a.minY, b.minY}, {a.minZ, b.minZ}, {a.maxX, b.maxX},
                            {a.maxY, b.maxY}, {a.maxZ, b.maxZ}})
            EXPECT_FLOAT_EQ(x, y) << c.treadHeight << " " << c.overhang;
        EXPECT_TRUE(odd->TreadHeight == c.treadHeight || (std::isnan(odd->TreadHeight) && std::isnan(c.treadHeight)));
    }
    // A line beyond any lot builds nothing.
    for (const std::vector<Vec3>& far : {std::vector<Vec3>{{0, 0, 0}, {-3e38f, 0, 0}},
                                         std::vector<Vec3>{{0, 0, 0}, {2e6f, 0, 0}}}) {
        auto stairs = flight(far, 2, 0);
        EXPECT_EQ(stairs->StepCount, 0);
        EXPECT_TRUE(Box3IsEmpty(stairs->GetBounds3D()));
    }
}

TEST(PatioStairs, MadeFromAnOutlineKeepOnlyItsFirstCurveAndTheirOwnTreadPictures)
{
    Shape source;
    source.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {120, 0, 0}, {120, 0, 120}, {0, 0, 120}}, {0, 0, 0, 0}, true);
    auto* hole = new Curve;
    const std::vector<Vec3> inner{{40, 0, 40}, {80, 0, 40}, {80, 0, 80}};
    const int lines[] = {0, 0, 0};
    hole->SetPoints(inner, lines, true);
    source.curves.push_back(hole);
    PatioStairs::InitDefaultProps();
    PropList defaults = PatioStairs::DefaultProps();
    defaults.Find(51)->value = L"data\\retwall\\other.jpg";
    defaults.SetFloat(39, 5);
    PatioStairs stairs;
    stairs.InitFromShape(source, &defaults);
    ASSERT_EQ(stairs.GetShape()->curves.size(), 1u);
    EXPECT_TRUE(stairs.GetShape()->curves[0]->closed);
    EXPECT_EQ(stairs.Rise, 5.0f);
    EXPECT_EQ(stairs.Run, 11.0f);
    EXPECT_EQ(stairs.treadMaterial.texture, std::wstring(PatioStairs::kTreadTexture));
    EXPECT_EQ(stairs.riserMaterial.texture, std::wstring(PatioStairs::kRiserTexture));
}

// Six steps of 7 from a top edge at 36: one ribbon a step in the material's plan line style,
// an inch over the top of the stairs, sorted by its height under the plan camera; no ribbon for
// the style "no line".
TEST(PatioStairs, PlanStepLinesTakeTheMaterialsLineStyle)
{
    RenderContext view = OnePixelPlanView(1.0f);
    view.eye = {0, 500, 0};
    ActivatePlanView(view);
    struct Case
    {
        int type;
        uint32_t colour;
        size_t lines;
    } cases[] = {{1, 0xFF0000FFu, 6}, {3, 0xFF00FF00u, 6}, {0, 0xFF0000FFu, 0}};
    for (const Case& c : cases) {
        auto stairs = StairsFlight(kStairsLine, false, 7, 11, 36);
        ASSERT_EQ(stairs->StepCount, 6);
        ASSERT_FLOAT_EQ(stairs->TopHeight, 36.0f);
        stairs->material.PlanLineStyle.type = c.type;
        stairs->material.PlanLineStyle.width = 2.0f;
        stairs->material.PlanLineStyle.color = c.colour;
        DrawQueue::Clear();
        stairs->Draw();
        size_t lines = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items()) {
            if (item.colour != c.colour)
                continue;
            ++lines;
            EXPECT_FLOAT_EQ(item.value, 500.0f - 37.0f);
            ASSERT_FALSE(item.points.empty());
            for (const Vec3& p : item.points)
                EXPECT_FLOAT_EQ(p.y, 37.0f);
        }
        EXPECT_EQ(lines, c.lines) << c.type;
    }
    DrawQueue::Clear();
    ShapeViewState::Current() = ShapeViewState();
    RenderContext::Activate(nullptr);
}

// A move by no number leaves the stairs where they were, up and across.
TEST(PatioStairs, NonFiniteMovesChangeNothing)
{
    const float nan = std::nanf("");
    for (auto [offset, heightOnly] : {std::pair{Vec3{0, nan, 0}, true}, std::pair{Vec3{0, INFINITY, 0}, true},
                                      std::pair{Vec3{nan, 0, 4}, false}}) {
        PatioStairs::InitDefaultProps();
        PatioStairs stairs;
        stairs.InitFromPoints(kStairsLine, {0, 0}, false, PatioStairs::DefaultProps());
        stairs.Elevation = 18.0f;
        Mat4 placed = kIdentityMatrix;
        Mat4Translate(placed, 30, 0, 40);
        stairs.SetTransform(placed);
        stairs.Translate(placed, {0, 0, 0}, offset, heightOnly, false);
        EXPECT_EQ(stairs.Elevation, 18.0f) << offset.x << " " << offset.y;
        EXPECT_EQ(stairs.GetTransform().m[12], 30.0f);
        EXPECT_EQ(stairs.GetTransform().m[14], 40.0f);
    }
}

// A Ctrl-drag sets the elevation from where the drag began: within 6 of 0 with snapping it is
// exactly 0, and it stops at 3600 either way; an ordinary drag moves the line, not the height.
TEST(PatioStairs, VerticalDragsSnapToTheGroundAndStopAt3600)
{
    struct Case
    {
        float start, dy;
        bool snap;
        float elevation;
    } cases[] = {{20, -15, true, 0}, {20, -15, false, 5}, {0, -5.5f, true, 0}, {0, 6, true, 6},
                 {3000, 900, false, 3600}, {-3000, -900, true, -3600}};
    for (const Case& c : cases) {
        PatioStairs::InitDefaultProps();
        PatioStairs stairs;
        stairs.InitFromPoints(kStairsLine, {0, 0}, false, PatioStairs::DefaultProps());
        stairs.Translate(kIdentityMatrix, {0, c.start, 0}, {0, c.dy, 0}, true, c.snap);
        EXPECT_EQ(stairs.Elevation, c.elevation) << c.start << " " << c.dy << " " << c.snap;
        EXPECT_EQ(stairs.GetTransform().m[13], 0.0f);
    }
    PatioStairs stairs;
    stairs.InitFromPoints(kStairsLine, {0, 0}, false, PatioStairs::DefaultProps());
    stairs.Translate(kIdentityMatrix, {0, 36, 0}, {10, 0, -4}, false, true);
    EXPECT_EQ(stairs.Elevation, 36.0f);
    EXPECT_EQ(stairs.GetTransform().m[12], 10.0f);
    EXPECT_EQ(stairs.GetTransform().m[14], -4.0f);
}

// Mirroring turns an open line's drawing sense around, so the steps change sides with it unless
// the flight switches sides; a closed flight steps all around and keeps its side.
TEST(PatioStairs, MirroringAnOpenFlightSwitchesItsSides)
{
    Mat4 mirror = kIdentityMatrix;
    mirror.m[0] = -1.0f;
    for (bool closed : {false, true}) {
        PatioStairs::InitDefaultProps();
        PatioStairs stairs;
        stairs.InitFromPoints({{0, 0, 0}, {48, 0, 0}, {48, 0, 48}}, {0, 0, 0}, closed, PatioStairs::DefaultProps());
        ASSERT_FALSE(stairs.SwitchSides);
        stairs.TransformShape(mirror);
        EXPECT_EQ(stairs.SwitchSides, !closed) << closed;
    }
}

// Unticking "Closed" leaves the first curve only, then opens it where it began; landing probes
// pass through.
TEST(PatioStairs, OpeningKeepsTheFirstCurveAndProbesPassThrough)
{
    PatioStairs::InitDefaultProps();
    PatioStairs stairs;
    stairs.InitFromPoints({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}, {0, 0, 120}}, {0, 0, 0, 0}, true,
                          PatioStairs::DefaultProps());
    auto* hole = new Curve;
    const std::vector<Vec3> inner{{40, 0, 40}, {80, 0, 40}, {80, 0, 80}};
    const int lines[] = {0, 0, 0};
    hole->SetPoints(inner, lines, true);
    stairs.GetShape()->curves.push_back(hole);
    std::wstring closed;
    stairs.GetProperty(44, closed);
    EXPECT_EQ(closed, L"1");
    stairs.SetProperty(44, L"0");
    ASSERT_EQ(stairs.GetShape()->curves.size(), 1u);
    EXPECT_FALSE(stairs.GetShape()->curves[0]->closed);
    // Opened, the line still runs along all four sides: the first corner again at its end.
    const Curve& line = *stairs.GetShape()->curves[0];
    ASSERT_EQ(line.points.size(), 5u);
    EXPECT_EQ(line.points[4].position.x, line.points[0].position.x);
    EXPECT_EQ(line.points[4].position.z, line.points[0].position.z);
    stairs.GetProperty(44, closed);
    EXPECT_EQ(closed, L"0");

    PickQuery query;
    for (int mode : {0, 1, 5, 6, 7}) {
        PickQuery::Init(query, {0, 100, 0}, {0, -100, 0}, 0, nullptr, nullptr, nullptr, mode);
        EXPECT_EQ(stairs.IsPickable(query), mode != 6) << mode;
    }
}
