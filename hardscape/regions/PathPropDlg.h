#pragma once

#include "hardscape/regions/RegionPropDlg.h"

// The path panel: the region's panel with the material direction rows and the direction
// curve's own editing mode (4).
class PathPropDlg : public RegionPropDlg
{
public:
    static constexpr int kUseDirRow = 81;
    static constexpr int kEditDirectionRow = 84;
    static constexpr int kDirectionTypeRow = 85;

    PathPropDlg(PropList* defaults, int classId) : RegionPropDlg(defaults, classId) {}
    explicit PathPropDlg(const std::vector<Object*>& selection) : RegionPropDlg(selection) {}

    int HelpTopic() const override;
    void Refresh() override;
    void ToggleShapeEdit() override;
    void OnControlChanged(int childId) override;

    void ToggleDirectionEdit();
};
