#pragma once

// The thumbnail picker of a style file: a square picture of the style that its owner's pickers
// (sky, pond, pool, deck... styles) click to choose another one from the library browser. It is
// a preview window that only changes how a style's picture is made.
#include "catalog/PreviewWindow.h"

class StyleWindow : public PreviewWindow
{
public:
    // The style's picture, kept at the window's size; 0, with nothing redone, when it is the one
    // shown (letters folded).
    int SetResource(const std::wstring& path) override;
    // Shows another style: false when it is the one shown.
    bool SetStyle(const std::wstring& path) { return SetResource(path) != 0; }
    const std::wstring& GetStyle() const { return GetResource(); }
    // The picture's thumbnail; null when the file cannot be read as a picture.
    const DrawBitmap& Thumbnail() const { return previewBitmap; }

protected:
    // The chosen path is kept and the parent told with WM_COMMAND and the control id.
    void ChooseStyle(const std::wstring& path);
};
