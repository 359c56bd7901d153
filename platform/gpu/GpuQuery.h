#pragma once

#include "platform/gpu/GpuResource.h"

namespace gpu {

// An event query: ended in the command stream, it reports when the GPU has passed that point.
class Query : public Resource
{
private:
    friend class Device;
    friend class Context;
    explicit Query(Device* d) : Resource(d) {}
    void DestroyGl() override;
    void* m_sync = nullptr; // GLsync
};

} // namespace gpu
