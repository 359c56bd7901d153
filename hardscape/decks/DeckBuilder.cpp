/*
 * Turns a deck's outline and style into the meshes of its model. Build is the entry: it fixes the
 * heights and materials that later steps read from the builder, then BuildDecking lays the boards,
 * fascia, skirting and framing, and the railings follow curve by curve. Fascia and skirting go to
 * the frame part as they are made, while decking, framing, footings and trim gather in shared
 * meshes that Build finishes at the end. Framing is planned completely before a piece is built, so
 * a deck over the limits gets none instead of half. Lengths are in inches.
 */
#include "hardscape/decks/DeckBuilder.h"

#include "core/DesignReach.h"
#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/SegmentPolygonEdges.h"
#include "core/Vec2.h"
#include "core/WeldVertices.h"
#include "document/GroundProbes.h"
#include "hardscape/decks/Deck.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const wchar_t* kPadModel = L"data\\deck_fence\\deck_model\\cement_pad.bfm";
constexpr const wchar_t* kFootingTexture = L"data\\region\\concrete4.jpg";
// Texture repeats per inch of a framing or fascia piece: one repeat covers 12.5 inches. Multiplied
// by a line's index it also shifts the picture, so neighbouring members do not show the same
// grain.
constexpr float kFrameScale = 0.08f;
constexpr float kDegrees = float(M_PI) / 180.0f;

// Nearest whole number, halves away from zero.
float Nint(float v) { return v < 0 ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

MeshVertex Vertex(const Vec3& p, const Vec3& n, float u, float v) { return MeshVertex{p, n, u, v}; }

// A quad wound so that its face looks along the normal it carries.
void AddFacingQuad(Mesh& mesh, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d)
{
    // Only the first three corners and the normal of a are looked at, so the corners must lie in
    // one plane and share a normal. Reversing the order flips the face while each corner keeps its
    // own texture coordinates.
    const Vec3 face = Cross(b.position - a.position, c.position - a.position);
    if (Dot(face, a.normal) >= 0.0f)
        mesh.AddQuad(a, b, c, d);
    else
        mesh.AddQuad(d, c, b, a);
}

std::vector<Vec3> Lowered(const std::vector<Vec3>& ring, float by)
{
    std::vector<Vec3> out = ring;
    for (Vec3& p : out)
        p.y -= by;
    return out;
}

// The sign tells how the ring winds seen from above. Fewer than three points give 0, which callers
// take as neither up nor down.
float NormalY(const std::vector<Vec3>& points)
{
    Vec3 n{0, 0, 0};
    if (points.size() >= 3)
        PolygonNormal(n, points.data(), int(points.size()));
    return n.y;
}

// Per vertex of a closed ring, the plan direction of the edge leaving it turned to (-dz, 0, dx).
std::vector<Vec3> EdgeNormals(const std::vector<Vec3>& ring)
{
    const size_t n = ring.size();
    std::vector<Vec3> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 d = ring[(i + 1) % n] - ring[i];
        d.y = 0;
        Vec3Normalize(d);
        // An edge along +x gives (0, 0, 1). Which side of the ring this is depends on its winding,
        // so OffsetInward has to find out before it uses the normals.
        normals[i] = {-d.z, 0, d.x};
    }
    return normals;
}

// The closed ring moved by the distance along each edge's inward side, mitred at the corners.
std::vector<Vec3> OffsetInward(const std::vector<Vec3>& ring, float distance)
{
    const size_t n = ring.size();
    if (n < 3)
        return ring;
    const std::vector<Vec3> normals = EdgeNormals(ring);
    // Which of the two sides the outline lies on.
    float sign = 1.0f;
    {
        // A point 0.01 off the middle of the first edge is tested. One answer serves the whole
        // ring, because the normals are all turned the same way from their edges.
        const Vec3 mid = (ring[0] + ring[1 % n]) * 0.5f + normals[0] * 0.01f;
        if (!PointInPolygonXZ(ring, {mid.x, mid.z}))
            sign = -1.0f;
    }
    std::vector<Vec3> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& before = normals[(i + n - 1) % n];
        const Vec3& after = normals[i];
        Vec3 mitre = before + after;
        // Where the ring doubles back on itself the two normals cancel and leave no mitre, so the
        // normal of the leaving edge stands in.
        if (Vec3Normalize(mitre) < 1e-6f)
            mitre = after;
        // Moving the corner further than the edges keeps the band at full width. At a right angle
        // the dot product is 0.707, so a distance of 3.5 moves the corner by 4.95. The floor of
        // 0.1 stops a sharp spike from being thrown out more than ten times the distance.
        const float factor = 1.0f / std::max(0.1f, Dot(mitre, before));
        out[i] = ring[i] + mitre * (sign * distance * factor);
    }
    return out;
}

void FinishInto(Mesh& mesh, Part* part, const Material& material)
{
    if (!part || mesh.Vertices().empty())
        return;
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material);
    part->AddMeshes(made);
}

} // namespace

DeckBuilder::DeckBuilder()
{
    // The pad is loaded once for the builder; AddPost appends its meshes to footingMesh for each
    // footing, moved into place.
    padModel.Reset(static_cast<Resource*>(TheDesignHost().LoadModelCopy(kPadModel)));
}

DeckBuilder::~DeckBuilder() = default;

