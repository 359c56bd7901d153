#pragma once

// The marks an animated object (an influence box, a person) shows over its model in the
// interactive view: its screen outline and, where it travels a path, the path and its points.
#include "core/Rect2.h"

class Model;
class Object;
class Shape;

// The model's rectangle on the current render's screen; empty without a render or a model.
Rect2 AnimModelViewRect(Model* model);
// Draws the marks when the object is highlighted or selected in the interactive view (never
// for a hosted object). While a tool edits the object only its path shows, and only when it
// travels one (path not null).
void DrawAnimPlanMarks(const Object& object, const Rect2& screenRect, const Shape* path);
