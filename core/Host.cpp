#include "core/Host.h"

#include "core/CoreHost.h"
#include "core/Log.h"

#include <cstdio>
#include <cstdlib>

void HostNotSet(const char* layer)
{
    // Always where a developer starting the program sees it, and in the program's log when its
    // host can still take the line (without a core host the log goes to standard error anyway).
    std::fprintf(stderr, "The %s layer asked the program before start-up set its host\n", layer);
    if (HostSlot<CoreHost>::IsSet())
        Log("The %s layer asked the program before start-up set its host", layer);
    std::abort();
}
