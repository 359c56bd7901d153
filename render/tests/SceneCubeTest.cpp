// The six-face capture around an eye: which way each face looks, the equirectangular picture
// made of them, and a cancel part-way.
#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/RenderProgress.h"
#include "render/RenderTarget.h"
#include "render/SceneCube.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/ProgramFolderFixture.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in the lighting block: fills the light target with the axis the render looks along,
// full in its channel for a positive axis, a fifth for a negative one.
class AxisProbe final : public Shader
{
public:
    AxisProbe() : Shader(L"[Axis]") {}
    void Draw() override
    {
        const RenderContext* c = RenderContext::Current();
        const float f[3] = {c->forward.x, c->forward.y, c->forward.z};
        float rgba[4] = {0, 0, 0, 1};
        for (int k = 0; k < 3; ++k)
            if (std::abs(f[k]) > 0.9f)
                rgba[k] = f[k] > 0 ? 1.0f : 0.2f;
        g_D3DContext->ClearRenderTarget(c->target->hdr.target, rgba);
    }
    int GetIndex() const override { return 30; }
};

// Cancels when the section with the number is announced (the samples of each face announce
// their percentages between).
class CancelAtSection final : public RenderProgress
{
public:
    explicit CancelAtSection(int section) : m_section(section) {}
    bool IsCancelled() const override { return m_cancelled; }
    void SetText(const std::wstring& text) override
    {
        if (text.rfind(L"Rendering section", 0) != 0)
            return;
        texts.push_back(text);
        m_cancelled = m_cancelled || int(texts.size()) >= m_section;
    }
    void SetPos(int) override {}
    bool Continue() override { return !m_cancelled; }
    std::vector<std::wstring> texts;

private:
    int m_section;
    bool m_cancelled = false;
};

// The expected colour of an axis (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z): red, green or blue,
// bright for positive and dim (a fifth, sRGB-encoded) for negative.
::testing::AssertionResult ShowsAxis(uint32_t rgba, int face)
{
    int want[3] = {0, 0, 0};
    want[face / 2] = face % 2 == 0 ? 255 : 124;
    const int got[3] = {int(rgba & 255), int(rgba >> 8 & 255), int(rgba >> 16 & 255)};
    for (int k = 0; k < 3; ++k)
        if (std::abs(got[k] - want[k]) > 14)
            return ::testing::AssertionFailure() << "face " << face << ": got " << got[0] << "," << got[1] << ","
                                                 << got[2];
    return ::testing::AssertionSuccess();
}

class SceneCubeTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        delete m_device->shaders[30];
        m_device->shaders[30] = new AxisProbe();
        // The faces are read as the probe wrote them: no bloom or tone curve over them.
        for (int slot : {58, 59}) {
            delete m_device->shaders[size_t(slot)];
            m_device->shaders[size_t(slot)] = nullptr;
        }
        const int32_t size[2] = {32, 32};
        m_target.Create(size, nullptr, true);
        Camera camera;
        camera.SetView({10, 60, -30}, 0.7f, 0.2f); // any heading: the faces follow the axes
        Mat4PerspectiveFov(m_projection, kPi / 3, 1, 6, 48000);
        m_lighting = LightingRecord::DeviceDefault();
        m_view = std::make_unique<RenderContext>(2, 2, &m_target, nullptr, camera, m_projection, kPi / 3, 6,
                                                 48000, 0, &m_lighting, false);
    }
    void TearDown() override
    {
        m_view.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }

    RenderTarget m_target;
    Mat4 m_projection;
    LightingRecord m_lighting;
    std::unique_ptr<RenderContext> m_view;
};

} // namespace

TEST_F(SceneCubeTest, FacesLookAlongTheAxesAndResolveAroundTheEye)
{
    SceneCube cube(16);
    RenderContext* before = RenderContext::Current();
    ASSERT_TRUE(cube.Render(*m_view, nullptr));
    EXPECT_EQ(RenderContext::Current(), before);
    EXPECT_EQ(cube.facesRendered, 6);
    for (int face = 0; face < 6; ++face) {
        ASSERT_EQ(cube.Face(face).size(), 16u * 16u);
        EXPECT_TRUE(ShowsAxis(cube.Face(face)[8 * 16 + 8], face));
    }

    // The picture's centre looks along +z, a quarter to either side along +x and -x, its edges
    // along -z; the top row looks up, the bottom row down.
    std::vector<uint32_t> picture;
    cube.Resolve(64, 32, picture);
    ASSERT_EQ(picture.size(), 64u * 32u);
    const struct
    {
        int x, y, face;
    } places[] = {{32, 16, 4}, {48, 16, 0}, {16, 16, 1}, {0, 16, 5}, {63, 16, 5}, {32, 0, 2}, {10, 31, 3}};
    for (const auto& p : places)
        EXPECT_TRUE(ShowsAxis(picture[size_t(p.y * 64 + p.x)], p.face)) << p.x << "," << p.y;

    cube.Release();
    EXPECT_TRUE(cube.Face(0).empty());
}

TEST_F(SceneCubeTest, ACancelLeavesTheLaterFacesUnrendered)
{
    SceneCube cube(16);
    CancelAtSection progress(3);
    EXPECT_FALSE(cube.Render(*m_view, &progress));
    EXPECT_EQ(cube.facesRendered, 2);
    ASSERT_EQ(progress.texts.size(), 3u);
    EXPECT_EQ(progress.texts[2], L"Rendering section 3 of 6...");
    EXPECT_FALSE(cube.Face(1).empty());
    for (int face = 2; face < 6; ++face)
        EXPECT_TRUE(cube.Face(face).empty()) << face;
}
