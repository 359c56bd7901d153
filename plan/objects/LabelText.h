#pragma once

// Short label texts of the plan objects, measured and drawn in one style run of a temporary
// rich text, so that what is measured is what is drawn.
#include "core/Vec2.h"

#include <cstdint>
#include <string>

// The laid-out width and height of the text in the units of height (0.1 x height both ways for
// an empty text), laid out for the current render.
Vec2 MeasureText(const std::wstring& text, int32_t font, float height, uint32_t styleFlags, float lineSpacing,
                 bool lastRun);
// The colour a label of the colour is drawn in now: grey, its alpha kept, while the renderer
// draws an object greyed.
uint32_t LabelTextColour(uint32_t colour);
// Queues the text with its top-left corner at the screen position over the current render,
// height in pixels, turned by angle (radians) about that corner; nothing for an empty text.
void DrawLabelText(const Vec2& position, const std::wstring& text, int32_t font, float height, uint32_t styleFlags,
                   uint32_t colour, float angle);
