#pragma once

// The table the project material list fills from meshes: per material type, how it is
// measured and the area of each picture.
#include <cstdint>
#include <string>
#include <vector>

struct Material;
struct Mat4;
struct MeshVertex;

struct MaterialAreaTable
{
    struct Row
    {
        double area = 0;
        std::wstring textureName;
    };
    struct Entry
    {
        uint32_t materialId = 0;
        // 0: area in plan of faces turned up; 1: area in space of faces turned up; 2: every
        // face's area in space.
        int mode = 0;
        std::vector<Row> rows;
    };
    std::vector<Entry> entries;
};
// The material list's name for the same record: what an object's meshes add up to per kind.
using MatListQuery = MaterialAreaTable;

// Adds the areas of the triangles (three indices each, checked against nothing: the caller's
// mesh holds them) to the entry of the material's type, under the transform when given.
void AddMaterialAreas(const Material& material, const MeshVertex* vertices, const uint32_t* indices, int indexCount,
                      MaterialAreaTable& table, const Mat4* transform);
