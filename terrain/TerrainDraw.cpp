/*
 * Keeps the terrain's GPU geometry in step with its tiles and hands it to the shaders for each
 * view. Draw first picks a level for every tile from the current render context, then either goes
 * to the flat plan path or uploads what is missing and queues ground, skirt and tiles. Index set 0
 * is the root of the shared data: it owns the regular grid's vertex streams, so it has to exist
 * before other sets or tiles can refer to them. Plan extras such as the sheet shadow and print
 * margins are cached and rebuilt when their pixel-dependent size changes.
 */
#include "terrain/Terrain.h"

#include "objects/DesignHost.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Frustum.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/LineStripZShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/SkirtShader.h"
#include "render/shaders/PlanWideLineShader.h"
#include "render/shaders/TileBaseShader.h"
#include "plan/dimensions/BuildWideLineGeom.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Marker stored in a tile's drawLevel when it is outside the view. It has to be tested before
// drawLevel is used to look up an index set.
constexpr int kNotDrawn = 5;
constexpr int kSkirtSlot = 6;
constexpr int kTileBaseSlot = 107;
constexpr int kTileGIBaseSlot = 110;
constexpr int kLineStripZSlot = 63;
constexpr int kPlanShapeSlot = 83;
constexpr int kPlanWideLineSlot = 84;
// Red in the low byte, alpha in the high one.
constexpr uint32_t kPlanSurroundColour = 0xFFA0A0A0u;
constexpr uint32_t kSheetShadowColour = 0xFF646464u;
constexpr uint32_t kLotOutlineColour = 0xC85A5A5Au;
constexpr uint32_t kPrintMarginColour = 0xC0000000u;

// Falls back to the white picture when the texture is absent or has no view yet. The result can
// still be null if the white default itself is unavailable.
gpu::TextureView* ViewOrWhite(Texture* t)
{
    if (t && t->view)
        return t->view;
    Texture* white = DefaultTextures::Get(DefaultTextures::kWhite);
    return white ? white->view : nullptr;
}

// The plan's fills draw the white picture tinted by their colour.
gpu::TextureView* PlanWhite() { return ViewOrWhite(nullptr); }


}  // namespace

namespace {

// A set or tile that draws the shared streams of the set (0, 0) takes its own references.
void ShareStreams(TileRenderGeom& to, const TileRenderGeom& shared, bool positions, bool surface)
{
    if (positions && shared.vertexBuffer) {
        shared.vertexBuffer->AddRef();
        to.vertexBuffer = shared.vertexBuffer;
    }
    if (surface && shared.heightBuffer) {
        shared.heightBuffer->AddRef();
        to.heightBuffer = shared.heightBuffer;
    }
    // The count is copied even when only the positions are shared, so a tile with its own heights
    // ends up with the count of the shared grid.
    to.vertexCount = shared.vertexCount;
}

}  // namespace

// Fills one slot of the table of index sets, 16 per level, one for each combination of the four
// edge bits. Level 2 with flags 5 lands in slot 2 * 16 + 5 = 37. The level's index list is reused
// for every combination and only has to last until the buffer is made.
void Terrain::CreateIndexSet(int level, int flags)
{
    BuildIndexList(level, flags, indexLists[level]);
    std::unique_ptr<TileRenderGeom>& set = indexSets[level * 16 + flags];
    set.reset();
    const std::vector<int32_t>& list = indexLists[level];
    const auto* indices = reinterpret_cast<const uint32_t*>(list.data());
    const auto count = static_cast<int32_t>(list.size());
    // The first set also carries the vertex streams of a flat block, stored row by row along x.
    // All other sets hold indices only and borrow these streams, so this one must be created
    // before them.
    if (level == 0 && flags == 0) {
        std::vector<Vec2> positions(kTileBlock * kTileBlock);
        const std::vector<TileSurfaceVertex> flat(kTileBlock * kTileBlock, TileSurfaceVertex{0.0f, kPackedUp});
        for (int z = 0; z < kTileBlock; ++z)
            for (int x = 0; x < kTileBlock; ++x)
                positions[x + z * kTileBlock] = {x * CellWidth, z * CellDepth};
        set = std::make_unique<TileRenderGeom>(positions.data(), flat.data(), kTileBlock * kTileBlock, indices, count);
        return;
    }
    set = std::make_unique<TileRenderGeom>(nullptr, nullptr, 0, indices, count);
    if (indexSets[0])
        ShareStreams(*set, *indexSets[0], true, true);
}

