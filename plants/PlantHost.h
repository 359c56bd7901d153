#pragma once

// What plants ask of the program beyond the design: the render from straight above that a
// plant's own plan symbol is made of.
#include "core/Host.h"

#include <cstdint>
#include <string>
#include <vector>

class PlantInstance;

class PlantHost
{
public:
    static constexpr const char* kLayer = "plants";
    virtual ~PlantHost() = default;

    // The plant's model seen from straight above, as RGBA8 pixels (side x side); false while
    // nothing can be rendered, and the default symbol then stands in.
    virtual bool RenderTopView(const PlantInstance& instance, uint32_t side, std::vector<uint32_t>& pixels) = 0;
    // The folder grown high-detail trees are cached in, ending with a backslash.
    virtual std::wstring TreeCacheFolder() = 0;
};

inline PlantHost& ThePlantHost() { return HostOf<PlantHost>(); }
