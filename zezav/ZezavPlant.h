#pragma once

#include "objects/ControlClass.h"
#include "zezav/ZezavPicture.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class ZezavPlant : public ZezavPicture
{
    SODWICK_CONTROL_CLASS(ZezavPlant, ZezavPicture)
public:
    explicit ZezavPlant(const ObjectHandle& handle) : ZezavPicture(handle) {}
};
