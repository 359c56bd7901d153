#pragma once

// Rock border models made in memory for the rock tests: three pieces at known keys, handed out
// by a design host that records which files were asked for.
#include "core/MeshVertex.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rockfixture {

inline constexpr const wchar_t* kRough = L"data\\rock\\rockborder\\rock border1.bfm";
inline constexpr const wchar_t* kSmooth = L"data\\rock\\rockborder\\rock border2.bfm";

// One slanted quad 20 wide about the key, rising to the piece's own height, so that each rock
// of the merged mesh is four vertices whose mean x is where it stands and whose top says which
// piece it is.
inline ModelMesh* PieceMesh(float key, float height)
{
    std::vector<MeshVertex> v(4);
    v[0].position = {key - 10, 0, -5};
    v[1].position = {key + 10, 0, -5};
    v[2].position = {key + 10, height, 5};
    v[3].position = {key - 10, height, 5};
    for (MeshVertex& corner : v)
        corner.normal = {0, 0.7071f, -0.7071f};
    Material material;
    return CreateModelMesh(material, {0, 1, 2, 0, 2, 3}, v, true);
}

// Pieces rock1..rock3 at keys 10, 30, 50 (the model starts at x 0) plus a part named otherwise
// inside the same span, which is no rock.
inline std::unique_ptr<Model> RockModel(bool loaded, bool withPieces = true)
{
    auto model = std::make_unique<Model>(L"fixture");
    model->ResetParts();
    if (withPieces) {
        const float heights[3] = {5, 6, 7};
        // Out of x order in the tree: the walk follows the keys, not the file order.
        const int order[3] = {2, 0, 1};
        for (int i : order) {
            auto* piece = new Part(L"Rock" + std::to_wstring(i + 1), model.get());
            piece->AddMeshes({PieceMesh(10.0f + 20.0f * float(i), heights[i])});
            model->Root()->AddChild(piece);
        }
        auto* stone = new Part(L"stone", model.get());
        stone->AddMeshes({PieceMesh(30.0f, 40.0f)});
        model->Root()->AddChild(stone);
    }
    if (loaded)
        model->flags |= Model::Loaded;
    else
        model->flags &= ~uint32_t(Model::Loaded);
    model->MarkChanged();
    return model;
}

// Rock models by path; records the paths asked for.
struct RockFiles : FakeDesignHost
{
    std::map<std::wstring, std::unique_ptr<Model>> files;
    std::vector<std::wstring> asked;
    std::vector<std::unique_ptr<Model>> handed;
    Model* LoadModelCopy(const std::wstring& path) override
    {
        asked.push_back(path);
        auto found = files.find(path);
        if (found == files.end()) {
            handed.push_back(RockModel(false, false));
            return handed.back().get();
        }
        return found->second.get();
    }
};


} // namespace rockfixture
