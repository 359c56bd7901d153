#pragma once

// The "Roamview Walkthrough" page of the environment settings: walking and running speed, wind,
// wildlife, sound volume, the ambient sound with its preview and import, fire, falling leaves
// and the mouse buttons; stored on OK.
#include "settings/SettingsPage.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/Slider.h"

#include <string>
#include <vector>

class EnvSettings3;

class EnvSettings2 : public SettingsPage
{
public:
    struct Row
    {
        int slider, label;
        const wchar_t* text;
        int min, max;
    };
    // Walk speed, run speed, wind, wildlife, sound volume.
    static const Row kRows[5];

    explicit EnvSettings2(const EnvSettings3* timeOfDay = nullptr);
    ~EnvSettings2() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1144; }

    // The hour whose preset sound "Default" plays for an hour of the day.
    static int SoundHour(int hour);
    // The chosen sound, relative: "Default" is the preset sound of the Time of Day page's hour.
    std::wstring ChosenSoundPath() const;
    // Rebuilds the list and selects the entry named like `select` (empty: as at opening).
    void FillSoundList(const std::wstring& select, bool opening);
    void OnPlay();
    void OnStop();
    void OnImportSound();
    // Copies the sound into the custom sound folder; asks before replacing a sound of that name.
    // The string id of the error shown, 0 when imported, -1 when the user kept the old sound.
    int ImportSoundFile(const std::wstring& source);
    static bool HasSoundDevice();

    // Walk, run, wind, wildlife, volume.
    int values[5] = {1, 1, 2, 2, 10};
    int initialVolume = 10;
    bool fire = true, fallingLeaves = true, swapButtons = false;
    int soundIndex = 0;
    bool previewing = false;

    static constexpr int kSound = 3299, kPlay = 3217, kStop = 3300, kImport = 3520, kFire = 4381,
                         kLeaves = 9535, kSwap = 10105;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnControlCommand(int id, int code) override;

private:
    void Refresh();
    const EnvSettings3* m_timeOfDay;
    std::wstring m_playing;
    Slider m_sliders[5];
    ComboBox m_sound;
    Button m_play, m_stop, m_import;
    Checkbox m_fire, m_leaves, m_swap;
};
