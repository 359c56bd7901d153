// The grass map and its three shaders on the device: the fixed index lists and buffers, when the
// map is rendered again and when blades are regenerated, which renders draw grass, the counts
// turned into draw arguments, blockers leaving holes and blades standing in a perspective view.
#include "core/CheckDx.h"
#include "core/MathConst.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Camera.h"
#include "render/DdsPicture.h"
#include "render/GrassMap.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/GrassGenShader.h"
#include "render/shaders/GrassInstShader.h"
#include "render/shaders/GrassMapTileItem.h"
#include "render/shaders/GrassMapTileShader.h"
#include "render/tests/CubeGeom.h"
#include "render/tests/GrassGround.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/PictureCube.h"
#include "render/tests/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kWidth = 160, kHeight = 120;

// Holds what a grass render needs: the shaders, the current map, a small target and a host that
// supplies the ground. Tests change the host's region, blocker or request flag, then run the
// counting through Prepare or a whole render through GreenPixels.
class GrassMapTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        GrassMap::Current = new GrassMap();
        const int32_t size[2] = {kWidth, kHeight};
        m_target.Create(size, nullptr, false);
        m_target.outputView = m_target.ldrA.target;
        Mat4PerspectiveFov(m_projection, kPi / 3, float(kWidth) / kHeight, 6, 48000);
        m_lighting = LightingRecord::DeviceDefault();
        // Clears bits 0x100 and 0x4. The illumination leaves contexts without 0x100 untouched, so
        // these renders trace no rays.
        m_lighting.featureFlags &= ~0x104u;
        // The ground reaches 2000 inches each way, beyond the 1280 the map covers around its
        // centre, so near the origin the map sees no edge of it.
        m_host = std::make_unique<GrassGround>(2000.0f);
        m_guard = std::make_unique<ScopedHost<RenderHost>>(*m_host);
        // The blades' pictures as the program's data has them.
        auto* inst = Inst();
        for (int k = 0; k < 2; ++k) {
            DdsPicture picture;
            ASSERT_TRUE(ReadDdsPicture(k == 0 ? L"data\\default\\grass0.dds" : L"data\\default\\grass1.dds", picture));
            m_pictures[k] = MakePicture(L"grass", int(picture.width), int(picture.height), picture.pixels);
            inst->grassTextures[k].Reset(m_pictures[k].get());
        }
    }
    void TearDown() override
    {
        // The shader's references go before the pictures they point at are destroyed just below.
        for (auto& ref : Inst()->grassTextures)
            ref.Reset();
        for (auto& picture : m_pictures)
            picture.reset();
        // The guard refers to the host, so it ends first. The host then releases its vertex and
        // index buffers before the base class tears down.
        m_guard.reset();
        // The exchange sets Current to null before the map is deleted, so nothing can reach a
        // half-destroyed map through it.
        delete std::exchange(GrassMap::Current, nullptr);
        m_host.reset();
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    GrassInstShader* Inst() { return static_cast<GrassInstShader*>(m_device->GetShader(16)); }
    GrassMap& Map() { return *GrassMap::Current; }
    // A perspective context of the camera, current for fn.
    void WithView(const Camera& camera, const std::function<void(RenderContext&)>& fn, uint32_t purpose = 1)
    {
        RenderContext view(2, purpose, &m_target, nullptr, camera, m_projection, kPi / 3, 6, 48000, 0, &m_lighting,
                           false);
        RenderContext::Activate(&view);
        fn(view);
        // The context is a local of this function, so it must stop being the active one before it
        // goes out of scope. For the same reason fn must not keep the reference.
        RenderContext::Activate(nullptr);
    }
    // The frame's counting for the camera: map update, generation, arguments.
    void Prepare(const Camera& camera, int sample = 0)
    {
        WithView(camera, [&](RenderContext& view) {
            // Set before PrepareFrame, which consults it: samples 0 and 1 may regenerate the
            // blades, sample 2 does not.
            view.sampleIndex = sample;
            Inst()->PrepareFrame();
        });
    }
    std::vector<uint32_t> Arguments(int kind)
    {
        // The five values of an indexed, instanced indirect draw: index count, instance count
        // (here the number of blades), start index, base vertex and start instance.
        std::vector<uint32_t> a(5);
        m_context->ReadBuffer(Inst()->arguments[kind], 0, 20, a.data());
        return a;
    }
    std::vector<float> Blades(gpu::Buffer* buffer, uint32_t count)
    {
        // A blade is 32 bytes, eight floats. A count of zero gives an empty list without asking
        // the device for a read of no bytes.
        std::vector<float> b(size_t(count) * 8);
        if (count)
            m_context->ReadBuffer(buffer, 0, count * 32, b.data());
        return b;
    }
    static Camera At(float x, float y, float z, float heading, float pitch)
    {
        Camera c;
        c.SetView({x, y, z}, heading, pitch);
        return c;
    }
    // Renders a whole frame and counts its clearly green pixels. The picture stays in
    // m_target.colour, where a test can read it again afterwards.
    int GreenPixels(const Camera& camera)
    {
        // These items have bounds but draw nothing, and the grey given to Render has equal
        // channels, so green can come only from the grass.
        FunctionItems items({-2000, -10, -2000, 2000, 10, 2000}, [] {});
        WithView(camera, [&](RenderContext&) { m_device->Render(&items, 0xFF808080u, nullptr); });
        const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
        int green = 0;
        for (uint32_t p : colour) {
            const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
            // Green must lead both other channels by more than 20: (100, 121, 100) counts, (100,
            // 120, 100) does not.
            green += g > r + 20 && g > b + 20 ? 1 : 0;
        }
        return green;
    }

    // Declared before the guard, so that members destroyed in reverse order also end the guard
    // before its host.
    std::unique_ptr<GrassGround> m_host;
    std::unique_ptr<ScopedHost<RenderHost>> m_guard;
    std::unique_ptr<Texture> m_pictures[2];
    RenderTarget m_target;
    Mat4 m_projection;
    LightingRecord m_lighting;
};

