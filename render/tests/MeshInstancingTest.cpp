/*
 * Draws one square mesh twice through a whole device frame and checks that both copies leave in a
 * single instanced draw. The frame calls back into the item list, whose two draws differ only in
 * their world matrix; the shader's counters then show the merge, and the pixels read back show
 * that each instance kept its own place.
 */
#include "core/MathConst.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/MeshQueue.h"
#include "render/ModelMesh.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshShader.h"
#include "render/tests/ProgramFolderFixture.h"
#include "render/tests/TestPng.h"

#include <memory>
#include <vector>

namespace {
// One red square drawn twice with the automatic key: left and right of the view's centre.
class TwoCopies final : public RenderItems
{
public:
    explicit TwoCopies(const ModelMesh* mesh) : m_mesh(mesh) {}
    void Draw() override
    {
        for (float x : {-60.0f, 60.0f}) {
            // Scaling comes before translating, so the offset stays unscaled: the -1..1 square
            // becomes 80 wide and spans x 20..100 on the right, -100..-20 on the left.
            Mat4 world = kIdentityMatrix;
            Mat4Scale(world, 40, 40, 40);
            Mat4Translate(world, x, 40, 0);
            m_mesh->Draw(nullptr, nullptr, nullptr, world, kAutoSortKey);
        }
    }
    void DrawShadow() override {}
    Box3 GetBounds() override { return {-100, 0, -40, 100, 80, 40}; }

private:
    // Not owned: the mesh must outlive the frame that draws it.
    const ModelMesh* m_mesh;
};

using MeshInstancingTest = ProgramFolderFixture;
} // namespace

TEST_F(MeshInstancingTest, OneModelDrawnTwiceIsOneInstancedDraw)
{
    CreateAllShaders();
    Material material;
    material.SetShader(8);
    material.SetColor(0.9f, 0.1f, 0.1f, 1);
    material.Cull = 0;
    Mesh square;
    const Vec3 n = {0, 0, -1};
    square.AddQuad({{-1, -1, 0}, n, 0, 0}, {{-1, 1, 0}, n, 0, 1}, {{1, 1, 0}, n, 1, 1}, {{1, -1, 0}, n, 1, 0});
    std::vector<ModelMesh*> meshes;
    square.Finish(meshes, material);
    ASSERT_EQ(meshes.size(), 1u);
    // Takes ownership of the finished mesh, so a failing ASSERT below, which returns at once,
    // still deletes it.
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> mesh(meshes[0], DeleteModelMesh);
    ASSERT_TRUE(mesh->data->gpu);

    constexpr int kWidth = 320, kHeight = 240;
    RenderTarget target;
    const int32_t size[2] = {kWidth, kHeight};
    target.Create(size, nullptr, false);
    // The frame's output goes to the same texture that is read back below.
    target.outputView = target.ldrA.target;
    Camera camera;
    camera.SetView({0, 60, -300}, 0, 0);
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
    LightingRecord lighting = LightingRecord::DeviceDefault();
    for (float& c : lighting.ambientColour)
        c = 0.3f;
    TwoCopies copies(mesh.get());
    auto* shader = static_cast<class MeshShader*>(g_Device->GetShader(8));
    ASSERT_TRUE(shader && shader->instancedProgram && shader->instancedLayout);
    {
        RenderContext view(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, true);
        RenderContext::Activate(&view);
        m_device->Render(&copies, 0xFF606060u, nullptr);
        // Deactivated before the block ends, so no pointer to the destroyed view stays current.
        RenderContext::Activate(nullptr);
    }
    EXPECT_EQ(shader->drawCalls, 1u);
    EXPECT_EQ(shader->instancesDrawn, 2u);
    EXPECT_EQ(CurrentMeshDrawPass(), nullptr);

    const std::vector<uint32_t> pixels = Read<uint32_t>(target.ldrA.texture);
    int red[2] = {0, 0}, centre = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = pixels[size_t(y * kWidth + x)];
            const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
            // The grey clear colour has equal channels, so background pixels never count as red.
            if (r > g + 40 && r > b + 40) {
                ++red[x < kWidth / 2 ? 0 : 1];
                // Columns 151 to 169; the copies' inner edges lie about 14 pixels from the centre.
                if (x > kWidth / 2 - 10 && x < kWidth / 2 + 10)
                    ++centre;
            }
        }
    // Each copy covers a few percent of the picture on its own side; the gap between them stays
    // clear.
    const int total = kWidth * kHeight;
    // The limit is 76800 / 50 = 1536 pixels; a copy about 55 pixels square covers some 3000.
    EXPECT_GT(red[0], total / 50);
    EXPECT_GT(red[1], total / 50);
    EXPECT_EQ(centre, 0);
    target.Release();
}
