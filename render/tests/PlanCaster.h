#pragma once

// A box of the design that casts a plan shadow through one cube mesh and notes what the shadow
// renderer gave it; it draws the cube in the view as well.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "objects/Object.h"
#include "render/ModelMesh.h"
#include "render/PlanShadows.h"
#include "render/shaders/MeshItem.h"

#include <vector>

class PlanCaster final : public Object
{
public:
    PlanCaster(const Box3& box, const ModelMesh* mesh) : m_box(box), m_mesh(mesh)
    {
        SetStateBits(StatePlanShadow, true);
    }
    Box3 GetBounds3D() const override { return m_box; }
    void Draw() override { m_mesh->Draw(nullptr, nullptr, nullptr, World(), kAutoSortKey); }
    void DrawPlanShadow(PlanShadows& shadows) override
    {
        offsets.push_back(shadows.offset);
        numbers.push_back(shadows.objectNumber);
        shadows.AddMesh(World(), *m_mesh);
    }
    // The unit cube scaled and moved onto the box.
    Mat4 World() const
    {
        Mat4 world = kIdentityMatrix;
        Mat4Scale(world, (m_box.maxX - m_box.minX) / 2, (m_box.maxY - m_box.minY) / 2,
                  (m_box.maxZ - m_box.minZ) / 2);
        Mat4Translate(world, (m_box.minX + m_box.maxX) / 2, (m_box.minY + m_box.maxY) / 2,
                      (m_box.minZ + m_box.maxZ) / 2);
        return world;
    }

    std::vector<float> offsets;
    std::vector<int32_t> numbers;

private:
    Box3 m_box;
    const ModelMesh* m_mesh;
};
