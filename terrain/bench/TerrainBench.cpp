#include "app/App.h"
#include "core/MathConst.h"
#include "core/WaitCursor.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/DefaultTextures.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "terrain/AreaGrader.h"
#include "terrain/HeightGridOps.h"
#include "terrain/HeightMap.h"
#include "terrain/Slope.h"
#include "terrain/Terrain.h"
#include "platform/texkit/TexImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

constexpr float kLot = 36000.0f;

// A modifier that raises a smooth hill over its square, so that tiles get real surface streams
// and normals vary.
class HillModifier : public Object
{
public:
    HillModifier(Terrain& terrain, float x0, float z0, float side) : m_terrain(terrain), m_box{x0, -50, z0, x0 + side, 50, z0 + side}
    {
        ClearChangeMask();
    }
    uint32_t GetUpdatePriority() const override { return 0x04000001; }
    bool AffectsTerrain() const override { return true; }
    Box3 GetBounds3D() const override { return m_box; }
    void ApplyToTerrain(const VertexRect&) override
    {
        const VertexRect r = m_terrain.GetCellRect({m_box.minX, m_box.minZ, m_box.maxX, m_box.maxZ});
        std::vector<float> deltas(static_cast<size_t>(r.Width()) * r.Height());
        for (int z = 0; z < r.Height(); ++z)
            for (int x = 0; x < r.Width(); ++x)
                deltas[x + z * r.Width()] = 40.0f * std::sin(3.14159f * x / r.Width()) * std::sin(3.14159f * z / r.Height());
        m_terrain.AddHeights(r, deltas.data());
    }

private:
    Terrain& m_terrain;
    Box3 m_box;
};

struct Lot
{
    Lot()
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        terrain.SetLotSize(kLot, kLot);
        list.push_back(&terrain);
    }
    void Run()
    {
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        for (Object* o : list)
            if (o != &terrain)
                o->ClearChangeMask();
    }
    // The object joins the lot and the ground is built once with it.
    void Settle(Object& object)
    {
        list.push_back(&object);
        terrain.MarkChanged(1);
        Run();
    }
    // Every iteration changes the object and updates the ground.
    void TimeChanges(benchmark::State& state, Object& object)
    {
        for (auto _ : state) {
            object.MarkChanged(1);
            Run();
        }
    }
    HillModifier& Add(float x0, float z0, float side)
    {
        mods.push_back(std::make_unique<HillModifier>(terrain, x0, z0, side));
        list.push_back(mods.back().get());
        return *mods.back();
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
    std::vector<std::unique_ptr<HillModifier>> mods;
    std::vector<Object*> list;
};

// The whole 36,000-inch lot rebuilt, as after a new lot size: reset, modifiers, normals, tiles,
// skirt and ring.
void BM_TerrainWholeLotRebuild(benchmark::State& state)
{
    Lot lot;
    lot.Add(0, 0, kLot);
    for (auto _ : state) {
        lot.terrain.MarkChanged(1);
        lot.Run();
    }
    state.counters["vertices"] = lot.terrain.VertexCount();
}
BENCHMARK(BM_TerrainWholeLotRebuild)->Unit(benchmark::kMillisecond);

