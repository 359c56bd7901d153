/*
 * Supplies a drag tool with its pan steps, cursor and ids. A kind check compares with the class's
 * own ClassId first and passes on to Tool when that differs.
 */
#pragma once

// Moves the view with a left drag.
#include "retoucher/DragViewTool.h"

namespace retoucher {

class PanTool : public DragViewTool
{
public:
    using DragViewTool::DragViewTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1032; }
    int GetHelpId() const override { return 1316; }

protected:
    void SaveStart() override;
    void Drag(Point p) override;
    int CursorIndex() const override { return kCursorPan; }
};

} // namespace retoucher
