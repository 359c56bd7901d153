/*
 * Grows a tree as a set of polylines and turns it into a model with three detail levels, kept in a
 * disk cache. GrowSkeleton plants the trunks; a node's Grow shapes its centre line, adds a tube to
 * the bark batch, then spawns child nodes, or leaves once level 3 is reached. Leaves wait in their
 * nodes until the whole skeleton stands, because turning them to the sun needs the finished
 * height, and then go into one batch per foliage layer. Random numbers come from the shared
 * RandomSeed, so the order of the draws decides the shape. GetHDTreeVariant takes an offered
 * builder or makes one, and BuildModel reads the cache or grows.
 */
#include "plants/HDTreeBuilder.h"

#include "core/AtomicFile.h"
#include "core/CoreHost.h"
#include "core/Log.h"
#include "core/MeshBuild.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "core/Random.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/DataStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "plants/LeafForms.h"
#include "plants/PlantHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr float kDegree = kPi / 180.0f;
constexpr const wchar_t* kWhitePicture = L"data\\default\\default_white.dds";
// The material bits a batch's mesh carries: leaves, and leaves of a wide picture on the
// default form.
constexpr uint32_t kFoliageMaterial = 0x1;
constexpr uint32_t kWideLeafMaterial = 0x2;

// Vectors are rows here, so the product applies a first and b second: Mul(local, world) takes a
// local point to the world.
Mat4 Mul(const Mat4& a, const Mat4& b)
{
    Mat4 r = a;
    Mat4Multiply(r, b);
    return r;
}

Vec3 PointThrough(const Vec3& p, const Mat4& m)
{
    Vec3 out = p;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

// The translation row is left out. Any scale in m stays in the result, so callers that need a unit
// vector normalise it.
Vec3 DirectionThrough(const Vec3& d, const Mat4& m)
{
    return {d.x * m.m[0] + d.y * m.m[4] + d.z * m.m[8], d.x * m.m[1] + d.y * m.m[5] + d.z * m.m[9],
            d.x * m.m[2] + d.y * m.m[6] + d.z * m.m[10]};
}

Vec3 Translation(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }

Vec3 Normalized(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

float Sign(float v) { return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f); }

float RawDraw() { return float(RandomInt(32767)); }

Mat4 RotationX(float a)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, a);
    return m;
}

Mat4 ScaleMatrix(float s)
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, s, s, s);
    return m;
}

// Turns v about the axis by the angle, in the direction that brings it nearer to target.
Vec3 TurnTowards(const Vec3& v, const Vec3& axis, float angle, const Vec3& target, Vec3* other)
{
    Mat4 r = kIdentityMatrix;
    Mat4RotateAxis(r, axis, angle);
    Vec3 turned = DirectionThrough(v, r);
    // Whether a positive angle approaches the target depends on the axis's sense, so the turn is
    // tried and, if it lowered the cosine to the target, made the opposite way.
    if (Dot(Normalized(turned), target) < Dot(Normalized(v), target)) {
        r = kIdentityMatrix;
        Mat4RotateAxis(r, axis, -angle);
        turned = DirectionThrough(v, r);
    }
    // The companion vector gets the rotation finally chosen, which keeps the pair at the same
    // angle to one another.
    if (other)
        *other = DirectionThrough(*other, r);
    return turned;
}

// fmod keeps the sign of its input, so -30 stays -30 and needs the added 360 to become 330.
float WrapDegrees360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// The smaller angle between two headings, 0 to 180 degrees: 350 and 10 differ by 340, which wraps
// to -20 and gives 20.
float AngleGap(float a, float b)
{
    float d = WrapDegrees360(a) - WrapDegrees360(b);
    while (d > 180.0f)
        d -= 360.0f;
    while (d < -180.0f)
        d += 360.0f;
    return std::fabs(d);
}

Texture* WhitePicture() { return LoadMaterialTexture(kWhitePicture, 0); }

} // namespace

// ---- Batches ----

void HDTreeBatch::SwayOf(const Vec3& position, int group, const Vec3& pivot, float out[4])
{
    out[0] = pivot.x;
    out[1] = pivot.y;
    out[2] = pivot.z;
    // Sway starts 24 units from the pivot and grows over the next 48: at 48 units the weight is
    // 0.5, from about 72 on it stays at 0.99. Group 0 does not sway.
    const float weight = group == 0 ? 0.0f : std::clamp((Length(position - pivot) - 24.0f) / 48.0f, 0.0f, 0.99f);
    // Two values share one float: the whole part is the group modulo 32, the fraction the weight.
    // Group 35 with weight 0.5 gives 3.5. The cap of 0.99 above keeps a full weight from spilling
    // into the next group's number.
    out[3] = float(group % 32) + weight;
}

// Writes one branch as a tube into the detail levels it belongs to and returns the coarsest level
// it may still appear in. The node keeps that result and hands it to its children, so a child does
// not outlast its parent in the distance. Level 0 trunks skip the test and go into all three
// levels.
int HDTreeBatch::AddTube(const std::vector<Mat4>& frames, int sides, float maxDiam, int group, const Vec3& pivot,
                         int level, int lastLod)
{
    static constexpr int kDrop[10] = {0, 9, 1, 9, 0, 9, 0, 9, 1, 9};
    static constexpr float kThreshold[3] = {0.2f, 0.5f, 0.5f};
    static constexpr float kWiden[3] = {1.0f, 1.25f, 1.5f};
    ++TubeCounter;
    // The ring library holds rings for this range of side counts, so the count is clamped before
    // the lookup.
    int n = std::clamp(sides, LeafFormLibrary::kMinRingSides, LeafFormLibrary::kMaxRingSides);
    const size_t m = frames.size();
    if (m < 2)
        return lastLod;
    // Running length at each ring, used for the texture's v so that bends and uneven spacing do
    // not stretch the bark.
    std::vector<float> along(m, 0.0f);
    for (size_t r = 1; r < m; ++r)
        along[r] = along[r - 1] + Length(Translation(frames[r]) - Translation(frames[r - 1]));
    for (int i = 0; i < 3; ++i) {
        if (level > 0) {
            if (lastLod < i)
                break;
            // The tube is still written at the level where it is cut off; the next pass then
            // breaks. A branch thinner than 0.2 ends at level 0, one thinner than 0.5 at level 1.
            // In a run of ten tubes kDrop also ends three at level 0 and two at level 1, whatever
            // their thickness; the 9s match no level.
            if (maxDiam < kThreshold[i] || i == kDrop[TubeCounter % 10])
                lastLod = i;
        }
        const std::vector<MeshVertex>& ring = TheLeafFormLibrary().Ring(n);
        Level& out = Levels[i];
        const uint32_t base = uint32_t(out.Vertices.size());
        for (size_t r = 0; r < m; ++r) {
            const Vec3 c = Translation(frames[r]);
            for (const MeshVertex& t : ring) {
                MeshVertex v;
                v.position = PointThrough(t.position, frames[r]);
                // Scaling about the ring's own centre thickens the branch without moving its axis.
                // Coarser levels use 1.25 and 1.5, while trunks keep their true width.
                if (level > 0)
                    v.position = c + (v.position - c) * kWiden[i];
                v.normal = DirectionThrough(t.normal, frames[r]);
                // The bark picture repeats once per 36 units both around and along. The widest
                // diameter serves the whole tube, so u stays constant along its length: a maximum
                // of 12 gives pi * 12 / 36, about 1.05 repeats around.
                v.u = t.u * kPi * maxDiam / 36.0f;
                v.v = along[r] / 36.0f;
                out.Vertices.push_back(v);
                float sway[4];
                SwayOf(v.position, group, pivot, sway);
                out.Sway.insert(out.Sway.end(), sway, sway + 4);
            }
        }
        for (size_t r = 0; r + 1 < m; ++r)
            for (int k = 0; k < n; ++k) {
                // The stride is n + 1, so Ring(n) has to supply one vertex more than it has sides;
                // the extra one closes the seam. The four corners a, a + 1, b and b + 1 form two
                // triangles.
                const uint32_t a = base + uint32_t(r) * uint32_t(n + 1) + uint32_t(k);
                const uint32_t b = a + uint32_t(n) + 1;
                out.Indices.insert(out.Indices.end(), {a, a + 1, b + 1, a, b + 1, b});
            }
        // Coarser levels halve the sides but keep at least a triangle: 8 becomes 4, then 3.
        n = n < 8 ? 3 : n / 2;
    }
    return lastLod;
}

