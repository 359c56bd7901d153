#include "core/MathConst.h"
#include "core/Plane.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/MeshQueue.h"
#include "render/ModelMesh.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MeshShader.h"
#include "render/shaders/Shader.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ProgramFolderFixture.h"
#include "render/tests/TestPng.h"

#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kFrameWidth = 320, kFrameHeight = 240;

// Items that draw through a test's function, within the bounds of the two places the tests use.
FunctionItems SideBySideItems(std::function<void()> draw)
{
    return FunctionItems({-100, 0, -40, 100, 80, 40}, std::move(draw));
}

// The two places, left and right of the view's centre: scale 40 about a height of 40.
Mat4 SideWorld(int side)
{
    Mat4 world = kIdentityMatrix;
    Mat4Scale(world, 40, 40, 40);
    Mat4Translate(world, side == 0 ? -60.0f : 60.0f, 40, 0);
    return world;
}

// A perspective frame of kFrameWidth x kFrameHeight from 300 in front of the places at a height of 60,
// under a grey ambient light.
struct PerspectiveFrame
{
    PerspectiveFrame()
    {
        const int32_t size[2] = {kFrameWidth, kFrameHeight};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        camera.SetView({0, 60, -300}, 0, 0);
        Mat4PerspectiveFov(projection, kPi / 3, float(kFrameWidth) / kFrameHeight, 6, 48000);
        // The light in the hour presets' units (times pi: a matte face reflects 1 / pi of it).
        for (float& c : lighting.sunColour)
            c = kPi;
        for (float& c : lighting.ambientColour)
            c = 0.3f * kPi;
    }
    ~PerspectiveFrame() { target.Release(); }
    std::unique_ptr<RenderContext> View()
    {
        return std::make_unique<RenderContext>(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                                               &lighting, true);
    }

    RenderTarget target;
    Camera camera;
    Mat4 projection;
    LightingRecord lighting = LightingRecord::DeviceDefault();
};

// Told by hue, not by brightness: the faces the camera sees are lit by the sky alone.
bool IsRed(int r, int g, int b) { return r > g + 20 && r > b + 20; }

using BoxFrameTest = ProgramFolderFixture;
using MeshInstancingTest = ProgramFolderFixture;
} // namespace

TEST_F(BoxFrameTest, PerspectiveFrameOfTwoBoxesToPng)
{
    CreateAllShaders();
    // Red on the left, blue on the right, drawn as model meshes through the mesh slot.
    const float colours[2][4] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 1}};
    const ModelMeshPtr cubes[2] = {MakeCubeMesh(colours[0]), MakeCubeMesh(colours[1])};
    FunctionItems boxes = SideBySideItems([&cubes] {
        for (int i = 0; i < 2; ++i)
            cubes[i]->Draw(nullptr, nullptr, nullptr, SideWorld(i), kAutoSortKey);
    });
    PerspectiveFrame frame;
    RenderTarget& target = frame.target;
    {
        auto viewContext = frame.View();
        RenderContext& view = *viewContext;
        RenderContext::Activate(&view);
        m_device->Render(&boxes, 0xFF606060u, nullptr);

        // The reflection in a floor mirror before the boxes renders into ldrA and puts the
        // output back; one behind the camera renders nothing.
        const Box3 floor = {-200, 0, -150, 200, 0, 100};
        EXPECT_TRUE(m_device->RenderReflection(floor, Plane{{0, 1, 0}, 0}));
        EXPECT_EQ(RenderContext::Current(), &view);
        EXPECT_EQ(target.outputView, target.ldrA.target);
        EXPECT_EQ(m_device->renderDepth, 0);
        const Box3 behind = {-50, 0, -900, 50, 80, -800};
        EXPECT_FALSE(m_device->RenderReflection(behind, Plane{{0, 0, 1}, 850}));
        m_device->Render(&boxes, 0xFF606060u, nullptr);
        RenderContext::Activate(nullptr);
    }
    const std::vector<uint32_t> pixels = Read<uint32_t>(target.ldrA.texture);
    const std::string png = TestPicturePath(Home().Path(), "boxes.png");
    ASSERT_TRUE(WriteTestPng(png, kFrameWidth, kFrameHeight, pixels.data()));
    ASSERT_GT(std::filesystem::file_size(png), 100u);

    int red[2] = {0, 0}, blue[2] = {0, 0}, sky = 0;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const uint32_t p = pixels[size_t(y * kFrameWidth + x)];
            const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
            const int half = x < kFrameWidth / 2 ? 0 : 1;
            if (IsRed(r, g, b))
                ++red[half];
            else if (b > r + 20 && b > g + 20 && g < 40)
                ++blue[half];
            else if (b > g + 20 && g > r + 20)
                ++sky;
        }
    const int total = kFrameWidth * kFrameHeight;
    // Each box covers a few percent of the picture, on its own side; above them the day's sky.
    EXPECT_GT(red[0], total / 50);
    EXPECT_GT(blue[1], total / 50);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(blue[0], 0);
    EXPECT_GT(sky, total / 4); // above the horizon, between the clouds
    EXPECT_LT(sky + red[0] + blue[1], total + 1);
}

