#pragma once

// A page of a tabbed settings dialog: a dialog of its own, made as a child of its host. Its
// controls tell it about every change (check box and radio clicks, combo selections, slider
// moves), which it takes over into its working values through the saving data exchange; an edit
// that loses the focus is tidied first (OnEditKillFocus). The host alone calls OnOK and OnCancel,
// and neither ends a dialog.
#include "ui/BaseDialog.h"

#include <memory>
#include <string>
#include <vector>

class SettingsTabHost;
class Static;

class SettingsPage : public BaseDialog
{
public:
    SettingsPage(int width, int height);
    ~SettingsPage() override;

    // The page's window as a hidden child of the host at the rectangle; then OnInitDialog.
    bool CreatePage(SettingsTabHost* host, const Rect& rect);

    void OnOK() override {}
    void OnCancel() override {}
    virtual int GetHelpTopic() const = 0;

    // Controls -> working values, ending with the page's refresh step.
    void UpdateFromControls() { UpdateData(true); }
    // The view behind the dialog is rendered once the dialog's input is idle.
    void RequestRender();
    // Enables (or disables) each control of the ids.
    void EnableItems(std::initializer_list<int> ids, bool enable);
    void SetItemText(int id, const std::wstring& text);
    std::wstring ItemText(int id) const;

    SettingsTabHost* host = nullptr;

protected:
    virtual void OnEditKillFocus(int id) { (void)id; }
    // A click, a combo selection: the default takes the controls over.
    virtual void OnControlCommand(int id, int code);
    bool OnCommand(int id, int code) override;
    bool OnKeyDown(int key) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

    // A label owned by the page.
    Static* AddLabel(int id, const Rect& rect, const std::wstring& text);

private:
    std::vector<std::unique_ptr<Static>> m_labels;
};
