// Tree description files come from anyone: any bytes must read into styles a tree can grow from,
// and the growth must stay within its limits. The trees grow to a few hundred branches and a few
// thousand leaves, as the program's sample trees do: within the Parts' ranges a file may ask for
// twenty trunks of thousands of branches each, and growing that costs every branch alike, which
// under the sanitizers would be most of the fuzzer's time and nothing new to look at.
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "plants/HDTreeBuilder.h"
#include "plants/HDTreeSeed.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Above the sample trees' 323 branches and 1960 leaves.
constexpr size_t kFuzzNodes = 500;
constexpr size_t kFuzzLeaves = 4000;

void CheckModel(Model& model)
{
    if (!model.Root() || model.Root()->children.Count() != 3)
        std::abort();
    for (int j = 0; j < 3; ++j)
        for (ModelMesh* mesh : model.Root()->children[j]->meshes) {
            const MeshData& data = *mesh->data;
            for (uint32_t i : data.indices)
                if (i >= data.vertices.size())
                    std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path file = FuzzHome() / "input.hdt";
    WriteFuzzFile(file, data, size);
    auto seed = std::make_shared<HDTreeSeed>(FromNativePath(file.string()));
    seed->Load();
    // The first two styles grow; every style has read within its bounds.
    size_t grown = 0;
    for (const auto& style : seed->Styles) {
        if (style->NumTrunks < 1 || style->NumTrunks > HDTreeStyle::kMaxTrunks)
            std::abort();
        if (grown++ >= 2)
            continue;
        HDTreeBuilder builder(seed, *style);
        builder.NodeLimit = kFuzzNodes;
        builder.LeafLimit = kFuzzLeaves;
        std::shared_ptr<Model> model = builder.BuildModel(60);
        if (!model || builder.LeavesBeforeThinning > kFuzzLeaves || builder.LeafCount > builder.LeavesBeforeThinning)
            std::abort();
        CheckModel(*model);
    }
    return 0;
}
