#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

#include <string>
#include <vector>

namespace gpu {

// One shader stage made from SPIR-V: a separable GL program, with what binding it needs.
class Shader : public Resource
{
public:
    // A sampled texture: HLSL register t<texture> read through s<sampler>, bound to a GL unit.
    struct SamplerPair
    {
        uint32_t unit;
        uint32_t textureSlot;
        uint32_t samplerSlot;
    };
    // A vertex input: semantic name without its index, the index, and its location.
    struct Input
    {
        std::string semantic;
        uint32_t index;
        uint32_t location;
    };

    ShaderStage Stage() const { return m_stage; }
    const std::vector<SamplerPair>& SamplerPairs() const { return m_pairs; }
    const std::vector<Input>& Inputs() const { return m_inputs; }
    // The GLSL the SPIR-V became; for diagnostics.
    const std::string& Glsl() const { return m_glsl; }

private:
    friend class Device;
    friend class Context;
    Shader(Device* d, ShaderStage s) : Resource(d), m_stage(s) {}
    void DestroyGl() override;
    ShaderStage m_stage;
    unsigned m_program = 0;
    std::vector<SamplerPair> m_pairs;
    std::vector<Input> m_inputs;
    std::string m_glsl;
};

} // namespace gpu
