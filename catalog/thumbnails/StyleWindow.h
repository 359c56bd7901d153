#pragma once

// The thumbnail picker of a style file: a square picture of the style that its owner's pickers
// (sky, pond, pool, deck... styles) click to choose another one from the library browser.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

#include <string>

class StyleWindow : public Wnd
{
public:
    // A square child of the rectangle's shorter side, centred in it.
    bool Create(Wnd* parent, const Rect& rect, int id);
    // Shows another style: false, with nothing redone, when it is the one shown (no case).
    bool SetStyle(const std::wstring& path);
    const std::wstring& GetStyle() const { return m_path; }
    // The picture's thumbnail; null when the file cannot be read as a picture.
    const DrawBitmap& Thumbnail() const { return m_thumbnail; }

protected:
    void OnPaint(DrawContext& dc) override;
    // The chosen path is kept and the parent told with WM_COMMAND and the control id.
    void ChooseStyle(const std::wstring& path);

private:
    std::wstring m_path;
    DrawBitmap m_thumbnail;
};
