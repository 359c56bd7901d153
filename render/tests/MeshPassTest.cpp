#include "core/MathConst.h"
#include "objects/Object.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/RenderItems.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/MeshGrassBlockerShader.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/MeshPSBlendItem.h"
#include "render/shaders/MeshPSBlendShader.h"
#include "render/shaders/MeshPSDepthItem.h"
#include "render/shaders/MeshPSDepthShader.h"
#include "render/shaders/MeshShaderBase.h"
#include "render/shaders/TileUnblockerShader.h"
#include "render/DefaultTextures.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/PictureCube.h"
#include "render/tests/ProgramFolderFixture.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kWidth = 160, kHeight = 120;

FunctionItems QueuedItems(std::function<void()> draw)
{
    return FunctionItems({-200, -200, -200, 200, 200, 200}, std::move(draw));
}

// A cube mesh of one colour drawn through the given slot.
ModelMeshPtr CubeOfSlot(int slot, float r, float g, float b)
{
    const float colour[4] = {r, g, b, 1};
    ModelMeshPtr mesh = MakeCubeMesh(colour);
    mesh->material.SetShader(slot);
    return mesh;
}

Mat4 BoxAt(float x, float y, float z, float half)
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, half, half, half);
    Mat4Translate(m, x, y, z);
    return m;
}

// The box 60 either side of the origin, and behind it a wall 300 x 200 x 5 at depth 100.
FunctionItems BoxBeforeWall(const ModelMesh& box, const ModelMesh& wall)
{
    return QueuedItems([&box, &wall] {
        Mat4 wallAt = kIdentityMatrix;
        Mat4Scale(wallAt, 300, 200, 5);
        Mat4Translate(wallAt, 0, 0, 100);
        box.Draw(nullptr, nullptr, nullptr, BoxAt(0, 0, 0, 60), kAutoSortKey);
        wall.Draw(nullptr, nullptr, nullptr, wallAt, kAutoSortKey);
    });
}

class MeshPassTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        const int32_t size[2] = {kWidth, kHeight};
        m_target.Create(size, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
        // From 400 in front, level, looking along +z.
        m_camera.SetView({0, 0, -400}, 0, 0);
        Mat4PerspectiveFov(m_projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
        m_lighting = LightingRecord::DeviceDefault();
        m_lighting.featureFlags &= ~0x104u; // no shadows, no ambient occlusion: the G-buffer only
    }
    void TearDown() override
    {
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // One frame; keeps the G-buffer's colour target (red in the lowest byte).
    void Frame(RenderItems& items, uint32_t clear = 0xFF00FF00u)
    {
        RenderContext view(2, 1, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0, &m_lighting, true);
        RenderContext::Activate(&view);
        m_device->Render(&items, clear, nullptr);
        RenderContext::Activate(nullptr);
        m_colour = Read<uint32_t>(m_target.colour.texture);
    }
    uint32_t At(int x, int y) const { return m_colour[size_t(y * kWidth + x)]; }
    static bool Green(uint32_t p) { return (p >> 8 & 255) > (p & 255) + 60 && (p >> 8 & 255) > (p >> 16 & 255) + 60; }
    static bool Red(uint32_t p) { return (p & 255) > (p >> 8 & 255) + 60 && (p & 255) > (p >> 16 & 255) + 60; }
    static bool Blue(uint32_t p) { return (p >> 16 & 255) > (p & 255) + 60 && (p >> 16 & 255) > (p >> 8 & 255) + 60; }
    // Changes between red and blue along a row (dy 0) or a column (dx 0) of n pixels; pixels of
    // neither colour (filtered edges) are passed over.
    int Changes(int x, int y, int dx, int dy, int n) const
    {
        int changes = 0, last = -1;
        for (int k = 0; k < n; ++k) {
            const uint32_t p = At(x + k * dx, y + k * dy);
            const int kind = Red(p) ? 0 : Blue(p) ? 1 : -1;
            if (kind < 0)
                continue;
            changes += last >= 0 && kind != last ? 1 : 0;
            last = kind;
        }
        return changes;
    }
    // Pixels of the rectangle x0..x1, y0..y1 (inclusive) that pass the test.
    int Count(int x0, int y0, int x1, int y1, bool (*test)(uint32_t)) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }

    RenderTarget m_target;
    Camera m_camera;
    Mat4 m_projection;
    LightingRecord m_lighting;
    std::vector<uint32_t> m_colour;
};

} // namespace

