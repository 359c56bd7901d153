#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class Column : public Accessory
{
    SODWICK_CONTROL_CLASS(Column, Accessory)
public:
    explicit Column(const ObjectHandle& handle) : Accessory(handle) {}
};
