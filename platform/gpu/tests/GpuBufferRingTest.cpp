// The ring of orphaned dynamic buffers: each use takes the next buffer in turn, and what a use
// writes is what that buffer holds afterwards.
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuBufferRing.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class GpuBufferRingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpu::Result r = gpu::kOk;
        m_device = gpu::Device::Create(gpu::DeviceOptions{}, &r);
        ASSERT_TRUE(m_device) << "no OpenGL 4.5 context (EGL surfaceless)";
        m_context = m_device->GetImmediateContext();
    }
    void TearDown() override
    {
        if (m_context)
            m_context->ClearState();
        m_device.reset();
    }
    uint32_t Read(gpu::BufferRing& ring, uint32_t index, uint32_t word)
    {
        uint32_t value = 0;
        m_context->ReadBuffer(ring.At(index), word * 4, 4, &value);
        return value;
    }

    std::unique_ptr<gpu::Device> m_device;
    gpu::Context* m_context = nullptr;
};

} // namespace

TEST_F(GpuBufferRingTest, UsesTakeTheBuffersInTurnAndWrap)
{
    gpu::BufferRing ring;
    ASSERT_EQ(ring.Create(m_device.get(), 3, 64, gpu::kBindVertexBuffer), gpu::kOk);
    EXPECT_EQ(ring.Count(), 3u);
    EXPECT_EQ(ring.BufferBytes(), 64u);
    // Five uses of a ring of three: buffers 0, 1, 2, 0, 1; each use writes its number into all
    // sixteen words, so a buffer ends holding the last use that took it.
    const uint32_t expectedIndex[5] = {0, 1, 2, 0, 1};
    for (uint32_t use = 0; use < 5; ++use) {
        gpu::Mapped mapped;
        uint32_t index = 99;
        ASSERT_EQ(ring.MapNext(m_context, &mapped, &index), gpu::kOk);
        EXPECT_EQ(index, expectedIndex[use]);
        ASSERT_NE(mapped.data, nullptr);
        std::vector<uint32_t> words(16, 100 + use);
        std::memcpy(mapped.data, words.data(), 64);
        ring.Unmap(m_context, index);
    }
    EXPECT_EQ(ring.Position(), 2u);
    const uint32_t holds[3] = {103, 104, 102};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Read(ring, i, 0), holds[i]) << i;
        EXPECT_EQ(Read(ring, i, 15), holds[i]) << i;
    }
    // The buffers are distinct objects, not one buffer handed out three times.
    EXPECT_NE(ring.At(0), ring.At(1));
    EXPECT_NE(ring.At(1), ring.At(2));
    EXPECT_EQ(ring.At(3), nullptr);
}

TEST_F(GpuBufferRingTest, AnEmptyRingRefusesAndMakesNothing)
{
    gpu::BufferRing ring;
    gpu::Mapped mapped;
    uint32_t index = 7;
    EXPECT_EQ(ring.MapNext(m_context, &mapped, &index), gpu::kErrInvalidCall);
    EXPECT_EQ(mapped.data, nullptr);
    EXPECT_EQ(ring.Create(m_device.get(), 0, 64, gpu::kBindVertexBuffer), gpu::kErrInvalidArg);
    EXPECT_EQ(ring.Create(m_device.get(), 4, 0, gpu::kBindVertexBuffer), gpu::kErrInvalidArg);
    EXPECT_EQ(ring.Count(), 0u);
}
