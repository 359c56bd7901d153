#pragma once

// The drawing both the retaining wall and the edging give their one built model: the model in
// the perspective views; in the plan its meshes in the object's view material, seen from the
// plan camera down to the top, and its outline ribbon an inch above them.
#include "core/Rect2.h"
#include "core/Vec3.h"

#include <memory>
#include <vector>

class Model;
class Object;
class Shape;
class ViewMaterial;
class WideLine;

void DrawWallModel(Object& owner, Model* model, const ViewMaterial& look, float top,
                   WideLine* outline);
// The line with its points, where the object shows it in the view being drawn.
void DrawWallLine(Object& owner, Shape& line, const ViewMaterial& look);
// The outline ribbon of the built faces in the look's plan line style, or none when the look
// has no plan appearance of its own or no line style.
std::unique_ptr<WideLine> MakeWallOutline(const ViewMaterial& look, const std::vector<std::vector<Vec3>>& outlines);
// The plan outline of one built piece: both faces joined around an open piece, each face of a
// closed one.
void AddWallOutline(const std::vector<Vec3>& face, const std::vector<Vec3>& back, bool closed,
                    std::vector<std::vector<Vec3>>& outlines);
// The model's screen rectangle in the view being drawn or the tools' view; empty without one.
Rect2 WallModelViewRect(Model* model);
