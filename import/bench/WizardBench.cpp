// The CAD wizard's unit page on a large drawing (new units and the size shown) beside the
// extents computation it starts.
#include "import/CadWizard.h"
#include "import/DwgDrawing.h"
#include "import/DwgTexture.h"
#include "platform/cad/tests/DxfText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Times a change of units on the wizard's unit page and the extents computation by itself, over
// equal drawings. The DXF text is built once, and each benchmark loads its own texture from it
// before its loop, so parsing stays out of both figures.
constexpr int kWizardBenchEntities = 50000;

const std::string& WizardBenchDxf()
{
    static const std::string text = [] {
        DxfText dxf;
        dxf.units = 4;
        dxf.layers = {{"0", 7}, {"Plan", 3}};
        for (int i = 0; i < kWizardBenchEntities; ++i) {
            // Entity 251 has column 1 and row 1 and runs from (40, 40) to (70, 50).
            const double x = (i % 250) * 40.0, y = (i / 250) * 40.0;
            dxf.Line("Plan", x, y, 0, x + 30, y + 10, 0);
        }
        return dxf.Text();
    }();
    return text;
}

std::unique_ptr<DwgTexture> WizardBenchTexture()
{
    const std::string& text = WizardBenchDxf();
    auto texture = std::make_unique<DwgTexture>(L"bench.bft");
    texture->drawing = std::make_unique<DwgDrawing>(std::wstring{});
    texture->drawing->Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"bench.dxf");
    return texture;
}

void UnitPageChangeOfUnits(benchmark::State& state)
{
    CadWizPage2 file;
    file.texture = WizardBenchTexture();
    CadWizPage4 units;
    // Only the file and unit pages are wired; the layer and destination entries stay null, as the
    // loop calls nothing but the unit page's UpdateControls.
    CadWizPages pages{&file, nullptr, &units, nullptr};
    units.pages = &pages;
    int row = 0;
    for (auto _ : state) {
        // Gives 2, 1, 2, 1 and so on, so each pass after the first differs from the one before and
        // has a real change to work through.
        units.unitIndex = (row++ % 2) ? 1 : 2;
        units.UpdateControls();
        benchmark::DoNotOptimize(units.sizeText);
    }
    state.SetItemsProcessed(state.iterations() * kWizardBenchEntities);
}
BENCHMARK(UnitPageChangeOfUnits)->Unit(benchmark::kMillisecond);

void ComputeExtentsAlone(benchmark::State& state)
{
    std::unique_ptr<DwgTexture> texture = WizardBenchTexture();
    for (auto _ : state) {
        texture->drawing->ComputeExtents(true);
        benchmark::DoNotOptimize(texture->drawing->widthInches);
    }
    state.SetItemsProcessed(state.iterations() * kWizardBenchEntities);
}
BENCHMARK(ComputeExtentsAlone)->Unit(benchmark::kMillisecond);

} // namespace
