// Pool sections come from design files of any origin: whatever they hold must load and build
// without a crash, and the shell, floor and water built from them must hold no NaN.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "water/pools/Pool.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
void FuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckMeshes(const std::vector<ModelMesh*>& meshes)
{
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data)
            continue;
        for (const MeshVertex& v : mesh->data->vertices)
            FuzzCheck(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        for (uint32_t i : mesh->data->indices)
            FuzzCheck(i < mesh->data->vertices.size());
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

    Pool pool;
    PersistStream in(text);
    pool.Load(in);
    pool.Rebuild();
    pool.BuildGeometry({});
    std::vector<ModelMesh*> meshes;
    if (Model* model = pool.GetModel(); model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);
    CheckMeshes(meshes);
    CheckMeshes(pool.waterSurfaceMeshes);
    return 0;
}