void DeckBuilder::Build(Deck& target)
{
    deck = &target;
    // Both totals are added to during the build, so a rebuild that did not reset them would count
    // the old deck again.
    deck->RailingLength = 0.0f;
    deck->SkirtingArea = 0.0f;
    Model* model = deck->GetDeckModel();
    Part* topPart = nullptr;
    // Without a model no parts are made, yet heights, materials and totals are still worked out.
    // Of the two parts, topPart receives the decking and frame receives fascia, skirting, trim,
    // framing and footings.
    if (model) {
        Part* root = new Part(L"", model);
        topPart = new Part(L"top", model);
        frame = new Part(L"Frame", model);
        root->AddChild(topPart);
        root->AddChild(frame);
        model->SetRoot(root);
        model->MarkChanged();
    }

    const std::vector<Vec3>& sampled = deck->SampledOutline();
    float highest = 0.0f;
    lowest = 0.0f;
    // An empty outline leaves both heights at 0, so the top height is then the elevation alone.
    if (!sampled.empty()) {
        lowest = highest = sampled[0].y;
        for (const Vec3& p : sampled) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    topHeight = highest + deck->Elevation;
    deck->TopHeight = topHeight;
    deck->BuildTopOutline();
    deck->OutlineRise = topHeight - deck->Elevation;
    deck->SurfaceHeight = topHeight + 1.0f;
    const DeckStyle& style = deck->style;
    const float fascia = deck->EffectiveFasciaHeight();
    // Automatic skirting reaches from the underside of the fascia to the lowest point of the
    // outline. A flat outline at 0 raised by 24 with a 9.5 fascia gets 24 - 0 - 9.5 = 14.5. A low
    // deck can come out at zero or less, which AddSkirting turns away.
    skirtingHeight = style.AutoSkirtingHeight ? topHeight - lowest - fascia : style.SkirtingHeight;

    const float white[4] = {1, 1, 1, 1};
    Texture* decking = deck->deckingMaterial.material3D.GetTexture();
    // The index picks a style picture: 0 rail post, 1 top rail, 2 bottom rail, 3 frame. A part
    // left at its default wears the decking picture instead.
    auto pick = [&](bool useDecking, int which) { return useDecking ? decking : deck->GetStyleTexture(which); };
    // The colour is packed with its first component in the lowest byte, and each byte is scaled
    // from 0..255 to 0..1.
    const uint32_t trim = style.SkirtingTrimColor;
    const float trimColour[4] = {float(trim & 0xFF) / 255.0f, float((trim >> 8) & 0xFF) / 255.0f,
                                 float((trim >> 16) & 0xFF) / 255.0f, float((trim >> 24) & 0xFF) / 255.0f};
    // Slots are addressed by number in the steps below: 0 decking, 1 framing, 3 footings, 7
    // fascia, 8 skirting, 9 trim. Moving one here means changing its user too.
    materials[0] = Material(white, decking, 10, -1, true);
    materials[1] = Material(white, pick(style.DefaultFrame, 3), style.DefaultFrame ? 11 : 9, -1, true);
    materials[2] = Material(white, decking, 11, -1, true);
    materials[3] = Material(white, TheDesignHost().LoadTexture(kFootingTexture, 0), 9, -1, true);
    materials[4] = Material(white, pick(style.DefaultRailPosts, 0), 23, -1, true);
    materials[5] = Material(white, pick(style.DefaultTopRail, 1), 23, -1, true);
    materials[6] = Material(white, pick(style.DefaultBottomRail, 2), 23, -1, true);
    materials[7] = Material(white, style.DefaultFascia ? decking : deck->fasciaMaterial.GetTexture(), 25, -1, true);
    materials[8] = Material(white, deck->skirtingMaterial.GetTexture(), 24, -1, true);
    materials[9] = Material(trimColour, nullptr, 12, -1, false);
    // Every slot follows the texture transform of the decking material, not only the decking
    // itself. Entries 0, 4, 8, 12 of the matrix make the u row and entries 1, 5, 9, 13 the v row.
    const Mat4& uv = deck->deckingMaterial.material3D.uvTransform;
    for (Material& m : materials)
        for (int k = 0; k < 4; ++k) {
            m.UVMat0[k] = uv.m[k * 4 + 0];
            m.UVMat1[k] = uv.m[k * 4 + 1];
        }

    BuildDecking();

    if (Shape* shape = deck->GetShape())
        for (size_t i = 0; i < shape->curves.size(); ++i)
            deck->RailingLength += BuildCurveRailings(int(i));

    // These meshes are finished only now, after decking, framing and railings have had their turn
    // to add to them. Sharing them spares the model a separate mesh for each joist, beam and post.
    FinishInto(deckingMesh, topPart, materials[0]);
    if (frameMesh.indices.size() >= 3)
        FinishInto(frameMesh, frame, materials[1]);
    if (footingMesh.indices.size() >= 3)
        FinishInto(footingMesh, frame, materials[3]);
    FinishInto(trimMesh, frame, materials[9]);
    if (model)
        model->MarkChanged();
    if (Shape* shape = deck->GetShape())
        shape->Rebuild(0, topHeight, 9999999.0f);
    if (model && model->Root())
        for (Part* child : model->Root()->children) {
            // Merged meshes are made for the processor alone: they are made drawable again.
            child->CollapseChildren();
            child->RebuildMeshes();
        }
}

// Works on a copy of the outline laid flat at topHeight, with one skip flag per point that speaks
// for the edge leaving it. Points and flags must be changed together, or the framing would ignore
// the wrong edges.
void DeckBuilder::BuildDecking()
{
    const Poly& poly = deck->GetShape()->poly;
    std::vector<Vec3> outline;
    std::vector<uint8_t> skip;
    // The first curve only: a deck's holes come after it in the sampled outline.
    const int firstCurve = poly.records.empty() ? 0 : ((poly.records[0].source >> 16) & 0x7FF);
    for (size_t i = 0; i < poly.points.size(); ++i) {
        if (i < poly.records.size()) {
            // Bits 16 to 26 of a source hold the number of its curve: 0x00020005 belongs to curve
            // 2. A source of -1 names no curve; its point stays in the outline, but its edge is
            // flagged for the framing cuts.
            const int source = poly.records[i].source;
            if (source != -1 && ((source >> 16) & 0x7FF) != firstCurve)
                continue;
            skip.push_back(source == -1 ? 1 : 0);
        } else {
            skip.push_back(0);
        }
        outline.push_back(poly.points[i]);
        outline.back().y = topHeight;
    }
    // An outline beyond any lot (a damaged design) builds nothing, as no outline does.
    if (!WithinDesignReach(outline)) {
        outline.clear();
        skip.clear();
    }
    if (NormalY(outline) < 0.0f) {
        std::reverse(outline.begin(), outline.end());
        std::reverse(skip.begin(), skip.end());
        // A flag belongs to the edge after its point, so reversing alone puts it one edge off.
        // Points A B C D with flags ab bc cd da become D C B A with da cd bc ab; turning the flags
        // by one gives cd bc ab da, which matches the edges again.
        if (!skip.empty())
            std::rotate(skip.begin(), skip.begin() + 1, skip.end());
    }
    planBounds = kEmptyBox3;
    for (const Vec3& p : outline)
        Box3Extend(planBounds, p);

    const DeckStyle& style = deck->style;
    Mat4 mapping = kIdentityMatrix;
    // The centre of the deck is moved to the origin first, so that the board direction turns the
    // picture about the middle of the deck and not about the origin of the design.
    if (!outline.empty()) {
        const float cx = (planBounds.minX + planBounds.maxX) * 0.5f, cz = (planBounds.minZ + planBounds.maxZ) * 0.5f;
        Mat4Translate(mapping, -cx, 0, -cz);
    }
    Mat4RotateX(mapping, -90.0f * kDegrees);
    // One repeat covers 36 inches: a point 72 inches from the centre gets a coordinate of 2. The
    // scale is equal both ways, so the turn that follows does not skew the boards.
    Mat4Scale(mapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    if (style.BoardDir != 0.0f)
        Mat4RotateZ(mapping, style.BoardDir * kDegrees);
    if (outline.size() >= 3) {
        deckingMesh.AddPolygon(&outline, 1, {0, 1, 0}, mapping);
        if (!deck->HideDecking) {
            // The underside lies one board thickness of 1.5 inches down, the height at which the
            // joists start. It is reversed so that its winding agrees with its downward normal.
            std::vector<Vec3> under = Lowered(outline, 1.5f);
            std::reverse(under.begin(), under.end());
            deckingMesh.AddPolygon(&under, 1, {0, -1, 0}, mapping);
        }
    }

    Shape* shape = deck->GetShape();
    if (outline.empty())
        return;
    // A single curve can use the outline prepared above. With holes that outline holds just the
    // first curve, so each curve is sampled anew to get edges of its own.
    if (shape->curves.size() <= 1) {
        AddFascia(outline);
        if (style.AddSkirting)
            deck->SkirtingArea += AddSkirting(outline);
    } else {
        for (size_t i = 0; i < shape->curves.size(); ++i) {
            if (!shape->curves[i])
                continue;
            // The transform is applied to a copy, since the shape's own curve has to stay in the
            // shape's local coordinates.
            Curve curve = *shape->curves[i];
            curve.Transform(shape->transform);
            std::vector<Vec3> ring;
            curve.Sample(ring, false, nullptr);
            for (Vec3& p : ring)
                p.y = topHeight;
            // The first curve is made to wind with its normal up and the others with theirs down.
            // The strips take their facing from this direction, so the edge of a hole faces
            // opposite to the outer edge.
            const bool up = NormalY(ring) > 0.0f;
            if (up != (i == 0))
                std::reverse(ring.begin(), ring.end());
            AddFascia(ring);
            if (style.AddSkirting)
                deck->SkirtingArea += AddSkirting(ring);
        }
    }
    if (deck->AddPostsBeams || deck->AddJoists)
        BuildFraming(outline, skip);
}

// Builds a band 3.5 inches thick from four rings: the outline and its inward offset, each at the
// top and lowered by the fascia height. Passing the upper or the lower ring first decides which
// way a strip faces.
void DeckBuilder::AddFascia(const std::vector<Vec3>& ring)
{
    if (ring.size() < 2 || !frame)
        return;
    const float f = deck->EffectiveFasciaHeight();
    const std::vector<Vec3> outerBottom = Lowered(ring, f);
    const std::vector<Vec3> innerTop = OffsetInward(ring, 3.5f);
    const std::vector<Vec3> innerBottom = Lowered(innerTop, f);
    Mesh mesh(false);
    mesh.AddStripBetween(outerBottom, ring, kFrameScale, true, true, true, 0.0f, false);
    mesh.AddStripBetween(innerTop, innerBottom, kFrameScale, true, true, true, 0.0f, false);
    mesh.AddStripBetween(innerBottom, outerBottom, kFrameScale, true, false, false, 0.0f, false);
    // The decking covers the top of the band; once it is hidden the gap between outer and inner
    // face would show.
    if (deck->HideDecking)
        mesh.AddStripBetween(ring, innerTop, kFrameScale, true, false, false, 0.0f, false);
    if (Model* model = deck->GetDeckModel(); model && !mesh.Vertices().empty()) {
        FinishInto(mesh, frame, materials[7]);
        model->MarkChanged();
    }
}

float DeckBuilder::AddSkirting(const std::vector<Vec3>& ring)
{
    const float h = skirtingHeight;
    // Written as a negated comparison so that a height that is not a number is turned away along
    // with those of an inch or less.
    if (!(h > 1.0f) || ring.size() < 2)
        return 0.0f;
    const float f = deck->EffectiveFasciaHeight();
    const std::vector<Vec3> top = Lowered(ring, f);
    const std::vector<Vec3> bottom = Lowered(ring, f + h);
    Mesh mesh(false);
    // The same wall is added twice with its rings swapped, so the skirting can be seen from
    // outside and from beneath the deck.
    mesh.AddStripBetween(bottom, top, 1.0f / 36.0f, true, true, true, 0.0f, false);
    mesh.AddStripBetween(top, bottom, 1.0f / 36.0f, true, true, true, 0.0f, false);
    if (frame && !mesh.Vertices().empty() && mesh.indices.size() >= 3) {
        // Welding rewrites the indices along with the vertices, so both are copied out of the mesh
        // and the two copies must be handed on together.
        WeldableList<MeshVertex> vertices;
        vertices.Items = mesh.Vertices();
        std::vector<uint32_t> indices = mesh.indices;
        WeldVertices(vertices, indices, 1e-5f);
        if (ModelMesh* made = CreateModelMesh(materials[8], indices, vertices.Items, false))
            frame->AddMeshes({made});
        if (Model* model = deck->GetDeckModel())
            model->MarkChanged();
    }
    // The area is the closed perimeter times the height, for one side of the wall: a 120 by 240
    // ring with 14.5 inches of skirting gives 720 * 14.5 = 10440 square inches.
    return PolylineLength(top.data(), int(top.size()), true) * h;
}

// Puts an L-shaped strip around each flagged corner, from the underside of the fascia to the foot
// of the skirting. It reaches one inch along both edges and stands 0.2 off them on the side of the
// edge normals, so the winding of the ring decides the side. Flags must match the ring point for
// point, or nothing is built.
void DeckBuilder::AddSkirtingTrim(const std::vector<Vec3>& ring, const std::vector<uint8_t>& cornerFlags)
{
    const size_t n = ring.size();
    if (n < 3 || cornerFlags.size() != n)
        return;
    const float f = deck->EffectiveFasciaHeight();
    const float topY = topHeight - f, bottomY = topHeight - f - skirtingHeight;
    const std::vector<Vec3> normals = EdgeNormals(ring);
    Mat4 capMapping = kIdentityMatrix;
    Mat4RotateX(capMapping, -90.0f * kDegrees);
    Mat4Scale(capMapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        if (!cornerFlags[i])
            continue;
        const Vec3& p = ring[i];
        Vec3 d0 = ring[(i + n - 1) % n] - p, d1 = ring[(i + 1) % n] - p;
        d0.y = d1.y = 0;
        // A neighbour at the same plan position gives the corner no direction to run the strip
        // along.
        if (Vec3Normalize(d0) <= 1e-5f || Vec3Normalize(d1) <= 1e-5f)
            continue;
        const Vec3& arriving = normals[(i + n - 1) % n];
        Vec3 mitre = arriving + normals[i];
        if (Vec3Normalize(mitre) < 1e-6f)
            mitre = normals[i];
        const float factor = 1.0f / std::max(0.1f, Dot(mitre, arriving));
        // The five points run from one edge around the corner to the other. The middle one is
        // mitred: at a right angle it stands 0.2 * 1.414 = 0.28 from the corner, which keeps both
        // legs 0.2 thick.
        std::vector<Vec3> piece = {p + d0, p + d0 + Vec3{d0.z, 0, -d0.x} * 0.2f, p + mitre * (0.2f * factor),
                                   p + d1 + Vec3{-d1.z, 0, d1.x} * 0.2f, p + d1};
        std::vector<Vec3> low = piece, high = piece;
        for (Vec3& q : low)
            q.y = bottomY;
        for (Vec3& q : high)
            q.y = topY;
        trimMesh.AddStripBetween(low, high, 1.0f / 36.0f, false, true, true, 0.0f, false);
        // The corner itself joins only after the strip is made. It closes the L for the two caps,
        // while the sides lying against the skirting get no faces.
        low.push_back({p.x, bottomY, p.z});
        high.push_back({p.x, topY, p.z});
        trimMesh.AddPolygon(&low, 1, {0, -1, 0}, capMapping);
        trimMesh.AddPolygon(&high, 1, {0, 1, 0}, capMapping);
    }
}

// ---- Framing ----

float EdgeOverlapLength(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float tolerance)
{
    // Projects c and d onto the line through a and b, in plan, and measures what they share with
    // the segment. With a at 0, b at 10, c at 14 and d at 4 the fractions are 1.4 and 0.4; sorted
    // and clipped to 0..1 they leave 0.6, so 6. The direction of the second edge does not matter.
    const float ex = b.x - a.x, ez = b.z - a.z;
    const float lengthSq = ex * ex + ez * ez;
    if (lengthSq < 1e-5f)
        return 0.0f;
    auto project = [&](const Vec3& p, float& t) {
        t = ((p.x - a.x) * ex + (p.z - a.z) * ez) / lengthSq;
        const float px = a.x + ex * t - p.x, pz = a.z + ez * t - p.z;
        // Squares are compared with a strict sign, so a tolerance of zero matches nothing, not
        // even an edge on the very same line.
        return px * px + pz * pz < tolerance * tolerance;
    };
    float s = 0.0f, t = 0.0f;
    if (!project(c, s) || !project(d, t))
        return 0.0f;
    if (s > t)
        std::swap(s, t);
    const float lo = std::max(0.0f, s), hi = std::min(1.0f, t);
    return hi > lo ? (hi - lo) * std::sqrt(lengthSq) : 0.0f;
}

// Aims at one post for each 72 inches, with two as the least above 54. Lengths of 50, 60, 144, 180
// and 288 give 1, 2, 2, 3 and 4. BuildFraming counts with it before AddBeam places the posts, so
// both must keep using it.
int DeckPostCount(float length)
{
    const int t = int(Nint(length / 72.0f));
    if (length > 54.0f && t < 3)
        return 2;
    if (t < 2)
        return 1;
    return t;
}

namespace {

// CutMemberByOutline over the plan ring of the outline; edges, when given, lists the edges the
// member's side lines can meet, in rising order.
void CutMemberByRing(const std::vector<Vec2>& ring, const uint8_t* skip,
                     const std::vector<uint32_t>* edges, const Vec3& start, const Vec3& end,
                     const Vec3& a, float w, std::vector<Vec3>& side1, std::vector<Vec3>& side2)
{
    // The direction a must be a unit vector, as the shifts to the two sides of the member are
    // measured along this perpendicular.
    const Vec3 p{-a.z, 0, a.x};
    std::vector<Vec2> hits;
    auto cut = [&](float shift, std::vector<Vec3>& out) {
        const Vec3 s = start + p * shift, e = end + p * shift;
        if (edges)
            SegmentPolygonEdgeIntersections({s.x, s.z}, {e.x, e.z}, ring, hits, skip, *edges);
        else
            SegmentPolygonIntersections({s.x, s.z}, {e.x, e.z}, ring, hits, skip);
        out.clear();
        for (const Vec2& h : hits)
            out.push_back({h.x, start.y, h.y});
    };
    // The member is tried in place, then moved one width to either side. A side line that grazes a
    // corner or runs along an edge can meet the outline a different number of times than its
    // partner, and a small shift gets past that. The outer side line ends up 1.5 widths away, the
    // distance for which the edge lists are gathered.
    for (float f : {0.0f, -w, w}) {
        cut(f + w / 2, side1);
        cut(f - w / 2, side2);
        // Hits are used in pairs, entering and leaving the deck, so both sides need the same even
        // count. A line across a U-shaped deck has four hits and yields two pieces.
        if (side1.size() != side2.size() || side1.size() < 2 || side1.size() % 2 != 0)
            continue;
        bool close = true;
        // Matching hits more than 16 widths apart (24 inches for a joist, 56 for a beam) would
        // make a badly slanted end, so that position is given up.
        for (size_t i = 0; i < side1.size() && close; ++i)
            close = Length(side1[i] - side2[i]) <= 16.0f * w;
        if (close)
            return;
    }
    side1.clear();
    side2.clear();
}

} // namespace

void CutMemberByOutline(const std::vector<Vec3>& outline, const Vec3& start, const Vec3& end,
                        const Vec3& a, float w, std::vector<Vec3>& side1, std::vector<Vec3>& side2,
                        const std::vector<uint8_t>& skipFlags)
{
    // Flags that do not match the outline point for point are ignored, and every edge then counts.
    const uint8_t* skip = skipFlags.size() == outline.size() ? skipFlags.data() : nullptr;
    CutMemberByRing(ToPlanPoints(outline), skip, nullptr, start, end, a, w, side1, side2);
}

DeckBuilder::ReferenceEdge DeckBuilder::FindReferenceEdge(const std::vector<Vec3>& outline) const
{
    // The edge along a house wall leads once buildings say where their floors and walls are;
    // till then the longest edge does (the first of equally long ones).
    ReferenceEdge edge;
    const size_t n = outline.size();
    if (n < 2)
        return edge;
    size_t best = 0;
    float bestLength = -1.0f;
    for (size_t k = 0; k < n; ++k) {
        const Vec3 a = outline[k], b = outline[(k + 1) % n];
        const float length = std::hypot(b.x - a.x, b.z - a.z);
        if (length > bestLength) {
            bestLength = length;
            best = k;
        }
    }
    edge.p0 = outline[best];
    edge.p1 = outline[(best + 1) % n];
    Vec3 d{edge.p1.x - edge.p0.x, 0, edge.p1.z - edge.p0.z};
    // When all points coincide there is nothing to normalize, and the direction keeps the default
    // of ReferenceEdge.
    if (Length(d) > 1e-5f) {
        Vec3Normalize(d);
        edge.direction = d;
    }
    return edge;
}

// Joists run square to the reference edge, 16 inches apart along it; beams run parallel to it, 72
// inches apart, and carry the posts. Lines are laid over the whole area, cut by the outline,
// counted, and only then built.
void DeckBuilder::BuildFraming(const std::vector<Vec3>& outline, const std::vector<uint8_t>& skipFlags)
{
    // Cleared before the early returns, so a deck that is not framed leaves no members of an
    // earlier layout behind.
    layout = {};
    if (outline.size() < 3)
        return;
    std::vector<Vec3> plan = outline;
    for (Vec3& p : plan)
        p.y = 0;
    const ReferenceEdge edge = FindReferenceEdge(plan);
    const Vec3 d = edge.direction;
    const Vec3 n{d.z, 0, -d.x};
    Box3 box = kEmptyBox3;
    for (const Vec3& p : plan)
        Box3Extend(box, p);
    // Twice the longer plan side reaches past the deck from wherever the reference edge lies and
    // whichever way it runs.
    const float t = 2.0f * std::max(box.maxX - box.minX, box.maxZ - box.minZ);
    // Whole steps keep the grid tied to the reference edge. For 240 by 120, t is 480, v is 504 and
    // s is 480: the beam lines start at 36 - 504 = -468, so the eighth falls 36 inches from the
    // edge, and the thirty-first joist line passes through its first point.
    const float v = Nint(t / 72.0f) * 72.0f, s = Nint(t / 16.0f) * 16.0f;
    Vec3 b0 = edge.p0 + n * (36.0f - v) - d * s;
    Vec3 b1 = edge.p1 + n * (36.0f - v) + d * s;
    b0.y = b1.y = 0;
    const Vec3 j0 = b0, j1 = b0 + n * (2.0f * t);

    // The members are laid out first and built only when the deck's framing is within what a
    // deck is framed with: a deck the size of a county put up hundreds of millions of posts.
    // Each line is cut only through the outline's edges that come near it (within one and a
    // half widths, as far as a cut shifts it, and an inch for rounding), which meet it where the
    // whole outline does: the lines sweep twice the deck's size, and a finely sampled outline of
    // thousands of points walked whole for each of thousands of lines took minutes.
    const std::vector<Vec2> ring = ToPlanPoints(plan);
    const uint8_t* skip = skipFlags.size() == plan.size() ? skipFlags.data() : nullptr;
    // Rounding error grows with the coordinates, so the reach of a line does too: at 100000 inches
    // from the origin it gains another inch.
    float largest = 0.0f;
    for (const Vec3& p : plan)
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.z)});
    struct Line
    {
        Vec3 start, end;
        int index = 0;
        std::vector<uint32_t> edges;
    };
    // Shared by the joist and the beam layout, so the limit holds for both together. Once over is
    // set, the later steps give up as well.
    size_t pairs = 0;
    bool over = false;
    // The lines of a kind (from start and end on, step apart; across the unit direction of step)
    // that come near the outline, in their order, each with the edges that do.
    auto layOut = [&](int count, Vec3 start, Vec3 end, const Vec3& step, const Vec3& across,
                      float width) {
        std::vector<Line> lines;
        if (count <= 0 || over)
            return lines;
        const float reach = 1.5f * width + 1.0f + 1e-5f * largest;
        const size_t total = size_t(count);
        std::vector<Vec3> starts(total), ends(total);
        std::vector<float> low(total), high(total);
        for (size_t i = 0; i < total; ++i, start += step, end += step) {
            starts[i] = start;
            ends[i] = end;
            low[i] = std::min(Dot(start, across), Dot(end, across)) - reach;
            high[i] = std::max(Dot(start, across), Dot(end, across)) + reach;
        }
        // Both bounds grow from line to line (held to it against rounding, which only widens
        // them): the lines near an edge are one run of them.
        for (size_t i = 1; i < total; ++i)
            high[i] = std::max(high[i], high[i - 1]);
        for (size_t i = total - 1; i-- > 0;)
            low[i] = std::min(low[i], low[i + 1]);
        std::vector<int> slot(total, -1);
        for (size_t e = 0; e < plan.size(); ++e) {
            const float a = Dot(plan[e], across), b = Dot(plan[(e + 1) % plan.size()], across);
            // The first line whose upper bound reaches the edge, up to the last whose lower bound
            // does not pass it. With joists at 0, 16 and 32, a reach of 3.25 and an edge spanning
            // 10 to 20, first is 1 and last is 2, so only the line at 16 gets the edge.
            const size_t first =
                size_t(std::lower_bound(high.begin(), high.end(), std::min(a, b)) - high.begin());
            const size_t last =
                size_t(std::upper_bound(low.begin(), low.end(), std::max(a, b)) - low.begin());
            for (size_t i = first; i < last; ++i) {
                if (++pairs > kMaxDeckFramingCuts) {
                    over = true;
                    return std::vector<Line>();
                }
                // The slot finds a line that an earlier edge already brought in, so it is listed
                // once. Edges are visited in rising order, which gives each line the sorted edge
                // list that CutMemberByRing asks for.
                if (slot[i] < 0) {
                    if (lines.size() >= kMaxDeckFramingPieces) {
                        over = true;
                        return std::vector<Line>();
                    }
                    slot[i] = int(lines.size());
                    lines.push_back({starts[i], ends[i], int(i), {}});
                }
                lines[size_t(slot[i])].edges.push_back(uint32_t(e));
            }
        }
        // Lines were listed in the order the edges reached them. Sorting brings back the order of
        // the sweep, and has to wait until the slots, which are positions in this list, are no
        // longer needed.
        std::sort(lines.begin(), lines.end(),
                  [](const Line& x, const Line& y) { return x.index < y.index; });
        return lines;
    };
    // A joist line is as long as the sweep is wide, so its length also gives the count: 960 / 16 =
    // 60 lines when t is 480.
    const std::vector<Line> joistLines = layOut(
        deck->AddJoists ? int(Nint(Length(j1 - j0) / 16.0f)) : 0, j0, j1, d * 16.0f, d, 1.5f);
    const std::vector<Line> beamLines = layOut(
        deck->AddPostsBeams ? int(Nint(Length(b1 - b0) / 72.0f)) : 0, b0, b1, n * 72.0f, n, 3.5f);

    struct Piece
    {
        // Corners 0 and 1 lie at the start of the member, 2 and 3 at its far end; 0 and 3 are on
        // the second side, 1 and 2 on the first.
        Vec3 corners[4];
        int line;
    };
    std::vector<Piece> joists, beams;
    size_t pieces = 0;
    std::vector<Vec3> side1, side2;
    // Cuts the lines of a kind with members along the direction, hands each piece long enough
    // on both sides to keep (its line and its first side point's index), until past the limit.
    auto cut = [&](const std::vector<Line>& lines, const Vec3& along, float width,
                   const auto& keep) {
        for (size_t l = 0; l < lines.size() && !over; ++l) {
            const Line& line = lines[l];
            CutMemberByRing(ring, skip, &line.edges, line.start, line.end, along, width, side1,
                            side2);
            // 324 is 18 squared: a piece shorter than 18 inches on either side is dropped.
            for (size_t k = 0; k + 1 < side1.size(); k += 2)
                if (LengthSq(side1[k + 1] - side1[k]) >= 324.0f &&
                    LengthSq(side2[k + 1] - side2[k]) >= 324.0f)
                    keep(line.index, k);
            // Checked after each line, so the count may pass the limit by the pieces of one line.
            // That does no harm, since nothing has been built yet.
            over = pieces > kMaxDeckFramingPieces;
        }
    };
    // Each end gives up 3.5 inches, the thickness of the band AddFascia builds, so joists stop at
    // its inner face where they meet an edge squarely.
    cut(joistLines, n, 1.5f, [&](int line, size_t k) {
        joists.push_back({{side2[k] + n * 3.5f, side1[k] + n * 3.5f, side1[k + 1] - n * 3.5f,
                           side2[k + 1] - n * 3.5f},
                          line});
        ++pieces;
    });
    cut(beamLines, d, 3.5f, [&](int line, size_t k) {
        const Piece beam{{side2[k] + d, side1[k] + d, side1[k + 1] - d, side2[k + 1] - d}, line};
        // The length is taken along the centre line, as AddBeam does, so the posts counted here
        // are those it will ask for. A beam of 288 inches counts as 1 + 4 = 5 pieces.
        Vec3 along = (beam.corners[2] + beam.corners[3] - beam.corners[0] - beam.corners[1]) * 0.5f;
        along.y = 0;
        beams.push_back(beam);
        pieces += 1 + size_t(DeckPostCount(Length(along)));
    });
    if (over) {
        // The message appears once, not at each rebuild; the flag is cleared when the framing fits
        // again, so a later excess is told anew.
        if (!deck->m_framingTold) {
            deck->m_framingTold = true;
            Log("A deck of %.0f by %.0f inches and %zu outline points is not framed: it needs more "
                "than %zu "
                "joists, beams and posts or cuts through its outline",
                double(box.maxX - box.minX), double(box.maxZ - box.minZ), plan.size(),
                kMaxDeckFramingPieces);
            TheDesignHost().MessageBoxRes(kDeckTooLargeToFrameMessage,
                                          std::to_wstring(kMaxDeckFramingPieces),
                                          MB_OK | MB_ICONWARNING);
        }
        return;
    }
    deck->m_framingTold = false;
    const float f = deck->EffectiveFasciaHeight();
    for (const Piece& j : joists) {
        const Vec3(&c)[4] = j.corners;
        // The heights stack up: joists from 1.5 to 9 inches below the top, beams from 9 to 16.5,
        // posts from there to the ground. Changing one depth means moving what hangs beneath it.
        // Joist tops are drawn only when no decking hides them.
        AddFramingBox(c[0], c[1], c[2], c[3], float(j.line) * kFrameScale, 1.5f, 7.5f,
                      topHeight - 1.5f, deck->HideDecking, f < 7.5f);
        layout.joists.push_back({{c[0], c[1], c[2], c[3]}, topHeight - 1.5f, 7.5f});
    }
    for (const Piece& b : beams) {
        const Vec3(&c)[4] = b.corners;
        layout.beams.push_back({{c[0], c[1], c[2], c[3]}, topHeight - 9.0f, 7.5f});
        AddBeam(c[0], c[1], c[2], c[3], float(b.line) * kFrameScale);
    }
}

