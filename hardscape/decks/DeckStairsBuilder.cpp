// The geometry of a deck's flight of steps: treads as slabs along offsets of the deck's edge,
// risers between them, saw-tooth stringers under the tread ends, optional side skirting and the
// two stair railings, all at the deck's top height stepping down to the ground.
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/PolylineOffset.h"
#include "document/Scene.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/RailBuilder.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/DesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/kernels/PolyOffset.h"

#include <algorithm>
#include <cmath>

namespace {

// Passed to strips and flat faces alike, so risers, stringers and skirting carry their textures at
// one common scale.
constexpr float kTextureScale = 1.0f / 36.0f;
// The tallest flight the panel gives; a height beyond it from a file builds no taller one.
constexpr float kMostHeight = 600.0f;

// AcceptStandOn is handed to the pick as a plain function and cannot carry data of its own, so
// ComputeAutoHeight leaves the two objects to skip in these globals around its rays and clears
// them afterwards. Two height searches must therefore not overlap.
const Object* gRayDeck = nullptr;
const Object* gRayStairs = nullptr;

// Surfaces a flight may stand on: raised or paved ones that no one is dragging, never the deck
// the flight hangs on nor the flight's own last build.
bool AcceptStandOn(const PickQuery& /*query*/, Object* object)
{
    if (!object || object == gRayDeck || object == gRayStairs || object->IsEditing())
        return false;
    return object->HasState(Object::StateGroundLike) || object->HasState(Object::StateModelsStandOn);
}

// A vector shorter than 1e-5 comes back as it is instead of being divided by almost nothing.
// Callers get a direction of about zero, and thus no shift, where two points coincide.
Vec3 Unit(Vec3 v)
{
    if (Length(v) >= 1e-5f)
        Vec3Normalize(v);
    return v;
}

std::vector<Vec3> Offset(const std::vector<Vec3>& points, float distance, bool closed)
{
    PolyOffset offset(32.0);
    offset.Compute(points, distance, closed);
    std::vector<Vec3> out;
    offset.GetResult(out);
    // Callers pair result point i with source point i. When the kernel adds or drops points the
    // source line is returned unmoved, so indexing stays valid but the offset is zero.
    if (out.size() != points.size())
        out = points;
    return out;
}

// The outward direction of the edge at each point: the mitred sum of the plan normals of the
// segments meeting there.
std::vector<Vec3> OutwardDirections(const std::vector<Vec3>& points, bool closed)
{
    const size_t n = points.size();
    std::vector<Vec3> out(n, Vec3{0, 0, 0});
    if (n < 2)
        return out;
    // Turns the segment a to b a quarter in plan: one running along +x gives +z. The order of the
    // edge's points therefore decides which side counts as outward.
    auto normal = [&](size_t a, size_t b) {
        return Unit(Vec3{-(points[b].z - points[a].z), 0.0f, points[b].x - points[a].x});
    };
    for (size_t i = 0; i < n; ++i) {
        Vec3 sum{0, 0, 0};
        // An open line's end points have one neighbour and take that segment's normal alone; a
        // closed line wraps round by the modulo.
        if (i > 0 || closed)
            sum = sum + normal((i + n - 1) % n, i);
        if (i + 1 < n || closed)
            sum = sum + normal(i, (i + 1) % n);
        // Normals (0,0,1) and (1,0,0) give (0.71, 0, 0.71): the length is 1 and is not stretched
        // for the corner. Opposite normals cancel and leave about zero.
        out[i] = Unit(sum);
    }
    return out;
}

// Adds the strip a second time with the two lines exchanged, so that the wall has a face to either
// side. Both lines must have the same number of points, as only the lower one's count is tested.
void AddBothFaces(Mesh& mesh, std::vector<Vec3> lower, std::vector<Vec3> upper, bool closed)
{
    if (lower.size() < 2)
        return;
    mesh.AddStripBetween(lower, upper, kTextureScale, closed, true, false, 0.0f, false);
    mesh.AddStripBetween(upper, lower, kTextureScale, closed, true, false, 0.0f, false);
}

void AddFlatBothFaces(Mesh& mesh, std::vector<Vec3> polygon, bool turned)
{
    if (polygon.size() < 3)
        return;
    Vec3 normal{0, 1, 0};
    PolygonNormal(normal, polygon.data(), int(polygon.size()));
    Mat4 frame;
    // The frame is taken from the first and last points, so it has to be made before the polygon
    // is reversed; the back face then uses the same frame as the front one.
    Mat4FromPoints(frame, polygon.front(), polygon.back(), normal, kTextureScale);
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, turned ? 3.14159265f * 1.5f : 3.14159265f * 0.5f);
    Mat4Multiply(frame, turn);
    mesh.AddPolygon(&polygon, 1, normal, frame);
    std::reverse(polygon.begin(), polygon.end());
    mesh.AddPolygon(&polygon, 1, normal * -1.0f, frame);
}

