/*
 * Lays copies of one fitted panel along a fence line and merges them into one mesh per material.
 * Build takes the line's points, has the gate openings inserted, and LayOutSegments cuts the
 * result into steps of at most one panel width, each with the height its panel stands on. AddPanel
 * then places, cuts and stretches the panel's pieces for each step that is not an opening. The
 * same steps give the pick model and the fence length. BaseHeight and absolute are set at the
 * start of Build and steer the height methods, so those give no useful result before it.
 */
#include "hardscape/walls/PanelFenceBuilder.h"

#include "core/DesignReach.h"
#include "core/Mat4.h"
#include "core/Plane.h"
#include "core/TextCompare.h"
#include "hardscape/walls/FenceBuilder.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {

// A point nearer than this in plan counts as reached, so no sliver of a panel is laid before a
// corner.
constexpr float kNearPoint = 2.0f;
// Bounds the work in SegmentBase: up to this length the samples lie 1 apart, and a length of
// 250000 is sampled every 2.5.
constexpr float kMaxBaseSamples = 100000.0f;
// A fence line from a design file may be miles long: the layout stops at this many segments.
constexpr size_t kMaxSegments = 20000;

float PlanDistance(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

enum Role { kOther = 0, kStartPost = 1, kEndPost = 2 };

// Meshes whose materials match here end in one mesh that carries the first one's material.
// Whatever must keep two meshes apart therefore has to be compared here. Colours must match
// exactly.
bool SameMaterial(const Material& a, const Material& b)
{
    if (a.name != b.name || a.GetColorTexture() != b.GetColorTexture() || a.GetShader() != b.GetShader())
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.GetColor()[i] != b.GetColor()[i])
            return false;
    return true;
}

} // namespace

// One mesh of the fitted panel in panel space, with its part's role and its material's group.
struct PanelFenceBuilder::PanelPiece
{
    Mesh mesh{false};
    int role = kOther;
    // Index into both the materials and the merged meshes of Build, which have to stay in step.
    int group = 0;
};

// At an absolute elevation the point's own height counts, otherwise the ground below it; neither
// goes under BaseHeight.
float PanelFenceBuilder::HeightAt(const Vec3& p) const
{
    return std::max(absolute ? p.y : FenceBuilder::GetGroundHeight(p), BaseHeight);
}

void PanelFenceBuilder::InsertGateOpenings(std::vector<Vec3>& points, const std::vector<ObjectHandle>& gates,
                                           const Shape& outline, float PostWidth, std::vector<int>& flags) const
{
    std::vector<FenceBuilder::GateSpan> spans;
    for (const ObjectHandle& handle : gates) {
        Object* o = Object::FromHandle(handle);
        // Handles that no longer lead to an object, objects of another class and gates without a
        // host make no opening.
        if (!o || !o->IsKindOf(PanelFenceGate::kClassId) || !o->HasHost())
            continue;
        const auto& gate = *static_cast<const PanelFenceGate*>(o);
        spans.push_back({gate.hostLink.ID, gate.hostLink.Dist, gate.Width});
    }
    FenceBuilder::InsertOpenings(points, spans, outline, PostWidth, flags);
}

// Finds the highest level along the segment, so that a level panel clears the ground between its
// ends. Ends at 10 and 12 with a hump of 15 between them give 15. The samples stop short of b,
// which is why r starts from b's height; a length of zero or NaN returns just that.
float PanelFenceBuilder::SegmentBase(const Vec3& a, const Vec3& b) const
{
    float r = b.y;
    const float d = PlanDistance(a, b);
    if (!(d > 0.0f) || !std::isfinite(d))
        return r;
    const float step = std::max(1.0f, d / kMaxBaseSamples);
    for (float s = 0.0f; s < d; s += step) {
        const float f = s / d;
        const Vec3 p{a.x + f * (b.x - a.x), a.y, a.z + f * (b.z - a.z)};
        const float h = absolute ? a.y : FenceBuilder::GetGroundHeight(p);
        r = std::max(r, std::max(h, BaseHeight));
    }
    return r;
}

