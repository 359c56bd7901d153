#pragma once

// The panel of lofts and of the loft tool's defaults. The loft has two outlines to edit, each
// with its own "Edit Points" toggle: at most one is pressed, the design's edit-points mode goes
// with it, and the lofts learn which outline is being edited.
#include "ui/ObjectMaterialPropDlg.h"
#include "ui/PropDlg.h"

#include <memory>

class LoftPropDlg : public PropDlg
{
public:
    static constexpr int kMaterialBase = 29;

    LoftPropDlg() = default;
    ~LoftPropDlg() override;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 1135 : 1132; }
    void Refresh() override;
    void OnControlChanged(int childId) override;
    virtual void ToggleEditPoints();
    void ToggleEditPathPoints();
    // The edit mode of every loft of the selection.
    void SetEditMode(int mode);

private:
    bool Pressed(int id);
    std::unique_ptr<ObjectMaterialPropDlg> m_material;
    bool m_refreshing = false;
};
