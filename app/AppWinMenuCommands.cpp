// The main frame's welcome, help-menu, support and statistics commands.
#include "app/App.h"
#include "app/AppProcess.h"
#include "app/AppWin.h"
#include "app/FrameCommands.h"
#include "app/Help.h"
#include "app/WizardCommands.h"
#include "app/ProgramIdentity.h"
#include "core/Edition.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/properties/PropList.h"
#include "plants/GrowthDlg.h"
#include "plants/PlantCreationWizard.h"
#include "plants/PlantZoneDlg.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "shape/SnapSettings.h"
#include "terrain/TerrainDlg.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

#include <filesystem>
#include <system_error>

namespace {

// Runs menu commands by number: HandlesMenuCommand decides which numbers belong here, and
// OnMenuCommand then either does the work in its switch or passes it to an On... method. A new
// command needs a case in both, since one missing from the first is refused before the switch and
// one missing from the second is reported as handled but does nothing. Help requests go through
// the same path. The welcome command is a loop of its own that repeats the dialog until a choice
// succeeds or is declined, and may end by asking the program to close.
constexpr int kSupportText = 6207;    // how to reach technical support, "%s" the address
constexpr int kNoPhotoProgram = 9677; // the photo program is not installed
constexpr int kStartFailed = 6138;    // "Error opening %s"
constexpr int kWelcomeSaveQuestion = 6205;

// The implementer's addresses, used while the deployment settings name none.
constexpr wchar_t kDefaultWebSite[] = L"https://brackenfold.example/";
constexpr wchar_t kDefaultTutorials[] = L"https://brackenfold.example/sodwick/tutorials/";
constexpr wchar_t kDefaultSupport[] = L"support@brackenfold.example";

// Welcome dialog results.
enum WelcomeChoice
{
    // The dialog's result is compared with these values directly. 4 has no name here, so it ends
    // the welcome loop like any other unlisted result.
    kWelcomeNew = 0,
    kWelcomeOpen = 1,
    kWelcomeSample = 2,
    kWelcomeWizard = 3,
    kWelcomePhoto = 5
};

// Returns a reference, either to the caller's own value or to one static string shared by all
// calls. The next call that falls back overwrites that string, so use or copy the result before
// calling again.
const std::wstring& OrDefault(const std::wstring& value, const wchar_t* fallback)
{
    static std::wstring kept;
    if (!value.empty())
        return value;
    kept = fallback;
    return kept;
}

// The web and support commands wait for a design and stay away from a walkthrough.
bool MayLeaveForTheWeb()
{
    // False without a scene too, so callers need no null check of their own.
    const Scene* scene = App::GetScene();
    return scene && !scene->walkthroughRunning;
}

// The photo program beside this one: under its product name, else under the name the build
// gives it; empty when neither exists.
std::wstring PhotoProgramPath()
{
    // With an error code the file test reports failure instead of throwing, so a path that cannot
    // be examined counts as not found and the next candidate is tried.
    std::error_code ec;
    for (const std::wstring& candidate :
         {Product().ZezavExe, ProgramFolder() + L"sodwick-zezavplan"})
        if (!candidate.empty() && std::filesystem::is_regular_file(NativePath(candidate), ec))
            return candidate;
    return {};
}

// Takes the first topic that is not 0: the current tool's, then the property panel's if it has
// rows, then a general one chosen by the number of objects in the scene, counted as 0 without a
// scene. A panel whose topic maps to 0 therefore still leads to general help.
int ContextHelpTopic(AppWin& frame)
{
    const ToolMgr* tools = ToolMgr::Current();
    int topic = tools ? tools->GetHelpTopic() : 0;
    if (topic == 0)
        if (const PropDlg* panel = frame.GetPropertyPanel(); panel && panel->Rows() && !panel->Rows()->empty())
            topic = EditionHelpTopic(panel->GetHelpTopic());
    if (topic != 0)
        return topic;
    const Scene* scene = App::GetScene();
    return GeneralHelpTopic(scene ? scene->GetObjectList().UpdateOrder().size() : 0);
}

} // namespace

bool AppWin::HandlesMenuCommand(int command)
{
    switch (command) {
    case 1017:
    case 57666:
    case 1019:
    case 1018:
    case 1020:
    case 1021:
    case 1023:
    case 10595:
    case 1028:
    case 1037:
    case 1038:
    case 1066:
    case 1901:
    case 1909:
    case 1912:
    case 1907:
        return true;
    // Depends on the hook at the time of the call, so the same number can be refused now and
    // accepted once a dialog is installed.
    case 1024: return runWelcomeDialog != nullptr;
    default: return false;
    }
}

bool AppWin::OnMenuCommand(int command)
{
    if (!HandlesMenuCommand(command))
        return false;
    // Commands that test this do nothing without a design, yet the method still returns true, so
    // the caller does not take them for unknown ones.
    const bool design = App::GetScene() != nullptr;
    switch (command) {
    case 1017:
        if (design)
            ShowHelpTopic(this, kHelpContents, 0);
        break;
    case 57666:
        if (design)
            ShowHelpTopic(this, kHelpIndex, 0);
        break;
    case 1019:
        if (design)
            ShowHelpTopic(this, kHelpSearch, 0);
        break;
    case 1018:
        // The scene can be read here because design is tested first. Unlike the other help
        // commands, this one also stays silent during a walkthrough.
        if (design && !App::GetScene()->walkthroughRunning)
            ShowHelpTopic(this, kHelpContext, ContextHelpTopic(*this));
        break;
    case 1020: OnObtainTechnicalSupport(); break;
    case 1021: OnViewOnlineTutorialsMakerSWebSite(); break;
    case 1023: OnVisitMakerSWebSite(); break;
    case 10595: OnCommand10595(); break;
    case 1028: OnSetPlantGrowth(); break;
    case 1037:
        if (Settings* settings = Settings::Current()) {
            SnapSettings dialog(*settings);
            // The scene may be null here, as only the settings are required. The menus and buttons
            // are refreshed after OK alone.
            if (dialog.DoModal(*settings, App::GetScene()) == IDOK)
                UpdateUi();
        }
        break;
    case 1038:
        if (Scene* scene = App::GetScene()) {
            TerrainDlg dialog(scene);
            dialog.DoModal(this);
        }
        break;
    case 1024: OnWelcomeMenu(); break;
    case 1066: OnPlantCreationWizard(); break;
    case 1909:
        if (design)
            OnModelImportWizard();
        break;
    case 1912:
        if (design)
            OnModelCreationWizard();
        break;
    case 1901: OnPlantHardinessZones(this); break;
    case 1907: OnPlantLabelWizard(); break;
    default: break;
    }
    return true;
}