TEST_F(GrassMapTest, FixedBuffersAndIndexLists)
{
    GrassMap& map = Map();
    // Room for 10,000 near blades and 200,000 far ones at 32 bytes each.
    EXPECT_EQ(map.stripBlades->Desc().byteWidth, 320000u);
    EXPECT_EQ(map.quadBlades->Desc().byteWidth, 6400000u);
    EXPECT_EQ(map.stripBlades->Desc().structureStride, 32u);
    EXPECT_TRUE(map.stripBlades->HasCounter());
    EXPECT_TRUE(map.quadBlades->HasCounter());
    EXPECT_EQ(map.stripCount->Desc().byteWidth, 4u);
    EXPECT_EQ(map.quadCount->Desc().byteWidth, 4u);
    // 18 indices for each of the 10,000 strips (three segments of two triangles) and 6 for each of
    // the 200,000 quads.
    ASSERT_EQ(map.stripIndices->Desc().byteWidth, 180000u * 4);
    ASSERT_EQ(map.quadIndices->Desc().byteWidth, 1200000u * 4);
    std::vector<uint32_t> strips(180000), quads(1200000);
    m_context->ReadBuffer(map.stripIndices, 0, 180000 * 4, strips.data());
    m_context->ReadBuffer(map.quadIndices, 0, 1200000 * 4, quads.data());
    // Blade k, segment j: (8k+2j, 8k+2j+2, 8k+2j+3), (8k+2j, 8k+2j+3, 8k+2j+1).
    for (uint32_t k : {0u, 1u, 4567u, 9999u})
        for (uint32_t j = 0; j < 3; ++j) {
            const uint32_t* t = &strips[18 * k + 6 * j];
            // A strip blade owns 8 vertices, two at each of four levels. Blade 1, segment 2 starts
            // at 8 + 4 = 12 and gives 12, 14, 15, 12, 15, 13.
            const uint32_t v = 8 * k + 2 * j;
            const std::vector<uint32_t> got(t, t + 6), want = {v, v + 2, v + 3, v, v + 3, v + 1};
            EXPECT_EQ(got, want) << k << " " << j;
        }
    // Quad k: (4k, 4k+2, 4k+3), (4k, 4k+3, 4k+1).
    for (uint32_t k : {0u, 1u, 123456u, 199999u}) {
        const std::vector<uint32_t> got(&quads[6 * k], &quads[6 * k] + 6),
            want = {4 * k, 4 * k + 2, 4 * k + 3, 4 * k, 4 * k + 3, 4 * k + 1};
        EXPECT_EQ(got, want) << k;
    }
    // The last index belongs to segment 2 of the last blade: v = 8 x 9999 + 4, and the triangle
    // ends on v + 1.
    EXPECT_EQ(strips.back(), 8 * 9999 + 5);
    EXPECT_EQ(quads.back(), 4 * 199999 + 1);
    // The map projection: x and z over 1280 inches, depth over 14,400 from 7,201 above.
    EXPECT_FLOAT_EQ(map.mapProjection[0], 1 / 1280.0f);
    EXPECT_FLOAT_EQ(map.mapProjection[5], 1 / 1280.0f);
    // Depth is (z + 1) / 14400, so view z of -1 lands on 0 and 14399 on 1.
    EXPECT_FLOAT_EQ(map.mapProjection[10], 1 / 14400.0f);
    EXPECT_FLOAT_EQ(map.mapProjection[14], 1 / 14400.0f);
    EXPECT_FLOAT_EQ(map.mapProjection[15], 1.0f);
    EXPECT_FLOAT_EQ(map.mapProjection[11], 0.0f);
    // A first view cannot match this number, and the dirty flag asks for the first map render as
    // well, so a new map does both jobs on its first frame.
    EXPECT_FLOAT_EQ(map.storedView[0], 9999999.0f);
    EXPECT_TRUE(map.dirty);
}

