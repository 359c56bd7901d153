// The bird flock's frame with 200 perches offered and 16 birds choosing, landing and leaving
// over a design of 400 boxes, beside the bare 12 rays of 1200 in that one perch evaluation
// casts; the fish of ten ponds, six in each, swimming a frame.
#include "animation/Bird.h"
#include "animation/BirdFlock.h"
#include "animation/BirdPerch.h"
#include "animation/PondFish.h"
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/Host.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "document/SuperFileMgr.h"
#include "objects/Object.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "water/pools/Pond.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

namespace {
// An object that is nothing but its box: the bounds it reports and the solid a ray meets are both
// m_box, so a pick against it costs one box test.
class WildlifeBenchBox : public Object
{
public:
    explicit WildlifeBenchBox(Box3 b) : m_box(b) {}
    Box3 GetBounds3D() const override { return m_box; }
    void IntersectRay(PickQuery& q) override
    {
        // The box test writes the point of entry here. The recorded distance is measured from
        // q.Start to that point, while the normal is straight up whichever side was struck.
        Vec3 entry;
        if (RayIntersectBox(m_box, q.Start, q.Dir, q.Length, &entry))
            PickQuery::RecordHit(q, this, entry, {0, 1, 0}, Length(entry - q.Start), -1, 0);
    }

private:
    Box3 m_box;
};

// Simulation time stands still until a benchmark adds step to now, so each iteration decides how
// far the birds or fish see time move.
struct WildlifeBenchClock : FakeRenderHost
{
    float now = 100, step = 1.0f / 30;
    float SimulationTime() override { return now; }
    float FrameStep() override { return step; }
};

struct WildlifeBenchDesign
{
    WildlifeBenchDesign()
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(6000, 6000);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        for (int k = 0; k < 400; ++k) {
            // The remainders scatter the boxes in the same way on each run. For k = 1, x is 2019 +
            // 10 = 2029 and z is 4429 + 10 = 4439. The largest corner possible is 5899 + 10 + 40 =
            // 5949, inside the lot of 6000.
            const float x = float(k * 7919 % 5900) + 10, z = float(k * 104729 % 5900) + 10;
            boxes.push_back(std::make_unique<WildlifeBenchBox>(Box3{x, 0, z, x + 40, 60, z + 40}));
            scene->AddObject(boxes.back().get());
        }
        // These frames let the scene take in the 400 new boxes before the timed loop begins.
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        BirdFlock& flock = scene->GetBirdFlock();
        for (int k = 0; k < 200; ++k) {
            auto perch = std::make_unique<BirdPerch>();
            // The same remainders with 30 in place of 10 put perch k at the middle of the top of
            // box k: box 1 spans x 2029 to 2069 and its perch is at 2049, 60 high. Boxes 200 to
            // 399 have no perch.
            perch->position = {float(k * 7919 % 5900) + 30, 60, float(k * 104729 % 5900) + 30};
            perch->baseAngle = float(k) * 0.37f;
            flock.perches.push_back(std::move(perch));
        }
        for (int k = 0; k < 16; ++k) {
            auto bird = std::make_unique<Bird>(flock);
            bird->kind = k % 3;
            bird->state = Bird::kWaiting;
            // The wait ends at the present time, so it is already over when the timed loop has
            // moved the clock by its first step.
            bird->stateEnd = clock.now;
            flock.birds.push_back(std::move(bird));
        }
    }
    ~WildlifeBenchDesign()
    {
        // The scene was given bare pointers to the boxes, so they must leave it here, before the
        // vector that owns them is destroyed after this body.
        scene->GetBirdFlock().birds.clear();
        scene->GetBirdFlock().perches.clear();
        for (auto& box : boxes)
            scene->RemoveObject(box.get());
        App::SetScene(nullptr);
    }
    WildlifeBenchClock clock;
    // Declared after clock, so it is destroyed first and the host is never left pointing at a dead
    // clock.
    ScopedHost<RenderHost> guard{clock};
    Settings settings;
    Scene* scene;
    std::vector<std::unique_ptr<WildlifeBenchBox>> boxes;
};

