// The hedge's model: a body swept along the strip of its path with rounded top edges and
// rounded end caps, leaf cards scattered over the body, and the flat plan items of its own plan
// appearance; and how the views draw them.
#include "plants/Hedge.h"

#include "core/Mat4.h"
#include "core/Random.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PlanShadows.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/ViewMaterialDraw.h"
#include "shape/ShapeViewState.h"
#include "shape/SurfaceProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Vertices of one cross-section, from the left base over the top to the right base: 0 base, 1 end
// of the upright side, 2 bevel, 3 and 4 top edge, then 5 to 9 mirrored. The face tables and
// AddEndCap rely on this order.
constexpr int kStationVertices = 10;
// 0 to 9 copy the end ring, 10 to 19 are the bulged midpoints and 20 to 23 the corners of the flat
// end face.
constexpr int kCapVertices = 24;
constexpr float kTextureRepeat = 24.0f;
constexpr float kPlanFillRepeat = 36.0f;
// The ground the base stands on: the terrain and what others build on.
constexpr int kBaseGroundMode = 2;
constexpr uint32_t kLeafMaterialType = 8;
constexpr uint32_t kPlanMaterialType = 8;
// A design's leaf density never makes more than this many cards per inch of hedge.
constexpr float kMaxLeafDensity = 100.0f;

const Vec3 kUp{0.0f, 1.0f, 0.0f};

Vec3 Normalized(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

MeshVertex Vertex(const Vec3& p, const Vec3& n, float u, float v) { return MeshVertex{p, n, u, v}; }

// Splits each quad along the diagonal from its first to its third corner, so the four corners must
// be listed in order around the quad. k is the number of the first vertex the table refers to.
void AddQuads(Mesh& mesh, uint32_t k, const int (*quads)[4], int count)
{
    for (int q = 0; q < count; ++q) {
        const int* d = quads[q];
        mesh.indices.insert(mesh.indices.end(), {k + uint32_t(d[0]), k + uint32_t(d[1]), k + uint32_t(d[2])});
        mesh.indices.insert(mesh.indices.end(), {k + uint32_t(d[0]), k + uint32_t(d[2]), k + uint32_t(d[3])});
    }
}

// The 24 vertices and 15 faces that close one end of the body over its end ring.
void AddEndCap(Mesh& mesh, const MeshVertex* ring, bool reversed, const Vec3& out, const Vec3& cross, float r)
{
    std::vector<MeshVertex>& vertices = mesh.Vertices();
    // Taken before the cap is appended, so the cap's tables can count from 0.
    const uint32_t k = uint32_t(vertices.size());
    MeshVertex cap[kCapVertices];
    // The far end is read from right to left, and its caller negates cross to match. Cross
    // therefore points from cap[0] towards cap[9] at both ends, and one set of face tables gives
    // both caps the right winding.
    for (int i = 0; i < kStationVertices; ++i)
        cap[i] = ring[reversed ? kStationVertices - 1 - i : i];
    // Copies a ring vertex and moves it r outwards and r inwards. The end face thus stands r
    // beyond the ring and is 2r narrower: 24.3 wide for a width of 36 and a radius of 5.85. Its
    // upper corners start from ring vertices 1 and 8, which lie r below the top.
    auto face = [&](int index, int from, const Vec3& offset) {
        cap[index] = cap[from];
        cap[index].position = cap[from].position + offset * r;
        cap[index].normal = out;
    };
    face(20, 0, cross + out);
    face(21, 1, cross + out);
    face(22, 8, out - cross);
    face(23, 9, out - cross);
    static constexpr int kMidpoints[10][2] = {{0, 20}, {1, 21}, {2, 21}, {3, 21}, {4, 21},
                                              {5, 22}, {6, 22}, {7, 22}, {8, 22}, {9, 23}};
    for (int m = 0; m < 10; ++m) {
        const MeshVertex& a = cap[kMidpoints[m][0]];
        const MeshVertex& b = cap[kMidpoints[m][1]];
        MeshVertex& mid = cap[10 + m];
        mid = a;
        mid.normal = a.normal + b.normal;
        Vec3Normalize(mid.normal);
        // The midpoint is pushed out by 0.175 r, the same bulge the stations get from B. A true
        // quarter circle would need about 0.293 r, so the rounding is a little flatter than an
        // arc.
        mid.position = (a.position + b.position) * 0.5f + mid.normal * (0.175f * r);
    }
    Mat4 frame;
    Mat4FromPoints(frame, cap[0].position, cap[9].position, out, 1.0f / kTextureRepeat);
    // The whole cap is mapped flat over its base edge, ring copies included. This is why the cap
    // needs its own copies: the ring's vertices must keep the mapping that runs along the hedge.
    for (MeshVertex& v : cap) {
        const Vec3& p = v.position;
        v.u = p.x * frame[0] + p.y * frame[4] + p.z * frame[8] + frame[12];
        v.v = p.x * frame[1] + p.y * frame[5] + p.z * frame[9] + frame[13];
    }
    vertices.insert(vertices.end(), cap, cap + kCapVertices);
    // No faces join 3 to 4 or 5 to 6, as those pairs share a position. Vertices 1 to 4 all lead to
    // corner 21 and 5 to 8 to corner 22, so the rounding closes there in triangles. The underside
    // stays open.
    static constexpr int kQuads[][4] = {{0, 1, 11, 10},   {1, 2, 12, 11},   {2, 3, 13, 12},   {4, 5, 15, 14},
                                        {6, 7, 17, 16},   {7, 8, 18, 17},   {8, 9, 19, 18},   {10, 11, 21, 20},
                                        {14, 15, 22, 21}, {18, 19, 23, 22}, {20, 21, 22, 23}};
    static constexpr int kTriangles[][3] = {{11, 12, 21}, {12, 13, 21}, {16, 17, 22}, {17, 18, 22}};
    AddQuads(mesh, k, kQuads, int(std::size(kQuads)));
    for (const auto& t : kTriangles)
        mesh.indices.insert(mesh.indices.end(), {k + uint32_t(t[0]), k + uint32_t(t[1]), k + uint32_t(t[2])});
}

void DeleteMeshes(std::vector<ModelMesh*>& meshes)
{
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
    meshes.clear();
}

} // namespace

