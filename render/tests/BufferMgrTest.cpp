#include "render/tests/DeviceFixture.h"

#include "platform/gpu/GpuBuffer.h"
#include "render/BufferMgr.h"

#include <vector>

namespace {
void Drop(BufferRef& ref) { gpu::SafeRelease(ref.buffer); }
} // namespace

TEST_F(DeviceFixture, AppendsAlignTheNextAppend)
{
    BufferMgr pool(1024, BufferMgr::kVertexBinding);
    const uint8_t data[64] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    BufferRef a = pool.Append(data, 10);
    EXPECT_EQ(a.offset, 0u);
    EXPECT_EQ(pool.buffers[0]->offset, 16u);
    BufferRef b = pool.Append(data, 16);
    EXPECT_EQ(b.offset, 16u);
    EXPECT_EQ(pool.buffers[0]->offset, 48u);
    BufferRef reserved = pool.Append(nullptr, 100); // reserves without writing
    EXPECT_EQ(reserved.offset, 48u);
    EXPECT_EQ(pool.buffers[0]->offset, 160u);
    EXPECT_EQ(a.buffer, b.buffer);
    uint8_t back[10];
    m_context->ReadBuffer(b.buffer, 16, 10, back);
    EXPECT_EQ(back[9], 10);
    EXPECT_TRUE(LogContains("Temporary buffer size: 1024"));
    Drop(a);
    Drop(b);
    Drop(reserved);

    BufferMgr indices(256, BufferMgr::kIndexBinding);
    BufferRef i = indices.Append(data, 4);
    EXPECT_TRUE(LogContains("Temporary index size: 256"));
    Drop(i);
}

TEST_F(DeviceFixture, OversizeAppendGrowsThePool)
{
    BufferMgr& pool = *m_device->vertexPool;
    BufferRef small = pool.Append(nullptr, 32);
    BufferRef big = pool.Append(nullptr, 9000000);
    ASSERT_EQ(pool.buffers.size(), 2u);
    EXPECT_EQ(pool.buffers[1]->size, 9000000u);
    EXPECT_EQ(big.offset, 0u);
    EXPECT_EQ(pool.buffers[1]->offset, 9000000u) << "offset never passes the end";
    EXPECT_EQ(pool.totalBytes, 8388608u + 9000000u);
    EXPECT_TRUE(LogContains("Temporary buffer size: 17388608"));
    Drop(small);
    Drop(big);
}

TEST_F(DeviceFixture, FullBufferIsFencedAndReusedAfterTheFence)
{
    BufferMgr& pool = *m_device->vertexPool;
    BufferRef fill = pool.Append(nullptr, 6291456 - 16); // leaves the offset at three quarters
    ASSERT_EQ(pool.buffers[0]->offset, 6291456u);
    pool.EndFrame();
    ASSERT_NE(pool.buffers[0]->fence, nullptr);

    // While fenced the buffer takes no appends, even ones that would fit.
    BufferRef next = pool.Append(nullptr, 64);
    EXPECT_EQ(pool.buffers.size(), 2u);
    EXPECT_EQ(next.buffer, pool.buffers[1]->buffer);

    m_context->Finish();
    pool.EndFrame();
    EXPECT_EQ(pool.buffers[0]->fence, nullptr);
    EXPECT_EQ(pool.buffers[0]->offset, 0u);
    BufferRef again = pool.Append(nullptr, 64);
    EXPECT_EQ(again.buffer, pool.buffers[0]->buffer);
    EXPECT_EQ(again.offset, 0u);
    // A buffer under three quarters keeps filling.
    EXPECT_EQ(pool.buffers[1]->fence, nullptr);
    Drop(fill);
    Drop(next);
    Drop(again);
}

TEST_F(DeviceFixture, AFrameOfFortyThousandBandsStartsNewBlocks)
{
    // A band of four screen vertices (16 bytes each) as the plan appends it; a small block size
    // makes the frame span many blocks.
    BufferMgr pool(65536, BufferMgr::kVertexBinding);
    float band[16];
    std::vector<BufferRef> refs;
    refs.reserve(40000);
    for (int i = 0; i < 40000; ++i) {
        for (int k = 0; k < 16; ++k)
            band[k] = float(i);
        refs.push_back(pool.Append(band, sizeof band));
        ASSERT_NE(refs.back().buffer, nullptr) << "band " << i;
    }
    // 80 bytes a band (64 + the 16-byte step), 819 bands a block.
    EXPECT_EQ(pool.buffers.size(), size_t((40000 + 818) / 819));
    float back[16] = {};
    m_context->ReadBuffer(refs.back().buffer, refs.back().offset, sizeof back, back);
    EXPECT_EQ(back[15], 39999.0f);
    for (BufferRef& ref : refs)
        Drop(ref);
}

TEST_F(DeviceFixture, AnEarlierGlErrorDoesNotFailTheNextBlock)
{
    BufferMgr pool(256, BufferMgr::kVertexBinding);
    BufferRef first = pool.Append(nullptr, 256);
    ASSERT_NE(first.buffer, nullptr);
    // Writing past the end leaves an error behind that the next creation must not take as its own.
    const uint8_t bytes[16] = {};
    m_context->UpdateBuffer(first.buffer, bytes, 1024, sizeof bytes);
    BufferRef second = pool.Append(bytes, sizeof bytes);
    EXPECT_NE(second.buffer, nullptr);
    EXPECT_EQ(pool.buffers.size(), 2u);
    Drop(first);
    Drop(second);
}
