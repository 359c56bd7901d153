#pragma once

// "Roamview Walkthrough": how the walk is to go before it starts: by mouse and keyboard or
// along a camera path, inverted, levelled, strafing or with a headset, full screen.
#include "objects/ObjectHandle.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Groupbox.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

#include <functional>
#include <vector>

// What the dialog asks of the program; installed by the program's start-up.
struct RoamviewDlgServices
{
    // Opens the program's headset session (true when one is open afterwards).
    std::function<bool()> openHeadset;
    // Closes and deletes an open session.
    std::function<void()> closeHeadset;
    // Whether a runtime and a headset answer; nothing is left open.
    std::function<bool()> probeHeadset;
    std::function<void(Wnd* owner)> environmentSettings, graphicsSettings, createMovie;
    // Tells the user that no headset was found (message 9979).
    std::function<void(Wnd* owner)> headsetMissing;
};
void SetRoamviewDlgServices(RoamviewDlgServices services);
const RoamviewDlgServices& GetRoamviewDlgServices();

class RoamviewDlg : public BaseDialog
{
public:
    enum : int {
        kCameraGroup = 3085,
        kStandardRadio = 3167,
        kCameraRadio = 3070,
        kCameraLabel = 3090,
        kCameraList = 3091,
        kInvertCheck = 3152,
        kAutoLevelCheck = 3069,
        kStrafeCheck = 9981,
        kHeadsetCheck = 9980,
        kDisplayGroup = 3183,
        kFullScreenCheck = 3071,
        kEnvironmentButton = 9681,
        kGraphicsButton = 10372,
        kMovieButton = 9791,
        kHelpTopic = 573,
    };

    explicit RoamviewDlg(Wnd* parent = nullptr);

    // The headset box was clicked.
    void OnHeadsetClicked();
    // Use headset off: session closed, profile cleared, box cleared, the user told.
    void SwitchHeadsetOff();
    // Enter is OK, as the dialog's default button.
    bool PreTranslateMessage(WndMessage& message) override;
    // Wnd of a control by id, for the program's checks.
    Wnd* Control(int id);

    int cameraMode = 0;
    bool invert = false;
    bool autoLevel = false;
    bool fullScreen = false;
    int cameraIndex = -1;
    bool useHeadset = false;
    bool strafe = false;
    std::vector<ObjectHandle> cameraPaths;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    void ApplyModeRule();
    Groupbox m_cameraGroup, m_displayGroup;
    RadioButton m_standard, m_camera;
    Static m_cameraLabel;
    ComboBox m_cameraList;
    Checkbox m_invert, m_autoLevel, m_strafe, m_headset, m_fullScreen;
    Button m_environment, m_graphics, m_movie, m_ok, m_cancel, m_help;
};