float TriangleAreaXZ(const Vec3& a, const Vec3& b, const Vec3& c)
{
    // Standing triangles: their area in their own vertical plane.
    return 0.5f * Length(Cross(b - a, c - a));
}

} // namespace

// Risers, stringers and skirting gather here over the whole flight and become model meshes once,
// at the end of Build. Treads and railings do not pass through these meshes: they go straight to
// their parts.
struct DeckStairsBuilder::Buffers
{
    Mesh risers;
    Mesh stringers;
    Mesh skirting;
    Material treadMaterial, riserMaterial, stringerMaterial, skirtingMaterial;
    Material balusterMaterial, postMaterial, topRailMaterial, bottomRailMaterial;
};

DeckStairsBuilder::DeckStairsBuilder(DeckStairs& stairs_, Deck& deck_)
    : stairs(stairs_), deck(deck_), m_buffers(std::make_unique<Buffers>())
{
}

// Defaulted here, where Buffers is a complete type, because the unique_ptr's deleter needs its
// definition.
DeckStairsBuilder::~DeckStairsBuilder() = default;

// Fixes the step sizes first, then the steps, then the railings, which start from the feet and
// heads that BuildSteps leaves behind. The results other code can read (tread count and lines,
// computed height, railing length, skirting area) are written back to the stairs.
void DeckStairsBuilder::Build()
{
    // Cleared before the model test, so stairs without a model keep no quantities from an earlier
    // build. The length and the area are summed up with += later and need the zero.
    stairs.RailingLength = 0.0f;
    stairs.SkirtingArea = 0.0f;
    stairs.TreadLines.clear();
    Model* model = stairs.GetModel();
    if (!model)
        return;
    auto* root = new Part(L"", model);
    model->SetRoot(root);
    // The frame part hangs below the tread part, not beside it; it takes the risers, stringers,
    // skirting and railings.
    treadPart = new Part(L"Tread", model);
    root->AddChild(treadPart);
    framePart = new Part(L"Frame", model);
    treadPart->AddChild(framePart);
    framePart->flags |= Part::SkipSomePicks;
    model->flags |= Model::MatricesStale | Model::BoundsStale;
    model->MarkChanged();

    Buffers& b = *m_buffers;
    const float white[4] = {1, 1, 1, 1};
    const DeckStyle& style = deck.style;
    Texture* decking = deck.deckingMaterial.material3D.GetTexture();
    // The number is an index into the deck's style textures in the order of
    // Deck::LoadStyleTextures: 0 posts, 1 top rail, 2 bottom rail, 3 frame.
    auto styleTexture = [&](bool useDecking, int which) { return useDecking ? decking : deck.GetStyleTexture(which); };
    ObjectMaterial tread(stairs.GetTreadTexture());
    tread.SetFromText(tread.texture);
    b.balusterMaterial = Material(white, decking, 11, -1, true);
    b.treadMaterial = Material(white, tread.GetTexture(), int32_t(DeckStairs::kTreadKind), -1, true);
    b.riserMaterial = Material(white, stairs.RiserUseDeck ? decking : stairs.riserMaterial.GetTexture(),
                               int32_t(DeckStairs::kRiserKind), -1, true);
    // Using the deck's look here means following its frame: the decking texture if the frame is a
    // default one, else the frame's own texture.
    b.stringerMaterial = Material(white, stairs.StringerUseDeck ? styleTexture(style.DefaultFrame, 3)
                                                                : stairs.stringerMaterial.GetTexture(),
                                  int32_t(DeckStairs::kStringerKind), -1, true);
    b.postMaterial = Material(white, styleTexture(style.DefaultRailPosts, 0), 23, -1, true);
    b.topRailMaterial = Material(white, styleTexture(style.DefaultTopRail, 1), 23, -1, true);
    b.bottomRailMaterial = Material(white, styleTexture(style.DefaultBottomRail, 2), 23, -1, true);
    b.skirtingMaterial = Material(white, deck.skirtingMaterial.GetTexture(), 24, -1, true);

    // A design without "Rise" or "Run" (read as 0), or with a height no panel gives, would
    // divide by zero or ask for a flight without end: it is built within the panel's limits and
    // the stored values stay as they are.
    rise = std::isfinite(stairs.Rise) ? std::max(stairs.Rise, 4.0f) : 7.0f;
    // A stored 0 becomes 4, while a value that is not finite becomes 11. This must precede
    // ComputeAutoHeight, whose rays take their slope from rise and run.
    run = std::isfinite(stairs.Run) ? std::max(stairs.Run, 4.0f) : 11.0f;
    float H = stairs.AutoHeight ? ComputeAutoHeight() : stairs.Height;
    H = std::isfinite(H) ? std::clamp(H, 0.0f, kMostHeight) : 0.0f;
    stairs.ComputedHeight = H;
    // P counts treads, and there is one riser more. A height of 36 with rise 7 gives int(35.99 /
    // 7) = 5 treads and 6 steps of 6. The 0.01 keeps an exact multiple from gaining a tread: 35
    // gives 4 treads and 5 steps of 7.
    const int P = std::max(int((H - 0.01f) / rise), 0);
    stepHeight = H / float(P + 1);
    stairs.TreadCount = P;
    totalRun = float(P) * run;
    // A closed flight runs all round and has no two ends that could meet.
    if (!stairs.Closed)
        LimitRunAtCorners();
    stairs.TreadCount = std::max(stairs.TreadCount, 1);
    // Sets leftFoot, leftHead, rightFoot and rightHead, so it has to come before the railings.
    BuildSteps();
    if (!stairs.Closed) {
        if (stairs.LeftRailing)
            stairs.RailingLength += BuildRailing(leftFoot, leftHead, true);
        if (stairs.RightRailing)
            stairs.RailingLength += BuildRailing(rightFoot, rightHead, false);
    }
    // A mesh that got no geometry, such as the skirting when it is off, adds nothing to the part.
    auto finish = [](Mesh& mesh, Part* part, const Material& material) {
        if (!part || mesh.Vertices().empty())
            return;
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        part->AddMeshes(made);
    };
    finish(b.risers, framePart, b.riserMaterial);
    finish(b.stringers, framePart, b.stringerMaterial);
    finish(b.skirting, framePart, b.skirtingMaterial);
    model->flags |= Model::MatricesStale | Model::BoundsStale;
    model->MarkChanged();
}

