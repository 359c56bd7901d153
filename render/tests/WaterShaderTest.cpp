// The water surfaces: caustic animation and pictures, wave pairs by kind, the pools' order and
// mask values, the constant blocks, foam decal runs and their ring, the rings of flat emitters
// on the water, the refraction copy for streams alone and the snow-depth bias.
#include "animation/ParticleEmitter.h"
#include "core/Box3.h"
#include "core/CheckDx.h"
#include "core/FrameTiming.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/Geom.h"
#include "render/ParticleSource.h"
#include "render/RenderHost.h"
#include "render/shaders/CausticsMeshShader.h"
#include "render/shaders/CausticsShader.h"
#include "render/shaders/GridShader.h"
#include "render/shaders/WaterCurtainItem.h"
#include "render/shaders/WaterCurtainShader.h"
#include "render/shaders/WaterDecalItem.h"
#include "render/shaders/WaterDecalShader.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolItem.h"
#include "render/shaders/WaterPoolMaskShader.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterPoolSnowDepthShader.h"
#include "render/shaders/WaterRippleShader.h"
#include "render/shaders/WaterSimItem.h"
#include "render/shaders/WaterSimShader.h"
#include "render/shaders/WaterSheetItem.h"
#include "render/shaders/WaterSheetShader.h"
#include "render/shaders/WaterStreamItem.h"
#include "render/shaders/WaterStreamShader.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/OneParticle.h"
#include "render/tests/ViewFixture.h"
#include "settings/Settings.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {
constexpr int kWaterWidth = 32, kWaterHeight = 24;

class ClockHost : public FakeRenderHost
{
public:
    float SimulationTime() override { return seconds; }
    float seconds = 0;
};

// Writes each live particle as a quad whose x is the particle's number.
class CountingEmitter : public ParticleSource
{
public:
    explicit CountingEmitter(int count) : live(count) {}
    int LiveParticleCount() const override { return live; }
    gpu::TextureView* ParticleTexture() const override { return nullptr; }
    void AppendQuads(ParticleVertex* vertices, int& count, float alpha, int capacity) override
    {
        for (int p = 0; p < live && count + 4 <= capacity; ++p)
            for (int k = 0; k < 4; ++k)
                vertices[count++] = {float(p), float(k & 1) * 10, 100, 0xFF000000u | uint32_t(alpha * 255) << 24,
                                     float(k & 1), float(k >> 1)};
    }
    int live;
};

class WaterShaderTest : public ViewFixture
{
protected:
    void SetUp() override { SetUpWater(true); }
    // withPictures: the caustic and foam pictures beside the program, as shipped.
    void SetUpWater(bool withPictures)
    {
        // Found before the fixture moves into the program folder.
        const std::filesystem::path effect = std::filesystem::absolute(ShaderSourceFolder() / ".." / "effect");
        ProgramFolderFixture::SetUp();
        if (withPictures)
            std::filesystem::copy(effect, Home().Path() / "data" / "effect",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        CreateAllShaders();
        const int32_t size[2] = {kWaterWidth, kWaterHeight};
        m_target.Create(size, nullptr, true);
        Mat4PerspectiveFov(m_projection, kPi / 3, float(kWaterWidth) / float(kWaterHeight), 6, 48000);
        // Looking straight down from 100 in above the origin.
        m_camera.SetView({0, 100, 0}, 0, kPi / 2);
        Begin();
    }
    WaterPoolShader* Pools() { return static_cast<WaterPoolShader*>(m_device->GetShader(48)); }
    WaterStreamShader* Streams() { return static_cast<WaterStreamShader*>(m_device->GetShader(49)); }
    CausticsShader* Caustics() { return static_cast<CausticsShader*>(m_device->GetShader(135)); }
    WaterDecalShader* Decals() { return static_cast<WaterDecalShader*>(m_device->GetShader(51)); }
    // A flat square of water at the height, 400 in on a side, as two triangles.
    std::unique_ptr<PlanShapeRenderGeom> Square(float height)
    {
        const float v[4][5] = {{-200, height, -200, 0, 0}, {200, height, -200, 1, 0}, {200, height, 200, 1, 1},
                               {-200, height, 200, 0, 1}};
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        return std::make_unique<PlanShapeRenderGeom>(v, 4, indices, 6);
    }
    std::unique_ptr<WaterSheetRenderGeom> StreamSquare(float height)
    {
        struct Vertex
        {
            float x, y, z;
            uint32_t info;
            float nx, ny, nz, u, v;
        };
        const Vertex v[4] = {{-200, height, -200, 0xFFFFFFFFu, 0, 1, 0, 0, 0},
                             {200, height, -200, 0xFFFFFFFFu, 0, 1, 0, 1, 0},
                             {200, height, 200, 0xFFFFFFFFu, 0, 1, 0, 1, 1},
                             {-200, height, 200, 0xFFFFFFFFu, 0, 1, 0, 0, 1}};
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        return std::make_unique<WaterSheetRenderGeom>(v, 4, indices, 6, false);
    }
    // A G-buffer of ground facing up everywhere, in full sun, half way into the view.
    void SunlitGround()
    {
        const float up[4] = {0.5f, 1.0f, 0.5f, 0};
        const float sun[4] = {1, 0, 0, 0};
        const float depth[4] = {0.002f, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.normals.target, up);
        m_context->ClearRenderTarget(m_target.ldrScratch.target, sun);
        m_context->ClearRenderTarget(m_target.linearDepth.target, depth);
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    }
    std::vector<float> Hdr2() { return HalfTexelsToFloats(Read<Half4>(m_target.hdr2.texture)); }
    // The centre's light of a calm, untinted pool at height 0 over a bright floor the depth
    // below it (as the linear depth holds it; the camera is 100 in above the water).
    std::vector<float> CentreThroughWater(float floorDepth)
    {
        const float floor[4] = {4, 4, 4, 1};
        SunlitGround();
        const float depth[4] = {(100 + floorDepth) / 48000, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.linearDepth.target, depth);
        m_context->ClearRenderTarget(m_target.hdr.target, floor);
        auto geom = Square(0);
        const float white[4] = {1, 1, 1, 1};
        Pools()->AddPool(*geom, white, {-200, 0, -200, 200, 0, 200}, 1, nullptr, 1);
        Pools()->Draw();
        Pools()->RecycleItems();
        const std::vector<float> light = Hdr();
        const size_t centre = (size_t(kWaterHeight / 2) * kWaterWidth + kWaterWidth / 2) * 4;
        return {light[centre], light[centre + 1], light[centre + 2]};
    }
    std::vector<float> Hdr() { return HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture)); }
};

