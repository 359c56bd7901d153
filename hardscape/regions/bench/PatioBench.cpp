// Patios: rebuilding a 1,000-point patio beside the floor of its work (the inner offset of the
// outline and the triangulation of the top), and a Height edit of one patio among 5, 50 or 500
// separate ones (the cost of an edit should not grow with the patios that did not change).
#include "app/App.h"
#include "core/FrameTiming.h"
#include "core/MathConst.h"
#include "core/Tessellator.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/regions/Patio.h"
#include "settings/Settings.h"
#include "shape/kernels/PolyOffset.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A new design over a 3,000-inch lot.
struct PatioBenchDesign
{
    PatioBenchDesign()
    {
        App::InitDefaultFolders();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
    }
    ~PatioBenchDesign()
    {
        for (Object* o : std::vector<Object*>(scene->GetObjectList().UpdateOrder()))
            if (o->IsKindOf(Patio::kClassId))
                scene->RemoveObject(o);
        App::SetScene(nullptr);
    }
    Patio* Add(const std::vector<Vec3>& points)
    {
        auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
        patio->InitFromPoints(points, std::vector<int>(points.size(), 0));
        scene->AddObject(patio);
        return patio;
    }
    void Frame()
    {
        ++FrameCount;
        scene->Update();
    }

    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
};

std::vector<Vec3> PatioBenchRing(int count)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count) * 2.0f * kPi;
        const float r = 1000.0f + 60.0f * std::sin(12.0f * t);
        points.push_back({1500.0f + r * std::cos(t), 0.0f, 1500.0f + r * std::sin(t)});
    }
    return points;
}

void PatioRebuild1000Points(benchmark::State& state)
{
    PatioBenchDesign design;
    Patio* patio = design.Add(PatioBenchRing(1000));
    design.Frame();
    for (auto _ : state) {
        patio->Rebuild();
        benchmark::DoNotOptimize(patio->top);
    }
}

// The floor: the coping's inner offset and the triangulation of what it leaves.
void PatioOffsetAndTriangulate1000Points(benchmark::State& state)
{
    const std::vector<Vec3> ring = PatioBenchRing(1000);
    for (auto _ : state) {
        PolyOffset offset(10.0);
        offset.Compute(ring, -12.0f, true);
        std::vector<Vec3> inner;
        offset.GetResult(inner);
        Tessellator tessellator;
        tessellator.Triangulate(&inner, 1);
        benchmark::DoNotOptimize(tessellator.indices.size());
    }
}

void PatioHeightEditAmong(benchmark::State& state)
{
    PatioBenchDesign design;
    const int count = int(state.range(0));
    std::vector<Patio*> patios;
    for (int i = 0; i < count; ++i) {
        const float x = 100.0f + float(i % 25) * 110.0f, z = 100.0f + float(i / 25) * 110.0f;
        patios.push_back(design.Add({{x, 0, z}, {x + 90, 0, z}, {x + 90, 0, z + 90}, {x, 0, z + 90}}));
    }
    design.Frame();
    design.Frame();
    bool high = false;
    for (auto _ : state) {
        high = !high;
        patios[0]->SetProperty(37, high ? L"6" : L"2");
        design.Frame();
        benchmark::DoNotOptimize(patios[0]->top);
    }
}

} // namespace

BENCHMARK(PatioRebuild1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(PatioOffsetAndTriangulate1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(PatioHeightEditAmong)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
