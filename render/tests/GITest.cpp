// The global-illumination accumulation: direction counts and the spiral, the states of an
// interactive view (settling, eight rays a frame, the weight, resets, resizes, a held mouse
// button), untouched contexts, an offline render's whole batch, the resolve scale and the
// constant layouts.
#include "core/Random.h"
#include "render/GI.h"
#include "render/RenderProgress.h"
#include "render/RenderContext.h"
#include "render/tests/DeviceFixture.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

TEST(GICounts, DirectionsByQualityAndLightingMode)
{
    const struct
    {
        int quality;
        int32_t mode;
        int32_t count;
    } cases[] = {{0, 0, 256}, {1, 0, 512},  {2, 1, 1024}, {3, 0, 2048}, {7, 0, 256},
                 {0, 2, 1024}, {1, 3, 2048}, {3, 3, 8192}, {3, 2, 8192}, {2, 4, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(GI::DirectionCount(c.quality, c.mode), c.count) << c.quality << " " << c.mode;
}

TEST(GICounts, ResolveScaleIsTwoOverHalfTheCount)
{
    const struct
    {
        int32_t target;
        float scale;
    } cases[] = {{512, 2.0f / 256}, {2048, 2.0f / 1024}, {256, 2.0f / 128}, {1, 2.0f}, {0, 2.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GI::ResolveScale(c.target), c.scale) << c.target;
}

TEST(GICounts, ConstantLayouts)
{
    EXPECT_EQ(sizeof(GIAddRayParms), 96u);
    EXPECT_EQ(offsetof(GIAddRayParms, mainViewToDirClip), 0u);
    EXPECT_EQ(offsetof(GIAddRayParms, dirInView), 64u);
    EXPECT_EQ(offsetof(GIAddRayParms, samplesDone), 76u);
    EXPECT_EQ(offsetof(GIAddRayParms, direction), 80u);
    EXPECT_EQ(sizeof(GISunLightParms), 80u);
    EXPECT_EQ(offsetof(GISunLightParms, direction), 64u);
    EXPECT_EQ(sizeof(GIBlurParms), 16u);
    EXPECT_EQ(uint64_t(GI::kNodeCount) * GI::kNodeBytes, 64ull * 1024 * 1024);
    EXPECT_EQ(GI::kNodeCount, 4194304u);
}

// The table holds exactly the golden-angle spiral of its count (in shuffled order); after a
// larger count a smaller one gets its own spiral again, not the start of the larger one.
TEST(GICounts, DirectionTableIsTheSpiralOfEachCount)
{
    const auto spiral = [](int n) {
        std::vector<Vec3> out;
        const double pi = 3.14159265358979323846;
        for (int i = 0; i < n; ++i) {
            const double theta = std::acos(1 - 2 * (i + 0.5) / n), phi = i * 2 * pi / 1.618034;
            out.push_back({float(std::cos(phi) * std::sin(theta)), float(std::sin(phi) * std::sin(theta)),
                           float(std::cos(theta))});
        }
        return out;
    };
    const auto matches = [](const std::vector<Vec3>& table, const std::vector<Vec3>& wanted) {
        if (table.size() != wanted.size())
            return false;
        std::vector<bool> used(table.size(), false);
        for (const Vec3& w : wanted) {
            bool found = false;
            for (size_t k = 0; k < table.size() && !found; ++k)
                if (!used[k] && std::fabs(table[k].x - w.x) < 1e-4f && std::fabs(table[k].y - w.y) < 1e-4f &&
                    std::fabs(table[k].z - w.z) < 1e-4f)
                    used[k] = found = true;
            if (!found)
                return false;
        }
        return true;
    };
    GI gi;
    RandomSeed = 1;
    gi.MakeDirections(256);
    EXPECT_EQ(gi.directionCapacity, 256);
    EXPECT_TRUE(matches(gi.directions, spiral(256)));
    // Shuffled: the table is not in spiral order.
    const std::vector<Vec3> ordered = spiral(256);
    int inPlace = 0;
    for (size_t i = 0; i < 256; ++i)
        inPlace += std::fabs(gi.directions[i].z - ordered[i].z) < 1e-6f ? 1 : 0;
    EXPECT_LT(inPlace, 128);
    gi.MakeDirections(1024);
    EXPECT_TRUE(matches(gi.directions, spiral(1024)));
    gi.MakeDirections(256);
    EXPECT_EQ(gi.directionCapacity, 256);
    EXPECT_TRUE(matches(gi.directions, spiral(256)));
}

class GIStateTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        m_settings = new Settings();
        m_settings->GIQual = 0;
        m_context = m_device->defaultContext;
        m_context->size[0] = 16;
        m_context->size[1] = 12;
        m_context->lighting.featureFlags = 0xFFFFFFFFu;
        m_context->lighting.mode = 0;
        m_context->view = kIdentityMatrix;
        RenderContext::Activate(m_context);
    }
    void TearDown() override
    {
        delete m_settings;
        DeviceFixture::TearDown();
    }
    // One frame at program time t.
    void Frame(GI& gi, double t)
    {
        m_host.programTime = t;
        ++m_device->frameNumber;
        gi.Update(nullptr);
    }
    FakeRenderHost m_host;
    ScopedHost<RenderHost> m_guard{m_host};
    Settings* m_settings = nullptr;
    RenderContext* m_context = nullptr;
};

TEST_F(GIStateTest, InteractiveViewSettlesThenTracesEightAFrame)
{
    GI gi;
    // A camera moving every frame keeps it empty.
    for (int i = 0; i < 6; ++i) {
        Mat4Translate(m_context->view, 1, 0, 0);
        Frame(gi, 10 + i * 0.5);
        EXPECT_EQ(gi.samplesDone, 0) << i;
    }
    ASSERT_NE(gi.accumTarget.texture, nullptr);
    EXPECT_EQ(gi.accumTarget.texture->Desc().width, 16u);
    EXPECT_EQ(gi.resultTarget.texture->Desc().height, 12u);
    EXPECT_EQ(gi.sampleTarget, 256);
    const double still = 12.5; // the last move was at 12.5
    Frame(gi, still + 0.9);
    EXPECT_EQ(gi.samplesDone, 0);
    Frame(gi, still + 1.1);
    EXPECT_EQ(gi.samplesDone, 8);
    EXPECT_FLOAT_EQ(gi.progressWeight, 0);
    Frame(gi, still + 1.2);
    EXPECT_EQ(gi.samplesDone, 16);
    EXPECT_FLOAT_EQ(gi.progressWeight, std::pow(8.0f / 256, 3));
    // A change under 0.01 keeps it; 0.01 resets it.
    m_context->view.m[12] += 0.005f;
    Frame(gi, still + 1.3);
    EXPECT_EQ(gi.samplesDone, 24);
    m_context->view.m[12] += 0.01f;
    Frame(gi, still + 1.4);
    EXPECT_EQ(gi.samplesDone, 0);
    EXPECT_EQ(gi.progressWeight, 0);
    // Complete after 256 rays (32 frames), weight 1; then nothing more.
    for (int i = 0; i < 32; ++i)
        Frame(gi, still + 3 + i * 0.1);
    EXPECT_EQ(gi.samplesDone, 256);
    EXPECT_FLOAT_EQ(gi.progressWeight, 1);
    Frame(gi, still + 7);
    EXPECT_EQ(gi.lastBatchTraced, 0);
    // A resize re-creates both targets and starts again.
    m_context->size[0] = 20;
    Frame(gi, still + 8);
    EXPECT_EQ(gi.samplesDone, 0);
    EXPECT_EQ(gi.accumTarget.texture->Desc().width, 20u);
    EXPECT_EQ(gi.resultTarget.texture->Desc().width, 20u);
    // A held mouse button ends the batch after its first ray.
    m_host.mouseButtonDown = true;
    Frame(gi, still + 9.5);
    EXPECT_EQ(gi.samplesDone, 1);
}

TEST_F(GIStateTest, ContextsWithoutBothFlagsAreUntouched)
{
    for (uint32_t flags : {0xFFFFFFFFu & ~0x80u, 0xFFFFFFFFu & ~0x100u}) {
        GI gi;
        m_context->lighting.featureFlags = flags;
        gi.progressWeight = 0.5f;
        Frame(gi, 20);
        Frame(gi, 25);
        EXPECT_EQ(gi.samplesDone, 0) << flags;
        EXPECT_EQ(gi.accumTarget.texture, nullptr);
        EXPECT_EQ(gi.screenSize[0], 1);
        EXPECT_EQ(gi.progressWeight, 0.5f);
    }
}

// A picture traces all four times the count in one call, weight 1; a second render in the
// same application frame traces none.
TEST_F(GIStateTest, OfflineRenderTracesEverythingOncePerFrame)
{
    GI gi;
    m_context->lighting.mode = 3;
    Frame(gi, 30);
    EXPECT_EQ(gi.sampleTarget, 1024);
    EXPECT_EQ(gi.samplesDone, 1024);
    EXPECT_EQ(gi.lastBatchTraced, 1024);
    EXPECT_FLOAT_EQ(gi.progressWeight, 1);
    gi.Update(nullptr);
    EXPECT_EQ(gi.lastBatchTraced, 0);
    EXPECT_EQ(gi.samplesDone, 1024);
}

// A picture's progress dialog: the text and bar follow each new percentage of the directions
// traced; its cancel ends the tracing at once.
TEST_F(GIStateTest, OfflineProgressShowsThePercentAndCancelEndsIt)
{
    struct Progress final : RenderProgress
    {
        bool IsCancelled() const override { return cancelAt >= 0 && !positions.empty() && positions.back() >= cancelAt; }
        void SetText(const std::wstring& text) override { texts.push_back(text); }
        void SetPos(int percent) override { positions.push_back(percent); }
        bool Continue() override { return !IsCancelled(); }
        int cancelAt = -1;
        std::vector<std::wstring> texts;
        std::vector<int> positions;
    };
    m_context->lighting.mode = 3;
    {
        GI gi;
        Progress progress;
        m_host.programTime = 30;
        ++m_device->frameNumber;
        gi.Update(&progress);
        EXPECT_EQ(gi.samplesDone, 1024);
        ASSERT_EQ(progress.texts.size(), 101u);
        EXPECT_EQ(progress.texts.front(), L"Calculating global illumination: 0%");
        EXPECT_EQ(progress.texts[37], L"Calculating global illumination: 37%");
        EXPECT_EQ(progress.texts.back(), L"Calculating global illumination: 100%");
        ASSERT_EQ(progress.positions.size(), 101u);
        for (int p = 0; p <= 100; ++p)
            EXPECT_EQ(progress.positions[size_t(p)], p);
    }
    {
        GI gi;
        Progress progress;
        progress.cancelAt = 50;
        ++m_device->frameNumber;
        gi.Update(&progress);
        // 512 of 1024 is the first direction at 50%.
        EXPECT_EQ(gi.samplesDone, 512);
        EXPECT_EQ(progress.positions.back(), 50);
    }
}

} // namespace
