/*
 * Asks how the walkthrough shall run and writes the answers into the settings. OnInitDialog builds
 * the controls and fills the public members from the settings, DoDataExchange moves values between
 * members and controls in either direction, and OnOK stores them. Work outside the dialog, such as
 * the headset session and the other settings dialogs, goes through a shared set of callbacks that
 * may be empty, so each is tested before use. A camera path is held as an index into cameraPaths
 * and saved by name.
 */
#include "walkthrough/RoamviewDlg.h"

#include "objects/Object.h"
#include "settings/Settings.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "walkthrough/RoamCam.h"

namespace {
// One function-local instance serves both the setter and the getter. It is built on first use, so
// services can be installed even during static initialisation.
RoamviewDlgServices& RoamviewDlgHooks()
{
    static RoamviewDlgServices services;
    return services;
}

// The name of a listed camera path; empty when the entry no longer is one.
std::wstring RoamviewDlgPathName(const ObjectHandle& handle)
{
    Object* object = Object::FromHandle(handle);
    return object && object->ClassId() == RoamCam::kClassId ? static_cast<RoamCam*>(object)->name : std::wstring();
}
} // namespace

void SetRoamviewDlgServices(RoamviewDlgServices services) { RoamviewDlgHooks() = std::move(services); }
const RoamviewDlgServices& GetRoamviewDlgServices() { return RoamviewDlgHooks(); }

RoamviewDlg::RoamviewDlg(Wnd* /*parent*/) : BaseDialog(420, 330, L"Roamview Walkthrough")
{
    SetHelpTopic(kHelpTopic);
}

Wnd* RoamviewDlg::Control(int id) { return GetDlgItem(id); }

bool RoamviewDlg::PreTranslateMessage(WndMessage& message)
{
    if (message.kind == WndMessage::Kind::KeyDown && message.key == VK_RETURN) {
        OnOK();
        return true;
    }
    return BaseDialog::PreTranslateMessage(message);
}

bool RoamviewDlg::OnInitDialog()
{
    m_cameraGroup.Create(this, {10, 6, 410, 176}, kCameraGroup, L"Camera control");
    m_standard.groupStart = true;
    m_standard.Create(this, {22, 26, 400, 46}, kStandardRadio, L"Standard (move using mouse and keyboard)");
    m_camera.Create(this, {22, 50, 400, 70}, kCameraRadio, L"Roamview Camera (view moves automatically)");
    // The camera list and the four check boxes share one place; one group shows at a time.
    m_cameraLabel.Create(this, {40, 80, 140, 98}, kCameraLabel, L"Camera name:");
    m_cameraList.Create(kWndVisible, {144, 76, 400, 98}, this, kCameraList);
    m_invert.Create(this, {40, 78, 400, 96}, kInvertCheck, L"Invert (moving mouse forward looks down)");
    m_autoLevel.Create(this, {40, 100, 400, 118}, kAutoLevelCheck, L"Auto level when moving");
    m_strafe.Create(this, {40, 122, 400, 140}, kStrafeCheck, L"Strafe instead of turn");
    m_headset.Create(this, {40, 144, 400, 162}, kHeadsetCheck, L"Use Oculus VR Headset");
    m_displayGroup.Create(this, {10, 184, 410, 250}, kDisplayGroup, L"Display options");
    m_fullScreen.Create(this, {22, 204, 200, 222}, kFullScreenCheck, L"Full screen");
    m_environment.Create(this, {10, 260, 140, 284}, kEnvironmentButton, L"Environment Settings...");
    m_graphics.Create(this, {145, 260, 275, 284}, kGraphicsButton, L"Graphics Settings...");
    m_movie.Create(this, {280, 260, 410, 284}, kMovieButton, L"Create Movie...");
    m_ok.Create(this, {170, 296, 240, 320}, IDOK, L"OK");
    m_cancel.Create(this, {250, 296, 320, 320}, IDCANCEL, L"Cancel");
    m_help.Create(this, {330, 296, 400, 320}, kHelpId, L"Help");

    const SettingsValues& settings = DesignSettings();
    invert = settings.RVViewInverted;
    autoLevel = settings.RVViewAutoLevel;
    // A stored type other than 1 counts as the standard walk, so the radio index is 0 or 1.
    cameraMode = settings.RVType == 1 ? 1 : 0;
    fullScreen = settings.FullScreenRoamview;
    useHeadset = settings.OculusEnabled;
    strafe = settings.RVViewStrafe;
    ListCameraPaths(cameraPaths);
    std::vector<std::wstring> names;
    for (const ObjectHandle& h : cameraPaths)
        names.push_back(RoamviewDlgPathName(h));
    // The saved name is looked up among the listed paths; when it is not found the first path is
    // taken, and -1 remains only for an empty list.
    cameraIndex = FindCameraPath(cameraPaths, settings.RVCameraName);
    if (cameraIndex < 0)
        cameraIndex = cameraPaths.empty() ? -1 : 0;
    m_cameraList.SetItems(names, cameraIndex);
    if (cameraPaths.empty()) {
        m_camera.EnableWindow(false);
        cameraMode = 0;
    }
    return BaseDialog::OnInitDialog();
}

