/*
 * Carries out a fixed set of the main frame's commands, from files and layers to views and
 * dialogs. Run first asks Handles, which tests two number ranges and the kCommands table, and then
 * dispatches through one switch. Handlers fetch the current scene, view, settings or tool manager
 * when they run and do nothing if it is absent. Edits such as splitting, joining or changing a
 * layer are built as command objects and passed to App::DoCommand. The file functions can also be
 * called directly and report success as a bool.
 */
#include "app/FrameCommands.h"

#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/ChangeTopologyPriorityCmd.h"
#include "document/CmdObjects.h"
#include "document/FileDialogs.h"
#include "document/JoinCmd.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SplitCmd.h"
#include "objects/Object.h"
#include "objects/layers/EditCurLayerCmd.h"
#include "objects/layers/LayerRules.h"
#include "objects/layers/SetObjectsToLayerCmd.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "app/PrintCommands.h"
#include "plan/print/MatListDlg.h"
#include "render/EditViewsDlg.h"
#include "render/FovDlg.h"
#include "render/PlanShadowsDlg.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "tools/SetRulerOriginCmd.h"
#include "tools/SetRulerOriginTool.h"
#include "tools/ToolMgr.h"
#include "ui/AdvObjectProps.h"
#include "ui/PerspToolbar.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kModifiedQuestion = 6205; // "The landscape has been modified. ..."
constexpr int kMirrorQuestion = 7150;
constexpr int kUntitledName = 7031;
constexpr int kArchiveSuffix = 10257; // "_archive"
constexpr int kOrbitTool = 4;
constexpr int kMoveTool = 5;
constexpr int kFirstNavWheel = 10266, kLastNavWheel = 10274;
// The recent-file list's items, one per listed file.
constexpr int kFirstRecentFile = 57616;

bool IsListedRecentFile(int command)
{
    // The command must fit both the reserved range and the current list. With three recent files,
    // 57616 to 57618 are accepted and 57619 is not, so the index used in Run stays inside the
    // list.
    return command >= kFirstRecentFile && command < kFirstRecentFile + App::kRecentFiles &&
           size_t(command - kFirstRecentFile) < App::RecentFiles().size();
}

// Commands whose handler is here (besides the ranges tested in Handles).
constexpr int kCommands[] = {
    // files
    57600, 57601, 1014, 57603, 57604, 950,
    // the whole design and the animation
    1073, 10435,
    // point editing and shapes
    1082, 1083, 1085, 1239, 1240, 1241, 1040,
    // align and distribute
    1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081,
    // terrain sculpting order
    1010, 1011,
    // advanced object properties
    1062,
    // views
    5100, 5101, 1904, 4082, 7153,
    // plan shadows
    5108,
    // layers
    3403, 3404, 3405, 7055, 8323,
    // page set-up and the rulers' origin
    57605, 903, 1804, 1243, 57606,
    // printing and export of the plan, the material list
    1043, 1045, 1046, 1047, 1048, 1044, 1051, 1900};

Scene* TheScene() { return App::GetScene(); }

void RunMaterialListDialog(AppWin& frame)
{
    if (!TheScene())
        return;
    MatListDlg dialog(&frame);
    dialog.DoModal(&frame);
}

// The design folder remembered for the save dialog while it is pointed at the design's own
// folder; put back when the dialog is cancelled.
class RememberedDesignFolder
{
public:
    // The constructor already redirects the setting, so the object has to exist before the dialog
    // is shown. There is no destructor to undo this: after a cancelled dialog the caller must call
    // Restore itself.
    explicit RememberedDesignFolder(const std::wstring& designPath)
        : m_key(WideToUtf8(App::FolderKeys(kFolderDesigns)))
    {
        // An untitled design has no folder to point at. m_active then stays false and Restore
        // leaves the profile alone.
        if (FrameCommands::IsUntitled(designPath) || m_key.empty())
            return;
        // Read before the write below, which replaces the value.
        m_previous = AppProfile::GetString("Settings", m_key, L"");
        m_active = true;
        const std::wstring folder = GetFolderOfPath(designPath);
        if (!folder.empty())
            AppProfile::WriteString("Settings", m_key, folder);
    }
    // The dialog was cancelled: the folder remembered before the command comes back.
    void Restore() const
    {
        if (m_active)
            AppProfile::WriteString("Settings", m_key, m_previous);
    }

private:
    std::string m_key;
    std::wstring m_previous;
    bool m_active = false;
};

