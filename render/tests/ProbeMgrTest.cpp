// Camera probes: the face projection, the first capture whole within one update and used at
// once, moves that keep the probe or start a wait pushed back by further moves, an hour change
// that releases it, and the default maps where no probe exists.
#include "render/Device.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/ProbeSet.h"
#include "render/RenderContext.h"
#include "render/tests/DeviceFixture.h"
#include "render/tests/FakeRenderHost.h"

#include <gtest/gtest.h>

namespace {

TEST(ProbeFaces, ProjectionOfAFace)
{
    const Mat4 p = ProbeMgr::FaceProjection();
    EXPECT_NEAR(p.m[0], 1.0f, 1e-6f);
    EXPECT_NEAR(p.m[5], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.m[10], 1.0000209f);
    EXPECT_FLOAT_EQ(p.m[11], 1.0f);
    EXPECT_FLOAT_EQ(p.m[14], -1.0000209f);
    EXPECT_FLOAT_EQ(p.m[15], 0.0f);
}

TEST(ProbeFaces, DefaultMapByHour)
{
    const struct
    {
        float hour;
        const wchar_t* map;
    } cases[] = {{0, L"night"}, {5.9f, L"night"}, {6, L"sunrise"}, {6.5f, L"sunrise"}, {7, L"day"},
                 {17.9f, L"day"}, {18, L"sunrise"}, {19, L"night"}, {23, L"night"}};
    for (const auto& c : cases)
        EXPECT_NE(std::wstring(ProbeMgr::DefaultMapForHour(c.hour)).find(std::wstring(L"default_env_") + c.map),
                  std::wstring::npos)
            << c.hour;
}

class ProbeStateTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The capture itself runs here too (the scene is empty: the faces cost little).
        m_device->softwareRasterizer = false;
        m_context = m_device->defaultContext;
        m_context->lighting.featureFlags = 0xFFFFFFFFu;
        m_context->lighting.hour = 12;
        m_context->eye = {0, 60, 0};
        RenderContext::Activate(m_context);
    }
    void Frame(ProbeMgr& probes, double t)
    {
        m_host.programTime = t;
        probes.Update();
    }
    FakeRenderHost m_host;
    ScopedHost<RenderHost> m_guard{m_host};
    RenderContext* m_context = nullptr;
};

TEST_F(ProbeStateTest, FirstCaptureIsWholeAndMovesWaitToSettle)
{
    ASSERT_TRUE(ProbeMgr::ComputeAvailable());
    ProbeMgr probes;
    ASSERT_NE(probes.currentSet, nullptr);
    EXPECT_EQ(probes.mipCount, 10);
    Frame(probes, 100);
    EXPECT_EQ(probes.captureState, 9);
    EXPECT_EQ(probes.facesRendered, 6);
    ASSERT_NE(probes.previousSet, nullptr);
    EXPECT_EQ(m_context->probe, probes.outputView);
    EXPECT_EQ(probes.GetEnvironmentMap(*m_context), probes.outputView);
    // 10 units: kept.
    m_context->eye = {10, 60, 0};
    Frame(probes, 101);
    EXPECT_EQ(probes.captureState, 9);
    // 20 units: a wait; every move over 1 pushes the capture 2 s on.
    m_context->eye = {20, 60, 0};
    Frame(probes, 102);
    EXPECT_EQ(probes.captureState, -1);
    m_context->eye = {22, 60, 0};
    Frame(probes, 103); // deadline 105
    EXPECT_EQ(probes.captureState, -1);
    Frame(probes, 104.9);
    EXPECT_EQ(probes.captureState, -1);
    Frame(probes, 105.1);
    // State 0 then face 0 in the same update: one face a frame once a probe exists.
    EXPECT_EQ(probes.captureState, 1);
    EXPECT_EQ(probes.facesRendered, 1);
    // An hour change releases: the capture completes again within one update.
    m_context->lighting.hour = 15;
    Frame(probes, 106);
    EXPECT_EQ(probes.captureState, 9);
    EXPECT_EQ(probes.facesRendered, 6);
    // A probe-face render sees the black cube.
    m_context->purpose = 16;
    EXPECT_NE(probes.GetEnvironmentMap(*m_context), probes.outputView);
    m_context->purpose = 1;
}

