#include "plants/PlantSymbol.h"

#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "core/PickQuery.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/Texture.h"

#include <cmath>
#include <vector>

PlantSymbol::PlantSymbol() = default;

PlantSymbol::~PlantSymbol()
{
    if (mesh)
        DeleteModelMesh(mesh);
}

Texture* PlantSymbol::GetTexture() const { return static_cast<Texture*>(texture.Get()); }

void PlantSymbol::Update(const Vec3& p, float d, float h, Texture* picture, const float rgba[4])
{
    texture.Reset(picture);
    for (int i = 0; i < 4; ++i)
        colour[i] = rgba[i];
    matrix = kIdentityMatrix;
    Mat4RotateX(matrix, 1.5707964f);
    Mat4Scale(matrix, d / 2.0f, 1.0f, d / 2.0f);
    Mat4RotateY(matrix, h);
    Mat4Translate(matrix, p.x, p.y, p.z);
    // The box is the square before the heading turns it: the picture is round, so the turned
    // picture still lies inside it, and the plan measures and picks the symbol by this box.
    const float half = d / 2.0f;
    bounds = {p.x - half, p.y, p.z - half, p.x + half, p.y, p.z + half};
    float left = 0, top = 0, right = 1, bottom = 1;
    if (picture && picture->logicalWidth && picture->logicalHeight && picture->width && picture->height &&
        (picture->logicalWidth < picture->width || picture->logicalHeight < picture->height)) {
        left = (1.0f - float(picture->logicalWidth) / float(picture->width)) / 2.0f;
        top = (1.0f - float(picture->logicalHeight) / float(picture->height)) / 2.0f;
        right = 1.0f - left;
        bottom = 1.0f - top;
    }
    const std::vector<MeshVertex> vertices = {
        {{-1, -1, 0}, {0, 0, -1}, left, bottom},
        {{-1, 1, 0}, {0, 0, -1}, left, top},
        {{1, 1, 0}, {0, 0, -1}, right, top},
        {{1, -1, 0}, {0, 0, -1}, right, bottom},
    };
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    Material material;
    material.SetShader(PictureShader);
    material.SetColor(1, 1, 1, 1);
    if (picture)
        material.SetColorTexture(picture);
    if (mesh)
        DeleteModelMesh(mesh);
    mesh = CreateModelMesh(material, indices, vertices, false);
    screenRectValid = false;
}

void PlantSymbol::Pick(PickQuery& query, Object* plant) const
{
    // The square lies flat at the plant's top, where the plan draws it over whatever is below:
    // the ray is met at that height, not on the ground, so that the symbol is nearer than the
    // region or raised ground it stands on.
    if (Box3IsEmpty(bounds) || !(bounds.maxX > bounds.minX) || !(bounds.maxZ > bounds.minZ))
        return;
    const Vec3 a = query.Start, b = query.End;
    const float dy = b.y - a.y;
    if (dy == 0.0f)
        return;
    const float top = bounds.maxY;
    const float t = (top - a.y) / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 point{a.x + (b.x - a.x) * t, top, a.z + (b.z - a.z) * t};
    if (!(point.x >= bounds.minX && point.x <= bounds.maxX && point.z >= bounds.minZ && point.z <= bounds.maxZ))
        return;
    const float dx = point.x - a.x, dyy = point.y - a.y, dz = point.z - a.z;
    const float distance = std::sqrt(dx * dx + dyy * dyy + dz * dz);
    PickQuery::RecordHit(query, plant, point, Vec3{0, 1, 0}, distance, -1, 0);
}
