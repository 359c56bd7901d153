#pragma once

// Operations of the mesh boolean. Clip cuts the first operand away where the second one is,
// without closing the cut.
enum class SolidBooleanOp
{
    Union = 0,
    Subtract = 1,
    Intersect = 2,
    Clip = 3,
};
