#pragma once

// The panel of deck stairs, over the class defaults (while the stairs tool is current) or over
// selected stairs: the total height takes input only while it is not found from the ground, and
// each own material only while the deck's is not used.
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/PropDlg.h"

#include <memory>
#include <vector>

class PropList;

class DeckStairsPropDlg : public PropDlg
{
public:
    static constexpr int kAutoHeightRow = 16;
    static constexpr int kHeightRow = 17;

    explicit DeckStairsPropDlg(PropList* defaults);
    explicit DeckStairsPropDlg(const std::vector<Object*>& selection);
    ~DeckStairsPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 599 : 600; }
    void Refresh() override;
    void OnControlChanged(int childId) override;

private:
    std::unique_ptr<ObjectMaterialPropDlg> m_materials[3];
};
