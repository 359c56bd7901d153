// The photo light drawn on a headless device: its glow brightens the photograph where the
// picture is strong and leaves it alone where the picture is clear, and the spotlight's beam is
// strongest at the emitter.
#include "zezav/ZezavLight.h"
#include "zezav/tests/ZezavRenderFixture.h"

#include "core/MathConst.h"
#include "core/TextConv.h"
#include "render/Camera.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/tests/FunctionItems.h"
#include "catalog/tests/BoxModelFile.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

using namespace zezavtest;

namespace {

constexpr uint32_t kLightPhotoGrey = 0xFF404040u; // the photograph: a flat grey

class ZezavLightRender : public ZezavRenderFixture
{
protected:
    void SetUp() override
    {
        ZezavRenderFixture::SetUp();
        // The beam and glow pictures of the program's data.
        const std::filesystem::path effect = Home().Path() / "data" / "effect";
        std::filesystem::create_directories(effect);
        for (const char* name : {"zezav_spotlight.dds", "zezav_pointlight.dds"})
            std::filesystem::copy_file(ShaderSourceFolder() / ".." / "effect" / name, effect / name,
                                       std::filesystem::copy_options::overwrite_existing);
        m_settings->ZezavTimeOfDay = 1; // night: the landscape lights are on
    }

    // A 20 x 40 x 20 post with an emitter part of the name on its top, lit and rebuilt.
    std::unique_ptr<ZezavLight> Light(const wchar_t* emitter)
    {
        Model model(L"post");
        model.ResetParts();
        AddBoxMesh(*model.Root(), {0, 0, 0, 20, 40, 20}, PlainMaterial(0.3f, 0.3f, 0.3f));
        auto* part = new Part(emitter, &model);
        AddBoxMesh(*part, {8, 36, 8, 12, 38, 12}, PlainMaterial(1, 1, 1));
        model.Root()->AddChild(part);
        const std::wstring path = Utf8ToWide((Home().Path() / (WideToUtf8(emitter) + ".bfm")).string());
        EXPECT_TRUE(model.WriteFile(path, nullptr));
        auto light = std::make_unique<ZezavLight>(kNoHandle);
        light->LoadModel(path);
        light->Rebuild();
        EXPECT_TRUE(light->IsLit());
        return light;
    }

    // The beam model alone, seen straight down from above its centre in a plan frame whose
    // photograph is a flat grey; the quad's half side fills `fill` of the frame's half width.
    std::vector<std::array<uint8_t, 4>> Render(ZezavLight& light, float fill)
    {
        const Box3 box = light.GetBeamModel()->GetBounds();
        const Vec3 c = Box3Center(box);
        const float half = std::max(box.maxX - box.minX, box.maxZ - box.minZ) / 2;
        Camera camera;
        camera.SetView({c.x, c.y + half / fill, c.z}, 0, kPi / 2);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 1000);
        {
            RenderContext view(0, 1u, &m_target, nullptr, camera, projection, kPi / 2, 1, 1000, 0, nullptr, true);
            RenderContext::Activate(&view);
            FunctionItems beam(box, [&light] { light.GetBeamModel()->Draw(&light); });
            m_device->Render(&beam, kLightPhotoGrey, nullptr);
            RenderContext::Activate(nullptr);
        }
        return Read<std::array<uint8_t, 4>>(m_target.colour.texture);
    }

    // The light's own model (the post) seen straight down under the design's day or night
    // preset, the photograph a flat grey.
    std::vector<std::array<uint8_t, 4>> RenderPost(ZezavLight& light, int timeOfDay)
    {
        Model* post = light.GetModel();
        EXPECT_NE(post, nullptr);
        if (!post)
            return {};
        const Box3 box = post->GetBounds();
        const Vec3 c = Box3Center(box);
        Camera camera;
        camera.SetView({c.x, box.maxY + 20, c.z}, 0, kPi / 2);
        Mat4 projection;
        Mat4PerspectiveFov(projection, kPi / 2, 1, 1, 1000);
        SettingsValues preset;
        preset.ZezavTimeOfDay = timeOfDay;
        preset.ZezavAmbientColor0 = 0xFFFFFFFFu;
        preset.ZezavAmbientColor1 = 0xFF646464u; // the night preset of a new design
        {
            RenderContext view(0, 1u, &m_target, nullptr, camera, projection, kPi / 2, 1, 1000, 0, nullptr, true);
            view.SetPresetPlanLight(preset);
            RenderContext::Activate(&view);
            FunctionItems items(box, [post, &light] { post->Draw(&light); });
            m_device->Render(&items, kLightPhotoGrey, nullptr);
            RenderContext::Activate(nullptr);
        }
        return Read<std::array<uint8_t, 4>>(m_target.colour.texture);
    }
};

