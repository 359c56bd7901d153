/*
 * Turns a guardrail's outline into model geometry: posts with spacer blocks and bolt heads, and a
 * beam swept past them. The beam's section is loaded, normalised and kept in one shared profile,
 * so loading has to come before a beam can appear. Posts are found by a walk along the outline and
 * a thinning of close neighbours, then oriented by the same direction function as the beam. Both
 * builders append to the guardrail's existing model root and clear nothing there.
 */
#include "hardscape/walls/GuardrailBuilder.h"

#include "core/Box3.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "core/PolylineOffset.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "hardscape/walls/Guardrail.h"
#include "objects/DesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr float kHalfTurn = 1.5707964f;
constexpr float kCornerAngle = 0.61086524f;  // 35 degrees
constexpr float kTextureScale = 0.08f;
constexpr int kRailType = 23, kPostType = 9;
constexpr int kGroundPickMask = 0x10000;

float PlanDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

Vec3 PlanNormal(const Vec3& a, const Vec3& b)
{
    Vec3 n{-(b.z - a.z), 0.0f, b.x - a.x};
    Vec3Normalize(n);
    return n;
}

float DistanceSq(const Vec3& a, const Vec3& b)
{
    const float x = b.x - a.x, y = b.y - a.y, z = b.z - a.z;
    return x * x + y * y + z * z;
}

bool IsOrigin(const Vec3& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// Local +x along the path, +z towards the post side, placed at the point.
Mat4 SectionFrame(const Vec3& dir, const Vec3& at)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, HeadingAngle(dir) + kHalfTurn);
    if (!IsOrigin(at))
        Mat4TranslateVec(m, at);
    return m;
}

Vec3 Transformed(const Mat4& m, Vec3 p)
{
    Mat4TransformPoints(m, &p, 1);
    return p;
}

Vec3 Rotated(const Mat4& m, const Vec3& v)
{
    return {v.x * m.m[0] + v.y * m.m[4] + v.z * m.m[8], v.x * m.m[1] + v.y * m.m[5] + v.z * m.m[9],
            v.x * m.m[2] + v.y * m.m[6] + v.z * m.m[10]};
}

void FinishInto(Mesh& mesh, Model& model, const Material& material)
{
    if (mesh.indices.size() < 3 || mesh.Vertices().empty())
        return;
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material);
    model.Root()->AddMeshes(made);
    model.MarkChanged();
}

} // namespace

// The profile's two lists have equal length or are both empty. BuildGuardrailRail indexes the
// normals by the number of points and depends on this.
GuardrailProfile& TheGuardrailProfile()
{
    static GuardrailProfile profile;
    return profile;
}

std::vector<Vec3> GuardrailDirections(const std::vector<Vec3>& points)
{
    const size_t n = points.size();
    std::vector<Vec3> dirs(n, Vec3{0, 0, 0});
    if (n < 2)
        return dirs;
    for (size_t i = 0; i < n; ++i) {
        // An end has one neighbour, so its normal counts twice. At a right-angle turn from +x to
        // +z, (0,0,1) and (-1,0,0) combine to about (-0.71,0,0.71).
        const Vec3 before = i == 0 ? PlanNormal(points[0], points[1]) : PlanNormal(points[i - 1], points[i]);
        const Vec3 after = i + 1 == n ? PlanNormal(points[n - 2], points[n - 1]) : PlanNormal(points[i], points[i + 1]);
        Vec3 sum{before.x + after.x, before.y + after.y, before.z + after.z};
        Vec3Normalize(sum);
        dirs[i] = sum;
    }
    return dirs;
}