// Sends one ray from each point of the top edge and keeps the deepest drop, so the flight reaches
// down at its lowest place. The result is never under one rise, which is also the answer without a
// scene or a hit.
float DeckStairsBuilder::ComputeAutoHeight()
{
    const std::vector<Vec3>& edge = stairs.TopEdge.points;
    float h = rise;
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return h;
    const std::vector<Vec3> directions = OutwardDirections(edge, stairs.Closed);
    gRayDeck = &deck;
    gRayStairs = &stairs;
    for (size_t i = 0; i < edge.size(); ++i) {
        const Vec3& p = edge[i];
        const Vec3 d = directions[i];
        // The ray falls at the slope of the flight itself, so it meets the ground about where the
        // flight would land and not straight below the edge. With rise 7 and run 11 it ends 6600
        // out and 4200 down.
        const Vec3 end = p + d * (600.0f * run) + Vec3{0.0f, -600.0f * rise, 0.0f};
        PickQuery query;
        PickQuery::Init(query, p, end, 0x90000, AcceptStandOn, nullptr, &stairs, 0);
        scene->PickRay(query);
        // Nothing behind a water surface counts: a flight into a pool ends at the water. The
        // distance is the hit point's own: a pool answers a hit on its water at distance 0.
        if (!query.Hit || query.WaterDist <= Length(query.HitPoint - p))
            continue;
        // Drops of 30 and 34 give 34; a hit above the edge is negative and changes nothing.
        h = std::max(h, p.y - query.HitPoint.y);
    }
    gRayDeck = nullptr;
    gRayStairs = nullptr;
    return h;
}