void Terrain::EnsureGpuSets()
{
    // Set 0 stands for the whole table here: once it exists, nothing is built again until
    // ReleaseGpuGeometry clears it.
    if (g_D3DDevice && vertexCount > 0 && !indexSets[0])
        BuildIndexSets();
}

// Drops the buffers but leaves the tiles' CPU data alone, so the next UploadGeometry can recreate
// them. Tiles need no generation change for that, because a null geometry is enough to trigger the
// rebuild.
void Terrain::ReleaseGpuGeometry()
{
    for (std::unique_ptr<TileRenderGeom>& set : indexSets)
        set.reset();
    for (TerrainTile& tile : tiles)
        tile.geometry.reset();
    edgeSkirt.reset();
    outerGround.reset();
    outerGroundPlan.reset();
    planFill.reset();
    planFillScale = 0.0f;
    planLines.reset();
    lotOutline.reset();
}

// Builds one of three forms: flat tiles borrow both shared streams, custom tiles own positions,
// surface and indices, and the rest own only their surface. The emptiness of the surface is tested
// first, so it decides even for a custom tile.
void Terrain::MakeTileGeometry(size_t index)
{
    // Runs on the tile tasks too: each writes its own tile, and the device creates buffers off
    // its thread through its worker contexts.
    if (!g_D3DDevice || !indexSets[0] || index >= tiles.size())
        return;
    TerrainTile& tile = tiles[index];
    // Records which state of the tile the buffers reflect; UploadGeometry rebuilds the tile when
    // the two numbers differ.
    tile.geometryGeneration = tile.generation;
    const TileRenderGeom& shared = *indexSets[0];
    if (tile.surface.empty()) {
        // Flat: the shared streams.
        tile.geometry = std::make_unique<TileRenderGeom>(nullptr, nullptr, 0, nullptr, 0);
        ShareStreams(*tile.geometry, shared, true, true);
        return;
    }
    if (tile.custom) {
        tile.geometry = std::make_unique<TileRenderGeom>(
            tile.positions.data(), tile.surface.data(), static_cast<int32_t>(tile.surface.size()),
            tile.indices.data(), static_cast<int32_t>(tile.indices.size()));
        return;
    }
    // The grid positions are the same in each regular block, and Draw passes the tile's origin
    // separately, so only the heights need a buffer of their own.
    tile.geometry = std::make_unique<TileRenderGeom>(nullptr, tile.surface.data(),
                                                     static_cast<int32_t>(tile.surface.size()), nullptr, 0);
    ShareStreams(*tile.geometry, shared, true, false);
}

// Creates only the pieces that are still null, so changed skirt or outer ground points take effect
// after the old geometry has been reset.
void Terrain::MakeEdgeGeometry()
{
    if (!g_D3DDevice)
        return;
    if (!edgeSkirt && m_skirt.size() >= 4)
        edgeSkirt = std::make_unique<SkirtRenderGeom>(m_skirt.data(), static_cast<int32_t>(m_skirt.size()));
    if (!outerGround && m_outerGround.size() == 8) {
        const TileSurfaceVertex up{0.0f, kPackedUp};
        const TileSurfaceVertex surface[8] = {up, up, up, up, up, up, up, up};
        outerGround = std::make_unique<TileRenderGeom>(m_outerGround.data(), surface, 8, kOuterGroundIndices, 24);
        BuildOuterGroundPlan();
        const float w = extent.x, l = extent.z;
        // Five points for four corners: a line strip does not close itself, so the first corner is
        // repeated.
        const Vec3 outline[5] = {{0, 0, 0}, {0, 0, l}, {w, 0, l}, {w, 0, 0}, {0, 0, 0}};
        lotOutline = std::make_unique<LineStripRenderGeom>(outline, 5);
    }
}