TEST_F(MeshPassTest, HighlightedMeshesAloneTakeTheAccent)
{
    // Two red boxes, the left one's object highlighted; both again in green through the accent
    // slot, which draws only over pixels whose stencil holds the highlight's 2.
    const ModelMeshPtr red = CubeOfSlot(8, 0.9f, 0.1f, 0.1f), accent = CubeOfSlot(10, 0.1f, 0.9f, 0.1f);
    Object highlighted, plain;
    highlighted.SetStateBits(Object::StateHighlighted, true);
    FunctionItems items = QueuedItems([&] {
        red->Draw(&highlighted, nullptr, nullptr, BoxAt(-60, 0, 0, 30), kAutoSortKey);
        red->Draw(&plain, nullptr, nullptr, BoxAt(60, 0, 0, 30), kAutoSortKey);
        accent->Draw(&highlighted, nullptr, nullptr, BoxAt(-60, 0, 0, 30), kAutoSortKey);
        accent->Draw(&plain, nullptr, nullptr, BoxAt(60, 0, 0, 30), kAutoSortKey);
    });
    Frame(items);
    // The boxes' fronts cover 17 pixels about x = 63 and x = 97 at the centre row.
    const int left = Count(58, 55, 68, 65, Green), right = Count(92, 55, 102, 65, Green);
    EXPECT_EQ(left, 121);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(Count(92, 55, 102, 65, Red), 121);
    // Every accent item draws with the highlight's reference.
    auto* accentShader = static_cast<MeshShaderBase*>(m_device->GetShader(10));
    EXPECT_EQ(accentShader->GetStencilRef(), 2u);
    EXPECT_EQ(static_cast<MeshShaderBase*>(m_device->GetShader(8))->GetStencilRef(), 1u);
    EXPECT_EQ(static_cast<MeshShaderBase*>(m_device->GetShader(1))->GetStencilRef(), 3u);
    EXPECT_EQ(static_cast<MeshShaderBase*>(m_device->GetShader(3))->GetStencilRef(), 3u);
}

