#pragma once

// The rock border panel, over the class defaults (while the drawing tool is current) or over
// selected borders: the shape panel with the rock material's rows.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class RockBorderPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;
    static constexpr int kShapeEditRow = 27;
    static constexpr int kCurveTypeRow = 29;
    static constexpr int kDefaultsHelpTopic = 685;
    static constexpr int kSelectionHelpTopic = 686;

    static std::unique_ptr<RockBorderPropDlg> ForDefaults();
    static std::unique_ptr<RockBorderPropDlg> ForSelection(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};
