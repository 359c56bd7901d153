// The photo light: its beam colour and first size, which emitter makes a spotlight, the saved
// keys of new and old lights, and the beam following the photo lighting sets.
#include "zezav/ZezavLight.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "catalog/tests/BoxModelFile.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/Part.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace zezavtest;

namespace {

class ZezavLights : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        m_settings = std::make_unique<Settings>();
        m_settings->ZezavTimeOfDay = 1; // night: the lights are on
    }

    // A 20 x 40 x 20 fixture with an emitter part of the name (none: no emitter) at its top.
    std::wstring Fixture(const wchar_t* emitter)
    {
        Model model(L"fixture");
        model.ResetParts();
        AddBoxMesh(*model.Root(), {0, 0, 0, 20, 40, 20}, PlainMaterial(0.3f, 0.3f, 0.3f));
        if (emitter) {
            auto* part = new Part(emitter, &model);
            AddBoxMesh(*part, {8, 36, 8, 12, 38, 12}, PlainMaterial(1, 1, 1));
            model.Root()->AddChild(part);
        }
        const std::wstring path =
            Utf8ToWide((m_temp.Path() / ("light" + std::to_string(++m_count) + ".bfm")).string());
        EXPECT_TRUE(model.WriteFile(path, nullptr));
        return path;
    }

    static Vec3 QuadCentre(ZezavLight& light)
    {
        const std::vector<Triangle> quad = Triangles(light.GetBeamModel());
        Box3 box = kEmptyBox3;
        for (const Triangle& t : quad)
            for (const MeshVertex* v : {&t.a, &t.b, &t.c})
                Box3Extend(box, v->position);
        return Box3Center(box);
    }

    FakeDesignHost m_host;
    ScopedHost<DesignHost> m_guard{m_host};
    std::unique_ptr<Settings> m_settings;
    TempFolder m_temp;
    int m_count = 0;
};

TEST_F(ZezavLights, TheBeamColourIsTheLightsColourByBrightnessThroughTheGamma)
{
    struct Case
    {
        uint32_t color;
        float brightness;
        float r, g, b;
    };
    const Case cases[] = {
        {0x000000FFu, 100, 1, 0, 0},
        // 0.5 ^ (1 / 2.2)
        {0x000000FFu, 50, 0.72974005f, 0, 0},
        // Above 100 the brightness counts as 100.
        {0xFFFFFFFFu, 150, 1, 1, 1},
    };
    for (const Case& c : cases) {
        float rgba[4];
        ZezavLight::BeamColor(c.color, c.brightness, rgba);
        EXPECT_NEAR(rgba[0], c.r, 1e-4) << c.brightness;
        EXPECT_NEAR(rgba[1], c.g, 1e-4) << c.brightness;
        EXPECT_NEAR(rgba[2], c.b, 1e-4) << c.brightness;
        EXPECT_EQ(rgba[3], 1.0f);
    }
}

TEST_F(ZezavLights, ANewLightIsThreeQuartersOfItsClampedLargestSide)
{
    struct Case
    {
        Box3 box;
        float largest;
    };
    // 0.75 * 200 for a fixture above 200, 0.75 * 20 for one below 20.
    const Case cases[] = {{{0, 0, 0, 100, 400, 100}, 150}, {{0, 0, 0, 5, 10, 5}, 15}, {{0, 0, 0, 20, 80, 20}, 60}};
    for (const Case& c : cases) {
        const std::wstring path = Utf8ToWide((m_temp.Path() / ("sized" + std::to_string(++m_count) + ".bfm")).string());
        ASSERT_TRUE(WriteBoxModelFile(path, c.box));
        ZezavLight light(kNoHandle);
        light.LoadModel(path);
        light.UpdatePlacement();
        EXPECT_NEAR(std::max({light.Size.x, light.Size.y, light.Size.z}), c.largest, 1e-3) << c.largest;
    }
}

TEST_F(ZezavLights, OnlyAnExactSpotlightNameMakesABeamAndNoEmitterGlowsAtTheCentre)
{
    struct Case
    {
        const wchar_t* emitter;
        bool spotlight;
    };
    const Case cases[] = {{L"FX_LT_SW", true}, {L"fx_lt_sn", true}, {L"fx_lt_swx", false}, {L"fx_lt_xx", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        ZezavLight light(kNoHandle);
        light.LoadModel(Fixture(c.emitter));
        light.Rebuild();
        ASSERT_TRUE(light.IsLit()) << (c.emitter ? "emitter" : "none");
        EXPECT_EQ(light.IsSpotlight(), c.spotlight) << (c.emitter ? "emitter" : "none");
        EXPECT_EQ(Triangles(light.GetBeamModel()).size(), 2u);
        const Material* m = FirstMaterial(light.GetBeamModel());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetShader(), 88);
    }
    // Without an emitter the glow square lies centred on the fixture as placed.
    ZezavLight plain(kNoHandle);
    plain.LoadModel(Fixture(nullptr));
    plain.Pos = {70, 0, 30};
    plain.Rebuild();
    const Box3 fixture = plain.GetModel()->GetBounds();
    const Vec3 centre = QuadCentre(plain);
    EXPECT_NEAR(centre.x, (fixture.minX + fixture.maxX) / 2, 1e-3);
    EXPECT_NEAR(centre.z, (fixture.minZ + fixture.maxZ) / 2, 1e-3);
    EXPECT_NEAR(centre.y, (fixture.minY + fixture.maxY) / 2, 1e-3);
}

