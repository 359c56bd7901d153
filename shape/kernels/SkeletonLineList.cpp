/*
 * Allocates each line separately, so the pointer Append returns stays valid while the vector
 * grows.
 */
#include "shape/kernels/SkeletonLineList.h"

SkeletonLine* SkeletonLineList::Append(SkeletonVertex* lower, SkeletonVertex* higher, int id)
{
    auto line = std::make_unique<SkeletonLine>();
    line->lower = lower;
    line->higher = higher;
    line->id = id;
    lines.push_back(std::move(line));
    return lines.back().get();
}
