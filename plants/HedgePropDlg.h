#pragma once

// The hedge panel, over the class defaults (while the drawing tool is current) or over selected
// hedges: the shape panel whose "Height" row follows the point selection in point editing.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class HedgePropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 39;
    static constexpr int kCurveTypeRow = 41;
    static constexpr int kHeightRow = 42;
    static constexpr int kDefaultsHelpTopic = 677;
    static constexpr int kSelectionHelpTopic = 678;

    HedgePropDlg();
    explicit HedgePropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<HedgePropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    void Refresh() override;
    // Outside point editing the row is always usable; inside only with a point selected.
    static bool IsHeightRowEnabled(bool editPoints, bool pointsSelected) { return !editPoints || pointsSelected; }
};
