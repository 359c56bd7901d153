#pragma once

// "Graphics Settings": effects, colour and brightness, and the render options of each kind of
// rendering, shown live while the dialog is open; Cancel takes them back. The Options button
// saves, loads and resets the pages through preset files.
#include "settings/GrSettings1.h"
#include "settings/GrSettings2.h"
#include "settings/GrSettings3.h"
#include "settings/SettingsTabHost.h"
#include "ui/Toggle.h"

class GrSettings : public SettingsTabHost
{
public:
    explicit GrSettings(Wnd* parent = nullptr);
    ~GrSettings() override;

    // The page in tab order: Effects, Color/Brightness, Render Options.
    GrSettingsPage* GrPage(int index) const;

    // The Options menu's commands.
    void OnResetPage();
    void OnResetAll();
    void OnSavePresets(bool allPages);
    void OnLoadPresets(bool allPages);
    // Writes the pages to the path (the visible one or all); the string id of the error shown,
    // 0 when written.
    int SavePresetFile(const std::wstring& path, bool allPages);
    // Reads the path into the pages; false (nothing changed) when the file cannot be read.
    bool LoadPresetFile(const std::wstring& path, bool allPages);

    static constexpr int kOptions = 10457;
    enum Command
    {
        kResetPage = 10448,
        kResetAll = 10449,
        kSavePage = 10450,
        kLoadPage = 10451,
        kSaveAll = 10452,
        kLoadAll = 10453
    };

    GrSettings1 effects;
    GrSettings2 renderOptions;
    GrSettings3 colors;

protected:
    bool OnInitDialog() override;
    void AddButtons() override;
    bool OnCommand(int id, int code) override;

private:
    void ShowOptionsMenu();
    Toggle m_options{true, false};
};
