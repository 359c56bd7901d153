#pragma once

// The picture editor's answer to the widgets' questions: its application object, main window,
// profile and current tool. The editor always has its picture open and runs no walkthrough;
// the widgets that ask for the design programs' dialogs, lists and pictures are not part of it,
// and get the answers of a program without them.
#include "ui/UiHost.h"

namespace retoucher {

class RetoucherUiHost final : public UiHost
{
public:
    bool ShuttingDown() override;
    bool WalkthroughRunning() override;
    bool DesignOpen() override;
    int& PauseCount() override;
    void MuteDesignSounds(bool mute) override;
    Wnd* MainFrame() override;
    void UpdateMainFrame() override;
    void LayoutMainFrame() override;
    void RebuildBars() override;
    void ShowLayerMenu(Point screen, const Rect& exclude) override;
    bool ViewWheel(int delta) override;
    bool KeyToView(int key) override;
    bool ToolPrompt(std::wstring& prompt) override;
    void HelpText(const std::wstring& text) override;
    int CurrentTool() override;
    std::unique_ptr<DrawBitmap> MakeClassIcon(int classId, Color background) override;
    Texture* IconTexture(int icon) override;
    void ShowHelpTopic(int topic) override;
    void ShowContextHelp() override;
    [[noreturn]] void FatalError(const std::wstring& text) override;
    int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner) override;
    int ProfileInt(const char* section, const char* key, int defaultValue) override;
    void WriteProfileInt(const char* section, const char* key, int value) override;
    bool ProfileBinary(const char* section, const char* key, std::vector<uint8_t>& out) override;
    void WriteProfileBinary(const char* section, const char* key, const std::vector<uint8_t>& bytes) override;
    uint32_t TrackOptionsMenu(const OptionsMenu& menu, Point screen, bool rightAligned) override;
    std::wstring FontListText() override;
    std::wstring ProductDisplayText(const std::wstring& path) override;
    bool BrowseLibrary(Wnd* owner, const std::vector<int>& categories, const std::wstring& value,
                       const std::vector<std::wstring>& folders, const std::wstring& text, int number,
                       std::wstring& chosen) override;
    bool RunGradientDlg(Wnd* owner, uint32_t& start, uint32_t& end) override;
    bool RunBrightnessDlg(Wnd* owner, const std::wstring& value, void (*preview)(Wnd*, const std::wstring&),
                          std::wstring& result) override;
    bool EditPicture(const std::wstring& value, bool symbol, std::wstring& result) override;
    bool RunLineStyleDlg(LineStyle& style, bool allowNone) override;
    bool RunTextDlg(Wnd* owner, std::wstring& text) override;
    bool RunRTextDlg(Wnd* owner, std::wstring& richText, uint8_t showAlignment, uint8_t allowEmpty) override;
    bool RunPlantNamesDlg(Wnd* owner, std::wstring lines[4]) override;
    void RunSettingsDialog(int command, Wnd* parent) override;

private:
    // The open dialogs and nothing else: the editor has no pause button.
    int m_pauseCount = 0;
};

// Sets the picture editor's ui host; the first step of its start-up. Setting it again changes
// nothing.
void SetRetoucherUiHost();

} // namespace retoucher
