#pragma once

// The settings host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<SettingsHost>.
#include "settings/SettingsHost.h"

class FakeSettingsHost : public SettingsHost
{
public:
};
