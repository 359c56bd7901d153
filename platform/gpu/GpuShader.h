#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

#include <map>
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

    // A storage image of a compute program: its u-register and where its format qualifier
    // stands in the GLSL (the HLSL compiler derives the format from the element type, so a
    // float4 target is always "rgba32f"; the context rewrites it to the bound view's).
    struct Image
    {
        uint32_t slot;
        size_t formatAt;
        size_t formatLength;
    };
    const std::vector<Image>& Images() const { return m_images; }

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
    std::vector<Image> m_images;
    // Programs with the image formats rewritten, by the formats' names joined with ",".
    std::map<std::string, unsigned> m_variants;
};

} // namespace gpu
