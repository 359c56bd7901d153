/*
 * Builds one railing section along a polyline: posts with caps and trims, a top and a bottom rail,
 * and between them either balusters or one stretched panel. BuildSection sets the target part, the
 * post material and the cap and trim pieces that the helpers read, so it has to run first. Plain
 * boxes collect in postsMesh, balustersMesh and blocksMesh and become model meshes at the end,
 * while pieces taken from models are attached to the target straight away. PlaceAlong spaces
 * balusters and support blocks alike and gives each a pair of planes that follow the slope.
 */
#include "hardscape/decks/RailBuilder.h"

#include "core/Angles.h"
#include "core/BoundBox.h"
#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/Polyline.h"
#include "core/TextCompare.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTextureScale = 0.08f;
// The bottom rail's underside stands this far above the walking surface.
constexpr float kBottomRailGap = 4.0f;

// Records each mesh with its part's world matrix, so the matrices must be up to date before the
// walk.
void CollectPieces(const Part* part, std::vector<RailBuilder::Piece>& out)
{
    if (!part)
        return;
    for (const Part* child : part->children)
        CollectPieces(child, out);
    for (const ModelMesh* mesh : part->meshes)
        if (mesh && mesh->data)
            out.push_back({mesh, part->world});
}

// Compares exactly, so a matrix that is off by a rounding error still counts as a transform and
// gets its own part.
bool IsIdentity(const Mat4& m)
{
    for (int i = 0; i < 16; ++i)
        if (m.m[i] != kIdentityMatrix.m[i])
            return false;
    return true;
}

