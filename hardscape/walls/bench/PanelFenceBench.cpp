// Panel fences: building 100 panels of a model of some 5,000 triangles beside the floor it
// cannot beat (the model's meshes copied to the same 100 places and welded once), fitting the
// model alone, and placing a gate preview among 50 fences of 20 points each.
#include "app/App.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceBuilder.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Shape.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPanels = 100;
constexpr float kWidth = 72.0f;

// A panel of 76 + 4 in: pickets of 12 triangles each between two posts, 5,004 triangles in all.
std::unique_ptr<Model> PanelModel()
{
    auto model = std::make_unique<Model>(L"bench");
    model->ResetParts();
    const auto add = [&model](Part* part, const std::vector<Box3>& boxes) {
        Mesh mesh;
        for (const Box3& b : boxes)
            mesh.AddBox(b, kIdentityMatrix, 1.0f / 24.0f, true);
        std::vector<ModelMesh*> made;
        mesh.Finish(made, Material(), true, true);
        part->AddMeshes(made);
    };
    std::vector<Box3> pickets;
    for (int i = 0; i < 415; ++i) {
        const float x = -36.0f + 72.0f * float(i) / 415.0f;
        pickets.push_back({x, 1.0f + float(i % 7), -0.5f, x + 0.15f, 58.0f, 0.5f});
    }
    add(model->Root(), pickets);
    for (const auto& [name, x0] : {std::pair{L"post_a", -40.0f}, std::pair{L"post_b", 36.0f}}) {
        auto* post = new Part(name, model.get());
        add(post, {{x0, 0, -2, x0 + 4, 60, 2}});
        model->Root()->AddChild(post);
    }
    return model;
}

struct PanelFile
{
    TempFolder folder;
    std::wstring path = FromNativePath((folder / "panel.bfm").string());
    PanelFile() { PanelModel()->WriteFile(path, nullptr); }
};

void BM_PanelFenceBuild100Panels(benchmark::State& state)
{
    PanelFile file;
    PanelFence fence;
    fence.Width = kWidth;
    fence.Height = 60.0f;
    fence.SetModel(file.path);
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {kWidth * kPanels, 0, 0}}, {0, 0}, false);
    outline.Rebuild(2, 0.0f);
    auto built = std::make_unique<Model>(L"fence");
    for (auto _ : state) {
        PanelFenceBuilder builder;
        float length = 0.0f;
        builder.Build(built.get(), fence.GetPanelModel(), outline, fence.Width, fence.Height, fence.PostWidth, 0.0f,
                      false, fence.Gates, nullptr, length);
        benchmark::DoNotOptimize(length);
    }
}

// The floor: the panel's meshes appended at the same 100 places and welded once.
void BM_PanelModelCopied100Times(benchmark::State& state)
{
    std::unique_ptr<Model> model = PanelModel();
    std::vector<const ModelMesh*> meshes;
    std::vector<Part*> parts{model->Root()};
    model->Root()->CollectDescendants(parts);
    for (Part* p : parts)
        for (const ModelMesh* m : p->meshes)
            meshes.push_back(m);
    for (auto _ : state) {
        Mesh mesh;
        for (int i = 0; i < kPanels; ++i) {
            Mat4 m = kIdentityMatrix;
            Mat4Translate(m, kWidth * float(i), 0, 0);
            for (const ModelMesh* source : meshes)
                mesh.AppendModelMesh(*source, &m);
        }
        std::vector<ModelMesh*> made;
        mesh.Finish(made, Material(), true, true);
        for (ModelMesh* m : made)
            DeleteModelMesh(m);
    }
}

void BM_PanelFenceSetModel(benchmark::State& state)
{
    PanelFile file;
    PanelFence fence;
    for (auto _ : state) {
        fence.Width = fence.Height = 0.0f;
        fence.SetModel(file.path);
        benchmark::DoNotOptimize(fence.PostWidth);
    }
}

// What the gate tool does for a preview over open ground: the nearest of every visible fence.
void BM_GatePreviewAmongFences(benchmark::State& state)
{
    PanelFile file;
    std::vector<Object*> candidates;
    for (int f = 0; f < 50; ++f) {
        std::vector<Vec3> points;
        for (int k = 0; k < 20; ++k)
            points.push_back({float(k) * 100.0f, 0.0f, float(f) * 150.0f + float(k % 2) * 30.0f});
        // Made as the design makes them, with handles a gate can hang on.
        auto* fence = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
        fence->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), false);
        fence->SetModel(file.path);
        candidates.push_back(fence);
    }
    PanelFenceGate gate;
    gate.SetModel(file.path);
    gate.BeginEdit();
    float z = 0.0f;
    for (auto _ : state) {
        gate.AttachToNearestHost({950.0f, 0.0f, z}, nullptr, 9999999.0f, &candidates);
        z = z > 7000.0f ? 0.0f : z + 37.0f;
        benchmark::DoNotOptimize(gate.hostLink.Dist);
    }
    gate.DetachFromHost();
    gate.EndEdit();
    for (Object* fence : candidates)
        delete fence;
}

} // namespace

BENCHMARK(BM_PanelFenceBuild100Panels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelModelCopied100Times)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelFenceSetModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatePreviewAmongFences)->Unit(benchmark::kMicrosecond);
