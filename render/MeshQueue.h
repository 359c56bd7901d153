#pragma once

// The mesh queue of a render pass: draws that differ only in their world matrix and per-draw
// information byte are gathered and drawn as one instanced draw; everything else goes to its
// shader as a single instance.
//
// The queue gathers the mesh shaders' items (MeshItem, whose Equals decides what may share a
// draw); the render context that owns the queue provides the pass (MeshDrawPass).
#include "render/BufferMgr.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct ModelMesh;
class Model;
class Object;
class MeshItem;
class Part;
class Shader;
class ShaderItem;

// Bytes of one instance: the world matrix (transposed), the rows of the inverse of its upper
// 3 x 3, and four information bytes.
constexpr uint32_t kInstanceRecordSize = 104;

struct MeshQueue
{
    static constexpr int kBuckets = 64;

    MeshItem* buckets[kBuckets] = {};
    int32_t itemCount = 0;
    // Where instance records go: the device's transient vertex-buffer pool.
    BufferMgr* instancePool = nullptr;
    // Stands in for the pool where there is none (tools and tests).
    std::function<BufferRef(const void* data, uint32_t length)> upload;
    // Items of shaders outside the mesh family, handed to their shader as they came.
    std::vector<std::pair<Shader*, ShaderItem*>> items;
};

void QueueMeshItem(MeshQueue& queue, MeshItem* item);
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
    virtual MeshItem* TakeItem(int32_t slot) = 0;
    virtual MeshQueue& Queue() = 0;
};

struct Mat4;
struct Vec3;
// The sort key of a transparent mesh of the given centre (model space) placed by world: its
// view depth in the current context (larger draws first).
float TransparentSortKey(const Vec3& centre, const Mat4& world);

// The pass meshes are drawn into; none outside a render.
void SetCurrentMeshDrawPass(MeshDrawPass* pass);
MeshDrawPass* CurrentMeshDrawPass();
