/*
 * Describes to the input assembler how mesh vertices and instance records lie in memory, and packs
 * an instance's info byte. The offsets must agree with MeshInstanceRecord and both strides.
 */
#include "render/shaders/MeshInstance.h"

#include "platform/gpu/GpuTypes.h"

int MeshInstanceInputLayout(gpu::InputElement* elements)
{
    using gpu::Format;
    int n = 0;
    elements[n++] = {"POSITIONU", 0, Format::R32G32B32A32_Float, 0, 0};
    elements[n++] = {"NORMALV", 0, Format::R32G32B32A32_Float, 0, 16};
    elements[n++] = {"TANGENT", 0, Format::R8G8B8A8_Unorm, 0, 32};
    uint32_t offset = 0;
    for (uint32_t row = 0; row < 4; ++row, offset += 16)
        elements[n++] = {"IWORLD", row, Format::R32G32B32A32_Float, 1, offset, true, 1};
    // The offset runs on from the world matrix: the rows start at 64, 76 and 88, which puts INFO
    // at 100, the last four bytes of the 104-byte record.
    for (uint32_t row = 0; row < 3; ++row, offset += 12)
        elements[n++] = {"IWORLDIT", row, Format::R32G32B32_Float, 1, offset, true, 1};
    elements[n++] = {"INFO", 0, Format::R8G8B8A8_Unorm, 1, offset, true, 1};
    return n;
}

uint32_t MeshInfoByte(bool hasObject, uint32_t flags, uint32_t secondFlags, bool dimmed)
{
    if (!hasObject)
        return 64;
    // Flags 0x200002 with second flags 0x202, not dimmed, give 0; an object with neither flag set,
    // dimmed, gives 64 + 16 + 4 = 84.
    uint32_t info = (flags & 0x200000u) && (secondFlags & 0x200u) ? 0 : 64;
    if (dimmed)
        info += 16;
    if (!((flags & 0x2u) && (secondFlags & 0x2u)))
        info += 4;
    return info;
}
