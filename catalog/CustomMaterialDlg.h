#pragma once

// "Edit Materials": the materials of the model that the selected objects show, one row per
// distinct material, each with its picture, scale, angle, offsets and (unless the model's own
// render settings stay) metallic, smoothness, transparency and glow. The objects show every
// change live; picking a row flashes its meshes white for 0.3 seconds. OK leaves the result to
// an EditMaterialsCmd, Cancel puts the meshes back as they were.
#include "catalog/MaterialEdit.h"
#include "render/TextureWindow.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ListCtrl.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"
#include "ui/Static.h"
#include "ui/TextureOptionsButton.h"

#include <array>
#include <memory>
#include <vector>

class Object;
struct MaterialSlotList;

class CustomMaterialDlg : public BaseDialog
{
public:
    static constexpr int kFullTemplate = 4010, kPlantTemplate = 4084;
    static constexpr int kListId = 3169, kPreviewId = 3218, kUseDefaultId = 10159, kResetId = 902,
                         kResetAllId = 3225, kHelpTopic = 633;
    // Scale, angle, offset X, offset Y, metallic, smoothness, transparency, glow.
    static constexpr std::array<int, 8> kSliderIds = {4347, 3057, 3007, 3009, 3293, 3061, 3014, 3067};
    static constexpr std::array<int, 8> kEditIds = {3236, 3413, 3006, 3008, 4401, 3062, 3013, 3068};
    // The MaterialEdit field of each slider.
    static constexpr std::array<int, 8> kSliderFields = {MaterialEdit::kScale,    MaterialEdit::kAngle,
                                                         MaterialEdit::kOffsetX,  MaterialEdit::kOffsetY,
                                                         MaterialEdit::kMetallic, MaterialEdit::kSmoothness,
                                                         MaterialEdit::kTransparency, MaterialEdit::kGlow};
    static constexpr double kHighlightSeconds = 0.3;

    // The slot lists of the selected objects, in selection order (not owned; they match).
    CustomMaterialDlg(int templateId, const std::vector<MaterialSlotList*>& lists);
    ~CustomMaterialDlg() override;

    // Every control and the value it shows agree again, the view is rendered.
    void Refresh();
    // The slot (-1: all) on the objects' meshes, flashed white by highlight (0 .. 1, 0 none).
    void ApplySlot(int slot, float highlight);
    void HighlightStep();
    void SelectSlot(int slot);
    void OnReset();
    void OnResetAll();
    // Whether the slot's values give back the model's own material.
    bool SlotIsDefault(int slot) const;
    // Answers of the options button's value request and new value (whole texts).
    std::wstring ValueText(bool copyForm) const;
    void SetValueText(const std::wstring& text);

    Slider& FieldSlider(int i) { return m_sliders[size_t(i)]; }
    NotifyEdit& FieldEdit(int i) { return m_edits[size_t(i)]; }
    Button& ResetButton() { return m_reset; }
    Button& ResetAllButton() { return m_resetAll; }
    Checkbox& UseDefaultBox() { return m_useDefault; }
    ListCtrl& SlotList() { return m_list; }
    TextureWindow& Preview() { return m_preview; }
    TextureOptionsButton& Options() { return *m_options; }

    const int templateId;
    std::vector<MaterialSlotList*> lists;
    std::vector<MaterialEdit> edits;
    int slotCount = 0;
    int current = 0;
    double lastSelectionChange = -9999999;
    int highlighted = -1;
    float highlightFraction = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnTimer(int id) override;
    void OnDestroy() override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnRButtonDown(unsigned flags, Point point) override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool Full() const { return templateId == kFullTemplate; }
    void OnEditLeft(int i);
    void RenderView();
    std::array<Static, 10> m_labels;
    ListCtrl m_list;
    TextureWindow m_preview;
    std::unique_ptr<TextureOptionsButton> m_options;
    std::array<Slider, 8> m_sliders;
    std::array<NotifyEdit, 8> m_edits;
    Checkbox m_useDefault;
    Button m_reset, m_resetAll, m_ok, m_cancel, m_help;
    Rect m_previewRect;
};

// The material editor over the selection (template 4010, plants 4084): true when the user
// confirmed with OK and the command ran. No dialog opens (false) unless every entry has a slot
// list and every list matches the first.
bool EditObjectMaterials(int templateId, const std::vector<Object*>& selection);