TEST_F(MeshPassTest, BlockersOpenTheGroundForWhatLiesBehindAndTheUnblockerLowersTheirStencil)
{
    // A red wall, a blocker box in front of its middle, and a wide green accent slab in front
    // of both. The blocker writes depth and stencil 3 but no colour, so the ground drawn after it
    // stays out; the unblocker then puts the far depth back where its stencil survived and lowers
    // that stencil to 2: what lies behind the opening draws through it (a pool's basin below the
    // ground), and where nothing does, alone the accent draws.
    const ModelMeshPtr wall = CubeOfSlot(8, 0.9f, 0.1f, 0.1f), blocker = CubeOfSlot(1, 0.2f, 0.2f, 0.9f),
                       slab = CubeOfSlot(10, 0.1f, 0.9f, 0.1f);
    Mat4 wallAt = kIdentityMatrix;
    Mat4Scale(wallAt, 150, 100, 5);
    Mat4Translate(wallAt, 0, 0, 100);
    Mat4 slabAt = kIdentityMatrix;
    Mat4Scale(slabAt, 80, 80, 5);
    Mat4Translate(slabAt, 0, 0, -100);
    bool withWall = true, withSlab = false;
    FunctionItems items = QueuedItems([&] {
        if (withWall)
            wall->Draw(nullptr, nullptr, nullptr, wallAt, kAutoSortKey);
        blocker->Draw(nullptr, nullptr, nullptr, BoxAt(0, 0, 0, 20), kAutoSortKey);
        if (withSlab)
            slab->Draw(nullptr, nullptr, nullptr, slabAt, kAutoSortKey);
    });

    Frame(items, 0xFF00FF00u);
    // The wall behind the blocker shows through its middle, as it does around it; the blocker
    // has no colour of its own.
    EXPECT_TRUE(Red(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(Red(At(kWidth / 2 + 30, kHeight / 2)));

    withWall = false;
    withSlab = true;
    Frame(items, 0xFF000000u);
    // Nothing behind the opening: the blocker's front, 11 pixels about the centre, takes the
    // accent; outside it (stencil 0) the slab does not draw.
    const int inside = Count(kWidth / 2 - 3, kHeight / 2 - 3, kWidth / 2 + 3, kHeight / 2 + 3, Green);
    EXPECT_EQ(inside, 49);
    EXPECT_FALSE(Green(At(kWidth / 2 + 30, kHeight / 2)));

    // Without the unblocker the blocker's stencil stays 3: no accent anywhere.
    Shader* unblocker = nullptr;
    std::swap(unblocker, m_device->shaders[3]);
    Frame(items, 0xFF000000u);
    std::swap(unblocker, m_device->shaders[3]);
    EXPECT_EQ(Count(0, 0, kWidth - 1, kHeight - 1, Green), 0);
}

TEST_F(MeshPassTest, TheUnblockerBorrowsTheBlockersQueueAndLeavesIt)
{
    auto* unblocker = static_cast<TileUnblockerShader*>(m_device->GetShader(3));
    Shader* blocker = m_device->GetShader(1);
    EXPECT_EQ(unblocker->GetSourceSlot(), 1);
    RenderContext view(2, 1, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0, &m_lighting, true);
    RenderContext::Activate(&view);
    // An empty blocker queue: nothing drawn, nothing touched.
    unblocker->Draw();
    EXPECT_EQ(unblocker->drawCalls, 0u);
    EXPECT_TRUE(blocker->queued.Empty());
    // A queued blocker item is drawn by both and stays in the blocker's queue.
    const ModelMeshPtr box = CubeOfSlot(1, 1, 1, 1);
    FunctionItems items = QueuedItems([&] { box->Draw(nullptr, nullptr, nullptr, BoxAt(0, 0, 0, 20), kAutoSortKey); });
    m_device->Render(&items, 0, nullptr);
    EXPECT_EQ(unblocker->drawCalls, 1u);
    EXPECT_EQ(static_cast<MeshShaderBase*>(blocker)->drawCalls, 1u);
    EXPECT_TRUE(unblocker->queued.Empty());
    RenderContext::Activate(nullptr);
}

namespace {
// A square of -1..1 in x and y facing -z, wound clockwise as seen from there (its front).
std::unique_ptr<MeshRenderGeom> MakeSquare()
{
    const CubeVertex vertices[4] = {{-1, -1, 0, 0, 0, 0, -1, 0, 0x80808080u},
                                    {-1, 1, 0, 0, 0, 0, -1, 1, 0x80808080u},
                                    {1, 1, 0, 1, 0, 0, -1, 1, 0x80808080u},
                                    {1, -1, 0, 1, 0, 0, -1, 0, 0x80808080u}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    return std::make_unique<MeshRenderGeom>(vertices, 4, indices, 6, nullptr, nullptr, false);
}

// Object to clip space: a square of half size `half` about (x, y) at depth z (thin in z).
Mat4 ClipSquare(float x, float y, float half, float z)
{
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, half, half, 0.01f);
    Mat4Translate(m, x, y, z);
    return m;
}
} // namespace

TEST_F(MeshPassTest, PlanDropShadowsDrawTheCastersNumbersThenTheirShadowsBesideThem)
{
    constexpr int kSize = 64;
    gpu::Texture2D *depthTexture = nullptr, *castersTexture = nullptr, *shadowTexture = nullptr;
    gpu::TextureView *depthView = nullptr, *castersTarget = nullptr, *castersView = nullptr, *shadowTarget = nullptr;
    ASSERT_FALSE(gpu::Failed(CreateTextureWithViews(gpu::Format::R32_Typeless, kSize, kSize, &depthTexture, nullptr,
                                                    nullptr, &depthView)));
    ASSERT_FALSE(gpu::Failed(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, kSize, kSize, &castersTexture,
                                                    &castersTarget, &castersView, nullptr)));
    ASSERT_FALSE(gpu::Failed(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, kSize, kSize, &shadowTexture,
                                                    &shadowTarget, nullptr, nullptr)));
    MeshData square;
    square.gpu = MakeSquare().release();
    // World = clip space here: the plan camera and projection are both the identity.
    const int32_t rect[4] = {0, 0, kSize, kSize};
    RenderContext plan(0, 0x8000000, nullptr, rect, Camera(), kIdentityMatrix, kPi / 2, 1, 2, 0, &m_lighting, true);
    RenderContext::Activate(&plan);

    // Caster 1 on the left, high (depth 0.3); caster 2 in the middle, lower (depth 0.6).
    auto* silhouettes = static_cast<MeshPSDepthShader*>(m_device->GetShader(80));
    silhouettes->AddItem(nullptr, square, ClipSquare(-0.5f, 0, 0.2f, 0.3f), 1);
    silhouettes->AddItem(nullptr, square, ClipSquare(0, 0, 0.2f, 0.6f), 2);
    const float none[4] = {0, 0, 0, 0}, white[4] = {1, 1, 1, 1};
    m_context->ClearDepthStencil(depthView, true, true, 1.0f, 0);
    m_context->ClearRenderTarget(castersTarget, none);
    m_context->SetRenderTargets(1, &castersTarget, depthView);
    silhouettes->Draw();
    silhouettes->Flush();
    EXPECT_TRUE(silhouettes->queued.Empty());
    m_context->SetRenderTargets(0, nullptr, nullptr);
    const std::vector<uint32_t> numbers = Read<uint32_t>(castersTexture);
    EXPECT_EQ(numbers[size_t(32 * kSize + 16)], 0xFF000008u);
    EXPECT_EQ(numbers[size_t(32 * kSize + 32)], 0xFF000010u);
    EXPECT_EQ(numbers[size_t(32 * kSize + 56)], 0u);

    // Caster 1 shifted 0.3 right and lowered; caster 2 shifted 0.3 right at its own depth.
    auto* shade = static_cast<MeshPSBlendShader*>(m_device->GetShader(81));
    shade->planShadowCasters = castersView;
    Mat4 toTexture = kIdentityMatrix;
    toTexture[0] = 0.5f;
    toTexture[5] = -0.5f;
    toTexture[12] = 0.5f + 0.5f / kSize;
    toTexture[13] = 0.5f + 0.5f / kSize;
    const float colour[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    shade->AddItem(nullptr, square, ClipSquare(-0.2f, 0, 0.2f, 0.35f), toTexture, colour, 1);
    shade->AddItem(nullptr, square, ClipSquare(0.3f, 0, 0.2f, 0.6f), toTexture, colour, 2);
    m_context->ClearRenderTarget(shadowTarget, white);
    m_context->SetRenderTargets(1, &shadowTarget, depthView);
    shade->Draw();
    shade->Flush();
    m_context->SetRenderTargets(0, nullptr, nullptr);
    RenderContext::Activate(nullptr);

    const std::vector<uint32_t> pixels = Read<uint32_t>(shadowTexture);
    auto at = [&](int x) { return pixels[size_t(32 * kSize + x)] & 0xFFFFFFu; };
    constexpr uint32_t kShadow = 0x996633u, kLit = 0xFFFFFFu;
    EXPECT_EQ(at(20), kLit) << "caster 1 hides its own shadow";
    EXPECT_EQ(at(24), kShadow) << "on the ground";
    EXPECT_EQ(at(29), kShadow) << "on the lower caster 2";
    EXPECT_EQ(at(37), kLit) << "caster 2's own number";
    EXPECT_EQ(at(43), kShadow);
    EXPECT_EQ(at(56), kLit);

    gpu::SafeRelease(depthView);
    gpu::SafeRelease(depthTexture);
    gpu::SafeRelease(castersView);
    gpu::SafeRelease(castersTarget);
    gpu::SafeRelease(castersTexture);
    gpu::SafeRelease(shadowTarget);
    gpu::SafeRelease(shadowTexture);
}

TEST_F(MeshPassTest, GrassBlockersMarkTheMaskSoftenedAtTheirEdges)
{
    constexpr int kMask = 1024;
    gpu::Texture2D *maskTexture = nullptr, *scratchTexture = nullptr;
    gpu::TextureView *maskTarget = nullptr, *maskView = nullptr, *scratchTarget = nullptr, *scratchView = nullptr;
    ASSERT_FALSE(gpu::Failed(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, kMask, kMask, &maskTexture,
                                                    &maskTarget, &maskView, nullptr)));
    ASSERT_FALSE(gpu::Failed(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm, kMask, kMask, &scratchTexture,
                                                    &scratchTarget, &scratchView, nullptr)));
    // Cleared as the grass map clears it: grass may grow everywhere.
    const float clear[4] = {1, 0, 1, 1};
    m_context->ClearRenderTarget(maskTarget, clear);

    // The ground from above: 1000 x 1000 inches onto the mask; a 200-inch blocker in the middle.
    Camera above;
    above.SetView({0, 500, 0}, 0, kPi / 2);
    Mat4 ortho = kIdentityMatrix;
    Mat4Scale(ortho, 2.0f / 1000, 2.0f / 1000, 1.0f / 1000);
    const int32_t rect[4] = {0, 0, kMask, kMask};
    RenderContext map(0, 1, nullptr, rect, above, ortho, kPi / 2, 1, 1000, 0, &m_lighting, true);
    RenderContext::Activate(&map);
    map.meshQueue.instancePool = m_device->vertexPool;
    const ModelMeshPtr box = CubeOfSlot(8, 1, 1, 1);
    ContextMeshDrawPass pass;
    SetCurrentMeshDrawPass(&pass);
    box->DrawGrassBlocker(BoxAt(0, 0, 0, 100), true);
    FlushMeshQueue(map.meshQueue);
    SetCurrentMeshDrawPass(nullptr);
    auto* blockers = static_cast<MeshGrassBlockerShader*>(m_device->GetShader(156));
    ASSERT_EQ(blockers->queued.Count(), 1);
    blockers->Draw(); // the frame's walk draws nothing of it
    blockers->DrawBlockers(maskTarget, maskView, scratchTarget, scratchView, nullptr);
    blockers->Flush();
    RenderContext::Activate(nullptr);

    const std::vector<uint32_t> mask = Read<uint32_t>(maskTexture);
    auto red = [&](int x, int y) { return int(mask[size_t(y * kMask + x)] & 255); };
    auto green = [&](int x, int y) { return int(mask[size_t(y * kMask + x)] >> 8 & 255); };
    // Blocked in the middle with the blocker's flag, free at the corners; the blur leaves a soft
    // step at the blocker's edge (x = 512 + 102).
    EXPECT_EQ(red(512, 512), 0);
    EXPECT_EQ(green(512, 512), 255);
    EXPECT_EQ(red(10, 10), 255);
    int soft = 0;
    for (int x = 600; x < 630; ++x)
        soft += red(x, 512) > 10 && red(x, 512) < 245 ? 1 : 0;
    EXPECT_GE(soft, 2);

    for (gpu::TextureView* v : {maskTarget, maskView, scratchTarget, scratchView})
        gpu::SafeRelease(v);
    gpu::SafeRelease(maskTexture);
    gpu::SafeRelease(scratchTexture);
}