// Walks from point to point in steps of D; k is the point being approached, and G[k - 1] tells
// whether the edge leading to it is an opening. With D = 96, an edge of 250 gives steps of 96, 96
// and 58, and Build cuts the last panel to fit. On a closed line the extra turn k == n aims at
// point 0 again.
void PanelFenceBuilder::LayOutSegments(const std::vector<Vec3>& P, const std::vector<int>& G, float D, bool closed,
                                       std::vector<PanelSegment>& out) const
{
    out.clear();
    const int n = int(P.size());
    // A width that is no length would lay out segments without end.
    if (n == 0 || G.size() != P.size() || !(D >= 1.0f) || !std::isfinite(D))
        return;
    Vec3 cur = P[0];
    cur.y = HeightAt(P[0]);
    for (int k = 1; k <= n;) {
        if (!closed && k == n)
            break;
        if (out.size() >= kMaxSegments)
            break;
        const Vec3 target = P[size_t(k == n ? 0 : k)];
        const int gap = G[size_t(k - 1)];
        const float u = PlanDistance(cur, target);
        if (!std::isfinite(u))
            break;
        if (u > kNearPoint) {
            // An opening is crossed in one step however wide it is, and a rest shorter than D goes
            // right up to the point.
            const float f = (gap || u < D) ? 1.0f : D / u;
            Vec3 next{cur.x + f * (target.x - cur.x), 0.0f, cur.z + f * (target.z - cur.z)};
            // A step that no longer moves a float would never reach the target.
            if (f < 1.0f && !(PlanDistance(next, target) < u))
                break;
            next.y = absolute ? cur.y + f * (target.y - cur.y) : FenceBuilder::GetGroundHeight(next);
            next.y = std::max(next.y, BaseHeight);
            out.push_back({cur, next, SegmentBase(cur, next), gap});
            cur = next;
            // The point was reached, so the next one is approached. After an opening wider than D,
            // k moves on in the next turn, when the distance left is 0.
            if (u <= D)
                ++k;
        } else {
            // Normally a short rest is dropped and the next edge starts from cur: an edge of 97
            // with D = 96 leaves 1 and no segment. Before an opening the rest is laid all the
            // same, so that the opening starts exactly at its own point.
            if (G[size_t(k == n ? 0 : k)]) {
                Vec3 next = target;
                next.y = HeightAt(target);
                out.push_back({cur, next, SegmentBase(cur, next), gap});
                cur = next;
            }
            ++k;
        }
    }
}

void PanelFenceBuilder::BuildPickModel(Model* pickModel, const std::vector<Vec3>& bases, const std::vector<float>& tops,
                                       const std::vector<int>* gaps)
{
    std::vector<float> heights(tops.size());
    // The tops are world heights, while FenceBuilder is given heights above the base: a top of 112
    // over a base of 40 gives 72.
    for (size_t i = 0; i < tops.size() && i < bases.size(); ++i)
        heights[i] = tops[i] - bases[i].y;
    FenceBuilder().BuildPickModel(pickModel, bases, heights, gaps);
}

