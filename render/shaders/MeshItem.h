#pragma once

// One mesh draw: the draw's constants and textures, its first instance (world matrix, inverse
// rows, info byte), its geometry and the instance buffer the mesh queue filled for it. Equal
// draws are chained behind a head item and drawn as one instanced draw of the head.
#include "render/BufferMgr.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/ShaderItem.h"

#include <cstdint>

struct Mat4;
struct ModelMesh;
class Model;
class Object;
class Part;
class RenderGeom;
class Shader;

// Automatic sort key: the queue may instance the draw.
constexpr float kAutoSortKey = 9999998.0f;

class MeshItem : public ShaderItem
{
public:
    MeshItem() = default;
    ~MeshItem() override;

    void Reset() override;
    bool IsMeshItem() const override { return true; }
    // Sets the item up for one draw of the mesh; the world matrix is the first instance's.
    virtual void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
                      const Mat4& world);
    // What the draw queue calls to set an item up: the shader's own Fill, overrides included.
    void Init(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
              const Mat4& world)
    {
        Fill(slot, owner, model, part, mesh, sortKey, world);
    }
    // True when other may be drawn as another instance of this item: the world matrix and the
    // info byte travel with each instance, everything else is the head's.
    virtual bool Equals(const MeshItem& other) const;
    // Hands the item to its shader's queue; gives a merged item back to its shader's pool.
    virtual void QueueInShader();
    virtual void ReturnToPool();

    // Keeps one reference on the buffer (releasing the previous one) and the offset.
    void SetInstanceBuffer(const BufferRef& ref);
    // Every mesh value of other, with references of its own to its textures and instance
    // buffer, and no links: the copies that some shaders queue once more.
    void CopyMeshItem(const MeshItem& other);
    uint8_t InfoByte() const { return uint8_t(record.info & 0xFF); }

    MeshParms parameters;
    MeshInstanceRecord record = {};
    int32_t shaderSlot = -1;
    const RenderGeom* geom = nullptr; // 36-byte vertices, 32-bit indices; the mesh's, not owned
    BufferRef instance;
    uint32_t instanceCount = 0;
    bool instanceable = false;
    bool highlighted = false;
    // The shading values the programs take with the detail texture: the material's where it
    // draws without a picture's map of its own.
    float pbr[3] = {0, 0, 0};
    MeshItem* nextInstance = nullptr; // the chain merged into this item by the mesh queue
    MeshItem* nextInBucket = nullptr; // the mesh queue's bucket of chain heads
    const ModelMesh* mesh = nullptr;
    Object* owner = nullptr;
    Model* model = nullptr;
    Part* part = nullptr;
    // The shader whose pools the item belongs to; set when a pass takes it.
    Shader* shader = nullptr;
};

// A plant's mesh: double-sided leaves tell the lighting so through their instances' info byte.
class PlantItem final : public MeshItem
{
public:
    void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
              const Mat4& world) override;
};
