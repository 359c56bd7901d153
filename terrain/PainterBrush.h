#pragma once

#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <string>
#include <vector>

class HeightPainter;

// The brush of one activation of the height painting tool: the shape's outline sized, turned and
// centred in world units, and its raster of weights in painter grid samples.
class PainterBrush
{
public:
    static constexpr int kMargin = 72;
    static constexpr int kMinRaster = 32;
    static constexpr int kMaxRaster = 2048;

    PainterBrush() : shape(0) {}

    // False (and an empty brush) when the shape file does not load.
    bool Build(const std::wstring& shapePath, const HeightPainter& painter);
    // Smoothing passes of the raster for a taper of 0..99: 64 at 0, 4 at 99.
    static int BlurPasses(float taper);
    bool IsEmpty() const { return raster.empty(); }

    Shape shape;
    Poly outline;
    std::vector<uint8_t> raster;
    int32_t width = 0, height = 0;
};
