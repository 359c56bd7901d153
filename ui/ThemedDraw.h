#pragma once

// The small graphic elements of the program's widgets, drawn with the interface theme's colours
// and pictures: check boxes, radio buttons, drop arrows, buttons from a five-state picture
// strip, text with inline icons and key caps, icons of the icon strips, and cursors made from
// icons. Sizes written "px" in the comments are 96-DPI sizes scaled with ScalePx.
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"

#include <cstddef>
#include <memory>
#include <string>

class Cursor;

// State 0 ticked, 1 clear, 2 indeterminate (a filled square). The label, when given, is drawn
// 4 px right of the box, vertically centred on it.
void DrawCheckBox(DrawContext& dc, const Rect& rect, const wchar_t* label, int state, bool hot, bool disabled);
// State 0 selected.
void DrawRadioButton(DrawContext& dc, const Rect& rect, const wchar_t* label, int state, bool hot, bool disabled);
// The chevron of a drop-down; with divider, the rectangle is filled and divided off first.
void DrawDropArrow(DrawContext& dc, const Rect& rect, bool divider);

// A button face from a picture strip of five state rows: the state row is stretched to the
// rectangle (rows above capHeight and the columns left and right of the middle kept, the middle
// stretched), blended over the background (the target's own pixels with copyBackground, else
// BackColor), with the text (DrawTextWithIcons markers allowed) centred and moved by textOffset.
// Nothing is drawn into a rectangle narrower than the strip's width less one.
void DrawSkinnedButton(DrawContext& dc, const Rect& rect, const wchar_t* text, int state, Color textColor,
                       Point textOffset, bool copyBackground, const DrawBitmap& strip, int capHeight);
// The same with the theme's button strip: row 0 normal, 1 pressed, 2 hot, 3 selected, 4 disabled.
void DrawButtonFace(DrawContext& dc, const Rect& rect, const wchar_t* text, int row, Color textColor,
                    Point textOffset, bool keepBackground = false, int cornerSize = 9);

// A spin button: a face of the row, 13 px square and centred, with a minus or (plus) a plus sign
// across its centre.
void DrawSpinFace(DrawContext& dc, const Rect& rect, bool plus, int row);

// The marker that introduces an inline icon or key cap in texts of DrawTextWithIcons:
// U+00FF followed by a decimal number n. n in 0..95: small icon n; -n: its disabled form;
// kKeyCapMarker: a key cap labelled with the text up to the next blank or marker.
constexpr wchar_t kIconMarker = L'\u00FF';
constexpr int kKeyCapMarker = 2147483647;
// The longest piece of text between markers and the longest key name that are drawn; the rest
// is cut.
constexpr size_t kMaxTextPiece = 1023;
constexpr size_t kMaxKeyName = 79;
// Draws the text from the top-left point, icons centred on the line centreY. With sizeOut,
// nothing is drawn and the text's size is answered there (height: the font's line height).
void DrawTextWithIcons(DrawContext& dc, const std::wstring& text, Point topLeft, int centreY, Color color,
                       Point* sizeOut);

// Small icon n of the small strip, centred in the rectangle, blended through its mask.
void DrawUiIcon(DrawContext& dc, const Rect& rect, int index, bool disabled);
// Icon 147 of the large strip, 32 px square, centred.
void DrawPlayIcon(DrawContext& dc, const Rect& rect);
// The picture centred in the rectangle through the mask's first channel (its alpha when the
// mask is null).
void DrawBitmapCentred(DrawContext& dc, const Rect& rect, const DrawBitmap& picture, const DrawBitmap* mask);
// The picture over the target through the mask, with the blending rule of the icon strips:
// k = mask * 255 / 256 + 1, d += k * (s - d) / 256.
void DrawMaskedBitmap(DrawContext& dc, int x, int y, const DrawBitmap& picture, const Rect& part, const DrawBitmap* mask);
// Shades BackColor by a grey picture (its second byte): darker below 128, lighter above.
void DrawLuminanceMask(DrawContext& dc, const DrawBitmap& grey, Point position);

// A 32 px picture of icon index of the large strip over the colour (BackColor for 0); null
// for -1.
std::unique_ptr<DrawBitmap> MakeIconBitmap(int index, Color background);
// A cursor (48 px square) from the icon at x of the strips (iconSize square, mask: the mask
// strip's alpha, or the colour strip's own when null): with arrow, the arrow pointer with the
// icon beside it and the hot spot at the arrow's tip; without, the icon alone with the hot spot
// at its centre.
std::unique_ptr<Cursor> CreateCursorFromIcon(int iconSize, int x, const DrawBitmap& colorStrip, const DrawBitmap* maskStrip,
                                             bool arrow);