// The shape comes from the four plan corners, whose ends may be slanted by the outline, with y as
// the top and h as the depth. The width w only scales the texture, and a shifts it so that members
// differ.
void DeckBuilder::AddFramingBox(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3, float a, float w,
                                float h, float y, bool addTop, bool addEnds)
{
    Vec3 u = c3 - c0;
    u.y = 0;
    const float length = Length(u);
    if (length <= 1e-5f)
        return;
    u = u * (1.0f / length);
    const float s = kFrameScale;
    const float bottom = y - h;
    auto at = [](const Vec3& p, float height) { return Vec3{p.x, height, p.z}; };
    const float vFar = a + s * length;
    // The long sides: u runs down from the top edge, v along the member.
    const Vec3 side1{-u.z, 0, u.x}, side2{u.z, 0, -u.x};
    AddFacingQuad(frameMesh, Vertex(at(c1, y), side1, 2 * a, a), Vertex(at(c2, y), side1, 2 * a, vFar),
                  Vertex(at(c2, bottom), side1, 2 * a + s * h, vFar), Vertex(at(c1, bottom), side1, 2 * a + s * h, a));
    AddFacingQuad(frameMesh, Vertex(at(c3, y), side2, 2 * a, vFar), Vertex(at(c0, y), side2, 2 * a, a),
                  Vertex(at(c0, bottom), side2, 2 * a + s * h, a), Vertex(at(c3, bottom), side2, 2 * a + s * h, vFar));
    auto flat = [&](float height, const Vec3& normal) {
        AddFacingQuad(frameMesh, Vertex(at(c0, height), normal, 2 * a, a),
                      Vertex(at(c1, height), normal, 2 * a + s * w, a),
                      Vertex(at(c2, height), normal, 2 * a + s * w, vFar), Vertex(at(c3, height), normal, 2 * a, vFar));
    };
    if (addTop)
        flat(y, {0, 1, 0});
    flat(bottom, {0, -1, 0});
    if (addEnds) {
        const Vec3 back = -u;
        AddFacingQuad(frameMesh, Vertex(at(c0, y), back, 2 * a, a), Vertex(at(c1, y), back, 2 * a + s * w, a),
                      Vertex(at(c1, bottom), back, 2 * a + s * w, a + s * h), Vertex(at(c0, bottom), back, 2 * a, a + s * h));
        AddFacingQuad(frameMesh, Vertex(at(c2, y), u, 2 * a, a), Vertex(at(c3, y), u, 2 * a + s * w, a),
                      Vertex(at(c3, bottom), u, 2 * a + s * w, a + s * h), Vertex(at(c2, bottom), u, 2 * a, a + s * h));
    }
}

