#pragma once

struct SkeletonVertex;

// A line of a straight skeleton, from its lower to its higher vertex. The side links lead to
// the neighbouring lines around the two faces it separates; face linking sets them.
struct SkeletonLine
{
    SkeletonVertex* lower = nullptr;
    SkeletonLine* lowerLeft = nullptr;
    SkeletonLine* lowerRight = nullptr;
    SkeletonVertex* higher = nullptr;
    SkeletonLine* higherLeft = nullptr;
    SkeletonLine* higherRight = nullptr;
    int id = -1;
};