TEST_F(BoxFrameTest, PlanFrameCopiesItsColourTargetToTheOutput)
{
    CreateAllShaders();
    RenderTarget target;
    const int32_t size[2] = {96, 64};
    target.Create(size, nullptr, false);
    target.outputView = target.ldrA.target;
    Camera camera;
    camera.SetView({0, 1000, 0}, 0, -kPi / 2);
    Mat4 ortho = kIdentityMatrix;
    Mat4Scale(ortho, 2.0f / 960, 2.0f / 640, 1.0f / 2000);
    {
        RenderContext plan(0, 1, &target, nullptr, camera, ortho, kPi / 2, 1, 2000, 0, nullptr, true);
        RenderContext::Activate(&plan);
        m_device->Render(nullptr, 0xFF2080C0u, nullptr); // blue-ish: red 0xC0, green 0x80, blue 0x20
        RenderContext::Activate(nullptr);
    }
    const std::vector<uint32_t> pixels = Read<uint32_t>(target.ldrA.texture);
    for (size_t i : {size_t(0), size_t(96 * 32 + 48), pixels.size() - 1})
        EXPECT_TRUE(NearRgba(pixels[i], 0xC0, 0x80, 0x20, 0xFF)) << i;
    target.Release();
}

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
    std::unique_ptr<ModelMesh, void (*)(ModelMesh*)> mesh(meshes[0], DeleteModelMesh);
    ASSERT_TRUE(mesh->data->gpu);
    // One red square at both places, with the automatic key.
    FunctionItems copies = SideBySideItems([&mesh] {
        for (int side = 0; side < 2; ++side)
            mesh->Draw(nullptr, nullptr, nullptr, SideWorld(side), kAutoSortKey);
    });
    auto* shader = static_cast<class MeshShader*>(g_Device->GetShader(8));
    ASSERT_TRUE(shader && shader->vertexProgram && shader->inputLayout);
    PerspectiveFrame frame;
    {
        auto view = frame.View();
        RenderContext::Activate(view.get());
        m_device->Render(&copies, 0xFF606060u, nullptr);
        RenderContext::Activate(nullptr);
    }
    EXPECT_EQ(shader->drawCalls, 1u);
    EXPECT_EQ(shader->instancesDrawn, 2u);
    EXPECT_EQ(CurrentMeshDrawPass(), nullptr);

    const std::vector<uint32_t> pixels = Read<uint32_t>(frame.target.ldrA.texture);
    int red[2] = {0, 0}, centre = 0;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const uint32_t p = pixels[size_t(y * kFrameWidth + x)];
            if (!IsRed(int(p & 255), int(p >> 8 & 255), int(p >> 16 & 255)))
                continue;
            ++red[x < kFrameWidth / 2 ? 0 : 1];
            if (x > kFrameWidth / 2 - 10 && x < kFrameWidth / 2 + 10)
                ++centre;
        }
    // Each copy covers a few percent of the picture on its own side; the gap between them stays
    // clear.
    const int total = kFrameWidth * kFrameHeight;
    EXPECT_GT(red[0], total / 50);
    EXPECT_GT(red[1], total / 50);
    EXPECT_EQ(centre, 0);
}

TEST_F(MeshInstancingTest, ThePassTakesItemsOnlyFromShadersOfMeshItems)
{
    CreateAllShaders();
    ContextMeshDrawPass pass;
    // Shaders without items, or with items of another kind, take no mesh draw.
    EXPECT_EQ(pass.TakeItem(-1), nullptr);
    EXPECT_EQ(pass.TakeItem(59), nullptr);
    EXPECT_EQ(pass.TakeItem(13), nullptr);
    Shader* plan = g_Device->GetShader(80);
    EXPECT_EQ(pass.TakeItem(80), nullptr);
    EXPECT_NE(plan->freeItems.head, nullptr); // its item went back to its own pool
    for (int slot : {1, 8, 15, 71, 156}) {
        Shader* shader = g_Device->GetShader(slot);
        auto* item = pass.TakeItem(slot);
        ASSERT_NE(item, nullptr) << slot;
        EXPECT_EQ(item->shader, shader);
        item->ReturnToPool();
        EXPECT_EQ(shader->freeItems.head, static_cast<ShaderItem*>(item));
    }
    // The plant shader's items are plant items.
    EXPECT_NE(dynamic_cast<PlantItem*>(g_Device->GetShader(15)->freeItems.head), nullptr);
}
