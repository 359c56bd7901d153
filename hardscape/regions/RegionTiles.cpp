// A region's coverage masks of the terrain tiles it touches, and how they are drawn: through
// the terrain's tile shaders in the 3D views, as a tessellated fill in the plan view.
#include "hardscape/regions/Region.h"

#include "core/Mat4.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/ModelMesh.h"
#include "render/SplitMeshByGrid.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/DefaultTextures.h"
#include "render/shaders/GrassMapTileShader.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/TileRegionShader.h"
#include "core/GeomTests.h"
#include "core/PolyVertexInfo.h"
#include "hardscape/regions/SlabBuilder.h"
#include "plan/dimensions/BuildPlanUnionGeom.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/kernels/ConvexClip.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/PolyOffset.h"
#include "terrain/SculptorDraw.h"
#include "terrain/Terrain.h"
#include "tools/PolygonMask.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {
// These slot numbers pick shaders out of g_Device. Each lookup goes through a dynamic_cast, so a
// slot holding another kind of shader gives null and the draw is skipped.
constexpr int kTileRegionSlot = 108;
constexpr int kTileGIRegionSlot = 111;
constexpr int kPlanShapeSlot = 83;
// Compared with a terrain tile's drawLevel in DrawnGroundTiles: a tile at this level gets no
// region drawn on it.
constexpr int kNotDrawn = 5;
constexpr int kGrassMapTileSlot = 154;

Texture* LoadShared(const std::wstring& path)
{
    return TheDesignHost().LoadTexture(path, 0);
}

// A null texture, or one without a view, falls back to the white picture, so that a shader slot
// still gets a neutral view. Null comes back only when the white picture or its view is missing
// too.
gpu::TextureView* ViewOf(const Texture* texture)
{
    if (texture && texture->view)
        return texture->view;
    const Texture* white = DefaultTextures::Get(DefaultTextures::kWhite);
    return white ? white->view : nullptr;
}

// The shared full mask, loaded on first use and kept for the rest of the program.
float PolygonNormalY(const std::vector<Vec3>& points)
{
    // The sign of the result tells which way the points wind in the plan. BuildBorder compares it
    // with the winding it wants and reverses the curve when they differ.
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y;
}

// Holds the one white mask that fully covered tiles share. RenderGroundTileMask fills it while
// holding m_tileLock, because several tile tasks may get there at once.
ResourceRef& WhiteMask()
{
    static ResourceRef white;
    return white;
}
} // namespace

// Sets the mask size from the edge style and derives the texel measures from it. BuildGroundTiles
// and its tasks read them, so this has to run before the tiles are built.
void Region::SetTileResolution()
{
    tileTexels = EdgeStyle == 0 ? 128 : EdgeStyle == 2 ? 1024 : 256;
    const float tileWidth = Terrain::kTileCells * Terrain::CellWidth;
    const float tileDepth = Terrain::kTileCells * Terrain::CellDepth;
    // The tile's width is spread over 12 texels fewer than the mask has, which leaves room for the
    // margin around it. With 256 texels, 244 span the tile; the margin below takes 4 on either
    // side and 4 are spare.
    texelSize[0] = tileWidth / float(tileTexels - 12);
    texelSize[1] = tileDepth / float(tileTexels - 12);
    texelInverse[0] = texelSize[0] > 0 ? 1.0f / texelSize[0] : 0.0f;
    texelInverse[1] = texelSize[1] > 0 ? 1.0f / texelSize[1] : 0.0f;
    texelMargin[0] = 4.0f * texelSize[0];
    texelMargin[1] = 4.0f * texelSize[1];
}

// Splits n tiles into task sizes that add up to n: one task below 4 tiles, 4 tasks below 8,
// otherwise 8. The last task takes the remainder, so 7 tiles give 1, 1, 1, 4 and 20 tiles give
// seven tasks of 2 and one of 6.
std::vector<int> Region::GroundTileTasks(int n)
{
    if (n <= 0)
        return {};
    if (n < 4)
        return {n};
    const int k = n < 8 ? 4 : 8;
    const int c = n / k;
    std::vector<int> sizes(size_t(k), c);
    sizes.back() = n - (k - 1) * c;
    return sizes;
}

