#pragma once

#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <string>
#include <vector>

class Region;

// The panel of regions (and, as a base, of paths, ponds, roads and streams): which editing mode
// the selected regions are in (outline points, border edges), the tool that goes with it, and
// which border and grass rows take input.
class RegionPropDlg : public EditModePropDlg
{
public:
    static constexpr int kEditPointsRow = 39;
    static constexpr int kCurveTypeRow = 41;
    static constexpr int kCornerTypeRow = 42;
    static constexpr int kAddBorderRow = 44;
    static constexpr int kFirstBorderRow = 45;
    static constexpr int kEditBorderRow = 70;
    static constexpr int kAddGrassRow = 72;
    static constexpr int kBorderTool = 73;
    static constexpr int kRockEdgeToggle = 93;
    static constexpr int kRockBorderTool = 74;

    // Over a class default table (not owned) or over selected objects.
    RegionPropDlg(PropList* defaults, int classId);
    explicit RegionPropDlg(const std::vector<Object*>& selection);
    ~RegionPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override;
    void Refresh() override;
    void OnViewChanged() override;
    void ToggleShapeEdit() override;
    bool IsShapeEditActive(bool& supported) const override;
    void OnControlChanged(int childId) override;

    int GetEditMode();
    void SetEditMode(int mode);
    void ToggleBorderEdit();
    // The pond panel's rock-border edge editing: edit mode 5 with the rock-border tool, or back
    // to selecting.
    void ToggleRockBorderEdit();
    // The panel is left: the border toggle released, the selection out of any edit mode.
    virtual void OnDeactivate();
    // The five grass heights of the list, in centimetres with metric units.
    static void FillGrassHeightChoices(std::vector<std::wstring>& list);

    int BorderMaterialBase() const { return m_borderBase; }

private:
    int m_borderBase = -1;
    std::unique_ptr<ViewMaterialPropDlg> m_borderMaterial;
};
