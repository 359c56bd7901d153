#pragma once

// The curb ramp's panel: its Width row over the class defaults (while the ramp tool is current)
// or over selected ramps.
#include "ui/PropDlg.h"

#include <memory>
#include <vector>

class Object;

class CurbRampPropDlg : public PropDlg
{
public:
    static constexpr int kDefaultsHelpTopic = 777;
    static constexpr int kSelectionHelpTopic = 778;

    static std::unique_ptr<PropDlg> ForDefaults();
    static std::unique_ptr<PropDlg> ForSelection(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};