Vec3 Apply(const Mat4& m, const Vec3& p)
{
    Vec3 out = p;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

// Uses only the turning and scaling part of the matrix; the translation would be wrong for a
// direction.
Vec3 ApplyDirection(const Mat4& m, const Vec3& d)
{
    return {d.x * m.m[0] + d.y * m.m[4] + d.z * m.m[8], d.x * m.m[1] + d.y * m.m[5] + d.z * m.m[9],
            d.x * m.m[2] + d.y * m.m[6] + d.z * m.m[10]};
}

// A point p lies on the plane when Dot(normal, p) + d is 0. Through (0, 4, 0) with an upward
// normal, d is -4.
Plane PlaneThrough(const Vec3& point, const Vec3& normal) { return {normal, -Dot(normal, point)}; }

// Where the vertical line through the point meets the plane; the point itself when parallel.
Vec3 OntoPlane(const Vec3& p, const Plane& plane, float reach)
{
    Vec3 hit{0, 0, 0};
    if (IntersectLinePlane(p, p + Vec3{0, reach, 0}, plane, hit))
        return hit;
    return p;
}

float PlanLength(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec3 Unit(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

// The point at a plan distance along the polyline, y interpolated on its segment.
Vec3 AtPlanDistance(const std::vector<Vec3>& points, float distance)
{
    // The list must not be empty; PlaceAlong checks that before it calls.
    if (points.size() == 1)
        return points[0];
    float walked = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const float l = PlanLength(points[i], points[i + 1]);
        if (walked + l >= distance) {
            // With segments of 30 and 50 and a distance of 40, the first segment is passed and t
            // is 10 / 50 = 0.2 on the second. A segment of almost no length divides by 1 instead
            // of by nearly 0.
            const float t = (distance - walked) / (l < 1e-5f ? 1.0f : l);
            return points[i] + (points[i + 1] - points[i]) * t;
        }
        walked += l;
    }
    // Reached when the distance lies beyond the end, which rounding can cause; the last point is
    // the answer.
    return distance < 1e-5f ? points.front() : points.back();
}

// A rail line end moved along its last segment by a plan distance.
void Extend(std::vector<Vec3>& line, bool atStart, float extension)
{
    if (extension == 0.0f || line.size() < 2)
        return;
    Vec3& end = atStart ? line.front() : line.back();
    const Vec3& before = atStart ? line[1] : line[line.size() - 2];
    const Vec3 d = Unit(end - before);
    // d.y is the sine of the slope, so this is its cosine. At d.y = 0.6 it is 0.8, and an
    // extension of 4 in plan moves the end 5 along the slope. The floor avoids dividing by zero on
    // a vertical segment.
    const float c = std::max(std::cos(std::asin(std::clamp(d.y, -1.0f, 1.0f))), 1e-5f);
    end = end + d * (extension / c);
}

bool NearlyAxis(const Vec3& n, float y) { return std::fabs(n.x) <= 0.01f && std::fabs(n.y - y) <= 0.01f && std::fabs(n.z) <= 0.01f; }

void FinishInto(Mesh& mesh, Part* part, const Material& material)
{
    // A mesh without a single triangle adds nothing and does not mark the model as changed.
    if (!part || mesh.Vertices().empty() || mesh.indices.size() < 3)
        return;
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material);
    part->AddMeshes(made);
    if (part->owner)
        part->owner->MarkChanged();
}

// A child part at the point turned by the heading, holding meshes that share the pieces'
// geometry; each piece's own part matrix stays below it.
void AddSharedChild(Part* target, const std::vector<RailBuilder::Piece>& pieces, const Mat4& local,
                    const Material* replacement, bool replaceAll)
{
    auto* child = new Part(L"", target->owner);
    // Compared with the matrix the new part starts with, so this has to come before the
    // assignment.
    if (!Mat4NearlyEqual(local, child->local, 1e-5f) && target->owner)
        target->owner->MarkChanged();
    child->local = local;
    target->AddChild(child);
    for (const RailBuilder::Piece& piece : pieces) {
        auto* shared = new ModelMesh;
        shared->sharesGeometry = true;
        // The new mesh points at the piece's own geometry, so many posts or balusters draw the
        // same data and a change to it would show in all of them.
        shared->data = piece.mesh->data;
        // Caps pass a replacement for their "wood" material only, trims have every material
        // replaced, and balusters pass none and keep their own.
        const bool replace = replacement && (replaceAll || EqualNoCase(piece.mesh->material.name, L"wood"));
        shared->material = replace ? *replacement : piece.mesh->material;
        Part* holder = child;
        // The piece's own matrix sits on a part below the child, so it applies before the
        // placement does.
        if (!IsIdentity(piece.world)) {
            holder = new Part(L"", target->owner);
            holder->local = piece.world;
            child->AddChild(holder);
        }
        holder->AddMeshes({shared});
    }
}

} // namespace

std::vector<RailBuilder::Piece> CollectModelPieces(Model* model)
{
    std::vector<RailBuilder::Piece> pieces;
    if (model && model->Root()) {
        // CollectPieces copies world matrices, which would be stale without this.
        model->UpdateMatrices();
        CollectPieces(model->Root(), pieces);
    }
    return pieces;
}

// Moves each corner straight up or down onto its plane, so the box keeps its outline in plan while
// its ends take the slope.
void AddBoxBetweenPlanes(Mesh& mesh, const Box3& box, const Mat4& matrix, const Plane& bottom, const Plane& top)
{
    const float xs[4] = {box.minX, box.minX, box.maxX, box.maxX};
    const float zs[4] = {box.minZ, box.maxZ, box.maxZ, box.minZ};
    Vec3 c[8];
    // Corner k + 4 stands above corner k, and the four go round the outline in order. The quads
    // below depend on this numbering.
    for (int k = 0; k < 4; ++k) {
        c[k] = OntoPlane(Apply(matrix, {xs[k], box.minY, zs[k]}), bottom, -100.0f);
        c[k + 4] = OntoPlane(Apply(matrix, {xs[k], box.maxY, zs[k]}), top, 100.0f);
    }
    // The sloped direction of the box's x axis, handed to the two sides that run along it.
    const Vec3 along = c[7] - c[4];
    mesh.AddQuadMapped(c[0], c[3], c[2], c[1], kTextureScale);
    mesh.AddQuadMapped(c[4], c[5], c[6], c[7], kTextureScale);
    mesh.AddQuadMapped(c[0], c[1], c[5], c[4], kTextureScale);
    mesh.AddQuadMapped(c[1], c[2], c[6], c[5], kTextureScale, 0.0f, &along);
    mesh.AddQuadMapped(c[2], c[3], c[7], c[6], kTextureScale);
    mesh.AddQuadMapped(c[3], c[0], c[4], c[7], kTextureScale, 0.0f, &along);
}

