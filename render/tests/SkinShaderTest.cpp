#include "core/MathConst.h"
#include "core/MeshBuild.h"
#include "core/TextConv.h"
#include "core/Vec2.h"
#include "render/Camera.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PartSkin.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/FurItem.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanSkinShaderBase.h"
#include "render/shaders/SkinDepthShader.h"
#include "render/shaders/SkinItem.h"
#include "render/shaders/SkinShaderBase.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ProgramFolderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {
constexpr int kWidth = 160, kHeight = 120;

// How one cube of the test mesh hangs on the skeleton: its weights of bones 1 and 2 (the rest
// falls to bone 0, the identity) and, for morph target 0, how far its vertices move in y.
struct CubeSkin
{
    float w1, w2;
    float morphY;
};

// Unit cubes of one material, each weighted as given.
ModelMeshPtr SkinnedCubes(const std::vector<CubeSkin>& cubes, int32_t shader, const float colour[4])
{
    Material material;
    material.SetShader(shader);
    material.SetColor(colour[0], colour[1], colour[2], colour[3]);
    material.Cull = 0;
    auto* mesh = new ModelMesh;
    auto* data = new MeshData;
    bool morphs = false;
    for (const CubeSkin& c : cubes) {
        const uint32_t base = uint32_t(data->vertices.size());
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        CubeFaces(vertices, indices);
        for (uint32_t i : indices)
            data->indices.push_back(base + i);
        for (const MeshVertex& v : vertices) {
            data->vertices.push_back(v);
            // Weights of bones 1 and 2, the third for bone 0 and the fourth made whole.
            const BoneWeights w = {c.w1, c.w2, 0, {1, 2, 0, 0}};
            const auto* bytes = reinterpret_cast<const uint8_t*>(&w);
            data->skin.insert(data->skin.end(), bytes, bytes + sizeof w);
            data->morphs[0].push_back({0, c.morphY, 0});
            morphs = morphs || c.morphY != 0;
        }
    }
    if (!morphs)
        data->morphs[0].clear();
    data->tangents.assign(data->vertices.size(), 0x80808080u);
    mesh->data = data;
    MeshData::Create(*mesh, data->VertexCount(), data->IndexCount(), material, false);
    return {mesh, &DeleteModelMesh};
}

Mat4 ScaledAt(float half, float x, float y, float z)
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, half, half, half);
    Mat4Translate(m, x, y, z);
    return m;
}

class SkinShaderTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {kWidth, kHeight};
        m_target.Create(size, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
        m_lighting = LightingRecord::DeviceDefault();
        m_lighting.featureFlags &= ~0x104u;
        // Two bones: bone 1 holds a 30-inch cube 80 inches to the left, bone 2 one to the right.
        m_part = std::make_unique<Part>(L"body", nullptr);
        m_part->skin = std::make_unique<PartSkin>(std::vector<std::wstring>{L"left", L"right"});
        m_part->skin->matrices[1] = ScaledAt(30, -80, 0, 0);
        m_part->skin->matrices[2] = ScaledAt(30, 80, 0, 0);
    }
    void TearDown() override
    {
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // One frame from 400 inches in front (kind 2) or from above (kind 0), with the mesh drawn
    // on the part; keeps the colour target.
    void Frame(const ModelMesh& mesh, int kind = 2, uint32_t clear = 0xFF00FF00u,
               Model* model = nullptr)
    {
        Camera camera;
        Mat4 projection;
        if (kind == 0) {
            // The plan's projection: straight down, 200 inches across.
            projection = {};
            projection[0] = 1.0f / 100;
            projection[5] = 1.0f / 75;
            projection[10] = 1.0f / 115200;
            projection[14] = 0.5f;
            projection[15] = 1;
            camera.SetView({0, 1000, 0}, 0, kPi / 2);
        } else {
            camera.SetView({0, 0, -400}, 0, 0);
            Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
        }
        Render(kind, camera, projection, clear,
               [&] { mesh.Draw(nullptr, model, m_part.get(), kIdentityMatrix, kAutoSortKey); });
    }
    void Render(int kind, const Camera& camera, const Mat4& projection, uint32_t clear,
                const std::function<void()>& draw)
    {
        FunctionItems items({-400, -400, -400, 400, 400, 400}, draw);
        RenderContext view(kind, 1, &m_target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                           &m_lighting, true);
        RenderContext::Activate(&view);
        m_device->Render(&items, clear, nullptr);
        RenderContext::Activate(nullptr);
        m_colour = Read<uint32_t>(m_target.colour.texture);
    }
    uint32_t At(int x, int y) const { return m_colour[size_t(y * kWidth + x)]; }
    static bool Red(uint32_t p)
    {
        return (p & 255) > (p >> 8 & 255) + 60 && (p & 255) > (p >> 16 & 255) + 60;
    }
    // The columns of row y whose pixel is red.
    std::vector<int> RedColumns(int y) const
    {
        std::vector<int> xs;
        for (int x = 0; x < kWidth; ++x)
            if (Red(At(x, y)))
                xs.push_back(x);
        return xs;
    }
    template <class T> T* ShaderOf(int slot) { return dynamic_cast<T*>(m_device->GetShader(slot)); }

    RenderTarget m_target;
    LightingRecord m_lighting;
    std::unique_ptr<Part> m_part;
    std::vector<uint32_t> m_colour;
};

