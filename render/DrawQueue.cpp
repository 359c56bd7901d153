#include "render/DrawQueue.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/TextConv.h"
#include "core/Vec2.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "render/BufferMgr.h"
#include "render/Device.h"
#include "render/DrawSprite.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/ScreenRectTransform.h"
#include "render/Texture.h"
#include "render/shaders/AlphaWideLineShader.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanWideLineShader.h"
#include "render/shaders/PolyUIShader.h"
#include "render/shaders/SelLineShader.h"
#include "render/shaders/SpriteUIShader.h"
#include "render/shaders/TileWideLineShader.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {
std::vector<DrawQueue::Item>& Queue()
{
    static std::vector<DrawQueue::Item> items;
    return items;
}

constexpr int kTileWideLineSlot = 5;
constexpr int kAlphaWideLineSlot = 117;
constexpr int kPlanWideLineMode = 0;
constexpr int kTileWideLineMode = 1;
constexpr int kAlphaWideLineMode = 2;
constexpr int kSortedSpriteMode = 1;
// Interface pictures as is: never block-compressed.
constexpr uint32_t kInterfacePictureFlags = 0xC;

// Null without a device that draws (headless runs without one only record the items).
template <class T> T* ShaderOfSlot(int slot)
{
    return g_Device && g_D3DDevice ? dynamic_cast<T*>(g_Device->GetShader(slot)) : nullptr;
}

// The queue's pictures by data path, loaded on first use and held for the rest of the run as
// the interface markers are.
std::map<std::string, Texture*>& QueuePictures()
{
    static std::map<std::string, Texture*> pictures;
    return pictures;
}

Texture* QueuePicture(const std::string& path)
{
    if (path.empty())
        return nullptr;
    auto [it, added] = QueuePictures().try_emplace(path, nullptr);
    if (added) {
        it->second = LoadMaterialTexture(Utf8ToWide(path), kInterfacePictureFlags);
        if (it->second)
            ++it->second->useCount;
    }
    return it->second;
}

gpu::TextureView* PictureView(const std::string& path)
{
    Texture* picture = QueuePicture(path);
    return picture ? picture->view : nullptr;
}

void Unpack(uint32_t colour, float rgba[4])
{
    for (int k = 0; k < 4; ++k)
        rgba[k] = float(colour >> (8 * k) & 0xFF) / 255.0f;
}

// Ribbons of 20-byte vertices (position, across, along) from the item's points and uv pairs.
std::vector<float> RibbonVertices(const DrawQueue::Item& item)
{
    std::vector<float> vertices;
    if (item.points.size() < 2 || item.uv.size() != item.points.size() * 2)
        return vertices;
    vertices.reserve(item.points.size() * 5);
    for (size_t i = 0; i < item.points.size(); ++i) {
        const Vec3& p = item.points[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, item.uv[i * 2], item.uv[i * 2 + 1]});
    }
    return vertices;
}

void DrawWideLine(const DrawQueue::Item& item)
{
    // Ribbons of the 3D views join the transparent list as they are queued.
    auto* plan = item.mode == kPlanWideLineMode ? ShaderOfSlot<PlanWideLineShader>(PlanWideLineShader::kSlot) : nullptr;
    auto* tile = item.mode == kTileWideLineMode ? ShaderOfSlot<TileWideLineShader>(kTileWideLineSlot) : nullptr;
    auto* alpha = item.mode == kAlphaWideLineMode ? ShaderOfSlot<AlphaWideLineShader>(kAlphaWideLineSlot) : nullptr;
    if (!plan && !tile && !alpha)
        return;
    const std::vector<float> vertices = RibbonVertices(item);
    if (vertices.empty())
        return;
    const WideLineRenderGeom geometry(vertices.data(), int32_t(item.points.size()));
    gpu::TextureView* texture = PictureView(item.texture);
    const int depth = item.depthTest ? 1 : 0;
    if (plan)
        plan->AddLine(geometry, texture, item.colour, kIdentityMatrix, item.value, depth);
    else if (tile)
        tile->AddLine(geometry, texture, item.colour, kIdentityMatrix);
    else
        alpha->AddLine(geometry, texture, item.colour, kIdentityMatrix, item.value, depth);
}

void DrawScreenSprite(const DrawQueue::Item& item, const RenderContext& context)
{
    if (item.points.size() < 2)
        return;
    const Rect2 rect = {item.points[0].x, item.points[0].y, item.points[1].x, item.points[1].y};
    Mat4 transform;
    MakeScreenRectTransform(transform, rect, context.Viewport, item.mode == kSortedSpriteMode ? 0.0f : item.value);
    float rgba[4];
    Unpack(item.colour, rgba);
    const float key = item.mode == kSortedSpriteMode ? item.size : 0.0f;
    SpriteUIShader::AddSprite(transform, kIdentityMatrix, QueuePicture(item.texture), rgba, 1, key);
}

void DrawWorldSprite(const DrawQueue::Item& item, const RenderContext& context)
{
    if (item.points.empty())
        return;
    Vec2 screen;
    if (ProjectPoint(item.points[0], screen, context.Viewport, context.ViewProjection) != 0)
        return;
    if (item.uv.size() >= 2) {
        screen.x += item.uv[0];
        screen.y += item.uv[1];
    }
    DrawSprite(screen, QueuePicture(item.texture), item.size, item.size, item.colour, 0.0f, 0.0f);
}

