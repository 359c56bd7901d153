// The building's rebuild: the footprint checked and handed to a mesher, the placeholder of a
// building that cannot be built, the uncut walls, the plan look, drawing and picking.
#include "hardscape/buildings/Building.h"

#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/PickQuery.h"
#include "core/PolylineEdit.h"
#include "core/Rect2.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/OutlineHolder.h"
#include "hardscape/buildings/BuildingMeshSet.h"
#include "hardscape/buildings/LegacyBuildingMesh.h"
#include "hardscape/buildings/WallObject.h"
#include "objects/ObjectListOwner.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PlanShadows.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/ViewMaterialDraw.h"
#include "shape/Curve.h"
#include "shape/kernels/MeshBoolean.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>

namespace {

// Closed intervals on all three axes: touching counts.
bool BoxesOverlap(const Box3& a, const Box3& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
}

// Modes for Shape::Rebuild. Here only kFlatAtHeight is given a real height; the other two are
// passed 0.
constexpr int kFlatAtHeight = 0;
constexpr int kFollowGround = 2;
constexpr int kAbsolute = 5;
constexpr float kDegrees = 0.017453292f;

const float kWhite[4] = {1, 1, 1, 1};

// A welded mesh finished into one drawable mesh, or none when it holds no triangle.
ModelMesh* FinishOne(Mesh& mesh, const Material& material)
{
    // Finishing may yield several meshes. The first is kept and passes to the caller, who must
    // delete it or hand it to a part; the rest are freed here.
    std::vector<ModelMesh*> out;
    if (mesh.indices.size() >= 3)
        mesh.Finish(out, material);
    for (size_t i = 1; i < out.size(); ++i)
        DeleteModelMesh(out[i]);
    return out.empty() ? nullptr : out[0];
}

} // namespace

