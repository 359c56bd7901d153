// The headset session of the walkthrough: opened on request, kept by the view that shows it.
#include "app/App.h"
#include "core/Log.h"
#include "platform/vr/HeadsetSession.h"
#include "app/RunCreateMovie.h"
#include "core/StringTable.h"
#include "platform/window/MessageBox.h"
#include "render/View.h"
#include "settings/EnvSettings.h"
#include "settings/GrSettings.h"
#include "app/LaunchOptions.h"
#include "app/ProgramHost.h"

bool ProgramHost::OpenHeadset() { return App::OpenVrSession() != nullptr; }

void ProgramHost::CloseHeadset()
{
    if (View* view = View::Current(); view && view->headset) {
        view->headset->Close();
        view->headset.reset();
    }
}

bool ProgramHost::ProbeHeadset()
{
    if (View* view = View::Current(); view && view->headset)
        return true;
    // Opened and closed at once: only whether a runtime and a headset answer.
    std::unique_ptr<HeadsetSession> probe = HeadsetSession::Open("Sodwick", nullptr);
    if (probe)
        probe->Close();
    return probe != nullptr;
}

void ProgramHost::EnvironmentSettings(Wnd* owner)
{
    EnvSettings dialog(owner);
    dialog.DoModal(owner);
}

void ProgramHost::GraphicsSettings(Wnd* owner)
{
    GrSettings dialog(owner);
    dialog.DoModal(owner);
}

void ProgramHost::CreateMovie(Wnd* owner) { RunCreateMovie(owner ? owner->GetParent() : nullptr, owner); }

void ProgramHost::HeadsetMissing(Wnd* owner)
{
    MessageBoxRes(9979, LoadStr(10430), MB_OK | MB_ICONINFORMATION, owner ? owner->Handle() : nullptr);
}

bool ProgramHost::HoldsCursor() { return !GetLaunchOptions().AutoTestMode; }

HeadsetSession* App::OpenVrSession()
{
    View* view = View::Current();
    if (view && view->headset)
        return view->headset.get();
    // An OpenXR runtime shows its performance overlay by its own settings: the option is only
    // noted.
    if (const int showPerf = GetOptionInt("ShowOculusPerf", 0); showPerf > 0)
        Log("ShowOculusPerf=%d: the headset runtime's own settings show its performance overlay", showPerf);
    std::string reason;
    bool runtimeMissing = true;
    std::unique_ptr<HeadsetSession> opened = HeadsetSession::Open("Sodwick", &reason, &runtimeMissing);
    if (!opened) {
        Log(runtimeMissing ? "Unable to initialize OpenXR Headset: no OpenXR runtime" : "Unable to create OpenXR Headset");
        if (!reason.empty())
            Log("Headset: %s", reason.c_str());
        return nullptr;
    }
    if (!view) {
        // Nothing to show the walk in: the session is not kept.
        opened->Close();
        return nullptr;
    }
    opened->input.SetTurnDelta(GetOptionFloat("OculusTurnDelta", HeadsetInput::kDefaultTurnDegrees));
    Log("OpenXR Headset created successfully");
    view->headset = std::move(opened);
    return view->headset.get();
}
