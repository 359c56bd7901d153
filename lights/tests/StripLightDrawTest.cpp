// A strip light's frame: the light volumes only while it is on at the render's hour, in the
// volume shader while the lit box lies beyond the near plane and in the screen shader else; the
// cord's colour lit and unlit.
#include "lights/StripLight.h"
#include "lights/StripLightBatchList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/shaders/ShaderItem.h"
#include "render/tests/ViewFixture.h"
#include "settings/TimeOfDay.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The cord models hold GPU meshes: they go with the device, not at the program's exit.
struct StripDeviceModels : FakeDesignHost
{
    Model* CreateModel(const std::wstring& prefix) override
    {
        return models.emplace_back(std::make_unique<Model>(prefix)).get();
    }
    std::vector<std::unique_ptr<Model>> models;
};

class StripLightDrawTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(64, 48);
        LookAlong({0, 0, 1});
        BuildColorTemperatureTable();
    }
    void TearDown() override
    {
        design.models.clear();
        ViewFixture::TearDown();
    }
    StripDeviceModels design;
    ScopedHost<DesignHost> guard{design};
    // A strip across the view at the distance ahead, at eye height.
    void MakeStrip(StripLight& strip, float distance)
    {
        strip.InitNew({{-60, 0, distance}, {60, 0, distance}}, std::vector<int>(2, CurvePoint::Line), false, 0);
        strip.AdvFlags |= Object::AdvAbsoluteElevation;
        strip.Rebuild();
    }
    int Queued(int slot)
    {
        int n = 0;
        for (ShaderItem* it = m_device->GetShader(slot)->queued.head; it; it = it->next)
            ++n;
        return n;
    }
    void DrawAt(StripLight& strip, float hour)
    {
        for (int slot : {36, 37})
            m_device->GetShader(slot)->Flush();
        m_lighting.hour = hour;
        Begin();
        strip.Draw();
    }
    const Material& CordMaterial(StripLight& strip)
    {
        std::vector<ModelMesh*> meshes;
        strip.GetModel()->Root()->CollectMeshes(meshes, false, 0);
        EXPECT_EQ(meshes.size(), 1u);
        return meshes.front()->material;
    }
};

} // namespace

TEST_F(StripLightDrawTest, OnTimeDecidesTheLightAndTheNearPlaneTheShader)
{
    StripLight ahead;
    MakeStrip(ahead, 300);
    ahead.onTime = 1; // Night
    ASSERT_EQ(ahead.batches.Size(), 1u);
    const struct { float hour; int onTime; int volume, quad; } cases[] = {
        {22, 1, 1, 0}, {19, 1, 1, 0}, {12, 1, 0, 0}, {6, 1, 0, 0}, {6, 2, 1, 0}, {12, 3, 1, 0}, {22, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ahead.onTime = c.onTime;
        DrawAt(ahead, c.hour);
        EXPECT_EQ(Queued(36), c.volume) << c.hour << " " << c.onTime;
        EXPECT_EQ(Queued(37), c.quad) << c.hour << " " << c.onTime;
    }

    // A strip whose lit box holds the eye needs the screen quad.
    StripLight round;
    MakeStrip(round, 10);
    DrawAt(round, 12);
    EXPECT_EQ(Queued(36), 0);
    EXPECT_EQ(Queued(37), 1);
}

TEST_F(StripLightDrawTest, CordShowsItsColourUnlitAndGlowsLit)
{
    StripLight strip;
    MakeStrip(strip, 300);
    strip.color = 0xFF0080FFu; // red 255, green 128, blue 0
    strip.temperature = 6500;
    strip.onTime = 1;
    strip.Rebuild();
    DrawAt(strip, 12);
    const auto& kelvin = ColorTemperatureTable()[size_t(std::min(int((6500.0f - 1000) / 9000 * 256), 255))];
    const Material& unlit = CordMaterial(strip);
    EXPECT_NEAR(unlit.GetColor()[0], kelvin[0], 1e-5f);
    EXPECT_NEAR(unlit.GetColor()[1], kelvin[1] * std::pow(128.0f / 255, 2.2f), 1e-5f);
    EXPECT_NEAR(unlit.GetColor()[2], 0.0f, 1e-6f);
    EXPECT_EQ(unlit.ShaderParm, 0.0f);

    DrawAt(strip, 22);
    const Material& lit = CordMaterial(strip);
    EXPECT_EQ(lit.ShaderParm, 1.0f);
    EXPECT_GT(lit.GetColor()[0], lit.GetColor()[2]);

    // Lit without brightness: black, and no light.
    strip.brightness = 0;
    DrawAt(strip, 22);
    EXPECT_EQ(CordMaterial(strip).GetColor()[0], 0.0f);
    EXPECT_EQ(Queued(36) + Queued(37), 0);
}