class WaterWithoutPicturesTest : public WaterShaderTest
{
protected:
    void SetUp() override { SetUpWater(false); }
};
} // namespace

// 12 pictures a second: 1.0 s is picture 12, which is 2 of 5; 1.05 s is 12.6 pictures along.
TEST(CausticsAnimationTest, PicturesAndBlendFollowTheSimulationTime)
{
    const struct
    {
        float seconds;
        int count;
        int a, b;
        float blend;
    } cases[] = {{1.0f, 5, 2, 3, 0.0f}, {1.05f, 5, 2, 3, 0.6f}, {0.5f, 5, 1, 2, 0.0f}, {0.25f, 5, 3, 4, 0.0f},
                 {0.3f, 5, 3, 4, 0.6f}, {1.0f, 1, 0, 0, 0.0f}, {1.0f, 0, 0, 0, 0.0f}};
    for (const auto& c : cases) {
        CausticsShaderParms p;
        p.Set(c.seconds, c.count);
        EXPECT_EQ(p.block.frameA, c.a) << c.seconds << " " << c.count;
        EXPECT_EQ(p.block.frameB, c.b) << c.seconds << " " << c.count;
        EXPECT_NEAR(p.block.blend, c.blend, 1e-4f) << c.seconds;
    }
}

TEST(WaterWavesTest, EachKindHasItsPairAndOthersReadCalm)
{
    const struct
    {
        int kind;
        float amplitude, frequency;
    } cases[] = {{0, 0, 0},    {1, 0, 0},    {2, 0.1f, 0.6f}, {3, 0.25f, 1.0f}, {4, 0.5f, 1.6f},
                 {5, 0.5f, 1.6f}, {6, 0, 0}, {-1, 0, 0},      {1000000, 0, 0}};
    for (const auto& c : cases) {
        float pair[2] = {-1, -1};
        WaterWavePair(c.kind, pair);
        EXPECT_FLOAT_EQ(pair[0], c.amplitude) << c.kind;
        EXPECT_FLOAT_EQ(pair[1], c.frequency) << c.kind;
    }
}