float RailBuilder::BuildSection(const std::vector<Vec3>& polyline, const std::vector<Vec3>& mitreDirections,
                                const std::vector<float>& mitreScales, Part* targetPart, const Material& postMaterial,
                                const Material& topRailMaterial, const Material& bottomRailMaterial,
                                const Material& balusterMaterial, Model* balusterModel, Model* capModel,
                                Model* trimModel, int topRailIndex, int bottomRailIndex, float topRailHeight,
                                float postSize, float balusterSpacing, float balusterWidth, float balusterDepth,
                                bool addSupportBlocks, bool startPost, bool endPost, float topStartExtension,
                                float topEndExtension, float bottomStartExtension, float bottomEndExtension,
                                bool startHeadingFromSegment, bool endHeadingFromSegment, bool postsUnderRail,
                                float startPostBase, float endPostBase, Part* pickPart)
{
    // With too little to work on, nothing is built and the length returned is 0.
    if (polyline.size() < 2 || mitreDirections.size() < 2 || !targetPart)
        return 0.0f;
    target = targetPart;
    pick = pickPart;
    m_postMaterial = &postMaterial;
    // The cap overhang, the posts and the panel inset below all use the enlarged size.
    postSize += 0.2f;
    capMeshes = CollectModelPieces(capModel);
    trimMeshes = CollectModelPieces(trimModel);

    float overhang = 0.0f;
    if (capModel) {
        Box3 caps = kEmptyBox3;
        for (const Piece& piece : capMeshes) {
            const Box3& b = piece.mesh->data->bounds;
            if (Box3IsEmpty(b))
                continue;
            // The three bits of k pick one of the eight corners. All of them are needed, because a
            // turned piece can have any corner as its outermost one.
            for (int k = 0; k < 8; ++k)
                Box3Extend(caps, Apply(piece.world, {(k & 1) ? b.maxX : b.minX, (k & 2) ? b.maxY : b.minY,
                                                     (k & 4) ? b.maxZ : b.minZ}));
        }
        if (!Box3IsEmpty(caps))
            overhang = std::max(0.0f, (caps.maxX - caps.minX - postSize) * 0.5f);
    }

    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    tops.Load();
    bottoms.Load();
    const RailProfile* topProfile = tops.At(topRailIndex);
    const RailProfile* bottomProfile = bottoms.At(bottomRailIndex);
    const float topH = topProfile ? topProfile->height : 0.0f;
    const float bottomH = bottomProfile ? bottomProfile->height : 0.0f;
    const float railBottomTop = bottomH + kBottomRailGap;
    const float railTopBottom = topRailHeight - topH;
    // With a bottom rail 1.5 high, the infill starts at 5.5. A top rail 1.5 high at a rail height
    // of 36 ends it at 34.5. If the rails would meet or cross, the infill still keeps a height of
    // 0.1.
    const float infillTop = std::max(railTopBottom, railBottomTop + 0.1f);
    // In the same example a post under the rail is 34.5 high, and one that passes it is 38.
    const float postHeight = postsUnderRail ? railTopBottom : topRailHeight + 2.0f;

    const Vec3& p0 = polyline.front();
    const Vec3& p1 = polyline[1];
    const Vec3& pn = polyline.back();
    const Vec3& pm = polyline[polyline.size() - 2];
    if (startPost) {
        // The post turns with the first segment or with the mitre direction, which is reversed
        // here and used as it stands for the end post.
        const float heading =
            startHeadingFromSegment ? HeadingAngle(p1 - p0) + kPi * 0.5f : HeadingAngle(mitreDirections.front() * -1.0f);
        float pitch = PitchAngle(p1 - p0);
        float grow = 0.0f;
        // A post with a cap gets a level top. For a negative pitch it is raised by what the slope
        // climbs across the overhang: a slope of 0.5 and an overhang of 0.9 add 0.45.
        if (!capMeshes.empty()) {
            if (pitch < 0.0f)
                grow = std::tan(-pitch) * overhang;
            pitch = 0.0f;
        }
        // The foot comes from startPostBase and only the top follows the polyline, so a post can
        // reach below the walking surface.
        AddPost(postMaterial, {p0.x, startPostBase, p0.z}, {p0.x, p0.y + postHeight + grow, p0.z}, postSize, heading,
                pitch);
    }
    if (endPost) {
        const float heading =
            endHeadingFromSegment ? HeadingAngle(pm - pn) + kPi * 0.5f : HeadingAngle(mitreDirections.back());
        // Measured from the end back to its neighbour, so the sign of the pitch means the same as
        // at the start post.
        float pitch = PitchAngle(pm - pn);
        float grow = 0.0f;
        if (!capMeshes.empty()) {
            if (pitch < 0.0f)
                grow = std::tan(std::fabs(pitch)) * overhang;
            pitch = 0.0f;
        }
        AddPost(postMaterial, {pn.x, endPostBase, pn.z}, {pn.x, pn.y + postHeight + grow, pn.z}, postSize, heading,
                pitch);
    }

    // Measured in plan because PlaceAlong steps through the polyline by plan distance.
    const float length = PolylineLengthXZ(polyline.data(), int(polyline.size()), false);
    {
        // A rail index out of its catalogue builds no such rail; posts and infill stay, so
        // that a railing of a missing profile still reads as a railing.
        SetBalusterModel(balusterModel);
        std::vector<Vec3> line = polyline;
        for (Vec3& p : line)
            p.y += railTopBottom;
        Extend(line, true, topStartExtension);
        Extend(line, false, topEndExtension);
        std::vector<ModelMesh*> rails;
        tops.BuildRail(rails, topRailIndex, line, mitreDirections, mitreScales, topRailMaterial,
                       !startHeadingFromSegment, !endHeadingFromSegment);
        // Starts again from the polyline, so the height and the extensions of the top rail do not
        // carry over.
        line = polyline;
        for (Vec3& p : line)
            p.y += railBottomTop;
        Extend(line, true, bottomStartExtension);
        Extend(line, false, bottomEndExtension);
        bottoms.BuildRail(rails, bottomRailIndex, line, mitreDirections, mitreScales, bottomRailMaterial,
                          !startHeadingFromSegment, !endHeadingFromSegment);
        if (!rails.empty()) {
            target->AddMeshes(rails);
            if (target->owner)
                target->owner->MarkChanged();
        }

        if (panelMode) {
            // The panel runs straight from the first point to the last; points in between do not
            // bend it.
            const Vec3 d = Unit(pn - p0);
            const float c = std::max(std::cos(std::asin(std::clamp(d.y, -1.0f, 1.0f))), 1e-5f);
            // Half a post measured along the slope, so the panel starts at the post's face in
            // plan. A post of 4.2 gives 2.1 on the level and 2.625 where the cosine is 0.8.
            const float inset = postSize * 0.5f / c;
            AddPanel(p0 + d * inset, pn - d * inset, railBottomTop, infillTop);
        } else {
            // A style or model without a usable size would count balusters without end.
            const float spacing = std::max(balusterSpacing, 1.5f);
            const float width = std::max(balusterWidth, 0.25f);
            const float depth = std::max(balusterDepth, 0.25f);
            // A length of 96 with spacing 4 and width 2 gives 16 balusters. A spacing or width
            // that is not finite gives none.
            const float count = std::isfinite(spacing + width) ? std::trunc(length / (spacing + width)) : 0.0f;
            // An absurd count builds no balusters at all, and the test also keeps the conversion
            // to int in range.
            if (count > 0.0f && count < 100000.0f) {
                // balustersLeft is a budget that is not refilled here, so successive sections draw
                // on it. Once it is used up, later sections get posts and rails but no balusters.
                const int added = std::min(int(count), std::max(balustersLeft, 0));
                if (added > 0)
                    AddBalusters(polyline, length, added, width, depth, railBottomTop, infillTop);
                balustersLeft -= added;
            }
        }
        if (addSupportBlocks) {
            // A length of 200 gives 2 blocks, 40 gives 1 through the rule below, and 30 gives
            // none. The cap is applied before the conversion so that a huge length cannot overflow
            // the int.
            int count = int(std::min(std::trunc(length / 97.0f), 100000.0f));
            if (count < 1 && length > 36.0f)
                count = 1;
            if (count > 0)
                AddSupportBlocks(polyline, length, count);
        }
    }

    FinishInto(postsMesh, target, postMaterial);
    FinishInto(balustersMesh, target, balusterMaterial);
    // The support blocks take the bottom rail's material.
    FinishInto(blocksMesh, target, bottomRailMaterial);
    if (pick)
        AddPickSurface(polyline, topRailHeight);
    return PolylineLength(polyline.data(), int(polyline.size()), false);
}

