/*
 * Collects the mirrors of a render, gathers those that share a plane into groups, and has one
 * reflection rendered per group. AddMirror queues surfaces during the registration step of
 * RenderMirrors, which then takes the list off the queue, passes it to GroupMirrors and works
 * through the groups one at a time. Groups point at the queued items without owning them, so the
 * list goes back to the queue and is recycled only when the last group is finished.
 */
#include "render/shaders/MirrorMaskShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/MirrorSurface.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/shaders/ClearMaskShader.h"
#include "render/shaders/CopyMaskShader.h"
#include "render/shaders/MirrorMaskItem.h"

#include <cmath>

namespace {
constexpr int kMirrorMaskClearMaskSlot = 136, kMirrorMaskCopyMaskSlot = 137;

// Takes a reference on behalf of the item, which gives it back in its Reset. Null passes through,
// for geometry that lacks one of the buffers.
template <class T> T* MirrorMaskHold(T* resource)
{
    if (resource)
        resource->AddRef();
    return resource;
}

} // namespace

int MirrorMaskShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    return 1;
}

ShaderItem* MirrorMaskShader::CreateItem() { return new MirrorMaskItem(); }

MirrorMaskItem* MirrorMaskShader::AddMirror(const MirrorSurface& mirror)
{
    const Box3 box = {mirror.boundsMin.x, mirror.boundsMin.y, mirror.boundsMin.z,
                      mirror.boundsMax.x, mirror.boundsMax.y, mirror.boundsMax.z};
    // Points on the plane satisfy Dot(normal, p) + d = 0. With normal (0, 1, 0) and a box centred
    // at height 30, d is -30: an eye at height 50 gives 20 and the mirror is kept, one at height
    // 10 gives -20 and it is dropped.
    const float d = -Dot(mirror.normal, Box3Center(box));
    const RenderContext* context = RenderContext::Current();
    // A mirror seen from behind shows nothing.
    if (!context || Dot(mirror.normal, context->eye) + d < 0)
        return nullptr;
    auto* item = static_cast<MirrorMaskItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    // A recycled item may still hold the buffers of its last use, so they are released before the
    // new pointers overwrite them.
    item->Reset();
    if (mirror.geometry) {
        item->vertexBuffer = MirrorMaskHold(mirror.geometry->vertexBuffer);
        item->indexBuffer = MirrorMaskHold(mirror.geometry->indexBuffer);
        item->vertexCount = mirror.geometry->vertexCount;
        item->indexCount = mirror.geometry->indexCount;
    }
    item->normal = mirror.normal;
    item->d = d;
    item->box = box;
    item->parms.strength = mirror.fade;
    // Added at the tail, so the list keeps the order of registration, which decides the mirror
    // that each group is measured against.
    queued.InsertAfter(item, queued.tail);
    return item;
}

