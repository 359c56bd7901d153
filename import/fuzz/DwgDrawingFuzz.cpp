// Any bytes handed over as a drawing load or fail cleanly; a loaded one lists, counts, measures
// and walks within the limits, whatever its blocks refer to.
#include "import/DwgDrawing.h"
#include "platform/cad/CadDrawing.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DwgDrawing drawing(std::wstring{});
    if (!drawing.Load(data, size, L"fuzz.dxf")) {
        if (drawing.IsLoaded() || !drawing.layers.empty())
            std::abort();
        return 0;
    }
    std::vector<DwgCurve> curves;
    drawing.CollectCurves(curves, true);
    size_t points = 0;
    for (const DwgCurve& c : curves)
        points += c.points.size();
    if (curves.size() > DwgDrawing::kMaxCurves || points > DwgDrawing::kMaxCurvePoints + CadDrawing::kMaxVertices + 257 ||
        drawing.layers.empty() || !std::isfinite(drawing.widthInches) || drawing.heightInches < 1e-5f)
        std::abort();
    DwgLayerArray layers = drawing.layers;
    layers[0].visible = false;
    drawing.SetLayers(layers, true);
    drawing.KeepVisibleLayers();
    drawing.Recompute(6, 12.0);
    return 0;
}
