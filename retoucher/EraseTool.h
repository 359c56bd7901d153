/*
 * Gives the eraser its ids and overrides what a stroke asks for.
 */
#pragma once

// Makes pixels transparent with a hard round brush.
#include "retoucher/StrokeTool.h"

namespace retoucher {

class EraseTool : public StrokeTool
{
public:
    using StrokeTool::StrokeTool;
    static inline int ClassId = 0;
    // Accepts its own id, then leaves the question to Tool.
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1023; }
    OptionsDlg* CreateOptionsDialog() override;
    int GetHelpId() const override { return 1338; }

protected:
    std::unique_ptr<Image> MakeStamp() const override;
    int BrushSize() const override;
    // Fixed, where the draw tool reads a setting: erasing is itself a change of transparency.
    bool PreserveTransparency() const override { return false; }
};

} // namespace retoucher
