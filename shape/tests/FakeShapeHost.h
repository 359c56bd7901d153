#pragma once

// The shape host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<ShapeHost>.
#include "shape/ShapeHost.h"

class FakeShapeHost : public ShapeHost
{
public:
};
