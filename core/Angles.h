#pragma once

struct Vec3;

// Angles of directions and between angles, all in radians.

// Looking down is positive: Mat4RotateX by this angle tilts +Z to the direction's slope.
float PitchAngle(const Vec3& dir);
// Angle of (x, y) from +x, negative below the x axis; the zero vector gives pi/2.
float Vec2Angle(float x, float y);
// Signed smallest turn from a to b, in -pi..pi.
float AngleDelta(float a, float b);
// Interpolates along the shorter way; the result is not wrapped back into 0..2 pi.
float AngleLerp(float a, float b, float t);