// Adds one leaf, already placed in the world by w, to the detail levels chosen for it. Levels that
// keep fewer leaves draw them larger, so the crown holds its cover.
void HDTreeBatch::AddLeaf(const Mat4& w, float curlAngle, int group, const Vec3& pivot)
{
    // The coarsest level for a leaf, picked by its running number. Of twenty leaves in a row, all
    // twenty are in level 0, fourteen in level 1 and five in level 2.
    static constexpr int kKeep[20] = {9, 1, 1, 0, 9, 1, 0, 1, 1, 0, 9, 1, 9, 0, 1, 1, 0, 9, 1, 0};
    static constexpr float kEnlarge[3] = {1.0f, 1.2f, 1.7f};
    ++LeafCounter;
    if (!Key)
        return;
    const Texture* picture = Key->GetPicture();
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // White is the picture handed over by GetBatch after PrepareToGrow; it is loaded on the spot
    // if that step was not done.
    if (!picture)
        picture = White ? White : WhitePicture();
    TheLeafFormLibrary().GetLeafMesh(Key->TypeIndex, Key->Curl, curlAngle, picture, vertices, indices);
    Box3 box = kEmptyBox3;
    for (MeshVertex& v : vertices) {
        v.position = PointThrough(v.position, w);
        v.normal = DirectionThrough(v.normal, w);
        Box3Extend(box, v.position);
    }
    // Enlarging about the middle of the placed leaf keeps it where it is instead of pushing it
    // away from the tree's origin.
    const Vec3 c = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    const float s1 = const_cast<HDTreeFoliage*>(Key)->Size.Eval(1.0f, false, true);
    for (int j = 0; j < 3; ++j) {
        if (kKeep[LeafCounter % 20] < j)
            continue;
        // Leaves whose size at 1.0 is above 5 are not enlarged in level 1; in level 2 they still
        // grow by 1.7.
        const float grow = j == 1 && s1 > 5.0f ? 1.0f : kEnlarge[j];
        Level& out = Levels[j];
        const uint32_t base = uint32_t(out.Vertices.size());
        for (const MeshVertex& v : vertices) {
            MeshVertex e = v;
            e.position = c + (v.position - c) * grow;
            out.Vertices.push_back(e);
            float sway[4];
            SwayOf(e.position, group, pivot, sway);
            out.Sway.insert(out.Sway.end(), sway, sway + 4);
        }
        for (uint32_t i : indices)
            out.Indices.push_back(base + i);
    }
}

// Renumbers the vertices in the order the indices first use them, which lets the GPU's vertex
// cache work well and drops vertices no index names. Indices 5, 2, 5, 7 become 0, 1, 0, 2. The
// four sway floats of a vertex move with it, since both lists are read by the same number.
void HDTreeBatch::ReorderVertices()
{
    for (Level& level : Levels) {
        if (level.Vertices.empty() || level.Indices.empty())
            break;
        std::vector<uint32_t> number(level.Vertices.size(), UINT32_MAX);
        std::vector<MeshVertex> vertices;
        std::vector<float> sway;
        vertices.reserve(level.Vertices.size());
        sway.reserve(level.Sway.size());
        for (uint32_t& i : level.Indices) {
            // An index beyond the list is set to 0 before it can be used to read either list.
            if (i >= level.Vertices.size()) {
                i = 0;
                continue;
            }
            if (number[i] == UINT32_MAX) {
                number[i] = uint32_t(vertices.size());
                vertices.push_back(level.Vertices[i]);
                sway.insert(sway.end(), level.Sway.begin() + ptrdiff_t(i) * 4, level.Sway.begin() + ptrdiff_t(i) * 4 + 4);
            }
            i = number[i];
        }
        level.Vertices = std::move(vertices);
        level.Sway = std::move(sway);
    }
}

// Builds the mesh of detail level j, or returns null when the batch has nothing there. The mesh is
// newly allocated and the caller takes it over. The picture is the leaf layer's own, or the
// style's bark for the batch without a key, with white as the fallback.
ModelMesh* HDTreeBatch::CreateMesh(const HDTreeStyle& style, int j) const
{
    const Level& level = Levels[j];
    if (level.Vertices.empty() || level.Indices.empty())
        return nullptr;
    Texture* picture = Key ? Key->GetPicture() : style.GetBark();
    if (!picture)
        picture = WhitePicture();
    Material material;
    material.SetShader(HDPlantShader);
    material.SetColor(1, 1, 1, 1);
    if (picture)
        material.SetColorTexture(picture);
    material.LoadBumpTexture();
    material.Pbr[0] = 0.0f;
    material.Pbr[1] = 0.2f;
    material.Pbr[2] = 0.0f;
    // The free shader value stays 1 as the tree caches written so far hold it; the dithered
    // fade follows the detail-level weight alone.
    material.ShaderParm = 1.0f;
    if (Key) {
        material.type |= kFoliageMaterial;
        Texture* own = Key->GetPicture();
        // The picture must be more than one and a half times as wide as high: 512 by 256 counts,
        // 384 by 256 does not. The white fallback does not take part in this test.
        if (own && own->height > 0 && float(own->width) > 1.5f * float(own->height) && Key->TypeIndex == 0)
            material.type |= kWideLeafMaterial;
    }
    auto* mesh = new ModelMesh;
    const int vc = int(level.Vertices.size()), ic = int(level.Indices.size());
    // Levels 0 and 1 carry sway data. Level 2 carries tangents instead and no sway, so it stands
    // still.
    if (j < 2) {
        ModelMesh::SetGeometry(*mesh, level.Vertices.data(), level.Indices.data(), nullptr, vc, ic, material,
                               level.Sway.data());
    } else {
        std::vector<uint32_t> tangents(size_t(vc), 0u);
        ComputeTangents(tangents.data(), level.Vertices.data(), level.Indices.data(), vc, ic,
                        material.TextureRows());
        ModelMesh::SetGeometry(*mesh, level.Vertices.data(), level.Indices.data(), tangents.data(), vc, ic, material);
    }
    return mesh;
}

// ---- Nodes ----

HDTreeNode::HDTreeNode(HDTreeBuilder& builder, int level, bool isEnd, int sides, int lastLod)
    : Level(level), IsEnd(isEnd), Sides(sides), LastLod(lastLod), m_builder(builder)
{
}

