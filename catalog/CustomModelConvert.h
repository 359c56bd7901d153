#pragma once

// Turning the selected objects into one custom model: their models are merged into the new
// object's own, which replaces them in one undoable step and stands where they stood.
#include <vector>

class CustomModel;
class Model;
class Scene;

// The triangles of the models of the selected objects; the models when asked for.
long long CountSelectedModelTriangles(Scene& scene, std::vector<Model*>* models = nullptr);
// Fills the new object from the selection, records the replacement as command 1056 and places
// the model; false (the object not used) when the selection has no geometry.
bool ConvertSelectionToCustomModel(Scene& scene, CustomModel* model);
