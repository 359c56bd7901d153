#pragma once

#include "document/DeleteObjectsCmd.h"
#include "shape/ShapeEditRecords.h"

// Deletes the selected points of objects' outlines. An object that cannot lose them (too few
// points would remain, or one is locked) is deleted whole with its dependent objects; objects
// standing on a deleted point or edge go with it.
class DeleteSubObjectsCmd : public DeleteObjectsCmd
{
public:
    DeleteSubObjectsCmd(Scene* scene, const SubObjectPairs& pairs);
    void Do() override;
    void Undo() override;

    // The pairs whose points are deleted, sorted by object, then id.
    const SubObjectHandlePairs& Pairs() const { return m_pairs; }

private:
    void PointWork(bool undo);

    // One saved record per pair, filled by Do and consumed by Undo.
    std::vector<PointDeleteRecord> m_records;
    SubObjectHandlePairs m_pairs;
    DependentPlacements m_placements;
};
