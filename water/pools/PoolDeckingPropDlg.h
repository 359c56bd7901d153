#pragma once

// The panel of pool deckings: the shared coped-object rows and modes, the Length row that a
// Seamless coping has no use for, and "Calculate", which fills the Information rows.
#include "water/pools/PoolCopedPropDlg.h"

#include <vector>

class PoolDeckingPropDlg : public PoolCopedPropDlg
{
public:
    static constexpr int kEditPointsRow = 39;
    static constexpr int kCurveTypeRow = 41;
    static constexpr int kCornerTypeRow = 42;
    static constexpr int kCopingTypeRow = 67;
    static constexpr int kCopingLengthRow = 68;
    static constexpr int kEditCopingRow = 71;
    static constexpr int kAddTileRow = 73;
    static constexpr int kTileSizeRow = 75;
    static constexpr int kSingleTileRow = 84;
    static constexpr int kCalculateRow = 89;

    explicit PoolDeckingPropDlg(PropList* defaults);
    explicit PoolDeckingPropDlg(const std::vector<Object*>& selection);
    ~PoolDeckingPropDlg() override;

    int GetHelpTopic() const { return IsDefaults() ? 748 : 749; }
    int HelpTopic() const override { return GetHelpTopic(); }
    void OnControlChanged(int childId) override;
    // Sets the mode of the selected deckings; a change discards their calculation.
    void SetEditMode(int mode);
    void SetObjectsEditMode(int mode) override { SetEditMode(mode); }

protected:
    void CopingTests(bool& coping, bool& copingMaterial) const override;
    void RefreshOwnRows(bool copingMaterial) override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PoolCopedPropDlg::Refresh;
    using PoolCopedPropDlg::ToggleEditCoping;
    using PoolCopedPropDlg::ToggleEditPoints;
};