// Makes the plan's copy of the surrounding ground. The 2D point's y goes into the third float, the
// z coordinate, and the height and the last two floats stay zero.
void Terrain::BuildOuterGroundPlan()
{
    outerGroundPlan.reset();
    if (!g_D3DDevice || m_outerGround.size() != 8)
        return;
    float vertices[8][5] = {};
    for (size_t k = 0; k < 8; ++k) {
        vertices[k][0] = m_outerGround[k].x;
        vertices[k][2] = m_outerGround[k].y;
    }
    outerGroundPlan = std::make_unique<PlanShapeRenderGeom>(vertices, 8, kOuterGroundIndices, 24);
}

// Called on each draw, so it costs little more than a pass over the tiles when all is current. The
// index sets come first because MakeTileGeometry does nothing without set 0.
void Terrain::UploadGeometry()
{
    EnsureGpuSets();
    if (!indexSets[0])
        return;
    // Tiles built before the device existed, or by a rebuild without one.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (!tiles[i].geometry || tiles[i].geometryGeneration != tiles[i].generation)
            MakeTileGeometry(i);
    MakeEdgeGeometry();
}

// Gives out the buffers without adding references, so they are valid only while the tile and index
// sets keep their geometry. Relies on SelectVisibleTiles having set the level and edge flags. On
// false the outputs may be partly written and must not be used.
bool Terrain::GetTileBuffers(int index, gpu::Buffer*& positions, gpu::Buffer*& surface, gpu::Buffer*& indices,
                             uint32_t& count) const
{
    if (index < 0 || static_cast<size_t>(index) >= tiles.size())
        return false;
    const TerrainTile& tile = tiles[index];
    if (tile.drawLevel == kNotDrawn || !tile.geometry)
        return false;
    const TileRenderGeom& own = *tile.geometry;
    positions = own.vertexBuffer;
    surface = own.heightBuffer;
    if (tile.custom) {
        // Custom tiles have a single index list that fits their own vertices, so level and edge
        // flags do not apply to them.
        indices = own.indexBuffer;
        count = static_cast<uint32_t>(std::max(own.indexCount, 0));
    } else {
        // Non-custom tiles draw the index set of the level and edges chosen for the frame.
        const TileRenderGeom* set = GetIndexSet(tile.drawLevel, tile.edgeFlags);
        if (!set)
            return false;
        indices = set->indexBuffer;
        count = static_cast<uint32_t>(std::max(set->indexCount, 0));
    }
    return count > 0 && positions && surface && indices;
}

// Works in two passes because the edge flags compare neighbouring levels, which must all be
// settled first. Without a render context every tile in the range counts as visible.
void Terrain::SelectVisibleTiles(const VertexRect& range)
{
    const RenderContext* context = RenderContext::Current();
    for (int j = range.top; j < range.bottom; ++j) {
        for (int i = range.left; i < range.right; ++i) {
            TerrainTile& tile = tiles[i + j * tileCountX];
            tile.drawLevel = kNotDrawn;
            if (!context || Frustum::IntersectsBox(context->frustum, tile.bounds))
                tile.drawLevel = tile.maxLevel;
        }
    }
    // Where a neighbour draws at another level, that side goes to full resolution.
    for (int j = range.top; j < range.bottom; ++j) {
        for (int i = range.left; i < range.right; ++i) {
            TerrainTile& tile = tiles[i + j * tileCountX];
            tile.edgeFlags = 0;
            const int h = tile.drawLevel;
            if (h == kNotDrawn || h == 0)
                continue;
            // Bit order is x - 1, x + 1, z + 1, z - 1. At the border the clamped index gives the
            // tile itself, whose level is equal, so no bit is set. A level 2 tile with a level 0
            // neighbour at x - 1 and a level 1 neighbour at z - 1 gets 1 + 8 = 9, the set stored
            // in slot 41.
            const TerrainTile* sides[4] = {GetTile(std::max(i - 1, 0), j), GetTile(std::min(i + 1, tileCountX - 1), j),
                                           GetTile(i, std::min(j + 1, tileCountZ - 1)), GetTile(i, std::max(j - 1, 0))};
            for (int k = 0; k < 4; ++k)
                if (sides[k]->drawLevel != kNotDrawn && sides[k]->drawLevel != h)
                    tile.edgeFlags |= 1 << k;
        }
    }
}

