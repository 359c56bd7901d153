// Particles and fire in the transparent list, and the wind that sways the high-detail plants.
#include "animation/ParticleEmitter.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "core/Random.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/BufferMgr.h"
#include "render/Geom.h"
#include "render/ParticleSource.h"
#include "render/RenderHost.h"
#include "render/shaders/FireItem.h"
#include "render/shaders/FireShader.h"
#include "render/shaders/HDPlantDepthShader.h"
#include "render/shaders/HDPlantItem.h"
#include "render/shaders/MeshInstance.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/OneParticle.h"
#include "render/shaders/HDPlantShader.h"
#include "render/shaders/ParticleItem.h"
#include "render/shaders/ParticleShader.h"
#include "render/shaders/ShaderSlot.h"
#include "render/tests/FakeRenderHost.h"
#include "render/tests/ViewFixture.h"
#include "settings/Settings.h"

#include <cmath>
#include <memory>
#include <cstddef>
#include <vector>

namespace {
constexpr int kEffectWidth = 32, kEffectHeight = 24;

class StepHost : public FakeRenderHost
{
public:
    float FrameStep() override { return step; }
    float step = 1.0f / 60;
};

// Live particles as quads whose x is the particle's number in the emitter's order.
class NumberedEmitter : public ParticleSource
{
public:
    explicit NumberedEmitter(int count) : live(count) {}
    int LiveParticleCount() const override { return live; }
    gpu::TextureView* ParticleTexture() const override { return nullptr; }
    void AppendQuads(ParticleVertex* vertices, int& count, float alpha, int capacity) override
    {
        ++calls;
        for (int p = 0; p < live && count + 4 <= capacity; ++p)
            for (int k = 0; k < 4; ++k)
                vertices[count++] = {float(p), float(k & 1), 50, uint32_t(alpha * 255) << 24, 0, 0};
    }
    int live;
    int calls = 0;
};

class EffectShaderTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kEffectWidth, kEffectHeight);
        Begin();
    }
    ParticleShader* Particles() { return static_cast<ParticleShader*>(m_device->GetShader(119)); }
    HDPlantShader* Plants() { return static_cast<HDPlantShader*>(m_device->GetShader(23)); }
    // Black light, nothing drawn yet: everything lies at the far plane.
    void ClearToDarkAndFar()
    {
        const float dark[4] = {0, 0, 0, 1};
        m_context->ClearRenderTarget(m_target.hdr.target, dark);
        const float far[4] = {1, 0, 0, 0};
        m_context->ClearRenderTarget(m_target.linearDepth.target, far);
        m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    }
    // The emitter's particles drawn through the transparent list over black: the light target.
    std::vector<float> DrawnAlone(ParticleEmitter& emitter)
    {
        ClearToDarkAndFar();
        emitter.Draw();
        Shader* alpha = m_device->GetShader(54);
        alpha->Draw();
        alpha->Flush();
        return HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
    }
    bool AllIdentity()
    {
        for (const Mat4& m : Plants()->windMatrices)
            for (int i = 0; i < 16; ++i)
                if (m.m[i] != kIdentityMatrix.m[i])
                    return false;
        return true;
    }
    Settings m_settings;
    StepHost m_step;
};
} // namespace

// 700 live particles: the first 500 in the emitter's order, 3000 indices.
TEST_F(EffectShaderTest, AnEmitterDrawsAtMost500QuadsTheFirstOnes)
{
    ASSERT_NE(Particles()->Indices(), nullptr);
    EXPECT_EQ(Particles()->Indices()->indexCount, 3000);
    NumberedEmitter emitter(700);
    auto* item = static_cast<ParticleItem*>(Particles()->TakeItem());
    const float colour[3] = {1, 0.5f, 0.25f};
    item->Set(&emitter, colour, 0.5f, 1, 200);
    Particles()->Begin();
    Particles()->DrawItem(item);
    EXPECT_EQ(Particles()->lastQuads, 500);
    EXPECT_EQ(Particles()->lastIndices, 3000u);
    EXPECT_EQ(Particles()->drawCalls, 1u);
    ASSERT_NE(Particles()->lastUpload.buffer, nullptr);
    std::vector<ParticleVertex> uploaded(2000);
    m_context->ReadBuffer(Particles()->lastUpload.buffer, Particles()->lastUpload.offset,
                          uint32_t(uploaded.size() * sizeof(ParticleVertex)), uploaded.data());
    EXPECT_FLOAT_EQ(uploaded[0].x, 0);
    EXPECT_FLOAT_EQ(uploaded[4 * 250].x, 250);
    EXPECT_FLOAT_EQ(uploaded[4 * 499 + 3].x, 499);
    // The fade reaches the vertices' alpha: 0.5 x 255.
    EXPECT_EQ(uploaded[0].colour >> 24, 127u);
    Particles()->freeItems.InsertBefore(item, nullptr);
}

