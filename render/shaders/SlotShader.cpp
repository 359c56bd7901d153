/*
 * Fills in three tightly packed vertex elements, 36 bytes in all; the caller's array needs room
 * for three.
 */
#include "render/shaders/SlotShader.h"

#include "platform/gpu/GpuTypes.h"

int MeshInputLayout(gpu::InputElement* elements)
{
    elements[0] = {"POSITIONU", 0, gpu::Format::R32G32B32A32_Float, 0, 0};
    elements[1] = {"NORMALV", 0, gpu::Format::R32G32B32A32_Float, 0, 16};
    elements[2] = {"TANGENT", 0, gpu::Format::R8G8B8A8_Unorm, 0, 32};
    return 3;
}
