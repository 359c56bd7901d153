#pragma once

// The road decal's panel: the overlay panel with the decal's help topics.
#include "import/OverlayPropDlg.h"

#include <vector>

class RoadDecalPropDlg : public OverlayPropDlg
{
public:
    // Over the decal's class defaults or over selected decals.
    RoadDecalPropDlg();
    explicit RoadDecalPropDlg(const std::vector<Object*>& selection) : OverlayPropDlg(selection) {}

    int HelpTopic() const override { return IsDefaults() ? 781 : 782; }
};