TEST_F(EffectShaderTest, AnEmitterWithoutLiveParticlesDrawsAndBindsNothing)
{
    NumberedEmitter emitter(0);
    auto* item = static_cast<ParticleItem*>(Particles()->TakeItem());
    const float colour[3] = {1, 1, 1};
    item->Set(&emitter, colour, 1, 1, 10);
    const uint32_t pooled = m_device->vertexPool->totalBytes;
    Particles()->drawCalls = 0;
    Particles()->DrawItem(item);
    EXPECT_EQ(Particles()->lastQuads, 0);
    EXPECT_EQ(Particles()->drawCalls, 0u);
    EXPECT_EQ(Particles()->lastUpload.buffer, nullptr);
    EXPECT_EQ(emitter.calls, 0);
    EXPECT_EQ(m_device->vertexPool->totalBytes, pooled);
    Particles()->freeItems.InsertBefore(item, nullptr);
}

TEST_F(EffectShaderTest, ParticleAndFireItemsCarryTheirListStates)
{
    NumberedEmitter emitter(1);
    auto* particle = static_cast<ParticleItem*>(Particles()->TakeItem());
    const float colour[3] = {0.1f, 0.2f, 0.3f};
    particle->Set(&emitter, colour, 1, 2, 345);
    EXPECT_EQ(particle->depthStencilChoice, 1);
    EXPECT_EQ(particle->blendChoice, 2);
    EXPECT_EQ(particle->cullMode, 0);
    EXPECT_FLOAT_EQ(particle->sortKey, 345);
    EXPECT_FLOAT_EQ(particle->parms.block.colour[2], 0.3f);
    Particles()->QueueItem(particle);
    EXPECT_EQ(particle->childIndex, 119 - 112);

    auto* fire = static_cast<FireItem*>(m_device->GetShader(118)->TakeItem());
    ASSERT_NE(fire, nullptr);
    fire->Set(nullptr, 640);
    EXPECT_EQ(fire->depthStencilChoice, 1);
    EXPECT_EQ(fire->blendChoice, 4);
    EXPECT_FLOAT_EQ(fire->sortKey, 640);
    m_device->GetShader(118)->QueueItem(fire);
    EXPECT_EQ(fire->childIndex, 118 - 112);
    // The list draws the farther fire first.
    EXPECT_EQ(m_device->GetShader(54)->queued.head, fire);
}

// A 4 x 4 flip-book at 20 pictures a second, 0.225 s in: 4.5 pictures along.
TEST(FireParmsTest, FlipBookFramesAndTheBlockLayout)
{
    int32_t a = -1, b = -1;
    float blend = -1;
    FireParms::Frames(4, 4, 20, 0.225f, &a, &b, &blend);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_NEAR(blend, 0.5f, 1e-4f);
    // The last picture leads back to the first.
    FireParms::Frames(4, 4, 20, 0.775f, &a, &b, &blend);
    EXPECT_EQ(a, 15);
    EXPECT_EQ(b, 0);

    FireParms p;
    Mat4 world = kIdentityMatrix;
    world.m[12] = 7; // a translation lands in the fourth column once transposed
    p.Set(world, 4, 4, 20, 0.225f, 0.8f);
    EXPECT_EQ(sizeof p.block, 144u);
    const float* f = reinterpret_cast<const float*>(&p.block);
    EXPECT_FLOAT_EQ(f[3], 7);
    EXPECT_EQ(offsetof(FireParms::Block, frameA), 64u);
    EXPECT_EQ(offsetof(FireParms::Block, frameB), 96u);
    EXPECT_EQ(offsetof(FireParms::Block, fade), 128u);
    // Picture 4 is column 0 of row 1, picture 5 column 1 of row 1.
    const float frameA[8] = {0.25f, 0, 0, 0, 0, 0.25f, 0, 0.25f};
    const float frameB[8] = {0.25f, 0, 0, 0.25f, 0, 0.25f, 0, 0.25f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(p.block.frameA[i], frameA[i]) << i;
        EXPECT_FLOAT_EQ(p.block.frameB[i], frameB[i]) << i;
    }
    EXPECT_FLOAT_EQ(p.block.fade, 0.8f);
    EXPECT_NEAR(p.block.blend, 0.5f, 1e-4f);
}