TEST_F(MeshPassTest, APicturesPatternShowsThroughTheTextureRows)
{
    // A 2 x 2 checker of red and blue on a box seen face on: its front face spans x 46..114 and
    // y 26..94. The rows repeat, shift and clamp the picture; counting the colour changes along
    // the middle row and column tells which.
    const std::unique_ptr<Texture> checker =
        MakePicture(L"checker", 64, 64, CheckerTexels(64, 32, 0xFF0000FFu, 0xFFFF0000u));
    ASSERT_TRUE(checker);
    const float white[4] = {1, 1, 1, 1};
    const ModelMeshPtr box = MakePictureCube(checker.get(), white);
    struct Case
    {
        const char* what;
        float scale, shift;
        uint8_t clamp;
        int rowChanges, columnChanges;
    } cases[] = {
        {"the picture once", 1, 0, 0, 1, 1},
        {"repeated twice each way", 2, 0, 0, 3, 3},
        {"shifted a quarter along u", 1, 0.25f, 0, 2, 1},
        {"twice, clamped at its edge", 2, 0, 1, 1, 1},
    };
    FunctionItems items = QueuedItems([&] { box->Draw(nullptr, nullptr, nullptr, BoxAt(0, 0, 0, 100), kAutoSortKey); });
    for (const Case& c : cases) {
        box->material.UVMat0[0] = box->material.UVMat1[1] = c.scale;
        box->material.UVMat0[3] = c.shift;
        box->material.Clamp = c.clamp;
        Frame(items);
        EXPECT_EQ(Changes(50, kHeight / 2, 1, 0, 61), c.rowChanges) << c.what;
        EXPECT_EQ(Changes(kWidth / 2, 30, 0, 1, 61), c.columnChanges) << c.what;
        // Every pixel of the face is the picture's: red or blue, never black.
        const int face = 61 * 61, coloured = Count(50, 30, 110, 90, Red) + Count(50, 30, 110, 90, Blue);
        EXPECT_GT(coloured, face * 9 / 10) << c.what;
        if (!c.clamp) {
            EXPECT_NEAR(Count(50, 30, 110, 90, Red), Count(50, 30, 110, 90, Blue), face / 8) << c.what;
        }
    }
}

