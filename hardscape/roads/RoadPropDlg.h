#pragma once

#include "hardscape/regions/RegionPropDlg.h"

#include <memory>
#include <vector>

class ViewMaterialPropDlg;

// The road panel: the region's panel with the sidewalk and curb materials and the "Edit
// Sidewalk" toggle, which puts the selected roads in edit mode 3 and starts the sidewalk tool.
class RoadPropDlg : public RegionPropDlg
{
public:
    static constexpr int kOutlineStyleRow = 102;
    static constexpr int kJointStyleRow = 103;
    static constexpr int kAddSidewalkRow = 128;
    static constexpr int kCurbTypeRow = 133;
    static constexpr int kCurbWidthRow = 134;
    static constexpr int kEditSidewalkRow = 135;
    static constexpr int kSidewalkTool = 86;

    RoadPropDlg(PropList* defaults, int classId);
    explicit RoadPropDlg(const std::vector<Object*>& selection);
    ~RoadPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const;
    void Refresh() override;
    void OnViewChanged() override;
    void OnControlChanged(int childId) override;
    // Leaving the panel ends the sidewalk edit: the roads keep point editing only.
    void OnDeactivate() override;

    void ToggleSidewalkEdit();

private:
    // The curb type the panel shows: the defaults' row or the first selected road's.
    int ShownCurbType() const;

    std::unique_ptr<ViewMaterialPropDlg> m_sidewalkMaterial;
    std::unique_ptr<ViewMaterialPropDlg> m_curbMaterial;

public:
    // Held once by the family's base; this class answers to the same names.
    using RegionPropDlg::SetEditMode;
};