void RailBuilder::AddPost(const Material& material, const Vec3& base, const Vec3& top, float width, float heading,
                          float pitch)
{
    (void)material;
    const float h = width * 0.5f;
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, heading);
    const float xs[4] = {-h, -h, h, h};
    const float zs[4] = {-h, h, h, -h};
    Vec3 c[8];
    for (int k = 0; k < 4; ++k) {
        // Foot and top get the same turned offset, so the sides stand upright when both centres
        // share one plan position.
        const Vec3 offset = ApplyDirection(turn, {xs[k], 0.0f, zs[k]});
        c[k] = {base.x + offset.x, base.y, base.z + offset.z};
        c[k + 4] = {top.x + offset.x, top.y, top.z + offset.z};
    }
    if (pitch != 0.0f) {
        Mat4 tilt = kIdentityMatrix;
        // Tilting before turning makes the slope run along the post's own heading.
        Mat4RotateX(tilt, pitch);
        Mat4RotateY(tilt, heading);
        // The plane passes through the centre of the top, so the middle keeps its height while one
        // edge rises and the other sinks.
        const Plane plane = PlaneThrough(top, Unit(ApplyDirection(tilt, {0, 1, 0})));
        for (int k = 4; k < 8; ++k)
            c[k] = OntoPlane(c[k], plane, 100.0f);
    }
    postsMesh.AddQuadMapped(c[0], c[3], c[2], c[1], kTextureScale);
    postsMesh.AddQuadMapped(c[4], c[5], c[6], c[7], kTextureScale);
    for (int k = 0; k < 4; ++k) {
        // The next corner round the outline; after corner 3 it wraps to 0.
        const int n = (k + 1) % 4;
        postsMesh.AddQuadMapped(c[k], c[n], c[n + 4], c[k + 4], kTextureScale);
    }
    Mat4 at = turn;
    if (!capMeshes.empty()) {
        Mat4Translate(at, top.x, top.y, top.z);
        AddSharedChild(target, capMeshes, at, m_postMaterial, false);
    }
    if (!trimMeshes.empty()) {
        // Starts again from the turn alone, because the matrix may already carry the cap's
        // position at the top.
        at = turn;
        Mat4Translate(at, base.x, base.y, base.z);
        AddSharedChild(target, trimMeshes, at, m_postMaterial, true);
    }
}

