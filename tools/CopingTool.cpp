/*
 * Limits the coping toggle to patios, pool deckings and pool walls.
 */
#include "tools/CopingTool.h"

#include "objects/ClassIds.h"

bool CopingTool::AcceptsClass(int classId) const
{
    return classId == ClassIds::Patio || classId == ClassIds::PoolDecking || classId == ClassIds::PoolWall;
}
