#pragma once

// Fills the clicked colour's pixels (connected or all) with the fill colour, within the
// selection.
#include "retoucher/Tool.h"

namespace retoucher {

class FillTool : public Tool
{
public:
    using Tool::Tool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1025; }
    OptionsDlg* CreateOptionsDialog() override;
    int GetHelpId() const override { return 1337; }

    bool OnLButtonDown(Point p) override;
    void UpdateCursor() override;
};

} // namespace retoucher
