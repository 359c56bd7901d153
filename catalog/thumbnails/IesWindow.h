#pragma once

// The thumbnail of a light profile (or of a picture used as one): it keeps the profile's name
// relative to the data folder and shows the profile's picture.
#include "catalog/PreviewWindow.h"

class IesWindow : public PreviewWindow
{
public:
    // 0, with nothing redone, when it is the profile shown (letters folded).
    int SetResource(const std::wstring& name) override;
};
