#pragma once

#include "core/BoundBoxD.h"
#include "shape/kernels/CsgPolygon.h"

#include <cstdint>
#include <memory>
#include <vector>

class CsgTree;
struct Material;
struct ModelMesh;

// One operand of a mesh boolean: a singly linked list of triangles and the pool of the
// materials they point to. The list owns both.
class CsgPolygonList
{
public:
    CsgPolygonList() = default;
    ~CsgPolygonList();
    CsgPolygonList(const CsgPolygonList&) = delete;
    CsgPolygonList& operator=(const CsgPolygonList&) = delete;

    // One polygon per index triple, ids counting up from firstId (every triple takes one);
    // degenerate triangles are dropped, the others pushed at the head. Returns the next id.
    int32_t AddMesh(const std::vector<ModelMesh*>& meshes, int32_t firstId);
    const Material* FindOrAddMaterial(const Material& material);
    const Material* FindMaterial(const Material& material) { return FindOrAddMaterial(material); }
    void Clear();
    void ClearMaterials();
    void PushFront(CsgPolygon* polygon);
    // Removes the polygons that a ray from just behind their face finds inside (or outside) the
    // other operand, or lying on a face of it pointing the same or the opposite way.
    static void RemoveByRayTest(CsgPolygonList& list, CsgTree& otherTree, bool removeInside,
                                bool removeSame, bool removeOpposite, const BoundBoxD& bounds);
    // Appends one welded mesh per material of the polygons to out; the polygons stay.
    void BuildMesh(std::vector<ModelMesh*>& out) const;

    CsgPolygon* head = nullptr;
    std::vector<std::unique_ptr<Material>> materials;
};
