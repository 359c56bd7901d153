#pragma once

// The core host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<CoreHost>.
#include "core/CoreHost.h"

class FakeCoreHost : public CoreHost
{
public:
};
