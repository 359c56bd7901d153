// The photo program's plan meshes keep the camera they were queued under: a mesh set up while
// one view's context is current is drawn with that view's matrices whatever context is current
// when the queue is drawn; the rest of the per-view block is the current context's.
#include "core/Mat4.h"
#include "render/RenderContext.h"
#include "render/shaders/PlanMeshShaderBase.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Mat4 PhotoPlanMeshMatrix(const float (&values)[16])
{
    Mat4 m;
    std::memcpy(m.m, values, sizeof m.m);
    return m;
}

// The float of the block at byte offset + 4 * index, the block holding each matrix transposed.
float PhotoPlanMeshBlockAt(const uint8_t* block, int offset, int row, int column)
{
    float f;
    std::memcpy(&f, block + offset + 4 * (column * 4 + row), sizeof f);
    return f;
}

} // namespace

TEST(PhotoPlanMesh, AMeshQueuedUnderOneContextIsDrawnWithItsCameraAndTheRestOfTheCurrentBlock)
{
    // Context A: a view scaling by 2 and moving by (3, 5, 7), a projection scaling by (0.5, 0.25, 1).
    RenderContext a, b;
    a.view = PhotoPlanMeshMatrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 5, 7, 1});
    a.projection = PhotoPlanMeshMatrix({0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Context B: another camera, and every byte of its block marked.
    b.view = PhotoPlanMeshMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1});
    b.projection = b.view;
    for (int i = 0; i < kRenderConstantsSize; ++i)
        b.constants[i] = uint8_t(i * 7 + 1);

    RenderContext::Activate(&a);
    PlanMeshItem item;
    item.Fill(86, nullptr, nullptr, nullptr, nullptr, 0.0f, a.view);
    RenderContext::Activate(&b);

    alignas(16) uint8_t block[kRenderConstantsSize];
    item.CapturedViewConstants(b, block);
    RenderContext::Activate(nullptr);

    // Row-vector matrices: the product applies the view first, then the projection.
    const float view[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 5, 7, 1};
    const float projection[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float viewProjection[16] = {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 2, 0, 1.5f, 1.25f, 7, 1};
    const float inverseProjection[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float inverseView[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, -1.5f, -2.5f, -3.5f, 1};
    const struct
    {
        int offset;
        const float* expected;
    } matrices[] = {{0, view}, {64, projection}, {128, viewProjection}, {192, inverseProjection}, {256, inverseView}};
    for (const auto& matrix : matrices)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(PhotoPlanMeshBlockAt(block, matrix.offset, i / 4, i % 4), matrix.expected[i], 1e-6f)
                << "offset " << matrix.offset << " element " << i;
    // Lights, sizes and the rest come from the context current at the draw.
    EXPECT_EQ(std::memcmp(block + 320, b.constants + 320, kRenderConstantsSize - 320), 0);
    // The current context's own block is left as it was for whatever is drawn next.
    for (int i = 0; i < kRenderConstantsSize; ++i)
        ASSERT_EQ(b.constants[i], uint8_t(i * 7 + 1)) << i;
}

TEST(PhotoPlanMesh, ACopyOfTheItemKeepsTheCameraItWasQueuedUnder)
{
    RenderContext a;
    a.view = PhotoPlanMeshMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -4, 0, 9, 1});
    a.projection = PhotoPlanMeshMatrix({0.1f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 0.3f, 0, 0, 0, 0.4f, 1});
    RenderContext::Activate(&a);
    PlanMeshItem item;
    item.Fill(88, nullptr, nullptr, nullptr, nullptr, 0.0f, a.view);
    RenderContext::Activate(nullptr);
    PlanMeshItem copy;
    copy.CopyFrom(item);
    EXPECT_EQ(copy.photo[3][0], -4.0f);
    EXPECT_EQ(copy.photo[3][2], 9.0f);
    EXPECT_EQ(copy.photo[7][2], 0.4f);
    EXPECT_EQ(copy.photo[5][1], 0.2f);
}
