#pragma once

#include <atomic>
#include <cstdint>

namespace gpu {

class Device;

// Reference-counted base of every object the layer hands out. The last Release deletes the GL
// object; when that happens on a thread that does not hold the device's context (a worker that
// dropped a buffer), the deletion waits for the device's thread.
class Resource
{
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    uint32_t AddRef() { return ++m_refs; }
    uint32_t Release();
    Device* GetDevice() const { return m_device; }

protected:
    explicit Resource(Device* device) : m_device(device) {}
    virtual ~Resource() = default;
    // Deletes the GL names; runs on a thread where the device's objects can be deleted.
    virtual void DestroyGl() {}

private:
    friend class Device;
    std::atomic<uint32_t> m_refs{1};
    Device* m_device;
};

// Releases and clears a pointer when it is set.
template <class T> void SafeRelease(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

} // namespace gpu