void PanelFenceBuilder::Build(Model* FenceModel, Model* PanelModel, const Shape& outline, float Width, float Height,
                              float PostWidth, float baseHeight, bool isAbsolute,
                              const std::vector<ObjectHandle>& Gates, Model* PickModel, float& FenceLength)
{
    // The results are reset first, so a line without usable points ends with length 0 and no
    // panels from an earlier build.
    FenceLength = 0.0f;
    BaseHeight = baseHeight;
    absolute = isAbsolute;
    segments.clear();
    panels.clear();
    if (FenceModel)
        FenceModel->ResetParts();

    std::vector<Vec3> points;
    if (!outline.curves.empty())
        for (const CurvePoint& p : outline.curves[0]->points)
            points.push_back(outline.ToWorld(p.position));
    if (!WithinDesignReach(points))
        points.clear();
    std::vector<int> flags;
    InsertGateOpenings(points, Gates, outline, PostWidth, flags);
    const size_t count = points.size();
    // The line counts as closed when its last point repeats the first, compared after the openings
    // are in. Fewer than three points cannot close.
    const bool closed = count >= 3 && std::fabs(points[0].x - points[count - 1].x) <= 1e-5f &&
                        std::fabs(points[0].y - points[count - 1].y) <= 1e-5f &&
                        std::fabs(points[0].z - points[count - 1].z) <= 1e-5f;
    LayOutSegments(points, flags, Width, closed, segments);

    // The panel's meshes once, in panel space, each with the role of its part and the group of
    // its material: every panel copies them, and the copies of one material end in one mesh.
    std::vector<PanelPiece> pieces;
    std::vector<Material> materials;
    if (PanelModel && PanelModel->Root()) {
        // The part matrices must be current, because the pieces are moved into panel space with
        // part->world below.
        PanelModel->UpdateMatrices();
        std::vector<Part*> parts{PanelModel->Root()};
        PanelModel->Root()->CollectDescendants(parts);
        for (Part* part : parts) {
            const int role = PartNameEquals(part->name, L"post_a")   ? kStartPost
                             : PartNameEquals(part->name, L"post_b") ? kEndPost
                                                                      : kOther;
            for (const ModelMesh* source : part->meshes) {
                PanelPiece piece;
                piece.role = role;
                piece.mesh.AppendModelMesh(*source, &part->world);
                // Skipped before the material search, so an empty mesh does not add a group of its
                // own.
                if (piece.mesh.plainVertices.empty() || piece.mesh.indices.empty())
                    continue;
                size_t g = 0;
                while (g < materials.size() && !SameMaterial(materials[g], source->material))
                    ++g;
                if (g == materials.size())
                    materials.push_back(source->material);
                piece.group = int(g);
                pieces.push_back(std::move(piece));
            }
        }
    }
    std::vector<Mesh> merged(materials.size());

    const int n = int(segments.size());
    std::vector<Vec3> pickBases;
    std::vector<float> pickTops;
    std::vector<int> pickGaps;
    float length = 0.0f;
    for (int i = 0; i < n; ++i) {
        const PanelSegment& seg = segments[size_t(i)];
        const Vec3 S = seg.start, E = seg.end;
        const float b = seg.base;
        if (!seg.gap) {
            Vec3 d{E.x - S.x, 0.0f, E.z - S.z};
            const float L = Length(d);
            float a = 0.0f;
            if (L >= 1e-5f) {
                d = d * (1.0f / L);
                // acos gives 0 to pi, and the sign comes from z: a segment along +z has d.x = 0
                // and gets minus a quarter turn. The clamp keeps a rounded value just over 1 from
                // turning into NaN.
                a = std::acos(std::clamp(d.x, -1.0f, 1.0f));
                if (d.z > 0.0f)
                    a = -a;
            }
            const PanelSegment* prev = i > 0 ? &segments[size_t(i - 1)] : nullptr;
            const PanelSegment* next = i < n - 1 ? &segments[size_t(i + 1)] : nullptr;
            // Beside an opening that stands higher, the post rises with it: an opening 5 above
            // this panel's base gives Height + 5, level with the opening's top.
            const float left = Height + (prev && prev->gap ? std::max(prev->base - b, 0.0f) : 0.0f);
            const float right = Height + (next && next->gap ? std::max(next->base - b, 0.0f) : 0.0f);
            // The two tests divide each joint between neighbours so that one post stands there,
            // from the higher panel. With bases 40 and 46 the second panel sets its start post and
            // the first no end post; at equal bases the second sets it too. Changing <= or < on
            // one side alone would double or lose posts. Next to an opening a panel sets its own.
            const bool startPost = i == 0 || prev->gap || prev->base <= b;
            const bool endPost = !next || next->gap || next->base < b;
            const float low = std::min(S.y, E.y);
            const bool cut = L < Width - 0.1f;
            panels.push_back({i, startPost, endPost, left - Height, right - Height, cut});

            AddPanel(pieces, merged, {S.x, b, S.z}, low, Width, Height, a, startPost, left, endPost, right, L);
            length += L;
        }
        // Openings are included here and told apart by their flag. Each segment adds its start and
        // the last one also its end, so there is one base more than there are gap flags.
        pickBases.push_back({S.x, b, S.z});
        pickTops.push_back(b + Height);
        pickGaps.push_back(seg.gap);
        if (i == n - 1) {
            pickBases.push_back({E.x, b, E.z});
            pickTops.push_back(b + Height);
        }
    }
    FenceLength = length;
    if (FenceModel && FenceModel->Root()) {
        std::vector<ModelMesh*> made;
        for (size_t g = 0; g < merged.size(); ++g)
            merged[g].Finish(made, materials[g]);
        FenceModel->Root()->AddMeshes(made);
        FenceModel->MarkChanged();
    }
    BuildPickModel(PickModel, pickBases, pickTops, &pickGaps);
}

