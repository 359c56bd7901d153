#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"
#include "shape/ShapeSubObjectInfo.h"

#include <memory>

// Toggles one per-point data value (the coping of an edge, a border) of one point; the value
// changes at construction, Do and Undo write the point as it was after and before.
class ToggleSubObjectDataCmd : public Cmd
{
public:
    ToggleSubObjectDataCmd(Scene* scene, Object* object, int id, int dataIndex, int stringId);
    void Do() override;
    void Undo() override;

private:
    void Write(const std::unique_ptr<ShapeSubObjectInfo>& record) const;

    ObjectHandle m_object;
    int m_id;
    std::unique_ptr<ShapeSubObjectInfo> m_before;
    std::unique_ptr<ShapeSubObjectInfo> m_after;
};
