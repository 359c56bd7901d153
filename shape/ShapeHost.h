#pragma once

// What outlines and snapping ask of the program: the view they measure in, the objects they snap to.
#include "core/Host.h"

class ShapeHost
{
public:
    static constexpr const char* kLayer = "shape";
    virtual ~ShapeHost() = default;
};

inline ShapeHost& TheShapeHost() { return HostOf<ShapeHost>(); }
