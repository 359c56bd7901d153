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
#include "render/tests/NotedProgress.h"
#include "render/tests/ProgramFolderFixture.h"

#include <algorithm>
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

// A panorama shows one progress: the section's line over each face's samples, and a bar that
// fills once, each face's samples within its sixth (their own counts start at 3% six times).
TEST_F(SceneCubeTest, ThePanoramasBarFillsOnceUnderTheSectionsLine)
{
    NotedProgress progress;
    SceneCube cube(16);
    ASSERT_TRUE(cube.Render(*m_view, &progress));
    ASSERT_EQ(progress.texts.size(), 6u) << "the sections' lines alone";
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(progress.texts[size_t(n)], L"Rendering section " + std::to_wstring(n + 1) + L" of 6...");
    ASSERT_FALSE(progress.positions.empty());
    for (size_t i = 1; i < progress.positions.size(); ++i)
        EXPECT_GE(progress.positions[i], progress.positions[i - 1]) << "at report " << i;
    // The first face's first sample at 3% of its sixth (0), each face's last sample at the end of
    // its sixth, the last one's at the full bar.
    EXPECT_EQ(progress.positions.front(), 0);
    for (int end : {16, 33, 50, 66, 83, 100})
        EXPECT_NE(std::find(progress.positions.begin(), progress.positions.end(), end), progress.positions.end())
            << end;
    EXPECT_EQ(progress.positions.back(), 100);
}

// A camera path's renderer brings its own eye: each face hands it the face's target, a camera
// turned along the face at the origin, the cube's 90-degree projection and the frame argument.
TEST_F(SceneCubeTest, AnAttachedRendererDrawsEveryFaceWithItsFrame)
{
    SceneCube cube(16);
    struct Call
    {
        int frame;
        Vec3 forward, eye;
        float depthScale, depthOffset;
        int width;
    };
    std::vector<Call> calls;
    cube.AttachFrameRenderer(
        [&](RenderTarget& face, int frame, RenderProgress*) {
            const RenderContext* c = RenderContext::Current();
            calls.push_back({frame, c->forward, c->eye, c->projection[10], c->projection[14], face.size[0]});
            return true;
        },
        7);
    ASSERT_TRUE(cube.Render(*m_view, nullptr));
    ASSERT_EQ(calls.size(), 6u);
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int n = 0; n < 6; ++n) {
        const Call& call = calls[size_t(n)];
        EXPECT_EQ(call.frame, 7);
        EXPECT_EQ(call.width, 16);
        EXPECT_NEAR(call.forward.x, axes[n].x, 1e-5f) << n;
        EXPECT_NEAR(call.forward.y, axes[n].y, 1e-5f) << n;
        EXPECT_NEAR(call.forward.z, axes[n].z, 1e-5f) << n;
        // Not the view's eye (10, 60, -30): the pose's eye is the renderer's to place.
        EXPECT_NEAR(call.eye.x, 0, 1e-4f);
        EXPECT_NEAR(call.eye.y, 0, 1e-4f);
        EXPECT_NEAR(call.eye.z, 0, 1e-4f);
        // Near 6 and far 48000: 48000 / 47994 and -6 * 48000 / 47994.
        EXPECT_NEAR(call.depthScale, 1.000125f, 1e-6f);
        EXPECT_NEAR(call.depthOffset, -6.00075f, 1e-4f);
    }

    // A cancel during the third face: that face is drawn to its end, the rest are never asked.
    calls.clear();
    CancelAtSection progress(3);
    EXPECT_FALSE(cube.Render(*m_view, &progress));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(cube.facesRendered, 2);

    cube.AttachFrameRenderer({}, 3);
    calls.clear();
    ASSERT_TRUE(cube.Render(*m_view, nullptr));
    EXPECT_TRUE(calls.empty());
}