TEST(HDPlantWindTest, WindAmountsGiveTheirStrengths)
{
    const std::pair<int, float> cases[] = {{1, 0.0f},  {2, 0.25f}, {3, 0.5f}, {4, 1.0f},
                                           {0, 0.25f}, {5, 0.25f}, {-1, 0.25f}, {100000, 0.25f}};
    for (const auto& [amount, strength] : cases)
        EXPECT_FLOAT_EQ(HDPlantShader::TargetStrength(amount), strength) << amount;
}

TEST(HDPlantWindTest, VariantIsWindPlusTwiceDither)
{
    EXPECT_EQ(HDPlantItem::VariantOf(false, 1.0f), 0);
    EXPECT_EQ(HDPlantItem::VariantOf(true, 1.0f), 1);
    EXPECT_EQ(HDPlantItem::VariantOf(false, 0.5f), 2);
    EXPECT_EQ(HDPlantItem::VariantOf(true, 0.5f), 3);
}

TEST_F(EffectShaderTest, StrengthEasesTowardTheSettingAndCalmLeavesIdentities)
{
    ScopedHost<RenderHost> guard(m_step);
    // "WindAmt" 1 from the start: no strength, no sway.
    m_settings.WindAmt = 1;
    Plants()->strength = 0;
    for (uint32_t frame = 1; frame <= 5; ++frame) {
        m_device->frameNumber = frame;
        Plants()->UpdateWind();
    }
    EXPECT_FLOAT_EQ(Plants()->strength, 0);
    EXPECT_TRUE(AllIdentity());
    // 0 eases to 0.25 like 2: first by (0.25 - 0) x 8 / 60.
    m_settings.WindAmt = 0;
    m_device->frameNumber = 6;
    Plants()->UpdateWind();
    EXPECT_NEAR(Plants()->strength, 0.25f * 8 / 60, 1e-6f);
    EXPECT_FALSE(AllIdentity());
    for (uint32_t frame = 7; frame < 200; ++frame) {
        m_device->frameNumber = frame;
        Plants()->UpdateWind();
    }
    EXPECT_NEAR(Plants()->strength, 0.25f, 1e-4f);
    // A frame longer than an eighth of a second lands on the target instead of overshooting.
    m_settings.WindAmt = 4;
    m_step.step = 0.5f;
    m_device->frameNumber = 300;
    Plants()->UpdateWind();
    EXPECT_FLOAT_EQ(Plants()->strength, 1.0f);
}

TEST_F(EffectShaderTest, OneSetOfMatricesAFrameForShadowAndView)
{
    ScopedHost<RenderHost> guard(m_step);
    m_settings.WindAmt = 3;
    m_device->frameNumber = 41;
    const uint32_t before = Plants()->windComputations;
    Plants()->UpdateWind();
    EXPECT_EQ(Plants()->windComputations, before + 1);
    // A sun shadow render nested in the view in the same frame reuses them.
    RenderContext shadow(-1, 0x1000000u, nullptr, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0, &m_lighting,
                         true);
    shadow.parent = m_view.get();
    RenderContext::Activate(&shadow);
    Plants()->UpdateWind();
    EXPECT_EQ(Plants()->windComputations, before + 1);
    m_device->frameNumber = 42;
    Plants()->UpdateWind();
    EXPECT_EQ(Plants()->windComputations, before + 2);
    RenderContext::Activate(m_view.get());
}

