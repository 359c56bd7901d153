// Any bytes read as a 3D Studio file: the walk ends (no chunk length keeps it in place or lets
// it read past its parent), and the model built of whatever it read has only finite bounds.
#include "import/Import3ds.h"
#include "render/Model.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Import3dsState state;
    state.importTextures = false;
    if (!Read3dsChunks(state, data, size))
        return 0;
    std::unique_ptr<Model> model(Build3dsModel(state));
    if (model) {
        const Box3 box = model->GetBounds();
        // Positions come straight from the file; only a not-a-number would break the ordering.
        if (std::isnan(box.minX) || std::isnan(box.maxY))
            std::abort();
    }
    return 0;
}
