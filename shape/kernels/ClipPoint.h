#pragma once

// A homogeneous clip-space point. Outcode bits: 1 x < -w, 2 x > w, 4 y > w, 8 y < -w, 16 z < 0,
// 32 z > w.
struct ClipPoint
{
    float x, y, z, w;
};

int ClipPointOutcode(const ClipPoint& p);