TEST(WaterConstantsTest, PoolBlockCarriesColourSimulationWavesAndScale)
{
    WaterPoolItem pool;
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    std::memcpy(pool.colour, colour, sizeof colour);
    pool.kind = 3;
    pool.parameter = 2.5f;
    WaterPoolParms p;
    p.Set(pool);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&p.block);
    auto at = [&](int offset) {
        float f;
        std::memcpy(&f, bytes + offset, 4);
        return f;
    };
    EXPECT_EQ(sizeof p.block, 64u);
    // Without a simulation: placement (0, 0), (1, 1) and no extent.
    const float none[] = {0.1f, 0.2f, 0.3f, 0.4f, 0, 0, 1, 1, 0, 0, 0.25f, 1.0f, 2.5f};
    for (int i = 0; i < 13; ++i)
        EXPECT_FLOAT_EQ(at(i * 4), none[i]) << i * 4;
    pool.hasSim = true;
    pool.sim.placement[0] = -50;
    pool.sim.placement[1] = -40;
    pool.sim.placement[2] = 2;
    pool.sim.placement[3] = 3;
    pool.sim.extent[0] = 100;
    pool.sim.extent[1] = 80;
    p.Set(pool);
    const float with[] = {-50, -40, 2, 3, 0.01f, 0.0125f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(at(16 + i * 4), with[i]) << 16 + i * 4;
}

TEST(WaterConstantsTest, StreamSheetAndCurtainBlocksAreLaidOutAsTheProgramsRead)
{
    WaterStreamItem stream;
    stream.flowA = 0.65f; // "FlowRate" 1
    stream.flowB = 0.5f;
    WaterStreamParms s;
    s.Set(stream);
    EXPECT_EQ(sizeof s.block, 64u);
    EXPECT_EQ(offsetof(WaterStreamParms::Block, flowB), 40u);
    EXPECT_FLOAT_EQ(s.block.flowB, 0.5f);
    EXPECT_EQ(offsetof(WaterStreamParms::Block, flowA15), 44u);
    EXPECT_FLOAT_EQ(s.block.flowA15, 0.975f);
    EXPECT_EQ(offsetof(WaterStreamParms::Block, flowA), 48u);
    EXPECT_FLOAT_EQ(s.block.flowA, 0.65f);

    WaterSheetItem sheet;
    sheet.flowValues[0] = 7;
    sheet.flowValues[1] = 8;
    sheet.flowScalar = 9;
    sheet.flowA = 1.5f; // a jet
    sheet.flowB = 4;
    WaterSheetParms h;
    h.Set(sheet);
    EXPECT_EQ(sizeof h.block, 48u);
    const float* f = reinterpret_cast<const float*>(&h.block);
    const float expected[] = {7, 8, 9, 4, 1.5f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(f[4 + i], expected[i]) << 16 + i * 4;

    EXPECT_EQ(sizeof(WaterCurtainParms::Block), 32u);
    EXPECT_EQ(offsetof(WaterCurtainParms::Block, flow), 12u);
    EXPECT_EQ(offsetof(WaterCurtainParms::Block, second), 16u);
}

// The pools of one frame draw lowest first; the mask values come from that order, from 1.
TEST_F(WaterShaderTest, PoolsDrawLowestFirstAndTakeMaskValuesFromTheirPlace)
{
    auto high = Square(10), low = Square(5);
    const float blue[4] = {0.2f, 0.4f, 0.8f, 1};
    WaterPoolItem* first = Pools()->AddPool(*high, blue, {-200, 0, -200, 200, 10, 200}, 2, nullptr, 1);
    WaterPoolItem* second = Pools()->AddPool(*low, blue, {-200, 0, -200, 200, 5, 200}, 2, nullptr, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Pools()->queued.head, second);
    EXPECT_EQ(second->next, first);
    // The automatic key appends without comparing.
    auto other = Square(1);
    WaterPoolItem* tail = Pools()->AddPool(*other, blue, {-1, 0, -1, 1, 9999998.0f, 1}, 2, nullptr, 1);
    EXPECT_EQ(Pools()->queued.tail, tail);
    SunlitGround();
    Pools()->Draw();
    EXPECT_EQ(Pools()->poolsDrawn, 3u);
    EXPECT_EQ(second->maskValue, 1u);
    EXPECT_EQ(first->maskValue, 2u);
    EXPECT_EQ(tail->maskValue, 3u);
}

TEST_F(WaterShaderTest, MoreThan255PoolsAllKeepAValueAboveZero)
{
    auto geom = Square(0);
    const float colour[4] = {1, 1, 1, 1};
    std::vector<WaterPoolItem*> pools;
    for (int i = 0; i < 300; ++i)
        pools.push_back(Pools()->AddPool(*geom, colour, {0, 0, 0, 1, float(i), 1}, 1, nullptr, 1));
    auto* masks = static_cast<WaterPoolMaskShader*>(m_device->GetShader(140));
    masks->DrawMasks(Pools()->queued.head);
    EXPECT_EQ(masks->lastMaskCount, 300u);
    EXPECT_EQ(pools[0]->maskValue, 1u);
    EXPECT_EQ(pools[253]->maskValue, 254u);
    EXPECT_EQ(pools[254]->maskValue, 255u);
    EXPECT_EQ(pools[299]->maskValue, 255u);
}

// Water over a floor: the pool's pixels are no longer the floor's.
TEST_F(WaterShaderTest, WaterDiffersFromTheFloorBeneath)
{
    const float floor[4] = {0.5f, 0.35f, 0.2f, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, floor);
    SunlitGround();
    auto geom = Square(0);
    const float deep[4] = {0.1f, 0.3f, 0.6f, 1};
    Pools()->AddPool(*geom, deep, {-200, 0, -200, 200, 0, 200}, 3, nullptr, 1);
    Pools()->Draw();
    ASSERT_EQ(Pools()->poolsDrawn, 1u);
    const std::vector<float> light = Hdr();
    EXPECT_EQ(NonFiniteCount(light), 0);
    const size_t centre = (size_t(kWaterHeight / 2) * kWaterWidth + kWaterWidth / 2) * 4;
    // Seen through water tinted (0.1, 0.3, 0.6), the floor's red falls well below 0.5.
    EXPECT_LT(light[centre], 0.35f);
    EXPECT_GT(std::fabs(light[centre + 2] - floor[2]) + std::fabs(light[centre] - floor[0]), 0.1f);
}

// The screen-space grid lies on the ground the G-buffer holds when it is drawn; a pool's or a
// pond's water standing over that ground hides it (the water's surfaces queued for the frame
// clear the lines where they lie in front of the ground), and water behind the ground does not.
TEST_F(WaterShaderTest, StandingWaterHidesThePerspectiveGridOnTheGroundBeneath)
{
    Settings settings;
    settings.ShowGrid = true;
    settings.PlanarGrid = false;
    settings.GridSize = 48; // about 13 pixels apart on the ground below
    auto* grid = static_cast<GridShader*>(m_device->GetShader(GridShader::kSlot));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsInPass());
    // The ground, straight below the eye 96 in away, in the G-buffer and in the depth buffer: a
    // face square to the view has one view depth, so one stored depth, (f / (f - n))(1 - n / z).
    constexpr float kNear = 6, kFar = 48000, kGround = 96;
    const float groundDepth = kFar / (kFar - kNear) * (1 - kNear / kGround);
    struct Case {
        const char* what;
        float waterHeight; // below the eye at 100; none: no water
        bool linesShown;
    };
    const Case cases[] = {
        {"no water", -1, true},
        {"water 6 in above the ground", 10, false},
        {"water 4 in under the ground", 0, true},
    };
    for (const Case& c : cases) {
        SunlitGround();
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, groundDepth, 0);
        const float clear[4] = {0, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.colour.target, clear);
        std::unique_ptr<PlanShapeRenderGeom> water;
        if (c.waterHeight >= 0) {
            water = Square(c.waterHeight);
            const float white[4] = {1, 1, 1, 1};
            Pools()->AddPool(*water, white, {-200, c.waterHeight, -200, 200, c.waterHeight, 200}, 1, nullptr, 1);
        }
        grid->Draw();
        Pools()->RecycleItems();
        const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
        int lined = 0;
        for (uint32_t p : colour)
            lined += (p & 0x00FFFFFFu) != 0;
        // Lines every 13 pixels or so cross a 32 x 24 view several times each way.
        if (c.linesShown)
            EXPECT_GE(lined, 40) << c.what;
        else
            EXPECT_EQ(lined, 0) << c.what;
    }
}

