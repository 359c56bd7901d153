#pragma once

#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <cstdint>

// Plan and overlay line drawing shared by outlines, dimensions, labels and tools. Every helper
// queues its geometry for the frame and draws nothing with fewer than two usable points.

// Draws the world points clipped to the view volume as lines of the colour and width (0 = the
// default width).
void DrawClippedPolyline(const Vec3* points, int count, bool closed, int flag, uint32_t colour,
                         float width);
// The same clipped world points as a band of the picture, `width` pixels wide (a plan line of
// an object's own, drawn in the look of the screen bands).
void DrawClippedBand(const Vec3* points, int count, bool closed, const char* texture, uint32_t colour,
                     float width);
// Draws the screen rectangle as a closed line: highlight or selection style; nothing when empty.
void DrawRectOutline(const Rect2& rect, bool highlight);

// A textured band `width` pixels wide along pixel points, mitred at turns above 10 degrees and
// squared off at turns beyond 152 degrees, queued in batches of at most 500 vertices.
void DrawTexturedScreenLine(const Vec2* points, int count, float width, const char* texture,
                            bool closed, uint32_t colour);
// The band in the highlight style ("litline", 2 pixels by default) or the selection style
// ("selline", 4 pixels); width 0 takes the default.
void DrawScreenPolyline(const Vec2* points, int count, bool closed, bool highlight, uint32_t colour,
                        float width);
// A one-pixel world line strip in batches of 500 vertices.
void DrawLineStrip(const Vec3* points, int count, bool closed, uint32_t colour);
// The outline of a flat arrow whose tip is at `to`, at least 20 * scale long.
void DrawDirectionArrow(const Vec3& from, const Vec3& to, float scale, uint32_t colour);
// A filled triangle from the base to the tip, widthRatio times its length wide; turned towards
// the camera in the perspective view and in light and depth renders.
void DrawArrowHead(const Vec3& base, const Vec3& tip, float widthRatio, uint32_t colour);
