#pragma once

// Values of the GPU layer: result codes, pixel formats and the descriptions objects are created
// from. Numbers follow the Direct3D/DXGI values the renderer stores and logs (format 28 is
// RGBA8, 0x887A0005 a lost device), so stored data and log lines keep their meaning.
#include <cstdint>

namespace gpu {

// The layer's objects, for headers that only pass them around.
class Device;
class Context;
class Resource;
class Blob;
class Buffer;
class Texture2D;
class TextureView;
class SamplerState;
class RasterizerState;
class DepthStencilState;
class BlendState;
class Shader;
class InputLayout;
class Query;

// Negative is failure, as with the results the renderer checks.
using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kFalse = 1; // success, "not yet" (a fence still pending)
constexpr Result kErrFail = static_cast<Result>(0x80004005u);
constexpr Result kErrOutOfMemory = static_cast<Result>(0x8007000Eu);
constexpr Result kErrInvalidArg = static_cast<Result>(0x80070057u);
constexpr Result kErrInvalidCall = static_cast<Result>(0x887A0001u);
constexpr Result kErrNotFound = static_cast<Result>(0x887A0002u);
constexpr Result kErrDeviceRemoved = static_cast<Result>(0x887A0005u);
constexpr Result kErrDeviceHung = static_cast<Result>(0x887A0006u);
constexpr Result kErrDeviceReset = static_cast<Result>(0x887A0007u);
constexpr Result kErrDriverInternal = static_cast<Result>(0x887A0020u);

inline bool Failed(Result r) { return r < 0; }
// The layer's one-line description of a code, or null when it has none.
const char* ResultText(Result r);

enum class Format : uint32_t {
    Unknown = 0,
    R32G32B32A32_Float = 2,
    R32G32B32_Float = 6,
    R16G16B16A16_Float = 10,
    R32G32_Float = 16,
    R10G10B10A2_Unorm = 24,
    R11G11B10_Float = 26,
    R8G8B8A8_Unorm = 28,
    R8G8B8A8_Unorm_Srgb = 29,
    R8G8B8A8_Uint = 30,
    R16G16_Float = 34,
    R32_Typeless = 39,
    D32_Float = 40,
    R32_Float = 41,
    R32_Uint = 42,
    R24G8_Typeless = 44,
    D24_Unorm_S8_Uint = 45,
    R24_Unorm_X8_Typeless = 46,
    R16_Typeless = 53,
    R16_Float = 54,
    D16_Unorm = 55,
    R16_Unorm = 56,
    R16_Uint = 57,
    R8_Unorm = 61,
    BC1_Unorm = 71,
    BC1_Unorm_Srgb = 72,
    BC2_Unorm = 74,
    BC2_Unorm_Srgb = 75,
    BC3_Unorm = 77,
    BC3_Unorm_Srgb = 78,
    BC4_Unorm = 80,
    BC5_Unorm = 83,
    B8G8R8A8_Unorm = 87,
    B8G8R8A8_Unorm_Srgb = 91,
};
uint32_t FormatBytes(Format f); // bytes per pixel or element; 0 when unknown

enum class Usage : uint32_t { Default = 0, Immutable = 1, Dynamic = 2, Staging = 3 };

constexpr uint32_t kBindVertexBuffer = 0x1;
constexpr uint32_t kBindIndexBuffer = 0x2;
constexpr uint32_t kBindConstantBuffer = 0x4;
constexpr uint32_t kBindShaderResource = 0x8;
constexpr uint32_t kBindRenderTarget = 0x20;
constexpr uint32_t kBindDepthStencil = 0x40;
constexpr uint32_t kBindUnorderedAccess = 0x80;
constexpr uint32_t kCpuWrite = 0x10000;
constexpr uint32_t kCpuRead = 0x20000;
// Misc flag: six array items per cube.
constexpr uint32_t kMiscTextureCube = 0x4;
// Misc flags of buffers.
constexpr uint32_t kMiscDrawIndirectArgs = 0x10;
constexpr uint32_t kMiscBufferStructured = 0x40;

// The pixels of one level of one array item: rows rowPitch bytes apart (rows of 4x4 blocks for
// block-compressed formats), slicePitch bytes in all.
struct SubresourceData
{
    const void* data = nullptr;
    uint32_t rowPitch = 0;
    uint32_t slicePitch = 0;
};

struct BufferDesc
{
    uint32_t byteWidth = 0;
    Usage usage = Usage::Default;
    uint32_t bindFlags = 0;
    uint32_t cpuAccess = 0;
    // kMiscBufferStructured: records of structureStride bytes, read by programs as structured
    // buffers; with unordered access such a buffer also carries a hidden counter (Direct3D's
    // append and counter views). kMiscDrawIndirectArgs: arguments of indirect draws.
    uint32_t miscFlags = 0;
    uint32_t structureStride = 0;
};

struct TextureDesc
{
    uint32_t width = 0, height = 0;
    uint32_t mipLevels = 1;
    uint32_t arraySize = 1;
    Format format = Format::Unknown;
    uint32_t samples = 1;
    Usage usage = Usage::Default;
    uint32_t bindFlags = 0;
    uint32_t cpuAccess = 0;
    uint32_t miscFlags = 0;
};

enum class Filter : uint32_t { Point, Linear, Anisotropic, ComparisonLinear };
enum class AddressMode : uint32_t { Wrap, Clamp, Border, Mirror };
enum class Comparison : uint32_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

struct SamplerDesc
{
    Filter filter = Filter::Linear;
    AddressMode addressU = AddressMode::Wrap, addressV = AddressMode::Wrap, addressW = AddressMode::Wrap;
    float mipLodBias = 0;
    uint32_t maxAnisotropy = 0;
    Comparison comparison = Comparison::Never;
    float border[4] = {0, 0, 0, 0};
    float minLod = 0;
    float maxLod = 3.402823466e+38f;
};

enum class FillMode : uint32_t { Solid, Wireframe };
enum class CullMode : uint32_t { None, Front, Back };

struct RasterizerDesc
{
    FillMode fill = FillMode::Solid;
    CullMode cull = CullMode::Back;
    bool frontCounterClockwise = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0;
    float slopeScaledDepthBias = 0;
    bool depthClip = true;
    bool scissor = false;
    bool multisample = false;
    bool antialiasedLines = false;
};

enum class StencilOp : uint32_t { Keep, Zero, Replace, IncrementSat, DecrementSat, Invert, Increment, Decrement };

struct DepthStencilDesc
{
    bool depthEnable = true;
    bool depthWrite = true;
    Comparison depthFunc = Comparison::Less;
    bool stencilEnable = false;
    // One set of stencil operations for both faces.
    Comparison stencilFunc = Comparison::Always;
    uint8_t stencilReadMask = 0xFF, stencilWriteMask = 0xFF;
    StencilOp stencilFail = StencilOp::Keep, stencilDepthFail = StencilOp::Keep, stencilPass = StencilOp::Keep;
};

enum class Blend : uint32_t { Zero, One, SrcAlpha, InvSrcAlpha, SrcColor, InvSrcColor, DestAlpha, InvDestAlpha, DestColor, InvDestColor };
enum class BlendOp : uint32_t { Add, Subtract, RevSubtract, Min, Max };

struct BlendDesc
{
    bool enable = false;
    Blend src = Blend::One, dest = Blend::Zero;
    BlendOp op = BlendOp::Add;
    Blend srcAlpha = Blend::One, destAlpha = Blend::Zero;
    BlendOp opAlpha = BlendOp::Add;
    uint8_t writeMask = 0xF;
    // Render targets that blend (bit per target); the others write unblended.
    uint8_t blendTargets = 0xFF;
    // Render targets written (bit per target, with writeMask's channels); the others keep
    // what they hold.
    uint8_t writeTargets = 0xFF;
};

// One attribute of a vertex layout, matched to the vertex shader by semantic name and index.
struct InputElement
{
    const char* semantic;
    uint32_t semanticIndex;
    Format format;
    uint32_t slot;
    uint32_t offset;
    bool perInstance = false;
    uint32_t stepRate = 0;
};

enum class ShaderStage : uint32_t { Vertex, Pixel, Compute };
enum class Topology : uint32_t { TriangleList, TriangleStrip, LineList, LineStrip, PointList };
enum class MapKind : uint32_t { Read, Write, WriteDiscard, WriteNoOverwrite };

struct Viewport
{
    float left, top, width, height, minDepth, maxDepth;
};

struct Mapped
{
    void* data = nullptr;
    uint32_t rowPitch = 0;
};

} // namespace gpu
