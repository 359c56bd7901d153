// A 1280 x 720 frame of 10,000 plants of three models, each model with three detail levels,
// beside the floor it cannot beat: one instanced draw per model mesh of the same placements
// into the G-buffer. The frame reports its draw calls beyond an empty frame's ("draws") and the
// bound they must stay within, one per mesh and level ("limit").
#include "app/App.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuDrawCount.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "plants/Plant.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/LightingRecord.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/bench/BareMeshPass.h"
#include "render/bench/BenchProgramFolder.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/Shader.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares drawing a field of plants through the full renderer with instanced draws issued by
// hand. Both benchmarks build a PlantScene, whose Create makes the box models, gives each plant
// its own placed copy of one, and writes the same placements into one instance buffer per model.
// Frame then sends the plants through the device and counts the draw calls, while BarePass binds
// the instance buffers and draws the level-0 meshes directly. Neither may run unless Create
// returned true.
constexpr int kWidth = 1280, kHeight = 720, kPlants = 10000, kModels = 3, kLevels = 3;
// 10,000 plants in 100 columns make 100 rows, and with 48 between neighbours the last plant stands
// at 4752 in x and z.
constexpr int kColumns = 100;
constexpr float kSpacing = 48.0f;

// A model whose three detail levels are boxes of fewer and fewer faces' worth of size.
std::shared_ptr<Model> LevelledModel(int which)
{
    auto model = std::make_shared<Model>(L"bench" + std::to_wstring(which));
    model->ResetParts();
    // Width is half the box's side, as the box runs from -w to w. Model 0 is 12 and 24 high, model
    // 2 is 24 and 72 high.
    const float width = 12.0f + 6.0f * float(which), height = 24.0f + 24.0f * float(which);
    for (int level = 0; level < kLevels; ++level) {
        auto* part = new Part(L"lod" + std::to_wstring(level), model.get());
        part->flags |= level == 0 ? Part::Level0 : level == 1 ? Part::Level1 : Part::Level2;
        Mesh mesh;
        // Each level narrows by a fifth of the full width while the height stays: model 0 goes 12,
        // 9.6, 7.2.
        const float w = width * (1.0f - 0.2f * float(level));
        mesh.AddBox({-w, 0, -w, w, height, w}, kIdentityMatrix, 1.0f / 24.0f, true);
        std::vector<ModelMesh*> made;
        Material material;
        material.SetColor(0.2f + 0.3f * float(which), 0.7f, 0.2f, 1);
        mesh.Finish(made, material, true, false);
        part->AddMeshes(made);
        model->Root()->AddChild(part);
    }
    // Runs once all three level parts hang on the root; BarePass later fetches its mesh through
    // LodPart(0).
    model->SetupLod();
    return model;
}

// Fills row by row along x: plant 205 is in column 5 of row 2, at x 240, z 96.
Vec3 PlaceOf(int i) { return {kSpacing * float(i % kColumns), 0, kSpacing * float(i / kColumns)}; }

// Hands the scene's plants to the renderer. It keeps only a reference to the list, so the scene
// has to drop the field before the plants.
class PlantField final : public RenderItems
{
public:
    explicit PlantField(const std::vector<std::unique_ptr<Plant>>& plants) : m_plants(plants) {}
    void Draw() override
    {
        for (const auto& plant : m_plants)
            plant->Draw();
    }
    // Left empty, so the plants add no draws to a shadow pass.
    void DrawShadow() override {}
    // Covers the grid with a margin, from -100 to 4900 in x and z. The height of 200 leaves room
    // above the tallest box, which is 72.
    Box3 GetBounds() override { return {-100, 0, -100, kSpacing * kColumns + 100, 200, kSpacing * kColumns + 100}; }

private:
    const std::vector<std::unique_ptr<Plant>>& m_plants;
};

// Owns all that a frame needs, from the temporary program folder to the active view. The folder is
// the first member and so is destroyed last, after the device and the models.
struct PlantScene
{
    BenchProgramFolder folder{"sodwick-plant-bench"};
    Device device;
    RenderTarget target;
    std::array<std::shared_ptr<Model>, kModels> models;
    std::vector<std::unique_ptr<Plant>> plants;
    std::unique_ptr<PlantField> field;
    std::unique_ptr<RenderContext> view;
    // Raw pointers owned by the scene. They start as null, so the destructor can run over the
    // whole array even when Create stopped before filling it.
    std::array<gpu::Buffer*, kModels> instances{};
    std::array<uint32_t, kModels> instanceCounts{};