TEST_F(WaterShaderTest, DeeperWaterKeepsLessOfTheFloorsRedThanItsBlue)
{
    // Clear water keeps exp(-k x path) of the light, k = 0.0114, 0.00178, 0.0008 per inch for
    // red, green, blue; the path is the view ray's length in the water and the depth the light
    // came down through: twice the depth, looking straight down.
    m_lighting.featureFlags = 0xFFFFFFFFu & ~0x1000u;
    Begin();
    const std::vector<float> shallow = CentreThroughWater(1);
    const std::vector<float> deep = CentreThroughWater(48);
    const float k[3] = {0.0114f, 0.00178f, 0.0008f};
    for (int c = 0; c < 3; ++c) {
        const float want = std::exp(-k[c] * 96) / std::exp(-k[c] * 2);
        EXPECT_NEAR(deep[size_t(c)] / shallow[size_t(c)], want, 0.03f) << "channel " << c;
    }
    EXPECT_LT(deep[0], 0.4f * deep[2]);
}

TEST_F(WaterShaderTest, CausticPicturesBecomeOneArrayAndLightTheCopysAlpha)
{
    EXPECT_EQ(CausticsShader::FindPictures().size(), 5u);
    ASSERT_TRUE(Caustics()->HasPictures());
    EXPECT_EQ(Caustics()->PictureCount(), 5);
    ClockHost clock;
    ScopedHost<RenderHost> guard(clock);
    clock.seconds = 1.05f;
    auto geom = Square(0);
    const float colour[4] = {0.2f, 0.4f, 0.8f, 1};
    Pools()->AddPool(*geom, colour, {-200, 0, -200, 200, 0, 200}, 2, nullptr, 1);
    SunlitGround();
    Pools()->Draw();
    EXPECT_EQ(Caustics()->lastOutcome, 1);
    EXPECT_EQ(Caustics()->current.block.frameA, 2);
    EXPECT_EQ(Caustics()->current.block.frameB, 3);
    // The caustics move the sun's light about the ground in full sun, facing up, without adding
    // any: bright lines above the pictures' mean (0.44 of the light, the pictures keeping 0.15
    // between their ridges and 1 on them), gaps below it, about nothing on the whole.
    const std::vector<float> copy = Hdr2();
    float least = 1, most = -1;
    double sum = 0;
    for (size_t i = 3; i < copy.size(); i += 4) {
        least = std::min(least, copy[i]);
        most = std::max(most, copy[i]);
        sum += copy[i];
    }
    EXPECT_LT(least, -0.2f);
    EXPECT_GT(least, -0.3f);
    EXPECT_GT(most, 0.4f);
    EXPECT_LT(std::fabs(sum / double(copy.size() / 4)), 0.06);
}