// Save As and Archive: the save dialog on the proposed name, in the design's folder.
bool SaveUnderChosenName(const std::wstring& proposed, bool archive)
{
    Scene* scene = TheScene();
    if (!scene)
        return false;
    RememberedDesignFolder remembered(scene->path);
    // A copy, because the dialog takes the name by reference and puts the chosen one into it.
    std::wstring name = proposed;
    if (!ShowSaveDesignDialog(name)) {
        remembered.Restore();
        return false;
    }
    // An archive is a copy with every custom file packed in: the design keeps its own name,
    // its modified state and its place in the recent files.
    if (archive)
        return scene->Save(name, false, true, true, false);
    return scene->Save(name, false, false, false, true);
}

// Shared by the open and the sample command, which differ only in the dialog passed in. The
// question about unsaved changes comes before the dialog, so cancelling the question means no
// dialog appears, and cancelling the dialog keeps the present design open.
bool OpenChosenDesign(bool (*dialog)(std::wstring&))
{
    Scene* scene = TheScene();
    if (!scene || !scene->SaveIfModified(kModifiedQuestion))
        return false;
    std::wstring path;
    if (!dialog(path))
        return false;
    return scene->Open(path, true, true);
}

void MirrorWholeDesign()
{
    Scene* scene = TheScene();
    if (!scene)
        return;
    // Mirroring cannot be undone: the question comes first, also for a saved design.
    if (scene->modified) {
        // SaveIfModified puts the question itself here, so the user is asked once on either
        // branch.
        if (!scene->SaveIfModified(kMirrorQuestion))
            return;
    } else {
        const int answer = App::MessageBoxRes(kMirrorQuestion, {}, MB_YESNOCANCEL | MB_ICONQUESTION);
        // Yes and No both go on to the mirroring; any other answer, such as Cancel, leaves the
        // design as it was.
        if (answer != IDYES && answer != IDNO)
            return;
    }
    scene->MirrorDesign();
}

void SplitAtSelectedPoint(Scene& scene)
{
    if (!scene.editPointsMode)
        return;
    SubObjectPairs pairs;
    scene.GetObjectList().GetSelectedSubObjects(pairs);
    // Exactly one point must be selected, and its object must agree to be split there. The size is
    // tested first because pairs[0] does not exist in an empty selection.
    if (pairs.size() != 1 || !pairs[0].first->CanSplitAt(pairs[0].second))
        return;
    App::DoCommand(std::make_unique<SplitCmd>(TheScene(), pairs));
}

void JoinAtSelectedPoints(Scene& scene)
{
    if (!scene.editPointsMode)
        return;
    SubObjectPairs pairs;
    scene.GetObjectList().GetSelectedSubObjects(pairs);
    // Two points on two different objects are needed: two points of the same object are turned
    // away before CanConnect is asked.
    if (pairs.size() != 2 || pairs[0].first == pairs[1].first ||
        !pairs[0].first->CanConnect(pairs[0].second, pairs[1].first, pairs[1].second))
        return;
    App::DoCommand(std::make_unique<JoinCmd>(TheScene(), pairs));
}

void ChangeSculptingOrder(bool toBack, int command)
{
    // The command is built first because it works out itself whether anything would change; an
    // empty one is dropped instead of being run.
    auto change = std::make_unique<ChangeTopologyPriorityCmd>(TheScene(), command, toBack);
    if (!change->IsEmpty())
        App::DoCommand(std::move(change));
}

void FlipCurrentLayer(Scene& scene, bool hidden)
{
    const LayerTable& table = scene.layers;
    // The current index is checked before it is used on the layer array.
    if (!table.IsInside(table.current))
        return;
    // The flag is flipped in a copy. The table keeps its old state here, and the change is left to
    // the command that carries the new layer.
    LayerInfo layer = table.layers[table.current];
    if (hidden)
        layer.hidden = !layer.hidden;
    else
        layer.locked = !layer.locked;
    App::DoCommand(std::make_unique<EditCurLayerCmd>(TheScene(), layer));
}

