#pragma once

// What a render gathers from the design's objects: their models, and the water elements that
// draw with them (Object::CollectRenderSources).
#include <vector>

class Model;
class WaterList;

struct RenderSources
{
    std::vector<Model*> models;
    std::vector<WaterList*> water;
};
