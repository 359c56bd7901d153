#include "core/Host.h"

#include "core/Log.h"

#include <cstdio>
#include <cstdlib>

void HostNotSet(const char* layer)
{
    // Through the log when it can still be written, and always where a developer starting the
    // program sees it.
    std::fprintf(stderr, "The %s layer asked the program before start-up set its host\n", layer);
    Log("The %s layer asked the program before start-up set its host", layer);
    std::abort();
}
