#pragma once

// The instanced form of the mesh draws: the vertex layout of both streams, the per-instance
// record and the info byte every instance carries to the G-buffer.
#include <cstdint>

namespace gpu {
struct InputElement;
}

constexpr uint32_t kMeshVertexStride = 36;
constexpr uint32_t kMeshInstanceStride = 104;

// One instance: the transposed world matrix, the rows of its 3x3 inverse (for normals) and the
// info byte in the low 8 bits.
struct MeshInstanceRecord
{
    float world[16];
    float inverseRows[9];
    uint32_t info;
};
static_assert(sizeof(MeshInstanceRecord) == kMeshInstanceStride);

// "POSITIONU", "NORMALV", "TANGENT" of stream 0 per vertex; "IWORLD" 0 to 3, "IWORLDIT" 0 to 2 and
// "INFO" of stream 1 per instance: 11 elements.
int MeshInstanceInputLayout(gpu::InputElement* elements);

// 64 without an object; with one 0 for an object flagged 0x200000 whose second flags hold 0x200,
// else 64; 16 more while objects draw dimmed; 4 more unless both flag words hold 0x2.
uint32_t MeshInfoByte(bool hasObject, uint32_t flags, uint32_t secondFlags, bool dimmed);
