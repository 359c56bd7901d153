/*
 * Creates and owns the GPU vertex and index buffers of the drawable shapes. Constructors record
 * the counts and make their buffers through a few shared helpers, which choose between immutable
 * buffers filled at creation and dynamic ones the CPU fills later. RenderGeom releases the two
 * common buffers, and a class with extra streams releases those itself. A buffer can be null even
 * though the counts are set, so code that draws has to check the pointers.
 */
#include "render/Geom.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"

#include <vector>

namespace {
enum class Kind { Immutable, Dynamic };

// Buffer creation of the family; every result goes through CheckDx with this file and the line
// of the caller's request, and a failure leaves the buffer null.
gpu::Buffer* MakeBuffer(Kind kind, uint32_t bind, const void* data, uint64_t bytes, int line)
{
    // Without a device (a design rebuilt before any window draws, a test) nothing can be made.
    if (bytes == 0 || !g_D3DDevice)
        return nullptr;
    gpu::BufferDesc desc;
    desc.byteWidth = uint32_t(bytes);
    desc.usage = kind == Kind::Immutable ? gpu::Usage::Immutable : gpu::Usage::Dynamic;
    desc.bindFlags = bind;
    desc.cpuAccess = kind == Kind::Dynamic ? gpu::kCpuWrite : 0;
    gpu::Buffer* buffer = nullptr;
    CheckDx(g_D3DDevice->CreateBuffer(desc, data, &buffer), __FILE__, line);
    return buffer;
}

// Immutable buffers must get their contents at creation, so null data yields no buffer instead of
// a failed request. This is what makes optional streams, such as skin and wind, possible.
gpu::Buffer* Vertices(const void* data, int32_t count, uint32_t stride, int line)
{
    return data ? MakeBuffer(Kind::Immutable, gpu::kBindVertexBuffer, data, uint64_t(count) * stride, line) : nullptr;
}
gpu::Buffer* Indices(const uint32_t* data, int32_t count, int line)
{
    return data ? MakeBuffer(Kind::Immutable, gpu::kBindIndexBuffer, data, uint64_t(count) * 4, line) : nullptr;
}
gpu::Buffer* QuadIndices(int32_t quads, int line)
{
    std::vector<uint32_t> indices(size_t(quads) * 6);
    BuildQuadIndices(quads, indices.data());
    return Indices(indices.data(), quads * 6, line);
}
} // namespace

// Gives each quad four vertices of its own and splits it along the diagonal from its first to its
// third. Quad 1 becomes 4, 5, 6 and 4, 6, 7. The caller provides room for six indices per quad.
void BuildQuadIndices(int32_t quads, uint32_t* out)
{
    for (int32_t k = 0; k < quads; ++k) {
        const uint32_t b = uint32_t(k) * 4;
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        for (int i = 0; i < 6; ++i)
            out[k * 6 + i] = quad[i];
    }
}

RenderGeom::~RenderGeom()
{
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
}

MeshRenderGeom::MeshRenderGeom(const void* vertices, int32_t vcount, const uint32_t* indices, int32_t icount,
                               const void* skin, const void* wind, bool noGpuBuffers)
{
    vertexCount = vcount;
    indexCount = icount;
    // Keeps the counts but makes no buffers, so vertexCount is still there for a later
    // SetMorphStream.
    if (noGpuBuffers)
        return;
    vertexBuffer = Vertices(vertices, vcount, 36, __LINE__);
    indexBuffer = Indices(indices, icount, __LINE__);
    skinBuffer = Vertices(skin, vcount, 16, __LINE__);
    windBuffer = Vertices(wind, vcount, 16, __LINE__);
}

MeshRenderGeom::~MeshRenderGeom()
{
    gpu::SafeRelease(skinBuffer);
    gpu::SafeRelease(windBuffer);
    for (gpu::Buffer*& morph : morphBuffers)
        gpu::SafeRelease(morph);
}

// Replaces one stream, releasing the old buffer first. Null deltas just remove it. The data must
// hold vertexCount entries of 12 bytes, matching the count given to the constructor; an index out
// of range is ignored.
void MeshRenderGeom::SetMorphStream(int k, const void* deltas)
{
    if (k < 0 || k >= kMorphStreams)
        return;
    gpu::SafeRelease(morphBuffers[k]);
    morphBuffers[k] = Vertices(deltas, vertexCount, 12, __LINE__);
}

PlanShapeRenderGeom::PlanShapeRenderGeom(const void* vertices, int32_t vcount, const uint32_t* indices, int32_t icount)
{
    vertexCount = vcount;
    indexCount = icount;
    vertexBuffer = Vertices(vertices, vcount, 20, __LINE__);
    indexBuffer = Indices(indices, icount, __LINE__);
}

SkylineRenderGeom::SkylineRenderGeom(const void* vertices, int32_t vcount, const uint32_t* indices, int32_t icount)
{
    vertexCount = vcount;
    indexCount = icount;
    vertexBuffer = Vertices(vertices, vcount, 24, __LINE__);
    indexBuffer = Indices(indices, icount, __LINE__);
}

// No index buffer is made here and indexCount is left alone, so the vertices have to arrive in
// drawing order.
WideLineRenderGeom::WideLineRenderGeom(const void* vertices, int32_t vcount)
{
    vertexCount = vcount;
    vertexBuffer = Vertices(vertices, vcount, 20, __LINE__);
}

WaterCurtainRenderGeom::WaterCurtainRenderGeom(const void* vertices, int32_t vcount)
{
    vertexCount = vcount;
    vertexBuffer = Vertices(vertices, vcount, 48, __LINE__);
}

