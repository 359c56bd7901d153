#include "core/MathConst.h"
#include "platform/gpu/GpuContext.h"
#include "render/Camera.h"
#include "render/RenderProgress.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/tests/HalfFloat.h"
#include "render/tests/ProgramFolderFixture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// What each accumulation sample looked like from inside the frame.
struct SampleNote
{
    int index;
    int id;
    float shiftX, shiftY;
};

// Stands in the lighting block: notes the sample and fills the light target with index / 32, so
// that the mean of all samples and a cancelled sample can be told apart.
class SampleProbe final : public Shader
{
public:
    SampleProbe(std::vector<SampleNote>& notes, const Mat4& base)
        : Shader(L"[Probe]"), m_notes(notes), m_base(base)
    {
    }
    void Draw() override
    {
        const RenderContext* c = RenderContext::Current();
        m_notes.push_back({c->sampleIndex, c->id, c->projection.m[8] - m_base.m[8],
                           c->projection.m[9] - m_base.m[9]});
        const float v = float(c->sampleIndex) / 32.0f;
        const float rgba[4] = {v, v, v, 1};
        g_D3DContext->ClearRenderTarget(c->target->hdr.target, rgba);
    }
    int GetIndex() const override { return 30; }

private:
    std::vector<SampleNote>& m_notes;
    Mat4 m_base;
};

class FakeProgress final : public RenderProgress
{
public:
    explicit FakeProgress(int cancelAfter) : m_cancelAfter(cancelAfter) {}
    bool IsCancelled() const override { return m_cancelAfter >= 0 && m_continues >= m_cancelAfter; }
    void SetText(const std::wstring& text) override { texts.push_back(text); }
    void SetPos(int percent) override { positions.push_back(percent); }
    bool Continue() override
    {
        ++m_continues;
        return !IsCancelled();
    }
    std::vector<std::wstring> texts;
    std::vector<int> positions;

private:
    int m_cancelAfter;
    int m_continues = 0;
};

const float kOffsets[32][2] = {
    {0.000000f, 0.000000f},   {-0.224644f, 0.431068f},  {0.184325f, -0.217505f},
    {-0.509619f, 0.513162f},  {0.055028f, -0.709967f},  {-0.236042f, -0.154659f},
    {0.008255f, -0.302318f},  {0.080635f, 0.621373f},   {-0.324303f, -0.429244f},
    {0.182176f, 0.150901f},   {0.574030f, -0.262069f},  {0.563248f, 0.362845f},
    {-0.211487f, -0.715126f}, {0.312255f, -0.051146f},  {-0.134680f, 0.656888f},
    {0.353053f, -0.437191f},  {0.250988f, -0.702991f},  {-0.079733f, 0.193216f},
    {-0.646528f, -0.349529f}, {0.378448f, 0.426024f},   {0.023671f, 0.410815f},
    {-0.292971f, 0.121333f},  {0.561539f, -0.496717f},  {-0.452343f, 0.319414f},
    {0.567857f, 0.046971f},   {-0.085571f, -0.524871f}, {-0.529657f, -0.121562f},
    {-0.532378f, 0.102934f},  {0.741935f, -0.040957f},  {0.385076f, 0.135578f},
    {-0.723522f, 0.058401f},  {0.140980f, -0.495994f},
};

class AccumulationTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CreateAllShaders();
        WithoutRaysAndAntiAliasing();
        Mat4PerspectiveFov(m_projection, kPi / 3, 2, 6, 48000);
        delete m_device->shaders[30];
        m_device->shaders[30] = new SampleProbe(m_notes, m_projection);
        // The samples' values are read back as written: no bloom or tone curve over them.
        for (int slot : {58, 59}) {
            delete m_device->shaders[size_t(slot)];
            m_device->shaders[size_t(slot)] = nullptr;
        }
    }
    void TearDown() override
    {
        m_target.Release();
        ProgramFolderFixture::TearDown();
    }
    // A target set of the size, its output its ldrA, cleared to magenta; and the offline
    // render's context over it.
    void MakeTarget(RenderTarget& target, int width, int height)
    {
        target.Release();
        const int32_t size[2] = {width, height};
        target.Create(size, nullptr, false);
        target.outputView = target.ldrA.target;
        const float magenta[4] = {1, 0, 1, 1};
        m_context->ClearRenderTarget(target.ldrA.target, magenta);
    }
    std::unique_ptr<RenderContext> OfflineContext(RenderTarget& target)
    {
        Camera camera;
        camera.SetView({0, 60, -300}, 0, 0);
        const LightingRecord lighting = LightingRecord::DeviceDefault();
        return std::make_unique<RenderContext>(2, 2, &target, nullptr, camera, m_projection, kPi / 3, 6, 48000, 0,
                                               &lighting, false);
    }
    // An offline render of the given size into the target set, its output the set's ldrA.
    void Render(int width, int height, RenderProgress* progress)
    {
        m_notes.clear();
        MakeTarget(m_target, width, height);
        const std::unique_ptr<RenderContext> made = OfflineContext(m_target);
        RenderContext& context = *made;
        m_contextId = context.id;
        RenderContext::Activate(&context);
        m_device->Render(nullptr, 0xFF000000u, progress);
        EXPECT_EQ(RenderContext::Current(), &context);
        RenderContext::Activate(nullptr);
    }
    uint32_t OutputPixel(int x, int y)
    {
        return Read<uint32_t>(m_target.ldrA.texture)[size_t(y * m_target.size[0] + x)];
    }
    float HdrRed(int x, int y)
    {
        const auto pixels = Read<uint64_t>(m_target.hdr.texture);
        return HalfToFloat(uint16_t(pixels[size_t(y * m_target.size[0] + x)] & 0xFFFF));
    }

    Mat4 m_projection;
    std::vector<SampleNote> m_notes;
    RenderTarget m_target;
    int m_contextId = 0;
};
} // namespace

TEST_F(AccumulationTest, ThirtyTwoJitteredSamplesAveraged)
{
    FakeProgress progress(-1);
    Render(1000, 500, &progress);
    ASSERT_EQ(m_notes.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(m_notes[size_t(i)].index, i);
        EXPECT_EQ(m_notes[size_t(i)].id, m_contextId); // the samples keep the context's id
        EXPECT_NEAR(m_notes[size_t(i)].shiftX, kOffsets[i][0] * 1.5f / 1000, 1e-7f) << i;
        EXPECT_NEAR(m_notes[size_t(i)].shiftY, kOffsets[i][1] * 1.5f / 500, 1e-7f) << i;
    }
    EXPECT_FLOAT_EQ(m_notes[1].shiftX, -0.224644f * 1.5f / 1000);
    EXPECT_EQ(m_device->jitter[0], 0);
    EXPECT_EQ(m_device->jitter[1], 0);
    // The mean of index / 32 over 32 samples: 496 / 1024.
    const int mean = int(std::lround(496.0 / 1024 * 255));
    EXPECT_TRUE(NearRgba(OutputPixel(0, 0), mean, mean, mean, 255));
    EXPECT_TRUE(NearRgba(OutputPixel(999, 499), mean, mean, mean, 255));

    ASSERT_EQ(progress.texts.size(), 32u);
    EXPECT_EQ(progress.texts.front(), L"Rendering: 3%");
    EXPECT_EQ(progress.texts.back(), L"Rendering: 100%");
    EXPECT_EQ(progress.positions[15], 50);

    // Another size makes the buffer again.
    Render(64, 32, nullptr);
    EXPECT_EQ(m_device->accumSize[0], 64);
    EXPECT_EQ(m_device->accumSize[1], 32);
    EXPECT_TRUE(NearRgba(OutputPixel(10, 10), mean, mean, mean, 255));
}

TEST_F(AccumulationTest, CancelLeavesTheLastSampleUnresolvedAndUnpresented)
{
    FakeProgress progress(6); // cancelled while sample 5 reports its progress
    Render(64, 32, &progress);
    ASSERT_EQ(m_notes.size(), 6u);
    EXPECT_EQ(progress.texts.size(), 6u);
    EXPECT_NEAR(HdrRed(5, 5), 5.0f / 32, 1e-3f);
    EXPECT_EQ(m_device->jitter[0], 0);
    EXPECT_EQ(m_device->jitter[1], 0);
    EXPECT_TRUE(NearRgba(OutputPixel(5, 5), 255, 0, 255, 255)); // no copy to the output
    EXPECT_EQ(m_device->renderDepth, 0);
}

