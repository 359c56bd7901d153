#pragma once

#include "objects/ControlClass.h"
#include "plan/objects/CadText.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavText : public CadText
{
    SODWICK_CONTROL_CLASS(ZezavText, CadText)
public:
    explicit ZezavText(const ObjectHandle& handle) : CadText(handle) {}
};
