#pragma once

// The panel of pool walls: "Edit Points" (the points and their heights) and "Edit Coping" take
// turns, and the coping and tile rows follow the coping type and "Add tile".
#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <string>
#include <vector>

class ObjectMaterialPropDlg;
class ViewMaterialPropDlg;

class PoolWallPropDlg : public EditModePropDlg
{
public:
    static constexpr int kEditPointsRow = 27;
    static constexpr int kCurveTypeRow = 29;
    static constexpr int kCornerTypeRow = 30;
    static constexpr int kCopingTypeRow = 56;
    static constexpr int kEditCopingRow = 59;
    static constexpr int kAddTileRow = 61;
    static constexpr int kTileSizeRow = 63;
    static constexpr int kSingleTileRow = 72;
    static constexpr int kCopingTool = 70;

    explicit PoolWallPropDlg(PropList* defaults);
    explicit PoolWallPropDlg(const std::vector<Object*>& selection);
    ~PoolWallPropDlg() override;

    void Create(Wnd* frame) override;
    int GetHelpTopic() const { return IsDefaults() ? 754 : 755; }
    int HelpTopic() const override { return GetHelpTopic(); }
    void OnViewChanged() override;
    void Refresh() override;
    void ToggleShapeEdit() override { ToggleEditPoints(); }
    void OnControlChanged(int childId) override;

    void ToggleEditPoints();
    void ToggleEditCoping();
    void SetWallEditMode(int mode);

private:
    std::wstring WallRowValue(int id) const;

    std::unique_ptr<ViewMaterialPropDlg> m_coping;
    std::unique_ptr<ObjectMaterialPropDlg> m_face;
    std::unique_ptr<ObjectMaterialPropDlg> m_tile;
};
