// The height painter's costs: re-applying a painter on a 36,000-inch lot (1 % and 10 % of it)
// beside the bare blend of that many vertices; a stroke's release over 1 % and 10 % of a 2048²
// grid; brush stamps per second with and without the texture upload; a 1000-foot path grader
// beside the triangulation of its samples.
#include "core/PolylineEdit.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "core/tests/TempFolder.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/texkit/TexImage.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "terrain/DelaunayTriangulation.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterCmd.h"
#include "terrain/HeightPainterRegion.h"
#include "terrain/PainterBrush.h"
#include "terrain/PathGrader.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr float kPainterLot = 36000.0f;

struct PainterLot
{
    PainterLot()
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        settings->TerrainResIndex = 0;  // automatic: 12-inch cells on this lot
        terrain.SetLotSize(kPainterLot, kPainterLot);
        terrain.ClearChangeMask();
    }
    void Run(Object& object)
    {
        std::vector<Object*> list{&terrain, &object};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        object.ClearChangeMask();
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
};

// A painter over a middle square of the percentage of the lot, every sample painted.
void PlacePainter(HeightPainter& painter, int percent)
{
    const float side = kPainterLot * std::sqrt(float(percent) / 100.0f);
    const float a = (kPainterLot - side) / 2;
    painter.InitFromCorners({a, 0, a}, {a + side, 0, a + side});
    for (size_t i = 0; i < painter.heights.size(); ++i) {
        painter.heights[i] = 24.0f + float(i % 97) * 0.1f;
        painter.mask[i] = uint8_t(i % 251);
    }
}

void BM_PainterReapplied(benchmark::State& state)
{
    PainterLot lot;
    HeightPainter painter;
    PlacePainter(painter, int(state.range(0)));
    lot.Run(painter);
    for (auto _ : state) {
        painter.MarkChanged(1);
        lot.Run(painter);
    }
    state.counters["vertices"] = double(painter.cellRect.Width()) * painter.cellRect.Height();
    state.counters["samples"] = double(painter.heights.size());
}
BENCHMARK(BM_PainterReapplied)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The floor: BlendHeights alone over the same vertices.
void BM_BareBlendHeights(benchmark::State& state)
{
    PainterLot lot;
    HeightPainter painter;
    PlacePainter(painter, int(state.range(0)));
    painter.PrepareTerrainEffect();
    const VertexRect r = painter.cellRect;
    std::vector<float> target(size_t(r.Width()) * r.Height(), 24.0f), weight(target.size(), 0.5f);
    for (auto _ : state) {
        lot.terrain.BlendHeights(r, target.data(), weight.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(target.size());
}
BENCHMARK(BM_BareBlendHeights)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A stroke's release over the percentage of a 2048² painter: the new heights and weights by the
// raise mode and the undo step with its four compressed copies.
void BM_StrokeRelease(benchmark::State& state)
{
    TempFolder home;
    home.UseAsHome();
    Settings settings;
    Terrain::CellWidth = Terrain::CellDepth = 1.0f;
    HeightPainter painter;
    painter.InitFromCorners({0, 0, 0}, {6000, 0, 6000});
    const int side = int(2048 * std::sqrt(double(state.range(0)) / 100.0));
    const int rect[4] = {100, 100, 100 + side, 100 + side};
    std::vector<uint32_t> overlay(painter.heights.size(), 0x80FFA040u);
    painter.paintMode = 1;
    for (auto _ : state) {
        std::vector<float> h;
        std::vector<uint8_t> m;
        painter.ComputeStroke(rect, overlay.data(), 0, h, m);
        HeightPainterCmd command(nullptr, painter, h.data(), m.data(), rect, 10017);
        benchmark::DoNotOptimize(command.newHeights.StoredSize());
    }
    state.counters["samples"] = double(side) * side;
}
BENCHMARK(BM_StrokeRelease)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

Texture* BenchPixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    texkit::ScratchImage image;
    if (!image.Initialize2D(texkit::kR8G8B8A8, width, height, 1, 1))
        return nullptr;
    const texkit::Image& im = image.GetImages()[0];
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(im.pixels + y * im.rowPitch, pixels + size_t(y) * width, size_t(width) * 4);
    auto* texture = new Texture(L"bench_overlay", kTexGenerated | kTexAsIs | kTexDynamic);
    texture->SetImage(std::move(image));
    texture->CreateGpuTexture();
    return texture;
}

// The overlay's texture made on the benchmark's device.
struct UploadingDesign : FakeDesignHost
{
    Texture* CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height) override
    {
        return BenchPixelTexture(pixels, width, height);
    }
};

