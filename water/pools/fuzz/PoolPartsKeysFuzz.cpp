// Seat, stairs, pool water and pool accessory sections come from design files of any origin:
// whatever they hold must load and build in bounded time, and the meshes built from them must
// hold no NaN and no index past their vertices.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "water/pools/PoolAccessory.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolWater.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
void PoolPartsFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

void PoolPartsCheckModel(const Model* model)
{
    std::vector<ModelMesh*> meshes;
    if (model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data)
            continue;
        for (const MeshVertex& v : mesh->data->vertices)
            PoolPartsFuzzCheck(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                               std::isfinite(v.position.z));
        for (uint32_t i : mesh->data->indices)
            PoolPartsFuzzCheck(i < mesh->data->vertices.size());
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
    {
        PoolSeat seat;
        PersistStream in(text);
        seat.Load(in);
        seat.Rebuild();
        PoolPartsCheckModel(seat.GetModel());
    }
    {
        PoolStairs stairs;
        PersistStream in(text);
        stairs.Load(in);
        stairs.Rebuild();
        PoolPartsCheckModel(stairs.GetModel());
    }
    {
        PoolWater water;
        PersistStream in(text);
        water.Load(in);
        water.Rebuild();
        PoolPartsFuzzCheck(water.WaterEffectInUse() >= 0 && water.WaterEffectInUse() <= PoolWater::kMaxWaterEffect);
    }
    {
        PoolAccessory accessory;
        PersistStream in(text);
        accessory.Load(in);
        accessory.Rebuild();
    }
    return 0;
}
