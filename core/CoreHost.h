#pragma once

// What the bottom layer asks of the program: where its log lines go and the program-wide answers core's utilities need.
#include "core/Host.h"

class CoreHost
{
public:
    static constexpr const char* kLayer = "core";
    virtual ~CoreHost() = default;
};

inline CoreHost& TheCoreHost() { return HostOf<CoreHost>(); }
