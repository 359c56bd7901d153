#pragma once

// The application's arrow-head list as the plan labels and dimensions reach it: an entry is
// found by its name when a design is read and drawn by its index at a line end. The list itself
// is the application's one ArrowShapeSet, loaded on first use.
#include "plan/dimensions/ArrowShapeSet.h"

#include <cstdint>
#include <string>

class ArrowShapes
{
public:
    // The first entry of that name ignoring case; 0 ("None") for none.
    static int32_t FindByName(const std::wstring& name) { return ArrowShapeSet::Get().FindArrowByName(name); }
    // The entry placed by the matrix, in the packed colour and line width; nothing for "None".
    static void Draw(int32_t index, const Mat4& placement, uint32_t colour, float width)
    {
        ArrowShapeSet::Get().DrawArrow(index, placement, colour, width);
    }
};
