/*
 * Puts pictures on the screen along two paths: drawn at once through the sprite shader, or queued
 * as a DrawQueue item that names its picture. Control-point markers take the first path after
 * their point is projected to the screen, with a white tint and no turn. Drawing at once needs a
 * current render context and does nothing without one; queueing needs none.
 */
#include "render/DrawSprite.h"

#include "core/GeomTests.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "render/DrawQueue.h"
#include "render/Material.h"
#include "render/RenderContext.h"
#include "render/ScreenRectTransform.h"
#include "render/Texture.h"
#include "render/shaders/SpriteUIShader.h"

#include <string>

float g_ControlPointHalfSize = 7;

namespace {
// Loaded on first use and held for the rest of the run.
struct Marker
{
    const wchar_t* path;
    uint32_t flags;
    Texture* texture;
    bool tried;
};
Marker g_controlPoint = {L"data\\ui\\ctrlpoint.dds", 0xC, nullptr, false};
Marker g_selectedControlPoint = {L"data\\ui\\SelCtrlPoint.dds", 0xC, nullptr, false};

Texture* MarkerTexture(Marker& marker)
{
    // The flag is set before the load, so a file that fails to load is tried once and not again on
    // each draw. The raised use count is the marker's own hold on the texture.
    if (!marker.tried) {
        marker.tried = true;
        marker.texture = LoadMaterialTexture(marker.path, marker.flags);
        if (marker.texture)
            ++marker.texture->useCount;
    }
    return marker.texture;
}

void DrawMarker(const Vec3& point, float sortKey, Marker& marker)
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Vec2 screen;
    if (ProjectPoint(point, screen, context->Viewport, context->ViewProjection) != 0)
        return;
    DrawSprite(screen, MarkerTexture(marker), g_ControlPointHalfSize, g_ControlPointHalfSize, 0xFFFFFFFFu, 0,
               sortKey);
}
} // namespace

void DrawSprite(const Vec2& centre, Texture* texture, float halfWidth, float halfHeight, uint32_t colour,
                float angle, float sortKey)
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // A centre of (100, 50) with half sides of 7 gives 93, 43, 107, 57.
    const Rect2 rect = {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
    Mat4 transform;
    MakeScreenRectTransform(transform, rect, context->Viewport, angle);
    float rgba[4];
    // Byte k becomes channel k: 0x80FF0000 gives red 0, green 0, blue 1 and alpha 128/255, about
    // 0.5.
    for (int k = 0; k < 4; ++k)
        rgba[k] = float(colour >> (8 * k) & 0xFF) / 255.0f;
    SpriteUIShader::AddSprite(transform, kIdentityMatrix, texture, rgba, 1, sortKey);
}

void DrawControlPointSprite(const Vec3& point, float sortKey) { DrawMarker(point, sortKey, g_controlPoint); }

void DrawSelectedControlPointSprite(const Vec3& point, float sortKey)
{
    DrawMarker(point, sortKey, g_selectedControlPoint);
}

void QueueScreenSprite(const char* picture, float x, float y, float halfWidth, float halfHeight, uint32_t colour,
                       float angle)
{
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::ScreenSprite;
    // The rectangle travels as its two opposite corners, and the angle in the item's general value
    // field.
    item.points = {Vec3{x - halfWidth, y - halfHeight, 0}, Vec3{x + halfWidth, y + halfHeight, 0}};
    item.colour = colour;
    item.texture = picture;
    item.value = angle;
    DrawQueue::Add(std::move(item));
}