// A probe after the first cross-fades from the one before it over 3 s: the blend cube is served
// meanwhile, the new probe once the 3 s are over.
TEST_F(ProbeStateTest, ANewProbeCrossFadesForThreeSeconds)
{
    ASSERT_TRUE(ProbeMgr::ComputeAvailable());
    ProbeMgr probes;
    Frame(probes, 100);
    ASSERT_EQ(probes.captureState, 9);
    m_context->eye = {20, 60, 0};
    Frame(probes, 102);
    ASSERT_EQ(probes.captureState, -1);
    double t = 104.5;
    for (int i = 0; i < 20 && probes.captureState != 8; ++i, t += 0.01)
        Frame(probes, t);
    ASSERT_EQ(probes.captureState, 8);
    const double fadeStart = t - 0.01;
    ASSERT_NE(probes.blendSet, nullptr);
    Frame(probes, fadeStart + 1.5);
    EXPECT_EQ(probes.captureState, 8);
    EXPECT_EQ(probes.GetEnvironmentMap(*m_context), probes.blendSet->filteredCube);
    Frame(probes, fadeStart + 2.9);
    EXPECT_EQ(probes.captureState, 8);
    Frame(probes, fadeStart + 3.05);
    EXPECT_EQ(probes.captureState, 9);
    EXPECT_EQ(probes.GetEnvironmentMap(*m_context), probes.outputView);
}

// Without compute programs there are no probes: the default maps' own views.
TEST_F(ProbeStateTest, NoComputeNoProbes)
{
    m_device->computeShaders = false;
    EXPECT_FALSE(ProbeMgr::ComputeAvailable());
    ProbeMgr probes;
    EXPECT_EQ(probes.currentSet, nullptr);
    Frame(probes, 50);
    EXPECT_EQ(probes.facesRendered, 0);
    EXPECT_EQ(probes.previousSet, nullptr);
    m_device->computeShaders = true;
}

// A design that settled, was made new or had its environment changed asks the lighting to start
// over: the next main view's frame releases the probe (captured whole again at once) and resets
// the accumulated light with that view's camera; a frame without the request keeps both.
TEST_F(ProbeStateTest, ADesignChangeStartsTheLightingOverAtTheNextMainFrame)
{
    ASSERT_TRUE(ProbeMgr::ComputeAvailable());
    ASSERT_NE(m_device->probes, nullptr);
    GI gi;
    GI* const before = std::exchange(m_device->gi, &gi);
    m_context->viewKind = 2;
    m_context->purpose = 1;
    ProbeMgr& probes = *m_device->probes;
    const auto frame = [&](double t) {
        m_host.programTime = t;
        m_device->Render(nullptr, 0xFF000000u, nullptr);
    };
    frame(200);
    ASSERT_EQ(probes.captureState, 9);
    ASSERT_EQ(probes.facesRendered, 6);
    gi.resetTime = 1;
    frame(201);
    EXPECT_EQ(probes.facesRendered, 0);
    EXPECT_FLOAT_EQ(gi.resetTime, 1);

    m_host.lightingReset = true;
    m_context->view.m[12] = 37;
    frame(202);
    EXPECT_FALSE(m_host.lightingReset);
    EXPECT_EQ(probes.captureState, 9);
    EXPECT_EQ(probes.facesRendered, 6);
    EXPECT_FLOAT_EQ(gi.resetTime, 202);
    EXPECT_FLOAT_EQ(gi.viewSnapshot.m[12], 37);
    m_device->gi = before;
}

} // namespace