void SetGuardrailProfile(const std::vector<Vec3>& sampled)
{
    GuardrailProfile& profile = TheGuardrailProfile();
    profile.ProfilePoints.clear();
    profile.ProfileNormals.clear();
    if (sampled.size() < 2)
        return;
    Box3 bounds = kEmptyBox3;
    for (const Vec3& p : sampled)
        Box3Extend(bounds, p);
    std::vector<Vec3> points = sampled;
    Mat4 m = kIdentityMatrix;
    const float shiftX = -bounds.maxX, shiftZ = -(bounds.minZ + bounds.maxZ) / 2;
    if (shiftX != 0.0f || shiftZ != 0.0f)
        Mat4Translate(m, shiftX, 0.0f, shiftZ);
    // The floor of 0.1 keeps a flat section from dividing by zero and limits the factor to 120. A
    // section 24 across is halved in x and z alike.
    const float f = 12.0f / std::max(bounds.maxZ - bounds.minZ, 0.1f);
    if (f != 1.0f)
        Mat4Scale(m, f, 1.0f, f);
    Mat4RotateY(m, -kHalfTurn);
    Mat4TransformPoints(m, points.data(), int(points.size()));
    // Normals have to be taken while the section still lies in the plan, since GuardrailDirections
    // ignores y. The quarter turn about z then stands points and normals up together.
    std::vector<Vec3> normals = GuardrailDirections(points);
    Mat4 upright = kIdentityMatrix;
    Mat4RotateZ(upright, -kHalfTurn);
    Mat4TransformPoints(upright, points.data(), int(points.size()));
    for (Vec3& n : normals)
        n = Rotated(upright, n);
    profile.ProfilePoints = std::move(points);
    profile.ProfileNormals = std::move(normals);
}

// A failed load returns before SetGuardrailProfile and leaves the held profile as it was. With an
// empty one BuildGuardrailRail adds no beam, while the posts, which don't use it, are still built.
void LoadGuardrailProfile()
{
    const std::wstring path = kGuardrailProfilePath;
    Shape shape(0);
    unsigned classId = 0;
    const std::filesystem::path native = NativePath(ResolvePath(path));
    const std::string file = native.empty() ? WideToUtf8(path) : native.string();
    if (!shape.LoadFromFile(file, classId)) {
        Log("Error loading guardrail profile %s", WideToUtf8(path).c_str());
        return;
    }
    shape.Rebuild(5, 0.0f, kNone, false, kNone);
    if (shape.poly.points.size() < 2) {
        Log("Invalid guardrail profile shape: %s", WideToUtf8(path).c_str());
        return;
    }
    SetGuardrailProfile(shape.poly.points);
}

std::vector<Vec3> GuardrailPostPositions(const std::vector<Vec3>& points, float spacing)
{
    std::vector<Vec3> posts;
    const size_t n = points.size();
    if (n < 2)
        return posts;
    const float step = std::max(spacing, kMinPostSpacing);
    std::vector<uint8_t> corners;
    MarkCorners(points, kCornerAngle, false, corners);
    corners.resize(n, 0);
    size_t k = 0;
    float e = 0.0f, t = 0.0f;
    // t is the distance at which the next post is due, e the distance at points[k], where the
    // search resumes. With spacing 96 and legs of 200 and 150 meeting at a corner, the walk gives
    // 0, 96, 192 and the corner, then 96 along the second leg and the end.
    do {
        Vec3 current = points[k];
        bool placed = false;
        Vec3 post{};
        for (size_t j = k + 1; j < n; ++j) {
            const float length = PlanDistance(current, points[j]);
            if (t >= e && t <= e + length) {
                const float u = (t - e) / (length < 1e-5f ? 1.0f : length);
                post = {current.x + u * (points[j].x - current.x), current.y + u * (points[j].y - current.y),
                        current.z + u * (points[j].z - current.z)};
                placed = true;
                break;
            }
            if (t >= e && corners[j]) {
                post = points[j];
                k = j;
                // Setting e to t restarts the spacing at the corner. In the example t is 288
                // there, so the next post, due at 384, lands 96 past the corner instead of 184.
                e = t;
                placed = true;
                break;
            }
            e += length;
            current = points[j];
            k = j;
        }
        // The outline ran out before t, so the post goes on its end point and k ends the loop.
        if (!placed) {
            post = points[n - 1];
            k = n - 1;
        }
        posts.push_back(post);
        // An outline read from a file may reach any distance: the posts of one guardrail are
        // bounded, and a step the float no longer resolves ends the walk.
        const float next = t + step;
        if (!(next > t) || posts.size() >= size_t(kMaxGuardrailPosts))
            break;
        t = next;
    } while (k < n - 1);

    std::vector<uint8_t> flags;
    MarkCorners(posts, kCornerAngle, false, flags);
    flags.resize(posts.size(), 0);
    const float dmin2 = (step * 0.5f) * (step * 0.5f);
    size_t i = 0;
    while (posts.size() > 2 && i + 1 < posts.size()) {
        const float d2 = DistanceSq(posts[i], posts[i + 1]);
        size_t remove = posts.size();
        // A plain post too close before a corner gives way to it: with a minimum gap of 48, the
        // one at 192 goes and the corner at 200 stays. Two neighbouring corners are both kept.
        if (flags[i + 1]) {
            if (!flags[i] && d2 < dmin2)
                remove = i;
        } else if (d2 < dmin2) {
            // The later post goes unless it is the last one. A straight line of 192 at spacing 96
            // gets its end twice, once at t 192 and once when the line runs out, and this drops
            // one of them.
            remove = i + 1 != posts.size() - 1 ? i + 1 : i;
        }
        if (remove == posts.size()) {
            ++i;
            continue;
        }
        // i is not advanced after a removal, so the new pair at this index is tested too. The
        // flags must shrink in step with the posts.
        posts.erase(posts.begin() + long(remove));
        flags.erase(flags.begin() + long(remove));
    }
    return posts;
}

