// Shutdown of App: every object start-up made, taken apart so that each outlives its users.
#include "app/App.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "render/GrassMap.h"
#include "app/PlantDatabase.h"
#include "catalog/ResourceInfoDb.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/window/WindowHandle.h"
#include "render/Device.h"
#include "render/View.h"
#include "render/shaders/SoundMgr.h"
#include "settings/Settings.h"
#include "tools/ToolMgr.h"
#include "ui/CursorTable.h"
#include "ui/UiTheme.h"

void DestroyMainFrame(AppState& state)
{
    // The view takes its windows and target set along; the device they drew with stays until
    // its turn.
    state.view.reset();
    if (!state.mainFrame)
        return;
    SetMainWindow(nullptr);
    state.mainFrame.reset();
    // The window the device drew on is gone; the device releases its resources without it.
    if (g_D3DDevice)
        g_D3DDevice->MakeCurrent();
}

int App::ExitInstance()
{
    AppState& state = TheAppState();
    DestroyMainFrame(state);
    // A thumbnail half made holds models, trees and targets of the renderer.
    PreviewMgr::Get().CancelPending();
    SetShuttingDown(true);
    ClearCommands();
    InputListeners().clear();
    if (state.toolMgr) {
        ToolMgr::SetCurrent(nullptr);
        DestroyControl(state.toolMgr);
        state.toolMgr = nullptr;
    }
    // Sounds get their volumes back before the device goes.
    SoundMgr::UnmuteAll(state.scene ? state.scene->GetEffectList() : std::vector<ObjectHandle>{});
    if (state.scene) {
        SetScene(nullptr);
        DestroyControl(state.scene);
        state.scene = nullptr;
    }
    DeletePendingControls();
    InstallPlantModelDb(false);
    ResourceInfoDb::SetInstance(nullptr);
    delete std::exchange(GrassMap::Current, nullptr);
    if (state.device && state.device->context) {
        state.device->context->ClearState();
        state.device->context->Flush();
        state.device->ReleaseShaderTable();
    }
    state.sharedCubes.clear();
    // Resources freed by one pass release others in the next.
    for (int pass = 0; pass < 4; ++pass)
        PurgeResources();
    SetUiTheme(nullptr);
    state.theme.reset();
    // Writes nothing: every preference was written when it changed.
    state.settings.reset();
    DestroyResourceManagers();
    SoundMgr::Destroy();
    SuperFileMgr::Destroy();
    state.device.reset();
    if (state.cursorsLoaded) {
        FreeCursors();
        state.cursorsLoaded = false;
    }
    SetShuttingDown(false);
    WriteLogLine(L"Close complete");
    SetShuttingDown(true);
    if (state.windowSystem) {
        StopWindowSystem();
        state.windowSystem = false;
    }
    return state.exitCode;
}
