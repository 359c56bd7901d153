#pragma once

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"

#include <vector>

namespace gpu {

// A vertex layout resolved against one vertex shader's inputs: for each element the attribute
// location it feeds. The context turns it into a vertex array object of its own.
class InputLayout : public Resource
{
public:
    struct Attribute
    {
        uint32_t location;
        Format format;
        uint32_t slot;
        uint32_t offset;
        bool perInstance;
        uint32_t stepRate;
    };
    const std::vector<Attribute>& Attributes() const { return m_attributes; }

private:
    friend class Device;
    friend class Context;
    explicit InputLayout(Device* d) : Resource(d) {}
    void DestroyGl() override;
    std::vector<Attribute> m_attributes;
    unsigned m_vao = 0;
};

} // namespace gpu