// The order matters: the outline gives BaseHeight, BuildGeometry needs that height and leaves
// uncut walls and bounds, the plan look sits on the wall top, and the openings are cut last
// because they need both the uncut walls and the bounds.
void Building::Rebuild()
{
    const bool editing = IsEditing();
    // Only a mask of exactly 4 takes this short way, which cuts the openings again from the kept
    // walls. Any further bit leads to the full rebuild.
    if (!editing && GetChangeMask() == 4) {
        UpdateWallOpenings();
        return;
    }
    m_shape.SetPointType(0, true, false);
    m_shape.Rebuild((AdvFlags & AdvAbsoluteElevation) ? kAbsolute : kFollowGround, 0.0f);
    float lowest = 9999999.0f;
    for (const Vec3& p : m_shape.poly.points)
        lowest = std::min(lowest, p.y);
    // The lowest outline point sets the base for the whole house: points at 10, 12 and 15 with an
    // elevation of 6 give 16.
    BaseHeight = lowest + Elevation;
    // During editing only the outline is renewed, flat at the base. The model, plan fill and
    // bounds stay as the last full rebuild left them.
    if (editing) {
        m_shape.Rebuild(kFlatAtHeight, BaseHeight);
        return;
    }
    BuildGeometry();

    if (PlanFill) {
        DeleteModelMesh(PlanFill);
        PlanFill = nullptr;
    }
    const float top = BaseHeight + WallHeight;
    // A transparency of 100 or more gets no fill mesh at all, and DrawPlanShadow then falls back
    // to the model.
    if (RoofLook.CustomView && RoofLook.PlanTransp < 100.0f) {
        std::vector<Vec3> points = m_shape.poly.points;
        if (points.size() > 1) {
            // The polygon is added with an upward normal, so the points are put in the order that
            // faces up. A normal of zero height is reversed as well, which does no harm to a
            // degenerate outline.
            Vec3 n{0, 0, 0};
            PolygonNormal(n, points.data(), int(points.size()));
            if (!(n.y > 0.0f))
                std::reverse(points.begin(), points.end());
        }
        for (Vec3& p : points)
            p.y = top;
        Mesh mesh(true);
        // The rotation lays the plan's x and z onto the texture axes, and the scale makes one
        // repeat per 36 units: a side of 72 units shows two.
        Mat4 uv = kIdentityMatrix;
        Mat4RotateX(uv, -1.5707964f);
        Mat4Scale(uv, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
        if (points.size() >= 3)
            mesh.AddPolygon(&points, 1, {0, 1, 0}, uv);
        PlanFill = FinishOne(mesh, Material(kWhite, nullptr, 0, -1, false));
    }
    PlanOutline.reset();
    if (RoofLook.CustomView && RoofLook.PlanLineStyle.type != 0 && !m_shape.poly.points.empty()) {
        // The outline lies half a unit above the fill, and Draw uses the same 0.5 for its
        // distance; change both together. A height equal to the 9999999 marker is passed as kNone.
        const float height = top + 0.5f;
        PlanOutline = std::make_unique<WideLine>(RoofLook.PlanLineStyle, m_shape.poly.points, m_shape.poly.closed,
                                                 height == 9999999.0f ? kNone : height, 0.0f, false);
        PlanOutline->Build();
    }
    // The index advances only when an entry stays, since erasing moves the next one into its
    // place. Handles that no longer lead to a wall object are dropped here.
    for (size_t i = 0; i < WallObjects.size();) {
        Object* object = FromHandle(WallObjects[i]);
        if (object && object->IsKindOf(WallObject::kClassId)) {
            object->MarkChanged(1);
            ++i;
        } else {
            WallObjects.erase(WallObjects.begin() + std::ptrdiff_t(i));
        }
    }
    UpdateWallOpenings();
}

// Invalid comes about in two ways: the outline crosses itself, or the mesher returns false. Both
// end in the small placeholder square. Whatever the outcome, the old wall copies are freed and
// Bounds starts again from empty, so without a model both stay empty.
void Building::BuildGeometry()
{
    Model* model = GetGeneratedModel();
    Invalid = PolylineSelfIntersects(ToPlanPoints(m_shape.poly.points), true);
    if (!Invalid && model) {
        bool built = false;
        if (UseLegacy) {
            built = BuildLegacyBuildingMesh(*this, *model, m_shape, RoofPitch * kDegrees, RoofLook.material3D,
                                            WallMaterial, DefaultGable ? WallMaterial : GableMaterial, TrimWidth,
                                            TrimColor, WallHeight, Elevation, RoofOverhang, 4.0f, AddCornerTrim,
                                            BaseHeight, EaveOutline);
        } else {
            // Options that are off go in as neutral values: without AddUpperPitch the upper pitch
            // equals RoofPitch, and without AddRidgeCaps the cap width is 0. Pitches are passed in
            // radians, so 30 degrees arrives as about 0.5236.
            BuildingMeshSet set(*this);
            built = BuildBuildingMesh(set, *this, *model, m_shape, RoofPitch * kDegrees,
                                      (AddUpperPitch ? UpperPitch : RoofPitch) * kDegrees, UpperOffset,
                                      RoofLook.material3D, GetRidgeTexture(), WallMaterial,
                                      DefaultGable ? WallMaterial : GableMaterial, TrimWidth, TrimColor, WallHeight,
                                      Elevation, AddRidgeCaps ? RidgeWidth : 0.0f, RoofOverhang, 4.0f,
                                      AddCornerTrim, BaseHeight, EaveOutline, AddGutters);
        }
        Invalid = !built;
    }
    if (Invalid) {
        m_shape.Rebuild(kFlatAtHeight, BaseHeight);
        // The outline's own extent: the outline's padded bounds would sink the square half an
        // inch below the ground it stands on.
        Box3 box = kEmptyBox3;
        ExtendBoundsByPoints(box, m_shape.poly.points);
        ModelMesh* square = nullptr;
        // No outline, no place for the square: one at the empty bounds' 9999999 would only
        // stretch the building's bounds to the far end of the world.
        if (!Box3IsEmpty(box)) {
            // The square starts at the centre of the bounds and runs one unit towards +x and +z:
            // bounds of 0 to 100 in x and 0 to 40 in z put it between (50, 20) and (51, 21). Going
            // along z before x makes it face up.
            const Vec3 c{(box.minX + box.maxX) * 0.5f, box.minY, (box.minZ + box.maxZ) * 0.5f};
            Mesh mesh(true);
            mesh.AddQuadMapped(c, c + Vec3{0, 0, 1}, c + Vec3{1, 0, 1}, c + Vec3{1, 0, 0}, 1.0f);
            square = FinishOne(mesh, Material(kWhite, nullptr, 0, -1, false));
        }
        if (model) {
            if (!model->Root())
                model->ResetParts();
            Part* root = model->Root();
            // The root part holds nothing but the placeholder of an earlier invalid build.
            root->meshes.DeleteAll();
            if (square)
                root->AddMeshes({square});
            model->MarkChanged();
        } else if (square) {
            // Without a model no part takes the square over, so it is freed here.
            DeleteModelMesh(square);
        }
    }
    // The building owns these copies, so they are deleted before the list is emptied.
    for (ModelMesh* mesh : UncutWalls)
        DeleteModelMesh(mesh);
    UncutWalls.clear();
    Bounds = kEmptyBox3;
    if (!model)
        return;
    model->UpdateMatrices();
    // The walls are copied before any opening is cut, because UpdateWallOpenings deletes the
    // part's own meshes each time and needs an untouched set to start from.
    if (Part* root = model->Root())
        if (Part* walls = root->FindByName(L"Walls"))
            for (const ModelMesh* mesh : walls->meshes)
                if (mesh)
                    UncutWalls.push_back(mesh->Transformed(kIdentityMatrix, nullptr, false));
    Bounds = model->GetBounds();
    BoundsElevation = Elevation;
    BoundsTransform = m_shape.transform;
    // An empty outline has its minimum above its maximum. Extending by such corners would blow the
    // bounds up, so they are used only when all three axes are in order.
    const Box3 outline = m_shape.poly.GetBounds();
    if (outline.minX <= outline.maxX && outline.minY <= outline.maxY && outline.minZ <= outline.maxZ) {
        Box3Extend(Bounds, {outline.minX, outline.minY, outline.minZ});
        Box3Extend(Bounds, {outline.maxX, outline.maxY, outline.maxZ});
    }
}

// The ridge texture is looked up beside the roof texture: roofs\slate.jpg leads to
// roofs\ridge\slate_ridge.jpg. If that file does not exist or does not load, the roof's own
// texture serves. The result is kept in RidgeTexture and returned from there until that is
// cleared; a null result is not remembered, so the next call searches again.
Texture* Building::GetRidgeTexture()
{
    if (RidgeTexture.Get())
        return static_cast<Texture*>(RidgeTexture.Get());
    std::wstring options;
    const std::wstring stripped = StripPathOptions(RoofLook.material3D.texture, &options);
    const std::wstring relative = GetRelativeStrippedPath(stripped);
    const size_t slash = relative.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : relative.substr(0, slash + 1);
    const std::wstring file = slash == std::wstring::npos ? relative : relative.substr(slash + 1);
    // The dot is sought in the file name alone, so a dot in a folder name cannot be taken for the
    // extension.
    const size_t dot = file.find_last_of(L'.');
    const std::wstring name = dot == std::wstring::npos ? file : file.substr(0, dot);
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : file.substr(dot);
    const std::wstring ridge = folder + L"ridge\\" + name + L"_ridge" + ext + options;
    Texture* texture = nullptr;
    // The existence test uses the bare path, while the load gets the options appended again, so
    // the ridge keeps those of the roof texture.
    if (!relative.empty() && SuperFileMgr::Get().Exists(folder + L"ridge\\" + name + L"_ridge" + ext))
        texture = LoadMaterialTexture(ridge, 0);
    if (!texture)
        texture = RoofLook.material3D.GetTexture();
    RidgeTexture.Reset(reinterpret_cast<Resource*>(texture));
    return texture;
}

// Cutting starts from UncutWalls each time, never from the walls as last cut. Repeated calls
// therefore do not pile up holes, and the hole of an object that was moved or removed closes
// again. Bounds must be current, as it decides which objects are considered.
void Building::UpdateWallOpenings()
{
    Model* model = GetGeneratedModel();
    if (!model || !model->Root())
        return;
    model->UpdateMatrices();
    Part* walls = model->Root()->FindByName(L"Walls");
    if (!walls || UncutWalls.empty())
        return;
    // Every wall object whose box meets the house cuts, whichever house it hangs on.
    std::vector<ModelMesh*> cutters;
    if (const ObjectListOwner* design = ListOwner()) {
        const std::vector<Object*> objects = design->Objects();
        for (Object* o : objects) {
            if (!o || !o->IsKindOf(WallObject::kClassId))
                continue;
            const auto* w = static_cast<const WallObject*>(o);
            if (w->ClipMeshes.Empty() || !BoxesOverlap(o->GetBounds3D(), Bounds))
                continue;
            // These meshes still belong to their wall objects and must not be deleted here, unlike
            // those in solid.
            for (ModelMesh* mesh : w->ClipMeshes)
                if (mesh)
                    cutters.push_back(mesh);
        }
    }
    // The cutting solid: the union of the cutters, one at a time.
    std::vector<ModelMesh*> solid;
    // The first cutter is copied because solid is deleted at every step. With three cutters A, B
    // and C, solid is a copy of A, then A joined with B, then that joined with C. Overlapping
    // cutters thus become one solid before the walls are clipped.
    for (ModelMesh* cutter : cutters) {
        if (solid.empty()) {
            solid.push_back(cutter->Transformed(kIdentityMatrix, nullptr, true));
            continue;
        }
        MeshBoolean join;
        std::vector<ModelMesh*> out;
        join.Combine({cutter}, solid, SolidBooleanOp::Union, out);
        for (ModelMesh* m : solid)
            DeleteModelMesh(m);
        solid = std::move(out);
    }
    walls->meshes.DeleteAll();
    std::vector<ModelMesh*> cut;
    if (solid.empty()) {
        // Copies go into the part, not the kept meshes themselves, since the next call deletes
        // whatever the part holds.
        for (const ModelMesh* mesh : UncutWalls)
            cut.push_back(mesh->Transformed(kIdentityMatrix, nullptr, false));
    } else {
        // The walls are thin faces: clipping leaves the hole in both faces and adds no reveals.
        std::vector<ModelMesh*> uncut(UncutWalls.begin(), UncutWalls.end());
        MeshBoolean clip;
        clip.Combine(uncut, solid, SolidBooleanOp::Clip, cut);
        for (ModelMesh* m : solid)
            DeleteModelMesh(m);
    }
    walls->AddMeshes(cut);
    model->MarkChanged();
}

// ---- Drawing ----

void Building::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetGeneratedModel();
    // Only a plan view with a custom look draws the fill and outline; all else draws the model. A
    // pending mask of 4 is settled just before the model is drawn. In the custom plan it stays
    // pending, because the walls are not shown there.
    if (context->viewKind != 0 || !RoofLook.CustomView) {
        if (GetChangeMask() == 4) {
            UpdateWallOpenings();
            ClearChangeMask();
        }
        if (model)
            model->Draw(this);
    } else {
        const float top = BaseHeight + WallHeight;
        // The distance is taken from the eye down to the fill: an eye at 1000 over a wall top of
        // 120 gives 880, and the outline, half a unit higher, gets 879.5.
        if (PlanFill)
            QueueViewMaterialDraw(this, PlanFill, RoofLook, Bounds, context->eye.y - top, nullptr, nullptr);
        if (PlanOutline)
            PlanOutline->Draw(RoofLook.PlanLineStyle, context->eye.y - (top + 0.5f));
    }
    // For purpose 1 an invalid house shows its outline in any view and without being marked, since
    // its placeholder is only one unit wide.
    const bool marked = context->viewKind == 0 && IsMarkedInPlan(int(context->purpose));
    if (marked || (Invalid && context->purpose == 1))
        m_shape.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                         HasState(StateHighlighted) ? 1 : 0, Invalid ? 0xFF0000FFu : 0xFFFFFFFFu, &RoofLook);
}

