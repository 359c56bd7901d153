/*
 * Measures the pieces of a rock model, then walks a polyline and drops a scaled, turned copy of
 * one piece after another until the end is passed. Piece centres, taken as distances from the
 * model's left edge, set the spacing. The copies gather in one mesh that takes the caller's
 * picture and joins the target's root part.
 */
#include "hardscape/walls/RockBorderBuilder.h"

#include "core/BoundBox.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Polyline.h"
#include "objects/DesignHost.h"
#include "objects/ObjectMaterial.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const wchar_t* kRoughRocks = L"data\\rock\\rockborder\\rock border1.bfm";
constexpr const wchar_t* kSmoothRocks = L"data\\rock\\rockborder\\rock border2.bfm";
// The shader kind the rock mesh takes with the object's picture.
constexpr int kRockShaderKind = 44;

// A usable piece: matrix places it within the rock model, and key is the distance along x from the
// model's left edge to the piece's centre.
struct RockRecord
{
    Part* piece;
    Mat4 matrix;
    float key;
};

// p' = p * R turns +x towards (cos h, -sin h) in x-z.
Mat4 HeadingMatrix(float heading)
{
    Mat4 r = kIdentityMatrix;
    const float c = std::cos(heading), s = std::sin(heading);
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

} // namespace

void BuildRockBorder(Model* target, const ObjectMaterial& material, const std::vector<Vec3>& points, float size,
                     bool smooth, float* volume)
{
    // A size that is 0, negative or not finite becomes 0.01, so the scale stays above zero.
    const float k = std::isfinite(size) ? std::max(size, 0.01f) : 0.01f;
    // Cleared before the early returns, so a call that builds nothing reports 0.
    if (volume)
        *volume = 0.0f;
    // A single point has no direction to face and no length to walk.
    if (!target || !target->Root() || points.size() < 2)
        return;

    Model* rocks = TheDesignHost().LoadModelCopy(smooth ? kSmoothRocks : kRoughRocks);
    // The other rock model stands in when the chosen one does not load.
    if (!rocks || !(rocks->flags & Model::Loaded))
        rocks = TheDesignHost().LoadModelCopy(smooth ? kRoughRocks : kSmoothRocks);
    if (!rocks || !rocks->Root())
        return;

    const float left = rocks->GetBounds().minX;
    rocks->UpdateMatrices();

    std::vector<PartPlacement> pieces;
    rocks->Root()->FindByPrefix(L"rock", pieces, kIdentityMatrix, true);

    std::vector<RockRecord> records;
    const Material* rockMaterial = nullptr;
    for (const PartPlacement& found : pieces) {
        Part* piece = found.part;
        if (piece->meshes.Count() == 0)
            continue;
        Mat4 placed = piece->local;
        Mat4Multiply(placed, found.matrix);
        Box3 box = kEmptyBox3;
        for (const ModelMesh* mesh : piece->meshes) {
            if (!mesh->data)
                continue;
            const Box3& own = mesh->data->bounds;
            if (Box3IsEmpty(own))
                continue;
            // Turning a box moves its extremes to other corners, so all eight are transformed and
            // measured again.
            Vec3 corners[8];
            for (int i = 0; i < 8; ++i)
                corners[i] = {(i & 1) ? own.maxX : own.minX, (i & 2) ? own.maxY : own.minY,
                              (i & 4) ? own.maxZ : own.minZ};
            Mat4TransformPoints(placed, corners, 8);
            BoundBox::AddVertices(box, corners, 8);
        }
        rockMaterial = &piece->meshes[0]->material;
        if (!Box3IsEmpty(box))
            records.push_back({piece, placed, (box.minX + box.maxX) * 0.5f - left});
    }
    if (records.empty() || !rockMaterial)
        return;
    // In x order the gaps between neighbours cannot be negative; pieces with equal keys keep the
    // order they were found in.
    std::stable_sort(records.begin(), records.end(),
                     [](const RockRecord& a, const RockRecord& b) { return a.key < b.key; });

    Material finished = *rockMaterial;
    finished.SetTexture(material, kRockShaderKind);

    const float length = PolylineLength(points.data(), int(points.size()), false);
    // Size 21 gives 21 / 12 = 1.75, applied to the pieces and their spacing alike.
    const float c = k / kRockModelSize;
    const Vec3 start = {points[1].x - points[0].x, 0.0f, points[1].z - points[0].z};

    Mesh accumulated(false);
    PolylineWalkState walk{0, 0.0f};
    size_t t = 0;
    float s = c * records[0].key;
    Vec3 previous{};
    bool first = true;
    for (int placedCount = 0; placedCount < kMaxRocksPerBorder; ++placedCount) {
        Vec3 p;
        PolylineWalk(points, s, p, walk, false);
        Vec3 direction = first ? start : Vec3{p.x - previous.x, 0.0f, p.z - previous.z};
        direction.y = 0.0f;
        float heading = 0.0f;
        // Rocks at almost the same x and z give no direction and keep heading 0. acos alone cannot
        // tell +z from -z, so z picks the sign: (0, 0, 1) gives -pi/2, which HeadingMatrix turns
        // into +z.
        if (Vec3Normalize(direction) >= 1e-5f) {
            const float a = std::acos(std::clamp(direction.x, -1.0f, 1.0f));
            heading = direction.z > 0.0f ? -a : a;
        }
        const RockRecord& record = records[t];
        Mat4 m = record.matrix;
        // The order matters: the piece first gives up its own place along the model, is then
        // scaled and turned about the origin, and moves to the line last.
        Mat4Translate(m, -record.key, 0.0f, 0.0f);
        Mat4Scale(m, c, c, c);
        Mat4Multiply(m, HeadingMatrix(heading));
        Mat4Translate(m, p.x, p.y, p.z);
        for (const ModelMesh* mesh : record.piece->meshes)
            accumulated.AppendModelMesh(*mesh, &m, 0.0f);
        if (volume)
            *volume += k * k * k;

        // Tested after placing, so the first rock past the end is still laid: with length 100 and
        // stops at 15, 45, 75 and 105, four rocks are placed.
        if (s > length)
            break;
        t = (t + 1) % records.size();
        // Neighbours with keys 6 and 18 at size 21 lie 12 * 1.75 = 21 apart on the line.
        const float gap = t == 0 ? records[0].key : records[t].key - records[t - 1].key;
        // Pieces stacked at one x, or a size so small that the step vanishes in the float,
        // would never reach the end of the line.
        const float next = s + gap * c;
        if (!(next > s))
            break;
        s = next;
        previous = p;
        first = false;
    }

    if (accumulated.indices.size() < 3)
        return;
    accumulated.RemoveDegenerateTriangles();
    ModelMesh* made = CreateModelMesh(finished, accumulated.indices, accumulated.Vertices(), false);
    if (!made)
        return;
    // The root receives a transformed copy, so the mesh made here is deleted afterwards.
    target->Root()->AddMeshes({made->Transformed(kIdentityMatrix, nullptr, false)});
    DeleteModelMesh(made);
}
