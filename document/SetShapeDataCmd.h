#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"
#include "shape/ShapeSubObjectInfo.h"

#include <memory>

// Gives one per-point data value to every point of an object's outline.
class SetShapeDataCmd : public Cmd
{
public:
    SetShapeDataCmd(Scene* scene, Object* object, int dataIndex, float value, int stringId);
    void Do() override;
    void Undo() override;

private:
    void Write(const std::vector<std::unique_ptr<ShapeSubObjectInfo>>& records) const;

    ObjectHandle m_object;
    std::vector<std::unique_ptr<ShapeSubObjectInfo>> m_before;
    std::vector<std::unique_ptr<ShapeSubObjectInfo>> m_after;
};