// The two streams are separate buffers of 8 bytes per vertex, and either may be absent. Both must
// describe the same vertices in the same order, since one index buffer serves them.
TileRenderGeom::TileRenderGeom(const void* stream0, const void* stream1, int32_t vcount, const uint32_t* indices,
                               int32_t icount)
{
    vertexCount = vcount;
    indexCount = icount;
    if (stream0 && vcount)
        vertexBuffer = Vertices(stream0, vcount, 8, __LINE__);
    if (stream1 && vcount)
        heightBuffer = Vertices(stream1, vcount, 8, __LINE__);
    if (indices && icount)
        indexBuffer = Indices(indices, icount, __LINE__);
}

SkirtRenderGeom::SkirtRenderGeom(const void* positions, int32_t vcount)
{
    vertexCount = vcount;
    vertexBuffer = Vertices(positions, vcount, 12, __LINE__);
}

LineStripRenderGeom::LineStripRenderGeom(const void* positions, int32_t vcount)
{
    vertexCount = vcount;
    vertexBuffer = Vertices(positions, vcount, 12, __LINE__);
}

TileRenderGeom::~TileRenderGeom() { gpu::SafeRelease(heightBuffer); }

WaterSheetRenderGeom::WaterSheetRenderGeom(const void* vertices, int32_t vcount, const uint32_t* indices,
                                           int32_t icount, bool dynamic)
{
    vertexCount = vcount;
    indexCount = icount;
    // A dynamic sheet can have its vertices rewritten by the CPU. The indices are immutable in
    // both cases, so the triangle layout is fixed for the life of the object.
    vertexBuffer = MakeBuffer(dynamic ? Kind::Dynamic : Kind::Immutable, gpu::kBindVertexBuffer, vertices,
                              uint64_t(vcount) * 36, __LINE__);
    indexBuffer = Indices(indices, icount, __LINE__);
}

// Each particle is a quad of four 24-byte vertices. For 100 particles that makes 400 vertices, 600
// indices and 9600 vertex bytes. The vertex buffer starts without contents and must be written
// before drawing; with indexBufferOnly it stays null, though vertexCount is still set.
ParticleGeom::ParticleGeom(int32_t particles, bool indexBufferOnly) : particleCount(particles)
{
    vertexCount = particles * 4;
    indexCount = particles * 6;
    if (!indexBufferOnly)
        vertexBuffer = MakeBuffer(Kind::Dynamic, gpu::kBindVertexBuffer, nullptr, uint64_t(particles) * 96, __LINE__);
    indexBuffer = QuadIndices(particles, __LINE__);
}

// Sized like the particles, but here the index buffer is the optional one. Without it indexCount
// still reads six per flake.
SnowflakeGeom::SnowflakeGeom(int32_t flakes, bool withIndexBuffer) : flakeCount(flakes)
{
    vertexCount = flakes * 4;
    indexCount = flakes * 6;
    vertexBuffer = MakeBuffer(Kind::Dynamic, gpu::kBindVertexBuffer, nullptr, uint64_t(flakes) * 96, __LINE__);
    if (withIndexBuffer)
        indexBuffer = QuadIndices(flakes, __LINE__);
}

// Same quad scheme with 40 bytes per vertex, hence 160 per bulb.
StringLightGeom::StringLightGeom(int32_t bulbs)
{
    vertexCount = bulbs * 4;
    indexCount = bulbs * 6;
    vertexBuffer = MakeBuffer(Kind::Dynamic, gpu::kBindVertexBuffer, nullptr, uint64_t(bulbs) * 160, __LINE__);
    indexBuffer = QuadIndices(bulbs, __LINE__);
}

MaskRenderGeom::MaskRenderGeom(const void* vertices, int32_t vcount, const uint32_t* indices, int32_t icount)
{
    vertexCount = vcount;
    indexCount = icount;
    vertexBuffer = Vertices(vertices, vcount, 12, __LINE__);
    indexBuffer = Indices(indices, icount, __LINE__);
}

BoxGeom::BoxGeom()
{
    // A cube from -1 to 1, with corner i + 4 directly above corner i. The index order matters: in
    // each triangle the cross product of the first two edges, taken right-handed, points out of
    // the cube, so changing the order would upset face culling.
    static const float corners[8][3] = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1},
                                        {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},  {1, 1, -1}};
    static const uint32_t indices[36] = {0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 3, 2, 0, 2, 1,
                                         4, 5, 6, 4, 6, 7, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    vertexCount = 8;
    indexCount = 36;
    vertexBuffer = Vertices(corners, 8, 12, __LINE__);
    indexBuffer = Indices(indices, 36, __LINE__);
}

PyramidGeom::PyramidGeom()
{
    // The apex is at the origin and the square base at z = 1, reaching from -1 to 1 in x and y.
    // Four side triangles come first, then two for the base, wound outward like the cube.
    static const float points[5][3] = {{0, 0, 0}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}};
    static const uint32_t indices[18] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 4, 3, 1, 3, 2};
    vertexCount = 5;
    indexCount = 18;
    vertexBuffer = Vertices(points, 5, 12, __LINE__);
    indexBuffer = Indices(indices, 18, __LINE__);
}

ScreenQuadGeom::ScreenQuadGeom()
{
    // Position and texture coordinate for each corner, with v = 0 at the top. The corners run top
    // left, top right, bottom left, bottom right, which is triangle strip order and needs no
    // indices; drawn as a plain list, they would give a single triangle.
    static const float quad[4][5] = {{-1, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {-1, -1, 0, 0, 1}, {1, -1, 0, 1, 1}};
    vertexCount = 4;
    vertexBuffer = Vertices(quad, 4, 20, __LINE__);
}
