#pragma once

// The ui host of unit tests: neutral answers. A test that needs others derives from it and puts
// its own in for its scope with ScopedHost<UiHost>. The program is not shutting down, runs no
// walkthrough and has no design open; the pause count is the fake's own; there is no main frame,
// help shows nothing, a fatal error logs its text and ends the process, the profile keeps
// nothing, menus choose nothing, there are no fonts or icons, and every dialog is
// cancelled.
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "ui/UiHost.h"

#include <cstdlib>

class FakeUiHost : public UiHost
{
public:
    bool ShuttingDown() override { return false; }
    bool WalkthroughRunning() override { return false; }
    bool DesignOpen() override { return false; }
    int& PauseCount() override { return pauseCount; }
    void MuteDesignSounds(bool) override {}

    Wnd* MainFrame() override { return nullptr; }
    void UpdateMainFrame() override {}
    void LayoutMainFrame() override {}
    void RebuildBars() override {}
    void ShowLayerMenu(Point, const Rect&) override {}
    bool ViewWheel(int) override { return false; }
    bool KeyToView(int) override { return false; }
    bool ToolPrompt(std::wstring&) override { return false; }
    void HelpText(const std::wstring& text) override { helpText = text; }
    int CurrentTool() override { return 0; }
    std::unique_ptr<DrawBitmap> MakeClassIcon(int, Color) override { return nullptr; }
    Texture* IconTexture(int) override { return nullptr; }

    void ShowHelpTopic(int) override {}
    void ShowContextHelp() override {}

    [[noreturn]] void FatalError(const std::wstring& text) override
    {
        Log("%s", WideToUtf8(text).c_str());
        std::abort();
    }
    // The string as the window layer shows it (a test's dialog script answers it).
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override
    {
        return ShowMessageBox(FormatWithText(LoadStr(uint32_t(stringId)), argument), L"", type, owner);
    }
    int ProfileInt(const char*, const char*, int defaultValue) override { return defaultValue; }
    void WriteProfileInt(const char*, const char*, int) override {}
    bool ProfileBinary(const char*, const char*, std::vector<uint8_t>&) override { return false; }
    void WriteProfileBinary(const char*, const char*, const std::vector<uint8_t>&) override {}

    uint32_t TrackOptionsMenu(const OptionsMenu&, Point, bool) override { return 0; }
    std::wstring FontListText() override { return {}; }
    std::wstring ProductDisplayText(const std::wstring& path) override { return path; }

    bool BrowseLibrary(Wnd*, const std::vector<int>&, const std::wstring&, const std::vector<std::wstring>&,
                       const std::wstring&, int, std::wstring&) override
    {
        return false;
    }
    bool RunGradientDlg(Wnd*, uint32_t&, uint32_t&) override { return false; }
    bool RunBrightnessDlg(Wnd*, const std::wstring&, void (*)(Wnd*, const std::wstring&), std::wstring&) override
    {
        return false;
    }
    bool EditPicture(const std::wstring&, bool, std::wstring&) override { return false; }
    bool RunLineStyleDlg(LineStyle&, bool) override { return false; }
    bool RunTextDlg(Wnd*, std::wstring&) override { return false; }
    bool RunRTextDlg(Wnd*, std::wstring&, uint8_t, uint8_t) override { return false; }
    bool RunPlantNamesDlg(Wnd*, std::wstring*) override { return false; }
    void RunSettingsDialog(int, Wnd*) override {}

    int pauseCount = 0;
    std::wstring helpText; // the help bar's own text, last set
};