TEST_F(GrassMapTest, TheMapFollowsTheCameraInStepsAndTheBladesEveryView)
{
    GrassMap& map = Map();
    // Renders and generations are running totals since the map was made, not the work of a single
    // step.
    struct Step
    {
        const char* what;
        float x, z, heading;
        bool request;
        int renders, generations;
        float centreX, centreZ;
    };
    // The map's centre is trunc(x / 2.5) x 2.5; it moves only past 120 inches or on request.
    const Step steps[] = {
        {"first frame", 101.3f, -7.6f, 0, false, 1, 1, 100.0f, -7.5f},
        {"standing still", 101.3f, -7.6f, 0, false, 1, 1, 100.0f, -7.5f},
        {"turning", 101.3f, -7.6f, 0.5f, false, 1, 2, 100.0f, -7.5f},
        {"turning", 101.3f, -7.6f, 1.0f, false, 1, 3, 100.0f, -7.5f},
        {"turning", 101.3f, -7.6f, 1.5f, false, 1, 4, 100.0f, -7.5f},
        {"walking 100", 200.0f, -7.5f, 1.5f, false, 1, 5, 100.0f, -7.5f},
        {"walking 130", 230.0f, -7.5f, 1.5f, false, 2, 6, 230.0f, -7.5f},
        {"a region added", 230.0f, -7.5f, 1.5f, true, 3, 7, 230.0f, -7.5f},
        {"after it", 230.0f, -7.5f, 1.5f, false, 3, 7, 230.0f, -7.5f},
        {"walking 130 back", -101.2f, 3.3f, 1.5f, false, 4, 8, -100.0f, 2.5f},
    };
    // The centre rounds towards zero: -7.6 / 2.5 = -3.04 gives -7.5, and -101.2 / 2.5 = -40.48
    // gives -100. At x = 200 the camera is 100 inches from the centre and the map stays; at 230 it
    // is 130 away and the map moves.
    for (const Step& s : steps) {
        // The host hands a request out once and clears it, so the step after "a region added"
        // finds none and both totals stand still.
        m_host->request = s.request;
        Prepare(At(s.x, 20, s.z, s.heading, 0.2f));
        EXPECT_EQ(int(map.mapRenders), s.renders) << s.what;
        EXPECT_EQ(int(map.generations), s.generations) << s.what;
        EXPECT_FLOAT_EQ(map.centre.x, s.centreX) << s.what;
        EXPECT_FLOAT_EQ(map.centre.z, s.centreZ) << s.what;
        EXPECT_FLOAT_EQ(map.centre.y, -7200.0f) << s.what;
        // The host is asked to queue the ground once for each map render and not for frames that
        // reuse the map.
        EXPECT_EQ(m_host->queued, s.renders) << s.what;
    }
    // Movie frames and screenshots render the map every frame.
    m_lighting.mode = 3;
    // The camera is the last step's, so neither movement nor a request explains the two further
    // renders; the lighting mode alone does.
    Prepare(At(-101.2f, 20, 3.3f, 1.5f, 0.2f));
    Prepare(At(-101.2f, 20, 3.3f, 1.5f, 0.2f));
    EXPECT_EQ(int(map.mapRenders), 6);
    // The map square laid on the ground around the centre.
    Vec3 corner = {1, 1, 0};
    // Takes a corner of the map's clip square to the world: 1280 inches from the centre on x and
    // z, and at ground height although the centre itself lies at -7200.
    Mat4TransformPoints(map.MapToWorld(), &corner, 1);
    EXPECT_NEAR(corner.x, -100.0f + 1280, 1e-3);
    EXPECT_NEAR(corner.z, 2.5f + 1280, 1e-3);
    EXPECT_NEAR(corner.y, 0.0f, 1e-4);
}