// Shapes this branch and then everything that grows from it. t is its place along the parent, 0 to
// 1, and parentPos the parent's own t. b scales the diameter; a negative b marks a scale already
// worked out by SpawnChildren for a branch that continues its parent, so its size is used as it
// is.
void HDTreeNode::Grow(const Mat4& frame, int group, float t, float parentPos, uint32_t seed, bool boughLine, float b)
{
    HDTreeStyle& style = m_builder.Style();
    HDTreeLevel& L = style.Levels[size_t(Level)];
    RandomSeed = seed;
    if (b < 0.0f) {
        b = std::fabs(b);
    } else if (L.AutoScaleDiam && Level > 0) {
        HDTreeLevel& P = style.Levels[size_t(Level - 1)];
        // Boughs on a trunk are measured against the trunk's diameter a fifth of the way up, so a
        // flared foot does not make the others look thin.
        const float c = Level == 1 ? 0.2f : 0.0f;
        const float at = P.Diam.Eval(c, false, true);
        const float here = std::max(P.Diam.Eval(std::max(t, c), false, true), 0.1f);
        // The branch shrinks as its parent tapers. With b = 1, a parent diameter of 10 at the
        // reference point and 4 at t, the scale is 0.4. It is held to 1, so a parent that swells
        // does not enlarge the child.
        b = at > 0.0f ? std::min(b * here / at, 1.0f) : std::min(b, 1.0f);
    }
    // Must come before the spawning below: it fills Centreline and UpLine, which children are
    // placed along, and settles LastLod, which they inherit.
    BuildCentreline(frame, group, L, t, parentPos, b);
    const Mat4 world = Mul(frame, m_builder.Groups()[size_t(group)]);
    for (const Vec3& p : Centreline)
        Box3Extend(Bounds, PointThrough(p, world));
    const float len = PolylineLength(Centreline.data(), int(Centreline.size()), false);
    const float upLen = PolylineLength(UpLine.data(), int(UpLine.size()), false);
    if (Level < 3 && L.Children.Add)
        SpawnChildren(frame, group, L, L.Children, len, upLen, nullptr, seed, boughLine, t, b);
    // Level 3 carries leaves instead of branches. SpawnChildren restarts from the seed it is
    // given, so enabling one layer does not shift the random draws of another.
    if (Level == 3)
        for (HDTreeFoliage& layer : style.Foliage)
            if (layer.Enabled)
                SpawnChildren(frame, group, L, layer.Placement, len, upLen, &layer, seed, boughLine, t, b);
}

// Steps from the origin along local z, recording position, direction, up and diameter at each
// point and then bending the direction by curl, crookedness and gravity. The line stays in the
// node's own space; only the finished tube frames are taken to the world.
void HDTreeNode::BuildCentreline(const Mat4& frame, int group, const HDTreeLevel& constLevel, float t, float parentPos,
                                 float b)
{
    HDTreeLevel& L = const_cast<HDTreeLevel&>(constLevel);
    HDTreeStyle& style = m_builder.Style();
    // The length depends on two places: where this branch sits on its parent, and where that
    // parent sits on its own. LenScale is a percentage.
    const float lenScale = L.LenScale.Eval(parentPos);
    const float length = L.Len.Eval(t) * lenScale / 100.0f;
    const bool curved = L.Curl.MaxAbs() > 1e-5f || L.Crookedness.MaxAbs() > 0.01f || L.Gravity.MaxAbs() > 0.01f;
    const float step = curved ? 3.0f : 6.0f;
    const int minimum = curved ? 4 : 2;
    // A bent branch gets a point about every 3 units, a straight one every 6: 30 units give 11
    // points or 6. The minimum keeps n - 1 above zero for the divisions below.
    const int n = std::max(int(std::lround(length / step)) + 1, minimum);
    const float segment = length / float(n - 1);
    const Mat4 world = Mul(frame, m_builder.Groups()[size_t(group)]);
    Mat4 inverse = world;
    Mat4Invert(inverse);
    Vec3 position{0, 0, 0}, direction{0, 0, 1}, up{0, 1, 0};
    Centreline.clear();
    Directions.clear();
    Diameters.clear();
    std::vector<Vec3> ups;
    for (int v = 0; v < n; ++v) {
        const float H = float(v) / float(n - 1);
        Centreline.push_back(position);
        Directions.push_back(direction);
        ups.push_back(up);
        // The floor of 0.1 keeps the ring from collapsing to a point at the tip, and so the frames
        // below from losing their size.
        Diameters.push_back(std::max(b * L.Diam.Eval(H), 0.1f));
        const float crook = L.Crookedness.Eval(H) / 100.0f;
        // With LocalCurl the curve is read along this branch; without it, one value is read at the
        // branch's place on the parent and applied along the whole length.
        const float curl = L.Curl.Eval(L.LocalCurl ? H : t) * kDegree;
        Mat4 F;
        Mat4Orient(F, {0, 0, 0}, direction, up);
        // The three draws are made even when crookedness is zero, so the number of draws per point
        // does not depend on that setting.
        const float rx = RawDraw();
        const float ry = RawDraw();
        const float rz = RawDraw();
        Mat4 Q = kIdentityMatrix;
        // Curl is spread over the segments, so the total bend does not depend on the number of
        // points: 90 degrees over 10 segments is 9 each. The random part runs up to 30 degrees
        // either way, scaled by crookedness and by H, so the root is steady and the tip wanders
        // most.
        Mat4RotateX(Q, curl / float(n - 1) + H * crook * (60.0f * rx / 32767.0f - 30.0f) * kDegree);
        Mat4RotateY(Q, H * crook * (60.0f * ry / 32767.0f - 30.0f) * kDegree);
        Mat4RotateZ(Q, H * crook * (60.0f * rz / 32767.0f - 30.0f) * kDegree);
        // Q acts first, so the bend is made in the branch's own frame and builds on all the bends
        // before it.
        const Mat4 QF = Mul(Q, F);
        direction = Normalized(DirectionThrough({0, 0, 1}, QF));
        up = Normalized(DirectionThrough({0, 1, 0}, QF));
        const float gv = L.Gravity.Eval(L.LocalGravity ? H : t) / -100.0f;
        // The pull rises faster than the setting. Gravity 10 gives 0.1 and gravity 100 gives about
        // 3.16 in size; positive settings come out negative here and pull down.
        const float g = Sign(gv) * std::pow(10.0f * std::fabs(gv), 1.5f) / 10.0f;
        if (std::fabs(g) >= 0.01f) {
            const float s = g < -1e-5f ? -1.0f : (g > 1e-5f ? 1.0f : 0.0f);
            Vec3 dirW = Normalized(DirectionThrough(direction, world));
            Vec3 upW = Normalized(DirectionThrough(up, world));
            float angle = std::acos(std::clamp(s * dirW.y, -1.0f, 1.0f));
            if (angle >= kDegree) {
                // 0.1396 radians is 8 degrees, so a pull of 0.1 turns at most 0.8 degrees per
                // point and 3.16 about 25. The remaining angle is the other limit, which stops the
                // branch from swinging past the vertical.
                angle = std::min(angle, std::fabs(g) * 0.13962634f);
                Vec3 axis = Cross(dirW, {0, s, 0});
                // Close to the vertical line the cross product is too short to give a reliable
                // axis. The branch itself then serves as the axis, which leaves its direction
                // alone.
                if (Length(axis) < 0.1f)
                    axis = dirW;
                Vec3Normalize(axis);
                dirW = TurnTowards(dirW, axis, angle, {0, s, 0}, &upW);
                // Gravity is worked out in world space because down is only known there; the
                // results return to the space in which the line is built.
                direction = Normalized(DirectionThrough(dirW, inverse));
                up = Normalized(DirectionThrough(upW, inverse));
            }
        }
        position += direction * segment;
    }
    // Points on the straight run of both the centre line and its offset go; the per-point lists
    // lose the same entries.
    std::vector<Vec3> offset(Centreline.size());
    // The offset line lies one diameter out along up, so a taper or a twist shows as a bend there
    // and keeps its points even where the centre line is straight.
    for (size_t v = 0; v < Centreline.size(); ++v)
        offset[v] = Centreline[v] + ups[v] * Diameters[v];
    std::vector<int32_t> removed;
    std::vector<Vec3> kept = Centreline;
    SimplifyPolylineTo(kept, offset, false, &removed, 0.35f);
    // Erasing from the highest index down leaves the indices still to be erased valid.
    std::sort(removed.begin(), removed.end(), std::greater<int32_t>());
    for (int32_t r : removed)
        if (r >= 0 && size_t(r) < Centreline.size()) {
            Centreline.erase(Centreline.begin() + r);
            Directions.erase(Directions.begin() + r);
            ups.erase(ups.begin() + r);
            Diameters.erase(Diameters.begin() + r);
        }
    UpLine.clear();
    float maxDiam = 0.0f;
    for (size_t v = 0; v < Centreline.size(); ++v) {
        // A parallel line one unit away along up. SpawnChildren walks it beside the centre line
        // and recovers the up direction from the difference.
        UpLine.push_back(Centreline[v] + ups[v]);
        maxDiam = std::max(maxDiam, Diameters[v]);
    }
    // Branches above level 3 get a tube in any case. Since diameters have a floor of 0.1, the
    // limit of 0.11 rules out twigs that are at the floor all along.
    bool tube = Level < 3 || (maxDiam >= 0.11f && !style.ExcludeTwigs);
    int sides = Sides;
    // A twig too thin for that still gets a three-sided tube if an enabled layer may hang leaves
    // on it, so leaves do not float. ExcludeTwigs overrules this.
    if (!tube && !style.ExcludeTwigs &&
        std::any_of(style.Foliage.begin(), style.Foliage.end(), [](const HDTreeFoliage& f) { return f.Enabled; })) {
        tube = true;
        sides = 3;
    }
    if (!tube)
        return;
    // Zero sides means the count follows the thickness: a diameter of 3.4 gives 5, and from about
    // 6 up it is 8.
    if (sides == 0)
        sides = std::clamp(int(std::lround(maxDiam)) + 2, 3, 8);
    // Kept for the branch that continues from the tip, whose first ring must have as many sides as
    // this one's last to join it.
    Sides = sides;
    std::vector<Mat4> frames;
    frames.reserve(Centreline.size());
    for (size_t v = 0; v < Centreline.size(); ++v) {
        Mat4 orient;
        Mat4Orient(orient, Centreline[v], Centreline[v] + Directions[v], ups[v]);
        frames.push_back(Mul(Mul(ScaleMatrix(Diameters[v]), orient), world));
    }
    // The tube sways about its group's origin, which is also the pivot for the leaves of that
    // group.
    const Vec3 pivot = Translation(m_builder.Groups()[size_t(group)]);
    LastLod = m_builder.GetBatch(nullptr).AddTube(frames, sides, maxDiam, group, pivot, Level, LastLod);
}