void DeckBuilder::AddBeam(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3, float a)
{
    // The ends are drawn only when the fascia stops short of the beam's underside, 16.5 inches
    // below the top, and so leaves them in view.
    AddFramingBox(c0, c1, c2, c3, a, 3.5f, 7.5f, topHeight - 9.0f, true, deck->EffectiveFasciaHeight() < 16.5f);
    const Vec3 start = (c0 + c1) * 0.5f, end = (c2 + c3) * 0.5f;
    Vec3 e = end - start;
    e.y = 0;
    const float length = Length(e);
    if (length > 1e-5f)
        e = e * (1.0f / length);
    const int count = DeckPostCount(length);
    const float postTop = topHeight - 16.5f;
    auto place = [&](const Vec3& p) { AddPost({p.x, postTop, p.z}); };
    // A single post stands in the middle. Handling it here keeps it out of the loop, whose first
    // post is set near the start of the beam.
    if (count == 1) {
        place(start + e * (length * 0.5f));
        return;
    }
    // The outer posts stand 11 inches in from the ends, the inner ones at even parts of the full
    // length: a beam of 288 inches has posts at 11, 96, 192 and 277.
    for (int k = 0; k < count; ++k) {
        if (k == 0)
            place(start + e * 11.0f);
        else if (k == count - 1)
            place(end - e * 11.0f);
        else
            place(start + e * (float(k) * length / float(count - 1)));
    }
}