TEST_F(WaterShaderTest, WithoutTheCausticsFeatureTheCopyHoldsNoCausticLight)
{
    m_lighting.featureFlags = 0xFFFFFFFFu & ~0x1000u;
    Begin();
    auto geom = Square(0);
    const float colour[4] = {0.2f, 0.4f, 0.8f, 1};
    Pools()->AddPool(*geom, colour, {-200, 0, -200, 200, 0, 200}, 2, nullptr, 1);
    const float lit[4] = {1, 1, 1, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, lit);
    Pools()->Draw();
    EXPECT_EQ(Caustics()->lastOutcome, 2);
    const std::vector<float> copy = Hdr2();
    EXPECT_FLOAT_EQ(copy[3], 0.0f);
    EXPECT_FLOAT_EQ(copy[copy.size() - 1], 0.0f);
    EXPECT_FLOAT_EQ(copy[0], 1.0f); // the copy itself is made
}

TEST_F(WaterWithoutPicturesTest, NoCausticPicturesMeansNoCausticsAndNoError)
{
    EXPECT_TRUE(CausticsShader::FindPictures().empty());
    EXPECT_FALSE(Caustics()->HasPictures());
    auto geom = Square(0);
    const float colour[4] = {0.2f, 0.4f, 0.8f, 1};
    Pools()->AddPool(*geom, colour, {-200, 0, -200, 200, 0, 200}, 2, nullptr, 1);
    SunlitGround();
    Pools()->Draw();
    EXPECT_EQ(Caustics()->lastOutcome, 0);
    EXPECT_EQ(Pools()->refractionCopies, 1u);
    EXPECT_EQ(Pools()->poolsDrawn, 1u);
    // The pools still read a copy: the lit scene, with whatever alpha the copy gave it.
    EXPECT_EQ(NonFiniteCount(Hdr()), 0);
}

TEST_F(WaterShaderTest, StreamsAloneStillMakeTheRefractionCopyAndCaustics)
{
    auto geom = StreamSquare(0);
    const float colour[4] = {0.2f, 0.4f, 0.8f, 0.7f};
    ASSERT_NE(Streams()->AddStream(*geom, colour, {-200, 0, -200, 200, 0, 200}, 0.5f, 0.5f, nullptr), nullptr);
    const float lit[4] = {0.25f, 0.5f, 0.75f, 1};
    m_context->ClearRenderTarget(m_target.hdr.target, lit);
    SunlitGround();
    Pools()->Draw();
    EXPECT_EQ(Pools()->refractionCopies, 1u);
    EXPECT_EQ(Pools()->poolsDrawn, 0u);
    EXPECT_EQ(Caustics()->lastOutcome, 1);
    EXPECT_NEAR(Hdr2()[1], 0.5f, 0.01f);
    Streams()->Draw();
    EXPECT_EQ(Streams()->streamsDrawn, 1u);
    // Nothing queued at all: no copy.
    Pools()->Flush();
    Streams()->Flush();
    Pools()->Draw();
    EXPECT_EQ(Pools()->refractionCopies, 0u);
}