const float kRed[4] = {0.9f, 0.1f, 0.1f, 1};

// A cube spans 370 to 430 inches before the camera, seen at 60 degrees over 120 pixels: the
// column of its edge at x, the farther out of its near and far faces' (the side faces of cubes
// off the middle show).
float EdgeColumn(float x, bool left)
{
    const auto column = [x](float depth) {
        return kWidth / 2.0f + x * (kHeight / 2.0f) / (depth * std::tan(kPi / 6));
    };
    return left ? std::min(column(370), column(430)) : std::max(column(370), column(430));
}

TEST_F(SkinShaderTest, EveryVertexFollowsItsBonesByWeightAndItsMorphs)
{
    struct Case
    {
        CubeSkin skin;
        float centre; // of the cube, in x
        int row;      // a row through the cube
    } cases[] = {
        {{1, 0, 0}, -80, 60},     // bone 1 alone
        {{0, 1, 0}, 80, 60},      // bone 2 alone
        {{0.5f, 0.5f, 0}, 0, 60}, // half each: the middle
        {{0.25f, 0.75f, 0}, 40, 60},
        {{1, 0, 2}, -80, 44}, // morph target 0 lifts it two of its half sides (60 inches)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skin.w1 << " " << c.skin.w2 << " " << c.skin.morphY);
        const ModelMeshPtr mesh = SkinnedCubes({c.skin}, 17, kRed);
        // The morph target moves the cube by the first of its model's values, here whole.
        Model model;
        model.animValues[0] = 1;
        Frame(*mesh, 2, 0xFF00FF00u, &model);
        const std::vector<int> red = RedColumns(c.row);
        ASSERT_FALSE(red.empty());
        EXPECT_NEAR(red.front(), EdgeColumn(c.centre - 30, true), 1.5);
        EXPECT_NEAR(red.back() + 1, EdgeColumn(c.centre + 30, false), 1.5);
        EXPECT_EQ(int(red.size()), red.back() - red.front() + 1);
        if (c.skin.morphY != 0) { // moved up: the rows below the middle are clear of it
            EXPECT_TRUE(RedColumns(70).empty());
        }
    }
    EXPECT_EQ(ShaderOf<SkinShaderBase>(17)->drawCalls, 1u);
}

// A character's blink is a morph target weighted by its model's first value: two frames with
// other values show the face in other places. Morph target 0 lifts the cube 60 inches at weight
// 1 (the cube spans rows 52 to 68 about the middle at rest, about 35 to 52 lifted whole).
TEST_F(SkinShaderTest, MorphTargetsMoveByTheirModelsValues)
{
    const ModelMeshPtr mesh = SkinnedCubes({{1, 0, 2}}, 17, kRed);
    struct Case
    {
        float value;
        int redRow, clearRow;
    } cases[] = {
        {0, 66, 44},   // at rest: the middle
        {1, 44, 66},   // closed whole: lifted clear of the lower half
        {0.5f, 50, 66} // half way: lifted 30 inches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Model model;
        model.animValues[0] = c.value;
        Frame(*mesh, 2, 0xFF00FF00u, &model);
        EXPECT_FALSE(RedColumns(c.redRow).empty());
        EXPECT_TRUE(RedColumns(c.clearRow).empty());
    }
}