TEST_F(EffectShaderTest, ScreenshotsAndOtherPurposesDrawUnswayedAndTheNextRenderRecomputes)
{
    ScopedHost<RenderHost> guard(m_step);
    m_settings.WindAmt = 4;
    m_device->frameNumber = 77;
    Plants()->strength = 1;
    Plants()->UpdateWind();
    ASSERT_FALSE(AllIdentity());
    const uint32_t computed = Plants()->windComputations;
    for (const auto& [mode, purpose] : {std::pair{3, 1u}, std::pair{0, 0x10u}}) {
        m_lighting.mode = mode;
        Begin(2, purpose);
        Plants()->UpdateWind();
        EXPECT_TRUE(AllIdentity()) << mode << " " << purpose;
        EXPECT_EQ(Plants()->windStamp, -1);
    }
    // Back in the view within the same frame: computed again.
    m_lighting.mode = 0;
    Begin(2, 1);
    Plants()->UpdateWind();
    EXPECT_EQ(Plants()->windComputations, computed + 1);
    EXPECT_FALSE(AllIdentity());
}

// The 32 phases come from the program's generator: state x 214013 + 2531011, the 15 bits above
// bit 16 as a fraction of 32767, times 10.
TEST_F(EffectShaderTest, PhasesComeFromTheProgramsGenerator)
{
    RandomSeed = 20260;
    HDPlantShader plants(*GetShaderSlot(23));
    uint32_t state = 20260;
    for (int k = 0; k < 32; ++k) {
        state = state * 214013u + 2531011u;
        const float expected = float((state >> 16) & 0x7FFF) / 32767.0f * 10.0f;
        EXPECT_NEAR(plants.phases[k], expected, 1e-5f) << k;
        EXPECT_GE(plants.phases[k], 0.0f);
        EXPECT_LE(plants.phases[k], 10.0f);
    }
    EXPECT_EQ(RandomSeed, state);
}

// Every program of the water, particle, fire and plant slots compiles from its shipped source,
// with the input layout its vertices need; the plants' four variants each have both programs.
TEST_F(EffectShaderTest, TheirProgramsCompileWithTheirLayouts)
{
    const struct
    {
        int slot;
        bool layout;
    } slots[] = {{23, true},  {48, true},  {49, true},  {50, true},   {51, true},   {53, true},
                 {75, true},  {77, true},  {78, true},  {79, true},   {118, true},  {119, true},
                 {120, true}, {135, false}, {140, true}};
    for (const auto& s : slots) {
        Shader* shader = m_device->GetShader(s.slot);
        ASSERT_NE(shader, nullptr) << s.slot;
        EXPECT_NE(shader->vertexProgram, nullptr) << s.slot;
        EXPECT_NE(shader->pixelProgram, nullptr) << s.slot;
        if (s.layout) {
            EXPECT_NE(shader->inputLayout, nullptr) << s.slot;
        }
    }
    for (int v = 1; v < 4; ++v) {
        EXPECT_NE(Plants()->variantVertex[v], nullptr) << v;
        EXPECT_NE(Plants()->variantPixel[v], nullptr) << v;
        EXPECT_NE(Plants()->variantVertex[v], Plants()->vertexProgram) << v;
    }
}

