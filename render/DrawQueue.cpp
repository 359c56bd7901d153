#include "render/DrawQueue.h"

#include "core/Mat4.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/AlphaWideLineShader.h"

#include <utility>

namespace {
std::vector<DrawQueue::Item>& Queue()
{
    static std::vector<DrawQueue::Item> items;
    return items;
}
} // namespace

namespace {
constexpr int kAlphaWideLineSlot = 117;
constexpr int kAlphaWideLineMode = 2;

// Ribbons of the 3D views join the transparent list as they are queued.
void QueueAlphaWideLine(const DrawQueue::Item& item)
{
    auto* shader = g_Device ? static_cast<AlphaWideLineShader*>(g_Device->GetShader(kAlphaWideLineSlot)) : nullptr;
    if (!shader || item.points.size() < 2 || item.uv.size() != item.points.size() * 2)
        return;
    std::vector<float> vertices;
    vertices.reserve(item.points.size() * 5);
    for (size_t i = 0; i < item.points.size(); ++i) {
        const Vec3& p = item.points[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, item.uv[i * 2], item.uv[i * 2 + 1]});
    }
    const WideLineRenderGeom geometry(vertices.data(), int32_t(item.points.size()));
    shader->AddLine(geometry, nullptr, item.colour, kIdentityMatrix, item.value, item.depthTest ? 1 : 0);
}
} // namespace

void DrawQueue::Add(Item item)
{
    if (item.kind == Kind::WideLine && item.mode == kAlphaWideLineMode)
        QueueAlphaWideLine(item);
    Queue().push_back(std::move(item));
}

const std::vector<DrawQueue::Item>& DrawQueue::Items()
{
    return Queue();
}

void DrawQueue::Clear()
{
    Queue().clear();
}