void AppWin::OnHelpRequest(bool fromMenu)
{
    // Goes through the command numbers, so a help key obeys the same conditions as the Help menu:
    // with no design open, neither choice shows anything.
    OnMenuCommand(fromMenu ? 1017 : 1018);
}

void AppWin::OnObtainTechnicalSupport()
{
    if (!MayLeaveForTheWeb())
        return;
    App::MessageBoxRes(kSupportText, OrDefault(Product().SupportAddress, kDefaultSupport),
                       MB_OK | MB_ICONINFORMATION, Handle());
}

void AppWin::OnViewOnlineTutorialsMakerSWebSite()
{
    // The tests run left to right: nothing is opened unless leaving is allowed, and the frame is
    // minimised only once the page did open.
    if (MayLeaveForTheWeb() && OpenDocumentOrAddress(OrDefault(Product().TutorialsPage, kDefaultTutorials)))
        ShowWindowState(SW_SHOWMINIMIZED);
}

void AppWin::OnVisitMakerSWebSite()
{
    if (MayLeaveForTheWeb() && OpenDocumentOrAddress(OrDefault(Product().WebSite, kDefaultWebSite)))
        ShowWindowState(SW_SHOWMINIMIZED);
}

void AppWin::OnCommand10595() { App::ShowDesignStatistics(); }

void AppWin::OnSetPlantGrowth()
{
    if (Scene* scene = App::GetScene()) {
        GrowthDlg dialog(scene);
        dialog.DoModal(this);
    }
}

// The wizard is picked by number, so the number passed here must match the case in OnMenuCommand
// that leads here.
void AppWin::OnPlantCreationWizard() { WizardCommands::RunCommand(1066, this); }

void AppWin::OnModelImportWizard() { WizardCommands::RunCommand(1909, this); }

void AppWin::OnModelCreationWizard() { WizardCommands::RunCommand(1912, this); }
void AppWin::OnPlantLabelWizard() { WizardCommands::RunCommand(1907, this); }

void AppWin::OnPlantHardinessZones(Wnd* parent)
{
    PlantZoneDlg dialog(parent);
    dialog.DoModal(parent);
}

void AppWin::OnWelcomeMenu()
{
    if (!runWelcomeDialog)
        return;
    // The close request waits until the loop has ended, so it is made once and never while a
    // choice is still being handled.
    bool photoStarted = false;
    // Each round assumes it is the last; a choice that fails or is cancelled sets again, and the
    // dialog returns. For example, an open command that returns false shows the dialog a second
    // time.
    for (bool again = true; again;) {
        again = false;
        const int choice = runWelcomeDialog(*this);
        // Fetched in each round after the dialog has returned, so no pointer from before the
        // dialog or from an earlier choice is used.
        Scene* scene = App::GetScene();
        switch (choice) {
        case kWelcomeNew: again = !FrameCommands::NewDesign(); break;
        case kWelcomeOpen: again = !FrameCommands::OpenDesign(); break;
        case kWelcomeSample: again = !FrameCommands::OpenSampleDesign(); break;
        // The photo program starts with its picture wizard, the designer with the landscape
        // wizard; a wizard not finished (or its save question cancelled) brings the choice back.
        case kWelcomeWizard: again = !(TheEdition().photoFrame ? RunPictureWizard() : RunLandscapeWizard()); break;
        // The steps go from harmless to final: find the program, offer to save, then start it. A
        // failure at any of them returns to the dialog with this program still open.
        case kWelcomePhoto: {
            const std::wstring photo = PhotoProgramPath();
            if (photo.empty()) {
                App::MessageBoxRes(kNoPhotoProgram, {}, MB_OK, Handle());
                again = true;
                break;
            }
            // False means the user must choose again; the photo program has not been started yet
            // at this point.
            if (scene && !scene->SaveIfModified(kWelcomeSaveQuestion)) {
                again = true;
                break;
            }
            const std::string folder = NativePath(ProgramFolder()).string();
            std::error_code ec;
            // This changes the directory of the whole process, and it stays changed even if the
            // start fails. An error is ignored, because the folder is also handed to StartProcess.
            std::filesystem::current_path(folder, ec);
            if (!StartProcess(NativePath(photo).string(), {}, folder)) {
                App::ErrorBoxRes(kStartFailed, ShownPath(photo), Handle());
                again = true;
                break;
            }
            // Only a started photo program lets this one close without the save question.
            if (scene)
                scene->modified = false;
            photoStarted = true;
            break;
        }
        // Any other result leaves again false, so the loop ends without doing anything.
        default: break;
        }
    }
    // Every ending without a started photo program just has the frame redrawn.
    if (photoStarted)
        App::RequestClose();
    else
        Invalidate();
}
