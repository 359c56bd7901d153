#pragma once

// What the design document asks of the main window, the view and the tools around it.
#include "core/Host.h"

class DocumentHost
{
public:
    static constexpr const char* kLayer = "document";
    virtual ~DocumentHost() = default;
};

inline DocumentHost& TheDocumentHost() { return HostOf<DocumentHost>(); }
