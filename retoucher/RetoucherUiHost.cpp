#include "retoucher/RetoucherUiHost.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/FatalError.h"
#include "retoucher/Scene.h"
#include "retoucher/Tool.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/profile/ProfileFile.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "ui/Helpbar.h"
#include "ui/OptionsMenu.h"

namespace retoucher {

namespace {

ProfileFile* EditorProfile()
{
    const App* app = App::Get();
    return app ? app->Profile() : nullptr;
}

} // namespace

// ---- The program's state

bool RetoucherUiHost::ShuttingDown()
{
    const App* app = App::Get();
    return app && app->closing;
}

bool RetoucherUiHost::WalkthroughRunning() { return false; }

// The editor has its picture from start to end: the widgets' help is always open.
bool RetoucherUiHost::DesignOpen() { return true; }

int& RetoucherUiHost::PauseCount() { return m_pauseCount; }

void RetoucherUiHost::MuteDesignSounds(bool) {}

// ---- The main frame

Wnd* RetoucherUiHost::MainFrame() { return AppWin::Current(); }

void RetoucherUiHost::UpdateMainFrame()
{
    if (AppWin* win = AppWin::Current())
        win->UpdateUi();
}

// The editor has no property panel that asks for room.
void RetoucherUiHost::LayoutMainFrame() {}

// A new scheme makes the bars again with its pictures, and the open options panel too: its
// labels, fields and sliders took their colours when they were made, and a panel kept across
// tool switches would keep the old scheme's. UpdateUi makes the tool's panel again where the old
// one stood; its values live in the settings.
void RetoucherUiHost::RebuildBars()
{
    if (AppWin* frame = AppWin::Current()) {
        frame->CreateBars();
        frame->DestroyOptionsPanel();
        frame->UpdateUi();
    }
}

void RetoucherUiHost::ShowLayerMenu(Point, const Rect&) {}

bool RetoucherUiHost::ViewWheel(int) { return false; }

bool RetoucherUiHost::KeyToView(int) { return false; }

// The help bar's prompt: the current tool's help text; false while no picture is open.
bool RetoucherUiHost::ToolPrompt(std::wstring& prompt)
{
    const Scene* scene = Scene::Current();
    if (!scene)
        return false;
    prompt.clear();
    if (scene->currentTool)
        scene->currentTool->GetHelpText(prompt);
    return true;
}

void RetoucherUiHost::HelpText(const std::wstring& text)
{
    if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
        frame->GetHelpbar()->SetText(text.c_str());
}

// The editor's tools are not the design programs' tool table.
int RetoucherUiHost::CurrentTool() { return 0; }

std::unique_ptr<DrawBitmap> RetoucherUiHost::MakeClassIcon(int, Color) { return nullptr; }

Texture* RetoucherUiHost::IconTexture(int) { return nullptr; }

// ---- Help

void RetoucherUiHost::ShowHelpTopic(int topic)
{
    if (AppWin* win = AppWin::Current())
        win->ShowContextHelp(topic);
}

void RetoucherUiHost::ShowContextHelp()
{
    if (Scene* scene = Scene::Current())
        scene->ShowContextHelp();
}

// ---- Errors and the profile

void RetoucherUiHost::FatalError(const std::wstring& text) { retoucher::FatalError(text); }

int RetoucherUiHost::MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner)
{
    App* app = App::Get();
    return app ? app->MessageBox(uint32_t(stringId), argument, type, owner) : NoWindowAnswer(type);
}

int RetoucherUiHost::ProfileInt(const char* section, const char* key, int defaultValue)
{
    const ProfileFile* profile = EditorProfile();
    return profile ? profile->GetInt(section, key).value_or(defaultValue) : defaultValue;
}

void RetoucherUiHost::WriteProfileInt(const char* section, const char* key, int value)
{
    if (ProfileFile* profile = EditorProfile(); profile && !profile->WriteInt(section, key, value))
        App::Log(L"Error writing the profile value %s", key);
}

bool RetoucherUiHost::ProfileBinary(const char* section, const char* key, std::vector<uint8_t>& out)
{
    out.clear();
    const ProfileFile* profile = EditorProfile();
    std::optional<std::vector<uint8_t>> bytes = profile ? profile->GetBinary(section, key) : std::nullopt;
    if (!bytes)
        return false;
    out = std::move(*bytes);
    return true;
}

void RetoucherUiHost::WriteProfileBinary(const char* section, const char* key, const std::vector<uint8_t>& bytes)
{
    if (ProfileFile* profile = EditorProfile(); profile && !profile->WriteBinary(section, key, bytes.data(), bytes.size()))
        App::Log(L"Error writing the profile value %s", key);
}

// ---- Menus and lists: the editor's own widgets have none of the design programs'

uint32_t RetoucherUiHost::TrackOptionsMenu(const OptionsMenu& menu, Point screen, bool rightAligned)
{
    return menu.TrackPopup(screen, rightAligned);
}

std::wstring RetoucherUiHost::FontListText() { return {}; }

std::wstring RetoucherUiHost::ProductDisplayText(const std::wstring& path) { return path; }






// ---- The design programs' dialogs: none in the editor

bool RetoucherUiHost::BrowseLibrary(Wnd*, const std::vector<int>&, const std::wstring&,
                                    const std::vector<std::wstring>&, const std::wstring&, int, std::wstring&)
{
    return false;
}

bool RetoucherUiHost::RunGradientDlg(Wnd*, uint32_t&, uint32_t&) { return false; }

bool RetoucherUiHost::RunBrightnessDlg(Wnd*, const std::wstring&, void (*)(Wnd*, const std::wstring&), std::wstring&)
{
    return false;
}

bool RetoucherUiHost::EditPicture(const std::wstring&, bool, std::wstring&) { return false; }

bool RetoucherUiHost::RunLineStyleDlg(LineStyle&, bool) { return false; }

bool RetoucherUiHost::RunTextDlg(Wnd*, std::wstring&) { return false; }

bool RetoucherUiHost::RunRTextDlg(Wnd*, std::wstring&, uint8_t, uint8_t) { return false; }

bool RetoucherUiHost::RunPlantNamesDlg(Wnd*, std::wstring*) { return false; }

void RetoucherUiHost::RunSettingsDialog(int, Wnd*) {}

void SetRetoucherUiHost()
{
    // Lives past every window that may still ask while the program ends.
    static RetoucherUiHost host;
    HostSlot<UiHost>::Exchange(&host);
}

} // namespace retoucher
