#pragma once

// The places of a model where effects attach: its parts named "fx_<definition>", each
// with the centre of its first mesh and the normal of that mesh's first triangle, both under the
// part's matrix in the model's part tree.
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

class Model;
class Part;

struct ModelPartEffect
{
    std::wstring name; // the part name without "fx_"
    Vec3 position;
    Vec3 normal;
    Part* part;
    Mat4 matrix;
};

void CollectEffectParts(Model& model, std::vector<ModelPartEffect>& out);
// The water features' marker walk: the same parts, each with at least three vertices.
inline void AttachModelPartEffects(Model& model, std::vector<ModelPartEffect>& out) { CollectEffectParts(model, out); }