// Makes one record per tile of tileRect, row by row, and fills their masks on several threads.
// DrawnGroundTiles walks the tiles in the same order to find a record again, so the two loops must
// stay alike.
void Region::BuildGroundTiles()
{
    groundTiles.clear();
    // tileRect is half open: columns run from [0] up to but not including [2], rows from [1] to
    // [3]. A reversed rectangle counts as empty.
    tileCounts[0] = std::max(tileRect[2] - tileRect[0], 0);
    tileCounts[1] = std::max(tileRect[3] - tileRect[1], 0);
    const int n = tileCounts[0] * tileCounts[1];
    // Written as a negated comparison so that a NaN texel size is turned away as well. groundTiles
    // is then empty, which the drawing methods take as nothing to draw.
    if (n == 0 || !(texelSize[0] > 0) || !(texelSize[1] > 0))
        return;
    // Textures are asked for on this thread only: the tasks read the answer.
    m_surfaceOpaque = !IsSurfaceTranslucent();
    // The outline in the plan, once for all tiles.
    const Poly& outline = GetOutline();
    m_tileOutline.clear();
    m_tileOutline.reserve(outline.points.size());
    for (const Vec3& p : outline.points)
        m_tileOutline.push_back({p.x, p.z});
    groundTiles.reserve(size_t(n));
    std::vector<std::pair<int, int>> list;
    list.reserve(size_t(n));
    for (int row = tileRect[1]; row < tileRect[3]; ++row)
        for (int column = tileRect[0]; column < tileRect[2]; ++column) {
            // The records are created before a thread starts, so the vector doesn't grow while the
            // tasks write into it. Each task then touches its own records alone.
            groundTiles.push_back(std::make_unique<GroundTile>());
            list.push_back({column, row});
        }
    const std::vector<int> tasks = GroundTileTasks(n);
    // A small region is built on the calling thread, without the cost of starting a worker.
    if (tasks.size() == 1) {
        BuildGroundTileRange(list, 0, n);
        return;
    }
    std::vector<std::thread> workers;
    int first = 0;
    for (int size : tasks) {
        // first and size are captured by value because the loop moves on while the worker runs.
        // list is captured by reference and must outlive the workers, which the joins below
        // ensure.
        workers.emplace_back([this, &list, first, size] { BuildGroundTileRange(list, first, first + size); });
        first += size;
    }
    for (std::thread& t : workers)
        t.join();
}

void Region::BuildGroundTileRange(const std::vector<std::pair<int, int>>& list, int first, int last)
{
    // The range is cut to the list, so a task size that reaches past the end can't index outside
    // it.
    last = std::min(last, int(list.size()));
    for (int k = std::max(first, 0); k < last; ++k)
        BuildGroundTile(*groundTiles[size_t(k)], list[size_t(k)].first, list[size_t(k)].second);
}

