// The company logo over a real perspective frame: a headless render of the design, the logo
// drawn by the program's host after the frame, read back pixel by pixel.
#include "app/App.h"
#include "core/MathConst.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "render/Camera.h"
#include "app/ProgramHost.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/FakeRenderHost.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ProgramFolderFixture.h"
#include "render/tests/TextureFixture.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 320, kFrameHeight = 240;
constexpr uint32_t kLogoRed = 0xFF0000FFu; // red in the lowest byte

// The program's logo after the frame; the rest of the frame as in any render test.
struct ProgramLogo : FakeRenderHost
{
    void DrawLogo() override { program.DrawLogo(); }
    ProgramHost program;
};

class LogoRender : public ProgramFolderFixture
{
protected:
    ProgramLogo m_logo;
    AppResourcesHost m_resources;
    std::unique_ptr<ScopedHost<RenderHost>> m_logoHost;
    std::unique_ptr<ScopedHost<DesignHost>> m_resourcesHost;
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        WithoutRaysAndAntiAliasing();
        App::InstallServices();
        App::CreateResourceManagers();
        m_logoHost = std::make_unique<ScopedHost<RenderHost>>(m_logo);
        m_resourcesHost = std::make_unique<ScopedHost<DesignHost>>(m_resources);
        m_settings = std::make_unique<Settings>();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        m_scene->NewDesign();
        const int32_t size[2] = {kFrameWidth, kFrameHeight};
        m_target.Create(size, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
        // A picture twice as wide as high, all red.
        const std::filesystem::path folder = Home().Path() / "data" / "symbol" / "other";
        std::filesystem::create_directories(folder);
        const std::string png = Encode(MakePicture(64, 32, [](uint32_t, uint32_t) { return kLogoRed; }),
                                       texkit::Container::Png);
        std::ofstream(folder / "wide.png", std::ios::binary).write(png.data(), std::streamsize(png.size()));
    }
    void TearDown() override
    {
        m_target.Release();
        // The design lets go of its logo's picture before the managers go.
        m_settings->LogoPath.clear();
        m_scene->ResetDesign();
        App::SetScene(nullptr);
        App::DestroyResourceManagers();
        m_resourcesHost.reset();
        m_logoHost.reset();
        m_settings.reset();
        ProgramFolderFixture::TearDown();
    }

    // One perspective frame of nothing but the sky, then the logo over it.
    std::vector<uint32_t> RenderFrame()
    {
        Camera camera;
        camera.SetView({0, 200, -600}, 0, 0.2f);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 3, float(kFrameWidth) / kFrameHeight, 6, 48000);
        LightingRecord lighting;
        lighting.hour = 12;
        lighting.sunElevation = 0.8f;
        {
            RenderContext view(2, 1, &m_target, nullptr, camera, projection, kPi / 3, 6, 48000, 0, &lighting, true);
            RenderContext::Activate(&view);
            FunctionItems nothing({-10, -10, -10, 10, 10, 10}, [] {});
            m_device->Render(&nothing, 0xFF000000u, nullptr);
            RenderContext::Activate(nullptr);
        }
        return Read<uint32_t>(m_target.ldrA.texture);
    }

    // The logo's quad draws through the plan's transparent interface-mesh program; its stand-in
    // draws nothing that reaches the picture.
    bool PictureProgramIsStandIn()
    {
        std::ifstream source(Home().Path() / "data" / "shader" / "planalphameshui.s");
        std::string first;
        std::getline(source, first);
        return first.find("Placeholder") != std::string::npos;
    }

    static bool IsLogoRed(uint32_t pixel)
    {
        const int r = int(pixel & 255), g = int(pixel >> 8 & 255), b = int(pixel >> 16 & 255);
        return r > 240 && g < 15 && b < 15;
    }

    std::unique_ptr<Settings> m_settings;
    Scene* m_scene = nullptr;
    RenderTarget m_target;
};

} // namespace

TEST_F(LogoRender, AHalfSizeWideLogoLandsInTheBottomRightCornerOfThePerspectiveFrame)
{
    if (PictureProgramIsStandIn())
        GTEST_SKIP() << "the plan's transparent interface meshes still draw with a stand-in program";
    const std::vector<uint32_t> bare = RenderFrame();
    int redBefore = 0;
    for (uint32_t p : bare)
        redBefore += IsLogoRed(p) ? 1 : 0;
    EXPECT_EQ(redBefore, 0);

    m_settings->LogoPath = L"data\\symbol\\other\\wide.png";
    m_settings->LogoOptions = 8; // the perspective view
    m_settings->LogoSize = 50;
    m_settings->LogoPos = 7;     // bottom right
    m_settings->LogoTransp = 0;
    const std::vector<uint32_t> frame = RenderFrame();

    // A quarter of the view high (60 px), twice that wide, a hundredth of the height (2.4 px)
    // from the right and bottom edges: x 197.6 to 317.6, y 177.6 to 237.6.
    int minX = kFrameWidth, maxX = -1, minY = kFrameHeight, maxY = -1;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            if (IsLogoRed(frame[size_t(y * kFrameWidth + x)])) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no logo pixel";
    EXPECT_NEAR(minX, 198, 1);
    EXPECT_NEAR(maxX, 317, 1);
    EXPECT_NEAR(minY, 178, 1);
    EXPECT_NEAR(maxY, 237, 1);
    // Inside it solid; elsewhere the frame as it was.
    int inside = 0, changedOutside = 0;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const size_t i = size_t(y * kFrameWidth + x);
            if (x >= 199 && x <= 316 && y >= 179 && y <= 236)
                inside += IsLogoRed(frame[i]) ? 1 : 0;
            else if (x < 196 || y < 176)
                changedOutside += frame[i] != bare[i] ? 1 : 0;
        }
    EXPECT_EQ(inside, (316 - 199 + 1) * (236 - 179 + 1));
    EXPECT_EQ(changedOutside, 0);

    // Half transparent, the red is mixed with what lay beneath; the plan view never shows it.
    m_settings->LogoTransp = 50;
    const uint32_t mixed = RenderFrame()[size_t(207 * kFrameWidth + 257)];
    const uint32_t under = bare[size_t(207 * kFrameWidth + 257)];
    EXPECT_FALSE(IsLogoRed(mixed));
    EXPECT_GT(int(mixed & 255), int(under & 255));
    m_settings->LogoOptions = 2;
    EXPECT_EQ(RenderFrame(), bare);
}
