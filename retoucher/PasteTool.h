#pragma once

// Places the clipboard's picture over the picture: moved, stretched by eight handles, mirrored
// by dragging a side past the opposite one, then merged with Apply (Enter) as one undo step or
// dropped with Cancel (Esc).
#include "retoucher/DrawUtils.h"
#include "retoucher/Tool.h"

#include <memory>

namespace retoucher {

class Image;

class PasteTool : public Tool
{
public:
    // A pasted picture of more pixels than this is not taken from the clipboard, and the
    // placement never grows past kMaxSide a side: the merge resizes the picture to it and
    // feathers it in a layer 32 pixels larger, which must still be a picture that can be made.
    static constexpr int64_t kMaxPastePixels = int64_t(1) << 26;
    static constexpr int kMaxSide = 8192;

    explicit PasteTool(ObjectHandle handle);
    ~PasteTool() override;
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Tool::IsKindOf(classId); }
    int GetClassId() const override { return ClassId; }
    uint32_t GetCommandId() const override { return 57637; }
    OptionsDlg* CreateOptionsDialog() override;
    int GetHelpId() const override { return 1328; }
    bool IsModal() const override { return true; }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnMouseMove(Point p) override;
    bool OnMButtonDown(Point p) override;
    bool OnRButtonDown(Point p) override;
    bool OnKeyDown(int key) override;
    void UpdateCursor() override;
    void DrawOverlay(DrawContext& dc) override;

    // Takes the picture (the clipboard's, or a test's) as the pasted layer, placed as a new
    // paste starts.
    bool Begin(std::unique_ptr<Image> pasted);
    // false: the merge could not be made and the paste stays pending.
    bool Apply();
    void Cancel();
    bool HasLayer() const { return layer != nullptr; }
    // Whether a pasted picture of the size is taken.
    static bool FitsPaste(int width, int height)
    {
        return width > 0 && height > 0 && int64_t(width) * height <= kMaxPastePixels;
    }

    std::unique_ptr<Image> layer;
    std::unique_ptr<Image> savedSelection;
    Rect placement{};
    bool dragging = false;
    HandleEdges edges{};

private:
    Rect DraggedRect(Point pointer) const;
    void Finish();
};

} // namespace retoucher