// The two ends of an open flight run out along the normals of the edge's first and last segments.
// Where these two lines meet in a point, the treads are kept short of it by lowering totalRun and
// TreadCount.
void DeckStairsBuilder::LimitRunAtCorners()
{
    const std::vector<Vec3>& q = stairs.TopEdge.points;
    // Stands for "no limit" on the early returns below.
    cornerLimit = totalRun;
    const size_t n = q.size();
    // With a single segment both ends run parallel and cannot meet.
    if (n < 3)
        return;
    const Vec3 g1 = Unit({-(q[1].z - q[0].z), 0.0f, q[1].x - q[0].x});
    const Vec3 g2 = Unit({-(q[n - 1].z - q[n - 2].z), 0.0f, q[n - 1].x - q[n - 2].x});
    const float c = Dot(g1, g2);
    // Parallel normals have a cosine of 1 or -1 and no single meeting point. Written as a
    // negation, the test also turns away a NaN.
    if (!(std::fabs(c) < 1.0f))
        return;
    // Closest points of the lines q0 + s g1 and qn-1 + t g2.
    const Vec3 w = q[0] - q[n - 1];
    const float d1 = Dot(g1, w), d2 = Dot(g2, w);
    const float den = 1.0f - c * c;
    if (den <= 1e-9f)
        return;
    const float s = (c * d2 - d1) / den;
    const float t = (d2 - c * d1) / den;
    const Vec3 onA = q[0] + g1 * s;
    const Vec3 onB = q[n - 1] + g2 * t;
    // The closest points coincide only if the lines really cross; ends at different heights pass
    // each other and set no limit.
    if (!(LengthSq(onA - onB) < 1e-5f))
        return;
    const float a = std::acos(std::clamp(c, -1.0f, 1.0f));
    // For an edge (x, z) of (0,0), (100,0), (100,100) the normals are +z and -x and the lines meet
    // at (0,100), 100 from the first point. The angle is 90 degrees, so the limit is 100 - 24 *
    // tan(45) = 76.
    const float limit = Length(onA - q[0]) - 24.0f * std::tan(a * 0.5f);
    // At least one tread's run always remains, however close the meeting point is.
    cornerLimit = std::max(limit, run);
    if (cornerLimit < totalRun) {
        totalRun = cornerLimit;
        // Whole treads only: a limit of 76 with run 11 leaves 6 treads, and totalRun becomes 66.
        stairs.TreadCount = std::max(int(cornerLimit / run), 1);
        totalRun = float(stairs.TreadCount) * run;
    }
}