void MoveSelectionToLayer(Scene& scene, int layer)
{
    if (!scene.layers.IsInside(layer))
        return;
    auto move = std::make_unique<SetObjectsToLayerCmd>(TheScene(), layer);
    // As with the sculpting order, a move that would change nothing is not run.
    if (!move->NoChange())
        App::DoCommand(std::move(move));
}

void ShowPlanView(int command)
{
    if (View* view = View::Current())
        view->SetView(command == 5100 ? 0 : 1, false);
    // Only the orbit tool is replaced by the move tool; with any other tool active the choice
    // stays.
    if (ToolMgr* tools = ToolMgr::Current(); tools && tools->GetCurrentTool() == kOrbitTool)
        tools->SetTool(kMoveTool, 0);
}

} // namespace

namespace FrameCommands {

bool IsUntitled(std::wstring_view path)
{
    // The whole path is compared, not just the file title, so "C:\Plans\Untitled.swd" counts as a
    // named design. The English word is accepted next to the name from the string table.
    if (path.empty() || EqualNoCase(path, L"Untitled"))
        return true;
    const std::wstring& untitled = LoadStr(kUntitledName);
    return !untitled.empty() && EqualNoCase(path, untitled);
}

std::wstring ArchiveName(std::wstring_view path)
{
    if (IsUntitled(path))
        return {};
    PathParts parts = SplitPath(path);
    const std::wstring& suffix = LoadStr(kArchiveSuffix);
    // The built-in suffix steps in when the string table has none; an empty suffix would propose
    // the design's own name for the archive.
    const std::wstring archive = suffix.empty() ? std::wstring(L"_archive") : suffix;
    // "Garden" becomes "Garden_archive". The suffix is looked for anywhere in the title, so
    // "Garden_archive_2" stays as it is. Drive, folder and extension are kept.
    if (!StrStrNoCase(parts.name.c_str(), archive.c_str()))
        parts.name += archive;
    return parts.drive + parts.folder + parts.name + parts.ext;
}

bool NewDesign()
{
    Scene* scene = TheScene();
    if (!scene || !scene->SaveIfModified(kModifiedQuestion))
        return false;
    // Reached only when the question about unsaved changes was not cancelled, since this replaces
    // the open design.
    scene->NewDesign();
    return true;
}

bool OpenDesign() { return OpenChosenDesign(&ShowOpenDesignDialog); }

bool OpenSampleDesign() { return OpenChosenDesign(&ShowOpenSampleDesignDialog); }

bool SaveDesign()
{
    Scene* scene = TheScene();
    if (!scene)
        return false;
    // The untitled name is no file name: saving it would write a file called "Untitled".
    if (IsUntitled(scene->path))
        return SaveDesignAs();
    return scene->Save(scene->path, false, false, false, true);
}

bool SaveDesignAs()
{
    Scene* scene = TheScene();
    if (!scene)
        return false;
    // An untitled design opens the dialog with an empty name instead of proposing the placeholder.
    return SaveUnderChosenName(IsUntitled(scene->path) ? std::wstring() : scene->path, false);
}

bool ArchiveDesign()
{
    Scene* scene = TheScene();
    if (!scene)
        return false;
    return SaveUnderChosenName(ArchiveName(scene->path), true);
}

bool Handles(int command)
{
    if ((command >= kFirstNavWheel && command <= kLastNavWheel) || IsListedRecentFile(command))
        return true;
    // This table and the switch in Run must be kept in step. A case missing from the table is
    // never reached, because Run returns false first; a number listed without a case is accepted
    // and does nothing.
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

// True means that the command belongs here, not that it succeeded: a cancelled dialog or a missing
// scene still gives true.
bool Run(AppWin& frame, int command)
{
    if (!Handles(command))
        return false;
    Scene* scene = TheScene();
    Settings* settings = Settings::Current();
    if (command >= kFirstNavWheel && command <= kLastNavWheel) {
        // The nine commands 10266 to 10274 map to positions 0 to 8. The position goes into the
        // profile even when no Settings object exists.
        const int position = command - kFirstNavWheel;
        if (settings)
            settings->NavWheelPos = position;
        AppProfile::WriteInt("Settings", "NavWheelPos", position);
        return true;
    }
    if (IsListedRecentFile(command)) {
        // A copy: opening the design moves it to the top of the list.
        const std::wstring path = App::RecentFiles()[size_t(command - kFirstRecentFile)];
        App::OpenDocumentFile(path);
        return true;
    }
    switch (command) {
    case 57600: NewDesign(); break;
    case 57601: OpenDesign(); break;
    case 1014: OpenSampleDesign(); break;
    case 57603: SaveDesign(); break;
    case 57604: SaveDesignAs(); break;
    case 950: ArchiveDesign(); break;
    case 1073: MirrorWholeDesign(); break;
    case 10435: PerspToolbar::PauseOrResume(); break;
    case 1082:
        if (scene)
            scene->SetEditPointsMode(false);
        break;
    case 1083:
        if (scene)
            SplitAtSelectedPoint(*scene);
        break;
    case 1085:
        if (scene)
            JoinAtSelectedPoints(*scene);
        break;
    case 1239:
    case 1240:
    case 1241:
        // 1239, 1240 and 1241 become operations 0, 1 and 2. The Control key is read at the moment
        // the command runs.
        if (scene)
            scene->CombineShapes(command - 1239, command, (HeldModifierFlags() & MK_CONTROL) != 0);
        break;
    case 1040:
        if (scene)
            scene->LoadShape();
        break;
    case 1074:
    case 1075:
    case 1076:
    case 1077:
    case 1078:
    case 1079:
    case 1080:
    case 1081:
        // The eight commands become kinds 0 to 7 in number order, so the numbers have to stay
        // consecutive: 1074 gives 0 and 1081 gives 7.
        if (scene)
            scene->AlignSelection(command - 1074, command);
        break;
    case 1010:
    // 1011 sends to the back and 1010 is the opposite direction.
    case 1011: ChangeSculptingOrder(command == 1011, command); break;
    case 5100:
    case 5101: ShowPlanView(command); break;
    case 1904:
        if (View* view = View::Current())
            view->ZoomExtents(false);
        break;
    case 5108:
        if (scene) {
            PlanShadowsDlg dialog(scene->GetPlanShadows());
            dialog.DoModal(&frame);
        }
        break;
    case 4082: {
        FovDlg dialog;
        dialog.DoModal(&frame);
        break;
    }
    case 7153: {
        EditViewsDlg dialog;
        dialog.DoModal(&frame);
        break;
    }
    case 1062:
        if (scene) {
            AdvObjectProps dialog(scene);
            dialog.DoModal(&frame);
        }
        break;
    case 3403:
    case 3404:
        // 3403 flips the hidden flag and 3404 the locked one.
        if (scene)
            FlipCurrentLayer(*scene, command == 3403);
        break;
    case 3405: SelectObjectsOnCurrentLayer(); break;
    case 7055:
        // The target is whichever layer is current now; MoveSelectionToLayer checks that the index
        // is valid.
        if (scene)
            MoveSelectionToLayer(*scene, scene->layers.current);
        break;
    case 8323:
        // A design setting, saved with the design; not an undoable step.
        if (settings)
            settings->DisableInactiveLayers = !settings->DisableInactiveLayers;
        break;
    case 57605:
    case 903: frame.OnPageSetup(); break;
    case 57606: App::OnFilePrintSetup(); break;
    case 1043:
    case 1045:
    case 1046:
    case 1047:
    case 1048:
    case 1044:
    // These numbers are only passed on; PrintCommands tells them apart.
    case 1051: PrintCommands::Run(frame, command); break;
    case 1900: RunMaterialListDialog(frame); break;
    case 1804:
        if (ToolMgr* tools = ToolMgr::Current())
            tools->SetTool(SetRulerOriginTool::kToolId);
        break;
    case 1243: {
        auto reset = std::make_unique<SetRulerOriginCmd>(SetRulerOriginCmd::kResetCommand, Vec3{0, 0, 0});
        // Checked before running, so a reset that changes nothing does not go through
        // App::DoCommand.
        if (!reset->noChange)
            App::DoCommand(std::move(reset));
        break;
    }
    default: break;
    }
    return true;
}

} // namespace FrameCommands
