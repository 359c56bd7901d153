// Any bytes handed over as a drawing read or fail cleanly, and never keep more than the limits.
#include "platform/cad/CadDrawing.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CadDrawing drawing;
    if (drawing.Read(data, size)) {
        size_t entities = drawing.entities.size(), vertices = 0;
        for (const CadEntity& e : drawing.entities)
            vertices += e.points.size();
        for (const CadBlock& b : drawing.blocks) {
            entities += b.entities.size();
            for (const CadEntity& e : b.entities)
                vertices += e.points.size();
        }
        if (entities > CadDrawing::kMaxEntities || vertices > CadDrawing::kMaxVertices + CadDrawing::kMaxEntities)
            std::abort();
    } else if (drawing.Error().empty() || !drawing.entities.empty() || !drawing.layers.empty()) {
        std::abort();
    }
    return 0;
}