// Walks the branch from the start to the end distance and puts a child at each stop: a leaf when a
// layer is given, otherwise a node of the next level. With UseEnd a further one is set on the tip.
// Both kinds share the same spacing, yaw and probability rules.
void HDTreeNode::SpawnChildren(const Mat4& frame, int group, const HDTreeLevel& parentLevel, HDTreePlacement& C,
                               float len, float upLen, HDTreeFoliage* layer, uint32_t seed, bool boughLine, float t,
                               float scale)
{
    HDTreeStyle& style = m_builder.Style();
    uint32_t s = seed;
    RandomSeed = s;
    float start = C.StartDist.Eval(t);
    const float endDist = C.EndDist.Eval(0.0f);
    C.Spacing.Eval(0.0f);
    const float end = len - endDist;
    start = std::min(start, end);
    float d = start;
    float yawSum = 0.0f;
    int count = 0;
    PolylineWalkState walk{0, 0}, upWalk{0, 0};
    Vec3 previous{0, 0, 0};
    const int childLevel = Level + 1;
    // A branch leaving a trunk opens a new group and grows from the identity, its placement being
    // held in the group matrix. Deeper branches stay in that group, so a bough sways as one piece.
    // When NewNode refuses at its limit, the child and all it would carry are left out.
    const auto makeChild = [&](const Mat4& childFrame, float childT, uint32_t childSeed, bool line, float childScale,
                               bool isEnd, int sides) {
        if (childLevel == 1) {
            const int g = m_builder.AddGroup(Mul(childFrame, m_builder.Groups()[size_t(group)]));
            if (HDTreeNode* node = m_builder.NewNode(childLevel, isEnd, sides, LastLod))
                node->Grow(kIdentityMatrix, g, childT, t, childSeed, line, childScale);
        } else if (HDTreeNode* node = m_builder.NewNode(childLevel, isEnd, sides, LastLod)) {
            node->Grow(Mul(childFrame, frame), group, childT, t, childSeed, line, childScale);
        }
    };
    while (end > start && Centreline.size() >= 2 && walk.Segment < int(Centreline.size()) - 1) {
        // Children reseed and draw while they grow, so the seed is set again at each stop. What
        // one child does then leaves the placement of the next unchanged.
        RandomSeed = s;
        Vec3 P, Q;
        PolylineWalk(Centreline, d, P, walk, false);
        // The offset line can be shorter than the centre line on the inside of a bend, so the
        // distance is held to its length.
        PolylineWalk(UpLine, std::min(d, upLen), Q, upWalk, false);
        const Vec3 U = Normalized(Q - P);
        const float tn = len > 0.0f ? d / len : 0.0f;
        const float pitch = C.Pitch.Eval(tn) * kDegree;
        const float roll = C.Roll.Eval(tn, true, false) * kDegree;
        const float yaw = C.Yaw.Eval(tn, true, false) * kDegree;
        const int clusters = int(C.Clusters.Eval(tn));
        // Yaw adds up from stop to stop, so a yaw of 90 puts children at 90, 180 and 270 degrees.
        // The sum advances even where probability skips a child.
        yawSum += yaw;
        const float spacing = C.Spacing.Eval(tn);
        Vec3 dir;
        if (count == 0) {
            // The first stop has no previous point, so the direction is probed one unit ahead. The
            // probe uses a copy of the walk state, or the real walk would move on.
            PolylineWalkState probe = walk;
            Vec3 ahead;
            PolylineWalk(Centreline, d + 1.0f, ahead, probe, false);
            dir = ahead - P;
        } else {
            dir = P - previous;
        }
        Mat4 W;
        Mat4Orient(W, P, P + dir, U);
        // Probability is a percentage: a draw of 16384 maps to 50 and is kept at 60 but not at 40.
        const bool keep = RawDraw() * 100.0f / 32767.0f <= C.Probability.Eval(tn);
        std::vector<Mat4> frames;
        if (keep && clusters < 2) {
            Mat4 G = kIdentityMatrix;
            float finalYaw;
            if (C.YawSymmetry) {
                Mat4RotateZ(G, roll);
                if (Level == 0) {
                    Mat4RotateX(G, kHalfPi - pitch);
                    finalYaw = yawSum;
                } else {
                    // Above the trunk, symmetric children alternate between the two sides: even
                    // stops turn 90 degrees one way, odd stops the other, with pitch and yaw
                    // mirrored.
                    const bool even = count % 2 == 0;
                    Mat4RotateY(G, even ? kHalfPi : -kHalfPi);
                    Mat4RotateY(G, even ? -pitch : pitch);
                    finalYaw = even ? -yaw : yaw;
                }
            } else {
                Mat4RotateZ(G, roll + kPi);
                Mat4RotateX(G, pitch - kHalfPi);
                finalYaw = -yawSum;
            }
            Mat4RotateZ(G, finalYaw);
            frames.push_back(Mul(G, W));
        } else if (keep) {
            for (int k = 0; k < clusters; ++k) {
                // A cluster is spread evenly around the branch: three children stand 120 degrees
                // apart, all turned by the running yaw. The first has the same pose as a single
                // child without symmetry.
                const float a = yawSum + float(k) * 2.0f * kPi / float(clusters);
                Mat4 G = kIdentityMatrix;
                Mat4RotateZ(G, roll + kPi);
                Mat4RotateX(G, pitch - kHalfPi);
                Mat4RotateZ(G, -a);
                frames.push_back(Mul(G, W));
            }
        }
        for (const Mat4& f : frames) {
            if (layer)
                PlaceLeaf(*layer, Mul(f, frame), group, tn, false);
            else
                makeChild(f, tn, s, Level == 0 ? boughLine : false, scale, false, IsEnd ? Sides : 0);
        }
        previous = P;
        d += spacing;
        // The step is taken for skipped stops too, so lowering the probability removes children
        // without reseeding the ones that remain.
        s += 68781427u;
        ++count;
        if (d >= end)
            break;
    }
    RandomSeed = s;
    if (!C.UseEnd || Centreline.size() < 2)
        return;
    const bool keep = RawDraw() * 100.0f / 32767.0f <= C.Probability.Eval(1.0f);
    if (!keep)
        return;
    const float roll = C.Roll.Eval(1.0f, true, false) * kDegree;
    const float pitch = C.Pitch.Eval(1.0f) * kDegree;
    const Vec3 P = Centreline.back();
    // The tip carries on in the direction of the last segment.
    const Vec3 before = Centreline[Centreline.size() - 2];
    Mat4 W;
    Mat4Orient(W, P, P + Normalized(P - before), Normalized(UpLine.back() - P));
    if (std::fabs(roll) >= 1e-5f) {
        Mat4 r = kIdentityMatrix;
        Mat4RotateZ(r, roll);
        W = Mul(r, W);
    }
    if (layer) {
        // Only layers with Attach 2 are pitched at the tip. Those with Attach 3 sit just on tips
        // of the bough line, the other kinds on any tip that PlaceLeaf allows.
        if (std::fabs(pitch) >= 1e-5f && layer->Attach == 2)
            W = Mul(RotationX(-pitch), W);
        if (boughLine || layer->Attach != 3)
            PlaceLeaf(*layer, Mul(W, frame), group, 1.0f, true);
        return;
    }
    HDTreeLevel& child = style.Levels[size_t(childLevel)];
    float childScale = scale;
    if (child.AutoScaleDiam) {
        // Makes the continuing branch start as thick as this one ends. If the tip is 2 thick at a
        // scale of 0.5 and the child's curve starts at 4, the scale is 1 / 4. It is passed as
        // -0.25 so that Grow takes it without scaling again.
        float v = const_cast<HDTreeLevel&>(parentLevel).Diam.Eval(1.0f);
        if (parentLevel.AutoScaleDiam)
            v *= scale;
        const float base = child.Diam.Eval(0.0f);
        childScale = -(base != 0.0f ? v / base : v);
    }
    makeChild(W, 1.0f, s, boughLine, childScale, true, Sides);
}

