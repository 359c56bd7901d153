#pragma once

#include "core/Mat4.h"

#include <string>
#include <vector>

class Part;

// One bone of a skinned part: the name of the part that moves it, and that part once resolved.
struct BoneRef
{
    std::wstring name;
    Part* part = nullptr;
};

// The bones of a part's skinned meshes. matrices[0] is the identity; matrices[k] belongs to
// bones[k - 1]. Skin data indexes matrices.
struct PartSkin
{
    // Bone matrices one part may have: the shaders hold no more.
    static constexpr int kMaxMatrices = 120;

    std::vector<BoneRef> bones;
    std::vector<Mat4> matrices;

    explicit PartSkin(std::vector<std::wstring> names = {})
    {
        for (std::wstring& n : names)
            bones.push_back({std::move(n), nullptr});
        matrices.assign(bones.size() + 1, kIdentityMatrix);
    }
};
