#pragma once

// A face triangle or an image quad of the entity list being converted, in the Y-up frame.
#include "core/MeshVertex.h"

#include <cstdint>
#include <vector>

namespace modelbridge {

struct FacePolygon
{
    std::vector<MeshVertex> vertices;
    int32_t material = 0;
};

} // namespace modelbridge