// Roundness moves the radius between 3 and the smaller of 24 and 0.4 of the width. Width 36 at 25
// percent gives 3 + 11.4 * 0.25 = 5.85; at 100 percent it gives 14.4, which still leaves a flat
// top 7.2 wide. A width under 7.5 has a limit below 3, and roundness then makes no difference.
float Hedge::RoundingRadius(float width, float roundness)
{
    const float t = std::min(24.0f, 0.4f * width);
    const float r0 = std::min(t, 3.0f);
    return r0 + (t - r0) * roundness / 100.0f;
}

// Five cards per unit of length at 100 percent: density 50 over a length of 120 gives 300. There
// are at least 10, and the upper bound keeps the conversion to int defined. The order of the
// arguments matters: a NaN count passes through min and then loses to 10 in max.
int Hedge::LeafCount(float density, float length)
{
    const double count = std::round(double(density) / 100.0 * double(length) * 5.0);
    return int(std::max(10.0, std::min(count, 2147483647.0)));
}

void MakeLeafFrame(const Vec3& normal, Vec3& first, Vec3& second)
{
    for (;;) {
        Vec3 t;
        // One draw per statement fixes the order z, y, x; drawing within a single expression could
        // let the order, and so the leaf layout, vary.
        t.z = RandomUnit();
        t.y = RandomUnit();
        t.x = RandomUnit();
        // Takes away the part along the normal, which must have unit length for the rest to be
        // perpendicular. A draw almost parallel to the normal leaves too little to normalize, so
        // another one is made.
        t = t - normal * Dot(t, normal);
        if (Vec3Normalize(t) > 1e-5f) {
            second = t;
            break;
        }
    }
    first = Cross(second, normal);
}

void Hedge::Rebuild()
{
    // While the hedge is being edited only its shape follows; the model keeps its last build until
    // a rebuild after editing.
    if (IsEditing()) {
        m_shape.Rebuild(kBaseGroundMode, 0.0f);
        return;
    }
    BuildModel();
}