void BM_BirdFlockUpdate(benchmark::State& state)
{
    WildlifeBenchDesign design;
    BirdFlock& flock = design.scene->GetBirdFlock();
    for (auto _ : state) {
        // The flock keeps its state between iterations, so these are successive frames of one run
        // and not the same frame repeated.
        design.clock.now += design.clock.step;
        flock.Update();
    }
}
BENCHMARK(BM_BirdFlockUpdate)->Unit(benchmark::kMicrosecond);

void BM_TwelveRaysOf1200(benchmark::State& state)
{
    WildlifeBenchDesign design;
    const Vec3 at = design.scene->GetBirdFlock().perches[7]->position;
    for (auto _ : state) {
        for (int k = 0; k < 12; ++k) {
            // The step is a twelfth of a full turn, 30 degrees. Each ray rises at 45 degrees, and
            // its direction is about 0.99 long, so the near end lies about 2 from the perch and
            // clear of the box top under it.
            const float a = float(k) * 0.5235988f;
            const Vec3 d = {std::sin(a) * 0.7f, 0.7f, std::cos(a) * 0.7f};
            PickQuery q;
            PickQuery::Init(q, at + d * 1200.0f, at + d * 2.0f, 0x90001u, nullptr, nullptr, nullptr, 3);
            design.scene->PickRay(q);
            benchmark::DoNotOptimize(q.Hit);
        }
    }
}
BENCHMARK(BM_TwelveRaysOf1200)->Unit(benchmark::kMicrosecond);

// Ten ponds of 240 in, each with the six fish of the most wildlife, over the shipped fish.
struct WildlifeBenchPonds
{
    WildlifeBenchPonds()
    {
        // Without the variable the program folder is the current directory, and the fish are then
        // looked for there.
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        SetProgramFolder(FromNativePath(source && *source ? source : "."));
        App::InitDefaultFolders();
        SuperFileMgr::Create();
        Pond::InitDefaultProps();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        // A new design starts at Medium: the most wildlife puts six fish in each.
        Settings::Current()->WildlifeAmt = 3;
        scene->GetTerrain()->SetLotSize(6000, 6000);
        for (int k = 0; k < 10; ++k) {
            // Two rows of five: pond 7 has x = 300 + 2 * 1000 = 2300 and z = 600 + 1 * 2000 =
            // 2600. At 240 wide, no two ponds touch.
            const float x = 300 + float(k % 5) * 1000, z = 600 + float(k / 5) * 2000;
            auto* pond = static_cast<Pond*>(App::CreateControl(Pond::kClassId));
            const std::vector<Vec3> points = {{x, 0, z}, {x + 240, 0, z}, {x + 240, 0, z + 240}, {x, 0, z + 240}};
            pond->InitFromTool(points, std::vector<int>(points.size(), 0), Pond::DefaultProps());
            pond->rockBorder = false;
            scene->AddObject(pond);
            ponds.push_back(pond);
        }
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        for (Pond* pond : ponds)
            pond->OnWalkthroughStart();
    }
    ~WildlifeBenchPonds()
    {
        App::SetScene(nullptr);
        SuperFileMgr::Destroy();
    }
    WildlifeBenchClock clock;
    ScopedHost<RenderHost> guard{clock};
    Settings settings;
    Scene* scene;
    std::vector<Pond*> ponds;
};

void BM_PondFishUpdate(benchmark::State& state)
{
    WildlifeBenchPonds design;
    size_t fish = 0;
    for (Pond* pond : design.ponds)
        fish += pond->fish ? pond->fish->fish.size() : 0;
    // An error set before the loop makes the library run no iterations, so the loop does not
    // follow a null pond->fish when the count falls short.
    if (fish != 60)
        state.SkipWithError(("the ten ponds hold " + std::to_string(fish) + " fish, not six each").c_str());
    for (auto _ : state) {
        design.clock.now += design.clock.step;
        for (Pond* pond : design.ponds)
            pond->fish->Update();
    }
    state.counters["fish"] = double(fish);
}
BENCHMARK(BM_PondFishUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
