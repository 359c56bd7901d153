// The widgets' questions, answered by the main frame, the open design, the profile and the
// dialogs of the other subsystems.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "core/FrameTiming.h"
#include "app/Help.h"
#include "app/IconTexture.h"
#include "app/ProgramHost.h"
#include "catalog/BrightnessDlg.h"
#include "catalog/browser/ArtBrowser.h"
#include "core/FontEntry.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/Scene.h"
#include "objects/Control.h"
#include "plan/dimensions/GradientDlg.h"
#include "plan/dimensions/LineStyleDlg.h"
#include "plan/objects/TextDlg.h"
#include "plan/print/ProductInfo.h"
#include "plan/print/RTextDlg.h"
#include "plants/PlantNamesDlg.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Dialog.h"
#include "render/shaders/SoundMgr.h"
#include "settings/EnvSettings.h"
#include "settings/GrSettings.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "ui/OptionsMenu.h"
#include "walkthrough/RoamCamWin.h"

#include <cstdlib>

namespace {
// RunSettingsDialog compares its command with the first two numbers, and ShowContextHelp sends the
// third to the frame. They must match the frame's own command numbers.
constexpr int kEnvironmentSettingsCommand = 1013;
constexpr int kGraphicsSettingsCommand = 10371;
constexpr int kContextHelpCommand = 1018;
} // namespace

// ---- The program's state


bool ProgramHost::DesignOpen() { return OpenDesign() != nullptr; }

// Returns the counter itself, not a copy, so a caller can raise and lower it. It is the same count
// that RunCountedDialog changes around a modal dialog, so each raise needs its matching lowering.
int& ProgramHost::PauseCount() { return OpenDialogCount; }

void ProgramHost::MuteDesignSounds(bool mute)
{
    if (Scene* scene = OpenDesign())
        mute ? SoundMgr::MuteAll(scene->GetEffectList()) : SoundMgr::UnmuteAll(scene->GetEffectList());
}

// ---- The main frame

Wnd* ProgramHost::MainFrame() { return AppWin::Current(); }

void ProgramHost::UpdateMainFrame()
{
    // Takes the frame from the application state, where most of its neighbours ask
    // AppWin::Current().
    if (AppWin* frame = TheAppState().mainFrame.get())
        frame->UpdateUi();
}

void ProgramHost::LayoutMainFrame()
{
    if (AppWin* frame = AppWin::Current())
        frame->LayoutChildren();
    // The redraw request does not depend on the frame: an open design is marked even when there
    // was nothing to lay out.
    if (Scene* scene = OpenDesign())
        scene->redraw = true;
}

void ProgramHost::RebuildBars()
{
    // A frame object can exist while it has no window, and child windows are rebuilt only when it
    // has one.
    if (AppWin* frame = AppWin::Current(); frame && frame->HasWindow())
        frame->RebuildChildWindows();
}

void ProgramHost::ShowLayerMenu(Point screen, const Rect& exclude)
{
    if (AppWin* frame = AppWin::Current())
        frame->ShowLayerMenu(screen, exclude);
}

bool ProgramHost::ViewWheel(int delta)
{
    // Only the direction of the wheel is passed on, so a delta of 120 and one of 240 both count as
    // a single step of 1. Listeners are asked in list order, null entries are skipped, and the
    // first one that handles the step keeps it from the rest.
    for (Control* listener : App::InputListeners())
        if (listener && listener->OnMouseWheel(delta > 0 ? 1 : -1))
            return true;
    return false;
}

bool ProgramHost::KeyToView(int key) { return App::ForwardKeyDown(key); }

bool ProgramHost::ToolPrompt(std::wstring& prompt)
{
    // False means that no design is open. With a design but no current tool the answer is still
    // true, and the prompt keeps the caller's text.
    if (!OpenDesign())
        return false;
    if (ToolMgr* tools = ToolMgr::Current())
        if (Tool* tool = tools->CurrentTool())
            tool->GetPromptText(prompt);
    return true;
}


std::unique_ptr<DrawBitmap> ProgramHost::MakeClassIcon(int classId, Color background)
{
    const AppWin* frame = AppWin::Current();
    // A missing frame and a class without a row both end in icon number -1 below.
    const ObjectButton* row = frame ? frame->FindClassRow(classId) : nullptr;
    // The leading colons reach the free function, as the plain name would find this method
    // instead.
    return ::MakeClassIcon(row ? row->Icon : -1, background);
}

std::unique_ptr<Wnd> ProgramHost::MakeCameraPreview() { return std::make_unique<RoamCamWin>(); }

Texture* ProgramHost::IconTexture(int icon) { return CreateIconTexture(icon); }

// ---- Help

void ProgramHost::ShowHelpTopic(int topic) { ::ShowHelpTopic(TheAppState().mainFrame.get(), kHelpContext, topic); }

void ProgramHost::ShowContextHelp()
{
    // The frame's own "Context-sensitive Help" command: the tool's topic, else the panel's.
    if (AppWin* frame = AppWin::Current())
        frame->OnMenuCommand(kContextHelpCommand);
}

