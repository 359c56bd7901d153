#pragma once

// The panel fence's panel, over the class defaults (while the drawing tool is current) or over
// selected panel fences: the shape panel with its shape-edit toggle on row 18, its curve
// commands on row 20, no material sub-panels, and its help topics.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class PanelFencePropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 18;
    static constexpr int kCurveCommandRow = 20;
    static constexpr int kDefaultsHelpTopic = 593;
    static constexpr int kSelectionHelpTopic = 594;
    static constexpr int kModelRow = 13;
    // What the model row's "Edit Materials..." reports, and the dialog it opens.
    static constexpr int kEditMaterialsCommand = 23;
    static constexpr int kEditMaterialsDialog = 4010;

    static std::unique_ptr<PanelFencePropDlg> ForDefaults();
    static std::unique_ptr<PanelFencePropDlg> ForSelection(const std::vector<Object*>& selection);

    void Refresh() override;
    void OnControlChanged(int id) override;
    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
};

// Whether every selected object's model path is the first one's, case aside: what "Edit
// Materials..." of a model row asks of a selection.
bool SelectionSharesModel(const std::vector<Object*>& selection);

class PropDlg;
// Offers the panel's model row's "Edit Materials..." only while its selection shares one model.
void OfferSharedModelMaterials(PropDlg& panel, int modelRow);
