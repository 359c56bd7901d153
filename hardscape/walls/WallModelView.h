#pragma once

// The drawing both the retaining wall and the edging give their one built model: the model in
// the perspective views; in the plan its meshes in the object's view material, seen from the
// plan camera down to the top; then the line with its points where the object shows it.
#include "core/Rect2.h"

class Model;
class Object;
class Shape;
class ViewMaterial;

void DrawWallModel(Object& owner, Model* model, const ViewMaterial& look, float top, Shape& line);
// The model's screen rectangle in the view being drawn or the tools' view; empty without one.
Rect2 WallModelViewRect(Model* model);
