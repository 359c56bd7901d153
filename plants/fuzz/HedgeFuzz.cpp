// Hedges come from design files of any origin: whatever their keys say, each must read, build
// its body, leaf cards and plan items, and end with finite geometry and bounded card counts.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "plants/Hedge.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckMeshes(const Part& part)
{
    for (ModelMesh* mesh : part.meshes) {
        const MeshData& data = *mesh->data;
        for (uint32_t i : data.indices)
            if (i >= data.vertices.size())
                std::abort();
        for (const MeshVertex& v : data.vertices)
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
                std::abort();
    }
    for (Part* child : part.children)
        CheckMeshes(*child);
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
    Hedge::InitDefaultProps();
    Hedge hedge;
    PersistStream in{std::wstring_view(text)};
    hedge.Load(in);
    hedge.Rebuild();
    if (!std::isfinite(hedge.Radius) || !std::isfinite(hedge.TopHeight))
        std::abort();
    if (Model* model = hedge.GetModel(); model && model->Root()) {
        CheckMeshes(*model->Root());
        // Cards: at most the count of the densest row over the built length.
        for (Part* child : model->Root()->children)
            for (ModelMesh* mesh : child->meshes)
                if (mesh->data->vertices.size() > size_t(3 * Hedge::LeafCount(100.0f, hedge.Length)))
                    std::abort();
    }
    return 0;
}