TEST_F(GrassMapTest, OnlyPerspectiveRendersOfTheGrassPurposesWithTheFeature)
{
    // Each row after the first three spoils one condition: the purpose, the context's kind, the
    // feature bit 0x1 or the presence of a map.
    struct Case
    {
        int32_t kind;
        uint32_t purpose, features;
        bool map;
        bool inPass;
    };
    const Case cases[] = {
        {2, 0x1, 0x1, true, true},     {2, 0x2, 0x1, true, true},   {2, 0x200, 0x1, true, true},
        {2, 0x4, 0x1, true, false},    {2, 0x1000, 0x1, true, false}, {1, 0x1, 0x1, true, false},
        {0, 0x1, 0x1, true, false},    {2, 0x1, 0x100, true, false}, {2, 0x1, 0x1, false, false},
    };
    GrassMap* map = GrassMap::Current;
    float heading = 0;
    for (const Case& c : cases) {
        // The local pointer keeps the map reachable for its counters while Current is null.
        // Current gets it back after the loop, or TearDown would not delete it.
        GrassMap::Current = c.map ? map : nullptr;
        m_lighting.featureFlags = c.features;
        // A new view each time: in the pass, every one regenerates.
        heading += 0.1f;
        // Built by hand because WithView fixes the context's kind at 2.
        RenderContext view(c.kind, c.purpose, &m_target, nullptr, At(0, 20, 0, heading, 0.2f), m_projection, kPi / 3, 6,
                           48000, 0, &m_lighting, false);
        RenderContext::Activate(&view);
        EXPECT_EQ(Inst()->IsInPass(), c.inPass) << c.kind << " " << c.purpose << " " << c.features;
        const uint32_t before = map->generations;
        // Called outside the pass too, even without a map: PrepareFrame has to check for itself
        // and leave the blades alone.
        Inst()->PrepareFrame();
        EXPECT_EQ(map->generations != before, c.inPass) << c.kind << " " << c.purpose;
        RenderContext::Activate(nullptr);
    }
    GrassMap::Current = map;
    // An accumulation render regenerates for its first sample only.
    m_lighting.featureFlags = 0xFFFFFFFFu & ~0x104u;
    Prepare(At(5, 20, 5, 0.3f, 0.2f), 1);
    const uint32_t generations = map->generations;
    // The camera has moved since sample 1, so a changed view alone would have regenerated; the
    // sample index prevents it. The same camera at sample 0 then does regenerate.
    Prepare(At(6, 20, 6, 0.4f, 0.2f), 2);
    EXPECT_EQ(map->generations, generations);
    Prepare(At(6, 20, 6, 0.4f, 0.2f), 0);
    EXPECT_EQ(map->generations, generations + 1);
}

