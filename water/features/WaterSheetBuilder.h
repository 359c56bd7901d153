#pragma once

// Turning a grid of sheet vertices (columns x rows, index row * columns + column) into a
// falling sheet of water, clipped by outlines where the feature asks.
#include "water/features/Water.h"

#include <cstdint>
#include <memory>
#include <vector>

class OutlineBsp;
class WaterSheet;

struct SheetDims
{
    int columns, rows;
};

// Merges vertices whose floats agree within the tolerance and whose colours are equal.
void WeldWaterVertices(std::vector<WaterVertex>& vertices, std::vector<uint32_t>& indices, float tolerance);
// The blur passes a grid gets: an eighth of its smaller side, 1 to 8.
int SheetColourPasses(SheetDims dims);
void SmoothSheetColours(std::vector<WaterVertex>& vertices, SheetDims dims);
// The triangles of the grid, column by column.
std::vector<uint32_t> SheetGridIndices(SheetDims dims, bool reverseWinding);
std::unique_ptr<WaterSheet> BuildWaterSheet(std::vector<WaterVertex>& vertices, SheetDims dims, int flowLevel,
                                            uint32_t colour, bool reverseWinding,
                                            const std::vector<const OutlineBsp*>& clipOutlines, bool withNormals);
// The same sheet as the pools ask for it.
inline std::unique_ptr<WaterSheet> CreateWaterSheet(std::vector<WaterVertex>& vertices, SheetDims dims,
                                                    int flowLevel, uint32_t colour, bool reverseWinding,
                                                    const std::vector<const OutlineBsp*>& clipOutlines,
                                                    bool withNormals)
{
    return BuildWaterSheet(vertices, dims, flowLevel, colour, reverseWinding, clipOutlines, withNormals);
}
