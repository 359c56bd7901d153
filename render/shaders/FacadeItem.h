#pragma once

// A mesh part of a door, window or wall light drawn as the room behind its glass: the mesh
// item, the object's world matrix and the wall object's facade matrix (both transposed, the
// 128 bytes the program reads) and the cube the room is drawn from.
#include "render/shaders/MeshItem.h"

namespace gpu {
class TextureView;
}

class FacadeItem final : public MeshItem
{
public:
    FacadeItem() = default;
    ~FacadeItem() override;

    void Reset() override;
    // The mesh item's filling, then the facade values: a wall object's own where it has them;
    // any other owner draws with its world matrix, an identity facade and the default cube.
    // Never merged with other items.
    void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
              const Mat4& world) override;
    bool Equals(const MeshItem&) const override { return false; }
    // Keeps a reference on the cube (releasing the previous one).
    void SetCube(gpu::TextureView* view);

    float matrices[32] = {}; // world, then facade; each transposed
    gpu::TextureView* cube = nullptr;
};