void Hedge::BuildModel()
{
    Model* model = GetModel();
    // Non-finite fields are replaced for this build only; the stored values stay as they are.
    const float width = std::isfinite(Width) ? Width : kDefaultWidth;
    const float roundness = std::isfinite(Roundness) ? Roundness : kDefaultRoundness;
    std::vector<Vec3> left, right;
    // left and right are filled in pairs: the same index is the same station on either side. The
    // strip also refreshes the outlines used by BuildPlanItems.
    m_shape.SampleStrip(left, right, StripOutlines, 0.0f, width, kMaxStationSpacing);
    Length = m_shape.poly.GetLength();
    Radius = RoundingRadius(width, roundness);
    // Stations closer than a tenth of an inch give no direction between them.
    for (size_t i = 1; i < left.size();) {
        const Vec3 a = (left[i - 1] + right[i - 1]) * 0.5f, b = (left[i] + right[i]) * 0.5f;
        if (std::hypot(b.x - a.x, b.z - a.z) < 0.1f) {
            // At the last station the one before it is dropped instead, so the hedge still ends
            // where its path ends. Stations at 0, 36 and 36.05 become 0 and 36.05. Both lists must
            // lose the same index to stay paired.
            const size_t gone = i + 1 == left.size() ? i - 1 : i;
            left.erase(left.begin() + gone);
            right.erase(right.begin() + gone);
            if (gone < i)
                break;
        } else {
            ++i;
        }
    }
    TopHeight = 0.0f;
    Part* root = nullptr;
    if (model) {
        // The new root is set even if no body follows, so a path that became too short does not go
        // on showing the old hedge.
        root = new Part(L"", model);
        model->SetRoot(root);
    }
    Mesh body(false);
    const size_t n = left.size() >= 2 ? left.size() : 0;
    if (n >= 2 && root) {
        // H is half the radius and leads to the middle of the straight line between side and top
        // edge; B pushes that point outwards. A radius of 5.85 gives H 2.925 and B about 1.02.
        const float r = Radius, H = r * 0.5f, B = 0.35f * H;
        // Ends as the lowest ground under any station point on either side. The base is level at
        // that height, so on a slope the body reaches into the ground instead of leaving a gap.
        float base = 9999999.0f;
        for (const std::vector<Vec3>* side : {&left, &right})
            for (const Vec3& p : *side)
                base = std::min(base, SurfaceHeightForMode(p.x, p.z, kBaseGroundMode, 0));
        std::vector<MeshVertex>& vertices = body.Vertices();
        vertices.reserve(n * kStationVertices + 2 * kCapVertices);
        // The top's texture is measured from the first station, so it moves along with the hedge.
        const Vec3 c0 = (left[0] + right[0]) * 0.5f;
        // Each side has its own running length; on a bend the outer side is longer, and a shared
        // length would stretch its texture.
        float SL = 0.0f, SR = 0.0f;
        std::vector<Vec3> crosses(n);
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) {
                // The leading colons are needed: inside the class, Length alone means the member.
                SL += ::Length(left[i] - left[i - 1]);
                SR += ::Length(right[i] - right[i - 1]);
            }
            const Vec3& L = left[i];
            const Vec3& R = right[i];
            // Height is left out so that the cross direction stays level when the two sides differ
            // in height.
            Vec3 X{R.x - L.x, 0.0f, R.z - L.z};
            Vec3Normalize(X);
            crosses[i] = X;
            const Vec3 nL = Normalized(kUp - X), nR = Normalized(kUp + X);
            const Vec3 top4 = L + X * r, top5 = R - X * r;
            auto side = [&](const Vec3& p, const Vec3& normal, float s) {
                vertices.push_back(Vertex(p, normal, s / kTextureRepeat, -p.y / kTextureRepeat));
            };
            auto plan = [&](const Vec3& p) {
                vertices.push_back(
                    Vertex(p, kUp, (p.x - c0.x) / kTextureRepeat, -(p.z - c0.z) / kTextureRepeat));
            };
            // These ten pushes must keep the vertex order that kQuads and the caps count on.
            side({L.x, base, L.z}, -X, SL);
            side(L - kUp * r, -X, SL);
            side(L + X * H - kUp * H + nL * B, nL, SL);
            side(top4, kUp, SL);
            // The top edge points are added again with a mapping seen from above, so the flat top
            // does not share texture coordinates with the rounded sides.
            plan(top4);
            plan(top5);
            side(top5, kUp, SR);
            side(R - X * H - kUp * H + nR * B, nR, SR);
            side(R - kUp * r, X, SR);
            side({R.x, base, R.z}, X, SR);
        }
        // Joins each vertex to its partner ten places on, in the next station. The coincident
        // pairs 3-4 and 5-6 get no face, nor does the underside between 9 and 0.
        static constexpr int kQuads[7][4] = {{0, 10, 11, 1}, {1, 11, 12, 2}, {2, 12, 13, 3}, {4, 14, 15, 5},
                                             {6, 16, 17, 7}, {7, 17, 18, 8}, {8, 18, 19, 9}};
        for (size_t i = 0; i + 1 < n; ++i)
            AddQuads(body, uint32_t(i * kStationVertices), kQuads, 7);
        const Vec3 startOut = Normalized({left[0].x - left[1].x, 0.0f, left[0].z - left[1].z});
        const Vec3 endOut = Normalized({left[n - 1].x - left[n - 2].x, 0.0f, left[n - 1].z - left[n - 2].z});
        // The caps copy the rings: copies of what the list holds before it grows.
        const std::vector<MeshVertex> firstRing(vertices.begin(), vertices.begin() + kStationVertices);
        const std::vector<MeshVertex> lastRing(vertices.begin() + (n - 1) * kStationVertices,
                                               vertices.begin() + n * kStationVertices);
        AddEndCap(body, firstRing.data(), false, startOut, crosses[0], r);
        AddEndCap(body, lastRing.data(), true, endOut, crosses[n - 1] * -1.0f, r);
        // Must come before the leaves, which choose triangles by number and would otherwise also
        // land on those without area.
        body.RemoveDegenerateTriangles();
        if (!body.indices.empty()) {
            std::vector<ModelMesh*> meshes;
            // The leading colons pick the render class; Material alone is the hedge's own member.
            const ::Material bodyMaterial(Material.material3D, 0, kBodyShader);
            body.Finish(meshes, bodyMaterial, false);
            root->AddMeshes(meshes);
            model->MarkChanged();
        }
        const float density = std::isfinite(LeafDensity) ? std::clamp(LeafDensity, 0.0f, kMaxLeafDensity)
                                                         : kDefaultLeafDensity;
        if (GetLeafTexture() && density > 0.0f && !body.indices.empty())
            BuildLeaves(body, *root);
        // Measured after the leaves are added, so the height includes their tips. BuildPlanItems
        // below puts the fill at this height and therefore has to run later.
        const Box3 box = model->GetBounds();
        TopHeight = Box3IsEmpty(box) ? 0.0f : box.maxY;
    }
    // Runs without a body too, so that the items of the former build are dropped.
    BuildPlanItems();
}