// Clips the outline to the tile and its margin to find out how much of the tile the region
// touches, then has the mask rendered over that rectangle alone. On an early return the record
// stays as it was created, so the tile isn't marked covered.
void Region::BuildGroundTile(GroundTile& record, int column, int row)
{
    const std::vector<Vec2>& points = m_tileOutline;
    if (points.size() < 3)
        return;
    const float tileWidth = Terrain::kTileCells * Terrain::CellWidth;
    const float tileDepth = Terrain::kTileCells * Terrain::CellDepth;
    const float mx = texelMargin[0], mz = texelMargin[1];
    const float X0 = float(column) * tileWidth - mx, X1 = float(column + 1) * tileWidth + mx;
    const float Z0 = float(row) * tileDepth - mz, Z1 = float(row + 1) * tileDepth + mz;
    if (X1 < X0 || Z1 < Z0)
        return;
    // Each task keeps its lists: a million-point outline would otherwise be copied and its
    // pieces grown anew for every tile.
    thread_local std::vector<Vec2> clipped, next;
    // One row per side of the tile: the axis (0 for x, 1 for z), the position of the cutting line,
    // and which side of it is kept.
    const float planes[4][3] = {{0, X0, 1}, {0, X1, -1}, {1, Z0, 1}, {1, Z1, -1}};
    bool firstPlane = true;
    for (const auto& plane : planes) {
        // The first cut reads the shared outline, which other tasks are reading too and which must
        // not change. Later cuts read the previous result, and the swap keeps source and
        // destination apart.
        ClipPolygonToAxis2D(firstPlane ? points : clipped, next, int(plane[0]), plane[1], int(plane[2]));
        firstPlane = false;
        clipped.swap(next);
        if (clipped.size() < 3)
            return;
    }
    float minX = clipped[0].x, maxX = minX, minZ = clipped[0].y, maxZ = minZ;
    for (const Vec2& p : clipped) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    const float sx = texelSize[0], sz = texelSize[1];
    // The rectangle is snapped to whole texels counted from the world origin and widened by the
    // margin. With texels of 0.5 and a margin of 2, an extent from 10.3 to 13.2 becomes 8.0 to
    // 15.5.
    const float rect[4] = {float(int(minX / sx)) * sx - mx, float(int(minZ / sz)) * sz - mz,
                           float(int(maxX / sx) + 1) * sx + mx, float(int(maxZ / sz) + 1) * sz + mz};
    if (rect[2] - rect[0] > 0.5f && rect[3] - rect[1] > 0.5f && X1 >= bounds.minX && X0 <= bounds.maxX &&
        Z1 >= bounds.minZ && Z0 <= bounds.maxZ)
        RenderGroundTileMask(record, rect, points);
}

// Fills the outline into a mask over rect and stores the outcome in the record: left untouched
// when no texel is full, the shared white mask when the tile is covered, or else a blurred mask of
// its own.
void Region::RenderGroundTileMask(GroundTile& record, const float rect[4], const std::vector<Vec2>& points)
{
    const float G = rect[0], I = rect[1], D = rect[2], C = rect[3];
    const float sx = texelSize[0], sz = texelSize[1];
    const int T = tileTexels;
    // The limit T matters: a tile covered right into its margins asks for slightly more than
    // tileTexels. The rectangle is then cut at its far side, beyond the tile's own edge.
    const int W = std::clamp(int((D - G) / sx) + 1, 4, T);
    const int H = std::clamp(int((C - I) / sz) + 1, 4, T);
    record.textureMatrix = kIdentityMatrix;
    // Takes a plan position to 0..1 across the mask: shift its corner to the origin, turn z into
    // the picture's second axis, divide by the extent. The extent is W times the texel size and
    // not D - G, because W has been rounded and limited.
    Mat4Translate(record.textureMatrix, -G, 0.0f, -I);
    Mat4RotateX(record.textureMatrix, -float(M_PI) / 2.0f);
    Mat4Scale(record.textureMatrix, 1.0f / (float(W) * sx), 1.0f / (float(H) * sz), 0.0f);

    // Only the part of the outline over the mask, two texels around: a region of a million
    // points would otherwise be filled whole for every tile it covers. Clipping keeps the
    // winding of every point inside, so the mask is the same.
    thread_local std::vector<Vec2> part, next;
    const float planes[4][3] = {
        {0, G - 2 * sx, 1}, {0, G + float(W + 2) * sx, -1}, {1, I - 2 * sz, 1}, {1, I + float(H + 2) * sz, -1}};
    bool firstPlane = true;
    for (const auto& plane : planes) {
        ClipPolygonToAxis2D(firstPlane ? points : part, next, int(plane[0]), plane[1], int(plane[2]));
        firstPlane = false;
        part.swap(next);
    }
    std::vector<Vec2> texels;
    texels.reserve(part.size());
    // From plan units to texels, counted from the mask's corner.
    for (const Vec2& p : part)
        texels.push_back({(p.x - G) / sx, (p.y - I) / sz});
    PolygonMask mask(W, H);
    mask.FillPolygon(texels, 1.0f);
    // A tile in which no texel is completely inside, such as one touched by a thin sliver, gets no
    // mask and isn't drawn.
    if (!mask.ContainsValue(255, 0, 0, W - 1, H - 1))
        return;
    // Full coverage needs a mask of nearly the whole tile size and no empty texel inside a rim of
    // 4. With 256 by 256 texels, those from 4 to 251 are looked at; what happens in the rim
    // doesn't count.
    if (W >= T - 4 && H >= T - 4 && !mask.ContainsValue(0, 4, 4, W - 5, H - 5)) {
        // The lock covers the shared white mask and the calls to the design host, since other
        // tasks run this same code.
        std::lock_guard<std::mutex> lock(m_tileLock);
        if (!WhiteMask())
            WhiteMask().Reset(LoadShared(kWhiteTexture));
        record.mask = WhiteMask();
        record.covered = true;
        // Opaque only if the surface material is too; BuildGroundTiles worked that out before the
        // tasks began.
        record.opaque = m_surfaceOpaque;
        return;
    }
    // The blur softens the edge and has to follow the tests above, which look for exact 0 and 255
    // values that it would change.
    mask.Blur(2);
    // Taken only now, so that the filling and blurring of different tiles run side by side and
    // just the texture creation waits its turn.
    std::lock_guard<std::mutex> lock(m_tileLock);
    record.mask.Reset(TheDesignHost().CreateMaskTexture(mask.Bytes().data(), uint32_t(W), uint32_t(H), uint32_t(W)));
    record.covered = true;
    // The softened edge lets the ground show through, whatever the surface material is.
    record.opaque = false;
}

