#pragma once

// World points on the screen of the current view, as the tools measure their pixel distances.
struct Vec3;

// The point's pixel position in the current view, each coordinate rounded half away from zero;
// false without a view or when the point lies behind the eye.
bool ToolScreenPoint(const Vec3& point, int out[2]);
