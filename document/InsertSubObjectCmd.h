#pragma once

#include "core/Vec3.h"
#include "document/Cmd.h"
#include "document/CmdObjects.h"
#include "shape/ShapeEditRecords.h"

// Inserts a point into an object's outline on the edge that was clicked; every Redo inserts
// anew from the same position.
class InsertSubObjectCmd : public Cmd
{
public:
    InsertSubObjectCmd(Scene* scene, Object* object, int edgeId, const Vec3& position);
    void Do() override;
    void Undo() override;
    // Whether the last Do inserted a point (an open curve takes none after its last point).
    bool Inserted() const { return m_record.id != -1; }

private:
    PointInsertRecord m_record;
    ObjectHandle m_object;
    Vec3 m_position;
    int m_edgeId;
    SubObjectHandlePairs m_subSelectionBefore;
    DependentPlacements m_placements;
};