// ---- Drawing ----

void Region::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (context->viewKind != 0)
        DrawTextured();
    else
        DrawFlat();
    // Outlines only on screen, for a region selected, highlighted or being edited.
    const bool highlighted = HasState(StateHighlighted);
    if (context->viewKind != 0 || context->purpose != 1 || !(IsSelected() || highlighted || IsEditing()))
        return;
    // In these edit modes a selected region shows grey edges and its point markers instead of the
    // usual outline. A region that is merely highlighted goes on to the next test.
    if (IsSelected() && (editMode == 2 || editMode == 3 || editMode == 5)) {
        m_shape.poly.DrawPlanEdges(0, 0xFF7F7F7F, 1.0f);
        m_shape.DrawPointMarkers();
        return;
    }
    // Modes 4 and 6 draw no outline here. In the others the line is red when the outline crosses
    // itself; the colour word holds alpha in its top byte and red in its lowest.
    if (editMode != 4 && editMode != 6) {
        const bool editPoints = TheDesignHost().EditPointsMode();
        m_shape.DrawPlan(IsSelected() && editPoints, IsSelected(), highlighted ? 1 : 0,
                         outlineSelfIntersects ? 0xFF0000FF : 0xFF000000, &surfaceMaterial);
    }
}

// Hands the tile shader one entry per covered tile, reusing the terrain tile's own buffers, so the
// region follows the ground without a mesh of its own. The mask and its matrix cut the region's
// shape out of the tile.
void Region::DrawTextured()
{
    const RenderContext* context = RenderContext::Current();
    Terrain* terrain = Terrain::Current;
    if (groundTiles.empty() || !context || context->viewKind == 0 || context->viewKind == -1 || !terrain ||
        !g_Device)
        return;
    // The illumination's ray renders take the regions into their fragment lists instead.
    auto* shader = dynamic_cast<TileRegionShader*>(
        g_Device->GetShader(context->purpose == 4 ? kTileGIRegionSlot : kTileRegionSlot));
    if (!shader)
        return;
    // This reference lives to the end of the method, past the last AddRegion call that uses the
    // texture's view.
    ResourceRef surface(LoadShared(surfaceMaterial.material3D.texture));
    const Texture* surfaceTexture = static_cast<const Texture*>(surface.Get());
    const Mat4 surfaceMatrix = SurfaceTextureMatrix();
    const float tint[3] = {1, 1, 1}, none[3] = {0, 0, 0};
    for (const DrawnTile& d : DrawnGroundTiles()) {
        // The shader takes the origin with height last, hence x, z, y.
        const float origin[3] = {d.tile->origin.x, d.tile->origin.z, d.tile->origin.y};
        gpu::TextureView* const textures[4] = {ViewOf(surfaceTexture),
                                               ViewOf(static_cast<const Texture*>(d.record->mask.Get())),
                                               ViewOf(nullptr), ViewOf(nullptr)};
        shader->AddRegion(d.index, d.positions, d.streams, d.indices, d.count, origin, none, GetPlanOpacity(false),
                          tint, surfaceMatrix, d.record->textureMatrix, textures, d.record->opaque);
    }
}