void RailBuilder::SetBalusterModel(Model* model)
{
    // Everything is reset first, so a null model leaves plain box balusters and nothing of the
    // previous model.
    balusterMeshes.clear();
    balusterBox = kEmptyBox3;
    balusterAnchor[0] = balusterAnchor[1] = 0.0f;
    balusterTopCentre = 0.0f;
    panelMode = false;
    if (!model)
        return;
    balusterMeshes = CollectModelPieces(model);
    balusterBox = model->GetBounds();
    if (Box3IsEmpty(balusterBox)) {
        // Without pieces, AddBaluster falls back to plain boxes.
        balusterMeshes.clear();
        return;
    }
    float lo = kNone, hi = -kNone;
    for (const Piece& piece : balusterMeshes)
        for (const MeshVertex& v : piece.mesh->data->vertices) {
            const Vec3 p = Apply(piece.world, v.position);
            // Only vertices within 2 of the top count, so a baluster that bulges to one side lower
            // down is still centred under the rail by its upper end. If none are found, lo stays
            // above hi and the centre is 0.
            if (p.y > balusterBox.maxY - 2.0f) {
                lo = std::min(lo, p.z);
                hi = std::max(hi, p.z);
            }
        }
    balusterTopCentre = lo <= hi ? (lo + hi) * 0.5f : 0.0f;
    balusterAnchor[0] = (balusterBox.minX + balusterBox.maxX) * 0.5f;
    balusterAnchor[1] = balusterBox.minY;
    // A model 40 wide and 30 high is treated as a panel and stretched over the section; one 2 wide
    // and 30 high is repeated as a baluster.
    panelMode = (balusterBox.maxX - balusterBox.minX) > (balusterBox.maxY - balusterBox.minY);
}

