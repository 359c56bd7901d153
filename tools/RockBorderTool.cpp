/*
 * Limits the edge toggling to two classes, ponds and streams.
 */
#include "tools/RockBorderTool.h"

#include "objects/ClassIds.h"

bool RockBorderTool::AcceptsClass(int classId) const
{
    return classId == ClassIds::Pond || classId == ClassIds::Stream;
}