// Sizes a leaf, lets gravity turn it and stores it with its node. Attach 0 refuses tips, 2 and 3
// refuse places along the branch, and other values take both. The leaf is counted after these
// tests, so refused ones do not use up the limit.
void HDTreeNode::PlaceLeaf(HDTreeFoliage& Y, const Mat4& M0, int group, float t, bool atEnd)
{
    if (!Y.Enabled)
        return;
    if (Y.Attach == 0 && atEnd)
        return;
    if ((Y.Attach == 2 || Y.Attach == 3) && !atEnd)
        return;
    if (!m_builder.CountLeaf())
        return;
    const float curl = Y.CurlAngle.Eval(t) * kDegree;
    const LeafForm* form = TheLeafFormLibrary().FindForm(Y.TypeIndex, Y.Curl, curl, nullptr);
    // Leaf forms differ in size, so the form's longest side is divided out: a size of 6 on a form
    // 12 across gives a scale of 0.5. Forms smaller than one unit are treated as one unit.
    float extent = 1.0f;
    if (form && !Box3IsEmpty(form->Bounds))
        extent = std::max({form->Bounds.maxX - form->Bounds.minX, form->Bounds.maxY - form->Bounds.minY,
                           form->Bounds.maxZ - form->Bounds.minZ, 1.0f});
    Mat4 M = Mul(ScaleMatrix(Y.Size.Eval(t) / extent), M0);
    const float gv = -Y.Gravity.Eval(t) / 100.0f;
    if (std::fabs(gv) >= 0.01f) {
        const float c = std::clamp(gv, -1.0f, 1.0f);
        const float s = std::fabs(c) < 1e-5f ? 0.0f : Sign(c);
        // The vertical is brought into the leaf's space, where its z component is directly the
        // cosine of the angle to the leaf's own z, and the axis below is z cross v.
        Mat4 inverse = Mul(M, m_builder.Groups()[size_t(group)]);
        Mat4Invert(inverse);
        const Vec3 v = Normalized(DirectionThrough({0, s, 0}, inverse));
        const float angle = std::acos(std::clamp(v.z, -1.0f, 1.0f));
        if (angle >= kDegree) {
            Vec3 axis{-v.y, v.x, 0};
            if (Length(axis) < 0.1f)
                axis = {0, 0, 1};
            Vec3Normalize(axis);
            // The leaf's own z turns towards the vertical by the fraction.
            const float turn = std::min(std::fabs(gv), 1.0f) * angle;
            Mat4 r = kIdentityMatrix;
            Mat4RotateAxis(r, axis, turn);
            if (Dot(DirectionThrough({0, 0, 1}, r), v) < std::cos(angle)) {
                r = kIdentityMatrix;
                Mat4RotateAxis(r, axis, -turn);
            }
            M = Mul(r, M);
        }
    }
    // The layer is kept by address, and GetBatch later finds the batch by that address, so the
    // style's foliage list must not be resized while leaves are waiting. The curl is stored so
    // that AddLeaf asks for the same bent form that was measured here.
    Leaves.push_back({&Y, M, group, atEnd, curl});
}

// Reduces leaves that nearly coincide to one. Each pass takes the first remaining leaf and gathers
// those within 0.2 units per axis and 20 degrees per angle of it. Closeness is measured to that
// first leaf alone, so a long chain of near neighbours does not melt into one.
void HDTreeNode::ThinLeaves()
{
    struct Pose
    {
        Vec3 position;
        Vec3 angles;
    };
    std::vector<Pose> poses;
    poses.reserve(Leaves.size());
    for (const HDTreeLeaf& leaf : Leaves) {
        Pose p{};
        // The poses are compared before the group matrix is applied, which suffices because the
        // leaves of one node share their group.
        Mat4Decompose(leaf.Matrix, p.angles, &p.position);
        poses.push_back(p);
    }
    std::vector<size_t> remaining(Leaves.size());
    for (size_t i = 0; i < remaining.size(); ++i)
        remaining[i] = i;
    std::vector<HDTreeLeaf> result;
    const float limit = 20.0f;
    while (!remaining.empty()) {
        const Pose& first = poses[remaining[0]];
        std::vector<size_t> members{remaining[0]}, rest;
        for (size_t k = 1; k < remaining.size(); ++k) {
            const Pose& q = poses[remaining[k]];
            const bool near = std::fabs(q.position.x - first.position.x) < 0.2f &&
                              std::fabs(q.position.y - first.position.y) < 0.2f &&
                              std::fabs(q.position.z - first.position.z) < 0.2f;
            const bool alike = AngleGap(q.angles.x / kDegree, first.angles.x / kDegree) < limit &&
                               AngleGap(q.angles.y / kDegree, first.angles.y / kDegree) < limit &&
                               AngleGap(q.angles.z / kDegree, first.angles.z / kDegree) < limit;
            if (near && alike)
                members.push_back(remaining[k]);
            else
                rest.push_back(remaining[k]);
        }
        // Which leaf survives is random, and the draw is made for a lone leaf too. The clamp
        // guards the index at both ends.
        const int pick = RandomInt(int(members.size()) - 1);
        result.push_back(Leaves[members[size_t(std::clamp(pick, 0, int(members.size()) - 1))]]);
        // The first leaf is gone from the rest on each pass, so the loop ends.
        remaining = std::move(rest);
    }
    Leaves = std::move(result);
}