// Pairs the covered records with their terrain tiles and buffers. The pointers in the result
// belong to the region and the terrain, so the list is meant for use at once, within the same
// draw.
std::vector<Region::DrawnTile> Region::DrawnGroundTiles() const
{
    std::vector<DrawnTile> drawn;
    const Terrain* terrain = Terrain::Current;
    if (!terrain)
        return drawn;
    size_t k = 0;
    // k advances in the loop header together with the column, so a skipped tile still uses up its
    // record. Moving it into the body would shift the masks onto the wrong tiles.
    for (int row = tileRect[1]; row < tileRect[3]; ++row)
        for (int column = tileRect[0]; column < tileRect[2]; ++column, ++k) {
            // Stops when tileRect spans more tiles than there are records, for instance after a
            // build that made none.
            if (k >= groundTiles.size())
                return drawn;
            const GroundTile& record = *groundTiles[k];
            if (!record.covered || column < 0 || row < 0 || column >= terrain->TileCountX() ||
                row >= terrain->TileCountZ())
                continue;
            const TerrainTile* tile = terrain->GetTile(column, row);
            if (!tile || tile->drawLevel == kNotDrawn)
                continue;
            // The index counts over the whole terrain, not over the region: on a terrain 10 tiles
            // wide, row 2, column 3 is tile 23.
            DrawnTile d{&record, tile, row * terrain->TileCountX() + column, nullptr, nullptr, nullptr, 0};
            if (terrain->GetTileBuffers(d.index, d.positions, d.streams, d.indices, d.count))
                drawn.push_back(d);
        }
    return drawn;
}

void Region::DrawPlanFill(const PlanShapeRenderGeom& fill, const ViewMaterial& material, uint32_t colour) const
{
    auto* shapes = g_Device ? dynamic_cast<PlanShapeShader*>(g_Device->GetShader(kPlanShapeSlot)) : nullptr;
    if (!shapes)
        return;
    ResourceRef plan(LoadShared(material.planMaterial.texture));
    // A ground fill lies under what the plan shows over the ground: a sorted key would draw it
    // over the models queued before it, among them the paint and decals laid an inch over the
    // ground, which test the depth but write none. An opaque fill is one of the underlay, in the
    // design's order, over the grid, and writes its depth, so that what lies below the ground
    // stays hidden under it; a see-through one lies in the background and writes none.
    const bool opaque = (colour >> 24) >= 0xFC;
    // An alpha of 0xFC or more counts as opaque, so an opacity of 0.99 (alpha 252) goes to the
    // underlay and 0.98 (alpha 250) to the background.
    const float key = opaque ? PlanShader::kUnderlayKey : PlanShader::kBackgroundKey;
    shapes->AddShape(fill, ViewOf(static_cast<const Texture*>(plan.Get())), colour, kIdentityMatrix, key,
                     opaque ? 2 : 1);
}

namespace {

// A plan fill's colour at an opacity: a material with its own plan look also fades by its plan
// transparency; nothing is drawn below 1e-5.
bool RegionFillColour(const ViewMaterial& material, float opacity, uint32_t rgb, uint32_t& colour)
{
    // Example: an opacity of 0.8 with a plan transparency of 25 gives 0.6, an alpha of 153. A
    // transparency that isn't finite counts as 0.
    if (material.CustomView) {
        const float transparency = std::isfinite(material.PlanTransp) ? material.PlanTransp : 0.0f;
        opacity *= 1.0f - std::clamp(transparency / 100.0f, 0.0f, 1.0f);
    }
    // The negated comparison also rejects a NaN opacity, which would otherwise reach the rounding
    // below.
    if (!(opacity >= 1e-5f))
        return false;
    const uint32_t alpha = uint32_t(std::lround(std::min(opacity, 1.0f) * 255.0f));
    colour = (alpha << 24) | (rgb & 0x00FFFFFF);
    return true;
}

} // namespace

