#include "render/shaders/ShaderSlot.h"

#include "render/shaders/ShaderList.h"

namespace {
#define SODWICK_SLOT_ROW(slot, cls, kind, input, source, compute, name, includes, defines, flags,  \
                         bytes, ds, blend, mask, first, last)                                      \
    {slot,                                                                                         \
     #cls,                                                                                         \
     ShaderSlotKind::kind,                                                                         \
     ShaderVertexInput::input,                                                                     \
     L"" source,                                                                                   \
     L"" compute,                                                                                  \
     L"" name,                                                                                     \
     includes,                                                                                     \
     defines,                                                                                      \
     flags,                                                                                        \
     bytes,                                                                                        \
     DepthStencilPreset::ds,                                                                       \
     BlendPreset::blend,                                                                           \
     mask,                                                                                         \
     first,                                                                                        \
     last},
const ShaderSlot kRows[] = {SODWICK_SHADER_TABLE(SODWICK_SLOT_ROW)};
#undef SODWICK_SLOT_ROW
static_assert(sizeof kRows / sizeof kRows[0] == kShaderSlotCount, "one row per slot");

const int kCreationOrder[kShaderSlotCount] = {
    83,  84,  82,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  102,
    100, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115, 114, 116, 117, 118, 119,
    120, 5,   0,   151, 126, 2,   121, 6,   17,  8,   122, 9,   25,  27,  24,  26,  22,  15,  23,
    10,  11,  12,  14,  7,   128, 129, 130, 131, 59,  124, 70,  57,  164, 165, 58,  160, 161, 30,
    45,  19,  56,  43,  44,  61,  31,  54,  67,  132, 133, 134, 146, 148, 149, 150, 65,  62,  66,
    63,  64,  4,   162, 163, 68,  69,  73,  75,  71,  72,  76,  74,  80,  81,  127, 1,   3,   48,
    140, 50,  49,  135, 52,  136, 137, 138, 53,  79,  77,  78,  46,  47,  51,  139, 141, 144, 145,
    123, 147, 29,  142, 143, 32,  33,  34,  35,  36,  37,  40,  38,  39,  13,  41,  18,  20,  21,
    125, 60,  152, 153, 154, 155, 16,  156, 157, 158, 159, 42,  28,  55,
};
} // namespace

const ShaderSlot* GetShaderSlot(int slot)
{
    return slot >= 0 && slot < kShaderSlotCount ? &kRows[slot] : nullptr;
}

const int* ShaderCreationOrder()
{
    return kCreationOrder;
}