TEST_F(GrassMapTest, CountsBecomeIndirectArgumentsAndBlockersLeaveHoles)
{
    EXPECT_EQ(GrassInstShader::kArgumentBytes, 20u);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(Inst()->arguments[k]->Desc().byteWidth, 20u);
    // Grass kind 15 (9-inch blades) all around, camera 20 inches up looking along +z, down a
    // little.
    const Camera camera = At(0, 20, 0, 0, 0.3f);
    Prepare(camera);
    const std::vector<uint32_t> strips = Arguments(0), quads = Arguments(1);
    EXPECT_EQ(strips[0], 18u);
    EXPECT_EQ(quads[0], 6u);
    EXPECT_GT(strips[1], 100u);
    EXPECT_GT(quads[1], 1000u);
    // The counts must stay within the blade buffers, since the read below takes 32 bytes for each
    // blade counted: 10,000 fill the 320,000 bytes exactly.
    EXPECT_LE(strips[1], 10000u);
    EXPECT_LE(quads[1], 200000u);
    EXPECT_EQ(strips[2] + strips[3] + strips[4] + quads[2] + quads[3] + quads[4], 0u);
    // Every near blade within 150 inches of the eye, in front of it, with the kind's height.
    const std::vector<float> near = Blades(Map().stripBlades, strips[1]);
    int wrong = 0;
    for (uint32_t i = 0; i < strips[1]; ++i) {
        const float* b = &near[size_t(i) * 8];
        const float d = std::sqrt(b[0] * b[0] + (b[1] - 20) * (b[1] - 20) + b[2] * b[2]);
        // Floats 0 to 2 are the blade's position and float 3 its height, which varies by 30
        // percent around 9 inches: 6.3 to 11.7. The z test lets a blade stand up to 10 inches
        // behind the eye.
        wrong += d < 150.0f && b[2] > -10.0f && std::fabs(b[1]) < 1e-3f && b[3] >= 9 * 0.7f - 1e-3f &&
                         b[3] <= 9 * 1.3f + 1e-3f
                     ? 0
                     : 1;
    }
    EXPECT_EQ(wrong, 0);

    // A block-grass box 100 inches wide ahead of the camera: no blade grows under it.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    ModelMeshPtr box = MakeCubeMesh(grey);
    // The host keeps a plain pointer, so the mesh must outlive each Prepare that may queue it; the
    // pointer is cleared before the last one.
    m_host->blocker = box.get();
    Mat4Scale(m_host->blockerWorld, 50, 50, 50);
    Mat4Translate(m_host->blockerWorld, 0, 0, 100);
    // The camera stays within 120 inches of the centre, so without a request the old map would be
    // kept and the box never drawn into it.
    m_host->request = true;
    Prepare(At(0, 20, 0, 0, 0.31f));
    const uint32_t blocked = Arguments(0)[1];
    EXPECT_LT(blocked, strips[1]);
    const std::vector<float> holed = Blades(Map().stripBlades, blocked);
    int under = 0;
    for (uint32_t i = 0; i < blocked; ++i) {
        const float* b = &holed[size_t(i) * 8];
        // The box covers x from -50 to 50 and z from 50 to 150. Testing 45 each way leaves a
        // 5-inch rim out of the count.
        under += std::fabs(b[0]) < 45 && std::fabs(b[2] - 100) < 45 ? 1 : 0;
    }
    EXPECT_EQ(under, 0);

    // A region without grass (kind 0) paints the map bare.
    m_host->blocker = nullptr;
    // The change of kind also needs a new request, as the map holds the earlier region until it is
    // rendered again.
    m_host->kind = 0;
    m_host->request = true;
    Prepare(At(0, 20, 0, 0, 0.32f));
    EXPECT_EQ(Arguments(0)[1], 0u);
    EXPECT_EQ(Arguments(1)[1], 0u);
}

// Looking level from 6 inches up, the ground within 200 inches of the camera painted (which
// keeps the frames quick): without grass no pixel is green; with 9-inch blades many are, some
// of them above the ground line (the horizon lies a little above the middle row).
TEST_F(GrassMapTest, BareGroundShowsNoGreen)
{
    // Only the region's mask shrinks; the ground still reaches 2000 inches. The scale becomes 0.5
    // / 200 = 0.0025, so x = -200 maps to 0 and x = 200 to 1.
    m_host->PaintWithin(200);
    m_host->kind = 0;
    EXPECT_EQ(GreenPixels(At(0, 6, 0, 0, 0.05f)), 0);
}

TEST_F(GrassMapTest, BladesStandAboveTheGroundLine)
{
    m_host->PaintWithin(200);
    m_host->kind = 15;
    // More than 960 of the 19,200 pixels, a twentieth of the picture.
    EXPECT_GT(GreenPixels(At(0, 6, 0, 0, 0.05f)), kWidth * kHeight / 20);
    // Reads the picture that GreenPixels has just rendered, so no other render may come between.
    const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
    int above = 0;
    // Rows 0 to 47. A pitch of 0.05 puts the horizon about 5 rows above the middle, near row 55,
    // so green here is above the ground. Blades at least 6.3 inches tall reach over an eye at 6.
    for (int y = 0; y < kHeight / 2 - 12; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = colour[size_t(y * kWidth + x)];
            const int r = int(p & 255), g = int(p >> 8 & 255), b = int(p >> 16 & 255);
            above += g > r + 20 && g > b + 20 ? 1 : 0;
        }
    EXPECT_GT(above, 20);
}

