#pragma once

// A model file of one box in a plain material, for tests and benchmarks of placed models.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <string>
#include <vector>

// The box's meshes in the material.
inline std::vector<ModelMesh*> BoxMeshes(const Box3& box, const Material& material)
{
    Mesh mesh;
    mesh.AddBox(box, kIdentityMatrix, 1.0f, true);
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material, true, true);
    return made;
}

inline void AddBoxMesh(Part& part, const Box3& box, const Material& material)
{
    part.AddMeshes(BoxMeshes(box, material));
}

inline Material PlainMaterial(float r, float g, float b)
{
    Material m;
    m.SetShader(MeshShader);
    m.SetColor(r, g, b, 1);
    return m;
}

// Writes the model of the box to the path; false when it could not be written.
inline bool WriteBoxModelFile(const std::wstring& path, const Box3& box)
{
    Model model(L"made");
    model.ResetParts();
    AddBoxMesh(*model.Root(), box, PlainMaterial(0.8f, 0.2f, 0.2f));
    return model.WriteFile(path, nullptr);
}