// Draws the plan view from the bottom up: surface fill, strip fill, border fill, then the border
// and outline lines. The surface fill takes the region's plan opacity, while the strip and border
// start from full opacity.
void Region::DrawFlat()
{
    uint32_t colour = 0;
    // The fill always shows the surface material: a crossed outline is marked by its red line
    // while the region is selected, never by tinting the material (brown mulch came out dark red).
    if (m_planGeometry && RegionFillColour(surfaceMaterial, GetPlanOpacity(true), 0xFFFFFF, colour))
        DrawPlanFill(*m_planGeometry, surfaceMaterial, colour);
    if (m_stripPlanFill && RegionFillColour(surfaceMaterial, 1.0f, 0xFFFFFF, colour))
        DrawPlanFill(*m_stripPlanFill, surfaceMaterial, colour);
    if (m_borderPlanFill && RegionFillColour(borderMaterial, 1.0f, 0xFFFFFF, colour))
        DrawPlanFill(*m_borderPlanFill, borderMaterial, colour);
    if (borderMaterial.CustomView && !borderOutlines.empty())
        sculptor::DrawPlanLine(m_borderPlanLines, borderOutlines, true, borderMaterial.PlanLineStyle, *this);
    if (surfaceMaterial.CustomView) {
        // The line is made from the outline once; later frames only draw it.
        std::vector<std::vector<Vec3>> source;
        if (!m_outlinePlanLine && GetOutline().points.size() >= 2)
            source.push_back(GetOutline().points);
        sculptor::DrawPlanLine(m_outlinePlanLine, source, true, surfaceMaterial.PlanLineStyle, *this);
    }
}

// Paints the region's tiles into the grass map with the same masks and surface matrix as the 3D
// drawing, so that grass and surface share one edge.
void Region::DrawGrassMap()
{
    Terrain* terrain = Terrain::Current;
    if (groundTiles.empty() || !terrain || !g_Device)
        return;
    auto* shader = dynamic_cast<GrassMapTileShader*>(g_Device->GetShader(kGrassMapTileSlot));
    if (!shader)
        return;
    ResourceRef surface(LoadShared(surfaceMaterial.material3D.texture));
    gpu::TextureView* surfaceView = ViewOf(static_cast<const Texture*>(surface.Get()));
    const Mat4 surfaceMatrix = SurfaceTextureMatrix();
    // A region without grass still paints its area, with kind 0: it keeps grass away that an
    // earlier region would grow there.
    const int kind = GrassKind();
    for (const DrawnTile& d : DrawnGroundTiles()) {
        const float origin[3] = {d.tile->origin.x, d.tile->origin.z, d.tile->origin.y};
        shader->AddTile(this, d.positions, d.streams, d.indices, d.count, origin, kind, surfaceMatrix,
                        d.record->textureMatrix, surfaceView, ViewOf(static_cast<const Texture*>(d.record->mask.Get())));
    }
}

// Used by the 3D drawing, the grass map and the surface model, so the picture lies the same way in
// all three. The order of the product matters: the region's own matrix first, then the material's.
Mat4 Region::SurfaceTextureMatrix() const
{
    Mat4 matrix = planTextureMatrix;
    Mat4Multiply(matrix, surfaceMaterial.material3D.uvTransform);
    return matrix;
}

// Cuts the region's surface out of the terrain as a separate model. Returns null without a
// terrain, with an outline of fewer than three points, or when the cut leaves no mesh.
Model* Region::BuildSurfaceModel() const
{
    const Terrain* terrain = Terrain::Current;
    const Poly& outline = GetOutline();
    if (!terrain || outline.points.size() < 3)
        return nullptr;
    OutlineBsp tree;
    // The outline becomes a tall prism from -3600 to 3600, so that the cut depends on the plan
    // position and not on the height of the ground.
    tree.BuildFrom3D(outline.points, -3600.0f, 3600.0f, false, 0.05f);
    const Material material(surfaceMaterial.material3D, 0, -1);
    std::vector<ModelMesh*> meshes;
    terrain->BuildSurfaceMesh(meshes, {&tree}, material, SurfaceTextureMatrix(), 0.0f, -9999999.0f);
    if (meshes.empty())
        return nullptr;
    Model* model = TheDesignHost().CreateModel(L"region");
    if (!model || !model->Root()) {
        // The meshes haven't been handed to a model yet, so they must be deleted here.
        for (ModelMesh* mesh : meshes)
            DeleteModelMesh(mesh);
        return nullptr;
    }
    model->Root()->AddMeshes(meshes);
    model->Root()->flags |= 0xC;
    model->MarkChanged();
    return model;
}