std::vector<RailBuilder::Placement> RailBuilder::PlaceAlong(const std::vector<Vec3>& polyline, float length, int count,
                                                            float bottom, float top)
{
    std::vector<Placement> out;
    if (polyline.empty() || count <= 0)
        return out;
    std::vector<Vec3> q{polyline.front()};
    // The points divide the length into count + 1 equal gaps. With a length of 96 and a count of 3
    // they lie at 24, 48 and 72; the two ends join the list but get no placement.
    for (int k = 1; k <= count; ++k)
        q.push_back(AtPlanDistance(polyline, length * float(k) / float(count + 1)));
    q.push_back(polyline.back());
    std::vector<Vec3> normals;
    for (size_t j = 0; j + 1 < q.size(); ++j) {
        const float dx = q[j + 1].x - q[j].x, dz = q[j + 1].z - q[j].z;
        const float l = std::sqrt(dx * dx + dz * dz);
        normals.push_back(l > 1e-5f ? Vec3{-dz / l, 0.0f, dx / l} : Vec3{-dz, 0.0f, dx});
    }
    for (int k = 1; k <= count; ++k) {
        Placement place;
        place.position = q[size_t(k)];
        // Averages the normals of the stretches before and after the point, so that an item at a
        // bend faces halfway between them.
        const Vec3 across = Unit(normals[size_t(k) - 1] + normals[size_t(k)]);
        place.matrix = kIdentityMatrix;
        Mat4RotateY(place.matrix, HeadingAngle(across) + kPi * 0.5f);
        Mat4Translate(place.matrix, place.position.x, place.position.y, place.position.z);
        Vec3 run;
        // A single item takes its slope from end to end, the others from the next item, and the
        // last from the one before it. Looking back is harmless, as the normal below points up for
        // either direction of run.
        if (count == 1)
            run = polyline.back() - polyline.front();
        else if (k < count)
            run = q[size_t(k) + 1] - place.position;
        else
            run = q[size_t(k) - 1] - place.position;
        run = Unit(run);
        const Vec3 side = Unit(Cross(run, {0, -1, 0}));
        Vec3 n = Unit(Cross(run, side));
        // A vertical or zero run leaves no usable normal, so the planes are made level.
        if (LengthSq(n) < 0.5f)
            n = {0, 1, 0};
        place.bottom = PlaneThrough(place.position + Vec3{0, bottom, 0}, n);
        // The bottom normal points up and this one down, so the space between the planes is on the
        // positive side of both.
        place.top = PlaneThrough(place.position + Vec3{0, top, 0}, n * -1.0f);
        out.push_back(place);
    }
    return out;
}

