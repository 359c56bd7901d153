// A model's thumbnail made from scratch (framing, the render, the crop, the shrink, the
// sharpening and the cache file) beside the bare render of the same model at 800 x 800.
#include "app/App.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/MeshVertex.h"
#include "document/SuperFileMgr.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelItems.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/bench/BenchProgramDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A rippled sheet of 100 x 50 quads: 10,000 triangles standing 60 high.
std::unique_ptr<Model> RippledSheet()
{
    // The path is the one BM_MakeModelPreview10kTriangles passes along with the model; the mesh
    // itself is built here in memory.
    auto model = std::make_unique<Model>(L"data\\accessory\\sheet.bfm");
    model->ResetParts();
    Material material;
    material.SetColor(0.3f, 0.6f, 0.2f, 1);
    std::vector<MeshVertex> v;
    std::vector<uint32_t> indices;
    constexpr int kAcross = 100, kUp = 50;
    // Both loops run to and including the last edge, so 100 x 50 quads get 101 x 51 = 5,151
    // vertices, with x from -60 to 60, y from 0 to 60 and z within 6 of zero.
    for (int j = 0; j <= kUp; ++j)
        for (int i = 0; i <= kAcross; ++i) {
            const float x = float(i) * 1.2f - 60, y = float(j) * 1.2f, z = 6 * std::sin(float(i) * 0.3f);
            v.push_back({{x, y, z}, {0, 0, -1}, float(i) / kAcross, float(j) / kUp});
        }
    for (int j = 0; j < kUp; ++j)
        for (int i = 0; i < kAcross; ++i) {
            // A row holds kAcross + 1 vertices, one more than its quads. For i = 2, j = 1 that
            // gives a = 103, b = 104, c = 204, d = 205; the triangles a c b and b c d share the
            // edge b-c and wind the same way.
            const uint32_t a = uint32_t(j * (kAcross + 1) + i), b = a + 1, c = a + kAcross + 1, d = c + 1;
            for (uint32_t k : {a, c, b, b, c, d})
                indices.push_back(k);
        }
    model->Root()->AddMeshes({CreateModelMesh(material, indices, v, false)});
    model->MarkChanged();
    model->UpdateMatrices();
    return model;
}

struct PreviewScene
{
    // Declared first and so destroyed last, after the destructor body has let go of the model and
    // the device.
    BenchProgramFolder folder{"sodwick-model-preview-bench"};
    Device device;
    std::unique_ptr<Model> model;
    // On false the model stays null, and the destructor still runs over the half-built scene.
    bool Create()
    {
        folder.CopyData({"default", "sky"});
        if (!StartBenchDevice(folder, device))
            return false;
        model = RippledSheet();
        return true;
    }
    ~PreviewScene()
    {
        // Members are destroyed only after this body, so without the explicit reset the model
        // would outlive the device it was built with.
        model.reset();
        device.Release();
        SuperFileMgr::Destroy();
    }
};

void BM_MakeModelPreview10kTriangles(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    PreviewScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    for (auto _ : state)
        if (MakeModelPreview(L"data\\accessory\\sheet.bfm", true, scene.model.get()).IsNull())
            state.SkipWithError("no thumbnail was made");
}
// Wall-clock time is reported, so time the thread spends waiting counts too.
BENCHMARK(BM_MakeModelPreview10kTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same model drawn once into an 800 x 800 set as the thumbnail's render does, nothing else.
void BM_BareRender800(benchmark::State& state)
{
    App::SetShuttingDown(true);
    PreviewScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    RenderTarget set;
    const int32_t size[2] = {800, 800};
    set.Create(size, nullptr, true);
    set.outputView = set.ldrA.target;
    Mat4 view;
    // The eye stands on the negative z side, which the sheet's normals face, and looks at half the
    // sheet's height. At about 206 units and 30 degrees some 110 units are in view, so the 120
    // wide sheet reaches past both sides.
    Mat4LookAt(view, Vec3{0, 80, -200}, Vec3{0, 30, 0}, Vec3{0, 1, 0});
    Mat4 projection;
    Mat4PerspectiveFov(projection, 30 * kPi / 180, 1, 6, 5000);
    LightingRecord lighting;
    lighting.mode = 4;
    RenderContext context(2, 32, &set, nullptr, CameraOfView(view), projection, 30 * kPi / 180, 6, 5000, 0,
                          &lighting, false);
    RenderContext::Activate(&context);
    for (auto _ : state) {
        // Made anew in each pass, so gathering the model's items is part of the measured time.
        ModelItems items(scene.model.get());
        g_Device->Render(&items, 0xFF808080u, nullptr);
        g_D3DContext->Flush();
        // Without the wait a pass would end once the commands are handed over, and the GPU's work
        // would go unmeasured.
        g_Device->WaitForGpu();
    }
    // The context holds a pointer to the set, so it is deactivated before the set is released.
    RenderContext::Activate(nullptr);
    set.Release();
}
BENCHMARK(BM_BareRender800)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
