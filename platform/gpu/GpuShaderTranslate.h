#pragma once

// Private to the GPU layer: SPIR-V to GLSL 450 for one separable GL program.
#include "platform/gpu/GpuShader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gpu {

struct TranslatedShader
{
    std::string glsl;
    std::vector<Shader::SamplerPair> pairs;
    std::vector<Shader::Input> inputs;
};

// Per-stage slot ranges in GL's shared binding spaces: Direct3D binds constant buffers and
// textures per stage, GL has one table for all stages.
uint32_t UniformBindingBase(ShaderStage stage);
uint32_t TextureUnitBase(ShaderStage stage);
constexpr uint32_t kNoSampler = 0xFFFFFFFFu;

// Refuses (kErrInvalidArg, with a log line) a shader whose constant buffers HLSL packed
// differently from std140.
Result TranslateSpirv(ShaderStage stage, const uint32_t* words, size_t count, const char* name,
                      TranslatedShader* out);

} // namespace gpu
