#pragma once

// The panel of pool deckings: "Edit Points" and "Edit Coping" take turns, the coping and tile
// rows follow the coping type and "Add tile", and "Calculate" fills the Information rows.
#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <string>
#include <vector>

class ObjectMaterialPropDlg;
class ViewMaterialPropDlg;

class PoolDeckingPropDlg : public EditModePropDlg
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
    static constexpr int kCopingTool = 70;

    explicit PoolDeckingPropDlg(PropList* defaults);
    explicit PoolDeckingPropDlg(const std::vector<Object*>& selection);
    ~PoolDeckingPropDlg() override;

    void Create(Wnd* frame) override;
    int GetHelpTopic() const { return IsDefaults() ? 748 : 749; }
    int HelpTopic() const override { return GetHelpTopic(); }
    void OnViewChanged() override;
    void Refresh() override;
    void ToggleShapeEdit() override { ToggleEditPoints(); }
    void OnControlChanged(int childId) override;

    void ToggleEditPoints();
    void ToggleEditCoping();
    void SetEditMode(int mode);

private:
    std::wstring DeckingRowValue(int id) const;

    std::unique_ptr<ViewMaterialPropDlg> m_coping;
    std::unique_ptr<ObjectMaterialPropDlg> m_tile;
};