void PanelFenceBuilder::AddPanel(const std::vector<PanelPiece>& pieces, std::vector<Mesh>& merged, const Vec3& start,
                                 float low, float width, float height, float angle, bool startPost, float left,
                                 bool endPost, float right, float length) const
{
    // The placement along the segment, the cut, the posts wanted, lifted beside a higher opening
    // and reaching down to the lower end.
    const float b = start.y, L = length, a = angle;
    const bool cut = L < width - 0.1f;
    Mat4 G = kIdentityMatrix;
    Mat4RotateY(G, a);
    if (start.x != 0.0f || b != 0.0f || start.z != 0.0f)
        Mat4Translate(G, start.x, b, start.z);
    // The end post is shifted in panel space before it is turned and placed. With a length of 58
    // and a width of 96 it moves by -38, from 96 to the cut at 58.
    Mat4 endPostMatrix = kIdentityMatrix;
    Mat4Translate(endPostMatrix, L - width, 0.0f, 0.0f);
    Mat4Multiply(endPostMatrix, G);
    // Keeps what lies at x <= L. It works in panel space, so the clipping has to come before the
    // transform by G.
    const std::vector<Plane> clip{{{-1.0f, 0.0f, 0.0f}, L}};
    Mesh copy(false);
    for (const PanelPiece& piece : pieces) {
        if ((piece.role == kEndPost && !endPost) || (piece.role == kStartPost && !startPost))
            continue;
        // The copy is refilled for each piece, so cutting and stretching leave the shared pieces
        // unchanged for the next panel.
        copy.plainVertices = piece.mesh.plainVertices;
        copy.indices = piece.mesh.indices;
        if (cut && piece.role == kEndPost) {
            copy.Transform(endPostMatrix);
        } else {
            if (cut) {
                copy.ClipByPlanes(clip);
                if (copy.plainVertices.empty() || copy.indices.empty())
                    continue;
            }
            copy.Transform(G);
        }
        if (piece.role != kOther) {
            const float lift = piece.role == kStartPost ? left - height : right - height;
            float J = b;
            if (lift > 0.0f) {
                for (MeshVertex& v : copy.plainVertices)
                    v.position.y += lift;
                J = b + lift;
            }
            // J is the post's foot after the lift and D the way down to the lower end of the
            // segment. With b = 40, a lift of 5 and low = 34, J is 45 and D is 11: vertices below
            // 47 drop by 11 and the foot lands on 34. The vertices above stay, so the post grows
            // longer and its top does not move.
            const float D = J - low;
            if (D > 0.01f)
                for (MeshVertex& v : copy.plainVertices)
                    if (v.position.y < J + 2.0f)
                        v.position.y -= D;
        }
        Mesh& target = merged[size_t(piece.group)];
        const std::vector<MeshVertex>& v = copy.plainVertices;
        for (size_t t = 0; t + 2 < copy.indices.size(); t += 3)
            target.AddTriangle(v[copy.indices[t]], v[copy.indices[t + 1]], v[copy.indices[t + 2]]);
    }
}
