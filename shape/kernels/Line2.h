#pragma once

// A plan line nx * x + ny * y + c = 0; the signed value of a point is the left-hand side.
struct Line2
{
    float nx, ny, c;
};
