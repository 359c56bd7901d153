#pragma once

// "Plant Growth": the design-wide growth amount, in months (0 to 240), added to every plant's
// starting age; the plants grow live while the slider moves, and Cancel puts the amount back.
#include "objects/ObjectHandle.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Slider.h"
#include "ui/Static.h"

#include <string>
#include <vector>

class Scene;

class GrowthDlg : public BaseDialog
{
public:
    static constexpr int kSliderId = 3136, kEditId = 3135, kHelpTopic = 795, kMaxGrowth = 240;

    explicit GrowthDlg(Scene* scene);

    // Months of a typed growth text ("2y 6m", "1.5", "6m"), rounded and held to 0..240.
    static int ParseGrowthText(const std::wstring& text);

    // The edit box lost the focus: its text becomes the value.
    void OnKillFocusEdit();
    // Takes the value as the design's growth and grows the plants to it live.
    void ApplyValue(int months);

    void OnOK() override;
    void OnCancel() override;

    int value = 0;
    int openingValue = 0;
    int lastApplied = 0;
    bool changed = false;
    std::vector<ObjectHandle> objects;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    class GrowthEdit : public Edit
    {
    public:
        explicit GrowthEdit(GrowthDlg& owner) : m_owner(owner) {}
        void OnKillFocus(Wnd* newFocus) override;

    private:
        GrowthDlg& m_owner;
    };

    // Every plant, plant fill and plant row of the design, each put into its edit state.
    void CollectPlants();
    void MarkPlants();
    void EndEdits();

    Scene* m_scene;
    std::wstring m_text;
    Slider m_slider;
    GrowthEdit m_edit{*this};
    Static m_intro, m_label;
    Button m_ok, m_cancel, m_help;
};