void Hedge::BuildLeaves(const Mesh& body, Part& root)
{
    const float density =
        std::isfinite(LeafDensity) ? std::clamp(LeafDensity, 0.0f, kMaxLeafDensity) : kDefaultLeafDensity;
    // Uses the Length that BuildModel has just set for this build.
    const int count = LeafCount(density, Length);
    const std::vector<MeshVertex>& vertices = body.Vertices();
    const int triangles = int(body.indices.size() / 3);
    if (triangles <= 0)
        return;
    Mesh leaves(false);
    std::vector<MeshVertex>& cards = leaves.Vertices();
    cards.reserve(size_t(count) * 3);
    leaves.indices.reserve(size_t(count) * 6);
    // The generator is shared by the program; its seed is put back after the loop so that a
    // rebuild does not disturb other random sequences.
    const uint32_t saved = RandomSeed;
    // The layout repeats while the object lives: the seed is the object's own address.
    RandomSeed = uint32_t(reinterpret_cast<uintptr_t>(this));
    for (int leaf = 0; leaf < count; ++leaf) {
        // Triangles are chosen by number and not by area, so a small one on a cap is as likely to
        // get a card as a long one on the side.
        const int t = RandomInt(triangles - 1);
        float f1 = RandomUnit();
        float f2 = RandomUnit();
        // Folds a point outside the triangle back into it: 0.8 and 0.6 become 0.2 and 0.4, leaving
        // 0.4 for the third corner. The three weights always add up to 1 and none is negative.
        if (f1 + f2 > 1.0f) {
            f1 = 1.0f - f1;
            f2 = 1.0f - f2;
        }
        const float f3 = 1.0f - f1 - f2;
        const MeshVertex& a = vertices[body.indices[size_t(t) * 3]];
        const MeshVertex& b = vertices[body.indices[size_t(t) * 3 + 1]];
        const MeshVertex& c = vertices[body.indices[size_t(t) * 3 + 2]];
        const Vec3 p = a.position * f1 + b.position * f2 + c.position * f3;
        Vec3 N = a.normal * f1 + b.normal * f2 + c.normal * f3;
        Vec3Normalize(N);
        Vec3 T1, T2;
        MakeLeafFrame(N, T1, T2);
        // F runs from 4 to 6. A card with F = 5 is 6 wide at its foot, has its tip 5 above the
        // surface and its foot sunk 0.25 into the body, which hides the lower edge.
        const float F = 4.0f + 2.0f * RandomUnit();
        const Vec3 p0 = p - T1 * (0.6f * F) - N * (0.05f * F);
        const Vec3 p1 = p + N * F;
        const Vec3 p2 = p + T1 * (0.6f * F) - N * (0.05f * F);
        const uint32_t k = uint32_t(cards.size());
        // The corners carry the surface normal and not the card's own, so leaves are lit like the
        // body beneath them.
        cards.push_back(Vertex(p0, N, 0.1f, 0.9f));
        cards.push_back(Vertex(p1, N, 0.5f, 0.1f));
        cards.push_back(Vertex(p2, N, 0.9f, 0.9f));
        const Vec3 face = Normalized(Cross(p1 - p0, p2 - p0));
        // A card within about 41 degrees of level gets one triangle, wound so that its normal
        // points up. Steeper cards can be seen from either side and get both windings, which is
        // why six indices per card were reserved.
        if (std::fabs(face.y) > 0.75f) {
            if (face.y > 0.0f)
                leaves.indices.insert(leaves.indices.end(), {k, k + 1, k + 2});
            else
                leaves.indices.insert(leaves.indices.end(), {k, k + 2, k + 1});
        } else {
            leaves.indices.insert(leaves.indices.end(), {k, k + 1, k + 2, k, k + 2, k + 1});
        }
    }
    RandomSeed = saved;
    if (cards.empty())
        return;
    auto* part = new Part(L"", GetModel());
    // Cards neither darken the sun's shadows nor catch the pointer.
    part->flags = Part::Visible | Part::NotPickable;
    static const float kWhite[4] = {1, 1, 1, 1};
    const ::Material leafMaterial(kWhite, GetLeafTexture(), int32_t(kLeafMaterialType), kLeafShader, true);
    std::vector<ModelMesh*> meshes;
    leaves.Finish(meshes, leafMaterial, false);
    part->AddMeshes(meshes);
    root.AddChild(part);
    GetModel()->MarkChanged();
}

