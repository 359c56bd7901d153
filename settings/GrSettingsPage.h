#pragma once

// What the graphics settings pages share beyond a settings page: the preset operations of the
// host's Options menu.
#include "settings/SettingsPage.h"

class KeyValueFile;

class GrSettingsPage : public SettingsPage
{
public:
    using SettingsPage::SettingsPage;

    // Built-in values; shown and applied.
    virtual void ResetToDefaults() = 0;
    // Appends the page's entries, as the controls show them.
    virtual void WriteToFile(KeyValueFile& file) = 0;
    // Takes the page's entries that the file holds, each held to its control's range; shown and
    // applied. A file without the page's keys changes nothing.
    virtual void ReadFromFile(const KeyValueFile& file) = 0;
    virtual const wchar_t* GetFileExtension() const = 0;
    virtual int GetFilterTextId() const = 0;
};
