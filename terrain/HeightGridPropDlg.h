#pragma once

#include "ui/ShapePropDlg.h"

// The height grid panel: "Edit Points" switches the design's edit-points mode; a typed height
// goes to the selected points, so the row waits for a selection while points are edited.
class HeightGridPropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 19;
    static constexpr int kHeightRow = 20;

    void Refresh() override;
    int HelpTopic() const override { return IsDefaults() ? 802 : 803; }
};