// Stamps of the default 72-inch brush across a 600-inch painter of 1024² samples; with the
// device the overlay's rows go to the texture after every stamp.
void Stamps(benchmark::State& state, bool upload)
{
    TempFolder home;
    home.UseAsHome();
    Settings settings;
    Terrain::CellWidth = Terrain::CellDepth = 6.0f;
    Device device;
    UploadingDesign uploading;
    FakeDesignHost plain;
    ScopedHost<DesignHost> guard(upload ? static_cast<DesignHost&>(uploading) : plain);
    if (upload) {
        device.Create(nullptr);
        if (!g_D3DDevice) {
            state.SkipWithError("no GPU device");
            return;
        }
    }
    HeightPainter painter;
    painter.InitFromCorners({0, 0, 0}, {600, 0, 600});
    painter.BuildOutline();
    PainterBrush brush;
    brush.width = brush.height = 267;
    brush.raster.assign(size_t(brush.width) * brush.height, 40);
    {
        HeightPainterRegion overlay;
        overlay.InitFromPainter(painter);
        int rect[4] = {0, 0, 0, 0};
        float x = 100;
        for (auto _ : state) {
            overlay.Stamp(brush, {x, 0, 300}, rect);
            x = x > 500 ? 100 : x + 7.2f;
        }
        if (upload && g_D3DContext)
            g_D3DContext->Finish();
        overlay.overlayTexture.Reset();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StampWithUpload(benchmark::State& state) { Stamps(state, true); }
void BM_BareStamp(benchmark::State& state) { Stamps(state, false); }
BENCHMARK(BM_StampWithUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStamp)->Unit(benchmark::kMicrosecond);

// A 1000-foot path grader winding across a lot: its targets and weights built.
struct PathLot
{
    PathLot()
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        settings->TerrainResIndex = 3;
        terrain.SetLotSize(14400, 14400);
        terrain.ClearChangeMask();
        PathGrader::InitDefaultProps();
        std::vector<Vec3> centre, left, right;
        for (int k = 0; k <= 40; ++k) {
            const float x = 1200 + 300.0f * float(k);
            const float z = 7200 + 1200 * std::sin(float(k) * 0.3f);
            centre.push_back({x, 0, z});
            left.push_back({x, 0, z - 30});
            right.insert(right.begin(), {x, 0, z + 30});
        }
        left.insert(left.end(), right.begin(), right.end());
        grader.InitFromStrip(centre, std::vector<int>(centre.size(), 0), left, std::vector<int>(left.size(), 0));
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
    PathGrader grader;
};

void BM_PathGraderBuild(benchmark::State& state)
{
    PathLot lot;
    for (auto _ : state) {
        lot.grader.MarkChanged(1);
        lot.grader.PrepareTerrainEffect();
        lot.grader.BuildTerrainOffsets({0, 0, 0, 0});
        benchmark::DoNotOptimize(lot.grader.targetHeights.data());
    }
    state.counters["vertices"] = double(lot.grader.cellRect.Width()) * lot.grader.cellRect.Height();
}
BENCHMARK(BM_PathGraderBuild)->Unit(benchmark::kMillisecond);

// The floor: the triangulation of the same 8-inch samples of centre line and outline.
void BM_PathGraderSamplesTriangulated(benchmark::State& state)
{
    PathLot lot;
    lot.grader.RebuildOutlines();
    std::vector<Vec3> centre, rim;
    ResamplePolyline(lot.grader.centreLine.poly.points, centre, 8.0f, 10000, false);
    ResamplePolyline(lot.grader.outline.poly.points, rim, 8.0f, 10000, true);
    centre.insert(centre.end(), rim.begin(), rim.end());
    Box3 box = kEmptyBox3;
    for (const Vec3& p : centre) {
        box.minX = std::min(box.minX, p.x), box.maxX = std::max(box.maxX, p.x);
        box.minZ = std::min(box.minZ, p.z), box.maxZ = std::max(box.maxZ, p.z);
        box.minY = std::min(box.minY, p.y), box.maxY = std::max(box.maxY, p.y);
    }
    for (auto _ : state) {
        std::vector<Vec3> points = centre;
        std::vector<int> triangles;
        DelaunayTriangulation triangulation(box, points, nullptr, triangles, nullptr);
        benchmark::DoNotOptimize(triangles.data());
    }
    state.counters["samples"] = double(centre.size());
}
BENCHMARK(BM_PathGraderSamplesTriangulated)->Unit(benchmark::kMillisecond);

} // namespace
