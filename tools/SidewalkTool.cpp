/*
 * Limits the edge toggling of its base to road objects.
 */
#include "tools/SidewalkTool.h"

#include "objects/ClassIds.h"

bool SidewalkTool::AcceptsClass(int classId) const
{
    return classId == ClassIds::Road;
}