// Alphas 0.5, 0.25, 0.5 of one colour: the two 0.5 items join in one run, drawn first.
TEST_F(WaterShaderTest, DecalsOfOneLookDrawAsOneRun)
{
    ASSERT_TRUE(Decals()->HasRing());
    CountingEmitter two(2), three(3), alsoTwo(2);
    const float white[3] = {1, 1, 1};
    WaterDecalItem* a = Decals()->AddDecal(&two, 1.0f, 128, white);
    WaterDecalItem* b = Decals()->AddDecal(&three, 1.0f, 64, white);
    WaterDecalItem* c = Decals()->AddDecal(&alsoTwo, 1.0f, 128, white);
    EXPECT_FLOAT_EQ(a->alpha, 128 / 255.0f);
    EXPECT_EQ(Decals()->queued.head, c);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->next, b);
    // A colour within 1e-5 is the same look; one 1e-3 away is not.
    const float near[3] = {1, 1 - 5e-6f, 1};
    const float apart[3] = {1, 0.999f, 1};
    CountingEmitter none(0);
    WaterDecalItem* close = Decals()->AddDecal(&none, 1.0f, 64, near);
    EXPECT_EQ(close->next, b);
    WaterDecalItem* away = Decals()->AddDecal(&none, 1.0f, 64, apart);
    EXPECT_EQ(Decals()->queued.tail, away);
    Decals()->queued.Unlink(close);
    Decals()->queued.Unlink(away);
    Decals()->freeItems.InsertBefore(close, nullptr);
    Decals()->freeItems.InsertBefore(away, nullptr);

    SunlitGround();
    const uint32_t start = Decals()->RingPosition();
    Decals()->Draw();
    EXPECT_EQ(Decals()->runs, 2u);
    EXPECT_EQ(Decals()->runsDrawn, 2u);
    EXPECT_EQ(Decals()->lastIndexCounts[0], 4u * 6); // two emitters of two particles
    EXPECT_EQ(Decals()->lastIndexCounts[1], 3u * 6);
    EXPECT_EQ(Decals()->RingPosition(), (start + 2) % 32);
}

TEST_F(WaterShaderTest, ARunUnderFourVerticesDrawsNothingButAdvancesTheRing)
{
    CountingEmitter none(0);
    const float white[3] = {1, 1, 1};
    Decals()->AddDecal(&none, 1.0f, 255, white);
    const uint32_t start = Decals()->RingPosition();
    Decals()->Draw();
    EXPECT_EQ(Decals()->runs, 1u);
    EXPECT_EQ(Decals()->runsDrawn, 0u);
    EXPECT_EQ(Decals()->RingPosition(), (start + 1) % 32);
    // The ring wraps after its 32 buffers.
    for (int i = 0; i < 31; ++i)
        Decals()->Draw();
    EXPECT_EQ(Decals()->RingPosition(), start);
}

