#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

// The north arrow, one per design. Registered under its fixed class id from the start; its
// behaviour and default table arrive with its subsystem.
class Compass : public Object
{
    SODWICK_CONTROL_CLASS(Compass, Object)
public:
    explicit Compass(const ObjectHandle& handle) : Object(handle) {}

    uint32_t GetRenderPriority() const override { return 0x14000000; }
};
