/*
 * Ties the draw tool to its command, help topic and options panel, and overrides what a stroke
 * asks for.
 */
#pragma once

// Paints with the round soft brush of the draw colour.
#include "retoucher/StrokeTool.h"

namespace retoucher {

class DrawTool : public StrokeTool
{
public:
    using StrokeTool::StrokeTool;
    // Stays 0 until the class's creator is registered; ids start at 1, so 0 names no registered
    // class.
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1021; }
    OptionsDlg* CreateOptionsDialog() override;
    int GetHelpId() const override { return 1336; }

protected:
    std::unique_ptr<Image> MakeStamp() const override;
    int BrushSize() const override;
    bool PreserveTransparency() const override;
};

} // namespace retoucher
