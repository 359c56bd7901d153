#pragma once

// The panel of pools: four editing modes that take turns (outline points, coping edges, wall
// styles, depth points), the material blocks of finish, coping, wall, vanishing edge and tile,
// and "Calculate", whose results fill the Information rows.
#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <vector>

class ObjectMaterialPropDlg;
class ViewMaterialPropDlg;

class PoolPropDlg : public EditModePropDlg
{
public:
    static constexpr int kAddSteamRow = 17;
    static constexpr int kEditPointsRow = 18;
    static constexpr int kCurveTypeRow = 20;
    static constexpr int kCurveCommandsRow = 19;
    static constexpr int kEditCopingRow = 83;
    static constexpr int kCopingTypeRow = 80;
    static constexpr int kSameAsWallRow = 85;
    static constexpr int kEditEdgesRow = 101;
    static constexpr int kAddTileRow = 103;
    static constexpr int kTileSizeRow = 105;
    static constexpr int kSingleTileRow = 114;
    static constexpr int kEditDepthsRow = 117;
    static constexpr int kDepthRow = 118;
    static constexpr int kDepthTypeRow = 119;
    static constexpr int kCalculateRow = 127;
    static constexpr int kCopingTool = 71;
    static constexpr int kEdgeTool = 72;

    explicit PoolPropDlg(PropList* defaults);
    explicit PoolPropDlg(const std::vector<Object*>& selection);
    ~PoolPropDlg() override;

    void Create(Wnd* frame) override;
    int GetHelpTopic() const { return IsDefaults() ? 746 : 747; }
    int HelpTopic() const override { return GetHelpTopic(); }
    void OnViewChanged() override;
    void Refresh() override;
    void ToggleShapeEdit() override { ToggleEditPoints(); }
    void OnControlChanged(int childId) override;

    void ToggleEditPoints();
    void ToggleEditCoping();
    void ToggleEditEdges();
    void ToggleEditDepths();
    void SetEditMode(int mode);
    // "Calculate": only with exactly one selected pool.
    void Calculate();

private:
    // "1", "0", or empty when the selected pools differ.
    std::wstring RowValue(int id) const;
    // Presses toggle own after releasing the other edit toggles; or releases it.
    bool PressExclusive(int own);

    std::unique_ptr<ViewMaterialPropDlg> m_coping;
    std::unique_ptr<ObjectMaterialPropDlg> m_wall;
    std::unique_ptr<ObjectMaterialPropDlg> m_vanishing;
    std::unique_ptr<ObjectMaterialPropDlg> m_tile;
};
