#pragma once

// The pond panel: the region panel with the rock material's rows, the toggle that edits which
// edges carry rocks, and the rules that say which of the pond's rows take input.
#include "hardscape/regions/RegionPropDlg.h"

#include <memory>
#include <vector>

class ObjectMaterialPropDlg;

class PondPropDlg : public RegionPropDlg
{
public:
    static constexpr int kAddRockBorderRow = 80;
    static constexpr int kFirstRockRow = 81;
    static constexpr int kAddSteamRow = 96;
    static constexpr int kAddFishRow = 97;

    // Over the pond class default table (the new-pond panel) or over selected ponds.
    PondPropDlg(PropList* defaults, int classId);
    explicit PondPropDlg(const std::vector<Object*>& selection);
    ~PondPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 838 : 839; }
    void OnControlChanged(int childId) override;
    void Refresh() override;
    void OnDeactivate() override;
    // The selection's edit mode as the panel counts it.
    int EditMode() { return GetEditMode(); }

private:
    std::unique_ptr<ObjectMaterialPropDlg> m_rockMaterial;
};
