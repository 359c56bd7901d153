#pragma once

// The preview of a texture reference in the material dialogs: its thumbnail, following the
// texture chosen.
#include "catalog/PreviewWindow.h"

class TextureWindow : public PreviewWindow
{
public:
    // The reference made relative; 0 when it is the one shown (letters folded). Its options
    // after "?" do not change the thumbnail.
    int SetPath(const std::wstring& reference) override;
};
