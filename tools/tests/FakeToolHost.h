#pragma once

// The tools host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<ToolHost>.
#include "tools/ToolHost.h"

class FakeToolHost : public ToolHost
{
public:
};