float GuardrailCornerShift(const Vec3& toNext, const Vec3& dir)
{
    Vec3 v = toNext;
    Vec3Normalize(v);
    // The cosine between the next step and the bisecting direction, positive where a level path
    // turns towards the post side. A 90 degree turn gives an angle of 45, tangent 1 and shift 4; a
    // 30 degree turn gives 75 and about 1.07. The floor of 1 on the tangent holds sharper turns at
    // 4.
    const float d = Dot(v, dir);
    if (!(d > 1e-5f))
        return 0.0f;
    const float shift = 4.0f / std::max(std::tan(std::acos(std::min(std::max(d, -1.0f), 1.0f))), 1.0f);
    return std::min(shift, 32.0f);
}

void BuildGuardrailPosts(Guardrail& guardrail, const std::vector<Vec3>& points)
{
    Model* model = guardrail.GetGuardrailModel();
    if (!model || !model->Root())
        return;
    const std::vector<Vec3> posts = GuardrailPostPositions(points, guardrail.PostSpacing);
    if (posts.empty())
        return;
    const std::vector<Vec3> dirs = GuardrailDirections(posts);
    const float h = guardrail.Height;
    // The program's generator stays where the rest of the program left it.
    GuardrailRandom random;
    Mesh postMesh, boltMesh;
    for (size_t i = 0; i < posts.size(); ++i) {
        // Two draws per post in a fixed order from seed 0, so rebuilding the same outline repeats
        // its texture offsets.
        const float r1 = random.Next(), r2 = random.Next();
        float shift = 0.0f;
        if (i > 0 && i + 1 < posts.size()) {
            const Vec3 toNext{posts[i + 1].x - posts[i].x, posts[i + 1].y - posts[i].y, posts[i + 1].z - posts[i].z};
            shift = GuardrailCornerShift(toNext, dirs[i]);
        }
        const float heading = HeadingAngle(dirs[i]) + kHalfTurn;
        Mat4 m = kIdentityMatrix;
        // The shift comes before the turn, while z still means the post side; afterwards it would
        // move the post along world z.
        if (shift != 0.0f)
            Mat4Translate(m, 0.0f, 0.0f, shift);
        if (heading != 0.0f)
            Mat4RotateY(m, heading);
        if (!IsOrigin(posts[i]))
            Mat4TranslateVec(m, posts[i]);

        // The ground is sampled under the middle of the upright, which spans local z 8 to 16, and
        // not under the outline.
        const Vec3 foot = Transformed(m, {0.0f, 0.0f, 12.0f});
        float ground = 0.0f;
        if (!TheDesignHost().SurfaceHeight(foot.x, foot.z, kGroundPickMask, ground) || !std::isfinite(ground))
            ground = 0.0f;
        // A post at height 30 over ground at 6 has depth 24, so its box starts at -32, which is 8
        // below the ground. Ground above the line counts as depth 0.
        const float depth = std::max(posts[i].y - ground, 0.0f);
        postMesh.AddBox(Box3{-4.0f, -(depth + 8.0f), 8.0f, 4.0f, h, 16.0f}, m, kTextureScale, false, r1);
        // The spacer block reaches from the beam's back skin at 0.5 to the upright at 8, centred
        // on the beam's height, h - 9.
        postMesh.AddBox(Box3{-4.0f, h - 16.0f, 0.5f, 4.0f, h - 2.0f, 8.0f}, m, kTextureScale, false, r2);

        Mat4 bolt = kIdentityMatrix;
        // A quarter turn about x lays the cylinder's axis along local -z, out of the rail's face.
        bolt.m[5] = 0.0f;
        bolt.m[10] = 0.0f;
        bolt.m[6] = -1.0f;
        bolt.m[9] = 1.0f;
        if (heading != 0.0f)
            Mat4RotateY(bolt, heading);
        // The bolt takes the post's heading but not its corner shift, so it stays on the outline
        // with the beam.
        const Vec3 boltAt{posts[i].x, h + posts[i].y - 9.0f, posts[i].z};
        if (!IsOrigin(boltAt))
            Mat4TranslateVec(bolt, boltAt);
        boltMesh.AddCylinder(0.5f, 0.5f, 0.5f, false, kTextureScale, 6, false, &bolt);
    }
    const Material postMaterial(guardrail.PostMaterial, kPostType, -1);
    const float grey[4] = {200.0f / 255, 200.0f / 255, 200.0f / 255, 1.0f};
    const Material boltMaterial(grey, nullptr, 0, -1, false);
    FinishInto(postMesh, *model, postMaterial);
    FinishInto(boltMesh, *model, boltMaterial);
}

