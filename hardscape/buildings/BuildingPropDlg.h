#pragma once

#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <vector>

class PropList;

// The house panel: the roof look and the wall and gable materials, and the two ways of editing
// an outline in place, which take turns: moving its points, and choosing the roof shape of single
// walls with the roof type tool. The gable rows wait for their own material, the newer roof rows
// for the current mesher.
class BuildingPropDlg : public EditModePropDlg
{
public:
    static constexpr int kSameMaterialRow = 46;
    static constexpr int kFirstGableRow = 47;
    static constexpr int kLastGableRow = 55;
    static constexpr int kEditPointsRow = 59;
    static constexpr int kCurveCommandsRow = 61;
    static constexpr int kUseLegacyRow = 68;
    static constexpr int kFirstCurrentRoofRow = 69;
    static constexpr int kUpperPitchRow = 74;
    static constexpr int kEditRoofTypeRow = 75;
    static constexpr int kRoofTypeTool = 75;

    // Over the class default table (not owned) or over selected objects.
    explicit BuildingPropDlg(PropList* defaults);
    explicit BuildingPropDlg(const std::vector<Object*>& selection);
    ~BuildingPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 579 : 580; }
    void Refresh() override;
    void ToggleShapeEdit() override { ToggleEditPoints(); }
    void OnControlChanged(int childId) override;
    // The roof look's tabs follow the view, then the panel refreshes and lays out.
    void ViewChanged() { EditModePropDlg::OnViewChanged(); }
    void OnViewChanged() override { ViewChanged(); }

    void ToggleEditPoints();
    void ToggleRoofType();
    void SetEditMode(int mode);
    ObjectMaterialPropDlg* GableMaterialPanel() const { return m_gableMaterial.get(); }

private:
    // 1 while the design edits points, 2 while the roof type tool serves the first selected
    // house, else 0.
    int ReadEditMode();

    std::unique_ptr<ObjectMaterialPropDlg> m_gableMaterial;
};
