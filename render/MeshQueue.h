#pragma once

// The mesh queue of a render pass: draws that differ only in their world matrix and per-draw
// information byte are gathered and drawn as one instanced draw; everything else goes to its
// shader as a single instance.
//
// The queue knows the shaders' items only through MeshQueueItem: the shader family's mesh item
// derives from it, and the render context that owns the queue provides the pass (MeshDrawPass).
#include "render/BufferMgr.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct Mat4;
struct ModelMesh;
class Model;
class Object;
class Part;
class Shader;
class ShaderItem;

// Automatic sort key: the queue may instance the draw.
constexpr float kAutoSortKey = 9999998.0f;
// Bytes of one instance: the world matrix (transposed), the rows of the inverse of its upper
// 3 x 3, and four information bytes.
constexpr uint32_t kInstanceRecordSize = 104;

class MeshQueueItem
{
public:
    virtual ~MeshQueueItem();
    // Back to the state of a pooled item.
    virtual void Reset();
    // True when other may be drawn as another instance of this item.
    virtual bool Equals(const MeshQueueItem& other) const;
    // Hands the item to its shader's queue for this pass.
    virtual void QueueInShader() = 0;
    // Returns a batched item to the front of its shader's pool.
    virtual void ReturnToPool() = 0;

    // Fills the item for one draw of the mesh; the batching values come from its material.
    void Init(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
              const Mat4& world);
    // Keeps one reference on the buffer (releasing the previous one) and the offset.
    void SetInstanceBuffer(const BufferRef& ref);

    int32_t shaderSlot = -1;
    float sortKey = kAutoSortKey;
    bool instanceable = true;
    BufferRef instance;
    uint32_t instanceCount = 0;
    MeshQueueItem* batch = nullptr; // next item of the same instanced draw
    MeshQueueItem* next = nullptr;  // list link of the queue's bucket (and of the shader's lists)
    const ModelMesh* mesh = nullptr;
    Object* owner = nullptr;
    Model* model = nullptr;
    Part* part = nullptr;
    uint8_t record[kInstanceRecordSize] = {};

    // The material values that decide batching.
    int cullMode = 1; // 0 no culling, 1 culling, 2 culling with a mirroring world matrix
    uint8_t clamp = 0;
    float bumpScale = 1.0f;
    float shaderParm = 0;
    const void* colorTexture = nullptr;
    float color[4] = {1, 1, 1, 1}; // red, green and blue linear (raised to 2.2)
    const void* bumpTexture = nullptr;
    const void* pbrTexture = nullptr;
    float pbr[3] = {0, 0, 0};
    float uv0[4] = {1, 0, 0, 0};
    float uv1[4] = {0, 1, 0, 0};
};

struct MeshQueue
{
    static constexpr int kBuckets = 64;

    MeshQueueItem* buckets[kBuckets] = {};
    int32_t itemCount = 0;
    // Where instance records go: the device's transient vertex-buffer pool.
    BufferMgr* instancePool = nullptr;
    // Stands in for the pool where there is none (tools and tests).
    std::function<BufferRef(const void* data, uint32_t length)> upload;
    // Items of shaders outside the mesh family, handed to their shader as they came.
    std::vector<std::pair<Shader*, ShaderItem*>> items;
};

void QueueMeshItem(MeshQueue& queue, MeshQueueItem* item);
// Draws the gathered meshes (instanced where they may be) and hands over the other items; the
// queue is empty afterwards.
MeshQueue& FlushMeshQueue(MeshQueue& queue);

// What a mesh draw needs of the current render pass: the pass's shader for a material's slot
// (-1: not drawn in this pass), an item of that shader (pooled, or new) and the pass's queue.
class MeshDrawPass
{
public:
    virtual ~MeshDrawPass() = default;
    virtual int32_t MapShaderSlot(int32_t slot) const = 0;
    virtual MeshQueueItem* TakeItem(int32_t slot) = 0;
    virtual MeshQueue& Queue() = 0;
};

// The pass meshes are drawn into; none outside a render.
void SetCurrentMeshDrawPass(MeshDrawPass* pass);
MeshDrawPass* CurrentMeshDrawPass();
