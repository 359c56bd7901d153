#pragma once

// The edging panel, over the class defaults (while the drawing tool is current) or over selected
// edgings: the panel of rows with a height at each point.
#include "ui/PointHeightPropDlg.h"

#include <memory>
#include <vector>

class Object;

class EdgingPropDlg : public PointHeightPropDlg
{
public:
    static constexpr int kDefaultsHelpTopic = 675;
    static constexpr int kSelectionHelpTopic = 676;

    EdgingPropDlg();
    explicit EdgingPropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<EdgingPropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};
