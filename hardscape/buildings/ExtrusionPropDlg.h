#pragma once

#include "ui/ShapePropDlg.h"

#include <vector>

class PropList;

// The panel of extrusions and of the extrusion tool's defaults: material rows from 13, the
// outline's "Edit Points" toggle and curve type.
class ExtrusionPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;

    explicit ExtrusionPropDlg(PropList* defaults);
    explicit ExtrusionPropDlg(const std::vector<Object*>& selection);

    void Create(Wnd* frame) override;
    void OnControlChanged(int childId) override;
    int HelpTopic() const override { return IsDefaults() ? 705 : 706; }
};
