// The document's questions, answered by the main window, its property panel, the view and the
// tool manager.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/LaunchOptions.h"
#include "app/ProgramHost.h"
#include "objects/Object.h"
#include "plants/PlantDefaultsStore.h"
#include "render/View.h"
#include "tools/ToolMgr.h"
#include "ui/PropDlg.h"

namespace {
PropDlg* ShownPanel()
{
    AppWin* frame = AppWin::Current();
    return frame ? frame->GetPropertyPanel() : nullptr;
}
} // namespace

Vec3 ProgramHost::KeepPointInView(const Vec3& point, float margin)
{
    View* view = View::Current();
    return view ? view->KeepPointInView(point, margin) : point;
}

void ProgramHost::AddToRecentFileList(const std::wstring& path) { App::AddToRecentFileList(path); }

bool ProgramHost::EditingForAnotherProgram() { return !GetLaunchOptions().ResultFile.empty(); }

// What users last chose for each plant model outlives the run; it is written with every design
// saved, never with a backup.
void ProgramHost::DesignSaved() { PlantDefaultsStore::Instance().Save(); }

bool ProgramHost::LogoBottomOnly() { return App::GetOptionInt("LogoBottomOnly", 0) > 0; }

void ProgramHost::RefreshPropertyPanel()
{
    PropDlg* shown = ShownPanel();
    if (!shown)
        return;
    shown->GatherProps();
    shown->Refresh();
    shown->Layout();
    shown->UpdateWindow();
}

void ProgramHost::ShowSelectionPanel(const std::vector<Object*>& selection)
{
    AppWin* frame = AppWin::Current();
    if (!frame || selection.empty())
        return;
    PropDlg* shown = frame->GetPropertyPanel();
    if (shown && shown->HasSelection() && !shown->IsMultiTypes() &&
        shown->ClassIdShown() == selection.front()->ClassId()) {
        shown->SetSelection(selection);
        return;
    }
    frame->ShowPropertyPanel(selection.front()->NewPropDlg(selection));
}

void ProgramHost::ShowPropertyPanel(std::unique_ptr<PropDlg> panel)
{
    if (AppWin* frame = AppWin::Current())
        frame->ShowPropertyPanel(std::move(panel));
}

void ProgramHost::ClearPropertyPanel(bool multi)
{
    if (AppWin* frame = AppWin::Current())
        frame->ClearPropertyPanel(multi);
}

void ProgramHost::PanelViewChanged()
{
    if (PropDlg* shown = ShownPanel())
        shown->OnViewChanged();
}

bool ProgramHost::PanelWheel(int notches)
{
    PropDlg* shown = ShownPanel();
    return shown && shown->ScrollByWheel(notches);
}

void ProgramHost::SetTool(int tool, int menuFlag) { ToolMgr::Switch(tool, menuFlag); }

int ProgramHost::CurrentTool()
{
    const ToolMgr* tools = ToolMgr::Current();
    return tools ? tools->GetCurrentTool() : 0;
}

int ProgramHost::ToolHelpTopic()
{
    const ToolMgr* tools = ToolMgr::Current();
    return tools ? tools->GetHelpTopic() : 0;
}

bool ProgramHost::ToolShowsSelectionPanel()
{
    const ToolMgr* tools = ToolMgr::Current();
    return !tools || tools->ShowsSelectionPanel();
}

bool ProgramHost::IsPointEditTool()
{
    const ToolMgr* tools = ToolMgr::Current();
    return tools && tools->IsPointEditTool();
}

bool ProgramHost::ToolCanTakeShape()
{
    const ToolMgr* tools = ToolMgr::Current();
    return tools && tools->CanTakeShape();
}

bool ProgramHost::CreateFromShape(const Shape& shape, int classId)
{
    ToolMgr* tools = ToolMgr::Current();
    return tools && tools->CreateFromShape(shape, classId);
}

bool ProgramHost::EditDesign(const std::wstring& designPath, std::wstring& designFile)
{
    designFile.clear();
    AppWin* frame = AppWin::Current();
    return frame && frame->EditDesign(designPath, designFile);
}