void Hedge::BuildPlanItems()
{
    // The old items go first, so leaving early means there are none, and DrawPlan then falls back
    // on the model's meshes.
    PlanOutline.reset();
    if (PlanFill)
        DeleteModelMesh(PlanFill);
    PlanFill = nullptr;
    if (!Material.CustomView || StripOutlines.empty())
        return;
    std::vector<std::vector<Vec3>> polygons = StripOutlines;
    Box3 bounds = kEmptyBox3;
    for (std::vector<Vec3>& polygon : polygons)
        for (Vec3& p : polygon) {
            // The outline is lifted to one level above the whole model; BuildModel must have set
            // TopHeight before.
            p.y = TopHeight;
            Box3Extend(bounds, p);
        }
    const float xc = (bounds.minX + bounds.maxX) * 0.5f, zc = (bounds.minZ + bounds.maxZ) * 0.5f;
    // Maps x to u and z to v from the centre of the outline, one repeat per 36: a point 18 to the
    // side of the centre gets u = 0.5. Entry 5 is cleared so that height does not enter v.
    Mat4 mapping = kIdentityMatrix;
    mapping[0] = 1.0f / kPlanFillRepeat;
    mapping[5] = 0.0f;
    mapping[9] = 1.0f / kPlanFillRepeat;
    mapping[10] = 1.0f;
    mapping[12] = -xc / kPlanFillRepeat;
    mapping[13] = -zc / kPlanFillRepeat;
    Mesh fill(true);
    for (const std::vector<Vec3>& polygon : polygons)
        if (polygon.size() >= 3)
            fill.AddPolygon(&polygon, 1, kUp, mapping);
    std::vector<ModelMesh*> meshes;
    const ::Material planMaterial(Material.planMaterial, int32_t(kPlanMaterialType), kBodyShader);
    fill.Finish(meshes, planMaterial);
    if (!meshes.empty()) {
        // PlanFill takes over the first mesh and the hedge must delete it later; further meshes
        // are deleted here.
        PlanFill = meshes.front();
        meshes.erase(meshes.begin());
        DeleteMeshes(meshes);
    }
    // Lies 1 above the fill so that it is drawn over it; DrawPlan shortens its depth by the same
    // 1.
    PlanOutline = std::make_unique<WideLine>(Material.PlanLineStyle, polygons, true, TopHeight + 1.0f, 0.0f, false,
                                             false);
}