// A swaying, double-sided leaf square 400 in across, facing up under the camera: drawn into the
// G-buffer by the wind variant, and into a shadow map by its depth twin.
TEST_F(EffectShaderTest, PlantMeshesDrawWithTheirVariantIntoTheGBufferAndDepth)
{
    ScopedHost<RenderHost> guard(m_step);
    m_camera.SetView({0, 100, 0}, 0, kPi / 2);
    Begin();
    struct Vertex
    {
        float posU[4];
        float normalV[4];
        uint32_t tangent;
    };
    static_assert(sizeof(Vertex) == 36);
    const Vertex vertices[4] = {{{-200, 0, -200, 0}, {0, 1, 0, 0}, 0x80FF8080u},
                                {{200, 0, -200, 1}, {0, 1, 0, 0}, 0x80FF8080u},
                                {{200, 0, 200, 1}, {0, 1, 0, 1}, 0x80FF8080u},
                                {{-200, 0, 200, 0}, {0, 1, 0, 1}, 0x80FF8080u}};
    const float wind[4][4] = {{0.5f, 1, 0, 0}, {0.5f, 1, 0, 0}, {0.5f, 1, 0, 0}, {0.5f, 1, 0, 0}};
    const uint32_t indices[6] = {0, 2, 1, 0, 3, 2};
    MeshRenderGeom geom(vertices, 4, indices, 6, nullptr, wind, false);
    ASSERT_NE(geom.windBuffer, nullptr);
    MeshInstanceRecord record = {};
    for (int i = 0; i < 4; ++i)
        record.world[i * 5] = 1;
    record.inverseRows[0] = record.inverseRows[4] = record.inverseRows[8] = 1;
    record.info = 64;
    auto fill = [&](Shader* shader) {
        auto* item = static_cast<HDPlantItem*>(shader->TakeItem());
        item->Renew(1, 0, kAutoSortKey);
        item->geom = &geom;
        BufferRef instance = m_device->vertexPool->Append(&record, sizeof record);
        item->SetInstanceBuffer(instance);
        gpu::SafeRelease(instance.buffer);
        item->instanceCount = 1;
        item->parameters.block.colour[0] = 1;
        item->parameters.block.colour[3] = 1;
        item->parameters.block.materialScalar = 1;
        item->variant = HDPlantItem::VariantOf(true, 1);
        shader->QueueItem(item);
        return item;
    };
    m_settings.WindAmt = 3;
    m_device->frameNumber = 9;
    fill(Plants());
    const float black[4] = {0, 0, 0, 0};
    m_context->ClearRenderTarget(m_target.colour.target, black);
    m_context->ClearDepthStencil(m_target.depthStencil, true, true, 1.0f, 0);
    Plants()->Draw();
    EXPECT_EQ(Plants()->drawCalls, 1u);
    const std::vector<uint32_t> colour = Read<uint32_t>(m_target.colour.texture);
    const uint32_t centre = colour[size_t(kEffectHeight / 2 * kEffectWidth + kEffectWidth / 2)];
    EXPECT_GT(centre & 255, 200u);
    EXPECT_LT(centre >> 8 & 255, 30u);

    RenderContext shadow(-1, 0x1000000u, &m_target, nullptr, m_camera, m_projection, kPi / 3, 6, 48000, 0,
                         &m_lighting, true);
    shadow.parent = m_view.get();
    RenderContext::Activate(&shadow);
    Shader* depth = m_device->GetShader(75);
    fill(depth);
    const uint32_t computed = Plants()->windComputations;
    m_context->SetRenderTargets(0, nullptr, m_target.depthStencil);
    depth->Draw();
    EXPECT_EQ(static_cast<HDPlantDepthShader*>(depth)->drawCalls, 1u);
    // The same frame: the shadow render used the view's matrices.
    EXPECT_EQ(Plants()->windComputations, computed);
    RenderContext::Activate(m_view.get());
}

// A fire and a particle emitter through the transparent list: both lighten the dark light
// target where they stand.
TEST_F(EffectShaderTest, FireAndParticlesDrawInTheTransparentList)
{
    m_camera.SetView({0, 0, 0}, 0, 0);
    Begin();
    ClearToDarkAndFar();
    // A flame 400 in ahead, 100 in across, over the left of the view.
    auto* fire = static_cast<FireItem*>(m_device->GetShader(118)->TakeItem());
    Mat4 world = kIdentityMatrix;
    world.m[0] = world.m[5] = 50;
    world.m[12] = -120;
    world.m[14] = 400;
    fire->parms.Set(world, 1, 1, 20, 0, 1);
    fire->Set(nullptr, 400);
    m_device->GetShader(118)->QueueItem(fire);
    Shader* alpha = m_device->GetShader(54);
    alpha->Draw();
    EXPECT_EQ(static_cast<FireShader*>(m_device->GetShader(118))->drawCalls, 1u);
    const std::vector<float> light = HalfTexelsToFloats(Read<Half4>(m_target.hdr.texture));
    auto at = [&](int x, int y) { return light[(size_t(y) * kEffectWidth + size_t(x)) * 4]; };
    // The flame covers x from -170 to -70 at 400 in: left of the middle, clear of the right edge.
    EXPECT_GT(at(kEffectWidth / 4, kEffectHeight / 2), 0.5f);
    EXPECT_LT(at(kEffectWidth - 2, kEffectHeight / 2), 0.01f);
}

