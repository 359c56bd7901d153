#pragma once

#include "core/Vec2.h"

// Small geometry helpers that nearly every subsystem calls (welding, kernels, snapping, roofs).

// True when all eight floats of a and b differ by strictly less than the tolerance; usually two
// MeshVertex records. A tolerance of 0 is therefore never met.
bool PointsNear(const float a[8], const float b[8], float tolerance);

// Returns the length of the three doubles and divides them by it only when it exceeds 1e-5.
double NormalizeD(double v[3]);

// Returns the length of the two doubles and normalises any non-zero vector (no threshold).
double NormalizeD2(double v[2]);

// Divides the vector by its length when the length exceeds 1e-5, else leaves it unchanged.
void Vec2Normalize(Vec2& v);