void Hedge::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // The shape's plan marks are drawn before the model is looked up, so they appear even without
    // one.
    if (IsMarkedInPlan(int(context->purpose)))
        m_shape.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                         HasState(Object::StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, &Material);
    Model* model = GetModel();
    if (!model)
        return;
    // View kind 0 is the plan view, which has its own drawing; other views draw the model as it
    // is.
    if (context->viewKind != 0) {
        model->Draw(this);
        return;
    }
    DrawPlan();
}

void Hedge::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    Model* model = GetModel();
    if (!context || !model)
        return;
    Part* root = model->Root();
    if (!root)
        return;
    // The distance from the eye straight down to the hedge's top, used for each mesh drawn here.
    const float depth = context->eye.y - TopHeight;
    const Box3& bounds = model->GetBounds();
    std::vector<Part*> parts{root};
    // The list grows while it is walked, so it is indexed: a push may move its storage, and
    // iterators would not survive that.
    for (size_t i = 0; i < parts.size(); ++i) {
        Part* part = parts[i];
        for (Part* child : part->children)
            parts.push_back(child);
        for (ModelMesh* mesh : part->meshes) {
            if (!mesh)
                continue;
            // The shader tells body from leaves. The body gives way to the fill when there is one,
            // and leaves are left out under a custom appearance, where they would cover it.
            const int shader = mesh->material.GetShader();
            if (shader == kBodyShader)
                QueueViewMaterialDraw(this, PlanFill ? PlanFill : mesh, Material, bounds, depth, nullptr, nullptr);
            else if (shader == kLeafShader && !Material.CustomView)
                mesh->Draw(this, model, part, part->world, depth);
        }
    }
    if (PlanOutline)
        PlanOutline->Draw(Material.PlanLineStyle, depth - 1.0f);
}

void Hedge::DrawPlanShadow(PlanShadows& shadows)
{
    // The fill's points are already in world coordinates, hence the identity matrix. Without a
    // fill the model casts the shadow.
    if (PlanFill)
        shadows.AddMesh(kIdentityMatrix, *PlanFill);
    else if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

Rect2 Hedge::GetViewRect() const
{
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetModel();
    // Without a current view or a model the rectangle is empty.
    if (!context || !model)
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}
