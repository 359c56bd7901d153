#pragma once

// The sky style picker: the thumbnail of the design's sky picture; a click opens the library
// browser on the sky styles, and a style chosen there is shown and reported to the parent
// (WM_COMMAND with the picker's control id), which reads it back with GetStyle.
#include "catalog/thumbnails/StyleWindow.h"

class SkyStyle : public StyleWindow
{
public:
    static constexpr int kTitleString = 5355; // "Sky Styles"
    static constexpr const wchar_t* kFolder = L"data\\sky\\style\\";

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};