// Turns the leaf's y axis by a share of its angle to the sun, both set by height in the tree. It
// needs the top of the finished tree, so it cannot run while branches are still growing.
void HDTreeNode::TurnLeafToSun(HDTreeLeaf& leaf, float treeTop)
{
    HDTreeFoliage& Y = *const_cast<HDTreeFoliage*>(leaf.Layer);
    const Mat4 W = Mul(leaf.Matrix, m_builder.Groups()[size_t(leaf.Group)]);
    const float e = treeTop > 0.0f ? std::clamp(W.m[13] / treeTop, 0.0f, 1.0f) : 0.0f;
    const float strength = Y.SunAngleStrength.Eval(e) / 100.0f;
    if (strength <= 1e-5f)
        return;
    const float elevation = Y.SunAngle.Eval(e) * kDegree;
    const Vec3 flat{W.m[12], 0, W.m[14]};
    // Leaves face outward from the tree's vertical axis; within 0.1 units of it no outward
    // direction exists and the heading is 0.
    const float heading = Length(flat) > 0.1f ? HeadingAngle(flat) + kHalfPi : 0.0f;
    Mat4 r = kIdentityMatrix;
    Mat4RotateX(r, -elevation);
    Mat4RotateY(r, heading);
    Vec3 sun = DirectionThrough({0, 0, 1}, r);
    // A sun below the horizon is lifted onto it.
    if (sun.y < 0.0f)
        sun.y = 0.0f;
    Vec3Normalize(sun);
    // Into the leaf's space by the transpose of W's rotation, its rows made unit first.
    Vec3 rows[3] = {Normalized({W.m[0], W.m[1], W.m[2]}), Normalized({W.m[4], W.m[5], W.m[6]}),
                    Normalized({W.m[8], W.m[9], W.m[10]})};
    sun = Normalized({Dot(sun, rows[0]), Dot(sun, rows[1]), Dot(sun, rows[2])});
    // This axis is square to both the leaf's y and the sun. When those two are almost in line it
    // vanishes, and the leaf's z takes its place; leaves at a tip use z in any case, so they roll
    // about their length.
    Vec3 axis{-sun.z, 0, sun.x};
    if (leaf.AtEnd || Length(axis) < 0.1f)
        axis = sun.x >= 0.0f ? Vec3{0, 0, 1} : Vec3{0, 0, -1};
    Vec3Normalize(axis);
    // The turn is a share of the full angle: a sun 80 degrees from the leaf's y at half strength
    // gives 40.
    const float angle = strength * std::acos(std::clamp(sun.y, -1.0f, 1.0f));
    // The leaf's y axis turns towards the sun by the fraction.
    Mat4 turn = kIdentityMatrix;
    Mat4RotateAxis(turn, -axis, angle);
    const Vec3 y = DirectionThrough({0, 1, 0}, turn);
    if (Dot(y, sun) < std::cos(angle) - 1e-4f) {
        turn = kIdentityMatrix;
        Mat4RotateAxis(turn, axis, angle);
    }
    leaf.Matrix = Mul(turn, leaf.Matrix);
}

// ---- The builder ----

HDTreeBuilder::HDTreeBuilder(std::shared_ptr<HDTreeSeed> seed, HDTreeStyle style)
    : m_seed(std::move(seed)), m_style(std::move(style))
{
}

HDTreeBuilder::~HDTreeBuilder() = default;

int HDTreeBuilder::AddGroup(const Mat4& matrix)
{
    m_groups.push_back(matrix);
    return int(m_groups.size()) - 1;
}

// Finds the batch of a foliage layer by address, or creates it; null stands for the bark.
// PrepareToGrow has to run before the first call if the batch is to receive the white picture.
HDTreeBatch& HDTreeBuilder::GetBatch(const HDTreeFoliage* layer)
{
    for (auto& batch : m_batches)
        if (batch->Key == layer)
            return *batch;
    // The bark keeps -1 and so sorts ahead of all layers in Grow.
    int index = -1;
    for (size_t i = 0; i < m_style.Foliage.size(); ++i)
        if (&m_style.Foliage[i] == layer)
            index = int(i);
    m_batches.push_back(std::make_unique<HDTreeBatch>(layer, index));
    m_batches.back()->White = m_white;
    return *m_batches.back();
}

// The builder owns the node through a pointer of its own, so a parent stays in place while its
// children lengthen the list. Null means the limit is reached; the log gets one line, however many
// branches are refused after that.
HDTreeNode* HDTreeBuilder::NewNode(int level, bool isEnd, int sides, int lastLod)
{
    const size_t limit = std::min(NodeLimit, kMaxNodes);
    if (m_nodes.size() >= limit) {
        if (!m_nodeLimitLogged)
            Log("%ls: the tree stops growing at %zu branches", m_seed ? m_seed->Name.c_str() : L"", limit);
        m_nodeLimitLogged = true;
        return nullptr;
    }
    m_nodes.push_back(std::make_unique<HDTreeNode>(*this, level, isEnd, sides, lastLod));
    return m_nodes.back().get();
}

// Counts leaves as they are placed, before thinning, because the limit is there to bound the list
// that growth builds up.
bool HDTreeBuilder::CountLeaf()
{
    const size_t limit = std::min(LeafLimit, kMaxLeaves);
    if (LeavesBeforeThinning >= limit) {
        if (!m_leafLimitLogged)
            Log("%ls: the tree stops growing at %zu leaves", m_seed ? m_seed->Name.c_str() : L"", limit);
        m_leafLimitLogged = true;
        return false;
    }
    ++LeavesBeforeThinning;
    return true;
}