TEST_F(GrassMapTest, TileConstantsAndTheDimValue)
{
    auto* tiles = static_cast<GrassMapTileShader*>(m_device->GetShader(154));
    const float origin[3] = {1.5f, 2.5f, 3.5f};
    Mat4 first = kIdentityMatrix, second = kIdentityMatrix;
    for (int i = 0; i < 16; ++i) {
        // The 32 elements all differ, so a swapped row, column or matrix shows up as a wrong
        // number.
        first[i] = float(i + 1);
        second[i] = float(100 + i);
    }
    struct Case
    {
        int height, width, dimmed;
        float dim;
    };
    // Kind = GrassHeight + 5 x GrassWidth + 1; 16/255 at 80 while dimmed.
    for (const Case& c : {Case{0, 0, 0, 0.0f}, Case{4, 2, 1, 16.0f / 255}, Case{2, 1, 3, 16.0f / 255}}) {
        m_device->dimmedDrawing = c.dimmed;
        // Height 4 and width 2 give 4 + 10 + 1 = 15, the kind GrassGround paints by default. The
        // added 1 keeps 0 free for a region without grass.
        const int32_t kind = c.height + 5 * c.width + 1;
        tiles->AddTile(this, m_host->positions, m_host->heights, m_host->indices, 6, origin, kind, first, second,
                       nullptr, nullptr);
        // The tile just added is the last in the queue, so the tail is the one to inspect.
        auto* item = static_cast<GrassMapTileItem*>(tiles->queued.tail);
        ASSERT_NE(item, nullptr);
        const uint8_t* b = item->parms.bytes;
        float f[24];
        std::memcpy(f, b, sizeof f);
        int32_t k = 0;
        // The kind is an integer right behind the three floats of the origin, so its bytes are
        // copied to an integer instead of being read as f[3].
        std::memcpy(&k, b + 12, 4);
        EXPECT_EQ(k, kind);
        EXPECT_EQ(f[0], 1.5f);
        EXPECT_EQ(f[2], 3.5f);
        // Columns 0 and 1 of each: elements 0, 4, 8, 12 then 1, 5, 9, 13.
        const float want[16] = {1, 5, 9, 13, 2, 6, 10, 14, 100, 104, 108, 112, 101, 105, 109, 113};
        // The eight values of each matrix fill bytes 16 to 79, first matrix first, which puts the
        // dim value at byte 80, f[20].
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(f[4 + i], want[i]) << i;
        EXPECT_FLOAT_EQ(f[20], c.dim);
    }
    // Device state, put back so that it does not outlast the cases above.
    m_device->dimmedDrawing = 0;
    EXPECT_EQ(sizeof(GrassGenParms), 144u);
    // Nothing has drawn the three queued tiles; they are flushed before TearDown releases the
    // host's buffers they were given.
    tiles->Flush();
}

// Below the Direct3D 11 class the grass shaders make nothing beyond their base.
TEST_F(GrassMapTest, OlderDeviceClassMakesNoGrassPrograms)
{
    // Dropped before the shaders are made again, while Inst() still returns the shader that holds
    // these references.
    for (auto& ref : Inst()->grassTextures)
        ref.Reset();
    m_device->deviceClass = 1;
    CreateAllShaders();
    // Fetched after the second creation, since a pointer from before it might name a shader no
    // longer in the slot.
    auto* inst = Inst();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(inst->arguments[k], nullptr);
        EXPECT_EQ(inst->kindVertex[k], nullptr);
        EXPECT_EQ(inst->kindPixel[k], nullptr);
        EXPECT_EQ(inst->countProgram[k], nullptr);
        EXPECT_EQ(inst->countParallels[k], nullptr);
    }
    EXPECT_EQ(inst->computeProgram, nullptr);
    auto* gen = static_cast<GrassGenShader*>(m_device->GetShader(155));
    EXPECT_EQ(gen->vertexProgram, nullptr);
    EXPECT_EQ(gen->parallelsPixelProgram, nullptr);
    EXPECT_EQ(m_device->GetShader(154)->pixelProgram, nullptr);
    // Restores the class and makes the full set again, so TearDown works on shaders of the class
    // the fixture started with.
    m_device->deviceClass = 2;
    CreateAllShaders();
}

} // namespace
