#pragma once

// The thumbnail picker of a style file: a square picture of the style that its owner's pickers
// (sky, pond, pool, deck... styles) click to choose another one from the library browser. It is
// a preview window that only changes how a style's picture is made.
#include "catalog/PreviewWindow.h"

class StyleWindow : public PreviewWindow
{
public:
    // The style's thumbnail; 0, with nothing redone, when it is the one shown (letters folded).
    int SetPath(const std::wstring& path) override;
    // Shows another style: false when it is the one shown.
    bool SetStyle(const std::wstring& style) { return SetPath(style) != 0; }
    const std::wstring& GetStyle() const { return GetPath(); }
    // The picture shown; null when there is none.
    DrawBitmap Thumbnail() { return ShownPicture(); }

protected:
    // The chosen path is kept and the parent told with WM_COMMAND and the control id.
    void ChooseStyle(const std::wstring& path);
};
