// Decking and wall sections come from design files of any origin: whatever they hold must load
// and build without a crash, and the slab, coping, band and wall built from them hold no NaN.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolWall.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
void DeckWallFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

void DeckWallCheckModel(Model* model)
{
    std::vector<ModelMesh*> meshes;
    if (model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data)
            continue;
        for (const MeshVertex& v : mesh->data->vertices)
            DeckWallFuzzCheck(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                              std::isfinite(v.position.z));
        for (uint32_t i : mesh->data->indices)
            DeckWallFuzzCheck(i < mesh->data->vertices.size());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));

    PoolDecking deck;
    PersistStream deckIn(text);
    deck.Load(deckIn);
    deck.Rebuild();
    deck.Build(true);
    DeckWallFuzzCheck(std::isfinite(deck.GetTopElevation()) && std::isfinite(deck.area));
    DeckWallCheckModel(deck.GetModel());

    PoolWall wall;
    PersistStream wallIn(text);
    wall.Load(wallIn);
    wall.Rebuild();
    DeckWallFuzzCheck(std::isfinite(wall.topHeight));
    DeckWallCheckModel(wall.GetModel());
    return 0;
}
