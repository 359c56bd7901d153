// The core library's tests link it alone: they start with core's fake host set.
#include "core/tests/FakeCoreHost.h"

namespace {

struct CoreTestHosts
{
    FakeCoreHost core;
    CoreTestHosts() { HostSlot<CoreHost>::Exchange(&core); }
};

CoreTestHosts g_coreTestHosts;

} // namespace