// A still render made in slices, one sample a call when the budget is spent at once, with other
// accumulation renders between slices: the samples come in order with their offsets, and
// the picture resolved and copied after the last one is the whole render's mean.
TEST_F(AccumulationTest, ASlicedRenderIsTheWholeRenderWithOtherRendersBetween)
{
    RenderTarget sliced;
    MakeTarget(sliced, 48, 24);
    const std::unique_ptr<RenderContext> made = OfflineContext(sliced);
    RenderContext& context = *made;
    SlicedRender slices;
    std::vector<SampleNote> seen;
    int calls = 0;
    bool done = false;
    while (!done && calls < 40) {
        m_notes.clear();
        RenderContext::Activate(&context);
        done = m_device->RenderSlice(nullptr, 0xFF000000u, slices, 0);
        EXPECT_EQ(RenderContext::Current(), &context);
        ++calls;
        ASSERT_EQ(m_notes.size(), 1u) << "one sample a slice, at call " << calls;
        seen.push_back(m_notes[0]);
        EXPECT_EQ(m_device->jitter[0], 0);
        EXPECT_EQ(m_device->renderDepth, 0);
        if (!done) {
            uint32_t before = 0;
            std::memcpy(&before, Read<uint32_t>(sliced.ldrA.texture).data(), 4);
            EXPECT_TRUE(NearRgba(before, 255, 0, 255, 255)) << "nothing shown before the last slice";
            // Whole renders of their own between some slices, in the device's accumulation.
            if (calls == 1 || calls == 17)
                Render(64, 32, nullptr);
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(calls, 32);
    ASSERT_EQ(seen.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(seen[size_t(i)].index, i);
        EXPECT_EQ(seen[size_t(i)].id, context.id);
        EXPECT_NEAR(seen[size_t(i)].shiftX, kOffsets[i][0] * 1.5f / 48, 1e-7f) << i;
        EXPECT_NEAR(seen[size_t(i)].shiftY, kOffsets[i][1] * 1.5f / 24, 1e-7f) << i;
    }
    const int mean = int(std::lround(496.0 / 1024 * 255));
    const std::vector<uint32_t> out = Read<uint32_t>(sliced.ldrA.texture);
    EXPECT_TRUE(NearRgba(out[0], mean, mean, mean, 255));
    EXPECT_TRUE(NearRgba(out[size_t(23 * 48 + 47)], mean, mean, mean, 255));
    // A finished render draws nothing more.
    m_notes.clear();
    RenderContext::Activate(&context);
    EXPECT_TRUE(m_device->RenderSlice(nullptr, 0xFF000000u, slices, 0));
    EXPECT_TRUE(m_notes.empty());
    RenderContext::Activate(nullptr);
    sliced.Release();
}

// The compile ahead of a sliced render: the prologue, then one sample for each range of the
// shader table with only that range drawn (the lighting block's probe in the second range only),
// then a sample's addition to the sum; the table as it was after every piece, and done after
// the last.
TEST_F(AccumulationTest, AWarmUpDrawsEachRangeOfTheTableOnceAndLeavesTheTableAsItWas)
{
    RenderTarget small;
    MakeTarget(small, 20, 12);
    const std::unique_ptr<RenderContext> made = OfflineContext(small);
    const std::vector<Shader*> table = m_device->shaders;
    SlicedRender slices;
    ASSERT_EQ(Device::kWarmUpPieces, 6);
    for (int piece = 0; piece < Device::kWarmUpPieces; ++piece) {
        m_notes.clear();
        RenderContext::Activate(made.get());
        EXPECT_EQ(m_device->RenderWarmUp(nullptr, 0xFF000000u, slices, piece), piece == Device::kWarmUpPieces - 1)
            << piece;
        EXPECT_EQ(RenderContext::Current(), made.get());
        EXPECT_EQ(m_notes.size(), piece == 2 ? 1u : 0u) << "the probe of slot 30 drawn in piece " << piece;
        EXPECT_EQ(m_device->shaders, table) << piece;
        EXPECT_EQ(m_device->jitter[0], 0);
        EXPECT_EQ(m_device->renderDepth, 0);
    }
    RenderContext::Activate(nullptr);
    small.Release();
}
