#pragma once

#include "objects/Control.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem. An abstract base: its creator makes nothing.
class Effect : public Control
{
    SODWICK_CONTROL_CLASS(Effect, Control)
public:
    explicit Effect(const ObjectHandle& handle) : Control(handle) {}
};