    // Returns false when there is no device or an instance buffer cannot be made; the benchmark is
    // then skipped, and the destructor clears up whatever was set up so far.
    bool Create()
    {
        // The sky's pictures and the lighting's fallback maps: the frame draws them around the plants.
        for (const char* data : {"sky", "default", "skyline"}) {
            std::error_code ec;
            // Errors are dropped here, so a data folder that can't be copied doesn't stop the
            // scene.
            std::filesystem::copy(BenchProgramFolder::SourceShaders() / ".." / data, folder.home / "data" / data,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  ec);
        }
        SetProgramFolder(FromNativePath(folder.home.string()));
        SuperFileMgr::Create();
        App::SetDevelopment(true);
        // Created without a window; a device pointer that is still null afterwards is the sign
        // that it failed.
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {kWidth, kHeight};
        target.Create(size, nullptr, false);
        // With no window to show the frame in, the output goes to the target's own ldrA texture.
        target.outputView = target.ldrA.target;
        std::array<std::vector<MeshInstanceRecord>, kModels> records;
        for (int m = 0; m < kModels; ++m) {
            models[size_t(m)] = LevelledModel(m);
            // No model file is written for these paths, so the entry is filled in by hand and
            // marked as loaded. MatureAge matches the age of 240 given to each PlantInstance
            // below.
            PlantModelEntry* entry = PlantModelDb::Instance().Get(L"data\\plant\\Bench" + std::to_wstring(m) + L".bfm");
            entry->info.Kind = 2;
            entry->info.MatureAge = 240;
            entry->info.MatureHeight = 240;
            entry->stylesLoaded = true;
        }
        for (int i = 0; i < kPlants; ++i) {
            // Models alternate along the row. As 10,000 is 3 x 3333 + 1, model 0 gets 3334 plants
            // and the others 3333.
            const int m = i % kModels;
            const Vec3 at = PlaceOf(i);
            auto instance =
                std::make_unique<PlantInstance>(L"data\\plant\\Bench" + std::to_wstring(m) + L".bfm", 240.0f, 4u);
            instance->model = std::make_unique<PlantModel>();
            instance->model->source = models[size_t(m)];
            // Each plant needs a Model of its own because its place is written into the root's
            // matrix; source keeps pointing to the shared one.
            instance->model->model = std::make_unique<Model>();
            instance->model->model->CopyFrom(*models[size_t(m)]);
            Mat4 place = kIdentityMatrix;
            Mat4Translate(place, at.x, at.y, at.z);
            instance->model->model->Root()->local = place;
            // Follows the write to the root's matrix, which goes straight into the field and so
            // has to be announced separately.
            instance->model->model->MarkChanged();
            auto plant = std::make_unique<Plant>();
            plant->Pos = at;
            // The instance moves into the plant here; the local pointer is empty from now on.
            plant->Model = std::move(instance);
            plants.push_back(std::move(plant));
            MeshInstanceRecord record = {};
            // An identity matrix with the place in the fourth column, at 3, 7 and 11: plant 205
            // gets 240, 0 and 96. The inverse rows stay identity because no plant is turned or
            // scaled.
            record.world[0] = record.world[5] = record.world[10] = record.world[15] = 1;
            record.world[3] = at.x;
            record.world[7] = at.y;
            record.world[11] = at.z;
            record.inverseRows[0] = record.inverseRows[4] = record.inverseRows[8] = 1;
            record.info = 64;
            records[size_t(m)].push_back(record);
        }
        for (int m = 0; m < kModels; ++m) {
            gpu::BufferDesc desc;
            desc.byteWidth = uint32_t(records[size_t(m)].size() * sizeof(MeshInstanceRecord));
            // An immutable buffer gets its contents when it is created, so all records have to be
            // collected before this loop.
            desc.usage = gpu::Usage::Immutable;
            desc.bindFlags = gpu::kBindVertexBuffer;
            if (gpu::Failed(g_D3DDevice->CreateBuffer(desc, records[size_t(m)].data(), &instances[size_t(m)])))
                return false;
            instanceCounts[size_t(m)] = uint32_t(records[size_t(m)].size());
        }
        field = std::make_unique<PlantField>(plants);
        // From behind the field's near edge, looking down across it.
        Camera camera;
        // Centred on the field at x 2400, 1800 up and 1200 in front of the first row.
        camera.SetView({kSpacing * kColumns / 2, 1800, -1200}, 0, 0.45f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
        LightingRecord lighting = LightingRecord::DeviceDefault();
        // The field of view and the near and far distances repeat those of the projection above;
        // change them together.
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        return true;
    }
    // Order matters: the view is deactivated before it is deleted, the field goes before the
    // plants it refers to, and everything that may hold GPU resources goes before the device.
    ~PlantScene()
    {
        RenderContext::Activate(nullptr);
        view.reset();
        field.reset();
        plants.clear();
        for (gpu::Buffer*& buffer : instances)
            gpu::SafeRelease(buffer);
        for (auto& model : models)
            model.reset();
        target.Release();
        device.Release();
        SuperFileMgr::Destroy();
    }
    // Returns the draw calls of this frame alone, as the difference of a running counter. A null
    // list renders the surroundings without plants, which gives the baseline.
    uint64_t Frame(RenderItems* drawn)
    {
        const uint64_t before = gpu::DrawCallCount();
        device.Render(drawn, 0xFF806040u, nullptr);
        // Waits for the GPU, so that the measured time holds the drawing itself and not just the
        // handing over of commands.
        g_D3DContext->Finish();
        return gpu::DrawCallCount() - before;
    }
    // The level-0 mesh of each model, drawn once for all its placements.
    void BarePass()
    {
        BeginBareMeshPass(device, target);
        gpu::Context* c = g_D3DContext;
        for (int m = 0; m < kModels; ++m) {
            // Each box has one material and is taken as a single mesh, so the first mesh of the
            // level stands for the model.
            const RenderGeom* geom = models[size_t(m)]->LodPart(0)->meshes[0]->data->gpu;
            // Slot 0 steps through the vertices and slot 1 through the placement records, so one
            // call draws model 0 at 3334 places.
            gpu::Buffer* buffers[2] = {geom->vertexBuffer, instances[size_t(m)]};
            const uint32_t strides[2] = {kMeshVertexStride, kMeshInstanceStride}, offsets[2] = {0, 0};
            c->SetVertexBuffers(0, 2, buffers, strides, offsets);
            c->SetIndexBuffer(geom->indexBuffer, gpu::Format::R32_Uint, 0);
            c->DrawIndexedInstanced(uint32_t(geom->indexCount), instanceCounts[size_t(m)], 0, 0, 0);
        }
        c->Finish();
    }
};

void BM_PlantFrame10k720p(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    PlantScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // Taken before any plant is drawn, so sky and lighting draws can be subtracted from the later
    // count.
    const uint64_t empty = scene.Frame(nullptr);
    uint64_t draws = 0;
    // Timed warm: the first frames compile the programs and build the instance lists.
    for (int i = 0; i < 3; ++i)
        scene.Frame(scene.field.get());
    for (auto _ : state)
        draws = scene.Frame(scene.field.get());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // If an empty frame makes 20 draws and the full one 29, this reports 9, which just meets the
    // limit of 3 models x 3 levels. The comparison keeps the unsigned difference from wrapping
    // below zero.
    state.counters["draws"] = double(draws > empty ? draws - empty : 0);
    state.counters["limit"] = double(kModels * kLevels);
    if (draws > empty + uint64_t(kModels * kLevels))
        state.SkipWithError("more draws than meshes x levels");
}

void BM_PlantBareInstanced10k720p(benchmark::State& state)
{
    App::SetShuttingDown(true);
    PlantScene scene;
    if (!scene.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    // Three passes off the clock, as in the full frame, so both are timed warm.
    for (int i = 0; i < 3; ++i)
        scene.BarePass();
    for (auto _ : state)
        scene.BarePass();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Wall-clock time also counts the waits for the GPU, which processor time could miss; the fps
// rates are based on it too.
BENCHMARK(BM_PlantFrame10k720p)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlantBareInstanced10k720p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
