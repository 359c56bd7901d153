// How a region raises or sinks the ground inside its outline: a tapered hill or hollow, or a
// plateau cut along the outline with vertical faces.
#include "hardscape/regions/Region.h"

#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "document/OutlineDistanceGrid.h"
#include "objects/OutlineDetailRefusal.h"
#include "settings/Settings.h"
#include "terrain/BuildOutlineMask.h"
#include "terrain/HeightEdit.h"
#include "terrain/HeightGridOps.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kHeightTolerance = 1e-5f;
constexpr float kResampleSpacing = 0.1f;
constexpr int kMaxResamples = 500;
constexpr int kBlurPasses = 8;
constexpr float kMaskOffset = 0.1f;
} // namespace

bool Region::IsFlatResolution() const { return DesignSettings().TerrainResIndex == 1; }

void Region::DropTerrainCaches()
{
    // The weights and the mask are laid out over vertexRect, so they go together with it.
    // Assigning new vectors also gives their memory back, which clear would not.
    taperWeights = std::vector<float>();
    flatCutMask = std::vector<uint8_t>();
    editOutline.clear();
    curvePolylines.clear();
    vertexRect = {0, 0, 0, 0};
}

void Region::PrepareTerrainEffect()
{
    if (GetChangeMask() & 0xFFFF)
        DropTerrainCaches();
    m_shape.Rebuild(0, 0.0f);
    // Layers that are still valid keep the rectangle they were built for; a new one would no
    // longer match their rows.
    if (!taperWeights.empty() || !flatCutMask.empty())
        return;
    ComputeBounds();
    if (!AffectsTerrain() || IsFlatResolution() || !Terrain::Current || Box3IsEmpty(bounds))
        return;
    vertexRect = Terrain::Current->GetCellRect({bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ});
}

void Region::BuildTerrainOffsets(const VertexRect&)
{
    if (vertexRect.IsEmpty() || !Terrain::Current)
        return;
    // Neither the taper nor the cut is made along an outline too detailed to build on.
    outlineTooDetailed = RefuseOutlineDetail(m_shape.poly.points, m_detailTold);
    if (outlineTooDetailed)
        return;
    // A taper of 100 asks for the plateau and any other value for the tapered hill. A height
    // within 0.00001 of zero also turns off here, so no cut is made for it.
    if (std::fabs(TopologyHeight) < kHeightTolerance || !(std::fabs(TopologyTaper - 100.0f) < kHeightTolerance)) {
        if (taperWeights.empty())
            BuildTaperWeights();
        return;
    }
    if (!flatCutMask.empty())
        return;
    // The terrain takes the region in before the frame's rebuild has looked at the outline (a
    // region just added or opened): the crossing is decided here, on the outline as it is now.
    outlineSelfIntersects = OutlineCrossesItself();
    // The mask stays empty for a crossing outline, and ApplyToTerrain then leaves the ground
    // alone.
    if (outlineSelfIntersects)
        return;
    flatCutMask = BuildOutlineMask(m_shape, vertexRect, editOutline, curvePolylines, nullptr, kMaskOffset);
}

// Gives each vertex a weight that ApplyToTerrain scales by TopologyHeight: 1 - (1 - d / max)^p
// before blurring, where d is the depth inside the outline and max the greatest depth. An early
// return leaves taperWeights empty, so no height is added.
void Region::BuildTaperWeights()
{
    const Poly& outline = GetOutline();
    std::vector<Vec2> points;
    points.reserve(outline.points.size());
    for (const Vec3& p : outline.points)
        points.push_back({p.x, p.z});
    const int w = vertexRect.Width(), h = vertexRect.Height();
    if (points.size() < 3 || w <= 0 || h <= 0)
        return;
    std::vector<Vec2> samples;
    const float length = PolylineLength2D(points.data(), int(points.size()), outline.closed);
    // The curve records are passed only when there is one for each point, since they are matched
    // to the points.
    ResamplePolyline2D(points, samples, kResampleSpacing, kMaxResamples, outline.closed,
                       outline.records.size() == outline.points.size() ? &outline.records : nullptr, length);
    if (samples.empty())
        samples = points;

    DistanceGrid distance(true, false);
    distance.Build({vertexRect.left, vertexRect.top, vertexRect.right, vertexRect.bottom}, points, samples);
    // The loops below use one column and row for both grids, so their sizes have to agree.
    if (distance.width != w || distance.height != h)
        return;

    // Vertices outside the outline or less than two cells within it start at weight 0; cells of
    // 0.5 by 1 give a band of 2.
    const float deadBand = 2.0f * std::max(Terrain::CellWidth, Terrain::CellDepth);
    // Taper 0 gives an exponent of 2.4 and taper 50 gives 6.2. Halfway to the deepest point the
    // weights are then about 0.81 and 0.99, so a higher taper means steeper sides and a flatter
    // top.
    const float p = TopologyTaper / 100.0f * 7.6f + 2.4f;
    const float inv = distance.maxInside < 1e-5f ? 1.0f : 1.0f / distance.maxInside;
    std::vector<float> weights(size_t(w) * size_t(h), 0.0f);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const float v = distance.ValueAt(c, r);
            if (!(v < 0.0f) || -v < deadBand)
                continue;
            const float d = -v;
            // The clamp keeps rounding from making the base negative, for which pow with a
            // fractional exponent gives NaN.
            weights[size_t(r) * size_t(w) + size_t(c)] = 1.0f - std::pow(std::max(1.0f - d * inv, 0.0f), p);
        }
    BlurHeightGrid(weights.data(), w, h, kBlurPasses);
    taperWeights = std::move(weights);
}

void Region::ApplyToTerrain(const VertexRect&)
{
    Terrain* terrain = Terrain::Current;
    if (vertexRect.IsEmpty() || !terrain)
        return;
    if (!(std::fabs(TopologyTaper - 100.0f) < kHeightTolerance)) {
        // The terrain reads one weight for each vertex of the rectangle, so weights of another
        // size are not applied.
        if (!taperWeights.empty() && taperWeights.size() == size_t(vertexRect.Width()) * size_t(vertexRect.Height()))
            terrain->AddScaledHeights(vertexRect, taperWeights.data(), TopologyHeight);
        return;
    }
    if (flatCutMask.empty())
        return;
    HeightEdit edit;
    edit.mode = HeightEdit::AddValue;
    // The edit points into flatCutMask without copying it, so the mask must stay unchanged until
    // ApplyOutlineEdit returns.
    edit.mask = flatCutMask.data();
    edit.value = TopologyHeight;
    edit.width = vertexRect.Width();
    edit.height = vertexRect.Height();
    edit.x0 = vertexRect.left;
    edit.z0 = vertexRect.top;
    edit.x1 = vertexRect.right;
    edit.z1 = vertexRect.bottom;
    terrain->ApplyOutlineEdit(editOutline, curvePolylines, edit);
}