// Where a label runs beside a screen segment from a to b: along it, centred on its middle,
// never upside down, on the left of a to b for a non-negative pixel offset (on the right for a
// negative one), its near edge |offset| / 2 + 3 pixels from the segment on the side its top
// faces, |offset| / 2 + 6 on the side of its foot. False for a segment of no screen length.
bool PlaceBesideSegment(const Vec2& a, const Vec2& b, float offset, float w, float h, Vec2& at,
                        float& angle)
{
    Vec2 u = {b.x - a.x, b.y - a.y};
    const float length = std::sqrt(u.x * u.x + u.y * u.y);
    if (!(length > 1e-5f))
        return false;
    u = {u.x / length, u.y / length};
    const bool flipped = u.x < 0.0f;
    if (flipped)
        u = {-u.x, -u.y};
    const bool foot = flipped != (offset < 0.0f);
    const Vec2 n = foot ? Vec2{-u.y, u.x} : Vec2{u.y, -u.x};
    const float d = foot ? std::fabs(offset) / 2 + 6.0f : h + 3.0f + std::fabs(offset) / 2;
    at = {(a.x + b.x) / 2 - w / 2 * u.x + d * n.x, (a.y + b.y) / 2 - w / 2 * u.y + d * n.y};
    angle = std::atan2(u.y, u.x);
    return true;
}

// A label: at a pixel point (its top left); beside an edge through a world anchor along a
// world direction, set off to its side by value in world units; or, without a direction,
// centred on the anchor. uv moves it by pixels. Labels lie over the finished view, the plan's
// shadows and overlay included.
void DrawText(const DrawQueue::Item& item, const RenderContext& context)
{
    if (item.points.empty() || item.text.empty() || !(item.size > 0.0f))
        return;
    RText text;
    text.SetText(item.text, item.mode, 0, 0, item.colour, true);
    Vec2 at = {item.points[0].x, item.points[0].y};
    float angle = 0.0f;
    if (item.points.size() >= 2) {
        const Vec3& anchor = item.points[0];
        const Vec3& along = item.points[1];
        if (ProjectPoint(anchor, at, context.Viewport, context.ViewProjection) != 0)
            return;
        text.Layout(&context, 1.0f, 1.0f, false);
        const float w = text.boxWidth * item.size, h = text.boxHeight * item.size;
        Vec2 a, b, aside;
        const Vec3 side = {-along.z, 0.0f, along.x};
        const Vec3 away = {anchor.x + side.x * item.value, anchor.y,
                           anchor.z + side.z * item.value};
        const bool segment =
            (along.x != 0.0f || along.z != 0.0f) &&
            ProjectPoint(anchor - along, a, context.Viewport, context.ViewProjection) == 0 &&
            ProjectPoint(anchor + along, b, context.Viewport, context.ViewProjection) == 0;
        float offset = 0.0f;
        if (segment && item.value != 0.0f &&
            ProjectPoint(away, aside, context.Viewport, context.ViewProjection) == 0)
            offset = std::copysign(std::hypot(aside.x - at.x, aside.y - at.y), item.value);
        if (!segment || !PlaceBesideSegment(a, b, offset, w, h, at, angle)) {
            at.x -= w / 2;
            at.y -= h / 2;
        }
    }
    if (item.uv.size() >= 2) {
        at.x += item.uv[0];
        at.y += item.uv[1];
    }
    text.Draw(at, item.size, angle, 1.0f, 1.0f, PlanShader::kOverlayKey);
}

void DrawScreenBand(const DrawQueue::Item& item)
{
    auto* shader = ShaderOfSlot<SelLineShader>(SelLineShader::kSlot);
    if (!shader || !g_Device->vertexPool || item.points.size() < 3 || item.uv.size() != item.points.size() * 2)
        return;
    std::vector<float> vertices;
    vertices.reserve(item.points.size() * 4);
    for (size_t i = 0; i < item.points.size(); ++i)
        vertices.insert(vertices.end(), {item.points[i].x, item.points[i].y, item.uv[i * 2], item.uv[i * 2 + 1]});
    BufferRef slice = g_Device->vertexPool->Append(vertices.data(), uint32_t(vertices.size() * sizeof(float)));
    if (slice.buffer)
        shader->AddLine(slice.buffer, slice.offset, uint32_t(item.points.size()), PictureView(item.texture),
                        item.colour);
    gpu::SafeRelease(slice.buffer);
}

// Hands an item to the shader that draws its kind in the current render.
void HandToShader(const DrawQueue::Item& item)
{
    if (item.kind == DrawQueue::Kind::WideLine) {
        DrawWideLine(item);
        return;
    }
    const RenderContext* context = RenderContext::Current();
    if (!context || !g_Device || !g_D3DDevice)
        return;
    switch (item.kind) {
    case DrawQueue::Kind::ScreenSprite:
        DrawScreenSprite(item, *context);
        break;
    case DrawQueue::Kind::WorldSprite:
        DrawWorldSprite(item, *context);
        break;
    case DrawQueue::Kind::Text:
        DrawText(item, *context);
        break;
    case DrawQueue::Kind::ScreenBand:
        DrawScreenBand(item);
        break;
    case DrawQueue::Kind::Triangles:
    case DrawQueue::Kind::ArrowHead:
        if (item.points.size() >= 3)
            QueueUIPolygon(item.points.data(), int(item.points.size() / 3 * 3), item.colour);
        break;
    case DrawQueue::Kind::WideLine:
        break;
    }
}
} // namespace

void DrawQueue::Add(Item item)
{
    HandToShader(item);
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

Texture* DrawQueue::Picture(const std::string& name) { return QueuePicture(name); }

void DrawQueue::SetPicture(const std::string& name, Texture* texture)
{
    if (name.empty())
        return;
    Texture*& held = QueuePictures()[name];
    if (held == texture)
        return;
    if (held)
        --held->useCount;
    held = texture;
    if (held)
        ++held->useCount;
    else
        QueuePictures().erase(name);
}

void DrawQueue::ReleasePictures()
{
    for (auto& [name, texture] : QueuePictures())
        if (texture)
            --texture->useCount;
    QueuePictures().clear();
}
