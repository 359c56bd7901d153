#pragma once

// A design in miniature for the lighting renders: a flat lot (standing in for the terrain's
// tiles) and boxes on it, drawn through the mesh slot and queued again as their own shadow
// casters.
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/Shader.h"
#include "render/tests/CubeGeom.h"

#include <algorithm>
#include <vector>

class LotScene final : public RenderItems
{
public:
    struct Box
    {
        Mat4 world;
        float colour[4];
    };

    // A lot of half-size lotHalf (inches) with its top at height 0.
    explicit LotScene(float lotHalf) : m_cube(MakeCube()), m_lotHalf(lotHalf)
    {
        ownShadowCasters = true;
        Box lot = {kIdentityMatrix, {0.30f, 0.42f, 0.22f, 1}};
        Mat4Scale(lot.world, lotHalf, 1, lotHalf);
        Mat4Translate(lot.world, 0, -1, 0);
        boxes.push_back(lot);
    }
    // A box of half-size half standing on the lot at (x, z).
    void AddBox(float x, float z, float half, float grey)
    {
        Box b = {kIdentityMatrix, {grey, grey, grey, 1}};
        Mat4Scale(b.world, half, half, half);
        Mat4Translate(b.world, x, half, z);
        boxes.push_back(b);
    }
    void Draw() override { Queue(); }
    void DrawShadow() override { Queue(); }
    Box3 GetBounds() override
    {
        float top = 1;
        for (const Box& b : boxes)
            top = std::max(top, b.world.m[13] + b.world.m[5]);
        return {-m_lotHalf, -2, -m_lotHalf, m_lotHalf, top, m_lotHalf};
    }

    std::vector<Box> boxes;

private:
    void Queue()
    {
        const int slot = RenderContext::MapShaderSlot(8);
        Shader* shader = slot >= 0 ? g_Device->GetShader(slot) : nullptr;
        if (!shader)
            return;
        for (const Box& b : boxes) {
            auto* item = static_cast<MeshItem*>(shader->TakeItem());
            item->geom = m_cube.get();
            item->cullMode = 0;
            item->world = b.world;
            std::copy(b.colour, b.colour + 4, item->colour);
            RenderContext::Current()->meshQueue.items.emplace_back(shader, item);
        }
    }

    std::unique_ptr<MeshRenderGeom> m_cube;
    float m_lotHalf;
};
