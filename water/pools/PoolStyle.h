#pragma once

// The pool style picker of the wizard: the thumbnail of the chosen style file; a click opens the
// library browser on the pool styles and shows the style chosen there.
#include "catalog/thumbnails/StyleWindow.h"

class PoolStyle : public StyleWindow
{
public:
    static constexpr int kTitleString = 5366; // "Pool Styles"
    static constexpr const wchar_t* kFolder = L"data\\pool\\style\\";
    static constexpr int kStyleKind = 8;

protected:
    void OnLButtonDown(unsigned flags, Point point) override;
};
