#pragma once

// The solid letters of a rich text: one part per line of the model, one mesh per style run, the
// text lying in the x-z plane (reading along +x, up along +z) and extruded along +y.
class Model;
class RText;

// Replaces the model's line parts; nothing (the model keeps its parts) for a text without
// characters. Aligned so that the leftmost geometry lies at x 0, the bottom at y 0 and the top
// of the first line at z 0.
void BuildTextModel(Model& model, const RText& text, float height, float lineSpacing, float depth);
// Where a tab moves the pen: the next multiple of twice the height strictly beyond x.
float NextTabStop(float x, float height);
