#pragma once

// Until the high-detail tree generator arrives, a tree description (".hdt") is grown as a simple
// tree: a tapering trunk in its bark picture under a round crown in its foliage picture, sized by
// the trunk and bough lengths of the styles chosen for the age and season. The proportions follow
// the description; the plant scales the model to its age as it does every model.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;

// What the simple tree reads of one style of a description.
struct SimpleTreeStyle
{
    float age = 60;
    uint32_t seasons = 0;
    float trunkLength = 240;
    float trunkScale = 100; // percent
    float trunkDiameter = 8;
    float boughLength = 120;
    std::wstring bark;
    std::wstring foliage;
    bool foliageEnabled = false;
};

// The styles of a description file in file order; false when it cannot be opened or is of a
// version before 103 (then the list is empty).
bool ReadSimpleTreeStyles(const std::wstring& path, std::vector<SimpleTreeStyle>& styles);
// The styles for an age (months) and season bits, blended; false when none has a shared season.
bool PickSimpleTreeStyle(const std::vector<SimpleTreeStyle>& styles, float age, uint32_t seasons,
                         SimpleTreeStyle& picked);
// The model of a style: trunk and crown meshes on the root; never null.
std::shared_ptr<Model> GrowSimpleTree(const SimpleTreeStyle& style, const std::wstring& name);
