#pragma once

// What the objects laid along a drawn line (rock borders, stone edgings, guardrails) do with the
// one model they build: its shadows, its bounds and screen rectangle once it holds anything,
// the line's own before; and the number texts of their property rows.
#include "core/Box3.h"
#include "core/Rect2.h"

#include <string>
#include <vector>

class Model;
class Object;
class PlanShadows;

void LineModelShadow(Object& object, Model* model);
void LineModelPlanShadow(Model* model, PlanShadows& shadows);
void LineModelGrassBlocker(Model* model);
void CollectLineModel(Model* model, std::vector<Model*>& models);
// Whether the model holds anything with bounds.
bool LineModelBuilt(Model* model);
Box3 LineModelBounds(Model* model, const Box3& lineBounds);
// In the view being drawn or, between frames, the view the tools work in.
Rect2 LineModelViewRect(Model* model, const Rect2& lineRect);

// A row's text as a number (0 for none, NaN or an infinity) and as an integer; "%f" of a value.
float RowNumber(const std::wstring& text);
int RowInteger(const std::wstring& text);
std::wstring RowFloatText(float value);
