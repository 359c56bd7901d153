#pragma once

// Text with simple HTML markup (bold, italic, line breaks, links), laid out in a width: the
// bodies of the program's rich tooltips.
#include "platform/draw/DrawContext.h"

#include <string>

// Height of the text laid out in the width.
int MeasureRichText(const std::wstring& html, int width, const DrawFont& font);
// Draws the text laid out in the rectangle's width from its top-left corner, in the colour.
void DrawRichText(DrawContext& dc, const std::wstring& html, const Rect& rect, const DrawFont& font, Color color);
