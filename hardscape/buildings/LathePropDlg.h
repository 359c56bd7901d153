#pragma once

#include "ui/ShapePropDlg.h"

#include <vector>

class PropList;

// The panel of lathes and of the lathe tool's defaults. "Add caps" means something only where
// the sweep leaves ends open: a closed profile short of a full turn, or an open one at a full
// turn.
class LathePropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;

    explicit LathePropDlg(PropList* defaults);
    explicit LathePropDlg(const std::vector<Object*>& selection);

    void Create(Wnd* frame) override;
    void Refresh() override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return IsDefaults() ? 707 : 708; }

    // Whether every lathe of the selection has ends that caps would close.
    static bool CapsApply(const std::vector<Object*>& selection);

private:
    bool m_refreshing = false;
};
