#pragma once

// The accent style picker of the wizard: the thumbnail of the chosen style file; a click opens
// the library browser on the accent styles and shows the style chosen there.
#include "catalog/thumbnails/StyleWindow.h"

class AccentStyle : public StyleWindow
{
public:
    static constexpr int kTitleString = 9193; // "Accent Styles"
    static constexpr const wchar_t* kFolder = L"data\\accent\\style\\";
    static constexpr int kStyleKind = 8;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};