// Works from the deck downwards, with X as the top of the current tread, U as its back line and F
// as its front line. The stringer outlines grow by some points at each tread and are only turned
// into faces at the last one.
void DeckStairsBuilder::BuildSteps()
{
    Buffers& b = *m_buffers;
    const std::vector<Vec3>& edge = stairs.TopEdge.points;
    const size_t n = edge.size();
    if (n < 2)
        return;
    const bool closed = stairs.Closed;
    const DeckStyle& style = deck.style;
    const float M = stepHeight;
    const float T = deck.TopHeight;
    const float f = deck.EffectiveFasciaHeight();
    float X = T - M;
    leftHead = edge.front();
    rightHead = edge.back();

    // The fascia ends above the first tread: a riser closes the gap below it.
    builtTopRiser = T - f > X;
    // With the deck at 28 and steps of 7 the first tread lies at 21. A fascia of 4 ends at 24 and
    // leaves a riser of 3; one of 9.5 ends at 18.5 and needs none.
    topRiserHeight = builtTopRiser ? T - f - X : 0.0f;
    if (builtTopRiser) {
        std::vector<Vec3> line = edge;
        // With deck skirting the riser moves out of the edge's own line by a quarter. The offset
        // by 1 only supplies the direction at each point.
        if (style.AddSkirting) {
            const std::vector<Vec3> out = Offset(line, 1.0f, closed);
            for (size_t i = 0; i < n; ++i)
                line[i] = line[i] + Unit(out[i] - line[i]) * 0.25f;
        }
        std::vector<Vec3> upper = line, lower = line;
        for (Vec3& p : upper)
            p.y = T - f;
        for (Vec3& p : lower)
            p.y = X;
        AddBothFaces(b.risers, lower, upper, closed);
    }

    std::vector<Vec3> U = edge;
    const std::vector<Vec3>& O = edge;
    std::vector<Vec3> left, right;
    const int count = stairs.TreadCount;
    for (int W = 0; W < count; ++W) {
        for (Vec3& p : U)
            p.y = X;
        // Measured from the deck's edge each time, not from the previous tread, so errors do not
        // add up: run 11 gives 11, 22, 33.
        std::vector<Vec3> F = Offset(O, float(W + 1) * run, closed);
        for (Vec3& p : F)
            p.y = X;
        Poly line;
        line.points = F;
        line.closed = closed;
        stairs.TreadLines.push_back(line);
        const bool last = W + 1 == count;
        // The feet lie on the last front line, one step below its tread; BuildRailing starts from
        // them.
        if (last) {
            leftFoot = {F.front().x, X - M, F.front().z};
            rightFoot = {F.back().x, X - M, F.back().z};
        }
        // Q is the tread's back line, one inch in under the step above, and R the line below its
        // nosing, at the underside. For a first tread from 0 to 11 they lie at -1 and 10, so the
        // slab from R back to Q is exactly one run deep.
        std::vector<Vec3> Q(n), R(n);
        for (size_t i = 0; i < n; ++i) {
            const Vec3 d = Unit(F[i] - U[i]);
            Q[i] = U[i] - d;
            Q[i].y = X;
            R[i] = F[i] - d;
            R[i].y = X - 1.0f;
        }
        // The tread: a slab from one inch behind the front line back to one inch under the
        // step above, its nosing square or rounded.
        {
            std::vector<uint8_t> corners;
            MarkCorners(Q, 0.61086524f, closed, corners);
            const std::vector<uint8_t> strips(n, 1);
            std::vector<ModelMesh*> meshes;
            SlabBuilder slab;
            slab.Build(meshes, b.treadMaterial, run, 1.0f, 1.0f, R, closed, strips, stairs.RoundNosing ? 2 : 1,
                       nullptr, -1.0f, true, nullptr, 1.0f, corners, true, nullptr, false, false, false);
            treadPart->AddMeshes(meshes);
        }
        if (!closed) {
            // Starts the outline one step below the first tread, so that closing it from the last
            // point gives the sloping lower edge. With a single tread this point would coincide
            // with the closing one, hence the test for two.
            if (W == 0 && count >= 2) {
                left.push_back({Q.front().x, X - M, Q.front().z});
                right.push_back({Q.back().x, X - M, Q.back().z});
            }
            // The outline follows the undersides of the treads, one inch down. For three treads
            // with run 11, step 7 and deck height 28 it reads (-1,14), (-1,20), (10,20), (10,13),
            // (21,13), (21,6), (32,6), (32,0), (21,0).
            left.push_back({Q.front().x, X - 1.0f, Q.front().z});
            left.push_back({R.front().x, X - 1.0f, R.front().z});
            right.push_back({Q.back().x, X - 1.0f, Q.back().z});
            right.push_back({R.back().x, X - 1.0f, R.back().z});
            if (last) {
                left.push_back({R.front().x, X - M, R.front().z});
                left.push_back({Q.front().x, X - M, Q.front().z});
                right.push_back({R.back().x, X - M, R.back().z});
                right.push_back({Q.back().x, X - M, Q.back().z});
                // Both the deck's style and the stairs themselves must ask for skirting.
                if (style.AddSkirting && stairs.AddSkirting) {
                    // Under each stringer's sloping lower edge, down to the ground.
                    const float ground = X - M;
                    for (int side = 0; side < 2; ++side) {
                        const std::vector<Vec3>& s = side == 0 ? left : right;
                        const Vec3 top = s.front();
                        const Vec3 below{top.x, ground, top.z};
                        const Vec3 foot = s.back();
                        AddFlatBothFaces(b.skirting, {top, below, foot}, side == 1);
                        // The area is measured on the right side only and doubled for the left. In
                        // the three-tread example above the triangle is 14 high and 22 long, so
                        // 154 each and 308 in all.
                        if (side == 1)
                            stairs.SkirtingArea += 2.0f * TriangleAreaXZ(top, below, foot);
                    }
                }
                AddFlatBothFaces(b.stringers, left, false);
                AddFlatBothFaces(b.stringers, right, true);
            }
        }
        // Joins the underside of this tread to the underside of the one above: at 14 with step 7
        // it spans 13 to 20. The first tread has none, as the fascia or the top riser stands
        // there.
        if (W > 0) {
            std::vector<Vec3> lower = Q, upper = Q;
            for (Vec3& p : lower)
                p.y = X - 1.0f;
            for (Vec3& p : upper)
                p.y = X + M - 1.0f;
            AddBothFaces(b.risers, lower, upper, closed);
        }
        // The lowest riser stands under the last nosing, from the ground to the tread's underside.
        if (last) {
            std::vector<Vec3> lower = R, upper = R;
            for (Vec3& p : lower)
                p.y = X - M;
            for (Vec3& p : upper)
                p.y = X - 1.0f;
            AddBothFaces(b.risers, lower, upper, closed);
        } else {
            // This tread's front line becomes the back line of the next, one step lower.
            X -= M;
            U = F;
        }
    }
}

