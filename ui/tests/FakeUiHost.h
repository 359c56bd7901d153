#pragma once

// The ui host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<UiHost>.
#include "ui/UiHost.h"

class FakeUiHost : public UiHost
{
public:
};
