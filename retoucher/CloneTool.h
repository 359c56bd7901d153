#pragma once

// Copies pixels from a source that follows the brush at a fixed offset: a right click sets the
// source, the next left press fixes the offset. A stroke reads the picture as it was when the
// stroke began, never its own new pixels.
#include "retoucher/StrokeTool.h"

namespace retoucher {

class CloneTool : public StrokeTool
{
public:
    using StrokeTool::StrokeTool;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 1019; }
    int GetHelpId() const override { return 1339; }

    static constexpr int kPending = 2147483647;

    bool OnLButtonDown(Point p) override;
    bool OnRButtonDown(Point p) override;
    void Stamp(Point p) override;
    void DrawOverlay(DrawContext& dc) override;
    OptionsDlg* CreateOptionsDialog() override;

    bool OffsetPending() const { return offset.x == kPending && offset.y == kPending; }

    Point source{0, 0};
    Point offset{-50, -50};
    std::unique_ptr<Image> destinationPiece;
    Rect lastSourceOutline{};

protected:
    // The source outline moves with the offset too: the whole view is painted again.
    void RepaintOutline() override;
    std::unique_ptr<Image> MakeStamp() const override;
    int BrushSize() const override;
    bool PreserveTransparency() const override;
};

} // namespace retoucher