// The shipped people, read by the program's model reader and drawn as the program draws a
// model, move by the four values a character hands its model: the pulse (a half-sine of 0.1 s)
// is its blink, so two frames 0.05 s apart show its eyes open and closed; the negative and
// positive swings turn its eyes to either side; the wave fills its chest. The woman is made 64
// in tall, the man 70 in, the same figure scaled: the lengths below are the woman's, the man's
// are theirs times 70 / 64, and so are the cameras' places, so both show at the same pixels.
// The camera stands 12 inches before the face (z -4 in the hip's frame, which the file places
// at the origin), level with the eyes: each eye's white spans 1.2 to 2.8 in either side of the
// middle and 23.6 to 25.2 in up, the iris the middle 0.8 in of it from 23.8 to 25.0 in; an open
// lid lies above the white, a closed one covers 23.4 to 25.4 in.
TEST_F(SkinShaderTest, APersonBlinksGlancesAndBreathesByItsModelsFourValues)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::create_directories(Home().Path() / "data" / "character");
    for (const auto& [file, k] :
         {std::pair{"Woman12.bfm", 1.0f}, std::pair{"Man3.bfm", 70.0f / 64}}) {
        SCOPED_TRACE(file);
        std::filesystem::copy_file(std::filesystem::path(source) / "data/character" / file,
                                   Home().Path() / "data/character" / file);
        Model person(L"data\\character\\" + Utf8ToWide(file));
        ASSERT_TRUE(person.Load());
        ASSERT_TRUE(person.flags & Model::Skinned);
        const auto frame = [&](const float values[4], const Camera& camera, float fov) {
            std::copy(values, values + 4, person.animValues);
            Mat4 projection;
            Mat4PerspectiveFov(projection, fov, float(kWidth) / kHeight, 6, 48000);
            Render(2, camera, projection, 0xFF00FF00u, [&] { person.Draw(nullptr); });
        };

        static constexpr float kEyeY = 24.4f, kDistance = 12;
        const float pixelsPerInch = (kHeight / 2.0f) / (kDistance * std::tan(kPi / 6));
        Camera face;
        face.SetView({0, kEyeY * k, (-4 - kDistance) * k}, 0, 0);
        const auto sum = [](uint32_t p) {
            return int(p & 255) + int(p >> 8 & 255) + int(p >> 16 & 255);
        };
        // What shows at a point of the face (the camera looks along +z, +x to the right), told
        // apart by brightness against the forehead (skin) of the same frame: 'I' the dark iris,
        // 'W' the white, 'S' skin (the face or a lid, darker than the white).
        const auto shows = [&](float x, float y) {
            const auto at = [&](float px, float py) {
                return sum(At(int(std::floor(kWidth / 2.0f + px * pixelsPerInch)),
                              int(std::floor(kHeight / 2.0f - (py - kEyeY) * pixelsPerInch))));
            };
            const int skin = at(0, 27), here = at(x, y);
            return here < skin / 3 ? 'I' : here > skin + 60 ? 'W' : 'S';
        };
        // Across both eyes at their middle height, then below the right iris's middle, at the top
        // of it and at the foot of both irises.
        const Vec2 probes[] = {{-2.6f, kEyeY}, {-2.2f, kEyeY}, {-1.8f, kEyeY}, {-1.4f, kEyeY},
                               {1.4f, kEyeY},  {1.8f, kEyeY},  {2.2f, kEyeY},  {2.6f, kEyeY},
                               {2.6f, 23.9f},  {2, 24.7f},     {2, 24.0f},     {-2, 24.0f}};
        struct Case
        {
            const char* name;
            float values[4];  // pulse, negative swing, positive swing, wave
            const char* seen; // at each probe in turn; '.' on an iris's edge
        } cases[] = {
            // sin(0 / 0.1 × π): the eyes open, each iris in the middle of its white.
            {"open", {0, 0, 0, 0}, "WIIWWIIWWIII"},
            // sin(0.05 / 0.1 × π) = 1: the lids closed over the whole eye.
            {"closed", {1, 0, 0, 0}, "SSSSSSSSSSSS"},
            // Half way the lids' lower edges are at 24.25 in: the top of the iris hidden, its foot
            // not.
            {"half", {0.5f, 0, 0, 0}, "SSSSSSSSWSII"},
            // A whole swing moves each iris 0.4 in towards -x (negative) or +x (positive).
            {"negative swing", {0, 1, 0, 0}, "IIWWIIWWW..."},
            {"positive swing", {0, 0, 1, 0}, "WWIIWWIII..."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            frame(c.values, face, kPi / 3);
            for (size_t k = 0; k < std::size(probes); ++k) {
                if (c.seen[k] != '.') {
                    EXPECT_EQ(shows(probes[k].x, probes[k].y), c.seen[k])
                        << "at " << probes[k].x << ", " << probes[k].y;
                }
            }
        }

        // From the side, 40 in off, level with the middle of the chest (13.5 in up), through a
        // narrow lens: the row through the chest runs from the back (z 4, 32 in off) to the
        // front of the chest (z -4.3, its nearest corner 34 in off), which comes 0.6 in forward
        // at the top of a breath; the back stays.
        Camera side;
        side.SetView({40 * k, 13.5f * k, 0}, -kPi / 2, 0);
        constexpr float kNarrow = kPi / 12;
        const float chestPixels = 0.6f / 34 * (kHeight / 2.0f) / std::tan(kNarrow / 2);
        const auto figureColumns = [&](const float values[4]) {
            frame(values, side, kNarrow);
            // The background, as the row's first pixel shows it (the figure keeps off the edge).
            const int ground = sum(At(0, kHeight / 2));
            std::vector<int> columns;
            for (int x = 0; x < kWidth; ++x)
                if (std::abs(sum(At(x, kHeight / 2)) - ground) > 30)
                    columns.push_back(x);
            return columns;
        };
        const float still[4] = {0, 0, 0, 0}, breath[4] = {0, 0, 0, 1};
        const std::vector<int> before = figureColumns(still), after = figureColumns(breath);
        ASSERT_FALSE(before.empty());
        ASSERT_FALSE(after.empty());
        const int grewFirst = before.front() - after.front(),
                  grewLast = after.back() - before.back();
        EXPECT_NEAR(std::max(grewFirst, grewLast), chestPixels, 1.5)
            << before.front() << ".." << before.back() << " then " << after.front() << ".."
            << after.back();
        EXPECT_LE(std::abs(std::min(grewFirst, grewLast)), 1);
    }
}