TEST_F(ZezavLightRender, TheGlowBrightensItsMiddleAndLeavesTheClearCornersOfItsSquare)
{
    const auto light = Light(L"fx_lt_xx");
    ASSERT_FALSE(light->IsSpotlight());
    // The square spans 6..58 of the 64 pixels: its corners and the middles of its sides lie
    // inside the quad where the glow picture is clear.
    const auto pixels = Render(*light, 0.8f);
    const auto background = Render(*light, 0.01f); // the quad far smaller than a pixel
    const int grey = Red(background, 2, 2);
    EXPECT_EQ(Red(pixels, 1, 1), grey); // outside the quad
    EXPECT_GT(Red(pixels, 32, 32), grey + 60);
    for (const auto& [x, y] : {std::pair{9, 9}, {54, 9}, {9, 54}, {54, 54}, {32, 8}, {8, 32}, {55, 32}, {32, 55}})
        EXPECT_NEAR(Red(pixels, x, y), grey, 3) << x << ", " << y;
    // Halfway out the glow is weaker than at its middle, and still there.
    EXPECT_LT(Red(pixels, 32, 20), Red(pixels, 32, 32));
    EXPECT_GT(Red(pixels, 32, 20), grey + 5);
}

TEST_F(ZezavLightRender, TheSpotlightsBeamIsStrongAtTheEmitterAlongItsMiddleAndFadesToItsEnd)
{
    const auto light = Light(L"fx_lt_sw");
    ASSERT_TRUE(light->IsSpotlight());
    // The beam is twice as long as wide: its ends lie 0.8 * 32 pixels from the frame's middle,
    // its sides 0.4 * 32.
    const auto pixels = Render(*light, 0.8f);
    const int grey = Red(Render(*light, 0.01f), 2, 2);
    int bx = 0, by = 0, brightest = -1;
    for (int y = 0; y < kRenderFrame; ++y)
        for (int x = 0; x < kRenderFrame; ++x)
            if (const int r = Red(pixels, x, y); r > brightest)
                brightest = r, bx = x, by = y;
    EXPECT_GT(brightest, grey + 60);
    // Strongest at one end, the emitter's, and almost nothing at the other.
    const float ux = 31.5f - float(bx), uy = 31.5f - float(by), along = std::hypot(ux, uy);
    ASSERT_GT(along, 18.0f) << bx << ", " << by;
    EXPECT_LT(Red(pixels, 63 - bx, 63 - by) - grey, (brightest - grey) / 8) << bx << ", " << by;
    // Halfway along, the middle of the beam is lit and its sides, 11 of the 12.8 pixels out,
    // hardly: a flat quad would light all three alike.
    const int middle = Red(pixels, 32, 32) - grey;
    const int side = Red(pixels, int(std::lround(31.5f - 11 * uy / along)), int(std::lround(31.5f + 11 * ux / along))) - grey;
    const int other = Red(pixels, int(std::lround(31.5f + 11 * uy / along)), int(std::lround(31.5f - 11 * ux / along))) - grey;
    EXPECT_GT(middle, 20);
    EXPECT_LT(side, middle / 3);
    EXPECT_LT(other, middle / 3);
}

TEST_F(ZezavLightRender, ThePlanLightOfTheNightPresetDarkensAModelAndLeavesThePhotograph)
{
    const auto light = Light(L"fx_lt_xx");
    const auto day = RenderPost(*light, 0);
    const auto night = RenderPost(*light, 1);
    ASSERT_EQ(day.size(), night.size());
    ASSERT_FALSE(day.empty());
    // The post's top fills the frame's middle; the emitter's small square sits at its centre.
    const int lit = Red(day, 20, 20), dark = Red(night, 20, 20);
    EXPECT_GT(std::abs(lit - Red(day, 0, 0)), 20) << "the post drawn over the grey";
    // The night colour 100 of 255 scales the model's linear colour; the frame holds it encoded
    // for the screen (sRGB).
    const auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto encoded = [](double c) {
        return 255.0 * (c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
    };
    EXPECT_NEAR(dark, encoded(linear(lit) * 100 / 255), 4) << lit;
    // The photograph is not lit.
    EXPECT_EQ(Red(night, 0, 0), Red(day, 0, 0));
}

} // namespace
