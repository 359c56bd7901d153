#pragma once

#include "hardscape/regions/EditModePropDlg.h"

#include <memory>
#include <vector>

// The panel of decks: point editing and railing editing (the railing tool) take turns, "Save
// Style..." writes the one selected deck's style, and the style's default switches enable the
// rows they stand for.
class DeckPropDlg : public EditModePropDlg
{
public:
    static constexpr int kToggleRailingRow = 16;
    static constexpr int kSaveStyleRow = 17;
    static constexpr int kEditPointsRow = 18;
    static constexpr int kCurveTypeRow = 20;
    static constexpr int kBalusterMaterialsButton = 74;
    static constexpr int kRailingTool = 77;

    explicit DeckPropDlg(PropList* defaults);
    explicit DeckPropDlg(const std::vector<Object*>& selection);
    ~DeckPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 597 : 598; }
    void Refresh() override;
    void ToggleShapeEdit() override;
    void OnControlChanged(int childId) override;

    void ToggleRailingEdit();
    ObjectMaterialPropDlg* SkirtingMaterialPanel() const { return m_skirting.get(); }

private:
    void SetPlanMode(int mode);

    std::unique_ptr<ObjectMaterialPropDlg> m_skirting;
};