TEST_F(SkinShaderTest, APaletteHoldsAtMost120BonesAndNeverMergesItsItems)
{
    // A part of 130 bones: the palette takes the first 120, transposed.
    std::vector<std::wstring> names(130, L"bone");
    Part many(L"many", nullptr);
    many.skin = std::make_unique<PartSkin>(names);
    for (size_t k = 0; k < many.skin->matrices.size(); ++k)
        many.skin->matrices[k] = ScaledAt(1, float(k), 0, 0);
    const ModelMeshPtr mesh = SkinnedCubes({{1, 0, 0}}, 17, kRed);
    SkinItem item;
    item.Fill(17, nullptr, nullptr, &many, mesh.get(), kAutoSortKey, kIdentityMatrix);
    EXPECT_FALSE(item.instanceable);
    EXPECT_EQ(item.depthStencilChoice, 2);
    EXPECT_EQ(item.blendChoice, 0);
    EXPECT_EQ(item.bones[119][3], 119.0f);
    EXPECT_EQ(item.bones[119][12], 0.0f);
    // A part with fewer bones leaves the identity past them; no part, the identity throughout.
    item.Fill(17, nullptr, nullptr, m_part.get(), mesh.get(), kAutoSortKey, kIdentityMatrix);
    EXPECT_EQ(item.bones[1][3], -80.0f);
    EXPECT_EQ(item.bones[2][0], 30.0f);
    EXPECT_EQ(std::memcmp(&item.bones[3], &kIdentityMatrix, sizeof(Mat4)), 0);
    item.Fill(17, nullptr, nullptr, nullptr, mesh.get(), kAutoSortKey, kIdentityMatrix);
    EXPECT_EQ(std::memcmp(&item.bones[1], &kIdentityMatrix, sizeof(Mat4)), 0);

    // A fur item always carries the material's own texture values in row 3.
    Material material;
    material.UVMat0[0] = 0.25f;
    material.UVMat1[1] = 3;
    material.Clamp = 1;
    ModelMesh furred;
    furred.data = mesh->data;
    furred.material = material;
    FurItem fur;
    fur.Fill(24, nullptr, nullptr, m_part.get(), &furred, kAutoSortKey, kIdentityMatrix);
    EXPECT_EQ(fur.parameters.block.textureTransform[0], 0.25f);
    EXPECT_EQ(fur.parameters.block.textureTransform[1], 3.0f);
    EXPECT_EQ(fur.parameters.block.textureScalar, 1u);
    furred.data = nullptr;
}

