#pragma once

// The stone edging panel: the shape panel whose model row offers "Edit Materials..." while every
// selected edging uses the same model.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class StoneEdgingPropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 27;
    static constexpr int kCurveTypeRow = 29;
    static constexpr int kEditMaterialsDialog = 4010;
    static constexpr int kDefaultsHelpTopic = 1358;
    static constexpr int kSelectionHelpTopic = 1359;

    static std::unique_ptr<StoneEdgingPropDlg> ForDefaults();
    static std::unique_ptr<StoneEdgingPropDlg> ForSelection(const std::vector<Object*>& selection);
    // Whether the objects all show one stone model (compared without regard to case).
    static bool SameModels(const std::vector<Object*>& selection);

    void Refresh() override;
    void OnControlChanged(int id) override;
    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};
