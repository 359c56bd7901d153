#include "core/MathConst.h"
#include "core/Plane.h"
#include "render/Camera.h"
#include "render/Geom.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/Shader.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/ProgramFolderFixture.h"
#include "render/tests/TestPng.h"


#include <memory>
#include <vector>

namespace {
// Two boxes side by side: red on the left, blue on the right, drawn through the mesh slot.
class TwoBoxes final : public RenderItems
{
public:
    explicit TwoBoxes(const RenderGeom* cube) : m_cube(cube) {}
    void Draw() override
    {
        const int slot = RenderContext::MapShaderSlot(8);
        Shader* shader = g_Device->GetShader(slot);
        const float colours[2][4] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 1}};
        const float x[2] = {-60, 60};
        for (int i = 0; i < 2; ++i) {
            auto* item = static_cast<MeshItem*>(shader->TakeItem());
            item->geom = m_cube;
            item->cullMode = 0;
            item->world = kIdentityMatrix;
            Mat4Scale(item->world, 40, 40, 40);
            Mat4Translate(item->world, x[i], 40, 0);
            std::copy(colours[i], colours[i] + 4, item->colour);
            RenderContext::Current()->meshQueue.items.emplace_back(shader, item);
        }
    }
    void DrawShadow() override {}
    Box3 GetBounds() override { return {-100, 0, -40, 100, 80, 40}; }

private:
    const RenderGeom* m_cube;
};

using BoxFrameTest = ProgramFolderFixture;
} // namespace

TEST_F(BoxFrameTest, PerspectiveFrameOfTwoBoxesToPng)
{
    CreateAllShaders();
    auto cube = MakeCube();
    TwoBoxes boxes(cube.get());
    constexpr int kWidth = 320, kHeight = 240;
    RenderTarget target;
    const int32_t size[2] = {kWidth, kHeight};
    target.Create(size, nullptr, false);
    target.outputView = target.ldrA.target;
    Camera camera;
    camera.SetView({0, 60, -300}, 0, 0);
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
    LightingRecord lighting = LightingRecord::DeviceDefault();
    for (float& c : lighting.ambientColour)
        c = 0.3f;
    {
        RenderContext view(2, 1, &target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                           &lighting, true);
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
    const char* keep = std::getenv("SODWICK_KEEP_RENDERS");
    const std::string png =
        keep ? std::string(keep) + "/boxes.png" : (Home().Path() / "boxes.png").string();
    ASSERT_TRUE(WriteTestPng(png, kWidth, kHeight, pixels.data()));
    ASSERT_GT(std::filesystem::file_size(png), 100u);

    int red[2] = {0, 0}, blue[2] = {0, 0}, sky = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = pixels[size_t(y * kWidth + x)];
            const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
            const int half = x < kWidth / 2 ? 0 : 1;
            if (r > g + 40 && r > b + 40)
                ++red[half];
            else if (b > r + 40 && b > g + 40 && g < 40)
                ++blue[half];
            else if (b > g + 20 && g > r + 20)
                ++sky;
        }
    const int total = kWidth * kHeight;
    // Each box covers a few percent of the picture, on its own side; above them the day's sky.
    EXPECT_GT(red[0], total / 50);
    EXPECT_GT(blue[1], total / 50);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(blue[0], 0);
    EXPECT_GT(sky, total / 4); // above the horizon, between the clouds
    EXPECT_LT(sky + red[0] + blue[1], total + 1);
    target.Release();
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
