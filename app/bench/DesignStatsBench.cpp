// The design statistics over 10,000 models and 10,000 textures, beside a bare walk over both
// managers: the command should cost little more than visiting every resource once.
#include "app/App.h"
#include "app/DesignStats.h"
#include "catalog/ResMgr.h"
#include "core/MeshVertex.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Used for both managers, so a run visits 10,000 models and as many textures.
constexpr int kResources = 10000;

// The shared input of both benchmarks: a scene and two filled managers. Building it is costly, so
// it is done once and then only read.
struct Resources
{
    Resources()
    {
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        // One triangle with two sides of length 10; every model's mesh uses these same three
        // vertices.
        const std::vector<MeshVertex> vertices = {
            {{0, 0, 0}, {0, 1, 0}, 0, 0}, {{10, 0, 0}, {0, 1, 0}, 1, 0}, {{0, 0, 10}, {0, 1, 0}, 0, 1}};
        for (int i = 0; i < kResources; ++i) {
            auto* model = new Model(L"bench\\model" + std::to_wstring(i));
            model->ResetParts();
            // Every thousandth model is heavy and gets its mark.
            const size_t triangles = i % 1000 == 0 ? 100001 : 12;
            // Three indices per triangle, cycling 0, 1, 2, so a mesh repeats the same triangle: 36
            // indices for a light model, 300,003 for a heavy one. Ten models are heavy (0, 1000,
            // up to 9000), which makes 1,119,890 triangles in all.
            std::vector<uint32_t> indices(triangles * 3);
            for (size_t k = 0; k < indices.size(); ++k)
                indices[k] = uint32_t(k % 3);
            model->Root()->AddMeshes({CreateModelMesh(Material(), indices, vertices, true)});
            model->MarkChanged();
            models.Add(model);
            auto* texture = new Texture(L"bench\\texture" + std::to_wstring(i) + L".png", 0);
            // Widths cycle through 256, 512 and 1024 while the format alternates, so six
            // combinations occur. Texture 5, for example, is 1024 wide with format 71.
            texture->width = 256u << (i % 3);
            texture->height = 256;
            texture->format = i % 2 ? 71 : 28;
            textures.Add(texture);
        }
    }
    Scene* scene = nullptr;
    ResMgr models, textures;
};

Resources& TheResources()
{
    // Built on the first call, by whichever benchmark runs first. Both call it before their timed
    // loop, so the setup is not measured.
    static Resources resources;
    return resources;
}

void StatisticsOverModelsAndTextures(benchmark::State& state)
{
    Resources& r = TheResources();
    for (auto _ : state) {
        const DesignStatistics statistics = CollectDesignStatistics(*r.scene, r.models, r.textures);
        // Keeps the optimiser from dropping the result as unused.
        benchmark::DoNotOptimize(statistics.triangles);
    }
}
BENCHMARK(StatisticsOverModelsAndTextures)->Unit(benchmark::kMicrosecond);

// The baseline: it looks at each slot of both managers and counts those that are not null, with no
// work per resource.
void BareWalkOverBothManagers(benchmark::State& state)
{
    Resources& r = TheResources();
    for (auto _ : state) {
        size_t found = 0;
        for (size_t slot = 0; slot < r.models.SlotCount(); ++slot)
            found += r.models.SlotAt(slot) != nullptr ? 1 : 0;
        for (size_t slot = 0; slot < r.textures.SlotCount(); ++slot)
            found += r.textures.SlotAt(slot) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BareWalkOverBothManagers)->Unit(benchmark::kMicrosecond);

} // namespace