void HDTreeBuilder::GrowSkeleton()
{
    m_nodes.clear();
    LeafCount = 0;
    LeavesBeforeThinning = 0;
    float yawSum = 0.0f;
    const int trunks = std::clamp(m_style.NumTrunks, 1, HDTreeStyle::kMaxTrunks);
    for (int i = 0; i < trunks; ++i) {
        // Trunks start from seeds 200 apart, so adding a trunk leaves the starting seeds of the
        // others as they were.
        const uint32_t seed = m_style.Seed + 200u * uint32_t(i);
        RandomSeed = seed;
        // Spreads the trunks over 0 to 1 for reading the curves: three trunks give 0, 0.5 and 1, a
        // single one gives 0.
        const float d = float(i) / float(std::max(trunks - 1, 1));
        yawSum += m_style.TrunkYaw.Eval(d) * kDegree;
        const float pitch = m_style.TrunkPitch.Eval(d) * kDegree;
        const float spacing = m_style.TrunkSpacing.Eval(d);
        const float roll = m_style.TrunkRoll.Eval(d) * kDegree;
        float s = trunks == 1 ? 0.0f : spacing;
        // 0.0873 radians is 5 degrees. Trunks that near to upright would stand inside one another,
        // so all but the first keep at least 3 units from the centre; a single trunk stands on it.
        if (s < 3.0f && std::fabs(pitch) < 0.08726646f && i > 0)
            s = 3.0f;
        // Order matters: the trunk is rolled about its length, tipped up from z, moved out along
        // z, and then swung around the vertical, which carries the offset round with it.
        Mat4 g = kIdentityMatrix;
        Mat4RotateZ(g, roll);
        Mat4RotateX(g, pitch - kHalfPi);
        Mat4Translate(g, 0, 0, s);
        Mat4RotateY(g, yawSum);
        const int group = AddGroup(g);
        // A last level of 3 lies beyond the coarsest, so a trunk starts with no cut-off to pass
        // on.
        if (HDTreeNode* trunk = NewNode(0, false, 0, 3))
            trunk->Grow(kIdentityMatrix, group, d, 0.0f, seed, true, 1.0f);
    }
    // The height is taken over all nodes before the first leaf is turned.
    float top = 0.0f;
    for (const auto& node : m_nodes)
        if (!Box3IsEmpty(node->Bounds))
            top = std::max(top, node->Bounds.maxY);
    for (const auto& node : m_nodes) {
        node->ThinLeaves();
        for (HDTreeLeaf& leaf : node->Leaves) {
            node->TurnLeafToSun(leaf, top);
            // From here the leaf lives in its batch as finished world geometry; LeafCount
            // therefore counts leaves after thinning.
            GetBatch(leaf.Layer).AddLeaf(Mul(leaf.Matrix, m_groups[size_t(leaf.Group)]), leaf.CurlAngle, leaf.Group,
                                         Translation(m_groups[size_t(leaf.Group)]));
            ++LeafCount;
        }
    }
    if (!KeepNodes)
        m_nodes.clear();
}

std::wstring HDTreeBuilder::CachePath(int age) const
{
    const std::wstring folder = ThePlantHost().TreeCacheFolder();
    const std::wstring title = m_seed ? GetFileTitle(StripPathOptions(m_seed->Name)) : std::wstring(L"tree");
    wchar_t tail[64];
    // A seed titled Oak at age 24 with Seasons 8 gives Oak_24_8_7.tmp.
    std::swprintf(tail, 64, L"_%d_%d_%d.tmp", age, int(m_style.Seasons), 7);
    return folder + title + tail;
}

// Identifies the file and the generator behind a cached tree. A change in the growth code needs a
// new kHDTreeGeneratorVersion, or trees grown the old way still match and are read.
std::wstring HDTreeBuilder::KeyText() const
{
    std::wostringstream text;
    text << L"Path=" << (m_seed ? m_seed->SourcePath : std::wstring()) << L"\n"
         << L"Size=" << (m_seed ? m_seed->FileSize : 0) << L"\n"
         << L"Time=" << (m_seed ? m_seed->FileTime : 0) << L"\n"
         << L"Generator=" << kHDTreeGeneratorVersion << L"\n";
    return text.str();
}

bool HDTreeBuilder::CacheKeyMatches(const std::wstring& path) const
{
    // The name alone does not say which file of that title grew the tree, nor whether it has
    // changed since: the key beside it does.
    std::ifstream in(NativePath(ResolvePath(path + L".key")), std::ios::binary);
    if (!in)
        return false;
    std::string key(65536, '\0');
    in.read(key.data(), std::streamsize(key.size()));
    // The string is cut to the bytes really read, since the comparison is exact and the padding
    // would spoil it.
    key.resize(size_t(in.gcount()));
    const std::wstring wanted = KeyText();
    return key == std::string(WideToUtf8(wanted));
}

// Tests the key alone; the model beside it can still fail to read, in which case BuildModel grows
// the tree.
bool HDTreeBuilder::HasCache(int age) const
{
    return !ThePlantHost().TreeCacheFolder().empty() && CacheKeyMatches(CachePath(age));
}

bool HDTreeBuilder::ReadCache(const std::wstring& path, Model& model) const
{
    if (!CacheKeyMatches(path))
        return false;
    std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw, 1ull << 31);
    if (!file)
        return false;
    model.ResetParts();
    // BuildModel adds one part per detail level, so fewer than three children means an unusable
    // file. The parts are cleared again to leave nothing half read in the model.
    if (!model.Read(*file, nullptr) || !model.Root() || model.Root()->children.Count() < 3) {
        model.ResetParts();
        return false;
    }
    return true;
}

void HDTreeBuilder::WriteCache(const std::wstring& path, const Model& model) const
{
    CreateFolderTree(path);
    const std::string key = WideToUtf8(KeyText());
    const std::filesystem::path keyPath = NativePath(ResolvePath(path + L".key"));
    std::error_code ignored;
    // The key goes first: a model without its key is never read, and a model with an old key is
    // grown again.
    std::filesystem::remove(keyPath, ignored);
    // The key is written last, after the model has succeeded, so its presence vouches for a
    // finished file. If either write fails, both files are removed.
    if (!model.WriteFile(path, nullptr) || !WriteFileAtomically(keyPath, key.data(), key.size())) {
        Log("Error writing %ls", path.c_str());
        std::filesystem::remove(NativePath(ResolvePath(path)), ignored);
        std::filesystem::remove(keyPath, ignored);
        return;
    }
    Log("%ls written successfully", path.c_str());
}

// Returns the tree from the cache if its key matches, otherwise grows and stores it; Grew tells
// which. The age only names the cache file, as the style was fixed when the builder was made, so
// it must be the age that style was picked for.
std::shared_ptr<Model> HDTreeBuilder::BuildModel(int age)
{
    Grew = false;
    const std::wstring folder = ThePlantHost().TreeCacheFolder();
    const std::wstring path = CachePath(age);
    auto model = std::make_shared<Model>(L"hdtree");
    model->ResetParts();
    if (!folder.empty() && ReadCache(path, *model)) {
        // Both paths end with these two calls, whether the parts were read or built.
        model->MarkChanged();
        model->SetupLod();
        return model;
    }
    model->ResetParts();
    Grew = true;
    // Does nothing if the builder was grown beforehand, as one passed through OfferGrownHDTree can
    // be.
    Grow();
    static constexpr uint32_t kLevelFlags[3] = {Part::Level0, Part::Level1, Part::Level2};
    for (int j = 0; j < 3; ++j) {
        auto* part = new Part(L"lod" + std::to_wstring(j), model.get());
        part->flags |= kLevelFlags[j];
        for (const auto& batch : m_batches)
            if (ModelMesh* mesh = batch->CreateMesh(m_style, j))
                part->meshes.Add(mesh);
        // The part is added even when no batch had a mesh for it, because ReadCache expects all
        // three.
        model->Root()->AddChild(part);
    }
    model->MarkChanged();
    model->SetupLod();
    if (!folder.empty())
        WriteCache(path, *model);
    return model;
}

// Runs once per builder; a second call returns at once, as growing again would add the geometry
// twice. RandomSeed is restored at the end, so growing a tree does not change the random numbers
// drawn elsewhere.
void HDTreeBuilder::Grow()
{
    if (m_grown)
        return;
    m_grown = true;
    const uint32_t saved = RandomSeed;
    GrowSkeleton();
    // Batches arise in the order their first leaf or tube appears. Sorting puts the bark first and
    // the layers in style order, which makes the mesh order independent of that.
    std::stable_sort(m_batches.begin(), m_batches.end(),
                     [](const auto& a, const auto& b) { return a->LayerIndex < b->LayerIndex; });
    for (auto& batch : m_batches)
        batch->ReorderVertices();
    RandomSeed = saved;
}

