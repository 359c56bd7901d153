#pragma once

// The panel of pool walls: the shared coped-object rows and modes ("Edit Points" edits the
// points and their heights) over the face, coping and tile materials.
#include "water/pools/PoolCopedPropDlg.h"

#include <vector>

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

    int GetHelpTopic() const { return IsDefaults() ? 754 : 755; }
    int HelpTopic() const override { return GetHelpTopic(); }
    void OnControlChanged(int childId) override;
    void SetWallEditMode(int mode);
    void SetObjectsEditMode(int mode) override { SetWallEditMode(mode); }

protected:
    void CopingTests(bool& coping, bool& copingMaterial) const override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PoolCopedPropDlg::Create;
    using PoolCopedPropDlg::Refresh;
    using PoolCopedPropDlg::ToggleEditCoping;
    using PoolCopedPropDlg::ToggleEditPoints;
};