// ---- Errors and the profile

void ProgramHost::FatalError(const std::wstring& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in the message is
    // printed as it stands.
    App::FatalError("%s", WideToUtf8(text).c_str());
    // Only a program already ending comes back: it ends here.
    Log("%s", WideToUtf8(text).c_str());
    std::abort();
}

int ProgramHost::ProfileInt(const char* section, const char* key, int defaultValue)
{
    return AppProfile::GetInt(section, key, defaultValue);
}

void ProgramHost::WriteProfileInt(const char* section, const char* key, int value)
{
    // A profile that cannot be written says so once, itself.
    AppProfile::WriteInt(section, key, value);
}

bool ProgramHost::ProfileBinary(const char* section, const char* key, std::vector<uint8_t>& out)
{
    // Emptied before the read, so bytes left from an earlier key cannot be taken for this one's.
    out.clear();
    return AppProfile::GetBinary(section, key, out);
}

void ProgramHost::WriteProfileBinary(const char* section, const char* key, const std::vector<uint8_t>& bytes)
{
    // A profile that cannot be written says so once, itself.
    AppProfile::WriteBinary(section, key, bytes.data(), bytes.size());
}

// ---- Menus and lists of other subsystems

uint32_t ProgramHost::TrackOptionsMenu(const OptionsMenu& menu, Point screen, bool rightAligned)
{
    return menu.TrackPopup(screen, rightAligned);
}

std::wstring ProgramHost::FontListText()
{
    std::wstring list;
    // Numbers run up from 0 until the first one without an entry. Each name gets a comma in front,
    // the first included: Arial and Verdana give ",Arial,Verdana", and no fonts give an empty
    // text.
    for (int i = 0; const FontEntry* entry = App::GetFontEntry(i); ++i)
        list += L"," + entry->faceName;
    return list;
}

std::wstring ProgramHost::ProductDisplayText(const std::wstring& path)
{
    return LookupProductInfo(path, nullptr, nullptr);
}






// ---- Dialogs of other subsystems

bool ProgramHost::BrowseLibrary(Wnd* owner, const std::vector<int>& categories, const std::wstring& value,
                                const std::vector<std::wstring>& folders, const std::wstring& text, int number,
                                std::wstring& chosen)
{
    // The choice is copied out only after OK. On any other ending chosen keeps its old value, and
    // the browser goes away with this call.
    ArtBrowser browser(owner, categories, value, folders, text, number);
    if (browser.RunModal() != IDOK)
        return false;
    chosen = browser.selection;
    return true;
}

bool ProgramHost::RunGradientDlg(Wnd* owner, uint32_t& start, uint32_t& end)
{
    return GradientDlg::Run(owner, start, end);
}

bool ProgramHost::RunBrightnessDlg(Wnd* owner, const std::wstring& value, void (*preview)(Wnd*, const std::wstring&),
                                   std::wstring& result)
{
    return BrightnessDlg::Run(owner, value, preview, result);
}

bool ProgramHost::EditPicture(const std::wstring& value, bool symbol, std::wstring& result)
{
    // An empty text stands for no picture chosen. The result is overwritten even then, so a caller
    // that wants to keep its old value must pass another variable.
    result = AppWin::EditPicture(value, symbol);
    return !result.empty();
}

bool ProgramHost::RunLineStyleDlg(LineStyle& style, bool allowNone)
{
    // Over the main window, as every line style row opens it.
    return LineStyleDlg::Run(AppWin::Current(), style, allowNone);
}

// The text is both input and output: the dialog receives the caller's own string.
bool ProgramHost::RunTextDlg(Wnd* owner, std::wstring& text) { return TextDlg::Run(owner, text); }

bool ProgramHost::RunRTextDlg(Wnd* owner, std::wstring& richText, uint8_t showAlignment, uint8_t allowEmpty)
{
    // The two numbers act as switches, and any value other than 0 turns them on.
    return RTextDlg::Run(owner, richText, showAlignment != 0, allowEmpty != 0);
}

// The 4 in the parameter is not checked by the language, which passes a plain pointer, so the
// caller must supply four strings.
bool ProgramHost::RunPlantNamesDlg(Wnd* owner, std::wstring lines[4]) { return PlantNamesDlg::Run(owner, lines); }

void ProgramHost::RunSettingsDialog(int command, Wnd* parent)
{
    // As the frame's own commands do, with the caller as the dialog's parent.
    if (command == kEnvironmentSettingsCommand) {
        EnvSettings dialog(parent);
        dialog.DoModal(parent);
    } else if (command == kGraphicsSettingsCommand) {
        GrSettings dialog(parent);
        dialog.DoModal(parent);
    } else {
        // An unknown command leaves here and skips the frame update below.
        return;
    }
    // Runs after either dialog however it was closed, since the result of DoModal is not looked
    // at.
    UpdateMainFrame();
}
