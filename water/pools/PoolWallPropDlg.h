#pragma once

// The panel of pool walls: the shared coped-object rows and modes ("Edit Points" edits the
// points and their heights) over the face, coping and tile materials.
#include "water/pools/PoolCopedPropDlg.h"

#include <memory>
#include <vector>

class ObjectMaterialPropDlg;
class ViewMaterialPropDlg;

class PoolWallPropDlg : public PoolCopedPropDlg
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
    void SetWallEditMode(int mode);
    void SetObjectsEditMode(int mode) override { SetWallEditMode(mode); }

protected:
    int FirstEditMode() const override;
    void CopingTests(bool& coping, bool& copingMaterial) const override;

private:
    std::unique_ptr<ViewMaterialPropDlg> m_coping;
    std::unique_ptr<ObjectMaterialPropDlg> m_face;
    std::unique_ptr<ObjectMaterialPropDlg> m_tile;
};
