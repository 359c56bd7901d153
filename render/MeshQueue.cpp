#include "render/MeshQueue.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/shaders/Shader.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

MeshDrawPass* g_pass = nullptr;

constexpr int32_t kGrassBlockerSlot = 156;

bool IsTransparentSlot(int32_t slot) { return slot >= 112 && slot <= 120; }
bool IsDepthOnlySlot(int32_t slot) { return slot >= 71 && slot <= 75; }

// The batching key of a material, computed once and cached with it (GetHash).
uint32_t BatchKey(const ModelMesh& mesh) { return mesh.material.GetHash(); }

BufferRef Upload(MeshQueue& queue, const void* data, uint32_t length)
{
    if (queue.upload)
        return queue.upload(data, length);
    if (queue.instancePool)
        return queue.instancePool->Append(data, length);
    return {};
}

bool SameFloats(const float* a, const float* b, int n) { return std::memcmp(a, b, sizeof(float) * size_t(n)) == 0; }

} // namespace

MeshQueueItem::~MeshQueueItem() { gpu::SafeRelease(instance.buffer); }

void MeshQueueItem::Reset()
{
    gpu::SafeRelease(instance.buffer);
    instance = {};
    instanceCount = 0;
    batch = nullptr;
    next = nullptr;
    mesh = nullptr;
    owner = nullptr;
    model = nullptr;
    part = nullptr;
}

void MeshQueueItem::SetInstanceBuffer(const BufferRef& ref)
{
    gpu::SafeRelease(instance.buffer);
    instance = ref;
}

void MeshQueueItem::Init(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                         float sortKey_, const Mat4& world)
{
    shaderSlot = slot;
    owner = owner_;
    model = model_;
    part = part_;
    mesh = mesh_;
    sortKey = sortKey_;
    batch = nullptr;
    next = nullptr;

    Mat4 transposed = world;
    Mat4Transpose(transposed);
    Vec3 rows[3];
    Mat3InvertRows(world, rows[0], rows[1], rows[2]);
    std::memcpy(record, transposed.m, 64);
    std::memcpy(record + 64, rows, 36);
    std::memset(record + 100, 0, 4);

    const Material& m = mesh->material;
    cullMode = !m.Cull ? 0 : Mat4IsMirrored(world) ? 2 : 1;
    clamp = m.Clamp;
    shaderParm = m.ShaderParm;
    colorTexture = m.GetColorTexture();
    bumpTexture = m.GetBumpTexture();
    pbrTexture = m.GetDetailTexture();
    const float* c = m.GetColor();
    for (int i = 0; i < 3; ++i)
        color[i] = std::pow(c[i], 2.2f);
    color[3] = c[3];
    for (int i = 0; i < 3; ++i)
        pbr[i] = m.Pbr[i];
    for (int i = 0; i < 4; ++i) {
        uv0[i] = m.UVMat0[i];
        uv1[i] = m.UVMat1[i];
    }
}

bool MeshQueueItem::Equals(const MeshQueueItem& other) const
{
    if (!other.instanceable || !mesh || !other.mesh || mesh->data != other.mesh->data)
        return false;
    if (shaderSlot != other.shaderSlot || sortKey != other.sortKey || cullMode != other.cullMode ||
        clamp != other.clamp)
        return false;
    if (bumpScale != other.bumpScale || shaderParm != other.shaderParm || colorTexture != other.colorTexture ||
        !SameFloats(color, other.color, 4))
        return false;
    if (IsDepthOnlySlot(shaderSlot))
        return true;
    return bumpTexture == other.bumpTexture && pbrTexture == other.pbrTexture && SameFloats(pbr, other.pbr, 3) &&
           SameFloats(uv0, other.uv0, 4) && SameFloats(uv1, other.uv1, 4);
}

void QueueMeshItem(MeshQueue& queue, MeshQueueItem* item)
{
    if (item->instance.buffer) {
        item->QueueInShader();
        return;
    }
    if (item->instanceable && item->sortKey == kAutoSortKey && item->mesh) {
        ++queue.itemCount;
        MeshQueueItem** link = &queue.buckets[BatchKey(*item->mesh) % MeshQueue::kBuckets];
        for (; *link; link = &(*link)->next) {
            MeshQueueItem* head = *link;
            if (head->Equals(*item)) {
                item->batch = head->batch;
                head->batch = item;
                return;
            }
        }
        item->next = nullptr;
        *link = item;
        return;
    }
    item->SetInstanceBuffer(Upload(queue, item->record, kInstanceRecordSize));
    item->instanceCount = 1;
    item->QueueInShader();
}

MeshQueue& FlushMeshQueue(MeshQueue& queue)
{
    for (auto& [shader, item] : queue.items)
        shader->QueueItem(item);
    queue.items.clear();
    if (queue.itemCount == 0)
        return queue;
    // Up to nine instances are gathered here without touching the heap.
    static uint8_t scratch[1024];
    for (MeshQueueItem*& bucket : queue.buckets) {
        for (MeshQueueItem* head = bucket; head;) {
            uint32_t count = 1;
            for (const MeshQueueItem* it = head->batch; it; it = it->batch)
                ++count;
            const uint32_t bytes = kInstanceRecordSize * count;
            std::unique_ptr<uint8_t[]> heap;
            uint8_t* gather = scratch;
            if (bytes >= sizeof scratch) {
                heap.reset(new uint8_t[bytes]);
                gather = heap.get();
            }
            std::memcpy(gather, head->record, kInstanceRecordSize);
            uint32_t at = kInstanceRecordSize;
            for (MeshQueueItem* it = head->batch; it;) {
                MeshQueueItem* following = it->batch;
                std::memcpy(gather + at, it->record, kInstanceRecordSize);
                at += kInstanceRecordSize;
                it->Reset();
                it->ReturnToPool();
                it = following;
            }
            head->batch = nullptr;
            head->instanceCount = count;
            head->SetInstanceBuffer(Upload(queue, gather, bytes));
            MeshQueueItem* nextHead = head->next;
            head->next = nullptr;
            head->QueueInShader();
            head = nextHead;
        }
        bucket = nullptr;
    }
    queue.itemCount = 0;
    return queue;
}

void SetCurrentMeshDrawPass(MeshDrawPass* pass) { g_pass = pass; }
MeshDrawPass* CurrentMeshDrawPass() { return g_pass; }

void ModelMesh::Draw(Object* owner, Model* model, Part* part, const Mat4& world, float sortKey) const
{
    MeshDrawPass* pass = g_pass;
    if (!pass || !data)
        return;
    const int32_t slot = pass->MapShaderSlot(material.GetShader());
    if (slot < 0)
        return;
    MeshQueueItem* item = pass->TakeItem(slot);
    if (!item)
        return;
    if (sortKey == kAutoSortKey && IsTransparentSlot(material.GetShader())) {
        const Vec3 c = Box3Center(data->bounds);
        sortKey = c.x * world[2] + c.y * world[6] + c.z * world[10] + world[14];
    }
    item->Init(slot, owner, model, part, this, sortKey, world);
    QueueMeshItem(pass->Queue(), item);
}

void ModelMesh::DrawGrassBlocker(const Mat4& world, bool flag) const
{
    MeshDrawPass* pass = g_pass;
    if (!pass || !data)
        return;
    MeshQueueItem* item = pass->TakeItem(kGrassBlockerSlot);
    if (!item)
        return;
    item->Init(kGrassBlockerSlot, nullptr, nullptr, nullptr, this, kAutoSortKey, world);
    item->pbr[0] = flag ? 1.0f : 0.0f;
    QueueMeshItem(pass->Queue(), item);
}
