#pragma once

#include "platform/gpu/GpuResource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu {

// A block of bytes: a compiled program (SPIR-V words) as it is cached and loaded.
class Blob : public Resource
{
public:
    static Blob* Create(const void* data, size_t size);
    const uint8_t* Data() const { return m_bytes.data(); }
    uint8_t* Data() { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }

private:
    Blob() : Resource(nullptr) {}
    std::vector<uint8_t> m_bytes;
};

} // namespace gpu
