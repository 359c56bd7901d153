#pragma once

// The stream panel: the region panel with the flow-path editing toggle, the rock-border edge
// toggle and the rock material's rows.
#include "hardscape/regions/RegionPropDlg.h"

#include <memory>
#include <vector>

class ObjectMaterialPropDlg;

class StreamPropDlg : public RegionPropDlg
{
public:
    static constexpr int kFlowPathToggle = 82;
    static constexpr int kFlowCurveTypeRow = 84;
    static constexpr int kAddRockBorderRow = 86;
    static constexpr int kFirstRockRow = 87;
    static constexpr int kRockBorderToggle = 99;
    static constexpr int kRockBorderTool = 74;

    StreamPropDlg(PropList* defaults, int classId);
    explicit StreamPropDlg(const std::vector<Object*>& selection);
    ~StreamPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 840 : 841; }
    void OnControlChanged(int childId) override;
    void ToggleShapeEdit() override;
    void ToggleFlowPathEdit();
    void ToggleRockBorderEdit();
    void Refresh() override;
    // The selection's edit mode as the panel counts it.
    int EditMode() { return GetEditMode(); }

private:
    std::unique_ptr<ObjectMaterialPropDlg> m_rockMaterial;
};
