#pragma once

// A design in miniature for the lighting renders: a flat lot (standing in for the terrain's
// tiles) and boxes on it, drawn as model meshes through the mesh queue and queued again as
// their own shadow casters. A box whose colour is not opaque is glass: its material takes the
// transparent mesh slot, as a loaded material of that opacity does, and reaches the alpha list.
#include "render/Device.h"
#include "render/LightEmitter.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/PointLightShader.h"
#include "render/tests/CubeGeom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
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
    explicit LotScene(float lotHalf) : m_lotHalf(lotHalf)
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
    // A box of the given half-sizes whose foot stands at (x, foot, z), of any colour and opacity.
    void AddSlab(float x, float foot, float z, const Vec3& half, const float colour[4])
    {
        Box b = {kIdentityMatrix, {colour[0], colour[1], colour[2], colour[3]}};
        Mat4Scale(b.world, half.x, half.y, half.z);
        Mat4Translate(b.world, x, foot + half.y, z);
        boxes.push_back(b);
    }
    void Draw() override
    {
        Queue();
        // Point lights join the view's light pass, as the design's lamps do.
        if (const RenderContext* c = RenderContext::Current(); c && c->purpose == 1)
            for (const LightEmitter& light : pointLights)
                if (auto* shader = static_cast<PointLightShader*>(g_Device->GetShader(38)))
                    shader->QueueLight(&light);
    }
    void DrawShadow() override { Queue(); }
    Box3 GetBounds() override
    {
        float top = 1;
        for (const Box& b : boxes)
            top = std::max(top, b.world.m[13] + b.world.m[5]);
        return {-m_lotHalf, -2, -m_lotHalf, m_lotHalf, top, m_lotHalf};
    }

    std::vector<Box> boxes;
    std::vector<LightEmitter> pointLights;
    int32_t opaqueShader = MeshShader; // the program of the opaque boxes, set before the first draw

private:
    // One mesh per colour, so that the boxes of one colour share an instanced draw (in the
    // geometry block and in every shadow cascade alike).
    void Queue()
    {
        for (const Box& b : boxes)
            MeshOf(b.colour).Draw(nullptr, nullptr, nullptr, b.world, kAutoSortKey);
    }
    const ModelMesh& MeshOf(const float colour[4])
    {
        for (auto& [key, mesh] : m_meshes)
            if (std::equal(key.begin(), key.end(), colour))
                return *mesh;
        // The material's colour is raised to 2.2 on its way to the G-buffer; the scene's colours
        // are meant as they are written there.
        float material[4];
        for (int k = 0; k < 3; ++k)
            material[k] = std::pow(colour[k], 1 / 2.2f);
        material[3] = colour[3];
        // Below 0.95 a material's colour makes it transparent, as a loaded material's does.
        const int32_t shader = colour[3] < 0.95f ? AlphaMeshShader : opaqueShader;
        m_meshes.emplace_back(std::array<float, 4>{colour[0], colour[1], colour[2], colour[3]},
                              MakeCubeMesh(material, shader));
        return *m_meshes.back().second;
    }

    std::vector<std::pair<std::array<float, 4>, ModelMeshPtr>> m_meshes;
    float m_lotHalf;
};