TEST_F(MeshPassTest, AMaterialWithoutAPictureDrawsItsColour)
{
    // No texture loader is installed here: the default white picture is not to be had, and a
    // picture that failed to load has no view. Either way the colour shows, never black.
    const std::unique_ptr<Texture> missing = std::make_unique<Texture>(L"missing.dds", 0);
    const float colour[4] = {0.2f, 0.8f, 0.3f, 1};
    for (Texture* picture : {static_cast<Texture*>(nullptr), missing.get()}) {
        const ModelMeshPtr box = MakePictureCube(picture, colour);
        FunctionItems items =
            QueuedItems([&] { box->Draw(nullptr, nullptr, nullptr, BoxAt(0, 0, 0, 60), kAutoSortKey); });
        Frame(items, 0xFF000000u);
        // The colour is made linear and the target stores it sRGB-encoded: about its own bytes
        // come back (51, 204, 77), the encoding's curve not quite the power 2.2.
        const uint32_t p = At(kWidth / 2, kHeight / 2);
        const char* what = picture ? "picture without a view" : "no picture";
        EXPECT_NEAR(int(p & 255), 48, 2) << what;
        EXPECT_NEAR(int(p >> 8 & 255), 205, 2) << what;
        EXPECT_NEAR(int(p >> 16 & 255), 75, 2) << what;
    }
}