void RailBuilder::AddBalusters(const std::vector<Vec3>& polyline, float length, int count, float width, float depth,
                               float bottom, float top)
{
    // Heights are relative to the polyline; the placement matrix adds the position.
    const Box3 box{-width * 0.5f, bottom, -depth * 0.5f, width * 0.5f, top, depth * 0.5f};
    for (const Placement& place : PlaceAlong(polyline, length, count, bottom, top))
        AddBaluster(box, place.matrix, place.bottom, place.top);
}

void RailBuilder::AddSupportBlocks(const std::vector<Vec3>& polyline, float length, int count)
{
    const Box3 box{-0.5f, 0.0f, -0.5f, 0.5f, kBottomRailGap, 0.5f};
    for (const Placement& place : PlaceAlong(polyline, length, count, 0.0f, kBottomRailGap))
        AddBoxBetweenPlanes(blocksMesh, box, place.matrix, place.bottom, place.top);
}

void RailBuilder::AddBaluster(const Box3& box, const Mat4& matrix, const Plane& bottom, const Plane& top)
{
    // Without model pieces the baluster is a plain box, gathered with the others and given the
    // baluster material at the end.
    if (balusterMeshes.empty()) {
        AddBoxBetweenPlanes(balustersMesh, box, matrix, bottom, top);
        return;
    }
    // The floor keeps a model that is flat in one direction from causing a division by zero.
    const float ex = std::max(balusterBox.maxX - balusterBox.minX, 0.1f);
    const float ey = std::max(balusterBox.maxY - balusterBox.minY, 0.1f);
    const float ez = std::max(balusterBox.maxZ - balusterBox.minZ, 0.1f);
    const float sx = (box.maxX - box.minX) / ex, sy = (box.maxY - box.minY) / ey, sz = (box.maxZ - box.minZ) / ez;
    Mat4 fit = kIdentityMatrix;
    // The foot's centre goes to the origin before scaling, so the baluster grows from there. A
    // model 58 high for an infill of 29 is scaled by 0.5, then lifted to the infill's bottom and
    // only then placed.
    Mat4Translate(fit, -balusterAnchor[0], -balusterAnchor[1], -balusterTopCentre);
    if (!(sx == 1.0f && sy == 1.0f && sz == 1.0f))
        Mat4Scale(fit, sx, sy, sz);
    if (box.minY != 0.0f)
        Mat4Translate(fit, 0.0f, box.minY, 0.0f);
    Mat4Multiply(fit, matrix);

    // With level planes the ends need no cutting, so the geometry can be shared. On a slope each
    // piece is copied, because its vertices are changed below.
    if (NearlyAxis(bottom.normal, 1.0f) && NearlyAxis(top.normal, -1.0f)) {
        AddSharedChild(target, balusterMeshes, fit, nullptr, false);
        return;
    }
    for (const Piece& piece : balusterMeshes) {
        Mat4 m = piece.world;
        Mat4Multiply(m, fit);
        Mesh cut(false);
        cut.AppendModelMesh(*piece.mesh, &m);
        std::vector<MeshVertex>& vertices = cut.Vertices();
        if (vertices.empty())
            continue;
        Box3 bounds = kEmptyBox3;
        BoundBox::AddPoints(bounds, vertices.data(), int(vertices.size()), int(sizeof(MeshVertex)));
        for (MeshVertex& v : vertices) {
            if (v.position.y <= bounds.minY + 0.1f) {
                const float y = OntoPlane(v.position, bottom, -100.0f).y;
                // Foot vertices only ever move down to the plane and head vertices only up. This
                // closes the gap on the side where the slope runs away, and the clip then trims
                // what stands past the planes.
                v.position.y = std::min(v.position.y, y);
            } else if (v.position.y >= bounds.maxY - 0.1f) {
                const float y = OntoPlane(v.position, top, 100.0f).y;
                v.position.y = std::max(v.position.y, y);
            }
        }
        cut.ClipByPlanes({bottom, top});
        FinishInto(cut, target, piece.mesh->material);
    }
}

