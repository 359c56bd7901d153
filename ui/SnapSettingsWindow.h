#pragma once

// The window of the "Snap and grid settings" dialog over its data (SnapSettings): the snap kind
// boxes greyed while snapping is off, All and None, the fields tidied when the user leaves them,
// the grid colour swatch with the colour chooser, and Help.
#include "platform/window/Dialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <array>

class SnapSettings;

class SnapSettingsWindow : public Dialog
{
public:
    explicit SnapSettingsWindow(SnapSettings& settings);

    // Runs the dialog modally over the data; the hook the program installs for the shape dialogs.
    static int Run(SnapSettings& settings);

    static constexpr int kHelpButton = 9;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    bool PreTranslateMessage(WndMessage& message) override;

private:
    void LeaveField(int id);
    void ChooseGridColor();
    void ShowHelp();

    SnapSettings& m_settings;
    std::array<Checkbox, 15> m_checks;
    std::array<Groupbox, 3> m_groups;
    std::array<Static, 6> m_labels;
    std::array<NotifyEdit, 4> m_edits;
    std::array<Button, 5> m_buttons;
    ColorWindow m_swatch;
};
