#pragma once

#include "platform/gpu/GpuResource.h"

namespace gpu {

// An event query: ended in the command stream, it reports when the GPU has passed that point.
// An occlusion query counts the samples that passed the depth test between Begin and End.
class Query : public Resource
{
private:
    friend class Device;
    friend class Context;
    explicit Query(Device* d) : Resource(d) {}
    void DestroyGl() override;
    void* m_sync = nullptr; // GLsync
    unsigned m_occlusion = 0; // GL query name; 0 for an event query
};

} // namespace gpu
