#pragma once

// The road stripe's panel: the shape panel without material sub-panels, over the class defaults
// (while the stripe tool is current) or over selected stripes.
#include "ui/ShapePropDlg.h"

#include <vector>

class RoadStripePropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 19;
    static constexpr int kCurveTypeRow = 21;

    RoadStripePropDlg(PropList* defaults, int classId);
    explicit RoadStripePropDlg(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? 779 : 780; }
};