// A flat emitter hands its rings to the foam pass, once per draw: the distance fade goes on
// each quad, the emitter's alpha and its lamp light make the run's look. Out of reach, nothing.
TEST_F(WaterShaderTest, AFlatEmitterQueuesItsRingsAsFoamWithItsFadeAlphaAndLight)
{
    const double savedTime = SimTime;
    SimTime = 100;
    ParticleEmitter emitter(ObjectHandle{});
    // Rings as the water makes them (sizes 1, growing 12 to 16 a second, 2 to 4 s, at most 8),
    // at half alpha.
    emitter.Init(nullptr, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 1, 1, 12, 16, 0.0872665f, 2, 4, 2, 30, 8,
                 1, 0.5f, nullptr, 0);
    emitter.lastEmission = 0;
    emitter.Step();
    ASSERT_EQ(emitter.LiveParticleCount(), 1);
    const float lamp[3] = {0.5f, 0.25f, 2};
    emitter.SetLightColor(lamp);
    const float reach = emitter.GetFadeReach(); // 20 x (4 x 16 + 1) = 1300
    EXPECT_FLOAT_EQ(reach, 1300.0f);
    struct Case
    {
        float height; // of the eye above the emitter
        bool queued;
        float fade;
    } cases[] = {{100, true, 1}, {0.8f * 1300, true, 1}, {0.9f * 1300, true, 0.5f}, {1300, false, 0}};
    for (const Case& c : cases) {
        m_camera.SetView({0, c.height, 0}, 0, kPi / 2);
        Begin();
        emitter.Draw();
        auto* item = static_cast<WaterDecalItem*>(Decals()->queued.head);
        EXPECT_TRUE(m_device->GetShader(54)->queued.Empty()) << "not a camera-facing particle";
        if (!c.queued) {
            EXPECT_EQ(item, nullptr) << c.height;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.height;
        EXPECT_EQ(item->next, nullptr) << "one decal a draw";
        EXPECT_EQ(item->emitter, &emitter);
        EXPECT_NEAR(item->fade, c.fade, 1e-3f) << c.height;
        EXPECT_FLOAT_EQ(item->alpha, 127 / 255.0f);
        EXPECT_EQ(item->colour[0], 0.5f);
        EXPECT_EQ(item->colour[1], 0.25f);
        EXPECT_EQ(item->colour[2], 2.0f);
        Decals()->Flush();
    }
    SimTime = savedTime;
}

// Looking straight down on a stream: a ring 20 in across, 40 in right of the middle, shows over
// the water where it lies and nowhere else, drawn after the water surfaces; a red lamp on the
// emitter reddens it and leaves its green as the sky and sun make it.
TEST_F(WaterShaderTest, ARingShowsOnTheWaterWhereItLiesLitByItsLamp)
{
    // The foam picture, from the program's data.
    ProgramTextures textures;
    OneParticle one(1, {40, 0, 0}, 20);
    ParticleEmitter& emitter = *one.emitter;
    ASSERT_EQ(emitter.LiveParticleCount(), 1);
    auto geom = StreamSquare(0);
    const float water[4] = {0.1f, 0.2f, 0.4f, 1};
    // One frame of the water block, in slot order; the ring's row across the view.
    auto frame = [&](const float* lamp) {
        SunlitGround();
        const float dark[4] = {0, 0, 0, 1};
        m_context->ClearRenderTarget(m_target.hdr.target, dark);
        Streams()->AddStream(*geom, water, {-200, 0, -200, 200, 0, 200}, 0.5f, 0.5f, nullptr);
        if (lamp) {
            emitter.SetLightColor(lamp);
            emitter.Draw();
        }
        for (int slot = 46; slot <= 53; ++slot)
            m_device->GetShader(slot)->Draw();
        for (int slot = 46; slot <= 53; ++slot)
            m_device->GetShader(slot)->Flush();
        const std::vector<float> light = Hdr();
        std::vector<float> row;
        for (int x = 0; x < kWaterWidth; ++x)
            for (int k = 0; k < 3; ++k)
                row.push_back(light[(size_t(kWaterHeight / 2) * kWaterWidth + size_t(x)) * 4 + size_t(k)]);
        return row;
    };
    const float none[3] = {0, 0, 0}, red[3] = {4, 0, 0};
    const std::vector<float> bare = frame(nullptr), unlit = frame(none), lit = frame(red);
    EXPECT_EQ(Decals()->runsDrawn, 1u);
    // 40 in at 100 in below the eye, the view 2 x 100 x tan 30 x 32 / 24 = 154 in across:
    // column 16 + 16 x 40 / 77 = 24.3, the ring reaching 2 columns either way.
    auto at = [](const std::vector<float>& row, int x, int k) { return row[size_t(x) * 3 + size_t(k)]; };
    EXPECT_GT(std::fabs(at(unlit, 24, 1) - at(bare, 24, 1)), 0.02f) << "the ring on the water";
    for (int x : {8, 16, 20, 28, 31})
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(at(unlit, x, k), at(bare, x, k), 1e-3f) << "column " << x << " untouched";
    EXPECT_GT(at(lit, 24, 0), at(unlit, 24, 0) + 0.5f) << "the lamp's red";
    EXPECT_NEAR(at(lit, 24, 1), at(unlit, 24, 1), 1e-2f);
    EXPECT_NEAR(at(lit, 24, 2), at(unlit, 24, 2), 1e-2f);
    // The foam pass holds its picture: it goes before the managers that own the picture.
    delete m_device->shaders[51];
    m_device->shaders[51] = nullptr;
}

TEST(WaterSnowDepthTest, ShadowAndSnowRendersUseTheSmallerBias)
{
    const struct
    {
        uint32_t purpose;
        int entry;
    } cases[] = {{0x1000000u, 10}, {0x2000000u, 10}, {0x4000000u, 10}, {0x1u, 16}, {0x8u, 16},
                 {0x3000000u, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(WaterSnowDepthRasterEntry(c.purpose), c.entry) << std::hex << c.purpose;
}

TEST_F(WaterShaderTest, SnowDepthWritesTheWatersDepth)
{
    Begin(-1, 0x4000000u);
    auto* snow = static_cast<WaterPoolSnowDepthShader*>(m_device->GetShader(77));
    auto geom = Square(0);
    snow->Add(*geom);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    m_context->SetRenderTargets(0, nullptr, m_target.depthStencil);
    snow->Draw();
    EXPECT_EQ(snow->surfacesDrawn, 1u);
}

TEST_F(WaterShaderTest, CurtainsQueueInTheTransparentListWithTheirConstants)
{
    auto* curtains = static_cast<WaterCurtainShader*>(m_device->GetShader(120));
    ASSERT_NE(curtains->parent, nullptr);
    auto geom = Square(0);
    const float light[3] = {0.5f, 0.25f, 0.125f};
    WaterCurtainItem* item = curtains->AddCurtain(*geom, 2, 0.75f, light, 321);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->blendChoice, 1);
    EXPECT_EQ(item->depthStencilChoice, 1);
    EXPECT_FLOAT_EQ(item->sortKey, 321);
    EXPECT_EQ(item->childIndex, 120 - 112);
    EXPECT_FLOAT_EQ(item->parms.block.lightColour[2], 0.125f);
    EXPECT_FLOAT_EQ(item->parms.block.flow, 2);
    EXPECT_FLOAT_EQ(item->parms.block.second, 0.75f);
    EXPECT_EQ(curtains->parent->queued.head, item);
}

// Stamps of one surface bind its state and brush once; the stamp adds the brush into the state.
TEST_F(WaterShaderTest, RippleStampsLandInTheStateAndBindOncePerSurface)
{
    auto* ripples = static_cast<WaterRippleShader*>(m_device->GetShader(46));
    const float black[4] = {0, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.ldrB.target, black);
    m_context->ClearRenderTarget(m_target.ldrA.target, black);
    const int32_t grid[2] = {kWaterWidth, kWaterHeight};
    gpu::TextureView* brush = m_device->neutralTextures[0]; // white: height +1 everywhere
    ripples->AddStamp(m_target.ldrB.target, brush, grid, kIdentityMatrix, kIdentityMatrix);
    ripples->AddStamp(m_target.ldrB.target, brush, grid, kIdentityMatrix, kIdentityMatrix);
    ripples->AddStamp(m_target.ldrA.target, brush, grid, kIdentityMatrix, kIdentityMatrix);
    ripples->Draw();
    EXPECT_EQ(ripples->stampsDrawn, 3u);
    EXPECT_EQ(ripples->bindings, 2u);
    const size_t centre = size_t(kWaterHeight / 2 * kWaterWidth + kWaterWidth / 2);
    EXPECT_GT(Read<uint32_t>(m_target.ldrB.texture)[centre] & 255, 250u);
    EXPECT_GT(Read<uint32_t>(m_target.ldrA.texture)[centre] & 255, 250u);
}

TEST_F(WaterShaderTest, SimulationStepsDrawTheNextStateFromThePrevious)
{
    auto* steps = static_cast<WaterSimShader*>(m_device->GetShader(47));
    const int32_t grid[2] = {kWaterWidth, kWaterHeight};
    WaterSimItem* step = steps->AddStep(m_target.ldrA.resource, m_target.ldrB.target, grid, 1.0f / 30, true);
    ASSERT_NE(step, nullptr);
    EXPECT_FLOAT_EQ(step->parms.block.stepTime, 1.0f / 30);
    EXPECT_FLOAT_EQ(step->parms.block.flag, 1.0f);
    const float grey[4] = {0.5f, 0, 0, 1};
    m_context->ClearRenderTarget(m_target.ldrA.target, grey);
    const float clear[4] = {0, 0, 1, 0};
    m_context->ClearRenderTarget(m_target.ldrB.target, clear);
    steps->Draw();
    EXPECT_EQ(steps->stepsDrawn, 1u);
    // The step wrote the next state: its alpha is 1 and its blue 0, not the cleared values.
    const uint32_t next = Read<uint32_t>(m_target.ldrB.texture)[0];
    EXPECT_EQ(next >> 24, 255u);
    EXPECT_EQ(next >> 16 & 255, 0u);
}

TEST_F(WaterShaderTest, BasinMeshesShowCausticsOnlyWithTheFeature)
{
    auto* basins = static_cast<CausticsMeshShader*>(m_device->GetShader(52));
    EXPECT_TRUE(basins->IsInPass());
    m_lighting.featureFlags = ~0x1000u;
    Begin();
    EXPECT_FALSE(basins->IsInPass());
    m_lighting.featureFlags = 0xFFFFFFFFu;
    Begin();
    const float v[4][9] = {{-200, 0, -200, 0, 0, 1, 0, 0, 0}, {200, 0, -200, 1, 0, 1, 0, 0, 0},
                           {200, 0, 200, 1, 0, 1, 0, 1, 0}, {-200, 0, 200, 0, 0, 1, 0, 1, 0}};
    const uint32_t indices[6] = {0, 2, 1, 0, 3, 2};
    MeshRenderGeom basin(v, 4, indices, 6, nullptr, nullptr, false);
    basins->Add(basin);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    basins->Draw();
    EXPECT_EQ(basins->meshesDrawn, 1u);
}
