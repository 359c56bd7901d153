// Placing a plant fill and laying out a plant row are whole regenerations: every plant a deep
// copy of its template, rebuilt. Each layout runs beside the floor it cannot beat, the same
// number of bare copies and rebuilds of one plant.
#include "app/App.h"
#include "core/Random.h"
#include "objects/CloneObject.h"
#include "objects/ObjectTable.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"
#include "settings/Settings.h"
#include "shape/Curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times the layout calls of a plant fill and a plant row, and the cloning and rebuilding of 500
// copies of a single plant to compare them with. The fill and the row are set up through text
// properties and rebuilt once before the clock starts, so the loop measures laying out again over
// existing plants. Each pass also empties the queue of controls waiting for deletion, which
// charges the clean-up to the pass that caused it and keeps the queue from growing.
std::vector<Vec3> Rect(float x1, float z1) { return {{0, 0, 0}, {x1, 0, 0}, {x1, 0, z1}, {0, 0, z1}}; }

// One segment type per point, so the list must be as long as the outline: four entries for Rect.
std::vector<int> Lines(size_t n) { return std::vector<int>(n, CurvePoint::Line); }

void PlaceFill(benchmark::State& state, float width, float depth, float minSpacing)
{
    Settings settings;
    auto* fill = static_cast<PlantFill*>(App::CreateControl(ClassIds::PlantFill));
    const std::vector<Vec3> outline = Rect(width, depth);
    fill->InitFromPoints(outline, Lines(outline.size()));
    fill->SetProperty(13, L"500");
    // Properties are set as text; a spacing of 40 arrives as "40.000000".
    fill->SetProperty(14, std::to_wstring(minSpacing));
    fill->Rebuild();
    for (auto _ : state) {
        fill->PlacePlants();
        benchmark::DoNotOptimize(fill->PlacedPlants().size());
        ObjectTable::DeletePendingControls();
    }
    // Read before DestroyControl, after which the fill must not be touched.
    state.counters["plants"] = double(fill->PlacedPlants().size());
    App::DestroyControl(fill);
    ObjectTable::DeletePendingControls();
}

void BM_FillStrip20000x10(benchmark::State& state) { PlaceFill(state, 20000, 10, 0); }
void BM_FillSquare1000Grid(benchmark::State& state) { PlaceFill(state, 1000, 1000, 0); }
void BM_FillSquare1000Dart(benchmark::State& state) { PlaceFill(state, 1000, 1000, 40); }

void BM_CloneAndRebuild500(benchmark::State& state)
{
    Settings settings;
    Plant plant;
    plant.Setup(PlantFill::kTemplateModel, {0, 0, 0}, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            Object* copy = CloneObject(&plant);
            copy->Rebuild();
            // Copies are only queued here, so all 500 exist together until the queue is emptied at
            // the end of the pass.
            ObjectTable::QueueControlDeletion(copy);
        }
        ObjectTable::DeletePendingControls();
    }
}

void BM_Row500On1000Points(benchmark::State& state)
{
    Settings settings;
    auto* row = static_cast<PlantRow*>(App::CreateControl(ClassIds::PlantRow));
    std::vector<Vec3> line;
    // Points lie 12 apart along x on a wave 60 high to either side: point 10 is at x 120, z about
    // 28.8. One full wave takes about 126 points.
    for (int i = 0; i < 1000; ++i)
        line.push_back({float(i) * 12.0f, 0, 60.0f * std::sin(float(i) * 0.05f)});
    row->InitFromTool(line, Lines(line.size()), false);
    row->SetProperty(13, L"500");
    row->Rebuild();
    for (auto _ : state) {
        row->LayOut();
        benchmark::DoNotOptimize(row->PlacedPlants().size());
        ObjectTable::DeletePendingControls();
    }
    state.counters["plants"] = double(row->PlacedPlants().size());
    App::DestroyControl(row);
    ObjectTable::DeletePendingControls();
}

} // namespace

// One iteration each, so a reported time is that of a single pass, not an average.
BENCHMARK(BM_FillStrip20000x10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillSquare1000Grid)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillSquare1000Dart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CloneAndRebuild500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Row500On1000Points)->Unit(benchmark::kMillisecond)->Iterations(1);