TEST_F(SkinShaderTest, HairIsDrawnInBothPassesAndFurGrowsShellsByDistance)
{
    const ModelMeshPtr hair = SkinnedCubes({{1, 0, 0}}, 25, kRed);
    Frame(*hair);
    EXPECT_EQ(ShaderOf<SkinShaderBase>(25)->drawCalls, 1u);
    EXPECT_EQ(ShaderOf<SkinShaderBase>(27)->drawCalls, 1u);
    EXPECT_FALSE(RedColumns(60).empty());

    // Shells by the distance of bone 1 from the camera (at 0, 0, -400).
    struct Case
    {
        float distance;
        int shells;
        float fade;
    } cases[] = {{50, 6, 2.0f / 72},   {63, 6, 15.0f / 72}, {90, 3, 0.5833f},
                 {114, 1, 66.0f / 72}, {120, 0, 1},         {400, 0, 1}};
    const ModelMeshPtr fur = SkinnedCubes({{1, 0, 0}}, 24, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        m_part->skin->matrices[1] = ScaledAt(10, 0, 0, -400 + c.distance);
        Frame(*fur);
        EXPECT_EQ(ShaderOf<SkinShaderBase>(24)->drawCalls, 1u);
        EXPECT_EQ(ShaderOf<SkinShaderBase>(26)->drawCalls, uint32_t(c.shells));
        Camera camera;
        camera.SetView({0, 0, -400}, 0, 0);
        RenderContext view(2, 1, &m_target, nullptr, camera, kIdentityMatrix, kPi / 3, 6, 48000, 0,
                           &m_lighting, true);
        RenderContext::Activate(&view);
        SkinItem item;
        item.Fill(24, nullptr, nullptr, m_part.get(), fur.get(), kAutoSortKey, kIdentityMatrix);
        Fur0Shader::ComputeShells(item);
        EXPECT_EQ(item.shellCount, c.shells);
        EXPECT_NEAR(item.shellFade, c.fade, 1e-4);
        // Renders for other purposes in the plain modes have no shells; nor older devices.
        view.purpose = 0x4;
        Fur0Shader::ComputeShells(item);
        EXPECT_EQ(item.shellCount, 0);
        view.purpose = 0x1;
        m_device->deviceClass = 1;
        Fur0Shader::ComputeShells(item);
        EXPECT_EQ(item.shellCount, 0);
        m_device->deviceClass = 2;
        RenderContext::Activate(nullptr);
    }
}

