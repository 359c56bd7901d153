#pragma once

#include "ui/ShapePropDlg.h"

// The panels of the plan dimensions: shape panels without material sub-panels, each with its
// pair of help topics (the tool's defaults, then a selection).
class CadDimPropDlg : public ShapePropDlg
{
public:
    explicit CadDimPropDlg(int defaultsTopic = 727) : m_topic(defaultsTopic) {}
    int HelpTopic() const override { return GetHelpTopic(); }
    // One topic for the tool's defaults panel, the next for a selection.
    int GetHelpTopic() const { return IsDefaults() ? m_topic : m_topic + 1; }

private:
    int m_topic;
};
