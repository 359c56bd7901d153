// A water curtain's styled line in small plan pictures drawn through the device and read back:
// the class's line (solid, 2 inches, opaque black) lies along the curtain over an opaque ground
// fill, and stays in sight under the dashed selection band while the curtain is selected.
#include "core/Mat4.h"
#include "app/App.h"
#include "render/Geom.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ViewFixture.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "water/features/WaterCurtain.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kCurtainPictureSize = 64;
// Light green ground, red in the low byte, as a region's opaque fill.
constexpr uint32_t kCurtainPictureGround = 0xFF60C060u;

// A 40 inch curtain along +x through the middle of a plan of an inch a pixel, seen from 1200
// inches up, over an opaque ground fill that writes its depth.
class CurtainPlanPictureTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kCurtainPictureSize, kCurtainPictureSize);
        // The pictures of the line's type and of the selection band, loaded as the program loads
        // them; the picture is read from the output target, as the view shows it.
        const std::filesystem::path ui = Home().Path() / "data" / "ui";
        std::filesystem::create_directories(ui);
        for (const char* name : {"selline.dds", "litline.dds", "linetype_solid.dds"})
            std::filesystem::copy_file(ShaderSourceFolder() / ".." / "ui" / name, ui / name,
                                       std::filesystem::copy_options::overwrite_existing);
        App::CreateResourceManagers();
        resourcesGuard = std::make_unique<ScopedHost<DesignHost>>(resources);
        m_target.outputView = m_target.ldrA.target;
        ShapeViewState::Current() = ShapeViewState();
        ShapeViewState::Current().viewKind = 0;
        BeginPlan(kCurtainPictureSize / 2, 1200, 1.0f);
        curtain = std::make_unique<WaterCurtain>();
        curtain->InitFromPoints({{-20, 0, 0}, {20, 0, 0}}, {CurvePoint::Line, CurvePoint::Line}, false, 96);
        curtain->AdvFlags |= Object::AdvAbsoluteElevation;
        curtain->Rebuild();
    }
    void TearDown() override
    {
        ShapeViewState::Current() = ShapeViewState();
        curtain.reset();
        ViewFixture::TearDown();
        App::DestroyResourceManagers();
        resourcesGuard.reset();
    }
    void Render()
    {
        const float quad[] = {-40, 0, -40, 0, 0, 40, 0, -40, 1, 0, 40, 0, 40, 1, 1, -40, 0, 40, 0, 1};
        const uint32_t corners[] = {0, 1, 2, 0, 2, 3};
        const PlanShapeRenderGeom ground(quad, 4, corners, 6);
        FunctionItems items(Box3{-40, 0, -40, 40, 100, 40}, [&] {
            auto* shapes = dynamic_cast<PlanShapeShader*>(m_device->GetShader(PlanShapeShader::kSlot));
            if (shapes)
                shapes->AddShape(ground, nullptr, kCurtainPictureGround, kIdentityMatrix, PlanShader::kUnderlayKey,
                                 2);
            curtain->Draw();
        });
        m_device->Render(&items, 0xFFFFFFFFu, nullptr);
        pixels = Read<std::array<uint8_t, 4>>(m_target.ldrA.texture);
    }
    std::array<uint8_t, 4> At(int x, int y) const
    {
        return pixels[size_t(y) * kCurtainPictureSize + size_t(x)];
    }
    static bool Black(const std::array<uint8_t, 4>& c) { return c[0] < 40 && c[1] < 40 && c[2] < 40; }
    // The darkest of the two rows the line's two inches cover at column x.
    bool LineAt(int x) const
    {
        const int middle = kCurtainPictureSize / 2;
        return Black(At(x, middle - 1)) || Black(At(x, middle));
    }
    AppResourcesHost resources;
    std::unique_ptr<ScopedHost<DesignHost>> resourcesGuard;
    std::unique_ptr<WaterCurtain> curtain;
    std::vector<std::array<uint8_t, 4>> pixels;
};

} // namespace

TEST_F(CurtainPlanPictureTest, TheLineLiesBlackAlongTheCurtainOverTheGround)
{
    ASSERT_EQ(curtain->lineStyle.Format(), L"1,2.0000,1,C4278190080");
    Render();
    ASSERT_EQ(pixels.size(), size_t(kCurtainPictureSize * kCurtainPictureSize));
    // Along the curtain (x -20..20 is columns 12..52), the line; 6 rows off it and past its ends,
    // the ground's green.
    for (int x = 14; x <= 50; x += 4)
        EXPECT_TRUE(LineAt(x)) << "column " << x;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{32, 26}, {32, 38}, {6, 32}, {58, 32}}) {
        const auto c = At(x, y);
        EXPECT_GT(c[1], c[0] + 40) << x << "," << y;
        EXPECT_GT(c[1], c[2] + 40) << x << "," << y;
    }
}

TEST_F(CurtainPlanPictureTest, TheSelectionBandLeavesTheLineInSightBetweenItsDashes)
{
    curtain->SetStateBits(Object::StateSelected, true);
    ASSERT_TRUE(curtain->IsSelected());
    Render();
    // The band is 4 pixels wide over the line, dashed 8 pixels on, 8 off: on both of the line's
    // rows the curtain's black shows in the gaps and the band's white dashes lie between them.
    const int middle = kCurtainPictureSize / 2;
    for (int y : {middle - 1, middle}) {
        int black = 0, white = 0;
        for (int x = 14; x <= 50; ++x) {
            const auto c = At(x, y);
            black += Black(c);
            white += c[0] > 230 && c[1] > 230 && c[2] > 230;
        }
        EXPECT_GE(black, 12) << "row " << y;
        EXPECT_GE(white, 12) << "row " << y;
    }
}
