#include "tools/RegionBorderTool.h"

#include "objects/ClassIds.h"

bool RegionBorderTool::AcceptsClass(int classId) const
{
    // Ponds, streams and roads are regions too, but their edges are not bordered here.
    return classId == ClassIds::Region || classId == ClassIds::Path;
}