void RailBuilder::AddPanel(const Vec3& start, const Vec3& end, float bottom, float top)
{
    const Box3& b = balusterBox;
    const Vec3 d = Unit(end - start);
    // A panel model 40 wide over a plan length of 80 is stretched by 2; its thickness is not
    // scaled.
    const float sx = std::max(PlanLength(start, end), 1e-5f) / std::max(b.maxX - b.minX, 1e-5f);
    const float sy = std::max(top - bottom, 1e-5f) / std::max(b.maxY - b.minY, 1e-5f);
    Mat4 m = kIdentityMatrix;
    // Puts the panel's left foot at the origin, so that scaling and shearing both start from the
    // first post.
    Mat4Translate(m, -b.minX, -b.minY, -(b.minZ + b.maxZ) * 0.5f);
    Mat4Scale(m, sx, sy, 1.0f);
    Mat4 shear = kIdentityMatrix;
    // Raises y by x times the slope, so upright bars stay upright while the panel climbs. It has
    // to follow the scaling, when x is already real plan distance: at d.y = 0.6 the slope is 0.75,
    // and a panel 80 long rises by 60.
    shear.m[1] = std::tan(std::asin(std::clamp(d.y, -1.0f, 1.0f)));
    Mat4Multiply(m, shear);
    Mat4RotateY(m, HeadingAngle(d));
    Mat4Translate(m, start.x, start.y + bottom, start.z);
    for (const Piece& piece : balusterMeshes) {
        if (piece.mesh->data->vertices.empty())
            continue;
        float minU = kNone, minV = kNone;
        for (const MeshVertex& v : piece.mesh->data->vertices) {
            minU = std::min(minU, v.u);
            minV = std::min(minV, v.v);
        }
        Mat4 texture = kIdentityMatrix;
        // Scales the texture by the same factors about its lowest u and v, so the pattern repeats
        // over the longer panel instead of stretching, and its corner stays in place.
        Mat4Translate(texture, -minU, -minV, 0.0f);
        Mat4Scale(texture, sx, sy, 1.0f);
        Mat4Translate(texture, minU, minV, 0.0f);
        Mat4 world = piece.world;
        Mat4Multiply(world, m);
        if (ModelMesh* made = piece.mesh->Transformed(world, &texture, false))
            target->AddMeshes({made});
    }
    if (target->owner)
        target->owner->MarkChanged();
}

void RailBuilder::AddPickSurface(const std::vector<Vec3>& polyline, float height)
{
    if (!pick)
        return;
    Mesh sheet;
    const Vec3 up{0, height, 0};
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const Vec3 &a = polyline[i], &b = polyline[i + 1];
        // The same quad is added twice with opposite winding, so that the sheet has a face towards
        // either side of the railing.
        sheet.AddQuadMapped(a, a + up, b + up, b, 0.0f);
        sheet.AddQuadMapped(b, b + up, a + up, a, 0.0f);
    }
    const float white[4] = {1, 1, 1, 1};
    FinishInto(sheet, pick, Material(white, nullptr, 0, -1, false));
}
