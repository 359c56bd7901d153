#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. Regions sculpt the terrain in their update order and draw over each other
// in their render order; each keeps its place in both.
class Region : public Object
{
    SODWICK_CONTROL_CLASS(Region, Object)
public:
    static constexpr uint32_t kRenderClass = 0x02000000;
    static constexpr uint32_t kUpdateClass = 0x04000000;

    explicit Region(const ObjectHandle& handle) : Object(handle) {}

    uint32_t GetRenderPriority() const override { return m_renderPriority; }
    void SetRenderPriority(uint32_t priority) override { m_renderPriority = priority; }
    uint32_t GetUpdatePriority() const override { return m_updatePriority; }
    void SetUpdatePriority(uint32_t priority) override { m_updatePriority = priority; }

private:
    uint32_t m_renderPriority = kRenderClass;
    uint32_t m_updatePriority = kUpdateClass;
};