// The border meshes already stand in world coordinates after draping, hence the identity matrix.
void Region::DrawGrassBlocker()
{
    for (const BorderTileMeshes& entry : borderMeshes)
        for (const ModelMesh* mesh : entry.meshes)
            mesh->DrawGrassBlocker(kIdentityMatrix, true);
}

// Rebuilds the border band along the region's curves: a flat band per curve first, then split by
// tile and laid on the terrain. If the shape is unchanged, the existing meshes just get new
// heights; when that can't be done, the full build follows.
void Region::BuildBorder(bool geometryChanged)
{
    if (!geometryChanged && AddBorder && !borderMeshes.empty() && RedrapeBorderMeshes(borderMeshes))
        return;
    FreeBorderMeshes();
    borderOutlines.clear();
    m_borderPlanLines.reset();
    if (!AddBorder || outlineSelfIntersects)
        return;
    const std::vector<const OutlineBsp*> extra{GetOutlineBsp()};
    const float white[4] = {1, 1, 1, 1};
    ResourceRef texture(LoadShared(borderMaterial.material3D.texture));
    const Material material(white, static_cast<Texture*>(texture.Get()), kBorderMaterialKind, -1, false);
    std::vector<ModelMesh*> meshes;
    for (const Curve* source : m_shape.curves) {
        if (!source)
            continue;
        Curve curve = *source;
        curve.Transform(m_shape.transform);
        // The curve is flattened so that the band is built in one plane: SlabBuilder joins corners
        // only between points of equal height. The ground's height comes in with the draping.
        for (CurvePoint& p : curve.points)
            p.position.y = p.inHandle.y = p.outHandle.y = 0.0f;
        std::vector<Vec3> points;
        std::vector<PolyVertexInfo> records;
        curve.Sample(points, false, &records);
        const size_t n = points.size();
        if (n < 2 || records.size() != n)
            continue;
        std::vector<uint8_t> corners = GetCornerFlags(records), edges(n, 0);
        corners.resize(n, 0);
        for (size_t i = 0; i < n; ++i) {
            // A sampled point leads back to the control point it came from, which holds the edge
            // and corner settings. A source outside the curve's points leaves its edge unbuilt.
            const int at = records[i].source;
            const CurvePoint* control =
                at >= 0 && size_t(at) < curve.points.size() ? &curve.points[size_t(at)] : nullptr;
            if (corners[i] && control) {
                // Corner types 1 to 3 are kept as they are; other values become 1, the mitre.
                const int type = int(control->data[1]);
                corners[i] = uint8_t(type >= 1 && type <= 3 ? type : 1);
            }
            edges[i] = control && control->data[0] > 0.0f ? 1 : 0;
        }
        const bool up = n < 2 || PolygonNormalY(points) > 0.0f;
        // The first curve is wound upwards and the others the opposite way, so that the band falls
        // on the proper side of both the outline and its holes.
        const bool wantUp = source == m_shape.curves.front();
        if (up != wantUp) {
            ReversePoints(points);
            std::reverse(edges.begin(), edges.end());
            // Flag i belongs to the edge from point i to the next, so reversing alone puts it one
            // off. For edges e0 to e3, reversing gives e3, e2, e1, e0 and the rotation e2, e1, e0,
            // e3, which fits the reversed points. Corner flags belong to points and need no
            // rotation.
            std::rotate(edges.begin(), edges.begin() + 1, edges.end());
            std::reverse(corners.begin(), corners.end());
        }
        if (BorderInset > 0.01f) {
            PolyOffset offset(32.0);
            // Negative like the side of -1 given to the builder, so the inset moves the line
            // towards the side on which the band is laid.
            offset.Compute(points, -BorderInset, true);
            offset.GetResult(points);
        }
        SlabBuilder builder;
        // Zero height with exactHeight gives the flat section without lift, which suits a band
        // that is draped afterwards. Run ends are trimmed to fit the edges next to them.
        builder.Build(meshes, material, BorderWidth, 0.0f, 0.0f, points, curve.closed, edges, 1, &extra, -1.0f,
                      false, nullptr, 0.0f, corners, true, nullptr, true, false, false);
        borderOutlines.push_back(builder.offsetOutline);
    }
    // Has to come before the draping, which splits these flat meshes and deletes them.
    m_borderPlanFill = BuildPlanUnionGeom(meshes);
    DrapeBorderMeshes(meshes, borderMeshes);
}