TEST_F(SkinShaderTest, ThePlanDrawsSkinAndFurAsSkinAndHairInBothPasses)
{
    // From above, 200 x 150 inches on 160 x 120 pixels: bone 1's cube (x -110 to -50) covers
    // the columns to 40.
    for (int slot : {17, 24}) {
        SCOPED_TRACE(slot);
        const ModelMeshPtr skin = SkinnedCubes({{1, 0, 0}}, slot, kRed);
        Frame(*skin, 0);
        const std::vector<int> red = RedColumns(60);
        ASSERT_FALSE(red.empty());
        EXPECT_NEAR(red.front(), 0, 1.5);
        EXPECT_NEAR(red.back() + 1, 40, 1.5);
        EXPECT_FALSE(Red(At(120, 60)));
    }

    // The plan's light is white and comes from straight above: the top of a white cube shows
    // white.
    {
        const float white[4] = {1, 1, 1, 1};
        const ModelMeshPtr skin = SkinnedCubes({{1, 0, 0}}, 17, white);
        Frame(*skin, 0);
        const uint32_t top = At(20, 60);
        for (int shift : {0, 8, 16})
            EXPECT_GE(int(top >> shift & 255), 254) << shift;
    }

    // Hair: as queued, then blended without depth write through the second pass.
    auto* plan = ShaderOf<PlanShader>(0);
    auto* hair0 = ShaderOf<PlanHair0Shader>(94);
    ASSERT_TRUE(plan && hair0);
    const ModelMeshPtr hair = SkinnedCubes({{1, 0, 0}}, 25, kRed);
    auto* item = static_cast<SkinItem*>(hair0->TakeItem());
    item->Fill(94, nullptr, nullptr, m_part.get(), hair.get(), kAutoSortKey, kIdentityMatrix);
    hair0->QueueItem(item);
    std::vector<std::pair<int, int>> states;
    std::vector<int> children;
    for (ShaderItem* it = plan->lists[1].head; it; it = it->next) {
        states.emplace_back(it->depthStencilChoice, it->blendChoice);
        children.push_back(it->childIndex);
        EXPECT_EQ(static_cast<SkinItem*>(it)->bones[1][3], -80.0f);
    }
    EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}}));
    EXPECT_EQ(children, (std::vector<int>{94 - 82, 95 - 82}));
    plan->Flush();
    // The copy goes back to the pool of the second pass.
    EXPECT_FALSE(ShaderOf<PlanHair1Shader>(95)->freeItems.Empty());

    // The hair's two passes draw it.
    Frame(*hair, 0);
    EXPECT_FALSE(RedColumns(60).empty());
}