void Terrain::PrepareTilesForRender() { SelectVisibleTiles({0, 0, tileCountX, tileCountZ}); }

void Terrain::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || vertexCount == 0 || !g_Device)
        return;
    // Done before the view kind is looked at, so levels and edge flags are refreshed even for
    // views that return early below.
    SelectVisibleTiles({0, 0, tileCountX, tileCountZ});
    if (context->viewKind == 0) {
        DrawPlan(*context);
        return;
    }
    // Light and depth renders draw no ground tiles here.
    if (context->viewKind < 0)
        return;
    UploadGeometry();
    if (!indexSets[0])
        return;
    // The illumination's ray renders take the ground into their fragment lists instead.
    auto* base = dynamic_cast<TileBaseShader*>(
        g_Device->GetShader(context->purpose == 4 ? kTileGIBaseSlot : kTileBaseSlot));
    if (!base)
        return;
    base->SetGround(ViewOrWhite(GetBaseTexture()), ViewOrWhite(GetDetailTexture()),
                    ViewOrWhite(GetFarDetailTexture()), largeTextureTransform, smallTextureTransform);
    const float zero[3] = {0, 0, 0};
    // These points are already in lot coordinates, hence the zero origin.
    if (outerGround)
        base->AddTile(0, outerGround->vertexBuffer, outerGround->heightBuffer, outerGround->indexBuffer,
                      static_cast<uint32_t>(outerGround->indexCount), zero);
    // The skirt only in perspective, where the lot's raised or sunken edge can be seen.
    if (edgeSkirt && context->viewKind == 2 && (context->purpose & 3) != 0)
        if (auto* skirt = dynamic_cast<SkirtShader*>(g_Device->GetShader(kSkirtSlot)))
            skirt->AddSkirt(*edgeSkirt);
    for (int j = 0; j < tileCountZ; ++j) {
        for (int i = 0; i < tileCountX; ++i) {
            const int index = i + j * tileCountX;
            const TerrainTile& tile = tiles[index];
            if (tile.drawLevel == kNotDrawn)
                continue;
            gpu::Buffer *positions, *surface, *indices;
            uint32_t count = 0;
            // A tile whose buffers are incomplete is left out for this frame, and the others still
            // draw.
            if (!GetTileBuffers(index, positions, surface, indices, count))
                continue;
            const float origin[3] = {tile.origin.x, tile.origin.y, tile.origin.z};
            base->AddTile(index, positions, surface, indices, count, origin);
        }
    }
    // The lot's outline over the ground in the main view, unless the grid shows where it ends.
    if (lotOutline && context->purpose == 1 && !DesignSettings().ShowGrid)
        if (auto* strip = dynamic_cast<LineStripZShader*>(g_Device->GetShader(kLineStripZSlot)))
            strip->AddStrip(*lotOutline, kLotOutlineColour);
}

void Terrain::DrawPlan(const RenderContext& context)
{
    UploadGeometry();
    auto* shapes = dynamic_cast<PlanShapeShader*>(g_Device->GetShader(kPlanShapeSlot));
    const bool output = g_Device->printing || g_Device->offlineRender;
    if (outerGroundPlan && shapes) {
        // Printed and offline output fills the surroundings with the user's plan background; the
        // screen gets a fixed grey with the sheet's shadow added after it.
        const uint32_t colour = output ? DesignSettings().PlanBackColor : kPlanSurroundColour;
        shapes->AddShape(*outerGroundPlan, PlanWhite(), colour, kIdentityMatrix, kNone);
        if (!output)
            DrawSheetShadow();
    }
    if (context.purpose == 1 && DesignSettings().ShowPrintMargins)
        DrawPrintMargins();
}

