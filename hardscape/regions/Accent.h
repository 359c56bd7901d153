#pragma once

#include "objects/ControlClass.h"
#include "core/OwnedPtrList.h"
#include "objects/Object.h"
#include "render/ModelMesh.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class Accent : public Object
{
    SODWICK_CONTROL_CLASS(Accent, Object)
public:
    explicit Accent(const ObjectHandle& handle) : Object(handle) {}

    // Accents keep one render priority each within their class.
    uint32_t GetRenderPriority() const override { return m_renderPriority; }
    void SetRenderPriority(uint32_t priority) override { m_renderPriority = priority; }
    uint32_t GetUpdatePriority() const override { return 0x17000000; }
    // Queues one host's meshes of this accent for drawing; nothing while the accent is hidden.
    virtual void DrawLink(const OwnedPtrList<ModelMesh>& /*meshes*/, const Material* /*planMaterial*/,
                          float /*height*/)
    {
        if (!HasState(StateHidden))
            ++linkDraws;
    }
    int linkDraws = 0;

private:
    uint32_t m_renderPriority = 0x03000000;
};
