#pragma once

// The record of one row of the shader table (render/shaders/ShaderList.h).
#include <cstdint>

constexpr int kShaderSlotCount = 166;

enum ShaderSlotFlags : uint32_t
{
    kSlotDx11 = 0x1,        // vs_5_0 and ps_5_0; programs only on a Direct3D 11 class device
    kSlotNotLoaded = 0x2,   // constructed but never loaded
    kSlotMaskDx11 = 0x4,    // the purpose mask applies only on a Direct3D 11 class device
    kSlotSecondPixel = 0x8, // a second pixel program of entry "PS2"
    kSlotCompute = 0x10,    // a compute program of entry "CS" from the compute source
};

enum class ShaderSlotKind : uint8_t
{
    Own,
    Plain,
    Child,
    PlanChild,
    Parent
};
enum class ShaderVertexInput : uint8_t
{
    Screen,
    Mesh
};

enum class DepthStencilPreset : uint8_t
{
    Default, // none created: the device's default state
    Off,
    GBuffer,
    TestLe,
    TestLeWrite,
    TestLt,
    TestLtWrite,
    SkyStencil,
    StencilClear,
    StencilDecrement,
    StencilLe, // no depth; only where the stencil is the reference or more
    AccentStencil, // depth test without write, only where the stencil equals the reference
    TestLtStencilLe, // depth test (less) without write, only where the stencil is the reference or more
};

enum class BlendPreset : uint8_t
{
    Default, // none created: the device's default state
    Opaque,
    OpaqueX5,
    CoverageX5,
    NoWrite,
    Alpha,
    AlphaKeep,
    Additive,
    AdditiveAll,
    Multiply,
    InverseMultiply,
    Ripple,
    Darken,
    GreenAlpha,
    AlphaOnly,
    RedOnly,
    // Of the G-buffer (linear depth, colour, normal, material A, material B): colour, normal
    // and material A alpha-blended, the others kept.
    HairAlpha,
    // Of the G-buffer: colour alpha-blended, the others written unblended.
    FurAlpha,
};

struct ShaderSlot
{
    int slot;
    const char* className;
    ShaderSlotKind kind;
    ShaderVertexInput vertexInput;
    const wchar_t* source;
    const wchar_t* computeSource;
    const wchar_t* name;  // empty: the source's file name
    const char* includes; // ";"-separated files of data/shader
    const char* defines;  // "name=value;..."
    uint32_t flags;
    uint32_t constantBytes;
    DepthStencilPreset depthStencil;
    BlendPreset blend;
    uint32_t purposeMask;
    int firstChild, lastChild; // parents: their children's slots; -1 otherwise
};

// The row of a slot; null outside 0..165.
const ShaderSlot* GetShaderSlot(int slot);
// The order in which the table builder creates the slots (children before their parents).
const int* ShaderCreationOrder();
