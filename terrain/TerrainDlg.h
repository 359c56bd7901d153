#pragma once

// "Terrain settings": the ground picture (a picture, a solid colour or a gradient), its size and
// angle on the ground, the near and far detail textures and the terrain resolution. OK writes
// them into the design settings and the terrain; a new resolution lays the ground grid out again.
#include "render/TextureWindow.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"
#include "ui/Static.h"
#include "ui/TextureOptionsButton.h"

#include <string>

class Scene;

class TerrainDlg : public BaseDialog
{
public:
    static constexpr int kPicture = 3218, kSizeSlider = 3292, kSizeEdit = 4400, kAngleSlider = 3057,
                         kAngleEdit = 3055, kFarDetail = 7209, kNearDetail = 7208, kResolution = 10599,
                         kPageSetup = 903, kHelpTopic = 792, kMinSize = 6, kMaxSize = 360, kMaxAngle = 359;

    explicit TerrainDlg(Scene* scene);
    ~TerrainDlg() override;

    // A typed size (a length) rounded and held to 6..360; garbage and non-finite give 6.
    static int ClampSize(const std::wstring& text);
    // A typed angle rounded and held to 0..359.
    static int ClampAngle(const std::wstring& text);
    // 0 solid colour, 1 gradient, 2 picture: the number after the first "*" when it is 0..2.
    static int TextureKind(const std::wstring& text);

    void OnKillFocusSize();
    void OnKillFocusAngle();
    void UpdateControls();
    // What OK stores: the settings, the ground picture, the modified design and, with a new
    // resolution, the new grid.
    void Apply();

    void OnOK() override;

    int resolution = 0;
    std::wstring textureText;
    bool nearDetail = true;
    bool farDetail = true;
    int materialSize = 72;
    int materialAngle = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool OnCommand(int id, int code) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;

private:
    Scene* m_scene;
    int m_openingResolution = 0;
    TextureWindow m_picture;
    TextureOptionsButton m_options;
    Slider m_size, m_angle;
    NotifyEdit m_sizeEdit, m_angleEdit;
    Checkbox m_near, m_far;
    ComboBox m_resolutionList;
    Button m_ok, m_cancel, m_help, m_pageSetup;
    Groupbox m_materialBox, m_resolutionBox, m_sizeBox;
    Static m_labels[7];
};
