// The path of an animation sampled once (a 20-point spline at 30 samples a second), and one
// frame of 50 path animations beside 50 bare matrix products of the same count. One frame of 50
// turning animations that drive 500 objects in a design beside the floor of that frame: 500 bare
// matrix products and 500 moves in the spatial grid.
#include "animation/AnimObj.h"
#include "app/App.h"
#include "core/Host.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/ObjectTable.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "shape/Curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A path that advances 120 in x per point while z swings between -200 and 200 on a sine, so it
// bends all along; 20 points reach x = 2280.
std::unique_ptr<AnimObj> AnimObjBenchPath(int points)
{
    auto anim = std::make_unique<AnimObj>();
    anim->UsePath = true;
    std::vector<Vec3> at;
    for (int i = 0; i < points; ++i)
        at.push_back({float(i) * 120.0f, 0.0f, 200.0f * std::sin(float(i))});
    anim->Path().SetFromPoints(kIdentityMatrix, at, std::vector<int>(at.size(), 1), false);
    for (CurvePoint& p : anim->Path().curves[0]->points) {
        p.data[4] = 6;
        p.data[5] = p.data[6] = 1;
        p.data[3] = 0;
    }
    return anim;
}

void BM_BuildPathSamples(benchmark::State& state)
{
    auto anim = AnimObjBenchPath(20);
    for (auto _ : state) {
        // Rebuild is inside the timed loop, so the figure covers both calls.
        anim->Rebuild();
        anim->BuildPathSamples();
        benchmark::DoNotOptimize(anim->SamplePositions().data());
    }
    state.counters["samples"] = double(anim->SamplePositions().size());
}
BENCHMARK(BM_BuildPathSamples);

void BM_StepFiftyPaths(benchmark::State& state)
{
    SimDt = 1.0f / 30.0f;
    std::vector<std::unique_ptr<AnimObj>> anims;
    for (int i = 0; i < 50; ++i) {
        anims.push_back(AnimObjBenchPath(20));
        // Sampled before the timing starts, so the loop measures only the steps.
        anims.back()->BuildPathSamples();
    }
    for (auto _ : state)
        for (auto& anim : anims) {
            // Each step gets a fresh identity, so no matrix carries over from one animation to the
            // next.
            Mat4 m = kIdentityMatrix;
            anim->StepAlongPath(m);
            benchmark::DoNotOptimize(m);
        }
}
BENCHMARK(BM_StepFiftyPaths);

void BM_BareFiftyProducts(benchmark::State& state)
{
    Mat4 r = kIdentityMatrix;
    Mat4RotateY(r, 0.3f);
    for (auto _ : state)
        for (int i = 0; i < 50; ++i) {
            // One translation and two products stand for one animation's step; the translation
            // changes with i.
            Mat4 m = kIdentityMatrix;
            Mat4Translate(m, float(i), 0, 0);
            Mat4Multiply(m, r);
            Mat4Multiply(m, r);
            benchmark::DoNotOptimize(m);
        }
}
BENCHMARK(BM_BareFiftyProducts);

// A box that takes the matrix an animation hands it, filed in the object table as design
// objects are so that an animation finds it by handle.
class AnimObjBenchBox : public Object
{
public:
    explicit AnimObjBenchBox(Box3 b) : m_rest(b), m_box(b)
    {
        // The handle's two halves are copied into the object before the table adopts it, so that
        // it is filed under the handle just allocated.
        m_state |= StateAnimatable;
        const ObjectHandle handle = ObjectTable::AllocHandle();
        Index = handle.Index;
        Magic = handle.Magic;
        ObjectTable::AdoptControl(this);
    }
    Box3 GetBounds3D() const override { return m_box; }
    void GetPlacement(Mat4& out) const override { out = m_placement; }
    void SetPlacement(const Mat4& base, const Mat4& transform) override
    {
        // The placement is replaced, not added to, and the bounds come from the rest box each
        // time. Transforming the previous bounds instead would make them grow with each turn,
        // since a box around a turned box is larger.
        m_placement = base;
        Mat4Multiply(m_placement, transform);
        m_box = Mat4TransformBox(m_placement, m_rest);
    }

private:
    Box3 m_rest, m_box;
    Mat4 m_placement = kIdentityMatrix;
};

