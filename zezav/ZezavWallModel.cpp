#include "zezav/ZezavWallModel.h"

#include "hardscape/regions/WallBuilder.h"
#include "objects/ObjectMaterial.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kZezavWallShaderSlot = 8;

} // namespace

float ZezavTiltAngle(float persp)
{
    const float p = std::isfinite(persp) ? std::clamp(persp, 0.0f, 90.0f) : 70.0f;
    return p / 100.0f * 90.0f * 0.017453292f;
}

void ZezavLayOnTiltedGround(std::vector<Vec3>& points, float m)
{
    // Moving (x, 0, z) along y onto the plane with normal (0, cos m, sin m) gives
    // (x, -z tan m, z), a point z / cos m from the axis; turning it back by -m lays it on z.
    const float c = std::cos(m);
    for (Vec3& p : points) {
        if (c == 0.0f) {
            p = {0.0f, 0.0f, 0.0f};
            continue;
        }
        p.y = 0.0f;
        p.z = p.z / c;
    }
}

Mat4 ZezavTiltMatrix(float m)
{
    Mat4 matrix = kIdentityMatrix;
    if (m != 0.0f)
        Mat4RotateX(matrix, m);
    return matrix;
}

Box3 BuildZezavWallModel(Shape& shape, Model* model, bool closed, const ZezavWallInputs& in)
{
    shape.Rebuild(0, 0.0f);
    std::vector<Vec3> points = shape.poly.points;
    std::vector<float> heights(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const float h = points[i].y;
        // Heights a damaged design holds outside the row's range are built at its ends.
        heights[i] = std::isfinite(h) ? std::clamp(h, in.minHeight, in.maxHeight) : in.minHeight;
        points[i].y = 0.0f;
    }
    std::vector<uint8_t> corners = GetCornerFlags(shape.poly.records);
    corners.resize(points.size(), 0);
    const float m = ZezavTiltAngle(in.persp);
    ZezavLayOnTiltedGround(points, m);
    for (size_t i = 0; i < points.size(); ++i)
        points[i].y = heights[i];

    std::vector<ModelMesh*> meshes, caps;
    if (points.size() >= 2) {
        const ObjectMaterial& body = *in.body;
        const ObjectMaterial& cap = in.cap ? *in.cap : body;
        WallBuilder builder(body, body, cap);
        const float width = std::isfinite(in.width) ? std::clamp(in.width, 1.0f, 60.0f) : 2.0f;
        const int capType = in.retWall && in.useCap ? 2 : 0;
        builder.Build(width, 0.0f, meshes, caps, false, capType, points,
                      std::vector<uint8_t>(points.size(), in.retWall ? 1 : 0),
                      in.retWall ? 2.0f : 0.0f, 0.0f, nullptr, 0.0f, false, closed, corners, false);
    }
    if (!model) {
        for (ModelMesh* mesh : meshes)
            DeleteModelMesh(mesh);
        for (ModelMesh* mesh : caps)
            DeleteModelMesh(mesh);
        return kEmptyBox3;
    }
    // The photo plan draws these meshes as models: the plain mesh shader, which the plan view
    // maps to its own, in place of the builder's wall kinds that only the 3D wall views draw.
    for (std::vector<ModelMesh*>* list : {&meshes, &caps})
        for (ModelMesh* mesh : *list)
            if (mesh)
                mesh->material.SetShader(kZezavWallShaderSlot);
    if (!model->Root())
        model->SetRoot(new Part(L"", model));
    Part* root = model->Root();
    root->meshes.DeleteAll();
    root->AddMeshes(meshes);
    // Queued in draw order, as every photo object's meshes are: the automatic key would sort the
    // wall ahead of all of them, under the pictures and accessories drawn before it.
    root->sortDepth = 0.0f;
    if (in.retWall)
        root->AddMeshes(caps);
    else
        for (ModelMesh* mesh : caps)
            DeleteModelMesh(mesh);
    const Mat4 tilt = ZezavTiltMatrix(m);
    if (!Mat4NearlyEqual(root->local, tilt, 1e-5f))
        root->local = tilt;
    model->MarkChanged();
    return model->GetBounds();
}