// One modifier in the middle of the lot changed, covering the given percentage of its area.
void BM_TerrainLocalEdit(benchmark::State& state)
{
    Lot lot;
    const float side = kLot * std::sqrt(state.range(0) / 100.0f);
    HillModifier& hill = lot.Add((kLot - side) / 2, (kLot - side) / 2, side);
    lot.terrain.MarkChanged(1);
    lot.Run();
    lot.TimeChanges(state, hill);
}
BENCHMARK(BM_TerrainLocalEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The side of a square in the middle of the lot covering the given percentage of its area.
float MiddleSquareSide(int percent) { return kLot * std::sqrt(percent / 100.0f); }

// An area grader over a square of 1 % or 10 % of the lot changed: its mask, distances, weights
// and blend are rebuilt, then the ground around it. Beside the bare local edit, its cost should
// follow the area as that does.
void BM_AreaGraderEdit(benchmark::State& state)
{
    Lot lot;
    const float side = MiddleSquareSide(static_cast<int>(state.range(0)));
    const float a = (kLot - side) / 2, b = a + side;
    AreaGrader grader;
    grader.InitFromPoints({{a, 0, a}, {b, 0, a}, {b, 0, b}, {a, 0, b}}, {0, 0, 0, 0});
    grader.SetProperty(16, L"24");
    grader.SetProperty(17, L"80");
    lot.Settle(grader);
    lot.TimeChanges(state, grader);
    state.counters["cells"] = static_cast<double>(grader.cellRect.Width()) * grader.cellRect.Height();
}
BENCHMARK(BM_AreaGraderEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

Texture* WhitePicture(const std::wstring&, uint32_t)
{
    static Texture* white = [] {
        auto* texture = new Texture(L"bench_white", HeightMap::kKeepPixels);
        texkit::ScratchImage image;
        image.Initialize2D(texkit::kR8G8B8A8, 64, 64, 1, 1);
        std::fill(image.GetPixels(), image.GetPixels() + image.GetPixelsSize(), uint8_t(255));
        texture->SetImage(std::move(image));
        texture->width = texture->height = 64;
        return texture;
    }();
    return white;
}

// A height map over a square of 1 % or 10 % of the lot changed: one picture lookup per vertex
// and 8 smoothing passes, then the ground around it.
void BM_HeightMapEdit(benchmark::State& state)
{
    Lot lot;
    TextureLoadingDesignHost design(&WhitePicture);
    ScopedHost<DesignHost> guard(design);
    const float side = MiddleSquareSide(static_cast<int>(state.range(0)));
    {
        HeightMap map;
        map.InitFromCorners({(kLot - side) / 2, 0, (kLot - side) / 2}, {(kLot + side) / 2, 0, (kLot + side) / 2});
        map.SetPicture(L"bench_white");
        map.TopologyHeight = 48;
        lot.Settle(map);
        lot.TimeChanges(state, map);
        state.counters["cells"] = static_cast<double>(map.offsetRect.Width()) * map.offsetRect.Height();
        lot.list.pop_back();
    }
}
BENCHMARK(BM_HeightMapEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The offset grid of a slope across the middle of the lot (ribbons, rasterising and 8 blur
// passes over everything beyond the base line) beside 8 bare blur passes over a grid that size.
// A slope across the middle of the lot, climbing towards +x, settled on the lot.
void SettleSlope(Lot& lot, Slope& slope)
{
    slope.InitFromDrag({kLot / 2, 0, kLot / 2}, {kLot / 2 + 1200, 0, kLot / 2});
    lot.Settle(slope);
}

void BM_SlopeOffsetGrid(benchmark::State& state)
{
    Lot lot;
    Slope slope;
    SettleSlope(lot, slope);
    for (auto _ : state) {
        slope.offsetGrid.clear();
        slope.BuildOffsetGrid();
        benchmark::DoNotOptimize(slope.offsetGrid.data());
    }
    state.counters["cells"] = static_cast<double>(slope.cellRect.Width()) * slope.cellRect.Height();
}
BENCHMARK(BM_SlopeOffsetGrid)->Unit(benchmark::kMillisecond);

void BM_BlurHeightGridEightPasses(benchmark::State& state)
{
    Lot lot;
    Slope slope;
    SettleSlope(lot, slope);
    const int w = slope.cellRect.Width(), h = slope.cellRect.Height();
    std::vector<float> grid(static_cast<size_t>(w) * h, 0.0f);
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<float>(i % 97);
    for (auto _ : state) {
        BlurHeightGrid(grid.data(), w, h, 8);
        benchmark::DoNotOptimize(grid.data());
    }
    state.counters["cells"] = static_cast<double>(w) * h;
}
BENCHMARK(BM_BlurHeightGridEightPasses)->Unit(benchmark::kMillisecond);


// Drawing the whole lot: a frame through the shader table at 1280 x 720 beside a bare pass that
// draws the same queued tiles straight into the G-buffer.
constexpr int kWidth = 1280, kHeight = 720;

std::filesystem::path SourceShaders()
{
    if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "data/shader";
    return std::filesystem::absolute("data/shader");
}

// The ground's pictures as the program loads them (mip chains, block compression): a frame
// without them would time sampling a default picture, not the lawn.
std::map<std::wstring, std::unique_ptr<Texture>>& BenchTextures()
{
    static std::map<std::wstring, std::unique_ptr<Texture>> loaded;
    return loaded;
}

Texture* LoadBenchTexture(const std::wstring& path, uint32_t flags)
{
    auto& slot = BenchTextures()[path];
    if (!slot) {
        slot = std::make_unique<Texture>(path, flags);
        slot->Load();
    }
    return slot.get();
}

class GroundItems final : public RenderItems
{
public:
    explicit GroundItems(Terrain& t) : m_terrain(t) {}
    void Draw() override { m_terrain.Draw(); }
    void DrawShadow() override {}
    Box3 GetBounds() override { return m_terrain.GetBounds3D(); }

private:
    Terrain& m_terrain;
};

struct GroundFrame
{
    // The default pictures are the benchmark's own.
    struct BenchTextureHost : FakeDesignHost
    {
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return LoadBenchTexture(path, flags); }
    } textures;
    std::unique_ptr<ScopedHost<DesignHost>> texturesHost;
    std::filesystem::path home, previous;
    Device device;
    RenderTarget target;
    std::unique_ptr<RenderContext> view;
    std::unique_ptr<Lot> lot;
    std::unique_ptr<GroundItems> items;
    int tilesDrawn = 0;

    bool Create()
    {
        home = std::filesystem::temp_directory_path() / ("sodwick-ground-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(home / "data" / "shader");
        for (const auto& entry : std::filesystem::directory_iterator(SourceShaders()))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), home / "data" / "shader" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        for (const char* folder : {"terrain", "default"})
            std::filesystem::copy(SourceShaders().parent_path() / folder, home / "data" / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(home);
        SetProgramFolder(FromNativePath(home.string()));
        SuperFileMgr::Create();
        texturesHost = std::make_unique<ScopedHost<DesignHost>>(textures);
        App::SetDevelopment(true);
        device.Create(nullptr);
        if (!g_D3DDevice)
            return false;
        CreateAllShaders();
        const int32_t size[2] = {kWidth, kHeight};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        lot = std::make_unique<Lot>();
        lot->Add(0, 0, kLot);
        lot->terrain.LoadPicture(Utf8ToWide(Terrain::kDefaultTexture));
        lot->terrain.MarkChanged(1);
        lot->Run();
        items = std::make_unique<GroundItems>(lot->terrain);
        Camera camera;
        camera.SetView({-3000, 6000, -3000}, kPi / 4, 0.3f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 480000);
        LightingRecord lighting = LightingRecord::DeviceDefault();
        view = std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 480000, 0,
                                               &lighting, true);
        RenderContext::Activate(view.get());
        return true;
    }
    ~GroundFrame()
    {
        RenderContext::Activate(nullptr);
        view.reset();
        items.reset();
        lot.reset();
        target.Release();
        // The default pictures are the benchmark's own: their references go before the pictures do.
        DefaultTextures::ReleaseAll();
        BenchTextures().clear();
        texturesHost.reset();
        SuperFileMgr::Destroy();
        device.Release();
        if (!previous.empty())
            std::filesystem::current_path(previous);
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    void Frame()
    {
        device.Render(items.get(), 0xFF806040u, nullptr);
        g_D3DContext->Finish();
    }
    // The tiles queued and drawn by the ground's own shaders, nothing else of the frame.
    void BarePass()
    {
        Shader* tiles = device.GetShader(2);
        tiles->PrepareFrame();
        lot->terrain.Draw();
        const float black[4] = {0, 0, 0, 0};
        g_D3DContext->ClearRenderTarget(target.colour.target, black);
        g_D3DContext->ClearDepthStencil(target.depthStencil, true, true, 1, 0);
        tiles->Draw();
        tiles->Flush();
        g_D3DContext->Finish();
    }
    int CountDrawn()
    {
        lot->terrain.PrepareTilesForRender();
        int n = 0;
        for (int j = 0; j < lot->terrain.TileCountZ(); ++j)
            for (int i = 0; i < lot->terrain.TileCountX(); ++i)
                n += lot->terrain.GetTile(i, j)->drawLevel != 5;
        return n;
    }
};

template <bool kBare> void RunGroundFrames(benchmark::State& state)
{
    App::SetShuttingDown(true);  // no log file for the benchmark
    GroundFrame frame;
    if (!frame.Create()) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    for (auto _ : state) {
        if constexpr (kBare)
            frame.BarePass();
        else
            frame.Frame();
    }
    state.counters["tiles"] = frame.CountDrawn();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GroundFrame36000Lot720p(benchmark::State& state) { RunGroundFrames<false>(state); }
void BM_GroundBareTiles36000Lot720p(benchmark::State& state) { RunGroundFrames<true>(state); }
BENCHMARK(BM_GroundFrame36000Lot720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_GroundBareTiles36000Lot720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
