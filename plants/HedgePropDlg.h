#pragma once

// The hedge panel, over the class defaults (while the drawing tool is current) or over selected
// hedges: the panel of rows with a height at each point.
#include "ui/PointHeightPropDlg.h"

#include <memory>
#include <vector>

class Object;

class HedgePropDlg : public PointHeightPropDlg
{
public:
    static constexpr int kDefaultsHelpTopic = 677;
    static constexpr int kSelectionHelpTopic = 678;

    HedgePropDlg();
    explicit HedgePropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<HedgePropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};