void Building::DrawShadow()
{
    // The shadow may be drawn before the house itself. Whichever comes first cuts the openings and
    // clears the mask, so the work is done once.
    if (GetChangeMask() == 4) {
        UpdateWallOpenings();
        ClearChangeMask();
    }
    if (Model* model = GetGeneratedModel())
        model->DrawShadow(this);
}

void Building::DrawSnowBlocker()
{
    // The model is used as it stands; a pending mask of 4 is left for Draw or DrawShadow.
    if (Model* model = GetGeneratedModel())
        model->DrawShadow(this);
}

void Building::DrawGrassBlocker()
{
    if (Model* model = GetGeneratedModel())
        model->DrawGrassBlocker(false);
}

void Building::DrawPlanShadow(PlanShadows& shadows)
{
    if (PlanFill)
        shadows.AddMesh(kIdentityMatrix, *PlanFill);
    else if (Model* model = GetGeneratedModel())
        model->DrawPlanShadow(shadows);
}

Rect2 Building::GetViewRect() const
{
    const RenderContext* context = RenderContext::Current();
    Model* model = GetGeneratedModel();
    // In plan, and outside a render (a rubber band, a hover), the outline's rectangle in the
    // interactive view: the model's would be that of whatever render ran last.
    const View* view = View::Current();
    // Without a current view this is false, so the model's rectangle is used if a context and a
    // model with a root exist.
    const bool planTools = view && view->currentView != 2;
    if (!context || planTools || (context->viewKind == 0 && RoofLook.CustomView) || !model || !model->Root())
        return OutlineViewRect(m_shape.poly);
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

// ---- Picking ----

void Building::RayPick(PickQuery& query)
{
    const View* view = View::Current();
    const bool perspective = !view || view->currentView == 2;
    if (perspective) {
        // The uncut walls are tried first, so a ray through an opening still hits the house. The
        // box test with its margin of 0.01 spares the triangle test for walls the ray misses.
        for (const ModelMesh* mesh : UncutWalls) {
            Box3 box = kEmptyBox3;
            mesh->AddToBounds(kIdentityMatrix, box, nullptr);
            if (RayIntersectBox(box, query.Start, query.Dir, query.Length, nullptr, 0.01f))
                mesh->Pick(kIdentityMatrix, query, nullptr, this);
        }
        // The model is skipped only when the query is finished and this house is what it hit.
        if (!(query.IsDone() && query.HitObject == this))
            if (Model* model = GetGeneratedModel())
                model->Pick(query, this, query.Mode);
        // The placeholder is too small to aim at, so an invalid house can also be picked by its
        // outline.
        if (Invalid) {
            Vec3 hit{0, 0, 0};
            const float d = m_shape.poly.PickDistance(query.Start, query.End, hit, nullptr, -1.0f, nullptr);
            if (d < 9999999.0f)
                PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), 0, 0);
        }
        // With no current view the house counts as perspective but also goes on to the footprint
        // test below.
        if (view)
            return;
    }
    const Vec3 d = query.End - query.Start;
    if (d.y == 0.0f || !m_shape.poly.closed || m_shape.poly.points.size() < 3)
        return;
    // The segment is cut with the plane y = 0, whatever the house's own height: from y 100 to y
    // -100, t is -100 / -200 = 0.5. A t outside 0 to 1 means the segment ends before the plane or
    // starts beyond it.
    const float t = -query.Start.y / d.y;
    if (t < 0.0f || t > 1.0f)
        return;
    const Vec3 p = query.Start + d * t;
    if (PointInPolygonXZ(m_shape.poly.points, {p.x, p.z}))
        PickQuery::RecordHit(query, this, p, {0, 1, 0}, Length(p - query.Start), -1, 0);
}