// Fetches the pictures that growth will read. It belongs before Grow, since batches copy m_white
// when they are created.
void HDTreeBuilder::PrepareToGrow()
{
    m_white = WhitePicture();
    LeafFormLibrary& library = TheLeafFormLibrary();
    library.PrepareLeafPicture(m_white);
    for (const HDTreeFoliage& layer : m_style.Foliage)
        if (layer.Enabled)
            library.PrepareLeafPicture(layer.GetPicture());
}

// ---- Falling leaves ----

std::shared_ptr<Model> HDTreeFoliage::GetFallingLeafModel()
{
    // The model is built once and kept in the layer.
    if (FallingLeaf)
        return FallingLeaf;
    LeafFormLibrary& library = TheLeafFormLibrary();
    library.Load();
    const float curl = CurlAngle.Eval(0.5f) * kDegree;
    const LeafForm* form = library.FindForm(TypeIndex, Curl, curl, nullptr);
    float extent = 1.0f;
    if (form && !Box3IsEmpty(form->Bounds))
        extent = std::max({form->Bounds.maxX - form->Bounds.minX, form->Bounds.maxY - form->Bounds.minY,
                           form->Bounds.maxZ - form->Bounds.minZ, 1.0f});
    const float size = Size.Eval(1.0f);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vec3 pivot{0, 0, 0};
    bool stemless = false;
    Texture* picture = GetPicture();
    library.GetLeafMesh(TypeIndex, Curl, curl, picture, vertices, indices, &pivot, &stemless);
    if (vertices.empty() || indices.size() < 3)
        return nullptr;
    if (stemless) {
        Mat4 r = kIdentityMatrix;
        Mat4Translate(r, -pivot.x, -pivot.y, -pivot.z);
        // The result is not needed: the call moves RandomSeed on, and one bit of it decides
        // whether the stemless leaf lies on its face or its back. The turn is about the pivot,
        // hence the two translations.
        RandomInt(32767);
        Mat4RotateX(r, (RandomSeed & 0x10000u) ? -kHalfPi : kHalfPi);
        Mat4Translate(r, pivot.x, pivot.y, pivot.z);
        for (MeshVertex& v : vertices) {
            v.position = PointThrough(v.position, r);
            v.normal = Normalized(DirectionThrough(v.normal, r));
        }
    }
    float lowest = kNone;
    for (MeshVertex& v : vertices) {
        v.position *= size / extent;
        lowest = std::min(lowest, v.position.y);
    }
    // Sets the lowest vertex at a height of 0.5: with the lowest at -1.2, the leaf is raised by
    // 1.7.
    for (MeshVertex& v : vertices)
        v.position.y += 0.5f - lowest;
    Material material;
    material.SetShader(MeshShader);
    material.SetColor(1, 1, 1, 1);
    material.SetColorTexture(picture ? picture : WhitePicture());
    material.LoadBumpTexture();
    static uint32_t counter = 0;
    auto model = std::make_shared<Model>(L"Leaf" + std::to_wstring(++counter));
    model->ResetParts();
    if (ModelMesh* mesh = CreateModelMesh(material, indices, vertices, false))
        model->Root()->meshes.Add(mesh);
    model->MarkChanged();
    FallingLeaf = model;
    return FallingLeaf;
}

// ---- Variants ----

int HDTreeVariantAge(int age)
{
    // Ages go to the nearest 24 months so that few variants are grown: 35 gives 24, 36 gives 48.
    // Anything below 12 rounds to 0 and uses 3 instead.
    const int rounded = int(std::lround(double(age) / 24.0)) * 24;
    return rounded == 0 ? 3 : rounded;
}

namespace {

// The builder one OfferGrownHDTree left for GetHDTreeVariant, with what it was grown for.
struct OfferedGrowth
{
    std::wstring path;
    int variantAge = 0;
    uint32_t seasons = 0;
    std::unique_ptr<HDTreeBuilder> builder;
};
// A single slot: a new offer replaces, and destroys, one that was not taken.
OfferedGrowth g_offered;

// Hands the builder over when path, variant age and seasons all match, ignoring case in the path.
// It is moved out, so a second request finds nothing; a mismatch leaves the offer in place.
std::unique_ptr<HDTreeBuilder> TakeOfferedGrowth(const std::wstring& path, int variantAge, uint32_t seasons)
{
    if (!g_offered.builder || g_offered.variantAge != variantAge || g_offered.seasons != seasons ||
        CompareNoCase(g_offered.path, path) != 0)
        return nullptr;
    return std::move(g_offered.builder);
}

} // namespace

void OfferGrownHDTree(const std::wstring& path, int age, uint32_t seasons, std::unique_ptr<HDTreeBuilder> grown)
{
    g_offered.path = path;
    // The rounded age is stored, so a request for another age of the same variant also matches.
    g_offered.variantAge = HDTreeVariantAge(age);
    g_offered.seasons = seasons;
    g_offered.builder = std::move(grown);
}

// Loads the seed and settles the style for the variant, returning null if the seed has none that
// fits. The tree is not grown yet.
std::unique_ptr<HDTreeBuilder> MakeHDTreeVariantBuilder(const std::wstring& path, int age, uint32_t seasons)
{
    std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(path);
    const int variantAge = HDTreeVariantAge(age);
    int lower = 0, upper = 0;
    float factor = 0.0f;
    if (!seed || seed->Styles.empty()) {
        Log("%ls has no tree style to grow", path.c_str());
        return nullptr;
    }
    if (!seed->PickStyles(float(variantAge), seasons, lower, upper, factor))
        return nullptr;
    HDTreeStyle style;
    if (lower == upper) {
        style.Assign(*seed->Styles[size_t(lower)]);
    } else {
        // The age lies between two styles, so a copy of the lower one is blended with the upper by
        // the factor; the seed's own styles stay unchanged.
        HDTreeStyle blend(*seed->Styles[size_t(lower)]);
        blend.Blend(*seed->Styles[size_t(lower)], *seed->Styles[size_t(upper)], factor);
        style.Assign(blend);
    }
    return std::make_unique<HDTreeBuilder>(seed, style);
}

std::shared_ptr<Model> GetHDTreeVariant(const std::wstring& path, int age, uint32_t seasons,
                                        std::vector<std::shared_ptr<Model>>* fallingLeaves)
{
    const int variantAge = HDTreeVariantAge(age);
    std::unique_ptr<HDTreeBuilder> builder = TakeOfferedGrowth(path, variantAge, seasons);
    if (!builder)
        builder = MakeHDTreeVariantBuilder(path, age, seasons);
    if (!builder)
        return nullptr;
    const std::shared_ptr<HDTreeSeed> seed = builder->Seed();
    // The pick is repeated because a builder does not keep the two styles and the factor, which
    // the falling leaves below need.
    int lower = 0, upper = 0;
    float factor = 0.0f;
    if (!seed || !seed->PickStyles(float(variantAge), seasons, lower, upper, factor))
        return nullptr;
    std::shared_ptr<Model> model = builder->BuildModel(variantAge);
    if (fallingLeaves && (seasons & 8) != 0)
        for (HDTreeFoliage& layer : seed->Styles[size_t(factor > 0.5f ? upper : lower)]->Foliage)
            if (layer.Enabled && layer.FallInWind)
                if (std::shared_ptr<Model> leaf = layer.GetFallingLeafModel())
                    fallingLeaves->push_back(leaf);
    return model;
}