// With saveAndValidate the controls are read into the members, without it the members are written
// out. The mode rule runs last in both directions because it needs the mode and the list index
// just exchanged.
void RoamviewDlg::DoDataExchange(DataExchange& dx)
{
    RadioButton::ExchangeGroup(&m_standard, dx, kStandardRadio, cameraMode);
    if (dx.saveAndValidate)
        cameraIndex = m_cameraList.GetCurSel();
    else
        m_cameraList.SetCurSel(cameraIndex);
    Checkbox::Exchange(dx, kInvertCheck, invert);
    Checkbox::Exchange(dx, kAutoLevelCheck, autoLevel);
    Checkbox::Exchange(dx, kFullScreenCheck, fullScreen);
    Checkbox::Exchange(dx, kHeadsetCheck, useHeadset);
    Checkbox::Exchange(dx, kStrafeCheck, strafe);
    ApplyModeRule();
}

// Keeps mode and selection consistent: without a selected path the mode falls back to 0 and the
// radio button follows. Only then is the visible group chosen from the mode.
void RoamviewDlg::ApplyModeRule()
{
    if (cameraMode == 1 && cameraIndex < 0) {
        cameraMode = 0;
        m_standard.Select();
    }
    const bool path = cameraMode == 1;
    m_cameraLabel.ShowWindow(path);
    m_cameraList.ShowWindow(path);
    for (Checkbox* box : {&m_invert, &m_autoLevel, &m_strafe, &m_headset})
        box->ShowWindow(!path);
}

bool RoamviewDlg::OnCommand(int id, int code)
{
    const RoamviewDlgServices& services = GetRoamviewDlgServices();
    switch (id) {
    case kStandardRadio:
    case kCameraRadio:
    case kFullScreenCheck:
        // The base handles the click before UpdateData reads the buttons, so the members take the
        // new state and the visible group changes at once.
        BaseDialog::OnCommand(id, code);
        UpdateData(true);
        return true;
    case kHeadsetCheck:
        BaseDialog::OnCommand(id, code);
        OnHeadsetClicked();
        return true;
    case kEnvironmentButton:
        if (services.environmentSettings)
            services.environmentSettings(this);
        return true;
    case kGraphicsButton:
        if (services.graphicsSettings)
            services.graphicsSettings(this);
        return true;
    case kMovieButton:
        // The dialog is disabled while the movie callback runs, then closes as cancelled, so
        // choices made here are not stored.
        EnableWindow(false);
        if (services.createMovie)
            services.createMovie(this);
        EnableWindow(true);
        OnCancel();
        return true;
    default:
        return BaseDialog::OnCommand(id, code);
    }
}

void RoamviewDlg::OnHeadsetClicked()
{
    const RoamviewDlgServices& services = GetRoamviewDlgServices();
    // State 0 is the ticked box; SwitchHeadsetOff writes 1 to clear it.
    const bool ticked = m_headset.state == 0;
    if (!ticked) {
        if (services.closeHeadset)
            services.closeHeadset();
    } else if (!services.probeHeadset || !services.probeHeadset()) {
        // A missing probe callback counts the same as no headset.
        SwitchHeadsetOff();
    }
    UpdateData(true);
}

// Clears the member, the stored preference and the box together. Were the box left ticked, the
// next UpdateData(true) would read the headset back in.
void RoamviewDlg::SwitchHeadsetOff()
{
    const RoamviewDlgServices& services = GetRoamviewDlgServices();
    useHeadset = false;
    if (services.closeHeadset)
        services.closeHeadset();
    if (Settings* settings = Settings::Current()) {
        settings->OculusEnabled = false;
        settings->SavePreference("OculusEnabled");
    }
    m_headset.state = 1;
    m_headset.Invalidate();
    if (services.headsetMissing)
        services.headsetMissing(this);
}

void RoamviewDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (Settings* settings = Settings::Current()) {
        settings->RVViewInverted = invert;
        settings->RVViewAutoLevel = autoLevel;
        settings->RVViewStrafe = strafe;
        settings->FullScreenRoamview = fullScreen;
        settings->RVType = cameraMode;
        settings->OculusEnabled = useHeadset;
        for (const char* key : {"RVViewInverted", "RVViewAutoLevel", "RVViewStrafe", "FullScreenRoamview", "OculusEnabled"})
            settings->SavePreference(key);
        if (cameraMode == 1 && cameraIndex >= 0) {
            // The paths are listed afresh, so the index is checked against the new length before
            // use: index 2 in a list of 2 stores an empty name.
            ListCameraPaths(cameraPaths);
            settings->RVCameraName =
                size_t(cameraIndex) < cameraPaths.size() ? RoamviewDlgPathName(cameraPaths[size_t(cameraIndex)]) : L"";
        }
    }
    // The session is opened only after the settings are stored. On failure SwitchHeadsetOff takes
    // the headset preference back and the dialog stays open, with the other answers already saved.
    if (useHeadset) {
        const RoamviewDlgServices& services = GetRoamviewDlgServices();
        if (!services.openHeadset || !services.openHeadset()) {
            // The user sees the box cleared before choosing again.
            SwitchHeadsetOff();
            return;
        }
    }
    SetFocus();
    EndDialog(IDOK);
}
