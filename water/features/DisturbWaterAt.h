#pragma once

struct Vec3;

// Ripples the water surface found under the point (a vertical segment from 4 above to 4 below
// it) with the strength and size; nothing without water there. True when water was found.
bool DisturbWaterAt(const Vec3& point, float strength, float size);