// The railing follows the slope from the last tread's front edge to the deck's edge. The line and
// its end lengths are worked out from foot to head and, for the left side, reversed at the end.
// Returns the length that RailBuilder reports, or 0 if foot and head coincide.
float DeckStairsBuilder::BuildRailing(const Vec3& foot, const Vec3& head, bool left)
{
    Buffers& b = *m_buffers;
    const DeckStyle& style = deck.style;
    const float M = stepHeight;
    // Lifts the foot from the ground to the top of the last tread, so that the line runs along the
    // nosings.
    Vec3 A = foot + Vec3{0.0f, M, 0.0f};
    Vec3 B = head;
    Vec3 d = B - A;
    if (Length(d) < 1e-4f)
        return 0.0f;
    d = Unit(d);
    const float dy = std::clamp(d.y, -1.0f, 1.0f);
    const float s = std::fabs(dy) < 1e-5f ? 0.0f : std::asin(dy);
    const float c = std::max(std::cos(s), 1e-5f);
    const float p = style.DefaultRailPosts ? 3.5f : style.RailPostSize;
    const Vec3 plan = Unit({d.x, 0.0f, d.z});
    if (!style.DefaultRailPosts && style.RailPostInside)
        B = B + plan * ((style.RailPostSize * 0.5f + 1.5f) / c);
    // Dividing by the cosine turns a distance in plan into one along the slope. A 3.5 post needs
    // 1.75 + 1.5 = 3.25 in plan, which at 7 in 11 is about 3.85 along the line.
    A = A + d * ((p * 0.5f + 1.5f) / c);

    RailProfileCatalog& tops = GetTopRailCatalog();
    RailProfileCatalog& bottoms = GetBottomRailCatalog();
    tops.Load();
    bottoms.Load();
    const int topIndex = style.DefaultTopRail ? 0 : style.TopRailIndex;
    const int bottomIndex = style.DefaultBottomRail ? 0 : style.BottomRailIndex;
    const RailProfile* topProfile = tops.At(topIndex);
    const RailProfile* bottomProfile = bottoms.At(bottomIndex);
    const float tW = topProfile ? std::fabs(topProfile->box.minX) : 0.0f;
    const float bW = bottomProfile ? bottomProfile->width : 0.0f;
    const bool flush = !style.DefaultRailPosts && style.CapStyleIndex == 0;
    // The rail ends at the foot and at the head: positive values run past the end point, negative
    // ones stop short of it. A flush top rail passes over the foot post by 1; otherwise it stops
    // at the post's face.
    const float e1 = flush ? std::max(p * 0.5f, tW) + 1.0f : -p * 0.5f;
    const float e2 = -tW;
    const float e3 = -p * 0.5f;
    const float e4 = -std::max(p, bW) * 0.5f;
    const float tanS = std::tan(s);
    // Raises the line by the slope's climb over the bottom rail's setback at the head: 1.75 at 7
    // in 11 is about 1.11. The rail height t subtracts the same amount, so the top rail does not
    // move with it.
    const float lift = std::fabs(e4) * tanS;
    A.y += lift;
    B.y += lift;
    const float t = (style.DefaultTopRail ? 36.0f : style.TopRailHeight) + tW * tanS - std::fabs(e4) * tanS;
    Vec3 mitre = Unit({-(B.z - A.z), 0.0f, B.x - A.x});
    std::vector<Vec3> line{A, B};
    float topStart = e1, topEnd = e2, bottomStart = e3, bottomEnd = e4;
    bool startPost = true, endPost = false;
    // The left railing runs from head to foot, so its side vector is turned and all end values
    // change places with the points. The one post stands at the foot on both sides.
    if (left) {
        line = {B, A};
        mitre = mitre * -1.0f;
        std::swap(topStart, topEnd);
        std::swap(bottomStart, bottomEnd);
        startPost = false;
        endPost = true;
    }
    const std::vector<Vec3> mitres{mitre, mitre};
    const std::vector<float> scales{1.0f, 1.0f};
    Model* balusterModel = style.DefaultBalusters ? nullptr : deck.GetBalusterModel();
    float balusterWidth = 1.5f, balusterDepth = 1.5f;
    if (!style.DefaultBalusters) {
        balusterWidth = balusterDepth = style.BalusterWidth;
        if (balusterModel) {
            const Box3& box = balusterModel->GetBounds();
            // A depth of its own is taken only if the model's plan sides differ by half an inch or
            // more: 1.5 by 3.5 gives depth 3.5, while 1.5 by 1.75 counts as square and keeps the
            // style's width.
            if (!Box3IsEmpty(box) && !(std::fabs((box.maxX - box.minX) - (box.maxZ - box.minZ)) < 0.5f))
                balusterDepth = box.maxZ - box.minZ;
        }
    }
    // The same level as the feet in BuildSteps: the last tread lies TreadCount steps below the
    // deck and the ground one more.
    const float base = deck.TopHeight - float(stairs.TreadCount + 1) * M;
    RailBuilder builder;
    return builder.BuildSection(line, mitres, scales, framePart, b.postMaterial, b.topRailMaterial,
                                b.bottomRailMaterial, b.balusterMaterial, balusterModel, deck.GetRailPostCapModel(),
                                nullptr, topIndex, bottomIndex, t, p,
                                style.DefaultBalusters ? 4.0f : style.BalusterSpacing, balusterWidth, balusterDepth,
                                false, startPost, endPost, topStart, topEnd, bottomStart, bottomEnd, false, false,
                                flush, base, base, nullptr);
}
