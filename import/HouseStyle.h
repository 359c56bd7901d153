#pragma once

// The house style picker of the house and landscape wizards: a click opens the library browser
// on the house styles and shows the style chosen there.
#include "catalog/thumbnails/StyleWindow.h"

class HouseStyle : public StyleWindow
{
public:
    static constexpr int kTitleString = 5318; // "House Styles"
    static constexpr const wchar_t* kFolder = L"data\\building\\style\\";
    static constexpr const wchar_t* kFirstStyle = L"data\\building\\style\\house style1.sty";
    static constexpr int kStyleKind = 8;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};
