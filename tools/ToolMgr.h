#pragma once

#include "objects/Control.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ToolMgr : public Control
{
    SODWICK_CONTROL_CLASS(ToolMgr, Control)
public:
    explicit ToolMgr(const ObjectHandle& handle) : Control(handle) {}
};
