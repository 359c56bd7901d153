#pragma once

// The thumbnail of a light profile: it keeps the profile's name relative to the data folder and
// shows the profile's thumbnail.
#include "catalog/PreviewWindow.h"

class IesWindow : public PreviewWindow
{
public:
    // 0, with nothing redone, when it is the profile shown (letters folded).
    int SetPath(const std::wstring& name) override;
};