void BuildGuardrailRail(Guardrail& guardrail, const std::vector<Vec3>& points)
{
    Model* model = guardrail.GetGuardrailModel();
    const GuardrailProfile& profile = TheGuardrailProfile();
    const size_t n = points.size(), m = profile.ProfilePoints.size();
    if (!model || !model->Root() || n < 2 || m < 2)
        return;
    const std::vector<Vec3> dirs = GuardrailDirections(points);
    const float h = guardrail.Height;
    Mesh rail;
    std::vector<MeshVertex> previous(m), current(m);
    float distance = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            distance += PlanDistance(points[i - 1], points[i]);
        const Mat4 frame = SectionFrame(dirs[i], {points[i].x, h - 9.0f + points[i].y, points[i].z});
        // The direction turned back a quarter is the way of travel: (0,0,1) gives (1,0,0). The
        // first and last rows are pushed out 4 along it, half a post's width, so the beam covers
        // the end posts.
        const Vec3 along{dirs[i].z, 0.0f, -dirs[i].x};
        const float push = i == 0 ? -4.0f : (i + 1 == n ? 4.0f : 0.0f);
        for (size_t j = 0; j < m; ++j) {
            MeshVertex& v = current[j];
            v = MeshVertex{};
            v.position = Transformed(frame, profile.ProfilePoints[j]);
            const Vec3& pn = profile.ProfileNormals[j];
            Vec3 normal = Rotated(frame, {-pn.x, -pn.y, -pn.z});
            Vec3Normalize(normal);
            v.normal = normal;
            v.u = profile.ProfilePoints[j].y / 36.0f;
            v.v = distance / 36.0f;
            v.position.x += push * along.x;
            v.position.z += push * along.z;
        }
        if (i > 0) {
            for (size_t j = 0; j + 1 < m; ++j) {
                rail.AddQuad(current[j], current[j + 1], previous[j + 1], previous[j]);
                // The back skin repeats the quad half a unit towards the posts, with opposite
                // normals and reversed corner order so that it faces them. Both rows move by their
                // own directions, which keeps segments joined at a bend.
                MeshVertex a = previous[j], b = previous[j + 1], c = current[j + 1], d = current[j];
                for (MeshVertex* v : {&a, &b, &c, &d})
                    v->normal = {-v->normal.x, -v->normal.y, -v->normal.z};
                const Vec3& back0 = dirs[i - 1];
                const Vec3& back1 = dirs[i];
                for (MeshVertex* v : {&a, &b}) {
                    v->position.x += 0.5f * back0.x;
                    v->position.z += 0.5f * back0.z;
                }
                for (MeshVertex* v : {&c, &d}) {
                    v->position.x += 0.5f * back1.x;
                    v->position.z += 0.5f * back1.z;
                }
                rail.AddQuad(a, b, c, d);
            }
        }
        std::swap(previous, current);
    }
    FinishInto(rail, *model, Material(guardrail.RailMaterial, kRailType, -1));
}
