/*
 * Computes signed distances from terrain cell points to an outline as the distance to the nearest
 * of the points sampled along it, so the result is only as fine as the samples. Build sizes the
 * grid, cuts it into blocks and fills them as parallel tasks. FillBlock finds the side of each
 * cell from the mask, the edge table or an earlier cell of the same block, and Build then merges
 * the extremes the blocks kept for themselves.
 */
#include "document/OutlineDistanceGrid.h"

#include "core/MathConst.h"
#include "platform/tasks/ParallelFor.h"
#include "shape/PolygonEdgeTable.h"
#include "terrain/Terrain.h"
#include "water/features/PointTree2.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The modulo adds the closing edge from the last point back to the first; an empty outline gives
// 0.
float ClosedLength(const std::vector<Vec2>& outline)
{
    float length = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i)
        length += Length(outline[(i + 1) % outline.size()] - outline[i]);
    return length;
}

// At least 32 cells, and never more than eight blocks to a side: 400 cells give blocks of 51, the
// eighth being 43 wide.
int BlockSize(int cells) { return cells / 8 < 32 ? 32 : cells / 8 + 1; }

}  // namespace

std::vector<OutlineDistanceGrid::Block> OutlineDistanceGrid::MakeBlocks(int width, int height)
{
    std::vector<Block> blocks;
    const int bw = BlockSize(width), bh = BlockSize(height);
    for (int top = 0; top < height; top += bh)
        for (int left = 0; left < width; left += bw)
            blocks.push_back({left, top, std::min(left + bw, width), std::min(top + bh, height)});
    return blocks;
}

void OutlineDistanceGrid::Release()
{
    values = {};
    width = height = 0;
}

void OutlineDistanceGrid::Build(const CellRect& cells, const std::vector<Vec2>& outline,
                                const std::vector<Vec2>& samples, const uint8_t* mask)
{
    Release();
    rect = cells;
    width = std::max(cells.right - cells.left, 0);
    height = std::max(cells.bottom - cells.top, 0);
    const int n = std::max(static_cast<int>(samples.size()), 1);
    // An outline 100 long with 50 samples gives a margin of 4. The count is at least 1, so empty
    // samples cannot divide by zero.
    margin = outline.empty() ? 0.0f : 2.0f * ClosedLength(outline) / (n < 2 ? 1 : n);
    values.assign(static_cast<size_t>(width) * height, 0.0f);

    std::unique_ptr<PolygonEdgeTable> edgeTable;
    if (!mask)
        edgeTable = std::make_unique<PolygonEdgeTable>(outline);
    PointTree2 tree;
    tree.Build(samples);

    std::vector<Block> blocks = MakeBlocks(width, height);
    // Blocks share no cells and each keeps its own extremes, so the tasks need no lock to write
    // their results.
    RunInGroups(static_cast<int>(blocks.size()),
                [&](int i) { FillBlock(tree, edgeTable.get(), mask, blocks[i]); });
    for (const Block& b : blocks) {
        maxInside = std::max(maxInside, b.maxInside);
        maxOutside = std::max(maxOutside, b.maxOutside);
    }
}

void OutlineDistanceGrid::FillBlock(const PointTree2& sampleTree, const PolygonEdgeTable* edgeTable,
                                    const uint8_t* mask, Block& block)
{
    // A cell closer to the reference point than the reference's distance to the outline (less
    // the sample spacing) cannot lie across the outline from it: skip its inside test.
    bool refValid = false, refInside = false;
    float refDist = 0.0f;
    Vec2 refPoint{0, 0};
    for (int r = block.top; r < block.bottom; ++r) {
        for (int c = block.left; c < block.right; ++c) {
            const Vec2 p{(c + rect.left) * Terrain::CellWidth, (r + rect.top) * Terrain::CellDepth};
            bool inside;
            // With refDist 10 and margin 4, a cell 5 away takes the reference's side (9 < 10),
            // while one 7 away is tested.
            if (refValid && Length(p - refPoint) + margin < refDist) {
                inside = refInside;
            } else {
                inside = mask ? mask[r * width + c] != 0 : edgeTable->Contains(p);
                refValid = false;
            }
            // The nearest sample only where a distance is kept: searched from deep inside a large
            // outline it visits a good part of the samples, which made a grader's cost grow
            // faster than its cells.
            const bool wanted = inside ? computeInside : computeOutside;
            const float d = !wanted || sampleTree.Empty() ? kNone : std::sqrt(sampleTree.FindNearest(p).distSq);
            float& value = values[r * width + c];
            if (inside) {
                if (computeInside) {
                    // The floor keeps a cell lying exactly on a sample negative, so the sign still
                    // tells its side.
                    value = -std::max(d, 0.0001f);
                    if (!refValid) {
                        refValid = true;
                        refInside = true;
                        refDist = std::max(d, 0.0001f);
                        refPoint = p;
                    }
                } else {
                    // A small fixed value marks the side only. It is no distance, so it cannot
                    // serve as a reference and the next cell is tested again.
                    value = -0.001f;
                    refValid = false;
                }
                block.maxInside = std::max(block.maxInside, -value);
            } else {
                if (computeOutside) {
                    value = d;
                    if (!refValid) {
                        refValid = true;
                        refInside = false;
                        refDist = d;
                        refPoint = p;
                    }
                } else {
                    value = 0.0f;
                    refValid = false;
                }
                block.maxOutside = std::max(block.maxOutside, value);
            }
        }
    }
}
