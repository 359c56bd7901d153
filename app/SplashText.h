#pragma once

// What the greeting windows (splash, welcome menu, about box) draw alike: their pictures, their
// fonts, text blocks and the legal notice, and the text colour a picture's corner asks for.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawFont.h"
#include "platform/draw/DrawTypes.h"

#include <string>
#include <string_view>

class DrawContext;

// The program's picture resource with the id ("data\ui\bitmaps\<id>.png" beside the program);
// an empty picture when it is missing or unreadable.
DrawBitmap LoadProgramBitmap(int id);
// The picture resource stretched over the client area (white where it is missing).
DrawBitmap LoadBackground(int id, const Rect& client);
// The picture resized by the interface scale factor when that is not 1 (the small pictures of
// the greeting windows).
DrawBitmap ScaledByInterface(const DrawBitmap& picture);
// Arial of the character height given in 96-DPI pixels, scaled for the screen.
DrawFont GreetingFont(int height96);
// Dark grey (75, 75, 75) over a picture whose pixel there is light (red 128 or more), else white.
Color GreetingTextColor(const DrawBitmap& picture, int x, int y);

// The text split at carriage returns, one line below the other a tallest line apart; with
// rightAlign each line ends at the right edge of the widest.
void DrawTextBlock(DrawContext& dc, const DrawFont& font, std::wstring_view text, Point at, Color color,
                   bool rightAlign);
// The two-line legal notice with the release year, right-aligned.
void DrawLegalNotice(DrawContext& dc, const DrawFont& font, Point at, Color color);
// The year of the notice: the last word of the program's full name read as a number, at least
// 2023.
int LegalNoticeYear(std::wstring_view fullName);
std::wstring LegalNoticeText(int year, std::wstring_view programName);
// "Version 23.11".
std::wstring GreetingVersionText();