TEST_F(SkinShaderTest, HairsSecondPassBlendsColourNormalAndMaterialAAndKeepsDepthAndMaterialB)
{
    // The G-buffer cleared to known values; a half-transparent red hair part drawn by the
    // second pass alone.
    const float clear[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    for (gpu::TextureView* t :
         {m_target.linearDepth.target, m_target.colour.target, m_target.normals.target,
          m_target.gbufferA.target, m_target.gbufferB.target})
        m_context->ClearRenderTarget(t, clear);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    const float halfRed[4] = {0.9f, 0.1f, 0.1f, 0.5f};
    const ModelMeshPtr hair = SkinnedCubes({{1, 0, 0}}, 27, halfRed);
    Camera camera;
    camera.SetView({0, 0, -400}, 0, 0);
    Mat4 projection;
    Mat4PerspectiveFov(projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
    RenderContext view(2, 1, &m_target, nullptr, camera, projection, kPi / 3, 6, 48000, 0,
                       &m_lighting, true);
    RenderContext::Activate(&view);
    auto* second = ShaderOf<SkinShaderBase>(27);
    auto* item = static_cast<SkinItem*>(second->TakeItem());
    item->Fill(27, nullptr, nullptr, m_part.get(), hair.get(), kAutoSortKey, kIdentityMatrix);
    second->QueueItem(item);
    second->Draw();
    second->Flush();
    m_context->SetRenderTargets(0, nullptr, nullptr);
    RenderContext::Activate(nullptr);
    EXPECT_EQ(second->drawCalls, 1u);

    const size_t inside = size_t(60 * kWidth + 58), outside = size_t(60 * kWidth + 120);
    const std::vector<float> depth = Read<float>(m_target.linearDepth.texture);
    EXPECT_EQ(depth[inside], 0.25f);
    const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
    const std::vector<uint32_t> materialB = Read<uint32_t>(m_target.gbufferB.texture);
    EXPECT_EQ(materialB[inside], materialB[outside]);
    // Half the red over the grey: redder than the grey, less red than the part.
    const int red = int(colour[inside] & 255), grey = int(colour[outside] & 255);
    EXPECT_GT(red, grey + 40);
    EXPECT_LT(red, 235);
    EXPECT_LT(int(colour[inside] >> 8 & 255), grey);
}

TEST_F(SkinShaderTest, DepthMapsTakeTheBonesButNotTheMorphs)
{
    constexpr int kSize = 64;
    gpu::Texture2D* depthTexture = nullptr;
    gpu::TextureView* depthView = nullptr;
    ASSERT_FALSE(gpu::Failed(CreateTextureWithViews(gpu::Format::R32_Typeless, kSize, kSize,
                                                    &depthTexture, nullptr, nullptr, &depthView)));
    // World = clip space: a light render with the identity camera and projection. Bone 1 holds
    // a cube on the left whose near face is at depth 0.1, bone 2 one on the right at 0.4; the
    // morph would lift both out of the map.
    m_part->skin->matrices[1] = ScaledAt(0.2f, -0.5f, 0, 0.3f);
    m_part->skin->matrices[2] = ScaledAt(0.2f, 0.5f, 0, 0.6f);
    const ModelMeshPtr mesh = SkinnedCubes({{1, 0, 100}, {0, 1, 100}}, 17, kRed);
    const int32_t rect[4] = {0, 0, kSize, kSize};
    RenderContext light(-1, 0x2000000, nullptr, rect, Camera(), kIdentityMatrix, kPi / 2, 1, 2, 0,
                        &m_lighting, true);
    RenderContext::Activate(&light);
    EXPECT_EQ(RenderContext::MapShaderSlot(17), 73);
    auto* depth = ShaderOf<SkinDepthShader>(73);
    ASSERT_NE(depth, nullptr);
    auto* item = static_cast<SkinItem*>(depth->TakeItem());
    item->Fill(73, nullptr, nullptr, m_part.get(), mesh.get(), kAutoSortKey, kIdentityMatrix);
    depth->QueueItem(item);
    m_context->ClearDepthStencil(depthView, true, true, 1.0f, 0);
    m_context->SetRenderTargets(0, nullptr, depthView);
    depth->Draw();
    depth->Flush();
    m_context->SetRenderTargets(0, nullptr, nullptr);
    RenderContext::Activate(nullptr);
    EXPECT_EQ(depth->drawCalls, 1u);
    const std::vector<float> depths = Read<float>(depthTexture);
    EXPECT_NEAR(depths[size_t(32 * kSize + 16)], 0.1f, 0.01f);
    EXPECT_NEAR(depths[size_t(32 * kSize + 48)], 0.4f, 0.01f);
    EXPECT_EQ(depths[size_t(32 * kSize + 32)], 1.0f);
    EXPECT_EQ(depths[size_t(4 * kSize + 16)], 1.0f);
    gpu::SafeRelease(depthView);
    gpu::SafeRelease(depthTexture);
}

TEST_F(SkinShaderTest, LayoutsAndStatesOfTheSkinnedShaders)
{
    gpu::InputElement elements[kMaxInputElements];
    const int count = ShaderOf<SkinShaderBase>(17)->GetInputLayout(elements);
    ASSERT_EQ(count, 9);
    EXPECT_STREQ(elements[4].semantic, "BONEINDICES");
    EXPECT_EQ(elements[4].slot, 1u);
    EXPECT_EQ(elements[4].offset, 12u);
    EXPECT_EQ(elements[8].semanticIndex, 3u);
    EXPECT_EQ(elements[8].slot, 5u);
    EXPECT_EQ(ShaderOf<SkinDepthShader>(73)->GetInputLayout(elements), 5);
    EXPECT_EQ(ShaderOf<PlanSkinShaderBase>(93)->GetInputLayout(elements), 9);
    for (int slot : {17, 24, 25, 26, 27, 93, 94, 95}) {
        EXPECT_NE(m_device->GetShader(slot)->constantBuffer, nullptr) << slot;
        EXPECT_NE(m_device->GetShader(slot)->inputLayout, nullptr) << slot;
    }
    EXPECT_NE(ShaderOf<SkinDepthShader>(73)->boneBuffer, nullptr);
    EXPECT_NE(ShaderOf<SkinDepthShader>(73)->inputLayout, nullptr);
    EXPECT_EQ(m_device->GetShader(17)->purposeMask, 0x23Bu);
    EXPECT_EQ(m_device->GetShader(93)->purposeMask, 0x3u);
    EXPECT_EQ(m_device->GetShader(25)->GetName(), L"Hair0");
    EXPECT_EQ(m_device->GetShader(95)->GetName(), L"PlanHair1");
}

} // namespace
