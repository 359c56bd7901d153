#pragma once

// Makes the controls of one class for the registry.
#include "retoucher/Control.h"

#include <memory>
#include <string>

namespace retoucher {

class ControlCreator
{
public:
    virtual ~ControlCreator() = default;
    // The new control, or null when the class makes none.
    virtual std::unique_ptr<Control> Create(ObjectHandle handle) = 0;
    virtual int GetClassId() const = 0;
    virtual const std::wstring& GetClassName() const = 0;
    // Per-class set-up once at start.
    virtual void InitClass() {}
};

} // namespace retoucher
