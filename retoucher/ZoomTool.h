#pragma once

// Zooms the view with a vertical left drag: down enlarges, up reduces.
#include "retoucher/DragViewTool.h"

namespace retoucher {

class ZoomTool : public DragViewTool
{
public:
    using DragViewTool::DragViewTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1033; }
    int GetHelpId() const override { return 1317; }

protected:
    void SaveStart() override;
    void Drag(Point p) override;
    int CursorIndex() const override { return kCursorZoom; }
};

} // namespace retoucher
