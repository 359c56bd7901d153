#pragma once

#include "shape/kernels/SkeletonLine.h"

#include <memory>
#include <vector>

// Owns skeleton lines; a line appended gets the number of lines before it as its id.
class SkeletonLineList
{
public:
    SkeletonLine* Append(SkeletonVertex* lower, SkeletonVertex* higher, int id);
    SkeletonLine* Append(SkeletonVertex* lower, SkeletonVertex* higher)
    {
        return Append(lower, higher, int(lines.size()));
    }

    std::vector<std::unique_ptr<SkeletonLine>> lines;
};
