// The pond's rebuild: its region part, the rock bank, the water surface with its steam and shore
// splashes, how it draws and how it answers picks.
#include "water/pools/Pond.h"

#include "animation/ObjectEffects.h"
#include "animation/PondFish.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/WeldVertices.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/ZezavSceneParts.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/Terrain.h"
#include "water/features/BuildRockBorderEdges.h"
#include "water/features/OutlineSplashes.h"
#include "water/features/WaterPool.h"
#include "water/features/WaterSim.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
bool PondTerrainFlat() { return DesignSettings().TerrainResIndex == 1; }

void PondExtend(Box3& box, const Box3& by)
{
    if (Box3IsEmpty(by))
        return;
    box = {std::min(box.minX, by.minX), std::min(box.minY, by.minY), std::min(box.minZ, by.minZ),
           std::max(box.maxX, by.maxX), std::max(box.maxY, by.maxY), std::max(box.maxZ, by.maxZ)};
}

// Each sample of the outline takes the height of the terrain's grid under it, as the terrain
// update has the grid so far.
void DropOntoGround(std::vector<Vec3>& samples)
{
    const Terrain* terrain = Terrain::Current;
    if (!terrain || PondTerrainFlat())
        return;
    for (Vec3& p : samples) {
        const float gx = p.x * Terrain::CellsPerUnitX, gz = p.z * Terrain::CellsPerUnitZ;
        if (std::isfinite(gx) && std::isfinite(gz))
            p.y = terrain->GetHeightInCell(int(std::floor(gx)), int(std::floor(gz)), gx, gz, nullptr);
    }
}
} // namespace

void Pond::Rebuild()
{
    Region::Rebuild();
    // While the pond is dragged or a value slides, only the region part follows; the rocks and
    // the water come once the edit ends.
    if (IsEditing())
        return;
    rockLength = 0;
    rockVolume = 0;
    Model* rocks = GetRockModel();
    if (rocks)
        rocks->ResetParts();
    // An outline too detailed for the region part to build lays no rocks and holds no water.
    if (outlineTooDetailed) {
        water.Clear();
        splashes.Clear();
        return;
    }
    if (rockBorder) {
        // The rocks line the bank where the ground is: on sloping or raised ground the outline's
        // own samples, at height 0, would bury them. The samples are given back as they were.
        std::vector<Vec3>& samples = m_shape.poly.points;
        const std::vector<Vec3> level = samples;
        DropOntoGround(samples);
        BuildRockBank(rocks, rockMaterial, m_shape, RockSizeInUse(), rockSmooth, rockLength, rockVolume);
        samples = level;
        if (rocks)
            PondExtend(bounds, rocks->GetBounds());
    }
    water.ExtendBounds(bounds);
    splashPending = true;
    // A basin of no depth (from a design) is no terrain modifier, so the terrain update never
    // asks it for its water: it is built here.
    if (WaterLevelInUse() == 0 || PondTerrainFlat() || !AffectsTerrain())
        BuildWater();
}

void Pond::UpdateTerrainEffect() { BuildWater(); }

