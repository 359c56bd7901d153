#pragma once

#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <vector>

// The panel of patios: point editing and border editing (the coping tool) take turns, the curve
// and corner rows serve the selected points, and the coping rows take input only as far as the
// selected patios' coping type allows.
class PatioPropDlg : public EditModePropDlg
{
public:
    static constexpr int kElevationRow = 36;
    static constexpr int kEditPointsRow = 38;
    static constexpr int kCurveTypeRow = 40;
    static constexpr int kCornerTypeRow = 41;
    static constexpr int kConformRow = 42;
    static constexpr int kFirstCopingMaterialRow = 44;
    static constexpr int kLastCopingMaterialRow = 65;
    static constexpr int kFirstCopingRow = 66;
    static constexpr int kCopingTypeRow = 67;
    static constexpr int kCopingLengthRow = 68;
    static constexpr int kEditBorderRow = 71;
    static constexpr int kCopingTool = 70;

    // Over the class default table (not owned) or over selected objects.
    explicit PatioPropDlg(PropList* defaults);
    explicit PatioPropDlg(const std::vector<Object*>& selection);
    ~PatioPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 601 : 602; }
    void Refresh() override;
    void ToggleShapeEdit() override { ToggleEditPoints(); }
    void OnControlChanged(int childId) override;

    void ToggleEditPoints();
    void ToggleEditBorder();
    void SetEditMode(int mode);
    ViewMaterialPropDlg* CopingMaterialPanel() const { return m_copingMaterial.get(); }

private:
    // The editing mode the panel stands for: 1 points (from the design), 2 border (while the
    // coping tool is current), else 0.
    int ReadEditMode();

    std::unique_ptr<ViewMaterialPropDlg> m_copingMaterial;
};
