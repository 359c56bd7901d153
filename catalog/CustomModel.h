#pragma once

#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <vector>

struct ModelMesh;

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Until models carry part trees it holds its geometry itself: meshes in
// model space, the origin at the centre of their base, placed at its position.
class CustomModel : public Object
{
    SODWICK_CONTROL_CLASS(CustomModel, Object)
public:
    explicit CustomModel(const ObjectHandle& handle) : Object(handle) {}
    ~CustomModel() override;

    // Takes the meshes over, replacing the ones held.
    void SetMeshes(std::vector<ModelMesh*> meshes);
    const std::vector<ModelMesh*>& GetMeshes() const { return m_meshes; }
    // Puts the model's origin at the position, the given height above the ground.
    void Place(const Vec3& position, float elevation);
    float GetElevation() const { return m_elevation; }

    Vec3 GetPosition() const override { return m_pos; }
    Box3 GetBounds3D() const override;
    void DrawPlanShadow(PlanShadows& shadows) override;

private:
    std::vector<ModelMesh*> m_meshes;
    Vec3 m_pos{0, 0, 0};
    float m_elevation = 0.0f;
};