void Terrain::DrawSheetShadow()
{
    const RenderContext* context = RenderContext::Current();
    auto* shapes = g_Device ? dynamic_cast<PlanShapeShader*>(g_Device->GetShader(kPlanShapeSlot)) : nullptr;
    // A true result guarantees that planFill exists, which the next call dereferences.
    if (!context || !shapes || !BuildSheetShadow(context->unitsPerPixel))
        return;
    shapes->AddShape(*planFill, PlanWhite(), kSheetShadowColour, kIdentityMatrix, kNone);
}

void Terrain::DrawPrintMargins()
{
    const RenderContext* context = RenderContext::Current();
    auto* lines = g_Device ? dynamic_cast<PlanWideLineShader*>(g_Device->GetShader(kPlanWideLineSlot)) : nullptr;
    // Must succeed before the line is added, since it also updates planLineStyle, whose colour is
    // used below.
    if (!context || !lines || !BuildPrintMargins(context->unitsPerPixel))
        return;
    // The dashed pattern, loaded once and kept.
    if (!planDashTexture)
        planDashTexture.Reset(TheDesignHost().LoadTexture(L"data\\ui\\linetype_dash.dds", 4));
    lines->AddLine(*planLines, ViewOrWhite(static_cast<Texture*>(planDashTexture.Get())), planLineStyle.color,
                   kIdentityMatrix, kNone);
}

// Keeps the band four pixels wide at any zoom: at 0.05 units per pixel, a is 0.2. Only this width
// is compared with the cached one, so a new lot size needs planFill to be reset first, as
// ReleaseGpuGeometry does.
bool Terrain::BuildSheetShadow(float pixelSize)
{
    const float a = 4.0f * pixelSize;
    if (planFill && std::fabs(planFillScale - a) < 1e-5f)
        return true;
    planFill.reset();
    // A width that is not a number fails the cache comparison above and is turned away here.
    if (!g_D3DDevice || !std::isfinite(a) || vertexCount == 0)
        return false;
    // An L-shaped band along the z = 0 and x = W edges: the lot shifted by (a, -a) less the lot.
    const float w = extent.x, l = extent.z;
    const float points[6][2] = {{a, -a}, {a, 0}, {w, 0}, {w, l - a}, {w + a, l - a}, {w + a, -a}};
    float vertices[6][5] = {};
    for (int k = 0; k < 6; ++k) {
        vertices[k][0] = points[k][0];
        vertices[k][2] = points[k][1];
    }
    // The first two triangles cover the strip along z = 0 and the last two the strip along x = W.
    // They meet on the diagonal from the lot's corner, point 2, to the outer corner, point 5.
    static const uint32_t kIndices[12] = {0, 1, 2, 0, 2, 5, 2, 3, 4, 2, 4, 5};
    planFill = std::make_unique<PlanShapeRenderGeom>(vertices, 6, kIndices, 12);
    planFillScale = a;
    return true;
}

bool Terrain::BuildPrintMargins(float pixelSize)
{
    // One pixel wide but never under 0.1 units. Zooming in from 0.08 to 0.02 units per pixel
    // leaves the width at 0.1, so the cached line is kept.
    const LineStyle style{3, std::max(pixelSize, 0.1f), 1, kPrintMarginColour};
    const bool same = planLineStyle.type == style.type && planLineStyle.width == style.width &&
                      planLineStyle.corner == style.corner && planLineStyle.color == style.color;
    if (planLines && same)
        return true;
    planLines.reset();
    const Rect2& r = printableArea;
    // Written as negated comparisons so that bounds that are not numbers are refused along with
    // empty or inverted areas.
    if (!g_D3DDevice || !(r.minX < r.maxX) || !(r.minY < r.maxY))
        return false;
    const std::vector<Vec3> outline = {{r.minX, 0, r.minY}, {r.minX, 0, r.maxY}, {r.maxX, 0, r.maxY},
                                       {r.maxX, 0, r.minY}};
    planLines = BuildWideLineGeom(style, {outline}, true, kNone, 0.0f);
    planLineStyle = style;
    return planLines != nullptr;
}