// Takes the first remaining mirror, sweeps the rest for coplanar ones, and repeats until none
// remain. Candidates are compared with the first member and not with a running average, so a group
// cannot drift: with equal normals and offsets 0, 1.5 and 3, the second joins the first, while the
// third is 3 away and starts its own group.
std::vector<MirrorMaskShader::Group> MirrorMaskShader::GroupMirrors(ShaderItem* head)
{
    std::vector<MirrorMaskItem*> remaining;
    for (ShaderItem* it = head; it; it = it->next)
        remaining.push_back(static_cast<MirrorMaskItem*>(it));
    std::vector<Group> groups;
    while (!remaining.empty()) {
        MirrorMaskItem* first = remaining.front();
        remaining.erase(remaining.begin());
        Group g;
        g.box = first->box;
        g.members.push_back(first);
        Vec3 normalSum = first->normal;
        float dSum = first->d;
        for (auto it = remaining.begin(); it != remaining.end();) {
            MirrorMaskItem* m = *it;
            const bool coplanar = std::fabs(m->normal.x - first->normal.x) < 0.1f &&
                                  std::fabs(m->normal.y - first->normal.y) < 0.1f &&
                                  std::fabs(m->normal.z - first->normal.z) < 0.1f && std::fabs(m->d - first->d) < 2;
            if (!coplanar) {
                ++it;
                continue;
            }
            // A member with an empty box leaves the group's box alone but still counts in the
            // averaged plane.
            if (!Box3IsEmpty(m->box)) {
                g.box.minX = std::min(g.box.minX, m->box.minX);
                g.box.minY = std::min(g.box.minY, m->box.minY);
                g.box.minZ = std::min(g.box.minZ, m->box.minZ);
                g.box.maxX = std::max(g.box.maxX, m->box.maxX);
                g.box.maxY = std::max(g.box.maxY, m->box.maxY);
                g.box.maxZ = std::max(g.box.maxZ, m->box.maxZ);
            }
            normalSum = {normalSum.x + m->normal.x, normalSum.y + m->normal.y, normalSum.z + m->normal.z};
            dSum += m->d;
            g.members.push_back(m);
            it = remaining.erase(it);
        }
        // The summed normals are scaled back to length 1 and the offsets averaged, so -30 and -31
        // give -30.5. A sum too short to divide by is kept as it is.
        const float length = std::sqrt(Dot(normalSum, normalSum));
        g.plane.normal = length > 1e-5f ? Vec3{normalSum.x / length, normalSum.y / length, normalSum.z / length}
                                        : normalSum;
        g.plane.d = dSum / float(g.members.size());
        groups.push_back(std::move(g));
    }
    return groups;
}

void MirrorMaskShader::RenderMirrors(RenderItems* items)
{
    CheckReload();
    if (items && items->ownMirrors)
        items->DrawMirrors();
    else
        TheRenderHost().RegisterMirrors();
    // Tested only after registration, which queues nothing when each mirror is seen from behind;
    // no reflection is rendered then.
    if (queued.Empty())
        return;
    // The reflections render the scene again: the list waits aside meanwhile.
    ShaderItem* head = queued.head;
    ShaderItem* tail = queued.tail;
    // With the queue empty, mirrors registered by a nested render cannot mix with the items that
    // the groups point at.
    queued.head = queued.tail = nullptr;
    RenderContext* context = RenderContext::Current();
    for (const Group& g : GroupMirrors(head)) {
        // A group without a reflection or a target is passed over with continue, not return,
        // because the list must still be put back after the loop.
        if (!g_Device->RenderReflection(g.box, g.plane) || !context || !context->target)
            continue;
        RenderTarget* t = context->target;
        if (auto* clear = static_cast<ClearMaskShader*>(g_Device->GetShader(kMirrorMaskClearMaskSlot))) {
            const float alpha[4] = {0, 0, 0, 1};
            clear->Clear(t->ldrA.target, alpha);
        }
        DrawMasks(g);
        if (auto* copy = static_cast<CopyMaskShader*>(g_Device->GetShader(kMirrorMaskCopyMaskSlot))) {
            const float colour[4] = {0, 0, 0, 1};
            copy->Composite(t->ldrFull.target, t->ldrA.resource, colour, 1.0f);
        }
    }
    // Recycling waits until here because the groups' member pointers would otherwise refer to
    // items already given up for reuse.
    queued.head = head;
    queued.tail = tail;
    RecycleItems();
}

void MirrorMaskShader::DrawMasks(const Group& group)
{
    RenderContext* context = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(1, &context->target->ldrScratch.target, nullptr);
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[context->mirrored ? 2 : 0]);
    for (MirrorMaskItem* m : group.members) {
        // AddMirror accepts a surface without geometry, so the missing buffers are caught here;
        // such a mirror has still shaped its group's box and plane.
        if (!m->vertexBuffer || !m->indexBuffer || m->indexCount <= 0)
            continue;
        // Members share a reflection but each has its own strength, hence one upload per draw.
        UploadConstants(&m->parms, sizeof m->parms);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        const uint32_t stride = 12, offset = 0;
        c->SetVertexBuffers(0, 1, &m->vertexBuffer, &stride, &offset);
        c->SetIndexBuffer(m->indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexed(uint32_t(m->indexCount), 0, 0);
    }
    c->SetRenderTargets(0, nullptr, nullptr);
}
