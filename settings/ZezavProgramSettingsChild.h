#pragma once

// A page of the photo program's settings dialog. Every data exchange of the page ends with
// OnValuesChanged, and so does selecting its tab: the page brings its live effects and the
// enabling of its controls up to date there.
#include "settings/SettingsPage.h"

class ZezavProgramSettingsChild : public SettingsPage
{
public:
    ZezavProgramSettingsChild(int width, int height) : SettingsPage(width, height) {}
    virtual void OnValuesChanged() {}

protected:
    // Dialog units of the page's template as pixels of the dialog font.
    static Rect DialogRect(int x, int y, int width, int height);
};
