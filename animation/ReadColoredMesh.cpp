/*
 * Turns one record of the stream into a mesh, checking each piece before going on. The geometry is
 * read into a temporary mesh, the tail is measured and skipped, and only then is the moved mesh
 * made and given its material. A failure does not rewind the stream.
 */
#include "animation/ReadColoredMesh.h"

#include "core/LittleEndian.h"
#include "core/Mat4.h"
#include "document/DataStream.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <cstring>
#include <memory>

namespace {
constexpr uint32_t kColoredMeshMagic = 0x15891223u;
constexpr uint32_t kColoredMeshVersion = 101;
constexpr uint32_t kGeometryVersion = 104;
constexpr int32_t kColoredMeshType = 5;
constexpr int32_t kColoredMeshShader = 90;

struct MeshDeleter
{
    void operator()(ModelMesh* mesh) const { DeleteModelMesh(mesh); }
};
} // namespace

ModelMesh* ReadColoredMesh(DataStream& stream)
{
    uint8_t head[48];
    if (stream.Read(head, sizeof head) != sizeof head || LittleU32(head) != kColoredMeshMagic ||
        LittleU32(head + 4) != kColoredMeshVersion)
        return nullptr;
    const uint32_t entries = LittleU32(head + 16);
    const uint8_t* colour = head + 20;
    const Vec3 translation{LittleF32(head + 36), LittleF32(head + 40), LittleF32(head + 44)};

    // Freed through DeleteModelMesh on each way out, success included, since the caller gets the
    // separate mesh from Transformed.
    std::unique_ptr<ModelMesh, MeshDeleter> temporary(new ModelMesh());
    if (!temporary->Read(stream, kGeometryVersion, 0, 0, false, nullptr, true) || !temporary->data)
        return nullptr;
    uint8_t word[4];
    if (stream.Read(word, 4) != 4 || LittleU32(word) != uint32_t(temporary->data->VertexCount()))
        return nullptr;
    // What follows is skipped, but a record whose counts reach past the stream is no record.
    const uint64_t skip = uint64_t(temporary->data->VertexCount()) * 4 + uint64_t(entries) * 12;
    // The sum is 64-bit because a large entry count times 12 would wrap in 32 bits. Testing at >
    // size first keeps size - at from wrapping.
    const uint64_t size = stream.GetSize(), at = stream.Tell();
    if (at > size || skip > size - at)
        return nullptr;
    stream.Seek(at + skip);

    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, translation.x, translation.y, translation.z);
    ModelMesh* result = temporary->Transformed(move, nullptr, false);
    if (!result)
        return nullptr;
    const float rgba[4] = {colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f};
    result->material = Material(rgba, nullptr, kColoredMeshType, kColoredMeshShader, false);
    return result;
}
