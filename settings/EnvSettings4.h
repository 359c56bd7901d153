#pragma once

// The "Skyline" page of the environment settings: the panorama around the design, its size and
// angle, written into the settings and shown with every change; Cancel puts them back.
#include "render/TextureWindow.h"
#include "settings/SettingsPage.h"
#include "ui/Checkbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"
#include "ui/TextureOptionsButton.h"

#include <string>

class EnvSettings4 : public SettingsPage
{
public:
    struct Record
    {
        std::wstring skyline;
        bool add = true;
        int size = 50; // tenths
        float angle = 0;
    };

    EnvSettings4();
    ~EnvSettings4() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1152; }

    void Apply(const Record& record);

    Record current, initial;

    static constexpr int kAdd = 9779, kPicture = 3218, kSizeSlider = 3292, kSizeEdit = 9778,
                         kAngleSlider = 3057, kAngleEdit = 9794;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;

private:
    void Refresh();
    Checkbox m_add;
    TextureWindow m_picture;
    TextureOptionsButton m_options{L"data\\skyline\\", L"Skylines", 9781, 4};
    Slider m_size, m_angle;
    NotifyEdit m_sizeEdit, m_angleEdit;
};
