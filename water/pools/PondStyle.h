#pragma once

// The pond style picker of the wizard: the thumbnail of the chosen style file; a click opens the
// library browser on the pond styles and shows the style chosen there.
#include "catalog/thumbnails/StyleWindow.h"

class PondStyle : public StyleWindow
{
public:
    static constexpr int kTitleString = 5330; // "Pond Styles"
    static constexpr const wchar_t* kFolder = L"data\\pond\\";
    static constexpr int kStyleKind = 8;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};
