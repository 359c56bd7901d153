#pragma once

// The animation panel, over the class defaults (while the drawing tool is current) or over
// selected animations: the shape panel whose path rows show only while "Use path" is on.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class AnimObjPropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 24;
    static constexpr int kCurveTypeRow = 26;
    static constexpr int kDefaultsHelpTopic = 1574;
    static constexpr int kSelectionHelpTopic = 1575;

    static std::unique_ptr<AnimObjPropDlg> ForDefaults();
    static std::unique_ptr<AnimObjPropDlg> ForSelection(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    bool IsShapeEditActive(bool& supported) const override;
    void Refresh() override;
};