// Takes over the meshes: they are split into one list per tile of tileRect, deleted, and the
// pieces laid on the terrain. An empty input leaves the old list alone; otherwise meshes is empty
// on return.
void Region::DrapeBorderMeshes(std::vector<ModelMesh*>& meshes, std::vector<BorderTileMeshes>& list)
{
    if (meshes.empty())
        return;
    const int n = std::max(tileRect[2] - tileRect[0], 0) * std::max(tileRect[3] - tileRect[1], 0);
    list.clear();
    list.resize(size_t(n));
    Terrain* terrain = Terrain::Current;
    if (n == 0 || !terrain) {
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
        meshes.clear();
        return;
    }
    const int columns = tileRect[2] - tileRect[0], rows = tileRect[3] - tileRect[1];
    const float tileWidth = Terrain::kTileCells * Terrain::CellWidth;
    const float tileDepth = Terrain::kTileCells * Terrain::CellDepth;
    std::vector<std::vector<ModelMesh*>> pieces(static_cast<size_t>(n));
    if (float(columns) * tileWidth > 0.01f && float(rows) * tileDepth > 0.01f)
        for (const ModelMesh* mesh : meshes)
            if (mesh)
                SplitMeshByGrid(*mesh, pieces, columns, rows, float(tileRect[0]) * tileWidth,
                                float(tileRect[1]) * tileDepth, tileWidth, tileDepth);
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
    meshes.clear();
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].empty())
            continue;
        // The step is kept with the pieces, so that RedrapeBorderMeshes can tell whether their
        // subdivision still suits the terrain.
        list[k].drapeStep = terrain->DrapeMeshes(pieces[k], false);
        list[k].meshes = std::move(pieces[k]);
    }
}

// Gives the existing meshes new heights and normals without splitting them again. Returns false
// when that isn't enough and the border has to be built anew.
bool Region::RedrapeBorderMeshes(std::vector<BorderTileMeshes>& list)
{
    Terrain* terrain = Terrain::Current;
    if (!terrain)
        return false;
    // The steps are compared before a mesh is touched, so a false result leaves the list as it
    // was.
    for (const BorderTileMeshes& entry : list)
        if (!entry.meshes.empty() && terrain->GetDrapeStep(entry.meshes) != entry.drapeStep)
            return false;
    for (BorderTileMeshes& entry : list)
        for (ModelMesh*& mesh : entry.meshes) {
            if (!mesh || !mesh->data)
                continue;
            std::vector<MeshVertex> vertices = mesh->data->vertices;
            for (MeshVertex& v : vertices) {
                const int c = int(v.position.x * Terrain::CellsPerUnitX);
                const int r = int(v.position.z * Terrain::CellsPerUnitZ);
                // The sign is tested on the position because the cast rounds towards zero: -0.4
                // would become cell 0 and pass as inside. Vertices off the terrain go to height 0
                // with an upright normal.
                if (v.position.x >= 0 && v.position.z >= 0 && c < terrain->VertexCountX() &&
                    r < terrain->VertexCountZ()) {
                    Vec3 normal{0, 1, 0};
                    v.position.y = terrain->GetRenderedHeightInCell(c, r, v.position.x * Terrain::CellsPerUnitX,
                                                                    v.position.z * Terrain::CellsPerUnitZ, &normal);
                    v.normal = normal;
                } else {
                    v.position.y = 0.0f;
                    v.normal = {0, 1, 0};
                }
            }
            ModelMesh* copy = CreateModelMesh(mesh->material, mesh->data->indices, vertices, false);
            // Without a new mesh the old one stays in the list. It is deleted only once its
            // replacement exists.
            if (!copy)
                continue;
            DeleteModelMesh(mesh);
            mesh = copy;
        }
    return true;
}
