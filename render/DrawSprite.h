#pragma once

// Screen sprites of the current render context: a picture at a screen point, and the editing
// tools' control-point markers at a world point.
#include <cstdint>

struct Vec2;
struct Vec3;
class Texture;

// Half the side of a control-point marker in pixels: 7 times the interface scale, set by the
// program at start-up.
extern float g_ControlPointHalfSize;

// colour is packed: red in the lowest byte, alpha in the highest. Alpha-blended.
void DrawSprite(const Vec2& centre, Texture* texture, float halfWidth, float halfHeight, uint32_t colour,
                float angle, float sortKey);
// A picture centred on the pixel point, turned by the angle (radians), tinted by the colour
// (alpha in the highest byte, red in the lowest).
void QueueScreenSprite(const char* picture, float x, float y, float halfWidth, float halfHeight, uint32_t colour,
                       float angle);
// Nothing is queued for a point outside the view or behind the eye.
void DrawControlPointSprite(const Vec3& point, float sortKey);
void DrawSelectedControlPointSprite(const Vec3& point, float sortKey);
