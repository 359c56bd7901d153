#pragma once

// What the two plan drop-shadow mesh shaders share: every item uploads its own block, its
// texture is bound only when it differs from the one bound, and its geometry draws indexed.
#include "core/ResourceRef.h"
#include "render/Geom.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderItem.h"

#include <cstdint>

class Texture;

// Back to unset: floats 9999999.0, no texture.
void ResetMeshPSVectors(float (*vectors)[4], ResourceRef& texture);
void DrawMeshPSGeometry(Shader& shader, const void* block, uint32_t bytes, const ResourceRef& texture,
                        ResourceRef& current, uint32_t textureSlot, const RenderGeom* geom);

template <class Item> void DrawMeshPSQueue(Shader& shader, ResourceRef& current, uint32_t textureSlot)
{
    for (ShaderItem* it = shader.queued.head; it; it = it->next) {
        const auto* item = static_cast<const Item*>(it);
        DrawMeshPSGeometry(shader, item->parameters.vectors, sizeof item->parameters.vectors,
                           item->parameters.texture, current, textureSlot, item->geom);
    }
}