// 50 influence boxes of 200 x 200 inches on a lot of 6000, each over ten small boxes.
struct AnimObjBenchDesign
{
    AnimObjBenchDesign()
    {
        AnimObj::InitDefaultProps();
        SimTime = 100.0;
        SimDt = 1.0f / 30.0f;
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        scene->GetTerrain()->SetLotSize(6000, 6000);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        for (int a = 0; a < 50; ++a) {
            // Ten columns and five rows, 500 apart: a = 13 gives column 3, row 1, so x0 = 1700 and
            // z0 = 700. The influence boxes are 200 wide, which leaves gaps of 300, so no box lies
            // in two of them.
            const float x0 = float(a % 10) * 500 + 200, z0 = float(a / 10) * 500 + 200;
            for (int k = 0; k < 10; ++k) {
                // Two rows of five: k = 7 gives x = x0 + 82 and z = z0 + 100. The farthest edges
                // are x0 + 174 and z0 + 120, inside the influence box.
                const float x = x0 + float(k % 5) * 36 + 10, z = z0 + float(k / 5) * 60 + 40;
                boxes.push_back(new AnimObjBenchBox(Box3{x, 0, z, x + 20, 20, z + 20}));
                scene->AddObject(boxes.back());
            }
            auto* anim = static_cast<AnimObj*>(App::CreateControl(AnimObj::kClassId));
            anim->InitFromBox({x0 + 100, 0, z0 + 100}, {200, 0, 200});
            anim->RotateSpeed = {0, 90, 0};
            scene->AddObject(anim);
            anims.push_back(anim);
        }
        // The scene is updated for three frames with everything added before the first animation
        // is started.
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        // Counts only animations that did start; 50 with ten objects each make 500. The driven
        // counter shows the sum, so a run that drives fewer can be told apart.
        for (AnimObj* anim : anims)
            started += anim->Start() ? int(anim->DrivenObjects().size()) : 0;
    }
    ~AnimObjBenchDesign()
    {
        // Animations are stopped and removed while the boxes they drive still exist; the boxes are
        // destroyed after that.
        for (AnimObj* anim : anims) {
            anim->Stop();
            scene->RemoveObject(anim);
        }
        for (AnimObjBenchBox* box : boxes) {
            scene->RemoveObject(box);
            ObjectTable::DestroyControl(box);
        }
        App::SetScene(nullptr);
        // The clock is global, so it is put back to zero for the benchmarks that run after this
        // one.
        SimDt = 0;
        SimTime = 0;
    }
    FakeRenderHost renderHost;
    // Members are built in this order, so the host, its guard and the settings exist before the
    // constructor body uses the scene, and they outlast the destructor body.
    ScopedHost<RenderHost> guard{renderHost};
    Settings settings;
    Scene* scene = nullptr;
    std::vector<AnimObjBenchBox*> boxes;
    std::vector<AnimObj*> anims;
    int started = 0;
};

void BM_FiftyAnimationsDrive500(benchmark::State& state)
{
    AnimObjBenchDesign design;
    for (auto _ : state) {
        // The clock moves by 1/30 before each frame; with it standing still, each pass would ask
        // for the same moment.
        SimTime += SimDt;
        for (AnimObj* anim : design.anims)
            anim->UpdateFrame();
    }
    state.counters["driven"] = double(design.started);
}
BENCHMARK(BM_FiftyAnimationsDrive500)->Unit(benchmark::kMicrosecond);

// The floor: every driven object's placement and bounds as a bare product, and its move in the
// grid.
void BM_Bare500ProductsAndGridMoves(benchmark::State& state)
{
    // The same design is built so that the grid holds the same objects, but its animations are not
    // updated in the loop.
    AnimObjBenchDesign design;
    Mat4 r = kIdentityMatrix;
    Mat4RotateY(r, 0.05f);
    const Box3 rest{-10, 0, -10, 10, 20, 10};
    for (auto _ : state) {
        for (AnimObjBenchBox* box : design.boxes) {
            Mat4 m = kIdentityMatrix;
            Mat4Multiply(m, r);
            benchmark::DoNotOptimize(Mat4TransformBox(m, rest));
            // The product above is thrown away and the box keeps its bounds, so the insert is
            // given the same place on each pass.
            design.scene->GetGrid()->InsertObject(box);
        }
    }
}
BENCHMARK(BM_Bare500ProductsAndGridMoves)->Unit(benchmark::kMicrosecond);

} // namespace
