#pragma once

// Selects the pixels of a colour similar to the clicked one: connected to the click or anywhere
// in the picture, replacing, added to or taken from the selection.
#include "retoucher/SelectTool.h"

namespace retoucher {

class SelectSimilarTool : public SelectTool
{
public:
    using SelectTool::SelectTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || SelectTool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1049; }
    int GetHelpId() const override { return 1326; }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override { return Tool::OnLButtonUp(p); }
    // It never draws a shape.
    void DrawShape(Image&, uint32_t) override {}
    bool IsDegenerate() const override { return true; }
    OptionsDlg* CreateOptionsDialog() override;
    // The combine mode's cursor; no press moves the selection here.
    void UpdateCursor() override;

protected:
    int CursorFor(int mode) const override;
};

} // namespace retoucher