void Pond::BuildWater()
{
    water.owner = Handle();
    water.Clear();
    splashes.Clear();
    ReleaseObjectEffects(nullptr, this);
    // The samples dropped onto the ground: each carries the terrain's height at the rim. The
    // heights are read from the terrain's grid as the terrain update has them so far (the ground
    // before this run of ponds dug into it), not through a pick of the tiles it has yet to build.
    m_shape.Rebuild(0, 0.0f);
    // The terrain asks for the water before the pond's own rebuild may have looked at the
    // outline: it is decided here too.
    outlineTooDetailed = RefuseOutlineDetail(m_shape.poly.points, m_detailTold);
    if (outlineTooDetailed)
        return;
    DropOntoGround(m_shape.poly.points);
    const std::vector<Vec3>& outline = m_shape.poly.points;
    // The samples' own extent: the poly's bounds are padded to a thickness in every axis.
    Box3 rim = kEmptyBox3;
    for (const Vec3& p : outline)
        Box3Extend(rim, p);
    const float level = WaterLevelInUse();
    waterHeight = (outline.empty() ? 0.0f : rim.minY) + 2.0f - DepthInUse() * (1.0f - level / 100.0f);
    if (level == 0 || PondTerrainFlat() || outline.size() < 3)
        return;
    for (const Vec3& p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return;

    // One repeat per 36 inches, centred on the pond.
    const Vec3 centre = Box3IsEmpty(bounds) ? Box3Center(rim) : Box3Center(bounds);
    Mat4 mapping = kIdentityMatrix;
    Mat4Translate(mapping, -centre.x, -centre.y, -centre.z);
    Mat4RotateX(mapping, -1.5707964f);
    Mat4Scale(mapping, 0.027777778f, 0.027777778f, 1.0f);
    Mesh surface(false);
    surface.AddPolygon(&outline, 1, {0, 1, 0}, mapping);
    WeldableList<MeshVertex> welded{std::move(surface.plainVertices), false};
    WeldVertices(welded, surface.indices, 1e-5f);
    if (welded.Items.empty() || surface.indices.empty())
        return;

    std::vector<WaterPoolVertex> vertices;
    vertices.reserve(welded.Items.size());
    for (const MeshVertex& v : welded.Items)
        vertices.push_back({v.position.x, waterHeight, v.position.z, v.u, v.v});
    Box3 box = rim;
    box.minY = box.maxY = waterHeight;
    auto pool = std::make_unique<WaterPool>(vertices.data(), int(vertices.size()), surface.indices.data(),
                                            int(surface.indices.size()), box, WaterEffectInUse(), 0xFFFFFFFFu, true);
    Water* added = pool.get();
    water.Add(std::move(pool));
    // The steam's rays find the surface through the pond's own water pick.
    if (addSteam)
        WaterPool::AddSteam(*added, *this);
}

void Pond::UpdateFrame()
{
    water.UpdateBuffers();
    if (fish)
        fish->Update();
    // Once after each rebuild: the water and the rocks of the same change exist by now.
    if (splashPending) {
        if (!water.elements.empty())
            PlaceEdgeSplashes(*this, m_shape, water.elements.front().get(), splashes);
        splashPending = false;
    }
}

// ---- Drawing ----

void Pond::Draw()
{
    Region::DrawPlan();
    if (rockBorder)
        if (Model* rocks = GetRockModel())
            rocks->Draw(this);
    const RenderContext* context = RenderContext::Current();
    if (!context || (context->viewKind != 2 && context->viewKind != -1))
        return;
    water.Draw();
    if (fish && (context->purpose & 0xBu))
        fish->Draw();
}

void Pond::DrawShadow()
{
    if (rockBorder)
        if (Model* rocks = GetRockModel())
            rocks->DrawShadow(this);
}

void Pond::DrawWaterMask() { water.DrawMasks(); }

bool Pond::HasWaterMask() const { return water.HasMask(); }

void Pond::DrawSnowBlocker() { water.DrawSnowBlocker(); }

void Pond::DrawGrassBlocker()
{
    Region::DrawGrassBlocker();
    if (rockBorder)
        if (Model* rocks = GetRockModel())
            rocks->DrawGrassBlocker(true);
}

// ---- Picking ----

bool Pond::AcceptsPick(const PickQuery& query) const
{
    if (query.Flags & 8u)
        return true;
    if (query.Mode == 1 || query.Mode == 5)
        return true;
    return query.Mode == 8 && rockBorder;
}

void Pond::IntersectRay(PickQuery& query)
{
    if (!RayIntersectBox(bounds, query.Start, query.Dir, query.Length, nullptr, 0.01f))
        return;
    if (rockBorder && (query.Flags & 0x80000u) && (query.Mode == 1 || query.Mode == 4 || query.Mode == 5))
        if (Model* rocks = GetRockModel())
            rocks->Pick(query, this, 0);
    if ((query.Flags & 8u) && query.Mode != 1) {
        const Vec3& s = query.Start;
        const Vec3& e = query.End;
        const std::vector<Vec3>& outline = m_shape.poly.points;
        if (e.y != s.y && !outline.empty()) {
            const float t = (waterHeight - s.y) / (e.y - s.y);
            // Only a ray that starts at or above the water meets it from above.
            if (t >= 0 && t <= 1 && s.y - waterHeight > -1e-5f) {
                const Vec3 p = s + (e - s) * t;
                if (PointInPolygonXZ(outline, {p.x, p.z}) &&
                    PickQuery::RecordHit(query, this, p, {0, 1, 0}, Length(p - s), -1, 5))
                    query.HitWater = water.elements.empty() ? nullptr : water.elements.front().get();
            }
        }
    }
    if ((query.Flags & 0x10000u) && query.Mode == 1)
        Region::IntersectRay(query);
}

// ---- Walkthrough ----

void Pond::OnWalkthroughStart()
{
    fish.reset();
    fish = std::make_unique<FishSchool>(*this);
    if (addFish)
        fish->Populate();
}

void Pond::OnWalkthroughStop() { fish.reset(); }

// ---- Export ----

void Pond::CollectExportItems(std::vector<Model*>& models, std::vector<std::unique_ptr<OutlineBsp>>& cutOuts) const
{
    if (rockBorder)
        if (Model* rocks = GetRockModel())
            models.push_back(rocks);
    if (Model* ground = BuildExportModel())
        models.push_back(ground);
    const std::vector<Vec3>& outline = m_shape.poly.points;
    if (outline.size() < 3)
        return;
    auto cut = std::make_unique<OutlineBsp>();
    cut->BuildFrom3D(outline, -3600.0f, 0.0f, true, 0.05f);
    if (!cut->Empty())
        cutOuts.push_back(std::move(cut));
}

void Pond::ContributeToZezavScene(ZezavSceneParts& scene) const
{
    Object::ContributeToZezavScene(scene);
    for (const std::unique_ptr<Water>& element : water.elements)
        if (element)
            element->AddMeshesTo(scene.extraMeshes);
    std::vector<Model*> models;
    std::vector<std::unique_ptr<OutlineBsp>> cutOuts;
    CollectExportItems(models, cutOuts);
    for (Model* model : models)
        if (model && std::find(scene.models.begin(), scene.models.end(), model) == scene.models.end())
            scene.models.push_back(model);
    // The ground volume under the photo's design is cut where the basin lies; the exporter
    // deletes the outlines once the cut is made.
    for (std::unique_ptr<OutlineBsp>& cut : cutOuts) {
        std::shared_ptr<const OutlineBsp> owned(std::move(cut));
        scene.clipOutlines.push_back(owned.get());
        scene.ownedOutlines.push_back(std::move(owned));
    }
}