TEST_F(ZezavLights, TheKeysOfNewLightsAndTheWattageOfOldOnes)
{
    ZezavLight light(kNoHandle);
    light.LoadModel(Fixture(L"fx_lt_sw"));
    const std::vector<std::wstring> lines = SavedLines(light);
    const std::vector<std::wstring> first = {L"FileVersion", L"ShowFixture", L"EnableLight", L"SpotWidth",
                                             L"LightSize",   L"LightColor",  L"Brightness"};
    ASSERT_GT(lines.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(KeyOf(lines[i]), first[i]);
    EXPECT_EQ(lines[0], L"FileVersion=100");
    // The accessory's keys follow.
    bool path = false;
    for (size_t i = first.size(); i < lines.size(); ++i)
        path = path || KeyOf(lines[i]) == L"Path";
    EXPECT_TRUE(path);

    ZezavLight old(kNoHandle);
    LoadText(old, L"FileVersion=99\r\nWattage=70\r\nBrightness=20\r\n");
    EXPECT_EQ(old.Brightness, 70.0f);
    ZezavLight current(kNoHandle);
    LoadText(current, L"FileVersion=100\r\nBrightness=20\r\n");
    EXPECT_EQ(current.Brightness, 20.0f);
}

TEST_F(ZezavLights, TheBeamFollowsTheLightingSetWithoutAnEdit)
{
    m_settings->ZezavTimeOfDay = 0; // day: landscape lights off
    ZezavLight light(kNoHandle);
    light.LoadModel(Fixture(L"fx_lt_sw"));
    light.Rebuild();
    light.ClearChangeMask();
    EXPECT_FALSE(light.IsLit());
    light.UpdateFrame();
    EXPECT_EQ(light.GetChangeMask(), 0u);
    // The night set (command 1999): the next frame asks for the beam.
    m_settings->ZezavTimeOfDay = 1;
    light.UpdateFrame();
    EXPECT_NE(light.GetChangeMask(), 0u);
    light.Rebuild();
    EXPECT_TRUE(light.IsLit());
    // The light's own switch off: dark in either set.
    light.SetProperty(31, L"0");
    light.Rebuild();
    EXPECT_FALSE(light.IsLit());
}

} // namespace

// The shipped photo lamps glow on their heads: a post lamp through its emitter part above the
// post, the glass block lamp (no emitter: the glow at its box centre) through its glass. The
// sample Night Lights places all three.
TEST_F(ZezavLights, TheShippedLampsGlowOnTheirHeads)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_TRUE(source && *source);
    const struct
    {
        const char* file;
        const wchar_t* head;
    } lamps[] = {{"Garden Light18.bfm", L"head"}, {"Garden Light19.bfm", L"head"}, {"Garden Light20.bfm", L"globe"}};
    for (const auto& lamp : lamps) {
        ZezavLight light(kNoHandle);
        light.LoadModel(Utf8ToWide(std::string(source) + "/data/light/" + lamp.file));
        light.Pos = {150, 0, 20};
        light.Rebuild();
        ASSERT_TRUE(light.IsLit()) << lamp.file;
        Model* model = light.GetModel();
        ASSERT_NE(model, nullptr) << lamp.file;
        model->UpdateMatrices();
        std::vector<PartPlacement> parts;
        model->Root()->FindByPrefix(lamp.head, parts, kIdentityMatrix, true);
        ASSERT_FALSE(parts.empty()) << lamp.file;
        Box3 head = kEmptyBox3;
        std::vector<ModelMesh*> meshes;
        parts[0].part->CollectMeshes(meshes, false, 0);
        for (const ModelMesh* mesh : meshes)
            for (const MeshVertex& v : mesh->data->vertices) {
                Vec3 p = v.position;
                Mat4TransformPoints(parts[0].part->world, &p, 1);
                Box3Extend(head, p);
            }
        ASSERT_FALSE(Box3IsEmpty(head)) << lamp.file;
        // The fixture stands up the photograph: its height runs along z, across along x; y is
        // its depth out of the photograph, where the emitter lies in front of the head.
        const Vec3 glow = QuadCentre(light);
        EXPECT_GE(glow.z, head.minZ - 1e-3) << lamp.file;
        EXPECT_LE(glow.z, head.maxZ + 1e-3) << lamp.file;
        EXPECT_GE(glow.x, head.minX - 1e-3) << lamp.file;
        EXPECT_LE(glow.x, head.maxX + 1e-3) << lamp.file;
    }
}
