#pragma once

// What the two plan drop-shadow mesh shaders share: every item uploads its own block, its
// texture is bound only when it differs from the one bound, and its geometry draws indexed.
#include "core/ResourceRef.h"
#include "render/Geom.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderItem.h"

#include <cstdint>

class MeshData;
class Texture;
struct Mat4;

// A caster's number (its lowest 16 bits) as the colour its silhouette is drawn in: five bits of
// red, five of green, four of blue, each step 8/255, so that the numbers survive 8-bit targets.
void PlanShadowCasterColour(int32_t number, float colour[3]);
// What both shadow items take on: the mesh, a reference to the texture, the world matrix
// transposed into vectors[0..3] and, in vectors[flagRow], the flag 1 and the caster's colour.
void FillMeshPSItem(const RenderGeom*& geom, ResourceRef& textureRef, float (*vectors)[4], int flagRow,
                    Texture* texture, const MeshData& data, const Mat4& world, int32_t number);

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