TEST_F(MeshPassTest, ClearTexelsOfAPictureCutHolesThroughWhichTheWallShows)
{
    // A box whose picture is clear on its left half and green on its right, before a red wall.
    // Its front face spans x 62..98 and y 42..78.
    const std::unique_ptr<Texture> cutout =
        MakePicture(L"cutout", 64, 64, HalfClearTexels(64, 0x0000FF00u, 0xFF00FF00u));
    ASSERT_TRUE(cutout);
    const float white[4] = {1, 1, 1, 1};
    const ModelMeshPtr box = MakePictureCube(cutout.get(), white), wall = CubeOfSlot(8, 0.9f, 0.1f, 0.1f);
    FunctionItems items = BoxBeforeWall(*box, *wall);
    Frame(items);
    // Through the hole the wall; beside it, at x 64, the far half of the box's own left side
    // shows from within (its near half is clear as well).
    EXPECT_EQ(Count(68, 46, 77, 74, Red), 10 * 29);
    EXPECT_EQ(Count(83, 46, 94, 74, Green), 12 * 29);
}

// A green box before a red wall; the box's front face spans x 62..98 and y 42..78. The dither
// pattern is the 4 x 4 ordered one whose cells hold (k + 0.5) / 16 for k = 0..15, and a fading
// mesh keeps the cells below its weight: every 4 x 4 block of the screen shows 16 w of the box's
// pixels (rounded up), the wall in the others.
TEST_F(MeshPassTest, ALevelInMidFadeCoversItsWeightsShareOfTheDitherCells)
{
    const ModelMeshPtr box = CubeOfSlot(8, 0.1f, 0.9f, 0.1f), wall = CubeOfSlot(8, 0.9f, 0.1f, 0.1f);
    FunctionItems items = BoxBeforeWall(*box, *wall);
    auto shares = [&](const char* what) {
        struct Case
        {
            float fade;
            int green; // of the 32 x 32 pixels x 64..95, y 44..75
        };
        for (const Case& c : {Case{1.0f, 1024}, Case{0.5f, 512}, Case{0.25f, 256}, Case{0.8f, 832}, Case{0.0f, 0}}) {
            SCOPED_TRACE(c.fade);
            box->material.fade = c.fade;
            Frame(items);
            EXPECT_EQ(Count(64, 44, 95, 75, Green), c.green) << what;
            EXPECT_EQ(Count(64, 44, 95, 75, Red), 1024 - c.green) << what;
        }
    };
    // No texture loader here: the programs work the pattern out themselves.
    shares("without the dither picture");
    // With the program's resource managers the shipped dither picture is bound: the same
    // pattern, the same shares.
    App::CreateResourceManagers();
    AppResourcesHost resources;
    ScopedHost<DesignHost> guard(resources);
    DefaultTextures::ReleaseAll();
    const Texture* dither = DefaultTextures::Get(DefaultTextures::kDither);
    ASSERT_NE(dither, nullptr);
    EXPECT_EQ(dither->width, 4u);
    shares("with the dither picture");
    DefaultTextures::ReleaseAll();
}
