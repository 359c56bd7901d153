// Reading a large drawing with its layers and extents beside the bare parse of its file, and
// joining extracted segments into chains beside a single pass over them.
#include "core/Box3.h"
#include "import/DwgDrawing.h"
#include "import/JoinExtractedCurves.h"
#include "platform/cad/CadDrawing.h"
#include "platform/cad/tests/DxfText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Builds its inputs in memory and times two pairs of benchmarks over them. The DXF text is made
// once and shared by both drawing benchmarks, so they read the same bytes; the segments are built
// by each joining benchmark before its loop. The items reported are entities for the first pair
// and segments for the second, so the two of a pair can be compared directly.
constexpr int kEntities = 50000;
constexpr int kSegments = 10000;
constexpr int kChains = 500;

const std::string& LargeDxf()
{
    // Built at the first call and kept. Both callers fetch it before their loops, so making the
    // text is not timed.
    static const std::string text = [] {
        DxfText dxf;
        dxf.layers = {{"0", 7}};
        for (int l = 0; l < 20; ++l)
            dxf.layers.push_back({"Layer" + std::to_string(l), 1 + l % 7});
        for (int i = 0; i < kEntities; ++i) {
            // The grid has 250 lines to a row, 4 units apart. Entity 251 has column 1 and row 1,
            // so it runs from (4, 4) to (7, 5) on Layer11.
            const double x = (i % 250) * 4.0, y = (i / 250) * 4.0;
            dxf.Line("Layer" + std::to_string(i % 20), x, y, 0, x + 3, y + 1, 0);
        }
        return dxf.Text();
    }();
    return text;
}

void LoadDrawingWithLayersAndExtents(benchmark::State& state)
{
    const std::string& text = LargeDxf();
    for (auto _ : state) {
        DwgDrawing drawing(std::wstring{});
        const bool loaded = drawing.Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"large.dxf");
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(drawing.widthInches);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(LoadDrawingWithLayersAndExtents)->Unit(benchmark::kMillisecond);

void BareParseOfTheSameFile(benchmark::State& state)
{
    const std::string& text = LargeDxf();
    for (auto _ : state) {
        CadDrawing db;
        const bool read = db.Read(text.data(), text.size());
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BareParseOfTheSameFile)->Unit(benchmark::kMillisecond);

// 500 chains of 20 segments each, end to end, shuffled so that the joins must search.
std::vector<ExtractedCurve> Segments()
{
    std::vector<ExtractedCurve> out;
    out.reserve(kSegments);
    const int perChain = kSegments / kChains;
    // Positions are the outer loop and chains the inner one, so neighbours in the list belong to
    // different chains. Segment 1 of chain 3 is at index 503, and the segment it continues is at
    // index 3.
    for (int k = 0; k < perChain; ++k)
        for (int c = 0; c < kChains; ++c) {
            ExtractedCurve s;
            // Chains lie 10 apart, far beyond the 0.05 given to the join, so ends meet only within
            // a chain.
            const float y = c * 10.0f;
            s.points = {{k * 5.0f, 0, y}, {(k + 1) * 5.0f, 0, y}};
            ExtendBoundsByPoints(s.bounds, s.points);
            s.bounds.Grow({0.05f, 0, 0.05f});
            out.push_back(std::move(s));
        }
    return out;
}

void JoinTenThousandSegmentsIntoChains(benchmark::State& state)
{
    const std::vector<ExtractedCurve> segments = Segments();
    for (auto _ : state) {
        state.PauseTiming();
        // The join works on the list in place, so each pass needs a fresh copy, made while the
        // clock is stopped.
        std::vector<ExtractedCurve> curves = segments;
        state.ResumeTiming();
        JoinExtractedCurves(curves, 0.05f);
        benchmark::DoNotOptimize(curves.size());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(JoinTenThousandSegmentsIntoChains)->Unit(benchmark::kMillisecond);

void OnePassOverTheSegments(benchmark::State& state)
{
    const std::vector<ExtractedCurve> segments = Segments();
    for (auto _ : state) {
        Box3 all = kEmptyBox3;
        for (const ExtractedCurve& s : segments)
            ExtendBoundsByPoints(all, s.points);
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(OnePassOverTheSegments)->Unit(benchmark::kMicrosecond);

}  // namespace
