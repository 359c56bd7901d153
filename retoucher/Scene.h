#pragma once

// The open document of the picture editor: the picture, its selection mask, the path, the
// modified flag and the current tool, which gets every input the view hands on.
#include "retoucher/Control.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace retoucher {

class Image;
class Tool;

// A border piece of the selection, in pixel-corner coordinates.
struct OutlineSegment
{
    int32_t x0, y0, x1, y1;
    bool operator==(const OutlineSegment&) const = default;
};

class Scene : public Control
{
public:
    explicit Scene(ObjectHandle handle);
    ~Scene() override;

    static Scene* Current();
    static inline int ClassId = 0;
    bool IsKindOf(int classId) const override { return classId == ClassId || Control::IsKindOf(classId); }

    bool OnLButtonDown(Point p) override;
    bool OnLButtonUp(Point p) override;
    bool OnLButtonDblClk(Point p) override;
    bool OnMButtonDown(Point p) override;
    bool OnMButtonUp(Point p) override;
    bool OnRButtonDown(Point p) override;
    bool OnRButtonUp(Point p) override;
    bool OnMouseWheel(int direction) override;
    bool OnMouseMove(Point p) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnMessage(const ControlMessage& message) override;
    bool OnAppActivate() override;
    bool OnAppDeactivate() override;

    void NewPicture();
    bool OpenPicture(const std::wstring& path);
    bool SavePicture(const std::wstring& path);
    bool AskSavePicture(uint32_t textId);
    void InitPicture();
    void Reset();
    void SetPath(const std::wstring& newPath);
    void SetPicture(std::unique_ptr<Image> image);
    void SetMask(std::unique_ptr<Image> image);
    void ClearMask();
    void UpdateSelection();
    Rect GetSelectionBounds() const;
    bool IsSelected(Point p) const;
    Tool* SetTool(int classId);
    void NoteChange(bool modifiesPicture);

    void CopyToClipboard();
    void Cut();
    void ClearSelectedPixels(uint32_t commandId);
    void Paste();
    void CropToSelection();
    void Rotate(bool left);
    void Flip(bool horizontal);
    void Resize();
    // The picture at the new size with an empty selection, as one step named 1056, then the
    // fitted view; nothing when the size is the picture's.
    void ResizePicture(int width, int height);
    void SelectAllOrNone(bool all);
    void InvertSelection();
    void ShowContextHelp();

    // The document's path is the untitled one ("Untitled", or the save folder's in exec mode).
    bool IsUntitled() const;

    std::wstring path;
    Tool* currentTool = nullptr;
    int previousToolId = 0;
    bool modified = false;
    std::vector<OutlineSegment> outline;
    // Grows with every new outline, so the view knows its screen copy is old without
    // comparing millions of pieces.
    uint64_t outlineVersion = 0;
    bool noSelection = true;
    std::unique_ptr<Image> picture;
    std::unique_ptr<Image> mask;

private:
    // What the file the picture was opened from held beyond the picture; cleared by New and by
    // a save, after which the document is what the editor holds.
    unsigned m_fileExtras = 0;
    // The last save was refused at its question: nothing was written, and nothing is to be
    // tried in its place.
    bool m_saveDeclined = false;

    // Asks before a save that loses what the picture's file held and the picture does not
    // (Image::LostFileExtras); true when the user agrees or nothing is lost.
    bool AgreesToLoseFileExtras(const std::wstring& target);
    void NoteRecentFile(const std::wstring& file);
    void ZoomToFit(float factor);
    void Refresh();
};

// The borders between selected (exactly 0xFFFFFF) pixels and unselected neighbours.
std::vector<OutlineSegment> ComputeMaskOutline(const Image& mask);

} // namespace retoucher
