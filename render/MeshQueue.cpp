/*
 * Collects the mesh draws of a pass and joins equal ones into instanced draws. ModelMesh::Draw and
 * DrawGrassBlocker take an item from the current pass, fill it and hand it to QueueMeshItem, which
 * either queues it in its shader at once or chains it behind an equal item in a hash bucket.
 * FlushMeshQueue later packs each chain's records into one buffer and queues only the chain's
 * head. While no current pass is set, draws do nothing.
 */
#include "render/MeshQueue.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/MeshData.h"
#include "render/RenderContext.h"
#include "render/ModelMesh.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/Shader.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

MeshDrawPass* g_pass = nullptr;

constexpr int32_t kGrassBlockerSlot = 156;

bool IsTransparentSlot(int32_t slot) { return slot >= 112 && slot <= 120; }

// The batching key of a material, computed once and cached with it (GetHash).
uint32_t BatchKey(const ModelMesh& mesh) { return mesh.material.GetHash(); }

// The queue's own upload function takes precedence over the instance pool; with neither, an empty
// reference comes back.
BufferRef Upload(MeshQueue& queue, const void* data, uint32_t length)
{
    if (queue.upload)
        return queue.upload(data, length);
    if (queue.instancePool)
        return queue.instancePool->Append(data, length);
    return {};
}

} // namespace

void QueueMeshItem(MeshQueue& queue, MeshItem* item)
{
    // An item that already has an instance buffer needs neither grouping nor an upload.
    if (item->instance.buffer) {
        item->QueueInShader();
        return;
    }
    if (item->instanceable && item->sortKey == kAutoSortKey && item->mesh) {
        ++queue.itemCount;
        // Different materials can land in the same bucket, so Equals decides. link is the pointer
        // that leads to the current head, so when the loop runs out it is the place to hang a new
        // one, even in an empty bucket.
        MeshItem** link = &queue.buckets[BatchKey(*item->mesh) % MeshQueue::kBuckets];
        for (; *link; link = &(*link)->nextInBucket) {
            MeshItem* head = *link;
            if (head->Equals(*item)) {
                // Inserted right behind the head, which stays the group's only entry in the
                // bucket. Adding B and then C to A gives A, C, B.
                item->nextInstance = head->nextInstance;
                head->nextInstance = item;
                return;
            }
        }
        item->nextInBucket = nullptr;
        *link = item;
        return;
    }
    // Items with a sort key of their own are drawn singly, since a merged group could take only
    // one place in the order.
    item->SetInstanceBuffer(Upload(queue, &item->record, kInstanceRecordSize));
    item->instanceCount = 1;
    item->QueueInShader();
}

MeshQueue& FlushMeshQueue(MeshQueue& queue)
{
    // These go out even when the buckets are empty, so they come before the early return.
    for (auto& [shader, item] : queue.items)
        shader->QueueItem(item);
    queue.items.clear();
    if (queue.itemCount == 0)
        return queue;
    // Up to nine instances are gathered here without touching the heap.
    static uint8_t scratch[1024];
    for (MeshItem*& bucket : queue.buckets) {
        for (MeshItem* head = bucket; head;) {
            uint32_t count = 1;
            for (const MeshItem* it = head->nextInstance; it; it = it->nextInstance)
                ++count;
            const uint32_t bytes = kInstanceRecordSize * count;
            std::unique_ptr<uint8_t[]> heap;
            uint8_t* gather = scratch;
            if (bytes >= sizeof scratch) {
                heap.reset(new uint8_t[bytes]);
                gather = heap.get();
            }
            // The head's record comes first and the others follow in chain order, packed without
            // gaps.
            std::memcpy(gather, &head->record, kInstanceRecordSize);
            uint32_t at = kInstanceRecordSize;
            for (MeshItem* it = head->nextInstance; it;) {
                // The link is saved first, because the item is reset and handed back to the pool
                // before the loop moves on.
                MeshItem* following = it->nextInstance;
                std::memcpy(gather + at, &it->record, kInstanceRecordSize);
                at += kInstanceRecordSize;
                it->Reset();
                it->ReturnToPool();
                it = following;
            }
            head->nextInstance = nullptr;
            head->instanceCount = count;
            head->SetInstanceBuffer(Upload(queue, gather, bytes));
            // Saved before the link is cleared. The head itself is not returned to the pool here,
            // as it is the item the shader draws.
            MeshItem* nextHead = head->nextInBucket;
            head->nextInBucket = nullptr;
            head->QueueInShader();
            head = nextHead;
        }
        // bucket is a reference into the queue, so this leaves the slot empty for the next round.
        bucket = nullptr;
    }
    queue.itemCount = 0;
    return queue;
}

float TransparentSortKey(const Vec3& centre, const Mat4& world)
{
    // The view depth of the mesh's centre, as particles and fires key themselves: world height
    // or world z would order panes wrongly for most views.
    Vec3 p = centre;
    Mat4TransformPoints(world, &p, 1);
    // Without a current context the key stays the world z.
    if (const RenderContext* context = RenderContext::Current())
        Mat4TransformPoints(context->view, &p, 1);
    return p.z;
}

void SetCurrentMeshDrawPass(MeshDrawPass* pass) { g_pass = pass; }
MeshDrawPass* CurrentMeshDrawPass() { return g_pass; }

void ModelMesh::Draw(Object* owner, Model* model, Part* part, const Mat4& world, float sortKey) const
{
    MeshDrawPass* pass = g_pass;
    if (!pass || !data)
        return;
    const int32_t slot = pass->MapShaderSlot(material.GetShader());
    // A negative slot makes the pass skip this mesh; testing it before TakeItem means no item is
    // taken for nothing.
    if (slot < 0)
        return;
    MeshItem* item = pass->TakeItem(slot);
    if (!item)
        return;
    // Tests the material's own shader number, not the mapped slot. A key other than kAutoSortKey
    // also keeps the item out of the buckets, so that transparent meshes are ordered one by one.
    if (sortKey == kAutoSortKey && IsTransparentSlot(material.GetShader()))
        sortKey = TransparentSortKey(Box3Center(data->bounds), world);
    item->Init(slot, owner, model, part, this, sortKey, world);
    QueueMeshItem(pass->Queue(), item);
}

void ModelMesh::DrawGrassBlocker(const Mat4& world, bool flag) const
{
    MeshDrawPass* pass = g_pass;
    if (!pass || !data)
        return;
    MeshItem* item = pass->TakeItem(kGrassBlockerSlot);
    if (!item)
        return;
    // The automatic key lets equal blockers share an instanced draw where the item permits it.
    item->Init(kGrassBlockerSlot, nullptr, nullptr, nullptr, this, kAutoSortKey, world);
    // The flag keeps blockers of the two kinds apart; the blocker program reads it where the
    // mesh programs read the material scalar.
    item->pbr[0] = flag ? 1.0f : 0.0f;
    item->parameters.block.materialScalar = item->pbr[0];
    QueueMeshItem(pass->Queue(), item);
}