// An emitter's particles go to the particle pass with the light its feature last gave it: none
// for an emitter nobody lights, the lamp's colour once a lamp has shone on it.
TEST_F(EffectShaderTest, AnEmittersDrawCarriesTheLightItWasLastGiven)
{
    m_camera.SetView({0, 0, 0}, 0, 0);
    Begin();
    const double savedTime = SimTime;
    SimTime = 100;
    ParticleEmitter emitter(ObjectHandle{});
    // One particle 100 in across, 400 in ahead, started at once.
    emitter.Init(nullptr, 0, {0, 0, 400}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 100, 100, 0, 0, 0, 1, 1, 100, 0, 1, 1, 1,
                 nullptr, 0);
    emitter.lastEmission = 0;
    emitter.Step();
    ASSERT_EQ(emitter.LiveParticleCount(), 1);
    Shader* alpha = m_device->GetShader(54);
    auto queuedColour = [&](float out[3]) {
        auto* item = static_cast<ParticleItem*>(alpha->queued.tail);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->emitter, &emitter);
        for (int i = 0; i < 3; ++i)
            out[i] = item->parms.block.colour[i];
    };
    float colour[3] = {9, 9, 9};
    emitter.Draw();
    queuedColour(colour);
    EXPECT_EQ(colour[0], 0.0f) << "no lamp: the scene's light only";
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(colour[2], 0.0f);
    alpha->Flush();

    const float lamp[3] = {1.5f, 0.75f, 0.25f};
    emitter.SetLightColor(lamp);
    emitter.Draw();
    queuedColour(colour);
    EXPECT_EQ(colour[0], 1.5f);
    EXPECT_EQ(colour[1], 0.75f);
    EXPECT_EQ(colour[2], 0.25f);
    alpha->Flush();
    SimTime = savedTime;
}

// The particle program adds the emitter's light to the scene's: a red lamp brightens only the
// red of a particle, the sky and sun alone give the same green with or without it.
TEST_F(EffectShaderTest, AnEmittersLightAddsToTheSceneLightOfItsParticles)
{
    m_camera.SetView({0, 0, 0}, 0, 0);
    Begin();
    // The emitter's own default picture, plain white, from the program's shared textures.
    ProgramTextures textures;
    // One particle 200 in across, 400 in ahead, over the middle of the view, blended over black.
    OneParticle one(0, {0, 0, 400}, 200);
    ParticleEmitter& emitter = *one.emitter;
    ASSERT_EQ(emitter.LiveParticleCount(), 1);
    auto middle = [&](const float lamp[3]) {
        emitter.SetLightColor(lamp);
        const std::vector<float> light = DrawnAlone(emitter);
        const size_t at = (size_t(kEffectHeight / 2) * kEffectWidth + size_t(kEffectWidth / 2)) * 4;
        return std::vector<float>(light.begin() + long(at), light.begin() + long(at) + 3);
    };
    const float none[3] = {0, 0, 0}, red[3] = {4, 0, 0};
    const std::vector<float> unlit = middle(none);
    const std::vector<float> lit = middle(red);
    EXPECT_EQ(Particles()->lastQuads, 1);
    ASSERT_NE(emitter.ParticleTexture(), nullptr);
    EXPECT_GT(lit[0], unlit[0] + 1.0f) << "the lamp's red";
    EXPECT_NEAR(lit[1], unlit[1], 1e-2f);
    EXPECT_NEAR(lit[2], unlit[2], 1e-2f);
}

// A camera-facing particle shows where its world position projects, whatever the camera's
// place: seen from 300 in along x, one 40 in across at (463.6, 0, 400) lies 0.53 of the way
// from the middle to the right edge (400 x tan 30 x 32 / 24 = 307.9 in), on column 24 of 32,
// and nowhere near the middle or the left.
TEST_F(EffectShaderTest, ACameraFacingParticleShowsWhereItsPositionProjects)
{
    m_camera.SetView({300, 0, 0}, 0, 0);
    Begin();
    ProgramTextures textures;
    OneParticle one(0, {463.6f, 0, 400}, 40);
    ParticleEmitter& emitter = *one.emitter;
    ASSERT_EQ(emitter.LiveParticleCount(), 1);
    const std::vector<float> light = DrawnAlone(emitter);
    EXPECT_EQ(Particles()->lastQuads, 1);
    auto at = [&](int x, int y) { return light[(size_t(y) * kEffectWidth + size_t(x)) * 4 + 1]; };
    EXPECT_GT(at(24, kEffectHeight / 2), 0.1f) << "the particle";
    EXPECT_GT(at(24, kEffectHeight / 2 - 1), 0.1f);
    for (int x : {8, 9, 16, 21, 27})
        EXPECT_LT(at(x, kEffectHeight / 2), 1e-3f) << "column " << x;
    EXPECT_LT(at(24, 2), 1e-3f);
}
