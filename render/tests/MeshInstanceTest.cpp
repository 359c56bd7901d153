/*
 * Checks the vertex input layout against the vertex and instance strides, and the info value that
 * MeshInfoByte builds from a draw's flags.
 */
#include "platform/gpu/GpuTypes.h"
#include "render/shaders/MeshInstance.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MeshInstanceTest, ElevenElementsInTwoStreams)
{
    gpu::InputElement elements[16];
    ASSERT_EQ(MeshInstanceInputLayout(elements), 11);
    const char* names[11] = {"POSITIONU", "NORMALV", "TANGENT", "IWORLD", "IWORLD", "IWORLD",
                             "IWORLD",    "IWORLDIT", "IWORLDIT", "IWORLDIT", "INFO"};
    const uint32_t indices[11] = {0, 0, 0, 0, 1, 2, 3, 0, 1, 2, 0};
    // One running end for each stream; after the loop they must equal the strides, so a missing
    // element or unused bytes at the end show there.
    uint32_t end[2] = {0, 0};
    for (int i = 0; i < 11; ++i) {
        const gpu::InputElement& e = elements[i];
        EXPECT_STREQ(e.semantic, names[i]) << i;
        EXPECT_EQ(e.semanticIndex, indices[i]) << i;
        EXPECT_EQ(e.slot, i < 3 ? 0u : 1u) << i;
        EXPECT_EQ(e.perInstance, i >= 3) << i;
        EXPECT_EQ(e.stepRate, i >= 3 ? 1u : 0u) << i;
        // Appended in order: each element starts where the one before ended.
        EXPECT_EQ(e.offset, end[e.slot]) << i;
        end[e.slot] += gpu::FormatBytes(e.format);
    }
    EXPECT_EQ(end[0], kMeshVertexStride);
    EXPECT_EQ(end[1], kMeshInstanceStride);
}

TEST(MeshInstanceTest, InfoByteOfTheDraw)
{
    // Without an object the result is 64 whatever the flags. With one it starts at 64 + 4 = 68:
    // flag 0x200000 takes off 64 and flag 0x2 takes off 4, each only if its bit in second (0x200
    // or 0x2) is set, and dimmed adds 16. So 0x2 with second 0 and dimmed gives 68 + 16 = 84.
    const struct
    {
        bool object;
        uint32_t flags, second;
        bool dimmed;
        uint32_t info;
    } cases[] = {
        {false, 0, 0, false, 64},          {false, 0xFFFFFFFF, 0xFFFFFFFF, true, 64},
        {true, 0, 0, false, 68},           {true, 0x200000, 0x200, false, 4},
        {true, 0x200000, 0, false, 68},    {true, 0x2, 0x2, false, 64},
        {true, 0x200002, 0x202, true, 16}, {true, 0x2, 0, true, 84},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshInfoByte(c.object, c.flags, c.second, c.dimmed), c.info)
            << c.object << " " << c.flags << " " << c.second << " " << c.dimmed;
}
