/*
 * Swaps a rectangle of a painter's samples between two compressed snapshots, one taken at
 * construction and one handed in by the caller. Do and Undo both go through Apply, which copies
 * the rows into the painter, restarts the painting tool outside an edit and marks the painter
 * changed. The command must therefore be built while the painter still holds its old samples, and
 * the painter must outlive it, since it is held by reference.
 */
#include "terrain/HeightPainterCmd.h"

#include "terrain/HeightPainter.h"

#include <algorithm>
#include <cstring>
#include <vector>

HeightPainterCmd::HeightPainterCmd(Scene* scene, HeightPainter& target, const float* heights, const uint8_t* weights,
                                   const int rect[4], int nameId)
    : Cmd(scene, nameId, 0), painter(target), left(std::max(rect[0], 0)), top(std::max(rect[1], 0)),
      right(std::min(rect[2], target.nx)), bottom(std::min(rect[3], target.nz))
{
    // A painter without samples, or a rectangle that is empty after clamping to the grid,
    // collapses to zero size, which Apply takes as nothing to do.
    if (!painter.HasSamples() || right <= left || bottom <= top) {
        right = left;
        bottom = top;
        return;
    }
    const size_t w = size_t(right - left), h = size_t(bottom - top);
    std::vector<float> rowsH(w * h);
    std::vector<uint8_t> rowsM(w * h);
    for (size_t r = 0; r < h; ++r) {
        // Index of the row's first sample: with nx 100, left 10 and top 2, row 0 starts at 210.
        const size_t at = (size_t(top) + r) * size_t(painter.nx) + size_t(left);
        std::memcpy(&rowsH[r * w], &painter.heights[at], w * sizeof(float));
        std::memcpy(&rowsM[r * w], &painter.mask[at], w);
    }
    oldHeights.Set(reinterpret_cast<const uint8_t*>(rowsH.data()), uint32_t(rowsH.size() * sizeof(float)));
    oldMask.Set(rowsM.data(), uint32_t(rowsM.size()));
    if (heights && weights) {
        newHeights.Set(reinterpret_cast<const uint8_t*>(heights), uint32_t(w * h * sizeof(float)));
        newMask.Set(weights, uint32_t(w * h));
    }
}

void HeightPainterCmd::Do()
{
    BeginDo();
    Apply(newHeights, newMask);
}

void HeightPainterCmd::Undo()
{
    Apply(oldHeights, oldMask);
    EndUndo();
}

void HeightPainterCmd::Apply(const CompressedData& heightData, const CompressedData& maskData)
{
    if (right <= left || bottom <= top)
        return;
    const std::vector<uint8_t> h = heightData.Get();
    const std::vector<uint8_t> m = maskData.Get();
    const size_t w = size_t(right - left), rows = size_t(bottom - top);
    // No height data means the erase-all step, which clears the whole painter and not just the
    // rectangle.
    if (h.empty()) {
        std::fill(painter.heights.begin(), painter.heights.end(), 0.0f);
        std::fill(painter.mask.begin(), painter.mask.end(), uint8_t(0));
    } else if (h.size() == w * rows * sizeof(float) && m.size() == w * rows && painter.HasSamples() &&
               size_t(bottom) * size_t(painter.nx) <= painter.heights.size()) {
        for (size_t r = 0; r < rows; ++r) {
            const size_t at = (size_t(top) + r) * size_t(painter.nx) + size_t(left);
            std::memcpy(&painter.heights[at], &h[r * w * sizeof(float)], w * sizeof(float));
            std::memcpy(&painter.mask[at], &m[r * w], w);
        }
    }
    if (!painter.IsEditing())
        RestartHeightPainterTool();
    painter.MarkChanged(1);
}
