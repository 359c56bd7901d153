// The facade shader of openings: an item of any owner draws with its request's world matrix,
// an identity facade and the default cube, never instanced; consecutive items of one cube bind
// it once; a mirrored render swaps back- and front-face culling, no culling stays.
#include "app/App.h"
#include "core/Host.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/CubeTexture.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/FacadeItem.h"
#include "render/shaders/FacadeShader.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/ViewFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class FacadeShaderTest : public ViewFixture
{
protected:
    // The guard puts m_resources in as the design host until TearDown, so it must be in place
    // before a test fills items or loads cubes.
    void SetUp() override
    {
        SetUpView(16, 16);
        App::CreateResourceManagers();
        m_guard = std::make_unique<ScopedHost<DesignHost>>(m_resources);
        m_shader = static_cast<FacadeShader*>(m_device->GetShader(7));
        // One triangle across the view, 36-byte mesh vertices.
        struct Vertex
        {
            float pos[4], normal[4];
            uint32_t tangent;
        } vertices[3] = {{{-50, -50, 100, 0}, {0, 0, -1, 0}, 0}, {{50, -50, 100, 0}, {0, 0, -1, 0}, 0},
                         {{0, 50, 100, 0}, {0, 0, -1, 0}, 0}};
        // The geometry takes the vertices without a stride, so the struct must have exactly the
        // mesh layout: 16 + 16 + 4 bytes with no padding.
        static_assert(sizeof(Vertex) == 36);
        const uint32_t indices[3] = {0, 1, 2};
        m_geom = std::make_unique<MeshRenderGeom>(vertices, 3, indices, 3, nullptr, nullptr, false);
    }
    // Flush comes first because queued items point at m_geom without owning it. The host guard and
    // the base fixture go only after the geometry.
    void TearDown() override
    {
        if (m_shader)
            m_shader->Flush();
        m_geom.reset();
        m_guard.reset();
        ViewFixture::TearDown();
    }
    // Takes an item from the shader's pool. Fill has to run before SetCube, since it puts the
    // default cube back and would overwrite the one asked for.
    FacadeItem* Item(gpu::TextureView* cube, int cullMode)
    {
        auto* item = static_cast<FacadeItem*>(m_shader->TakeItem());
        item->Fill(7, nullptr, nullptr, nullptr, nullptr, 0, kIdentityMatrix);
        item->geom = m_geom.get();
        item->cullMode = cullMode;
        item->SetCube(cube);
        return item;
    }
    AppResourcesHost m_resources;
    std::unique_ptr<ScopedHost<DesignHost>> m_guard;
    FacadeShader* m_shader = nullptr;
    std::unique_ptr<MeshRenderGeom> m_geom;
};

TEST_F(FacadeShaderTest, AnyOwnerDrawsWithItsWorldAnIdentityFacadeAndTheDefaultCube)
{
    ASSERT_NE(m_shader, nullptr);
    EXPECT_EQ(m_shader->GetName(), L"Facade");
    EXPECT_EQ(m_shader->purposeMask, 0x223u);
    EXPECT_NE(m_shader->vertexProgram, nullptr);
    EXPECT_NE(m_shader->pixelProgram, nullptr);
    CubeTexture* defaultCube = App::LoadCubeTexture(L"data\\default\\default_cube.dds");
    ASSERT_NE(defaultCube, nullptr);
    ASSERT_NE(defaultCube->view, nullptr);
    CubeTexture* other = App::LoadCubeTexture(L"data\\default\\black_cube.dds");
    ASSERT_NE(other, nullptr);

    FacadeItem item;
    // What an earlier opening left in the item.
    for (float& v : item.matrices)
        v = 7;
    // A cube other than the default one, so that the check below shows Fill replacing it.
    item.SetCube(other->view);
    Mat4 world = kIdentityMatrix;
    Mat4Translate(world, 10, 20, 30);
    item.Fill(7, nullptr, nullptr, nullptr, nullptr, 0, world);
    // Transposed: the translation ends each of the first three rows.
    EXPECT_EQ(item.matrices[3], 10);
    EXPECT_EQ(item.matrices[7], 20);
    EXPECT_EQ(item.matrices[11], 30);
    // Without the transpose the translation's 10 would stand here.
    EXPECT_EQ(item.matrices[12], 0);
    // The facade matrix follows the world matrix at index 16. Its diagonal is at 0, 5, 10 and 15,
    // the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(item.matrices[16 + i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    // Compares pointers, so Fill and this test must get the same view object for the default cube.
    EXPECT_EQ(item.cube, defaultCube->view);
    EXPECT_FALSE(item.instanceable);
    // An item does not even equal itself, so a comparison can never merge two of them into one
    // instanced draw.
    EXPECT_FALSE(item.Equals(item));
}

TEST_F(FacadeShaderTest, OneBindPerCubeRunAndMirroredCulling)
{
    ASSERT_NE(m_shader, nullptr);
    CubeTexture* first = App::LoadCubeTexture(L"data\\default\\default_cube.dds");
    CubeTexture* second = App::LoadCubeTexture(L"data\\default\\black_cube.dds");
    ASSERT_TRUE(first && first->view && second && second->view);
    // The device's states: 0 culls back faces, 1 none, 2 front faces.
    const struct
    {
        bool mirrored;
        std::vector<int> states;
    } cases[] = {{false, {0, 2, 1, 0}}, {true, {2, 0, 1, 2}}};
    for (const auto& c : cases) {
        Begin();
        m_view->mirrored = c.mirrored;
        // The item's cull modes are numbered differently from the device's states: mode 1 gives
        // state 0, mode 2 state 2 and mode 0 state 1. Mirroring exchanges states 0 and 2 and
        // leaves 1, so 1, 2, 0, 1 becomes 2, 0, 1, 2.
        const int culls[4] = {1, 2, 0, 1};
        // Two runs of two cubes: binding per run gives 2 binds, binding per item would give 4.
        gpu::TextureView* cubes[4] = {first->view, first->view, second->view, second->view};
        for (int i = 0; i < 4; ++i)
            m_shader->QueueItem(Item(cubes[i], culls[i]));
        m_shader->Draw();
        // Four draws although all items share one geometry. The second case expects the same
        // numbers, so the counters must not add up from one pass to the next.
        EXPECT_EQ(m_shader->drawCalls, 4u) << c.mirrored;
        EXPECT_EQ(m_shader->cubeBinds, 2u) << c.mirrored;
        EXPECT_EQ(m_shader->rasterStates, c.states) << c.mirrored;
        // Empties the queue, so the next case draws only its own four items.
        m_shader->Flush();
    }
}

} // namespace
