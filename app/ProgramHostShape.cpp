// The questions of outlines and snapping, answered by the open design, the view, the current tool
// and the widget toolkit's dialog windows.
#include "app/App.h"
#include "core/FrameTiming.h"
#include "app/ProgramHost.h"
#include "core/Vec2.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "plan/objects/LabelText.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "tools/Tool.h"
#include "tools/ToolMgr.h"
#include "ui/ChamferDlgWindow.h"
#include "ui/SnapSettingsWindow.h"

namespace {

// An open modal dialog counts as open (the count also pauses the walkthrough) while it runs.
template <class Data, int (*Run)(Data&)> int RunCountedDialog(Data& data)
{
    ++OpenDialogCount;
    const int result = Run(data);
    --OpenDialogCount;
    return result;
}

} // namespace

void ProgramHost::RefreshViewState(ShapeViewState& state)
{
    // Outlines pick and draw by the design's edit-points mode and handle flag.
    if (const Scene* scene = App::GetScene()) {
        state.editPoints = scene->editPointsMode;
        state.handles = scene->ShowPointHandles;
    }
    state.TakeCurrentView();
}

void ProgramHost::OfferDesignObjects(SnapEngine& engine)
{
    Scene* scene = App::GetScene();
    if (!scene)
        return;
    ObjectListLock lock(&scene->GetObjectList());
    for (Object* object : scene->Objects())
        engine.OfferObject(*object);
}

void ProgramHost::OfferToolCandidates(SnapEngine& engine)
{
    if (ToolMgr* tools = ToolMgr::Current())
        if (Tool* tool = tools->CurrentTool())
            tool->AddSnapCandidates(engine);
}

int ProgramHost::FindLabelFont()
{
    const int segoe = App::FindFont(L"Segoe UI");
    return segoe >= 0 ? segoe : App::FindFontOrDefault(L"Arial");
}

void ProgramHost::MeasureLabelText(const std::wstring& text, float height, float& width, float& textHeight)
{
    // Tip boxes fit the word as the label drawing lays it out, in the label font.
    const Vec2 size = MeasureText(text, SnapEngine::LabelFontIndex(), height, 0, 1.0f, false);
    width = size.x;
    textHeight = size.y;
}

Control* ProgramHost::CreateControl(int classId) { return App::CreateControl(classId); }

int ProgramHost::RunSnapSettingsWindow(SnapSettings& dialog)
{
    return RunCountedDialog<SnapSettings, &SnapSettingsWindow::Run>(dialog);
}

int ProgramHost::RunChamferWindow(ChamferDlg& dialog) { return RunCountedDialog<ChamferDlg, &ChamferDlgWindow::Run>(dialog); }
