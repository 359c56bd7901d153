/*
 * Sums triangle areas per picture for one material type: the material's type picks the table
 * entry, its list texture's name picks the row, and the triangles that pass the entry's facing
 * rule add to that row. A row is created on first use, so calls for further meshes accumulate in
 * the same table.
 */
#include "render/MaterialAreas.h"

#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "core/Polyline.h"
#include "render/Material.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <cwctype>

void AddMaterialAreas(const Material& material, const MeshVertex* vertices, const uint32_t* indices, int indexCount,
                      MaterialAreaTable& table, const Mat4* transform)
{
    MaterialAreaTable::Entry* entry = nullptr;
    for (MaterialAreaTable::Entry& e : table.entries)
        if (e.materialId == material.type)
            entry = &e;
    // Entries are never created here: a type the caller did not list is not measured.
    if (!entry)
        return;
    const Texture* texture = material.GetListTexture();
    const std::wstring name = texture ? texture->name : std::wstring();
    MaterialAreaTable::Row* row = nullptr;
    for (MaterialAreaTable::Row& r : entry->rows)
        if (PartNameEquals(r.textureName, name))
            row = &r;
    if (!row) {
        entry->rows.push_back({0, name});
        row = &entry->rows.back();
    }
    const float threshold = entry->mode == 2 ? -1.0f : 0.5f;
    std::vector<Vec3> triangle(3);
    for (int t = 0; t + 2 < indexCount; t += 3) {
        for (int k = 0; k < 3; ++k)
            triangle[size_t(k)] = vertices[indices[t + k]].position;
        if (transform)
            Mat4TransformPoints(*transform, triangle.data(), 3);
        if (entry->mode != 2) {
            // The normal's y is the cosine of the tilt, so 0.5 is 60 degrees from straight up: a
            // 45 degree slope (0.71) counts, a wall (0) does not.
            Vec3 normal = Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
            Vec3Normalize(normal);
            if (normal.y < threshold)
                continue;
        }
        row->area += entry->mode == 0 ? PolygonAreaXZ(triangle) : PolygonArea3D(triangle);
    }
}
