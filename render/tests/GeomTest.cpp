/*
 * Builds each geometry class on the fixture's device and checks the counts it records, the sizes
 * and usages of its buffers, and for the box and the particle quads the indices read back from the
 * device. Several cases leave a buffer out on purpose, because the counts must still be right when
 * there is no buffer behind them.
 */
#include "render/tests/DeviceFixture.h"

#include "platform/gpu/GpuBuffer.h"
#include "render/Geom.h"

namespace {
// Copies count elements from the start of the buffer, so T must have exactly the element's layout:
// three tightly packed floats for a corner, for example.
template <class T> std::vector<T> Contents(gpu::Context* context, gpu::Buffer* buffer, size_t count)
{
    std::vector<T> out(count);
    context->ReadBuffer(buffer, 0, uint32_t(count * sizeof(T)), out.data());
    return out;
}
} // namespace

TEST_F(DeviceFixture, BoxHasTheCubeCornersAndTriangleOrder)
{
    BoxGeom box;
    EXPECT_EQ(box.vertexCount, 8);
    EXPECT_EQ(box.indexCount, 36);
    EXPECT_EQ(box.vertexBuffer->Desc().usage, gpu::Usage::Immutable);
    // 8 corners of three 4-byte floats: 8 x 12 = 96.
    EXPECT_EQ(box.vertexBuffer->Desc().byteWidth, 96u);
    const auto corners = Contents<std::array<float, 3>>(m_context, box.vertexBuffer, 8);
    const std::vector<std::array<float, 3>> expectedCorners = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1},
                                                               {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},  {1, 1, -1}};
    EXPECT_EQ(corners, expectedCorners);
    // Two triangles a face, in the order x = -1, x = 1, y = -1, y = 1, z = -1, z = 1.
    const std::vector<uint32_t> expected = {0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 3, 2, 0, 2, 1,
                                            4, 5, 6, 4, 6, 7, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    EXPECT_EQ(Contents<uint32_t>(m_context, box.indexBuffer, 36), expected);
}

TEST_F(DeviceFixture, ParticleGeometryHasQuadIndices)
{
    // With true there is no vertex buffer, yet 500 particles still count 4 vertices and 6 indices
    // each: 2000 and 3000, or 12000 index bytes.
    ParticleGeom indexOnly(500, true);
    EXPECT_EQ(indexOnly.vertexBuffer, nullptr);
    EXPECT_EQ(indexOnly.vertexCount, 2000);
    EXPECT_EQ(indexOnly.indexCount, 3000);
    ASSERT_NE(indexOnly.indexBuffer, nullptr);
    EXPECT_EQ(indexOnly.indexBuffer->Desc().byteWidth, 12000u);
    const auto indices = Contents<uint32_t>(m_context, indexOnly.indexBuffer, 3000);
    // The first two quads and the last one, which shows that the pattern runs to the end of the
    // buffer.
    for (uint32_t k : {0u, 1u, 499u}) {
        const std::vector<uint32_t> quad(indices.begin() + k * 6, indices.begin() + k * 6 + 6);
        EXPECT_EQ(quad, (std::vector<uint32_t>{4 * k, 4 * k + 1, 4 * k + 2, 4 * k, 4 * k + 2, 4 * k + 3}));
    }

    ParticleGeom decals(1000, false);
    ASSERT_NE(decals.vertexBuffer, nullptr);
    EXPECT_EQ(decals.vertexBuffer->Desc().usage, gpu::Usage::Dynamic);
    // 4000 vertices of 24 bytes.
    EXPECT_EQ(decals.vertexBuffer->Desc().byteWidth, 96000u);
    EXPECT_EQ(decals.particleCount, 1000);

    SnowflakeGeom snow(10, false);
    EXPECT_EQ(snow.indexBuffer, nullptr);
    EXPECT_EQ(snow.indexCount, 60);
    StringLightGeom lights(3);
    // 160 bytes and 6 indices for each of the three lights.
    EXPECT_EQ(lights.vertexBuffer->Desc().byteWidth, 480u);
    EXPECT_EQ(lights.indexCount, 18);
}

TEST_F(DeviceFixture, GeometryWithoutDataKeepsItsCounts)
{
    const std::vector<uint8_t> vertices(36 * 3, 0);
    const uint32_t indices[3] = {0, 1, 2};
    // The last argument, true, suppresses the buffers even though vertex and index data are given.
    MeshRenderGeom none(vertices.data(), 3, indices, 3, nullptr, nullptr, true);
    EXPECT_EQ(none.vertexCount, 3);
    EXPECT_EQ(none.indexCount, 3);
    EXPECT_EQ(none.vertexBuffer, nullptr);
    EXPECT_EQ(none.indexBuffer, nullptr);

    MeshRenderGeom mesh(vertices.data(), 3, indices, 3, vertices.data(), nullptr, false);
    // 36 bytes a vertex here and 16 in the skin stream, so the 108 bytes passed for the skin cover
    // the 48 it needs.
    EXPECT_EQ(mesh.vertexBuffer->Desc().byteWidth, 108u);
    EXPECT_EQ(mesh.skinBuffer->Desc().byteWidth, 48u);
    EXPECT_EQ(mesh.windBuffer, nullptr);

    const std::vector<uint8_t> stream(8 * 4, 0);
    TileRenderGeom tile(stream.data(), stream.data(), 4, nullptr, 6);
    EXPECT_EQ(tile.indexBuffer, nullptr);
    EXPECT_EQ(tile.indexCount, 6);
    EXPECT_NE(tile.heightBuffer, nullptr);
}
