#pragma once

// The fence style picker of the landscape wizard: a click opens the library browser on the
// fence styles and shows the style chosen there.
#include "catalog/thumbnails/StyleWindow.h"

class FenceStyle : public StyleWindow
{
public:
    static constexpr int kTitleString = 5313; // "Fence Styles"
    static constexpr const wchar_t* kFolder = L"data\\deck_fence\\fence_style\\";
    static constexpr const wchar_t* kFirstStyle = L"data\\deck_fence\\fence_style\\fence style1.sty";
    static constexpr int kStyleKind = 8;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};