void DeckBuilder::AddPost(const Vec3& point)
{
    const float g = GetGroundHeight(point);
    // With an inch or less between ground and beam there is no post, and so no footing or layout
    // entry either.
    if (g >= point.y - 1.0f)
        return;
    // The box is 5.5 inches square around the origin and already has its true heights, so the move
    // shifts it in plan only.
    Box3 post = kEmptyBox3;
    Box3Extend(post, {-2.75f, g, -2.75f});
    Box3Extend(post, {2.75f, point.y, 2.75f});
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, point.x, 0, point.z);
    frameMesh.AddBox(post, move, kFrameScale, false);
    // The two lists run in step: entry i of postGround is the ground height under post i.
    layout.posts.push_back(point);
    layout.postGround.push_back(g);
    if (!deck->AddFootings)
        return;
    // The pad is noted in the layout even if its model did not load; in that case only the mesh is
    // left out.
    layout.pads.push_back({point.x, g, point.z});
    Model* pad = static_cast<Model*>(padModel.Get());
    if (!pad || !pad->Root())
        return;
    std::vector<ModelMesh*> meshes;
    pad->Root()->CollectMeshes(meshes, true, 0);
    Mat4 at = kIdentityMatrix;
    // Unlike the post box, the pad model is placed in height too, so its origin comes to rest at
    // ground level.
    Mat4Translate(at, point.x, g, point.z);
    for (ModelMesh* mesh : meshes)
        if (mesh)
            footingMesh.AppendModelMesh(*mesh, &at);
}
